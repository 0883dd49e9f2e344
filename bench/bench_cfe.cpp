// links: zunfo_fiscal_cfe zunfo_fiscal_base
// The SAT coupon at the checkout: the application form written for the device, then the
// device's full answer read back into the document, for a 20-item coupon (the customer
// waits for it; well under a millisecond) and for a 500-item one, the most the layout allows
// (a few milliseconds).
#include "fiscal/cfe/pcnCFe.h"

#include <benchmark/benchmark.h>

using namespace zunfo;

namespace {

// Amounts are given as decimal text, so 49.90 is parsed from its digits and no binary double is
// involved.
Currency C(const char* t) { return Currency::FromText(QString::fromLatin1(t)); }

// Expects a fresh coupon: items are appended to Det and their values added to the running total,
// so a second call on the same object would add to both.
void Preencher(TCFe& c, int itens) {
    c.infCFe.versaoDadosEnt = c.infCFe.versao = C("0.08");
    c.infCFe.versaoSB = 10000;
    // The 44 digits after "CFe" repeat fields set below: 35 (cUF), 2405 (year and month of dEmi),
    // the issuer's CNPJ, 59 (modelo), 900001234 (nserieSAT), 000123 (nCFe), 456789 (cNF), then a
    // final 0. Change them together.
    c.infCFe.ID = QStringLiteral("CFe35240511222333000181599000012340001234567890");
    c.ide.cUF = 35;
    c.ide.cNF = 456789;
    c.ide.modelo = 59;
    c.ide.nserieSAT = 900001234;
    c.ide.nCFe = 123;
    c.ide.SetdEmi(QDate(2024, 5, 10));
    c.ide.SethEmi(QTime(14, 3, 27));
    c.ide.tpAmb = taProducao;
    c.ide.CNPJ = QStringLiteral("16716114000172");
    // 340 letters plus "AA==" make 344 characters, the Base64 length of 256 bytes.
    c.ide.signAC = QString(340, QLatin1Char('A')) + QStringLiteral("AA==");
    c.ide.assinaturaQRCODE = QString(344, QLatin1Char('Q'));
    c.ide.numeroCaixa = 1;
    c.Emit.CNPJ = QStringLiteral("11222333000181");
    c.Emit.xNome = QStringLiteral("PIZZARIA BELLA NAPOLI LTDA");
    c.Emit.EnderEmit.xLgr = QStringLiteral("RUA AUGUSTA");
    c.Emit.EnderEmit.nro = QStringLiteral("1500");
    c.Emit.EnderEmit.xBairro = QStringLiteral("CONSOLACAO");
    c.Emit.EnderEmit.xMun = QStringLiteral("SAO PAULO");
    c.Emit.EnderEmit.CEP = 1310100;
    c.Emit.IE = QStringLiteral("111111111111");
    c.Emit.indRatISSQN = irNao;
    for (int i = 1; i <= itens; ++i) {
        CFe::TDetCollectionItem& d = c.Det.New();
        d.nItem = i;
        d.Prod.cProd = QString::number(100 + i);
        d.Prod.xProd = QStringLiteral("PIZZA MÉDIA DE CALABRESA %1").arg(i);
        d.Prod.NCM = QStringLiteral("19059090");
        d.Prod.CFOP = QStringLiteral("5102");
        d.Prod.uCom = QStringLiteral("UN");
        d.Prod.qCom = 1;
        d.Prod.vUnCom = 49.9;
        d.Prod.vProd = d.Prod.vItem = C("49.90");
        d.Prod.obsFiscoDet.New() = {QStringLiteral("Cod.Ped"), QString::number(i)};
        d.Imposto.vItem12741 = C("6.12");
        d.Imposto.ICMS.CSOSN = csosn102;
        d.Imposto.PIS.CST = pis49;
        d.Imposto.COFINS.CST = cof49;
        // Summed per item so the total follows the item count: 20 items give 998.00 and 500 give
        // 24950.00.
        c.Total.ICMSTot.vProd += d.Prod.vProd;
    }
    c.Total.vCFe = c.Total.ICMSTot.vProd;
    // A single payment covers the whole total, so paid and due amounts agree for any item count.
    CFe::TMPCollectionItem& mp = c.Pagto.New();
    mp.cMP = mpCartaodeCredito;
    mp.vMP = c.Total.vCFe;
    mp.cAdmC = 4;
    c.signature.DigestValue = QStringLiteral("Xq0m8nTQ4rPbTmmZ6xD7QZ1VsEs=");
    c.signature.SignatureValue = QString(344, QLatin1Char('S'));
    c.signature.X509Certificate = QString(1800, QLatin1Char('X'));
}

// The device's answer to a sale of `itens` items, and the sale.
struct TVenda {
    TCFe venda;
    QByteArray resposta;
    explicit TVenda(int itens) {
        Preencher(venda, itens);
        // Built once here, outside the timed loops; false gives the full form, while the benchmark
        // passes true for the application form.
        resposta = venda.GerarXML(false);
    }
};

void BM_CFeAplicacaoEResposta(benchmark::State& state) {
    const int itens = static_cast<int>(state.range(0));
    TVenda v(itens);
    // Reused by each pass, so the reader must replace the earlier items: if it appended them, the
    // count check after the loop would fail.
    TCFe c;
    for (auto _ : state) {
        const QByteArray dados = v.venda.GerarXML(true);
        benchmark::DoNotOptimize(dados.size());
        c.SetXMLString(v.resposta);
        benchmark::DoNotOptimize(c.Det.Count());
    }
    if (c.Det.Count() != itens) state.SkipWithError("the answer did not read back whole");
    // Throughput counts only the answer's bytes, though the time also includes writing the
    // application form.
    state.SetBytesProcessed(state.iterations() * v.resposta.size());
}
BENCHMARK(BM_CFeAplicacaoEResposta)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CFeAplicacaoEResposta)->Arg(500)->Unit(benchmark::kMillisecond);

// Times the reading alone; set against the benchmark above, it shows what writing the application
// form adds.
void BM_CFeLerResposta(benchmark::State& state) {
    const int itens = static_cast<int>(state.range(0));
    TVenda v(itens);
    TCFe c;
    for (auto _ : state) {
        c.SetXMLString(v.resposta);
        benchmark::DoNotOptimize(c.Det.Count());
    }
    if (c.Det.Count() != itens) state.SkipWithError("the answer did not read back whole");
}
BENCHMARK(BM_CFeLerResposta)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CFeLerResposta)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
