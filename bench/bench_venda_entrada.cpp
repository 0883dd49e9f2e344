// links: zunfo_sales
// A typed code at the counter, up to the stored line and the sale's new total: "2*code" read,
// the product found, its price or promotion, the stock check, the line written under the sale
// lock and the total stored. The target is under 20 ms a line; the counter "ms_por_linha" reports it.
//
// It needs a PostgreSQL database with the schema, read from the environment (bench/BenchBanco.h);
// scripts/bench gives it. Its rows belong to company 992 and are removed at the end.
#include "BenchBanco.h"
#include "core/uDisponibilidadeEstoque.h"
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

void limpa() { bench::LimpaEmpresa("bench_venda_entrada", kEmpresa, {"vendaitem", "venda", "materiais", "unidades", "categoria"}); }

bool prepara() {
    limpa();
    const QString e = QString::number(kEmpresa);
    // Products that move their stock, so the stock check reads it.
    return exec("INSERT INTO unidades (uni_001, emp_001, uni_002, uni_003) VALUES (99201, " + e + ", 'UNIDADE', 'UN')") &&
           exec("INSERT INTO categoria (cat_001, emp_001, cat_002) VALUES (99201, " + e + ", 'BENCH')") &&
           exec("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, mat_008, gtin, sit_001, uni_001, mtp_001, "
                "mat_016, cat_001) SELECT 800000 + g, " + e + ", 'PRODUTO ' || g, 'B' || g, 5 + g % 40, '8' || lpad(g::text, 12, '0'), "
                "4, 99201, 1, 1000000, 99201 "
                "FROM generate_series(1, " + QString::number(kProdutos) + ") g") &&
           exec(QStringLiteral("ANALYZE materiais"));
}

void BM_VendaEntrada_CodigoAteTotal(benchmark::State& state) {
    TEstacaoVenda est;
    est.IdEmpresa = kEmpresa;
    est.Terminal = QStringLiteral("BENCH");
    TVendaEntrada venda(est);
    const TConfigEtiquetaBalanca etiqueta;
    TProgressoFracionado progresso;
    double total = 0;
    long linhas = 0;
    for (auto _ : state) {
        if (linhas % 50 == 0) venda.NovoRegistro();  // a sale of 50 lines at most
        QElapsedTimer relogio;
        relogio.start();
        try {
            const auto leitura = TVendaEntrada::doLeCodigo(
                QStringLiteral("2*B%1").arg(1 + (linhas * 37) % kProdutos), etiqueta, {});
            auto produto = venda.doBuscaProduto(leitura.Codigo);
            if (!produto) {
                state.SkipWithError("product not found");
                return;
            }
            const TItemCarregado item = venda.doCarregaProduto(*produto);
            const QString aviso =
                TdmDisponibilidadeEstoque::ToNotificaEstoqueIndisponivel(item.Produto.Codigo, leitura.Quantidade);
            if (!aviso.isEmpty()) {
                state.SkipWithError("no stock");
                return;
            }
            TLinhaBalcao linha;
            linha.Quantidade = leitura.Quantidade;
            linha.TextoQuantidade = QStringLiteral("2,000");
            benchmark::DoNotOptimize(venda.doAdicionaLinha(item, linha, progresso).ValorTotal);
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
