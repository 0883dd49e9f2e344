#pragma once
// TEsperaTEF: what the card-payment wait form does between showing and closing, as a state
// machine driven by one timer: start the request 500 ms after showing, poll the request row
// every "TEF"/"INTERVALO_POLLING" seconds, count down three seconds after the terminal's answer,
// close. Every wait is measured by the injectable clock and no step waits inside itself, so the
// window stays responsive and nothing polls after it closed. The form gives it a face
// (IVisaoEsperaTEF) and its timer; tests drive it with a fake clock.
#include "core/Sistema.Beans.h"
#include "core/uFormTEF.h"

#include <QString>
#include <memory>

namespace zunfo {

enum class TTipoMensagemTEF { tfmSucesso, tfmErro, tfmInformation };

class IVisaoEsperaTEF {
public:
    virtual ~IVisaoEsperaTEF() = default;
    virtual void MostraValor(const QString& aTexto) = 0;
    virtual void MostraMensagem(const QString& aTexto, TTipoMensagemTEF aTipo) = 0;
    virtual void MostraCancelar(bool aVisivel) = 0;
    // Calls Passo() after that many milliseconds; a negative value stops the timer.
    virtual void Agenda(int aMilissegundos) = 0;
    // Ends the form: OK (approved) or Cancel.
    virtual void Fecha(bool aOk) = 0;
};

class TEsperaTEF {
public:
    enum class TEstado {
        Parado,       // not shown, or closed
        Iniciando,    // shown, the request goes out at the first step
        Aguardando,   // polling the request row
        Contagem,     // the answer is shown with its countdown
        Falhou,       // a failure is shown; only the operator closes
        Ocioso,       // no action: waits for the operator to cancel
    };

    static constexpr int AtrasoInicio = 500;
    static constexpr int SegundosContagem = 3;
    static constexpr const char* MensagemVazia = "VERIFIQUE SUA MÁQUINA ...";
    static constexpr const char* MensagemAprovada = "TRANSAÇÃO APROVADA";

    TEsperaTEF(IFormMensagemTEF& aPedido, IVisaoEsperaTEF& aVisao);

    // The amount label: "CRÉDITO\r\n R$ 1.234,50" for a payment; "ESTORNO\r\n R$ ..." (or
    // "ESTORNO" without an amount) for a refund; empty for no action.
    static QString TextoValor(TAcaoTEF aAcao, const QString& aFormaPagamento, double aValor);

    // The form was shown: blue panel, cancel button, empty labels, the start step in 500 ms.
    void Mostra();
    // One step of the timer (it may fire early: the step then waits the rest).
    void Passo();
    // Escape or the cancel button. A request the terminal has not taken is marked cancelled
    // and the form closes; one it is already processing may still be approved, so the form
    // says so and closes only when the operator confirms leaving.
    void Cancela();
    // The form closed, whatever closed it: nothing runs any more.
    void Encerra();

    TEstado Estado() const { return m_estado; }
    int IdFila() const { return m_idFila; }
    // Milliseconds the timer waits for the next step; -1 when none is due.
    int MsAteProximoPasso() const;
    // The poll interval of the current showing.
    int IntervaloConsulta() const { return m_intervalo; }

private:
    void agenda(int ms);
    void inicia();
    void consulta();
    // Reads the row and acts on its status; false when the row could not be read.
    bool trataLinha();
    void contagem(const QString& aMensagem, TTipoMensagemTEF aTipo);
    void mostraContagem();
    void falha(const QString& aTexto);
    void fecha(bool ok);
    static QString mensagem(const QString& aTexto);

    IFormMensagemTEF& m_pedido;
    IVisaoEsperaTEF& m_visao;
    TEstado m_estado = TEstado::Parado;
    int m_idFila = 0;
    int m_intervalo = 3000;
    qint64 m_devido = -1;  // clock ticks of the next step, -1 none
    int m_restante = 0;
    QString m_mensagemContagem;
    TTipoMensagemTEF m_tipoContagem = TTipoMensagemTEF::tfmInformation;
    bool m_podeCancelar = true;
    std::unique_ptr<Sistema::Beans::TPagamento> m_resposta;
};

}  // namespace zunfo
