#pragma once
// TdmCaixa: the settlement service every checkout calls to turn a closed sale into its rows:
// the closing header (encerravenda), one closing line per payment (encerravendaitem), cash
// entries, on-credit receivables (creceber), stock exits, the finished sale row and the
// customer's store credit and consumption. One instance (dmCaixa) lives from the program block
// to the end; it keeps no state between calls.
//
// Every method runs on the main connection, so a caller that holds a TTransacao gets it inside
// its transaction; a method that writes several rows outside one writes all of them or none.
// A failure comes out as a zunfo::Exception whose message is the method's bracketed tag
// followed by the caught message.
//
// The order the checkouts follow: doLimparRegistrosMovimentacao and doResetaCaixaItem, then
// doGravaEncerraVenda (its key goes to TVenda::IdEncerraVenda), then doGravaEncerraVendaItem
// and the cash entries (same line numbers, from 1, in the order of the payments), the
// receivables, the store credit used, the CPF and totals, the fiscal document, the stock and
// last the finished sale row.
#include "core/Sistema.Beans.h"
#include "core/uModuloUnico.h"

#include <QString>
#include <QVariant>

namespace zunfo {

class TdmCaixa : public TModuloUnico<TdmCaixa> {
public:
    static constexpr const char* NomeModulo = "TdmCaixa";

    using TVenda = Sistema::Beans::TVenda;
    using TPagamento = Sistema::Beans::TPagamento;
    using TListaPagamentos = Sistema::Beans::TObjectList<Sistema::Beans::TPagamento>;
    using TListaParcelas = Sistema::Beans::TObjectList<Sistema::Beans::TContaReceber>;
    using TListaItens = Sistema::Beans::TObjectList<Sistema::Beans::TItem>;

    // ---- closing rows ----

    // Removes every settlement row an earlier attempt left on the sale: its cash entries that
    // are not advance payments, the lines of each of its closing headers, the headers and its
    // receivables, together.
    void doLimparRegistrosMovimentacao(int aNumeroVenda);
    // Frees the sale's advance-payment entries from the closing they were linked to.
    void doResetaCaixaItem(int aIdVenda);
    // Writes the closing header and answers its key, taken from the header sequence inside the
    // insert, so two stations closing at once never share one.
    int doGravaEncerraVenda(const TVenda& aVenda);
    // The highest closing header of the sale, 0 without one.
    int doCapturaUltimoEncerraVenda(int aCodigoVenda);
    void doGravaEncerraVendaItem(const TVenda& aVenda, const TListaPagamentos& aListaPagamentos);
    void doGravaCaixaItem(const TVenda& aVenda, const TListaPagamentos& aListaPagamentos);
    // Links the advance payment's own entry (TPagamento::ItemCaixaItem of shift
    // TPagamento::IdCaixaItemCaixa) to closing line aItem, when that entry is still free.
    void doAtualizarCaixaItemPagoAntecipado(const TVenda& aVenda, const TPagamento& aPagamento, int aItem);
    void doAtualizarValorEncerraVenda(int aIdEncerraVenda, double aValor);

    // ---- receivables ----

    void doaGravaContasAReceber(const TVenda& aVenda, const TListaParcelas& aListaParcela);
    // The account of an active on-credit payment method; 0 for any other method.
    int doCodigoContaFiado(int aIdiFormaPagamento);
    // False when an on-credit payment has no account.
    bool doPossuiContaConfigurada(const TListaPagamentos& aListaPagamentos);

    // ---- sale row ----

    void doAtualizarCPFCliente(const TVenda& aVenda);
    void doAtualizarValoresVenda(const TVenda& aVenda);
    void doResetaValoresVenda(int AVenda);
    void doAtualizarSenhaVenda(int aIdVenda, int aSenha);
    void doAtualizarDataHoraVenda(int aIdVenda);
    void doAtualizarItensPago(const TVenda& aVenda);
    // The customer's document and the totals in one statement, for what must read them from
    // the row before the closing ends (the fiscal document).
    void doAtualizarClienteEValoresVenda(const TVenda& aVenda);
    // The closing's columns, the customer's document and the totals; with aIdCaixa above 0 also
    // the sale's shift, in the same statement.
    void doAtualizarFinalizacaoVenda(const TVenda& aVenda, int aIdCaixa = 0);
    // Nothing when aIdCaixa is 0 or less.
    void doAtualizarIdCaixa(int aIdVenda, int aIdCaixa);
    // Only when the sale has no courier yet.
    void doAtualizarEntregador(const TVenda& aVenda);
    void doAtualizarStatusIntegracao(int aVenda, const QString& aStatus);

    // ---- stock ----

    void doGravaMovimentoEstoque(const TListaItens& aListaItens);

    // ---- customer balances ----

    void doGravarMovimentoCreditoCliente(int aIdCliente, double aValor, const QString& aTipoMovimento,
                                         const QString& aObservacao, const QVariant& aIdVenda, bool aLancamentoManual);
    // aSinal "+" or "-"; any other sign is refused.
    void doAtualizarCreditoCliente(int aIdCliente, double aValor, const QString& aSinal);
    // Nothing for customer 0; "+" or "-" add or take (a NULL consumption stays NULL), an empty
    // sign overwrites.
    void doAtualizarConsumoCliente(int aIdCliente, double aValor, const QString& aSinal);
};

inline TdmCaixa& dmCaixa() { return TdmCaixa::Instancia(); }

}  // namespace zunfo
