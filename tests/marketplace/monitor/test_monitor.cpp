// The marketplace monitor: each enabled platform's cycle on its interval, a failing platform
// never stopping another, a platform that asked to wait left alone, and the program itself
// (one per program folder, SIGTERM ends it, no secret in its log).
#include "marketplace/MarketplaceTeste.h"

#include "core/uConfigIni.h"
#include "core/uSegredos.h"
#include "marketplace/monitor/uMonitorIntegracao.h"
#include "marketplace/uIntegracaoBase.h"
#include "marketplace/uIntegracaoRegistro.h"
#include "support/FakeClock.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <csignal>

using namespace zunfo;
using namespace zunfo::test;
using zunfo::Integracao::TMonitorIntegracao;

namespace {

// The test and the connectors made by its factory lambda share one of these through a shared_ptr,
// so a value the test changes between runs reaches the next cycle, and ciclos keeps counting
// whichever connector object ran.
struct TRoteiroMonitor {
    QStringList ciclos;
    QString falha;
    int retryAfter = 0;
    int trava = 0;  // ms the cycle hangs (bounded, as a request's time-out bounds it)
};

class TConectorCiclo : public TIntegracaoBase {
public:
    TConectorCiclo(TPlataformaIntegracao p, std::shared_ptr<TRoteiroMonitor> r) : TIntegracaoBase(p), m_r(std::move(r)) {}
    iIntegracao& doIniciaMonitoramento() override {
        // Recorded before the hang and the throw, so a cycle that fails still counts: Tavlio
        // reaches 2 below although both of its cycles threw.
        m_r->ciclos << DadosPlataforma().Nome;
        if (m_r->trava > 0) QThread::msleep(m_r->trava);
        // Also ahead of the throw; the secret is written in clear here so that the masking can be
        // checked in the file.
        doEnviaLog(QStringLiteral("ciclo com o segredo segredo-do-monitor-77"));
        if (!m_r->falha.isEmpty()) throw EIntegracao(m_r->falha);
        return *this;
    }
    int RetryAfterSegundos() const override { return m_r->retryAfter; }

private:
    std::shared_ptr<TRoteiroMonitor> m_r;
};

class Monitor : public MarketplaceTeste {
protected:
    void SetUp() override {
        MarketplaceTeste::SetUp();
        // A fixed start makes the time stamp in the log a literal the test can compare, and
        // intervals pass only through Advance.
        relogio = std::make_unique<FakeClock>(QDateTime(QDate(2026, 1, 15), QTime(12, 0)));
        // Has to stay the very text the connector logs, otherwise the masked line looked for in
        // the log would prove nothing.
        RegistraSegredoDeTeste("segredo-do-monitor-77");
        TSegredos::Registra("segredo-do-monitor-77");
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the clock goes before the base fixture.
        relogio.reset();
        MarketplaceTeste::TearDown();
    }
    std::unique_ptr<FakeClock> relogio;
};

}  // namespace

TEST_F(Monitor, EachEnabledPlatformRunsOnItsIntervalAndAFailureStopsNoOther) {
    TConfigIni::GravaBoolean("IFOOD", "HABILITA_INTEGRACAO_IFOOD_DISTRIBUIDO", true);
    TConfigIni::GravaBoolean("TAVLIO", "HABILITA_INTEGRACAO_TAVLIO", true);
    TConfigIni::GravaInteger("INTEGRACAO_DELIVERY", "INTERVALO_MONITOR", 60);
    auto ifood = std::make_shared<TRoteiroMonitor>();
    auto tavlio = std::make_shared<TRoteiroMonitor>();
    tavlio->falha = "Tavlio fora do ar";
    // Declared before the monitor, so both substitutions are destroyed after it. The lambda
    // captures the shared_ptr by value, so each connector it builds reports to the same script.
    TRegistroIntegracoes::TSubstituicao a(TPlataformaIntegracao::piIfood,
                                          [ifood] { return std::make_shared<TConectorCiclo>(TPlataformaIntegracao::piIfood, ifood); });
    TRegistroIntegracoes::TSubstituicao b(TPlataformaIntegracao::piTavlio,
                                          [tavlio] { return std::make_shared<TConectorCiclo>(TPlataformaIntegracao::piTavlio, tavlio); });
    TMonitorIntegracao m;
    ASSERT_EQ(m.Agenda().size(), 2);
    // Both are due on the first call, without waiting an interval, and the cycle that throws is
    // counted too.
    EXPECT_EQ(m.ExecutaDevidos(), 2);
    // The clock has not moved, so nothing is due again.
    EXPECT_EQ(m.ExecutaDevidos(), 0);
    relogio->Advance(30 * 1000);
    EXPECT_EQ(m.ExecutaDevidos(), 1);  // iFood every 30 s
    relogio->Advance(30 * 1000);
    EXPECT_EQ(m.ExecutaDevidos(), 2);  // Tavlio every 60 s, still failing
    // iFood ran at 0, 30 and 60 s, Tavlio at 0 and 60 s.
    EXPECT_EQ(ifood->ciclos.size(), 3);
    EXPECT_EQ(tavlio->ciclos.size(), 2);

    // A platform that asked to wait is left alone that long.
    ifood->retryAfter = 120;
    // At 90 s iFood is due as usual; it is this cycle that asks for the 120 s.
    relogio->Advance(30 * 1000);
    m.ExecutaDevidos();
    const int antes = int(ifood->ciclos.size());
    // Now 180 s: three iFood intervals have passed since its last cycle, but only 90 of the 120 s
    // it asked for. The return value is not compared because Tavlio is due here as well.
    relogio->Advance(90 * 1000);
    m.ExecutaDevidos();
    EXPECT_EQ(ifood->ciclos.size(), antes);
    // At 210 s the 120 s are over and exactly one cycle runs; the intervals missed meanwhile are
    // not made up.
    relogio->Advance(30 * 1000);
    m.ExecutaDevidos();
    EXPECT_EQ(ifood->ciclos.size(), antes + 1);

    QFile f(Pasta() + "/Log/integracao/" + TMonitorIntegracao::ArquivoLog());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLatin1(f.readAll());
    // The stamp is the fake clock's start, so this is Tavlio's first failure; the second one falls
    // at 12:01:00.
    EXPECT_TRUE(texto.contains("15/01/2026 12:00:00 TAVLIO: Tavlio fora do ar")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("IFOOD: ciclo com o segredo *****"));
}

TEST_F(Monitor, AStalledPlatformDelaysButNeverStopsTheOthers) {
    TConfigIni::GravaBoolean("IFOOD", "HABILITA_INTEGRACAO_IFOOD_DISTRIBUIDO", true);
    TConfigIni::GravaBoolean("ANOTAAI", "HABILITA_INTEGRACAO_ANOTAAI", true);
    auto ifood = std::make_shared<TRoteiroMonitor>();
    auto anota = std::make_shared<TRoteiroMonitor>();
    // Real milliseconds, while the intervals move on the fake clock: the hang costs the test about
    // 0.9 s over three rounds but makes no platform late.
    anota->trava = 300;
    TRegistroIntegracoes::TSubstituicao a(TPlataformaIntegracao::piIfood,
                                          [ifood] { return std::make_shared<TConectorCiclo>(TPlataformaIntegracao::piIfood, ifood); });
    TRegistroIntegracoes::TSubstituicao b(TPlataformaIntegracao::piAnotaAi,
                                          [anota] { return std::make_shared<TConectorCiclo>(TPlataformaIntegracao::piAnotaAi, anota); });
    TMonitorIntegracao m;
    for (int i = 0; i < 3; ++i) {
        // A result of 2 in each round means that neither platform was skipped after the other's
        // hang.
        EXPECT_EQ(m.ExecutaDevidos(), 2);
        relogio->Advance(30 * 1000);
    }
    EXPECT_EQ(ifood->ciclos.size(), 3);
    EXPECT_EQ(anota->ciclos.size(), 3);
}

TEST_F(Monitor, NothingEnabledMeansNoCycle) {
    TMonitorIntegracao m;
    // Relies on the fixture's fresh folder having no platform switched on.
    EXPECT_TRUE(m.Agenda().isEmpty());
    EXPECT_EQ(m.ExecutaDevidos(), 0);
}

TEST_F(Monitor, TheProgramRunsOncePerFolderAndEndsOnSigterm) {
    const QString programa = QStringLiteral(ZUNFO_VARNEK);
    ASSERT_TRUE(QFile::exists(programa)) << programa.toStdString();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Both processes get the same folder, which is what makes them compete for one lock.
    env.insert("ZUNFO_HOME", Pasta());
    QProcess primeiro;
    primeiro.setProcessEnvironment(env);
    primeiro.start(programa, {});
    ASSERT_TRUE(primeiro.waitForStarted(10000));
    // the first one holds the folder's lock once its log says it started
    const QString log = Pasta() + "/Log/integracao/";
    // Waits at most 200 x 50 ms = 10 s. Starting the second process earlier could let it take the
    // lock first and swap the roles.
    for (int i = 0; i < 200 && QDir(log).entryList({"monitor_*.txt"}).isEmpty(); ++i) QThread::msleep(50);
    ASSERT_FALSE(QDir(log).entryList({"monitor_*.txt"}).isEmpty());
    QProcess segundo;
    segundo.setProcessEnvironment(env);
    segundo.start(programa, {});
    // The second must end by itself; one that kept running would time out and fail here.
    ASSERT_TRUE(segundo.waitForFinished(10000));
    EXPECT_EQ(segundo.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(segundo.readAllStandardError()).contains("já está em execução"));

    ::kill(pid_t(primeiro.processId()), SIGTERM);
    ASSERT_TRUE(primeiro.waitForFinished(10000));
    // Qt reports a process that dies of an unhandled signal as CrashExit, so NormalExit with code
    // 0 shows that the program caught SIGTERM and returned.
    EXPECT_EQ(primeiro.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(primeiro.exitCode(), 0);
    const QStringList arquivos = QDir(log).entryList({"monitor_*.txt"});
    ASSERT_EQ(arquivos.size(), 1);
    QFile f(log + arquivos.first());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(texto.contains("Monitor iniciado")) << texto.toStdString();
    // The closing line proves an orderly end, not just an exit code.
    EXPECT_TRUE(texto.contains("Monitor encerrado"));
}
