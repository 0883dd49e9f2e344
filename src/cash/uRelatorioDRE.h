#pragma once
// The income statement of a year month by month and the daily cash flow of a month, without
// widgets. The statement is one query of five blocks turned into a model of numbers (group
// titles, account lines, group totals and the net profit); the screen's texts and the
// spreadsheet are drawn from those numbers, never read back from formatted cells.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace zunfo {

using TMesesDRE = std::array<double, 12>;

enum class TDataBaseDRE { Lancamento, Vencimento };  // "Data do Lançamento" / "Data de Vencimento"

struct TFiltroDRE {
    int Ano = 0;
    bool ConsideraTaxa = false;  // "Considerar no Total de Vendas 10% e Taxas de Entrega"
    TDataBaseDRE DataBase = TDataBaseDRE::Lancamento;
};

// One row of the statement's query.
struct TLinhaConsultaDRE {
    QString OrdemGeral;  // block letter A…E
    int Ordem = 0;
    QString Dre;         // group title
    QString PlanoConta;  // line title
    std::array<std::optional<double>, 12> Meses;  // NULL when nothing
};

// The five blocks joined by UNION ALL, ordered by block, ordem and line title; the payables'
// date column comes from the choice.
QString SqlDRE(TDataBaseDRE aDataBase);
// Runs it for the logged company.
QList<TLinhaConsultaDRE> doConsultaDRE(const TFiltroDRE& aFiltro);

enum class TTipoLinhaDRE { Titulo, Conta, Total, Vazia, Lucro };

struct TLinhaDRE {
    TTipoLinhaDRE Tipo = TTipoLinhaDRE::Vazia;
    QString Titulo;           // column 0 as shown
    bool Receita = false;     // the block-A line: values without percentages
    TMesesDRE Valores{};      // months
    double Total = 0;         // the year: the months' sum, negative months included
};

struct TDRE {
    QList<TLinhaDRE> Linhas;  // grid lines from line 1 (line 0 is the header)
    TMesesDRE Receitas{};
    TMesesDRE Despesas{};
    double ReceitaAno() const;
};

// The grid from the query's rows (empty when there is none).
TDRE MontaDRE(const QList<TLinhaConsultaDRE>& aLinhas);

// "", "JAN" … "DEZ", "TOTAL".
QStringList CabecalhoDRE();
// "  (12,50%)" of part over whole, only with aExibe and both above 0; else empty.
QString TextoPercentualDRE(double aParte, double aTodo, bool aExibe);
// The text of a cell (column 0 the title, 1…12 the months, 13 the year).
QString TextoCelulaDRE(const TDRE& aDre, int aLinha, int aColuna, bool aExibePercentual);
// The grid, header included, as text cells from the first cell of the first sheet (.xlsx).
void ExportaDRE(const TDRE& aDre, bool aExibePercentual, const QString& aCaminho);

// ---- cash flow ----

struct TDiaFluxoCaixa {
    int Dia = 0;
    double PrevisaoCredito = 0;
    double Credito = 0;
    double EfetivadoDebito = 0;
    double PrevisaoDebito = 0;
    double Sangrias = 0;
    double Saldo = 0;
};

// One row per day of the month of aData (the first day is taken), one statement of grouped
// joins over the month.
QList<TDiaFluxoCaixa> doFluxoCaixa(const QDate& aData);
// Captions of the grid's columns, in the table's order.
QStringList CabecalhoFluxoCaixa();
// The grid to a workbook in the format of the file's extension, with the footer sums.
void ExportaFluxoCaixa(const QList<TDiaFluxoCaixa>& aDias, const QString& aCaminho);

// "JANEIRO" … "DEZEMBRO" for 1 … 12.
QString NomeMesFinanceiro(int aMes);

}  // namespace zunfo
