#include "core/uArredondamento.h"

#include "core/uDecimalText.h"

#include <QString>

namespace zunfo {

qint64 DivideABNT(qint64 aValor, qint64 aDivisor) {
    qint64 q = aValor / aDivisor;
    const qint64 resto2 = (aValor % aDivisor) * 2;
    if (resto2 > aDivisor || (resto2 == aDivisor && q % 2 != 0)) ++q;
    else if (resto2 < -aDivisor || (resto2 == -aDivisor && q % 2 != 0)) --q;
    return q;
}

double RoundABNT(double aValor, int aCasas) {
    aCasas = qBound(0, aCasas, 10);
    // At most 15 significant digits, so every digit of the text fits one 64-bit integer.
    const QString texto = DecimalText::Plain(aValor);
    const qsizetype ponto = texto.indexOf(QLatin1Char('.'));
    if (ponto < 0 || texto.size() - ponto - 1 <= aCasas) return aValor;
    const int decimais = static_cast<int>(texto.size() - ponto - 1);
    const QString digitos = QString(texto).remove(ponto, 1);
    bool ok = false;
    const qint64 inteiro = digitos.toLongLong(&ok);
    if (!ok) return aValor;
    qint64 divisor = 1;
    for (int i = aCasas; i < decimais; ++i) divisor *= 10;
    qint64 escala = 1;
    for (int i = 0; i < aCasas; ++i) escala *= 10;
    return static_cast<double>(DivideABNT(inteiro, divisor)) / static_cast<double>(escala);
}

}  // namespace zunfo
