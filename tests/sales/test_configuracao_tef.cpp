// The card-terminal settings screen: its fields, the secrets it never shows, and the provider's
// three actions against the loopback provider.
#include "core/uConfigIni.h"
#include "core/uSegredos.h"
#include "sales/forms/uConfiguracaoTEF.h"
#include "support/FakeClock.h"
#include "support/ScriptedResponder.h"
#include "support/SimuladorMercadoPago.h"
#include "support/TestHome.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::test;

namespace {

// Esquece runs on both sides of a test because TSegredos is reached through static calls and is
// not a member that ends with the fixture. The members are built in the order declared, so home
// exists before the others and is destroyed last.
class ConfiguracaoTEF : public ::testing::Test {
protected:
    void SetUp() override { TSegredos::Esquece(); }
    void TearDown() override { TSegredos::Esquece(); }
    // Finds a widget by type and object name. findChild gives null when either does not match and
    // the callers use the result at once, so renaming a widget in the form means changing the name
    // here too.
    template <class T>
    T* campo(TfrmConfiguracaoTEF& f, const char* nome) {
        return f.findChild<T*>(QString::fromLatin1(nome));
    }
    TestHome home;
    FakeClock relogio;
    ScriptedResponder dialogs;
    SimuladorMercadoPago sim;
};

TEST_F(ConfiguracaoTEF, SavesTheSettingsAndNeverShowsASecret) {
    TfrmConfiguracaoTEF f;
    // Read before anything is saved, so these are the values the screen starts with when no
    // setting exists.
    EXPECT_FALSE(campo<QCheckBox>(f, "ckHabilitaIntegracaoTEF")->isChecked());
    EXPECT_EQ(campo<QSpinBox>(f, "edtIntervaloPolling")->value(), 3);
    EXPECT_TRUE(campo<QCheckBox>(f, "ckImprimeViaCliente")->isChecked());
    EXPECT_EQ(campo<QSpinBox>(f, "edtTimeoutConexao")->value(), 15000);
    campo<QCheckBox>(f, "ckHabilitaIntegracaoTEF")->setChecked(true);
    // The surrounding blanks are there on purpose: the stored serial must come back as "PAX-01".
    campo<QLineEdit>(f, "edtSerialMaquineta")->setText(QStringLiteral(" PAX-01 "));
    campo<QLineEdit>(f, "edtClientSecret")->setText(QStringLiteral("segredo-digitado"));
    f.Grava();
    EXPECT_TRUE(TConfigIni::LeBoolean(QStringLiteral("TEF"), QStringLiteral("HABILITA_INTEGRACAO_TEF"), false));
    EXPECT_EQ(TConfigIni::LeString(QStringLiteral("TEF"), QStringLiteral("SERIAL_MAQUINETA"), QString()), "PAX-01");
    EXPECT_EQ(TSegredos::Le(QStringLiteral("TEF"), QStringLiteral("CLIENT_SECRET")), "segredo-digitado");
    // The secret can be read through TSegredos but its plain text must not appear in the settings
    // file.
    EXPECT_FALSE(home.Read(QStringLiteral("Config.ini")).contains("segredo-digitado"));
    // Shown again: empty with a placeholder; saving without typing keeps the stored one.
    EXPECT_TRUE(campo<QLineEdit>(f, "edtClientSecret")->text().isEmpty());
    EXPECT_FALSE(campo<QLineEdit>(f, "edtClientSecret")->placeholderText().isEmpty());
    // The secret box is empty at this second save, and an empty box means "unchanged", not
    // "delete".
    f.Grava();
    EXPECT_EQ(TSegredos::Le(QStringLiteral("TEF"), QStringLiteral("CLIENT_SECRET")), "segredo-digitado");
}

TEST_F(ConfiguracaoTEF, TheProvidersThreeActions) {
    sim.Configura();
    // The part before the bar is the device and the part after it the mode, which the message
    // shows as "PAX_A910__1 [ PDV ]".
    sim.Dispositivos = {QStringLiteral("PAX_A910__1|PDV")};
    TfrmConfiguracaoTEF f;
    campo<QLineEdit>(f, "edtClientId")->setText(QString::fromLatin1(SimuladorMercadoPago::ClientId));
    campo<QLineEdit>(f, "edtClientSecret")->setText(QString::fromLatin1(SimuladorMercadoPago::ClientSecret));
    campo<QLineEdit>(f, "edtCode")->setText(QString::fromLatin1(SimuladorMercadoPago::Code));
    campo<QLineEdit>(f, "edtUrlRedirect")->setText(QString::fromLatin1(SimuladorMercadoPago::Redirect));
    dialogs.AllowNotices();
    // The test never calls Grava itself, so the button has to work with what was just typed.
    campo<QPushButton>(f, "btnGerarToken")->click();
    EXPECT_EQ(dialogs.LastText(), "Token Gerado com sucesso !");
    campo<QPushButton>(f, "btnTestarCredenciais")->click();
    EXPECT_EQ(dialogs.LastText(), "Credenciais Válidas !");
    campo<QPushButton>(f, "btnDispositivos")->click();
    EXPECT_EQ(dialogs.LastText(), "\r\n- PAX_A910__1 [ PDV ]");
    // A token the provider no longer accepts: an answer, not a failure.
    TSegredos::Grava(QStringLiteral("TEF"), QStringLiteral("TOKEN"), QStringLiteral("token-revogado"));
    // The token was replaced behind the open form, so this click must use the stored token and not
    // one remembered from the earlier success.
    campo<QPushButton>(f, "btnTestarCredenciais")->click();
    EXPECT_EQ(dialogs.LastText(), "Credenciais Inválidas !");
    // A failure shows its text in "ERRO".
    campo<QLineEdit>(f, "edtClientId")->clear();
    campo<QPushButton>(f, "btnGerarToken")->click();
    EXPECT_EQ(dialogs.LastTitle(), "ERRO");
    EXPECT_EQ(dialogs.LastText(), "Informe o Client Id !");
}

}  // namespace
