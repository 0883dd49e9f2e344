#include "core/uWin1252.h"

#include <gtest/gtest.h>

using namespace zunfo;

TEST(Win1252, EveryByteSurvivesADecodeEncodeRoundTrip) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
    EXPECT_EQ(Win1252::Encode(Win1252::Decode(all)), all);
}

TEST(Win1252, MapsTheHighRangeAndMarksWhatItCannotKeep) {
    EXPECT_EQ(Win1252::Decode("\x80\x96\x9c\xe7"), QStringLiteral("€–œç"));
    // a character outside the code page, also one written as a surrogate pair, is one mark
    EXPECT_EQ(Win1252::Encode(QStringLiteral("a\u4e2db\U0001F355c")), "a?b?c");
    EXPECT_FALSE(Win1252::CanEncode(QChar(0x4E2D)));
    EXPECT_TRUE(Win1252::CanEncode(QChar(0x20AC)));
}
