#pragma once
// Colours kept as text the way the original's screens stored them: a colour name ("clRed",
// "clMoneyGreen") or a Windows colour value in hexadecimal ("$00BBGGRR"). One converter both
// ways, so rows written by either program read alike.
#include <QColor>
#include <QString>

namespace zunfo::ui {

// An unknown or empty text gives an invalid colour. Also read: "#RRGGBB", "0x..." and a
// decimal colour value.
QColor CorDeTexto(const QString& texto);
// A named colour by its name, any other as "$00BBGGRR" (upper-case digits).
QString TextoDeCor(const QColor& cor);

// The text colour for a fill: the preferred one, unless the other gives a clearly larger
// contrast ratio (half as much again; the ratio of relative luminances, the web's measure of
// legibility). White stays on red or blue, navy takes over on cream, yellow or orange.
QColor CorTextoLegivel(const QColor& fundo, const QColor& preferida, const QColor& outra);

}  // namespace zunfo::ui
