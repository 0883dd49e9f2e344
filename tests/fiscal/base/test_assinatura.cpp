// XML signatures of fiscal documents: signing an NFC-e, checking it here and with xmlsec1 (an
// independent implementation of the W3C recommendation), tampering, the signer's
// certificate, and schema validation against the official NF-e 4.00 schemas. The signed
// documents stay in <build>/test-output/fiscal.
#include "fiscal/base/uDFeExcecao.h"
#include "fiscal/base/uDFeSSL.h"
#include "fiscal/base/uDFeSSLXmlSign.h"
#include "fiscal/base/uDFeSSLXmlSignLibXml2.h"
#include "fiscal/base/uZOReXmlDocument.h"

#include "support_dfe.h"
#include "support_nfce.h"
#include "support/TestPKI.h"
#include "support/Xmlsec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <libxml/c14n.h>
#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>

#include <atomic>
#include <cstdio>
#include <thread>

using namespace zunfo;
using zunfo::test::MensagemDe;
using zunfo::test::S;
using zunfo::test::ResultadoXmlsec;
using zunfo::test::TestPKI;
using zunfo::test::VerificarComXmlsec;

namespace {

// Signing, verification, canonicalisation and schema validation are exercised through the TDFeSSL
// facade that Assinador prepares with a test certificate. Usually a document is signed, its text
// is inspected, and then it is verified twice: by the facade, and by xmlsec1 on the file Gravar
// leaves in the output folder. Tampering tests alter the signed text by string replacement and
// compare the exact refusal, so they also pin which check refuses first. The canonicalisation test
// goes below the facade and compares bytes with libxml2. Apart from the files and the TestPKI
// singleton, tests share no state, since facades are built per test or per case.
const QString kDecl = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// Hands out a new facade on every call, so a digest, canonicalisation mode, size limit or expected
// signer set in one case does not reach the next. The name picks which TestPKI certificate signs,
// which is how the signer tests play different companies.
std::unique_ptr<TDFeSSL> Assinador(const QString& certificado = QStringLiteral("empresa")) {
    auto ssl =
        zunfo::test::FachadaComPFX(cryOpenSSL, TestPKI::Instance().Pfx(certificado, TestPKI::kSenha), TestPKI::kSenha);
    ssl->SetSSLXmlSignLib(xsLibXml2);
    return ssl;
}

// The folder is taken relative to the test binary, so the result does not depend on the working
// directory: a binary in /b/tests gives /b/tests/../test-output/fiscal, which cleanPath turns into
// /b/test-output/fiscal. It needs a live QCoreApplication. mkpath also succeeds when the folder is
// already there.
QString PastaSaida() {
    const QString p =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../test-output/fiscal"));
    QDir().mkpath(p);
    return p;
}

// Writes the document through BytesDocumento, not QString's own conversion, because signed
// documents are held as the text of their UTF-8 bytes and xmlsec1 must read exactly the bytes that
// were signed. A file of the same name from an earlier run is truncated, so names must differ
// within a run if both files are to be kept.
QString Gravar(const QString& nome, const QString& documento) {
    const QString caminho = PastaSaida() + QLatin1Char('/') + nome;
    QFile f(caminho);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(ZOReLibXml::BytesDocumento(documento));
    return caminho;
}

// Namespace and element whose identifier attribute xmlsec1 must register. Without a DTD an XML
// parser does not know that Id is an identifier, and a reference such as "#NFe..." could not be
// resolved.
const char* kIdNFe = "http://www.portalfiscal.inf.br/nfe:infNFe";

// The text between <tag> and </tag>, first occurrence.
QString Entre(const QString& xml, const QString& tag) {
    // Only a tag without attributes is found. In "<a>xy</a>" the opening is at 0 and the closing
    // at 5, so the text starts at 0+1+2 = 3 and has 5-0-1-2 = 2 characters. A missing opening or
    // closing tag gives an empty string.
    const qsizetype a = xml.indexOf('<' + tag + '>');
    const qsizetype b = xml.indexOf("</" + tag + '>', a);
    return a < 0 || b < 0 ? QString() : xml.mid(a + tag.size() + 2, b - a - tag.size() - 2);
}

// Our verification and xmlsec1's of a signed document, which stays in the output folder.
void EsperarValida(TDFeSSL& ssl, const QString& assinado, const QString& inf, const QString& arquivo,
                   const QString& idAttr = QString()) {
    QString msg;
    // An expectation rather than an assertion: when our own check refuses, xmlsec1 still runs, and
    // the two verdicts together tell whether the signing or the verifying side is at fault.
    EXPECT_TRUE(ssl.VerificarAssinatura(assinado, msg, inf)) << S(msg);
    const ResultadoXmlsec x = VerificarComXmlsec(Gravar(arquivo, assinado), idAttr);
    EXPECT_EQ(x.rc, 0) << S(x.saida);
}

// The schemas the program ships; a missing file fails the test with its path.
QString PastaSchemas() { return QDir::cleanPath(QStringLiteral(ZUNFO_SOURCE_DIR "/data/Schemas/NFe")); }

// A macro and not a function, because ASSERT_TRUE returns from the function it stands in: here
// that has to be the test body, or the test would go on without its schemas. It also declares the
// folder variable under the name given.
#define REQUER_SCHEMAS(pasta)              \
    const QString pasta = PastaSchemas(); \
    ASSERT_TRUE(QFile::exists(pasta + "/nfe_v4.00.xsd")) << "schema ausente: " << S(pasta + "/nfe_v4.00.xsd")

}  // namespace

// Runs the three digests, the last one with exclusive canonicalisation, and checks both the
// algorithm URIs written in the document and that two verifiers accept the result.
TEST(Assinatura, NFCeSignedVerifiesHereAndWithXmlsec) {
    struct Caso {
        const char* nome;
        TSSLDgst dgst;
        TSSLC14NMode c14n;
        const char* metodo;
        const char* digest;
    } casos[] = {
        {"nfce-assinada-sha1.xml", dgstSHA1, cmC14N_1_0, "http://www.w3.org/2000/09/xmldsig#rsa-sha1",
         "http://www.w3.org/2000/09/xmldsig#sha1"},
        {"nfce-assinada-sha256.xml", dgstSHA256, cmC14N_1_0, "http://www.w3.org/2001/04/xmldsig-more#rsa-sha256",
         "http://www.w3.org/2001/04/xmlenc#sha256"},
        {"nfce-assinada-sha512-exclusiva.xml", dgstSHA512, cmC14N_EXCLUSIVE,
         "http://www.w3.org/2001/04/xmldsig-more#rsa-sha512", "http://www.w3.org/2001/04/xmlenc#sha512"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto ssl = Assinador();
        ssl->SetSSLDgst(c.dgst);
        ssl->SetSSLC14NMode(c.c14n);
        const QString assinado = ssl->Assinar(zunfo::test::NFCeDeTeste(20), "NFe", "infNFe");

        // After infNFeSupl, the last child of NFe, referencing infNFe.
        EXPECT_TRUE(assinado.startsWith("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe "));
        EXPECT_TRUE(assinado.contains("</infNFeSupl><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">"));
        EXPECT_TRUE(assinado.endsWith("</Signature></NFe>"));
        // The identifier is the prefix NFe followed by the access key, and the reference is that
        // same text after a '#'.
        EXPECT_TRUE(assinado.contains(QStringLiteral("<Reference URI=\"#NFe%1\">").arg(zunfo::test::kChaveNFCe)));
        // Looked for with separate opening and closing tags: the signed text keeps both for empty
        // elements, as canonical XML writes them.
        EXPECT_TRUE(
            assinado.contains(QStringLiteral("<SignatureMethod Algorithm=\"%1\"></SignatureMethod>").arg(c.metodo)));
        EXPECT_TRUE(assinado.contains(QStringLiteral("<DigestMethod Algorithm=\"%1\"></DigestMethod>").arg(c.digest)));
        // Covers the Base64 of the signature value and the certificate too, which encoders
        // commonly wrap into lines.
        EXPECT_FALSE(assinado.contains('\n') || assinado.contains('\r'));
        EXPECT_EQ(assinado.count("<Signature "), 1);
        // Must come before EsperarValida: it reads the certificate loaded for signing, and
        // verification leaves the facade without one.
        EXPECT_EQ(S(Entre(assinado, "X509Certificate")), S(ssl->DadosCertificado().DERBase64()));

        EsperarValida(*ssl, assinado, "infNFe", c.nome, kIdNFe);
        EXPECT_FALSE(ssl->CertificadoLido());  // unloaded after verification
    }
}

// What the ancestors of the signature declare reaches the signed SignedInfo as canonical XML
// says (inclusive: every namespace in scope and the xml: attributes; exclusive: only the
// namespaces it uses), which xmlsec1 checks on its own, and a signature is refused once
// a declaration above it changes.
TEST(Assinatura, DeclarationsAboveTheSignatureCountInWhatIsSigned) {
    // Left without the closing '>' so that further declarations can be appended inside the root's
    // start tag.
    const QString raiz = QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"");
    const struct {
        const char* nome;
        const char* declaracoes;
    } casos[] = {
        {"nothing more", ""},
        {"prefixed namespaces", " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:a=\"urn:a\""},
        {"the signature's namespace under a prefix", " xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\""},
        {"xml: attributes", " xml:lang=\"pt-BR\" xml:space=\"default\""},
        {"both", " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xml:lang=\"pt-BR\""},
    };
    // Counts across both modes, so the 2 x 5 runs leave ten files, numbered 1 to 10, and none
    // overwrites another.
    int n = 0;
    for (const TSSLC14NMode modo : {cmC14N_1_0, cmC14N_EXCLUSIVE}) {
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.nome) + (modo == cmC14N_EXCLUSIVE ? ", exclusive" : ", inclusive"));
            auto ssl = Assinador();
            ssl->SetSSLC14NMode(modo);
            const QString documento =
                QString(zunfo::test::NFCeDeTeste(2)).replace(raiz, raiz + QString::fromLatin1(c.declaracoes));
            // Proves the replacement found the root tag. If the generated document began
            // otherwise, the cases would all sign the same unchanged text and pass without testing
            // anything.
            ASSERT_TRUE(documento.contains(raiz + QString::fromLatin1(c.declaracoes) + ">"));
            const QString assinado = ssl->Assinar(documento, "NFe", "infNFe");
            EsperarValida(*ssl, assinado, "infNFe", QStringLiteral("nfce-declaracoes-%1.xml").arg(++n), kIdNFe);
            if (!*c.declaracoes) continue;
            // Taken away from above the signature: inclusive canonical XML of SignedInfo changes.
            QString msg;
            const QString sem = QString(assinado).replace(QString::fromLatin1(c.declaracoes), QString());
            // The expected verdict depends on the mode. Exclusive canonical XML leaves out
            // namespaces the signed elements do not use and does not inherit xml: attributes, so
            // removing them changes no signed byte and the signature holds. Inclusive canonical
            // XML copies them onto the top element, so the same removal must be refused.
            EXPECT_EQ(ssl->VerificarAssinatura(sem, msg, "infNFe"), modo == cmC14N_EXCLUSIVE) << S(msg);
        }
    }
}

// The canonical XML that digests and signatures are made over: written here for the shape
// signed documents take, it must be the library's own canonicalisation of the same node set
// (chosen by XPath, as a verifier selects it), inclusive and exclusive, byte for byte; every
// other shape is left to the library and gives its bytes as well.
QByteArray C14NDaBiblioteca(xmlDoc* doc, xmlNode* apice, bool exclusivo) {
    xmlXPathContextPtr ctx = xmlXPathNewContext(doc);
    // The expression is relative, so the context node decides which subtree is selected. Without
    // it the set would not be the apex and its descendants.
    ctx->node = apice;
    // Three axes are joined because node() on the descendant axis yields neither attributes nor
    // namespace nodes. Left out of the set, they would be missing from the canonical output.
    xmlXPathObjectPtr r = xmlXPathEvalExpression(
        reinterpret_cast<const xmlChar*>(
            "descendant-or-self::node() | descendant-or-self::*/@* | descendant-or-self::*/namespace::*"),
        ctx);
    xmlChar* saida = nullptr;
    // The zero asks for canonical XML without comments, and the null before it means no list of
    // prefixes to be treated inclusively in exclusive mode. An expression that could not be
    // evaluated counts as a failure, -1.
    const int n = r ? xmlC14NDocDumpMemory(doc, r->nodesetval, exclusivo ? XML_C14N_EXCLUSIVE_1_0 : XML_C14N_1_0,
                                           nullptr, 0, &saida)
                    : -1;
    // The bytes are copied before the library's buffer is released. A failure yields the
    // 8-character text "(falhou)", which the caller's check for more than 10 bytes tells apart
    // from real output.
    QByteArray bytes = n < 0 ? QByteArray("(falhou)") : QByteArray(reinterpret_cast<const char*>(saida), n);
    xmlFree(saida);
    xmlXPathFreeObject(r);
    xmlXPathFreeContext(ctx);
    return bytes;
}

// Searches depth first and in document order through n, its descendants and its following
// siblings. Only the local name is compared, so an element is found whatever its namespace. Null
// when there is no match, or when n itself is null. The node still belongs to the document.
xmlNode* PrimeiroComNome(xmlNode* n, const char* nome) {
    for (; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, reinterpret_cast<const xmlChar*>(nome))) return n;
        if (xmlNode* r = n->type == XML_ELEMENT_NODE ? PrimeiroComNome(n->children, nome) : nullptr) return r;
    }
    return nullptr;
}

// Checks two layers against libxml2: Canonico, which must give the library's bytes for any shape,
// and CanonicoSimples, which must also take or decline each shape as the table says. A shape that
// moves from one side to the other fails even if its bytes are right.
TEST(Canonicalizacao, WrittenHereOrByTheLibraryTheBytesAreTheLibrarys) {
    const QString nfce = zunfo::test::NFCeDeTeste(20);
    const QString assinada = Assinador()->Assinar(zunfo::test::NFCeDeTeste(3), "NFe", "infNFe");
    const QString ns = QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">");
    // Wraps a body in a namespaced NFe with one infNFe, so a case shows just the construct it is
    // about.
    const auto doc = [&](const char* corpo) {
        return ns + QStringLiteral("<infNFe Id=\"NFe1\" versao=\"4.00\">") + QString::fromUtf8(corpo) +
               QStringLiteral("</infNFe></NFe>");
    };
    // Shapes marked true hold only elements, plain attributes and texts under at most one default
    // namespace. Some cases depend on parsing: a raw carriage return is normalised to a line feed,
    // while one written as &#13; survives and has to be escaped again on output. Attributes sort
    // by byte value, so z, a, M, _b, a1, Z come out as M, Z, _b, a, a1, z.
    const struct {
        const char* nome;
        QString xml;
        const char* apice;
        bool aqui;  // written here (else by the library)
    } casos[] = {
        {"an NFC-e of 20 items", nfce, "infNFe", true},
        {"its signed SignedInfo, the signature's namespace over the document's", assinada, "SignedInfo", true},
        {"accents, four-byte characters, escapes in texts and attributes",
         doc("<xProd>CAFÉ &amp; PÃO &lt;1&gt; \"aspas\" 'apos' ção 😀 漢字</xProd>"
             "<obs xCampo=\"a&quot;b&amp;c&lt;d&gt;e 'f' ÁÉ\">x</obs>"),
         "infNFe", true},
        {"carriage return, tab and line feed in texts and attributes",
         doc("<t>a&#13;b&#9;c&#10;d\re</t><u v=\"1&#9;2&#10;3&#13;4\">&#13;</u>"), "infNFe", true},
        {"attributes sorted by their bytes", doc("<e z=\"1\" a=\"2\" M=\"3\" _b=\"4\" a1=\"5\" Z=\"6\"/>"), "infNFe", true},
        {"empty elements, empty texts and attributes, deep nesting, mixed content",
         doc("<a/><b></b><c d=\"\"/><e><f><g><h>1</h></g>t<i/>u</f></e>"), "infNFe", true},
        {"an element in the middle of the document", doc("<det nItem=\"1\"><prod><cProd>1</cProd></prod></det>"),
         "prod", true},
        {"no namespace at all", QStringLiteral("<NFe><infNFe Id=\"x\"><a>1 &amp; 2</a></infNFe></NFe>"), "infNFe",
         true},
        {"a prefixed namespace declared above",
         QString(doc("<a>1</a>")).replace(ns, QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                                                               "xmlns:p=\"urn:p\">")),
         "infNFe", false},
        {"an xml: attribute above",
         QString(doc("<a>1</a>")).replace(ns, QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                                                               "xml:lang=\"pt-BR\">")),
         "infNFe", false},
        {"a comment inside", doc("<a>1<!-- nota --></a>"), "infNFe", false},
        {"a processing instruction inside", doc("<a><?pi x?>1</a>"), "infNFe", false},
        {"a CDATA section inside", doc("<a><![CDATA[1 < 2 & \"3\"]]></a>"), "infNFe", false},
        {"an element of another namespace inside", doc("<a xmlns=\"urn:y\">1</a>"), "infNFe", false},
        {"the empty namespace declared inside", doc("<a xmlns=\"\">1</a>"), "infNFe", false},
        {"a prefixed attribute inside", doc("<a xmlns:p=\"urn:p\" p:b=\"1\">1</a>"), "infNFe", false},
        {"the namespace declared again on the element",
         QString(doc("<a>1</a>")).replace(QStringLiteral("<infNFe "),
                                          QStringLiteral("<infNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" ")),
         "infNFe", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QByteArray bytes = c.xml.toUtf8();
        // Owned by a smart pointer because the assertions below may leave the test early. The
        // parser is not asked to merge CDATA sections into text, so they stay nodes of their own
        // and reach the case that needs them.
        std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> d(
            xmlReadMemory(bytes.constData(), static_cast<int>(bytes.size()), nullptr, "UTF-8", XML_PARSE_NONET),
            xmlFreeDoc);
        ASSERT_TRUE(d);
        xmlNode* apice = PrimeiroComNome(d->children, c.apice);
        ASSERT_TRUE(apice);
        const QByteArray inclusivo = C14NDaBiblioteca(d.get(), apice, false);
        const QByteArray exclusivo = C14NDaBiblioteca(d.get(), apice, true);
        // Guards the reference itself: a failed or empty canonicalisation would otherwise be
        // compared as if it were a valid answer.
        ASSERT_GT(inclusivo.size(), 10);
        EXPECT_EQ(ZOReC14N::Canonico(d.get(), apice, false).toStdString(), inclusivo.toStdString());
        EXPECT_EQ(ZOReC14N::Canonico(d.get(), apice, true).toStdString(), exclusivo.toStdString());
        QByteArray aqui;
        // The return value says whether the shape was one it writes. An assertion, since the bytes
        // are worth comparing only when the answer was the expected one.
        ASSERT_EQ(ZOReC14N::CanonicoSimples(apice, aqui), c.aqui);
        // When the shape is declined, what was left in the output is not part of the contract and
        // is not looked at.
        if (!c.aqui) continue;
        EXPECT_EQ(aqui.toStdString(), inclusivo.toStdString());
        // One output serves both modes: with a single default namespace that the elements use, or
        // none at all, inclusive and exclusive canonical XML coincide. This is why CanonicoSimples
        // takes no mode.
        EXPECT_EQ(aqui.toStdString(), exclusivo.toStdString());
    }
}

// The reference names the signed element by its identifier whatever characters it has: the
// ones that stand for themselves and those an attribute writes escaped or as entities.
TEST(Assinatura, ReferenceOfEveryKindOfIdentifier) {
    // The two columns differ where the document writes an escape: x&#65;y is read as xAy, so the
    // reference has to resolve to #xAy and not to the text as written.
    const struct {
        const char* nome;
        const char* id;  // as written in the document
        const char* valor;  // as read
    } casos[] = {
        {"an NFC-e key", "NFe35240611222333000181650010000000011000000019", "NFe35240611222333000181650010000000011000000019"},
        {"'>' and punctuation", "b>c%d;e", "b>c%d;e"},
        {"an entity", "a&amp;b", "a&b"},
        {"a quote and '<' as entities", "q&quot;r&lt;s", "q\"r<s"},
        {"accents", "açãoÉ", "açãoÉ"},
        {"a character reference", "x&#65;y", "xAy"},
        {"empty", "", ""},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto ssl = Assinador();
        // Documents are held as the text of their UTF-8 bytes.
        const QString documento = ZOReLibXml::TextoDocumento(
            kDecl.toUtf8() + "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"" + QByteArray(c.id) +
            "\" versao=\"4.00\"><a>1</a></infNFe></NFe>");
        const QString assinado = ssl->Assinar(documento, "NFe", "infNFe");
        const QByteArray bytes = ZOReLibXml::BytesDocumento(assinado);
        std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> d(
            xmlReadMemory(bytes.constData(), static_cast<int>(bytes.size()), nullptr, "UTF-8", XML_PARSE_NONET),
            xmlFreeDoc);
        ASSERT_TRUE(d);
        xmlNode* referencia = PrimeiroComNome(d->children, "Reference");
        xmlNode* inf = PrimeiroComNome(d->children, "infNFe");
        ASSERT_TRUE(referencia && inf);
        // xmlGetProp resolves entities and character references, so the comparison is between
        // values as a verifier sees them, not between spellings. It returns copies that the caller
        // must free.
        xmlChar* uri = xmlGetProp(referencia, reinterpret_cast<const xmlChar*>("URI"));
        xmlChar* id = xmlGetProp(inf, reinterpret_cast<const xmlChar*>("Id"));
        EXPECT_STREQ(reinterpret_cast<const char*>(id), c.valor);
        // An empty identifier gives an empty URI, not a lone "#". For a&amp;b the value expected
        // is "#a&b".
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(uri)), *c.valor ? std::string("#") + c.valor : std::string());
        // Released before the skip below, so the case of the empty identifier frees its copies as
        // well.
        xmlFree(uri);
        xmlFree(id);
        if (!*c.valor) continue;  // without a reference the whole document is signed
        EsperarValida(*ssl, assinado, "infNFe", QStringLiteral("nfce-referencia-%1.xml").arg(++n), kIdNFe);
    }
}

// Covers the two independent links of a signature: the digest over the content and the RSA value
// over SignedInfo. Each change breaks one of them, and the message tells which.
TEST(Assinatura, OneChangedCharacterIsCaught) {
    auto ssl = Assinador();
    const QString assinado = ssl->Assinar(zunfo::test::NFCeDeTeste(3), "NFe", "infNFe");
    QString alterado = assinado;
    alterado.replace("<xProd>PRATO 2</xProd>", "<xProd>PRATO 3</xProd>");
    // Makes sure the replacement found its dish. An unchanged document would verify, and the
    // failure would point at the verifier instead of at the test data.
    ASSERT_NE(alterado, assinado);
    QString msg;
    EXPECT_FALSE(ssl->VerificarAssinatura(alterado, msg, "infNFe"));
    EXPECT_EQ(S(msg), "DigestValue não confere. Conteúdo de \"infNFe\" foi alterado");

    const ResultadoXmlsec x = VerificarComXmlsec(Gravar("nfce-alterada.xml", alterado), kIdNFe);
    EXPECT_NE(x.rc, 0) << S(x.saida);

    // The signature value itself altered: the digest holds, the RSA check does not.
    QString valor = assinado;
    const QString sv = Entre(assinado, "SignatureValue");
    QString outroValor = sv;
    // Swaps the eleventh character for another letter of the Base64 alphabet, so the value still
    // decodes to the same length and differs only in its bits. Choosing A or B by what is there
    // guarantees a real change.
    outroValor[10] = outroValor[10] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    valor.replace(sv, outroValor);
    EXPECT_FALSE(ssl->VerificarAssinatura(valor, msg, "infNFe"));
    EXPECT_TRUE(msg.startsWith("SignatureValue não confere")) << S(msg);
}

// Signing a signed document replaces its signature instead of adding a second one. The digest must
// stay the same because infNFe, the only referenced content, did not change, and the old signature
// lies outside it.
TEST(Assinatura, SigningTwiceLeavesOneSignature) {
    auto ssl = Assinador();
    const QString uma = ssl->Assinar(zunfo::test::NFCeDeTeste(2), "NFe", "infNFe");
    const QString duas = ssl->Assinar(uma, "NFe", "infNFe");
    EXPECT_EQ(duas.count("<Signature "), 1);
    EXPECT_EQ(S(Entre(duas, "DigestValue")), S(Entre(uma, "DigestValue")));
    EsperarValida(*ssl, duas, "infNFe", "nfce-assinada-duas-vezes.xml", kIdNFe);
}

TEST(Assinatura, LineBreaksGoBeforeTheDigest) {
    // An indented document: the signed text has no line breaks and still verifies.
    QString indentado = zunfo::test::NFCeDeTeste(2);
    // Puts a line break between adjacent tags, inside infNFe as well. If the breaks were removed
    // only after the digest was computed, the digest would cover characters that the final text
    // lacks and verification would fail.
    indentado.replace("><", ">\r\n  <");
    // A line feed written as a character reference: it is no line break in the source text and
    // becomes one only when parsed, so it also tests removal after parsing.
    indentado.replace("<infCpl>OBRIGADO", "<infCpl>OBRIGADO&#10;");
    auto ssl = Assinador();
    const QString assinado = ssl->Assinar(indentado, "NFe", "infNFe");
    EXPECT_FALSE(assinado.contains('\n') || assinado.contains('\r'));
    EsperarValida(*ssl, assinado, "infNFe", "nfce-indentada.xml", kIdNFe);
}

TEST(Assinatura, DeclarationsEmptyElementsAndTheWholeDocument) {
    auto ssl = Assinador();
    // What comes out depends on the declaration that went in: none stays none, the UTF-8 one is
    // kept exactly, and the ISO-8859-1 one is dropped.
    struct Caso {
        const char* descricao;
        QString entrada;
        bool comDeclaracao;
    } casos[] = {
        {"sem declaracao", "<doc><inf Id=\"A1\"><v/></inf></doc>", false},
        {"declaracao UTF-8", kDecl + "<doc><inf Id=\"A1\"><v/></inf></doc>", true},
        {"declaracao ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><doc><inf Id=\"A1\"><v/></inf></doc>",
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        const QString assinado = ssl->Assinar(c.entrada, "doc", "inf");
        EXPECT_EQ(assinado.startsWith("<?xml"), c.comDeclaracao) << S(assinado.left(60));
        if (c.comDeclaracao) {
            EXPECT_TRUE(assinado.startsWith(kDecl));
        }
        EXPECT_TRUE(assinado.contains("<v></v>"));  // empty elements keep both tags
        EXPECT_TRUE(assinado.contains("<Reference URI=\"#A1\">"));
        QString msg;
        EXPECT_TRUE(ssl->VerificarAssinatura(assinado, msg, "inf")) << S(msg);
    }

    // No Id after docElement: the reference is the whole document.
    const QString todo = ssl->Assinar("<evento versao=\"1.00\"><dados>x</dados></evento>", "evento", "dados");
    // An empty URI is the standard way to refer to the document that contains the signature. The
    // signature element itself must then be left out of the digest, or it would have to cover its
    // own value.
    EXPECT_TRUE(todo.contains("<Reference URI=\"\">"));
    EXPECT_TRUE(todo.endsWith("</Signature></evento>"));
    // No identifier attribute is passed, because an empty reference is resolved without looking up
    // any Id.
    EsperarValida(*ssl, todo, "dados", "documento-inteiro.xml");
    QString msg;
    QString mudado = todo;
    mudado.replace("<dados>x</dados>", "<dados>y</dados>");
    EXPECT_FALSE(ssl->VerificarAssinatura(mudado, msg, "dados"));
    // The message names the element passed to the verification, although here the digest covers
    // the whole document.
    EXPECT_EQ(S(msg), "DigestValue não confere. Conteúdo de \"dados\" foi alterado");
}

// ---- signatures moved inside the document ------------------------------------------------------

namespace {

// Where the layout puts the Signature of an NFC-e: the one a reader of it trusts.
const QString kAssinaturaNFe = QStringLiteral("/*[local-name()='NFe']/*[local-name()='Signature']");

// A signed NFC-e cut into its parts, to put them together otherwise.
struct NFCeEmPartes {
    // Joined in the order abre, infNFe, supl, assinatura, fecha, the parts give back the signed
    // document character by character. Each forged case is a rearrangement of them, so the signed
    // bytes themselves remain untouched.
    QString abre, infNFe, supl, assinatura, fecha;
    explicit NFCeEmPartes(const QString& assinado) {
        // The space after the name keeps "<infNFeSupl" from matching, and the '>' does the same
        // for its closing tag. The 9 is the length of "</infNFe>", so i1 is the position just
        // after it; the 12 below does the same for "</Signature>".
        const qsizetype i0 = assinado.indexOf("<infNFe "), i1 = assinado.indexOf("</infNFe>") + 9;
        const qsizetype s0 = assinado.indexOf("<Signature "), s1 = assinado.indexOf("</Signature>") + 12;
        abre = assinado.left(i0);
        infNFe = assinado.mid(i0, i1 - i0);
        supl = assinado.mid(i1, s0 - i1);
        assinatura = assinado.mid(s0, s1 - s0);
        fecha = assinado.mid(s1);
    }
    // The same infNFe with a free dish, unsigned; with another Id when asked.
    QString Falso(bool outroId) const {
        // Works on a copy, so the genuine element stays available to be placed beside the forged
        // one.
        QString f = QString(infNFe).replace("<xProd>PRATO 1</xProd>", "<xProd>PRATO GRATIS</xProd>");
        // NFe followed by 44 nines: an identifier of the usual look that differs from the signed
        // one, so a forgery can avoid the duplicate Id check and must be caught by its position.
        if (outroId) f.replace(QStringLiteral("Id=\"NFe%1\"").arg(zunfo::test::kChaveNFCe), "Id=\"NFe" + QString(44, '9') + "\"");
        return f;
    }
};

}  // namespace

// The verifier digests the one element the reference names, where a reader takes it from:
// documents that verified before by digesting another element than the one read are
// refused, and xmlsec1, asked for the Signature at its place in the layout, agrees.
TEST(Assinatura, SignedElementsMovedAroundAreRefused) {
    auto ssl = Assinador();
    const QString assinado = ssl->Assinar(zunfo::test::NFCeDeTeste(2), "NFe", "infNFe");
    const NFCeEmPartes p(assinado);
    // Falso relies on this dish. Were it absent, the supposed forgery would be equal to the signed
    // element.
    ASSERT_TRUE(p.infNFe.contains("<xProd>PRATO 1</xProd>"));
    ASSERT_EQ(p.abre + p.infNFe + p.supl + p.assinatura + p.fecha, assinado);
    const QString id = QStringLiteral("NFe") + zunfo::test::kChaveNFCe;
    // Two refusals are told apart: here the reference is ambiguous because two elements carry its
    // Id. In the next one it is unique, but names an element other than the infNFe a reader would
    // take.
    const QString duplicado = QStringLiteral("Assinatura recusada: o documento tem mais de um elemento com o Id \"%1\"").arg(id);
    const QString foraDoLugar =
        QStringLiteral("Assinatura recusada: o elemento assinado (Id \"%1\") não é o infNFe que o documento apresenta").arg(id);
    struct Caso {
        const char* nome;
        QString xml;
        QString erro;
        bool xmlsecConcorda;  // xmlsec1 cannot tell where the signed element sits, only the Signature
    } casos[] = {
        {"the signed element moved into a wrapper, a forged infNFe of its Id in its place",
         p.abre + "<Envelope>" + p.infNFe + "</Envelope>" + p.Falso(false) + p.supl + p.assinatura + p.fecha, duplicado,
         true},
        {"the signed element and its Signature inside a wrapper",
         p.abre + "<Envelope>" + p.infNFe + p.assinatura + "</Envelope>" + p.Falso(true) + p.supl + p.fecha, foraDoLugar,
         true},
        {"two sibling infNFe of one Id", p.abre + p.infNFe + p.Falso(false) + p.supl + p.assinatura + p.fecha, duplicado,
         true},
        {"the signed NFe inside another NFe", p.abre + "<NFe>" + p.infNFe + p.assinatura + "</NFe>" + p.Falso(true) + p.supl + p.fecha,
         foraDoLugar, true},
        {"a forged infNFe of another Id before the signed one",
         p.abre + p.Falso(true) + p.infNFe + p.supl + p.assinatura + p.fecha, foraDoLugar, false},
        {"the signed element moved into a wrapper, the Signature in its place",
         p.abre + "<Envelope>" + p.infNFe + "</Envelope>" + p.Falso(true) + p.supl + p.assinatura + p.fecha,
         foraDoLugar, false},
        {"the signed element in another namespace",
         QString(assinado).replace("<infNFe ", "<infNFe xmlns=\"urn:outro\" "),
         foraDoLugar, false},
    };
    // Advances only for the cases handed to xmlsec1, so the file numbers follow those and not the
    // position in the table.
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QString msg;
        EXPECT_FALSE(ssl->VerificarAssinatura(c.xml, msg, "infNFe"));
        // Compared whole, not by its beginning, since the point is that the placement is refused
        // and not that some later check happens to fail.
        EXPECT_EQ(S(msg), S(c.erro));
        // In the remaining cases the Signature is at its layout position and the moved element
        // keeps its Id, so xmlsec1 has no ground on which its refusal could be required. They are
        // checked only against our verifier.
        if (c.xmlsecConcorda) {
            const ResultadoXmlsec x =
                VerificarComXmlsec(Gravar(QStringLiteral("nfce-deslocada-%1.xml").arg(++n), c.xml), kIdNFe, kAssinaturaNFe);
            EXPECT_NE(x.rc, 0) << S(x.saida);
        }
    }
    // The document as signed, and its signature at the same place for xmlsec1.
    QString msg;
    // The counterpart of the refusals: the same facade and the same XPath accept the untouched
    // document, so what was refused above was refused for the rearrangement.
    EXPECT_TRUE(ssl->VerificarAssinatura(assinado, msg, "infNFe")) << S(msg);
    EXPECT_EQ(VerificarComXmlsec(Gravar("nfce-no-lugar.xml", assinado), kIdNFe, kAssinaturaNFe).rc, 0);

    // A reference that names no element of the document, or none at all by its Id.
    EXPECT_FALSE(ssl->VerificarAssinatura(QString(assinado).replace("URI=\"#" + id, "URI=\"#NFe1"), msg, "infNFe"));
    // Rewriting the reference also alters SignedInfo, so the RSA check would fail too. The message
    // shows that the reference is resolved first.
    EXPECT_EQ(S(msg), "Assinatura recusada: nenhum elemento do documento tem o Id \"NFe1\" que a assinatura referencia");
    // A reference to an outside address is refused as such and named in the message.
    EXPECT_FALSE(ssl->VerificarAssinatura(QString(assinado).replace("URI=\"#" + id, "URI=\"http://exemplo/" + id), msg,
                                          "infNFe"));
    EXPECT_TRUE(S(msg).rfind("Assinatura recusada: a referência \"http://exemplo/", 0) == 0) << S(msg);
}

// Documents of other layouts: the signed element's holder must be the one its layout names.
TEST(Assinatura, TheHolderOfTheSignedElementFollowsTheLayout) {
    auto ssl = Assinador();
    const QString evento = ssl->Assinar(
        "<evento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><infEvento Id=\"ID1101113524\">"
        "<tpEvento>110111</tpEvento></infEvento></evento>",
        "evento", "infEvento");
    QString msg;
    EXPECT_TRUE(ssl->VerificarAssinatura(evento, msg, "infEvento")) << S(msg);
    // Inside the processed event, beside the authority's answer, it is still the one read.
    const QString proc = "<procEventoNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\">" +
                         QString(evento).remove(QRegularExpression("^<\\?xml[^>]*>")) +
                         "<retEvento versao=\"1.00\"><infEvento><cStat>135</cStat></infEvento></retEvento></procEventoNFe>";
    // The XML declaration was removed from the event because it may stand only at the very start
    // of a document. The wrapper holds two infEvento, the signed one and the one in retEvento, so
    // the name alone does not decide: the parent element does.
    EXPECT_TRUE(ssl->VerificarAssinatura(proc, msg, "infEvento")) << S(msg);
    // The same event under a holder the layout does not have.
    QString renomeado = evento;
    // Renaming the root leaves infEvento and SignedInfo byte for byte as they were, so digest and
    // signature still hold and only the rule about the holder can refuse the document.
    renomeado.replace("<evento ", "<eventoFalso ").replace("</evento>", "</eventoFalso>");
    EXPECT_FALSE(ssl->VerificarAssinatura(renomeado, msg, "infEvento"));
    EXPECT_TRUE(msg.contains("não é o infEvento que o documento apresenta")) << S(msg);
}

// ---- the expected signer ----------------------------------------------------------------------

TEST(Assinatura, TheSignerMustBeTheExpectedOne) {
    TestPKI& pki = TestPKI::Instance();
    // A self-signed certificate whose subject carries the company's own name and CNPJ. Nothing in
    // its subject gives it away; only the chain does.
    pki.SelfSigned("intruso", QStringLiteral("/C=BR/O=ICP-Brasil/CN=EMPRESA TESTE LTDA:%1").arg(TestPKI::kCNPJ));
    QTemporaryDir pastaCA;
    // Makes the test authority the one certificate in the folder. The folder is deleted with
    // pastaCA at the end of the test, so it has to outlive the loop.
    QFile::copy(pki.Path("ca.crt"), pastaCA.filePath("ac-teste.pem"));
    const QString semCA = QDir::tempPath() + "/nenhuma-ac-aqui";
    // A case sets the expected number, the chain requirement, or neither. With neither, a
    // signature that holds is accepted even from the self-signed certificate and without a CA
    // folder. Naming a signer also brings in the chain check, as the cases with soCadeia false
    // show. The branch is accepted because 11.222.333/0002-62 and 11222333000181 share the first
    // eight digits, 11222333.
    struct Caso {
        const char* nome;
        const char* certificado;
        QString esperado;   // SignatarioEsperado
        bool soCadeia;      // ExigirCadeiaDoSignatario alone
        QString pasta;
        const char* erro;  // start of the refusal; null when accepted
    } casos[] = {
        {"nothing expected: any signature that holds", "intruso", "", false, semCA, nullptr},
        {"the company itself", "empresa", TestPKI::kCNPJ, false, pastaCA.path(), nullptr},
        {"a branch of the company signing with the head office's certificate", "empresa", "11.222.333/0002-62", false,
         pastaCA.path(), nullptr},
        {"an expired certificate still proves what it signed", "vencido", TestPKI::kCNPJ, false, pastaCA.path(),
         nullptr},
        {"a person's certificate", "ecpf", TestPKI::kCPF, false, pastaCA.path(), nullptr},
        {"another company", "semcn", TestPKI::kCNPJ, false, pastaCA.path(),
         "Assinatura recusada: o certificado do signatário é do CNPJ/CPF \"45997418000153\", não do esperado "
         "\"11222333000181\""},
        {"the right number on a certificate of an unknown authority", "intruso", TestPKI::kCNPJ, false, pastaCA.path(),
         "Assinatura recusada: a cadeia do certificado do signatário não foi confirmada pelas autoridades "
         "certificadoras da pasta"},
        {"the right signer, the CA folder without its authority", "empresa", TestPKI::kCNPJ, false, semCA,
         "Assinatura recusada: a cadeia do certificado do signatário não foi confirmada"},
        {"the chain alone, of a known authority", "semcn", "", true, pastaCA.path(), nullptr},
        {"the chain alone, of an unknown one", "intruso", "", true, pastaCA.path(),
         "Assinatura recusada: a cadeia do certificado do signatário não foi confirmada"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString assinado = Assinador(c.certificado)->Assinar(zunfo::test::NFCeDeTeste(1), "NFe", "infNFe");
        // Holds the certificate of empresa whoever signed, so the verdict has to come from the
        // certificate inside the signature and not from the one the verifier was configured with.
        auto verificador = Assinador("empresa");
        verificador->SetSignatarioEsperado(c.esperado);
        verificador->SetExigirCadeiaDoSignatario(c.soCadeia);
        verificador->SetPathCertificadosCA(c.pasta);
        QString msg;
        EXPECT_EQ(verificador->VerificarAssinatura(assinado, msg, "infNFe"), c.erro == nullptr) << S(msg);
        if (c.erro) {
            EXPECT_TRUE(msg.startsWith(QString::fromUtf8(c.erro))) << S(msg);
        }
        // Checked for refused signatures too: the signer's certificate stays available after a
        // refusal, so a caller can show who signed. The cast to a reference throws if another
        // implementation is in use.
        const auto& signer = dynamic_cast<const TDFeSSLXmlSignLibXml2&>(verificador->SSLXmlSignClass());
        EXPECT_EQ(S(signer.CertificadoDaAssinatura()), S(Entre(assinado, "X509Certificate")));
    }

    // Another certificate put in place of the signer's: the signature no longer holds with it.
    auto empresa = Assinador("empresa");
    const QString assinado = empresa->Assinar(zunfo::test::NFCeDeTeste(1), "NFe", "infNFe");
    auto outra = Assinador("semcn");
    // Loaded explicitly because this facade signs nothing, and its certificate data is read just
    // below.
    outra->CarregarCertificado();
    QString trocado = assinado;
    // The certificate lies in KeyInfo, which neither the digest nor SignedInfo covers here.
    // Swapping it therefore changes only the public key used, and the RSA check is what fails.
    trocado.replace(Entre(assinado, "X509Certificate"), outra->DadosCertificado().DERBase64());
    QString msg;
    EXPECT_FALSE(empresa->VerificarAssinatura(trocado, msg, "infNFe"));
    EXPECT_TRUE(msg.startsWith("SignatureValue não confere")) << S(msg);
}

TEST(Assinatura, FailuresOfSigning) {
    auto ssl = Assinador();
    // Only the start of each message is fixed, since what follows "-->" is the parser's own
    // wording. The last case is broken XML as well, yet it is reported as a missing quote: the Id
    // is looked up in the text before the document is parsed.
    struct Caso {
        const char* descricao;
        QString xml, doc, inf;
        const char* prefixo;
    } casos[] = {
        {"XML quebrado", "<NFe><infNFe Id=\"A\"></NFe>", "NFe", "infNFe",
         "Erro: Falha ao interpretar o XML \"xmlParseDoc\" --> "},
        {"entidades nao sao aceitas", "<!DOCTYPE NFe [<!ENTITY e \"x\">]><NFe><infNFe Id=\"A\">&e;</infNFe></NFe>",
         "NFe", "infNFe", "Erro: Falha ao interpretar o XML \"xmlParseDoc\""},
        {"docElement ausente", "<NFe><infNFe Id=\"A\"/></NFe>", "CTe", "infNFe", "Nenhum elemento encontrado"},
        {"elemento assinado ausente", "<NFe><infNFe Id=\"A\"/></NFe>", "NFe", "infCTe",
         "Erro: Falha ao localizar o nó de Assinatura"},
        {"aspas do Id", "<NFe><infNFe Id=A/></NFe>", "NFe", "infNFe", "Não encontrei inicio do URI: aspas inicial"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        const QString msg = MensagemDe([&] { ssl->Assinar(c.xml, c.doc, c.inf); });
        EXPECT_TRUE(msg.startsWith(c.prefixo)) << S(msg);
    }
    // A facade without a certificate cannot sign.
    TDFeSSL semCertificado;
    // Both libraries are chosen on purpose, so that the missing certificate is the only thing left
    // to complain about.
    semCertificado.SetSSLCryptLib(cryOpenSSL);
    semCertificado.SetSSLXmlSignLib(xsLibXml2);
    EXPECT_EQ(S(MensagemDe([&] { semCertificado.Assinar("<a Id=\"1\"><b/></a>", "a", "b"); })),
              "DadosPFX, ArquivoPFX, URLPFX ou NumeroSerie não especificados !");
}

// Signing raises on failure, whereas verification returns false and explains itself in msg, even
// for input that cannot be parsed. Callers that pass on documents from outside rely on this
// difference.
TEST(Assinatura, FailuresOfVerificationNeverRaise) {
    auto ssl = Assinador();
    const QString assinado = ssl->Assinar(zunfo::test::NFCeDeTeste(1), "NFe", "infNFe");
    QString md5 = assinado;
    // An algorithm name with the known prefix but an unsupported ending, so the refusal comes from
    // the choice of algorithm and not from the digest.
    md5.replace("xmldsig#rsa-sha1", "xmldsig#rsa-md5");
    struct Caso {
        const char* descricao;
        QString xml;
        const char* esperado;
    } casos[] = {
        {"sem assinatura", zunfo::test::NFCeDeTeste(1), "Erro: Falha ao localizar o nó de Assinatura"},
        {"XML quebrado", "<NFe>", "Erro: Falha ao interpretar o XML \"xmlParseDoc\""},
        {"algoritmo desconhecido", md5, "Digest Algorithm, \"rsa-md5\" não suportado"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        QString msg;
        // Starts as true so that the false checked below can only come from the call. "<nada>" is
        // what MensagemDe answers when nothing was raised.
        bool r = true;
        EXPECT_EQ(S(MensagemDe([&] { r = ssl->VerificarAssinatura(c.xml, msg, "infNFe"); })), "<nada>");
        EXPECT_FALSE(r);
        EXPECT_TRUE(msg.startsWith(c.esperado)) << S(msg);
    }
}

TEST(Assinatura, DigestOfASignature) {
    struct Caso {
        const char* metodo;
        TSSLDgst dgst;
    } casos[] = {
        {"http://www.w3.org/2000/09/xmldsig#rsa-sha1", dgstSHA1},
        {"http://www.w3.org/2001/04/xmldsig-more#rsa-sha256", dgstSHA256},
        {"http://www.w3.org/2001/04/xmldsig-more#RSA-SHA512", dgstSHA512},
    };
    // The fragment leaves its elements open, which shows that the algorithm is found by searching
    // the text and not by parsing XML. The spelling RSA-SHA512 shows that case does not matter.
    for (const Caso& c : casos)
        EXPECT_EQ(TDFeSSLXmlSignClass::ObterDigestDaAssinatura(
                      QStringLiteral("<Signature><SignedInfo><SignatureMethod Algorithm=\"%1\"/>").arg(c.metodo)),
                  c.dgst)
            << c.metodo;
    EXPECT_EQ(S(MensagemDe([] { TDFeSSLXmlSignClass::ObterDigestDaAssinatura("<Signature/>"); })),
              "Não foi possivel recuperar o \"Digest Algorithm\" do XML");
    // The ending rsa-sha1 is not enough: the URI before it must be a known one, otherwise the
    // algorithm counts as not found.
    EXPECT_EQ(S(MensagemDe([] {
                  TDFeSSLXmlSignClass::ObterDigestDaAssinatura(
                      "<SignatureMethod Algorithm=\"http://example.com/x#rsa-sha1\"/>");
              })),
              "Não foi possivel recuperar o \"Digest Algorithm\" do XML");
    // Here the prefix is known and the ending is not, which gives the other error, naming the part
    // after '#'.
    EXPECT_EQ(S(MensagemDe([] {
                  TDFeSSLXmlSignClass::ObterDigestDaAssinatura(
                      "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#dsa-sha1\"/>");
              })),
              "Digest Algorithm, \"dsa-sha1\" não suportado");
}

// These are global defaults of libxml2, so changing them would alter how unrelated code in the
// process parses and writes XML. Signed documents need both tags on empty elements, and that has
// to be obtained without switching the global one on.
TEST(Assinatura, LibraryBehaviourOfTheProcessIsLeftAlone) {
    auto ssl = Assinador();
    const QString assinado = ssl->Assinar(zunfo::test::NFCeDeTeste(1), "NFe", "infNFe");
    QString msg;
    ssl->VerificarAssinatura(assinado, msg, "infNFe");
    EXPECT_EQ(xmlSubstituteEntitiesDefaultValue, 0);
    EXPECT_EQ(xmlLoadExtDtdDefaultValue, 0);
    EXPECT_EQ(xmlSaveNoEmptyTags, 0);
}

// ---- schema validation -------------------------------------------------------------------------

TEST(ValidacaoSchema, SignedNFCeAgainstTheOfficialSchema) {
    REQUER_SCHEMAS(pasta);
    const QString xsd = pasta + "/nfe_v4.00.xsd";
    auto ssl = Assinador();
    const QString assinada = ssl->Assinar(zunfo::test::NFCeDeTeste(20), "NFe", "infNFe");
    QString msg;
    EXPECT_TRUE(ssl->Validar(assinada, xsd, msg)) << S(msg);
    EXPECT_TRUE(msg.isEmpty());

    // The altered documents no longer match their signature either, but validation judges
    // structure and values only. The fragment expected in the message is therefore the name of the
    // element the schema objects to.
    struct Caso {
        const char* descricao;
        QString xml;
        const char* trecho;
    } casos[] = {
        {"UF inexistente", QString(assinada).replace("<cUF>35</cUF>", "<cUF>99</cUF>"), "cUF"},
        {"sem a assinatura", zunfo::test::NFCeDeTeste(20), "Signature"},
        {"campo fora de ordem",
         QString(assinada).replace("<natOp>VENDA</natOp><mod>65</mod>", "<mod>65</mod><natOp>VENDA</natOp>"), "mod"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        EXPECT_FALSE(ssl->Validar(c.xml, xsd, msg));
        // Schema errors take the form " --> number - text", while a document that does not parse
        // gets the "Erro: " form tested below. Static, so the pattern is built once for the loop.
        static const QRegularExpression codigo(QStringLiteral("^ --> \\d+ - "));
        EXPECT_TRUE(codigo.match(msg).hasMatch()) << S(msg);
        EXPECT_TRUE(msg.contains(c.trecho)) << S(msg);
    }
    EXPECT_FALSE(ssl->Validar("<NFe", xsd, msg));
    EXPECT_TRUE(msg.startsWith("Erro: Falha ao interpretar o XML \"xmlParseDoc\" --> ")) << S(msg);
}

TEST(ValidacaoSchema, CompiledSchemaIsKeptUntilTheFileChanges) {
    QTemporaryDir dir;
    const QString xsd = dir.filePath("doc.xsd");
    // ASSERT macros need a function returning void, hence lambdas without a result. A failure
    // inside leaves only the lambda, not the test.
    auto escrever = [&](const char* tipo) {
        QFile f(xsd);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"n\" type=\"") +
                tipo + "\"/></xs:schema>");
        f.close();
    };
    // Qt sets a file's time only through an open handle.
    auto hora = [](const QString& arquivo, const QDateTime& quando) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(quando, QFileDevice::FileModificationTime));
    };
    // The type in the schema decides the verdict, which makes it visible which version was used:
    // xs:int takes 12 and refuses doze, and xs:string takes both.
    escrever("xs:int");
    auto ssl = Assinador();
    QString msg;
    EXPECT_TRUE(ssl->Validar("<n>12</n>", xsd, msg)) << S(msg);
    EXPECT_FALSE(ssl->Validar("<n>doze</n>", xsd, msg));
    escrever("xs:string");
    // Moves the time 5 seconds ahead, so the change shows even when both writes fall within one
    // tick of the file system's clock.
    hora(xsd, QDateTime::currentDateTime().addSecs(5));
    EXPECT_TRUE(ssl->Validar("<n>doze</n>", xsd, msg)) << S(msg);

    // Changed within the same second, the size the same; then replaced by another file of the same
    // size and time (an update that copies the folder over): both are read again.
    escrever("xs:byte");
    const QDateTime instante = QDateTime::currentDateTime().addSecs(60);
    hora(xsd, instante);
    EXPECT_TRUE(ssl->Validar("<n>12</n>", xsd, msg)) << S(msg);
    // xs:date is as long as xs:byte, so the file size does not change and only the 300 ms tell the
    // versions apart. The value 12 is a byte but no date, so a stale schema would wrongly accept
    // it.
    escrever("xs:date");
    hora(xsd, instante.addMSecs(300));
    EXPECT_FALSE(ssl->Validar("<n>12</n>", xsd, msg));
    const QString outro = dir.filePath("outro.xsd");
    {
        // The scope closes the file, and so flushes it, before its time is set and its size
        // compared.
        QFile f(outro);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"n\" "
                           "type=\"xs:byte\"/></xs:schema>"));
    }
    hora(outro, instante.addMSecs(300));
    // These two assertions establish the premise: if size or time differed, the replacement would
    // be noticed for that reason and the last step would prove nothing.
    ASSERT_EQ(QFileInfo(outro).size(), QFileInfo(xsd).size());
    ASSERT_EQ(QFileInfo(outro).lastModified(), QFileInfo(xsd).lastModified());
    // std::rename replaces the existing file on POSIX systems, while QFile::rename refuses when
    // the target exists.
    ASSERT_EQ(std::rename(QFile::encodeName(outro).constData(), QFile::encodeName(xsd).constData()), 0);
    EXPECT_TRUE(ssl->Validar("<n>12</n>", xsd, msg)) << S(msg);

    QFile ruim(dir.filePath("ruim.xsd"));
    ASSERT_TRUE(ruim.open(QIODevice::WriteOnly));
    ruim.write(
        "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"n\" type=\"xs:nada\"/>"
        "</xs:schema>");
    ruim.close();
    // xs:nada is not a schema type, so compiling the schema fails and the message blames the
    // schema, not the document.
    EXPECT_FALSE(ssl->Validar("<n/>", ruim.fileName(), msg));
    EXPECT_TRUE(msg.startsWith("Erro: Schema inválido --> ")) << S(msg);
}

// Four threads validate five times each through their own facades, so 4 x 5 = 20 successes are
// expected. What they have in common is the document and the compiled schema behind the facades.
TEST(ValidacaoSchema, ManyThreadsShareOneCompiledSchema) {
    REQUER_SCHEMAS(pasta);
    const QString xsd = pasta + "/nfe_v4.00.xsd";
    const QString assinada = Assinador()->Assinar(zunfo::test::NFCeDeTeste(5), "NFe", "infNFe");
    // Atomic because the threads increment it together; the failures are counted here and judged
    // once on the main thread.
    std::atomic<int> validos{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            // No certificate is given, as validation does not need one.
            TDFeSSL ssl;
            ssl.SetSSLXmlSignLib(xsLibXml2);
            for (int i = 0; i < 5; ++i) {
                QString msg;
                if (ssl.Validar(assinada, xsd, msg)) ++validos;
            }
        });
    // The threads hold references to locals of this test, so they must end before the count is
    // read and before those locals go away.
    for (auto& t : threads) t.join();
    EXPECT_EQ(validos.load(), 20);
}

// Outside documents past the facade's limit are refused before they are parsed.
TEST(Assinatura, DocumentsPastTheSizeLimitAreRefused) {
    REQUER_SCHEMAS(pasta);
    auto ssl = Assinador();
    EXPECT_EQ(ssl->TamanhoMaximoXml(), 10 * 1024 * 1024);
    const QString assinado = ssl->Assinar(zunfo::test::NFCeDeTeste(1), "NFe", "infNFe");
    // One less than the document's size. The text holds one character per UTF-8 byte, so size() is
    // also the byte count the message reports.
    const int limite = int(assinado.size()) - 1;
    ssl->SetTamanhoMaximoXml(limite);
    const QString recusa = QStringLiteral("Documento XML de %1 bytes, maior que o limite de %2 bytes.")
                               .arg(assinado.size())
                               .arg(limite);
    QString msg;
    EXPECT_FALSE(ssl->VerificarAssinatura(assinado, msg, "infNFe"));
    // Compared by its ending, which leaves any prefix of the message open.
    EXPECT_TRUE(msg.endsWith(recusa)) << S(msg);
    EXPECT_FALSE(ssl->Validar(assinado, pasta + "/nfe_v4.00.xsd", msg));
    EXPECT_TRUE(msg.endsWith(recusa)) << S(msg);
    // Signing puts the UTF-8 declaration in front first.
    EXPECT_TRUE(MensagemDe([&] { ssl->Assinar(assinado, "NFe", "infNFe"); })
                    .endsWith(QStringLiteral(", maior que o limite de %1 bytes.").arg(limite)));
    // The limit is inclusive: a document of exactly that many bytes is accepted, and the
    // one-byte-lower limit above refused it.
    ssl->SetTamanhoMaximoXml(limite + 1);
    EXPECT_TRUE(ssl->VerificarAssinatura(assinado, msg, "infNFe")) << S(msg);
}
