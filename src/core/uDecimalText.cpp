#include "core/uDecimalText.h"

#include <cmath>

namespace zunfo::DecimalText {
namespace {

struct Parts {
    bool negative = false;
    QString integer;   // at least "0"
    QString fraction;  // no trailing zeros
};

Parts split(double value) {
    Parts p;
    p.integer = QStringLiteral("0");
    if (!std::isfinite(value) || value == 0.0) return p;
    // d.dddddddddddddde±x: 15 significant digits, correctly rounded, locale-free.
    const QByteArray e = QByteArray::number(value, 'e', 14);
    qsizetype i = 0;
    if (e[i] == '-') {
        p.negative = true;
        ++i;
    }
    QString digits;
    for (; i < e.size() && e[i] != 'e'; ++i)
        if (e[i] != '.') digits.append(QLatin1Char(e[i]));
    const int exponent = e.mid(i + 1).toInt();
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0'))) digits.chop(1);
    const int point = exponent + 1;  // digits before the decimal point
    if (point <= 0) {
        p.fraction = QString(-point, QLatin1Char('0')) + digits;
    } else if (point >= digits.size()) {
        p.integer = digits + QString(point - digits.size(), QLatin1Char('0'));
    } else {
        p.integer = digits.left(point);
        p.fraction = digits.mid(point);
    }
    return p;
}

bool allZero(const QString& s) {
    for (QChar c : s)
        if (c != QLatin1Char('0')) return false;
    return true;
}

}  // namespace

QString Plain(double value) {
    const Parts p = split(value);
    QString s = p.negative ? QStringLiteral("-") : QString();
    s += p.integer;
    if (!p.fraction.isEmpty()) s += QLatin1Char('.') + p.fraction;
    return s;
}

double Truncate(double value, int decimals) {
    const Parts p = split(value);
    if (p.fraction.isEmpty()) return value;
    const QString kept = p.fraction.left(qMax(0, decimals));
    if (allZero(p.integer) && allZero(kept)) return 0.0;
    QString s = p.negative ? QStringLiteral("-") : QString();
    s += p.integer;
    if (!kept.isEmpty()) s += QLatin1Char('.') + kept;
    return s.toDouble();
}

QString Grouped(double value, int decimals, QChar decimalSep, QChar thousandSep) {
    decimals = qMax(0, decimals);
    Parts p = split(value);
    QString digits = p.integer + p.fraction.left(decimals).leftJustified(decimals, QLatin1Char('0'));
    if (p.fraction.size() > decimals && p.fraction[decimals] >= QLatin1Char('5')) {
        qsizetype i = digits.size() - 1;
        for (; i >= 0; --i) {
            if (digits[i] == QLatin1Char('9')) {
                digits[i] = QLatin1Char('0');
            } else {
                digits[i] = QChar(digits[i].unicode() + 1);
                break;
            }
        }
        if (i < 0) digits.prepend(QLatin1Char('1'));
    }
    const QString integer = digits.left(digits.size() - decimals);
    const QString fraction = digits.right(decimals);
    QString grouped;
    for (qsizetype i = 0; i < integer.size(); ++i) {
        if (i > 0 && !thousandSep.isNull() && (integer.size() - i) % 3 == 0) grouped += thousandSep;
        grouped += integer[i];
    }
    QString s = p.negative && !allZero(digits) ? QStringLiteral("-") : QString();
    s += grouped;
    if (decimals > 0) s += decimalSep + fraction;
    return s;
}

}  // namespace zunfo::DecimalText
