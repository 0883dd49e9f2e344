/*
 * Pictures are recognised by their header bytes, unpacked into a printer raster and, for printers
 * that take vertical dots, regrouped into column bands. Text of "0" and "1" is the middle step for
 * bands: RasterStrToAscII writes a raster out, and TextoBinarioParaColunas cuts the text up. The
 * functions keep no state between calls and hand results back through reference parameters. Data
 * that cannot be decoded raises EZOReImage, while the EhImagem tests just answer false. The QR
 * function stands apart and draws into a QImage.
 */
#include "printing/uZOReImagem.h"

#include <QImage>

#include <qrencode.h>

#include <memory>

namespace zunfo {
namespace {

// Reads four bytes, lowest first, as BMP stores them. Nothing is checked here: the caller must
// know that o + 4 bytes exist.
quint32 U32(const QByteArray& s, qsizetype o) {
    const auto* p = reinterpret_cast<const uchar*>(s.constData()) + o;
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}
quint16 U16(const QByteArray& s, qsizetype o) {
    const auto* p = reinterpret_cast<const uchar*>(s.constData()) + o;
    return quint16(p[0] | p[1] << 8);
}
// PNG stores numbers highest byte first, the reverse of BMP; the same precondition holds.
quint32 BE32(const QByteArray& s, qsizetype o) {
    const auto* p = reinterpret_cast<const uchar*>(s.constData()) + o;
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
}

// Rounds up, so 9 dots take (9 + 7) / 8 = 2 bytes.
int BytesPorLinha(int largura) { return (largura + 7) / 8; }

}  // namespace

bool EhImagemPCX(const QByteArray& s, bool apenasMonocromatico) {
    if (s.isEmpty() || uchar(s[0]) != 0x0A) return false;
    if (!apenasMonocromatico) return true;
    // Byte 3 holds the bits per pixel and byte 65 the colour planes; the size is tested first
    // because both are read directly.
    return s.size() > 65 && s[3] == 1 && s[65] == 1;
}

bool EhImagemBMP(const QByteArray& s, bool apenasMonocromatico) {
    if (s.size() < 2 || s[0] != 'B' || s[1] != 'M') return false;
    if (!apenasMonocromatico) return true;
    // Planes are at offset 26 and bits per pixel at 28, so the last read ends at byte 29 and needs
    // 30 bytes.
    return s.size() >= 30 && U16(s, 26) == 1 && U16(s, 28) == 1;
}

TZOReCabecalhoPNG LerCabecalhoPNG(const QByteArray& s) {
    static const QByteArray assinatura("\x89PNG\r\n\x1A\n", 8);
    if (!s.startsWith(assinatura)) throw EZOReImage(QStringLiteral("Imagem não é PNG"));
    TZOReCabecalhoPNG c;
    qsizetype o = 8;
    // Each chunk has its length at o and its type at o + 4, and both must fit before they are
    // read. A zero length, IEND or the end of the data stops the walk.
    while (o + 8 <= s.size()) {
        const quint32 tamanho = BE32(s, o);
        const QByteArray tipo = s.mid(o + 4, 4);
        if (tamanho == 0 || tipo == "IEND") break;
        if (tipo == "IHDR") {
            // The standard IHDR holds 13 bytes. Another length or a cut file leaves every field at
            // zero instead of reading past the end.
            if (tamanho == 13 && o + 8 + 13 <= s.size()) {
                const qsizetype d = o + 8;
                c.Largura = int(BE32(s, d));
                c.Altura = int(BE32(s, d + 4));
                c.ProfundidadeBits = uchar(s[d + 8]);
                c.TipoCor = uchar(s[d + 9]);
                c.Compressao = uchar(s[d + 10]);
                c.Filtro = uchar(s[d + 11]);
                c.Entrelacamento = uchar(s[d + 12]);
            }
            break;
        }
        // 12 covers the length, type and CRC around the data: a 13-byte chunk at 8 is followed by
        // one at 8 + 12 + 13 = 33.
        o += 12 + qsizetype(tamanho);
    }
    return c;
}

bool EhImagemPNG(const QByteArray& s, bool apenasMonocromatico) {
    try {
        // A missing signature throws and becomes false; a PNG whose IHDR was not readable has
        // depth 0 and so fails the monochrome test.
        const TZOReCabecalhoPNG c = LerCabecalhoPNG(s);
        return !apenasMonocromatico || c.ProfundidadeBits == 1;
    } catch (...) {
        return false;
    }
}

// Copies the rows from last to first, since a BMP of positive height stores its bottom row first.
// The outputs are touched only after the checks, so a rejected image leaves the caller's values as
// they were.
void BMPMonocromaticoParaRaster(const QByteArray& s, bool inverter, int& largura, QByteArray& raster, int& altura) {
    if (!EhImagemBMP(s, true)) throw EZOReImage(QStringLiteral("Imagem não é BMP Monocromática"));
    if (s.size() < 38) throw EZOReImage(QStringLiteral("Imagem BMP incompleta"));
    const quint32 inicio = U32(s, 10);
    quint64 tamanho = U32(s, 34);
    const int w = int(U32(s, 18));
    const int h = int(U32(s, 22));
    // The field was read as signed, so a top-down BMP, which has a negative height, is refused
    // here.
    if (h < 1) throw EZOReImage(QStringLiteral("Altura do Bitmap [%1] inválida").arg(h));
    if (w < 1) throw EZOReImage(QStringLiteral("Largura do Bitmap [%1] inválida").arg(w));
    if (inicio >= quint64(s.size())) throw EZOReImage(QStringLiteral("Imagem BMP incompleta"));
    const int porLinha = BytesPorLinha(w);
    // Uncompressed files may leave the size at zero; everything after the header then counts as
    // pixels.
    if (tamanho == 0) tamanho = quint64(s.size()) - inicio;
    const quint64 bitsPorLinha = tamanho * 8 / quint64(h);
    // The step between rows comes from the size, which includes the padding to 4 bytes. Width 10
    // and height 2 with 8 bytes of pixels give 64 / 2 = 32 bits, a step of 4 bytes, of which
    // porLinha = 2 are copied.
    const quint64 passo = (bitsPorLinha + 7) / 8;
    if ((tamanho * 8) % quint64(h) != 0) tamanho = passo * quint64(h);
    // Every row must be there: a short file or a lying size never reads past the data.
    if (passo < quint64(porLinha) || inicio + passo * quint64(h) > quint64(s.size()))
        throw EZOReImage(QStringLiteral("Imagem BMP incompleta"));

    // A file whose first colour is the lighter one keeps its dots the other way round.
    const quint32 cabecalho = U32(s, 14);
    const qsizetype paleta = 14 + qsizetype(cabecalho);
    bool brancoPrimeiro = false;
    // Palette entries take 4 bytes in blue, green, red order. They are compared only when both lie
    // before the pixels.
    if (cabecalho >= 40 && paleta + 8 <= qsizetype(inicio)) {
        const auto luz = [&](qsizetype o) { return uchar(s[o]) * 11 + uchar(s[o + 1]) * 59 + uchar(s[o + 2]) * 30; };
        brancoPrimeiro = luz(paleta) > luz(paleta + 4);
    }
    if (brancoPrimeiro) inverter = !inverter;
    const int sobra = w % 8;
    // At width 10, sobra is 2 and 0xFF >> 2 = 0x3F covers the six dots past the edge. A width that
    // fills its bytes gives 0 and changes nothing.
    const uchar preencher = sobra ? uchar(0xFF >> sobra) : 0;
    raster.resize(qsizetype(porLinha) * h);
    char* saida = raster.data();
    for (int linha = h - 1; linha >= 0; --linha) {
        const char* origem = s.constData() + inicio + quint64(linha) * passo;
        for (int b = 0; b < porLinha; ++b) {
            uchar v = uchar(origem[b]);
            // The dots after the width are the file's white.
            if (b == porLinha - 1) v = brancoPrimeiro ? uchar(v & ~preencher) : uchar(v | preencher);
            *saida++ = char(inverter ? uchar(~v) : v);
        }
    }
    largura = porLinha * 8;
    altura = h;
}

QStringList RasterStrToAscII(const QByteArray& raster, int largura, bool inverter) {
    if (largura < 1) throw EZOReImage(QStringLiteral("RasterStrToAscII: AWidth é obrigatório"));
    // Filler dots are written out too, so a width of 10 gives lines of 16 characters.
    const int porLinha = BytesPorLinha(largura);
    QStringList r;
    QString linha;
    linha.reserve(porLinha * 8);
    for (qsizetype i = 0; i < raster.size(); ++i) {
        uchar b = uchar(raster[i]);
        if (inverter) b = uchar(~b);
        for (int bit = 7; bit >= 0; --bit) linha += QLatin1Char((b >> bit) & 1 ? '1' : '0');
        if ((i + 1) % porLinha == 0) {
            r << linha;
            linha.clear();
        }
    }
    // A raster that stops in the middle of a row still yields that row as a shorter line.
    if (!linha.isEmpty()) r << linha;
    return r;
}

void TextoBinarioParaRaster(const QStringList& texto, int& largura, int& altura, QByteArray& raster) {
    raster.clear();
    altura = int(texto.size());
    // The first line sets the width. Shorter lines are filled with 0, and longer ones are cut at
    // that width rounded up to whole bytes.
    largura = texto.isEmpty() ? 0 : int(texto.first().size());
    // Every row takes the same whole bytes, whatever the length of the others.
    const int porLinha = BytesPorLinha(largura);
    raster.reserve(qsizetype(porLinha) * altura);
    for (const QString& l : texto) {
        for (int b = 0; b < porLinha; ++b) {
            uchar v = 0;
            for (int bit = 0; bit < 8; ++bit) {
                const int x = b * 8 + bit;
                if (x < l.size() && l[x] == QLatin1Char('1')) v |= uchar(0x80 >> bit);
            }
            raster += char(v);
        }
    }
}

QList<QByteArray> TextoBinarioParaColunas(const QStringList& texto, int k, int& largura, int& altura) {
    altura = int(texto.size());
    largura = texto.isEmpty() ? 0 : int(texto.first().size());
    // A k that is not positive, or exceeds the number of rows, becomes what a single band needs:
    // 20 rows give (20 + 7) / 8 = 3 bytes.
    if (k <= 0 || altura < k) k = (altura + 7) / 8;
    QList<QByteArray> bandas;
    if (altura == 0 || k == 0) return bandas;
    const int colunas = BytesPorLinha(largura) * 8;
    const int linhasBanda = 8 * k;
    for (int topo = 0; topo < altura; topo += linhasBanda) {
        // Bytes run down a column before moving right: with k = 3, column 2 starts at byte 6. Rows
        // below the picture stay 0.
        QByteArray banda(qsizetype(colunas) * k, '\0');
        for (int x = 0; x < colunas; ++x) {
            for (int j = 0; j < k; ++j) {
                uchar v = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    const int y = topo + j * 8 + bit;
                    if (y < altura && x < texto[y].size() && texto[y][x] == QLatin1Char('1')) v |= uchar(0x80 >> bit);
                }
                banda[qsizetype(x) * k + j] = char(v);
            }
        }
        bandas << banda;
    }
    return bandas;
}

QList<QByteArray> RasterParaColunas(const QByteArray& raster, int largura, int k, int* larguraColunas) {
    int w = 0, h = 0;
    const QList<QByteArray> r = TextoBinarioParaColunas(RasterStrToAscII(raster, largura, false), k, w, h);
    if (larguraColunas) *larguraColunas = w;
    return r;
}

void BitmapParaRaster(const QImage& bitmap, bool inverter, int limiar, int& largura, QByteArray& raster, int& altura) {
    raster.clear();
    if (bitmap.isNull()) {
        largura = altura = 0;
        return;
    }
    const int w = bitmap.width();
    const int h = bitmap.height();
    if (bitmap.depth() == 1) {
        // As its monochrome BMP: the dark colour prints, the dots after the width stay white.
        const bool zeroEscuro = bitmap.colorCount() < 2 || qGray(bitmap.color(0)) <= qGray(bitmap.color(1));
        const int porLinha = BytesPorLinha(w);
        raster.reserve(qsizetype(porLinha) * h);
        for (int y = 0; y < h; ++y) {
            for (int b = 0; b < porLinha; ++b) {
                uchar v = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    const int x = b * 8 + bit;
                    if (x < w && (bitmap.pixelIndex(x, y) == 0) == zeroEscuro) v |= uchar(0x80 >> bit);
                }
                raster += char(v);
            }
        }
        // This branch reports the width in whole bytes, as the BMP route does; the colour branch
        // below reports the exact width.
        largura = porLinha * 8;
        altura = h;
        return;
    }
    const QImage img = bitmap.convertToFormat(QImage::Format_RGB32);
    const int porLinha = BytesPorLinha(w);
    raster.reserve(qsizetype(porLinha) * h);
    for (int y = 0; y < h; ++y) {
        const auto* linha = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int b = 0; b < porLinha; ++b) {
            uchar v = 0;
            for (int bit = 0; bit < 8; ++bit) {
                const int x = b * 8 + bit;
                if (x >= w) break;
                const QRgb p = linha[x];
                const int luz = int(0.3 * qRed(p) + 0.59 * qGreen(p) + 0.11 * qBlue(p));
                // With limiar 128, a luminance of 100 sets its bit when inverter is true, so dark
                // dots print; with false only the lighter dots are set.
                if (inverter ? luz <= limiar : luz > limiar) v |= uchar(0x80 >> bit);
            }
            raster += char(v);
        }
    }
    largura = w;
    altura = h;
}

void DesenhaQRCodeBitmap(const QString& texto, QImage& bitmap, TZOReQrEncoding encoding) {
    QByteArray dados;
    switch (encoding) {
    case TZOReQrEncoding::qrISO88591: dados = texto.toLatin1(); break;
    case TZOReQrEncoding::qrUTF8BOM: dados = QByteArray("\xEF\xBB\xBF") + texto.toUtf8(); break;
    case TZOReQrEncoding::qrAuto:
    case TZOReQrEncoding::qrUTF8: dados = texto.toUtf8(); break;
    }
    std::unique_ptr<QRcode, decltype(&QRcode_free)> qr(nullptr, &QRcode_free);
    // QRcode_encodeString stops at the first NUL, so text that contains one takes the other call,
    // which is given a length.
    if (encoding == TZOReQrEncoding::qrAuto && !dados.contains('\0'))
        qr.reset(QRcode_encodeString(dados.constData(), 0, QR_ECLEVEL_L, QR_MODE_8, 1));
    else
        qr.reset(QRcode_encodeData(int(dados.size()), reinterpret_cast<const unsigned char*>(dados.constData()), 0,
                                   QR_ECLEVEL_L));
    if (!qr) throw EZOReImage(QStringLiteral("Erro ao gerar QRCode"));
    const int modulos = qr->width;
    // The smallest code has 21 modules and gives a square of 23 pixels; the + 1 in setPixel steps
    // over the margin.
    const int lado = modulos + 2;
    bitmap = QImage(lado, lado, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    // libqrencode keeps the colour in the lowest bit of each module byte and other marks above it,
    // hence the mask.
    for (int y = 0; y < modulos; ++y)
        for (int x = 0; x < modulos; ++x)
            if (qr->data[y * modulos + x] & 1) bitmap.setPixel(x + 1, y + 1, qRgb(0, 0, 0));
}

}  // namespace zunfo
