#pragma once
// The one spreadsheet writer: rows of typed values to a sheet with a bold header, money and
// date formats, fitted column widths and marked group and total rows. ".xlsx" goes through
// libxlsxwriter; ".xls" (the old binary workbook that older offices still ask for) through a
// small BIFF8 writer of ours. Reports and every grid's export reach it.
//
// The file is written beside its final name and moved into place by Salvar(), so a failure
// never leaves half a workbook under the name the user chose.
#include "core/Exceptions.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

class QAbstractItemModel;

namespace zunfo {

class EPlanilha : public Exception {
public:
    using Exception::Exception;
};

namespace Planilha {

enum class TFormato { Xlsx, Xls };

// Auto takes the value's own type: integers, numbers, dates, date-times, times, booleans, text.
enum class TTipoCelula { Auto, Texto, Inteiro, Numero, Moeda, Data, DataHora, Hora, Logico };

// Group rows are bold on grey; total rows bold with a rule above.
enum class TEstiloLinha { Dados, Grupo, Total };

struct TColuna {
    QString Titulo;
    TTipoCelula Tipo = TTipoCelula::Auto;
    int Decimais = 2;       // Numero and Moeda
    double Largura = 0;     // in characters; 0 fits the header and the values (up to 60)
    int ColunaModelo = -1;  // ExportarModelo: the model's column; -1 takes the position
};

// ".xlsx" or ".xls" in any letter case; anything else raises.
TFormato FormatoDoArquivo(const QString& caminho);

class TEscritor {
public:
    explicit TEscritor(const QString& caminho);  // format by extension
    TEscritor(const QString& caminho, TFormato formato);
    ~TEscritor();  // without Salvar() nothing is left on disk
    TEscritor(const TEscritor&) = delete;
    TEscritor& operator=(const TEscritor&) = delete;

    // Starts a sheet (names are cut to 31 characters and cleared of []:*?/\); its first row
    // holds the titles when any column has one.
    void NovaAba(const QString& nome, const QList<TColuna>& colunas);
    // One row; null values leave the cell empty, values beyond the columns are written as Auto.
    void Linha(const QVariantList& valores, TEstiloLinha estilo = TEstiloLinha::Dados);
    // Writes and moves the file into place; raises with the reason on failure.
    void Salvar();

    int Linhas() const;  // rows written to the current sheet, header included

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// A model as a sheet: the horizontal header as titles, each row's Qt::EditRole value (its
// display text when it has none). Without columns every model column is written in order.
void ExportarModelo(const QAbstractItemModel& modelo, const QString& caminho, const QList<TColuna>& colunas = {},
                    const QString& aba = QStringLiteral("Planilha1"));

}  // namespace Planilha
}  // namespace zunfo
