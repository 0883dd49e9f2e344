// The simulator kit itself: what the connector tests rely on it for.
#include "MarketplaceTeste.h"

#include "core/uHttpRequest.h"
#include "support/FakeClock.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace zunfo;
using namespace zunfo::test;

namespace {

// Adds two small routes to the simulator, so that tokens, faults and the event feed are tested
// apart from any real connector.
class Simulador : public MarketplaceTeste {
protected:
    void SetUp() override {
        // The base comes first, so that the routes are added to a simulator it has already set up.
        MarketplaceTeste::SetUp();
        // A platform route behind a token, and an event feed.
        sim.Rota("GET", "/plataforma/pedidos", [](const RecordedRequest& r, TEstadoSimulado& e) {
            // `ExigeToken` gives back a ready refusal, or nothing when the token will do, so the
            // route only has to pass the refusal on.
            if (auto negado = e.ExigeToken(r, "IFOOD")) return *negado;
            return RespostaJson(200, R"({"pedidos":[]})");
        });
        // The feed asks for no token and answers with the bare ids, each followed by a comma,
        // which makes order and repeats readable in one comparison: "e1,e2,".
        sim.Rota("GET", "/plataforma/eventos", [](const RecordedRequest&, TEstadoSimulado& e) {
            QByteArray ids;
            for (const TEventoSimulado& ev : e.EventosPendentes("IFOOD")) ids += ev.Id.toUtf8() + ",";
            return RespostaJson(200, ids);
        });
    }
    // Sends a GET that accepts the simulator's own certificate authority. Without a token no
    // bearer header is set, so a missing token and a wrong one can be tested apart.
    THttpResponse get(const QString& caminho, const QString& token = {}) {
        THttpRequest r(sim.Url(caminho));
        r.ExtraCaCertificates(sim.CaPem()).Timeout(2000);
        if (!token.isEmpty()) r.BearerToken(token);
        return r.Get();
    }
};

}  // namespace

TEST_F(Simulador, TokensLiveOnTheInjectableClockAndCanBeRevoked) {
    // In place before the first token is issued, so that issue and expiry are measured on the same
    // clock.
    FakeClock relogio;
    const QString token = sim.ComEstado([](TEstadoSimulado& e) { return e.EmiteToken("IFOOD", 600).Valor; });
    RegistraSegredoDeTeste(token);
    EXPECT_EQ(get("/plataforma/pedidos", token).StatusCode, 200);
    EXPECT_EQ(get("/plataforma/pedidos").StatusCode, 401);
    EXPECT_EQ(get("/plataforma/pedidos", "outro").StatusCode, 401);
    // Exactly the 600 seconds of the token's life, in milliseconds. The token is refused from that
    // instant on, not one tick later.
    relogio.Advance(600 * 1000);
    EXPECT_EQ(get("/plataforma/pedidos", token).StatusCode, 401);

    const QString novo = sim.ComEstado([](TEstadoSimulado& e) { return e.EmiteToken("IFOOD", 600).Valor; });
    RegistraSegredoDeTeste(novo);
    EXPECT_EQ(get("/plataforma/pedidos", novo).StatusCode, 200);
    sim.ComEstado([](TEstadoSimulado& e) { e.RevogaTokens("IFOOD"); });
    EXPECT_EQ(get("/plataforma/pedidos", novo).StatusCode, 401);
    // Four requests around the first token and two around the second: refused requests are
    // recorded like answered ones.
    EXPECT_EQ(sim.Requisicoes("/plataforma").size(), 6);
}

TEST_F(Simulador, FaultsMeetTheirRoutesInTurnThenTheRouteAnswersAgain) {
    // A request takes the first waiting fault whose path prefix fits it. The first three all fit
    // the events route and are met in the order they were set: 500, 503, then the 401 whose empty
    // prefix fits every path. The fourth request finds none left for it and gets its 200.
    sim.Falha(TFalhaSimulada::Erro500, "/plataforma/eventos");
    // The last argument is the Retry-After value in seconds; the 429 below gives none and answers
    // with 30.
    sim.Falha(TFalhaSimulada::Indisponivel503, "/plataforma", 1, 9);
    sim.Falha(TFalhaSimulada::TokenExpirado401, "", 1);
    sim.Falha(TFalhaSimulada::Limite429, "/api", 1);  // another route: untouched here
    EXPECT_EQ(get("/plataforma/eventos").StatusCode, 500);
    const THttpResponse r503 = get("/plataforma/eventos");
    EXPECT_EQ(r503.StatusCode, 503);
    EXPECT_EQ(r503.Header("Retry-After"), "9");
    EXPECT_EQ(get("/plataforma/eventos").StatusCode, 401);
    EXPECT_EQ(get("/plataforma/eventos").StatusCode, 200);
    const THttpResponse r429 = get("/api/buscas/index?codigo=x");
    EXPECT_EQ(r429.StatusCode, 429);
    EXPECT_EQ(r429.Header("Retry-After"), "30");
    // The route's own answer, now that the one fault set for it has been used up.
    EXPECT_EQ(get("/api/buscas/index?codigo=x").StatusCode, 206);
    EXPECT_EQ(get("/nada").StatusCode, 404);  // no route, no fault
}

TEST_F(Simulador, ADropAfterTheChangeLeavesTheChangeMade) {
    const QByteArray corpo = "{\"hash_restaurante\":\"" + kHashTavlio.toUtf8() + "\"}";
    // Each post that takes effect flips the store between open and closed, so the state alone
    // tells whether a request was carried out.
    const auto alterna = [&] {
        THttpRequest r(sim.Url("/api/restaurantes/aberto-fechado"));
        r.ExtraCaCertificates(sim.CaPem()).Timeout(2000).Body(corpo, "application/json");
        return r.Post();
    };
    const auto aberta = [&] { return sim.ComEstado([](TEstadoSimulado& e) { return e.Lojas["TAVLIO"].Aberta; }); };
    ASSERT_TRUE(aberta());
    sim.Falha(TFalhaSimulada::QuedaAntes, "/api/restaurantes");
    EXPECT_THROW(alterna(), EHttpError);
    EXPECT_TRUE(aberta());
    // The client sees the same exception as for the drop before the change, yet the store is now
    // closed. A connector can't tell the two apart from the error.
    sim.Falha(TFalhaSimulada::QuedaDepois, "/api/restaurantes");
    EXPECT_THROW(alterna(), EHttpError);
    EXPECT_FALSE(aberta());
    sim.Falha(TFalhaSimulada::CorpoVazio, "/api/restaurantes");
    const THttpResponse vazio = alterna();
    EXPECT_EQ(vazio.StatusCode, 200);
    EXPECT_TRUE(vazio.Content.isEmpty());
    // The empty reply hides a change as well: the closed store is open again.
    EXPECT_TRUE(aberta());
    // Both dropped requests count, because they had arrived in full before the connection went.
    EXPECT_EQ(sim.Requisicoes("/api/restaurantes").size(), 3);
    EXPECT_EQ(sim.Requisicoes("/api/restaurantes").first().body, corpo);
}

TEST_F(Simulador, TheEventFeedCanRepeatAndReorderItsEvents) {
    const QDateTime t0 = QDateTime::currentDateTime();
    sim.ComEstado([&](TEstadoSimulado& e) {
        // Stored out of time order on purpose. Of the four, e0 is left out by its last flag and t1
        // by its platform, which leaves e1 at t0 and e2 two seconds later.
        e.Eventos << TEventoSimulado{"IFOOD", "e2", "CONFIRMED", "p1", t0.addSecs(2), {}, false}
                  << TEventoSimulado{"IFOOD", "e1", "PLACED", "p1", t0, {}, false}
                  << TEventoSimulado{"IFOOD", "e0", "PLACED", "p0", t0.addSecs(-5), {}, true}
                  << TEventoSimulado{"TAVLIO", "t1", "PLACED", "p9", t0, {}, false};
    });
    EXPECT_EQ(get("/plataforma/eventos").Content, "e1,e2,");
    sim.ComEstado([](TEstadoSimulado& e) { e.EventosForaDeOrdem = true; });
    // Reading the feed uses nothing up: the same two events come back in each of the three
    // answers.
    EXPECT_EQ(get("/plataforma/eventos").Content, "e2,e1,");
    sim.ComEstado([](TEstadoSimulado& e) {
        // Order is restored first, so the last answer shows the repeats alone.
        e.EventosForaDeOrdem = false;
        e.DuplicaEventos = true;
    });
    EXPECT_EQ(get("/plataforma/eventos").Content, "e1,e1,e2,e2,");
}

TEST_F(Simulador, AStallHoldsTheConnectionUntilTheClientGivesUp) {
    sim.Falha(TFalhaSimulada::Trava, "/api/buscas");
    THttpRequest r(sim.Url("/api/buscas/index?codigo=x"));
    // Long enough for the handshake and the request to arrive on a loaded machine, so the
    // stall is what the client gives up on.
    r.ExtraCaCertificates(sim.CaPem()).Timeout(1500);
    try {
        r.Get();
        // Reached only if the stalled request returned normally, which would mean that the fault
        // didn't hold it.
        ADD_FAILURE() << "sem falha";
    } catch (const EHttpError& e) {
        EXPECT_EQ(e.kind(), EHttpError::Kind::Timeout);
    }
    EXPECT_EQ(sim.Servidor().Requests().size(), 1);
    // Waits up to 10 seconds for the client's side to close, proof that giving up really ends the
    // connection.
    EXPECT_TRUE(sim.Servidor().WaitPeerLeft(10000));
}
