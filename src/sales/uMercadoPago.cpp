/*
 * Obtains, stores and renews an OAuth token for the payment API and sends requests that carry it
 * as bearer. EnviaRequestMercadoPago first asks IsTokenMercadoPagoExpirado and, when renewal is
 * due, has GeraTokenMercadoPago trade the refresh token; GravaTokenMercadoPago writes the answer
 * to the settings, and only then is the token read for the call. The stored settings are the state
 * these routines share, so nothing is held in memory between calls. The very first token needs
 * GeraTokenMercadoPago(false) with an authorisation code, because the request path only renews.
 */
#include "sales/uMercadoPago.h"

#include "core/Exceptions.h"
#include "core/Helper.Log.h"
#include "core/Helper.System.h"
#include "core/uCertificadosExtras.h"
#include "core/uClock.h"
#include "core/uHttpRequest.h"
#include "core/uSegredos.h"

#include <nlohmann/json.hpp>

namespace zunfo {

namespace {

using Helper::Log::THelperLog;
using Helper::System::THelperSystem;
using json = nlohmann::ordered_json;

const QString kSecao = QStringLiteral("TEF");
// Used both to write and to read LAST_TOKEN. If it changes, times already stored may no longer
// parse, and the token then counts as expired.
const char* const kFormatoUltimoToken = "dd/MM/yyyy hh:mm:ss";

QString le(const char* chave) { return THelperSystem::LeString(kSecao, QString::fromLatin1(chave), QString()); }
QString segredo(const char* chave) { return TSegredos::Le(kSecao, QString::fromLatin1(chave)); }

// The six-line block of one call; the log folder's writer hides every known credential too.
void gravaLog(const QString& prefixo, const QString& url, int status, const QString& enviado, const QString& recebido,
              const QString& erro) {
    // One clock reading serves both the text and the file name, so a block can't land in the file
    // of another hour than the one it shows.
    const QDateTime agora = Clock::Now();
    const QString texto = QStringLiteral("Data/Hora:  ") + agora.toString(QStringLiteral("dd/MM/yyyy hh:mm")) +
                          QStringLiteral("\r\nURL:        ") + url + QStringLiteral("\r\nStatusCode: ") +
                          QString::number(status) + QStringLiteral("\r\nEnviado:    ") + enviado +
                          QStringLiteral("\r\nRecebido:   ") + recebido + QStringLiteral("\r\nException:  ") + erro;
    // The name ends in day, month, year and hour, so calls of the same hour share a file: 9 March
    // 2025 at 14:20 gives "0903202514.txt" after the prefix.
    THelperLog::doGravaLog(prefixo + agora.toString(QStringLiteral("ddMMyyyyhh")) + QStringLiteral(".txt"),
                           QStringLiteral("tef"), texto, false);
}

// A token answer as the log keeps it: the two tokens' values left out.
QString semTokens(const QString& corpo) {
    // Parsing without exceptions yields a discarded value for bad input. That is no object, so an
    // empty body or an HTML page comes back unchanged.
    json j = json::parse(corpo.toStdString(), nullptr, false);
    if (!j.is_object()) return corpo;
    // The test for presence matters: operator[] would add a missing key to the logged text.
    for (const char* chave : {"access_token", "refresh_token"})
        if (j.contains(chave)) j[chave] = "";
    return QString::fromStdString(j.dump());
}

THttpRequest pedido(const QString& url) {
    THttpRequest r(url);
    r.Timeout(THelperSystem::LeInteger(kSecao, QStringLiteral("TIMEOUT_CONEXAO"), 15000));
    const QByteArray extras = CertificadosCaExtras(kSecao);
    // Extra certificates are handed over only when there are some; otherwise the request keeps its
    // default set.
    if (!extras.isEmpty()) r.ExtraCaCertificates(extras);
    return r;
}

// An HTTP error brings its own wording for the operator; any other exception shows its message.
// The log receives e.message() in both cases.
QString textoFalha(const Exception& e) {
    if (const auto* h = dynamic_cast<const EHttpError*>(&e)) return h->TextoUsuario();
    return e.message();
}

}  // namespace

QString UrlApiMercadoPago() {
    QString base = THelperSystem::LeString(kSecao, QStringLiteral("URL_API_MERCADOPAGO"),
                                           QString::fromLatin1(kUrlApiMercadoPagoPadrao))
                       .trimmed();
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    return base;
}

// APath is looked up as one literal key of the object itself; nested members are not reached.
QString LerValorJSON(const json& AJson, const QString& APath) {
    const std::string chave = APath.toStdString();
    if (!AJson.is_object() || !AJson.contains(chave))
        throw Exception(QStringLiteral("Valor '%1' não encontrado na resposta").arg(APath));
    const json& v = AJson.at(chave);
    if (v.is_string()) return QString::fromStdString(v.get<std::string>());
    // Numbers and booleans return as their JSON text, 21600 as "21600" and true as "true". Null,
    // lists and objects raise below.
    if (v.is_number() || v.is_boolean()) return QString::fromStdString(v.dump());
    throw Exception(QStringLiteral("O valor '%1' da resposta não é um texto: %2").arg(APath, QString::fromStdString(v.dump())));
}

// Reads and checks all three values before the first write, so a malformed answer leaves the
// stored token as it was.
void GravaTokenMercadoPago(const QString& AJson) {
    QString token, refresh;
    int expira = 0;
    try {
        const json j = json::parse(AJson.toStdString());
        if (!j.is_object()) throw Exception(QStringLiteral("A resposta não é um objeto JSON"));
        token = LerValorJSON(j, QStringLiteral("access_token"));
        refresh = LerValorJSON(j, QStringLiteral("refresh_token"));
        bool ok = false;
        // Going through text accepts both 21600 and "21600"; a fraction such as 21600.5 fails
        // toInt and raises.
        expira = LerValorJSON(j, QStringLiteral("expires_in")).toInt(&ok);
        if (!ok) throw Exception(QStringLiteral("O valor 'expires_in' da resposta não é um número inteiro"));
    } catch (const json::exception& e) {
        // The JSON library's exceptions are not of the program's own type, so they are converted
        // here for callers that catch only Exception.
        throw Exception(QStringLiteral("[PARSE JSON TOKEN] \r\n") + QString::fromUtf8(e.what()));
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("[PARSE JSON TOKEN] \r\n") + e.message());
    }
    TSegredos::Grava(kSecao, QStringLiteral("TOKEN"), token);
    TSegredos::Grava(kSecao, QStringLiteral("REFRESH_TOKEN"), refresh);
    THelperSystem::GravaInteger(kSecao, QStringLiteral("EXPIRE_TOKEN"), expira);
    // The lifetime is counted from this moment of storing, not from a time given in the answer.
    THelperSystem::GravaString(kSecao, QStringLiteral("LAST_TOKEN"),
                               Clock::Now().toString(QString::fromLatin1(kFormatoUltimoToken)));
}

bool IsTokenMercadoPagoExpirado() {
    const int expira = THelperSystem::LeInteger(kSecao, QStringLiteral("EXPIRE_TOKEN"), 0);
    const QString ultimo = le("LAST_TOKEN");
    // Without a lifetime or a stored time nothing can be calculated, so renewal is requested.
    if (expira == 0 || ultimo.isEmpty()) return true;
    const QDateTime gravado = QDateTime::fromString(ultimo, QString::fromLatin1(kFormatoUltimoToken));
    if (!gravado.isValid()) return true;  // unreadable: renew rather than send a dead token
    // With 21600 seconds stored at 10:00:00, the token is due from 15:59:00, after 21540 seconds.
    // A lifetime of 60 seconds or less is due at once.
    return gravado.secsTo(Clock::Now()) >= expira - 60;
}

int GeraTokenMercadoPago(bool ARenovarToken) {
    const QString url = UrlApiMercadoPago() + QStringLiteral("/oauth/token");
    // Stays 0 in the log when the failure comes before an answer, for example through a missing
    // setting.
    int status = 0;
    QString recebido;
    try {
        const QString secret = segredo("CLIENT_SECRET");
        const QString id = le("CLIENT_ID");
        const QString code = segredo("CODE");
        const QString refresh = segredo("REFRESH_TOKEN");
        const QString redirect = le("URL_REDIRECT");
        // These checks run inside the try, so a missing credential is logged too, and before any
        // request is made. The refresh token is demanded only for renewal, the code and redirect
        // address only for the first exchange.
        if (secret.isEmpty()) throw Exception(QStringLiteral("Informe o Client Secret !"));
        if (id.isEmpty()) throw Exception(QStringLiteral("Informe o Client Id !"));
        if (ARenovarToken && refresh.isEmpty()) throw Exception(QStringLiteral("Informe o Refresh Token !"));
        if (!ARenovarToken && code.isEmpty()) throw Exception(QStringLiteral("Informe o Code !"));
        if (!ARenovarToken && redirect.isEmpty()) throw Exception(QStringLiteral("Informe a URL de Redirecionamento !"));

        THttpRequest r = pedido(url);
        r.Accept("application/json").ContentType("application/x-www-form-urlencoded");
        if (ARenovarToken) {
            r.FormField(QStringLiteral("grant_type"), QStringLiteral("refresh_token"))
                .FormField(QStringLiteral("client_secret"), secret)
                .FormField(QStringLiteral("client_id"), id)
                .FormField(QStringLiteral("refresh_token"), refresh);
        } else {
            r.FormField(QStringLiteral("grant_type"), QStringLiteral("authorization_code"))
                .FormField(QStringLiteral("client_secret"), secret)
                .FormField(QStringLiteral("client_id"), id)
                .FormField(QStringLiteral("code"), code)
                .FormField(QStringLiteral("redirect_uri"), redirect);
        }
        const THttpResponse resposta = r.Post();
        status = resposta.StatusCode;
        recebido = resposta.ContentAsString();
        if (status == 200 && !recebido.isEmpty()) {
            // If the body of a 200 answer can't be stored, this raises into the handler below,
            // which logs it with status 200.
            GravaTokenMercadoPago(recebido);
            gravaLog(QStringLiteral("log_TEF_MERCADOPAGO_TOKEN_"), url, status, QString(), semTokens(recebido), QString());
            return 200;
        }
        // The patterns below are in lower case, so the body is lowered once before they are
        // compared.
        const QString minusculo = recebido.toLower();
        if (minusculo.contains(QLatin1String("expired or it was already used")))
            throw Exception(QStringLiteral("Houve um erro, possíveis motivos:\r\n- App ainda não tem permissão\r\n"
                                           "- Authorization Code expirado\r\n- Authorization Code já está em uso"));
        if (minusculo.contains(QLatin1String("redirect_uri does not match")))
            throw Exception(QStringLiteral("Redirect URI não corresponde ao original !"));
        if (minusculo.contains(QLatin1String("invalid client_id or client_secret")))
            throw Exception(QStringLiteral("Credenciais inválidas \"client_id\" ou \"client_secret\" !"));
        throw Exception(QStringLiteral("Erro Desconhecido: \r\n") + recebido);
    } catch (const EAbort&) {
        // An abort leaves unchanged and unlogged; this handler must stand before the general one.
        throw;
    } catch (const Exception& e) {
        gravaLog(QStringLiteral("log_TEF_MERCADOPAGO_TOKEN_"), url, status, QString(), semTokens(recebido), e.message());
        // Callers receive a plain Exception: only the text survives, not the original type.
        throw Exception(textoFalha(e));
    }
}

// Returns the status without judging it. A 404 that Send hands back is a normal return here, so
// the caller must check the number before using AResposta.
int EnviaRequestMercadoPago(const QString& AURL, TMetodoRequest AMetodo, const QString& ABody, QString& AResposta) {
    int status = 0;
    // Cleared first, so a failure can't leave the caller with the answer of an earlier call.
    AResposta.clear();
    try {
        // A failed renewal stops the request. It has then been logged by the token routine and is
        // logged again below with status 0.
        if (IsTokenMercadoPagoExpirado()) GeraTokenMercadoPago(true);
        // Must be read after the renewal, which replaces the stored value.
        const QString token = segredo("TOKEN");
        THttpRequest r = pedido(AURL);
        r.Accept("application/json").BearerToken(token);
        // An empty body adds neither content nor a content type.
        if (!ABody.isEmpty()) r.Body(ABody.toUtf8(), "application/json");
        QByteArray metodo = "GET";
        switch (AMetodo) {
            case TMetodoRequest::rmPOST:
                metodo = "POST";
                break;
            case TMetodoRequest::rmPUT:
                metodo = "PUT";
                break;
            case TMetodoRequest::rmDELETE:
                metodo = "DELETE";
                break;
            case TMetodoRequest::rmPATCH:
                metodo = "PATCH";
                break;
            case TMetodoRequest::rmGET:
                break;
        }
        const THttpResponse resposta = r.Method(metodo).Send();
        status = resposta.StatusCode;
        AResposta = resposta.ContentAsString();
        gravaLog(QStringLiteral("log_TEF_MERCADOPAGO_"), AURL, status, ABody, AResposta, QString());
        return status;
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        gravaLog(QStringLiteral("log_TEF_MERCADOPAGO_"), AURL, status, ABody, AResposta, e.message());
        throw Exception(textoFalha(e));
    }
}

int ConsultaDispositivosMercadoPago(QString& AResposta) {
    try {
        return EnviaRequestMercadoPago(UrlApiMercadoPago() + QStringLiteral("/point/integration-api/devices"),
                                       TMetodoRequest::rmGET, QString(), AResposta);
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        // Puts the context in front of a message that EnviaRequestMercadoPago has already logged
        // and worded.
        throw Exception(QStringLiteral("[ERRO AO LER DEVICES] \r\n") + e.message());
    }
}

QString FormataDispositivosMercadoPago(const QString& AJson) {
    // No body gives an empty text, unlike an empty list, which gives the message at the end.
    if (AJson.isEmpty()) return {};
    QString texto;
    try {
        const json j = json::parse(AJson.toStdString());
        if (!j.is_object()) throw Exception(QStringLiteral("A resposta não é um objeto JSON"));
        if (!j.contains("devices")) throw Exception(QStringLiteral("Valor 'devices' não encontrado na resposta"));
        const json& lista = j.at("devices");
        if (!lista.is_array()) throw Exception(QStringLiteral("O valor 'devices' da resposta não é uma lista"));
        // A device with id "A1" and mode "PDV" adds "\r\n- A1 [ PDV ]". One device lacking either
        // value makes the whole listing fail.
        for (const json& d : lista)
            texto += QStringLiteral("\r\n- ") + LerValorJSON(d, QStringLiteral("id")) + QStringLiteral(" [ ") +
                     LerValorJSON(d, QStringLiteral("operating_mode")) + QStringLiteral(" ]");
    } catch (const json::exception& e) {
        throw Exception(QStringLiteral("[PARSE JSON DEVICES] \r\n") + QString::fromUtf8(e.what()));
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("[PARSE JSON DEVICES] \r\n") + e.message());
    }
    return texto.isEmpty() ? QStringLiteral("Não existem dispositivos !") : texto;
}

}  // namespace zunfo
