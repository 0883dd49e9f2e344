#pragma once
// Colours given as Windows colour values ($00BBGGRR: blue in the high byte, red in the low).
#include <QColor>
#include <QtGlobal>

namespace zunfo::ui {

// The top byte (palette-relative flags) is ignored.
constexpr QRgb RgbFromTColor(quint32 tcolor) {
    return qRgb(static_cast<int>(tcolor & 0xFFu), static_cast<int>((tcolor >> 8) & 0xFFu),
                static_cast<int>((tcolor >> 16) & 0xFFu));
}
inline QColor FromTColor(quint32 tcolor) { return QColor(RgbFromTColor(tcolor)); }

}  // namespace zunfo::ui
