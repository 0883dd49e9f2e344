/*
 * Finds the active couriers, sends delivery orders out with one of them, singly or in a batch, and
 * prints the delivery receipt. Every change to an order is a guarded UPDATE: the WHERE clause
 * tests company, channel "D" and the states TEstadosDelivery permits for that action, and the
 * affected row count tells whether it took effect. The batch route reads the waiting orders, turns
 * typed lines or chosen ids into order numbers, and updates them one by one. No state is kept
 * between calls.
 */
#include "delivery/uEntregadorDelivery.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uConfigIni.h"
#include "core/uDataSet.h"
#include "core/uDm.h"
#include "core/uFuncoesDB.h"
#include "core/uMainDatabase.h"
#include "core/uPostagemSQL.h"
#include "delivery/uEstadosDelivery.h"
#include "delivery/uSqlDelivery.h"
#include "printing/uImpressao.h"
#include "printing/uImpressaoBalcao.h"

namespace zunfo::delivery {

using Dialog::Sistema::TDialog;

namespace {

// The batch's own update: the order's courier and departure, from process or transit.
bool despachaLote(int aIdVenda, int aIdEntregador, int aEmpresa) {
    // The state test is part of the UPDATE, so there is no gap between checking and writing. False
    // covers an unknown order, another company, another channel or a state that is not permitted.
    // Unlike doDespacha, this leaves status_monitor and the order's lines alone.
    return Postagem::Executa(
               QStringLiteral("UPDATE venda SET id_entregador = :entregador, sit_001 = :destino, "
                              "data_saida = localtimestamp, status_integracao = :palavra "
                              "WHERE ven_001 = :venda AND emp_001 = :empresa AND ven_024 = 'D' "
                              "AND sit_001 = ANY(CAST(:permitidas AS integer[]))"),
               {aIdEntregador, TEstadosDelivery::SituacaoDestino(TAcaoDelivery::adDespachoLote),
                TEstadosDelivery::PalavraDespacho(), aIdVenda, aEmpresa,
                TEstadosDelivery::ArrayPermitidas(TAcaoDelivery::adDespachoLote)}) > 0;
}

}  // namespace

QList<TEntregador> TEntregadorDelivery::doEntregadores(const QString& aFiltro, QSqlDatabase db) {
    const QString filtro = aFiltro.trimmed();
    TQuery q(ConexaoDelivery(db));
    // A blank filter binds 1 to :vazio, which makes the OR true for each courier; otherwise 0
    // leaves the decision to the LIKE. Both sides are uppercased so that case does not matter.
    Postagem::Abre(q,
                   QStringLiteral("SELECT usu_001 AS id_usuario, usu_002 AS nome FROM usuarios WHERE sit_001 = 4 "
                                  "AND COALESCE(b_funcao_entregador, false) "
                                  "AND (1 = :vazio OR upper(usu_002) LIKE :nome) ORDER BY usu_002, usu_001"),
                   {filtro.isEmpty() ? 1 : 0, PadraoContem(filtro.toUpper())});
    QList<TEntregador> lista;
    for (q.First(); !q.Eof(); q.Next()) lista.append({q.Fields(0).AsInteger(), q.Fields(1).AsString()});
    return lista;
}

QList<TEntregador> TEntregadorDelivery::doEntregadoresLote(QSqlDatabase db) {
    TQuery q(ConexaoDelivery(db));
    Postagem::Abre(q, QStringLiteral("SELECT usu_001, usu_002 FROM usuarios WHERE sit_001 = 4 "
                                     "AND COALESCE(b_funcao_entregador, false) ORDER BY usu_001, usu_002"));
    // Entry 0 is the prompt with id 0, so real couriers start at index 1 and id 0 means that none
    // has been chosen.
    QList<TEntregador> lista{{0, QStringLiteral("CLIQUE AQUI E SELECIONE O MOTOBOY")}};
    for (q.First(); !q.Eof(); q.Next())
        lista.append({q.Fields(0).AsInteger(), QStringLiteral("%1 - %2").arg(q.Fields(0).AsInteger()).arg(q.Fields(1).AsString())});
    return lista;
}

bool TEntregadorDelivery::doDespacha(int aIdVenda, int aIdEntregador, int aEmpresa) {
    // The order and its lines change in one transaction, so status_monitor cannot be set on one
    // without the other. A refused order returns before the lines are touched.
    TTransacao t(MainDatabase());
    if (Postagem::Executa(
            QStringLiteral("UPDATE venda SET id_entregador = :entregador, sit_001 = :destino, data_saida = localtimestamp, "
                           "status_integracao = :palavra, status_monitor = 1 "
                           "WHERE ven_001 = :venda AND emp_001 = :empresa AND ven_024 = 'D' "
                           "AND sit_001 = ANY(CAST(:permitidas AS integer[]))"),
            {aIdEntregador, TEstadosDelivery::SituacaoDestino(TAcaoDelivery::adDespacho), TEstadosDelivery::PalavraDespacho(),
             aIdVenda, aEmpresa, TEstadosDelivery::ArrayPermitidas(TAcaoDelivery::adDespacho)}) == 0)
        return false;
    Postagem::Executa(QStringLiteral("UPDATE vendaitem SET status_monitor = 1 WHERE ven_001 = :venda AND emp_001 = :empresa"),
                      {aIdVenda, aEmpresa});
    t.Commit();
    return true;
}

bool TEntregadorDelivery::doTrocaEntregador(int aIdVenda, int aIdEntregador, int aEmpresa) {
    // Only the courier changes; the order keeps its state and departure time.
    return Postagem::Executa(QStringLiteral("UPDATE venda SET id_entregador = :entregador WHERE ven_001 = :venda "
                                            "AND emp_001 = :empresa AND ven_024 = 'D' "
                                            "AND sit_001 = ANY(CAST(:permitidas AS integer[]))"),
                             {aIdEntregador, aIdVenda, aEmpresa,
                              TEstadosDelivery::ArrayPermitidas(TAcaoDelivery::adTrocaEntregador)}) > 0;
}

QList<TPedidoLote> TEntregadorDelivery::doPedidosLote(int aEmpresa, QSqlDatabase db) {
    TQuery q(ConexaoDelivery(db));
    // The inner join leaves out orders whose customer is not found in the same company. A null or
    // empty integracao becomes 'ZUNFO'. The loop below reads columns by position, so the SELECT
    // order must match it.
    Postagem::Abre(q,
                   QStringLiteral("SELECT v.ven_001, c.cli_002, concat(c.cep_004, ', ', c.cli_008), v.ven_004, v.sit_001, "
                                  "COALESCE(NULLIF(v.integracao, ''), 'ZUNFO'), COALESCE(v.ven_009, 0) FROM venda v "
                                  "JOIN clientes c ON c.cli_001 = v.cli_001 AND c.emp_001 = v.emp_001 "
                                  "WHERE v.emp_001 = :empresa AND v.ven_024 = 'D' AND v.sit_001 = 8 "
                                  "AND COALESCE(v.b_taxa_entrega, false) ORDER BY v.ven_001"),
                   {aEmpresa});
    QList<TPedidoLote> lista;
    for (q.First(); !q.Eof(); q.Next()) {
        TPedidoLote p;
        p.id_venda = q.Fields(0).AsInteger();
        p.nome_cliente = q.Fields(1).AsString();
        p.endereco = q.Fields(2).AsString();
        p.data_hora = q.Fields(3).AsDateTime();
        p.sit_001 = q.Fields(4).AsInteger();
        p.integracao = q.Fields(5).AsString();
        p.valor = q.Fields(6).AsFloat();
        lista.append(p);
    }
    return lista;
}

int TEntregadorDelivery::doNumeroLinha(const QString& aLinha) {
    QString t = aLinha.trimmed();
    // Text longer than ten characters loses its last one before conversion: "00000012345" becomes
    // "0000001234" and gives 1234, while "0000001234" is kept whole. Text that is not a number, or
    // exceeds an int, raises EConvertError.
    if (t.size() > 10) t.chop(1);
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok) throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(t));
    return n;
}

int TEntregadorDelivery::doLiberaLinhas(const QStringList& aLinhas, int aIdEntregador, int aEmpresa) {
    int liberados = 0;
    for (const QString& linha : aLinhas) {
        if (linha.trimmed().isEmpty()) continue;
        // A line that does not convert raises out of the loop: later lines are not tried and the
        // count is not returned, though updates for earlier lines have already run. Blank lines
        // are skipped, and refused orders are just not counted.
        if (despachaLote(doNumeroLinha(linha), aIdEntregador, aEmpresa)) ++liberados;
    }
    return liberados;
}

int TEntregadorDelivery::doLiberaPedidos(const QList<int>& aPedidos, int aIdEntregador, int aEmpresa) {
    int liberados = 0;
    for (int id : aPedidos)
        if (despachaLote(id, aIdEntregador, aEmpresa)) ++liberados;
    return liberados;
}

QString TEntregadorDelivery::TextoResultadoLote(int aQuantidade, const QString& aEntregador) {
    if (aQuantidade == 0) return QStringLiteral("Não foi liberado nenhum Pedido para Entrega !");
    // The quantity is padded to two digits: 3 gives "03", 120 stays "120". The name is inserted
    // last, so a "%1" inside it is not replaced.
    return QStringLiteral("Foram liberados %1 Pedidos para o Motoboy %2 !")
        .arg(aQuantidade, 2, 10, QLatin1Char('0'))
        .arg(aEntregador);
}

void TEntregadorDelivery::doImprimeRecibo(int aIdVenda) {
    try {
        // ESC/POS mode prints directly and returns, so it does not need the report function tested
        // below.
        if (IsDmCriado() && dm().FDadosEmpresa.ModoEscpos) {
            TImpressaoEscPos::New()->DoImprimeVenda(
                aIdVenda, TConfigIni::LeInteger(QStringLiteral("IMPRESSAO"), QStringLiteral("CAIXA"), 0));
            return;
        }
        if (!TImpressaoBalcao::ImprimirRelatorioDelivery)
            throw Exception(QStringLiteral("A impressão do recibo de entrega não está disponível neste programa."));
        TImpressaoBalcao::ImprimirRelatorioDelivery(aIdVenda, true, true, false);
    } catch (const EAbort&) {
        // Kept ahead of the general handler so that an abort reaches the caller instead of being
        // shown as a printing error.
        throw;
    } catch (const Exception& e) {
        // Other printing errors end here in a dialog, so the caller gets no sign that the receipt
        // failed.
        TDialog::Show(Dialog::Sistema::TTipoMensagem::tmDanger, QStringLiteral("ERRO DE IMPRESSÃO"), e.message());
    }
}

}  // namespace zunfo::delivery
