#pragma once
// Classification of the external codes the establishment types on each delivery platform: the
// digits carry this system's key, the letters the kind of entry (P12 product 12, C12 product 12
// inside a combo, O7 add-on 7, TG3 a template split into flavours of size G, AM45 a flavour of
// size M). Every operation works on the trimmed text.
#include <QString>
#include <QStringList>

namespace zunfo::Integracao {

class TIntegracaoCRUD;

class THelperStrIntegracao {
public:
    THelperStrIntegracao() = delete;

    static bool Contem(const QString& aSelf, const QString& aTexto);
    static QString Substituir(const QString& aSelf, const QString& aDe, const QString& aPara);
    // Items split at the delimiter and at blanks; a run in double quotes stays one item.
    static QStringList Separar(const QString& aSelf, QChar aDelimitador);
    // aSeIgual when the untrimmed text equals aComparar trimmed.
    static QString SeIgual(const QString& aSelf, const QString& aComparar, const QString& aSeIgual,
                           const QString& aSeDiferente);

    static bool IsProduto(const QString& aSelf);
    static bool IsCombo(const QString& aSelf);
    static bool IsOpcional(const QString& aSelf);
    static bool IsTemplate(const QString& aSelf);
    static bool IsAdicional(const QString& aSelf);
    static bool IsAdicionalComTamanho(const QString& aSelf);
    static bool IsTemplateCombo(const QString& aSelf);
    static bool IsPossuiTamanho(const QString& aSelf);
    static bool IsTamanho(const QString& aSelf);
    static QString ToTamanho(const QString& aSelf);
    static bool IsPossuiTipoCodigo(const QString& aSelf);
    static QString SomenteNumeros(const QString& aSelf);
    static QString ToLowerTrim(const QString& aSelf);
    static QString ToUpperTrim(const QString& aSelf);
    static bool IsVazio(const QString& aSelf);

    // Whether the code names something usable (products and add-ons looked up in the
    // catalogue, templates and flavours without a lookup). The ...ZeroEsquerda form adjusts
    // product digits by the machine's "QTDE_ZEROS" setting.
    static bool IsCodigoValido(const QString& aSelf);
    // The same with the lookups on a writer the caller holds (one connection for a whole order).
    static bool IsCodigoValido(const QString& aSelf, TIntegracaoCRUD& aCRUD);
    static bool IsCodigoValidoZeroEsquerda(const QString& aSelf);
    static bool IsVendePorTamanho(const QString& aSelf);

    // Setting of section "INTEGRACAO_DELIVERY" that shapes product digits (default -1).
    static int QtdeZeros();
};

}  // namespace zunfo::Integracao
