#pragma once
// The port the driver writes to and reads from, named by one port text ("TCP:host:9100",
// "RAW:printer", "COM1", "USB", "DLL:ELGIN", a file ...). This header holds the abstract
// port, the port-text rules and an in-memory port; the real ports are TZOReDevicePorta
// (uZOReDevicePorta.h). A "DLL" port delegates to the four hook callbacks the driver sets.
#include "core/Exceptions.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace zunfo {

enum class TZOReDeviceType : int { dtNenhum = 0, dtFile, dtSerial, dtParallel, dtTCP, dtRawPrinter, dtHook, dtUSB, dtBlueTooth };

QString NomeDeviceType(TZOReDeviceType tipo);  // "dtTCP"

// Errors of the port layer ("Porta não definida", ...).
class EZOReDeviceException : public Exception {
public:
    using Exception::Exception;
};

// What a USB or serial port knows of the device behind it: hardware type (0 various,
// 1 POS printer, 2 label printer, 3 SAT) and printer protocol (a TZORePosPrinterModelo ordinal).
struct TZOReHardware {
    bool Conhecido = false;
    int Tipo = 0;
    int Protocolo = 0;
};

class TZOReDevice {
public:
    virtual ~TZOReDevice() = default;

    const QString& Porta() const { return m_porta; }
    // Trims the text, upper-cases "LPT"/"COM" ports and derives the type; refused while open.
    void SetPorta(const QString& porta);
    TZOReDeviceType DeviceType() const { return m_tipo; }

    bool Ativo() const { return m_ativo; }
    void Ativar();     // "Porta não definida" for an empty port
    void Desativar();

    // Writes every byte, SendBytesCount at a time with SendBytesInterval ms between writes.
    void EnviaString(const QByteArray& dados);
    // Reads up to `numBytes` (at least one), or up to the byte `terminador` (0..255, removed),
    // within `timeOutMs`; whatever arrived by then.
    QByteArray LeString(int numBytes, int timeOutMs, int terminador = -1);
    void Limpar();

    int TimeOut() const { return m_timeOut; }  // milliseconds
    void SetTimeOut(int ms) { m_timeOut = ms; }
    int SendBytesCount() const { return m_sendBytesCount; }
    void SetSendBytesCount(int n) { m_sendBytesCount = n; }
    int SendBytesInterval() const { return m_sendBytesInterval; }
    void SetSendBytesInterval(int ms) { m_sendBytesInterval = ms; }
    bool ServePosPrinter() const { return m_posPrinter; }
    void SetServePosPrinter(bool v) { m_posPrinter = v; }

    bool IsSerialPort() const { return m_tipo == TZOReDeviceType::dtSerial; }
    bool IsTCPPort() const { return m_tipo == TZOReDeviceType::dtTCP; }
    bool IsDLLPort() const { return m_tipo == TZOReDeviceType::dtHook; }
    // Files, parallel ports and the spooler cannot answer.
    bool PodeLer() const;

    virtual QString ParametrosSerial() const { return {}; }
    // USB and serial ports report what is behind them; others report nothing.
    virtual TZOReHardware DetectarHardware() { return {}; }

    static TZOReDeviceType TipoDaPorta(const QString& porta);
    // Tells whether a text names an installed printer; asks the spooler unless replaced.
    static std::function<bool(const QString&)>& ImpressoraInstalada();
    // The port a new driver starts with: the system's real ports.
    static std::unique_ptr<TZOReDevice> Novo();

    // A vendor-library port ("DLL") opens, closes, writes and reads through these.
    std::function<void(const QString& porta)> OnHookAbrir;
    std::function<void()> OnHookFechar;
    // `inteiro` is false for a piece of a write sent SendBytesCount bytes at a time.
    std::function<void(const QByteArray& dados, bool inteiro)> OnHookEscrever;
    std::function<QByteArray(int numBytes, int timeOutMs)> OnHookLer;
    void LimparHook();

protected:
    virtual void DoAbrir() = 0;
    virtual void DoFechar() = 0;
    virtual void DoEscrever(const QByteArray& dados) = 0;
    // Waits up to `timeOutMs` for input; returns at most `maxBytes`, empty when nothing came.
    virtual QByteArray DoLer(int maxBytes, int timeOutMs) = 0;
    virtual void DoLimpar() {}

private:
    QString m_porta;
    TZOReDeviceType m_tipo = TZOReDeviceType::dtNenhum;
    bool m_ativo = false;
    int m_timeOut = 3000;
    int m_sendBytesCount = 0;
    int m_sendBytesInterval = 0;
    bool m_posPrinter = false;
    QByteArray m_pendente;  // input read past a terminator

    bool UsaHook() const { return m_tipo == TZOReDeviceType::dtHook && OnHookAbrir; }
    void Escrever(const QByteArray& dados, bool inteiro);
};

// A port that keeps what is written and answers reads from a queue: the preview of a job,
// the tests, and a place holder until a real port is configured.
class TZOReDeviceMemoria : public TZOReDevice {
public:
    QByteArray Gravado;           // every byte written, in order
    QList<QByteArray> Escritas;   // one entry per write
    QList<QByteArray> Respostas;  // handed out to reads, one per read
    int Aberturas = 0;
    int Fechamentos = 0;
    TZOReHardware Hardware;
    QString ErroAoEscrever;       // when set, a write raises it
    QString Parametros;           // serial parameters shown in the activation log

    QString ParametrosSerial() const override { return Parametros; }
    TZOReHardware DetectarHardware() override { return Hardware; }

protected:
    void DoAbrir() override { ++Aberturas; }
    void DoFechar() override { ++Fechamentos; }
    void DoEscrever(const QByteArray& dados) override;
    QByteArray DoLer(int maxBytes, int timeOutMs) override;
    void DoLimpar() override {}
};

}  // namespace zunfo
