#pragma once
// The system's device files and what its device tree says of the USB device behind one:
// vendor and product ids, maker, description, serial number. Tests point both roots at a folder.
#include <QString>
#include <QStringList>

namespace zunfo::platform {

// "/dev" and "/sys" unless changed; set before ports are used.
void DefinirRaizesDispositivos(const QString& dev, const QString& sys);
QString RaizDev();
QString RaizSys();

struct IdentificacaoUsb {
    bool Valida = false;
    quint16 Vendor = 0;
    quint16 Produto = 0;
    QString Fabricante;
    QString Descricao;
    QString Serie;
};

// The USB device of a printer file (usb/lpN) or a serial adapter (ttyUSBn, ttyACMn).
IdentificacaoUsb UsbDe(const QString& dispositivo);

// The printer files of the USB printer driver, in number order (<dev>/usb/lp0, ...).
QStringList ImpressorasUsb();

}  // namespace zunfo::platform
