/*
 * Supplies the pieces of the product list query and runs two long cost updates. A caller joins
 * Sql(), the word WHERE and Condicao(), then binds ValorTermo() to the parameter named by
 * kParametro. Visiveis() and Captions() depend on the column order of Sql(), so the three change
 * together. Both updates read their whole work list first, then go through it item by item and
 * report through a callback.
 */
#include "registry/uConsultaProduto.h"

#include "core/Exceptions.h"
#include "core/Sistema.Beans.h"
#include "core/uClock.h"
#include "core/uFuncoesDB.h"
#include "core/uMovimentaEstoque.h"
#include "registry/uFichaTecnica.h"
#include "registry/uSqlRegistro.h"

namespace zunfo::registry {

// The order is shared with kCampos in Condicao, which is indexed by the same enum; a field added
// here needs its column there.
QStringList TConsultaProduto::CamposBusca() {
    return {QStringLiteral("Descrição"), QStringLiteral("Código"), QStringLiteral("Categoria"),
            QStringLiteral("Cód. Barras")};
}

// Returns 32 columns, numbered from 0. The left joins keep products that have no category or unit,
// with those columns null.
QString TConsultaProduto::Sql() {
    return QStringLiteral(
        "SELECT m.mat_001, m.gtin, m.mat_004, m.mat_003, c.cat_002 AS categoria, "
        "COALESCE(m.mat_016, 0) AS estoque_atual, COALESCE(m.mat_014, 0) AS estoque_minimo, "
        "cast(u.uni_003 || ' - ' || u.uni_002 as varchar(30)) AS unidade, m.mat_008, m.mat_012, m.mat_006, "
        "cast(fn_situacoes(m.sit_001) as varchar(100)) AS status, m.orm_codigo, m.ncm, m.cest, m.cfop_consumidor, "
        "m.cst_consumidor, m.icms, m.cso_codigo, m.csosn_nfe, m.pis_codigo_saida, m.pis, m.cof_codigo_saida, "
        "m.cofins, m.ref_cst, m.ref_cclasstrib, m.ref_aliq_ibs_mun, m.ref_aliq_ibs_uf, m.ref_aliq_cbs, "
        "m.ref_red_ibs, m.ref_red_cbs, m.sit_001 "
        "FROM materiais m LEFT JOIN categoria c ON c.cat_001 = m.cat_001 AND c.emp_001 = m.emp_001 "
        "LEFT JOIN unidades u ON u.uni_001 = m.uni_001 AND u.emp_001 = m.emp_001");
}

QList<int> TConsultaProduto::Visiveis() {
    QList<int> v;
    // Columns 0 (mat_001) and 31 (sit_001) stay out of the grid but remain in the result for the
    // caller.
    for (int i = 1; i <= 30; ++i) v << i;
    return v;
}

// One caption for each visible column, in order: the first goes with column 1 (gtin), the
// thirtieth with column 30 (ref_red_cbs).
QStringList TConsultaProduto::Captions() {
    return {QStringLiteral("Cód. de Barras"), QStringLiteral("Código"), QStringLiteral("Descrição"),
            QStringLiteral("Categoria"), QStringLiteral("Estoque Atual"), QStringLiteral("Estoque Mínimo"),
            QStringLiteral("Un. Medida"), QStringLiteral("Valor Venda"), QStringLiteral("Custo Revenda"),
            QStringLiteral("Custo Ingred."), QStringLiteral("Status"), QStringLiteral("Origem"),
            QStringLiteral("NCM"), QStringLiteral("CEST"), QStringLiteral("CFOP"), QStringLiteral("CST"),
            QStringLiteral("% ICMS"), QStringLiteral("CSOSN Cupom"), QStringLiteral("CSOSN NF-e"),
            QStringLiteral("PIS"), QStringLiteral("% PIS"), QStringLiteral("COFINS"), QStringLiteral("% COFINS"),
            QStringLiteral("Ref. CST"), QStringLiteral("Ref. CClasstrib"), QStringLiteral("Ref. % IBS Mun."),
            QStringLiteral("Ref. % IBS UF"), QStringLiteral("Ref. % CBS"), QStringLiteral("Ref. Red. IBS"),
            QStringLiteral("Ref. Red. CBS")};
}

QString TConsultaProduto::Condicao(const TFiltroProduto& f, int empresa) {
    static const char* const kCampos[] = {"m.mat_003", "m.mat_004", "c.cat_002", "m.gtin"};
    // COALESCE matters for blank terms: the pattern "%" matches an empty string but not NULL, so
    // without it products lacking a barcode or category would vanish from that search. The term
    // stays a bound parameter; only the company number and fixed names are put into the text.
    QString s = QStringLiteral("m.emp_001 = %1 AND upper(COALESCE(%2, '')) LIKE upper(:%3)")
                    .arg(empresa)
                    .arg(QLatin1String(kCampos[f.Campo]), QLatin1String(kParametro));
    // The flag widens the list rather than switching it: active products (4) remain, and those in
    // situation 3 join them.
    s += f.Inativos ? QStringLiteral(" AND m.sit_001 IN (3, 4)") : QStringLiteral(" AND m.sit_001 = 4");
    // A minimum of 0 or null means none is set. With a minimum of 5, a stock of 3 is listed and a
    // stock of 5 is not.
    if (f.AbaixoMinimo)
        s += QStringLiteral(" AND COALESCE(m.mat_014, 0) > 0 AND COALESCE(m.mat_014, 0) > COALESCE(m.mat_016, 0)");
    // One missing tax field is enough to list the product.
    if (f.Pendencias)
        s += QStringLiteral(
            " AND (m.orm_codigo IS NULL OR m.cfop_consumidor IS NULL OR m.cst_consumidor IS NULL OR m.cso_codigo IS "
            "NULL OR m.ncm IS NULL OR m.cof_codigo_saida IS NULL OR m.pis_codigo_saida IS NULL)");
    return s;
}

QVariant TConsultaProduto::ValorTermo(const TFiltroProduto& f) {
    // "cola" becomes "cola%", or "%cola%" for a partial search. A blank term matches every product
    // the other conditions admit.
    return (f.Parcial ? QStringLiteral("%") : QString()) + f.Termo.trimmed() + QLatin1Char('%');
}

// EXISTS gives one row per product however many product lines its sheet has.
QList<TProdutoFicha> TConsultaProduto::ProdutosComFichaDeProdutos(int empresa) {
    QSqlQuery q = ExecutaSql(
        QStringLiteral("SELECT m.mat_001, m.mat_003, COALESCE(m.online, false) FROM materiais m WHERE m.emp_001 = ? "
                       "AND EXISTS (SELECT 1 FROM materiais_composicao f WHERE f.id_material = m.mat_001 "
                       "AND f.id_empresa = m.emp_001 AND f.tipo = 'P') ORDER BY m.mat_001"),
        {empresa});
    return LeLinhas(q, [](QSqlQuery& l) {
        return TProdutoFicha{l.value(0).toInt(), l.value(1).toString(), l.value(2).toBool()};
    });
}

// No transaction spans the loop here, so an exception part way does not make this method undo the
// products already stored.
int TConsultaProduto::AtualizaFichas(int empresa, const std::function<void(const QString&)>& aviso) {
    const QList<TProdutoFicha> produtos = ProdutosComFichaDeProdutos(empresa);
    for (const TProdutoFicha& p : produtos) {
        if (aviso) aviso(p.Descricao);
        // Products kept online are skipped only for the write: they are still announced, paused on
        // and counted in the result.
        if (!p.Online) TFichaTecnica::GravaCusto(TDonoFicha::Produto, p.Id, empresa);
        Clock::Sleep(kPausaFicha);
    }
    return static_cast<int>(produtos.size());
}

// Works through a list fixed at the start, so the total given to the callback does not change
// while it runs. Earlier chunks stay committed when a later one fails.
int TConsultaProduto::AjustaCustoHistorico(int empresa, int usuario, const std::function<bool(int, int)>& progresso,
                                           int tamanhoLote) {
    struct TLinha {
        int Venda;
        int Item;
        int Produto;
        double Qtde;
        QString Descricao;
    };
    // Ordered by sale and item so that positions are stable. The left join keeps lines whose
    // product is gone, with an empty description.
    QSqlQuery q = ExecutaSql(
        QStringLiteral("SELECT i.ven_001, i.ite_001, i.mat_001, COALESCE(i.ite_002, 0), COALESCE(m.mat_003, '') "
                       "FROM vendaitem i JOIN venda v ON v.ven_001 = i.ven_001 AND v.emp_001 = i.emp_001 "
                       "LEFT JOIN materiais m ON m.mat_001 = i.mat_001 AND m.emp_001 = i.emp_001 "
                       "WHERE v.emp_001 = ? AND v.sit_001 = 1 AND i.sit_001 = 4 ORDER BY i.ven_001, i.ite_001"),
        {empresa});
    const QList<TLinha> linhas = LeLinhas(q, [](QSqlQuery& l) {
        return TLinha{l.value(0).toInt(), l.value(1).toInt(), l.value(2).toInt(), l.value(3).toDouble(),
                      l.value(4).toString()};
    });
    const int total = static_cast<int>(linhas.size());
    // A size of zero or less becomes 1; otherwise fim would never move past feitas and the loop
    // would not end.
    const int lote = tamanhoLote > 0 ? tamanhoLote : 1;
    int feitas = 0;
    // With 1200 lines and chunks of 500, the passes cover indexes 0 to 499, 500 to 999 and 1000 to
    // 1199.
    while (feitas < total) {
        TTransacao transacao;
        const int fim = std::min(total, feitas + lote);
        for (int i = feitas; i < fim; ++i) {
            // Asked before line i is touched, with its position counted from 1. On false, the
            // lines already done in this chunk are committed and i is their overall count:
            // refusing position 503 returns 502.
            if (progresso && !progresso(i + 1, total)) {
                transacao.Commit();
                return i;
            }
            const TLinha& l = linhas[i];
            Sistema::Beans::TMovimentacaoItem item;
            item.IdProduto = l.Produto;
            item.Qtde = l.Qtde;
            item.TipoMovimentacao = Sistema::Beans::TMovimentacao::tmvSaida;
            item.IdUsuario = usuario;
            item.IdVenda = l.Venda;
            item.IdItemVenda = QString::number(l.Item);
            item.IdEmpresa = empresa;
            item.TipoItemMovimentacao = Sistema::Beans::TItemMovimentado::tmiMaterial;
            item.OrigemMovimento = Sistema::Beans::TOrigemMovimento::tomVenda;
            item.ItemVinculado = 0;
            try {
                doAtualizaCustoItemVenda(item);
            } catch (const Exception& e) {
                // Leaves the chunk before its Commit. The original message is appended after the
                // substitutions, so a "%1" inside it is left as it is.
                throw Exception(QStringLiteral("Venda: %1\r\nProduto: %2\r\n").arg(l.Venda).arg(l.Descricao) + e.message());
            }
        }
        transacao.Commit();
        feitas = fim;
    }
    return total;
}

}  // namespace zunfo::registry
