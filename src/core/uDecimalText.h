#pragma once
// Decimal text of a Double as the original program saw it: 15 significant digits, so 1.999
// is "1.999" and 0.29 * 100 is "29", never written with an exponent. The truncating and
// formatting helpers work on this text, so they cut and round what the user sees.
#include <QString>

namespace zunfo::DecimalText {

// Plain text with "." as separator and no trailing zeros ("12.3456", "-0.999", "5", "0.000015").
// Not-a-number and infinities give "0".
QString Plain(double value);

// The value cut (never rounded) after `decimals` places of its decimal text; a value without
// decimals comes back whole. Negative `decimals` counts as 0.
double Truncate(double value, int decimals);

// Rounded half away from zero to `decimals` places, with a thousands separator:
// Grouped(1234.5, 2) = "1.234,50"; a null thousands separator writes no grouping.
QString Grouped(double value, int decimals, QChar decimalSep = QLatin1Char(','), QChar thousandSep = QLatin1Char('.'));

}  // namespace zunfo::DecimalText
