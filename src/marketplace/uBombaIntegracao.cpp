#include "marketplace/uBombaIntegracao.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uAgendamentoVenda.h"
#include "core/uClock.h"
#include "core/uConfigIni.h"
#include "core/uContaCliente.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "marketplace/uCampainhaIntegracao.h"
#include "marketplace/uSqlTelasIntegracao.h"
#include "platform/uTocadorSom.h"
#include "printing/uImpressaoBalcao.h"

#include <QSqlQuery>

namespace zunfo {

using Dialog::Sistema::TDialog;
using TelasIntegracao::Empresa;
using TelasIntegracao::Executa;

namespace {

constexpr int kBalaoInformacao = 1;
constexpr int kBalaoAlerta = 2;
constexpr int kBalaoErro = 3;
const QString kIfood = QStringLiteral("IFOOD");
const QString kAnotaAi = QStringLiteral("ANOTAAI");
const QString kTavlio = QStringLiteral("TAVLIO");

bool le(const char* secao, const char* chave, bool padrao) {
    return TConfigIni::LeBoolean(QString::fromLatin1(secao), QString::fromLatin1(chave), padrao);
}

void balao(const QString& titulo, const QString& texto, int tipo) { TServicosMenu::doEmiteNotification(titulo, texto, tipo); }

void tocaCampainha() { TTocadorSom::Toca(TCampainhaIntegracao::ArquivoCampainha()); }

// A step of its own: its error is shown under its title and the tick goes on.
void guarda(const QString& titulo, const std::function<void()>& passo) {
    try {
        passo();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        Classe::Dialog::Message::TDialogMessage::CloseWaitMessage();
        TDialog::Danger(titulo, e.message());
    }
}

QSqlQuery consulta(const QString& sql, const QVariantList& valores = {}) { return Executa(MainDatabase(), sql, valores); }

// The sales in one state word, by ven_001.
struct TVendaEstado {
    int Venda = 0, Cliente = 0, Situacao = 0;
    bool Taxa = false;
    QString Integracao, Curta;
};

QList<TVendaEstado> vendasNoEstado(const QString& palavra, const QString& extra = QString()) {
    QSqlQuery q = consulta(QStringLiteral("SELECT ven_001, COALESCE(cli_001, 0), sit_001, COALESCE(b_taxa_entrega, false), "
                                          "COALESCE(integracao, ''), COALESCE(referencia_curta, '') FROM venda WHERE "
                                          "status_integracao = ? AND emp_001 = ?") +
                               extra + QStringLiteral(" ORDER BY ven_001"),
                           {palavra, Empresa()});
    QList<TVendaEstado> r;
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toBool(), q.value(4).toString(),
                  q.value(5).toString()});
    return r;
}

// The delivery sales awaiting acceptance.
QList<TVendaEstado> aguardandoAceite() {
    return vendasNoEstado(QStringLiteral("PLACED"), QStringLiteral(" AND sit_001 = 10 AND ven_024 = 'D'"));
}

void telaPedidos(TTipoPedidoIntegracao tipo, const QString& integracao, bool automatico, bool mostra) {
    if (!TBombaIntegracao::Servicos().TelaPedidos)
        throw Exception(QStringLiteral("A tela de pedidos de integração não está disponível neste programa."));
    TBombaIntegracao::Servicos().TelaPedidos(tipo, integracao, automatico, mostra);
}

}  // namespace

TServicosBomba& TBombaIntegracao::Servicos() {
    static TServicosBomba s;
    return s;
}

TConfigBomba TConfigBomba::Le() {
    TConfigBomba c;
    c.Ifood = le("IFOOD", "HABILITA_INTEGRACAO_IFOOD_DISTRIBUIDO", false);
    c.DeliveryMuch = le("DELIVERYMUCH", "HABILITA_INTEGRACAO_DELIVERYMUCH", false);
    c.Tavlio = le("TAVLIO", "HABILITA_INTEGRACAO_TAVLIO", false);
    c.LojaIfood = le("IFOOD", "STATUS_LOJA", true);
    c.LojaDeliveryMuch = le("DELIVERYMUCH", "STATUS_LOJA", true);
    c.LojaTavlio = le("TAVLIO", "STATUS_LOJA", true);
    c.AgendamentoIfood = le("IFOOD", "HABILITA_AGENDAMENTO", false);
    c.AgendamentoAnotaAi = le("ANOTAAI", "HABILITA_AGENDAMENTO", false);
    c.ImprimeAgendamentoIfood = le("IFOOD", "IMPRIME_AGENDAMENTO", true);
    c.ImprimeAgendamentoAnotaAi = le("ANOTAAI", "IMPRIME_AGENDAMENTO", true);
    c.AlertaSonoro = TCampainhaIntegracao::IsAlertaSonoroAtivo();
    c.RecusaAutomatica = le("INTEGRACAO_DELIVERY", "RECUSA_PEDIDO_AUTOMATICAMENTE", false);
    c.ForcarAceiteManualTavlio = le("TAVLIO", "FORCAR_ACEITE_MANUAL", false);
    c.AceiteAutomatico = le("INTEGRACAO_DELIVERY", "ACEITAR_PEDIDO_AUTOMATICAMENTE", false);
    return c;
}

void TBombaIntegracao::ExecutaCiclo() {
    const TConfigBomba c = TConfigBomba::Le();
    doStatusLojas(c);
    if (c.AgendamentoIfood || c.AgendamentoAnotaAi) {
        guarda(QStringLiteral("ERRO AO CARREGAR AGENDAMENTOS"), [] { doConverteAgendamentos(); });
        guarda(QStringLiteral("ERRO AO IMPRIMIR AGENDAMENTOS"), [&c] { doImprimeAgendamentos(c); });
    }
    guarda(QStringLiteral("ERRO STATUS INTEGRAÇÕES"), [&c] {
        if (c.Ifood) {
            doRecusasIfood();
            doCancelamentosSolicitados();
        }
        if (c.RecusaAutomatica) doRecusaClientesBloqueados();
        if (c.ForcarAceiteManualTavlio) doForcaAceiteManualTavlio();
        doNovosPedidos(c);
        doAgendamentosAnotaAi();
        doErrosIntegracao();
    });
}

void TBombaIntegracao::doStatusLojas(const TConfigBomba& c) {
    const auto& pinta = Servicos().PintaStatus;
    if (!pinta) return;
    if (c.Ifood) pinta(TPlataformaIntegracao::piIfood, c.LojaIfood);
    if (c.DeliveryMuch) pinta(TPlataformaIntegracao::piDeliveryMuch, c.LojaDeliveryMuch);
    if (c.Tavlio) pinta(TPlataformaIntegracao::piTavlio, c.LojaTavlio);
}

void TBombaIntegracao::doConverteAgendamentos() {
    const QDate hoje = Clock::Now().date();
    QSqlQuery q = consulta(QStringLiteral("SELECT id FROM agendamento WHERE ((integracao = 'IFOOD' AND status_integracao = "
                                          "'PLACED') OR (integracao = 'ANOTAAI' AND status_integracao = 'INTEGRADO ACEITO')) "
                                          "AND data_hora_preparo >= ? AND data_hora_preparo < ? AND id_empresa = ? ORDER BY id"),
                           {QDateTime(hoje, QTime(0, 0)), QDateTime(hoje.addDays(1), QTime(0, 0)), Empresa()});
    QList<int> ids;
    while (q.next()) ids << q.value(0).toInt();
    if (ids.isEmpty()) return;
    if (DadosSessao().iIDCaixa <= 0) throw Exception(QString::fromUtf8(TextoSemCaixa));
    for (int id : ids) TdmAgendamento::doConverteAgendamentoParaVenda(id);
}

void TBombaIntegracao::doImprimeAgendamentos(const TConfigBomba& c) {
    QSqlQuery q = consulta(QStringLiteral("SELECT ven_001, COALESCE(b_taxa_entrega, false), data_hora_preparo, "
                                          "data_hora_entrega_fim, COALESCE(referencia_curta, ''), COALESCE(integracao, '') "
                                          "FROM venda WHERE status_integracao = 'INTEGRADO ACEITO' AND emp_001 = ? AND "
                                          "sit_001 = 8 AND agendamento = 1 AND COALESCE(agendamento_impresso, 0) = 0 "
                                          "ORDER BY ven_001"),
                           {Empresa()});
    struct TDevido {
        int Venda;
        bool Taxa;
        QString Curta, Integracao;
    };
    QList<TDevido> devidos;
    const QDateTime agora = Clock::Now();
    while (q.next())
        if (TIntegracaoDeliverysDados::IsAgendamentoDevido(q.value(2).toDateTime(), q.value(3).toDateTime(), agora))
            devidos.append({q.value(0).toInt(), q.value(1).toBool(), q.value(4).toString(), q.value(5).toString()});
    for (const TDevido& d : devidos) {
        // The station that moves the mark from 0 to 1 announces and prints; the others skip it.
        const int marcadas = consulta(QStringLiteral("UPDATE venda SET agendamento_impresso = 1, ven_024 = 'D' WHERE "
                                                     "ven_001 = ? AND emp_001 = ? AND COALESCE(agendamento_impresso, 0) = 0"),
                                      {d.Venda, Empresa()})
                                 .numRowsAffected();
        if (marcadas == 0) continue;
        if (c.AlertaSonoro) tocaCampainha();
        balao(QStringLiteral("Agendamento via ") + d.Integracao,
              QStringLiteral("Iniciar Preparo Pedido #") + d.Curta + QStringLiteral(" !"), kBalaoInformacao);
        if ((d.Integracao == kIfood && !c.ImprimeAgendamentoIfood) ||
            (d.Integracao == kAnotaAi && !c.ImprimeAgendamentoAnotaAi))
            continue;
        if (Servicos().ImprimeAgendamento)
            Servicos().ImprimeAgendamento(d.Venda, d.Taxa);
        else
            TImpressaoBalcao::ImprimirDeliveryAgendando(d.Venda, d.Taxa);
    }
}

void TBombaIntegracao::doRecusasIfood() {
    for (const TVendaEstado& v : vendasNoEstado(QStringLiteral("REJEITADO SUCESSO"))) {
        const int n = consulta(QStringLiteral("UPDATE venda SET status_integracao = 'INTEGRADO REJEITADO SUCESSO' WHERE "
                                              "ven_001 = ? AND emp_001 = ? AND status_integracao = 'REJEITADO SUCESSO'"),
                               {v.Venda, Empresa()})
                          .numRowsAffected();
        if (n > 0)
            balao(QStringLiteral("Integração ") + v.Integracao,
                  QStringLiteral("Pedido #") + v.Curta + QStringLiteral(" Cancelado !"), kBalaoInformacao);
    }
    for (const TVendaEstado& v : vendasNoEstado(QStringLiteral("REJEITADO ERRO"))) {
        balao(QStringLiteral("Integração ") + v.Integracao,
              QStringLiteral("Pedido #") + v.Curta + QStringLiteral(" não foi Cancelado !"), kBalaoErro);
        int situacao = v.Situacao;
        if (situacao == 2) {
            const QString texto = QStringLiteral("PEDIDO #") + v.Curta + QStringLiteral("\r\n") +
                                  QStringLiteral("Dúvidas entrar em contato com o suporte do \"IFOOD\".") +
                                  QStringLiteral("\r\n\r\n") +
                                  QStringLiteral("Deseja cancelar esse pedido APENAS no \"ZUNFO\" ?");
            if (TDialog::QuestionDanger(QStringLiteral("IFOOD RECUSOU SEU CANCELAMENTO !"), texto) != Dialog::Sistema::mrYes)
                situacao = 8;
        }
        consulta(QStringLiteral("UPDATE venda SET sit_001 = ?, status_integracao = 'INTEGRADO REJEITADO ERRO' WHERE "
                                "ven_001 = ? AND emp_001 = ? AND status_integracao = 'REJEITADO ERRO'"),
                 {situacao, v.Venda, Empresa()});
    }
}

void TBombaIntegracao::doCancelamentosSolicitados() {
    for (const TVendaEstado& v : vendasNoEstado(QStringLiteral("CANCELAMENTO SOLICITADO"))) {
        balao(QStringLiteral("Integração ") + v.Integracao,
              QStringLiteral("Pedido #") + v.Curta + QStringLiteral(" Cliente quer Cancelar !"), kBalaoErro);
        if (!Servicos().TelaCancelamento)
            throw Exception(QStringLiteral("A tela de cancelamento solicitado não está disponível neste programa."));
        Servicos().TelaCancelamento(v.Venda);
    }
}

void TBombaIntegracao::doRecusaClientesBloqueados() {
    for (const TVendaEstado& v : vendasNoEstado(QStringLiteral("PLACED"))) {
        const TBloqueioDelivery bloqueio = TdmContaCliente::doVerificaBloqueioCliente(v.Cliente);
        const bool recusa = bloqueio == TBloqueioDelivery::tbdTodos ||
                            (bloqueio == TBloqueioDelivery::tbdRetirada && !v.Taxa) ||
                            (bloqueio == TBloqueioDelivery::tbdEntrega && v.Taxa);
        if (!recusa) continue;
        QString motivo = TdmContaCliente::doMotivoBloqueio(v.Cliente).trimmed();
        if (motivo.isEmpty()) motivo = QStringLiteral("PEDIDO RECUSADO");
        const int n =
            consulta(QStringLiteral("UPDATE venda SET status_integracao = ?, sit_001 = 2, codigo_recusa = '509', ven_027 = ? "
                                    "WHERE ven_001 = ? AND emp_001 = ? AND status_integracao = 'PLACED'"),
                     {v.Integracao == kTavlio ? QStringLiteral("RECUSADO") : QStringLiteral("REJEITADO"), motivo.left(200),
                      v.Venda, Empresa()})
                .numRowsAffected();
        if (n > 0)
            balao(QStringLiteral("ZUNFO"), QStringLiteral("Pedido recusado por motivo de bloqueio do cliente !"), kBalaoAlerta);
    }
}

void TBombaIntegracao::doForcaAceiteManualTavlio() {
    for (const TVendaEstado& v : aguardandoAceite()) {
        if (v.Integracao != kTavlio || TdmContaCliente::doCapturaQtdePedidosClienteDelivery(v.Cliente, kTavlio) != 0) continue;
        telaPedidos(TTipoPedidoIntegracao::tpiPedido, kTavlio, false, true);
    }
}

void TBombaIntegracao::doNovosPedidos(const TConfigBomba& c) {
    QSqlQuery q = consulta(QStringLiteral("SELECT 1 FROM venda WHERE status_integracao = 'PLACED' AND emp_001 = ? "
                                          "AND sit_001 = 10 AND ven_024 = 'D' LIMIT 1"),
                           {Empresa()});
    if (!q.next()) return;
    telaPedidos(TTipoPedidoIntegracao::tpiPedido, QStringLiteral("T"), c.AceiteAutomatico, !c.AceiteAutomatico);
    if (c.AceiteAutomatico && c.AlertaSonoro) tocaCampainha();
}

void TBombaIntegracao::doAgendamentosAnotaAi() {
    QSqlQuery q = consulta(QStringLiteral("SELECT 1 FROM agendamento WHERE integracao = 'ANOTAAI' AND status_integracao = "
                                          "'PLACED' AND id_empresa = ? LIMIT 1"),
                           {Empresa()});
    if (!q.next()) return;
    telaPedidos(TTipoPedidoIntegracao::tpiAgendamento, QStringLiteral("T"), false, true);
}

void TBombaIntegracao::doErrosIntegracao() {
    QSqlQuery q = consulta(QStringLiteral("SELECT COALESCE(integracao, '') FROM integracao_erro WHERE status = 'ERRO' "
                                          "ORDER BY id LIMIT 1"));
    if (!q.next()) return;
    balao(QStringLiteral("ERRO na Integração"), QStringLiteral("Pedido ") + q.value(0).toString() + QStringLiteral(" não Integrado !"),
          kBalaoErro);
    if (!Servicos().TelaErros) throw Exception(QStringLiteral("A tela de erros de integração não está disponível neste programa."));
    Servicos().TelaErros();
}

}  // namespace zunfo
