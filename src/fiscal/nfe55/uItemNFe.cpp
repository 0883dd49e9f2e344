/*
 * Computes the amounts and taxes of one NF-e item, checks its fields, and converts it to and from
 * a row of column values. RecalculaItem starts from quantity and unit price and works in order:
 * subtotal, total with expenses, ICMS, PIS and COFINS on that total, then the reform taxes on a
 * base of their own. RecalculaLinha starts from a stored row instead, keeps its subtotal and
 * total, and redoes only the taxes. The state lives in the item or row passed in, so each step
 * relies on the fields the earlier ones left there.
 */
#include "fiscal/nfe55/uItemNFe.h"

#include "core/Exceptions.h"
#include "core/uArredondamento.h"
#include "core/uCurrency.h"
#include "core/uDmHelpers.h"
#include "fiscal/base/uDFeUtil.h"
#include "fiscal/nfe/uReformaTributariaCalculo.h"

#include <QSqlError>
#include <QSqlQuery>

namespace zunfo {

namespace {

const QString CRLF = QStringLiteral("\r\n");

// A column absent from the row reads as 0, and as an empty text in T, so a partly filled row still
// loads.
double D(const QVariantMap& r, const char* c) { return r.value(QString::fromLatin1(c)).toDouble(); }
QString T(const QVariantMap& r, const char* c) { return r.value(QString::fromLatin1(c)).toString(); }
// Goes through text so that a code stored as "07" and one stored as the number 7 both give 7;
// empty or non-numeric content gives `padrao`.
int I(const QVariantMap& r, const char* c, int padrao) {
    bool ok = false;
    const int v = r.value(QString::fromLatin1(c)).toString().trimmed().toInt(&ok);
    return ok ? v : padrao;
}

// One tax of the reform: the calculator of the CST over the base, rate and reduction (a
// fraction), in fixed point with four decimals.
RTCResult CalculaRTC(const QString& aCST, double aBase, double aAliquota, double aReducaoPercentual) {
    // The rate goes in as a percentage and only the reduction is divided by 100, so a reduction of
    // 60 arrives as 0.6.
    return TReformaTributariaCalculo::New(aCST)
        ->BaseCalculo(Currency::FromDouble(aBase))
        .Aliquota(Currency::FromDouble(aAliquota))
        .Reducao(Currency::FromDouble(aReducaoPercentual / 100.0))
        .Calcular();
}

}  // namespace

// Rounds money to cents for the formulas below; the reform values instead keep the precision their
// calculator returns.
double TCalculoItemNFe::R(double v) { return RoundABNT(v, 2); }

// Reads SubTotal, which must be current. With a subtotal of 100, discount 10, insurance 2 and
// freight 5, Total is 97, and that becomes the base of ICMS, PIS and COFINS.
void TCalculoItemNFe::CalculaDespesas(TItemNFe& i) { i.Total = R(i.SubTotal - i.Desconto + i.Seguro + i.Outros + i.Frete); }

void TCalculoItemNFe::CalculaICMS(TItemNFe& i) {
    // The reduction is a percentage taken off the total: 200 with a reduction of 10 gives a base
    // of 180, and a rate of 18 then gives 32.40. Zero or a negative reduction leaves the whole
    // total as base.
    const double base = i.RedBCICMS <= 0 ? i.Total : R(i.Total - i.RedBCICMS / 100.0 * i.Total);
    i.VlICMS = R(i.AliqICMS / 100.0 * base);
    i.BCICMS = base;
}

void TCalculoItemNFe::CalculaPIS(TItemNFe& i) {
    // PIS and COFINS use the full total; the ICMS base reduction does not touch them.
    i.VlPIS = R(i.AliqPIS / 100.0 * i.Total);
    i.BCPIS = i.Total;
}

void TCalculoItemNFe::CalculaCOFINS(TItemNFe& i) {
    i.VlCOFINS = R(i.AliqCOFINS / 100.0 * i.Total);
    i.BCCOFINS = i.Total;
}

void TCalculoItemNFe::CalcularTagsRTC(TItemNFe& i, bool aRecarregarBase, bool aPodePreencher) {
    // A typed base is kept unless it is reloaded; the effective rates and values start again.
    i.EfetIBSMun = i.EfetIBSUF = i.EfetCBS = 0;
    i.VIBSMun = i.VIBSUF = 0;
    // When the reform taxes are off or the item stays out of their base, VBC and VItem are left as
    // they were.
    if (!aPodePreencher || i.NaoIntegraBC) return;
    if (aRecarregarBase) {
        // This base leaves out freight, insurance and other expenses, unlike Total: 3 units at 10
        // with a discount of 5 give 25 whatever the freight.
        i.VBC = R(i.VlUnitario * i.Quantidade - i.Desconto);
        i.VItem = i.VBC;
    }
    // The municipal and state parts of IBS share one base and one reduction and differ only in
    // rate; CBS has its own reduction.
    const RTCResult mun = CalculaRTC(i.RefCST, i.VBC, i.AliqIBSMun, i.RedIBS);
    i.EfetIBSMun = mun.AliqEfetiva.ToDouble();
    i.VIBSMun = mun.ValorImposto.ToDouble();
    const RTCResult uf = CalculaRTC(i.RefCST, i.VBC, i.AliqIBSUF, i.RedIBS);
    i.EfetIBSUF = uf.AliqEfetiva.ToDouble();
    i.VIBSUF = uf.ValorImposto.ToDouble();
    i.VIBS = i.VIBSMun + i.VIBSUF;
    const RTCResult cbs = CalculaRTC(i.RefCST, i.VBC, i.AliqCBS, i.RedCBS);
    i.EfetCBS = cbs.AliqEfetiva.ToDouble();
    i.VCBS = cbs.ValorImposto.ToDouble();
}

double TCalculoItemNFe::LeiTransparencia(const TTaxaIBPT& t, double aBase) {
    // Each share is rounded before the sum, so the result equals the three amounts shown in cents.
    // On 99.99, rates of 13.45, 18 and 0 give 13.45 + 18.00 + 0 = 31.45.
    return R(R(t.Federal * aBase / 100.0) + R(t.Estadual * aBase / 100.0) + R(t.Municipal * aBase / 100.0));
}

std::optional<TTaxaIBPT> TCalculoItemNFe::TaxaIBPT(QSqlDatabase db, const QString& aNCM) {
    // No NCM and no matching row both give an empty result, which RecalculaItem takes as "keep the
    // present value"; only a database failure raises.
    if (aNCM.trimmed().isEmpty()) return std::nullopt;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT aliqfednacional, aliqestadual, aliqmunicipal FROM ibpt WHERE ncm = ? LIMIT 1")))
        throw EDatabaseError(q.lastError().text());
    q.bindValue(0, aNCM.trimmed());
    if (!q.exec()) throw EDatabaseError(q.lastError().text());
    if (!q.next()) return std::nullopt;
    return TTaxaIBPT{q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble()};
}

// For 3 units at 10, discount 5 and freight 2, SubTotal is 30, Total 27 and the reform base 25; an
// ICMS rate of 18 without reduction gives 4.86.
void TCalculoItemNFe::RecalculaItem(TItemNFe& i, bool aRTC, const std::optional<TTaxaIBPT>& aIBPT) {
    // Without a positive quantity nothing is recalculated, and the item keeps its earlier amounts.
    if (i.Quantidade <= 0) return;
    i.Total = R(i.VlUnitario * i.Quantidade - i.Desconto);
    // Must be set before CalculaDespesas, which builds the final Total from it.
    i.SubTotal = R(i.VlUnitario * i.Quantidade);
    CalculaDespesas(i);
    CalculaICMS(i);
    CalculaPIS(i);
    CalculaCOFINS(i);
    // Reloading replaces a typed reform base, because price, quantity or discount may have
    // changed.
    CalcularTagsRTC(i, true, aRTC);
    // The transparency tax is taken on the gross subtotal, before discount and expenses.
    if (i.VlUnitario > 0 && aIBPT) i.LeiTransparencia = LeiTransparencia(*aIBPT, i.SubTotal);
}

QString TCalculoItemNFe::CFOPDestino(const QString& aCFOP, int aDestino) {
    const QString c = aCFOP.trimmed();
    // Destination 1 is the interstate one; for the others the code is only trimmed.
    if (aDestino != 1) return c;
    if (c == QLatin1String("5101")) return QStringLiteral("6101");
    if (c == QLatin1String("5102")) return QStringLiteral("6102");
    if (c == QLatin1String("5401")) return QStringLiteral("6401");
    // The one pair that does not just swap the first digit: 5405 becomes 6404. A code outside
    // these four pairs is returned unchanged.
    if (c == QLatin1String("5405")) return QStringLiteral("6404");
    return c;
}

QString TCalculoItemNFe::ErrosPreenchimentoProduto(const TItemNFe& i, int aTipoDocumento, int aDestino) {
    // A missing description is reported alone, without the other checks or the closing notice.
    if (i.Descricao.trimmed().isEmpty()) return QStringLiteral("[Produto] - Informe a Descrição do Produto");
    QString e;
    auto add = [&e](const char* m) { e += QString::fromUtf8(m) + CRLF; };
    if (i.CodProduto.trimmed().isEmpty()) add("[Produto] - Esse Produto não possui Código");
    const QString codigo = TdmHelpers::LimparString(i.CodProduto);
    // Only codes of 13 characters after cleaning are checked as a GTIN; shorter or longer ones
    // pass as internal codes.
    if (codigo.length() == 13 && !ValidarGTIN(codigo)) add("[Produto] - Código de Barras é inválido do Produto");
    if (i.Unidade.trimmed().isEmpty()) add("[Produto] - Informe a Unidade do Produto");
    if (i.Quantidade <= 0) add("[Produto] - Informe a Quantidade do Produto");
    if (i.VlUnitario <= 0) add("[Produto] - Informe o Valor Unitário do Produto");
    if (i.Total <= 0) add("[Produto] - Informe o Sub-Total do Produto");
    const QString cfop = i.CFOP.trimmed();
    // The first digit tells the direction: below 5 is entry, 5 is internal exit, above 5 is
    // external exit. A code that starts with a non-digit counts as 0, so as entry.
    const int d = !cfop.isEmpty() && cfop.at(0).isDigit() ? cfop.at(0).digitValue() : 0;
    // The chain reports at most one CFOP problem. For an exit note to destination 1, 5102 is
    // refused as internal while 6102 passes.
    if (cfop.isEmpty()) add("[ICMS] - Informe o CFOP do Produto");
    else if (d < 5 && aTipoDocumento == 1) add("[ICMS] - CFOP de Entrada com Tipo de Documento Saída");
    else if (d >= 5 && aTipoDocumento == 0) add("[ICMS] - CFOP de Saída com Tipo de Documento Entrada");
    else if (d > 5 && aDestino == 0) add("[ICMS] - CFOP de Operação Externa incompatível com Destino de Operação Interna");
    else if (d == 5 && aDestino == 1)
        add("[ICMS] - CFOP de Operação Interna incompatível com Destino de Operação Interestadual");
    // Hyphens are removed from a copy first, so a field holding only hyphens counts as empty.
    if (QString(i.NCMTexto).remove(QLatin1Char('-')).trimmed().isEmpty()) add("[ICMS] - Informe o NCM do Produto");
    if (i.Origem.trimmed().isEmpty()) add("[ICMS] - Informe a Origem do Produto");
    // -1 marks "no code" here because 0 is a possible ICMS code; for PIS and COFINS 0 itself means
    // none. DeLinha uses the same defaults.
    if (i.CodigoICMS == -1) add("[ICMS] - Informe o CSOSN/CST do Produto");
    if (i.PIS == 0) add("[PIS] - Informe o PIS do Produto");
    if (i.COFINS == 0) add("[COFINS] - Informe o COFINS do Produto");
    const QString cst = i.RefCST.trimmed(), classe = i.RefCClassTrib.trimmed();
    // The first three characters must agree, so CST 000 with a class starting with 200 is
    // reported. With either field empty there is nothing to compare.
    if (!cst.isEmpty() && !classe.isEmpty() && cst.left(3) != classe.left(3))
        e += QStringLiteral("[Reforma Tributária] CST incompatível com CClassTrib");
    // An empty result means the item is complete; the accounting notice is added only when there
    // is an error.
    if (e.isEmpty()) return e;
    return e + CRLF + QStringLiteral("** Códigos Fiscais **") + CRLF +
           QStringLiteral("-> Sempre verifique com a CONTABILIDADE, não corra o risco de pagar imposto errado !");
}

QVariantMap TCalculoItemNFe::Colunas(const TItemNFe& i, double aAliquotaSN) {
    QVariantMap r;
    r[QStringLiteral("cod_produto")] = i.CodProduto;
    r[QStringLiteral("descricao")] = i.Descricao;
    r[QStringLiteral("quantidade")] = i.Quantidade;
    r[QStringLiteral("vl_unitario")] = i.VlUnitario;
    r[QStringLiteral("vl_desconto")] = i.Desconto;
    r[QStringLiteral("und")] = i.Unidade;
    r[QStringLiteral("sub_total")] = i.SubTotal;
    r[QStringLiteral("vl_total")] = i.Total;
    r[QStringLiteral("vl_frete")] = i.Frete;
    r[QStringLiteral("vl_seguro")] = i.Seguro;
    r[QStringLiteral("vl_outros")] = i.Outros;
    bool ok = false;
    const int cfop = i.CFOP.trimmed().toInt(&ok);
    // An empty or non-numeric CFOP becomes a null value rather than 0.
    r[QStringLiteral("cfop")] = ok ? QVariant(cfop) : QVariant();
    r[QStringLiteral("ncm")] = i.NCM;
    r[QStringLiteral("cest")] = i.CEST;
    r[QStringLiteral("origem")] = i.Origem;
    // Codes are written without leading zeros, so 07 is stored as "7"; DeLinha reads them back as
    // numbers.
    r[QStringLiteral("cst")] = QString::number(i.CodigoICMS);
    r[QStringLiteral("pis_cst")] = QString::number(i.PIS);
    r[QStringLiteral("cofins_cst")] = QString::number(i.COFINS);
    r[QStringLiteral("inf_adicional")] = i.InfAdicional;
    r[QStringLiteral("vl_imposto_transparencia")] = i.LeiTransparencia;
    // For codes 40 and 60 the four ICMS columns are written as zero, while the item itself keeps
    // its calculated values.
    const bool semICMS = i.CodigoICMS == 40 || i.CodigoICMS == 60;
    r[QStringLiteral("icms_percentual_rbase")] = semICMS ? 0.0 : i.RedBCICMS;
    r[QStringLiteral("icms_vbase")] = semICMS ? 0.0 : i.BCICMS;
    r[QStringLiteral("icms_aliquota")] = semICMS ? 0.0 : i.AliqICMS;
    r[QStringLiteral("icms_vimposto")] = semICMS ? 0.0 : i.VlICMS;
    r[QStringLiteral("pis_vbase")] = i.BCPIS;
    r[QStringLiteral("pis_aliquota")] = i.AliqPIS;
    r[QStringLiteral("pis_vimposto")] = i.VlPIS;
    r[QStringLiteral("cofins_vbase")] = i.BCCOFINS;
    r[QStringLiteral("cofins_aliquota")] = i.AliqCOFINS;
    r[QStringLiteral("cofins_vimposto")] = i.VlCOFINS;
    const bool sn = TemCreditoSN(i.CodigoICMS);
    r[QStringLiteral("sn_aliqcredito")] = sn ? aAliquotaSN : 0.0;
    // The credit is taken on the item's total: 150 at 2.5 percent gives 3.75. Items without the
    // credit store zero for both rate and value.
    r[QStringLiteral("sn_vcredito")] = sn ? R(i.Total * (aAliquotaSN / 100.0)) : 0.0;
    r[QStringLiteral("icmsstret_vbase")] = i.STBase;
    r[QStringLiteral("icmsstret_aliquota")] = i.STAliquota;
    r[QStringLiteral("icmsstret_vimposto")] = i.STValor;
    r[QStringLiteral("icmsstret_vimposto_substituto")] = i.STSubstituto;
    r[QStringLiteral("ipi_vdevolucao")] = i.IPIDevolucao;
    r[QStringLiteral("ipi_pdevolucao")] = i.PercDevolucao;
    r[QStringLiteral("ref_cst")] = i.RefCST;
    r[QStringLiteral("ref_cclasstrib")] = i.RefCClassTrib;
    r[QStringLiteral("ref_aliq_ibs_mun")] = i.AliqIBSMun;
    r[QStringLiteral("ref_aliq_ibs_uf")] = i.AliqIBSUF;
    r[QStringLiteral("ref_aliq_cbs")] = i.AliqCBS;
    r[QStringLiteral("ref_red_ibs")] = i.RedIBS;
    r[QStringLiteral("ref_red_cbs")] = i.RedCBS;
    r[QStringLiteral("ref_aliq_efet_ibs_mun")] = i.EfetIBSMun;
    r[QStringLiteral("ref_aliq_efet_ibs_uf")] = i.EfetIBSUF;
    r[QStringLiteral("ref_aliq_efet_cbs")] = i.EfetCBS;
    r[QStringLiteral("ref_v_bc")] = i.VBC;
    r[QStringLiteral("ref_v_ibs_mun")] = i.VIBSMun;
    r[QStringLiteral("ref_v_ibs_uf")] = i.VIBSUF;
    r[QStringLiteral("ref_v_cbs")] = i.VCBS;
    r[QStringLiteral("ref_v_ibs")] = i.VIBS;
    r[QStringLiteral("ref_v_item")] = i.VItem;
    return r;
}

// Counterpart of Colunas. It also reads `gtin` and `ref_nao_integra_bc`, which Colunas does not
// write back.
TItemNFe TCalculoItemNFe::DeLinha(const QVariantMap& r) {
    TItemNFe i;
    i.CodProduto = T(r, "cod_produto");
    i.Descricao = T(r, "descricao");
    i.Unidade = T(r, "und").trimmed();
    i.Quantidade = D(r, "quantidade");
    i.VlUnitario = D(r, "vl_unitario");
    i.Desconto = D(r, "vl_desconto");
    i.SubTotal = D(r, "sub_total");
    i.Total = D(r, "vl_total");
    i.Frete = D(r, "vl_frete");
    i.Seguro = D(r, "vl_seguro");
    i.Outros = D(r, "vl_outros");
    // Null is tested first so that it becomes an empty text, which Colunas turns into null again.
    i.CFOP = r.value(QStringLiteral("cfop")).isNull() ? QString() : T(r, "cfop");
    i.NCM = T(r, "ncm").trimmed();
    i.NCMTexto = i.NCM;
    i.CEST = T(r, "cest").trimmed();
    i.Origem = T(r, "origem").trimmed();
    i.CodigoICMS = I(r, "cst", -1);
    i.PIS = I(r, "pis_cst", 0);
    i.COFINS = I(r, "cofins_cst", 0);
    i.InfAdicional = T(r, "inf_adicional");
    i.LeiTransparencia = D(r, "vl_imposto_transparencia");
    i.RedBCICMS = D(r, "icms_percentual_rbase");
    i.BCICMS = D(r, "icms_vbase");
    i.AliqICMS = D(r, "icms_aliquota");
    i.VlICMS = D(r, "icms_vimposto");
    i.BCPIS = D(r, "pis_vbase");
    i.AliqPIS = D(r, "pis_aliquota");
    i.VlPIS = D(r, "pis_vimposto");
    i.BCCOFINS = D(r, "cofins_vbase");
    i.AliqCOFINS = D(r, "cofins_aliquota");
    i.VlCOFINS = D(r, "cofins_vimposto");
    i.STBase = D(r, "icmsstret_vbase");
    i.STAliquota = D(r, "icmsstret_aliquota");
    i.STValor = D(r, "icmsstret_vimposto");
    i.STSubstituto = D(r, "icmsstret_vimposto_substituto");
    i.IPIDevolucao = D(r, "ipi_vdevolucao");
    i.PercDevolucao = D(r, "ipi_pdevolucao");
    i.RefCST = T(r, "ref_cst").trimmed();
    i.RefCClassTrib = T(r, "ref_cclasstrib").trimmed();
    i.AliqIBSMun = D(r, "ref_aliq_ibs_mun");
    i.AliqIBSUF = D(r, "ref_aliq_ibs_uf");
    i.AliqCBS = D(r, "ref_aliq_cbs");
    i.RedIBS = D(r, "ref_red_ibs");
    i.RedCBS = D(r, "ref_red_cbs");
    i.EfetIBSMun = D(r, "ref_aliq_efet_ibs_mun");
    i.EfetIBSUF = D(r, "ref_aliq_efet_ibs_uf");
    i.EfetCBS = D(r, "ref_aliq_efet_cbs");
    i.VBC = D(r, "ref_v_bc");
    i.VIBSMun = D(r, "ref_v_ibs_mun");
    i.VIBSUF = D(r, "ref_v_ibs_uf");
    i.VCBS = D(r, "ref_v_cbs");
    i.VIBS = D(r, "ref_v_ibs");
    i.VItem = D(r, "ref_v_item");
    i.GTIN = T(r, "gtin").trimmed();
    i.NaoIntegraBC = r.value(QStringLiteral("ref_nao_integra_bc")).toInt() != 0;
    return i;
}

// SubTotal and Total are taken from the row as they stand, so the caller must have them up to
// date.
void TCalculoItemNFe::RecalculaLinha(QVariantMap& r, double aAliquotaSN, bool aRTC) {
    TItemNFe i = DeLinha(r);
    CalculaICMS(i);
    CalculaPIS(i);
    CalculaCOFINS(i);
    if (aRTC && !i.RefCST.isEmpty() && !i.NaoIntegraBC) {
        // The base is set here from the stored subtotal, and the call below passes false so that
        // it is not rebuilt from price and quantity.
        i.VBC = R(i.SubTotal - i.Desconto);
        i.VItem = i.VBC;
        CalcularTagsRTC(i, false, true);
    }
    const QVariantMap c = Colunas(i, aAliquotaSN);
    // Only the columns of Colunas are overwritten; other keys of the row, such as `item` and
    // `gtin`, survive.
    for (auto it = c.cbegin(); it != c.cend(); ++it) r[it.key()] = it.value();
}

// Gives the first row with the code, ignoring case and outer spaces, or -1. An empty code matches
// a row whose code is empty.
int TCalculoItemNFe::IndiceProduto(const std::vector<QVariantMap>& aItens, const QString& aCodProduto) {
    const QString c = aCodProduto.trimmed();
    for (size_t k = 0; k < aItens.size(); ++k)
        if (T(aItens[k], "cod_produto").trimmed().compare(c, Qt::CaseInsensitive) == 0) return static_cast<int>(k);
    return -1;
}

int TCalculoItemNFe::ProximoItem(const std::vector<QVariantMap>& aItens) {
    // Counts on from the last row, not from the number of rows: after item 2 of 3 is removed the
    // next is 4, where the row count would give 3 again. This needs the highest number to be in
    // the last row.
    return aItens.empty() ? 1 : aItens.back().value(QStringLiteral("item")).toInt() + 1;
}

}  // namespace zunfo
