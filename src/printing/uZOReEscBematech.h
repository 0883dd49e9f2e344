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
};

class TZOReEscElgin : public TZOReEscBematech {
public:
    explicit TZOReEscElgin(TZORePosPrinter* owner);
    QByteArray ComandoQrCode(const QByteArray& codigo) override;
    QByteArray ComandoGaveta(int numGaveta) override;
};

}  // namespace zunfo
