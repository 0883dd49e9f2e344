/*
 * Serves the finalize screen of delivery orders in two ways. For one order it loads an editable
 * record, saves the note, courier and dates back and checks the courier; for many it settles
 * orders in a batch. The batch reads its order list up front, then gives each order its own
 * transaction, which locks the row, turns the stored payment intent into payments, checks them and
 * posts closing, cash, stock and credit through the shared cash module. Orders refused for
 * on-credit payments or missing store credit come back as text lines, from which the last two
 * functions build the message.
 */
#include "delivery/uFinalizaDelivery.h"

#include "cash/uDmCaixa.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uArredondamento.h"
#include "core/uContaCliente.h"
#include "core/uFuncoesDB.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"
#include "core/uSessao.h"
#include "sales/uFechamentoVenda.h"

#include <algorithm>

namespace zunfo::delivery {

using Sistema::Beans::TItem;
using Sistema::Beans::TPagamento;
using Sistema::Beans::TVenda;

TPedidoFinaliza TFinalizaDelivery::Carrega(int aIdVenda) {
    // The LEFT JOIN keeps an order without a courier, whose id then reads as 0. With no matching
    // row the record returns with its defaults, so callers have to test carregado before using it.
    TPedidoFinaliza p;
    TQuery q;
    Postagem::Abre(q,
                   QStringLiteral("SELECT v.ven_001, COALESCE(v.cli_001, 0), v.dat_001_1, COALESCE(v.ven_007, 0.00), "
                                  "COALESCE(v.ven_008, 0.00), COALESCE(v.ven_009, 0.00), v.sit_001, fn_situacoes(v.sit_001), "
                                  "COALESCE(v.ven_027, ''), COALESCE(v.id_entregador, 0), v.data_saida, COALESCE(u.usu_002, ''), "
                                  "v.data_entrega, COALESCE(v.b_taxa_entrega, false) "
                                  "FROM venda v LEFT JOIN usuarios u ON u.usu_001 = v.id_entregador "
                                  "WHERE v.ven_001 = :venda AND v.emp_001 = :emp"),
                   {aIdVenda, EmpresaLogada()});
    if (q.IsEmpty()) return p;
    p.carregado = true;
    p.id_venda = q.Fields(0).AsInteger();
    p.id_cliente = q.Fields(1).AsInteger();
    p.data_cadastro = q.Fields(2).AsDateTime();
    p.desconto = q.Fields(3).AsFloat();
    p.acrescimo = q.Fields(4).AsFloat();
    p.total_venda = q.Fields(5).AsFloat();
    p.sit_001 = q.Fields(6).AsInteger();
    p.status_desc = q.Fields(7).AsString();
    p.observacao = q.Fields(8).AsString().left(200);
    p.id_entregador = q.Fields(9).AsInteger();
    p.data_saida = q.Fields(10).AsDateTime();
    p.nome_entregador = q.Fields(11).AsString();
    p.data_entrega = q.Fields(12).AsDateTime();
    p.b_taxa_entrega = q.Fields(13).AsBoolean();
    return p;
}

// Writes back the four editable columns; discount, totals and status stay as stored. NuloSeZero is
// applied because Carrega reads a NULL courier as 0.
void TFinalizaDelivery::Grava(const TPedidoFinaliza& p) {
    Postagem::Executa(QStringLiteral("UPDATE venda SET ven_027 = :obs, id_entregador = :entregador, data_entrega = :entrega, "
                                     "data_saida = :saida WHERE ven_001 = :venda AND emp_001 = :emp"),
                      {p.observacao, Postagem::NuloSeZero(p.id_entregador), p.data_entrega, p.data_saida, p.id_venda,
                       EmpresaLogada()});
}

// A courier is demanded when b_taxa_entrega is set: courier 0 with the flag warns and returns
// false, while courier 0 without it passes.
bool TFinalizaDelivery::VerificaEntregador(const TPedidoFinaliza& p) {
    if (p.id_entregador > 0 || !p.b_taxa_entrega) return true;
    Dialog::Sistema::TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Não foi informado o entregador !"));
    return false;
}

namespace {

// The batch query's row as plain values. doFinalizarPedidos fills it by position, so reordering
// these members means reordering its append too, where cpf (column 6) already comes before the
// amounts (columns 3 to 5).
struct TPedidoLoteFinaliza {
    int id_venda = 0, id_cliente = 0;
    QString nome, cpf;
    double desconto = 0, acrescimo = 0, total = 0;
    bool entrega = false;
};

// Tells the caller which list a skipped order belongs to. Nao accompanies success, but also the
// skips that are not reported: a changed state or no payments.
enum class TPulado { Nao, Fiado, SemCredito };

// One order settled in its own transaction; false when it was skipped (it left the states
// meanwhile, has an on-credit payment, store credit the customer no longer has, or no payment).
bool finaliza(const TPedidoLoteFinaliza& o, const QList<int>& situacoes, int entregador, TPulado& pulado) {
    pulado = TPulado::Nao;
    TTransacao t;
    // The order list was read before this transaction began, so the state is tested again while
    // taking the row lock. Another settlement of the same order waits here and then finds the new
    // state, which gives no row and an invalid value.
    const QVariant trava = Postagem::Valor(
        QStringLiteral("SELECT sit_001 FROM venda WHERE ven_001 = :venda AND emp_001 = :emp AND ven_024 = 'D' "
                       "AND sit_001 = ANY(CAST(:situacoes AS int[])) FOR UPDATE"),
        {o.id_venda, EmpresaLogada(), Postagem::ArrayInteiros({situacoes.begin(), situacoes.end()})});
    if (!trava.isValid()) return false;
    TQuery pg;
    // Ordered by id because the first row later becomes the order's first payment method.
    Postagem::Abre(pg,
                   QStringLiteral("SELECT p.id_formapgto, p.valor, f.for_002, COALESCE(f.id_conta, 0), "
                                  "COALESCE(f.b_fiado, false), COALESCE(f.sfi_codigo, 0) = 1, COALESCE(f.forma_padrao, false), "
                                  "COALESCE(p.descricao_integracao, ''), COALESCE(f.gera_fiscal, 0), "
                                  "COALESCE(f.vale_credito, false) "
                                  "FROM venda_pag_antecipado p JOIN formapgto f ON f.for_001 = p.id_formapgto "
                                  "AND f.emp_001 = p.id_empresa "
                                  "WHERE p.id_venda = :venda AND p.id_empresa = :emp ORDER BY p.id_venda_pag_antecipado"),
                   {o.id_venda, EmpresaLogada()});
    TdmCaixa::TListaPagamentos pagamentos;
    qint64 naoDinheiro = 0, dinheiro = 0, credito = 0;
    for (pg.First(); !pg.Eof(); pg.Next()) {
        // One on-credit row refuses the whole order, even beside other payments. Nothing has been
        // written at this point, and returning leaves the transaction uncommitted.
        if (pg.Fields(4).AsBoolean()) {
            pulado = TPulado::Fiado;
            return false;
        }
        auto p = TPagamento::New();
        p->IdVenda = o.id_venda;
        p->IdFormaPagamento = pg.Fields(0).AsInteger();
        p->ValorPago = pg.Fields(1).AsFloat();
        p->IdContaReceber = pg.Fields(3).AsInteger();
        p->PagoEmDinhero = pg.Fields(5).AsBoolean();
        // A method flagged forma_padrao is described by the text stored with the payment, other
        // methods by their own name.
        p->DescricaoPagamento = pg.Fields(6).AsBoolean() ? pg.Fields(7).AsString() : pg.Fields(2).AsString();
        p->GeraFiscal = pg.Fields(8).AsInteger() == 1;
        p->ValeCredito = pg.Fields(9).AsBoolean();
        (p->PagoEmDinhero ? dinheiro : naoDinheiro) += MoneyCents(p->ValorPago);
        if (p->ValeCredito) credito += MoneyCents(p->ValorPago);
        pagamentos.push_back(std::move(p));
    }
    // Past this check the list has at least one entry, which the front() call below relies on.
    if (pagamentos.empty()) return false;
    // Store credit is taken as when the order is finalized alone; the customer's row stays
    // locked until the commit, so the same credit is never spent twice.
    if (credito > 0) {
        // Compares the sum of all store-credit rows, not each row, with the balance. No balance at
        // all counts as insufficient, and the test runs before the first write.
        const std::optional<double> disponivel = CreditoClienteBloqueado(o.id_cliente, EmpresaLogada());
        if (!disponivel || MoneyCents(*disponivel) < credito) {
            pulado = TPulado::SemCredito;
            return false;
        }
    }
    // The cash posted over all cash rows is at most what the other rows leave of the total.
    qint64 resta = std::max<qint64>(0, MoneyCents(o.total) - naoDinheiro);
    // Rows use up the remainder in order. With a total of 50.00, a card row of 30.00 and cash rows
    // of 15.00 and 10.00, resta starts at 2000 cents: the first cash row posts 15.00, the second
    // is cut to 5.00. Whole cents keep the comparisons exact.
    for (auto& p : pagamentos)
        if (p->PagoEmDinhero) {
            const qint64 valor = std::min(MoneyCents(p->ValorPago), resta);
            p->ValorPago = MoneyFromCents(valor);
            resta -= valor;
        }
    // Items in state 4 are the ones handed to the stock movement; others on the order are left
    // out.
    TdmCaixa::TListaItens itens;
    TQuery it;
    Postagem::Abre(it,
                   QStringLiteral("SELECT ite_001, mat_001, ite_002 FROM vendaitem WHERE ven_001 = :venda AND emp_001 = :emp "
                                  "AND sit_001 = 4 ORDER BY ite_001"),
                   {o.id_venda, EmpresaLogada()});
    for (it.First(); !it.Eof(); it.Next()) {
        auto i = std::make_unique<TItem>();
        i->IdVenda = o.id_venda;
        i->Item = it.Fields(0).AsInteger();
        i->IdProduto = it.Fields(1).AsInteger();
        i->Qtde = it.Fields(2).AsFloat();
        itens.push_back(std::move(i));
    }
    // User and cash shift come from the session running the batch, so the order is settled in that
    // shift.
    const Projeto& sessao = DadosSessao();
    TVenda v;
    v.IdVenda = o.id_venda;
    v.Desconto = o.desconto;
    v.Acrescimo = o.acrescimo;
    v.ValorTotal = o.total;
    v.CpfCliente = o.cpf;
    v.CodigoCliente = o.id_cliente;
    v.NomeCliente = o.nome;
    v.IdUsuarioAbertura = -1;
    v.IdUsuarioFechamento = sessao.iUsuario;
    v.IdEntregador = entregador;
    v.QtdePessoas = 1;
    v.Canal = QStringLiteral("D");
    v.DataFechamento = QDateTime::currentDateTime();
    v.Entrega = o.entrega;
    v.IdCaixa = sessao.iIDCaixa;
    v.IdPrimeiraFormaPagamento = pagamentos.front()->IdFormaPagamento;
    v.ValorTroco = MoneyFromCents(std::max<qint64>(0, dinheiro - MoneyCents(o.total)));
    TdmCaixa& c = dmCaixa();
    c.doLimparRegistrosMovimentacao(o.id_venda);
    // The header goes first because its id, kept in v, travels with v into the line and cash
    // postings that follow.
    v.IdEncerraVenda = c.doGravaEncerraVenda(v);
    c.doGravaEncerraVendaItem(v, pagamentos);
    c.doGravaCaixaItem(v, pagamentos);
    c.doGravaMovimentoEstoque(itens);
    c.doAtualizarItensPago(v);
    // Takes the credit once, as the sum of its rows, while the customer row locked above is still
    // held.
    if (credito > 0) vendas::TEtapasFechamento::BaixaCredito(o.id_cliente, MoneyFromCents(credito), o.id_venda);
    // The receipt number has to be in v before doAtualizarFinalizacaoVenda receives it.
    v.NumeroCupom = ProximoCodigo(QStringLiteral("venda"), QStringLiteral("numero_cupom"), EmpresaLogada(),
                                  QStringLiteral("emp_001"), QString());
    c.doAtualizarFinalizacaoVenda(v);
    // Without a courier chosen for the batch, or on an order without the delivery flag, this step
    // is skipped.
    if (o.entrega && entregador > 0) c.doAtualizarEntregador(v);
    c.doAtualizarIdCaixa(o.id_venda, sessao.iIDCaixa);
    // Commits last, so a failure in an earlier step leaves the order unsettled.
    t.Commit();
    return true;
}

}  // namespace

// Errors are not caught here: an exception ends the batch, while orders committed before it stay
// settled.
TResultadoLote TFinalizaDelivery::doFinalizarPedidos(bool aTodos, int aEntregador,
                                                     const std::function<void(int, int)>& aProgresso) {
    // aTodos widens the batch from state 6 to states 6 and 8. The same list goes to finaliza, so
    // its locked recheck applies the same filter.
    const QList<int> situacoes = aTodos ? QList<int>{6, 8} : QList<int>{6};
    TQuery q;
    // The inner join leaves out orders that have no matching customer row.
    Postagem::Abre(q,
                   QStringLiteral("SELECT v.ven_001, c.cli_001, c.cli_002, COALESCE(v.ven_007, 0), COALESCE(v.ven_008, 0), "
                                  "COALESCE(v.ven_009, 0), COALESCE(v.cpf_cliente, ''), COALESCE(v.b_taxa_entrega, false) "
                                  "FROM venda v JOIN clientes c ON c.cli_001 = v.cli_001 AND c.emp_001 = v.emp_001 "
                                  "WHERE v.emp_001 = :emp AND v.ven_024 = 'D' AND v.sit_001 = ANY(CAST(:situacoes AS int[])) "
                                  "ORDER BY v.ven_001"),
                   {EmpresaLogada(), Postagem::ArrayInteiros({situacoes.begin(), situacoes.end()})});
    QList<TPedidoLoteFinaliza> pedidos;
    for (q.First(); !q.Eof(); q.Next())
        pedidos.append({q.Fields(0).AsInteger(), q.Fields(1).AsInteger(), q.Fields(2).AsString(), q.Fields(6).AsString(),
                        q.Fields(3).AsFloat(), q.Fields(4).AsFloat(), q.Fields(5).AsFloat(), q.Fields(7).AsBoolean()});
    TResultadoLote r;
    for (int i = 0; i < pedidos.size(); ++i) {
        // Reported before the work and counting skipped orders too: with three orders the calls
        // are (1, 3), (2, 3) and (3, 3).
        if (aProgresso) aProgresso(i + 1, int(pedidos.size()));
        TPulado pulado = TPulado::Nao;
        const QString linha = QStringLiteral("Pedido: %1 - %2\r\n").arg(pedidos[i].id_venda).arg(pedidos[i].nome);
        if (finaliza(pedidos[i], situacoes, aEntregador, pulado))
            ++r.finalizados;
        else if (pulado == TPulado::Fiado)
            r.naoFinalizados += linha;
        else if (pulado == TPulado::SemCredito)
            r.semCredito += linha;
    }
    return r;
}

// Meant for a result with at least one refused order; with both lists empty it still returns the
// [FIADO] title.
QString TFinalizaDelivery::TituloNaoFinalizados(const TResultadoLote& r) {
    if (r.semCredito.isEmpty()) return QStringLiteral("Pedidos não Finalizados [FIADO] !");
    if (r.naoFinalizados.isEmpty()) return QStringLiteral("Pedidos não Finalizados [VALE CRÉDITO] !");
    return QStringLiteral("Pedidos não Finalizados !");
}

// With one list empty, joining both simply yields the other, and the title already names the
// reason. Section headings appear when both have lines.
QString TFinalizaDelivery::TextoNaoFinalizados(const TResultadoLote& r) {
    if (r.semCredito.isEmpty() || r.naoFinalizados.isEmpty()) return r.naoFinalizados + r.semCredito;
    return QStringLiteral("[FIADO]\r\n") + r.naoFinalizados + QStringLiteral("\r\n[VALE CRÉDITO]\r\n") + r.semCredito;
}

}  // namespace zunfo::delivery
