// The main window's life cycle against the real database: the shutdown marker, the first
// showing with the login driven on its form, what the window then shows and which timers run,
// a refused or impossible login, the services it stands behind, and its texts.
#include "app/forms/uConfirmacaoSenha.h"
#include "app/forms/uCredenciais.h"
#include "app/forms/uLogin.h"
#include "app/forms/uMenu.h"
#include "app/forms/uRibbon.h"
#include "app/uComandosMenu.h"
#include "app/uMenuRotinas.h"
#include "app/uSplashPassos.h"
#include "core/Dialog.Sistema.h"
#include "core/uAplicacao.h"
#include "core/uConfigIni.h"
#include "core/uDm.h"
#include "core/uServicosMenu.h"
#include "platform/uHostInfo.h"
#include "support/FakeClock.h"
#include "support_login.h"
#include "ui/ModalDriver.h"

#include <QGuiApplication>
#include <QScreen>
#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QAction>
#include <QTimer>

using namespace zunfo;
using app::TfrmMenu;
using app::TMenuRotinas;
using test::TestDatabase;

namespace {

// Runs the main window on the database and session of LoginTeste. desligouNormal reads the
// shutdown marker, and mostraELoga takes a window through its first showing and the login that
// opens from it.
class Menu : public test::LoginTeste {
protected:
    void TearDown() override {
        test::CloseTopLevels();
        LoginTeste::TearDown();
    }
    // The default is true, so a false result proves that the marker was really written as false
    // and is not just missing.
    static bool desligouNormal() { return TConfigIni::LeBoolean("GERAL", "DESLIGOU_NORMAL", true); }

    // Shows the window and logs in on the login form as a user would.
    void mostraELoga(TfrmMenu& menu, const QString& usuario, const QString& senha) {
        // The login opens modally from inside the event loop that qWait runs. The handler fills it
        // in and presses ENTRAR, and the first lambda returns once the login has closed and the
        // wait is over.
        test::WithModal([&] {
                            menu.show();
                            // The first showing runs right after the window is on screen.
                            QTest::qWait(50);
                        },
                        [&](QWidget* w) {
                            // The modal widget must be the login; anything else stops the handler
                            // before it types.
                            auto* login = qobject_cast<app::TfrmLogin*>(w);
                            ASSERT_NE(login, nullptr);
                            test::Digita(*login->Credenciais(), usuario, senha);
                            login->btnEntrar->click();
                        });
    }
};

// Lists the object names of the visible tabs, in tab order. If dxRibbon1 is not a QTabWidget the
// cast gives null, the loop does not run and the list is empty.
QStringList abasVisiveis(TfrmMenu& menu) {
    QStringList nomes;
    auto* abas = qobject_cast<QTabWidget*>(menu.dxRibbon1);
    for (int i = 0; abas && i < abas->count(); ++i)
        if (abas->isTabVisible(i)) nomes << abas->widget(i)->objectName();
    return nomes;
}

}  // namespace

TEST_F(Menu, CreationMarksTheRunAsNotEndedAndANormalCloseMarksItEnded) {
    // Written as true first, so the false found below is the work of the constructor.
    TConfigIni::GravaBoolean("GERAL", "DESLIGOU_NORMAL", true);
    auto menu = std::make_unique<TfrmMenu>();
    EXPECT_EQ(menu->objectName(), "frmMenu");
    // The global accessor must give this very window while it lives. The end of the test checks
    // that the window is no longer registered once it is destroyed.
    EXPECT_EQ(&app::frmMenu(), menu.get());
    EXPECT_FALSE(desligouNormal());
    // Before any login only the status bar and the watchdog run.
    EXPECT_TRUE(menu->tmStatus->isActive());
    // Intervals are in milliseconds: 30000 is 30 seconds for the status bar, and 180000 is 3
    // minutes for the watchdog.
    EXPECT_EQ(menu->tmStatus->interval(), 30000);
    EXPECT_TRUE(menu->tmrVerificacao->isActive());
    EXPECT_EQ(menu->tmrVerificacao->interval(), 180000);
    // These belong to a session or to the station's settings, so creating the window must not
    // start them.
    for (QTimer* t : {menu->tmrMonitores, menu->tmrAviso, menu->TimerEnvioEmail, menu->tmrFilaImpressao,
                      menu->tmrImpressaoMobile, menu->tmrIntegracaoDelivery, menu->tmrImgFundo})
        EXPECT_FALSE(t->isActive()) << t->objectName().toStdString();
    EXPECT_TRUE(DadosSessao().bSalvaLayoutCons);
    EXPECT_TRUE(DadosSessao().bUsaControleEstoque);
    EXPECT_FALSE(DadosSessao().bQualidade);
    EXPECT_EQ(dialogs.Requests().first().text, "Iniciando Módulos ...");

    menu->close();
    // Read before the window is destroyed, which shows that closing writes the marker. The next
    // test destroys a window without closing it and finds the marker still false.
    EXPECT_TRUE(desligouNormal());
    EXPECT_FALSE(menu->tmStatus->isActive());
    menu.reset();
    EXPECT_FALSE(app::IsFrmMenuCriado());
}

TEST_F(Menu, AProgramThatDidNotCloseIsOfferedTheMaintenanceAtTheNextStartOnTheServer) {
    // The run ends without the window's close, as when the process is killed.
    delete new TfrmMenu();
    ASSERT_FALSE(desligouNormal());

    app::TSplashPassos::TServicos s;
    s.IsExisteConexaoInternet = [] { return false; };
    s.ModoEscpos = [] { return false; };
    s.AbrirConexao = [] {};
    s.ExecutaScript = [](const QString&) {};
    s.ExistemAtualizacoes = [] { return false; };
    s.CarregaErrosNFCe = [] {};
    s.PodeAtualizarCClassTrib = [] { return false; };
    s.AtualizaCClassTrib = [] {};
    struct Tela : app::ISplashTela {
        void SetStatus(const QString&, bool) override {}
        void SetProgresso(int) override {}
        void Repinta() override {}
    } tela;
    test::FakeClock relogio;  // the splash's pauses
    dialogs.Clear();
    // Declines the maintenance. The answer has to be waiting before Executa(), which asks during
    // its run.
    dialogs.Answer(Dialog::Sistema::mrCancel);
    app::TSplashPassos(tela, s).Executa();
    ASSERT_EQ(dialogs.Modal().size(), 1);
    EXPECT_TRUE(dialogs.LastText().startsWith("O sistema detectou uma parada \"Forçada\"."));

    // After a normal end nothing is asked.
    TfrmMenu().close();
    // Drops the earlier offer and whatever the short-lived window requested. No answer is queued
    // this time, as none should be needed.
    dialogs.Clear();
    app::TSplashPassos(tela, s).Executa();
    EXPECT_TRUE(dialogs.Modal().isEmpty());
}

TEST_F(Menu, TheFirstShowingLogsInAndShowsTheUsersWindow) {
    // One print log row is 40 days old and the other 2 days. The check further down expects the
    // start-up to have removed the first and kept the second.
    TestDatabase::Exec("INSERT INTO log_impressao (venda, data_hora) VALUES (1, now() - interval '40 days'), "
                       "(2, now() - interval '2 days')");
    // TIPO_CUPOM=2 is what ends the window title with "Não Emite Documento Fiscal", and
    // NOME_COMPUTADOR becomes the station name checked below.
    home.Write("Config.ini", home.Read("Config.ini") + "[GERAL]\r\nNOME_COMPUTADOR=CAIXA01\r\nTIPO_CUPOM=2\r\n");
    // Declared before the window and therefore destroyed after it, so the data module is there for
    // the window's whole life.
    Tdm modulo;
    TfrmMenu menu;
    mostraELoga(menu, "caixa", "caixa");

    EXPECT_FALSE(Aplicacao::IsTerminoSolicitado());
    EXPECT_EQ(DadosSessao().sUsuario, "CAIXA");
    EXPECT_EQ(DadosSessao().sEmpFantasia, "PIZZARIA TESTE");
    EXPECT_EQ(menu.lblUsuario->text(), "CAIXA");
    EXPECT_EQ(menu.lblCaixa->text(), "CAIXA FECHADO");
    EXPECT_EQ(menu.FNomeComputador, "CAIXA01");
    EXPECT_TRUE(menu.windowTitle().startsWith("ZUNFO ["));
    EXPECT_TRUE(menu.windowTitle().endsWith("[ PIZZARIA TESTE LTDA ]  - Não Emite Documento Fiscal"))
        << menu.windowTitle().toStdString();
    // Only the tabs the user may see.
    EXPECT_EQ(abasVisiveis(menu), QStringList{"dxRibbon1TabVendas"});
    EXPECT_FALSE(menu.pnlFinanceiro->isVisible());
    // The session's timers.
    EXPECT_TRUE(menu.tmrMonitores->isActive());
    EXPECT_EQ(menu.tmrMonitores->interval(), 30000);
    EXPECT_TRUE(menu.tmrAviso->isActive());
    EXPECT_EQ(menu.tmrAviso->interval(), 5000);
    EXPECT_TRUE(menu.TimerEnvioEmail->isActive());
    EXPECT_EQ(menu.TimerEnvioEmail->interval(), 20000);
    EXPECT_FALSE(menu.tmrIntegracaoDelivery->isActive());
    EXPECT_FALSE(menu.tmrImpressaoMobile->isActive());
    // The start-up housekeeping.
    EXPECT_EQ(TestDatabase::Scalar("SELECT string_agg(venda::text, ',') FROM log_impressao").toString(), "2");
    // The start-up leaves exactly one PIX payment method for company 1, so neither a missing nor a
    // doubled row passes.
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM formapgto WHERE for_002 = 'PIX' AND emp_001 = 1").toInt(), 1);

    // A manager sees every tab and, with his right, the financial panel.
    TestDatabase::Exec("INSERT INTO caixa (id_caixa, id_empresa, data_abertura, hora_abertura, id_usuario, id_situacao, "
                       "terminal) VALUES (3, 1, '2026-01-15', '08:05', 1, 4, 'CAIXA01')");
    ASSERT_TRUE(app::TfrmLogin::Valida_Usuario("gerente", "1234"));
    // The order matters: the login sets the session's user, this call loads that user's shift into
    // the session, and the status tick then repaints the window from the session.
    TServicosMenu::carregaCaixaUsuario();
    menu.tmStatusTimer();
    EXPECT_EQ(abasVisiveis(menu).size(), 9);
    EXPECT_TRUE(menu.pnlFinanceiro->isVisible());
    // The whole window on the screen, its status bar included, with every tab's buttons.
    QCoreApplication::processEvents();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(menu.height(), area.height());
    // Maps the label's bottom edge into window coordinates, so a status bar pushed below the
    // window's edge fails even when the window itself fits the screen.
    EXPECT_LE(menu.lblCaixa->mapTo(&menu, QPoint(0, menu.lblCaixa->height())).y(), menu.height());
    EXPECT_EQ(menu.lblSaldoFinal->text(), "R$ 0,00");
    // Every caption and value of the panel stays whole, however wide the values grow.
    menu.lblTotalAReceberAtrasado->setText("123.456.789,00");
    menu.lblSaldoFinal->setText("R$ -123.456.789,00");
    QCoreApplication::processEvents();
    // Compares the drawn width of each text with the room inside its label. It comes after another
    // processEvents(), because the longer values need a new layout first.
    for (QLabel* l : menu.pnlFinanceiro->findChildren<QLabel*>())
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width()) << l->text().toStdString();
    EXPECT_EQ(menu.lblCaixa->text(), "3 - GERENTE (15/01/2026 08:05)");
    EXPECT_EQ(menu.lblUsuario->text(), "GERENTE");
}

// The payables screen as the user leaves it: a payable of 1.234,56 due today with 200,00 paid,
// one of 50,00 due tomorrow and one of 80,00 of the second company due today.
class GravaContasHoje : public app::ITelaMenu {
public:
    // Plays the user's work in the screen without showing anything: it stores three payables and
    // returns at once, so the caller carries on as if the screen had been closed.
    int ShowModal() override {
        TestDatabase::Exec("INSERT INTO cpagar (id_empresa, id_fornecedor, id_conta, valor, valor_pago, data_vencimento, "
                           "id_situacao) VALUES (1, 1, 99, 1234.56, 200, current_date, 4), "
                           "(1, 1, 99, 50, 0, current_date + 1, 4), (2, 2, 98, 80, 0, current_date, 4)");
        return 1;
    }
};

// The financial panel follows what a ribbon screen saved: the open amount due today is on it as
// soon as the payables screen closes, without "Atualizar Valores".
TEST_F(Menu, TheFinancialPanelFollowsThePayablesSavedInARibbonScreen) {
    home.Write("Config.ini", home.Read("Config.ini") + "[GERAL]\r\nNOME_COMPUTADOR=CAIXA01\r\nTIPO_CUPOM=2\r\n");
    // Payables are deleted before the accounts and suppliers they refer to.
    const auto limpa = [] {
        TestDatabase::Exec("DELETE FROM cpagar WHERE id_conta IN (98, 99)");
        TestDatabase::Exec("DELETE FROM conta WHERE id_conta IN (98, 99)");
        TestDatabase::Exec("DELETE FROM fornecedor WHERE id_fornecedor IN (1, 2)");
    };
    // Runs once now, to drop rows an earlier run may have left, and again at the end through fim.
    // The destructor also covers an ASSERT that leaves the test early, and since fim is declared
    // before the window, it runs after the window is gone.
    limpa();
    struct TFim {
        std::function<void()> f;
        ~TFim() { f(); }
    } fim{limpa};
    TestDatabase::Exec("INSERT INTO fornecedor (id_fornecedor, nome_fantasia, razao_social, id_empresa, tipo_pessoa) "
                       "VALUES (1, 'DISTRIBUIDORA', 'DISTRIBUIDORA LTDA', 1, 'J'), (2, 'OUTRA', 'OUTRA LTDA', 2, 'J')");
    // Account 98 and supplier 2 belong to company 2. They exist so that a payable of another
    // company can be kept out of the total.
    TestDatabase::Exec("INSERT INTO conta (id_conta, id_empresa, descricao, codigo_conta, nivel, id_pai, tipo_conta, "
                       "id_situacao) VALUES (99, 1, 'DIVERSOS', '9.9.99', 3, 0, 'D', 4), (98, 2, 'DIVERSOS', '9.9.99', 3, 0, 'D', 4)");
    Tdm modulo;
    TfrmMenu menu;
    mostraELoga(menu, "caixa", "caixa");
    TestDatabase::Exec("INSERT INTO caixa (id_caixa, id_empresa, data_abertura, hora_abertura, id_usuario, id_situacao, "
                       "terminal) VALUES (3, 1, current_date, '08:05', 1, 4, 'CAIXA01')");
    ASSERT_TRUE(app::TfrmLogin::Valida_Usuario("gerente", "1234"));
    // As in the first-showing test, the shift is loaded after the manager's login and before the
    // status tick that makes the panel appear.
    TServicosMenu::carregaCaixaUsuario();
    menu.tmStatusTimer();
    ASSERT_TRUE(menu.pnlFinanceiro->isVisible());
    // The starting value. Without it, the amount at the end could not be put down to the screen.
    EXPECT_EQ(menu.lblTotalAPagarHoje->text(), "0,00");

    // Puts the fake in place of the payables screen under the class name that the ribbon button
    // opens. It is registered after the window is up and before the button is executed.
    app::TTelasMenu::Registra(QStringLiteral("TfrmControleContasPagar"),
                              [](const app::TContextoTela&) { return std::make_unique<GravaContasHoje>(); });
    auto* ribbon = menu.findChild<app::TRibbonMenu*>();
    ASSERT_NE(ribbon, nullptr);
    ribbon->Executa(QStringLiteral("dxBarButtonContaPagar"));
    // The registry is shared beyond this test, so the fake is taken out as soon as it has been
    // used.
    app::TTelasMenu::Remove(QStringLiteral("TfrmControleContasPagar"));
    // By hand: 1.234,56 - 200,00 due today; tomorrow's and the other company's are not today's here.
    EXPECT_EQ(menu.lblTotalAPagarHoje->text(), "1.034,56");
    // Nothing is due to come in, so the balance is the payable with its sign turned: 0,00 -
    // 1.034,56.
    EXPECT_EQ(menu.lblSaldoFinal->text(), "R$ -1.034,56");
}

TEST_F(Menu, ASettingsFileCutOffAnywhereStillGivesTheWholeWindowAndOneWarning) {
    // A complete settings file. Its rows turn on two options that are off by default, so a value
    // read from a damaged copy would show up in the checks below.
    const QByteArray inteiro =
        "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"NOME\" fieldtype=\"string\" WIDTH=\"50\"/><FIELD attrname=\"NUMERO\" fieldtype=\"r8\"/>"
        "<FIELD attrname=\"TEXTO\" fieldtype=\"string\" WIDTH=\"500\"/><FIELD attrname=\"LOGICO\" fieldtype=\"boolean\"/>"
        "<FIELD attrname=\"DATA\" fieldtype=\"dateTime\"/></FIELDS><PARAMS/></METADATA><ROWDATA>"
        "<ROW NOME=\"MOBILEVENDA\" LOGICO=\"TRUE\"/><ROW NOME=\"CKIMPRIMIRINGREDIENTESCOZINHAMESA\" LOGICO=\"TRUE\"/>"
        "<ROW NOME=\"EDCAMINHOPGDUMP\" TEXTO=\"/usr/lib/postgresql/15/bin/pg_dump\"/></ROWDATA></DATAPACKET>";
    const qsizetype linhas = inteiro.indexOf("<ROW ");
    // Taken once before the loop, so each pass starts from the same settings and does not pile one
    // section on another.
    const QByteArray config = home.Read("Config.ini") + "[GERAL]\r\nPERMITE_FECHAR_CONTA=0\r\nTIPO_CUPOM=2\r\n";
    // Five cuts: 2 bytes into DATAPACKET, as the XML declaration takes 38 of the 40; inside a
    // field definition; inside the first row's name; in the last row, after its name; and in the
    // closing tag. In the last two the MOBILEVENDA row is complete, yet its value must not be
    // used.
    for (const qsizetype corte : {qsizetype(40), inteiro.indexOf("<FIELD attrname=\"TEXTO\"") + 9, linhas + 20,
                                  inteiro.indexOf("<ROW NOME=\"EDCAMINHOPGDUMP\"") + 30, inteiro.size() - 3}) {
        // Adds the cut position to any failure message, which is how a failing pass is told from
        // the others.
        SCOPED_TRACE(corte);
        dialogs.Clear();
        dialogs.AllowNotices();
        // The settings give no NOME_COMPUTADOR here, so the station name has to come from the host
        // name.
        platform::DefineHostName(QStringLiteral("estacao-do-caixa-principal-pizzaria-0001"));
        home.Write("Config.ini", config);
        home.Write("CONF/CONFIGURACAO.XML", inteiro.left(corte));
        {
            Tdm modulo;
            TfrmMenu menu;
            mostraELoga(menu, "caixa", "caixa");
            ASSERT_FALSE(Aplicacao::IsTerminoSolicitado());

            // The whole set-up ran: the session's timers, the buttons by the settings, the status bar.
            for (QTimer* t : {menu.tmStatus, menu.tmrVerificacao, menu.tmrMonitores, menu.tmrAviso, menu.TimerEnvioEmail})
                EXPECT_TRUE(t->isActive()) << t->objectName().toStdString();
            EXPECT_FALSE(menu.tmrImpressaoMobile->isActive()) << "the damaged file's MOBILEVENDA reads as the default";
            EXPECT_FALSE(DadosSessao().bImprimeMobile);
            // The damaged file sets CKIMPRIMIRINGREDIENTESCOZINHAMESA to TRUE, so false here means
            // that the default was used.
            EXPECT_FALSE(menu.bImprimeIngrMesa);
            // Config.ini is a file of its own, and its settings still apply while the XML falls
            // back to defaults.
            for (const char* b : {"dxBarButtonBalcao", "dxBarButtonPDV", "dxBarButtonTouch"})
                EXPECT_FALSE(menu.findChild<QWidget*>(QString::fromLatin1(b))->isEnabled()) << b << ": PERMITE_FECHAR_CONTA=0";
            EXPECT_TRUE(menu.findChild<QWidget*>(QStringLiteral("dxBarButtonMesa"))->isEnabled());
            EXPECT_FALSE(menu.findChild<QWidget*>(QStringLiteral("dxBarButtonFiscal"))->isEnabled());
            EXPECT_EQ(menu.lblUsuario->text(), "CAIXA");
            EXPECT_EQ(menu.lblCaixa->text(), "CAIXA FECHADO");
            EXPECT_FALSE(menu.lblServidor->text().isEmpty());
            EXPECT_FALSE(menu.lblIP->text().isEmpty());
            // The station name of the printers and cash shifts: the 40-character host name cut to 15.
            EXPECT_EQ(menu.FNomeComputador, "ESTACAO-DO-CAIX");

            // Leaves through the window's own exit button. The marker is then read with false as
            // the default, so it must have been written.
            menu.findChild<QAbstractButton*>(QStringLiteral("btnFechar3"))->click();
            EXPECT_TRUE(TConfigIni::LeBoolean("GERAL", "DESLIGOU_NORMAL", false)) << "SAIR DO SISTEMA closed the window";
        }
        // One warning in the whole run, naming the file; no error box at any step.
        const auto modais = dialogs.Modal();
        ASSERT_EQ(modais.size(), 1);
        EXPECT_EQ(modais[0].title, QStringLiteral("ARQUIVO DE CONFIGURAÇÃO DANIFICADO"));
        EXPECT_TRUE(modais[0].text.contains(QDir::toNativeSeparators(home.File("CONF/CONFIGURACAO.XML"))));
        EXPECT_TRUE(modais[0].text.contains(QStringLiteral("configurações padrão")));
        // The damaged file is kept under a new name with a suffix. It is removed below so that the
        // next pass again finds exactly one.
        const QStringList guardados = QDir(home.File("CONF")).entryList({"CONFIGURACAO.XML.danificado-*"}, QDir::Files);
        ASSERT_EQ(guardados.size(), 1);
        QFile::remove(home.File("CONF/" + guardados[0]));
        // The session is global, so it is set back to a new Projeto before the next pass.
        DadosSessao() = Projeto();
    }
    platform::DefineHostName(QString());
}

TEST_F(Menu, ACancelledLoginOrAClosedDatabaseEndsTheProgram) {
    {
        TfrmMenu menu;
        test::WithModal([&] {
                            menu.show();
                            QTest::qWait(50);
                        },
                        [](QWidget* w) { qobject_cast<app::TfrmLogin*>(w)->sImage1Click(); });
        EXPECT_TRUE(Aplicacao::IsTerminoSolicitado());
        // The session's timers start after a login, so a cancelled one must leave them stopped.
        EXPECT_FALSE(menu.tmrMonitores->isActive());
    }
    // The request to end is global and would still be set from the first block, making the second
    // one pass without doing anything.
    Aplicacao::LimpaTermino();
    {
        // Points the program at a database name under which no connection is opened. The window
        // must then ask to end by itself, so no handler is waiting for a login.
        SetMainDatabaseName("zunfo_nunca_aberta");
        TfrmMenu menu;
        menu.show();
        QTest::qWait(50);
        EXPECT_TRUE(Aplicacao::IsTerminoSolicitado()) << "no login is offered without the database";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(DadosSessao().iUsuario, 0);
    }
}

TEST_F(Menu, TheSupervisorConfirmationOfAnyScreenOpensOverTheMainWindow) {
    TfrmMenu menu;
    ASSERT_TRUE(app::TfrmLogin::Valida_Usuario("caixa", "caixa"));
    // -1 is neither of the expected outcomes: a grant gives the supervisor's id, 1, and a cancel
    // gives 0.
    int id = -1;
    bool concedido = false;
    // The call blocks until the confirmation closes. The user logged in is the cashier, so the
    // right has to come from somebody else's credentials.
    test::WithModal([&] { concedido = TfrmMenu::IsPossuiPermissao("b_permite_desconto", "Para desconto é necessário\r\nUSUÁRIO e SENHA !", id); },
                    [](QWidget* w) {
                        auto* f = qobject_cast<app::TfrmConfirmacaoSenha*>(w);
                        ASSERT_NE(f, nullptr);
                        EXPECT_EQ(f->lblTitulo->text(), "Para desconto é necessário\r\nUSUÁRIO e SENHA !");
                        test::Digita(*f->Credenciais(), "gerente", "1234");
                        f->btnOK->click();
                    });
    EXPECT_TRUE(concedido);
    EXPECT_EQ(id, 1);

    // An empty text brings the general title. Both concedido and id still hold the values of the
    // grant above, so the false and the 0 come from this call.
    test::WithModal([&] { concedido = TfrmMenu::IsPossuiPermissao("b_cancelamento_balcao", QString(), id); },
                    [](QWidget* w) {
                        auto* f = qobject_cast<app::TfrmConfirmacaoSenha*>(w);
                        EXPECT_EQ(f->lblTitulo->text(), "Confirme suas Credenciais ! \r\nUSUÁRIO E SENHA");
                        f->Cancela();
                    });
    EXPECT_FALSE(concedido);
    EXPECT_EQ(id, 0);

    // The short variant keeps the form's own title.
    test::WithModal([&] { concedido = TfrmMenu::IsPossuiPermissao("b_agrupar_mesa"); },
                    [](QWidget* w) {
                        auto* f = qobject_cast<app::TfrmConfirmacaoSenha*>(w);
                        EXPECT_EQ(f->lblTitulo->text(), "Essa ação precisa de\r\nUSUÁRIO e SENHA !");
                        f->Cancela();
                    });
    EXPECT_FALSE(concedido);
}

TEST_F(Menu, TheQueueTimerFollowsTheCompany) {
    struct Caso {
        int modo;
        int intervalo;
        bool ativo;
    } casos[] = {{1, 7, true}, {0, 7, false}, {1, 0, false} /* interval 0 never fires */};
    for (const Caso& c : casos) {
        // Written before the data module and the window are created, because the timer is checked
        // right after construction. There is no WHERE, so the values hold for whichever company is
        // used.
        TestDatabase::Exec(QStringLiteral("UPDATE empresas SET modo_escpos = %1, intervalo_monitoramento = %2")
                               .arg(c.modo)
                               .arg(c.intervalo));
        Tdm modulo;
        TfrmMenu menu;
        // The company's interval is in seconds and the timer's in milliseconds: 7 becomes 7000. It
        // is set even in the case where the mode leaves the timer stopped.
        EXPECT_EQ(menu.tmrFilaImpressao->interval(), c.intervalo * 1000);
        // Both conditions are needed, the mode and an interval above zero. A running QTimer with
        // interval 0 would fire on each pass of the event loop, so that case must stay stopped.
        EXPECT_EQ(menu.tmrFilaImpressao->isActive(), c.ativo) << c.modo << " " << c.intervalo;
        QAction* monitor = menu.findChild<QAction*>(QStringLiteral("pmFilaImpressao"));
        ASSERT_NE(monitor, nullptr);
        EXPECT_EQ(monitor->isEnabled(), c.modo == 1) << "the queue monitor's entry only in ESC/POS mode";
    }
}

TEST(MenuTextos, TheWindowTitleNamesWhatTheStationIssues) {
    test::TestHome home;
    // ini is the whole Config.ini and fim the expected end of the title. Without TIPO_CUPOM the
    // station counts as SAT, TIPO_ENVIO matters when TIPO_CUPOM is 1, and the unknown value 7 is
    // treated like 2.
    struct Caso {
        const char* ini;
        const char* fim;
    } casos[] = {
        {"", " - Emite [ SAT FISCAL ]"},
        {"[GERAL]\r\nTIPO_CUPOM=1\r\n", " - Emite [ NFC-e ONLINE ]"},
        {"[GERAL]\r\nTIPO_CUPOM=1\r\n[NFCE]\r\nTIPO_ENVIO=1\r\n", " - Emite [ NFC-e OFFLINE ]"},
        {"[GERAL]\r\nTIPO_CUPOM=2\r\n", " - Não Emite Documento Fiscal"},
        {"[GERAL]\r\nTIPO_CUPOM=7\r\n", " - Não Emite Documento Fiscal"},
    };
    for (const Caso& c : casos) {
        // Rewritten between calls of the same function, so the title has to follow the current
        // file and not a value kept from an earlier call.
        home.Write("Config.ini", c.ini);
        EXPECT_EQ(TMenuRotinas::TituloFormularioPrincipal("1.2.3.4", "CANTINA LTDA"),
                  QStringLiteral("ZUNFO [1.2.3.4] | KORVEL-SISTEMAS [ CANTINA LTDA ] ") + QString::fromUtf8(c.fim))
            << c.ini;
    }
    // The name after the bar can be replaced by this file. Config.ini still holds the last case,
    // so just the start of the title is compared.
    home.Write("Imagens/informacoes.ini", "[EMPRESA]\r\nEMPRESA=OUTRA SOFTHOUSE\r\n");
    EXPECT_TRUE(TMenuRotinas::TituloFormularioPrincipal("1", "X").startsWith("ZUNFO [1] | OUTRA SOFTHOUSE [ X ] "));

    Projeto p;
    // A new Projeto has no shift, which is read as a closed cash register.
    EXPECT_EQ(TMenuRotinas::TextoCaixa(p), "CAIXA FECHADO");
    p.iIDCaixa = 12;
    p.sUsuarioCaixa = "ANA";
    // The opening moment is stored in two fields. The text takes the date from the first and the
    // time from the second, so 30/12/1899 must not appear, and 19:07:33 is shown as 19:07.
    p.dCaixaDataAbertura = QDateTime(QDate(2026, 3, 5), QTime(0, 0));
    p.dCaixaHoraAbertura = QDateTime(QDate(1899, 12, 30), QTime(19, 7, 33));
    EXPECT_EQ(TMenuRotinas::TextoCaixa(p), "12 - ANA (05/03/2026 19:07)");

    // The argument fills just the first number. The limit of 10 days is part of the fixed text,
    // and 12 is used so that the two can be told apart.
    EXPECT_EQ(TMenuRotinas::TextoAvisoSAT(12),
              "O aparelho SAT não envia Cupons a 12 dias !\r\n\r\nVerifique no aparelho se existem Cupons pendentes, caso "
              "SIM conecte o aparelho a internet.\r\n\r\nSe o Cupom ficar pendente por 10 dias ou mais o aparelho SAT será "
              "bloqueado !");
}

TEST(MenuTextos, TheBackgroundPicture) {
    test::TestHome home;
    EXPECT_FALSE(TMenuRotinas::IsLogoFundoAtivo());
    EXPECT_TRUE(TMenuRotinas::LogoFundo().isEmpty());
    // The contents are not real images, so these checks rest on file names and presence and not on
    // decoding. The capitals in marca.JPEG test that the extension is compared without regard to
    // case.
    home.Write("Imagens/logo_menu.png", "png");
    home.Write("fotos/marca.JPEG", "jpeg");
    home.Write("fotos/marca.bmp", "bmp");
    EXPECT_FALSE(TMenuRotinas::IsLogoFundoAtivo()) << "the standard picture alone does not start the timer";
    EXPECT_EQ(TMenuRotinas::LogoFundo(), home.File("Imagens/logo_menu.png"));
    // A picture chosen in LOGO_MENU wins over the standard one, which is still on disk, and it
    // also makes the background active.
    home.Write("Config.ini", ("[GERAL]\r\nLOGO_MENU=" + home.File("fotos/marca.JPEG") + "\r\n").toUtf8());
    EXPECT_TRUE(TMenuRotinas::IsLogoFundoAtivo());
    EXPECT_EQ(TMenuRotinas::LogoFundo(), home.File("fotos/marca.JPEG"));
    home.Write("Config.ini", ("[GERAL]\r\nLOGO_MENU=" + home.File("fotos/marca.bmp") + "\r\n").toUtf8());
    EXPECT_EQ(TMenuRotinas::LogoFundo(), home.File("Imagens/logo_menu.png")) << "only .jpg, .jpeg and .png";
    // With the settings empty again, logo_rodape.png is the one new element, so it alone accounts
    // for the active background.
    home.Write("Imagens/logo_rodape.png", "png");
    home.Write("Config.ini", "");
    EXPECT_TRUE(TMenuRotinas::IsLogoFundoAtivo());
}

namespace {
// The items of a menu (separators left out) by object name, and its separators.
QStringList itensMenu(QMenu* m, int* separadores = nullptr) {
    QStringList nomes;
    int s = 0;
    // Entries with a submenu are listed by their text and the others by object name, so the
    // expected lists below mix the two.
    for (QAction* a : m->actions()) {
        if (a->isSeparator()) ++s;
        else nomes << (a->menu() ? a->text() : a->objectName());
    }
    // The count is optional: callers that care just about the items leave the pointer null.
    if (separadores) *separadores = s;
    return nomes;
}
}  // namespace

TEST_F(Menu, PopupMenusHoldTheirItemsAndTheKioskPanelWritesOnlyOnGravar) {
    auto menu = std::make_unique<TfrmMenu>();
    int separadores = 0;
    EXPECT_EQ(itensMenu(menu->pmSistema), QStringList{"menuPainel"});
    EXPECT_EQ(itensMenu(menu->popConfiguracao, &separadores),
              (QStringList{"a3", "T1", "N11", "pmFilaImpressao", "S2", "a14"}));
    EXPECT_EQ(separadores, 5);
    EXPECT_EQ(itensMenu(menu->popMonitores, &separadores),
              (QStringList{"Varnek", "Monitor Android", "Tuglan", "Sorbit", "Monitor Pontrel"}));
    EXPECT_EQ(separadores, 4);
    // In this menu the monitors are submenus, and each must offer the same two actions in the same
    // order.
    for (QAction* a : menu->popMonitores->actions())
        if (a->menu()) {
            const QList<QAction*> sub = a->menu()->actions();
            ASSERT_EQ(sub.size(), 2);
            EXPECT_EQ(sub[0]->text(), "Abrir");
            EXPECT_EQ(sub[1]->text(), "Atualizar");
        }
    EXPECT_EQ(itensMenu(menu->pmIfood), (QStringList{"pmVerificaStatusLojaIfood", "A1", "F1"}));
    EXPECT_EQ(itensMenu(menu->pmDeliveryMuch), (QStringList{"pmVerificaStatusLojaMuch", "ReabrirminhaLoja1", "a2"}));
    EXPECT_EQ(itensMenu(menu->pmTavlio), (QStringList{"s1", "pmVerificaStatusLojaTavlio", "ReabrirminhaLoja2", "F2"}));
    EXPECT_EQ(menu->imgMonitor->toolTip(), "MONITORES DO SISTEMA");

    // A station without the setting shows 0; the close icon writes nothing.
    menu->findChild<QAction*>(QStringLiteral("a14"))->trigger();
    // isHidden() is used because the main window is never shown in this test: isVisible() would be
    // false for any child of it, whether the panel was opened or not.
    EXPECT_FALSE(menu->pnlAlterarTempo->isHidden());
    EXPECT_EQ(menu->edtTempoEstimado->value(), 0);
    menu->edtTempoEstimado->setValue(15);
    QTest::mouseClick(menu->findChild<QLabel*>(QStringLiteral("cxImgAlterarTempo")), Qt::LeftButton);
    EXPECT_TRUE(menu->pnlAlterarTempo->isHidden());
    // The default "nada" comes back, so the key was not written at all, not even with the old
    // value.
    EXPECT_EQ(TConfigIni::LeString("BALCAO", "TEMPO_PREPARO", "nada"), "nada");
    menu->findChild<QAction*>(QStringLiteral("a14"))->trigger();
    // Opening the panel reads the setting again: the discarded 15 is gone and the field is back to
    // 0.
    EXPECT_EQ(menu->edtTempoEstimado->value(), 0);
    menu->edtTempoEstimado->setValue(20);
    menu->cxButton1->click();
    EXPECT_TRUE(menu->pnlAlterarTempo->isHidden());
    // Gravar stores the number as text. The next opening reads it back as 20, which closes the
    // circle of writing and loading.
    EXPECT_EQ(TConfigIni::LeString("BALCAO", "TEMPO_PREPARO", "nada"), "20");
    menu->findChild<QAction*>(QStringLiteral("a14"))->trigger();
    EXPECT_EQ(menu->edtTempoEstimado->value(), 20);

    // "Não exibir esse Painel" writes the negation of its new state.
    menu->ckbExibirPainel->setChecked(true);
    // Each read uses the opposite of the expected value as its default, so a key that was never
    // written fails the check in both directions.
    EXPECT_FALSE(TConfigIni::LeBoolean("GERAL", "EXIBE_PAINEL_FINANCEIRO", true));
    menu->ckbExibirPainel->setChecked(false);
    EXPECT_TRUE(TConfigIni::LeBoolean("GERAL", "EXIBE_PAINEL_FINANCEIRO", false));
    menu->close();
}
