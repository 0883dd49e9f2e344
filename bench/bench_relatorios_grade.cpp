// links: zunfo_reports zunfo_ui
// Grid reports over a busy year (bench/BenchAnoVendas.h: 100,000 sales, 500,000 lines over 300
// products), each as the screen loads it, every row read:
//   - the revenue ABC curve of the whole year (one row per product with its running share);
//   - the detailed receipts per payment method of June (~8,000 receipts of two methods).
//
// It needs a PostgreSQL database with the schema, read from the environment:
//   ZUNFO_BENCH_PGHOST (default 127.0.0.1), ZUNFO_BENCH_PGPORT, ZUNFO_BENCH_PGDATABASE,
//   ZUNFO_BENCH_PGUSER (default postgres), ZUNFO_BENCH_PGPASSWORD.
// scripts/test with ZUNFO_BENCHMARKS=1 runs it against its own database. It replaces the rows
// of venda, vendaitem, materiais, formapgto and caixaitem of company 1 and its register 1, so never point it at a
// store's database.
#include "BenchAnoVendas.h"
#include "reports/uRelatoriosGrade.h"
#include "ui/uQueryTela.h"

using namespace zunfo;

namespace {

constexpr const char* kPrograma = "bench_relatorios_grade";

bool Semeia() {
    if (!bench::SemeiaAnoDeVendas(kPrograma, 300)) return false;
    // Every finished sale received once in cash or by card, 40 minutes after it opened.
    const QStringList sql = {
        QStringLiteral("delete from caixaitem where id_empresa = 1"),
        QStringLiteral("delete from formapgto where emp_001 = 1"),
        QStringLiteral("insert into caixa (id_caixa, id_empresa, id_situacao, data_abertura, id_usuario) values "
                       "(1, 1, 1, '2026-01-01 08:00', 1) on conflict do nothing"),
        QStringLiteral("insert into formapgto (for_001, emp_001, for_002, sfi_codigo, taxa_cartao) values "
                       "(1, 1, 'DINHEIRO', 1, 0), (2, 1, 'CARTÃO DE CRÉDITO', 3, 3.5)"),
        QStringLiteral("insert into caixaitem (id_empresa, id_caixa, item, tipo_movimento, valor, data, classificacao, "
                       "id_formapgto, id_venda) select 1, 1, ven_001, 'E', ven_009, ven_004 + interval '40 minutes', 'V', "
                       "1 + ven_001 % 2, ven_001 from venda where emp_001 = 1 and sit_001 = 1"),
        // Hint bits set now rather than by the first timed scan.
        QStringLiteral("vacuum analyze venda"),
        QStringLiteral("vacuum analyze vendaitem"),
        QStringLiteral("vacuum analyze caixaitem"),
    };
    for (const QString& s : sql)
        if (!bench::ExecutaBench(kPrograma, s)) return false;
    return true;
}

void BM_CurvaABCAno(benchmark::State& state) {
    ui::TQueryTela q;
    for (auto _ : state) {
        reports::AbreCurvaABC(q, false, {}, QDate(2026, 1, 1), QDate(2026, 12, 31), QString(), QString(), 1);
        benchmark::DoNotOptimize(q.RecordCount());
    }
    state.counters["linhas"] = q.RecordCount();
}
BENCHMARK(BM_CurvaABCAno)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RecebimentosDetalhadosMes(benchmark::State& state) {
    ui::TQueryTela q;
    for (auto _ : state) {
        reports::AbreRecebimentos(q, false, QDateTime(QDate(2026, 6, 1), QTime(0, 0)),
                                  QDateTime(QDate(2026, 6, 30), QTime(23, 59, 59)), QString(), 0, 1);
        benchmark::DoNotOptimize(q.RecordCount());
    }
    state.counters["linhas"] = q.RecordCount();
}
BENCHMARK(BM_RecebimentosDetalhadosMes)->Unit(benchmark::kMillisecond)->UseRealTime();

void Limpa() { bench::ExecutaBench(kPrograma, QStringLiteral("delete from caixaitem where id_empresa = 1")); }

}  // namespace

int main(int argc, char** argv) { return bench::ExecutaBenchRelatorios(argc, argv, kPrograma, Semeia, Limpa); }
