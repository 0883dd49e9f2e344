#pragma once
// The printouts and exports of the finance screens: the three payables reports (A4, grouped
// by account or due date), the payables grid as a spreadsheet, and the 80 mm voucher of a
// cash withdrawal or supply.
#include "cash/uContasPagar.h"

#include <QDateTime>
#include <QString>

namespace zunfo::Relatorio {
class TRelatorio;
}

// Registers the finance templates (the cash library is static, so its resources need it).
void IniciaRecursosFinanceiro();

namespace zunfo {

enum class TRelatorioCPagar { Simples, AgrupadoConta, AgrupadoData };

// Runs the search again in the report's order and prepares the template ("repCPagar",
// "repPagarAgrupado", "repPagarAgrupadoData") with sInfoFiltro. An empty list: the danger box
// "ATENÇÃO" "Sem dados para exibir no relatório !" and the silent abort.
void PreparaRelatorioCPagar(Relatorio::TRelatorio& r, TRelatorioCPagar aTipo, const TFiltroCPagar& aFiltro);

// The list as the grid shows it, to a workbook in the format of the file's extension.
void ExportaCPagar(const QString& aCaminho, const TFiltroCPagar& aFiltro, TOrdenacao aOrdem);

struct TComprovanteMovimento {
    QString Titulo;
    QString Usuario;
    QDateTime DataHora;
    QString Descricao;
    double Valor = 0;
    QDateTime Abertura;  // of the shift
    QString FormaPagamento;
};
// "repCaixaMovSuprRetirada" with its variables; the amount in its shortest decimal text.
void PreparaComprovanteMovimento(Relatorio::TRelatorio& r, const TComprovanteMovimento& aDados);

}  // namespace zunfo
