/*
 * Builds money values from integers, cents, doubles, text and QVariants, does arithmetic on them
 * and writes them back as text. Scaling, sums and products are worked out in 128 bits, where two
 * 64-bit operands cannot overflow, and ajusta then narrows the result or raises. Products and
 * quotients pass through divideParaPar first, so rounding works on the exact value. TryFromText
 * holds the one text parser; FromText and the text cases of FromVariant rely on it and turn a
 * refusal into EConvertError.
 */
#include "core/uCurrency.h"

#include "core/Exceptions.h"
#include "core/uArredondamento.h"

#include <QByteArray>
#include <cfenv>
#include <cmath>
#include <limits>
#include <ostream>

namespace zunfo {

namespace {

using i128 = __int128;

constexpr i128 kMaximo = std::numeric_limits<qint64>::max();
constexpr i128 kMinimo = std::numeric_limits<qint64>::min();

[[noreturn]] void estouro() { throw Exception(QStringLiteral("Valor fora do limite do tipo Currency")); }

// Gate from 128 to 64 bits. It raises before the caller assigns, so a += that overflows leaves the
// left operand with its old value.
qint64 ajusta(i128 v) {
    if (v > kMaximo || v < kMinimo) estouro();
    return static_cast<qint64>(v);
}

// n / d rounded half to even; d > 0.
i128 divideParaPar(i128 n, i128 d) {
    // Works on magnitudes so both signs round alike. With d = 10000, n = 25000 gives q 2 and r
    // 5000, an exact half, and the even 2 stays; n = 35000 gives 3 with the same half and goes up
    // to 4.
    const bool negativo = n < 0;
    const i128 a = negativo ? -n : n;
    i128 q = a / d;
    const i128 r = a % d;
    if (2 * r > d || (2 * r == d && (q & 1) != 0)) ++q;
    return negativo ? -q : q;
}

[[noreturn]] void textoInvalido(const QString& texto) {
    throw EConvertError(QStringLiteral("'%1' não é um valor monetário válido").arg(texto));
}

}  // namespace

Currency Currency::FromInt(qint64 inteiro) { return Currency(ajusta(static_cast<i128>(inteiro) * kEscala)); }

Currency Currency::FromCents(qint64 centavos) { return Currency(ajusta(static_cast<i128>(centavos) * 100)); }

qint64 Currency::Cents() const { return DivideABNT(m_valor, 100); }

Currency Currency::FromDouble(double valor) {
    // NaN compares false against both limits below, so it has to be caught here, before the cast
    // to an integer.
    if (!std::isfinite(valor)) throw EConvertError(QStringLiteral("Valor não numérico para Currency"));
    const double escalado = valor * kEscala;
    // 2^63 is exactly representable; anything at or past it does not fit.
    if (escalado >= 9223372036854775808.0 || escalado < -9223372036854775808.0)
        throw EConvertError(QStringLiteral("Valor fora do limite do tipo Currency"));
    // nearbyint follows the current rounding mode, so the mode is set to nearest-even and then put
    // back for the code that runs afterwards. 0.03125 scales to exactly 312.5 and becomes 312,
    // that is 0.0312.
    const int modo = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double arredondado = std::nearbyint(escalado);
    std::fesetround(modo);
    return Currency(static_cast<qint64>(arredondado));
}

std::optional<Currency> Currency::TryFromText(const QString& texto) {
    const QString t = texto.trimmed();
    int i = 0;
    bool negativo = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negativo = t[i] == QLatin1Char('-');
        ++i;
    }
    i128 inteiro = 0;
    int digitos = 0;
    for (; i < t.size() && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9'); ++i, ++digitos) {
        inteiro = inteiro * 10 + (t[i].unicode() - '0');
        // Tested at each digit, so inteiro is at most 2^63 − 1 before the next multiplication and
        // a long text cannot overflow the 128 bits.
        if (inteiro > kMaximo) return std::nullopt;
    }
    // Up to four decimals kept exactly; the rest only decides the rounding.
    i128 fracao = 0;
    int casas = 0;
    bool depoisMetade = false;  // something non-zero after the fifth decimal
    int quinta = -1;
    if (i < t.size() && t[i] == QLatin1Char('.')) {
        for (++i; i < t.size() && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9'); ++i, ++digitos) {
            const int d = t[i].unicode() - '0';
            if (casas < 4) {
                fracao = fracao * 10 + d;
                ++casas;
            } else if (quinta < 0) {
                quinta = d;
            } else if (d != 0) {
                depoisMetade = true;
            }
        }
    }
    // Leftover characters, as in "1,5" or "1e3", refuse the text. digitos counts both sides of the
    // point, so ".5" and "3." pass while "." and "-" do not.
    if (i != t.size() || digitos == 0) return std::nullopt;
    // Fills the missing places: "0.5" leaves fracao at 5 after one place and needs 5000.
    for (; casas < 4; ++casas) fracao *= 10;
    i128 v = inteiro * kEscala + fracao;
    // "1.00005" gives v 10000 and an exact half, so it stays; "1.00015" gives 10001, odd, and
    // becomes 10002; "1.000050001" is past the half and goes up to 10001.
    if (quinta > 5 || (quinta == 5 && (depoisMetade || (v & 1) != 0))) ++v;
    if (negativo) v = -v;
    // Checked after the sign is applied, since the negative side reaches one ten-thousandth
    // further than the positive.
    if (v > kMaximo || v < kMinimo) return std::nullopt;
    return Currency(static_cast<qint64>(v));
}

Currency Currency::FromText(const QString& texto) {
    if (auto c = TryFromText(texto)) return *c;
    textoInvalido(texto);
}

Currency Currency::FromVariant(const QVariant& valor) {
    if (!valor.isValid() || valor.isNull()) return Currency();
    switch (valor.typeId()) {
    case QMetaType::QString:
        return FromText(valor.toString());
    case QMetaType::QByteArray:
        return FromText(QString::fromLatin1(valor.toByteArray()));
    case QMetaType::Double:
    case QMetaType::Float:
        return FromDouble(valor.toDouble());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::LongLong:
    case QMetaType::Long:
        return FromInt(valor.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULongLong:
    case QMetaType::ULong: {
        const qulonglong u = valor.toULongLong();
        // Past the signed maximum the cast below would come out negative instead of failing.
        // FromInt still checks the range after scaling.
        if (u > static_cast<qulonglong>(std::numeric_limits<qint64>::max())) estouro();
        return FromInt(static_cast<qint64>(u));
    }
    default:
        throw EConvertError(QStringLiteral("Tipo %1 não converte para Currency").arg(QString::fromLatin1(valor.typeName())));
    }
}

QString Currency::ToText() const {
    static_assert(kEscala == 10000, "four decimals");
    // Digit by digit from the right: written for every value of every statement, where
    // QString::arg cost several times the rest. The unsigned magnitude keeps the smallest
    // value's sign and digits.
    const bool negativo = m_valor < 0;
    quint64 a = negativo ? 0 - static_cast<quint64>(m_valor) : static_cast<quint64>(m_valor);
    char texto[32];
    int p = sizeof texto;
    // Runs four times even when a is 0, and the do-while writes at least one digit before the
    // point, so a raw value of -5 comes out as "-0.0005".
    for (int k = 0; k < 4; ++k, a /= 10) texto[--p] = static_cast<char>('0' + a % 10);
    texto[--p] = '.';
    do {
        texto[--p] = static_cast<char>('0' + a % 10);
        a /= 10;
    } while (a != 0);
    if (negativo) texto[--p] = '-';
    return QString::fromLatin1(texto + p, static_cast<qsizetype>(sizeof texto) - p);
}

// Widened before negating, because the opposite of the smallest 64-bit value does not fit in 64
// bits and has to raise.
Currency Currency::operator-() const { return Currency(ajusta(-static_cast<i128>(m_valor))); }

Currency& Currency::operator+=(Currency outro) {
    m_valor = ajusta(static_cast<i128>(m_valor) + outro.m_valor);
    return *this;
}

Currency& Currency::operator-=(Currency outro) {
    m_valor = ajusta(static_cast<i128>(m_valor) - outro.m_valor);
    return *this;
}

Currency& Currency::operator*=(qint64 fator) {
    m_valor = ajusta(static_cast<i128>(m_valor) * fator);
    return *this;
}

Currency operator*(Currency a, Currency b) {
    // Both raws carry the scale, so one division takes the extra one out: 1.5 × 2 is 15000 × 20000
    // = 300000000, and / 10000 gives 30000, or 3.0000.
    return Currency(ajusta(divideParaPar(static_cast<i128>(a.m_valor) * b.m_valor, Currency::kEscala)));
}

Currency operator/(Currency a, qint64 divisor) {
    if (divisor == 0) throw Exception(QStringLiteral("Divisão por zero"));
    i128 n = a.m_valor;
    i128 d = divisor;
    // divideParaPar needs d > 0, so a negative divisor hands its sign to n: 10 / -3 becomes
    // -100000 / 3, which rounds to -33333, or -3.3333.
    if (d < 0) {
        n = -n;
        d = -d;
    }
    return Currency(ajusta(divideParaPar(n, d)));
}

std::ostream& operator<<(std::ostream& os, const Currency& valor) { return os << valor.ToText().toStdString(); }

}  // namespace zunfo
