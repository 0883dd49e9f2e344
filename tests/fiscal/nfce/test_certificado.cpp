// The establishment's certificate in the company row: the copy of a station's file at start-up,
// the expiry check with its warning from 7 days before, and the replacement by a chosen file.
#include "NFCeFixture.h"

#include "core/uCifraSegredos.h"
#include "core/uConfigIni.h"
#include "core/uSegredos.h"
#include "fiscal/nfce/uCertificadoMenu.h"
#include "support/FakeClock.h"
#include "support/TestPKI.h"

#include <QDirIterator>
#include <QFile>

namespace zunfo::test {
namespace {

// Opens each .pfx made here, and is also the text searched for in dialogs and logs at the end, so
// it must be distinctive enough not to occur there by chance.
const QString kSenha = QStringLiteral("Pfx-Senha-1234");

class Certificado : public NFCeTest {
protected:
    void SetUp() override {
        NFCeTest::SetUp();
        if (IsSkipped()) return;
        dialogs.AllowNotices();
        // The expiry read from a certificate is kept between calls, so one test's date could
        // otherwise answer for the next.
        TCertificadoMenu::EsqueceCache();
        // The copy at start-up does not replace a stored certificate, so leftover bytes would keep
        // DoGravaCertificadoNoBanco from storing the test's file.
        TestDatabase::Exec(QStringLiteral("UPDATE empresas SET certificado = NULL, senha_certificado = NULL"));
    }
    // A certificate of the test authority valid until `fim` ("YYYYMMDDHHMMSSZ"), as a file of the home.
    QString emite(const QString& nome, const QString& fim) {
        TestPKI& pki = TestPKI::Instance();
        // The name before the colon and the digits after it come back as Razão Social and CNPJ in
        // the dialog checked below. The start in 2020 precedes each date the clock is set to.
        pki.Issue(nome, QStringLiteral("/C=BR/O=ICP-Brasil/CN=PIZZARIA BELLA NAPOLI LTDA:11222333000181"), QString(),
                  QStringLiteral("20200101000000Z"), fim);
        home->Write(nome + QStringLiteral(".pfx"), pki.Pfx(nome, kSenha));
        return home->File(nome + QStringLiteral(".pfx"));
    }
    static QByteArray bytesDaEmpresa() {
        return TestDatabase::Scalar(QStringLiteral("SELECT certificado FROM empresas WHERE emp_001 = 1")).toByteArray();
    }
    static QString senhaDaEmpresa() {
        return TestDatabase::Scalar(QStringLiteral("SELECT senha_certificado FROM empresas WHERE emp_001 = 1")).toString();
    }
    // A file that cannot be opened gives empty bytes instead of an error.
    static QByteArray arquivo(const QString& caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(Certificado, AvisoDeVencimento) {
    const QString pfx = emite(QStringLiteral("vence"), QStringLiteral("20300615140000Z"));
    TConfigIni::GravaString(QStringLiteral("NFCE"), QStringLiteral("CERTIFICADO"), pfx);
    TSegredos::Grava(QStringLiteral("NFCE"), QStringLiteral("SENHA_CERTIFICADO"), kSenha);
    TCertificadoMenu::DoGravaCertificadoNoBanco();
    // ASSERT, because the cases below check the certificate of the company row and would be
    // meaningless without it.
    ASSERT_EQ(bytesDaEmpresa(), arquivo(pfx));
    struct Caso {
        QDate hoje;
        bool aviso;
        const char* texto;
    };
    // The limits of the warning: on 7 June there are 8 days left and nothing is said, on 8 June
    // there are 7 and the warning starts. The day of expiry still says Vence; venceu starts the
    // day after.
    const std::vector<Caso> casos = {
        {QDate(2030, 6, 7), false, ""},
        {QDate(2030, 6, 8), true, "Seu Certificado Digital Vence no dia 15/06/2030"},
        {QDate(2030, 6, 15), true, "Seu Certificado Digital Vence no dia 15/06/2030"},
        {QDate(2030, 6, 16), true, "Seu Certificado Digital venceu no dia 15/06/2030"},
    };
    FakeClock relogio;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.hoje.toString().toStdString());
        relogio.SetNow(QDateTime(c.hoje, QTime(9, 0)));
        // A new state for each case, so the text of the previous date cannot satisfy the checks.
        // Before the check it reports that nothing is configured.
        TEstadoCertificado estado;
        EXPECT_EQ(estado.TextoData(), QStringLiteral("NÃO CONFIGURADO"));
        TCertificadoMenu::DoVerificaCertificadoDigital(estado);
        EXPECT_EQ(estado.TextoData(), QStringLiteral("15/06/2030"));
        EXPECT_EQ(estado.aviso, c.aviso);
        EXPECT_EQ(estado.textoAviso, QString::fromUtf8(c.texto));
    }
}

TEST_F(Certificado, CopiaNoInicioSoDeArquivoExistenteEOQueVencePrimeiro) {
    const QString cedo = emite(QStringLiteral("cedo"), QStringLiteral("20290101000000Z"));
    const QString tarde = emite(QStringLiteral("tarde"), QStringLiteral("20310101000000Z"));
    TSegredos::Grava(QStringLiteral("NFCE"), QStringLiteral("SENHA_CERTIFICADO"), kSenha);
    TSegredos::Grava(QStringLiteral("NFE"), QStringLiteral("SENHA_CERTIFICADO"), kSenha);
    // Not a file: nothing stored.
    TConfigIni::GravaString(QStringLiteral("NFCE"), QStringLiteral("CERTIFICADO"), QStringLiteral("ABCDEF0123456789"));
    TCertificadoMenu::DoGravaCertificadoNoBanco();
    EXPECT_TRUE(bytesDaEmpresa().isEmpty());
    // Both kinds name files: the one that expires first.
    TConfigIni::GravaString(QStringLiteral("NFCE"), QStringLiteral("CERTIFICADO"), tarde);
    // NFCE names the certificate of 2031 and NFE the one of 2029, so the choice goes by expiry and
    // not by preferring NFCE.
    TConfigIni::GravaString(QStringLiteral("NFE"), QStringLiteral("CERTIFICADO"), cedo);
    TCertificadoMenu::DoGravaCertificadoNoBanco();
    EXPECT_EQ(bytesDaEmpresa(), arquivo(cedo));
    // The password is kept enciphered under the database's key (every station reads it) and read back.
    EXPECT_TRUE(TCifraSegredos::IsFormaBanco(senhaDaEmpresa())) << senhaDaEmpresa().toStdString();
    EXPECT_EQ(TSegredos::DecifraEmpresa(senhaDaEmpresa(), TestDatabase::Connection()), kSenha);
    // A row that holds one keeps it.
    TConfigIni::GravaString(QStringLiteral("NFE"), QStringLiteral("CERTIFICADO"), QString());
    // With NFE cleared only the 2031 file is named, so a copy that overwrote the row would show as
    // different bytes.
    TCertificadoMenu::DoGravaCertificadoNoBanco();
    EXPECT_EQ(bytesDaEmpresa(), arquivo(cedo));
    // Without a stored certificate the check reads only what the settings name as files.
    TestDatabase::Exec(QStringLiteral("UPDATE empresas SET certificado = NULL"));
    TEstadoCertificado estado;
    TConfigIni::GravaInteger(QStringLiteral("GERAL"), QStringLiteral("TIPO_CUPOM"), 1);
    TCertificadoMenu::DoVerificaCertificadoDigital(estado);
    EXPECT_FALSE(estado.validade.isValid()) << "NFE/TIPO_CERTIFICADO missing counts as 1";
    // With 0 the check goes on to the file, and as NFE names none the date is that of the NFCE
    // certificate, 2031.
    TConfigIni::GravaInteger(QStringLiteral("NFE"), QStringLiteral("TIPO_CERTIFICADO"), 0);
    TCertificadoMenu::DoVerificaCertificadoDigital(estado);
    EXPECT_EQ(estado.TextoData(), QStringLiteral("01/01/2031"));
}

TEST_F(Certificado, NovoCertificadoSenhaErradaNaoMudaNadaESenhaEmNenhumLog) {
    const QString atual = emite(QStringLiteral("atual"), QStringLiteral("20290101000000Z"));
    const QString novo = emite(QStringLiteral("novo"), QStringLiteral("20320303120000Z"));
    // Written directly in SQL so that the password stays unenciphered; the bytes travel as hex
    // because they are pasted into the statement's text.
    TestDatabase::Exec(QStringLiteral("UPDATE empresas SET certificado = decode('%1', 'hex'), senha_certificado = '%2'")
                           .arg(QString::fromLatin1(arquivo(atual).toHex()), kSenha));  // stored plain by an older version
    TConfigIni::GravaString(QStringLiteral("NFCE"), QStringLiteral("TOKEN_PRODUCAO"), QStringLiteral("000001"));
    // Two days before the stored certificate expires on 01/01/2029, inside the 7 days of the
    // warning.
    FakeClock relogio(QDateTime(QDate(2028, 12, 30), QTime(10, 0)));
    TEstadoCertificado estado;
    TCertificadoMenu::DoVerificaCertificadoDigital(estado);
    EXPECT_EQ(estado.TextoData(), QStringLiteral("01/01/2029")) << "a plain password stored earlier is still read";
    EXPECT_TRUE(estado.aviso);

    const QString errada = QStringLiteral("senha-errada-999");
    // The first function supplies the chosen file; the second fills in the password and returns
    // false when the dialog is cancelled. The wrong password cannot open the new file, so the
    // replacement must stop before anything is stored.
    TCertificadoMenu::imgCertificadoClick([&] { return novo; }, [&](QString& s) { s = errada; return true; }, estado);
    EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("ERRO"));
    EXPECT_EQ(bytesDaEmpresa(), arquivo(atual));
    EXPECT_EQ(estado.TextoData(), QStringLiteral("01/01/2029"));
    // Cancelled dialogs change nothing either.
    TCertificadoMenu::imgCertificadoClick([] { return QString(); }, [](QString&) { return true; }, estado);
    // Here the file is chosen but the password dialog is cancelled; the call above returns no path
    // at all.
    TCertificadoMenu::imgCertificadoClick([&] { return novo; }, [](QString&) { return false; }, estado);
    EXPECT_EQ(bytesDaEmpresa(), arquivo(atual));

    TCertificadoMenu::imgCertificadoClick([&] { return novo; }, [&](QString& s) { s = kSenha; return true; }, estado);
    EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("INFORMAÇÕES DO CERTIFICADO"));
    EXPECT_TRUE(dialogs.LastText().startsWith(QStringLiteral("Razão Social:PIZZARIA BELLA NAPOLI LTDA\rCNPJ:11222333000181\r"
                                                             "Validade:03/03/2032\rCertificadora:")))
        << dialogs.LastText().toStdString();
    EXPECT_EQ(bytesDaEmpresa(), arquivo(novo));
    // The row held the password in plain text until now; the replacement stores it in the
    // enciphered form.
    EXPECT_TRUE(TCifraSegredos::IsFormaBanco(senhaDaEmpresa())) << senhaDaEmpresa().toStdString();
    EXPECT_EQ(TSegredos::DecifraEmpresa(senhaDaEmpresa(), TestDatabase::Connection()), kSenha);
    // The check after storing reads the new bytes, not the expiry kept for the old ones.
    EXPECT_EQ(estado.TextoData(), QStringLiteral("03/03/2032"));
    EXPECT_FALSE(estado.aviso);

    // No password in any dialog or log file.
    for (const DialogRequest& d : dialogs.Requests()) {
        EXPECT_FALSE(d.text.contains(kSenha)) << d.text.toStdString();
        EXPECT_FALSE(d.text.contains(errada)) << d.text.toStdString();
    }
    QDirIterator it(home->File(QString()), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        if (f.endsWith(QLatin1String(".pfx"))) continue;
        const QByteArray conteudo = arquivo(f);
        // The search is over raw bytes, so the passwords are looked for in their UTF-8 form.
        EXPECT_FALSE(conteudo.contains(kSenha.toUtf8())) << f.toStdString();
        EXPECT_FALSE(conteudo.contains(errada.toUtf8())) << f.toStdString();
    }
}

}  // namespace
}  // namespace zunfo::test
