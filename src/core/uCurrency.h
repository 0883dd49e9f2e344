#pragma once
// Currency: money as a 64-bit count of ten-thousandths, the way the original program kept it.
// Sums and differences are exact; products and quotients are rounded to the fourth place
// half to even, as the original's Currency arithmetic did. Text goes to and from the
// database's numeric(18,4) digit by digit, never through a double. A result beyond the 64-bit
// range, or a division by zero, raises zunfo::Exception instead of wrapping around.
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <compare>
#include <iosfwd>
#include <optional>

namespace zunfo {

class Currency {
public:
    static constexpr qint64 kEscala = 10000;

    constexpr Currency() = default;

    // The raw count of ten-thousandths: FromRaw(12345) is 1.2345.
    static constexpr Currency FromRaw(qint64 decimosDeMilesimo) { return Currency(decimosDeMilesimo); }
    static Currency FromInt(qint64 inteiro);
    static Currency FromCents(qint64 centavos);
    // Rounded half to even at the fourth place; not-a-number, infinities and values out of
    // range raise EConvertError.
    static Currency FromDouble(double valor);
    // "12.3456", "-0.5", "+7", " 3. " (blanks around are allowed). More than four decimals are
    // rounded half to even; no exponent, no thousands separator. Anything else: EConvertError.
    static Currency FromText(const QString& texto);
    static std::optional<Currency> TryFromText(const QString& texto);
    // Null or invalid: 0. Texts and byte arrays as FromText (what QPSQL answers for numeric
    // under high precision), doubles as FromDouble, integers as FromInt; others raise.
    static Currency FromVariant(const QVariant& valor);

    constexpr qint64 Raw() const { return m_valor; }
    double ToDouble() const { return static_cast<double>(m_valor) / kEscala; }
    // Always four decimals, "." as separator: "-12.3400", "0.0000" (numeric(18,4) text).
    QString ToText() const;
    // The text, for binding to a numeric parameter without loss.
    QVariant ToVariant() const { return ToText(); }

    constexpr bool IsZero() const { return m_valor == 0; }
    // Whole cents, rounded by ABNT NBR 5891 (an exact half cent to the even cent), the rule
    // of RoundABNT and MoneyCents: FromText("0.0250").Cents() == 2.
    qint64 Cents() const;
    Currency RoundedToCents() const { return FromCents(Cents()); }
    constexpr auto operator<=>(const Currency&) const = default;

    Currency operator-() const;
    Currency& operator+=(Currency outro);
    Currency& operator-=(Currency outro);
    Currency& operator*=(qint64 fator);

    friend Currency operator+(Currency a, Currency b) { return a += b; }
    friend Currency operator-(Currency a, Currency b) { return a -= b; }
    friend Currency operator*(Currency a, qint64 fator) { return a *= fator; }
    friend Currency operator*(qint64 fator, Currency a) { return a *= fator; }
    // Rounded half to even at the fourth place.
    friend Currency operator*(Currency a, Currency b);
    // Rounded half to even at the fourth place.
    friend Currency operator/(Currency a, qint64 divisor);

private:
    constexpr explicit Currency(qint64 valor) : m_valor(valor) {}
    qint64 m_valor = 0;
};

std::ostream& operator<<(std::ostream& os, const Currency& valor);

}  // namespace zunfo
