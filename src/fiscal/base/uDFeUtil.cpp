/*
 * Builds, checks and takes apart the 44-digit access keys of Brazilian fiscal documents, validates
 * the codes that go into those documents and edits their XML as plain text. The key functions
 * share one layout: GerarChaveAcesso writes the fields at fixed positions, the Extrair functions
 * read them back from there, and ValidarChave combines both with DigitoModulo11. The XML helpers
 * search strings and do not parse, so they depend on how the text is written. City lookups go
 * through one shared table, used under its lock.
 */
#include "fiscal/base/uDFeUtil.h"

#include "core/uClock.h"
#include "core/uPaths.h"
#include "core/uWin1252.h"
#include "fiscal/base/uDFeConfiguracoes.h"
#include "fiscal/base/uDFeExcecao.h"
#include "fiscal/base/uZOReCampos.h"
#include "fiscal/base/uZOReConversao.h"
#include "fiscal/base/uZOReDFe.h"
#include "fiscal/base/uZOReFusoHorario.h"
#include "fiscal/base/uZOReIBGE.h"
#include "fiscal/base/uZOReValidador.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QSet>

#include <algorithm>

namespace zunfo {

namespace {

QString Digitos(const QString& s) { return ZOReCampos::SomenteDigitos(s); }

// Left-padded with zeros to the width; a longer text keeps its leftmost characters.
QString Parte(qint64 valor, int largura) {
    const QString s = QString::number(valor);
    return s.size() > largura ? s.left(largura) : s.rightJustified(largura, QLatin1Char('0'));
}

QString ParteTexto(const QString& s, int largura) {
    return s.size() > largura ? s.left(largura) : s.rightJustified(largura, QLatin1Char('0'));
}

// Text that is empty, not a number or too large for an int gives 0, so callers cannot tell it from
// a real zero.
int InteiroOuZero(const QString& s) {
    bool ok = false;
    const int v = s.toInt(&ok);
    return ok ? v : 0;
}

// The text as an integer, or the conversion error the callers expect.
int InteiroOuErro(const QString& s) {
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    if (!ok) throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(s));
    return v;
}

// Accepts ASCII digits only, and an empty text counts as not numeric; callers rely on this before
// they use toInt or digitValue.
bool SoDigitos(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

int AnoCorrente2Digitos() { return Clock::Now().date().year() % 100; }

const QString kDSig = QStringLiteral("http://www.w3.org/2000/09/xmldsig#");

}  // namespace

// Weights run from the rightmost digit to the left, going back to pesoInicial after pesoFinal.
// Characters that are not digits are skipped without using up a weight. With weights 2 to 9, "123"
// sums 3*2 + 2*3 + 1*4 = 16, the remainder is 5 and the digit is 6. Remainders 0 and 1 would give
// 11 and 10, so both become 0.
int DigitoModulo11(const QString& valor, int pesoInicial, int pesoFinal) {
    int soma = 0;
    int peso = pesoInicial;
    for (qsizetype i = valor.size() - 1; i >= 0; --i) {
        const QChar c = valor[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) continue;
        soma += (c.unicode() - '0') * peso;
        peso = peso >= pesoFinal ? pesoInicial : peso + 1;
    }
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

// ---- Access keys -----------------------------------------------------------------------------

QString GerarChaveAcesso(int AUF, const QDateTime& ADataEmissao, const QString& ACNPJCPF, int AModelo, int ASerie,
                         int ANumero, int ATipoEmissao, int ACodigo, int APrefixoCodigo) {
    int codigo = ACodigo;
    // Both 0 and -1 ask for a random code, redrawn until it differs from the document number and
    // is not on the forbidden list. Anything below -1 forces code 0, and a positive code is taken
    // without this check.
    if (codigo == -1 || codigo == 0) {
        do {
            codigo = static_cast<int>(QRandomGenerator::global()->bounded(99999999));
        } while (!ValidarCodigoNumerico(codigo, ANumero, 8));
    } else if (codigo < -1) {
        codigo = 0;
    }

    // The key carries the year and month of the issuer's state, not of the zone the date came in:
    // 01:00 UTC on 1 February is still January in a state at UTC-3. An invalid date passes through
    // and ends up as "0000".
    const QDateTime local =
        ADataEmissao.isValid() ? ADataEmissao.toTimeZone(ZOReFuso::FusoDoCodigoUF(AUF)) : ADataEmissao;
    // Fixed widths 2, 4, 14, 2, 3, 9 and 1 fill positions 0 to 34. An 11-digit CPF gets three
    // zeros in front, which is why ExtrairCNPJCPFChaveAcesso reads it from position 9.
    QString chave = Parte(AUF, 2) + ParteTexto(local.toString(QStringLiteral("yyMM")), 4) +
                    ParteTexto(Digitos(ACNPJCPF), 14) + Parte(AModelo, 2) + Parte(ASerie, 3) + Parte(ANumero, 9) +
                    Parte(ATipoEmissao, 1);
    // Positions 35 to 42 hold either eight digits of code or one prefix digit and seven of code.
    // Both give 43 digits, and the check digit makes 44.
    chave += APrefixoCodigo >= 0 ? Parte(APrefixoCodigo, 1) + Parte(codigo, 7) : Parte(codigo, 8);
    return chave + QString::number(DigitoModulo11(chave));
}

// Blanks and other separators are dropped first, so a formatted key passes too. The check digit,
// state, month and issuer's document must all be right; an exception from any of these checks
// counts as an invalid key.
bool ValidarChave(const QString& Chave) {
    const QString c = Digitos(Chave);
    if (c.size() != 44) return false;
    try {
        if (DigitoModulo11(c.left(43)) != c[43].digitValue()) return false;
        if (!ValidarCodigoUF(c.left(2).toInt())) return false;
        if (!ValidarAAMM(c.mid(2, 4))) return false;
        const QString doc = ExtrairCNPJCPFChaveAcesso(c);
        return doc.size() == 11 ? ValidarCPF(doc) : ValidarCNPJ(doc);
    } catch (const std::exception&) {
        return false;
    }
}

QString FormatarChaveAcesso(const QString& AChaveAcesso) {
    const QString c = Digitos(AChaveAcesso);
    QString r;
    for (qsizetype i = 0; i < c.size(); i += 4) r += c.mid(i, 4) + QLatin1Char(' ');
    return r.trimmed();
}

// "1234" is padded to "000001234" and comes out as "000.001.234". Text longer than nine characters
// keeps its first nine.
QString FormatarNumeroDocumentoFiscal(const QString& AValue) {
    const QString n = ParteTexto(AValue.trimmed(), 9);
    return n.left(3) + QLatin1Char('.') + n.mid(3, 3) + QLatin1Char('.') + n.mid(6, 3);
}

int ExtrairUFChaveAcesso(const QString& AChave) { return InteiroOuZero(Digitos(AChave).left(2)); }

// Cuts the text as given, without dropping separators first, so the key must come as bare digits
// for position 20 to be the model.
QString ExtrairModeloChaveAcesso(const QString& AChave) { return AChave.mid(20, 2); }

int ExtrairSerieChaveAcesso(const QString& AChave) {
    const QString c = Digitos(AChave);
    // Model 59 has nine digits in this place where the other models have three.
    return InteiroOuZero(ExtrairModeloChaveAcesso(AChave) == QLatin1String("59") ? c.mid(22, 9) : c.mid(22, 3));
}

// The code's place depends on the model: six digits from 37 for model 59, seven from 36 for 62, 66
// and 99, whose position 35 is the prefix digit, and eight from 35 for the rest. A model that is
// not a number raises EConvertError, where the neighbouring functions would return 0.
int ExtrairCodigoChaveAcesso(const QString& AChave) {
    const QString c = Digitos(AChave);
    const int modelo = InteiroOuErro(ExtrairModeloChaveAcesso(AChave));
    if (modelo == 59) return InteiroOuZero(c.mid(37, 6));
    if (modelo == 62 || modelo == 66 || modelo == 99) return InteiroOuZero(c.mid(36, 7));
    return InteiroOuZero(c.mid(35, 8));
}

int ExtrairTipoEmissaoChaveAcesso(const QString& AChave) {
    if (ExtrairModeloChaveAcesso(AChave) == QLatin1String("59")) return 0;
    return InteiroOuZero(Digitos(AChave).mid(34, 1));
}

int ExtrairDigitoChaveAcesso(const QString& AChave) {
    const QString c = Digitos(AChave);
    return c.isEmpty() ? 0 : c.back().digitValue();
}

// The key does not say whether the issuer is a person or a company, so this is deduced from model,
// series and emission type. A model 55 key with series 920 and an emission type other than 3 gives
// the 11 digits from position 9, leaving out the padding zeros; with series 1 it gives all 14 from
// position 6.
QString ExtrairCNPJCPFChaveAcesso(const QString& AChave) {
    const QString c = Digitos(AChave);
    const QString modelo = c.mid(20, 2);
    const int serie = ExtrairSerieChaveAcesso(c);
    const int tpEmis = ExtrairTipoEmissaoChaveAcesso(c);
    bool cpf = false;
    // With emission type 3 the series is ignored and the digit at position 29, inside the document
    // number, decides.
    if (modelo == QLatin1String("55") || modelo == QLatin1String("65"))
        cpf = tpEmis == 3 ? c.mid(29, 1) == QLatin1String("2") : serie >= 910 && serie <= 969;
    else if (modelo == QLatin1String("57"))
        cpf = tpEmis == 3;
    else if (modelo == QLatin1String("58"))
        cpf = serie >= 920 && serie <= 969;
    return cpf ? c.mid(9, 11) : c.mid(6, 14);
}

// Rejects a code equal to the document number and codes that are easy to guess: repeated digits
// and runs such as 12345678. The last entry of each list is the run starting at zero, written
// without that zero, as 1234567 for "01234567". Widths other than 7 and 8 only exclude 0.
bool ValidarCodigoNumerico(int ACodigo, int ANumero, int ADigitos) {
    if (ACodigo == ANumero) return false;
    static const int proibidos7[] = {0,       1111111, 2222222, 3333333, 4444444, 5555555, 6666666,
                                     7777777, 8888888, 9999999, 1234567, 2345678, 3456789, 4567890,
                                     5678901, 6789012, 7890123, 8901234, 9012345, 123456};
    static const int proibidos8[] = {0,        11111111, 22222222, 33333333, 44444444, 55555555, 66666666,
                                     77777777, 88888888, 99999999, 12345678, 23456789, 34567890, 45678901,
                                     56789012, 67890123, 78901234, 89012345, 90123456, 1234567};
    if (ADigitos == 7) return std::find(std::begin(proibidos7), std::end(proibidos7), ACodigo) == std::end(proibidos7);
    if (ADigitos == 8) return std::find(std::begin(proibidos8), std::end(proibidos8), ACodigo) == std::end(proibidos8);
    return ACodigo != 0;
}

// ---- Code checks -----------------------------------------------------------------------------

bool ValidarCodigoUF(int AUF) { return AUF == 90 || AUF == 91 || !CodigoUFToSiglaUF(AUF).isEmpty(); }

bool ValidarUF(const QString& AUF) { return AUF == QLatin1String("EX") || SiglaUFToCodigoUF(AUF) > 0; }

// Year and month as "yyMM"; only the month is limited, so "2413" fails and "9912" passes.
bool ValidarAAMM(const QString& AAMM) {
    if (AAMM.size() != 4 || !SoDigitos(AAMM)) return false;
    const int mes = AAMM.mid(2, 2).toInt();
    return mes >= 1 && mes <= 12;
}

bool ValidarCodigoMunicipio(int AMunicipio) {
    if (AMunicipio == 9999999) return true;
    // Cities created after the check digit rule; their codes break it.
    static const int excecoes[] = {2201919, 2202251, 2201988, 2611533, 3117836, 3152131, 4305871, 5203939, 5203962};
    const QString c = QString::number(AMunicipio);
    // A code sharing its first six digits with an exception is valid only when it is that exact
    // exception. 2201919 passes, and the same six digits with any other last digit fail here
    // without reaching the calculation.
    for (int e : excecoes)
        if (c.left(6) == QString::number(e).left(6))
            return std::find(std::begin(excecoes), std::end(excecoes), AMunicipio) != std::end(excecoes);
    if (c.size() != 7 || !ValidarCodigoUF(c.left(2).toInt()) || c.mid(2, 4) == QLatin1String("0000")) return false;
    // Weights alternate 1 and 2, a product of two digits counts as the sum of its digits, and
    // weight 0 keeps the check digit out. For 3550308 the terms are 3, 1 (from 10), 5, 0, 3 and 0,
    // total 12, remainder 2, so the expected digit is 8.
    static const int pesos[] = {1, 2, 1, 2, 1, 2, 0};
    int total = 0;
    for (int i = 0; i < 7; ++i) {
        const int p = c[i].digitValue() * pesos[i];
        total += p >= 10 ? p / 10 + p % 10 : p;
    }
    const int resto = total % 10;
    const int esperado = resto == 0 ? 0 : 10 - resto;
    return esperado == c[6].digitValue();
}

// Returns 1 for a listed country, 0 for an unlisted code whose check digit is right and -1
// otherwise, so 0 is not a failure.
int ValidarCodigoPais(int ACodigoPais) {
    // Built once, on the first call. It is consulted before the check digit because some listed
    // codes do not follow that rule: 7600 would need a final 9.
    static const QSet<QString> listados = [] {
        const char* const codigos =
            "9946 0132 7560 0175 0230 0370 0400 0418 0434 0477 0531 0590 0639 0647 0655 0698 0728 0736 0779 "
            "0809 9950 0817 0833 0850 0876 0884 2291 0906 0973 0990 0981 1015 1058 1082 1112 0310 1155 1198 "
            "1279 1457 1414 1490 1511 1546 1376 1538 7889 1589 1600 1635 5118 7412 1651 1694 1732 1775 8885 "
            "1830 1872 1902 1937 1961 1988 1953 1996 2003 2321 7838 2356 2402 6874 2445 2399 2437 2470 2461 "
            "2453 2496 2518 7544 2534 2550 2593 8702 2674 2712 1619 2755 2810 2852 2895 2917 2933 2976 3018 "
            "3050 3093 3131 3174 1504 3379 3255 3298 3344 3310 3417 3450 3514 3557 3573 3611 3654 3727 3697 "
            "3751 3794 3832 3867 3913 3999 1508 3964 4030 4111 4200 4235 4260 4278 4316 4340 4383 4405 4421 "
            "4456 4472 4499 4502 4525 4553 4588 4618 4642 4677 3595 4723 4740 4766 4774 4855 4880 4885 4936 "
            "0930 4995 4901 5053 4944 4952 4979 4985 5010 5070 5088 5177 5215 5258 5282 5312 5355 5380 5428 "
            "5487 5568 9970 5665 5738 5754 5780 5800 5452 5762 5860 5894 5932 5991 6033 6114 6076 9903 6238 "
            "6254 6289 6408 6475 6602 6700 6750 6769 6858 6781 6777 6904 6912 6971 7102 7153 6955 6980 6998 "
            "0699 7005 7200 7056 7285 7358 7370 7315 7447 7480 7501 7595 7600 7641 7676 7706 7722 7765 7803 "
            "7919 7820 7951 8001 8109 8052 8150 8206 8230 8249 8273 8281 8311 8338 8451 8478 5517 8486 8508 "
            "8583 8630 8664 8737 8907 6653 8958";
        QSet<QString> s;
        for (const QString& c : QString::fromLatin1(codigos).split(QLatin1Char(' '))) s.insert(c);
        return s;
    }();
    QString c = QString::number(ACodigoPais);
    c = c.size() > 4 ? c.right(4) : c.rightJustified(4, QLatin1Char('0'));
    if (listados.contains(c)) return 1;
    if (!SoDigitos(c)) return -1;
    // For 19, padded to "0019", the sum is 1*2 = 2 and the expected digit is 11 - 2 = 9, so the
    // result is 0.
    const int r = (c[0].digitValue() * 4 + c[1].digitValue() * 3 + c[2].digitValue() * 2) % 11;
    const int esperado = r <= 1 ? 0 : 11 - r;
    return esperado == c[3].digitValue() ? 0 : -1;
}

// Codes are group times 100 plus item, so item 5 of group 14 is 1405. The ranges keep the gaps of
// the list: group 7 skips 14 and 15, so 714 is refused. Groups 26 to 40 have item 1 only.
bool ValidarCodigoListaServicos(int ACodigo) {
    static const QSet<int> codigos = [] {
        struct Grupo {
            int grupo;
            std::initializer_list<std::pair<int, int>> faixas;
        };
        const Grupo grupos[] = {
            {1, {{1, 8}}},
            {2, {{1, 1}}},
            {3, {{2, 5}}},
            {4, {{1, 23}}},
            {5, {{1, 9}}},
            {6, {{1, 5}}},
            {7, {{1, 13}, {16, 22}}},
            {8, {{1, 2}}},
            {9, {{1, 3}}},
            {10, {{1, 10}}},
            {11, {{1, 4}}},
            {12, {{1, 17}}},
            {13, {{2, 5}}},
            {14, {{1, 13}}},
            {15, {{1, 18}}},
            {16, {{1, 1}}},
            {17, {{1, 6}, {8, 24}}},
            {18, {{1, 1}}},
            {19, {{1, 1}}},
            {20, {{1, 3}}},
            {21, {{1, 1}}},
            {22, {{1, 1}}},
            {23, {{1, 1}}},
            {24, {{1, 1}}},
            {25, {{1, 4}}},
        };
        QSet<int> s;
        for (const Grupo& g : grupos)
            for (const auto& [de, ate] : g.faixas)
                for (int item = de; item <= ate; ++item) s.insert(g.grupo * 100 + item);
        for (int grupo = 26; grupo <= 40; ++grupo) s.insert(grupo * 100 + 1);
        return s;
    }();
    return codigos.contains(ACodigo);
}

bool ValidarSuframa(const QString& ASuframa) {
    if (Digitos(ASuframa).size() < 9) return false;
    int soma = 0;
    for (int i = 0; i < 9; ++i) soma += InteiroOuErro(ASuframa.mid(i, 1)) * (9 - i);
    int esperado = 11 - soma % 11;
    if (esperado > 9) esperado = 0;
    return esperado == InteiroOuErro(ASuframa.mid(8, 1));
}

// An empty number and twelve zeros are both accepted as "not informed". Otherwise the first two
// digits must be a year at most one away from the current one, and the last three must not be 000.
bool ValidarNRE(const QString& ANRE) {
    const QString n = ANRE.trimmed();
    if (n.isEmpty() || n == QLatin1String("000000000000")) return true;
    if (n.size() != 12 || !SoDigitos(n)) return false;
    const int ano = n.left(2).toInt();
    const int sequencia = n.right(3).toInt();
    return qAbs(ano - AnoCorrente2Digitos()) <= 1 && sequencia >= 1 && sequencia <= 999;
}

bool ValidarNDraw(const QString& ANDraw) {
    QString n = Digitos(ANDraw);
    // The 11-digit form starts with a four-digit year; dropping its first two digits leaves the
    // same nine digits as the short form.
    if (n.size() == 11) n = n.mid(2, 9);
    if (n.size() != 9) return false;
    const int ano = n.left(2).toInt();
    if (qAbs(ano - AnoCorrente2Digitos()) > 2) return false;
    return DigitoModulo11(n.left(8)) == n[8].digitValue();
}

// The last two of the 20 digits are check digits. Weights start at 1 on the right and reach 18 and
// 19, so they do not repeat within the number, and the second check also covers the first check
// digit.
bool ValidarRECOPI(const QString& ARECOPI) {
    const QString n = Digitos(ARECOPI);
    if (n.size() != 20) return false;
    return DigitoModulo11(n.left(18), 1, 18) == n[18].digitValue() &&
           DigitoModulo11(n.left(19), 1, 19) == n[19].digitValue();
}

// Two ASCII letters of either case followed by four digits, as in "AB0001".
bool ValidarNVE(const QString& ANVE) {
    if (ANVE.size() != 6) return false;
    for (int i = 0; i < 2; ++i) {
        const char16_t u = ANVE[i].unicode();
        if (!((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z'))) return false;
    }
    return SoDigitos(ANVE.mid(2));
}

// Model 2 is accepted only from version 4.0 on; model 1 in any version.
bool ValidarModeloRefNF(int AModelo, double AVersao) {
    if (AVersao < 4.0) return AModelo == 1;
    return AModelo == 1 || AModelo == 2;
}

// ValidarDocumento answers with an error text, so an empty answer means the document is valid; the
// wrappers below follow the same rule.
bool ValidarCNPJ(const QString& ADocto) { return ValidarDocumento(docCNPJ, ADocto).isEmpty(); }
bool ValidarCPF(const QString& ADocto) { return ValidarDocumento(docCPF, ADocto).isEmpty(); }

bool ValidarCNPJouCPF(const QString& ADocto) {
    // Letters count: the CNPJ may be alphanumeric.
    return ZOReCampos::SomenteAlfanumericos(ADocto).size() > 11 ? ValidarCNPJ(ADocto) : ValidarCPF(ADocto);
}

bool ValidarIE(const QString& AIE, const QString& AUF) { return ValidarDocumento(docInscEst, AIE, AUF).isEmpty(); }
bool ValidarGTIN(const QString& AGTIN) { return ValidarDocumento(docGTIN, AGTIN).isEmpty(); }
bool ValidarPrefixoGTIN(const QString& AGTIN) { return ValidarDocumento(docPrefixoGTIN, AGTIN).isEmpty(); }

bool ValidarEAN13(const QString& AGTIN) {
    if (AGTIN.size() != 13) return false;
    for (const QChar c : AGTIN)
        if (!c.isDigit()) return false;
    return ValidarGTIN(AGTIN);
}

// ---- XML helpers -----------------------------------------------------------------------------

bool XmlEstaAssinado(const QString& AXML) { return AXML.contains(QLatin1String("<signature"), Qt::CaseInsensitive); }

// Only the first 50 characters are searched, and "utf-8" must come after "encoding", so mentions
// deeper in the document do not count.
bool XmlDeclaraUTF8(const QString& AXML) {
    const QString inicio = AXML.left(50).toLower();
    const qsizetype e = inicio.indexOf(QLatin1String("encoding"));
    return e >= 0 && inicio.indexOf(QLatin1String("utf-8"), e) > e;
}

QString RemoverDeclaracaoXml(const QString& AXML) {
    // A document of hundreds of items is searched whole: by its few "?", found a block at a time.
    const QStringView t(AXML);
    // Finds a marker by its "?" and then compares the text around it. `q` is the place of "?"
    // inside the marker, 1 in "<?xml" and 0 in "?>", so p - q is where the marker would start.
    const auto proxima = [&](QStringView marca, qsizetype de) {
        const qsizetype q = marca.indexOf(QLatin1Char('?'));
        for (qsizetype p = t.indexOf(QLatin1Char('?'), de + q); p >= 0; p = t.indexOf(QLatin1Char('?'), p + 1))
            if (p - q >= de && t.mid(p - q, marca.size()) == marca) return p - q;
        return qsizetype(-1);
    };
    const qsizetype a = proxima(u"<?xml", 0);
    if (a < 0) return AXML;
    const qsizetype b = proxima(u"?>", a);
    // Text before the declaration is kept, and a declaration that is never closed leaves the
    // document untouched.
    return b < 0 ? AXML : AXML.left(a) + AXML.mid(b + 2);
}

// A document that already declares UTF-8 keeps its own declaration. Any other declaration is
// replaced, since it would name an encoding the resulting bytes no longer have.
QByteArray ConverterXmlParaUtf8(const QString& AXML) {
    if (XmlDeclaraUTF8(AXML)) return AXML.toUtf8();
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + RemoverDeclaracaoXml(AXML).toUtf8();
}

QString ConverterXmlDeUtf8(const QByteArray& AXML) {
    // Latin-1 maps every byte to one character, so the declaration can be read before the encoding
    // is known. Without a UTF-8 declaration the bytes are taken as Windows-1252.
    if (!XmlDeclaraUTF8(QString::fromLatin1(AXML.left(50)))) return Win1252::Decode(AXML);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(AXML);
    // The declaration may not match the content: bytes that are not valid UTF-8 are decoded again
    // as Windows-1252, not returned with replacement characters.
    if (utf8.hasError()) texto = Win1252::Decode(AXML);
    return RemoverDeclaracaoXml(texto);
}

// Writes the Signature skeleton with empty digest, signature value and certificate. IdSignature
// and IdSignatureValue go into the start tags as they are, so each must be empty or a whole
// attribute with its leading blank, such as ` Id="x"`. Digests other than SHA-256 and SHA-512 fall
// to SHA-1.
QString GerarModeloAssinatura(const QString& URI, bool IncluirCertificado, const QString& IdSignature,
                              const QString& IdSignatureValue, TSSLDgst Digest, bool Exclusivo) {
    const QString c14n = Exclusivo ? QStringLiteral("http://www.w3.org/2001/10/xml-exc-c14n#")
                                   : QStringLiteral("http://www.w3.org/TR/2001/REC-xml-c14n-20010315");
    QString metodo, digest;
    switch (Digest) {
        case TSSLDgst::dgstSHA256:
            metodo = QStringLiteral("http://www.w3.org/2001/04/xmldsig-more#rsa-sha256");
            digest = QStringLiteral("http://www.w3.org/2001/04/xmlenc#sha256");
            break;
        case TSSLDgst::dgstSHA512:
            metodo = QStringLiteral("http://www.w3.org/2001/04/xmldsig-more#rsa-sha512");
            digest = QStringLiteral("http://www.w3.org/2001/04/xmlenc#sha512");
            break;
        default:
            metodo = kDSig + QStringLiteral("rsa-sha1");
            digest = kDSig + QStringLiteral("sha1");
            break;
    }
    // A same-document reference needs "#" before the Id; an empty URI refers to the whole
    // document.
    const QString uri = URI.isEmpty() ? QString() : QLatin1Char('#') + URI;
    return QStringLiteral("<Signature xmlns=\"") + kDSig + QLatin1Char('"') + IdSignature +
           QStringLiteral("><SignedInfo><CanonicalizationMethod Algorithm=\"") + c14n +
           QStringLiteral("\" /><SignatureMethod Algorithm=\"") + metodo + QStringLiteral("\" /><Reference URI=\"") +
           uri + QStringLiteral("\"><Transforms><Transform Algorithm=\"") + kDSig +
           QStringLiteral("enveloped-signature\" /><Transform Algorithm=\"") + c14n +
           QStringLiteral("\" /></Transforms><DigestMethod Algorithm=\"") + digest +
           QStringLiteral("\" /><DigestValue></DigestValue></Reference></SignedInfo><SignatureValue") +
           IdSignatureValue + QStringLiteral("></SignatureValue><KeyInfo>") +
           (IncluirCertificado ? QStringLiteral("<X509Data><X509Certificate></X509Certificate></X509Data>")
                               : QString()) +
           QStringLiteral("</KeyInfo></Signature>");
}

// Takes the first matching attribute at or after the start of docElement, which may belong to an
// element inside it: `<NFe><infNFe Id="NFe35">` with docElement "NFe" gives "NFe35". A missing
// element or attribute gives an empty text, while a missing quote raises an exception.
QString ExtraiURI(const QString& AXML, const QString& docElement, const QString& IdAttr) {
    const QString atributo = IdAttr.isEmpty() ? QStringLiteral("Id") : IdAttr;
    qsizetype inicio = 0;
    if (!docElement.isEmpty()) {
        inicio = AXML.indexOf(QLatin1Char('<') + docElement);
        if (inicio < 0) return QString();
    }
    const qsizetype p = AXML.indexOf(atributo + QLatin1Char('='), inicio);
    if (p < 0) return QString();
    const qsizetype a = AXML.indexOf(QLatin1Char('"'), p + 2);
    if (a < 0) throw EZOReDFeException(QStringLiteral("Não encontrei inicio do URI: aspas inicial"));
    const qsizetype b = AXML.indexOf(QLatin1Char('"'), a + 1);
    if (b < 0) throw EZOReDFeException(QStringLiteral("Não encontrei inicio do URI: aspas final"));
    return AXML.mid(a + 1, b - a - 1);
}

// Returns only the XML declaration, if there is one, and the named element; what surrounds the
// element is left out. The result is empty when the element is not found, or when one without
// xmlns has no end tag or no content.
QString InserirNamespace(const QString& AXML, const QString& AElemento, const QString& ANamespace) {
    QString declaracao;
    const qsizetype d = AXML.indexOf(QLatin1String("<?"));
    if (d >= 0) {
        const qsizetype f = AXML.indexOf(QLatin1String("?>"), d);
        if (f >= 0) declaracao = AXML.mid(d, f + 2 - d);
    }
    const QString abre = QLatin1Char('<') + AElemento;
    const QString fecha = QStringLiteral("</") + AElemento + QLatin1Char('>');

    QString resultado;
    const qsizetype comNs = AXML.indexOf(abre + QStringLiteral(" xmlns"));
    // An element with xmlns right after its name is copied as it stands, and ANamespace is not
    // used.
    if (comNs >= 0) {
        const qsizetype fim = AXML.indexOf(fecha, comNs);
        resultado = fim < 0 ? AXML.mid(comNs) : AXML.mid(comNs, fim + fecha.size() - comNs);
    } else {
        // The first start tag of that name, the name followed by a blank or ">".
        qsizetype p = -1;
        for (qsizetype de = 0;;) {
            p = AXML.indexOf(abre, de, Qt::CaseInsensitive);
            if (p < 0) break;
            const qsizetype depois = p + abre.size();
            if (depois < AXML.size() && (AXML[depois] == QLatin1Char(' ') || AXML[depois] == QLatin1Char('>'))) break;
            // The match was only the beginning of a longer name, such as "<NFeProc" when looking
            // for "<NFe", so the search goes on after it.
            de = depois;
        }
        if (p >= 0) {
            const qsizetype fimAbertura = AXML.indexOf(QLatin1Char('>'), p);
            const qsizetype fim = fimAbertura < 0 ? -1 : AXML.indexOf(fecha, fimAbertura, Qt::CaseInsensitive);
            const QString conteudo = fim < 0 ? QString() : AXML.mid(fimAbertura + 1, fim - fimAbertura - 1);
            if (!conteudo.isEmpty())
                resultado = abre + QStringLiteral(" xmlns=\"") + ANamespace + QStringLiteral("\">") + conteudo + fecha;
        }
    }
    return resultado.isEmpty() ? resultado : declaracao + resultado;
}

// SHA-1 over the CSRT followed directly by the key, in that order. The Base64 is of the 20 raw
// bytes, not of their hexadecimal text, and has 28 characters.
QString CalcularHashCSRT(const QString& ACSRT, const QString& AChave) {
    const QByteArray h = QCryptographicHash::hash(Win1252::Encode(ACSRT + AChave), QCryptographicHash::Sha1);
    return QString::fromLatin1(h.toBase64());
}

// ---- Other helpers ---------------------------------------------------------------------------

void ObterMunicipioPorCodigo(int ACodigo, const QString& ACacheDir, bool ARaiseException, QString& AUF,
                             QString& AMunicipio) {
    // Cleared first, so an unknown state, a city not found or a swallowed error leaves both empty.
    AUF.clear();
    AMunicipio.clear();
    if (!ValidarCodigoUF(QString::number(ACodigo).left(2).toInt())) return;
    TZOReIBGE& tabela = TZOReIBGE::Instancia();
    // Held until the result has been read: the table is shared and keeps its cache folder and the
    // last search's cities, which another thread could otherwise replace in between.
    std::lock_guard<std::mutex> trava(tabela.Trava());
    tabela.SetCacheDiretorio(ACacheDir.isEmpty() ? Paths::ProgramFolder() : ACacheDir);
    if (tabela.CacheArquivo().isEmpty()) tabela.SetCacheArquivo(QStringLiteral("ZOReIBGE.txt"));
    try {
        if (tabela.BuscarPorCodigo(ACodigo) > 0) {
            AUF = tabela.Cidades().front().UF;
            AMunicipio = tabela.Cidades().front().Municipio;
        }
    } catch (const Exception& e) {
        if (ARaiseException) throw EZOReDFeException(e.message());
    }
}

// Gives 0 both when no city matches and when the search raises an exception; the lock covers
// search and reading as in ObterMunicipioPorCodigo.
int ObterCodigoMunicipio(const QString& AMunicipio, const QString& AUF, const QString& ACacheDir) {
    TZOReIBGE& tabela = TZOReIBGE::Instancia();
    std::lock_guard<std::mutex> trava(tabela.Trava());
    tabela.SetCacheDiretorio(ACacheDir.isEmpty() ? Paths::ProgramFolder() : ACacheDir);
    if (tabela.CacheArquivo().isEmpty()) tabela.SetCacheArquivo(QStringLiteral("ZOReIBGE.txt"));
    try {
        if (tabela.BuscarPorNome(AMunicipio, AUF) > 0) return tabela.Cidades().front().CodMunicipio;
    } catch (const Exception&) {
    }
    return 0;
}

QDateTime ObterDataHoraFuso(TZOReDFe& AComponente) {
    const TWebServicesConf& ws = AComponente.Configuracoes().WebServices();
    const QDateTime agora = Clock::Now();
    if (ws.TimeZoneConf().ModoDeteccao() == TTimeZoneModoDeteccao::tzSistema) return agora;
    // The instant stays the same; only the zone it is expressed in changes to the one configured
    // for the state.
    return agora.toTimeZone(ws.TimeZoneConf().Fuso(ws.UF()));
}

// Trims the ends and turns each inner run of blanks, tabs or line breaks into one blank.
QString TextoJustificativa(const QString& ATexto) { return ATexto.simplified(); }

// Pads purely numeric house numbers to three digits, "5" to "005" and "12" to "012". Texts such as
// "S/N" or "12A", and the empty text, are only trimmed.
QString AjustarNumeroLogradouro(bool AAjustar, const QString& ANumero) {
    const QString n = ANumero.trimmed();
    if (!AAjustar || !SoDigitos(n)) return n;
    if (n.size() == 1) return QStringLiteral("00") + n;
    if (n.size() == 2) return QLatin1Char('0') + n;
    return n;
}

}  // namespace zunfo
