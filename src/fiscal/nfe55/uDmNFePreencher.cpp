// The invoice component's document filled from the stored rows of the current note.
#include "core/Exceptions.h"
#include "core/Helper.System.h"
#include "core/uArredondamento.h"
#include "core/uDm.h"
#include "core/uDmHelpers.h"
#include "core/uFuncoesDB.h"
#include "fiscal/base/uDFeUtil.h"
#include "fiscal/base/uZOReConversao.h"
#include "fiscal/nfe/pcnNFe.h"
#include "fiscal/nfe/uEstacaoDFe.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uZOReNFe.h"
#include "fiscal/nfe55/uDmNFe.h"

namespace zunfo {

namespace {

const QString kNFE = QStringLiteral("NFE");
const QString kSH = QStringLiteral("SOFTWARE_HOUSE");

// A column that is absent or null reads as empty text here and as 0 in Num and Din, so these three
// helpers never report a missing column. Where a value must exist, the filling uses Inteiro,
// Ordinal or Codigo instead, which throw.
QString Txt(const QVariantMap& m, const char* c) { return m.value(QString::fromLatin1(c)).toString(); }
double Num(const QVariantMap& m, const char* c) { return m.value(QString::fromLatin1(c)).toDouble(); }
Currency Din(const QVariantMap& m, const char* c) { return Currency::FromDouble(Num(m, c)); }

// A value read as a whole number: empty or not a number stops the filling.
int Inteiro(const QString& texto, const char* campo) {
    bool ok = false;
    // The whole trimmed text has to be an integer: " 12 " gives 12, while "", "12,0" and "12.0"
    // all throw with the column name in the message.
    const int n = texto.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("\"%1\" não é um valor inteiro válido (%2)").arg(texto, QString::fromLatin1(campo)));
    return n;
}
int Inteiro(const QVariantMap& m, const char* c) { return Inteiro(Txt(m, c), c); }

// An ordinal stored by the editor, checked against its range.
template <typename E>
E Ordinal(const QVariantMap& m, const char* c, int maximo) {
    const int n = Inteiro(m, c);
    // A cast to an enum checks nothing, so the range test has to come first. With maximo 2, the
    // values 0, 1 and 2 pass and 3 throws. The stored number is taken as the enumerator's own
    // value, so the enum's numbering and the stored codes must stay in step.
    if (n < 0 || n > maximo) throw Exception(QStringLiteral("Valor inválido em %1: %2").arg(QString::fromLatin1(c)).arg(n));
    return static_cast<E>(n);
}

// Runs one of the component's text-to-enum converters and turns its ok flag into an exception, so
// a code the converter does not know never reaches the document as some default value. The enum
// type is deduced from the converter passed in, and nome appears only in the message.
template <typename T>
T Codigo(T (*conv)(bool&, const QString&), const QString& codigo, const char* nome) {
    bool ok = false;
    const T v = conv(ok, codigo);
    if (!ok) throw Exception(QStringLiteral("%1 inválido: \"%2\"").arg(QString::fromUtf8(nome), codigo));
    return v;
}

// Goes through a number, so differently padded texts end up equal: "0" gives "00", "1" gives "01"
// and "060" gives "60". Empty text throws in Inteiro.
QString DoisDigitos(const QString& texto, const char* campo) {
    return QString::number(Inteiro(texto, campo)).rightJustified(2, QLatin1Char('0'));
}

TpcnVersaoDF VersaoDoTexto(const QString& texto) {
    bool ok = false;
    const TpcnVersaoDF v = StrToVersaoDF(ok, texto.trimmed());
    // Unknown or empty text does not stop the filling: it counts as ve200, and then neither the
    // ve310 payment indicator nor the ve400 payment group is written.
    return ok ? v : ve200;
}

// The settings screen writes "dd/mm/yyyy hh:nn:ss"; an ISO text is read too.
QDateTime DataHoraDoTexto(const QString& texto) {
    // Each format must match the entire text, so "05/03/2024 14:30" fails the first and is read by
    // the second with zero seconds; a bare date becomes midnight. MM is the month and mm the
    // minute, so the case of the letters matters.
    for (const char* f : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy"}) {
        const QDateTime d = QDateTime::fromString(texto, QString::fromLatin1(f));
        if (d.isValid()) return d;
    }
    const QDateTime iso = QDateTime::fromString(texto, Qt::ISODate);
    if (!iso.isValid()) throw EConvertError(QStringLiteral("\"%1\" não é uma data e hora válida").arg(texto));
    return iso;
}

}  // namespace

// Copies the header in qryNFe, then the item and coupon rows, into a single fresh note of the
// component. Bad values throw at the point where they are read, so after an exception the
// component holds a partly filled note that must not be used; the next call clears it and starts
// again.
void TdmNFeDados::PreencherNota() {
    const QVariantMap& n = qryNFe;
    if (n.isEmpty()) throw Exception(QStringLiteral("Nenhuma NF-e selecionada."));
    TZOReNFe& comp = ZOReNFe();
    comp.Configuracoes().Geral().SetModeloDF(moNFe);
    comp.NotasFiscais().Clear();
    // The layout version steers later branches: where the payment indicator goes, whether the
    // payment group exists and what is written for a product with no valid barcode.
    const TpcnVersaoDF versao = VersaoDoTexto(Txt(n, "versao_nfe"));
    comp.Configuracoes().Geral().SetVersaoDF(versao);
    // A reference into the component's own list. Everything below writes in place, so the list
    // must not be cleared or rebuilt while this method runs.
    TNFe& nf = comp.NotasFiscais().Add().NFe();
    const TEmpresa empresa = DadosEmpresa();
    const int finalidade = Inteiro(n, "finalidade");
    // Finality 3, a return, changes several rules below: returned IPI is written, the transparency
    // tax is left out, and ICMS totals are kept even for a Simples company.
    const bool devolucao = finalidade == 3;
    const bool consumidorFinal = Inteiro(n, "consumidor_final") == 1;

    // ---- identification
    TIde& ide = nf.Ide;
    ide.natOp = Txt(n, "natureza_operacao");
    ide.modelo = Inteiro(n, "modelo");
    ide.serie = Inteiro(n, "serie");
    ide.nNF = Inteiro(n, "numero");
    ide.dEmi = n.value(QStringLiteral("dthr_emissao")).toDateTime();
    ide.dSaiEnt = n.value(QStringLiteral("dthr_saida")).toDateTime();
    ide.tpNF = Ordinal<TTipoNFe>(n, "tipo_documento", 1);
    ide.idDest = Ordinal<TpcnDestinoOperacao>(n, "destino_operacao", 2);
    ide.indPres = Ordinal<TpcnPresencaComprador>(n, "tipo_atendimento", 6);
    // Layout 3.10 carries the payment indicator in the identification group; for 4.00 the same
    // column goes to the payment group further down.
    if (versao == ve310) ide.indPag = Ordinal<TpcnIndicadorPagamento>(n, "forma_pagamento", 2);
    // The emission type follows the current setting and not the row's tipo_emissao column. 0 is
    // normal, 1 is the SVC-AN contingency, which also needs a justification and its start time,
    // and other values take the form already configured in the component.
    const int tipoEnvio = LeInteger(kNFE, QStringLiteral("TIPO_ENVIO"), 0);
    if (tipoEnvio == 0) {
        ide.tpEmis = teNormal;
    } else if (tipoEnvio == 1) {
        ide.tpEmis = teSVCAN;
        ide.xJust = TextoJustificativa(LeString(kNFE, QStringLiteral("JUSTIFICATIVA"), QString()));
        const QString dh = LeString(kNFE, QStringLiteral("DATA_HORA_JUSTIFICATIVA"), QString()).trimmed();
        // Empty text or "0" means that no start time was set and gives a null date; other text
        // must parse, or the filling stops.
        ide.dhCont = dh.isEmpty() || dh == QLatin1String("0") ? QDateTime() : DataHoraDoTexto(dh);
    } else {
        ide.tpEmis = comp.Configuracoes().Geral().FormaEmissao();
    }
    // Only 0 selects production; every other number falls to homologation.
    ide.tpAmb = Inteiro(n, "ambiente") == 0 ? taProducao : taHomologacao;
    ide.verProc = QStringLiteral("ZUNFO v") + Helper::System::THelperSystem::doGetBuildInfo(QString());
    const int uf = SiglaUFToCodigoUF(Txt(n, "uf_ocorrencia").trimmed());
    // A state the lookup cannot resolve is written as -1, so it cannot be taken for a real state
    // code.
    ide.cUF = uf > 0 ? uf : -1;
    ide.cMunFG = Inteiro(empresa.CidadeIBGE, "CidadeIBGE");
    // A complementary note makes sense only against the note it completes, so the filling stops if
    // that key is blank. The next line writes the reference for any finality that has one.
    if (finalidade == 1 && Txt(n, "nfe_referenciada").trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("NF-e Complementar é necessário informar Chave de Acesso da NF-e de Origem."));
    if (!Txt(n, "nfe_referenciada").trimmed().isEmpty()) ide.NFref.New().refNFe = Txt(n, "nfe_referenciada").trimmed();
    // Accepts 0 to 5, a wider range than the four entries of the editor's list.
    ide.finNFe = Ordinal<TpcnFinalidadeNFe>(n, "finalidade", 5);
    ide.tpImp = tiRetrato;
    nf.infNFe.ID = Txt(n, "chave_acesso");
    // The numeric code is one of the parts of the access key, so it is read back from the row and
    // never generated here; a different value would contradict the key set one line above.
    ide.cNF = Inteiro(n, "codigo_numerico");
    ide.indFinal = consumidorFinal ? cfConsumidorFinal : cfNao;

    // ---- payment (4.00)
    if (versao == ve400) {
        TpagCollectionItem& pag = nf.pag.New();
        const QString meio = Txt(n, "meio_pagamento").trimmed();
        pag.tPag = Codigo(&StrToFormaPagamento, meio, "Meio de pagamento");
        // Means "90" is no payment: only tPag is written, with no indicator and no amount. For the
        // others the whole note total goes into one payment entry.
        if (meio != QLatin1String("90")) {
            pag.indPag = Ordinal<TpcnIndicadorPagamento>(n, "forma_pagamento", 2);
            pag.vPag = Din(n, "vl_total_nf");
            // Cards, credit "03" and debit "04", also have to say how the terminal is integrated;
            // they are declared as not integrated.
            if (meio == QLatin1String("03") || meio == QLatin1String("04")) pag.tpIntegra = tiPagNaoIntegrado;
            // "99" stands for other means and takes its description from the row, which the
            // editor's check requires for this code.
            if (meio == QLatin1String("99")) pag.xPag = Txt(n, "descricao_pagamento");
        }
    }

    // ---- emitter
    nf.Emit.CNPJCPF = empresa.CNPJ;
    nf.Emit.IE = empresa.InscricaoEstadual;
    nf.Emit.xNome = empresa.RazaoSocial;
    TenderEmit& ee = nf.Emit.EnderEmit;
    ee.fone = empresa.Telefone;
    // Punctuation has to go before the conversion, as Inteiro refuses a hyphen. The result is a
    // number, so a cleaned "01001000" is kept as 1001000. An empty postal code stops the filling.
    ee.CEP = Inteiro(TdmHelpers::LimparString(empresa.CEP), "CEP");
    ee.xLgr = empresa.Logradouro;
    ee.nro = empresa.Numero;
    ee.xBairro = empresa.Bairro;
    ee.cMun = Inteiro(empresa.CidadeIBGE, "CidadeIBGE");
    ee.xMun = empresa.Cidade;
    ee.UF = empresa.UF;
    ee.cPais = 1058;
    ee.xPais = QStringLiteral("BRASIL");
    if (empresa.CRT < 1 || empresa.CRT > 4)
        throw Exception(QStringLiteral("Regime tributário (CRT) da empresa inválido: %1").arg(empresa.CRT));
    // The company stores the regime as 1 to 4 and the enum counts from 0, so 3 becomes ordinal 2.
    // The range test above keeps the cast inside the enum.
    nf.Emit.CRT = static_cast<TpcnCRT>(empresa.CRT - 1);
    // Company value 4 is handled like Simples Nacional: its items use CSOSN codes, and their PIS
    // and COFINS amounts are zeroed. The remaining regimes take the CST path.
    const bool simples = nf.Emit.CRT == crtSimplesNacional || empresa.CRT == 4;

    // ---- recipient
    nf.Dest.CNPJCPF = Txt(n, "cnpj_cpf_destinatario");
    // The state registration is written only when the row has one, so a blank column leaves the
    // field as the new note created it.
    if (!Txt(n, "insc_est_destinatario").trimmed().isEmpty()) nf.Dest.IE = Txt(n, "insc_est_destinatario");
    nf.Dest.ISUF.clear();
    nf.Dest.indIEDest = Ordinal<TindIEDest>(n, "contribuinte_icms", 2);
    nf.Dest.xNome = Txt(n, "razao_nome_destinatario");
    TEnderDest& ed = nf.Dest.EnderDest;
    ed.fone = Txt(n, "fone_destinatario");
    ed.CEP = Inteiro(TdmHelpers::LimparString(Txt(n, "cep_destinatario")), "cep_destinatario");
    ed.xLgr = Txt(n, "logradouro_destinatario");
    ed.nro = Txt(n, "numero_destinatario");
    ed.xCpl.clear();
    ed.xBairro = Txt(n, "bairro_destinatario");
    // ColunasNota can save this column as null, and such a note is stopped here because empty text
    // is not an integer.
    ed.cMun = Inteiro(n, "codigo_cidade_destinatario");
    ed.xMun = Txt(n, "cidade_destinatario");
    ed.UF = Txt(n, "uf_destinatario");
    ed.cPais = 1058;
    ed.xPais = QStringLiteral("BRASIL");

    // ---- responsible technician
    if (LeBoolean(kNFE, QStringLiteral("EXIGE_RESPONSAVEL_TECNICO"), false)) {
        nf.infRespTec.CNPJ = LeString(kSH, QStringLiteral("CNPJ"), QString());
        nf.infRespTec.xContato = LeString(kSH, QStringLiteral("CONTATO"), QString());
        nf.infRespTec.email = LeString(kSH, QStringLiteral("EMAIL"), QString());
        nf.infRespTec.fone = LeString(kSH, QStringLiteral("FONE"), QString());
        nf.infRespTec.idCSRT = LeInteger(kSH, QStringLiteral("ID_CSRT"), 0);
        nf.infRespTec.hashCSRT = LeSegredo(kSH, QStringLiteral("HASH_CRT"));
    }

    // ---- items
    const bool reforma = IsPreencheTagsRTC() || (devolucao && Num(n, "ref_ibscbs_v_bc") > 0);
    // The retained ST group is on unless the setting turns it off, and it is dropped for a final
    // consumer. This is only the note's part of the condition; the item's code decides the rest.
    const bool stRetido = LeBoolean(kNFE, QStringLiteral("GERAR_TAG_ICMSST_RETIDO"), true) && !consumidorFinal;
    const QString idNota = Txt(n, "id_nota");
    // Loads cdsNFeItem for this note, so it has to run before the loop; otherwise the rows of a
    // previously opened note could be used.
    AbrirItens(idNota);
    int nItem = 0;
    for (const QVariantMap& r : cdsNFeItem) {
        TDetCollectionItem& det = nf.Det.New();
        TProd& p = det.Prod;
        // Items are numbered 1, 2, 3 by their position in the loaded rows, not by a stored number.
        p.nItem = ++nItem;
        p.cProd = Txt(r, "cod_produto");
        const QString gtin = Txt(r, "gtin").trimmed();
        // A barcode that fails the check digit is not sent. Layout 4.00 gets the literal "SEM
        // GTIN" in its place and older layouts an empty field; the tributable barcode copies the
        // same result.
        p.cEAN = ValidarEAN13(gtin) ? gtin : (versao == ve400 ? QStringLiteral("SEM GTIN") : QString());
        p.cEANTrib = p.cEAN;
        p.xProd = Txt(r, "descricao");
        p.NCM = Txt(r, "ncm");
        p.CEST = Txt(r, "cest");
        p.uCom = Txt(r, "und");
        p.EXTIPI.clear();
        p.CFOP = Txt(r, "cfop");
        p.qCom = Din(r, "quantidade");
        p.vUnCom = Num(r, "vl_unitario");
        p.vProd = Din(r, "sub_total");
        p.IndTot = itSomaTotalNFe;
        if (!Txt(r, "c_benef").trimmed().isEmpty()) p.cBenef = Txt(r, "c_benef").trimmed();
        p.vOutro = Din(r, "vl_outros");
        p.vFrete = Din(r, "vl_frete");
        p.vSeg = Din(r, "vl_seguro");
        p.vDesc = Din(r, "vl_desconto");
        det.infAdProd = Txt(r, "inf_adicional");

        TImposto& imp = det.Imposto;
        TICMS& icms = imp.ICMS;
        const QString cstTexto = Txt(r, "cst").trimmed();
        bool cst60 = false, csosn500 = false;
        if (!simples) {
            // The ICMS code is padded before conversion, so a stored 0 is looked up as "00". The
            // three-digit CSOSN of the other branch is used as stored.
            const QString cst = DoisDigitos(cstTexto, "cst");
            icms.CST = Codigo(&StrToCSTIcms, cst, "CST do ICMS");
            cst60 = cst == QLatin1String("60");
            icms.vBC = Din(r, "icms_vbase");
            icms.pICMS = Din(r, "icms_aliquota");
            icms.vICMS = Din(r, "icms_vimposto");
            icms.pRedBC = Din(r, "icms_percentual_rbase");
            imp.PIS.vBC = Din(r, "pis_vbase");
            imp.PIS.pPIS = Din(r, "pis_aliquota");
            imp.PIS.vPIS = Din(r, "pis_vimposto");
            imp.COFINS.vBC = Din(r, "cofins_vbase");
            imp.COFINS.pCOFINS = Din(r, "cofins_aliquota");
            imp.COFINS.vCOFINS = Din(r, "cofins_vimposto");
        } else {
            icms.CSOSN = Codigo(&StrToCSOSNIcms, cstTexto, "CSOSN");
            csosn500 = cstTexto == QLatin1String("500");
            // Simples items start with ICMS, PIS and COFINS at zero whatever the row holds. Only
            // CSOSN 900 gets its ICMS base, rate and amount back from the row.
            icms.pRedBC = icms.vBC = icms.pICMS = icms.vICMS = Currency();
            icms.pCredSN = Din(r, "sn_aliqcredito");
            icms.vCredICMSSN = Din(r, "sn_vcredito");
            imp.PIS.vBC = imp.PIS.pPIS = imp.PIS.vPIS = Currency();
            imp.COFINS.vBC = imp.COFINS.pCOFINS = imp.COFINS.vCOFINS = Currency();
            if (cstTexto == QLatin1String("900")) {
                icms.vBC = Din(r, "icms_vbase");
                icms.pICMS = Din(r, "icms_aliquota");
                icms.vICMS = Din(r, "icms_vimposto");
            }
        }

        // Also true for a return whose header has an IBS/CBS base above zero, even when the
        // general switch is off, so that the return can reverse those taxes.
        if (reforma) {
            const QString classe = Txt(r, "ref_cclasstrib").trimmed();
            const QVariantMap ct = ReformaTributaria(classe);
            const QString prefixo = QStringLiteral("CClassTrib \"") + classe + QLatin1Char('"');
            // The checks go from the class not existing, to inactive, to not allowed in an NF-e,
            // so the message names the first real cause. An absent flag reads as 0 and therefore
            // refuses the class.
            if (ct.isEmpty()) throw Exception(prefixo + QStringLiteral(" não encontrado !"));
            if (ct.value(QStringLiteral("status")).toInt() == 0) throw Exception(prefixo + QStringLiteral(" está INATIVO !"));
            if (ct.value(QStringLiteral("ind_nfe")).toInt() == 0)
                throw Exception(prefixo + QStringLiteral(" não permitido para NF-e !"));
            TIBSCBS& g = imp.IBSCBS;
            g.CST = CodigoToCSTIBSCBS(Txt(r, "ref_cst").trimmed());
            g.cClassTrib = classe;
            PreencheValoresIBSCBS(g, r, ct.value(QStringLiteral("ind_gibs_cbs")).toInt() == 1,
                                  ct.value(QStringLiteral("ind_gred")).toInt() == 1);
        }

        // fuel and tributable unit
        if (!Txt(r, "codigo_anp").trimmed().isEmpty() && !Txt(r, "descricao_anp").trimmed().isEmpty()) {
            // The fuel group needs both the ANP code and its description; with either one blank
            // the item takes the ordinary branch, where the tributable unit, price and quantity
            // equal the commercial ones.
            p.comb.cProdANP = Inteiro(r, "codigo_anp");
            p.comb.descANP = Txt(r, "descricao_anp");
            p.comb.vPart = Din(r, "icms_partida");
            p.comb.pGLP = Din(r, "porcentagem_glp");
            p.comb.pGNn = Din(r, "porcentagem_gnn");
            p.comb.pGNi = Din(r, "porcentagem_gni");
            p.comb.UFcons = Txt(n, "uf_destinatario");
            p.uTrib = Txt(r, "uni_003");
            // Converts sold units to the tributable unit. For example 2 cylinders of 13 kg give
            // 26.000; at 100.00 each, the price below is 100 * 2 / 26 = 7.6923, so the item still
            // adds up to about 200.00.
            const double qTrib = RoundABNT(Num(r, "quantidade") * Num(r, "quantidade_tributavel"), 3);
            // A product with no tributable quantity gives 0 here, and the price below divides by
            // it, so the item is refused with a message pointing to the product record.
            if (qTrib <= 0)
                throw Exception(QStringLiteral("Item %1 (%2): quantidade tributável do combustível é zero; "
                                               "informe a quantidade tributável no cadastro do produto.")
                                    .arg(p.nItem)
                                    .arg(p.cProd));
            p.qTrib = Currency::FromDouble(qTrib);
            p.vUnTrib = RoundABNT(Num(r, "vl_unitario") * p.qCom.ToDouble() / qTrib, 4);
        } else {
            p.uTrib = Txt(r, "und");
            p.vUnTrib = Num(r, "vl_unitario");
            p.qTrib = Din(r, "quantidade");
        }

        // Only CSOSN 500 and CST 60, tax already collected earlier, have retained values. The row
        // keeps them per unit, so they are multiplied by the quantity: a base of 12.50 for 3 units
        // becomes 37.50. The rate is not multiplied.
        if (stRetido && (csosn500 || cst60)) {
            const double q = Num(r, "quantidade");
            icms.pST = Din(r, "icmsstret_aliquota");
            icms.vBCSTRet = Currency::FromDouble(RoundABNT(Num(r, "icmsstret_vbase") * q, 2));
            icms.vICMSSTRet = Currency::FromDouble(RoundABNT(Num(r, "icmsstret_vimposto") * q, 2));
            icms.vICMSSubstituto = Currency::FromDouble(RoundABNT(Num(r, "icmsstret_vimposto_substituto") * q, 2));
        }

        if (!devolucao && consumidorFinal) imp.vTotTrib = Din(r, "vl_imposto_transparencia");
        icms.orig = Codigo(&StrToOrigemMercadoria, QString::number(Inteiro(r, "origem")), "Origem da mercadoria");
        icms.modBC = dbiValorOperacao;
        icms.modBCST = dbisMargemValorAgregado;
        // No ST is charged by this filling: its fields are written as zero for every item,
        // matching the zero vBCST and vST in the totals.
        icms.pMVAST = icms.pRedBCST = icms.vBCST = icms.pICMSST = icms.vICMSST = Currency();
        // The PIS and COFINS codes are required under both regimes, even where the amounts were
        // zeroed above; a blank code stops the filling.
        imp.PIS.CST = Codigo(&StrToCSTPis, DoisDigitos(Txt(r, "pis_cst"), "pis_cst"), "CST do PIS");
        imp.PIS.qBCProd = imp.PIS.vAliqProd = Currency();
        imp.PISST = TPISST{};
        imp.COFINS.CST = Codigo(&StrToCSTCofins, DoisDigitos(Txt(r, "cofins_cst"), "cofins_cst"), "CST do COFINS");
        imp.COFINS.qBCProd = imp.COFINS.vAliqProd = Currency();
        if (devolucao && Num(r, "ipi_vdevolucao") > 0) {
            det.pDevol = Din(r, "ipi_pdevolucao");
            det.vIPIDevol = Din(r, "ipi_vdevolucao");
        }
    }

    // ---- referenced coupons
    AbrirCupons(idNota);
    // Coupon keys join the same reference list as the referenced note. Rows without a key are
    // skipped.
    for (const QVariantMap& c : cdsNFeCupom)
        if (!Txt(c, "chave_sat").trimmed().isEmpty()) ide.NFref.New().refNFe = Txt(c, "chave_sat").trimmed();

    // ---- freight and information
    nf.Transp.modFrete = Ordinal<TpcnModalidadeFrete>(n, "tipo_frete", 5);
    nf.InfAdic.infCpl = Txt(n, "observacao");

    // ---- totals
    TICMSTot& t = nf.Total.ICMSTot;
    // The same condition as for each item's vTotTrib, so that the total and the items show the
    // transparency tax together or not at all.
    if (!devolucao && consumidorFinal) t.vTotTrib = Din(n, "vl_lei_transparencia");
    if (devolucao && Num(n, "vl_ipi_devolucao") > 0) t.vIPIDevol = Din(n, "vl_ipi_devolucao");
    // A Simples company has zero ICMS totals on ordinary notes, but a return keeps the stored
    // ones.
    const bool comICMS = !simples || devolucao;
    t.vBC = comICMS ? Din(n, "vl_base_icms") : Currency();
    t.vICMS = comICMS ? Din(n, "vl_icms") : Currency();
    t.vBCST = t.vST = t.vII = t.vIPI = Currency();
    // Totals are copied from the header columns, not added up from the items just written. They
    // agree because GravarNota stores the sums of AtualizaTotalizadores together with the items.
    t.vProd = Din(n, "vl_produtos");
    t.vFrete = Din(n, "vl_frete");
    t.vSeg = Din(n, "vl_seguro");
    t.vDesc = Din(n, "vl_desconto");
    t.vOutro = Din(n, "vl_outras");
    t.vPIS = simples ? Currency() : Din(n, "vl_pis");
    t.vCOFINS = simples ? Currency() : Din(n, "vl_cofins");
    t.vNF = Din(n, "vl_total_nf");

    if (reforma) {
        // Appended to the observation set earlier, so it must stay after that assignment; moved
        // before it, this text would be overwritten.
        nf.InfAdic.infCpl += QStringLiteral("||Reforma Tributária:|IBS Mun.: R$ ") + FormataValor(Num(n, "ref_ibscbs_v_ibs_mun")) +
                             QStringLiteral("|IBS UF: R$ ") + FormataValor(Num(n, "ref_ibscbs_v_ibs_uf")) +
                             QStringLiteral("|CBS: R$ ") + FormataValor(Num(n, "ref_ibscbs_v_cbs"));
        PreencheTotaisIBSCBS(nf, n);
    }
}

}  // namespace zunfo
