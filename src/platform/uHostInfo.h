#pragma once
// What the original asked of Windows about the machine.
#include <QString>

namespace zunfo::platform {

// The machine's host name as the system reports it (not upper-cased; callers decide).
QString HostName();

}  // namespace zunfo::platform
