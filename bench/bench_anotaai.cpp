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
#include "core/uPaths.h"
#include "core/uSegredos.h"
#include "marketplace/anotaai/Integracao.AnotaAi.h"
#include "support/SimuladorAnotaAi.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zunfo;

namespace {

constexpr int kBase = 910000;
constexpr int kItens = 20;
const char* const kPrograma = "bench_anotaai";
const QString kToken = QStringLiteral("token-de-bench-anotaai");

bool exec(const QString& sql) { return bench::ExecutaBench(kPrograma, sql); }

void limpa(const bench::TLimpezaPedidos& pedidos) {
    pedidos.Limpa();
    const QString b = QString::number(kBase);
    exec("DELETE FROM materiais WHERE mat_001 >= " + b);
    exec("DELETE FROM opcional WHERE id_opcional >= " + b);
    exec("DELETE FROM caixa WHERE id_caixa >= " + b);
}

bool prepara() {
    const QString b = QString::number(kBase);
    return exec("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, mat_021, sit_001) "
                "SELECT " + b + " + g, 1, 'PRODUTO BENCH ' || g, (" + b + " + g)::text, 1, 4 "
                "FROM generate_series(1, " + QString::number(kItens) + ") g") &&
           exec("INSERT INTO opcional (id_opcional, descricao, valor) VALUES (" + b + ", 'BORDA', 5)") &&
           exec("INSERT INTO caixa (id_caixa, id_empresa, data_abertura, hora_abertura, id_situacao, id_usuario) VALUES (" +
                b + ", 1, localtimestamp, localtime, 4, 1)") &&
           exec(QStringLiteral("ANALYZE materiais, opcional, formapgto, venda, vendaitem, clientes"));
}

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
    QTemporaryDir home;
    test::TSimuladorMarketplace sim;
    Ambiente() {
        bench::EstacaoBench(home, "BENCH");
        Paths::Reset();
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
    std::shared_ptr<Integracao::AnotaAi::TIntegracaoAnotaAi> conector;
    try {
        conector = std::make_shared<Integracao::AnotaAi::TIntegracaoAnotaAi>(bench::ConexaoBench());
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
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
    QCoreApplication app(argc, argv);
    if (!bench::AbreBancoBench(kPrograma)) return 1;
    const bench::TLimpezaPedidos pedidos(kPrograma, QStringLiteral("bench-anota-"), QStringLiteral("bench-anota-cliente"));
    limpa(pedidos);
    if (!prepara()) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    limpa(pedidos);
    return 0;
}
