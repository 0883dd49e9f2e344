#include "fiscal/nfce/uCertificadoMenu.h"

namespace zunfo {

void TCertificadoMenu::DoGravaCertificadoNoBanco() {}

void TCertificadoMenu::DoVerificaCertificadoDigital(QDateTime&) {}

}  // namespace zunfo
