#pragma once
// Outside text in a print job.
//
// Every data field that goes into a job in the tag language (customer and product names,
// notes, addresses, marketplace texts, anything typed or received) must pass through
// EscPosTexto::Seguro first. The driver turns "<...>" into printer commands and sends control
// bytes as they are, so raw outside text could cut the paper, open the drawer, feed pages or
// name a file for "<bmp>". Seguro makes it plain text: "<" and ">" become "(" and ")", and
// every control character becomes a space. Tags written by the layouts themselves stay outside it.
#include <QString>

namespace zunfo::EscPosTexto {

// One line of plain text: line breaks become spaces too.
QString Seguro(const QString& texto);

// As Seguro, but line breaks (CR LF, CR, LF) are kept as "\n".
QString SeguroMultilinha(const QString& texto);

}  // namespace zunfo::EscPosTexto
