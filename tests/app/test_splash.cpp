// The splash's start-up steps: their texts, colours and pauses, which steps run when, and what
// a failing step ends.
#include "app/forms/USplash.h"
#include "app/uMenuRotinas.h"
#include "app/uSplashPassos.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uAplicacao.h"
#include "core/uConfigIni.h"
#include "core/uDmConexao.h"
#include "support/ConfigBanco.h"
#include "support/FakeClock.h"
#include "support/FakePlatform.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QSysInfo>
#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>

using namespace zunfo;
using app::TSplashPassos;

namespace {

struct Status {
    QString texto;
    bool vermelho;
};

// Keeps the calls in arrival order instead of drawing. Text and colour are stored as one entry, so
// they cannot drift apart. Assigning a new TelaGravada is how the table-driven tests empty it
// between cases.
class TelaGravada : public app::ISplashTela {
public:
    void SetStatus(const QString& texto, bool vermelho) override { status.append({texto, vermelho}); }
    void SetProgresso(int posicao) override { progresso.append(posicao); }
    void Repinta() override { ++repinturas; }

    // Same order and length as status, so an index found in this list is also valid in status; the
    // failing-step test uses it that way to look up the colour.
    QStringList textos() const {
        QStringList t;
        for (const Status& s : status) t.append(s.texto);
        return t;
    }
    QList<Status> status;
    QList<int> progresso;
    int repinturas = 0;
};

class Splash : public ::testing::Test {
public:
    // The termination request outlives a test, so it is cleared on both sides: a case that ends
    // the program would otherwise leave it set for whichever test runs next.
    void SetUp() override { Aplicacao::LimpaTermino(); }
    void TearDown() override { Aplicacao::LimpaTermino(); }

    // Services that do nothing outside the test unless a case says so.
    TSplashPassos::TServicos servicos() {
        // The lambdas capture the fixture, not the flag values, so a flag changed after this call
        // still takes effect when the step runs. For the same reason the returned services must
        // not outlive the fixture.
        TSplashPassos::TServicos s;
        s.IsExisteConexaoInternet = [this] { return internet; };
        s.ModoEscpos = [] { return false; };
        s.AbrirConexao = [this] {
            // Counted before the throw, so an attempt that fails is counted as well.
            ++aberturas;
            if (falhaConexao) throw EAbort();
        };
        s.ExecutaScript = [this](const QString& sql) {
            // Throws before the append, so scripts holds only the statements that succeeded. The
            // isEmpty test is needed because QString::contains is true for an empty argument,
            // which would make every statement fail.
            if (!falhaScript.isEmpty() && sql.contains(falhaScript)) throw EDatabaseError(QStringLiteral("falhou"));
            scripts.append(sql);
        };
        s.ExistemAtualizacoes = [this] {
            ++verificacoes;
            if (falhaAtualizacao) throw Exception(QStringLiteral("sem arquivo"));
            return true;
        };
        s.CarregaErrosNFCe = [this] {
            ++cargasErros;
            if (falhaErros) throw Exception(QStringLiteral("sem tabela"));
        };
        s.PodeAtualizarCClassTrib = [this] {
            if (falhaCClass) throw EDatabaseError(QStringLiteral("sem tabela"));
            return true;
        };
        s.AtualizaCClassTrib = [this] { ++cargasCClass; };
        return s;
    }
    // Builds a new step runner for each call, so the steps start from the beginning again. The
    // screen, the counters and the clock are not reset here; that is left to the caller.
    bool executa() { return TSplashPassos(tela, servicos()).Executa(); }
    // The waits since the mark.
    QList<int> pausas() const { return relogio.Sleeps().mid(m_marca); }
    void marca() { m_marca = static_cast<int>(relogio.Sleeps().size()); }

    test::TestHome home;
    test::FakeClock relogio;
    test::ScriptedResponder dialogos;
    TelaGravada tela;
    // All false gives the plain offline start: no internet, and no step that fails.
    bool internet = false, falhaConexao = false, falhaAtualizacao = false, falhaErros = false, falhaCClass = false;
    QString falhaScript;
    int aberturas = 0, verificacoes = 0, cargasErros = 0, cargasCClass = 0;
    QStringList scripts;

private:
    int m_marca = 0;
};

QList<int> repete(int valor, int vezes) {
    QList<int> l;
    for (int i = 0; i < vezes; ++i) l.append(valor);
    return l;
}

}  // namespace

TEST_F(Splash, AnOrdinaryStartRunsElevenPassesAndThenStartsTheProgram) {
    // False means the program goes on. The failing-step test shows the pairing: the result is true
    // exactly in the cases where a termination was requested.
    EXPECT_FALSE(executa());
    // The whole sequence is compared, so an extra, missing or reordered text fails. The trailing
    // blank in "Verificando tabela de erros... " is part of the text. The update check and the
    // error table's download add texts of their own only when there is internet.
    EXPECT_EQ(tela.textos(), (QStringList{QStringLiteral("Iniciando ..."), QStringLiteral("Conectando com o banco de dados ..."),
                                          QStringLiteral("Carregando ..."), QStringLiteral("Verificando internet ..."),
                                          QStringLiteral("Verificando tabela de erros... "),
                                          QStringLiteral("Verificando Tabela CClassTrib ..."),
                                          QStringLiteral("Atualizando Tabela CClassTrib ..."),
                                          QStringLiteral("Inicializando o programa...")}));
    for (const Status& s : tela.status) EXPECT_FALSE(s.vermelho) << s.texto.toStdString();
    // Twelve positions against eleven waits: ten of 350 and a closing 300. The difference is pass
    // 50, which does not wait here.
    EXPECT_EQ(tela.progresso, (QList<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110}));
    // Pass 50 has no pause when there is no maintenance to do.
    EXPECT_EQ(relogio.Sleeps(), repete(350, 10) + QList<int>{300});
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(verificacoes, 0) << "no internet, no update check";
    EXPECT_EQ(cargasErros, 0);
    EXPECT_EQ(cargasCClass, 1) << "the tax table's own download needs the internet, its check runs anyway";
    EXPECT_FALSE(Aplicacao::IsTerminoSolicitado());
    EXPECT_TRUE(dialogos.Requests().isEmpty());
}

TEST_F(Splash, WithTheInternetTheUpdateAndTheErrorTableAreChecked) {
    internet = true;
    // Must exist before the run. It is not handed to executa(), yet the steps store the result of
    // the update check in its FPossuiAtualizacao.
    TdmConexao conexao(false);
    EXPECT_FALSE(executa());
    EXPECT_EQ(verificacoes, 1);
    EXPECT_TRUE(conexao.FPossuiAtualizacao);
    EXPECT_EQ(cargasErros, 1);
    EXPECT_TRUE(tela.textos().contains(QStringLiteral("Verificando atualizações ...")));
    EXPECT_TRUE(tela.textos().contains(QStringLiteral("Atualizando tabela de erros... ")));

    // The second run shares the counters with the first, so a count that stays at 1 proves the
    // check was not called again, although internet is still true.
    TConfigIni::GravaBoolean(QStringLiteral("GERAL"), QStringLiteral("PROCURA_ATUALIZACAO_INICIAR"), false);
    // The first run left this true; without the reset the check below could not tell an old result
    // from a new one.
    conexao.FPossuiAtualizacao = false;
    executa();
    EXPECT_EQ(verificacoes, 1) << "switched off on this station";
    EXPECT_FALSE(conexao.FPossuiAtualizacao);
}

// How far a failure reaches can be read from the waits. A failing step adds a wait of 150. After
// the connection the run closes with a single 50; after the update check it jumps to the closing
// 300 and skips the steps between; after the error table or the tax table the remaining steps
// still run, giving ten waits of 350 plus 150 and 300.
TEST_F(Splash, AFailingStepShowsItsRedTextAndOnlyConnectionAndMaintenanceEndTheProgram) {
    const struct {
        const char* nome;
        // Takes the fixture by reference because the lambdas in the table capture nothing. They
        // reach the flags through a Splash&, which is why those members are public: protected
        // access through a base reference would not compile.
        std::function<void(Splash&)> prepara;
        const char* textoErro;
        bool termina;
        QList<int> pausas;  // every wait, in order
        // Tells whether the later steps ran: 1 after the error table failed, 0 when the connection
        // or the update check cut the run short. It is also 0 for the tax table, whose own check
        // throws before the load.
        int cargasCClass;
    } casos[] = {
        {"connection", [](Splash& s) { s.falhaConexao = true; }, "Erro na conexão com o banco de dados ...", true,
         repete(350, 3) + QList<int>{150, 50}, 0},
        {"update check", [](Splash& s) { s.internet = true; s.falhaAtualizacao = true; }, "Erro ao baixar arquivo INI ...",
         false, repete(350, 4) + QList<int>{150, 300}, 0},
        {"error table", [](Splash& s) { s.internet = true; s.falhaErros = true; }, "Erro ao baixar tabela de erros ...", false,
         repete(350, 5) + QList<int>{150} + repete(350, 5) + QList<int>{300}, 1},
        {"tax table", [](Splash& s) { s.falhaCClass = true; }, "Erro ao atualizar CClassTrib...", false,
         repete(350, 6) + QList<int>{150} + repete(350, 4) + QList<int>{300}, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Splash& s = *this;
        // Flags are cleared before prepara sets this case's own, so failures do not add up from
        // row to row.
        s.internet = s.falhaConexao = s.falhaAtualizacao = s.falhaErros = s.falhaCClass = false;
        s.cargasCClass = 0;
        s.tela = TelaGravada();
        // The connection case leaves a termination request behind, which the later cases expect to
        // be absent.
        Aplicacao::LimpaTermino();
        marca();
        c.prepara(s);
        EXPECT_EQ(executa(), c.termina);
        EXPECT_EQ(Aplicacao::IsTerminoSolicitado(), c.termina);
        const QStringList textos = tela.textos();
        const int i = textos.indexOf(QString::fromUtf8(c.textoErro));
        // An ASSERT, because indexOf gives -1 for a missing text and the next line would then read
        // status out of range. The texts seen are printed to show what came instead.
        ASSERT_GE(i, 0) << textos.join(QLatin1String(" | ")).toStdString();
        EXPECT_TRUE(tela.status[i].vermelho);
        // Colour is checked over the whole run, not just on the error text: everything before
        // index i is normal, and everything from i on is red, the closing text included, even when
        // the program goes on.
        for (int j = i; j < tela.status.size(); ++j) EXPECT_TRUE(tela.status[j].vermelho) << "red stays for the texts after";
        for (int j = 0; j < i; ++j) EXPECT_FALSE(tela.status[j].vermelho);
        EXPECT_EQ(textos.last(), c.termina ? QStringLiteral("Finalizando programa...") : QStringLiteral("Inicializando o programa..."));
        EXPECT_EQ(pausas(), c.pausas);
        EXPECT_EQ(cargasCClass, c.cargasCClass);
    }
}

// The question needs three settings to agree: COMPUTADOR_SERVIDOR true, EXECUTAR_MANUTENCAO true
// and DESLIGOU_NORMAL false. Three rows flip one of them each and expect no question and no
// script.
TEST_F(Splash, MaintenanceIsOfferedOnlyOnTheDatabasesComputerAfterAForcedShutdown) {
    const QString pergunta = QStringLiteral("O sistema detectou uma parada \"Forçada\".\r\n\r\nDeseja executar as rotinas para "
                                            "manutenção do Banco de Dados ?");
    const struct {
        const char* nome;
        bool servidor, executar, desligouNormal;
        int resposta;  // 0: no question expected
        // Part of the SQL that must fail. The closing semicolon matters: without it the text would
        // also match vendaitemopcional.
        const char* falha;
        // Statements that succeeded. A full run gives 16, eight tables vacuumed and then
        // reindexed. In the failing row venda is vacuumed, vendaitem throws and nothing follows,
        // so 1.
        int scripts;
        bool termina;
    } casos[] = {
        {"forced shutdown, yes", true, true, false, Dialog::Sistema::mrYes, "", 16, false},
        {"forced shutdown, no", true, true, false, Dialog::Sistema::mrCancel, "", 0, false},
        {"normal shutdown", true, true, true, 0, "", 0, false},
        {"workstation", false, true, false, 0, "", 0, false},
        {"maintenance switched off", true, false, false, 0, "", 0, false},
        {"a table fails", true, true, false, Dialog::Sistema::mrYes, "VACUUM FULL VERBOSE vendaitem;", 1, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Aplicacao::LimpaTermino();
        dialogos.Clear();
        scripts.clear();
        aberturas = 0;
        tela = TelaGravada();
        falhaScript = QString::fromLatin1(c.falha);
        marca();
        TConfigIni::GravaBoolean(QStringLiteral("GERAL"), QStringLiteral("COMPUTADOR_SERVIDOR"), c.servidor);
        TConfigIni::GravaBoolean(QStringLiteral("GERAL"), QStringLiteral("EXECUTAR_MANUTENCAO"), c.executar);
        TConfigIni::GravaBoolean(QStringLiteral("GERAL"), QStringLiteral("DESLIGOU_NORMAL"), c.desligouNormal);
        if (c.resposta) dialogos.Answer(c.resposta);
        EXPECT_EQ(executa(), c.termina);
        const auto m = dialogos.Modal();
        // An ASSERT, so that m[0] below is never read from an empty list.
        ASSERT_EQ(m.size(), c.resposta ? 1 : 0);
        if (c.resposta) {
            EXPECT_EQ(m[0].text, pergunta);
        }
        EXPECT_EQ(scripts.size(), c.scripts);
        // Only Yes starts the maintenance; a refusal must look exactly like a start where nothing
        // was asked.
        const bool manutencao = c.resposta == Dialog::Sistema::mrYes;
        // The failing row is held to the same 2 openings and one wait of 1000 as the successful
        // one, so neither may depend on the scripts succeeding.
        EXPECT_EQ(aberturas, manutencao ? 2 : 1) << "the maintenance opens the connection again";
        EXPECT_EQ(pausas().count(1000), manutencao ? 1 : 0);
        if (!manutencao) {
            EXPECT_EQ(pausas(), repete(350, 10) + QList<int>{300}) << "no pause in pass 50";
        }
        if (c.termina) {
            // The last text is the closing one, so the error is the one before it. It ends with
            // the name of the table whose statement failed.
            EXPECT_EQ(tela.textos().at(tela.textos().size() - 2), QStringLiteral("Erro na manutenção ... vendaitem"));
        }
    }
    // The order of the maintenance: every table vacuumed, then every table reindexed.
    Aplicacao::LimpaTermino();
    scripts.clear();
    // The last row left its failing statement here; kept, it would stop this run at vendaitem
    // again.
    falhaScript.clear();
    dialogos.Clear();
    // DESLIGOU_NORMAL is not written again: this run relies on the false left by the last row
    // above. A new last row with a normal shutdown would take the question away.
    TConfigIni::GravaBoolean(QStringLiteral("GERAL"), QStringLiteral("COMPUTADOR_SERVIDOR"), true);
    TConfigIni::GravaBoolean(QStringLiteral("GERAL"), QStringLiteral("EXECUTAR_MANUTENCAO"), true);
    dialogos.Answer(Dialog::Sistema::mrYes);
    executa();
    QStringList esperado;
    for (const QString& t : TSplashPassos::TabelasManutencao) esperado.append(QStringLiteral("VACUUM FULL VERBOSE %1;").arg(t));
    for (const QString& t : TSplashPassos::TabelasManutencao) esperado.append(QStringLiteral("REINDEX TABLE %1;").arg(t));
    EXPECT_EQ(scripts, esperado);
    // The expected scripts are built from this same list, so they would follow a table dropped or
    // moved by mistake. Spelling the names out pins the content and the order.
    EXPECT_EQ(TSplashPassos::TabelasManutencao,
              (QStringList{QStringLiteral("venda"), QStringLiteral("vendaitem"), QStringLiteral("venda_pag_antecipado"),
                           QStringLiteral("vendaitemopcional"), QStringLiteral("encerravenda"), QStringLiteral("encerravendaitem"),
                           QStringLiteral("caixaitem"), QStringLiteral("clientes")}));
}

// A folder copied from another station (or from another folder of this one) carries its
// running mark and its settings: the question is asked only about this station's own last
// run, and only when the database lives on this computer.
TEST_F(Splash, TheForcedStopQuestionIsAboutThisStationsOwnLastRun) {
    const auto enderecoProprio = [] {
        for (const QHostAddress& a : QNetworkInterface::allAddresses())
            if (!a.isLoopback() && a.protocol() == QAbstractSocket::IPv4Protocol) return a.toString();
        return QStringLiteral("127.0.0.1");
    };
    const struct {
        const char* nome;
        const char* estacao;  // nullptr: the mark this station writes while it runs
        QString servidor;     // "CONEXAO"/"SERVIDOR"
        bool pergunta;
    } casos[] = {
        {"this station's run, local socket", nullptr, QString(), true},
        {"this station's run, loopback", nullptr, QStringLiteral("localhost"), true},
        {"this station's run, its own name", nullptr, QHostInfo::localHostName(), true},
        {"this station's run, its own address", nullptr, enderecoProprio(), true},
        {"mark copied from another station", "3f1c0d9e8a7b6c5d4e3f2a1b0c9d8e7f", QString(), false},
        {"database on another computer", nullptr, QStringLiteral("192.0.2.10"), false},
        {"database on a named server", nullptr, QStringLiteral("servidor-do-restaurante.invalid"), false},
    };
    TConfigIni::GravaBoolean(QStringLiteral("GERAL"), QStringLiteral("COMPUTADOR_SERVIDOR"), true);
    TConfigIni::GravaBoolean(QStringLiteral("GERAL"), QStringLiteral("EXECUTAR_MANUTENCAO"), true);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Aplicacao::LimpaTermino();
        dialogos.Clear();
        // Writes the running mark together with this station's identity. It has to come before the
        // next line, which overwrites DESLIGOU_ESTACAO for the copied folder; the other way round
        // the foreign mark would be lost.
        app::TMenuRotinas::MarcaDesligamento(false);
        if (c.estacao) TConfigIni::GravaString(QStringLiteral("GERAL"), QStringLiteral("DESLIGOU_ESTACAO"), QString::fromLatin1(c.estacao));
        TConfigIni::GravaString(QStringLiteral("CONEXAO"), QStringLiteral("SERVIDOR"), c.servidor);
        // This looks at the mark alone. With the database on another computer it is still true,
        // and it is the server setting that keeps the question from being asked.
        EXPECT_EQ(app::TMenuRotinas::IsParadaForcada(), c.estacao == nullptr);
        if (c.pergunta) dialogos.Answer(Dialog::Sistema::mrCancel);
        EXPECT_FALSE(executa());
        EXPECT_EQ(dialogos.Modal().size(), c.pergunta ? 1 : 0);
    }
    // The station's mark names neither the machine's id nor the folder as they are.
    const QString marca = TConfigIni::LeString(QStringLiteral("GERAL"), QStringLiteral("DESLIGOU_ESTACAO"), QString());
    EXPECT_EQ(marca, app::TMenuRotinas::IdentidadeEstacao());
    EXPECT_EQ(marca.size(), 32);
    EXPECT_FALSE(marca.contains(QString::fromLatin1(QSysInfo::machineUniqueId())));
    // A normal end clears the question whoever ran last.
    app::TMenuRotinas::MarcaDesligamento(true);
    EXPECT_FALSE(app::TMenuRotinas::IsParadaForcada());
}

TEST_F(Splash, LabelsShowTheSoftwareHouseTheVersionAndTheEnabledConnectors) {
    EXPECT_EQ(TSplashPassos::TextoIntegracoes(), QString());
    TConfigIni::GravaBoolean(QStringLiteral("IFOOD"), QStringLiteral("HABILITA_INTEGRACAO_IFOOD_DISTRIBUIDO"), true);
    TConfigIni::GravaBoolean(QStringLiteral("WABIZ"), QStringLiteral("HABILITA_INTEGRACAO_WABIZ"), true);
    TConfigIni::GravaBoolean(QStringLiteral("TAVLIO"), QStringLiteral("HABILITA_INTEGRACAO_TAVLIO"), true);
    // The order is fixed and not that of the settings: IFOOD is enabled first but TAVLIO comes out
    // first. Every entry ends with a line break, the last one too.
    EXPECT_EQ(TSplashPassos::TextoIntegracoes(), QStringLiteral("* TAVLIO\n* IFOOD\n* WABIZ\n"));
    // Written before the form is built, because the labels are checked straight after
    // construction, before any step has run.
    home.Write(QStringLiteral("Imagens/informacoes.ini"), "[EMPRESA]\r\nEMPRESA=MINHA SOFTWARE HOUSE\r\n");

    app::TfrmSplash splash(servicos());
    EXPECT_EQ(splash.findChild<QLabel*>(QStringLiteral("lblEmpresa"))->text(), QStringLiteral("MINHA SOFTWARE HOUSE"));
    EXPECT_EQ(splash.findChild<QLabel*>(QStringLiteral("lblSite"))->text(), QStringLiteral("www.korvel.example"));
    EXPECT_EQ(splash.findChild<QLabel*>(QStringLiteral("lblIntegracoes"))->text(), QStringLiteral("* TAVLIO\n* IFOOD\n* WABIZ\n"));
    const QString versao = splash.findChild<QLabel*>(QStringLiteral("lblVersao"))->text();
    EXPECT_TRUE(versao.startsWith(QStringLiteral("Versão: "))) << versao.toStdString();
    EXPECT_TRUE(versao.contains(QStringLiteral(" | Atualizado em: ") +
                                QFileInfo(QCoreApplication::applicationFilePath()).lastModified().toString(QStringLiteral("dd/MM/yyyy"))));
    EXPECT_EQ(splash.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("Iniciando ..."));
    EXPECT_EQ(splash.size(), QSize(751, 435));
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);

    // Shown, it runs the steps once and ends on the last text, the bar full.
    EXPECT_FALSE(splash.Executa());
    // The second activation returns false without running anything; the single opening counted at
    // the end confirms it.
    EXPECT_FALSE(splash.FormActivate()) << "the steps run once";
    EXPECT_EQ(splash.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("Inicializando o programa..."));
    EXPECT_EQ(splash.findChild<QProgressBar*>(QStringLiteral("ProgressBar"))->value(), 100);
    // The last pass moves to 110, beyond the bar's end, so the position the form reports and the
    // value the bar shows differ at the end.
    EXPECT_EQ(splash.Progresso(), 110);
    EXPECT_EQ(aberturas, 1);
}

TEST_F(Splash, AgainstTheDatabaseTheStartPurgesOldPrintJobsAndReachesTheEnd) {
    ZUNFO_REQUIRE_DB();
    test::FakeProcessos processos;
    test::GravaConfigBanco();
    test::TestDatabase::Exec(QStringLiteral("DELETE FROM fila_impressao"));
    // One row on each side of the age limit, so exactly one must remain. These ages count from the
    // database server's now(), while the log files below are dated from the fake clock.
    test::TestDatabase::Exec(QStringLiteral("INSERT INTO fila_impressao (estacao, impressora, data_insert) VALUES "
                                            "('CAIXA', 0, now() - interval '31 days'), ('CAIXA', 0, now() - interval '29 days')"));
    home.Write(QStringLiteral("Log/impressao/erros/antigo.txt"), "x");
    QFile antigo(home.File(QStringLiteral("Log/impressao/erros/antigo.txt")));
    // QFile::setFileTime works only on an open file, so the file is opened just to change its
    // date. At 20 days it must go; the other, at 3 days, must stay.
    antigo.open(QIODevice::ReadWrite);
    antigo.setFileTime(relogio.Now().addDays(-20), QFileDevice::FileModificationTime);
    antigo.close();
    home.Write(QStringLiteral("Log/impressao/erros/recente.txt"), "x");
    QFile recente(home.File(QStringLiteral("Log/impressao/erros/recente.txt")));
    recente.open(QIODevice::ReadWrite);
    recente.setFileTime(relogio.Now().addDays(-3), QFileDevice::FileModificationTime);
    recente.close();

    SetMainDatabaseName(QString());
    TdmConexao conexao;
    // Starts from the standard services and replaces two, so the connection, the scripts and the
    // tax table run for real while the internet steps stay off.
    TSplashPassos::TServicos s = TSplashPassos::ServicosPadrao();
    s.IsExisteConexaoInternet = [] { return false; };
    // With this true the start cleans the printing logs first, which is why the first text differs
    // from the "Iniciando ..." of the other starts.
    s.ModoEscpos = [] { return true; };
    EXPECT_FALSE(TSplashPassos(tela, s).Executa());
    // A false result is not enough here: failures outside the connection and the maintenance also
    // return false. A red text is what would reveal them.
    for (const Status& st : tela.status) EXPECT_FALSE(st.vermelho) << st.texto.toStdString();
    EXPECT_EQ(tela.textos().first(), QStringLiteral("Limpando Logs de Impressão ..."));
    EXPECT_EQ(test::TestDatabase::Scalar(QStringLiteral("SELECT count(*) FROM fila_impressao")).toInt(), 1);
    EXPECT_FALSE(QFile::exists(home.File(QStringLiteral("Log/impressao/erros/antigo.txt"))));
    EXPECT_TRUE(QFile::exists(home.File(QStringLiteral("Log/impressao/erros/recente.txt"))));
}
