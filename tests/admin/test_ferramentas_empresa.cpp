// The company page's download of the establishment's data from the customer-data stand-in,
// the maker's default mail account and the test message over STARTTLS and SSL, with the
// statuses on the screen and a refused login shown.
#include "ConfiguracaoBanco.h"

#include "admin/forms/uConfiguracao.h"
#include "admin/uFerramentasEmpresa.h"
#include "support/SimuladorSmtp.h"
#include "support/SimuladorWeb.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QUrlQuery>
#include <mutex>

using namespace zunfo;
using namespace zunfo::admin;
using namespace zunfo::test;

namespace {

const char* kCnpjValido = "11222333000181";
const char* kCpfValido = "52998224725";

// In the mail account's JSON the server, user and password travel as base64, while the port and
// the authentication name are plain text.
QByteArray b64(const char* s) { return QByteArray(s).toBase64(); }

class FerramentasEmpresa : public ConfiguracaoBanco {
protected:
    void SetUp() override {
        ConfiguracaoBanco::SetUp();
        web = std::make_unique<SimuladorWeb>();
        // These values come back decoded in the tests below: porta_smtp becomes the number 587 in
        // edtPorta and the "TLS" of autenticacao_smtp becomes 2 in rgAutenticacao.
        web->SetContaSmtp("{\"servidor_smtp\":\"" + b64("smtp.provedor.example") + "\",\"usuario_smtp\":\"" + b64("conta@provedor.example") +
                          "\",\"senha_smtp\":\"" + b64("s3nha") + "\",\"porta_smtp\":\"587\",\"autenticacao_smtp\":\"TLS\"}");
    }
    void TearDown() override {
        TEmailTeste::AguardaEnvios();
        web.reset();
        ConfiguracaoBanco::TearDown();
    }
    int pedidosDados() const {
        int n = 0;
        for (const RecordedRequest& r : web->Servidor().Requests())
            if (r.Path() == "/api/consulta/dados_cliente.php") ++n;
        return n;
    }
    // Builds the customer JSON, leaving out the member named in sem. With nullptr the six members
    // are there; corpo("bairro") gives a body that is still valid JSON but lacks that one name.
    static QByteArray corpo(const char* sem = nullptr) {
        QByteArray j = "{";
        const QList<QPair<const char*, const char*>> membros = {{"nome", "CANTINA DO ZE LTDA"}, {"ie", "123456789"}, {"cep", "13010-000"},
                                                                 {"numero", "45"}, {"bairro", "CENTRO"}, {"assinatura", "QVNTSU5BVFVSQQ=="}};
        for (const auto& [m, v] : membros) {
            if (sem && qstrcmp(sem, m) == 0) continue;
            // The size is 1 while j holds just the opening brace, so the comma goes before the
            // second and later members, even when the first one is left out.
            if (j.size() > 1) j += ",";
            j += "\"" + QByteArray(m) + "\":\"" + QByteArray(v) + "\"";
        }
        return j + "}";
    }
    std::unique_ptr<SimuladorWeb> web;
};

// The document is checked before anything is asked: a wrong CNPJ or CPF warns; 12 digits and
// the valid ones go on to the question and the request.
TEST_F(FerramentasEmpresa, DocumentChecks) {
    // The number of digits picks the check. The two rejected numbers differ from the accepted ones
    // just in the last check digit (82 against 81, 26 against 25), so a test of length alone would
    // let them through. An empty document gets the CNPJ message.
    const struct {
        const char* documento;
        const char* aviso;  // nullptr: the request is made
    } casos[] = {
        {"", "Informe um CNPJ válido do Cliente !"},
        {"11.222.333/0001-82", "Informe um CNPJ válido do Cliente !"},
        {"529.982.247-26", "Informe um CPF válido do Cliente !"},
        {"11.222.333/0001-81", nullptr},
        {"529.982.247-25", nullptr},
        {"112223330001", nullptr},  // 12 digits: no check
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.documento);
        // Clearing per row keeps a dialog of the previous row from satisfying this row's title and
        // text checks.
        responder.Clear();
        const int antes = pedidosDados();
        TConfiguracaoDados d;
        d.SetValor(QStringLiteral("CNPJ"), QString::fromLatin1(c.documento));
        if (c.aviso) {
            EXPECT_FALSE(TDadosEmpresaServidor::Baixa(d));
            EXPECT_EQ(responder.LastTitle(), QStringLiteral("ALERTA"));
            EXPECT_EQ(responder.LastText(), QString::fromUtf8(c.aviso));
            EXPECT_EQ(pedidosDados(), antes);
        } else {
            // 6 is the "yes" to the question asked before the request.
            responder.Answer(6);
            EXPECT_FALSE(TDadosEmpresaServidor::Baixa(d));  // nothing registered: not found
            EXPECT_EQ(pedidosDados(), antes + 1);
            // The message shows the number stripped to its digits, so 11.222.333/0001-81 appears
            // as 11222333000181. The word CNPJ stays in the text even when a CPF was typed.
            EXPECT_EQ(responder.LastText(), QStringLiteral("Não foram encontradas informações para esse CNPJ %1 !")
                                                .arg(QString::fromLatin1(c.documento).remove(QRegularExpression(QStringLiteral("[^0-9]")))));
        }
    }
    // "no" to the question asks nothing
    TConfiguracaoDados d;
    // A valid number, so nothing but the refused question can stop the request.
    d.SetValor(QStringLiteral("CNPJ"), QString::fromLatin1(kCnpjValido));
    responder.Answer(2);
    const int antes = pedidosDados();
    EXPECT_FALSE(TDadosEmpresaServidor::Baixa(d));
    EXPECT_EQ(pedidosDados(), antes);
}

// The answers: the members into the company's controls, the mail account, the SAT signature;
// a body of 10 bytes, another status, a missing member and broken JSON.
TEST_F(FerramentasEmpresa, DownloadAnswers) {
    // Two kinds of failure are told apart. A short body or a status other than 200 means "not
    // found" and gives "ALERTA"; a body that is accepted but cannot be read to its end gives
    // "ERRO". The short body {"nome":1} is valid JSON of exactly 10 bytes, so it is its length
    // that rejects it.
    const struct {
        const char* nome;
        Reply resposta;
        int tipoCupom;
        const char* titulo;
        const char* texto;  // nullptr: only the title is checked
        bool baixou;
    } casos[] = {
        {"complete", Reply::With(200, corpo()), 0, "MENSAGEM DO SISTEMA", "Informações baixadas com sucesso !", true},
        {"complete, NFC-e", Reply::With(200, corpo()), 1, "MENSAGEM DO SISTEMA", "Informações baixadas com sucesso !", true},
        {"10 bytes", Reply::With(200, "{\"nome\":1}"), 0, "ALERTA", "Não foram encontradas informações para esse CNPJ 11222333000181 !", false},
        {"404", Reply::With(404, corpo()), 0, "ALERTA", "Não foram encontradas informações para esse CNPJ 11222333000181 !", false},
        {"missing member", Reply::With(200, corpo("bairro")), 0, "ERRO", nullptr, false},
        {"broken JSON", Reply::With(200, "{\"nome\":\"CANTINA\", \"ie\": "), 0, "ERRO", nullptr, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each row starts without the file an earlier row may have written, so the values checked
        // come from this row's download.
        QFile::remove(arquivoCfg());
        // Registered under the bare digits while the page holds the punctuated number, so the
        // reply is found only if the tool strips the punctuation before asking.
        web->RegistraDadosCliente(QString::fromLatin1(kCnpjValido), c.resposta);
        responder.Clear();
        responder.Answer(6);
        TConfiguracaoDados d;
        d.SetValor(QStringLiteral("CNPJ"), QStringLiteral("11.222.333/0001-81"));
        d.SetValor(QStringLiteral("rgEmiteCupom"), c.tipoCupom);
        // A marker value: the NFC-e row can then prove that the old signature was kept, which an
        // empty control could not show.
        d.SetValor(QStringLiteral("edAssSWH"), QStringLiteral("ANTERIOR"));
        EXPECT_EQ(TDadosEmpresaServidor::Baixa(d), c.baixou);
        EXPECT_EQ(responder.LastTitle(), QString::fromUtf8(c.titulo)) << responder.LastText().toStdString();
        if (c.texto) EXPECT_EQ(responder.LastText(), QString::fromUtf8(c.texto));
        else EXPECT_FALSE(responder.LastText().isEmpty());
        // The name is wrapped in QByteArray to compare the text; == between two const char* would
        // compare addresses.
        if (QByteArray(c.nome) == "missing member") {
            // what was copied before the error stays
            EXPECT_EQ(d.Valor(QStringLiteral("RAZAO_SOCIAL")).toString(), QStringLiteral("CANTINA DO ZE LTDA"));
            // nome, cep and numero are copied although bairro is missing: the members go into the
            // controls one by one, with no undo when a later one fails.
            EXPECT_EQ(d.Valor(QStringLiteral("edNUMERO")).toString(), QStringLiteral("45"));
            EXPECT_EQ(d.Valor(QStringLiteral("edBAIRRO")).toString(), QString());
        }
        if (!c.baixou) continue;
        EXPECT_EQ(d.Valor(QStringLiteral("RAZAO_SOCIAL")).toString(), QStringLiteral("CANTINA DO ZE LTDA"));
        // The body has a single name, and it fills both the legal and the trade name.
        EXPECT_EQ(d.Valor(QStringLiteral("NOME_FANTASIA")).toString(), QStringLiteral("CANTINA DO ZE LTDA"));
        EXPECT_EQ(d.Valor(QStringLiteral("IE")).toString(), QStringLiteral("123456789"));
        EXPECT_EQ(d.Valor(QStringLiteral("edCEP")).toString(), QStringLiteral("13010-000"));
        EXPECT_EQ(d.Valor(QStringLiteral("edBAIRRO")).toString(), QStringLiteral("CENTRO"));
        // The values from here to rgAutenticacao are not in the customer body: a successful
        // download also fetches the mail account and decodes it.
        EXPECT_EQ(d.Valor(QStringLiteral("edtSMTP")).toString(), QStringLiteral("smtp.provedor.example"));
        EXPECT_EQ(d.Valor(QStringLiteral("edtSenha")).toString(), QStringLiteral("s3nha"));
        EXPECT_EQ(d.Valor(QStringLiteral("edtPorta")).toInt(), 587);
        EXPECT_EQ(d.Valor(QStringLiteral("rgAutenticacao")).toInt(), 2);
        // With coupon type 0 the signature, the software house's CNPJ and the sender's name are
        // filled in. With type 1 the signature of the reply is ignored.
        if (c.tipoCupom == 0) {
            EXPECT_EQ(d.Valor(QStringLiteral("edAssSWH")).toString(), QStringLiteral("QVNTSU5BVFVSQQ=="));
            EXPECT_EQ(d.Valor(QStringLiteral("edSWHCNPJ")).toString(), QString::fromLatin1(TDadosEmpresaServidor::CnpjSoftwareHousePadrao));
            EXPECT_EQ(d.Valor(QStringLiteral("edtNomeRemetente")).toString(), QStringLiteral("CANTINA DO ZE LTDA"));
        } else {
            EXPECT_EQ(d.Valor(QStringLiteral("edAssSWH")).toString(), QStringLiteral("ANTERIOR"));
        }
    }
    // the request as the service expects it
    const RecordedRequest r = web->Servidor().Requests().last();
    EXPECT_EQ(QUrlQuery(QString::fromUtf8(r.Query())).queryItemValue(QStringLiteral("cnpj")), QString::fromLatin1(kCnpjValido));
    // The list also holds the mail account requests, so the headers are checked on requests picked
    // by path.
    QList<RecordedRequest> dados;
    for (const RecordedRequest& x : web->Servidor().Requests())
        if (x.Path() == "/api/consulta/dados_cliente.php") dados << x;
    // Must stop the test here, since last() on an empty list is not allowed.
    ASSERT_FALSE(dados.isEmpty());
    EXPECT_EQ(dados.last().Header("Accept"), QByteArray("text/html, */*"));
    EXPECT_EQ(dados.last().Header("User-Agent"), QByteArray("Mozilla/3.0 (compatible; IndyLibrary)"));
    (void)kCpfValido;
}

// "Atualizar Configurações SMTP": the maker's account into the page; a failure shows "ERRO".
TEST_F(FerramentasEmpresa, DefaultMailAccount) {
    TConfiguracaoDados d;
    // Uses the account registered in SetUp; no customer request or document is needed for this
    // button.
    EXPECT_TRUE(AtualizaContaSmtp(d));
    EXPECT_EQ(responder.LastTitle(), QStringLiteral("ATUALIZADO COM SUCESSO"));
    EXPECT_EQ(responder.LastText(), QStringLiteral("Configurações SMTP atualizadas !"));
    EXPECT_EQ(d.Valor(QStringLiteral("edtUsuario")).toString(), QStringLiteral("conta@provedor.example"));
    EXPECT_EQ(d.Valor(QStringLiteral("edtSenha")).toString(), QStringLiteral("s3nha"));
    // With the account emptied the same call has to fail, which shows that the first result came
    // from the service and not from values kept on the page.
    web->SetContaSmtp({});
    EXPECT_FALSE(AtualizaContaSmtp(d));
    EXPECT_EQ(responder.LastTitle(), QStringLiteral("ERRO"));
}

// The eight checks of the test message, in order, each stopping it.
TEST_F(FerramentasEmpresa, TestMessageChecks) {
    // campos and textos run in parallel: entry n of one is the message for entry n of the other,
    // so a new field needs an entry in both and a higher bound in the two loops.
    const char* campos[] = {"edtSMTP", "edtUsuario", "edtSenha", "edtPorta", "edtNomeRemetente", "edtEmailRemetente", "edtAssunto", "edtEmailTeste"};
    const char* textos[] = {"Informe o endereço do servidor SMTP !", "Informe o usuário da conta de e-mail !", "Informe a senha da conta de e-mail !",
                            "Informe a porta do servidor SMTP !", "Informe o nome do Estabelecimento !", "Informe o e-mail do Estabelecimento !",
                            "Informe o assunto do e-mail !", "Informe o e-mail de teste !"};
    for (int vazio = 0; vazio < 8; ++vazio) {
        SCOPED_TRACE(campos[vazio]);
        TConfiguracaoDados d;
        // Fills the eight fields and spoils one of them. Text fields get two blanks, which must
        // count as empty, and the port gets 0. With vazio = 3 the port is 0, the other seven are
        // filled and the port's message is expected.
        for (int k = 0; k < 8; ++k) {
            const QString c = QString::fromLatin1(campos[k]);
            if (c == QLatin1String("edtPorta")) d.SetValor(c, k == vazio ? 0 : 587);
            else d.SetValor(c, k == vazio ? QStringLiteral("  ") : QStringLiteral("x@y.example"));
        }
        int chamadas = 0;
        EXPECT_FALSE(TEmailTeste::Envia(d, [&](int, const QString&) { ++chamadas; }));
        EXPECT_EQ(responder.LastTitle(), QStringLiteral("ERRO"));
        EXPECT_EQ(responder.LastText(), QString::fromUtf8(textos[vazio]));
        // The status callback was not called, so the check stopped the message before any sending
        // step was reported.
        EXPECT_EQ(chamadas, 0);
    }
}

// The test message reaches the stand-in over STARTTLS and over SSL from the first byte, its
// statuses shown on lblStatus and the success dialog; a refused login shows its error.
TEST_F(FerramentasEmpresa, TestMessageIsSentInTheBackground) {
    const struct {
        const char* nome;
        TModoSmtp modo;
        QByteArray recusa;
    } casos[] = {{"STARTTLS", TModoSmtp::StartTLS, {}}, {"SSL", TModoSmtp::Implicito, {}}, {"refused login", TModoSmtp::StartTLS, "AUTH"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        SimuladorSmtp servidor(c.recusa, c.modo);
        servidor.GravaConta();
        responder.Clear();
        TfrmConfiguracao f(nullptr, -1);
        f.show();
        QApplication::processEvents();
        f.findChild<QLineEdit*>(QStringLiteral("edtEmailRemetente"))->setText(QStringLiteral("contato@pizzaria.example"));
        f.findChild<QLineEdit*>(QStringLiteral("edtNomeRemetente"))->setText(QStringLiteral("Pizzaria"));
        f.findChild<QLineEdit*>(QStringLiteral("edtAssunto"))->setText(QStringLiteral("Teste"));
        f.findChild<QLineEdit*>(QStringLiteral("edtEmailTeste"))->setText(QStringLiteral("dono@pizzaria.example"));
        ASSERT_TRUE(f.Aciona(QStringLiteral("btnTestarEmail")));
        // Waiting for the send is not enough: the label and the dialog belong to this thread and
        // are updated when its events are processed. The second pass picks up events posted during
        // the first.
        TEmailTeste::AguardaEnvios();
        QApplication::processEvents();
        QApplication::processEvents();
        if (c.recusa.isEmpty()) {
            EXPECT_EQ(f.lblStatus->text(), QStringLiteral("Enviado com sucesso!"));
            EXPECT_EQ(responder.LastTitle(), QStringLiteral("MENSAGEM DO SISTEMA"));
            EXPECT_EQ(responder.LastText(), QStringLiteral("E-mail enviado com sucesso !"));
            EXPECT_TRUE(servidor.TlsIniciado());
            EXPECT_TRUE(servidor.Comandos().contains("RCPT TO:<dono@pizzaria.example>"));
            QByteArray decodificado;  // however the component encodes the body
            // Decodes line by line and joins the results. A full base64 line of 76 characters
            // yields 57 whole bytes, so the text stays unbroken across lines. Header lines decode
            // to junk, which does not disturb a search by contains; the raw message is searched
            // too, for an unencoded body.
            for (const QByteArray& parte : servidor.Mensagem().split('\n')) decodificado += QByteArray::fromBase64(parte.trimmed());
            EXPECT_TRUE((servidor.Mensagem() + decodificado).contains("<h1>Mensagem de Teste enviada pelo Sistema</h1>"));
            EXPECT_TRUE(servidor.Mensagem().contains("contato@pizzaria.example"));  // reply-to
        } else {
            EXPECT_EQ(f.lblStatus->text(), QStringLiteral("Falha no envio do e-mail."));
            EXPECT_EQ(responder.LastTitle(), QStringLiteral("ERRO"));
            EXPECT_FALSE(responder.LastText().contains(QStringLiteral("segredo-smtp")));
        }
    }
    EXPECT_EQ(TextoStatusEnvio(pmsLoginSMTP), QStringLiteral("Logando no servidor de e-mail ..."));
    // A stage without wording of its own gives an empty text.
    EXPECT_TRUE(TextoStatusEnvio(pmsSendCC).isEmpty());
}

}  // namespace
