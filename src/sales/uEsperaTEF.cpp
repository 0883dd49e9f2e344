/*
 * Runs one card request from the moment the wait form is shown until it closes, without blocking
 * in any step. Mostra resets the state and schedules the start; the form's timer then calls Passo,
 * which sends the request row, polls it or counts down, as m_estado says. A step that wants
 * another one schedules it through agenda, so a step that schedules nothing leaves the machine at
 * rest until the operator acts. Cancela may come in at any state. Every close made here goes
 * through fecha, which hands the answer, or null, to the request before the view closes.
 */
#include "sales/uEsperaTEF.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/Helper.System.h"
#include "core/uClock.h"
#include "core/uFuncoesDB.h"
#include "sales/uDmTEF.h"

#include <algorithm>

namespace zunfo {

// A payment shows its amount even when that is zero; a refund drops the amount line for zero or
// less.
QString TEsperaTEF::TextoValor(TAcaoTEF aAcao, const QString& aFormaPagamento, double aValor) {
    switch (aAcao) {
        case TAcaoTEF::taPagamento:
            return aFormaPagamento + QStringLiteral("\r\n R$ ") + FormataValor(aValor);
        case TAcaoTEF::taReembolsoExclusao:
            return aValor > 0 ? QStringLiteral("ESTORNO\r\n R$ ") + FormataValor(aValor) : QStringLiteral("ESTORNO");
        case TAcaoTEF::taNone:
            break;
    }
    return {};
}

TEsperaTEF::TEsperaTEF(IFormMensagemTEF& aPedido, IVisaoEsperaTEF& aVisao) : m_pedido(aPedido), m_visao(aVisao) {}

QString TEsperaTEF::mensagem(const QString& aTexto) {
    return aTexto.isEmpty() ? QString::fromUtf8(MensagemVazia) : aTexto;
}

// Sets the due time and the view's timer together, so that Passo can tell a due step from an early
// or stale event. At tick 10000 with ms = 3000 the step is due at 13000; a negative ms clears
// both.
void TEsperaTEF::agenda(int ms) {
    m_devido = ms < 0 ? -1 : Clock::Ticks() + ms;
    m_visao.Agenda(ms);
}

// An overdue step gives 0 and not a negative number, so -1 keeps its one meaning of nothing due.
int TEsperaTEF::MsAteProximoPasso() const {
    if (m_devido < 0) return -1;
    return static_cast<int>(std::max<qint64>(0, m_devido - Clock::Ticks()));
}

// Clears what an earlier showing left behind, so the same object can be shown again without its
// old row id, answer or cancel lock.
void TEsperaTEF::Mostra() {
    m_idFila = 0;
    m_resposta.reset();
    m_podeCancelar = true;
    // A setting of 0 or less is raised to one second, so polling cannot become a busy loop; 3
    // gives 3000 ms.
    m_intervalo = std::max(1, Helper::System::THelperSystem::LeInteger(QStringLiteral("TEF"),
                                                                       QStringLiteral("INTERVALO_POLLING"), 3)) *
                  1000;
    m_visao.MostraMensagem(QString(), TTipoMensagemTEF::tfmInformation);
    m_visao.MostraValor(QString());
    m_visao.MostraCancelar(true);
    m_estado = TEstado::Iniciando;
    agenda(AtrasoInicio);
}

void TEsperaTEF::Passo() {
    if (m_devido < 0) return;  // nothing due: a stale timer event after closing
    if (const int resto = MsAteProximoPasso(); resto > 0) {
        // Only the view's timer is set again and m_devido stays, so an early event does not push
        // the step back: fired at 2900 of 3000 ms, it waits 100 more.
        m_visao.Agenda(resto);
        return;
    }
    // The step is used up before it runs; the code of the state has to schedule the next one
    // itself.
    m_devido = -1;
    switch (m_estado) {
        case TEstado::Iniciando:
            inicia();
            break;
        case TEstado::Aguardando:
            consulta();
            break;
        case TEstado::Contagem:
            // contagem has already shown 3, so the first step shows 2, the second 1 and the third
            // closes the form.
            if (--m_restante > 0) {
                mostraContagem();
                agenda(1000);
            } else {
                const bool ok = m_tipoContagem != TTipoMensagemTEF::tfmErro;
                if (!ok) m_visao.MostraCancelar(true);
                fecha(ok);
            }
            break;
        case TEstado::Parado:
        case TEstado::Falhou:
        case TEstado::Ocioso:
            break;
    }
}

void TEsperaTEF::inicia() {
    const bool pagamento = m_pedido.fAcao == TAcaoTEF::taPagamento;
    if (m_pedido.fAcao == TAcaoTEF::taNone) {
        // Nothing is scheduled here, so the form stays open until Cancela closes it without an
        // answer.
        m_estado = TEstado::Ocioso;
        return;
    }
    m_visao.MostraValor(TextoValor(m_pedido.fAcao, m_pedido.fFormaPagamento, m_pedido.fValor));
    m_visao.MostraMensagem(pagamento ? QStringLiteral("ENVIANDO PAGAMENTO ...") : QStringLiteral("ENVIANDO ESTORNO ..."),
                           TTipoMensagemTEF::tfmInformation);
    Sistema::Beans::TPagamento pedido;
    pedido.TipoTransacao = pagamento ? QStringLiteral("VENDA") : QStringLiteral("ESTORNO");
    pedido.IdVenda = m_pedido.fVenda;
    pedido.DescricaoPagamento = m_pedido.fDescricao;
    pedido.IdFormaPagamento = 0;
    pedido.ValorPago = m_pedido.fValor;
    pedido.IndiceTEF = m_pedido.fIndice;
    if (!pagamento) {
        pedido.CodigoAutorizacao = m_pedido.fCodigoAutorizacao;
        pedido.TransacaoId = m_pedido.fTransacaoId;
    }
    try {
        // trataLinha reads the row by this id and Cancela settles it by the same one.
        m_idFila = TdmTEF::DoGravaTransacaoFila(pedido);
    } catch (const EAbort&) {
        // An abort has to be caught ahead of the general handler, or it would be shown to the
        // operator as a failure.
        throw;
    } catch (const Exception& e) {
        falha(e.message());
        return;
    }
    m_estado = TEstado::Aguardando;
    agenda(m_intervalo);
}

void TEsperaTEF::consulta() {
    try {
        if (!trataLinha()) return;
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        // A failed read is retried within trataLinha, so an exception that gets here comes from
        // handling the row and ends the polling.
        falha(e.message());
        return;
    }
    // After an ended row the countdown has scheduled its own step; setting the poll interval over
    // it would delay the first second.
    if (m_estado == TEstado::Aguardando) agenda(m_intervalo);
}

// Shared by the poll and by Cancela, which both look at m_estado afterwards: it stays Aguardando
// while the request is open and becomes Contagem once the row has ended. A missing row or an
// unknown status changes nothing, so polling goes on.
bool TEsperaTEF::trataLinha() {
    std::unique_ptr<TQuery> q;
    try {
        q = TdmTEF::DoConsultaFila(m_idFila);
    } catch (const EAbort&) {
        throw;
    } catch (const Exception&) {
        // Already shown; the next tick tries again.
        if (m_estado == TEstado::Aguardando) agenda(m_intervalo);
        return false;
    }
    if (!q) return true;
    const QString status = q->FieldByName(QStringLiteral("status")).AsString();
    const QString texto = q->FieldByName(QStringLiteral("msg_usuario")).AsString();
    if (status == QLatin1String(TdmTEF::StatusPendente)) {
        m_visao.MostraMensagem(mensagem(texto), TTipoMensagemTEF::tfmInformation);
    } else if (status == QLatin1String(TdmTEF::StatusProcessando)) {
        m_visao.MostraCancelar(true);
        m_visao.MostraMensagem(mensagem(texto), TTipoMensagemTEF::tfmInformation);
    } else if (status == QLatin1String(TdmTEF::StatusCancelado)) {
        // m_podeCancelar stays true here, so Cancela can cut this countdown short.
        contagem(mensagem(texto), TTipoMensagemTEF::tfmErro);
    } else if (status == QLatin1String(TdmTEF::StatusFinalizado)) {
        m_visao.MostraCancelar(false);
        // The card data comes from the row, while sale, amount and index are taken from the
        // request. The answer waits in m_resposta until the countdown ends.
        auto r = Sistema::Beans::TPagamento::New();
        r->IdFila = m_idFila;
        r->IdVenda = m_pedido.fVenda;
        r->IdFormaPagamento = 0;
        r->ValorPago = m_pedido.fValor;
        r->DescricaoPagamento = m_pedido.fFormaPagamento;
        r->TipoTransacao = q->FieldByName(QStringLiteral("tipo_transacao")).AsString();
        r->PagoEmDinhero = r->PagoAntecipado = r->PagoParcelado = r->GeraFiscal = false;
        r->IdContaReceber = 0;
        r->IndiceTEF = m_pedido.fIndice;
        r->Bandeira = q->FieldByName(QStringLiteral("bandeira")).AsString();
        r->Rede = q->FieldByName(QStringLiteral("rede")).AsString();
        r->NumeroAutorizacao = q->FieldByName(QStringLiteral("nsu")).AsString();
        r->CodigoAutorizacao = q->FieldByName(QStringLiteral("codigo_autorizacao")).AsString();
        r->TransacaoId = q->FieldByName(QStringLiteral("transacao_id")).AsString();
        m_resposta = std::move(r);
        // Hiding the button does not stop Escape, which also ends in Cancela; this flag makes
        // Cancela return without closing.
        m_podeCancelar = false;
        contagem(QString::fromUtf8(MensagemAprovada), TTipoMensagemTEF::tfmSucesso);
    }
    return true;
}

void TEsperaTEF::contagem(const QString& aMensagem, TTipoMensagemTEF aTipo) {
    m_estado = TEstado::Contagem;
    m_mensagemContagem = aMensagem;
    m_tipoContagem = aTipo;
    m_restante = SegundosContagem;
    mostraContagem();
    agenda(1000);
}

void TEsperaTEF::mostraContagem() {
    m_visao.MostraMensagem(m_mensagemContagem + QStringLiteral("..(") + QString::number(m_restante) +
                               QLatin1Char(')'),
                           m_tipoContagem);
}

// With no step due the text stays up until Cancela, which in this state closes without touching
// the row.
void TEsperaTEF::falha(const QString& aTexto) {
    m_estado = TEstado::Falhou;
    agenda(-1);
    m_visao.MostraMensagem(aTexto, TTipoMensagemTEF::tfmErro);
    m_visao.MostraCancelar(true);
}

void TEsperaTEF::fecha(bool ok) {
    // Any end but OK writes null, so an answer from an earlier showing cannot be taken for this
    // one.
    m_pedido.fResposta = ok ? std::move(m_resposta) : nullptr;
    m_resposta.reset();
    // The machine stops before the view closes, so a Passo or Cancela arriving during the close
    // finds nothing to do.
    Encerra();
    m_visao.Fecha(ok);
}

void TEsperaTEF::Encerra() {
    m_estado = TEstado::Parado;
    m_devido = -1;
    m_visao.Agenda(-1);
}

void TEsperaTEF::Cancela() {
    switch (m_estado) {
        case TEstado::Parado:
            return;
        case TEstado::Contagem:
            // An approval cannot be walked away from; a refusal closes at once.
            if (!m_podeCancelar) return;
            fecha(false);
            return;
        case TEstado::Iniciando:
        case TEstado::Falhou:
        case TEstado::Ocioso:
            fecha(false);
            return;
        case TEstado::Aguardando:
            break;
    }
    // Nothing runs while the row is settled and the operator is asked.
    m_devido = -1;
    m_visao.Agenda(-1);
    QString motivo;
    try {
        if (m_idFila <= 0 || TdmTEF::DoCancelaTransacaoPendente(m_idFila)) {
            fecha(false);
            return;
        }
        // Not pending any more: the terminal took it, or it already ended.
        if (!trataLinha()) {
            motivo = QStringLiteral("Não foi possível ler a transação.");
        } else if (m_estado != TEstado::Aguardando) {
            return;  // its answer is now shown and counting down
        }
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        motivo = e.message();
    }
    // A failed read in trataLinha has just scheduled a retry; it is dropped so that no poll runs
    // behind the question.
    m_devido = -1;
    m_visao.Agenda(-1);
    QString texto = QStringLiteral("A máquina já está processando este pagamento e ele ainda pode ser aprovado.");
    if (!motivo.isEmpty()) texto = motivo + QStringLiteral("\r\n") + texto;
    texto += QStringLiteral("\r\nSe sair agora, confira em TRANSAÇÕES MÁQUINA SMART e estorne um pagamento aprovado."
                            "\r\nDeseja sair mesmo assim ?");
    if (Dialog::Sistema::TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"), texto) == Dialog::Sistema::mrYes) {
        // The row is left as it is, so the terminal may still complete it; hence the advice in the
        // text to check the transactions.
        fecha(false);
        return;
    }
    agenda(0);  // look again at once
}

}  // namespace zunfo
