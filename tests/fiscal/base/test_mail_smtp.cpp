// The mail component against a loopback SMTP stand-in: the dialogue, the recipients, the MIME
// message with its attachments, the login, and the server's refusals as clear errors.
#include "fiscal/base/uZOReMailSmtp.h"
#include "support/MensagemErro.h"
#include "support/SimuladorSmtp.h"
#include "support/TestHome.h"

#include "core/uServicosMenu.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>


using namespace zunfo;
using zunfo::test::SimuladorSmtp;
using zunfo::test::TModoSmtp;

namespace {

// Leaves out the recipients, so each test adds its own. The refusal cases call this first and then
// spoil one setting, which leaves a single cause for the error.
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
    // Takes the first occurrence of the marker. A missing marker gives an empty array, which fails
    // the comparisons with non-empty text below.
    const qsizetype i = mensagem.indexOf(marca);
    if (i < 0) return {};
    // The blank line after the marker ends the part's headers, so the marker may sit in whichever
    // header of the part; 4 skips the two line breaks themselves.
    const qsizetype inicio = mensagem.indexOf("\r\n\r\n", i) + 4;
    // A boundary line starts with two hyphens, and the standard base64 alphabet has no hyphen, so
    // the first pair after the headers ends the body. This works only for parts encoded as base64.
    const qsizetype fim = mensagem.indexOf("--", inicio);
    return QByteArray::fromBase64(mensagem.mid(inicio, fim - inicio).replace("\r\n", ""));
}

}  // namespace

TEST(MailSmtp, SendsOneMimeMessageWithItsAttachments) {
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("danfe.pdf"));
    {
        // The block ends the QFile's life, which flushes and closes it, so the attachment added by
        // path below finds all its bytes on disk.
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 teste");
    }
    // The two escaped bytes are one UTF-8 letter; the comparison with the decoded attachment shows
    // that they pass without a change of encoding.
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe>\xC3\xA3</NFe>";
    SimuladorSmtp servidor({}, TModoSmtp::Plano);
    {
        TZOReMailSmtp m;
        Conta(m, servidor.Porta());
        m.SetUsuario(QStringLiteral("loja"));
        m.SetSenha("s3gr3d0");
        // Comes after the server, sender and login are set, and the checks below still expect all
        // of them on the wire: Clear must leave the account alone.
        m.Clear();
        m.AddAddress(QStringLiteral("cliente@x.example"));
        m.AddCC(QStringLiteral("gerente@x.example"));
        m.AddBCC(QStringLiteral("arquivo@x.example"));
        m.AddReplyTo(QStringLiteral("sac@pizzaria.example"));
        // A line break in the subject could start a header of its own. It must become two spaces,
        // one each for CR and LF, so that the rest stays subject text.
        m.SetSubject(QStringLiteral("Sua NFC-e\r\nBcc: intruso@y.example"));
        m.SetBody({QStringLiteral("<p>Obrigado!</p>")});
        m.SetAltBody(QStringLiteral("Obrigado!"));
        QBuffer b(&xml);
        b.open(QIODevice::ReadOnly);
        m.AddAttachment(b, QStringLiteral("3524-nfe.xml"));
        m.AddAttachment(pdf);
        m.Send();
    }
    const QList<QByteArray> c = servidor.Comandos();
    ASSERT_GE(c.size(), 6);
    EXPECT_TRUE(c[0].startsWith("EHLO "));
    // The explicit 13 counts NUL, 4 letters, NUL and 7 characters; without it the array would end
    // at the leading NUL. The empty first field is the authorization identity of AUTH PLAIN.
    EXPECT_EQ(c[1], "AUTH PLAIN " + QByteArray("\0loja\0s3gr3d0", 13).toBase64());
    // The envelope names all three recipients, the blind copy included, in the order To, Cc, Bcc.
    EXPECT_EQ(c.mid(2, 4), QList<QByteArray>({"MAIL FROM:<loja@pizzaria.example>", "RCPT TO:<cliente@x.example>",
                                              "RCPT TO:<gerente@x.example>", "RCPT TO:<arquivo@x.example>"}));
    const QByteArray d = servidor.Mensagem();
    EXPECT_TRUE(d.contains("\r\nTo: cliente@x.example\r\nCc: gerente@x.example\r\nReply-To: sac@pizzaria.example\r\n"));
    EXPECT_TRUE(d.contains("From: =?UTF-8?B?" + QString::fromUtf8("Pizzaria Bella Nápoli").toUtf8().toBase64() +
                           "?= <loja@pizzaria.example>\r\n"));
    // The blind copy and the injected header stay out of the headers.
    EXPECT_FALSE(d.contains("arquivo@x.example"));
    EXPECT_TRUE(d.contains("\r\nSubject: Sua NFC-e  Bcc: intruso@y.example\r\n"));
    // Looks for a line break before the name, because the same letters do appear inside the
    // subject.
    EXPECT_FALSE(d.contains("\r\nBcc:"));
    EXPECT_EQ(Parte(d, "text/plain; charset=UTF-8"), "Obrigado!");
    EXPECT_EQ(Parte(d, "text/html; charset=UTF-8"), "<p>Obrigado!</p>");
    EXPECT_EQ(Parte(d, "filename=\"3524-nfe.xml\""), xml);
    EXPECT_EQ(Parte(d, "filename=\"danfe.pdf\""), "%PDF-1.4 teste");
}

TEST(MailSmtp, RefusalsAndMissingSettingsAreClearErrors) {
    {
        SimuladorSmtp servidor("RCPT", TModoSmtp::Plano);
        TZOReMailSmtp m;
        Conta(m, servidor.Porta());
        m.AddAddress(QStringLiteral("ninguem@x.example"));
        const QString e = test::MensagemDe([&] { m.Send(); });
        EXPECT_TRUE(e.startsWith(QStringLiteral("Falha ao enviar o e-mail: "))) << e.toStdString();
        EXPECT_TRUE(e.contains(QStringLiteral("550"))) << e.toStdString();
        EXPECT_TRUE(servidor.Mensagem().isEmpty());
    }
    int livre;
    {
        SimuladorSmtp s({}, TModoSmtp::Plano);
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
    // The port has no listener, so an exact text without the "Falha ao enviar o e-mail: " prefix
    // also shows that these checks come before the attempt to connect.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TZOReMailSmtp x;
        Conta(x, livre);
        x.AddAddress(QStringLiteral("cliente@x.example"));
        // The adjustment runs inside the guarded call because a missing file may raise from
        // AddAttachment or only from Send; either is accepted.
        EXPECT_EQ(test::MensagemDe([&] {
                      c.ajuste(x);
                      x.Send();
                  }),
                  QString::fromUtf8(c.erro));
    }
}

// The mail set-up from the stored account: "AUTENTICACAO" 2 sends over STARTTLS and 1 with TLS
// from the first byte, the server's certificate is always checked, and an account that cannot
// be read fails with the set-up's text.
TEST(MailSmtp, TheStoredAccountSendsOverTheTlsItNamesAndOnlyToATrustedServer) {
    test::TestHome home;
    for (TModoSmtp modo : {TModoSmtp::StartTLS, TModoSmtp::Implicito}) {
        SCOPED_TRACE(modo == TModoSmtp::StartTLS ? "STARTTLS" : "TLS from the start");
        SimuladorSmtp servidor({}, modo);
        servidor.GravaConta();
        {
            TZOReMailSmtp m;
            doConfiguraEmail(m);
            EXPECT_EQ(m.TLS(), modo == TModoSmtp::StartTLS ? TZOReMailTLS::mtStartTLS : TZOReMailTLS::mtImplicito);
            m.SetTimeOut(10000);
            m.AddAddress(QStringLiteral("contador@escritorio.example"));
            m.SetSubject(QStringLiteral("XML do mês"));
            m.SetBody({QStringLiteral("<p>Segue</p>")});
            m.Send();
        }
        EXPECT_TRUE(servidor.TlsIniciado());
        const QList<QByteArray> c = servidor.Comandos();
        // In the implicit mode encryption is up before the first command, so the STARTTLS command
        // must be missing there.
        EXPECT_EQ(c.contains("STARTTLS"), modo == TModoSmtp::StartTLS);
        EXPECT_TRUE(c.contains("MAIL FROM:<caixa@pizzaria.example>"));
        EXPECT_TRUE(servidor.Mensagem().contains("To: contador@escritorio.example"));
    }
    {
        // Without the test CA the server is a stranger: nothing is sent.
        SimuladorSmtp servidor;
        servidor.GravaConta();
        // Emptied after GravaConta and before doConfiguraEmail, so that the set-up reads the
        // account without this one setting.
        TServicosMenu::GravaString(QStringLiteral("ARQUIVO_CA_SMTP"), QString());
        TZOReMailSmtp m;
        doConfiguraEmail(m);
        m.SetTimeOut(10000);
        m.AddAddress(QStringLiteral("contador@escritorio.example"));
        EXPECT_TRUE(test::MensagemDe([&] { m.Send(); }).startsWith(QStringLiteral("Falha ao enviar o e-mail: ")));
        EXPECT_TRUE(servidor.Mensagem().isEmpty());
        EXPECT_FALSE(servidor.Comandos().contains("MAIL FROM:<caixa@pizzaria.example>"));
    }
    // The rest of the account stays stored from the block above; the empty value alone must make
    // doConfiguraEmail raise, before a Send is tried.
    TServicosMenu::GravaString(QStringLiteral("AUTENTICACAO"), QString());
    TZOReMailSmtp m;
    EXPECT_TRUE(test::MensagemDe([&] { doConfiguraEmail(m); }).startsWith(QStringLiteral("Erro ao configurar E-mail ! \r\n")));
}
