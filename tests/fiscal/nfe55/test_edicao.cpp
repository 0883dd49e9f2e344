// The editor's work without its widgets: item computations, interstate CFOP, totals, the
// Simples Nacional text, and the save of header, items and links in one transaction.
#include "EdicaoFixture.h"
#include "core/uMainDatabase.h"

#include <QLocale>
#include <QMutex>
#include <QSqlQuery>
#include <QThread>
#include <atomic>

namespace zunfo::test {
namespace {

using S = std::string;
// Converts to std::string so that gtest compares with plain literals and prints readable text when
// an expectation fails.
S s(const QString& q) { return q.toStdString(); }

// Each case fills a fresh item through prepara, one call to RecalculaItem derives the other
// figures, and confere checks only the fields that case is about. The expected values are in
// currency with two decimals, so a change in the order of rounding shows up here.
TEST(CalculoItemNFe, ComputacoesDoItem) {
    struct Caso {
        const char* nome;
        std::function<void(TItemNFe&)> prepara;
        // Passed on to RecalculaItem; the cases that expect IBS and CBS figures set it to true.
        bool rtc;
        std::function<void(const TItemNFe&)> confere;
    };
    const Caso casos[] = {
        {"quantidade 2 a 10.005 com desconto 0.01",
         [](TItemNFe& i) {
             // The subtotal is 2 × 10.005 = 20.01, and the discount is taken only from the total:
             // 20.01 − 0.01 = 20.00.
             i.Quantidade = 2;
             i.VlUnitario = 10.005;
             i.Desconto = 0.01;
         },
         false,
         [](const TItemNFe& i) {
             EXPECT_DOUBLE_EQ(i.SubTotal, 20.01);
             EXPECT_DOUBLE_EQ(i.Total, 20.00);
         }},
        {"ICMS sem redução",
         [](TItemNFe& i) {
             i.Quantidade = 1;
             i.VlUnitario = 100;
             i.AliqICMS = 18;
         },
         false,
         [](const TItemNFe& i) {
             EXPECT_DOUBLE_EQ(i.BCICMS, 100.00);
             EXPECT_DOUBLE_EQ(i.VlICMS, 18.00);
         }},
        {"ICMS com redução de 33.33",
         [](TItemNFe& i) {
             // The base is reduced and rounded first, 100 × (1 − 0.3333) = 66.67, and the tax is
             // taken from that rounded base: 66.67 × 18 % = 12.0006, stored as 12.00.
             i.Quantidade = 1;
             i.VlUnitario = 100;
             i.AliqICMS = 18;
             i.RedBCICMS = 33.33;
         },
         false,
         [](const TItemNFe& i) {
             EXPECT_DOUBLE_EQ(i.BCICMS, 66.67);
             EXPECT_DOUBLE_EQ(i.VlICMS, 12.00);
         }},
        {"despesas somam ao total e a base do PIS e COFINS",
         [](TItemNFe& i) {
             // Total and contribution bases are 10 − 1 + 2 + 3 + 4 = 18. PIS is 18 × 1.65 % =
             // 0.297, rounded to 0.30, and COFINS is 18 × 7.6 % = 1.368, rounded to 1.37.
             i.Quantidade = 1;
             i.VlUnitario = 10;
             i.Desconto = 1;
             i.Seguro = 2;
             i.Outros = 3;
             i.Frete = 4;
             i.AliqPIS = 1.65;
             i.AliqCOFINS = 7.6;
         },
         false,
         [](const TItemNFe& i) {
             EXPECT_DOUBLE_EQ(i.Total, 18.00);
             EXPECT_DOUBLE_EQ(i.BCPIS, 18.00);
             EXPECT_DOUBLE_EQ(i.VlPIS, 0.30);
             EXPECT_DOUBLE_EQ(i.BCCOFINS, 18.00);
             EXPECT_DOUBLE_EQ(i.VlCOFINS, 1.37);
         }},
        {"arredondamento ABNT: 0,125 fica 0,12",
         [](TItemNFe& i) {
             // 2.5 × 5 % is exactly 0.125, a tie. The ABNT rule goes to the even digit and gives
             // 0.12, where the usual half-up rounding would give 0.13.
             i.Quantidade = 1;
             i.VlUnitario = 2.5;
             i.AliqICMS = 5;
         },
         false, [](const TItemNFe& i) { EXPECT_DOUBLE_EQ(i.VlICMS, 0.12); }},
        {"IBS e CBS pela calculadora (CST 200)",
         [](TItemNFe& i) {
             // The 60 % reduction lowers the rate and not the base: 0.1 × 0.4 = 0.04 % and 0.9 ×
             // 0.4 = 0.36 % of 1000, giving 0.40 and 3.60. No state rate is set, so VIBS equals
             // the municipal part alone.
             i.Quantidade = 1;
             i.VlUnitario = 1000;
             i.RefCST = QStringLiteral("200");
             i.AliqIBSMun = 0.1;
             i.RedIBS = 60;
             i.AliqCBS = 0.9;
             i.RedCBS = 60;
         },
         true,
         [](const TItemNFe& i) {
             EXPECT_DOUBLE_EQ(i.VBC, 1000.00);
             EXPECT_DOUBLE_EQ(i.EfetIBSMun, 0.04);
             EXPECT_DOUBLE_EQ(i.VIBSMun, 0.40);
             EXPECT_DOUBLE_EQ(i.VIBS, 0.40);
             EXPECT_DOUBLE_EQ(i.EfetCBS, 0.36);
             EXPECT_DOUBLE_EQ(i.VCBS, 3.60);
         }},
        {"produto que não integra a base deixa a reforma zerada",
         [](TItemNFe& i) {
             i.Quantidade = 1;
             i.VlUnitario = 1000;
             i.RefCST = QStringLiteral("200");
             i.AliqIBSMun = 0.1;
             // Same amounts and CST as a taxed item, so this flag is what keeps the municipal
             // value at zero.
             i.NaoIntegraBC = true;
         },
         true, [](const TItemNFe& i) { EXPECT_DOUBLE_EQ(i.VIBSMun, 0.0); }},
        {"quantidade zero não recalcula",
         [](TItemNFe& i) {
             // Quantidade is left unset and Total is given a value that 0 × 10 could not produce.
             // Finding 7 afterwards shows that RecalculaItem left the total alone.
             i.VlUnitario = 10;
             i.Total = 7;
         },
         false, [](const TItemNFe& i) { EXPECT_DOUBLE_EQ(i.Total, 7.0); }},
    };
    for (const Caso& c : casos) {
        // The cases share one loop, so the trace is what tells which of them failed.
        SCOPED_TRACE(c.nome);
        // A new item in each round keeps rates and amounts of one case out of the next.
        TItemNFe i;
        c.prepara(i);
        // std::nullopt stands for no IBPT rates, as none of these cases looks at the transparency
        // value.
        TCalculoItemNFe::RecalculaItem(i, c.rtc, std::nullopt);
        c.confere(i);
    }
}

TEST(CalculoItemNFe, LeiTransparenciaSobreOSubTotal) {
    // 20.01 × 10 % = 2.001, × 5 % = 1.0005 (ABNT: 1.00), × 2 % = 0.4002.
    EXPECT_DOUBLE_EQ(TCalculoItemNFe::LeiTransparencia({10, 5, 2}, 20.01), 3.40);
    TItemNFe i;
    i.Quantidade = 2;
    i.VlUnitario = 10.005;
    // A base after the discount would be 15.01 and give 1.50 + 0.75 + 0.30 = 2.55, so the expected
    // 3.40 tells the two bases apart.
    i.Desconto = 5;
    TCalculoItemNFe::RecalculaItem(i, false, TTaxaIBPT{10, 5, 2});
    EXPECT_DOUBLE_EQ(i.LeiTransparencia, 3.40);  // the discount does not lower the base
}

// First the mapping of a product's consumer CFOP to the one for the destination, then the product
// check fed with the mapped codes, so that both parts are seen to agree.
TEST(CalculoItemNFe, CFOPInterestadualEChecagem) {
    struct {
        const char* consumidor;
        int destino;
        // With destination 1 the leading 5 becomes a 6, except that 5405 becomes 6404 rather than
        // 6405 and 5933 stays as it is. Destinations 0 and 2 leave 5405 unchanged.
        const char* esperado;
    } const casos[] = {{"5405", 1, "6404"}, {"5102", 1, "6102"}, {"5101", 1, "6101"}, {"5401", 1, "6401"},
                       {"5933", 1, "5933"}, {"5405", 0, "5405"}, {"5405", 2, "5405"}};
    for (const auto& c : casos)
        EXPECT_EQ(s(TCalculoItemNFe::CFOPDestino(QString::fromLatin1(c.consumidor), c.destino)), c.esperado)
            << c.consumidor << " destino " << c.destino;
    // The item is filled completely, so the CFOP is the only thing the check can object to in the
    // two calls below.
    TItemNFe i;
    i.CodProduto = QStringLiteral("P1");
    i.Descricao = QStringLiteral("X");
    i.Unidade = QStringLiteral("UN");
    i.Quantidade = i.VlUnitario = i.Total = 1;
    i.NCMTexto = QStringLiteral("19059090");
    i.Origem = QStringLiteral("0");
    i.CodigoICMS = 0;
    i.PIS = i.COFINS = 1;
    // 5933 has no interstate counterpart in the mapping. It keeps its leading 5, which the check
    // then refuses for an interstate destination.
    i.CFOP = TCalculoItemNFe::CFOPDestino(QStringLiteral("5933"), 1);
    EXPECT_TRUE(TCalculoItemNFe::ErrosPreenchimentoProduto(i, 1, 1)
                    .startsWith(QStringLiteral("[ICMS] - CFOP de Operação Interna incompatível com Destino de Operação Interestadual\r\n")));
    // 5405 is mapped to 6404, which begins with 6 and so fits the destination. The text must be
    // empty as a whole, because callers can then take an empty text as "no errors".
    i.CFOP = TCalculoItemNFe::CFOPDestino(QStringLiteral("5405"), 1);
    EXPECT_TRUE(TCalculoItemNFe::ErrosPreenchimentoProduto(i, 1, 1).isEmpty());
}

// The item is computed once and then written out under several ICMS codes. What differs between
// the rows therefore comes from Colunas, not from RecalculaItem.
TEST(CalculoItemNFe, ColunasGravadasPorCodigoDeICMS) {
    TItemNFe i;
    i.Quantidade = 1;
    i.VlUnitario = 40;
    i.AliqICMS = 18;
    // The reduced base is 40 × 0.90 = 36.00 and the tax 36 × 18 % = 6.48. The item keeps these
    // amounts for codes 40 and 60 too, where Colunas must write zeros instead.
    i.RedBCICMS = 10;
    TCalculoItemNFe::RecalculaItem(i, false, std::nullopt);
    struct {
        int codigo;
        // Codes 101 and 201 carry the Simples credit, taken from the full 40 and not from the
        // reduced 36: 40 × 2.5 % = 1.00. The other codes write a zero rate along with a zero
        // value.
        double base, icms, aliqSN, creditoSN;
    } const casos[] = {{101, 36.00, 6.48, 2.5, 1.00}, {201, 36.00, 6.48, 2.5, 1.00}, {102, 36.00, 6.48, 0, 0},
                       {0, 36.00, 6.48, 0, 0},        {40, 0, 0, 0, 0},               {60, 0, 0, 0, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        // Only the code changes here. Another recalculation is not needed, since the amounts do
        // not have to follow the code inside the item.
        i.CodigoICMS = c.codigo;
        const QVariantMap r = TCalculoItemNFe::Colunas(i, 2.5);
        EXPECT_DOUBLE_EQ(r.value("icms_vbase").toDouble(), c.base);
        EXPECT_DOUBLE_EQ(r.value("icms_vimposto").toDouble(), c.icms);
        EXPECT_DOUBLE_EQ(r.value("sn_aliqcredito").toDouble(), c.aliqSN);
        EXPECT_DOUBLE_EQ(r.value("sn_vcredito").toDouble(), c.creditoSN);
        EXPECT_EQ(r.value("cst").toString(), QString::number(c.codigo));
    }
}

TEST(CalculoItemNFe, LinhaRecalculadaNuncaZeraImposto) {
    // A merged row: quantity 2, total 20, 18 % ICMS, 1.65 % PIS; its taxes follow the new total.
    QVariantMap r{{"quantidade", 2.0}, {"vl_unitario", 10.0}, {"sub_total", 20.0}, {"vl_total", 20.0},
                  {"icms_aliquota", 18.0}, {"icms_vimposto", 1.8}, {"pis_aliquota", 1.65}, {"cst", "101"},
                  {"ref_cst", "200"}, {"ref_aliq_ibs_mun", 0.1}, {"ref_red_ibs", 60.0}, {"ref_v_bc", 10.0}};
    // The row starts with amounts left from a quantity of 1, such as ICMS 1.8 and a reform base of
    // 10. From the total of 20 they become 20 × 18 % = 3.60, 20 × 1.65 % = 0.33 and a credit of 20
    // × 2.5 % = 0.50.
    TCalculoItemNFe::RecalculaLinha(r, 2.5, true);
    EXPECT_DOUBLE_EQ(r.value("icms_vimposto").toDouble(), 3.60);
    EXPECT_DOUBLE_EQ(r.value("pis_vimposto").toDouble(), 0.33);
    EXPECT_DOUBLE_EQ(r.value("sn_vcredito").toDouble(), 0.50);
    EXPECT_DOUBLE_EQ(r.value("ref_v_bc").toDouble(), 20.00);
    // The reduced rate is 0.1 × 0.4 = 0.04 %, and 20 × 0.04 % = 0.008 is rounded up to 0.01.
    EXPECT_DOUBLE_EQ(r.value("ref_v_ibs_mun").toDouble(), 0.01);
}

// The screen works with list positions and the table with codes, and these pairs convert between
// them. The two numberings agree at the start of the lists and part at the last entry, so both
// directions are checked there.
TEST(EdicaoNFeCodigos, FreteAtendimentoEmissaoESerie) {
    EXPECT_EQ(TEdicaoNFe::CodigoFrete(3), 5);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(TEdicaoNFe::CodigoFrete(i), i);
    EXPECT_EQ(TEdicaoNFe::IndiceFrete(5), 3);
    // A code outside the list falls back to position 3, the same one that code 5 has.
    EXPECT_EQ(TEdicaoNFe::IndiceFrete(9), 3);
    EXPECT_EQ(TEdicaoNFe::CodigoAtendimento(4), 6);
    EXPECT_EQ(TEdicaoNFe::IndiceAtendimento(6), 4);
    EXPECT_EQ(TEdicaoNFe::IndiceAtendimento(2), 2);
    // Position 0 is stored as 1 and position 1 as 6; position 2 gives 0.
    EXPECT_EQ(TEdicaoNFe::TipoEmissao(0), 1);
    EXPECT_EQ(TEdicaoNFe::TipoEmissao(1), 6);
    EXPECT_EQ(TEdicaoNFe::TipoEmissao(2), 0);
    // In these cases the second number replaces a first number of 1, unless the second is 0. A
    // first number of 5 is kept.
    EXPECT_EQ(TEdicaoNFe::SerieExibida(1, 3), 3);
    EXPECT_EQ(TEdicaoNFe::SerieExibida(1, 0), 1);
    EXPECT_EQ(TEdicaoNFe::SerieExibida(5, 3), 5);
    // The number of digits picks the mask: 11 for a CPF, 14 for a CNPJ.
    EXPECT_EQ(s(TEdicaoNFe::FormatarDocumento(QStringLiteral("52998224725"))), "529.982.247-25");
    EXPECT_EQ(s(TEdicaoNFe::FormatarDocumento(QStringLiteral("11222333000181"))), "11.222.333/0001-81");
    EXPECT_EQ(s(TEdicaoNFe::FormatarCEP(QStringLiteral("80010000"))), "80010-000");
}

TEST(EdicaoNFeTotais, DezenoveSomasEIPIDevolvido) {
    // The second row lacks many of the columns. A missing column has to add zero, which is why
    // PIS, COFINS, freight and the IBS parts come out as the first row's values alone.
    const std::vector<QVariantMap> itens = {
        {{"vl_total", 10.0}, {"sub_total", 10.0}, {"icms_vbase", 10.0}, {"icms_vimposto", 1.8}, {"pis_vimposto", 0.17},
         {"cofins_vimposto", 0.76}, {"vl_frete", 0.5}, {"vl_seguro", 0.25}, {"vl_outros", 0.1}, {"vl_desconto", 1.0},
         {"vl_imposto_transparencia", 1.11}, {"sn_vcredito", 0.3}, {"ref_v_ibs_mun", 0.01}, {"ref_v_ibs_uf", 0.02},
         {"ref_v_cbs", 0.09}, {"ref_v_bc", 10.0}, {"ref_v_ibs", 0.03}, {"ref_v_item", 10.0}},
        {{"vl_total", 5.5}, {"sub_total", 5.5}, {"ipi_vdevolucao", 1.25}, {"icms_vbase", 5.5}, {"icms_vimposto", 0.99},
         {"vl_desconto", 0.005}, {"ref_v_bc", 5.5}}};
    const TTotaisNFe t = TEdicaoNFe::AtualizaTotalizadores(itens);
    // The returned IPI is added on top of the item totals: 10 + 5.5 + 1.25 = 16.75. The products
    // total below stays at 15.50 without it.
    EXPECT_DOUBLE_EQ(t.vl_total_nf, 16.75);
    EXPECT_DOUBLE_EQ(t.vl_ipi_devolucao, 1.25);
    EXPECT_DOUBLE_EQ(t.vl_produtos, 15.50);
    EXPECT_DOUBLE_EQ(t.vl_base_icms, 15.50);
    EXPECT_DOUBLE_EQ(t.vl_icms, 2.79);
    EXPECT_DOUBLE_EQ(t.vl_pis, 0.17);
    EXPECT_DOUBLE_EQ(t.vl_cofins, 0.76);
    EXPECT_DOUBLE_EQ(t.vl_frete, 0.5);
    EXPECT_DOUBLE_EQ(t.vl_seguro, 0.25);
    EXPECT_DOUBLE_EQ(t.vl_outras, 0.1);
    EXPECT_DOUBLE_EQ(t.vl_desconto, 1.00);  // 1.005 rounded as it grows
    EXPECT_DOUBLE_EQ(t.vl_lei_transparencia, 1.11);
    EXPECT_DOUBLE_EQ(t.vl_icms_sn, 0.3);
    EXPECT_DOUBLE_EQ(t.ref_v_ibs_mun, 0.01);
    EXPECT_DOUBLE_EQ(t.ref_v_ibs_uf, 0.02);
    EXPECT_DOUBLE_EQ(t.ref_v_cbs, 0.09);
    EXPECT_DOUBLE_EQ(t.ref_v_bc, 15.5);
    EXPECT_DOUBLE_EQ(t.ref_v_ibs, 0.03);
    EXPECT_DOUBLE_EQ(t.ref_v_item, 10.0);
}

TEST(EdicaoNFeTextos, MensagemCreditoSimplesNacionalNoFormatoDaMaquina) {
    // A default-constructed QLocale holds the current default. It is kept because setDefault
    // changes the whole process and would reach the tests that run later.
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    EXPECT_EQ(s(TEdicaoNFe::MensagemCreditoSN(1.5, 2.5)),
              "PERMITE O APROVEITAMENTO DE CREDITO DE ICMS NO VALOR DE R$ 1,50  CORRESPONDENTE A ALIQUOTA DE 2,50 %, "
              "NOS TERMOS DO ARTIGO 23 DA LC 123 DE 2006");
    // A value above a thousand shows that the grouping dot of the locale is used too. The two
    // blanks after the amount belong to the text.
    EXPECT_TRUE(TEdicaoNFe::MensagemCreditoSN(1234.5, 2.5).contains(QStringLiteral("R$ 1.234,50  ")));
    // The expectations above do not leave the test when they fail, so the default is put back in
    // either case.
    QLocale::setDefault(antes);
}

// ---------------------------------------------------------------- saving

class GravacaoNFe : public EdicaoNFe {};

TEST_F(GravacaoNFe, NovaNotaGravaCabecalhoItensECuponsComUmNumero) {
    TCamposNFe c = campos();
    c.Frete = 3;
    // The id is made from the number the editor proposed, and the rows carry it before the save.
    // GravarNota has to replace it in items and coupons when it takes another number.
    const QString proposta = TdmNFeDados::IdNota(1, 1, 1, 1);
    std::vector<QVariantMap> itens = {itemLinha("P1", 10.0, proposta), itemLinha("P1", 5.5, proposta)};
    itens[1][QStringLiteral("item")] = 2;
    itens[0][QStringLiteral("item")] = 1;
    itens[1][QStringLiteral("ipi_vdevolucao")] = 1.25;
    std::vector<QVariantMap> cupons = {{{"n_venda", "77"}, {"n_sat", ""}, {"valor_cupom", 15.5}, {"id_nota", proposta}}};
    // Another station stored number 1 after this editor opened: the save takes the next one.
    nota();
    // The fourth argument is the id the editor was opened with. The last two are the rows to
    // delete, and a new note has none.
    const auto r = TEdicaoNFe::GravarNota(*estacao, c, true, proposta, itens, cupons, {}, {});
    EXPECT_EQ(r.Numero, 2);
    EXPECT_EQ(s(r.IdNota), "2-1-1-1");
    // The number comes back in the caller's fields, padded to six digits, so the screen can show
    // what was really stored.
    EXPECT_EQ(s(c.Numero), "000002");
    const QVariantMap n = linha(r.Id);
    EXPECT_EQ(n.value("numero").toInt(), 2);
    // The position 3 set above is stored as the code 5.
    EXPECT_EQ(n.value("tipo_frete").toInt(), 5);
    // Both items and the returned IPI of the second: 10 + 5.5 + 1.25.
    EXPECT_DOUBLE_EQ(n.value("vl_total_nf").toDouble(), 16.75);
    EXPECT_EQ(s(n.value("situacao").toString()), "Em Digitação");
    EXPECT_EQ(s(n.value("cnpj_cpf_destinatario").toString()), "52998224725");
    EXPECT_EQ(s(n.value("cep_destinatario").toString()), "80010000");
    EXPECT_EQ(s(n.value("meio_pagamento").toString().trimmed()), "01");
    EXPECT_EQ(n.value("chave_acesso").toString().length(), 44);
    EXPECT_EQ(conta("SELECT count(*) FROM nfe_item WHERE id_nota = '2-1-1-1'"), 2);
    EXPECT_EQ(conta("SELECT count(*) FROM nfe_cupom_referenciado WHERE id_nota = '2-1-1-1' AND n_venda = '77'"), 1);
    // No item may stay behind under the proposed id, where it would join the note of the other
    // station.
    EXPECT_EQ(conta("SELECT count(*) FROM nfe_item WHERE id_nota <> '2-1-1-1'"), 0);
    // The new ids are written back into the caller's rows, which a later save needs to recognise
    // them as stored.
    for (const QVariantMap& i : itens) EXPECT_GT(i.value("id").toInt(), 0);
}

// A note that may have reached the authority keeps what it was sent with: the editor refuses to
// save it until a query of its key settles it; "Em Digitação" again, it saves.
TEST_F(GravacaoNFe, NotaQuePodeTerChegadoASefazNaoSeAltera) {
    TCamposNFe c = campos();
    std::vector<QVariantMap> itens = {itemLinha("P1", 10.0)}, cupons;
    itens[0][QStringLiteral("item")] = 1;
    const auto r = TEdicaoNFe::GravarNota(*estacao, c, true, QString(), itens, cupons, {}, {});
    for (const char* situacao : {"Timeout", "Duplicada", "Autorizada"}) {
        SCOPED_TRACE(situacao);
        // The status is set directly in the table, after the editor's fields were read. The
        // refusal must therefore rest on the stored row and not on what the caller holds.
        TestDatabase::Exec(QStringLiteral("UPDATE nfe SET situacao = '%1', xml = '<NFe/>' WHERE id = %2")
                               .arg(QLatin1String(situacao))
                               .arg(r.Id));
        const QVariantMap antes = linha(r.Id);
        // Had this extra item been saved, the count would be 2 and the total would have changed,
        // so the checks below would see even a partial write.
        std::vector<QVariantMap> outros = {itemLinha("P1", 7.0, r.IdNota)};
        outros[0][QStringLiteral("item")] = 2;
        try {
            TEdicaoNFe::GravarNota(*estacao, c, false, r.IdNota, outros, cupons, {}, {});
            // ADD_FAILURE records the failure and goes on, so the remaining statuses are still
            // tried.
            ADD_FAILURE() << "gravou";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("não pode mais ser alterada"))) << s(e.message());
        }
        const QVariantMap depois = linha(r.Id);
        EXPECT_EQ(depois.value("chave_acesso"), antes.value("chave_acesso"));
        EXPECT_EQ(s(depois.value("situacao").toString()), situacao);
        EXPECT_DOUBLE_EQ(depois.value("vl_total_nf").toDouble(), 10.0);
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfe_item WHERE id_nota = '%1'").arg(r.IdNota)), 1);
    }
    TestDatabase::Exec(QStringLiteral("UPDATE nfe SET situacao = 'Em Digitação' WHERE id = %1").arg(r.Id));
    std::vector<QVariantMap> outros = {itemLinha("P1", 7.0, r.IdNota)};
    outros[0][QStringLiteral("item")] = 2;
    // The first save left the id in the row. Deleting that item in the same save leaves the new
    // one alone, hence the total of 7.
    std::vector<int> excluidos = {itens[0].value("id").toInt()};
    TEdicaoNFe::GravarNota(*estacao, c, false, r.IdNota, outros, cupons, excluidos, {});
    EXPECT_DOUBLE_EQ(linha(r.Id).value("vl_total_nf").toDouble(), 7.0);
}

TEST_F(GravacaoNFe, FalhaNoSegundoItemNaoDeixaNada) {
    TCamposNFe c = campos();
    std::vector<QVariantMap> itens = {itemLinha("P1", 10.0), itemLinha("P1", 5.0)};
    itens[0][QStringLiteral("item")] = 1;
    itens[1][QStringLiteral("item")] = 2;
    // This text is longer than its column, so the database refuses the second row after the header
    // and the first item were already sent. Only a rollback of all three leaves the tables empty.
    itens[1][QStringLiteral("cod_produto")] = QStringLiteral("CODIGO-LONGO-DEMAIS-PARA-A-COLUNA");
    std::vector<QVariantMap> cupons;
    const std::vector<QVariantMap> antes = itens;
    try {
        TEdicaoNFe::GravarNota(*estacao, c, true, QString(), itens, cupons, {}, {});
        FAIL() << "gravou";
    } catch (const Exception& e) {
        // The exception carries the general text for the caller. The reason given by the database
        // goes to a dialog of its own.
        EXPECT_EQ(s(e.message()), "Falha ao Gravar Itens da Nota Fiscal");
    }
    EXPECT_EQ(s(dialogs.LastTitle()), "ERRO");  // the database's own refusal of the row
    EXPECT_EQ(conta("SELECT count(*) FROM nfe"), 0);
    EXPECT_EQ(conta("SELECT count(*) FROM nfe_item"), 0);
    EXPECT_EQ(itens, antes);  // no id of a row that was rolled back
    // Mended, the same editor saves once.
    itens[1][QStringLiteral("cod_produto")] = QStringLiteral("P1");
    // It goes in as a new note once more, with the same rows. An id left from the failed attempt
    // would point to a row that does not exist.
    TEdicaoNFe::GravarNota(*estacao, c, true, QString(), itens, cupons, {}, {});
    EXPECT_EQ(conta("SELECT count(*) FROM nfe"), 1);
    EXPECT_EQ(conta("SELECT count(*) FROM nfe_item"), 2);
}

TEST_F(GravacaoNFe, RegravarTrocaCodigoEChaveMantemNumero) {
    TCamposNFe c = campos();
    std::vector<QVariantMap> itens = {itemLinha("P1", 10.0)}, cupons;
    itens[0][QStringLiteral("item")] = 1;
    const auto r = TEdicaoNFe::GravarNota(*estacao, c, true, QString(), itens, cupons, {}, {});
    const QVariantMap a = linha(r.Id);
    c.NaturezaOperacao = QStringLiteral("VENDA DE PRODUCAO");
    c.Frete = 0;
    // The id has to be taken before the list is cleared, as the stored row can only be deleted
    // through it.
    std::vector<int> excluidos = {itens[0].value("id").toInt()};
    itens.clear();
    itens.push_back(itemLinha("P1", 7.0));
    itens[0][QStringLiteral("item")] = 2;
    TEdicaoNFe::GravarNota(*estacao, c, false, r.IdNota, itens, cupons, excluidos, {});
    const QVariantMap b = linha(r.Id);
    EXPECT_EQ(b.value("numero"), a.value("numero"));
    EXPECT_EQ(b.value("serie"), a.value("serie"));
    EXPECT_EQ(b.value("id_nota"), a.value("id_nota"));
    // Saving again draws a new numeric code. The code is part of the access key, so the key
    // changes with it while number, series and id stay.
    EXPECT_NE(b.value("chave_acesso"), a.value("chave_acesso"));
    EXPECT_NE(b.value("codigo_numerico"), a.value("codigo_numerico"));
    // Characters 22 to 33 of the key hold the series (3 digits) and the number (9 digits), which
    // must survive the new key.
    EXPECT_EQ(b.value("chave_acesso").toString().mid(22, 12), a.value("chave_acesso").toString().mid(22, 12));
    EXPECT_EQ(s(b.value("natureza_operacao").toString()), "VENDA DE PRODUCAO");
    EXPECT_EQ(b.value("tipo_frete").toInt(), 0);
    EXPECT_DOUBLE_EQ(b.value("vl_total_nf").toDouble(), 7.0);
    EXPECT_EQ(conta("SELECT count(*) FROM nfe_item"), 1);
    EXPECT_EQ(conta("SELECT count(*) FROM nfe"), 1);
}

TEST_F(GravacaoNFe, CampoIlegivelNaoGravaNada) {
    struct {
        const char* nome;
        // Each case spoils one text that looks filled in but cannot be converted: a 31st of
        // February, and a letter inside a municipality code. The save has to throw rather than
        // store an empty or shortened value.
        std::function<void(TCamposNFe&)> estraga;
    } const casos[] = {
        {"data", [](TCamposNFe& c) { c.DataEmissao = QStringLiteral("31/02/2025 10:00:00"); }},
        {"município", [](TCamposNFe& c) { c.DestCodMunicipio = QStringLiteral("41A6902"); }},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        TCamposNFe c = campos();
        k.estraga(c);
        std::vector<QVariantMap> itens = {itemLinha("P1", 10.0)}, cupons;
        itens[0][QStringLiteral("item")] = 1;
        EXPECT_THROW(TEdicaoNFe::GravarNota(*estacao, c, true, QString(), itens, cupons, {}, {}), Exception);
        EXPECT_EQ(conta("SELECT count(*) FROM nfe"), 0);
        EXPECT_EQ(conta("SELECT count(*) FROM nfe_item"), 0);
    }
}

TEST_F(GravacaoNFe, DoisEditoresGravandoAoMesmoTempoNuncaRepetemNumero) {
    constexpr int kPorEstacao = 8;
    // Both threads count failures here without a lock; the list of messages is not atomic and
    // needs the mutex below.
    std::atomic<int> falhas{0};
    QStringList erros;
    QMutex m;
    const TCamposNFe base = campos();
    auto trabalho = [&](int n) {
        // The station is built inside the thread and under its own name, since Qt lets a database
        // connection be used only in the thread that created it.
        EstacaoNFe est(QStringLiteral("zunfo_nfe_editor_%1").arg(n));
        est.Config = estacao->Config;
        est.Empresa = estacao->Empresa;
        // An exception that left the thread's function would end the whole program, so it is
        // recorded here and reported after both threads are done.
        try {
            for (int i = 0; i < kPorEstacao; ++i) {
                // A fresh copy for each note, because GravarNota writes the number it took back
                // into the fields.
                TCamposNFe c = base;
                // Both editors opened on the same proposal.
                const QString proposta = TdmNFeDados::IdNota(1, 1, 1, 1);
                std::vector<QVariantMap> itens = {itemLinha("P1", 10.0, proposta), itemLinha("P1", 2.0, proposta)}, cupons;
                itens[0][QStringLiteral("item")] = 1;
                itens[1][QStringLiteral("item")] = 2;
                TEdicaoNFe::GravarNota(est, c, true, proposta, itens, cupons, {}, {});
            }
        } catch (const Exception& e) {
            ++falhas;
            QMutexLocker l(&m);
            erros << e.message();
        }
    };
    std::unique_ptr<QThread> a(QThread::create(trabalho, 1)), b(QThread::create(trabalho, 2));
    a->start();
    b->start();
    // Both threads must have ended before falhas, erros and the tables are read. After that no
    // lock is needed.
    a->wait();
    b->wait();
    EXPECT_EQ(falhas.load(), 0) << s(erros.join(QStringLiteral("\n")));
    // Two stations with eight saves each make 16 notes, and 16 distinct numbers mean that none was
    // given out twice.
    EXPECT_EQ(conta("SELECT count(DISTINCT numero) FROM nfe"), 2 * kPorEstacao);
    EXPECT_EQ(conta("SELECT count(*) FROM nfe"), 2 * kPorEstacao);
    // Every note has exactly its own two items.
    EXPECT_EQ(conta("SELECT count(*) FROM (SELECT n.id FROM nfe n JOIN nfe_item i ON i.id_nota = n.id_nota GROUP BY n.id "
                    "HAVING count(*) = 2) x"),
              2 * kPorEstacao);
}

}  // namespace
}  // namespace zunfo::test
