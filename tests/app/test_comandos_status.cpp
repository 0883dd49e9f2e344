// The status bar's, panels' and popup menus' commands: the companion monitor start with its
// signed replacement, the update item, the WhatsApp monitor, the store status items, the
// screens they open with their guards and arguments (the server dialog's restart), and the
// panels' settings.
#include "app/uComandosStatus.h"
#include "core/Exceptions.h"
#include "core/uAssinaturaPrograma.h"
#include "support/AssinadorTeste.h"
#include "core/uConfigIni.h"
#include "core/uPaths.h"
#include "core/uProgramasCompanheiros.h"
#include "core/uSessao.h"
#include "marketplace/uIntegracaoBase.h"
#include "marketplace/uIntegracaoRegistro.h"
#include "support/FakePlatform.h"
#include "support/ScriptedResponder.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

using namespace zunfo;
using namespace zunfo::app;

namespace {

// Runs the status commands against recording fakes. Guardas answers the access questions, Tela
// replaces the screens a test registers, and the lambdas in servicos replace process control. A
// test registers a screen class or writes program files into its temporary home, runs a command,
// then compares what was recorded: steps in passos, guard letters in chamadas, a screen's
// Registro, or the dialogs. Screens are gone once the command returns, so they write into a
// Registro shared with the test. Screen registrations and DadosSessao are global and outlive a
// command, so the tests reset or set them.
struct Guardas : IGuardasComando {
    bool tecnico = true;
    QStringList chamadas;
    void ForcaAberturaCaixa() override {}
    // One letter per guard, in call order. Comparing the whole list therefore shows which of the
    // two recorded guards ran and that the other did not.
    void VerificaAcessoConfiguracao() override { chamadas << QStringLiteral("P"); }
    // The call is logged before the answer, so a refusal leaves its letter too.
    bool AcessoTecnico() override {
        chamadas << QStringLiteral("T");
        return tecnico;
    }
    bool PossuiPlanoDeContas() override { return true; }
    bool ComputadorServidor() override { return true; }
    // Settings read through the guards come back as the caller's own default; entries the tests
    // store go through TConfigIni instead.
    bool LerBoolean(const QString&, bool padrao) override { return padrao; }
    QString LeString(const QString&, const QString&, const QString& padrao) override { return padrao; }
    int IdEmpresa() override { return 1; }
    void FechaSistema() override {}
};

// What the screens of one class were given, kept after the command freed them.
struct Registro {
    QVariantList valores;
    QVariantMap campos;
    QStringList acionados;
    // Records only whether an owner was given, not which object it was.
    bool comDono = false;
    bool criada = false;
    // What ShowModal answers. The server dialog test sets 1, the OK result, before running its
    // command.
    int resultado = 2;
};

// Holds nothing but a pointer to the shared Registro. Fields set through DefineCampo land in the
// same map as those passed with the arguments, so a test need not know which way a field came; a
// later DefineCampo replaces an argument of the same name.
struct Tela : ITelaMenu {
    // Null until the factory in registra assigns it, which must happen before any of the methods
    // below run.
    std::shared_ptr<Registro> r;
    void DefineCampo(const QString& n, const QVariant& v) override { r->campos.insert(n, v); }
    void Aciona(const QString& c) override { r->acionados << c; }
    int ShowModal() override { return r->resultado; }
};

// Signs files with a key of its own, whose public half is the program folder's publisher key.
using Editor = test::AssinadorTeste;

class ComandosStatusTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registrations are kept statically, so they are cleared here and again in TearDown;
        // otherwise a screen from one test could be opened by the next.
        TTelasMenu::Limpa();
        // Reports the program as not running. The recorded steps still begin with "encerra", so
        // the close request does not hinge on this answer.
        servicos.IsRodando = [](const QString&) { return false; };
        servicos.Encerra = [this](const QString& exe) { passos << QStringLiteral("encerra ") + exe; };
        servicos.Inicia = [this](const QString& caminho, platform::TJanelaPrograma j, QString*) {
            // The file is read at the moment of the start, so the recorded step tells which bytes
            // were in place by then: "(v2)" means the swap came before the start.
            QFile f(caminho);
            f.open(QIODevice::ReadOnly);
            // The arguments go in through one multi-argument arg() call, so a percent sign in the
            // file's contents is not taken for a placeholder. A normal window adds nothing at the
            // end.
            passos << QStringLiteral("inicia %1 (%2)%3")
                          .arg(QFileInfo(caminho).fileName(), QString::fromLatin1(f.readAll()),
                               j == platform::TJanelaPrograma::Minimizada ? QStringLiteral(" minimizado") : QString());
            // Claims success without starting a process, so the command goes on to its notice.
            return true;
        };
        // The real path lookup stays in use, so the test files must lie where it looks for them:
        // directly in the home, or under bin/ for Rendal.exe.
        servicos.Caminho = &TProgramasCompanheiros::CaminhoPrograma;
        servicos.IntegraErpOnline = [] { return false; };
    }
    void TearDown() override { TTelasMenu::Limpa(); }
    void arquivo(const QString& nome, const QByteArray& dados) { home.Write(nome, dados); }
    // Gives "(ausente)" for a missing file, which keeps it apart from an empty one.
    QByteArray conteudo(const QString& nome) const {
        return QFileInfo::exists(home.File(nome)) ? home.Read(nome) : QByteArray("(ausente)");
    }
    // Registers a factory for the class and returns the record its next screen will fill. The
    // factory runs only when a command opens the screen. Registering the class again starts with
    // an empty Registro, so presses and fields from an earlier round cannot satisfy a later check.
    std::shared_ptr<Registro> registra(const char* classe) {
        auto r = std::make_shared<Registro>();
        TTelasMenu::Registra(QString::fromLatin1(classe), [r](const TContextoTela& ctx) {
            // The arguments are copied out of the context, since the test reads them after the
            // command has ended.
            r->valores = ctx.argumentos.valores;
            r->comDono = ctx.dono != nullptr;
            r->criada = true;
            for (auto c = ctx.argumentos.campos.cbegin(); c != ctx.argumentos.campos.cend(); ++c) r->campos.insert(c.key(), c.value());
            auto t = std::make_unique<Tela>();
            t->r = r;
            // The lambda's return type is deduced from this line, so the pointer is converted to
            // the interface type here.
            return std::unique_ptr<ITelaMenu>(std::move(t));
        });
        return r;
    }

    test::TestHome home;
    test::ScriptedResponder dialogos;
    Guardas guardas;
    // Only its address matters: it makes comDono true for a screen opened with an owner.
    QObject dono;
    // Closes and starts as text, in the order requested. The lambdas in servicos append to it
    // through the fixture, so a test running several commands has to clear it in between.
    QStringList passos;
    TMonitoresMenu::TServicos servicos;
};

}  // namespace

// Three versions trace the swap. Before: backup v0, program v1, replacement v2. After: backup v1,
// program v2, and no replacement file; v0 is dropped.
TEST_F(ComandosStatusTest, ASignedReplacementTakesThePlaceOfTheProgramAndTheOldOneBecomesTheBackup) {
    Editor editor;
    arquivo(QStringLiteral("Kelpra.exe"), "v1");
    arquivo(QStringLiteral("Kelpra_bkp.exe"), "v0");
    arquivo(QStringLiteral("Kelpra_temp.exe"), "v2");
    // Signed after the contents are written, because the signature covers the bytes on disk at
    // this point.
    editor.Assina(home.File(QStringLiteral("Kelpra_temp.exe")));
    dialogos.AllowNotices();
    TComandosStatus(guardas, &dono, {}, servicos).IniciaMonitor(QStringLiteral("A6"));
    EXPECT_EQ(conteudo(QStringLiteral("Kelpra.exe")), "v2");
    EXPECT_EQ(conteudo(QStringLiteral("Kelpra_bkp.exe")), "v1") << "the older backup is gone";
    EXPECT_EQ(conteudo(QStringLiteral("Kelpra_temp.exe")), "(ausente)");
    // The running program is closed first, and it is already v2 that gets started.
    EXPECT_EQ(passos, (QStringList{"encerra Kelpra.exe", "inicia Kelpra.exe (v2) minimizado"}));
    EXPECT_EQ(dialogos.LastTitle(), "MENSAGEM DO SISTEMA");
    EXPECT_EQ(dialogos.LastText(), "O Monitor ANDROID foi iniciado !");
}

// A rejected replacement must not cost the user the monitor: the file is removed and the installed
// program starts as usual.
TEST_F(ComandosStatusTest, AnUnsignedOrAlteredReplacementIsDeletedAndTheCurrentProgramStarted) {
    Editor editor;
    struct Caso {
        const char* nome;
        bool assina;
        bool altera;
    } casos[] = {{"unsigned", false, false}, {"altered after signing", true, true}};
    dialogos.AllowNotices();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // passos collects over the rounds, and the check below compares the whole list.
        passos.clear();
        arquivo(QStringLiteral("Sorbit.exe"), "atual");
        // Written again each round, because the round before ended with this file deleted.
        arquivo(QStringLiteral("Sorbit_temp.exe"), "novo");
        if (c.assina) editor.Assina(home.File(QStringLiteral("Sorbit_temp.exe")));
        // Overwrites the program but not its signature, which then belongs to "novo" while the
        // file holds "novo com enxerto".
        if (c.altera) arquivo(QStringLiteral("Sorbit_temp.exe"), "novo com enxerto");
        TComandosStatus(guardas, &dono, {}, servicos).IniciaMonitor(QStringLiteral("A10"));
        EXPECT_EQ(conteudo(QStringLiteral("Sorbit_temp.exe")), "(ausente)");
        // The signature goes together with the rejected file, so none is left lying beside a later
        // replacement.
        EXPECT_EQ(conteudo(QStringLiteral("Sorbit_temp.exe.sig")), "(ausente)");
        EXPECT_EQ(conteudo(QStringLiteral("Sorbit.exe")), "atual");
        // No backup appears, since the current program was never moved aside.
        EXPECT_EQ(conteudo(QStringLiteral("Sorbit_bkp.exe")), "(ausente)");
        EXPECT_EQ(passos, (QStringList{"encerra Sorbit.exe", "inicia Sorbit.exe (atual) minimizado"}));
    }
    // Without the publisher's key nothing passes.
    QFile::remove(Paths::InProgramFolder(QStringLiteral("chave_publica.pem")));
    arquivo(QStringLiteral("Tuglan.exe"), "atual");
    arquivo(QStringLiteral("Tuglan_temp.exe"), "novo");
    // Signed the same way as the accepted Kelpra_temp.exe, so the missing key is what decides: a
    // signature that cannot be checked counts as a refusal.
    editor.Assina(home.File(QStringLiteral("Tuglan_temp.exe")));
    TComandosStatus(guardas, &dono, {}, servicos).IniciaMonitor(QStringLiteral("A8"));
    EXPECT_EQ(conteudo(QStringLiteral("Tuglan.exe")), "atual");
    EXPECT_EQ(conteudo(QStringLiteral("Tuglan_temp.exe")), "(ausente)");
}

TEST_F(ComandosStatusTest, VarnekNeverLooksForAReplacementAndAMissingProgramEndsSilently) {
    arquivo(QStringLiteral("Varnek.exe"), "monitor");
    arquivo(QStringLiteral("Varnek_temp.exe"), "outro");
    dialogos.AllowNotices();
    TComandosStatus(guardas, &dono, {}, servicos).IniciaMonitor(QStringLiteral("A4"));
    // For the other monitors an unsigned replacement is deleted; here it survives with its
    // contents, so it was neither installed nor judged.
    EXPECT_EQ(conteudo(QStringLiteral("Varnek_temp.exe")), "outro");
    EXPECT_EQ(passos, (QStringList{"encerra Varnek.exe", "inicia Varnek.exe (monitor) minimizado"}));
    EXPECT_EQ(dialogos.LastText(), "O Varnek foi iniciado !");

    passos.clear();
    // Drops the notice of the A4 start, which would otherwise make the empty check below fail.
    dialogos.Clear();
    TComandosStatus(guardas, &dono, {}, servicos).IniciaMonitor(QStringLiteral("a12"));
    // No program file was written for this item, so not even a close is requested.
    EXPECT_TRUE(passos.isEmpty());
    EXPECT_TRUE(dialogos.Modal().isEmpty());

    // The WhatsApp monitor lives in bin/ and opens in a normal window; absent, nothing happens.
    TComandosStatus(guardas, &dono, {}, servicos).AbreMonitorWhatsApp();
    EXPECT_TRUE(passos.isEmpty());
    QDir().mkpath(home.File(QStringLiteral("bin")));
    arquivo(QStringLiteral("bin/Rendal.exe"), "zap");
    TComandosStatus(guardas, &dono, {}, servicos).AbreMonitorWhatsApp();
    EXPECT_EQ(passos, (QStringList{"encerra Rendal.exe", "inicia Rendal.exe (zap)"}));
}

TEST_F(ComandosStatusTest, UpdateItemsPressTheirDownloadButtonOnTheSettingsScreen) {
    const QStringList itens = {"A5", "A7", "A9", "A11", "A13"};
    const QStringList botoes = {"btnBaixarMonitor", "btnBaixarMonitorAndroid", "btnBaixaMicroTerminal", "btnBaixarSorbit",
                                "btnBaixarMonitorCloud"};
    // The two lists are paired by position: index 3 ties A11 to btnBaixarSorbit. The loop runs
    // over itens, so a new item needs its button at the same index in botoes.
    for (int i = 0; i < itens.size(); ++i) {
        SCOPED_TRACE(itens[i].toStdString());
        auto configuracao = registra("TfrmConfiguracao");
        TComandosStatus(guardas, &dono, {}, servicos).AtualizaMonitor(itens[i]);
        EXPECT_EQ(configuracao->acionados, QStringList{botoes[i]});
        EXPECT_EQ(configuracao->valores, QVariantList{-1});
        EXPECT_TRUE(configuracao->comDono);
    }
}

// The steps share one fixture, so tecnico, chamadas and the registered screens carry over from one
// step to the next and are set again where a step depends on them.
TEST_F(ComandosStatusTest, ScreensOpenWithTheirGuardsAndArgumentsAndTheServerDialogRestartsOnOk) {
    test::FakeExecutaPrograma executor;
    int encerrou = 0;
    // Counts the quit requests instead of ending the test process. The lambda refers to a local
    // variable, so it is taken out again below, before that variable goes.
    TProgramasCompanheiros::SetEncerraAplicacao([&] { ++encerrou; });
    dialogos.AllowNotices();

    // Technician access refused: no screen, no restart.
    auto servidor = registra("TfrmServidor");
    guardas.tecnico = false;
    // A refusal leaves the command as an EAbort, so code after Executa does not run unless the
    // caller catches it.
    EXPECT_THROW(TComandosStatus(guardas, &dono, {}, servicos).Executa(QStringLiteral("lblServidor")), EAbort);
    EXPECT_EQ(encerrou, 0);
    EXPECT_TRUE(executor.iniciados.isEmpty());

    // Accepted and closed with OK: the notice, then the restart.
    guardas.tecnico = true;
    servidor = registra("TfrmServidor");
    // Set before the command runs, because ShowModal reads it while the dialog is open.
    servidor->resultado = 1;
    EXPECT_EQ(TComandosStatus(guardas, &dono, {}, servicos).Executa(QStringLiteral("lblServidor")), 1);
    EXPECT_EQ(dialogos.LastTitle(), "AVISO");
    EXPECT_EQ(dialogos.LastText(), "Sistema será reiniciado !");
    EXPECT_EQ(encerrou, 1);
    // The default asked for is false, so true can only come from a stored entry: the restart marks
    // the shutdown as a normal one.
    EXPECT_TRUE(TConfigIni::LeBoolean(QStringLiteral("GERAL"), QStringLiteral("DESLIGOU_NORMAL"), false));
    TProgramasCompanheiros::SetEncerraAplicacao({});

    auto troca = registra("TfrmConfirmacaoSenha");
    TComandosStatus(guardas, &dono, {}, servicos).Executa(QStringLiteral("lblUsuario"));
    EXPECT_EQ(troca->valores, QVariantList{QStringLiteral("0")});
    EXPECT_EQ(troca->campos.value(QStringLiteral("fTrocaUsuario")), true);

    // Both labels open the same screen with opposite filters: lbl4 expects fVencendoHoje true and
    // fVencidas false, lbl14 the reverse.
    struct Caso {
        const char* controle;
        bool hoje;
    } casos[] = {{"lbl4", true}, {"lbl14", false}};
    for (const Caso& c : casos) {
        auto contas = registra("TfrmControleContasPagar");
        TComandosStatus(guardas, &dono, {}, servicos).Executa(QString::fromLatin1(c.controle));
        EXPECT_EQ(contas->campos.value(QStringLiteral("fVerificaPermissao")), true);
        EXPECT_EQ(contas->campos.value(QStringLiteral("fVencendoHoje")), c.hoje);
        EXPECT_EQ(contas->campos.value(QStringLiteral("fVencidas")), !c.hoje);
    }
    for (const char* controle : {"lbl24", "lbl34"}) {
        auto receber = registra("TfrmControleContasReceberFiado");
        TComandosStatus(guardas, &dono, {}, servicos).Executa(QString::fromLatin1(controle));
        EXPECT_TRUE(receber->criada) << controle;
    }

    // "Abrir Configurações" is the ribbon's own command, behind the configuration right.
    guardas.chamadas.clear();
    // The returned record is not needed here; the registered factory keeps it alive, and only the
    // guard letters are checked.
    registra("TfrmConfiguracao");
    TComandosStatus(guardas, &dono, {}, servicos).Executa(QStringLiteral("a3"));
    EXPECT_EQ(guardas.chamadas, QStringList{"P"});
    guardas.chamadas.clear();
    registra("TfrmRastreioVendas");
    TComandosStatus(guardas, &dono, {}, servicos).Executa(QStringLiteral("S2"));
    EXPECT_EQ(guardas.chamadas, QStringList{"T"});

    // The updater only when the label shows a text; it searches before it shows.
    auto atualizacao = registra("TfrmAtualizacaoAutomatica");
    TComandosStatus(guardas, &dono, {}, servicos).AbreAtualizacao(QStringLiteral("Clique aqui para atualizar, nova versão Disponível !"));
    // Unlike the settings screen of the update items, the updater is opened without an owner.
    EXPECT_FALSE(atualizacao->comDono);
    EXPECT_EQ(atualizacao->campos.value(QStringLiteral("FAutomatica")), true);
    EXPECT_EQ(atualizacao->acionados, QStringList{"lblProcurarAtualizacao"});
}

TEST_F(ComandosStatusTest, PanelSettingsFollowTheirRules) {
    // Nothing has been stored in this test's new home, so this is the default, and it is text
    // rather than a number.
    EXPECT_EQ(TComandosStatus::TempoTotem(), "0");
    TComandosStatus::GravaTempoTotem(QStringLiteral("25"));
    EXPECT_EQ(TComandosStatus::TempoTotem(), "25");

    // The access right decides first: without it even a stored "1" does not show the panel. With
    // it, only a stored "0" hides the panel, and a missing entry counts as shown.
    struct Caso {
        bool acesso;
        const char* exibe;  // nullptr: missing
        bool mostra;
    } casos[] = {{true, nullptr, true}, {true, "1", true}, {true, "0", false}, {false, nullptr, false}, {false, "1", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.acesso << " " << (c.exibe ? c.exibe : "-"));
        // A home of its own for each round, so an entry stored in one case is not found by the
        // next, which may need it missing.
        test::TestHome h;
        DadosSessao().bAcessoCPagarCReceber = c.acesso;
        if (c.exibe) TConfigIni::GravaString(QStringLiteral("GERAL"), QStringLiteral("EXIBE_PAINEL_FINANCEIRO"), QString::fromLatin1(c.exibe));
        EXPECT_EQ(TComandosStatus::IsExibePainelFinanceiro(), c.mostra);
    }
    DadosSessao().bAcessoCPagarCReceber = true;
    // The argument has the opposite sense of the stored entry: true means do not show.
    TComandosStatus::GravaNaoExibirPainel(true);
    EXPECT_FALSE(TComandosStatus::IsExibePainelFinanceiro());
    TComandosStatus::GravaNaoExibirPainel(false);
    EXPECT_TRUE(TComandosStatus::IsExibePainelFinanceiro());
    // The session data is global and stays after the test, so the right is withdrawn again.
    DadosSessao().bAcessoCPagarCReceber = false;
}

namespace {

// Reads the test's variables through pointers it does not own, so the test can change the answer
// between calls although the object is created inside the command. Those variables must outlive
// it.
class LojaFalsa : public TIntegracaoBase {
public:
    LojaFalsa(TPlataformaIntegracao p, bool* aberta, QString* falha) : TIntegracaoBase(p), m_aberta(aberta), m_falha(falha) {}
    bool doLojaOnlinePlataforma(const QString&) override {
        // A failure text takes precedence over the open state; while it is empty the store answers
        // normally.
        if (!m_falha->isEmpty()) throw EIntegracao(*m_falha);
        return *m_aberta;
    }
    Integracao::Interfaces::iIntegracao& doSetEmpresa(int) override { return *this; }
    Integracao::Interfaces::iIntegracao& doLeCredenciaisAcesso() override { return *this; }
    // Refuses every change, which is the answer the Delivery Much step needs.
    bool doAlteraStatusLoja(Integracao::Interfaces::TStatusLoja) override { return false; }

private:
    bool* m_aberta;
    QString* m_falha;
};

}  // namespace

TEST_F(ComandosStatusTest, StoreStatusItemsPaintTheirPanelAndShowFailuresUnderTheirTitles) {
    bool aberta = true;
    QString falha;
    // Declared after aberta and falha, so the substitutions are destroyed before the variables
    // their lambdas refer to.
    std::vector<std::unique_ptr<TRegistroIntegracoes::TSubstituicao>> s;
    for (auto p : {TPlataformaIntegracao::piIfood, TPlataformaIntegracao::piDeliveryMuch, TPlataformaIntegracao::piTavlio})
        s.push_back(std::make_unique<TRegistroIntegracoes::TSubstituicao>(
            p, [p, &aberta, &falha] { return std::make_shared<LojaFalsa>(p, &aberta, &falha); }));
    dialogos.AllowNotices();
    QStringList pintados;
    // One object serves the whole test. Its painter records the store's enum number and the
    // colour, so "0 vermelho" is iFood shown as closed.
    TComandosStatus c(guardas, &dono, [&](TComandosStatus::TLoja l, bool a) {
        pintados << QStringLiteral("%1 %2").arg(static_cast<int>(l)).arg(a ? QStringLiteral("verde") : QStringLiteral("vermelho"));
    }, servicos);

    c.VerificaStatusLojaIfood();
    EXPECT_TRUE(pintados.isEmpty()) << "iFood is asked only when integrated";
    TConfigIni::GravaBoolean(QStringLiteral("IFOOD"), QStringLiteral("HABILITA_INTEGRACAO_IFOOD_DISTRIBUIDO"), true);
    aberta = false;
    c.VerificaStatusLojaIfood();
    EXPECT_EQ(pintados, QStringList{"0 vermelho"});
    // Asked with true as the default, so false proves that the check stored the closed state.
    EXPECT_FALSE(TConfigIni::LeBoolean(QStringLiteral("IFOOD"), QStringLiteral("STATUS_LOJA"), true));

    // A Delivery Much change the platform refuses leaves the status and still repaints.
    TConfigIni::GravaBoolean(QStringLiteral("DELIVERYMUCH"), QStringLiteral("STATUS_LOJA"), true);
    aberta = true;
    pintados.clear();
    // Asks to close the store. The fake refuses, and both the stored status and the platform still
    // say open, so the panel is painted green.
    c.AlteraStatusLojaDeliveryMuch(false);
    EXPECT_EQ(pintados, QStringList{"1 verde"});

    falha = QStringLiteral("Connection failed with unknown error");
    c.VerificaStatusLojaDeliveryMuch();
    EXPECT_EQ(dialogos.LastTitle(), "ERRO AO VERIFICAR STATUS DELIVERY MUCH");
    // The dialog carries this general message, not the exception's own text; the title tells which
    // platform failed.
    EXPECT_EQ(dialogos.LastText(), "Houve um erro, tente novamente !");
    c.VerificaStatusLojaTavlio();
    EXPECT_EQ(dialogos.LastTitle(), "ERRO AO VERIFICAR STATUS TAVLIO");
    // With the failure gone, the same object must paint again, so an error leaves nothing blocked
    // behind it.
    falha.clear();
    pintados.clear();
    c.VerificaStatusLojaTavlio();
    EXPECT_EQ(pintados, QStringList{"2 verde"});
}
