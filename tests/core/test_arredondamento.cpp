/*
 * Checks rounding with exact halves going to the even digit, on plain doubles, integer quotients,
 * amounts in cents and the decimal type. The tables mix typed values with sums and products that
 * carry binary noise, because the digits a user would read must decide, not that noise. Rows are
 * fed to several functions at once, so rounding, counting cents and comparing have to agree with
 * one another.
 */
#include "core/Exceptions.h"
#include "core/uArredondamento.h"
#include "core/uCurrency.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <vector>

using namespace zunfo;

namespace {

struct CasoABNT {
    double valor;
    int casas;
    double esperado;
};

}  // namespace

// Exact equality: the rounded value is the nearest double to the rounded decimal, so a
// comparison of two rounded amounts never depends on how they were summed.
TEST(RoundABNT, TheFirstDroppedDigitDecidesAndAnExactHalfGoesToEven) {
    // With two places, 2.345 drops an exact half after an even 4 and stays at 2.34, 2.355 has an
    // odd 5 and goes up to 2.36, and 2.3451 is past the half and becomes 2.35.
    const std::vector<CasoABNT> casos = {
        {2.344, 2, 2.34},   {2.346, 2, 2.35},    {2.345, 2, 2.34},   {2.355, 2, 2.36},  {2.3451, 2, 2.35},
        {2.3450, 2, 2.34},  {2.3350001, 2, 2.34}, {0.005, 2, 0.0},   {0.015, 2, 0.02},  {0.025, 2, 0.02},
        {-2.345, 2, -2.34}, {-2.355, 2, -2.36},  {-2.3451, 2, -2.35}, {1.0005, 3, 1.0}, {1.0015, 3, 1.002},
        {9.995, 2, 10.0},   {0.5, 0, 0.0},       {1.5, 0, 2.0},      {2.5, 0, 2.0},     {3.3300000000000001, 2, 3.33},
        {0.1 + 0.2, 1, 0.3}, {5.0, 2, 5.0},      {123456.785, 2, 123456.78}, {0.333 * 10, 2, 3.33},
        {0.5 * 4.69, 2, 2.34},  // 2.345 in binary is a hair above: the text the user sees decides
        // Sums whose text has no more places than asked: the rounded value, not the sum.
        {1.15 + 2.05, 2, 3.2},  {0.1 + 0.2, 2, 0.3},  {33.33 * 3, 2, 99.99}, {33.33 + 33.33 + 33.33, 2, 99.99},
        {0.7 + 0.1, 2, 0.8},    {4.35 * 100, 0, 435.0}, {1.1 * 1.1, 2, 1.21}, {-(1.15 + 2.05), 2, -3.2},
        {1e-20, 2, 0.0},        {1.5e17, 2, 1.5e17},
    };
    for (const CasoABNT& c : casos) {
        SCOPED_TRACE(testing::Message() << std::setprecision(17) << c.valor << " to " << c.casas);
        EXPECT_EQ(RoundABNT(c.valor, c.casas), c.esperado);
    }
    // Integer quotients follow the same tie rule: 25/10 is 2.5 and gives 2, 35/10 is 3.5 and gives
    // 4, while 26/10 is no tie and gives 3.
    EXPECT_EQ(DivideABNT(25, 10), 2);
    EXPECT_EQ(DivideABNT(35, 10), 4);
    EXPECT_EQ(DivideABNT(-25, 10), -2);
    EXPECT_EQ(DivideABNT(26, 10), 3);
    // NaN differs from itself, so an equality check could not confirm that it passes through.
    EXPECT_TRUE(std::isnan(RoundABNT(std::numeric_limits<double>::quiet_NaN(), 2)));
}

TEST(Dinheiro, AmountsAreCountedInCentsByTheSameRule) {
    struct Caso {
        double valor;
        qint64 centavos;
    };
    const std::vector<Caso> casos = {
        {1.15 + 2.05, 320}, {0.1 + 0.2, 30},    {33.33 * 3, 9999},  {0.005, 0},       {0.015, 2},
        {0.025, 2},         {2.3451, 235},      {-2.345, -234},     {-2.355, -236},   {99.995, 10000},
        {12345678.9, 1234567890}, {-0.0, 0},    {1e-20, 0},         {0.004999, 0},    {7.0, 700},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << std::setprecision(17) << c.valor);
        EXPECT_EQ(MoneyCents(c.valor), c.centavos);
        // Rounding must yield the very double rebuilt from the cents, or two routes to one amount
        // would compare unequal.
        EXPECT_EQ(RoundMoney(c.valor), MoneyFromCents(c.centavos));
    }
    EXPECT_EQ(MoneyFromCents(320), 3.2);
    EXPECT_EQ(MoneyFromCents(-9999), -99.99);
    // NaN and infinity count as zero cents, but a finite amount too big for 64 bits throws: 1e20
    // would be 1e22 cents.
    EXPECT_EQ(MoneyCents(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(MoneyCents(-std::numeric_limits<double>::infinity()), 0);
    EXPECT_THROW(MoneyCents(1e20), EConvertError);
}

TEST(Dinheiro, ComparisonsAreToTheCent) {
    struct Caso {
        double a, b;
        int esperado;
    };
    // Both sides go to cents first: 3.205 ties down to 3.20 and equals it, while 3.2051 becomes
    // 3.21 and is greater.
    const std::vector<Caso> casos = {
        {3.20, 1.15 + 2.05, 0},  {0.30, 0.1 + 0.2, 0},  {99.99, 33.33 * 3, 0},  {3.21, 1.15 + 2.05, 1},
        {3.19, 1.15 + 2.05, -1}, {0.31, 0.1 + 0.2, 1},  {100.00, 33.33 * 3, 1}, {3.2049, 3.20, 0},
        {3.205, 3.20, 0},        {3.215, 3.22, 0},      {3.2051, 3.20, 1},      {-0.001, 0.0, 0},
        {-0.006, 0.0, -1},       {0.0, 0.0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << std::setprecision(17) << c.a << " x " << c.b);
        EXPECT_EQ(CompareMoney(c.a, c.b), c.esperado);
        EXPECT_EQ(CompareMoney(c.b, c.a), -c.esperado);
        EXPECT_EQ(SameMoney(c.a, c.b), c.esperado == 0);
    }
}

TEST(Dinheiro, CurrencyRoundsToTheCentByTheSameRule) {
    struct Caso {
        const char* texto;
        qint64 centavos;
    };
    // Four decimals are stored, so a tie is a remainder of exactly 50: 0.0250 gives 2 cents,
    // 0.0350 gives 4, and -0.0051 is past the half and gives -1.
    const std::vector<Caso> casos = {
        {"0.0250", 2},   {"0.0350", 4},   {"-0.0250", -2}, {"-0.0350", -4}, {"1.2351", 124},
        {"1.2349", 123}, {"3.2000", 320}, {"0.0049", 0},   {"-0.0051", -1}, {"92233720368.5477", 9223372036855},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const Currency v = Currency::FromText(QString::fromLatin1(c.texto));
        EXPECT_EQ(v.Cents(), c.centavos);
        EXPECT_EQ(v.RoundedToCents(), Currency::FromCents(c.centavos));
        EXPECT_EQ(v.Cents(), MoneyCents(v.ToDouble()));
    }
    EXPECT_EQ(Currency::FromCents(320), Currency::FromText(QStringLiteral("3.20")));
    // A cent is 100 stored units, so the largest 64-bit count of cents cannot be scaled and must
    // throw.
    EXPECT_THROW(Currency::FromCents(std::numeric_limits<qint64>::max()), Exception);
}
