/*
 * Composes receipt text in fixed character columns and formats Brazilian registration numbers for
 * print. Wrapping and spreading count characters, not widths, so callers that draw in a real font
 * must measure the result themselves. The number formats share one path: the input is reduced to
 * its digits, the digit count picks a mask, and a count with no mask returns the trimmed input.
 * Nothing here keeps state between calls.
 */
#include "fiscal/layouts/uTextoRecibo.h"

namespace zunfo::TextoRecibo {

namespace {

QString Digitos(const QString& s) {
    QString d;
    for (QChar c : s)
        if (c.isDigit()) d += c;
    return d;
}

// Digits laid into a mask of '9's.
QString Mascarar(const QString& digitos, const QString& mascara) {
    // Literal characters are copied until a '9' finds no digit left, so a short input ends early
    // instead of being padded.
    QString r;
    int i = 0;
    for (QChar m : mascara) {
        if (m == QLatin1Char('9')) {
            if (i >= digitos.size()) break;
            r += digitos.at(i++);
        } else {
            r += m;
        }
    }
    return r;
}

}  // namespace

QStringList Quebrar(const QString& texto, int colunas) {
    QString t = texto;
    // The "\r\n" pair is replaced before the lone "\r"; the other way round each pair would count
    // as two breaks and add an empty line.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList r;
    // With zero columns the cutting loop below would take nothing off the word and never end.
    if (colunas < 1) colunas = 1;
    for (const QString& paragrafo : t.split(QLatin1Char('\n'))) {
        if (paragrafo.trimmed().isEmpty()) {
            r << paragrafo;
            continue;
        }
        QString linha;
        for (QString palavra : paragrafo.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // The pending line goes out first to keep the order, and the rest of the cut word
            // starts the next line: "ab abcdefg" in 5 columns gives "ab", "abcde", "fg".
            while (palavra.size() > colunas) {
                if (!linha.isEmpty()) {
                    r << linha;
                    linha.clear();
                }
                r << palavra.left(colunas);
                palavra = palavra.mid(colunas);
            }
            if (linha.isEmpty()) linha = palavra;
            else if (linha.size() + 1 + palavra.size() <= colunas) linha += QLatin1Char(' ') + palavra;
            else {
                r << linha;
                linha = palavra;
            }
        }
        if (!linha.isEmpty()) r << linha;
    }
    return r;
}

QString QuebrarTexto(const QString& texto, int colunas) { return Quebrar(texto, colunas).join(QLatin1Char('\n')); }

QString Espacejar(const QString& texto, int colunas, QChar separador, bool aparaPartes) {
    if (colunas < 0) colunas = 0;
    // The cut comes before the split, so separators count towards `colunas` and a small width
    // loses the last parts.
    QStringList partes = (aparaPartes ? texto.left(colunas) : texto.left(colunas).trimmed()).split(separador);
    if (aparaPartes)
        for (QString& p : partes) p = p.trimmed();
    if (partes.size() < 2) return partes.value(0).leftJustified(colunas, QLatin1Char(' '), true);
    int ocupado = 0;
    for (const QString& p : partes) ocupado += int(p.size());
    const int lacunas = int(partes.size()) - 1;
    const int brancos = qMax(0, colunas - ocupado);
    // "A|B|C|D" in 12 columns has 8 blanks for 3 gaps: 2 each and 2 left over, so the gaps are 2,
    // 3 and 3.
    const int cada = brancos / lacunas;
    const int sobra = brancos % lacunas;
    QString r = partes.first();
    for (int i = 1; i < partes.size(); ++i) {
        const int n = cada + (i - 1 >= lacunas - sobra ? 1 : 0);
        r += QString(n, QLatin1Char(' ')) + partes.at(i);
    }
    return r;
}

// An odd blank goes to the right: 3 characters in 8 columns get 2 before and 3 after. Longer text
// comes back uncut.
QString Centralizar(const QString& texto, int colunas, QChar preenche) {
    if (texto.size() >= colunas) return texto;
    const int falta = colunas - int(texto.size());
    const int esquerda = falta / 2;
    return QString(esquerda, preenche) + texto + QString(falta - esquerda, preenche);
}

QString FormatarCNPJouCPF(const QString& doc) {
    const QString d = Digitos(doc);
    if (d.size() == 14) return Mascarar(d, QStringLiteral("99.999.999/9999-99"));
    if (d.size() == 11) return Mascarar(d, QStringLiteral("999.999.999-99"));
    return doc.trimmed();
}

QString FormatarCEP(int cep) {
    if (cep <= 0) return QString();
    // The number has lost its leading zeros, so it is padded back to 8 digits: 1310100 becomes
    // "01310-100".
    return Mascarar(QStringLiteral("%1").arg(cep, 8, 10, QLatin1Char('0')), QStringLiteral("99999-999"));
}

QString FormatarFone(const QString& fone) {
    const QString d = Digitos(fone);
    if (d.size() == 10) return Mascarar(d, QStringLiteral("(99)9999-9999"));
    if (d.size() == 11) return Mascarar(d, QStringLiteral("(99)99999-9999"));
    return fone.trimmed();
}

QString FormatarIE(const QString& ie, const QString& uf) {
    const QString d = Digitos(ie);
    const QString u = uf.trimmed().toUpper();
    if (d.isEmpty()) return ie.trimmed();
    // State and digit count must both match; otherwise the registration is printed as it was
    // typed.
    if (u == QLatin1String("SP") && d.size() == 12) return Mascarar(d, QStringLiteral("999.999.999.999"));
    if (u == QLatin1String("MG") && d.size() == 13) return Mascarar(d, QStringLiteral("999.999.999/9999"));
    if (u == QLatin1String("PR") && d.size() == 10) return Mascarar(d, QStringLiteral("99999999-99"));
    if (u == QLatin1String("RJ") && d.size() == 8) return Mascarar(d, QStringLiteral("99.999.99-9"));
    if (u == QLatin1String("RS") && d.size() == 10) return Mascarar(d, QStringLiteral("999/9999999"));
    return ie.trimmed();
}

}  // namespace zunfo::TextoRecibo
