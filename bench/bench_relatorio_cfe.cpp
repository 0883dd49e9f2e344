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
#include "BenchAnoVendas.h"


using namespace zunfo;

namespace {

constexpr const char* kPrograma = "bench_relatorio_cfe";

bool Semeia() { return bench::SemeiaAnoDeVendas(kPrograma, 200); }

void BM_RelatorioCFeDetalhadoSemana(benchmark::State& state) {
    reports::TFiltrosRelatorio f;
    f.inicio = QDateTime(QDate(2026, 6, 1), QTime(0, 0, 0));
    f.fim = QDateTime(QDate(2026, 6, 7), QTime(23, 59, 59));
    f.empresa = 1;
    bench::MedeRelatorio(state, 12, f);
}
BENCHMARK(BM_RelatorioCFeDetalhadoSemana)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return bench::ExecutaBenchRelatorios(argc, argv, kPrograma, Semeia); }
