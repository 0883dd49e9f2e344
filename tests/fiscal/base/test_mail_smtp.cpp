// The mail component against a loopback SMTP stand-in: the dialogue, the recipients, the MIME
// message with its attachments, the login, and the server's refusals as clear errors.
#include "fiscal/base/uZOReMailSmtp.h"
#include "support/MensagemErro.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

using namespace zunfo;

namespace {

// One SMTP session on a loopback port: every command recorded, DATA kept, a chosen command
// refused with 550.
class TSmtpFalso {
public:
    explicit TSmtpFalso(QByteArray recusar = {}) : FRecusar(std::move(recusar)) {
        FEscuta = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(FEscuta, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t n = sizeof a;
        ::getsockname(FEscuta, reinterpret_cast<sockaddr*>(&a), &n);
        FPorta = ntohs(a.sin_port);
        ::listen(FEscuta, 1);
        FThread = std::thread([this] { Atender(); });
    }
    ~TSmtpFalso() {
        ::shutdown(FEscuta, SHUT_RDWR);
        ::close(FEscuta);
        if (FThread.joinable()) FThread.join();
    }
    int Porta() const { return FPorta; }
    // Valid once the client is done (the session has ended).
    QList<QByteArray> comandos;
    QByteArray dados;

private:
    void Escrever(int s, const QByteArray& l) { ::send(s, l.constData(), static_cast<size_t>(l.size()), MSG_NOSIGNAL); }
    void Atender() {
        const int s = ::accept(FEscuta, nullptr, nullptr);
        if (s < 0) return;
        QByteArray buf;
        auto linha = [&](QByteArray& out) {
            for (;;) {
                const qsizetype i = buf.indexOf("\r\n");
                if (i >= 0) {
                    out = buf.left(i);
                    buf.remove(0, i + 2);
                    return true;
                }
                char b[4096];
                const ssize_t r = ::recv(s, b, sizeof b, 0);
                if (r <= 0) return false;
                buf.append(b, r);
            }
        };
        Escrever(s, "220 loopback ESMTP\r\n");
        QByteArray l;
        while (linha(l)) {
            comandos << l;
            const QByteArray verbo = l.left(4).toUpper();
            if (!FRecusar.isEmpty() && l.startsWith(FRecusar)) Escrever(s, "550 5.1.1 Caixa postal inexistente\r\n");
            else if (verbo == "EHLO") Escrever(s, "250-loopback\r\n250 AUTH PLAIN\r\n");
            else if (verbo == "AUTH") {
                // The credentials come with the command or after the server's empty challenge.
                if (l == "AUTH PLAIN") {
                    Escrever(s, "334 \r\n");
                    QByteArray credenciais;
                    if (!linha(credenciais)) break;
                    comandos.last() += " " + credenciais;
                }
                Escrever(s, "235 2.7.0 ok\r\n");
            }
            else if (verbo == "DATA") {
                Escrever(s, "354 fim com .\r\n");
                QByteArray d;
                while (linha(d) && d != ".") dados += d + "\r\n";
                Escrever(s, "250 2.0.0 aceita\r\n");
            } else if (verbo == "QUIT") {
                Escrever(s, "221 tchau\r\n");
                break;
            } else Escrever(s, "250 ok\r\n");
        }
        ::close(s);
    }
    int FEscuta = -1;
    int FPorta = 0;
    QByteArray FRecusar;
    std::thread FThread;
};

void Conta(TZOReMailSmtp& m, int porta) {
    m.SetHost(QStringLiteral("127.0.0.1"));
    m.SetPorta(porta);
    m.SetTLS(TZOReMailTLS::mtNenhum);  // the stand-in speaks plain SMTP
    m.SetDe(QStringLiteral("loja@pizzaria.example"));
    m.SetNomeDe(QStringLiteral("Pizzaria Bella Nápoli"));
    m.SetTimeOut(10000);
}

// The decoded body of the MIME part whose headers hold `marca`.
QByteArray Parte(const QByteArray& mensagem, const QByteArray& marca) {
    const qsizetype i = mensagem.indexOf(marca);
    if (i < 0) return {};
    const qsizetype inicio = mensagem.indexOf("\r\n\r\n", i) + 4;
    const qsizetype fim = mensagem.indexOf("--", inicio);
    return QByteArray::fromBase64(mensagem.mid(inicio, fim - inicio).replace("\r\n", ""));
}

}  // namespace

TEST(MailSmtp, SendsOneMimeMessageWithItsAttachments) {
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("danfe.pdf"));
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 teste");
    }
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe>\xC3\xA3</NFe>";
    TSmtpFalso servidor;
    {
        TZOReMailSmtp m;
        Conta(m, servidor.Porta());
        m.SetUsuario(QStringLiteral("loja"));
        m.SetSenha("s3gr3d0");
        m.Clear();
        m.AddAddress(QStringLiteral("cliente@x.example"));
        m.AddCC(QStringLiteral("gerente@x.example"));
        m.AddBCC(QStringLiteral("arquivo@x.example"));
        m.AddReplyTo(QStringLiteral("sac@pizzaria.example"));
        m.SetSubject(QStringLiteral("Sua NFC-e\r\nBcc: intruso@y.example"));
        m.SetBody({QStringLiteral("<p>Obrigado!</p>")});
        m.SetAltBody(QStringLiteral("Obrigado!"));
        QBuffer b(&xml);
        b.open(QIODevice::ReadOnly);
        m.AddAttachment(b, QStringLiteral("3524-nfe.xml"));
        m.AddAttachment(pdf);
        m.Send();
    }
    const QList<QByteArray>& c = servidor.comandos;
    ASSERT_GE(c.size(), 6);
    EXPECT_TRUE(c[0].startsWith("EHLO "));
    EXPECT_EQ(c[1], "AUTH PLAIN " + QByteArray("\0loja\0s3gr3d0", 13).toBase64());
    EXPECT_EQ(c.mid(2, 4), QList<QByteArray>({"MAIL FROM:<loja@pizzaria.example>", "RCPT TO:<cliente@x.example>",
                                              "RCPT TO:<gerente@x.example>", "RCPT TO:<arquivo@x.example>"}));
    const QByteArray& d = servidor.dados;
    EXPECT_TRUE(d.contains("\r\nTo: cliente@x.example\r\nCc: gerente@x.example\r\nReply-To: sac@pizzaria.example\r\n"));
    EXPECT_TRUE(d.contains("From: =?UTF-8?B?" + QString::fromUtf8("Pizzaria Bella Nápoli").toUtf8().toBase64() +
                           "?= <loja@pizzaria.example>\r\n"));
    // The blind copy and the injected header stay out of the headers.
    EXPECT_FALSE(d.contains("arquivo@x.example"));
    EXPECT_TRUE(d.contains("\r\nSubject: Sua NFC-e  Bcc: intruso@y.example\r\n"));
    EXPECT_FALSE(d.contains("\r\nBcc:"));
    EXPECT_EQ(Parte(d, "text/plain; charset=UTF-8"), "Obrigado!");
    EXPECT_EQ(Parte(d, "text/html; charset=UTF-8"), "<p>Obrigado!</p>");
    EXPECT_EQ(Parte(d, "filename=\"3524-nfe.xml\""), xml);
    EXPECT_EQ(Parte(d, "filename=\"danfe.pdf\""), "%PDF-1.4 teste");
}

TEST(MailSmtp, RefusalsAndMissingSettingsAreClearErrors) {
    {
        TSmtpFalso servidor("RCPT");
        TZOReMailSmtp m;
        Conta(m, servidor.Porta());
        m.AddAddress(QStringLiteral("ninguem@x.example"));
        const QString e = test::MensagemDe([&] { m.Send(); });
        EXPECT_TRUE(e.startsWith(QStringLiteral("Falha ao enviar o e-mail: "))) << e.toStdString();
        EXPECT_TRUE(e.contains(QStringLiteral("550"))) << e.toStdString();
        EXPECT_TRUE(servidor.dados.isEmpty());
    }
    int livre;
    {
        TSmtpFalso s;
        livre = s.Porta();
        // Nobody connected: the stand-in closes its port on the way out.
    }
    TZOReMailSmtp m;
    Conta(m, livre);
    m.AddAddress(QStringLiteral("cliente@x.example"));
    EXPECT_TRUE(test::MensagemDe([&] { m.Send(); }).startsWith(QStringLiteral("Falha ao enviar o e-mail: ")));

    struct Caso {
        const char* nome;
        std::function<void(TZOReMailSmtp&)> ajuste;
        const char* erro;
    } casos[] = {
        {"no server", [](TZOReMailSmtp& x) { x.SetHost(QString()); }, "Servidor de e-mail (SMTP) não configurado"},
        {"no sender", [](TZOReMailSmtp& x) { x.SetDe(QString()); }, "Remetente do e-mail não configurado"},
        {"no recipient", [](TZOReMailSmtp& x) { x.Clear(); }, "E-mail sem destinatário"},
        {"missing file", [](TZOReMailSmtp& x) { x.AddAttachment(QStringLiteral("/nao/existe.pdf")); },
         "Anexo não encontrado: /nao/existe.pdf"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TZOReMailSmtp x;
        Conta(x, livre);
        x.AddAddress(QStringLiteral("cliente@x.example"));
        EXPECT_EQ(test::MensagemDe([&] {
                      c.ajuste(x);
                      x.Send();
                  }),
                  QString::fromUtf8(c.erro));
    }
}
