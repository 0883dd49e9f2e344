#pragma once
// Extra CA certificates (PEM) that a section's "CERTIFICADOS_CA_EXTRAS" names: a file inside
// the program folder, read at each call (a test rig may renew it while the program runs),
// trusted besides the system's. Empty when the setting is empty; a path leaving the program
// folder or a file that cannot be read raises zunfo::Exception.
#include <QByteArray>
#include <QString>

namespace zunfo {

QByteArray CertificadosCaExtras(const QString& aSecao);

}  // namespace zunfo
