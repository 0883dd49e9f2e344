// links: zunfo_sales_forms
// The touch counter reopening a category of 200 products with its tiles refreshed, as it does
// on every category touch and after every addition. The target is under 50 ms; the counter
// "ms_por_abertura" reports it. The tile widgets are made once: a reopening that replaces one
// fails the benchmark.
//
// It needs a PostgreSQL database with the schema, read from the environment (bench/BenchBanco.h);
// scripts/bench gives it. Its rows belong to company 993 and are removed at the end.
#include "BenchBanco.h"
#include "core/uSessao.h"
#include "sales/forms/uVendaBalcaoTouch.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QToolButton>
#include <benchmark/benchmark.h>

using namespace zunfo;

namespace {

constexpr int kEmpresa = 993;
constexpr int kProdutos = 200;

bool exec(const QString& sql) { return bench::ExecutaBench("bench_venda_touch", sql); }

void limpa() { bench::LimpaEmpresa("bench_venda_touch", kEmpresa, {"vendaitem", "venda", "materiais", "unidades", "categoria"}); }

bool prepara() {
    limpa();
    const QString e = QString::number(kEmpresa);
    return exec("INSERT INTO unidades (uni_001, emp_001, uni_002, uni_003) VALUES (99301, " + e + ", 'UNIDADE', 'UN')") &&
           exec("INSERT INTO categoria (cat_001, emp_001, cat_002, cor, exibe_touch, sit_001) VALUES (99301, " + e +
                ", 'BENCH', 'clRed', 1, 4), (99302, " + e + ", 'OUTRA', '', 1, 4)") &&
           exec("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, mat_008, sit_001, uni_001, mtp_001, cat_001, "
                "b_venda_tamanho, tamanho_padrao, valor_tam_g) SELECT 900000 + g, " + e +
                ", 'PRODUTO ' || g, 'T' || g, 5 + g % 40, 4, 99301, 0, CASE WHEN g <= " + QString::number(kProdutos) +
                " THEN 99301 ELSE 99302 END, g % 5 = 0, 'G', 30 FROM generate_series(1, " +
                QString::number(kProdutos + 20) + ") g") &&
           exec(QStringLiteral("ANALYZE materiais"));
}

void BM_VendaTouch_ReabreCategoria(benchmark::State& state) {
    vendas::TfrmVendaBalcaoTouch form;
    form.resize(1024, 768);
    form.show();
    QApplication::processEvents();
    form.doAbreCategorias();
    int bench = -1;
    for (int i = 0; i < int(form.Categorias().size()); ++i)
        if (form.Categorias()[size_t(i)].Id == 99301) bench = i;
    if (bench < 0) return state.SkipWithError("the benchmark's category is not listed");
    QToolButton* primeiro = form.TileProduto(0);
    double ms = 0;
    long aberturas = 0;
    for (auto _ : state) {
        QElapsedTimer relogio;
        relogio.start();
        form.doSelecionaCategoria(bench);
        QApplication::processEvents();
        ms += double(relogio.nsecsElapsed()) / 1e6;
        ++aberturas;
        if (form.Produtos().size() != size_t(kProdutos)) return state.SkipWithError("the category lost products");
        if (form.TileProduto(0) != primeiro) return state.SkipWithError("a tile widget was made again");
    }
    state.counters["ms_por_abertura"] = aberturas ? ms / double(aberturas) : 0;
}
BENCHMARK(BM_VendaTouch_ReabreCategoria)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir pasta;
    if (!bench::EstacaoBench(pasta, "BENCHTOUCH")) return 1;
    if (!bench::AbreBancoBench("bench_venda_touch")) return 1;
    Projeto& p = DadosSessao();
    p.iEmp = kEmpresa;
    p.iUsuario = 1;
    p.iIDCaixa = 1;
    p.bAcessoVendaBalcao = true;
    if (!prepara()) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    limpa();
    return 0;
}
