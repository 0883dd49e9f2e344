/*
 * Loads and saves a data set as an XML data packet of field definitions and rows. Loading decodes
 * the bytes to text, gathers fields, rows and change log in one pass, settles the log into the
 * current rows and then hands typed records to LoadData; an invalid packet raises before that
 * hand-over. Saving writes the current rows without a change log. The field attributes remembered
 * at load time link the two: SaveToXml repeats them, so a column's original type name and width
 * survive a round trip. parseValue and formatValue are counterparts and have to change together.
 */
#include "core/uClientDataSet.h"

#include "core/Exceptions.h"
#include "core/uWin1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <cmath>

namespace zunfo {
namespace {

// Row states of a packet saved with its change log (bits).
constexpr int kRowOriginal = 1;
constexpr int kRowDeleted = 2;

[[noreturn]] void invalid(const QString& why) {
    throw Exception(QStringLiteral("Arquivo de dados inválido: %1").arg(why));
}

// The packet as text, whatever the encoding earlier installations wrote it in; the XML
// declaration is dropped so the parser does not second-guess the decoding.
QString decodePacket(const QByteArray& raw) {
    QString text;
    // A byte order mark decides first, whatever the declaration says, and is cut off so it does
    // not reach the parser.
    if (raw.startsWith("\xFF\xFE") || raw.startsWith("\xFE\xFF")) {
        QStringDecoder d(raw.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        text = d(raw.mid(2));
    } else {
        QByteArray body = raw.startsWith("\xEF\xBB\xBF") ? raw.mid(3) : raw;
        static const QRegularExpression encodingRe(QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*=\\s*[\"']([^\"']+)[\"']"),
                                                   QRegularExpression::CaseInsensitiveOption);
        const QString head = QString::fromLatin1(body.left(200));
        const auto m = encodingRe.match(head);
        const QString declared = m.hasMatch() ? m.captured(1).toUpper() : QString();
        if (declared.isEmpty() || declared == QLatin1String("UTF-8") || declared == QLatin1String("UTF8")) {
            QStringDecoder utf8(QStringDecoder::Utf8);
            text = utf8(body);
            // an undeclared file that is not UTF-8 came from the 8-bit code page
            if (utf8.hasError() && declared.isEmpty()) text = Win1252::Decode(body);
        } else {
            text = Win1252::Decode(body);
        }
    }
    static const QRegularExpression declRe(QStringLiteral("^\\s*<\\?xml[^?]*\\?>"));
    text.remove(declRe);
    return text;
}

// Text that does not fit the type gives a null value, not an error, so one bad cell does not stop
// a load.
QVariant parseValue(const QString& s, TFieldType type) {
    switch (type) {
    case TFieldType::ftFloat: {
        bool ok = false;
        double d = s.toDouble(&ok);
        // Second try for a decimal comma: "12,5" becomes 12.5, while "1.234,5" turns into
        // "1.234.5" and ends as null.
        if (!ok) d = QString(s).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        return ok ? QVariant(d) : QVariant();
    }
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger: {
        bool ok = false;
        const int v = s.toInt(&ok);
        return ok ? QVariant(v) : QVariant();
    }
    case TFieldType::ftLargeint: {
        bool ok = false;
        const qlonglong v = s.toLongLong(&ok);
        return ok ? QVariant(v) : QVariant();
    }
    case TFieldType::ftBoolean: {
        const QString u = s.trimmed().toUpper();
        if (u == QLatin1String("TRUE") || u == QLatin1String("1")) return true;
        if (u == QLatin1String("FALSE") || u == QLatin1String("0")) return false;
        return QVariant();
    }
    case TFieldType::ftDate:
    case TFieldType::ftDateTime:
    case TFieldType::ftTime: {
        // yyyymmdd, yyyymmddThh:nn:sszzz, hh:nn:sszzz (the seconds and milliseconds as 5 digits)
        static const QRegularExpression re(
            QStringLiteral("^(?:(\\d{4})(\\d{2})(\\d{2}))?T?(?:(\\d{1,2}):(\\d{2})(?::(\\d{2})(?:\\.?(\\d{1,3}))?)?)?$"));
        // "20240315T14:05:09123" splits into 2024, 03, 15, 14, 05, 09 and 123. Parts that are
        // missing capture as empty text, which toInt reads as 0, so "14:05" is 14:05:00.
        const auto m = re.match(s.trimmed());
        // Every part of the pattern is optional, so empty text matches and has to be turned away
        // here.
        if (!m.hasMatch() || s.trimmed().isEmpty()) return QVariant();
        // A time alone gets 1899-12-30, day zero of Delphi's TDateTime.
        QDate date = m.captured(1).isEmpty() ? QDate(1899, 12, 30)
                                             : QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        QTime time(0, 0);
        // Milliseconds are filled on the right, as a fraction: ".5" is 500 and not 5.
        if (!m.captured(4).isEmpty())
            time = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(),
                         m.captured(7).leftJustified(3, QLatin1Char('0')).toInt());
        if (!date.isValid() || !time.isValid()) return QVariant();
        if (type == TFieldType::ftDate) return date;
        if (type == TFieldType::ftTime) return time;
        return QDateTime(date, time);
    }
    // Text, BCD, blob and unknown types keep the text as written; fixed decimals thus avoid
    // rounding through a double.
    default:
        return s;
    }
}

QString formatValue(const QVariant& v, TFieldType type) {
    switch (type) {
    case TFieldType::ftFloat: {
        bool ok = false;
        const double d = TDataSet::ToFloat(v, &ok);
        // The shortest form that reads back as the same double, 0.1 as "0.1"; NaN, infinity and
        // unconvertible values are written as 0.
        return QString::number(ok && std::isfinite(d) ? d : 0.0, 'g', QLocale::FloatingPointShortest);
    }
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint: {
        bool ok = false;
        return QString::number(TDataSet::ToLargeInt(v, &ok));
    }
    case TFieldType::ftBoolean:
        // Text goes through parseValue so that it counts as true when it is TRUE or 1; QVariant's
        // own conversion would take a word such as "NO" as true.
        return (v.typeId() == QMetaType::QString ? parseValue(v.toString(), type).toBool() : v.toBool())
                   ? QStringLiteral("TRUE")
                   : QStringLiteral("FALSE");
    case TFieldType::ftDate:
        return v.toDate().toString(QStringLiteral("yyyyMMdd"));
    case TFieldType::ftTime:
        return v.toTime().toString(QStringLiteral("hh:mm:sszzz"));
    case TFieldType::ftDateTime: {
        const QDateTime dt = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
        return dt.toString(QStringLiteral("yyyyMMdd'T'hh:mm:sszzz"));
    }
    default:
        return v.toString();
    }
}

// Escapes text for an attribute value. Tabs and line breaks go out as references because a parser
// turns literal ones in an attribute into spaces. Taking the source one character at a time keeps
// the ampersand of a reference just written from being escaped again.
QString escape(const QString& s) {
    QString out;
    out.reserve(s.size() + 8);
    for (QChar c : s) {
        switch (c.unicode()) {
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '&': out += QLatin1String("&amp;"); break;
        case '\'': out += QLatin1String("&apos;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\\': out += QLatin1String("&#092;"); break;
        default:
            // CR, LF and TAB as the platform writes them: "&#013;", "&#010;", "&#009;"
            if (c.unicode() < 0x20)
                out += QStringLiteral("&#%1;").arg(c.unicode(), 3, 10, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out;
}

// A row as read, before the change log is applied. Null in values means unchanged when the row
// replaces another, and null data otherwise; an empty string is a real value.
struct RawRow {
    QVector<QString> values;  // by field position; null when the row does not carry it
    int state = 0;
};

}  // namespace

// Matching ignores case, and the prefixes admit qualified names such as "string.uni" or
// "fixed.14.4". A type not listed becomes ftUnknown, whose values parseValue keeps as text.
TFieldType TClientDataSet::TypeOf(const QString& fieldType) {
    const QString t = fieldType.toLower();
    if (t.startsWith(QLatin1String("string")) || t == QLatin1String("wstring")) return TFieldType::ftString;
    if (t == QLatin1String("r8")) return TFieldType::ftFloat;
    if (t == QLatin1String("i4") || t == QLatin1String("ui4")) return TFieldType::ftInteger;
    if (t == QLatin1String("i2") || t == QLatin1String("ui2") || t == QLatin1String("i1") || t == QLatin1String("ui1"))
        return TFieldType::ftSmallint;
    if (t == QLatin1String("i8")) return TFieldType::ftLargeint;
    if (t == QLatin1String("boolean")) return TFieldType::ftBoolean;
    if (t == QLatin1String("datetime")) return TFieldType::ftDateTime;
    if (t == QLatin1String("date")) return TFieldType::ftDate;
    if (t == QLatin1String("time")) return TFieldType::ftTime;
    if (t.startsWith(QLatin1String("fixed"))) return TFieldType::ftBCD;
    if (t == QLatin1String("bin.hex")) return TFieldType::ftBlob;
    return TFieldType::ftUnknown;
}

// Not an exact reverse of TypeOf: "ui4" comes back as "i4". It serves columns without remembered
// attributes, since loaded ones keep their own type name.
QString TClientDataSet::TypeName(TFieldType type) {
    switch (type) {
    case TFieldType::ftFloat: return QStringLiteral("r8");
    case TFieldType::ftInteger: return QStringLiteral("i4");
    case TFieldType::ftSmallint: return QStringLiteral("i2");
    case TFieldType::ftLargeint: return QStringLiteral("i8");
    case TFieldType::ftBoolean: return QStringLiteral("boolean");
    case TFieldType::ftDateTime: return QStringLiteral("dateTime");
    case TFieldType::ftDate: return QStringLiteral("date");
    case TFieldType::ftTime: return QStringLiteral("time");
    case TFieldType::ftBCD: return QStringLiteral("fixed");
    case TFieldType::ftBlob: return QStringLiteral("bin.hex");
    default: return QStringLiteral("string");
    }
}

void TClientDataSet::LoadFromFile(const QString& fileName) {
    Close();
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2")
                            .arg(QDir::toNativeSeparators(fileName), f.errorString()));
    LoadFromXml(f.readAll());
}

void TClientDataSet::LoadFromXml(const QByteArray& xml) {
    Close();
    QXmlStreamReader r(decodePacket(xml));
    QList<TFieldDef> defs;
    QMap<QString, QList<QPair<QString, QString>>> attrs;
    QList<RawRow> rows;
    QHash<QString, int> fieldIndex;  // lower-case name to position, once the fields are known
    QList<int> changeLog;
    bool sawPacket = false, sawMetadata = false;
    // Open element names from the root down. Depth is part of each test, so a FIELD nested inside
    // another FIELD, at depth 5, is not taken as a column.
    QStringList path;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const QString name = r.name().toString();
            path.append(name);
            if (path.size() == 1) {
                if (name != QLatin1String("DATAPACKET")) invalid(QStringLiteral("raiz %1").arg(name));
                sawPacket = true;
            } else if (path.size() == 2 && name == QLatin1String("METADATA")) {
                sawMetadata = true;
            } else if (path.size() == 4 && path[1] == QLatin1String("METADATA") && name == QLatin1String("FIELD")) {
                TFieldDef d;
                QList<QPair<QString, QString>> extra;
                for (const auto& a : r.attributes()) {
                    const QString an = a.name().toString();
                    if (an == QLatin1String("attrname")) {
                        d.Name = a.value().toString();
                    } else {
                        extra.append({an, a.value().toString()});
                        if (an == QLatin1String("fieldtype")) d.DataType = TypeOf(a.value().toString());
                        if (an.compare(QLatin1String("WIDTH"), Qt::CaseInsensitive) == 0) d.Size = a.value().toInt();
                    }
                }
                if (d.Name.isEmpty()) invalid(QStringLiteral("campo sem nome"));
                attrs.insert(d.Name.toLower(), extra);
                defs.append(d);
            } else if (path.size() == 3 && path[1] == QLatin1String("METADATA") && name == QLatin1String("PARAMS")) {
                const QString log = r.attributes().value(QStringLiteral("CHANGE_LOG")).toString();
                for (const QString& n : log.split(QLatin1Char(' '), Qt::SkipEmptyParts)) changeLog.append(n.toInt());
            } else if (path.size() == 3 && path[1] == QLatin1String("ROWDATA") && name == QLatin1String("ROW")) {
                // Built at the first row, so the metadata has to come before the rows in the
                // packet.
                if (fieldIndex.isEmpty())
                    for (int f = 0; f < defs.size(); ++f) fieldIndex.insert(defs[f].Name.toLower(), f);
                RawRow row;
                row.values.resize(defs.size());
                for (const auto& a : r.attributes()) {
                    const QStringView an = a.name();
                    if (an == QLatin1String("RowState")) {
                        row.state = a.value().toInt();
                        continue;
                    }
                    const auto it = fieldIndex.constFind(an.toString().toLower());
                    if (it == fieldIndex.cend()) continue;
                    QString v = a.value().toString();
                    if (v.isNull()) v = QStringLiteral("");  // present but empty is not absent
                    row.values[it.value()] = v;
                }
                rows.append(std::move(row));
            }
        } else if (r.isEndElement()) {
            // An empty element reports an end too, so this balances each append.
            path.removeLast();
        }
    }
    // An XML error ends the loop as well, so rows read up to it must not be used before this test.
    if (r.hasError()) invalid(r.errorString());
    if (!sawPacket || !sawMetadata) invalid(QStringLiteral("sem DATAPACKET/METADATA"));

    // Apply the change log: a later row that replaces an earlier one takes its place and its
    // unchanged values; originals and deleted rows are not part of the data.
    const int n = static_cast<int>(rows.size());
    QVector<int> replaces(n, -1);
    QSet<int> superseded, deleted;
    // Entries are three numbers: row, row it replaces (0 for none), state. Rows count from 1,
    // hence the -1. "3 1 0" makes row index 2 replace index 0; "2 0 2" deletes index 1. An
    // incomplete last group is ignored.
    for (int i = 0; i + 2 < changeLog.size(); i += 3) {
        const int rec = changeLog[i] - 1, org = changeLog[i + 1] - 1, state = changeLog[i + 2];
        if (rec < 0 || rec >= n) continue;
        // Requiring the replaced row to come earlier rules out cycles and lets the pass below work
        // forwards, each row finding its predecessor already filled in.
        if (org >= 0 && org < rec) {
            replaces[rec] = org;
            superseded.insert(org);
        }
        if (state & kRowDeleted) deleted.insert(rec);
    }
    // root is the first row of a chain of replacements. If row 2 replaces row 0 and row 3 replaces
    // row 2, root[3] = root[2] = 0, and row 3 inherits row 0's values through row 2.
    QVector<int> root(n);
    for (int i = 0; i < n; ++i) {
        root[i] = i;
        if (replaces[i] < 0) continue;
        root[i] = root[replaces[i]];
        const QVector<QString>& before = rows[replaces[i]].values;
        for (int f = 0; f < before.size(); ++f)
            if (rows[i].values[f].isNull()) rows[i].values[f] = before[f];
    }
    QList<int> visible;
    for (int i = 0; i < n; ++i)
        if (!(rows[i].state & (kRowOriginal | kRowDeleted)) && !superseded.contains(i) && !deleted.contains(i))
            visible.append(i);
    // An edited row moves to its original's place: with rows 0, 1 and 2, where 2 replaces 0,
    // visible {1, 2} has roots 1 and 0 and becomes {2, 1}. Stability keeps file order where roots
    // are equal.
    std::stable_sort(visible.begin(), visible.end(), [&](int a, int b) { return root[a] < root[b]; });

    QList<TRecord> records;
    for (int i : visible) {
        TRecord rec(defs.size());
        for (int f = 0; f < defs.size(); ++f)
            if (!rows[i].values[f].isNull()) rec[f] = parseValue(rows[i].values[f], defs[f].DataType);
        records.append(std::move(rec));
    }
    m_fieldAttrs = attrs;
    LoadData(defs, records);
}

QByteArray TClientDataSet::SaveToXml() const {
    requireActive();
    QString out = QStringLiteral("<?xml version=\"1.0\" standalone=\"yes\"?>\n"
                                 "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>");
    const QList<TFieldDef>& defs = FieldDefs();
    for (const TFieldDef& d : defs) {
        out += QStringLiteral("<FIELD attrname=\"%1\"").arg(escape(d.Name));
        const auto known = m_fieldAttrs.constFind(d.Name.toLower());
        // Loaded columns repeat their attributes; one without them gets its type name and, for
        // strings, a width, 255 when none is set.
        if (known != m_fieldAttrs.cend()) {
            for (const auto& a : *known) out += QStringLiteral(" %1=\"%2\"").arg(a.first, escape(a.second));
        } else {
            out += QStringLiteral(" fieldtype=\"%1\"").arg(TypeName(d.DataType));
            if (d.DataType == TFieldType::ftString) out += QStringLiteral(" WIDTH=\"%1\"").arg(d.Size > 0 ? d.Size : 255);
        }
        out += QStringLiteral("/>");
    }
    out += QStringLiteral("</FIELDS><PARAMS/></METADATA><ROWDATA>");
    for (const TRecord& rec : Rows()) {
        out += QStringLiteral("\n<ROW");
        for (int f = 0; f < defs.size(); ++f) {
            const QVariant v = rec.value(f);
            // A null is written by leaving the attribute out, which is how LoadFromXml recognises
            // it.
            if (IsNullValue(v)) continue;
            out += QStringLiteral(" %1=\"%2\"").arg(defs[f].Name, escape(formatValue(v, defs[f].DataType)));
        }
        out += QStringLiteral("/>");
    }
    out += QStringLiteral("\n</ROWDATA></DATAPACKET>\n");
    // The declaration names no encoding, and decodePacket tries UTF-8 first in that case.
    return out.toUtf8();
}

void TClientDataSet::SaveToFile(const QString& fileName) const {
    const QByteArray data = SaveToXml();
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    // QSaveFile writes to a temporary file and renames it on commit, so a failed write leaves the
    // earlier file as it was.
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                            .arg(QDir::toNativeSeparators(fileName), f.errorString()));
}

}  // namespace zunfo
