/*
 * Plays scripted replies to clients over loopback, in plain HTTP or TLS, and builds the
 * certificates for it with OpenSSL. The constructor binds and listens before it starts the thread,
 * so a client can connect as soon as the object exists. Run accepts one connection at a time and
 * hands it to Serve, which reads one request, records it, takes the next reply and acts on it; a
 * stalled reply therefore holds up later clients until the server is destroyed. The reply and
 * request lists are shared with the test's thread under m_mutex. Shutdown goes through m_stop and
 * a byte in a pipe that is left unread, so later polls see it too.
 */
#include "support_http.h"

#include <QMutexLocker>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>

namespace zunfo::test {
namespace {

// Makes a deleter type out of an OpenSSL free function, so a handle is released on early returns
// and when Require throws.
template <typename T, void (*F)(T*)>
struct Deleter {
    void operator()(T* p) const { F(p); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using CertPtr = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using BioPtr = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;

void Require(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificates: ") + what);
}

KeyPtr NewKey() {
    KeyPtr key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    Require(key != nullptr, "key");
    return key;
}

// The value uses OpenSSL's configuration syntax, and ctx must already name issuer and subject
// because the key identifiers are worked out from them. X509_add_ext stores a copy, so the
// extension made here is still ours to free.
void AddExtension(X509* cert, X509V3_CTX* ctx, int nid, const char* value) {
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, ctx, nid, value);
    Require(ext != nullptr, "extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// A certificate for `key`, signed by issuer/issuerKey (self-signed when issuer is null).
CertPtr NewCert(EVP_PKEY* key, const char* cn, X509* issuer, EVP_PKEY* issuerKey, const char* altNames, long serial) {
    CertPtr cert(X509_new());
    X509* x = cert.get();
    // Version numbers count from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), serial);
    // Starts an hour in the past, so a small clock difference does not make the certificate not
    // yet valid; it ends 30 days from now.
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), 3600L * 24 * 30);
    // The key has to be set before the extensions, since the "hash" subject key identifier is
    // computed from it.
    X509_set_pubkey(x, key);
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(cn), -1, -1, 0);
    // The name is copied, so when self-signed the CN must already have been added to it.
    X509_set_issuer_name(x, issuer ? X509_get_subject_name(issuer) : name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer ? issuer : x, x, nullptr, nullptr, 0);
    AddExtension(x, &ctx, NID_basic_constraints, issuer ? "CA:FALSE" : "critical,CA:TRUE");
    AddExtension(x, &ctx, NID_key_usage, issuer ? "critical,digitalSignature" : "critical,keyCertSign,cRLSign");
    AddExtension(x, &ctx, NID_subject_key_identifier, "hash");
    // Copies the issuer's subject key identifier; "always" makes this fail if the issuer has none,
    // which is why the CA gets one as well.
    if (issuer) AddExtension(x, &ctx, NID_authority_key_identifier, "keyid:always");
    if (altNames) AddExtension(x, &ctx, NID_subject_alt_name, altNames);
    // Signing comes last because the signature covers all the fields above. The result is the
    // signature's length, hence the test for more than 0.
    Require(X509_sign(x, issuerKey ? issuerKey : key, EVP_sha256()) > 0, "sign");
    return cert;
}

// The pointer leads into the BIO's own buffer; the QByteArray copies the bytes, so the result
// outlives the BIO.
QByteArray BioBytes(BIO* bio) {
    char* data = nullptr;
    const long len = BIO_get_mem_data(bio, &data);
    return QByteArray(data, static_cast<qsizetype>(len));
}

QByteArray CertPem(X509* cert) {
    BioPtr bio(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(bio.get(), cert);
    return BioBytes(bio.get());
}

QByteArray KeyPem(EVP_PKEY* key) {
    BioPtr bio(BIO_new(BIO_s_mem()));
    PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr);
    return BioBytes(bio.get());
}

// Serials 1 to 4 keep the certificates of this one CA distinct. The CA's private key is dropped on
// return, so nothing more can be signed by it afterwards.
TestCertificates MakeCertificates() {
    TestCertificates c;
    KeyPtr caKey = NewKey();
    CertPtr ca = NewCert(caKey.get(), "ZUNFO Teste CA", nullptr, nullptr, nullptr, 1);
    c.caPem = CertPem(ca.get());

    KeyPtr serverKey = NewKey();
    CertPtr server = NewCert(serverKey.get(), "localhost", ca.get(), caKey.get(), "DNS:localhost,IP:127.0.0.1", 2);
    c.serverCertPem = CertPem(server.get());
    c.serverKeyPem = KeyPem(serverKey.get());

    KeyPtr otherKey = NewKey();
    CertPtr other = NewCert(otherKey.get(), "outro.example", ca.get(), caKey.get(), "DNS:outro.example", 3);
    c.otherHostCertPem = CertPem(other.get());
    c.otherHostKeyPem = KeyPem(otherKey.get());

    KeyPtr clientKey = NewKey();
    CertPtr client = NewCert(clientKey.get(), "Cliente Teste", ca.get(), caKey.get(), nullptr, 4);
    const QByteArray password = c.clientPassword.toUtf8();
    // The zeros select OpenSSL's default algorithms and iteration counts. No CA is put in the
    // bundle, just the client's key and certificate.
    PKCS12* p12 = PKCS12_create(password.constData(), "Cliente Teste", clientKey.get(), client.get(), nullptr, 0, 0, 0, 0, 0);
    Require(p12 != nullptr, "pkcs12");
    BioPtr bio(BIO_new(BIO_s_mem()));
    i2d_PKCS12_bio(bio.get(), p12);
    PKCS12_free(p12);
    c.clientPkcs12 = BioBytes(bio.get());
    return c;
}

// The BIO reads straight from pem without copying it. Text that does not parse gives a null
// pointer, which the caller has to check.
CertPtr ReadCert(const QByteArray& pem) {
    BioPtr bio(BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())));
    return CertPtr(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
}

KeyPtr ReadKey(const QByteArray& pem) {
    BioPtr bio(BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())));
    return KeyPtr(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
}

// An unlisted code still gets a valid status line: 503 goes out as "503 Status".
QByteArray Reason(int status) {
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

}  // namespace

struct LoopbackHttpServer::TlsState {
    SSL_CTX* ctx = nullptr;
    ~TlsState() { SSL_CTX_free(ctx); }
};

// The first match wins, whatever its case. A missing header and an empty one both return an empty
// array.
QByteArray RecordedRequest::Header(const QByteArray& name) const {
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
    return {};
}

ScriptedReply ScriptedReply::With(int status, QByteArray body, HeaderList headers) {
    ScriptedReply r;
    r.status = status;
    r.body = std::move(body);
    r.headers = std::move(headers);
    return r;
}
ScriptedReply ScriptedReply::Stall() {
    ScriptedReply r;
    r.mode = Mode::Stall;
    return r;
}
ScriptedReply ScriptedReply::Reset() {
    ScriptedReply r;
    r.mode = Mode::Reset;
    return r;
}

// The first call generates the keys, later ones reuse them. Initialisation of a local static is
// thread-safe, and is tried again on the next call if it throws.
const TestCertificates& TestCertificates::Get() {
    static const TestCertificates certificates = MakeCertificates();
    return certificates;
}

LoopbackHttpServer::LoopbackHttpServer() : LoopbackHttpServer(TlsOptions{}) {}

LoopbackHttpServer::LoopbackHttpServer(const TlsOptions& tls) {
    // An empty certPem means plain HTTP, and the other TLS options are then ignored.
    if (!tls.certPem.isEmpty()) {
        m_tls = new TlsState;
        m_tls->ctx = SSL_CTX_new(TLS_server_method());
        CertPtr cert = ReadCert(tls.certPem);
        KeyPtr key = ReadKey(tls.keyPem);
        // The context takes its own references, so cert and key may be released at the end of this
        // block.
        Require(cert && key && SSL_CTX_use_certificate(m_tls->ctx, cert.get()) == 1 &&
                    SSL_CTX_use_PrivateKey(m_tls->ctx, key.get()) == 1,
                "server certificate");
        if (tls.maxVersion) {
            // Old protocols only exist below the default security level.
            SSL_CTX_set_security_level(m_tls->ctx, 0);
            SSL_CTX_set_cipher_list(m_tls->ctx, "DEFAULT@SECLEVEL=0");
            // The minimum is lowered as well: if it stayed above maxVersion, no version would be
            // left to offer.
            SSL_CTX_set_min_proto_version(m_tls->ctx, TLS1_VERSION);
            SSL_CTX_set_max_proto_version(m_tls->ctx, tls.maxVersion);
        }
        if (!tls.clientCaPem.isEmpty()) {
            CertPtr ca = ReadCert(tls.clientCaPem);
            Require(ca && X509_STORE_add_cert(SSL_CTX_get_cert_store(m_tls->ctx), ca.get()) == 1, "client CA");
            // SSL_VERIFY_PEER alone would accept a client that sends no certificate; the second
            // flag makes that handshake fail.
            SSL_CTX_set_verify(m_tls->ctx, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);
        }
    }
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, which getsockname reads back below.
    addr.sin_port = 0;
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(m_listen, 16) != 0)
        throw std::runtime_error("loopback server: cannot listen");
    socklen_t len = sizeof addr;
    getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    if (::pipe(m_wake) != 0) throw std::runtime_error("loopback server: pipe");
    // Started last, because Run uses the socket, the pipe and the TLS context at once.
    m_thread = std::thread([this] { Run(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    // The order matters: flag, wake-up byte, join, and only then closing and freeing. The thread
    // may still be using the descriptors and the TLS context until it is joined.
    m_stop = true;
    const char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(m_wake[1], &byte, 1);
    if (m_thread.joinable()) m_thread.join();
    ::close(m_listen);
    ::close(m_wake[0]);
    ::close(m_wake[1]);
    delete m_tls;
}

QString LoopbackHttpServer::Url() const {
    return (m_tls ? QStringLiteral("https://localhost:%1") : QStringLiteral("http://127.0.0.1:%1")).arg(m_port);
}

void LoopbackHttpServer::Enqueue(const ScriptedReply& reply) {
    QMutexLocker lock(&m_mutex);
    m_replies.append(reply);
}

// Returns a snapshot. Serve records a request before answering it, so a client that has its answer
// will find the request here.
QList<RecordedRequest> LoopbackHttpServer::Requests() const {
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

int LoopbackHttpServer::RefusedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);  // bound, never listened: connecting is refused
    return ntohs(addr.sin_port);
}

void LoopbackHttpServer::Run() {
    // Writing to a client that hung up must not kill the test program: with SIGPIPE blocked
    // in this thread the write just fails.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    while (!m_stop) {
        pollfd fds[2] = {{m_listen, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) <= 0) continue;
        // The pipe is checked before the listening socket, so stopping wins over clients that are
        // still waiting.
        if (fds[1].revents) break;
        const int fd = ::accept(m_listen, nullptr, nullptr);
        if (fd < 0) continue;
        // A client that connects and then goes quiet blocks a read for five seconds at most, not
        // the whole server.
        timeval tv{5, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        Serve(fd);
        ::close(fd);
    }
}

// Handles a single request; Run closes fd afterwards. A failed handshake, or a connection that
// ends before the blank line, returns without recording anything or using up a reply.
void LoopbackHttpServer::Serve(int fd) {
    std::unique_ptr<SSL, Deleter<SSL, SSL_free>> ssl;
    RecordedRequest request;
    if (m_tls) {
        ssl.reset(SSL_new(m_tls->ctx));
        SSL_set_fd(ssl.get(), fd);
        if (SSL_accept(ssl.get()) <= 0) return;  // the client refused us, or we refused it
        if (X509* peer = SSL_get1_peer_certificate(ssl.get())) {
            char cn[256] = {};
            X509_NAME_get_text_by_NID(X509_get_subject_name(peer), NID_commonName, cn, sizeof cn);
            request.clientSubject = cn;
            X509_free(peer);
        }
    }
    // Both calls return 0 or less on end of stream, error or timeout, so callers need one test for
    // plain and TLS.
    const auto readSome = [&](char* buf, int size) -> int {
        return ssl ? SSL_read(ssl.get(), buf, size) : static_cast<int>(::recv(fd, buf, static_cast<size_t>(size), 0));
    };
    const auto writeAll = [&](const QByteArray& data) {
        qsizetype sent = 0;
        while (sent < data.size()) {
            const int n = ssl ? SSL_write(ssl.get(), data.constData() + sent, static_cast<int>(data.size() - sent))
                              : static_cast<int>(::send(fd, data.constData() + sent, static_cast<size_t>(data.size() - sent), MSG_NOSIGNAL));
            if (n <= 0) return;
            sent += n;
        }
    };
    // Waits ms milliseconds, or without limit for -1, but returns early when the destructor writes
    // its byte.
    const auto waitForStop = [&](int ms) {
        pollfd wake{m_wake[0], POLLIN, 0};
        ::poll(&wake, 1, ms);
    };

    QByteArray data;
    char buf[8192];
    qsizetype headerEnd = -1;
    // Searches all the data so far, so a blank line split across two reads is still found.
    while ((headerEnd = data.indexOf("\r\n\r\n")) < 0) {
        const int n = readSome(buf, sizeof buf);
        // Gives up on headers that pass 1 MiB without ending.
        if (n <= 0 || data.size() > (1 << 20)) return;
        data.append(buf, n);
    }
    const QList<QByteArray> lines = data.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        // Splits at the first colon only: "Host: localhost:5000" gives the value "localhost:5000".
        if (colon > 0) request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    // Without the header this is 0 and no more is read. With a length of 10 and 4 body bytes
    // already received, the loop below fetches the other 6.
    const qsizetype length = request.Header("Content-Length").toLongLong();
    request.body = data.mid(headerEnd + 4);
    while (request.body.size() < length) {
        const int n = readSome(buf, sizeof buf);
        if (n <= 0) break;
        request.body.append(buf, n);
    }

    ScriptedReply reply = ScriptedReply::With(404);
    {
        // Recording and taking the reply under one lock keeps the two lists in step: the nth
        // recorded request got the nth queued reply.
        QMutexLocker lock(&m_mutex);
        m_requests.append(request);
        if (!m_replies.isEmpty()) reply = m_replies.takeFirst();
    }
    switch (reply.mode) {
    case ScriptedReply::Mode::Stall:
        waitForStop(-1);
        return;
    case ScriptedReply::Mode::Reset: {
        linger hard{1, 0};
        setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        return;  // closing with linger 0 sends a reset
    }
    case ScriptedReply::Mode::Answer: break;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + Reason(reply.status) + "\r\n";
    for (const auto& h : reply.headers) head += h.first + ": " + h.second + "\r\n";
    head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
    writeAll(head);
    // The headers have already been written, so the client sees them before the pause.
    if (reply.bodyPauseMs > 0) waitForStop(reply.bodyPauseMs);
    writeAll(reply.body);
    // Sends the TLS closing alert, so the client can tell a finished reply from a truncated one.
    if (ssl) SSL_shutdown(ssl.get());
}

}  // namespace zunfo::test
