#pragma once
// The magnetic CMC-7 line of Brazilian cheques: three groups of 8, 10 and 12 digits, read
// by a MICR reader with its separators ("<", ">", ":" or others). The first group starts
// with the bank number.
#include <QString>

namespace zunfo::platform::CMC7 {

// The 30 digits of a line, or empty when it does not hold exactly that many.
QString Digitos(const QString& linha);
// The bank number of a line, 0 when the line cannot be read.
int Banco(const QString& linha);

}  // namespace zunfo::platform::CMC7
