/*
 * Classifies integration codes by their letters, and trims, splits and converts the strings they
 * come in. The letters decide the kind (product, combo, optional, template or additional) and the
 * digits give the number to look up. codigoValido joins the two: templates and additionals pass on
 * their letters alone, while the other kinds must be found through TIntegracaoCRUD. The helpers
 * keep no state between calls, and the zero setting is read from the configuration each time it is
 * needed.
 */
#include "marketplace/Helper.StrIntegracao.h"

#include "core/uConfigIni.h"
#include "marketplace/Integracao.CRUD.h"

#include <memory>

namespace zunfo::Integracao {

namespace {

// The four lists and the additional one below share no member, so a code falls into one kind at
// most.
const QStringList kProduto{QStringLiteral("P")};
const QStringList kCombo{QStringLiteral("C")};
const QStringList kOpcional{QStringLiteral("O")};
const QStringList kTemplate{QStringLiteral("T"),  QStringLiteral("TP"), QStringLiteral("TM"),  QStringLiteral("TG"),
                            QStringLiteral("TE"), QStringLiteral("TB"), QStringLiteral("TGG"), QStringLiteral("TC")};
const QStringList kAdicional{QStringLiteral("A"),  QStringLiteral("AP"), QStringLiteral("AM"), QStringLiteral("AG"),
                             QStringLiteral("AE"), QStringLiteral("AB"), QStringLiteral("AGG")};

// The code's letters A to Z, upper-cased, taken together equal one member.
bool membro(const QStringList& conjunto, const QString& codigo) {
    // "tp12" gives "TP" and is a template; "12" gives an empty string and "P1A" gives "PA", which
    // belong to no list.
    QString letras;
    for (const QChar c : codigo.trimmed().toUpper())
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) letras += c;
    return conjunto.contains(letras);
}

// Changes only a to z or A to Z, whose cases lie 32 apart; accented letters stay as they are, so
// "Média" in capitals becomes "MéDIA".
QString somenteAsciiCaixa(const QString& s, bool maiuscula) {
    QString r = s.trimmed();
    for (QChar& c : r) {
        const char16_t u = c.unicode();
        if (maiuscula && u >= 'a' && u <= 'z') c = QChar(u - 32);
        if (!maiuscula && u >= 'A' && u <= 'Z') c = QChar(u + 32);
    }
    return r.trimmed();
}

// The validation rules; the product lookup gets the digit adjustment given. Lookups run on
// the writer given, or on one of their own.
bool codigoValido(const QString& aSelf, int aZeros, TIntegracaoCRUD* aCRUD) {
    const QString codigo = aSelf.trimmed();
    if (codigo.isEmpty()) return false;
    if (THelperStrIntegracao::IsTemplate(codigo)) return true;
    // Created only when a lookup is needed and no writer was given, so templates, additionals and
    // unknown codes cost none. It lives until the function returns.
    std::unique_ptr<TIntegracaoCRUD> proprio;
    const auto crud = [&]() -> TIntegracaoCRUD& {
        if (aCRUD) return *aCRUD;
        if (!proprio) proprio = std::make_unique<TIntegracaoCRUD>();
        return *proprio;
    };
    // Combos are looked up as products: "C15" asks for product "15".
    if (THelperStrIntegracao::IsProduto(codigo) || THelperStrIntegracao::IsCombo(codigo))
        return crud().IsProdutoExiste(THelperStrIntegracao::SomenteNumeros(codigo), aZeros);
    if (THelperStrIntegracao::IsOpcional(codigo)) {
        bool ok = false;
        // Without digits, or with a number too large for int, the conversion fails and id 0 is
        // looked up.
        const int id = THelperStrIntegracao::SomenteNumeros(codigo).toInt(&ok);
        return crud().IsOpcionalExiste(ok ? id : 0);
    }
    // Reached by additionals and by codes of no kind; a bare "123" is therefore invalid.
    return THelperStrIntegracao::IsAdicional(codigo);
}

}  // namespace

// Case counts, and an empty aTexto is found in any string.
bool THelperStrIntegracao::Contem(const QString& aSelf, const QString& aTexto) { return aSelf.trimmed().contains(aTexto); }

QString THelperStrIntegracao::Substituir(const QString& aSelf, const QString& aDe, const QString& aPara) {
    QString r = aSelf.trimmed();
    // QString::replace with an empty search text would insert aPara between the characters.
    if (aDe.isEmpty()) return r;
    return r.replace(aDe, aPara);
}

// Splits at the delimiter and at blanks outside quotes. With a comma, "a , b" gives a and b,
// "a,,b" gives a, an empty item and b, and a quoted "x y" stays one item. Empty input gives an
// empty list.
QStringList THelperStrIntegracao::Separar(const QString& aSelf, QChar aDelimitador) {
    const QString s = aSelf.trimmed();
    QStringList r;
    if (s.isEmpty()) return r;
    QString atual;
    bool aspas = false;
    bool temItem = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('"')) {
            // "" inside quotes is one quote
            if (aspas && i + 1 < s.size() && s[i + 1] == QLatin1Char('"')) {
                atual += c;
                ++i;
            } else {
                aspas = !aspas;
            }
            // Quotes alone count as an item, so an empty quoted pair before a blank yields an
            // empty string and is not skipped.
            temItem = true;
            continue;
        }
        if (!aspas && (c == aDelimitador || c.unicode() <= ' ')) {
            // A delimiter closes an item even if it is empty; a blank does so only when something
            // was read, so the blank in "a, b" adds nothing.
            if (c == aDelimitador || temItem) r << atual;
            atual.clear();
            temItem = false;
            if (c.unicode() <= ' ') {
                // blanks run together; a delimiter right after them belongs to the same break
                while (i + 1 < s.size() && s[i + 1].unicode() <= ' ') ++i;
                if (i + 1 < s.size() && s[i + 1] == aDelimitador) ++i;
            }
            continue;
        }
        atual += c;
        temItem = true;
    }
    // The last item has no break after it and is added here; "a," therefore ends with an empty
    // one. An unclosed quote runs to the end of the text.
    r << atual;
    return r;
}

QString THelperStrIntegracao::SeIgual(const QString& aSelf, const QString& aComparar, const QString& aSeIgual,
                                      const QString& aSeDiferente) {
    return aSelf == aComparar.trimmed() ? aSeIgual : aSeDiferente;
}

bool THelperStrIntegracao::IsProduto(const QString& aSelf) { return membro(kProduto, aSelf); }
bool THelperStrIntegracao::IsCombo(const QString& aSelf) { return membro(kCombo, aSelf); }
bool THelperStrIntegracao::IsOpcional(const QString& aSelf) { return membro(kOpcional, aSelf); }
bool THelperStrIntegracao::IsTemplate(const QString& aSelf) { return membro(kTemplate, aSelf); }
bool THelperStrIntegracao::IsAdicional(const QString& aSelf) { return membro(kAdicional, aSelf); }
// "AP12" is an additional with a size, "A12" one without.
bool THelperStrIntegracao::IsAdicionalComTamanho(const QString& aSelf) { return IsAdicional(aSelf) && IsPossuiTamanho(aSelf); }
bool THelperStrIntegracao::IsTemplateCombo(const QString& aSelf) { return aSelf.trimmed().contains(QLatin1String("TC")); }

bool THelperStrIntegracao::IsPossuiTamanho(const QString& aSelf) {
    const QString s = aSelf.trimmed();
    // A lone letter is a kind, not a size: "P" by itself is a product.
    if (s.size() < 2) return false;
    for (const char* t : {"G", "M", "P", "B", "E"})
        if (s.contains(QLatin1String(t))) return true;
    return false;
}

// The whole text must be a size, in either case: "gg" passes, "TG" does not.
bool THelperStrIntegracao::IsTamanho(const QString& aSelf) {
    static const QStringList tamanhos{QStringLiteral("P"), QStringLiteral("B"),  QStringLiteral("M"),
                                      QStringLiteral("G"), QStringLiteral("GG"), QStringLiteral("E")};
    return tamanhos.contains(ToUpperTrim(aSelf));
}

// The order decides. GG is tested before G, which it contains, so "TGG5" gives GG. B is reported
// as P, and a code with no size letter, such as "T5", gives M.
QString THelperStrIntegracao::ToTamanho(const QString& aSelf) {
    const QString s = aSelf.trimmed();
    if (s.contains(QLatin1String("GG"))) return QStringLiteral("GG");
    if (s.contains(QLatin1Char('M'))) return QStringLiteral("M");
    if (s.contains(QLatin1Char('P')) || s.contains(QLatin1Char('B'))) return QStringLiteral("P");
    if (s.contains(QLatin1Char('G'))) return QStringLiteral("G");
    if (s.contains(QLatin1Char('E'))) return QStringLiteral("E");
    return QStringLiteral("M");
}

// Tells only that one of these capitals occurs somewhere; whether the letters form a known kind is
// for the Is… tests.
bool THelperStrIntegracao::IsPossuiTipoCodigo(const QString& aSelf) {
    const QString s = aSelf.trimmed();
    if (s.isEmpty()) return false;
    for (const QChar c : s)
        if (QStringView(u"TAOPCB").contains(c)) return true;
    return false;
}

// Leading zeros survive, as the result stays text: "P-0012" gives "0012".
QString THelperStrIntegracao::SomenteNumeros(const QString& aSelf) {
    QString r;
    for (const QChar c : aSelf.trimmed())
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) r += c;
    return r;
}

QString THelperStrIntegracao::ToLowerTrim(const QString& aSelf) { return somenteAsciiCaixa(aSelf, false); }
QString THelperStrIntegracao::ToUpperTrim(const QString& aSelf) { return somenteAsciiCaixa(aSelf, true); }
bool THelperStrIntegracao::IsVazio(const QString& aSelf) { return aSelf.trimmed().isEmpty(); }

// Returns -1 when the setting is absent, which differs from the 0 that IsCodigoValido passes.
int THelperStrIntegracao::QtdeZeros() {
    return TConfigIni::LeInteger(QStringLiteral("INTEGRACAO_DELIVERY"), QStringLiteral("QTDE_ZEROS"), -1);
}

bool THelperStrIntegracao::IsCodigoValido(const QString& aSelf) { return codigoValido(aSelf, 0, nullptr); }
bool THelperStrIntegracao::IsCodigoValido(const QString& aSelf, TIntegracaoCRUD& aCRUD) {
    return codigoValido(aSelf, 0, &aCRUD);
}
// Differs from IsCodigoValido only in the zero adjustment, which reaches the product and combo
// lookup; the other kinds get the same answer from both.
bool THelperStrIntegracao::IsCodigoValidoZeroEsquerda(const QString& aSelf) {
    return codigoValido(aSelf, QtdeZeros(), nullptr);
}

// The whole trimmed code goes to the lookup, letters included, through a writer made for this one
// call.
bool THelperStrIntegracao::IsVendePorTamanho(const QString& aSelf) {
    TIntegracaoCRUD crud;
    return crud.IsVendePorTamanho(aSelf.trimmed());
}

}  // namespace zunfo::Integracao
