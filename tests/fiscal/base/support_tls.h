#pragma once
// A small HTTPS (or plain HTTP) server on a loopback port, written on OpenSSL's own API, in
// place of the tax authority: it can demand a client certificate signed by the test CA,
// records every request byte for byte, and answers with a set status and body, late, or
// never.
#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace zunfo::test {

struct TlsServerOptions {
    bool tls = true;
    bool requireClientCert = true;
    QString certFile;    // server certificate (PEM)
    QString keyFile;
    QString clientCAFile;  // CA the client certificate must chain to
    int status = 200;
    QByteArray body = "<retorno>ok</retorno>";
    int answerDelayMs = 0;
    bool neverAnswer = false;  // read the request, then hold the connection until the peer leaves
};

struct TlsAnswer {
    int status = 200;
    QByteArray body;
    QByteArray extraHeaders;  // whole lines, each ending in CR LF
};

struct RecordedRequest {
    QByteArray raw;   // request line, headers and body as received
    QByteArray head;  // up to the blank line
    QByteArray body;
    QString clientSubject;  // subject of the presented certificate, empty when none
};

class TlsTestServer {
public:
    explicit TlsTestServer(TlsServerOptions options);
    ~TlsTestServer();

    int Port() const { return m_port; }
    QString Url(const QString& path = QStringLiteral("/ws")) const;
    QList<RecordedRequest> Requests() const;
    // Connections whose handshake or request failed (a refused client certificate, ...).
    int FailedConnections() const { return m_failed.load(); }
    // A held connection was closed by the client.
    bool PeerLeft() const { return m_peerLeft.load(); }
    // Waits until a request is recorded or a connection failed.
    bool WaitActivity(int ms) const;
    bool WaitPeerLeft(int ms) const;

    void SetAnswer(int status, const QByteArray& body);
    // Answers for the next requests, in order; afterwards the set answer again.
    void QueueAnswer(const TlsAnswer& answer);

private:
    void Loop();
    void Serve(int fd);

    TlsServerOptions m_options;
    int m_listen = -1;
    int m_port = 0;
    void* m_ctx = nullptr;  // SSL_CTX
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_failed{0};
    std::atomic<bool> m_peerLeft{false};
    mutable std::mutex m_mutex;
    QList<RecordedRequest> m_requests;
    QList<TlsAnswer> m_queue;
    std::thread m_thread;
};

// A loopback port where nobody listens.
int ClosedLoopbackPort();

}  // namespace zunfo::test
