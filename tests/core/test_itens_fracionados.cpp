/*
 * Checks the arithmetic and the queries behind items split into flavours, where the lines of one
 * item share an item_fracionado number within a sale. The first test covers the pure calculation
 * of the last share and needs no database. The second builds groups that are complete, short,
 * partly cancelled and wholly cancelled, and asks each Tdm function about them, with another
 * company's sale of the same number as a decoy. The last one makes the queries fail and checks the
 * neutral answers and the error box.
 */
#include "VendaFixture.h"

#include "core/uItensFracionados.h"

using namespace zunfo;
using namespace zunfo::test;

namespace {

class ItensFracionados : public VendaTest {};

}  // namespace

// The result is the total less twice the share, with the share rounded to cents first and ties
// going to the even cent. For 7.15 x 0.5 the share 3.575 becomes 3.58, and 7.15 - 7.16 leaves
// -0.01.
TEST(UltimaFracao, TheThirdFlavourMakesTheLinesAddUpToThePrice) {
    struct Caso {
        double total, fracao, ultima;
    };
    const std::vector<Caso> casos = {
        {10.00, 0.333, 3.34},    // 3.33 + 3.33 + 3.34
        {30.00, 0.5, 0.0},       // meant for three-way splits only
        {7.05, 0.5, 0.01},       // 3.525: the even 2 stays
        {7.15, 0.5, -0.01},      // 3.575: the odd 7 goes up
        {14.07, 0.5, -0.01},     // 7.035: the odd 3 goes up
        {14.09, 0.5, 0.01},      // 7.045: the even 4 stays
        {12.18, 0.25, 6.10},     // 3.045
        {12.22, 0.25, 6.10},     // 3.055
        {31.50, 0.333, 10.52},   // 10.4895
        {4.50, 0.333, 1.50},     // 1.4985
        {23.45, 0.3333, 7.81},   // 7.815885
        {35.90, 0.333, 12.00},   // 11.9547
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.total << " x " << c.fracao);
        // The tolerance only absorbs binary noise; a whole cent of difference still fails.
        EXPECT_NEAR(Tdm::doCalculaUltimoValorFracao(c.total, c.fracao), c.ultima, 1e-9);
    }
}

TEST_F(ItensFracionados, NumbersCompletenessAndTotalsOfAGroup) {
    produtoCom({10, "10"});
    venda(1, 0);
    venda(2, 0);
    venda(1, 0, 0, "B", 2);
    // A sale without lines: the first line and the first group are 1.
    EXPECT_EQ(Tdm::doCapturaUltimoItem(1), 0);
    EXPECT_EQ(Tdm::doCapturaUltimoFracionado(1), 0);

    // Group 1: 0.5 active + 0.5 cancelled; group 2: three thirds; group 3: 0.5 + 0.333.
    linhaCom(1, 1, 10, 0.5, 30, "item_fracionado = 1");
    linhaCom(1, 2, 10, 0.5, 40, "item_fracionado = 1, sit_001 = 2");
    linhaCom(1, 3, 10, 0.333, 30, "item_fracionado = 2");
    linhaCom(1, 4, 10, 0.333, 36, "item_fracionado = 2");
    linhaCom(1, 5, 10, 0.333, 32, "item_fracionado = 2");
    linhaCom(1, 6, 10, 0.5, 20, "item_fracionado = 3");
    linhaCom(1, 7, 10, 0.333, 25, "item_fracionado = 3");
    linhaCom(1, 8, 10, 0.5, 99, "item_fracionado = 4, sit_001 = 2");
    linhaCom(1, 9, 10, 0.5, 20, "item_fracionado = 5");
    linhaCom(1, 10, 10, 0.5, 20, "item_fracionado = 5");
    linha(1, 11, 10, 1, 5, 4, 2);  // the other company's sale 1
    TestDatabase::Exec("UPDATE vendaitem SET item_fracionado = 40 WHERE emp_001 = 2");

    EXPECT_EQ(Tdm::doCapturaUltimoItem(1), 10);
    EXPECT_EQ(Tdm::doCapturaUltimoFracionado(1), 5);
    EXPECT_EQ(Tdm::doCapturaQtdeItemFracao(1, 1), 2);  // cancelled lines count here
    EXPECT_EQ(Tdm::doCapturaQtdeItemFracao(1, 2), 3);
    struct Caso {
        int grupo;
        bool falta;
    };
    // Only active fractions count. Group 1 has 0.5 left and group 3 has 0.833, both short, while
    // the 0.999 of group 2 passes as whole. Group 4 is all cancelled and group 9 has no lines, so
    // both are short.
    for (const Caso c : {Caso{1, true}, Caso{2, false}, Caso{3, true}, Caso{4, true}, Caso{5, false}, Caso{9, true}}) {
        SCOPED_TRACE(c.grupo);
        EXPECT_EQ(Tdm::doItemFaltaFracionado(1, c.grupo), c.falta);
    }
    EXPECT_DOUBLE_EQ(Tdm::doCapturaValorMaiorFracionada(1, 1), 30);  // the cancelled 40 is left out
    EXPECT_DOUBLE_EQ(Tdm::doCapturaValorMaiorFracionada(1, 2), 36);
    EXPECT_DOUBLE_EQ(Tdm::doCapturaValorMaiorFracionada(1, 4), 0);

    // Totals of a group: every line, cancelled ones too; or all but one.
    Tdm::doAtualizaValorItensFracionado(1, 1, 18);
    EXPECT_EQ(contagem("vendaitem", "item_fracionado = 1 AND ite_005 = 18"), 2);
    Tdm::doAtualizaValorItensEspecificos(1, 2, 5, 11.99);
    EXPECT_EQ(valor("SELECT string_agg(ite_005::text, ',' ORDER BY ite_001) FROM vendaitem WHERE ven_001 = 1 "
                    "AND emp_001 = 1 AND item_fracionado = 2")
                  .toString(),
              "11.9900,11.9900,10.6560");
    EXPECT_DOUBLE_EQ(numero("SELECT ite_005 FROM vendaitem WHERE emp_001 = 2"), 5);
    EXPECT_TRUE(dialogs.Modal().isEmpty());
}

TEST_F(ItensFracionados, ADatabaseErrorShowsTheBoxAndAnswersNeutral) {
    // Without the column each call below fails in the database. It is renamed back before the
    // checks, so a failed expectation cannot leave the table changed.
    TestDatabase::Exec("ALTER TABLE vendaitem RENAME COLUMN item_fracionado TO item_fracionado_x");
    dialogs.AllowNotices();
    EXPECT_EQ(Tdm::doCapturaUltimoFracionado(1), 0);
    // On an error the group counts as not short, the opposite of the answer for a group without
    // lines.
    EXPECT_FALSE(Tdm::doItemFaltaFracionado(1, 1));
    EXPECT_DOUBLE_EQ(Tdm::doCapturaValorMaiorFracionada(1, 1), 0);
    Tdm::doAtualizaValorItensFracionado(1, 1, 10);
    TestDatabase::Exec("ALTER TABLE vendaitem RENAME COLUMN item_fracionado_x TO item_fracionado");
    // One box for each of the four calls, including the update, which has no result to report
    // through.
    ASSERT_EQ(dialogs.Modal().size(), 4);
    for (const DialogRequest& d : dialogs.Modal()) {
        EXPECT_EQ(d.title, "ERRO");
        EXPECT_TRUE(d.text.contains(QStringLiteral("item_fracionado"))) << d.text.toStdString();
    }
}
