/*
 * Checks the money totals of sales against a real database: rows are inserted, a total is asked
 * for, and the result is compared with sums worked out by hand. Part of the totals comes from SQL
 * functions, which the tests call directly, and part from TotalItensVenda and the Tdm methods.
 * Amounts are chosen so that a wrongly included cancelled line, other company, other shift or
 * other day changes the sum visibly. The order matters inside a test: a stored total is read after
 * the function that writes it has run.
 */
#include "PostagemFixture.h"

#include "core/uPostagemSessao.h"
#include "core/uTotaisVenda.h"
#include "support/TestDatabase.h"

using namespace zunfo;
using namespace zunfo::test;

namespace {

// Adds two readers to the posting fixture, one for the total stored in the sale and one for the
// function that computes it, so a test can compare what is returned with what is kept.
class TotaisVenda : public PostagemTest {
protected:
    // Filters by company as well as sale number, because two companies may use the same number.
    static double ven009(int venda, int empresa = 1) {
        return numero(QStringLiteral("SELECT ven_009 FROM venda WHERE ven_001 = %1 AND emp_001 = %2").arg(venda).arg(empresa));
    }
    // Returns a QVariant and not a double so that NULL can be told from 0. The call also stores
    // the total in ven_009, so it must come before ven009 when amounts have changed.
    static QVariant calcula(int venda, int empresa = 1) {
        return TestDatabase::Scalar(QStringLiteral("SELECT fn_calcula_total_venda(%1, %2)").arg(venda).arg(empresa));
    }
};

}  // namespace

// Lines of 37.05 and 22.65 count, as do three shares of 16.6667, 16.6667 and 16.6666, which add up
// to 50.0; together 109.70. The cancelled line of 99 and the merged line, also 50, stay out.
TEST_F(TotaisVenda, DatabaseTotalsAddTheActiveLinesOnly) {
    produto({10, "10"});
    // Sale 1: 12.35 x 3 + a line with add-ons and a line discount, a cancelled line, a merged
    // line; sale 1 of company 2 with the same number; sale 2 without lines.
    venda(1, 8);
    venda(1, 8, 0, "M", 2);
    venda(2, 8);
    linha(1, 1, 10, 3, 37.05);
    linha(1, 2, 10, 1, 20.5 + 3.25 - 1.1);  // price + add-ons - discount
    linha(1, 3, 10, 1, 99, 2);
    linha(1, 4, 10, 1, 50, 3);
    linha(1, 1, 10, 1, 1000, 4, 2);
    // Fractions whose shares are not whole cents.
    linha(1, 5, 10, 0.333, 16.6667);
    linha(1, 6, 10, 0.333, 16.6667);
    linha(1, 7, 10, 0.334, 16.6666);
    const double itens = 37.05 + 22.65 + 50.0;

    EXPECT_DOUBLE_EQ(numero("SELECT fn_total_itens_venda(1, 1)"), itens);
    EXPECT_DOUBLE_EQ(numero("SELECT fn_total_itens_venda(1, 2)"), 1000);
    // A sale without lines reads as 0, and so does a sale number that does not exist.
    EXPECT_DOUBLE_EQ(numero("SELECT fn_total_itens_venda(2, 1)"), 0);
    EXPECT_DOUBLE_EQ(numero("SELECT fn_total_itens_venda(404, 1)"), 0);
    // Takes no company argument: the company comes from the posting session, which is 1 here and
    // is switched at the end of the test.
    EXPECT_DOUBLE_EQ(TotalItensVenda(1), itens);
    EXPECT_DOUBLE_EQ(TotalItensVenda(2), 0);

    // The stored total: lines + surcharge - discount, for that company's sale alone.
    TestDatabase::Exec("UPDATE venda SET ven_008 = 10.99, ven_007 = 5 WHERE ven_001 = 1 AND emp_001 = 1");
    // 109.70 + 10.99 - 5 = 115.69.
    EXPECT_DOUBLE_EQ(calcula(1).toDouble(), itens + 10.99 - 5);
    EXPECT_DOUBLE_EQ(ven009(1), itens + 10.99 - 5);
    // Company 2 has a sale with the same number; its stored total must not be touched by the
    // calculation for company 1.
    EXPECT_DOUBLE_EQ(ven009(1, 2), 0);
    // In SQL a sum with a NULL term is NULL, so empty surcharge and discount have to be taken as 0
    // for the total to fall back to 109.70.
    TestDatabase::Exec("UPDATE venda SET ven_008 = NULL, ven_007 = NULL WHERE ven_001 = 1 AND emp_001 = 1");
    calcula(1);
    EXPECT_DOUBLE_EQ(ven009(1), itens);
    // A line cancelled later leaves the total at once.
    TestDatabase::Exec("UPDATE vendaitem SET sit_001 = 2 WHERE emp_001 = 1 AND ven_001 = 1 AND ite_001 = 1");
    calcula(1);
    EXPECT_DOUBLE_EQ(ven009(1), itens - 37.05);
    // For a missing sale the function returns NULL, not 0.
    EXPECT_TRUE(calcula(404).isNull());

    // A sale whose only amount is its discount totals 0 on the screen.
    TestDatabase::Exec("UPDATE venda SET ven_007 = 3 WHERE ven_001 = 2");
    calcula(2);
    // The stored total may go below zero: 0 lines + 0 surcharge - 3 discount.
    EXPECT_DOUBLE_EQ(ven009(2), -3);
    EXPECT_DOUBLE_EQ(TotalItensVenda(2), 0);

    // The first value is the company, so the same sale number now yields company 2's 1000.
    SetProvedorSessaoPostagem([] { return TSessaoPostagem{2, 7}; });
    EXPECT_DOUBLE_EQ(TotalItensVenda(1), 1000);
}

// Sale n gets discount n, surcharge 2n and total 10n, so the sums show which sales were counted.
// Sale 4 is cancelled, sale 3 is in channel D, and sale 5 is in another shift and a minute before
// the day changes.
TEST_F(TotaisVenda, ShiftAndPeriodTotalsCountFinishedSales) {
    for (int i = 1; i <= 5; ++i) venda(i, i == 4 ? 2 : 1, 0, i == 3 ? "D" : "B");
    TestDatabase::Exec("UPDATE venda SET ven_007 = ven_001, ven_008 = 2 * ven_001, ven_009 = 10 * ven_001, "
                       "id_caixa_abertura = CASE WHEN ven_001 <= 4 THEN 1 ELSE 2 END, "
                       "ven_004 = CASE WHEN ven_001 = 5 THEN timestamp '2026-01-10 23:59' ELSE timestamp '2026-01-11 00:00' END");
    venda(6, 2);  // cancelled shift 3 only
    TestDatabase::Exec("UPDATE venda SET id_caixa_abertura = 3, ven_009 = 500 WHERE ven_001 = 6");

    auto igual = [](const Sistema::Beans::TTotalizadores& t, double d, double a, double total) {
        EXPECT_DOUBLE_EQ(t.Desconto, d);
        EXPECT_DOUBLE_EQ(t.Acrescimo, a);
        EXPECT_DOUBLE_EQ(t.Total, total);
    };
    // Sales 1, 2 and 3 count and the cancelled sale 4 does not: 1 + 2 + 3 = 6, hence 12 and 60.
    igual(Tdm::TotalPorCaixa(1), 6, 12, 60);
    igual(Tdm::TotalPorCaixa(3), 0, 0, 0);
    const QDate dia10(2026, 1, 10), dia11(2026, 1, 11);
    // Sales 1, 2, 3 and 5 give 11, 22 and 110. Channel "1" filters nothing, just like the empty
    // text on the next line.
    igual(Tdm::TotalPorDataEhCanal(dia10, dia11, QStringLiteral("1")), 11, 22, 110);
    igual(Tdm::TotalPorDataEhCanal(dia10, dia11, QString()), 11, 22, 110);
    // Leaves sales 1 and 2: number 3 is in channel D and number 5 belongs to the 10th.
    igual(Tdm::TotalPorDataEhCanal(dia11, dia11, QStringLiteral("B")), 3, 6, 30);
    igual(Tdm::TotalPorDataEhCanal(dia10, dia10, QStringLiteral("D")), 0, 0, 0);
}

// Whole days run to the next midnight on the sale's own time: the last second's fraction is the
// day's, the next midnight is not, another company's sale of the day never counts.
TEST_F(TotaisVenda, APeriodOfDaysTakesTheLastSecondsFractionNotTheNextMidnightNorAnotherCompany) {
    venda(1);
    venda(2);
    venda(1, 1, 0, "B", 2);
    // Totals of 10, 20 and 1000 tell from the sum alone which sale was counted. Sale 1 is half a
    // second before midnight of the 10th, sale 2 exactly at the midnight that starts the 12th, and
    // company 2's sale at noon on the 11th.
    TestDatabase::Exec("UPDATE venda SET ven_007 = 0, ven_008 = 0, ven_009 = CASE emp_001 WHEN 2 THEN 1000 ELSE 10 * ven_001 END, "
                       "ven_004 = CASE WHEN emp_001 = 2 THEN timestamp '2026-01-11 12:00' WHEN ven_001 = 1 "
                       "THEN timestamp '2026-01-10 23:59:59.5' ELSE timestamp '2026-01-12 00:00' END");
    // The 11th alone must give 0: it excludes both the midnight that ends it and the other
    // company's 1000.
    const struct {
        int de, ate;
        double total;
    } casos[] = {{10, 10, 10}, {11, 11, 0}, {12, 12, 20}, {10, 11, 10}, {11, 12, 20}, {10, 12, 30}};
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.de << ".." << c.ate);
        const QDate de(2026, 1, c.de), ate(2026, 1, c.ate);
        EXPECT_DOUBLE_EQ(Tdm::TotalPorDataEhCanal(de, ate, QString()).Total, c.total);
        // The channel filter must not change the limits of the days, so the same sums are expected
        // with it.
        EXPECT_DOUBLE_EQ(Tdm::TotalPorDataEhCanal(de, ate, QStringLiteral("B")).Total, c.total);
    }
}

// Example: exempt lines of 0.25 give 0.025, which goes down to 0.02, while 0.35 gives 0.035 and
// goes up to 0.04. Above the half the usual rounding holds: 0.0251 becomes 0.03.
TEST_F(TotaisVenda, ServiceFeeDeductionIsTenPercentOfExemptLinesInCents) {
    struct Caso {
        double isentos;
        double deducao;
    };
    // Half a cent goes to the even cent (ABNT NBR 5891).
    const Caso casos[] = {{30, 3}, {0, 0}, {0.25, 0.02}, {0.35, 0.04}, {0.251, 0.03}, {12.3449, 1.23}, {1.055, 0.11},
                          {1.045, 0.10}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.isentos);
        // The same product and sale numbers are inserted again in each pass, so the rows of the
        // pass before must go first.
        limpa();
        produto({10, "10"});
        produto({11, "11"});
        TestDatabase::Exec("UPDATE materiais SET sem_taxa_servico = true WHERE mat_001 = 11");
        venda(1, 8);
        linha(1, 1, 10, 1, 100);
        // With 0 no line is added, which covers a sale without active exempt lines.
        if (c.isentos > 0) linha(1, 2, 11, 1, c.isentos);
        linha(1, 3, 11, 1, 70, 2);  // cancelled
        EXPECT_DOUBLE_EQ(Tdm::doCalcularValorDescontoProdutosSemTaxa(1), c.deducao);
    }
}

TEST_F(TotaisVenda, ReceiptSumsOfTheSale) {
    TestDatabase::Exec("INSERT INTO categoria (cat_001, emp_001, cat_002, nao_totaliza_cupom) VALUES "
                       "(1, 1, 'PIZZAS', false), (2, 1, 'RODIZIO', true)");
    produto({10, "10"});
    produto({11, "11"});
    TestDatabase::Exec("UPDATE materiais SET cat_001 = 2 WHERE mat_001 = 11");
    venda(1, 1);
    linha(1, 1, 10, 1, 40);
    linha(1, 2, 11, 2, 15.5);
    linha(1, 3, 11, 1, 9, 2);
    // Sums the lines whose category is marked nao_totaliza_cupom. The 15.5 is already the line's
    // total, so the quantity of 2 does not double it; the 40 of the normal category and the
    // cancelled 9 stay out.
    EXPECT_DOUBLE_EQ(Tdm::doCalculaTotalItensComDesconto(1), 15.5);

    caixa(1);
    TestDatabase::Exec("INSERT INTO caixaitem (id_empresa, id_caixa, item, id_venda, tipo_movimento, classificacao, valor) "
                       "VALUES (1, 1, 1, 1, 'E', 'V', 20), (1, 1, 2, 1, 'E', 'V', 5.5), (1, 1, 3, 1, 'S', 'E', 5.5), "
                       "(1, 1, 4, 1, 'E', 'S', 100), (1, 1, 5, 2, 'E', 'V', 7)");
    // 20 + 5.5: the outgoing entry, the entry classified 'S' and the one for sale 2 are left out.
    EXPECT_DOUBLE_EQ(Tdm::doSomaPagamentoAntecipado(1), 25.5);
    // Highest item number of the shift, whatever sale it belongs to; a shift without items gives
    // 0, so numbering can start from the result plus one.
    EXPECT_EQ(Tdm::doUltimoItemCaixaItemPorCaixa(1), 5);
    EXPECT_EQ(Tdm::doUltimoItemCaixaItemPorCaixa(2), 0);

    TestDatabase::Exec("INSERT INTO encerravenda (enc_001, emp_001, ven_001, sit_001) VALUES (1, 1, 1, 1), (2, 1, 1, 2)");
    TestDatabase::Exec("INSERT INTO encerravendaitem (emp_001, enc_001, ite_001, troco_dinheiro) VALUES "
                       "(1, 1, 1, 4.5), (1, 1, 2, 0.5), (1, 2, 1, 100)");
    // 4.5 + 0.5 from the first closing; the 100 belongs to the closing with situation 2 and is
    // ignored.
    EXPECT_DOUBLE_EQ(Tdm::doSomaValorTroco(1), 5);
    EXPECT_DOUBLE_EQ(Tdm::doSomaValorTroco(2), 0);
}

TEST_F(TotaisVenda, FreeTablesAndOpenTabs) {
    for (int m = 1; m <= 10; ++m)
        TestDatabase::Exec(QStringLiteral("INSERT INTO mesa (mes_001, emp_001, mes_003) VALUES (%1, 1, %1)").arg(m));
    const struct {
        int venda, situacao;
        const char* canal;
        int mesa;
    } vendas[] = {{1, 8, "M", 1}, {2, 21, "M", 2}, {3, 8, "M", 3}, {4, 1, "M", 4}, {5, 8, "C", 5}, {6, 8, "C", 0},
                  {7, 2, "M", 6}};
    for (const auto& v : vendas) {
        venda(v.venda, v.situacao, 0, v.canal);
        TestDatabase::Exec(QStringLiteral("UPDATE venda SET ven_025 = %1 WHERE ven_001 = %2").arg(v.mesa).arg(v.venda));
    }
    // Situation 4 asks for free tables: ten exist and three are taken.
    EXPECT_EQ(Tdm::doTotalizaMesaComanda(QStringLiteral("M"), 4), 7);
    EXPECT_EQ(Tdm::doTotalizaMesaComanda(QStringLiteral("C"), 4), 7);  // the channel does not matter for 4
    // For other situations it counts the sales of that channel, so sale 6 counts although its
    // table is 0.
    EXPECT_EQ(Tdm::doTotalizaMesaComanda(QStringLiteral("C"), 8), 2);
    EXPECT_EQ(Tdm::doTotalizaMesaComanda(QStringLiteral("M"), 21), 1);

    // The two sections hold different values, so reading the wrong one would show.
    home->Write(QStringLiteral("Config.ini"), "[MESA]\r\nTIPO_COUVERT=2\r\n[COMANDA]\r\nTIPO_COUVERT=1\r\n");
    EXPECT_EQ(Tdm::doTipoCouvert(QStringLiteral("M")), 2);
    EXPECT_EQ(Tdm::doTipoCouvert(QStringLiteral("C")), 1);
    EXPECT_EQ(Tdm::doTipoCouvert(QStringLiteral("B")), 1);
}
