#pragma once
// The Anota AI partner API on the marketplace simulator, under "/partnerauth": the open-orders
// list ("/ping/list", orders in analysis and in production), one order ("/ping/get/{id}") and
// the four actions ("/order/accept|cancel|ready|finalize/{id}", 200; an action the order has
// had already answers 409). "Authorization" must equal the store's token exactly (401
// otherwise); a cancel without a "justification" answers 400. The kit's faults apply.
//
// An order's "check": 0 in analysis, 1 in production, 2 ready, 3 finished, 4 cancelled.
#include "support/SimuladorMarketplace.h"

#include <QByteArray>
#include <QString>

namespace zunfo::test {

// The store's key: the partner token the routes expect.
void RotasAnotaAi(TSimuladorMarketplace& aSimulador, const QString& aToken);

// An order on the platform: aInfo is the object under "info" (its "_id" and "check" are set
// from the arguments).
void AdicionaPedidoAnotaAi(TSimuladorMarketplace& aSimulador, const QString& aId, const QByteArray& aInfo, int aCheck = 0);
// The order's "check" now; -1 for an unknown order.
int CheckPedidoAnotaAi(TSimuladorMarketplace& aSimulador, const QString& aId);

}  // namespace zunfo::test
