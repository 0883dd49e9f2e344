// The security facade: its settings and their side effects, digests and HMAC, the
// signing entry point and the texts of what is not available.
#include "fiscal/base/uDFeExcecao.h"
#include "fiscal/base/uDFeSSL.h"
#include "fiscal/base/uDFeSSLCrypt.h"
#include "fiscal/base/uDFeSSLXmlSign.h"

#include "support/TestHome.h"
#include "support_dfe.h"
#include "support/TestPKI.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zunfo;
using zunfo::test::FachadaComPFX;
using zunfo::test::MensagemDe;
using zunfo::test::S;
using zunfo::test::TestPKI;

namespace {
const QByteArray kSenha = TestPKI::kSenha;
}

// Settings are first moved away from their defaults, so the checks prove that Clear resets them
// and not merely that the constructor set them. The digest, canonicalization mode and store
// location are not moved first; for those only the final value is checked.
TEST(Fachada, DefaultsAfterClear) {
    TDFeSSL ssl;
    ssl.SetSSLType(LT_TLSv1_3);
    ssl.SetTimeOut(1);
    ssl.SetStoreName(QStringLiteral("Root"));
    ssl.SetUseCertificateHTTP(false);
    ssl.SetSSLCryptLib(cryOpenSSL);
    // One letter is no PFX, yet the setter takes it: the data is not parsed until a certificate is
    // loaded.
    ssl.SetDadosPFX("x");
    ssl.SetSenha("y");
    ssl.Clear();
    EXPECT_EQ(ssl.SSLCryptLib(), cryNone);
    EXPECT_EQ(ssl.SSLHttpLib(), httpNone);
    EXPECT_EQ(ssl.SSLXmlSignLib(), xsNone);
    EXPECT_EQ(ssl.SSLType(), LT_TLSv1_2);
    EXPECT_EQ(ssl.SSLDgst(), dgstSHA1);
    EXPECT_EQ(ssl.SSLC14NMode(), cmC14N_1_0);
    EXPECT_EQ(ssl.StoreLocation(), slCurrentUser);
    EXPECT_EQ(S(ssl.StoreName()), "My");
    EXPECT_EQ(ssl.TimeOut(), 5000);
    EXPECT_FALSE(ssl.TimeOutPorThread());
    EXPECT_TRUE(ssl.UseCertificateHTTP());
    EXPECT_TRUE(ssl.DadosPFX().isEmpty());
    EXPECT_TRUE(ssl.Senha().isEmpty());
    // Choosing cryNone also puts the base class back as the back end, the one whose calls raise
    // "não suportado" in a later test.
    EXPECT_EQ(S(ssl.SSLCryptClass().ClassName()), "TDFeSSLCryptClass");
    EXPECT_FALSE(ssl.CertificadoLido());
}

// Data, serial number and the file/URL pair exclude one another, while file and URL may stand
// together. Setting a non-empty source clears the ones it excludes; setting an empty one clears
// nothing else, so an empty serial number leaves the data "pfx" in place.
TEST(Fachada, EachSourceEmptiesTheSourcesItExcludes) {
    using Passo = std::function<void(TDFeSSL&)>;
    const Passo arquivoEUrl = [](TDFeSSL& s) {
        s.SetURLPFX("http://h/c.pfx");
        s.SetArquivoPFX("/c.pfx");  // the file stays with the URL: it is the download's cache
    };
    const Passo dados = [](TDFeSSL& s) { s.SetDadosPFX("pfx"); };
    const Passo serie = [](TDFeSSL& s) { s.SetNumeroSerie("ff"); };
    // "antes" builds the starting state, "aplicar" makes the single change, and the four texts are
    // what each source must hold afterwards. The serial number is also normalized on the way in: "
    // ab 12\tcd " loses its spaces and gains capitals but keeps the tab, giving "AB12\tCD".
    struct Caso {
        const char* descricao;
        Passo antes, aplicar;
        const char *arquivo, *dados, *url, *serie;
    } casos[] = {
        {"dados sobre arquivo e url", arquivoEUrl, [](TDFeSSL& s) { s.SetDadosPFX("D"); }, "", "D", "", ""},
        {"serie sobre arquivo e url", arquivoEUrl, [](TDFeSSL& s) { s.SetNumeroSerie(" ab 12\tcd "); }, "", "", "",
         "AB12\tCD"},
        {"url sobre dados", dados, [](TDFeSSL& s) { s.SetURLPFX("http://u"); }, "", "", "http://u", ""},
        {"arquivo sobre dados", dados, [](TDFeSSL& s) { s.SetArquivoPFX("/f"); }, "/f", "", "", ""},
        {"arquivo sobre serie", serie, [](TDFeSSL& s) { s.SetArquivoPFX("/f"); }, "/f", "", "", ""},
        {"url sobre serie", serie, [](TDFeSSL& s) { s.SetURLPFX("http://u"); }, "", "", "http://u", ""},
        {"dados sobre serie", serie, [](TDFeSSL& s) { s.SetDadosPFX("D"); }, "", "D", "", ""},
        {"url vazia", arquivoEUrl, [](TDFeSSL& s) { s.SetURLPFX(QString()); }, "/c.pfx", "", "", ""},
        {"serie vazia", dados, [](TDFeSSL& s) { s.SetNumeroSerie(QString()); }, "", "pfx", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        TDFeSSL ssl;
        c.antes(ssl);
        c.aplicar(ssl);
        EXPECT_EQ(S(ssl.ArquivoPFX()), c.arquivo);
        EXPECT_EQ(ssl.DadosPFX().toStdString(), c.dados);
        EXPECT_EQ(S(ssl.URLPFX()), c.url);
        EXPECT_EQ(S(ssl.NumeroSerie()), c.serie);
    }
}

TEST(Fachada, ChangingSourceOrPasswordUnloadsTheCertificate) {
    // Built once, outside the loop, because the "mesmos dados" case must hand over exactly the
    // bytes that the facade already holds.
    const QByteArray pfx = TestPKI::Instance().Pfx("empresa", kSenha);
    // Setting a value equal to the present one must keep the certificate loaded; a different
    // password or another source must drop it, so that a later use cannot go on with the old
    // certificate.
    struct Caso {
        const char* descricao;
        std::function<void(TDFeSSL&)> aplicar;
        bool continuaLido;
    } casos[] = {
        {"mesma senha", [](TDFeSSL& s) { s.SetSenha(kSenha); }, true},
        {"mesmos dados", [&](TDFeSSL& s) { s.SetDadosPFX(pfx); }, true},
        {"outra senha", [](TDFeSSL& s) { s.SetSenha("outra"); }, false},
        {"senha vazia", [](TDFeSSL& s) { s.SetSenha(QByteArray()); }, false},
        {"arquivo", [](TDFeSSL& s) { s.SetArquivoPFX("/f.pfx"); }, false},
        {"url", [](TDFeSSL& s) { s.SetURLPFX("http://h/c"); }, false},
        {"serie", [](TDFeSSL& s) { s.SetNumeroSerie("AB"); }, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        auto ssl = FachadaComPFX(cryOpenSSL, pfx, kSenha);
        // Loads explicitly first. Without this step the cases that expect an unloaded certificate
        // would pass even if the setters did nothing.
        ssl->CarregarCertificado();
        c.aplicar(*ssl);
        EXPECT_EQ(ssl->CertificadoLido(), c.continuaLido);
    }
}

TEST(Fachada, PasswordIsKeptScrambled) {
    TDFeSSL ssl;
    // Covers a short password, one with a letter of two UTF-8 bytes, and a long run of one
    // repeated byte; each must come back unchanged through the getter.
    for (const QByteArray& senha : {QByteArray("1234"), QByteArray("s3nh@ com espaço"), QByteArray(200, 'x')}) {
        ssl.SetSenha(senha);
        EXPECT_EQ(ssl.Senha(), senha);
    }
    // The pairs cover a key longer than the value, a key equal to it, a key shorter than it, an
    // empty key and an empty value.
    struct Caso {
        const char *valor, *chave;
    } casos[] = {{"abc", "123456789"}, {"123", "123"}, {"senha longa demais", "12"}, {"x", ""}, {"", "99"}};
    for (const Caso& c : casos) {
        const QByteArray v = c.valor;
        const QString k = QString::fromLatin1(c.chave);
        const QByteArray e = EmbaralharSenha(v, k);
        // The same function scrambles and restores: applying it twice with one key must give back
        // the value for every pair, the empty ones included.
        EXPECT_EQ(EmbaralharSenha(e, k), v) << c.valor;
        // The scrambled text may equal the original in three situations: nothing to scramble, no
        // key, or a value identical to its key, where each byte meets its own character and is
        // kept. "123" with the key "123" is the last one.
        if (!v.isEmpty() && !k.isEmpty() && v != k.toLatin1()) {
            EXPECT_NE(e, v) << c.valor;
        }
    }
    // A byte equal to its key character stays as it is.
    EXPECT_EQ(EmbaralharSenha("1a3", QStringLiteral("123")), QByteArray("1\x53" "3"));
}

// A failed switch must change nothing: the setter has to raise before it replaces the working back
// end, or the facade would be left without one.
TEST(Fachada, UnavailableBackEndsRaiseAndKeepThePreviousOne) {
    auto ssl = FachadaComPFX(cryOpenSSL, TestPKI::Instance().Pfx("empresa", kSenha), kSenha);
    EXPECT_TRUE(MensagemDe([&] { ssl->SetSSLCryptLib(cryCapicom); })
                    .startsWith(QStringLiteral("Suporte a libCapicom foi desativado por compilação")));
    EXPECT_EQ(ssl->SSLCryptLib(), cryOpenSSL);
    // Reading the CNPJ after the failed switch shows that the certificate can still be used, not
    // only that the library's enum value was kept.
    EXPECT_EQ(S(ssl->CertCNPJ()), TestPKI::kCNPJ);

    // No signing library was chosen before, so "the previous one" is xsNone here, and it must
    // still be xsNone after each refusal.
    for (TSSLXmlSignLib lib : {xsXmlSec, xsMsXml, xsMsXmlCapicom}) {
        EXPECT_TRUE(MensagemDe([&] { ssl->SetSSLXmlSignLib(lib); })
                        .startsWith(QStringLiteral("Suporte a \"") + NomeTSSLXmlSignLib(lib) + QLatin1Char('"')));
        EXPECT_EQ(ssl->SSLXmlSignLib(), xsNone);
    }
}

// The facade passes its calls on to the chosen back-end objects. Until one is chosen these are the
// base classes, whose errors carry the operation and the class name; a changed class name
// therefore changes these texts.
TEST(Fachada, BaseBackEndsNameWhatTheyDoNotDo) {
    TDFeSSL ssl;
    QString msg;
    EXPECT_EQ(S(MensagemDe([&] { ssl.CalcHash(QByteArray("abc"), dgstSHA1); })),
              "\"CalcHash\" não suportado em: TDFeSSLCryptClass");
    EXPECT_EQ(S(MensagemDe([&] { ssl.ValidarHash(QByteArray("abc"), dgstSHA1, "h"); })),
              "\"ValidarHash\" não suportado em: TDFeSSLCryptClass");
    EXPECT_EQ(S(MensagemDe([&] { ssl.LerCertificadosStore(); })),
              "\"LerCertificadosStore\" não suportado em: TDFeSSLCryptClass");
    // Gives the facade a source, so that loading takes the path for PFX data; the operation named
    // in the error shows which path was taken.
    ssl.SetDadosPFX("x");
    EXPECT_EQ(S(MensagemDe([&] { ssl.CarregarCertificado(); })),
              "\"CarregarCertificadoDeDadosPFX\" não implementado em: TDFeSSLCryptClass");

    // Without a signing library chosen, signing and verification are not available.
    EXPECT_EQ(S(MensagemDe([&] { ssl.Assinar(QStringLiteral("<a Id=\"x\"/>"), "a", "a"); })),
              "TDFeSSLXmlSignClass.Assinar, não implementado");
    // The error names ValidarAssinatura although the facade's method is VerificarAssinatura,
    // because the text comes from the signing class that the call is passed to.
    EXPECT_EQ(S(MensagemDe([&] { ssl.VerificarAssinatura("<a/>", msg, "a"); })),
              "\"ValidarAssinatura\" não suportado em: TDFeSSLXmlSignClass");
    ssl.SetSSLXmlSignLib(xsLibXml2);
    EXPECT_EQ(S(ssl.SSLXmlSignClass().ClassName()), "TDFeSSLXmlSignLibXml2");
}

TEST(Fachada, SchemaFileIsCheckedBeforeValidating) {
    TDFeSSL ssl;
    // Starts with an old text to show that Validar empties the message even when it raises, so a
    // caller never reads the result of an earlier validation.
    QString msg = QStringLiteral("anterior");
    EXPECT_EQ(S(MensagemDe([&] { ssl.Validar("<a/>", QString(), msg); })), "Arquivo de Schema não especificado");
    EXPECT_TRUE(msg.isEmpty());
    EXPECT_EQ(S(MensagemDe([&] { ssl.Validar("<a/>", "/nao/existe.xsd", msg); })),
              "Arquivo \r\n/nao/existe.xsd\r\nNão encontrado");
    QTemporaryDir dir;
    // An empty file is enough, as the facade checks only that it exists. The error then comes from
    // the base signing class, which shows that the call got past both file checks.
    QFile xsd(dir.filePath("a.xsd"));
    ASSERT_TRUE(xsd.open(QIODevice::WriteOnly));
    xsd.close();
    EXPECT_EQ(S(MensagemDe([&] { ssl.Validar("<a/>", xsd.fileName(), msg); })),
              "\"Validar\" não suportado em: TDFeSSLXmlSignClass");
}

namespace {

// A signer that records its calls and answers with a set text.
class AssinadorFalso : public TDFeSSLXmlSignClass {
public:
    using TDFeSSLXmlSignClass::TDFeSSLXmlSignClass;
    // Static, because the facade creates the signer through the factory and the test holds no
    // pointer to it. The values outlive each signer, so tests must reset them.
    static inline int chamadas = 0;
    static inline QString resposta;
    // Ignores the document and the other arguments, so what the facade returns depends only on
    // "resposta" and on the facade's own handling of the declaration.
    QString Assinar(const QString&, const QString&, const QString&, const QString&, const QString&,
                       const QString&, const QString&, const QString&) override {
        ++chamadas;
        return resposta;
    }
};

// Installs the false signer's factory for one scope. The factory is not tied to a facade, so the
// destructor withdraws it even when a failed assertion leaves the test early; otherwise later
// tests would get the false signer too.
struct ComAssinadorFalso {
    ComAssinadorFalso() {
        AssinadorFalso::chamadas = 0;
        DefinirFabricaXmlSignLibXml2([](TDFeSSL* s) { return std::make_unique<AssinadorFalso>(s); });
    }
    ~ComAssinadorFalso() { DefinirFabricaXmlSignLibXml2(nullptr); }
};

}  // namespace

TEST(Fachada, SigningKeepsTheUtf8DeclarationAndHonoursTheHandler) {
    // Declared before the facade, so the factory is in place when SetSSLXmlSignLib selects
    // xsLibXml2, and is withdrawn only after the facade is gone.
    ComAssinadorFalso falso;
    TDFeSSL ssl;
    ssl.SetSSLXmlSignLib(xsLibXml2);
    const QString decl = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    // "entrada" goes to the facade, "doAssinador" is what the signer answers and "esperado" is
    // what the caller gets. Only the UTF-8 declaration is put back: it replaces a different one
    // left by the signer instead of standing before it, and an ISO-8859-1 input gets none.
    struct Caso {
        const char* descricao;
        QString entrada, doAssinador, esperado;
    } casos[] = {
        {"declaracao perdida volta", decl + "<NFe/>", "<NFe><Signature/></NFe>", decl + "<NFe><Signature/></NFe>"},
        {"declaracao trocada volta", decl + "<NFe/>", "<?xml version=\"1.0\"?><NFe><Signature/></NFe>",
         decl + "<NFe><Signature/></NFe>"},
        {"sem declaracao utf-8 nada muda", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><NFe/>",
         "<NFe><Signature/></NFe>", "<NFe><Signature/></NFe>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        AssinadorFalso::resposta = c.doAssinador;
        EXPECT_EQ(S(ssl.Assinar(c.entrada, "NFe", "infNFe")), S(c.esperado));
    }

    // The table above already called the signer once per row, so the count starts again for the
    // handler checks.
    AssinadorFalso::chamadas = 0;
    AssinadorFalso::resposta = "<assinado/>";
    // A handler that leaves the XML as it was does not count as having signed: the facade goes on
    // to its own signer, and the count reaches 1.
    ssl.SetAntesDeAssinar([](QString&, const QString&, const QString&, const QString&, const QString&,
                             const QString&) {});
    EXPECT_EQ(ssl.Assinar("<NFe/>", "NFe", "infNFe"), QStringLiteral("<assinado/>"));
    EXPECT_EQ(AssinadorFalso::chamadas, 1);
    // A handler that changes the XML has done the signing itself. Its text is returned as it is
    // and the signer is not called, so the count stays at 1. The third argument carries "infNFe".
    ssl.SetAntesDeAssinar([](QString& xml, const QString&, const QString& inf, const QString&, const QString&,
                             const QString&) { xml = "<por-fora " + inf + "/>"; });
    EXPECT_EQ(ssl.Assinar("<NFe/>", "NFe", "infNFe"), QStringLiteral("<por-fora infNFe/>"));
    EXPECT_EQ(AssinadorFalso::chamadas, 1);
}

TEST(Fachada, DigestsInEachOutputForm) {
    auto ssl = std::make_unique<TDFeSSL>();
    ssl->SetSSLCryptLib(cryOpenSSL);
    EXPECT_EQ(ssl->CalcHash(QByteArray("abc"), dgstSHA1, outHexa), QByteArray("A9993E364706816ABA3E25717850C26C9CD0D89D"));
    EXPECT_EQ(ssl->CalcHash(QByteArray("abc"), dgstSHA256, outBase64),
              QByteArray("ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0="));
    EXPECT_EQ(ssl->CalcHash(QByteArray("abc"), dgstMD5, outHexa), QByteArray("900150983CD24FB0D6963F7D28E17F72"));
    // The binary form is the raw digest: 512 bits are 64 bytes, where hexadecimal text would take
    // 128 characters.
    EXPECT_EQ(ssl->CalcHash(QByteArray("abc"), dgstSHA512, outBinary).size(), 64);
    // Lines are hashed as saved text, each with its line break.
    EXPECT_EQ(ssl->CalcHash(QStringList{"a", "b"}, dgstSHA1), ssl->CalcHash(QByteArray("a\r\nb\r\n"), dgstSHA1));
    // A stream is read from its start whatever its position.
    QBuffer b;
    b.setData(QByteArray(70000, 'z'));
    b.open(QIODevice::ReadOnly);
    // Hashing from here would cover only 69500 of the 70000 bytes and give another digest. The
    // size also goes past 64 KiB, so a reader working in blocks of up to that size needs more than
    // one.
    b.seek(500);
    EXPECT_EQ(ssl->CalcHash(&b, dgstSHA256), ssl->CalcHash(QByteArray(70000, 'z'), dgstSHA256));

    // The cast picks the stream overload; a bare nullptr could also convert to a QByteArray.
    EXPECT_EQ(S(MensagemDe([&] { ssl->CalcHash(static_cast<QIODevice*>(nullptr), dgstSHA1); })), "Stream inválido");
    // Empty input is an error here, although a digest of zero bytes is well defined.
    EXPECT_EQ(S(MensagemDe([&] { ssl->CalcHash(QByteArray(), dgstSHA1); })), "Stream vazio");
    EXPECT_EQ(S(MensagemDe([&] { ssl->ValidarHash(QByteArray("abc"), dgstSHA1, QByteArray()); })), "Hash vazio");
    // The expected hash is given as raw bytes, not as hexadecimal text, hence the conversion.
    EXPECT_TRUE(ssl->ValidarHash(QByteArray("abc"), dgstSHA1, QByteArray::fromHex("A9993E364706816ABA3E25717850C26C9CD0D89D")));
    EXPECT_FALSE(ssl->ValidarHash(QByteArray("abd"), dgstSHA1, QByteArray::fromHex("A9993E364706816ABA3E25717850C26C9CD0D89D")));

    QTemporaryDir dir;
    QFile f(dir.filePath("a.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("abc");
    // Closing flushes the text to disk before CalcHashArquivo opens the file by its name.
    f.close();
    EXPECT_EQ(ssl->CalcHashArquivo(f.fileName(), dgstSHA1), QByteArray("A9993E364706816ABA3E25717850C26C9CD0D89D"));
}

TEST(Fachada, DigestsTheLibraryLacksAreNamed) {
    auto openssl = std::make_unique<TDFeSSL>();
    openssl->SetSSLCryptLib(cryOpenSSL);
    // The loop runs over names because the message must contain the name in lower case; the enum
    // value is derived from it.
    for (const char* nome : {"sha", "md2"}) {
        const TSSLDgst d = QByteArray(nome) == "sha" ? dgstSHA : dgstMD2;
        const QString msg = MensagemDe([&] { openssl->CalcHash(QByteArray("abc"), d); });
        // Only the start is fixed, since what follows "Erro: " may differ with the installed
        // library.
        EXPECT_TRUE(msg.startsWith(QStringLiteral("Erro ao carregar Digest: %1\r\nErro: ").arg(nome))) << S(msg);
    }
    auto win = std::make_unique<TDFeSSL>();
    win->SetSSLCryptLib(cryWinCrypt);
    // This back end has two different refusals: one names the back-end class for RMD160, the other
    // blames the cryptographic provider for MD2.
    EXPECT_EQ(S(MensagemDe([&] { win->CalcHash(QByteArray("abc"), dgstRMD160); })),
              "Digest dgstRMD160 não suportado em TDFeWinCrypt");
    EXPECT_EQ(S(MensagemDe([&] { win->CalcHash(QByteArray("abc"), dgstMD2); })),
              "O Provedor de Criptografia não suporta o algoritmo: dgstMD2");
    // Both SHA members are SHA-1 for this provider.
    EXPECT_EQ(win->CalcHash(QByteArray("abc"), dgstSHA), win->CalcHash(QByteArray("abc"), dgstSHA1));
}

TEST(Fachada, HmacMatchesTheStandardVectors) {
    auto ssl = std::make_unique<TDFeSSL>();
    ssl->SetSSLCryptLib(cryOpenSSL);
    // 131 bytes exceed the block of SHA-256 (64) and that of SHA-512 (128), so in both rows HMAC
    // must first replace the key by its digest.
    const QByteArray grande(131, '\xaa');
    const QByteArray textoGrande = "Test Using Larger Than Block-Size Key - Hash Key First";
    // The rows stand on both sides of the rule that only a key longer than the digest's block is
    // hashed first. The block size has to follow the digest: the 100-byte key is longer than 64
    // but shorter than 128, so a fixed 64 would give a wrong SHA-512 result.
    struct Caso {
        QByteArray chave, dados;
        TSSLDgst dgst;
        const char* hex;
    } casos[] = {
        {"Jefe", "what do ya want for nothing?", dgstSHA1, "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {"Jefe", "what do ya want for nothing?", dgstSHA256,
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {"Jefe", "what do ya want for nothing?", dgstSHA512,
         "164b7a7bfcf819e2e395fbe73b56e0a387bd64222e831fd610270cd7ea2505549758bf75c05a994a6d034f65f8f0e6fdcaeab1a34d4a6"
         "b4b636e070a38bce737"},
        {grande, textoGrande, dgstSHA256, "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {grande, textoGrande, dgstSHA512,
         "80b24263c7c1a3ebb71493c1dd7be8b49b46d1f41b4aeec1121b013783f8f3526b56d037e05f2598bd0fd2215d6a1e5295e64f73f63f0"
         "aec8b915a985d786598"},
        // A key between 64 and 128 bytes is used as it is for SHA-512.
        {QByteArray(100, '\x0b'), "dados", dgstSHA512,
         "e362caa3025d7207e4535c555740fedb968f54d8e58df32f6bd85f2a06f6d7fb480c391328744add9f7ded1a9ab134ad2273490756a1f"
         "adbe609a691833ef33a"},
        // Exactly one block: not hashed; one byte more: hashed.
        {QByteArray(64, 'k'), "x", dgstMD5, "f38420ee2e6c7cd5d9977bffba49d984"},
        {QByteArray(65, 'k'), "x", dgstMD5, "35d6a3481580c58aab0efcc7f04c5e59"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(ssl->CalcHMAC(c.dados, c.chave, c.dgst).toHex().toStdString(), c.hex) << c.hex;
    }
}
