#pragma once
// The courier statement of a cash shift: the shifts of a period, the couriers of a shift's
// finished delivery orders with the rates of the shift's weekday, each courier's orders with
// what the house pays per order, the collections per payment method, the change the courier
// carried in cash, and the totals. Everything reads the logged company only.
#include <QDate>
#include <QList>
#include <QString>

namespace zunfo::delivery {

struct TCaixaMotoboy {
    int id_caixa = 0;
    QDate abertura, fechamento;
    int id_usuario = 0;
    int id_situacao = 0;  // 1 closed
    QString terminal;
    QString usuario;
};

// A courier with the shift's weekday rates.
struct TMotoboyTurno {
    int id = 0;
    QString nome;
    double valor_diaria = 0, taxa_casa = 0, valor_saida = 0;
};

struct TPedidoMotoboy {
    int venda = 0;
    double taxa = 0, total = 0;
    int pedido = 0;
    QString cliente, endereco, integracao;
    double taxa_pagar = 0;
};

struct TRecebimentoMotoboy {
    QString desc_forma;
    double total_forma = 0;
};

struct TTotaisMotoboy {
    int qtde = 0;
    double total_taxas = 0, total_saidas = 0, valor_diaria = 0, total_pagar = 0, troco = 0;
};

class TDetalhamentoMotoboy {
public:
    TDetalhamentoMotoboy() = delete;

    // Shifts opened between the two dates (both included), by shift.
    static QList<TCaixaMotoboy> Caixas(const QDate& aDe, const QDate& aAte);
    // The weekday's rate columns of the shift's opening date (0 Sunday ... 6 Saturday).
    static QString SufixoDia(int aDiaSemana);
    static QList<TMotoboyTurno> Entregadores(int aIdCaixa);
    // The orders, the fee paid only above the courier's house threshold.
    static QList<TPedidoMotoboy> Pedidos(int aIdCaixa, const TMotoboyTurno& aMotoboy);
    static QList<TRecebimentoMotoboy> Recebimentos(int aIdCaixa, int aIdMotoboy);
    // What the courier carried as change: cash payments above the order total.
    static double Troco(int aIdCaixa, int aIdMotoboy);
    static TTotaisMotoboy Totais(const QList<TPedidoMotoboy>& aPedidos, const TMotoboyTurno& aMotoboy, double aTroco);
    // "* Taxa Estabelecimento: x\r\n** Valor por Saída: y".
    static QString TextoTaxas(const TMotoboyTurno& aMotoboy);
};

}  // namespace zunfo::delivery
