#pragma once
// Amounts of money written out in Portuguese, as cheques carry them:
// 1234.5 -> "mil duzentos e trinta e quatro reais e cinquenta centavos".
#include <QString>

namespace zunfo::platform {

// Rounded to the cent; a negative amount is written as its absolute value.
QString ValorPorExtenso(double valor);

}  // namespace zunfo::platform
