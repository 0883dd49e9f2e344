// links: zunfo_core
// Sale entry against the database: the stock warning asked before every line
// (ToNotificaEstoqueIndisponivel, with 2 000 open lines of 200 products), adding a line through
// the one line-adding routine, and the grouping of a 60-line table sale before its bill.
//
// It needs a PostgreSQL database with the schema, read from the environment:
//   ZUNFO_BENCH_PGHOST (default 127.0.0.1), ZUNFO_BENCH_PGPORT, ZUNFO_BENCH_PGDATABASE,
//   ZUNFO_BENCH_PGUSER (default postgres), ZUNFO_BENCH_PGPASSWORD.
// Against the cluster of scripts/run use a copy of the program's database (see
// bench/bench_postagem.cpp). The rows it writes use keys from 900000 up and are removed at the end.
#include "core/uDisponibilidadeEstoque.h"
#include "core/uEtapasVenda.h"
#include "core/uLancamentoVenda.h"
#include "core/uMainDatabase.h"

#include "BenchBanco.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace zunfo;

namespace {

constexpr int kBase = 900000;
constexpr int kProdutos = 200;
constexpr int kLinhasAbertas = 2000;
constexpr int kVendaMesa = kBase + 1;     // the 60-line table sale
constexpr int kVendaBalcao = kBase + 2;   // where lines are added
constexpr int kPrimeiraAberta = kBase + 10;

bool exec(const QString& sql) {
    QSqlQuery q(MainDatabase());
    if (q.exec(sql)) return true;
    std::fprintf(stderr, "bench_vendas: %s\n  %s\n", qPrintable(q.lastError().text()), qPrintable(sql));
    return false;
}

void limpa() {
    const QString b = QString::number(kBase);
    for (const char* t : {"vendaitemopcional WHERE id_venda >= ", "vendaitem_pacote WHERE id_venda >= ",
                          "vendaitem WHERE ven_001 >= ", "venda WHERE ven_001 >= ", "materiais WHERE mat_001 >= ",
                          "unidades WHERE uni_001 >= ", "categoria WHERE cat_001 >= "})
        exec(QStringLiteral("DELETE FROM ") + QLatin1String(t) + b);
}

// 200 stock-moving products (every tenth with a linked product), 2 000 lines of them in 200
// open sales of statuses 6 and 8 (one line in ten cancelled), and 1 000 more in sales that hold
// nothing (typed, paused, pre-billed).
bool catalogo() {
    if (!exec(QStringLiteral("INSERT INTO unidades (uni_001, emp_001, uni_002, uni_003) VALUES (%1, 1, 'BENCH', 'UN')")
                  .arg(kBase)) ||
        !exec(QStringLiteral("INSERT INTO categoria (cat_001, emp_001, cat_002) VALUES (%1, 1, 'BENCH')").arg(kBase)))
        return false;
    QString sql = QStringLiteral("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, mtp_001, mat_016, uni_001, "
                                 "cat_001, id_produto_vinculado, qtde_conversao_vinculado) VALUES ");
    for (int i = 1; i <= kProdutos; ++i)
        sql += QStringLiteral("%1(%2, 1, 'BENCH %3', '%2', 1, 500, %4, %4, %5, 2)")
                   .arg(i > 1 ? "," : "")
                   .arg(kBase + i)
                   .arg(i)
                   .arg(kBase)
                   .arg(i % 10 == 0 ? QString::number(kBase + i - 1) : QStringLiteral("NULL"));
    if (!exec(sql)) return false;
    QString vendas = QStringLiteral("INSERT INTO venda (ven_001, emp_001, sit_001, ven_024, ven_004) VALUES ");
    QString linhas = QStringLiteral("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_005, sit_001) VALUES ");
    const int situacoes[] = {8, 6, 0, 13, 21};
    int n = 0;
    for (int v = 0; v < kLinhasAbertas / 10 + 100; ++v) {
        const int venda = kPrimeiraAberta + v;
        const int situacao = v < kLinhasAbertas / 10 ? situacoes[v % 2] : situacoes[2 + v % 3];
        vendas += QStringLiteral("%1(%2, 1, %3, 'D', localtimestamp)").arg(v > 0 ? "," : "").arg(venda).arg(situacao);
        for (int i = 1; i <= 10; ++i, ++n)
            linhas += QStringLiteral("%1(1, %2, %3, %4, 1, 10, %5)")
                          .arg(n > 0 ? "," : "")
                          .arg(venda)
                          .arg(i)
                          .arg(kBase + 1 + n % kProdutos)
                          .arg(i == 10 ? 2 : 4);
    }
    return exec(vendas) && exec(linhas) &&
           exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, sit_001, ven_024, ven_004) VALUES "
                               "(%1, 1, 8, 'M', localtimestamp), (%2, 1, 0, 'B', localtimestamp)")
                    .arg(kVendaMesa)
                    .arg(kVendaBalcao));
}

// The table sale's 60 lines as a waiter typed them: 20 products three times each.
bool mesaDe60Linhas() {
    exec(QStringLiteral("DELETE FROM vendaitem WHERE ven_001 = %1").arg(kVendaMesa));
    QString linhas = QStringLiteral("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, ite_005, "
                                    "tamanho, sit_001, ite_006) VALUES ");
    for (int i = 1; i <= 60; ++i)
        linhas += QStringLiteral("%1(1, %2, %3, %4, 1, 12.5, 12.5, 'M', 4, '')")
                      .arg(i > 1 ? "," : "")
                      .arg(kVendaMesa)
                      .arg(i)
                      .arg(kBase + 1 + (i - 1) % 20);
    return exec(linhas);
}

void BM_NotificaEstoqueIndisponivel(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        const QString codigo = QString::number(kBase + 1 + (i++ % kProdutos));
        benchmark::DoNotOptimize(TdmDisponibilidadeEstoque::ToNotificaEstoqueIndisponivel(codigo, 3));
    }
}
BENCHMARK(BM_NotificaEstoqueIndisponivel)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AdicionaItemVenda(benchmark::State& state) {
    TNovoItemVenda item;
    item.IdProduto = kBase + 1;
    item.Quantidade = 1;
    item.ValorUnitario = 12.5;
    item.ValorTotal = 12.5;
    item.Tamanho = QStringLiteral("M");
    for (auto _ : state) TLancamentoVenda::doAdicionaItemVenda(kVendaBalcao, item);
}
BENCHMARK(BM_AdicionaItemVenda)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AgrupaItensFechamento60Linhas(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        if (!mesaDe60Linhas()) {
            state.SkipWithError("could not write the table sale");
            break;
        }
        state.ResumeTiming();
        TdmEtapasVenda::doAgrupaItensFechamento(kVendaMesa);
    }
}
BENCHMARK(BM_AgrupaItensFechamento60Linhas)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!bench::AbreBancoBench("bench_vendas")) return 1;
    limpa();
    if (!catalogo()) return 1;
    exec(QStringLiteral("VACUUM ANALYZE materiais, unidades, categoria, venda, vendaitem"));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    limpa();
    return 0;
}
