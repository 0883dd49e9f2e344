/*
 * Answers the token and device calls of a card-payment provider for tests, with one current pair
 * of tokens linking the two routes. A token request that passes the checks replaces both the
 * access and the refresh token, and the device list is given only to a caller holding the access
 * token issued last. The request handlers and the test's getters meet on one mutex, which guards
 * the tokens, the counter and the forced answer. Configura writes the address and the CA file into
 * the settings, so it has to run before the program under test reads them.
 */
#include "support/SimuladorMercadoPago.h"

#include "core/uConfigIni.h"
#include "core/uPaths.h"
#include "support/TestPKI.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

namespace zunfo::test {

namespace {

// Both handlers answer through here, errors included; a forced token answer is the exception and
// carries its body as given.
Reply json(int status, const QJsonObject& o) {
    return Reply::With(status, QJsonDocument(o).toJson(QJsonDocument::Compact),
                       {{"Content-Type", "application/json; charset=utf-8"}});
}

// The HTTP status is repeated in the body as a number, so a client may read it from either place.
Reply erro(int status, const char* mensagem, const char* codigo) {
    return json(status, {{"message", QString::fromUtf8(mensagem)},
                         {"error", QString::fromLatin1(codigo)},
                         {"status", status},
                         {"cause", QJsonArray()}});
}

}  // namespace

SimuladorMercadoPago::SimuladorMercadoPago(ServerOptions opcoes) : m_servidor(opcoes) {
    // The handlers capture this, so the simulator has to outlive the requests it serves.
    m_servidor.Route("POST", "/oauth/token", [this](const RecordedRequest& r) { return token(r); });
    m_servidor.Route("GET", "/point/integration-api/devices", [this](const RecordedRequest& r) { return dispositivos(r); });
}

void SimuladorMercadoPago::Configura() const {
    TConfigIni::GravaString(QStringLiteral("TEF"), QStringLiteral("URL_API_MERCADOPAGO"), Base());
    // The file goes into the program folder, while the setting below receives just its name.
    // Truncate replaces a copy left by an earlier run.
    QFile f(Paths::InProgramFolder(QString::fromLatin1(ArquivoCa)));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(TestPKI::Instance().Read(QStringLiteral("ca.crt")));
    TConfigIni::GravaString(QStringLiteral("TEF"), QStringLiteral("CERTIFICADOS_CA_EXTRAS"), QString::fromLatin1(ArquivoCa));
}

// Works once: token() uses the stored answer for the next request and sets the status back to 0. A
// second call before that request replaces the first, and status 0 cancels it.
void SimuladorMercadoPago::ForcaRespostaToken(int status, const QString& corpo) {
    std::lock_guard l(m_mutex);
    m_forcaStatus = status;
    m_forcaCorpo = corpo;
}

QString SimuladorMercadoPago::UltimoAccess() const {
    std::lock_guard l(m_mutex);
    return m_access;
}

QString SimuladorMercadoPago::UltimoRefresh() const {
    std::lock_guard l(m_mutex);
    return m_refresh;
}

int SimuladorMercadoPago::TokensEmitidos() const {
    std::lock_guard l(m_mutex);
    return m_emitidos;
}

// The lock is held for the whole exchange, so of two requests with the same refresh token the
// second finds m_refresh already changed and gets 400. A refusal leaves the current pair as it
// was.
Reply SimuladorMercadoPago::token(const RecordedRequest& r) {
    std::lock_guard l(m_mutex);
    // Comes before the checks, so even a malformed request gets the forced answer, and no token is
    // issued.
    if (m_forcaStatus != 0) {
        const Reply forcada = Reply::With(m_forcaStatus, m_forcaCorpo.toUtf8(), {{"Content-Type", "application/json"}});
        m_forcaStatus = 0;
        return forcada;
    }
    // A prefix test, because a charset parameter may follow the type.
    if (!r.Header("Content-Type").startsWith("application/x-www-form-urlencoded"))
        return erro(400, "unsupported content type", "bad_request");
    const QUrlQuery campos(QString::fromUtf8(r.body));
    const auto campo = [&](const char* n) {
        return campos.queryItemValue(QString::fromLatin1(n), QUrl::FullyDecoded);
    };
    if (campo("client_id") != QLatin1String(ClientId) || campo("client_secret") != QLatin1String(ClientSecret))
        return erro(401, "invalid client_id or client_secret", "invalid_client");
    const QString grant = campo("grant_type");
    if (grant == QLatin1String("authorization_code")) {
        if (campo("redirect_uri") != QLatin1String(Redirect)) return erro(400, "redirect_uri does not match", "invalid_grant");
        if (campo("code") != QLatin1String(Code))
            return erro(400, "Invalid 'code' param: it has expired or it was already used", "invalid_grant");
    } else if (grant == QLatin1String("refresh_token")) {
        // Before the first issue m_refresh is empty; without the isEmpty test a request with no
        // refresh_token field would match it.
        if (m_refresh.isEmpty() || campo("refresh_token") != m_refresh)
            return erro(400, "invalid refresh_token", "invalid_grant");
    } else {
        return erro(400, "unsupported grant_type", "unsupported_grant_type");
    }
    // The counter makes each pair distinct: the first is APP_USR-acesso-1-abcdef with
    // TG-renovacao-1-xyz, the second carries 2 and ends the use of the first.
    ++m_emitidos;
    m_access = QStringLiteral("APP_USR-acesso-%1-abcdef").arg(m_emitidos);
    m_refresh = QStringLiteral("TG-renovacao-%1-xyz").arg(m_emitidos);
    return json(200, {{"access_token", m_access},
                      {"token_type", "Bearer"},
                      {"expires_in", ExpiraEm},
                      {"scope", "offline_access read write"},
                      {"user_id", 123456},
                      {"refresh_token", m_refresh},
                      {"public_key", "APP_USR-publica"},
                      {"live_mode", true}});
}

Reply SimuladorMercadoPago::dispositivos(const RecordedRequest& r) {
    QString access;
    QStringList lista;
    {
        // The lock covers just the two copies; the answer is built without it.
        std::lock_guard l(m_mutex);
        access = m_access;
        lista = Dispositivos;
    }
    // An empty access token means none was issued yet, and then a bare "Bearer " must not pass.
    if (access.isEmpty() || r.Header("Authorization") != ("Bearer " + access.toUtf8()))
        return erro(401, "invalid access token", "unauthorized");
    QJsonArray devices;
    for (const QString& d : lista) {
        // "abc|PDV" gives id "abc" and mode "PDV"; an entry without the bar gives an empty mode,
        // since value() tolerates a short list.
        const QStringList p = d.split(QLatin1Char('|'));
        devices.append(QJsonObject{{"id", p.value(0)},
                                   {"pos_id", 47792476},
                                   {"store_id", "47792478"},
                                   {"external_pos_id", "SUC0101POS"},
                                   {"operating_mode", p.value(1)}});
    }
    // The whole list goes out as one page: total follows its size, offset and limit are fixed.
    return json(200, {{"devices", devices},
                      {"paging", QJsonObject{{"total", devices.size()}, {"offset", 0}, {"limit", 50}}}});
}

}  // namespace zunfo::test
