#include "core/uDecimalText.h"

#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace zunfo::DecimalText {
namespace {

// The digits of "d.dddde±x" up to the exponent mark, and the exponent.
int scientificDigits(const char* text, const char* end, std::string& digits) {
    const char* c = text;
    digits.clear();
    for (; c < end && *c != 'e'; ++c)
        if (*c >= '0' && *c <= '9') digits += *c;
    int exponent = 0;
    for (const char* x = c + 2; x < end; ++x) exponent = exponent * 10 + (*x - '0');
    return c + 1 < end && c[1] == '-' ? -exponent : exponent;
}

// The 15 significant digits of the value and the exponent of the first one, correctly rounded
// from the exact binary value, an exact tie going away from zero.
int digits15(double value, char (&digits)[15]) {
    char e[800];  // a double's exact expansion has at most 767 significant digits
    // Not for subnormals: they carry fewer than 15 digits, so their shortest text is coarser.
    if (std::fabs(value) >= std::numeric_limits<double>::min()) {
        // The shortest text that reads back as the value, when it has at most 15 significant
        // digits, is the rounded one: a double is finer than 15 digits, so the value lies within
        // half a unit of the 15th digit of it (no tie can be that close). One conversion then.
        const char* end = std::to_chars(e, e + sizeof e, value, std::chars_format::scientific).ptr;
        const char* c = e;
        int n = 0;
        for (; c < end && *c != 'e'; ++c)
            if (*c >= '0' && *c <= '9' && n++ < 15) digits[n - 1] = *c;
        if (n <= 15 && c < end) {
            std::fill(digits + n, digits + 15, '0');
            int exponent = 0;
            for (const char* x = c + 2; x < end; ++x) exponent = exponent * 10 + (*x - '0');
            return c + 1 < end && c[1] == '-' ? -exponent : exponent;
        }
    }
    const auto scientific = [&](int precision, std::string& d) {
        const char* end = std::to_chars(e, e + sizeof e, value, std::chars_format::scientific, precision).ptr;
        return scientificDigits(e, end, d);
    };
    std::string d15;
    int exponent = scientific(14, d15);
    // to_chars breaks exact ties to even; a tie shows as a 16th digit 5 with nothing after it.
    std::string d16;
    const int e16 = scientific(15, d16);
    std::string exact;
    if (d16.back() == '5') scientific(770, exact);
    if (d16.back() != '5' || exact.find_first_not_of('0', 16) != std::string::npos) {
        std::memcpy(digits, d15.data(), 15);
        return exponent;
    }
    std::memcpy(digits, d16.data(), 15);
    exponent = e16;
    int i = 14;
    for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
    if (i >= 0) {
        ++digits[i];
    } else {
        std::memmove(digits + 1, digits, 14);
        digits[0] = '1';
        ++exponent;
    }
    return exponent;
}

// A value as its significant digits (no trailing zeros; none for zero) and the place of the
// decimal point: the value is 0.digits × 10^point.
struct Decimal {
    bool negative = false;
    char digits[15] = {};
    int count = 0;
    int point = 0;
    // The digit at `place` counted from the decimal point (0 is the first decimal, -1 the units).
    char at(int place) const {
        const int i = point + place;
        return i >= 0 && i < count ? digits[i] : '0';
    }
};

// A value that is the double nearest to m / 10^k for an integer m of at most 15 digits and k
// up to 4 (prices, quantities, rates): that decimal is its 15-digit rounding (a double is finer
// than 15 digits, see digits15), found without converting the double to text.
bool shortDecimal(double value, Decimal& d) {
    static constexpr double kPowers[] = {1, 10, 100, 1000, 10000};
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e15 || magnitude < 1e-4) return false;
    for (int k = 0; k < 5; ++k) {
        const double scaled = magnitude * kPowers[k];
        if (scaled >= 1e15) return false;
        const qint64 m = std::llround(scaled);
        // Both exact, so the quotient is the correctly rounded m / 10^k, as reading it would give.
        if (static_cast<double>(m) / kPowers[k] != magnitude) continue;
        char text[20];
        const int n = static_cast<int>(std::to_chars(text, text + sizeof text, m).ptr - text);
        d.point = n - k;
        d.count = n;
        std::memcpy(d.digits, text, static_cast<size_t>(n));
        while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
        return true;
    }
    return false;
}

Decimal decompose(double value) {
    Decimal d;
    if (!std::isfinite(value) || value == 0.0) return d;
    d.negative = std::signbit(value);
    if (shortDecimal(value, d)) return d;
    d.point = digits15(value, d.digits) + 1;
    d.count = 15;
    while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
    return d;
}

// Plain digits: the fiscal writers format hundreds of values per document.
struct Parts {
    bool negative = false;
    std::string integer = "0";  // at least "0"
    std::string fraction;       // no trailing zeros
};

Parts split(double value) {
    Parts p;
    const Decimal d = decompose(value);
    if (d.count == 0) return p;
    p.negative = d.negative;
    const std::string digits(d.digits, static_cast<size_t>(d.count));
    if (d.point <= 0) {
        p.fraction = std::string(-d.point, '0') + digits;
    } else if (d.point >= d.count) {
        p.integer = digits + std::string(d.point - d.count, '0');
    } else {
        p.integer = digits.substr(0, d.point);
        p.fraction = digits.substr(d.point);
    }
    return p;
}

bool allZero(const std::string& s) { return s.find_first_not_of('0') == std::string::npos; }

QString Latin1(const std::string& s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

QString Plain(double value) {
    const Parts p = split(value);
    std::string s = p.negative ? "-" : "";
    s += p.integer;
    if (!p.fraction.empty()) s += '.' + p.fraction;
    return Latin1(s);
}

double Truncate(double value, int decimals) {
    const Parts p = split(value);
    if (p.fraction.empty()) return value;
    const std::string kept = p.fraction.substr(0, static_cast<size_t>(qMax(0, decimals)));
    if (allZero(p.integer) && allZero(kept)) return 0.0;
    std::string s = p.negative ? "-" : "";
    s += p.integer;
    if (!kept.empty()) s += '.' + kept;
    return Latin1(s).toDouble();
}

QString Grouped(double value, int decimals, QChar decimalSep, QChar thousandSep) {
    decimals = qMax(0, decimals);
    const Decimal d = decompose(value);
    // The integer digits (at least one), then the decimals, with a place in front for a carry.
    const int integers = qMax(d.point, 1);
    QVarLengthArray<char, 64> digits(1 + integers + decimals);
    digits[0] = '0';
    for (int i = 0; i < integers; ++i) digits[1 + i] = d.at(i - integers);
    for (int i = 0; i < decimals; ++i) digits[1 + integers + i] = d.at(i);
    if (d.at(decimals) >= '5') {
        qsizetype i = digits.size() - 1;
        for (; digits[i] == '9'; --i) digits[i] = '0';
        ++digits[i];
    }
    const qsizetype first = digits[0] == '0' ? 1 : 0;
    const qsizetype whole = 1 + integers - first;
    bool zero = true;
    for (qsizetype i = first; i < digits.size() && zero; ++i) zero = digits[i] == '0';
    const bool sign = d.negative && !zero;
    const bool grouping = !thousandSep.isNull();
    const qsizetype size = (sign ? 1 : 0) + whole + (grouping ? (whole - 1) / 3 : 0) + (decimals > 0 ? 1 + decimals : 0);
    QString s(size, Qt::Uninitialized);
    QChar* o = s.data();
    if (sign) *o++ = QLatin1Char('-');
    for (qsizetype i = 0; i < whole; ++i) {
        if (i > 0 && grouping && (whole - i) % 3 == 0) *o++ = thousandSep;
        *o++ = QLatin1Char(digits[first + i]);
    }
    if (decimals > 0) {
        *o++ = decimalSep;
        for (int i = 0; i < decimals; ++i) *o++ = QLatin1Char(digits[1 + integers + i]);
    }
    return s;
}

}  // namespace zunfo::DecimalText
