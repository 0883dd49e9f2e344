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

}  // namespace zunfo::ui
