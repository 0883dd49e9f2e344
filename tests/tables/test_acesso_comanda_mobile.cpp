// The mobile tab access screen: the address from the setting or from this computer's address,
// a listed address chosen, its QR code read back by zbarimg, the QR print, the browser and the
// start of the web server's service with its fixed argument list and its failures.
#include "core/Dialog.Sistema.h"
#include "core/uConfigIni.h"
#include "core/uFuncoes.h"
#include "platform/report/uRelatorio.h"
#include "platform/uExecutaPrograma.h"
#include "support/FakePlatform.h"
#include "support/ScriptedResponder.h"
#include "support/TestHome.h"
#include "tables/forms/uAcessoComandaMobileForm.h"
#include "tables/uAcessoComandaMobile.h"
#include "ui/ModalDriver.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::mesas;

namespace {

// Checks how the access address is built, how the web server's service is started and how the
// screen joins both. The fixture replaces the screen's static hooks for the computer's addresses,
// the browser and the report output, and keeps a recording executor in place of real commands.
// Tests write settings under the MOBILE section first, because the code under test reads them when
// it is called or when the form is built. The QR codes are decoded by external programs, so
// zbarimg, pdftotext and pdftoppm must be on the path. The ExecutaAguardando test has no fixture
// and really runs small programs.
const QString kMobile = QStringLiteral("MOBILE");

// Waits up to 30 seconds and returns standard output only, trimmed because these tools end their
// text with a line break. A program that cannot start fails the expectation by name and yields an
// empty string, so the caller's comparison fails as well.
QString saidaDe(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    EXPECT_TRUE(p.waitForFinished(30000)) << programa.toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// mkpath also succeeds when the folder exists, so each caller can ask for the path without any
// earlier setup.
QString pasta() {
    const QString d = QStringLiteral(ZUNFO_TEST_OUTPUT_DIR);
    QDir().mkpath(d);
    return d;
}

class AcessoComandaMobile : public ::testing::Test {
protected:
    // The hooks must be set before a form is built, since the form takes its address list and
    // first address from them.
    void SetUp() override {
        dialogs.AllowNotices();
        // Two fixed addresses make the list independent of the machine. Their order matters: with
        // no setting the screen uses the first one, 10.0.0.7.
        TfrmAcessoComandaMobile::EnderecosComputador() = [] {
            return QStringList{QStringLiteral("10.0.0.7"), QStringLiteral("192.168.1.20")};
        };
        TfrmAcessoComandaMobile::AbreEndereco() = [this](const QString& e) {
            abertos << e;
            return true;
        };
        // The report goes to a PDF instead of a printer. The path is stored after the export, so a
        // filled impresso tells that the print hook ran to its end.
        TfrmAcessoComandaMobile::Saida() = [this](const Relatorio::TRelatorio& r, QWidget*) {
            const QString pdf = pasta() + QStringLiteral("/comanda-mobile.pdf");
            r.ExportarPdf(pdf);
            impresso = pdf;
        };
    }
    void TearDown() override {
        // The hook is static and outlives the fixture, so the real address lookup is put back for
        // tests that follow.
        TfrmAcessoComandaMobile::EnderecosComputador() = [] { return zunfo::EnderecosIPv4(); };
        test::CloseTopLevels();
    }
    // Declared first, so it is built before the dialogs and the executor and destroyed after them.
    test::TestHome home;
    test::ScriptedResponder dialogs;
    test::FakeExecutaPrograma executor;
    QStringList abertos;
    QString impresso;
};

TEST_F(AcessoComandaMobile, TheAddressComesFromTheSettingUnchangedOrFromThisComputer) {
    struct Caso {
        const char* ipServidor;
        const char* esperado;
    } casos[] = {{"", "http://10.0.0.9:8888/comanda/"},
                 {"192.168.0.50", "http://192.168.0.50"},
                 {"servidor.local:9000/app/", "http://servidor.local:9000/app/"}};
    for (const Caso& c : casos) {
        TConfigIni::GravaString(kMobile, QStringLiteral("IP_SERVIDOR"), QString::fromLatin1(c.ipServidor));
        EXPECT_EQ(TAcessoComandaMobile::EnderecoInicial(QStringLiteral("10.0.0.9")), QString::fromLatin1(c.esperado));
    }
    // The last case left servidor.local:9000/app/ in the setting, so this also shows that
    // EnderecoDoIp does not look at it.
    EXPECT_EQ(TAcessoComandaMobile::EnderecoDoIp(QStringLiteral("172.16.5.4")), QStringLiteral("http://172.16.5.4:8888/comanda/"));
    // Only IPv4 addresses of interfaces that are up, never the loopback.
    for (const QString& ip : zunfo::EnderecosIPv4()) {
        EXPECT_EQ(ip.count(QLatin1Char('.')), 3) << ip.toStdString();
        EXPECT_FALSE(ip.startsWith(QStringLiteral("127."))) << ip.toStdString();
    }
}

TEST_F(AcessoComandaMobile, TheServiceStartsWithItsFixedArgumentsAndFailuresAreReported) {
    QString erro;
    // No service is set yet, so this start has to fall back to apache2.
    EXPECT_TRUE(TAcessoComandaMobile::IniciaServidor(&erro));
    TConfigIni::GravaString(kMobile, QStringLiteral("SERVICO_WEB"), QStringLiteral("nginx@loja.service"));
    EXPECT_TRUE(TAcessoComandaMobile::IniciaServidor(&erro));
    // The executor notes each command as program and arguments joined by a bar. Comparing the
    // whole list also catches an extra command.
    EXPECT_EQ(executor.aguardados, (QStringList{QStringLiteral("pkexec|systemctl|start|apache2"),
                                                QStringLiteral("pkexec|systemctl|start|nginx@loja.service")}));
    // A unit that is no plain name never reaches a command.
    struct Caso {
        const char* unidade;
        bool valida;
    } casos[] = {{"apache2", true},        {"httpd-2.4", true},        {"a@b.c_d", true},      {"apache2; rm -rf /", false},
                 {"$(reboot)", false},     {"apache2 --now", false},   {"../x", false},        {"", false}};
    // An empty name is invalid here although an empty setting works, so the apache2 default has to
    // be filled in before the name is checked.
    for (const Caso& c : casos) EXPECT_EQ(TAcessoComandaMobile::UnidadeValida(QString::fromLatin1(c.unidade)), c.valida) << c.unidade;
    // Emptied so that the later isEmpty check speaks only of the refused name.
    executor.aguardados.clear();
    TConfigIni::GravaString(kMobile, QStringLiteral("SERVICO_WEB"), QStringLiteral("apache2 && reboot"));
    EXPECT_FALSE(TAcessoComandaMobile::IniciaServidor(&erro));
    EXPECT_EQ(erro, QStringLiteral("Nome de serviço inválido: \"apache2 && reboot\""));
    EXPECT_TRUE(executor.aguardados.isEmpty());
    // The command's own message when it fails.
    TConfigIni::GravaString(kMobile, QStringLiteral("SERVICO_WEB"), QString());
    // A non-empty text makes the fake fail with that message, which IniciaServidor must hand on
    // unchanged.
    executor.erroAguardando = QStringLiteral("Failed to start apache2.service: Unit apache2.service not found.");
    EXPECT_FALSE(TAcessoComandaMobile::IniciaServidor(&erro));
    EXPECT_EQ(erro, executor.erroAguardando);
}

// Pins the order in which a failure text is chosen: error output first, then the exit code, then
// the failure to start.
TEST(ExecutaAguardando, TheProgramsErrorOutputOrExitCodeIsTheFailure) {
    platform::IExecutaPrograma& sistema = platform::ExecutaPrograma();
    QString erro;
    EXPECT_TRUE(sistema.ExecutaAguardando(QStringLiteral("true"), {}, &erro));
    EXPECT_FALSE(sistema.ExecutaAguardando(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo falhou >&2; exit 3")},
                                           &erro));
    // The program wrote to its error output, so exit code 3 does not appear, and the line break
    // from echo is gone.
    EXPECT_EQ(erro, QStringLiteral("falhou"));
    EXPECT_FALSE(sistema.ExecutaAguardando(QStringLiteral("false"), {}, &erro));
    // false prints nothing, which leaves the exit code as the only thing to report.
    EXPECT_EQ(erro, QStringLiteral("\"false\" terminou com o código 1"));
    EXPECT_FALSE(sistema.ExecutaAguardando(QStringLiteral("/nao/existe/programa"), {}, &erro));
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Não foi possível executar \"/nao/existe/programa\""))) << erro.toStdString();
}

TEST_F(AcessoComandaMobile, ScreenShowsTheAddressItsQrCodeTheListAndOpensTheBrowser) {
    TConfigIni::GravaString(kMobile, QStringLiteral("IP_SERVIDOR"), QStringLiteral("192.168.0.50"));
    TfrmAcessoComandaMobile f(nullptr);
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("ZUNFO :: Acesso COMANDA MOBILE"));
    // The setting wins over the listed addresses when the screen opens.
    EXPECT_EQ(f.Endereco(), QStringLiteral("http://192.168.0.50"));
    EXPECT_EQ(f.lblUrl->text(), QStringLiteral("http://192.168.0.50"));
    ASSERT_EQ(f.lstIps->count(), 2);
    EXPECT_EQ(f.lstIps->item(1)->text(), QStringLiteral("192.168.1.20"));
    // A listed address gives the full form, even with the setting filled.
    f.lstIps->setCurrentRow(1);
    // Selecting a row from code is not a click, so the handler is called directly.
    f.lstIpsClick();
    const QString endereco = QStringLiteral("http://192.168.1.20:8888/comanda/");
    EXPECT_EQ(f.Endereco(), endereco);
    EXPECT_EQ(f.lblUrl->text(), endereco);
    const QString png = pasta() + QStringLiteral("/comanda-mobile-qr.png");
    ASSERT_TRUE(f.imgQrCode->pixmap().save(png));
    // With --raw zbarimg prints only the decoded text, without the code type in front, so it can
    // be compared with the address as it is.
    EXPECT_EQ(saidaDe(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), png}), endereco);
    // A click on the address opens it in the browser.
    QTest::mouseClick(f.lblUrl, Qt::LeftButton);
    EXPECT_EQ(abertos, QStringList{endereco});
    EXPECT_EQ(f.lblUrl->toolTip(), QStringLiteral("Clique para Abrir no seu Navegador"));
    // The label is found by its object name, so renaming that object breaks this line.
    const QString ajuda = f.findChild<QLabel*>(QStringLiteral("lblAjuda"))->text();
    EXPECT_TRUE(ajuda.startsWith(QStringLiteral("1 - Para testar o funcionamento clique na URL de acesso, será aberto a comanda "
                                                "Mobile no seu Computador\n\n2 - ")));
    EXPECT_TRUE(ajuda.endsWith(QStringLiteral("\n\n5 - Se persistir o problema, desative o Antívirus e o Firewall do Windows")));
}

TEST_F(AcessoComandaMobile, QrPrintAndServiceButtonsCloseTheScreenAndAFailedStartIsShown) {
    {
        TfrmAcessoComandaMobile f(nullptr);
        f.show();
        f.btnImprimir->click();
        ASSERT_FALSE(impresso.isEmpty());
        // Rejected is also the result of a dialog that was never closed; the visibility check
        // below is what proves the closing.
        EXPECT_EQ(f.result(), QDialog::Rejected);
        EXPECT_FALSE(f.isVisible());
        EXPECT_TRUE(saidaDe(QStringLiteral("pdftotext"), {impresso, QStringLiteral("-")}).contains(QStringLiteral("COMANDA MOBILE")));
        // The printed code reads the address too.
        const QString base = pasta() + QStringLiteral("/comanda-mobile-pagina");
        // -singlefile keeps pdftoppm from adding a page number, so the image is exactly base plus
        // .png.
        saidaDe(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
                                             QStringLiteral("-singlefile"), impresso, base});
        EXPECT_EQ(saidaDe(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), base + QStringLiteral(".png")}),
                  QStringLiteral("http://10.0.0.7:8888/comanda/"));
    }
    {
        // A failed start keeps the screen open, so the same form can try again once the error is
        // cleared.
        executor.erroAguardando = QStringLiteral("Unit apache2.service not found.");
        TfrmAcessoComandaMobile f(nullptr);
        f.show();
        f.btnIniciar->click();
        EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("ERRO"));
        EXPECT_EQ(dialogs.LastText(), QStringLiteral("Unit apache2.service not found."));
        EXPECT_TRUE(f.isVisible());
        executor.erroAguardando.clear();
        f.btnIniciar->click();
        EXPECT_EQ(executor.aguardados.last(), QStringLiteral("pkexec|systemctl|start|apache2"));
        EXPECT_FALSE(f.isVisible());
    }
}

}  // namespace
