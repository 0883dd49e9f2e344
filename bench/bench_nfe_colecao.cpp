// links: zunfo_fiscal_nfe zunfo_fiscal_base zunfo_test_support
// The collection's work on every NFC-e a checkout issues: signing a 20-item NFC-e (the QR code
// and the regenerated document included) and validating it against the schemas the program
// ships, which should take under 3 ms together; and loading a file of 50 signed documents.
#include "BenchNFe.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uZOReNFe.h"
#include "support/TestPKI.h"

#include <benchmark/benchmark.h>

#include <QDir>

using namespace zunfo;

namespace {

void Configurar(TZOReNFe& motor) {
    TConfiguracoesNFe& c = motor.Configuracoes();
    c.Geral().SetSSLCryptLib(cryOpenSSL);
    c.Geral().SetSSLXmlSignLib(xsLibXml2);
    c.Geral().SetModeloDF(moNFCe);
    c.Geral().SetIdCSC(QStringLiteral("1"));
    c.Geral().SetCSC(QStringLiteral("0123456789ABCDEF0123456789ABCDEF"));
    c.Certificados().SetDadosPFX(
        test::TestPKI::Instance().Pfx(QStringLiteral("empresa"), QString::fromLatin1(test::TestPKI::kSenha)));
    c.Certificados().SetSenha(test::TestPKI::kSenha);
    c.Arquivos().SetPathSchemas(QStringLiteral(ZUNFO_SOURCE_DIR "/data/Schemas/NFe"));
    c.Arquivos().SetSalvar(false);
    c.WebServices().SetUF(QStringLiteral("SP"));
}

NotaFiscal& NovaNota(TZOReNFe& motor, int itens) {
    NotaFiscal& n = motor.NotasFiscais().Add();
    bench::Preencher(n.NFe(), 65, itens);
    n.NFe().Dest.indIEDest = inNaoContribuinte;
    return n;
}

void BM_AssinarEValidarNFCe(benchmark::State& state) {
    TZOReNFe motor;
    Configurar(motor);
    NotaFiscal& n = NovaNota(motor, static_cast<int>(state.range(0)));
    n.Assinar();  // the certificate loaded once, as on a running checkout
    for (auto _ : state) {
        n.Assinar();
        n.Validar();
    }
    state.SetLabel(n.NFe().infNFeSupl.qrCode.isEmpty() ? "no QR code" : "with QR code");
}
BENCHMARK(BM_AssinarEValidarNFCe)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_CarregarArquivoDeNFCes(benchmark::State& state) {
    TZOReNFe motor;
    Configurar(motor);
    QString texto = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    NotaFiscal& n = NovaNota(motor, 20);
    n.Assinar();
    QString nfe = n.XMLAssinado();
    nfe.remove(0, nfe.indexOf(QStringLiteral("<NFe")));
    for (int i = 0; i < state.range(0); ++i) texto += nfe;
    for (auto _ : state) {
        TZOReNFe leitor;
        leitor.NotasFiscais().LoadFromString(texto);
        benchmark::DoNotOptimize(leitor.NotasFiscais().Count());
    }
    state.SetBytesProcessed(state.iterations() * texto.size());
}
BENCHMARK(BM_CarregarArquivoDeNFCes)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
