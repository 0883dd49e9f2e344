/*
 * Plays a mail server for tests on one background thread: the constructor opens a listening socket
 * and starts `atende`, which takes one connection for each entry of `m_recusar` and hands it to
 * `sessao`. That method speaks SMTP line by line, in clear or through OpenSSL, and records what it
 * receives. `m_mutex` guards the recorded commands, messages and TLS flag, which the test's thread
 * reads through the accessors. The port, mode and refusals are set before the thread starts and
 * are read without the lock.
 */
#include "support/SimuladorSmtp.h"

#include "support/TestPKI.h"

#include "core/uServicosMenu.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <memory>

namespace zunfo::test {

// An empty `recusar` still makes a list of one entry, so one session is served and nothing in it
// is refused.
SimuladorSmtp::SimuladorSmtp(QByteArray recusar, TModoSmtp modo) : SimuladorSmtp(TSessoesSmtp({recusar}), modo) {}

SimuladorSmtp::SimuladorSmtp(TSessoesSmtp sessoes, TModoSmtp modo) : m_recusar(std::move(sessoes.recusar)), m_modo(modo) {
    m_escuta = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0 and the system picks a free one; `getsockname` below tells which.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_escuta, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    ::getsockname(m_escuta, reinterpret_cast<sockaddr*>(&a), &n);
    m_porta = ntohs(a.sin_port);
    ::listen(m_escuta, 1);
    TestPKI::Instance();  // the certificates exist before the first client arrives
    // Started last, as the thread uses the socket and the members set above. A client that
    // connects before `accept` runs waits in the listen queue.
    m_thread = std::thread([this] { atende(); });
}

// On Linux the `shutdown` wakes a thread blocked in `accept`, which then fails and ends `atende`.
// The join also waits for a session still in progress, so the client should be done by then.
SimuladorSmtp::~SimuladorSmtp() {
    ::shutdown(m_escuta, SHUT_RDWR);
    ::close(m_escuta);
    if (m_thread.joinable()) m_thread.join();
}

QString SimuladorSmtp::ArquivoCA() const { return TestPKI::Instance().Path(QStringLiteral("ca.crt")); }

// Returns a copy taken under the lock, since the server thread may be appending meanwhile.
QList<QByteArray> SimuladorSmtp::Comandos() const {
    std::lock_guard l(m_mutex);
    return m_comandos;
}

QByteArray SimuladorSmtp::Mensagem() const {
    std::lock_guard l(m_mutex);
    return m_mensagem;
}

QList<QByteArray> SimuladorSmtp::Mensagens() const {
    std::lock_guard l(m_mutex);
    return m_mensagens;
}

bool SimuladorSmtp::TlsIniciado() const {
    std::lock_guard l(m_mutex);
    return m_tls;
}

void SimuladorSmtp::GravaConta() const {
    const QList<QPair<const char*, QString>> conta = {
        {"SERVIDOR_SMTP", QStringLiteral("127.0.0.1")}, {"PORTA_SMTP", QString::number(m_porta)},
        {"USUARIO_SMTP", QStringLiteral("caixa@pizzaria.example")}, {"REMETENTE", QStringLiteral("Pizzaria")},
        {"SENHA_SMTP", QStringLiteral("segredo-smtp")}, {"AUTENTICACAO", m_modo == TModoSmtp::Implicito ? QStringLiteral("1") : QStringLiteral("2")},
        {"ARQUIVO_CA_SMTP", ArquivoCA()}};
    for (const auto& [nome, valor] : conta) TServicosMenu::GravaString(QString::fromLatin1(nome), valor);
}

// A connection whose TLS handshake fails uses up its entry too. With two entries, the third
// connection is never accepted.
void SimuladorSmtp::atende() {
    for (const QByteArray& recusar : m_recusar) {
        const int s = ::accept(m_escuta, nullptr, nullptr);
        if (s < 0) return;
        sessao(s, recusar);
    }
}

void SimuladorSmtp::sessao(int s, const QByteArray& recusar) {
    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> ctx(SSL_CTX_new(TLS_server_method()), &SSL_CTX_free);
    // Null while the connection is in clear; the two lambdas below choose between socket and TLS
    // by it, so setting it switches the whole dialogue.
    std::unique_ptr<SSL, decltype(&SSL_free)> ssl(nullptr, &SSL_free);
    {
        const QByteArray crt = TestPKI::Instance().Read(QStringLiteral("servidor.crt"));
        const QByteArray key = TestPKI::Instance().Read(QStringLiteral("servidor.key"));
        // The memory BIOs read these buffers in place, so `crt` and `key` must outlive them.
        BIO* bc = BIO_new_mem_buf(crt.constData(), static_cast<int>(crt.size()));
        BIO* bk = BIO_new_mem_buf(key.constData(), static_cast<int>(key.size()));
        X509* x = PEM_read_bio_X509(bc, nullptr, nullptr, nullptr);
        EVP_PKEY* k = PEM_read_bio_PrivateKey(bk, nullptr, nullptr, nullptr);
        SSL_CTX_use_certificate(ctx.get(), x);
        SSL_CTX_use_PrivateKey(ctx.get(), k);
        // The context holds its own references to certificate and key, so the local ones are
        // released here.
        X509_free(x);
        EVP_PKEY_free(k);
        BIO_free(bc);
        BIO_free(bk);
    }
    const auto escreve = [&](const QByteArray& l) {
        if (ssl) SSL_write(ssl.get(), l.constData(), static_cast<int>(l.size()));
        else ::send(s, l.constData(), static_cast<size_t>(l.size()), MSG_NOSIGNAL);
    };
    QByteArray buf;
    // Takes one line without its CRLF and keeps the rest for the next call: "EHLO a\r\nQUIT\r\n"
    // read at once gives "EHLO a", then "QUIT" with no further read. False means the peer closed
    // or the read failed.
    const auto linha = [&](QByteArray& out) {
        for (;;) {
            const qsizetype i = buf.indexOf("\r\n");
            if (i >= 0) {
                out = buf.left(i);
                buf.remove(0, i + 2);
                return true;
            }
            char b[4096];
            const int r = ssl ? SSL_read(ssl.get(), b, sizeof b) : static_cast<int>(::recv(s, b, sizeof b, 0));
            if (r <= 0) return false;
            buf.append(b, r);
        }
    };
    if (m_modo == TModoSmtp::Implicito) {
        ssl.reset(SSL_new(ctx.get()));
        SSL_set_fd(ssl.get(), s);
        if (SSL_accept(ssl.get()) != 1) {
            ::close(s);
            return;
        }
        std::lock_guard g(m_mutex);
        m_tls = true;
    }
    const bool plano = m_modo == TModoSmtp::Plano;
    escreve("220 loopback ESMTP\r\n");
    QByteArray l;
    while (linha(l)) {
        {
            std::lock_guard g(m_mutex);
            m_comandos << l;
        }
        const QByteArray verbo = l.left(4).toUpper();
        // Tested before the other branches, so any command can be refused, and the session goes on
        // afterwards. "MAIL FROM" matches "mail from:<a@b>"; the empty check is needed because
        // every line starts with an empty prefix.
        if (!recusar.isEmpty() && l.toUpper().startsWith(recusar.toUpper())) {
            escreve("550 5.7.1 Remetente recusado\r\n");
        } else if (verbo == "EHLO") {
            escreve(ssl || plano ? QByteArray("250-loopback\r\n250 AUTH PLAIN LOGIN\r\n")
                                 : QByteArray("250-loopback\r\n250 STARTTLS\r\n"));
        } else if (l.toUpper() == "STARTTLS" && !ssl && !plano) {
            escreve("220 2.0.0 pronto\r\n");
            // Bytes sent in clear behind STARTTLS are dropped, so they can't pass for commands
            // received under TLS.
            buf.clear();
            ssl.reset(SSL_new(ctx.get()));
            SSL_set_fd(ssl.get(), s);
            if (SSL_accept(ssl.get()) != 1) break;
            std::lock_guard g(m_mutex);
            m_tls = true;
        } else if (verbo == "AUTH") {
            if (!ssl && !plano) {
                escreve("530 5.7.0 STARTTLS primeiro\r\n");
                continue;
            }
            // Only the bare form gets a challenge; "AUTH PLAIN abc" already carries its answer.
            // The credentials are recorded, not checked.
            if (l.toUpper() == "AUTH PLAIN") {
                escreve("334 \r\n");
                QByteArray c;
                if (!linha(c)) break;
                std::lock_guard g(m_mutex);
                // The last entry is still this AUTH, because only this thread appends.
                m_comandos.last() += " " + c;
            }
            escreve("235 2.7.0 ok\r\n");
        } else if (verbo == "DATA") {
            escreve("354 fim com .\r\n");
            QByteArray d, m;
            while (linha(d) && d != ".") m += d + "\r\n";
            {
                std::lock_guard g(m_mutex);
                m_mensagem = m;
                m_mensagens << m;
            }
            escreve("250 2.0.0 aceita\r\n");
        } else if (verbo == "QUIT") {
            escreve("221 tchau\r\n");
            break;
        } else {
            escreve("250 ok\r\n");
        }
    }
    if (ssl) SSL_shutdown(ssl.get());
    ::close(s);
}

}  // namespace zunfo::test
