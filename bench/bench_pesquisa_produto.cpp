// links: zunfo_sales
// The product search of the sale screens runs on every keystroke: over 20 000 products, the
// time until the search holds its first rows, for a growing text ("p", "pi", ... "pizza c"),
// a code, a barcode and the empty box (every active product). The target is under 30 ms per
// search; the counter "ms_primeiras_linhas" reports it.
//
// It needs a PostgreSQL database with the schema, read from the environment (bench/BenchBanco.h);
// scripts/bench gives it. Its rows belong to company 991 and are removed at the end.
#include "BenchBanco.h"
#include "core/uPostagemSessao.h"
#include "sales/uSelecaoItem.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

using namespace zunfo;

namespace {

constexpr int kEmpresa = 991;
constexpr int kProdutos = 20000;

bool exec(const QString& sql) {
    QSqlQuery q(MainDatabase());
    if (q.exec(sql)) return true;
    std::fprintf(stderr, "bench_pesquisa_produto: %s\n  %s\n", qPrintable(q.lastError().text()), qPrintable(sql));
    return false;
}

void limpa() {
    exec(QStringLiteral("DELETE FROM materiais WHERE emp_001 = %1").arg(kEmpresa));
    exec(QStringLiteral("DELETE FROM categoria WHERE emp_001 = %1").arg(kEmpresa));
    exec(QStringLiteral("DELETE FROM unidades WHERE emp_001 = %1").arg(kEmpresa));
}

bool prepara() {
    limpa();
    const QString e = QString::number(kEmpresa);
    // Keys far above a real catalogue's, since the search joins on them without the company.
    return exec("INSERT INTO unidades (uni_001, emp_001, uni_002, uni_003) VALUES (99101, " + e + ", 'UNIDADE', 'UN')") &&
           exec("INSERT INTO categoria (cat_001, emp_001, cat_002) SELECT 99100 + g, " + e +
                ", (ARRAY['PIZZAS', 'BEBIDAS', 'LANCHES', 'SOBREMESAS', 'PORCOES'])[g] FROM generate_series(1, 5) g") &&
           exec("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, mat_008, gtin, uni_001, cat_001, sit_001) "
                "SELECT 900000 + g, " + e + ", (ARRAY['PIZZA', 'REFRIGERANTE', 'X-BURGUER', 'PUDIM', 'BATATA'])[1 + g % 5] "
                "|| ' ' || (ARRAY['CALABRESA', 'MUSSARELA', 'FRANGO', 'BACON', 'ESPECIAL'])[1 + (g / 5) % 5] || ' ' || g, "
                "'P' || g, 10 + g % 50, '7' || lpad(g::text, 12, '0'), 99101, 99101 + g % 5, CASE WHEN g % 10 = 0 THEN 3 ELSE 4 END "
                "FROM generate_series(1, " + QString::number(kProdutos) + ") g") &&
           exec(QStringLiteral("ANALYZE materiais"));
}

void mede(benchmark::State& state, const QStringList& textos) {
    vendas::TPesquisaProduto pesquisa;
    double total = 0;
    long vezes = 0;
    for (auto _ : state) {
        for (const QString& t : textos) {
            QElapsedTimer relogio;
            relogio.start();
            if (!pesquisa.doPesquisar(t)) {
                state.SkipWithError("the search failed");
                return;
            }
            benchmark::DoNotOptimize(pesquisa.Query().RecordCount());
            total += relogio.nsecsElapsed() / 1e6;
            ++vezes;
        }
    }
    if (vezes > 0) state.counters["ms_primeiras_linhas"] = total / vezes;
}

void BM_PesquisaProduto_Digitando(benchmark::State& s) {
    mede(s, {"p", "pi", "piz", "pizz", "pizza", "pizza ", "pizza c"});
}
void BM_PesquisaProduto_Codigo(benchmark::State& s) { mede(s, {"P1234"}); }
void BM_PesquisaProduto_Gtin(benchmark::State& s) { mede(s, {"7000000001234"}); }
void BM_PesquisaProduto_CaixaVazia(benchmark::State& s) { mede(s, {""}); }

BENCHMARK(BM_PesquisaProduto_Digitando)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PesquisaProduto_Codigo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PesquisaProduto_Gtin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PesquisaProduto_CaixaVazia)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!bench::AbreBancoBench("bench_pesquisa_produto")) return 1;
    SetProvedorSessaoPostagem([] { return TSessaoPostagem{kEmpresa, 0}; });
    if (!prepara()) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    limpa();
    return 0;
}
