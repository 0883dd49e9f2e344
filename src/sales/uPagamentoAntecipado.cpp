/*
 * Records and removes money taken on a sale before its closing, as a caixaitem entry plus a
 * venda_pag_antecipado row. Writing and removing both open a transaction and lock the venda row
 * first, so on one sale they take turns. The two rows are tied by the entry's item number and
 * shift, which is how a removal finds the payment row again. The history reads the cash entries
 * alone, under the same conditions a removal checks, so what it lists can be removed until a
 * closing takes it.
 */
#include "sales/uPagamentoAntecipado.h"

#include "core/Exceptions.h"
#include "core/uArredondamento.h"
#include "core/uDataSet.h"
#include "core/uMovimentoCaixa.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"

namespace zunfo::vendas {

using Postagem::Abre;
using Postagem::Executa;
using Postagem::Valor;

namespace {

constexpr int kLarguraObservacao = 1000;

// Zero and negative ids both stand for the logged company; the public methods pass their company
// through here before using it in SQL.
int empresaOu(int aIdEmpresa) { return aIdEmpresa > 0 ? aIdEmpresa : EmpresaLogada(); }

}  // namespace

QString TPagamentoAntecipado::RotuloVenda(int aIdVenda, int aIdEmpresa) {
    // The LEFT JOIN keeps a table sale whose mesa row is missing: its label is then empty, not
    // "VENDA". A tab without a number gives "COMANDA " with nothing after it.
    const QVariant r = Valor(QStringLiteral("SELECT CASE WHEN v.ven_024 = 'M' THEN COALESCE(m.mes_002, '') "
                                            "WHEN v.ven_024 = 'C' THEN 'COMANDA ' || COALESCE(v.ven_026::text, '') "
                                            "ELSE 'VENDA' END FROM venda v "
                                            "LEFT JOIN mesa m ON m.mes_001 = v.ven_025 AND m.emp_001 = v.emp_001 "
                                            "WHERE v.ven_001 = :venda AND v.emp_001 = :emp"),
                             {aIdVenda, empresaOu(aIdEmpresa)});
    // An invalid result means that no such sale was found; the generic label is used instead of
    // raising an error.
    return r.isValid() ? r.toString() : QStringLiteral("VENDA");
}

TPagamentoAntecipadoGravado TPagamentoAntecipado::doGravaPagamentoAntecipado(const TDadosPagamentoAntecipado& d) {
    const int empresa = empresaOu(d.IdEmpresa);
    // These refusals need nothing from the sale, so they come before the transaction and hold no
    // lock.
    if (MoneyCents(d.Valor) <= 0) throw Exception(QStringLiteral("Valor inválido !"));
    if (d.IdFormaPagamento <= 0) throw Exception(QStringLiteral("Selecione uma forma de pagamento !"));
    if (d.IdCaixa <= 0) throw Exception(QStringLiteral("Não existe caixa aberto para este usuário !"));
    // The cash entry's writer stores under the logged company; the payment row goes there too.
    if (empresa != EmpresaLogada()) throw Exception(QStringLiteral("A venda não é da empresa logada !"));

    TTransacaoPostagem transacao;
    // The sale's lock keeps a closing on another station from settling the sale without this
    // payment, and this payment from landing on a sale that was closed meanwhile.
    const QVariant status = Valor(QStringLiteral("SELECT sit_001 FROM venda WHERE ven_001 = :venda AND emp_001 = :emp "
                                                 "FOR UPDATE"),
                                  {d.IdVenda, empresa});
    if (!status.isValid()) throw Exception(QStringLiteral("Venda Nº %1 não encontrada !").arg(d.IdVenda));
    if (status.toInt() == 1 || status.toInt() == 2)
        throw Exception(QStringLiteral("A venda Nº %1 já foi finalizada ou cancelada !").arg(d.IdVenda));
    const QVariant caixa = Valor(QStringLiteral("SELECT id_situacao FROM caixa WHERE id_caixa = :caixa AND id_empresa = :emp"),
                                 {d.IdCaixa, empresa});
    if (!caixa.isValid()) throw Exception(QStringLiteral("Não existe caixa aberto para este usuário !"));

    QString obs = d.Observacao;
    obs.replace(QLatin1Char('\\'), QLatin1Char('-'));
    // The backslash swap is one character for one, so it does not change what the cut keeps. The
    // limit covers the observation alone: the cash entry's text gets the label prefix afterwards
    // and can be longer, while the payment row stores just this text.
    obs.truncate(kLarguraObservacao);
    const QString rotulo = d.RotuloVenda.isEmpty() ? RotuloVenda(d.IdVenda, empresa) : d.RotuloVenda;

    Sistema::Beans::TCaixaItem c;
    c.IdCaixa = d.IdCaixa;
    c.IdFormaPagamento = d.IdFormaPagamento;
    c.Valor = d.Valor;
    // "E", the advance flag and "V" are the marks that doExcluiPagamentoAntecipado and Historico
    // filter on. Changing one here alone would hide new entries from both.
    c.TipoMovimentacao = QStringLiteral("E");
    c.Observacao = QStringLiteral("Pagamento antecipado [") + rotulo + QStringLiteral("] ") + obs;
    c.IdVenda = d.IdVenda;
    c.Antecipado = true;
    c.ClassificacaoMovimento = QStringLiteral("V");
    if (d.Cartao) CopiaResultadoCartao(*d.Cartao, c);

    TPagamentoAntecipadoGravado g;
    // The cash entry has to come first, because the payment row stores the item number it returns.
    g.ItemCaixa = doInsereCaixaItem(c);
    TQuery q;
    // An empty observation is stored as NULL. The shift is stored too, so RetornaIdPagamento can
    // match this row directly instead of comparing form and value.
    Abre(q,
         QStringLiteral("INSERT INTO venda_pag_antecipado (id_venda, id_empresa, id_formapgto, valor, observacao, "
                        "item_caixaitem, id_caixa) VALUES (:venda, :emp, :forma, :valor, "
                        "CASE WHEN CAST(:obs AS text) = '' THEN NULL ELSE sp_strtobytea(:obs) END, :item, :caixa) "
                        "RETURNING id_venda_pag_antecipado"),
         {d.IdVenda, empresa, d.IdFormaPagamento, d.Valor, obs, g.ItemCaixa, d.IdCaixa});
    g.IdPagamento = q.Fields(0).AsInteger();
    // Commit comes after both inserts; an exception from either one leaves before it, so neither
    // row stays without the other.
    transacao.Commit();
    return g;
}

bool TPagamentoAntecipado::doExcluiPagamentoAntecipado(int aIdVenda, int aIdCaixa, int aItem, int aIdEmpresa) {
    const int empresa = empresaOu(aIdEmpresa);
    TTransacaoPostagem transacao;
    // Run just for its row lock; the value is not looked at. The query below decides whether there
    // is something to remove.
    Valor(QStringLiteral("SELECT 1 FROM venda WHERE ven_001 = :venda AND emp_001 = :emp FOR UPDATE"), {aIdVenda, empresa});
    // Under the sale's lock: the entry is still an advance of the sale that no closing took.
    TQuery e;
    Abre(e,
         QStringLiteral("SELECT id_formapgto, valor FROM caixaitem WHERE id_empresa = :emp AND id_caixa = :caixa "
                        "AND item = :item AND id_venda = :venda AND antecipado AND tipo_movimento = 'E' "
                        "AND classificacao = 'V' AND id_encerravenda IS NULL FOR UPDATE"),
         {empresa, aIdCaixa, aItem, aIdVenda});
    // Leaves without Commit; nothing has been changed up to here.
    if (e.IsEmpty()) return false;
    // Must run before the entry is deleted: a payment row without a shift is matched through the
    // form and value of that very caixaitem entry. A result of 0 means no payment row, and the
    // entry is then removed alone.
    const int pagamento = RetornaIdPagamento(aIdVenda, aItem, aIdCaixa, empresa);
    if (pagamento > 0)
        Executa(QStringLiteral("DELETE FROM venda_pag_antecipado WHERE id_venda_pag_antecipado = :id AND COALESCE(id_empresa, :emp) = :emp"),
                {pagamento, empresa});
    Executa(QStringLiteral("DELETE FROM caixaitem WHERE id_empresa = :emp AND id_caixa = :caixa AND item = :item"),
            {empresa, aIdCaixa, aItem});
    transacao.Commit();
    return true;
}

// With aIdCaixa 7, a row of shift 7 sorts ahead of one with a NULL shift, and a row of shift 5
// with the same item is left out. With aIdCaixa 0 the shift is not compared, and among rows of
// that item with a NULL or nonzero shift the lowest id wins.
int TPagamentoAntecipado::RetornaIdPagamento(int aIdVenda, int aItem, int aIdCaixa, int aIdEmpresa) {
    // Rows written before the shift was kept on the row match through their entry's form and
    // value; those of the right shift come first.
    const QVariant r = Valor(
        QStringLiteral("SELECT p.id_venda_pag_antecipado FROM venda_pag_antecipado p "
                       "WHERE p.id_venda = :venda AND p.item_caixaitem = :item AND COALESCE(p.id_empresa, :emp) = :emp "
                       "AND (CAST(:caixa AS integer) = 0 OR p.id_caixa = :caixa OR (p.id_caixa IS NULL AND EXISTS ("
                       "SELECT 1 FROM caixaitem c WHERE c.id_empresa = :emp AND c.id_caixa = :caixa AND c.item = :item "
                       "AND c.id_formapgto IS NOT DISTINCT FROM p.id_formapgto AND c.valor = p.valor))) "
                       "ORDER BY (p.id_caixa IS NOT DISTINCT FROM :caixa) DESC, p.id_venda_pag_antecipado LIMIT 1"),
        {aIdVenda, aItem, empresaOu(aIdEmpresa), aIdCaixa});
    return r.isValid() ? r.toInt() : 0;
}

QList<THistoricoAntecipado> TPagamentoAntecipado::Historico(int aIdVenda, int aIdEmpresa) {
    TQuery q;
    // The LEFT JOIN keeps an entry whose payment form is gone, with an empty name. The observation
    // comes from the cash entry, so it includes the "Pagamento antecipado [label]" prefix.
    Abre(q,
         QStringLiteral("SELECT c.id_caixa, c.item, c.id_formapgto, c.valor::float8 AS valor, "
                        "CAST(COALESCE(f.for_002, '') AS varchar(40)) AS forma, sp_byteatostr(c.observacao) AS obs, "
                        "c.data FROM caixaitem c "
                        "LEFT JOIN formapgto f ON f.for_001 = c.id_formapgto AND f.emp_001 = c.id_empresa "
                        "WHERE c.id_empresa = :emp AND c.id_venda = :venda AND c.tipo_movimento = 'E' "
                        "AND c.classificacao = 'V' AND c.id_encerravenda IS NULL AND c.antecipado "
                        "ORDER BY c.data, c.hora, c.id_caixa, c.item"),
         {empresaOu(aIdEmpresa), aIdVenda});
    QList<THistoricoAntecipado> r;
    for (q.First(); !q.Eof(); q.Next()) {
        THistoricoAntecipado h;
        // Shift and item together identify the entry; they are what doExcluiPagamentoAntecipado
        // needs to remove it.
        h.IdCaixa = q.FieldByName(QStringLiteral("id_caixa")).AsInteger();
        h.Item = q.FieldByName(QStringLiteral("item")).AsInteger();
        h.IdFormaPagamento = q.FieldByName(QStringLiteral("id_formapgto")).AsInteger();
        h.Valor = q.FieldByName(QStringLiteral("valor")).AsFloat();
        h.Forma = q.FieldByName(QStringLiteral("forma")).AsString();
        h.Obs = q.FieldByName(QStringLiteral("obs")).AsString();
        h.Data = q.FieldByName(QStringLiteral("data")).AsDateTime();
        r << h;
    }
    return r;
}

}  // namespace zunfo::vendas
