#pragma once
// The tax update from a spreadsheet: one row per product code, the tax columns at configurable
// column numbers (counted from 1), row 1 a header. Every product of the logged company with
// the row's code takes the row's non-empty cells; all rows in one transaction, so a failure
// changes nothing. No widgets.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace zunfo::registry {

class TAtualizadorImposto {
public:
    // The fields of the sheet in the order of the screen, with their default column.
    enum TCampo {
        cpCodigo, cpOrigem, cpNcm, cpCest, cpCfop, cpCst, cpIcms, cpCsosnCupom, cpCsosnNfe, cpPis, cpAliqPis,
        cpCofins, cpAliqCofins, cpRefCst, cpRefCClassTrib, cpIbsMun, cpIbsUf, cpCbs, cpRedIbs, cpRedCbs, cpTotal
    };
    static QString Rotulo(TCampo c);
    static int ColunaPadrao(TCampo c);
    // The column of materiais the field writes ("mat_004" for the key).
    static QString ColunaProduto(TCampo c);

    // Column numbers by field (cpTotal entries), counting from 1.
    using TColunas = QList<int>;
    static TColunas ColunasPadrao();

    // The cell of a row at a column (empty beyond the row) after the field's treatment.
    static QString Celula(const QStringList& linha, int coluna, TCampo c);
    // The assignments of a row, in the order they are written: column and value (text).
    static QList<QPair<QString, QString>> Atribuicoes(const QStringList& linha, const TColunas& colunas);

    struct TResultado {
        int Total = 0;
        QString Codigos;  // " - " + each code that changed a product
        QString Mensagem() const;
    };
    // The sheet's rows (row 0 the header). progresso receives the wait texts.
    static TResultado Atualiza(const QList<QStringList>& linhas, const TColunas& colunas, int empresa,
                               const std::function<void(const QString&)>& progresso = {});
    static constexpr const char* TituloSucesso = "FINALIZADO COM SUCESSO !";
    static constexpr const char* TituloErro = "ALERTA DE ERRO!";
};

}  // namespace zunfo::registry
