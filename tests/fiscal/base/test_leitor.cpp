// The text reader (groups cut by their tags, typed fields, attributes) and the signature block.
#include "fiscal/base/uZOReLeitor.h"
#include "fiscal/base/uZOReSignature.h"
#include "fiscal/base/uZOReXmlDocument.h"
#include "fiscal/base/uZOReXmlReader.h"

#include "support/TestHome.h"

#include <QTextStream>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

using namespace zunfo;

namespace {

// Decodes a literal as UTF-8, so expected texts with accents or the euro sign compare correctly
// whatever the default conversion does.
QString U(const char* s) { return QString::fromUtf8(s); }

const QString kDataZero = QStringLiteral("1899-12-30");

// The exact block written when no value is set, without blanks or line breaks between tags. The
// test with values builds its expectation by replacing the empty URI and the three empty elements
// in this text, so those pieces must stay spelled as they are or the replacements silently match
// nothing.
const char* const kAssinaturaSemValores =
    "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
    "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
    "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/>"
    "<Reference URI=\"\"><Transforms>"
    "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
    "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms>"
    "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/><DigestValue></DigestValue></Reference>"
    "</SignedInfo><SignatureValue></SignatureValue><KeyInfo><X509Data><X509Certificate></X509Certificate>"
    "</X509Data></KeyInfo></Signature>";

}  // namespace

// rExtrai(level, start, end, item) cuts from the text of the level above, with items counted from
// 1 and a blank end tag meaning the same name as the start. The calls depend on their order,
// because each level works on what the previous one stored.
TEST(Leitor, CutsGroupsByItemAndLevel) {
    TLeitor l;
    l.Arquivo = "<lista><item n=\"1\"><v>1</v></item>\r\n<item><v>2</v><sub><w>x</w></sub></item>"
                "<item><v>3</v></item></lista>";
    EXPECT_EQ(l.rExtrai(1, "lista"), l.Arquivo);
    EXPECT_EQ(l.rExtrai(2, "item", "", 1), "<item n=\"1\"><v>1</v></item>");  // start tag with attributes
    EXPECT_EQ(l.rExtrai(2, "item", "", 2), "<item><v>2</v><sub><w>x</w></sub></item>");
    // A cut is stored twice: Nivel[2] is what level 3 will search, and Grupo is what rCampo reads.
    EXPECT_EQ(l.Grupo, l.Nivel[2]);
    EXPECT_EQ(l.rExtrai(3, "sub"), "<sub><w>x</w></sub>");
    // Reads from the "sub" group just cut, since the last successful cut is always the current
    // Grupo.
    EXPECT_EQ(l.rCampo(tcStr, "w").toString(), "x");
    EXPECT_EQ(l.rExtrai(2, "item", "", 3), "<item><v>3</v></item>");
    // There are three items, so the fourth gives an empty text, and Grupo is emptied too instead
    // of keeping item 3.
    EXPECT_EQ(l.rExtrai(2, "item", "", 4), "");
    EXPECT_EQ(l.Grupo, "");
    // A cut that found nothing leaves nothing behind for the next level.
    EXPECT_EQ(l.rExtrai(3, "sub"), "");
    EXPECT_EQ(l.rExtrai(1, "naoexiste"), "");
    // A level out of range raises, unlike a tag that is not found, which only gives an empty text.
    EXPECT_THROW(l.rExtrai(11, "lista"), Exception);

    TLeitor semFim;
    // "b" is opened but never closed, so no group is cut, even though the closing tag of its
    // parent follows.
    semFim.Arquivo = "<a><b>x</a>";
    EXPECT_EQ(semFim.rExtrai(1, "b"), "");
    // The blanks and line break before the closing "ret" lie inside the group and must survive the
    // cut unchanged.
    semFim.Arquivo = "<ret><infProt Id=\"1\"><cStat>100</cStat></infProt>  \r\n</ret>";
    EXPECT_EQ(semFim.rExtrai(1, "ret"), "<ret><infProt Id=\"1\"><cStat>100</cStat></infProt>  \r\n</ret>");
    EXPECT_EQ(semFim.rExtrai(2, "infProt"), "<infProt Id=\"1\"><cStat>100</cStat></infProt>");
}

TEST(Leitor, FieldsByType) {
    TLeitor l;
    // One group holds a field for each written form: dates with dashes, slashes or no separator, a
    // date and time run together, decimals with comma or point, named and numeric references, and
    // empty elements.
    l.Grupo = U("<ide><cUF>35</cUF><nNF>000123</nNF><dEmi>2024-03-05</dEmi>"
                "<dhEmi>2024-03-05T14:07:09-03:00</dhEmi><dBr>05/03/2024 14:07</dBr>"
                "<dBr2>05/03/202414:07:09</dBr2><dCFe>20240305</dCFe><hCFe>140709</hCFe>"
                "<dhCFe>20240305140709</dhCFe><venc>05/03/2024</venc><bol>05032024</bol><hora>14:07:09</hora>"
                "<v>1.234,56</v><v2>12.5</v2><lixo>1,2,3</lixo><x>P&#227;o &amp; Cia</x><y a=\"1\"> com atributo </y>"
                "<VAZIO></VAZIO><esp> 12&amp;3 </esp><e>&euro;&#x41;&apos;&nada;&amp &Ccedil;&atilde;o</e>"
                "<n>-12a3</n></ide>");
    struct Caso {
        TZOReTipoCampo tipo;
        const char* tag;
        QVariant esperado;
    };
    // Tag names match without regard to case, so "CUF" finds cUF. Integers keep only digits:
    // "-12a3" gives 123. In decimals the last separator counts as the decimal one: "1.234,56"
    // gives 1234.56 and "1,2,3" gives 12.3. The zone offset of dhEmi is dropped, not applied.
    // Empty dates give 1899-12-30 and missing numbers give 0. tcEsp returns references as written,
    // while tcStr decodes those it knows and leaves "&nada;" and the unterminated "&amp" alone.
    const Caso casos[] = {
        {tcInt, "cUF", 35},
        {tcInt, "CUF", 35},
        {tcInt64, "nNF", qint64(123)},
        {tcInt, "n", 123},
        {tcInt, "ausente", 0},
        {tcStr, "ausente", QString()},
        {tcDat, "dEmi", QDate(2024, 3, 5)},
        {tcDatHor, "dhEmi", QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))},
        {tcDatHor, "dBr", QDateTime(QDate(2024, 3, 5), QTime(14, 7, 0))},
        {tcDatHor, "dBr2", QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))},
        {tcDatCFe, "dCFe", QDate(2024, 3, 5)},
        {tcHorCFe, "hCFe", QTime(14, 7, 9)},
        {tcDatHorCFe, "dhCFe", QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))},
        {tcDatVcto, "venc", QDate(2024, 3, 5)},
        {tcDatBol, "bol", QDate(2024, 3, 5)},
        {tcHor, "hora", QTime(14, 7, 9)},
        {tcDe2, "v", 1234.56},
        {tcDe3, "v2", 12.5},
        {tcDe2, "lixo", 12.3},
        {tcDe2, "ausente", 0.0},
        {tcStr, "x", U("Pão & Cia")},
        {tcStr, "y", "com atributo"},
        {tcEsp, "esp", "12&amp;3"},
        {tcStr, "e", U("€A&apos;&nada;&amp Ção")},
        {tcDat, "VAZIO", QDate(1899, 12, 30)},
        {tcDatHor, "VAZIO", QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
        {tcHor, "VAZIO", QTime(0, 0)},
        {tcInt, "VAZIO", 0},
    };
    for (const Caso& c : casos) {
        const QVariant v = l.rCampo(c.tipo, c.tag);
        // The tag and the value read go into the message, because a failure inside the loop would
        // not otherwise show which case broke.
        EXPECT_EQ(v, c.esperado) << c.tag << " read " << v.toString().toStdString();
    }
}

// A sign or point without digits reads as zero instead of raising, a missing whole or fractional
// part is accepted, and leading zeros do not matter. The long cases check that extra digits are
// neither cut off nor overflow.
TEST(Leitor, DecimalFormsOfTheUsualKind) {
    struct Caso {
        const char* texto;
        double esperado;
    } casos[] = {
        {"+1.5", 1.5},     {"-0.25", -0.25},  {"5.", 5.0},   {".5", 0.5},   {"007.10", 7.1},
        {" 42 ", 42.0},    {"-", 0.0},        {"+", 0.0},    {".", 0.0},    {"-.5", -0.5},
        {"0.1000000000000000055511151231257827", 0.1},
        // Longer than any amount: still the number it spells.
        {"1000000000000000000000000000000000000000000000000000000000000000000000", 1e69},
    };
    for (const Caso& c : casos) {
        // A fresh reader for each case keeps one text from influencing the reading of the next.
        TLeitor l;
        l.Grupo = QStringLiteral("<a><v>") + QString::fromLatin1(c.texto) + QStringLiteral("</v></a>");
        EXPECT_DOUBLE_EQ(l.rCampo(tcDe10, "v").toDouble(), c.esperado) << c.texto;
    }
}

TEST(Leitor, ImpliedDecimalsAndFailures) {
    TLeitor l;
    // With this flag the text is a whole number whose last digits are the decimals, as many as the
    // type says: "1234" read as tcDe2 is 12.34, and "5" is 0.05 as tcDe2 but 0.0005 as tcDe4. The
    // sign is kept when zeros have to be filled in, so "-5" gives -0.05.
    l.FloatIsIntString = true;
    l.Grupo = "<a><v>1234</v><c>5</c><n>-5</n><d>2024-02-30</d><e>20x4-03-05</e></a>";
    EXPECT_DOUBLE_EQ(l.rCampo(tcDe2, "v").toDouble(), 12.34);
    EXPECT_DOUBLE_EQ(l.rCampo(tcDe2, "c").toDouble(), 0.05);
    EXPECT_DOUBLE_EQ(l.rCampo(tcDe4, "c").toDouble(), 0.0005);
    EXPECT_DOUBLE_EQ(l.rCampo(tcDe2, "n").toDouble(), -0.05);
    // A day that is not in the calendar and a year with a letter both raise. Only an empty date
    // falls back to the zero date.
    EXPECT_THROW(l.rCampo(tcDat, "d"), EConvertError);
    EXPECT_THROW(l.rCampo(tcDat, "e"), EConvertError);
    // Types rCampo does not read raise whatever the content. The message carries the tag in
    // capitals and then the text found, so for a missing tag it ends in a blank.
    const std::pair<TZOReTipoCampo, const char*> naoLidos[] = {
        {tcBool, "Tag <AUSENTE> com conteúdo inválido. "},
        {tcNumStr, "Tag <V> com conteúdo inválido. 1234"},
        {tcStrOrig, "Tag <V> com conteúdo inválido. 1234"},
        {tcDatUSA, "Tag <V> com conteúdo inválido. 1234"},
        {tcBoolStr, "Tag <V> com conteúdo inválido. 1234"},
    };
    for (const auto& [tipo, mensagem] : naoLidos) {
        try {
            // tcBool is asked for a tag that is not there, to show that the type alone makes the
            // call fail. A type that is read, such as tcInt, would give its zero value here.
            l.rCampo(tipo, tipo == tcBool ? "ausente" : "v");
            // Without this line a call that raised nothing would let the test pass.
            ADD_FAILURE() << mensagem;
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), U(mensagem));
        }
    }
}

TEST(Leitor, StopTagLimitsTheScopeAndCnpjFallsBackToCpf) {
    TLeitor l;
    // CPF stands only inside enderEmit, so whether it is found depends entirely on the stop tag.
    l.Grupo = "<emit><CNPJ>11222333000181</CNPJ><enderEmit><CPF>123</CPF></enderEmit></emit>";
    // The third argument ends the search at that opening tag. CPF starts after "<enderEmit>", so
    // it counts as absent, although the same call without a stop finds "123".
    EXPECT_EQ(l.rCampo(tcStr, "CPF", "enderEmit").toString(), "");
    EXPECT_EQ(l.rCampo(tcStr, "CPF").toString(), "123");
    EXPECT_EQ(l.rCampo(tcStr, "CNPJ", "enderEmit").toString(), "11222333000181");
    // A stop tag that the group does not contain sets no limit.
    EXPECT_EQ(l.rCampo(tcStr, "CNPJ", "naoHa").toString(), "11222333000181");
    EXPECT_EQ(l.rCampoCNPJCPF(), "11222333000181");
    // A CNPJ holding only a blank trims to empty, and that is enough for the fallback to CPF.
    l.Grupo = "<dest><CNPJ> </CNPJ><CPF>12345678909</CPF></dest>";
    EXPECT_EQ(l.rCampoCNPJCPF(), "12345678909");
}

TEST(Leitor, Attributes) {
    TLeitor l;
    struct Caso {
        const char* grupo;
        const char* atributo;
        const char* tag;
        const char* esperado;
    };
    // Attribute names are case-sensitive, unlike the tags of rCampo, and may be passed with a
    // trailing "=". The tag argument is a mark such as "<b" from which the search starts; if it is
    // missing, the whole group is searched. References are decoded once, so "&amp;lt;" becomes
    // "&lt;". CDATA content comes back undecoded, values are trimmed, and a value without quotes
    // reads as empty.
    const Caso casos[] = {
        {"<infCFe versao=\"0.08\" Id=\"CFe1\">", "versao", "", "0.08"},
        {"<infCFe versao='0.08'>", "versao", "", "0.08"},
        {"<infCFe versao = \"1.0\">", "versao", "", "1.0"},
        {"<infCFe versao=\"0.08\">", "Versao", "", ""},
        {"<infCFe Id=\"CFe1\">", "Id=", "", "CFe1"},
        {"<infCFe Id=\"CFe1\">", "  ", "", ""},
        {"<a Id=\"1\"><b Id=\"2\"/></a>", "Id", "<b", "2"},
        {"<a Id=\"1\"><b/></a>", "Id", "<c", "1"},
        {"<a x=\"a &amp;lt; b &#x41; &#39;\">", "x", "", "a &lt; b A '"},
        {"<a x=\"<![CDATA[1&amp;2]]>\">", "x", "", "1&amp;2"},
        {"<a x=\"\">", "x", "", ""},
        {"<a x=1>", "x", "", ""},
        // The name is found as written, even inside a longer one; a blank may stand before "=".
        {"<a xversao=\"2\" versao=\"1\">", "versao", "", "2"},
        {"<a versao \"3\" versao=\"1\">", "versao", "", "1"},
        {"<a versaoX=\"3\" versao =\"4\">", "versao", "", "4"},
        {"<a b=\"1\"><c b=\"2\"><d b='3'/></c></a>", "b", "<d", "3"},
        {"<a b=\"1\"><c/></a>", "b", "<a", "1"},
        {"<a b=  '  x y '>", "b", "", "x y"},
        {"<a b=\"\" c=\"2\">", "b", "", ""},
    };
    for (const Caso& c : casos) {
        // A lone start tag is enough here: rAtributo reads Grupo as it stands and needs no closing
        // tag.
        l.Grupo = c.grupo;
        EXPECT_EQ(l.rAtributo(c.atributo, c.tag).toString(), QLatin1String(c.esperado)) << c.grupo;
    }
}

TEST(Leitor, ListsReadInOnePassCutTheSameGroupsAsItems) {
    TLeitor l;
    l.Arquivo = "<pgto><MP><cMP>01</cMP></MP>\r\n<MP a=\"x\"><cMP>03</cMP></MP><outro/><MP><cMP>04</cMP></MP></pgto>";
    // Level 1 must be cut first, because both ways of listing level 2 search Nivel[1].
    ASSERT_FALSE(l.rExtrai(1, "pgto").isEmpty());
    QStringList porItem;
    // Items are asked for by number until the first empty answer, which marks the end of the list.
    for (int i = 1;; ++i) {
        const QString g = l.rExtrai(2, "MP", "", i);
        if (g.isEmpty()) break;
        porItem << g;
    }
    // The last numbered cut found nothing and emptied Grupo, so the outer group is cut again
    // before the second reading.
    l.rExtrai(1, "pgto");
    QStringList numaPassada;
    // The caller owns the position. Each rExtraiProximo moves it past the end tag of the group
    // returned, so the next call goes on from there without recounting items.
    qsizetype pos = 0;
    while (true) {
        const QString g = l.rExtraiProximo(2, "MP", pos);
        if (g.isEmpty()) break;
        EXPECT_EQ(l.Grupo, g);
        EXPECT_EQ(l.Nivel[2], g);
        numaPassada << g;
        // Reading a field between two cuts must not disturb the walk, because the position lives
        // outside the reader.
        EXPECT_EQ(l.rCampo(tcStr, "cMP").toString().size(), 2);
    }
    EXPECT_EQ(porItem.size(), 3);
    EXPECT_EQ(numaPassada, porItem);
    // The call that finds nothing moves the position to the end of the searched text, so repeated
    // calls keep returning empty.
    EXPECT_EQ(pos, l.Nivel[1].size());
    // Past the end, and from beyond it, nothing.
    EXPECT_EQ(l.rExtraiProximo(2, "MP", pos), "");
    // A position beyond the text is tolerated and treated as its end.
    pos = 1000;
    EXPECT_EQ(l.rExtraiProximo(2, "MP", pos), "");
}

TEST(Leitor, OutsideDocumentsDecodeOnlyWhatXmlDefines) {
    TLeitor l;
    l.Grupo = U("<g a=\"&#65;&apos;&eacute;\"><t>&#227;&#x41;&apos;&quot;&lt;&gt;&amp;amp;&atilde;&nbsp;&#1;&euro;</t></g>");
    // The reader's own table knows the HTML names (and not &apos;).
    EXPECT_EQ(l.rCampo(tcStr, "t").toString(), U("ãA&apos;\"<>&amp;ã \x01€"));
    // From here only the five names XML predefines and numeric references to characters XML allows
    // are decoded. "&atilde;" stays as written, and so does "&#1;", because XML 1.0 excludes that
    // character.
    l.SomenteReferenciasXml = true;
    EXPECT_EQ(l.rCampo(tcStr, "t").toString(), U("ãA'\"<>&amp;&atilde;&nbsp;&#1;&euro;"));
    // Attributes follow the same setting: "&apos;" is decoded and "&eacute;" is left alone.
    EXPECT_EQ(l.rAtributo("a").toString(), U("A'&eacute;"));
    // "&#xD800;" is half of a surrogate pair and no character by itself, so it stays as text,
    // while "&#10;" becomes a line feed.
    EXPECT_EQ(TLeitor::DecodificarReferenciasXml(U("x &amp;lt; &#xD800; &#10;")), U("x &lt; &#xD800; \n"));
}

TEST(Leitor, PositionsAndGroupStack) {
    // Positions count from 1 and 0 means not found: in "banana" the last "a" is the sixth letter
    // and the last "na" starts at the fifth.
    EXPECT_EQ(TLeitor::PosLast("a", "banana"), 6);
    EXPECT_EQ(TLeitor::PosLast("na", "banana"), 5);
    EXPECT_EQ(TLeitor::PosLast("x", "banana"), 0);

    TLeitor l;
    l.Arquivo = "<doc/>";
    l.Grupo = "A";
    l.GroupStore();
    l.Grupo = "B";
    l.GroupStore();
    l.Grupo = "C";
    // Passing false restores the top of the stack but leaves it there, which is why the next
    // restore gives "B" again. Passing true, or nothing, also removes it.
    l.GroupRestore(false);
    EXPECT_EQ(l.Grupo, "B");
    l.GroupRestore(true);
    EXPECT_EQ(l.Grupo, "B");
    l.GroupRestore();
    EXPECT_EQ(l.Grupo, "A");
    // With the stack empty, a restore falls back to the whole Arquivo.
    l.GroupRestore();
    EXPECT_EQ(l.Grupo, "<doc/>");
}

namespace {

// The reader as a plain search over copies of the text: what the reader's shared indexes
// must agree with, group by group.
struct TReferencia {
    // Changes only a to z and keeps the length, so a position found in the capital copy is valid
    // in the original text.
    static QString Maiusculas(const QString& s) {
        QString r = s;
        for (QChar& c : r)
            if (c.unicode() >= 'a' && c.unicode() <= 'z') c = QChar(char16_t(c.unicode() - 32));
        return r;
    }
    // Cuts every character up to U+0020 from both ends, control characters included.
    static QString Aparado(const QString& s) {
        qsizetype a = 0, b = s.size();
        while (a < b && s[a].unicode() <= ' ') ++a;
        while (b > a && s[b - 1].unicode() <= ' ') --b;
        return s.mid(a, b - a);
    }
    // The first `marca` in [de, ate) followed by the first of `seguintes` found at all.
    static qsizetype Marca(const QString& t, const QString& marca, const char* seguintes, qsizetype de, qsizetype ate) {
        // The outer loop runs over the following characters, so their order is a preference:
        // "</a>" anywhere in the region wins over an earlier "</a:". The bound on k keeps the
        // character after the mark inside the region.
        for (const char* s = seguintes; *s; ++s)
            for (qsizetype k = t.indexOf(marca, de); k >= 0 && k + marca.size() < ate; k = t.indexOf(marca, k + 1))
                if (t[k + marca.size()] == QLatin1Char(*s)) return k;
        return -1;
    }
    // The group cut from `t` from `de`, the region ending at `ate`; `proximo` past its end tag.
    static QString Cortar(const QString& t, const QString& inicio, const QString& fim, qsizetype de, qsizetype ate,
                          qsizetype* proximo = nullptr) {
        // A separate end name is needed when the start carries attributes: the start "det
        // nItem="2"" must be closed by "</det".
        const QString marcaFim = QStringLiteral("</") + (Aparado(fim).isEmpty() ? Aparado(inicio) : Aparado(fim));
        const QString marcaInicio = QLatin1Char('<') + Aparado(inicio);
        // A negative limit means the whole text. Clamping the start lets a position past the end
        // give an empty cut instead of an invalid index.
        ate = ate < 0 ? t.size() : std::min(ate, t.size());
        de = std::clamp<qsizetype>(de, 0, ate);
        // The end mark is looked for before the start mark, so nested groups of one name close at
        // the first end tag: "<a><a><b>1</b></a>" is a complete cut.
        const qsizetype p = Marca(t, marcaFim, ">:", de, ate);
        if (proximo) *proximo = p >= 0 ? p + marcaFim.size() + 1 : ate;
        // The start mark may only lie in the piece that ends with this end mark, otherwise a later
        // group could lend its start tag to this one.
        const qsizetype fimPedaco = std::min(ate, (p >= 0 ? p : de) + marcaFim.size() + 2);
        const qsizetype ini = Marca(t, marcaInicio, "> :", de, fimPedaco);
        // Without an end mark p is -1, which is below any start found, so that case ends here too.
        if (ini < 0 || p < ini) return QString();
        QString g = t.mid(ini, p + marcaFim.size() + 1 - ini);
        while (!g.isEmpty() && g.back().unicode() <= ' ') g.chop(1);
        return g;
    }
    static QString Campo(const QString& g, const QString& tag, const QString& parada = QString()) {
        const QString u = Maiusculas(g);
        const QString abre = QLatin1Char('<') + Maiusculas(Aparado(tag)) + QLatin1Char('>');
        const QString fecha = QStringLiteral("</") + Maiusculas(Aparado(tag)) + QLatin1Char('>');
        // Positions count from 1 here, which leaves 0 to mean that the exact opening tag is
        // absent.
        const qsizetype ini = u.indexOf(abre) + 1;
        const qsizetype posFecha = u.indexOf(fecha);
        qsizetype fim = posFecha + 1;
        // With a stop tag the limit is that tag instead of the closing one. If the stop is absent,
        // the limit is set to the start itself, so the next test cannot reject the field.
        if (!Aparado(parada).isEmpty()) {
            fim = u.indexOf(QLatin1Char('<') + Maiusculas(Aparado(parada)) + QLatin1Char('>')) + 1;
            if (fim == 0) fim = ini;
        }
        if (fim < ini) return QString();
        qsizetype inicioTexto = -1;
        // An exact opening tag gives the start of the text directly. Otherwise it may carry
        // attributes, so the nearest ">" before the limit is taken: for "<y a="1"> com atributo
        // </y>" that is the end of the start tag.
        if (ini > 0)
            inicioTexto = ini - 1 + abre.size();
        else if (fim > 1)
            inicioTexto = u.lastIndexOf(QLatin1Char('>'), fim - 2) + 1;
        if (inicioTexto <= 0 || posFecha < inicioTexto) return QString();
        return Aparado(g.mid(inicioTexto, posFecha - inicioTexto));
    }
};

// Chosen to trip an index: names that begin other names (vItem and vItem12741, ICMS and ICMS00),
// the same name in different cases, surrounding blanks, a prefix and a name found nowhere.
const char* const kTagsLidas[] = {"cProd", "CPROD", "xProd", "vItem", "vItem12741", "CST", "ICMS", "ICMS00", "pICMS",
                                  "orig", "v", "x", "ausente", "det", "nItem", "a", "b", " cst ", "ns:a", ""};

}  // namespace

TEST(Leitor, GroupsAndFieldsAgreeWithAPlainSearchOfEachGroup) {
    // A long document of 3000 similar groups, so the comparison also covers an index with
    // thousands of places for one name.
    const QString grande = [] {
        QString t = QStringLiteral("<doc>");
        for (int i = 0; i < 3000; ++i)
            t += QStringLiteral("<det nItem=\"%1\"><prod><cProd>%1</cProd><xProd>ITEM %1</xProd></prod>"
                                "<imposto><vItem12741>0.%1</vItem12741></imposto></det>")
                     .arg(i);
        return t + QStringLiteral("<total><vCFe>1</vCFe></total></doc>");
    }();
    const QString documentos[] = {
        "<CFe><infCFe versao=\"0.08\"><det nItem=\"1\"><prod><cProd>1</cProd><xProd>A &amp; B</xProd><vItem>2.00</vItem>"
        "</prod><imposto><vItem12741>0.10</vItem12741><ICMS><ICMS00><Orig>0</Orig><CST>00</CST><pICMS>18.00</pICMS>"
        "</ICMS00></ICMS><PIS><PISAliq><CST>01</CST></PISAliq></PIS></imposto></det>\r\n<det nItem=\"2\"><prod>"
        "<CPROD> 2 </CPROD><xprod>b</xprod></prod><imposto><icms><ICMS40><orig>1</orig><cst>40</cst></ICMS40></icms>"
        "</imposto></det><total><vCFe>4.00</vCFe></total></infCFe></CFe>",
        // Nested groups of one name, prefixes of other tags, the ":" end form, a stop tag.
        "<a><a><b>1</b></a><b>2</b></a><ab><b>3</b></ab><a:x><b>4</b></a:x><ns:a><b>5</b></ns:a>"
        "<a b=\"1\"><v>6</v><x>7</x></a><x>8</x>",
        // Marks broken off, a start tag without its end, text before the first tag.
        "texto <v>1</v><v <x>2</x></v><det nItem=\"3\"><v>3<v></det><det nItem='4'><v>4</v></det:x>< v>5</ v>",
        "<a></a><a/><a >x</a ><A>y</A><b>z</b>",
        grande,
    };
    const std::pair<const char*, const char*> cortes[] = {
        {"infCFe", ""}, {"det nItem=\"2\"", "det"}, {"det nItem='4'", "det"}, {"det", ""}, {"prod", ""},
        {"imposto", ""}, {"ICMS", ""}, {"ICMS00", ""}, {"icms", ""}, {"PIS", ""}, {"a", ""}, {"ab", ""},
        {"ns:a", ""}, {"a", "a:x"}, {"v", ""}, {" total ", ""}, {"", ""}, {"x", ""}, {"ausente", ""},
    };
    // One reader serves every document and cut, so anything left over from an earlier text would
    // show up as a difference.
    TLeitor l;
    for (const QString& doc : documentos) {
        l.Arquivo = doc;
        for (const auto& [inicio, fim] : cortes) {
            // Each group at level 1, then each group inside it at level 2, with every field.
            const QString g1 = l.rExtrai(1, inicio, fim);
            ASSERT_EQ(g1, TReferencia::Cortar(doc, inicio, fim, 0, -1)) << inicio;
            for (const auto& [inicio2, fim2] : cortes) {
                // Each level 2 cut replaces Grupo, while Nivel[1] still holds the outer group that
                // every inner cut starts from.
                l.Grupo = l.Nivel[1];
                const QString g2 = l.rExtrai(2, inicio2, fim2);
                ASSERT_EQ(g2, TReferencia::Cortar(g1, inicio2, fim2, 0, -1)) << inicio << " / " << inicio2;
                for (const char* tag : kTagsLidas) {
                    // tcEsp does not decode references, which makes its result comparable with the
                    // raw text of the plain search.
                    ASSERT_EQ(l.rCampo(tcEsp, tag).toString(), TReferencia::Campo(g2, tag)) << inicio2 << " " << tag;
                    ASSERT_EQ(l.rCampo(tcEsp, tag, "ICMS").toString(), TReferencia::Campo(g2, tag, "ICMS")) << tag;
                    ASSERT_EQ(l.rCampo(tcStr, QLatin1StringView(tag)).toString(), l.rCampo(tcStr, QString::fromLatin1(tag)).toString());
                }
            }
            // A mark searched from a place, as the text's own search finds it.
            for (const char16_t* marca : {u"<det nItem=", u"</det>", u"<total", u"<v", u"<", u"</", u"<DET", u"b>"})
                for (qsizetype de : {qsizetype(0), qsizetype(7), doc.size() / 2, doc.size() - 3, doc.size() + 1})
                    ASSERT_EQ(l.PosicaoMarca(doc, QStringView(marca), de), doc.indexOf(QStringView(marca), de))
                        << QString::fromUtf16(marca).toStdString() << " from " << de;
            // A list read in one pass, and the same list inside a region that ends early.
            for (qsizetype limite : {qsizetype(-1), doc.size() / 2, qsizetype(40)}) {
                // Each side advances its own position, and the two are compared after every cut,
                // so a wrong step is caught where it happens.
                qsizetype pos = 0, posReferencia = 0;
                // The largest list has 3000 groups, so the loop ends by the empty cut and the
                // bound only stops a walk that never finishes.
                for (int i = 0; i < 4000; ++i) {
                    const QString g = l.rExtraiProximo(1, inicio, pos, fim, limite);
                    const QString esperado = TReferencia::Cortar(doc, inicio, fim, posReferencia, limite, &posReferencia);
                    ASSERT_EQ(g, esperado) << inicio << " limit " << limite;
                    ASSERT_EQ(pos, posReferencia);
                    if (g.isEmpty()) break;
                    ASSERT_EQ(l.rCampo(tcEsp, "v").toString(), TReferencia::Campo(g, "v"));
                }
            }
        }
    }
}

TEST(Leitor, ADocumentOfManyDifferentTagsFindsEachOfThem) {
    // More tag beginnings than the grouping of places starts with room for.
    const auto nome = [](int i) {
        // Builds four-character names whose first three characters spell i in base 26, so all 1500
        // differ and none begins another: 703 gives "bbB1".
        return QString(QLatin1Char(char('a' + i % 26))) + QLatin1Char(char('a' + i / 26 % 26)) +
               QLatin1Char(char('A' + i / 676)) + QString::number(i % 3);
    };
    QString doc = QStringLiteral("<doc>");
    for (int i = 0; i < 1500; ++i) doc += QStringLiteral("<%1 n=\"%2\">%2</%1>").arg(nome(i)).arg(i);
    doc += QStringLiteral("</doc>");
    TLeitor l;
    l.Arquivo = doc;
    ASSERT_EQ(l.rExtrai(1, "doc"), doc);
    for (int i = 0; i < 1500; i += 7) {
        const QString n = nome(i);
        ASSERT_EQ(l.rCampo(tcInt, n).toInt(), i) << n.toStdString();
        ASSERT_EQ(l.PosicaoMarca(doc, QStringLiteral("</") + n), doc.indexOf(QStringLiteral("</") + n)) << n.toStdString();
        ASSERT_EQ(l.rExtrai(2, n), TReferencia::Cortar(doc, n, QString(), 0, -1)) << n.toStdString();
        // The cut above left Grupo holding one small element. Without this the next rCampo would
        // search that element and find nothing.
        l.Grupo = l.Nivel[1];
    }
}

TEST(Leitor, AChangedGroupIsNeverReadFromTheIndexOfItsOldText) {
    TLeitor l;
    l.Arquivo = "<a><b><v>1</v><w>2</w></b><c><v>3</v></c></a>";
    ASSERT_EQ(l.rExtrai(1, "a"), l.Arquivo);
    const QString b = l.rExtrai(2, "b");
    ASSERT_EQ(b, "<b><v>1</v><w>2</w></b>");
    EXPECT_EQ(l.rCampo(tcStr, "v").toString(), "1");
    // Changed in place, the same length: the group's own text counts.
    l.Grupo.replace(QLatin1Char('1'), QLatin1Char('9'));
    EXPECT_EQ(l.rCampo(tcStr, "v").toString(), "9");
    l.Grupo = "<b><w>5</w><v>6</v></b>";
    EXPECT_EQ(l.rCampo(tcStr, "v").toString(), "6");
    l.Nivel[1].replace(QStringLiteral("<c>"), QStringLiteral("<C>"));
    // Cuts compare case, unlike field reading: "<C>" now has only "</c>" to close it, and "<c>" no
    // longer exists.
    EXPECT_EQ(l.rExtrai(2, "C"), "");
    EXPECT_EQ(l.rExtrai(2, "c"), "");  // no end tag of that case any more
    // More texts and groups than the reader keeps indexes for, then the first again.
    QStringList textos, grupos;
    // Between zero and four empty elements move the fields about, so places remembered for one
    // text are wrong for its neighbour.
    const auto vazios = [](int i) { return QStringLiteral("<y/>").repeated(i % 5); };
    for (int i = 0; i < 40; ++i)
        textos << QStringLiteral("<g>%2<v>%1</v><x>%2<v>-%1</v></x></g>").arg(i, 3 + i % 2).arg(vazios(i));
    // The second round returns to texts first read 40 texts earlier, whose indexes may have been
    // replaced since.
    for (int volta = 0; volta < 2; ++volta)
        for (int i = 0; i < textos.size(); ++i) {
            l.Arquivo = textos[i];
            ASSERT_EQ(l.rExtrai(1, "g"), textos[i]);
            // The outer "v" comes first and is positive, the one inside "x" has a minus sign, so a
            // mix-up of groups shows in the value.
            ASSERT_EQ(l.rCampo(tcInt, "v").toInt(), i);
            ASSERT_EQ(l.rExtrai(2, "x"), QStringLiteral("<x>%2<v>-%1</v></x>").arg(i, 3 + i % 2).arg(vazios(i)));
            ASSERT_EQ(l.rCampo(tcStr, "v").toString(), QStringLiteral("-%1").arg(i, 3 + i % 2));
            // Collected in the second round only, so that the position in the list equals the
            // number inside the group.
            if (volta == 1) grupos << l.Grupo;
            l.Grupo = l.Nivel[1];
            ASSERT_EQ(l.rCampo(tcInt, "v").toInt(), i);
        }
    // Groups cut from texts indexed long ago, read again after them.
    for (int i = grupos.size() - 1; i >= 0; --i) {
        l.Grupo = grupos[i];
        ASSERT_EQ(l.rCampo(tcStr, "v").toString(), QStringLiteral("-%1").arg(i, 3 + i % 2)) << i;
    }
}

TEST(Leitor, LoadsFilesByTheirMarkOrTheCodePage) {
    test::TestHome home;
    // The mark at the start selects UTF-8 and is not kept. Each line comes back ending in CR LF,
    // even the last one, which has no line break in the file.
    home.Write("bom.xml", QByteArray("\xEF\xBB\xBF<a>P\xC3\xA3o</a>\n<b/>"));
    // Without a mark the single byte E3 is read by the code page as "ã", and an existing CR LF is
    // not doubled.
    home.Write("ansi.xml", QByteArray("<a>P\xE3o</a>\r\n"));
    // The length, 2 bytes of mark and 8 characters of 2 bytes, must be given because the text
    // contains zero bytes that would otherwise end it.
    home.Write("utf16.xml", QByteArray("\xFF\xFE<\0a\0>\0\xE3\0<\0/\0a\0>\0", 18));
    TLeitor l;
    ASSERT_TRUE(l.CarregarArquivo(home.File("bom.xml")));
    EXPECT_EQ(l.Arquivo, U("<a>Pão</a>\r\n<b/>\r\n"));
    l.CarregarArquivo(home.File("ansi.xml"));
    EXPECT_EQ(l.Arquivo, U("<a>Pão</a>\r\n"));
    l.CarregarArquivo(home.File("utf16.xml"));
    EXPECT_EQ(l.Arquivo, U("<a>ã</a>\r\n"));
    EXPECT_THROW(l.CarregarArquivo(home.File("nao-existe.xml")), Exception);

    QString texto = "<x>1</x>";
    QTextStream stream(&texto);
    // Text from a stream is taken as it is, without the line end added to files.
    l.CarregarArquivo(stream);
    EXPECT_EQ(l.Arquivo, "<x>1</x>");
}

TEST(Signature, BlockWithoutValues) {
    TSignature s;
    EXPECT_TRUE(s.GerarXML());
    EXPECT_EQ(s.Gerador.ArquivoFormatoXML, QLatin1String(kAssinaturaSemValores));
}

TEST(Signature, BlockWithValuesReadsBackThroughTheTree) {
    TSignature s;
    s.URI = "#CFe1";
    s.DigestValue = "ZGln";
    s.SignatureValue = "c2ln";
    s.X509Certificate = "Y2VydA==";
    ASSERT_TRUE(s.GerarXML());
    QString esperado = QLatin1String(kAssinaturaSemValores);
    // Each replace changes the string in place and returns it, so the chain fills all four values
    // in one copy.
    esperado.replace("URI=\"\"", "URI=\"#CFe1\"")
        .replace("<DigestValue></DigestValue>", "<DigestValue>ZGln</DigestValue>")
        .replace("<SignatureValue></SignatureValue>", "<SignatureValue>c2ln</SignatureValue>")
        .replace("<X509Certificate></X509Certificate>", "<X509Certificate>Y2VydA==</X509Certificate>");
    EXPECT_EQ(s.Gerador.ArquivoFormatoXML, esperado);

    // A second call starts over instead of appending.
    ASSERT_TRUE(s.GerarXML());
    EXPECT_EQ(s.Gerador.ArquivoFormatoXML, esperado);

    TZOReXmlDocument doc;
    doc.LoadFromXml(s.Gerador.ArquivoFormatoXML);
    TSignature lida;
    // Reading starts at the root, which is the Signature element itself in this document.
    LerSignature(doc.Root(), lida);
    EXPECT_EQ(lida.URI, "#CFe1");
    EXPECT_EQ(lida.DigestValue, "ZGln");
    EXPECT_EQ(lida.SignatureValue, "c2ln");
    EXPECT_EQ(lida.X509Certificate, "Y2VydA==");
}

TEST(Signature, LongValueIsWrittenWholeWithAnAlert) {
    TSignature s;
    s.X509Certificate = QString(1000, QLatin1Char('A'));
    // The result is false because an alert was raised, yet the block is still written in full: a
    // caller must not take false to mean there is no XML.
    EXPECT_FALSE(s.GerarXML());
    EXPECT_TRUE(s.Gerador.ArquivoFormatoXML.contains("<X509Certificate>" + s.X509Certificate + "</X509Certificate>"));
    ASSERT_EQ(s.Gerador.ListaDeAlertas.size(), 1);
    EXPECT_TRUE(s.Gerador.ListaDeAlertas[0].contains(U("ID:XS21/X509Certificate(X509 Certificate) - Tamanho maior")));
}

TEST(Signature, IndentedBlockClosesEveryLevel) {
    TSignature s;
    s.Gerador.Opcoes.IdentarXML = true;
    ASSERT_TRUE(s.GerarXML());
    const QString xml = s.Gerador.ArquivoFormatoXML;
    EXPECT_TRUE(xml.startsWith("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">\r\n   <SignedInfo>\r\n"));
    EXPECT_TRUE(xml.endsWith("\r\n</Signature>\r\n"));
    // The indentation level must return to 0, or whatever this generator wrote next would start
    // indented.
    EXPECT_EQ(s.Gerador.Opcoes.NivelIdentacao, 0);
    TZOReXmlDocument doc;
    EXPECT_NO_THROW(doc.LoadFromXml(xml));
}

TEST(Signature, AssignAndClear) {
    TSignature a, b;
    a.URI = "#1";
    a.DigestValue = "d";
    a.SignatureValue = "s";
    a.X509Certificate = "c";
    b.Assign(&a);
    EXPECT_EQ(b.URI, "#1");
    EXPECT_EQ(b.X509Certificate, "c");
    b.Clear();
    EXPECT_TRUE(b.URI.isEmpty() && b.DigestValue.isEmpty() && b.SignatureValue.isEmpty() && b.X509Certificate.isEmpty());
    // Assigning from null raises instead of acting as Clear.
    EXPECT_THROW(b.Assign(nullptr), Exception);
}
