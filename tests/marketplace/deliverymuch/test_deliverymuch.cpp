// The Delivery Much connector against the simulator: the password grant and its token, the
// request frame and its log, the store actions and the order document check.
#include "DeliveryMuchTeste.h"

#include "core/uConfigIni.h"
#include "core/uSegredos.h"
#include "support/FakeClock.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

using namespace zunfo;
using namespace zunfo::test;
using zunfo::Integracao::DeliveryMuch::TIntegracaoDeliveryMuch;
using zunfo::Integracao::Interfaces::TStatusLoja;

namespace {

class DeliveryMuch : public DeliveryMuchTeste {};

// The using-declaration makes the status text method callable from outside the class, so the table
// test can pass it any status and address without sending a request.
class TDeliveryMuchAberto : public TIntegracaoDeliveryMuch {
public:
    using TIntegracaoDeliveryMuch::TextoStatusHTTP;
};

// A missing section or key reads as the empty string, so a value that was not stored shows up as a
// failed comparison and not as an exception.
QString ini(const char* secao, const char* chave) {
    return TConfigIni::LeString(QString::fromLatin1(secao), QString::fromLatin1(chave), QString());
}

}  // namespace

// The usable lifetime is the whole minutes of "expires_in" less one: 119 s gives 1 - 1 = 0, 120 s
// gives 2 - 1 = 1, and 86400 s gives 1440 - 1 = 1439. A token is still used at minute 1438 and
// replaced at minute 1439. Each row pairs two connectors, so the second one can know of the first
// one's token only through the stored settings.
TEST_F(DeliveryMuch, TheTokenIsRenewedByItsUsableLifetime) {
    // One clock serves the whole table and only moves forward. Each row therefore measures from
    // its own grant, not from a fixed start time.
    FakeClock relogio;
    struct Caso {
        int validade;        // "expires_in" of the grant
        int minutosDepois;   // before the second request
        int concessoes;      // grants after the two requests
    } casos[] = {
        {119, 0, 2},   // a usable lifetime of 0 minutes: a grant before every request
        {120, 0, 1},   // one minute
        {120, 1, 2},   // and renewed once it has passed
        {86400, 1438, 1},
        {86400, 1439, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.validade * 10000 + c.minutosDepois);
        // Nothing stored yet: the first call of a new connector obtains a token first.
        TConfigIni::GravaInteger("DELIVERYMUCH", "EXPIRED_TOKEN", 0);
        // The lifetime has to be in place before the connector's first call, because the grant
        // made by that call carries it.
        dm.Com([&](TEstadoDeliveryMuch& e) { e.ValidadeSegundos = c.validade; });
        // The simulator's request list keeps growing from row to row, so grants are counted as a
        // difference from this value.
        const int antes = concessoes();
        auto dmc = conector();
        // The store is offline in the simulator, so false is the normal answer here. The call
        // matters for the grant it sets off.
        EXPECT_FALSE(dmc->doLojaOnlinePlataforma(QString()));
        EXPECT_EQ(concessoes() - antes, 1);
        // The widening comes before the multiplication, so the product is computed in 64 bits. The
        // largest row moves the clock by 1439 * 60 * 1000 = 86,340,000 ms.
        relogio.Advance(qint64(c.minutosDepois) * 60 * 1000);
        // Another connector reads the stored token and its moment.
        EXPECT_FALSE(conector()->doLojaOnlinePlataforma(QString()));
        EXPECT_EQ(concessoes() - antes, c.concessoes);
    }
    // Every request after a grant reached the company of the token.
    EXPECT_EQ(contagem("GET", "/companies/comp-A"), 10);
}

// The grant writes one section per company found in the token, numbered from 0, and the connector
// then works for the company whose section it has read. Both companies are followed from the
// stored id to the effect on the simulated platform.
TEST_F(DeliveryMuch, TheGrantStoresTheTokenAndTheCompaniesOfItsClaims) {
    auto c = conector();
    c->doGeraToken();
    EXPECT_EQ(ini("DELIVERYMUCH_0", "MERCHANT_ID"), "comp-A");
    EXPECT_EQ(ini("DELIVERYMUCH_1", "MERCHANT_ID"), "comp-B");
    EXPECT_EQ(c->MerchantId(), "comp-A");
    // Company 1 is selected and its credentials are read in one chain; the id that follows comes
    // from section DELIVERYMUCH_1.
    c->doSetEmpresa(1).doLeCredenciaisAcesso();
    EXPECT_EQ(c->MerchantId(), "comp-B");
    EXPECT_TRUE(c->doAlteraStatusLoja(TStatusLoja::stAberto));
    // Both companies are checked: opening comp-B must leave comp-A closed, which would fail if the
    // connector kept using the first company's id.
    EXPECT_TRUE(dm.Com([](TEstadoDeliveryMuch& e) { return e.Empresa("comp-B")->Online; }));
    EXPECT_FALSE(dm.Com([](TEstadoDeliveryMuch& e) { return e.Empresa("comp-A")->Online; }));
    EXPECT_EQ(c->ExpiradoMinutos(), 1439);
    EXPECT_EQ(log.first(), "[200] Token gerado com sucesso");

    // The form fields in their order; the token is kept enciphered, never in the clear.
    const QString form = dm.Com([](TEstadoDeliveryMuch& e) { return e.Formularios.first(); });
    // QUrlQuery keeps the fields in the order of the text, so comparing the lists checks the order
    // as well as the names.
    QStringList nomes;
    for (const auto& [nome, valor] : QUrlQuery(form).queryItems()) nomes << nome;
    EXPECT_EQ(nomes, (QStringList{"client_id", "client_secret", "grant_type", "scope", "username", "password"}));
    const QString guardado = ini("DELIVERYMUCH", "TOKEN");
    EXPECT_TRUE(TSegredos::IsCifrado(guardado));
    // Two dots mean three parts, the shape of a JWT, so the stored value deciphers back to a whole
    // token.
    EXPECT_EQ(TSegredos::Decifra(guardado).count('.'), 2);

    // A blank field is not sent (and the platform then refuses the grant).
    TSegredos::Grava("DELIVERYMUCH", "CLIENT_SECRET", "   ");
    // A new connector is used so that credentials already held by the first one cannot hide the
    // blank value just stored.
    EXPECT_EQ(erro([&] { conector()->doGeraToken(); }),
              "[GERAR TOKEN DELIVERYMUCH] Erro desconhecido ao gerar o TOKEN de acesso DELIVERY MUCH");
    EXPECT_FALSE(dm.Com([](TEstadoDeliveryMuch& e) { return e.Formularios.last(); }).contains("client_secret"));
    // The failed grant left the stored token as it was.
    EXPECT_EQ(ini("DELIVERYMUCH", "TOKEN"), guardado);
}

// Each row makes the grant fail twice, once when asked for directly and once when a store request
// needs a token. Only the grants may leave log blocks, since the store request stops before it is
// sent.
TEST_F(DeliveryMuch, GrantFailuresNameTheirCauseAndLeaveNoRequestBlock) {
    struct Caso {
        int status;
        bool semCorpo;
        const char* texto;
    } casos[] = {
        {403, false, "Houve um erro no servidor do DELIVERY MUCH na geração do TOKEN"},
        {429, false, "DELIVERY MUCH retornou que a conta está bloqueada para integração"},
        {500, false, "Erro desconhecido ao gerar o TOKEN de acesso DELIVERY MUCH"},
        {0, true, "Erro desconhecido ao gerar o TOKEN de acesso DELIVERY MUCH"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.status);
        // Both fields are written in every row, so the missing body of the last row is not
        // combined with the status 500 of the row before it.
        dm.Com([&](TEstadoDeliveryMuch& e) {
            e.StatusToken = c.status;
            e.TokenSemCorpo = c.semCorpo;
        });
        EXPECT_EQ(erro([&] { conector()->doGeraToken(); }), QStringLiteral("[GERAR TOKEN DELIVERYMUCH] ") + QString::fromUtf8(c.texto));
        // Inside a request the frame's tag comes first, and the request is not sent.
        EXPECT_EQ(erro([&] { conector()->doLojaOnlinePlataforma(QString()); }),
                  QStringLiteral("[ENVIAR REQUEST 4D] [GERAR TOKEN DELIVERYMUCH] ") + QString::fromUtf8(c.texto));
    }
    EXPECT_EQ(contagem("GET", "/companies/comp-A"), 0);
    const QStringList blocos = Blocos("DELIVERYMUCH");
    // Four rows with two failed grants each make 8 blocks. A ninth would mean that the store
    // request had been logged although it was not sent.
    ASSERT_EQ(blocos.size(), 8);
    // A failed grant's block must show neither side of the exchange: the received part stays
    // empty, and the field name client_secret would betray that the form had been written.
    for (const QString& b : blocos) {
        EXPECT_TRUE(b.contains("Ação: Atualização Token\r\n")) << b.toStdString();
        EXPECT_TRUE(b.contains("\r\nRecebido: \r\n")) << b.toStdString();
        EXPECT_FALSE(b.contains("client_secret")) << b.toStdString();
    }
}

// The three calls give three blocks in call order: the grant, the change of waiting times and the
// request whose connection drops. Each is compared with the text around its fields, so a field
// that moves or vanishes is noticed.
TEST_F(DeliveryMuch, TheRequestLogKeepsEveryCallWithoutItsCredentials) {
    auto c = conector();
    c->doGeraToken();
    EXPECT_TRUE(c->doAlterarTempoMedioPedido("15", "30"));
    // The fault is set only after the grant and the PATCH have gone through, so it hits the store
    // query and nothing earlier.
    sim.Falha(TFalhaSimulada::QuedaAntes, "/companies");
    EXPECT_TRUE(erro([&] { c->doLojaOnlinePlataforma(QString()); }).startsWith("[ENVIAR REQUEST 4D] "));
    const QStringList blocos = Blocos("DELIVERYMUCH");
    ASSERT_EQ(blocos.size(), 3);
    // The grant was answered with 200 and a token, yet the received part is empty: that body is
    // kept out of the log.
    EXPECT_TRUE(blocos[0].contains("Ação: Atualização Token\r\nURL: https://" + sim.Host() + "/oauth/token\r\nStatusCode: 200\r\n"
                                   "Recebido: \r\nException: \r\n"));
    // The arguments were pickup 15 and delivery 30, but delivery_time comes first because
    // QJsonObject keeps its keys sorted.
    EXPECT_TRUE(blocos[1].contains("URL: https://" + sim.Host() + "/companies/comp-A\r\nStatusCode: 204\r\n"
                                   "Enviado: {\"delivery_time\":30,\"pickup_time\":15}\r\nRecebido: \r\nException: \r\n"));
    // No answer: status -1 and nothing received.
    EXPECT_TRUE(blocos[2].contains("StatusCode: -1\r\nEnviado: \r\nRecebido: \r\nException: ")) << blocos[2].toStdString();
    // The check above would also match an empty exception field, so this one makes sure that an
    // error text follows.
    EXPECT_FALSE(blocos[2].endsWith("Exception: \r\n"));
    // The word Bearer would appear if the authorization header had been written to a block.
    for (const QString& b : blocos) EXPECT_FALSE(b.contains("Bearer")) << b.toStdString();
}

TEST_F(DeliveryMuch, ARefusedTokenIsReplacedBeforeTheNextRequest) {
    auto c = conector();
    c->doGeraToken();
    // Only the platform's side forgets the token. The connector still holds it with most of its
    // lifetime left, so its next request goes out with a token that will be refused.
    sim.ComEstado([](TEstadoSimulado& e) { e.RevogaTokens("DELIVERYMUCH"); });
    QString resposta;
    // A refusal comes back as the status 401, not as an exception, and the same request is not
    // repeated with a new token.
    EXPECT_EQ(c->doEnviaRequestR4D("https://" + sim.Host() + "/companies/comp-A",
                                   Integracao::Interfaces::TRESTRequestMethod::rmGET, {}, QString(), resposta),
              401);
    EXPECT_EQ(log.last(), "[401] Credenciais de autenticação inválidas para o recurso de destino");
    // Any connector object: the stored lifetime says a new token is needed.
    dm.Com([](TEstadoDeliveryMuch& e) { e.Empresa("comp-A")->Online = true; });
    // The company was just set online, so true can only come from a request the platform accepted,
    // which needs the new token.
    EXPECT_TRUE(conector()->doLojaOnlinePlataforma(QString()));
    // One grant from the start of the test and one replacement after the 401; the refused request
    // itself asked for none.
    EXPECT_EQ(concessoes(), 2);
}

// In this table the address changes the text only for 200 and 204; the other statuses appear with
// one neutral address. A status without a text of its own, such as 302 or 405, gives an empty
// string and not a general message.
TEST_F(DeliveryMuch, StatusTextsFollowTheAddressOfTheRequest) {
    const TDeliveryMuchAberto c;
    const std::tuple<int, const char*, const char*> casos[] = {
        {200, "/oauth/token", "[200] Token gerado com sucesso"},
        {200, "/orders?_id=1", "[200] Consulta de Pedidos enviada com sucesso"},
        {200, "/x", "[200] Requisição enviada com sucesso"},
        {200, "/companies/1", "[200] Status da Loja consultado com sucesso"},
        {201, "/x", "[201] Requisição enviada e processa com sucesso"},
        {202, "/x", "[202] Informação recebida e inserida com sucesso"},
        {204, "/orders/1/receive", "[204] Integração confirmada com sucesso"},
        {204, "/companies/1/online", "[204] Loja Online"},
        {204, "/orders/1/accept", "[204] Operação realizada com sucesso"},
        {204, "/companies/1/offline", "[204] Loja OFFline"},
        {400, "/x", "[400] Informações enviadas são inválidas"},
        {401, "/x", "[401] Credenciais de autenticação inválidas para o recurso de destino"},
        {403, "/x", "[403] Re-autenticar e realizar novas requisições não fará diferença."},
        {404, "/x", "[404] A rota ou recurso solicitado não foi encontrado"},
        {429, "/x", "[429] Limite de requisições excedido"},
        {500, "/x", "[500] Erro interno no Servidor"},
        {503, "/x", "[503] Servidor DELIVERYMUCH Instável ou Indisponível"},
        {302, "/x", ""},
        {405, "/x", ""},
    };
    // The status and address are streamed into the failure message, since the rows carry no name
    // of their own.
    for (const auto& [status, url, texto] : casos)
        EXPECT_EQ(c.TextoStatusHTTP(status, QString::fromLatin1(url)), QString::fromUtf8(texto)) << status << url;
}

// The four calls fail with the same bare text, without the tags that other errors carry in front.
TEST_F(DeliveryMuch, OperationsThePlatformHasNotAreRefusedBeforeAnyRequest) {
    auto c = conector();
    const QString texto = "[MÉTODO NÃO IMPLEMENTADO PARA INTEGRAÇÃO COM DELIVERY MUCH]";
    EXPECT_EQ(erro([&] { c->doAtualizaToken(); }), texto);
    EXPECT_EQ(erro([&] { c->doMarcaDeliverySaiuEntregaR4D("o1"); }), texto);
    EXPECT_EQ(erro([&] { c->doAdicionaPausaProgramada("x", QDateTime(), QDateTime()); }), texto);
    EXPECT_EQ(erro([&] { c->doCapturaPollingPedidosR4D(); }), texto);
    // The list is empty even of token requests, so the refusal comes before the connector looks
    // for a token.
    EXPECT_TRUE(sim.Requisicoes().isEmpty());
}

// One connector goes through opening, closing and asking, and the simulator's state decides each
// answer. Later steps build on earlier ones: the store is closed before the refused opening, which
// is why the report at the end says OFFLINE.
TEST_F(DeliveryMuch, TheStoreOpensClosesAndReportsItself) {
    auto c = conector();
    c->doGeraToken();
    EXPECT_TRUE(c->doAlteraStatusLoja(TStatusLoja::stAberto));
    // The text passed is no company id and the answer is still true: the company asked about is
    // the connector's own.
    EXPECT_TRUE(c->doLojaOnlinePlataforma("ignorado"));
    EXPECT_TRUE(c->doAlteraStatusLoja(TStatusLoja::stFechado));
    EXPECT_FALSE(c->doLojaOnlinePlataforma(QString()));
    // Only 204 is a change.
    dm.Com([](TEstadoDeliveryMuch& e) { e.StatusLoja = 200; });
    // The platform answers 200 here, a success in HTTP terms, but the method reports the change as
    // not made.
    EXPECT_FALSE(c->doAlteraStatusLoja(TStatusLoja::stAberto));
    // An unknown company is not online.
    TConfigIni::GravaString("DELIVERYMUCH_0", "MERCHANT_ID", "comp-Z");
    // The credentials are read again because the id was changed in the settings behind the
    // connector's back.
    EXPECT_FALSE(c->doLeCredenciaisAcesso().doLojaOnlinePlataforma(QString()));
    TConfigIni::GravaString("DELIVERYMUCH_0", "MERCHANT_ID", "comp-A");
    // The valid company has to be back in the connector before its data is reported below.
    c->doLeCredenciaisAcesso();

    log.clear();
    c->doCaptudaDadosEstabelecimento();
    // The whole log is compared, blank separator lines included, which is why it was cleared just
    // before.
    EXPECT_EQ(log, (QStringList{"[200] Status da Loja consultado com sucesso", "", "STATUS LOJA: OFFLINE",
                                "ID COMPANY.: comp-A", "SLUG.......: pizzaria-teste", "NAME.......: Pizzaria Teste",
                                "DESCRIPTION: Pizzas no forno a lenha", "ENDEREÇO...: Florianópolis - Santa Catarina", ""}));
}

// The text "-1" stands for a time that is not set and leaves its key out of the body, while "0" is
// a real time and is sent. With both unset the method returns false and makes no request.
TEST_F(DeliveryMuch, WaitingTimesSendOnlyTheTimesThatAreSet) {
    auto c = conector();
    c->doGeraToken();
    struct Caso {
        const char* retirada;
        const char* entrega;
        bool resultado;
        const char* corpo;  // nullptr: nothing sent
    } casos[] = {
        {"-1", "-1", false, nullptr},
        {"20", "-1", true, R"({"pickup_time":20})"},
        {"-1", "0", true, R"({"delivery_time":0})"},
        {"15", "30", true, R"({"delivery_time":30,"pickup_time":15})"},
    };
    for (const Caso& k : casos) {
        // The number of requests is taken before the call, because a row without a body must leave
        // it unchanged.
        const int antes = sim.Requisicoes().size();
        EXPECT_EQ(c->doAlterarTempoMedioPedido(k.retirada, k.entrega), k.resultado) << k.retirada << k.entrega;
        if (!k.corpo) {
            EXPECT_EQ(sim.Requisicoes().size(), antes);
            continue;
        }
        const RecordedRequest r = sim.Requisicoes().last();
        EXPECT_EQ(r.method, "PATCH");
        // The body is compared byte for byte, so it must be compact JSON with sorted keys and
        // numbers, not quoted text.
        EXPECT_EQ(r.body, QByteArray(k.corpo));
    }
    EXPECT_EQ(dm.Com([](TEstadoDeliveryMuch& e) { return e.Empresa("comp-A")->TempoRetirada; }), 15);
    // Text that is not a number raises an error instead of being taken as unset. The helper
    // returns an empty string when nothing is thrown, so any text here proves the exception.
    EXPECT_FALSE(erro([&] { c->doAlterarTempoMedioPedido("x", "10"); }).isEmpty());
}

// The check reports through the log and does not throw: each of the three documents adds one line,
// and the calls need no wrapper. The third document has every expected key except total.
TEST_F(DeliveryMuch, TheOrderDocumentCheckNamesMissingKeys) {
    auto c = conector();
    c->doValidaJson("[1,2]");
    c->doValidaJson("não é json");
    c->doValidaJson(R"({"docs":[],"limit":1,"offset":0,"page":1,"pages":1})");
    ASSERT_EQ(log.size(), 3);
    EXPECT_EQ(log[0], "JSON possui estrutura de Array na raiz");
    EXPECT_EQ(log[1], "Estrutura do JSON inválida");
    EXPECT_TRUE(log[2].contains("Chave ausente: DeliveryMuch.total")) << log[2].toStdString();
    // A key that is present must not be listed, even when others are missing.
    EXPECT_FALSE(log[2].contains("DeliveryMuch.limit"));
}

TEST_F(DeliveryMuch, TheEnvironmentChoosesTheHostsAndTheGrantNeedsHttps) {
    // Production points nowhere: the development environment must use the test hosts.
    TConfigIni::GravaString("DELIVERYMUCH", "HOST_PRODUCAO", "127.0.0.1:9");
    TConfigIni::GravaString("DELIVERYMUCH", "HOST_AUTH", "https://127.0.0.1:9");
    TConfigIni::GravaInteger("DELIVERYMUCH", "AMBIENTE", 1);
    dm.Com([](TEstadoDeliveryMuch& e) { e.Empresa("comp-A")->Online = true; });
    // A true answer shows that both the grant and the store query reached the simulator, since the
    // production addresses stored above lead elsewhere.
    EXPECT_TRUE(conector()->doLojaOnlinePlataforma(QString()));
    EXPECT_EQ(concessoes(), 1);

    // The password never travels over a plain connection.
    TConfigIni::GravaString("DELIVERYMUCH", "HOST_AUTH_SANDBOX", "http://" + sim.Host());
    const QString texto = erro([&] { conector()->doGeraToken(); });
    EXPECT_TRUE(texto.startsWith("[GERAR TOKEN DELIVERYMUCH] O endereço de autenticação da Delivery Much")) << texto.toStdString();
    // The count is still the one grant from before, so the plain address was refused before any
    // form was sent.
    EXPECT_EQ(concessoes(), 1);
}
