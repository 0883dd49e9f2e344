// Price labels: the three layouts in PPLA and ZPL II, read back by a reader written here from
// the makers' public programming manuals (Argox PPLA, Zebra ZPL II) and received by a network
// printer on loopback; the label screen offscreen.
#include "ServicoFixture.h"

#include "core/uConfigIni.h"
#include "printing/forms/uEtiquetaForm.h"
#include "printing/uEtiquetas.h"
#include "printing/uZOReETQ.h"
#include "support/ImpressoraTcpFalsa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>

using namespace zunfo;
using namespace zunfo::printing;
using namespace zunfo::test;

namespace {

// One field of a label as the printer reads it: a text or a bar code, placed in millimetres.
struct Campo {
    QString tipo;  // "texto", "EAN13", "CODE39"
    QString fonte;
    // Read from the PPLA record these are one-digit multipliers; read from ZPL they are the
    // character width (multH) and height (multV) in dots.
    int multH = 0, multV = 0;
    double vertical = 0, horizontal = 0;
    QString dados;
    bool reverso = false;
    bool exibe = false;  // bar codes: digits printed
    // Wide and narrow bar, in the unit of the language read: single digits in PPLA, dots in ZPL.
    int largura = 0, fina = 0;
    double altura = 0;
    // Member-wise comparison, doubles included, so both readers must produce exact tenths or
    // halves of a millimetre for an expected field to match.
    bool operator==(const Campo&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show a field in a failed
// comparison; it must stay in the namespace of Campo, or failures print raw bytes.
void PrintTo(const Campo& c, std::ostream* os) {
    *os << c.tipo.toStdString() << " f" << c.fonte.toStdString() << " " << c.multH << "x" << c.multV << " @" << c.vertical
        << "," << c.horizontal << " '" << c.dados.toStdString() << "'" << (c.reverso ? " R" : "") << (c.exibe ? " D" : "")
        << " w" << c.largura << "/" << c.fina << " h" << c.altura;
}

struct Etiqueta {
    QList<Campo> campos;
    // Stays 0 when the label carries no copies command, which tells "not sent" apart from one
    // copy.
    int copias = 0;
};

// PPLA: STX L opens a label; records "1" + font + multipliers + "000" + row + column (0.1 mm,
// metric mode) + data; bar codes "1" + type letter (upper case prints the digits; F EAN-13,
// A Code 39) + wide + narrow + height (0.1 mm) + row + column + data; "A5"/"A2" inverse and
// normal print; "Qnnnn" copies; "E" prints.
QList<Etiqueta> lerPpla(const QByteArray& bytes) {
    QList<Etiqueta> r;
    Etiqueta atual;
    bool dentro = false, reverso = false;
    // Records are cut at line feeds alone, and A5, A2 and E are compared whole, so any extra byte
    // at the end of a line would keep it from being recognised.
    for (QByteArray l : bytes.split('\n')) {
        // The escape ends at 02 because L is not a hexadecimal digit: the prefix is two bytes, STX
        // and L.
        if (l.startsWith("\x02L")) {
            dentro = true;
            atual = {};
            continue;
        }
        // Printer settings sent outside a label are skipped, so the tests do not depend on them.
        if (!dentro) continue;
        if (l == "A5") reverso = true;
        else if (l == "A2") reverso = false;
        else if (l.startsWith('Q')) atual.copias = l.mid(1).toInt();
        else if (l == "E") {
            // A label counts when its E arrives; one cut off before that is dropped, and the size
            // checks of the tests then show it missing.
            r << atual;
            dentro = false;
        } else if (l.size() >= 15 && l.at(0) == '1') {
            // The fixed part is 15 characters, so a record of exactly 15 is a field with empty
            // data. For example "122200000300030ACUCAR" is font 2, multipliers 2 and 2, row 0030 =
            // 3.0 mm, column 0030 = 3.0 mm, then the text.
            Campo c;
            const char t = l.at(1);
            c.vertical = l.mid(7, 4).toInt() / 10.0;
            c.horizontal = l.mid(11, 4).toInt() / 10.0;
            c.dados = QString::fromLatin1(l.mid(15));
            if (QChar::fromLatin1(t).isLetter()) {
                // Any letter other than F, in either case, is read as Code 39, so another
                // symbology would show up here as CODE39.
                c.tipo = QChar::fromLatin1(t).toUpper() == QLatin1Char('F') ? QStringLiteral("EAN13") : QStringLiteral("CODE39");
                c.exibe = QChar::fromLatin1(t).isUpper();
                c.largura = l.mid(2, 1).toInt();
                c.fina = l.mid(3, 1).toInt();
                // The three characters that are filler in a text carry the bar height:
                // "1F2210001300050" gives wide 2, narrow 2, height 100 = 10.0 mm, row 13.0 mm and
                // column 5.0 mm.
                c.altura = l.mid(4, 3).toInt() / 10.0;
            } else {
                c.tipo = QStringLiteral("texto");
                c.fonte = QString(QChar::fromLatin1(t));
                c.multH = l.mid(2, 1).toInt();
                c.multV = l.mid(3, 1).toInt();
                // Inverse print is a mode of the label stream, not part of the record, so a text
                // takes the state left by the last A5 or A2.
                c.reverso = reverso;
            }
            atual.campos << c;
        }
    }
    return r;
}

// ZPL II: ^XA ... ^XZ is a label; a field runs from ^FO x,y (dots) to ^FS with ^A font
// orientation,height,width, ^FR inverse, ^BY narrow,ratio,height, ^BE (EAN-13) or ^B3
// (Code 39) with the interpretation line flag, ^FD data; ^PQ copies.
QList<Etiqueta> lerZpl(const QByteArray& bytes, int dpi) {
    // Rounds to the nearest half millimetre, because whole dots rarely give a round figure: at 203
    // dpi, 24 dots are 3.003 mm, doubled and rounded to 6, then halved to 3.0.
    const auto mm = [dpi](int pontos) { return qRound(pontos * 25.4 / dpi * 2) / 2.0; };
    QList<Etiqueta> r;
    const QString todo = QString::fromLatin1(bytes);
    // The piece before the first ^XA is dropped. A ^XA inside a product name would add a block
    // here, which is how a command leaking through the data becomes visible.
    for (const QString& bloco : todo.split(QStringLiteral("^XA")).mid(1)) {
        Etiqueta e;
        const QString corpo = bloco.section(QStringLiteral("^XZ"), 0, 0);
        for (const QString& campo : corpo.split(QStringLiteral("^FS"))) {
            const int fo = campo.indexOf(QStringLiteral("^FO"));
            // A piece without ^FO is not a field; the one after the last ^FS is where the copies
            // command is looked for.
            if (fo < 0) {
                const int pq = campo.indexOf(QStringLiteral("^PQ"));
                // The number must stand alone up to the line end: with further parameters after a
                // comma toInt would give 0.
                if (pq >= 0) e.copias = campo.mid(pq + 3).section(QLatin1Char('\n'), 0, 0).toInt();
                continue;
            }
            Campo c;
            // ^FO gives column before row, the reverse of the PPLA record, hence the crossed
            // assignment below.
            const QStringList xy = campo.mid(fo + 3).section(QLatin1Char('^'), 0, 0).split(QLatin1Char(','));
            c.horizontal = mm(xy.value(0).toInt());
            c.vertical = mm(xy.value(1).toInt());
            c.reverso = campo.contains(QStringLiteral("^FR"));
            // The piece was already cut at ^FS, so everything after ^FD is data; this relies on
            // the field having a ^FD.
            c.dados = campo.mid(campo.indexOf(QStringLiteral("^FD")) + 3);
            const int a = campo.indexOf(QStringLiteral("^A"));
            const int be = campo.indexOf(QStringLiteral("^BE"));
            const int b3 = campo.indexOf(QStringLiteral("^B3"));
            // Bar codes are tested before ^A, so a field that carries both commands is read as a
            // bar code.
            if (be >= 0 || b3 >= 0) {
                c.tipo = be >= 0 ? QStringLiteral("EAN13") : QStringLiteral("CODE39");
                const QStringList by = campo.mid(campo.indexOf(QStringLiteral("^BY")) + 3).section(QLatin1Char('^'), 0, 0).split(QLatin1Char(','));
                c.fina = by.value(0).toInt();
                // ZPL gives the wide bar as a ratio of the narrow one: narrow 2 with ratio 2.0
                // becomes 4, the value the expected fields use.
                c.largura = qRound(by.value(0).toInt() * by.value(1).toDouble());
                // Parameters after the command, orientation at index 0. ^B3 has one more before
                // the height, which shifts height and digits flag from 1 and 2 to 2 and 3.
                const QStringList p = campo.mid((be >= 0 ? be : b3) + 3).section(QLatin1Char('^'), 0, 0).split(QLatin1Char(','));
                // ^BE o,h,f,g and ^B3 o,e,h,f,g
                c.altura = mm((be >= 0 ? p.value(1) : p.value(2)).toInt());
                c.exibe = (be >= 0 ? p.value(2) : p.value(3)) == QLatin1String("Y");
            } else if (a >= 0) {
                c.tipo = QStringLiteral("texto");
                c.fonte = campo.mid(a + 2, 1);
                // For "^A0N,60,60" the font is the character after ^A, and the list is N, 60, 60:
                // height first, then width.
                const QStringList p = campo.mid(a + 3).section(QLatin1Char('^'), 0, 0).split(QLatin1Char(','));
                c.multV = p.value(1).toInt();
                c.multH = p.value(2).toInt();
            }
            e.campos << c;
        }
        r << e;
    }
    return r;
}

// Builds an expected text. The arguments run horizontal before vertical for the size, but row (y)
// before column (x) for the position.
Campo texto(const char* fonte, int h, int v, double y, double x, const QString& dados, bool reverso = false) {
    Campo c;
    c.tipo = QStringLiteral("texto");
    c.fonte = QLatin1String(fonte);
    c.multH = h;
    c.multV = v;
    c.vertical = y;
    c.horizontal = x;
    c.dados = dados;
    c.reverso = reverso;
    return c;
}

// Builds an expected bar code, wide bar before narrow and row before column; font and multipliers
// keep their defaults, as the readers leave them.
Campo barras(const char* tipo, int larga, int fina, double y, double x, const QString& dados, double altura, bool exibe) {
    Campo c;
    c.tipo = QLatin1String(tipo);
    c.largura = larga;
    c.fina = fina;
    c.vertical = y;
    c.horizontal = x;
    c.dados = dados;
    c.altura = altura;
    c.exibe = exibe;
    return c;
}

class Etiquetas : public ServicoImpressaoTest {
protected:
    void SetUp() override {
        ServicoImpressaoTest::SetUp();
        // The rows below use fixed ids, so leftovers of an earlier test would clash with them.
        TestDatabase::Truncate({"materiais", "categoria", "unidades"});
        TestDatabase::Exec("INSERT INTO categoria (cat_001, emp_001, cat_002) VALUES (1, 1, 'BEBIDAS'), (2, 1, 'MERCEARIA')");
        TestDatabase::Exec("INSERT INTO unidades (uni_001, emp_001, uni_002, uni_003) VALUES (1, 1, 'UNIDADE', 'UN')");
        // Each row serves a case: accents and a valid GTIN; no GTIN and a name of 30 characters; a
        // status that keeps the product off the list; a name with ZPL commands, a code with
        // letters and a GTIN that is too short.
        TestDatabase::Exec(
            "INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, gtin, mat_008, cat_001, uni_001, sit_001) VALUES "
            "(1, 1, 'AÇÚCAR CRISTAL 1KG', '101', '7891000100103', 4.5, 2, 1, 4), "
            "(2, 1, 'REFRIGERANTE COLA GARRAFA 2L X', '102', '', 1234.9, 1, 1, 4), "
            "(3, 1, 'PRODUTO INATIVO', '103', '', 1, 1, 1, 3), "
            "(4, 1, 'AGUA ^XA~JR TESTE', 'ABC-4', '123', 2, 1, 1, 4)");
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test waits
        // for a printer that is not listening.
        ASSERT_TRUE(tcp.Escutando());
    }

    // Labels of one product through the loopback printer.
    QByteArray imprime(TZOReETQModelo modelo, int layout, int produto, int qtde, int usarCodigo = 0) {
        TConfigEtiqueta c;
        c.Impressora = tcp.TextoPorta();
        c.Linguagem = static_cast<int>(modelo);
        c.ModeloEtiqueta = layout;
        c.UsarCodigo = usarCodigo;
        // An empty search text with the "all" category gives the complete list that the product
        // indexes refer to.
        QList<TProdutoEtiqueta> ps = TEtiquetas::Produtos(QString(), QString::fromLatin1(TEtiquetas::kTodas));
        // The selection is cleared first so that the job holds the one product asked for, whatever
        // the list marks by default.
        for (TProdutoEtiqueta& p : ps) p.Selecionado = false;
        // The index follows byte order of the UTF-8 names: G is 0x47 and Ç starts with 0xC3, so
        // AGUA comes before AÇÚCAR.
        TProdutoEtiqueta& p = ps[produto];
        p.Selecionado = true;
        p.Qtde = qtde;
        TZOReETQ etq;
        // The printer keeps the bytes of every job of the test, so the start of this one is noted
        // before printing and cut off at the end.
        const qsizetype antes = tcp.Recebido().size();
        // Must be read before Imprimir, otherwise the new connection could already be counted and
        // the wait below would expect one too many.
        const int conexoes = tcp.Conexoes();
        TEtiquetas(etq).Imprimir(ps, c);
        // Each print is one connection: read to its end, not cut at a pause of a loaded machine.
        if (!tcp.EsperarEncerradas(conexoes + 1)) tcp.EsperarSilencio(60, 3000);
        return tcp.Recebido().mid(antes);
    }

    ImpressoraTcpFalsa tcp;
};

// Products by name (byte order): 0 AGUA, 1 AÇÚCAR, 2 REFRIGERANTE.
constexpr int kAgua = 0, kAcucar = 1, kRefri = 2;

// Prints two labels of the same product in each layout and compares the whole field list, so the
// order in which fields are sent matters as well as their values.
TEST_F(Etiquetas, TheThreeLayoutsInPplaReadBackWithTheirFieldsPositionsFontsAndCodes) {
    const QString preco = QStringLiteral("R$ 4,50");
    // In layout 1 the name has 18 characters and fits the first line, so the second line is still
    // sent, empty. Its price is padded with spaces on both sides, and the last field is a run of
    // 19 spaces.
    struct {
        int layout;
        QList<Campo> campos;
    } casos[] = {
        {0,
         {texto("2", 2, 2, 3, 3, QStringLiteral("ACUCAR CRISTAL 1KG")),
          texto("2", 2, 1, 8, 3, QStringLiteral("MERCEARIA | UN")),
          barras("EAN13", 2, 2, 13, 5, QStringLiteral("7891000100103"), 10, true),
          texto("3", 3, 2, 18, 33, QStringLiteral("R$")), texto("3", 4, 4, 11, 51, QStringLiteral("4,50"))}},
        {1,
         {texto("2", 1, 1, 2, 27, QStringLiteral("ACUCAR CRISTAL 1KG"), true), texto("2", 1, 1, 5, 27, QString(), true),
          texto("3", 1, 1, 8, 27, QStringLiteral("     R$ 4,50      ")),
          barras("EAN13", 2, 2, 12, 30, QStringLiteral("7891000100103"), 7, true),
          texto("3", 1, 1, 20, 27, QString(19, QLatin1Char(' ')))}},
        {2, {}},
    };
    // Two labels were asked for, yet the three columns are expected filled: this layout prints
    // whole rows.
    for (int coluna : {1, 35, 70})
        casos[2].campos << texto("2", 1, 1, 2, coluna, QStringLiteral("ACUCAR CRISTAL 1KG")) << texto("2", 1, 2, 5, coluna, preco)
                        << barras("EAN13", 2, 2, 13, coluna, QStringLiteral("7891000100103"), 7, true);
    for (const auto& c : casos) {
        const QList<Etiqueta> e = lerPpla(imprime(TZOReETQModelo::etqPpla, c.layout, kAcucar, 2));
        ASSERT_EQ(e.size(), c.layout == 2 ? 1 : 1) << c.layout;
        EXPECT_EQ(e.first().campos, c.campos) << c.layout;
        // Layouts 0 and 1 leave the quantity to the printer's copies command; layout 2 has already
        // turned it into rows, so each row is printed once.
        EXPECT_EQ(e.first().copias, c.layout == 2 ? 1 : 2) << c.layout;
    }
}

// The same product and quantity as the PPLA test, but with other fonts, positions and field order,
// so the two tables cannot be shared.
TEST_F(Etiquetas, TheThreeLayoutsInZplReadBackWithTheirFieldsPositionsFontsAndCodes) {
    struct {
        int layout;
        QList<Campo> campos;
    } casos[] = {
        {0,
         {texto("0", 60, 60, 3, 3, QStringLiteral("ACUCAR CRISTAL 1KG")),
          texto("0", 60, 60, 8, 3, QStringLiteral("MERCEARIA | UN")),
          barras("EAN13", 4, 2, 13, 5, QStringLiteral("7891000100103"), 10, true),
          texto("A", 100, 100, 18, 32, QStringLiteral("R$")), texto("A", 120, 120, 15, 50, QStringLiteral("4,50"))}},
        {1,
         {texto("0", 60, 60, 3, 3, QStringLiteral("ACUCAR CRISTAL 1KG")), texto("0", 60, 60, 8, 3, QString()),
          texto("A", 120, 120, 15, 50, QStringLiteral("4,50")),
          barras("EAN13", 4, 2, 13, 5, QStringLiteral("7891000100103"), 10, true),
          texto("A", 100, 100, 18, 32, QStringLiteral("R$"))}},
        {2, {}},
    };
    // Columns are 36 mm apart here, and price and bar code sit 1 mm to the right of the name.
    for (int coluna : {1, 37, 73})
        casos[2].campos << texto("0", 20, 20, 3, coluna, QStringLiteral("ACUCAR CRISTAL 1KG"))
                        << texto("0", 30, 30, 7, coluna + 1, QStringLiteral("R$ 4,50"))
                        << barras("EAN13", 4, 2, 11, coluna + 1, QStringLiteral("7891000100103"), 7, true);
    for (const auto& c : casos) {
        // imprime sets no resolution, so this reads the default back; 203 dpi is what turns the
        // received dots into the expected millimetres.
        const QList<Etiqueta> e = lerZpl(imprime(TZOReETQModelo::etqZPLII, c.layout, kAcucar, 2), 203);
        ASSERT_EQ(e.size(), 1) << c.layout;
        EXPECT_EQ(e.first().campos, c.campos) << c.layout;
        EXPECT_EQ(e.first().copias, c.layout == 2 ? 1 : 2) << c.layout;
    }
}

// Quantities are rounded up to rows of three: 4 labels need 2 rows, while 3 labels and 1 label
// need 1.
TEST_F(Etiquetas, ThreeColumnsPrintRowsOfThreeAndLongNamesSplitAt22OnBothSets) {
    EXPECT_EQ(lerPpla(imprime(TZOReETQModelo::etqPpla, 2, kAcucar, 4)).size(), 2);
    EXPECT_EQ(lerPpla(imprime(TZOReETQModelo::etqPpla, 2, kAcucar, 3)).size(), 1);
    EXPECT_EQ(lerZpl(imprime(TZOReETQModelo::etqZPLII, 2, kAcucar, 4), 203).size(), 2);
    EXPECT_EQ(lerZpl(imprime(TZOReETQModelo::etqZPLII, 2, kAcucar, 1), 203).size(), 1);

    const QString nome = QStringLiteral("REFRIGERANTE COLA GARRAFA 2L X");
    // Guards the test data: a name of 22 characters or fewer would leave the second line empty and
    // the split unproved. Here 22 go to the first line, "REFRIGERANTE COLA GARR", and 8 to the
    // second, "AFA 2L X".
    ASSERT_EQ(nome.size(), 30);
    const QList<Etiqueta> a = lerPpla(imprime(TZOReETQModelo::etqPpla, 1, kRefri, 1));
    ASSERT_EQ(a.size(), 1);
    EXPECT_EQ(a.first().campos.at(0).dados, nome.left(22));
    EXPECT_EQ(a.first().campos.at(1).dados, nome.mid(22));
    const QList<Etiqueta> z = lerZpl(imprime(TZOReETQModelo::etqZPLII, 1, kRefri, 1), 203);
    ASSERT_EQ(z.size(), 1);
    EXPECT_EQ(z.first().campos.at(0).dados, nome.left(22));
    EXPECT_EQ(z.first().campos.at(1).dados, nome.mid(22));
}

TEST_F(Etiquetas, ACodeIsHiddenWhenEmptyEan13WhenAValidGtinAndCode39Otherwise) {
    // Without a GTIN: empty, no digits; by product code: Code 39 shown.
    const Campo semGtin = lerPpla(imprime(TZOReETQModelo::etqPpla, 0, kRefri, 1)).first().campos.at(2);
    // The field is still sent when there is no code, with empty data and no digits, so the later
    // fields keep their index.
    EXPECT_EQ(semGtin, barras("EAN13", 2, 2, 13, 5, QString(), 10, false));
    // The last argument switches from the GTIN to the product code, here "102".
    const Campo porCodigo = lerZpl(imprime(TZOReETQModelo::etqZPLII, 0, kRefri, 1, 1), 203).first().campos.at(2);
    EXPECT_EQ(porCodigo.tipo, "CODE39");
    EXPECT_EQ(porCodigo.dados, "102");
    EXPECT_TRUE(porCodigo.exibe);
    // Three columns with the product code also print the code's digits under each label.
    const QList<Campo> tres = lerZpl(imprime(TZOReETQModelo::etqZPLII, 2, kRefri, 1, 1), 203).first().campos;
    // Four fields in each of three columns, although one label was asked for; the fourth is the
    // code as text.
    EXPECT_EQ(tres.size(), 12);
    EXPECT_EQ(tres.at(3), texto("0", 20, 20, 18, 2, QStringLiteral("102")));
    EXPECT_EQ(tres.at(2).altura, 50) << "Code 39 on the second set is 50 high";

    // The check digit decides the third and fourth rows: the first 12 digits weighted 1 and 3 in
    // turn add up to 47, so the digit must be 3. Ending in 4, or with 12 digits only, the code
    // falls back to Code 39. Blanks count as empty.
    const struct {
        const char* codigo;
        TZOReETQBarraTipo tipo;
        bool exibe;
    } tabela[] = {{"", TZOReETQBarraTipo::barEAN13, false},          {"   ", TZOReETQBarraTipo::barEAN13, false},
                  {"7891000100103", TZOReETQBarraTipo::barEAN13, true}, {"7891000100104", TZOReETQBarraTipo::barCode39, true},
                  {"789100010010", TZOReETQBarraTipo::barCode39, true}, {"ABC-4", TZOReETQBarraTipo::barCode39, true}};
    for (const auto& t : tabela) {
        // Both are output arguments without a starting value, so the call has to set them on every
        // path.
        TZOReETQBarraTipo tipo;
        bool exibe;
        TEtiquetas::doVerificaExibicaoCodigo(QLatin1String(t.codigo), tipo, exibe);
        EXPECT_EQ(tipo, t.tipo) << t.codigo;
        EXPECT_EQ(exibe, t.exibe) << t.codigo;
    }
}

TEST_F(Etiquetas, NamesLoseTheLanguagesCommandCharactersAndAccents) {
    const QByteArray zpl = imprime(TZOReETQModelo::etqZPLII, 0, kAgua, 1);
    // Each command character becomes one space rather than vanishing, so the length is kept: "
    // ^XA~JR" turns into two spaces, XA, a space and JR.
    EXPECT_EQ(lerZpl(zpl, 203).first().campos.at(0).dados, QStringLiteral("AGUA  XA JR TESTE"));
    // Checks the raw bytes too: a single ^XA means that the name did not open a second label.
    EXPECT_EQ(zpl.count("^XA"), 1) << zpl.toStdString();
    EXPECT_FALSE(zpl.contains("~JR"));
    // The characters replaced differ by language: caret and tilde, quote and backslash, or control
    // bytes such as STX and carriage return. Accented letters lose the accent and keep their
    // place.
    const struct {
        TZOReETQModelo modelo;
        const char* entrada;
        const char* saida;
    } tabela[] = {
        {TZOReETQModelo::etqZPLII, "^FS~JA", " FS JA"},     {TZOReETQModelo::etqEscLabel, "A^B", "A B"},
        {TZOReETQModelo::etqEpl2, "A\"B\\C", "A B C"},     {TZOReETQModelo::etqTSPL, "\"X\"", " X "},
        {TZOReETQModelo::etqPplb, "PÃO\"", "PAO "},       {TZOReETQModelo::etqPpla, "L1\x02\rE", "L1  E"},
        {TZOReETQModelo::etqPpla, "AÇÚCAR ÉÀ", "ACUCAR EA"},
    };
    for (const auto& t : tabela)
        EXPECT_EQ(TZOReETQ::TextoSeguro(t.modelo, QString::fromUtf8(t.entrada)), QString::fromUtf8(t.saida)) << t.entrada;
}

TEST_F(Etiquetas, OtherLanguagesUseTheSecondSetAtTheirOwnDots) {
    // "R$" of the gondola label: 18, 33 mm on the first set, 18, 32 on the second.
    const struct {
        TZOReETQModelo modelo;
        const char* linha;
    } tabela[] = {
        {TZOReETQModelo::etqPplb, "A264,144,0,3,3,2,N,\"R$\""},
        {TZOReETQModelo::etqEpl2, "A256,144,0,4,3,3,N,\"R$\""},
        {TZOReETQModelo::etqTSPL, "TEXT 256,144,\"4\",0,3,3,\"R$\""},
        {TZOReETQModelo::etqEscLabel, "^FO256,144^AAN,100,100^FDR$^FS"},
    };
    for (const auto& t : tabela) EXPECT_TRUE(imprime(t.modelo, 0, kAcucar, 1).contains(t.linha)) << t.linha;
    // Without a language nothing is sent.
    TConfigEtiqueta c;
    // Linguagem keeps its default, and the port is valid, so the missing language is what makes
    // the call throw.
    c.Impressora = tcp.TextoPorta();
    c.ModeloEtiqueta = 0;
    TZOReETQ etq;
    EXPECT_THROW(TEtiquetas(etq).Testar(TEtiquetas::Produtos(QString(), QString()).first(), c), Exception);
}

// Follows one form through its whole cycle: defaults, search, test print, real print, clearing and
// a failed print. Later steps depend on the rows and settings left by earlier ones.
TEST_F(Etiquetas, TheScreenListsActiveProductsPrintsTheTickedOnesAndOnlyPrintingSavesTheSettings) {
    dialogs.AllowNotices();
    TfrmEtiqueta f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Impressão de Etiquetas"));
    EXPECT_EQ(f.cbCategoria->itemText(0), QStringLiteral("(TODAS)"));
    // The entry for all plus the two categories stored by SetUp.
    EXPECT_EQ(f.cbCategoria->count(), 3);
    // Four products are stored, but the inactive one is not listed.
    EXPECT_EQ(f.cdsProdutos->rowCount(), 3);
    EXPECT_EQ(f.cbModelo->count(), 7);
    EXPECT_EQ(f.cbDPI->count(), 3);
    EXPECT_EQ(f.cbPaginaCodigo->count(), 7);
    EXPECT_EQ(f.cbTipoEtiqueta->currentIndex(), -1);
    EXPECT_EQ(f.edtTemperatura->value(), 10);
    EXPECT_TRUE(f.ckLimparMemoria->isChecked());
    EXPECT_TRUE(f.rbGtin->isChecked());
    // The buttons are looked up by object name, so renaming one in the form breaks this check.
    for (const char* nome : {"btnPesquisar", "btnTestar", "btnImprimir", "btnLimpar"})
        EXPECT_NE(f.findChild<QPushButton*>(QLatin1String(nome)), nullptr) << nome;

    f.edtPesquisa->setText(QStringLiteral("REFRI"));
    f.btnPesquisar->click();
    EXPECT_EQ(f.cdsProdutos->rowCount(), 1);
    f.edtPesquisa->clear();
    f.cbCategoria->setCurrentText(QStringLiteral("BEBIDAS"));
    f.btnPesquisar->click();
    // The search leaves AGUA in row 0 and REFRIGERANTE in row 1; the steps below address row 1 by
    // number.
    EXPECT_EQ(f.cdsProdutos->rowCount(), 2);

    f.cbPorta->setCurrentText(tcp.TextoPorta());
    // The enum value is used as the index, so the items of the list must keep the order of the
    // enum.
    f.cbModelo->setCurrentIndex(static_cast<int>(TZOReETQModelo::etqZPLII));
    f.cbTipoEtiqueta->setCurrentIndex(0);
    f.btnTestar->click();
    tcp.EsperarSilencio(60, 3000);
    EXPECT_EQ(lerZpl(tcp.Recebido(), 203).size(), 1) << "the current row, ticked or not";
    // The fallback -1 cannot come from a saved choice of label type, so reading it back proves
    // that the key was not written.
    EXPECT_EQ(TConfigIni::LeInteger(QStringLiteral("ETIQUETA"), QStringLiteral("MODELO_ETIQUETA"), -1), -1)
        << "testing saves nothing";

    // Column 0 holds the tick and column 1 the quantity.
    f.cdsProdutos->item(1, 0)->setCheckState(Qt::Checked);
    f.cdsProdutos->item(1, 1)->setData(2, Qt::EditRole);
    f.btnImprimir->click();
    tcp.EsperarSilencio(60, 3000);
    const QList<Etiqueta> todas = lerZpl(tcp.Recebido(), 203);
    // The printer still holds the label of the test print, so the total is 2: that one and a
    // single label with two copies.
    ASSERT_EQ(todas.size(), 2);
    EXPECT_EQ(todas.last().copias, 2);
    EXPECT_EQ(todas.last().campos.first().dados, QStringLiteral("REFRIGERANTE COLA GARRAFA 2L X"));
    EXPECT_EQ(TConfigIni::LeInteger(QStringLiteral("ETIQUETA"), QStringLiteral("MODELO_ETIQUETA"), -1), 0);
    EXPECT_EQ(TConfigIni::LeString(QStringLiteral("ETIQUETA"), QStringLiteral("IMPRESSORA"), QString()), tcp.TextoPorta());

    f.btnLimpar->click();
    EXPECT_EQ(f.cdsProdutos->item(1, 0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(f.cdsProdutos->item(1, 1)->data(Qt::EditRole).toInt(), 1);
    // Stops here if no dialog was recorded, because last() on an empty list is not allowed.
    ASSERT_FALSE(dialogs.Requests().isEmpty());
    EXPECT_EQ(dialogs.Requests().last().text, QStringLiteral("Campos limpos com sucesso."));

    // A printer that cannot be reached shows "ERRO".
    f.cbPorta->setCurrentText(QStringLiteral("TCP:127.0.0.1:1"));
    f.btnImprimir->click();
    EXPECT_EQ(dialogs.Requests().last().title, QStringLiteral("ERRO"));
}

}  // namespace
