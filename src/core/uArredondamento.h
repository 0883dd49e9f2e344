#pragma once
// Rounding by ABNT NBR 5891, the program's one rule for money and quantities: the first digit
// dropped decides. Below 5 the kept digits stay; above 5, or a 5 followed by any other digit,
// the last kept digit goes up; a 5 followed by nothing goes to the even neighbour (2.345 gives
// 2.34, 2.355 gives 2.36, 2.3451 gives 2.35). Negative values round like their magnitude.
//
// Money is rounded to the cent by this rule and compared in whole cents, never as doubles:
// 1,15 + 2,05 is 3.1999999999999997 in binary, 3,20 to the cent.
//
//   const double total = RoundMoney(a + b);           // 3.2, the nearest double to 3,20
//   if (CompareMoney(pago, aberto) > 0) recusa(...);  // more than the open amount, by a cent
//   if (SameMoney(pago, total)) ...                   // equal to the cent
//   if (MoneyCents(saldo) <= 0) ...                   // nothing left to the cent
//   qint64 soma = MoneyCents(a) + MoneyCents(b);      // sums of cents are exact
//   const double valor = MoneyFromCents(soma);        // back to the nearest double
//
// Currency (ten-thousandths) has the same rule in Currency::Cents() and
// Currency::RoundedToCents(); two Currency values compare directly.
#include <QtGlobal>

namespace zunfo {

// The value as the user sees it (its 15-significant-digit decimal text, so 2.345 is 2.345 and
// not the binary 2.34499...) rounded to `aCasas` places (0 to 10; others are clamped). Always
// the nearest double to the rounded decimal: RoundABNT(0.1 + 0.2, 2) == 0.3. Not-a-number and
// infinities come back as they are.
double RoundABNT(double aValor, int aCasas);

// aValor / aDivisor rounded to a whole number by the same rule, exactly; aDivisor must be
// above 0. For amounts kept as integers (Currency's ten-thousandths).
qint64 DivideABNT(qint64 aValor, qint64 aDivisor);

// The amount in whole cents, rounded by the rule above: MoneyCents(1.15 + 2.05) == 320.
// Not-a-number and infinities count as 0, as their decimal text reads (so they are never a
// positive amount); amounts beyond ±90 quadrillion raise EConvertError.
qint64 MoneyCents(double aValor);
// The nearest double to a count of cents: MoneyFromCents(320) == 3.2.
double MoneyFromCents(qint64 aCentavos);
// The amount rounded to the cent: RoundABNT(aValor, 2).
double RoundMoney(double aValor);
// -1, 0 or 1 as a is below, equal to or above b, each rounded to the cent first.
int CompareMoney(double a, double b);
// The same amount to the cent.
bool SameMoney(double a, double b);

}  // namespace zunfo
