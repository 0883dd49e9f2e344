#pragma once
// Small rules the connectors share while they read a platform's order into the order model.

#include <QString>

#include <cmath>

namespace zunfo::Integracao::Leitura {

// A quantity of 0 is read as 1 (nothing is divided by 0).
inline double QuantidadeOuUm(double q) { return q == 0 ? 1 : q; }

// "2x ": the integer part of a quantity, as the kitchen texts show it.
inline QString ParteInteira(double v) { return QString::number(qint64(std::trunc(v))); }

// A note line: the text alone on an empty note, else after a line break.
inline void AcrescentaLinha(QString& aTexto, const QString& aLinha) {
    if (!aTexto.isEmpty()) aTexto += QStringLiteral("\r\n");
    aTexto += aLinha;
}

}  // namespace zunfo::Integracao::Leitura
