// links: zunfo_core
// Posting and cancelling a 30-line sale: the stock of every line with its technical sheet,
// package or add-on, the cash receipt, then the cancellation that reverses all of it. Each
// iteration also times a baseline on the same connection: 70 plain INSERTs of a 10-column row
// in one transaction. Reports posting and cancelling in milliseconds and as ratios to that
// baseline, and the statements and round trips (statements, first PREPAREs, BEGIN and COMMIT)
// one posting and one cancellation cost.
//
// Without --benchmark_min_time it runs for at least 2 s, for steady ratios; the CI's short run
// passes its own minimum time.
//
// It needs a PostgreSQL database with the schema, read from the environment:
//   ZUNFO_BENCH_PGHOST (default 127.0.0.1), ZUNFO_BENCH_PGPORT, ZUNFO_BENCH_PGDATABASE,
//   ZUNFO_BENCH_PGUSER (default postgres), ZUNFO_BENCH_PGPASSWORD.
// Against the cluster of scripts/run (port 54329 unless ZUNFO_PGPORT says otherwise), use a
// copy of the program's database so its data stays untouched:
//   scripts/run   (once, then close the program)
//   createdb -h 127.0.0.1 -p 54329 -U postgres -T ZUNFO zunfo_bench
//   ZUNFO_BENCH_PGPORT=54329 ZUNFO_BENCH_PGDATABASE=zunfo_bench build/bench/bench_postagem
// The rows it writes use keys from 900000 up and are removed at the end.
#include "core/Sistema.Beans.h"
#include "core/uCancelaVenda.h"
#include "core/uDataSet.h"
#include "core/uMainDatabase.h"
#include "core/uMovimentaEstoque.h"
#include "core/uFuncoesDB.h"
#include "core/uInstrucoesPreparadas.h"
#include "core/uMovimentoCaixa.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemVenda.h"

#include "BenchBanco.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>

using namespace zunfo;
using Sistema::Beans::TCaixaItem;
using Sistema::Beans::TMovimentacaoItem;

namespace {

constexpr int kBase = 900000;
constexpr int kLinhas = 30;
constexpr int kHistorico = 2000000;  // keys of the history's sales

using bench::ContaInstrucoes;

bool exec(const QString& sql) { return bench::ExecutaBench("bench_postagem", sql); }

void limpa() {
    const QString b = QString::number(kBase);
    for (const char* t : {"movimentoestoque WHERE id_venda >= ", "movimento_estoque_composicao WHERE id_venda >= ",
                          "caixaitem WHERE id_caixa >= ", "vendaitemopcional WHERE id_venda >= ",
                          "vendaitem_pacote WHERE id_venda >= ", "vendaitem WHERE ven_001 >= ",
                          "venda WHERE ven_001 >= ", "caixa WHERE id_caixa >= ", "materiais_composicao WHERE id_material >= ",
                          "opcionais_composicao WHERE id_opcional >= ", "opcional WHERE id_opcional >= ",
                          "composicao WHERE id_composicao >= ", "materiais WHERE mat_001 >= "})
        exec(QStringLiteral("DELETE FROM ") + QLatin1String(t) + b);
}

// Three kinds of line: a pizza with a three-ingredient sheet and a component product, a combo
// with two package products, a burger with an add-on of one ingredient and one product.
bool catalogo() {
    QString sql = QStringLiteral("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, mtp_001, mat_016, mat_006, mat_012) VALUES ");
    for (int i = 1; i <= 6; ++i)
        sql += QStringLiteral("%1(%2, 1, 'BENCH %3', '%2', 1, 1000000, 1, 2)").arg(i > 1 ? "," : "").arg(kBase + i).arg(i);
    if (!exec(sql)) return false;
    return exec(QStringLiteral("INSERT INTO composicao (id_composicao, id_empresa, estoque, valor_custo) VALUES "
                               "(%1, 1, 1000000, 1), (%2, 1, 1000000, 2), (%3, 1, 1000000, 3), (%4, 1, 1000000, 4)")
                    .arg(kBase + 1)
                    .arg(kBase + 2)
                    .arg(kBase + 3)
                    .arg(kBase + 4)) &&
           exec(QStringLiteral("INSERT INTO materiais_composicao (id_material, id_empresa, quantidade, id_composicao, tipo) "
                               "VALUES (%1, 1, 0.2, %2, 'I'), (%1, 1, 0.1, %3, 'I'), (%1, 1, 0.05, %4, 'I'), "
                               "(%1, 1, 1, %5, 'P')")
                    .arg(kBase + 1)
                    .arg(kBase + 1)
                    .arg(kBase + 2)
                    .arg(kBase + 3)
                    .arg(kBase + 4)) &&
           exec(QStringLiteral("INSERT INTO opcional (id_opcional, descricao, id_empresa, valor_custo) VALUES (%1, 'BENCH', 1, 1.5)")
                    .arg(kBase + 1)) &&
           exec(QStringLiteral("INSERT INTO opcionais_composicao (id_opcional, id_empresa, quantidade, id_composicao, tipo) "
                               "VALUES (%1, 1, 0.1, %2, 'I'), (%1, 1, 1, %3, 'P')")
                    .arg(kBase + 1)
                    .arg(kBase + 4)
                    .arg(kBase + 6)) &&
           exec(QStringLiteral("INSERT INTO caixa (id_caixa, id_empresa, id_situacao) VALUES (%1, 1, 4)").arg(kBase));
}

// The history a restaurant's database holds: closed sales of the same products with their
// lines, packages, add-ons and movements, then fresh statistics, so the statements are planned
// as they are on a database in use (an ANALYZE of the empty sale tables would plan scans of
// tables the run soon fills).
bool historico() {
    const QString h = QString::number(kHistorico);
    const QString p1 = QString::number(kBase + 1);
    return exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, sit_001, ven_024, ven_004, ven_009) "
                               "SELECT %1 + g, 1, 1, 'B', localtimestamp, 100 FROM generate_series(1, 1000) g")
                    .arg(h)) &&
           exec(QStringLiteral("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_005) "
                               "SELECT 1, %1 + v, i, %2 + (i - 1) % 3, 2, 10 FROM generate_series(1, 1000) v, "
                               "generate_series(1, 10) i")
                    .arg(h, p1)) &&
           exec(QStringLiteral("INSERT INTO vendaitem_pacote (id_venda, id_empresa, id_item, id_registro, tipo, quantidade) "
                               "SELECT %1 + v, 1, 2, %2, 'P', 1 FROM generate_series(1, 1000) v")
                    .arg(h)
                    .arg(kBase + 4)) &&
           exec(QStringLiteral("INSERT INTO vendaitemopcional (id_venda, id_empresa, id_vendaitem, id_opcional, quantidade) "
                               "SELECT %1 + v, 1, 3, %2, 0 FROM generate_series(1, 1000) v")
                    .arg(h)
                    .arg(kBase + 1)) &&
           exec(QStringLiteral("INSERT INTO movimentoestoque (id_empresa, id_material, quantidade, id_usuario, "
                               "observacao, tipo_movimento, id_venda, id_vendaitem, vinculado, posicao_estoque) "
                               "SELECT 1, %2 + (i - 1) % 3, 2, 1, sp_strtobytea('VENDA'), 'S', %1 + v, i, 0, 0 "
                               "FROM generate_series(1, 1000) v, generate_series(1, 10) i")
                    .arg(h, p1)) &&
           exec(QStringLiteral("INSERT INTO movimento_estoque_composicao (id_empresa, id_composicao, quantidade, "
                               "id_usuario, observacao, tipo_movimento, id_venda, id_vendaitem, posicao_estoque) "
                               "SELECT 1, %2, 0.2, 1, 'VENDA', 'S', %1 + v, i, 0 "
                               "FROM generate_series(1, 1000) v, generate_series(1, 10) i")
                    .arg(h)
                    .arg(kBase + 1)) &&
           exec(QStringLiteral("VACUUM ANALYZE materiais, composicao, materiais_composicao, opcional, "
                               "opcionais_composicao, venda, vendaitem, vendaitemopcional, vendaitem_pacote, "
                               "movimentoestoque, movimento_estoque_composicao, caixa, caixaitem"));
}

// A closed sale with its 30 lines and their package and add-on rows.
bool vendaNova(int venda) {
    if (!exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, sit_001, ven_024, ven_004, ven_009) "
                             "VALUES (%1, 1, 1, 'B', localtimestamp, 300)")
                  .arg(venda)))
        return false;
    QString linhas = QStringLiteral("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_005) VALUES ");
    for (int i = 1; i <= kLinhas; ++i)
        linhas += QStringLiteral("%1(1, %2, %3, %4, 2, 10)").arg(i > 1 ? "," : "").arg(venda).arg(i).arg(kBase + 1 + (i - 1) % 3);
    QString pacotes = QStringLiteral("INSERT INTO vendaitem_pacote (id_venda, id_empresa, id_item, id_registro, tipo, quantidade) "
                                     "VALUES ");
    QString opcionais = QStringLiteral("INSERT INTO vendaitemopcional (id_venda, id_empresa, id_vendaitem, id_opcional, quantidade) VALUES ");
    for (int i = 2, n = 0; i <= kLinhas; i += 3, ++n) {
        pacotes += QStringLiteral("%1(%2, 1, %3, %4, 'P', 1), (%2, 1, %3, %5, 'P', 2)")
                       .arg(n > 0 ? "," : "")
                       .arg(venda)
                       .arg(i)
                       .arg(kBase + 4)
                       .arg(kBase + 5);
        opcionais += QStringLiteral("%1(%2, 1, %3, %4, 0)").arg(n > 0 ? "," : "").arg(venda).arg(i + 1).arg(kBase + 1);
    }
    return exec(linhas) && exec(pacotes) && exec(opcionais);
}

void posta(int venda) {
    TPostagemVenda p;
    p.IdVenda = venda;
    for (int i = 1; i <= kLinhas; ++i) {
        TMovimentacaoItem m;
        m.IdProduto = kBase + 1 + (i - 1) % 3;
        m.Qtde = 2;
        m.StrTipoMovimentacao = QStringLiteral("S");
        m.Observacao = QStringLiteral("VENDA %1").arg(venda);
        m.IdVenda = venda;
        m.IdItemVenda = QString::number(i);
        m.OrigemMovimento = Sistema::Beans::TOrigemMovimento::tomVenda;
        p.Estoque.append(m);
    }
    TCaixaItem c;
    c.IdCaixa = kBase;
    c.IdVenda = venda;
    c.Valor = 300;
    c.TipoMovimentacao = QStringLiteral("E");
    c.ClassificacaoMovimento = QStringLiteral("V");
    p.Caixa.append(c);
    doPostaVenda(p);
}

// 70 INSERTs of a 10-column row in one transaction, through the same statement path.
void linhaDeBase(int rodada) {
    TTransacao t;
    for (int i = 0; i < 70; ++i)
        Postagem::Executa(QStringLiteral("INSERT INTO bench_base (a, b, c, d, e, f, g, h, i, j) "
                                         "VALUES (:a, :b, :c, :d, :e, :f, :g, localtimestamp, :i, :j)"),
                          {rodada, i, kBase, 2.5 * i, 10.0, QStringLiteral("BENCH"), QStringLiteral("S"), true, 1});
    t.Commit();
}

ContaInstrucoes g_contador;
int g_ultimaVenda = kBase;  // the library calls the benchmark again with more iterations

// Statements and round trips of the work.
struct TCusto {
    long instrucoes = 0;
    long idas = 0;
};
template <class Work>
double mede(TCusto& custo, Work work) {
    const long antes = g_contador.total.load();
    const qint64 preparadas = InstrucoesPreparadas::Contagem().Preparadas;
    const auto inicio = std::chrono::steady_clock::now();
    work();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    const long n = g_contador.total.load() - antes;
    custo.instrucoes += n;
    custo.idas += n + (InstrucoesPreparadas::Contagem().Preparadas - preparadas) + 2;  // BEGIN, COMMIT
    return s;
}

void BM_PostaECancelaVenda30Linhas(benchmark::State& state) {
    TCusto postagem, cancelamento, base;
    double sPostagem = 0, sCancelamento = 0, sBase = 0;
    for (auto _ : state) {
        const int venda = ++g_ultimaVenda;
        if (!vendaNova(venda)) {
            state.SkipWithError("could not create the sale");
            break;
        }
        const double b = mede(base, [&] { linhaDeBase(venda); });
        const double p = mede(postagem, [&] { posta(venda); });
        bool cancelada = false;
        const double c =
            mede(cancelamento, [&] { cancelada = doCancelaVenda(venda, 1, 0, QStringLiteral("bench"), true, true, true); });
        if (!cancelada) {
            state.SkipWithError("the cancellation was refused");
            break;
        }
        sBase += b;
        sPostagem += p;
        sCancelamento += c;
        state.SetIterationTime(p + c);
    }
    const double n = static_cast<double>(state.iterations());
    if (n == 0 || sBase <= 0) return;
    state.counters["baseline_ms"] = 1000 * sBase / n;
    state.counters["post_ms"] = 1000 * sPostagem / n;
    state.counters["cancel_ms"] = 1000 * sCancelamento / n;
    state.counters["post_ratio"] = sPostagem / sBase;
    state.counters["cancel_ratio"] = sCancelamento / sBase;
    state.counters["post_statements"] = static_cast<double>(postagem.instrucoes) / n;
    state.counters["post_round_trips"] = static_cast<double>(postagem.idas) / n;
    state.counters["cancel_statements"] = static_cast<double>(cancelamento.instrucoes) / n;
    state.counters["cancel_round_trips"] = static_cast<double>(cancelamento.idas) / n;
}

bool temTempoMinimo(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_min_time", 20) == 0) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!bench::AbreBancoBench("bench_postagem")) return 1;
    limpa();
    if (!catalogo()) return 1;
    if (!exec(QStringLiteral("DROP TABLE IF EXISTS bench_base")) ||
        !exec(QStringLiteral("CREATE TABLE bench_base (id bigint GENERATED BY DEFAULT AS IDENTITY "
                             "PRIMARY KEY, a integer, b integer, c integer, d numeric(18,4), e numeric(18,4), "
                             "f varchar(60), g varchar(1), h timestamp, i boolean, j integer)")))
        return 1;
    if (!historico()) return 1;
    SetStatementObserver(&g_contador);

    benchmark::internal::Benchmark* b =
        benchmark::RegisterBenchmark("BM_PostaECancelaVenda30Linhas", BM_PostaECancelaVenda30Linhas)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
    if (!temTempoMinimo(argc, argv)) b->MinTime(2.0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    SetStatementObserver(nullptr);
    limpa();
    exec(QStringLiteral("DROP TABLE IF EXISTS bench_base"));
    return 0;
}
