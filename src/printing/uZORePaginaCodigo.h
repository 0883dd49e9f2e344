#pragma once
// Printer code pages. The driver holds job text in the system's single-byte code page
// (Windows-1252) and converts it to the printer's page just before the tags are decoded.
// The IBM 437, 850, 852 and 860 tables come from their public Unicode mappings; the system's
// Windows-1252 is core's (core/uWin1252.h).
#include "printing/uZORePosTipos.h"

#include <QByteArray>
#include <QString>

namespace zunfo::ZORePaginaCodigo {

// 437, 850, 852, 860, 65001 or 1252; 0 for pcNone.
int Numero(TZORePosPaginaCodigo pagina);

// The system's single-byte text of a string: a character Windows-1252 lacks becomes "?".
QByteArray DoSistema(const QString& texto);

// Reads bytes of code page 437, 850, 852, 860, 1252 or 65001 (anything else is read as 1252).
QString ParaUnicode(const QByteArray& bytes, int numeroPagina);

// System text to the printer's page. A character the target lacks becomes its unaccented
// letter when the page has one, else "?". pcNone removes the accents (RemoverAcentos).
QByteArray Converter(const QByteArray& textoSistema, TZORePosPaginaCodigo pagina);

// Accented Latin-1 letters to plain ones; then every byte but BS, LF, CR and 0x20..0x7E becomes a space.
QByteArray RemoverAcentos(const QByteArray& textoSistema);

}  // namespace zunfo::ZORePaginaCodigo
