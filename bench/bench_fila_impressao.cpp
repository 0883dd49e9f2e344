// links: zunfo_printing zunfo_core
// Storing a print job: a fresh printing service object, on a thread that printed before,
// loads its printer, builds a 60-line job and stores it in the print queue. Reports the
// milliseconds per job. Also the kitchen production order of a 30-line table sale, read from
// the database, built and stored, with its lines marked printed (milliseconds per order).
//
// It needs a PostgreSQL database with the schema, read from the environment:
//   ZUNFO_BENCH_PGHOST (default 127.0.0.1), ZUNFO_BENCH_PGPORT, ZUNFO_BENCH_PGDATABASE,
//   ZUNFO_BENCH_PGUSER (default postgres), ZUNFO_BENCH_PGPASSWORD.
// Against the cluster of scripts/run, use a copy of the program's database:
//   createdb -h 127.0.0.1 -p 54329 -U postgres -T ZUNFO zunfo_bench
//   ZUNFO_BENCH_PGPORT=54329 ZUNFO_BENCH_PGDATABASE=zunfo_bench build/bench/bench_fila_impressao
// Its printer row and jobs are on the station "BENCH_FILA" and are removed at the end, with the
// sale 990001 and the products 990001-990030 of company 1 the order is built from.
#include "core/uMainDatabase.h"
#include "core/uSessao.h"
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
    exec(QStringLiteral("DELETE FROM vendaitem WHERE ven_001 = 990001 AND emp_001 = 1"));
    exec(QStringLiteral("DELETE FROM venda WHERE ven_001 = 990001 AND emp_001 = 1"));
    exec(QStringLiteral("DELETE FROM materiais WHERE mat_001 BETWEEN 990001 AND 990030 AND emp_001 = 1"));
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

void vendaDeMesa() {
    exec(QStringLiteral("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, descricao) "
                        "SELECT 990000 + i, 1, 'PRODUTO BENCH ' || i, 'BENCH' || i, 'COMPOSIÇÃO ' || i "
                        "FROM generate_series(1, 30) i"));
    exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, ven_024, ven_029, sit_001, ven_004, ven_027) "
                        "VALUES (990001, 1, 'M', 12, 8, localtimestamp, 'BENCH')"));
    exec(QStringLiteral("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, ite_005, ite_013, "
                        "ite_006, item_fracionado) SELECT 1, 990001, i, 990000 + i, 1, 10, 10, 2, "
                        "CASE WHEN i % 3 = 0 THEN 'SEM CEBOLA' END, CASE WHEN i > 26 THEN 1 END "
                        "FROM generate_series(1, 30) i"));
}

void BM_PedidoProducaoMesa30Linhas(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        exec(QStringLiteral("UPDATE vendaitem SET ite_008 = 'N', ite_011 = 'S' WHERE ven_001 = 990001 AND emp_001 = 1"));
        state.ResumeTiming();
        TImpressaoEscPos::New()->DoImprimePedidoProducao(990001);
    }
}
BENCHMARK(BM_PedidoProducaoMesa30Linhas)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    if (!bench::EstacaoBench(home, "BENCH_FILA")) return 1;
    if (!bench::AbreBancoBench("bench_fila_impressao")) return 1;
    limpa();
    exec(QStringLiteral("INSERT INTO impressoras (codigo, nome, porta, computador) VALUES (2, 'COZINHA', 'TCP:127.0.0.1:9100', "
                        "'BENCH_FILA')"));
    DadosSessao().iEmp = 1;
    vendaDeMesa();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    limpa();
    return 0;
}
