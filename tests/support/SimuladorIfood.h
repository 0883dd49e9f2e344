#pragma once
// iFood's merchant API in the marketplace simulator, after iFood's public documentation of the
// distributed-application flow:
//   POST /authentication/v1.0/oauth/userCode    form clientId -> userCode, authorizationCodeVerifier,
//                                               verificationUrl(Complete), expiresIn
//   POST /authentication/v1.0/oauth/token       form clientId, clientSecret, grantType and either
//                                               authorizationCode + authorizationCodeVerifier
//                                               ("authorization_code") or refreshToken
//                                               ("refresh_token") -> accessToken, refreshToken,
//                                               type, expiresIn; a refresh token is good once
//                                               (rotation) and for 7 days
//   GET  /merchant/v1.0/merchants/{id}/status   the entries of the store (state OK, WARNING,
//                                               CLOSED, ERROR)
//   POST /merchant/v1.0/merchants/{id}/interruptions            201 with the interruption's id
//   DELETE /merchant/v1.0/merchants/{id}/interruptions/{iid}    204, or 404 for an unknown one
//   GET  /order/v1.0/events:polling             "x-polling-merchants" required; 200 with the events not
//                                               yet acknowledged, 204 without
//   POST /order/v1.0/events/acknowledgment      202; the events named leave the feed
//   GET  /order/v1.0/orders/{id}                the order document with its "status", 404 unknown
//   POST /order/v1.0/orders/{id}/confirm|dispatch|readyToPickup|requestCancellation|
//        acceptCancellation|denyCancellation    202; applied once (counted every time), followed by
//                                               its event
// Merchant and order routes take only a valid bearer token (401 otherwise); the kit's faults
// apply to every route. The state below is reached under the simulator's lock (ComEstado).
#include "support/SimuladorMarketplace.h"

#include <functional>
#include <memory>

namespace zunfo::test {

struct TCodigoUsuarioIfood {
    QString UserCode;
    QString Verificador;
    QString CodigoAutorizacao;  // what the portal shows once the merchant authorised
    bool Usado = false;
};

struct TInterrupcaoIfood {
    QString Id, Merchant, Descricao, Inicio, Fim;
};

struct TPedidoIfood {
    QString Id;
    QByteArray Json;             // the order document (without its status)
    QString Status = QStringLiteral("PLACED");
    int Falhas404 = 0;           // the next GETs of the document answer 404
    QMap<QString, int> Acoes;    // action -> calls received
    QStringList Aplicadas;       // actions applied, in order
    QMap<QString, int> Recusas;  // action -> a status answered instead (nothing applied)
};

struct TEstadoIfood {
    QString ClientId;
    QString ClientSecret;
    int ValidadeToken = 21600;   // "expiresIn" of new tokens
    bool SemExpiresIn = false;   // token answers without "expiresIn"
    QList<TCodigoUsuarioIfood> Codigos;
    // The stores by merchant id: the state of each status entry, in order ([] for none).
    QMap<QString, QStringList> Lojas;
    QList<TInterrupcaoIfood> Interrupcoes;
    bool InterrupcaoSemCorpo = false;  // 201 without a body
    QStringList Emitidos;              // every access and refresh token handed out
    // A test rig: every user code is authorised at once with this code (none when empty).
    QString CodigoAutorizacaoAutomatico;

    QMap<QString, TPedidoIfood> Pedidos;
    bool EventosDasAcoes = true;  // an action is followed by its event on the feed
    // Runs (on the server's thread) when an action arrives, before it is answered: what happens
    // elsewhere meanwhile.
    std::function<void(const QString& aPedido, const QString& aAcao)> AoReceberAcao;

    // A new order and its "PLACED" event (created now on the injectable clock).
    void NovoPedido(TEstadoSimulado& aEstado, const QString& aId, const QByteArray& aJson);
    // An event of the order, created now (or at aCriado).
    QString NovoEvento(TEstadoSimulado& aEstado, const QString& aPedido, const QString& aFullCode,
                       const QDateTime& aCriado = QDateTime());

    // The merchant authorises the user code in the partner portal; the authorization code the
    // portal shows (empty for an unknown user code).
    QString Autoriza(const QString& aUserCode);
    // The last token issued to the client, and whether the access token is still taken.
    static const TTokenSimulado* UltimoToken(const TEstadoSimulado& aEstado);
};

std::shared_ptr<TEstadoIfood> RotasIfood(TSimuladorMarketplace& aSimulador);

// An iFood order document after iFood's published example: a delivery for now + 45 min with
// one line per code (quantity 1, 10.00 each) and one cash payment of the total.
QByteArray PedidoIfoodExemplo(const QString& aId, const QString& aDisplayId, const QStringList& aCodigos = {"P12"});

}  // namespace zunfo::test
