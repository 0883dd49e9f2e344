#pragma once
// An INI file held in memory: sections and keys found without regard to letter case, keys
// kept in file order, values of any length (a PFX in Base64 fits). Read from a file or from
// lines, written back with UpdateFile. Text in files is the 8-bit code page, or UTF-8 when
// the file starts with its byte-order mark.
#include <QString>
#include <QStringList>

#include <vector>

namespace zunfo {

class TZOReMemIniFile {
public:
    // Reads the file when it exists; an empty name starts empty.
    explicit TZOReMemIniFile(const QString& AFileName = QString());

    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& v) { FFileName = v; }

    void Clear() { FSecoes.clear(); }
    void SetStrings(const QStringList& ALinhas);
    QStringList GetStrings() const;
    // Writes every section to FileName, replacing the file (temporary file, then rename).
    // Raises EZOReException when it cannot.
    void UpdateFile() const;

    bool SectionExists(const QString& ASecao) const;
    bool ValueExists(const QString& ASecao, const QString& AChave) const;
    QStringList ReadSections() const;
    // Key names of the section in file order.
    QStringList ReadSection(const QString& ASecao) const;
    void EraseSection(const QString& ASecao);

    QString ReadString(const QString& ASecao, const QString& AChave, const QString& APadrao) const;
    int ReadInteger(const QString& ASecao, const QString& AChave, int APadrao) const;
    // "1"/"0", and "true"/"false" in any case; anything else gives the default.
    bool ReadBool(const QString& ASecao, const QString& AChave, bool APadrao) const;
    // Line breaks in a value become blanks, so a value never adds lines of its own.
    void WriteString(const QString& ASecao, const QString& AChave, const QString& AValor);
    void WriteInteger(const QString& ASecao, const QString& AChave, int AValor);
    void WriteBool(const QString& ASecao, const QString& AChave, bool AValor);

private:
    struct Secao {
        QString nome;
        std::vector<std::pair<QString, QString>> valores;
    };
    Secao* Buscar(const QString& ASecao);
    const Secao* Buscar(const QString& ASecao) const;

    QString FFileName;
    std::vector<Secao> FSecoes;
    bool FUtf8 = false;
};

}  // namespace zunfo
