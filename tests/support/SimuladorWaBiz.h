#pragma once
// The WaBiz delivery API on the marketplace simulator, under "/api/v1": the password grant
// ("/token": form fields "username", "password", "grant_Type"; 400 for a wrong user or
// password; "access_token" and "expires_in"), the pending orders ("/orders/pending", a JSON
// array, with a valid bearer token) and the status report ("/orders/status": the form fields
// "orderNumber", "internalKey", "newOrderStatus" 2, 4, 5, 6 or 7, ...; a state the order has
// reached already answers 409). Orders leave the pending list once delivered (6) or refused (7).
// The kit's faults apply.
#include "support/SimuladorMarketplace.h"

#include <QByteArray>
#include <QString>

namespace zunfo::test {

// The restaurant's user and password, and the lifetime of the tokens issued, in seconds.
void RotasWaBiz(TSimuladorMarketplace& aSimulador, const QString& aUsuario, const QString& aSenha, int aValidade = 3600);
void ValidadeTokenWaBiz(TSimuladorMarketplace& aSimulador, int aValidade);

// An order on the platform (aJson: the order object; its "internalKey", "orderNumber" and
// "status" are set from the arguments).
void AdicionaPedidoWaBiz(TSimuladorMarketplace& aSimulador, const QString& aChave, qint64 aNumero, const QByteArray& aJson,
                         int aStatus = 1);
// The order's state code now; -1 for an unknown order.
int StatusPedidoWaBiz(TSimuladorMarketplace& aSimulador, const QString& aChave);

}  // namespace zunfo::test
