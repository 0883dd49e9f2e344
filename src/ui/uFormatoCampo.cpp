/*
 * Turns field values into display text and typed text into numbers. FormataValorCampo picks the
 * path by field type and value type: dates go through PadraoDataHora to a Qt pattern, numbers
 * through formataNumero, and the rest to plain text. LeNumeroDigitado goes the other way and
 * accepts both decimal comma and decimal point.
 */
#include "ui/uFormatoCampo.h"

#include "core/uDecimalText.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>

namespace zunfo::ui {

bool IsCampoNumerico(TFieldType t) {
    return t == TFieldType::ftFloat || t == TFieldType::ftBCD || t == TFieldType::ftInteger ||
           t == TFieldType::ftSmallint || t == TFieldType::ftLargeint;
}

// An "m" or "z" is not enough by itself: "mm" alone returns false, while "hh:mm" returns true
// through its "h".
bool IsFormatoDataHora(const QString& formato) {
    for (QChar c : formato) {
        const QChar l = c.toLower();
        if (l == QLatin1Char('d') || l == QLatin1Char('y') || l == QLatin1Char('h') || l == QLatin1Char('n') ||
            l == QLatin1Char('s'))
            return true;
    }
    return false;
}

// Works on runs of one letter, ignoring case. depoisDeHora remembers that an hour came just
// before, which makes "hh:mm" give "HH:mm" but "dd/mm" give "dd/MM".
QString PadraoDataHora(const QString& formato) {
    QString out;
    bool depoisDeHora = false;
    for (qsizetype i = 0; i < formato.size();) {
        const QChar c = formato[i].toLower();
        qsizetype n = 1;
        while (i + n < formato.size() && formato[i + n].toLower() == c) ++n;
        switch (c.unicode()) {
        case 'd': out += QString(n >= 2 ? 2 : 1, QLatin1Char('d')); depoisDeHora = false; break;
        case 'y': out += n >= 3 ? QStringLiteral("yyyy") : QStringLiteral("yy"); depoisDeHora = false; break;
        case 'm':
            out += QString(n >= 2 ? 2 : 1, depoisDeHora ? QLatin1Char('m') : QLatin1Char('M'));
            depoisDeHora = false;
            break;
        case 'n': out += QString(n >= 2 ? 2 : 1, QLatin1Char('m')); depoisDeHora = false; break;
        case 'h': out += QString(n >= 2 ? 2 : 1, QLatin1Char('H')); depoisDeHora = true; break;
        case 's': out += QString(n >= 2 ? 2 : 1, QLatin1Char('s')); depoisDeHora = false; break;
        case 'z': out += QStringLiteral("zzz"); break;
        default:
            // Other letters are quoted so that Qt prints them instead of reading them as pattern
            // codes.
            if (c.isLetter()) out += QLatin1Char('\'') + formato.mid(i, n) + QLatin1Char('\'');
            else out += formato.mid(i, n);
            // A colon leaves the flag as it is and a space preserves it, so "hh : mm" still means
            // minutes; any other separator clears it.
            if (c != QLatin1Char(':')) depoisDeHora = depoisDeHora && c.isSpace();
        }
        i += n;
    }
    return out;
}

namespace {

// Takes two things from the format: the decimal places, from the run of "0" and "#" after the
// point, and grouping, from a comma before it. With "#,##0.00", 1234.5 becomes "1.234,50"; with
// "0.000" it becomes "1234,500".
QString formataNumero(double v, const QString& formato) {
    const qsizetype ponto = formato.indexOf(QLatin1Char('.'));
    int casas = 0;
    if (ponto >= 0)
        for (qsizetype i = ponto + 1; i < formato.size() && (formato[i] == QLatin1Char('0') || formato[i] == QLatin1Char('#')); ++i)
            ++casas;
    const bool agrupa = formato.left(ponto < 0 ? formato.size() : ponto).contains(QLatin1Char(','));
    return DecimalText::Grouped(v, casas, QLatin1Char(','), agrupa ? QLatin1Char('.') : QChar());
}

// A date alone starts at the first valid moment of its day. A time alone needs some date to form a
// QDateTime, and a format with date parts would print this one.
QDateTime comoDataHora(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate) return v.toDate().startOfDay();
    if (v.typeId() == QMetaType::QTime) return QDateTime(QDate(1899, 12, 30), v.toTime());
    return v.toDateTime();
}

}  // namespace

QString FormataValorCampo(const QVariant& valor, TFieldType tipo, const QString& formato) {
    if (TDataSet::IsNullValue(valor)) return QString();
    // The value's own type counts as well as the field's, and this test precedes the numeric one,
    // so a QDate is shown as a date whatever the field type.
    const bool data = tipo == TFieldType::ftDate || tipo == TFieldType::ftDateTime || tipo == TFieldType::ftTime ||
                      valor.typeId() == QMetaType::QDate || valor.typeId() == QMetaType::QDateTime ||
                      valor.typeId() == QMetaType::QTime;
    if (data) {
        const QDateTime dt = comoDataHora(valor);
        if (!formato.isEmpty()) return dt.toString(PadraoDataHora(formato));
        if (tipo == TFieldType::ftDate || valor.typeId() == QMetaType::QDate) return dt.toString(QStringLiteral("dd/MM/yyyy"));
        if (tipo == TFieldType::ftTime || valor.typeId() == QMetaType::QTime) return dt.toString(QStringLiteral("HH:mm:ss"));
        return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    if (IsCampoNumerico(tipo)) {
        bool ok = false;
        const double d = TDataSet::ToFloat(valor, &ok);
        if (!ok) return valor.toString();
        // A date format on a numeric field is ignored and the number is shown plainly.
        if (!formato.isEmpty() && !IsFormatoDataHora(formato)) return formataNumero(d, formato);
        return DecimalText::Plain(d).replace(QLatin1Char('.'), QLatin1Char(','));
    }
    if (tipo == TFieldType::ftBoolean || valor.typeId() == QMetaType::Bool) return valor.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
    return valor.toString();
}

// On false, valor keeps its former content.
bool LeNumeroDigitado(const QString& texto, double& valor) {
    static const QRegularExpression virgula(QStringLiteral("^[-+]?(\\d{1,3}(\\.\\d{3})+|\\d*)(,\\d*)?$"));
    static const QRegularExpression ponto(QStringLiteral("^[-+]?\\d*(\\.\\d*)?$"));
    const QString t = texto.trimmed();
    if (t.isEmpty() || t == QLatin1String("-") || t == QLatin1String("+")) return false;
    QString normal;
    // A point without a comma is read as decimal, not thousands: "1.234" is 1.234, while
    // "1.234,56" is 1234.56. "1.234.567" has no comma and two points, so neither branch takes it
    // and it is refused.
    if (virgula.match(t).hasMatch() && (t.contains(QLatin1Char(',')) || !t.contains(QLatin1Char('.')))) {
        normal = t;
        normal.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (ponto.match(t).hasMatch()) {
        normal = t;
    } else {
        return false;
    }
    // Both patterns accept digits on neither side, so "," gets this far as "." and is rejected by
    // the conversion.
    bool ok = false;
    const double d = normal.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return false;
    valor = d;
    return true;
}

}  // namespace zunfo::ui
