// The field-rule text generator: formatting by type, occurrence and size rules, the text
// filter, groups and indentation, CNPJ/CPF, the TXT output and saving.
#include "fiscal/base/uZOReGerador.h"

#include "support/TestHome.h"

#include <QDateTime>
#include <QFile>
#include <QSize>
#include <gtest/gtest.h>

#include <functional>

using namespace zunfo;

namespace {

// One row is one wCampo call on a new generator. The members after the alerts have defaults, so a
// row spells them out only when it changes an option, the filter switch or the attribute.
struct CasoCampo {
    const char* nome;
    TZOReTipoCampo tipo;
    int min, max, ocorrencias;
    QVariant valor;
    QString xml;
    QStringList alertas;  // messages only (pattern "%MSG%")
    // Changes the options before the call. A row that needs a later member but no option puts {}
    // here, which leaves the function empty.
    std::function<void(TGeradorOpcoes&)> opcoes = {};
    bool parse = true;
    QString atributo = {};
};

// Decodes the literal as UTF-8, so accented expectations compare as characters and not as bytes.
QString U(const char* s) { return QString::fromUtf8(s); }

const QString kMaior = U("Tamanho maior que o máximo permitido");
const QString kMenor = U("Tamanho menor que o mínimo permitido");
const QString kNenhum = U("Nenhum valor informado");
const QString kInvalido = U("Conteúdo inválido");

// Day and month differ, and the single-digit parts show zero padding: 5 March at 14:07:09 must
// give "05/03/2024" for tcDatVcto and "20240305140709" for tcDatHorCFe.
const QDateTime kQuando(QDate(2024, 3, 5), QTime(14, 7, 9));

}  // namespace

TEST(Gerador, FieldsByTypeAndRule) {
    // Size rules raise alerts but do not hold back the value: "abcdefg" with maximum 5 is still
    // written. Sizes of decimals count digits without the separator, so 1.5 with minimum 5 becomes
    // "001.50". Rounding follows the decimal digits, giving 1.01 for 1.005 even though the stored
    // double lies slightly below it. Numeric dates count days from 1899-12-30: 45356.5 is noon on
    // 2024-03-05, and day zero itself counts as no date. The expected 32-bit result for 9000000000
    // is 0, while tcInt64 keeps the number.
    const CasoCampo casos[] = {
        {"occurrences -1 writes nothing", tcStr, 1, 5, -1, "abc", "", {}},
        {"optional blank text", tcStr, 0, 5, 0, "  ", "", {}},
        {"required blank text", tcStr, 1, 5, 1, "  ", "<x/>", {kNenhum}},
        {"required blank, no minimum", tcStr, 0, 5, 1, "  ", "<x/>", {}},
        {"long form of an empty element", tcStr, 0, 5, 1, "", "<x></x>", {},
         [](TGeradorOpcoes& o) { o.TagVaziaNoFormatoResumido = false; }},
        {"too long keeps the value", tcStr, 2, 5, 1, "abcdefg", "<x>abcdefg</x>", {kMaior + " [abcdefg]"}},
        {"one character can be too short", tcStr, 3, 5, 1, "A", "<x>A</x>", {kMenor + " [A]"}},
        {"text trimmed", tcStr, 0, 10, 1, "  a b  ", "<x>a b</x>", {}},
        {"original text untrimmed", tcStrOrig, 0, 10, 1, " a ", "<x> a </x>", {}, {}, false},
        {"numeric text padded", tcNumStr, 5, 5, 1, "12", "<x>00012</x>", {}},
        {"integer padded", tcInt, 3, 3, 1, 7, "<x>007</x>", {}},
        {"not an integer is zero", tcInt, 3, 3, 1, "x7", "<x>000</x>", {}},
        {"leading zeros dropped", tcInt, 0, 3, 1, "007", "<x>7</x>", {}},
        {"optional zero integer", tcInt, 3, 3, 0, 0, "", {}},
        {"32-bit overflow is zero", tcInt, 0, 10, 1, QVariant(qint64(9000000000)), "<x>0</x>", {}},
        {"64-bit integer", tcInt64, 0, 10, 1, QVariant(qint64(9000000000)), "<x>9000000000</x>", {}},
        {"decimal: the separator does not count", tcDe2, 1, 13, 1, 12.5, "<x>12.50</x>", {}},
        {"decimal comma", tcDe2, 1, 13, 1, 12.5, "<x>12,50</x>", {},
         [](TGeradorOpcoes& o) { o.DecimalChar = QLatin1Char(','); }},
        {"whole value without decimals", tcDe2, 1, 13, 1, 12, "<x>12</x>", {},
         [](TGeradorOpcoes& o) { o.SuprimirDecimais = true; }},
        {"fraction kept when suppressing", tcDe2, 1, 13, 1, 12.5, "<x>12.50</x>", {},
         [](TGeradorOpcoes& o) { o.SuprimirDecimais = true; }},
        {"decimal too long", tcDe2, 1, 4, 1, 12345.5, "<x>12345.50</x>", {kMaior + " [12345.5]"}},
        {"decimal padded to the working minimum", tcDe2, 5, 13, 1, 1.5, "<x>001.50</x>", {}},
        {"rounded half away from zero", tcDe2, 1, 13, 1, 2.675, "<x>2.68</x>", {}},
        {"rounded on the digits the user sees", tcDe2, 1, 13, 1, 1.005, "<x>1.01</x>", {}},
        {"negative zero loses its sign", tcDe2, 1, 13, 1, -0.001, "<x>0.00</x>", {}},
        {"negative value", tcDe3, 1, 13, 1, -1234.5678, "<x>-1234.568</x>", {}},
        {"text with a point", tcDe2, 1, 13, 1, "7.456", "<x>7.46</x>", {}},
        {"text with a comma", tcDe2, 1, 13, 1, "7,456", "<x>7.46</x>", {}},
        {"not a number", tcDe4, 1, 13, 1, "abc", "<x>0.00</x>", {}},
        {"optional zero decimal", tcDe2, 1, 13, 0, 0.0, "", {}},
        {"required zero decimal", tcDe2, 1, 13, 1, 0.0, "<x>0.00</x>", {}},
        {"one decimal", tcDe1, 1, 13, 1, 0.25, "<x>0.3</x>", {}},
        {"ten decimals", tcDe10, 1, 20, 1, 1.5, "<x>1.5000000000</x>", {}},
        {"seven decimals are not written here", tcDe7, 0, 13, 0, 1.5, "<x></x>", {}},
        {"date", tcDat, 10, 10, 1, QDate(2024, 3, 5), "<x>2024-03-05</x>", {}},
        {"date from text", tcDat, 10, 10, 1, "05/03/2024", "<x>2024-03-05</x>", {}},
        {"date of a day count", tcDatHor, 19, 19, 1, 45356.5, "<x>2024-03-05T12:00:00</x>", {}},
        {"CF-e date", tcDatCFe, 8, 8, 1, kQuando, "<x>20240305</x>", {}},
        {"date and time", tcDatHor, 19, 19, 1, kQuando, "<x>2024-03-05T14:07:09</x>", {}},
        {"CF-e date and time", tcDatHorCFe, 14, 14, 1, kQuando, "<x>20240305140709</x>", {}},
        {"due date", tcDatVcto, 10, 10, 1, kQuando, "<x>05/03/2024</x>", {}},
        {"time", tcHor, 8, 8, 1, kQuando, "<x>14:07:09</x>", {}},
        {"CF-e time", tcHorCFe, 6, 6, 1, QTime(9, 5, 1), "<x>090501</x>", {}},
        {"zero date required", tcDat, 10, 10, 1, QDate(1899, 12, 30), "<x/>", {kNenhum}},
        {"no date, optional", tcDat, 10, 10, 0, QVariant(), "", {}},
        {"midnight is an empty time", tcHor, 8, 8, 0, QTime(0, 0), "", {}},
        {"special digits only", tcEsp, 0, 5, 1, "12a", "<x>12a</x>", {kInvalido}},
        {"special empty", tcEsp, 0, 5, 0, "", "", {kInvalido}},
        {"special digits", tcEsp, 0, 5, 1, " 0123 ", "<x>0123</x>", {}},
        {"Boolean text", tcBoolStr, 0, 5, 1, true, "<x>true</x>", {}},
        {"Boolean is not written here", tcBool, 0, 5, 0, true, "<x></x>", {}},
        {"attribute in the start tag", tcStr, 0, 5, 1, "a", "<x k=\"1\">a</x>", {}, {}, true, "k=\"1\""},
        {"attribute on an empty element", tcStr, 0, 5, 1, "", "<x k=\"1\"/>", {}, {}, true, " k=\"1\" "},
        {"indented empty element leaves the attribute out", tcStr, 0, 5, 1, "", "<x/>\r\n", {},
         [](TGeradorOpcoes& o) { o.IdentarXML = true; }, true, "k=\"1\""},
        {"validation only writes nothing", tcStr, 1, 5, 1, "", "", {kNenhum},
         [](TGeradorOpcoes& o) { o.SomenteValidar = true; }},
    };
    for (const CasoCampo& c : casos) {
        SCOPED_TRACE(c.nome);
        // Text and alerts accumulate in the generator, so a shared one would carry earlier rows
        // into the comparison.
        TGerador g;
        // Reduces an alert to its message, leaving out path, ID and description, which later tests
        // cover.
        g.Opcoes.FormatoAlerta = "%MSG%";
        // Calling an empty std::function would throw, hence the test before the call.
        if (c.opcoes) c.opcoes(g.Opcoes);
        g.wCampo(c.tipo, "X01", "x", c.min, c.max, c.ocorrencias, c.valor, "Campo", c.parse, c.atributo);
        EXPECT_EQ(g.ArquivoFormatoXML, c.xml);
        EXPECT_EQ(g.ListaDeAlertas, c.alertas);
    }
}

// Dates are stricter than numbers: "x7" as tcInt and "abc" as tcDe4 are written as zero, but text
// or a type with no date or time in it raises, whatever the occurrence rule would say.
TEST(Gerador, DateThatCannotBeConvertedRaises) {
    TGerador g;
    EXPECT_THROW(g.wCampo(tcDat, "X01", "x", 10, 10, 1, "amanhã"), EConvertError);
    EXPECT_THROW(g.wCampo(tcHor, "X01", "x", 8, 8, 1, QVariant(QSize(1, 1))), EConvertError);
}

TEST(Gerador, TextFilter) {
    struct Caso {
        QString entrada, saida;
        std::function<void(TGeradorOpcoes&)> opcoes = {};
    };
    // Without QuebraLinha, line breaks vanish and the words join, "linha1\rlinha2" giving
    // "linha1linha2". With ";" the pair "\r\n" counts as one break and gives one ";". Runs of
    // spaces shrink unless RetirarEspacos is off. With RetirarAcentos off the "ã" stays, but a
    // character such as the check mark still becomes "?".
    const Caso casos[] = {
        {U("Pão & Cia <b>"), "Pao &amp; Cia &lt;b&gt;"},
        {U("d'Ávila \"x\""), "d&#39;Avila &quot;x&quot;"},
        {"linha1\r\nlinha2", "linha1;linha2", [](TGeradorOpcoes& o) { o.QuebraLinha = ";"; }},
        {"linha1\rlinha2\nlinha3", "linha1linha2linha3"},
        {"linha1\nlinha2", "linha1\nlinha2", [](TGeradorOpcoes& o) { o.QuebraLinha = "\n"; }},
        {"a     b", "a b"},
        {"a   b", "a   b", [](TGeradorOpcoes& o) { o.RetirarEspacos = false; }},
        {"Tab\there", "Tab here"},
        {U("Nº 5 ÇÃO"), "N 5 CAO"},
        {U("Pão ✓"), U("Pão ?"), [](TGeradorOpcoes& o) { o.RetirarAcentos = false; }},
        {"  fim  ", "fim"},
    };
    for (const Caso& c : casos) {
        TGerador g;
        if (c.opcoes) c.opcoes(g.Opcoes);
        // The minimum of 0 and maximum of 60 leave room for all these texts, so size rules play no
        // part.
        g.wCampo(tcStr, "X01", "x", 0, 60, 1, c.entrada);
        EXPECT_EQ(g.ArquivoFormatoXML, "<x>" + c.saida + "</x>") << c.entrada.toStdString();
    }
    TGerador semFiltro;
    // With the last argument false the text goes out untouched, "<" and "&" included. A caller
    // using it has to supply content that is already valid in XML.
    semFiltro.wCampo(tcStr, "X01", "x", 0, 60, 1, "a<b & c", "", false);
    EXPECT_EQ(semFiltro.ArquivoFormatoXML, "<x>a<b & c</x>");
}

TEST(Gerador, GroupsIndentationAndAlertPath) {
    TGerador g;
    g.Opcoes.IdentarXML = true;
    g.wGrupo("CFe", "A01");
    // The opening tag may carry attributes, and the path keeps them as part of the name; the
    // closing call gives the bare name.
    g.wGrupo("infCFe versaoDadosEnt=\"0.08\"", "A02");
    g.wGrupo("det nItem=\"1\"", "H01");
    // Required but empty: it writes the short element and raises the first alert while "det" is
    // still on the path.
    g.wCampo(tcStr, "I02", "cProd", 1, 60, 1, "", "Codigo do produto");
    g.wGrupo("/det");
    // Six characters against a maximum of 5 raise the second alert, after "det" has been closed.
    g.wCampo(tcStr, "W01", "vCFe", 1, 5, 1, "123456", "Valor");
    g.wGrupo("/infCFe");
    g.wGrupo("/CFe");
    EXPECT_EQ(g.ArquivoFormatoXML,
              "<CFe>\r\n"
              "   <infCFe versaoDadosEnt=\"0.08\">\r\n"
              "      <det nItem=\"1\">\r\n"
              "         <cProd/>\r\n"
              "      </det>\r\n"
              "      <vCFe>123456</vCFe>\r\n"
              "   </infCFe>\r\n"
              "</CFe>\r\n");
    EXPECT_EQ(g.Opcoes.NivelIdentacao, 0);
    // Stops the test if an alert is missing, since the next checks index the list.
    ASSERT_EQ(g.ListaDeAlertas.size(), 2);
    EXPECT_EQ(g.ListaDeAlertas[0],
              U("TAG:<CFe><infCFe versaoDadosEnt=\"0.08\"><det nItem=\"1\"> ID:I02/cProd(Codigo do produto) - "
                "Nenhum valor informado."));
    // Closing "det" cut the path; an attribute group is never matched by its bare name.
    EXPECT_EQ(g.ListaDeAlertas[1],
              U("TAG:<CFe><infCFe versaoDadosEnt=\"0.08\"> ID:W01/vCFe(Valor) - Tamanho maior que o máximo "
                "permitido [123456]."));
    // "/infCFe" found no plain "<infCFe>" to cut, and "/CFe" then removed its own "<CFe>" from the
    // front. The entry with attributes is what remains, although the XML and the indentation level
    // are fully closed.
    EXPECT_EQ(g.TagNivel, "<infCFe versaoDadosEnt=\"0.08\">");
    EXPECT_EQ(g.IDNivel, "");
}

TEST(Gerador, PrefixIgnoredPathsAndAlertsKeptAcrossDocuments) {
    TGerador g;
    // The prefix goes into opening and closing tags of groups and fields; callers keep passing
    // bare names.
    g.Prefixo = "nfe:";
    g.wGrupo("NFe", "a01");
    // The ID is stored in upper case, whatever case the caller used.
    EXPECT_EQ(g.IDNivel, "A01");
    g.wGrupo("ide");
    g.wCampo(tcInt, "B02", "cUF", 2, 2, 1, 35);
    g.wGrupo("/ide");
    g.wGrupo("/NFe");
    EXPECT_EQ(g.ArquivoFormatoXML, "<nfe:NFe><nfe:ide><nfe:cUF>35</nfe:cUF></nfe:ide></nfe:NFe>");
    EXPECT_EQ(g.TagNivel, "");

    TGerador semCaminho;
    // Keeps "ide" off the alert path only; the group is still opened, so a field inside it reports
    // just "<NFe>".
    semCaminho.IgnorarTagNivel = "|ide|";
    semCaminho.Opcoes.FormatoAlerta = "%TAGNIVEL%";
    semCaminho.wGrupo("NFe");
    semCaminho.wGrupo("ide");
    semCaminho.wCampo(tcStr, "X", "a", 1, 1, 1, "");
    // Clearing the text resets neither the path nor the alerts: the second field still reports
    // "<NFe>", while the output afterwards starts at "<b/>".
    semCaminho.ArquivoFormatoXML.clear();  // a new document: the alerts stay
    semCaminho.wCampo(tcStr, "Y", "b", 1, 1, 1, "");
    EXPECT_EQ(semCaminho.ListaDeAlertas, (QStringList{"<NFe>", "<NFe>"}));
    semCaminho.wTexto("<bloco/>");
    EXPECT_EQ(semCaminho.ArquivoFormatoXML, "<b/><bloco/>");
}

TEST(Gerador, GroupsLeftOutOfThePathByTheirListEvenWhenTheListChanges) {
    struct Caso {
        const char* lista;
        const char* grupo;
        bool fora;
    };
    // Bars separate entries and the outer ones are optional. Empty entries must be ignored: as an
    // empty start they would match every tag, and "|" would drop "ide". Because an entry matches
    // the start of the tag, "infCFe versao" catches the group with its attribute but not a plain
    // "infCFe".
    const Caso casos[] = {
        {"|ide|", "ide", true},
        {"|ide|", "id", false},
        {"|ide|", "idem", true},  // an entry is a start of the tag
        {"||ide||", "ide", true},
        {"|", "ide", false},
        {"", "ide", false},
        {"ide", "ide", true},
        {"|emit|infCFe versao|", "infCFe versaoDadosEnt=\"0.08\"", true},
        {"|emit|infCFe versao|", "infCFe", false},
        {"|a|b|", "b", true},
        {"|a|b|", "c", false},
    };
    // One generator for all, its list replaced or changed in place between groups.
    TGerador g;
    for (const Caso& c : casos) {
        g.IgnorarTagNivel = QString::fromLatin1(c.lista);
        // The groups are never closed, so without this the path of earlier rows would hide whether
        // the current group was added.
        g.TagNivel.clear();
        g.wGrupo(QString::fromLatin1(c.grupo));
        EXPECT_EQ(g.TagNivel.isEmpty(), c.fora) << c.lista << " " << c.grupo;
    }
    g.IgnorarTagNivel = "|ide|";
    g.TagNivel.clear();
    g.wGrupo("ide");
    EXPECT_EQ(g.TagNivel, "");
    // Turns "|ide|" into "|xde|" in the same string and at the same length. A parsed copy of the
    // list refreshed only on a change of length would still leave "ide" out.
    g.IgnorarTagNivel[1] = QLatin1Char('x');
    g.wGrupo("ide");
    EXPECT_EQ(g.TagNivel, "<ide>");

    TGerador identado;
    identado.Opcoes.IdentarXML = true;
    identado.Opcoes.TamanhoIdentacao = 1;
    identado.IgnorarTagIdentacao = "|b|";
    identado.wGrupo("a");
    identado.wGrupo("b");
    // The first "b" was ignored: it got no indent and did not raise the level. Now that "b" is off
    // the list, the second one is indented by one space, the level set by "a", and not by two.
    identado.IgnorarTagIdentacao = "|c|";
    identado.wGrupo("b");
    EXPECT_EQ(identado.ArquivoFormatoXML, "<a>\r\n<b>\r\n <b>\r\n");
}

TEST(Gerador, CnpjOrCpfByLength) {
    struct Caso {
        const char* numero;
        bool obrigatorio, zeros;
        const char* xml;
        QStringList alertas;
    };
    // Digits decide the element: 10 or 11 give CPF, 13 to 15 give CNPJ, and an empty required
    // number gives a zero-filled CNPJ without an alert. With zeros on, "1234567890" is padded to
    // 11 digits and then checked; with zeros off, "12345" stays short and raises a second alert
    // under both IDs. Fifteen digits are cut to 14 before the check. A number failing the check is
    // still written.
    const Caso casos[] = {
        {"123.456.789-09", true, true, "<CPF>12345678909</CPF>", {}},
        {"11.222.333/0001-81", true, true, "<CNPJ>11222333000181</CNPJ>", {}},
        {"", true, true, "<CNPJ>00000000000000</CNPJ>", {}},
        {"", false, true, "", {}},
        {"11222333000182", true, true, "<CNPJ>11222333000182</CNPJ>", {"C02/CNPJ " + kInvalido}},
        {"1234567891", true, true, "<CPF>01234567891</CPF>", {"C02a/CPF " + kInvalido}},
        {"1234567890", true, true, "<CPF>01234567890</CPF>", {}},
        {"12345", true, false, "<CPF>12345</CPF>", {"C02a/CPF " + kInvalido, "C02-C02a/CNPJ-CPF " + kInvalido}},
        {"1122233300018", true, false, "<CNPJ>1122233300018</CNPJ>",
         {"C02/CNPJ " + kInvalido, "C02-C02a/CNPJ-CPF " + kInvalido}},
        {"112223330001811", true, true, "<CNPJ>11222333000181</CNPJ>", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        TGerador g;
        // Shows which ID was used: C02 goes with CNPJ and C02a with CPF.
        g.Opcoes.FormatoAlerta = "%ID%/%TAG% %MSG%";
        g.wCampoCNPJCPF("C02", "C02a", c.numero, c.obrigatorio, c.zeros);
        EXPECT_EQ(g.ArquivoFormatoXML, c.xml);
        EXPECT_EQ(g.ListaDeAlertas, c.alertas);
    }
}

TEST(Gerador, AddressCnpjAndCpf) {
    TGerador g;
    g.Opcoes.FormatoAlerta = "%MSG%(%DESCRICAO%)";
    // An empty required number with 1058 raises three alerts in this order: invalid, no value,
    // invalid again. The description "CNPJ(MF)" comes from the generator, as the call passes none.
    g.wCampoCNPJ("E02", "", 1058, true);
    EXPECT_EQ(g.ArquivoFormatoXML, "<CNPJ/>");
    EXPECT_EQ(g.ListaDeAlertas, (QStringList{kInvalido + "(CNPJ(MF))", kNenhum + "(CNPJ(MF))", kInvalido + "(CNPJ(MF))"}));

    TGerador exterior;
    // With 3000 instead of 1058 the number is discarded, so "123" gives an empty element and no
    // alert, even though the field is required.
    exterior.wCampoCNPJ("E02", "123", 3000, true);
    exterior.wCampoCPF("E03", "", 3000, false);
    EXPECT_EQ(exterior.ArquivoFormatoXML, "<CNPJ/><CPF/>");
    EXPECT_TRUE(exterior.ListaDeAlertas.isEmpty());

    TGerador brasil;
    brasil.wCampoCPF("E03", "123.456.789-09", 1058, true);
    // The last argument matters only for an empty number: a given one is stripped of punctuation
    // and written even when optional.
    brasil.wCampoCNPJ("E02", "11.222.333/0001-81", 1058, false);
    EXPECT_EQ(brasil.ArquivoFormatoXML, "<CPF>12345678909</CPF><CNPJ>11222333000181</CNPJ>");
    EXPECT_TRUE(brasil.ListaDeAlertas.isEmpty());
}

TEST(Gerador, TxtOutputFromLayout) {
    TGerador g;
    // Each line begins with the ID of the group that emits it, and "¨" marks a place to be filled
    // by the field named before it.
    g.LayoutArquivoTXT = QStringList{U("<B01>B|cUF¨|nNF¨|"), U("<C01>EMIT|xNome¨|"), U("<E01>DEST|xNome¨|")};
    g.wGrupo("ide", "B01");
    g.wCampo(tcInt, "B02", "cUF", 2, 2, 1, 35);
    g.wCampo(tcInt, "B08", "nNF", 1, 9, 1, 12);
    g.wGrupo("/ide");
    g.wGrupo("emit", "C01");
    g.wCampo(tcStr, "C03", "xNome", 1, 60, 1, "Loja");
    g.wGrupo("/emit");
    // Opened and closed without a field, so its record keeps the "xNome¨" mark.
    g.wGrupo("dest", "E01");
    g.wGrupo("/dest");
    EXPECT_EQ(g.ArquivoFormatoTXT, U("<B01>B|35|12|\r<C01>EMIT|Loja|\r<E01>DEST|xNome¨|\r"));
    // Run after the last group, because it removes the records that still hold a mark, strips the
    // "<B01>" style IDs and turns "\r" into "\r\n". Doing so earlier would take away marks that
    // later fields need.
    g.gtAjustarRegistros("");
    // The record that received nothing goes; a long record name ends in lower case.
    EXPECT_EQ(g.ArquivoFormatoTXT, "B|35|12|\r\nEMIt|Loja|\r\n");
}

TEST(Gerador, SaveWritesTheCodePageAndALineBreak) {
    test::TestHome home;
    TGerador g;
    g.wTexto(U("<x>Pão</x>"));
    // Stops here on failure, since the next line reads the file back.
    ASSERT_TRUE(g.SalvarArquivo(home.File("saida.xml")));
    // The "ã" is one byte, E3, and not the two bytes of UTF-8; the line break is added on saving
    // and is not in the generator's text.
    EXPECT_EQ(home.Read("saida.xml"), QByteArray("<x>P\xE3o</x>\r\n"));
    // Missing folders are not created, and the failure arrives as an exception rather than as a
    // false result.
    EXPECT_THROW(g.SalvarArquivo(home.File("nao/existe/saida.xml")), Exception);
}
