/*
 * Gives the name set by DefineHostName or, while that is empty, the system's; a mutex guards the
 * stored name.
 */
#include "platform/uHostInfo.h"

#include <QMutex>
#include <QSysInfo>

namespace zunfo::platform {
namespace {
QMutex g_mutex;
QString g_nome;
}  // namespace

QString HostName() {
    {
        QMutexLocker lock(&g_mutex);
        if (!g_nome.isEmpty()) return g_nome;
    }
    return QSysInfo::machineHostName();
}

void DefineHostName(const QString& nome) {
    QMutexLocker lock(&g_mutex);
    g_nome = nome;
}

}  // namespace zunfo::platform
