// The certificate boxes of the NF-e and NFC-e pages with certificates the openssl command line
// made for the test: loading a PFX into the company row with its password prompt, the serial
// and the information dialog as the command line prints them, wrong passwords and damaged
// files, a cancelled prompt, removal, a path in the serial box, the store's chooser for A3, and
// the tax authority's status service against its simulator.
#include "ConfiguracaoBanco.h"

#include "admin/uConfiguracaoFiscal.h"
#include "core/Exceptions.h"
#include "core/uCifraSegredos.h"
#include "core/uSegredos.h"
#include "fiscal/base/uDFeWinCrypt.h"
#include "support/SimuladorSefaz.h"
#include "support/TestPKI.h"

#include <QFile>

using namespace zunfo;
using namespace zunfo::admin;
using namespace zunfo::test;

namespace {

// The information dialog's text parts its lines with a lone carriage return, without a line feed,
// so informacoes() has to join them with this character for the exact comparison to hold.
const QChar kCR(13);

class CertificadoConfiguracao : public ConfiguracaoFiscalBanco {
protected:
    void SetUp() override {
        ConfiguracaoFiscalBanco::SetUp();
        // A fatal assertion in the base SetUp leaves just that function. Without this check the
        // lines below would go on to use home and the configuration after a failed set-up.
        if (HasFatalFailure()) return;
        TestPKI& pki = TestPKI::Instance();
        pfx = pki.Pfx(QStringLiteral("empresa"), QString::fromLatin1(TestPKI::kSenha));
        arquivoPfx = home->File(QStringLiteral("empresa.pfx"));
        home->Write(QStringLiteral("empresa.pfx"), pfx);
        // The serial is compared as an exact string with what the screen shows, hence the upper
        // case.
        serie = pki.Field(QStringLiteral("empresa"), QStringLiteral("serial")).toUpper();
        // OpenSSL for both components (the lists' item 1).
        config(QString());
        // Title and filter are kept as one string joined by '|', so a test checks both at once. An
        // empty return value plays the cancelled file dialog.
        InteracaoFiscal().escolheArquivo = [this](const QString& titulo, const QString& filtro) {
            dialogosArquivo << titulo + QLatin1Char('|') + filtro;
            return arquivoEscolhido;
        };
        // The prompt is counted before the cancel check, so a cancelled one counts too. On cancel
        // the caller's string is left as it was.
        InteracaoFiscal().pedeSenha = [this](QString& s) {
            ++prompts;
            if (senhaDigitada.isNull()) return false;
            s = senhaDigitada;
            return true;
        };
    }
    // Both sections get the same common keys. The extra text follows the last of them, so keys in
    // it belong to [NFE] unless it opens a section of its own.
    void config(const QString& extra) {
        const QString comum = QStringLiteral("SSL_LIB=1\r\nUF_OCORRENCIA=SP\r\nAMBIENTE=1\r\nTIMEOUT=1500\r\nVERSAO_NFE=4.00\r\n"
                                             "DIRETORIO_SCHEMAS=") + TSimuladorSefaz::PastaSchemasDoProjeto() + QStringLiteral("\r\n");
        home->Write(QStringLiteral("Config.ini"), (QStringLiteral("[NFCE]\r\n") + comum + QStringLiteral("[NFE]\r\n") + comum + extra).toUtf8());
    }
    // Stores the certificate without going through the screen. The password must be enciphered
    // here, as the screen's save would do, because the loader expects to decipher it. Call it
    // before Carrega, which copies the row into the data object. The ASSERT inside ends this
    // helper and not the calling test.
    void guardaNaEmpresa() {
        QSqlQuery q(TestDatabase::Connection());
        q.prepare(QStringLiteral("UPDATE empresas SET certificado = :c, senha_certificado = :s"));
        q.bindValue(QStringLiteral(":c"), pfx);
        q.bindValue(QStringLiteral(":s"), TSegredos::Cifra(QString::fromLatin1(TestPKI::kSenha)));
        ASSERT_TRUE(q.exec());
    }
    // Builds the expected dialog text from the PKI's own data. The expiry is turned into local
    // time first: a certificate that ends at 01:00 UTC expires on the previous calendar day in a
    // zone three hours behind, and the text shows just the date.
    QString informacoes() const {
        const QDateTime vence = TestPKI::Instance().NotAfter(QStringLiteral("empresa")).toLocalTime();
        return QStringLiteral("Razão Social:EMPRESA AÇÃO TESTE LTDA") + kCR + QStringLiteral("CNPJ:") +
               QString::fromLatin1(TestPKI::kCNPJ) + kCR + QStringLiteral("Validade:") + vence.toString(QStringLiteral("dd/MM/yyyy")) +
               kCR + QStringLiteral("Certificadora:AC ZUNFO TESTE");
    }

    QByteArray pfx;
    QString arquivoPfx, serie;
    QString arquivoEscolhido;
    // Null means the user cancels the prompt, which is also the starting state; an empty string
    // that is not null would count as a typed password.
    QString senhaDigitada;
    // Starts at zero in each test, since the framework builds a new fixture object for every one
    // of them.
    int prompts = 0;
    QStringList dialogosArquivo;
};

TEST_F(CertificadoConfiguracao, A1FileLoadedIntoTheCompanyRow) {
    // Both pages work on the same company row, so the two rounds are independent only because the
    // last line of the loop empties the row again.
    for (const TDocumentoFiscal doc : {TDocumentoFiscal::NFe, TDocumentoFiscal::NFCe}) {
        SCOPED_TRACE(doc == TDocumentoFiscal::NFe ? "NF-e" : "NFC-e");
        TConfiguracaoDados d;
        d.Carrega();
        arquivoEscolhido = arquivoPfx;
        senhaDigitada = QString::fromLatin1(TestPKI::kSenha);
        dialogosArquivo.clear();
        TFerramentasCertificado::ProcuraCertificado(d, doc);
        // Comparing with a list of one entry also proves that the dialog opened just once.
        EXPECT_EQ(dialogosArquivo,
                  QStringList{QStringLiteral("Selecione o Certificado|Arquivos PFX (*.pfx)|*.pfx|Todos os Arquivos (*.*)|*.*")});
        EXPECT_EQ(d.empresa.value(QStringLiteral("certificado")).toByteArray(), pfx);
        // One certificate serves both documents: a load started from either page must fill the
        // serial boxes, and below them the password boxes, of both.
        for (const char* c : {"edtNumeroCertificado", "edtNumeroCertificadoNFCe"})
            EXPECT_EQ(d.Valor(QString::fromLatin1(c)).toString(), serie) << c;
        for (const char* c : {"edtSenhaCertificado", "edtSenhaCertificadoNFCe"})
            EXPECT_EQ(d.Valor(QString::fromLatin1(c)).toString(), QString::fromLatin1(TestPKI::kSenha)) << c;
        // the row is posted by the screen's save, the password enciphered
        EXPECT_TRUE(TestDatabase::Scalar(QStringLiteral("SELECT certificado IS NULL FROM empresas")).toBool());
        // The NFC-e page is the active one at the save in both rounds, also when the file was
        // chosen from the NF-e page.
        d.paginaAtiva = tsNFCe;
        ASSERT_TRUE(d.Grava());
        EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT certificado FROM empresas")).toByteArray(), pfx);
        // The stored text is checked by its marker and by the absence of the plain password, not
        // against a fixed cipher text.
        const QString guardada = TestDatabase::Scalar(QStringLiteral("SELECT senha_certificado FROM empresas")).toString();
        // under the database's key, which every station reads
        EXPECT_TRUE(guardada.startsWith(QLatin1String(TCifraSegredos::MarcadorBanco))) << guardada.toStdString();
        EXPECT_FALSE(guardada.contains(QString::fromLatin1(TestPKI::kSenha)));
        // the next load reads the serial from the stored certificate
        TConfiguracaoDados lido;
        lido.Carrega();
        EXPECT_EQ(lido.Valor(QStringLiteral("edtNumeroCertificadoNFCe")).toString(), serie);
        EXPECT_EQ(lido.Valor(QStringLiteral("edtSenhaCertificado")).toString(), QString::fromLatin1(TestPKI::kSenha));
        // Without this the second round would find the certificate saved by the first, and the IS
        // NULL check made before Grava would fail.
        TestDatabase::Exec(QStringLiteral("UPDATE empresas SET certificado = NULL, senha_certificado = NULL"));
    }
}

TEST_F(CertificadoConfiguracao, CancelledPromptKeepsTheNewBytesAndTheOldFields) {
    TConfiguracaoDados d;
    d.Carrega();
    d.SetValor(QStringLiteral("edtNumeroCertificado"), QStringLiteral("ANTIGO"));
    d.SetValor(QStringLiteral("edtSenhaCertificadoNFCe"), QStringLiteral("antiga"));
    arquivoEscolhido = arquivoPfx;
    senhaDigitada = QString();
    // The file's bytes enter the company data before the password is asked, so a cancel at the
    // prompt leaves them there, while the serial and password boxes keep their earlier contents.
    TFerramentasCertificado::ProcuraCertificado(d, TDocumentoFiscal::NFCe);
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(d.empresa.value(QStringLiteral("certificado")).toByteArray(), pfx);
    EXPECT_EQ(d.Valor(QStringLiteral("edtNumeroCertificado")).toString(), QStringLiteral("ANTIGO"));
    EXPECT_EQ(d.Valor(QStringLiteral("edtSenhaCertificadoNFCe")).toString(), QStringLiteral("antiga"));
    // a cancelled file dialog changes nothing at all
    d.empresa.insert(QStringLiteral("certificado"), QByteArray());
    // An empty name is the cancelled file dialog. The certificate field was emptied just before,
    // so bytes put there by mistake would show, and prompts staying at 1 proves that the password
    // was not asked for.
    arquivoEscolhido.clear();
    TFerramentasCertificado::ProcuraCertificado(d, TDocumentoFiscal::NFe);
    EXPECT_EQ(prompts, 1);
    EXPECT_TRUE(d.empresa.value(QStringLiteral("certificado")).toByteArray().isEmpty());
}

// A wrong password and a truncated file: the NFC-e page's danger dialog, the NF-e page's
// error to the default display.
TEST_F(CertificadoConfiguracao, WrongPasswordAndDamagedFile) {
    // The outer header of a PFX declares the full length, so half of the bytes end before the
    // structure does. This case uses the right password, which leaves the missing bytes as the
    // reason for the error.
    home->Write(QStringLiteral("cortado.pfx"), pfx.left(pfx.size() / 2));
    const struct {
        const char* arquivo;
        const char* senha;
        const char* texto;
    } casos[] = {
        {"empresa.pfx", "x9-k7-q2", "mac verify failure"},
        {"cortado.pfx", TestPKI::kSenha, "not enough data"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo);
        // Drops the dialogs of the previous case, so the title and text checked below belong to
        // this one.
        responder.Clear();
        TConfiguracaoDados d;
        d.Carrega();
        arquivoEscolhido = home->File(QString::fromLatin1(c.arquivo));
        senhaDigitada = QString::fromLatin1(c.senha);
        TFerramentasCertificado::ProcuraCertificado(d, TDocumentoFiscal::NFCe);
        ASSERT_FALSE(responder.Modal().isEmpty());
        EXPECT_EQ(responder.LastTitle(), QStringLiteral("ERRO AO LER CERTIFICADO"));
        EXPECT_TRUE(responder.LastText().startsWith(QStringLiteral("Erro ao ler informações do Certificado."))) << responder.LastText().toStdString();
        EXPECT_TRUE(responder.LastText().contains(QString::fromUtf8(c.texto))) << responder.LastText().toStdString();
        EXPECT_TRUE(d.Valor(QStringLiteral("edtNumeroCertificadoNFCe")).toString().isEmpty());
        // The same failure takes another way out on the NF-e page: ProcuraCertificado lets the
        // exception through instead of showing a dialog. ADD_FAILURE is reached only if nothing
        // was thrown.
        try {
            TFerramentasCertificado::ProcuraCertificado(d, TDocumentoFiscal::NFe);
            ADD_FAILURE() << "the NF-e page raised nothing";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.texto))) << e.message().toStdString();
        }
    }
}

TEST_F(CertificadoConfiguracao, TestShowsTheCertificateAsTheCommandLinePrintsIt) {
    guardaNaEmpresa();
    for (const TDocumentoFiscal doc : {TDocumentoFiscal::NFe, TDocumentoFiscal::NFCe}) {
        responder.Clear();
        TConfiguracaoDados d;
        d.Carrega();
        // The row stores no serial: Carrega derives it from the certificate's bytes and the
        // deciphered password.
        EXPECT_EQ(d.Valor(QStringLiteral("edtNumeroCertificado")).toString(), serie);
        TFerramentasCertificado::TestaCertificado(d, doc);
        ASSERT_FALSE(responder.Modal().isEmpty());
        EXPECT_EQ(responder.LastTitle(), QStringLiteral("INFORMAÇÕES DO CERTIFICADO"));
        EXPECT_EQ(responder.LastText(), informacoes());
        EXPECT_EQ(responder.Modal().last().tipo, 3);  // information
    }
}

// A1 with nothing in the row: the serial box names the file.
TEST_F(CertificadoConfiguracao, PathInTheSerialBoxWhenTheRowHoldsNone) {
    TConfiguracaoDados d;
    d.Carrega();
    // guardaNaEmpresa() is not called here, so the row has no bytes and the text in this box has
    // to lead to the file.
    d.SetValor(QStringLiteral("edtNumeroCertificado"), arquivoPfx);
    d.SetValor(QStringLiteral("edtSenhaCertificado"), QString::fromLatin1(TestPKI::kSenha));
    TFerramentasCertificado::TestaCertificado(d, TDocumentoFiscal::NFe);
    EXPECT_EQ(responder.LastTitle(), QStringLiteral("INFORMAÇÕES DO CERTIFICADO"));
    EXPECT_EQ(responder.LastText(), informacoes());
}

TEST_F(CertificadoConfiguracao, TestNeedsNumberAndPassword) {
    // A null texto means that the wording is not fixed and any text that is not empty will do.
    // That is the last case: its number and password are both filled in, so it passes the two
    // checks and fails later, when the file cannot be read.
    const struct {
        TDocumentoFiscal doc;
        const char* numero;
        const char* senha;
        const char* texto;
    } casos[] = {
        {TDocumentoFiscal::NFe, "", "x", "Informe o número do Certificado!"},
        {TDocumentoFiscal::NFe, "123", "", "Informe a senha Certificado!"},
        {TDocumentoFiscal::NFCe, "", "x", "Informe o número do Certificado!"},
        {TDocumentoFiscal::NFCe, "123", "", "Informe a senha do Certificado!"},
        {TDocumentoFiscal::NFe, "/nao/existe.pfx", "x", nullptr},
    };
    for (const auto& c : casos) {
        responder.Clear();
        TConfiguracaoDados d;
        d.Carrega();
        const bool nfe = c.doc == TDocumentoFiscal::NFe;
        d.SetValor(nfe ? QStringLiteral("edtNumeroCertificado") : QStringLiteral("edtNumeroCertificadoNFCe"), QString::fromLatin1(c.numero));
        d.SetValor(nfe ? QStringLiteral("edtSenhaCertificado") : QStringLiteral("edtSenhaCertificadoNFCe"), QString::fromLatin1(c.senha));
        TFerramentasCertificado::TestaCertificado(d, c.doc);
        // Exactly one dialog: a refused check must end the test of the certificate and not go on
        // to a second message.
        ASSERT_EQ(responder.Modal().size(), 1) << c.numero;
        EXPECT_EQ(responder.LastTitle(), QStringLiteral("ERRO"));
        if (c.texto) EXPECT_EQ(responder.LastText(), QString::fromUtf8(c.texto));
        else EXPECT_FALSE(responder.LastText().isEmpty());
    }
}

TEST_F(CertificadoConfiguracao, Removal) {
    // Nothing stored: no question.
    TConfiguracaoDados vazio;
    vazio.Carrega();
    TFerramentasCertificado::RemoveCertificado(vazio);
    EXPECT_TRUE(responder.Modal().isEmpty());

    guardaNaEmpresa();
    TConfiguracaoDados d;
    d.Carrega();
    // 7 answers no and 6, further down, answers yes. The refusal must leave the stored certificate
    // where it is.
    responder.Answer(7);  // no
    TFerramentasCertificado::RemoveCertificado(d);
    EXPECT_EQ(responder.LastText(), QStringLiteral("Deseja remover o certificado digital ?"));
    EXPECT_EQ(responder.LastTitle(), QStringLiteral("CONFIRMAÇÃO"));
    EXPECT_FALSE(TestDatabase::Scalar(QStringLiteral("SELECT certificado IS NULL FROM empresas")).toBool());

    responder.Answer(6);
    TFerramentasCertificado::RemoveCertificado(d);
    // Unlike loading, which waits for the screen's save, removal changes the database at once:
    // Grava has not been called at this point.
    EXPECT_TRUE(TestDatabase::Scalar(QStringLiteral("SELECT certificado IS NULL AND senha_certificado IS NULL FROM empresas")).toBool());
    EXPECT_TRUE(d.empresa.value(QStringLiteral("certificado")).toByteArray().isEmpty());
    for (const char* c : {"edtNumeroCertificado", "edtSenhaCertificado", "edtNumeroCertificadoNFCe", "edtSenhaCertificadoNFCe"})
        EXPECT_TRUE(d.Valor(QString::fromLatin1(c)).toString().isEmpty()) << c;
    // a save afterwards keeps it removed
    d.paginaAtiva = pgGeral;
    // Grava writes the company data held in d, so bytes still left there would bring the
    // certificate back.
    ASSERT_TRUE(d.Grava());
    EXPECT_TRUE(TestDatabase::Scalar(QStringLiteral("SELECT certificado IS NULL FROM empresas")).toBool());
}

// A3: the chooser lists the certificates of our store and gives back the serial.
TEST_F(CertificadoConfiguracao, A3ChooserListsTheStore) {
    // Puts the certificate in the store that the chooser reads. The returned serial is compared
    // with the command line's below.
    const QString importado = TDFeWinCrypt::ImportarPFX(pfx, TestPKI::kSenha, QStringLiteral("My"), true);
    QList<TCertificadoLoja> listados;
    // Keeps the offered list for the checks and picks its first entry. The empty case is handled
    // so that an empty store fails at the size check below instead of reading a first element that
    // does not exist.
    InteracaoFiscal().escolheCertificado = [&](const QList<TCertificadoLoja>& l) {
        listados = l;
        return l.isEmpty() ? QString() : l.first().numeroSerie;
    };
    TConfiguracaoDados d;
    d.Carrega();
    // 1 selects A3, which sends the search to the store instead of the file dialog; the checks on
    // prompts and dialogosArquivo prove that neither of those dialogs opened.
    d.SetValor(QStringLiteral("rgTipoCertificado"), 1);
    TFerramentasCertificado::ProcuraCertificado(d, TDocumentoFiscal::NFe);
    ASSERT_EQ(listados.size(), 1);
    EXPECT_EQ(listados[0].numeroSerie, serie);
    EXPECT_EQ(importado, serie);
    EXPECT_EQ(listados[0].razaoSocial, QStringLiteral("EMPRESA AÇÃO TESTE LTDA"));
    EXPECT_EQ(d.Valor(QStringLiteral("edtNumeroCertificado")).toString(), serie);
    EXPECT_EQ(prompts, 0);
    EXPECT_TRUE(dialogosArquivo.isEmpty());
    // and the test finds it in the store by that serial
    home->Write(QStringLiteral("Config.ini"), "[NFE]\r\nSSL_LIB=4\r\nTIPO_CERTIFICADO=1\r\nUF_OCORRENCIA=SP\r\nAMBIENTE=1\r\n");
    d.SetValor(QStringLiteral("edtSenhaCertificado"), QString::fromLatin1(TestPKI::kSenha));
    // The company row is empty and the box holds a serial rather than a path, so the information
    // has to come from the store.
    TFerramentasCertificado::TestaCertificado(d, TDocumentoFiscal::NFe);
    EXPECT_EQ(responder.LastText(), informacoes()) << responder.LastText().toStdString();
}

// The status service: running, another answer, a fault and silence.
TEST_F(CertificadoConfiguracao, StatusOfTheTaxAuthority) {
    guardaNaEmpresa();
    TSimuladorSefaz sefaz;
    // The simulator's service list and root certificate are put in the test's home before the
    // first query.
    sefaz.EscreverServicos(home->File(QStringLiteral("ZOReNFeServicos.ini")));
    sefaz.GravarCA(home->File(QStringLiteral("Certificados/Root")));
    // kind 0 expects a Dialog and 1 a Notice; a null texto accepts any text that is not empty. In
    // "silencio" the delay of 4000 exceeds the TIMEOUT=1500 written by config(), so the query has
    // to end in an error instead of waiting for the answer.
    const struct {
        const char* caso;
        std::function<void()> prepara;
        int kind;
        const char* titulo;
        const char* texto;
    } casos[] = {
        {"107", [&] { sefaz.DefinirStatus(107); }, 0, "MENSAGEM DO SISTEMA", "Serviço em funcionamento !"},
        {"108", [&] { sefaz.DefinirStatus(108); }, 0, "ALERTA", "Serviço não está em funcionamento !"},
        {"falha", [&] { sefaz.Falha(QStringLiteral("NFeStatusServico4"), TFalhaSefaz::Erro500); }, 1,
         "Erro ao consultar Status do SEFAZ", nullptr},
        {"silencio", [&] { sefaz.Falha(QStringLiteral("NFeStatusServico4"), TFalhaSefaz::AtrasoAntes, 1, 4000); }, 1,
         "Erro ao consultar Status do SEFAZ", nullptr},
    };
    // silence last: the simulator stays busy after it
    for (const auto& c : casos) {
        for (const TDocumentoFiscal doc : {TDocumentoFiscal::NFe, TDocumentoFiscal::NFCe}) {
            SCOPED_TRACE(std::string(c.caso) + (doc == TDocumentoFiscal::NFe ? " NF-e" : " NFC-e"));
            responder.Clear();
            // Runs for each document and not once per case, because the end of the inner loop sets
            // the status back to 107.
            c.prepara();
            TConfiguracaoDados d;
            d.Carrega();
            // A second clearing, after the load, so that the count of one below covers just the
            // status query.
            responder.Clear();
            TFerramentasCertificado::VerificaStatusSEFAZ(d, doc);
            ASSERT_EQ(responder.Modal().size(), 1);
            const DialogRequest r = responder.Modal().first();
            EXPECT_EQ(static_cast<int>(r.kind), c.kind == 0 ? static_cast<int>(DialogRequest::Kind::Dialog)
                                                            : static_cast<int>(DialogRequest::Kind::Notice));
            EXPECT_EQ(r.title, QString::fromUtf8(c.titulo));
            if (c.texto) EXPECT_EQ(r.text, QString::fromUtf8(c.texto)) << r.text.toStdString();
            else EXPECT_FALSE(r.text.isEmpty());
            sefaz.DefinirStatus(107);
        }
    }
}

}  // namespace
