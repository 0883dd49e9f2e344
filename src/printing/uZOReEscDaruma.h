#pragma once
// The command set of Daruma printers, which are told their condensed mode once per activation.
#include "printing/uZORePosPrinterClass.h"

namespace zunfo {

class TZOReEscDaruma : public TZORePosPrinterClass {
public:
    explicit TZOReEscDaruma(TZORePosPrinter* owner);
    QByteArray ComandoCodBarras(const QByteArray& tag, const QByteArray& codigo) override;
    QByteArray ComandoQrCode(const QByteArray& codigo) override;
    QByteArray ComandoGaveta(int numGaveta) override;
    QByteArray ComandoInicializa() override;
    void Configurar() override;
    QString LerInfo() override;
    void LerStatus(TZORePosPrinterStatus& status) override;
    QByteArray ComandoLogo() override;

    bool Configurado() const { return FConfigurado; }
    // The configuration command: 1B C6, thirty "X", x, nine "X".
    static QByteArray ComandoConfiguracao(char x);

private:
    bool FConfigurado = false;
};

}  // namespace zunfo
