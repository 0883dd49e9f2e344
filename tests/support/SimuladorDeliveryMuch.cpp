/*
 * Simulates a delivery platform on the marketplace simulator: a password login that issues JWTs,
 * company records that can be read and changed, and orders with their actions. The constructor
 * registers three routes that share m_estado, where a test sets credentials, forced failures and
 * orders, and afterwards reads the recorded forms and actions. A client logs in first, because the
 * company and order routes refuse requests that ExigeToken turns down. Configura points the
 * program's settings at the simulator.
 */
#include "support/SimuladorDeliveryMuch.h"

#include "core/uConfigIni.h"
#include "core/uSegredos.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>

namespace zunfo::test {
namespace {

const QString kDm = QStringLiteral("DELIVERYMUCH");

QByteArray json(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

// JWT parts use the URL alphabet without "=" padding.
QByteArray base64Url(const QByteArray& b) {
    return b.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// Puts all the documents on a single page, whatever the limit says; "total" is their real number.
QJsonObject lista(const QList<QJsonObject>& docs) {
    QJsonArray a;
    for (const QJsonObject& d : docs) a.append(d);
    return QJsonObject{{"docs", a}, {"limit", 50}, {"offset", 0}, {"page", 1}, {"pages", 1}, {"total", int(docs.size())}};
}

QJsonObject registro(const TEmpresaDeliveryMuch& e) {
    return QJsonObject{{"id", e.Id},
                       {"slug", e.Slug},
                       {"name", e.Nome},
                       {"description", e.Descricao},
                       {"is_online", e.Online},
                       {"delivery_time", e.TempoEntrega},
                       {"pickup_time", e.TempoRetirada},
                       {"cnpj", "11222333000181"},
                       {"phone", "4833334444"},
                       {"address", QJsonObject{{"city", e.Cidade}, {"state", e.Estado}, {"state_acronym", "SC"}}}};
}

// "/companies/{id}" and what follows it.
QStringList segmentos(const RecordedRequest& r) {
    // "/companies/comp-A/online" gives "companies", "comp-A", "online". Decoding comes before the
    // split, so an encoded slash inside an id would also separate segments.
    return QString::fromUtf8(QByteArray::fromPercentEncoding(r.Path())).split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

}  // namespace

TEmpresaDeliveryMuch* TEstadoDeliveryMuch::Empresa(const QString& aId) {
    for (TEmpresaDeliveryMuch& e : Empresas)
        if (e.Id == aId) return &e;
    return nullptr;
}

// Points into the list, so the handlers change the stored order in place. Null for an unknown id;
// not to be kept once orders are added or removed.
QJsonObject* TEstadoDeliveryMuch::Pedido(const QString& aId) {
    for (QJsonObject& p : Pedidos)
        if (p.value("id").toString() == aId) return &p;
    return nullptr;
}

// Builds a token whose claims a client can decode, with the company ids under the user claims.
// aExpira is in seconds since the epoch, and "iat" is set one day (86400 s) before it, whatever
// the validity asked for.
QString TSimuladorDeliveryMuch::Jwt(const QStringList& aEmpresas, qint64 aExpira) {
    const QJsonObject cabecalho{{"alg", "RS256"}, {"typ", "JWT"}};
    const QJsonObject claims{{"aud", "https://api.deliverymuch.example"},
                             {"azp", "dm-client"},
                             {"exp", aExpira},
                             {"gty", "password"},
                             {"https://deliverymuch.example/user_claims", QJsonObject{{"companies", QJsonArray::fromStringList(aEmpresas)}}},
                             {"iat", aExpira - 86400},
                             {"iss", "https://auth.deliverymuch.example/"},
                             {"scope", "offline_access"},
                             {"sub", "auth0|loja"}};
    // The third part is plain text with a counter and not a computed signature. The counter makes
    // two tokens differ even when their claims are the same.
    static int serie = 0;
    return QString::fromLatin1(base64Url(json(cabecalho)) + '.' + base64Url(json(claims)) + '.' +
                               base64Url("assinatura-" + QByteArray::number(++serie)));
}

// A new order as the platform would list it: WAITING_COMPANY, the one stage accept takes, and
// owned by comp-A, which the constructor creates. The amounts agree with each other: 8.0 for the
// item plus 5.0 delivery makes 13.0, so a changed price has to be carried through to the totals.
QJsonObject TSimuladorDeliveryMuch::Pedido(const QString& aId, const QString& aCodigo) {
    const QJsonObject item{{"id", 1}, {"id_erp", "P12"}, {"name", "Refrigerante"}, {"quantity", 1}, {"total_price", 8.0},
                           {"size_options", QJsonObject{{"size", QJsonObject{{"price", 8.0}}}}}};
    return QJsonObject{
        {"id", aId},
        {"code", aCodigo},
        {"created_at", "2026-12-19T18:30:00.000Z"},
        {"stage", "WAITING_COMPANY"},
        {"status", "OPENED"},
        {"integrated", false},
        {"company", QJsonObject{{"id", "comp-A"}, {"name", "Pizzaria Teste"}}},
        {"consumer", QJsonObject{{"id", "cons-" + aId}, {"name", "maria souza"}, {"phone", "(48) 99999-0000"}, {"orders_company", 3}}},
        {"delivery_form", QJsonObject{{"method", "DELIVERY"},
                                      {"address", QJsonObject{{"street", "rua das flores"}, {"number", "10"},
                                                              {"district", "centro"}, {"city", "itajai"},
                                                              {"state_acronym", "sc"}, {"postal_code", "88010-000"}}}}},
        {"payment", QJsonObject{{"subtotal", 8.0}, {"delivery", 5.0}, {"total", 13.0}, {"change", 0},
                                {"payment_form", QJsonObject{{"method", "MONEY"}, {"change", 0}}}}},
        {"products", QJsonArray{item}}};
}

TSimuladorDeliveryMuch::TSimuladorDeliveryMuch(TSimuladorMarketplace& aSimulador) : m_sim(aSimulador) {
    m_estado->Empresas << TEmpresaDeliveryMuch{QStringLiteral("comp-A")} << TEmpresaDeliveryMuch{QStringLiteral("comp-B")};

    // The handlers capture the m_estado pointer and not this, so what a test changes there later
    // applies to the next request.
    m_sim.Rota("POST", "/oauth/token", [estado = m_estado](const RecordedRequest& r, TEstadoSimulado& e) {
        TEstadoDeliveryMuch& dm = *estado;
        // Recorded before any check, so refused logins show up too.
        dm.Formularios << QString::fromUtf8(r.body);
        // A non-zero StatusToken fails the login whatever the credentials are.
        if (dm.StatusToken != 0) return RespostaJson(dm.StatusToken, R"({"error":"refused"})");
        // Form bodies write a space as "+", which QUrlQuery leaves alone. Replacing it before the
        // percent-decoding keeps a real plus sign, sent as "%2B", intact.
        const QUrlQuery f(QString::fromUtf8(r.body).replace(QLatin1Char('+'), QLatin1Char(' ')));
        const auto campo = [&](const char* n) { return f.queryItemValue(QString::fromLatin1(n), QUrl::FullyDecoded); };
        if (campo("grant_type") != QLatin1String("password") || campo("client_id") != dm.ClientId ||
            campo("client_secret") != dm.ClientSecret || campo("username") != dm.Usuario || campo("password") != dm.Senha)
            return RespostaJson(401, R"({"error":"invalid_grant","error_description":"Wrong email or password."})");
        // Valid credentials, but an empty 200 and no token issued: the case of a client that
        // trusts the status alone.
        if (dm.TokenSemCorpo) return Reply::With(200, {});
        TTokenSimulado& t = e.EmiteToken(kDm, dm.ValidadeSegundos);
        QStringList ids;
        for (const TEmpresaDeliveryMuch& c : std::as_const(dm.Empresas)) ids << c.Id;
        // Replaces the issued value through the reference, so the token sent is the one kept in
        // the state. Its "exp" is the issue time plus the validity: issued at 1000 with 3600
        // seconds, it expires at 4600.
        t.Valor = Jwt(ids, t.Emitido.toSecsSinceEpoch() + dm.ValidadeSegundos);
        return RespostaJson(200, json(QJsonObject{{"access_token", t.Valor},
                                                  {"expires_in", dm.ValidadeSegundos},
                                                  {"scope", "offline_access"},
                                                  {"token_type", "Bearer"}}));
    });

    // Registered with an empty method, as the handler itself tells GET from PATCH.
    m_sim.Rota("", "/companies/*", [estado = m_estado](const RecordedRequest& r, TEstadoSimulado& e) {
        if (auto negado = e.ExigeToken(r, kDm)) return *negado;
        const QStringList s = segmentos(r);
        // The size is tested first because "/companies/" alone has no second segment.
        TEmpresaDeliveryMuch* empresa = s.size() >= 2 ? estado->Empresa(s.at(1)) : nullptr;
        if (!empresa) return RespostaJson(404, R"({"message":"Company not found"})");
        if (s.size() == 2 && r.method == "GET") return RespostaJson(200, json(registro(*empresa)));
        if (s.size() == 2 && r.method == "PATCH") {
            const QJsonObject corpo = QJsonDocument::fromJson(r.body).object();
            // A field missing from the body keeps its value, so the two times can be changed
            // separately.
            if (corpo.contains("delivery_time")) empresa->TempoEntrega = corpo.value("delivery_time").toInt();
            if (corpo.contains("pickup_time")) empresa->TempoRetirada = corpo.value("pickup_time").toInt();
            return Reply::With(204);
        }
        if (s.size() == 3 && r.method == "PATCH" && (s.at(2) == QLatin1String("online") || s.at(2) == QLatin1String("offline"))) {
            // A forced StatusLoja answers with the company record and leaves Online as it was.
            if (estado->StatusLoja != 0) return RespostaJson(estado->StatusLoja, json(registro(*empresa)));
            empresa->Online = s.at(2) == QLatin1String("online");
            return Reply::With(204);
        }
        return RespostaJson(404, R"({"message":"Not found"})");
    });

    // One pattern covers both the list, "/orders", and the actions, "/orders/{id}/{action}".
    m_sim.Rota("", "/orders*", [estado = m_estado](const RecordedRequest& r, TEstadoSimulado& e) {
        if (auto negado = e.ExigeToken(r, kDm)) return *negado;
        TEstadoDeliveryMuch& dm = *estado;
        const QStringList s = segmentos(r);
        if (s.size() == 1 && r.method == "GET") {
            QList<QJsonObject> docs;
            const QString id = ValorConsulta(r, QStringLiteral("_id"));
            for (const QJsonObject& p : std::as_const(dm.Pedidos)) {
                // A search by "_id" ignores company, stage and status, so it also finds orders
                // that have left the listed stage.
                if (!id.isEmpty()) {
                    if (p.value("id").toString() == id) docs << p;
                    continue;
                }
                if (p.value("company").toObject().value("id").toString() != ValorConsulta(r, QStringLiteral("company.id")))
                    continue;
                // Both must match: once accepted, an order is PREPARING and drops out of a
                // WAITING_COMPANY list.
                if (p.value("stage").toString() != ValorConsulta(r, QStringLiteral("stage")) ||
                    p.value("status").toString() != ValorConsulta(r, QStringLiteral("status")))
                    continue;
                docs << p;
            }
            return RespostaJson(200, json(lista(docs)));
        }
        if (s.size() != 3 || r.method != "PATCH") return RespostaJson(404, R"({"message":"Not found"})");
        QJsonObject* p = dm.Pedido(s.at(1));
        if (!p) return RespostaJson(404, R"({"message":"Order not found"})");
        const QString acao = s.at(2);
        // Starts as a success; the branches below only change the status when they refuse.
        TAcaoDeliveryMuch registro{s.at(1), acao, 204, QString()};
        const QString stage = p->value("stage").toString();
        if (acao == QLatin1String("accept")) {
            // A first accept moves the order to PREPARING and answers 204; a repeated one finds
            // that stage and gets 409.
            if (stage == QLatin1String("WAITING_COMPANY")) p->insert("stage", "PREPARING");
            else registro.Status = 409;
        } else if (acao == QLatin1String("receive")) {
            p->insert("integrated", true);
        } else if (acao == QLatin1String("ready")) {
            // A repeated ready is refused with 403, unlike the 409 of accept and cancel, so a
            // client sees both codes.
            if (stage == QLatin1String("READY")) registro.Status = 403;
            else p->insert("stage", "READY");
        } else if (acao == QLatin1String("cancel")) {
            if (p->value("status").toString() == QLatin1String("CANCELED")) {
                registro.Status = 409;
            } else {
                // Cancelling changes the status and leaves the stage where it was. The reason is
                // recorded only when the cancel takes effect.
                p->insert("status", "CANCELED");
                registro.Motivo = QJsonDocument::fromJson(r.body).object().value("cancellation_description").toString();
            }
        } else {
            return RespostaJson(404, R"({"message":"Not found"})");
        }
        // Refused actions are recorded as well, with their status; an unknown action has already
        // returned 404 and leaves no record.
        dm.Acoes << registro;
        return registro.Status == 204 ? Reply::With(204) : RespostaJson(registro.Status, R"({"message":"refused"})");
    });
}

// Sends both the production and the sandbox login to the simulator, so either setting works. The
// stored credentials are those the token route compares with; after changing them in m_estado,
// call this again or the login gets 401.
void TSimuladorDeliveryMuch::Configura() const {
    m_sim.Configura(kDm);
    TConfigIni::GravaString(kDm, QStringLiteral("HOST_AUTH"), QStringLiteral("https://") + m_sim.Host());
    TConfigIni::GravaString(kDm, QStringLiteral("HOST_AUTH_SANDBOX"), QStringLiteral("https://") + m_sim.Host());
    TSegredos::Grava(kDm, QStringLiteral("CLIENT_ID"), m_estado->ClientId);
    TSegredos::Grava(kDm, QStringLiteral("CLIENT_SECRET"), m_estado->ClientSecret);
    TSegredos::Grava(kDm, QStringLiteral("USER_RESTAURANTE"), m_estado->Usuario);
    TSegredos::Grava(kDm, QStringLiteral("PASSWORD_RESTAURANTE"), m_estado->Senha);
}

}  // namespace zunfo::test
