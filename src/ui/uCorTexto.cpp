/*
 * Converts colours between stored text and QColor, and picks a readable text colour for a fill.
 * Reading and writing share one name table, whose values, like the numeric forms, hold blue in the
 * high byte and red in the low one. The legibility choice stands apart from the conversions and
 * compares the contrast ratios of two candidates.
 */
#include "ui/uCorTexto.h"

#include "ui/uTColor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace zunfo::ui {

namespace {

// The standard and extended colour names of the original's class library, as $00BBGGRR.
constexpr std::array<std::pair<const char*, quint32>, 20> kNomes{{
    {"clBlack", 0x000000}, {"clMaroon", 0x000080}, {"clGreen", 0x008000}, {"clOlive", 0x008080},
    {"clNavy", 0x800000},  {"clPurple", 0x800080}, {"clTeal", 0x808000},  {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF},   {"clLime", 0x00FF00},  {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},  {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00}, {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
}};

// Packs red lowest, so RGB 18, 52, 86 becomes 0x563412, which TextoDeCor writes as "$00563412".
// Alpha is dropped.
quint32 paraTColor(const QColor& c) {
    return static_cast<quint32>(c.red()) | (static_cast<quint32>(c.green()) << 8) | (static_cast<quint32>(c.blue()) << 16);
}

}  // namespace

QColor CorDeTexto(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return {};
    for (const auto& [nome, valor] : kNomes) {
        const QLatin1String n(nome);
        // The second comparison skips the "cl" prefix, so "red" and "clRed" read the same.
        if (t.compare(n, Qt::CaseInsensitive) == 0 || t.compare(n.mid(2), Qt::CaseInsensitive) == 0)
            return FromTColor(valor);
    }
    bool ok = false;
    if (t.startsWith(QLatin1Char('#'))) {
        const QColor c(t);
        return c.isValid() ? c : QColor();
    }
    // Parsed in 64 bits so that an oversized number fails the range check below instead of being
    // cut to a valid colour. Decimal "255" is 0x0000FF, which is red.
    quint64 valor = 0;
    if (t.startsWith(QLatin1Char('$')))
        valor = t.mid(1).toULongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        valor = t.mid(2).toULongLong(&ok, 16);
    else
        valor = t.toULongLong(&ok, 10);
    // The top byte marks system and special colours (clNone, clDefault), which have no fixed value.
    if (!ok || valor > 0x00FFFFFFull) return {};
    return FromTColor(static_cast<quint32>(valor));
}

QString TextoDeCor(const QColor& cor) {
    if (!cor.isValid()) return QString();
    const quint32 v = paraTColor(cor);
    for (const auto& [nome, valor] : kNomes)
        if (valor == v) return QString::fromLatin1(nome);
    return QStringLiteral("$%1").arg(v, 8, 16, QLatin1Char('0')).toUpper();
}

namespace {
// Undoes the sRGB gamma of each channel before weighting, since the contrast ratio is defined on
// linear light.
double luminancia(const QColor& c) {
    const auto canal = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
}
double contraste(const QColor& a, const QColor& b) {
    const double la = luminancia(a), lb = luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
}  // namespace

QColor CorTextoLegivel(const QColor& fundo, const QColor& preferida, const QColor& outra) {
    if (!fundo.isValid()) return preferida;
    // With white preferred and navy as the other, red gives about 4.0 for both, so white stays;
    // yellow gives about 1.07 against 14.9, so navy wins.
    return contraste(fundo, outra) > 1.5 * contraste(fundo, preferida) ? outra : preferida;
}

}  // namespace zunfo::ui
