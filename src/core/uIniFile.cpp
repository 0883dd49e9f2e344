#include "core/uIniFile.h"

#include "core/Exceptions.h"
#include "core/uWin1252.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QSaveFile>
#include <QThread>

namespace zunfo {
namespace {

// Writers of one process never interleave their read-change-write of a file; writers of
// several processes (the program, the marketplace monitor, the SAT server) take a lock file
// beside it, so one never replaces the file with a copy read before the other's change.
QMutex g_writeMutex;
constexpr int LockWaitMs = 5000;
constexpr int LockPollMs = 5;

// QLockFile's own wait backs off to seconds between tries: behind a writer that takes the lock
// again at once it would hardly ever land in the short gap between two writes.
bool takeLock(QLockFile& lock) {
    QElapsedTimer waited;
    waited.start();
    while (!lock.tryLock(0)) {
        if (waited.hasExpired(LockWaitMs)) return false;
        QThread::msleep(LockPollMs);
    }
    return true;
}

struct Content {
    QStringList lines;
    TIniFile::Encoding encoding = TIniFile::Encoding::Ansi;
    QString lineEnd = QStringLiteral("\r\n");
    bool exists = false;
    bool unreadable = false;  // there, but could not be opened
};

QString decode(const QByteArray& raw, TIniFile::Encoding* encoding) {
    if (raw.startsWith("\xEF\xBB\xBF")) {
        *encoding = TIniFile::Encoding::Utf8Bom;
        return QString::fromUtf8(raw.mid(3));
    }
    if (raw.startsWith("\xFF\xFE")) {
        *encoding = TIniFile::Encoding::Utf16Le;
        const QByteArray body = raw.mid(2);
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(body.constData()), body.size() / 2);
    }
    *encoding = TIniFile::Encoding::Ansi;
    return Win1252::Decode(raw);
}

QByteArray encode(const QString& text, TIniFile::Encoding encoding) {
    switch (encoding) {
    case TIniFile::Encoding::Utf8Bom:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case TIniFile::Encoding::Utf16Le: {
        QByteArray out("\xFF\xFE");
        for (QChar c : text) {
            out.append(static_cast<char>(c.unicode() & 0xFF));
            out.append(static_cast<char>(c.unicode() >> 8));
        }
        return out;
    }
    case TIniFile::Encoding::Ansi:
        break;
    }
    return Win1252::Encode(text);
}

Content load(const QString& fileName) {
    Content c;
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        c.unreadable = QFileInfo::exists(fileName);
        return c;
    }
    c.exists = true;
    const QString text = decode(f.readAll(), &c.encoding);
    const qsizetype lf = text.indexOf(QLatin1Char('\n'));
    if (lf > 0 && text[lf - 1] != QLatin1Char('\r')) c.lineEnd = QStringLiteral("\n");
    QString norm = text;
    norm.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    norm.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    c.lines = norm.split(QLatin1Char('\n'));
    if (!c.lines.isEmpty() && c.lines.last().isEmpty()) c.lines.removeLast();
    return c;
}

// "[NAME]" (the closing bracket may be missing, as the original tolerated); null when the
// line is no section header.
QString sectionOf(const QString& line) {
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('['))) return {};
    qsizetype end = t.lastIndexOf(QLatin1Char(']'));
    if (end < 0) end = t.size();
    QString name = t.mid(1, end - 1).trimmed();
    if (name.isNull()) name = QStringLiteral("");
    return name;
}

bool keyOf(const QString& line, QString* key, QString* value) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) return false;
    const QString k = line.left(eq).trimmed();
    if (k.isEmpty() || k.startsWith(QLatin1Char(';')) || k.startsWith(QLatin1Char('['))) return false;
    *key = k;
    if (value) *value = line.mid(eq + 1).trimmed();
    return true;
}

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Index of the first header of `section`, or -1.
qsizetype sectionLine(const QStringList& lines, const QString& section) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString s = sectionOf(lines[i]);
        if (!s.isNull() && same(s, section)) return i;
    }
    return -1;
}

QString oneLine(QString value) {
    value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value;
}

}  // namespace

TIniFile::TIniFile(QString fileName) : m_fileName(std::move(fileName)) {
    Content c = load(m_fileName);
    m_lines = std::move(c.lines);
    m_encoding = c.encoding;
}

TIniFile::Found TIniFile::find(const QString& section, const QString& key) const {
    Found r;
    const qsizetype start = sectionLine(m_lines, section);
    if (start < 0) return r;
    for (qsizetype i = start + 1; i < m_lines.size(); ++i) {
        if (!sectionOf(m_lines[i]).isNull()) break;
        QString k, v;
        if (keyOf(m_lines[i], &k, &v) && same(k, key)) {
            r.found = true;
            r.value = v;
            return r;
        }
    }
    return r;
}

namespace {
// One pair of enclosing quotes is not part of the value.
QString unquote(QString v) {
    if (v.size() > 1 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v;
}
}  // namespace

QString TIniFile::ReadLongString(const QString& section, const QString& key, const QString& def) const {
    const Found f = find(section, key);
    return f.found ? unquote(f.value) : def;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
    const Found f = find(section, key);
    if (!f.found) return def;
    QString v = unquote(f.value);
    if (v.size() > MaxValueLength) v.truncate(MaxValueLength);
    return v;
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int def) const {
    int v = 0;
    return ParseInteger(ReadString(section, key, QString()), &v) ? v : def;
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

bool TIniFile::ValueExists(const QString& section, const QString& key) const { return find(section, key).found; }

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    WriteStrings({{section, key, value}});
}

void TIniFile::WriteStrings(const QList<Entry>& entries) {
    QMutexLocker lock(&g_writeMutex);
    const QString dir = QFileInfo(m_fileName).absolutePath();
    QDir().mkpath(dir);
    QLockFile between(m_fileName + QStringLiteral(".lock"));
    if (!takeLock(between))
        throw Exception(QStringLiteral("O arquivo de configuração \"%1\" está sendo gravado por outro programa; nada foi gravado.")
                            .arg(QDir::toNativeSeparators(m_fileName)));
    Content c = load(m_fileName);
    if (c.unreadable)  // writing now would replace what could not be read
        throw Exception(QStringLiteral("Não foi possível ler o arquivo de configuração \"%1\"; nada foi gravado.")
                            .arg(QDir::toNativeSeparators(m_fileName)));
    QStringList& lines = c.lines;
    const QString entry = QStringLiteral("%1=%2");
    for (const Entry& e : entries) {
        const QString& section = e.section;
        const QString& key = e.key;
        const QString& value = e.value;
        const qsizetype start = sectionLine(lines, section);
        if (start < 0) {
            if (!lines.isEmpty() && !lines.last().trimmed().isEmpty()) lines.append(QString());
            lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
            lines.append(entry.arg(key, oneLine(value)));
            continue;
        }
        qsizetype lastEntry = start;  // where a new key goes: after the section's last non-blank line
        bool replaced = false;
        for (qsizetype i = start + 1; i < lines.size(); ++i) {
            if (!sectionOf(lines[i]).isNull()) break;
            QString k;
            if (keyOf(lines[i], &k, nullptr) && same(k, key)) {
                lines[i] = entry.arg(k, oneLine(value));
                replaced = true;
                break;
            }
            if (!lines[i].trimmed().isEmpty()) lastEntry = i;
        }
        if (!replaced) lines.insert(lastEntry + 1, entry.arg(key, oneLine(value)));
    }

    QSaveFile out(m_fileName);
    QString text = lines.join(c.lineEnd);
    text += c.lineEnd;
    if (!out.open(QIODevice::WriteOnly) || out.write(encode(text, c.encoding)) < 0 || !out.commit())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo de configuração \"%1\": %2")
                            .arg(QDir::toNativeSeparators(m_fileName), out.errorString()));
    m_lines = std::move(lines);
    m_encoding = c.encoding;
}

void TIniFile::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TIniFile::ParseInteger(const QString& text, int* value) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) negative = t[i++] == QLatin1Char('-');
    int base = 10;
    if (i < t.size() && t[i] == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < t.size() && t[i] == QLatin1Char('0') && (t[i + 1] == QLatin1Char('x') || t[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    const QStringView digits = QStringView(t).mid(i);
    if (digits.isEmpty()) return false;
    quint64 acc = 0;
    for (QChar c : digits) {
        const int d = c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0'
                      : base == 16 && c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')
                          ? c.toLower().unicode() - 'a' + 10
                          : -1;
        if (d < 0) return false;
        acc = acc * base + d;
        if (acc > 0xFFFFFFFFull) return false;
    }
    qint64 v;
    if (base == 16) {
        v = static_cast<qint32>(static_cast<quint32>(acc));  // hexadecimal fills the 32 bits
        if (negative) v = -v;
        if (v > 2147483647LL) return false;
    } else {
        v = negative ? -static_cast<qint64>(acc) : static_cast<qint64>(acc);
        if (v < -2147483648LL || v > 2147483647LL) return false;
    }
    *value = static_cast<int>(v);
    return true;
}

}  // namespace zunfo
