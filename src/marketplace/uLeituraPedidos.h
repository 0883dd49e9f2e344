#pragma once
// Small rules the connectors share while they read a platform's order into the order model.

#include <QString>

#include <cmath>

namespace zunfo::Integracao::Leitura {

// A quantity of 0 is read as 1 (nothing is divided by 0).
inline double QuantidadeOuUm(double q) { return q == 0 ? 1 : q; }

// "2x ": the integer part of a quantity, as the kitchen texts show it.
inline QString ParteInteira(double v) { return QString::number(qint64(std::trunc(v))); }

// The quantity of flavour aSabor (counted from 1) of aSabores sharing aTotal (one pizza, or
// the fraction of one the platform sold), in ten-thousandths, the last flavour taking what the
// cut left: the shares of any count add up to aTotal exactly (three flavours of one pizza are
// 0.3333, 0.3333 and 0.3334). One flavour, or none, is the whole.
inline double FracaoSabor(int aSabores, int aSabor, double aTotal = 1) {
    const qint64 total = std::llround(aTotal * 10000);
    if (aSabores < 2) return total / 10000.0;
    const qint64 parte = total / aSabores;
    return (aSabor >= aSabores ? total - parte * (aSabores - 1) : parte) / 10000.0;
}

// A note line: the text alone on an empty note, else after a line break.
inline void AcrescentaLinha(QString& aTexto, const QString& aLinha) {
    if (!aTexto.isEmpty()) aTexto += QStringLiteral("\r\n");
    aTexto += aLinha;
}

}  // namespace zunfo::Integracao::Leitura
