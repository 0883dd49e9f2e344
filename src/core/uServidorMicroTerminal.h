#pragma once
// What the screens need of the keypad micro-terminal server (the main data module's ZOReMTer):
// start it from the TERMINAL settings, stop it, walk its connections under its lock, and drive
// one terminal's display and scale by its address. The micro-terminal area installs the server;
// without one nothing is listening and every terminal call does nothing.
//
// The server's connect and disconnect events arrive on its own threads; NotificaConexaoTerminal
// hands them to whoever listens (the settings screen posts them to the interface thread).
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

namespace zunfo {

struct TConexaoMicroTerminal {
    bool Ativa = false;
    QString IP;  // the connection's remote address
};

class IServidorMicroTerminal {
public:
    virtual ~IServidorMicroTerminal() = default;
    // Tdm.AjustaMicroTerminal: stops the server when running, configures it from Config.ini
    // TERMINAL and starts listening; false on any error.
    virtual bool Ajusta() = 0;
    virtual void Desativar() = 0;
    // The list of connection threads: lock it, read it, release it.
    virtual void TravaConexoes() = 0;
    virtual QList<TConexaoMicroTerminal> Conexoes() const = 0;
    virtual void LiberaConexoes() = 0;
    virtual void LimparDisplay(const QString& aIP) = 0;
    // The text already in the terminals' single-byte code page.
    virtual void EnviarTexto(const QString& aIP, const QByteArray& aTexto) = 0;
    virtual void DeslocarLinha(const QString& aIP, int aLinhas) = 0;
    virtual void SolicitarPeso(const QString& aIP, int aPortaSerial) = 0;
    // ZOReBALTerminal.Modelo: the terminals' scale model by index.
    virtual void SetModeloBalanca(int aModelo) = 0;
};

void SetServidorMicroTerminal(IServidorMicroTerminal* servidor);
IServidorMicroTerminal* ServidorMicroTerminal();

using TEventoConexaoTerminal = std::function<void(const QString& aIP, bool aConectou)>;
// One listener at a time (empty: none). Safe to call from any thread.
void SetEventoConexaoTerminal(TEventoConexaoTerminal evento);
void NotificaConexaoTerminal(const QString& aIP, bool aConectou);

// The lines the server writes about its other events for the settings screen's log ("IP: ...
// - Recebido: ...", "IP: ... - Peso: ...", the disconnection's error). One listener, any thread.
using TEventoTextoTerminal = std::function<void(const QString& aLinha)>;
void SetEventoTextoTerminal(TEventoTextoTerminal evento);
void NotificaTextoTerminal(const QString& aLinha);

}  // namespace zunfo
