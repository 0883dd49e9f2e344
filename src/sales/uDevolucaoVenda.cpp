/*
 * Gives back items of a finished sale, in whole or in part, and refunds them as customer credit or
 * as cash from the register. ListaVendas offers the sales, Carrega fills a TDevolucao, Seleciona
 * and AlteraQuantidade build its lines, and Confirma posts them. What was returned is recorded
 * only in devolucaoitem, so what remains is always worked out as quantity sold less the sum of
 * those rows. Confirma checks the quantities twice: against the loaded figures before asking how
 * to refund, then against the database under row locks. Return rows, stock and refund share one
 * transaction.
 */
#include "sales/uDevolucaoVenda.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/Sistema.Beans.h"
#include "core/uArredondamento.h"
#include "core/uContaCliente.h"
#include "core/uDataSet.h"
#include "core/uFuncoesDB.h"
#include "core/uMovimentaEstoque.h"
#include "core/uMovimentoCaixa.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"

#include <QHash>
#include <QLocale>

namespace zunfo::vendas {

using Dialog::Sistema::TDialog;

namespace {

const QString kAtencao = QString::fromUtf8(TDevolucaoVenda::kTitulo);

// What each line of the sale already gave back.
const char* const kDevolvidoPorItem =
    "SELECT id_vendaitem, SUM(quantidade) AS qt FROM devolucaoitem "
    "WHERE id_venda = :venda AND id_empresa = :emp GROUP BY id_vendaitem";

// The Brazilian format groups thousands with dots and uses a decimal comma; dropping the dots
// turns 1234.5 into "1234,500".
QString tresCasas(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 3).remove(QLatin1Char('.')); }

// Calls the optional hook at named points of Confirma while its transaction is still open: after
// the locks, after the stock and after the refund.
void marco(const TAcoesDevolucao& a, const char* nome) {
    if (a.Marco) a.Marco(nome);
}

}  // namespace

// The product is not rounded here, nor is the sum in total(): 3.33 × 1.5 stays 4.995.
double TLinhaDevolucao::valor_total() const { return valor_unitario * quantidade_devolucao; }

double TDevolucao::total() const {
    double t = 0;
    for (const TLinhaDevolucao& l : linhas) t += l.valor_total();
    return t;
}

QString TDevolucaoVenda::TipoVenda(const QString& aCanal) {
    if (aCanal == QLatin1String("M")) return QStringLiteral("Mesa");
    if (aCanal == QLatin1String("B")) return QStringLiteral("Balcão");
    if (aCanal == QLatin1String("C")) return QStringLiteral("Comanda");
    if (aCanal == QLatin1String("D")) return QStringLiteral("Delivery");
    if (aCanal == QLatin1String("P")) return QStringLiteral("PDV");
    // Also what a sale without a channel gets, since the list query turns NULL into an empty text.
    return QStringLiteral("Outro");
}

QList<TVendaDevolucao> TDevolucaoVenda::ListaVendas(const TFiltroDevolucao& f) {
    QString condicao;
    // The values follow the order of the placeholders in the text; the optional condition is
    // appended after them, so its value goes last. The period ends before midnight of the day
    // after f.fim, which keeps the whole last day.
    QVariantList valores{EmpresaLogada(), QDateTime(f.inicio, QTime(0, 0)), QDateTime(f.fim.addDays(1), QTime(0, 0))};
    const QString termo = f.termo.trimmed();
    switch (f.tipo) {
    case TBuscaDevolucao::Cliente:
        // With a blank term there is no condition on the name, so sales without a customer are
        // listed as well.
        if (!termo.isEmpty()) {
            condicao = QStringLiteral(" AND c.cli_002 ILIKE '%' || :termo || '%'");
            valores << termo;
        }
        break;
    case TBuscaDevolucao::NumeroVenda:
    case TBuscaDevolucao::Cupom: {
        const QString coluna = f.tipo == TBuscaDevolucao::NumeroVenda ? QStringLiteral("v.ven_029") : QStringLiteral("v.numero_cupom");
        if (termo.isEmpty()) {
            // Without a number, the search still narrows to sales that have one in the chosen
            // column.
            condicao = QStringLiteral(" AND ") + coluna + QStringLiteral(" > 0");
        } else {
            bool ok = false;
            const int n = termo.toInt(&ok);
            condicao = QStringLiteral(" AND ") + coluna + QStringLiteral(" = :numero");
            // Text that is not a number, or is too big for an int, is searched as 0; dropping the
            // condition instead would list every sale of the period.
            valores << (ok ? n : 0);
        }
        break;
    }
    }
    // EXISTS keeps a sale while at least one line has something left: 3 sold and 3 returned does
    // not count, 3 sold and 2 returned does. The line states left out here (0, 2, 3) are the same
    // in ItensVenda and in Confirma's recheck; a change in one must be made in all three, or a
    // sale would be listed with items that cannot be returned.
    TQuery q;
    Postagem::Abre(
        q,
        QStringLiteral(
            "SELECT v.ven_001, COALESCE(v.ven_029, 0), v.numero_cupom, v.ven_004, COALESCE(c.cli_002, ''), "
            "COALESCE(v.ven_009, 0), COALESCE(v.ven_024, ''), COALESCE(u.usu_002, '') "
            "FROM venda v "
            "LEFT JOIN clientes c ON c.cli_001 = v.cli_001 AND c.emp_001 = v.emp_001 "
            "LEFT JOIN usuarios u ON u.usu_001 = v.usu_001_1 "
            "WHERE v.emp_001 = :emp AND v.sit_001 = 1 AND v.ven_004 >= :inicio AND v.ven_004 < :fim "
            "AND EXISTS (SELECT 1 FROM vendaitem i "
            "            LEFT JOIN (SELECT id_vendaitem, SUM(quantidade) AS qt FROM devolucaoitem d "
            "                       WHERE d.id_venda = v.ven_001 AND d.id_empresa = v.emp_001 GROUP BY id_vendaitem) d "
            "              ON d.id_vendaitem = i.ite_001 "
            "            WHERE i.ven_001 = v.ven_001 AND i.emp_001 = v.emp_001 AND i.sit_001 NOT IN (0, 2, 3) "
            "              AND i.ite_002 - COALESCE(d.qt, 0) > 0)") +
            condicao + QStringLiteral(" ORDER BY v.ven_004 DESC, v.ven_001 DESC"),
        valores);
    QList<TVendaDevolucao> r;
    for (q.First(); !q.Eof(); q.Next()) {
        TVendaDevolucao v;
        v.id_venda = q.Fields(0).AsInteger();
        v.nro_venda = q.Fields(1).AsInteger();
        v.numero_cupom = q.Fields(2).Value();
        v.data = q.Fields(3).AsDateTime();
        v.cliente = q.Fields(4).AsString();
        v.valor = q.Fields(5).AsFloat();
        v.tipo_venda = TipoVenda(q.Fields(6).AsString());
        v.responsavel = q.Fields(7).AsString();
        r << v;
    }
    return r;
}

// The lowest code wins when several forms are marked for returns. No row gives 0, which Carrega
// takes as missing.
int TDevolucaoVenda::FormaPagamentoDevolucao() {
    return Postagem::Valor(QStringLiteral("SELECT for_001 FROM formapgto WHERE emp_001 = :emp AND COALESCE(b_devolucao, false) "
                                          "ORDER BY for_001 LIMIT 1"),
                           {EmpresaLogada()})
        .toInt();
}

QList<TItemVendaDevolucao> TDevolucaoVenda::ItensVenda(int aIdVenda, int& aIdCliente) {
    TQuery q;
    // :venda and :emp occur both in the inner sum and in the outer query, but each takes one value
    // in the list.
    Postagem::Abre(q,
                   QStringLiteral("SELECT i.ite_001, COALESCE(i.mat_001, 0), COALESCE(m.mat_003, ''), COALESCE(i.ite_002, 0), "
                                  "COALESCE(d.qt, 0), COALESCE(i.ite_003, 0), COALESCE(i.ite_006, ''), COALESCE(i.desconto, 0), "
                                  "COALESCE(i.ite_005, 0), COALESCE(i.tamanho, ''), COALESCE(v.cli_001, 0) "
                                  "FROM vendaitem i JOIN venda v ON v.ven_001 = i.ven_001 AND v.emp_001 = i.emp_001 "
                                  "LEFT JOIN materiais m ON m.mat_001 = i.mat_001 AND m.emp_001 = i.emp_001 "
                                  "LEFT JOIN (") +
                       QString::fromLatin1(kDevolvidoPorItem) +
                       QStringLiteral(") d ON d.id_vendaitem = i.ite_001 "
                                      "WHERE i.ven_001 = :venda AND i.emp_001 = :emp AND i.sit_001 NOT IN (0, 2, 3) "
                                      "ORDER BY i.ite_001"),
                   {aIdVenda, EmpresaLogada()});
    QList<TItemVendaDevolucao> r;
    // Reset first, so a sale with no lines does not leave the caller an earlier customer. Every
    // row carries the same sale's customer, and a negative code is brought to 0.
    aIdCliente = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        TItemVendaDevolucao i;
        i.ite_001 = q.Fields(0).AsInteger();
        i.mat_001 = q.Fields(1).AsInteger();
        i.descricao = q.Fields(2).AsString().left(60);
        i.quantidade = q.Fields(3).AsFloat();
        i.devolvido = q.Fields(4).AsFloat();
        // 5 sold and 2 returned leave 3. A line already returned in full is still listed, with 0.
        i.disponivel = i.quantidade - i.devolvido;
        i.valor_unitario = q.Fields(5).AsFloat();
        i.observacao = q.Fields(6).AsString();
        i.desconto = q.Fields(7).AsFloat();
        i.valor_total = q.Fields(8).AsFloat();
        i.tamanho = q.Fields(9).AsString();
        aIdCliente = qMax(0, q.Fields(10).AsInteger());
        r << i;
    }
    return r;
}

bool TDevolucaoVenda::Carrega(TDevolucao& d, int aIdVenda, int aIdUsuarioDev) {
    TServicosMenu::VerificaCaixaAberto();
    // Starting from an empty struct drops the lines and results of a previously loaded sale, even
    // when the load then fails.
    d = TDevolucao();
    d.id_venda = aIdVenda;
    d.id_usuario_dev = aIdUsuarioDev;
    d.id_forma_devolucao = FormaPagamentoDevolucao();
    // Required before the kind of refund is known: Confirma uses this form if the refund is paid
    // in cash.
    if (d.id_forma_devolucao == 0) {
        TDialog::Warning(kAtencao, QStringLiteral("Forma de pagamento devolução") + QStringLiteral(" não encontrada(o)!"));
        return false;
    }
    d.itens = ItensVenda(aIdVenda, d.id_cliente_venda);
    d.nro_venda = Postagem::Valor(QStringLiteral("SELECT COALESCE(ven_029, 0) FROM venda WHERE ven_001 = :venda AND emp_001 = :emp"),
                                  {aIdVenda, EmpresaLogada()})
                      .toInt();
    if (d.itens.isEmpty()) {
        TDialog::Warning(kAtencao, QStringLiteral("Não foram encontrados itens nesta venda!"));
        return false;
    }
    return true;
}

// Derived from the line's total, not from its stored unit price: 10.00 for 3 units gives 3.33. A
// quantity of 0 gives 0 and avoids the division.
double TDevolucaoVenda::ValorUnitario(double aTotalLinha, double aQuantidade) {
    return aQuantidade == 0 ? 0 : RoundABNT(aTotalLinha / aQuantidade, 2);
}

bool TDevolucaoVenda::Seleciona(TDevolucao& d, const TItemVendaDevolucao& i) {
    // A sale line can be chosen only once; a second try returns false and leaves the quantity
    // already typed as it was.
    for (const TLinhaDevolucao& l : std::as_const(d.linhas))
        if (l.id_vendaitem == i.ite_001) return false;
    TLinhaDevolucao l;
    l.id_vendaitem = i.ite_001;
    l.descricao = i.descricao;
    // Starts with everything still returnable; AlteraQuantidade can change it afterwards.
    l.quantidade_devolucao = i.disponivel;
    l.quantidade_dev_anterior = i.devolvido;
    l.valor_unitario = ValorUnitario(i.valor_total, i.quantidade);
    l.quantidade = i.quantidade;
    l.id_material = i.mat_001;
    d.linhas << l;
    return true;
}

// Zero or less means all that is available. A quantity above that is accepted here and refused by
// Confirma.
void TDevolucaoVenda::AlteraQuantidade(TLinhaDevolucao& l, double q) {
    l.quantidade_devolucao = q <= 0 ? RoundABNT(l.disponivel(), 2) : q;
}

QString TDevolucaoVenda::MensagemQuantidade(int aItem, double aQuantidade, double aDisponivel) {
    return QStringLiteral("Não é possível fazer a devolução do item %1 pois a quantidade informada (%2) é maior que a "
                          "disponível para devolução (%3)")
        .arg(aItem)
        .arg(tresCasas(aQuantidade), tresCasas(aDisponivel));
}

// Nothing is committed on any path that returns false, and the lines stay in d so the user can
// correct them and try again. The result fields of d are filled only on success.
bool TDevolucaoVenda::Confirma(TDevolucao& d, const TAcoesDevolucao& a) {
    if (d.linhas.isEmpty()) {
        TDialog::Warning(kAtencao, QStringLiteral("Nenhum item informado!"));
        return false;
    }
    // Both sides are rounded so that floating-point residue refuses nothing: 1 - 0.9 is slightly
    // under 0.1, yet both become 0.10.
    auto excede = [](double qtde, double disponivel) { return RoundABNT(qtde, 2) > RoundABNT(disponivel, 2); };
    for (const TLinhaDevolucao& l : std::as_const(d.linhas)) {
        if (excede(l.quantidade_devolucao, l.disponivel())) {
            TDialog::Warning(kAtencao, MensagemQuantidade(l.id_vendaitem, l.quantidade_devolucao, l.disponivel()));
            return false;
        }
    }
    // This amount is shown to the closing step and posted unchanged later, so the user confirms
    // exactly what is refunded.
    const double valor = d.total();
    if (!a.Fechamento) return false;
    const std::optional<TFechamentoDevolucao> f = a.Fechamento(d.id_cliente_venda, valor);
    // An empty result means the closing was given up; nothing has been written yet.
    if (!f) return false;
    // Only a cash refund needs an open register, checked by the caller's function when one is
    // given. A credit needs a customer instead.
    if (!f->credito_cliente) {
        if (a.VerificaCaixaAberto ? !a.VerificaCaixaAberto() : !TServicosMenu::VerificaCaixaAberto()) return false;
    } else if (f->id_cliente < 1) {
        TDialog::Warning(kAtencao, QStringLiteral("Cliente não informado!"));
        return false;
    }
    const QString obs = f->observacao.trimmed().isEmpty()
                            ? QStringLiteral("Devolução de itens da venda ") + QString::number(d.id_venda)
                            : f->observacao.trimmed();
    const int emp = EmpresaLogada();
    const int idCaixa = DadosSessao().iIDCaixa;

    // Opened after the closing step, so no row stays locked while the user is deciding.
    TTransacao t;
    // The sale row first, as every posting of a sale, then its lines: a second station
    // returning from the same sale waits here and then sees what this one gave back.
    Postagem::Valor(QStringLiteral("SELECT ven_001 FROM venda WHERE ven_001 = :venda AND emp_001 = :emp FOR UPDATE"),
                    {d.id_venda, emp});
    // Taking the lines in a fixed order lets transactions that lock them this way wait for each
    // other instead of deadlocking.
    Postagem::Executa(QStringLiteral("SELECT 1 FROM vendaitem WHERE ven_001 = :venda AND emp_001 = :emp ORDER BY ite_001 FOR UPDATE"),
                      {d.id_venda, emp});
    marco(a, "bloqueio");
    {
        TQuery q;
        // Read again after the locks, because the figures loaded by Carrega may be old by now.
        Postagem::Abre(q,
                       QStringLiteral("SELECT i.ite_001, COALESCE(i.ite_002, 0) - COALESCE(d.qt, 0) FROM vendaitem i LEFT JOIN (") +
                           QString::fromLatin1(kDevolvidoPorItem) +
                           QStringLiteral(") d ON d.id_vendaitem = i.ite_001 WHERE i.ven_001 = :venda AND i.emp_001 = :emp "
                                          "AND i.sit_001 NOT IN (0, 2, 3)"),
                       {d.id_venda, emp});
        QHash<int, double> disponivel;
        for (q.First(); !q.Eof(); q.Next()) disponivel.insert(q.Fields(0).AsInteger(), q.Fields(1).AsFloat());
        for (TLinhaDevolucao& l : d.linhas) {
            // A line that no longer comes back from the query, for instance because its state
            // changed, has 0 available. Example: 5 sold, 3 shown as available, then another
            // station returns 2; now 1 is left, so asking for 3 is refused and the earlier returns
            // become 4.
            const double agora = disponivel.value(l.id_vendaitem, 0);
            if (excede(l.quantidade_devolucao, agora)) {
                // Rolled back before the message, so other stations do not wait on the locks while
                // the box is open.
                t.Rollback();
                // What this screen showed is out of date: another return took it meanwhile.
                l.quantidade_dev_anterior = l.quantidade - agora;
                TDialog::Warning(kAtencao, MensagemQuantidade(l.id_vendaitem, l.quantidade_devolucao, agora));
                return false;
            }
        }
    }
    QList<Sistema::Beans::TMovimentacaoItem> estoque;
    for (const TLinhaDevolucao& l : std::as_const(d.linhas)) {
        // The time is the database's, not the station's. A user or register of 0 is stored as
        // NULL.
        Postagem::Executa(QStringLiteral("INSERT INTO devolucaoitem (id_venda, id_empresa, id_vendaitem, data, quantidade, id_usuario, "
                                         "id_caixa) VALUES (:venda, :emp, :item, localtimestamp, :qtde, :usuario, :caixa)"),
                          {d.id_venda, emp, l.id_vendaitem, l.quantidade_devolucao, Postagem::NuloSeZero(d.id_usuario_dev),
                           Postagem::NuloSeZero(idCaixa)});
        Sistema::Beans::TMovimentacaoItem m;
        m.IdProduto = l.id_material;
        m.Qtde = l.quantidade_devolucao;
        m.TipoMovimentacao = Sistema::Beans::TMovimentacao::tmvEntrada;
        m.StrTipoMovimentacao = QStringLiteral("E");
        m.TipoItemMovimentacao = Sistema::Beans::TItemMovimentado::tmiMaterial;
        m.OrigemMovimento = Sistema::Beans::TOrigemMovimento::tomEstoque;
        m.Observacao = QStringLiteral("DEVOLUÇÃO");
        m.IdUsuario = d.id_usuario_dev;
        m.IdVenda = 0;
        m.IdItemVenda = QStringLiteral("0");
        m.ItemVinculado = 0;
        // A line with quantity 0 keeps its return row but moves no stock.
        if (m.Qtde > 0) estoque << m;
    }
    // The movements are gathered first and posted in one call, still inside the transaction, so a
    // failed refund takes the stock back too.
    if (!estoque.isEmpty()) doMovimentaEstoque(estoque);
    marco(a, "itens");
    // Either way the same value and note are posted: as an entry ("E") in the customer's account,
    // or as an outflow ("S") of the register with class "D".
    if (f->credito_cliente) {
        doLancaMovimentoContaCliente(emp, f->id_cliente, d.id_usuario_dev, valor, QStringLiteral("E"), obs,
                                     RetornaDataHoraServidor(), d.id_venda, false, 0, false);
    } else {
        Sistema::Beans::TCaixaItem c;
        c.IdCaixa = idCaixa;
        c.IdFormaPagamento = d.id_forma_devolucao;
        c.Valor = valor;
        c.TipoMovimentacao = QStringLiteral("S");
        c.Observacao = obs;
        c.ClassificacaoMovimento = QStringLiteral("D");
        doInsereCaixaItem(c);
    }
    marco(a, "reembolso");
    t.Commit();

    // Set after the commit, so d never reports a return that was not stored. A cash refund leaves
    // the chosen customer at 0.
    d.valor_devolucao = valor;
    d.credito_cliente = f->credito_cliente;
    d.id_cliente_selecionado = f->credito_cliente ? f->id_cliente : 0;
    TDialog::Information(kAtencao, QStringLiteral("Devolução efetuada com sucesso!"));
    return true;
}

}  // namespace zunfo::vendas
