/*
 * Reads the customer discount settings from the configuration on each call and computes the
 * discount from them.
 */
#include "registry/uConsumoCliente.h"

#include "core/uArredondamento.h"
#include "core/uConfigIni.h"

#include <cmath>

namespace zunfo::registry {

namespace {
const QString kSecao = QStringLiteral("CLIENTE");
}

QString TConsumoCliente::TextoPorcentagem() {
    return TConfigIni::LeString(kSecao, QStringLiteral("PORCENTAGEM_DESCONTO"), QStringLiteral("0")).trimmed();
}

double TConsumoCliente::Porcentagem() {
    QString texto = TextoPorcentagem();
    texto.replace(u',', u'.');
    bool ok = false;
    const double v = texto.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

double TConsumoCliente::ValorDesconto(double consumo, double porcentagem) {
    if (consumo == 0 || porcentagem == 0) return 0.0;
    // 150 at 7.5 percent gives 11.25.
    return RoundABNT(consumo * porcentagem / 100.0, 2);
}

bool TConsumoCliente::AcumulaConsumo() { return TConfigIni::LeInteger(kSecao, QStringLiteral("ACUMULA_CONSUMO"), 0) == 1; }

bool TConsumoCliente::IsEmailValido(const QString& email) {
    return !email.trimmed().isEmpty() && email.contains(u'@') && email.contains(u'.');
}

}  // namespace zunfo::registry
