/*
 * Runs one background thread that takes loopback connections one after another and serves a single
 * request on each. The constructor has the socket listening and the certificates loaded before the
 * thread starts. For each connection the thread does the handshake, reads the request, records it
 * and picks the answer under the mutex, then replies or holds the connection. Test code follows
 * the outcome through copies of the records and through atomic flags, and the polling loops watch
 * a stop flag so that the destructor can join the thread.
 */
#include "support_tls.h"

#include <QElapsedTimer>
#include <chrono>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zunfo::test {

namespace {

// A closed connection also counts as readable, so the read that follows gets to report the end. A
// timeout and a failed poll both give false.
bool Readable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, ms) > 0;
}

// Header names match in any case, and 15 is the length of "content-length:". Without that header
// the result is 0, so the request ends at its blank line.
int ContentLength(const QByteArray& head) {
    for (const QByteArray& line : head.split('\n')) {
        const QByteArray l = line.trimmed();
        if (l.toLower().startsWith("content-length:")) return l.mid(15).trimmed().toInt();
    }
    return 0;
}

const char* Reason(int status) {
    switch (status) {
    case 200: return "OK";
    case 202: return "Accepted";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

}  // namespace

TlsTestServer::TlsTestServer(TlsServerOptions options) : m_options(std::move(options)) {
    ::signal(SIGPIPE, SIG_IGN);  // a client that leaves early must not end the test program
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname then reads back which one it was.
    a.sin_port = 0;
    ::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(m_listen, 16);
    socklen_t len = sizeof a;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len);
    m_port = ntohs(a.sin_port);

    if (m_options.tls) {
        SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
        SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
        // OpenSSL wants a session id context when client certificates are verified, or resumed
        // sessions fail. The size leaves out the closing null.
        static const unsigned char contexto[] = "zunfo-teste";
        SSL_CTX_set_session_id_context(ctx, contexto, sizeof contexto - 1);
        SSL_CTX_use_certificate_chain_file(ctx, m_options.certFile.toUtf8().constData());
        SSL_CTX_use_PrivateKey_file(ctx, m_options.keyFile.toUtf8().constData(), SSL_FILETYPE_PEM);
        if (m_options.requireClientCert) {
            SSL_CTX_load_verify_locations(ctx, m_options.clientCAFile.toUtf8().constData(), nullptr);
            SSL_CTX_set_client_CA_list(ctx, SSL_load_client_CA_file(m_options.clientCAFile.toUtf8().constData()));
            // SSL_VERIFY_PEER alone would let a client without a certificate through; the second
            // flag makes that handshake fail. The CA list set before it only tells the client
            // which issuers are accepted.
            SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);
        }
        m_ctx = ctx;
    }
    m_thread = std::thread([this] { Loop(); });
}

TlsTestServer::~TlsTestServer() {
    // The order matters: the thread uses the socket and the context until it is joined, so both
    // are released after that.
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    ::close(m_listen);
    if (m_ctx) SSL_CTX_free(static_cast<SSL_CTX*>(m_ctx));
}

QString TlsTestServer::Url(const QString& path) const {
    return QStringLiteral("%1://127.0.0.1:%2%3").arg(m_options.tls ? "https" : "http").arg(m_port).arg(path);
}

QList<RecordedRequest> TlsTestServer::Requests() const {
    std::lock_guard<std::mutex> l(m_mutex);
    return m_requests;
}

void TlsTestServer::SetAnswer(int status, const QByteArray& body) {
    std::lock_guard<std::mutex> l(m_mutex);
    m_options.status = status;
    m_options.body = body;
}

void TlsTestServer::QueueAnswer(const TlsAnswer& answer) {
    std::lock_guard<std::mutex> l(m_mutex);
    m_queue.append(answer);
}

bool TlsTestServer::WaitActivity(int ms) const {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        // Neither the records nor the failure count is ever reset, so activity from before the
        // call makes this return at once.
        if (m_failed.load() > 0 || !Requests().isEmpty()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

bool TlsTestServer::WaitPeerLeft(int ms) const {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms && !m_peerLeft.load()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return m_peerLeft.load();
}

void TlsTestServer::Loop() {
    while (!m_stop.load()) {
        if (!Readable(m_listen, 50)) continue;
        const int fd = ::accept(m_listen, nullptr, nullptr);
        if (fd < 0) continue;
        // SSL_accept reads without the stop check, so these five seconds keep a silent client from
        // blocking the thread for good.
        timeval tv{5, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
        Serve(fd);
        ::close(fd);
    }
}

void TlsTestServer::Serve(int fd) {
    SSL* ssl = nullptr;
    if (m_ctx) {
        ssl = SSL_new(static_cast<SSL_CTX*>(m_ctx));
        SSL_set_fd(ssl, fd);
        if (SSL_accept(ssl) != 1) {
            ERR_clear_error();
            SSL_free(ssl);
            ++m_failed;
            return;
        }
    }
    auto readSome = [&](char* buf, int n) -> int {
        if (ssl) {
            // Bytes OpenSSL has already decrypted no longer make the socket readable, so polling
            // while some are pending could wait for data that never comes.
            if (SSL_pending(ssl) == 0) {
                while (!Readable(fd, 50))
                    if (m_stop.load()) return -1;
            }
            return SSL_read(ssl, buf, n);
        }
        while (!Readable(fd, 50))
            if (m_stop.load()) return -1;
        return static_cast<int>(::recv(fd, buf, n, 0));
    };
    auto writeAll = [&](const QByteArray& data) {
        if (ssl)
            SSL_write(ssl, data.constData(), static_cast<int>(data.size()));
        else
            ::send(fd, data.constData(), data.size(), MSG_NOSIGNAL);
    };

    RecordedRequest req;
    if (ssl) {
        // The get1 call hands over a reference, which X509_free gives back.
        if (X509* peer = SSL_get1_peer_certificate(ssl)) {
            char name[512];
            X509_NAME_oneline(X509_get_subject_name(peer), name, sizeof name);
            req.clientSubject = QString::fromUtf8(name);
            X509_free(peer);
        }
    }
    char buf[16384];
    int headEnd = -1;
    while (true) {
        const int n = readSome(buf, sizeof buf);
        if (n <= 0) break;
        req.raw.append(buf, n);
        if (headEnd < 0) headEnd = req.raw.indexOf("\r\n\r\n");
        // The body may arrive in several reads. With the blank line found at 100 and a
        // Content-Length of 20, reading goes on until 124 bytes are there.
        if (headEnd >= 0 && req.raw.size() >= headEnd + 4 + ContentLength(req.raw.left(headEnd))) break;
    }
    if (headEnd < 0) {
        ERR_clear_error();
        if (ssl) SSL_free(ssl);
        ++m_failed;
        return;
    }
    // Two bytes keep the line end of the last header; four skip the blank line as well.
    req.head = req.raw.left(headEnd + 2);
    req.body = req.raw.mid(headEnd + 4);
    int status;
    QByteArray body, extra;
    int delay;
    bool never;
    {
        // Recording and choosing the answer share one lock, so an answer set after a request shows
        // up in Requests() applies to a later one. A queued answer replaces status, body and extra
        // headers, but not the delay or neverAnswer.
        std::lock_guard<std::mutex> l(m_mutex);
        m_requests.append(req);
        status = m_options.status;
        body = m_options.body;
        delay = m_options.answerDelayMs;
        never = m_options.neverAnswer;
        if (!m_queue.isEmpty()) {
            const TlsAnswer a = m_queue.takeFirst();
            status = a.status;
            body = a.body;
            extra = a.extraHeaders;
        }
    }
    if (never) {
        while (!m_stop.load()) {
            if (Readable(fd, 50)) {
                const int n = readSome(buf, sizeof buf);
                if (n <= 0) {
                    m_peerLeft = true;
                    break;
                }
            }
        }
    } else {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < delay && !m_stop.load()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        writeAll(QByteArray("HTTP/1.1 ") + QByteArray::number(status) + ' ' + Reason(status) +
                 "\r\nContent-Type: text/xml; charset=utf-8\r\nX-Servidor: teste\r\n" + extra + "Content-Length: " +
                 QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    }
    ERR_clear_error();
    if (ssl) {
        // Sends the TLS closing alert, by which the client can tell a finished answer from a cut
        // connection.
        SSL_shutdown(ssl);
        SSL_free(ssl);
    }
}

// The socket is bound to get a free port number but never listens, and is closed before returning.
// Nothing reserves the port afterwards, so use it soon.
int ClosedLoopbackPort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    return ntohs(a.sin_port);
}

}  // namespace zunfo::test
