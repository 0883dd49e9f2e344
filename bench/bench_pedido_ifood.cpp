// links: zunfo_marketplace zunfo_core
// One iFood order document of 20 items (pizzas in halves with an add-on, products with a package
// part, drinks) and two payments: read into the order model (the catalogue lookups on one
// connection kept open, as the monitor keeps it), and read and stored as one delivery sale;
// also one poll of 100 events read and recorded. Reports milliseconds and the statements of one
// order ("instrucoes_por_pedido"), and each against a floor measured in the same run: the order
// over its rows written as plain INSERTs in one transaction ("razao_pedido_piso"), the poll over
// 100 plain autocommitted INSERTs of its events ("razao_polling_piso").
//
// It needs a PostgreSQL database with the schema (bench/BenchBanco.h; scripts/bench gives it).
// Its rows use keys from 910000, its orders the references "bench-ifood-N" and its events the ids
// "bench-ifood-ev-"; all are removed at the end.
#include "BenchMarketplace.h"
#include "marketplace/Integracao.CRUD.h"
#include "marketplace/ifood/Integracao.IFOOD.h"

#include <QDateTime>
#include <QElapsedTimer>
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

// The rows the order's sale holds: the sale, its lines, add-ons, package parts and advance
// payments, and its customer.
int linhasDoPedido(QSqlDatabase db, const QString& referencia) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "SELECT 2 + (SELECT count(*) FROM vendaitem i WHERE i.ven_001 = v.ven_001 AND i.emp_001 = v.emp_001) "
        "+ (SELECT count(*) FROM vendaitemopcional o WHERE o.id_venda = v.ven_001) "
        "+ (SELECT count(*) FROM vendaitem_pacote p WHERE p.id_venda = v.ven_001) "
        "+ (SELECT count(*) FROM venda_pag_antecipado a WHERE a.id_venda = v.ven_001) FROM venda v WHERE v.referencia = ?"));
    q.addBindValue(referencia);
    return q.exec() && q.next() ? q.value(0).toInt() : 0;
}

// The floor of an order: as many plain single-row INSERTs as the rows it wrote, in one
// transaction on the same connection. Answers the seconds.
double pisoPedido(QSqlDatabase db, int linhas, long rodada) {
    QElapsedTimer t;
    t.start();
    db.transaction();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO bench_base_pedido (a, b, c, d, e, f, g, h, i, j) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, localtimestamp, ?, ?)"));
    for (int i = 0; i < linhas; ++i) {
        for (const QVariant& v : {QVariant(qlonglong(rodada)), QVariant(i), QVariant(kBase), QVariant(2.5 * i), QVariant(10.0),
                                  QVariant(QStringLiteral("BENCH")), QVariant(QStringLiteral("S")), QVariant(true), QVariant(1)})
            q.addBindValue(v);
        q.exec();
    }
    db.commit();
    return double(t.nsecsElapsed()) / 1e9;
}

void BM_LeituraEGravacaoPedido20Itens(benchmark::State& state) {
    const iConexaoPtr conexao = bench::ConexaoOuPula(state);
    if (!conexao) return;
    TIntegracaoIFOOD ifood{TIntegracaoIFOOD::TSoEndereco{}};
    ifood.SetConexao(conexao);
    static long n = 0;
    bench::ContaInstrucoes conta;
    double sLeitura = 0, sGravacao = 0, sPiso = 0;
    long pedidos = 0, linhas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString json = documento(++n);
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        SetStatementObserver(&conta);
        try {
            ifood.doParseJSONPedido(json);
            sLeitura += double(t.nsecsElapsed()) / 1e9;
            t.restart();
            TIntegracaoCRUD crud(conexao, ifood.Pedido());
            crud.IsPedidoGravado();
            sGravacao += double(t.nsecsElapsed()) / 1e9;
        } catch (const std::exception& e) {
            SetStatementObserver(nullptr);
            state.SkipWithError(e.what());
            return;
        }
        SetStatementObserver(nullptr);
        state.PauseTiming();
        const int l = linhasDoPedido(conexao->RetornaConexao(), QStringLiteral("bench-ifood-%1").arg(n));
        sPiso += pisoPedido(conexao->RetornaConexao(), l, n);
        linhas += l;
        ++pedidos;
        state.ResumeTiming();
    }
    if (pedidos == 0 || sPiso <= 0) return;
    state.counters["instrucoes_por_pedido"] = double(conta.total) / pedidos;
    state.counters["linhas_por_pedido"] = double(linhas) / pedidos;
    state.counters["leitura_ms"] = 1e3 * sLeitura / pedidos;
    state.counters["gravacao_ms"] = 1e3 * sGravacao / pedidos;
    state.counters["piso_ms"] = 1e3 * sPiso / pedidos;
    // Reading and storing the order over its rows written as plain INSERTs: at most 2 is the target.
    state.counters["razao_pedido_piso"] = (sLeitura + sGravacao) / sPiso;
    state.counters["razao_gravacao_piso"] = sGravacao / sPiso;
}
BENCHMARK(BM_LeituraEGravacaoPedido20Itens)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor of a poll: one plain autocommitted INSERT per event into the events' table on the
// same connection, each row with an event of the same size. Answers the seconds.
double pisoPolling(QSqlDatabase db, const QStringList& eventos, long lote) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO integracao_log_eventos (status, id_evento, referencia_pedido, integracao, "
                             "data_hora, json_integracao) VALUES (?, ?, ?, 'IFOOD', localtimestamp, ?)"));
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < eventos.size(); ++i) {
        q.addBindValue(QStringLiteral("PLACED"));
        q.addBindValue(QStringLiteral("bench-ifood-ev-piso-%1-%2").arg(lote).arg(i));
        q.addBindValue(QStringLiteral("bench-ifood-x-%1").arg(i));
        q.addBindValue(eventos[i]);
        q.exec();
    }
    return double(t.nsecsElapsed()) / 1e9;
}

void BM_Polling100Eventos(benchmark::State& state) {
    const iConexaoPtr conexao = bench::ConexaoOuPula(state);
    if (!conexao) return;
    TIntegracaoIFOOD ifood{TIntegracaoIFOOD::TSoEndereco{}};
    ifood.SetConexao(conexao);
    static long lote = 0;
    double sPolling = 0, sPiso = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++lote;
        QJsonArray eventos;
        QStringList textos;
        for (int i = 0; i < 100; ++i) {
            const QJsonObject e{{"id", QStringLiteral("bench-ifood-ev-%1-%2").arg(lote).arg(i)},
                                {"code", i % 2 ? "CFM" : "PLC"}, {"fullCode", i % 2 ? "CONFIRMED" : "PLACED"},
                                {"orderId", QStringLiteral("bench-ifood-x-%1").arg(i)},
                                {"createdAt", QDateTime::currentDateTimeUtc().addMSecs(i).toString(Qt::ISODateWithMs)}};
            eventos.append(e);
            textos << QString::fromUtf8(QJsonDocument(e).toJson(QJsonDocument::Compact));
        }
        const QString json = QString::fromUtf8(QJsonDocument(eventos).toJson(QJsonDocument::Compact));
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        try {
            ifood.doParseJSONPollingPedidos(json);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
        sPolling += double(t.nsecsElapsed()) / 1e9;
        state.PauseTiming();
        sPiso += pisoPolling(conexao->RetornaConexao(), textos, lote);
        state.ResumeTiming();
    }
    if (sPiso <= 0) return;
    state.counters["piso_ms"] = benchmark::Counter(1e3 * sPiso, benchmark::Counter::kAvgIterations);
    // The poll over 100 plain INSERTs: at most 3 is the target.
    state.counters["razao_polling_piso"] = sPolling / sPiso;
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
    b.Prepara = [base, prepara = b.Prepara] {
        return prepara() && bench::ExecutaBench(kPrograma, QStringLiteral("DROP TABLE IF EXISTS bench_base_pedido")) &&
               bench::ExecutaBench(kPrograma, QStringLiteral("CREATE TABLE bench_base_pedido (id bigint GENERATED BY "
                                                             "DEFAULT AS IDENTITY PRIMARY KEY, a integer, b integer, "
                                                             "c integer, d numeric(18,4), e numeric(18,4), f varchar(60), "
                                                             "g varchar(1), h timestamp, i boolean, j integer)"));
    };
    b.Limpa = [base] {
        bench::ExecutaBench(kPrograma, QStringLiteral("DROP TABLE IF EXISTS bench_base_pedido"));
        bench::ExecutaBench(kPrograma, "DELETE FROM formapgto WHERE for_001 >= " + base);
        bench::ExecutaBench(kPrograma, QStringLiteral("DELETE FROM integracao_log_eventos WHERE id_evento LIKE 'bench-ifood-ev-%'"));
    };
    return bench::MainPedidosBench(argc, argv, b);
}
