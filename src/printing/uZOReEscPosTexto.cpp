/*
 * One pass over the text serves both entry points, which differ only in whether line breaks
 * survive; the result is never longer than the input.
 */
#include "printing/uZOReEscPosTexto.h"

namespace zunfo::EscPosTexto {
namespace {

QString Limpar(const QString& texto, bool manterQuebras) {
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        const char16_t u = c.unicode();
        if (u == '<') {
            r += QLatin1Char('(');
        } else if (u == '>') {
            r += QLatin1Char(')');
        } else if (manterQuebras && (u == '\r' || u == '\n')) {
            // The LF of a CR LF pair is skipped, so "a\r\nb" gives "a\nb" without an empty line
            // between.
            if (u == '\r' && i + 1 < texto.size() && texto.at(i + 1) == QLatin1Char('\n')) ++i;
            r += QLatin1Char('\n');
        } else if (u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029) {
            r += QLatin1Char(' ');
        } else {
            r += c;
        }
    }
    return r;
}

}  // namespace

QString Seguro(const QString& texto) { return Limpar(texto, false); }

QString SeguroMultilinha(const QString& texto) { return Limpar(texto, true); }

}  // namespace zunfo::EscPosTexto
