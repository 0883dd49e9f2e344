#pragma once
// The product sheet import: one product per data row of the template (title in row 1,
// headers in row 2, 27 columns by position), with its category and unit, rows whose code, bar
// code or description exist skipped and logged, an existing code renamed.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QDate;

namespace zunfo::registry {

struct TResultadoImportacao {
    int Inseridos = 0;
    int Duplicados = 0;
    // The final message of the import.
    QString Mensagem() const;
};

class TImportacaoProduto {
public:
    TImportacaoProduto() = delete;
    static constexpr const char* kPastaLog = "importacao";

    // A number cell: dots removed, decimal comma; 0 when it does not read.
    static double LeValor(const QString& texto);
    // A code cell: the whole number, 0 when it is not one.
    static int LeInteiro(const QString& texto);
    // "log_produtos_ddmmyyyy.txt"
    static QString ArquivoLog(const QDate& dia);

    // Existence in the company (code, bar code, description in upper case); false for an empty
    // value.
    static bool IsCodigoExiste(const QString& codigo, int empresa);
    static bool IsGtinExiste(const QString& gtin, int empresa);
    static bool IsDescricaoExiste(const QString& descricao, int empresa);

    // Imports the rows (row 0 is the sheet's row 1) into the company in one transaction; the
    // skipped rows go to the log after it commits. `progresso(linha, ultima)` with sheet rows.
    static TResultadoImportacao Importa(const QList<QStringList>& linhas, int empresa,
                                        const std::function<void(const QString& texto)>& progresso);
};

}  // namespace zunfo::registry
