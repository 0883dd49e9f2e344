// links: zunfo_fiscal_nfe zunfo_fiscal_base
// Writing the XML of a document: a 20-item NFC-e, the consumer invoice every checkout issues
// while the customer waits (it should take well under a millisecond), and a 990-item NF-e,
// the largest document the layout allows.
#include "BenchNFe.h"
#include "fiscal/nfe/uNFeXmlWriter.h"

#include <benchmark/benchmark.h>

using namespace zunfo;
using zunfo::bench::Preencher;

namespace {

void Escrever(benchmark::State& state, int modelo) {
    TNFe nfe;
    Preencher(nfe, modelo, static_cast<int>(state.range(0)));
    TNFeXmlWriter escritor(nfe);
    qsizetype tamanho = 0;
    for (auto _ : state) {
        escritor.GerarXml();
        const QString xml = escritor.Document().Xml();
        tamanho = xml.size();
        benchmark::DoNotOptimize(tamanho);
    }
    if (!escritor.ListaDeAlertas.isEmpty()) state.SkipWithError("the document has alerts");
    state.SetBytesProcessed(state.iterations() * tamanho);
}

void BM_EscreverNFCe(benchmark::State& state) { Escrever(state, 65); }
BENCHMARK(BM_EscreverNFCe)->Arg(20)->Unit(benchmark::kMicrosecond);

void BM_EscreverNFe(benchmark::State& state) { Escrever(state, 55); }
BENCHMARK(BM_EscreverNFe)->Arg(990)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
