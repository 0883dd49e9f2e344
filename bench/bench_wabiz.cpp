// links: zunfo_marketplace zunfo_test_support
// A WaBiz order into one sale: a 20-product delivery order (each product with an add-on, one
// card payment) read from the pending-orders document into the order model and stored as one
// sale by the order writer, on one connection kept open as the cycle keeps it
// ("LeituraEGravacao": a few milliseconds); and the same with the pending orders fetched from
// the platform's simulator over HTTPS first ("ComIdaEVolta": plus the round trip). Every
// iteration is a new order. Counter "instrucoes_por_pedido": the statements of one order.
//
// It needs a PostgreSQL database with the schema, read from the environment (bench/BenchBanco.h);
// scripts/bench gives it. Its catalogue rows use keys from 920000, its orders the references
// "bench-wabiz-N"; all of them are removed at the end, with the default rows the writer made.
#include "BenchMarketplace.h"
#include "core/uConfigIni.h"
#include "core/uSegredos.h"
#include "marketplace/wabiz/Integracao.WaBiz.h"
#include "support/SimuladorWaBiz.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>

using namespace zunfo;

namespace {

constexpr int kBase = 920000;
constexpr int kItens = 20;
const char* const kPrograma = "bench_wabiz";
const QString kUsuario = QStringLiteral("usuario-bench");
const QString kSenha = QStringLiteral("senha-de-bench-wabiz");
const QString kFone = QStringLiteral("5511900009999");

QJsonObject pedido(long n) {
    QJsonArray produtos;
    for (int i = 1; i <= kItens; ++i)
        produtos.append(QJsonObject{
            {"qty", 1},
            {"price", 20},
            {"parts", QJsonArray{QJsonObject{
                          {"externalCode", QStringLiteral("P%1").arg(kBase + i)},
                          {"name", QStringLiteral("Produto %1").arg(i)},
                          {"customization",
                           QJsonObject{{"additionals",
                                        QJsonArray{QJsonObject{{"name", "Extras"},
                                                               {"options", QJsonArray{QJsonObject{
                                                                               {"externalCode", QStringLiteral("O%1").arg(kBase)},
                                                                               {"name", "Borda"},
                                                                               {"price", 5}}}}}}}}}}}}});
    return QJsonObject{
        {"internalKey", QStringLiteral("bench-wabiz-%1").arg(n)},
        {"orderNumber", qint64(1000 + n % 9000)},
        {"dateTime", "2026-12-20T19:45:00-03:00"},
        {"total", 25.0 * kItens + 7},
        {"customer", QJsonObject{{"name", "cliente bench"}, {"phoneCode", "55"}, {"phoneNumber", "11900009999"}}},
        {"service", QJsonObject{{"type", "delivery"},
                                {"delivery", QJsonObject{{"address", "rua do bench"}, {"number", "1"}, {"tax", 7},
                                                         {"payment", QJsonObject{{"name", "Cartao"}, {"externalCode", "1"},
                                                                                 {"value", 25.0 * kItens + 7}}}}}}},
        {"items", QJsonArray{QJsonObject{{"groupName", "Lanches"}, {"groupExternalCode", ""}, {"products", produtos}}}},
    };
}

struct Ambiente {
    test::TSimuladorMarketplace sim;
    Ambiente() {
        test::RotasWaBiz(sim, kUsuario, kSenha);
        sim.Configura(QStringLiteral("WABIZ"));
        TSegredos::Grava(QStringLiteral("WABIZ"), QStringLiteral("PASSWORD_RESTAURANTE"), kSenha);
        TConfigIni::GravaString(QStringLiteral("WABIZ"), QStringLiteral("USER_RESTAURANTE"), kUsuario);
    }
};

Ambiente& ambiente() {
    static Ambiente a;
    return a;
}

void rodaPedidos(benchmark::State& state, bool idaEVolta) {
    Ambiente& a = ambiente();
    const auto conector = bench::ConectorOuPula(state, [](iConexaoPtr c) {
        auto w = std::make_shared<Integracao::WaBiz::TIntegracaoWaBiz>(std::move(c));
        w->doGeraToken();
        return w;
    });
    if (!conector) return;
    static long n = 0;
    bench::RodaPedidosBench(
        state,
        [&] {
            const QJsonObject o = pedido(++n);
            // The platform lists only this iteration's order.
            a.sim.ComEstado([](test::TEstadoSimulado& e) { e.Pedidos.clear(); });
            if (idaEVolta)
                test::AdicionaPedidoWaBiz(a.sim, o.value("internalKey").toString(), o.value("orderNumber").toInteger(),
                                          QJsonDocument(o).toJson(QJsonDocument::Compact));
            return QString::fromUtf8(QJsonDocument(QJsonArray{o}).toJson(QJsonDocument::Compact));
        },
        [&](QString doc) {
            if (idaEVolta && conector->doCapturaPollingPedidosR4D(doc) != 200) throw Exception(QStringLiteral("GET recusado"));
            conector->doParseJSONPedido(doc);
            conector->doProcessaDelivery();
        });
}

void BM_WaBiz20ItensLeituraEGravacao(benchmark::State& state) { rodaPedidos(state, false); }
BENCHMARK(BM_WaBiz20ItensLeituraEGravacao)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WaBiz20ItensComIdaEVolta(benchmark::State& state) { rodaPedidos(state, true); }
BENCHMARK(BM_WaBiz20ItensComIdaEVolta)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    bench::TProgramaPedidosBench b{kPrograma, {{QStringLiteral("bench-wabiz-"), QStringLiteral("sem-id-na-wabiz")}}};
    b.Base = kBase;
    b.Produtos = kItens;
    b.Opcional = kBase;
    // A WaBiz customer has no platform id: found by the benchmark's phone.
    b.Limpa = [] { bench::ExecutaBench(kPrograma, "DELETE FROM clientes WHERE cli_012 = '" + kFone + "'"); };
    return bench::MainPedidosBench(argc, argv, b);
}
