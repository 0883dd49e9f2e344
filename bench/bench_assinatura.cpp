// links: zunfo_fiscal_base
// Signing and checking one NFC-e of 20 items: the enveloped signature (RSA 2048, SHA-1 as the
// layout asks), its verification, and validation against the cached official schema. Signing
// should cost a few milliseconds at most. The schemas are the ones the program ships (data/);
// without them the validation benchmark reports an error naming the missing file.
#include "fiscal/base/uDFeOpenSSLComum.h"
#include "fiscal/base/uDFeSSL.h"

#include "../tests/fiscal/base/support_nfce.h"

#include <QDir>
#include <QFileInfo>

#include <benchmark/benchmark.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

using namespace zunfo;

namespace {

// A self-signed company certificate made in memory, as PKCS#12 bytes.
QByteArray CertificadoDeTeste(const QByteArray& senha) {
    dfeossl::PKeyPtr chave(EVP_RSA_gen(2048));
    dfeossl::X509Ptr cert(X509_new());
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 86400L * 365);
    X509_NAME* nome = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(nome, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>("EMPRESA TESTE LTDA:11222333000181"), -1, -1, 0);
    X509_set_issuer_name(cert.get(), nome);
    X509_set_pubkey(cert.get(), chave.get());
    X509_sign(cert.get(), chave.get(), EVP_sha256());
    return dfeossl::GerarPKCS12(cert.get(), chave.get(), {}, senha);
}

TDFeSSL& Fachada() {
    static std::unique_ptr<TDFeSSL> ssl = [] {
        auto s = std::make_unique<TDFeSSL>();
        s->SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
        s->SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
        s->SetDadosPFX(CertificadoDeTeste("bench"));
        s->SetSenha("bench");
        return s;
    }();
    return *ssl;
}

// The schemas the program ships.
QString SchemaNFe() { return QStringLiteral(ZUNFO_SOURCE_DIR "/data/Schemas/NFe/nfe_v4.00.xsd"); }

void BM_AssinarNFCe20Itens(benchmark::State& state) {
    TDFeSSL& ssl = Fachada();
    const QString nfce = test::NFCeDeTeste(20);
    ssl.Assinar(nfce, QStringLiteral("NFe"), QStringLiteral("infNFe"));  // loads the certificate once
    for (auto _ : state) benchmark::DoNotOptimize(ssl.Assinar(nfce, QStringLiteral("NFe"), QStringLiteral("infNFe")));
}
BENCHMARK(BM_AssinarNFCe20Itens)->Unit(benchmark::kMicrosecond);

void BM_VerificarNFCe20Itens(benchmark::State& state) {
    TDFeSSL& ssl = Fachada();
    const QString assinada = ssl.Assinar(test::NFCeDeTeste(20), QStringLiteral("NFe"), QStringLiteral("infNFe"));
    QString msg;
    for (auto _ : state) {
        if (!ssl.VerificarAssinatura(assinada, msg, QStringLiteral("infNFe"))) {
            state.SkipWithError(msg.toStdString().c_str());
            break;
        }
    }
}
BENCHMARK(BM_VerificarNFCe20Itens)->Unit(benchmark::kMicrosecond);

void BM_ValidarNFCe20ItensSchemaEmCache(benchmark::State& state) {
    TDFeSSL& ssl = Fachada();
    const QString xsd = SchemaNFe();
    if (!QFileInfo::exists(xsd)) {
        static const std::string erro = "schema ausente: " + xsd.toStdString();
        state.SkipWithError(erro.c_str());
        return;
    }
    const QString assinada = ssl.Assinar(test::NFCeDeTeste(20), QStringLiteral("NFe"), QStringLiteral("infNFe"));
    QString msg;
    ssl.Validar(assinada, xsd, msg);  // compiles and keeps the schema
    for (auto _ : state) {
        if (!ssl.Validar(assinada, xsd, msg)) {
            state.SkipWithError(msg.toStdString().c_str());
            break;
        }
    }
}
BENCHMARK(BM_ValidarNFCe20ItensSchemaEmCache)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
