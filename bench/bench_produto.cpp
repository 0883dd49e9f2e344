// links: zunfo_registry
// The product browser's search over 10 000 products (a few milliseconds each, "ms_por_busca"),
// the sheet import of 5 000 rows (a few seconds) and the rewrite of the cost of 100 000 past
// sale lines ("linhas_por_s").
//
// It needs a PostgreSQL database with the schema, read from the environment (bench/BenchBanco.h);
// scripts/bench gives it. Its rows belong to company 993 and are removed at the end.
#include "BenchBanco.h"
#include "core/uPostagemSessao.h"
#include "core/uSessao.h"
#include "registry/uConsultaProduto.h"
#include "registry/uImportacaoProduto.h"
#include "registry/uSqlRegistro.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

using namespace zunfo;
using namespace zunfo::registry;

namespace {

// Seeds a company of its own in the database, times three operations against it and deletes its
// rows again. The statements written here filter or insert by kEmpresa, and limpa() deletes all
// products, sales, sale lines and categories under that number, so it must never be a company
// whose data matters. The benchmarks share the seeded rows and run in the order they are
// registered, which decides what each one finds in the tables.
constexpr int kEmpresa = 993;
constexpr int kProdutos = 10000;
// Sales are seeded as a quarter of this, 25 000 with four lines each, so keep it a multiple of 4
// or the last lines name a sale that was not inserted.
constexpr int kLinhasVenda = 100000;
constexpr int kLinhasPlanilha = 5000;

bool exec(const QString& sql) { return bench::ExecutaBench("bench_produto", sql); }

// Seeded products have codes B1 to B10000, so the IMP prefix takes out the imported ones alone and
// leaves the rows the other benchmarks read.
void limpaImportados() {
    exec(QStringLiteral("DELETE FROM materiais WHERE emp_001 = %1 AND mat_004 LIKE 'IMP%'").arg(kEmpresa));
    exec(QStringLiteral("DELETE FROM categoria WHERE emp_001 = %1").arg(kEmpresa));
}

// Goes from sale lines to sales to products, so no row is deleted while another still refers to
// it. It also runs before seeding, because the ids are fixed and rows left by an interrupted run
// would collide.
void limpa() {
    exec(QStringLiteral("DELETE FROM vendaitem WHERE emp_001 = %1").arg(kEmpresa));
    exec(QStringLiteral("DELETE FROM venda WHERE emp_001 = %1").arg(kEmpresa));
    limpaImportados();
    exec(QStringLiteral("DELETE FROM materiais WHERE emp_001 = %1").arg(kEmpresa));
}

bool prepara() {
    limpa();
    return exec(QStringLiteral(
               "INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, gtin, sit_001, mat_014, mat_016, mat_006, mat_012, "
               "mat_008) SELECT 7000000 + g, %1, (ARRAY['PIZZA', 'SUCO', 'AGUA', 'COCA', 'X-SALADA', 'PASTEL'])[1 + g % 6] "
               "|| ' ' || g, 'B' || g, '79' || lpad(g::text, 11, '0'), CASE WHEN g % 10 = 0 THEN 3 ELSE 4 END, g % 7, g % 5, "
               "1.5, 0.5, 10 FROM generate_series(1, %2) g")
                    .arg(kEmpresa)
                    .arg(kProdutos)) &&
           exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, sit_001) SELECT g, %1, 1 FROM generate_series(1, %2) g")
                    .arg(kEmpresa)
                    .arg(kLinhasVenda / 4)) &&
           exec(QStringLiteral("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, sit_001) "
                               "SELECT %1, 1 + (g - 1) / 4, 1 + (g - 1) % 4, 7000001 + g % %2, 1 + g % 3, 4 "
                               "FROM generate_series(1, %3) g")
                    .arg(kEmpresa)
                    .arg(kProdutos)
                    .arg(kLinhasVenda)) &&
           exec(QStringLiteral("ANALYZE materiais")) && exec(QStringLiteral("ANALYZE vendaitem"));
}

// One iteration runs all six filters, so the library's time is for the set, while ms_por_busca is
// the mean of a single search.
void BM_Busca(benchmark::State& state) {
    const QList<TFiltroProduto> filtros = [] {
        QList<TFiltroProduto> l;
        for (const char* termo : {"", "pi", "pizza 12", "suco 99"}) {
            TFiltroProduto f;
            f.Termo = QString::fromLatin1(termo);
            l << f;
        }
        TFiltroProduto parcial;
        parcial.Termo = QStringLiteral("99");
        parcial.Parcial = true;
        parcial.Inativos = true;
        l << parcial;
        TFiltroProduto abaixo;
        abaixo.AbaixoMinimo = true;
        l << abaixo;
        return l;
    }();
    double total = 0;
    long vezes = 0;
    for (auto _ : state) {
        for (const TFiltroProduto& f : filtros) {
            // Started before the SQL is put together, so building the text, running it and reading
            // the rows all count, including the wait for the server.
            QElapsedTimer relogio;
            relogio.start();
            // The values go in as a list, hence the named :termo turned into "?". Only one value
            // is passed, so a condition naming the term twice would leave a placeholder without a
            // value.
            QSqlQuery q = ExecutaSql(TConsultaProduto::Sql() + QStringLiteral(" WHERE ") +
                                         TConsultaProduto::Condicao(f, kEmpresa).replace(QStringLiteral(":termo"), QStringLiteral("?")) +
                                         QStringLiteral(" ORDER BY m.mat_003"),
                                     {TConsultaProduto::ValorTermo(f)});
            int n = 0;
            while (q.next()) ++n;
            benchmark::DoNotOptimize(n);
            total += relogio.nsecsElapsed() / 1e6;
            ++vezes;
        }
    }
    if (vezes > 0) state.counters["ms_por_busca"] = total / vezes;
}

void BM_Importacao(benchmark::State& state) {
    // Two heading rows, then the data. i % 20 spreads the 5 000 rows over 20 categories of 250,
    // and the amounts are text with a decimal comma, so parsing them is part of the cost.
    QList<QStringList> linhas{{QStringLiteral("PLANILHA")}, {QStringLiteral("GTIN")}};
    for (int i = 1; i <= kLinhasPlanilha; ++i)
        linhas << QStringList{QString(), QStringLiteral("IMP%1").arg(i), QStringLiteral("IMPORTADO %1").arg(i),
                              QStringLiteral("CATEGORIA %1").arg(i % 20), QStringLiteral("UN"), QStringLiteral("1.234,56"),
                              QStringLiteral("12,50")};
    for (auto _ : state) {
        // Clearing earlier imports is kept off the clock, and lets each pass start without the IMP
        // rows.
        state.PauseTiming();
        limpaImportados();
        state.ResumeTiming();
        benchmark::DoNotOptimize(TImportacaoProduto::Importa(linhas, kEmpresa, {}).Inseridos);
    }
    // kIsRate makes the library divide the total row count by its measured time.
    state.counters["linhas_por_s"] = benchmark::Counter(static_cast<double>(kLinhasPlanilha) * state.iterations(),
                                                        benchmark::Counter::kIsRate);
}

// The count returned by the last pass stands for every pass, which is exact with the single
// iteration registered below.
void BM_CustoHistorico(benchmark::State& state) {
    int feitas = 0;
    for (auto _ : state) feitas = TConsultaProduto::AjustaCustoHistorico(kEmpresa, 1, {});
    state.counters["linhas_por_s"] =
        benchmark::Counter(static_cast<double>(feitas) * state.iterations(), benchmark::Counter::kIsRate);
}

// Registered first so that it searches the 10 000 seeded products alone, before the import adds 5
// 000 more.
BENCHMARK(BM_Busca)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Importacao)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CustoHistorico)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!bench::AbreBancoBench("bench_produto")) return 1;
    // The session and the posting provider both have to name the bench company before any registry
    // code runs.
    DadosSessao().iEmp = kEmpresa;
    SetProvedorSessaoPostagem([] { return TSessaoPostagem{kEmpresa, 1}; });
    if (!prepara()) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Also removes the products and categories that the last import left behind.
    limpa();
    return 0;
}
