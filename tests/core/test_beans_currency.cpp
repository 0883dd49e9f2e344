/*
 * Exercises a decimal amount kept as a 64-bit count of ten-thousandths, so that 12.3456 is 123456
 * inside. The tests follow a value through its life: read from text and written back, added,
 * multiplied and divided, converted from doubles and variants, and finally bound to a query and
 * read again. Two rules run through them: what does not fit four decimals rounds half to even, and
 * what does not fit 64 bits throws.
 */
#include "core/Exceptions.h"
#include "core/uCurrency.h"
#include "core/uDataSet.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <limits>

using zunfo::Currency;

namespace {

// As raw counts these are 922337203685477.5807 and -922337203685477.5808; the negative side
// reaches one unit further, which is why negating the minimum overflows.
constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// Malformed text throws, so a mistyped literal in a test fails loudly and does not become zero.
Currency c(const char* texto) { return Currency::FromText(QString::fromLatin1(texto)); }

}  // namespace

TEST(CurrencyText, ReadsDigitsExactlyAndRoundsTheFifthDecimalHalfToEven) {
    struct Caso {
        const char* texto;
        qint64 raw;
    };
    // In raw units 0.00015 is 1.5, a tie that goes to 2, and 0.00005 is 0.5, a tie that goes to 0;
    // 0.000050001 is just over 0.5 and gives 1.
    const Caso casos[] = {
        {"0", 0},
        {"12.3456", 123456},
        {"-0.5", -5000},
        {"+7", 70000},
        {"  3.  ", 30000},
        {".25", 2500},
        {"-0.0000", 0},
        {"0.00005", 0},        // tie, 0 is even
        {"0.00015", 2},        // tie, up to the even 2
        {"0.000050001", 1},    // past the tie
        {"-0.00015", -2},      // ties away from odd on the negative side too
        {"1.23449999", 12345},  // only the fifth digit and what follows decide
        {"99999999999999.9999", 999999999999999999},  // numeric(18,4) at its top
        {"922337203685477.5807", kMax},
        {"-922337203685477.5808", kMin},
        {"0000000000000000000000012.5", 125000},
    };
    for (const Caso& k : casos) EXPECT_EQ(c(k.texto).Raw(), k.raw) << k.texto;

    // The whole text must be a plain decimal number: a comma, an exponent, a hex prefix or a space
    // after the sign refuses it. 922337203685477.5808 is one unit past the top although the same
    // digits are valid with a minus.
    for (const char* ruim : {"", " ", "-", ".", "1,5", "1.2.3", "1e3", "12a", "0x10", "- 1", "922337203685477.5808",
                             "-922337203685477.5809", "99999999999999999999999"}) {
        // The two readers must refuse the same texts, one with an empty optional and the other by
        // throwing.
        EXPECT_FALSE(Currency::TryFromText(QString::fromLatin1(ruim)).has_value()) << ruim;
        EXPECT_THROW(Currency::FromText(QString::fromLatin1(ruim)), zunfo::EConvertError) << ruim;
    }
}

TEST(CurrencyText, WritesFourDecimalsThatReadBackTheSame) {
    // kMin is in the list because its magnitude has no positive 64-bit counterpart, so a writer
    // that simply negates it would overflow.
    for (qint64 raw : {qint64(0), qint64(1), qint64(-1), qint64(123456), qint64(-99999), qint64(10000), kMax, kMin}) {
        const Currency v = Currency::FromRaw(raw);
        EXPECT_EQ(Currency::FromText(v.ToText()), v) << raw;
    }
    // Raw -1 divided by 10000 gives a whole part of 0, which carries no sign, so the minus has to
    // be written separately.
    EXPECT_EQ(Currency::FromRaw(-1).ToText(), "-0.0001");
    EXPECT_EQ(Currency::FromInt(-12).ToText(), "-12.0000");
    EXPECT_EQ(Currency::FromRaw(kMin).ToText(), "-922337203685477.5808");
    EXPECT_EQ(Currency::FromRaw(kMax).ToText(), "922337203685477.5807");
    EXPECT_EQ(Currency().ToText(), "0.0000");
    EXPECT_EQ(Currency::FromRaw(123456).ToText(), "12.3456");
    EXPECT_EQ(Currency::FromRaw(-100001).ToText(), "-10.0001");
    EXPECT_EQ(Currency::FromRaw(-10000).ToText(), "-1.0000");
}

TEST(CurrencyArithmetic, SumsAreExactWhereDoublesDrift) {
    Currency soma;
    double somaDouble = 0;
    // Each 0.1 adds exactly 1000 raw units and the thousandth lands on 1000000, while the double
    // adds a slightly wrong binary 0.1 each time.
    for (int i = 0; i < 1000; ++i) {
        soma += c("0.1");
        somaDouble += 0.1;
    }
    EXPECT_EQ(soma, Currency::FromInt(100));
    EXPECT_NE(somaDouble, 100.0);  // what the exact type is there for

    EXPECT_EQ(c("19.99") * 3 - c("59.97"), Currency());
    EXPECT_EQ(-c("1.5") + c("0.25"), c("-1.25"));
    EXPECT_LT(c("-0.0001"), Currency());
    EXPECT_GT(c("10.0001"), c("10"));
}

TEST(CurrencyArithmetic, ProductsAndQuotientsRoundHalfToEven) {
    struct Caso {
        const char* a;
        const char* b;
        const char* produto;
    };
    // The raw product has to be scaled back by 10000: 12345 times 5000 is 61725000, which gives
    // 6172.5, a tie that goes to the even 6172. In the last row 9e12 times 1e10 is 9e22, though
    // the scaled result fits again.
    const Caso produtos[] = {
        {"1.2345", "0.5", "0.6172"},    // 0.61725: the 2 is even
        {"1.2355", "0.5", "0.6178"},    // 0.61775: up to the even 8
        {"-1.2345", "0.5", "-0.6172"},
        {"0.0001", "0.0001", "0"},
        {"33.3333", "3", "99.9999"},
        {"12.5", "0.1", "1.25"},
        {"900000000.0000", "1000000", "900000000000000"},  // the intermediate needs more than 64 bits
    };
    for (const Caso& k : produtos) EXPECT_EQ(c(k.a) * c(k.b), c(k.produto)) << k.a << " * " << k.b;

    // The divisor is a plain integer, so the raw value is divided directly: 100000 / 3 gives
    // 33333, while 5 / 2 and 7 / 2 are ties that give 2 and 4.
    EXPECT_EQ(c("10") / 3, c("3.3333"));
    EXPECT_EQ(c("0.0005") / 2, c("0.0002"));   // 0.00025 ties to even
    EXPECT_EQ(c("0.0007") / 2, c("0.0004"));   // 0.00035 ties to even
    EXPECT_EQ(c("10") / -4, c("-2.5"));
}

TEST(CurrencyArithmetic, OverflowAndDivisionByZeroRaiseInsteadOfWrapping) {
    const Currency max = Currency::FromRaw(kMax);
    const Currency min = Currency::FromRaw(kMin);
    EXPECT_THROW(max + Currency::FromRaw(1), zunfo::Exception);
    EXPECT_THROW(min - Currency::FromRaw(1), zunfo::Exception);
    EXPECT_THROW(-min, zunfo::Exception);
    EXPECT_THROW(max * 2, zunfo::Exception);
    // Here the exact product is only slightly over the range, so the check has to be made on the
    // scaled result.
    EXPECT_THROW(max * c("1.0001"), zunfo::Exception);
    // The quotient would be one above kMax; as plain integer division this is undefined behaviour
    // in C++, so it must be caught beforehand.
    EXPECT_THROW(min / -1, zunfo::Exception);
    EXPECT_THROW(c("1") / 0, zunfo::Exception);
    // The integer fits 64 bits, but turning it into ten-thousandths makes it about ten times kMax.
    EXPECT_THROW(Currency::FromInt(kMax / 1000), zunfo::Exception);
}

TEST(CurrencyConversion, DoublesAndVariantsComeInRounded) {
    // 0.29 * 100 is a little under 29 in binary, so cutting the decimals off would give 28.9999.
    EXPECT_EQ(Currency::FromDouble(0.29 * 100), Currency::FromInt(29));
    EXPECT_EQ(Currency::FromDouble(1.99999), c("2"));
    EXPECT_EQ(Currency::FromDouble(-2.00005), c("-2.0000"));  // scaled, a tie: to the even 0
    EXPECT_EQ(Currency::FromDouble(0.00025), c("0.0002"));
    EXPECT_THROW(Currency::FromDouble(std::numeric_limits<double>::quiet_NaN()), zunfo::EConvertError);
    EXPECT_THROW(Currency::FromDouble(std::numeric_limits<double>::infinity()), zunfo::EConvertError);
    // Finite, yet above the largest amount of about 9.22e14.
    EXPECT_THROW(Currency::FromDouble(1e15), zunfo::EConvertError);

    // An invalid variant and a typed null both read as zero, so an empty column needs no test
    // before the conversion.
    EXPECT_EQ(Currency::FromVariant(QVariant()), Currency());
    EXPECT_EQ(Currency::FromVariant(QVariant(QMetaType(QMetaType::QString))), Currency());
    EXPECT_EQ(Currency::FromVariant(QStringLiteral("123.4567")), c("123.4567"));
    EXPECT_EQ(Currency::FromVariant(QByteArray("-8.25")), c("-8.25"));
    EXPECT_EQ(Currency::FromVariant(42), Currency::FromInt(42));
    EXPECT_EQ(Currency::FromVariant(qulonglong(7)), Currency::FromInt(7));
    EXPECT_EQ(Currency::FromVariant(2.5), c("2.5"));
    // A value of another kind, or text with a currency sign, throws, so bad input cannot pass as
    // an amount of zero.
    EXPECT_THROW(Currency::FromVariant(QDateTime::currentDateTime()), zunfo::EConvertError);
    EXPECT_THROW(Currency::FromVariant(QStringLiteral("R$ 10,00")), zunfo::EConvertError);
}

TEST(CurrencyDatabase, NumericTextTravelsBothWaysWithoutLoss) {
    ZUNFO_REQUIRE_DB();
    QSqlDatabase db = zunfo::test::TestDatabase::Connection();
    // Values a double cannot hold at this width: 14 integer digits and 4 decimals.
    for (const char* texto : {"99999999999999.9999", "-12345678901234.5677", "0.0001", "70368744177664.0001"}) {
        zunfo::TQuery q(db);
        // The server compares the bound value with the decimal text by itself, and the text it
        // returns is read back, so each direction is checked apart from the other.
        q.SetSQL(QStringLiteral("SELECT (:v::numeric(18,4))::text, (:v::numeric(18,4) = :esperado::numeric)"));
        q.SetParam(QStringLiteral("v"), c(texto).ToVariant());
        q.SetParam(QStringLiteral("esperado"), QString::fromLatin1(texto));
        q.Open();
        EXPECT_TRUE(q.Fields(1).AsBoolean()) << texto;  // what we bound is what the server stored
        EXPECT_EQ(Currency::FromVariant(q.Fields(0).Value()), c(texto)) << texto;
    }
}
