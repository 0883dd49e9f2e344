#pragma once
// A scripted HTTP(S) server on loopback for client tests: it answers queued replies in
// order, records what it received, and can stall, reset the connection or demand a client
// certificate. Certificates for it are made on the fly (a CA, a server certificate for
// "localhost" and 127.0.0.1, a client certificate as PKCS#12).
#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QString>
#include <atomic>
#include <thread>

namespace zunfo::test {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

struct RecordedRequest {
    QByteArray method;
    QByteArray target;  // path and query as sent
    HeaderList headers;
    QByteArray body;
    QByteArray clientSubject;  // CN of the client certificate, when one was presented
    QByteArray Header(const QByteArray& name) const;
};

struct ScriptedReply {
    enum class Mode { Answer, Stall, Reset };
    Mode mode = Mode::Answer;
    int status = 200;
    HeaderList headers;
    QByteArray body;
    int bodyPauseMs = 0;  // pause between the headers and the body

    static ScriptedReply With(int status, QByteArray body = {}, HeaderList headers = {});
    static ScriptedReply Stall();  // reads the request and never answers
    static ScriptedReply Reset();  // reads the request and resets the connection
};

struct TestCertificates {
    QByteArray caPem;
    QByteArray serverCertPem, serverKeyPem;      // for localhost / 127.0.0.1, signed by the CA
    QByteArray otherHostCertPem, otherHostKeyPem;  // for "outro.example", signed by the CA
    QByteArray clientPkcs12;                      // CN "Cliente Teste", signed by the CA
    QString clientPassword = QStringLiteral("senha-teste");
    static const TestCertificates& Get();  // made once per process
};

struct TlsOptions {
    QByteArray certPem, keyPem;
    QByteArray clientCaPem;  // set: a client certificate signed by it is required
    int maxVersion = 0;      // e.g. TLS1_1_VERSION to offer only old protocols
};

class LoopbackHttpServer {
public:
    LoopbackHttpServer();
    explicit LoopbackHttpServer(const TlsOptions& tls);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int Port() const { return m_port; }
    // "http://127.0.0.1:<port>" (or https://localhost:<port> with TLS).
    QString Url() const;
    // Replies in order; once they run out every request gets 404.
    void Enqueue(const ScriptedReply& reply);
    QList<RecordedRequest> Requests() const;

    // A loopback port on which nobody listens.
    static int RefusedPort();

private:
    void Run();
    void Serve(int fd);

    struct TlsState;
    TlsState* m_tls = nullptr;
    int m_listen = -1;
    int m_wake[2] = {-1, -1};
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable QMutex m_mutex;
    QList<ScriptedReply> m_replies;
    QList<RecordedRequest> m_requests;
    std::thread m_thread;
};

}  // namespace zunfo::test
