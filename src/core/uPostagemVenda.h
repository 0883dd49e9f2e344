#pragma once
// Posting a closed sale: the stock exits of its lines (with their costs), its cash entries and
// what it put on the customer's account (with the receivable), all in one transaction: the
// caller's TTransacao, or one of its own around everything it writes. A station that dies
// half-way leaves nothing of the sale behind.
//
// Lock order. Every posting and every reversal of a sale takes its locks in this order, so two
// stations never wait on each other in a circle:
//   1. the sale row (venda), FOR UPDATE;
//   2. the stock rows, products and then ingredients, each table in key order
//      (doMovimentaEstoque with the list of the sale's lines);
//   3. the numbering of the cash shifts written to, in key order (their caixa rows);
//   4. the customer's row (clientes), through the account movement.
// doCancelaVenda takes them in the same order. Each lock lasts to the end of the transaction,
// so the later in this list, the shorter it is held.
#include "core/Sistema.Beans.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace zunfo {

// One movement of the customer's account, as doLancaMovimentoContaCliente takes it; the sale
// is the one being posted.
struct TMovimentoContaCliente {
    int IdEmpresa = 0;
    int IdCliente = 0;
    int IdUsuario = 0;
    double Valor = 0;
    QString Tipo;  // "S" the customer owes more, "E" a payment or reversal
    QString Observacao;
    QDateTime Data;
    bool AtualizaContaReceber = false;
    int IdConta = 0;
    bool LancamentoManual = false;
};

struct TPostagemVenda {
    int IdVenda = 0;
    // Stock exits of the lines (origin tomVenda), in line order.
    QList<Sistema::Beans::TMovimentacaoItem> Estoque;
    // Cash entries, in the order of the payments (numbered in that order).
    QList<Sistema::Beans::TCaixaItem> Caixa;
    QList<TMovimentoContaCliente> ContaCliente;
    // Every line of the sale marked paid (ite_012 'S') with the stock posting's line costs.
    bool MarcaItensPagos = false;
};

// Posts it; the numbers of the cash entries, in order. A sale that is not there or was
// cancelled is refused before anything is written. Database errors are raised with the
// failing step's prefix, and nothing of the posting stays.
QList<int> doPostaVenda(const TPostagemVenda& aPostagem);

}  // namespace zunfo
