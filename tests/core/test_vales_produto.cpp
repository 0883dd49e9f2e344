#include "core/uValesProduto.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zunfo;

// The one voucher rule of every print path: what the vouchers of a line stand for adds up to
// the line, one by one or grouped.
TEST(ValesProduto, EveryPartOfTheLineHasAVoucherAndNoneReadsMore) {
    struct Caso {
        double quantidade;
        QList<double> porUnidade;
        const char* agrupado;  // the text of the one grouped voucher; nullptr: none
    };
    const std::vector<Caso> casos = {
        {2.5, {1, 1, 0.5}, "2,5"},  {3, {1, 1, 1}, "3"},     {0.5, {0.5}, "0,5"},
        {0.333, {0.333}, "0,333"},  {1.25, {1, 0.25}, "1,25"}, {1.0004, {1}, "1"},
        {0.9996, {1}, "1"},         {0.1 + 0.2, {0.3}, "0,3"}, {0, {}, nullptr},
        {-2, {}, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.quantidade);
        EXPECT_EQ(QuantidadesVales(c.quantidade, false), c.porUnidade);
        const QList<double> agrupado = QuantidadesVales(c.quantidade, true);
        if (!c.agrupado) {
            EXPECT_TRUE(agrupado.isEmpty());
            continue;
        }
        ASSERT_EQ(agrupado.size(), 1);
        EXPECT_EQ(TextoQuantidadeVale(agrupado.first()), QString::fromLatin1(c.agrupado));
    }
    EXPECT_EQ(TextoQuantidadeVale(1), QStringLiteral("1"));
    EXPECT_EQ(TextoQuantidadeVale(0.5), QStringLiteral("0,5"));
}
