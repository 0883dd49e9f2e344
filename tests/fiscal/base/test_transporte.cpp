// HTTPS sends against a local server that demands a client certificate: the request on
// the wire, the server check, failures, time-outs and the send thread.
#include "fiscal/base/uDFeExcecao.h"
#include "fiscal/base/uDFeSSL.h"
#include "fiscal/base/uDFeSSLHttp.h"
#include "fiscal/base/uDFeWinCrypt.h"
#include "fiscal/base/uZOReXmlDocument.h"

#include "support/FakeClock.h"
#include "support/TestHome.h"
#include "support_dfe.h"
#include "support/LoopbackServer.h"
#include "support/TestPKI.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <thread>
#include <gtest/gtest.h>

using namespace zunfo;
using zunfo::test::MensagemDe;
using zunfo::test::S;
using zunfo::test::ClientCert;
using zunfo::test::LoopbackServer;
using zunfo::test::Reply;
using zunfo::test::ServerOptions;
using zunfo::test::TestPKI;

namespace {

const QByteArray kSenha = TestPKI::kSenha;
const QString kAcao = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF");
// The bytes on the wire, and the same as a document text.
const QByteArray kEnvelopeBytes =
    "<soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
    "<consStatServ versao=\"4.00\"><xServ>STATUS</xServ><obs>ação çé ÁÍÏÐÝ</obs></consStatServ>"
    "</soap12:Body></soap12:Envelope>";
// Must follow kEnvelopeBytes, since objects in one source file are initialized in order. Sends
// pass this text and the server's record is compared with the bytes, so the accented letters check
// the conversion in both directions.
const QString kEnvelope = ZOReLibXml::TextoDocumento(kEnvelopeBytes);
const QByteArray kOkBytes = "<retorno>ok</retorno>";
const QString kOk = QString::fromLatin1(kOkBytes);

TestPKI& Pki() { return TestPKI::Instance(); }

ServerOptions Servidor(bool exigeCertificado = true) {
    return ServerOptions::Https(exigeCertificado ? ClientCert::Required : ClientCert::None);
}

// An answer of the tax authority's kind.
Reply Resposta(int status, const QByteArray& corpo, int demoraMs = 0) {
    // The extra X-Servidor header has no meaning to the transport; it lets a test see that the
    // answer's headers reach the caller.
    Reply r = Reply::With(status, corpo, {{"Content-Type", "text/xml; charset=utf-8"}, {"X-Servidor", "teste"}});
    r.delayMs = demoraMs;
    return r;
}

// The tax authority's service: HTTPS that asks for our certificate, answering "ok".
class Sefaz : public LoopbackServer {
public:
    explicit Sefaz(const ServerOptions& opcoes = Servidor(), const Reply& resposta = Resposta(200, kOkBytes))
        : LoopbackServer(opcoes) {
        // The default answers each request for which no reply was queued. Redirection tests rely
        // on this: the queued 302 is used up first and the repeated request gets the default.
        SetDefault(resposta);
    }
    QString Url(const QString& caminho = QStringLiteral("/ws")) const { return LoopbackServer::Url(caminho); }
};

// A folder of trusted roots holding the test CA.
class PastaCA {
public:
    // The folder lives as long as this object, so it has to outlive the sends that read it; the
    // fixture holds it as a member for that reason.
    PastaCA() { QFile::copy(Pki().Path("ca.crt"), m_dir.filePath("ac-teste.crt")); }
    QString Path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// Each test gets a new home and a new CA folder. Members are built in order and destroyed in
// reverse, so the home is there before the folder and goes after it.
class Transporte : public ::testing::Test {
protected:
    zunfo::test::TestHome home;
    PastaCA ca;

    // Gives a facade that can complete a send as it stands: client certificate, transport and
    // trusted roots are set. Tests then change one thing, so a failure has one cause. The
    // certificate name selects the PFX, and the transport decides between the OpenSSL and the
    // Windows behaviour.
    std::unique_ptr<TDFeSSL> Fachada(const QString& certificado = QStringLiteral("empresa"),
                                     TSSLHttpLib http = httpOpenSSL) {
        auto ssl = zunfo::test::FachadaComPFX(cryOpenSSL, Pki().Pfx(certificado, kSenha), kSenha);
        ssl->SetSSLHttpLib(http);
        ssl->SetPathCertificadosCA(ca.Path());
        return ssl;
    }
};

QByteArray Cabecalho(const QByteArray& head, const QByteArray& nome) {
    for (const QByteArray& l : head.split('\n'))
        if (l.toLower().startsWith(nome.toLower() + ":")) return l.mid(nome.size() + 1).trimmed();
    return QByteArray("<ausente>");
}

}  // namespace

TEST_F(Transporte, PostArrivesByteForByteWithItsHeaders) {
    Sefaz servidor;
    auto ssl = Fachada();
    EXPECT_EQ(ssl->Enviar(kEnvelope, servidor.Url(), kAcao), kOk);
    EXPECT_EQ(ssl->HTTPResultCode(), 200);
    EXPECT_EQ(ssl->InternalErrorCode(), 0);
    EXPECT_EQ(S(ssl->SSLHttpClass().HeaderResp().Value("X-Servidor")), "teste");

    // Stops the test before first() is called on an empty list; exactly one request also means
    // that the send was not silently repeated.
    ASSERT_EQ(servidor.Requests().size(), 1);
    const auto r = servidor.Requests().first();
    EXPECT_TRUE(r.head.startsWith("POST /ws HTTP/1.1\r\n")) << r.head.toStdString();
    EXPECT_EQ(r.body, kEnvelopeBytes);
    // The length counts bytes, not characters: the accented letters take two bytes each in UTF-8,
    // so a count taken from the QString would be too small.
    EXPECT_EQ(Cabecalho(r.head, "Content-Length"), QByteArray::number(kEnvelopeBytes.size()));
    EXPECT_EQ(Cabecalho(r.head, "Host"), QByteArray("127.0.0.1"));
    EXPECT_EQ(Cabecalho(r.head, "SOAPAction"), "\"" + kAcao.toUtf8() + "\"");
    // No content type was passed, so this is the facade's default.
    EXPECT_EQ(Cabecalho(r.head, "Content-Type"), QByteArray("application/soap+xml; charset=utf-8"));
    EXPECT_EQ(Cabecalho(r.head, "User-Agent"), QByteArray("Synapse OpenSSL ZORe/1.0"));
    // Some HTTP libraries add "Expect: 100-continue" to a POST by themselves, which makes the
    // client wait for an interim answer; it must not appear.
    EXPECT_EQ(Cabecalho(r.head, "Expect"), QByteArray("<ausente>"));
    EXPECT_EQ(Cabecalho(r.head, "Authorization"), QByteArray("<ausente>"));
    // Read from the server's side of the handshake, so it proves that our certificate was really
    // presented.
    EXPECT_TRUE(r.clientSubject.contains(QStringLiteral("CN=EMPRESA"))) << S(r.clientSubject);
}

TEST_F(Transporte, EmptyContentIsAGetAndOptionalHeadersFollowTheCaller) {
    Sefaz servidor;
    auto ssl = Fachada();
    // The empty content selects GET and the empty action drops SOAPAction, while the content type
    // and authorization are sent as given, even without a body.
    ssl->Enviar(QString(), servidor.Url("/consulta?x=1"), QString(), QStringLiteral("text/xml"),
                QStringLiteral("Bearer abc"));
    ASSERT_EQ(servidor.Requests().size(), 1);
    const auto r = servidor.Requests().first();
    EXPECT_TRUE(r.head.startsWith("GET /consulta?x=1 HTTP/1.1\r\n")) << r.head.toStdString();
    EXPECT_TRUE(r.body.isEmpty());
    EXPECT_EQ(Cabecalho(r.head, "SOAPAction"), QByteArray("<ausente>"));
    EXPECT_EQ(Cabecalho(r.head, "Content-Type"), QByteArray("text/xml"));
    EXPECT_EQ(Cabecalho(r.head, "Authorization"), QByteArray("Bearer abc"));
}

TEST_F(Transporte, RefusedConnectionsGiveTheInternalErrorText) {
    // Each row breaks the TLS handshake in another way. The message has the same shape in each
    // case, but only some refusals can be seen as a failed connection in the server's count.
    struct Caso {
        const char* descricao;
        QString certificado;
        std::function<void(TDFeSSL&)> ajustar;
        bool servidorRecusa;  // the server refused our side, else we refused the server
    } casos[] = {
        {"sem nosso certificado", "empresa", [](TDFeSSL& s) { s.SetUseCertificateHTTP(false); }, true},
        {"certificado vencido", "vencido", [](TDFeSSL&) {}, true},
        {"raiz do servidor nao configurada", "empresa",
         [](TDFeSSL& s) { s.SetPathCertificadosCA(QDir::tempPath() + "/nenhuma-ac-aqui"); }, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        Sefaz servidor;
        auto ssl = Fachada(c.certificado);
        c.ajustar(*ssl);
        const QString msg = MensagemDe([&] { ssl->Enviar(kEnvelope, servidor.Url(), kAcao); });
        EXPECT_TRUE(msg.startsWith(QStringLiteral("Erro Interno: "))) << S(msg);
        // The HTTP code is 0 because the connection ended before there was an answer.
        EXPECT_TRUE(msg.contains(QStringLiteral("\r\nErro HTTP: 0\r\nURL: ") + servidor.Url() + "\r\n")) << S(msg);
        EXPECT_TRUE(msg.endsWith(QStringLiteral("\r\n"))) << S(msg);  // no answer body
        // Only a non-zero code is required, since the number depends on how the handshake failed;
        // contrast the fixed 10061 for a refused port.
        EXPECT_NE(ssl->InternalErrorCode(), 0);
        EXPECT_TRUE(servidor.Requests().isEmpty());
        if (c.servidorRecusa) {
            // The server records the failure in its own time, perhaps after the client has already
            // raised, so the count is read only after a wait of up to 2 s.
            EXPECT_TRUE(servidor.WaitActivity(2000));
            EXPECT_GE(servidor.FailedConnections(), 1);
        }
    }
}

TEST_F(Transporte, ServerCertificateIsVerifiedAgainstTheDefaultCaFolderToo) {
    Sefaz servidor;
    auto ssl = Fachada();
    ssl->SetPathCertificadosCA(QString());  // the program folder's Certificados/Root
    // Fails at first because the default folder does not hold the CA yet. The same facade succeeds
    // once the file is there, so the roots must be looked up again for a later send.
    EXPECT_TRUE(MensagemDe([&] { ssl->Enviar(kEnvelope, servidor.Url(), kAcao); }).startsWith("Erro Interno: "));
    // QFile::copy does not create folders, so the path is made first. The file is a .pem here and
    // a .crt in PastaCA; both must be accepted.
    QDir().mkpath(home.File("Certificados/Root"));
    QFile::copy(Pki().Path("ca.crt"), home.File("Certificados/Root/icp-teste.pem"));
    EXPECT_EQ(ssl->Enviar(kEnvelope, servidor.Url(), kAcao), kOk);
    // A trusted certificate for another name is refused as well.
    auto opcoes = Servidor();
    // Certificate and key are replaced as a pair, as a key that does not match would break the
    // handshake for another reason. The root is trusted by now, so only the name can cause the
    // refusal.
    opcoes.certPem = Pki().Read("outronome.crt");
    opcoes.keyPem = Pki().Read("outronome.key");
    Sefaz outroNome(opcoes);
    EXPECT_TRUE(MensagemDe([&] { ssl->Enviar(kEnvelope, outroNome.Url(), kAcao); }).startsWith("Erro Interno: "));
    EXPECT_TRUE(outroNome.Requests().isEmpty());
}

TEST_F(Transporte, ServerErrorAnswerAndValidationFlag) {
    Sefaz servidor;
    servidor.SetDefault(Resposta(500, "<soap:Fault>falhou</soap:Fault>"));
    auto ssl = Fachada();
    const QString msg = MensagemDe([&] { ssl->Enviar(kEnvelope, servidor.Url(), kAcao); });
    // An internal error of 0 with HTTP 500 tells a completed exchange with a bad status from a
    // failed connection, where the two values are the other way round.
    EXPECT_TRUE(msg.startsWith(QStringLiteral("Erro Interno: 0\r\nErro HTTP: 500\r\nURL: ") + servidor.Url() + "\r\n"))
        << S(msg);
    EXPECT_TRUE(msg.endsWith(QStringLiteral("\r\n<soap:Fault>falhou</soap:Fault>"))) << S(msg);
    // With the last argument false the same answer is returned as a normal result, and the caller
    // has to look at HTTPResultCode itself.
    EXPECT_EQ(ssl->Enviar(kEnvelope, servidor.Url(), kAcao, QString(), QString(), false),
              QStringLiteral("<soap:Fault>falhou</soap:Fault>"));
    EXPECT_EQ(ssl->HTTPResultCode(), 500);
}

TEST_F(Transporte, UnreachableHostAndOldProtocolVersions) {
    auto ssl = Fachada();
    const QString url = QStringLiteral("https://127.0.0.1:%1/ws").arg(LoopbackServer::RefusedPort());
    const QString msg = MensagemDe([&] { ssl->Enviar(kEnvelope, url, kAcao); });
    // 10061 is the Winsock number for a refused connection; callers see it in the text and in
    // InternalErrorCode.
    EXPECT_TRUE(msg.startsWith(QStringLiteral("Erro Interno: 10061\r\nErro HTTP: 0\r\nURL: ") + url + "\r\n")) << S(msg);
    EXPECT_TRUE(msg.endsWith(QStringLiteral("\r\n")));
    EXPECT_EQ(ssl->InternalErrorCode(), 10061);

    Sefaz servidor;
    // Each old version raises an error that names it, and the empty request list after the loop
    // shows that none fell back to a newer protocol and was sent.
    for (TSSLType v : {LT_SSLv2, LT_SSLv3, LT_TLSv1, LT_TLSv1_1}) {
        ssl->SetSSLType(v);
        const QString m = MensagemDe([&] { ssl->Enviar(kEnvelope, servidor.Url(), kAcao); });
        EXPECT_TRUE(m.contains(QStringLiteral(", não suporta ") + NomeTSSLType(v))) << S(m);
    }
    EXPECT_TRUE(servidor.Requests().isEmpty());
    // The same facade works again after the refusals, so a rejected version leaves nothing behind
    // that blocks a later send.
    for (TSSLType v : {LT_TLSv1_2, LT_TLSv1_3, LT_all}) {
        ssl->SetSSLType(v);
        EXPECT_EQ(ssl->Enviar(kEnvelope, servidor.Url(), kAcao), kOk) << S(NomeTSSLType(v));
    }
}

TEST_F(Transporte, OlderPkcs12AndStoreCertificatesArePresented) {
    Sefaz servidor;
    // The "-legacy" option asks OpenSSL for the older PKCS#12 encryption, which newer versions do
    // not read without their legacy provider.
    auto legado = zunfo::test::FachadaComPFX(cryOpenSSL, Pki().Pfx("empresa", kSenha, {"-legacy"}), kSenha);
    legado->SetSSLHttpLib(httpOpenSSL);
    legado->SetPathCertificadosCA(ca.Path());
    EXPECT_EQ(legado->Enviar(kEnvelope, servidor.Url(), kAcao), kOk);

    // A station configured by serial number, the password kept by the store.
    const QString serie = TDFeWinCrypt::ImportarPFX(Pki().Pfx("semcn", kSenha), kSenha, QStringLiteral("My"), true);
    TDFeSSL loja;
    loja.SetSSLCryptLib(cryWinCrypt);
    loja.SetSSLHttpLib(httpWinHttp);
    loja.SetNumeroSerie(serie);
    loja.SetPathCertificadosCA(ca.Path());
    EXPECT_EQ(loja.Enviar(kEnvelope, servidor.Url(), kAcao), kOk);
    ASSERT_EQ(servidor.Requests().size(), 2);
    // Index 1 is the store's send, as the older PFX was used first. Another subject than "empresa"
    // shows that the certificate was picked by its serial number.
    EXPECT_TRUE(servidor.Requests().at(1).clientSubject.contains(QStringLiteral("OUTRA EMPRESA")));
    EXPECT_EQ(Cabecalho(servidor.Requests().at(1).head, "User-Agent"), QByteArray("WinHTTP ZORe/1.0"));
}

TEST_F(Transporte, WindowsFlavourFollowsRedirectionsTheOtherDoesNot) {
    Sefaz servidor;
    servidor.SetDefault(Resposta(200, "<final/>"));
    // Queued replies go out before the default: the POST gets the 302, and the request that
    // follows it gets "<final/>".
    servidor.Enqueue(Reply::With(302, "movido", {{"Location", "/final"}}));
    auto win = Fachada(QStringLiteral("empresa"), httpWinINet);
    EXPECT_EQ(win->Enviar(kEnvelope, servidor.Url(), kAcao), QStringLiteral("<final/>"));
    ASSERT_EQ(servidor.Requests().size(), 2);
    EXPECT_TRUE(servidor.Requests().at(1).head.startsWith("GET /final HTTP/1.1")) << servidor.Requests().at(1).head.toStdString();
    EXPECT_EQ(Cabecalho(servidor.Requests().at(0).head, "User-Agent"), QByteArray("WinINet ZORe/1.0"));

    // Queued again because the first send used up the earlier 302.
    servidor.Enqueue(Reply::With(302, "movido", {{"Location", "/final"}}));
    auto openssl = Fachada();
    const QString msg = MensagemDe([&] { openssl->Enviar(kEnvelope, servidor.Url(), kAcao); });
    EXPECT_TRUE(msg.startsWith(QStringLiteral("Erro Interno: 0\r\nErro HTTP: 302"))) << S(msg);
    // Two requests from the first send plus one from this one: the OpenSSL transport reported the
    // 302 as an error and did not visit the new address.
    EXPECT_EQ(servidor.Requests().size(), 3);
}

TEST_F(Transporte, SilentServerGivesTheTimeOutWithinTheTimeOut) {
    Sefaz servidor(Servidor(), Reply::Stall());
    auto ssl = Fachada();
    ssl->SetTimeOut(1500);
    QElapsedTimer t;
    t.start();
    const QString msg = MensagemDe([&] { ssl->Enviar(kEnvelope, servidor.Url(), kAcao); });
    // The 2500 ms on top of the limit allow for the handshake and a slow machine.
    EXPECT_LT(t.elapsed(), 1500 + 2500);
    // 10060 is the Winsock number for a time-out. The two checks tie the number in the text to the
    // constant that callers compare with.
    EXPECT_TRUE(msg.startsWith(QStringLiteral("Erro Interno: 10060\r\n"))) << S(msg);
    EXPECT_EQ(ssl->InternalErrorCode(), kErroSocketTimeOut);
}

TEST_F(Transporte, SendThreadAnswersFailsAndTimesOut) {
    Sefaz servidor;
    auto ssl = Fachada();
    ssl->SetTimeOutPorThread(true);
    ssl->SetTimeOut(3000);
    EXPECT_EQ(ssl->Enviar(kEnvelope, servidor.Url(), kAcao), kOk);
    EXPECT_EQ(ssl->HTTPResultCode(), 200);

    const QString fechado = QStringLiteral("https://127.0.0.1:%1/ws").arg(LoopbackServer::RefusedPort());
    const QString msg = MensagemDe([&] { ssl->Enviar(kEnvelope, fechado, kAcao); });
    // The error raised inside the thread is carried back to the caller with a prefix; its own text
    // follows unchanged, so the 10061 can still be read.
    EXPECT_TRUE(msg.startsWith(QStringLiteral("Erro na thread de envio: Erro Interno: 10061\r\n"))) << S(msg);

    // An empty content means GET in a direct send, but the send thread rejects it as invalid
    // parameters.
    EXPECT_EQ(S(MensagemDe([&] { ssl->Enviar(QString(), servidor.Url(), kAcao); })),
              "TDFeSendThread, parâmetros inválidos");

    Sefaz mudo(Servidor(), Reply::Stall());
    ssl->SetTimeOut(1500);  // whole seconds: the caller waits 1 s
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(S(MensagemDe([&] { ssl->Enviar(kEnvelope, mudo.Url(), kAcao); })),
              "Timeout - Não foi possível obter a resposta do servidor");
    // It gave up instead of waiting for the silent server; the whole-second wait itself is
    // checked on the fake clock below.
    EXPECT_LT(t.elapsed(), 10000);
    // Giving up on the thread must report the same code as a socket time-out, so callers need to
    // test for only one.
    EXPECT_EQ(ssl->InternalErrorCode(), kErroSocketTimeOut);
    // The abandoned request is closed, not left hanging on the server.
    EXPECT_TRUE(mudo.WaitPeerLeft(3000));
}

TEST_F(Transporte, SendThreadIsPolledEvery50msUntilTheDeadline) {
    Sefaz mudo(Servidor(), Reply::Stall());
    // The wait is cut to whole seconds, except below one second: 5000 ms give 100 waits of 50 ms,
    // 1500 ms count as 1000 and give 20, and 500 ms keep their value and give 10.
    struct Caso {
        int timeOut;
        int esperas;  // of 50 ms
    } casos[] = {{5000, 100}, {1500, 20}, {500, 10}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.timeOut);
        auto ssl = Fachada();
        ssl->SetTimeOutPorThread(true);
        ssl->SetTimeOut(c.timeOut);
        // Loaded before the fake clock is set up, so that the recorded sleeps belong to the send
        // alone.
        ssl->CarregarCertificado();
        zunfo::test::FakeClock relogio;
        EXPECT_EQ(S(MensagemDe([&] { ssl->Enviar(kEnvelope, mudo.Url(), kAcao); })),
                  "Timeout - Não foi possível obter a resposta do servidor");
        const QList<int> esperas = relogio.Sleeps();
        EXPECT_EQ(esperas.size(), c.esperas);
        // The number of waits alone would not fix the step; each recorded sleep has to be 50 ms as
        // well.
        EXPECT_EQ(esperas.count(50), esperas.size());
    }
}

TEST_F(Transporte, AbandonedSendOutlivesItsFacadeSafely) {
    // The answer takes 1800 ms, longer than the caller's 1 s and the request's own 1.5 s, so every
    // round is abandoned while its thread is still at work.
    Sefaz lento(Servidor(), Resposta(200, kOkBytes, 1800));
    for (int i = 0; i < 3; ++i) {
        auto ssl = Fachada();
        ssl->SetTimeOutPorThread(true);
        ssl->SetTimeOut(1500);  // the caller gives up after 1 s, the request itself after 1.5 s
        EXPECT_EQ(S(MensagemDe([&] { ssl->Enviar(kEnvelope, lento.Url(), kAcao); })),
                  "Timeout - Não foi possível obter a resposta do servidor");
        // Destroys the facade about half a second before the request's own limit. The thread must
        // therefore hold whatever it still uses and not reach back into the facade.
        ssl.reset();  // the send thread may still be running
    }
    // Give the abandoned sends time to end; the process must still be sound.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // A new server and facade show that the abandoned sends left no shared state that breaks the
    // next one.
    Sefaz outro;
    auto ssl = Fachada();
    EXPECT_EQ(ssl->Enviar(kEnvelope, outro.Url(), kAcao), kOk);
}

// The Windows engines named a port other than the scheme's in the Host header; the OpenSSL
// transport names the host alone.
TEST_F(Transporte, HostHeaderCarriesTheOddPortOnTheWindowsFlavour) {
    Sefaz servidor;
    // The order of the loop fixes the indexes below: request 0 comes from WinHTTP, request 1 from
    // OpenSSL.
    for (TSSLHttpLib lib : {httpWinHttp, httpOpenSSL}) {
        Fachada(QStringLiteral("empresa"), lib)->Enviar(kEnvelope, servidor.Url(), kAcao);
    }
    ASSERT_EQ(servidor.Requests().size(), 2);
    EXPECT_EQ(Cabecalho(servidor.Requests()[0].head, "Host"), "127.0.0.1:" + QByteArray::number(servidor.Port()));
    EXPECT_EQ(Cabecalho(servidor.Requests()[1].head, "Host"), QByteArray("127.0.0.1"));
}

// A redirection repeats the request at the new address without its body and the caller's
// headers, as "text/html", and as a GET after a 303, or after a 301 or 302 to a POST.
TEST_F(Transporte, WindowsFlavourRedirectionEmptiesTheRequest) {
    // 307 is the exception among the four codes: it keeps POST, yet the body is emptied all the
    // same.
    struct Caso {
        int codigo;
        const char* metodo;
    } casos[] = {{301, "GET"}, {302, "GET"}, {303, "GET"}, {307, "POST"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        Sefaz servidor;
        // A relative address without a leading slash replaces the last segment of the current
        // path: "/ws/status" with "final?x=1" gives "/ws/final?x=1".
        servidor.Enqueue(Reply::With(c.codigo, "movido", {{"Location", "final?x=1"}}));
        auto win = Fachada(QStringLiteral("empresa"), httpWinHttp);
        EXPECT_EQ(win->Enviar(kEnvelope, servidor.Url("/ws/status"), kAcao, QString(), QStringLiteral("Bearer abc")), kOk);
        // Held as a local list because the two references below point into it.
        const auto pedidos = servidor.Requests();
        ASSERT_EQ(pedidos.size(), 2);
        const auto& primeira = pedidos[0];
        const auto& segunda = pedidos[1];
        EXPECT_EQ(primeira.method, "POST");
        EXPECT_EQ(primeira.Header("Authorization"), "Bearer abc");
        EXPECT_EQ(segunda.method, c.metodo);
        EXPECT_EQ(segunda.target, "/ws/final?x=1");
        EXPECT_TRUE(segunda.body.isEmpty());
        EXPECT_EQ(segunda.Header("Content-Type"), "text/html");
        EXPECT_FALSE(segunda.HasHeader("Authorization"));
        // The caller's request is as it was.
        EXPECT_EQ(S(win->SSLHttpClass().URL()), S(servidor.Url("/ws/status")));
        // The header is dropped from the repeated request only. If it were removed from the stored
        // request, the caller's next send would go out without it.
        EXPECT_EQ(win->SSLHttpClass().HeaderReq().Value("Authorization"), QStringLiteral("Bearer abc"));
    }
}

TEST_F(Transporte, WindowsFlavourStopsAfterTenRedirectionsWithTheLastAnswer) {
    // The default reply always redirects, so only the transport's own limit can end the loop.
    Sefaz servidor(Servidor(), Reply::With(302, "de novo", {{"Location", "/laco"}}));
    auto win = Fachada(QStringLiteral("empresa"), httpWinHttp);
    // Validation is off, so the last 302 comes back as a normal result; with it on, further down,
    // the same answer raises an error.
    EXPECT_EQ(win->Enviar(kEnvelope, servidor.Url(), kAcao, QString(), QString(), false), QStringLiteral("de novo"));
    EXPECT_EQ(win->HTTPResultCode(), 302);
    EXPECT_EQ(servidor.Requests().size(), 11);  // the request and ten redirections
    const QString msg = MensagemDe([&] { win->Enviar(kEnvelope, servidor.Url(), kAcao); });
    EXPECT_TRUE(msg.startsWith(QStringLiteral("Erro Interno: 0\r\nErro HTTP: 302\r\n"))) << S(msg);
    EXPECT_TRUE(msg.endsWith(QStringLiteral("\r\nde novo"))) << S(msg);

    // From HTTPS down to plain HTTP it does not go.
    LoopbackServer claro;
    // The absolute address points to a server without TLS. Following it would carry on in clear
    // text, so the transport must raise an error that names the refused address.
    Sefaz desce(Servidor(), Reply::With(301, "", {{"Location", claro.Url("/ws").toUtf8()}}));
    const QString desceu = MensagemDe([&] { win->Enviar(kEnvelope, desce.Url(), kAcao); });
    EXPECT_TRUE(desceu.contains(QStringLiteral("Redirecionamento de HTTPS para ") + claro.Url("/ws") + " recusado"))
        << S(desceu);
    EXPECT_TRUE(claro.Requests().isEmpty());
}

// An answer body past the facade's limit is refused while it arrives.
TEST_F(Transporte, AnswerBodyPastTheLimitIsRefused) {
    Sefaz servidor(Servidor(), Resposta(200, QByteArray(2000, 'x')));
    for (TSSLHttpLib lib : {httpOpenSSL, httpWinHttp}) {
        auto ssl = Fachada(QStringLiteral("empresa"), lib);
        // The default is 32 MiB, that is 33554432 bytes.
        EXPECT_EQ(ssl->TamanhoMaximoResposta(), 32 * 1024 * 1024);
        // The limit is inclusive: a body of exactly 2000 bytes passes with a limit of 2000 and is
        // refused with 1999.
        ssl->SetTamanhoMaximoResposta(2000);
        EXPECT_EQ(ssl->Enviar(kEnvelope, servidor.Url(), kAcao).size(), 2000);
        ssl->SetTamanhoMaximoResposta(1999);
        const QString msg = MensagemDe([&] { ssl->Enviar(kEnvelope, servidor.Url(), kAcao); });
        EXPECT_TRUE(msg.startsWith(QStringLiteral("Erro Interno: "))) << S(msg);
        EXPECT_TRUE(msg.contains(QStringLiteral("\r\nResposta do servidor maior que o limite de 1999 bytes\r\n"))) << S(msg);
        // The bytes received before the refusal are dropped, so a caller cannot take a cut-off
        // answer for a whole one.
        EXPECT_TRUE(ssl->SSLHttpClass().DataResp().isEmpty());
    }
}
