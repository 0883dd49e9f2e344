// links: zunfo_delivery zunfo_sales zunfo_core
// The delivery order entry's work on one key press: a line typed into an order of 30 lines
// (through the shared line routine, with the lines and totals read again) and taken out again,
// over 200 000 finished delivery orders; and the open-orders report (products page and orders
// page) with 95 open orders of 6 lines and a package each.
//
// It needs a PostgreSQL database with the schema, read from the environment:
//   ZUNFO_BENCH_PGHOST (default 127.0.0.1), ZUNFO_BENCH_PGPORT, ZUNFO_BENCH_PGDATABASE,
//   ZUNFO_BENCH_PGUSER (default postgres), ZUNFO_BENCH_PGPASSWORD.
// The rows it writes belong to company 8 with sale keys from 800000 up and are removed at the end.
#include "core/uMainDatabase.h"
#include "core/uPostagemSessao.h"
#include "core/uSessao.h"
#include "delivery/uDetalheVendaDelivery.h"
#include "delivery/uItensVendaDelivery.h"
#include "delivery/uPedidoEmAberto.h"

#include "BenchBanco.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zunfo;
using namespace zunfo::delivery;

namespace {

// Measures the order entry and the open-orders report against rows seeded for one company. The
// entry case opens one sale of 30 lines, then inserts a line, reads totals and lines again, and
// removes the line in each pass, so the next pass finds the same order. The report case asks for
// both pages in each pass. Both work under the session that is set up before the seeding, whose
// company must be the one the rows are written for.
constexpr int kEmpresa = 8;
constexpr int kBase = 800000;

bool exec(const QString& sql) { return bench::ExecutaBench("bench_entrada_delivery", sql); }

// Deletes by company and not by key, so company 8 must hold nothing but benchmark rows. The tables
// name their company column differently, hence the separate statements.
void limpa() {
    for (const char* t : {"vendaitem", "venda", "materiais"})
        exec(QStringLiteral("DELETE FROM %1 WHERE emp_001 = %2").arg(QLatin1String(t)).arg(kEmpresa));
    exec(QStringLiteral("DELETE FROM vendaitemopcional WHERE id_empresa = %1").arg(kEmpresa));
    exec(QStringLiteral("DELETE FROM vendaitem_pacote WHERE id_empresa = %1").arg(kEmpresa));
}

// The sales take three separate key ranges: 800000 is the order being edited, 800001 to 800095 are
// the open orders, and the history starts at 801001. In most statements %1 is the company and %2
// the base key, but the package insert has them the other way round. The SQL remainder signs are
// followed by a space, so arg() does not take them for markers.
bool dados() {
    return exec(QStringLiteral("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, sit_001, mtp_001, mat_016, "
                               "valor_tam_m_delivery) SELECT g, %1, 'PRODUTO ' || g, 'E' || g, 4, g % 2, 100, 10 "
                               "FROM generate_series(1, 50) g")
                    .arg(kEmpresa)) &&
           exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, sit_001, ven_024, cli_001, ven_009, ven_004, "
                               "b_taxa_entrega) SELECT %2 + g, %1, 1, 'D', 1 + g % 100000, 50, "
                               "localtimestamp - interval '1 day' * (g % 300), true FROM generate_series(1, 200000) g")
                    .arg(kEmpresa)
                    .arg(kBase + 1000)) &&
           exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, sit_001, ven_024, cli_001, ven_029, ven_009, ven_004, "
                               "b_taxa_entrega) SELECT %2 + g, %1, CASE WHEN g <= 80 THEN 8 ELSE 6 END, "
                               "CASE WHEN g % 3 = 0 THEN 'M' ELSE 'D' END, NULL, g, 60, localtimestamp, true "
                               "FROM generate_series(1, 95) g")
                    .arg(kEmpresa)
                    .arg(kBase)) &&
           exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, sit_001, ven_024, ven_029, ven_009, ven_004) "
                               "VALUES (%2, %1, 0, 'D', 999, 0, localtimestamp)")
                    .arg(kEmpresa)
                    .arg(kBase)) &&
           exec(QStringLiteral("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, ite_005, sit_001) "
                               "SELECT %1, %2 + s, i, 1 + (s + i) % 50, 1, 10, 10, 4 FROM generate_series(1, 95) s, "
                               "generate_series(1, 6) i")
                    .arg(kEmpresa)
                    .arg(kBase)) &&
           exec(QStringLiteral("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, ite_005, sit_001) "
                               "SELECT %1, %2, i, 1 + i % 50, 1, 10, 10, 4 FROM generate_series(1, 30) i")
                    .arg(kEmpresa)
                    .arg(kBase)) &&
           exec(QStringLiteral("INSERT INTO vendaitem_pacote (id_venda, id_empresa, id_item, id_registro, tipo, descricao, "
                               "quantidade) SELECT %1 + s, %2, 1, 0, 'P', 'BRINDE', 2 FROM generate_series(1, 95) s")
                    .arg(kBase)
                    .arg(kEmpresa));
}

void BM_LinhaEntradaDelivery(benchmark::State& state) {
    TDetalheVendaDelivery venda;
    venda.doAbre(kBase);
    TItensVendaDelivery itens(kBase);
    // Looked up once before the loop, so the search by code is not in the measured time. It relies
    // on the seeded code E7.
    const auto produto = itens.doBuscaProduto(QStringLiteral("E7"));
    std::size_t linhas = 0;
    for (auto _ : state) {
        // The line and the fraction progress are new in each pass, so nothing carries over from
        // the line typed before.
        TLinhaBalcao l;
        l.Quantidade = 1;
        l.TextoQuantidade = QStringLiteral("1");
        TProgressoFracionado p;
        const TResultadoLinha r = itens.doInsere(*produto, l, p);
        venda.AtualizaTotalVenda();
        // Read between insertion and removal, so the counter shows the order with the typed line
        // in it.
        linhas = venda.doLinhas().size();
        // Takes out the line by the item number the insertion returned. Without this the order
        // would grow with each pass and the later ones would measure a longer order.
        itens.doRemove(r.Lancado.Item, true);
        // Totals and lines are read again after the removal too, so one pass covers two refreshes.
        venda.AtualizaTotalVenda();
        benchmark::DoNotOptimize(venda.doLinhas().size());
    }
    state.counters["linhas"] = double(linhas);
}
BENCHMARK(BM_LinhaEntradaDelivery)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PedidosEmAberto(benchmark::State& state) {
    std::size_t produtos = 0, pedidos = 0;
    for (auto _ : state) {
        produtos = TPedidosEmAberto::doProdutos(QString()).size();
        pedidos = TPedidosEmAberto::doPedidos(QString()).size();
    }
    // The counters keep the row counts of the last pass; "linhas" is the number of rows on the
    // orders page.
    state.counters["produtos"] = double(produtos);
    state.counters["linhas"] = double(pedidos);
}
BENCHMARK(BM_PedidosEmAberto)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The folder is deleted when this object goes out of scope, so it has to live until the
    // benchmarks are done.
    QTemporaryDir pasta;
    if (!bench::EstacaoBench(pasta, "BENCH")) return 1;
    if (!bench::AbreBancoBench("bench_entrada_delivery")) return 1;
    // The company is given twice, to the posting provider and to the session data, and both must
    // match the seeded rows.
    SetProvedorSessaoPostagem([] { return TSessaoPostagem{kEmpresa, 1}; });
    DadosSessao().iEmp = kEmpresa;
    DadosSessao().iUsuario = 1;
    limpa();
    if (!dados()) return 1;
    // Refreshes the planner's statistics after the bulk inserts, so the plans are chosen for the
    // 200 000 sales and not for the table as it was before.
    exec(QStringLiteral("VACUUM ANALYZE venda, vendaitem, vendaitem_pacote, materiais"));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    limpa();
    return 0;
}
