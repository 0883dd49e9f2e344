#include "core/uArredondamento.h"

#include "core/Exceptions.h"
#include "core/uDecimalText.h"

#include <QString>

#include <cmath>
#include <optional>

namespace zunfo {

namespace {

constexpr qint64 potencia10(int n) {
    qint64 p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// The value's decimal text as digits and places: the value is inteiro × 10^-decimais.
struct Digitos {
    QString texto;
    qint64 inteiro = 0;
    int decimais = 0;
    bool cabe = false;  // every digit fits one 64-bit integer
};

Digitos digitos(double valor) {
    Digitos d;
    // At most 15 significant digits, so every digit of the text fits one 64-bit integer once
    // the leading zeros of a small value are dropped.
    d.texto = DecimalText::Plain(valor);
    const qsizetype ponto = d.texto.indexOf(QLatin1Char('.'));
    d.decimais = ponto < 0 ? 0 : static_cast<int>(d.texto.size() - ponto - 1);
    d.inteiro = (ponto < 0 ? d.texto : QString(d.texto).remove(ponto, 1)).toLongLong(&d.cabe);
    return d;
}

// The digits rounded to `casas` places, as a count of 10^-casas units; nullopt when the count
// does not fit 64 bits.
std::optional<qint64> unidades(const Digitos& d, int casas) {
    if (!d.cabe) return std::nullopt;
    if (d.decimais > casas) {
        // 15 digits at most: past 16 places below the kept ones the value rounds to nothing.
        if (d.decimais - casas > 16) return 0;
        return DivideABNT(d.inteiro, potencia10(d.decimais - casas));
    }
    qint64 r = 0;
    if (__builtin_mul_overflow(d.inteiro, potencia10(casas - d.decimais), &r)) return std::nullopt;
    return r;
}

}  // namespace

qint64 DivideABNT(qint64 aValor, qint64 aDivisor) {
    qint64 q = aValor / aDivisor;
    const qint64 resto2 = (aValor % aDivisor) * 2;
    if (resto2 > aDivisor || (resto2 == aDivisor && q % 2 != 0)) ++q;
    else if (resto2 < -aDivisor || (resto2 == -aDivisor && q % 2 != 0)) --q;
    return q;
}

double RoundABNT(double aValor, int aCasas) {
    if (!std::isfinite(aValor)) return aValor;
    aCasas = qBound(0, aCasas, 10);
    const Digitos d = digitos(aValor);
    // Nothing to drop: the value the text shows, which is not always the binary input
    // (1.15 + 2.05 shows 3.2 and is a hair below it).
    if (d.decimais <= aCasas || !d.cabe) return d.texto.toDouble();
    // Both exact in a double, so the quotient is the nearest double to the rounded decimal.
    return static_cast<double>(*unidades(d, aCasas)) / static_cast<double>(potencia10(aCasas));
}

qint64 MoneyCents(double aValor) {
    if (!std::isfinite(aValor)) return 0;
    const std::optional<qint64> c = unidades(digitos(aValor), 2);
    if (!c || *c > potencia10(18) * 9 || *c < -potencia10(18) * 9)
        throw EConvertError(QStringLiteral("Valor fora do limite para dinheiro"));
    return *c;
}

double MoneyFromCents(qint64 aCentavos) { return static_cast<double>(aCentavos) / 100.0; }

double RoundMoney(double aValor) { return RoundABNT(aValor, 2); }

int CompareMoney(double a, double b) {
    const qint64 ca = MoneyCents(a);
    const qint64 cb = MoneyCents(b);
    return ca < cb ? -1 : (ca > cb ? 1 : 0);
}

bool SameMoney(double a, double b) { return MoneyCents(a) == MoneyCents(b); }

}  // namespace zunfo
