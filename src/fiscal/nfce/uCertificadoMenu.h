#pragma once
// The certificate services the main window runs for the fiscal documents: storing the
// certificate file of the settings in the company row at showing, and the expiry check of every
// status-bar refresh. They come with NFC-e issuing; until then no certificate is loaded.
#include <QDateTime>

namespace zunfo {

class TCertificadoMenu {
public:
    TCertificadoMenu() = delete;
    // DoGravaCertificadoNoBanco.
    static void DoGravaCertificadoNoBanco();
    // DoVerificaCertificadoDigital: keeps the expiry in `validade` and warns when it is near.
    static void DoVerificaCertificadoDigital(QDateTime& validade);
};

}  // namespace zunfo
