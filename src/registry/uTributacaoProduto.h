#pragma once
// The tax data of a product (the editor's "Informações Fiscais"): the tax code lists, the two
// one-click presets, the NCM and CEST lookups, the NCM without mask characters and what a
// picked tax-reform class writes into the product. No widgets.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace zunfo::registry {

// A code (the value stored) and its text, as the lists show them.
using TOpcoesFiscais = QList<QPair<QVariant, QString>>;

class TTributacaoProduto {
public:
    TTributacaoProduto() = delete;

    // "origem", "cst", "csosn", "pis", "cofins", "cfop": "code - text" by code, without a
    // none entry (each caller puts its own first).
    static TOpcoesFiscais Lista(const QString& nome);
    // The editor's lists: "(Nenhum)" storing a null first, then Lista. "csosn_nfe" is the
    // CSOSN list with the code as text (the column is text).
    static TOpcoesFiscais ListaEditor(const QString& nome);
    // The value the editor's "(Nenhum)" entries carry: a null the bound lists store as such.
    static QVariant Nenhum();
    static constexpr const char* TextoNenhum = "(Nenhum)";

    enum TPreset { ptTributado, ptST };
    // The columns "Definir como Tributado" / "Definir como ST" set, and nothing else.
    static QVariantMap Preset(TPreset p);

    // The NCM as stored: without ( ) _ - . / blank \ * , #.
    static QString LimpaNcm(const QString& ncm);

    // What a class picked in the tax-reform dialog writes: the class code and its reductions.
    static QVariantMap ValoresClasse(const QVariantMap& linha);
    // What a CST picked there writes.
    static QVariantMap ValoresCst(const QVariantMap& linha);
    static constexpr const char* TextoSemCst = "Selecione primeiro o Código CST !";

    // The lookups of the NCM (ibpt) and the CEST (cest) buttons.
    struct TBusca {
        QString Sql;
        QList<int> Visiveis;
        QStringList Captions;
        int Retorno = 0;
    };
    static TBusca BuscaNcm();
    static TBusca BuscaCest();
};

}  // namespace zunfo::registry
