// links: zunfo_reports
// Reports of the report list over a busy year (bench/BenchAnoVendas.h: 100,000 sales, 500,000
// lines over 300 products), each from the queries to the PDF:
//   - products sold by date (code 2) for June: ~42,000 lines, ~9,300 rows in 30 day groups;
//   - products sold (code 1) for the whole year: one row per product;
//   - finished sales in detail (code 38) for one day: ~270 sales with their lines and payments,
//     and its three statements alone.
// Reports the time per run, split into queries + layout and the PDF, and the pages.
//
// It needs a PostgreSQL database with the schema, read from the environment:
//   ZUNFO_BENCH_PGHOST (default 127.0.0.1), ZUNFO_BENCH_PGPORT, ZUNFO_BENCH_PGDATABASE,
//   ZUNFO_BENCH_PGUSER (default postgres), ZUNFO_BENCH_PGPASSWORD.
// scripts/test with ZUNFO_BENCHMARKS=1 runs it against its own database. It replaces the rows
// of venda, vendaitem, materiais, encerravenda and encerravendaitem of company 1, so never
// point it at a store's database.
#include "BenchAnoVendas.h"
#include "reports/uRelatorioAtendimento.h"

#include <QSqlQuery>

using namespace zunfo;

namespace {

constexpr const char* kPrograma = "bench_relatorios_vendas";

bool Semeia() {
    if (!bench::SemeiaAnoDeVendas(kPrograma, 300)) return false;
    // Each finished sale's closing, paid in two parts.
    const QStringList sql = {
        QStringLiteral("delete from encerravendaitem where emp_001 = 1"),
        QStringLiteral("delete from encerravenda where emp_001 = 1"),
        QStringLiteral("insert into encerravenda (enc_001, emp_001, ven_001, enc_002, enc_003, sit_001) "
                       "select ven_001, 1, ven_001, dat_001_2, ven_009, 1 from venda where emp_001 = 1 and sit_001 = 1"),
        QStringLiteral("insert into encerravendaitem (emp_001, enc_001, ite_001, ite_003, id_formapgto) "
                       "select 1, enc_001, p, enc_003 / 2, p from encerravenda, generate_series(1, 2) p where emp_001 = 1"),
        QStringLiteral("analyze encerravenda"),
        QStringLiteral("analyze encerravendaitem"),
    };
    for (const QString& s : sql)
        if (!bench::ExecutaBench(kPrograma, s)) return false;
    return true;
}

reports::TFiltrosRelatorio Periodo(const QDate& ini, const QDate& fim) {
    reports::TFiltrosRelatorio f;
    f.inicio = QDateTime(ini, QTime(0, 0, 0));
    f.fim = QDateTime(fim, QTime(23, 59, 59));
    f.empresa = 1;
    return f;
}

void BM_ProdutosPorDataMes(benchmark::State& state) { bench::MedeRelatorio(state, 2, Periodo(QDate(2026, 6, 1), QDate(2026, 6, 30))); }
BENCHMARK(BM_ProdutosPorDataMes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProdutosAno(benchmark::State& state) { bench::MedeRelatorio(state, 1, Periodo(QDate(2026, 1, 1), QDate(2026, 12, 31))); }
BENCHMARK(BM_ProdutosAno)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_VendasDetalhadasDia(benchmark::State& state) { bench::MedeRelatorio(state, 38, Periodo(QDate(2026, 6, 3), QDate(2026, 6, 3))); }
BENCHMARK(BM_VendasDetalhadasDia)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same day's three statements alone (sales, their lines, their payments), every row read:
// what the database costs the report, apart from its 130-odd pages of layout.
void BM_VendasDetalhadasDiaConsultas(benchmark::State& state) {
    const reports::TExecucaoRelatorio plano = reports::PlanoRelatorio(38, Periodo(QDate(2026, 6, 3), QDate(2026, 6, 3)));
    const QString sqls[] = {reports::SqlRelatorioVendas(38), reports::SqlVendaDetalhadaItens(),
                            reports::SqlVendaDetalhadaPagamentos()};
    int linhas = 0;
    for (auto _ : state) {
        linhas = 0;
        for (const QString& sql : sqls) {
            QSqlQuery q = reports::AbreConsulta(sql, plano.parametros);
            while (q.next()) ++linhas;
        }
    }
    state.counters["linhas"] = linhas;
}
BENCHMARK(BM_VendasDetalhadasDiaConsultas)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return bench::ExecutaBenchRelatorios(argc, argv, kPrograma, Semeia); }
