#pragma once
// Small stateless services of the main data module: text cleaning, truncation, progress texts,
// colours, copying a query into an editable in-memory table, product pictures and QR codes.
// `Tdm` derives from TdmHelpers, so callers write Tdm::LimparString(...).
#include <QDateTime>
#include <QString>

#include <memory>

class QImage;
class QPainter;
class QSize;

namespace zunfo {

class TClientDataSet;
class TDataSet;

class TdmHelpers {
public:
    // Without ( ) _ - . / blank \ * , # — documents, postal codes and phones before storing.
    static QString LimparString(const QString& Valor);
    // "àâêôûãõáéíóúçü" and their capitals become plain letters; other characters are kept.
    static QString doRemoveAcentos(const QString& Texto);
    // Digits to letters: 1 A ... 9 I, 0 J.
    static QString Numerosletras(const QString& texto);
    // "01 - Dinheiro" gives "01": the trimmed part before the first "-".
    static QString LeCodigo(const QString& Texto);
    // "RRGGBB" to red + green*256 + blue*65536; raises EConvertError on a pair that is not hex.
    static int HexToTColor(const QString& sColor);
    // Cuts (never rounds) after `Decimais` places of the value's 15-digit decimal text.
    static double Trunca(double Valor, int Decimais);
    static bool IsDatasIguais(const QDateTime& aData1, const QDateTime& aData2);
    // ValorAtual * 100 / ValorMaximo as "25%" ("0%" while the maximum is still 0).
    static QString doRetornaPorcentagem(double ValorMaximo, double ValorAtual);
    // A byte count divided by 1024 twice, as "1,500 KBs" (decimal comma, as on the original).
    static QString doRetornaKiloBytes(double ValorAtual);

    // A new in-memory table (the caller owns it) with the fields and every row of an open
    // dataset, all of them editable. A closed source raises and leaves aCDS as it was.
    static void doCopyDataToClientDataSet(const TDataSet& ADSOrigem, std::unique_ptr<TClientDataSet>& aCDS);

    // Re-encodes a JPEG file at quality |ACompression| (0 counts as 1, above 100 as 100).
    static void doComprimeImagens(int ACompression, const QString& AInFile, const QString& AOutFile);
    // The size a product picture gets: one wider than 500 or taller than 300 is scaled to
    // aLargura wide (wider than high) or aAltura high, keeping proportions in whole numbers.
    static QSize TamanhoRedimensionado(const QSize& atual, int aLargura, int aAltura);
    // Loads a JPEG file, fits it (TamanhoRedimensionado) and saves it at quality 100 as
    // aDiretorioSaida + its name, or "compac_" + its name in the program folder when no folder
    // is given. Returns the file written. A file that is not a JPEG raises "Erro no JPEG ...".
    static QString doRedimensionaImagem(int aLargura, int aAltura, const QString& aFileImagem,
                                        const QString& aDiretorioSaida);
    // The same for a picture in memory (pasted); the picture is replaced by the fitted one,
    // which is saved with the picture's own quality `aQualidade`.
    static QString doRedimensionaImagemClipboard(QImage& aJPEGImage, int aQualidade, int aLargura, int aAltura,
                                                 const QString& aFileImagem, const QString& aDiretorioSaida);

    // The QR code of the text, one pixel per module, dark modules black and the rest white.
    static QImage QrCodeBitmap(const QString& ATexto);
    // Draws QrCodeBitmap stretched onto the rectangle (0, 0, AWidth, AHeight) of the surface.
    static void QrCodeToCanvas(int AWidth, int AHeight, const QString& ATexto, QPainter& ACanvas);
};

}  // namespace zunfo
