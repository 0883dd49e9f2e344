#include "core/uDecimalText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace zunfo::DecimalText {
namespace {

// Digits as plain characters: the fiscal writers format hundreds of values per document.
struct Parts {
    bool negative = false;
    std::string integer = "0";  // at least "0"
    std::string fraction;       // no trailing zeros
};

// The 15 significant digits of the value and the exponent of the first one, correctly rounded
// from the exact binary value, an exact tie going away from zero.
int digits15(double value, std::string& digits) {
    char e[800];  // a double's exact expansion has at most 767 significant digits
    // Not for subnormals: they carry fewer than 15 digits, so their shortest text is coarser.
    if (std::fabs(value) >= std::numeric_limits<double>::min()) {
        // The shortest text that reads back as the value, when it has at most 15 significant
        // digits, is the rounded one: a double is finer than 15 digits, so the value lies within
        // half a unit of the 15th digit of it (no tie can be that close). One conversion then.
        const char* end = std::to_chars(e, e + sizeof e, value, std::chars_format::scientific).ptr;
        const char* c = e;
        digits.clear();
        for (; c < end && *c != 'e'; ++c)
            if (*c >= '0' && *c <= '9') digits += *c;
        if (digits.size() <= 15 && c < end) {
            digits.append(15 - digits.size(), '0');
            int exponent = 0;
            for (const char* x = c + 2; x < end; ++x) exponent = exponent * 10 + (*x - '0');
            return c + 1 < end && c[1] == '-' ? -exponent : exponent;
        }
    }
    const auto scientific = [&](int precision, std::string& d) {
        const char* end = std::to_chars(e, e + sizeof e, value, std::chars_format::scientific, precision).ptr;
        d.clear();
        const char* c = e;
        for (; c < end && *c != 'e'; ++c)
            if (*c >= '0' && *c <= '9') d += *c;
        int exponent = 0;
        for (const char* x = c + 2; x < end; ++x) exponent = exponent * 10 + (*x - '0');
        return c + 1 < end && c[1] == '-' ? -exponent : exponent;
    };
    int exponent = scientific(14, digits);
    // to_chars breaks exact ties to even; a tie shows as a 16th digit 5 with nothing after it.
    std::string d16;
    const int e16 = scientific(15, d16);
    if (d16.back() != '5') return exponent;
    std::string exact;
    scientific(770, exact);
    if (exact.find_first_not_of('0', 16) != std::string::npos) return exponent;
    digits = d16.substr(0, 15);
    exponent = e16;
    int i = 14;
    for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
    if (i >= 0) {
        ++digits[i];
    } else {
        digits.insert(digits.begin(), '1');
        digits.pop_back();
        ++exponent;
    }
    return exponent;
}

Parts split(double value) {
    Parts p;
    if (!std::isfinite(value) || value == 0.0) return p;
    // d.dddddddddddddde±x: 15 significant digits, locale-free.
    p.negative = std::signbit(value);
    std::string digits;
    const int exponent = digits15(value, digits);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int point = exponent + 1;  // digits before the decimal point
    const int n = static_cast<int>(digits.size());
    if (point <= 0) {
        p.fraction = std::string(-point, '0') + digits;
    } else if (point >= n) {
        p.integer = digits + std::string(point - n, '0');
    } else {
        p.integer = digits.substr(0, point);
        p.fraction = digits.substr(point);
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
    const Parts p = split(value);
    const size_t places = static_cast<size_t>(decimals);
    std::string digits = p.integer + p.fraction.substr(0, std::min(places, p.fraction.size()));
    digits.append(places - std::min(places, p.fraction.size()), '0');
    if (p.fraction.size() > places && p.fraction[places] >= '5') {
        int i = static_cast<int>(digits.size()) - 1;
        for (; i >= 0; --i) {
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                ++digits[i];
                break;
            }
        }
        if (i < 0) digits.insert(digits.begin(), '1');
    }
    const size_t integers = digits.size() - places;
    QString s;
    s.reserve(static_cast<qsizetype>(digits.size() + integers / 3 + 3));
    if (p.negative && !allZero(digits)) s += QLatin1Char('-');
    for (size_t i = 0; i < integers; ++i) {
        if (i > 0 && !thousandSep.isNull() && (integers - i) % 3 == 0) s += thousandSep;
        s += QLatin1Char(digits[i]);
    }
    if (decimals > 0) {
        s += decimalSep;
        s += QLatin1StringView(digits.data() + integers, decimals);
    }
    return s;
}

}  // namespace zunfo::DecimalText
