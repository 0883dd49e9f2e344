#pragma once
// Windows-1252, the 8-bit code page of the files the program shares with earlier
// installations (Config.ini, logs). Converted by table so nothing depends on the locale.
#include <QByteArray>
#include <QString>

namespace zunfo::Win1252 {

// Every byte maps to one character; the five bytes the code page leaves undefined map to
// the C1 control of the same value, so a decode/encode round trip keeps any file intact.
QString Decode(const QByteArray& bytes);

// Characters outside the code page become `replacement`.
QByteArray Encode(const QString& text, char replacement = '?');

// True when the character has a byte in the code page.
bool CanEncode(QChar c);

}  // namespace zunfo::Win1252
