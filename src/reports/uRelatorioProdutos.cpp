/*
 * Builds the statements for sold products, sold ingredients and sold add-ons, each in a plain and
 * a per-day form, and for cancelled products. The functions for sold items only pick a shared
 * builder and its arguments; the cancelled list is composed in place. Company, period and category
 * are bound by name, while the channel is spliced in as a letter from a fixed list. The category
 * marker is in the text only when a category above 0 is chosen, so the caller must bind it on the
 * same condition.
 */
#include "reports/uRelatorioProdutos.h"

#include <QStringList>

namespace zunfo::reports {

namespace {

// The period on the sale's opening day, as a range so the index on ven_004 serves it.
QString periodo(const char* coluna) {
    // A single arg call fills both %1. The text starts with a space but does not end with one, so
    // whatever follows must bring its own, as the channel and category fragments do.
    return QStringLiteral(" %1 >= cast(:DTINI as date) and %1 < cast(:DTFIM as date) + 1")
        .arg(QLatin1String(coluna));
}

QString categoria(int categoria, const char* alias) {
    return categoria > 0 ? QStringLiteral(" and %1.cat_001 = :categoria").arg(QLatin1String(alias)) : QString();
}

// Codes 1 and 2: finished sales' active lines summed per product (and day) on the lines' own
// keys first, then named and summed per name and code: the rows of grouping the joined lines
// by name and code, without carrying the names through every line of a long period.
QString vendidosPorProduto(int canal, int cat, bool porDia) {
    // Each arg call applies to its own literal, before the pieces are added. The product is joined
    // in here only when a category filters on it; that inner join drops lines without a product
    // row, which otherwise reach the outer left join and show a null name.
    const QString interna =
        QStringLiteral("select vi.mat_001, vi.emp_001, %1sum(vi.ite_002) as qtde, sum(vi.ite_005) as valor "
                       "from vendaitem vi join venda v on v.emp_001 = vi.emp_001 and v.ven_001 = vi.ven_001 %2"
                       "where v.emp_001 = :EMP and")
            .arg(porDia ? QStringLiteral("cast(v.ven_004 as date) as dia, ") : QString(),
                 cat > 0 ? QStringLiteral("join materiais mat on mat.mat_001 = vi.mat_001 and mat.emp_001 = vi.emp_001 ")
                         : QString()) +
        periodo("v.ven_004") + QStringLiteral(" and v.sit_001 = 1 and vi.sit_001 = 4") + FragmentoCanal(canal) +
        categoria(cat, "mat") + QStringLiteral(" group by vi.mat_001, vi.emp_001%1").arg(porDia ? QStringLiteral(", dia") : QString());
    // Two product keys with the same name and code end as one row: 3 and 5 units give 8. Without
    // the day, ven_004 is today's date, so both forms return the same columns.
    return QStringLiteral("select mat.mat_004, mat.mat_003, sum(x.qtde) as qtdevenda, sum(x.valor) as vlrvenda, %1 as ven_004 "
                          "from (%2) x left join materiais mat on mat.mat_001 = x.mat_001 and mat.emp_001 = x.emp_001 "
                          "group by %3mat.mat_003, mat.mat_004 order by %4mat.mat_003")
        .arg(porDia ? QStringLiteral("x.dia") : QStringLiteral("current_date"), interna,
             porDia ? QStringLiteral("x.dia, ") : QString(), porDia ? QStringLiteral("ven_004, ") : QString());
}

// The sold line a movement or add-on row points at, its sale and its product.
QString linhaVendida(const char* venda, const char* item, const char* empresa) {
    return QStringLiteral("join vendaitem vi on vi.ven_001 = %1 and vi.ite_001 = %2 and vi.emp_001 = %3 "
                          "join venda v on v.ven_001 = vi.ven_001 and v.emp_001 = vi.emp_001 "
                          "left join materiais m on m.mat_001 = vi.mat_001 and m.emp_001 = vi.emp_001 ")
        .arg(QLatin1String(venda), QLatin1String(item), QLatin1String(empresa));
}

// Rows hung on a sold line (ingredient movements, add-ons), totalled per item, either in one
// group dated today or per day of `dia`.
struct TPorLinha {
    const char* campos;
    const char* origem;
    const char* venda;
    const char* item;
    const char* empresa;
    const char* condicao;
    const char* dia;
    // Has to cover the columns of campos that stand outside an aggregate, so the two change
    // together.
    const char* grupo;
    const char* ordem;
};

QString porLinha(const TPorLinha& b, int canal, int cat, bool porData) {
    // The grouping repeats this expression instead of the alias data: in group by PostgreSQL
    // prefers an input column, and for the ingredients that would be the raw mec.data. In order by
    // the alias wins, so it is used there.
    const QString dia = QStringLiteral("cast(%1 as date)").arg(QLatin1String(b.dia));
    return QStringLiteral("select %1, %2 as data from %3 ")
               .arg(QLatin1String(b.campos), porData ? dia : QStringLiteral("current_date"), QLatin1String(b.origem)) +
           linhaVendida(b.venda, b.item, b.empresa) +
           QStringLiteral("where v.emp_001 = :EMP and %1 and").arg(QLatin1String(b.condicao)) +
           periodo(b.dia) + FragmentoCanal(canal) + categoria(cat, "m") +
           QStringLiteral(" group by %1%2 order by %3%4")
               .arg(porData ? dia + QStringLiteral(", ") : QString(), QLatin1String(b.grupo),
                    porData ? QStringLiteral("data, ") : QString(), QLatin1String(b.ordem));
}

// The cost is the summed quantity times the unit cost, so 12 at 0.50 give 6.00; valor_custo is
// grouped because it stands outside the sum.
const TPorLinha kIngredientes{
    "c.id_composicao as codigo, c.descricao, sum(mec.quantidade) as vendido, "
    "sum(mec.quantidade) * c.valor_custo as custo_venda, c.valor_custo, u.uni_003 as und",
    "movimento_estoque_composicao mec join composicao c on c.id_composicao = mec.id_composicao "
    "left join unidades u on u.uni_001 = c.id_unidade and u.emp_001 = c.id_empresa",
    "mec.id_venda", "mec.id_vendaitem", "mec.id_empresa", "mec.tipo_movimento = 'S'", "mec.data",
    "c.id_composicao, c.descricao, u.uni_003, c.valor_custo", "c.descricao"};

// The total adds the quantity of the sold line, so an add-on on a line of 3 units counts 3.
const TPorLinha kOpcionais{"vio.id_opcional, o.descricao, sum(vi.ite_002) as total",
                           "vendaitemopcional vio join opcional o on o.id_opcional = vio.id_opcional",
                           "vio.id_venda", "vio.id_vendaitem", "vio.id_empresa", "vi.sit_001 = 4 and v.sit_001 = 1",
                           "v.ven_004", "vio.id_opcional, o.descricao", "o.descricao"};

}  // namespace

QString FragmentoCanal(int canal) {
    static const char* const letras[] = {"M", "D", "B", "C", "P"};
    // Must come before the index: 3 reads letras[2], 'B', while 0 or 6 give no condition at all,
    // which means every channel.
    if (canal < 1 || canal > 5) return QString();
    return QStringLiteral(" and v.ven_024 = '%1'").arg(QLatin1String(letras[canal - 1]));
}

QString MontaSqlProdVendidos(int canal, int cat) { return vendidosPorProduto(canal, cat, false); }

QString MontaSqlProdVendidosAgrupado(int canal, int cat) { return vendidosPorProduto(canal, cat, true); }

// Adds two sets: every line of the cancelled sales opened in the period, and the cancelled lines
// of sales tied to a cash shift opened in it. The exists keeps a line single even when its sale
// has several caixaitem rows. The sets are joined with union all because a plain union would merge
// equal sums: 2 units in each must give 4, not 2.
QString MontaSqlProdCancelados(int canal, int cat) {
    const QString filtros = FragmentoCanal(canal) + categoria(cat, "mat");
    const QString linhas = QStringLiteral("select mat.mat_004, mat.mat_003, sum(vi.ite_002) as qtdevenda, "
                                          "sum(vi.ite_005) as vlrvenda from vendaitem vi "
                                          "join venda v on v.emp_001 = vi.emp_001 and v.ven_001 = vi.ven_001 "
                                          "left join materiais mat on mat.mat_001 = vi.mat_001 and mat.emp_001 = vi.emp_001 "
                                          "where v.emp_001 = :EMP and ");
    const QString vendaCancelada = QStringLiteral("v.sit_001 = 2 and") + periodo("v.ven_004");
    // A cancelled line of a cancelled sale of the period is already among the first set.
    return QStringLiteral("select mat_004, mat_003, sum(qtdevenda) as qtdevenda, sum(vlrvenda) as vlrvenda, "
                          "current_date as ven_004, 0.00 as totgeral, 0.00 as taxa, 0.00 as taxagarcon from (") +
           linhas + vendaCancelada + filtros + QStringLiteral(" group by mat.mat_004, mat.mat_003 union all ") + linhas +
           QStringLiteral("vi.sit_001 = 2 and exists (select 1 from caixaitem ci "
                          "join caixa c on c.id_caixa = ci.id_caixa and c.id_empresa = ci.id_empresa "
                          "where ci.id_venda = v.ven_001 and ci.id_empresa = v.emp_001 and") +
           periodo("c.data_abertura") + QStringLiteral(") and not (") + vendaCancelada + QStringLiteral(")") + filtros +
           QStringLiteral(" group by mat.mat_004, mat.mat_003) x group by mat_004, mat_003");
}

QString MontaSqlIngrVendidos(int canal, int cat) { return porLinha(kIngredientes, canal, cat, false); }
QString MontaSqlIngrVendidosAgrupado(int canal, int cat) { return porLinha(kIngredientes, canal, cat, true); }
QString MontaSqlOpcionaisVendidos(int canal, int cat) { return porLinha(kOpcionais, canal, cat, false); }
QString MontaSqlOpcionaisVendidosAgrupado(int canal, int cat) { return porLinha(kOpcionais, canal, cat, true); }

}  // namespace zunfo::reports
