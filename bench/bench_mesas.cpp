// links: zunfo_tables zunfo_core
// The table board's refresh, as the screen runs it every 15 s on the user-interface thread:
// the board's rows, the counters and the filtered tile list, for 200 tables with 60 open
// sales of 20 lines and two advance payments each, over a history of 500 000 finished lines.
//
// It needs a PostgreSQL database with the schema, read from the environment:
//   ZUNFO_BENCH_PGHOST (default 127.0.0.1), ZUNFO_BENCH_PGPORT, ZUNFO_BENCH_PGDATABASE,
//   ZUNFO_BENCH_PGUSER (default postgres), ZUNFO_BENCH_PGPASSWORD.
// The rows it writes belong to company 9 with sale keys from 900000 up and are removed at the end.
// With ZUNFO_BENCH_PLANO=1 the board query's plan is printed first.
#include "core/uMainDatabase.h"
#include "tables/uControleMesaDados.h"

#include "BenchBanco.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace zunfo;

namespace {

constexpr int kEmpresa = 9;
constexpr int kBase = 900000;

bool exec(const QString& sql) { return bench::ExecutaBench("bench_mesas", sql); }

void limpa() {
    for (const char* t : {"vendaitem", "venda"}) exec(QStringLiteral("DELETE FROM %1 WHERE emp_001 = %2").arg(QLatin1String(t)).arg(kEmpresa));
    exec(QStringLiteral("DELETE FROM venda_pag_antecipado WHERE id_empresa = %1").arg(kEmpresa));
    exec(QStringLiteral("DELETE FROM mesa WHERE emp_001 = %1").arg(kEmpresa));
    exec(QStringLiteral("DELETE FROM materiais WHERE emp_001 = %1").arg(kEmpresa));
}

bool dados() {
    return exec(QStringLiteral("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, sem_taxa_servico) "
                               "SELECT g, %1, 'PRODUTO ' || g, 'B' || g, g % 10 = 0 FROM generate_series(1, 50) g")
                    .arg(kEmpresa)) &&
           exec(QStringLiteral("INSERT INTO mesa (mes_001, emp_001, mes_002, mes_003, sit_001, praca) "
                               "SELECT g, %1, 'MESA ' || g, g, CASE WHEN g % 25 = 0 THEN 19 ELSE 4 END, 1 "
                               "FROM generate_series(1, 200) g")
                    .arg(kEmpresa)) &&
           // History: 25 000 finished sales of 20 lines, some on the tables.
           exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, sit_001, ven_024, ven_025, ven_009, ven_004, dat_001_1) "
                               "SELECT %2 + g, %1, 1, CASE WHEN g % 2 = 0 THEN 'M' ELSE 'C' END, 1 + g % 200, 100, "
                               "localtimestamp - interval '1 day', localtimestamp - interval '1 day' "
                               "FROM generate_series(1, 25000) g")
                    .arg(kEmpresa)
                    .arg(kBase + 1000)) &&
           // Fresh statistics first, so the lines' foreign-key checks find their sale by its key.
           exec(QStringLiteral("ANALYZE venda")) &&
           exec(QStringLiteral("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_005, sit_001) "
                               "SELECT %1, %2 + s, i, 1 + i % 50, 1, 5, 4 FROM generate_series(1, 25000) s, "
                               "generate_series(1, 20) i")
                    .arg(kEmpresa)
                    .arg(kBase + 1000)) &&
           // 60 open sales: 40 tables (open or pre-closed) and 20 tabs, 20 lines and 2 advances each.
           exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, sit_001, ven_024, ven_025, ven_026, ven_009, ven_004, "
                               "dat_001_1, ven_027) SELECT %2 + g, %1, CASE WHEN g % 4 = 0 THEN 21 ELSE 8 END, "
                               "CASE WHEN g <= 40 THEN 'M' ELSE 'C' END, CASE WHEN g <= 40 THEN g * 3 END, "
                               "CASE WHEN g > 40 THEN g END, 100, localtimestamp, localtimestamp, 'CLIENTE ' || g "
                               "FROM generate_series(1, 60) g")
                    .arg(kEmpresa)
                    .arg(kBase)) &&
           exec(QStringLiteral("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_005, sit_001) "
                               "SELECT %1, %2 + s, i, 1 + i % 50, 1, 5, 4 FROM generate_series(1, 60) s, "
                               "generate_series(1, 20) i")
                    .arg(kEmpresa)
                    .arg(kBase)) &&
           exec(QStringLiteral("INSERT INTO venda_pag_antecipado (id_venda, id_empresa, id_formapgto, valor) "
                               "SELECT %2 + s, %1, 1, 10 FROM generate_series(1, 60) s, generate_series(1, 2) k")
                    .arg(kEmpresa)
                    .arg(kBase));
}

void plano() {
    // A server-side prepared statement cannot hold EXPLAIN, so the bench's own numbers go in as text.
    QString sql = TControleMesaDados::SQLQuadro();
    sql.replace(QStringLiteral(":empresa"), QString::number(kEmpresa))
        .replace(QStringLiteral(":percentagem_taxa"), QStringLiteral("0.1"))
        .replace(QStringLiteral(":taxa"), QStringLiteral("1"));
    QSqlQuery q(MainDatabase());
    if (!q.exec(QStringLiteral("EXPLAIN (ANALYZE, BUFFERS) ") + sql)) {
        std::fprintf(stderr, "plano: %s\n", qPrintable(q.lastError().text()));
        return;
    }
    while (q.next()) std::fprintf(stderr, "%s\n", qPrintable(q.value(0).toString()));
}

void BM_AtualizacaoQuadroMesas(benchmark::State& state) {
    std::size_t tiles = 0;
    for (auto _ : state) {
        const QList<TLinhaMesa> linhas = TControleMesaDados::doCarregaQuadro(kEmpresa, 0.1, true);
        const TContadoresQuadro c = TControleMesaDados::doContadores(kEmpresa, QStringLiteral("M"));
        const QList<int> visiveis = TControleMesaDados::doFiltra(linhas, {QStringLiteral("M"), QStringLiteral("T"), {}});
        benchmark::DoNotOptimize(c);
        tiles = visiveis.size();
    }
    state.counters["tiles"] = double(tiles);
}
BENCHMARK(BM_AtualizacaoQuadroMesas)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!bench::AbreBancoBench("bench_mesas")) return 1;
    limpa();
    if (!dados()) return 1;
    exec(QStringLiteral("VACUUM ANALYZE mesa, venda, vendaitem, venda_pag_antecipado, materiais"));
    if (qEnvironmentVariableIntValue("ZUNFO_BENCH_PLANO") == 1) plano();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    limpa();
    return 0;
}
