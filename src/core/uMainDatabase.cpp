#include "core/uMainDatabase.h"

#include <QMutex>

namespace zunfo {
namespace {
QMutex g_mutex;
QString g_name = QString::fromLatin1(kMainDatabaseName);
}  // namespace

QString MainDatabaseName() {
    QMutexLocker lock(&g_mutex);
    return g_name;
}

void SetMainDatabaseName(const QString& name) {
    QMutexLocker lock(&g_mutex);
    g_name = name.isEmpty() ? QString::fromLatin1(kMainDatabaseName) : name;
}

QSqlDatabase MainDatabase() { return QSqlDatabase::database(MainDatabaseName(), false); }

}  // namespace zunfo
