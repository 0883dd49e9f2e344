// links: zunfo_marketplace zunfo_test_support
// An Anota AI order into one sale: a 20-item delivery order (each
// line a product with an add-on, one cash payment) read from its document into the order model
// and stored as one sale by the order writer, on one connection kept open as the cycle keeps it
// ("LeituraEGravacao": a few milliseconds); and the same with the order fetched from the
// platform's simulator over HTTPS first ("ComIdaEVolta": plus the round trip). Every iteration
// is a new order. Counter "instrucoes_por_pedido": the statements of one order.
//
// It needs a PostgreSQL database with the schema, read from the environment (bench/BenchBanco.h);
// scripts/bench gives it. Its catalogue rows use keys from 910000, its orders the references
// "bench-anota-N"; all of them are removed at the end, with the default rows the writer made.
#include "BenchMarketplace.h"
#include "core/uSegredos.h"
#include "marketplace/anotaai/Integracao.AnotaAi.h"
#include "support/SimuladorAnotaAi.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>

using namespace zunfo;

namespace {

constexpr int kBase = 910000;
constexpr int kItens = 20;
const char* const kPrograma = "bench_anotaai";
const QString kToken = QStringLiteral("token-de-bench-anotaai");

QByteArray pedido(long n) {
    QJsonArray itens;
    for (int i = 1; i <= kItens; ++i)
        itens.append(QJsonObject{
            {"externalId", QStringLiteral("P%1").arg(kBase + i)},
            {"name", QStringLiteral("Produto %1").arg(i)},
            {"quantity", 1},
            {"price", 20},
            {"total", 25},
            {"subItems", QJsonArray{QJsonObject{{"externalId", QStringLiteral("O%1").arg(kBase)}, {"name", "Borda"},
                                                {"quantity", 1}, {"price", 5}, {"total", 5}}}}});
    const QJsonObject info{
        {"_id", QStringLiteral("bench-anota-%1").arg(n)},
        {"shortReference", qint64(1000 + n % 9000)},
        {"check", 0},
        {"createdAt", "2026-12-20T21:30:00.000Z"},
        {"type", "DELIVERY"},
        {"total", 25.0 * kItens + 7},
        {"deliveryFee", 7},
        {"customer", QJsonObject{{"id", "bench-anota-cliente"}, {"name", "cliente bench"}, {"phone", "11900000000"}}},
        {"deliveryAddress", QJsonObject{{"streetName", "rua do bench"}, {"streetNumber", "1"}}},
        {"items", itens},
        {"payments", QJsonArray{QJsonObject{{"name", "money"}, {"value", QString::number(25 * kItens + 7)}}}},
    };
    return QJsonDocument(info).toJson(QJsonDocument::Compact);
}

QString documento(const QByteArray& info) {
    return QStringLiteral("{\"success\":true,\"info\":") + QString::fromUtf8(info) + QLatin1Char('}');
}

struct Ambiente {
    test::TSimuladorMarketplace sim;
    Ambiente() {
        test::RotasAnotaAi(sim, kToken);
        sim.Configura(QStringLiteral("ANOTAAI"));
        TSegredos::Grava(QStringLiteral("ANOTAAI"), QStringLiteral("TOKEN"), kToken);
    }
};

Ambiente& ambiente() {
    static Ambiente a;
    return a;
}

void rodaPedidos(benchmark::State& state, bool idaEVolta) {
    Ambiente& a = ambiente();
    const auto conector = bench::ConectorOuPula(
        state, [](iConexaoPtr c) { return std::make_shared<Integracao::AnotaAi::TIntegracaoAnotaAi>(std::move(c)); });
    if (!conector) return;
    static long n = 0;
    bench::RodaPedidosBench(
        state,
        [&] {
            const long atual = ++n;
            const QByteArray info = pedido(atual);
            const QString id = QStringLiteral("bench-anota-%1").arg(atual);
            if (idaEVolta) test::AdicionaPedidoAnotaAi(a.sim, id, info);
            return std::pair{id, info};
        },
        [&](const std::pair<QString, QByteArray>& e) {
            QString doc;
            if (idaEVolta) {
                if (conector->doCapturaPedidoR4D(e.first, doc) != 200) throw Exception(QStringLiteral("GET recusado"));
            } else {
                doc = documento(e.second);
            }
            conector->doParseJSONPedido(doc);
            conector->doProcessaDelivery();
        });
}

void BM_AnotaAi20ItensLeituraEGravacao(benchmark::State& state) { rodaPedidos(state, false); }
BENCHMARK(BM_AnotaAi20ItensLeituraEGravacao)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AnotaAi20ItensComIdaEVolta(benchmark::State& state) { rodaPedidos(state, true); }
BENCHMARK(BM_AnotaAi20ItensComIdaEVolta)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    bench::TProgramaPedidosBench b{kPrograma, {{QStringLiteral("bench-anota-"), QStringLiteral("bench-anota-cliente")}}};
    b.Base = kBase;
    b.Produtos = kItens;
    b.Opcional = kBase;
    return bench::MainPedidosBench(argc, argv, b);
}
