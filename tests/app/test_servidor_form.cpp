// The server dialog on screen: what it shows, what its buttons save, and the first start that
// goes through it.
#include "app/forms/uServidor.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uAplicacao.h"
#include "core/uConfigIni.h"
#include "core/uDmConexao.h"
#include "core/uMainDatabase.h"
#include "support/FakePlatform.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"
#include "ui/ModalDriver.h"

#include <QAction>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace zunfo;
using app::TfrmServidor;

namespace {
// Reads one key of the CONEXAO section. The default "<nada>" lets a missing key be told from one
// saved empty.
QString le(const char* chave) {
    return TConfigIni::LeString(QStringLiteral("CONEXAO"), QString::fromLatin1(chave), QStringLiteral("<nada>"));
}
}  // namespace

// Follows one dialog from partial settings through a refused confirm to a saved one, then reads
// the result back in a second dialog.
TEST(FormServidor, ShowsTheSettingsAndSavesOnlyWhenComplete) {
    test::TestHome home;
    test::ScriptedResponder dialogos;
    dialogos.AllowNotices();
    // Must be written before the dialog is built. Only server and password are given, so database,
    // user and port in the checks below come from defaults.
    home.Write(QStringLiteral("Config.ini"), "[CONEXAO]\r\nSERVIDOR=caixa01\r\nSENHA=tumbleak\r\n");
    TfrmServidor f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Confirme os dados do Servidor"));
    EXPECT_EQ(f.edtServidor->text(), QStringLiteral("caixa01"));
    EXPECT_EQ(f.edtBanco->text(), QStringLiteral("ZUNFO"));
    EXPECT_EQ(f.edtUsuario->text(), QStringLiteral("zunfo")) << "the program's own role, never the superuser";
    EXPECT_EQ(f.edtSenha->text(), QString()) << "no default password is put in the box";
    EXPECT_EQ(f.edtPorta->text(), QStringLiteral("5432"));
    EXPECT_EQ(f.edtSenha->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f.edtPorta->echoMode(), QLineEdit::Password);
    // Looks the widgets up by object name, which is separate from the C++ member name and has to
    // be kept when a control is renamed.
    for (const char* nome : {"edtServidor", "edtBanco", "edtUsuario", "edtSenha", "edtPorta", "ToolButton3"})
        EXPECT_NE(f.findChild<QWidget*>(QString::fromLatin1(nome)), nullptr) << nome;
    EXPECT_EQ(f.ToolButton3->toolTip(), QStringLiteral("Testar Conexão"));

    f.show();
    f.act_confirmar->trigger();
    // QDialog::Accepted is 1, so 0 shows that the confirm did not go through. The empty password
    // box is what stops it.
    EXPECT_EQ(f.result(), 0);
    ASSERT_EQ(dialogos.Modal().size(), 1);
    EXPECT_EQ(dialogos.LastText(), QStringLiteral("É necessário preencher todos os campos !"));
    EXPECT_EQ(le("SENHA"), QStringLiteral("tumbleak")) << "nothing saved";

    // Changes only password and port; the other saved keys must equal what the boxes already
    // showed.
    f.edtSenha->setText(QStringLiteral("nova"));
    f.edtPorta->setText(QStringLiteral("6543"));
    f.act_confirmar->trigger();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(le("SERVIDOR"), QStringLiteral("caixa01"));
    EXPECT_EQ(le("BANCO"), QStringLiteral("ZUNFO"));
    EXPECT_EQ(le("PORTA"), QStringLiteral("6543"));
    EXPECT_EQ(le("USUARIO"), QStringLiteral("zunfo"));
    // The password is stored encrypted, so it is decoded with mode "D" before the comparison.
    EXPECT_EQ(TdmConexao::Crypt(QStringLiteral("D"), le("SENHA")), QStringLiteral("nova"));

    // A second dialog built from the saved file must show the decoded password, which proves the
    // round trip. Cancelling it then ends with Rejected.
    TfrmServidor outro;
    EXPECT_EQ(outro.edtSenha->text(), QStringLiteral("nova"));
    outro.show();
    outro.act_cancelar->trigger();
    EXPECT_EQ(outro.result(), QDialog::Rejected);
}

// The TdmConexao constructor itself opens the dialog through the registered question. Cancelling
// must end in a notice, the termination of processes and EAbort, so no connection object comes
// into being.
TEST(FormServidor, FirstStartWithoutConfigOpensTheDialogAndCancelEndsWithTheNotice) {
    test::TestHome home;
    test::ScriptedResponder dialogos;
    test::FakeProcessos processos;
    dialogos.AllowNotices();
    SetMainDatabaseName(QString());
    TdmConexao::SetPerguntaServidor(&TfrmServidor::Pergunta);
    bool abriu = false;
    // The constructor blocks while the dialog is open, so the expected exception is caught inside
    // the opening function and not around WithModal.
    test::WithModal([] { EXPECT_THROW(TdmConexao dm, EAbort); },
                    [&](QWidget* janela) {
                        abriu = janela->objectName() == QLatin1String("frmServidor");
                        // Checked while the dialog is still up, because the connection notice is
                        // recorded only after the cancel.
                        EXPECT_TRUE(dialogos.Requests().isEmpty()) << "the server dialog comes first";
                        janela->findChild<QAction*>(QStringLiteral("act_cancelar"))->trigger();
                    });
    // The question is a global hook; left in place, it would open a dialog in later tests.
    TdmConexao::SetPerguntaServidor({});
    EXPECT_TRUE(abriu);
    ASSERT_EQ(dialogos.Modal().size(), 1);
    EXPECT_TRUE(dialogos.LastText().startsWith(QStringLiteral("Desculpe houve um erro na tentativa de conexão:")));
    // The comparison includes the order: the program's own process comes last.
    EXPECT_EQ(processos.terminados, (QList<qint64>{77, test::FakeProcessos::PidProprio}));
}

TEST(FormServidor, FirstStartConfirmedInTheDialogConnects) {
    ZUNFO_REQUIRE_DB();
    test::TestHome home;
    test::ScriptedResponder dialogos;
    test::FakeProcessos processos;
    SetMainDatabaseName(QString());
    const test::DbParams p = test::TestDatabase::Params();
    // The dialog code below leaves the user box alone, so the test database's role has to reach it
    // through the configuration, before the dialog is built.
    TConfigIni::GravaString(QStringLiteral("CONEXAO"), QStringLiteral("USUARIO"), p.user);
    TdmConexao::SetPerguntaServidor(&TfrmServidor::Pergunta);
    // Declared outside the opening function so that the connection outlives WithModal and can be
    // checked afterwards.
    std::unique_ptr<TdmConexao> dm;
    test::WithModal([&] { dm = std::make_unique<TdmConexao>(); },
                    [&](QWidget* janela) {
                        auto* f = static_cast<TfrmServidor*>(janela);
                        f->edtServidor->setText(p.host);
                        f->edtBanco->setText(p.database);
                        // Confirm refuses an empty box, so a password must be entered here.
                        f->edtSenha->setText(QStringLiteral("segredo"));
                        f->edtPorta->setText(QString::number(p.port));
                        f->act_confirmar->trigger();
                    });
    TdmConexao::SetPerguntaServidor({});
    // Stops the test if construction failed, since the next line dereferences the pointer.
    ASSERT_TRUE(dm);
    EXPECT_TRUE(dm->conexao().isOpen());
    // A successful first start shows no message and terminates no process.
    EXPECT_TRUE(dialogos.Modal().isEmpty());
    EXPECT_TRUE(processos.terminados.isEmpty());
}
