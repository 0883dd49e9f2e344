// links: zunfo_marketplace zunfo_core
// One tick of the main window's marketplace pump, which runs on the user-interface thread of
// every station every 10 s: every platform and every step switched on and nothing waiting,
// over 200 000 finished marketplace sales, 5 000 scheduled orders already made into sales and
// 2 000 integration errors already seen. It must stay well under 20 ms.
//
// It needs a PostgreSQL database with the schema, read from the environment:
//   ZUNFO_BENCH_PGHOST (default 127.0.0.1), ZUNFO_BENCH_PGPORT, ZUNFO_BENCH_PGDATABASE,
//   ZUNFO_BENCH_PGUSER (default postgres), ZUNFO_BENCH_PGPASSWORD.
// The rows it writes belong to company 9 (sale keys from 900000 up, scheduled orders and errors
// marked "bench-") and are removed at the end.
#include "core/uSessao.h"
#include "marketplace/uBombaIntegracao.h"

#include "BenchBanco.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zunfo;

namespace {

constexpr int kEmpresa = 9;
constexpr int kBase = 900000;

bool exec(const QString& sql) { return bench::ExecutaBench("bench_bomba_integracao", sql); }

void limpa() {
    exec(QStringLiteral("DELETE FROM venda WHERE emp_001 = %1").arg(kEmpresa));
    exec(QStringLiteral("DELETE FROM clientes WHERE emp_001 = %1").arg(kEmpresa));
    exec(QStringLiteral("DELETE FROM agendamento WHERE referencia LIKE 'bench-%'"));
    exec(QStringLiteral("DELETE FROM integracao_erro WHERE referencia_pedido LIKE 'bench-%'"));
}

bool dados() {
    return exec(QStringLiteral("INSERT INTO clientes (cli_001, emp_001, cli_002, sit_001, bloqueio_delivery) "
                               "SELECT g, %1, 'CLIENTE ' || g, 4, g % 4 FROM generate_series(1, 20000) g")
                    .arg(kEmpresa)) &&
           exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, sit_001, ven_024, cli_001, ven_009, ven_004, "
                               "b_taxa_entrega, integracao, status_integracao, referencia, referencia_curta, agendamento, "
                               "agendamento_impresso) SELECT %2 + g, %1, CASE WHEN g % 50 = 0 THEN 2 ELSE 1 END, 'D', "
                               "1 + g % 20000, 50, localtimestamp - interval '1 minute' * g, g % 3 <> 0, "
                               "(ARRAY['IFOOD','TAVLIO','DELIVERYMUCH','ANOTAAI','WABIZ'])[1 + g % 5], "
                               "CASE WHEN g % 50 = 0 THEN 'INTEGRADO REJEITADO SUCESSO' ELSE 'INTEGRADO FINALIZADO' END, "
                               "'bench-' || g, (g % 9999)::text, CASE WHEN g % 40 = 0 THEN 1 ELSE 0 END, "
                               "CASE WHEN g % 40 = 0 THEN 1 ELSE 0 END FROM generate_series(1, 200000) g")
                    .arg(kEmpresa)
                    .arg(kBase)) &&
           exec(QStringLiteral("INSERT INTO agendamento (referencia, integracao, status_integracao, id_cliente, "
                               "data_hora_preparo, id_empresa) SELECT 'bench-' || g, CASE WHEN g % 2 = 0 THEN 'IFOOD' "
                               "ELSE 'ANOTAAI' END, 'INTEGRADO', 1 + g, localtimestamp - interval '1 hour' * g, 1 "
                               "FROM generate_series(1, 5000) g")) &&
           exec(QStringLiteral("INSERT INTO integracao_erro (status, integracao, referencia, referencia_pedido) SELECT "
                               "'ERRO VISUALIZADO', 'IFOOD', g::text, 'bench-' || g FROM generate_series(1, 2000) g"));
}

bool configura(const QTemporaryDir& pasta) {
    QFile ini(pasta.filePath(QStringLiteral("Config.ini")));
    if (!ini.open(QIODevice::Append)) return false;
    ini.write("[IFOOD]\r\nHABILITA_INTEGRACAO_IFOOD_DISTRIBUIDO=1\r\nHABILITA_AGENDAMENTO=1\r\n"
              "[DELIVERYMUCH]\r\nHABILITA_INTEGRACAO_DELIVERYMUCH=1\r\n"
              "[TAVLIO]\r\nHABILITA_INTEGRACAO_TAVLIO=1\r\nFORCAR_ACEITE_MANUAL=1\r\n"
              "[ANOTAAI]\r\nHABILITA_AGENDAMENTO=1\r\n"
              "[INTEGRACAO_DELIVERY]\r\nEMITE_ALERTA_SONORO=1\r\nRECUSA_PEDIDO_AUTOMATICAMENTE=1\r\n"
              "ACEITAR_PEDIDO_AUTOMATICAMENTE=1\r\n");
    return true;
}

void BM_TickBombaIntegracao(benchmark::State& state) {
    int telas = 0;
    TServicosBomba& s = TBombaIntegracao::Servicos();
    s.PintaStatus = [](TPlataformaIntegracao, bool) {};
    s.TelaPedidos = [&](TTipoPedidoIntegracao, const QString&, bool, bool) { ++telas; };
    s.TelaCancelamento = [&](int) { ++telas; };
    s.TelaErros = [&] { ++telas; };
    for (auto _ : state) TBombaIntegracao::ExecutaCiclo();
    state.counters["telas"] = double(telas);  // nothing waiting: 0
}
BENCHMARK(BM_TickBombaIntegracao)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir pasta;
    if (!bench::EstacaoBench(pasta, "BENCH") || !configura(pasta)) return 1;
    if (!bench::AbreBancoBench("bench_bomba_integracao")) return 1;
    DadosSessao().iEmp = kEmpresa;
    DadosSessao().iIDCaixa = 1;
    limpa();
    if (!dados()) return 1;
    exec(QStringLiteral("VACUUM ANALYZE venda, clientes, agendamento, integracao_erro"));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    limpa();
    return 0;
}
