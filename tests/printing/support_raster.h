#pragma once
// Puts on paper, one dot a pixel, what an ESC/POS printer would draw of the pictures and
// barcodes in a byte stream (ESC * column bands, GS ( L / GS 8 L raster graphics, GS k
// barcodes: UPC-A, EAN-13, EAN-8, Interleaved 2 of 5, Code 39 and Code 128), following the
// public command reference; text is not drawn. An outside decoder (zbarimg) then reads the
// symbols back, so the driver's bytes are checked by what they print.
#include <QByteArray>
#include <QImage>
#include <QStringList>

namespace zunfo::test::raster {

// White paper `largura` dots wide with a margin, as tall as what was drawn.
QImage Imprimir(const QByteArray& bytes, int largura = 640);

// "TYPE:data" for each symbol zbarimg finds ("QR-Code:...", "EAN-13:..."); empty when none.
// Raises nothing: a missing zbarimg shows as a message in the list.
QStringList Ler(const QImage& imagem);

// A picture as text of "0"/"1" rows (for failure messages and small checks).
QStringList ComoTexto(const QImage& imagem, int x, int y, int w, int h);

}  // namespace zunfo::test::raster
