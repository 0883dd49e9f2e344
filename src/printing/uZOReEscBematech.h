/*
 * Declares two printer models as layers over TZORePosPrinterClass: the first supplies a full
 * command set, the second overrides only where its printers differ. Methods that return QByteArray
 * build commands for the caller to send, while LerStatus and LerInfo question the printer.
 */
#pragma once
// The ESC/Bema command set of Bematech printers, and Elgin's variant of it.
#include "printing/uZORePosPrinterClass.h"

namespace zunfo {

class TZOReEscBematech : public TZORePosPrinterClass {
public:
    explicit TZOReEscBematech(TZORePosPrinter* owner);
    QByteArray ComandoCodBarras(const QByteArray& tag, const QByteArray& codigo) override;
    QByteArray ComandoQrCode(const QByteArray& codigo) override;
    QByteArray ComandoPaginaCodigo(TZORePosPaginaCodigo pagina) override;
    QByteArray ComandoGaveta(int numGaveta) override;
    QByteArray ComandoInicializa() override;
    QByteArray ComandoLogo() override;
    void LerStatus(TZORePosPrinterStatus& status) override;
    QString LerInfo() override;
    QByteArray ComandoImprimirImagemRasterStr(const QByteArray& raster, int largura, int altura) override;
    QByteArray ComandoGravarLogoRasterStr(const QByteArray& raster, int largura, int altura) override;
    QByteArray ComandoApagarLogo() override;

private:
    // Only the one legacy logo, KeyCode1 = 1 and KeyCode2 = 0.
    void VerificarKeyCodes() const;
};

// Inherits everything not redeclared here, the logo and image commands included, so a change in
// the base class reaches this model too.
class TZOReEscElgin : public TZOReEscBematech {
public:
    explicit TZOReEscElgin(TZORePosPrinter* owner);
    QByteArray ComandoQrCode(const QByteArray& codigo) override;
    QByteArray ComandoGaveta(int numGaveta) override;
    void LerStatus(TZORePosPrinterStatus& status) override;
};

}  // namespace zunfo
