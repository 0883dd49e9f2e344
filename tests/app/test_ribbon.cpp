// The ribbon and its commands against stand-in guards and screens: layout from the command
// table, every command's guards in their order, the opening patterns with their wait texts,
// the screen variable's life and the notice for screens not yet available.
#include "app/forms/uIconesRibbon.h"
#include "app/forms/uRibbon.h"
#include "app/uComandosMenu.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "support/ScriptedResponder.h"

#include <QAction>
#include <QFile>
#include <QFontMetrics>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <set>

using namespace zunfo;
using namespace zunfo::app;
using test::ScriptedResponder;

namespace {

// Guards with fixed answers, recording what the commands asked in order.
struct FakeGuardas : IGuardasComando {
    // With these defaults a new fixture refuses nothing, and the counter opens its plain screen. A
    // test flips a field right before the command it wants refused.
    bool caixa = true, configuracao = true, tecnico = true, plano = true, servidor = true, touch = false;
    QString url;  // empty: the default
    // The tests compare list filters with a literal 7 at the end, so this number and those
    // expectations change together.
    int empresa = 7;
    // One letter for each guard asked, in the order of asking. letras() builds the expected list
    // from the table with the same letters, so the two must stay in step.
    QStringList chamadas;
    void ForcaAberturaCaixa() override {
        chamadas << QStringLiteral("C");
        // This guard refuses by throwing, as the configuration one does, while the boolean guards
        // below answer false and leave the refusal to the caller.
        if (!caixa) throw EAbort();
    }
    void VerificaAcessoConfiguracao() override {
        chamadas << QStringLiteral("P");
        if (!configuracao) throw EAbort();
    }
    bool AcessoTecnico() override {
        chamadas << QStringLiteral("T");
        return tecnico;
    }
    bool PossuiPlanoDeContas() override {
        chamadas << QStringLiteral("A");
        return plano;
    }
    bool ComputadorServidor() override {
        chamadas << QStringLiteral("S");
        return servidor;
    }
    bool LerBoolean(const QString& nome, bool padrao) override {
        // A setting with another name gets the caller's own default back, so a test steers nothing
        // but the touch choice here.
        return nome == QStringLiteral("CKBALCAOMODOTOUCH") ? touch : padrao;
    }
    // The first two arguments are ignored. With url empty the caller's default comes back, which
    // is how the release page test sees the built-in address.
    QString LeString(const QString&, const QString&, const QString& padrao) override { return url.isEmpty() ? padrao : url; }
    int IdEmpresa() override { return empresa; }
    // It just records the request, so the exit command can run in a test without ending the
    // process. The word lands in the same list as the guard letters, which shows it came after
    // them.
    void FechaSistema() override { chamadas << QStringLiteral("FECHA"); }
};

// What stays of a screen once it has been freed: the fake copies this record into the fixture's
// list while it is shown. An action without a screen leaves a record with nothing but classe set,
// made by marca().
struct Aberta {
    QString classe;
    bool donoJanela = false;
    TArgumentosTela args;
    QVariantMap campos;
    bool esperaAberta = false;  // the wait window was up while the screen ran
    bool variavelDefinida = false;
};

// A screen that records how it was made and shown.
struct FakeTela : ITelaMenu {
    QString classe;
    // Points at the fixture's abertas and is not owned; registraTodas() must fill it in before the
    // screen is shown, because ShowModal writes through it unchecked.
    std::vector<Aberta>* log;
    Aberta a;
    bool falha = false;
    // Fields have to arrive before ShowModal, which copies the record into the log; one set later
    // would be missing from what the tests read.
    void DefineCampo(const QString& n, const QVariant& v) override { a.campos.insert(n, v); }
    int ShowModal() override {
        // Both states are sampled here, while the screen is up, because the tests expect the wait
        // window closed and the screen variable cleared by the time the command returns.
        a.esperaAberta = IsWaitMessageOpen();
        a.variavelDefinida = TTelasMenu::Atual(classe) == this;
        // Logged before the throw below, so a screen that fails still counts as opened.
        log->push_back(a);
        if (falha) throw Exception(QStringLiteral("falhou ao abrir"));
        return 1;
    }
};

class RibbonTest : public ::testing::Test {
protected:
    // The registry is static and outlives a test, while the factories put into it capture the
    // fixture's this. Clearing it on both sides keeps a factory from reaching a destroyed fixture
    // and lets a test start with nothing registered.
    void SetUp() override { TTelasMenu::Limpa(); }
    void TearDown() override { TTelasMenu::Limpa(); }

    // Registers every screen of the table (and the counters) as a recording fake.
    void registraTodas(const QString& falhando = QString()) {
        // The touch counter is put in by hand because the setting picks it at run time. The set
        // registers a class once even when several commands share it.
        std::set<QString> classes = {QStringLiteral("TfrmVendaBalcaoTouch")};
        for (const TComandoMenu& c : ComandosMenu())
            if (!c.tela.isEmpty()) classes.insert(c.tela);
        for (const QString& classe : classes)
            TTelasMenu::Registra(classe, [this, classe, falhando](const TContextoTela& ctx) {
                auto t = std::make_unique<FakeTela>();
                t->classe = classe;
                t->log = &abertas;
                t->a.classe = classe;
                // True when the command hands its window over as owner. Screens owned by the
                // application get something else, and the tests tell the two apart by this address
                // alone.
                t->a.donoJanela = ctx.dono == &dono;
                t->a.args = ctx.argumentos;
                // Without an argument falhando is empty, and empty class names were skipped above,
                // so no screen fails.
                t->falha = classe == falhando;
                return t;
            });
    }

    // Lets an action without a screen count as one opening, so the same size check serves screens
    // and actions.
    void marca(const QString& acao) {
        Aberta a;
        a.classe = acao;
        abertas.push_back(a);
    }

    // Stands in for the main window as the owner handed to the executor; its address is what
    // matters.
    QObject dono;
    FakeGuardas guardas;
    std::vector<Aberta> abertas;
};

// Turns a command's guards into the letters FakeGuardas records, in table order. Guards of Caixa
// then Servidor, for example, give C, S.
QStringList letras(const TComandoMenu& c) {
    QStringList r;
    for (TGuarda g : c.guardas) {
        switch (g) {
        case TGuarda::Caixa: r << QStringLiteral("C"); break;
        case TGuarda::Configuracao: r << QStringLiteral("P"); break;
        case TGuarda::Tecnico: r << QStringLiteral("T"); break;
        // Both chart guards ask the same question and differ in the answer they accept, so the
        // letter A does not tell which one ran.
        case TGuarda::PlanoContas:
        case TGuarda::PlanoContasInverso: r << QStringLiteral("A"); break;
        case TGuarda::Servidor: r << QStringLiteral("S"); break;
        }
    }
    return r;
}

}  // namespace

TEST_F(RibbonTest, TabsGroupsAndButtonsFollowTheTable) {
    TExecutorComandos exec(guardas, &dono);
    TRibbonMenu ribbon(exec);
    QTabWidget* abas = ribbon.Abas();
    const QStringList esperadas = {"VENDAS", "CADASTROS", "ESTOQUE", "CAIXA ATUAL", "RELATÓRIOS", "FINANCEIRO",
                                   "GRÁFICO", "CONFIGURAÇÃO DO SISTEMA", "SUPORTE TÉCNICO"};
    ASSERT_EQ(abas->count(), esperadas.size());
    for (int i = 0; i < abas->count(); ++i) {
        EXPECT_EQ(abas->tabText(i), esperadas[i]);
        QWidget* pagina = abas->widget(i);
        EXPECT_EQ(pagina->objectName(), AbasMenu()[i].componente);
        // Left to right the page shows the table's items (submenus once), ending with its exit.
        QStringList naPagina;
        for (QToolButton* b : pagina->findChildren<QToolButton*>()) naPagina << b->objectName();
        QStringList daTabela;
        for (const TComandoMenu& c : ComandosMenu()) {
            if (c.aba != AbasMenu()[i].componente) continue;
            const QString nome = c.submenu.isEmpty() ? c.controle : c.submenu;
            // Neighbouring rows of one submenu fold into a single name: rows X, X, Y give X, Y. A
            // submenu whose rows were split by another item would be listed twice and fail the
            // comparison below.
            if (daTabela.isEmpty() || daTabela.last() != nome) daTabela << nome;
        }
        // Sorting both sides compares which buttons are there, duplicates included, and not their
        // order. daTabela itself stays in table order for the check of the last item.
        std::sort(naPagina.begin(), naPagina.end());
        QStringList ordenada = daTabela;
        std::sort(ordenada.begin(), ordenada.end());
        EXPECT_EQ(naPagina, ordenada) << esperadas[i].toStdString();
        EXPECT_EQ(daTabela.last(), AbasMenu()[i].fechar);
        auto* sair = pagina->findChild<QToolButton*>(AbasMenu()[i].fechar);
        ASSERT_NE(sair, nullptr);
        // The caption may be broken over two lines for the button; simplified() turns the break
        // into one space before comparing.
        EXPECT_EQ(sair->text().simplified(), QStringLiteral("SAIR DO SISTEMA"));
    }
    // Submenu items are the store's actions, in the table's order.
    auto* outros = ribbon.findChild<QToolButton*>(QStringLiteral("dxBarSubItem13"));
    ASSERT_NE(outros, nullptr);
    QStringList itens;
    for (QAction* a : outros->menu()->actions()) itens << a->objectName();
    EXPECT_EQ(itens, (QStringList{"dxBarLargeButton100", "dxBarLargeButton92", "dxBarLargeButton93", "dxBarLargeButton94",
                                  "dxBarLargeButton97", "dxBarLargeButton99", "dxBarButton16"}));
    // Stored items are in the store but on no tab.
    for (const char* armazenado : {"dxBarLargeButton21", "dxBarLargeButton23", "dxBarLargeButton25", "dxBarLargeButton36",
                                   "dxBarLargeButton49", "dxBarLargeButton79", "dxBarLargeButton91", "dxBarLargeButton101"}) {
        EXPECT_NE(ribbon.Acao(QString::fromUtf8(armazenado)), nullptr) << armazenado;
        // The search starts at the tabs, not at the ribbon, and holds while the customizing page
        // has not been opened: that page does give button 91 a place.
        EXPECT_EQ(abas->findChild<QToolButton*>(QString::fromUtf8(armazenado)), nullptr) << armazenado;
    }
}

TEST_F(RibbonTest, EveryCaptionIsWholeAndEveryCommandHasItsThemeIconAtBothScreenSizes) {
    TExecutorComandos exec(guardas, &dono);
    for (const QSize tela : {QSize(1024, 768), QSize(1366, 768)}) {
        SCOPED_TRACE(tela.width());
        // As the main window holds it: the full width, never wider than the window, its height its own.
        QWidget janela;
        auto* layout = new QVBoxLayout(&janela);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* ribbon = new TRibbonMenu(exec, &janela);
        // Ignored keeps the ribbon's preferred width out of the layout, so the window can stay at
        // 1024 pixels even if the buttons would like more; they have to wrap instead.
        ribbon->setSizePolicy(QSizePolicy::Ignored, ribbon->sizePolicy().verticalPolicy());
        layout->addWidget(ribbon);
        // The stretch takes the spare height, which leaves the ribbon at its own.
        layout->addStretch(1);
        janela.resize(tela);
        janela.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
        // This passes because the fake grants technician access by default. It adds a tab at the
        // end, which is why the next loop stops one short of the count.
        ASSERT_TRUE(ribbon->dxBarManager1ShowCustomizingForm());  // the stored items' page too
        QTabWidget* abas = ribbon->Abas();
        janela.grab();
        for (int i = 0; i < abas->count() - 1; ++i)  // the nine tabs' names whole, side by side
            EXPECT_LE(abas->tabBar()->tabRect(i).right(), abas->width()) << abas->tabText(i).toStdString();
        for (int i = 0; i < abas->count(); ++i) {
            SCOPED_TRACE(abas->tabText(i).toStdString());
            // A hidden page may not have its final geometry, so the tab is made current and
            // painted before its buttons are measured.
            abas->setCurrentIndex(i);
            janela.grab();  // lays out and paints the tab as the screen would
            auto* pagina = qobject_cast<QScrollArea*>(abas->widget(i));
            ASSERT_NE(pagina, nullptr);
            QWidget* conteudo = pagina->widget();
            EXPECT_LE(janela.width(), tela.width()) << "the ribbon never widens the window";
            const QList<QToolButton*> botoes = conteudo->findChildren<QToolButton*>();
            ASSERT_FALSE(botoes.isEmpty());
            for (QToolButton* b : botoes) {
                const std::string nome = b->objectName().toStdString();
                const QStringList linhas = b->text().split(QLatin1Char('\n'));
                EXPECT_LE(linhas.size(), 2) << nome;
                const QFontMetrics fm(b->font());
                // Each line must leave 8 pixels of the button's width free: on a button 90 wide, a
                // line may measure up to 82.
                for (const QString& linha : linhas)
                    EXPECT_LE(fm.horizontalAdvance(linha), b->width() - 8) << nome << ": \"" << linha.toStdString() << "\"";
                EXPECT_GE(b->height(), b->sizeHint().height()) << nome << ": the caption's lines fit under the icon";
                // Every button whole in view, none beyond the window's edge: a narrow window
                // puts them on more rows.
                const QRect naTela(b->mapTo(pagina->viewport(), QPoint(0, 0)), b->size());
                // The rectangle is in viewport coordinates, so a button that could be reached only
                // by scrolling falls outside and fails.
                EXPECT_TRUE(pagina->viewport()->rect().contains(naTela)) << nome;
                // Its own picture from the icon theme's folder, not the plain stand-in.
                EXPECT_FALSE(b->icon().isNull()) << nome;
                // The icon not being null proves little, since IconeComando also draws a picture
                // for names the theme lacks, as the end of this test shows. Hence the check that
                // the path lies in the theme folder and the file exists.
                const QString arquivo = ArquivoIcone(NomeIconeComando(b->objectName()));
                EXPECT_TRUE(arquivo.startsWith(PastaTemaIcones()) && QFile::exists(arquivo))
                    << nome << ": no icon \"" << NomeIconeComando(b->objectName()).toStdString() << "\" under "
                    << PastaTemaIcones().toStdString();
                // A submenu's items carry their own.
                for (QAction* item : b->menu() ? b->menu()->actions() : QList<QAction*>()) {
                    EXPECT_FALSE(item->icon().isNull()) << item->objectName().toStdString();
                    EXPECT_FALSE(ArquivoIcone(NomeIconeComando(item->objectName())).isEmpty()) << item->objectName().toStdString();
                }
            }
            EXPECT_EQ(pagina->horizontalScrollBar()->maximum(), 0) << "nothing to scroll to";
            EXPECT_EQ(pagina->verticalScrollBar()->maximum(), 0) << "nothing to scroll to";
        }
    }
    // A name the theme lacks still gives a picture.
    EXPECT_TRUE(ArquivoIcone(QStringLiteral("icone-que-nao-existe")).isEmpty());
    EXPECT_FALSE(IconeComando(QStringLiteral("sem-icone"), QStringLiteral("TESTE")).isNull());
}

TEST_F(RibbonTest, EveryCommandOpensItsScreenOnceWithTheTablesArgumentsAndFreesIt) {
    registraTodas();
    TTelasMenu::RegistraAcao(TAcao::Backup, [this] { marca(QStringLiteral("backup")); });
    TTelasMenu::RegistraAcao(TAcao::CargaBalanca, [this] { marca(QStringLiteral("carga")); });
    TExecutorComandos exec(guardas, &dono);
    TRibbonMenu ribbon(exec);
    for (const TComandoMenu& c : ComandosMenu()) {
        SCOPED_TRACE(c.controle.toStdString());
        ScriptedResponder resp;
        // The scale load asks for confirmation first, so the yes is queued before the command is
        // triggered.
        if (c.acao == TAcao::CargaBalanca) resp.Answer(Dialog::Sistema::mrYes);
        abertas.clear();
        guardas.chamadas.clear();
        // Set again for each command, so the false answer needed by the reversed guard does not
        // carry over to the next one.
        guardas.plano = !c.Possui(TGuarda::PlanoContasInverso);  // the old list opens only without a chart
        QAction* acao = ribbon.Acao(c.controle);
        ASSERT_NE(acao, nullptr);
        acao->trigger();
        // The guards ran in the table's order and all passed.
        QStringList esperadas = letras(c);
        // FECHA comes after the guard letters, so the comparison also proves the guards ran before
        // the program was told to close.
        if (c.acao == TAcao::FechaSistema) esperadas << QStringLiteral("FECHA");
        EXPECT_EQ(guardas.chamadas, esperadas);
        if (c.acao == TAcao::FechaSistema) {
            EXPECT_TRUE(abertas.empty());
            continue;
        }
        ASSERT_EQ(abertas.size(), 1u);
        const Aberta& a = abertas[0];
        // For these two the single record is the mark left by the registered action; it has no
        // screen data for the checks below.
        if (c.acao == TAcao::Backup || c.acao == TAcao::CargaBalanca) continue;
        EXPECT_EQ(a.classe, c.tela);
        EXPECT_TRUE(a.variavelDefinida);
        EXPECT_EQ(TTelasMenu::Atual(a.classe), nullptr) << "screen variable left set";
        EXPECT_EQ(a.args.valores, c.argumentos.valores);
        // The opening kinds combine two separate choices, wait window and owner. EsperaAplicacao
        // counts in both: the wait window must be up and the owner must not be the window. A kind
        // in neither list means no wait and the window as owner.
        const bool espera = c.abertura == TAbertura::Espera || c.abertura == TAbertura::EsperaAplicacao;
        const bool daAplicacao = c.abertura == TAbertura::Aplicacao || c.abertura == TAbertura::EsperaAplicacao;
        EXPECT_EQ(a.esperaAberta, espera);
        EXPECT_EQ(a.donoJanela, !daAplicacao);
        EXPECT_FALSE(IsWaitMessageOpen());
        if (espera) {
            ASSERT_FALSE(resp.Requests().isEmpty());
            EXPECT_EQ(resp.Requests().first().kind, DialogRequest::Kind::WaitShow);
            EXPECT_EQ(resp.Requests().first().text, c.textoEspera);
        } else {
            // Without a wait window nothing at all may have been asked or shown on the way to the
            // screen.
            EXPECT_TRUE(resp.Requests().isEmpty());
        }
        // This walks the table's fields and not the screen's, so a field added at run time, such
        // as the release page's address, does not fail here.
        for (auto it = c.argumentos.campos.cbegin(); it != c.argumentos.campos.cend(); ++it)
            EXPECT_EQ(a.campos.value(it.key()), it.value());
        if (c.argumentos.lista) {
            ASSERT_TRUE(a.args.lista.has_value());
            // The table holds the filter up to the equals sign and the company number is appended:
            // " id_empresa=" becomes " id_empresa=7". An empty filter must stay empty and not turn
            // into a bare "7".
            EXPECT_EQ(a.args.lista->filtro_where, c.argumentos.lista->filtro_where.isEmpty()
                                                      ? QString()
                                                      : c.argumentos.lista->filtro_where + QStringLiteral("7"));
            // There may be more field descriptions than visible columns, but not fewer.
            EXPECT_EQ(a.args.lista->descricao_campos.size() >= a.args.lista->campos_visiveis_grid.size(), true);
        }
    }
}

TEST_F(RibbonTest, RefusingGuardsStopBeforeAnythingOpens) {
    registraTodas();
    TTelasMenu::RegistraAcao(TAcao::Backup, [this] { marca(QStringLiteral("backup")); });
    TExecutorComandos exec(guardas, &dono);
    TRibbonMenu ribbon(exec);
    // All guards refuse at once, so a command that went on after its first refusal would record a
    // second letter.
    guardas.caixa = guardas.configuracao = guardas.tecnico = guardas.plano = guardas.servidor = false;
    int guardados = 0;
    for (const TComandoMenu& c : ComandosMenu()) {
        if (c.guardas.empty()) continue;
        // Counted before the skip below, so the final check proves the table still had guarded
        // commands and the loop did not pass for lack of work.
        ++guardados;
        SCOPED_TRACE(c.controle.toStdString());
        // The old account list refuses the other way: it opens only while no chart exists.
        if (c.Possui(TGuarda::PlanoContasInverso)) continue;
        ScriptedResponder resp;
        resp.AllowNotices();
        abertas.clear();
        guardas.chamadas.clear();
        // An EAbort thrown by a guard has to end inside this call: if it came out, the test would
        // fail here and the remaining commands would go unchecked.
        ribbon.Executa(c.controle);
        EXPECT_TRUE(abertas.empty());
        EXPECT_EQ(guardas.chamadas, QStringList{letras(c).first()}) << "guards after the refusing one ran";
        // Left empty, these mean the refusal is expected to be silent. The chart and server guards
        // are the ones that explain themselves, with the chart looked at first when a command has
        // both.
        QString titulo, texto;
        if (c.Possui(TGuarda::PlanoContas)) {
            titulo = QStringLiteral("ERRO");
            texto = TextoPlanoContas(c.textoPlano);
        } else if (c.Possui(TGuarda::Servidor)) {
            titulo = QStringLiteral("ALERTA");
            texto = QString::fromUtf8(TextoBackupServidor);
        }
        if (texto.isEmpty()) {
            EXPECT_TRUE(resp.Requests().isEmpty()) << "a silent abort showed something";
        } else {
            ASSERT_EQ(resp.Modal().size(), 1);
            EXPECT_EQ(resp.LastTitle(), titulo);
            EXPECT_EQ(resp.LastText(), texto);
        }
    }
    EXPECT_GT(guardados, 0);
}

TEST_F(RibbonTest, ChartOfAccountsTextsAndTheOldListsReversedGuard) {
    // The texts are compared whole, so the line break and the spaces before the closing quote
    // count. The two variants differ in the last menu entry they name.
    EXPECT_EQ(TextoPlanoContas(TTextoPlano::A1),
              QStringLiteral("É necessário importar o Plano de Contas !\r\nAcesse o menu \"FINANCEIRO >> Plano de Contas >> "
                             "Importar Plano de Contas   \""));
    EXPECT_EQ(TextoPlanoContas(TTextoPlano::A2),
              QStringLiteral("É necessário importar o Plano de Contas !\r\nAcesse o menu \"FINANCEIRO >> Plano de Contas >> "
                             "Importar Plano de Contas Padrão\""));
    registraTodas();
    TExecutorComandos exec(guardas, &dono);
    // The reversed guard: with a chart of accounts the old list is refused, without one it opens.
    struct Caso {
        bool plano;
        bool abre;
    } casos[] = {{true, false}, {false, true}};
    for (const Caso& caso : casos) {
        ScriptedResponder resp;
        resp.AllowNotices();
        guardas.plano = caso.plano;
        abertas.clear();
        exec.Executa(QStringLiteral("dxBarButtonContaAntigo"));
        EXPECT_EQ(abertas.size(), caso.abre ? 1u : 0u);
        if (!caso.abre) {
            EXPECT_EQ(resp.LastTitle(), QStringLiteral("AVISO"));
            EXPECT_EQ(resp.LastText(), QStringLiteral("Utilize o \"NOVO\" plano de contas acessando a aba FINANCEIRO > "
                                                      "PLANO DE CONTAS."));
        } else {
            EXPECT_EQ(abertas[0].args.lista->filtro_where, QStringLiteral(" id_empresa=7"));
        }
    }
}

// Nothing is registered in this test, and SetUp has emptied the registry, so each command tried
// gets past its guards and then finds no screen or action.
TEST_F(RibbonTest, ScreensNotYetAvailableShowOneNoticeAfterTheirGuards) {
    TExecutorComandos exec(guardas, &dono);
    for (const TComandoMenu& c : ComandosMenu()) {
        // Closing the program needs no registered screen, and the reversed guard would stop first
        // with its own text, since the fake says a chart exists.
        if (c.acao == TAcao::FechaSistema || c.Possui(TGuarda::PlanoContasInverso)) continue;
        SCOPED_TRACE(c.controle.toStdString());
        ScriptedResponder resp;
        // Without the yes the scale load would stop at its question and never reach the missing
        // action.
        if (c.acao == TAcao::CargaBalanca) resp.Answer(Dialog::Sistema::mrYes);
        resp.AllowNotices();
        guardas.chamadas.clear();
        exec.Executa(c);
        EXPECT_EQ(guardas.chamadas, letras(c));
        EXPECT_EQ(resp.LastTitle(), QStringLiteral("AVISO"));
        EXPECT_EQ(resp.LastText(), QString::fromUtf8(TextoTelaIndisponivel));
        // Commands that open with a wait window must not leave it behind when there is no screen
        // to show.
        EXPECT_FALSE(IsWaitMessageOpen());
    }
}

TEST_F(RibbonTest, CounterFollowsTheTouchSetting) {
    registraTodas();
    TExecutorComandos exec(guardas, &dono);
    for (bool touch : {false, true}) {
        ScriptedResponder resp;
        guardas.touch = touch;
        abertas.clear();
        exec.Executa(QStringLiteral("dxBarButtonBalcao"));
        ASSERT_EQ(abertas.size(), 1u);
        EXPECT_EQ(abertas[0].classe, touch ? QStringLiteral("TfrmVendaBalcaoTouch") : QStringLiteral("TfrmVendaBalcao"));
        // The wait text is the same for both counters; the setting changes the class and nothing
        // the user reads while waiting.
        EXPECT_EQ(resp.Requests().first().text, QStringLiteral("Iniciando Balcão ..."));
    }
}

TEST_F(RibbonTest, FailingScreenClosesTheWaitWindowClearsItsVariableAndReachesTheErrorHandler) {
    registraTodas(QStringLiteral("TfrmGraficoVendas"));
    TExecutorComandos exec(guardas, &dono);
    TRibbonMenu ribbon(exec);
    QString erro;
    // The ribbon hands the failure over as an exception_ptr, so it is thrown again here to read
    // its message.
    ribbon.SetTrataErro([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const Exception& x) {
            erro = x.message();
        }
    });
    ScriptedResponder resp;
    ribbon.Executa(QStringLiteral("dxBarLargeButton59"));
    EXPECT_EQ(erro, QStringLiteral("falhou ao abrir"));
    EXPECT_FALSE(IsWaitMessageOpen());
    EXPECT_EQ(TTelasMenu::Atual(QStringLiteral("TfrmGraficoVendas")), nullptr);
    ASSERT_FALSE(resp.Requests().isEmpty());
    // The close has to be the last request: a failing screen still takes the wait window down, and
    // no dialog follows it.
    EXPECT_EQ(resp.Requests().last().kind, DialogRequest::Kind::WaitClose);
    // The main window stays usable: the next command runs.
    abertas.clear();
    // The list was cleared first because the failing screen had logged itself before throwing; one
    // record now means this command opened its own screen.
    ribbon.Executa(QStringLiteral("dxBarLargeButton35"));
    EXPECT_EQ(abertas.size(), 1u);
}

TEST_F(RibbonTest, ScaleLoadOnlyAfterYesAndReleasePageGetsItsAddress) {
    int cargas = 0;
    TTelasMenu::RegistraAcao(TAcao::CargaBalanca, [&] { ++cargas; });
    registraTodas();
    TExecutorComandos exec(guardas, &dono);
    {
        ScriptedResponder resp;
        // Cancel must leave the counter at 0. The yes path is covered by the test that runs every
        // command.
        resp.Answer(Dialog::Sistema::mrCancel);
        exec.Executa(QStringLiteral("dxBarButtonCargaBalanca"));
        EXPECT_EQ(resp.LastTitle(), QStringLiteral("CONFIRMAÇÃO"));
        EXPECT_EQ(resp.LastText(), QString::fromUtf8(TextoCargaBalanca));
        EXPECT_EQ(cargas, 0);
    }
    // With an empty url the default address comes back, and just its ending is checked: v= and
    // exactly four digits. A configured address must reach the page unchanged, with nothing
    // appended.
    for (const QString& url : {QString(), QStringLiteral("http://local/notas")}) {
        ScriptedResponder resp;
        guardas.url = url;
        abertas.clear();
        exec.Executa(QStringLiteral("btnMenuRelease"));
        ASSERT_EQ(abertas.size(), 1u);
        const QString wb = abertas[0].campos.value(QStringLiteral("wb")).toString();
        if (url.isEmpty())
            EXPECT_TRUE(QRegularExpression(QStringLiteral("novidades-zunfo-interno\\.php\\?v=\\d{4}$")).match(wb).hasMatch()) << wb.toStdString();
        else
            EXPECT_EQ(wb, url);
    }
}

TEST_F(RibbonTest, CustomizationNeedsTechnicianAccess) {
    registraTodas();
    TExecutorComandos exec(guardas, &dono);
    TRibbonMenu ribbon(exec);
    guardas.tecnico = false;
    EXPECT_FALSE(ribbon.dxBarManager1ShowCustomizingForm());
    // A refusal must not leave a half-built page behind; the lookup by name would find one even if
    // it were hidden.
    EXPECT_EQ(ribbon.findChild<QWidget*>(QStringLiteral("dxRibbon1TabPersonalizado")), nullptr);
    guardas.tecnico = true;
    // The same ribbon is asked again, so access is checked at each call and an earlier refusal
    // does not stick.
    EXPECT_TRUE(ribbon.dxBarManager1ShowCustomizingForm());
    auto* pagina = ribbon.findChild<QWidget*>(QStringLiteral("dxRibbon1TabPersonalizado"));
    ASSERT_NE(pagina, nullptr);
    auto* taxas = pagina->findChild<QToolButton*>(QStringLiteral("dxBarLargeButton91"));
    ASSERT_NE(taxas, nullptr);
    ScriptedResponder resp;
    // The stored item, which has no button on the ordinary tabs, works from this page like any
    // other: one click opens one screen.
    taxas->click();
    ASSERT_EQ(abertas.size(), 1u);
    EXPECT_EQ(abertas[0].classe, QStringLiteral("TfrmConsultaTaxaDistancia"));
}
