#pragma once
// The TCP server of the keypad micro-terminals: it listens on the "TERMINAL" address and port,
// accepts terminals of the allowed addresses (an explicit list of addresses and networks, or
// the station's own private networks), speaks each terminal's protocol (uProtocoloMicroTerminal.h),
// echoes typed keys, probes the terminals on line, relays weight requests to a terminal's scale
// and turns what arrives into events. Terminals are known by their address.
//
// Everything runs on the thread that owns the server (the interface thread); its events are
// delivered one at a time: an event raised while a handler runs (a handler that lets the
// event loop run) waits until that handler returns.
//
// Where it listens: the address of the settings when there is one; with none, every address
// when an allowed list is given (the list decides who gets in), else only the loopback and
// the station's addresses on private networks (10/8, 172.16/12, 192.168/16, 169.254/16), so a
// public interface never offers it. A peer's bytes are held up to kLimiteLeitura by the socket
// and kLimiteMensagem by the codec; a message past that drops the peer, and the others go on.
#include "core/uServidorMicroTerminal.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QRecursiveMutex>
#include <QObject>
#include <QPair>
#include <QString>
#include <deque>
#include <functional>
#include <memory>

class QTcpServer;
class QTcpSocket;
class QTimer;

namespace zunfo::vendas {

class ICodecMicroTerminal;
struct TEventoRecebido;

// How the terminal shows a typed key: as typed, not at all, or as "*".
enum class TModoEco { mdeNormal, mdeNone, mdePassword };

struct TConfigServidorMicroTerminal {
    int Protocolo = 0;
    QString Endereco;  // empty: chosen as above
    int Porta = 0;
    int TimeOut = 0;          // ms: how long a probe or a weight request waits; 0 none (weight: 2000)
    QByteArray Terminador;    // STX/ETX: the byte that ends a message (ETX when empty)
    TModoEco Eco = TModoEco::mdeNormal;
    int IntervaloVerificaConexao = 0;  // s between on-line probes; 0 none
    char FimBalanca = 3;
    // Addresses ("192.168.0.21") and networks ("192.168.0.0/24"); empty: the station's networks.
    QStringList Permitidos;
};

class TServidorMicroTerminal : public QObject {
public:
    explicit TServidorMicroTerminal(QObject* parent = nullptr);
    ~TServidorMicroTerminal() override;

    std::function<void(const QString& aIP)> OnConecta;
    std::function<void(const QString& aIP, int aErro, const QString& aErroDesc)> OnDesconecta;
    std::function<void(const QString& aIP, QByteArray& aRecebido, TModoEco& aEcho)> OnRecebeDados;
    std::function<void(const QString& aIP, double aPeso)> OnRecebePeso;
    std::function<void(const QString& aIP, bool aConectado, const QByteArray& aResposta)> OnRecebeOnLine;
    // A peer outside the allowed addresses was refused.
    std::function<void(const QString& aIP)> OnRecusa;

    // Listens with the settings; false (UltimoErro says why) when the model has no known wire,
    // the address is not one or the port cannot be taken. A running server is stopped first.
    bool Ativa(const TConfigServidorMicroTerminal& aConfig);
    // Closes every connection (without disconnection events) and stops listening.
    void Desativa();
    bool Ativo() const;
    quint16 PortaEscutando() const;
    // The addresses it listens on.
    QList<QHostAddress> EnderecosEscutando() const;
    // The most bytes a connection's codec held at once since the server started.
    qsizetype MaiorRetido() const { return m_maiorRetido; }
    static constexpr qint64 kLimiteLeitura = 65536;
    QString UltimoErro() const { return m_erro; }
    const TConfigServidorMicroTerminal& Config() const { return m_config; }

    // The connection list, shared with whoever walks it.
    void Trava() { m_trava.lock(); }
    void Libera() { m_trava.unlock(); }
    QList<TConexaoMicroTerminal> Conexoes() const;
    bool IsConectado(const QString& aIP) const;

    // False when the terminal is not connected or the bytes could not be sent.
    bool Limpa(const QString& aIP);
    bool Texto(const QString& aIP, const QByteArray& aTexto);
    bool PulaLinha(const QString& aIP, int aLinhas = 1);
    bool Cursor(const QString& aIP, int aLinha, int aColuna);
    // Asks the scale on the terminal's serial port for a weight in the scale model's request;
    // the answer (or 0 after the time-out) arrives as OnRecebePeso. False when the model or the
    // protocol cannot ask.
    bool SolicitaPeso(const QString& aIP, int aPortaSerial, int aModeloBalanca);
    // Sends the on-line probe; the answer arrives as OnRecebeOnLine.
    bool SondaOnLine(const QString& aIP);

    // Whether the address may connect under the allowed list (empty: the station's private
    // networks and the loopback).
    static bool IsEnderecoPermitido(const QHostAddress& aEndereco, const QStringList& aPermitidos);
    // Loopback and the private ranges above.
    static bool IsEnderecoPrivado(const QHostAddress& aEndereco);

private:
    struct TConexao;
    void novaConexao(QTcpServer* servidor);
    void recebe(TConexao* c);
    void trata(TConexao* c, const QList<TEventoRecebido>& recebidos);
    void caiu(TConexao* c, int erro, const QString& desc);
    void descarta(TConexao* c, bool aborta);
    void verificaConexoes();
    bool envia(const QString& ip, const QByteArray& bytes);
    void enfileira(std::function<void()> evento);
    TConexao* conexao(const QString& ip) const;

    TConfigServidorMicroTerminal m_config;
    std::unique_ptr<ICodecMicroTerminal> m_modelo;  // the configured model, for refusals
    QList<QTcpServer*> m_servidores;
    qsizetype m_maiorRetido = 0;
    QTimer* m_verificacao = nullptr;
    QHash<QString, TConexao*> m_conexoes;
    mutable QRecursiveMutex m_trava;
    QString m_erro;
    std::deque<std::function<void()>> m_fila;
    bool m_despachando = false;
};

}  // namespace zunfo::vendas
