/*
 * Resolves the program's folder on first use, keeps it in a cache guarded by a mutex, and builds
 * the other folders on top of it. A change of environment is noticed only after Reset.
 */
#include "core/uPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>

namespace zunfo::Paths {
namespace {
QMutex g_mutex;
QString g_cached;

QString resolve() {
    const QString env = qEnvironmentVariable("ZUNFO_HOME");
    if (!env.isEmpty()) return QDir::cleanPath(QDir(env).absolutePath());
    // applicationDirPath needs the application object. A first call made before it exists goes on
    // to the data folder, and that answer stays cached.
    if (QCoreApplication::instance()) {
        const QString exeDir = QCoreApplication::applicationDirPath();
        if (!exeDir.isEmpty() && QFileInfo(exeDir).isWritable()) return QDir::cleanPath(exeDir);
    }
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty()) data = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(data + QStringLiteral("/zunfo"));
}
}  // namespace

QString ProgramFolder() {
    QMutexLocker lock(&g_mutex);
    if (g_cached.isEmpty()) {
        g_cached = resolve();
        QDir().mkpath(g_cached);
    }
    return g_cached;
}

QString NormalizeRelative(const QString& relative) {
    QString r = relative;
    // Backslashes are turned first so that a leading one is stripped below too: "\CONF\X.XML" ends
    // as "CONF/X.XML".
    r.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (r.startsWith(QLatin1Char('/'))) r.remove(0, 1);
    return r;
}

QString InProgramFolder(const QString& relative) {
    return ProgramFolder() + QLatin1Char('/') + NormalizeRelative(relative);
}

QString Documents() {
    const QString pasta = InProgramFolder(QStringLiteral("Documentos"));
    QDir().mkpath(pasta);
    return pasta;
}

QString DialogStart(const QString& suggestion) {
    if (suggestion.isEmpty()) return Documents();
    if (QDir::isAbsolutePath(suggestion)) return suggestion;
    // A relative name stays inside the documents folder: one that climbs out keeps its last part.
    QString relativo = QDir::cleanPath(NormalizeRelative(suggestion));
    // cleanPath leaves any climb at the front, so testing the start is enough: "a/../../x.pdf"
    // becomes "../x.pdf" and then "x.pdf".
    if (relativo == QLatin1String("..") || relativo.startsWith(QLatin1String("../"))) relativo = QFileInfo(relativo).fileName();
    // A pure climb such as "../.." still has ".." as its last part.
    if (relativo.isEmpty() || relativo == QLatin1String("..")) return Documents();
    return Documents() + QLatin1Char('/') + relativo;
}

void Reset() {
    QMutexLocker lock(&g_mutex);
    g_cached.clear();
}

}  // namespace zunfo::Paths
