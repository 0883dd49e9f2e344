// The web lookups and the maker's API against the one HTTPS stand-in on loopback: which
// service answers a postal code and how failures read, the city code, the maker's default SMTP
// account as it is stored, the certificate report's log entry and the refusal of a server the
// station does not trust.
#include "core/Exceptions.h"
#include "core/uApiFabricante.h"
#include "core/uConfigIni.h"
#include "core/uConfiguracaoXML.h"
#include "core/uConsultaCep.h"
#include "core/uHttpRequest.h"
#include "core/uSegredos.h"
#include "core/uServicosMenu.h"
#include "support/MensagemErro.h"
#include "support/ScriptedResponder.h"
#include "support/SimuladorWeb.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

using namespace zunfo;
using test::SimuladorWeb;

namespace {

// Collects what is logged under the folder "request-http" for as long as it lives; entries for
// other folders are dropped. Names and texts are appended together, so the same index in both
// lists belongs to one entry.
struct CapturaLog {
    QStringList textos;
    QStringList arquivos;
    CapturaLog() {
        // The writer keeps a pointer to this object, so the object has to stay where it was built
        // and must not be copied in its place.
        THttpRequest::SetLogWriter([this](const QString& arquivo, const QString& pasta, const QString& texto) {
            if (pasta == QLatin1String("request-http")) {
                arquivos << arquivo;
                textos << texto;
            }
        });
    }
    // Without this the static writer would go on pointing at lists that no longer exist.
    ~CapturaLog() { THttpRequest::SetLogWriter(nullptr); }
};

// The last value is the city code, which the tests expect back as text in CodigoIBGE and as the
// number 3550308 from doConsultaCodigoIBGE.
const test::TEnderecoSimulado kSe{QStringLiteral("Praça da Sé"), QStringLiteral("Sé"), QStringLiteral("São Paulo"),
                                  QStringLiteral("SP"), QStringLiteral("3550308")};

// Returns the value exactly as it stands in the settings file, so a test can see that a password
// is enciphered there. doLeContaEmail gives the readable one.
QString conta(const char* nome) { return LerStringXML(QString::fromLatin1(nome), TServicosMenu::ArquivoCFG()); }

// GoogleTest builds a new fixture for each test, so registered addresses, switched-off services
// and recorded requests do not carry over. Members are built in the order written and destroyed in
// reverse.
class Web : public ::testing::Test {
protected:
    test::TestHome home;
    test::ScriptedResponder dialogos;
    SimuladorWeb web;
};

}  // namespace

TEST_F(Web, PostalCodeGoesToTheSecondServiceAndFailuresReadAsTheUserSeesThem) {
    // Only OpenCEP knows it, and ViaCEP is down: found, nothing raised.
    web.Registra(QStringLiteral("01001000"), kSe, true);
    web.SetViaCepFora(true);
    // Blanks and the dash are removed before the code goes into the request path, as the targets
    // below show, yet the result carries it formatted as 01001-000.
    const TEndereco e = TConsultaCep::DoConsultaCEP(QStringLiteral(" 01001-000 "));
    EXPECT_TRUE(e.EnderecoOK);
    EXPECT_EQ(e.Municipio, "São Paulo");
    EXPECT_EQ(e.Logradouro, "Praça da Sé");
    EXPECT_EQ(e.CodigoIBGE, "3550308");
    EXPECT_EQ(e.UF, "SP");
    EXPECT_EQ(e.CEP, "01001-000");
    QStringList caminhos;
    for (const auto& r : web.Servidor().Requests()) caminhos << QString::fromLatin1(r.target);
    // The order matters: the first service is tried and recorded even though it is down, and only
    // then is the second asked.
    EXPECT_EQ(caminhos, (QStringList{"/ws/01001000/json/", "/v1/01001000"}));

    // Both answer 404: the text ends in the user's words.
    web.SetViaCepFora(false);
    // The outage has to be lifted first, so that this case is a 404 answer and not a service that
    // is down.
    web.SetViaCep404(true);
    const QString ambos = test::MensagemDe([] { TConsultaCep::DoConsultaCEP(QStringLiteral("99999999")); });
    EXPECT_TRUE(ambos.endsWith(QStringLiteral("\r\nCEP não encontrado"))) << ambos.toStdString();

    // The first service simply finds nothing and the second is switched off: no error.
    web.SetViaCep404(false);
    TConfigIni::GravaBoolean(QStringLiteral("GERAL"), QStringLiteral("CONSULTAR_SEGUNDO_WS_CEP"), false);
    // Requests pile up over the whole test, so the count before the lookup is the base. Both
    // checks below use the same base: the first lookup adds one request, the blank code adds none.
    const int antes = web.Servidor().Requests().size();
    EXPECT_FALSE(TConsultaCep::DoConsultaCEP(QStringLiteral("88888888")).EnderecoOK);
    EXPECT_EQ(web.Servidor().Requests().size(), antes + 1) << "OpenCEP is not asked";
    EXPECT_FALSE(TConsultaCep::DoConsultaCEP(QStringLiteral("  ")).EnderecoOK);
    EXPECT_EQ(web.Servidor().Requests().size(), antes + 1) << "an empty code asks nobody";
}

TEST_F(Web, CityCodeOfAPostalCodeIsZeroWheneverItCannotBeHad) {
    web.Registra(QStringLiteral("01001000"), kSe);
    EXPECT_EQ(TdmApiFabricante::doConsultaCodigoIBGE(QStringLiteral("01001-000")), 3550308);
    // A copy, so the lookups that follow cannot change what is checked here.
    const auto pedido = web.Servidor().Requests().last();
    EXPECT_EQ(pedido.target, "/ws/01001000/json/");
    EXPECT_EQ(pedido.Header("User-Agent"), "Mozilla/3.0 (compatible; IndyLibrary)");
    // This code was never registered. The service does answer, but with an error mark instead of
    // an address, and that also becomes 0.
    EXPECT_EQ(TdmApiFabricante::doConsultaCodigoIBGE(QStringLiteral("12345678")), 0);  // {"erro": "true"}
    web.SetViaCepFora(true);
    EXPECT_EQ(TdmApiFabricante::doConsultaCodigoIBGE(QStringLiteral("01001000")), 0);
    EXPECT_EQ(TdmApiFabricante::doConsultaCodigoIBGE(QString()), 0);
}

TEST_F(Web, TheMakersSmtpAccountIsStoredWithItsPasswordEnciphered) {
    // Host, user and password travel in Base64 in the answer; the port and the security word
    // travel as plain text.
    const auto b64 = [](const char* s) { return QByteArray(s).toBase64(); };
    web.SetContaSmtp("{\"servidor_smtp\":\"" + b64("smtp.provedor.example") + "\",\"usuario_smtp\":\"" +
                     b64("apikey") + "\",\"senha_smtp\":\"" + b64("SG.segredo-do-fabricante") +
                     "\",\"porta_smtp\":\"587\",\"autenticacao_smtp\":\"TLS\"}");
    TdmApiFabricante::doRequestSMTP();
    EXPECT_EQ(web.Servidor().Requests().last().target, "/api/consulta/consulta_smtp.php");
    EXPECT_EQ(conta("SERVIDOR_SMTP"), "smtp.provedor.example");
    EXPECT_EQ(conta("USUARIO_SMTP"), "apikey");
    EXPECT_EQ(conta("PORTA_SMTP"), "587");
    // The word is turned into a digit before it is stored: "TLS" becomes 2, "SSL" 1 and "NONE" 0.
    EXPECT_EQ(conta("AUTENTICACAO"), "2");
    // Three views of one password: the stored value is recognised as enciphered, the clear text
    // appears nowhere in the file, and reading the account gives the original back.
    EXPECT_TRUE(TSegredos::IsCifrado(conta("SENHA_SMTP")));
    EXPECT_FALSE(home.Read(QStringLiteral("CONF/CONFIGURACAO.XML")).contains("SG.segredo-do-fabricante"));
    EXPECT_EQ(TdmApiFabricante::doLeContaEmail().Senha, "SG.segredo-do-fabricante");

    // A word the program does not know leaves "AUTENTICACAO" as it was, the rest is stored.
    struct Caso {
        // The order of the rows is part of the test. "STARTTLS" expects the 2 left by the "TLS"
        // above, and "starttls" expects the 0 left by "NONE"; moving a row changes what is
        // expected.
        const char* palavra;
        const char* esperado;
    } casos[] = {{"STARTTLS", "2"}, {"SSL", "1"}, {"NONE", "0"}, {"starttls", "0"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.palavra);
        web.SetContaSmtp("{\"servidor_smtp\":\"" + b64("smtp.outro.example") + "\",\"usuario_smtp\":\"" + b64("u") +
                         "\",\"senha_smtp\":\"" + b64("senha-nova") + "\",\"porta_smtp\":\"465\",\"autenticacao_smtp\":\"" +
                         c.palavra + "\"}");
        TdmApiFabricante::doRequestSMTP();
        EXPECT_EQ(conta("SERVIDOR_SMTP"), "smtp.outro.example");
        EXPECT_EQ(conta("PORTA_SMTP"), "465");
        EXPECT_EQ(conta("AUTENTICACAO"), c.esperado);
    }

    // Failures, each with the lookup's tag; a bad answer stores nothing.
    web.SetContaSmtp("{\"servidor_smtp\":\"@@@\",\"usuario_smtp\":\"\",\"senha_smtp\":\"\",\"porta_smtp\":\"25\"}");
    // "@@@" is not Base64. The answer also carries port 25, so finding 465 from the loop above
    // still in place shows that the failure came before anything was written.
    EXPECT_TRUE(test::MensagemDe([] { TdmApiFabricante::doRequestSMTP(); }).startsWith(QStringLiteral("[ERRO AO CONSULTAR:] ")));
    EXPECT_EQ(conta("PORTA_SMTP"), "465");
    web.SetContaSmtp({});
    EXPECT_EQ(test::MensagemDe([] { TdmApiFabricante::doRequestSMTP(); }),
              QStringLiteral("[ERRO AO CONSULTAR:] Consulta não retornou dados !"));
    web.SetInternet(false);
    EXPECT_EQ(test::MensagemDe([] { TdmApiFabricante::doRequestSMTP(); }),
              QStringLiteral("[ERRO AO CONSULTAR:] Você não possui Conexão com a Internet !"));
}

// The host decides the sender. On smtp.sendgrid.net it is the default fiscal address, or
// REMETENTE_FISCAL once that is set; on another host it is the user name, with no reply address,
// even though REMETENTE_FISCAL is still filled in.
TEST_F(Web, MailAccountReadsTheFixedSenderOnTheProvidersHostAndRefusesBadNumbers) {
    const auto grava = [](const char* nome, const QString& valor) { TServicosMenu::GravaString(QString::fromLatin1(nome), valor); };
    grava("SERVIDOR_SMTP", QStringLiteral("smtp.sendgrid.net"));
    grava("USUARIO_SMTP", QStringLiteral("apikey"));
    grava("REMETENTE", QStringLiteral("Cantina"));
    grava("SENHA_SMTP", QStringLiteral("senha-em-claro"));
    grava("PORTA_SMTP", QStringLiteral("465"));
    grava("AUTENTICACAO", QStringLiteral("1"));
    TContaEmail c = TdmApiFabricante::doLeContaEmail();
    EXPECT_EQ(c.De, TdmApiFabricante::RemetenteFiscalPadrao);
    EXPECT_EQ(c.ResponderPara, TdmApiFabricante::RemetenteFiscalPadrao);
    EXPECT_EQ(c.Usuario, "apikey");
    EXPECT_EQ(c.Senha, "senha-em-claro");
    EXPECT_EQ(c.Porta, 465);
    // The stored digit selects the kind of connection: 1 is implicit TLS and 2 is STARTTLS.
    EXPECT_EQ(c.Seguranca, TContaEmail::TSeguranca::Implicita);
    EXPECT_TRUE(TSegredos::IsCifrado(conta("SENHA_SMTP"))) << "a password in clear from an older file is stored enciphered";
    // Only the password is replaced; the text around it stays readable.
    EXPECT_EQ(TSegredos::Oculta(QStringLiteral("x senha-em-claro y")), "x ***** y");

    TConfigIni::GravaString(QStringLiteral("GERAL"), QStringLiteral("REMETENTE_FISCAL"), QStringLiteral("nfe@loja.example"));
    grava("AUTENTICACAO", QStringLiteral("2"));
    c = TdmApiFabricante::doLeContaEmail();
    EXPECT_EQ(c.De, "nfe@loja.example");
    EXPECT_EQ(c.Seguranca, TContaEmail::TSeguranca::StartTLS);
    grava("SERVIDOR_SMTP", QStringLiteral("smtp.loja.example"));
    c = TdmApiFabricante::doLeContaEmail();
    EXPECT_EQ(c.De, "apikey");
    EXPECT_TRUE(c.ResponderPara.isEmpty());

    // The file must hold a digit. "TLS" is valid in the maker's answer but not here, and an empty
    // or blank value is an error rather than a default.
    for (const char* valor : {"", "TLS", " "}) {
        SCOPED_TRACE(valor);
        grava("AUTENTICACAO", QString::fromLatin1(valor));
        EXPECT_TRUE(test::MensagemDe([] { TdmApiFabricante::doLeContaEmail(); })
                        .startsWith(QStringLiteral("Erro ao configurar E-mail ! \r\n")));
    }
}

TEST_F(Web, CertificateExpiryIsReportedAndOnlyLogged) {
    // Must exist before the call, since it only sees entries written after it is installed.
    CapturaLog log;
    TdmApiFabricante::DoEnviaVencimentoCertificado(QDate(2027, 3, 9), QStringLiteral("11.222.333/0001-81"));
    // The tax number is reduced to its 14 digits and the date is written year first. The second
    // call further down passes bare digits.
    EXPECT_EQ(web.Servidor().Requests().last().target, "/api/v1/public/certificado/11222333000181/2027-03-09");
    ASSERT_EQ(log.textos.size(), 1);
    const QStringList linhas = log.textos[0].split(QStringLiteral("\r\n"));
    // The entry is one text with CRLF between its lines, and its fifth line is there even when
    // nothing failed, with nothing after the colon.
    ASSERT_EQ(linhas.size(), 5);
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("Data/Hora : ")));
    EXPECT_EQ(linhas[1], "URL       : " + web.Servidor().Url(QStringLiteral("/api/v1/public/certificado/11222333000181/2027-03-09")));
    EXPECT_EQ(linhas[2], "StatusCode: 200");
    EXPECT_EQ(linhas[3], "Ação      : DoEnviaVencimentoCertificado");
    EXPECT_EQ(linhas[4], "Exception : ");
    EXPECT_TRUE(log.arquivos[0].startsWith(QStringLiteral("log_REQUEST_")));

    // A server nobody answers on: status -1 and the failure, nothing raised.
    TConfigIni::GravaString(QStringLiteral("GERAL"), QStringLiteral("URL_API_CONSULTA"),
                            QStringLiteral("https://127.0.0.1:%1").arg(test::LoopbackServer::RefusedPort()));
    EXPECT_NO_THROW(TdmApiFabricante::DoEnviaVencimentoCertificado(QDate(2027, 3, 9), QStringLiteral("11222333000181")));
    ASSERT_EQ(log.textos.size(), 2);
    EXPECT_TRUE(log.textos[1].contains(QStringLiteral("\r\nStatusCode: -1\r\n")));
    // Something must follow the colon this time, namely the text of the failure.
    EXPECT_FALSE(log.textos[1].endsWith(QStringLiteral("Exception : ")));
}

TEST_F(Web, AServerTheStationDoesNotTrustIsRefused) {
    // The address is registered, so a lookup that got through would succeed; the failure can only
    // come from the connection.
    web.Registra(QStringLiteral("01001000"), kSe);
    TConfigIni::GravaString(QStringLiteral("GERAL"), QStringLiteral("ARQUIVO_CA_WEB"), QString());
    // With the second service off, the outcome rests on the first one alone.
    TConfigIni::GravaBoolean(QStringLiteral("GERAL"), QStringLiteral("CONSULTAR_SEGUNDO_WS_CEP"), false);
    // The text compared with is what MensagemDe gives when nothing was raised, so being different
    // means that an exception came.
    EXPECT_NE(test::MensagemDe([] { TConsultaCep::DoConsultaCEP(QStringLiteral("01001000")); }),
              QStringLiteral("(nada foi levantado)"));
    // The same refusal raises nothing here, because this lookup turns its failures into 0.
    EXPECT_EQ(TdmApiFabricante::doConsultaCodigoIBGE(QStringLiteral("01001000")), 0);
    EXPECT_TRUE(web.Servidor().Requests().isEmpty()) << "no request passed the handshake";
}
