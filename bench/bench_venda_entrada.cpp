// links: zunfo_sales
// A typed code at the counter, up to the stored line and the sale's new total: "2*code" split,
// the product found, its price or promotion, the line written under the sale lock and the
// total stored. The target is under 20 ms a line; the counter "ms_por_linha" reports it.
//
// It needs a PostgreSQL database with the schema, read from the environment (bench/BenchBanco.h);
// scripts/bench gives it. Its rows belong to company 992 and are removed at the end.
#include "BenchBanco.h"
#include "core/uPostagemSessao.h"
#include "sales/uVendaEntrada.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

using namespace zunfo;

namespace {

constexpr int kEmpresa = 992;
constexpr int kProdutos = 5000;

bool exec(const QString& sql) { return bench::ExecutaBench("bench_venda_entrada", sql); }

void limpa() {
    const QString e = QString::number(kEmpresa);
    exec("DELETE FROM vendaitem WHERE emp_001 = " + e);
    exec("DELETE FROM venda WHERE emp_001 = " + e);
    exec("DELETE FROM materiais WHERE emp_001 = " + e);
}

bool prepara() {
    limpa();
    const QString e = QString::number(kEmpresa);
    return exec("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, mat_008, gtin, sit_001) "
                "SELECT 800000 + g, " + e + ", 'PRODUTO ' || g, 'B' || g, 5 + g % 40, lpad(g::text, 13, '8'), 4 "
                "FROM generate_series(1, " + QString::number(kProdutos) + ") g") &&
           exec(QStringLiteral("ANALYZE materiais"));
}

void BM_VendaEntrada_CodigoAteTotal(benchmark::State& state) {
    TEstacaoVenda est;
    est.IdEmpresa = kEmpresa;
    est.Terminal = QStringLiteral("BENCH");
    TVendaEntrada venda(est);
    double total = 0;
    long linhas = 0;
    for (auto _ : state) {
        if (linhas % 50 == 0) venda.NovoRegistro();  // a sale of 50 lines at most
        QElapsedTimer relogio;
        relogio.start();
        try {
            auto [qtde, codigo] = TVendaEntrada::SeparaQuantidadeCodigo(
                QStringLiteral("2*B%1").arg(1 + (linhas * 37) % kProdutos));
            auto produto = venda.doBuscaProduto(codigo);
            if (!produto) {
                state.SkipWithError("product not found");
                return;
            }
            venda.doAdicionaItem(*produto, qtde);
            benchmark::DoNotOptimize(venda.TotalVenda());
        } catch (const std::exception& ex) {
            state.SkipWithError(ex.what());
            return;
        }
        total += relogio.nsecsElapsed() / 1e6;
        ++linhas;
    }
    if (linhas > 0) state.counters["ms_por_linha"] = total / linhas;
}
BENCHMARK(BM_VendaEntrada_CodigoAteTotal)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!bench::AbreBancoBench("bench_venda_entrada")) return 1;
    SetProvedorSessaoPostagem([] { return TSessaoPostagem{kEmpresa, 0}; });
    if (!prepara()) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    limpa();
    return 0;
}
