// links: zunfo_registry
// The customer searches that run on each key press, after a pause of typing: the street
// suggestion of the quick customer form and the board's name-or-phone search, over 100 000
// customers. Each should answer in a few milliseconds; the counter "ms_por_busca" reports it.
//
// It needs a PostgreSQL database with the schema, read from the environment (bench/BenchBanco.h);
// scripts/bench gives it. Its rows belong to company 992 and are removed at the end.
#include "BenchBanco.h"
#include "core/uSessao.h"
#include "registry/uSugestoesCliente.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

using namespace zunfo;
using registry::TSugestoesCliente;

namespace {

constexpr int kEmpresa = 992;
constexpr int kClientes = 100000;

bool exec(const QString& sql) { return bench::ExecutaBench("bench_busca_cliente", sql); }

void limpa() { exec(QStringLiteral("DELETE FROM clientes WHERE emp_001 = %1").arg(kEmpresa)); }

bool prepara() {
    limpa();
    return exec(QStringLiteral(
               "INSERT INTO clientes (cli_001, emp_001, cli_002, cli_012, cli_013, cep_004, cep_003, cidade_desc, uf, cep_002) "
               "SELECT g, %1, (ARRAY['MARIA', 'JOSE', 'ANA', 'JOAO', 'FRANCISCA', 'ANTONIO', 'PAULO', 'LUCIA'])[1 + g % 8] "
               "|| ' ' || (ARRAY['SILVA', 'SANTOS', 'OLIVEIRA', 'SOUZA', 'LIMA', 'PEREIRA', 'COSTA'])[1 + (g / 8) % 7] || ' ' || g, "
               "'119' || lpad(g::text, 8, '0'), '113' || lpad((g * 7)::text, 7, '0'), "
               "(ARRAY['RUA', 'AVENIDA', 'TRAVESSA', 'ALAMEDA'])[1 + g % 4] || ' ' || "
               "(ARRAY['DAS FLORES', 'BRASIL', 'SAO JOAO', 'PAULISTA', 'DOS ANDRADAS', 'XV DE NOVEMBRO'])[1 + (g / 4) % 6] "
               "|| ' ' || (g % 2000), 'BAIRRO ' || (g % 300), 'SAO PAULO', 'SP', lpad((g % 99999)::text, 5, '0') || '-000' "
               "FROM generate_series(1, %2) g")
                    .arg(kEmpresa)
                    .arg(kClientes)) &&
           exec(QStringLiteral("ANALYZE clientes"));
}

template <class F>
void mede(benchmark::State& state, const QStringList& textos, F busca) {
    double total = 0;
    long vezes = 0;
    for (auto _ : state) {
        for (const QString& t : textos) {
            QElapsedTimer relogio;
            relogio.start();
            benchmark::DoNotOptimize(busca(t).size());
            total += relogio.nsecsElapsed() / 1e6;
            ++vezes;
        }
    }
    if (vezes > 0) state.counters["ms_por_busca"] = total / vezes;
}

void BM_SugestaoRua_Digitando(benchmark::State& s) {
    mede(s, {"pau", "paul", "pauli", "paulis", "paulista 1"}, [](const QString& t) { return TSugestoesCliente::Ruas(t); });
}
void BM_NomeOuFone_Nome(benchmark::State& s) {
    mede(s, {"mar", "mari", "maria s", "maria souza 12"}, [](const QString& t) { return TSugestoesCliente::NomeOuFone(t); });
}
void BM_NomeOuFone_Fone(benchmark::State& s) {
    mede(s, {"1190001", "11900012345", "98765"}, [](const QString& t) { return TSugestoesCliente::NomeOuFone(t); });
}

BENCHMARK(BM_SugestaoRua_Digitando)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NomeOuFone_Nome)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NomeOuFone_Fone)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!bench::AbreBancoBench("bench_busca_cliente")) return 1;
    DadosSessao().iEmp = kEmpresa;
    if (!prepara()) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    limpa();
    return 0;
}
