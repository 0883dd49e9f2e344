#pragma once
// The board's reprints of an order: the kitchen side ("COZINHA": the production order and, when
// set, the delivery copy) and the cashier copy ("DELIVERY"), through the print queue in ESC/POS
// mode or the delivery closing form's report otherwise. Failures are shown; the board goes on.
#include <QString>

namespace zunfo::delivery {

struct TPedidoDelivery;

class TReimpressaoDelivery {
public:
    TReimpressaoDelivery() = delete;
    static void Reimpressao(const TPedidoDelivery& aPedido, const QString& aDestino);
};

}  // namespace zunfo::delivery
