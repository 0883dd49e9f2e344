#include "platform/uHostInfo.h"

#include <QSysInfo>

namespace zunfo::platform {

QString HostName() { return QSysInfo::machineHostName(); }

}  // namespace zunfo::platform
