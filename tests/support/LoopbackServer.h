#pragma once
// An HTTP or HTTPS server on a loopback port, in place of the peers outside the establishment
// (the tax authority, the marketplaces, lookup and update servers). It answers from a queue of
// scripted replies, then from handlers routed by method and path, then with a default reply;
// it records every request byte for byte, can demand a client certificate signed by the test
// CA, and can answer late, stall or reset the connection. Each connection is served on its own
// thread, one request per connection ("Connection: close").
//
//   LoopbackServer server(ServerOptions::Https(ClientCert::Required));
//   server.Route("POST", "/ws/status", [](const RecordedRequest& r) { return Reply::With(200, "<ok/>"); });
//   ... client against server.Url("/ws/status") ...
//   server.Requests()[0].body
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <atomic>
#include <functional>
#include <list>
#include <mutex>
#include <set>
#include <thread>

namespace zunfo::test {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

struct RecordedRequest {
    QByteArray method;
    QByteArray target;  // path and query as sent
    HeaderList headers;
    QByteArray head;    // request line and header lines as received, each ending in CR LF
    QByteArray body;
    QString clientSubject;     // one-line subject of the presented certificate ("/C=BR/.../CN=..."), empty when none
    QString clientCommonName;  // its CN

    QByteArray Path() const;   // target without the query
    QByteArray Query() const;  // after "?", empty when none
    // First header of that name, ignoring case; empty when absent.
    QByteArray Header(const QByteArray& name) const;
    bool HasHeader(const QByteArray& name) const;
};

struct Reply {
    enum class Mode {
        Answer,  // status line, headers, Content-Length, "Connection: close", body
        Stall,   // never answers; holds the connection until the client leaves or the server stops
        Reset,   // closes the connection with a reset
    };
    Mode mode = Mode::Answer;
    int status = 200;
    HeaderList headers;
    QByteArray body;
    int delayMs = 0;      // before anything is sent
    int bodyPauseMs = 0;  // between the headers and the body
    bool resetAfterBody = false;  // the connection is reset once the body is out, not closed

    // Headers announcing `announced` bytes, then only `partial`, then a reset: a transfer cut off.
    static Reply ResetMidBody(QByteArray partial, qint64 announced);

    static Reply With(int status, QByteArray body = {}, HeaderList headers = {});
    static Reply Stall();
    static Reply Reset();
};

using Handler = std::function<Reply(const RecordedRequest&)>;

enum class ClientCert { None, Optional, Required };

struct ServerOptions {
    bool tls = false;
    // The server's certificate and key (PEM); empty with tls: the test PKI's certificate for
    // 127.0.0.1 and localhost.
    QByteArray certPem, keyPem;
    ClientCert clientCert = ClientCert::None;
    QByteArray clientCaPem;  // CA a client certificate must chain to; empty: the test PKI's CA
    int minVersion = 0;      // TLS protocol versions offered (e.g. TLS1_1_VERSION); 0: TLS 1.2 ..
    int maxVersion = 0;      // .. the newest

    static ServerOptions Http() { return ServerOptions{}; }
    static ServerOptions Https(ClientCert clientCert = ClientCert::None);
};

class LoopbackServer {
public:
    LoopbackServer();  // plain HTTP
    explicit LoopbackServer(const ServerOptions& options);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return m_port; }
    // "http(s)://127.0.0.1:<port>" followed by the path.
    QString Url(const QString& path = QString()) const;

    // Replies for the next requests, in order, before any route.
    void Enqueue(const Reply& reply);
    // A handler for requests of that method (empty: any) and path: the path exactly, or every
    // path that begins with it when it ends in "*". The first route added that matches wins.
    void Route(const QByteArray& method, const QByteArray& path, Handler handler);
    // The answer when no queued reply and no route applies (at first 404).
    void SetDefault(const Reply& reply);

    QList<RecordedRequest> Requests() const;
    // Connections whose handshake or request failed (a refused client certificate, garbage).
    int FailedConnections() const { return m_failed.load(); }
    // A stalled connection was closed by the client.
    bool PeerLeft() const { return m_peerLeft.load(); }
    // Wait (polling) until at least `count` requests are recorded; true when they are.
    bool WaitRequests(int count, int ms) const;
    // Until a request is recorded or a connection failed.
    bool WaitActivity(int ms) const;
    bool WaitPeerLeft(int ms) const;

    // A loopback port on which nobody listens (connecting is refused).
    static int RefusedPort();

private:
    struct Tls;
    struct RouteEntry {
        QByteArray method, path;
        Handler handler;
    };

    void Accept();
    void Serve(int fd);
    Reply Answer(const RecordedRequest& request);
    bool WaitStop(int ms) const;  // true when the server is stopping

    ServerOptions m_options;
    Tls* m_tls = nullptr;
    int m_listen = -1;
    int m_wake[2] = {-1, -1};
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_failed{0};
    std::atomic<bool> m_peerLeft{false};
    mutable std::mutex m_mutex;
    QList<Reply> m_queue;
    QList<RouteEntry> m_routes;
    Reply m_default;
    QList<RecordedRequest> m_requests;
    std::thread m_acceptor;
    std::mutex m_threadsMutex;  // guards the two below
    std::list<std::thread> m_threads;
    std::set<int> m_open;  // sockets being served: the destructor shuts them so blocked reads end
};

}  // namespace zunfo::test
