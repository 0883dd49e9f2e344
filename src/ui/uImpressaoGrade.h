#pragma once
// Printing and exporting a grid: the shown columns in the user's order and the rows as the
// grid holds them after its filter and sort, drawn on A4 pages (10 mm margins, header and
// footer 6.35 mm, grey header row, the title and the footer text), previewed in our preview
// window, printed, written as PDF, or exported as a spreadsheet through the platform's writer.
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QPrinter;
class QWidget;

namespace zunfo::ui {

class TGrade;

struct TTabelaGrade {
    QString Titulo;
    QStringList Cabecalhos;
    QList<int> Larguras;          // screen widths, for proportions
    QList<bool> Direita;          // numbers right-aligned
    QList<QStringList> Textos;    // as the cells show them
    QList<QVariantList> Valores;  // the values, for spreadsheets
    QString TextoRodape;          // "Impresso em: dd/mm/yyyy hh:nn"
};

// Every row (loaded or not) and shown column of the grid.
TTabelaGrade TabelaDaGrade(TGrade& grade, const QString& titulo);

// Pages the table needs on the printer's page.
int DesenhaTabela(QPrinter& printer, const TTabelaGrade& tabela);

// A PDF file of the table; raises zunfo::Exception when it cannot be written.
void GravaPDF(const TTabelaGrade& tabela, const QString& arquivo);

// The table as a spreadsheet: ".xls" in any letter case is the old binary workbook, anything
// else ".xlsx". Raises zunfo::Exception when it cannot be written.
void ExportaTabelaPlanilha(const TTabelaGrade& tabela, const QString& arquivo);

// The ".xls" file of an export: the question titled "CONFIRMAÇÃO" (only yes goes on), then the
// save dialog `escolhe` (empty cancels), ".xls" added when the name lacks it. Empty when refused.
QString ConfirmaArquivoXls(const QString& pergunta, const std::function<QString()>& escolhe);

// The print preview window, modal, over the table.
void VisualizaTabela(const TTabelaGrade& tabela, QWidget* parent);

}  // namespace zunfo::ui
