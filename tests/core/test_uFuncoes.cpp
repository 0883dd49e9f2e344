/*
 * Covers the free-standing routines used across the program: checks of Brazilian tax numbers, text
 * alignment, masks and number tests, lists, station name and address, folders, message boxes and
 * the SAT log. Most tests run tables of input and expected result. Those that touch the outside
 * replace it first: a temporary home for files, a fixed clock for dates, scripted answers for
 * dialogs and a set host name for the station. That host name outlasts the call that sets it and
 * is cleared at the end of its test.
 */
#include "core/Exceptions.h"
#include "core/Helper.System.h"
#include "core/uClientDataSet.h"
#include "core/uFuncoes.h"
#include "platform/uHostInfo.h"
#include "support/FakeClock.h"
#include "support/ScriptedResponder.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>
#include <gtest/gtest.h>

using namespace zunfo;

namespace {
// Decodes the UTF-8 literals, which the cases with accents, superscripts and Arabic digits depend
// on.
QString S(const char* utf8) { return QString::fromUtf8(utf8); }
}  // namespace

// Both check digits come from weighted sums modulo 11. For 529982247 the weights 10 down to 2 give
// 295, remainder 9, so the first digit is 11 - 9 = 2; with that digit added and weights 11 down to
// 2 the sum is 347, remainder 6, so the second is 5. A remainder below 2 gives 0. In the
// alphanumeric CNPJ a letter counts as its character code minus 48, so A is 17, and lower case is
// read as upper case.
TEST(Documentos, CpfAndCnpjCheckDigitsFollowThePublicRules) {
    struct Caso {
        const char* texto;
        bool cpf;
        bool cnpj;
    } casos[] = {
        {"529.982.247-25", true, false},       // typed with its dots and dash
        {"52998224725", true, false},
        {"529.982.247-24", false, false},      // last digit changed
        {"529.982.247-35", false, false},      // first check digit changed
        {"123.456.789-09", true, false},       // first check digit from a remainder below 2
        {"111.444.777-35", true, false},
        {"529.982.247-2", false, false},       // 10 digits
        {"5299822472", false, false},
        {"529.982.247-250", false, false},     // 12 digits
        {"", false, false},
        {"11.222.333/0001-81", false, true},
        {"11222333000181", false, true},
        {"11.222.333/0001-80", false, false},  // last digit changed
        {"11.222.333/0001-91", false, false},  // first check digit changed
        {"33.000.167/0001-01", false, true},   // first check digit from a remainder below 2
        {"45.997.418/0001-53", false, true},
        {"1122233300018", false, false},       // 13 digits
        {"0000000000001", false, false},
        {"11.222.333/0001-82", false, false},  // what the customer check used to let through
        {"12.ABC.345/01DE-35", false, true},   // the alphanumeric CNPJ's published example
        {"12abc34501de35", false, true},
        {"12.ABC.345/01DE-36", false, false},
        {"12.ABC.345/01DE-3E", false, false},  // check digits are digits

    };
    // Each text goes through both checks, which also shows that a valid CPF is not taken for a
    // CNPJ, nor the reverse.
    for (const auto& c : casos) {
        EXPECT_EQ(ValidaCPF(S(c.texto)), c.cpf) << c.texto;
        EXPECT_EQ(ValidaCNPJ(S(c.texto)), c.cnpj) << c.texto;
    }
}

// The letter places the text: "E" puts the fill after it, "D" before it and "C" on both sides. For
// "AB" in width 5 the fill is 3 characters, one before and two after. The letter is
// case-sensitive, and an unknown one returns the text without fill.
TEST(Textos, AlinhaFillsToTheWidthByTheAlignmentLetter) {
    struct Caso {
        const char *texto, *letra;
        int largura;
        const char *preenchimento, *esperado;
    } casos[] = {
        {"AB", "C", 5, "*", "*AB**"},       // half the fill (rounded down) before
        {"AB", "C", 6, "*", "**AB**"},
        {"AB", "E", 5, "-x", "AB---"},      // only the first character of the fill
        {"AB", "D", 5, "0", "000AB"},
        {"AB", "X", 5, "*", "AB"},          // unknown letter
        {"AB", "e", 5, "*", "AB"},
        {"ABCDE", "D", 5, "*", "ABCDE"},    // already as long as the width
        {"ABCDEF", "E", 3, "*", "ABCDEF"},  // never cut
        {"7", "D", 3, "", "  7"},           // no fill text: blanks
        {"", "C", 3, ".", "..."},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Alinha(S(c.texto), S(c.letra), c.largura, S(c.preenchimento)), S(c.esperado))
            << c.texto << " " << c.letra << " " << c.largura;
}

// Accepts what fits a signed 32-bit integer, in decimal or in hexadecimal after "$" or "0x".
// Leading blanks and a sign are allowed, while a trailing blank is not, so text from a form may
// need trimming first. A prefix or a sign without digits is refused.
TEST(Textos, IsInteiroAcceptsWhatConvertsTo32Bits) {
    struct Caso {
        const char* texto;
        bool esperado;
    } casos[] = {
        {"0", true},           {"-15", true},         {"+7", true},          {"  42", true},
        {"2147483647", true},  {"-2147483648", true}, {"2147483648", false}, {"-2147483649", false},
        {"$FF", true},         {"0x1f", true},        {"$", false},          {"12a", false},
        {"1.5", false},        {"42 ", false},        {"", false},           {"  ", false},
        {"-", false},          {"١٢", false},  // Arabic-Indic digits are not decimal text here
    };
    for (const auto& c : casos) EXPECT_EQ(IsInteiro(S(c.texto)), c.esperado) << c.texto;
}

TEST(Textos, SmallTextRoutines) {
    // Zero is the value replaced by the default text, here an empty one; other numbers, negative
    // ones included, are written as they are.
    EXPECT_EQ(IntToStrDef(0, QString()), QString());
    EXPECT_EQ(IntToStrDef(0, S("-")), S("-"));
    EXPECT_EQ(IntToStrDef(7, QString()), S("7"));
    EXPECT_EQ(IntToStrDef(-3, S("x")), S("-3"));
    // Keeps the characters 0 to 9. The superscript two counts as a digit in Unicode but must be
    // dropped.
    EXPECT_EQ(SoNumeros(S("(11) 9876-5432 ramal ²3")), S("11987654323"));
    EXPECT_TRUE(IsVazio(S(" \t ")));
    EXPECT_FALSE(IsVazio(S(" a ")));
}

// Writes each character followed by a blank, and those not shown as themselves as "#" with their
// decimal code, so a control character from a device can be seen: code 2 before "00,150" becomes
// "#2 ". A real "#" stands alone with a blank after it, which tells it from a code. A blank in the
// text gives two blanks.
TEST(Textos, TextoCodigosShowsUnprintableCharactersAsCodes) {
    struct Caso {
        QString texto;
        const char* esperado;
    } casos[] = {
        {S("P+1"), "P + 1 "},
        {S("a~ !#&(_"), "a ~   ! # & ( _ "},
        {S("\"'`"), "#34 #39 #96 "},  // the quotes and the backquote as codes
        {QString(QChar(2)) + S("00,150") + QChar(3) + S("\r"), "#2 0 0 , 1 5 0 #3 #13 "},
        {S("é") + QChar(127), "#233 #127 "},
        {QString(), ""},
    };
    for (const auto& c : casos) EXPECT_EQ(TextoCodigos(c.texto), S(c.esperado)) << c.esperado;
}

// Takes the digits out of the value first and then walks the mask: a 9 takes the next digit, other
// characters are copied, and the mask ends at the first ";". The walk stops when a 9 finds no
// digit left, so "0131" does not reach the dash. Digits beyond the mask are dropped, as the ninth
// of "013101009".
TEST(Textos, AplicaMascaraPutsTheDigitsIntoTheMask) {
    struct Caso {
        const char *valor, *mascara, *esperado;
    } casos[] = {
        {"52998224725", "999.999.999-99", "529.982.247-25"},
        {"529.982.247-25", "999.999.999-99;0;_", "529.982.247-25"},  // the mask's settings are not copied
        {"(11)98765-4321", "(99) 99999-9999", "(11) 98765-4321"},
        {"01310100", "99999-999", "01310-100"},
        {"0131", "99999-999", "0131"},        // stops where the digits run out
        {"12", "(99)", "(12)"},               // closing characters after the last digit stay
        {"013101009", "99999-999", "01310-100"},
        {"abc-12.3", "", "123"},              // no mask: digits only
    };
    for (const auto& c : casos)
        EXPECT_EQ(AplicaMascara(S(c.valor), S(c.mascara)), S(c.esperado)) << c.valor << " " << c.mascara;
}

// The routine writes to the field just while the record is being inserted or edited, so it can be
// called from a change event or while browsing without altering stored data.
TEST(Textos, AplicaMascaraCampoOnlyRewritesAFieldBeingEdited) {
    TClientDataSet cds;
    cds.FieldDefs().append({S("cep"), TFieldType::ftString, 10});
    cds.CreateDataSet();
    cds.Append();
    cds.FieldByName(S("cep")).SetValue(S("01310100"));
    // The record is still in insertion after Append, so the field is rewritten. The masked text
    // has 9 characters and fits the field's 10.
    AplicaMascaraCampo(cds, S("cep"), S("99999-999;0;_"));
    EXPECT_EQ(cds.FieldByName(S("cep")).AsString(), S("01310-100"));
    cds.Post();
    cds.Edit();
    cds.FieldByName(S("cep")).SetValue(S("04538133"));
    cds.Post();
    AplicaMascaraCampo(cds, S("cep"), S("99999-999"));  // browsing: left as stored
    EXPECT_EQ(cds.FieldByName(S("cep")).AsString(), S("04538133"));
}

// Checks what type each argument gets in the list, as the list is later used by type. What cannot
// be converted, here a pointer and an enum value, becomes an unassigned item.
TEST(Arrays, ArrayVariantConvertsByKind) {
    enum Cor { Azul };
    int x = 1;
    const QVariantList v = ArrayVariant(5, true, 'S', 2.5, S("texto"), "literal", qint64(1) << 40, QVariant(), &x,
                                        QDate(2026, 1, 15), Azul);
    // Unassigned items still take their place, so the positions of the values after them do not
    // shift.
    ASSERT_EQ(v.size(), 11);
    // The type is compared as well as the value, because toInt alone would also succeed on a text
    // or a double.
    EXPECT_EQ(v[0].typeId(), QMetaType::Int);
    EXPECT_EQ(v[0].toInt(), 5);
    EXPECT_EQ(v[1].typeId(), QMetaType::Bool);
    EXPECT_EQ(v[2].typeId(), QMetaType::QString);  // a character is a one-letter text
    EXPECT_EQ(v[2].toString(), S("S"));
    EXPECT_EQ(v[3].typeId(), QMetaType::Double);
    EXPECT_EQ(v[4].toString(), S("texto"));
    EXPECT_EQ(v[5].toString(), S("literal"));
    // 1 << 40 does not fit 32 bits, so a conversion through int would lose it.
    EXPECT_EQ(v[6].toLongLong(), qint64(1) << 40);
    EXPECT_FALSE(v[7].isValid());
    EXPECT_FALSE(v[8].isValid());  // a pointer stays unassigned
    EXPECT_EQ(v[9].toDate(), QDate(2026, 1, 15));
    EXPECT_FALSE(v[10].isValid());
}

// Covers joining lists to text, membership and copying.
TEST(Arrays, JoiningAndMembership) {
    EXPECT_EQ(ArrayParaTexto({1, 22, 3}, S(", ")), S("1, 22, 3"));
    EXPECT_EQ(ArrayParaTexto({}, S(",")), QString());
    EXPECT_EQ(ListaParaTexto({S("a"), S("b "), S("c")}, false, S(";")), S("a;b ;c"));
    // With true the items go on lines of their own, the separator is ignored and the whole result
    // is trimmed. That removes the blank before "a" and the line left by the empty last item; with
    // false the blank inside "b " is kept.
    EXPECT_EQ(ListaParaTexto({S(" a"), S("b"), QString()}, true, S(";")), S("a\r\nb"));  // trimmed
    EXPECT_TRUE(IsValorNaLista(3, {1, 2, 3}));
    EXPECT_FALSE(IsValorNaLista(4, {1, 2, 3}));
    EXPECT_TRUE(IsValorNoArray(2, ArrayInteiro({1, 2})));
    EXPECT_FALSE(IsValorNoArray(2, {}));
    // Starts with an old entry to show that the copy replaces the list and does not add to it.
    QStringList destino{S("velho")};
    CopiaArrayString(ArrayString({S("x"), S("y")}), destino);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(destino, (QStringList{S("x"), S("y")}));
}

TEST(Estacao, NomeComputadorIsTheUpperCaseHostUnlessConfigIniNamesItCutTo15Characters) {
    test::TestHome home;
    // Without a setting the machine's real name applies, so the expected value is built here by
    // the same rule and not written out.
    const QString host = QSysInfo::machineHostName().toUpper().left(15);
    EXPECT_EQ(NomeComputador(), host);
    struct Caso {
        const char* host;  // empty: the machine's own
        const char* ini;
        const char* nome;
    } casos[] = {
        {"", "[GERAL]\r\nNOME_COMPUTADOR= Caixa01 \r\n", "Caixa01"},
        {"estacao-do-caixa-principal-pizzaria-0001", "", "ESTACAO-DO-CAIX"},  // 40 characters
        {"estacao-do-caixa-principal-pizzaria-0001", "[GERAL]\r\nNOME_COMPUTADOR=\r\n", "ESTACAO-DO-CAIX"},
        {"estacao-do-caixa-principal-pizzaria-0001", "[GERAL]\r\nNOME_COMPUTADOR=BALCAO\r\n", "BALCAO"},
        {"pdv", "[GERAL]\r\nNOME_COMPUTADOR=TERMINAL DO SALAO PRINCIPAL\r\n", "TERMINAL DO SAL"},
        {"pdv", "[GERAL]\r\nNOME_COMPUTADOR=TERMINAL 12345 X\r\n", "TERMINAL 12345"},  // no blank left at the cut
        {"pdv-01", "", "PDV-01"},
    };
    for (const Caso& c : casos) {
        // Set anew for each row; an empty text goes back to the machine's own name.
        platform::DefineHostName(S(c.host));
        // The file is rewritten in each pass, so a setting of the row before cannot remain. A name
        // from the file is trimmed and keeps its case, while the host name goes to upper case. The
        // cut to 15 is followed by another trim: "TERMINAL 12345 X" leaves 14 characters.
        home.Write(S("Config.ini"), c.ini);
        // One rule for the sale, cash and printer rows and for the code without a data module.
        EXPECT_EQ(NomeComputador(), S(c.nome)) << c.host << " " << c.ini;
        EXPECT_EQ(Helper::System::THelperSystem::doNomeComputador(), S(c.nome)) << c.host << " " << c.ini;
    }
    // The name set in the loop would otherwise stay in force for later tests in the same process.
    platform::DefineHostName(QString());
}

// An address passes through as it is and a name is resolved whatever its case. The pattern checks
// the dotted form alone, since the address found for the name depends on the machine. An empty
// name gives an empty text.
TEST(Estacao, IPDoComputadorGivesTheFirstIPv4InDottedForm) {
    EXPECT_EQ(IPDoComputador(S("127.0.0.1")), S("127.0.0.1"));
    const QRegularExpression ipv4(S("^\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}$"));
    EXPECT_TRUE(ipv4.match(IPDoComputador(S("LOCALHOST"))).hasMatch()) << IPDoComputador(S("LOCALHOST")).toStdString();
    EXPECT_EQ(IPDoComputador(QString()), QString());
}

TEST(Pastas, ListaArquivosNamesTheMatchingRegularFiles) {
    test::TestHome home;
    // The hidden file and the folder named sub.xml both end in ".xml" but must not be listed, nor
    // the file inside that folder.
    for (const char* f : {"xml/b.xml", "xml/A.XML", "xml/c.txt", "xml/semponto", "xml/.oculto.xml", "xml/sub.xml/d.xml"})
        home.Write(S(f), "x");
    const QString pasta = home.Path() + S("/xml");
    // Matching ignores case, and the names come back without their folder and sorted.
    EXPECT_EQ(ListaArquivos(pasta + S("/*.xml")), (QStringList{S("A.XML"), S("b.xml")}));
    EXPECT_EQ(ListaArquivos(S("xml\\*.XML")), (QStringList{S("A.XML"), S("b.xml")}));  // under the program folder
    // "*.*" means all names here, including one without a dot.
    EXPECT_EQ(ListaArquivos(pasta + S("/*.*")), (QStringList{S("A.XML"), S("b.xml"), S("c.txt"), S("semponto")}));
    EXPECT_TRUE(ListaArquivos(pasta + S("/nada/*.xml")).isEmpty());
}

// A path ending in either kind of slash is left alone; otherwise "/" is added, even to an empty
// text.
TEST(Pastas, IncluiBarraAndForcaDiretorio) {
    EXPECT_EQ(IncluiBarra(S("C:\\ZUNFO\\")), S("C:\\ZUNFO\\"));
    EXPECT_EQ(IncluiBarra(S("/opt/zunfo/")), S("/opt/zunfo/"));
    EXPECT_EQ(IncluiBarra(S("/opt/zunfo")), S("/opt/zunfo/"));
    EXPECT_EQ(IncluiBarra(QString()), S("/"));

    test::TestHome home;
    const QString nova = home.Path() + S("/a/b/c");
    // Three levels are missing at once, so the parents have to be created too.
    ForcaDiretorio(nova);
    EXPECT_TRUE(QDir(nova).exists());
    ForcaDiretorio(nova);  // already there
    ForcaDiretorio(S("Log\\SAT"));  // relative: under the program folder
    EXPECT_TRUE(QDir(home.Path() + S("/Log/SAT")).exists());
    // A regular file now stands where a parent folder would be needed, so creation has to fail on
    // any system.
    home.Write(S("arquivo"), "x");
    const QString impossivel = home.Path() + S("/arquivo/sub");
    try {
        ForcaDiretorio(impossivel);
        // Reached when no exception came. FAIL leaves the test by returning, so the catch below is
        // not involved.
        FAIL() << "no error for a folder under a file";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), S("Diretório \"") + impossivel + S("\" não encontrado."));
    }
}

// The default button is counted from 0 by the caller and from 1 in the request: 0 marks "Sim" as
// index 1 and 1 marks "Não" as index 2. The answer decides the result whatever the default was: 1
// is true, 2 is false.
TEST(Mensagens, ConfirmaAsksYesOrNoWithTheDefaultButtonGiven) {
    struct Caso {
        int botaoPadrao, resposta, indicePadrao;
        bool esperado;
    } casos[] = {{0, 1, 1, true}, {0, 2, 1, false}, {1, 1, 2, true}, {1, 2, 2, false}};
    for (const auto& c : casos) {
        // A new responder in each pass starts with an empty record, which is why exactly one
        // dialog is expected below.
        test::ScriptedResponder r;
        r.Answer(c.resposta);
        EXPECT_EQ(Confirma(S("Excluir o registro?"), S("Confirmação"), c.botaoPadrao), c.esperado);
        ASSERT_EQ(r.Modal().size(), 1);
        const DialogRequest q = r.Modal().first();
        EXPECT_EQ(q.kind, DialogRequest::Kind::MessageBox);
        EXPECT_EQ(q.title, S("Confirmação"));
        EXPECT_EQ(q.text, S("Excluir o registro?"));
        EXPECT_EQ(q.buttons, (QStringList{S("Sim"), S("Não")}));
        EXPECT_EQ(q.defaultIndex, c.indicePadrao);
    }
    test::ScriptedResponder r;
    // A message with a single OK button asks nothing, so no answer is queued for it.
    r.AllowNotices();
    Mensagem(S("Concluído."));
    ASSERT_EQ(r.Modal().size(), 1);
    EXPECT_EQ(r.Modal().first().buttons, QStringList{S("OK")});
    EXPECT_EQ(r.LastText(), S("Concluído."));
}

// The file name carries the day as ddMMyyyy, so the entry written after midnight opens a second
// file while the first keeps its two lines. The operation is padded with blanks to a fixed width;
// a longer name is not cut, and the text then follows it without a gap.
TEST(LogSat, LinesGoToTheDaysFileWithPaddedOperation) {
    test::TestHome home;
    test::FakeClock clock(QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9)));
    const QString pasta = home.Path() + S("/Log/SAT/");  // created when missing
    doGravaLogServerSAT(pasta, S("ENVIAR"), S("venda 12"));
    // The clock stands still unless moved, so the second line's 14:05:10 comes from this step.
    clock.Advance(1000);
    doGravaLogServerSAT(pasta, S("CONSULTAR_STATUS_OPERACIONAL_LONGO"), S("ok"));
    clock.SetNow(QDateTime(QDate(2026, 3, 8), QTime(0, 0, 1)));
    doGravaLogServerSAT(pasta, S("ENVIAR"), S("Ação"));
    doGravaLogServerSAT(pasta, S("RETORNO"), S("<CFe>\n</CFe>"));  // an answer of several lines
    // Compared as raw bytes, so the line ends and the encoding count too. In the second file each
    // accented letter is a single byte and the bare line feed inside the answer has become a
    // carriage return and line feed.
    EXPECT_EQ(home.Read(S("Log/SAT/ServerSAT_07032026.log")),
              QByteArray("07/03/2026 14:05:09  ENVIAR                        venda 12\r\n"
                         "07/03/2026 14:05:10  CONSULTAR_STATUS_OPERACIONAL_LONGOok\r\n"));
    EXPECT_EQ(home.Read(S("Log/SAT/ServerSAT_08032026.log")),
              QByteArray("08/03/2026 00:00:01  ENVIAR                        A\xe7\xe3o\r\n"  // Windows-1252
                         "08/03/2026 00:00:01  RETORNO                       <CFe>\r\n</CFe>\r\n"));
}
