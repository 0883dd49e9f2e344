// The iFood connector against the simulator's iFood: tokens on the injectable clock, the
// request frame, the store status and the pauses.
#include "marketplace/MarketplaceTeste.h"

#include "core/Exceptions.h"
#include "core/uConfigIni.h"
#include "core/uSegredos.h"
#include "marketplace/ifood/Integracao.IFOOD.h"
#include "marketplace/uIntegracaoMenu.h"
#include "marketplace/uIntegracaoRegistro.h"
#include "marketplace/uTelasLateraisIntegracao.h"
#include "support/ConfigBanco.h"
#include "support/FakeClock.h"
#include "support/SimuladorIfood.h"
#include "support/TestDatabase.h"

#include <QSettings>
#include <QTimeZone>
#include <QUrlQuery>

using namespace zunfo;
using namespace zunfo::test;
using zunfo::Integracao::IFOOD::TIntegracaoIFOOD;
using zunfo::Integracao::Interfaces::TRESTRequestMethod;
using zunfo::Integracao::Interfaces::TStatusLoja;
using zunfo::Integracao::Interfaces::TStatusProduto;

namespace {

const QString kClientId = QStringLiteral("app-zunfo-distribuido");
const QString kClientSecret = QStringLiteral("segredo-do-app-9f3c");
const QString kLoja = QStringLiteral("loja-42");

// Fixture on a stopped clock with stored credentials but no token: a test that needs one calls
// tokenGuardado with the age and lifetime it wants. No database is required here; the tests that
// need one use IfoodPausas.
class Ifood : public MarketplaceTeste {
protected:
    // Runs f on the iFood part of the simulator within ComEstado. The result comes back by value,
    // because a plain auto return type drops references, so it can be used after the call.
    template <class F>
    auto comIfood(F&& f) {
        return sim.ComEstado([&](TEstadoSimulado&) { return f(*ifood); });
    }

    void SetUp() override {
        MarketplaceTeste::SetUp();
        // The fixed noon makes ages exact to the minute and lets a stored time be compared as
        // text, such as "15/01/2026 12:00:00". It is set before anything in this fixture reads
        // Clock::Now().
        relogio = std::make_unique<FakeClock>(QDateTime(QDate(2026, 1, 15), QTime(12, 0)));
        ifood = RotasIfood(sim);
        sim.Configura(QStringLiteral("IFOOD"));
        comIfood([](TEstadoIfood& i) {
            i.ClientId = kClientId;
            i.ClientSecret = kClientSecret;
            i.Lojas[kLoja] = QStringList{QStringLiteral("OK")};
        });
        RegistraSegredoDeTeste(kClientSecret);
        TSegredos::Grava("IFOOD", "CLIENT_ID_DISTRIBUIDO", kClientId);
        TSegredos::Grava("IFOOD", "CLIENT_SECRET_DISTRIBUIDO", kClientSecret);
        TConfigIni::GravaString("IFOOD", "ID_LOJA_DISTRIBUIDO", kLoja);
    }
    void TearDown() override {
        // Tokens issued by renewals during the test are known to the simulator alone, so they are
        // collected here, while it can still be asked.
        for (const QString& t : comIfood([](TEstadoIfood& i) { return i.Emitidos; }))
            if (!t.isEmpty()) RegistraSegredoDeTeste(t);
        // The fake clock goes before the base class is torn down, the reverse of the order in
        // SetUp.
        relogio.reset();
        MarketplaceTeste::TearDown();
    }

    // A token pair issued by the simulator, valid there for aValidadeSimulador seconds, stored
    // as the connector keeps it: lifetime aExpired, obtained aMinutosAtras minutes ago.
    TTokenSimulado tokenGuardado(int aExpired, int aMinutosAtras, int aValidadeSimulador = 86400) {
        // Both sides are given the same age, but their lifetimes are separate. tokenGuardado(0, 0)
        // makes a token that the connector takes for expired while the simulator would still
        // accept it for a day, which is how the tests force a renewal.
        const TTokenSimulado t = sim.ComEstado([&](TEstadoSimulado& e) {
            TTokenSimulado& n = e.EmiteToken("IFOOD", aValidadeSimulador);
            // n refers to the token held by the simulator, so this backdates the one it will
            // check. The return then hands out a copy.
            n.Emitido = Clock::Now().addSecs(-60 * aMinutosAtras);
            return n;
        });
        RegistraSegredoDeTeste(t.Valor);
        RegistraSegredoDeTeste(t.Refresh);
        TSegredos::Grava("IFOOD", "TOKEN_DISTRIBUIDO", t.Valor);
        TSegredos::Grava("IFOOD", "REFRESH_TOKEN_DISTRIBUIDO", t.Refresh);
        TConfigIni::GravaInteger("IFOOD", "EXPIRED_TOKEN_DISTRIBUIDO", aExpired);
        // The connector parses this text when it is constructed, so the format has to match; a
        // text that is not a date makes the constructor throw.
        TConfigIni::GravaString("IFOOD", "ULTIMO_TOKEN_DISTRIBUIDO",
                                Clock::Now().addSecs(-60 * aMinutosAtras).toString("dd/MM/yyyy hh:mm:ss"));
        return t;
    }
    // Counts renewals and first grants alike since the start of the test. Tests that need the
    // calls of one step compare it with an earlier count.
    int pedidosDeToken() const { return int(sim.Requisicoes("/authentication/v1.0/oauth/token").size()); }
    // Returns the message of the exception thrown by acao, or an empty string if nothing was
    // thrown. Other exception types pass through and fail the test.
    static QString erro(const std::function<void()>& acao) {
        try {
            acao();
        } catch (const Exception& e) {
            return e.message();
        }
        return {};
    }
    static QUrlQuery formulario(const RecordedRequest& r) { return QUrlQuery(QString::fromLatin1(r.body)); }

    std::unique_ptr<FakeClock> relogio;
    std::shared_ptr<TEstadoIfood> ifood;
};

}  // namespace

TEST_F(Ifood, TheTokenIsRenewedOnlyOnceItsLifetimeLessThirtyMinutesHasPassed) {
    struct Caso {
        int expired;
        int minutosAtras;
        bool renova;
    };
    // The limit is the lifetime in minutes less 30. 21600 seconds give 360 - 30 = 330, so 329
    // minutes is still good and 330 is not. 1860 gives 1, 1800 gives 0 and is due at once, and 0
    // gives -30.
    const Caso casos[] = {{21600, 329, false}, {21600, 330, true}, {0, 0, true},    {1800, 0, true},
                          {1860, 0, false},    {1860, 1, true},    {21600, 0, false}};
    for (const Caso& c : casos) {
        tokenGuardado(c.expired, c.minutosAtras);
        const int antes = pedidosDeToken();
        TIntegracaoIFOOD f;
        f.doSetEventoLog(Sink());
        EXPECT_EQ(f.doTokenExpired(), c.renova) << c.expired << " " << c.minutosAtras;
        // The request succeeds whether or not a renewal had to come first; just the number of
        // token calls shows the difference.
        EXPECT_TRUE(f.doLojaOnlinePlataforma(QString())) << c.expired << " " << c.minutosAtras;
        EXPECT_EQ(pedidosDeToken() - antes, c.renova ? 1 : 0) << c.expired << " " << c.minutosAtras;
    }
    // A renewal stores the new pair and its lifetime at once: the next connector does not renew.
    tokenGuardado(0, 0);
    TIntegracaoIFOOD().doLojaOnlinePlataforma(QString());
    EXPECT_EQ(TConfigIni::LeInteger("IFOOD", "EXPIRED_TOKEN_DISTRIBUIDO", -1), 21600);
    EXPECT_EQ(TConfigIni::LeString("IFOOD", "ULTIMO_TOKEN_DISTRIBUIDO", ""), "15/01/2026 12:00:00");
    const int depois = pedidosDeToken();
    // A new connector knows nothing but what is stored, so an unchanged count shows that the
    // renewal above was written to the settings and not just kept in memory.
    TIntegracaoIFOOD().doLojaOnlinePlataforma(QString());
    EXPECT_EQ(pedidosDeToken(), depois);
}

TEST_F(Ifood, WithoutALastTokenTimeTheLifetimeCountsFromNowAndAMissingLifetimeIsZero) {
    tokenGuardado(21600, 0);
    TConfigIni::GravaString("IFOOD", "ULTIMO_TOKEN_DISTRIBUIDO", "");
    {
        // The inner block ends the life of this QSettings, whose destructor writes the change to
        // the file. The key is thus really gone before the connector is constructed.
        QSettings ini(TConfigIni::ArquivoConfig(), QSettings::IniFormat);
        ini.remove("IFOOD/ULTIMO_TOKEN_DISTRIBUIDO");
    }
    TIntegracaoIFOOD f;
    // With no stored time, the moment of construction takes its place.
    EXPECT_EQ(f.TimeRequisicao(), Clock::Now());
    // Advance takes milliseconds. After 329 of the 330 minutes the same connector must not renew;
    // the one minute added below reaches the limit.
    relogio->Advance(329 * 60 * 1000);
    f.doLojaOnlinePlataforma(QString());
    EXPECT_EQ(pedidosDeToken(), 0);
    relogio->Advance(60 * 1000);
    f.doLojaOnlinePlataforma(QString());
    EXPECT_EQ(pedidosDeToken(), 1);

    // An answer without "expiresIn" is stored with 0, so every request renews again.
    comIfood([](TEstadoIfood& i) { i.SemExpiresIn = true; });
    tokenGuardado(0, 0);
    TIntegracaoIFOOD g;
    g.doLojaOnlinePlataforma(QString());
    EXPECT_EQ(TConfigIni::LeInteger("IFOOD", "EXPIRED_TOKEN_DISTRIBUIDO", -1), 0);
    // A lifetime of 0 gives 0 - 30 = -30 minutes, a limit that is passed as soon as the token
    // arrives.
    EXPECT_EQ(g.ExpiredMinutos(), -30);
    const int antes = pedidosDeToken();
    g.doLojaOnlinePlataforma(QString());
    EXPECT_EQ(pedidosDeToken(), antes + 1);

    // A stored time that is not a date is an error of the constructor.
    TConfigIni::GravaString("IFOOD", "ULTIMO_TOKEN_DISTRIBUIDO", "ontem");
    EXPECT_EQ(erro([] { TIntegracaoIFOOD f; }), "[DATA E HORA ÚLTIMO TOKEN IFOOD] 'ontem' não é uma data e hora válida");
}

TEST_F(Ifood, TheRefreshGrantSendsItsFieldsAndStoresThePairEnciphered) {
    const TTokenSimulado antigo = tokenGuardado(0, 0);
    TIntegracaoIFOOD f;
    f.doSetEventoLog(Sink());
    EXPECT_TRUE(f.doLojaOnlinePlataforma(QString()));
    const RecordedRequest r = sim.Requisicoes("/authentication/v1.0/oauth/token").first();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.Header("Content-Type"), "application/x-www-form-urlencoded");
    // The refresh call carries no Accept header, while the authorization code grant sends
    // application/json.
    EXPECT_FALSE(r.HasHeader("Accept"));
    // The body is compared as exact bytes, which fixes the order of the fields as well as their
    // encoding.
    EXPECT_EQ(r.body, "clientId=" + kClientId.toUtf8() + "&clientSecret=" + QUrl::toPercentEncoding(kClientSecret) +
                          "&grantType=refresh_token&refreshToken=" + QUrl::toPercentEncoding(antigo.Refresh));
    // The order of the two lines shows that the renewal came before the request that needed it.
    EXPECT_EQ(log, (QStringList{"[200] Token gerado com sucesso", "[200] Status da loja consultado com sucesso"}));

    const TTokenSimulado novo = sim.ComEstado([](TEstadoSimulado& e) { return *TEstadoIfood::UltimoToken(e); });
    // TConfigIni reads the raw text from the settings, which must be enciphered; TSegredos::Le
    // below reads the same keys and returns the plain value.
    for (const char* chave : {"TOKEN_DISTRIBUIDO", "REFRESH_TOKEN_DISTRIBUIDO"})
        EXPECT_TRUE(TSegredos::IsCifrado(TConfigIni::LeString("IFOOD", chave, ""))) << chave;
    EXPECT_EQ(TSegredos::Le("IFOOD", "TOKEN_DISTRIBUIDO"), novo.Valor);
    EXPECT_EQ(TSegredos::Le("IFOOD", "REFRESH_TOKEN_DISTRIBUIDO"), novo.Refresh);
    // The status query went with the new token.
    EXPECT_EQ(sim.Requisicoes("/merchant").last().Header("Authorization"), "Bearer " + novo.Valor.toUtf8());

    // The token block: its action, no token value, and no request block for the token call.
    const QStringList blocos = Blocos("IFOOD");
    // One block is for the renewal and one for the status query, in the order they were sent.
    ASSERT_EQ(blocos.size(), 2);
    const QStringList linhas = blocos[0].split("\r\n");
    EXPECT_EQ(linhas.value(1), "Ação: Atualização Token");
    EXPECT_EQ(linhas.value(2), "URL: https://" + sim.Host() + "/authentication/v1.0/oauth/token");
    EXPECT_EQ(linhas.value(3), "StatusCode: 200");
    // On success nothing is shown as received, since that text would hold the new pair. A refused
    // grant, by contrast, does show the answer.
    EXPECT_EQ(linhas.value(4), "Recebido: ");
    EXPECT_TRUE(blocos[1].contains("URL: https://" + sim.Host() + "/merchant/v1.0/merchants/loja-42/status"));

    // Rotation: the old refresh token is refused from now on.
    TSegredos::Grava("IFOOD", "REFRESH_TOKEN_DISTRIBUIDO", antigo.Refresh);
    // A lifetime of 0 forces a renewal, which then goes out with the old refresh token just put
    // back.
    TConfigIni::GravaInteger("IFOOD", "EXPIRED_TOKEN_DISTRIBUIDO", 0);
    // The message grows from the inside out: the renewal puts its own tag before the text, and the
    // request frame that called it adds [ENVIAR REQUEST 4D] in front.
    EXPECT_EQ(erro([] { TIntegracaoIFOOD().doLojaOnlinePlataforma(QString()); }),
              "[ENVIAR REQUEST 4D] [ATUALIZAR TOKEN IFOOD] TOKEN IFOOD expirou após 7 dias sem integração");
}

TEST_F(Ifood, ARefusedRefreshOrAnEmptyRefreshTokenStopsTheRequest) {
    // Refresh answered 401: the caller gets the nested text, the log only the token block.
    tokenGuardado(0, 0);
    TSegredos::Grava("IFOOD", "REFRESH_TOKEN_DISTRIBUIDO", "refresh-que-o-ifood-nao-conhece");
    EXPECT_EQ(erro([] { TIntegracaoIFOOD().doLojaOnlinePlataforma(QString()); }),
              "[ENVIAR REQUEST 4D] [ATUALIZAR TOKEN IFOOD] TOKEN IFOOD expirou após 7 dias sem integração");
    // A failed renewal ends the call: the status query is never sent with the old token.
    EXPECT_TRUE(sim.Requisicoes("/merchant").isEmpty());
    QStringList blocos = Blocos("IFOOD");
    ASSERT_EQ(blocos.size(), 1);
    EXPECT_TRUE(blocos[0].contains("Ação: Atualização Token\r\n"));
    EXPECT_TRUE(blocos[0].contains("StatusCode: 401\r\n"));
    EXPECT_TRUE(blocos[0].contains("Exception: TOKEN IFOOD expirou após 7 dias sem integração\r\n"));

    // Another refusal: its own text.
    sim.Falha(TFalhaSimulada::Erro500, "/authentication/v1.0/oauth/token");
    // A 500 gets a general text. The one about seven days without integration belongs to the 401.
    EXPECT_EQ(erro([] { TIntegracaoIFOOD().doLojaOnlinePlataforma(QString()); }),
              "[ENVIAR REQUEST 4D] [ATUALIZAR TOKEN IFOOD] Erro desconhecido ao atualizar o TOKEN de acesso IFOOD");

    // An empty refresh token: its text, and nothing sent or logged.
    TSegredos::Grava("IFOOD", "REFRESH_TOKEN_DISTRIBUIDO", "");
    const int antes = int(sim.Requisicoes().size());
    const int blocosAntes = int(Blocos("IFOOD").size());
    // Here the text carries the frame's tag alone, without the renewal's, and the counts below
    // stay the same: the empty token is noticed before anything is sent.
    EXPECT_EQ(erro([] { TIntegracaoIFOOD().doLojaOnlinePlataforma(QString()); }),
              "[ENVIAR REQUEST 4D] IFOOD Refresh Token está vazio");
    EXPECT_EQ(sim.Requisicoes().size(), antes);
    EXPECT_EQ(Blocos("IFOOD").size(), blocosAntes);
}

TEST_F(Ifood, ATokenRevokedOnTheServerIsRenewedByTheNextRequest) {
    tokenGuardado(21600, 0);
    TIntegracaoIFOOD f;
    f.doSetEventoLog(Sink());
    EXPECT_TRUE(f.doLojaOnlinePlataforma(QString()));
    // The token is withdrawn on the simulator alone. By its stored time and lifetime the connector
    // still takes it for good, so it can learn of this only from a 401.
    sim.ComEstado([](TEstadoSimulado& e) { e.RevogaTokens("IFOOD"); });
    EXPECT_FALSE(f.doLojaOnlinePlataforma(QString()));
    EXPECT_EQ(log.last(), "[401] Requisição não Autorizada");
    EXPECT_EQ(pedidosDeToken(), 0);  // the refused request is not repeated within the call
    // The 401 is remembered by setting the stored lifetime to 0. By the thirty-minute rule that
    // makes the next request renew first, in this connector or in a new one.
    EXPECT_EQ(TConfigIni::LeInteger("IFOOD", "EXPIRED_TOKEN_DISTRIBUIDO", -1), 0);
    // the same connector and a new one both renew first, then pass
    EXPECT_TRUE(f.doLojaOnlinePlataforma(QString()));
    EXPECT_EQ(pedidosDeToken(), 1);
    // This connector finds the pair stored by the renewal above, so the count stays at 1.
    EXPECT_TRUE(TIntegracaoIFOOD().doLojaOnlinePlataforma(QString()));
    EXPECT_EQ(pedidosDeToken(), 1);
}

TEST_F(Ifood, TheFrameReturnsErrorStatusesWithTheirTexts) {
    tokenGuardado(21600, 0);
    struct Caso {
        TFalhaSimulada falha;
        int status;
        const char* texto;
        int retryAfter;
    };
    // Only the 429 tells how long to wait, here 30 seconds; the other answers must leave the value
    // at 0.
    const Caso casos[] = {{TFalhaSimulada::Limite429, 429, "[429] Limite de requisições excedido", 30},
                          {TFalhaSimulada::Erro500, 500, "[500] Erro interno no Servidor", 0},
                          {TFalhaSimulada::Indisponivel503, 503, "[503] Servidor IFOOD Instável ou Indisponível", 0},
                          {TFalhaSimulada::TokenExpirado401, 401, "[401] Requisição não Autorizada", 0}};
    for (const Caso& c : casos) {
        // Every row gets a fresh connector, so the waiting time of the 429 cannot show up in the
        // rows after it.
        TIntegracaoIFOOD f;
        log.clear();
        f.doSetEventoLog(Sink());
        sim.Falha(c.falha, "/merchant");
        QString resposta;
        // A status from iFood, even an error, is returned and logged but not thrown. The exception
        // is kept for a request without an answer, as tested below.
        EXPECT_EQ(f.doEnviaRequestR4D(f.UrlMerchant(kLoja, "/status"), TRESTRequestMethod::rmGET, {}, {}, resposta), c.status);
        EXPECT_EQ(log, QStringList{QString::fromUtf8(c.texto)});
        EXPECT_EQ(f.RetryAfterSegundos(), c.retryAfter);
        // The 401 row leaves the stored lifetime at 0. Without a new pair, the next connector
        // would start with a renewal instead of the request under test.
        tokenGuardado(21600, 0);
    }

    // No answer at all: the frame's tag and a block with "-1".
    TIntegracaoIFOOD f;
    sim.Falha(TFalhaSimulada::QuedaAntes, "/merchant");
    QString resposta;
    const QString texto =
        erro([&] { f.doEnviaRequestR4D(f.UrlMerchant(kLoja, "/status"), TRESTRequestMethod::rmGET, {}, {}, resposta); });
    EXPECT_TRUE(texto.startsWith("[ENVIAR REQUEST 4D] ")) << texto.toStdString();
    const QStringList linhas = Blocos("IFOOD").last().split("\r\n");
    // This block has no "Ação" line, so the status stands at index 2; in a token block it stands
    // at 3.
    EXPECT_EQ(linhas.value(2), "StatusCode: -1");
    EXPECT_EQ(linhas.value(4), "Recebido: ");
}

TEST_F(Ifood, PollingUrlsCarryTheMerchantHeaderAndUnknownMethodsAreGets) {
    const TTokenSimulado t = tokenGuardado(21600, 0);
    TIntegracaoIFOOD f;
    QString resposta;
    f.doSetEventoLog(Sink());
    // 9 stands for a method that the connector does not know; r[0] below shows that it went out as
    // a GET. With nothing on the feed the answer is 204.
    EXPECT_EQ(f.doEnviaRequestR4D(f.BaseOrder() + "/events:polling", TRESTRequestMethod(9), {}, {}, resposta), 204);
    EXPECT_EQ(log.last(), QStringLiteral("[204] Não existem eventos pendentes"));
    f.doEnviaRequestR4D(f.BaseOrder() + "/events/acknowledgment", TRESTRequestMethod::rmPOST, {}, R"([{"id":"e1"}])", resposta);
    const QList<RecordedRequest> r = sim.Requisicoes("/order");
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].method, "GET");
    // The store id goes in a header on the polling URL. The acknowledgment goes to the same API
    // without it, so the header depends on the URL.
    EXPECT_EQ(r[0].Header("x-polling-merchants"), kLoja.toUtf8());
    EXPECT_EQ(r[0].Header("Authorization"), "Bearer " + t.Valor.toUtf8());
    EXPECT_EQ(r[0].Header("Accept"), "application/json");
    EXPECT_FALSE(r[1].HasHeader("x-polling-merchants"));
    EXPECT_EQ(r[1].Header("Content-Type"), "application/json");
    EXPECT_EQ(r[1].body, R"([{"id":"e1"}])");
    EXPECT_EQ(log.last(), QStringLiteral("[202] Informação recebida e inserida com sucesso"));
    // 404 reads by the URL; a status outside the table says nothing
    log.clear();
    // The three calls below send nothing and give two lines: 404 means no pending deliveries on
    // the polling URL and an unknown order elsewhere, while 418 has no text.
    f.doTrataHTTPCode(404, f.BaseOrder() + "/events:polling");
    f.doTrataHTTPCode(404, f.BaseOrder() + "/orders/x");
    f.doTrataHTTPCode(418, f.BaseOrder() + "/orders/x");
    EXPECT_EQ(log, (QStringList{QStringLiteral("[404] Não existe(m) Delivery(s) pendente(s)"),
                                QStringLiteral("[404] Pedido não encontrado")}));
}

TEST_F(Ifood, TheHostDefaultsToTheMerchantApi) {
    // With both hosts empty the connector falls back to the public iFood address. This test may
    // therefore only build URLs; a request added here would no longer go to the simulator.
    TConfigIni::GravaString("IFOOD", "HOST_PRODUCAO", "");
    TConfigIni::GravaString("IFOOD", "HOST_TESTE", "");
    TIntegracaoIFOOD f;
    EXPECT_EQ(f.BaseAutenticacao(), "https://merchant-api.ifood.com.br/authentication/v1.0");
    EXPECT_EQ(f.BaseMerchant(), "https://merchant-api.ifood.com.br/merchant/v1.0");
    EXPECT_EQ(f.BaseOrder(), "https://merchant-api.ifood.com.br/order/v1.0");
    // an id typed with a path in it stays one merchant
    EXPECT_EQ(f.UrlMerchant("a/../b?x", "/status"), "https://merchant-api.ifood.com.br/merchant/v1.0/merchants/a%2F..%2Fb%3Fx/status");
    EXPECT_EQ(TRegistroIntegracoes::IsDisponivel(TPlataformaIntegracao::piIfood), true);
}

TEST_F(Ifood, TheAuthorizationCodeGrantStoresTheTokensOrRaisesWhenRefused) {
    // Plays the store owner's part: a user code is registered with its verifier, then authorised,
    // which yields the code that the connector exchanges. The verifier must equal the
    // HASH_VERIFICACAO stored below.
    const QString codigo = comIfood([](TEstadoIfood& i) {
        i.Codigos.append({"ABCD-EFGH", "verificador-1", QString(), false});
        return i.Autoriza("ABCD-EFGH");
    });
    TSegredos::Grava("IFOOD", "CODIGO_AUTORIZACAO", codigo);
    TSegredos::Grava("IFOOD", "HASH_VERIFICACAO", "verificador-1");
    TIntegracaoIFOOD f;
    f.doSetEventoLog(Sink());
    f.doGeraToken();
    EXPECT_EQ(log, QStringList{"[200] Token gerado com sucesso"});
    const RecordedRequest r = sim.Requisicoes("/authentication").first();
    EXPECT_EQ(r.Header("Accept"), "application/json");
    // This grant sends the code and its verifier and puts grantType last; the refresh grant has
    // grantType before its token.
    EXPECT_EQ(r.body, "clientId=" + kClientId.toUtf8() + "&clientSecret=" + QUrl::toPercentEncoding(kClientSecret) +
                          "&authorizationCode=" + codigo.toUtf8() +
                          "&authorizationCodeVerifier=verificador-1&grantType=authorization_code");
    const TTokenSimulado t = sim.ComEstado([](TEstadoSimulado& e) { return *TEstadoIfood::UltimoToken(e); });
    EXPECT_EQ(TSegredos::Le("IFOOD", "TOKEN_DISTRIBUIDO"), t.Valor);
    EXPECT_EQ(TConfigIni::LeInteger("IFOOD", "EXPIRED_TOKEN_DISTRIBUIDO", 0), 21600);
    // 21600 seconds are 360 minutes, less 30 gives 330, so the connector works with the new
    // lifetime at once, without being built again.
    EXPECT_EQ(f.ExpiredMinutos(), 330);
    EXPECT_FALSE(f.doTokenExpired());
    QStringList linhas = Blocos("IFOOD").last().split("\r\n");
    EXPECT_EQ(linhas.value(1), "Ação: Geração Token");
    EXPECT_EQ(linhas.value(3), "StatusCode: 200");
    EXPECT_EQ(linhas.value(4), "Recebido: ");

    // The code served once: a second exchange is refused, raised and logged; the pair stays.
    log.clear();
    EXPECT_EQ(erro([&] { f.doGeraToken(); }), "[GERAR TOKEN IFOOD] Não foi possível gerar o token de acesso !");
    // The frame logs its text for the status first, then the grant logs its own message, which is
    // also the one thrown, there with a tag in front.
    EXPECT_EQ(log, (QStringList{"[401] Requisição não Autorizada", "Não foi possível gerar o token de acesso !"}));
    // A refused exchange must not touch the stored pair: the store goes on working with the token
    // it has.
    EXPECT_EQ(TSegredos::Le("IFOOD", "TOKEN_DISTRIBUIDO"), t.Valor);
    linhas = Blocos("IFOOD").last().split("\r\n");
    EXPECT_EQ(linhas.value(3), "StatusCode: 401");
    EXPECT_TRUE(linhas.value(4).contains("authorization code refused"));
    EXPECT_EQ(linhas.value(5), "Exception: Não foi possível gerar o token de acesso !");
}

TEST_F(Ifood, TheMainModulesCredentialTestRaisesARefusedCode) {
    TSegredos::Grava("IFOOD", "CODIGO_AUTORIZACAO", "CODIGO-RECUSADO");
    TSegredos::Grava("IFOOD", "HASH_VERIFICACAO", "verificador-x");
    // The simulator was never given this code, so it refuses the exchange. The menu's test passes
    // the connector's exception on unchanged.
    EXPECT_EQ(erro([] { TIntegracaoMenu::doGeraTokenIfood(); }),
              "[GERAR TOKEN IFOOD] Não foi possível gerar o token de acesso !");
    const QString codigo = comIfood([](TEstadoIfood& i) {
        i.Codigos.append({"WXYZ-2345", "verificador-x", QString(), false});
        return i.Autoriza("WXYZ-2345");
    });
    TSegredos::Grava("IFOOD", "CODIGO_AUTORIZACAO", codigo);
    // Called without erro(), so an exception here would fail the test. The stored token below
    // shows that the test of the credentials also keeps its result.
    TIntegracaoMenu::doGeraTokenIfood();
    EXPECT_FALSE(TSegredos::Le("IFOOD", "TOKEN_DISTRIBUIDO").isEmpty());
    // a transport failure keeps the grant's tag
    sim.Falha(TFalhaSimulada::QuedaAntes, "/authentication");
    EXPECT_TRUE(erro([] { TIntegracaoMenu::doGeraTokenIfood(); }).startsWith("[GERAR TOKEN IFOOD] "));
}

TEST_F(Ifood, TheStoreIsOnlineOnlyWhenTheFirstEntryIsOk) {
    tokenGuardado(21600, 0);
    struct Caso {
        QStringList estados;
        bool online;
    };
    // Only the first entry counts, and it must be exactly "OK": lower case "ok" is offline,
    // {"CLOSED", "OK"} is offline and {"OK", "CLOSED"} is online.
    const Caso casos[] = {{{"OK"}, true},       {{"CLOSED"}, false}, {{"WARNING"}, false},
                          {{"ERROR"}, false},   {{"ok"}, false},     {{"CLOSED", "OK"}, false},
                          {{"OK", "CLOSED"}, true}};
    TIntegracaoIFOOD f;
    for (const Caso& c : casos) {
        comIfood([&](TEstadoIfood& i) { i.Lojas[kLoja] = c.estados; });
        EXPECT_EQ(f.doLojaOnlinePlataforma(QString()), c.online) << c.estados.join(',').toStdString();
    }
    // No entry: a clear text instead of an index error.
    comIfood([&](TEstadoIfood& i) { i.Lojas[kLoja] = {}; });
    // The text has no frame tag, because the request itself succeeded and the fault lies in the
    // answer's content.
    EXPECT_EQ(erro([&] { f.doLojaOnlinePlataforma(QString()); }),
              "O iFood não informou o status da loja: a resposta veio sem nenhuma entrada.");

    // The credentials are read again: a store id changed in the settings is the one asked.
    comIfood([&](TEstadoIfood& i) { i.Lojas["loja-nova"] = {"OK"}; });
    TConfigIni::GravaString("IFOOD", "ID_LOJA_DISTRIBUIDO", "loja-nova");
    // The same connector f is used as before the change, so the store id cannot have been fixed
    // when it was constructed.
    EXPECT_TRUE(f.doLojaOnlinePlataforma(QString()));
    EXPECT_EQ(sim.Requisicoes().last().Path(), "/merchant/v1.0/merchants/loja-nova/status");

    // The status line.
    log.clear();
    f.doSetEventoLog(Sink());
    f.doCaptudaDadosEstabelecimento();  // with the store id it read last
    // The request's own line comes first, then the status line between two blank ones. That is why
    // the check below reads index 2.
    EXPECT_EQ(log, (QStringList{"[200] Status da loja consultado com sucesso", "", "STATUS LOJA...: ONLINE", ""}));
    comIfood([&](TEstadoIfood& i) { i.Lojas["loja-nova"] = {"CLOSED"}; });
    log.clear();
    f.doCaptudaDadosEstabelecimento();
    EXPECT_EQ(log.value(2), "STATUS LOJA...: OFFLINE");
}

TEST_F(Ifood, OperationsIfoodDoesNotOfferRaiseAndSendNothing) {
    tokenGuardado(21600, 0);
    TIntegracaoIFOOD f;
    const std::function<void()> chamadas[] = {
        [&] { f.doAlteraStatusLoja(TStatusLoja::stFechado); },
        [&] { f.doAlterarTempoMedioPedido("00:10", "00:40"); },
        [&] { f.doAlteraStatusProduto(TStatusProduto::stInativo, "P12"); },
        [&] { f.doCapturaProdutosPausados(); },
        [&] { f.doSetEmpresa(1); },
    };
    for (const auto& c : chamadas) {
        const QString texto = erro(c);
        // The first comparison ties the message to the platform's table and the second fixes its
        // wording, so a change of the table alone is noticed too.
        EXPECT_EQ(texto, TPlataformas::Dados(TPlataformaIntegracao::piIfood).TextoNaoImplementado);
        EXPECT_EQ(texto, QStringLiteral("[MÉTODO NÃO IMPLEMENTADO PARA INTEGRAÇÃO COM IFOOD]"));
    }
    EXPECT_TRUE(sim.Requisicoes().isEmpty());
}

TEST_F(Ifood, TheOrderDocumentDiagnosisNamesTheMissingKeys) {
    TIntegracaoIFOOD f;
    f.doSetEventoLog(Sink());
    f.doValidaJson("[]");
    f.doValidaJson("42");
    f.doValidaJson("não é json");
    // The diagnosis writes to the log and does not throw. A bare number such as 42 is treated like
    // text that is not JSON; an array at the root gets a message of its own.
    EXPECT_EQ(log, (QStringList{"JSON possui estrutura de Array na raiz", "Estrutura do JSON inválida",
                                "Estrutura do JSON inválida"}));
    log.clear();
    // CUSTOMER is in capitals on purpose: its name must not be reported as missing, so keys are
    // found regardless of case. Nested objects and list entries are checked too, the latter named
    // by index, as in Items[0].
    f.doValidaJson(R"({"id":"p1","CUSTOMER":{"name":"ANA","phone":{"number":"11"}},"items":[{"name":"PIZZA"}]})");
    // All missing keys come in a single log entry, one to a line, which is split below.
    ASSERT_EQ(log.size(), 1);
    const QStringList linhas = log[0].split("\r\n", Qt::SkipEmptyParts);
    for (const char* ausente : {"Chave ausente: Ifood.CreatedAt", "Chave ausente: Ifood.Customer.Id",
                                "Chave ausente: Ifood.Customer.Phone.Localizer", "Chave ausente: Ifood.Items[0].ExternalCode",
                                "Chave ausente: Ifood.Total"})
        EXPECT_TRUE(linhas.contains(QString::fromUtf8(ausente))) << ausente;
    // These keys are in the sample. Without this check a diagnosis that reported everything as
    // missing would pass.
    for (const char* presente : {"Chave ausente: Ifood.Id", "Chave ausente: Ifood.Customer.Name", "Chave ausente: Ifood.Items"})
        EXPECT_FALSE(linhas.contains(QString::fromUtf8(presente))) << presente;
}

// Adds the database to the Ifood fixture, with an empty pause table and a token valid for 330
// minutes on the stopped clock, so the last request to the merchant API is always the pause call
// and no renewal comes between.
class IfoodPausas : public Ifood {
protected:
    void SetUp() override {
        Ifood::SetUp();
        ZUNFO_REQUIRE_DB();
        GravaConfigBanco();
        TestDatabase::Truncate({"integracao_pausa_programada"});
        tokenGuardado(21600, 0);
    }
    static int pausas(const QString& onde = "TRUE") {
        return TestDatabase::Scalar("SELECT count(*) FROM integracao_pausa_programada WHERE " + onde).toInt();
    }
};

TEST_F(IfoodPausas, APauseGoesInUtcWithAPlainDescriptionAndIsRecordedAsTyped) {
    const QTimeZone saoPaulo("America/Sao_Paulo");
    // The zone comes from the time zone data of the machine; without it the expected UTC times
    // below could not be reached.
    ASSERT_TRUE(saoPaulo.isValid());
    const QDateTime inicio(QDate(2024, 3, 5), QTime(14, 30), saoPaulo);
    const QDateTime fim(QDate(2024, 3, 5), QTime(15, 0), saoPaulo);
    TIntegracaoIFOOD f;
    EXPECT_EQ(f.doAdicionaPausaProgramada("  Almoço da equipe  ", inicio, fim), 201);
    const RecordedRequest r = sim.Requisicoes("/merchant").last();
    EXPECT_EQ(r.Path(), "/merchant/v1.0/merchants/loja-42/interruptions");
    // São Paulo is three hours behind UTC, so 14:30 becomes 17:30Z and 15:00 becomes 18:00Z. The
    // description goes without outer blanks and accents, and the id is empty because iFood assigns
    // it.
    EXPECT_EQ(r.body, R"({"id":"","description":"Almoco da equipe","start":"2024-03-05T17:30:00.000Z",)"
                      R"("end":"2024-03-05T18:00:00.000Z"})");
    const TInterrupcaoIfood i = comIfood([](TEstadoIfood& e) { return e.Interrupcoes.last(); });
    // The local row keeps the text as typed, blanks and accents included, under the id iFood gave.
    // The removal later needs that id.
    EXPECT_EQ(pausas("id_pausa = '" + i.Id + "' AND descricao = '  Almoço da equipe  '"), 1);

    // Accepted without a body: nothing to record. Refused: nothing either.
    comIfood([](TEstadoIfood& e) { e.InterrupcaoSemCorpo = true; });
    // The status is still 201, but an answer without a body brings no id under which the pause
    // could be recorded.
    EXPECT_EQ(f.doAdicionaPausaProgramada("Sem corpo", inicio, fim), 201);
    sim.Falha(TFalhaSimulada::Erro500, "/merchant");
    EXPECT_EQ(f.doAdicionaPausaProgramada("Recusada", inicio, fim), 500);
    EXPECT_EQ(pausas(), 1);

    // Removal: 204 deletes the local row; 404 keeps it.
    TestDatabase::Exec("INSERT INTO integracao_pausa_programada (id_pausa, descricao) VALUES ('sumiu-no-ifood', 'X')");
    // iFood does not know this id. The 404 is returned to the caller without an exception, and the
    // local row stays.
    EXPECT_EQ(f.doRemovePausaProgramada("sumiu-no-ifood"), 404);
    EXPECT_EQ(pausas("id_pausa = 'sumiu-no-ifood'"), 1);
    EXPECT_EQ(f.doRemovePausaProgramada(i.Id), 204);
    EXPECT_EQ(sim.Requisicoes("/merchant").last().Path(), "/merchant/v1.0/merchants/loja-42/interruptions/" + i.Id.toUtf8());
    EXPECT_EQ(pausas("id_pausa = '" + i.Id + "'"), 0);
    EXPECT_EQ(comIfood([](TEstadoIfood& e) { return e.Interrupcoes.size(); }), 1);  // the one without a body
}

TEST_F(IfoodPausas, ThePauseScreenAddsAndRemovesThroughTheConnector) {
    const QDateTime inicio = Clock::Now().addSecs(3600);
    TPausaProgramadaDados::Adiciona("REFORMA", inicio, inicio.addSecs(1800));
    const QList<TPausaProgramadaLinha> linhas = TPausaProgramadaDados::Carrega(TestDatabase::Connection());
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0].Descricao, "REFORMA");
    const QString id = linhas[0].IdPausa;
    EXPECT_EQ(comIfood([](TEstadoIfood& e) { return e.Interrupcoes.value(0).Id; }), id);
    // DataHoraUtc gives the text form iFood is sent, so the start can be compared without working
    // out the offset of the machine's zone.
    EXPECT_EQ(comIfood([](TEstadoIfood& e) { return e.Interrupcoes.value(0).Inicio; }),
              TIntegracaoIFOOD::DataHoraUtc(inicio));

    sim.Falha(TFalhaSimulada::Erro500, "/merchant");
    // The screen's layer turns a failed removal into an exception with the status code, where the
    // connector just returns it. The row has to stay so that the user can try again.
    EXPECT_EQ(erro([&] { TPausaProgramadaDados::Remove(id); }), "Houve um erro ao remover a pausa programada, código: 500");
    EXPECT_EQ(pausas(), 1);
    // The fault was used up by the first attempt, so the same call now removes the pause on both
    // sides.
    TPausaProgramadaDados::Remove(id);
    EXPECT_EQ(pausas(), 0);
    EXPECT_TRUE(comIfood([](TEstadoIfood& e) { return e.Interrupcoes.isEmpty(); }));
}
