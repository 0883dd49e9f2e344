// links: zunfo_tables zunfo_sales zunfo_core
// Adding one line to a table of 30 lines from the board's side panel: the product lookup, the
// line through the shared line routine (sale row locked, next line number, insert, total
// stored) and the item list reloaded, as the screen does after each insert.
//
// It needs a PostgreSQL database with the schema, read from the environment:
//   ZUNFO_BENCH_PGHOST (default 127.0.0.1), ZUNFO_BENCH_PGPORT, ZUNFO_BENCH_PGDATABASE,
//   ZUNFO_BENCH_PGUSER (default postgres), ZUNFO_BENCH_PGPASSWORD.
// The rows it writes belong to company 9 with sale key 910000 and are removed at the end.
#include "core/uMainDatabase.h"
#include "core/uPostagemSessao.h"
#include "tables/uControleMesaDados.h"
#include "tables/uLancamentoMesa.h"

#include "BenchBanco.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace zunfo;
using namespace zunfo::mesas;

namespace {

constexpr int kEmpresa = 9;
constexpr int kVenda = 910000;

bool exec(const QString& sql) { return bench::ExecutaBench("bench_mesas_itens", sql); }

void limpa() {
    exec(QStringLiteral("DELETE FROM vendaitem WHERE emp_001 = %1 AND ven_001 = %2").arg(kEmpresa).arg(kVenda));
    exec(QStringLiteral("DELETE FROM venda WHERE emp_001 = %1 AND ven_001 = %2").arg(kEmpresa).arg(kVenda));
    exec(QStringLiteral("DELETE FROM materiais WHERE emp_001 = %1 AND mat_001 BETWEEN 1 AND 500").arg(kEmpresa));
}

bool dados() {
    return exec(QStringLiteral("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, mat_008, sit_001) "
                               "SELECT g, %1, 'PRODUTO ' || g, 'T' || g, 10 + g % 7, 4 FROM generate_series(1, 500) g")
                    .arg(kEmpresa)) &&
           exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, sit_001, ven_024, ven_025, ven_009, ven_004, "
                               "dat_001_1) VALUES (%2, %1, 8, 'M', 1, 0, localtimestamp, localtimestamp)")
                    .arg(kEmpresa)
                    .arg(kVenda)) &&
           exec(QStringLiteral("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, ite_005, "
                               "sit_001, gar_001, ite_008, ite_011) SELECT %1, %2, i, i, 1, 10, 10, 4, 1, 'N', 'S' "
                               "FROM generate_series(1, 30) i")
                    .arg(kEmpresa)
                    .arg(kVenda));
}

void BM_AdicionaItemMesa30Linhas(benchmark::State& state) {
    TEstacaoVenda e;
    e.IdEmpresa = kEmpresa;
    e.IdUsuario = 1;
    e.Canal = QStringLiteral("M");
    const TLancamentoMesa lancamento(e);
    std::size_t linhas = 0;
    for (auto _ : state) {
        const auto produto = lancamento.doBuscaProduto(QStringLiteral("T250"), kVenda);
        TEntradaMesa entrada;
        entrada.Quantidade = 1;
        entrada.ValorUnitario = produto->Item.ValorUnit;
        entrada.IdGarcom = produto->IdGarcom;
        const TItemLancado r = lancamento.doInsereItem(kVenda, *produto, entrada, false);
        linhas = TControleMesaDados::doItensPedido(kVenda, kEmpresa, 0.1, true).size();
        state.PauseTiming();  // back to 30 lines
        exec(QStringLiteral("DELETE FROM vendaitem WHERE emp_001 = %1 AND ven_001 = %2 AND ite_001 = %3")
                 .arg(kEmpresa)
                 .arg(kVenda)
                 .arg(r.Item));
        state.ResumeTiming();
    }
    state.counters["linhas"] = double(linhas);
}
BENCHMARK(BM_AdicionaItemMesa30Linhas)->Unit(benchmark::kMillisecond)->UseRealTime();

// Its parts: the lookup alone and the item list alone.
void BM_BuscaProdutoMesa(benchmark::State& state) {
    TEstacaoVenda e;
    e.IdEmpresa = kEmpresa;
    e.Canal = QStringLiteral("M");
    const TLancamentoMesa lancamento(e);
    for (auto _ : state) benchmark::DoNotOptimize(lancamento.doBuscaProduto(QStringLiteral("T250"), kVenda));
}
BENCHMARK(BM_BuscaProdutoMesa)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ItensPedidoMesa30Linhas(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(TControleMesaDados::doItensPedido(kVenda, kEmpresa, 0.1, true));
}
BENCHMARK(BM_ItensPedidoMesa30Linhas)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!bench::AbreBancoBench("bench_mesas_itens")) return 1;
    SetProvedorSessaoPostagem([] { return TSessaoPostagem{kEmpresa, 1}; });
    limpa();
    if (!dados()) return 1;
    exec(QStringLiteral("ANALYZE materiais, venda, vendaitem"));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    limpa();
    return 0;
}
