// links: zunfo_cash zunfo_core
// The statement of one shift and its totals by payment method, for a shift with 2,000 sales and
// 6,000 cash entries (three payments each, over settled closings) among the rows of the local
// server. Reports milliseconds per statement and per method totals.
//
// It needs a PostgreSQL database with the schema, read from the environment:
//   ZUNFO_BENCH_PGHOST (default 127.0.0.1), ZUNFO_BENCH_PGPORT, ZUNFO_BENCH_PGDATABASE,
//   ZUNFO_BENCH_PGUSER (default postgres), ZUNFO_BENCH_PGPASSWORD.
// The rows it writes use keys from 900000 up and are removed at the end.
#include "cash/uCaixaStatus.h"
#include "core/uMainDatabase.h"

#include "BenchBanco.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace zunfo;

namespace {

constexpr int kCaixa = 900000;
constexpr int kVendas = 2000;

bool exec(const QString& sql) { return bench::ExecutaBench("bench_caixa_status", sql); }

void limpa() {
    for (const char* t : {"caixaitem WHERE id_caixa = 900000", "encerravendaitem WHERE enc_001 >= 900000",
                          "encerravenda WHERE enc_001 >= 900000", "venda WHERE ven_001 >= 900000",
                          "caixa WHERE id_caixa = 900000", "formapgto WHERE for_001 >= 900000"})
        exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
}

bool prepara() {
    return exec(QStringLiteral("INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo, b_fiado) VALUES "
                               "(900000, 1, 'BENCH DINHEIRO', 1, false), (900001, 1, 'BENCH CARTAO', 3, false), "
                               "(900002, 1, 'BENCH PIX', 10, false)")) &&
           exec(QStringLiteral("INSERT INTO caixa (id_caixa, id_empresa, id_situacao, data_abertura, valor_inicial) "
                               "VALUES (%1, 1, 4, localtimestamp, 100)").arg(kCaixa)) &&
           exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, sit_001, ven_024, ven_009, ven_008, valor_couver, "
                               "id_caixa_abertura, b_taxa_entrega) SELECT 900000 + g, 1, 1, (ARRAY['M','B','C','D','P'])[1 + g % 5], "
                               "90, 5, 2, %1, g % 2 = 0 FROM generate_series(0, %2 - 1) g").arg(kCaixa).arg(kVendas)) &&
           exec(QStringLiteral("INSERT INTO encerravenda (enc_001, emp_001, ven_001, sit_001) SELECT 900000 + g, 1, "
                               "900000 + g, CASE WHEN g % 50 = 0 THEN 2 ELSE 1 END FROM generate_series(0, %1 - 1) g").arg(kVendas)) &&
           exec(QStringLiteral("INSERT INTO encerravendaitem (emp_001, enc_001, ite_001) SELECT 1, 900000 + g, k "
                               "FROM generate_series(0, %1 - 1) g, generate_series(1, 3) k").arg(kVendas)) &&
           exec(QStringLiteral("INSERT INTO caixaitem (id_empresa, id_caixa, item, tipo_movimento, classificacao, valor, "
                               "id_venda, id_formapgto, id_encerravenda, item_encerravenda) SELECT 1, %1, g * 3 + k, 'E', 'V', 30, "
                               "900000 + g, 900000 + k - 1, 900000 + g, k FROM generate_series(0, %2 - 1) g, "
                               "generate_series(1, 3) k").arg(kCaixa).arg(kVendas)) &&
           exec(QStringLiteral("VACUUM ANALYZE venda, caixa, caixaitem, encerravenda, encerravendaitem, formapgto"));
}

void BM_ExtratoCaixa(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(caixa::TCaixaStatus::doTotalizaCaixa(kCaixa, 1));
}
BENCHMARK(BM_ExtratoCaixa)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TotaisFormaPagamento(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(caixa::TCaixaStatus::doTotalizaFormasPagamento(kCaixa, 1));
}
BENCHMARK(BM_TotaisFormaPagamento)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!bench::AbreBancoBench("bench_caixa_status")) return 1;
    limpa();
    if (!prepara()) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    limpa();
    return 0;
}
