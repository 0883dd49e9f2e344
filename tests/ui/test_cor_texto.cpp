// The caption colour of a coloured tile: the preferred white stays where it reads, navy takes
// over where white would vanish into the fill.
#include "ui/uCorTexto.h"

#include <gtest/gtest.h>

using namespace zunfo;

TEST(CorTexto, TheCaptionReadsOnItsTile) {
    const QColor branco(Qt::white), navy(0x00, 0x00, 0x80);
    // Contrast ratios worked out by hand from the relative luminances (white 1, navy 0,0156):
    // red 4,00 against 4,00; blue 8,59 against 1,86; cream #FFFDD0 1,04 against 15,41;
    // orange #FF8000 2,52 against 6,36; yellow 1,07 against 14,91; dark green #006400 7,44
    // against 2,15; grey #808080 3,95 against 4,05.
    const struct {
        const char* fundo;
        QColor esperada;
    } casos[] = {
        {"#ff0000", branco}, {"#0000ff", branco}, {"#fffdd0", navy}, {"#ff8000", navy},
        {"#ffff00", navy},   {"#006400", branco}, {"#808080", branco},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.fundo);
        EXPECT_EQ(ui::CorTextoLegivel(QColor(QString::fromLatin1(c.fundo)), branco, navy), c.esperada);
    }
    EXPECT_EQ(ui::CorTextoLegivel(QColor(), branco, navy), branco) << "no fill: the preferred colour";
}
