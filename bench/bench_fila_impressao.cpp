// links: zunfo_printing zunfo_core
// Storing a print job: a fresh printing service object, on a thread that printed before,
// loads its printer, builds a 60-line job and stores it in the print queue. Reports the
// milliseconds per job.
//
// It needs a PostgreSQL database with the schema, read from the environment:
//   ZUNFO_BENCH_PGHOST (default 127.0.0.1), ZUNFO_BENCH_PGPORT, ZUNFO_BENCH_PGDATABASE,
//   ZUNFO_BENCH_PGUSER (default postgres), ZUNFO_BENCH_PGPASSWORD.
// Against the cluster of scripts/run, use a copy of the program's database:
//   createdb -h 127.0.0.1 -p 54329 -U postgres -T ZUNFO zunfo_bench
//   ZUNFO_BENCH_PGPORT=54329 ZUNFO_BENCH_PGDATABASE=zunfo_bench build/bench/bench_fila_impressao
// Its printer row and jobs are on the station "BENCH_FILA" and are removed at the end.
#include "core/uMainDatabase.h"
#include "printing/uImpressao.h"

#include "BenchBanco.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zunfo;

namespace {

void exec(const QString& sql) {
    QSqlQuery q(MainDatabase());
    q.exec(sql);
}

void limpa() {
    exec(QStringLiteral("DELETE FROM fila_impressao WHERE estacao = 'BENCH_FILA'"));
    exec(QStringLiteral("DELETE FROM impressoras WHERE computador = 'BENCH_FILA'"));
}

void grava(int linhas) {
    iImpressaoPtr s = TImpressaoEscPos::New();
    s->DoConsultaImpressora(2)->DoResetaBuffer();
    for (int i = 0; i < linhas; ++i) s->DoTextoCondensadoCentralizado(QStringLiteral("1 X PIZZA GRANDE %1").arg(i), QLatin1Char(' '));
    s->DoGravaFilaImpressao(QStringLiteral("PENDENTE"), QString(), QStringLiteral("DEPARTAMENTO|1"), 1);
}

void BM_GravaJob60Linhas(benchmark::State& state) {
    grava(60);  // the thread printed before: its connection is open
    for (auto _ : state) grava(60);
}
BENCHMARK(BM_GravaJob60Linhas)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    if (!bench::EstacaoBench(home, "BENCH_FILA")) return 1;
    if (!bench::AbreBancoBench("bench_fila_impressao")) return 1;
    limpa();
    exec(QStringLiteral("INSERT INTO impressoras (codigo, nome, porta, computador) VALUES (2, 'COZINHA', 'TCP:127.0.0.1:9100', "
                        "'BENCH_FILA')"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    limpa();
    return 0;
}
