// links: zunfo_admin zunfo_core
// A state's IBPT table of 15 000 rows in the public CSV layout read and loaded into ibpt in
// one transaction (batched inserts) on the local server: the whole must stay under 1 s.
//
// It needs a PostgreSQL database with the schema, read from the environment:
//   ZUNFO_BENCH_PGHOST (default 127.0.0.1), ZUNFO_BENCH_PGPORT, ZUNFO_BENCH_PGDATABASE,
//   ZUNFO_BENCH_PGUSER (default postgres), ZUNFO_BENCH_PGPASSWORD.
// The rows of ibpt in that database are replaced, and removed at the end.
#include "admin/uTabelasFiscais.h"
#include "core/uZOReIBPTax.h"

#include "../tests/support/TabelaIBPTGerada.h"
#include "BenchBanco.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace zunfo;

namespace {

const QByteArray& arquivo() {
    static const QByteArray a = test::TabelaIBPTGerada(15000, true);
    return a;
}

void BM_LeArquivoIBPT(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(TZOReIBPTax::Le(arquivo()));
}
BENCHMARK(BM_LeArquivoIBPT)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LeEGravaIBPT(benchmark::State& state) {
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("TabelaIBPT.csv"));
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(arquivo()) != arquivo().size()) {
        state.SkipWithError("cannot write the file");
        return;
    }
    f.close();
    for (auto _ : state) {
        TZOReIBPTax leitor;
        leitor.AbrirTabela(caminho);
        const admin::TTabelasFiscais::TContagem c = admin::TTabelasFiscais::GravaIBPT(leitor);
        if (c.inseridos != 15000) state.SkipWithError("rows missing");
    }
}
BENCHMARK(BM_LeEGravaIBPT)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!bench::AbreBancoBench("bench_tabela_ibpt")) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QSqlQuery(MainDatabase()).exec(QStringLiteral("DELETE FROM ibpt"));
    return 0;
}
