/*
 * Drives the operator's list of marketplace orders: loads sales or scheduled orders, keeps one of
 * them current, and accepts, rejects and prints it. Accepting and rejecting follow one path: copy
 * the current row, run a guarded UPDATE, let the count of rows written decide what follows, then
 * reload the list. The guards in the WHERE clauses, not the list on screen, settle which of
 * several stations answered an order. Sales live in table venda and scheduled orders in
 * agendamento, so the methods ending in Agendamento expect a list loaded as tpiAgendamento. Print
 * copies go through one function that installed hooks can replace.
 */
#include "marketplace/uIntegracaoDeliverys.h"

#include "marketplace/uForaDaTela.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uCancelaVenda.h"
#include "core/uClock.h"
#include "core/uConfigIni.h"
#include "core/uConsultasVenda.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "marketplace/uCancelamentoIntegracao.h"
#include "marketplace/uIntegracaoBase.h"
#include "marketplace/uIntegracaoRegistro.h"
#include "marketplace/uSqlTelasIntegracao.h"
#include "printing/uCadastroImpressoras.h"
#include "printing/uImpressao.h"
#include "printing/uImpressaoBalcao.h"
#include "printing/uImpressaoCozinhaGrafica.h"

#include <QEventLoop>
#include <QSqlQuery>
#include <QThread>

#include <exception>

namespace zunfo {

using Classe::Dialog::Message::TDialogMessage;
using Dialog::Sistema::TDialog;
using TelasIntegracao::Empresa;
using TelasIntegracao::Executa;

namespace {

const QString kSecao = QStringLiteral("INTEGRACAO_DELIVERY");
const QString kIfood = QStringLiteral("IFOOD");
const QString kDeliveryMuch = QStringLiteral("DELIVERYMUCH");
constexpr int kBalaoInformacao = 1;
constexpr int kBalaoErro = 3;

// Columns of 200 characters: a longer reason is kept to what fits rather than refused.
QString cabe(const QString& texto) { return texto.left(200); }

// Shown when a guarded UPDATE wrote no row, meaning the order no longer has the state the list
// showed.
QString textoAlterado() { return QString::fromUtf8(TCancelamentoIntegracao::TextoAlterado); }

// Builds a fresh connector on each call, with the company set before the credentials are read. The
// callers run it inside ExecutaForaDaTela, so the connector is created and used within that work
// and none is kept between orders.
Integracao::Interfaces::iIntegracaoPtr deliveryMuch() {
    auto dm = TRegistroIntegracoes::New(TPlataformaIntegracao::piDeliveryMuch);
    dm->doSetEmpresa(0);
    dm->doLeCredenciaisAcesso();
    return dm;
}

// An installed hook decides; without one the company's printer registration does.
bool modoEscpos() {
    return TIntegracaoDeliverysDados::ModoEscpos ? TIntegracaoDeliverysDados::ModoEscpos()
                                                 : TCadastroImpressoras::ModoEscposEmpresa();
}

// An installed ImprimeVia hook takes the whole job and no printer class is reached. Otherwise
// comEntregador matters only to the two report copies; the ESC/POS and graphic copies do not
// receive it.
void imprimeVia(TViaPedido via, int venda, int impressora, bool comEntregador) {
    if (TIntegracaoDeliverysDados::ImprimeVia) {
        TIntegracaoDeliverysDados::ImprimeVia(via, venda, impressora, comEntregador);
        return;
    }
    // ImprimirRelatorioDelivery is itself a hook a program may leave unset. The exception raised
    // then reaches tenta, which shows it under the copy's title.
    const auto relatorio = [&](bool delivery, bool cozinha) {
        if (!TImpressaoBalcao::ImprimirRelatorioDelivery)
            throw Exception(QStringLiteral("A impressão do pedido de delivery não está disponível neste programa."));
        TImpressaoBalcao::ImprimirRelatorioDelivery(venda, comEntregador, delivery, cozinha);
    };
    switch (via) {
    // Cashier and kitchen share this call; they differ only in the printer number the caller
    // looked up.
    case TViaPedido::vpCaixaEscPos:
    case TViaPedido::vpCozinhaEscPos: TImpressaoEscPos::New()->DoImprimeVenda(venda, impressora); return;
    case TViaPedido::vpCaixaRelatorio: relatorio(true, false); return;
    case TViaPedido::vpCozinhaRelatorio: relatorio(false, true); return;
    case TViaPedido::vpProducaoEscPos: TImpressaoEscPos::New()->DoImprimePedidoProducao(venda); return;
    case TViaPedido::vpCozinhaGrafica: TImpressaoCozinhaGrafica::ImprimePedido(true, venda); return;
    }
}

// A print whose failure is shown under its title; the other copies still print.
void tenta(const QString& titulo, const std::function<void()>& impressao) {
    // Handlers are tried in order, so the abort clause comes first: an abort must travel on to the
    // caller silently and not end up in the error dialog below.
    try {
        impressao();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        // The wait message is closed before the dialog opens, here and at the other error dialogs,
        // because printing may run underneath one.
        TDialogMessage::CloseWaitMessage();
        TDialog::Danger(titulo, e.message());
    }
}

int impressora(const char* chave, int padrao) {
    return TConfigIni::LeInteger(QStringLiteral("IMPRESSAO"), QString::fromLatin1(chave), padrao);
}

// Automatic, or on yes to the question.
bool confirmaImpressao(bool automatico, const QString& pergunta) {
    // With automatico true the short circuit skips the question altogether.
    return automatico || TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"), pergunta) == Dialog::Sistema::mrYes;
}

bool ehPlataforma(const TPedidoTexto& p, const QString& plataforma) { return p.Integracao == plataforma; }

bool confirmaRejeicao() {
    return TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja mesmo REJEITAR esse Pedido ?")) ==
           Dialog::Sistema::mrYes;
}

// The shared justification dialog; empty when cancelled or left blank.
QString pedeJustificativa() {
    // The dialog fills in an id as well, which is dropped here; only the text counts. Trimming
    // makes a reason of blanks equal to a cancelled dialog, and the callers then abandon the
    // rejection.
    int id = 0;
    QString motivo;
    if (TdmJustificativa::doAbreFormJustificativa(QStringLiteral("Por que deseja rejeitar esse Pedido ?"), id, motivo,
                                                  false) != 1)
        return {};
    return motivo.trimmed();
}

}  // namespace

// The window includes its start and excludes its end. With preparation at 18:00 and delivery
// ending at 19:00, 18:00 and 18:59 are due, while 17:59 and 19:00 are not. An invalid time on
// either side gives false.
bool TIntegracaoDeliverysDados::IsAgendamentoDevido(const QDateTime& aPreparo, const QDateTime& aEntregaFim,
                                                    const QDateTime& aAgora) {
    return aPreparo.isValid() && aPreparo <= aAgora && aEntregaFim.isValid() && aAgora < aEntregaFim;
}

// The filter is stored so that doAtualiza can load the same view again; an empty one becomes "T".
// Replacing m_lista invalidates every pointer Corrente has handed out, and the cursor returns to
// the first row. On an empty list index 0 is out of range and Corrente gives nullptr.
void TIntegracaoDeliverysDados::doCarrega(const QString& aIntegracao) {
    m_filtro = aIntegracao.isEmpty() ? QStringLiteral("T") : aIntegracao;
    m_lista = FTipoPedido == TTipoPedidoIntegracao::tpiAgendamento ? TTextoPedidoIntegracao::ListaAgendamentos(m_filtro)
                                                                   : TTextoPedidoIntegracao::ListaPedidos(m_filtro);
    m_atual = 0;
}

// The id is taken before the load, since the row it is read from goes away with the old list. If
// that order is no longer listed, the cursor stays at the 0 set by doCarrega, so the first
// remaining order becomes current.
void TIntegracaoDeliverysDados::doAtualiza() {
    const int id = Corrente() ? Corrente()->Id : 0;
    doCarrega(m_filtro);
    selecionaId(id);
}

// Without a match m_atual keeps its value; doAtualiza and doAceiteAutomatico both rely on that.
void TIntegracaoDeliverysDados::selecionaId(int aId) {
    for (int i = 0; i < m_lista.size(); ++i)
        if (m_lista[i].Id == aId) m_atual = i;
}

// An index outside the list is ignored and the current order stays.
void TIntegracaoDeliverysDados::SetAtual(int aIndice) {
    if (aIndice >= 0 && aIndice < m_lista.size()) m_atual = aIndice;
}

// The pointer is good only until the next load, so the methods that act on an order copy the row
// first. The lower bound matters too: doAceiteAutomatico sets the cursor to -1 for a moment.
const TPedidoTexto* TIntegracaoDeliverysDados::Corrente() const {
    return m_atual >= 0 && m_atual < m_lista.size() ? &m_lista[m_atual] : nullptr;
}

void TIntegracaoDeliverysDados::desligaCampainha() {
    if (Campainha) Campainha(false);
}

// ---- accepting ----

void TIntegracaoDeliverysDados::doProcessaAceite(bool aExibeMensagem) {
    const TPedidoTexto* atual = Corrente();
    if (!atual) return;
    // A copy, because the order must stay readable through dialogs and connector calls even if the
    // list is loaded again meanwhile.
    const TPedidoTexto pedido = *atual;
    if (aExibeMensagem)
        TDialogMessage::ShowWaitMessage(QStringLiteral("Processando Pedido ..."), [&] { aceitaPedido(pedido, true); });
    else
        aceitaPedido(pedido, false);
    // Reloads after success, refusal and a reported error alike, so the list shows what the
    // database holds.
    doAtualiza();
}

void TIntegracaoDeliverysDados::aceitaPedido(const TPedidoTexto& p, bool aExibeMensagem) {
    // Status 2 is the value a rejection writes to sit_001. This alert appears in automatic
    // acceptance too; aExibeMensagem false silences only the warning about a changed order.
    if (ehPlataforma(p, kIfood) && TdmConsultasVenda::doRetornaStatusVenda(p.Id) == 2) {
        TDialogMessage::CloseWaitMessage();
        TDialog::Danger(QStringLiteral("ALERTA"),
                        QStringLiteral("O Pedido #") + p.ReferenciaCurta + QStringLiteral(" foi Cancelado pelo IFOOD !"));
        return;
    }
    // The word and the status together, only while the sale still awaits acceptance: of two
    // stations accepting one order one writes, and only that one prints.
    int gravadas = 0;
    try {
        // The first station finds sit_001 = 10, moves it to 8 and gets 1 row; a second one then
        // finds 8, matches nothing and gets 0.
        gravadas = Executa(MainDatabase(),
                           QStringLiteral("UPDATE venda SET status_integracao = 'ACEITO', sit_001 = 8 WHERE ven_001 = ? "
                                          "AND emp_001 = ? AND sit_001 = 10 AND status_integracao IN ('PLACED', 'ACEITO', "
                                          "'INTEGRADO ACEITO')"),
                           {p.Id, Empresa()})
                       .numRowsAffected();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        TDialogMessage::CloseWaitMessage();
        TDialog::Danger(QStringLiteral("ERRO AO ATUALIZAR PEDIDO"), e.message());
        return;
    }
    // Silenced before the count is examined, as the order has been answered either here or
    // elsewhere.
    desligaCampainha();
    if (gravadas == 0) {
        if (aExibeMensagem) {
            TDialogMessage::CloseWaitMessage();
            TDialog::Warning(QStringLiteral("AVISO"), textoAlterado());
        }
        return;
    }
    if (ehPlataforma(p, kDeliveryMuch)) {
        // Runs after the UPDATE, so the word ACEITO is already in the database when the connector
        // goes through the pending answers. A failure does not undo the acceptance: it becomes a
        // notification and printing goes on.
        try {
            ExecutaForaDaTela(QStringLiteral("Processando Pedido ..."), [] {
                const auto dm = deliveryMuch();
                dm->doProcessaLoopAceiteOuRejeicaoIntegracao();
                dm->doAtualizaDadosPedido();
            });
        } catch (const EAbort&) {
            throw;
        } catch (const Exception&) {
            TDialogMessage::CloseWaitMessage();
            TServicosMenu::doEmiteNotification(QStringLiteral("Integração ") + p.Integracao,
                                               QStringLiteral("Erro ao atualizar Telefone do cliente !"), kBalaoErro);
        }
    }
    // Ordinary orders print at once. A scheduled one prints now only inside its window: for 18:00
    // to 19:00, accepting at 18:30 prints, while accepting at 17:00 only notifies.
    if (p.Agendamento != 1) {
        doImprimirPedido(p);
    } else if (IsAgendamentoDevido(p.Preparo, p.EntregaFim, Clock::Now())) {
        // The mark goes from 0 to 1 once: the station that moves it prints.
        const int marcadas = Executa(MainDatabase(),
                                     QStringLiteral("UPDATE venda SET agendamento_impresso = 1, ven_024 = 'D' WHERE "
                                                    "ven_001 = ? AND emp_001 = ? AND COALESCE(agendamento_impresso, 0) = 0"),
                                     {p.Id, Empresa()})
                                 .numRowsAffected();
        if (marcadas > 0) doImprimirPedido(p);
    } else {
        TServicosMenu::doEmiteNotification(QStringLiteral("Integração ") + p.Integracao,
                                           QStringLiteral("O Pedido ainda não será Impresso !"), kBalaoInformacao);
    }
    desligaCampainha();
}

void TIntegracaoDeliverysDados::doAceiteAutomatico() {
    // The ids are collected first because each doProcessaAceite reloads m_lista, which would break
    // a loop running over the list itself.
    QList<int> ids;
    for (const TPedidoTexto& p : m_lista) ids << p.Id;
    for (int id : ids) {
        const int antes = m_atual;
        // -1 marks "not found": selecionaId changes the cursor only on a match, so a value still
        // negative means the order has left the list. Without it the previous order would be
        // accepted under this id.
        m_atual = -1;
        selecionaId(id);
        if (m_atual < 0) {  // no longer listed: accepted or refused meanwhile
            m_atual = antes;
            continue;
        }
        doProcessaAceite(false);
    }
}

void TIntegracaoDeliverysDados::doAceitaAgendamento() {
    const TPedidoTexto* atual = Corrente();
    if (!atual) return;
    const TPedidoTexto p = *atual;
    // Only a PLACED row is moved, so a second acceptance gets 0 rows and the warning. Nothing is
    // printed here, and no connector is called.
    try {
        const int gravadas = Executa(MainDatabase(),
                                     QStringLiteral("UPDATE agendamento SET status_integracao = 'ACEITO' WHERE id = ? "
                                                    "AND status_integracao = 'PLACED' AND id_empresa = ?"),
                                     {p.Id, Empresa()})
                                 .numRowsAffected();
        if (gravadas > 0)
            TServicosMenu::doEmiteNotification(QStringLiteral("Integração ") + p.Integracao,
                                               QStringLiteral("O Pedido ainda não será Impresso !"), kBalaoInformacao);
        else
            TDialog::Warning(QStringLiteral("AVISO"), textoAlterado());
        desligaCampainha();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        TDialogMessage::CloseWaitMessage();
        TDialog::Danger(QStringLiteral("ERRO AO ATUALIZAR AGENDAMENTO"), e.message());
    }
    // Also reached after a reported database error, so the bell stops and the list is reloaded in
    // that case too.
    desligaCampainha();
    doAtualiza();
}

// ---- printing ----

void TIntegracaoDeliverysDados::doImprimirPedido(const TPedidoTexto& p) {
    // Failures are shown here and not passed on, so an acceptance already written stands even when
    // no paper comes out.
    try {
        // Automatic mode skips the questions, not the switches: each copy still needs its own
        // setting, and all of them default to off.
        const bool automatico = TConfigIni::LeBoolean(kSecao, QStringLiteral("IMPRIME_AUTOMATICAMENTE"), false);
        // An order consumed on the premises gets no cashier copy, and its kitchen copy obeys a
        // separate switch in the IFOOD section.
        const bool noLocal = p.Canal != QLatin1String("D") && p.TipoRetirada == QLatin1String("INDOOR");
        if (!noLocal) {
            if (TConfigIni::LeBoolean(kSecao, QStringLiteral("IMPRIME_VIA_CAIXA"), false) &&
                confirmaImpressao(automatico, QStringLiteral("Deseja Imprimir o Pedido no CAIXA ?")))
                Imprimir(p, QStringLiteral("DELIVERY"));
            if (TConfigIni::LeBoolean(kSecao, QStringLiteral("IMPRIME_VIA_COZINHA"), false) &&
                confirmaImpressao(automatico, QStringLiteral("Deseja Imprimir o Pedido na COZINHA ?")))
                Imprimir(p, QStringLiteral("COZINHA"));
        } else if (TConfigIni::LeBoolean(kIfood, QStringLiteral("IMPRIME_COZINHA_PEDIDO_MESA"), false) &&
                   confirmaImpressao(automatico, QStringLiteral("Deseja Imprimir o Pedido na COZINHA ?"))) {
            Imprimir(p, QStringLiteral("COZINHA"));
        }
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        TDialogMessage::CloseWaitMessage();
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

// "DELIVERY" means the cashier copy; any other destination takes the kitchen path. There two
// independent switches can yield no copy, one or two, and each copy has its own tenta, so a
// failure of the first does not stop the second.
void TIntegracaoDeliverysDados::Imprimir(const TPedidoTexto& p, const QString& aDestino) {
    const bool escpos = modoEscpos();
    if (aDestino == QLatin1String("DELIVERY")) {
        tenta(QStringLiteral("ERRO DE IMPRESSÃO"), [&] {
            if (escpos)
                imprimeVia(TViaPedido::vpCaixaEscPos, p.Id, impressora("CAIXA", 0), p.TaxaEntrega);
            else
                imprimeVia(TViaPedido::vpCaixaRelatorio, p.Id, 0, p.TaxaEntrega);
        });
        return;
    }
    if (TServicosMenu::LerBoolean(QStringLiteral("IMPRIMI_PEDIDO_COZINHA"), false))
        tenta(QStringLiteral("ERRO DE IMPRESSÃO"), [&] {
            if (escpos)
                imprimeVia(TViaPedido::vpCozinhaEscPos, p.Id, impressora("DELIVERY", 2), p.TaxaEntrega);
            else
                imprimeVia(TViaPedido::vpCozinhaRelatorio, p.Id, 0, p.TaxaEntrega);
        });
    if (TServicosMenu::LerBoolean(QStringLiteral("CKIMPRIMIRINGREDIENTESCOZINHADELIVERY"), false)) {
        if (escpos)
            tenta(QStringLiteral("ERRO IMPRESSÃO DEPARTAMENTO"),
                  [&] { imprimeVia(TViaPedido::vpProducaoEscPos, p.Id, 0, p.TaxaEntrega); });
        else
            tenta(QStringLiteral("ERRO DE IMPRESSÃO"), [&] { imprimeVia(TViaPedido::vpCozinhaGrafica, p.Id, 0, p.TaxaEntrega); });
    }
}

// ---- rejecting ----

void TIntegracaoDeliverysDados::doRejeitaPedido() {
    const TPedidoTexto* atual = Corrente();
    if (!atual) return;
    const TPedidoTexto p = *atual;
    // The early returns below leave only this lambda; the reload after it runs even when the
    // operator gives up.
    TDialogMessage::ShowWaitMessage(QStringLiteral("Rejeitando Pedido ..."), [&] {
        if (!confirmaRejeicao()) return;
        // Shared by both UPDATEs. Its two placeholders come last in the statement, so p.Id and
        // Empresa() must end each parameter list. An order accepted meanwhile has sit_001 = 8 and
        // is not touched.
        const QString condicao = QStringLiteral(
            " WHERE ven_001 = ? AND emp_001 = ? AND sit_001 = 10 AND status_integracao IN ('PLACED', 'ACEITO', "
            "'INTEGRADO ACEITO')");
        int gravadas = 0;
        if (ehPlataforma(p, kIfood)) {
            const auto motivo = TSeletorMotivoCancelamento::Seleciona(nullptr, QStringLiteral("5"));
            if (!motivo) return;
            gravadas = Executa(MainDatabase(),
                               QStringLiteral("UPDATE venda SET status_integracao = 'REJEITADO', dat_001_2 = LOCALTIMESTAMP, "
                                              "usu_001_2 = ?, sit_001 = 2, codigo_recusa = ?, ven_027 = ?") +
                                   condicao,
                               {DadosSessao().iUsuario, motivo->Codigo.left(50), cabe(motivo->Texto), p.Id, Empresa()})
                           .numRowsAffected();
        } else {
            const QString motivo = pedeJustificativa();
            if (motivo.isEmpty()) return;
            // Only after a reason is given: backing out of either dialog leaves the bell as it
            // was.
            desligaCampainha();
            QString palavra = QStringLiteral("RECUSADO");
            try {
                if (ehPlataforma(p, kDeliveryMuch)) {
                    int status = 0;
                    // The platform is told before the database is written. A 204 goes on to the
                    // UPDATE; a 404 raises, and the sale keeps its state so the operator can try
                    // again. The reverse order could leave a sale refused here but alive on the
                    // platform.
                    ExecutaForaDaTela(QStringLiteral("Rejeitando Pedido ..."),
                               [&] { status = deliveryMuch()->doRejeitaDeliveryR4D(p.Referencia, motivo); });
                    if (status < 200 || status > 299)
                        throw EIntegracao(QStringLiteral("A Delivery Much não aceitou a recusa do pedido #%1 (HTTP %2): "
                                                         "nada foi gravado.")
                                              .arg(p.ReferenciaCurta)
                                              .arg(status));
                    // This word records that the platform has already been told; the other
                    // platforms keep RECUSADO, since no request is sent for them here.
                    palavra = QStringLiteral("INTEGRADO REJEITADO");
                }
                // Upper-casing comes before the cut because it can lengthen the text: 200
                // characters with one "ß" become 201, which would no longer fit the column.
                gravadas = Executa(MainDatabase(),
                                   QStringLiteral("UPDATE venda SET status_integracao = ?, dat_001_2 = LOCALTIMESTAMP, "
                                                  "usu_001_2 = ?, sit_001 = 2, ven_027 = ?") +
                                       condicao,
                                   {palavra, DadosSessao().iUsuario, cabe(motivo.toUpper()), p.Id, Empresa()})
                               .numRowsAffected();
            } catch (const EAbort&) {
                throw;
            } catch (const Exception& e) {
                TDialogMessage::CloseWaitMessage();
                TDialog::Danger(QStringLiteral("ERRO"), e.message());
                return;
            }
        }
        if (gravadas == 0) {
            TDialogMessage::CloseWaitMessage();
            TDialog::Warning(QStringLiteral("AVISO"), textoAlterado());
        }
    });
    doAtualiza();
}

void TIntegracaoDeliverysDados::doRejeitaAgendamento() {
    const TPedidoTexto* atual = Corrente();
    if (!atual) return;
    const TPedidoTexto p = *atual;
    TDialogMessage::ShowWaitMessage(QStringLiteral("Rejeitando Pedido ..."), [&] {
        if (!confirmaRejeicao()) return;
        const QString motivo = pedeJustificativa();
        if (motivo.isEmpty()) return;
        desligaCampainha();
        try {
            // A scheduled order is refused only in the database, with the reason kept in
            // observacao. One that is no longer PLACED, even if accepted a moment ago, gives 0
            // rows and the warning.
            const int gravadas = Executa(MainDatabase(),
                                         QStringLiteral("UPDATE agendamento SET status_integracao = 'RECUSADO', observacao = ? "
                                                        "WHERE id = ? AND status_integracao = 'PLACED' AND id_empresa = ?"),
                                         {cabe(motivo.toUpper()), p.Id, Empresa()})
                                     .numRowsAffected();
            if (gravadas == 0) {
                TDialogMessage::CloseWaitMessage();
                TDialog::Warning(QStringLiteral("AVISO"), textoAlterado());
            }
        } catch (const EAbort&) {
            throw;
        } catch (const Exception& e) {
            TDialogMessage::CloseWaitMessage();
            TDialog::Danger(QStringLiteral("ERRO AO RECUSAR AGENDAMENTO"), e.message());
        }
    });
    doAtualiza();
}

}  // namespace zunfo
