// The request frame every connector shares, against the simulator: what goes out, what the
// log keeps, what a failure raises.
#include "MarketplaceTeste.h"

#include "core/uConfigIni.h"
#include "core/uSegredos.h"
#include "marketplace/uIntegracaoBase.h"
#include "core/uMainDatabase.h"
#include "support/FakeClock.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace zunfo;
using namespace zunfo::test;
using zunfo::Integracao::Interfaces::TRESTRequestMethod;

namespace {

// The connector sends this value as its bearer token and the fixture registers it as a secret, so
// the header checks and the log checks refer to the same string.
const QString kToken = QStringLiteral("tok-do-quadro-9f8e7d");

// A connector with a bearer token and nothing of its own but the frame.
class TConectorQuadro : public TIntegracaoBase {
public:
    // The address is read from the settings once, here, so a test that changes a host must do so
    // before it builds the connector. Building with an unset or malformed host must not throw: the
    // error is expected later, from the request.
    explicit TConectorQuadro(TPlataformaIntegracao p = TPlataformaIntegracao::piIfood) : TIntegracaoBase(p) {
        base = doEnderecoApi(false);
    }
    // Returns the HTTP status and leaves the body in resposta. The path is appended to base as it
    // is, so it starts with "/". Body and parameters come here in the opposite order to
    // doEnviaRequestR4D, which lets the many calls with a body alone omit the parameters.
    int Envia(const QString& caminho, TRESTRequestMethod metodo = TRESTRequestMethod::rmGET, const QString& corpo = {},
              const QStringList& parametros = {}) {
        return doEnviaRequestR4D(base + caminho, metodo, parametros, corpo, resposta);
    }
    using TIntegracaoBase::doCicloMonitoramento;
    using TIntegracaoBase::doGravaLogToken;

    QString base;
    QString resposta;
    QString token = kToken;
    QString erroToken;  // raised by the token step when set

protected:
    QString TokenAutorizacao() const override { return token; }
    // Stands in for a token renewal that fails. The text is thrown without a tag, so a tag seen by
    // the caller was added by the frame.
    void doPreparaToken() override {
        if (!erroToken.isEmpty()) throw EIntegracao(erroToken);
    }
};

class Quadro : public MarketplaceTeste {
protected:
    // The base SetUp runs first because the lines after it already use the simulator. The routes
    // leave the method empty, and one "/eco" route therefore answers GET, POST, PUT, DELETE and
    // PATCH alike.
    void SetUp() override {
        MarketplaceTeste::SetUp();
        RegistraSegredoDeTeste(kToken);
        sim.Configura(QStringLiteral("IFOOD"));
        sim.Rota("", "/eco*", [](const RecordedRequest&, TEstadoSimulado&) { return RespostaJson(200, R"({"ok":true})"); });
        // "/codigo/<status>/...": answers that status.
        sim.Rota("", "/codigo/*", [](const RecordedRequest& r, TEstadoSimulado&) {
            // Splitting "/codigo/404/x" gives "", "codigo", "404" and "x", since the leading slash
            // yields an empty first part; index 2 is therefore the status.
            return RespostaJson(r.Path().split('/').value(2).toInt(), R"({"detalhe":"x"})");
        });
    }
    // Turns the expected exception into its message so that it can be compared as text. A request
    // that succeeds gives an empty string, which matches none of the expected messages, and an
    // exception of another type passes through and fails the test.
    QString Erro(TConectorQuadro& c, const QString& caminho) {
        try {
            c.Envia(caminho);
        } catch (const EIntegracao& e) {
            return e.message();
        }
        return {};
    }
};

}  // namespace

// Each row of the table is one request, compared with what the simulator recorded rather than with
// what the connector claims to have sent.
TEST_F(Quadro, SendsTheHeadersBodiesAndMethodsOfEveryConnector) {
    TConectorQuadro c;
    c.doSetEventoLog(Sink());
    struct Case {
        TRESTRequestMethod metodo;
        QString corpo;
        QStringList parametros;
        QByteArray metodoHttp;
        QByteArray tipo;  // Content-Type ("" none)
    } cases[] = {
        {TRESTRequestMethod::rmGET, {}, {}, "GET", ""},
        {TRESTRequestMethod::rmPOST, R"({"a":"ç"})", {}, "POST", "application/json"},
        {TRESTRequestMethod::rmPUT, R"({"b":1})", {}, "PUT", "application/json"},
        {TRESTRequestMethod::rmDELETE, {}, {}, "DELETE", ""},
        {TRESTRequestMethod::rmPATCH, R"({"c":2})", {}, "PATCH", "application/json"},
        {static_cast<TRESTRequestMethod>(9), {}, {}, "GET", ""},  // an unknown method goes as GET
        // One parameter alone is the whole body; blank names or values are left out.
        {TRESTRequestMethod::rmPOST, {}, {"p={\"x\":1}", " =v", "q= "}, "POST", "application/json"},
        // A parameter and the body travel as a form of JSON parts.
        {TRESTRequestMethod::rmPOST, R"({"d":3})", {"p={\"x\":1}"}, "POST", "multipart/form-data; boundary="},
    };
    // Serves both as the number in the path and as the index of the recorded request, so each row
    // must put exactly one request on the wire; an extra one would shift the comparison of the
    // rows after it.
    int n = 0;
    for (const Case& k : cases) {
        EXPECT_EQ(c.Envia(QStringLiteral("/eco/%1").arg(n), k.metodo, k.corpo, k.parametros), 200);
        const RecordedRequest r = sim.Requisicoes().value(n++);
        EXPECT_EQ(r.method, k.metodoHttp);
        EXPECT_EQ(r.Header("Accept"), "application/json");
        EXPECT_EQ(r.Header("Authorization"), "Bearer " + kToken.toUtf8());
        // Only the start is compared because the boundary that ends a multipart type is not known
        // to the test.
        EXPECT_TRUE(r.Header("Content-Type").startsWith(k.tipo)) << r.Header("Content-Type").constData();
        if (k.tipo.isEmpty()) EXPECT_TRUE(r.body.isEmpty());
        // The row with an empty body is the one with three parameters. " =v" has a blank name and
        // "q= " a blank value, so only "p" is left; its name disappears and its value {"x":1}
        // becomes the body.
        if (k.tipo == "application/json")
            EXPECT_EQ(r.body, k.corpo.isEmpty() ? QByteArray("{\"x\":1}") : k.corpo.toUtf8());
        if (k.tipo.startsWith("multipart")) {
            // In a form the parameter keeps its own name, while the request body travels under the
            // name "data". Each part states its own JSON type, and a blank line separates that
            // header from the content.
            EXPECT_TRUE(r.body.contains("name=\"p\"\r\nContent-Type: application/json\r\n\r\n{\"x\":1}\r\n"));
            EXPECT_TRUE(r.body.contains("name=\"data\"\r\nContent-Type: application/json\r\n\r\n{\"d\":3}\r\n"));
        }
    }
    EXPECT_EQ(c.resposta, R"({"ok":true})");

    // Without a token no "Authorization" goes out.
    c.token.clear();
    // The same connector is used again: the token is asked for at each request, so emptying the
    // field is enough to change the next one.
    c.Envia(QStringLiteral("/eco/sem-token"));
    EXPECT_FALSE(sim.Requisicoes().last().HasHeader("Authorization"));
}

TEST_F(Quadro, EachRequestLeavesOneBlockInTheFileOfItsHour) {
    // Thirty seconds before the hour, so the one-minute step below (60 * 1000 ms) moves the clock
    // from 10:59:30 to 11:00:30 and the second request belongs to another file.
    FakeClock relogio(QDateTime(QDate::currentDate(), QTime(10, 59, 30)));
    TConectorQuadro c;
    ASSERT_EQ(c.Envia(QStringLiteral("/eco/um"), TRESTRequestMethod::rmPOST, R"({"pedido":"1"})"), 200);
    relogio.Advance(60 * 1000);
    // An HTTP error status is a result, not an exception: the call returns 404 and the body is
    // still handed over.
    ASSERT_EQ(c.Envia(QStringLiteral("/codigo/404/x")), 404);
    EXPECT_EQ(c.resposta, R"({"detalhe":"x"})");

    const QString dia = QDate::currentDate().toString(QStringLiteral("ddMMyyyy"));
    // The name ends in day, month, year and hour, which is why two requests a minute apart give
    // the files "10" and "11".
    EXPECT_EQ(ArquivosLog("IFOOD"), (QStringList{"log_IFOOD_" + dia + "10.txt", "log_IFOOD_" + dia + "11.txt"}));
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // The whole text is compared, so the order of the lines, the CRLF endings and the empty fields
    // are all part of the format. A GET still writes "Enviado: " and a success still writes
    // "Exception: ".
    EXPECT_EQ(Blocos("IFOOD"),
              (QStringList{"Data/Hora: " + hoje + " 10:59\r\nURL: " + c.base + "/eco/um\r\nStatusCode: 200\r\n"
                           "Enviado: {\"pedido\":\"1\"}\r\nRecebido: {\"ok\":true}\r\nException: \r\n",
                           "Data/Hora: " + hoje + " 11:00\r\nURL: " + c.base + "/codigo/404/x\r\nStatusCode: 404\r\n"
                           "Enviado: \r\nRecebido: {\"detalhe\":\"x\"}\r\nException: \r\n"}));
    // Customer data: the folder and its files are the program user's alone.
    const auto outros = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                        QFile::ExeOther;
    const QFileInfo pasta(Pasta() + "/Log/integracao");
    // Masking with the group and other bits leaves 0 only when none of them is set; the owner's
    // own bits are not judged.
    EXPECT_EQ(int(pasta.permissions() & outros), 0);
    EXPECT_EQ(int(QFileInfo(pasta.filePath() + "/" + ArquivosLog("IFOOD").first()).permissions() & outros), 0);
}

TEST_F(Quadro, AStallPastTheTimeOutRaisesAndLogsNoAnswer) {
    TConfigIni::GravaInteger("INTEGRACAO_DELIVERY", "TIMEOUT_CONEXAO", 300);
    // The fault is given as "/eco" and takes effect on "/eco/lenta", a path below it.
    sim.Falha(TFalhaSimulada::Trava, "/eco");
    TConectorQuadro c;
    c.doSetEventoLog(Sink());
    const QString erro = Erro(c, QStringLiteral("/eco/lenta"));
    // The user gets the tag and a plain sentence; the library's own text is looked for only in the
    // log, further down.
    EXPECT_EQ(erro, "[ENVIAR REQUEST 4D] Tempo de espera esgotado: o servidor não respondeu a tempo.");
    ASSERT_EQ(Blocos("IFOOD").size(), 1);
    // Split by line, a block has the date at 0, the URL at 1, the status at 2, the sent body at 3,
    // the received body at 4 and the exception at 5.
    const QStringList linhas = Blocos("IFOOD").first().split("\r\n");
    // No HTTP status ever arrived, and -1 marks that in the log.
    EXPECT_EQ(linhas.value(2), "StatusCode: -1");
    EXPECT_EQ(linhas.value(4), "Recebido: ");
    // The log keeps the library's own words beside the user's.
    EXPECT_TRUE(linhas.value(5).startsWith("Exception: Tempo de espera esgotado: o servidor não respondeu a tempo. (Timeout"))
        << linhas.value(5).toStdString();
    EXPECT_TRUE(log.isEmpty());  // no status, no status text
}

TEST_F(Quadro, TransportFailuresRaiseWithTheTagAndLogMinusOne) {
    struct Case {
        TFalhaSimulada falha;
        const char* texto;
    } cases[] = {
        {TFalhaSimulada::QuedaAntes, "[ENVIAR REQUEST 4D] "},
        {TFalhaSimulada::QuedaDepois, "[ENVIAR REQUEST 4D] "},
    };
    TConectorQuadro c;
    for (const Case& k : cases) {
        // Armed inside the loop, right before the request it is meant to break. Both kinds of
        // dropped connection must look the same to the caller: an exception with the frame's tag.
        sim.Falha(k.falha, "/eco");
        EXPECT_TRUE(Erro(c, QStringLiteral("/eco/queda")).startsWith(QString::fromUtf8(k.texto)));
        // The log grows with each failure of this test, so the last block is the one that belongs
        // to the request just made.
        EXPECT_EQ(Blocos("IFOOD").last().split("\r\n").value(2), "StatusCode: -1");
    }

    // An answer larger than its limit is refused before anyone reads it.
    TConfigIni::GravaInteger("INTEGRACAO_DELIVERY", "TAMANHO_MAXIMO_RESPOSTA_KB", 1);
    // The queued answer is served instead of the "/eco" route. It has 1500 spaces plus 2
    // characters, 1502 bytes in all, which is over the 1 KB limit just set.
    sim.Servidor().Enqueue(RespostaJson(200, QByteArray(1500, ' ') + "{}"));
    EXPECT_EQ(Erro(c, QStringLiteral("/eco/grande")),
              "[ENVIAR REQUEST 4D] A resposta da iFood passou do limite de 1 KB (chave \"TAMANHO_MAXIMO_RESPOSTA_KB\" da "
              "seção \"INTEGRACAO_DELIVERY\" do Config.ini).");
    // The refused body is not copied to the log either.
    EXPECT_EQ(Blocos("IFOOD").last().split("\r\n").value(4), "Recebido: ");
    // The limit is still 1 KB here. The usual answer has 11 bytes and passes, which also shows
    // that the connector keeps working after a refusal.
    EXPECT_EQ(c.Envia(QStringLiteral("/eco/pequena")), 200);

    // An unknown CA is refused: server certificates are always verified.
    TConfigIni::GravaString("INTEGRACAO_DELIVERY", "CERTIFICADOS_CA_EXTRAS", "");
    // With the setting emptied, the simulator's certificate is no longer accepted. The count is
    // taken first to show that the connection fails before any request reaches the server. The
    // connector is the one used above, so the setting takes effect without building a new one.
    const int antes = sim.Requisicoes().size();
    EXPECT_EQ(Erro(c, QStringLiteral("/eco/ca")),
              "[ENVIAR REQUEST 4D] A conexão segura com o servidor falhou (certificado não confiável ou inválido).");
    EXPECT_EQ(sim.Requisicoes().size(), antes);

    // The extra CA file must be a file of the program folder.
    TConfigIni::GravaString("INTEGRACAO_DELIVERY", "CERTIFICADOS_CA_EXTRAS", "../fora.pem");
    EXPECT_EQ(Erro(c, QStringLiteral("/eco/ca")),
              "[ENVIAR REQUEST 4D] O arquivo de certificados \"../fora.pem\" da chave \"CERTIFICADOS_CA_EXTRAS\" deve "
              "ficar na pasta do programa.");
}

// The text depends on the status, the platform and the address together. For a 404, iFood's
// "/events:polling" and WaBiz's "/orders/pending" mean that nothing is pending, while "/polling"
// on WaBiz is read as an order that was not found.
TEST_F(Quadro, StatusTextsGoToTheLogSinkAndTheStatusIsTheResult) {
    struct Case {
        TPlataformaIntegracao plataforma;
        int status;
        const char* url;
        const char* texto;
    } cases[] = {
        {TPlataformaIntegracao::piIfood, 200, "/oauth/token", "[200] Token gerado com sucesso"},
        {TPlataformaIntegracao::piIfood, 200, "/events:polling", "[200] Solicitação de eventos enviada com sucesso"},
        {TPlataformaIntegracao::piIfood, 200, "/merchants/1/status", "[200] Status da loja consultado com sucesso"},
        {TPlataformaIntegracao::piDeliveryMuch, 200, "/merchants/1/status", "[200] Requisição enviada com sucesso"},
        {TPlataformaIntegracao::piIfood, 201, "/x", "[201] Requisição enviar e processa com sucesso"},
        {TPlataformaIntegracao::piIfood, 202, "/x", "[202] Informação recebida e inserida com sucesso"},
        {TPlataformaIntegracao::piIfood, 204, "/x", "[204] Não existem eventos pendentes"},
        {TPlataformaIntegracao::piIfood, 400, "/x", "[400] Informações enviadas são inválidas"},
        {TPlataformaIntegracao::piIfood, 401, "/x", "[401] Requisição não Autorizada"},
        {TPlataformaIntegracao::piIfood, 404, "/events:polling", "[404] Não existe(m) Delivery(s) pendente(s)"},
        {TPlataformaIntegracao::piIfood, 404, "/orders/1", "[404] Pedido não encontrado"},
        {TPlataformaIntegracao::piWabiz, 404, "/orders/pending", "[404] Não existe(m) Delivery(s) pendente(s)"},
        {TPlataformaIntegracao::piWabiz, 404, "/polling", "[404] Pedido não encontrado"},
        {TPlataformaIntegracao::piIfood, 429, "/x", "[429] Limite de requisições excedido"},
        {TPlataformaIntegracao::piIfood, 500, "/x", "[500] Erro interno no Servidor"},
        {TPlataformaIntegracao::piIfood, 503, "/x", "[503] Servidor IFOOD Instável ou Indisponível"},
        {TPlataformaIntegracao::piAnotaAi, 503, "/x", "[503] Servidor ANOTAAI Instável ou Indisponível"},
        {TPlataformaIntegracao::piIfood, 418, "/x", ""},
        {TPlataformaIntegracao::piIfood, 200, "/STATUS", "[200] Requisição enviada com sucesso"},  // case counts
    };
    for (const Case& k : cases) {
        // The platform is fixed at construction, so each row needs its own connector.
        TConectorQuadro c(k.plataforma);
        c.doSetEventoLog(Sink());
        log.clear();
        c.doTrataHTTPCode(k.status, QString::fromUtf8(k.url));
        // Joining makes one comparison cover the number of messages too: no message gives "", as
        // the 418 row expects, and a second message would show up after a "|".
        EXPECT_EQ(log.join('|'), QString::fromUtf8(k.texto)) << k.status << " " << k.url;
    }

    // Through the frame, end to end: a 404 to a polling address and to another one, a 418.
    TConectorQuadro c;
    c.doSetEventoLog(Sink());
    log.clear();
    EXPECT_EQ(c.Envia(QStringLiteral("/codigo/404/events:polling")), 404);
    EXPECT_EQ(c.Envia(QStringLiteral("/codigo/404/orders/7")), 404);
    EXPECT_EQ(c.Envia(QStringLiteral("/codigo/418/teapot")), 418);
    // Three requests leave two texts: the 418 has none, yet its status was still returned to the
    // caller.
    EXPECT_EQ(log, (QStringList{"[404] Não existe(m) Delivery(s) pendente(s)", "[404] Pedido não encontrado"}));
    // Without a sink nothing is called and nothing fails.
    TConectorQuadro semSink;
    // Both calls are chained on a connector that never received a sink, so the direct message and
    // the status text each go through the case with no listener.
    EXPECT_NO_THROW(semSink.doEnviaLog("x").doTrataHTTPCode(500, "/x"));
}

TEST_F(Quadro, A429HandsItsRetryAfterToTheCaller) {
    TConectorQuadro c;
    // The fault is armed for one request and carries a wait of 17 seconds, which the connector
    // must report after the call returns.
    sim.Falha(TFalhaSimulada::Limite429, "/eco", 1, 17);
    EXPECT_EQ(c.Envia(QStringLiteral("/eco/x")), 429);
    EXPECT_EQ(c.RetryAfterSegundos(), 17);
    sim.Falha(TFalhaSimulada::Indisponivel503, "/eco", 1, 5);
    EXPECT_EQ(c.Envia(QStringLiteral("/eco/x")), 503);
    EXPECT_EQ(c.RetryAfterSegundos(), 5);
    EXPECT_EQ(c.Envia(QStringLiteral("/eco/x")), 200);
    // The 5 from the previous answer must not survive: a caller that trusted an old value would
    // wait after a success.
    EXPECT_EQ(c.RetryAfterSegundos(), 0);
    // A broken or empty body is handed back as it came: the caller reads it.
    sim.Falha(TFalhaSimulada::CorpoQuebrado, "/eco");
    EXPECT_EQ(c.Envia(QStringLiteral("/eco/x")), 200);
    // The JSON is cut off in the middle and the status is still 200, so the frame does not parse
    // what it receives; checking the content is up to each connector.
    EXPECT_EQ(c.resposta, R"({"code":200,"result":{"aberto":)");
    sim.Falha(TFalhaSimulada::CorpoVazio, "/eco");
    EXPECT_EQ(c.Envia(QStringLiteral("/eco/x")), 200);
    // The empty answer replaces the broken text left in resposta by the request before it.
    EXPECT_EQ(c.resposta, "");
}

TEST_F(Quadro, TokenFailuresAreLoggedByTheTokenRequestAloneAndNeverWithATokenValue) {
    TConectorQuadro c;
    c.erroToken = QStringLiteral("O TOKEN de acesso expirou e não pôde ser renovado");
    // The inner catch checks the message and throws again, so the outer macro can still confirm
    // the exception type.
    EXPECT_THROW(
        {
            try {
                c.Envia(QStringLiteral("/eco/x"));
            } catch (const EIntegracao& e) {
                EXPECT_EQ(e.message(), "[ENVIAR REQUEST 4D] O TOKEN de acesso expirou e não pôde ser renovado");
                throw;
            }
        },
        EIntegracao);
    // The token step comes before the network, so its failure leaves neither a request nor a
    // request block. Logging is left to the token request itself, which is called directly below.
    EXPECT_TRUE(sim.Requisicoes().isEmpty());
    EXPECT_TRUE(Blocos("IFOOD").isEmpty());

    const QString segredo = QStringLiteral("refresh-secreto-123456");
    RegistraSegredoDeTeste(segredo);
    // A successful token answer carries both secrets, and the block expected for it has "Recebido:
    // " empty: the body is left out altogether rather than masked.
    c.doGravaLogToken(QStringLiteral("Geração Token"), c.base + "/oauth/token", 200,
                      QStringLiteral(R"({"accessToken":"%1","refreshToken":"%2"})").arg(kToken, segredo), QString());
    // A refused renewal keeps its body, because the reason is needed to understand the failure;
    // only the registered secret inside it becomes "*****".
    c.doGravaLogToken(QStringLiteral("Atualização Token"), c.base + "/oauth/token", 401,
                      QStringLiteral(R"({"error":"invalid_grant","refresh_token":"%1"})").arg(segredo),
                      QStringLiteral("TOKEN IFOOD expirou após 7 dias sem integração"));
    const QString hoje = Clock::Now().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    const QStringList blocos = Blocos("IFOOD");
    ASSERT_EQ(blocos.size(), 2);
    // A token block differs from a request block: it has an "Ação" line after the date and no
    // "Enviado" line.
    EXPECT_EQ(blocos[0], "Data/Hora: " + hoje + "\r\nAção: Geração Token\r\nURL: " + c.base +
                             "/oauth/token\r\nStatusCode: 200\r\nRecebido: \r\nException: \r\n");
    EXPECT_EQ(blocos[1], "Data/Hora: " + hoje + "\r\nAção: Atualização Token\r\nURL: " + c.base +
                             "/oauth/token\r\nStatusCode: 401\r\nRecebido: {\"error\":\"invalid_grant\",\"refresh_token\":"
                             "\"*****\"}\r\nException: TOKEN IFOOD expirou após 7 dias sem integração\r\n");
}

TEST_F(Quadro, AHostThatIsNotSetOrNotAHostStopsTheRequestNamingTheSetting) {
    struct Case {
        const char* valor;
        const char* erro;
    } cases[] = {
        {"", "[ENVIAR REQUEST 4D] O endereço do servidor da WaBiz não está configurado: informe a chave \"HOST_PRODUCAO\" "
             "da seção \"WABIZ\" do Config.ini."},
        {"http://api.wabiz.example/v1", "[ENVIAR REQUEST 4D] O endereço \"http://api.wabiz.example/v1\" da chave "
                                        "\"HOST_PRODUCAO\" da seção \"WABIZ\" do Config.ini é inválido: informe só o "
                                        "nome do servidor, e a porta quando houver (as conexões são sempre seguras, "
                                        "por HTTPS)."},
    };
    for (const Case& k : cases) {
        TConfigIni::GravaString("WABIZ", "HOST_PRODUCAO", QString::fromUtf8(k.valor));
        // Built after the setting is written, since the address is read in the constructor. It is
        // also outside the try of Erro, so the message compared below can only come from the
        // request.
        TConectorQuadro c(TPlataformaIntegracao::piWabiz);
        EXPECT_EQ(Erro(c, QStringLiteral("/eco")), QString::fromUtf8(k.erro));
    }
    // Checked once for both rows: neither the empty host nor the malformed one let anything go
    // out.
    EXPECT_TRUE(sim.Requisicoes().isEmpty());

    // A published host serves when none is set; "https://" and a last "/" are taken away.
    TConfigIni::GravaString("IFOOD", "HOST_PRODUCAO", "");
    EXPECT_EQ(TConectorQuadro().base, "https://merchant-api.ifood.com.br");
    TConfigIni::GravaString("IFOOD", "HOST_PRODUCAO", "https://" + sim.Host() + "/");
    EXPECT_EQ(TConectorQuadro().base, "https://" + sim.Host());
}

TEST_F(Quadro, TheCycleFrameNeedsAnOpenShiftAndNeverLetsAFailureOutUnlessAsked) {
    TConectorQuadro c;
    c.doSetEventoLog(Sink());
    bool aberto = false;
    // The check is set on the class, not on this connector, and the lambda refers to the local
    // variable, so changing aberto opens the shift without setting the check again.
    TIntegracaoBase::SetVerificaCaixaAberto([&] { return aberto; });
    int rodou = 0;
    c.doCicloMonitoramento([&] { ++rodou; }, false);
    // With the shift closed the work is not called at all; the only trace is the message in the
    // sink.
    EXPECT_EQ(rodou, 0);
    EXPECT_EQ(log, QStringList{"Não existe Caixa Aberto !"});

    aberto = true;
    log.clear();
    c.doCicloMonitoramento([&] { ++rodou; }, false);
    EXPECT_EQ(rodou, 1);
    EXPECT_TRUE(log.isEmpty());

    const auto falha = [] { throw EIntegracao(QStringLiteral("[PROCESSA DELIVERY] pedido sem itens")); };
    EXPECT_NO_THROW(c.doCicloMonitoramento(falha, false));
    // The second argument decides whether the failure reaches the caller. It is reported to the
    // sink in both cases, hence the same text twice in the list below.
    EXPECT_THROW(c.doCicloMonitoramento(falha, true), EIntegracao);
    EXPECT_EQ(log, (QStringList{"[PROCESSA DELIVERY] pedido sem itens", "[PROCESSA DELIVERY] pedido sem itens"}));
    // Removed before the test ends because the lambda refers to a local variable that is about to
    // disappear, and because the next test depends on no check being set.
    TIntegracaoBase::SetVerificaCaixaAberto(nullptr);
}

TEST_F(Quadro, WithoutAnOrderWriterTheCycleAsksTheDatabaseForAnOpenShift) {
    const QSqlDatabase db = TestDatabase::Connection();
    // With no check set, the cycle queries the main database, so its name is pointed at the test
    // connection before the first cycle.
    SetMainDatabaseName(db.connectionName());
    TestDatabase::Truncate({"caixa"});
    TConectorQuadro c;
    c.doSetEventoLog(Sink());
    int rodou = 0;
    // A row in situation 1 does not count as an open shift, so the first cycle must not run its
    // work.
    TestDatabase::Exec("INSERT INTO caixa (id_caixa, id_empresa, data_abertura, id_situacao) VALUES (1, 1, now(), 1)");
    c.doCicloMonitoramento([&] { ++rodou; }, false);
    EXPECT_EQ(rodou, 0);
    // Situation 4 is the one that counts as open. The first row is still in the table, so an open
    // shift is found beside one that is not.
    TestDatabase::Exec("INSERT INTO caixa (id_caixa, id_empresa, data_abertura, id_situacao) VALUES (2, 1, now(), 4)");
    c.doCicloMonitoramento([&] { ++rodou; }, false);
    EXPECT_EQ(rodou, 1);
    // The single message comes from the first cycle; the second one found a shift and had nothing
    // to report.
    EXPECT_EQ(log, QStringList{"Não existe Caixa Aberto !"});
    TestDatabase::Truncate({"caixa"});
    // The name is cleared along with the table so that later tests do not inherit this connection.
    SetMainDatabaseName(QString());
}
