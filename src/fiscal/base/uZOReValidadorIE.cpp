// State registrations (inscrição estadual): lengths, prefixes and check digits of each of
// the 27 states, as each state publishes them through SINTEGRA.
#include "fiscal/base/uZOReValidador.h"

#include <QHash>

#include <functional>
#include <initializer_list>

namespace zunfo {

namespace {

int D(const QString& n, int i) { return n[i].unicode() - '0'; }

// Weights applied from the first digit onward, one per weight.
int Soma(const QString& n, std::initializer_list<int> pesos, int inicio = 0) {
    int s = 0;
    int i = inicio;
    for (int p : pesos) s += D(n, i++) * p;
    return s;
}

// Weights from `maior` down to 2 over the first (maior - 1) digits.
int SomaDecrescente(const QString& n, int maior, int inicio = 0) {
    int s = 0;
    for (int p = maior, i = inicio; p >= 2; --p, ++i) s += D(n, i) * p;
    return s;
}

// The common rule: remainder 0 or 1 gives 0, otherwise 11 minus the remainder.
int Mod11(int soma) {
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

// 11 minus the remainder; 10 and 11 lose their ten (Pernambuco's old number, Rondônia).
int Mod11MenosDez(int soma) {
    const int d = 11 - soma % 11;
    return d >= 10 ? d - 10 : d;
}

// The sum times ten, modulo 11, with 10 giving 0 (Alagoas, Rio Grande do Norte).
int Mod11x10(int soma) {
    const int r = soma * 10 % 11;
    return r == 10 ? 0 : r;
}

bool Tem(const QString& n, int tamanho) { return n.size() == tamanho; }
bool Comeca(const QString& n, std::initializer_list<const char*> prefixos) {
    for (const char* p : prefixos)
        if (n.startsWith(QLatin1String(p))) return true;
    return false;
}

// Nine digits, weights 9..2 over the first eight, the common rule.
bool NoveDigitosPadrao(const QString& n) { return Tem(n, 9) && Mod11(SomaDecrescente(n, 9)) == D(n, 8); }

// Acre and the Federal District: 13 digits, two check digits.
bool DoisDigitos13(const QString& n) {
    if (!Tem(n, 13)) return false;
    const int d1 = Mod11(Soma(n, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    if (d1 != D(n, 11)) return false;
    return Mod11(Soma(n, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == D(n, 12);
}

bool AC(const QString& n) { return Comeca(n, {"01"}) && DoisDigitos13(n); }

bool AL(const QString& n) {
    // 24, then the kind of company: 0 normal, 3 rural producer, 5 substitute, 7 street vendor, 8 micro.
    if (!Tem(n, 9) || !Comeca(n, {"24"}) || !QStringLiteral("03578").contains(n[2])) return false;
    return Mod11x10(SomaDecrescente(n, 9)) == D(n, 8);
}

bool AP(const QString& n) {
    if (!Tem(n, 9) || !Comeca(n, {"03"})) return false;
    const qint64 base = n.left(8).toLongLong();
    int p = 0, d = 0;
    if (base <= 3017000) {
        p = 5;
        d = 0;
    } else if (base <= 3019022) {
        p = 9;
        d = 1;
    }
    int dv = 11 - (p + SomaDecrescente(n, 9)) % 11;
    if (dv == 10) dv = 0;
    if (dv == 11) dv = d;
    return dv == D(n, 8);
}

bool AM(const QString& n) {
    if (!Tem(n, 9)) return false;
    const int s = SomaDecrescente(n, 9);
    return (s < 11 ? 11 - s : Mod11(s)) == D(n, 8);
}

bool BA(const QString& n) {
    if (!Tem(n, 8) && !Tem(n, 9)) return false;
    // The first digit (eight-digit numbers) or the second (nine) chooses modulo 10 or 11.
    const int chave = D(n, n.size() == 8 ? 0 : 1);
    const bool modulo10 = chave <= 5 || chave == 8;
    auto dv = [&](int soma) {
        if (modulo10) return soma % 10 == 0 ? 0 : 10 - soma % 10;
        return Mod11(soma);
    };
    const int base = static_cast<int>(n.size()) - 2;
    // The second check digit comes first, over the base; the first then over base and second.
    int s2 = 0;
    for (int i = 0; i < base; ++i) s2 += D(n, i) * (base + 1 - i);
    const int d2 = dv(s2);
    if (d2 != D(n, base + 1)) return false;
    int s1 = 0;
    for (int i = 0; i < base; ++i) s1 += D(n, i) * (base + 2 - i);
    s1 += d2 * 2;
    return dv(s1) == D(n, base);
}

bool CE(const QString& n) { return NoveDigitosPadrao(n); }

bool DF(const QString& n) { return Comeca(n, {"07", "08"}) && DoisDigitos13(n); }

bool ES(const QString& n) { return NoveDigitosPadrao(n); }

bool GO(const QString& n) {
    if (!Tem(n, 9) || !Comeca(n, {"10", "11", "15", "20", "21", "22", "23", "24", "25", "26", "27", "28", "29"}))
        return false;
    const QString base = n.left(8);
    // This one number was issued with either digit.
    if (base == QLatin1String("11094402")) return D(n, 8) == 0 || D(n, 8) == 1;
    const int r = SomaDecrescente(n, 9) % 11;
    int dv = 11 - r;
    if (r == 0)
        dv = 0;
    else if (r == 1) {
        const qint64 v = base.toLongLong();
        dv = v >= 10103105 && v <= 10119997 ? 1 : 0;
    }
    return dv == D(n, 8);
}

bool MA(const QString& n) { return Comeca(n, {"12"}) && NoveDigitosPadrao(n); }

bool MT(const QString& n) {
    if (n.size() > 11) return false;
    const QString m = n.rightJustified(11, QLatin1Char('0'));
    return Mod11(Soma(m, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == D(m, 10);
}

bool MS(const QString& n) { return Comeca(n, {"28", "50"}) && NoveDigitosPadrao(n); }

bool MG(const QString& n) {
    if (!Tem(n, 13)) return false;
    // First digit: a 0 goes in after the city code; weights 1, 2, 1, 2 ... and the digits of
    // each product are added; the digit completes the sum to the next ten.
    const QString m = n.left(3) + QLatin1Char('0') + n.mid(3, 8);
    int s = 0;
    for (int i = 0; i < 12; ++i) {
        const int p = D(m, i) * (i % 2 == 0 ? 1 : 2);
        s += p / 10 + p % 10;
    }
    const int d1 = (10 - s % 10) % 10;
    if (d1 != D(n, 11)) return false;
    return Mod11(Soma(n, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2})) == D(n, 12);
}

bool PA(const QString& n) { return Comeca(n, {"15", "75", "76", "77", "78", "79"}) && NoveDigitosPadrao(n); }

bool PB(const QString& n) { return NoveDigitosPadrao(n); }

bool PR(const QString& n) {
    if (!Tem(n, 10)) return false;
    if (Mod11(Soma(n, {3, 2, 7, 6, 5, 4, 3, 2})) != D(n, 8)) return false;
    return Mod11(Soma(n, {4, 3, 2, 7, 6, 5, 4, 3, 2})) == D(n, 9);
}

bool PE(const QString& n) {
    if (Tem(n, 9)) {  // e-Fisco
        if (Mod11(SomaDecrescente(n, 8)) != D(n, 7)) return false;
        return Mod11(SomaDecrescente(n, 9)) == D(n, 8);
    }
    if (Tem(n, 14))  // the earlier number (CACEPE)
        return Mod11MenosDez(Soma(n, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2})) == D(n, 13);
    return false;
}

bool PI(const QString& n) { return NoveDigitosPadrao(n); }

bool RJ(const QString& n) { return Tem(n, 8) && Mod11(Soma(n, {2, 7, 6, 5, 4, 3, 2})) == D(n, 7); }

bool RN(const QString& n) {
    if (!Comeca(n, {"20"})) return false;
    if (Tem(n, 9)) return Mod11x10(SomaDecrescente(n, 9)) == D(n, 8);
    if (Tem(n, 10)) return Mod11x10(SomaDecrescente(n, 10)) == D(n, 9);
    return false;
}

bool RS(const QString& n) { return Tem(n, 10) && Mod11(Soma(n, {2, 9, 8, 7, 6, 5, 4, 3, 2})) == D(n, 9); }

bool RO(const QString& n) {
    if (Tem(n, 14)) return Mod11MenosDez(Soma(n, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == D(n, 13);
    // Before 2000: the city code, five digits and the check digit over those five.
    if (Tem(n, 9)) return Mod11MenosDez(Soma(n, {6, 5, 4, 3, 2}, 3)) == D(n, 8);
    return false;
}

bool RR(const QString& n) {
    if (!Tem(n, 9) || !Comeca(n, {"24"})) return false;
    return Soma(n, {1, 2, 3, 4, 5, 6, 7, 8}) % 9 == D(n, 8);
}

bool SC(const QString& n) { return NoveDigitosPadrao(n); }

// The remainder's last digit (10 gives 0).
int RestoSP(int soma) { return soma % 11 % 10; }

bool SP(const QString& n) {
    if (Tem(n, 12)) {
        if (RestoSP(Soma(n, {1, 3, 4, 5, 6, 7, 8, 10})) != D(n, 8)) return false;
        return RestoSP(Soma(n, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2})) == D(n, 11);
    }
    return false;
}

// A rural producer of São Paulo: P, eight digits, the check digit, three digits.
bool SPProdutorRural(const QString& n) {
    if (n.size() != 13 || n[0] != QLatin1Char('P')) return false;
    const QString m = n.mid(1);
    for (QChar c : m)
        if (!c.isDigit()) return false;
    return RestoSP(Soma(m, {1, 3, 4, 5, 6, 7, 8, 10})) == D(m, 8);
}

bool SE(const QString& n) { return NoveDigitosPadrao(n); }

bool TO(const QString& n) {
    if (Tem(n, 9)) return NoveDigitosPadrao(n);
    if (!Tem(n, 11)) return false;
    // Digits 3 and 4 are the kind of company and stay out of the sum.
    const QString tipo = n.mid(2, 2);
    if (tipo != QLatin1String("01") && tipo != QLatin1String("02") && tipo != QLatin1String("03") &&
        tipo != QLatin1String("99"))
        return false;
    return NoveDigitosPadrao(n.left(2) + n.mid(4));
}

using Regra = bool (*)(const QString&);

const QHash<QString, Regra>& Regras() {
    static const QHash<QString, Regra> r{
        {"AC", AC}, {"AL", AL}, {"AP", AP}, {"AM", AM}, {"BA", BA}, {"CE", CE}, {"DF", DF}, {"ES", ES}, {"GO", GO},
        {"MA", MA}, {"MT", MT}, {"MS", MS}, {"MG", MG}, {"PA", PA}, {"PB", PB}, {"PR", PR}, {"PE", PE}, {"PI", PI},
        {"RJ", RJ}, {"RN", RN}, {"RS", RS}, {"RO", RO}, {"RR", RR}, {"SC", SC}, {"SP", SP}, {"SE", SE}, {"TO", TO},
    };
    return r;
}

}  // namespace

QString ValidarInscricaoEstadual(const QString& IE, const QString& UF) {
    const QString uf = UF.trimmed().toUpper();
    const auto regra = Regras().constFind(uf);
    if (regra == Regras().cend()) return QStringLiteral("UF inválida: \"%1\"").arg(UF);

    QString n;
    for (QChar c : IE)
        if (c != QLatin1Char('.') && c != QLatin1Char('-') && c != QLatin1Char('/') && !c.isSpace()) n += c.toUpper();
    if (n == QLatin1String("ISENTO")) return QString();

    const QString invalida = QStringLiteral("Inscrição Estadual inválida para %1. (%2)").arg(uf, IE);
    if (uf == QLatin1String("SP") && n.startsWith(QLatin1Char('P'))) return SPProdutorRural(n) ? QString() : invalida;
    if (n.isEmpty()) return invalida;
    for (QChar c : n)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return invalida;
    return (*regra)(n) ? QString() : invalida;
}

}  // namespace zunfo
