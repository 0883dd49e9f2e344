#pragma once
// On-credit receivables (creceber, with the amounts applied in creceber_parcela) without
// widgets: the two lists of the control screen, receiving a payment that spreads over the
// ticked receivables oldest first, deleting a receivable, recalculating balances and the
// printouts. A payment writes its instalment rows, receivables, cash entries and account
// movements in one transaction on receivables it locked first: a failure leaves nothing half
// paid, and two stations never receive the same amount twice.
//
// Refusals are shown through the dialog face and end in the silent abort (EAbort).
#include "core/uDataSet.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace zunfo::Relatorio {
class TRelatorio;
}

namespace zunfo {

// "Mesa", "Balcão", "Comanda", "Delivery", "PDV", else "Outro".
QString TipoVendaFiado(const QString& aVen024);
// 1 "Em débito" (below 0), 2 "Com saldo" (above 0), 3 "Normal".
int SituacaoClienteFiado(double aSaldo);
QString TextoSituacaoClienteFiado(int aSituacao);

// ---- lists ----

enum class TSituacaoContaFiado { Todos, Pendente, Pago, Cancelado };
enum class TTipoDataFiado { Todas, DataVenda, DataVencimento, DataPagamento };
struct TFiltroContasFiado {
    TSituacaoContaFiado Situacao = TSituacaoContaFiado::Todos;
    TTipoDataFiado TipoData = TTipoDataFiado::Todas;
    QDate Data1, Data2;
};

// Customers with a credit limit or a balance, by name; aNome (blanks trimmed) narrows to names
// containing it, any case, bound. Columns cli_001, cli_002, limite_credito, saldo_atual, situacao.
void doFiltrarClientesFiado(TQuery& aQuery, const QString& aNome);
// The receivables' filter line after the customer, every value bound.
QString FiltroSqlContasFiado(const TFiltroContasFiado& aFiltro, QVariantList& aValores);
// The customer's receivables with their sale: id_creceber, data, numero_cupom, valor_nota,
// valor, valor_pago, id_situacao, status, tipo_venda, data_pagamento, data_vencimento,
// id_venda, id_cliente, descricao.
void doFiltrarContasFiado(TQuery& aQuery, int aIdCliente, const TFiltroContasFiado& aFiltro);
// "ITENS DA VENDA": ite_001, mat_001, mat_003, ite_002, ite_003, acrescimo, ite_005, ite_006,
// ite_009, responsavel.
void doItensVendaFiado(TQuery& aQuery, int aIdVenda);

// ---- payment ----

// The checks of "Pagamento" on the ticked receivables (aListados: rows in the grid).
void doVerificaRecebimentoFiado(int aListados, const QList<int>& aSelecionados);

struct TContaFiadoPagamento {
    int IdCReceber = 0;
    int IdVenda = 0;
    int IdEncerraVenda = 0;
    int IdCliente = 0;
    QString TipoVenda;
    QDateTime DataVencimento;
    QString Observacao;  // editable in the grid
    double Valor = 0;
    double Desconto = 0;
    double Acrescimo = 0;
    double ValorPagoDb = 0;  // "Já Pago": its active instalment rows
    double ValorPago = 0;    // "Pagamento": what is still open
};
// The company's receivables with those keys, oldest key first. Errors come tagged
// "[DoCarregaListaSelecionada] ".
QList<TContaFiadoPagamento> DoCarregaListaSelecionada(const QList<int>& aItens);

struct TFormaPagamentoFiado {
    int Id = 0;
    QString Nome;
};
// The company's active methods that are not on-credit, by name. Tag "[DoCarregaFormasPagamento] ".
QList<TFormaPagamentoFiado> DoCarregaFormasPagamento();

struct TRecebimentoFiado {
    double Valor = 0;  // typed
    int FormaPagamento = 0;
    QString Observacao;  // the "Observações" memo
    int Usuario = 0;     // responsible user
};
// "Confirma": an open shift, an amount above 0 and not above the open total, then the
// spreading in one transaction. Answers FIdVendas (", <sale>" per receivable touched).
QString doConfirmaRecebimentoFiado(const QList<TContaFiadoPagamento>& aContas, const TRecebimentoFiado& aRecebimento);

struct TComprovanteFiado {
    QString NomeCliente;
    QString IdVendas;  // FIdVendas
    double ValorPago = 0;
    double Total = 0;  // total_valor of the payment screen
    QString FormaPagamento;
    QString Observacao;
    QDate DataPagamento;
};
// "repComprovantePagamento" of a payment; nothing to list when IdVendas is empty.
void PreparaComprovantePagamento(Relatorio::TRelatorio& r, const TComprovanteFiado& aDados);

// ---- deletion and balances ----

// "Excluir Parcela" on the current receivable: asks, then gives the customer back only what was
// still open on it. One without payments is removed; one with instalment rows stays, cancelled,
// with them, so the history of its partial payments is kept. False when not confirmed.
bool doExcluirContaFiado(int aIdCReceber);
// One customer: refused with credit, asks, sets the balance to minus what the open receivables
// still owe, "Operação finalizada com sucesso !". False when not confirmed.
bool doRecalcularSaldoClienteFiado(int aIdCliente);
// Every listed customer without credit; the others are skipped. False when not confirmed.
bool doRecalcularSaldoClientesFiado(const QList<int>& aClientes);

// ---- reports ----

// "repCReceberFiado" of the listed customers with the receivables of the current filter.
void PreparaRelatorioPagamentosFiado(Relatorio::TRelatorio& r, const QString& aNome, const TFiltroContasFiado& aFiltro);
// "Relatório de Consumo" over the sales of the ticked receivables (repComprovantePagamento).
void PreparaRelatorioConsumoFiado(Relatorio::TRelatorio& r, const QString& aNomeCliente, int aListados,
                                  const QList<int>& aSelecionados);
// "Valores Resumidos" (repComprovanteValores).
void PreparaValoresResumidosFiado(Relatorio::TRelatorio& r, const QString& aNomeCliente, int aListados,
                                  const QList<int>& aSelecionados);
// "repConsumoPeriodo" by sale date, of every customer or (aPorCliente) of the current one,
// aIdCliente 0 when the customer list is empty.
void PreparaConsumoPeriodoFiado(Relatorio::TRelatorio& r, bool aPorCliente, int aIdCliente, const QDate& aInicio,
                                const QDate& aFim);

}  // namespace zunfo
