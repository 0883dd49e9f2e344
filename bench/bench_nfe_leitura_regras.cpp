// links: zunfo_fiscal_nfe zunfo_fiscal_base
// Reading a document back and checking the business rules: the rules run on every NFC-e a
// checkout issues (a 20-item one should take well under 0.2 ms), the largest NF-e the layout
// allows (990 items) is what a supplier's invoice import may read and check.
#include "BenchNFe.h"
#include "fiscal/nfe/uNFeValidarRegras.h"
#include "fiscal/nfe/uNFeXmlReader.h"
#include "fiscal/nfe/uNFeXmlWriter.h"

#include <benchmark/benchmark.h>

using namespace zunfo;
using zunfo::bench::Preencher;

namespace {

// The totals of the items as the rules sum them, so the rules meet a clean document.
void Totalizar(TNFe& n) {
    TICMSTot& t = n.Total.ICMSTot;
    for (const TDetCollectionItem& d : n.Det) {
        t.vBC += d.Imposto.ICMS.vBC;
        t.vICMS += d.Imposto.ICMS.vICMS;
        t.vPIS += d.Imposto.PIS.vPIS;
        t.vCOFINS += d.Imposto.COFINS.vCOFINS;
        t.vTotTrib += d.Imposto.vTotTrib;
    }
    if (n.Ide.modelo == 65) {
        n.Transp.modFrete = mfSemFrete;
        n.Dest.indIEDest = inNaoContribuinte;
    }
}

void Regras(benchmark::State& state, int modelo) {
    TNFe nfe;
    Preencher(nfe, modelo, static_cast<int>(state.range(0)));
    Totalizar(nfe);
    TNFeXmlWriter escritor(nfe);
    escritor.GerarXml();  // the key, as the issuing code has it before the check
    TNFeValidarRegras regras(&nfe);
    regras.CodigoUF = 35;
    regras.tpEmis = 1;
    const QDateTime agora = nfe.Ide.dEmi.addSecs(30);
    for (auto _ : state) benchmark::DoNotOptimize(regras.Validar(agora));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetLabel(regras.Erros().isEmpty() ? "clean" : "with findings");
}

void BM_RegrasNFCe(benchmark::State& state) { Regras(state, 65); }
BENCHMARK(BM_RegrasNFCe)->Arg(20)->Unit(benchmark::kMicrosecond);

void BM_RegrasNFe(benchmark::State& state) { Regras(state, 55); }
BENCHMARK(BM_RegrasNFe)->Arg(990)->Unit(benchmark::kMicrosecond);

void BM_LerNFe(benchmark::State& state) {
    TNFe origem;
    Preencher(origem, 55, static_cast<int>(state.range(0)));
    TNFeXmlWriter escritor(origem);
    escritor.GerarXml();
    const QString xml = escritor.Document().Xml();
    for (auto _ : state) {
        TNFe nfe;
        TNFeXmlReader leitor(&nfe);
        leitor.Arquivo = xml;
        benchmark::DoNotOptimize(leitor.LerXml());
        if (nfe.Det.Count() != state.range(0)) state.SkipWithError("items lost in the read");
    }
    state.SetBytesProcessed(state.iterations() * xml.size());
}
BENCHMARK(BM_LerNFe)->Arg(990)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
