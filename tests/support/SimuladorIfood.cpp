/*
 * Answers iFood's HTTP calls from memory. RotasIfood registers the handlers, which share one
 * TEstadoIfood through a captured pointer, while tokens and events sit in the simulator's own
 * state, passed to each call. A client asks for a user code, has it authorised and trades it for a
 * token, which the merchant and order routes then demand. NovoPedido stores an order and queues
 * its first event; polling shows it until it is acknowledged, and order actions change the status
 * and queue further events. ClientId and Lojas must be filled before the first request, or the
 * answers are 401, 404 and 400.
 */
#include "support/SimuladorIfood.h"

#include "core/uClock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QUrl>
#include <QUrlQuery>
#include <QUuid>

namespace zunfo::test {
namespace {

// Tag on this platform's tokens and events. Both lists belong to the simulator as a whole, so
// lookups here compare Plataforma before anything else.
const QString kIfood = QStringLiteral("IFOOD");
// Counted from the moment the token was issued, and apart from ValidadeToken, which only concerns
// the access token.
constexpr qint64 kValidadeRefreshSegundos = 7 * 24 * 3600;

// Draws n characters from an alphabet without I, O, 0 and 1, which are easily misread. sizeof
// counts the terminating NUL, hence the minus one; bounded() excludes its upper limit, so the NUL
// is never drawn.
QString aleatorio(int n) {
    static const char letras[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString s;
    for (int i = 0; i < n; ++i) s += QLatin1Char(letras[QRandomGenerator::global()->bounded(int(sizeof(letras) - 1))]);
    return s;
}

// Reads one field of a form body. A missing field and an empty one both come back as an empty
// string, so callers that compare with a configured value have to rule out the empty case
// themselves.
QString campo(const RecordedRequest& r, const char* nome) {
    QByteArray corpo = r.body;
    // Forms write a space as a plus sign, which QUrlQuery leaves alone. The swap comes before
    // percent-decoding so that a real plus, sent as %2B, survives: "a+b%2Bc" gives "a b+c".
    corpo.replace('+', ' ');
    return QUrlQuery(QString::fromLatin1(corpo)).queryItemValue(QLatin1String(nome), QUrl::FullyDecoded);
}

Reply erro(int status, const char* codigo, const char* mensagem) {
    const QJsonObject o{{"error", QJsonObject{{"code", codigo}, {"message", mensagem}}}};
    return RespostaJson(status, QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// Turns a token just issued into the answer of both grants, so a refresh returns a new pair in the
// same shape as the first login.
Reply respostaToken(TEstadoIfood& ifood, const TTokenSimulado& t) {
    ifood.Emitidos << t.Valor << t.Refresh;
    QJsonObject o{{"accessToken", t.Valor}, {"refreshToken", t.Refresh}, {"type", "bearer"}};
    // The key is left out altogether, not sent as zero, so the client meets a token of undeclared
    // lifetime.
    if (!ifood.SemExpiresIn) o.insert("expiresIn", t.ValidadeSegundos);
    return RespostaJson(200, QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// Builds one entry of the store's status. The position picks the operation: 0 is delivery, later
// ones are takeout. Only the exact text "OK" makes the entry available; another state is passed on
// as it stands, with the closed-store texts.
QJsonObject entrada(const QString& estado, int i) {
    const bool ok = estado == QLatin1String("OK");
    return QJsonObject{
        {"operation", i == 0 ? "delivery" : "takeout"},
        {"salesChannel", "IFOOD"},
        {"available", ok},
        {"state", estado},
        {"reopenable", QJsonObject{{"identifier", QJsonValue()}, {"type", QJsonValue()}, {"reopenable", false}}},
        {"validations", QJsonArray{QJsonObject{{"id", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                                               {"code", "is.connected"},
                                               {"state", estado},
                                               {"message", QJsonObject{{"title", ok ? "Conectado" : "Desconectado"},
                                                                       {"subtitle", ""},
                                                                       {"description", ""}}}}}},
        {"message", QJsonObject{{"title", ok ? "Loja aberta" : "Loja fechada"}, {"subtitle", ""}, {"description", ""}}}};
}

// The short code iFood gives each event kind.
QString codigoCurto(const QString& aFullCode) {
    static const QMap<QString, QString> c = {{"PLACED", "PLC"},
                                             {"CONFIRMED", "CFM"},
                                             {"DISPATCHED", "DSP"},
                                             {"READY_TO_PICKUP", "RTP"},
                                             {"CANCELLED", "CAN"},
                                             {"CONCLUDED", "CON"},
                                             {"CANCELLATION_REQUEST_FAILED", "CARF"},
                                             {"CONSUMER_CANCELLATION_REQUESTED", "CCR"},
                                             {"CONSUMER_CANCELLATION_DENIED", "CCD"}};
    // A kind outside the table falls back to its first three letters, so a test may queue any
    // event name: "EXAMPLE" is sent as "EXA".
    return c.value(aFullCode, aFullCode.left(3));
}

}  // namespace

QByteArray PedidoIfoodExemplo(const QString& aId, const QString& aDisplayId, const QStringList& aCodigos) {
    // One reading of the injectable clock feeds every date in the document, so creation, the phone
    // localizer's expiry (3 hours on) and delivery (45 minutes on) stay consistent with each
    // other.
    const QDateTime agora = Clock::Now().toUTC();
    QJsonArray itens;
    int indice = 0;
    for (const QString& c : aCodigos)
        itens.append(QJsonObject{{"index", ++indice}, {"id", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                                 {"externalCode", c}, {"name", "Item " + c}, {"unit", "UN"}, {"quantity", 1},
                                 {"unitPrice", 10.0}, {"price", 10.0}, {"optionsPrice", 0}, {"totalPrice", 10.0},
                                 {"observations", ""}, {"options", QJsonArray{}}});
    // Each line costs 10.00 and the delivery 5.00. Two codes give a subTotal of 20 and an
    // orderAmount of 25, and the same 25 is the pending sum and the cash payment. These have to
    // move together if a price changes.
    const double total = 10.0 * aCodigos.size();
    const QJsonObject o{
        {"id", aId},
        {"displayId", aDisplayId},
        {"orderType", "DELIVERY"},
        {"orderTiming", "IMMEDIATE"},
        {"salesChannel", "IFOOD"},
        {"createdAt", agora.toString(Qt::ISODateWithMs)},
        {"preparationStartDateTime", agora.toString(Qt::ISODateWithMs)},
        {"isTest", true},
        {"merchant", QJsonObject{{"id", "loja-42"}, {"name", "Pizzaria"}}},
        {"customer", QJsonObject{{"id", "cli-" + aDisplayId}, {"name", "Cliente " + aDisplayId}, {"documentNumber", ""},
                                 {"ordersCountOnMerchant", 0},
                                 {"phone", QJsonObject{{"number", "0800 123 4567"}, {"localizer", "2233 4455"},
                                                       {"localizerExpiration", agora.addSecs(3 * 3600).toString(Qt::ISODateWithMs)}}}}},
        {"items", itens},
        {"total", QJsonObject{{"subTotal", total}, {"deliveryFee", 5.0}, {"benefits", 0}, {"additionalFees", 0},
                              {"orderAmount", total + 5.0}}},
        {"payments", QJsonObject{{"prepaid", 0}, {"pending", total + 5.0},
                                 {"methods", QJsonArray{QJsonObject{{"method", "CASH"}, {"type", "OFFLINE"}, {"currency", "BRL"},
                                                                    {"value", total + 5.0}, {"prepaid", false},
                                                                    {"cash", QJsonObject{{"changeFor", 0}}}}}}}},
        {"delivery", QJsonObject{{"mode", "DEFAULT"}, {"deliveredBy", "MERCHANT"},
                                 {"deliveryDateTime", agora.addSecs(45 * 60).toString(Qt::ISODateWithMs)},
                                 {"observations", ""}, {"pickupCode", "4321"},
                                 {"deliveryAddress", QJsonObject{{"streetName", "RUA DAS FLORES"}, {"streetNumber", "120"},
                                                                 {"formattedAddress", "RUA DAS FLORES, 120"}, {"neighborhood", "CENTRO"},
                                                                 {"complement", ""}, {"reference", ""}, {"postalCode", "01010000"},
                                                                 {"city", "SAO PAULO"}, {"state", "SP"}, {"country", "BR"},
                                                                 {"coordinates", QJsonObject{{"latitude", -23.5}, {"longitude", -46.6}}}}}}},
        {"extraInfo", ""},
        {"benefits", QJsonArray{}},
        {"additionalFees", QJsonArray{}}};
    // The document carries no status: the GET route adds the current one, so the stored bytes
    // never need rewriting when an action is applied.
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Plays the merchant's approval in the portal. Until it runs, a code without an automatic
// authorization has an empty CodigoAutorizacao, and the token route refuses it.
QString TEstadoIfood::Autoriza(const QString& aUserCode) {
    for (TCodigoUsuarioIfood& c : Codigos)
        if (c.UserCode == aUserCode) {
            // Filled in only once: authorising the same user code again returns the same
            // authorization code, and one set automatically is kept.
            if (c.CodigoAutorizacao.isEmpty()) c.CodigoAutorizacao = aleatorio(4) + QLatin1Char('-') + aleatorio(4);
            return c.CodigoAutorizacao;
        }
    return {};
}

void TEstadoIfood::NovoPedido(TEstadoSimulado& aEstado, const QString& aId, const QByteArray& aJson) {
    TPedidoIfood p;
    p.Id = aId;
    p.Json = aJson;
    // Inserting under an id already present replaces the order, which resets its status, counters
    // and refusals, and a second "PLACED" event still follows.
    Pedidos.insert(aId, p);
    NovoEvento(aEstado, aId, QStringLiteral("PLACED"));
}

// Queues an event without checking that the order exists, so a test can announce one the document
// route does not know. Returns the generated id, by which the client acknowledges the event.
QString TEstadoIfood::NovoEvento(TEstadoSimulado& aEstado, const QString& aPedido, const QString& aFullCode,
                                 const QDateTime& aCriado) {
    TEventoSimulado e;
    e.Plataforma = kIfood;
    e.Id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    e.Codigo = aFullCode;
    e.Pedido = aPedido;
    // The default argument is an invalid date, which stands for the clock's present moment.
    e.Criado = aCriado.isValid() ? aCriado : Clock::Now();
    aEstado.Eventos.append(e);
    return e.Id;
}

const TTokenSimulado* TEstadoIfood::UltimoToken(const TEstadoSimulado& aEstado) {
    // Searches backwards so that the entry nearest the end wins, skipping other platforms. The
    // pointer refers into aEstado.Tokens and must not be kept once that list changes.
    for (qsizetype i = aEstado.Tokens.size() - 1; i >= 0; --i)
        if (aEstado.Tokens[i].Plataforma == kIfood) return &aEstado.Tokens[i];
    return nullptr;
}

std::shared_ptr<TEstadoIfood> RotasIfood(TSimuladorMarketplace& aSimulador) {
    // The handlers capture this pointer by value, so the state lives as long as either the caller
    // or a route holds it, and what a test changes in it is seen by the next request.
    auto ifood = std::make_shared<TEstadoIfood>();

    aSimulador.Rota("POST", "/authentication/v1.0/oauth/userCode", [ifood](const RecordedRequest& r, TEstadoSimulado&) {
        // The empty check matters: with no ClientId configured, a request that lacks the field
        // would otherwise compare equal and be let in.
        if (campo(r, "clientId") != ifood->ClientId || ifood->ClientId.isEmpty())
            return erro(401, "Unauthorized", "invalid client");
        TCodigoUsuarioIfood c;
        c.UserCode = aleatorio(4) + QLatin1Char('-') + aleatorio(4);
        c.Verificador = QStringLiteral("ver-") + QUuid::createUuid().toString(QUuid::Id128);
        // When not empty, this makes the code authorised from birth, with no call to Autoriza.
        c.CodigoAutorizacao = ifood->CodigoAutorizacaoAutomatico;
        ifood->Codigos.append(c);
        // The verifier is handed out in this answer and must come back with the authorization
        // code, which ties the token to the client that began the flow.
        const QJsonObject o{{"userCode", c.UserCode},
                            {"authorizationCodeVerifier", c.Verificador},
                            {"verificationUrl", "https://portal.ifood.com.br/apps/code"},
                            {"verificationUrlComplete", "https://portal.ifood.com.br/apps/code?c=" + c.UserCode},
                            {"expiresIn", 600}};
        return RespostaJson(200, QJsonDocument(o).toJson(QJsonDocument::Compact));
    });

    aSimulador.Rota("POST", "/authentication/v1.0/oauth/token", [ifood](const RecordedRequest& r, TEstadoSimulado& e) {
        if (ifood->ClientId.isEmpty() || campo(r, "clientId") != ifood->ClientId ||
            campo(r, "clientSecret") != ifood->ClientSecret)
            return erro(401, "Unauthorized", "invalid client credentials");
        const QString tipo = campo(r, "grantType");
        if (tipo == QLatin1String("authorization_code")) {
            const QString codigo = campo(r, "authorizationCode");
            const QString verificador = campo(r, "authorizationCodeVerifier");
            // With an automatic authorization code, several user codes share the same one, and the
            // verifier tells them apart. The empty check keeps a code not yet authorised from
            // matching a request without the field.
            for (TCodigoUsuarioIfood& c : ifood->Codigos)
                if (!c.CodigoAutorizacao.isEmpty() && c.CodigoAutorizacao == codigo && c.Verificador == verificador &&
                    !c.Usado) {
                    // Marked before the answer, so sending the same pair again ends in the 401
                    // below.
                    c.Usado = true;
                    return respostaToken(*ifood, e.EmiteToken(kIfood, ifood->ValidadeToken));
                }
            return erro(401, "Unauthorized", "authorization code refused");
        }
        if (tipo == QLatin1String("refresh_token")) {
            const QString refresh = campo(r, "refreshToken");
            // Rotation leaves empty refresh values in the list. Without the test for an empty
            // field, a request that omits refreshToken would match one of them.
            for (TTokenSimulado& t : e.Tokens)
                if (t.Plataforma == kIfood && !refresh.isEmpty() && t.Refresh == refresh) {
                    // The limit is exclusive: at 604799 seconds the token still serves, at 604800
                    // the loop is left for the 401 below.
                    if (t.Emitido.secsTo(Clock::Now()) >= kValidadeRefreshSegundos) break;
                    t.Refresh.clear();  // rotation: a refresh token serves once
                    return respostaToken(*ifood, e.EmiteToken(kIfood, ifood->ValidadeToken));
                }
            return erro(401, "Unauthorized", "refresh token expired or invalid");
        }
        return erro(400, "BadRequest", "unsupported grantType");
    });

    // Serves status, interruptions and their removal for the three methods registered below. The
    // token is checked first, so a refused one gets its answer before the store is even looked up.
    const auto merchant = [ifood](const RecordedRequest& r, TEstadoSimulado& e) -> Reply {
        if (auto recusa = e.ExigeToken(r, kIfood)) return *recusa;
        const QString resto = QString::fromLatin1(r.Path().mid(qsizetype(qstrlen("/merchant/v1.0/merchants/"))));
        // Split before percent-decoding, so an encoded slash stays inside its id.
        // "loja-42/interruptions/abc" gives three parts; value() returns an empty string for a
        // part that is absent.
        const QStringList partes = resto.split(QLatin1Char('/'));
        const QString id = QUrl::fromPercentEncoding(partes.value(0).toLatin1());
        if (!ifood->Lojas.contains(id)) return erro(404, "NotFound", "merchant not found");
        const QString recurso = partes.value(1);
        // The part count is exact, so even a trailing slash, which adds an empty part, leads to
        // the final 404.
        if (r.method == "GET" && recurso == QLatin1String("status") && partes.size() == 2) {
            QJsonArray entradas;
            const QStringList estados = ifood->Lojas.value(id);
            for (int i = 0; i < estados.size(); ++i) entradas.append(entrada(estados[i], i));
            return RespostaJson(200, QJsonDocument(entradas).toJson(QJsonDocument::Compact));
        }
        if (r.method == "POST" && recurso == QLatin1String("interruptions") && partes.size() == 2) {
            // A body that is not a JSON object parses to an empty one and fails the same check.
            // The texts only have to be present; the dates are stored as sent, without being
            // parsed.
            const QJsonObject corpo = QJsonDocument::fromJson(r.body).object();
            if (corpo.value("description").toString().isEmpty() || corpo.value("start").toString().isEmpty() ||
                corpo.value("end").toString().isEmpty())
                return erro(400, "BadRequest", "description, start and end are required");
            TInterrupcaoIfood i{QUuid::createUuid().toString(QUuid::WithoutBraces), id, corpo.value("description").toString(),
                                corpo.value("start").toString(), corpo.value("end").toString()};
            // Stored before the choice of answer, so the 201 without a body creates an
            // interruption too. Lojas is not touched: the status route goes on reporting the
            // states the test set.
            ifood->Interrupcoes.append(i);
            if (ifood->InterrupcaoSemCorpo) return Reply::With(201);
            const QJsonObject o{{"id", i.Id}, {"description", i.Descricao}, {"start", i.Inicio}, {"end", i.Fim}};
            return RespostaJson(201, QJsonDocument(o).toJson(QJsonDocument::Compact));
        }
        if (r.method == "DELETE" && recurso == QLatin1String("interruptions") && partes.size() == 3) {
            const QString iid = QUrl::fromPercentEncoding(partes.value(2).toLatin1());
            for (qsizetype k = 0; k < ifood->Interrupcoes.size(); ++k)
                if (ifood->Interrupcoes[k].Id == iid && ifood->Interrupcoes[k].Merchant == id) {
                    ifood->Interrupcoes.removeAt(k);
                    return Reply::With(204);
                }
            return erro(404, "NotFound", "interruption not found");
        }
        return erro(404, "NotFound", "resource not found");
    };
    for (const QByteArray& metodo : {QByteArray("GET"), QByteArray("POST"), QByteArray("DELETE")})
        aSimulador.Rota(metodo, "/merchant/v1.0/merchants/*", merchant);

    aSimulador.Rota("GET", "/order/v1.0/events:polling", [ifood](const RecordedRequest& r, TEstadoSimulado& e) -> Reply {
        if (auto recusa = e.ExigeToken(r, kIfood)) return *recusa;
        // The header is taken whole as one merchant id, so a comma-separated list matches no
        // store. The events are not filtered by store: what is pending for the platform goes out
        // under the id asked for.
        if (!ifood->Lojas.contains(QString::fromUtf8(r.Header("x-polling-merchants"))))
            return erro(400, "BadRequest", "x-polling-merchants must name the merchant");
        // Polling confirms nothing; Confirmado is set only by the acknowledgment route, so a
        // client that fails halfway gets the same events again.
        const QList<TEventoSimulado> pendentes = e.EventosPendentes(kIfood);
        if (pendentes.isEmpty()) return Reply::With(204);
        QJsonArray eventos;
        for (const TEventoSimulado& ev : pendentes)
            eventos.append(QJsonObject{{"id", ev.Id},
                                       {"code", codigoCurto(ev.Codigo)},
                                       {"fullCode", ev.Codigo},
                                       {"orderId", ev.Pedido},
                                       {"merchantId", QString::fromUtf8(r.Header("x-polling-merchants"))},
                                       {"createdAt", ev.Criado.toUTC().toString(Qt::ISODateWithMs)}});
        return RespostaJson(200, QJsonDocument(eventos).toJson(QJsonDocument::Compact));
    });
    aSimulador.Rota("POST", "/order/v1.0/events/acknowledgment", [](const RecordedRequest& r, TEstadoSimulado& e) -> Reply {
        if (auto recusa = e.ExigeToken(r, kIfood)) return *recusa;
        const QJsonDocument corpo = QJsonDocument::fromJson(r.body);
        if (!corpo.isArray()) return erro(400, "BadRequest", "an array of events is expected");
        // Unknown or missing ids are passed over and the answer is still 202. Acknowledging an
        // event twice changes nothing.
        for (const QJsonValue& v : corpo.array()) {
            const QString id = v.toObject().value("id").toString();
            for (TEventoSimulado& ev : e.Eventos)
                if (ev.Plataforma == kIfood && ev.Id == id) ev.Confirmado = true;
        }
        return Reply::With(202);
    });
    aSimulador.Rota("GET", "/order/v1.0/orders/*", [ifood](const RecordedRequest& r, TEstadoSimulado& e) -> Reply {
        if (auto recusa = e.ExigeToken(r, kIfood)) return *recusa;
        const QString id = QUrl::fromPercentEncoding(r.Path().mid(qsizetype(qstrlen("/order/v1.0/orders/"))));
        auto it = ifood->Pedidos.find(id);
        if (it == ifood->Pedidos.end()) return erro(404, "NotFound", "order not found");
        // Each GET uses up one failure, with the same answer as for an unknown order: with
        // Falhas404 at 2, two calls get 404 and the third gets the document.
        if (it->Falhas404 > 0) {
            --it->Falhas404;
            return erro(404, "NotFound", "order not found");
        }
        QJsonObject o = QJsonDocument::fromJson(it->Json).object();
        o.insert("status", it->Status);
        return RespostaJson(200, QJsonDocument(o).toJson(QJsonDocument::Compact));
    });
    aSimulador.Rota("POST", "/order/v1.0/orders/*", [ifood](const RecordedRequest& r, TEstadoSimulado& e) -> Reply {
        if (auto recusa = e.ExigeToken(r, kIfood)) return *recusa;
        const QStringList partes = QString::fromLatin1(r.Path().mid(qsizetype(qstrlen("/order/v1.0/orders/")))).split('/');
        const QString id = QUrl::fromPercentEncoding(partes.value(0).toLatin1());
        const QString acao = partes.value(1);
        // Each action maps to the new status and the event that follows. An empty status, as in
        // denyCancellation, leaves the order's status alone. A cancellation request is granted at
        // once, with no pending state between.
        static const QMap<QString, std::pair<QString, QString>> acoes = {
            {"confirm", {"CONFIRMED", "CONFIRMED"}},
            {"dispatch", {"DISPATCHED", "DISPATCHED"}},
            {"readyToPickup", {"READY_TO_PICKUP", "READY_TO_PICKUP"}},
            {"requestCancellation", {"CANCELLED", "CANCELLED"}},
            {"acceptCancellation", {"CANCELLED", "CANCELLED"}},
            {"denyCancellation", {QString(), "CONSUMER_CANCELLATION_DENIED"}}};
        auto it = ifood->Pedidos.find(id);
        if (it == ifood->Pedidos.end() || partes.size() != 2 || !acoes.contains(acao))
            return erro(404, "NotFound", "order or action not found");
        // Checked before the call is counted, so a request without its reason or code leaves no
        // trace in Acoes.
        if (acao == QLatin1String("requestCancellation")) {
            const QJsonObject corpo = QJsonDocument::fromJson(r.body).object();
            if (corpo.value("reason").toString().isEmpty() || corpo.value("cancellationCode").toString().isEmpty())
                return erro(400, "BadRequest", "reason and cancellationCode are required");
        }
        ++it->Acoes[acao];
        // Runs before the refusal check, so a refusal the hook adds to Recusas applies to this
        // very call. The iterator is used again afterwards: the hook must not remove the order.
        if (ifood->AoReceberAcao) ifood->AoReceberAcao(id, acao);
        // The refused call was counted but not applied, so once the refusal is lifted a retry
        // takes effect.
        if (it->Recusas.contains(acao)) return erro(it->Recusas.value(acao), "Forbidden", "action refused");
        // A repeated action gets 202 without a second effect: "confirm" sent twice leaves Acoes at
        // 2, one entry in Aplicadas and a single event. No sequence is enforced between different
        // actions.
        if (!it->Aplicadas.contains(acao)) {
            it->Aplicadas << acao;
            // value() returns a temporary pair; binding it to a const reference keeps it alive for
            // the whole block.
            const auto& [status, evento] = acoes.value(acao);
            if (!status.isEmpty()) it->Status = status;
            if (ifood->EventosDasAcoes) ifood->NovoEvento(e, id, evento);
        }
        return Reply::With(202);
    });
    return ifood;
}

}  // namespace zunfo::test
