// links: zunfo_core
// Cost the SQL trace adds to each statement: building the traced text (parameters, masked
// passwords) and one buffered event, the file write of every 500th included. It runs on the
// thread of every statement, so it must stay a few microseconds, far below a round trip.
#include "core/uPaths.h"
#include "core/uSqlTrace.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zunfo;

namespace {

const QString kSql = QStringLiteral(
    "UPDATE vendaitem SET ite_008 = :impresso, ite_011 = :aguarda WHERE ven_001 = :venda AND ite_001 = :item AND emp_001 = :empresa");
const QStringList kNomes{QStringLiteral("impresso"), QStringLiteral("aguarda"), QStringLiteral("venda"), QStringLiteral("item"),
                         QStringLiteral("empresa")};
const QVector<QVariant> kValores{QStringLiteral("S"), QStringLiteral("N"), 123456, 3, 1};

void BM_TextoDoEvento(benchmark::State& state) {
    for (auto _ : state) {
        QString texto = TSqlTrace::MascaraSenhas(TSqlTrace::TextoComParametros(kSql, kNomes, kValores));
        benchmark::DoNotOptimize(texto);
    }
}
BENCHMARK(BM_TextoDoEvento);

void BM_EventoComGravacaoACada500(benchmark::State& state) {
    QTemporaryDir home;
    qputenv("ZUNFO_HOME", home.path().toUtf8());
    Paths::Reset();
    TSqlTrace trace;
    trace.Configura(1, 120, 500, 0);
    trace.Ativa();
    const QString texto = TSqlTrace::TextoComParametros(kSql, kNomes, kValores);
    for (auto _ : state) trace.Registra(texto, TTraceFlag::tfQExecute);
    trace.Descarrega();
}
BENCHMARK(BM_EventoComGravacaoACada500);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
