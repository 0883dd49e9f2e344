// Filling the component's document from the stored NFC-e rows, and the XML assembly without
// sending.
#include "core/uApiFabricante.h"
#include "core/Exceptions.h"
#include "core/Helper.System.h"
#include "core/uConsultaCep.h"
#include "core/uDm.h"
#include "core/uFuncoes.h"
#include "core/uFuncoesDB.h"
#include "fiscal/base/uDFeUtil.h"
#include "fiscal/base/uZOReConversao.h"
#include "fiscal/nfce/uDmNFCe.h"
#include "fiscal/nfce/uNFCeSQL.h"
#include "fiscal/nfe/pcnNFe.h"
#include "fiscal/nfe/uEstacaoDFe.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uZOReNFe.h"

#include <QSqlQuery>

namespace zunfo {

using namespace nfce;

namespace {

// Section name handed to each settings read below: the contingency justification, its date and
// time, and the switch for the technical contact.
const QString kNFCE = QStringLiteral("NFCE");

// Prefixes an error with the step that failed. Each fill step catches, tags and rethrows, so tags
// nest from the outside in: an item error raised during doMontaXML reads "[ERRO AO MONTAR XML]:
// ... [ERRO PREENCHIMENTO]: [ERRO ITENS DA NFC-E]: ...". fromUtf8 keeps the accents of the
// literals.
QString Tag(const char* tag, const QString& msg) { return QString::fromUtf8(tag) + msg; }

// A lenient code conversion that must know the code: an unlisted one is a failure.
template <typename T>
T Codigo(T (*conv)(bool&, const QString&), const QString& codigo, const char* nome) {
    // The converter reports an unlisted code only through ok and still returns some value, so v
    // must not be used before ok is tested. nome goes into the message, so the user sees which
    // field holds the bad code.
    bool ok = false;
    const T v = conv(ok, codigo);
    if (!ok) throw Exception(QStringLiteral("%1 inválido: \"%2\"").arg(QString::fromUtf8(nome), codigo));
    return v;
}

// The stored code as at least two digits ("1" -> "01"); empty when not a number.
QString DoisDigitos(const QVariant& v) {
    // Padding only lengthens: 0 gives "00", "1" gives "01", while "102" stays "102". That lets the
    // same helper serve two-digit CST codes and three-digit CSOSN codes, and lets the callers
    // compare plain strings.
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    return ok ? QString::number(n).rightJustified(2, QLatin1Char('0')) : QString();
}

// Column names as literals (QStringLiteral): no text built for each lookup of each item. The
// header is a map, the items TLinhaNFCe.
template <typename L>
Currency Din(const L& m, const QString& campo) { return Currency::FromVariant(m.value(campo)); }
// Yields a double, with 0 for text that is not a number. Here it serves the unit price and the
// amounts printed in the footer; amounts that are summed or compared go through Din, which keeps
// them in Currency.
template <typename L>
double Num(const L& m, const QString& campo) { return m.value(campo).toDouble(); }
template <typename L>
QString Txt(const L& m, const QString& campo) { return m.value(campo).toString(); }
template <typename L>
int Int(const L& m, const QString& campo) { return m.value(campo).toInt(); }

// Lenient reading for postal and city codes: punctuation is dropped before parsing, so "01310-100"
// becomes 1310100, losing the leading zero. Empty text, or a digit run too long for an int, gives
// 0 instead of an error.
int InteiroOuZero(const QString& texto) {
    bool ok = false;
    const int n = SoNumeros(texto).toInt(&ok);
    return ok ? n : 0;
}

// An ordinal stored by the conversion, checked against the enumeration's range.
template <typename E>
E Ordinal(const QVariantMap& m, const QString& campo, int maximo) {
    // The cast is made only after the range test, since a static_cast would accept any number.
    // maximo is the last ordinal allowed, inclusive, so a caller's limit has to follow the
    // enumeration when values are added to it. A column missing from the map fails toInt and
    // throws too, rather than passing as 0.
    bool ok = false;
    const int n = m.value(campo).toInt(&ok);
    if (!ok || n < 0 || n > maximo)
        throw Exception(QStringLiteral("Valor inválido em %1: \"%2\"").arg(campo, m.value(campo).toString()));
    return static_cast<E>(n);
}

}  // namespace

// Returns by value, so callers take one copy into a local and read all the fields from it.
TEmpresa TdmNFCeDados::DadosEmpresa() { return dm().FDadosEmpresa; }

int TdmNFCeDados::doConsultaCodigoIBGE(const QString& ACEP) { return TdmApiFabricante::doConsultaCodigoIBGE(ACEP); }

// Street, district and city must each have at least two characters after trimming.
// doPreencheDestinatario uses this to decide whether a delivery can be declared as one; number,
// state and postal code are not part of the test.
bool TdmNFCeDados::IsDestinatarioPossuiEndereco() {
    return Txt(qryNFCe, QStringLiteral("logradouro_destinatario")).trimmed().size() >= 2 &&
           Txt(qryNFCe, QStringLiteral("bairro_destinatario")).trimmed().size() >= 2 &&
           Txt(qryNFCe, QStringLiteral("cidade_destinatario")).trimmed().size() >= 2;
}

// The position in the table is the fiscal code itself: 1 is cash, 3 credit card, 4 debit card, 17
// store credit from a return. Positions 0 and 10 hold fpOutro so that the entries after them stay
// aligned; inserting or removing an entry shifts every later code.
TpcnFormaPagamento TdmNFCeDados::doRetornaFormaFiscal(int aIndice) {
    static const TpcnFormaPagamento formas[] = {
        fpOutro,          fpDinheiro,          fpCheque,           fpCartaoCredito,     fpCartaoDebito,
        fpCreditoLoja,    fpValeAlimentacao,   fpValeRefeicao,     fpValePresente,      fpValeCombustivel,
        fpOutro,          fpBoletoBancario,    fpDepositoBancario, fpPagamentoInstantaneo, fpTransfBancario,
        fpProgramaFidelidade, fpPagamentoInstantaneoEstatico, fpCreditoEmLojaPorDevolucao};
    // The limit 17 is the last index of the 18 entries and must change together with the table;
    // without it a stored code outside the range would read past the array.
    if (aIndice < 0 || aIndice > 17)
        throw Exception(QStringLiteral("Código fiscal de pagamento inválido: %1").arg(aIndice));
    return formas[aIndice];
}

// Works on the first word of the brand only, in lower case: "MASTERCARD Débito" becomes
// "mastercard", which contains "master" and gives bcMasterCard. Rules are tried in order and the
// first match ends the search.
void TdmNFCeDados::doDeduzirBandeiraNFCe(TpagCollectionItem& APag, const QString& ABandeira) {
    const QString palavra = ABandeira.trimmed().toLower().section(QLatin1Char(' '), 0, 0);
    const struct {
        const char* a;
        const char* b;
        TpcnBandeiraCartao bandeira;
    } regras[] = {{"visa", nullptr, bcVisa},          {"master", nullptr, bcMasterCard},
                  {"american", "amex", bcAmericanExpress}, {"sorocred", nullptr, bcSorocred},
                  {"diners", nullptr, bcDinersClub},  {"elo", nullptr, bcElo},
                  {"hipercard", nullptr, bcHipercard}, {"aura", nullptr, bcAura},
                  {"cabal", nullptr, bcCabal}};
    // Set before the search, so a brand that matches no rule is still declared, as "others".
    APag.tBand = bcOutros;
    for (const auto& r : regras) {
        if (palavra.contains(QLatin1String(r.a)) || (r.b != nullptr && palavra.contains(QLatin1String(r.b)))) {
            APag.tBand = r.bandeira;
            return;
        }
    }
}

// Fills the acquirer's CNPJ and the integration type. A CNPJ stored with the payment wins; only
// when it is blank is one looked up from the first word of the network name.
void TdmNFCeDados::doDeduzirCredenciadoraNFCe(TpagCollectionItem& APag, const QString& ACNPJ, const QString& ARede) {
    QString cnpj = ACNPJ.trimmed();
    if (cnpj.isEmpty()) {
        const QString palavra = ARede.trimmed().toLower().section(QLatin1Char(' '), 0, 0);
        const struct {
            const char* rede;
            const char* cnpj;
        } regras[] = {{"bin", "02.038.232/0001-64"},        {"sipag", "02.038.232/0001-64"},
                      {"tribanco", "17.351.180/0001-59"},   {"bigcard", "04.627.085/0001-93"},
                      {"brasilcard", "03.817.702/0001-50"}, {"cabal", "03.766.873/0001-06"},
                      {"credpar", "07.599.577/0004-53"},    {"ecx", "71.225.700/0001-22"},
                      {"elavon", "12.592.831/0001-89"},     {"ecofrotas", "03.506.307/0001-57"},
                      {"jetpar", "12.886.711/0002-75"},     {"usacard", "08.011.683/0001-94"},
                      {"rede", "01.425.787/0001-04"},       {"repon", "65.697.260/0001-03"},
                      {"senffnet", "03.877.288/0001-75"},   {"siga", "04.966.359/0001-79"},
                      {"sodexo", "69.034.668/0001-56"},     {"stone", "16.501.555/0001-57"},
                      {"tecban", "51.427.102/0001-29"},     {"ticket", "47.866.934/0001-74"},
                      {"valeshop", "02.561.118/0001-14"},   {"visa", "01.027.058/0001-91"},
                      {"mercadopago", "10.573.521/0001-91"}};
        // The first matching entry wins, so order counts: a word containing "rede" is taken by
        // that entry before the ones listed after it, such as "stone" or "ticket", are tried.
        for (const auto& r : regras) {
            const QLatin1String rede(r.rede);
            // "rede" is looked for anywhere in the word; the others at its start.
            const bool casa = rede == QLatin1String("rede") ? palavra.contains(rede) : palavra.startsWith(rede);
            if (casa) {
                cnpj = QString::fromLatin1(r.cnpj);
                break;
            }
        }
    }
    // Neither stored nor deduced: the payment is declared as not integrated, replacing the
    // tiPagIntegrado that doPreenchePagamento set just before the call.
    if (cnpj.isEmpty()) {
        APag.tpIntegra = tiPagNaoIntegrado;
        return;
    }
    APag.tpIntegra = tiPagIntegrado;
    // The table holds formatted numbers and the stored one may be formatted too; the document gets
    // digits only, so "02.038.232/0001-64" goes in as 02038232000164.
    APag.CNPJ = SoNumeros(cnpj);
}

// Loads the sale and its document rows, then runs the fill steps on the note held in FNotaFiscal.
// The order is binding: the header creates the note the other steps fetch through NotaAtual, and
// the issuer step sets the tax regime that the items and the totals read.
void TdmNFCeDados::doPreencheNFCe(int Venda) {
    // The environment text is blanked while the steps report progress, and put back both on
    // success and in the catch.
    const QString ambiente = AmbienteStatus;
    try {
        AmbienteStatus.clear();
        MensagemStatus(QStringLiteral("Carregando dados da NFC-e ..."));
        // The document's own rows hold the lines; the sale gives its payments and kind, and its
        // read tells whether the conversion's rows and the loaded certificate still stand.
        TConferenciaVenda conferencia;
        // A pointer to the recorded lines is offered for checking only when they carry a valid Id;
        // nullptr means there is nothing to compare.
        conferencia.Gravadas = FLinhasGravadas.Id > 0 ? &FLinhasGravadas : nullptr;
        conferencia.Certificado = FCertificadoAConferir;
        CarregaVenda(Venda, false, &conferencia);
        // The mark is kept only when a certificate was actually submitted for checking and the
        // read answered; otherwise the previous mark stays as it was.
        if (conferencia.Certificado && conferencia.Respondida) FMarcaCertificadoLida = conferencia.MarcaCertificado;
        // Receives the conferencia that CarregaVenda has just been given, so it has to come after
        // that call.
        CarregaLinhasDaEmissao(Venda, conferencia);
        // Tested before any step runs: the lenient readers would turn a missing header into zeros
        // and empty texts instead of an error.
        if (qryNFCe.isEmpty()) throw Exception(QStringLiteral("NFC-e da venda %1 não encontrada.").arg(Venda));
        MensagemStatus(QStringLiteral("Preenchendo Cabeçalho ..."));
        doPreencheCabecalho();
        MensagemStatus(QStringLiteral("Preenchendo Emitente ..."));
        doPreencheEmitente();
        MensagemStatus(QStringLiteral("Preenchendo Destinatário ..."));
        doPreencheDestinatario();
        MensagemStatus(QStringLiteral("Preenchendo Produtos ..."));
        doPreencheItens();
        MensagemStatus(QStringLiteral("Preenchendo Pagamentos ..."));
        doPreenchePagamento(Venda);
        MensagemStatus(QStringLiteral("Preenchendo Rodapé ..."));
        doPreencheRodape();
        MensagemStatus(QStringLiteral("Preenchendo Totalizadores ..."));
        doPreencheTotalizadores();
        AmbienteStatus = ambiente;
    } catch (const Exception& e) {
        AmbienteStatus = ambiente;
        FechaStatus();
        // Rethrown with this step's tag after the status has been closed, so a caller such as
        // doMontaXML still learns of the failure.
        throw Exception(Tag("[ERRO PREENCHIMENTO]: ", e.message()));
    }
}

// Starts a new document in the component and fills its identification group. It must run before
// the other fill steps, as it is the one that sets FNotaFiscal.
void TdmNFCeDados::doPreencheCabecalho() {
    try {
        TZOReNFe& comp = ZOReNFCe();
        comp.NotasFiscais().Clear();
        // The old pointer refers to a note of the collection just cleared. Setting it to null
        // makes NotaAtual fail with a clear message if this step throws before a new note is
        // added.
        FNotaFiscal = nullptr;
        comp.Configuracoes().Geral().SetModeloDF(moNFCe);
        const QString versao = Txt(qryNFCe, QStringLiteral("versao_nfce")).trimmed();
        // A blank version leaves the component's configured one in place; a filled but unknown one
        // stops the issue.
        if (!versao.isEmpty()) comp.Configuracoes().Geral().SetVersaoDF(Codigo(&StrToVersaoDF, versao, "Versão da NFC-e"));
        // Points into the component's own collection: the note is not owned here and the pointer
        // holds only until the collection is next cleared.
        FNotaFiscal = &comp.NotasFiscais().Add().NFe();
        TIde& ide = FNotaFiscal->Ide;
        ide.natOp = Txt(qryNFCe, QStringLiteral("natureza_operacao"));
        ide.modelo = Int(qryNFCe, QStringLiteral("modelo"));
        ide.serie = Int(qryNFCe, QStringLiteral("serie"));
        ide.nNF = Int(qryNFCe, QStringLiteral("numero"));
        ide.dEmi = qryNFCe.value(QStringLiteral("dthr_emissao")).toDateTime();
        ide.tpNF = Ordinal<TTipoNFe>(qryNFCe, QStringLiteral("tipo_documento"), 1);
        // Stored 0 means production; any other number selects homologation.
        ide.tpAmb = Int(qryNFCe, QStringLiteral("ambiente")) == 0 ? taProducao : taHomologacao;
        ide.verProc = QStringLiteral("ZUNFO v") + Helper::System::THelperSystem::doGetBuildInfo(QString());
        ide.cUF = SiglaUFToCodigoUF(Txt(qryNFCe, QStringLiteral("uf_ocorrencia")));
        const TEmpresa empresa = DadosEmpresa();
        bool ok = false;
        // Strict on purpose of the check below: the issuer's city code has to be a whole number
        // here, while doPreencheEmitente reads the same field leniently, with 0 for bad text.
        // Since this step runs first, a bad code stops the issue before that.
        ide.cMunFG = empresa.CidadeIBGE.trimmed().toInt(&ok);
        if (!ok) throw Exception(QStringLiteral("Código IBGE da cidade da empresa inválido: \"%1\"").arg(empresa.CidadeIBGE));
        ide.finNFe = Ordinal<TpcnFinalidadeNFe>(qryNFCe, QStringLiteral("finalidade"), 5);
        ide.tpImp = tiNFCe;
        // ok is reused, as toInt sets it again on each call. Leading zeros disappear in the
        // integer: "00012345" is kept as 12345.
        ide.cNF = Txt(qryNFCe, QStringLiteral("codigo_numerico")).trimmed().toInt(&ok);
        if (!ok) throw Exception(QStringLiteral("Código numérico inválido: \"%1\"").arg(Txt(qryNFCe, QStringLiteral("codigo_numerico"))));
        ide.indFinal = Ordinal<TpcnConsumidorFinal>(qryNFCe, QStringLiteral("consumidor_final"), 1);
        // Emission type 1 is offline contingency, which needs a reason and the moment it began.
        // Both come from the settings and not from the document row.
        if (Int(qryNFCe, QStringLiteral("tipo_emissao")) == 1) {
            ide.tpEmis = teOffLine;
            ide.xJust = TextoJustificativa(LeString(kNFCE, QStringLiteral("JUSTIFICATIVA"), QString()));
            const QString dh = LeString(kNFCE, QStringLiteral("DATA_HORA_JUSTIFICATIVA"), QString()).trimmed();
            // The stored text must follow this exact pattern, for example "05/03/2024 14:30:00".
            // Blank text gives a null date, and text in another shape gives an invalid one,
            // without an exception.
            ide.dhCont = dh.isEmpty() ? QDateTime() : QDateTime::fromString(dh, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        } else {
            ide.tpEmis = teNormal;
        }
        // Off unless the setting turns it on; the group then stays as the new note had it.
        if (LeBoolean(kNFCE, QStringLiteral("EXIGE_RESPONSAVEL_TECNICO"), false)) {
            const TConfigSoftwareHouse s = LeConfigSoftwareHouse();
            FNotaFiscal->infRespTec.CNPJ = s.CNPJ;
            FNotaFiscal->infRespTec.xContato = s.CONTATO;
            FNotaFiscal->infRespTec.email = s.EMAIL;
            FNotaFiscal->infRespTec.fone = s.FONE;
            FNotaFiscal->infRespTec.idCSRT = s.ID_CSRT;
            FNotaFiscal->infRespTec.hashCSRT = s.HASH_CRT;
        }
    } catch (const Exception& e) {
        throw Exception(Tag("[ERRO CABEÇALHO DA NFC-E]: ", e.message()));
    }
}

// Copies the company registration into the issuer group. Emit.CRT, set at the end, is what
// doPreencheItens and doPreencheTotalizadores test to choose between the simplified and the normal
// regime.
void TdmNFCeDados::doPreencheEmitente() {
    try {
        TNFe& nf = NotaAtual();
        const TEmpresa e = DadosEmpresa();
        nf.Emit.CNPJCPF = e.CNPJ;
        nf.Emit.IE = e.InscricaoEstadual;
        nf.Emit.xNome = e.RazaoSocial;
        nf.Emit.xFant = e.NomeFantasia;
        TenderEmit& end = nf.Emit.EnderEmit;
        end.fone = e.Telefone;
        end.CEP = InteiroOuZero(e.CEP);
        end.xLgr = e.Logradouro;
        end.nro = e.Numero;
        end.xBairro = e.Bairro;
        end.cMun = InteiroOuZero(e.CidadeIBGE);
        end.xMun = e.Cidade;
        end.UF = e.UF;
        end.cPais = 1058;
        end.xPais = QStringLiteral("BRASIL");
        // The registration keeps the standard's regime code (1 to 4).
        const int crt = (FCRT > 0 ? FCRT : e.CRT) - 1;
        // The enumeration counts from 0, hence the subtraction: regime 3 becomes ordinal 2. A
        // positive FCRT takes precedence over the registration. With both at 0 the result is -1,
        // which is refused here, and the message adds 1 back to show the stored number.
        if (crt < 0 || crt > 3) throw Exception(QStringLiteral("Regime tributário (CRT) da empresa inválido: %1").arg(crt + 1));
        nf.Emit.CRT = static_cast<TpcnCRT>(crt);
    } catch (const Exception& e) {
        throw Exception(Tag("[ERRO EMITENTE DA NFC-E]: ", e.message()));
    }
}

// Fills the recipient, the freight mode and the kind of attendance. A full address is written only
// for a home delivery whose address passes IsDestinatarioPossuiEndereco; everything else is
// declared as an in-person sale.
void TdmNFCeDados::doPreencheDestinatario() {
    try {
        TNFe& nf = NotaAtual();
        const QString doc = Txt(qryNFCe, QStringLiteral("cnpj_cpf_destinatario"));
        // More than 10 digits lets through a CPF (11) or a CNPJ (14); anything shorter leaves the
        // consumer unidentified instead of failing.
        if (SoNumeros(doc).size() > 10) nf.Dest.CNPJCPF = doc;
        // Freight mode and attendance are first read from the row, with their ranges checked; the
        // else branch below may replace both.
        nf.Transp.modFrete = Ordinal<TpcnModalidadeFrete>(qryNFCe, QStringLiteral("tipo_frete"), 5);
        nf.Ide.indPres = Ordinal<TpcnPresencaComprador>(qryNFCe, QStringLiteral("tipo_atendimento"), 6);
        nf.Dest.IE.clear();
        nf.Dest.indIEDest = Int(qryNFCe, QStringLiteral("contribuinte_icms")) == 1 ? inContribuinte : inNaoContribuinte;
        nf.Ide.indIntermed = nf.Ide.indPres == pcEntregaDomicilio ? iiOperacaoSemIntermediador : iiSemOperacao;
        if (nf.Ide.indPres == pcEntregaDomicilio && IsDestinatarioPossuiEndereco()) {
            const TEmpresa e = DadosEmpresa();
            nf.Dest.ISUF.clear();
            nf.Dest.xNome = Txt(qryNFCe, QStringLiteral("razao_nome_destinatario"));
            TEnderDest& end = nf.Dest.EnderDest;
            const QString fone = Txt(qryNFCe, QStringLiteral("fone_destinatario"));
            // The size counts punctuation and spaces too. A phone of more than 14 characters is
            // left out only when the sale came from IFOOD; for other sales it is passed on as
            // stored.
            if (!(fone.size() > 14 && qryVenda.integracao == QLatin1String("IFOOD"))) end.fone = fone;
            end.CEP = InteiroOuZero(Txt(qryNFCe, QStringLiteral("cep_destinatario")));
            end.xLgr = Txt(qryNFCe, QStringLiteral("logradouro_destinatario"));
            end.nro = Txt(qryNFCe, QStringLiteral("numero_destinatario"));
            end.xCpl.clear();
            end.xBairro = Txt(qryNFCe, QStringLiteral("bairro_destinatario"));
            end.cMun = InteiroOuZero(e.CidadeIBGE);
            // The company's own city code is the default, and the lookup by postal code runs only
            // when the city names differ, ignoring case. A lookup that gives no positive code
            // keeps the default, so the delivery is not blocked by it.
            if (e.Cidade.toUpper() != Txt(qryNFCe, QStringLiteral("cidade_destinatario")).toUpper()) {
                const int codigo = doConsultaCodigoIBGE(Txt(qryNFCe, QStringLiteral("cep_destinatario")));
                if (codigo > 0) end.cMun = codigo;
            }
            end.xMun = Txt(qryNFCe, QStringLiteral("cidade_destinatario"));
            end.UF = Txt(qryNFCe, QStringLiteral("uf_destinatario"));
            end.cPais = 1058;
            end.xPais = QStringLiteral("BRASIL");
            // The company itself is declared as the carrier of the delivery.
            TTransporta& t = nf.Transp.Transporta;
            t.CNPJCPF = e.CNPJ;
            t.IE = e.InscricaoEstadual;
            t.xNome = e.RazaoSocial;
            t.xEnder = e.Logradouro;
            t.xMun = e.Cidade;
            t.UF = e.UF;
        } else {
            // Not a delivery, or a delivery without a usable address: attendance and freight mode
            // are both overridden so that they agree with each other.
            nf.Ide.indPres = pcPresencial;
            nf.Transp.modFrete = mfSemFrete;
        }
    } catch (const Exception& e) {
        throw Exception(Tag("[ERRO DESTINATÁRIO DA NFC-E]: ", e.message()));
    }
}

// Adds one detail entry per stored line. The regime comes from Emit.CRT, so doPreencheEmitente
// must have run.
void TdmNFCeDados::doPreencheItens() {
    try {
        TNFe& nf = NotaAtual();
        const bool simples = nf.Emit.CRT == crtSimplesNacional;
        const bool rtc = IsPreencheTagsRTC();
        // Read once for all items. doPreenchePagamento and doPreencheTotalizadores ask the same
        // question, and the three must agree or the item freights, the total and the payments no
        // longer match.
        const bool semFrete = IsRetiraTaxaEntregaIfood();
        int n = 0;
        for (const TLinhaNFCe& r : qryNFCeItem) {
            TDetCollectionItem& det = nf.Det.New();
            TProd& p = det.Prod;
            // Items are numbered from 1 in the order of the loaded lines.
            p.nItem = ++n;
            p.cProd = Txt(r, QStringLiteral("cod_produto"));
            const QString gtin = Txt(r, QStringLiteral("gtin")).trimmed();
            // A code that fails the EAN-13 check is replaced by the literal "SEM GTIN", in both
            // the commercial and the taxable field.
            p.cEAN = ValidarEAN13(gtin) ? gtin : QStringLiteral("SEM GTIN");
            p.cEANTrib = p.cEAN;
            if (!Txt(r, QStringLiteral("c_benef")).trimmed().isEmpty()) p.cBenef = Txt(r, QStringLiteral("c_benef"));
            p.xProd = Txt(r, QStringLiteral("descricao"));
            p.NCM = Txt(r, QStringLiteral("ncm"));
            p.EXTIPI.clear();
            p.CFOP = Txt(r, QStringLiteral("cfop"));
            p.CEST = Txt(r, QStringLiteral("cest"));
            p.uCom = p.uTrib = Txt(r, QStringLiteral("und"));
            // The commercial and taxable unit, quantity and price are kept identical, so no
            // conversion factor is involved.
            p.qCom = p.qTrib = Din(r, QStringLiteral("quantidade"));
            p.vUnCom = p.vUnTrib = Num(r, QStringLiteral("vl_unitario"));
            p.vProd = Din(r, QStringLiteral("vl_total"));
            p.IndTot = itSomaTotalNFe;
            p.vOutro = Din(r, QStringLiteral("vl_outros"));
            p.vSeg = Currency();
            p.vDesc = Din(r, QStringLiteral("vl_desconto"));
            // When the delivery fee is withheld, the item freight goes out as zero even though the
            // stored line has a value.
            p.vFrete = semFrete ? Currency() : Din(r, QStringLiteral("vl_frete"));

            TImposto& imp = det.Imposto;
            imp.vTotTrib = Din(r, QStringLiteral("vl_imposto_transparencia"));
            // Unlike the optional fields above, the origin must be a listed code; an empty one
            // stops the document.
            imp.ICMS.orig = Codigo(&StrToOrigemMercadoria, Txt(r, QStringLiteral("origem")).trimmed(), "Origem da mercadoria");
            // Normalised once here because the branches below, and the helpers they call, compare
            // against fixed strings: a stored 0 has to arrive as "00" to be recognised.
            const QString cst = DoisDigitos(r.value(QStringLiteral("cst")));
            const QString pis = DoisDigitos(r.value(QStringLiteral("pis_cst")));
            const QString cofins = DoisDigitos(r.value(QStringLiteral("cofins_cst")));
            if (!simples) {
                PreencheICMSNormal(imp.ICMS, cst, r);
                PreenchePISCOFINS(imp, pis, cofins, r);
            } else {
                // In the simplified regime the cst column carries the CSOSN, and only these four
                // codes are converted. PIS and COFINS take their code with zero base, rate and
                // amount, and a code that does not convert there is an error.
                if (cst == QLatin1String("102") || cst == QLatin1String("400") || cst == QLatin1String("500") ||
                    cst == QLatin1String("900"))
                    imp.ICMS.CSOSN = Codigo(&StrToCSOSNIcms, cst, "CSOSN");
                imp.PIS.CST = Codigo(&StrToCSTPis, pis, "CST do PIS");
                imp.PIS.vBC = imp.PIS.pPIS = imp.PIS.vPIS = Currency();
                imp.COFINS.CST = Codigo(&StrToCSTCofins, cofins, "CST do COFINS");
                imp.COFINS.vBC = imp.COFINS.pCOFINS = imp.COFINS.vCOFINS = Currency();
            }
            // Independent of the regime branch above: both regimes get the group when the switch
            // is on.
            if (rtc) PreencheIBSCBS(imp.IBSCBS, r);
        }
    } catch (const Exception& e) {
        throw Exception(Tag("[ERRO ITENS DA NFC-E]: ", e.message()));
    }
}

// Picks the ICMS fields by tax situation, since each code carries a different set: own tax (00,
// 10, 20), substitution fields (10, 30) or the code alone (40, 41, 50, 60, 90). cst must already
// have two digits.
void TdmNFCeDados::PreencheICMSNormal(TICMS& icms, const QString& cst, const TLinhaNFCe& r) {
    auto valores = [&] {
        icms.vBC = Din(r, QStringLiteral("icms_vbase"));
        icms.pICMS = Din(r, QStringLiteral("icms_aliquota"));
        icms.vICMS = Din(r, QStringLiteral("icms_vimposto"));
    };
    // Writes the substitution fields as zeros for the situations that carry them; no stored value
    // is read for them.
    auto zeraST = [&] {
        icms.modBCST = dbisValordaOperacao;
        icms.pMVAST = icms.pRedBCST = icms.vBCST = icms.pICMSST = icms.vICMSST = Currency();
    };
    if (cst == QLatin1String("00")) {
        icms.CST = cst00;
        valores();
    } else if (cst == QLatin1String("10")) {
        icms.CST = cst10;
        icms.modBC = dbiMargemValorAgregado;
        valores();
        zeraST();
    } else if (cst == QLatin1String("20")) {
        icms.CST = cst20;
        icms.modBC = dbiMargemValorAgregado;
        valores();
        icms.pRedBC = Currency();
    } else if (cst == QLatin1String("30")) {
        icms.CST = cst30;
        zeraST();
    } else if (cst == QLatin1String("40") || cst == QLatin1String("41") || cst == QLatin1String("50") ||
               cst == QLatin1String("60") || cst == QLatin1String("90")) {
        icms.CST = Codigo(&StrToCSTIcms, cst, "CST do ICMS");
    }
}

// PIS and COFINS are decided separately, so one item may have a rate-based PIS and a code-only
// COFINS. Codes 01 and 02 take base, rate and amount from the line, 03 is by quantity and goes out
// with zeros, and those in soCodigo take just the code.
void TdmNFCeDados::PreenchePISCOFINS(TImposto& imp, const QString& pis, const QString& cofins, const TLinhaNFCe& r) {
    auto soCodigo = [](const QString& c) {
        return c == QLatin1String("04") || c == QLatin1String("05") || c == QLatin1String("06") ||
               c == QLatin1String("07") || c == QLatin1String("08") || c == QLatin1String("49");
    };
    if (pis == QLatin1String("01") || pis == QLatin1String("02")) {
        imp.PIS.CST = Codigo(&StrToCSTPis, pis, "CST do PIS");
        imp.PIS.vBC = Din(r, QStringLiteral("pis_vbase"));
        imp.PIS.pPIS = Din(r, QStringLiteral("pis_aliquota"));
        imp.PIS.vPIS = Din(r, QStringLiteral("pis_vimposto"));
    } else if (pis == QLatin1String("03")) {
        imp.PIS.CST = pis03;
        imp.PIS.qBCProd = imp.PIS.vAliqProd = imp.PIS.vPIS = Currency();
    } else if (soCodigo(pis)) {
        imp.PIS.CST = Codigo(&StrToCSTPis, pis, "CST do PIS");
    }
    if (cofins == QLatin1String("01") || cofins == QLatin1String("02")) {
        imp.COFINS.CST = Codigo(&StrToCSTCofins, cofins, "CST do COFINS");
        imp.COFINS.vBC = Din(r, QStringLiteral("cofins_vbase"));
        imp.COFINS.pCOFINS = Din(r, QStringLiteral("cofins_aliquota"));
        imp.COFINS.vCOFINS = Din(r, QStringLiteral("cofins_vimposto"));
    } else if (cofins == QLatin1String("03")) {
        imp.COFINS.CST = cof03;
        imp.COFINS.qBCProd = imp.COFINS.vAliqProd = imp.COFINS.vCOFINS = Currency();
    } else if (soCodigo(cofins)) {
        imp.COFINS.CST = Codigo(&StrToCSTCofins, cofins, "CST do COFINS");
    }
}

// Checks the item's classification against the reference table before writing anything to the
// group, so a refused one leaves g untouched. The query runs once per item.
void TdmNFCeDados::PreencheIBSCBS(TIBSCBS& g, const TLinhaNFCe& r) {
    const QString classe = Txt(r, QStringLiteral("ref_cclasstrib"));
    QSqlQuery q = Prepara(MainDatabase(), QStringLiteral("SELECT status, ind_nfce, ind_gibs_cbs, ind_gred "
                                                         "FROM ref_cclasstrib_ibs_cbs WHERE cclasstrib = :c"));
    // Results are read by position: 0 status, 1 allowed for NFC-e, 2 and 3 the two group flags.
    // Changing the order of the SELECT means changing the indexes below.
    q.bindValue(0, classe);
    Executa(q);
    const QString prefixo = QStringLiteral("CClassTrib \"") + classe + QLatin1Char('"');
    // The tests go from general to specific, so the message names the first real cause: not
    // registered, inactive, or not permitted for this kind of document.
    if (!q.next()) throw Exception(prefixo + QStringLiteral(" não encontrado !"));
    if (q.value(0).toInt() == 0) throw Exception(prefixo + QStringLiteral(" está INATIVO !"));
    if (q.value(1).toInt() == 0) throw Exception(prefixo + QStringLiteral(" não permitido para NFC-e !"));
    g.CST = CodigoToCSTIBSCBS(Txt(r, QStringLiteral("ref_cst")));
    g.cClassTrib = classe;
    // The two flags from the table tell the value routine which optional groups this
    // classification calls for; only an exact 1 turns one on.
    PreencheValoresIBSCBS(g, r.Mapa(), q.value(2).toInt() == 1, q.value(3).toInt() == 1);
}

// Writes one payment entry per stored line and a single change amount for the whole document.
void TdmNFCeDados::doPreenchePagamento(int aVenda) {
    try {
        TNFe& nf = NotaAtual();
        // Reloads only when the sale in memory is another one; after doPreencheNFCe has loaded the
        // same sale this costs nothing.
        if (qryVenda.IdVenda != aVenda) doCarregarDatasetVenda(aVenda);
        // Without it, filling the same note twice would repeat the payments.
        nf.pag.Clear();
        // The change of the document is the change of all lines: the authority checks that the
        // payments less the change give the document's total.
        Currency troco;
        for (const TPagamentoNFCe& l : qryPagamentos) {
            TpagCollectionItem& pag = nf.pag.New();
            pag.tPag = doRetornaFormaFiscal(l.FormaPagamento);
            pag.indPag = ipVista;
            pag.vPag = l.ValorPago;
            if (pag.tPag == fpCartaoCredito || pag.tPag == fpCartaoDebito) {
                // A card counts as integrated only with both an authorisation code and a brand;
                // with either one blank, no card details are written.
                if (!l.codigo_autorizacao.trimmed().isEmpty() && !l.bandeira.trimmed().isEmpty()) {
                    pag.tpIntegra = tiPagIntegrado;
                    pag.cAut = l.codigo_autorizacao;
                    doDeduzirBandeiraNFCe(pag, l.bandeira);
                    doDeduzirCredenciadoraNFCe(pag, l.rede_cnpj, l.rede);
                } else {
                    pag.tpIntegra = tiPagNaoIntegrado;
                }
            }
            // Codes 0 and 10 both map to fpOutro, and that is the type given a free description.
            if (pag.tPag == fpOutro) pag.xPag = l.descricao;
            // Zero and negative values are ignored: lines with change of 5.00, 0 and -1.00 add up
            // to 5.00.
            if (l.Troco > Currency()) troco += l.Troco;
        }
        // A withheld delivery fee was paid by the customer but is not in the document's total, so
        // it is returned as change. With 58.00 paid, of which 8.00 is freight, the total is 50.00
        // and the change 8.00, and 58.00 - 8.00 = 50.00.
        if (IsPossuiTaxaEntrega() && IsRetiraTaxaEntregaIfood()) troco += Din(qryNFCe, QStringLiteral("vl_frete"));
        nf.pag.vTroco = troco;
    } catch (const Exception& e) {
        throw Exception(Tag("[ERRO PAGAMENTO DA NFC-E]: ", e.message()));
    }
}

// Builds the complementary text from the sale number, the remark, the approximate taxes and the
// optional fees, with "|" as the separator mark.
void TdmNFCeDados::doPreencheRodape() {
    try {
        TNFe& nf = NotaAtual();
        QString inf = QStringLiteral("Venda: #") + Txt(qryNFCe, QStringLiteral("venda"));
        nf.Total.ICMSTot.vTotTrib = Din(qryNFCe, QStringLiteral("vl_lei_transparencia"));
        inf += QLatin1Char('|') + Txt(qryNFCe, QStringLiteral("observacao"));
        // The four values go in a single arg call, which replaces all the markers in one pass; a
        // "%" sequence inside the IBPT key is therefore not taken for another marker.
        inf += QStringLiteral("Trib. Aprox.: R$ %1 Fed. |R$ %2 Est. |R$ %3 Mun. |Fonte: IBPT %4")
                   .arg(FormataValor(Num(qryNFCe, QStringLiteral("vl_imposto_federal"))), FormataValor(Num(qryNFCe, QStringLiteral("vl_imposto_estadual"))),
                        FormataValor(Num(qryNFCe, QStringLiteral("vl_imposto_municipal"))), Txt(qryNFCe, QStringLiteral("chave_ibpt")));
        // The surcharge is named as a service fee only when the row is flagged as such and the
        // amount is positive.
        if (qryNFCe.value(QStringLiteral("taxa_servico")).toBool() && Din(qryNFCe, QStringLiteral("vl_acrescimo")) > Currency())
            inf += QStringLiteral("|TAXA DE SERVIÇO: R$ ") + FormataValor(Num(qryNFCe, QStringLiteral("vl_acrescimo")));
        // The fee is mentioned only while it is part of the document; when it is withheld,
        // doPreenchePagamento treats it as change instead.
        if (IsPossuiTaxaEntrega() && !IsRetiraTaxaEntregaIfood())
            inf += QStringLiteral("|TAXA DE ENTREGA: R$ ") + FormataValor(Num(qryNFCe, QStringLiteral("vl_frete")));
        nf.InfAdic.infCpl = inf;
    } catch (const Exception& e) {
        throw Exception(Tag("[ERRO RODAPÉ DA NFC-E]: ", e.message()));
    }
}

// Takes the totals from the header row rather than summing the items, so the stored header has to
// agree with the stored lines.
void TdmNFCeDados::doPreencheTotalizadores() {
    try {
        TNFe& nf = NotaAtual();
        TICMSTot& t = nf.Total.ICMSTot;
        // The stored total includes the freight, so withholding it means subtracting it as well as
        // zeroing vFrete: 58.00 with 8.00 of freight gives vNF 50.00. This mirrors the zero item
        // freight written by doPreencheItens.
        if (IsRetiraTaxaEntregaIfood()) {
            t.vFrete = Currency();
            t.vNF = Din(qryNFCe, QStringLiteral("vl_total_nfce")) - Din(qryNFCe, QStringLiteral("vl_frete"));
        } else {
            t.vFrete = Din(qryNFCe, QStringLiteral("vl_frete"));
            t.vNF = Din(qryNFCe, QStringLiteral("vl_total_nfce"));
        }
        if (IsPreencheTagsRTC()) {
            PreencheTotaisIBSCBS(nf, qryNFCe);
        }
        // The simplified regime reports zero ICMS, PIS and COFINS totals whatever the header
        // holds, in line with its items, whose PIS and COFINS were written as zero.
        const bool simples = nf.Emit.CRT == crtSimplesNacional;
        t.vBC = simples ? Currency() : Din(qryNFCe, QStringLiteral("vl_base_icms"));
        t.vICMS = simples ? Currency() : Din(qryNFCe, QStringLiteral("vl_icms"));
        t.vBCST = simples ? Currency() : Din(qryNFCe, QStringLiteral("vl_base_icms_st"));
        t.vST = simples ? Currency() : Din(qryNFCe, QStringLiteral("vl_icms_st"));
        t.vProd = Din(qryNFCe, QStringLiteral("vl_produtos"));
        t.vDesc = Din(qryNFCe, QStringLiteral("vl_desconto"));
        t.vII = t.vIPI = Currency();
        t.vPIS = simples ? Currency() : Din(qryNFCe, QStringLiteral("vl_pis"));
        t.vCOFINS = simples ? Currency() : Din(qryNFCe, QStringLiteral("vl_cofins"));
        t.vOutro = Din(qryNFCe, QStringLiteral("vl_outros"));
    } catch (const Exception& e) {
        throw Exception(Tag("[ERRO TOTALIZADOR DA NFC-E]: ", e.message()));
    }
}

// Generates, signs and validates the document without transmitting it. The result stays in the
// component's NotasFiscais for the caller to use.
void TdmNFCeDados::doMontaXML(int aNumeroVenda) {
    try {
        // Set before the fill because doPreencheNFCe saves this text, blanks it while working and
        // restores it.
        AmbienteStatus = doRetornaAmbiente();
        auto msg = [&](const char* t) { MensagemStatus(QString::fromUtf8(t)); };
        msg("Configurando parâmetros ...");
        doConfigurarNFCe();
        msg("Preenchendo NFC-e ...");
        doPreencheNFCe(aNumeroVenda);
        msg("Gerando NFC-e ...");
        TNotasFiscais& notas = ZOReNFCe().NotasFiscais();
        // The order matters: the signature is computed over the generated XML, and the schema
        // expects the signature to be present, so validation comes last.
        notas.GerarNFe();
        msg("Assinando NFC-e ...");
        notas.Assinar(true);
        msg("Validando Schemas ...");
        try {
            notas.Validar();
        } catch (const Exception&) {
            // The original message is replaced by the note's complete list of validation errors.
            // Index 0 is the right one because doPreencheCabecalho clears the collection and adds
            // a single note.
            throw Exception(QStringLiteral("Validação dos Schemas:\r\n") + notas.Items(0).ErroValidacaoCompleto());
        }
    } catch (const Exception& e) {
        // A failure while filling has already closed the status in doPreencheNFCe, so the
        // OnFechaStatus handler can be called twice for one error and must accept that.
        FechaStatus();
        throw Exception(Tag("[ERRO AO MONTAR XML]: \r\n", e.message()));
    }
}

// Single access point to the note for the steps after the header: running one of them first gives
// a readable error instead of a null dereference.
TNFe& TdmNFCeDados::NotaAtual() {
    if (FNotaFiscal == nullptr) throw Exception(QStringLiteral("Nenhuma NFC-e em preenchimento."));
    return *FNotaFiscal;
}

// The callback is optional; with none assigned, closing the status does nothing.
void TdmNFCeDados::FechaStatus() {
    if (OnFechaStatus) OnFechaStatus();
}

}  // namespace zunfo
