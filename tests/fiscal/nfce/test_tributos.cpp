// Apportionment and item taxes on the working copy of the lines, without the database.
#include "fiscal/nfce/uDmNFCe.h"

#include <gtest/gtest.h>

namespace zunfo::test {
namespace {

// Reads the amount from decimal text, so that expected values such as 3.33 are exact and do not
// pass through double.
Currency C(const char* t) { return Currency::FromText(QString::fromLatin1(t)); }

// A station without configuration or database: each setting read returns the default its caller
// passes, and rtc switches the tax-reform fields on or off for a case.
class Estacao : public TdmNFCeDados {
public:
    bool rtc = false;
    bool IsPreencheTagsRTC() override { return rtc; }
    int LeInteger(const QString&, const QString&, int p) override { return p; }
    QString LeString(const QString&, const QString&, const QString& p) override { return p; }
    bool LeBoolean(const QString&, const QString&, bool p) override { return p; }

    // The totals are cleared before the lines are calculated, so the result depends on this
    // calculation alone.
    void calcula() {
        ResetaTotalizadores();
        doCalculaItens();
    }
};

// A line with quantity 1 and taxable codes. The tax percentages are left for each test to set, so
// a test that does not mention a tax does not bring one in.
TItemVendaNFCe linha(const char* subtotal) {
    TItemVendaNFCe i;
    i.SubTotal = C(subtotal);
    i.Quantidade = C("1");
    i.ICMS_CST = QStringLiteral("0");
    i.PIS_CST = 1;
    i.COFINS_CST = 1;
    return i;
}

// One sale and the shares expected from it. The lists frete, outros and descontos are read with
// the same index as subtotais, so they need one value per line.
struct CasoRateio {
    const char* nome;
    const char* canal;
    bool taxaEntrega;
    const char* acrescimo;
    const char* taxaAdicional;
    const char* desconto;
    std::vector<const char*> subtotais;
    const char* totalVenda;  // nullptr: the sum of the lines
    std::vector<const char*> frete, outros, descontos;
};

class Rateio : public ::testing::TestWithParam<CasoRateio> {};

// Each line gets its part rounded to the cent, and the last one takes what is left, so the parts
// add up to the original amount. For example, 10 over three lines of 10 gives 3.33, 3.33 and 3.34.
TEST_P(Rateio, CotasPorLinhaEOTotalBatemNoCentavo) {
    const CasoRateio& c = GetParam();
    Estacao e;
    e.FCRT = 3;
    e.qryVenda.TipoVenda = QString::fromLatin1(c.canal);
    e.qryVenda.TaxaEntrega = c.taxaEntrega;
    e.qryVenda.Acrescimo = C(c.acrescimo);
    e.qryVenda.valor_taxa_adicional = C(c.taxaAdicional);
    e.qryVenda.Desconto = C(c.desconto);
    Currency soma;
    for (const char* s : c.subtotais) {
        e.cdsItemVenda.push_back(linha(s));
        soma += C(s);
    }
    // A case may give a sale total different from the sum of its lines, to test shares that would
    // add up to more than the amount.
    e.qryVenda.SubTotalVenda = c.totalVenda ? C(c.totalVenda) : soma;
    e.calcula();
    Currency f, o, d;
    for (size_t i = 0; i < c.subtotais.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(e.cdsItemVenda[i].total_frete, C(c.frete[i]));
        EXPECT_EQ(e.cdsItemVenda[i].total_outros, C(c.outros[i]));
        EXPECT_EQ(e.cdsItemVenda[i].total_desconto, C(c.descontos[i]));
        f += C(c.frete[i]);
        o += C(c.outros[i]);
        d += C(c.descontos[i]);
    }
    // The totals are compared with the sum of the expected shares, so a cent lost between lines
    // and totals shows up here.
    EXPECT_EQ(e.FTotalizadores.TotalFrete, f);
    EXPECT_EQ(e.FTotalizadores.TotalAcrescimo, o);
    EXPECT_EQ(e.FTotalizadores.TotalDesconto, d);
}

// A one-cent line takes no share, so the discount of 1 goes whole to the line of 20. For channel
// "D" the surcharge goes to freight with TaxaEntrega on and to other expenses with it off: 3 over
// 10 and 20 gives 1 and 2. With a discount of 5 and a sale total of 10, each line of 10 would take
// 5; the first uses it up and the others get 0. For seven lines, six take 14.29 = 85.74, and the
// last takes 14.26.
INSTANTIATE_TEST_SUITE_P(
    Casos, Rateio,
    ::testing::Values(
        CasoRateio{"taxa_10_em_tres", "D", true, "10", "0", "0", {"10", "10", "10"}, nullptr,
                   {"3.33", "3.33", "3.34"}, {"0", "0", "0"}, {"0", "0", "0"}},
        CasoRateio{"linha_de_um_centavo_nao_entra", "B", false, "0", "0", "1", {"0.01", "20"}, nullptr,
                   {"0", "0"}, {"0", "0"}, {"0", "1"}},
        CasoRateio{"taxa_adicional_no_balcao", "B", false, "0", "2", "0", {"5", "5"}, nullptr, {"0", "0"},
                   {"1", "1"}, {"0", "0"}},
        CasoRateio{"taxa_entrega_e_adicional", "D", true, "5", "1.5", "0", {"10", "10", "10"}, nullptr,
                   {"1.67", "1.67", "1.66"}, {"0.5", "0.5", "0.5"}, {"0", "0", "0"}},
        CasoRateio{"entrega_sem_taxa_vai_para_outros", "D", false, "3", "0", "0", {"10", "20"}, nullptr,
                   {"0", "0"}, {"1", "2"}, {"0", "0"}},
        CasoRateio{"cotas_que_passariam_do_valor", "B", false, "0", "0", "5", {"10", "10", "10"}, "10",
                   {"0", "0", "0"}, {"0", "0", "0"}, {"5", "0", "0"}},
        CasoRateio{"sete_linhas_somam_exato", "B", false, "100", "0", "0",
                   {"1.43", "1.43", "1.43", "1.43", "1.43", "1.43", "1.43"}, nullptr, {"0", "0", "0", "0", "0", "0", "0"},
                   {"14.29", "14.29", "14.29", "14.29", "14.29", "14.29", "14.26"}, {"0", "0", "0", "0", "0", "0", "0"}}),
    [](const auto& info) { return std::string(info.param.nome); });

// A discount has to be shared, but the sale total that divides it is zero. The step must fail with
// its own tag at the start of the message, so that the user knows which apportionment stopped.
TEST(RateioFalha, SubtotalZeroComLinhaElegivelFalhaComATag) {
    Estacao e;
    e.qryVenda.Desconto = C("1");
    e.cdsItemVenda = {linha("10"), linha("5")};
    e.qryVenda.SubTotalVenda = Currency();
    // The eligible lines are worked out first, because the discount step called below shares the
    // amount among them.
    e.doCalculaItensElegiveis();
    try {
        e.doExecutaRateioDesconto();
        FAIL() << "no failure";
    } catch (const Exception& ex) {
        EXPECT_TRUE(ex.message().startsWith(QStringLiteral("[ERRO AO CALCULAR RATEIO DESCONTO]:\r\n"))) << ex.what();
    }
}

// The sale discount of 2 over a total of 20 gives 1 to each line of 10. The first line also has
// its own 1.5, so its total is 2.5.
TEST(RateioDesconto, DescontoProprioDaLinhaSomaACota) {
    Estacao e;
    e.qryVenda.Desconto = C("2");
    auto a = linha("10");
    a.Desconto = C("1.5");
    e.cdsItemVenda = {a, linha("10")};
    e.qryVenda.SubTotalVenda = C("20");
    e.calcula();
    EXPECT_EQ(e.cdsItemVenda[0].total_desconto, C("2.5"));
    EXPECT_EQ(e.cdsItemVenda[1].total_desconto, C("1"));
    // The base subtracts only the apportioned part; the own discount is already out of SubTotal.
    EXPECT_DOUBLE_EQ(e.CalculaBaseCalculo(e.cdsItemVenda[0]), 9.0);
}

// A change to a standard line of 100 and the taxes expected from it. efetUf and efetCbs are
// percentages, the other results are amounts in decimal text.
struct CasoImposto {
    const char* nome;
    int crt;
    bool rtc;
    std::function<void(TItemVendaNFCe&)> ajusta;
    const char *baseIcms, *icms, *pis, *cofins, *ibsMun, *ibsUf, *cbs;
    double efetUf, efetCbs;
};

class Impostos : public ::testing::TestWithParam<CasoImposto> {};

// Runs a single line through the whole calculation. Since it is the only line, the totals for ICMS
// and IBS must equal the line's own values.
TEST_P(Impostos, ValoresDaLinha) {
    const CasoImposto& c = GetParam();
    Estacao e;
    e.FCRT = c.crt;
    e.rtc = c.rtc;
    TItemVendaNFCe i = linha("100");
    i.ICMS_Percentual = 18;
    i.PIS_Percentual = 1.65;
    i.COFINS_Percentual = 7.6;
    i.ICMS_CSOSN = QStringLiteral("102");
    i.ref_aliq_ibs_uf = 0.1;
    i.ref_aliq_ibs_mun = 0;
    i.ref_aliq_cbs = 0.9;
    // The case's change comes after the standard rates, so that it can override them, and before
    // the line is copied into the list. A change to i after the copy would not be seen by the
    // calculation.
    c.ajusta(i);
    e.cdsItemVenda = {i};
    e.qryVenda.SubTotalVenda = C("100");
    e.calcula();
    const TItemVendaNFCe& r = e.cdsItemVenda[0];
    EXPECT_EQ(r.base_icms, C(c.baseIcms));
    EXPECT_EQ(r.total_icms, C(c.icms));
    EXPECT_EQ(r.total_pis, C(c.pis));
    EXPECT_EQ(r.total_cofins, C(c.cofins));
    EXPECT_EQ(r.total_ibs_mun, C(c.ibsMun));
    EXPECT_EQ(r.total_ibs_uf, C(c.ibsUf));
    EXPECT_EQ(r.total_cbs, C(c.cbs));
    EXPECT_DOUBLE_EQ(r.aliq_efet_ibs_uf, c.efetUf);
    EXPECT_DOUBLE_EQ(r.aliq_efet_cbs, c.efetCbs);
    EXPECT_EQ(e.FTotalizadores.TotalBaseICMS, r.base_icms);
    EXPECT_EQ(e.FTotalizadores.TotalICMS, r.total_icms);
    EXPECT_EQ(e.FTotalizadores.TotalIBS, r.total_ibs);
    // With the reform on and the line in its base, the item total adds PIS and COFINS to the
    // value: 100 + 1.65 + 7.6 = 109.25. ICMS, IBS and CBS are not added to it.
    if (c.rtc && i.ref_nao_integra_bc == 0) {
        EXPECT_EQ(r.total_item, C("100") + r.total_pis + r.total_cofins);
    }
}

// For cases that use the standard line as it is.
auto nada = [](TItemVendaNFCe&) {};

INSTANTIATE_TEST_SUITE_P(
    Casos, Impostos,
    ::testing::Values(
        CasoImposto{"cst00", 3, false, nada, "100", "18", "1.65", "7.6", "0", "0", "0", 0, 0},
        CasoImposto{"pis99_cofins7", 3, false, [](TItemVendaNFCe& i) { i.PIS_CST = 99; i.COFINS_CST = 7; }, "100", "18",
                    "1.65", "0", "0", "0", "0", 0, 0},
        CasoImposto{"simples_sem_impostos", 1, false, nada, "0", "0", "0", "0", "0", "0", "0", 0, 0},
        CasoImposto{"cst20_na_base_cheia", 3, false,
                    [](TItemVendaNFCe& i) { i.ICMS_CST = QStringLiteral("20"); i.ReducaoBaseCalculoICMS = 50; }, "100",
                    "18", "1.65", "7.6", "0", "0", "0", 0, 0},
        CasoImposto{"cst40_sem_icms", 3, false, [](TItemVendaNFCe& i) { i.ICMS_CST = QStringLiteral("40"); }, "0", "0",
                    "1.65", "7.6", "0", "0", "0", 0, 0},
        CasoImposto{"reforma_sem_reducao", 3, true, nada, "100", "18", "1.65", "7.6", "0", "0.1", "0.9", 0, 0},
        CasoImposto{"reforma_com_reducao", 3, true,
                    [](TItemVendaNFCe& i) { i.ref_red_ibs = 40; i.ref_red_cbs = 60; }, "100", "18", "1.65", "7.6", "0",
                    "0.06", "0.36", 0.06, 0.36},
        CasoImposto{"reforma_desligada", 3, false, [](TItemVendaNFCe& i) { i.ref_integra_base_icms = 1; }, "100", "18",
                    "1.65", "7.6", "0", "0", "0", 0, 0},
        CasoImposto{"nao_integra_bc", 3, true,
                    [](TItemVendaNFCe& i) { i.ref_nao_integra_bc = 1; i.ref_integra_base_icms = 1; }, "100", "18",
                    "1.65", "7.6", "0", "0", "0", 0, 0},
        CasoImposto{"integra_base_icms", 3, true, [](TItemVendaNFCe& i) { i.ref_integra_base_icms = 1; }, "101", "18.18",
                    "1.65", "7.6", "0", "0.1", "0.9", 0, 0},
        CasoImposto{"integra_base_icms_cst40_fica_sem_icms", 3, true,
                    [](TItemVendaNFCe& i) { i.ref_integra_base_icms = 1; i.ICMS_CST = QStringLiteral("40"); }, "0", "0",
                    "1.65", "7.6", "0", "0.1", "0.9", 0, 0},
        CasoImposto{"integra_base_icms_simples_fica_sem_icms", 1, true,
                    [](TItemVendaNFCe& i) { i.ref_integra_base_icms = 1; }, "0", "0", "0", "0", "0", "0.1", "0.9", 0,
                    0}),
    [](const auto& info) { return std::string(info.param.nome); });

// Municipal, state and federal parts are totalled apart and also together: 2%, 3% and 4.5% of 100
// give 2 + 3 + 4.5 = 9.5. The second line has a federal rate but a zero value, so it must add
// nothing to the federal total.
TEST(LeiTransparencia, PartesEChaveNoTotal) {
    Estacao e;
    TItemVendaNFCe a = linha("100");
    a.AliquotaMunicipal = 2;
    a.AliquotaEstadual = 3;
    a.AliquotaFederal = 4.5;
    a.ChaveIBPT = QStringLiteral("A1B2C3");
    TItemVendaNFCe b = linha("0");  // nothing above zero: no tax
    b.AliquotaFederal = 10;
    b.ChaveIBPT = a.ChaveIBPT;
    e.cdsItemVenda = {a, b};
    e.qryVenda.SubTotalVenda = C("100");
    e.calcula();
    EXPECT_EQ(e.cdsItemVenda[0].total_lei_transparencia, C("9.5"));
    EXPECT_EQ(e.cdsItemVenda[1].total_lei_transparencia, Currency());
    EXPECT_EQ(e.FTotalizadores.TotalLeiTranspMunicipal, C("2"));
    EXPECT_EQ(e.FTotalizadores.TotalLeiTranspEstadual, C("3"));
    EXPECT_EQ(e.FTotalizadores.TotalLeiTranspFederal, C("4.5"));
    EXPECT_EQ(e.FTotalizadores.TotalLeiTransparencia, C("9.5"));
    // Both lines carry the same key, and it reaches the totals once, without being repeated.
    EXPECT_EQ(e.FTotalizadores.ChaveIBPT, QStringLiteral("A1B2C3"));
}

TEST(Utilitarios, PorcentagemValueInETrunca) {
    // Zero and negative values both give 0 instead of a negative share.
    EXPECT_DOUBLE_EQ(TdmNFCeDados::doCalculaValorPorcentagem(0, 10), 0);
    EXPECT_DOUBLE_EQ(TdmNFCeDados::doCalculaValorPorcentagem(-5, 10), 0);
    EXPECT_DOUBLE_EQ(TdmNFCeDados::doCalculaValorPorcentagem(10.05, 50), 5.02);  // 5.025: the even neighbour
    EXPECT_DOUBLE_EQ(TdmNFCeDados::doCalculaValorPorcentagem(10.07, 50), 5.04);  // 5.035 goes up to even
    EXPECT_TRUE(TdmNFCeDados::IsValueIn(150, {100, 150}));
    EXPECT_FALSE(TdmNFCeDados::IsValueIn(101, {100, 150}));
    // An empty list contains nothing, so the answer is false and not an error.
    EXPECT_FALSE(TdmNFCeDados::IsValueIn(1, {}));
    // Digits past the limit are cut towards zero, not rounded: 12.999 with no decimals is 12, and
    // -1.239 becomes -1.23, not -1.24. The sum 0.1 + 0.2 is slightly above 0.3 in binary, and the
    // cut to one digit removes the excess.
    const struct {
        double v;
        int d;
        double r;
    } trunca[] = {{12.3456, 2, 12.34}, {12.999, 0, 12}, {7, 2, 7}, {-1.239, 2, -1.23}, {0.1 + 0.2, 1, 0.3}};
    for (const auto& t : trunca) EXPECT_DOUBLE_EQ(TdmNFCeDados::Trunca(t.v, t.d), t.r) << t.v << " " << t.d;
}

}  // namespace
}  // namespace zunfo::test
