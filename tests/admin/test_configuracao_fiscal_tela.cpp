// The fiscal pages' widgets offscreen: the SAT banner over its disabled group with the device
// buttons and the lock menu, the contingency stamp of "OFFLINE" and "SVC-AN" that "Normal"
// keeps, the eye pictures, the last-number labels following the series, the designed time-outs
// and a certificate button pressed through the screen.
#include "ConfiguracaoBanco.h"

#include "admin/forms/uConfiguracao.h"
#include "admin/forms/uConfiguracaoFiscal.h"
#include "admin/uConfiguracaoFiscal.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

using namespace zunfo;
using namespace zunfo::admin;
using namespace zunfo::test;

namespace {

// The screen builds its pages from a registry shared by the whole program, so each test registers
// the fiscal pages before creating a form and clears them afterwards.
class ConfiguracaoFiscalTela : public ConfiguracaoFiscalBanco {
protected:
    void SetUp() override {
        ConfiguracaoFiscalBanco::SetUp();
        if (HasFatalFailure()) return;
        RegistraPaginasFiscais();
        TestDatabase::Truncate({"nfe"});
    }
    void TearDown() override {
        // Clearing comes before the base TearDown, and leaves no page registered for the tests
        // that run next in the same program.
        TfrmConfiguracao::LimpaRegistros();
        ConfiguracaoFiscalBanco::TearDown();
    }
};

TEST_F(ConfiguracaoFiscalTela, SATPageBannerDisabledGroupAndDeviceButtons) {
    TfrmConfiguracao f(nullptr, pgSATNFC);
    // The form is created first and filled by this call; the values come from the stores only from
    // here on.
    f.Carrega();
    auto* faixa = w<QLabel>(f, "lblSATDescontinuado");
    ASSERT_TRUE(faixa);
    EXPECT_EQ(faixa->text(), QStringLiteral("SAT DESCONTINUADO NO ESTADO DE SP !"));
    QWidget* codigo = f.Controle(QStringLiteral("edSATcodAtivacao"));
    ASSERT_TRUE(codigo);
    EXPECT_FALSE(codigo->isEnabled());  // the group is disabled, values kept
    EXPECT_TRUE(f.Controle(QStringLiteral("edtHostnameServidorSAt"))->isEnabled());
    // The MF-e model is chosen on the page, outside the disabled group, and saved.
    auto* modelo = qobject_cast<QComboBox*>(f.Controle(QStringLiteral("cmbModeloDLLSAT")));
    ASSERT_TRUE(modelo);
    EXPECT_TRUE(modelo->isEnabled());
    // The entry is found by its visible text, while the save writes its code, so the test does not
    // depend on its position in the list.
    modelo->setCurrentIndex(modelo->findText(QStringLiteral("mfe_Integrador_XML")));
    f.btnGravar->click();
    // The 2 is only the fallback for a missing key, so a 3 can come from nothing but the save.
    EXPECT_EQ(TConfigIni::LeInteger(QStringLiteral("SAT"), QStringLiteral("CHAMADA_DLL"), 2), 3);
    for (const char* b : {"btnAtivarSAT", "AdvGlowButton31", "btnAtualizacaoSW", "btnBloqueioDesbloqueio", "btnExtrairLog",
                          "btnConsultarSAT", "btnStatusOperacional", "btnTesteFimAFim", "btnTestaImpressaoExtrato", "btnTesteConexaoSAT"}) {
        auto* x = w<QPushButton>(f, b);
        if (x) EXPECT_TRUE(x->isEnabled()) << b;
    }
    auto* menu = w<QMenu>(f, "pmSAT");
    ASSERT_TRUE(menu);
    QStringList textos;
    // Each action is joined as name=caption, so one comparison checks the names the screen reacts
    // to, the captions and their order.
    for (QAction* a : menu->actions()) textos << a->objectName() + QLatin1Char('=') + a->text();
    EXPECT_EQ(textos, (QStringList{QStringLiteral("B1=Bloquear SAT"), QStringLiteral("D1=Desbloquear SAT")}));
    // the menu entry asks first; "no" reaches no device
    responder.Answer(7);
    // The answer has to be queued before this call, because the question is asked and answered
    // while Aciona runs.
    EXPECT_TRUE(f.Aciona(QStringLiteral("B1")));
    EXPECT_EQ(responder.LastTitle(), QStringLiteral("CONFIRMAÇÃO"));
}

TEST_F(ConfiguracaoFiscalTela, ContingencyStampAndNormalKeepsIt) {
    const struct {
        int pagina;
        const char* radio;
        const char* caixa;
    } casos[] = {{tsNFCe, "rgTipoEnvioNFCe", "edtDataHoraContingenciaNFCe"}, {tsNFe, "rgTipoEnvio", "edtDataHoraContingenciaNFe"}};
    for (const auto& c : casos) {
        TfrmConfiguracao f(nullptr, c.pagina);
        f.Carrega();
        QWidget* r = f.Controle(QString::fromLatin1(c.radio));
        ASSERT_TRUE(r);
        auto* caixa = qobject_cast<QLineEdit*>(f.Controle(QString::fromLatin1(c.caixa)));
        ASSERT_TRUE(caixa);
        EXPECT_TRUE(caixa->text().isEmpty());
        // The stamp has no fraction of a second. A click at 10:00:00.7 is read back as 10:00:00,
        // which is earlier than the moment of the click, so one second of slack is needed on this
        // side.
        const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
        // A real click is sent instead of setting the state, so the handler that writes the stamp
        // runs as it does for the user.
        r->findChild<QRadioButton*>(QStringLiteral("item1"))->click();
        // An empty box or another date format gives an invalid date, which the next line catches
        // before the two comparisons.
        const QDateTime carimbo = QDateTime::fromString(caixa->text(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        ASSERT_TRUE(carimbo.isValid()) << caixa->text().toStdString();
        EXPECT_GE(carimbo, antes);
        EXPECT_LE(carimbo, QDateTime::currentDateTime().addSecs(1));
        const QString mantido = caixa->text();
        r->findChild<QRadioButton*>(QStringLiteral("item0"))->click();
        // Going back to index 0 must neither clear the box nor stamp it again, so the text is
        // compared with the one read just before.
        EXPECT_EQ(caixa->text(), mantido);
    }
}

TEST_F(ConfiguracaoFiscalTela, EyePicturesShowThePasswordOnlyOnDemand) {
    const struct {
        int pagina;
        const char* olho;
        const char* caixa;
    } casos[] = {{tsNFCe, "sImage1", "edtSenhaCertificadoNFCe"}, {tsNFe, "imgSenha", "edtSenhaCertificado"}};
    for (const auto& c : casos) {
        TfrmConfiguracao f(nullptr, c.pagina);
        f.Carrega();
        auto* e = qobject_cast<QLineEdit*>(f.Controle(QString::fromLatin1(c.caixa)));
        ASSERT_TRUE(e);
        EXPECT_EQ(e->echoMode(), QLineEdit::Password);
        auto* olho = w<QToolButton>(f, c.olho);
        ASSERT_TRUE(olho);
        // The picture works as a switch: the first click shows the password and the second masks
        // it again, on the same box.
        olho->click();
        EXPECT_EQ(e->echoMode(), QLineEdit::Normal);
        olho->click();
        EXPECT_EQ(e->echoMode(), QLineEdit::Password);
    }
}

TEST_F(ConfiguracaoFiscalTela, DesignedTimeoutsAndLastNumberFollowingTheSeries) {
    // The only row is in series 2, so the label starts at "0" and can become "31" only when the
    // series changes.
    TestDatabase::Exec(QStringLiteral("INSERT INTO nfe (serie, numero, id_empresa) VALUES (2, 31, 1)"));
    TfrmConfiguracao f(nullptr, tsNFe);
    f.Carrega();
    EXPECT_EQ(qobject_cast<QSpinBox*>(f.Controle(QStringLiteral("edtTimeoutNFe")))->value(), 3000);
    auto* ultima = qobject_cast<QLineEdit*>(f.Controle(QStringLiteral("edtUltimaNFe")));
    ASSERT_TRUE(ultima);
    EXPECT_EQ(ultima->text(), QStringLiteral("0"));
    EXPECT_TRUE(ultima->isReadOnly());
    // Changing the value in the box is enough to look the number up again; nothing is saved in
    // between.
    qobject_cast<QSpinBox*>(f.Controle(QStringLiteral("edtSerieNFeInicial")))->setValue(2);
    EXPECT_EQ(ultima->text(), QStringLiteral("31"));
}

// The screen's button reads its controls, runs the tool and shows the result.
TEST_F(ConfiguracaoFiscalTela, CertificateButtonsGoThroughTheScreen) {
    TfrmConfiguracao f(nullptr, tsNFe);
    f.Carrega();
    EXPECT_TRUE(f.Aciona(QStringLiteral("btnTestarCertificado")));
    EXPECT_EQ(responder.LastTitle(), QStringLiteral("ERRO"));
    // Both fields are empty here, and the message names the number, so the number is checked
    // before the password.
    EXPECT_EQ(responder.LastText(), QStringLiteral("Informe o número do Certificado!"));
    responder.Clear();
    // With a number present the check moves on to the password, which is still empty, so the
    // certificate itself is never tried.
    qobject_cast<QLineEdit*>(f.Controle(QStringLiteral("edtNumeroCertificado")))->setText(QStringLiteral("123"));
    EXPECT_TRUE(f.Aciona(QStringLiteral("btnTestarCertificado")));
    EXPECT_EQ(responder.LastText(), QStringLiteral("Informe a senha Certificado!"));
    // removal without a stored certificate asks nothing
    responder.Clear();
    EXPECT_TRUE(f.Aciona(QStringLiteral("btnRemoverCertificado")));
    EXPECT_TRUE(responder.Modal().isEmpty());
    for (const char* b : {"btnProcurarCertificado", "btnVerificarStatusSEFAZ"}) EXPECT_TRUE(w<QPushButton>(f, b)) << b;
}

}  // namespace
