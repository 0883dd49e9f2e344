#pragma once
// Rounding by ABNT NBR 5891, the program's one rule for money and quantities: the first digit
// dropped decides. Below 5 the kept digits stay; above 5, or a 5 followed by any other digit,
// the last kept digit goes up; a 5 followed by nothing goes to the even neighbour (2.345 gives
// 2.34, 2.355 gives 2.36, 2.3451 gives 2.35). Negative values round like their magnitude.
#include <QtGlobal>

namespace zunfo {

// The value as the user sees it (its 15-significant-digit decimal text, so 2.345 is 2.345 and
// not the binary 2.34499...) rounded to `aCasas` places (0 to 10; others are clamped).
double RoundABNT(double aValor, int aCasas);

// aValor / aDivisor rounded to a whole number by the same rule, exactly; aDivisor must be
// above 0. For amounts kept as integers (Currency's ten-thousandths).
qint64 DivideABNT(qint64 aValor, qint64 aDivisor);

}  // namespace zunfo
