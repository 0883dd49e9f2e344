#pragma once
// Pictures for the printer: bitmap files, monochrome BMP, and pictures written as text of
// "0" and "1", turned into a raster (rows top to bottom, ceil(width / 8) bytes a row, the
// leftmost dot in the highest bit, 1 prints black) or into column bands (8 x k rows a band;
// for each dot column, k bytes from top to bottom, highest bit first). Also the QR-code
// bitmap the report layouts draw.
#include "core/Exceptions.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

class QImage;

namespace zunfo {

class EZOReImage : public Exception {
public:
    using Exception::Exception;
};

struct TZOReCabecalhoPNG {
    int Largura = 0;
    int Altura = 0;
    int ProfundidadeBits = 0;
    int TipoCor = 0;
    int Compressao = 0;
    int Filtro = 0;
    int Entrelacamento = 0;
};

bool EhImagemPCX(const QByteArray& stream, bool apenasMonocromatico);
bool EhImagemBMP(const QByteArray& stream, bool apenasMonocromatico);
bool EhImagemPNG(const QByteArray& stream, bool apenasMonocromatico);
// "Imagem não é PNG" without the signature; all zero when no IHDR comes before IEND.
TZOReCabecalhoPNG LerCabecalhoPNG(const QByteArray& stream);

// A monochrome BMP; the width comes back rounded up to whole bytes. With `inverter` a 0 bit
// of the file (the first palette colour) prints black.
void BMPMonocromaticoParaRaster(const QByteArray& stream, bool inverter, int& largura, QByteArray& raster, int& altura);
QStringList RasterStrToAscII(const QByteArray& raster, int largura, bool inverter);
void TextoBinarioParaRaster(const QStringList& texto, int& largura, int& altura, QByteArray& raster);
// Each band holds the width rounded up to 8 columns of k bytes; `largura` is the picture's own.
QList<QByteArray> RasterParaColunas(const QByteArray& raster, int largura, int k, int* larguraColunas = nullptr);
QList<QByteArray> TextoBinarioParaColunas(const QStringList& texto, int k, int& largura, int& altura);
// A 1-bit bitmap goes as its BMP would (always inverting); others by luminance against `limiar`.
void BitmapParaRaster(const QImage& bitmap, bool inverter, int limiar, int& largura, QByteArray& raster, int& altura);

// How the text of a QR code becomes its bytes.
enum class TZOReQrEncoding : int { qrAuto = 0, qrUTF8, qrUTF8BOM, qrISO88591 };
// One pixel per module, a quiet zone of one module around, black on white.
void DesenhaQRCodeBitmap(const QString& texto, QImage& bitmap, TZOReQrEncoding encoding = TZOReQrEncoding::qrUTF8);

}  // namespace zunfo
