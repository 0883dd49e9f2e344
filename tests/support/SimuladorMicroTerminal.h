#pragma once
// A keypad micro-terminal on loopback: it connects to the station's terminal server from a
// local address of its own (several run at once, each its own terminal), types keys, answers
// the on-line probe and the requests for the scale on its serial port, and keeps its two-line
// display as the terminal would show it. Each wire is read from the protocols' public
// descriptions: plain bytes (FF, CR, LF), VT100 (ECMA-48 ED, CUP, CNL, CUD, DSR, media copy),
// STX/ETX frames and the PMTG binary messages (16-bit id, 16-bit length, big-endian).
// It lives on the caller's thread; Espera runs the event loop until a condition holds.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QTcpSocket;

namespace zunfo::test {

class SimuladorMicroTerminal : public QObject {
public:
    enum class TProtocolo { Nenhum = 0, VT100 = 1, StxEtx = 2, PMTG = 3 };
    static constexpr int kColunas = 40;

    // aEndereco: the local address it connects from ("127.0.0.2", ...).
    SimuladorMicroTerminal(TProtocolo aProtocolo, const QString& aEndereco, char aFim = 0x03);
    ~SimuladorMicroTerminal() override;

    bool Conecta(quint16 aPorta, int aMs = 5000);
    void Desconecta();
    bool Conectado() const;
    QString Endereco() const { return m_endereco; }

    // One key per message, as the keypad sends them; then the event loop runs a moment unless
    // told not to (to send keys of several terminals at the same instant).
    void Tecla(char aTecla, bool aAguarda = true);
    void Digita(const QString& aTeclas);
    void Enter() { Tecla(13); }
    void Esc() { Tecla(27); }
    void Backspace() { Tecla(8); }
    // Types and confirms: the keys, then Enter.
    void Confirma(const QString& aTeclas) {
        Digita(aTeclas);
        Enter();
    }

    // Display line 1 or 2 without trailing blanks.
    QString Linha(int aLinha) const;
    QString Display() const { return Linha(1) + QLatin1Char('|') + Linha(2); }
    int LinhaCursor() const { return m_linha + 1; }
    int ColunaCursor() const { return m_coluna; }

    // The scale's answer to the next requests (the frame as the scale sends it); empty: silent.
    void SetRespostaBalanca(const QByteArray& aResposta) { m_respostaBalanca = aResposta; }
    int PedidosBalanca() const { return m_pedidosBalanca; }
    QByteArray UltimoPedidoBalanca() const { return m_ultimoPedidoBalanca; }
    int UltimaPortaBalanca() const { return m_ultimaPortaBalanca; }
    void SetRespondeSonda(bool aResponde) { m_respondeSonda = aResponde; }
    int Sondas() const { return m_sondas; }

    QByteArray Recebido() const { return m_recebido; }
    // What went each way and the display after each message, as readable lines.
    QStringList Transcricao() const { return m_transcricao; }

    // Runs the event loop until the condition holds (true) or the time ends (false).
    static bool Espera(const std::function<bool()>& aCondicao, int aMs = 5000);
    // Until a display line holds the text.
    bool EsperaDisplay(const QString& aTrecho, int aMs = 5000);

private:
    void chegou();
    void interpreta();
    void envia(const QByteArray& bytes, const QString& oQue);
    void poe(char c);
    void limpa();
    void respondeBalanca(int porta, const QByteArray& pedido);
    void respondeSonda();
    void anota(const QString& lado, const QByteArray& bytes);

    TProtocolo m_protocolo;
    QString m_endereco;
    char m_fim;
    QTcpSocket* m_socket = nullptr;
    QByteArray m_buf;
    QByteArray m_recebido;
    QString m_tela[2];
    int m_linha = 0;
    int m_coluna = 0;
    bool m_aux = false;  // VT100 media copy: bytes go to the serial port
    QByteArray m_auxDados;
    QByteArray m_respostaBalanca;
    int m_pedidosBalanca = 0;
    QByteArray m_ultimoPedidoBalanca;
    int m_ultimaPortaBalanca = -1;
    bool m_respondeSonda = true;
    int m_sondas = 0;
    QStringList m_transcricao;
};

}  // namespace zunfo::test
