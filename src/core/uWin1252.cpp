/*
 * Converts between QString and one-byte text through a single 32-entry table for the bytes 0x80 to
 * 0x9F; other bytes equal their character's number. Decode indexes the table, while Encode and
 * CanEncode search the same table backwards through byteOf, so the two directions cannot drift
 * apart.
 */
#include "core/uWin1252.h"

namespace zunfo::Win1252 {
namespace {

// 0x80..0x9F; the undefined bytes keep their own value.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Gives -1 for a character with no byte. 0x201C is entry 19 of the table, so it gives 0x80 + 19 =
// 0x93.
int byteOf(char16_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u) return 0x80 + i;
    return -1;
}

}  // namespace

QString Decode(const QByteArray& bytes) {
    QString out;
    out.resize(bytes.size());
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        d[i] = QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b));
    }
    return out;
}

QByteArray Encode(const QString& text, char replacement) {
    QByteArray out(text.size(), Qt::Uninitialized);
    char* d = out.data();
    const QChar* s = text.constData();
    const qsizetype n = text.size();
    qsizetype escritos = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = s[i].unicode();
        const int b = byteOf(u);
        d[escritos++] = b < 0 ? replacement : static_cast<char>(b);
        // One mark for a character written as a surrogate pair.
        if (QChar::isHighSurrogate(u) && i + 1 < n && s[i + 1].isLowSurrogate()) ++i;
    }
    // The buffer was sized for one byte per UTF-16 unit; a surrogate pair fills one byte, so the
    // tail is cut.
    out.truncate(escritos);
    return out;
}

bool CanEncode(QChar c) { return byteOf(c.unicode()) >= 0; }

}  // namespace zunfo::Win1252
