// The monitor program with the real iFood connector against the simulator and the database:
// killed after an order was stored and before its acknowledgment, started again, the order is
// still one sale; two monitors of two program folders on one database store it once.
#include "marketplace/MarketplaceTeste.h"

#include "core/uConfigIni.h"
#include "core/uPaths.h"
#include "core/uSegredos.h"
#include "support/ConfigBanco.h"
#include "support/SimuladorIfood.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <csignal>

using namespace zunfo;
using namespace zunfo::test;

namespace {

// Drives the real program as child processes: pasta() prepares a folder, inicia() starts a monitor
// on it, and espera() polls the database or the simulator until the effect shows, since nothing
// else tells the test how far a child has got.
class MonitorIfood : public MarketplaceTeste {
protected:
    void SetUp() override {
        MarketplaceTeste::SetUp();
        ZUNFO_REQUIRE_DB();
        // A sale m-1 left by an earlier run would spoil the counts.
        limpa();
        LojaIfoodTeste();
        ifood = RotasIfood(sim);
        token = sim.ComEstado([&](TEstadoSimulado& e) {
            ifood->Lojas["loja-42"] = {"OK"};
            return e.EmiteToken("IFOOD", 86400);
        });
        // The tokens are issued at run time, so they can be registered only now.
        RegistraSegredoDeTeste(token.Valor);
        RegistraSegredoDeTeste(token.Refresh);
    }
    void TearDown() override {
        // A failed ASSERT leaves the test with children still running. They are ended before the
        // tables are emptied, so that none writes to them afterwards.
        for (QProcess* p : {&a, &b})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        // Google Test calls TearDown even when SetUp stopped early, so the database may not be
        // there.
        if (TestDatabase::Available()) limpa();
        MarketplaceTeste::TearDown();
    }
    static void limpa() {
        TestDatabase::Truncate({"venda", "vendaitem", "clientes", "materiais", "caixa", "formapgto", "integracao_log_eventos",
                                "integracao_erro", "integracao_envio_status", "integracao_forma_pagamento"});
    }
    // A program folder of its own for a monitor, with iFood on and pointed at the simulator.
    QString pasta(const QString& nome) {
        const QString p = Pasta() + "/" + nome;
        QDir().mkpath(p);
        // The configuration writers work on the current program folder, so the test process itself
        // moves there for a while; Reset makes the new value count.
        qputenv("ZUNFO_HOME", p.toUtf8());
        Paths::Reset();
        GravaConfigBanco();
        sim.Configura("IFOOD");
        TConfigIni::GravaBoolean("IFOOD", "HABILITA_INTEGRACAO_IFOOD_DISTRIBUIDO", true);
        // With a cycle each second the waits below stay short.
        TConfigIni::GravaInteger("IFOOD", "INTERVALO_MONITOR", 1);
        TConfigIni::GravaInteger("INTEGRACAO_DELIVERY", "TIMEOUT_CONEXAO", 3000);
        TConfigIni::GravaString("IFOOD", "ID_LOJA_DISTRIBUIDO", "loja-42");
        // Each folder gets the same token and store, so two monitors see the same orders.
        TSegredos::Grava("IFOOD", "TOKEN_DISTRIBUIDO", token.Valor);
        TSegredos::Grava("IFOOD", "REFRESH_TOKEN_DISTRIBUIDO", token.Refresh);
        TConfigIni::GravaInteger("IFOOD", "EXPIRED_TOKEN_DISTRIBUIDO", 86400);
        // Back to the test's own folder, or later calls would write into the monitor's.
        qputenv("ZUNFO_HOME", Pasta().toUtf8());
        Paths::Reset();
        return p;
    }
    void inicia(QProcess& p, const QString& home) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Set only in the child's environment, so a and b can run on different folders at once.
        env.insert("ZUNFO_HOME", home);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ZUNFO_VARNEK), {});
        ASSERT_TRUE(p.waitForStarted(10000));
    }
    static bool espera(const std::function<bool()>& cond, int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            if (cond()) return true;
            QThread::msleep(100);
        }
        // One last look after the deadline, for a condition that came true during the final sleep.
        return cond();
    }
    // Counts rows rather than testing for one, so an order stored twice shows as 2.
    int vendas() { return TestDatabase::Scalar("SELECT count(*) FROM venda WHERE referencia = 'm-1'").toInt(); }
    int pendentes() {
        return int(sim.ComEstado([](TEstadoSimulado& e) { return e.EventosPendentes("IFOOD").size(); }));
    }

    std::shared_ptr<TEstadoIfood> ifood;
    TTokenSimulado token;
    QProcess a, b;
};

}  // namespace

TEST_F(MonitorIfood, KilledBetweenTheStoreAndTheAcknowledgmentTheOrderStaysOneSale) {
    const QString home = pasta("estacao-1");
    // iFood takes the acknowledgment only after a while: the monitor is killed while it waits
    sim.Falha(TFalhaSimulada::Trava, "/order/v1.0/events/acknowledgment");
    // Queued before the program starts, so it is already waiting when the first cycle asks.
    sim.ComEstado([&](TEstadoSimulado& e) { ifood->NovoPedido(e, "m-1", PedidoIfoodExemplo("m-1", "6001")); });
    inicia(a, home);
    ASSERT_TRUE(espera([&] { return vendas() == 1; }, 20000));
    // The sale is stored and the acknowledgment has reached the simulator but is not answered:
    // this is the window in which the kill must fall.
    ASSERT_TRUE(espera([&] { return !sim.Requisicoes("/order/v1.0/events/acknowledgment").isEmpty(); }, 10000));
    ::kill(pid_t(a.processId()), SIGKILL);
    // Waiting for the end also frees the QProcess, which is started again below.
    a.waitForFinished(5000);
    // Still pending, so the next run will receive the same event again.
    EXPECT_EQ(pendentes(), 1);

    // Same folder as before, so this start also needs the killed process's lock not to stand in
    // the way.
    inicia(a, home);
    ASSERT_TRUE(espera([&] { return pendentes() == 0; }, 20000));
    EXPECT_EQ(vendas(), 1);
    ::kill(pid_t(a.processId()), SIGTERM);
    ASSERT_TRUE(a.waitForFinished(10000));
    EXPECT_EQ(a.exitCode(), 0);
}

TEST_F(MonitorIfood, TwoMonitorsOfTwoFoldersStoreAnOrderOnce) {
    const QString h1 = pasta("estacao-1");
    const QString h2 = pasta("estacao-2");
    sim.ComEstado([&](TEstadoSimulado& e) {
        e.DuplicaEventos = true;
        ifood->NovoPedido(e, "m-1", PedidoIfoodExemplo("m-1", "6002"));
    });
    inicia(a, h1);
    inicia(b, h2);
    // Accepts more than one sale on purpose: a duplicate then fails the comparison below instead
    // of showing up as a time-out.
    ASSERT_TRUE(espera([&] { return vendas() >= 1 && pendentes() == 0; }, 20000));
    QThread::msleep(1500);  // a further cycle of each
    EXPECT_EQ(vendas(), 1);
    for (QProcess* p : {&a, &b}) {
        ::kill(pid_t(p->processId()), SIGTERM);
        ASSERT_TRUE(p->waitForFinished(10000));
        // Neither was turned away, since the lock is per folder.
        EXPECT_EQ(p->exitCode(), 0);
    }
}
