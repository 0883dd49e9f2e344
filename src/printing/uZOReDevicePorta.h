#pragma once
// The system's real printer ports behind a port text:
//   "TCP:host[:port]"          raw TCP socket (port 9100 by default)
//   "COMn[:9600,8,N,1,N]", "\\.\COMn"
//                              serial line; COMn is <dev>/ttyS(n-1) unless [PORTAS] COMn in
//                              Config.ini names another device (/dev/ttyUSB0, ...)
//   "LPTn"                     <dev>/lp(n-1), or [PORTAS] LPTn
//   "USB", "USBn", "USB:<name>", "\\?\usb#vid_xxxx&pid_yyyy..."
//                              a printer of the USB printer driver (<dev>/usb/lp*)
//   "*", "RAW:<queue>", a queue name, "\\host\queue"
//                              a raw job on a spooler queue (CUPS)
//   "BTH:00:11:22:33:44:55[:channel]"
//                              an RFCOMM connection to a Bluetooth printer
//   "FILE:<name>", "<name>.txt", other paths
//                              bytes appended to a file inside the print output folder
//   "NULL..."                  a port that takes everything and prints nothing
#include "printing/uZOReDevice.h"

#include <QStringList>

namespace zunfo {

namespace platform {
class ICanalPorta;
}

// What the table of known USB devices says of one vendor and product.
struct TZOReUsbConhecido {
    bool Conhecido = false;
    QString Fabricante;
    QString Modelo;
    int Tipo = 0;       // 0 various, 1 POS printer, 2 label printer, 3 SAT/MFE
    int Protocolo = 0;  // TZORePosPrinterModelo ordinal for POS printers; 0 none
};

class TZOReDevicePorta : public TZOReDevice {
public:
    TZOReDevicePorta();
    ~TZOReDevicePorta() override;

    QString ParametrosSerial() const override;
    TZOReHardware DetectarHardware() override;

    static TZOReUsbConhecido UsbConhecido(quint16 vendor, quint16 produto);

    // The folder file ports write into: "IMPRESSAO"/"PASTA_ARQUIVOS" of Config.ini when set,
    // else "Impressao" in the program folder.
    static QString PastaArquivos();
    // The file a file port writes to. A relative name is taken inside PastaArquivos(); any
    // name that ends up outside it (and outside the program's own "Impressao") is refused.
    static QString CaminhoArquivo(const QString& porta);
    // Device files behind serial, parallel and USB ports; raise for a port they cannot name.
    static QString DispositivoSerial(const QString& porta);
    static QString DispositivoParalelo(const QString& porta);
    static QString DispositivoUsb(const QString& porta);

    // Port texts for the printer registry's lists.
    static QStringList AcharPortasSeriais();  // "COM1".."COM64" whose device exists
    static QStringList AcharPortasUSB();      // "USB:<maker model>" of each USB printer
    static QStringList AcharPortasRAW();      // "RAW:<queue>" of each spooler queue

protected:
    void DoAbrir() override;
    void DoFechar() override;
    void DoEscrever(const QByteArray& dados) override;
    QByteArray DoLer(int maxBytes, int timeOutMs) override;
    void DoLimpar() override;

private:
    std::unique_ptr<platform::ICanalPorta> m_canal;
};

}  // namespace zunfo
