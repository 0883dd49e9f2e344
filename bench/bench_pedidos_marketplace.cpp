// links: zunfo_marketplace zunfo_core
// One marketplace order of 20 lines read from the platform's document and stored as one sale,
// for each connector that reads orders: Delivery Much (16 product lines with an optional and a
// flavour each, and two split pizzas of two flavours priced by average) and Tavlio (16 product
// lines with an optional and a note, and two half-and-half pizzas). Each iteration reads a new
// order (the code lookups included) and stores it through the order writer on one connection
// kept open. Reports milliseconds per order: a few milliseconds plus the round trips to the
// database; the platform's own round trips come on top in a shop. A third case times the
// Delivery Much reading alone.
//
// It needs a PostgreSQL database with the schema, read from the environment (bench/BenchBanco.h);
// scripts/bench gives it. Its catalogue rows use keys from 910000, its orders the references
// "bench-dm-N" and 7000000 + N; all of them are removed at the end, with the default rows the writer made.
#include "BenchMarketplace.h"
#include "marketplace/Integracao.CRUD.h"
#include "marketplace/deliverymuch/Integracao.DeliveryMuch.h"
#include "marketplace/tavlio/Integracao.Tavlio.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>

using namespace zunfo;

namespace {

constexpr int kBase = 910000;
const char* const kPrograma = "bench_pedidos_marketplace";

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

void BM_PedidoDeliveryMuch20Linhas(benchmark::State& state) {
    Integracao::DeliveryMuch::TIntegracaoDeliveryMuch dm;
    const iConexaoPtr conexao = bench::ConexaoOuPula(state);
    if (!conexao) return;
    dm.SetConexao(conexao);
    static long n = 0;
    bench::RodaPedidosBench(
        state, [] { return documento(++n); },
        [&](const QString& texto) {
            dm.doParseJSONPedido(texto);
            Integracao::TIntegracaoCRUD crud(conexao, dm.Pedidos().front().get());
            crud.IsPedidoGravado();
        });
    state.counters["linhas_de_venda"] = dm.Pedidos().empty() ? 0 : double(dm.Pedidos().front()->ListaItens.size());
}
BENCHMARK(BM_PedidoDeliveryMuch20Linhas)->Unit(benchmark::kMillisecond)->UseRealTime();

QString respostaTavlio(long n) {
    const auto codigo = [](int i) { return QStringLiteral("P%1").arg(kBase + i); };
    QJsonArray itens;
    for (int i = 1; i <= 16; ++i)
        itens.append(QJsonObject{{"id_produto_externo", codigo(i)}, {"descricao", "Produto"}, {"quantidade", 1},
                                 {"valor_unitario", 25}, {"valor_total", 25}, {"tamanho", "valor_medio"},
                                 {"opcionais", QJsonArray{QJsonObject{{"id_opcional_externo", QStringLiteral("O%1").arg(kBase + 1)},
                                                                      {"descricao", "Borda"}, {"valor_total", 5}, {"quantidade", 1}},
                                                          QJsonObject{{"id_opcional_externo", "A1"}, {"descricao", "Sem cebola"}}}}});
    for (int i = 0; i < 2; ++i)
        itens.append(QJsonObject{{"id_produto_externo", "TG1"}, {"descricao", "Pizza"}, {"quantidade", 1}, {"valor_total", 45},
                                 {"valor_adicionais", 5},
                                 {"subitens", QJsonArray{QJsonObject{{"id_produto_externo", codigo(17 + 2 * i)}, {"descricao", "A"}},
                                                         QJsonObject{{"id_produto_externo", codigo(18 + 2 * i)}, {"descricao", "B"}}}}});
    const QJsonObject pedido{{"id", qint64(7000000 + n)}, {"hash", QStringLiteral("B%1").arg(n)}, {"data_hora", "2026-12-19T19:10:00-03:00"},
                             {"tipo_delivery", "ENTREGA"}, {"valor_total", 497}, {"taxa_entrega", 7},
                             {"cliente", QJsonObject{{"cliente_id", 4242}, {"nome", "cliente bench"}, {"fone", "11900000000"}}},
                             {"pagamento", QJsonObject{{"descricao", "DINHEIRO"}, {"id_externo_forma", 1}, {"valor", 497}}},
                             {"itens", itens}};
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"code", 200}, {"result", QJsonArray{pedido}}}).toJson(QJsonDocument::Compact));
}

void BM_PedidoTavlio20Itens(benchmark::State& state) {
    Integracao::Tavlio::TIntegracaoTavlio tavlio;
    const iConexaoPtr conexao = bench::ConexaoOuPula(state);
    if (!conexao) return;
    tavlio.SetConexao(conexao);
    static long n = 0;
    bench::RodaPedidosBench(
        state, [] { return respostaTavlio(++n); },
        [&](const QString& texto) {
            tavlio.doParseJSONPedido(texto);
            Integracao::TIntegracaoCRUD crud(conexao, tavlio.Pedidos().back().get());
            crud.IsPedidoGravado();
        });
    state.counters["linhas_de_venda"] = tavlio.Pedidos().empty() ? 0 : double(tavlio.Pedidos().back()->ListaItens.size());
}
BENCHMARK(BM_PedidoTavlio20Itens)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reading alone (the document into the order model, with its lookups): what the connector
// adds to the writer's own time.
void BM_LeituraDeliveryMuch20Linhas(benchmark::State& state) {
    Integracao::DeliveryMuch::TIntegracaoDeliveryMuch dm;
    const iConexaoPtr conexao = bench::ConexaoOuPula(state);
    if (!conexao) return;
    dm.SetConexao(conexao);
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
    bench::TProgramaPedidosBench b{kPrograma,
                                   {{QStringLiteral("bench-dm-"), QStringLiteral("bench-dm-cliente")},
                                    {QStringLiteral("7000"), QStringLiteral("4242")}}};
    b.Base = kBase;
    b.ColunasExtras = QStringLiteral(", b_venda_tamanho");
    b.ValoresExtras = QStringLiteral(", false");
    return bench::MainPedidosBench(argc, argv, b);
}
