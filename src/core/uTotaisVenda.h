#pragma once
// Read-only sums over the logged company's sales, closings and cash entries for the sale
// screens, checkouts, table board, printouts and reports. The Tdm readers show "ERRO" (the totals "ERRO CONSULTAR
// TOTALIZADORES") with the message on a database error and answer 0.
#include "core/Sistema.Beans.h"

#include <QDate>
#include <QString>

namespace zunfo {

// The total of the sale's active lines for the logged company (fn_total_itens_venda); 0 when
// it is 0 or less. Database errors are raised.
double TotalItensVenda(int aIdVenda);

class TdmTotais {
public:
    // Discount, surcharge and total of the finished sales of a cash register shift.
    static Sistema::Beans::TTotalizadores TotalPorCaixa(int ACaixa);
    // The same over finished sales opened between the two dates (both included), of one
    // channel unless ACanal is empty or "1", of company AEmpresa (0: the logged one).
    static Sistema::Beans::TTotalizadores TotalPorDataEhCanal(const QDate& ADataInicial, const QDate& ADataFinal,
                                                             const QString& ACanal, int AEmpresa = 0);
    // 10 percent of the active lines of fee-exempt products, to 2 places by ABNT NBR 5891
    // (half to even); 0 without such lines.
    static double doCalcularValorDescontoProdutosSemTaxa(int aIdVenda);
    // The active lines whose category is left out of the receipt total (nao_totaliza_cupom).
    static double doCalculaTotalItensComDesconto(int aIdVenda);
    // Money already received for the sale: its sale-receipt cash entries.
    static double doSomaPagamentoAntecipado(int aIdVenda);
    // Change given in cash over the sale's settled closings.
    static double doSomaValorTroco(int aIdVenda);
    // The highest entry number of the shift, 0 when none. A writer that needs
    // the number of its own entry takes it from doInsereCaixaItem instead.
    static int doUltimoItemCaixaItemPorCaixa(int aIdCaixa);
    // Status 4: active tables that no open table sale (status 8 or 21) occupies, whatever the
    // channel; otherwise the sales of the channel in that status.
    static int doTotalizaMesaComanda(const QString& aCanal, int aStatus);
    // "TIPO_COUVERT" of section "MESA" for channel "M", else of "COMANDA" (default 0).
    static int doTipoCouvert(const QString& aCanal);
};

}  // namespace zunfo
