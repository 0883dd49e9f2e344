#include "support/LoopbackServer.h"

#include "support/TestPKI.h"

#include <QElapsedTimer>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <stdexcept>

namespace zunfo::test {

namespace {

// The freeing function is a template argument, so the deleter holds no state and each alias below
// differs only in what it calls.
template <typename T, void (*F)(T*)>
struct Free {
    void operator()(T* p) const { F(p); }
};
using BioPtr = std::unique_ptr<BIO, Free<BIO, BIO_free_all>>;
using CertPtr = std::unique_ptr<X509, Free<X509, X509_free>>;
using KeyPtr = std::unique_ptr<EVP_PKEY, Free<EVP_PKEY, EVP_PKEY_free>>;
using SslPtr = std::unique_ptr<SSL, Free<SSL, SSL_free>>;

// Turns a failed setup step into an exception, so a test stops at the constructor instead of
// talking to a half-built server.
void Require(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("loopback server: ") + what);
}

// The BIO reads straight from the array's memory without copying it, so pem must live until the
// parse ends. Text that does not parse gives a null pointer, which the callers check through
// Require.
CertPtr ReadCert(const QByteArray& pem) {
    BioPtr bio(BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())));
    return CertPtr(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
}

KeyPtr ReadKey(const QByteArray& pem) {
    BioPtr bio(BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())));
    return KeyPtr(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
}

QByteArray Reason(int status) {
    switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    // Any other status still goes out with its number; only the phrase is generic.
    default: return "Status";
    }
}

bool PathMatches(const QByteArray& pattern, const QByteArray& path) {
    if (pattern.endsWith('*')) return path.startsWith(pattern.left(pattern.size() - 1));
    return pattern == path;
}

// Limits on what one connection may make the server hold: 1 MiB while looking for the end of the
// head, 256 MiB of announced body.
constexpr qsizetype kMaxHead = 1 << 20;
constexpr qsizetype kMaxBody = 256 << 20;

}  // namespace

// ---- requests and replies ------------------------------------------------------------------------

QByteArray RecordedRequest::Path() const {
    // The first "?" splits the target, here and in Query: "/a?b=1?c" gives the path "/a" and the
    // query "b=1?c".
    const qsizetype q = target.indexOf('?');
    return q < 0 ? target : target.left(q);
}

QByteArray RecordedRequest::Query() const {
    const qsizetype q = target.indexOf('?');
    return q < 0 ? QByteArray() : target.mid(q + 1);
}

QByteArray RecordedRequest::Header(const QByteArray& name) const {
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
    return {};
}

// Tells a header sent with an empty value from one not sent, which Header returns alike.
bool RecordedRequest::HasHeader(const QByteArray& name) const {
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

Reply Reply::With(int status, QByteArray body, HeaderList headers) {
    Reply r;
    r.status = status;
    r.body = std::move(body);
    r.headers = std::move(headers);
    return r;
}

Reply Reply::Stall() {
    Reply r;
    r.mode = Mode::Stall;
    return r;
}

Reply Reply::ResetMidBody(QByteArray partial, qint64 announced) {
    // The explicit Content-Length keeps Serve from adding the true one. With "abc" and 10
    // announced, the client is promised 10 bytes, gets 3 and then the reset.
    Reply r = With(200, std::move(partial), {{"Content-Length", QByteArray::number(announced)}});
    r.resetAfterBody = true;
    return r;
}

Reply Reply::Reset() {
    Reply r;
    r.mode = Mode::Reset;
    return r;
}

ServerOptions ServerOptions::Https(ClientCert clientCert) {
    ServerOptions o;
    o.tls = true;
    o.clientCert = clientCert;
    return o;
}

// ---- server --------------------------------------------------------------------------------------

struct LoopbackServer::Tls {
    SSL_CTX* ctx = nullptr;
    ~Tls() { SSL_CTX_free(ctx); }
};

LoopbackServer::LoopbackServer() : LoopbackServer(ServerOptions::Http()) {}

LoopbackServer::LoopbackServer(const ServerOptions& options) : m_options(options) {
    m_default = Reply::With(404);
    if (options.tls) {
        m_tls = new Tls;
        m_tls->ctx = SSL_CTX_new(TLS_server_method());
        Require(m_tls->ctx != nullptr, "TLS context");
        static const unsigned char context[] = "zunfo-test";
        // OpenSSL wants a session id context on a server that verifies client certificates, or
        // resumed sessions fail. The size leaves out the closing NUL: 10 bytes.
        SSL_CTX_set_session_id_context(m_tls->ctx, context, sizeof context - 1);
        const QByteArray certPem = options.certPem.isEmpty() ? TestPKI::Instance().Read("servidor.crt") : options.certPem;
        const QByteArray keyPem = options.keyPem.isEmpty() ? TestPKI::Instance().Read("servidor.key") : options.keyPem;
        CertPtr cert = ReadCert(certPem);
        KeyPtr key = ReadKey(keyPem);
        // The context takes its own references to the certificate and key, so the local pointers
        // may free theirs at the end of the block.
        Require(cert && key && SSL_CTX_use_certificate(m_tls->ctx, cert.get()) == 1 &&
                    SSL_CTX_use_PrivateKey(m_tls->ctx, key.get()) == 1,
                "server certificate");
        if (options.minVersion && options.minVersion < TLS1_2_VERSION) {
            // Old protocols exist only below the default security level.
            SSL_CTX_set_security_level(m_tls->ctx, 0);
            SSL_CTX_set_cipher_list(m_tls->ctx, "DEFAULT@SECLEVEL=0");
        }
        SSL_CTX_set_min_proto_version(m_tls->ctx, options.minVersion ? options.minVersion : TLS1_2_VERSION);
        if (options.maxVersion) SSL_CTX_set_max_proto_version(m_tls->ctx, options.maxVersion);
        if (options.clientCert != ClientCert::None) {
            const QByteArray caPem = options.clientCaPem.isEmpty() ? TestPKI::Instance().Read("ca.crt") : options.clientCaPem;
            CertPtr ca = ReadCert(caPem);
            // The CA goes in twice for two uses: the store verifies the client's chain, and the
            // client CA list is sent in the handshake to tell the client which issuers are
            // accepted.
            Require(ca && X509_STORE_add_cert(SSL_CTX_get_cert_store(m_tls->ctx), ca.get()) == 1 &&
                        SSL_CTX_add_client_CA(m_tls->ctx, ca.get()) == 1,
                    "client CA");
            // SSL_VERIFY_PEER alone asks for a certificate and lets a client without one through,
            // though one that does not verify still fails the handshake. The second flag also
            // refuses clients that present none.
            SSL_CTX_set_verify(m_tls->ctx,
                               options.clientCert == ClientCert::Required
                                   ? SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT
                                   : SSL_VERIFY_PEER,
                               nullptr);
        }
    }
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // The port is left at 0, so the kernel chooses a free one, read back below into m_port.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    Require(::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && ::listen(m_listen, 32) == 0,
            "cannot listen");
    socklen_t len = sizeof addr;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    Require(::pipe(m_wake) == 0, "pipe");
    // Started last: Accept uses the listener, the pipe and the TLS context, which must all be
    // ready.
    m_acceptor = std::thread([this] { Accept(); });
}

LoopbackServer::~LoopbackServer() {
    // Set before the sockets are shut, so a stalled connection ended by the server is not taken
    // for a client that left.
    m_stop = true;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(m_wake[1], &byte, 1);  // never read: stays readable
    // Once the acceptor is gone no socket or thread can be added, so the two collections below are
    // complete.
    if (m_acceptor.joinable()) m_acceptor.join();
    {
        std::lock_guard<std::mutex> lock(m_threadsMutex);
        for (int fd : m_open) ::shutdown(fd, SHUT_RDWR);
    }
    // Joined without m_threadsMutex, because each connection thread needs that lock in its own
    // cleanup before it can end.
    for (std::thread& t : m_threads) t.join();
    ::close(m_listen);
    ::close(m_wake[0]);
    ::close(m_wake[1]);
    // Freed after the joins, since connection threads create their SSL objects from this context.
    delete m_tls;
}

QString LoopbackServer::Url(const QString& path) const {
    // The path is put in last, so a "%20" or "%1" inside it is not taken for a place marker.
    return QStringLiteral("%1://127.0.0.1:%2%3").arg(m_tls ? "https" : "http").arg(m_port).arg(path);
}

void LoopbackServer::Enqueue(const Reply& reply) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.append(reply);
}

void LoopbackServer::Route(const QByteArray& method, const QByteArray& path, Handler handler) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_routes.append({method, path, std::move(handler)});
}

void LoopbackServer::SetDefault(const Reply& reply) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_default = reply;
}

QList<RecordedRequest> LoopbackServer::Requests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

namespace {
template <typename F>
bool PollUntil(int ms, F done) {
    QElapsedTimer t;
    t.start();
    // The condition is tested before the clock, so even 0 ms gives it one chance.
    while (!done()) {
        if (t.elapsed() >= ms) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}
}  // namespace

bool LoopbackServer::WaitRequests(int count, int ms) const {
    return PollUntil(ms, [&] { return Requests().size() >= count; });
}

bool LoopbackServer::WaitActivity(int ms) const {
    return PollUntil(ms, [&] { return m_failed.load() > 0 || !Requests().isEmpty(); });
}

bool LoopbackServer::WaitPeerLeft(int ms) const {
    return PollUntil(ms, [&] { return m_peerLeft.load(); });
}

int LoopbackServer::RefusedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);  // bound, never listened: connecting is refused
    return ntohs(addr.sin_port);
}

bool LoopbackServer::WaitStop(int ms) const {
    pollfd wake{m_wake[0], POLLIN, 0};
    // Sleeps on the wake pipe rather than on a timer: false after the full time, true as soon as
    // the destructor writes its byte.
    return ::poll(&wake, 1, ms) > 0 || m_stop.load();
}

void LoopbackServer::Accept() {
    // Writing to a client that hung up must not end the test program; the connection threads
    // started from here inherit the blocked signal.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    while (!m_stop) {
        pollfd fds[2] = {{m_listen, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) <= 0) continue;
        // Looked at before the listener, so stopping wins over a connection that is still waiting.
        if (fds[1].revents) break;
        const int fd = ::accept(m_listen, nullptr, nullptr);
        if (fd < 0) continue;
        std::lock_guard<std::mutex> lock(m_threadsMutex);
        // Registered before its thread starts and under the same lock, so the destructor never
        // finds a running connection whose socket it cannot shut.
        m_open.insert(fd);
        m_threads.emplace_back([this, fd] { Serve(fd); });
    }
}

Reply LoopbackServer::Answer(const RecordedRequest& request) {
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Recorded before the reply is chosen, so WaitRequests can return before the client has
        // its answer.
        m_requests.append(request);
        // A queued reply goes to the next request whatever its path: with one 503 queued and a
        // route for "/a", the first request to "/a" gets 503 and the second reaches the handler.
        if (!m_queue.isEmpty()) return m_queue.takeFirst();
        for (const RouteEntry& r : m_routes)
            if ((r.method.isEmpty() || r.method == request.method) && PathMatches(r.path, request.Path())) {
                handler = r.handler;
                break;
            }
        if (!handler) return m_default;
    }
    return handler(request);  // outside the lock: a handler may call the server
}

void LoopbackServer::Serve(int fd) {
    SslPtr ssl;
    RecordedRequest request;
    // Stays true until a request has been read, so every earlier return counts the connection as
    // failed.
    bool failed = true;
    const auto finish = [&] {
        if (failed) ++m_failed;
        ERR_clear_error();
        ssl.reset();
        // Erasing and closing share one lock, so the destructor cannot shut a descriptor number
        // that was closed here and already reused elsewhere.
        std::lock_guard<std::mutex> lock(m_threadsMutex);
        m_open.erase(fd);
        ::close(fd);
    };

    if (m_tls) {
        ssl.reset(SSL_new(m_tls->ctx));
        SSL_set_fd(ssl.get(), fd);
        if (SSL_accept(ssl.get()) != 1) return finish();  // the client refused us, or we refused it
        // get1 hands over a reference of our own, released at the end of the block.
        if (X509* peer = SSL_get1_peer_certificate(ssl.get())) {
            char line[1024] = {};
            X509_NAME_oneline(X509_get_subject_name(peer), line, sizeof line);
            request.clientSubject = QString::fromUtf8(line);
            char cn[512] = {};
            if (X509_NAME_get_text_by_NID(X509_get_subject_name(peer), NID_commonName, cn, sizeof cn) > 0)
                request.clientCommonName = QString::fromUtf8(cn);
            X509_free(peer);
        }
    }
    // Gives plain and TLS connections one meaning: above 0 is a byte count, anything else ends the
    // reading.
    const auto readSome = [&](char* buf, int size) -> int {
        return ssl ? SSL_read(ssl.get(), buf, size) : static_cast<int>(::recv(fd, buf, static_cast<size_t>(size), 0));
    };
    const auto writeAll = [&](const QByteArray& data) {
        qsizetype sent = 0;
        while (sent < data.size()) {
            const int n = ssl ? SSL_write(ssl.get(), data.constData() + sent, static_cast<int>(data.size() - sent))
                              : static_cast<int>(::send(fd, data.constData() + sent,
                                                        static_cast<size_t>(data.size() - sent), MSG_NOSIGNAL));
            // A client that has gone ends the writing quietly; the caller is not told.
            if (n <= 0) return;
            sent += n;
        }
    };

    QByteArray data;
    char buf[16384];
    qsizetype headEnd = -1;
    // Searches everything gathered so far, so a blank line split between two reads is still found.
    while ((headEnd = data.indexOf("\r\n\r\n")) < 0) {
        const int n = readSome(buf, sizeof buf);
        if (n <= 0 || data.size() > kMaxHead) return finish();
        data.append(buf, n);
    }
    // Keeps the CR LF of the last header line but not the blank line. For "GET / HTTP/1.1", "Host:
    // a" and the blank line, headEnd is 23, the head has 25 bytes and the body starts at 27.
    request.head = data.left(headEnd + 2);
    const QList<QByteArray> lines = data.left(headEnd).split('\n');
    // value() gives an empty array when a part is missing, so a malformed request line leaves
    // method or target empty instead of failing.
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0) request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    // A client that sent this header may hold back its body until the interim answer arrives, and
    // the read below would then wait for it.
    if (request.Header("Expect").compare("100-continue", Qt::CaseInsensitive) == 0)
        writeAll("HTTP/1.1 100 Continue\r\n\r\n");
    // A missing or non-numeric length converts to 0, so no further body is read.
    const qsizetype length = qMin<qsizetype>(request.Header("Content-Length").toLongLong(), kMaxBody);
    // The last read may have run past the head; those bytes already belong to the body.
    request.body = data.mid(headEnd + 4);
    while (request.body.size() < length) {
        const int n = readSome(buf, sizeof buf);
        if (n <= 0) break;
        request.body.append(buf, n);
    }
    failed = false;

    const Reply reply = Answer(request);
    switch (reply.mode) {
    case Reply::Mode::Stall:
        // Discards whatever still arrives, and ends when the client closes or the destructor shuts
        // the socket.
        while (readSome(buf, sizeof buf) > 0) {
        }
        if (!m_stop) m_peerLeft = true;
        return finish();
    case Reply::Mode::Reset: {
        // Lingering for zero seconds makes close drop unsent data and send RST instead of the
        // usual FIN.
        linger hard{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        ssl.reset();  // no close_notify: the reset is the answer
        return finish();
    }
    case Reply::Mode::Answer:
        break;
    }
    // A server that stops during the delay closes the connection without answering.
    if (reply.delayMs > 0 && WaitStop(reply.delayMs)) return finish();
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + Reason(reply.status) + "\r\n";
    bool ownLength = false;
    for (const auto& h : reply.headers) {
        head += h.first + ": " + h.second + "\r\n";
        if (h.first.compare("Content-Length", Qt::CaseInsensitive) == 0) ownLength = true;
    }
    if (!ownLength) head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    writeAll(head);
    if (reply.bodyPauseMs > 0 && WaitStop(reply.bodyPauseMs)) return finish();
    writeAll(reply.body);
    if (reply.resetAfterBody) {
        linger hard{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        ssl.reset();
        return finish();
    }
    // Sends close_notify, so a TLS client can tell a finished reply from one cut off.
    if (ssl) SSL_shutdown(ssl.get());
    finish();
}

}  // namespace zunfo::test
