/*
 * Writes an amount in Portuguese words. The value becomes a whole number of cents first, so reais
 * and centavos are then split with integer arithmetic: 1234.50 gives 123450 cents, 1234 reais and
 * 50 centavos. Inteiro cuts the reais into three-digit groups, Ate999 words each group, and
 * ValorPorExtenso adds the currency names.
 */
#include "platform/uExtenso.h"

#include <QStringList>
#include <cmath>

namespace zunfo::platform {
namespace {

const char* const kUnidades[] = {"", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove",
                                 "dez", "onze", "doze", "treze", "quatorze", "quinze", "dezesseis", "dezessete",
                                 "dezoito", "dezenove"};
// Indexed by the tens digit; the first two stay empty because values below twenty come from
// kUnidades.
const char* const kDezenas[] = {"", "", "vinte", "trinta", "quarenta", "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
const char* const kCentenas[] = {"", "cento", "duzentos", "trezentos", "quatrocentos", "quinhentos", "seiscentos",
                                 "setecentos", "oitocentos", "novecentos"};

// 1..999.
QString Ate999(int n) {
    // Only exactly 100 is "cem"; 101 takes "cento" from the table and becomes "cento e um".
    if (n == 100) return QStringLiteral("cem");
    QStringList partes;
    if (n >= 100) partes << QString::fromUtf8(kCentenas[n / 100]);
    const int resto = n % 100;
    if (resto >= 20) {
        partes << QString::fromUtf8(kDezenas[resto / 10]);
        if (resto % 10) partes << QString::fromUtf8(kUnidades[resto % 10]);
    } else if (resto > 0) {
        partes << QString::fromUtf8(kUnidades[resto]);
    }
    return partes.join(QStringLiteral(" e "));
}

// A whole number: groups of three digits joined the Brazilian way ("mil e cem", "mil duzentos e um").
QString Inteiro(qint64 n) {
    struct Escala {
        qint64 valor;
        const char* um;
        const char* varios;
    };
    static const Escala escalas[] = {{1000000000000LL, "trilhão", "trilhões"},
                                     {1000000000LL, "bilhão", "bilhões"},
                                     {1000000LL, "milhão", "milhões"},
                                     {1000LL, "mil", "mil"},
                                     {1LL, "", ""}};
    QStringList grupos;
    int ultimo = 0;
    for (const Escala& e : escalas) {
        // Isolates one group: for 1234567 at the thousands, 1234567 / 1000 % 1000 is 234.
        const int g = int(n / e.valor % 1000);
        if (g == 0) continue;
        QString t;
        // One thousand is plain "mil", never "um mil".
        if (e.valor == 1000 && g == 1) t = QStringLiteral("mil");
        else if (e.valor == 1) t = Ate999(g);
        else t = Ate999(g) + QLatin1Char(' ') + QString::fromUtf8(g == 1 ? e.um : e.varios);
        grupos << t;
        ultimo = g;
    }
    // Zero leaves no group and gives an empty string; a single group needs no joining.
    if (grupos.size() <= 1) return grupos.value(0);
    // "e" before the last group when it is below one hundred or a round hundred.
    const QString fim = grupos.takeLast();
    // 1100 ends in 100 and gives "mil e cem"; 1234 ends in 234 and gives "mil duzentos e trinta e
    // quatro".
    const bool comE = ultimo < 100 || ultimo % 100 == 0;
    return grupos.join(QLatin1Char(' ')) + (comE ? QStringLiteral(" e ") : QStringLiteral(" ")) + fim;
}

}  // namespace

QString ValorPorExtenso(double valor) {
    // Rounding before the split carries into the reais: 1.999 becomes 200 cents, so "dois reais"
    // and not one real and 100 centavos.
    const qint64 centavosTotal = qint64(std::llround(std::fabs(valor) * 100.0));
    const qint64 reais = centavosTotal / 100;
    const int centavos = int(centavosTotal % 100);
    QString r;
    if (reais > 0) {
        r = Inteiro(reais);
        // "um milhão de reais", but "um milhão e cem mil reais".
        if (reais >= 1000000 && reais % 1000000 == 0) r += QStringLiteral(" de");
        r += reais == 1 ? QStringLiteral(" real") : QStringLiteral(" reais");
    }
    if (centavos > 0) {
        if (!r.isEmpty()) r += QStringLiteral(" e ");
        r += Ate999(centavos) + (centavos == 1 ? QStringLiteral(" centavo") : QStringLiteral(" centavos"));
    }
    // Reached when the amount rounds to no cents at all, such as 0.004.
    if (r.isEmpty()) r = QStringLiteral("zero reais");
    return r;
}

}  // namespace zunfo::platform
