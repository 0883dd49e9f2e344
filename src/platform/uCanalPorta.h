#pragma once
// Byte channels of the operating system that printer ports are made of: a TCP socket, a
// serial line (termios), a device file (/dev/usb/lp*, /dev/lp*), an RFCOMM socket for
// Bluetooth printers and a plain file. A channel is open while the object lives; every wait
// is bounded by the time-out given, so a printer that vanishes never holds the caller.
//
// Error texts keep the system's own words ("Connection refused", "Connection timed out",
// "Connection reset by peer") because the print worker decides on retries by them.
#include "core/Exceptions.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace zunfo::platform {

class ECanalPorta : public Exception {
public:
    using Exception::Exception;
};

class ICanalPorta {
public:
    virtual ~ICanalPorta() = default;
    // Writes every byte or raises; waits at most `timeOutMs` for the port to take more.
    virtual void Escrever(const QByteArray& dados, int timeOutMs) = 0;
    // Waits up to `timeOutMs` for input; at most `maxBytes`; empty when nothing came.
    virtual QByteArray Ler(int maxBytes, int timeOutMs) = 0;
    // Discards input that arrived unasked.
    virtual void Limpar() {}
    // Ends the channel; raises when the last bytes could not be delivered.
    virtual void Fechar() {}
};

// Serial line settings, written as "9600,8,N,1,N" (speed, data bits, parity N/E/O, stop
// bits, flow control N none / H RTS-CTS / X XON-XOFF).
struct ParametrosSerial {
    int Velocidade = 9600;
    int BitsDados = 8;
    char Paridade = 'N';
    int BitsParada = 1;
    char Controle = 'N';

    QString Texto() const;
    // False for a text that is not a valid setting (the values stay untouched).
    bool Ler(const QString& texto);
};

// `host` may be a name or an address; the connection itself waits at most `timeOutMs`.
std::unique_ptr<ICanalPorta> AbrirTcp(const QString& host, quint16 porta, int timeOutMs);
std::unique_ptr<ICanalPorta> AbrirSerial(const QString& dispositivo, const ParametrosSerial& parametros);
// A printer device file; `leitura` also opens it for reading answers.
std::unique_ptr<ICanalPorta> AbrirDispositivo(const QString& caminho, bool leitura);
// Appends to the file, creating it (and its folder) when missing.
std::unique_ptr<ICanalPorta> AbrirArquivo(const QString& caminho);
// `endereco` is "00:11:22:33:44:55"; RFCOMM channel 1 unless given.
std::unique_ptr<ICanalPorta> AbrirBluetooth(const QString& endereco, int canal, int timeOutMs);

// "00:11:22:33:44:55", "00-11-22-33-44-55" or "001122334455" as six bytes in the written
// order; false for anything else.
bool LerEnderecoBluetooth(const QString& texto, quint8 (&endereco)[6]);

}  // namespace zunfo::platform
