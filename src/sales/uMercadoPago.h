#pragma once
// The station's access to the card-payment provider's public API (Mercado Pago's Point
// integration): the OAuth 2.0 token obtained from the credentials of section "TEF" and renewed
// one minute before it expires, authenticated requests with a six-line log block per call
// (folder "tef", tokens never written), and the list of the account's payment devices.
// Credentials and tokens are kept enciphered; the base address is "TEF"/"URL_API_MERCADOPAGO".
// Every routine raises zunfo::Exception with the text for the operator.
#include <QString>
#include <nlohmann/json_fwd.hpp>

namespace zunfo {

// In the HTTP client's own order.
enum class TMetodoRequest { rmPOST, rmPUT, rmGET, rmDELETE, rmPATCH };

constexpr const char* kUrlApiMercadoPagoPadrao = "https://api.mercadopago.com";
QString UrlApiMercadoPago();

// Exchanges the authorisation code (false) or the refresh token (true) for a token and
// stores it; answers 200 or raises.
int GeraTokenMercadoPago(bool ARenovarToken);
// Stores a token answer ("TOKEN", "REFRESH_TOKEN", "EXPIRE_TOKEN", "LAST_TOKEN").
void GravaTokenMercadoPago(const QString& AJson);
// The stored token must be renewed: never stored, or its lifetime less one minute elapsed.
bool IsTokenMercadoPagoExpirado();
// One authenticated request (renewing the token first when due); the answer's status.
int EnviaRequestMercadoPago(const QString& AURL, TMetodoRequest AMetodo, const QString& ABody, QString& AResposta);
int ConsultaDispositivosMercadoPago(QString& AResposta);
// "\r\n- <id> [ <operating_mode> ]" per device; "Não existem dispositivos !" without one.
QString FormataDispositivosMercadoPago(const QString& AJson);
// The text of the member at the path; raises "Value '<path>' not found" when absent.
QString LerValorJSON(const nlohmann::ordered_json& AJson, const QString& APath);

}  // namespace zunfo
