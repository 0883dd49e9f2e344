/*
 * Splits a quantity into vouchers and writes it with a decimal comma.
 */
#include "core/uValesProduto.h"

#include "core/uArredondamento.h"
#include "core/uDecimalText.h"

#include <cmath>

namespace zunfo {

QList<double> QuantidadesVales(double aQuantidade, bool aAgrupa) {
    if (!std::isfinite(aQuantidade)) return {};
    // Whole thousandths keep the split exact: 2.3 becomes 2300, giving two ones and 0.3, while
    // 0.0004 becomes 0 and gives no voucher.
    const qint64 milesimos = std::llround(RoundABNT(aQuantidade, 3) * 1000.0);
    if (milesimos <= 0) return {};
    if (aAgrupa) return {static_cast<double>(milesimos) / 1000.0};
    QList<double> r(milesimos / 1000, 1.0);
    if (const qint64 resto = milesimos % 1000) r << static_cast<double>(resto) / 1000.0;
    return r;
}

QString TextoQuantidadeVale(double aQuantidade) {
    return DecimalText::Plain(RoundABNT(aQuantidade, 3)).replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace zunfo
