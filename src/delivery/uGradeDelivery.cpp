/*
 * Turns an order's stored situation into the stage text of the delivery grid, and a chosen text
 * back into an action on the order. doAcaoGrade picks the action; doAlteraStatus carries it out
 * through the courier callback, doMarcaPronto or doVoltaPreparo and reports the outcome. Both
 * directions compare against the same three constants, so a text must be changed there and nowhere
 * else in this code. Separately, two queries read the logged company's scheduled marketplace
 * orders and the items of one of them.
 */
#include "delivery/uGradeDelivery.h"

#include "core/uDataSet.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"
#include "delivery/uSqlDelivery.h"

namespace zunfo::delivery {

namespace {
const QString kEmPreparo = QStringLiteral("EM PREPARO");
const QString kEmTransito = QStringLiteral("EM TRÂNSITO");
const QString kPronto = QStringLiteral("PRONTO");
}  // namespace

QStringList TGradeDelivery::Status() { return {kEmPreparo, kEmTransito, kPronto}; }

// Situation Transito has two texts, chosen by whether the order is a pick-up. A situation other
// than Processo and Transito gives an empty string, which is not among the entries of Status().
QString TGradeDelivery::StatusPedido(const TPedidoDelivery& aPedido) {
    if (aPedido.sit_001 == Situacao::Processo) return kEmPreparo;
    if (aPedido.sit_001 == Situacao::Transito) return aPedido.IsRetirada() ? kPronto : kEmTransito;
    return {};
}

QString TGradeDelivery::TipoPedido(const TPedidoDelivery& aPedido) {
    return aPedido.IsRetirada() ? QStringLiteral("RETIRADA") : QStringLiteral("ENTREGA");
}

// The text is matched exactly, so it has to be one of those from Status(). A stage that does not
// fit the kind of order ends in agNada: "EM TRÂNSITO" for a pick-up or "PRONTO" for a delivery
// changes nothing.
TAcaoGrade TGradeDelivery::doAcaoGrade(bool aRetirada, const QString& aStatus) {
    if (aStatus == kEmPreparo) return TAcaoGrade::agEmPreparo;
    if (aStatus == kEmTransito && !aRetirada) return TAcaoGrade::agSelecionaEntregador;
    if (aStatus == kPronto && aRetirada) return TAcaoGrade::agPronto;
    return TAcaoGrade::agNada;
}

// Desistiu covers a stage that does not apply as well as a courier screen that answered false;
// Alterado is returned only after an update was tried and reported no change.
TResultadoAcao TGradeDelivery::doAlteraStatus(const TPedidoDelivery& aPedido, const QString& aStatus,
                                              const std::function<bool(int)>& aSelecionaEntregador) {
    const int empresa = EmpresaLogada();
    bool mudou = false;
    switch (doAcaoGrade(aPedido.IsRetirada(), aStatus)) {
    case TAcaoGrade::agNada: return TResultadoAcao::Desistiu;
    // The callback is tested before the call because calling an empty std::function throws;
    // without one the result is Desistiu.
    case TAcaoGrade::agSelecionaEntregador:
        // The courier screen runs the guarded dispatch and tells a stale order itself.
        return aSelecionaEntregador && aSelecionaEntregador(aPedido.id_venda) ? TResultadoAcao::Feito
                                                                               : TResultadoAcao::Desistiu;
    case TAcaoGrade::agPronto: mudou = TControleDeliveryDados::doMarcaPronto(aPedido.id_venda, empresa); break;
    case TAcaoGrade::agEmPreparo: mudou = doVoltaPreparo(aPedido.id_venda, empresa); break;
    }
    // Only the two direct updates reach this point, since the other cases have already returned.
    // The operator is told here, so the caller need not show the notice again for Alterado.
    if (!mudou) {
        TControleDeliveryDados::AvisaAlteradoOutroTerminal();
        return TResultadoAcao::Alterado;
    }
    return TResultadoAcao::Feito;
}

// The allowed situations are tested inside the UPDATE, not by an earlier read, so an order moved
// on by another terminal matches no row and gives false. The values are listed in the order their
// placeholders appear in the text: destination, order, company, allowed situations.
bool TGradeDelivery::doVoltaPreparo(int aIdVenda, int aEmpresa) {
    return Postagem::Executa(QStringLiteral("UPDATE venda SET sit_001 = :destino, data_saida = NULL, id_entregador = NULL "
                                            "WHERE ven_001 = :venda AND emp_001 = :empresa AND ven_024 = 'D' "
                                            "AND sit_001 = ANY(CAST(:permitidas AS integer[]))"),
                             {TEstadosDelivery::SituacaoDestino(TAcaoDelivery::adVoltaPreparo), aIdVenda, aEmpresa,
                              TEstadosDelivery::ArrayPermitidas(TAcaoDelivery::adVoltaPreparo)}) > 0;
}

// Only the ends of the typed text are trimmed: " maria " finds "Maria Silva", while a phone has to
// be typed with the same punctuation it is stored with.
bool TGradeDelivery::doCombina(const QString& aNome, const QString& aTelefone, const QString& aTexto) {
    const QString t = aTexto.trimmed().toUpper();
    if (t.isEmpty()) return true;
    return aNome.toUpper().contains(t) || aTelefone.toUpper().contains(t);
}

// The inner join leaves out a scheduled order whose customer row is not found in the same company.
// A null retirada counts as "ENTREGA", and the id settles the order between equal preparation
// times.
QList<TAgendamentoAberto> TGradeDelivery::doAgendamentos(QSqlDatabase db) {
    TQuery q(ConexaoDelivery(db));
    Postagem::Abre(
        q, QStringLiteral(
               "SELECT a.id, a.referencia_curta, c.cli_002, c.cep_004, c.cli_008, concat(c.cep_004, ', ', c.cli_008), "
               "c.cep_003, c.cidade_desc, c.cli_007, c.cli_009, c.cli_012, a.data_hora_pedido, a.data_hora_preparo, "
               "a.data_hora_entrega_inicio, a.data_hora_entrega_fim, "
               "CASE WHEN COALESCE(a.retirada, false) THEN 'RETIRADA' ELSE 'ENTREGA' END, "
               "COALESCE(a.total_pedido, 0), COALESCE(a.desconto, 0), COALESCE(a.acrescimo, 0), a.integracao "
               "FROM agendamento a JOIN clientes c ON c.cli_001 = a.id_cliente AND c.emp_001 = a.id_empresa "
               "WHERE a.id_empresa = :empresa AND ((a.integracao = 'IFOOD' AND a.status_integracao = 'PLACED') "
               "OR (a.integracao = 'ANOTAAI' AND a.status_integracao = 'INTEGRADO ACEITO')) "
               "ORDER BY a.data_hora_preparo, a.id"),
        {EmpresaLogada()});
    QList<TAgendamentoAberto> lista;
    for (q.First(); !q.Eof(); q.Next()) {
        TAgendamentoAberto a;
        // The fields are read by position, so the assignments below must keep the order of the
        // SELECT list; a column added in the middle of one needs its counterpart at the same place
        // in the other.
        int i = 0;
        a.id = q.Fields(i++).AsInteger();
        a.referencia_curta = q.Fields(i++).AsString();
        a.nome_cliente = q.Fields(i++).AsString();
        a.rua = q.Fields(i++).AsString();
        a.numero = q.Fields(i++).AsString();
        a.endereco = q.Fields(i++).AsString();
        a.bairro = q.Fields(i++).AsString();
        a.cidade_desc = q.Fields(i++).AsString();
        a.cli_007 = q.Fields(i++).AsString();
        a.cli_009 = q.Fields(i++).AsString();
        a.telefone = q.Fields(i++).AsString();
        a.data_hora_pedido = q.Fields(i++).AsDateTime();
        a.data_hora_preparo = q.Fields(i++).AsDateTime();
        a.data_hora_entrega_inicio = q.Fields(i++).AsDateTime();
        a.data_hora_entrega_fim = q.Fields(i++).AsDateTime();
        a.retirada_balcao = q.Fields(i++).AsString();
        a.total_pedido = q.Fields(i++).AsFloat();
        a.desconto = q.Fields(i++).AsFloat();
        a.acrescimo = q.Fields(i++).AsFloat();
        a.integracao = q.Fields(i++).AsString();
        lista.append(a);
    }
    return lista;
}

// The EXISTS test ties the items to the logged company through their parent order, so an id
// belonging to another company gives an empty list.
QList<TItemAgendamento> TGradeDelivery::doItensAgendamento(int aIdAgendamento, QSqlDatabase db) {
    TQuery q(ConexaoDelivery(db));
    Postagem::Abre(q,
                   QStringLiteral("SELECT id, id_agendamento, item, descricao_integracao, qtde, valor_unitario, "
                                  "valor_total, observacao, tamanho FROM agendamento_item i "
                                  "WHERE id_agendamento = :agendamento AND EXISTS (SELECT 1 FROM agendamento a "
                                  "WHERE a.id = i.id_agendamento AND a.id_empresa = :empresa) ORDER BY item, id"),
                   {aIdAgendamento, EmpresaLogada()});
    QList<TItemAgendamento> lista;
    for (q.First(); !q.Eof(); q.Next()) {
        TItemAgendamento it;
        it.id = q.Fields(0).AsInteger();
        it.id_agendamento = q.Fields(1).AsInteger();
        it.item = q.Fields(2).AsInteger();
        it.descricao_integracao = q.Fields(3).AsString();
        it.qtde = q.Fields(4).AsFloat();
        it.valor_unitario = q.Fields(5).AsFloat();
        it.valor_total = q.Fields(6).AsFloat();
        it.observacao = q.Fields(7).AsString();
        it.tamanho = q.Fields(8).AsString();
        lista.append(it);
    }
    return lista;
}

}  // namespace zunfo::delivery
