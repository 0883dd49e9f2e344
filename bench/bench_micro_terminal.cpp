// links: zunfo_sales zunfo_core zunfo_test_support
// A waiter's Enter on the quantity at a keypad micro-terminal, up to the prompt for the next
// product: the key over loopback (VT100), the dialogue, the open check under the table's lock,
// the sale lookup, the product lookup with its prices, the line through the shared line routine
// (sale row locked, next line number, insert, total stored) and the prompt back on the display.
// Ten terminals typing at once stay responsive when one such line takes well under 30 ms.
//
// It needs a PostgreSQL database with the schema, read from the environment:
//   ZUNFO_BENCH_PGHOST (default 127.0.0.1), ZUNFO_BENCH_PGPORT, ZUNFO_BENCH_PGDATABASE,
//   ZUNFO_BENCH_PGUSER (default postgres), ZUNFO_BENCH_PGPASSWORD.
// The rows it writes belong to company 9 and are removed at the end.
#include "core/uDm.h"
#include "core/uMainDatabase.h"
#include "core/uPostagemSessao.h"
#include "core/uSessao.h"
#include "sales/uMicroTerminal.h"
#include "sales/uZOReMTer.h"
#include "support/SimuladorMicroTerminal.h"

#include "BenchBanco.h"

#include <QCoreApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <memory>

using namespace zunfo;
using zunfo::test::SimuladorMicroTerminal;

namespace {

constexpr int kEmpresa = 9;
const char* const kPrograma = "bench_micro_terminal";

bool exec(const QString& sql) { return bench::ExecutaBench(kPrograma, sql); }

void limpa() { bench::LimpaEmpresa(kPrograma, kEmpresa, {"vendaitem", "venda", "materiais", "mesa"}); }

bool dados() {
    return exec(QStringLiteral("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, mat_008, sit_001) "
                               "SELECT g, %1, 'PRODUTO ' || g, (1000 + g)::text, 10 + g % 7, 4 "
                               "FROM generate_series(1, 500) g")
                    .arg(kEmpresa)) &&
           exec(QStringLiteral("INSERT INTO mesa (mes_001, emp_001, mes_003, sit_001) "
                               "SELECT 900 + g, %1, g, 4 FROM generate_series(1, 40) g")
                    .arg(kEmpresa));
}

std::unique_ptr<vendas::TMicroTerminal> g_servidor;
std::unique_ptr<SimuladorMicroTerminal> g_terminal;

bool espera(const char* texto) { return g_terminal->EsperaDisplay(QString::fromLatin1(texto), 10000); }

void BM_LinhaPorTerminal(benchmark::State& state) {
    SimuladorMicroTerminal& t = *g_terminal;
    t.Esc();
    if (!espera("MESA")) {
        state.SkipWithError("no table prompt");
        return;
    }
    t.Confirma(QStringLiteral("12"));
    if (!espera("PRODUTO")) {
        state.SkipWithError("no product prompt");
        return;
    }
    int k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        t.Confirma(QString::number(1001 + (k++ % 500)));
        espera("QTDE");
        t.Digita(QStringLiteral("2"));
        state.ResumeTiming();
        t.Tecla(13, false);
        if (!espera("PRODUTO")) {
            state.SkipWithError("the line was not confirmed");
            break;
        }
    }
    state.counters["linhas"] = double(k);
}
BENCHMARK(BM_LinhaPorTerminal)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir pasta;
    if (!bench::EstacaoBench(pasta, "BENCHMICROTERMINAL")) return 1;
    QFile ini(pasta.filePath(QStringLiteral("Config.ini")));
    if (!ini.open(QIODevice::Append)) return 1;
    ini.write("[TERMINAL]\r\nATIVA_MICRO_TERMINAL=1\r\nPORTA=0\r\nPROTOCOLO=1\r\nCONTROLA_VENDA=1\r\nTEXTO_MESA=MESA\r\n"
              "TEXTO_PRODUTO=PRODUTO\r\nTEXTO_QUANTIDADE=QTDE\r\nLOOP_PEDIDO=1\r\n");
    ini.close();
    if (!bench::AbreBancoBench(kPrograma)) return 1;
    SetProvedorSessaoPostagem([] { return TSessaoPostagem{kEmpresa, 1}; });
    Projeto& p = DadosSessao();
    p.iEmp = kEmpresa;
    p.iUsuario = 1;
    p.iIDCaixa = 1;
    limpa();
    if (!dados()) return 1;
    int rc = 0;
    {
        Tdm modulo;
        g_servidor = std::make_unique<vendas::TMicroTerminal>();
        g_servidor->Instala();
        if (!g_servidor->AjustaMicroTerminal()) return 1;
        g_terminal = std::make_unique<SimuladorMicroTerminal>(SimuladorMicroTerminal::TProtocolo::VT100,
                                                              QStringLiteral("127.0.0.2"));
        if (!g_terminal->Conecta(g_servidor->Servidor().PortaEscutando()) || !espera("MESA")) {
            std::fprintf(stderr, "%s: the terminal did not connect\n", kPrograma);
            rc = 1;
        } else {
            benchmark::Initialize(&argc, argv);
            benchmark::RunSpecifiedBenchmarks();
            benchmark::Shutdown();
        }
        modulo.FFinalizarTerminais = true;
        g_terminal.reset();
        g_servidor.reset();
    }
    limpa();
    return rc;
}
