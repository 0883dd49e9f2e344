// The document collection of the NF-e engine: an NFC-e of 20 items generated, checked, signed
// with its QR code, validated against the shipped schemas, saved, loaded again and e-mailed;
// the loading of files holding several documents; file names; the processed document.
#include "support_motor.h"

#include "fiscal/base/uDFeSSL.h"
#include "fiscal/base/uDFeSSLXmlSignLibXml2.h"
#include "fiscal/base/uZOReMail.h"
#include "fiscal/base/uZOReXmlDocument.h"
#include "fiscal/nfe/pcnProcNFe.h"
#include "fiscal/nfe/uNFeFuso.h"
#include "support/MailGravador.h"
#include "support/MensagemErro.h"
#include "support/TestPKI.h"
#include "support/Xmlsec.h"

#include <QBuffer>
#include <functional>
#include <vector>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace zunfo;
using namespace zunfo::testes;
using zunfo::test::TestPKI;
using zunfo::test::TMailGravador;

namespace {

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
// open the read gives no bytes, so a comparison with a real document fails as well. The bytes are
// turned into text by the library's own decoder.
QString Ler(const QString& arquivo) {
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    return ZOReLibXml::TextoDocumento(f.readAll());
}

// ASSERT leaves only this helper, so a test that calls it carries on after a failed open. Truncate
// drops the rest of a longer file already there, and the QFile destructor flushes and closes
// before the caller reads the file back.
void Gravar(const QString& arquivo, const QByteArray& bytes) {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

}  // namespace

// Follows one document through its whole life: generate, check the rules, sign, query the signed
// text, validate, save, have a second program verify it, then load it into another engine and
// generate it again. The locals assinado and qr are the reference values for everything after the
// signing, the loaded copy included.
TEST(ColecaoNFe, TwentyItemNFCeSignedWithQRCodeValidatedSavedAndLoaded) {
    TMotorNFe m;
    // With saving off, the files of this test come from the explicit GravarSaida and GravarXML
    // calls below, not from signing.
    m.Conf().Arquivos().SetSalvar(false);
    NotaFiscal& nota = m.NovaNota(20);
    ASSERT_EQ(nota.NFe().Det.Count(), 20);

    // Issued now to a consumer, every item with its GTIN field.
    nota.NFe().Ide.dEmi = QDateTime::currentDateTime().addSecs(-60);
    nota.NFe().Dest.indIEDest = inNaoContribuinte;
    for (int i = 0; i < 20; ++i) nota.NFe().Det[i].Prod.cEAN = QStringLiteral("SEM GTIN");
    nota.GerarXML();
    // The business rules look at the issue date, the recipient and the items, so the fields above
    // have to be filled first. They run before signing, when a wrong field can still be changed
    // without spoiling a signature.
    EXPECT_TRUE(nota.ValidarRegrasdeNegocios()) << nota.ErroRegrasdeNegocios().toStdString();
    nota.Assinar();
    const QString assinado = nota.XMLAssinado();
    // Signing replaces the held text too: the generated, unsigned text is gone and both accessors
    // give the signed one.
    EXPECT_EQ(assinado, nota.XMLOriginal());
    EXPECT_TRUE(assinado.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe")));

    // The checks that follow query a parsed document, so a text that does not parse ends the test
    // here.
    TXmlConsulta q(assinado);
    ASSERT_TRUE(q.Valido());
    EXPECT_EQ(q.Contar("//det"), 20);
    const QString qr = q.Texto("//infNFeSupl/qrCode");
    EXPECT_TRUE(qr.startsWith(QStringLiteral(
        "https://www.homologacao.nfce.fazenda.sp.gov.br/NFCeConsultaPublica/Paginas/ConsultaQRCode.aspx?p=")))
        << qr.toStdString();
    // Only this stretch of the QR code is compared: the key, followed at once by three fixed
    // fields. The key differs from run to run, so it is taken from the document rather than
    // written out here.
    EXPECT_TRUE(qr.contains(nota.NumID() + QStringLiteral("|2|2|1|"))) << qr.toStdString();
    EXPECT_EQ(q.Texto("//infNFeSupl/urlChave"), QStringLiteral("https://www.nfce.fazenda.sp.gov.br/NFCeConsultaPublica"));
    // Signing also writes back into the model: the QR code and the signature fields have to equal
    // what the text holds, because a later generation writes them from the model.
    EXPECT_EQ(nota.NFe().infNFeSupl.qrCode, qr);
    // infNFeSupl sits between infNFe and the signature, outside what was signed.
    EXPECT_EQ(q.Filhos("/NFe"), QStringList({"infNFe", "infNFeSupl", "Signature"}));
    // The reference names the Id attribute of infNFe, which is "NFe" followed by the key. If the
    // two differ, a verifier cannot find the element that was signed.
    EXPECT_EQ(nota.NFe().signature.URI, QStringLiteral("#NFe") + nota.NumID());
    // DigestValue belongs to the XML signature namespace, not to that of the NF-e, so it is
    // matched by its local name.
    EXPECT_EQ(nota.NFe().signature.DigestValue, q.Texto("//*[local-name()='DigestValue']"));
    EXPECT_FALSE(nota.NFe().signature.X509Certificate.isEmpty());

    EXPECT_TRUE(nota.VerificarAssinatura()) << nota.ErroValidacao().toStdString();
    EXPECT_NO_THROW(nota.Validar());
    const QString arquivo = GravarSaida(QStringLiteral("nfce-20-itens-assinada.xml"), assinado);
    // GravarXML with an explicit path writes there and keeps the path as the entry's NomeArq. The
    // external check and the loading below both read this file.
    ASSERT_TRUE(nota.GravarXML(arquivo));
    EXPECT_EQ(nota.NomeArq(), arquivo);
    // A second implementation checks the signature, so an error shared by the engine's signing and
    // verifying would still show. It is told the qualified name of the element that carries the
    // Id, which it needs to resolve the "#NFe..." reference.
    const test::ResultadoXmlsec xmlsec =
        test::VerificarComXmlsec(arquivo, QLatin1String(kNFeNamespace) + QStringLiteral(":infNFe"));
    EXPECT_EQ(xmlsec.rc, 0) << xmlsec.saida.toStdString();

    // Loaded back: the same signed text, nothing signed again, the model filled.
    TMotorNFe outro;
    // A fresh engine holds nothing of the first one, so whatever matches below came out of the
    // file. The ASSERTs guard the access to entry 0.
    ASSERT_TRUE(outro.nfe.NotasFiscais().LoadFromFile(arquivo));
    ASSERT_EQ(outro.nfe.NotasFiscais().Count(), 1);
    NotaFiscal& lida = outro.nfe.NotasFiscais()[0];
    EXPECT_EQ(lida.NomeArq(), arquivo);
    EXPECT_EQ(lida.XMLOriginal(), assinado);
    EXPECT_EQ(lida.XMLAssinado(), assinado);
    EXPECT_EQ(lida.NFe().Det.Count(), 20);
    EXPECT_EQ(lida.NFe().infNFeSupl.qrCode, qr);
    EXPECT_EQ(lida.NFe().signature.DigestValue, nota.NFe().signature.DigestValue);
    EXPECT_TRUE(lida.VerificarAssinatura()) << lida.ErroValidacao().toStdString();
    EXPECT_NO_THROW(lida.Validar());
    // Generated again from the model read, it is the same document.
    EXPECT_EQ(lida.GerarXML(), assinado);
}

// Runs the same signing under both settings. With the setting off, signing alone leaves the signed
// text in the document's folder; with it on, the file must be absent, because a document just
// signed has no authorisation yet.
TEST(ColecaoNFe, SigningSavesTheDocumentInItsFolderUnlessOnlyAuthorisedOnesAreSaved) {
    for (bool apenasProcessadas : {false, true}) {
        SCOPED_TRACE(apenasProcessadas);
        TMotorNFe m;
        m.Conf().Arquivos().SetSepararPorModelo(true);
        m.Conf().Arquivos().SetSalvarApenasNFeProcessadas(apenasProcessadas);
        NotaFiscal& nota = m.NovaNota();
        nota.Assinar();
        // Separation by model adds the "NFCe" level below the base folder, and the file is named
        // by the key plus "-nfe.xml". The key is known only once the document has been generated,
        // so the path is built after signing.
        const QString esperado = m.pasta.path() + QStringLiteral("/NFCe/") + nota.NumID() + QStringLiteral("-nfe.xml");
        EXPECT_EQ(QFileInfo::exists(esperado), !apenasProcessadas);
        // Read only where the file should exist, since Ler reports a failure when it cannot open
        // one.
        if (!apenasProcessadas) EXPECT_EQ(Ler(esperado), nota.XMLAssinado());
    }
}

// The layout version alone selects the form of the QR code: at 3.10 the address carries named
// parameters ("?chNFe=...&nVersao=100") instead of the single "?p=" of 4.00. The consultation
// address must be missing from the text and empty in the model, or a later generation would write
// it.
TEST(ColecaoNFe, OlderLayoutNFCeGetsItsQRCodeButNoConsultationAddress) {
    TMotorNFe m;
    m.Conf().Arquivos().SetSalvar(false);
    NotaFiscal& nota = m.NovaNota();
    // Has to be set before signing, because signing is what generates the text and the QR code.
    nota.NFe().infNFe.Versao = 3.10;
    nota.Assinar();
    TXmlConsulta q(nota.XMLAssinado());
    const QString qr = q.Texto("//infNFeSupl/qrCode");
    EXPECT_TRUE(qr.contains(QStringLiteral("?chNFe=") + nota.NumID() + QStringLiteral("&nVersao=100")))
        << qr.toStdString();
    EXPECT_FALSE(q.Existe("//infNFeSupl/urlChave"));
    EXPECT_TRUE(nota.NFe().infNFeSupl.urlChave.isEmpty());
    EXPECT_TRUE(nota.VerificarAssinatura()) << nota.ErroValidacao().toStdString();
    GravarSaida(QStringLiteral("nfce-310-assinada.xml"), nota.XMLAssinado());
}

// Signing writes again only what follows infNFe (the QR code group and the signature); the
// text must be, byte for byte, what a whole generation from the signed fields writes, alerts
// included, in every way a checkout or the console reaches it.
TEST(ColecaoNFe, SignedTextIsWhatAWholeGenerationWrites) {
    // prepara brings a new document of 20 items to some state before the signing under test, and
    // gerado is passed on to Assinar. Members with a default may be left out of the table rows, so
    // most rows end at gerado.
    struct Caso {
        const char* nome;
        std::function<void(NotaFiscal&, TConfiguracoesNFe&)> prepara;
        bool gerado;  // Assinar(true): generated just before
        bool valida = true;  // a signature that verifies, a text the schemas accept
    };
    const std::vector<Caso> casos = {
        {"fresh document", [](NotaFiscal&, TConfiguracoesNFe&) {}, false},
        {"generated just before", [](NotaFiscal& n, TConfiguracoesNFe&) { n.GerarXML(); }, true},
        {"signed twice", [](NotaFiscal& n, TConfiguracoesNFe&) { n.Assinar(); }, false},
        {"signed twice, generated before",
         [](NotaFiscal& n, TConfiguracoesNFe&) {
             // The second signing starts from a model and a text that already carry a signature
             // and a QR code. Both must be replaced, not added to: the children of NFe are still
             // expected to be one infNFe, one infNFeSupl and one Signature.
             n.Assinar();
             n.GerarXML();
         },
         true},
        {"held text is not the last generation",
         [](NotaFiscal& n, TConfiguracoesNFe&) {
             // Traced by number: the text is generated with 42, again with 4321 (kept in outra),
             // and once more with 42; then outra is put back. The held text now says 4321 while
             // the model and the last generation say 42. Signing must not join the new signature
             // to that stale text, and the check of ide/nNF below expects the model's 42.
             n.GerarXML();
             n.NFe().Ide.nNF = 4321;
             const QString outra = n.GerarXML();
             n.NFe().Ide.nNF = 42;
             n.GerarXML();
             n.SetXMLOriginal(outra);
         },
         true},
        {"layout 3.10, QR code in CDATA", [](NotaFiscal& n, TConfiguracoesNFe&) { n.NFe().infNFe.Versao = 3.10; },
         false},
        {"alerts of items and of the QR group",
         [](NotaFiscal& n, TConfiguracoesNFe&) {
             // Both texts are too long for the layout, which allows 120 characters for the product
             // and 60 for the trade name. Generation still writes them and raises alerts, so the
             // row is marked as not valid and only its texts and alerts are compared.
             n.NFe().Det[0].Prod.xProd = QString(130, QLatin1Char('A'));
             n.NFe().Emit.xFant = QString(70, QLatin1Char('F'));
         },
         false, false},
        // Signed as written without indentation.
        {"indented text", [](NotaFiscal&, TConfiguracoesNFe& c) { c.Geral().SetIdentarXML(true); }, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each case gets its own engine, so a setting made by one prepara, such as the
        // indentation, cannot reach the next case.
        TMotorNFe m;
        m.Conf().Arquivos().SetSalvar(false);
        NotaFiscal& nota = m.NovaNota(20);
        caso.prepara(nota, m.Conf());
        nota.Assinar(caso.gerado);
        // Text and alerts are copied now because the GerarXML call further down replaces both
        // inside the document.
        const QString assinado = nota.XMLOriginal();
        const QString alertas = nota.Alertas();
        EXPECT_EQ(nota.XMLAssinado(), assinado);
        if (caso.valida) {
            EXPECT_TRUE(nota.VerificarAssinatura()) << nota.ErroValidacao().toStdString();
            EXPECT_NO_THROW(nota.Validar()) << nota.ErroValidacaoCompleto().toStdString();
        } else {
            // A document that is expected to be refused must say why: with indentation off, as in
            // the one such row, an empty alert text fails here.
            EXPECT_FALSE(nota.Alertas().isEmpty() && !m.Conf().Geral().IdentarXML());
        }
        TXmlConsulta q(assinado);
        EXPECT_EQ(q.Filhos("/NFe"), QStringList({"infNFe", "infNFeSupl", "Signature"}));
        // Compared with the model rather than a constant. This is the check that catches a
        // signature put on a text generated from other values.
        EXPECT_EQ(q.Texto("//ide/nNF"), QString::number(nota.NFe().Ide.nNF));

        // The signed text has no indentation even when the setting is on, so the setting is
        // cleared before the whole generation. Otherwise the "indented text" case would compare
        // two different layouts of the same document.
        m.Conf().Geral().SetIdentarXML(false);
        const QString inteiro = nota.GerarXML();
        // The model already holds the signature and QR code from Assinar, so a whole generation
        // writes them out again. Any difference means that signing and generating have drifted
        // apart.
        EXPECT_EQ(assinado, inteiro);
        EXPECT_EQ(alertas, nota.Alertas());
    }
}

namespace {

// The libxml2 signer, counting the documents signed and validated from their text and from
// the tree the writer holds.
struct TVias {
    // One pair of counters for signing and one for validating. After each run they tell which way
    // was taken, something the results cannot show since both ways must give the same output.
    int texto = 0, arvore = 0, validadoTexto = 0, validadoArvore = 0;
};

class TAssinadorContado : public TDFeSSLXmlSignLibXml2 {
public:
    // Keeps a reference to counters owned by someone else, so they must live longer than every
    // signer made with them. Each override below counts first and then calls the base class, which
    // leaves its results and exceptions as they are, and a call that fails is still counted.
    TAssinadorContado(TDFeSSL* ssl, TVias& vias) : TDFeSSLXmlSignLibXml2(ssl), FVias(vias) {}
    QString Assinar(const QString& xml, const QString& doc, const QString& inf, const QString& no, const QString& ns,
                    const QString& id, const QString& attr, const QString& idValor) override {
        ++FVias.texto;
        return TDFeSSLXmlSignLibXml2::Assinar(xml, doc, inf, no, ns, id, attr, idValor);
    }
    void AssinarArvore(_xmlDoc* d, const QString& xml, const QString& doc, const QString& inf, const QString& no,
                       const QString& ns, const QString& id, const QString& attr, const QString& idValor) override {
        ++FVias.arvore;
        TDFeSSLXmlSignLibXml2::AssinarArvore(d, xml, doc, inf, no, ns, id, attr, idValor);
    }
    bool Validar(const QString& xml, const QString& schema, QString& msg) override {
        ++FVias.validadoTexto;
        return TDFeSSLXmlSignLibXml2::Validar(xml, schema, msg);
    }
    bool ValidarArvore(_xmlDoc* d, const QString& schema, QString& msg) override {
        ++FVias.validadoArvore;
        return TDFeSSLXmlSignLibXml2::ValidarArvore(d, schema, msg);
    }

private:
    TVias& FVias;
};

// Installs the counting signer for as long as the object lives. The factory captures this, so the
// object must stay at its address, and it has to be declared before the engine whose signer it
// counts: locals are destroyed in reverse order, which removes the engine and its signer before
// the counters.
struct TComAssinadorContado {
    TVias vias;
    TComAssinadorContado() {
        // The factory is set by a free function, not on one engine, so it applies to signers made
        // afterwards. It has to be in place before the engine builds its own.
        DefinirFabricaXmlSignLibXml2(
            [this](TDFeSSL* s) { return std::make_unique<TAssinadorContado>(s, vias); });
    }
    // Clearing the factory keeps later tests from calling a lambda whose captured object no longer
    // exists.
    ~TComAssinadorContado() { DefinirFabricaXmlSignLibXml2(nullptr); }
};

// What signing and validating left: texts, signature fields, alerts and failure texts.
struct TAssinado {
    // The three falha fields hold what MensagemDe returned: the text of the exception, or "(nada
    // foi levantado)" when the call raised nothing. Failures can therefore be compared between the
    // two runs just like the other strings.
    QString original, assinado, uri, digest, valor, certificado, alertas, falhaAssinar, falhaXMLAssinado, falhaValidar,
        completo;
};

}  // namespace

// The writer's tree is signed and validated as it stands, without its text being read again:
// the signed bytes, the signature, the alerts and every failure text are those of signing and
// validating the text, for each shape of document; what the tree cannot stand for goes the
// text's way.
TEST(ColecaoNFe, SigningTheWrittenTreeGivesWhatSigningItsTextGives) {
    using Prepara = std::function<void(NotaFiscal&, TZOReNFe&)>;
    // arvore is what the first run is expected to do; the second run is sent the text's way in
    // every case. validadoNaArvore matters only where arvore is true, as the check at the end of
    // the loop combines the two.
    struct Caso {
        const char* nome;
        TpcnModeloDF modelo;
        Prepara prepara;
        bool arvore;  // signed from the tree
        bool valida;  // verifies here and with xmlsec1, the schemas accept it
        bool validadoNaArvore = true;  // when signed from the tree
    };
    const auto nada = [](NotaFiscal&, TZOReNFe&) {};
    const std::vector<Caso> casos = {
        {"NFC-e of 20 items", moNFCe, nada, true, true},
        {"accents, quotes, \"&\", \"<\" and \">\"", moNFCe,
         [](NotaFiscal& n, TZOReNFe& c) {
             // Removal of accents is switched off so that non-ASCII letters really reach the
             // document. Together with the characters XML must escape, they show that the tree's
             // contents and the text read again canonicalise to the same bytes.
             c.Configuracoes().Geral().SetRetirarAcentos(false);
             n.NFe().Emit.xFant = QStringLiteral("AÇÚCAR & CIA <LTDA> \"1\" 'B'");
             n.NFe().Det[0].Prod.xProd = QStringLiteral("PÃO DE QUEIJO & CAFÉ > 2 < 3");
             n.NFe().InfAdic.infCpl = QStringLiteral("Obrigado & volte sempre <3");
         },
         true, true},
        {"NF-e (model 55)", moNFe, nada, true, true},
        {"layout 3.10, QR code in CDATA", moNFCe, [](NotaFiscal& n, TZOReNFe&) { n.NFe().infNFe.Versao = 3.10; },
         true, true},
        {"signed twice, generated before",
         moNFCe,
         [](NotaFiscal& n, TZOReNFe&) {
             n.Assinar();
             n.GerarXML();
         },
         true, true},
        {"SHA-256 and exclusive canonical XML", moNFe,
         [](NotaFiscal&, TZOReNFe& c) {
             // Signing from the tree must honour other algorithms as well. The row is not marked
             // valid because the layout's schemas do not accept these ones, so here the two runs
             // are compared with each other only.
             c.SSL().SetSSLDgst(dgstSHA256);
             c.SSL().SetSSLC14NMode(cmC14N_EXCLUSIVE);
         },
         true, false},
        {"refused by the schemas", moNFCe,
         [](NotaFiscal& n, TZOReNFe&) { n.NFe().Emit.xFant = QString(70, QLatin1Char('F')); }, true, false},
        {"line break inside a text", moNFCe,
         [](NotaFiscal& n, TZOReNFe& c) {
             // The configured break is written as a real line feed inside infCpl. The signer
             // leaves such breaks out of what it signs, so the writer's tree still holds a
             // character that the signed text will not have. The tree cannot stand for the
             // document and the text must be signed. The next case does the same with a carriage
             // return.
             c.Configuracoes().WebServices().SetQuebradeLinha(QStringLiteral("\n"));
             n.NFe().InfAdic.infCpl = QStringLiteral("linha 1\nlinha 2");
         },
         false, true},
        {"carriage return inside a text", moNFCe,
         [](NotaFiscal& n, TZOReNFe& c) {
             c.Configuracoes().WebServices().SetQuebradeLinha(QStringLiteral("\r"));
             n.NFe().InfAdic.infCpl = QStringLiteral("linha 1\nlinha 2");
         },
         false, true},
        {"control character XML does not allow", moNFCe,
         [](NotaFiscal& n, TZOReNFe&) { n.NFe().Emit.xFant = QStringLiteral("PIZZA") + QChar(0x08) + QStringLiteral("RIA"); }, false,
         false},
        // Signed as written without indentation, so the tree stands for it.
        {"indented text", moNFCe,
         [](NotaFiscal&, TZOReNFe& c) { c.Configuracoes().Geral().SetIdentarXML(true); }, true, true},
        // Signed, then the QR code fails: the signed text is held as the signer wrote it.
        {"QR code without a CSC", moNFCe,
         [](NotaFiscal&, TZOReNFe& c) { c.Configuracoes().Geral().SetCSC(QString()); }, true, false, false},
    };
    // Taken once for all runs, because the issue time is part of the signed text. Two runs with
    // times of their own would give different digests and signatures.
    const QDateTime emissao = QDateTime::currentDateTime().addSecs(-60);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TAssinado resultado[2];
        TVias vias[2];
        // The loop value does two jobs: it selects the way (0 lets the engine choose, 1 forces the
        // text) and it is the index under which the results are stored.
        for (int viaTexto = 0; viaTexto < 2; ++viaTexto) {
            // Must come before the engine on the next line, both to supply its signer and to
            // outlive it.
            TComAssinadorContado contado;
            TMotorNFe m(caso.modelo);
            m.Conf().Arquivos().SetSalvar(false);
            // A hook that leaves the text alone sends every document the text's way.
            if (viaTexto)
                m.nfe.SSL().SetAntesDeAssinar(
                    [](QString&, const QString&, const QString&, const QString&, const QString&, const QString&) {});
            NotaFiscal& nota = m.NovaNota(20);
            nota.NFe().Ide.dEmi = emissao;
            caso.prepara(nota, m.nfe);
            // Some prepara functions sign the document themselves. Resetting the counters here
            // leaves only the calls under test in them.
            contado.vias = TVias();
            TAssinado& r = resultado[viaTexto];
            // The order of the calls matters. Validation, its complete message and XMLOriginal are
            // taken before XMLAssinado, since reading the signed text may sign again and change
            // all of them.
            r.falhaAssinar = test::MensagemDe([&] { nota.Assinar(true); });
            r.falhaValidar = test::MensagemDe([&] { nota.Validar(); });
            r.completo = nota.ErroValidacaoCompleto();
            r.original = nota.XMLOriginal();
            // Signs again when no signed text is held.
            r.falhaXMLAssinado = test::MensagemDe([&] { r.assinado = nota.XMLAssinado(); });
            const TSignature& s = nota.NFe().signature;
            r.uri = s.URI;
            r.digest = s.DigestValue;
            r.valor = s.SignatureValue;
            r.certificado = s.X509Certificate;
            r.alertas = nota.Alertas();
            // Copied out because contado, which owns the counters, is destroyed at the end of each
            // pass.
            vias[viaTexto] = contado.vias;
            // Comparing the two runs proves only that they agree. For the run from the tree, the
            // valid cases are therefore also checked on their own, by the engine and by xmlsec1.
            if (caso.valida && !viaTexto) {
                EXPECT_EQ(r.falhaAssinar, QStringLiteral("(nada foi levantado)"));
                EXPECT_EQ(r.falhaValidar, QStringLiteral("(nada foi levantado)"));
                EXPECT_TRUE(nota.VerificarAssinatura()) << nota.ErroValidacao().toStdString();
                // The name uses the first 12 characters of the case, with spaces made into
                // hyphens: "NFC-e of 20 items" gives "assinada-pela-arvore-NFC-e-of-20.xml".
                const QString arquivo = GravarSaida(QStringLiteral("assinada-pela-arvore-%1.xml")
                                                        .arg(QString::fromUtf8(caso.nome).left(12).simplified().replace(' ', '-')),
                                                    r.assinado);
                const test::ResultadoXmlsec x =
                    test::VerificarComXmlsec(arquivo, QLatin1String(kNFeNamespace) + QStringLiteral(":infNFe"));
                EXPECT_EQ(x.rc, 0) << x.saida.toStdString();
            }
        }
        // Rules out an outcome that a comparison would accept: no signed text and no failure
        // reported, the same in both runs.
        EXPECT_FALSE(resultado[0].assinado.isEmpty() && resultado[0].falhaAssinar.startsWith(QStringLiteral("(nada")));
        const TAssinado& arvore = resultado[0];
        const TAssinado& texto = resultado[1];
        {
            // Finds the first differing character, so a failure prints a window of 120 characters
            // starting 40 before it instead of two whole documents. A difference at 100 shows
            // characters 60 to 179; mid also accepts a negative start and then returns a shorter
            // piece.
            qsizetype i = 0;
            while (i < arvore.assinado.size() && i < texto.assinado.size() && arvore.assinado[i] == texto.assinado[i]) ++i;
            EXPECT_EQ(arvore.assinado, texto.assinado)
                << "first difference at " << i << ": " << arvore.assinado.mid(i - 40, 120).toStdString() << " | "
                << texto.assinado.mid(i - 40, 120).toStdString();
        }
        EXPECT_EQ(arvore.original, texto.original);
        EXPECT_EQ(arvore.uri, texto.uri);
        EXPECT_EQ(arvore.digest, texto.digest);
        EXPECT_EQ(arvore.valor, texto.valor);
        EXPECT_EQ(arvore.certificado, texto.certificado);
        EXPECT_EQ(arvore.alertas, texto.alertas);
        EXPECT_EQ(arvore.falhaAssinar, texto.falhaAssinar);
        EXPECT_EQ(arvore.falhaXMLAssinado, texto.falhaXMLAssinado);
        EXPECT_EQ(arvore.falhaValidar, texto.falhaValidar);
        EXPECT_EQ(arvore.completo, texto.completo);
        // The same guard for the signature: two empty digests would be equal, so an empty one is
        // accepted only when signing raised something.
        EXPECT_FALSE(arvore.digest.isEmpty() && arvore.falhaAssinar.startsWith(QStringLiteral("(nada")));
        // The way each run took: the text's run never took the tree's.
        EXPECT_EQ(vias[1].arvore + vias[1].validadoArvore, 0);
        // Where the tree is expected, one tree signing and no text signing may be counted. Where
        // it is not, the engine must have fallen back by itself to the same number of text
        // signings as the forced run. A tree signing followed by a text signing would fail here
        // even though the output is right.
        EXPECT_EQ(vias[0].arvore, caso.arvore ? 1 : 0);
        EXPECT_EQ(vias[0].texto, caso.arvore ? 0 : vias[1].texto);
        // The condition is (arvore and validadoNaArvore). The case without a CSC gives 0: the text
        // finally held lacks the QR code group, and it is validated as text.
        EXPECT_EQ(vias[0].validadoArvore, caso.arvore && caso.validadoNaArvore ? 1 : 0);
    }
}

// What is stored and sent after signing is the text that was signed: indentation and line
// breaks inside texts, which the signer leaves out, do not come back with the QR code, and the
// Signature written again names the algorithms used. Each document verifies here and with
// xmlsec1 and, within the layout's algorithms, the schemas accept it.
TEST(ColecaoNFe, StoredSignedTextIsTheOneSigned) {
    // prepara changes both the document and the configuration. schemas is false for the SHA-256
    // rows, whose signatures verify although the schemas refuse their algorithms.
    struct Caso {
        const char* nome;
        TpcnModeloDF modelo;
        std::function<void(NotaFiscal&, TZOReNFe&)> prepara;
        bool schemas = true;  // the layout's schemas allow its algorithms
    };
    // These three preparations are kept as named lambdas so that rows can combine them. The rows
    // that do so capture them by reference and are called while they are still in scope.
    const auto quebra = [](NotaFiscal& n, TZOReNFe& c) {
        c.Configuracoes().WebServices().SetQuebradeLinha(QStringLiteral("\n"));
        n.NFe().InfAdic.infCpl = QStringLiteral("MESA 12\nOBRIGADO PELA VISITA");
    };
    const auto identado = [](NotaFiscal&, TZOReNFe& c) { c.Configuracoes().Geral().SetIdentarXML(true); };
    const auto sha256 = [](NotaFiscal&, TZOReNFe& c) {
        c.SSL().SetSSLDgst(dgstSHA256);
        c.SSL().SetSSLC14NMode(cmC14N_EXCLUSIVE);
    };
    const std::vector<Caso> casos = {
        {"NFC-e indented", moNFCe, identado},
        {"NF-e indented", moNFe, identado},
        {"NFC-e, line break in infCpl", moNFCe, quebra},
        {"NF-e, line break in infCpl", moNFe, quebra},
        {"NFC-e indented, with a line break", moNFCe,
         [&](NotaFiscal& n, TZOReNFe& c) {
             identado(n, c);
             quebra(n, c);
         }},
        {"NFC-e layout 3.10 indented, line break", moNFCe,
         [&](NotaFiscal& n, TZOReNFe& c) {
             n.NFe().infNFe.Versao = 3.10;
             identado(n, c);
             quebra(n, c);
         }},
        {"NFC-e, SHA-256 and exclusive canonical XML", moNFCe, sha256, false},
        {"NFC-e, SHA-256, exclusive, line break", moNFCe,
         [&](NotaFiscal& n, TZOReNFe& c) {
             sha256(n, c);
             quebra(n, c);
         },
         false},
    };
    const QDateTime emissao = QDateTime::currentDateTime().addSecs(-60);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TMotorNFe m(caso.modelo);
        // Both settings are needed for signing to leave a file, which the last check of the loop
        // reads back.
        m.Conf().Arquivos().SetSalvar(true);
        m.Conf().Arquivos().SetSalvarApenasNFeProcessadas(false);
        NotaFiscal& nota = m.NovaNota(3);
        nota.NFe().Ide.dEmi = emissao;
        caso.prepara(nota, m.nfe);
        ASSERT_NO_THROW(nota.Assinar());
        const QString assinado = nota.XMLAssinado();
        EXPECT_EQ(nota.XMLOriginal(), assinado);
        // Looks for a break in each form it could survive in: a raw line feed or carriage return,
        // an escaped carriage return, or white space between two tags. If one came back after
        // signing, the stored text would no longer be the signed one.
        EXPECT_FALSE(assinado.contains(QLatin1Char('\n')) || assinado.contains(QLatin1Char('\r')) ||
                     assinado.contains(QStringLiteral("&#13;")) ||
                     assinado.contains(QRegularExpression(QStringLiteral(">\\s+<"))));
        TXmlConsulta q(assinado);
        // Model 55 has no QR code group in these documents, so the order of the children is
        // checked for the NFC-e only.
        if (caso.modelo == moNFCe) {
            EXPECT_EQ(q.Filhos("/NFe"), QStringList({"infNFe", "infNFeSupl", "Signature"}));
            EXPECT_FALSE(q.Texto("//infNFeSupl/qrCode").isEmpty());
        }
        // In this test infCpl is filled only by quebra, hence the condition. The break is dropped,
        // not replaced by a space: "MESA 12\nOBRIGADO" becomes "MESA 12OBRIGADO".
        if (assinado.contains(QStringLiteral("<infCpl>")))
            EXPECT_EQ(q.Texto("//infAdic/infCpl"), QStringLiteral("MESA 12OBRIGADO PELA VISITA"));
        // What to expect is read from the engine's own settings, so each row is checked against
        // the algorithms it was signed with and needs no extra columns.
        const bool exclusivo = m.nfe.SSL().SSLC14NMode() == cmC14N_EXCLUSIVE;
        const QString c14n = exclusivo ? QStringLiteral("http://www.w3.org/2001/10/xml-exc-c14n#")
                                       : QStringLiteral("http://www.w3.org/TR/2001/REC-xml-c14n-20010315");
        const bool sha = m.nfe.SSL().SSLDgst() == dgstSHA256;
        // The Algorithm of each element of that name, in order.
        const auto algoritmos = [&](const char* nome) {
            // Reads the raw signed text. The space in the pattern after the element's name keeps
            // "Transform" from matching the enclosing "Transforms". Each match adds its Algorithm
            // value, so the list shows their number and order as well.
            QStringList r;
            const QRegularExpression re(QStringLiteral("<%1 Algorithm=\"([^\"]*)\"").arg(QLatin1String(nome)));
            for (auto it = re.globalMatch(assinado); it.hasNext();) r << it.next().captured(1);
            return r;
        };
        // Lists are compared as a whole, so a second or missing element fails too. Of the two
        // Transforms, enveloped-signature has to come first: it takes the Signature out before the
        // rest is canonicalised.
        EXPECT_EQ(algoritmos("CanonicalizationMethod"), QStringList{c14n});
        EXPECT_EQ(algoritmos("Transform"),
                  QStringList({QStringLiteral("http://www.w3.org/2000/09/xmldsig#enveloped-signature"), c14n}));
        // The signature and digest methods must change together with the setting. If the Signature
        // were written again with the default names, its values would be checked with the wrong
        // algorithm and verification would fail.
        EXPECT_EQ(algoritmos("SignatureMethod"),
                  QStringList{
                  sha ? QStringLiteral("http://www.w3.org/2001/04/xmldsig-more#rsa-sha256")
                      : QStringLiteral("http://www.w3.org/2000/09/xmldsig#rsa-sha1")});
        EXPECT_EQ(algoritmos("DigestMethod"),
                  QStringList{sha ? QStringLiteral("http://www.w3.org/2001/04/xmlenc#sha256")
                                  : QStringLiteral("http://www.w3.org/2000/09/xmldsig#sha1")});

        EXPECT_TRUE(nota.VerificarAssinatura()) << nota.ErroValidacao().toStdString();
        if (caso.schemas) EXPECT_NO_THROW(nota.Validar()) << nota.ErroValidacaoCompleto().toStdString();
        // Every run of characters other than letters and digits becomes one hyphen, so "NFC-e,
        // line break in infCpl" gives "NFC-e-line-break-in-infCpl".
        const QString arquivo = GravarSaida(
            QStringLiteral("assinada-como-guardada-%1.xml").arg(QString::fromUtf8(caso.nome).simplified().replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"))),
            assinado);
        const test::ResultadoXmlsec x =
            test::VerificarComXmlsec(arquivo, QLatin1String(kNFeNamespace) + QStringLiteral(":infNFe"));
        EXPECT_EQ(x.rc, 0) << x.saida.toStdString();
        // The file saved on signing is that same text.
        EXPECT_EQ(Ler(nota.CalcularNomeArquivoCompleto()), assinado);
    }
}

// Goes through the failures in turn on one engine. Settings changed for one step stay in force for
// the next ones, so the order of the blocks matters.
TEST(ColecaoNFe, FailuresCarryClearTexts) {
    TMotorNFe m;
    m.Conf().Arquivos().SetSalvar(false);

    // A certificate of another company does not sign the issuer's document.
    {
        // An engine of its own keeps the other certificate out of m, which signs the documents
        // further down.
        TMotorNFe outro;
        outro.Conf().Certificados().SetDadosPFX(TestPKI::Instance().Pfx(QStringLiteral("semcn"), TestPKI::kSenha));
        NotaFiscal& n = outro.NovaNota();
        EXPECT_NE(test::MensagemDe([&] { n.Assinar(); }), QStringLiteral("(nada foi levantado)"));
        // The failed signing must leave no text behind that could pass for a finished document.
        EXPECT_TRUE(n.XMLOriginal().isEmpty());
    }

    // A schema failure names the document and, with the validator's message, the field.
    NotaFiscal& nota = m.NovaNota();
    nota.Assinar();
    nota.NFe().Emit.xNome.clear();
    // Validation works on the held text, not on the model. Without this generation the text signed
    // before xNome was cleared would be validated, and it would pass.
    nota.GerarXML();
    const QString semNome = test::MensagemDe([&] { nota.Validar(); });
    EXPECT_TRUE(semNome.startsWith(QStringLiteral("Falha na validação dos dados da nota: 42\r\n"))) << semNome.toStdString();
    EXPECT_TRUE(semNome.contains(QStringLiteral("xNome"))) << semNome.toStdString();
    EXPECT_EQ(nota.ErroValidacaoCompleto(), semNome);
    // With the schema detail switched on, the exception carries the complete text; switched off,
    // it carries the shorter ErroValidacao. The same document is validated again with nothing
    // changed but the setting.
    m.Conf().Geral().SetExibirErroSchema(false);
    EXPECT_EQ(test::MensagemDe([&] { nota.Validar(); }), nota.ErroValidacao());

    // A missing schema file fails with its folder, never passes.
    m.Conf().Arquivos().SetPathSchemas(m.pasta.path() + QStringLiteral("/sem-schemas"));
    // The folder exists and is empty, so it is the schema file that is missing and not the path.
    QDir().mkpath(m.pasta.path() + QStringLiteral("/sem-schemas"));
    const QString semSchema = test::MensagemDe([&] { nota.Validar(); });
    EXPECT_TRUE(semSchema.contains(QStringLiteral("sem-schemas"))) << semSchema.toStdString();

    // A tampered signed document fails the signature check, without raising.
    NotaFiscal& alterada = m.NovaNota();
    // The previous step pointed the engine at the empty folder, and the setting is shared by all
    // its documents, so the real path is put back.
    m.Conf().Arquivos().SetPathSchemas(SchemasDoPrograma());
    alterada.Assinar();
    // Puts a digit in front of the total, turning 10.00 into 110.00 for instance. The text stays
    // well formed, so the check fails because the digest no longer matches and not because of a
    // parsing error.
    alterada.SetXMLOriginal(QString(alterada.XMLAssinado()).replace(QStringLiteral("<vNF>"), QStringLiteral("<vNF>1")));
    EXPECT_FALSE(alterada.VerificarAssinatura());
    EXPECT_TRUE(alterada.ErroValidacao().startsWith(QStringLiteral("Falha na validação da assinatura da nota: 42\r\n")))
        << alterada.ErroValidacao().toStdString();
    // A text without any NFe must end in an error message, not in an exception or in success. The
    // second line of the message tells this case from a signature that does not match.
    alterada.SetXMLOriginal(QStringLiteral("<nada/>"));
    EXPECT_FALSE(alterada.VerificarAssinatura());
    EXPECT_EQ(alterada.ErroValidacao(), QStringLiteral("Falha na validação da assinatura da nota: 42\r\nNFe não encontrada no XML"));

    // The rules report into their own text; equal texts of two documents are listed once.
    TMotorNFe r;
    // The check digits of this CNPJ would be 81, not 00, so each of the three documents breaks the
    // rules in the same way.
    for (int i = 0; i < 3; ++i) r.NovaNota().NFe().Emit.CNPJCPF = QStringLiteral("11222333000100");
    QString erros;
    EXPECT_FALSE(r.nfe.NotasFiscais().ValidarRegrasdeNegocios(erros));
    const QString um = r.nfe.NotasFiscais()[0].ErroRegrasdeNegocios();
    EXPECT_FALSE(um.isEmpty());
    // Three documents with equal error texts give that text once, followed by one line break.
    EXPECT_EQ(erros, um + QStringLiteral("\r\n"));

    // Collection checks of an empty collection.
    TMotorNFe vazio;
    // An empty collection counts as a failure, and erros is overwritten: it must not keep the
    // texts of the previous check.
    EXPECT_FALSE(vazio.nfe.NotasFiscais().VerificarAssinatura(erros));
    EXPECT_EQ(erros, QStringLiteral("Nenhuma NFCe carregada"));
}

TEST(ColecaoNFe, XMLOriginalRuleKeepsTheSignedTextInStep) {
    TMotorNFe m;
    NotaFiscal& n = m.NovaNota();
    // entrada is what is set, original what must be held afterwards. The held text carries its
    // UTF-8 bytes as one character each: "ã" (U+00E3) becomes the two characters C3 and A3. A text
    // already declared as UTF-8 is taken as encoded and kept; encoding it again would turn those
    // two characters into four.
    struct Caso {
        const char* nome;
        QString entrada;
        QString original;
        bool assinado;
    } casos[] = {
        {"declared UTF-8, kept", QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xC3\xA3</a>"),
         QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xC3\xA3</a>"), false},
        {"undeclared text, encoded", QStringLiteral("<a>ã</a>"),
         QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xC3\xA3</a>"), false},
        {"other declaration, replaced", QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>ã</a>"),
         QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xC3\xA3</a>"), false},
        {"with a signature", QStringLiteral("<a><Signature/></a>"),
         QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a><Signature/></a>"), true},
        {"signature in small letters", QStringLiteral("<a><signature/></a>"),
         QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a><signature/></a>"), true},
        {"signature in capitals, at the end", QStringLiteral("<a/><SIGNATURE"),
         QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/><SIGNATURE"), true},
        {"the word in a text, not a tag", QStringLiteral("<a>signature &lt;signature</a>"),
         QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>signature &lt;signature</a>"), false},
        // Case folding takes the long s for an s (a text already declared UTF-8 is kept as it is).
        {"signature with a long s", QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a><\u017Fignature/></a>"),
         QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a><\u017Fignature/></a>"), true},
        {"a tag cut short", QStringLiteral("<a></a><signatur"),
         QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a></a><signatur"), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // As a search of the whole text, in any case, finds it.
        EXPECT_EQ(c.assinado, c.entrada.contains(QStringLiteral("<signature"), Qt::CaseInsensitive));
        // A stale value shows whether setting the original text really replaces the signed one;
        // without it, a setter that did nothing could go unnoticed.
        n.SetXMLAssinado(QStringLiteral("antigo"));
        n.SetXMLOriginal(c.entrada);
        EXPECT_EQ(n.XMLOriginal(), c.original);
        // A text with a signature becomes the signed text as well. For the unsigned rows, the read
        // made here already signs the document and so replaces its original text, which is why the
        // entry is set again just below.
        EXPECT_EQ(n.XMLAssinado(), c.assinado ? c.original : n.XMLAssinado());
        if (!c.assinado) {
            // Reading the signed text of an unsigned document signs it.
            n.SetXMLOriginal(c.entrada);
            EXPECT_TRUE(n.XMLAssinado().contains(QStringLiteral("<Signature")));
        }
    }
}

TEST(ColecaoNFe, LoadFromStringCutsEveryDocumentOfTheText) {
    TMotorNFe m;
    m.Conf().Arquivos().SetSalvar(false);
    NotaFiscal& a = m.NovaNota();
    NotaFiscal& b = m.NovaNota();
    // A number of its own gives b a key different from that of a, so the checks below can tell
    // which documents were cut out and in which order.
    b.NFe().Ide.nNF = 2;
    a.Assinar();
    b.Assinar();
    // An XML declaration may stand only at the very start of a text. It is removed here so that
    // documents can be joined or put inside an nfeProc, and decl is added once in front.
    auto semDeclaracao = [](const QString& x) { return QString(x).remove(QRegularExpression("^<\\?xml[^>]*>")); };
    const QString nfeA = semDeclaracao(a.XMLAssinado());
    const QString nfeB = semDeclaracao(b.XMLAssinado());
    // The protocol carries the key and digest of b, so it belongs to the document it is wrapped
    // with.
    const QString prot = QStringLiteral(
        "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFCE_PL_009_V400</verAplic><chNFe>%1</chNFe>"
        "<dhRecbto>2024-05-10T14:03:30-03:00</dhRecbto><nProt>135240000000001</nProt><digVal>%2</digVal>"
        "<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>")
                             .arg(b.NumID(), b.NFe().signature.DigestValue);
    const QString proc = QStringLiteral("<nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">") + nfeB +
                         prot + QStringLiteral("</nfeProc>");
    const QString decl = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

    // An empty chaves also means that LoadFromString must return false. In the row with a bare
    // document followed by a processed one, a single entry is expected: b, with its protocol.
    struct Caso {
        const char* nome;
        QString texto;
        QStringList chaves;  // of the entries, in order
        int cStat;           // of the last entry
    } casos[] = {
        {"two bare documents", decl + nfeA + QStringLiteral("\r\n  ") + nfeB, {a.NumID(), b.NumID()}, 0},
        {"one processed document", decl + proc, {b.NumID()}, 100},
        {"a bare document, then a processed one", decl + nfeA + proc, {b.NumID()}, 100},
        {"byte-order mark", QStringLiteral("\xEF\xBB\xBF") + decl + nfeA, {a.NumID()}, 0},
        {"no declaration", nfeA, {a.NumID()}, 0},
        {"no end of NFe", decl + QStringLiteral("<NFe><infNFe Id=\"NFe1\">"), {}, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TMotorNFe l;
        TNotasFiscais& notas = l.nfe.NotasFiscais();
        EXPECT_EQ(notas.LoadFromString(c.texto), !c.chaves.isEmpty());
        QStringList chaves;
        for (int i = 0; i < notas.Count(); ++i) chaves << notas[i].NumID();
        EXPECT_EQ(chaves, c.chaves);
        // With no entries there is no last one, and the index below would be -1.
        if (notas.Count() == 0) continue;
        NotaFiscal& ultima = notas[notas.Count() - 1];
        EXPECT_EQ(ultima.cStat(), c.cStat);
        EXPECT_EQ(ultima.Confirmada(), c.cStat == 100);
        // A loaded signed document is held as its own signed text; nothing is signed again on
        // reading it.
        EXPECT_EQ(ultima.XMLAssinado(), ultima.XMLOriginal());
        EXPECT_TRUE(ultima.VerificarAssinatura()) << ultima.ErroValidacao().toStdString();
        // The whole nfeProc is kept, protocol included, and not just the NFe inside it. Saving the
        // entry again therefore keeps the authorisation.
        if (c.cStat == 100) EXPECT_EQ(ultima.XMLOriginal(), decl + proc);
    }

    // Entries already there count for the result; a stream and a file load the same way.
    TMotorNFe l;
    // The result tells whether the collection has entries, not whether this call added one. With
    // one blank entry present, a text without documents still returns true.
    l.nfe.NotasFiscais().Add();
    EXPECT_TRUE(l.nfe.NotasFiscais().LoadFromString(QStringLiteral("<nada/>")));
    QBuffer stream;
    stream.setData(ZOReLibXml::BytesDocumento(decl + nfeA + nfeB));
    stream.open(QIODevice::ReadOnly);
    EXPECT_TRUE(l.nfe.NotasFiscais().LoadFromStream(stream));
    // One blank entry plus the two documents of the stream. The load from the file then adds the
    // fourth, at index 3.
    EXPECT_EQ(l.nfe.NotasFiscais().Count(), 3);
    const QString semDecl = l.pasta.filePath(QStringLiteral("sem-declaracao.xml"));
    Gravar(semDecl, ZOReLibXml::BytesDocumento(nfeA));
    EXPECT_TRUE(l.nfe.NotasFiscais().LoadFromFile(semDecl));
    EXPECT_EQ(l.nfe.NotasFiscais()[3].NomeArq(), semDecl);
    EXPECT_EQ(l.nfe.NotasFiscais()[3].NFe().Emit.xNome, a.NFe().Emit.xNome);
}

TEST(ColecaoNFe, FileNamesKeepTheKeyAndTheirFolder) {
    TMotorNFe m;
    NotaFiscal& n = m.NovaNota();
    // Must run before GerarXML: until then the document has no key to name a file with, and an
    // error is raised instead of a nameless file being written.
    EXPECT_EQ(test::MensagemDe([&] { n.CalcularNomeArquivoCompleto(); }), QStringLiteral("ID Inválido. Impossível Salvar XML"));
    n.GerarXML();
    const QString chave = n.NumID();
    // The slicing of the key further down relies on this length.
    ASSERT_EQ(chave.size(), 44);
    const QString base = m.pasta.path();
    // arquivo and pasta are the two arguments, where empty means the default. The rows show that
    // spaces around a folder are trimmed, that a separator at its end is not doubled, and that a
    // folder inside the name wins over the one given.
    struct Caso {
        const char* nome;
        QString arquivo, pasta, esperado;
    } casos[] = {
        {"default name and folder", {}, {}, base + "/" + chave + "-nfe.xml"},
        {"name in a given folder", "nota.xml", " /tmp/x ", "/tmp/x/nota.xml"},
        {"folder with separator", {}, "/tmp/x/", "/tmp/x/" + chave + "-nfe.xml"},
        {"name with its own folder ignores the other", "/tmp/y/nota.xml", "/tmp/x", "/tmp/y/nota.xml"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(n.CalcularNomeArquivoCompleto(c.arquivo, c.pasta), c.esperado);
    }
    // The key taken from a loaded document keeps only its digits.
    n.NFe().infNFe.ID = QStringLiteral("NFe35/../../") + chave.mid(10);
    // Of "NFe35/../../" and the last 34 characters of the key only the digits remain, 36 in all.
    // Separators and dots from a loaded Id must not get into the path, or the file would land
    // outside the configured folder.
    EXPECT_EQ(n.CalcularNomeArquivoCompleto(), base + "/35" + chave.mid(10) + "-nfe.xml");

    // Folders by model, company and issue date.
    TArquivosConfNFe& a = m.Conf().Arquivos();
    a.SetSepararPorModelo(true);
    a.SetSepararPorCNPJ(true);
    // The company's folder comes first and the model's below it. The date passed is null and adds
    // no level. Only the model number differs between the two calls: 65 leads to NFCe and 55 to
    // NFe.
    EXPECT_EQ(a.GetPathNFe(QDateTime(), QString::fromLatin1(kCNPJEmitente), QString(), 65),
              base + "/" + kCNPJEmitente + "/NFCe");
    EXPECT_EQ(a.GetPathNFe(QDateTime(), QString::fromLatin1(kCNPJEmitente), QString(), 55),
              base + "/" + kCNPJEmitente + "/NFe");

    // Saving the collection: one file per document, named after its key; a text export line.
    TMotorNFe g;
    g.NovaNota().GerarXML();
    // Unlike the first document, this one is not generated before saving. GravarXML has to give it
    // its text and key first, as the file name is made from the key.
    NotaFiscal& segunda = g.NovaNota();
    segunda.NFe().Ide.nNF = 2;
    ASSERT_TRUE(g.nfe.NotasFiscais().GravarXML());
    for (int i = 0; i < 2; ++i) {
        NotaFiscal& e = g.nfe.NotasFiscais()[i];
        EXPECT_EQ(e.NomeArq(), g.pasta.path() + "/" + e.NumID() + "-nfe.xml");
        EXPECT_EQ(Ler(e.NomeArq()), e.XMLOriginal());
    }
    const QString txt = g.pasta.filePath(QStringLiteral("notas.txt"));
    ASSERT_TRUE(g.nfe.NotasFiscais().GravarTXT(txt));
    // The export is compared whole: the number of documents, ended by CR and LF. The empty
    // collection on the next line returns false instead of writing a count of 0.
    EXPECT_EQ(Ler(txt), QStringLiteral("NOTA FISCAL|2\r\n"));
    EXPECT_FALSE(TMotorNFe().nfe.NotasFiscais().GravarTXT(txt));
}

namespace {

// A DANFE stand-in that writes a small PDF file and records the calls.
class TDanfeFalso : public TZOReDFeDANFeReport {
public:
    explicit TDanfeFalso(QString pasta) : FPasta(std::move(pasta)) {}
    // Calls in the order they arrive. Tests compare the whole list, so a missing, extra or
    // misplaced call fails.
    QStringList chamadas;
    void ImprimirDANFE(TNFe* n) override { chamadas << Nome("DANFE", n); }
    void ImprimirDANFECancelado(TNFe* n) override { chamadas << Nome("Cancelado", n); }
    void ImprimirDANFEResumido(TNFe* n) override { chamadas << Nome("Resumido", n); }
    void ImprimirDANFEPDF(TNFe* n) override {
        chamadas << Nome("PDF", n) + QStringLiteral(" indice %1").arg(IndexImpressaoIndividual());
        // Records the path in the component, where the sender of the mail finds the file to
        // attach. A real file is written because the test checks that it is there when sent and
        // whether it is removed later.
        SetArquivoPDF(FPasta + QStringLiteral("/danfe.pdf"));
        QFile f(ArquivoPDF());
        if (f.open(QIODevice::WriteOnly)) f.write("%PDF-1.4\n");
    }
    void ImprimirDANFEPDF(QIODevice& s, TNFe* n) override {
        chamadas << Nome("PDF em fluxo", n);
        s.write("%PDF");
    }
    void ImprimirDANFEResumidoPDF(TNFe* n) override { chamadas << Nome("Resumido PDF", n); }
    void ImprimirDANFEResumidoPDF(QIODevice&, TNFe* n) override { chamadas << Nome("Resumido PDF em fluxo", n); }

private:
    // A null document stands for the whole collection: the entry becomes "DANFE todas" instead of,
    // for example, "DANFE nota 42".
    static QString Nome(const char* o, TNFe* n) {
        return QString::fromLatin1(o) + (n ? QStringLiteral(" nota %1").arg(n->Ide.nNF) : QStringLiteral(" todas"));
    }
    QString FPasta;
};

}  // namespace

// First each hand-off without its component, then with a recorder in its place. The messages
// differ by caller: the entry, an NFC-e, names the DANFCe, while the collection names the DANFE.
TEST(ColecaoNFe, PrintingAndMailHandOffs) {
    TMotorNFe m;
    NotaFiscal& n = m.NovaNota();
    n.GerarXML();
    EXPECT_EQ(test::MensagemDe([&] { n.Imprimir(); }), QStringLiteral("Componente DANFCe não associado."));
    EXPECT_EQ(test::MensagemDe([&] { m.nfe.NotasFiscais().Imprimir(); }), QStringLiteral("Componente DANFE não associado."));
    EXPECT_EQ(test::MensagemDe([&] { n.EnviarEmail("cliente@x.com", "Sua NFC-e"); }),
              QStringLiteral("Componente ZOReMail não associado"));

    TMailGravador mail;
    m.nfe.SetMAIL(&mail);
    {
        // Lives in a block of its own, shorter than the engine's life, so that the end of the test
        // can check what the engine holds once the component is destroyed.
        TDanfeFalso danfe(m.pasta.path());
        danfe.SetTipoDANFE(tiNFCe);
        m.nfe.SetDANFE(&danfe);
        EXPECT_EQ(danfe.ZOReNFe(), &m.nfe);  // linked both ways
        // A new entry takes its print type from the linked component, so the link must be made
        // before the entry is added.
        EXPECT_EQ(m.nfe.NotasFiscais().Add().NFe().Ide.tpImp, tiNFCe);
        // Number 7 tells the second entry from the first, which keeps 42, in the recorded calls.
        m.nfe.NotasFiscais().Items(1).NFe().Ide.nNF = 7;

        // The attachment is expected as bytes. Latin-1 maps each byte to one character, so they
        // can be compared inside a list of strings without being decoded.
        const QString xml = QString::fromLatin1(ZOReLibXml::BytesDocumento(n.XMLOriginal()));
        for (bool manter : {false, true}) {
            SCOPED_TRACE(manter);
            mail.chamadas.clear();
            mail.arquivosPresentes.clear();
            n.EnviarEmail("cliente@x.com", "Sua NFC-e", {"Obrigado"}, true, {"cc@x.com"}, {}, {}, manter);
            // The order is part of the check: the message is cleared before it is filled, old
            // attachments are dropped before the XML and the PDF are added, and sending comes
            // last.
            EXPECT_EQ(mail.chamadas, QStringList({"Clear", "Para cliente@x.com", "Assunto Sua NFC-e", "Corpo Obrigado",
                                                  "Alternativo Obrigado", "LimparAnexos",
                                                  "Anexo " + n.NumID() + "-nfe.xml " + xml,
                                                  "Arquivo " + danfe.ArquivoPDF(), "CC cc@x.com", "Enviar"}));
            EXPECT_EQ(mail.arquivosPresentes, QStringList({danfe.ArquivoPDF()}));  // the PDF was there to send
            // The last argument of EnviarEmail decides whether the PDF made for the message stays
            // on disk; without it, the file is removed after sending.
            EXPECT_EQ(QFileInfo::exists(danfe.ArquivoPDF()), manter);
        }
        // Without the PDF only the XML goes.
        mail.chamadas.clear();
        n.EnviarEmail("cliente@x.com", "Sua NFC-e", {}, false);
        // The recorder notes the XML as "Anexo" and a file on disk as "Arquivo", so an empty
        // filter means that no PDF was attached.
        EXPECT_EQ(mail.chamadas.filter("Arquivo"), QStringList());

        danfe.chamadas.clear();
        n.Imprimir();
        // The component is told the position of the entry being printed, which is recorded as
        // "indice 1".
        m.nfe.NotasFiscais().Items(1).ImprimirPDF();
        QBuffer pdf;
        pdf.open(QIODevice::ReadWrite);
        EXPECT_TRUE(n.ImprimirPDF(pdf));
        m.nfe.NotasFiscais().Imprimir();
        m.nfe.NotasFiscais().ImprimirCancelado();
        m.nfe.NotasFiscais().ImprimirResumidoPDF(pdf);
        EXPECT_EQ(danfe.chamadas, QStringList({"DANFE nota 42", "PDF nota 7 indice 1", "PDF em fluxo nota 42",
                                               "DANFE todas", "Cancelado todas", "Resumido PDF em fluxo todas"}));
    }
    // The DANFE component gone, the link is gone.
    EXPECT_EQ(m.nfe.DANFE(), nullptr);
    // The recorder is declared after the engine and so is destroyed first. Unlinking it here
    // leaves the engine no pointer to it during its own destruction.
    m.nfe.SetMAIL(nullptr);
}

TEST(ProcNFe, ProcessedDocumentHoldsOneSignedNFeAndTheProtocolAsItCame) {
    TMotorNFe m;
    m.Conf().Arquivos().SetSalvar(false);
    NotaFiscal& n = m.NovaNota();
    n.Assinar();
    const QString assinado = n.XMLAssinado();
    const QString semDecl = QString(assinado).remove(QRegularExpression("^<\\?xml[^>]*>"));
    const QString prot = QStringLiteral(
        "<protNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><infProt Id=\"ID135240000000001\">"
        "<tpAmb>2</tpAmb><verAplic>SP_NFCE_PL_009_V400</verAplic><chNFe>%1</chNFe>"
        "<dhRecbto>2024-05-10T14:03:30-03:00</dhRecbto><nProt>135240000000001</nProt><digVal>%2</digVal>"
        "<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>")
                             .arg(n.NumID(), n.NFe().signature.DigestValue);
    // Built by joining strings: the NFe without its declaration and the protocol exactly as
    // received. Parsing and writing either part again could change bytes that the signature
    // covers.
    const QString esperado = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
                                            "xmlns=\"http://www.portalfiscal.inf.br/nfe\">") +
                             semDecl + prot + QStringLiteral("</nfeProc>");
    // Three forms in which the caller may hold the document, all of which must lead to the same
    // result. From the older nfeProc only the NFe is taken; its previous protocol is left out, so
    // the result has just one.
    struct Caso {
        const char* nome;
        QString nfe;
    } casos[] = {
        {"with its declaration", assinado},
        {"without declaration", semDecl},
        {"inside an older nfeProc",
         QStringLiteral("<?xml version=\"1.0\"?><nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">") +
             semDecl + QStringLiteral("<protNFe versao=\"4.00\"/></nfeProc>")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TProcNFe p;
        p.XML_NFe = c.nfe;
        p.XML_prot = prot;
        p.Versao = QStringLiteral("4.00");
        EXPECT_TRUE(p.GerarXML());
        EXPECT_EQ(p.Gerador.ArquivoFormatoXML, esperado);
        // A second declaration in the middle of the text would make it malformed, which is what
        // happens if the one in front of the NFe is carried over.
        EXPECT_EQ(p.Gerador.ArquivoFormatoXML.count(QStringLiteral("<?xml")), 1);
        EXPECT_EQ(ErrosDeSchema(p.Gerador.ArquivoFormatoXML, SchemasDoPrograma(), "procNFe_v4.00.xsd"), QString());
    }
    // With either text missing nothing is built and the caller keeps its signed document.
    for (int falta = 0; falta < 2; ++falta) {
        TProcNFe p;
        p.XML_NFe = falta == 0 ? QString() : semDecl;
        p.XML_prot = falta == 1 ? QString() : prot;
        // An old value in the output shows that a failed build clears it. Otherwise a caller that
        // ignores the result could save the previous document.
        p.Gerador.ArquivoFormatoXML = QStringLiteral("antigo");
        EXPECT_FALSE(p.GerarXML());
        EXPECT_TRUE(p.Gerador.ArquivoFormatoXML.isEmpty());
    }
    // The processed document loads into an authorised entry.
    TProcNFe p;
    p.XML_NFe = assinado;
    p.XML_prot = prot;
    p.Versao = QStringLiteral("4.00");
    ASSERT_TRUE(p.GerarXML());
    TMotorNFe l;
    ASSERT_TRUE(l.nfe.NotasFiscais().LoadFromString(p.Gerador.ArquivoFormatoXML));
    NotaFiscal& lida = l.nfe.NotasFiscais()[0];
    EXPECT_TRUE(lida.Processada());
    EXPECT_FALSE(lida.Cancelada());
    EXPECT_EQ(lida.NFe().procNFe.nProt, QStringLiteral("135240000000001"));
    EXPECT_EQ(lida.Msg(), QStringLiteral("Autorizado o uso da NF-e"));
    GravarSaida(QStringLiteral("nfce-processada.xml"), p.Gerador.ArquivoFormatoXML);
}

TEST(ProcNFe, WithoutTextsTheDocumentComesFromItsFileAndTheProtocolFromAnAnswerOrTheFields) {
    TMotorNFe m;
    m.Conf().Arquivos().SetSalvar(false);
    NotaFiscal& n = m.NovaNota();
    n.Assinar();
    const QString assinado = n.XMLAssinado();
    const QString chave = n.NumID();
    const QString digVal = n.NFe().signature.DigestValue;
    const QString nfe = QString(assinado).remove(QRegularExpression("^<\\?xml[^>]*>"));
    const QDir pasta(m.pasta.path());
    const QString arquivoNFe = pasta.filePath("assinada.xml");
    Gravar(arquivoNFe, ZOReLibXml::BytesDocumento(assinado));

    const QString ns = QStringLiteral(" xmlns=\"http://www.portalfiscal.inf.br/nfe\"");
    // The opening tag is a parameter so that the same protocol can be written with or without its
    // Id, and with another document's key and number.
    auto infProt = [&](const QString& abertura, const QString& key, const QString& numero) {
        return abertura + "<tpAmb>2</tpAmb><verAplic>SP_NFCE_PL_009_V400</verAplic><chNFe>" + key +
               "</chNFe><dhRecbto>2024-05-10T14:03:30-03:00</dhRecbto><nProt>" + numero + "</nProt><digVal>" + digVal +
               "</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt>";
    };
    // A receipt answer: another document's protocol first, then ours, whose infProt has no Id.
    const QString outraChave = QString(chave).replace(25, 9, QStringLiteral("000000777"));
    // With the other document's protocol in front, code that takes the first protNFe would return
    // number ...777, and the comparison with protRecibo would fail.
    Gravar(pasta.filePath("recibo.xml"),
           ("<?xml version=\"1.0\" encoding=\"UTF-8\"?><retConsReciNFe versao=\"4.00\"" + ns +
            "><tpAmb>2</tpAmb><verAplic>SP_NFCE_PL_009_V400</verAplic><nRec>351000000000001</nRec><cStat>104</cStat>"
            "<xMotivo>Lote processado</xMotivo><cUF>35</cUF><dhRecbto>2024-05-10T14:03:30-03:00</dhRecbto>"
            "<protNFe versao=\"4.00\">" + infProt("<infProt Id=\"ID135240000000777\">", outraChave, "135240000000777") +
            "</protNFe><protNFe versao=\"4.00\">" + infProt("<infProt>", chave, "135240000000001") +
            "</protNFe></retConsReciNFe>")
               .toUtf8());
    // Query answers: authorised (the protocol part) and cancelled (the cancellation part).
    auto consulta = [&](const char* cStat, const char* motivo) {
        // Both answers carry the protocol and the cancellation; only cStat and its text differ.
        // The status has to decide which part is used, since the presence of a retCancNFe does
        // not.
        return ("<?xml version=\"1.0\" encoding=\"UTF-8\"?><retConsSitNFe versao=\"4.00\"" + ns +
                "><tpAmb>2</tpAmb><verAplic>SP_NFCE_PL_009_V400</verAplic><cStat>" + cStat + "</cStat><xMotivo>" +
                motivo + "</xMotivo><cUF>35</cUF><dhRecbto>2024-06-01T10:00:00-03:00</dhRecbto><chNFe>" + chave +
                "</chNFe><protNFe versao=\"4.00\">" + infProt("<infProt Id=\"ID135240000000001\">", chave, "135240000000001") +
                "</protNFe><retCancNFe versao=\"4.00\"><infCanc><tpAmb>2</tpAmb><dhRecbto>2024-05-10T15:00:00-03:00"
                "</dhRecbto><nProt>135240000000099</nProt></infCanc></retCancNFe></retConsSitNFe>")
            .toUtf8();
    };
    Gravar(pasta.filePath("autorizada.xml"), consulta("100", "Autorizado o uso da NF-e"));
    Gravar(pasta.filePath("cancelada.xml"), consulta("101", "Cancelamento de NF-e homologado"));

    // The protocol in the receipt has no Id, so one is made from "ID" and the protocol number. The
    // rest is expected as it stands in the answer.
    const QString protRecibo = "<protNFe versao=\"4.00\">" +
                               infProt("<infProt Id=\"ID135240000000001\">", chave, "135240000000001") + "</protNFe>";
    // A query answer is not copied but written again field by field. For the cancelled document
    // the Id, time and number come from the cancellation and the status from the answer, while the
    // key and digest remain those of the document.
    auto daConsulta = [&](const char* id, const char* dh, const char* numero, const char* cStat, const char* motivo) {
        return QStringLiteral("<protNFe versao=\"4.00\"><infProt Id=\"") + id +
               "\"><tpAmb>2</tpAmb><verAplic>SP_NFCE_PL_009_V400</verAplic><chNFe>" + chave + "</chNFe><dhRecbto>" + dh +
               "</dhRecbto><nProt>" + numero + "</nProt><digVal>" + digVal + "</digVal><cStat>" + cStat +
               "</cStat><xMotivo>" + motivo + "</xMotivo></infProt></protNFe>";
    };
    struct Caso {
        // recibo and consulta are file names, and where both are empty the protocol is built from
        // the fields. The last two rows do so: "AM_..." names a state and gives -04:00, while
        // "SVRS..." names none, so the state at the start of the key, 35, gives -03:00.
        const char* nome;
        QString recibo, consulta, verAplic;
        QString protocolo;
    } casos[] = {
        {"receipt answer: our protocol, given its Id", "recibo.xml", "", "", protRecibo},
        {"query answer, authorised", "", "autorizada.xml", "",
         daConsulta("ID135240000000001", "2024-05-10T14:03:30-03:00", "135240000000001", "100",
                    "Autorizado o uso da NF-e")},
        {"query answer, cancelled: the cancellation's time and number", "", "cancelada.xml", "",
         daConsulta("ID135240000000099", "2024-05-10T15:00:00-03:00", "135240000000099", "101",
                    "Cancelamento de NF-e homologado")},
        {"fields, the offset of the application's state", "", "", "AM_NFCE_PL_009_V400",
         "<protNFe versao=\"4.00\"><infProt Id=\"ID135240000000001\"><tpAmb>2</tpAmb><verAplic>AM_NFCE_PL_009_V400"
         "</verAplic><chNFe>" + chave + "</chNFe><dhRecbto>2024-05-10T14:03:30-04:00</dhRecbto><nProt>135240000000001"
         "</nProt><digVal>" + digVal + "</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
         "</infProt></protNFe>"},
        {"fields, a virtual authority: the offset of the key's state", "", "", "SVRS202405101200",
         "<protNFe versao=\"4.00\"><infProt Id=\"ID135240000000001\"><tpAmb>2</tpAmb><verAplic>SVRS202405101200"
         "</verAplic><chNFe>" + chave + "</chNFe><dhRecbto>2024-05-10T14:03:30-03:00</dhRecbto><nProt>135240000000001"
         "</nProt><digVal>" + digVal + "</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
         "</infProt></protNFe>"},
    };
    // The time zone configuration is shared by the whole program, so it is kept here and put back
    // after the loop. The loop uses EXPECT and no ASSERT: a failed check does not leave the test
    // before the old value is restored.
    const TTimeZoneConf antes = NFeFuso::Configuracao();
    TTimeZoneConf porEstado;
    porEstado.SetModoDeteccao(tzPCN);
    NFeFuso::Configurar(porEstado);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TProcNFe p;
        p.Versao = QStringLiteral("4.00");
        p.PathNFe = arquivoNFe;
        if (!c.recibo.isEmpty()) p.PathRetConsReciNFe = pasta.filePath(c.recibo);
        if (!c.consulta.isEmpty()) p.PathRetConsSitNFe = pasta.filePath(c.consulta);
        // The fields are filled in every case, also where an answer file is given. The cancelled
        // case shows that the file wins: number ...001 is set here, yet ...099 is expected in the
        // protocol.
        p.tpAmb = taHomologacao;
        p.verAplic = c.verAplic;
        p.dhRecbto = QDateTime(QDate(2024, 5, 10), QTime(14, 3, 30));
        p.nProt = QStringLiteral("135240000000001");
        p.digVal = digVal;
        p.cStat = 100;
        p.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
        EXPECT_TRUE(p.GerarXML()) << p.Gerador.ListaDeAlertas.join('\n').toStdString();
        // The key was not set by the caller; it has to be found in the signed document read from
        // PathNFe.
        EXPECT_EQ(p.chNFe, chave);
        EXPECT_EQ(p.XML_prot, c.protocolo);
        EXPECT_EQ(p.Gerador.ArquivoFormatoXML, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\"" + ns +
                                                   ">" + nfe + c.protocolo + "</nfeProc>");
        EXPECT_EQ(ErrosDeSchema(p.Gerador.ArquivoFormatoXML, SchemasDoPrograma(), "procNFe_v4.00.xsd"), QString());
    }
    NFeFuso::Configurar(antes);

    // Every problem is an alert, the result false and nothing built.
    Gravar(pasta.filePath("sem-id.xml"), "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\"/></NFe>");
    Gravar(pasta.filePath("recibo-de-outra.xml"),
           ("<retConsReciNFe><protNFe versao=\"4.00\">" +
            infProt("<infProt>", outraChave, "135240000000777") + "</protNFe></retConsReciNFe>").toUtf8());
    // The three names are resolved inside the temporary folder, where nenhum.xml is not written.
    // alerta is a part of the one alert expected, which tells the step that failed.
    struct Falha {
        const char* nome;
        QString nfe, recibo, consulta;
        const char* alerta;
    } falhas[] = {
        {"no document file", "nenhum.xml", "", "", "ID:XR04/NFe"},
        {"a document without key", "sem-id.xml", "", "", "ID:XR01/chNFe(Numero da chave da NFe) - Nenhum valor informado."},
        {"no receipt file", "assinada.xml", "nenhum.xml", "", "ID:XR06/protNFe"},
        {"no query file", "assinada.xml", "", "nenhum.xml", "ID:XR06/protNFe"},
        {"a receipt without our protocol", "assinada.xml", "recibo-de-outra.xml", "",
         "ID:XR01/nProt(Numero do protocolo) - Nenhum valor informado."},
    };
    for (const Falha& f : falhas) {
        SCOPED_TRACE(f.nome);
        TProcNFe p;
        p.Versao = QStringLiteral("4.00");
        p.PathNFe = pasta.filePath(f.nfe);
        if (!f.recibo.isEmpty()) p.PathRetConsReciNFe = pasta.filePath(f.recibo);
        if (!f.consulta.isEmpty()) p.PathRetConsSitNFe = pasta.filePath(f.consulta);
        EXPECT_FALSE(p.GerarXML());
        EXPECT_TRUE(p.Gerador.ArquivoFormatoXML.isEmpty());
        // One problem gives exactly one alert: the build stops at the first and does not add
        // others that follow from it. ASSERT also guards the access to entry 0.
        ASSERT_EQ(p.Gerador.ListaDeAlertas.size(), 1);
        EXPECT_TRUE(p.Gerador.ListaDeAlertas[0].contains(QString::fromUtf8(f.alerta))) << p.Gerador.ListaDeAlertas[0].toStdString();
        // Nothing found along the way is left in the object, not even the NFe in the cases where
        // its file was read and only the protocol was missing.
        EXPECT_TRUE(p.XML_NFe.isEmpty());
        EXPECT_TRUE(p.XML_prot.isEmpty());
    }
}
