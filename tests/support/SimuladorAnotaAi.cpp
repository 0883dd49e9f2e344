/*
 * Serves a partner order API from the simulator's state, so a client under test can list orders,
 * read one and move it from check to check. RotasAnotaAi stores the expected token and registers
 * the routes; the other two public functions seed orders and read back where the client left them.
 * Handlers receive the state as an argument, while these functions reach it through ComEstado.
 * Each handler tests the token before it looks for an order.
 */
#include "support/SimuladorAnotaAi.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace zunfo::test {
namespace {

const QString kAnotaAi = QStringLiteral("ANOTAAI");

// Matches platform and id together, as the list can hold orders of other platforms. With a
// repeated id the first one added wins. The pointer leads into the list itself, so a status change
// sticks, but it must not be kept once the list can grow.
TPedidoSimulado* pedido(TEstadoSimulado& e, const QString& id) {
    for (TPedidoSimulado& p : e.Pedidos)
        if (p.Plataforma == kAnotaAi && p.Referencia == id) return &p;
    return nullptr;
}

// Status is kept as text; one that isn't a number reads as 0 and so counts as in analysis.
int check(const TPedidoSimulado& p) { return p.Status.toInt(); }

// Returns the 401 to send, or nullopt when the request may go on. The header is compared whole,
// with no "Bearer" prefix, and a store with an empty key refuses every request.
std::optional<Reply> exigeToken(const RecordedRequest& r, const TEstadoSimulado& e) {
    const auto it = e.Lojas.constFind(kAnotaAi);
    if (it != e.Lojas.constEnd() && !it->Chave.isEmpty() && r.Header("Authorization") == it->Chave.toUtf8())
        return std::nullopt;
    return RespostaJson(401, R"({"success":false,"message":"Unauthorized"})");
}

// The id after the route's prefix, percent-decoded.
QString idDoCaminho(const RecordedRequest& r, const QByteArray& prefixo) {
    // Only the prefix's length is used, so it must be the one the route was registered with.
    return QUrl::fromPercentEncoding(r.Path().mid(prefixo.size()));
}

Reply naoEncontrado() { return RespostaJson(404, R"({"success":false,"message":"Pedido não encontrado"})"); }
Reply conflito() { return RespostaJson(409, R"({"success":false,"message":"Ação já realizada para este pedido"})"); }
Reply ok() { return RespostaJson(200, R"({"success":true})"); }

// An action: allowed from the checks given, moving the order to aNovo.
void rotaAcao(TSimuladorMarketplace& s, const QByteArray& acao, QList<int> permitidos, int novo, bool exigeJustificativa) {
    const QByteArray prefixo = "/partnerauth/order/" + acao + "/";
    // Captures by value because the handler runs after rotaAcao has returned and its locals are
    // gone.
    s.Rota("POST", prefixo + "*", [=](const RecordedRequest& r, TEstadoSimulado& e) {
        if (auto negado = exigeToken(r, e)) return *negado;
        TPedidoSimulado* p = pedido(e, idDoCaminho(r, prefixo));
        if (!p) return naoEncontrado();
        if (exigeJustificativa &&
            QJsonDocument::fromJson(r.body).object().value(QStringLiteral("justification")).toString().trimmed().isEmpty())
            return RespostaJson(400, R"({"success":false,"message":"justification obrigatório"})");
        // With accept as {0} -> 1, a first call turns "0" into "1" and answers 200; a second finds
        // 1, which isn't permitted, and answers 409 with the order unchanged.
        if (!permitidos.contains(check(*p))) return conflito();
        p->Status = QString::number(novo);
        return ok();
    });
}

}  // namespace

void RotasAnotaAi(TSimuladorMarketplace& aSimulador, const QString& aToken) {
    aSimulador.ComEstado([&](TEstadoSimulado& e) {
        TLojaSimulada l;
        l.Chave = aToken;
        l.Aberta = true;
        e.Lojas[kAnotaAi] = l;
    });
    aSimulador.Rota("GET", "/partnerauth/ping/list", [](const RecordedRequest& r, TEstadoSimulado& e) {
        if (auto negado = exigeToken(r, e)) return *negado;
        const bool analise = ValorConsulta(r, QStringLiteral("inAnalysis")) == QLatin1String("true");
        const bool producao = ValorConsulta(r, QStringLiteral("inProduction")) == QLatin1String("true");
        QJsonArray docs;
        for (const TPedidoSimulado& p : std::as_const(e.Pedidos)) {
            if (p.Plataforma != kAnotaAi) continue;
            // Checks 2, 3 and 4 are not listed, and a request with neither parameter set to "true"
            // gets an empty list.
            if ((check(p) == 0 && analise) || (check(p) == 1 && producao))
                docs.append(QJsonObject{{"_id", p.Referencia}, {"check", check(p)}});
        }
        // Everything goes into this one page; the limit is reported but not applied.
        const QJsonObject info{{"count", docs.size()}, {"currentpage", 1}, {"limit", 100}, {"docs", docs}};
        return RespostaJson(200, QJsonDocument(QJsonObject{{"success", true}, {"info", info}}).toJson(QJsonDocument::Compact));
    });
    aSimulador.Rota("GET", "/partnerauth/ping/get/*", [](const RecordedRequest& r, TEstadoSimulado& e) {
        if (auto negado = exigeToken(r, e)) return *negado;
        const TPedidoSimulado* p = pedido(e, idDoCaminho(r, "/partnerauth/ping/get/"));
        if (!p) return naoEncontrado();
        QJsonObject info = QJsonDocument::fromJson(p->Json).object();
        // Written over whatever the stored JSON holds, so the reply follows the actions done since
        // the order was added.
        info.insert("_id", p->Referencia);
        info.insert("check", check(*p));
        return RespostaJson(200, QJsonDocument(QJsonObject{{"success", true}, {"info", info}}).toJson(QJsonDocument::Compact));
    });
    rotaAcao(aSimulador, "accept", {0}, 1, false);
    rotaAcao(aSimulador, "cancel", {0, 1, 2}, 4, true);
    rotaAcao(aSimulador, "ready", {0, 1}, 2, false);
    rotaAcao(aSimulador, "finalize", {0, 1, 2}, 3, false);
}

void AdicionaPedidoAnotaAi(TSimuladorMarketplace& aSimulador, const QString& aId, const QByteArray& aInfo, int aCheck) {
    aSimulador.ComEstado([&](TEstadoSimulado& e) {
        TPedidoSimulado p;
        p.Plataforma = kAnotaAi;
        p.Referencia = aId;
        p.Status = QString::number(aCheck);
        p.Json = aInfo;
        e.Pedidos.append(p);
    });
}

int CheckPedidoAnotaAi(TSimuladorMarketplace& aSimulador, const QString& aId) {
    return aSimulador.ComEstado([&](TEstadoSimulado& e) {
        const TPedidoSimulado* p = pedido(e, aId);
        return p ? check(*p) : -1;
    });
}

}  // namespace zunfo::test
