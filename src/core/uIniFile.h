#pragma once
// Windows INI files (Config.ini, Imagens/informacoes.ini) read and written the way the
// original program saw them: section and key names without regard to case, values trimmed
// with one pair of enclosing quotes removed and cut after 2047 characters, integers in
// decimal or with a "0x" prefix. Text is Windows-1252 unless the file starts with a UTF-8
// or UTF-16 byte-order mark, and a write keeps the encoding it found.
//
// An object holds the file as read when it was built; every write reads the file again,
// changes one line and replaces the file atomically (temporary file beside it, then rename).
#include <QString>
#include <QStringList>

namespace zunfo {

class TIniFile {
public:
    // Longest value a read returns (the original read into a 2048-character buffer).
    static constexpr int MaxValueLength = 2047;

    explicit TIniFile(QString fileName);

    const QString& FileName() const { return m_fileName; }

    // Missing file, section or key, or an unreadable file: the default.
    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // The same without the length cut: values the program itself writes longer (enciphered
    // tokens) read back whole.
    QString ReadLongString(const QString& section, const QString& key, const QString& def) const;
    // A value that is not a 32-bit integer reads as the default.
    int ReadInteger(const QString& section, const QString& key, int def) const;
    // Any integer other than 0 is true; anything else reads as the default.
    bool ReadBool(const QString& section, const QString& key, bool def) const;
    bool ValueExists(const QString& section, const QString& key) const;

    // Creates the file, the section and the key as needed. Line breaks in the value become
    // blanks, so a value can never add lines of its own. Raises zunfo::Exception when the
    // file cannot be written.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);
    // Several keys in one read and one replacement of the file, in the given order.
    struct Entry {
        QString section, key, value;
    };
    void WriteStrings(const QList<Entry>& entries);

    // Integer text as the original read it: optional sign, decimal digits or a "0x"/"$"
    // hexadecimal prefix (up to 8 digits, taken as 32 bits); surrounding blanks allowed.
    static bool ParseInteger(const QString& text, int* value);

    enum class Encoding { Ansi, Utf8Bom, Utf16Le };

private:
    struct Found {
        bool found = false;
        QString value;
    };
    Found find(const QString& section, const QString& key) const;

    QString m_fileName;
    QStringList m_lines;
    Encoding m_encoding = Encoding::Ansi;
};

}  // namespace zunfo
