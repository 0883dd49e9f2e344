// The login and confirmation forms driven offscreen by their widgets: typing on the digit pad,
// ENTRAR with its refusals, the first password, the close image, and the supervisor's
// confirmation in its three modes.
#include "app/forms/uConfirmacaoSenha.h"
#include "app/forms/uCredenciais.h"
#include "app/forms/uLogin.h"
#include "app/forms/uNovaSenha.h"
#include "core/Dialog.Sistema.h"
#include "core/uConfigIni.h"
#include "core/uSenhaUsuario.h"
#include "support_login.h"
#include "ui/ModalDriver.h"
#include "ui/uTecladoAlfanumerico.h"
#include "ui/uWidgetParts.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zunfo;
using app::TfrmConfirmacaoSenha;
using app::TfrmLogin;
using Dialog::Sistema::TTipoMensagem;

namespace {

// Ties the form tests to LoginTeste and adds two helpers. Tests that need the loop of exec() go
// through WithModal, while those that click step by step call mostra and read the form between
// clicks.
class LoginForm : public test::LoginTeste {
protected:
    void TearDown() override {
        // The forms go first, then the base fixture's own clean-up. GoogleTest calls just this
        // override, so the base version has to be called by hand.
        test::CloseTopLevels();
        LoginTeste::TearDown();
    }
    // The form on screen, as the main window shows it, without a modal loop.
    static void mostra(QWidget& form) {
        form.show();
        form.activateWindow();
        // The focus checks in the tests depend on an active window, hence the wait. A fatal
        // assertion here leaves just this helper, so the calling test still goes on after a
        // failure.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    QString senhaGuardada(int id) {
        return test::TestDatabase::Scalar(QStringLiteral("SELECT usu_004 FROM usuarios WHERE usu_001 = %1").arg(id)).toString();
    }
};

}  // namespace

TEST_F(LoginForm, ALoginTypedOnTheFormFillsTheRecordAndClosesWithOk) {
    TfrmLogin login;
    bool entrou = false;
    // Has to be set before exec(), which does not return until the login has closed.
    login.AoEntrar = [&] { entrou = true; };
    // Starts at -1 because QDialog uses 0 for Rejected and 1 for Accepted, so a run that never
    // finished exec() cannot pass for either.
    int resultado = -1;
    test::WithModal([&] { resultado = login.exec(); },
                    [&](QWidget* w) {
                        // The handler runs while exec() is still blocking in the first lambda. A
                        // failed assertion leaves the handler alone, not the test.
                        ASSERT_EQ(w, &login);
                        // The active users are offered, and the company of the station is known.
                        QComboBox* usuarios = login.Credenciais()->edUsuario;
                        // findText gives -1 when nothing matches, and its default match is exact
                        // and case-sensitive. The list therefore holds "gerente" in lower case,
                        // although the session later reports the name in capitals.
                        EXPECT_EQ(usuarios->findText("antigo"), -1);
                        EXPECT_GE(usuarios->findText("gerente"), 0);
                        EXPECT_TRUE(usuarios->currentText().isEmpty());
                        test::Digita(*login.Credenciais(), "GERENTE", "1234");
                        EXPECT_EQ(login.Credenciais()->edSenha->text(), "1234");
                        login.btnEntrar->click();
                    });
    EXPECT_EQ(resultado, QDialog::Accepted);
    EXPECT_TRUE(entrou);
    EXPECT_EQ(DadosSessao().iUsuario, 1);
    EXPECT_EQ(DadosSessao().sUsuario, "GERENTE");
    // sLoginUsuario keeps the name as it was typed, while sUsuario is in capitals. They agree here
    // because the name was typed in capitals; the user switch test types "gerente" and gets the
    // two spellings.
    EXPECT_EQ(DadosSessao().sLoginUsuario, "GERENTE");
    EXPECT_EQ(DadosSessao().iEmp, 1);
    EXPECT_EQ(DadosSessao().sEmp, "PIZZARIA TESTE LTDA");
    EXPECT_TRUE(DadosSessao().bCancelamentoBalcao);
    // Requests() also records notices that are not modal, so this is stricter than looking at
    // Modal() alone.
    EXPECT_TRUE(dialogs.Requests().isEmpty());
    EXPECT_TRUE(login.lbVersao->text().startsWith("Versão: "));
}

TEST_F(LoginForm, EntrarRefusesWithItsTextsAndStaysOpen) {
    // A missing field is a warning and wrong credentials are a danger message. A user name of two
    // blanks counts as missing, and a wrong password and an inactive user get the same text. foco
    // is the object name of the field that must hold the focus afterwards.
    struct Caso {
        const char* usuario;
        const char* senha;
        TTipoMensagem tipo;
        const char* texto;
        const char* foco;
    } casos[] = {
        {"  ", "1234", TTipoMensagem::tmWarning, "Informe o Usuário !", "edUsuario"},
        {"gerente", "", TTipoMensagem::tmWarning, "Informe a Senha !", "edSenha"},
        {"gerente", "4321", TTipoMensagem::tmDanger, "Usuário ou Senha não são válidos !", "edUsuario"},
        {"antigo", "1234", TTipoMensagem::tmDanger, "Usuário ou Senha não são válidos !", "edUsuario"},
    };
    // One form serves all four cases, which also shows that it can still be used after a refusal.
    TfrmLogin login;
    mostra(login);
    for (const Caso& c : casos) {
        // Cleared in each pass so that Modal()[0] belongs to the current case. The answer is
        // queued before the click, because the message box opens and is answered inside it.
        dialogs.Clear();
        dialogs.Answer(6);
        test::Digita(*login.Credenciais(), QString::fromUtf8(c.usuario), QString::fromUtf8(c.senha));
        login.btnEntrar->click();
        ASSERT_EQ(dialogs.Modal().size(), 1) << c.texto;
        EXPECT_EQ(dialogs.Modal()[0].tipo, int(c.tipo)) << c.texto;
        EXPECT_EQ(dialogs.LastTitle(), "ALERTA");
        EXPECT_EQ(dialogs.LastText(), QString::fromUtf8(c.texto));
        EXPECT_TRUE(login.isVisible()) << c.texto;
        // 0 is the result of a dialog nobody has finished, but it is also the value of Rejected.
        // The visibility check above is what tells a refusal from a close.
        EXPECT_EQ(login.result(), 0);
        EXPECT_TRUE(test::TemFoco(login.findChild<QWidget*>(c.foco))) << c.texto;
    }
    // Checked after the loop: none of the four attempts may leave a user in the session.
    EXPECT_EQ(DadosSessao().iUsuario, 0);
}

TEST_F(LoginForm, AUserWithoutAPasswordChoosesOneFirst) {
    TfrmLogin login;
    mostra(login);

    // Cancelled: nothing stored, the login goes on.
    dialogs.Answer(6);
    test::Digita(*login.Credenciais(), "novato", "");
    // With no stored password, ENTRAR opens the new-password form instead of asking for the
    // missing one. Cancelling it leads to the notice for which the answer was queued above.
    test::WithModal([&] { login.btnEntrar->click(); },
                    [](QWidget* w) { w->findChild<QAction*>("act_Cancelar")->trigger(); });
    EXPECT_EQ(dialogs.LastTitle(), "AVISO");
    EXPECT_EQ(dialogs.LastText(), "É necessário informar uma senha para entrar no Sistema.");
    EXPECT_TRUE(senhaGuardada(4).isEmpty());

    // An empty new password is refused by the small form itself, which stays open.
    dialogs.Clear();
    // Two answers for two boxes, used in order: the small form's refusal of an empty password,
    // then the login's notice once "2468" has been stored.
    dialogs.Answer(1).Answer(6);
    // Nothing is typed again: the fields still hold "novato" and an empty password from the
    // cancelled attempt.
    test::WithModal([&] { login.btnEntrar->click(); },
                    [](QWidget* w) {
                        auto* nova = qobject_cast<app::TfrmNovaSenha*>(w);
                        ASSERT_NE(nova, nullptr);
                        nova->act_Confirmar->trigger();
                        EXPECT_TRUE(nova->isVisible());
                        nova->edNovaSenha->setText("2468");
                        nova->act_Confirmar->trigger();
                    });
    ASSERT_EQ(dialogs.Modal().size(), 2);
    EXPECT_EQ(dialogs.Modal()[0].kind, DialogRequest::Kind::MessageBox);
    EXPECT_EQ(dialogs.Modal()[0].title, "Atenção");
    EXPECT_EQ(dialogs.Modal()[0].text, "É necessário informar uma senha.");
    EXPECT_EQ(dialogs.Modal()[1].tipo, int(TTipoMensagem::tmWarning));
    EXPECT_EQ(dialogs.Modal()[1].title, "AVISO");
    EXPECT_EQ(dialogs.Modal()[1].text, "Favor tente entrar no Sistema com sua Nova Senha. !");
    // The column must hold a hash, not the "2468" that was typed.
    EXPECT_TRUE(SenhaUsuario::IsHash(senhaGuardada(4)));
    EXPECT_TRUE(login.isVisible()) << "the user now logs in with the new password";

    // Storing the password does not log the user in, so it is typed once more on the same form.
    test::Digita(*login.Credenciais(), "novato", "2468");
    login.btnEntrar->click();
    EXPECT_EQ(login.result(), QDialog::Accepted);
    EXPECT_EQ(DadosSessao().sUsuario, "NOVATO");

    // Once a user has a password, an empty one never reaches the new-password step.
    TfrmLogin outro;
    mostra(outro);
    dialogs.Clear();
    dialogs.Answer(6);
    // The same input as at the start of the test, now with a stored password. No WithModal is
    // needed, since the outcome is a message and not the small form.
    test::Digita(*outro.Credenciais(), "novato", "");
    outro.btnEntrar->click();
    EXPECT_EQ(dialogs.LastText(), "Informe a Senha !");
}

TEST_F(LoginForm, TheDigitPadTypesIntoTheFocusedFieldAndLimparClearsIt) {
    TfrmLogin login;
    mostra(login);
    app::TCredenciais& c = *login.Credenciais();
    QWidget& f = login;
    c.edUsuario->setFocus();
    // click() does not move the focus to the button, so edUsuario stays the focused field and the
    // digits build up in order: "4", then "42".
    for (const char* b : {"btKb2_4", "btKb2_2"}) f.findChild<QPushButton*>(b)->click();
    EXPECT_EQ(c.edUsuario->currentText(), "42");
    f.findChild<QPushButton*>("btKb2_virg")->click();  // Enter: on to the password
    EXPECT_TRUE(test::TemFoco(c.edSenha));
    for (const char* b : {"btKb2_7", "btKb2_0", "btKb2_9"}) f.findChild<QPushButton*>(b)->click();
    EXPECT_EQ(c.edSenha->text(), "709");
    EXPECT_EQ(c.edUsuario->currentText(), "42");
    // Clears just the focused field: "709" goes and "42" stays. The user name needs the focus
    // moved to it and a second press.
    c.btLimparQuantidade->click();
    EXPECT_TRUE(c.edSenha->text().isEmpty());
    EXPECT_EQ(c.edUsuario->currentText(), "42");
    c.edUsuario->setFocus();
    c.btLimparQuantidade->click();
    EXPECT_TRUE(c.edUsuario->currentText().isEmpty());
    // Enter in the password presses ENTRAR.
    dialogs.Answer(6);
    // Both fields are empty by now, and the user name is checked first, so its message is the one
    // that shows that ENTRAR was pressed.
    c.edSenha->setFocus();
    QTest::keyClick(c.edSenha, Qt::Key_Return);
    EXPECT_EQ(dialogs.LastText(), "Informe o Usuário !");
}

TEST_F(LoginForm, TheKeyboardImageTypesTheUserNameOnTheOnScreenKeyboard) {
    TfrmLogin login;
    mostra(login);
    app::TCredenciais& c = *login.Credenciais();
    c.edUsuario->setCurrentText(QStringLiteral("ger"));
    // Closing without accepting comes first. It must leave "ger" as it was, lower case included,
    // so the ENTER pass starts from the same text.
    for (const bool enter : {false, true}) {
        test::WithModal([&] { QTest::mouseClick(c.sImage5, Qt::LeftButton); },
                        [&](QWidget* w) {
                            auto* t = qobject_cast<ui::TfrmTecladoAlfanumerico*>(w);
                            ASSERT_NE(t, nullptr);
                            EXPECT_EQ(t->pnlTitulo->text(), QStringLiteral("Digite o Nome do Usuário"));
                            EXPECT_EQ(t->Texto(), QStringLiteral("GER"));
                            // The keyboard opened with "GER", and the four keys are added to it:
                            // "GER" + "ENTE" = "GERENTE".
                            for (const char* k : {"E", "N", "T", "E"}) t->Tecla(QString::fromLatin1(k))->click();
                            t->Tecla(enter ? QStringLiteral("ENTER") : QStringLiteral("Fechar"))->click();
                        });
        EXPECT_EQ(c.edUsuario->currentText(), enter ? QStringLiteral("GERENTE") : QStringLiteral("ger")) << enter;
    }
    EXPECT_TRUE(dialogs.Modal().isEmpty());
    ui::TfrmTecladoAlfanumerico::LiberaInstancia();
}

TEST_F(LoginForm, TheCloseImageEndsTheProgramAsANormalShutdown) {
    // Set to false beforehand, and read below with false as the default, so true can come only
    // from the close.
    TConfigIni::GravaBoolean("GERAL", "DESLIGOU_NORMAL", false);
    TfrmLogin login;
    int resultado = -1;
    test::WithModal([&] { resultado = login.exec(); }, [&](QWidget*) { login.sImage1Click(); });
    EXPECT_EQ(resultado, TfrmLogin::mrFechar);
    EXPECT_TRUE(TConfigIni::LeBoolean("GERAL", "DESLIGOU_NORMAL", false));
    // Esc does not leave the login.
    mostra(login);
    // A plain QDialog is rejected by Esc, so staying visible is behaviour of this form.
    QTest::keyClick(&login, Qt::Key_Escape);
    EXPECT_TRUE(login.isVisible());
}

TEST_F(LoginForm, TheSupervisorAuthorisesOrIsRefused) {
    // The cashier, user 2, is the session's user throughout. The check after the loop depends on
    // it.
    ASSERT_TRUE(TfrmLogin::Valida_Usuario("caixa", "caixa"));
    struct Caso {
        const char* usuario;
        const char* senha;
        const char* texto;  // empty: granted
        int id;
    } casos[] = {
        {"gerente", "4321", "Usuário ou senha inválidos !", 0},
        {"antigo", "1234", "Usuário ou senha inválidos !", 0},
        {"caixa", "caixa", "Usuário CAIXA não permitido!", 0},
        {"GERENTE", "1234", "", 1},
    };
    for (const Caso& c : casos) {
        // A new form for each case, so Tag and id_usuario_retorno carry nothing over. The second
        // argument names the right to be checked: "caixa" gives a correct password but lacks that
        // right, and so gets a message of its own.
        TfrmConfirmacaoSenha f(nullptr, "b_cancelamento_balcao");
        mostra(f);
        EXPECT_EQ(f.lblTitulo->text(), "Essa ação precisa de\r\nUSUÁRIO e SENHA !");
        EXPECT_TRUE(test::TemFoco(f.Credenciais()->edUsuario));
        dialogs.Clear();
        // The granted case queues no answer, because it must not open a message at all.
        if (*c.texto) dialogs.Answer(6);
        test::Digita(*f.Credenciais(), c.usuario, c.senha);
        f.btnOK->click();
        EXPECT_EQ(f.id_usuario_retorno, c.id) << c.usuario;
        if (*c.texto) {
            EXPECT_EQ(dialogs.LastTitle(), "ALERTA");
            EXPECT_EQ(dialogs.LastText(), QString::fromUtf8(c.texto));
            EXPECT_EQ(f.Tag, 0);
            EXPECT_TRUE(f.isVisible());
        } else {
            EXPECT_TRUE(dialogs.Requests().isEmpty());
            EXPECT_EQ(f.Tag, 1);
            EXPECT_EQ(f.result(), QDialog::Accepted);
        }
    }
    EXPECT_EQ(DadosSessao().iUsuario, 2) << "a supervisor's confirmation does not log him in";

    // Back and Esc cancel.
    TfrmConfirmacaoSenha f(nullptr, "b_cancelamento_balcao");
    mostra(f);
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(f.Tag, 0);
}

TEST_F(LoginForm, TheOwnPasswordAndTheUserSwitch) {
    // Logged in as "Caixa" in mixed case, so that the prefilled field can be seen to repeat the
    // name as typed.
    ASSERT_TRUE(TfrmLogin::Valida_Usuario("Caixa", "caixa"));
    {
        // With "true" the form asks for the password of the logged-in user. The name is already
        // filled in and the focus starts on the password.
        TfrmConfirmacaoSenha f(nullptr, "true");
        mostra(f);
        EXPECT_EQ(f.Credenciais()->edUsuario->currentText(), "Caixa");
        EXPECT_TRUE(test::TemFoco(f.Credenciais()->edSenha));
        dialogs.Answer(6);
        test::Digita(*f.Credenciais(), "gerente", "1234");  // somebody else's password
        f.btnOK->click();
        EXPECT_EQ(dialogs.LastText(), "Usuário ou senha inválidos !");
        // The refusal left the form open, so the same object is used again. "caixa" matches the
        // "Caixa" of the login: case does not count in the name.
        test::Digita(*f.Credenciais(), "caixa", "caixa");
        f.btnOK->click();
        EXPECT_EQ(f.Tag, 1);
        EXPECT_EQ(f.id_usuario_retorno, 2);
    }
    {
        TfrmConfirmacaoSenha f(nullptr, "0");
        // The switch mode is a field and not a constructor argument, so it is set before the form
        // is shown.
        f.fTrocaUsuario = true;
        bool trocou = false;
        f.AoTrocarUsuario = [&] { trocou = true; };
        mostra(f);
        struct Caso {
            const char* usuario;
            const char* senha;
            const char* texto;
        } recusas[] = {{"", "1", "Favor informar o Usuário."},
                       {"gerente", "", "Favor informar a Senha."},
                       {"gerente", "9", "Usuário ou Senha não são válidos !"}};
        for (const Caso& c : recusas) {
            dialogs.Answer(6);
            test::Digita(*f.Credenciais(), c.usuario, c.senha);
            f.btnOK->click();
            EXPECT_EQ(dialogs.LastText(), QString::fromUtf8(c.texto));
            EXPECT_EQ(dialogs.LastTitle(), "ALERTA");
        }
        // Three refusals later the session still belongs to the user who logged in at the start.
        EXPECT_EQ(DadosSessao().sUsuario, "CAIXA");
        test::Digita(*f.Credenciais(), "gerente", "1234");
        f.btnOK->click();
        EXPECT_EQ(f.Tag, 1);
        EXPECT_TRUE(trocou);
        // Here a confirmation does replace the session's user, unlike the supervisor's, which just
        // returns an id.
        EXPECT_EQ(DadosSessao().sUsuario, "GERENTE");
        EXPECT_EQ(DadosSessao().sLoginUsuario, "gerente");
    }
}
