// Certificates: their description, the PKCS#12 providers, signatures, the CNPJ check, the
// certificate store and the download source.
#include "fiscal/base/uDFeExcecao.h"
#include "fiscal/base/uDFeSSL.h"
#include "fiscal/base/uDFeSSLCrypt.h"
#include "fiscal/base/uDFeWinCrypt.h"
#include "fiscal/base/uDadosCertificado.h"
#include "platform/uCertificateStore.h"

#include "support/FakeClock.h"
#include "support/TestHome.h"
#include "support_dfe.h"
#include "support/LoopbackServer.h"
#include "support/TestPKI.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <gtest/gtest.h>

using namespace zunfo;
using zunfo::test::FachadaComPFX;
using zunfo::test::MensagemDe;
using zunfo::test::S;
using zunfo::test::Reply;
using zunfo::test::TestPKI;

namespace {

const QByteArray kSenha = TestPKI::kSenha;
const QString kLB = QStringLiteral("\r\n");

// The tests write helper files such as dados.bin into this shared instance's directory, so a new
// test that needs its own file should pick a name no other test uses.
TestPKI& Pki() { return TestPKI::Instance(); }

// Anything other than cryOpenSSL comes out as "WinCrypt". The text is also a GoogleTest parameter
// suffix, so it has to stay free of spaces and punctuation and differ between providers.
QString NomeLib(TSSLCryptLib lib) { return lib == cryOpenSSL ? QStringLiteral("OpenSSL") : QStringLiteral("WinCrypt"); }

}  // namespace

// --- the description's derived fields

TEST(DadosCertificado, SubjectGivesNameAndTaxNumber) {
    // The name is the part of CN before the colon and the number the part after it, wherever CN
    // stands in the subject. A number that fails its check digits leaves CNPJ() empty without
    // losing the name: 11222333000182 is refused because the digits for 112223330001 are 81. An
    // 11-digit CPF comes back through the same CNPJ() accessor.
    struct Caso {
        const char* subject;
        const char* razao;
        const char* cnpj;
    } casos[] = {
        {"C=BR, O=ICP-Brasil, CN=EMPRESA TESTE LTDA:11222333000181, OU=AR", "EMPRESA TESTE LTDA", "11222333000181"},
        {"C=BR, CN=FULANO DE TAL:12345678909, OU=RFB e-CPF A1", "FULANO DE TAL", "12345678909"},
        {"CN=EMPRESA:11222333000182", "EMPRESA", ""},          // wrong check digit
        {"CN=EMPRESA:00000000000000", "EMPRESA", ""},          // zeros only
        {"CN=PESSOA:00000000000, O=X", "PESSOA", ""},
        {"CN=EMPRESA SEM NUMERO, O=X", "EMPRESA SEM NUMERO", ""},
        {"CN=SO O NOME", "SO O NOME", ""},
        {"O=Sem nome comum, C=BR", "", ""},
    };
    for (const Caso& c : casos) {
        TDadosCertificado d;
        d.SetSubjectName(QString::fromUtf8(c.subject));
        EXPECT_EQ(S(d.RazaoSocial()), c.razao) << c.subject;
        EXPECT_EQ(S(d.CNPJ()), c.cnpj) << c.subject;
    }
}

TEST(DadosCertificado, IssuerGivesAuthorityAndClearKeepsLoadFields) {
    // The authority also comes from CN, but cut shorter: in the first case " RFB v5" is dropped
    // from the end, in the second the blank before the comma goes. An issuer without CN gives an
    // empty authority, not an error.
    struct Caso {
        const char* issuer;
        const char* certificadora;
    } casos[] = {
        {"C=BR, O=ICP-Brasil, CN=AC SOLUTI Multipla v5 RFB v5", "AC SOLUTI Multipla v5"},
        {"C=BR, CN=AC TESTE , O=ICP-Brasil", "AC TESTE"},
        {"C=BR, O=Sem CN", ""},
    };
    for (const Caso& c : casos) {
        TDadosCertificado d;
        d.SetIssuerName(QString::fromUtf8(c.issuer));
        EXPECT_EQ(S(d.Certificadora()), c.certificadora) << c.issuer;
    }

    TDadosCertificado d;
    // The thumbprint and start date are set along with the fields Clear() resets, so the checks
    // below can tell the two groups apart. Whoever reuses a description must set these two again,
    // or they still describe the previous certificate.
    d.SetThumbPrint(QStringLiteral("AB"));
    d.SetDataInicioValidade(QDateTime(QDate(2025, 1, 1), QTime(0, 0)));
    d.SetSubjectName(QStringLiteral("CN=X:11222333000181"));
    d.SetDataVenc(QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    d.SetTipo(tpcA1);
    d.Clear();
    EXPECT_TRUE(d.SubjectName().isEmpty() && d.CNPJ().isEmpty() && d.RazaoSocial().isEmpty());
    EXPECT_FALSE(d.DataVenc().isValid());
    EXPECT_EQ(d.Tipo(), tpcDesconhecido);
    EXPECT_EQ(S(d.ThumbPrint()), "AB");
    EXPECT_TRUE(d.DataInicioValidade().isValid());
}

// Worked through for 112223330001: weights 5,4,3,2,9,8,7,6,5,4,3,2 sum to 102, remainder 3 modulo
// 11, so the first digit is 8; with it appended, weights 6,5,4,3,2,9,8,7,6,5,4,3,2 sum to 120,
// remainder 10, so the second is 1. Numbers made only of zeros satisfy this arithmetic too and
// have to be refused separately. Wrong length and letters also give false.
TEST(DadosCertificado, CheckDigitsOfCnpjAndCpf) {
    EXPECT_TRUE(DocumentoCNPJValido(QStringLiteral("11222333000181")));
    EXPECT_TRUE(DocumentoCNPJValido(QStringLiteral("11222333000262")));
    EXPECT_TRUE(DocumentoCNPJValido(QStringLiteral("45997418000153")));
    EXPECT_FALSE(DocumentoCNPJValido(QStringLiteral("11222333000180")));
    EXPECT_FALSE(DocumentoCNPJValido(QStringLiteral("1122233300018")));
    EXPECT_FALSE(DocumentoCNPJValido(QStringLiteral("00000000000000")));
    EXPECT_TRUE(DocumentoCPFValido(QStringLiteral("12345678909")));
    EXPECT_TRUE(DocumentoCPFValido(QStringLiteral("52998224725")));
    EXPECT_FALSE(DocumentoCPFValido(QStringLiteral("12345678900")));
    EXPECT_FALSE(DocumentoCPFValido(QStringLiteral("00000000000")));
    EXPECT_FALSE(DocumentoCPFValido(QStringLiteral("1234567890A")));
}

// --- loading PKCS#12 through both providers

class CertificadoPorProvedor : public ::testing::TestWithParam<TSSLCryptLib> {};

// Each TEST_P of this suite runs once per provider, with the same expectations for both. The
// lambda puts the provider's name in the test name instead of an index, so a failure shows at once
// which one broke.
INSTANTIATE_TEST_SUITE_P(Provedores, CertificadoPorProvedor, ::testing::Values(cryOpenSSL, cryWinCrypt),
                         [](const auto& info) { return NomeLib(info.param).toStdString(); });

TEST_P(CertificadoPorProvedor, DescriptionMatchesTheCommandLine) {
    struct Caso {
        const char* nome;
        const char* razao;
        const char* cnpj;
        const char* oid;  // where the number also sits in the alternative names
    } casos[] = {
        {"empresa", "EMPRESA AÇÃO TESTE LTDA", TestPKI::kCNPJ, "2.16.76.1.3.3"},
        {"semcn", "OUTRA EMPRESA SA", TestPKI::kCNPJOutraEmpresa, "2.16.76.1.3.3"},
        {"ecpf", "FULANO DE TAL", TestPKI::kCPF, "2.16.76.1.3.1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString nome = QString::fromLatin1(c.nome);
        auto ssl = FachadaComPFX(GetParam(), Pki().Pfx(nome, kSenha), kSenha);
        // Building the facade loads nothing; asking for the serial does. That is why it comes
        // before CertificadoLido() and before the description is read directly through
        // DadosCertificado().
        EXPECT_EQ(S(ssl->CertNumeroSerie()), S(Pki().Field(nome, "serial")));
        EXPECT_TRUE(ssl->CertificadoLido());
        const TDadosCertificado& d = ssl->DadosCertificado();
        EXPECT_EQ(S(d.ThumbPrint()), S(Pki().Fingerprint(nome)));
        EXPECT_EQ(S(ssl->CertSubjectName()), S(Pki().Field(nome, "subject")));
        EXPECT_EQ(S(ssl->CertIssuerName()), S(Pki().Field(nome, "issuer")));
        EXPECT_EQ(S(ssl->CertCertificadora()), "AC ZUNFO TESTE");
        EXPECT_EQ(S(ssl->CertRazaoSocial()), c.razao);
        EXPECT_EQ(S(ssl->CertCNPJ()), c.cnpj);
        const QString alternativo = Pki().OtherNameValue(nome, QString::fromLatin1(c.oid));
        // The two OIDs lay their value out differently. Under 2.16.76.1.3.3 the CNPJ is the first
        // 14 characters; under 2.16.76.1.3.1 an 8-digit birth date comes first, so the 11-digit
        // CPF starts at offset 8. The suffix ".3" picks the layout, and a new case with a third
        // OID would need its own branch.
        EXPECT_EQ(S(ssl->CertCNPJ()), S(QString::fromLatin1(c.oid).endsWith(".3") ? alternativo.left(14)
                                                                                  : alternativo.mid(8, 11)));
        // The instant is compared in UTC so the result does not depend on the machine's time zone,
        // while the next line requires the facade to hand the date out as local time.
        EXPECT_EQ(ssl->CertDataVenc().toUTC(), Pki().NotAfter(nome));
        EXPECT_EQ(ssl->CertDataVenc().timeSpec(), Qt::LocalTime);
        EXPECT_EQ(d.DataInicioValidade().toUTC(), Pki().NotBefore(nome));
        EXPECT_EQ(ssl->CertTipo(), tpcA1);
        // The whole encoded certificate is compared with what the command line writes, so a
        // provider that re-encodes or trims it fails even when the single fields above match.
        const QByteArray der = zunfo::test::RunOpenSSL({"x509", "-in", nome + ".crt", "-outform", "DER"}, Pki().Dir());
        EXPECT_EQ(S(d.DERBase64()), der.toBase64().toStdString());
    }
}

TEST_P(CertificadoPorProvedor, ValidityDatesOfExpiredAndTwoDigitYearCertificates) {
    // Nothing refuses an expired certificate here; its date tells the callers.
    auto vencido = FachadaComPFX(GetParam(), Pki().Pfx("vencido", kSenha), kSenha);
    EXPECT_EQ(vencido->CertDataVenc().toUTC(), QDateTime(QDate(2021, 1, 1), QTime(0, 0), Qt::UTC));
    // This reads the real clock, not a fake one, which works because the expiry date is fixed in
    // 2021.
    EXPECT_LT(vencido->CertDataVenc(), QDateTime::currentDateTime());
    EXPECT_EQ(S(vencido->CertCNPJ()), TestPKI::kCNPJ);

    // X.509 writes dates before 2050 with a two-digit year, so "30" has to be read as 2030 and not
    // 1930. The noon expiry also shows that the time of day survives the conversion.
    auto ano30 = FachadaComPFX(GetParam(), Pki().Pfx("ano30", kSenha), kSenha);
    EXPECT_EQ(ano30->CertDataVenc().toUTC(), QDateTime(QDate(2030, 6, 15), QTime(12, 0), Qt::UTC));
    EXPECT_EQ(ano30->DadosCertificado().DataInicioValidade().toUTC(), QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC));
}

TEST_P(CertificadoPorProvedor, OlderPkcs12CiphersStillLoad) {
    // Files exported by older tools use RC2/3DES.
    auto ssl = FachadaComPFX(GetParam(), Pki().Pfx("empresa", kSenha, {"-legacy"}), kSenha);
    // Reading the CNPJ forces the container to be opened and decrypted, which merely building the
    // facade would not do.
    EXPECT_EQ(S(ssl->CertCNPJ()), TestPKI::kCNPJ);
}

TEST_P(CertificadoPorProvedor, SignaturesVerifyWithTheCommandLine) {
    auto ssl = FachadaComPFX(GetParam(), Pki().Pfx("empresa", kSenha), kSenha);
    // The accented characters make the byte count differ from the character count, so hashing
    // converted text instead of these exact bytes would give another digest.
    const QByteArray dados = QByteArrayLiteral("<infNFe Id=\"NFe35\">ação</infNFe>");
    QFile(Pki().Path("dados.bin")).remove();
    {
        // The inner scope matters: the QFile destructor flushes and closes the file before the
        // command line reads it. The same holds for the public key and signature files below.
        QFile f(Pki().Path("dados.bin"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dados);
    }
    // The command line verifies against a bare public key, not a certificate, so the key is
    // extracted first; -noout keeps the certificate itself out of the saved output.
    const QByteArray pub = zunfo::test::RunOpenSSL({"x509", "-in", "empresa.crt", "-pubkey", "-noout"}, Pki().Dir());
    {
        QFile f(Pki().Path("empresa.pub"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(pub);
    }
    struct Caso {
        TSSLDgst dgst;
        const char* opcao;
    } casos[] = {{dgstSHA1, "-sha1"}, {dgstSHA256, "-sha256"}, {dgstSHA512, "-sha512"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.opcao);
        // The last argument turns the digest into a signature made with the loaded private key.
        // Without it, as further down, CalcHash returns the plain digest and ValidarHash compares
        // digests.
        const QByteArray assinatura = ssl->CalcHash(dados, c.dgst, outBinary, true);
        ASSERT_EQ(assinatura.size(), 256);  // a 2048-bit key
        {
            QFile f(Pki().Path("dados.sig"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(assinatura);
        }
        const QByteArray saida = zunfo::test::RunOpenSSL(
            {"dgst", c.opcao, "-verify", "empresa.pub", "-signature", "dados.sig", "dados.bin"}, Pki().Dir());
        EXPECT_TRUE(saida.contains("Verified OK")) << saida.toStdString();
        EXPECT_TRUE(ssl->ValidarHash(dados, c.dgst, assinatura, true));
        // One extra byte in the data must break the signature; otherwise a ValidarHash that
        // accepted everything would pass the line above.
        EXPECT_FALSE(ssl->ValidarHash(dados + "x", c.dgst, assinatura, true));

        const QByteArray digest = zunfo::test::RunOpenSSL({"dgst", c.opcao, "-binary", "dados.bin"}, Pki().Dir());
        EXPECT_EQ(ssl->CalcHash(dados, c.dgst, outBinary), digest);
        // A plain digest is expected to match even with other bytes in front of it, so a
        // comparison demanding equal length would fail here.
        EXPECT_TRUE(ssl->ValidarHash(dados, c.dgst, QByteArray("prefixo") + digest));
        // This signs a second time and still equals the first signature, because the padding holds
        // no random part; only the output encoding differs.
        EXPECT_EQ(ssl->CalcHash(dados, c.dgst, outBase64, true), assinatura.toBase64());
    }
}

// RSA PKCS#1 v1.5 is deterministic: a signature of bytes in memory (whose signing context the
// provider may keep) is the signature of the same bytes read from a stream or a file, whatever
// digest came before, and after the certificate changes it is the new key's.
TEST_P(CertificadoPorProvedor, SignaturesOfBytesStreamsAndFilesAreTheSame) {
    auto ssl = FachadaComPFX(GetParam(), Pki().Pfx("empresa", kSenha), kSenha);
    const QByteArray dados = QByteArrayLiteral("<infNFe Id=\"NFe35\">ação &amp; pão</infNFe>");
    const QString arquivo = Pki().Path("dados-assinados.bin");
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(dados);
    }
    // Each call makes its own buffer, so the stream starts at position 0. Sharing one would leave
    // it at the end after the first signature, and the next call would find nothing to read.
    const auto daCorrente = [&](TDFeSSL& s, TSSLDgst d) {
        QBuffer b;
        b.setData(dados);
        b.open(QIODevice::ReadOnly);
        return s.CalcHash(&b, d, outBinary, true);
    };
    // The order covers a change of digest, a return to an earlier one (SHA1, SHA256, SHA1) and the
    // same digest twice in a row (SHA512). A signing context kept for the wrong digest, or not
    // reset after use, would show up here.
    const TSSLDgst ordem[] = {dgstSHA1, dgstSHA256, dgstSHA1, dgstSHA512, dgstSHA512, dgstSHA256};
    QMap<int, QByteArray> daEmpresa;
    for (const TSSLDgst d : ordem) {
        SCOPED_TRACE(S(NomeTSSLDgst(d)));
        const QByteArray bytes = ssl->CalcHash(dados, d, outBinary, true);
        ASSERT_EQ(bytes.size(), 256);
        EXPECT_EQ(bytes, daCorrente(*ssl, d));
        EXPECT_EQ(bytes, ssl->CalcHashArquivo(arquivo, d, outBinary, true));
        // Takes effect from the second time a digest appears, which in this order is the third,
        // fifth and sixth rounds, and compares with the signature stored earlier.
        if (daEmpresa.contains(static_cast<int>(d))) EXPECT_EQ(bytes, daEmpresa.value(static_cast<int>(d)));
        daEmpresa[static_cast<int>(d)] = bytes;
        EXPECT_TRUE(ssl->ValidarHash(dados, d, bytes, true));
    }
    // Another company's certificate on the same facade.
    ssl->SetDadosPFX(Pki().Pfx("semcn", kSenha));
    // No explicit reload follows the new data and password: the next CalcHash has to notice the
    // change by itself. A provider still holding the previous key would return the stored
    // signature and fail the EXPECT_NE below.
    ssl->SetSenha(kSenha);
    for (const TSSLDgst d : {dgstSHA1, dgstSHA256}) {
        SCOPED_TRACE(S(NomeTSSLDgst(d)));
        const QByteArray bytes = ssl->CalcHash(dados, d, outBinary, true);
        EXPECT_NE(bytes, daEmpresa.value(static_cast<int>(d)));
        EXPECT_EQ(bytes, daCorrente(*ssl, d));
        EXPECT_EQ(S(ssl->CertCNPJ()), TestPKI::kCNPJOutraEmpresa);
        EXPECT_TRUE(ssl->ValidarHash(dados, d, bytes, true));
    }
    // Empty input is refused with an error, not signed as a zero-length message, and the bytes
    // overload reports it with the stream's text.
    EXPECT_TRUE(MensagemDe([&] { ssl->CalcHash(QByteArray(), dgstSHA1, outBinary, true); }).contains("Stream vazio"));
}

TEST_P(CertificadoPorProvedor, PublicCertificateReplacesTheLoadedOne) {
    auto ssl = FachadaComPFX(GetParam(), Pki().Pfx("empresa", kSenha), kSenha);
    ssl->CarregarCertificado();
    const QString der64 = ssl->DadosCertificado().DERBase64();
    auto outro = std::make_unique<TDFeSSL>();
    outro->SetSSLCryptLib(GetParam());
    // Only the base64 DER text goes in, with neither password nor private key, and the description
    // must still be filled from it.
    EXPECT_TRUE(outro->CarregarCertificadoPublico(der64));
    EXPECT_EQ(S(outro->DadosCertificado().NumeroSerie()), S(Pki().Field("empresa", "serial")));
    EXPECT_EQ(S(outro->DadosCertificado().CNPJ()), TestPKI::kCNPJ);

    // A failed load returns false instead of throwing, and it also discards the certificate loaded
    // just before. Callers cannot count on the old one still being there after a false result.
    EXPECT_FALSE(outro->CarregarCertificadoPublico(QStringLiteral("bm90IGEgY2VydGlmaWNhdGU=")));
    EXPECT_FALSE(outro->CertificadoLido());
    EXPECT_TRUE(outro->DadosCertificado().NumeroSerie().isEmpty());
    EXPECT_FALSE(outro->CarregarCertificadoPublico(QString()));
}

TEST(CertificadoInvalido, EachBadPfxGivesItsText) {
    const QByteArray bom = Pki().Pfx("empresa", kSenha);
    // The file is produced once by running the command line with -nokeys, so the container opens
    // with the right password and the failure comes from the absent key alone.
    const QByteArray semChave = [] {
        zunfo::test::RunOpenSSL({"pkcs12", "-export", "-nokeys", "-in", "empresa.crt", "-passout",
                                 QStringLiteral("pass:") + TestPKI::kSenha, "-out", "semchave.pfx"},
                                Pki().Dir());
        return Pki().Read("semchave.pfx");
    }();
    // Only this beginning is fixed; what follows "Erro: " comes from the library and changes with
    // the cause. For that reason the cases are compared with startsWith. With OpenSSL, a wrong
    // password and a damaged file share the same text, while WinCrypt tells them apart.
    const QString openSSLLeitura =
        QStringLiteral("Erro ao ler informações do Certificado.") + kLB + QStringLiteral("Provavelmente a senha está errada") +
        kLB + QStringLiteral("Erro: ");
    struct Caso {
        const char* descricao;
        TSSLCryptLib lib;
        QByteArray pfx;
        QByteArray senha;
        QString inicio;
    } casos[] = {
        {"senha errada", cryOpenSSL, bom, "errada", openSSLLeitura},
        {"pfx cortado", cryOpenSSL, bom.left(bom.size() / 2), kSenha, openSSLLeitura},
        {"nao e pfx", cryOpenSSL, "isto nao e um certificado", kSenha, openSSLLeitura},
        {"sem chave", cryOpenSSL, semChave, kSenha, QStringLiteral("Falha ao localizar o Certificado com a Chave Privada.")},
        {"senha errada", cryWinCrypt, bom, "errada",
         QStringLiteral("PFXDataToCertContextWinApi: Senha informada está errada")},
        {"pfx cortado", cryWinCrypt, bom.left(bom.size() / 2), kSenha,
         QStringLiteral("PFXDataToCertContextWinApi: DadosPFX informado não são válidos")},
        {"sem chave", cryWinCrypt, semChave, kSenha,
         QStringLiteral("PFXDataToCertContextWinApi: Falha ao localizar o Certificado com a Chave Privada.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.descricao) + " / " + NomeLib(c.lib).toStdString());
        auto ssl = FachadaComPFX(c.lib, c.pfx, c.senha);
        const QString msg = MensagemDe([&] { ssl->CarregarCertificado(); });
        EXPECT_TRUE(msg.startsWith(c.inicio)) << S(msg);
        EXPECT_FALSE(ssl->CertificadoLido());
        // Signing afterwards tries again and fails the same way instead of crashing.
        EXPECT_TRUE(MensagemDe([&] { ssl->CalcHash(QByteArray("x"), dgstSHA1, outBinary, true); }).startsWith(c.inicio));
    }
    // The OpenSSL text ends with the library's error line.
    auto ssl = FachadaComPFX(cryOpenSSL, bom, "errada");
    const QString msg = MensagemDe([&] { ssl->CarregarCertificado(); });
    // Section 2 is everything from the third line on, the one starting with "Erro: ". Being longer
    // than the 10 characters of "Erro: 0 - " means that some description follows the number.
    EXPECT_GT(msg.section(kLB, 2).size(), QStringLiteral("Erro: 0 - ").size()) << S(msg);
    // A key-less certificate is refused with its own exception type.
    auto sem = FachadaComPFX(cryOpenSSL, semChave, kSenha);
    EXPECT_THROW(sem->CarregarCertificado(), EZOReDFeExceptionNoPrivateKey);
}

TEST(CertificadoFontes, FileSerialAndMissingSources) {
    zunfo::test::TestHome home;
    // One facade goes through all the sources in turn, so the order of the steps counts: each
    // setter has to prevail over what the previous step left behind.
    auto ssl = std::make_unique<TDFeSSL>();
    ssl->SetSSLCryptLib(cryOpenSSL);
    EXPECT_EQ(S(MensagemDe([&] { ssl->CarregarCertificado(); })),
              "DadosPFX, ArquivoPFX, URLPFX ou NumeroSerie não especificados !");

    const QString faltando = home.File("nao/existe.pfx");
    ssl->SetArquivoPFX(faltando);
    EXPECT_EQ(S(MensagemDe([&] { ssl->CarregarCertificado(); })), S("Arquivo: " + faltando + " não encontrado"));

    home.Write("cert/empresa.pfx", Pki().Pfx("empresa", kSenha));
    ssl->SetArquivoPFX(home.File("cert/empresa.pfx"));
    ssl->SetSenha(kSenha);
    EXPECT_EQ(S(ssl->CertCNPJ()), TestPKI::kCNPJ);
    // The file's bytes became the data source.
    EXPECT_TRUE(ssl->ArquivoPFX().isEmpty());
    EXPECT_FALSE(ssl->DadosPFX().isEmpty());

    // The facade still holds the PFX bytes from the file, yet the error shows that the serial is
    // now the source in use. OpenSSL has no store to look it up in, so it refuses instead of
    // falling back to those bytes.
    ssl->SetNumeroSerie(QStringLiteral("0a1b"));
    EXPECT_EQ(S(MensagemDe([&] { ssl->CarregarCertificado(); })),
              "\"CarregarCertificadoDeNumeroSerie\" não suportado em: TDFeOpenSSL");
}

TEST(CertificadoCNPJ, DocumentMustShareTheCompanyRoot) {
    auto empresa = FachadaComPFX(cryOpenSSL, Pki().Pfx("empresa", kSenha), kSenha);
    auto ecpf = FachadaComPFX(cryOpenSSL, Pki().Pfx("ecpf", kSenha), kSenha);
    // The comparison uses the first 8 digits, after punctuation is removed: 11.222.333/0002-62
    // shares 11222333 with the certificate and passes, 45997418 does not. 11222333000199 has the
    // right root but should end in 81, so the check-digit error comes before any comparison. The
    // raw pointers stay valid because the two facades above outlive the loop.
    struct Caso {
        TDFeSSL* ssl;
        const char* documento;
        const char* erro;  // empty: accepted
    } casos[] = {
        {empresa.get(), "11222333000181", ""},
        {empresa.get(), "11.222.333/0002-62", ""},  // a branch of the same company
        {empresa.get(), "45997418000153", "O CNPJ do Documento é diferente do CNPJ do Certificado Digital"},
        {empresa.get(), "11222333000199", "Erro CNPJ Documento: CNPJ inválido."},
        {empresa.get(), "12345678909", ""},   // a CPF document is not compared
        {empresa.get(), "", ""},
        {ecpf.get(), "45997418000153", ""},   // an e-CPF has no CNPJ to compare
    };
    for (const Caso& c : casos) {
        const QString msg = MensagemDe([&] { c.ssl->ValidarCNPJCertificado(QString::fromLatin1(c.documento)); });
        // An expected empty text becomes "<nada>", which MensagemDe returns when nothing was
        // thrown.
        EXPECT_EQ(S(msg), *c.erro ? c.erro : "<nada>") << c.documento;
    }
}

// --- the certificate store

TEST(CertificadoStore, StationConfiguredBySerialLoadsFromTheStore) {
    zunfo::test::TestHome home;
    const QString serie = TDFeWinCrypt::ImportarPFX(Pki().Pfx("empresa", kSenha), kSenha, QStringLiteral("My"), true);
    EXPECT_EQ(S(serie), S(Pki().Field("empresa", "serial")));
    // The last argument decides whether the password is kept in the store. Here it is false and
    // the PFX has a password of its own, so the later steps can show a certificate that cannot be
    // opened without the facade's help.
    TDFeWinCrypt::ImportarPFX(Pki().Pfx("semcn", "outra"), "outra", QStringLiteral("My"), false);

    // The kept password is not readable in the store's files.
    const QString pasta = home.File("Certificados/My");
    for (const QString& f : QDir(pasta).entryList(QDir::Files))
        EXPECT_FALSE(home.Read("Certificados/My/" + f).contains(kSenha)) << S(f);
    EXPECT_EQ(QFileInfo(pasta + "/" + serie + ".senha").permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());

    TDFeSSL ssl;
    ssl.SetSSLCryptLib(cryWinCrypt);
    // Imitates a serial typed by hand: 1A2B3C becomes " 1a2b  3c". SetNumeroSerie must drop the
    // blanks and restore the upper case, since the result has to equal the stored serial.
    QString digitado = serie.toLower();
    digitado.insert(4, QStringLiteral("  ")).prepend(' ');
    ssl.SetNumeroSerie(digitado);
    EXPECT_EQ(S(ssl.NumeroSerie()), S(serie));
    // No password has been given to the facade yet, so this load succeeds only through the one
    // kept at import.
    EXPECT_EQ(S(ssl.CertCNPJ()), TestPKI::kCNPJ);
    EXPECT_EQ(ssl.CertTipo(), tpcA1);

    ssl.LerCertificadosStore();
    // Listing needs no password: the second certificate appears with its CNPJ although its
    // password was not kept. The type stays tpcDesconhecido here, while the loaded certificate
    // above reports tpcA1.
    ASSERT_EQ(ssl.ListaCertificados().Count(), 2);
    QStringList cnpjs;
    for (int i = 0; i < 2; ++i) {
        cnpjs << ssl.ListaCertificados().Objects(i)->CNPJ();
        EXPECT_EQ(ssl.ListaCertificados().Objects(i)->Tipo(), tpcDesconhecido);
    }
    // The listing order is not part of what is promised, so the numbers are sorted before being
    // compared.
    cnpjs.sort();
    EXPECT_EQ(S(cnpjs.join(',')), std::string(TestPKI::kCNPJ) + "," + TestPKI::kCNPJOutraEmpresa);

    // Without a kept password the facade's password opens it, as a PIN would.
    const QString outra = S(Pki().Field("semcn", "serial")).c_str();
    ssl.SetNumeroSerie(outra);
    EXPECT_EQ(S(MensagemDe([&] { ssl.CarregarCertificado(); })),
              "PFXDataToCertContextWinApi: Senha informada está errada");
    ssl.SetSenha("outra");
    EXPECT_EQ(S(ssl.CertCNPJ()), TestPKI::kCNPJOutraEmpresa);

    ssl.SetNumeroSerie(QStringLiteral("ABCDEF"));
    EXPECT_EQ(S(MensagemDe([&] { ssl.CarregarCertificado(); })), "Certificado Série: \"ABCDEF\", não encontrado!");
    // Text that is not a serial number never becomes a path.
    ssl.SetNumeroSerie(QStringLiteral("../../My/") + serie);
    EXPECT_TRUE(MensagemDe([&] { ssl.CarregarCertificado(); }).startsWith(QStringLiteral("Certificado Série: ")));
    EXPECT_EQ(S(MensagemDe([&] { ssl.SelecionarCertificado(); })),
              "\"SelecionarCertificado\" não suportado em: TDFeWinCrypt");
}

TEST(CertificadoStore, StoreCertificateIsExportedWithTheFacadePassword) {
    zunfo::test::TestHome home;
    const QString serie = TDFeWinCrypt::ImportarPFX(Pki().Pfx("empresa", kSenha), kSenha, QStringLiteral("My"), true);
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(cryWinCrypt);
    ssl.SetNumeroSerie(serie);
    ssl.SetSenha("nova-senha");
    // The store entry is opened with its kept password, but the exported container is encrypted
    // with the facade's. Opening it with the other provider shows that it does not depend on the
    // store.
    const QByteArray exportado = ssl.SSLCryptClass().CertPFXData();
    ASSERT_FALSE(exportado.isEmpty());
    auto conferencia = FachadaComPFX(cryOpenSSL, exportado, "nova-senha");
    EXPECT_EQ(S(conferencia->CertNumeroSerie()), S(serie));
    // The export carries the key: it signs.
    EXPECT_EQ(conferencia->CalcHash(QByteArray("x"), dgstSHA256, outBinary, true).size(), 256);
}

TEST(CertificadoStore, AlteredPasswordFileFallsBackToTheFacadePassword) {
    zunfo::test::TestHome home;
    const QString serie = TDFeWinCrypt::ImportarPFX(Pki().Pfx("empresa", kSenha), kSenha, QStringLiteral("My"), true);
    const QString arquivo = QStringLiteral("Certificados/My/") + serie + ".senha";
    QByteArray guardada = home.Read(arquivo);
    // Swaps one character near the end for a different one: 'A' becomes 'B', anything else becomes
    // 'A'. Writing a fixed letter could leave the file unchanged and the test without meaning.
    guardada[guardada.size() - 3] = guardada.at(guardada.size() - 3) == 'A' ? 'B' : 'A';
    home.Write(arquivo, guardada);
    // Reads the same folder directly, below the facade, to show that a damaged password file
    // yields an empty password instead of wrong bytes. That empty result is what lets the facade's
    // password take over below.
    platform::CertificateStore store(TDFeWinCrypt::PastaStores(), QStringLiteral("My"));
    EXPECT_TRUE(store.Password(serie).isEmpty());

    TDFeSSL ssl;
    ssl.SetSSLCryptLib(cryWinCrypt);
    ssl.SetNumeroSerie(serie);
    ssl.SetSenha(kSenha);
    EXPECT_EQ(S(ssl.CertCNPJ()), TestPKI::kCNPJ);
}

// --- the download source, with its file cache

class CertificadoURL : public ::testing::Test {
protected:
    zunfo::test::TestHome home;
    zunfo::test::LoopbackServer servidor;
    TDFeSSL ssl;

    void SetUp() override {
        ssl.SetSSLCryptLib(cryOpenSSL);
        ssl.SetSSLHttpLib(httpOpenSSL);
        ssl.SetSenha(kSenha);
    }
    QString Cache() const { return home.File("cache/cert.pfx"); }
    // Sets the cache file and the address together. It is called before every new attempt because
    // a load may turn the file's bytes into the data source and empty ArquivoPFX.
    void Configurar() {
        ssl.SetArquivoPFX(Cache());
        ssl.SetURLPFX(servidor.Url("/cert.pfx"));
    }
};

TEST_F(CertificadoURL, DownloadAcceptsOnly200To202AndWritesTheCache) {
    Configurar();
    servidor.SetDefault(Reply::With(404, "nao"));
    EXPECT_EQ(S(MensagemDe([&] { ssl.CarregarCertificado(); })),
              S("Http erro 404, baixando Certificado de " + servidor.Url("/cert.pfx")));
    EXPECT_TRUE(ssl.UseCertificateHTTP());  // restored after the failed download

    // An accepted status is not enough: an empty body, and then one that is no PFX, both give the
    // invalid-certificate text instead of the HTTP error.
    servidor.SetDefault(Reply::With(200, QByteArray()));
    Configurar();
    EXPECT_EQ(S(MensagemDe([&] { ssl.CarregarCertificado(); })),
              S("Certificado obtido de " + servidor.Url("/cert.pfx") + " é inválido"));

    servidor.SetDefault(Reply::With(200, "lixo"));
    Configurar();
    EXPECT_EQ(S(MensagemDe([&] { ssl.CarregarCertificado(); })),
              S("Certificado obtido de " + servidor.Url("/cert.pfx") + " é inválido"));

    servidor.SetDefault(Reply::With(202, Pki().Pfx("empresa", kSenha)));
    Configurar();
    EXPECT_EQ(S(MensagemDe([&] { ssl.CarregarCertificado(); })), "<nada>");
    EXPECT_EQ(S(ssl.CertCNPJ()), TestPKI::kCNPJ);
    // PKCS#12 encryption uses random salt, so this equality relies on Pfx returning the same bytes
    // when asked again with the same arguments.
    EXPECT_EQ(home.Read("cache/cert.pfx"), Pki().Pfx("empresa", kSenha));
    EXPECT_FALSE(QFileInfo(Cache()).permissions() & QFileDevice::ReadOther);
    EXPECT_TRUE(ssl.UseCertificateHTTP());
}

TEST_F(CertificadoURL, CacheIsUsedUntilFifteenDaysBeforeExpiry) {
    home.Write("cache/cert.pfx", Pki().Pfx("empresa", kSenha));
    servidor.SetDefault(Reply::With(200, Pki().Pfx("empresa", kSenha)));
    const QDateTime vence = Pki().NotAfter("empresa").toLocalTime();
    // Two conditions must hold for a download: at most 15 days left and a cache file at least a
    // day old. With 16 days left even a 30-day-old file is used; with 15 left, a file one day old
    // triggers a download and one written the same day does not, which limits the attempts while
    // expiry approaches.
    struct Caso {
        int diasAntes;
        int idadeArquivo;  // days since the cache was written
        bool baixa;
    } casos[] = {{16, 30, false}, {15, 1, true}, {15, 0, false}, {3, 2, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.diasAntes);
        zunfo::test::FakeClock relogio(vence.addDays(-c.diasAntes));
        QFile f(Cache());
        // ReadWrite opens the file without truncating it, and setFileTime needs it open. The time
        // is set again in every round because a download in an earlier one may have rewritten the
        // cache.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(relogio.Now().addDays(-c.idadeArquivo), QFileDevice::FileModificationTime);
        f.close();
        // The server's request list keeps growing over the rounds, so only the difference counts.
        const int antes = servidor.Requests().size();
        Configurar();
        ssl.CarregarCertificado();
        EXPECT_EQ(servidor.Requests().size() - antes, c.baixa ? 1 : 0);
        EXPECT_EQ(S(ssl.CertCNPJ()), TestPKI::kCNPJ);
    }
}

TEST_F(CertificadoURL, DownloadOfAnotherCompanyIsRefused) {
    home.Write("cache/cert.pfx", Pki().Pfx("empresa", kSenha));
    // Five days before expiry with a day-old cache makes the facade try the server, which then
    // answers with a valid PFX of a different company. Without both settings the cache would be
    // used and the refusal never reached.
    zunfo::test::FakeClock relogio(Pki().NotAfter("empresa").toLocalTime().addDays(-5));
    QFile f(Cache());
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.setFileTime(relogio.Now().addDays(-1), QFileDevice::FileModificationTime);
    f.close();
    servidor.SetDefault(Reply::With(200, Pki().Pfx("semcn", kSenha)));
    Configurar();
    EXPECT_EQ(S(MensagemDe([&] { ssl.CarregarCertificado(); })),
              S("CNPJ do Certificado obtido de " + servidor.Url("/cert.pfx") + " é diferente do CNPJ atual"));
    // The CNPJ must therefore be compared before the cache is written; in the opposite order a
    // refused download would already have replaced the working certificate.
    EXPECT_EQ(home.Read("cache/cert.pfx"), Pki().Pfx("empresa", kSenha));  // the cache keeps the old one
}
