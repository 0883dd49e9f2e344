// Display masks in the notation the layouts were written in: "#" an optional digit, "0" a
// required one, "," the thousands mark and "." the decimal point of the mask; dates with dd,
// mm, yyyy, hh, nn (or mm after hh), ss and zzz. The output always uses "." for thousands and
// "," for decimals, as in Brazil, whatever the machine's locale.
#include "platform/report/uRelatorio.h"
#include "platform/report/uRelatorioDocumento.h"

#include <QDateTime>
#include <cmath>

namespace zunfo::Relatorio {

namespace {

// Only consulted for values that arrive as text. An "m" alone does not make a date mask, so "mm"
// by itself leaves such a text as it is.
bool EhMascaraData(const QString& m) {
    for (const QChar c : m) {
        const QChar l = c.toLower();
        if (l == u'd' || l == u'y' || l == u'h' || l == u'n' || l == u's' || l == u'z') return true;
    }
    return false;
}

QString Digitos(quint64 v) { return QString::number(v); }

// Splits the mask into prefix, numeric core and suffix, rounds the value to an integer count of
// its last decimal place, and builds the digits from that integer so no later step can round
// again.
QString FormatarNumero(double v, const QString& mascara) {
    // The numeric core is the first run of "#0,."; what is around it is printed as it stands.
    qsizetype ini = -1, fim = -1;
    for (qsizetype i = 0; i < mascara.size(); ++i) {
        const QChar c = mascara.at(i);
        // A comma or point joins the core only after its first digit mark, so the point in "Vl.
        // #0.00" stays in the prefix. The first other character ends the core.
        const bool nucleo = c == u'#' || c == u'0' || ((c == u',' || c == u'.') && ini >= 0);
        if (nucleo) {
            if (ini < 0) ini = i;
            fim = i + 1;
        } else if (ini >= 0) {
            break;
        }
    }
    if (ini < 0) return mascara;
    const QString prefixo = mascara.left(ini), sufixo = mascara.mid(fim), nucleo = mascara.mid(ini, fim - ini);
    const qsizetype ponto = nucleo.indexOf(u'.');
    const QString inteira = ponto < 0 ? nucleo : nucleo.left(ponto);
    const QString decimal = ponto < 0 ? QString() : nucleo.mid(ponto + 1);
    // A comma anywhere in the integer part turns grouping on; its position does not matter, as
    // groups are always three digits.
    const bool milhar = inteira.contains(u',');
    const int minInteiros = int(inteira.count(u'0'));
    const int casasFixas = int(decimal.count(u'0'));
    const int casas = casasFixas + int(decimal.count(u'#'));

    // Halves away from zero, on the decimal value the user sees (1234.565 is 1234,57).
    const double escala = std::pow(10.0, casas);
    const long double a = std::fabs(static_cast<long double>(v)) * escala;
    // The tiny last term lifts values whose binary form falls just below a half: 1.005 is stored
    // slightly low and gives 100.49999999999999, yet still rounds to 101 and prints 1,01. It is
    // about nine times the largest relative error of a double, too small to move other values a
    // user would type.
    const long double arred = std::floor(a + 0.5L + a * 1e-15L);
    // The rounded value must fit quint64 before the cast below; infinity, NaN and larger values
    // leave here without the mask's prefix and suffix.
    if (!std::isfinite(double(arred)) || arred > 1.8e19L) return QString::number(v, 'f', casas);
    const quint64 n = quint64(arred);
    const quint64 div = quint64(std::llround(escala));
    QString parteInteira = Digitos(n / div);
    // The padding keeps zeros after the decimal mark: 1234.05 with two places is 123405, whose
    // remainder 5 must become "05". The loop below then drops trailing zeros that only "#" asked
    // for, so 1.5 under "0.0##" goes from "500" to "5".
    QString parteDecimal = casas > 0 ? Digitos(n % div).rightJustified(casas, u'0') : QString();
    while (parteDecimal.size() > casasFixas && parteDecimal.endsWith(u'0')) parteDecimal.chop(1);
    // Without a "0" before the point a zero integer part disappears: 0.5 under "#.00" prints
    // ",50".
    if (parteInteira == u"0" && minInteiros == 0) parteInteira.clear();
    while (parteInteira.size() < minInteiros) parteInteira.prepend(u'0');
    if (milhar) {
        // Works from the right so positions still to come are not shifted: 1234567 gets a mark at
        // 4, then at 1, giving 1.234.567. Stopping above 0 avoids a leading mark.
        for (qsizetype i = parteInteira.size() - 3; i > 0; i -= 3) parteInteira.insert(i, u'.');
    }
    QString r = parteInteira;
    if (!parteDecimal.isEmpty()) r += u',' + parteDecimal;
    // Zero under a mask such as "#" loses all its digits above and still has to show something.
    if (r.isEmpty()) r = QStringLiteral("0");
    // The sign follows the rounded value, so -0.001 under "0.00" prints 0,00 and not -0,00. It
    // goes after the prefix, as in "R$ -5,00".
    const bool negativo = n != 0 && v < 0;
    return prefixo + (negativo ? QStringLiteral("-") : QString()) + r + sufixo;
}

// Walks the mask by runs of the same letter, ignoring case, and copies other characters as they
// stand. With temData false the day, month and year marks print nothing, but the separators around
// them remain.
QString FormatarData(const QDateTime& dt, bool temData, const QString& m) {
    QString r;
    bool depoisHora = false;
    qsizetype i = 0;
    auto conta = [&](QChar c) {
        qsizetype j = i;
        while (j < m.size() && m.at(j).toLower() == c) ++j;
        return j - i;
    };
    while (i < m.size()) {
        const QChar c = m.at(i);
        const QChar l = c.toLower();
        if (c == u'"' || c == u'\'') {
            const qsizetype f = m.indexOf(c, i + 1);
            // Quoted text is copied without its quotes and its letters are not read as marks; when
            // the closing quote is absent, the rest of the mask is literal.
            r += m.mid(i + 1, (f < 0 ? m.size() : f) - i - 1);
            i = f < 0 ? m.size() : f + 1;
            continue;
        }
        const qsizetype n = (l == u'd' || l == u'm' || l == u'y' || l == u'h' || l == u'n' || l == u's' || l == u'z')
                                ? conta(l)
                                : 0;
        if (n == 0) {
            r += c;
            ++i;
            continue;
        }
        const QDate d = dt.date();
        const QTime t = dt.time();
        // One letter prints the bare number and two or more pad it to two digits: day 5 is "5" for
        // d and "05" for dd.
        auto dois = [](int v, qsizetype k) { return k >= 2 ? QString::number(v).rightJustified(2, u'0') : QString::number(v); };
        if (l == u'd') r += temData ? dois(d.day(), n) : QString();
        else if (l == u'y') r += temData ? (n <= 2 ? QString::number(d.year() % 100).rightJustified(2, u'0')
                                                   : QString::number(d.year()).rightJustified(4, u'0'))
                                         : QString();
        else if (l == u'm') r += depoisHora ? dois(t.minute(), n) : (temData ? dois(d.month(), n) : QString());
        else if (l == u'h') r += dois(t.hour(), n);
        else if (l == u'n') r += dois(t.minute(), n);
        else if (l == u's') r += dois(t.second(), n);
        else if (l == u'z') r += QString::number(t.msec()).rightJustified(3, u'0');
        // Makes an "m" run mean minutes only when the previous mark was the hour. Literals skip
        // this line, so the colon in "hh:mm" keeps the flag, while in "hh:nn dd/mm" the marks
        // between clear it and mm is the month.
        depoisHora = l == u'h';
        i += n;
    }
    return r;
}

// Fifteen significant digits hide binary noise, so 0.1 + 0.2 prints 0,3. Values that would come
// out with an exponent are written in full with six decimals instead, as in 0,000010 for 0.00001.
QString NumeroSimples(double v) {
    QString s = QString::number(v, 'g', 15);
    if (s.contains(u'e')) s = QString::number(v, 'f', 6);
    return s.replace(u'.', u',');
}

}  // namespace

// Bool and numeric text do not count as numbers here; Formatar handles both on its own.
bool EhNumero(const QVariant& v) {
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong: return true;
    default: return false;
    }
}

// The type of the value picks the formatter, and text is only interpreted after every typed case
// has been tried. Null or invalid values print as nothing, even under a mask with required zeros.
QString Formatar(const QVariant& valor, const QString& mascara) {
    if (valor.isNull() || !valor.isValid()) return {};
    const int tipo = valor.metaType().id();
    const bool numero = EhNumero(valor);
    if (mascara.isEmpty()) {
        switch (tipo) {
        case QMetaType::Double:
        case QMetaType::Float: return NumeroSimples(valor.toDouble());
        case QMetaType::QDate: return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        case QMetaType::QDateTime: return valor.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        case QMetaType::QTime: return valor.toTime().toString(QStringLiteral("hh:mm:ss"));
        case QMetaType::Bool: return valor.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
        case QMetaType::QByteArray: return QString::fromUtf8(valor.toByteArray());
        default: return valor.toString();
        }
    }
    if (numero) return FormatarNumero(valor.toDouble(), mascara);
    if (tipo == QMetaType::QDate) return FormatarData(valor.toDate().startOfDay(), true, mascara);
    // The date is only a carrier for the time; passing false for temData keeps it from being
    // printed.
    if (tipo == QMetaType::QTime) return FormatarData(QDateTime(QDate(2000, 1, 1), valor.toTime()), false, mascara);
    if (tipo == QMetaType::QDateTime) return FormatarData(valor.toDateTime(), true, mascara);
    // Text: a number or an ISO date written as text takes the mask; anything else prints as it is.
    const QString texto = valor.toString();
    bool ok = false;
    // The number must use a point for decimals: "12.5" under "#0.00" prints 12,50, while "12,5" is
    // not converted and prints unchanged.
    const double v = texto.trimmed().toDouble(&ok);
    if (ok) return FormatarNumero(v, mascara);
    if (EhMascaraData(mascara)) {
        // A date without a time is accepted too: "2024-05-01" under "dd/mm/yyyy" prints
        // 01/05/2024.
        const QDateTime dt = QDateTime::fromString(texto.trimmed(), Qt::ISODateWithMs);
        if (dt.isValid()) return FormatarData(dt, true, mascara);
    }
    return texto;
}

}  // namespace zunfo::Relatorio
