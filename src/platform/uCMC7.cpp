/*
 * Keeps just the ASCII digits of a line, whatever separates them, and takes the bank from the
 * first three.
 */
#include "platform/uCMC7.h"

namespace zunfo::platform::CMC7 {

QString Digitos(const QString& linha) {
    QString d;
    for (const QChar c : linha)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) d += c;
    return d.size() == 30 ? d : QString();
}

int Banco(const QString& linha) {
    const QString d = Digitos(linha);
    return d.isEmpty() ? 0 : d.left(3).toInt();
}

}  // namespace zunfo::platform::CMC7
