// An NF-e from outside is checked as its issuer's: the written document, signed by the
// certificate of the issuer's company or of another, on its own or inside nfeProc.
#include "support_escrita.h"

#include "fiscal/base/uDFeSSL.h"
#include "fiscal/nfe/uNFeAssinatura.h"
#include "support/TestPKI.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace zunfo;
using namespace zunfo::testes;
using zunfo::test::TestPKI;

namespace {

// Each call builds a separate facade holding one company's certificate, so the signer and the
// verifier in a case share no settings.
std::unique_ptr<TDFeSSL> Facade(const char* certificado) {
    auto ssl = std::make_unique<TDFeSSL>();
    ssl->SetSSLCryptLib(cryOpenSSL);
    ssl->SetSSLXmlSignLib(xsLibXml2);
    ssl->SetDadosPFX(TestPKI::Instance().Pfx(QString::fromLatin1(certificado), TestPKI::kSenha));
    ssl->SetSenha(TestPKI::kSenha);
    return ssl;
}

}  // namespace

TEST(AssinaturaDoEmitente, TheIssuersCertificateSignsItsInvoice) {
    // The accepted cases need the "empresa" certificate and the written invoice to carry the same
    // CNPJ; if the two constants drifted apart, the test stops here instead of failing later as a
    // signature problem.
    ASSERT_EQ(QString::fromLatin1(kCNPJEmitente), QString::fromLatin1(TestPKI::kCNPJ));  // the fixtures' issuer
    QTemporaryDir pastaCA;
    QFile::copy(TestPKI::Instance().Path("ca.crt"), pastaCA.filePath("ac-teste.pem"));
    TEscrita e;
    PreencherNFe(e.nfe);
    const QString nfe = e.Gerar();

    struct Caso {
        const char* nome;
        const char* assinante;
        bool comProtocolo;
        const char* erro;  // start of the refusal; null when accepted
    } casos[] = {
        {"signed by the issuer", "empresa", false, nullptr},
        {"signed by the issuer, inside nfeProc", "empresa", true, nullptr},
        {"signed by another company", "semcn", false,
         "Assinatura recusada: o certificado do signatário é do CNPJ/CPF \"45997418000153\""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto assinante = Facade(c.assinante);
        QString assinado = assinante->Assinar(nfe, "NFe", "infNFe");
        // An XML declaration may stand only at the start of a document, so it is cut from the
        // signed invoice before the wrapper goes around it. The cut works on a copy, as remove
        // changes its string in place.
        if (c.comProtocolo)
            assinado = "<nfeProc xmlns=\"" + QString::fromLatin1(kNFeNamespace) + "\" versao=\"4.00\">" +
                       QString(assinado).remove(QRegularExpression("^<\\?xml[^>]*>")) +
                       "<protNFe versao=\"4.00\"><infProt><cStat>100</cStat></infProt></protNFe></nfeProc>";
        auto verificador = Facade("empresa");
        verificador->SetPathCertificadosCA(pastaCA.path());
        // A number set before the call, which the check must neither rely on nor lose: it takes
        // the expected signer from the document and puts this one back, after a refusal as well as
        // after an acceptance.
        verificador->SetSignatarioEsperado(QStringLiteral("99999999000191"));
        QString msg;
        EXPECT_EQ(VerificarAssinaturaDoEmitente(*verificador, assinado, msg), c.erro == nullptr) << msg.toStdString();
        if (c.erro) {
            EXPECT_TRUE(msg.startsWith(QString::fromUtf8(c.erro))) << msg.toStdString();
        }
        EXPECT_EQ(verificador->SignatarioEsperado(), QStringLiteral("99999999000191"));  // left as it was
    }

    // Without the issuer's number there is no signer to expect.
    QString semEmitente = Facade("empresa")->Assinar(nfe, "NFe", "infNFe");
    // The number is cut out after signing, so the signed content has changed as well. Expecting
    // the message about the missing issuer shows that this is reported ahead of any mismatch in
    // the signature.
    semEmitente.replace("<CNPJ>" + QString::fromLatin1(kCNPJEmitente) + "</CNPJ>", QString());
    QString msg;
    EXPECT_FALSE(VerificarAssinaturaDoEmitente(*Facade("empresa"), semEmitente, msg));
    EXPECT_EQ(msg.toStdString(), "Assinatura recusada: o documento não informa o CNPJ ou CPF do emitente");
}
