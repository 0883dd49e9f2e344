#pragma once
// What the original asked of Windows about the machine.
#include <QString>

namespace zunfo::platform {

// The machine's host name as the system reports it (not upper-cased; callers decide).
QString HostName();
// Another name in place of the system's (tests of long or odd host names); empty: the
// system's again.
void DefineHostName(const QString& nome);

}  // namespace zunfo::platform
