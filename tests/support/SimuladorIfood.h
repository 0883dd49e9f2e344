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
// Merchant routes take only a valid bearer token (401 otherwise); the kit's faults apply to
// every route. The state below is reached under the simulator's lock (ComEstado).
#include "support/SimuladorMarketplace.h"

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

    // The merchant authorises the user code in the partner portal; the authorization code the
    // portal shows (empty for an unknown user code).
    QString Autoriza(const QString& aUserCode);
    // The last token issued to the client, and whether the access token is still taken.
    static const TTokenSimulado* UltimoToken(const TEstadoSimulado& aEstado);
};

std::shared_ptr<TEstadoIfood> RotasIfood(TSimuladorMarketplace& aSimulador);

}  // namespace zunfo::test
