#include "core/uHttpRequest.h"
#include "core/uWin1252.h"
#include "support/TestHome.h"
#include "support/LoopbackServer.h"
#include "support/TestPKI.h"

#include <QBuffer>
#include <QDir>
#include <QStringList>
#include <gtest/gtest.h>
#include <openssl/ssl.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace zunfo;
using zunfo::test::ClientCert;
using zunfo::test::LoopbackServer;
using zunfo::test::Reply;
using zunfo::test::ServerOptions;
using zunfo::test::TestPKI;

namespace {

// Captures request-log entries instead of writing files.
struct LogCapture {
    struct Entry {
        QString file, folder, text;
    };
    QList<Entry> entries;
    LogCapture() {
        THttpRequest::SetLogWriter([this](const QString& file, const QString& folder, const QString& text) {
            entries.append({file, folder, text});
        });
    }
    ~LogCapture() { THttpRequest::SetLogWriter(nullptr); }
};

EHttpError::Kind FailureKind(THttpRequest request) {
    try {
        request.Send();
    } catch (const EHttpError& e) {
        return e.kind();
    }
    ADD_FAILURE() << "the request did not fail";
    return EHttpError::Kind::Other;
}

}  // namespace

TEST(HttpRequest, SendsUrlHeadersAndBodyAndReadsStatusHeadersAndBody) {
    LoopbackServer server;
    server.Enqueue(Reply::With(201, "{\"id\":7}", {{"X-Pedido", "7"}, {"Content-Type", "application/json"}}));

    const THttpResponse r = THttpRequest()
                                .BaseUrl(server.Url() + QStringLiteral("/api/"))
                                .Resource(QStringLiteral("/pedidos"))
                                .AddParam(QStringLiteral("busca"), QStringLiteral("pão de queijo"))
                                .AddParam(QStringLiteral("x"), QStringLiteral("a&b"))
                                .Header("X-Loja", "12")
                                .UserAgent("ZUNFO-teste")
                                .Body("{\"item\":1}", "application/json")
                                .Post();

    EXPECT_EQ(r.StatusCode, 201);
    EXPECT_TRUE(r.IsSuccess());
    EXPECT_EQ(r.Header("x-pedido"), "7");
    EXPECT_EQ(r.Content, "{\"id\":7}");
    EXPECT_EQ(r.StatusLine, "HTTP/1.1 201 Created");

    ASSERT_EQ(server.Requests().size(), 1);
    const auto sent = server.Requests().first();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.target, "/api/pedidos?busca=p%C3%A3o%20de%20queijo&x=a%26b");
    EXPECT_EQ(sent.Header("X-Loja"), "12");
    EXPECT_EQ(sent.Header("User-Agent"), "ZUNFO-teste");
    EXPECT_EQ(sent.Header("Content-Type"), "application/json");
    EXPECT_TRUE(sent.Header("Expect").isEmpty());
    EXPECT_EQ(sent.body, "{\"item\":1}");
}

TEST(HttpRequest, EveryMethodCarriesItsBody) {
    struct Case {
        QByteArray method;
        QByteArray body;
        bool expectBody;
    };
    const Case cases[] = {
        {"GET", {}, false},      {"DELETE", {}, false},    {"PUT", "a=1", true},
        {"PATCH", "b=2", true},  {"DELETE", "c=3", true},  {"POST", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method.toStdString() + " " + c.body.toStdString());
        LoopbackServer server;
        server.Enqueue(Reply::With(200, "ok"));
        THttpRequest request(server.Url() + QStringLiteral("/r"));
        request.Method(c.method);
        if (!c.body.isEmpty()) request.Body(c.body, "text/plain");
        const THttpResponse r = request.Send();
        EXPECT_EQ(r.Content, "ok");
        ASSERT_EQ(server.Requests().size(), 1);
        EXPECT_EQ(server.Requests()[0].method, c.method);
        EXPECT_EQ(server.Requests()[0].body, c.body);
        EXPECT_EQ(!server.Requests()[0].Header("Content-Length").isEmpty() &&
                      server.Requests()[0].Header("Content-Length") != "0",
                  c.expectBody);
    }
}

TEST(HttpRequest, ErrorStatusesAreAnswersNotFailures) {
    for (int status : {404, 500}) {
        LoopbackServer server;
        server.Enqueue(Reply::With(status, "falhou", {{"Content-Type", "text/plain; charset=ISO-8859-1"}}));
        const THttpResponse r = THttpRequest(server.Url()).Get();
        EXPECT_EQ(r.StatusCode, status);
        EXPECT_FALSE(r.IsSuccess());
        EXPECT_EQ(r.ContentAsString(), QStringLiteral("falhou"));
    }
}

TEST(HttpRequest, BodyTextFollowsTheDeclaredCharset) {
    struct Case {
        QByteArray contentType;
        QByteArray body;
        QString text;
    };
    const Case cases[] = {
        {"application/json", "\"a\xc3\xa7\xc3\xa3o\"", QStringLiteral("\"ação\"")},
        {"text/plain; charset=ISO-8859-1", "a\xe7\xe3o", QStringLiteral("ação")},
        {"text/plain; charset=windows-1252", "\x80 5", QStringLiteral("€ 5")},
    };
    for (const Case& c : cases) {
        THttpResponse r;
        r.Headers = {{"Content-Type", c.contentType}};
        r.Content = c.body;
        EXPECT_EQ(r.ContentAsString(), c.text) << c.contentType.toStdString();
    }
}

TEST(HttpRequest, FormFieldsAndCredentials) {
    LoopbackServer server;
    for (int i = 0; i < 2; ++i) server.Enqueue(Reply::With(200));

    THttpRequest(server.Url() + QStringLiteral("/oauth/token"))
        .FormField(QStringLiteral("grantType"), QStringLiteral("client_credentials"))
        .FormField(QStringLiteral("clientSecret"), QStringLiteral("s&n=ha é"))
        .BasicAuth(QStringLiteral("usuario"), QStringLiteral("s:nha"))
        .Post();
    THttpRequest(server.Url()).BearerToken(QStringLiteral("tok-123")).Get();

    const auto sent = server.Requests();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(sent[0].body, "grantType=client_credentials&clientSecret=s%26n%3Dha%20%C3%A9");
    EXPECT_EQ(sent[0].Header("Authorization"), "Basic " + QByteArray("usuario:s:nha").toBase64());
    EXPECT_EQ(sent[1].Header("Authorization"), "Bearer tok-123");
}

TEST(HttpRequest, TransportFailuresRaiseWithTheirKind) {
    {
        SCOPED_TRACE("refused port");
        EXPECT_EQ(FailureKind(THttpRequest(QStringLiteral("http://127.0.0.1:%1/").arg(LoopbackServer::RefusedPort()))),
                  EHttpError::Kind::Connect);
    }
    {
        SCOPED_TRACE("server that never answers, whole-request limit");
        LoopbackServer server;
        server.Enqueue(Reply::Stall());
        try {
            THttpRequest(server.Url()).Timeout(300).Get();
            ADD_FAILURE() << "no time-out";
        } catch (const EHttpError& e) {
            EXPECT_EQ(e.kind(), EHttpError::Kind::Timeout);
            // Callers tell a time-out by this word in the message.
            EXPECT_TRUE(e.message().toUpper().contains(QStringLiteral("TIMEOUT"))) << e.what();
        }
    }
    {
        SCOPED_TRACE("body that stops coming, silence limit");
        LoopbackServer server;
        Reply slow = Reply::With(200, "tarde demais");
        slow.bodyPauseMs = 5000;
        server.Enqueue(slow);
        EXPECT_EQ(FailureKind(THttpRequest(server.Url()).ReadTimeout(300)), EHttpError::Kind::Timeout);
    }
    {
        SCOPED_TRACE("body larger than its limit, also an error status's");
        LoopbackServer server;
        server.Enqueue(Reply::With(200, QByteArray(4096, 'x')));
        server.Enqueue(Reply::With(500, QByteArray(4096, 'x')));
        server.Enqueue(Reply::With(200, QByteArray(4096, 'x')));
        EXPECT_EQ(FailureKind(THttpRequest(server.Url()).MaxResponseSize(4095)), EHttpError::Kind::TooLarge);
        EXPECT_EQ(FailureKind(THttpRequest(server.Url()).MaxResponseSize(1000)), EHttpError::Kind::TooLarge);
        EXPECT_EQ(THttpRequest(server.Url()).MaxResponseSize(4096).Get().Content.size(), 4096);
    }
    {
        SCOPED_TRACE("connection reset");
        LoopbackServer server;
        server.Enqueue(Reply::Reset());
        try {
            THttpRequest(server.Url()).Get();
            ADD_FAILURE() << "no failure";
        } catch (const EHttpError& e) {
            EXPECT_TRUE(e.message().toUpper().contains(QStringLiteral("RESET BY PEER"))) << e.what();
        }
    }
    {
        SCOPED_TRACE("only http and https");
        EXPECT_EQ(FailureKind(THttpRequest(QStringLiteral("file:///etc/passwd"))), EHttpError::Kind::Other);
    }
}

TEST(HttpRequest, StreamsSuccessfulBodiesIntoTheDeviceAndKeepsErrorBodies) {
    LoopbackServer server;
    const QByteArray big(200 * 1024, 'z');
    server.Enqueue(Reply::With(200, big));
    server.Enqueue(Reply::With(404, "<html>nao existe</html>"));

    QBuffer file;
    file.open(QIODevice::WriteOnly);
    qint64 total = -1, last = -1;
    const THttpResponse ok = THttpRequest(server.Url() + QStringLiteral("/atualizacao.zip"))
                                 .Output(&file)
                                 .OnProgress([&](qint64 t, qint64 now) {
                                     total = t;
                                     last = now;
                                 })
                                 .Get();
    EXPECT_EQ(ok.StatusCode, 200);
    EXPECT_EQ(file.data(), big);
    EXPECT_TRUE(ok.Content.isEmpty());
    EXPECT_EQ(total, big.size());
    EXPECT_EQ(last, big.size());

    QBuffer missing;
    missing.open(QIODevice::WriteOnly);
    const THttpResponse notFound = THttpRequest(server.Url()).Output(&missing).Get();
    EXPECT_EQ(notFound.StatusCode, 404);
    EXPECT_TRUE(missing.data().isEmpty());
    EXPECT_EQ(notFound.Content, "<html>nao existe</html>");
}

TEST(HttpRequest, AnExceptionFromTheProgressHandlerStopsTheTransferAndReachesTheCaller) {
    LoopbackServer server;
    server.Enqueue(Reply::With(200, QByteArray(64 * 1024, 'a')));
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    EXPECT_THROW(THttpRequest(server.Url())
                     .Output(&file)
                     .OnProgress([](qint64, qint64 now) {
                         if (now > 0) throw EAbort();
                     })
                     .Get(),
                 EAbort);
}

TEST(HttpRequest, RequestLogEntryOnSuccessAndFailure) {
    LogCapture log;
    LoopbackServer server;
    server.Enqueue(Reply::With(404));
    THttpRequest(server.Url() + QStringLiteral("/v.txt")).LogAs(QStringLiteral("Download")).Get();
    const int refused = LoopbackServer::RefusedPort();
    EXPECT_THROW(THttpRequest(QStringLiteral("http://127.0.0.1:%1/v.txt").arg(refused)).LogAs(QStringLiteral("Download")).Get(),
                 EHttpError);
    THttpRequest(server.Url()).Get();  // no action named: no entry

    ASSERT_EQ(log.entries.size(), 2);
    for (const auto& e : log.entries) {
        EXPECT_EQ(e.folder, QStringLiteral("request-http"));
        EXPECT_TRUE(e.file.startsWith(QStringLiteral("log_REQUEST_")) && e.file.endsWith(QStringLiteral(".txt"))) << e.file.toStdString();
        EXPECT_EQ(e.file.size(), QStringLiteral("log_REQUEST_ddmmyyyyhh.txt").size());
    }
    const QStringList ok = log.entries[0].text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(ok.size(), 5) << log.entries[0].text.toStdString();
    EXPECT_TRUE(ok[0].startsWith(QStringLiteral("Data/Hora: ")));
    EXPECT_EQ(ok[1], QStringLiteral("URL: ") + server.Url() + QStringLiteral("/v.txt"));
    EXPECT_EQ(ok[2], QStringLiteral("StatusCode: 404"));
    EXPECT_EQ(ok[3], QStringLiteral("Ação: Download"));
    EXPECT_EQ(ok[4], QStringLiteral("Recebido: Exception: "));

    const QStringList failed = log.entries[1].text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(failed.size(), 5);
    EXPECT_EQ(failed[2], QStringLiteral("StatusCode: -1"));
    EXPECT_TRUE(failed[4].startsWith(QStringLiteral("Recebido: Exception: Couldn't connect"))) << failed[4].toStdString();
}

TEST(HttpRequest, RequestLogGoesToItsFolderUnderTheProgramFolder) {
    zunfo::test::TestHome home;
    LoopbackServer server;
    server.Enqueue(Reply::With(200));
    THttpRequest(server.Url()).LogAs(QStringLiteral("Download")).Get();
    const QStringList files = QDir(home.File(QStringLiteral("Log/request-http"))).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    const QString text = Win1252::Decode(home.Read(QStringLiteral("Log/request-http/") + files[0]));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nAção: Download\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("Recebido: Exception: \r\n")));
}

TEST(HttpRequest, NoSecretReachesTheLog) {
    LogCapture log;
    LoopbackServer server;
    server.Enqueue(Reply::With(200));
    THttpRequest request(QStringLiteral("http://joao:segredo@127.0.0.1:%1/api?loja=5&access_token=abc123&senha=x9").arg(server.Port()));
    request.BearerToken(QStringLiteral("abc123")).Header("X-Api-Key", "chave99").Header("X-Loja", "5").LogAs(QStringLiteral("Consulta"));
    request.Get();

    ASSERT_EQ(log.entries.size(), 1);
    const QString described = request.Describe();
    for (const QString& text : {log.entries[0].text, described}) {
        SCOPED_TRACE(text.toStdString());
        for (const char* secret : {"segredo", "abc123", "x9", "chave99"}) EXPECT_FALSE(text.contains(QLatin1String(secret)));
        EXPECT_TRUE(text.contains(QStringLiteral("loja=5")));
    }
    EXPECT_TRUE(described.contains(QStringLiteral("Authorization: ***")));
    EXPECT_TRUE(described.contains(QStringLiteral("X-Loja: 5")));
    // The request itself still carried the credentials.
    EXPECT_EQ(server.Requests()[0].Header("Authorization"), "Bearer abc123");
    EXPECT_EQ(server.Requests()[0].Header("X-Api-Key"), "chave99");
}

TEST(HttpRequest, MaskUrl) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://h/p", "https://h/p"},
        {"https://u:p@h/p?a=1", "https://u:***@h/p?a=1"},
        {"https://u@h/p", "https://u@h/p"},
        {"https://h/p?token=abc&x=1#frag", "https://h/p?token=***&x=1#frag"},
        {"https://h/p?clientSecret=s&apikey=k&senha=1&chave=2", "https://h/p?clientSecret=***&apikey=***&senha=***&chave=2"},
        {"https://h/p?password", "https://h/p?password"},
    };
    for (const auto& [url, masked] : cases)
        EXPECT_EQ(THttpRequest::MaskUrl(QString::fromLatin1(url)), QString::fromLatin1(masked)) << url;
}

TEST(HttpRequest, ConcurrentRequestsFromSeveralThreads) {
    LoopbackServer server;
    constexpr int kThreads = 4, kEach = 5;
    for (int i = 0; i < kThreads * kEach; ++i) server.Enqueue(Reply::With(200, "ok"));
    std::atomic<int> good{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < kEach; ++i)
                if (THttpRequest(server.Url()).Timeout(10000).Get().Content == "ok") ++good;
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(good.load(), kThreads * kEach);
}

TEST(HttpRequest, TlsVerifiesTheServerAndItsNameAndRefusesOldProtocols) {
    TestPKI& pki = TestPKI::Instance();
    const auto servidor = [&](const char* nome, int maxVersion = 0) {
        ServerOptions o = ServerOptions::Https();
        o.certPem = pki.Read(QString::fromLatin1(nome) + ".crt");
        o.keyPem = pki.Read(QString::fromLatin1(nome) + ".key");
        if (maxVersion) {
            o.minVersion = TLS1_VERSION;
            o.maxVersion = maxVersion;
        }
        return o;
    };
    struct Case {
        const char* name;
        ServerOptions server;
        bool trustCa;
        bool succeeds;
    };
    const Case cases[] = {
        {"issuer trusted, name matches", servidor("servidor"), true, true},
        {"issuer not trusted", servidor("servidor"), false, false},
        {"certificate of another host", servidor("outronome"), true, false},
        {"server offers TLS 1.1 at most", servidor("servidor", TLS1_1_VERSION), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer server(c.server);
        server.Enqueue(Reply::With(200, "seguro"));
        THttpRequest request(server.Url() + QStringLiteral("/ws"));
        request.Timeout(10000);
        if (c.trustCa) request.CaCertificates(pki.Read("ca.crt"));
        if (c.succeeds) {
            EXPECT_EQ(request.Get().Content, "seguro");
        } else {
            EXPECT_EQ(FailureKind(request), EHttpError::Kind::Tls);
            EXPECT_TRUE(server.Requests().isEmpty());
        }
    }
}

TEST(HttpRequest, ClientCertificateFromMemory) {
    TestPKI& pki = TestPKI::Instance();
    const QByteArray pfx = pki.Pfx("empresa", TestPKI::kSenha);
    LoopbackServer server(ServerOptions::Https(ClientCert::Required));
    server.Enqueue(Reply::With(200, "autorizado"));

    const THttpResponse r = THttpRequest(server.Url())
                                .CaCertificates(pki.Read("ca.crt"))
                                .ClientCertificate(pfx, TestPKI::kSenha)
                                .Timeout(10000)
                                .Get();
    EXPECT_EQ(r.Content, "autorizado");
    ASSERT_EQ(server.Requests().size(), 1);
    EXPECT_EQ(server.Requests()[0].clientCommonName,
              QStringLiteral("EMPRESA AÇÃO TESTE LTDA:") + QLatin1String(TestPKI::kCNPJ));

    EXPECT_THROW(THttpRequest(server.Url()).CaCertificates(pki.Read("ca.crt")).Timeout(10000).Get(), EHttpError);
    EXPECT_THROW(THttpRequest(server.Url())
                     .CaCertificates(pki.Read("ca.crt"))
                     .ClientCertificate(pfx, QStringLiteral("senha errada"))
                     .Timeout(10000)
                     .Get(),
                 EHttpError);
    EXPECT_EQ(server.Requests().size(), 1);
}

// The loopback server the simulators grow from: a queued reply first, then the first route of
// the request's method and path (a trailing "*" takes every path below), then the default.
TEST(LoopbackServerRoutes, QueueThenRoutesThenDefault) {
    LoopbackServer server;
    server.Route("GET", "/pedidos", [](const zunfo::test::RecordedRequest& r) {
        return Reply::With(200, "lista " + r.Query());
    });
    server.Route("", "/pedidos/*", [](const zunfo::test::RecordedRequest& r) {
        return Reply::With(202, r.method + " " + r.Path().mid(9) + " " + r.body);
    });
    server.SetDefault(Reply::With(418, "nada"));
    const auto get = [&](const QString& path) { return THttpRequest(server.Url(path)).Timeout(10000).Get(); };

    EXPECT_EQ(get("/pedidos?loja=7").Content, "lista loja=7");
    EXPECT_EQ(THttpRequest(server.Url("/pedidos/42")).Body("pronto", "text/plain").Timeout(10000).Post().Content,
              "POST 42 pronto");
    EXPECT_EQ(THttpRequest(server.Url("/pedidos")).Body("x", "text/plain").Timeout(10000).Post().StatusCode, 418);
    server.Enqueue(Reply::With(503, "fora"));
    EXPECT_EQ(get("/pedidos").StatusCode, 503);
    EXPECT_EQ(get("/pedidos").StatusCode, 200);
    EXPECT_EQ(get("/outra").Content, "nada");
    ASSERT_TRUE(server.WaitRequests(6, 1000));
    EXPECT_EQ(server.Requests()[1].Header("content-type"), "text/plain");
}
