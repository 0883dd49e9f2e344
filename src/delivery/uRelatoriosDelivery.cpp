/*
 * Fills report templates for an order's receipt and for a courier's statement, and sends the
 * receipt to the printers. The overload that takes an order key loads the state and hands it to
 * the other one, which decides on the copies, has PreparaPedido build a single report and sends
 * that to each chosen printer. Variables and tables are set between loading the template and
 * Preparar(), so new data belongs in that stretch.
 */
#include "delivery/uRelatoriosDelivery.h"

#include "cash/uImpressaoCaixa.h"
#include "core/uConfigIni.h"
#include "core/uConfiguracaoXML.h"
#include "core/uContaCliente.h"
#include "core/uDm.h"
#include "core/uFuncoesDB.h"
#include "core/uImpressorasLog.h"
#include "core/uServicosMenu.h"
#include "core/uTaxaServico.h"
#include "core/uArredondamento.h"
#include "core/uSessao.h"
#include "platform/report/uRelatorio.h"
#include "sales/uRecibosFechamento.h"

// Stays outside the namespace because Q_INIT_RESOURCE can't be used inside one. The static local
// makes the registration run once, however often a report is loaded.
static void iniciaRecursosDelivery() {
    static const bool feito = [] {
        Q_INIT_RESOURCE(relatorios_delivery);
        return true;
    }();
    (void)feito;
}

namespace zunfo::delivery {

using Relatorio::TRelatorio;
using Relatorio::TTabela;
using vendas::TRecibosFechamento;

namespace {

// Both templates are loaded through here, which guarantees that the resources are registered
// before Carregar() looks for the name.
std::unique_ptr<TRelatorio> carrega(const QString& nome) {
    iniciaRecursosDelivery();
    auto r = std::make_unique<TRelatorio>();
    r->Carregar(nome);
    return r;
}

// The setting holds a printer identifier, not a path; padrao is used when the setting is missing,
// and the result is then translated into the printer's path.
QString impressora(const char* campo, const char* padrao) {
    return TdmImpressorasLog::doCapturaCaminhoImpressora(
        TConfigIni::LeString(QStringLiteral("IMPRESSAO"), QLatin1String(campo), QLatin1String(padrao)));
}

}  // namespace

QString TRelatoriosDelivery::TextoQtdePedido(const TEstadoDelivery& e) {
    const QString canal = e.integracao.toUpper();
    // For these two channels the customer's earlier orders are counted and this one is added, so a
    // count of 4 prints "5º Pedido" and a new customer gets "1º Pedido". Other channels bring
    // their own counter, where 0 leaves the number out. The channel is compared in upper case but
    // printed as it was stored.
    const bool propria = canal == QLatin1String("ZUNFO") || canal == QLatin1String("TAVLIO");
    const int qtde = propria ? TdmContaCliente::doCapturaQtdePedidosClienteDelivery(e.cli_001, e.integracao) + 1
                             : e.contador_pedido;
    return qtde == 0 ? QStringLiteral("Pedido via %1").arg(e.integracao)
                     : QStringLiteral("%1º Pedido via %2").arg(qtde).arg(e.integracao);
}

std::unique_ptr<TRelatorio> TRelatoriosDelivery::PreparaPedido(const TEstadoDelivery& e, bool aComEntregador) {
    // The delivery fee flag picks the template, not aComEntregador; the latter just fills or
    // blanks the courier texts.
    auto r = carrega(e.b_taxa_entrega ? QStringLiteral("RepFechaContaDelivery.xml")
                                      : QStringLiteral("RepFechaContaReduzida.xml"));
    TRecibosFechamento::VariaveisEmpresa(*r);
    r->SetVariavel(QStringLiteral("origem"), e.origem);
    r->SetVariavel(QStringLiteral("qtde_pedido"), TextoQtdePedido(e));
    r->SetVariavel(QStringLiteral("pedido"), QString::number(e.nro_venda));
    r->SetVariavel(QStringLiteral("abertura"), e.data_abertura.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    r->SetVariavel(QStringLiteral("observacoes"), e.observacoes);
    r->SetVariavel(QStringLiteral("descricao_beneficio"), e.descricao_beneficio);
    r->SetVariavel(QStringLiteral("troco"), FormataValor(e.valor_troco));
    r->SetVariavel(QStringLiteral("sMensagemTxServico"), aComEntregador ? e.sMensagemTxServico : QString());
    r->SetVariavel(QStringLiteral("sEntregador"), aComEntregador ? e.nome_entregador : QString());
    // The pick-up notice needs both conditions: an order with a delivery fee printed without its
    // courier must not be marked as a counter pick-up.
    r->SetVariavel(QStringLiteral("sMensagemRetBalcao"),
                   !aComEntregador && !e.b_taxa_entrega ? QStringLiteral("RETIRADA NO BALCÃO") : QString());
    const bool composicao = TConfigIni::LeBoolean(QStringLiteral("DELIVERY"), QStringLiteral("IMPRIME_COMPOSICAO"), false);
    // With "TAXAADICIONAL" every line carries its share of the service percentage.
    const double fracao = e.bTaxaAdicional ? TdmTaxaServico::ToTaxaServico() : 0;
    // Takes the table by value and appends one column to the header and to each row, keeping the
    // two aligned. With a fraction of 0.1, a line total of 25.50 gets 2.55. The total is found by
    // column name; if that column is absent, value(-1) yields an empty variant and the share is 0.
    auto comTaxa = [fracao](TTabela t) {
        const qsizetype total = t.Campos.indexOf(QStringLiteral("valor_total"));
        t.Campos << QStringLiteral("taxa_servico");
        for (QVariantList& l : t.Linhas) l << RoundABNT(l.value(total).toDouble() * fracao, 2);
        return t;
    };
    r->SetDados(QStringLiteral("itens"), comTaxa(TRecibosFechamento::TabelaItens(e.id_venda, false, composicao)));
    r->SetDados(QStringLiteral("fracionados"), comTaxa(TRecibosFechamento::TabelaItens(e.id_venda, true, composicao)));
    TTabela totais;
    totais.Campos = {QStringLiteral("valor_venda"), QStringLiteral("valor_tx"), QStringLiteral("valor_taxa_adicional"),
                     QStringLiteral("desconto"), QStringLiteral("valor_total_venda")};
    totais.Linhas.append({e.valor_venda, e.valor_tx, e.valor_taxa_adicional, e.desconto, e.valor_total_venda});
    r->SetDados(QStringLiteral("totais"), totais);
    // These payments come from the state in memory, while "parcelas" below is read by the order's
    // key. A state changed but not yet saved would therefore show in the first table and not in
    // the second.
    TTabela pagamentos;
    pagamentos.Campos = {QStringLiteral("desc_formapag"), QStringLiteral("valor")};
    for (const vendas::TParcelaMesa& p : e.parcelas) pagamentos.Linhas.append({p.desc_formapag, p.valor});
    r->SetDados(QStringLiteral("pagamentos"), pagamentos);
    r->SetDados(QStringLiteral("parcelas"), TRecibosFechamento::TabelaParcelas(e.id_venda));
    TTabela cliente;
    cliente.Campos = {QStringLiteral("nome"), QStringLiteral("endereco"), QStringLiteral("complemento"),
                      QStringLiteral("bairro"), QStringLiteral("cidade"), QStringLiteral("telefone")};
    QStringList fones{e.telefone1, e.telefone2, e.celular1};
    // Empty numbers are dropped before joining, so a customer with just the first and third gets
    // one separator between them and none dangling.
    fones.removeAll(QString());
    cliente.Linhas.append({e.nome_cliente, e.rua_numero, e.complemento_referencia, e.bairro, e.cidade,
                           fones.join(QStringLiteral(" / "))});
    r->SetDados(QStringLiteral("cliente"), cliente);
    r->Preparar();
    return r;
}

// A fee order prints without asking for the reduced copy settings, which matter for a pick-up and
// default to true. The kitchen copy also needs IMPRIMI_PEDIDO_COZINHA, which defaults to false. So
// a pick-up requested with both flags and no settings stored prints the cashier copy alone.
void TRelatoriosDelivery::ImprimirRelatorio(const TEstadoDelivery& e, bool aComEntregador, bool aImprimirDelivery,
                                            bool aImprimirCozinha) {
    auto cfg = [](const char* campo) {
        return TConfigIni::LeBoolean(QStringLiteral("DELIVERY"), QLatin1String(campo), true);
    };
    const bool cozinha = aImprimirCozinha && TServicosMenu::LerBoolean(QStringLiteral("IMPRIMI_PEDIDO_COZINHA"), false);
    const bool caixa = aImprimirDelivery && (e.b_taxa_entrega || cfg("IMPRIMI_VIA_REDUZIDA_CAIXA"));
    const bool viaCozinha = cozinha && (e.b_taxa_entrega || cfg("IMPRIMI_VIA_REDUZIDA"));
    // Leaving here spares the template load and the queries when no copy is due.
    if (!caixa && !viaCozinha) return;
    auto r = PreparaPedido(e, aComEntregador);
    if (caixa) caixa::EnviaRelatorio(*r, false, impressora("CAIXA", "0"));
    if (viaCozinha) caixa::EnviaRelatorio(*r, false, impressora("DELIVERY", "2"));
}

// Loads the order with the session's cashier id; an order that can't be loaded raises an exception
// rather than printing an empty receipt.
void TRelatoriosDelivery::ImprimirRelatorio(int aIdVenda, bool aComEntregador, bool aImprimirDelivery,
                                            bool aImprimirCozinha) {
    TEstadoDelivery e;
    if (!TFechamentoDelivery::Carrega(e, aIdVenda, DadosSessao().iIDCaixa, false))
        throw Exception(QStringLiteral("O pedido %1 não foi encontrado !").arg(aIdVenda));
    ImprimirRelatorio(e, aComEntregador, aImprimirDelivery, aImprimirCozinha);
}

// The totals arrive already computed in t and are not checked against the two lists, so the caller
// must pass lists and totals of the same courier and shift. Empty lists still give tables with
// their columns and no rows.
std::unique_ptr<TRelatorio> TRelatoriosDelivery::PreparaExtrato(const QDate& aAbertura, const TMotoboyTurno& m,
                                                                const QList<TPedidoMotoboy>& aPedidos,
                                                                const QList<TRecebimentoMotoboy>& aRecebimentos,
                                                                const TTotaisMotoboy& t) {
    auto r = carrega(QStringLiteral("delivery/repFechamentoMotoboy.xml"));
    TRecibosFechamento::VariaveisEmpresa(*r);
    r->SetVariavel(QStringLiteral("data_caixa"), aAbertura.toString(QStringLiteral("dd/MM/yyyy")));
    r->SetVariavel(QStringLiteral("entregador"), m.nome);
    r->SetVariavel(QStringLiteral("qtde"), QString::number(t.qtde));
    r->SetVariavel(QStringLiteral("total_taxas"), FormataValor(t.total_taxas));
    r->SetVariavel(QStringLiteral("total_saidas"), FormataValor(t.total_saidas));
    r->SetVariavel(QStringLiteral("valor_diaria"), FormataValor(t.valor_diaria));
    r->SetVariavel(QStringLiteral("total_pagar"), FormataValor(t.total_pagar));
    r->SetVariavel(QStringLiteral("troco"), FormataValor(t.troco));
    TTabela pedidos;
    pedidos.Campos = {QStringLiteral("pedido"), QStringLiteral("taxa_pagar")};
    for (const TPedidoMotoboy& p : aPedidos) pedidos.Linhas.append({p.pedido, p.taxa_pagar});
    r->SetDados(QStringLiteral("pedidos"), pedidos);
    TTabela recebimentos;
    recebimentos.Campos = {QStringLiteral("desc_forma"), QStringLiteral("total_forma")};
    for (const TRecebimentoMotoboy& p : aRecebimentos) recebimentos.Linhas.append({p.desc_forma, p.total_forma});
    r->SetDados(QStringLiteral("recebimentos"), recebimentos);
    r->Preparar();
    return r;
}

}  // namespace zunfo::delivery
