// The tree writer's field rules (and where they differ from the text generator), the signature
// element, and the reader base with its typed value reader.
#include "core/uDecimalText.h"
#include "fiscal/base/uZOReCampos.h"
#include "fiscal/base/uZOReSignature.h"
#include "fiscal/base/uZOReXmlReader.h"
#include "fiscal/base/uZOReXmlWriter.h"

#include "support/TestHome.h"

#include <QBuffer>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

using namespace zunfo;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// Concrete writer that lets the tests call the field methods directly. GerarXml builds nothing, so
// each test decides what goes into Document().
class TWriterDeTeste : public TZOReXmlWriter {
public:
    bool GerarXml() override { return true; }

    // The element as the document writes it (no declaration, no empty-element tags).
    QString Gravado(std::unique_ptr<TZOReXmlNode> no) {
        // The node needs a root to hang from before the document can be serialised, so a throwaway
        // r element is set and its tags are cut off again. For "<r><x>A</x></r>\n", 16 characters,
        // mid(3, 8) leaves "<x>A</x>". The cut relies on the root having no attributes and on the
        // single trailing line feed.
        Document().SetRoot(Document().CreateElement("r"));
        Document().Root()->AppendChild(std::move(no));
        QString xml = Document().Xml();
        return xml.mid(3, xml.size() - 3 - 5);  // without "<r>" and "</r>\n"
    }

protected:
    std::unique_ptr<TZOReXmlWriterOptions> CreateOptions() override {
        return std::make_unique<TZOReXmlWriterOptions>();
    }
};

class TReaderDeTeste : public TZOReXmlReader {
public:
    // Parses whatever text is in Arquivo, so it has to run after CarregarArquivo. Until it is
    // called again, Document() keeps the tree of the previous text.
    bool LerXml() override {
        Document().LoadFromXml(Arquivo);
        return true;
    }
};

// Bare message texts, without tag or identifier. They match an alert only when FormatoAlerta is
// cut down to %MSG%, or when the other parts are added by hand.
const QString kMenor = U("Tamanho menor que o mínimo permitido");
const QString kNenhum = U("Nenhum valor informado");
const QString kInvalido = U("Conteúdo inválido");

}  // namespace

TEST(XmlWriter, FieldRules) {
    // One field call and its expected outcome. A null xml means no element at all, which differs
    // from "<x></x>", an element with no content. The last two members have defaults so that most
    // rows can leave them out.
    struct Caso {
        const char* nome;
        TZOReTipoCampo tipo;
        int min, max, ocorrencias;
        QVariant valor;
        const char* xml;  // nullptr: no element
        QStringList alertas;
        QString atributo = {};
        std::function<void(TWriterDeTeste&)> preparar = {};
    };
    // Several rows pin behaviour that is easy to "correct" by mistake. With a minimum of 3, "AB"
    // raises the length alert but a single "A" does not. Types this writer does not format still
    // yield an empty element without an alert, which is why the current time can serve as a value
    // there. An attribute is dropped when the content is empty, and quotes typed around its value
    // are kept and escaped. With occurrences at -1, a missing required value gives neither element
    // nor alert.
    const Caso casos[] = {
        {"optional empty gives none", tcStr, 0, 5, 0, "", nullptr, {}},
        {"required empty element", tcStr, 1, 5, 1, "", "<x></x>", {kNenhum}},
        {"one character is not too short", tcStr, 3, 5, 1, "A", "<x>A</x>", {}},
        {"two characters can be", tcStr, 3, 5, 1, "AB", "<x>AB</x>", {kMenor + " [AB]"}},
        {"seven decimals", tcDe7, 1, 15, 1, 1.5, "<x>1.5000000</x>", {}},
        {"one decimal is not written here", tcDe1, 1, 15, 1, 1.5, "<x></x>", {}},
        {"two decimals", tcDe2, 1, 13, 1, 12.5, "<x>12.50</x>", {}},
        {"Boolean", tcBool, 0, 5, 1, true, "<x>true</x>", {}},
        {"Boolean text is not written here", tcBoolStr, 0, 5, 1, true, "<x></x>", {}},
        {"CF-e date and time is not written here", tcDatHorCFe, 0, 14, 1, QDateTime::currentDateTime(), "<x></x>", {}},
        {"date and time", tcDatHor, 19, 19, 1, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)),
         "<x>2024-03-05T14:07:09</x>", {}},
        {"attribute", tcStr, 0, 5, 1, "a", "<x versao=\"4.00\">a</x>", {}, " versao = 4.00 "},
        {"attribute value as written", tcStr, 0, 5, 1, "a", "<x versao=\"&quot;4.00&quot;\">a</x>", {}, "versao=\"4.00\""},
        {"empty element without its attribute", tcStr, 0, 5, 1, "", "<x></x>", {}, "versao=4.00"},
        {"escaped by the document", tcStr, 0, 60, 1, U("Pão & Cia <b>"), "<x>Pao &amp; Cia &lt;b&gt;</x>", {}},
        {"line breaks become semicolons", tcStr, 0, 60, 1, "a\r\nb", "<x>a;b</x>", {}},
        {"no code page here", tcStr, 0, 60, 1, U("✓ ok"), "<x>\xE2\x9C\x93 ok</x>", {}, {},
         [](TWriterDeTeste& w) { w.Opcoes().RetirarAcentos = false; }},
        {"default prefix", tcInt, 1, 2, 1, 35, "<nfe:x>35</nfe:x>", {}, {},
         [](TWriterDeTeste& w) { w.PrefixoPadrao = "nfe"; }},
        {"validation only", tcStr, 1, 5, 1, "", nullptr, {kNenhum}, {},
         [](TWriterDeTeste& w) { w.Opcoes().SomenteValidar = true; }},
        {"occurrences -1", tcStr, 1, 5, -1, "", nullptr, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TWriterDeTeste w;
        w.Opcoes().FormatoAlerta = "%MSG%";
        // The options have to be changed before the field call, since they decide both its text
        // and whether an element is made. Running after the format is set, a case could also
        // replace the format.
        if (c.preparar) c.preparar(w);
        auto no = w.AddNode(c.tipo, "X01", "x", c.min, c.max, c.ocorrencias, c.valor, "Campo", true, c.atributo);
        if (!c.xml) {
            EXPECT_EQ(no, nullptr);
        } else {
            // An assertion that ends the test, because the next line moves the node into a
            // document and needs it to exist.
            ASSERT_NE(no, nullptr);
            EXPECT_EQ(ZOReLibXml::BytesDocumento(w.Gravado(std::move(no))), QByteArray(c.xml));
        }
        EXPECT_EQ(w.ListaDeAlertas, c.alertas);

        // Appended straight to its group, the field is the same element with the same alerts.
        TWriterDeTeste direto;
        // A second writer keeps the two alert lists apart; reusing the first would add its alerts
        // to these.
        direto.Opcoes().FormatoAlerta = "%MSG%";
        if (c.preparar) c.preparar(direto);
        direto.Document().SetRoot(direto.Document().CreateElement("r"));
        // Borrowed pointer: the document owns the root, so it stays usable only while this
        // writer's document keeps that root.
        TZOReXmlNode* raiz = direto.Document().Root();
        direto.AcrescentarNode(raiz, c.tipo, "X01", "x", c.min, c.max, c.ocorrencias, c.valor, "Campo", true,
                               c.atributo);
        EXPECT_EQ(ZOReLibXml::BytesDocumento(direto.Document().Xml()),
                  QByteArray("<r>") + (c.xml ? c.xml : "") + "</r>\n");
        EXPECT_EQ(direto.ListaDeAlertas, c.alertas);
        // The child count separates "nothing appended" from "an empty element appended".
        EXPECT_EQ(raiz->Childrens().Count(), c.xml ? 1 : 0);
    }
    // An attribute without a name is refused either way, nothing appended.
    TWriterDeTeste w;
    // The text before the equals sign is the attribute name, and here it is empty.
    EXPECT_THROW(w.AddNode(tcStr, "X01", "x", 0, 5, 1, "a", "Campo", true, "=4.00"), EZOReXmlException);
    w.Document().SetRoot(w.Document().CreateElement("r"));
    EXPECT_THROW(w.AcrescentarNode(w.Document().Root(), tcStr, "X01", "x", 0, 5, 1, "a", "Campo", true, "=4.00"),
                 EZOReXmlException);
    EXPECT_EQ(w.Document().Xml(), "<r></r>\n");
}

// Decimals are the value's 15-digit decimal text rounded half away from zero at the places
// asked for: compared with that rounding done on the text, for decimals as amounts, rates and
// quantities give them (most taking the short way) and for raw doubles.
TEST(XmlWriter, DecimalsAreTheDecimalTextRoundedHalfAwayFromZero) {
    // Reference rounding that works on digits alone, so no binary arithmetic can blur a half. For
    // 9.995 at 2 places the digits kept are "999" and the first one dropped is 5; the carry turns
    // them into "000", a leading 1 makes "1000", and the point goes back in as "10.00".
    const auto arredondado = [](double v, int casas) {
        QString t = DecimalText::Plain(v);
        const bool negativo = t.startsWith(QLatin1Char('-'));
        if (negativo) t.remove(0, 1);
        const qsizetype ponto = t.indexOf(QLatin1Char('.'));
        QString inteiro = ponto < 0 ? t : t.left(ponto);
        QString fracao = ponto < 0 ? QString() : t.mid(ponto + 1);
        // The first dropped digit alone decides, as a half goes away from zero whatever follows
        // it. The size test comes first because the fraction may be shorter than the places asked
        // for.
        const bool sobe = fracao.size() > casas && fracao[casas] >= QLatin1Char('5');
        fracao = fracao.left(casas).leftJustified(casas, QLatin1Char('0'));
        QString digitos = inteiro + fracao;
        if (sobe) {
            qsizetype i = digitos.size() - 1;
            for (; i >= 0 && digitos[i] == QLatin1Char('9'); --i) digitos[i] = QLatin1Char('0');
            // Running off the left end means every digit was a 9, so the number grows by one
            // digit.
            if (i < 0) digitos.prepend(QLatin1Char('1'));
            else digitos[i] = QChar(digitos[i].unicode() + 1);
        }
        const QString parteInteira = digitos.left(digitos.size() - casas);
        // A negative value that rounds to nothing loses its sign: -0.005 at 0 places gives "0",
        // while at 2 places it gives "-0.01".
        bool zero = true;
        for (QChar c : digitos) zero = zero && c == QLatin1Char('0');
        return (negativo && !zero ? QStringLiteral("-") : QString()) + parteInteira +
               (casas > 0 ? QStringLiteral(".") + digitos.right(casas) : QString());
    };
    // A fixed start makes the pseudo-random sequence the same on every run, so a failure can be
    // repeated. It must not be zero, since shifts and exclusive-ors of zero stay zero.
    quint64 x = 0x2545F4914F6CDD1Dull;
    // Hand-picked edges: both zeros, exact halves, carries through a run of nines, magnitudes the
    // random part skips, and values such as 2.675, whose binary form is not exact although its
    // decimal text is, so 2 places must give 2.68.
    std::vector<double> valores = {0.0, -0.0, 0.5, -0.5, 0.005, -0.005, 0.0049999, 9.995, 99.995, 999999.9995,
                                   2.675, 1.005, 1e15, 1e15 - 1, 999999999999999.0, 1e-4, 1.5e-5, 123456.78905,
                                   0.1 + 0.2, 1.0 / 3, 49.9, 1234567.891, 1e300, -1e-300};
    for (int i = 0; i < 30000; ++i) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        double v;
        // Two of every three rounds build a decimal of up to 15 digits with 0 to 7 places, for
        // example 12345 divided by 100 for 123.45. The third takes the 64 random bits as a double.
        if (i % 3 != 2) {
            const int digitos = 1 + static_cast<int>(x % 15);
            const qint64 m = static_cast<qint64>((x >> 8) % static_cast<quint64>(std::pow(10.0, digitos)));
            v = static_cast<double>(m) / std::pow(10.0, static_cast<double>((x >> 4) % 8)) * ((x & 1) ? -1 : 1);
        } else {
            std::memcpy(&v, &x, sizeof v);
            // Infinities, not-a-number and extreme magnitudes are dropped, so fewer than 30000
            // values are added. The generator has already advanced, so skipping one does not
            // repeat it.
            if (!std::isfinite(v) || std::fabs(v) > 1e20 || std::fabs(v) < 1e-20) continue;
        }
        valores.push_back(v);
    }
    for (const double v : valores)
        for (const int casas : {0, 2, 3, 4, 10}) {
            // Stops at the first mismatch instead of reporting thousands. The hexadecimal form
            // shows the exact double, which a rounded decimal print could hide.
            ASSERT_EQ(ZOReCampos::FormatarDecimal(v, casas), arredondado(v, casas)) << std::hexfloat << v << " " << casas;
        }
    EXPECT_EQ(ZOReCampos::FormatarDecimal(1234.5, 2, QLatin1Char(',')), "1234,50");
}

TEST(XmlWriter, AlertLineKeepsThePathMarker) {
    TWriterDeTeste w;
    // Identifier, tag and description are padded with spaces to show that the alert trims them.
    // The default alert format is left in place here.
    w.AddNode(tcStr, " B02 ", " cUF ", 2, 2, 1, "", " Codigo da UF ");
    ASSERT_EQ(w.ListaDeAlertas.size(), 1);
    // %TAGNIVEL% must stay in the line unreplaced, while the other parts are filled in.
    EXPECT_EQ(w.ListaDeAlertas[0], U("TAG:%TAGNIVEL% ID:B02/cUF(Codigo da UF) - Nenhum valor informado."));
    // A message of blanks only adds no alert, so the count stays at 1.
    w.wAlerta("B03", "x", "   ", "d");
    EXPECT_EQ(w.ListaDeAlertas.size(), 1);
    EXPECT_EQ(w.ObterNomeArquivo(), "");
}

TEST(XmlWriter, CnpjMayBeAlphanumeric) {
    struct Caso {
        const char* numero;
        bool obrigatorio;
        const char* xml;
        QStringList alertas;
    };
    // Punctuation is removed first, then 11 characters give a CPF element and 14 a CNPJ. The
    // second row changes only the last check digit, 35 to 36: the element is still written, with
    // an alert. An empty number becomes fourteen zeros without an alert when required, and no
    // element when optional.
    const Caso casos[] = {
        {"12.ABC.345/01DE-35", true, "<CNPJ>12ABC34501DE35</CNPJ>", {}},
        {"12ABC34501DE36", true, "<CNPJ>12ABC34501DE36</CNPJ>", {"CNPJ " + kInvalido}},
        {"123.456.789-09", true, "<CPF>12345678909</CPF>", {}},
        {"", true, "<CNPJ>00000000000000</CNPJ>", {}},
        {"", false, nullptr, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        TWriterDeTeste w;
        w.Opcoes().FormatoAlerta = "%TAG% %MSG%";
        auto no = w.AddNodeCNPJCPF("C02", "C02a", c.numero, c.obrigatorio);
        if (c.xml)
            EXPECT_EQ(ZOReLibXml::BytesDocumento(w.Gravado(std::move(no))), QByteArray(c.xml));
        else
            EXPECT_EQ(no, nullptr);
        EXPECT_EQ(w.ListaDeAlertas, c.alertas);
    }

    TWriterDeTeste endereco;
    // One writer serves the three calls below, so its alert list accumulates. The checks that it
    // is still empty prove that the alerts compared at the end all come from the last call.
    endereco.Opcoes().FormatoAlerta = "%MSG%";
    EXPECT_EQ(endereco.Gravado(endereco.AddNodeCNPJ("E02", "11.222.333/0001-81", true, 1058)),
              "<CNPJ>11222333000181</CNPJ>");
    EXPECT_TRUE(endereco.ListaDeAlertas.isEmpty());
    // With 3000 as the last argument, "123" is neither written nor reported, and the element stays
    // empty.
    EXPECT_EQ(endereco.Gravado(endereco.AddNodeCNPJ("E02", "123", true, 3000)), "<CNPJ></CNPJ>");
    EXPECT_TRUE(endereco.ListaDeAlertas.isEmpty());
    endereco.AddNodeCNPJ("E02", "", true, 1058);
    // The list comparison also fixes the order: a single empty required number yields three
    // alerts, with the missing-value one in the middle.
    EXPECT_EQ(endereco.ListaDeAlertas, (QStringList{kInvalido, kNenhum, kInvalido}));
}

TEST(XmlWriter, SignatureElementReadsBack) {
    TWriterDeTeste w;
    TSignature s;
    s.URI = "#NFe35";
    s.DigestValue = "ZGln";
    s.SignatureValue = "c2ln";
    s.X509Certificate = "Y2VydA==";
    // The four values are plain strings copied into the element; nothing is signed or digested
    // here. The node becomes the root so that the same tree can be read back below.
    w.Document().SetRoot(w.GerarSignature(s));
    const QString xml = w.Document().Xml();
    // Childless elements must be written as a start and end tag pair, not in the short form.
    EXPECT_TRUE(xml.startsWith("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
                               "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\">"
                               "</CanonicalizationMethod>"));
    EXPECT_TRUE(xml.contains("<Reference URI=\"#NFe35\"><Transforms><Transform Algorithm=\"http://www.w3.org/2000/09/"
                             "xmldsig#enveloped-signature\"></Transform>"));
    EXPECT_TRUE(xml.contains("<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"></DigestMethod>"
                             "<DigestValue>ZGln</DigestValue></Reference></SignedInfo><SignatureValue>c2ln</SignatureValue>"
                             "<KeyInfo><X509Data><X509Certificate>Y2VydA==</X509Certificate></X509Data></KeyInfo>"
                             "</Signature>"));
    TSignature lida;
    LerSignature(w.Document().Root(), lida);
    EXPECT_EQ(lida.URI, "#NFe35");
    EXPECT_EQ(lida.DigestValue, "ZGln");
    EXPECT_EQ(lida.SignatureValue, "c2ln");
    EXPECT_EQ(lida.X509Certificate, "Y2VydA==");
}

TEST(XmlWriter, SignatureReaderFindsPrefixedGroupsAndEmptiesMissingOnes) {
    TZOReXmlDocument doc;
    // Every element carries the ds prefix, two values are padded with spaces to show trimming, and
    // the KeyInfo group is left out.
    doc.LoadFromXml("<ds:Signature xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\"><ds:SignedInfo>"
                    "<ds:Reference URI=\" #CFe1 \"><ds:DigestValue>ZA==</ds:DigestValue></ds:Reference>"
                    "</ds:SignedInfo><ds:SignatureValue> cw== </ds:SignatureValue></ds:Signature>");
    TSignature s;
    // A leftover value, which the read must clear because the certificate is missing from the XML.
    s.X509Certificate = "antigo";
    LerSignature(doc.Root(), s);
    EXPECT_EQ(s.URI, "#CFe1");
    EXPECT_EQ(s.DigestValue, "ZA==");
    EXPECT_EQ(s.SignatureValue, "cw==");
    EXPECT_EQ(s.X509Certificate, "");
    // A null node leaves the structure as it was, unlike a group that is present but incomplete.
    LerSignature(nullptr, s);
    EXPECT_EQ(s.URI, "#CFe1");
}

TEST(XmlReader, TypedContent) {
    TZOReXmlDocument doc;
    // One element per notation the reader accepts or refuses; the tag names are just keys for the
    // table below.
    doc.LoadFromXml(U("<r><b1>True</b1><b2>1</b2><b3/><b4>TRUE</b4>"
                      "<dh>2024-03-05T14:07:09-03:00</dh><dz>2024-03-05T14:07:09.123Z</dz><d>2024-03-05</d>"
                      "<dc>20240305</dc><dm>202403</dm><dhc>20240305140709</dhc><db>2024/03/05 14:07</db>"
                      "<v>05/03/2024</v><usa>03/05/2024</usa><bol>05032024</bol><h>14:07</h><hc>1407</hc>"
                      "<i> 12a3 </i><i64>9000000000</i64><de>1.234,56</de><s> a </s><bad>ab-cd-ef</bad></r>"));
    const TZOReXMLNodeList& f = doc.Root()->Childrens();
    auto no = [&](const char* nome) { return f.Find(nome); };
    struct Caso {
        const char* tag;
        TZOReTipoCampo tipo;
        QVariant esperado;
    };
    // Has no offset and no milliseconds. Both dh and dz must equal it, so the reader keeps the
    // written clock time, dropping "-03:00", "Z" and ".123" without converting to another zone.
    const QDateTime quando(QDate(2024, 3, 5), QTime(14, 7, 9));
    // The type, not the text, selects the layout: 05/03/2024 and 03/05/2024 are both 5 March under
    // their own types. "1" is not true for a Boolean, a year and month alone become the first of
    // the month, stray letters are skipped in integers (12a3 gives 123), and 1.234,56 is read with
    // a decimal comma. Empty content gives a value too: 1899-12-30 for a date, midnight for a time
    // and 0 for an integer.
    const Caso casos[] = {
        {"b1", tcBool, true},
        {"b2", tcBool, false},
        {"b3", tcBool, false},
        {"b4", tcBoolStr, true},
        {"dh", tcDatHor, quando},
        {"dz", tcDatHor, quando},
        {"d", tcDat, QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
        {"dc", tcDatCFe, QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
        {"dm", tcDat, QDateTime(QDate(2024, 3, 1), QTime(0, 0))},
        {"db", tcDatHor, QDateTime(QDate(2024, 3, 5), QTime(14, 7))},
        {"v", tcDatVcto, QDate(2024, 3, 5)},
        {"usa", tcDatUSA, QDate(2024, 3, 5)},
        {"bol", tcDatBol, QDate(2024, 3, 5)},
        {"h", tcHor, QTime(14, 7)},
        {"hc", tcHorCFe, QTime(14, 7)},
        {"i", tcInt, 123},
        {"i64", tcInt64, qint64(9000000000)},
        {"de", tcDe2, 1234.56},
        {"s", tcStr, "a"},
        {"s", tcNumStr, "a"},
        {"b3", tcDat, QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
        {"b3", tcHor, QTime(0, 0)},
        {"b3", tcInt, 0},
    };
    for (const Caso& c : casos) EXPECT_EQ(ObterConteudoTag(no(c.tag), c.tipo), c.esperado) << c.tag;
    // A missing node gives the empty value of the requested type, so optional tags need no null
    // test by the caller.
    EXPECT_EQ(ObterConteudoTag(nullptr, tcStr), QString());
    EXPECT_EQ(ObterConteudoTag(nullptr, tcInt), 0);
    EXPECT_THROW(ObterConteudoTag(no("dhc"), tcDatHorCFe), EConvertError);  // 14 compact digits are refused
    EXPECT_THROW(ObterConteudoTag(no("bad"), tcDat), EConvertError);

    TZOReXmlNode* inteiro = doc.Root()->AddChild("implicito");
    inteiro->SetContent("1234");
    // With this flag, content without a separator is taken to have its decimals implied by the
    // type: "1234" read with two places is 12.34.
    inteiro->SetFloatIsIntString(true);
    EXPECT_DOUBLE_EQ(ObterConteudoTag(inteiro, tcDe2).toDouble(), 12.34);
    EXPECT_EQ(ObterConteudoAtributo(nullptr), "");
}

TEST(XmlReader, LoadsDocumentTextsAndReadsCnpjOrCpf) {
    test::TestHome home;
    // This text starts with a UTF-8 byte order mark, which must not reach the parser. Its CNPJ
    // holds only a space, so the lookup has to treat it as empty and go on to the CPF.
    home.Write("bom.xml", QByteArray("\xEF\xBB\xBF<dest><CNPJ> </CNPJ><CPF>12345678909</CPF><x>P\xC3\xA3o</x></dest>"));
    home.Write("sem.xml", QByteArray("<dest><CNPJ>11222333000181</CNPJ><x>P\xC3\xA3o</x></dest>\n"));
    TReaderDeTeste r;
    ASSERT_TRUE(r.CarregarArquivo(home.File("bom.xml")));
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.ObterCNPJCPF(r.Document().Root()), "12345678909");
    EXPECT_EQ(r.ObterConteudo(r.Document().Root()->Childrens().Find("x"), tcStr), U("Pão"));
    r.CarregarArquivo(home.File("sem.xml"));
    // The file ends in a lone line feed and the loaded text in a carriage return and line feed, so
    // Arquivo is not a byte copy of the file.
    EXPECT_EQ(ZOReLibXml::BytesDocumento(r.Arquivo), QByteArray("<dest><CNPJ>11222333000181</CNPJ><x>P\xC3\xA3o</x></dest>\r\n"));
    // Needed before reading again: loading replaces the text only, and the tree would still be
    // that of bom.xml.
    r.LerXml();
    EXPECT_EQ(LerCNPJCPF(r.Document().Root()), "11222333000181");
    EXPECT_EQ(ObterConteudoTag(r.Document().Root()->Childrens().Find("x"), tcStr), U("Pão"));

    QBuffer stream;
    stream.setData("xx<a>1</a>");
    stream.open(QIODevice::ReadOnly);
    // Loading starts at the stream's current position, so the two leading characters must not
    // appear in Arquivo.
    stream.seek(2);
    r.CarregarArquivo(stream);
    EXPECT_EQ(r.Arquivo, "<a>1</a>");
}
