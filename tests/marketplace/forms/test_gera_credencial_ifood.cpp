// The iFood credential wizard as widgets, against the simulator's iFood: the page checks, the
// user code, the copy buttons, the credential test that stores the first tokens, the confirm
// rule and the store-status test of the settings screen.
#include "core/uConfigIni.h"
#include "core/uDialogFace.h"
#include "core/uPaths.h"
#include "core/uSegredos.h"
#include "marketplace/forms/Integracao.GeraCredencialIFOOD.h"
#include "marketplace/ifood/uGeraCredencialIfood.h"
#include "support/FakeClock.h"
#include "support/ScriptedResponder.h"
#include "support/SimuladorIfood.h"
#include "support/TestHome.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::test;
using zunfo::Integracao::GeraCredencialIFOOD::TfrmGeraCredencialIFOOD;
using zunfo::Integracao::IFOOD::TCamposCredencialIfood;
using zunfo::Integracao::IFOOD::TGeraCredencialIfoodDados;

namespace {

// The same three values go into the simulator's iFood state and into the stored settings in SetUp,
// so a new wizard starts with credentials the simulator accepts. Changing one side alone would
// make the code request or the store check fail.
const QString kClientId = QStringLiteral("app-zunfo-distribuido");
const QString kClientSecret = QStringLiteral("segredo-do-app-7b1e");
const QString kLoja = QStringLiteral("loja-42");

// Fixture that puts the real wizard in front of a simulated iFood, with a temporary program
// folder, a clock set by hand and scripted answers to dialogs. Tests press the form's buttons,
// then read three places: the dialogs recorded so far, the simulator's own state and the settings
// on disk. TearDown adds a check to each test by searching the folder for secrets in clear.
class GeraCredencialIfood : public ::testing::Test {
protected:
    // The temporary home comes first because the credentials written at the end land in the
    // settings, and the simulator must exist before RotasIfood can attach the iFood state to it.
    void SetUp() override {
        home = std::make_unique<TestHome>();
        Paths::Reset();
        dialogs = std::make_unique<ScriptedResponder>();
        dialogs->AllowNotices();
        // Starts at 12:00:00 exactly; the full walk advances from here and compares the stored
        // token time to the second.
        relogio = std::make_unique<FakeClock>(QDateTime(QDate(2026, 1, 15), QTime(12, 0)));
        sim = std::make_unique<TSimuladorMarketplace>();
        ifood = RotasIfood(*sim);
        sim->Configura(QStringLiteral("IFOOD"));
        // The iFood state is reached through the captured pointer, which is why the callback's own
        // argument is unused. The call still goes through ComEstado, as do the other accesses to
        // that state in these tests.
        sim->ComEstado([&](TEstadoSimulado&) {
            ifood->ClientId = kClientId;
            ifood->ClientSecret = kClientSecret;
            ifood->Lojas[kLoja] = {QStringLiteral("OK")};
        });
        // The client id and secret go through TSegredos, while the store id is written as plain
        // text. Writing the secret with TConfigIni::GravaString instead would trip the search in
        // TearDown.
        TSegredos::Grava("IFOOD", "CLIENT_ID_DISTRIBUIDO", kClientId);
        TSegredos::Grava("IFOOD", "CLIENT_SECRET_DISTRIBUIDO", kClientSecret);
        TConfigIni::GravaString("IFOOD", "ID_LOJA_DISTRIBUIDO", kLoja);
    }
    // Runs the leak search while the home folder still exists, then takes the fixture down. Forms
    // are locals of the test bodies, so they are already destroyed when the simulator and the
    // dialog responder go.
    void TearDown() override {
        // No token nor the client secret in clear anywhere in the program folder.
        QStringList segredos = sim->ComEstado([&](TEstadoSimulado&) { return ifood->Emitidos; });
        segredos << kClientSecret;
        // Hidden files and subfolders are included, so a secret left in a log or a dot file is
        // found as well as one in the settings.
        QDirIterator it(home->Path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            // A file that can't be opened is skipped without failing, so the search covers
            // readable files only.
            if (!f.open(QIODevice::ReadOnly)) continue;
            const QByteArray conteudo = f.readAll();
            for (const QString& s : std::as_const(segredos)) {
                // An empty entry has to be skipped: every byte array contains the empty string, so
                // it would report a leak in each file.
                if (!s.isEmpty()) EXPECT_FALSE(conteudo.contains(s.toUtf8())) << f.fileName().toStdString();
            }
        }
        sim.reset();
        relogio.reset();
        dialogs.reset();
        home.reset();
        Paths::Reset();
    }

    // The dialogs of the standard kind shown so far, as "title|text".
    QStringList mensagens() const {
        // Rebuilt from the whole request history on each call, in the order shown, so last() is
        // the newest dialog. Callers must expect at least one, since last() on an empty list is
        // invalid.
        QStringList m;
        for (const DialogRequest& r : dialogs->Requests())
            if (r.kind == DialogRequest::Kind::Dialog) m << r.title + QLatin1Char('|') + r.text;
        return m;
    }
    // Texts of the wait notices, kept apart from mensagens() so that a progress text never counts
    // as the last dialog.
    QStringList esperas() const {
        QStringList m;
        for (const DialogRequest& r : dialogs->Requests())
            if (r.kind == DialogRequest::Kind::WaitShow) m << r.text;
        return m;
    }
    // Checks the button first because a click on a disabled one does nothing, and the test would
    // then fail later with a less useful message. The assertion returns from this helper only; the
    // calling test carries on.
    static void clica(QPushButton* b) {
        ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // From page 0 to page 3 with a generated code.
    void ateQuartaPagina(TfrmGeraCredencialIFOOD& f) {
        // Two steps lead from page 0 to page 2, the code is generated there, and the third step
        // reaches page 3. It needs a form already shown on page 0 with the stored credentials in
        // its edits.
        clica(f.btnProximo);
        clica(f.btnProximo);
        clica(f.btnGerarCodigo);
        clica(f.btnProximo);
        ASSERT_EQ(f.pcPassos->currentIndex(), 3);
    }
    // Plays the part of the portal: takes the activation code the wizard shows and returns the
    // authorization code to type on page 4.
    QString autoriza(const QString& userCode) {
        return sim->ComEstado([&](TEstadoSimulado&) { return ifood->Autoriza(userCode); });
    }

    std::unique_ptr<TestHome> home;
    std::unique_ptr<ScriptedResponder> dialogs;
    std::unique_ptr<FakeClock> relogio;
    std::unique_ptr<TSimuladorMarketplace> sim;
    // Shared with the simulator's routes, so what a test changes here is what the wizard's
    // requests meet.
    std::shared_ptr<TEstadoIfood> ifood;
};

}  // namespace

TEST_F(GeraCredencialIfood, OpensOnTheFirstPageWithTheStoredCredentialsAndRefusesTabClicks) {
    TfrmGeraCredencialIFOOD f;
    f.show();
    EXPECT_EQ(f.windowTitle(), "Gerar credenciais para integração com IFOOD [ App Distrbuído ]");
    ASSERT_EQ(f.pcPassos->count(), 6);
    // Page indexes start at 0 and captions at 1: index 0 reads "1º - PASSO" and index 5 reads "6º
    // - PASSO".
    for (int i = 0; i < 6; ++i) EXPECT_EQ(f.pcPassos->tabText(i), QStringLiteral("%1º - PASSO").arg(i + 1));
    EXPECT_EQ(f.pcPassos->currentIndex(), 0);
    EXPECT_EQ(f.edtClienteId->text(), kClientId);
    EXPECT_EQ(f.edtClienteSecret->text(), kClientSecret);
    EXPECT_EQ(f.edtLoja->text(), kLoja);
    EXPECT_EQ(f.edtClienteId->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f.edtClienteSecret->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(f.btnVoltar->isEnabled());
    EXPECT_FALSE(f.btnConfirmar->isEnabled());
    EXPECT_TRUE(f.btnProximo->isEnabled());
    const std::pair<QPushButton*, const char*> botoes[] = {
        {f.btnCancelar, "Cancelar"}, {f.btnVoltar, "Voltar"}, {f.btnProximo, "Próximo"}, {f.btnConfirmar, "Confirmar"},
        {f.btnGerarCodigo, "Gerar Código de Ativação"}, {f.btnCopiarCodigo, "Copiar Código"}, {f.btnCopiarUrl, "Copiar URL"},
        {f.btnTestarCredenciais, "Testar Credenciais de Integração"}};
    for (const auto& [b, texto] : botoes) EXPECT_EQ(b->text(), QString::fromUtf8(texto));
    EXPECT_GE(f.btnProximo->minimumHeight(), 44);

    QTabBar* abas = f.pcPassos->tabBar();
    // A click on a tab and Ctrl+Tab both change page in a plain QTabWidget. Here either would skip
    // the page checks, so the index must stay at 0.
    QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(3).center());
    QTest::keyClick(f.pcPassos, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(f.pcPassos->currentIndex(), 0);

    // Nothing stored: empty edits.
    TConfigIni::GravaString("IFOOD", "CLIENT_ID_DISTRIBUIDO", "");
    TConfigIni::GravaString("IFOOD", "CLIENT_SECRET_DISTRIBUIDO", "");
    TConfigIni::GravaString("IFOOD", "ID_LOJA_DISTRIBUIDO", "");
    // A second form is needed to see the emptied settings. It is never shown, so the edits must be
    // filled by construction alone.
    TfrmGeraCredencialIFOOD vazio;
    EXPECT_TRUE(vazio.edtClienteId->text().isEmpty());
    EXPECT_TRUE(vazio.edtClienteSecret->text().isEmpty());
    EXPECT_TRUE(vazio.edtLoja->text().isEmpty());
}

TEST_F(GeraCredencialIfood, EachPageChecksItsFieldsBeforeMovingOn) {
    // An empty falha means the page lets the user go on; otherwise it is the exact text of the
    // refusal.
    struct Caso {
        int pagina;
        TCamposCredencialIfood campos;
        const char* falha;
    };
    // The fields are, in order, client id, client secret, store id, activation code and
    // authorization code. Blanks count as empty, and the two codes are compared without outer
    // spaces: " AB12-CD34 " is refused against "AB12-CD34". Page 3 asks for nothing, so it passes
    // with all fields empty.
    const Caso casos[] = {
        {0, {"   ", "s", "", "", ""}, "Informe o Client Id !"},
        {0, {"c", " ", "", "", ""}, "Informe o Client Secret !"},
        {0, {"c", "s", "", "", ""}, ""},
        {1, {"", "", "  ", "", ""}, "Informe o Id da Loja !"},
        {1, {"", "", "l", "", ""}, ""},
        {2, {"", "", "", " ", ""}, "É necessário gerar o Código de Ativação !"},
        {2, {"", "", "", "AB12-CD34", ""}, ""},
        {3, {}, ""},
        {4, {"", "", "", "AB12-CD34", "  "}, "É necessário informar o Código de Autorização !"},
        {4, {"", "", "", "AB12-CD34", " AB12-CD34 "}, "O código de Autorização não pode ser igual ao código de Ativação !"},
        {4, {"", "", "", "AB12-CD34", "ZZ99-YY88"}, ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TGeraCredencialIfoodDados::ValidaPagina(c.pagina, c.campos), QString::fromUtf8(c.falha))
            << c.pagina << " " << c.falha;

    // On the screen: the danger dialog, and the page stays.
    TfrmGeraCredencialIFOOD f;
    f.show();
    f.edtClienteId->setText("   ");
    clica(f.btnProximo);
    EXPECT_EQ(f.pcPassos->currentIndex(), 0);
    // Compares the whole list, so a second dialog for the same refusal would fail too.
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("** ATENÇÃO **|Informe o Client Id !")});
    f.edtClienteId->setText(kClientId);
    clica(f.btnProximo);
    EXPECT_EQ(f.pcPassos->currentIndex(), 1);
    EXPECT_TRUE(f.btnVoltar->isEnabled());
    clica(f.btnVoltar);
    EXPECT_EQ(f.pcPassos->currentIndex(), 0);
    EXPECT_FALSE(f.btnVoltar->isEnabled());
    // The first two clicks go from page 0 to 1 and then 2; the third is refused there.
    clica(f.btnProximo);
    clica(f.btnProximo);
    clica(f.btnProximo);  // no code yet
    EXPECT_EQ(f.pcPassos->currentIndex(), 2);
    EXPECT_EQ(mensagens().last(), QStringLiteral("** ATENÇÃO **|É necessário gerar o Código de Ativação !"));
}

TEST_F(GeraCredencialIfood, TheWholeWalkStoresTheFirstTokensEncipheredAndConfirms) {
    TfrmGeraCredencialIFOOD f;
    f.show();
    clica(f.btnProximo);
    clica(f.btnProximo);
    ASSERT_EQ(f.pcPassos->currentIndex(), 2);
    // With no code yet, the copy button answers with a notice instead of touching the button's
    // caption or page.
    clica(f.btnCopiarCodigo);
    EXPECT_EQ(mensagens().last(), QStringLiteral("** AVISO **|É necessário gerar o Código de ativação!"));

    clica(f.btnGerarCodigo);
    // value(0) gives a default entry when no code was issued, so the assertion below reports it
    // instead of the test reading past the end.
    const TCodigoUsuarioIfood codigo = sim->ComEstado([&](TEstadoSimulado&) { return ifood->Codigos.value(0); });
    ASSERT_FALSE(codigo.UserCode.isEmpty());
    EXPECT_EQ(f.edtCodigoAtivacao->text(), codigo.UserCode);
    EXPECT_TRUE(f.edtCodigoAtivacao->isReadOnly());
    EXPECT_EQ(f.fHashVerificacao, codigo.Verificador);
    EXPECT_EQ(f.fUrlLiberacao, "https://portal.ifood.com.br/apps/code?c=" + codigo.UserCode);
    EXPECT_TRUE(esperas().contains("Gerando Código de Ativação ..."));
    const RecordedRequest pedido = sim->Requisicoes("/authentication").first();
    EXPECT_EQ(pedido.Path(), "/authentication/v1.0/oauth/userCode");
    // The exact body shows that the client id is the only field sent; the secret takes no part in
    // asking for a user code.
    EXPECT_EQ(pedido.body, "clientId=" + kClientId.toUtf8());
    EXPECT_EQ(pedido.Header("Accept"), "application/json");

    clica(f.btnCopiarCodigo);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), codigo.UserCode);
    EXPECT_EQ(f.btnCopiarCodigo->text(), "Copiado !");
    clica(f.btnProximo);
    EXPECT_EQ(f.pcPassos->currentIndex(), 3);
    // The "Copiado !" caption is gone once the wizard has moved to the next page.
    EXPECT_EQ(f.btnCopiarCodigo->text(), "Copiar Código");
    EXPECT_EQ(f.edtUrlLiberacao->text(), f.fUrlLiberacao);
    clica(f.btnCopiarUrl);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), f.fUrlLiberacao);
    EXPECT_EQ(f.btnCopiarUrl->text(), "Copiado !");

    clica(f.btnProximo);
    ASSERT_EQ(f.pcPassos->currentIndex(), 4);
    // Typing the activation code back is the likely mix-up between the two codes, and it must be
    // stopped before any credential test.
    f.edtCodigoAutorizacao->setText(codigo.UserCode);
    clica(f.btnProximo);
    EXPECT_EQ(mensagens().last(), QStringLiteral("** ATENÇÃO **|O código de Autorização não pode ser igual ao código de Ativação !"));
    f.edtCodigoAutorizacao->setText(autoriza(codigo.UserCode));
    clica(f.btnProximo);
    ASSERT_EQ(f.pcPassos->currentIndex(), 5);
    EXPECT_FALSE(f.btnProximo->isEnabled());
    EXPECT_TRUE(f.btnConfirmar->isEnabled());

    // The button is enabled as soon as the last page opens, so the rule is enforced on the click:
    // the form warns and stays open.
    clica(f.btnConfirmar);
    EXPECT_EQ(mensagens().last(), QStringLiteral("** ATENÇÃO **|É necessário testar as Credenciais antes de Confirmar !"));
    EXPECT_TRUE(f.isVisible());

    // Moves 12:00:00 to 12:01:30, so the time stored with the token must come from the moment of
    // the test and not from when the form opened.
    relogio->Advance(90 * 1000);
    clica(f.btnTestarCredenciais);
    EXPECT_EQ(mensagens().last(), QStringLiteral("** AVISO **|Credenciais validadas com sucesso!"));
    EXPECT_TRUE(esperas().contains("Testando Credenciais ..."));
    const TTokenSimulado t = sim->ComEstado([](TEstadoSimulado& e) { return *TEstadoIfood::UltimoToken(e); });
    // Two sides of the same rule: the raw setting is enciphered, and reading it through TSegredos
    // gives back exactly what the simulator issued.
    EXPECT_TRUE(TSegredos::IsCifrado(TConfigIni::LeString("IFOOD", "TOKEN_DISTRIBUIDO", "")));
    EXPECT_TRUE(TSegredos::IsCifrado(TConfigIni::LeString("IFOOD", "REFRESH_TOKEN_DISTRIBUIDO", "")));
    EXPECT_EQ(TSegredos::Le("IFOOD", "TOKEN_DISTRIBUIDO"), t.Valor);
    EXPECT_EQ(TSegredos::Le("IFOOD", "REFRESH_TOKEN_DISTRIBUIDO"), t.Refresh);
    EXPECT_EQ(TConfigIni::LeInteger("IFOOD", "EXPIRED_TOKEN_DISTRIBUIDO", 0), 21600);
    EXPECT_EQ(TConfigIni::LeString("IFOOD", "ULTIMO_TOKEN_DISTRIBUIDO", ""), "15/01/2026 12:01:30");
    // the wizard leaves no request log
    EXPECT_FALSE(QDir(home->File("Log/integracao")).exists() &&
                 !QDir(home->File("Log/integracao")).entryList(QDir::Files).isEmpty());

    // The same click that was refused above now closes the form, the successful test being what
    // changed.
    clica(f.btnConfirmar);
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

TEST_F(GeraCredencialIfood, AFailedTestDoesNotLetTheWizardConfirm) {
    TfrmGeraCredencialIFOOD f;
    f.show();
    ateQuartaPagina(f);
    clica(f.btnProximo);
    // Page 4 accepts this text, since it is filled in and differs from the activation code; the
    // refusal comes only when the credentials are tested.
    f.edtCodigoAutorizacao->setText("CODIGO-QUE-O-PORTAL-NAO-DEU");
    clica(f.btnProximo);
    ASSERT_EQ(f.pcPassos->currentIndex(), 5);
    clica(f.btnTestarCredenciais);
    // The flag is set even though the test was refused, so it records that a test ran, not that it
    // passed. Confirm must depend on more than this flag, as the click below shows.
    EXPECT_TRUE(f.fTestado);
    EXPECT_EQ(mensagens().last(), QStringLiteral("** ATENÇÃO **|Credenciais inválidas!"));
    // A refused exchange must leave no token behind in the settings.
    EXPECT_TRUE(TConfigIni::LeString("IFOOD", "TOKEN_DISTRIBUIDO", "").isEmpty());
    clica(f.btnConfirmar);
    EXPECT_EQ(mensagens().last(), QStringLiteral("** ATENÇÃO **|É necessário testar as Credenciais antes de Confirmar !"));
    EXPECT_NE(f.result(), QDialog::Accepted);

    // A transport failure of the test shows "ERRO" with its text.
    sim->Falha(TFalhaSimulada::QuedaAntes, "/authentication");
    clica(f.btnTestarCredenciais);
    EXPECT_TRUE(mensagens().last().startsWith("ERRO|")) << mensagens().last().toStdString();
    clica(f.btnCancelar);
    EXPECT_EQ(f.result(), QDialog::Rejected);
}

TEST_F(GeraCredencialIfood, AnEmptyOrRefusedUserCodeAnswerSaysSo) {
    TfrmGeraCredencialIFOOD f;
    f.show();
    clica(f.btnProximo);
    clica(f.btnProximo);
    sim->Falha(TFalhaSimulada::CorpoVazio, "/authentication/v1.0/oauth/userCode");
    clica(f.btnGerarCodigo);
    EXPECT_EQ(mensagens().last(), QStringLiteral("ERRO|O conteúdo da requisição veio vazio."));
    EXPECT_TRUE(f.edtCodigoAtivacao->text().isEmpty());

    // An unknown client id ends in the same message as an empty body, so the user can't tell the
    // two apart.
    f.edtClienteId->setText("cliente-que-o-ifood-nao-conhece");
    clica(f.btnGerarCodigo);
    EXPECT_EQ(mensagens().last(), QStringLiteral("ERRO|O conteúdo da requisição veio vazio."));

    // A dropped connection has its own title, unlike the empty answer. Neither the verifier nor
    // the URL may be left filled after it.
    sim->Falha(TFalhaSimulada::QuedaAntes, "/authentication/v1.0/oauth/userCode");
    clica(f.btnGerarCodigo);
    EXPECT_TRUE(mensagens().last().startsWith("ERRO AO GERAR CÓDIGO|")) << mensagens().last().toStdString();
    EXPECT_TRUE(f.fHashVerificacao.isEmpty());
    EXPECT_TRUE(f.fUrlLiberacao.isEmpty());
    // Both clicks are refused on page 2, because the activation code is still empty.
    clica(f.btnProximo);
    clica(f.btnProximo);  // page 3 has no URL to copy
    EXPECT_EQ(f.pcPassos->currentIndex(), 2);
}

// Calls the static check directly, with no wizard open, passing the token and the store id as
// arguments.
TEST_F(GeraCredencialIfood, TheStoreTestAsksTheStatusWithTheStoredToken) {
    const TTokenSimulado t = sim->ComEstado([](TEstadoSimulado& e) { return e.EmiteToken("IFOOD", 21600); });
    // Adds the token and its refresh to the list TearDown searches for, so this test is covered by
    // the leak check too.
    sim->ComEstado([&](TEstadoSimulado&) { ifood->Emitidos << t.Valor << t.Refresh; });
    TfrmGeraCredencialIFOOD::doTestarStatusLoja(t.Valor, kLoja);
    EXPECT_EQ(mensagens().last(), QStringLiteral("** AVISO **|Credenciais validadas com sucesso!"));
    const RecordedRequest r = sim->Requisicoes("/merchant").last();
    EXPECT_EQ(r.Path(), "/merchant/v1.0/merchants/loja-42/status");
    EXPECT_EQ(r.Header("Authorization"), "Bearer " + t.Valor.toUtf8());

    // A good token with another store and an unknown token with the right store give the same
    // answer: either half being wrong is enough.
    TfrmGeraCredencialIFOOD::doTestarStatusLoja(t.Valor, "outra-loja");
    EXPECT_EQ(mensagens().last(), QStringLiteral("** ATENÇÃO **|Credenciais inválidas!"));
    TfrmGeraCredencialIFOOD::doTestarStatusLoja("token-revogado", kLoja);
    EXPECT_EQ(mensagens().last(), QStringLiteral("** ATENÇÃO **|Credenciais inválidas!"));
    sim->Falha(TFalhaSimulada::QuedaAntes, "/merchant");
    TfrmGeraCredencialIFOOD::doTestarStatusLoja(t.Valor, kLoja);
    EXPECT_TRUE(mensagens().last().startsWith("ERRO|")) << mensagens().last().toStdString();
    // The transport error's text is shown to the user, so it must not carry the token that was
    // sent in the request header.
    EXPECT_FALSE(mensagens().last().contains(t.Valor));
}
