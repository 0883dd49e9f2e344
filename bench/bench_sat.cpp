// links: zunfo_fiscal_cfe zunfo_fiscal_base
// One 20-item SAT sale at the checkout: the application form generated, the call through the
// library host to the tests' device (which signs the coupon), the answer decoded and the
// coupon saved. The second figure answers the same sale from the engine's event with the
// device's answer, so it is the program's own share (generate, decode, save) alone.
#include "fiscal/cfe/uZOReSAT.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

using namespace zunfo;

namespace {

// Times a SAT sale twice, once through the device library and once with a recorded answer.
// Ambiente writes the state the simulated device reads, Configurar() gives the engine matching
// identities, and Venda() fills the coupon that EnviarDadosVenda() sends. This activation code is
// repeated in the state file, so change both together.
const char* kCodigo = "c0d1go-4tiv@cao";
// 344 characters, the Base64 length of a 256-byte signature.
const QString kSignAC = QString(340, QLatin1Char('A')) + QStringLiteral("AA==");

// Declare it before the engine that uses it: its temporary folders are deleted with it, so it must
// be destroyed last.
struct Ambiente {
    QTemporaryDir estado, arquivos;
    Ambiente() {
        qputenv("ZUNFO_SAT_SIMULADOR", estado.path().toUtf8());
        QFile e(estado.filePath(QStringLiteral("estado.txt")));
        e.open(QIODevice::WriteOnly);
        // The code, CNPJ and signature here have to equal those Configurar() gives the engine.
        e.write("ativado=1\ncodigo=c0d1go-4tiv@cao\ncnpj=11222333000181\ncuf=35\nassinatura=" + kSignAC.toLatin1() + "\n");
        e.close();
        EVP_PKEY* chave = EVP_RSA_gen(2048);
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_PrivateKey(bio, chave, nullptr, nullptr, 0, nullptr, nullptr);
        char* dados = nullptr;
        // dados points into the BIO's own buffer, so it must be written out before BIO_free() and
        // not freed separately.
        const long n = BIO_get_mem_data(bio, &dados);
        QFile k(estado.filePath(QStringLiteral("chave.pem")));
        k.open(QIODevice::WriteOnly);
        k.write(dados, n);
        BIO_free(bio);
        EVP_PKEY_free(chave);
    }
};

void Configurar(TZOReSAT& sat, const QString& pasta) {
    sat.SetModelo(satDinamico_cdecl);
    // Relative to the executable, so the working directory does not matter.
    sat.SetNomeDLL(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/libzunfo_sat_simulador.so"));
    sat.OnGetcodigoDeAtivacao = [](QByteArray& c) { c = kCodigo; };
    sat.OnGetsignAC = [](QByteArray& c) { c = kSignAC.toLatin1(); };
    sat.Config().ide_CNPJ = QStringLiteral("16716114000172");
    sat.Config().emit_CNPJ = QStringLiteral("11222333000181");
    sat.Config().emit_IE = QStringLiteral("111111111111");
    sat.Config().ide_numeroCaixa = 1;
    // Saving is switched on so that writing the coupon is part of the measured time.
    sat.ConfigArquivos().SalvarCFe = true;
    sat.ConfigArquivos().SetPastaCFeVenda(pasta);
}

void Venda(TZOReSAT& sat, int itens) {
    sat.InicializaCFe();
    TCFe& c = sat.CFe();
    for (int i = 1; i <= itens; ++i) {
        CFe::TDetCollectionItem& d = c.Det.New();
        d.nItem = i;
        d.Prod.cProd = QString::number(100 + i);
        d.Prod.xProd = QStringLiteral("PIZZA GRANDE SABOR %1").arg(i);
        d.Prod.NCM = QStringLiteral("19059090");
        d.Prod.CFOP = QStringLiteral("5102");
        d.Prod.uCom = QStringLiteral("UN");
        d.Prod.qCom = 1 + i % 3;
        d.Prod.vUnCom = 12.5 + i;
        d.Imposto.ICMS.CSOSN = csosn102;
        d.Imposto.PIS.CST = pis49;
        d.Imposto.COFINS.CST = cof49;
    }
    CFe::TMPCollectionItem& mp = c.Pagto.New();
    // Twenty items add up to 946.50, so 2000 covers the sale; a much longer one would need a
    // larger payment.
    mp.cMP = mpDinheiro;
    mp.vMP = Currency::FromInt(2000);
}

void BM_SATVendaPeloHost(benchmark::State& state) {
    Ambiente amb;
    TZOReSAT sat;
    Configurar(sat, amb.arquivos.path());
    sat.Inicializar();
    for (auto _ : state) {
        Venda(sat, 20);
        sat.EnviarDadosVenda();
        // Any code but 6000 marks the run as an error, so a refused sale is not reported as a
        // valid time.
        if (sat.Resposta().codigoDeRetorno != 6000) state.SkipWithError("o SAT recusou a venda");
    }
}
BENCHMARK(BM_SATVendaPeloHost)->Unit(benchmark::kMillisecond);

// A first, untimed sale goes through the device to obtain a genuine answer, which the loop then
// replays.
void BM_SATVendaParteDoPrograma(benchmark::State& state) {
    Ambiente amb;
    TZOReSAT sat;
    Configurar(sat, amb.arquivos.path());
    sat.Inicializar();
    Venda(sat, 20);
    sat.EnviarDadosVenda();
    // A copy, because later sends replace the engine's answer.
    const QStringList campos = sat.Resposta().RetornoLst;
    // Assigned only after the real sale, or that one would be answered from here too.
    sat.OnEnviarDadosVenda = [&](const QString&, QString& r) {
        QStringList c = campos;
        // The recorded answer carries the first sale's session number, so field 0 is rewritten
        // with the current one.
        c[0] = QString::number(sat.numeroSessao());
        r = c.join(QLatin1Char('|'));
    };
    for (auto _ : state) {
        Venda(sat, 20);
        sat.EnviarDadosVenda();
        if (sat.Resposta().codigoDeRetorno != 6000) state.SkipWithError("a resposta não foi decodificada");
    }
}
BENCHMARK(BM_SATVendaParteDoPrograma)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    // Set before any engine exists, to keep its files in a temporary folder unless the caller
    // chose one.
    if (!qEnvironmentVariableIsSet("ZUNFO_HOME")) qputenv("ZUNFO_HOME", home.path().toUtf8());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
