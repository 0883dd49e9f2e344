// links: zunfo_delivery zunfo_core
// The delivery board's work on the user-interface thread: one refresh (the three counters, the
// list of the tab and the summary of the selected order) with 80 open orders of 6 lines each
// over 200 000 finished orders, and the customer search of one key press over 100 000
// customers, by name and by phone.
//
// It needs a PostgreSQL database with the schema, read from the environment:
//   ZUNFO_BENCH_PGHOST (default 127.0.0.1), ZUNFO_BENCH_PGPORT, ZUNFO_BENCH_PGDATABASE,
//   ZUNFO_BENCH_PGUSER (default postgres), ZUNFO_BENCH_PGPASSWORD.
// The rows it writes belong to company 9 with sale keys from 900000 up and are removed at the end.
#include "core/uMainDatabase.h"
#include "core/uPostagemSessao.h"
#include "delivery/uControleDeliveryDados.h"
#include "delivery/uResumoPedidoDelivery.h"

#include "BenchBanco.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zunfo;
using namespace zunfo::delivery;

namespace {

constexpr int kEmpresa = 9;
constexpr int kBase = 900000;

bool exec(const QString& sql) { return bench::ExecutaBench("bench_delivery", sql); }

void limpa() {
    for (const char* t : {"vendaitem", "venda", "clientes", "materiais", "formapgto"})
        exec(QStringLiteral("DELETE FROM %1 WHERE emp_001 = %2").arg(QLatin1String(t)).arg(kEmpresa));
    exec(QStringLiteral("DELETE FROM venda_pag_antecipado WHERE id_empresa = %1").arg(kEmpresa));
    exec(QStringLiteral("DELETE FROM vendaitemopcional WHERE id_empresa = %1").arg(kEmpresa));
    exec(QStringLiteral("DELETE FROM vendaitem_pacote WHERE id_empresa = %1").arg(kEmpresa));
}

bool dados() {
    return exec(QStringLiteral("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004) "
                               "SELECT g, %1, 'PRODUTO ' || g, 'D' || g FROM generate_series(1, 50) g")
                    .arg(kEmpresa)) &&
           exec(QStringLiteral("INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo) VALUES (1, %1, 'DINHEIRO', 1)")
                    .arg(kEmpresa)) &&
           exec(QStringLiteral("INSERT INTO clientes (cli_001, emp_001, cli_002, cli_012, cli_013, celular1, cep_004, "
                               "cli_008, cep_003, sit_001) SELECT g, %1, 'CLIENTE ' || g, '(11) 9' || lpad(g::text, 8, '0'), "
                               "'11 3' || lpad(g::text, 7, '0'), NULL, 'RUA ' || (g % 500), g % 900, 'BAIRRO ' || (g % 40), "
                               "CASE WHEN g % 50 = 0 THEN 5 ELSE 4 END FROM generate_series(1, 100000) g")
                    .arg(kEmpresa)) &&
           // History: 200 000 finished delivery orders.
           exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, sit_001, ven_024, cli_001, ven_009, ven_004, "
                               "b_taxa_entrega) SELECT %2 + g, %1, 1, 'D', 1 + g % 100000, 50, "
                               "localtimestamp - interval '1 day' * (g % 300), true FROM generate_series(1, 200000) g")
                    .arg(kEmpresa)
                    .arg(kBase + 1000)) &&
           // 80 open orders in process, 10 in transit, 5 parked, 6 lines and a payment each.
           exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, sit_001, ven_024, cli_001, ven_029, ven_009, ven_004, "
                               "b_taxa_entrega) SELECT %2 + g, %1, CASE WHEN g <= 80 THEN 8 WHEN g <= 90 THEN 6 ELSE 13 END, "
                               "'D', 1 + g * 97, g, 60, localtimestamp - interval '1 minute' * g, g % 5 <> 0 "
                               "FROM generate_series(1, 95) g")
                    .arg(kEmpresa)
                    .arg(kBase)) &&
           exec(QStringLiteral("ANALYZE venda")) &&
           exec(QStringLiteral("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_005, sit_001, "
                               "item_fracionado) SELECT %1, %2 + s, i, 1 + i % 50, CASE WHEN i > 4 THEN 0.5 ELSE 1 END, 10, 4, "
                               "CASE WHEN i > 4 THEN 1 END FROM generate_series(1, 95) s, generate_series(1, 6) i")
                    .arg(kEmpresa)
                    .arg(kBase)) &&
           exec(QStringLiteral("INSERT INTO vendaitemopcional (id_venda, id_empresa, id_vendaitem, id_opcional, quantidade) "
                               "SELECT %2 + s, %1, 1, 1, 1 FROM generate_series(1, 95) s")
                    .arg(kEmpresa)
                    .arg(kBase)) &&
           exec(QStringLiteral("INSERT INTO venda_pag_antecipado (id_venda, id_empresa, id_formapgto, valor) "
                               "SELECT %2 + s, %1, 1, 70 FROM generate_series(1, 95) s")
                    .arg(kEmpresa)
                    .arg(kBase));
}

void BM_AtualizacaoQuadroDelivery(benchmark::State& state) {
    std::size_t cartoes = 0;
    for (auto _ : state) {
        const TContadoresDelivery c = TControleDeliveryDados::doContadores(kEmpresa);
        const QList<TPedidoDelivery> pedidos = TControleDeliveryDados::doCarregaPedidos(kEmpresa, 8);
        const QList<int> visiveis = TControleDeliveryDados::doFiltraPedidos(pedidos, QString());
        const TResumoPedido r = TResumoPedidoDelivery::doMontaPedido(visiveis.isEmpty() ? nullptr : &pedidos[visiveis[0]]);
        benchmark::DoNotOptimize(c);
        benchmark::DoNotOptimize(r.SubTotal);
        cartoes = visiveis.size();
    }
    state.counters["cartoes"] = double(cartoes);
}
BENCHMARK(BM_AtualizacaoQuadroDelivery)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BuscaClienteDelivery(benchmark::State& state) {
    // a name, a phone, and two letters (too short for the trigram index) found everywhere or nowhere
    const QString texto = state.range(0) == 0   ? QStringLiteral("CLIENTE 4567")
                          : state.range(0) == 1 ? QStringLiteral("900045")
                          : state.range(0) == 2 ? QStringLiteral("CL")
                                                : QStringLiteral("ZQ");
    std::size_t achados = 0;
    for (auto _ : state) achados = TControleDeliveryDados::doBuscaClientes(texto, kEmpresa).size();
    state.counters["clientes"] = double(achados);
}
BENCHMARK(BM_BuscaClienteDelivery)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir pasta;
    if (!bench::EstacaoBench(pasta, "BENCH")) return 1;
    if (!bench::AbreBancoBench("bench_delivery")) return 1;
    SetProvedorSessaoPostagem([] { return TSessaoPostagem{kEmpresa, 1}; });
    limpa();
    if (!dados()) return 1;
    exec(QStringLiteral("VACUUM ANALYZE venda, vendaitem, clientes, venda_pag_antecipado, vendaitemopcional"));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    limpa();
    return 0;
}
