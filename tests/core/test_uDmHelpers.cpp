/*
 * Exercises the helpers of TdmHelpers: text and code cleaning, number cutting and progress texts,
 * copying a query into an editable table, and picture and QR code output. Most tests are tables of
 * input and expected result; the picture tests write real files under a temporary home and read
 * them back from disk. Failures are expected as exceptions, either of a given type or through
 * ErroDe, which turns them into their message. The locale test changes settings of the whole
 * process and has to put them back, and the copy test needs a database.
 */
#include "core/Exceptions.h"
#include "core/uClientDataSet.h"
#include "core/uDmHelpers.h"
#include "core/uPaths.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLocale>
#include <QPainter>
#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <string>

using namespace zunfo;

namespace {
// The literals here are UTF-8, so accents have to be decoded as such and not as single bytes.
QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// A JPEG (or other format) picture of the given size, written under the test's folder.
QString GravaImagem(const test::TestHome& home, const QString& nome, int w, int h, const char* formato = "JPG") {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(qRgb(200, 40, 40));
    const QString arquivo = home.File(nome);
    // A failed save marks the test as failed but does not stop it: the path is returned all the
    // same.
    EXPECT_TRUE(img.save(arquivo, formato)) << nome.toStdString();
    return arquivo;
}

// Asks the written file for its size, so a check does not rest on what the helper says it did.
QSize TamanhoDoArquivo(const QString& arquivo) { return QImageReader(arquivo).size(); }

// Gives the message of a thrown Exception, or an empty text when nothing was thrown. Other
// exception types are not caught and end the test as an error.
QString ErroDe(const std::function<void()>& acao) {
    try {
        acao();
    } catch (const Exception& e) {
        return e.message();
    }
    return QString();
}
}  // namespace

// Dots, dashes, slashes, backslashes, brackets, blanks, underscores, asterisks, commas and "#" are
// dropped; letters and digits keep their order.
TEST(DmTextos, LimparStringRemovesMaskCharacters) {
    struct Caso {
        const char *entrada, *esperado;
    } casos[] = {
        {"11.222.333/0001-81", "11222333000181"},
        {"(11) 9876-5432", "1198765432"},
        {"01310-100", "01310100"},
        {"a_b\\c*d,e#f", "abcdef"},
        {"+55 11", "+5511"},  // "+" is not a mask character here
        {"", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(TdmHelpers::LimparString(S(c.entrada)), S(c.esperado)) << c.entrada;
}

// The replacement covers a fixed set of accented letters, not accents in general: "à" becomes "a",
// while "è", "ì", "î", "ò", "ù" and "ñ" stay as they are.
TEST(DmTextos, AccentsDigitsAndCodes) {
    struct Caso {
        const char *entrada, *esperado;
    } acentos[] = {
        {"Ação", "Acao"},
        {"è", "è"},
        {"ìîòùñ", "ìîòùñ"},
        {"àâêôûãõáéíóúçü", "aaeouaoaeioucu"},
        {"ÀÂÊÔÛÃÕÁÉÍÓÚÇÜ", "AAEOUAOAEIOUCU"},
        {"PÃO DE QUEIJO à moda", "PAO DE QUEIJO a moda"},
    };
    for (const auto& c : acentos) EXPECT_EQ(TdmHelpers::doRemoveAcentos(S(c.entrada)), S(c.esperado)) << c.entrada;

    EXPECT_EQ(TdmHelpers::Numerosletras(S("A10")), S("AAJ"));
    EXPECT_EQ(TdmHelpers::Numerosletras(S("0123456789-x")), S("JABCDEFGHI-x"));

    struct CasoCodigo {
        const char *entrada, *esperado;
    } codigos[] = {
        {"  01 - Dinheiro  ", "01"},
        {"17 - Pagamento Instântaneo (PIX) - Dinâmico", "17"},
        {"  123  ", "123"},
        {"-sem código", ""},
        {"", ""},
    };
    // The code is the trimmed text before the first dash, so a second dash in the description does
    // no harm. Without a dash the whole trimmed text is the code, and a leading dash leaves it
    // empty.
    for (const auto& c : codigos) EXPECT_EQ(TdmHelpers::LeCodigo(S(c.entrada)), S(c.esperado)) << c.entrada;
}

// The text is in red, green, blue order and the number holds them the other way round: "b7472a"
// gives 0x2A47B7. Of a longer text the first six digits count, so "FF00FF00" is read as FF00FF.
// Lower case is accepted.
TEST(DmTextos, HexToTColorPutsRedInTheLowByte) {
    struct Caso {
        const char* cor;
        int esperado;
    } casos[] = {
        {"FF0000", 255}, {"00FF00", 0x00FF00}, {"0000FF", 0xFF0000}, {"b7472a", 0x2A47B7}, {"FF00FF00", 0xFF00FF},
    };
    for (const auto& c : casos) EXPECT_EQ(TdmHelpers::HexToTColor(S(c.cor)), c.esperado) << c.cor;
    // "+1FFFF" and "FF 0FF" have the right length, but a sign or a blank is not a hexadecimal
    // digit and must be refused like any other letter.
    for (const char* ruim : {"GG0000", "FF00", "", "+1FFFF", "FF 0FF"})
        EXPECT_THROW(TdmHelpers::HexToTColor(S(ruim)), EConvertError) << ruim;
}

// The cut is made on the number's text of 15 significant digits, not on its binary value. That is
// why 0.58 * 100, stored slightly below 58, gives 58 with no decimals and not 57. Negative values
// are cut towards zero, -0.999 to -0.9, and a negative number of decimals acts like 0.
TEST(DmNumeros, TruncaCutsTheDecimalTextWithoutRounding) {
    struct Caso {
        double valor;
        int decimais;
        double esperado;
    } casos[] = {
        {2.999, 2, 2.99},
        {5, 2, 5},
        {12.3456, 2, 12.34},
        {12.999, 0, 12},
        {-0.999, 1, -0.9},
        {0.1 + 0.2, 2, 0.3},   // the 15-digit text is "0.3", not 0.30000000000000004
        {1.005, 2, 1.0},       // no rounding up, whatever the binary value
        {2.675, 2, 2.67},
        {0.58 * 100, 0, 58},   // 57.99999999999999 reads "58"
        {123456789.987654, 3, 123456789.987},
        {1.5e-7, 2, 0},        // tiny values have no exponent text to trip on
        {1.5e20, 2, 1.5e20},
        {7.25, -1, 7},
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(TdmHelpers::Trunca(c.valor, c.decimais), c.esperado) << c.valor << " " << c.decimais;
}

// Covers the two texts shown while something is being transferred. The percentage is current over
// maximum, rounded to a whole number: 1 of 8 is 12.5 and shows "13%". A maximum of 0 gives "0%",
// so the division must not be attempted.
TEST(DmNumeros, ProgressTexts) {
    struct Porcentagem {
        double maximo, atual;
        const char* esperado;
    } porcentagens[] = {
        {200, 50, "25%"}, {3, 1, "33%"}, {8, 1, "13%"},  // 12.5 rounds up
        {3, 2, "67%"},    {100, 100, "100%"}, {200, 0, "0%"},
        {0, 10, "0%"},    // size not known yet
    };
    for (const auto& c : porcentagens)
        EXPECT_EQ(TdmHelpers::doRetornaPorcentagem(c.maximo, c.atual), S(c.esperado)) << c.maximo << " " << c.atual;

    struct Bytes {
        double bytes;
        const char* esperado;
    } bytes[] = {
        {1572864, "1,500 KBs"},
        {0, "0,000 KBs"},
        {524, "0,000 KBs"},
        {525, "0,001 KBs"},
        {1048576.0 * 1234.5675, "1234,568 KBs"},  // half rounds away from zero
        {1048576.0 * 999.9996, "1000,000 KBs"},
    };
    // The number is the bytes divided by 1,048,576, with three decimals, a decimal comma and no
    // thousands separator: 1572864 gives 1,500. The step from 0,000 to 0,001 lies between 524 and
    // 525 bytes, where the quotient passes 0.0005.
    for (const auto& c : bytes) EXPECT_EQ(TdmHelpers::doRetornaKiloBytes(c.bytes), S(c.esperado)) << c.bytes;
}

// Repeats known results under four locales, since German and Brazilian settings swap the decimal
// point and comma and could break both the cutting of a number's text and its formatting.
TEST(DmNumeros, ResultsDoNotDependOnTheProcessLocale) {
    const QLocale antes;
    // Copied into a std::string because the pointer from setlocale may no longer hold this value
    // after the next call.
    const std::string cAntes = std::setlocale(LC_ALL, nullptr);
    struct Ambiente {
        QLocale qt;
        const char* c;
    } ambientes[] = {
        {QLocale::c(), "C"},
        {QLocale(QLocale::German, QLocale::Germany), "de_DE.UTF-8"},
        {QLocale(QLocale::Portuguese, QLocale::Brazil), "pt_BR.UTF-8"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "en_US.UTF-8"},
    };
    for (const auto& a : ambientes) {
        // Qt and the C library keep separate locales, so both are switched; changing one leaves
        // the other as it was.
        QLocale::setDefault(a.qt);
        std::setlocale(LC_ALL, a.c);  // ignored when that locale is not installed
        EXPECT_DOUBLE_EQ(TdmHelpers::Trunca(1234.5678, 2), 1234.56) << a.c;
        EXPECT_EQ(TdmHelpers::doRetornaKiloBytes(1572864), S("1,500 KBs")) << a.c;
        EXPECT_EQ(TdmHelpers::doRetornaPorcentagem(4000, 1000), S("25%")) << a.c;
    }
    // Both settings belong to the whole process, and the tests that run afterwards would inherit
    // the last pair of the table.
    QLocale::setDefault(antes);
    std::setlocale(LC_ALL, cAntes.c_str());
}

// The time is ignored: midnight and 23:59:59.999 of one day are equal, while one second earlier is
// another day. The last check keeps day and month and changes the year, so all three parts must be
// compared.
TEST(DmNumeros, IsDatasIguaisComparesTheCalendarDay) {
    const QDateTime manha(QDate(2026, 1, 15), QTime(0, 0, 0));
    EXPECT_TRUE(TdmHelpers::IsDatasIguais(manha, QDateTime(QDate(2026, 1, 15), QTime(23, 59, 59, 999))));
    EXPECT_FALSE(TdmHelpers::IsDatasIguais(manha, QDateTime(QDate(2026, 1, 14), QTime(23, 59, 59))));
    EXPECT_FALSE(TdmHelpers::IsDatasIguais(manha, QDateTime(QDate(2025, 1, 15), QTime(0, 0, 0))));
}

// Copies an open query into a new table and checks three things: all rows arrive, NULL stays NULL,
// and changes to the copy do not reach the query.
TEST(DmDados, CopyGivesAnEditableTableOfEveryRow) {
    ZUNFO_REQUIRE_DB();
    TQuery q(test::TestDatabase::Connection());
    q.SetSQL(S("SELECT 1 AS chave, 'CF-e 1'::text AS xml UNION ALL SELECT 2, NULL ORDER BY 1"));
    q.Open();
    q.Last();  // the caller had moved on: the copy still holds every row
    std::unique_ptr<TClientDataSet> cds;
    TdmHelpers::doCopyDataToClientDataSet(q, cds);
    // The pointer is filled by the call and used right below, so an empty one must stop the test.
    ASSERT_TRUE(cds);
    ASSERT_EQ(cds->RecordCount(), 2);
    ASSERT_EQ(cds->FieldCount(), 2);
    cds->First();
    EXPECT_EQ(cds->FieldByName(S("xml")).AsString(), S("CF-e 1"));
    cds->Next();
    EXPECT_TRUE(cds->FieldByName(S("xml")).IsNull());
    cds->Edit();  // every field of the copy can be written, the source stays as read
    cds->FieldByName(S("chave")).SetValue(20);
    cds->FieldByName(S("xml")).SetValue(S("novo"));
    cds->Post();
    EXPECT_EQ(cds->FieldByName(S("chave")).AsInteger(), 20);
    // The query still stands on its last row, the same row that was just changed in the copy, so
    // these values would show a write that went through to the source.
    EXPECT_TRUE(q.FieldByName(S("xml")).IsNull());
    EXPECT_EQ(q.FieldByName(S("chave")).AsInteger(), 2);

    // This query is never opened, which makes the copy fail.
    TQuery fechada(test::TestDatabase::Connection());
    std::unique_ptr<TClientDataSet> anterior = std::make_unique<TClientDataSet>();
    // Keeps the address so that the check after the exception can tell whether the caller's table
    // was replaced.
    TClientDataSet* antes = anterior.get();
    EXPECT_THROW(TdmHelpers::doCopyDataToClientDataSet(fechada, anterior), Exception);
    EXPECT_EQ(anterior.get(), antes);  // the caller's table is left alone on failure
}

// A picture within both limits keeps its size and is never enlarged. Otherwise the longer side
// decides: wider than tall is set to the width limit, square or taller to the height limit, and
// the other side follows the proportion. So 1000x400 gives 500 and 400 * 500 / 1000 = 200, and
// 400x1200 gives 300 and 100. The division drops the fraction, 10 * 500 / 501 = 9, and a result of
// 0 becomes 1.
TEST(DmImagens, PicturesAreFittedToTheProductLimits) {
    struct Caso {
        int w, h, largura, altura, ew, eh;
    } casos[] = {
        {1000, 500, 400, 300, 400, 200}, {400, 250, 400, 300, 400, 250},   // small enough: kept
        {1000, 400, 500, 300, 500, 200}, {400, 1200, 500, 300, 100, 300},  // taller: fixed height
        {300, 200, 500, 300, 300, 200},  {1000, 800, 500, 300, 500, 400},
        {400, 600, 500, 300, 200, 300},  {500, 300, 500, 300, 500, 300},
        {600, 600, 500, 300, 300, 300},  {501, 10, 500, 300, 500, 9},      // whole-number division
        {5000, 2, 500, 300, 500, 1},     // a sliver keeps one row
    };
    for (const auto& c : casos)
        EXPECT_EQ(TdmHelpers::TamanhoRedimensionado(QSize(c.w, c.h), c.largura, c.altura), QSize(c.ew, c.eh))
            << c.w << "x" << c.h;
}

// With a target folder the file keeps its name there; with an empty one it goes to the program
// folder with "compac_" in front.
TEST(DmImagens, RedimensionaWritesTheFittedJpegWhereAsked) {
    test::TestHome home;
    const QString grande = GravaImagem(home, S("grande.jpg"), 1000, 500);
    const QString saida = TdmHelpers::doRedimensionaImagem(400, 300, grande, home.File(S("saida")));
    EXPECT_EQ(saida, home.File(S("saida/grande.jpg")));
    EXPECT_EQ(TamanhoDoArquivo(saida), QSize(400, 200));
    EXPECT_EQ(QImageReader(saida).format(), QByteArray("jpeg"));

    // Already within the limits, so the size stays, but the output file is written all the same,
    // and callers can rely on the returned path.
    const QString pequena = GravaImagem(home, S("pequena.jpg"), 400, 250);
    const QString compac = TdmHelpers::doRedimensionaImagem(400, 300, pequena, QString());
    EXPECT_EQ(compac, Paths::ProgramFolder() + S("/compac_pequena.jpg"));
    EXPECT_EQ(TamanhoDoArquivo(compac), QSize(400, 250));

    const QString png = GravaImagem(home, S("foto.jpg"), 800, 600, "PNG");  // named .jpg, but not a JPEG
    // Compared in upper case, so the message may change its capitals but not these words.
    EXPECT_TRUE(ErroDe([&] { TdmHelpers::doRedimensionaImagem(500, 300, png, QString()); })
                    .toUpper()
                    .contains(S("ERRO NO JPEG")));
    // For a missing file just the fact of an error with some text is required, not its wording.
    EXPECT_FALSE(ErroDe([&] { TdmHelpers::doRedimensionaImagem(500, 300, home.File(S("nada.jpg")), QString()); })
                     .isEmpty());
}

TEST(DmImagens, ComprimeClampsTheQuality) {
    test::TestHome home;
    QImage img(320, 240, QImage::Format_RGB32);
    // Fills the picture with strongly varying colours. A plain surface would compress to nearly
    // the same size at any quality, and the size comparison below would prove little.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, qRgb((x * 7) % 256, (y * 5) % 256, (x * y) % 256));
    const QString origem = home.File(S("origem.jpg"));
    ASSERT_TRUE(img.save(origem, "JPG", 95));
    // Compresses the same source at the given quality into a file of its own and returns its
    // bytes, so two qualities can be compared exactly.
    auto comprime = [&](int q) {
        const QString out = home.File(S("q%1.jpg").arg(q));
        TdmHelpers::doComprimeImagens(q, origem, out);
        QFile f(out);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << q;
        return f.readAll();
    };
    // Identical bytes show which quality was really used: the sign is dropped, 0 is raised to 1
    // and values above 100 are lowered to 100.
    EXPECT_EQ(comprime(-50), comprime(50));
    EXPECT_EQ(comprime(0), comprime(1));
    EXPECT_EQ(comprime(500), comprime(100));
    EXPECT_LT(comprime(10).size(), comprime(90).size());
    // The source itself has to be a JPEG; a BMP is refused.
    EXPECT_THROW(TdmHelpers::doComprimeImagens(50, GravaImagem(home, S("x.bmp"), 10, 10, "BMP"), home.File(S("y.jpg"))),
                 Exception);
}

// The helper changes the image it receives as well as writing a file: afterwards the caller holds
// the fitted picture. 1000x800 is wider than tall, so it becomes 500x400, as in the size rule
// above.
TEST(DmImagens, PastedPictureIsReplacedByTheFittedOne) {
    test::TestHome home;
    // Starts in a format with an alpha channel, so the check for RGB888 below shows that a
    // conversion took place.
    QImage colada(1000, 800, QImage::Format_ARGB32);
    colada.fill(qRgb(10, 120, 200));
    const QString saida = TdmHelpers::doRedimensionaImagemClipboard(colada, 60, 500, 300, S("260115120000000.jpeg"),
                                                                    QString());
    EXPECT_EQ(colada.size(), QSize(500, 400));
    EXPECT_EQ(colada.format(), QImage::Format_RGB888);
    EXPECT_EQ(saida, Paths::ProgramFolder() + S("/compac_260115120000000.jpeg"));
    EXPECT_EQ(TamanhoDoArquivo(saida), QSize(500, 400));

    // An image without content must end in an error, not in an empty file.
    QImage vazia;
    EXPECT_THROW(TdmHelpers::doRedimensionaImagemClipboard(vazia, 60, 500, 300, S("a.jpeg"), QString()), Exception);
}

// Checks the QR code by its structure, without decoding it, and then that drawing on a canvas
// repeats the same pattern enlarged.
TEST(DmImagens, QrCodeHasItsFinderPatternsAndFillsTheRectangle) {
    const QString url = S("http://192.168.0.10:8080/comanda/?loja=1&mesa=12");
    // One pixel stands for one module and there is no margin, which is why the width can be read
    // as the number of modules and the patterns begin right at the corners.
    const QImage qr = TdmHelpers::QrCodeBitmap(url);
    const int n = qr.width();
    ASSERT_EQ(qr.height(), n);
    ASSERT_GE(n, 21);
    // The sizes go 21, 25, 29 and so on, four modules more for each version.
    EXPECT_EQ((n - 21) % 4, 0);  // a QR version's size
    // Each finder pattern: dark ring, light ring, dark 3x3 centre.
    for (QPoint o : {QPoint(0, 0), QPoint(n - 7, 0), QPoint(0, n - 7)}) {
        // Four points on the diagonal are sampled: the corner of the dark ring, the light ring,
        // the centre and the opposite corner. The lower right corner of a QR code has no such
        // pattern and is not in the list.
        EXPECT_EQ(qr.pixel(o + QPoint(0, 0)), qRgb(0, 0, 0));
        EXPECT_EQ(qr.pixel(o + QPoint(1, 1)), qRgb(255, 255, 255));
        EXPECT_EQ(qr.pixel(o + QPoint(3, 3)), qRgb(0, 0, 0));
        EXPECT_EQ(qr.pixel(o + QPoint(6, 6)), qRgb(0, 0, 0));
    }
    EXPECT_NE(TdmHelpers::QrCodeBitmap(S("outro texto")), qr);
    EXPECT_THROW(TdmHelpers::QrCodeBitmap(QString()), Exception);  // nothing to encode

    // The canvas is 30 pixels larger than the code on both sides and red, a colour the code does
    // not use, so drawing beyond the rectangle would show.
    QImage tela(n * 10 + 30, n * 10 + 30, QImage::Format_RGB32);
    tela.fill(qRgb(255, 0, 0));
    {
        // The inner block ends the painter before the pixels are read.
        QPainter p(&tela);
        // A rectangle of n * 10 makes each module exactly 10 pixels wide, so module x is sampled
        // in its middle, at x * 10 + 5.
        TdmHelpers::QrCodeToCanvas(n * 10, n * 10, url, p);
    }
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            ASSERT_EQ(tela.pixel(x * 10 + 5, y * 10 + 5), qr.pixel(x, y)) << x << "," << y;
    EXPECT_EQ(tela.pixel(n * 10 + 5, 5), qRgb(255, 0, 0));  // nothing outside the rectangle
    EXPECT_EQ(tela.pixel(5, n * 10 + 5), qRgb(255, 0, 0));
}
