// links: zunfo_reports
// The SAT receipts in detail report of the report list (code 12) over one week of a busy year:
// 100,000 sales with 500,000 lines across the year, each sale with a CF-e, so the week holds
// about 1,900 CF-e and 9,600 lines. Reports the time from the queries to the PDF, and the pages.
//
// It needs a PostgreSQL database with the schema, read from the environment:
//   ZUNFO_BENCH_PGHOST (default 127.0.0.1), ZUNFO_BENCH_PGPORT, ZUNFO_BENCH_PGDATABASE,
//   ZUNFO_BENCH_PGUSER (default postgres), ZUNFO_BENCH_PGPASSWORD.
// scripts/test with ZUNFO_BENCHMARKS=1 runs it against its own database. It replaces the rows
// of venda, vendaitem and materiais of company 1, so never point it at a store's database.
#include "BenchBanco.h"
#include "platform/report/uRelatorio.h"
#include "reports/uRelatorioVendas.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zunfo;

namespace {

constexpr const char* kPrograma = "bench_relatorio_cfe";

bool Semeia() {
    // One sale every ~5 minutes through 2026, five lines each over 200 products.
    const QStringList sql = {
        QStringLiteral("delete from vendaitem where emp_001 = 1"),
        QStringLiteral("delete from venda where emp_001 = 1"),
        QStringLiteral("delete from materiais where emp_001 = 1"),
        QStringLiteral("insert into materiais (mat_001, emp_001, mat_003, ncm, cso_codigo, cst_consumidor, "
                       "cfop_consumidor, orm_codigo, cest, pis_codigo_saida, cof_codigo_saida) "
                       "select i, 1, 'PRODUTO ' || i || ' DE NOME COMUM', '19059090', 102, 0, '5102', 0, "
                       "'1700100', '49', '49' from generate_series(1, 200) i"),
        QStringLiteral("insert into venda (ven_001, emp_001, sit_001, ven_004, ven_007, ven_008, ven_009, ven_024, "
                       "cupom_sat, numero_cupom, ven_037, ven_038, ven_034, valor_fiscal) "
                       "select i, 1, case when i % 50 = 0 then 2 else 1 end, t, 0, 0, 5 * (10 + i % 13), "
                       "'B', i, i % 1000, t, lpad(i::text, 44, '3'), "
                       "case when i % 50 = 0 then lpad(i::text, 44, '9') end, 0 "
                       "from (select i, timestamp '2026-01-01 00:00' + (i * interval '315 seconds') as t "
                       "      from generate_series(1, 100000) i) s"),
        // Before the lines: the lines' foreign-key check must plan against the real size of
        // the sales, or it may scan them once per line.
        QStringLiteral("analyze venda"),
        QStringLiteral("insert into vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, ite_005, sit_001) "
                       "select 1, v, l, 1 + (v * 7 + l) % 200, 1, 10 + v % 13, 10 + v % 13, "
                       "case when l = 5 and v % 10 = 0 then 2 else 4 end "
                       "from generate_series(1, 100000) v, generate_series(1, 5) l"),
        QStringLiteral("analyze vendaitem"),
    };
    for (const QString& s : sql)
        if (!bench::ExecutaBench(kPrograma, s)) return false;
    return true;
}

void BM_RelatorioCFeDetalhadoSemana(benchmark::State& state) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("12.pdf"));
    reports::TFiltrosRelatorio f;
    f.inicio = QDateTime(QDate(2026, 6, 1), QTime(0, 0, 0));
    f.fim = QDateTime(QDate(2026, 6, 7), QTime(23, 59, 59));
    f.empresa = 1;
    int paginas = 0;
    double preparo = 0, exportacao = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        reports::TExecucaoRelatorio e = reports::ExecutaRelatorio(12, f);
        preparo += t.nsecsElapsed() / 1e6;
        if (e.situacao != reports::TExecucaoRelatorio::Pronto) {
            state.SkipWithError("report 12 did not prepare");
            return;
        }
        t.restart();
        e.relatorio->ExportarPdf(pdf);
        exportacao += t.nsecsElapsed() / 1e6;
        paginas = e.relatorio->Paginas();
    }
    state.counters["paginas"] = paginas;
    // Queries and layout, then the PDF alone, per run.
    state.counters["preparo_ms"] = benchmark::Counter(preparo, benchmark::Counter::kAvgIterations);
    state.counters["pdf_ms"] = benchmark::Counter(exportacao, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RelatorioCFeDetalhadoSemana)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (!bench::AbreBancoBench(kPrograma) || !Semeia()) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::ExecutaBench(kPrograma, QStringLiteral("delete from vendaitem where emp_001 = 1"));
    bench::ExecutaBench(kPrograma, QStringLiteral("delete from venda where emp_001 = 1"));
    return 0;
}
