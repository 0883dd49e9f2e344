#pragma once
// The checks an .xls passes before FreeXL reads it, so a damaged or crafted file is refused
// with its reason instead of reaching the library (which trusts the file's own offsets and
// counts). From the public descriptions of the formats ([MS-CFB], [MS-XLS]):
//  - the compound file: header fields, every FAT, DIFAT, mini FAT and directory chain inside
//    the file and without loops, the directory tree without cycles, every stream's chain long
//    enough for its size;
//  - the "Workbook" stream, BIFF8 only (Excel 97 and later): records inside the stream and no
//    longer than the format allows, the sheets' offsets on their BOF records, the shared
//    strings as many as they say and inside their records, every cell inside its sheet's
//    dimensions and on a format record that exists, and the sheets' cells all together within
//    kLimiteCelulas.
#include "platform/uLeitorPlanilha.h"

#include <QByteArray>
#include <QString>

namespace zunfo::Planilha {

// Raises EPlanilha ("A planilha <nome> não pôde ser lida: <motivo>") when the bytes fail.
void ConfereXls(const QByteArray& arquivo, const QString& nome);

}  // namespace zunfo::Planilha
