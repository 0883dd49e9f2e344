#pragma once
// The report-template copies of a delivery order: the full receipt of a delivery
// (RepFechaContaDelivery, 80 mm) and the reduced one of a pick-up (RepFechaContaReduzida), and
// the courier statement (repFechamentoMotoboy). They read and write nothing else.
#include "delivery/uDetalhamentoMotoboy.h"
#include "delivery/uFechamentoDelivery.h"

#include <QList>
#include <memory>

namespace zunfo::Relatorio {
class TRelatorio;
}

namespace zunfo::delivery {

class TRelatoriosDelivery {
public:
    TRelatoriosDelivery() = delete;

    // The prepared receipt of the order: full for a delivery, reduced for a pick-up; with the
    // courier's block when aComEntregador.
    static std::unique_ptr<Relatorio::TRelatorio> PreparaPedido(const TEstadoDelivery& aEstado, bool aComEntregador);
    // ImprimirRelatorio: the copies on the cashier's ("CAIXA") and the delivery ("DELIVERY")
    // printers by the settings; errors reach the caller.
    static void ImprimirRelatorio(const TEstadoDelivery& aEstado, bool aComEntregador, bool aImprimirDelivery,
                                  bool aImprimirCozinha);
    // The same for an order by its key (the board's and the dispatch's prints).
    static void ImprimirRelatorio(int aIdVenda, bool aComEntregador, bool aImprimirDelivery, bool aImprimirCozinha);

    // "qtde_pedido": "%dº Pedido via %s", or "Pedido via %s" for a count of 0.
    static QString TextoQtdePedido(const TEstadoDelivery& aEstado);

    // The courier's statement of the shift opened on aAbertura.
    static std::unique_ptr<Relatorio::TRelatorio> PreparaExtrato(const QDate& aAbertura, const TMotoboyTurno& aMotoboy,
                                                                 const QList<TPedidoMotoboy>& aPedidos,
                                                                 const QList<TRecebimentoMotoboy>& aRecebimentos,
                                                                 const TTotaisMotoboy& aTotais);
};

}  // namespace zunfo::delivery
