#pragma once
// A temporary program folder (ZUNFO_HOME) for one test: Config.ini, CONF/, Log/ live there.
#include <QString>
#include <QTemporaryDir>

namespace zunfo::test {

class TestHome {
public:
    TestHome();   // creates the folder, points ZUNFO_HOME at it
    ~TestHome();  // restores the previous ZUNFO_HOME
    QString Path() const { return m_dir.path(); }
    QString File(const QString& relative) const;
    // Writes a file (UTF-8 unless latin1) under the folder, creating sub-folders.
    void Write(const QString& relative, const QByteArray& content) const;
    QByteArray Read(const QString& relative) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious = false;
};

}  // namespace zunfo::test
