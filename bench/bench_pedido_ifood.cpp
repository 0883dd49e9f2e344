// links: zunfo_marketplace zunfo_core
// One iFood order document of 20 items (pizzas in halves with an add-on, products with a package
// part, drinks) and two payments: read into the order model (the catalogue lookups on one
// connection kept open, as the monitor keeps it), and read and stored as one delivery sale;
// also one poll of 100 events read and recorded. Reports milliseconds and the statements of one
// order ("instrucoes_por_pedido").
//
// It needs a PostgreSQL database with the schema (bench/BenchBanco.h; scripts/bench gives it).
// Its rows use keys from 910000, its orders the references "bench-ifood-N" and its events the ids
// "bench-ifood-ev-"; all are removed at the end.
#include "BenchMarketplace.h"
#include "marketplace/Integracao.CRUD.h"
#include "marketplace/ifood/Integracao.IFOOD.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>

using namespace zunfo;
using zunfo::Integracao::TIntegracaoCRUD;
using zunfo::Integracao::IFOOD::TIntegracaoIFOOD;

namespace {

constexpr int kBase = 910000;
const char* const kPrograma = "bench_pedido_ifood";

QString codigo(int n) { return QString::number(kBase + n); }

QJsonObject opcao(const QString& c, double preco) {
    return QJsonObject{{"externalCode", c}, {"name", "OPCAO " + c}, {"quantity", 1}, {"price", preco}, {"unitPrice", preco}};
}

// 8 pizzas in halves with a border, 6 products with a package part, 6 drinks; two payments.
QString documento(long n) {
    QJsonArray itens;
    double total = 0;
    for (int i = 0; i < 8; ++i) {
        itens.append(QJsonObject{{"externalCode", "TG1"}, {"name", "PIZZA GRANDE"}, {"quantity", 1}, {"unitPrice", 0},
                                 {"price", 0}, {"optionsPrice", 45.0}, {"totalPrice", 45.0}, {"observations", "bem assada"},
                                 {"options", QJsonArray{opcao("P" + codigo(1 + i), 20), opcao("P" + codigo(2 + i), 20),
                                                        opcao("O" + codigo(1), 5)}}});
        total += 45;
    }
    for (int i = 0; i < 6; ++i) {
        itens.append(QJsonObject{{"externalCode", "P" + codigo(11 + i)}, {"name", "COMBO"}, {"quantity", 1}, {"unitPrice", 30},
                                 {"price", 30}, {"optionsPrice", 0}, {"totalPrice", 30}, {"observations", ""},
                                 {"options", QJsonArray{opcao("P" + codigo(17), 0)}}});
        total += 30;
    }
    for (int i = 0; i < 6; ++i) {
        itens.append(QJsonObject{{"externalCode", "P" + codigo(18 + i % 3)}, {"name", "BEBIDA"}, {"quantity", 2},
                                 {"unitPrice", 6}, {"price", 12}, {"optionsPrice", 0}, {"totalPrice", 12},
                                 {"observations", ""}, {"options", QJsonArray{}}});
        total += 12;
    }
    const QString agora = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    const QJsonObject o{
        {"id", QStringLiteral("bench-ifood-%1").arg(n)}, {"displayId", QString::number(1000 + n % 9000)},
        {"orderType", "DELIVERY"}, {"orderTiming", "IMMEDIATE"}, {"createdAt", agora}, {"preparationStartDateTime", agora},
        {"customer", QJsonObject{{"id", "bench-ifood-cliente"}, {"name", "CLIENTE BENCH"}, {"ordersCountOnMerchant", 3},
                                 {"phone", QJsonObject{{"number", "11900000000"}, {"localizer", "12345678"}}}}},
        {"delivery", QJsonObject{{"deliveredBy", "MERCHANT"}, {"deliveryDateTime", agora}, {"observations", "portao azul"},
                                 {"deliveryAddress", QJsonObject{{"streetName", "RUA DO BENCH"}, {"streetNumber", "1"},
                                                                 {"neighborhood", "CENTRO"}, {"city", "SAO PAULO"},
                                                                 {"state", "SP"}, {"postalCode", "01010-000"}}}}},
        {"items", itens},
        {"total", QJsonObject{{"subTotal", total}, {"deliveryFee", 7.0}, {"orderAmount", total + 7}}},
        {"payments", QJsonObject{{"methods", QJsonArray{QJsonObject{{"method", "CREDIT"}, {"type", "ONLINE"}, {"value", total - 43},
                                                                    {"card", QJsonObject{{"brand", "VISA"}}}},
                                                        QJsonObject{{"method", "CASH"}, {"type", "OFFLINE"}, {"value", 50.0},
                                                                    {"cash", QJsonObject{{"changeFor", 100.0}}}}}}}}};
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

void BM_LeituraPedido20Itens(benchmark::State& state) {
    const iConexaoPtr conexao = bench::ConexaoOuPula(state);
    if (!conexao) return;
    TIntegracaoIFOOD ifood{TIntegracaoIFOOD::TSoEndereco{}};
    ifood.SetConexao(conexao);
    const QString json = documento(0);
    for (auto _ : state) {
        try {
            ifood.doParseJSONPedido(json);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
        benchmark::DoNotOptimize(ifood.Pedido());
    }
}
BENCHMARK(BM_LeituraPedido20Itens)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LeituraEGravacaoPedido20Itens(benchmark::State& state) {
    const iConexaoPtr conexao = bench::ConexaoOuPula(state);
    if (!conexao) return;
    TIntegracaoIFOOD ifood{TIntegracaoIFOOD::TSoEndereco{}};
    ifood.SetConexao(conexao);
    static long n = 0;
    bench::RodaPedidosBench(
        state, [] { return documento(++n); },
        [&](const QString& json) {
            ifood.doParseJSONPedido(json);
            TIntegracaoCRUD crud(conexao, ifood.Pedido());
            crud.IsPedidoGravado();
        });
}
BENCHMARK(BM_LeituraEGravacaoPedido20Itens)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Polling100Eventos(benchmark::State& state) {
    const iConexaoPtr conexao = bench::ConexaoOuPula(state);
    if (!conexao) return;
    TIntegracaoIFOOD ifood{TIntegracaoIFOOD::TSoEndereco{}};
    ifood.SetConexao(conexao);
    static long lote = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++lote;
        QJsonArray eventos;
        for (int i = 0; i < 100; ++i)
            eventos.append(QJsonObject{{"id", QStringLiteral("bench-ifood-ev-%1-%2").arg(lote).arg(i)},
                                       {"code", i % 2 ? "CFM" : "PLC"}, {"fullCode", i % 2 ? "CONFIRMED" : "PLACED"},
                                       {"orderId", QStringLiteral("bench-ifood-x-%1").arg(i)},
                                       {"createdAt", QDateTime::currentDateTimeUtc().addMSecs(i).toString(Qt::ISODateWithMs)}});
        const QString json = QString::fromUtf8(QJsonDocument(eventos).toJson(QJsonDocument::Compact));
        state.ResumeTiming();
        try {
            ifood.doParseJSONPollingPedidos(json);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
    }
}
BENCHMARK(BM_Polling100Eventos)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    bench::TProgramaPedidosBench b{kPrograma, {{QStringLiteral("bench-ifood-"), QStringLiteral("bench-ifood-cliente")}}};
    b.Base = kBase;
    b.ColunasExtras = QStringLiteral(", fracionado");
    b.ValoresExtras = QStringLiteral(", g <= 10");
    const QString base = QString::number(kBase);
    b.Prepara = [base] {
        return bench::ExecutaBench(kPrograma, "INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo, ifood) VALUES (" +
                                                  base + " + 1, 1, 'DINHEIRO BENCH', 1, 'DIN'), (" + base +
                                                  " + 2, 1, 'CREDITO BENCH', 3, 'VISA - CREDIT')");
    };
    b.Limpa = [base] {
        bench::ExecutaBench(kPrograma, "DELETE FROM formapgto WHERE for_001 >= " + base);
        bench::ExecutaBench(kPrograma, QStringLiteral("DELETE FROM integracao_log_eventos WHERE id_evento LIKE 'bench-ifood-ev-%'"));
    };
    return bench::MainPedidosBench(argc, argv, b);
}
