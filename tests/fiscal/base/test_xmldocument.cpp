// The XML document object over libxml2: building, serialising, loading (and refusing hostile
// documents), node lists, attributes, namespaces and ownership of detached nodes.
#include "fiscal/base/uZOReXmlDocument.h"

#include "support/TestHome.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>
#include <libxml/dict.h>

using namespace zunfo;

namespace {

// Used both as a constructor argument and spelled out inside the expected texts below, so changing
// this value means changing those literals too.
const QString kNFe = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

QString U(const char* s) { return QString::fromUtf8(s); }

// Runs f and returns the text of the Exception it raised, so one comparison checks both that the
// call failed and why. The fixed text for no exception keeps a call that succeeded apart from one
// that raised an empty message. An exception of another type passes through and fails the test.
QString MensagemDe(const std::function<void()>& f) {
    try {
        f();
    } catch (const Exception& e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}

}  // namespace

TEST(XmlDocument, RootWithDefaultNamespaceAndSaveOptions) {
    TZOReXmlDocument doc("NFe", kNFe);
    // With the default options the text has the declaration and indentation, and the childless ide
    // is written as one empty-element tag.
    EXPECT_EQ(doc.SaveOptions(), (TSaveOptions{1, 32}));
    doc.Root()->AddChild("infNFe")->AddChild("ide");
    EXPECT_EQ(doc.Xml(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">\n"
                         "  <infNFe>\n"
                         "    <ide/>\n"
                         "  </infNFe>\n"
                         "</NFe>\n");
    // Option 2 drops the declaration and option 4 writes ide as a start and end tag pair. Option 1
    // is no longer in the set, so the indentation goes too. The newline after the root is written
    // in both modes.
    doc.SetSaveOptions({2, 4});
    EXPECT_EQ(doc.Xml(), "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe><ide></ide></infNFe></NFe>\n");
    EXPECT_EQ(doc.Name(), "");

    // Given a prefix, this constructor declares the namespace on the root but leaves the root's
    // own name unprefixed: the result is NFe, not nfe:NFe. Namespaces().Add, tested in Namespaces
    // below, does prefix the element.
    TZOReXmlDocument prefixado("NFe", kNFe, "nfe");
    prefixado.SetSaveOptions({2});
    EXPECT_EQ(prefixado.Xml(), "<NFe xmlns:nfe=\"http://www.portalfiscal.inf.br/nfe\"/>\n");
}

TEST(XmlDocument, ContentAppendsEscapesAndMakesCData) {
    TZOReXmlDocument doc("r");
    doc.SetSaveOptions({2});
    TZOReXmlNode* a = doc.Root()->AddChild("a");
    // SetContent appends instead of replacing. The second call is joined to the text node of the
    // first, which is why there is one child and the value reads "x & y < z". Content gives the
    // characters unescaped; the escapes appear only in the serialised text.
    a->SetContent("x & y");
    a->SetContent(" < z");
    EXPECT_EQ(a->Content(), "x & y < z");
    EXPECT_EQ(a->Childrens().Count(), 1);
    TZOReXmlNode* b = doc.Root()->AddChild("b");
    // A value wrapped in the CDATA markers becomes a CDATA node holding what is between them, so
    // its & and < are later written as they are.
    b->SetContent("<![CDATA[http://x/?a=1&b=<2>]]>");
    ASSERT_EQ(b->Childrens().Count(), 1);
    EXPECT_EQ(b->Childrens()[0]->NodeType(), ntCData);
    doc.Root()->SetAttribute("q", "\"1\" & 2");
    EXPECT_EQ(doc.Xml(), "<r q=\"&quot;1&quot; &amp; 2\"><a>x &amp; y &lt; z</a>"
                         "<b><![CDATA[http://x/?a=1&b=<2>]]></b></r>\n");
    // InnerXml gives the children without the element's own tags, OuterXml includes them, and
    // neither ends in the newline that Xml writes after the root.
    EXPECT_EQ(doc.Root()->InnerXml(), "<a>x &amp; y &lt; z</a><b><![CDATA[http://x/?a=1&b=<2>]]></b>");
    EXPECT_EQ(a->OuterXml(), "<a>x &amp; y &lt; z</a>");
    EXPECT_EQ(a->Childrens()[0]->NodeType(), ntText);
    EXPECT_EQ(doc.Root()->NodeType(), ntElement);
}

TEST(XmlDocument, DocumentTextsCarryUtf8BytesAndValuesAreUnicode) {
    TZOReXmlDocument doc("r");
    doc.SetSaveOptions({2});
    doc.Root()->SetContent(U("Pão"));
    const QString xml = doc.Xml();
    // Xml returns a QString whose characters each stand for one byte of the UTF-8 text, and
    // BytesDocumento turns them back into bytes. The ã is therefore two characters in xml but one
    // in Content.
    EXPECT_EQ(ZOReLibXml::BytesDocumento(xml), QByteArray("<r>P\xC3\xA3o</r>\n"));
    TZOReXmlDocument lido;
    lido.LoadFromXml(xml);
    EXPECT_EQ(lido.Root()->Content(), U("Pão"));
    // The byte E3 is ã in ISO-8859-1. TextoDocumento carries the raw byte through, so the encoding
    // named in the declaration is what decodes it.
    lido.LoadFromXml(ZOReLibXml::TextoDocumento("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>P\xE3o</r>"));
    EXPECT_EQ(lido.Root()->Content(), U("Pão"));
    // The encoding of the input is not kept: a document read as ISO-8859-1 is written and declared
    // as UTF-8. This document has the default options, hence the declaration.
    EXPECT_EQ(ZOReLibXml::BytesDocumento(lido.Xml()),
              QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>P\xC3\xA3o</r>\n"));
}

TEST(XmlDocument, FailedLoadKeepsThePreviousTree) {
    TZOReXmlDocument doc;
    doc.LoadFromXml("<nota><item>1</item></nota>");
    // Kept to compare by address after the failures: the same wrapper must still be the root, not
    // an equal one made again, since callers may hold pointers into the tree.
    TZOReXmlNode* raiz = doc.Root();
    const QString erro = MensagemDe([&] { doc.LoadFromXml("<a><b></a>"); });
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_NE(erro, "<no error>");
    EXPECT_EQ(doc.Root(), raiz);
    EXPECT_EQ(raiz->Childrens().Find("item")->Content(), "1");
    // The tree that survived must also still be writable, not merely readable.
    raiz->AddChild("outro");
    EXPECT_TRUE(doc.Xml().contains("<outro/>"));
    // Empty input has a message of its own. A text holding just the declaration has no root
    // element and raises as well, and both leave the tree alone.
    EXPECT_EQ(MensagemDe([&] { doc.LoadFromXml(""); }), "O documento está vazio");
    EXPECT_THROW(doc.LoadFromXml("<?xml version=\"1.0\"?>"), EZOReXmlException);
    EXPECT_EQ(doc.Root(), raiz);
}

TEST(XmlDocument, LoadingAgainReplacesTheTree) {
    TZOReXmlDocument doc;
    // The first document carries an attribute, a namespace declaration and a prefixed grandchild,
    // none of which may show once the second load has taken its place.
    doc.LoadFromXml("<a><b x=\"1\" xmlns:p=\"urn:p\"><p:c/></b></a>");
    doc.LoadFromXml("<z><y/></z>");
    EXPECT_EQ(doc.Root()->Name(), "z");
    EXPECT_EQ(doc.Root()->Childrens().Count(), 1);
    doc.SetSaveOptions({2});
    EXPECT_EQ(doc.Xml(), "<z><y/></z>\n");
}

TEST(XmlDocument, HostileDocumentsAreRefused) {
    test::TestHome home;
    home.Write("segredo.txt", "SEGREDO");
    // An external DTD whose entity e points at the secret file. The documents below that load it
    // would show the file's text through &e; if the DTD were fetched.
    home.Write("externa.dtd", "<!ENTITY e SYSTEM \"segredo.txt\">");
    // A system identifier is a URI, so the path is given as an encoded file URL; a plain path with
    // special characters might not resolve, and the refusal would then prove nothing.
    const QByteArray arquivo = QUrl::fromLocalFile(home.File("segredo.txt")).toEncoded();
    const QByteArray dtd = QUrl::fromLocalFile(home.File("externa.dtd")).toEncoded();
    // Nested entities: lol1 is ten times lol, lol2 ten times lol1, and so on. A single &lol9;
    // would expand to 10^9 copies of three characters, about 3 GB, from a text of well under 2 KB.
    QByteArray risos = "<!DOCTYPE lolz [<!ENTITY lol \"lol\">";
    for (int i = 1; i <= 9; ++i) {
        risos += "<!ENTITY lol" + QByteArray::number(i) + " \"";
        // The base entity is called lol without a number, so the first level refers to "lol" and
        // level i to lol followed by i - 1.
        for (int j = 0; j < 10; ++j) risos += "&lol" + (i == 1 ? QByteArray() : QByteArray::number(i - 1)) + ";";
        risos += "\">";
    }
    risos += "]><lolz>&lol9;</lolz>";
    // One document for each route: nested expansion, an external entity naming a local file, a
    // parameter entity pulling in a DTD, an external DTD subset, a short internal entity and an
    // entity on the network. The short internal one expands to plain text and is refused all the
    // same.
    const QByteArray hostis[] = {
        risos,
        "<!DOCTYPE r [<!ENTITY x SYSTEM \"" + arquivo + "\">]><r>&x;</r>",
        "<!DOCTYPE r [<!ENTITY % p SYSTEM \"" + dtd + "\">%p;]><r>&e;</r>",
        "<!DOCTYPE r SYSTEM \"" + dtd + "\"><r>&e;</r>",
        "<!DOCTYPE r [<!ENTITY x \"curta\">]><r>&x;</r>",
        "<!DOCTYPE r [<!ENTITY x SYSTEM \"http://127.0.0.1:9/x\">]><r>&x;</r>",
    };
    TZOReXmlDocument doc;
    // A known tree to find again after each refusal, as a failed load must leave the document as
    // it was.
    doc.LoadFromXml("<ok/>");
    for (const QByteArray& h : hostis) {
        EXPECT_THROW(doc.LoadFromXml(ZOReLibXml::TextoDocumento(h)), EZOReXmlException) << h.left(60).constData();
        EXPECT_EQ(doc.Root()->Name(), "ok");
        EXPECT_FALSE(doc.Xml().contains("SEGREDO"));
    }
    // Whatever a caller asks for, nothing is substituted or fetched.
    for (const QByteArray& h : hostis) {
        QString erro;
        xmlDocPtr d = ZOReLibXml::LerDocumento(h, XML_PARSE_NOENT | XML_PARSE_DTDLOAD | XML_PARSE_HUGE, erro);
        EXPECT_EQ(d, nullptr);
        EXPECT_FALSE(erro.isEmpty());
        // Reached only when the expectation above has already failed; it keeps that failure from
        // leaking the document as well.
        if (d) xmlFreeDoc(d);
    }
    // OpcoesSeguras clears the flags that substitute, fetch, validate, include or lift the
    // parser's limits. It keeps the harmless NOBLANKS and adds NONET, which is not among the flags
    // passed in here.
    const int o = ZOReLibXml::OpcoesSeguras(XML_PARSE_NOENT | XML_PARSE_DTDLOAD | XML_PARSE_DTDVALID |
                                            XML_PARSE_XINCLUDE | XML_PARSE_HUGE | XML_PARSE_NOBLANKS);
    EXPECT_EQ(o & (XML_PARSE_NOENT | XML_PARSE_DTDLOAD | XML_PARSE_DTDVALID | XML_PARSE_XINCLUDE | XML_PARSE_HUGE), 0);
    EXPECT_EQ(o & (XML_PARSE_NONET | XML_PARSE_NOBLANKS), XML_PARSE_NONET | XML_PARSE_NOBLANKS);
    // A doctype without entities is harmless and accepted.
    doc.LoadFromXml("<!DOCTYPE r><r>1</r>");
    EXPECT_EQ(doc.Root()->Content(), "1");
}

TEST(XmlDocument, FindByNameAndByLocalName) {
    TZOReXmlDocument doc;
    doc.LoadFromXml("<r xmlns:n=\"urn:n\"><det>1</det><n:det>2</n:det><x/><det>3</det></r>");
    TZOReXmlNode* r = doc.Root();
    // AddChild takes the colon as part of the name, so this element is called "nfe:det" with no
    // prefix looked up. The n:det that was parsed is called "det" and has its prefix in its
    // namespace. Find compares the stored names and therefore tells the two apart.
    r->AddChild("nfe:det")->SetContent("4");
    // Find returns the first match in document order, and null when there is none; FindAll gives
    // an empty list in that case.
    EXPECT_EQ(r->Childrens().Find("det")->Content(), "1");
    EXPECT_EQ(r->Childrens().Find("ausente"), nullptr);
    EXPECT_TRUE(r->Childrens().FindAll("ausente").empty());
    QStringList todos;
    for (TZOReXmlNode* n : r->Childrens().FindAll("det")) todos << n->Content();
    EXPECT_EQ(todos, (QStringList{"1", "2", "3"}));  // a parsed prefix is not part of the name
    EXPECT_EQ(r->Childrens().Find("nfe:det")->Content(), "4");
    // Four, because the AnyNs searches compare local names: the three parsed elements plus
    // "nfe:det", whose local name is what follows the colon.
    EXPECT_EQ(r->Childrens().FindAllAnyNs("det").size(), 4u);
    EXPECT_EQ(r->Childrens().FindAnyNs("x")->LocalName(), "x");
    EXPECT_EQ(r->Childrens().Find("nfe:det")->LocalName(), "det");
}

TEST(XmlDocument, EnumeratorsStartOverAfterTheEnd) {
    TZOReXmlDocument doc;
    doc.LoadFromXml("<r a=\"1\" b=\"2\"><x/><y/></r>");
    TZOReXmlNode* r = doc.Root();
    // The pointer is the whole state of the iteration. Null asks for the first child, and past the
    // last one GetNextChild sets it back to null and returns false, so the same variable can be
    // used for another pass. It must start as null.
    TZOReXmlNode* n = nullptr;
    QStringList nomes;
    while (r->GetNextChild(n)) nomes << n->Name();
    EXPECT_EQ(nomes, (QStringList{"x", "y"}));
    EXPECT_EQ(n, nullptr);
    ASSERT_TRUE(r->GetNextChild(n));
    EXPECT_EQ(n->Name(), "x");

    // The enumerator object follows the same rule: after MoveNext has returned false, Current is
    // null and the next MoveNext begins again at the first attribute.
    auto e = r->Attributes().GetEnumerator();
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current()->Name(), "a");
    ASSERT_TRUE(e.MoveNext());
    EXPECT_FALSE(e.MoveNext());
    EXPECT_EQ(e.Current(), nullptr);
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current()->Name(), "a");

    TZOReXmlAttribute* a = nullptr;
    int atributos = 0;
    while (r->GetNextAttribute(a)) ++atributos;
    EXPECT_EQ(atributos, 2);
}

TEST(XmlDocument, RemoveKeepsTheOthersInOrder) {
    TZOReXmlDocument doc;
    doc.SetSaveOptions({2});
    doc.LoadFromXml("<r><a/><b/><c/></r>");
    TZOReXmlNode* r = doc.Root();
    // Removing the first child must close the gap in the list as well as in the tree, so that
    // index 0 becomes b and the order of the rest is unchanged.
    r->Childrens().Remove(r->Childrens()[0]);
    ASSERT_EQ(r->Childrens().Count(), 2);
    EXPECT_EQ(r->Childrens()[0]->Name(), "b");
    EXPECT_EQ(r->Childrens()[1]->Name(), "c");
    EXPECT_EQ(doc.Xml(), "<r><b/><c/></r>\n");

    TZOReXmlDocument outro("z");
    // A node of another document's tree is not in this list, and Remove reports that instead of
    // unlinking it from the tree it belongs to.
    TZOReXmlNode* alheio = outro.Root()->AddChild("w");
    EXPECT_EQ(MensagemDe([&] { r->Childrens().Remove(alheio); }), U("Item não se encontra na lista."));
    // An index past the end raises, unlike a search by name, which gives null.
    EXPECT_THROW(r->Childrens().Items(5), EZOReXmlException);
}

TEST(XmlDocument, Attributes) {
    TZOReXmlDocument doc("r");
    doc.SetSaveOptions({2});
    TZOReXmlNode* r = doc.Root();
    r->SetAttribute("versao", "4.00");
    // Setting a name that exists replaces its value; with Id added afterwards there are two
    // attributes, not three.
    r->SetAttribute("versao", "4.01");
    r->SetAttribute("Id", "NFe1");
    ASSERT_EQ(r->Attributes().Count(), 2);
    EXPECT_EQ(r->Attributes()["versao"]->Content(), "4.01");
    EXPECT_EQ(r->Attributes()["ausente"], nullptr);
    r->Attributes()["Id"]->SetContent("NFe2");
    // The rename is seen differently by the two views checked next: the list gives the attribute
    // at index 0, while the text writes it after Id although it was set first.
    r->Attributes()["versao"]->SetName("v");
    EXPECT_EQ(r->Attributes()[0]->Name(), "v");
    EXPECT_EQ(doc.Xml(), "<r Id=\"NFe2\" v=\"4.01\"/>\n");
    EXPECT_EQ(MensagemDe([&] { r->Attributes()[0]->SetName(""); }), U("O nome do atributo não pode ser vazio."));
    // The renamed attribute wins: the Id that was there, with NFe2, is dropped and the remaining
    // one holds 4.01.
    r->Attributes()["v"]->SetName("Id");  // onto an existing name: one attribute remains
    ASSERT_EQ(r->Attributes().Count(), 1);
    EXPECT_EQ(doc.Xml(), "<r Id=\"4.01\"/>\n");
    r->Attributes().Remove(r->Attributes()[0]);
    EXPECT_EQ(doc.Xml(), "<r/>\n");
    // Creating an attribute with an empty name and renaming one to an empty name both raise, each
    // with its own message.
    EXPECT_EQ(MensagemDe([&] { r->SetAttribute("", "x"); }), "Erro ao adicionar atributo");
}

TEST(XmlDocument, Namespaces) {
    TZOReXmlDocument doc;
    doc.SetSaveOptions({2});
    doc.LoadFromXml("<p:r xmlns:p=\"urn:a\" xmlns=\"urn:d\"><p:x p:k=\"1\"/><y/></p:r>");
    TZOReXmlNode* r = doc.Root();
    ASSERT_EQ(r->Namespaces().Count(), 2);
    EXPECT_EQ(r->Namespaces()[0]->Prefixo(), "p");
    EXPECT_EQ(r->Namespaces()[0]->Content(), "urn:a");
    // Nodes refer to the declaration and do not carry a prefix of their own, so changing it on the
    // root changes how r, x and the attribute k are written, without visiting them.
    r->Namespaces()[0]->SetPrefixo("q");
    r->Namespaces()[0]->SetContent("urn:b");
    EXPECT_EQ(doc.Xml(), "<q:r xmlns:q=\"urn:b\" xmlns=\"urn:d\"><q:x q:k=\"1\"/><y/></q:r>\n");
    // Elements and attributes that used the removed declaration must stop referring to it, or they
    // would point at freed memory. They are written without a prefix afterwards.
    r->Namespaces().Remove(r->Namespaces()[0]);
    EXPECT_EQ(doc.Xml(), "<r xmlns=\"urn:d\"><x k=\"1\"/><y/></r>\n");

    // A namespace of blanks counts as empty and is refused.
    EXPECT_EQ(MensagemDe([&] { r->SetNamespace("  "); }), U("Erro Namespace não pode ser vazio ou nulo"));
    // The root already declares a default namespace and an element can declare just one, so the
    // second is an error, not a replacement.
    EXPECT_EQ(MensagemDe([&] { r->SetNamespace("urn:outro"); }), "Erro ao adicionar namespace");  // default again
    r->SetNamespace("urn:e", "e");
    TZOReXmlNamespace* ns = nullptr;
    QStringList prefixos;
    while (r->GetNextNamespace(ns)) prefixos << ns->Prefixo();
    // The default declaration is listed too, with an empty prefix.
    EXPECT_EQ(prefixos, (QStringList{"", "e"}));

    TZOReXmlDocument nfe("NFe");
    nfe.SetSaveOptions({2});
    // Add puts the element itself in the namespace it declares, hence nfe:NFe here, unlike the
    // constructor with a prefix.
    nfe.Root()->Namespaces().Add(kNFe, "nfe");
    EXPECT_EQ(nfe.Xml(), "<nfe:NFe xmlns:nfe=\"http://www.portalfiscal.inf.br/nfe\"/>\n");
}

TEST(XmlDocument, ImportAppendsCopiesOfTheTopLevelElements) {
    TZOReXmlDocument doc("r");
    doc.SetSaveOptions({2});
    // The fragment may have several top-level elements, which no document could have. They are
    // appended in order, and text between them, such as "texto", is left out.
    doc.Root()->ImportXml("<b>1</b>texto<c><d/></c>");
    // An empty fragment adds nothing and is not an error, whereas LoadFromXml refuses an empty
    // text.
    doc.Root()->ImportXml("");
    EXPECT_EQ(doc.Xml(), "<r><b>1</b><c><d/></c></r>\n");
    EXPECT_EQ(doc.Root()->Childrens().Count(), 2);
    EXPECT_EQ(doc.Root()->Childrens()[1]->Childrens()[0]->Name(), "d");
    // The fragment is not well formed, so the call raises before anything is attached: the count
    // stays at two.
    EXPECT_THROW(doc.Root()->ImportXml("<b>"), EZOReXmlException);
    EXPECT_EQ(doc.Root()->Childrens().Count(), 2);
}

TEST(XmlDocument, NamesAndTypedAccess) {
    TZOReXmlDocument doc;
    doc.LoadFromXml("<r><i> 12 </i><d>1,5</d><p>2.25</p><dh>05/03/2024 14:07:09</dh><iso>2024-03-05</iso>"
                    "<z>0</z><h>14:07</h><bad>x</bad></r>");
    const TZOReXmlNodeArray c = doc.Root()->Childrens().FindAll("i");
    TZOReXMLNodeList& filhos = doc.Root()->Childrens();
    // Blanks around the number are ignored, and the decimals below are accepted with either a
    // comma or a point.
    EXPECT_EQ(c.front()->AsInteger(), 12);
    EXPECT_DOUBLE_EQ(filhos.Find("d")->AsDouble(), 1.5);
    EXPECT_DOUBLE_EQ(filhos.Find("p")->AsDouble(), 2.25);
    // In these formats mm is the month and nn the minutes, so hh:nn reads 14:07.
    EXPECT_EQ(filhos.Find("dh")->AsDateTime("dd/mm/yyyy hh:nn:ss"), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    EXPECT_EQ(filhos.Find("iso")->AsDate("yyyy-mm-dd"), QDate(2024, 3, 5));
    // A bare 0 does not fit the format, yet it reads as 30 December 1899, the zero day of Delphi
    // dates, instead of raising.
    EXPECT_EQ(filhos.Find("z")->AsDate("dd/mm/yyyy"), QDate(1899, 12, 30));
    EXPECT_EQ(filhos.Find("h")->AsTime("hh:nn"), QTime(14, 7));
    // Text that cannot be converted raises EConvertError, so a caller is not handed a default
    // value that looks like real data.
    EXPECT_THROW(filhos.Find("bad")->AsInteger(), EConvertError);
    EXPECT_THROW(filhos.Find("bad")->AsDouble(), EConvertError);
    EXPECT_THROW(filhos.Find("bad")->AsDate("dd/mm/yyyy"), EConvertError);

    TZOReXmlNode* i = filhos.Find("i");
    i->SetName("item");
    EXPECT_EQ(i->Name(), "item");
    EXPECT_EQ(MensagemDe([&] { i->SetName(""); }), U("O nome do nó não pode ser vazio."));
    EXPECT_EQ(MensagemDe([&] { doc.CreateElement(""); }), U("O nome do nó não pode ser vazio."));
    // Both arguments are null here and the message is the document's, which shows that the
    // document is checked before the node.
    EXPECT_EQ(MensagemDe([&] { TZOReXmlNode n(nullptr, nullptr); }), U("XmlDocument não pode ser nulo."));
    EXPECT_EQ(MensagemDe([&] { TZOReXmlNode n(&doc, nullptr); }), U("XmlNode não pode ser nulo."));
}

TEST(XmlDocument, DetachedNodesBelongToTheCallerUntilAppended) {
    auto doc = std::make_unique<TZOReXmlDocument>("r");
    doc->SetSaveOptions({2});
    // Appending nothing returns null and does not raise.
    EXPECT_EQ(doc->Root()->AppendChild(nullptr), nullptr);
    { auto descartado = doc->CreateElement("nunca", kNFe); }  // freed with its wrapper
    // CreateElement hands over an owning pointer to a node that is in no tree. Until it is moved
    // into AppendChild it can be filled like an attached one, and its subtree goes with it.
    auto solto = doc->CreateElement("solto");
    solto->AddChild("filho")->SetContent("1");
    auto cdata = doc->CreateCDATA("a<b");
    // Survives a reload of its document and can still be appended.
    doc->LoadFromXml("<novo/>");
    // Ownership passes to the tree here. The raw pointer returned stays usable as long as the node
    // is in the tree, whereas solto is empty after the move.
    TZOReXmlNode* anexado = doc->Root()->AppendChild(std::move(solto));
    doc->Root()->AppendChild(std::move(cdata));
    EXPECT_EQ(anexado->Document(), doc.get());
    EXPECT_EQ(doc->Xml(), "<novo><solto><filho>1</filho></solto><![CDATA[a<b]]></novo>\n");

    // Appended into another document, it moves there.
    TZOReXmlDocument outro("z");
    outro.SetSaveOptions({2});
    outro.Root()->AppendChild(doc->CreateElement("vindo"));
    EXPECT_EQ(outro.Xml(), "<z><vindo/></z>\n");

    // One still held when its document goes away is emptied, not left dangling.
    auto orfao = doc->CreateElement("orfao");
    orfao->AddChild("x");
    // Destroying the document while orfao is still held cuts the wrapper off from its node. Using
    // it afterwards raises an exception and does not read freed memory.
    doc.reset();
    EXPECT_THROW(orfao->Name(), EZOReXmlException);
}

TEST(XmlDocument, RootReplacedAndCleared) {
    TZOReXmlDocument doc("a");
    doc.SetSaveOptions({2});
    doc.Root()->AddChild("filho");
    // The old root goes with its whole subtree, so filho does not appear under b.
    doc.SetRoot(doc.CreateElement("b"));
    EXPECT_EQ(doc.Xml(), "<b/>\n");
    // A cleared document has no root and its text is empty, not an error. It can be given a new
    // root, and SetRoot(nullptr) leaves it without one just as Clear does.
    doc.Clear();
    EXPECT_EQ(doc.Root(), nullptr);
    EXPECT_EQ(doc.Xml(), "");
    doc.SetRoot(doc.CreateElement("c"));
    doc.SetRoot(nullptr);
    EXPECT_EQ(doc.Root(), nullptr);
}

TEST(XmlDocument, FilesAndStreams) {
    test::TestHome home;
    TZOReXmlDocument doc("r");
    doc.Root()->SetContent(U("ação"));
    doc.SaveToFile(home.File("r.xml"));
    // The file holds the UTF-8 bytes once. Encoding the QString of Xml again on the way out would
    // turn each accented letter into four bytes.
    EXPECT_EQ(home.Read("r.xml"), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>a\xC3\xA7\xC3\xA3o</r>\n"));
    TZOReXmlDocument lido;
    lido.LoadFromFile(home.File("r.xml"));
    EXPECT_EQ(lido.Root()->Content(), U("ação"));
    EXPECT_THROW(lido.LoadFromFile(home.File("nao-existe.xml")), EZOReXmlException);
    // The folder does not exist and saving does not create it; the failure is raised to the
    // caller.
    EXPECT_THROW(doc.SaveToFile(home.File("sem/pasta/r.xml")), EZOReXmlException);

    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    // Eleven bytes that are not XML come first, so the test fails if the document is written at
    // the start of the stream or read from there instead of from its current position.
    buffer.write("lixo antes|");
    const qint64 inicio = buffer.pos();
    doc.SaveToStream(buffer);
    buffer.seek(inicio);
    TZOReXmlDocument doStream;
    doStream.LoadFromStream(buffer);
    EXPECT_EQ(doStream.Root()->Content(), U("ação"));
}

// Outside XML past the size limit is refused before it is parsed: a tree of small elements
// costs tens of times its text.
TEST(XmlDocumentLimite, DocumentsPastTheSizeLimitAreRefusedUnparsed) {
    TZOReXmlDocument d("vazio");
    EXPECT_EQ(d.TamanhoMaximo(), 10 * 1024 * 1024);
    // 2621440 elements of 4 bytes make exactly 10485760, and the enclosing tags add 7, so the text
    // is just over the limit.
    const QString grande = "<a>" + QString("<b/>").repeated(10 * 1024 * 1024 / 4) + "</a>";
    EXPECT_EQ(MensagemDe([&] { d.LoadFromXml(grande); }),
              QStringLiteral("Documento XML de %1 bytes, maior que o limite de 10485760 bytes.").arg(grande.size()));

    d.SetTamanhoMaximo(100);
    // 3 + 93 + 4 bytes: a document of exactly the limit is still accepted. The next one has a
    // single x more, 101 bytes, and is refused.
    const QString cabe = "<a>" + QString(93, 'x') + "</a>";  // 100 bytes
    d.LoadFromXml(cabe);
    EXPECT_EQ(d.Root()->Name(), "a");
    const QString passa = "<a>" + QString(94, 'x') + "</a>";
    const QString recusa = QStringLiteral("Documento XML de 101 bytes, maior que o limite de 100 bytes.");
    EXPECT_EQ(MensagemDe([&] { d.LoadFromXml(passa); }), recusa);
    EXPECT_EQ(d.Root()->Name(), "a");  // the document as it was

    // Files and streams must give the same message as a text, so no way of loading gets round the
    // limit.
    QTemporaryDir dir;
    QFile f(dir.filePath("grande.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(passa.toUtf8());
    f.close();
    EXPECT_EQ(MensagemDe([&] { d.LoadFromFile(f.fileName()); }), recusa);
    QBuffer buffer;
    buffer.setData(passa.toUtf8());
    buffer.open(QIODevice::ReadOnly);
    EXPECT_EQ(MensagemDe([&] { d.LoadFromStream(buffer); }), recusa);
}

namespace {

// Two trees hold the same nodes: types, names, namespaces, declarations, attributes, texts.
QString Diferenca(const xmlNode* a, const xmlNode* b, const QString& caminho) {
    // A null libxml2 string becomes an empty one, so a prefix that is absent and one that is empty
    // compare as equal.
    const auto texto = [](const xmlChar* s) { return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString(); };
    // An empty result means equal; otherwise the text is the path to the first difference, such as
    // "/NFe/infNFe@Id". Two null nodes are equal, one null is a difference.
    if (!a || !b) return a || b ? caminho + QStringLiteral(": a node is missing") : QString();
    const QString aqui = caminho + QLatin1Char('/') + texto(a->name);
    if (a->type != b->type) return aqui + QStringLiteral(": type");
    if (texto(a->name) != texto(b->name)) return aqui + QStringLiteral(": name ") + texto(b->name);
    if (a->type == XML_TEXT_NODE || a->type == XML_CDATA_SECTION_NODE)
        return texto(a->content) == texto(b->content) ? QString() : aqui + QStringLiteral(": content");
    // Namespaces are compared by URI and prefix, not by pointer, because the two trees have
    // separate xmlNs objects even when they mean the same.
    if (texto(a->ns ? a->ns->href : nullptr) != texto(b->ns ? b->ns->href : nullptr) ||
        texto(a->ns ? a->ns->prefix : nullptr) != texto(b->ns ? b->ns->prefix : nullptr))
        return aqui + QStringLiteral(": namespace");
    const xmlNs* na = a->nsDef;
    const xmlNs* nb = b->nsDef;
    for (; na && nb; na = na->next, nb = nb->next)
        if (texto(na->href) != texto(nb->href) || texto(na->prefix) != texto(nb->prefix))
            return aqui + QStringLiteral(": declaration");
    if (na || nb) return aqui + QStringLiteral(": declarations");
    const xmlAttr* aa = a->properties;
    const xmlAttr* ab = b->properties;
    for (; aa && ab; aa = aa->next, ab = ab->next) {
        // xmlNodeGetContent allocates both values, so the result is worked out and both are freed
        // before the early return.
        xmlChar* va = xmlNodeGetContent(reinterpret_cast<const xmlNode*>(aa));
        xmlChar* vb = xmlNodeGetContent(reinterpret_cast<const xmlNode*>(ab));
        // For the namespace of an attribute the test is whether both have one or neither does;
        // which one it is does not enter.
        const bool igual = texto(aa->name) == texto(ab->name) && texto(va) == texto(vb) && !aa->ns == !ab->ns;
        xmlFree(va);
        xmlFree(vb);
        if (!igual) return aqui + QStringLiteral("@") + texto(aa->name);
    }
    if (aa || ab) return aqui + QStringLiteral(": attributes");
    const xmlNode* ca = a->children;
    const xmlNode* cb = b->children;
    for (; ca && cb; ca = ca->next, cb = cb->next)
        if (const QString d = Diferenca(ca, cb, aqui); !d.isEmpty()) return d;
    return ca || cb ? aqui + QStringLiteral(": children") : QString();
}

// The tree a parser makes of the document's text.
xmlDocPtr Relido(const QString& texto) {
    // The parser needs the real bytes, not the one-character-per-byte text that Xml gives. The
    // result is null when the text does not parse, and otherwise the caller frees it.
    const QByteArray b = ZOReLibXml::BytesDocumento(texto);
    return xmlReadMemory(b.constData(), static_cast<int>(b.size()), nullptr, nullptr, XML_PARSE_NONET);
}

// A small fiscal document: a root in its namespace, groups, attributes, texts with what must
// be escaped and accents, a CDATA section and an element declaring its own namespace.
void Documento(TZOReXmlDocument& doc) {
    doc.SetRoot(doc.CreateElement("NFe", kNFe));
    // No indentation: whitespace added on writing would read back as extra text nodes, and the
    // handover below is refused with option 1.
    doc.SetSaveOptions({2, 4});
    TZOReXmlNode* inf = doc.Root()->AddChild("infNFe");
    inf->SetAttribute("Id", "NFe3526");
    // A parser turns a raw tab or newline in an attribute value into a space, so these read back
    // the same only if they are written as character references.
    inf->SetAttribute("versao", U("4.00 & \"ç\" <x> \t\n"));
    inf->AddChild("xNome")->SetContent(U("AÇÚCAR & CIA <LTDA> \"1\" 'B' > 2"));
    inf->AddChild("vazio");
    // XML parsers turn \r\n and a lone \r into \n. The carriage returns must be written as
    // references to survive.
    inf->AddChild("linhas")->SetContent(U("a\r\nb\nc\rd"));
    doc.Root()->AddChild("infNFeSupl")->AddChild("qrCode")->SetContent("<![CDATA[https://x/?p=1|2&b=<3>]]>");
    // The signature declares a default namespace of its own, so reading the text puts SignedInfo
    // and Reference in it and not in the root's.
    TZOReXmlNode* assinatura = doc.Root()->AddChild("Signature", "http://www.w3.org/2000/09/xmldsig#");
    assinatura->AddChild("SignedInfo")->AddChild("Reference")->SetAttribute("URI", "#NFe3526");
}

}  // namespace

// A tree handed over as reading its text back gives it, or refused, the document untouched,
// when its text would read back into other nodes (or not at all).
TEST(XmlDocument, TreeHandedOverAsItsTextReadsBack) {
    struct Caso {
        const char* nome;
        // Applied to the tree made by Documento before the handover; entregue then says whether
        // the tree is expected to be handed over.
        std::function<void(TZOReXmlDocument&)> altera;
        bool entregue;
    };
    const std::vector<Caso> casos = {
        {"document of every kind of node", [](TZOReXmlDocument&) {}, true},
        {"no namespace at all",
         [](TZOReXmlDocument& d) {
             d.SetRoot(d.CreateElement("CFe"));
             d.Root()->AddChild("infCFe")->SetContent("1");
         },
         true},
        {"indented text", [](TZOReXmlDocument& d) { d.SetSaveOptions({1, 2, 4}); }, false},
        {"prefixed name", [](TZOReXmlDocument& d) { d.Root()->AddChild("ds:Signature"); }, false},
        {"attribute declaring a namespace",
         [](TZOReXmlDocument& d) { d.Root()->Childrens().Find("infNFe")->SetAttribute("xmlns", "urn:x"); }, false},
        {"control character in a text",
         [](TZOReXmlDocument& d) { d.Root()->AddChild("x")->SetContent(QStringLiteral("a") + QChar(0x08)); }, false},
        {"control character in an attribute",
         [](TZOReXmlDocument& d) { d.Root()->AddChild("x")->SetAttribute("a", QStringLiteral("b") + QChar(0x1F)); },
         false},
        {"non-character U+FFFF", [](TZOReXmlDocument& d) { d.Root()->AddChild("x")->SetContent(QString(QChar(0xFFFF))); },
         false},
        {"carriage return inside CDATA",
         [](TZOReXmlDocument& d) { d.Root()->AddChild("x")->SetContent("<![CDATA[a\rb]]>"); }, false},
        {"empty text", [](TZOReXmlDocument& d) {
             // Added through libxml2 itself, because SetContent makes no node for an empty text.
             // Such a node is written as nothing, so it would be gone after reading back.
             xmlAddChild(d.Root()->AddChild("x")->XmlNodeInternal(), xmlNewText(reinterpret_cast<const xmlChar*>("")));
         },
         false},
        {"a comment", [](TZOReXmlDocument& d) {
             xmlAddChild(d.Root()->XmlNodeInternal(), xmlNewComment(reinterpret_cast<const xmlChar*>("c")));
         },
         false},
        {"empty document", [](TZOReXmlDocument& d) { d.Clear(); }, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TZOReXmlDocument doc;
        Documento(doc);
        caso.altera(doc);
        // Taken before the handover, since a document that succeeds has no root left to write
        // afterwards. The cleared case has no root at all.
        const QString texto = doc.Root() ? doc.Xml() : QString();
        xmlDocPtr entregue = doc.EntregarComoRelida();
        EXPECT_EQ(entregue != nullptr, caso.entregue);
        if (!entregue) {
            // Refused: the document stands as it was.
            EXPECT_EQ(doc.Root() ? doc.Xml() : QString(), texto);
            continue;
        }
        // The tree has been moved out, not copied: the document is left without a root and the
        // test now owns the tree and has to free it.
        EXPECT_EQ(doc.Root(), nullptr);
        xmlDocPtr lido = Relido(texto);
        ASSERT_NE(lido, nullptr);
        EXPECT_EQ(Diferenca(xmlDocGetRootElement(entregue), xmlDocGetRootElement(lido), QString()), QString())
            << texto.toStdString();
        xmlFreeDoc(lido);
        xmlFreeDoc(entregue);
        // The document goes on being written.
        doc.SetRoot(doc.CreateElement("NFe", kNFe));
        EXPECT_EQ(doc.Xml().trimmed(), "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"></NFe>");
    }
    // A detached element the caller still holds belongs to the document: nothing handed over.
    TZOReXmlDocument doc;
    Documento(doc);
    // Being merely held is enough to refuse the handover, although solto was never appended to the
    // tree.
    auto solto = doc.CreateElement("solto");
    EXPECT_EQ(doc.EntregarComoRelida(), nullptr);
    EXPECT_NE(doc.Root(), nullptr);
}

// The root's children copied into another tree, in the namespace a parser of the joined text
// gives them; refused for what would not read back the same.
TEST(XmlDocument, RootChildrenCopiedAsTheJoinedTextReadsBack) {
    TZOReXmlDocument destino;
    destino.SetRoot(destino.CreateElement("NFe", kNFe));
    destino.SetSaveOptions({2, 4});
    destino.Root()->AddChild("infNFe")->SetContent("1");
    // The target is itself a tree handed over, so its nodes already have the shape a parser would
    // give them.
    xmlDocPtr arvore = destino.EntregarComoRelida();
    ASSERT_NE(arvore, nullptr);

    TZOReXmlDocument grupos;
    Documento(grupos);
    ASSERT_TRUE(grupos.CopiarFilhosDaRaizComoRelidos(xmlDocGetRootElement(arvore)));
    xmlBufferPtr b = xmlBufferCreate();
    // Written without indentation, so that the text that is parsed again holds nothing but what
    // the joined tree holds.
    xmlNodeDump(b, arvore, xmlDocGetRootElement(arvore), 0, 0);
    const QByteArray juntos(reinterpret_cast<const char*>(xmlBufferContent(b)), xmlBufferLength(b));
    xmlBufferFree(b);
    // The copied infNFe follows the first one with no declaration of its own: it uses the one on
    // the root of the target, as the joined text would have it.
    EXPECT_TRUE(juntos.startsWith("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe>1</infNFe><infNFe Id="))
        << juntos.constData();
    xmlDocPtr lido = xmlReadMemory(juntos.constData(), static_cast<int>(juntos.size()), nullptr, nullptr, 0);
    ASSERT_NE(lido, nullptr);
    EXPECT_EQ(Diferenca(xmlDocGetRootElement(arvore), xmlDocGetRootElement(lido), QString()), QString());
    xmlFreeDoc(lido);

    TZOReXmlDocument recusado;
    Documento(recusado);
    // The character 0x0B is not allowed in XML 1.0, so the joined text could not be read back.
    recusado.Root()->AddChild("x")->SetContent(QStringLiteral("a") + QChar(0x0B));
    EXPECT_FALSE(recusado.CopiarFilhosDaRaizComoRelidos(xmlDocGetRootElement(arvore)));
    xmlFreeDoc(arvore);
}

namespace {

// Each list of every wrapper below `n` has one wrapper per libxml2 node, in libxml2's order.
QString ListasComoArvore(TZOReXmlNode* n, const QString& caminho) {
    const xmlNode* x = n->XmlNodeInternal();
    const QString aqui = caminho + QLatin1Char('/') + n->Name();
    int i = 0;
    for (const xmlNode* c = x->children; c; c = c->next, ++i) {
        if (i >= n->Childrens().Count()) return aqui + QStringLiteral(": children missing");
        TZOReXmlNode* w = n->Childrens()[i];
        // Checked in both directions: the wrapper points to this node and the node's _private
        // points to this same wrapper. A second wrapper made for the node would break one of the
        // two.
        if (w->XmlNodeInternal() != c || c->_private != w) return aqui + QStringLiteral(": child %1").arg(i);
        // Texts, CDATA sections and comments are counted and compared as children, but only
        // elements are gone into.
        if (c->type == XML_ELEMENT_NODE)
            if (const QString d = ListasComoArvore(w, aqui); !d.isEmpty()) return d;
    }
    if (i != n->Childrens().Count()) return aqui + QStringLiteral(": children left over");
    if (x->type != XML_ELEMENT_NODE) return QString();
    i = 0;
    for (const xmlAttr* a = x->properties; a; a = a->next, ++i)
        if (i >= n->Attributes().Count() || a->_private != n->Attributes()[i] ||
            n->Attributes()[i]->Name() != QString::fromUtf8(reinterpret_cast<const char*>(a->name)))
            return aqui + QStringLiteral(": attribute %1").arg(i);
    if (i != n->Attributes().Count()) return aqui + QStringLiteral(": attributes left over");
    i = 0;
    for (const xmlNs* ns = x->nsDef; ns; ns = ns->next, ++i)
        if (i >= n->Namespaces().Count() || n->Namespaces()[i]->XmlNsInternal() != ns)
            return aqui + QStringLiteral(": namespace %1").arg(i);
    return i == n->Namespaces().Count() ? QString() : aqui + QStringLiteral(": namespaces left over");
}

// Every list of every wrapper of the tree asked for.
void PerguntarListas(TZOReXmlNode* n) {
    // Count is called for its effect of making the list; the number is not needed. The loop below
    // does the same for the children before descending.
    n->Attributes().Count();
    n->Namespaces().Count();
    for (TZOReXmlNode* c : n->Childrens()) PerguntarListas(c);
}

}  // namespace

// The lists a wrapper gives are made when asked for: asked after every change or only at the
// end, they hold the same wrappers in libxml2's order, and a wrapper handed out stays the one
// the lists give for its node.
TEST(XmlDocument, ListsFollowTheTreeWhenAskedForAtAnyTime) {
    struct Caso {
        const char* nome;
        // Builds a document and calls the function it is given at points where the lists may be
        // asked for. The same builder thus serves for both ways of asking.
        std::function<void(TZOReXmlDocument&, const std::function<void()>&)> montar;
    };
    const std::vector<Caso> casos = {
        {"written as the writer does",
         [](TZOReXmlDocument& d, const std::function<void()>& passo) {
             d.SetRoot(d.CreateElement("NFe", kNFe));
             TZOReXmlNode* inf = d.Root()->AppendChild(d.CreateElement("infNFe"));
             inf->SetAttribute("versao", "4.00");
             passo();
             inf->SetAttribute("Id", "NFe1");
             for (int i = 0; i < 3; ++i) {
                 TZOReXmlNode* det = inf->AddChild("det");
                 det->SetAttribute("nItem", QString::number(i + 1));
                 det->AddChild("cProd")->SetContent(QString::number(i));
                 passo();
                 det->AddChild("xProd")->SetContent(U("AÇÚCAR"));
             }
         }},
        {"texts, CDATA and elements mixed",
         [](TZOReXmlDocument& d, const std::function<void()>& passo) {
             d.SetRoot(d.CreateElement("r"));
             TZOReXmlNode* r = d.Root();
             r->SetContent("a");
             passo();
             r->SetContent("b");  // joined to the text before
             r->AddChild("x");
             passo();
             r->SetContent("<![CDATA[c<d]]>");
             // A text cannot be joined to a CDATA section, so e becomes a node of its own, unlike
             // b above.
             r->SetContent("e");
             r->AppendChild(d.CreateCDATA("f"));
             passo();
             r->SetContent("g");
             r->AddChild("y")->SetContent("h");
         }},
        {"attributes set again and renamed, namespaces declared",
         [](TZOReXmlDocument& d, const std::function<void()>& passo) {
             d.SetRoot(d.CreateElement("r"));
             TZOReXmlNode* r = d.Root();
             r->SetAttribute("a", "1");
             r->SetAttribute("b", "2");
             passo();
             r->SetAttribute("a", "3");
             r->SetAttribute("c", "4");
             r->Attributes()["b"]->SetName("d");
             passo();
             r->SetNamespace("urn:x", "x");
             r->Namespaces().Add("urn:y", "y");
             passo();
             r->SetNamespace("urn:z", "z");
             r->SetAttribute("e", "5");
         }},
        {"a loaded tree changed",
         [](TZOReXmlDocument& d, const std::function<void()>& passo) {
             d.LoadFromXml("<r xmlns=\"urn:d\" xmlns:p=\"urn:p\" a=\"1\">t<x b=\"2\">u</x><!--c--><y/>v</r>");
             passo();
             TZOReXmlNode* r = d.Root();
             r->AddChild("z")->SetContent("w");
             r->ImportXml("<i>1</i><j/>");
             // Index 1 is the element x, after the text t. The lists are asked for right after, so
             // the wrappers recorded before the removal are dropped and not compared at the end.
             r->Childrens().Remove(r->Childrens()[1]);
             passo();
             r->SetContent("k");
             r->SetAttribute("c", "3");
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Asked after every step; the wrappers handed out at the last one (nothing is removed
        // after it) are compared with the lists at the end.
        TZOReXmlDocument cedo;
        cedo.SetSaveOptions({2, 4});
        std::vector<std::pair<TZOReXmlNode*, xmlNode*>> vistos;
        // A lambda cannot name itself, so it receives itself as its second argument to go down the
        // tree.
        const auto guardar = [&](TZOReXmlNode* n, const auto& self) -> void {
            vistos.emplace_back(n, n->XmlNodeInternal());
            for (TZOReXmlNode* c : n->Childrens()) self(c, self);
        };
        // The record is started again at each step, because wrappers kept from an earlier one may
        // belong to nodes removed since.
        caso.montar(cedo, [&] {
            PerguntarListas(cedo.Root());
            vistos.clear();
            guardar(cedo.Root(), guardar);
        });
        TZOReXmlDocument tarde;
        tarde.SetSaveOptions({2, 4});
        // The same steps with nothing asked for in between, so the lists are made late except
        // where the builder itself uses them.
        caso.montar(tarde, [] {});
        EXPECT_EQ(cedo.Xml(), tarde.Xml());
        EXPECT_EQ(ListasComoArvore(cedo.Root(), QString()), QString());
        EXPECT_EQ(ListasComoArvore(tarde.Root(), QString()), QString());
        // Without recorded wrappers the loop below would pass while checking nothing.
        ASSERT_FALSE(vistos.empty());
        for (const auto& [w, x] : vistos) EXPECT_EQ(x->_private, w) << "a second wrapper for a node";
    }
}

namespace {

// The strings of a subtree that the dictionary owns.
int StringsDoDicionario(const xmlNode* n, xmlDictPtr dict) {
    int r = 0;
    // Goes over the siblings of n as well as its descendants, so calling it on a detached node or
    // a root counts that subtree alone.
    for (; n; n = n->next) {
        if (n->name && xmlDictOwns(dict, n->name)) ++r;
        if (n->content && xmlDictOwns(dict, n->content)) ++r;
        if (n->type == XML_ELEMENT_NODE)
            for (const xmlAttr* a = n->properties; a; a = a->next) {
                if (xmlDictOwns(dict, a->name)) ++r;
                // The value of an attribute is held in text nodes below it, so it is counted by
                // the same walk.
                r += StringsDoDicionario(a->children, dict);
            }
        r += StringsDoDicionario(n->children, dict);
    }
    return r;
}

}  // namespace

// Names and texts are kept in the document's dictionary, freed with it: a node that goes to
// another document keeps none of the first one's strings, whichever way it goes, and the
// dictionary is renewed only when nothing of the document is left.
TEST(XmlDocument, NodesMovedToAnotherDocumentTakeTheirStringsAlong) {
    const auto montar = [](TZOReXmlDocument& d) {
        auto n = d.CreateElement("grupo");
        n->SetAttribute("Id", "G1");
        n->AddChild("nome")->SetContent(U("JOSÉ & FILHOS"));
        n->AddChild("valor")->SetContent("10.00");
        n->SetContent("<![CDATA[x]]>");
        return n;
    };
    // Document texts: the UTF-8 bytes one per character.
    const QString esperado = ZOReLibXml::TextoDocumento(
        "<grupo Id=\"G1\"><nome>JOS\xc3\x89 &amp; FILHOS</nome><valor>10.00</valor><![CDATA[x]]></grupo>");

    // Appended in another document: the strings are the new one's, and survive the first.
    {
        auto origem = std::make_unique<TZOReXmlDocument>("a");
        // Kept to ask whose the strings are after the move. It may be used only while origem
        // exists, which is why the count of zero is taken before the reset.
        xmlDictPtr dicionario = origem->XmlDocInternal()->dict;
        ASSERT_NE(dicionario, nullptr);
        auto n = montar(*origem);
        // Shows that the element does start with strings of the first dictionary; otherwise
        // finding none after the move would mean nothing.
        EXPECT_GT(StringsDoDicionario(n->XmlNodeInternal(), dicionario), 0);
        TZOReXmlDocument destino("b");
        destino.SetSaveOptions({2});
        TZOReXmlNode* anexado = destino.Root()->AppendChild(std::move(n));
        EXPECT_EQ(StringsDoDicionario(anexado->XmlNodeInternal(), dicionario), 0);
        // Frees the first dictionary. Appending to a text, renaming and writing then go through
        // the strings of the moved nodes, which would be freed memory if one had stayed behind.
        origem.reset();
        anexado->Childrens()[0]->SetContent(" ME");
        anexado->SetName("grupo2");
        EXPECT_EQ(destino.Xml(), QStringLiteral("<b>") + QString(esperado).replace("FILHOS", "FILHOS ME")
                                                        .replace("<grupo ", "<grupo2 ")
                                                        .replace("</grupo>", "</grupo2>") +
                                     QStringLiteral("</b>\n"));
    }
    // Held across a load of its document, then appended there; a Clear with it still held keeps
    // the dictionary, one with nothing left renews it.
    {
        TZOReXmlDocument doc("a");
        doc.SetSaveOptions({2});
        auto n = montar(doc);
        doc.LoadFromXml("<lido>texto</lido>");
        ASSERT_NE(doc.XmlDocInternal()->dict, nullptr);
        doc.Clear();
        // Read after the Clear, with n still held. Appending n must then find this same dictionary
        // in use, or the names and texts of n would belong to one that is gone.
        xmlDictPtr mantido = doc.XmlDocInternal()->dict;
        doc.SetRoot(doc.CreateElement("r"));
        doc.Root()->AppendChild(std::move(n));
        EXPECT_EQ(doc.Xml(), QStringLiteral("<r>") + esperado + QStringLiteral("</r>\n"));
        EXPECT_EQ(doc.XmlDocInternal()->dict, mantido);
        doc.Clear();
        // Checks that a dictionary exists, not that its address changed, as a new one may be given
        // the address of the one just freed.
        EXPECT_NE(doc.XmlDocInternal()->dict, nullptr);
        doc.SetRoot(doc.CreateElement("s"));
        doc.Root()->SetContent("1");
        EXPECT_EQ(doc.Xml(), "<s>1</s>\n");
    }
    // Handed over, the tree keeps the dictionary it was written with after the document goes;
    // the document goes on writing with a new one.
    {
        auto doc = std::make_unique<TZOReXmlDocument>();
        doc->SetSaveOptions({2, 4});
        doc->SetRoot(montar(*doc));
        // The children are nome, valor and the CDATA, so index 2 is the last.
        doc->Root()->Childrens().Remove(doc->Root()->Childrens()[2]);  // the CDATA
        xmlDocPtr entregue = doc->EntregarComoRelida();
        ASSERT_NE(entregue, nullptr);
        EXPECT_NE(doc->XmlDocInternal()->dict, entregue->dict);
        doc->SetRoot(doc->CreateElement("depois"));
        // The document goes first, and the dump then reads the names and texts of the tree, which
        // works only if the tree holds its own reference to the dictionary.
        doc.reset();
        xmlChar* texto = nullptr;
        int tamanho = 0;
        xmlDocDumpMemory(entregue, &texto, &tamanho);
        EXPECT_TRUE(QByteArray(reinterpret_cast<const char*>(texto), tamanho).contains("<valor>10.00</valor>"));
        xmlFree(texto);
        xmlFreeDoc(entregue);
    }
}

// Texts appended to an element make the nodes libxml2's own call makes (joined to a text
// before them, nothing for an empty one), whatever their length and characters.
TEST(XmlDocument, ContentAppendedAsLibxml2AppendsIt) {
    // Together with the 255 and 256 character cases this covers texts of quite different lengths.
    // The one starting with é also has more bytes than characters, 302 against 301.
    const QString longo(300, QLatin1Char('x'));
    const std::vector<std::vector<QString>> casos = {
        {"a"},
        {""},
        {"a", "b"},
        {"a", "", "b"},
        {U("ação"), U(" & <ç>")},
        {QString(255, QLatin1Char('y')), QString(256, QLatin1Char('z'))},
        {longo, U("é") + longo},
        {QStringLiteral("a\tb\r\nc"), QStringLiteral("\x7f")},
        {QStringLiteral("<![CDATA[q]]>"), QStringLiteral("r")},
    };
    for (const auto& textos : casos) {
        SCOPED_TRACE(textos.front().left(20).toStdString());
        TZOReXmlDocument doc("r");
        doc.SetSaveOptions({2, 4});
        TZOReXmlNode* e = doc.Root()->AddChild("e");
        // The reference tree is built with plain libxml2 calls, one for each call made on the
        // wrapper.
        xmlDocPtr ref = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
        xmlNodePtr rr = xmlNewDocNode(ref, nullptr, reinterpret_cast<const xmlChar*>("r"), nullptr);
        xmlDocSetRootElement(ref, rr);
        xmlNodePtr re = xmlNewChild(rr, nullptr, reinterpret_cast<const xmlChar*>("e"), nullptr);
        for (const QString& t : textos) {
            e->SetContent(t);
            if (t.startsWith(QLatin1String("<![CDATA["))) {
                // Takes off the 9 characters of the opening marker and the 3 of the closing one:
                // of the 13 in "<![CDATA[q]]>", one character is left.
                const QByteArray b = t.mid(9, t.size() - 12).toUtf8();
                xmlAddChild(re, xmlNewCDataBlock(ref, reinterpret_cast<const xmlChar*>(b.constData()), int(b.size())));
            } else {
                const QByteArray b = t.toUtf8();
                // The length passed is that of the UTF-8 bytes, not the number of characters.
                xmlNodeAddContentLen(re, reinterpret_cast<const xmlChar*>(b.constData()), int(b.size()));
            }
        }
        EXPECT_EQ(Diferenca(doc.Root()->XmlNodeInternal(), rr, QString()), QString());
        xmlChar* conteudo = xmlNodeGetContent(re);
        EXPECT_EQ(e->Content(), QString::fromUtf8(reinterpret_cast<const char*>(conteudo)));
        xmlFree(conteudo);
        // The wrapper list must have as many entries as there are nodes: none for the empty text,
        // one for "a" and "b" joined, two for the CDATA followed by a text.
        int i = 0;
        for (xmlNodePtr c = re->children; c; c = c->next) ++i;
        EXPECT_EQ(e->Childrens().Count(), i);
        xmlFreeDoc(ref);
    }
}

namespace {

// The text libxml2's own serialiser gives for the document with these options.
QString TextoDoLibxml2(xmlDocPtr doc, int opcoes) {
    xmlBufferPtr buf = xmlBufferCreate();
    xmlSaveCtxtPtr ctx = xmlSaveToBuffer(buf, "UTF-8", opcoes);
    xmlSaveDoc(ctx, doc);
    // Closing the context flushes what it still holds, so the buffer is complete only after this
    // and must not be read before.
    xmlSaveClose(ctx);
    const QString r = ZOReLibXml::TextoDocumento(
        QByteArray(reinterpret_cast<const char*>(xmlBufferContent(buf)), xmlBufferLength(buf)));
    xmlBufferFree(buf);
    return r;
}

}  // namespace

// The text of a document without indentation is written in one pass: for random trees of
// elements (prefixed or not, declaring namespaces whose names hold quotes), attributes, texts
// and CDATA sections with every character that is escaped, accents and "]]>", it is the text
// libxml2's serialiser gives, with and without empty-element tags; trees holding anything else
// are still written by libxml2.
TEST(XmlDocument, TextWrittenAsLibxml2WritesIt) {
    // Some pieces look already escaped or like CDATA markers. They must be treated as ordinary
    // characters, and joined pieces can also form "]]>" across their borders.
    const QStringList pedacos = {"a",  "&",     "<",   ">",  "\"", "'",   "\r", "\n", "\t", " ",    "]]>", "]]",
                                 "]",  U("ç"), U("€"), U("✓"), "x y", "1.00", "&amp;", "<![CDATA[", "\x7f"};
    // A fixed start makes every run build the same trees, so the round number in a failure is
    // enough to find it again. It must not be zero, as the shifts below would then give zero
    // forever.
    quint64 x = 0x9E3779B97F4A7C15ull;
    const auto sorteio = [&x](quint64 n) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        return x % n;
    };
    const auto texto = [&] {
        QString t;
        for (quint64 i = 0, n = sorteio(6); i < n; ++i) t += pedacos[static_cast<int>(sorteio(pedacos.size()))];
        return t;
    };
    const QStringList nomes = {"det", "prod", "xNome", "ns:e", "vProd", "a1"};
    for (int rodada = 0; rodada < 400; ++rodada) {
        SCOPED_TRACE(rodada);
        TZOReXmlDocument doc;
        // Half of the roots get a URI with both kinds of quote, which forces escaping inside the
        // declaration.
        doc.SetRoot(doc.CreateElement("NFe", sorteio(2) ? kNFe : QStringLiteral("urn:\"a\"'b'")));
        if (sorteio(3) == 0) doc.Root()->SetNamespace(QStringLiteral("urn:ns\"q"), "ns");
        // The elements that may receive more content. Starting with the root, there is at least
        // one to choose from; the elements of case 0 join it and those of cases 3 and 4 do not.
        std::vector<TZOReXmlNode*> grupos = {doc.Root()};
        for (int i = 0, n = 1 + static_cast<int>(sorteio(40)); i < n; ++i) {
            TZOReXmlNode* pai = grupos[sorteio(grupos.size())];
            switch (sorteio(7)) {
                case 0:
                    grupos.push_back(pai->AddChild(nomes[static_cast<int>(sorteio(nomes.size()))]));
                    break;
                case 1:
                    // There are just four names, so setting an attribute again on the same element
                    // comes up often.
                    pai->SetAttribute(QStringLiteral("at%1").arg(sorteio(4)), texto());
                    break;
                case 2:
                    pai->AppendChild(doc.CreateCDATA(texto()));
                    break;
                case 3:
                    pai->AddChild(nomes[static_cast<int>(sorteio(nomes.size()))]);  // empty
                    break;
                case 4: {
                    const QString conteudo = texto();
                    // AcrescentarFolha adds an element with its text in one call. A null pointer
                    // in place of the text gives an empty element.
                    pai->AcrescentarFolha(nomes[static_cast<int>(sorteio(nomes.size()))], &conteudo);
                    break;
                }
                default:
                    // Reached for two of the seven draws. A drawn text that starts and ends with
                    // the CDATA markers becomes a CDATA node here, as SetContent does with such
                    // values.
                    pai->SetContent(texto());
            }
        }
        for (const int opcoes : {int(XML_SAVE_NO_DECL | XML_SAVE_NO_EMPTY), int(XML_SAVE_NO_DECL)}) {
            // The wrapper's options have to say the same as the libxml2 flags the text is compared
            // with: 2 for no declaration, 4 for no empty-element tags.
            doc.SetSaveOptions(opcoes == XML_SAVE_NO_DECL ? TSaveOptions{2} : TSaveOptions{2, 4});
            ASSERT_EQ(doc.Xml(), TextoDoLibxml2(doc.XmlDocInternal(), opcoes));
        }
    }
    // A comment, a processing instruction or a second top-level node: libxml2 writes them.
    TZOReXmlDocument lido;
    lido.SetSaveOptions({2, 4});
    for (const char* xml : {"<r><!--c--><a>1</a></r>", "<r><?pi x?></r>", "<!--c--><r/>", "<r a=\"&#38;\">&#60;</r>"}) {
        lido.LoadFromXml(xml);
        EXPECT_EQ(lido.Xml(), TextoDoLibxml2(lido.XmlDocInternal(), XML_SAVE_NO_DECL | XML_SAVE_NO_EMPTY)) << xml;
    }
}

// Element names are looked up in the dictionary once per text object: a text changed after
// naming an element names the next one with its new value, and after the dictionary is
// replaced (the tree handed over, a Clear) no name of the old one is used again.
TEST(XmlDocument, ElementNamesLookedUpOnceFollowTheDictionary) {
    TZOReXmlDocument doc;
    doc.SetSaveOptions({2, 4});
    const QString det = QString::fromLatin1("det");
    QString mutavel = QString::fromLatin1("xProd");
    const auto escrever = [&] {
        doc.SetRoot(doc.CreateElement("NFe"));
        doc.Root()->AddChild(det)->SetContent("1");
        doc.Root()->AcrescentarFolha(mutavel, nullptr);
    };
    escrever();
    // Changes the same QString object. If the name were remembered for the object without
    // comparing its value, the next element would be called xProd again.
    mutavel[0] = QLatin1Char('y');
    doc.Root()->AcrescentarFolha(mutavel, nullptr);
    EXPECT_EQ(doc.Xml(), "<NFe><det>1</det><xProd></xProd><yProd></yProd></NFe>\n");

    xmlDocPtr entregue = doc.EntregarComoRelida();
    ASSERT_NE(entregue, nullptr);
    // Uses the same two text objects as before, whose names were last looked up in the dictionary
    // that went with the tree.
    escrever();
    // The document must not go on using strings of that dictionary: they would be freed together
    // with entregue.
    EXPECT_EQ(StringsDoDicionario(doc.Root()->XmlNodeInternal(), entregue->dict), 0);
    // The names are NFe, det and yProd, as mutavel has changed by now, and the text is "1".
    EXPECT_EQ(StringsDoDicionario(doc.Root()->XmlNodeInternal(), doc.XmlDocInternal()->dict), 4);  // 3 names, 1 text
    xmlFreeDoc(entregue);

    doc.Clear();
    escrever();
    EXPECT_EQ(StringsDoDicionario(doc.Root()->XmlNodeInternal(), doc.XmlDocInternal()->dict), 4);
    EXPECT_EQ(doc.Xml(), "<NFe><det>1</det><yProd></yProd></NFe>\n");

    doc.LoadFromXml("<lido/>");
    doc.SetSaveOptions({2, 4});
    doc.Root()->AddChild(det);
    EXPECT_EQ(doc.Xml(), "<lido><det></det></lido>\n");

    // More names than are kept at once, each named twice: every element has its own.
    std::vector<QString> nomes;
    QString esperado = QStringLiteral("<r>");
    for (int i = 0; i < 1000; ++i) nomes.push_back(QStringLiteral("n%1").arg(i, 3, 10, QLatin1Char('0')));
    doc.SetRoot(doc.CreateElement("r"));
    // The second round starts after 1000 different names, so the first ones may have been
    // displaced. A name looked up again must still give its own element and not that of the name
    // which took its place.
    for (int vez = 0; vez < 2; ++vez)
        for (const QString& n : nomes) {
            doc.Root()->AcrescentarFolha(n, nullptr);
            esperado += QStringLiteral("<%1></%1>").arg(n);
        }
    EXPECT_EQ(doc.Xml(), esperado + QStringLiteral("</r>\n"));
}
