#pragma once
// The wire of the keypad micro-terminals, one codec per "TERMINAL"/"PROTOCOLO" model:
//  0 none    plain bytes: the keys as typed; the display gets the text, FF to clear and CR LF
//            for the next line (no cursor addressing, no scale, no keep-alive);
//  1 VT100   ECMA-48: ED (ESC [2J) and CUP home to clear, CNL (ESC [1E) for the next line, CUP
//            (ESC [line;columnH) for the cursor, DSR (ESC [5n, answered ESC [0n) as the on-line
//            probe, media copy (ESC [5i ... ESC [4i) to relay a request to the auxiliary (scale)
//            port; keys come as plain bytes and the scale's answer as its own STX ... frame;
//  2 STX/ETX every message STX + kind + data + end byte ("TERMINADOR", ETX when empty): to the
//            terminal C clear, T text, L next line, P cursor (two digits line, two column),
//            S serial request (port digit + bytes), O probe; from it K keys, B scale answer (port
//            digit + the scale's frame without its STX and end), O the probe's answer;
//  3 PMTG    binary messages: 16-bit id, 16-bit payload length (both big-endian), payload. To
//            the terminal 0x0001 clear, 0x0002 text, 0x0003 cursor (line, column), 0x0004 line
//            feed (count), 0x0005 serial write (port + bytes), 0x0006 status request; from it
//            0x8001 keys, 0x8005 serial data (port + bytes), 0x8006 status answer (text).
//  4 SB100   no public description of its wire exists: refused at start.
// Received keys are split one per event; a scale answer and a probe's answer are events of
// their own. Texts are single bytes (Windows-1252); the codec never converts them.
// A message still incomplete past kLimiteMensagem bytes (a frame that never ends, a length
// no terminal sends) is not kept: the codec drops what it held and says Excedeu(), and the
// server drops the peer. Each search for an end looks only at bytes not yet searched.
#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

namespace zunfo::vendas {

enum class TModeloMicroTerminal { mtrNenhum, mtrVT100, mtrStxEtx, mtrPMTG, mtrSB100 };

struct TEventoRecebido {
    enum class TTipo { Tecla, Serial, OnLine };
    TTipo Tipo = TTipo::Tecla;
    QByteArray Dados;  // the key; the scale's bytes (a full STX ... end frame); the answer text
    int Porta = 0;     // serial data: the terminal's port
};

// The longest message a terminal sends: keys, a scale's answer and a probe's answer are a few
// dozen bytes.
constexpr qsizetype kLimiteMensagem = 4096;

class ICodecMicroTerminal {
public:
    virtual ~ICodecMicroTerminal() = default;
    virtual TModeloMicroTerminal Modelo() const = 0;

    virtual QByteArray Limpa() const = 0;
    virtual QByteArray Texto(const QByteArray& aTexto) const = 0;
    virtual QByteArray PulaLinha(int aLinhas) const = 0;
    // aLinha from 1, aColuna from 0. Empty when the model cannot address the cursor.
    virtual QByteArray Cursor(int aLinha, int aColuna) const = 0;
    // Bytes for the device on the terminal's serial port; empty when the model has none.
    virtual QByteArray Serial(int aPorta, const QByteArray& aDados) const = 0;
    // The keep-alive probe; empty when the model has none.
    virtual QByteArray Sonda() const = 0;

    // Takes what arrived and answers the complete events in order; an incomplete message waits
    // for the rest. aFimBalanca ends a scale answer in the byte streams (ETX by default).
    virtual QList<TEventoRecebido> Recebe(const QByteArray& aBytes) = 0;
    // Bytes held that may be a whole key or the start of a message (VT100: an Esc alone could
    // start a control sequence). The server waits a moment for more, then asks Descarrega for
    // them as keys.
    virtual bool Pendente() const { return false; }
    virtual QList<TEventoRecebido> Descarrega() { return {}; }
    // Bytes held for a message not yet complete (never above kLimiteMensagem after Recebe).
    virtual qsizetype Retidos() const = 0;
    // A message went past kLimiteMensagem since the codec was made.
    bool Excedeu() const { return m_excedeu; }

protected:
    // Drops what is held of a message past the limit.
    void excede(QByteArray& retido) {
        retido.clear();
        m_excedeu = true;
    }
    void confereLimite(QByteArray& retido) {
        if (retido.size() > kLimiteMensagem) excede(retido);
    }

private:
    bool m_excedeu = false;
};

// The codec of the model; nullptr for a model without a known wire (SB100) or out of range.
std::unique_ptr<ICodecMicroTerminal> CriaCodecMicroTerminal(int aModelo, const QByteArray& aTerminador,
                                                           char aFimBalanca = 3);

}  // namespace zunfo::vendas
