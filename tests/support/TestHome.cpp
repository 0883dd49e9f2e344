/*
 * Points the process-wide ZUNFO_HOME at a temporary folder while the object lives, and calls
 * Paths::Reset after each change of the variable. Nested objects must go in reverse order of
 * creation, since each puts back the value it found.
 */
#include "support/TestHome.h"

#include "core/uPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zunfo::test {

TestHome::TestHome() {
    m_hadPrevious = qEnvironmentVariableIsSet("ZUNFO_HOME");
    m_previous = qgetenv("ZUNFO_HOME");
    qputenv("ZUNFO_HOME", m_dir.path().toUtf8());
    Paths::Reset();
}

TestHome::~TestHome() {
    // qgetenv returns the same empty bytes for an unset and an empty variable, so the flag decides
    // between restoring and removing.
    if (m_hadPrevious)
        qputenv("ZUNFO_HOME", m_previous);
    else
        qunsetenv("ZUNFO_HOME");
    Paths::Reset();
}

QString TestHome::File(const QString& relative) const { return m_dir.path() + QLatin1Char('/') + relative; }

void TestHome::Write(const QString& relative, const QByteArray& content) const {
    const QString path = File(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(content);
}

QByteArray TestHome::Read(const QString& relative) const {
    QFile f(File(relative));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace zunfo::test
