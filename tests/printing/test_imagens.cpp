// Pictures, logos, barcodes and QR codes: the conversions, the "<bmp>" forms, the commands
// of each command set, and what the printer would draw of them, read back by zbar.
#include "PrintingSupport.h"
#include "support/MensagemErro.h"
#include "support/FakeClock.h"
#include "support/TestHome.h"
#include "support_raster.h"

#include "printing/uZOReImagem.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace zunfo::test {
namespace {

using M = TZORePosPrinterModelo;

// Lowest byte first, as BMP fields are stored: 6000 becomes 70 17 00 00. Negative values go
// through as two's complement, so -3 becomes FD FF FF FF.
QByteArray LE32(quint32 v) { return QByteArray() + char(v & 0xFF) + char((v >> 8) & 0xFF) + char((v >> 16) & 0xFF) + char(v >> 24); }
QByteArray LE16b(quint16 v) { return QByteArray() + char(v & 0xFF) + char(v >> 8); }

// The cases fill this by position, as in {1, 3} or {1, 0, true}, so a new field belongs at the
// end. The defaults describe an ordinary monochrome file with black first in the palette.
struct OpcoesBmp {
    int bitsPorPixel = 1;
    int passo = 0;          // bytes a row in the file; 0: padded to 4
    bool tamanhoZero = false;
    bool brancoPrimeiro = false;  // palette white, black
    int altura = 0;         // 0: the picture's
};

// A BMP of a text picture ("1" black), written by the file format, rows from the bottom.
QByteArray Bmp(const QStringList& linhas, OpcoesBmp o = {}) {
    // The first row gives the width, so the list must not be empty and the other rows must be at
    // least as long.
    const int w = int(linhas.first().size());
    const int h = int(linhas.size());
    // Rows are padded to a multiple of 4 bytes: 20 dots at 1 bit take (20 + 31) / 32 * 4 = 4
    // bytes, and at 24 bits (480 + 31) / 32 * 4 = 60.
    const int passo = o.passo ? o.passo : ((w * o.bitsPorPixel + 31) / 32) * 4;
    QByteArray pixels;
    for (int y = h - 1; y >= 0; --y) {
        QByteArray linha(passo, '\0');
        for (int x = 0; x < w; ++x) {
            const bool preto = linhas[y][x] == QLatin1Char('1');
            if (o.bitsPorPixel == 1) {
                // A set bit selects the second palette entry. With black first, the white dots set
                // their bit; with white first, the black ones do. The padding bits stay 0 either
                // way, so they are black in the first order and white in the second.
                if (preto == o.brancoPrimeiro) linha[x / 8] = char(uchar(linha[x / 8]) | (0x80 >> (x % 8)));
            } else {
                const char c = preto ? '\0' : '\xFF';
                for (int k = 0; k < 3; ++k) linha[x * 3 + k] = c;
            }
        }
        pixels += linha;
    }
    // The length 8 is given explicitly because the entries contain zero bytes, at which a plain
    // literal would end.
    const QByteArray paleta = o.bitsPorPixel == 1 ? (o.brancoPrimeiro ? QByteArray("\xFF\xFF\xFF\0\0\0\0\0", 8)
                                                                        : QByteArray("\0\0\0\0\xFF\xFF\xFF\0", 8))
                                                  : QByteArray();
    // Pixel data starts at 14 + 40 + 8 = 62 in a monochrome file and at 54 in a 24-bit one, which
    // has no palette.
    const quint32 inicio = 14 + 40 + quint32(paleta.size());
    QByteArray b = "BM" + LE32(inicio + quint32(pixels.size())) + LE32(0) + LE32(inicio);
    // With this layout the data start is at offset 10, the width at 18, the height at 22 and the
    // size of the pixel data at 34. The test of bad pictures overwrites those offsets, so the
    // order of the fields must not change.
    b += LE32(40) + LE32(quint32(w)) + LE32(quint32(o.altura ? o.altura : h)) + LE16b(1) + LE16b(quint16(o.bitsPorPixel)) +
         LE32(0) + LE32(o.tamanhoZero ? 0 : quint32(pixels.size())) + LE32(2835) + LE32(2835) + LE32(0) + LE32(0);
    return b + paleta + pixels;
}

// Rows packed whole bytes a row, leftmost dot in the high bit: what every conversion must give.
QByteArray Empacotar(const QStringList& linhas, int largura) {
    QByteArray r;
    const int porLinha = (largura + 7) / 8;
    for (const QString& l : linhas)
        for (int b = 0; b < porLinha; ++b) {
            uchar v = 0;
            // Dots past the end of a row count as white, so the last byte is filled up with zeros.
            for (int i = 0; i < 8; ++i)
                if (b * 8 + i < l.size() && l[b * 8 + i] == QLatin1Char('1')) v |= uchar(0x80 >> i);
            r += char(v);
        }
    return r;
}

// The seed fixes the picture, so a failing case gives the same dots on every run.
QStringList Figura(int w, int h, quint32 semente) {
    QRandomGenerator g(semente);
    QStringList r;
    for (int y = 0; y < h; ++y) {
        QString l;
        for (int x = 0; x < w; ++x) l += g.bounded(2) ? QLatin1Char('1') : QLatin1Char('0');
        r << l;
    }
    return r;
}

// Twenty dots are not a whole number of bytes, so each row ends in four padding bits. The rows all
// differ, which makes a picture turned upside down show. Packed, they are 80 00 10, 55 55 50 and
// FF FF F0.
const QStringList kFigura20 = {QStringLiteral("10000000000000000001"), QStringLiteral("01010101010101010101"),
                               QStringLiteral("11111111111111111111")};

// ---------------------------------------------------------------- conversions

TEST(Imagem, MonochromeBmpBecomesRowsFromTheTopWithTheExtraDotsWhite) {
    int w = 0, h = 0;
    QByteArray r;
    BMPMonocromaticoParaRaster(Bmp(kFigura20), true, w, r, h);
    // The width comes back rounded up to whole bytes, 20 to 24, while the height stays as it is.
    EXPECT_EQ(w, 24);
    EXPECT_EQ(h, 3);
    EXPECT_EQ(HexDe(r), HexDe(Hex("80 00 10 55 55 50 FF FF F0")));

    struct Caso {
        int w, h;
        OpcoesBmp o;
    };
    // Widths on both sides of a byte border. The row length cannot be taken from the width alone:
    // in the 20 x 3 case the size field holds 9 bytes, which makes 3 a row where padding would
    // give 4.
    const Caso casos[] = {{1, 1, {}},  {8, 2, {}},  {9, 5, {}},  {33, 4, {}},   {64, 3, {}},
                          {20, 3, {1, 3}},  // rows of 3 bytes, the size field tells
                          {13, 2, {1, 0, true}},  // no size: the rest of the file
                          {17, 3, {1, 0, false, true}}};  // white first in the palette
    for (const Caso& c : casos) {
        const QStringList f = Figura(c.w, c.h, quint32(c.w * 100 + c.h));
        BMPMonocromaticoParaRaster(Bmp(f, c.o), true, w, r, h);
        EXPECT_EQ(w, (c.w + 7) / 8 * 8) << c.w;
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(HexDe(r), HexDe(Empacotar(f, c.w))) << c.w << "x" << c.h;
    }
    // Without inversion the file's bits come as they are, the padding black.
    BMPMonocromaticoParaRaster(Bmp({QStringLiteral("1010")}), false, w, r, h);
    // The row 1010 is stored as 50, since a set bit is white there. The four unused bits come out
    // set, which gives 5F.
    EXPECT_EQ(HexDe(r), HexDe(Hex("5F")));
}

TEST(Imagem, BadPicturesRaiseTheirTextAndReadNothingBeyondTheData) {
    const QByteArray bom = Bmp(kFigura20);
    // In the options a height of 0 means the picture's own, so a real zero has to be written over
    // the finished file at offset 22.
    QByteArray alturaZero = Bmp(kFigura20, {1, 0, false, false, 0});
    alturaZero.replace(22, 4, LE32(0));
    QByteArray deCimaParaBaixo = bom;
    // A negative height is how a BMP says that its rows run from the top; the converter refuses it
    // and shows the signed value in the message.
    deCimaParaBaixo.replace(22, 4, LE32(quint32(-3)));
    QByteArray larguraZero = bom;
    larguraZero.replace(18, 4, LE32(0));
    QByteArray mentiroso = bom;
    mentiroso.replace(34, 4, LE32(6000));  // claims more rows than the file has
    QByteArray inicioFora = bom;
    inicioFora.replace(10, 4, LE32(100000));
    struct Caso {
        const char* nome;
        QByteArray dados;
        const char* erro;
    };
    // The whole file has 74 bytes, 62 of headers and palette and 12 of pixels. Cut in half it
    // keeps 37 + 31 = 68, so the headers are complete and only 6 pixel bytes remain. The three
    // kinds of error are kept apart: not a monochrome BMP, not enough data, and a dimension that
    // is not positive.
    const Caso casos[] = {
        {"empty", QByteArray(), "Imagem não é BMP Monocromática"},
        {"png", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16), "Imagem não é BMP Monocromática"},
        {"colour", Bmp(kFigura20, {24}), "Imagem não é BMP Monocromática"},
        {"header only", bom.left(36), "Imagem BMP incompleta"},
        {"cut in half", bom.left(bom.size() / 2 + 31), "Imagem BMP incompleta"},
        {"size lies", mentiroso, "Imagem BMP incompleta"},
        {"data past the end", inicioFora, "Imagem BMP incompleta"},
        {"height 0", alturaZero, "Altura do Bitmap [0] inválida"},
        {"top-down", deCimaParaBaixo, "Altura do Bitmap [-3] inválida"},
        {"width 0", larguraZero, "Largura do Bitmap [0] inválida"},
    };
    for (const Caso& c : casos) {
        int w = 0, h = 0;
        QByteArray r;
        EXPECT_EQ(MensagemDe([&] { BMPMonocromaticoParaRaster(c.dados, true, w, r, h); }), QString::fromUtf8(c.erro)) << c.nome;
    }
    // The raster string does not carry its row length, so without a width it cannot be divided
    // into rows.
    EXPECT_EQ(MensagemDe([] { RasterStrToAscII("x", 0, false); }), QStringLiteral("RasterStrToAscII: AWidth é obrigatório"));
}

TEST(Imagem, FileTypesAreToldByTheirHeaders) {
    QByteArray png("\x89PNG\r\n\x1A\n", 8);
    // A header built by hand: the signature, then the IHDR chunk with width 00 00 01 40 (320),
    // height 00 00 00 F0 (240) and depth 1. The checksum is not a real one, so the reader has to
    // do without verifying it.
    png += QByteArray("\0\0\0\x0DIHDR", 8) + QByteArray("\0\0\x01\x40\0\0\0\xF0\x01\x00\x00\x00\x00", 13) + "CRC!";
    const TZOReCabecalhoPNG c = LerCabecalhoPNG(png);
    EXPECT_EQ(c.Largura, 320);
    EXPECT_EQ(c.Altura, 240);
    EXPECT_EQ(c.ProfundidadeBits, 1);
    EXPECT_TRUE(EhImagemPNG(png, true));
    QByteArray png8 = png;
    // Offset 24 is the bit depth: 8 bytes of signature, 8 of chunk length and name, 4 of width and
    // 4 of height come before it. The second argument of the check asks for monochrome, which
    // depth 8 fails.
    png8[24] = 8;
    EXPECT_TRUE(EhImagemPNG(png8, false));
    EXPECT_FALSE(EhImagemPNG(png8, true));
    EXPECT_EQ(LerCabecalhoPNG(png.left(8) + QByteArray("\0\0\0\0IEND", 8)).Largura, 0) << "no IHDR: zeros";
    EXPECT_EQ(MensagemDe([] { LerCabecalhoPNG("BM"); }), QStringLiteral("Imagem não é PNG"));
    EXPECT_FALSE(EhImagemPNG(Bmp(kFigura20), false));

    QByteArray pcx(128, '\0');
    pcx[0] = 0x0A;
    EXPECT_TRUE(EhImagemPCX(pcx, false));
    EXPECT_FALSE(EhImagemPCX(pcx, true));
    // The first byte is enough for a PCX of any kind. Monochrome also needs one bit per pixel, at
    // offset 3, and one plane, at offset 65.
    pcx[3] = 1;
    pcx[65] = 1;
    EXPECT_TRUE(EhImagemPCX(pcx, true));
    EXPECT_TRUE(EhImagemBMP(Bmp(kFigura20), true));
    EXPECT_TRUE(EhImagemBMP(Bmp(kFigura20, {24}), false));
    EXPECT_FALSE(EhImagemBMP(Bmp(kFigura20, {24}), true));
}

TEST(Imagem, ColumnBandsHoldEachColumnTopToBottom) {
    // Read the bands back dot by dot: every dot of the picture, and only those.
    for (const auto& [w, h, k] : {std::tuple{12, 2, 3}, std::tuple{20, 24, 3}, std::tuple{33, 50, 3}, std::tuple{9, 17, 0}}) {
        const QStringList f = Figura(w, h, quint32(w + h));
        int largura = 0, altura = 0;
        const QList<QByteArray> bandas = TextoBinarioParaColunas(f, k, largura, altura);
        EXPECT_EQ(largura, w);
        EXPECT_EQ(altura, h);
        // The bytes per column actually used. The 12 x 2 picture asks for 3 but is lower than that
        // number, so it gets (2 + 7) / 8 = 1; the 9 x 17 one asks for 0 and gets 3.
        const int kk = (k <= 0 || h < k) ? (h + 7) / 8 : k;
        const int colunas = (w + 7) / 8 * 8;
        // Bands are rounded up: 50 dots in bands of 24 need (50 + 23) / 24 = 3, the last one only
        // partly filled.
        ASSERT_EQ(bandas.size(), (h + 8 * kk - 1) / (8 * kk)) << w << "x" << h;
        for (int b = 0; b < bandas.size(); ++b) {
            ASSERT_EQ(bandas[b].size(), colunas * kk);
            for (int x = 0; x < colunas; ++x)
                for (int j = 0; j < kk * 8; ++j) {
                    // Dot j of band b lies on picture row b * kk * 8 + j. The kk bytes of a column
                    // stand together, the high bit of the first one on top.
                    const int y = b * kk * 8 + j;
                    const bool ponto = uchar(bandas[b][x * kk + j / 8]) & (0x80 >> (j % 8));
                    // The bounds come first because the last band and the rounded columns reach
                    // past the picture, where f must not be indexed and the dot has to be blank.
                    const bool esperado = y < h && x < w && f[y][x] == QLatin1Char('1');
                    ASSERT_EQ(ponto, esperado) << w << "x" << h << " at " << x << "," << y;
                }
        }
    }
    int w = 0, h = 0;
    QByteArray r;
    TextoBinarioParaRaster({QStringLiteral("1"), QStringLiteral("11111111111")}, w, h, r);
    EXPECT_EQ(HexDe(r), HexDe(Hex("80 FF"))) << "every row takes the first row's whole bytes";
    // Four dots make rows of one byte, and all eight bits of it are written out. With inversion
    // A5, 1010 0101, gives 01011010.
    EXPECT_EQ(RasterStrToAscII(Hex("A5 0F"), 4, true), (QStringList{QStringLiteral("01011010"), QStringLiteral("11110000")}));
}

TEST(Imagem, BitmapsGoByLuminanceOrAsTheirMonochromeFile) {
    QImage cinza(10, 1, QImage::Format_RGB32);
    // A ramp in steps of 28: dots 0 to 4 go up to 112 and print, dot 5 has 140 and does not. Five
    // set bits give F8; without inversion the other five give 07 C0.
    for (int x = 0; x < 10; ++x) cinza.setPixel(x, 0, qRgb(x * 28, x * 28, x * 28));
    int w = 0, h = 0;
    QByteArray r;
    BitmapParaRaster(cinza, true, 127, w, r, h);
    EXPECT_EQ(w, 10) << "not rounded";
    EXPECT_EQ(HexDe(r), HexDe(Hex("F8 00"))) << "luminance up to 127 prints";
    BitmapParaRaster(cinza, false, 127, w, r, h);
    EXPECT_EQ(HexDe(r), HexDe(Hex("07 C0")));

    // A one-bit image is treated as its file would be: the width goes from 10 to 16, and the
    // colour table, not the bit value, decides what is black. Both orders must therefore give the
    // same raster.
    for (bool brancoPrimeiro : {false, true}) {
        QImage mono(10, 2, QImage::Format_Mono);
        mono.setColorTable(brancoPrimeiro ? QList<QRgb>{qRgb(255, 255, 255), qRgb(0, 0, 0)}
                                          : QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)});
        const int preto = brancoPrimeiro ? 1 : 0;
        // Filled with the index of white first, since a new QImage holds undefined pixels.
        mono.fill(1 - preto);
        mono.setPixel(0, 0, uint(preto));
        mono.setPixel(9, 1, uint(preto));
        BitmapParaRaster(mono, true, 127, w, r, h);
        EXPECT_EQ(w, 16);
        EXPECT_EQ(HexDe(r), HexDe(Hex("80 00 00 40"))) << "white first: " << brancoPrimeiro;
    }
}

// ---------------------------------------------------------------- the <bmp> block

class Figuras : public ::testing::Test {
protected:
    void SetUp() override {
        // The same valid picture is put inside the image folder and just outside it, so a refusal
        // of the second can only be due to its place.
        home.Write(QStringLiteral("Imagens/logo.bmp"), Bmp(kFigura20));
        home.Write(QStringLiteral("segredo.bmp"), Bmp(kFigura20));
    }
    // The expected graphics output: one command stores the raster, a second prints it. The length
    // counts the 10 parameter bytes plus the raster, so the 24 x 3 logo with its 9 bytes has 19,
    // sent as 13 00.
    QByteArray Grafico(int w, int h, const QByteArray& raster) {
        const QByteArray p = Hex("30 70 30 01 01 31") + EscPos::LE16(w) + EscPos::LE16(h) + raster;
        return Hex("1D 28 4C") + EscPos::LE16(int(p.size())) + p + Hex("1D 28 4C 02 00 30 32");
    }
    TestHome home;
    FakeClock relogio;
};

TEST_F(Figuras, EachFormOfTheBlockPrintsItsPicture) {
    Impressora imp(M::ppEscPosEpson);
    const QByteArray logo = Grafico(24, 3, Hex("80 00 10 55 55 50 FF FF F0"));
    struct Caso {
        const char* nome;
        QByteArray bloco;
        QByteArray esperado;
    };
    // A text picture keeps its own width of 12, while one from a BMP is sent with the 24 dots of
    // its whole bytes. Rows of text may have blanks around them, and a path from Windows that
    // contains the Imagens folder is taken from there on. A blank block prints nothing and raises
    // nothing.
    const Caso casos[] = {
        {"text picture", "<bmp>101010101010\n010101010101</bmp>", Grafico(12, 2, Hex("AA A0 55 50"))},
        {"text picture, CR LF", "<bmp> 101010101010\r\n010101010101 \r\n</bmp>", Grafico(12, 2, Hex("AA A0 55 50"))},
        {"base64", "<bmp>" + Bmp(kFigura20).toBase64() + "</bmp>", logo},
        {"file", "<bmp>logo.bmp</bmp>", logo},
        {"file in a folder of its own", "<bmp>sub/../logo.bmp</bmp>", logo},
        {"old installation's path", "<bmp>C:\\ZUNFO\\Imagens\\logo.bmp</bmp>", logo},
        {"empty", "<bmp>  </bmp>", QByteArray()},
    };
    // Start-up commands go out here, so that the first case records only its own picture.
    imp.p.Inicializar();
    for (const Caso& c : casos) {
        imp.porta->Gravado.clear();
        imp.p.Imprimir(c.bloco, false, true, true, 1);
        EXPECT_EQ(HexDe(imp.porta->Gravado), HexDe(c.esperado)) << c.nome;
    }
}

TEST_F(Figuras, NamesOutsideTheImageFolderAndPicturesThatAreNotMonochromeRaise) {
    // A link whose name lies inside the folder but whose target does not: comparing names alone
    // would let it through, so the target has to be resolved.
    QFile::link(home.File(QStringLiteral("segredo.bmp")), home.File(QStringLiteral("Imagens/atalho.bmp")));
    const QByteArray cor = Bmp(kFigura20, {24}).toBase64();
    struct Caso {
        QByteArray bloco;
        QString erro;
    };
    // Both a relative path that climbs out and an absolute one are refused, with the name in the
    // message as it was written. Base64 text that decodes to something else is reported as a bad
    // picture, not as a file that was not found.
    const Caso casos[] = {
        {"<bmp>../segredo.bmp</bmp>", QStringLiteral("Arquivo: ../segredo.bmp fora da pasta Imagens")},
        {"<bmp>" + home.File(QStringLiteral("segredo.bmp")).toUtf8() + "</bmp>",
         QStringLiteral("Arquivo: %1 fora da pasta Imagens").arg(home.File(QStringLiteral("segredo.bmp")))},
        {"<bmp>atalho.bmp</bmp>", QStringLiteral("Arquivo: atalho.bmp fora da pasta Imagens")},
        {"<bmp>D:\\fotos\\logo.bmp</bmp>", QStringLiteral("Arquivo: D:\\fotos\\logo.bmp fora da pasta Imagens")},
        {"<bmp>nada.bmp</bmp>", QStringLiteral("Arquivo: nada.bmp não encontrado")},
        {"<bmp>" + cor + "</bmp>", QStringLiteral("Imagem não é BMP Monocromática")},
        {"<bmp>" + QByteArray("Pedido de teste!").toBase64() + "</bmp>", QStringLiteral("Imagem não é BMP Monocromática")},
        // A short first row is no text picture: the block is taken as a file name.
        {"<bmp>0101\n0101010101</bmp>", QStringLiteral("Arquivo: 0101\n0101010101 não encontrado")},
    };
    for (const Caso& c : casos) {
        Impressora imp(M::ppEscPosEpson);
        // Bytes already waiting when the job starts: the failure has to discard them too, or they
        // would come out with the next job.
        imp.p.Buffer().Add(QByteArray("antes"));
        EXPECT_EQ(MensagemDe([&] { imp.p.Imprimir(c.bloco, false, true, true, 1); }), c.erro) << c.bloco.left(60).constData();
        EXPECT_TRUE(imp.porta->Gravado.isEmpty()) << "nothing of the job prints";
        EXPECT_EQ(imp.p.Buffer().Count(), 0);
    }
}

TEST_F(Figuras, ImageFilesOfAnyKindPrintAndOnlyValidBmpsPassTheCheck) {
    Impressora imp(M::ppEscPosEpson);
    QImage png(16, 1, QImage::Format_ARGB32);
    png.fill(Qt::transparent);
    png.setPixel(0, 0, qRgba(0, 0, 0, 255));
    // Opaque light grey, whose luminance of 200 is above the limit of 127, so it stays paper like
    // the transparent dots.
    png.setPixel(15, 0, qRgba(200, 200, 200, 255));
    ASSERT_TRUE(png.save(home.File(QStringLiteral("Imagens/alfa.png"))));
    // The command builder accepts any image format that can be loaded. The printer's own
    // ImprimirImagemArquivo, called below with the same PNG, first checks for a valid BMP and only
    // logs the refusal, without raising.
    imp.p.ImprimirCmd(imp.p.PosPrinter().ComandoImprimirImagemArquivo(home.File(QStringLiteral("Imagens/alfa.png"))));
    EXPECT_TRUE(imp.porta->Gravado.endsWith(Grafico(16, 1, Hex("80 00")))) << "transparent is paper, light grey too";

    QStringList log;
    imp.p.OnGravarLog = [&](const QString& l, bool&) { log << l; };
    imp.porta->Gravado.clear();
    imp.p.ImprimirImagemArquivo(home.File(QStringLiteral("Imagens/alfa.png")));
    EXPECT_TRUE(imp.porta->Gravado.isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("ImprimirImagemArquivo( %1 ) é inválido").arg(home.File(QStringLiteral("Imagens/alfa.png")))));
    // The leading blank in the name is deliberate: the check has to trim it.
    EXPECT_TRUE(TZORePosPrinter::ValidaLogoBmp(QStringLiteral(" ") + home.File(QStringLiteral("Imagens/logo.bmp"))));
    imp.p.ImprimirImagemArquivo(home.File(QStringLiteral("Imagens/logo.bmp")));
    EXPECT_TRUE(imp.porta->Gravado.endsWith(Grafico(24, 3, Hex("80 00 10 55 55 50 FF FF F0"))));
    EXPECT_EQ(MensagemDe([&] { imp.p.PosPrinter().ComandoImprimirImagemArquivo(home.File(QStringLiteral("x.png"))); }),
              QStringLiteral("Arquivo: %1 não encontrado").arg(home.File(QStringLiteral("x.png"))));
    // A blank name yields no bytes, whereas a name that does not exist raises.
    EXPECT_TRUE(imp.p.PosPrinter().ComandoImprimirImagemArquivo(QStringLiteral("  ")).isEmpty());
}

// ---------------------------------------------------------------- image and logo commands by set

TEST(ImagemComandos, EachSetPrintsStoresAndErasesItsWay) {
    const QByteArray bmp = Bmp(kFigura20);
    const QByteArray raster20 = Hex("80 00 10 55 55 50 FF FF F0");
    // The 20 x 3 picture as one ESC * band of 24 columns, 3 bytes each.
    QByteArray banda;
    // One column holds three dots, top row in the high bit: column 0 has 1, 0, 1 and gives A0,
    // column 1 has 0, 1, 1 and gives 60. The other two bytes of the 24-dot column are blank, and
    // so are columns 20 to 23, added by the rounding.
    for (int x = 0; x < 24; ++x) {
        uchar v = 0;
        for (int y = 0; y < 3; ++y)
            if (x < 20 && kFigura20[y][x] == QLatin1Char('1')) v |= uchar(0x80 >> y);
        banda += char(v);
        banda += QByteArray(2, '\0');
    }
    // 18 00 is the count of 24 columns. The line spacing is changed before the band and put back
    // after it. The two variants differ only in the line feed after the band, which some command
    // sets send and others do not.
    const QByteArray colunasLF = Hex("1B 33 10 1B 2A 21 18 00") + banda + Hex("0A 1B 32");
    const QByteArray colunas = Hex("1B 33 10 1B 2A 21 18 00") + banda + Hex("1B 32");
    QByteArray legado = Hex("1C 71 01 18 00 01 00");
    for (int x = 0; x < 24; ++x) {
        uchar v = 0;
        for (int y = 0; y < 3; ++y)
            if (x < 20 && kFigura20[y][x] == QLatin1Char('1')) v |= uchar(0x80 >> y);
        legado += char(v);
    }
    // The header announces 18 00 by 01 00, which takes 24 * 1 * 8 = 192 bytes. The picture fills
    // the first 24 and zeros the other 168; with fewer, the printer would take the bytes that
    // follow as picture data.
    legado += QByteArray(24 * 8 - 24, '\0');
    // Erasing in this mode means storing a blank logo in position 1: 08 00 by 01 00 takes 8 * 1 *
    // 8 = 64 bytes.
    const QByteArray apagarLegado = Hex("1C 71 01 08 00 01 00") + QByteArray(64, '\0');
    // The length 15 is 21 bytes: 11 of parameters, 9 of raster and the closing 01.
    const QByteArray gravarNV = Hex("1D 28 4C 15 00 '0C0' 20 20 01 18 00 03 00 '1'") + raster20 + Hex("01");

    enum Op { Imprimir, Gravar, Apagar, Logo };
    struct Caso {
        M modelo;
        int kc1, kc2;
        Op op;
        QByteArray esperado;
        const char* erro;
    };
    // The key codes choose the way as well as the logo. On Epson 32 and 32 use the graphics
    // commands, 1 or '1' with 0 the legacy ones, and 32 with 0 the column bands for printing. An
    // empty result with no error text means that the set silently sends nothing, which is
    // different from the sets that raise.
    const Caso casos[] = {
        {M::ppEscPosEpson, 32, 32, Gravar, gravarNV, nullptr},
        {M::ppEscPosEpson, '1', 0, Gravar, legado, nullptr},
        {M::ppEscPosEpson, '2', 0, Gravar, {}, "ZORePosPrinter gravando Logo em modo Legado (FS q), somente aceita a posição \"1\""},
        {M::ppEscPosEpson, 20, 32, Gravar, {}, "KeyCode1 deve estar entre 32 a 126"},
        {M::ppEscPosEpson, 32, 33, Apagar, Hex("1D 28 4C 04 00 30 42 20 21"), nullptr},
        {M::ppEscPosEpson, 1, 0, Apagar, apagarLegado, nullptr},
        {M::ppEscPosEpson, 32, 0, Imprimir, colunasLF, nullptr},
        {M::ppEscPosEpson, '1', 0, Logo, Hex("1C 70 01 00"), nullptr},
        {M::ppEscDiebold, '0', '5', Logo, Hex("1D 30 39 05"), nullptr},
        {M::ppEscBematech, 32, 32, Gravar, {}, "Bematech apenas aceitas KeyCode1=1, KeyCode2=0"},
        {M::ppEscBematech, 1, 0, Gravar, legado, nullptr},
        {M::ppEscVox, '1', '0', Apagar, apagarLegado, nullptr},
        {M::ppEscBematech, 32, 32, Imprimir, colunasLF, nullptr},
        {M::ppCustomPos, 1, 0, Gravar, {}, "Comando GravarLogoRasterStr ainda não suportado na CustomPos"},
        {M::ppCustomPos, 1, 0, Apagar, {}, "Comando ApagarLogo ainda não suportado na CustomPos"},
        {M::ppCustomPos, 32, 32, Imprimir, colunasLF, nullptr},
        {M::ppEscPosStar, 32, 32, Imprimir, colunas, nullptr},
        {M::ppEscSunmi, 32, 32, Imprimir, colunas, nullptr},
        {M::ppEscSunmi, 32, 32, Gravar, {}, nullptr},
        {M::ppEscSunmi, 32, 32, Apagar, {}, nullptr},
        {M::ppEscZJiang, 32, 32, Gravar, {}, "EscZJiang apenas aceitas KeyCode1=1, KeyCode2=0"},
        {M::ppEscDatecs, 1, 0, Gravar, legado, nullptr},
        {M::ppEscDaruma, 32, 32, Logo, Hex("16 08 16 09"), nullptr},
        {M::ppEscDaruma, 32, 32, Imprimir, {}, nullptr},
        {M::ppEscDaruma, 1, 0, Gravar, {}, nullptr},
        {M::ppEscEpsonP2, 32, 32, Imprimir, {}, nullptr},
        {M::ppTexto, 32, 32, Imprimir, {}, nullptr},
    };
    for (const Caso& c : casos) {
        Impressora imp(c.modelo);
        // The empty command brings out what the driver sends before its first print; those bytes
        // and the initialization are then cleared, so that only the operation is compared.
        imp.p.ImprimirCmd("");
        imp.p.Inicializar();
        imp.porta->Gravado.clear();
        // Kept in a lambda because it runs either inside MensagemDe or directly. Printing takes
        // its key codes from the logo settings, the other three operations from their arguments.
        const auto fazer = [&] {
            switch (c.op) {
            case Imprimir: imp.p.ConfigLogo().KeyCode1 = quint8(c.kc1); imp.p.ConfigLogo().KeyCode2 = quint8(c.kc2);
                imp.p.ImprimirImagemStream(bmp); break;
            case Gravar: imp.p.GravarLogoStream(bmp, c.kc1, c.kc2); break;
            case Apagar: imp.p.ApagarLogo(c.kc1, c.kc2); break;
            case Logo: imp.p.ImprimirLogo(c.kc1, c.kc2); break;
            }
        };
        const std::string nome = NomeModelo(c.modelo).toStdString() + " op " + std::to_string(c.op);
        if (c.erro) {
            EXPECT_EQ(MensagemDe(fazer), QString::fromUtf8(c.erro)) << nome;
        } else {
            fazer();
            EXPECT_EQ(HexDe(imp.porta->Gravado), HexDe(c.esperado)) << nome;
        }
    }
}

TEST(ImagemComandos, LargePicturesUseTheLongGraphicsCommand) {
    Impressora imp(M::ppEscPosEpson);
    const QByteArray raster(75 * 900, '\x55');
    const QByteArray b = imp.p.PosPrinter().ComandoImprimirImagemRasterStr(raster, 600, 900);
    // The raster has 75 * 900 = 67500 bytes, and 10 of parameters make 67510, more than a two-byte
    // length can hold. The long form has four: B6 07 01 00 is 107B6 in hexadecimal.
    EXPECT_EQ(HexDe(b.left(7)), HexDe(Hex("1D 38 4C B6 07 01 00"))) << "67510 bytes of parameters";
    // Seven bytes of header, the parameters with the raster, and the seven bytes of the command
    // that prints it.
    EXPECT_EQ(b.size(), 7 + 67510 + 7);
}

// A width or height past the 16 bits of an image command would wrap, and the rest of the
// picture would run as printer commands (a drawer kick, a cut): such a picture is refused
// before anything is sent, as an oversized QR code is.
TEST(ImagemComandos, PicturesPastSixteenBitsAreRefusedBeforeAnythingIsSent) {
    const char* larga = "Imagem muito larga (%1 pontos) para a impressora";
    const char* alta = "Imagem muito alta (%1 pontos) para a impressora";
    struct Caso {
        const char* nome;
        M modelo;
        int kc1, kc2;
        bool gravar;
        int largura, altura;
        const char* erro;  // with the dots that were too many
    } casos[] = {
        {"graphics buffer, widest", M::ppEscPosEpson, 32, 32, false, 65535, 1, nullptr},
        {"graphics buffer, too wide", M::ppEscPosEpson, 32, 32, false, 65544, 1, larga},
        {"graphics buffer, too high", M::ppEscPosEpson, 32, 32, false, 8, 65536, alta},
        {"column image, widest whole bytes", M::ppEscPosEpson, 32, 0, false, 65528, 1, nullptr},
        {"column image, rounding past 16 bits", M::ppEscPosEpson, 32, 0, false, 65529, 1, larga},
        {"column image of another set", M::ppEscBematech, 32, 32, false, 65544, 1, larga},
        {"stored logo", M::ppEscPosEpson, 32, 32, true, 65544, 1, larga},
        {"stored logo, too high", M::ppEscPosEpson, 32, 32, true, 8, 65536, alta},
        {"legacy logo store", M::ppEscPosEpson, '1', 0, true, 65544, 1, larga},
        {"legacy logo store, more 8-dot rows than 16 bits", M::ppEscPosEpson, '1', 0, true, 8, 524289, alta},
    };
    // The limits differ by command. The graphics form sends the width itself, so 65535 still fits.
    // The column form rounds up to whole bytes, so 65528 is the last to pass and 65529 would
    // become 65536. The legacy store counts rows of 8 dots: 524289 makes 65537 of them.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Impressora imp(c.modelo);
        imp.p.ConfigLogo().KeyCode1 = quint8(c.kc1);
        imp.p.ConfigLogo().KeyCode2 = quint8(c.kc2);
        // The buffer has the size that the dimensions call for, so a refusal comes from the limit
        // and not from a raster that is too short.
        const QByteArray raster(qsizetype((c.largura + 7) / 8) * c.altura, '\x0A');
        const auto comando = [&] {
            return c.gravar ? imp.p.PosPrinter().ComandoGravarLogoRasterStr(raster, c.largura, c.altura)
                            : imp.p.PosPrinter().ComandoImprimirImagemRasterStr(raster, c.largura, c.altura);
        };
        if (c.erro) {
            // The message shows the dots as given, 65529 and not the rounded 65536. Widths above
            // 65528 belong to the cases that are too wide; the cases that are too high have a
            // width of 8.
            EXPECT_EQ(MensagemDe([&] { comando(); }),
                      QString::fromLatin1(c.erro).arg(c.largura > 0xFFFF - 7 ? c.largura : c.altura));
        } else {
            EXPECT_GT(comando().size(), raster.size());
        }
    }

    // A job with such a picture prints nothing, not even what was waiting before it.
    Impressora imp(M::ppEscPosEpson);
    imp.p.ConfigLogo().KeyCode2 = 32;
    imp.p.Buffer().Add("antes");
    EXPECT_EQ(MensagemDe([&] {
                  // One row of 32772 pairs, 65544 dots, written as a text picture.
                  imp.p.Imprimir("<bmp>" + QByteArray("10").repeated(65544 / 2) + "</bmp>", false, true, true, 1);
              }),
              QStringLiteral("Imagem muito larga (65544 pontos) para a impressora"));
    EXPECT_TRUE(imp.porta->Gravado.isEmpty());
    EXPECT_TRUE(imp.p.Buffer().isEmpty());
}

TEST(ImagemComandos, TheCallsLogTheirArguments) {
    Impressora imp(M::ppEscPosEpson);
    QStringList log;
    // The second parameter is left untouched; the handler only collects the lines.
    imp.p.OnGravarLog = [&](const QString& l, bool&) { log << l; };
    imp.p.ImprimirImagemRasterStr(Hex("AA"), 8, 1);
    // The last two arguments are the scale factors: -1 leaves the horizontal one alone and 2
    // replaces the vertical one, as the final checks confirm. The log shows the -1 as it was
    // passed.
    imp.p.ImprimirLogo(49, 0, -1, 2);
    imp.p.GravarLogoStream(Bmp(kFigura20), 49, 0);
    imp.p.ApagarLogo(-1, -1);
    for (const QString& l : {QStringLiteral("ImprimirImagemRasterStr( 1 bytes, 8, 1 )"), QStringLiteral("ImprimirLogo( 49, 0, -1, 2 )"),
                             QStringLiteral("GravarLogoStream( %1 bytes, 49, 0 )").arg(Bmp(kFigura20).size()),
                             QStringLiteral("ApagarLogo( -1, -1 )")})
        EXPECT_TRUE(log.contains(l)) << l.toStdString();
    EXPECT_EQ(imp.p.ConfigLogo().FatorY, 2);
    EXPECT_EQ(imp.p.ConfigLogo().FatorX, 1) << "-1 keeps the value";
}

// ---------------------------------------------------------------- barcodes

TEST(CodigoDeBarras, DataIsCleanedForEachSymbology) {
    struct Caso {
        const char* tag;
        QByteArray codigo;
        QByteArray esperado;
    };
    // Fixed-length codes are brought to their digits without the check digit: 12 for EAN-13, 7 for
    // EAN-8 and 11 for UPC-A, with zeros in front or the excess cut off. Interleaved codes need an
    // even count, so 12345 gets a leading zero. Code 39 drops the small b instead of making it a
    // capital, Code 93 drops bytes above 7 bits, and Code 128 lets any byte through but stops at
    // 255.
    const Caso casos[] = {
        {"<ean13>", "7891234-", "000007891234"},
        {"<ean13>", "1234567890123456", "123456789012"},
        {"<ean8>", "12", "0000012"},
        {"<upca>", "036-000-291452", "03600029145"},
        {"<upce>", "0a1b2", "012"},
        {"<code128c>", "12 34", "1234"},
        {"<std>", "1-2", "12"},
        {"<code11>", "x9", "9"},
        {"<msi>", "7.7", "77"},
        {"<inter>", "12345", "012345"},
        {"<inter>", "1234", "1234"},
        {"<code39>", "Ab-1 $%*+./#", "A-1 $%*+./"},
        {"<code93>", "a\xE7\x01z", "a\x01z"},
        {"<codabar>", "A12:b$E", "A12:b$"},
        {"<code128>", "Livre \xE7", "Livre \xE7"},
        {"<code128>", QByteArray(300, 'x'), QByteArray(255, 'x')},
    };
    // No port is set and nothing is activated: the cleaning does not need a printer.
    TZORePosPrinter p;
    for (const Caso& c : casos) EXPECT_EQ(p.AjustarCodBarras(c.codigo, c.tag), c.esperado) << c.tag << " " << c.codigo.constData();
}

TEST(CodigoDeBarras, WhatThePrinterDrawsReadsBackAsTheCode) {
    struct Caso {
        M modelo;
        const char* bloco;
        const char* lido;
    };
    // The check digit is not in the block but is read back: 789100031550 becomes 7891000315507. A
    // UPC-A comes back as an EAN-13 with a zero in front, because the two share the same bars.
    // Code 128 C packs digits in pairs, so an odd count is read with its leading zero.
    const Caso casos[] = {
        {M::ppEscPosEpson, "<ean13>789-1000-31550</ean13>", "EAN-13:7891000315507"},
        {M::ppEscPosEpson, "<ean13>7891234-</ean13>", "EAN-13:0000078912342"},
        {M::ppEscPosEpson, "<ean8>1234567</ean8>", "EAN-8:12345670"},
        {M::ppEscPosEpson, "<upca>03600029145</upca>", "EAN-13:0036000291452"},
        {M::ppEscPosEpson, "<inter>12345</inter>", "I2/5:012345"},
        {M::ppEscPosEpson, "<code39>PEDIDO-42</code39>", "CODE-39:PEDIDO-42"},
        {M::ppEscPosEpson, "<code128>Mesa 7 / Comanda 12</code128>", "CODE-128:Mesa 7 / Comanda 12"},
        {M::ppEscPosEpson, "<code128a>MESA 7</code128a>", "CODE-128:MESA 7"},
        {M::ppEscPosEpson, "<code128c>12345</code128c>", "CODE-128:012345"},
        {M::ppEscBematech, "<code128>Pedido 42</code128>", "CODE-128:Pedido 42"},
        {M::ppEscBematech, "<ean13>789100031550</ean13>", "EAN-13:7891000315507"},
    };
    for (const Caso& c : casos) {
        Impressora imp(c.modelo);
        imp.p.Imprimir(QByteArray(c.bloco), true, true, true, 1);
        // The recorded bytes are drawn as the printer would draw them and the drawing is then
        // read. Comparing with a list of one also fails when a second code turns up.
        const QStringList lidos = raster::Ler(raster::Imprimir(imp.porta->Gravado));
        EXPECT_EQ(lidos, QStringList{QString::fromLatin1(c.lido)}) << c.bloco;
    }
}

// ---------------------------------------------------------------- QR codes

TEST(QrCode, TheBitmapHasOnePixelAModuleAndAQuietZoneOfOne) {
    QImage qr;
    DesenhaQRCodeBitmap(QStringLiteral("1"), qr);
    // 21 modules plus one white pixel on each side make 23.
    EXPECT_EQ(qr.width(), 23) << "version 1 is 21 modules";
    EXPECT_EQ(qr.height(), 23);
    for (int i = 0; i < 23; ++i) {
        EXPECT_EQ(qRed(qr.pixel(i, 0)), 255);
        EXPECT_EQ(qRed(qr.pixel(0, i)), 255);
        EXPECT_EQ(qRed(qr.pixel(22, i)), 255);
    }
    // Starts at 1,1, just past the quiet zone, and takes the top row of the finder pattern, seven
    // dark modules.
    EXPECT_EQ(raster::ComoTexto(qr, 1, 1, 7, 1), QStringList{QStringLiteral("1111111")}) << "finder pattern";

    // The accents and the long dash test the encoding: the dash does not exist in Latin-1, so the
    // text has to travel as UTF-8 in both modes to be read back whole.
    const QString texto = QStringLiteral("Açaí na tigela — R$ 18,90");
    for (TZOReQrEncoding e : {TZOReQrEncoding::qrUTF8, TZOReQrEncoding::qrAuto}) {
        DesenhaQRCodeBitmap(texto, qr, e);
        // One pixel a module is too fine for the reader. The default scaling repeats pixels
        // without smoothing, so the edges stay sharp.
        const QImage grande = qr.scaled(qr.width() * 4, qr.height() * 4);
        EXPECT_EQ(raster::Ler(grande), QStringList{QStringLiteral("QR-Code:") + texto}) << int(e);
    }
}

TEST(QrCode, AFiscalQrCodePrintedAsAPictureReadsBack) {
    const QString url = QStringLiteral(
        "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=35260112345678000190650010000001231000001234|2|2|1|"
        "A1B2C3D4E5F60718293A4B5C6D7E8F9012345678");
    QImage qr;
    DesenhaQRCodeBitmap(url, qr);
    const QImage grande = qr.scaled(qr.width() * 3, qr.height() * 3);
    int w = 0, h = 0;
    QByteArray r;
    BitmapParaRaster(grande, true, 127, w, r, h);
    // With the column bands the picture is cut into strips, and a gap or an overlap between two of
    // them would distort the code; reading it back shows that the strips join.
    for (int kc2 : {32, 0}) {  // the graphics buffer, and the column bands
        Impressora imp(M::ppEscPosEpson);
        imp.p.ConfigLogo().KeyCode2 = quint8(kc2);
        imp.p.ImprimirImagemRasterStr(r, w, h);
        EXPECT_EQ(raster::Ler(raster::Imprimir(imp.porta->Gravado)), QStringList{QStringLiteral("QR-Code:") + url}) << kc2;
    }
}

TEST_F(Figuras, AMonochromeBmpFileOfAQrCodePrintsFromTheBlock) {
    QImage qr;
    DesenhaQRCodeBitmap(QStringLiteral("Comanda 0042"), qr);
    // Converted to one bit a pixel, so that the saved file is the monochrome BMP that the block
    // accepts.
    const QImage mono = qr.scaled(qr.width() * 4, qr.height() * 4).convertToFormat(QImage::Format_Mono);
    ASSERT_TRUE(mono.save(home.File(QStringLiteral("Imagens/qr.bmp")), "BMP"));
    Impressora imp(M::ppEscPosEpson);
    imp.p.Imprimir(QByteArray("<bmp>qr.bmp</bmp>"), true, true, true, 1);
    EXPECT_EQ(raster::Ler(raster::Imprimir(imp.porta->Gravado)), QStringList{QStringLiteral("QR-Code:Comanda 0042")});
    QFile f(home.File(QStringLiteral("Imagens/qr.bmp")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Cleared so that the second reading sees only the Base64 job and not the code printed from
    // the file.
    imp.porta->Gravado.clear();
    imp.p.Imprimir("<bmp>" + f.readAll().toBase64() + "</bmp>", true, true, true, 1);
    EXPECT_EQ(raster::Ler(raster::Imprimir(imp.porta->Gravado)), QStringList{QStringLiteral("QR-Code:Comanda 0042")})
        << "the same file as Base64";
}

}  // namespace
}  // namespace zunfo::test
