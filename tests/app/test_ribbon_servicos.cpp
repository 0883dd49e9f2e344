// Every ribbon command with the real main window services: a user who has each right, an open
// shift, a chart of accounts and the server station, against one who has none of them.
#include "app/forms/uRibbon.h"
#include "app/uComandosMenu.h"
#include "app/uGuardasMenu.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uConfigIni.h"
#include "core/uMainDatabase.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"
#include "support/FakeClock.h"
#include "core/uCancelaVenda.h"
#include "ui/ModalDriver.h"
#include "ui/uAberturaTela.h"
#include "ui/uAcessoTecnico.h"
#include "ui/uSenhaTecnico.h"

#include <QLineEdit>
#include <QTest>

#include <QAction>
#include <gtest/gtest.h>

#include <set>

using namespace zunfo;
using namespace zunfo::app;
using test::ScriptedResponder;
using test::TestDatabase;

namespace {

// Stands in for the main window behind the guards. The constructor and destructor install and
// remove the object through the global SetMenuTela, so one instance at a time is expected to live.
class CaixaFalso : public IMenuTela {
public:
    CaixaFalso() { SetMenuTela(this); }
    ~CaixaFalso() override { SetMenuTela(nullptr); }
    // Refuses with id 0, so no confirmation can let a command through by accident.
    bool PedeConfirmacao(const QString&, const QString&, int& id) override {
        id = 0;
        return false;
    }
    // Counts the request first and opens a shift only when `abre` is set. The tests can thus tell
    // "the guard asked for a shift" from "a shift now exists", because an open shift is simply a
    // nonzero iIDCaixa in the session.
    void AbreCaixa() override {
        ++aberturas;
        if (abre) DadosSessao().iIDCaixa = 42;
    }
    void EmiteNotificacao(const QString&, const QString&, int) override {}
    void FechaNotificacao() override {}
    bool abre = false;
    int aberturas = 0;
};

// Screen that writes its class name to the list instead of showing a window, which keeps the tests
// from blocking in a modal loop. `log` has no default and points at the fixture's list, so a
// factory must set it before ShowModal runs.
struct TelaRegistrada : ITelaMenu {
    QStringList* log;
    QString classe;
    int ShowModal() override {
        *log << classe;
        return 1;
    }
};

// Shared setting for the tests below. Session, screen registry and main database name are global
// state, so SetUp builds them from scratch and TearDown puts them back to empty. `home` and
// `caixa` are members, so they exist before SetUp and outlive TearDown.
class RibbonServicos : public ::testing::Test {
protected:
    void SetUp() override {
        ZUNFO_REQUIRE_DB();
        SetMainDatabaseName(TestDatabase::Connection().connectionName());
        // Emptying `conta` is what gives semNada its missing chart of accounts, as that method
        // deletes nothing itself.
        TestDatabase::Truncate({"caixa", "conta", "empresas", "usuarios"});
        TestDatabase::Exec("INSERT INTO empresas (emp_001, emp_002, b_pdv_coletivo) VALUES (1, 'UM', false)");
        DadosSessao() = Projeto();
        // Company 1 ties the session to the row inserted above and to the account that comTudo
        // inserts with id_empresa 1.
        DadosSessao().iEmp = 1;
        // The name is part of the refusal text that the tests compare: "Acesso negado para o
        // usuário MARIA!".
        DadosSessao().sUsuario = QStringLiteral("MARIA");
        TTelasMenu::Limpa();
        // A set, because commands may share a screen class and one registration per class is
        // enough. The touch counter is added by hand so that it has a recorder whatever the
        // command table names.
        std::set<QString> classes = {QStringLiteral("TfrmVendaBalcaoTouch")};
        // The names come from the command table itself, so a new command gets its recorder without
        // a change here. Commands with an empty `tela` have no screen to register.
        for (const TComandoMenu& c : ComandosMenu())
            if (!c.tela.isEmpty()) classes.insert(c.tela);
        // Each factory captures the class name by value, since the loop variable is gone when the
        // screen is made, and returns a new recorder per opening.
        for (const QString& classe : classes)
            TTelasMenu::Registra(classe, [this, classe](const TContextoTela&) {
                auto t = std::make_unique<TelaRegistrada>();
                t->log = &abertas;
                t->classe = classe;
                return t;
            });
    }
    void TearDown() override {
        // The factories hold `this`, so they must leave the registry before the fixture is
        // destroyed.
        TTelasMenu::Limpa();
        DadosSessao() = Projeto();
        SetMainDatabaseName(QString());
    }
    // Meets the guards' conditions: rights granted, shift 42 open, one account in the chart. Call
    // it once per test, as it inserts a row each time.
    void comTudo() {
        // The flags are reached through the member pointers of the permission table, so a right
        // added to that table is switched on here as well.
        for (const TPermissaoSessao& p : PermissoesSessao()) DadosSessao().*(p.Flag) = true;
        DadosSessao().iIDCaixa = 42;
        TestDatabase::Exec("INSERT INTO conta (id_empresa, descricao, nivel) VALUES (1, 'RECEITAS', 1)");
    }
    // The opposite state: no rights, no shift, and a station marked as not being the server. The
    // chart is missing only as long as comTudo has not run in the same test.
    void semNada() {
        for (const TPermissaoSessao& p : PermissoesSessao()) DadosSessao().*(p.Flag) = false;
        DadosSessao().iIDCaixa = 0;
        TConfigIni::GravaBoolean(QStringLiteral("GERAL"), QStringLiteral("COMPUTADOR_SERVIDOR"), false);
    }

    test::TestHome home;
    CaixaFalso caixa;
    QStringList abertas;
    int fechamentos = 0;
};

const QString Indisponivel = QString::fromUtf8(TextoTelaIndisponivel);

}  // namespace

// Triggers each ribbon action in turn and checks the outcome by kind of command: program closed,
// refusal because a chart already exists, notice of an unavailable function, or exactly one screen
// opened.
TEST_F(RibbonServicos, UserWithEveryRightReachesEveryScreen) {
    comTudo();
    // The callback replaces the real closing of the program with a counter, so leaving can be
    // checked while the test goes on.
    TGuardasMenu guardas([this] { ++fechamentos; });
    TExecutorComandos exec(guardas, nullptr);
    TRibbonMenu ribbon(exec);
    for (const TComandoMenu& c : ComandosMenu()) {
        SCOPED_TRACE(c.controle.toStdString());
        // A new responder per command keeps queued answers and recorded dialogs of one command
        // from reaching the checks of the next.
        ScriptedResponder resp;
        resp.AllowNotices();
        // The scale load asks a question before it goes on. The answer must be queued before the
        // trigger.
        if (c.acao == TAcao::CargaBalanca) resp.Answer(Dialog::Sistema::mrYes);
        abertas.clear();
        fechamentos = 0;
        // Closing is triggered twice in this pass. The first answer, mrCancel, must leave the
        // counter at 0; the trigger shared with the other commands then gets mrYes and must bring
        // it to 1.
        if (c.acao == TAcao::FechaSistema) {
            // The shift is open: leaving asks, and "no" stays.
            resp.Answer(Dialog::Sistema::mrCancel);
            ribbon.Acao(c.controle)->trigger();
            EXPECT_EQ(fechamentos, 0);
            ASSERT_EQ(resp.Modal().size(), 1);
            EXPECT_EQ(resp.LastTitle(), QStringLiteral("CONFIRMAÇÃO"));
            EXPECT_EQ(resp.LastText(), QStringLiteral("Existe um caixa aberto !\r\nDeseja sair do sistema mesmo assim ?"));
            resp.Answer(Dialog::Sistema::mrYes);
        }
        ribbon.Acao(c.controle)->trigger();
        if (c.acao == TAcao::FechaSistema) {
            EXPECT_EQ(fechamentos, 1);
        } else if (c.Possui(TGuarda::PlanoContasInverso)) {
            EXPECT_TRUE(abertas.isEmpty());
            EXPECT_EQ(resp.LastTitle(), QStringLiteral("AVISO"));
            EXPECT_EQ(resp.LastText(), QString::fromUtf8(TextoPlanoContasNovo));
        } else if (c.acao == TAcao::Backup || c.acao == TAcao::CargaBalanca) {
            // Checks passed; the backup and the scale load are not there yet.
            EXPECT_TRUE(abertas.isEmpty());
            EXPECT_EQ(resp.LastText(), Indisponivel);
        } else {
            ASSERT_EQ(abertas.size(), 1);
            EXPECT_EQ(abertas[0], c.tela == QStringLiteral("TfrmVendaBalcao") ? QStringLiteral("TfrmVendaBalcao") : c.tela);
            // An opened screen must come without any dialog. Reporting title and text of each
            // stray one shows which guard spoke up.
            for (const DialogRequest& r : resp.Modal()) ADD_FAILURE() << r.title.toStdString() << ": " << r.text.toStdString();
        }
        // Shift 42 is open, so no guard has a reason to open another.
        EXPECT_EQ(caixa.aberturas, 0);
    }
}

// Checks that guards run in their listed order and that the first one to fail ends the command.
// The expected dialog is therefore derived from `guardas.front()`, even for a command with several
// guards.
TEST_F(RibbonServicos, UserWithoutRightsShiftChartOrServerIsRefusedByEachGuard) {
    semNada();
    TGuardasMenu guardas([this] { ++fechamentos; });
    TExecutorComandos exec(guardas, nullptr);
    TRibbonMenu ribbon(exec);
    for (const TComandoMenu& c : ComandosMenu()) {
        // These two need answers of their own, as the test above shows, while this loop queues
        // answers only for the shift and chart questions.
        if (c.acao == TAcao::FechaSistema || c.acao == TAcao::CargaBalanca) continue;
        SCOPED_TRACE(c.controle.toStdString());
        ScriptedResponder resp;
        resp.AllowNotices();
        if (c.Possui(TGuarda::Caixa)) resp.Answer(Dialog::Sistema::mrCancel);  // "No" to opening a shift
        // Without a chart the shipped one is offered first: "no" keeps the refusal.
        const bool oferecePlano = !c.guardas.empty() && c.guardas.front() == TGuarda::PlanoContas;
        if (oferecePlano) resp.Answer(Dialog::Sistema::mrCancel);
        abertas.clear();
        ribbon.Acao(c.controle)->trigger();
        // With no guards, or with the inverse guard, which the missing chart satisfies, the
        // command must go through. One without a screen has nothing recorded to check.
        if (c.guardas.empty() || c.Possui(TGuarda::PlanoContasInverso)) {
            if (c.tela.isEmpty()) continue;
            EXPECT_EQ(abertas.size(), 1) << "a command without guards was refused";
            continue;
        }
        EXPECT_TRUE(abertas.isEmpty());
        // The chart guard shows two dialogs, the offer and then the error; the other guards show
        // one. A higher number would mean that a later guard still ran after the refusal.
        ASSERT_EQ(resp.Modal().size(), oferecePlano ? 2 : 1) << "after a refusal nothing else is shown";
        if (oferecePlano) {
            EXPECT_EQ(resp.Modal().first().title, QStringLiteral("CONFIRMAÇÃO"));
            EXPECT_TRUE(resp.Modal().first().text.contains(QStringLiteral("Plano de Contas padrão que acompanha o sistema")));
        }
        // The last dialog is the refusal in both cases: for the chart it follows the offer, for
        // the others it is the only one.
        const DialogRequest r = resp.Modal().last();
        switch (c.guardas.front()) {
        case TGuarda::Caixa:
            EXPECT_EQ(r.title, QStringLiteral("CONFIRMAÇÃO"));
            EXPECT_EQ(r.text, QStringLiteral("Não existe Caixa Aberto, deseja abrir um Caixa ?"));
            break;
        case TGuarda::Configuracao:
            EXPECT_EQ(r.title, QStringLiteral("ALERTA"));
            EXPECT_EQ(r.text, QStringLiteral("Acesso negado para o usuário MARIA!"));
            break;
        case TGuarda::PlanoContas:
            EXPECT_EQ(r.title, QStringLiteral("ERRO"));
            // The text depends on the command's own `textoPlano`, so it is built per command and
            // not compared with a single constant.
            EXPECT_EQ(r.text, TextoPlanoContas(c.textoPlano));
            break;
        case TGuarda::Servidor:
            EXPECT_EQ(r.title, QStringLiteral("ALERTA"));
            EXPECT_EQ(r.tipo, static_cast<int>(Dialog::Sistema::TTipoMensagem::tmWarning));
            EXPECT_EQ(r.text, QString::fromUtf8(TextoBackupServidor));
            break;
        default:
            // A guard type newly placed first in the table fails here until its dialog is
            // described above.
            ADD_FAILURE() << "unexpected guard";
        }
    }
    EXPECT_EQ(caixa.aberturas, 0);
}

// The guard has to look at the session again after AbreCaixa. The shift goes from 0 to 42 within
// the same Executa call, and the counter opens without a second click.
TEST_F(RibbonServicos, OpeningAShiftAtTheQuestionLetsTheCounterOpenRightAfter) {
    semNada();
    caixa.abre = true;
    TGuardasMenu guardas({});
    TExecutorComandos exec(guardas, nullptr);
    ScriptedResponder resp;
    resp.Answer(Dialog::Sistema::mrYes);
    exec.Executa(QStringLiteral("dxBarButtonBalcao"));
    EXPECT_EQ(caixa.aberturas, 1);
    // No CONF/CONFIGURACAO.XML: the keyboard counter.
    EXPECT_EQ(abertas, QStringList{QStringLiteral("TfrmVendaBalcao")});
}

TEST_F(RibbonServicos, DeliveryBoardRefusesAUserWithoutTheDeliveryRight) {
    comTudo();
    // Has to follow comTudo, which would set the flag again. With all else granted, a refusal can
    // only come from this right.
    DadosSessao().bAcessoVendaDelivery = false;
    // Must come after SetUp, so that the real board takes the place of the recorder registered
    // under its name.
    RegistraTelasShell();  // the real board, which checks the right when it is made
    TGuardasMenu guardas({});
    TExecutorComandos exec(guardas, nullptr);
    TRibbonMenu ribbon(exec);
    ScriptedResponder resp;
    resp.AllowNotices();
    ribbon.Executa(QStringLiteral("dxBarButtonDelivery"));
    EXPECT_TRUE(abertas.isEmpty());
    ASSERT_EQ(resp.Modal().size(), 1);
    EXPECT_EQ(resp.LastTitle(), QStringLiteral("ALERTA"));
    EXPECT_EQ(resp.LastText(), QStringLiteral("Acesso negado para o usuário MARIA!"));
    // The refusal strikes while the board is being made, so neither a wait message nor a current
    // instance in the registry may be left behind.
    EXPECT_FALSE(IsWaitMessageOpen());
    EXPECT_EQ(TTelasMenu::Atual(QStringLiteral("TfrmControleDeliveryNovo")), nullptr);
}

// RegistraTelasShell is not called here, so the technician guard has no dialog to ask with. It
// must then deny access and show the notice, not let the user in.
TEST_F(RibbonServicos, CustomizationWithoutTheTechnicianDialogStaysClosed) {
    comTudo();
    TGuardasMenu guardas({});
    TExecutorComandos exec(guardas, nullptr);
    TRibbonMenu ribbon(exec);
    ScriptedResponder resp;
    resp.AllowNotices();
    EXPECT_FALSE(ribbon.dxBarManager1ShowCustomizingForm());
    EXPECT_EQ(resp.LastText(), Indisponivel);
}

TEST_F(RibbonServicos, TheProgramsShellDialogsAnswerTheTechnicianGuardAndOpenRegisteredScreens) {
    RegistraTelasShell();
    // Fixes the day: the expected code below is computed for 4 May 2026 and would not match on
    // another date.
    test::FakeClock relogio(QDateTime(QDate(2026, 5, 4), QTime(10, 0)));
    // Clears what earlier tests may have left in the technician access, which is shared state.
    ui::TAcessoTecnico::Reinicia();
    TGuardasMenu guardas({});
    const QString hoje = ui::TAcessoTecnico::CodigoDoDia(QDate(2026, 5, 4), ui::TAcessoTecnico::Segredo());
    // Escape first, then the right code, so the second pass also shows that a cancelled attempt
    // does not block the next.
    for (const bool certo : {false, true}) {
        ScriptedResponder resp;
        // Starts as the opposite of the expected result. If the guard never returned, the
        // comparison after the dialog would fail.
        bool liberado = !certo;
        // AcessoTecnico blocks while its dialog is open, so the second function is what types into
        // it, and the result is only read once WithModal is back.
        test::WithModal([&] { liberado = guardas.AcessoTecnico(); },
                        [&](QWidget* w) {
                            auto* f = qobject_cast<ui::TfrmSenhaTecnico*>(w);
                            ASSERT_NE(f, nullptr);
                            if (certo) {
                                f->edtSenha->setText(hoje);
                                QTest::keyClick(f->edtSenha, Qt::Key_Return);
                            } else {
                                QTest::keyClick(f->edtSenha, Qt::Key_Escape);
                            }
                        });
        EXPECT_EQ(liberado, certo);
        EXPECT_TRUE(resp.Modal().isEmpty());
    }
    // the shared dialogs open what the registry has, with the notice for what it has not
    ScriptedResponder resp;
    resp.AllowNotices();
    abertas.clear();
    // the shell registered the real list, which would open modally: a recording stand-in
    TTelasMenu::Registra(QStringLiteral("TfrmConsCliente"), [this](const TContextoTela&) {
        auto t = std::make_unique<TelaRegistrada>();
        t->log = &abertas;
        t->classe = QStringLiteral("TfrmConsCliente");
        return t;
    });
    ui::TConsultaTabelaUnica lista;
    lista.filtro_where = QStringLiteral(" emp_001=1");
    ui::AbreTela(QStringLiteral("TfrmConsCliente"), nullptr, {}, lista);
    EXPECT_EQ(abertas, QStringList{QStringLiteral("TfrmConsCliente")});
    // An unknown class must leave the list at its one entry from the call above and show the
    // notice.
    ui::AbreTela(QStringLiteral("TfrmTelaQueNaoExiste"), nullptr, {0});
    EXPECT_EQ(abertas.size(), 1);
    EXPECT_EQ(resp.LastText(), Indisponivel);
    // These hooks are global and TearDown does not reset them, so they are emptied here for the
    // tests that follow.
    ui::SetAbreTela({});
    SetFormJustificativa({});
}

// "--tela" opens one screen of a fixed list after the login, behind the right its usual caller
// checks; other names, a missing login and a second call open nothing.
TEST_F(RibbonServicos, ScreenNamedOnTheCommandLineOpensOnceBehindItsCallersRight) {
    RegistraTelasShell();  // the opener of ui::AbreTela over the registry
    // The recorder adds the arguments to the class name, so one string checks both. The values 0,
    // 1 and 150 give "TfrmVendaFiadoCrediario 0 1 150".
    for (const char* classe : {"TfrmVendaFiadoCrediario", "TfrmMovimentoCreditoCliente", "TfrmConsCondicaoPagamento"})
        TTelasMenu::Registra(QString::fromUtf8(classe), [this, classe](const TContextoTela& c) {
            auto t = std::make_unique<TelaRegistrada>();
            t->log = &abertas;
            QStringList valores;
            for (const QVariant& v : c.argumentos.valores) valores << v.toString();
            t->classe = QString::fromUtf8(classe) + QLatin1Char(' ') + valores.join(QLatin1Char(' '));
            return t;
        });
    struct Caso {
        QStringList argumentos;
        int usuario;
        bool acessoClientes;
        QString aberta;       // empty: nothing opens
        QString mensagem;     // the refusal, when there is one
    };
    const QString negado = QStringLiteral("Acesso negado para o usuário MARIA!");
    // The first case opens with `acessoClientes` false, so that right does not bar the credit
    // sale. The third lacks the same right and is refused, while the second has it and opens.
    const QList<Caso> casos = {
        {{"zunfo", "--tela", "TfrmVendaFiadoCrediario", "0", "1", "150"}, 1, false, "TfrmVendaFiadoCrediario 0 1 150", ""},
        {{"zunfo", "--tela", "TfrmMovimentoCreditoCliente", "1", "E"}, 1, true, "TfrmMovimentoCreditoCliente 1 E", ""},
        {{"zunfo", "--tela", "TfrmMovimentoCreditoCliente", "1"}, 1, false, "", negado},
        {{"zunfo", "--tela", "TfrmConsCondicaoPagamento"}, 1, true, "", ""},  // the ribbon's, with its guards
        {{"zunfo", "--tela", "TfrmVendaFiadoCrediario"}, 0, true, "", ""},     // nobody logged in
        {{"zunfo", "--tela"}, 1, true, "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.argumentos.join(' ').toStdString());
        ScriptedResponder resp;
        resp.AllowNotices();
        abertas.clear();
        DadosSessao().iUsuario = c.usuario;
        DadosSessao().bAcessoClientes = c.acessoClientes;
        // Only stores the request. The login and the right are set before AbreTelaInicial, which
        // is where the screen opens or is refused.
        DefineTelaInicial(c.argumentos);
        bool abortou = false;
        try {
            AbreTelaInicial(nullptr);
        } catch (const EAbort&) {
            abortou = true;
        }
        EXPECT_EQ(abertas, c.aberta.isEmpty() ? QStringList() : QStringList{c.aberta});
        // A refusal is a message plus EAbort; the cases that open nothing for other reasons must
        // stay silent and return normally.
        EXPECT_EQ(abortou, !c.mensagem.isEmpty());
        if (!c.mensagem.isEmpty()) EXPECT_EQ(resp.LastText(), c.mensagem);
        // Stands outside the try on purpose of the check: the request must be used up even after a
        // refusal, or the third case would throw again here. The list is not cleared, so a second
        // opening would make it 2.
        AbreTelaInicial(nullptr);  // once only
        EXPECT_LE(abertas.size(), 1);
    }
    ui::SetAbreTela({});
    SetFormJustificativa({});
}
