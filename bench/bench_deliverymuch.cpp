// links: zunfo_marketplace zunfo_core
// One Delivery Much order of 20 lines read from the platform's document and stored as one sale:
// 16 product lines with an optional and a flavour each, and two split pizzas of two flavours
// priced by average. Each iteration reads a new order (the code lookups included) and stores
// it through the order writer on one connection kept open. Reports milliseconds per order: a
// few milliseconds plus the round trips to the database; the platform's own round trips come
// on top in a shop. A second case times the reading alone.
//
// It needs a PostgreSQL database with the schema, read from the environment (bench/BenchBanco.h);
// scripts/bench gives it. Its catalogue rows use keys from 910000, its orders the references
// "bench-dm-N"; all of them are removed at the end, with the default rows the writer made.
#include "BenchBanco.h"
#include "BenchMarketplace.h"
#include "core/uPaths.h"
#include "marketplace/Integracao.CRUD.h"
#include "marketplace/deliverymuch/Integracao.DeliveryMuch.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zunfo;

namespace {

constexpr int kBase = 910000;
const char* const kPrograma = "bench_deliverymuch";

bool exec(const QString& sql) { return bench::ExecutaBench(kPrograma, sql); }

void limpa(const bench::TLimpezaPedidos& pedidos) {
    pedidos.Limpa();
    const QString b = QString::number(kBase);
    exec("DELETE FROM materiais WHERE mat_001 >= " + b + " AND mat_001 < " + QString::number(kBase + 1000));
    exec("DELETE FROM opcional WHERE id_opcional >= " + b + " AND id_opcional < " + QString::number(kBase + 1000));
    exec("DELETE FROM caixa WHERE id_caixa = " + b);
}

bool prepara() {
    const QString b = QString::number(kBase);
    return exec("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, mat_021, b_venda_tamanho, sit_001) "
                "SELECT " + b + " + g, 1, 'PRODUTO DM ' || g, (" + b + " + g)::text, 1, false, 4 "
                "FROM generate_series(1, 20) g") &&
           exec("INSERT INTO opcional (id_opcional, descricao, valor) VALUES (" + b + " + 1, 'BORDA', 5)") &&
           exec("INSERT INTO caixa (id_caixa, id_empresa, data_abertura, hora_abertura, id_situacao, id_usuario) VALUES (" +
                b + ", 1, localtimestamp, localtime, 4, 1)") &&
           exec(QStringLiteral("ANALYZE materiais, opcional, formapgto, venda, vendaitem, clientes"));
}

QJsonObject opcao(const QString& erp, double preco) {
    return QJsonObject{{"id", 1}, {"id_erp", erp}, {"name", "Opção " + erp}, {"price", preco}, {"quantity", 1}};
}

QJsonArray grupos(const char* regra, const QJsonArray& itens) {
    return QJsonArray{QJsonObject{{"id", 1}, {"name", "G"}, {"rule", regra},
                                  {"subgroups", QJsonArray{QJsonObject{{"id", 1}, {"name", "S"}, {"items", itens}}}}}};
}

QString documento(long n) {
    const auto codigo = [](int i) { return QStringLiteral("P%1").arg(kBase + i); };
    QJsonArray produtos;
    for (int i = 1; i <= 16; ++i)
        produtos.append(QJsonObject{{"id", i}, {"id_erp", codigo(i)}, {"name", "Produto"}, {"quantity", 1}, {"total_price", 25},
                                    {"size_options", QJsonObject{{"size", QJsonObject{{"price", 20}}}}},
                                    {"groups", grupos("", QJsonArray{opcao(QStringLiteral("O%1").arg(kBase + 1), 5),
                                                                     opcao(QStringLiteral("A1"), 0)})}});
    for (int i = 0; i < 2; ++i)
        produtos.append(QJsonObject{{"id", 100 + i}, {"id_erp", "TG1"}, {"name", "Pizza"}, {"quantity", 1}, {"total_price", 45},
                                    {"size_options", QJsonObject{{"size", QJsonObject{{"price", 0}}}}},
                                    {"groups", grupos("AVERAGE", QJsonArray{opcao(codigo(17 + 2 * i), 40),
                                                                            opcao(codigo(18 + 2 * i), 50),
                                                                            opcao(QStringLiteral("O%1").arg(kBase + 1), 5)})}});
    const QJsonObject doc{
        {"id", QStringLiteral("bench-dm-%1").arg(n)},
        {"code", QString::number(1000 + n % 9000)},
        {"created_at", "2026-12-19T18:30:00.000Z"},
        {"consumer", QJsonObject{{"id", "bench-dm-cliente"}, {"name", "cliente bench"}, {"phone", "11900000000"}}},
        {"delivery_form", QJsonObject{{"method", "DELIVERY"}, {"address", QJsonObject{{"street", "rua do bench"}, {"number", "1"}}}}},
        {"payment", QJsonObject{{"subtotal", 490}, {"delivery", 7}, {"total", 497},
                                {"payment_form", QJsonObject{{"method", "MONEY"}}}}},
        {"products", produtos}};
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"docs", QJsonArray{doc}}}).toJson(QJsonDocument::Compact));
}

// The connector over a connection of its own; none (the case skipped) when it does not open.
iConexaoPtr conecta(benchmark::State& state, Integracao::DeliveryMuch::TIntegracaoDeliveryMuch& dm) {
    try {
        iConexaoPtr conexao = bench::ConexaoBench();
        dm.SetConexao(conexao);
        return conexao;
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return nullptr;
    }
}

void BM_PedidoDeliveryMuch20Linhas(benchmark::State& state) {
    Integracao::DeliveryMuch::TIntegracaoDeliveryMuch dm;
    const iConexaoPtr conexao = conecta(state, dm);
    if (!conexao) return;
    static long n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString texto = documento(++n);
        state.ResumeTiming();
        try {
            dm.doParseJSONPedido(texto);
            Integracao::TIntegracaoCRUD crud(conexao, dm.Pedidos().front().get());
            crud.IsPedidoGravado();
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
    }
    state.counters["linhas_de_venda"] = dm.Pedidos().empty() ? 0 : double(dm.Pedidos().front()->ListaItens.size());
}
BENCHMARK(BM_PedidoDeliveryMuch20Linhas)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reading alone (the document into the order model, with its lookups): what the connector
// adds to the writer's own time.
void BM_LeituraDeliveryMuch20Linhas(benchmark::State& state) {
    Integracao::DeliveryMuch::TIntegracaoDeliveryMuch dm;
    if (!conecta(state, dm)) return;
    const QString texto = documento(0);
    for (auto _ : state) {
        try {
            dm.doParseJSONPedido(texto);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
    }
}
BENCHMARK(BM_LeituraDeliveryMuch20Linhas)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The connector reads its settings from a program folder of its own.
    QTemporaryDir home;
    qputenv("ZUNFO_HOME", home.path().toUtf8());
    Paths::Reset();
    if (!bench::AbreBancoBench(kPrograma)) return 1;
    const bench::TLimpezaPedidos pedidos(kPrograma, QStringLiteral("bench-dm-"), QStringLiteral("bench-dm-cliente"));
    limpa(pedidos);
    if (!prepara()) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    limpa(pedidos);
    return 0;
}
