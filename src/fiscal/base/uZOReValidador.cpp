/*
 * Checks one document number by its kind and answers with an empty text or a message that names
 * the problem. The checks written here strip punctuation first, then test the length, and for CPF
 * and GTIN the digits too, before any check digit is computed. CNPJ and CPF arithmetic is left to
 * ZOReCampos and state registrations to ValidarInscricaoEstadual. The GTIN prefix check runs the
 * complete GTIN check first, so it works on a number of known length.
 */
#include "fiscal/base/uZOReValidador.h"

#include "fiscal/base/uZOReCampos.h"

namespace zunfo {

namespace {

// Other characters stay in the text, so the tests that follow still see them: "12.345-X" becomes
// "12345X".
QString SemPontuacao(const QString& s) {
    QString r;
    r.reserve(s.size());
    for (QChar c : s)
        if (c != QLatin1Char('.') && c != QLatin1Char('-') && c != QLatin1Char('/') && !c.isSpace()) r += c;
    return r;
}

// A CPF such as 111.111.111-11 satisfies the modulo 11 arithmetic, so repeated digits need a
// refusal of their own.
bool TodosIguais(const QString& s) {
    for (QChar c : s)
        if (c != s.front()) return false;
    return true;
}

// Accepts ASCII 0 to 9 alone, because ChecarGTIN computes with `unicode() - '0'`; digits of other
// scripts would give wrong values. An empty text fails.
bool SoDigitos(const QString& s) {
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return !s.isEmpty();
}

// Unlike the CPF check, this one doesn't insist on digits: letters are put in upper case and left
// for ValidarCNPJ to judge.
QString ChecarCNPJ(const QString& doc) {
    const QString n = SemPontuacao(doc).toUpper();
    if (n.size() != 14) return QStringLiteral("CNPJ deve ter 14 dígitos. (%1)").arg(doc);
    if (TodosIguais(n) || !ZOReCampos::ValidarCNPJ(n)) return QStringLiteral("CNPJ inválido. (%1)").arg(doc);
    return QString();
}

QString ChecarCPF(const QString& doc) {
    const QString n = SemPontuacao(doc);
    if (n.size() != 11 || !SoDigitos(n)) return QStringLiteral("CPF deve ter 11 dígitos. (%1)").arg(doc);
    if (TodosIguais(n) || !ZOReCampos::ValidarCPF(n)) return QStringLiteral("CPF inválido. (%1)").arg(doc);
    return QString();
}

// GS1 check digit: weights 3 and 1 alternating from the digit next to the check digit.
QString ChecarGTIN(const QString& doc) {
    const QString n = SemPontuacao(doc);
    if (!SoDigitos(n) || (n.size() != 8 && n.size() != 12 && n.size() != 13 && n.size() != 14))
        return QStringLiteral("GTIN deve ter 8, 12, 13 ou 14 dígitos. (%1)").arg(doc);
    int soma = 0;
    int peso = 3;
    // For 12345670 the products from the right are 21, 6, 15, 4, 9, 2 and 3, which add up to 60.
    // The outer modulo in the next step turns 10 - 0 into the digit 0.
    for (qsizetype i = n.size() - 2; i >= 0; --i) {
        soma += (n[i].unicode() - '0') * peso;
        peso = peso == 3 ? 1 : 3;
    }
    const int dv = (10 - soma % 10) % 10;
    if (dv != n.back().unicode() - '0') return QStringLiteral("GTIN inválido. (%1)").arg(doc);
    return QString();
}

// GS1 prefixes assigned to member organisations, to the US and Canada (the UPC range) and to
// books and serials; the restricted-circulation, coupon and unassigned ranges are refused.
bool PrefixoGS1Atribuido(int p) {
    // Both ends belong to a range: {0, 19} takes in 0 and 19 but not 20.
    struct Faixa {
        int de, ate;
    };
    static const Faixa faixas[] = {
        {0, 19},    {30, 39},   {60, 139},  {300, 380}, {383, 383}, {385, 385}, {387, 387}, {389, 390}, {400, 440},
        {450, 471}, {474, 489}, {490, 509}, {520, 521}, {528, 531}, {535, 535}, {539, 549}, {560, 560}, {569, 579},
        {590, 590}, {594, 594}, {599, 601}, {603, 609}, {611, 611}, {613, 613}, {615, 631}, {640, 649}, {680, 681},
        {690, 709}, {729, 746}, {750, 750}, {754, 755}, {759, 771}, {773, 773}, {775, 775}, {777, 780}, {784, 784},
        {786, 786}, {789, 790}, {800, 850}, {858, 860}, {865, 865}, {867, 881}, {883, 885}, {888, 888}, {890, 890},
        {893, 894}, {896, 896}, {899, 919}, {930, 951}, {955, 955}, {958, 958}, {960, 969}, {977, 979},
    };
    for (const Faixa& f : faixas)
        if (p >= f.de && p <= f.ate) return true;
    return false;
}

QString ChecarPrefixoGTIN(const QString& doc) {
    const QString n = SemPontuacao(doc);
    const QString erro = ChecarGTIN(n);
    if (!erro.isEmpty()) return erro;
    bool ok = false;
    // A 13-digit number starting with 789 is padded to 0789..., and positions 1 to 3 give 789; a
    // 12-digit number gets two zeros in front.
    int prefixo = 0;
    if (n.size() == 8) {
        // GTIN-8 starting with 0 (velocity codes) or 2 (internal use) is not for trade.
        if (n[0] == QLatin1Char('0') || n[0] == QLatin1Char('2'))
            return QStringLiteral("Prefixo do GTIN inválido. (%1)").arg(doc);
        prefixo = n.left(3).toInt(&ok);
    } else {
        // The GS1 prefix sits after the indicator digit of the 14-digit form.
        prefixo = ZOReCampos::PreencheZerosEsquerda(n, 14).mid(1, 3).toInt(&ok);
    }
    if (!ok || !PrefixoGS1Atribuido(prefixo)) return QStringLiteral("Prefixo do GTIN inválido. (%1)").arg(doc);
    return QString();
}

}  // namespace

QString ValidarDocumento(TZOReValTipoDocto TipoDocto, const QString& Documento, const QString& Complemento) {
    switch (TipoDocto) {
        case TZOReValTipoDocto::docCNPJ:
            return ChecarCNPJ(Documento);
        case TZOReValTipoDocto::docCPF:
            return ChecarCPF(Documento);
        case TZOReValTipoDocto::docInscEst:
            return ValidarInscricaoEstadual(Documento, Complemento);
        case TZOReValTipoDocto::docGTIN:
            return ChecarGTIN(Documento);
        case TZOReValTipoDocto::docPrefixoGTIN:
            return ChecarPrefixoGTIN(Documento);
    }
    // Reached only by a value outside the enumeration.
    return QStringLiteral("Tipo de documento desconhecido.");
}

}  // namespace zunfo
