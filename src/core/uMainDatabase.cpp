/*
 * Resolves the main connection's name in two steps: a name set for the calling thread wins,
 * otherwise the process-wide one is read under the mutex.
 */
#include "core/uMainDatabase.h"

#include <QMutex>

namespace zunfo {
namespace {
QMutex g_mutex;
QString g_name = QString::fromLatin1(kMainDatabaseName);
thread_local QString t_name;
}  // namespace

QString MainDatabaseName() {
    if (!t_name.isEmpty()) return t_name;
    QMutexLocker lock(&g_mutex);
    return g_name;
}

void SetMainDatabaseName(const QString& name) {
    QMutexLocker lock(&g_mutex);
    g_name = name.isEmpty() ? QString::fromLatin1(kMainDatabaseName) : name;
}

void SetMainDatabaseNameDaThread(const QString& name) { t_name = name; }

// Guards nest on one thread: each destructor puts back the name its constructor found, so they
// must end in reverse order.
TMainDatabaseDaThread::TMainDatabaseDaThread(const QString& name) : m_anterior(t_name) { t_name = name; }
TMainDatabaseDaThread::~TMainDatabaseDaThread() { t_name = m_anterior; }

QSqlDatabase MainDatabase() { return QSqlDatabase::database(MainDatabaseName(), false); }

}  // namespace zunfo
