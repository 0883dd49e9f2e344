/*
 * Builds and runs four stock reports, chosen by TRelatorioEstoque, and supplies the text of a
 * separate inventory query. Filtros says which fields of the filter a report reads, Parametros
 * turns the rest into "no filter" values, and Sql gives the statement they are bound to. Binding
 * is by position, so the question marks of a statement and the list in Parametros have to change
 * together. Prepara joins the two, runs the query and fills the template only when a row came
 * back. Nomes and kModelos follow the numeric values of the enum.
 */
#include "registry/uRelatorioEstoque.h"

#include "core/uSessao.h"
#include "platform/report/uRelatorio.h"
#include "registry/uSqlRegistro.h"

// Q_INIT_RESOURCE has to be expanded outside any namespace, which is why this function stands
// before zunfo::registry opens. It registers the compiled-in templates explicitly, as Qt requires
// when resources come from a static library.
static void iniciaRecursosEstoque() {
    // The static local runs the lambda on the first call only; later calls cost nothing.
    static const bool feito = [] {
        Q_INIT_RESOURCE(relatorios_registry);
        return true;
    }();
    (void)feito;
}

namespace zunfo::registry {

namespace {

// Units of stock per sold unit; a missing or zero conversion counts as 1 so that no value
// divides by zero.
const char* const kConversao = "COALESCE(NULLIF(m.conversao, 0), 1)";

// Takes five values: company, category twice, product code twice. In each pair the first tests for
// "no filter" (0 or empty) and the second is compared. Only products in situation 4, the active
// ones, are listed. Totals divide by the conversion because stock is counted in smaller units than
// the price: stock 24, conversion 12 and cost 3 give 24 * 3 / 12 = 6. Zero or negative stock
// totals 0, so it takes nothing off the sums.
QString sqlEstoqueProdutos() {
    const QString custo = QStringLiteral("(COALESCE(m.mat_006, 0) + COALESCE(m.mat_012, 0))");
    // A product sold by size is valued at the price of its default size; a default size outside
    // the five codes gives 0, not mat_008. Other products use mat_008.
    const QString venda = QStringLiteral(
        "(CASE WHEN COALESCE(m.b_venda_tamanho, false) THEN CASE m.tamanho_padrao "
        "WHEN 'P' THEN COALESCE(m.valor_tam_p, 0) WHEN 'M' THEN COALESCE(m.valor_tam_m, 0) "
        "WHEN 'G' THEN COALESCE(m.valor_tam_g, 0) WHEN 'GG' THEN COALESCE(m.valor_tam_gg, 0) "
        "WHEN 'E' THEN COALESCE(m.valor_tam_extra, 0) ELSE 0 END ELSE COALESCE(m.mat_008, 0) END)");
    const QString estoque = QStringLiteral("COALESCE(m.mat_016, 0)");
    const QString conv = QString::fromLatin1(kConversao);
    // The four-argument arg replaces all markers in one pass, and %1 to %4 may each appear several
    // times. The left joins keep products that have no category or unit.
    return QStringLiteral(
               "SELECT m.mat_001 AS id_produto, COALESCE(m.mat_004, '') AS codigo, COALESCE(m.mat_003, '') AS descricao, "
               "m.cat_001 AS id_categoria, COALESCE(c.cat_002, '') AS categoria, m.mtp_001 AS controla, "
               "COALESCE(u.uni_003, '') AS unidade, %1 AS estoque, %2 AS vl_unitario_custo, "
               "CASE WHEN %1 > 0 THEN %1 * %2 / %4 ELSE 0 END AS vl_total_custo, %3 AS vl_unitario_venda, "
               "CASE WHEN %1 > 0 THEN %1 * %3 / %4 ELSE 0 END AS vl_total_venda "
               "FROM materiais m "
               "LEFT JOIN categoria c ON c.cat_001 = m.cat_001 AND c.emp_001 = m.emp_001 "
               "LEFT JOIN unidades u ON u.uni_001 = m.und_estoque AND u.emp_001 = m.emp_001 "
               "WHERE m.sit_001 = 4 AND m.emp_001 = ? AND (? = 0 OR m.cat_001 = ?) AND (COALESCE(?, '') = '' OR m.mat_004 = ?) "
               "ORDER BY m.cat_001, m.mat_003")
        .arg(estoque, custo, venda, conv);
}

// The ELSE also covers movements without a sale, where ven_024 is null after the left join. The
// text holds an accented letter, so it must be read with fromUtf8, not fromLatin1.
const char* const kTipoVenda =
    "CASE v.ven_024 WHEN 'M' THEN 'Mesa' WHEN 'B' THEN 'Balcão' WHEN 'P' THEN 'PDV' WHEN 'C' THEN 'Comanda' "
    "WHEN 'D' THEN 'Delivery' ELSE '' END";

// Takes nine values: company, start, end, then type, note and product code twice each. An entry
// not tied to a sale is shown as stored; any other movement is multiplied by the conversion to get
// stock units. With conversion 12, a plain entry of 24 stays 24 and a sale of 2 shows 24. The note
// is searched in full though only 200 characters are shown, and strpos takes a typed % or _
// literally. The inner join drops movements whose product does not exist in the company.
QString sqlMovimentoProdutos() {
    // A movement whose user row is gone still belongs in the report.
    return QStringLiteral(
               "SELECT me.data, me.posicao_estoque, me.id_material, COALESCE(m.mat_004, '') AS cod_material, "
               "COALESCE(m.mat_003, '') AS desc_material, COALESCE(c.cat_002, '') AS categoria, "
               "CASE WHEN me.tipo_movimento = 'S' THEN 'Saída' ELSE 'Entrada' END AS tipo_mov, "
               "COALESCE(u.uni_003, '') AS unidade, "
               "CASE WHEN me.tipo_movimento = 'E' AND v.ven_001 IS NULL THEN me.quantidade "
               "ELSE me.quantidade * %1 END AS quantidade, "
               "LEFT(COALESCE(sp_byteatostr(me.observacao), ''), 200) AS observacao, %2 AS tipo_venda, "
               "v.ven_001 AS cod_venda, COALESCE(us.usu_002, '') AS usuario "
               "FROM movimentoestoque me "
               "JOIN materiais m ON m.mat_001 = me.id_material AND m.emp_001 = me.id_empresa "
               "LEFT JOIN usuarios us ON us.usu_001 = me.id_usuario "
               "LEFT JOIN unidades u ON u.uni_001 = m.und_estoque AND u.emp_001 = m.emp_001 "
               "LEFT JOIN categoria c ON c.cat_001 = m.cat_001 AND c.emp_001 = m.emp_001 "
               "LEFT JOIN venda v ON v.emp_001 = me.id_empresa AND v.ven_001 = me.id_venda "
               "WHERE me.id_empresa = ? AND me.data >= ? AND me.data < ? "
               "AND (? = 'T' OR me.tipo_movimento = ?) "
               "AND (COALESCE(?, '') = '' OR strpos(upper(COALESCE(sp_byteatostr(me.observacao), '')), upper(?)) > 0) "
               "AND (COALESCE(?, '') = '' OR m.mat_004 = ?) "
               "ORDER BY me.data, me.id DESC")
        .arg(QString::fromLatin1(kConversao), QString::fromUtf8(kTipoVenda));
}

// Takes the company alone. The cost is per stock unit, so no conversion applies, and stock at or
// below zero totals 0 as in the product report.
QString sqlEstoqueIngredientes() {
    return QStringLiteral(
        "SELECT c.id_composicao AS id_produto, COALESCE(c.descricao, '') AS descricao, COALESCE(u.uni_003, '') AS unidade, "
        "COALESCE(c.estoque, 0) AS estoque, COALESCE(c.estoque_minimo, 0) AS estoque_minimo, "
        "COALESCE(c.valor_custo, 0) AS valor_custo, "
        "CASE WHEN COALESCE(c.estoque, 0) > 0 THEN c.estoque * COALESCE(c.valor_custo, 0) ELSE 0 END AS total_custo "
        "FROM composicao c LEFT JOIN unidades u ON u.uni_001 = c.id_unidade AND u.emp_001 = c.id_empresa "
        "WHERE c.id_empresa = ? AND c.id_situacao = 4 ORDER BY c.descricao");
}

// Takes seven values: company, start, end, type twice, ingredient id twice. Quantities are shown
// as stored, and id 0 lists every ingredient. Movements of the same moment are kept together by
// sale and sale item.
QString sqlMovimentoIngredientes() {
    return QStringLiteral(
               "SELECT mc.data, mc.id_composicao AS id_material, CAST(mc.id_composicao AS varchar(20)) AS cod_material, "
               "COALESCE(c.descricao, '') AS desc_material, "
               "CASE WHEN mc.tipo_movimento = 'S' THEN 'Saída' ELSE 'Entrada' END AS tipo_mov, "
               "COALESCE(u.uni_003, '') AS unidade, mc.quantidade, LEFT(COALESCE(mc.observacao, ''), 200) AS observacao, "
               "%1 AS tipo_venda, v.ven_001 AS cod_venda, COALESCE(us.usu_002, '') AS usuario, mc.posicao_estoque "
               "FROM movimento_estoque_composicao mc "
               "JOIN composicao c ON c.id_composicao = mc.id_composicao "
               "LEFT JOIN usuarios us ON us.usu_001 = mc.id_usuario "
               "LEFT JOIN unidades u ON u.uni_001 = c.id_unidade AND u.emp_001 = c.id_empresa "
               "LEFT JOIN venda v ON v.emp_001 = mc.id_empresa AND v.ven_001 = mc.id_venda "
               "WHERE mc.id_empresa = ? AND mc.data >= ? AND mc.data < ? AND (? = 'T' OR mc.tipo_movimento = ?) "
               "AND (? = 0 OR mc.id_composicao = ?) "
               "ORDER BY mc.data, mc.id_venda, mc.id_vendaitem, mc.id")
        .arg(QString::fromUtf8(kTipoVenda));
}

// The whole text must be a positive integer: " 7 " gives 7, while "7a", "-3" and an empty text
// give 0, which the movement statement reads as no filter.
int idIngrediente(const QString& texto) {
    bool ok = false;
    const int id = texto.trimmed().toInt(&ok);
    return ok && id > 0 ? id : 0;
}

// Indexed by the enum value in Prepara, so a new report needs its template at the same position.
const char* const kModelos[] = {"repEstoqueProdutos.xml", "repMovimentoEstoqueProdutos.xml",
                                "repEstoqueIngredientes.xml", "repMovimentoEstoqueIngredientes.xml"};

}  // namespace

// The position in this list is the enum value of the report, so the order must not change on its
// own.
QStringList TRelatoriosEstoque::Nomes() {
    return {QStringLiteral("Estoque Atual (Produtos)"), QStringLiteral("Movimento de Estoque (Produtos)"),
            QStringLiteral("Estoque Atual (Ingredientes)"), QStringLiteral("Movimento de Estoque (Ingredientes)")};
}

// The flags are positional: category, movement type, note, item. They must agree with the
// statement, since Parametros discards a field whose flag is false even when the caller filled it.
TFiltrosUsados TRelatoriosEstoque::Filtros(TRelatorioEstoque r) {
    switch (r) {
    case TRelatorioEstoque::EstoqueProdutos: return {true, false, false, true, QStringLiteral("Filtrar por Produto")};
    case TRelatorioEstoque::MovimentoProdutos: return {false, true, true, true, QStringLiteral("Filtrar por Produto")};
    case TRelatorioEstoque::EstoqueIngredientes: return {false, false, false, false, QStringLiteral("Filtrar por Produto")};
    case TRelatorioEstoque::MovimentoIngredientes:
        return {false, true, false, true, QStringLiteral("Filtrar por Ingrediente")};
    }
    return {};
}

QList<QPair<int, QString>> TRelatoriosEstoque::Categorias() {
    QSqlQuery q = ExecutaSql(QStringLiteral("SELECT cat_001, cat_002 FROM categoria WHERE emp_001 = ? ORDER BY cat_001"),
                             {DadosSessao().iEmp});
    return LeLinhas(q, [](QSqlQuery& l) { return qMakePair(l.value(0).toInt(), l.value(1).toString()); });
}

// The statements expect 5, 9, 1 and 7 values in enum order, as Parametros builds them.
QString TRelatoriosEstoque::Sql(TRelatorioEstoque r) {
    switch (r) {
    case TRelatorioEstoque::EstoqueProdutos: return sqlEstoqueProdutos();
    case TRelatorioEstoque::MovimentoProdutos: return sqlMovimentoProdutos();
    case TRelatorioEstoque::EstoqueIngredientes: return sqlEstoqueIngredientes();
    case TRelatorioEstoque::MovimentoIngredientes: return sqlMovimentoIngredientes();
    }
    return {};
}

// Fields the report does not use are neutralised first, so a value left over from another report
// choice cannot narrow the result.
QVariantList TRelatoriosEstoque::Parametros(const TFiltroEstoque& f) {
    const TFiltrosUsados usa = Filtros(f.Relatorio);
    const int categoria = usa.Categoria ? f.IdCategoria : 0;
    // Only exactly "E" or "S" filters; any other text, lower case included, becomes "T" and lists
    // both directions.
    const QString tipo = usa.TipoMovimento && (f.TipoMovimento == QLatin1String("E") || f.TipoMovimento == QLatin1String("S"))
                             ? f.TipoMovimento
                             : QStringLiteral("T");
    // QString() is bound as SQL NULL, which is why the statements test COALESCE(?, '') = ''.
    const QString nota = usa.Observacao ? f.Observacao.trimmed() : QString();
    const QString item = usa.Item ? f.Item.trimmed() : QString();
    // The whole last day: up to the start of the next one.
    const QDateTime de(f.Inicio, QTime(0, 0));
    // With Fim on 31 March this is 1 April at 00:00, and the statements compare with "<", so a
    // movement at 23:59:59 on the 31st is included and one at midnight is not.
    const QDateTime ate(f.Fim.addDays(1), QTime(0, 0));
    switch (f.Relatorio) {
    case TRelatorioEstoque::EstoqueProdutos: return {DadosSessao().iEmp, categoria, categoria, item, item};
    case TRelatorioEstoque::MovimentoProdutos: return {DadosSessao().iEmp, de, ate, tipo, tipo, nota, nota, item, item};
    case TRelatorioEstoque::EstoqueIngredientes: return {DadosSessao().iEmp};
    case TRelatorioEstoque::MovimentoIngredientes: {
        const int id = idIngrediente(item);
        return {DadosSessao().iEmp, de, ate, tipo, tipo, id, id};
    }
    }
    return {};
}

// The query runs before rel is touched, so an empty result leaves the report as it was. hoje is
// used only in the titles of the two current-stock reports.
bool TRelatoriosEstoque::Prepara(Relatorio::TRelatorio& rel, const TFiltroEstoque& f, const QDate& hoje) {
    QSqlQuery q = ExecutaSql(Sql(f.Relatorio), Parametros(f));
    if (!q.next()) return false;
    // Must come before Carregar, which asks for a template by name.
    iniciaRecursosEstoque();
    rel.Carregar(QString::fromLatin1(kModelos[int(f.Relatorio)]));
    if (f.Relatorio == TRelatorioEstoque::EstoqueProdutos)
        rel.SetVariavel(QStringLiteral("sTituloRep"),
                        QStringLiteral("RELATÓRIO DE ESTOQUE PRODUTOS - Data: ") + hoje.toString(QStringLiteral("dd/MM/yyyy")));
    if (f.Relatorio == TRelatorioEstoque::EstoqueIngredientes)
        rel.SetVariavel(QStringLiteral("sTituloRep"), QStringLiteral("RELATÓRIO DE ESTOQUE INGREDIENTES - Data: ") +
                                                          hoje.toString(QStringLiteral("dd/MM/yyyy")));
    // The same data name serves all four templates. The query already stands on its first row
    // because of the test above, and the local q is still alive while Preparar runs.
    rel.SetDados(QStringLiteral("estoque"), q);
    rel.Preparar();
    return true;
}

// Ingredients are looked up by number and everything else by product code. If a code is repeated
// in the company, the product with the lowest mat_001 wins. A row found with a null description
// gives an empty text, not nullopt.
std::optional<QString> TRelatoriosEstoque::DescricaoItem(TRelatorioEstoque r, const QString& item) {
    const QString t = item.trimmed();
    if (t.isEmpty()) return std::nullopt;
    QSqlQuery q = r == TRelatorioEstoque::MovimentoIngredientes
                      ? ExecutaSql(QStringLiteral("SELECT descricao FROM composicao WHERE id_composicao = ?"),
                                   {idIngrediente(t)})
                      : ExecutaSql(QStringLiteral("SELECT mat_003 FROM materiais WHERE mat_004 = ? AND emp_001 = ? "
                                                  "ORDER BY mat_001"),
                                   {t, DadosSessao().iEmp});
    if (!q.next()) return std::nullopt;
    return q.value(0).toString();
}

// Unlike the report statements, this one has the named placeholder :EMP, which the caller binds.
// Inactive products are included, and a product without variants gets one row with a null
// composicao.
QString TRelatoriosEstoque::SqlInventario() {
    // The totals use the product's own figure unless it is null or zero, then the sum over its
    // variants. Variants with com_003 of 5 and 3 and com_004 of 1 and 2 give stock 8, reserve 3
    // and balance 5. Those totals repeat on each variant row, so adding them up over rows counts
    // them more than once.
    return QStringLiteral(
        "SELECT m.mat_001, v.com_001, m.mat_003, m.mat_004, m.mat_008, "
        "CAST(CASE WHEN m.mat_009 = 1 THEN 'SERVIÇO' ELSE 'MATERIAL' END AS varchar(10)) AS tipo, "
        "t.mtp_002, u.uni_002, "
        "CAST(CASE m.sit_001 WHEN 3 THEN 'INATIVO(A)' WHEN 4 THEN 'ATIVO(A)' ELSE '' END AS varchar(12)) AS situacao, "
        "m.mat_014, m.mat_015, ma.mar_002, c.cat_002, "
        "CASE WHEN v.com_001 IS NULL THEN NULL ELSE concat(co.cor_002, ' - ', ta.tam_002) END AS composicao, "
        "v.com_003, v.com_004, v.com_003 - v.com_004 AS saldo_composicao, v.com_002, "
        "CASE WHEN COALESCE(m.mat_016, 0) = 0 THEN COALESCE(SUM(v.com_003) OVER (PARTITION BY m.mat_001), 0) "
        "ELSE m.mat_016 END AS estoque_total, "
        "CASE WHEN COALESCE(m.mat_017, 0) = 0 THEN COALESCE(SUM(v.com_004) OVER (PARTITION BY m.mat_001), 0) "
        "ELSE m.mat_017 END AS reserva_total, "
        "(CASE WHEN COALESCE(m.mat_016, 0) = 0 THEN COALESCE(SUM(v.com_003) OVER (PARTITION BY m.mat_001), 0) "
        "ELSE m.mat_016 END) - (CASE WHEN COALESCE(m.mat_017, 0) = 0 THEN "
        "COALESCE(SUM(v.com_004) OVER (PARTITION BY m.mat_001), 0) ELSE m.mat_017 END) AS saldo_total "
        "FROM materiais m "
        "LEFT JOIN unidades u ON u.uni_001 = m.uni_001 AND u.emp_001 = m.emp_001 "
        "LEFT JOIN materiais_tipos t ON t.mtp_001 = m.mtp_001 "
        "LEFT JOIN marca ma ON ma.mar_001 = m.mar_001 AND ma.emp_001 = m.emp_001 "
        "LEFT JOIN categoria c ON c.cat_001 = m.cat_001 AND c.emp_001 = m.emp_001 "
        "LEFT JOIN materiais_variante v ON v.emp_001 = m.emp_001 AND v.mat_001 = m.mat_001 "
        "LEFT JOIN cor co ON co.cor_001 = v.cor_001 AND co.emp_001 = v.emp_001 "
        "LEFT JOIN tamanho ta ON ta.tam_001 = v.tam_001 AND ta.emp_001 = v.emp_001 "
        "WHERE m.emp_001 = :EMP ORDER BY m.mat_001, v.com_001");
}

}  // namespace zunfo::registry
