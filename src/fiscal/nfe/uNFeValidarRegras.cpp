/*
 * Applies the business rules of the tax authority to a filled TNFe before it is sent and collects
 * one text line per broken rule. Validar runs the common checks, then those of model 55 or 65,
 * then the items, the totals and the payments; it does not stop at the first failure. ValidarItem
 * both judges an item and adds it to a TSomas, which ValidarTotais compares with the stored
 * totals, so all items must have passed before the totals are judged. The members CodigoUF, tpEmis
 * and Ambiente describe the receiving service and must be set before the call. The moment passed
 * to Validar serves as the clock throughout.
 */
#include "fiscal/nfe/uNFeValidarRegras.h"

#include "fiscal/base/uDFeUtil.h"
#include "fiscal/base/uZOReCampos.h"
#include "fiscal/nfe/pcnNFe.h"

#include <cmath>
#include <initializer_list>

namespace zunfo {

using ZOReCampos::SomenteDigitos;
using ZOReCampos::Trim;

namespace {

// The comb.cProdANP value on which the GLP rules turn: 854 and 855 apply to this code, 461 to the
// others.
constexpr int kGLP = 210203001;
// 64 bits wide on purpose: 30 days are 2,592,000,000 ms, more than a 32-bit int can hold.
constexpr qint64 kMsPorDia = 86400000;

// Counts blanks as content, unlike VazioAparado: a field holding one space is filled for the first
// and empty for the second. Rules use one or the other, so swapping them changes what is rejected.
bool Vazio(const QString& s) { return s.isEmpty(); }
bool VazioAparado(const QString& s) { return Trim(s).isEmpty(); }
bool MesmoTexto(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }
bool MesmoTexto(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The IBGE code of a two-letter state; 0 for anything else, "EX" included.
int CodigoDaUF(const QString& sigla) {
    const int c = SiglaUFToCodigoUF(sigla);
    return c > 0 ? c : 0;
}

// The first two characters of the code in decimal, as a number (0 when they are not one).
int DoisPrimeiros(int codigo) {
    bool ok = false;
    // 3550308 gives 35, the state part of a municipality code.
    const int v = QString::number(codigo).left(2).toInt(&ok);
    return ok ? v : 0;
}

// -1, 0 or 1: equal when the difference, rounded to nine places, is at most the tolerance.
int Comparar(double a, double b, double tolerancia = 0.001) {
    // The rounding removes binary noise, so that a difference of exactly the tolerance counts as
    // equal: 100.001 - 100 comes out slightly above 0.001 as a double.
    const double d = std::round(std::fabs(a - b) * 1e9) / 1e9;
    if (d <= tolerancia) return 0;
    return a < b ? -1 : 1;
}
int Comparar(Currency a, Currency b, double tolerancia = 0.001) {
    return Comparar(a.ToDouble(), b.ToDouble(), tolerancia);
}
bool Difere(Currency a, Currency b, double tolerancia = 0.001) { return Comparar(a, b, tolerancia) != 0; }
// The tolerance applies here too: 0.001 is not positive, 0.002 is.
bool Positivo(Currency v) { return Comparar(v, Currency()) > 0; }

// A date not given stands for the zero date, earlier than any other.
QDateTime Instante(const QDateTime& d) { return d.isValid() ? d : ZOReCampos::DataHoraZero(); }
QDate Dia(const QDateTime& d) { return Instante(d).date(); }
// A valid date equal to the zero date also counts as not given, since stored rows and texts may
// carry it in place of an absent one.
bool DataInformada(const QDateTime& d) { return d.isValid() && d.date() > ZOReCampos::DataZero(); }
// More than `dias` days from `de` to `ate`, to the millisecond.
bool MaisDeDias(const QDateTime& de, const QDateTime& ate, int dias) {
    // Exactly `dias` days is still within the limit. An absent `de` becomes the zero date of 1899
    // and so exceeds it, which is why callers with optional dates test DataInformada first.
    return Instante(de).msecsTo(Instante(ate)) > dias * kMsPorDia;
}

// Rules the authority added after the layout judge only the documents issued from the day
// the rule came into force in production: an older document was authorised without it (a
// supplier's invoice of 2017, a stored document read back).
struct TInicioRegra {
    int codigo;
    QDate inicio;
};
const TInicioRegra kInicioRegras[] = {
    {897, QDate(2019, 6, 3)},  // cNF equal to nNF or one of the forbidden codes
};
bool EmVigor(int codigo, const QDateTime& emissao) {
    // A document without an issue date is held to the rule. For 897, an issue on 2 June 2019 is
    // exempt and one on 3 June is not.
    for (const TInicioRegra& r : kInicioRegras)
        if (r.codigo == codigo) return !emissao.isValid() || emissao.date() >= r.inicio;
    // A rule without an entry in the table applies to documents of any date.
    return true;
}

template <class T>
bool Um(T valor, std::initializer_list<T> lista) {
    for (T v : lista)
        if (v == valor) return true;
    return false;
}

}  // namespace

// The sums of the item loop (exact fixed point) and the flags over the items.
struct TNFeValidarRegras::TSomas {
    Currency vTotTrib, vFrete, vSeg, vDesc, vOutro, vII, vIPI, vIPIDevol, vICMSDeson;
    // PIS and COFINS are kept apart for goods and services because the document stores a total for
    // each, in ICMSTot and ISSQNtot.
    Currency vPISProd, vCOFINSProd, vPISServ, vCOFINSServ;
    // This line and the next, vProd aside, grow only with items whose IndTot says they are part of
    // the total.
    Currency vBC, vICMS, vBCST, vST, vFCP, vFCPST, vFCPSTRet, vICMSMonoReten;
    Currency vPISST, vCOFINSST, vProd;
    // Once set by an item, a flag stays set for the whole document. ufConsumo lifts rule 772,
    // importacao skips rule 610, and faturamentoDireto changes the sum used by 610.
    bool ufConsumo = false;
    bool importacao = false;
    bool faturamentoDireto = false;
};

// Keeps the pointer and not a copy, so the document must outlive the validator. Null is accepted
// and makes Validar return true.
TNFeValidarRegras::TNFeValidarRegras(const TNFe* AOwner) : FNFe(AOwner) {}

void TNFeValidarRegras::Erro(const char* mensagem) {
    FErros += QString::fromUtf8(mensagem);
    FErros += QLatin1String("\r\n");
}

// The message must end with "[nItem: "; the number and the closing bracket are added here, as in
// "[nItem: 3]".
void TNFeValidarRegras::ErroItem(const char* mensagem, int nItem) {
    FErros += QString::fromUtf8(mensagem);
    FErros += QString::number(nItem);
    FErros += QLatin1String("]\r\n");
}

bool TNFeValidarRegras::Validar(const QDateTime& Agora) {
    FAgora = Agora;
    // Clearing first lets one object validate repeatedly without carrying over earlier messages.
    FErros.clear();
    if (!FNFe) return true;
    const TNFe& n = *FNFe;

    ValidarInicio();
    // A document of another model skips only the model's own rules; the common ones still run.
    if (n.Ide.modelo == 55) ValidarModelo55();
    else if (n.Ide.modelo == 65) ValidarModelo65();
    ValidarDocumento();
    TSomas somas;
    for (const TDetCollectionItem& item : n.Det) ValidarItem(item, somas);
    ValidarTotais(somas);
    ValidarPagamentos();

    // An empty text is the sole sign of success, so the heading with the number may be added only
    // after this test.
    if (FErros.isEmpty()) return true;
    FErros.prepend(QStringLiteral("Erro(s) nas Regras de negócios da NF-e: ") + QString::number(n.Ide.nNF) +
                   QLatin1String("\r\n"));
    return false;
}

// ---- Common early checks and document checks -------------------------------------------------

void TNFeValidarRegras::ValidarInicio() {
    const TNFe& n = *FNFe;
    // Compares as text the first two digits of the issuer's municipality with the state served:
    // 3550308 fits CodigoUF 35.
    if (QString::number(n.Emit.EnderEmit.cMun).left(2).compare(QString::number(CodigoUF), Qt::CaseInsensitive) != 0)
        Erro("226-Rejeição: Código da UF do Emitente diverge da UF autorizadora");
    // A document without an issue date gets this message too, as its date counts as 1899.
    if (MaisDeDias(n.Ide.dEmi, FAgora, 30)) Erro("228-Rejeição: Data de Emissão muito atrasada");
    // The version is a floating-point number; the small margin keeps a 3.10 that is stored
    // slightly low from failing.
    if (n.infNFe.Versao < 3.10 - 1e-9) Erro("701-Rejeição: Versão inválida");
    // Five minutes of clock difference are allowed: with FAgora at 10:00:00, an issue at 10:05:00
    // passes and one at 10:05:01 does not.
    if (Instante(n.Ide.dEmi) > FAgora.addSecs(5 * 60))
        Erro("703-Rejeição: Data-Hora de Emissão posterior ao horário de recebimento");
    if (EmVigor(897, n.Ide.dEmi) && !ValidarCodigoNumerico(n.Ide.cNF, n.Ide.nNF, 8)) Erro("897-Rejeição: Código numérico em formato inválido ");
}

void TNFeValidarRegras::ValidarDocumento() {
    const TNFe& n = *FNFe;
    const TIde& ide = n.Ide;
    const TEmit& emit = n.Emit;
    // 0 when the state is unknown, which then differs from the state part of any real municipality
    // code in rules 271 and 273.
    const int ufEmitente = CodigoDaUF(emit.EnderEmit.UF);

    // Keeping only the digits drops a letter prefix of the ID before the check digit is tested.
    if (!ValidarChave(SomenteDigitos(n.infNFe.ID)))
        Erro("253-Rejeição: Digito Verificador da chave de acesso composta inválida");
    if (!ValidarCodigoMunicipio(ide.cMunFG)) Erro("270-Rejeição: Código Município do Fato Gerador: dígito inválido");
    if (DoisPrimeiros(ide.cMunFG) != ufEmitente)
        Erro("271-Rejeição: Código Município do Fato Gerador: difere da UF do emitente");
    // ide.tpEmis is what the document says and tpEmis the mode of the service called. This rule
    // and the next look at a mismatch from either side: a contingency document at the normal
    // service, and a document of another type at the SVC.
    if (Um(ide.tpEmis, {teSCAN, teSVCAN, teSVCRS}) && tpEmis == 1)
        Erro("570-Rejeição: Tipo de Emissão 3, 6 ou 7 só é válido nas contingências SCAN/SVC");
    if ((tpEmis == 6 || tpEmis == 7) && !Um(ide.tpEmis, {teSVCAN, teSVCRS}))
        Erro("713-Rejeição: Tipo de Emissão diferente de 6 ou 7 para contingência da SVC acessada");
    if (ide.tpAmb != Ambiente)
        Erro("252-Rejeição: Ambiente informado diverge do Ambiente de recebimento (Tipo do ambiente da NF-e difere do "
             "ambiente do Web Service)");
    if (Um(ide.procEmi, {peAvulsaFisco, peAvulsaContribuinte}) && ide.tpEmis != teNormal)
        Erro("370-Rejeição: Nota Fiscal Avulsa com tipo de emissão inválido");
    // Either the reason or the date alone is enough to break the rule under normal issue.
    if (ide.tpEmis == teNormal && (!Vazio(ide.xJust) || DataInformada(ide.dhCont)))
        Erro("556-Justificativa de entrada em contingência não deve ser informada para tipo de emissão normal");
    if (Um(ide.tpEmis, {teContingencia, teFSDA, teOffLine}) && Vazio(ide.xJust))
        Erro("557-A Justificativa de entrada em contingência deve ser informada");
    // No test for an absent date is needed: it counts as 1899 and is never later than now. Rule
    // 569 does need the test, since 1899 would look far too old.
    if (Instante(ide.dhCont) > FAgora)
        Erro("558-Rejeição: Data de entrada em contingência posterior a data de recebimento");
    if (DataInformada(ide.dhCont) && MaisDeDias(ide.dhCont, FAgora, 30))
        Erro("569-Rejeição: Data de entrada em contingência muito atrasada");
    if (!ValidarCNPJouCPF(emit.CNPJCPF)) Erro("207-Rejeição: CNPJ do emitente inválido");
    if (!ValidarCodigoMunicipio(emit.EnderEmit.cMun))
        Erro("272-Rejeição: Código Município do Emitente: dígito inválido");
    if (DoisPrimeiros(emit.EnderEmit.cMun) != ufEmitente)
        Erro("273-Rejeição: Código Município do Emitente: difere da UF do emitente");
    if (Vazio(emit.IE)) Erro("229-Rejeição: IE do emitente não informada");
    if (!ValidarIE(emit.IE, emit.EnderEmit.UF)) Erro("209-Rejeição: IE do emitente inválida ");
    // Judges only numbers long enough to be a CNPJ. A shorter one is checked as a CPF in
    // ValidarModelo55, under rule 237.
    if (SomenteDigitos(Trim(n.Dest.CNPJCPF)).size() > 13 && !ValidarCNPJ(n.Dest.CNPJCPF))
        Erro("208-Rejeição: CNPJ do destinatário inválido");

    // The pick-up place compares "EX" in any letter case, the delivery place exactly.
    ValidarLocal(n.Retirada, false,
                 "513-Rejeição: Código Município do Local de Retirada deve ser 9999999 para UF retirada = \"EX\"",
                 "276-Rejeição: Código Município do Local de Retirada: dígito inválido",
                 "277-Rejeição: Código Município do Local de Retirada: difere da UF do Local de Retirada");
    ValidarLocal(n.Entrega, true,
                 "515-Rejeição: Código Município do Local de Entrega deve ser 9999999 para UF entrega = \"EX\"",
                 "278-Rejeição: Código Município do Local de Entrega: dígito inválido",
                 "279-Rejeição: Código Município do Local de Entrega: difere da UF do Local de Entrega");

    const TTransporta& transp = n.Transp.Transporta;
    const QString documento = Trim(transp.CNPJCPF);
    // A carrier without a document number is accepted, so the length tests run only when there is
    // one.
    if (!documento.isEmpty()) {
        // The length without punctuation decides the kind: "12.345.678/0001-95" has 14 digits and
        // is judged as a CNPJ.
        const qsizetype digitos = SomenteDigitos(documento).size();
        if (digitos > 13 && !ValidarCNPJ(transp.CNPJCPF)) Erro("542-Rejeição: CNPJ do Transportador inválido");
        if (digitos <= 11 && !ValidarCPF(transp.CNPJCPF)) Erro("543-Rejeição: CPF do Transportador inválido");
    }
    if (!VazioAparado(transp.IE)) {
        // The state is needed for the next check as well, because the format of an IE depends on
        // it.
        if (VazioAparado(transp.UF)) Erro("559-Rejeição: UF do Transportador não informada");
        if (!ValidarIE(transp.IE, transp.UF)) Erro("544-Rejeição: IE do Transportador inválida");
    }

    for (const TautXMLCollectionItem& a : *n.autXML) {
        // An entry without a number is not skipped as it is for the carrier: it has 0 digits and
        // goes to the CPF check.
        const qsizetype digitos = SomenteDigitos(Trim(a.CNPJCPF)).size();
        if (digitos <= 11 && !ValidarCPF(a.CNPJCPF)) Erro("325-Rejeição: CPF autorizado para download inválido");
        if (digitos > 11 && !ValidarCNPJ(a.CNPJCPF)) Erro("323-Rejeição: CNPJ autorizado para download inválido");
    }
}

void TNFeValidarRegras::ValidarLocal(const TLocalCampos& local, bool exteriorExato, const char* exterior,
                                     const char* digito, const char* uf) {
    // For a delivery place "ex" is not recognised by this test, only "EX". The two tests below
    // accept any case for both places, so a delivery to "ex" with 3550308 still fails the last
    // one, 35 against 99.
    const bool noExterior = exteriorExato ? local.UF == QLatin1String("EX") : MesmoTexto(local.UF, "EX");
    if (noExterior && local.cMun != 9999999) Erro(exterior);
    // The check digit matters only for a place that names a municipality and lies in the country.
    if (!MesmoTexto(local.UF, "EX") && !Vazio(local.xMun) && !ValidarCodigoMunicipio(local.cMun)) Erro(digito);
    // Abroad the expected first digits are 99, which 9999999 satisfies. An empty state or a zero
    // code means there is nothing to compare.
    if (!Vazio(local.UF) && local.cMun > 0 &&
        DoisPrimeiros(local.cMun) != (MesmoTexto(local.UF, "EX") ? 99 : CodigoDaUF(local.UF)))
        Erro(uf);
}

// ---- Model 55 --------------------------------------------------------------------------------

void TNFeValidarRegras::ValidarModelo55() {
    const TNFe& n = *FNFe;
    const TIde& ide = n.Ide;
    const TDest& dest = n.Dest;
    const QString& ufEmitente = n.Emit.EnderEmit.UF;

    // One item that names a referenced key is enough to satisfy rule 321, even when the document's
    // own NFref list is empty.
    bool referenciaNoItem = false;
    for (const TDetCollectionItem& item : n.Det)
        if (!Vazio(item.DFeReferenciado.chaveAcesso)) referenciaNoItem = true;
    if (!referenciaNoItem && ide.finNFe == fnDevolucao && ide.NFref.IsEmpty())
        Erro("321-Rejeição: NF-e devolução não possui NF referenciada");
    // The order of the arguments is reversed from the next rule, since here the date must not lie
    // more than 30 days ahead. An absent date lies in the past and passes.
    if (MaisDeDias(FAgora, ide.dSaiEnt, 30)) Erro("504-Rejeição: Data de Entrada/Saída posterior ao permitido");
    if (DataInformada(ide.dSaiEnt) && MaisDeDias(ide.dSaiEnt, FAgora, 30))
        Erro("505-Rejeição: Data de Entrada/Saída anterior ao permitido");
    // The time of day counts: a departure at 00:00 on the day of an issue at 10:00 is earlier and
    // breaks the rule.
    if (DataInformada(ide.dSaiEnt) && ide.dSaiEnt < Instante(ide.dEmi))
        Erro("506-Rejeição: Data de Saída menor que a Data de Emissão");
    if (Um(ide.tpImp, {tiNFCe, tiMsgEletronica})) Erro("710-Rejeição: NF-e com formato de DANFE inválido");
    if (ide.tpEmis == teOffLine) Erro("711-Rejeição: NF-e com contingência off-line");
    if (ide.finNFe == fnComplementar) {
        if (ide.NFref.IsEmpty()) Erro("254-Rejeição: NF-e complementar não possui NF referenciada");
        if (ide.NFref.Count() > 1) Erro("255-Rejeição: NF-e complementar possui mais de uma NF referenciada");
        // The issuer and state can be compared only with a single reference; an empty or longer
        // list has already been reported above.
        if (ide.NFref.Count() == 1) {
            const TNFrefCollectionItem& ref = ide.NFref[0];
            const QString& cnpj = n.Emit.CNPJCPF;
            // An empty number means that kind of reference is not filled in, so it is not
            // compared.
            if ((!Vazio(ref.RefNF.CNPJ) && !MesmoTexto(ref.RefNF.CNPJ, cnpj)) ||
                (!Vazio(ref.RefNFP.CNPJCPF) && !MesmoTexto(ref.RefNFP.CNPJCPF, cnpj)))
                Erro("269-Rejeição: CNPJ Emitente da NF Complementar difere do CNPJ da NF Referenciada");
            const int uf = CodigoDaUF(ufEmitente);
            // A document number above zero marks the reference group as filled; its cUF means
            // nothing otherwise.
            if ((ref.RefNF.nNF > 0 && ref.RefNF.cUF != uf) || (ref.RefNFP.nNF > 0 && ref.RefNFP.cUF != uf))
                Erro("678-Rejeição: NF referenciada com UF diferente da NF-e complementar");
        }
    }
    if (ide.indPres == pcEntregaDomicilio) Erro("794-Rejeição: NF-e com indicativo de NFC-e com entrega a domicílio");
    const QString digitosDest = SomenteDigitos(Trim(dest.CNPJCPF));
    // An empty document is left to other rules, such as 721, instead of being called an invalid
    // CPF.
    if (!digitosDest.isEmpty() && digitosDest.size() <= 11 && !ValidarCPF(dest.CNPJCPF))
        Erro("237-Rejeição: CPF do destinatário inválido");
    if (ide.idDest == doInterestadual && VazioAparado(dest.CNPJCPF))
        Erro("721-Rejeição: Operação interestadual deve informar CNPJ ou CPF");
    if (ide.idDest == doInterna && !VazioAparado(dest.idEstrangeiro) && ide.indFinal != cfConsumidorFinal)
        Erro("723-Rejeição: Operação interna com idEstrangeiro informado deve ser para consumidor final");
    if (VazioAparado(dest.xNome)) Erro("724-Rejeição: NF-e sem o nome do destinatário");
    if (VazioAparado(dest.EnderDest.xLgr)) Erro("726-Rejeição: NF-e sem a informação de endereço do destinatário");
    // Read as its text says: a recipient abroad must carry the municipality code 9999999.
    if (MesmoTexto(dest.EnderDest.UF, "EX") && dest.EnderDest.cMun != 9999999)
        Erro("509-Rejeição: Informado código de município diferente de \"9999999\" para operação com o exterior");
    if (ide.idDest == doExterior && !MesmoTexto(dest.EnderDest.UF, "EX"))
        Erro("727-Rejeição: Operação com Exterior e UF diferente de EX");
    if (ide.idDest == doInterestadual && MesmoTexto(dest.EnderDest.UF, "EX"))
        Erro("771-Rejeição: Operação Interestadual e UF de destino com EX");
    // A sale made in person is exempt, as a buyer living in another state may collect the goods in
    // the issuer's.
    if (ide.idDest == doInterna && !MesmoTexto(dest.EnderDest.UF, ufEmitente) && ide.indPres != pcPresencial)
        Erro("773-Rejeição: Operação Interna e UF de destino difere da UF do emitente - não presencial");
    if (ide.idDest == doExterior && dest.indIEDest != inNaoContribuinte)
        Erro("790-Rejeição: Operação com Exterior para destinatário Contribuinte de ICMS");
    // The same small margin as for the 3.10 test, so that 4.00 is recognised whatever its binary
    // rounding.
    const bool versao4 = n.infNFe.Versao >= 4.0 - 1e-9;
    if (!versao4 && !n.pag.IsEmpty()) Erro("768-Rejeição: NF-e não deve possuir o grupo de Formas de Pagamento");
    if (versao4 && n.pag.IsEmpty()) Erro("769-Rejeição: NF-e deve possuir o grupo de Formas de Pagamento");
    // What follows exists only from layout 4.00 on, so older documents end here.
    if (!versao4) return;

    if (ide.indPres == pcPresencialForaEstabelecimento && ide.NFref.IsEmpty())
        Erro("864-Rejeição: NF-e com indicativo de Operação presencial, fora do estabelecimento e não informada NF "
             "referenciada");
    const TveicTransp& veic = n.Transp.veicTransp;
    // One filled vehicle field or one trailer is enough to break the rule in an interstate
    // operation.
    if (ide.idDest == doInterestadual &&
        (!VazioAparado(veic.placa) || !VazioAparado(veic.UF) || !VazioAparado(veic.RNTC) || !n.Transp.Reboque.IsEmpty()))
        Erro("868-Rejeição: Grupos Veiculo Transporte e Reboque não devem ser informados");
    // Billing is judged only for normal and complementary documents; returns and adjustments skip
    // it.
    if (Um(ide.finNFe, {fnNormal, fnComplementar})) ValidarCobranca();
}

void TNFeValidarRegras::ValidarCobranca() {
    const TNFe& n = *FNFe;
    const TFat& fat = n.Cobr.Fat;
    if (Comparar(fat.vDesc, fat.vOrig) > 0)
        Erro("895-Rejeição: Valor do Desconto da Fatura maior que Valor Original da Fatura");
    // With 100 billed and a discount of 10, vLiq must be 90. A document without an invoice holds
    // three zeros and passes.
    if (Difere(fat.vLiq, fat.vOrig - fat.vDesc))
        Erro("902-Rejeição: Valor Liquido da Fatura difere do Valor Original menos o Valor do Desconto");
    const QDate emissao = Dia(n.Ide.dEmi);
    // Starts at the issue date, so the first instalment has something to be compared with.
    QDate anterior = emissao;
    Currency soma;
    for (const TDupCollectionItem& dup : n.Cobr.Dup) {
        // A missing due date becomes 1899 and breaks both 894 and 867, which is how their messages
        // cover "not informed".
        const QDate vencimento = Dia(dup.dVenc);
        if (Vazio(dup.nDup)) Erro("857-Rejeição: Número da parcela inválido ou não informado");
        if (emissao > vencimento)
            Erro("894-Rejeição: Data de vencimento da parcela não informada ou menor que Data de Emissão");
        if (anterior > vencimento)
            Erro("867-Rejeição: Data de vencimento da parcela não informada ou menor que a Data de vencimento da "
                 "parcela anterior");
        // Moves on even after an error, so each instalment is compared with the one directly
        // before it.
        anterior = vencimento;
        soma += dup.vDup;
    }
    // Only a shortfall is reported: against a net value of 90, instalments adding up to 80 fail
    // and 95 pass. The second comparison also covers an invoice whose vLiq was left at zero.
    if (!n.Cobr.Dup.IsEmpty() && ((Positivo(fat.vLiq) && Comparar(soma, fat.vLiq) < 0) ||
                                  Comparar(soma, fat.vOrig - fat.vDesc) < 0))
        Erro("851-Rejeição: Soma do valor das parcelas difere do Valor Líquido da Fatura");
}

// ---- Model 65 --------------------------------------------------------------------------------

void TNFeValidarRegras::ValidarModelo65() {
    const TNFe& n = *FNFe;
    const TIde& ide = n.Ide;
    const TTransp& transp = n.Transp;
    const TTransporta& carrier = transp.Transporta;
    // Home delivery reverses several rules below: freight and carrier data are refused without it,
    // and the carrier's document and name are required with it.
    const bool domicilio = ide.indPres == pcEntregaDomicilio;

    if (n.Dest.indIEDest != inNaoContribuinte) Erro("789-Rejeição: NFC-e para destinatário contribuinte de ICMS");
    // An NFC-e is sent at once, so ten minutes is the limit. The off-line type is not in the list
    // because such documents are sent later.
    if (Instante(ide.dEmi) < FAgora.addSecs(-10 * 60) && Um(ide.tpEmis, {teNormal, teSCAN, teSVCAN, teSVCRS}))
        Erro("704-Rejeição: NFC-e com Data-Hora de emissão atrasada");
    if (DataInformada(ide.dSaiEnt)) Erro("705-Rejeição: NFC-e com data de entrada/saída");
    if (ide.tpNF == tnEntrada) Erro("706-Rejeição: NFC-e para operação de entrada");
    if (ide.idDest != doInterna) Erro("707-NFC-e para operação interestadual ou com o exterior");
    if (!Um(ide.tpImp, {tiNFCe, tiMsgEletronica})) Erro("709-Rejeição: NFC-e com formato de DANFE inválido");
    if (ide.tpEmis == teSCAN) Erro("782-Rejeição: NFC-e não é autorizada pelo SCAN");
    if (Um(ide.tpEmis, {teSVCAN, teSVCRS})) Erro("783-Rejeição: NFC-e não é autorizada pela SVC");
    if (ide.finNFe != fnNormal) Erro("715-Rejeição: Rejeição: NFC-e com finalidade inválida");
    if (ide.indFinal == cfNao) Erro("716-Rejeição: NFC-e em operação não destinada a consumidor final");
    if (!Um(ide.indPres, {pcPresencial, pcEntregaDomicilio})) Erro("717-Rejeição: NFC-e em operação não presencial");
    // The states that refuse home delivery.
    static const char* const kUFsSemEntrega[] = {"XX"};
    if (domicilio)
        for (const char* uf : kUFsSemEntrega)
            if (n.Emit.EnderEmit.UF == QLatin1String(uf))
                Erro("785-Rejeição: NFC-e com entrega a domicílio não permitida pela UF");
    if (!ide.NFref.IsEmpty()) Erro("708-Rejeição: NFC-e não pode referenciar documento fiscal");
    if (!VazioAparado(n.Emit.IEST)) Erro("718-Rejeição: NFC-e não deve informar IE de Substituto Tributário");
    // The street of either the delivery place or the recipient is sufficient.
    if (domicilio && VazioAparado(n.Entrega.xLgr) && VazioAparado(n.Dest.EnderDest.xLgr))
        Erro("787-Rejeição: NFC-e de entrega a domicílio sem a identificação do destinatário");
    if (!VazioAparado(n.Dest.IE)) Erro("729-Rejeição: NFC-e com informação da IE do destinatário");
    if (!VazioAparado(n.Dest.ISUF)) Erro("730-Rejeição: NFC-e com Inscrição Suframa");
    if (transp.modFrete != mfSemFrete && !domicilio) Erro("753-Rejeição: NFC-e com Frete");
    // Without home delivery a single filled carrier field breaks the rule.
    if (!domicilio && (!VazioAparado(carrier.CNPJCPF) || !VazioAparado(carrier.xNome) || !VazioAparado(carrier.IE) ||
                       !VazioAparado(carrier.xEnder) || !VazioAparado(carrier.xMun) || !VazioAparado(carrier.UF)))
        Erro("754-Rejeição: NFC-e com dados do Transportador");
    if (domicilio && (VazioAparado(carrier.CNPJCPF) || VazioAparado(carrier.xNome)))
        Erro("786-Rejeição: NFC-e de entrega a domicílio sem dados do Transportador");
    const TretTransp& ret = transp.retTransp;
    if (Positivo(ret.vServ) || Positivo(ret.vBCRet) || Positivo(ret.pICMSRet) || Positivo(ret.vICMSRet) ||
        !VazioAparado(ret.CFOP) || ret.cMunFG > 0)
        Erro("755-Rejeição: NFC-e com dados de Retenção do ICMS no Transporte");
    const TveicTransp& veic = transp.veicTransp;
    if (!VazioAparado(veic.placa) || !VazioAparado(veic.UF) || !VazioAparado(veic.RNTC))
        Erro("756-Rejeição: NFC-e com dados do veículo de Transporte");
    if (!transp.Reboque.IsEmpty()) Erro("757-Rejeição: NFC-e com dados de Reboque do veículo de Transporte");
    if (!VazioAparado(transp.vagao)) Erro("758-Rejeição: NFC-e com dados do Vagão de Transporte");
    if (!VazioAparado(transp.balsa)) Erro("759-Rejeição: NFC-e com dados da Balsa de Transporte");
    const TFat& fat = n.Cobr.Fat;
    if (!VazioAparado(fat.nFat) || Positivo(fat.vOrig) || Positivo(fat.vDesc) || Positivo(fat.vLiq) ||
        !n.Cobr.Dup.IsEmpty())
        Erro("760-Rejeição: NFC-e com dados de cobrança (Fatura, Duplicata)");
    // Asked of an NFC-e in every layout, while ValidarModelo55 makes it depend on the version.
    if (n.pag.IsEmpty()) Erro("769-Rejeição: NFC-e deve possuir o grupo de Formas de Pagamento");
    // The joined text is empty only when all three fields are blank.
    if (!(Trim(n.compra.xNEmp) + Trim(n.compra.xPed) + Trim(n.compra.xCont)).isEmpty())
        Erro("762-Rejeição: NFC-e com dados de compras (Empenho, Pedido, Contrato)");
    if (!VazioAparado(n.cana.safra) || !VazioAparado(n.cana.ref) || !n.cana.fordia.IsEmpty() || !n.cana.deduc.IsEmpty())
        Erro("763-Rejeição: NFC-e com dados de aquisição de Cana");
}

// ---- Items -----------------------------------------------------------------------------------

void TNFeValidarRegras::ValidarItem(const TDetCollectionItem& item, TSomas& somas) {
    const TNFe& n = *FNFe;
    const TIde& ide = n.Ide;
    const TProd& p = item.Prod;
    const TImposto& imp = item.Imposto;
    const TICMS& icms = imp.ICMS;
    // Taken from the item itself and used only to label its messages.
    const int nItem = p.nItem;
    const bool nfce = ide.modelo == 65;
    const QString ncm = Trim(p.NCM);
    // Service or goods decides three things for the item: whether a full NCM is required, which
    // PIS and COFINS sums it feeds, and whether its value enters vProd.
    const bool servico = MesmoTexto(ncm, "00") || !VazioAparado(imp.ISSQN.cListServ);

    // Table of every item.
    if (!servico && ncm.size() < 8) ErroItem("777-Rejeição: Obrigatória a informação do NCM completo [nItem: ", nItem);
    if (nfce) {
        if (Um(icms.CSOSN, {csosn101, csosn201, csosn202, csosn203}))
            ErroItem("383-Rejeição: NFC-e Item com CSOSN indevido [nItem: ", nItem);
        if (Um(icms.CST, {cst10, cst30, cst50, cst51, cst70}))
            ErroItem("766-Rejeição: NFC-e Item com CST indevido [nItem: ", nItem);
        // A substring search, as the authority's own list is kept: part of a listed code passes.
        const QString cfop = SomenteDigitos(p.CFOP);
        // The empty text is tested apart because a search for it always succeeds and would let a
        // missing CFOP through.
        if (cfop.isEmpty() ||
            !QStringLiteral("XXXX,5101,5102,5103,5104,5115,5405,5656,5667,5933,5949").contains(cfop))
            ErroItem("725-Rejeição: NFC-e com CFOP inválido [nItem: ", nItem);
        if (p.IndTot == itNaoSomaTotalNFe)
            ErroItem("774-Rejeição: NFC-e com indicador de item não participante do total [nItem: ", nItem);
        if (!Vazio(p.veicProd.chassi)) ErroItem("736-Rejeição: NFC-e com grupo de Veículos novos [nItem: ", nItem);
        if (!p.arma.IsEmpty()) ErroItem("738-Rejeição: NFC-e com grupo de Armamentos [nItem: ", nItem);
        if (!Vazio(p.nRECOPI)) ErroItem("348-Rejeição: NFC-e com grupo RECOPI [nItem: ", nItem);
        // CST 51 is also in the list of rule 766, so such an item yields two messages.
        if (icms.CST == cst51) ErroItem("740-Rejeição: NFC-e com CST 51-Diferimento [nItem: ", nItem);
        if (Um(icms.CST, {cstPart10, cstPart90}))
            ErroItem("741-Rejeição: NFC-e com Partilha de ICMS entre UF [nItem: ", nItem);
        const TIPI& ipi = imp.IPI;
        // Compared with zero exactly, unlike the Positivo tests of the groups below, so a negative
        // amount also counts as a filled IPI group.
        if (!Vazio(ipi.cEnq) || ipi.vBC != Currency() || ipi.qUnid != Currency() || ipi.vUnid != Currency() ||
            ipi.pIPI != Currency() || ipi.vIPI != Currency())
            ErroItem("742-Rejeição: NFC-e com grupo do IPI [nItem: ", nItem);
        const TII& ii = imp.II;
        // A CFOP that starts with 3 marks an import and is refused even when the II amounts are
        // zero.
        if (Positivo(ii.vBc) || Positivo(ii.vDespAdu) || Positivo(ii.vII) || Positivo(ii.vIOF) ||
            p.CFOP.startsWith(QLatin1Char('3')))
            ErroItem("743-Rejeição: NFC-e com grupo do II [nItem: ", nItem);
        const TPISST& pisst = imp.PISST;
        if (Positivo(pisst.vBc) || Positivo(pisst.pPis) || Positivo(pisst.qBCProd) || Positivo(pisst.vAliqProd) ||
            Positivo(pisst.vPIS))
            ErroItem("746-Rejeição: NFC-e com grupo do PIS-ST [nItem: ", nItem);
        const TCOFINSST& cofst = imp.COFINSST;
        if (Positivo(cofst.vBC) || Positivo(cofst.pCOFINS) || Positivo(cofst.qBCProd) || Positivo(cofst.vAliqProd) ||
            Positivo(cofst.vCOFINS))
            ErroItem("749-Rejeição: NFC-e com grupo da COFINS-ST [nItem: ", nItem);
    }
    // One cent of rounding is allowed: 18% of 100.00 is 18.00, so 17.99 passes and 17.98 fails.
    // Only normal documents are judged, as a complement may carry a tax without its base.
    if (Um(icms.CST, {cst00, cst10, cst20, cst70}) && ide.finNFe == fnNormal &&
        Comparar(icms.vICMS.ToDouble(), icms.pICMS.ToDouble() / 100 * icms.vBC.ToDouble(), 0.01) != 0)
        ErroItem("528-Rejeição: Valor do ICMS difere do produto BC e Alíquota [nItem: ", nItem);
    if (icms.motDesICMS == mdiSuframa && Vazio(n.Dest.ISUF))
        ErroItem("625-Rejeição: Inscrição SUFRAMA deve ser informada na venda com isenção para ZFM [nItem: ", nItem);
    const TISSQN& iss = imp.ISSQN;
    // Any sign of ISSQN, be it an amount, a municipality or a service code, requires the issuer's
    // municipal registration.
    if (Vazio(n.Emit.IM) && (Positivo(iss.vBC) || Positivo(iss.vAliq) || Positivo(iss.vISSQN) || iss.cMunFG > 0 ||
                             !Vazio(iss.cListServ)))
        ErroItem("530-Rejeição: Operação com tributação de ISSQN sem informar a Inscrição Municipal [nItem: ", nItem);
    if (iss.cMunFG > 0 && !ValidarCodigoMunicipio(iss.cMunFG))
        ErroItem("287-Rejeição: Código Município do FG - ISSQN: dígito inválido [nItem: ", nItem);

    // Layout 4.00 and later.
    if (n.infNFe.Versao >= 4.0 - 1e-9) {
        // "SEM GTIN" is a valid statement that the product has no code, so it counts as none here
        // and is spared the digit and prefix checks.
        const bool gtin = !VazioAparado(p.cEAN) && !MesmoTexto(p.cEAN, "SEM GTIN");
        const bool gtinTrib = !VazioAparado(p.cEANTrib) && !MesmoTexto(p.cEANTrib, "SEM GTIN");
        if (gtin) {
            if (!ValidarGTIN(p.cEAN)) ErroItem("611-Rejeição: GTIN (cEAN) inválido [nItem: ", nItem);
            if (!ValidarPrefixoGTIN(p.cEAN)) ErroItem("882-Rejeição: GTIN (cEAN) com prefixo inválido [nItem: ", nItem);
            // This and its counterpart 886 require the two codes together: both are given or
            // neither is.
            if (!gtinTrib)
                ErroItem("885-Rejeição: GTIN informado, mas não informado o GTIN da unidade tributável [nItem: ", nItem);
        }
        if (gtinTrib) {
            if (!ValidarGTIN(p.cEANTrib))
                ErroItem("612-Rejeição: GTIN da unidade tributável (cEANTrib) inválido [nItem: ", nItem);
            if (!ValidarPrefixoGTIN(p.cEANTrib))
                ErroItem("884-Rejeição: GTIN da unidade tributável (cEANTrib) com prefixo inválido [nItem: ", nItem);
            if (!gtin)
                ErroItem("886-Rejeição: GTIN da unidade tributável informado, mas não informado o GTIN [nItem: ", nItem);
        }
        // Only a blank field fails; "SEM GTIN" satisfies the rule.
        if (VazioAparado(p.cEAN)) ErroItem("889-Rejeição: Obrigatória a informação do GTIN para o produto [nItem: ", nItem);
        if (p.indEscala == ieNaoRelevante && Vazio(p.CNPJFab))
            ErroItem("879-Rejeição: Informado item Produzido em Escala NÃO Relevante e não informado CNPJ do Fabricante "
                     "[nItem: ",
                     nItem);
        if (!Vazio(p.CNPJFab) && !ValidarCNPJ(p.CNPJFab))
            ErroItem("489-Rejeição: CNPJFab informado inválido (DV ou zeros) [nItem: ", nItem);
        const TComb& comb = p.comb;
        if (comb.cProdANP == kGLP && !MesmoTexto(p.uTrib, "KG"))
            ErroItem("854-Rejeição: Unidade Tributável (tag:uTrib) incompatível com produto informado [nItem: ", nItem);
        // Fuel consumed in a state other than the issuer's. Being set inside this block, the flag
        // stays false for layouts before 4.00.
        if (!somas.ufConsumo && !Vazio(comb.UFcons) && !MesmoTexto(comb.UFcons, n.Emit.EnderEmit.UF))
            somas.ufConsumo = true;
        for (const TRastroCollectionItem& r : p.rastro) {
            // A missing manufacturing date counts as 1899 and passes.
            if (Instante(ide.dEmi) < Instante(r.dFab))
                ErroItem("877-Rejeição: Data de fabricação maior que a data de processamento [nItem: ", nItem);
            // A missing expiry date counts as 1899, so it fails as soon as a manufacturing date is
            // given.
            if (Instante(r.dVal) < Instante(r.dFab))
                ErroItem("870-Rejeição: Data de validade incompatível com data de fabricação [nItem: ", nItem);
        }
        // Operations for which a medicine needs no batch data; here the CFOP must match exactly,
        // as plain digits.
        static const char* const kCFOPsSemRastro[] = {"5922", "6922", "5118", "6118", "5119", "6119", "5120", "6120"};
        bool cfopSemRastro = false;
        for (const char* c : kCFOPsSemRastro)
            if (p.CFOP == QLatin1String(c)) cfopSemRastro = true;
        // The batch group is demanded of outgoing medicines only, and not for complements,
        // adjustments, returns, or sales by internet or telephone. Each medicine entry gives its
        // own message.
        for (const TMedCollectionItem& m : p.med)
            if (!Vazio(m.cProdANVISA) && p.rastro.IsEmpty() && !Um(ide.finNFe, {fnComplementar, fnAjuste, fnDevolucao}) &&
                !Um(ide.indPres, {pcInternet, pcTeleatendimento}) && !cfopSemRastro && ide.tpNF == tnSaida)
                ErroItem("873-Rejeição: Operação com medicamentos e não informado os campos de rastreabilidade [nItem: ",
                         nItem);
        if (comb.cProdANP != kGLP && (comb.pGLP > Currency() || comb.pGNn > Currency() || comb.pGNi > Currency()))
            ErroItem("461-Rejeição: Informado campos de percentual de GLP e/ou GLGNn e/ou GLGNi para produto diferente "
                     "de GLP [nItem: ",
                     nItem);
        // Fixed-point values allow an exact test: 60 + 25 + 15 passes, while a sum of 99.99 fails.
        if (comb.cProdANP == kGLP && comb.pGLP + comb.pGNn + comb.pGNi != Currency::FromInt(100))
            ErroItem("855-Rejeição: Somatório percentuais de GLP derivado do petróleo, GLGNn e GLGNi diferente de 100 "
                     "[nItem: ",
                     nItem);
    }

    // Sums.
    somas.vTotTrib += imp.vTotTrib;
    // These sums take every item, whether or not IndTot counts it in the total, and each must
    // match its field in ValidarTotais.
    somas.vFrete += p.vFrete;
    somas.vSeg += p.vSeg;
    somas.vDesc += p.vDesc;
    somas.vOutro += p.vOutro;
    somas.vII += imp.II.vII;
    somas.vIPI += imp.IPI.vIPI;
    somas.vIPIDevol += item.vIPIDevol;
    somas.vICMSDeson += icms.vICMSDeson;
    (servico ? somas.vPISServ : somas.vPISProd) += imp.PIS.vPIS;
    (servico ? somas.vCOFINSServ : somas.vCOFINSProd) += imp.COFINS.vCOFINS;
    // From here to the end of the block, an item marked as outside the total contributes nothing.
    if (p.IndTot == itSomaTotalNFe) {
        somas.vBC += icms.vBC;
        somas.vICMS += icms.vICMS;
        somas.vBCST += icms.vBCST;
        somas.vST += icms.vICMSST;
        somas.vFCP += icms.vFCP;
        somas.vFCPST += icms.vFCPST;
        somas.vFCPSTRet += icms.vFCPSTRet;
        somas.vICMSMonoReten += icms.vICMSMonoReten;
        // The PIS-ST amount, like the COFINS-ST below, is added only when the item declares it
        // part of the document's total.
        if (imp.PISST.indSomaPISST == ispPISSTCompoe) somas.vPISST += imp.PISST.vPIS;
        if (imp.COFINSST.indSomaCOFINSST == iscCOFINSSTCompoe) somas.vCOFINSST += imp.COFINSST.vCOFINS;
    }
    // Services are left out because the total takes them from ISSQNtot.vServ; adding them here
    // would count them twice. Adjustment documents keep them in.
    if (!servico || ide.finNFe == fnAjuste) somas.vProd += p.vProd;

    // Flags.
    if (p.CFOP.startsWith(QLatin1Char('3'))) somas.importacao = true;
    // A single item billed directly changes the total formula for the whole document.
    if (p.veicProd.tpOP == toFaturamentoDireto) somas.faturamentoDireto = true;
}

// ---- Totals and payments ---------------------------------------------------------------------

void TNFeValidarRegras::ValidarTotais(const TSomas& s) {
    const TNFe& n = *FNFe;
    const TICMSTot& t = n.Total.ICMSTot;
    const TISSQNtot& iss = n.Total.ISSQNtot;
    const QString& ufEmitente = n.Emit.EnderEmit.UF;

    // Rule 772 needs all of this together: recipient and delivery both in the issuer's state, a
    // recipient other than the issuer, and no fuel consumed in another state.
    if (!s.ufConsumo && n.Ide.idDest == doInterestadual && MesmoTexto(n.Dest.EnderDest.UF, ufEmitente) &&
        !MesmoTexto(n.Dest.CNPJCPF, n.Emit.CNPJCPF) && MesmoTexto(n.Entrega.UF, ufEmitente))
        Erro("772-Rejeição: Operação Interestadual e UF de destino igual à UF do emitente");
    // In this run of comparisons the default tolerance of 0.001 applies, so one cent of difference
    // is already reported.
    if (Difere(t.vBC, s.vBC)) Erro("531-Rejeição: Total da BC ICMS difere do somatório dos itens");
    if (Difere(t.vICMS, s.vICMS)) Erro("532-Rejeição: Total do ICMS difere do somatório dos itens");
    if (Difere(t.vICMSDeson, s.vICMSDeson)) Erro("795-Rejeição: Total do ICMS desonerado difere do somatório dos itens");
    if (Difere(t.vBCST, s.vBCST)) Erro("533-Rejeição: Total da BC ICMS-ST difere do somatório dos itens");
    if (Difere(t.vST, s.vST)) Erro("534-Rejeição: Total do ICMS-ST difere do somatório dos itens");
    if (Difere(t.vProd, s.vProd)) Erro("564-Rejeição: Total do Produto / Serviço difere do somatório dos itens");
    if (Difere(t.vFrete, s.vFrete)) Erro("535-Rejeição: Total do Frete difere do somatório dos itens");
    if (Difere(t.vSeg, s.vSeg)) Erro("536-Rejeição: Total do Seguro difere do somatório dos itens");
    if (Difere(t.vDesc, s.vDesc)) Erro("537-Rejeição: Total do Desconto difere do somatório dos itens");
    if (Difere(t.vII, s.vII)) Erro("601-Rejeição: Total do II difere do somatório dos itens");
    if (Difere(t.vIPI, s.vIPI)) Erro("538-Rejeição: Total do IPI difere do somatório dos itens");
    // Goods are compared with ICMSTot here and services with ISSQNtot in rules 608 and 609,
    // following the split made in ValidarItem.
    if (Difere(t.vPIS, s.vPISProd)) Erro("602-Rejeição: Total do PIS difere do somatório dos itens sujeitos ao ICMS");
    if (Difere(t.vCOFINS, s.vCOFINSProd))
        Erro("603-Rejeição: Total da COFINS difere do somatório dos itens sujeitos ao ICMS");
    if (Difere(t.vOutro, s.vOutro)) Erro("604-Rejeição: Total do vOutro difere do somatório dos itens");
    if (Difere(iss.vPIS, s.vPISServ)) Erro("608-Rejeição: Total do PIS difere do somatório dos itens sujeitos ao ISSQN");
    if (Difere(iss.vCOFINS, s.vCOFINSServ))
        Erro("609-Rejeição: Total da COFINS difere do somatório dos itens sujeitos ao ISSQN");
    if (Difere(t.vFCP, s.vFCP)) Erro("861-Rejeição: Total do FCP difere do somatório dos itens");
    // These three totals are compared for model 55 only; an NFC-e that differs in them gets no
    // message.
    if (n.Ide.modelo == 55) {
        if (Difere(t.vFCPST, s.vFCPST)) Erro("862-Rejeição: Total do FCP ST difere do somatório dos itens");
        if (Difere(t.vFCPSTRet, s.vFCPSTRet))
            Erro("859-Rejeição: Total do FCP retido anteriormente por Substituição Tributária difere do somatório dos "
                 "itens");
        if (Difere(t.vIPIDevol, s.vIPIDevol)) Erro("863-Rejeição: Total do IPI devolvido difere do somatório dos itens");
    }
    // One import item takes the document out of rule 610, as its total may include amounts this
    // sum does not hold.
    if (!s.importacao) {
        // Direct billing of a vehicle leaves the retained and returned values out of the total.
        const bool direto = s.faturamentoDireto;
        // Goods 100, ST 5, freight 10, discount 8 and relieved ICMS 2 give 105. With direct
        // billing the ST drops out and the result is 100.
        const Currency calculado = s.vProd + (direto ? Currency() : s.vST) + s.vFrete + s.vSeg + s.vOutro + s.vII +
                                   s.vIPI + iss.vServ + s.vPISST + s.vCOFINSST +
                                   (direto ? Currency() : s.vFCPST + s.vICMSMonoReten + s.vIPIDevol) -
                                   (s.vDesc + s.vICMSDeson);
        // The relieved ICMS may or may not have been deducted, so in the example above both 105
        // and 107 are accepted. The tolerance stays just below one cent.
        if (Difere(t.vNF, calculado, 0.009) && Difere(t.vNF, calculado + s.vICMSDeson, 0.009))
            Erro("610-Rejeição: Total da NF difere do somatório dos Valores compõe o valor Total da NF.");
    }
    if (Difere(t.vTotTrib, s.vTotTrib))
        Erro("685-Rejeição: Total do Valor Aproximado dos Tributos difere do somatório dos itens");
}

void TNFeValidarRegras::ValidarPagamentos() {
    const TNFe& n = *FNFe;
    const bool nfce = n.Ide.modelo == 65;
    const Currency vNF = n.Total.ICMSTot.vNF;
    Currency soma;
    for (const TpagCollectionItem& p : n.pag) soma += p.vPag;

    // Before layout 4.00 there is no change to give back in this check, so the NFC-e payments must
    // equal the total.
    if (nfce && n.infNFe.Versao < 4.0 - 1e-9) {
        if (Difere(soma, vNF))
            Erro("767-Rejeição: NFC-e com somatório dos pagamentos diferente do total da Nota Fiscal");
        return;
    }
    // An older model 55 has no payment group to judge.
    if (n.infNFe.Versao < 4.0 - 1e-9) return;
    if (Um(n.Ide.finNFe, {fnNormal, fnComplementar})) {
        if (nfce) {
            for (const TpagCollectionItem& p : n.pag)
                if (p.tPag == fpSemPagamento) {
                    Erro("899-Rejeição: Informado incorretamente o campo meio de pagamento");
                    // One message per document is enough, however many payments carry the option.
                    break;
                }
            // Asked of the NFC-e only; a model 55 document may state payments below its total.
            if (Comparar(soma, vNF) < 0) Erro("865-Rejeição: Total dos pagamentos menor que o total da nota");
        }
        const Currency troco = n.pag.vTroco;
        // Paying more than the total without stating change is an error for both models.
        if (Comparar(troco, Currency()) == 0 && Comparar(soma, vNF) > 0)
            Erro("866-Rejeição: Ausência de troco quando o valor dos pagamentos informados for maior que o total da "
                 "nota");
        // With 120 paid and 20 of change, the total must be 100.
        if (Positivo(troco) && Difere(soma - troco, vNF)) Erro("869-Rejeição: Valor do troco incorreto");
    } else if (n.Ide.finNFe == fnDevolucao) {
        // A return moves no money, so each payment with another option adds its own message;
        // adjustments reach neither branch.
        for (const TpagCollectionItem& p : n.pag)
            if (p.tPag != fpSemPagamento)
                Erro("871-Rejeição: O campo Meio de Pagamento deve ser preenchido com a opção Sem Pagamento");
    }
}

}  // namespace zunfo
