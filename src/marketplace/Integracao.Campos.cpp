#include "marketplace/Integracao.Campos.h"

namespace zunfo::Integracao::Campos {

void TPedido::Acrescenta(QString& aAtual, const QString& aValor) {
    if (aAtual.trimmed().isEmpty()) {
        aAtual = aValor;
    } else if (!aValor.trimmed().isEmpty()) {
        aAtual += QStringLiteral(" - ") + aValor;
    }
}

}  // namespace zunfo::Integracao::Campos
