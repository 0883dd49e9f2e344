// The main window's timer jobs: an error is logged and the next tick still runs; queue jobs run
// on a worker with a connection of their own, one at a time, their timer stopped meanwhile;
// the companion programs are started and watched by their switches.
#include "app/uMonitoresMenu.h"
#include "app/uTarefasMenu.h"
#include "core/Exceptions.h"
#include "core/uMainDatabase.h"
#include "core/uSessao.h"
#include "support/TestDatabase.h"
#include "support/ScriptedResponder.h"
#include "support/TestHome.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

using namespace zunfo;
using app::TMonitoresMenu;
using platform::TJanelaPrograma;

namespace {

QString logMenu(const test::TestHome& home, const QString& prefixo) {
    QString texto;
    const QDir pasta(home.File("Log/menu"));
    for (const QString& f : pasta.entryList({prefixo + "*"})) texto += QString::fromLatin1(home.Read("Log/menu/" + f));
    return texto;
}

}  // namespace

TEST(MenuTarefas, AJobThatRaisesIsLoggedAndTheNextTickRuns) {
    test::TestHome home;
    QTimer timer;
    timer.setObjectName("tmStatus");
    timer.setInterval(5);
    int execucoes = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        app::ExecutaTarefa(timer.objectName(), [&] {
            ++execucoes;
            if (execucoes == 1) throw Exception("sem conexão com o banco");
            if (execucoes == 2) throw EAbort();
            if (execucoes == 3) throw std::runtime_error("falha qualquer");
        });
    });
    timer.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return execucoes >= 5; }, 3000));
    EXPECT_TRUE(timer.isActive());
    const QString log = logMenu(home, "erros_");
    EXPECT_TRUE(log.contains("tmStatus: sem conexão com o banco")) << log.toStdString();
    EXPECT_TRUE(log.contains("tmStatus: falha qualquer"));
    EXPECT_EQ(log.count('\n'), 2) << "the silent abort is not an error";

    // A self-stopping job starts its timer again whatever happened, unless its interval is 0.
    QTimer bomba;
    bomba.setInterval(1000);
    app::ExecutaParando(bomba, "tmrIntegracaoDelivery", [&] {
        EXPECT_FALSE(bomba.isActive());
        throw Exception("plataforma fora do ar");
    });
    EXPECT_TRUE(bomba.isActive());
    bomba.setInterval(0);
    app::ExecutaParando(bomba, "tmrIntegracaoDelivery", [] {});
    EXPECT_FALSE(bomba.isActive());
}

TEST(MenuTarefas, AQueueJobRunsOnAWorkerWithItsOwnConnectionOneAtATime) {
    ZUNFO_REQUIRE_DB();
    test::TestHome home;
    SetMainDatabaseName(test::TestDatabase::Connection().connectionName());
    QTimer timer;
    timer.setInterval(5);
    QAtomicInt execucoes = 0, simultaneos = 0, maximo = 0;
    QThread* principal = QThread::currentThread();
    QStringList conexoes;
    QList<bool> outraThread;
    bool tickComTrabalho = false;
    app::TTrabalhoFundo* trabalho = nullptr;
    // Connected first, so it sees each tick before the job's own handler: while a worker runs
    // the timer is stopped, so no tick ever finds one running.
    QObject::connect(&timer, &QTimer::timeout, [&] { tickComTrabalho = tickComTrabalho || trabalho->IsExecutando(); });
    trabalho = new app::TTrabalhoFundo("tmrFilaImpressao", timer, [&](QSqlDatabase& db) {
        const int agora = ++simultaneos;
        if (agora > maximo) maximo = agora;
        outraThread.append(QThread::currentThread() != principal);
        conexoes.append(db.connectionName());
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec("SELECT 1") && q.next());
        QThread::msleep(20);
        --simultaneos;
        if (++execucoes == 1) throw Exception("impressora travada");
    });
    int terminou = 0;
    QObject::connect(trabalho, &app::TTrabalhoFundo::Terminou, [&] {
        ++terminou;
        EXPECT_TRUE(timer.isActive()) << "the timer starts again when the worker ends";
    });
    timer.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return terminou >= 3; }, 5000));
    timer.stop();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !trabalho->IsExecutando(); }, 2000));
    delete trabalho;

    EXPECT_EQ(maximo.loadRelaxed(), 1);
    EXPECT_FALSE(tickComTrabalho);
    EXPECT_FALSE(outraThread.contains(false));
    for (const QString& c : conexoes) EXPECT_NE(c, MainDatabaseName());
    EXPECT_GE(execucoes.loadRelaxed(), 3) << "the job that raised did not stop the queue";
    EXPECT_TRUE(logMenu(home, "erros_").contains("tmrFilaImpressao: impressora travada"));
    SetMainDatabaseName(QString());
}

TEST(MenuTarefas, TheMobileTimerRunsItsPassByModeAndStartsAgainAfterIt) {
    ZUNFO_REQUIRE_DB();
    test::TestHome home;
    test::ScriptedResponder dialogs;
    dialogs.AllowNotices();
    SetMainDatabaseName(test::TestDatabase::Connection().connectionName());
    QTimer timer;
    timer.setInterval(60000);
    QAtomicInt worker = 0;
    app::TTrabalhoFundo fundo("tmrImpressaoMobile", timer, [&](QSqlDatabase&) { ++worker; }, nullptr, false);
    int passes = 0;
    const auto passe = [&] {
        EXPECT_FALSE(timer.isActive()) << "no tick while a pass runs";
        if (++passes == 2) throw Exception(QStringLiteral("[ERRO DE IMPRESSÃO DEPARTAMENTOS:] impressora desligada"));
    };

    // A station that does not print for the app: the timer stays stopped, nothing runs.
    timer.start();
    app::ExecutaTimerMobile(timer, fundo, false, false, passe);
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(passes, 0);

    // Graphic mode: the pass runs here and the timer starts again, also after an error.
    for (int i = 1; i <= 2; ++i) {
        timer.start();
        app::ExecutaTimerMobile(timer, fundo, true, false, passe);
        EXPECT_EQ(passes, i);
        EXPECT_TRUE(timer.isActive());
    }
    ASSERT_EQ(dialogs.Modal().size(), 1);
    EXPECT_EQ(dialogs.Modal()[0].title, "ERRO");
    EXPECT_EQ(dialogs.Modal()[0].text, QStringLiteral("[ERRO DE IMPRESSÃO DEPARTAMENTOS:] impressora desligada"));
    EXPECT_EQ(worker.loadRelaxed(), 0);

    // ESC/POS mode: the worker runs and the timer waits for it to end.
    app::ExecutaTimerMobile(timer, fundo, true, true, passe);
    EXPECT_FALSE(timer.isActive());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fundo.IsExecutando(); }, 3000));
    EXPECT_EQ(worker.loadRelaxed(), 1);
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(passes, 2);
    timer.stop();
    SetMainDatabaseName(QString());
}

TEST(MenuMonitores, CompanionProgramsAreStartedAndWatchedByTheirSwitches) {
    test::TestHome home;
    DadosSessao() = Projeto();
    QStringList iniciados, encerrados;
    QSet<QString> rodando, instalados;
    bool erp = false;
    TMonitoresMenu::TServicos s;
    s.IsRodando = [&](const QString& exe) { return rodando.contains(exe); };
    s.Encerra = [&](const QString& exe) {
        encerrados << exe;
        rodando.remove(exe);
    };
    s.Inicia = [&](const QString& caminho, TJanelaPrograma janela, QString*) {
        iniciados << caminho + (janela == TJanelaPrograma::Minimizada ? " (min)" : "");
        return true;
    };
    s.Caminho = [&](const QString& exe) { return instalados.contains(exe) ? "/zunfo/" + exe : QString(); };
    s.IntegraErpOnline = [&] { return erp; };
    for (const char* exe :
         {"Varnek.exe", "Torvask.exe", "Sorbit.exe", "Pontrel.exe", "Tuglan.exe", "MonitorGlindo.exe", "zunfo-sat-servidor"})
        instalados << exe;

    // Nothing switched on: nothing started.
    TMonitoresMenu(s).IniciaMonitores();
    EXPECT_TRUE(iniciados.isEmpty());

    home.Write("Config.ini",
               "[INTEGRACAO_DELIVERY]\r\nATIVA_MONITOR_INTEGRACAO=1\r\n[CATRACA]\r\nATIVA_CATRACA=1\r\n[NFCE]\r\n"
               "ATIVA_MONITORAMENTO=1\r\n[MONITORAMENTO_BANCO]\r\nATIVA_MONITOR_ONLINE=1\r\n[TERMINAL]\r\n"
               "ATIVA_MICRO_TERMINAL=1\r\nTIPO_MONITOR=1\r\n[SAT]\r\nSERVIDOR_APARELHO_COMPARTILHADO=1\r\n");
    erp = true;
    DadosSessao().bImprimeMobile = true;  // Kelpra is switched on but not installed
    rodando = {"Varnek.exe", "Torvask.exe", "Pontrel.exe"};
    TMonitoresMenu monitores(s);
    monitores.IniciaMonitores();
    EXPECT_EQ(iniciados, (QStringList{"/zunfo/Varnek.exe", "/zunfo/Sorbit.exe (min)", "/zunfo/Pontrel.exe (min)",
                                      "/zunfo/Tuglan.exe (min)", "/zunfo/MonitorGlindo.exe (min)",
                                      "/zunfo/zunfo-sat-servidor (min)"}))
        << "Torvask runs already; Kelpra is not installed";
    EXPECT_EQ(encerrados, (QStringList{"Varnek.exe", "Pontrel.exe"})) << "a running copy is ended first";
    const QString ausente = logMenu(home, "monitores_");
    EXPECT_TRUE(ausente.contains("Kelpra.exe")) << ausente.toStdString();

    // The watchdog restarts the watched ones that stopped; Varnek and Torvask are not watched.
    iniciados.clear();
    rodando = {"Sorbit.exe", "Tuglan.exe"};
    monitores.VerificaMonitores();
    EXPECT_EQ(iniciados, (QStringList{"/zunfo/Pontrel.exe (min)", "/zunfo/MonitorGlindo.exe (min)",
                                      "/zunfo/zunfo-sat-servidor (min)"}));
    // Kelpra's watch switch needs its file as well; the missing program is reported once.
    EXPECT_EQ(logMenu(home, "monitores_").count("Kelpra.exe"), 1);
    monitores.VerificaMonitores();
    EXPECT_EQ(logMenu(home, "monitores_").count("Kelpra.exe"), 1);
    DadosSessao() = Projeto();
}
