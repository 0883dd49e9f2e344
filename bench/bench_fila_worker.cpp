// links: zunfo_printing zunfo_core zunfo_test_support
// The print queue worker: 500 jobs stored from four threads, then printed by one worker run to
// a loopback network printer with no pause between jobs. Reports jobs per second of the run and
// the queue's own cost per job: the claim (the finished check, the job's lock and the claim
// statement), the journal record and the mark (the sent-jobs log and the "IMPRESSO" statement),
// apart from the driver's work. When jobs follow at once a job's mark goes in the statement that
// claims the next one: the mark's segment then holds that statement and the claim's is short.
// "ms_impressao_por_job" is the driver's part, "ms_cpu_worker_por_job" the worker thread's
// processor time. A second benchmark times the journal record alone, a third its
// flush to disk (done only for a job whose mark failed). Beside it, the floor of a job measured
// in the same run: its claim and its mark as two plain UPDATEs ("razao_worker_piso" is the
// worker's time per job over it).
//
// It needs a PostgreSQL database with the schema, read from the environment:
//   ZUNFO_BENCH_PGHOST (default 127.0.0.1), ZUNFO_BENCH_PGPORT, ZUNFO_BENCH_PGDATABASE,
//   ZUNFO_BENCH_PGUSER (default postgres), ZUNFO_BENCH_PGPASSWORD.
// Its printer row and jobs are on the station "BENCH_WORKER" and are removed at the end.
#include "core/uClock.h"
#include "core/uMainDatabase.h"
#include "printing/uFilaImpressao.h"
#include "printing/uImpressao.h"
#include "support/ImpressoraTcpFalsa.h"

#include "BenchBanco.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <ctime>
#include <thread>
#include <vector>

using namespace zunfo;

namespace {

constexpr const char* kPrograma = "bench_fila_worker";
constexpr int kJobs = 500;
constexpr int kThreads = 4;

// The driver's pause after a cut would measure nothing but itself.
class RelogioSemPausa : public IClock {
public:
    RelogioSemPausa() { m_t.start(); }
    QDateTime Now() const override { return QDateTime::currentDateTime(); }
    void Sleep(int) override {}
    qint64 Ticks() const override { return m_t.elapsed(); }

private:
    QElapsedTimer m_t;
};

void limpa() {
    bench::ExecutaBench(kPrograma, QStringLiteral("DELETE FROM fila_impressao WHERE estacao = 'BENCH_WORKER'"));
    bench::ExecutaBench(kPrograma, QStringLiteral("DELETE FROM impressoras WHERE computador = 'BENCH_WORKER'"));
}

void guardaJobs() {
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kJobs / kThreads; ++i) {
                iImpressaoPtr s = TImpressaoEscPos::New();
                s->DoConsultaImpressora(2)->DoResetaBuffer();
                for (int l = 0; l < 20; ++l)
                    s->DoTextoCondensadoCentralizado(QStringLiteral("%1 X PIZZA GRANDE %2/%3").arg(l).arg(t).arg(i), QLatin1Char(' '));
                s->DoGravaFilaImpressao(QStringLiteral("PENDENTE"), QString(), QStringLiteral("DEPARTAMENTO|1"), 1);
            }
        });
    for (auto& th : threads) th.join();
}

// The floor of a job: its claim and its mark as two plain autocommitted UPDATEs of the row, over
// the jobs just printed, on the same server. Answers the seconds they took.
double piso() {
    QSqlQuery reserva(MainDatabase()), marca(MainDatabase());
    reserva.prepare(QStringLiteral("UPDATE fila_impressao SET reservado_por = 'BENCH_WORKER:0:piso', reservado_em = now() "
                                   "WHERE id = ? AND status = 'IMPRESSO'"));
    marca.prepare(QStringLiteral("UPDATE fila_impressao SET status = 'IMPRESSO', data_update = now(), reservado_por = NULL, "
                                 "reservado_em = NULL WHERE id = ?"));
    QSqlQuery ids(MainDatabase());
    ids.exec(QStringLiteral("SELECT id FROM fila_impressao WHERE estacao = 'BENCH_WORKER' ORDER BY id"));
    QList<int> lista;
    while (ids.next()) lista << ids.value(0).toInt();
    QElapsedTimer t;
    t.start();
    for (int id : lista) {
        reserva.addBindValue(id);
        reserva.exec();
        marca.addBindValue(id);
        marca.exec();
    }
    const double s = double(t.nsecsElapsed()) / 1e9;
    // Fewer rows than jobs would flatter the worker: scale to the jobs.
    return lista.isEmpty() ? 0 : s * kJobs / lista.size();
}

double cpuDaThread() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

void BM_Fila500JobsQuatroThreadsUmWorker(benchmark::State& state) {
    test::ImpressoraTcpFalsa impressora;
    bench::ExecutaBench(kPrograma, QStringLiteral("UPDATE impressoras SET porta = '%1' WHERE computador = 'BENCH_WORKER'")
                                       .arg(impressora.TextoPorta()));
    RelogioSemPausa relogio;
    Clock::Set(&relogio);
    double segundosGuarda = 0, segundosRun = 0, fila = 0, segundosPiso = 0, segundosCpu = 0;
    QElapsedTimer passo;
    qint64 fimAnterior = 0, envio = 0, reservado = 0;
    double custoReserva = 0, custoMarca = 0, custoImpressao = 0;
    TFilaImpressao::Gancho() = [&](TFilaImpressao::TPonto p, int) {
        const qint64 agora = passo.nsecsElapsed();
        switch (p) {
        case TFilaImpressao::TPonto::ReservaFeita:
            custoReserva += double(agora - fimAnterior);
            reservado = agora;
            break;
        case TFilaImpressao::TPonto::EnvioRegistrado:
            envio = agora;
            custoImpressao += double(agora - reservado);
            break;
        case TFilaImpressao::TPonto::ItemMarcado:
            custoMarca += double(agora - envio);
            fimAnterior = agora;
            break;
        case TFilaImpressao::TPonto::ViaEnviada:
        case TFilaImpressao::TPonto::MarcaAdiada: break;
        }
    };
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        guardaJobs();
        segundosGuarda += double(t.nsecsElapsed()) / 1e9;
        t.restart();
        passo.start();
        fimAnterior = 0;
        const double cpu0 = cpuDaThread();
        TImpressaoEscPos::New()->DoProcessaFilaImpressao();
        segundosRun += double(t.nsecsElapsed()) / 1e9;
        segundosCpu += cpuDaThread() - cpu0;
        fila += kJobs;
        state.PauseTiming();
        segundosPiso += piso();
        bench::ExecutaBench(kPrograma, QStringLiteral("DELETE FROM fila_impressao WHERE estacao = 'BENCH_WORKER'"));
        state.ResumeTiming();
    }
    TFilaImpressao::Gancho() = {};
    Clock::Set(nullptr);
    state.counters["jobs_por_s_worker"] = fila / segundosRun;
    // The worker's time per job over the floor's: at most 3 is the target.
    state.counters["ms_piso_por_job"] = segundosPiso * 1e3 / fila;
    state.counters["razao_worker_piso"] = segundosRun / segundosPiso;
    state.counters["jobs_por_s_guarda"] = fila / segundosGuarda;
    // The first job's claim segment also holds the run's start (settling, give-ups, the list).
    state.counters["ms_reserva_por_job"] = custoReserva / fila / 1e6;
    state.counters["ms_marca_por_job"] = custoMarca / fila / 1e6;
    state.counters["ms_impressao_por_job"] = custoImpressao / fila / 1e6;
    // The worker's own processor time (the loopback printer and the server run elsewhere).
    state.counters["ms_cpu_worker_por_job"] = segundosCpu * 1e3 / fila;
}
BENCHMARK(BM_Fila500JobsQuatroThreadsUmWorker)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_RegistroNoDiario(benchmark::State& state) {
    int id = 0;
    for (auto _ : state) TFilaImpressao::RegistraEnviado(++id, QStringLiteral("BENCH_WORKER:1:abcdef012345"));
    QFile::remove(TFilaImpressao::ArquivoDiario());
}
BENCHMARK(BM_RegistroNoDiario)->Unit(benchmark::kMicrosecond);

void BM_DiarioGravadoNoDisco(benchmark::State& state) {
    TFilaImpressao::RegistraEnviado(1, QStringLiteral("BENCH_WORKER:1:abcdef012345"));
    for (auto _ : state) TFilaImpressao::GravaDiarioNoDisco();
    QFile::remove(TFilaImpressao::ArquivoDiario());
}
BENCHMARK(BM_DiarioGravadoNoDisco)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    if (!bench::EstacaoBench(home, "BENCH_WORKER")) return 1;
    if (!bench::AbreBancoBench(kPrograma)) return 1;
    limpa();
    if (!bench::ExecutaBench(kPrograma, QStringLiteral("INSERT INTO impressoras (codigo, nome, porta, computador, protocolo, "
                                                       "pular_linha_inicio, pular_linha_final, bytes_interval, controla_porta, "
                                                       "maximo_tentativas) VALUES (2, 'COZINHA', 'TCP:127.0.0.1:9', "
                                                       "'BENCH_WORKER', 1, 0, 0, 0, 0, 10)")))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    limpa();
    return 0;
}
