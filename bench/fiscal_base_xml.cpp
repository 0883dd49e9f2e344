// links: zunfo_fiscal_base
// Loading outside XML: an NF-e sized document, and the hostile ones that must be refused at
// once (billion laughs, external entity). Refusal should cost about as much as a small parse.
#include "fiscal/base/uZOReXmlDocument.h"
#include "fiscal/base/uZOReXmlWriter.h"

#include <benchmark/benchmark.h>

using namespace zunfo;

namespace {

// The text is built as bytes and converted once, by TextoDocumento, at the end. Size grows
// linearly with itens: 50 gives det elements numbered 1 to 50, each with one product and its ICMS
// group.
QString NotaComItens(int itens) {
    QByteArray xml = "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" Id=\"NFe1\">";
    for (int i = 1; i <= itens; ++i)
        xml += "<det nItem=\"" + QByteArray::number(i) +
               "\"><prod><cProd>" + QByteArray::number(i) +
               "</cProd><xProd>PIZZA GRANDE</xProd><NCM>21069090</NCM><CFOP>5102</CFOP><qCom>1.0000</qCom>"
               "<vUnCom>49.90</vUnCom><vProd>49.90</vProd></prod><imposto><ICMS><ICMSSN102><orig>0</orig>"
               "<CSOSN>102</CSOSN></ICMSSN102></ICMS></imposto></det>";
    xml += "</infNFe></NFe>";
    return ZOReLibXml::TextoDocumento(xml);
}

// Each level names the one below ten times, so &lol9; would expand to 10^9 copies of "lol", about
// 3 GB, from a document of around a kilobyte.
QString BilionDeRisos() {
    QByteArray x = "<!DOCTYPE lolz [<!ENTITY lol \"lol\">";
    for (int i = 1; i <= 9; ++i) {
        x += "<!ENTITY lol" + QByteArray::number(i) + " \"";
        // Level 1 has no numbered level below it, so its suffix is empty and it names &lol;; level
        // 2 names &lol1;.
        for (int j = 0; j < 10; ++j) x += "&lol" + (i == 1 ? QByteArray() : QByteArray::number(i - 1)) + ";";
        x += "\">";
    }
    return ZOReLibXml::TextoDocumento(x + "]><lolz>&lol9;</lolz>");
}

// One document object takes every load, so its construction is not timed. Only EZOReXmlException
// counts as a refusal; another exception type would leave the function.
void Carregar(benchmark::State& state, const QString& xml, bool deveFalhar) {
    TZOReXmlDocument doc;
    for (auto _ : state) {
        bool falhou = false;
        try {
            doc.LoadFromXml(xml);
        } catch (const EZOReXmlException&) {
            falhou = true;
        }
        // Fails both ways: a note that is refused and a hostile document that loads.
        if (falhou != deveFalhar) state.SkipWithError("unexpected outcome");
    }
    // size() counts UTF-16 units, which equal UTF-8 bytes here because the documents are plain
    // ASCII.
    state.SetBytesProcessed(state.iterations() * xml.size());
}

// The note is built as an argument, before the timed loop starts.
void BM_CarregarNota(benchmark::State& state) { Carregar(state, NotaComItens(static_cast<int>(state.range(0))), false); }
BENCHMARK(BM_CarregarNota)->Arg(1)->Arg(50)->Arg(500);

void BM_RecusarBilionDeRisos(benchmark::State& state) { Carregar(state, BilionDeRisos(), true); }
BENCHMARK(BM_RecusarBilionDeRisos);

void BM_RecusarEntidadeExterna(benchmark::State& state) {
    Carregar(state, "<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><r>&x;</r>", true);
}
BENCHMARK(BM_RecusarEntidadeExterna);

// The smallest concrete writer: GerarXml builds nothing, since the benchmark calls CreateElement
// and AddNode itself.
class TWriter : public TZOReXmlWriter {
public:
    bool GerarXml() override { return true; }

protected:
    std::unique_ptr<TZOReXmlWriterOptions> CreateOptions() override { return std::make_unique<TZOReXmlWriterOptions>(); }
};

// One item's fields through the field rules, as the NF-e writer will build them.
void BM_AddNodeItem(benchmark::State& state) {
    TWriter w;
    w.Document().SetRoot(w.CreateElement("NFe"));
    TZOReXmlNode* raiz = w.Document().Root();
    for (auto _ : state) {
        TZOReXmlNode* prod = raiz->AppendChild(w.CreateElement("prod"));
        prod->AppendChild(w.AddNode(tcStr, "I02", "cProd", 1, 60, 1, "123"));
        prod->AppendChild(w.AddNode(tcStr, "I04", "xProd", 1, 120, 1, QString::fromUtf8("Pizza média de calabresa")));
        prod->AppendChild(w.AddNode(tcInt, "I08", "CFOP", 4, 4, 1, 5102));
        prod->AppendChild(w.AddNode(tcDe4, "I10", "qCom", 1, 15, 1, 1.0));
        prod->AppendChild(w.AddNode(tcDe10, "I10a", "vUnCom", 1, 21, 1, 49.9));
        prod->AppendChild(w.AddNode(tcDe2, "I11", "vProd", 1, 15, 1, 49.9));
        // Taking the item out again keeps the root from growing with the iteration count, so late
        // iterations do the same work as early ones.
        raiz->Childrens().Remove(prod);
    }
}
BENCHMARK(BM_AddNodeItem);

}  // namespace

BENCHMARK_MAIN();
