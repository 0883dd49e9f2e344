// Promotions, sizes, ingredients consumed per product and the product movement report over the
// month's sales, read back from the PDF and checked against sums made here with plain SQL.
#include "RelatoriosBanco.h"

#include <QSqlError>
#include <QSqlRecord>

using namespace zunfo;
using namespace zunfo::reports;
using test::TestDatabase;

namespace {

// Runs report codes over May and compares the text of their PDFs with sums queried straight from
// the tables. The two helpers turn labelled figures in that text back into strings or numbers;
// running queries and formatting amounts come from the base class.
class RelatoriosMovimentoProdutos : public test::RelatoriosDoMes {
protected:
    // Collects, in text order, the figures that follow each occurrence of a label. The label is
    // escaped, so characters such as a dot match literally. Figures one blank apart are captured
    // together: "Totalizadores: 40,00 50,00" gives the single entry "40,00 50,00". This relies on
    // text already reduced to single blanks. A label with no figure behind it adds no entry, which
    // the callers notice by comparing sizes.
    static QStringList valoresApos(const QString& texto, const QString& rotulo) {
        QStringList r;
        for (auto m = QRegularExpression(QRegularExpression::escape(rotulo) + QStringLiteral(" ([\\d.,]+(?: [\\d.,]+)*)")).globalMatch(texto);
             m.hasNext();)
            r << m.next().captured(1);
        return r;
    }
    // Reads a printed amount: "1.234,56" loses its thousands dot, then the comma becomes a point,
    // giving 1234.56. The order matters, since removing dots last would also remove the decimal
    // point. The string is taken by value because both steps change it in place.
    static double numero(QString s) { return s.remove(u'.').replace(u',', u'.').toDouble(); }
};

// The shared tail of the expected queries, with aliases i, v and m for lines, sales and products.
// It ends inside the where clause with a blank, so callers can append more "and" conditions and
// then the grouping. The date range excludes its upper end, which keeps in sales made at any time
// on 31 May.
const char* const kLinhasDoMes =
    " from vendaitem i join venda v on v.ven_001 = i.ven_001 and v.emp_001 = i.emp_001 "
    "join materiais m on m.mat_001 = i.mat_001 and m.emp_001 = i.emp_001 "
    "where i.sit_001 = 4 and v.sit_001 = 1 and v.ven_004 >= '2026-05-01' and v.ven_004 < '2026-06-01' ";

}  // namespace

// Codes 22 and 23 share one body because their expected queries differ in the grouping key alone.
// The query gets the same channel and category as the report, and the printed totals are then
// compared group by group, in order.
TEST_F(RelatoriosMovimentoProdutos, PromotionsByDateAndByProductOnChannelsAndCategories) {
    struct Caso {
        int codigo, canal, categoria;
        bool vazio;
    } casos[] = {
        {22, 0, 0, false}, {22, 5, 0, false}, {22, 3, 2, false}, {22, 1, 0, true}, {22, 5, 2, true},
        {23, 0, 0, false}, {23, 3, 0, false}, {23, 0, 1, false}, {23, 4, 0, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "code " << c.codigo << " channel " << c.canal << " category " << c.categoria);
        // A category of 0 adds no condition. The comparison id_promocao > 0 also drops lines where
        // the column is null, since a null comparison is not true in SQL.
        const QString filtro = QStringLiteral(" and i.id_promocao > 0") + canalSql(c.canal) +
                               (c.categoria ? QStringLiteral(" and m.cat_001 = %1").arg(c.categoria) : QString());
        // Column 0 is the sale's day for code 22 and the product's name for code 23; columns 1 and
        // 2 are the charged total and the quantity times the price without promotion. Two units at
        // 25,00 sold for 40,00 in all give 40,00 and 50,00. The order by is needed because the
        // groups are later matched to the printed totals by position.
        const auto grupos = linhas(QStringLiteral("select %1, sum(i.ite_005), sum(i.ite_002 * i.valor_sem_promocao) ")
                                       .arg(c.codigo == 22 ? QStringLiteral("cast(v.ven_004 as date)") : QStringLiteral("m.mat_003")) +
                                   QLatin1String(kLinhasDoMes) + filtro + QStringLiteral(" group by 1 order by 1"));
        TFiltrosRelatorio f = maio();
        f.canal = c.canal;
        f.categoria = c.categoria;
        const TExecucaoRelatorio e = ExecutaRelatorio(c.codigo, f);
        // An empty case is checked on both sides: the query must find nothing too, so a change in
        // the test data that fills the case shows up here. No PDF is read then, hence the jump to
        // the next case.
        if (c.vazio) {
            EXPECT_TRUE(grupos.isEmpty());
            EXPECT_EQ(e.situacao, TExecucaoRelatorio::SemDados);
            continue;
        }
        ASSERT_FALSE(grupos.isEmpty());
        ASSERT_EQ(e.situacao, TExecucaoRelatorio::Pronto);
        const QString texto = simples(pdf(e, QStringLiteral("%1-%2-%3").arg(c.codigo).arg(c.canal).arg(c.categoria)));
        EXPECT_TRUE(texto.contains(QStringLiteral("Período: 01/05/2026 à 31/05/2026")));
        // One group per day (22) or product (23), each closing with its own two totals.
        const QStringList totais = valoresApos(texto, QStringLiteral("Totalizadores:"));
        ASSERT_EQ(totais.size(), grupos.size()) << texto.toStdString();
        for (int i = 0; i < grupos.size(); ++i)
            EXPECT_EQ(totais[i], v(grupos[i], 1) + QLatin1Char(' ') + v(grupos[i], 2));
        if (c.codigo == 22) EXPECT_TRUE(texto.contains(QStringLiteral("Data da Venda: ") +
                                                       grupos[0].value(0).toDate().toString(QStringLiteral("dd/MM/yyyy"))));
        if (c.canal == 5) EXPECT_TRUE(texto.contains(QStringLiteral("QUARTA DA PIZZA PIZZA CALABRESA")));
        if (c.canal == 0 && c.categoria == 0) EXPECT_TRUE(texto.contains(QStringLiteral(" PDV")) && texto.contains(QStringLiteral(" BALCÃO")));
    }
}

TEST_F(RelatoriosMovimentoProdutos, ProductsBySizeWithTheCompanysLabels) {
    struct Caso {
        int canal, categoria;
        bool vazio;
    } casos[] = {{0, 0, false}, {1, 0, false}, {1, 1, false}, {0, 2, true}, {2, 0, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "channel " << c.canal << " category " << c.categoria);
        const QString filtro = QStringLiteral(" and i.b_venda_tamanho") + canalSql(c.canal) +
                               (c.categoria ? QStringLiteral(" and m.cat_001 = %1").arg(c.categoria) : QString());
        const auto dias = linhas(QStringLiteral("select cast(v.ven_004 as date), sum(i.ite_002), sum(i.ite_005)") +
                                 QLatin1String(kLinhasDoMes) + filtro + QStringLiteral(" group by 1 order by 1"));
        TFiltrosRelatorio f = maio();
        f.canal = c.canal;
        f.categoria = c.categoria;
        const TExecucaoRelatorio e = ExecutaRelatorio(39, f);
        // Checked before the empty cases leave the loop, so the chosen category must reach the
        // report's parameters even when there is nothing to print.
        EXPECT_EQ(e.parametros.value(QStringLiteral("categoria")).toInt(), c.categoria);
        if (c.vazio) {
            EXPECT_TRUE(dias.isEmpty());
            EXPECT_EQ(e.situacao, TExecucaoRelatorio::SemDados);
            continue;
        }
        ASSERT_EQ(e.situacao, TExecucaoRelatorio::Pronto);
        const QString texto = simples(pdf(e, QStringLiteral("39-%1-%2").arg(c.canal).arg(c.categoria)));
        EXPECT_TRUE(texto.contains(QStringLiteral("PRODUTOS VENDIDOS POR TAMANHO")));
        const QStringList subtotais = valoresApos(texto, QStringLiteral("SubTotal:"));
        ASSERT_EQ(subtotais.size(), dias.size()) << texto.toStdString();
        // The grand totals are added up from the same daily rows that the subtotals were compared
        // with, so the closing line must agree with both.
        double q = 0, t = 0;
        for (int i = 0; i < dias.size(); ++i) {
            EXPECT_EQ(subtotais[i], qtde(dias[i].value(1).toDouble()) + QLatin1Char(' ') + v(dias[i], 2));
            q += dias[i].value(1).toDouble();
            t += dias[i].value(2).toDouble();
        }
        EXPECT_TRUE(temLinha(texto, QStringLiteral("Total: ") + qtde(q) + QLatin1Char(' ') + valor(t)));
        // P, G and GG by their labels; a size no label names leaves the product's name alone.
        for (const char* rotulo : {"PIZZA CALABRESA (BROTO) ", "PIZZA CALABRESA (GRANDE) ", "PIZZA CALABRESA (FAMÍLIA) ",
                                   "PIZZA CALABRESA 1,000 "})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(rotulo))) << rotulo;
        EXPECT_FALSE(texto.contains(QStringLiteral("(X)")));
    }
}

// The expected query starts from the stock output movements: cost is the quantity moved times the
// ingredient's cost in composicao. The last ingredient is the one with the greatest description,
// and the lowest id settles equal descriptions. The channel condition goes in at both places
// marked %1, and one arg call fills both; the inner query has its own alias v, so the same text
// works in each.
TEST_F(RelatoriosMovimentoProdutos, IngredientsConsumedPerProductWithTheCostShare) {
    for (int canal : {0, 2}) {
        SCOPED_TRACE(testing::Message() << "channel " << canal);
        // The recipe's ingredients only (the box is not in the pizza's sheet), at today's cost.
        const auto produtos = linhas(QStringLiteral(
            "select m.mat_003, sum(me.quantidade * c.valor_custo), "
            // The revenue of the lines that moved the product's last ingredient.
            "(select sum(i2.ite_005) from vendaitem i2 join venda v on v.ven_001 = i2.ven_001 and v.emp_001 = i2.emp_001 "
            "where i2.mat_001 = m.mat_001 and i2.emp_001 = m.emp_001 and i2.sit_001 = 4 and v.sit_001 = 1 "
            "and v.ven_004 >= '2026-05-01' and v.ven_004 < '2026-06-01'%1 and exists (select 1 from "
            "movimento_estoque_composicao m2 where m2.id_venda = i2.ven_001 and m2.id_vendaitem = i2.ite_001 "
            "and m2.id_empresa = i2.emp_001 and m2.tipo_movimento = 'S' and m2.id_composicao = (select min(c2.id_composicao) "
            "from materiais_composicao mc2 join composicao c2 on c2.id_composicao = mc2.id_composicao where "
            "mc2.id_material = i2.mat_001 and mc2.tipo = 'I' and c2.descricao = (select max(c3.descricao) from "
            "materiais_composicao mc3 join composicao c3 on c3.id_composicao = mc3.id_composicao "
            "where mc3.id_material = i2.mat_001 and mc3.tipo = 'I')))) "
            "from movimento_estoque_composicao me join vendaitem i on i.ven_001 = me.id_venda and i.ite_001 = me.id_vendaitem "
            "and i.emp_001 = me.id_empresa join venda v on v.ven_001 = i.ven_001 and v.emp_001 = i.emp_001 "
            "join materiais m on m.mat_001 = i.mat_001 and m.emp_001 = i.emp_001 "
            "join composicao c on c.id_composicao = me.id_composicao and c.id_empresa = me.id_empresa "
            "where me.tipo_movimento = 'S' and i.sit_001 = 4 and v.sit_001 = 1 and v.ven_004 >= '2026-05-01' "
            "and v.ven_004 < '2026-06-01' and exists (select 1 from materiais_composicao mc where mc.id_material = i.mat_001 "
            "and mc.id_composicao = me.id_composicao and mc.tipo = 'I')%1 group by m.mat_001, m.emp_001, m.mat_003 order by 1")
                                         .arg(canalSql(canal)));
        // Pins the test data: two products with ingredient movements for channel 0, one for
        // channel 2. Without it, an empty result could match an empty page.
        ASSERT_EQ(produtos.size(), canal ? 1 : 2);
        TFiltrosRelatorio f = maio();
        f.canal = canal;
        const TExecucaoRelatorio e = ExecutaRelatorio(42, f);
        ASSERT_EQ(e.situacao, TExecucaoRelatorio::Pronto);
        const QString texto = simples(pdf(e, QStringLiteral("42-%1").arg(canal)));
        EXPECT_TRUE(texto.contains(QStringLiteral("Período 01/05/2026 até 31/05/2026")));
        EXPECT_FALSE(texto.contains(QStringLiteral("CAIXA DE PIZZA")));
        // The three lists run in parallel, one entry per product in name order, and the size
        // checks below guard the index they share.
        const QStringList ingr = valoresApos(texto, QStringLiteral("Total em Ingredientes:"));
        const QStringList vendas = valoresApos(texto, QStringLiteral("Total em Vendas:"));
        const QStringList perc = valoresApos(texto, QStringLiteral("% de Custo:"));
        ASSERT_EQ(ingr.size(), produtos.size()) << texto.toStdString();
        ASSERT_EQ(vendas.size(), produtos.size());
        ASSERT_EQ(perc.size(), produtos.size());
        double geral = 0;
        for (int i = 0; i < produtos.size(); ++i) {
            const double custo = produtos[i].value(1).toDouble(), receita = produtos[i].value(2).toDouble();
            EXPECT_EQ(ingr[i], valor(custo));
            // The revenue of the product's last ingredient row: its lines' totals, once per ingredient.
            EXPECT_NEAR(numero(vendas[i]), receita, 0.005);
            // Cost as a percentage of revenue: 6,00 of ingredients against 40,00 sold prints
            // 15,00. Zero revenue must print 0,00, and the division is avoided for it.
            EXPECT_EQ(perc[i], receita == 0 ? QStringLiteral("0,00") : valor(custo * 100 / receita)) << produtos[i].value(0).toString().toStdString();
            geral += custo;
        }
        EXPECT_TRUE(temLinha(texto, QStringLiteral("TOTAL GERAL ") + valor(geral)));
        if (!canal) EXPECT_TRUE(QRegularExpression(QStringLiteral("PIZZA CORTESIA 1 ?X")).match(texto).hasMatch());
    }
}

// Direct sales are worked out from the sale lines, with quantity and value, while the other
// origins come from stock movements or package rows and carry a quantity alone.
TEST_F(RelatoriosMovimentoProdutos, ProductMovementOncePerOriginWithValueOnlyForDirectSales) {
    for (int canal : {0, 5}) {
        SCOPED_TRACE(testing::Message() << "channel " << canal);
        TFiltrosRelatorio f = maio();
        f.canal = canal;
        const TExecucaoRelatorio e = ExecutaRelatorio(43, f);
        ASSERT_EQ(e.situacao, TExecucaoRelatorio::Pronto);
        const QString texto = simples(pdf(e, QStringLiteral("43-%1").arg(canal)));
        const auto diretas = linhas(QStringLiteral("select m.mat_004, m.mat_003, sum(i.ite_002), sum(i.ite_005)") +
                                    QLatin1String(kLinhasDoMes) + canalSql(canal) + QStringLiteral(" group by 1, 2 order by 2"));
        double total = 0;
        for (const QSqlRecord& r : diretas) {
            EXPECT_TRUE(temLinha(texto, QStringLiteral("%1 %2 %3 %4 VENDA DIRETA")
                                            .arg(r.value(0).toString(), r.value(1).toString(), qtde(r.value(2).toDouble()), v(r, 3))))
                << r.value(1).toString().toStdString() << "\n" << texto.toStdString();
            total += r.value(3).toDouble();
        }
        // The derived rows print 0,00, so the direct sales alone must make up this total.
        EXPECT_TRUE(temLinha(texto, QStringLiteral("Total em Produtos: ") + valor(total)));
        // Derived origins: quantity, no value; one row per product and origin.
        struct Derivada {
            const char* produto;
            const char* origem;
            // Each query gives one quantity and ends inside its where clause, so the channel
            // condition can be appended. Package rows are joined by sale and item number without a
            // company column, which is why that query fixes company 1 on both joined tables.
            QString sql;
        } derivadas[] = {
            {"006 MASSA PRONTA", "FICHA TÉCNICA",
             QStringLiteral("select sum(me.quantidade) from movimentoestoque me join venda v on v.ven_001 = me.id_venda "
                            "and v.emp_001 = me.id_empresa where me.id_material = 6 and v.sit_001 = 1 "
                            "and v.ven_004 >= '2026-05-01' and v.ven_004 < '2026-06-01'") + canalSql(canal)},
            {"007 LATA AVULSA", "PRODUTO VINCULADO",
             QStringLiteral("select sum(me.quantidade) from movimentoestoque me join venda v on v.ven_001 = me.id_venda "
                            "and v.emp_001 = me.id_empresa where me.id_material = 7 and v.sit_001 = 1 "
                            "and v.ven_004 >= '2026-05-01' and v.ven_004 < '2026-06-01'") + canalSql(canal)},
            {"5 PORÇÃO DE FRITAS", "ETAPA PRODUTO",
             QStringLiteral("select sum(p.quantidade) from vendaitem_pacote p join venda v on v.ven_001 = p.id_venda "
                            "and v.emp_001 = 1 join vendaitem i on i.ven_001 = p.id_venda and i.emp_001 = 1 "
                            "and i.ite_001 = p.id_item where i.sit_001 = 4 and v.sit_001 = 1 "
                            "and v.ven_004 >= '2026-05-01' and v.ven_004 < '2026-06-01'") + canalSql(canal)},
        };
        for (const Derivada& d : derivadas) {
            // With no matching rows the sum is null and reads as 0, which the checks below take to
            // mean that the row must not appear.
            const double q = TestDatabase::Scalar(d.sql).toDouble();
            const QString l = QString::fromUtf8(d.produto) + QLatin1Char(' ') + qtde(q) + QStringLiteral(" 0,00 ") + QString::fromUtf8(d.origem);
            // Comparing with q > 0 tests both directions: the row must be there when something
            // moved and absent when nothing did. The count that follows expects the origin's name
            // twice or once, so a product split over two rows of the same origin would give 3 and
            // fail.
            EXPECT_EQ(temLinha(texto, l), q > 0) << l.toStdString() << "\n" << texto.toStdString();
            // Once in the legend, once as the row's origin.
            EXPECT_EQ(int(texto.count(QString::fromUtf8(d.origem))), q > 0 ? 2 : 1);
        }
        // The pizza's own direct movement (not derived) adds no origin of its own.
        EXPECT_EQ(texto.count(QStringLiteral("PIZZA CALABRESA")), 1);
        EXPECT_TRUE(texto.contains(QStringLiteral("Total Vendido ( = ):")));
    }
}
