// The income statement, the cash flow, the finance panel figures, the summary balance, the
// chart data, the credit calendar and the customer account reports against the real
// database, over small seeded periods whose sums are worked out by hand below. Printouts and
// exports stay in <build>/test-output/financeiro.
#include "FinanceiroFixture.h"

#include "cash/uBalancoFinanceiro.h"
#include "cash/uDmFinanceiro.h"
#include "cash/uRelatorioContaCliente.h"
#include "cash/uRelatorioDRE.h"
#include "core/uMainDatabase.h"
#include "core/uArredondamento.h"
#include "core/uFuncoesDB.h"
#include "core/uSessao.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QSet>
#include <algorithm>
#include <functional>
#include <ostream>

// Has to be in the global namespace, where QString is declared, for GoogleTest to pick it up and
// print readable text in failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace zunfo::test {
namespace {

// Turns UTF-8 literals, accents included, into the QString the reports return.
QString s(const char* t) { return QString::fromUtf8(t); }

class RelatoriosFinanceiroTest : public FinanceiroBase {
protected:
    // 2025: revenue 900 / 500 / 200 in January to March (sale totals less their surcharge),
    // costs of resold (T) and produced (P) products, payables of a deduction group and two
    // expense groups; March loses money.
    static void anoSemeado() {
        // The deducoes flag moves group 1 into its own block ahead of the merchandise costs;
        // groups 2 and 3 follow the costs in the order of their ordem.
        TestDatabase::Exec("INSERT INTO conta_dre (id, descricao, tipo_conta, ordem, deducoes) VALUES "
                           "(1, 'Deduções', 'D', 1, 1), (2, 'Despesas Fixas', 'D', 2, 0), (3, 'Despesas Variáveis', 'D', 3, 0)");
        // Three levels: DESPESAS, then GERAIS, then the five accounts that payables use. Only
        // those five point to a statement group, so the parents produce no lines.
        TestDatabase::Exec("INSERT INTO conta (id_conta, id_empresa, descricao, codigo_conta, nivel, id_pai, tipo_conta, "
                           "id_grupo_dre, id_situacao) VALUES "
                           "(2, 1, 'DESPESAS', '2', 1, 0, 'D', NULL, 4), (4, 1, 'GERAIS', '2.9', 2, 2, 'D', NULL, 4), "
                           "(10, 1, 'IMPOSTOS', '2.9.01', 3, 4, 'D', 1, 4), (11, 1, 'ALUGUEL', '2.9.02', 3, 4, 'D', 2, 4), "
                           "(12, 1, 'ENERGIA', '2.9.03', 3, 4, 'D', 2, 4), (13, 1, 'MARKETING', '2.9.04', 3, 4, 'D', 3, 4), "
                           "(14, 1, 'FRETE', '2.9.05', 3, 4, 'D', 3, 4)");
        vendaEm(1, "timestamp '2025-01-15 20:00'", 1000);
        vendaEm(2, "timestamp '2025-02-10 12:00'", 500);
        // Ten minutes before the month ends, to catch a period that stops at the start of its last
        // day.
        vendaEm(3, "timestamp '2025-03-31 23:50'", 200);
        vendaEm(4, "timestamp '2025-02-11 12:00'", 999, 0, 2);  // cancelled: never counts
        // The surcharge brings January down from 1000 to 900. The null additional fee must count
        // as zero, or the whole subtraction would become null.
        TestDatabase::Exec("UPDATE venda SET ven_008 = 100, valor_taxa_adicional = NULL WHERE ven_001 = 1");
        produto({1, QStringLiteral("1")});
        produto({2, QStringLiteral("2")});
        TestDatabase::Exec("UPDATE materiais SET tipo_producao = CASE mat_001 WHEN 1 THEN 'T' ELSE 'P' END");
        linha(1, 1, 1, 1, 10);
        linha(1, 2, 2, 1, 10);
        linha(2, 1, 1, 1, 10);
        linha(2, 2, 2, 1, 10, 5);  // a cancelled line costs nothing
        linha(4, 1, 1, 1, 10);
        // The 70 goes to the cancelled line of sale 2 and to the line of cancelled sale 4. Neither
        // may reach the statement, so a 70 in a cost row points to a broken filter.
        TestDatabase::Exec("UPDATE vendaitem SET valor_custo = CASE WHEN ven_001 = 1 AND mat_001 = 1 THEN 100 "
                           "WHEN ven_001 = 1 THEN 200 WHEN ven_001 = 2 AND mat_001 = 1 THEN 50 ELSE 70 END");
        // The last argument of these payables is the account, and after it comes the amount
        // already paid; status 4 is open and 7 paid.
        pagar(50, "timestamp '2025-01-05'", "timestamp '2025-01-20'", 4, 10);
        for (const char* m : {"01", "02", "03"})
            pagar(300, qPrintable(QStringLiteral("timestamp '2025-%1-01'").arg(QLatin1String(m))),
                  qPrintable(QStringLiteral("timestamp '2025-%1-10'").arg(QLatin1String(m))), 7, 11, 300);
        pagar(100, "timestamp '2025-03-02'", "timestamp '2025-03-12'", 4, 12);
        pagar(77, "timestamp '2024-12-20'", "timestamp '2025-01-05'", 4, 11);  // posted in December, due in January
        pagar(999, "timestamp '2025-01-05'", "timestamp '2025-01-05'", 2, 13);  // cancelled: its account is left out
        pagar(40, "timestamp '2024-06-05'", "timestamp '2024-06-05'", 4, 14);   // another year: listed with zeros
    }
    // Returns one column as the grid would show it, titles in column 0, months in 1 to 12 and the
    // year in 13, so that a test can compare a whole column at once.
    static QStringList coluna(const TDRE& d, int c, bool pct = true) {
        QStringList r;
        for (int i = 0; i < d.Linhas.size(); ++i) r << TextoCelulaDRE(d, i, c, pct);
        return r;
    }
};

// ---------------------------------------------------------------- income statement

// Amounts that do not add up in binary (0,10 + 0,20 is not 0,30 there) give balances to the
// cent: no -0,00 profit, no hair of a balance.
TEST(SaldosFinanceiros, EveryBalanceIsToTheCent) {
    // The letter places a row in its block: A is the revenue and C the expenses. The amounts go in
    // as raw doubles, without rounding.
    TLinhaConsultaDRE receita{QStringLiteral("A"), 1, QStringLiteral("RECEITAS"), QStringLiteral("VENDAS"), {}};
    receita.Meses[0] = 0.30;
    TLinhaConsultaDRE energia{QStringLiteral("C"), 1, QStringLiteral("DESPESAS"), QStringLiteral("ENERGIA"), {}};
    energia.Meses[0] = 0.10;
    TLinhaConsultaDRE agua{QStringLiteral("C"), 1, QStringLiteral("DESPESAS"), QStringLiteral("AGUA"), {}};
    agua.Meses[0] = 0.20;
    const TDRE d = MontaDRE({receita, energia, agua});
    const TLinhaDRE& lucro = d.Linhas.last();
    ASSERT_EQ(lucro.Tipo, TTipoLinhaDRE::Lucro);
    // In doubles 0.30 − (0.10 + 0.20) is about −5.6e-17. EXPECT_EQ would also accept −0.0 here, so
    // the text checks below are needed to catch a "-0,00".
    EXPECT_EQ(lucro.Valores[0], 0.0);
    EXPECT_EQ(lucro.Total, 0.0);
    EXPECT_EQ(TextoCelulaDRE(d, int(d.Linhas.size()) - 1, 1, false), s("0,00"));
    EXPECT_EQ(TextoCelulaDRE(d, int(d.Linhas.size()) - 1, 13, false), s("0,00"));
    // Searching from the end finds the total of the last block, the expenses; a forward search
    // would stop at the revenue's total.
    const auto total = std::find_if(d.Linhas.rbegin(), d.Linhas.rend(), [](const TLinhaDRE& l) { return l.Tipo == TTipoLinhaDRE::Total; });
    ASSERT_NE(total, d.Linhas.rend());
    EXPECT_EQ(total->Valores[0], 0.3);  // the expenses' group

    // Credit sales count in only one of the balances. Without them 0.10 + 0.20 − 0.30 = 0; with
    // them 1.15 + 2.05 is added, giving exactly 3.2.
    const TSaldosBalanco b = SaldosBalanco({{"1", s("[*] FIADO"), "", 1.15}, {"1", s("[*] FIADO"), "", 2.05},
                                            {"2", s("[+] RECEITA"), "", 0.10}, {"2", s("[+] RECEITA"), "", 0.20},
                                            {"5", s("[-] DESPESA"), "", 0.30}});
    EXPECT_EQ(b.SemFiado, 0.0);
    EXPECT_EQ(b.ComFiado, 3.2);
}

TEST_F(RelatoriosFinanceiroTest, TheIncomeStatementOfASeededYearAddsUpByHand) {
    anoSemeado();
    TFiltroDRE f;
    f.Ano = 2025;
    const TDRE d = MontaDRE(doConsultaDRE(f));
    // The whole title column fixes the row numbers used by the checks below, such as 14 for
    // ALUGUEL and 22 for the profit. MARKETING is missing because its one payable is cancelled,
    // while FRETE stays on account of a payable from another year.
    EXPECT_EQ(coluna(d, 0),
              QStringList({s("RECEITA BRUTA"), s("  (+) Venda de Mercadoria"), s("  (=) TOTAL"), "", s("DEDUÇÕES"),
                           s("  (-) IMPOSTOS"), s("  (=) TOTAL"), "", s("CUSTO DE MERCADORIA"),
                           s("  (-) C.P.R. (Prod. Revendido)"), s("  (-) C.P.P. (Prod. Produzido)"), s("  (=) TOTAL"), "",
                           s("DESPESAS FIXAS"), s("  (-) ALUGUEL"), s("  (-) ENERGIA"), s("  (=) TOTAL"), "",
                           s("DESPESAS VARIÁVEIS"), s("  (-) FRETE"), s("  (=) TOTAL"), "", s("(=) LUCRO LÍQUIDO")}));
    // January: revenue 1000 − 100 surcharge; expenses 50 + 100 + 200 + 300 = 650.
    EXPECT_EQ(coluna(d, 1),
              QStringList({"", "900,00", s("900,00  (100,00%)"), "", "", s("50,00  (5,56%)"), s("50,00  (5,56%)"), "", "",
                           s("100,00  (11,11%)"), s("200,00  (22,22%)"), s("300,00  (33,33%)"), "", "",
                           s("300,00  (33,33%)"), "0,00", s("300,00  (33,33%)"), "", "", "0,00", "0,00", "",
                           s("250,00  (27,78%)")}));
    // March loses 200: no percentage on a negative cell, and the year's total counts it.
    EXPECT_EQ(TextoCelulaDRE(d, 22, 3, true), "-200,00");
    // The months give 900 − 650 = 250, 500 − 50 − 300 = 150 and 200 − 400 = −200.
    EXPECT_EQ(TextoCelulaDRE(d, 22, 13, true), s("200,00  (12,50%)"));  // 250 + 150 − 200 over 1600
    // 900 + 500 + 200, which is also the base for the percentages of the year column.
    EXPECT_EQ(TextoCelulaDRE(d, 1, 13, true), s("1.600,00  (100,00%)"));
    EXPECT_EQ(TextoCelulaDRE(d, 0, 13, true), "");   // a title has no total
    EXPECT_EQ(TextoCelulaDRE(d, 21, 13, true), "");  // nor an empty line
    EXPECT_EQ(TextoCelulaDRE(d, 5, 1, false), "50,00");
    // A month without revenue shows no percentages.
    EXPECT_EQ(TextoCelulaDRE(d, 14, 4, true), "0,00");
    EXPECT_EQ(CabecalhoDRE().value(13), "TOTAL");

    // "Data de Vencimento" moves the payable posted in December into January.
    f.DataBase = TDataBaseDRE::Vencimento;
    // By due date the 77 due on 5 January joins the rent of 300, making 377. The statement d was
    // built before the filter changed and keeps its 300.
    const TDRE v = MontaDRE(doConsultaDRE(f));
    EXPECT_EQ(TextoCelulaDRE(v, 14, 1, false), "377,00");
    EXPECT_EQ(TextoCelulaDRE(d, 14, 1, false), "300,00");
    // With the fees counted the surcharge stays in the revenue.
    f.ConsideraTaxa = true;
    // Sale 1 then counts with its full total of 1000.
    EXPECT_EQ(TextoCelulaDRE(MontaDRE(doConsultaDRE(f)), 1, 1, false), "1.000,00");

    // The export holds the grid's cells as text, header first; an independent reader reads it.
    const QString xlsx = saida(QStringLiteral("dre.xlsx"));
    ExportaDRE(d, true, xlsx);
    const QJsonArray abas = lePlanilha(xlsx);
    ASSERT_EQ(abas.size(), 1);
    const QJsonArray linhas = abas[0].toObject()[QStringLiteral("linhas")].toArray();
    // One header row plus the 23 rows of the statement, so grid row n is sheet row n + 1.
    ASSERT_EQ(linhas.size(), 24);
    // Reads the value of a cell by sheet row and column; row 0 is the header.
    const auto celula = [&](int l, int c) { return linhas[l].toArray()[c].toObject()[QStringLiteral("v")].toString(); };
    EXPECT_EQ(celula(0, 1), "JAN");
    EXPECT_EQ(celula(0, 13), "TOTAL");
    EXPECT_EQ(celula(23, 0), s("(=) LUCRO LÍQUIDO"));
    EXPECT_EQ(celula(23, 3), "-200,00");
    EXPECT_EQ(celula(23, 13), s("200,00  (12,50%)"));
}

TEST_F(RelatoriosFinanceiroTest, AYearWithoutSalesStillListsTheFixedLinesWithZeros) {
    TFiltroDRE f;
    f.Ano = 2030;
    // The database has no accounts or payables yet, so not even the fixed blocks are built.
    EXPECT_TRUE(MontaDRE(doConsultaDRE(f)).Linhas.isEmpty());  // nothing at all: only the headers
    anoSemeado();
    const TDRE d = MontaDRE(doConsultaDRE(f));
    // Payables of other years are enough to bring their accounts back, giving the same 23 rows as
    // the seeded year.
    ASSERT_EQ(d.Linhas.size(), 23);
    // Covers the twelve months and the year. With zero revenue the cells must show a plain 0,00,
    // without a percentage that would need a division by zero.
    for (int c = 1; c <= 13; ++c)
        for (int l : {1, 2, 5, 9, 10, 14, 22}) EXPECT_EQ(TextoCelulaDRE(d, l, c, true), "0,00") << l << "/" << c;
}

// Which sale lines the cost blocks take: only active lines of the logged company's finished
// sales inside the year, each once, under its own company's product kind.
TEST_F(RelatoriosFinanceiroTest, TheCostBlocksTakeEachActiveLineOfTheYearsFinishedSalesOnce) {
    // One row is one sale line together with what its sale needs. Rows that share company and sale
    // number must repeat the same time and status, because only the first of them creates the
    // sale.
    struct Caso {
        int empresa, venda;
        const char* momento;
        int situacaoVenda, produto, item, situacaoLinha;
        // Kept as SQL text so that a case can give NULL, which a number could not express.
        const char* custo;
        int mes;  // 0: left out
        const char* porque;
    };
    // The edges of the year are tested from both sides: the first instant of 2027 and the last
    // tenths of a second of December count, while the same clock times just outside do not.
    const Caso casos[] = {
        {1, 1, "2027-01-01 00:00:00", 1, 1, 1, 4, "10", 1, "the year's first instant"},
        {1, 1, "2027-01-01 00:00:00", 1, 1, 2, 4, "5", 1, "a second line of the same product in the sale"},
        {1, 1, "2027-01-01 00:00:00", 1, 2, 3, 4, "NULL", 0, "a line without a cost"},
        {1, 1, "2027-01-01 00:00:00", 1, 2, 4, 2, "300", 0, "a cancelled line"},
        {1, 1, "2027-01-01 00:00:00", 1, 2, 5, 3, "400", 0, "a line of status 3"},
        {1, 2, "2027-12-31 23:59:59.9", 1, 2, 1, 4, "20", 12, "the year's last instant"},
        {1, 3, "2026-12-31 23:59:59.9", 1, 1, 1, 4, "1000", 0, "the year before"},
        {1, 4, "2028-01-01 00:00:00", 1, 1, 1, 4, "1000", 0, "the year after"},
        {1, 5, "2027-06-10 12:00:00", 2, 1, 1, 4, "700", 0, "a cancelled sale"},
        {1, 6, "2027-06-10 12:00:00", 8, 2, 1, 4, "800", 0, "an open sale"},
        {1, 7, "2027-03-03 10:00:00", 1, 2, 1, 4, "7.5", 3, "a produced product"},
        {1, 9, "2027-05-20 21:00:00", 1, 1, 1, 4, "2.25", 5, "a sale whose discount is shared over its lines"},
        {1, 9, "2027-05-20 21:00:00", 1, 2, 2, 4, "1.5", 5, "the other line of that sale"},
        {2, 1, "2027-01-05 12:00:00", 1, 1, 1, 4, "500", 0, "another company's sale of the same number"},
        {2, 8, "2027-06-10 12:00:00", 1, 2, 1, 4, "600", 0, "another company's sale"},
    };
    // Product 1 is resold (T) and 2 produced (P) by company 1; company 2 has them the other way.
    produto({1, QStringLiteral("1")});
    produto({2, QStringLiteral("2")});
    // Company 2 reuses the product ids 1 and 2, so a join on the product alone would match two
    // rows and count a cost twice.
    TestDatabase::Exec("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, uni_001, cat_001) "
                       "VALUES (1, 2, 'OUTRA 1', '1', 1, 1), (2, 2, 'OUTRA 2', '2', 1, 1)");
    // The two comparisons agree for product 1 of company 1 and for product 2 of company 2, and
    // those become T. Reading the kind from the wrong company would therefore move a cost to the
    // other block.
    TestDatabase::Exec("UPDATE materiais SET tipo_producao = CASE WHEN (mat_001 = 1) = (emp_001 = 1) THEN 'T' ELSE 'P' END");
    // Remembers the sales already created, keyed by company and number, because both companies
    // have a sale 1.
    QSet<QPair<int, int>> vendas;
    // The braces start all months at zero; the loop then adds up the expected costs from the same
    // table that feeds the database.
    TMesesDRE revendido{}, produzido{};
    for (const Caso& c : casos) {
        if (!vendas.contains({c.empresa, c.venda})) {
            vendas.insert({c.empresa, c.venda});
            venda(c.venda, c.situacaoVenda, 0, "B", c.empresa);
            // The total of 1 is a filler for the revenue; the costs do not depend on it.
            TestDatabase::Exec(QStringLiteral("UPDATE venda SET ven_004 = timestamp '%1', ven_009 = 1 "
                                              "WHERE ven_001 = %2 AND emp_001 = %3")
                                   .arg(QLatin1String(c.momento))
                                   .arg(c.venda)
                                   .arg(c.empresa));
        }
        linha(c.venda, c.item, c.produto, 1, 1, c.situacaoLinha, c.empresa);
        // The cost is inserted unquoted, so the text NULL becomes a real null.
        TestDatabase::Exec(QStringLiteral("UPDATE vendaitem SET valor_custo = %1 WHERE emp_001 = %2 AND ven_001 = %3 "
                                          "AND ite_001 = %4")
                               .arg(QLatin1String(c.custo))
                               .arg(c.empresa)
                               .arg(c.venda)
                               .arg(c.item));
        // Month 1 goes to index 0. Cases marked 0 are skipped, which also keeps the text NULL from
        // being converted to a number.
        if (c.mes > 0) (c.produto == 1 ? revendido : produzido)[c.mes - 1] += QByteArray(c.custo).toDouble();
    }
    // Sale 9 of company 1 and sale 1 of company 2 take 3,00 off their totals.
    TestDatabase::Exec("UPDATE venda SET ven_007 = 3, ven_009 = 17 WHERE ven_001 = 9 AND emp_001 = 1");
    // The discounts must not touch the costs: the lines of sale 9 are still expected at their full
    // 2.25 and 1.5.
    TestDatabase::Exec("UPDATE venda SET ven_007 = 3, ven_009 = 40 WHERE ven_001 = 1 AND emp_001 = 2");
    TFiltroDRE f;
    f.Ano = 2027;
    const TDRE d = MontaDRE(doConsultaDRE(f));
    // The revenue is the year's finished sales of the company, each net of its discount.
    EXPECT_EQ(MoneyCents(d.ReceitaAno()),
              MoneyCents(TestDatabase::Scalar("SELECT sum(ven_009 - coalesce(ven_008, 0) - coalesce(valor_taxa_adicional, 0)) "
                                              "FROM venda WHERE emp_001 = 1 AND sit_001 = 1 AND ven_004 >= '2027-01-01' "
                                              "AND ven_004 < '2028-01-01'").toDouble()));
    // Finds a row by its title. If it is missing, the test is marked as failed and zeros are
    // returned, so the remaining months are still compared.
    const auto valores = [&d](const QString& titulo) {
        for (const TLinhaDRE& l : d.Linhas)
            if (l.Titulo == titulo) return l.Valores;
        ADD_FAILURE() << titulo.toStdString();
        return TMesesDRE{};
    };
    const TMesesDRE cpr = valores(s("  (-) C.P.R. (Prod. Revendido)"));
    const TMesesDRE cpp = valores(s("  (-) C.P.P. (Prod. Produzido)"));
    for (int m = 0; m < 12; ++m) {
        EXPECT_DOUBLE_EQ(cpr[m], revendido[m]) << "resold, month " << m + 1;
        EXPECT_DOUBLE_EQ(cpp[m], produzido[m]) << "produced, month " << m + 1;
    }
    // Two lines of the same product in one sale, 10 + 5, must both count; grouping them by product
    // and sale without adding would lose one.
    EXPECT_DOUBLE_EQ(cpr[0], 15);
    EXPECT_DOUBLE_EQ(cpp[2], 7.5);
    EXPECT_DOUBLE_EQ(cpp[11], 20);
    // Every left-out line costs more than the year's whole sum; none may slip in.
    double ano = 0;
    for (int m = 0; m < 12; ++m) ano += cpr[m] + cpp[m];
    EXPECT_DOUBLE_EQ(cpr[4], 2.25);
    EXPECT_DOUBLE_EQ(cpp[4], 1.5);
    // 15 + 20 + 7.5 + 2.25 + 1.5 = 46.25, below the smallest cost that had to stay out, which is
    // 300.
    EXPECT_DOUBLE_EQ(ano, 46.25);
}

// A products table analysed when it held one product and grown since looks to the planner like
// one row; the statement must still read the year's lines or their summary once (not once per
// product) and cost them as plain SQL does. Another company's products and lines share the ids.
TEST_F(RelatoriosFinanceiroTest, TheCostsReadTheYearsLinesOnceWhateverTheProductsStatisticsSay) {
    TestDatabase::Exec("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, uni_001, cat_001, tipo_producao) "
                       "VALUES (1, 1, 'P 1', '1', 1, 1, 'P')");
    // Fixes the statistics at a single row. The products added next are not analysed here, which
    // is what misleads the planner.
    TestDatabase::Exec("ANALYZE materiais");
    // Adds the other 79 of 80 products, 40 for each company; the pair (1, 1) is excluded because
    // it is already there.
    TestDatabase::Exec("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, uni_001, cat_001, tipo_producao) "
                       "SELECT i, e, 'P ' || i, i::text, 1, 1, CASE WHEN (i + e) % 2 = 0 THEN 'T' ELSE 'P' END "
                       "FROM generate_series(1, 40) i, generate_series(1, 2) e WHERE (i, e) <> (1, 1)");
    // A sale every two hours, 3000 for each company, covers 250 days and stays inside 2027. One in
    // 17 is cancelled.
    TestDatabase::Exec("INSERT INTO venda (ven_001, emp_001, sit_001, ven_004, ven_009) SELECT i, e, "
                       "CASE WHEN i % 17 = 0 THEN 2 ELSE 1 END, timestamp '2027-01-01' + i * interval '2 hours', 10 "
                       "FROM generate_series(1, 3000) i, generate_series(1, 2) e");
    TestDatabase::Exec("ANALYZE venda");  // else the lines' foreign-key check may scan the sales per line
    TestDatabase::Exec("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, ite_005, sit_001, "
                       "valor_custo) SELECT e, v, l, 1 + (v + l) % 40, 1, 2, 2, CASE WHEN l = 5 THEN 2 ELSE 4 END, "
                       "l * 0.25 + e FROM generate_series(1, 3000) v, generate_series(1, 5) l, generate_series(1, 2) e");
    TestDatabase::Exec("ANALYZE vendaitem");

    // Brings the daily summary of company 1 up to date first, as the statement may read it in
    // place of the lines.
    AtualizaResumoVendas(1);
    // EXPLAIN takes no parameters: the test's own constants go in the text.
    QString sql = SqlDRE(TDataBaseDRE::Lancamento);
    sql.replace(QStringLiteral(":ano"), QStringLiteral("2027"))
        .replace(QStringLiteral(":considera_taxa"), QStringLiteral("false"))
        .replace(QStringLiteral(":emp"), QStringLiteral("1"));
    QSqlQuery q(MainDatabase());
    // ANALYZE really runs the query; a plain EXPLAIN would give only estimates and no loop counts.
    ASSERT_TRUE(q.exec(QStringLiteral("EXPLAIN (ANALYZE, FORMAT JSON) ") + sql)) << q.lastError().text().toStdString();
    ASSERT_TRUE(q.next());
    // In a parallel plan the leader and its workers may each count a loop for one shared reading,
    // so that many loops still mean the table was read once.
    const int processos = 1 + TestDatabase::Scalar("SELECT current_setting('max_parallel_workers_per_gather')").toInt();
    int leituras = 0;
    // Walks the plan tree from the root through the nested Plans arrays. It is a std::function
    // because the lambda has to call itself by name.
    std::function<void(const QJsonObject&)> percorre = [&](const QJsonObject& no) {
        const QString tabela = no.value(QStringLiteral("Relation Name")).toString();
        if (tabela == QLatin1String("vendaitem") || tabela == QLatin1String("resumo_venda_dia")) {
            ++leituras;
            // With a nested loop over the 40 products of the company, a scan here would report
            // about 40 loops.
            EXPECT_LE(no.value(QStringLiteral("Actual Loops")).toInt(), processos)
                << no.value(QStringLiteral("Node Type")).toString().toStdString();
        }
        for (const QJsonValue& filho : no.value(QStringLiteral("Plans")).toArray()) percorre(filho.toObject());
    };
    percorre(QJsonDocument::fromJson(q.value(0).toByteArray()).array().at(0).toObject().value(QStringLiteral("Plan")).toObject());
    // Without this the test would also pass if the plan named neither table and nothing had been
    // checked.
    EXPECT_GT(leituras, 0);

    TFiltroDRE f;
    f.Ano = 2027;
    const TDRE d = MontaDRE(doConsultaDRE(f));
    // Totals are compared in whole cents, so the order in which doubles are added cannot make the
    // comparison fail.
    const auto total = [&d](const char* titulo) {
        for (const TLinhaDRE& l : d.Linhas)
            if (l.Titulo == s(titulo)) return MoneyCents(l.Total);
        ADD_FAILURE() << titulo;
        return qint64(0);
    };
    // The reference is a direct join of lines, sales and products that does not use the summary,
    // with company, status and year spelled out.
    const auto esperado = [](const char* tipo) {
        return MoneyCents(TestDatabase::Scalar(QStringLiteral(
            "SELECT sum(i.valor_custo) FROM vendaitem i JOIN venda v ON v.ven_001 = i.ven_001 AND v.emp_001 = i.emp_001 "
            "JOIN materiais m ON m.mat_001 = i.mat_001 AND m.emp_001 = i.emp_001 WHERE i.emp_001 = 1 AND i.sit_001 = 4 "
            "AND v.sit_001 = 1 AND m.tipo_producao = '%1' AND v.ven_004 >= '2027-01-01' AND v.ven_004 < '2028-01-01'")
                                                  .arg(QLatin1String(tipo))).toDouble());
    };
    EXPECT_EQ(total("  (-) C.P.R. (Prod. Revendido)"), esperado("T"));
    EXPECT_EQ(total("  (-) C.P.P. (Prod. Produzido)"), esperado("P"));
}

// ---------------------------------------------------------------- cash flow

TEST_F(RelatoriosFinanceiroTest, TheCashFlowHasOneRowPerDayAndItsBalance) {
    // A date in the middle of the month still gives the whole month, and 2028 brings the leap day.
    EXPECT_EQ(doFluxoCaixa(QDate(2026, 2, 14)).size(), 28);
    EXPECT_EQ(doFluxoCaixa(QDate(2028, 2, 1)).size(), 29);

    forma(1, "DINHEIRO");
    // The numbers are the days until the money arrives and the fee in percent; the flag on form 3
    // marks it as customer credit.
    forma(2, "CREDITO", 30, 3);
    forma(3, "A PRAZO", 0, 0, true);
    vendaEm(10, "timestamp '2026-03-01 10:00'", 100);
    vendaEm(11, "timestamp '2026-03-05 10:00'", 80);
    vendaEm(12, "timestamp '2026-03-05 11:00'", 60, 0, 2);  // cancelled
    // Card money counts on the day it arrives: 1 March + 30 days is the 31st, with 3 % taken off.
    entrada(1, "E", "V", 100, "timestamp '2026-03-01 10:00'", 2, 10);
    entrada(2, "E", "V", 50, "timestamp '2026-03-05 10:00'", 1, 11);
    entrada(3, "E", "V", 30, "timestamp '2026-03-05 10:00'", 3, 11);  // on credit: not money of the day
    entrada(4, "E", "V", 60, "timestamp '2026-03-05 11:00'", 1, 12);
    entrada(5, "S", "R", 20, "timestamp '2026-03-05 15:00'");
    // This other debit of the shift is not expected in the withdrawals or the balance of the 5th
    // below.
    entrada(6, "S", "D", 15, "timestamp '2026-03-05 15:00'");
    entrada(7, "E", "V", 200, "timestamp '2026-02-05 10:00'", 2, 10);  // February's card sale lands 7 March
    pagar(40, "timestamp '2026-03-01'", "timestamp '2026-03-20'", 7, 0, 40);
    // The update has no condition, so it must run before the next two payables are inserted or
    // they would get a payment date too. The 40, due on the 20th, then counts on the 5th, the day
    // it was paid.
    TestDatabase::Exec("UPDATE cpagar SET data_pagamento = timestamp '2026-03-05 09:00'");
    // Partly paid: only 100 − 30 = 70 remains as a forecast for its due day.
    pagar(100, "timestamp '2026-03-01'", "timestamp '2026-03-05'", 4, 0, 30);
    pagar(500, "timestamp '2026-03-01'", "timestamp '2026-03-05'", 2);

    const QList<TDiaFluxoCaixa> dias = doFluxoCaixa(QDate(2026, 3, 1));
    ASSERT_EQ(dias.size(), 31);
    EXPECT_EQ(dias[0].Dia, 1);
    EXPECT_EQ(dias[30].Dia, 31);
    // The list starts at day 1, so day n is at index n − 1.
    const TDiaFluxoCaixa& d5 = dias[4];
    EXPECT_DOUBLE_EQ(d5.Credito, 50);
    EXPECT_DOUBLE_EQ(d5.EfetivadoDebito, 40);
    EXPECT_DOUBLE_EQ(d5.PrevisaoDebito, 70);
    EXPECT_DOUBLE_EQ(d5.Sangrias, 20);
    // Paid, forecast and withdrawn amounts are all subtracted: 50 − 130 = −80.
    EXPECT_DOUBLE_EQ(d5.Saldo, 50 - (40 + 70 + 20));
    EXPECT_DOUBLE_EQ(dias[6].PrevisaoCredito, 194);   // 200 less 3 %
    EXPECT_DOUBLE_EQ(dias[30].PrevisaoCredito, 97);   // 1 March + 30 days
    EXPECT_DOUBLE_EQ(dias[30].Saldo, 97);
    // The card sale of this day brings no money on the day itself.
    EXPECT_DOUBLE_EQ(dias[0].Credito, 0);

    const QString xls = saida(QStringLiteral("fluxo_caixa.xls"));
    ExportaFluxoCaixa(dias, xls);
    const QJsonArray linhas = lePlanilha(xls)[0].toObject()[QStringLiteral("linhas")].toArray();
    ASSERT_EQ(linhas.size(), 33);  // header, 31 days, footer
    EXPECT_EQ(linhas[0].toArray()[6].toObject()[QStringLiteral("v")].toString(), "Saldo do Dia");
    // Row 0 holds the headers, so a day's number equals its sheet row; the day is written with two
    // digits.
    EXPECT_EQ(linhas[5].toArray()[0].toObject()[QStringLiteral("v")].toString(), "05");
    // The footer adds up the forecast column: 194 + 97 = 291.
    EXPECT_DOUBLE_EQ(linhas[32].toArray()[1].toObject()[QStringLiteral("v")].toDouble(), 291);
}

// ---------------------------------------------------------------- dashboard and balance

TEST_F(RelatoriosFinanceiroTest, ThePanelFiguresCountWhatIsStillOpenAndTodaysCardCredits) {
    // All dates are relative to the database's current day, so the figures hold whenever the test
    // runs.
    pagar(100, "localtimestamp", "current_date + time '10:00'", 4, 0, 30);  // partly paid: 70 still due today
    pagar(25, "localtimestamp", "current_date + time '23:00'", 7, 0, 25);   // paid
    pagar(9, "localtimestamp", "current_date", 2);                          // cancelled
    pagar(50, "localtimestamp", "current_date - 3", 4);
    pagar(60, "localtimestamp", "current_date + 1", 4);  // tomorrow: neither
    cliente(5, -80);
    vendaEm(1, "localtimestamp", 80, 5);
    // One receivable is due today and the other has been overdue for 40 days, so they fall into
    // different figures.
    receber(5, 1, 40, "localtimestamp", "current_date");
    receber(5, 1, 10, "localtimestamp", "current_date - 40");
    forma(2, "CREDITO", 30, 3);
    forma(3, "DEBITO", 0, 2);
    // Sold 30 days ago on a form that pays after 30 days, the credit falls due today: 100 less 3 %
    // is 97.
    vendaEm(2, "current_date - 30 + time '21:00'", 100);
    entrada(1, "E", "V", 100, "current_date - 30 + time '21:00'", 2, 2);
    entrada(2, "E", "V", 100, "current_date + time '08:00'", 3, 2);  // no days to credit: not counted

    TdmFinanceiro f;
    EXPECT_DOUBLE_EQ(f.doSaldoAPagarHoje(), 70);
    EXPECT_DOUBLE_EQ(f.doSaldoAPagarAtrasado(), 50);
    EXPECT_DOUBLE_EQ(f.doSaldoAReceberHoje(), 40);
    EXPECT_DOUBLE_EQ(f.doSaldoAReceberAtrasado(), 10);
    EXPECT_DOUBLE_EQ(f.doSaldoAReceberFormaPagamento(), 97);
}

TEST_F(RelatoriosFinanceiroTest, TheSummaryBalanceGroupsThePeriodAndItsTwoNetBalances) {
    // An empty period still returns one zero row for each of the three groups, so the screen and
    // the printout keep their layout.
    const QList<TLinhaBalanco> vazio = doBalancoResumido(QDate(2026, 3, 1), QDate(2026, 3, 31));
    ASSERT_EQ(vazio.size(), 3);
    for (const TLinhaBalanco& l : vazio) EXPECT_DOUBLE_EQ(l.Valor, 0) << l.Classificacao.toStdString();
    EXPECT_EQ(TextoSaldoComFiado(SaldosBalanco(vazio).ComFiado), s("SALDO LÍQ c/ FIADO = R$ 0,00"));
    EXPECT_EQ(TextoSaldoSemFiado(SaldosBalanco(vazio).SemFiado), s("SALDO LÍQ s/ FIADO = R$ 0,00"));

    cliente(5);
    vendaEm(1, "timestamp '2026-03-31 23:30'", 150);  // late on the last day
    // This sale belongs to customer 5 and its receivable below puts it under the credit sales, not
    // under the ordinary ones.
    vendaEm(2, "timestamp '2026-03-10 12:00'", 90, 5);
    vendaEm(3, "timestamp '2026-04-01 00:10'", 999);  // the next day
    receber(5, 2, 90, "timestamp '2026-03-10 12:00'");
    entrada(1, "E", "S", 30, "timestamp '2026-03-02 08:00'");
    entrada(2, "E", "C", 20, "timestamp '2026-03-03 08:00'");
    entrada(3, "S", "R", 15, "timestamp '2026-03-04 08:00'");
    entrada(4, "S", "D", 5, "timestamp '2026-03-04 09:00'");
    entrada(5, "E", "V", 150, "timestamp '2026-03-31 23:30'");
    entrada(6, "S", "D", 40, "timestamp '2026-03-04 09:00'");
    TestDatabase::Exec("UPDATE caixaitem SET id_cpagar = 1 WHERE item = 6");  // a paid payable: counted below
    // The payment enters the balance through the payable and its payment date. The linked shift
    // entry of 40 is left out of the other debits, or the same money would be counted twice.
    pagar(40, "timestamp '2026-03-01'", "timestamp '2026-03-04'", 7, 0, 40);
    TestDatabase::Exec("UPDATE cpagar SET data_pagamento = timestamp '2026-03-04 09:00'");

    const QList<TLinhaBalanco> l = doBalancoResumido(QDate(2026, 3, 1), QDate(2026, 3, 31));
    QStringList t;
    // Puts each row into one string, so that order, group, label and value are compared together.
    for (const TLinhaBalanco& x : l) t << x.Ordem + "|" + x.Tipo + "|" + x.Classificacao + "|" + QString::number(x.Valor);
    EXPECT_EQ(t, QStringList({s("1|[*] FIADO|VENDAS NO FIADO|90"), s("2|[+] RECEITA|VENDAS (EXCETO FIADO)|150"),
                              s("3|[+] RECEITA|SUPRIMENTOS|30"), s("4|[+] RECEITA|CRÉDITOS (TÍTULOS RECEBIDOS)|20"),
                              s("5|[-] DESPESA|OUTROS DÉBITOS|5"), s("5|[-] DESPESA|SANGRIAS|15"),
                              s("6|[-] DESPESA|DÉDITOS (TÍTULOS PAGOS)|40")}));
    const TSaldosBalanco b = SaldosBalanco(l);
    // Revenue is 150 + 30 + 20 = 200 and expense 5 + 15 + 40 = 60; credit sales add 90 to this
    // balance only.
    EXPECT_DOUBLE_EQ(b.ComFiado, 90 + 200 - 60);
    EXPECT_DOUBLE_EQ(b.SemFiado, 200 - 60);

    Relatorio::TRelatorio r;
    PreparaBalancoResumido(r, l, QDate(2026, 3, 1), QDate(2026, 3, 31));
    const QString pdf = textoPdf(r, QStringLiteral("balanco_resumido.pdf"));
    for (const char* e : {"BALANÇO RESUMIDO", "01/03/2026", "31/03/2026", "[*] FIADO", "[+] RECEITA", "[-] DESPESA",
                          "VENDAS (EXCETO FIADO)", "150,00", "200,00", "60,00", "SALDO LÍQ c/ FIADO = R$ 230,00",
                          "SALDO LÍQ s/ FIADO = R$ 140,00"})
        EXPECT_TRUE(pdf.contains(s(e))) << e << "\n" << pdf.toStdString();
    // The positions in the extracted text show the printed order of the groups, which the contains
    // checks above cannot.
    EXPECT_LT(pdf.indexOf(s("[*] FIADO")), pdf.indexOf(s("[+] RECEITA")));
    EXPECT_LT(pdf.indexOf(s("[+] RECEITA")), pdf.indexOf(s("[-] DESPESA")));
}

TEST_F(RelatoriosFinanceiroTest, TheChartsTakeTheirSeriesFromThePeriod) {
    anoSemeado();
    QDate ini, fim;
    // The reference day is in January, so the previous month must also step back a year.
    PeriodoFinanceiro(TPeriodoFinanceiro::MesAnterior, QDate(2025, 1, 15), ini, fim);
    EXPECT_EQ(ini, QDate(2024, 12, 1));
    EXPECT_EQ(fim, QDate(2024, 12, 31));
    PeriodoFinanceiro(TPeriodoFinanceiro::AnoAnterior, QDate(2025, 1, 15), ini, fim);
    EXPECT_EQ(fim, QDate(2024, 12, 31));
    // The month ends on its real last day, the 29th in a leap year.
    PeriodoFinanceiro(TPeriodoFinanceiro::MesAtual, QDate(2024, 2, 10), ini, fim);
    EXPECT_EQ(fim, QDate(2024, 2, 29));

    // Only the second-level account is offered as a family; neither its parent nor the five
    // accounts below it appear.
    const QList<TFatiaFinanceira> sinteticas = ContasSinteticasDespesa();
    ASSERT_EQ(sinteticas.size(), 1);
    EXPECT_EQ(sinteticas[0].Nome, "2.9 - GERAIS");
    QStringList fatias;
    // The last argument picks the family, and 0 takes them all.
    for (const TFatiaFinanceira& f : doDespesasPorConta(QDate(2025, 1, 1), QDate(2025, 3, 31), 0))
        fatias << f.Nome + "=" + QString::number(f.Valor);
    // Payables count by due date, so rent is 3 × 300 + 77 = 977. The slices run from the largest
    // down, and the cancelled 999 gives none.
    EXPECT_EQ(fatias, QStringList({"ALUGUEL=977", "ENERGIA=100", "IMPOSTOS=50"}));
    EXPECT_TRUE(doDespesasPorConta(QDate(2025, 1, 1), QDate(2025, 3, 31), 2).isEmpty());  // a family without payables

    const std::array<double, 12> vendas = doVendasMensais(2025, false), despesas = doDespesasMensais(2025);
    EXPECT_DOUBLE_EQ(vendas[0], 900);
    EXPECT_DOUBLE_EQ(vendas[2], 200);
    EXPECT_DOUBLE_EQ(vendas[11], 0);
    // The flag keeps the surcharge in, as in the statement: 1000 where the plain figure is 900.
    EXPECT_DOUBLE_EQ(doVendasMensais(2025, true)[0], 1000);
    EXPECT_DOUBLE_EQ(despesas[0], 50 + 300 + 77);
    // March holds the rent of 300 and the energy bill of 100.
    EXPECT_DOUBLE_EQ(despesas[2], 400);
    // A year without sales gives twelve zeros.
    for (double v : doVendasMensais(2031, false)) EXPECT_DOUBLE_EQ(v, 0);
}

// ---------------------------------------------------------------- credit calendar

TEST_F(RelatoriosFinanceiroTest, TheCalendarLandsCardCreditsOnTheirDayAgainstThePayables) {
    const TMesPrevisao agosto = doMesPrevisao(2026, 8);  // starts on a Saturday
    // Weeks start on Sunday, so six empty cells precede the 1st. The list ends with the month and
    // is not filled up to whole weeks.
    ASSERT_EQ(agosto.Celulas.size(), 6 + 31);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(agosto.Celulas[i].Dia, 0);
    EXPECT_EQ(agosto.Celulas[6].Dia, 1);
    EXPECT_EQ(agosto.Titulo, s("PREVISÃO DE CRÉDITOS x DESPESAS EM AGOSTO / 2026"));
    EXPECT_EQ(doMesPrevisao(2026, 3).Titulo, s("PREVISÃO DE CRÉDITOS x DESPESAS EM MARÇO / 2026"));
    EXPECT_EQ(doMesPrevisao(2026, 3).Celulas.first().Dia, 1);  // 1 March 2026 is a Sunday

    forma(1, "DINHEIRO");
    forma(2, "DEBITO", 1, 2.5);
    forma(3, "CREDITO", 30, 0);
    vendaEm(1, "timestamp '2026-03-10 20:00'", 100);
    vendaEm(2, "timestamp '2026-02-18 20:00'", 60);
    entrada(1, "E", "V", 100, "timestamp '2026-03-10 20:00'", 2, 1);
    // 40 less 2.5 % is 39, and it arrives one day later, on the 20th.
    entrada(2, "E", "V", 40, "timestamp '2026-03-19 20:00'", 2, 1);
    entrada(3, "E", "V", 60, "timestamp '2026-02-18 20:00'", 3, 2);  // lands on 20 March too
    entrada(4, "E", "V", 500, "timestamp '2026-03-10 20:00'", 1, 1);  // cash: never a forecast
    pagar(30, "timestamp '2026-03-01'", "timestamp '2026-03-20'", 4);
    // Open and paid payables both count on their due date, here 30 + 70 = 100; the cancelled 900
    // below does not.
    pagar(70, "timestamp '2026-03-01'", "timestamp '2026-03-20'", 7, 0, 70);
    pagar(900, "timestamp '2026-03-01'", "timestamp '2026-03-20'", 2);

    const TMesPrevisao m = doMesPrevisao(2026, 3);
    ASSERT_EQ(m.Celulas.size(), 31);
    EXPECT_DOUBLE_EQ(m.Celulas[10].Valor, 97.5);  // the 11th
    EXPECT_DOUBLE_EQ(m.Celulas[9].Valor, 0);
    EXPECT_DOUBLE_EQ(m.Celulas[19].Valor, 39 + 60);
    EXPECT_DOUBLE_EQ(m.Celulas[19].ValorDebito, 100);
    // Credits of 97.5 and 99 against 100 of payables leave 96.5 for the month.
    EXPECT_DOUBLE_EQ(m.Saldo, 97.5 + 99 - 100);
    QStringList creditos, despesas;
    for (const TFatiaFinanceira& f : doCreditosDoDia(QDate(2026, 3, 20))) creditos << f.Nome + "=" + QString::number(f.Valor);
    for (const TFatiaFinanceira& f : doDespesasDoDia(QDate(2026, 3, 20))) despesas << f.Nome + "=" + QString::number(f.Valor);
    // The lists of a day are ordered by amount, largest first, and show credits after the fee.
    EXPECT_EQ(creditos, QStringList({"CREDITO=60", "DEBITO=39"}));
    EXPECT_EQ(despesas, QStringList({"CONTA 70=70", "CONTA 30=30"}));
}

// ---------------------------------------------------------------- customer account reports

TEST_F(RelatoriosFinanceiroTest, TheCustomerAccountReportsListTheirKindOfMovement) {
    TestDatabase::Exec("INSERT INTO usuarios (usu_001, usu_002, usu_003) VALUES (7, 'ANA', 'ana')");
    cliente(5, -30, 200, true, 45, "MARIA");
    // The third movement is not a manual entry, so the type 0 report must leave it out although
    // its date and customer match.
    TestDatabase::Exec("INSERT INTO movimentocontacliente (id_empresa, id_cliente, id_usuario, valor, tipo_movimento, "
                       "observacao, data, lancamento_manual) VALUES "
                       "(1, 5, 7, 50, 'E', sp_strtobytea('DEPOSITO'), timestamp '2026-01-10 10:00', true), "
                       "(1, 5, 7, 5, 'S', sp_strtobytea('AJUSTE'), timestamp '2026-01-11 10:00', true), "
                       "(1, 5, 7, 99, 'E', sp_strtobytea('Pagamento de conta '), timestamp '2026-01-12 10:00', false)");
    produto({1, QStringLiteral("101")});
    produto({2, QStringLiteral("102")});
    vendaEm(20, "timestamp '2026-02-03 12:00'", 30, 5);
    vendaEm(21, "timestamp '2026-01-20 12:00'", 20, 5);
    // Sale 20 has only product 2, while sale 21 has both. Grouping by date and grouping by product
    // therefore give different layouts of the same three lines.
    linha(20, 1, 2, 2, 20);
    linha(21, 1, 1, 1, 10);
    linha(21, 2, 2, 1, 10);
    TestDatabase::Exec("UPDATE vendaitem SET ite_003 = 10");
    receber(5, 20, 30, "timestamp '2026-02-03 12:00'");
    receber(5, 21, 20, "timestamp '2026-01-20 12:00'");

    Relatorio::TRelatorio r;
    const QDate ini(2026, 1, 1), fim(2026, 2, 28);
    // The arguments are the report type, the code as typed, the customer found for it and the
    // period. The same r is prepared again for each type below.
    PreparaRelatorioContaCliente(r, 0, QStringLiteral("5"), 5, ini, fim);
    QString t = textoPdf(r, QStringLiteral("conta_cliente_0.pdf"));
    for (const char* e : {"RELATÓRIO DE MOVIMENTO CONTA DO CLIENTE", "MARIA", "45,00", "200,00", "DEPOSITO", "AJUSTE",
                          "TOTAL Crédito", "TOTAL Débito", "ANA", "Página 1 de 1"})
        EXPECT_TRUE(t.contains(s(e))) << e << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Pagamento de conta"))) << t.toStdString();

    PreparaRelatorioContaCliente(r, 1, QStringLiteral("5"), 5, ini, fim);
    t = textoPdf(r, QStringLiteral("conta_cliente_1.pdf"));
    EXPECT_TRUE(t.contains(s("(Agrupado por Data)")));
    EXPECT_TRUE(t.contains(s("01/01/2026 À 28/02/2026")));
    // Both dates must be present before their order is compared: indexOf gives −1 for missing
    // text, which would pass as the earlier one.
    ASSERT_TRUE(t.contains(QStringLiteral("20/01/2026")) && t.contains(QStringLiteral("03/02/2026"))) << t.toStdString();
    EXPECT_LT(t.indexOf(QStringLiteral("20/01/2026")), t.indexOf(QStringLiteral("03/02/2026")));

    PreparaRelatorioContaCliente(r, 2, QStringLiteral("5"), 5, ini, fim);
    t = textoPdf(r, QStringLiteral("conta_cliente_2.pdf"));
    EXPECT_TRUE(t.contains(s("(Agrupado por Produto)")));
    EXPECT_TRUE(t.contains(s("CÓDIGO:")));
    // Products follow in the order of their codes, although the more recent sale has only the
    // second.
    EXPECT_LT(t.indexOf(QStringLiteral("101")), t.indexOf(QStringLiteral("102")));
    EXPECT_TRUE(t.contains(QStringLiteral("TOTAL"))) << t.toStdString();

    // Type 3: the sales paid with store credit (a debit movement of the sale).
    TestDatabase::Exec("INSERT INTO movimentocontacliente (id_empresa, id_cliente, id_usuario, valor, tipo_movimento, data, "
                       "id_venda, lancamento_manual) VALUES (1, 5, 7, 20, 'S', timestamp '2026-01-20 12:00', 21, false)");
    // Sale 21 now has a debit movement linked to it and sale 20 has none, so the date of sale 20
    // must not appear in the text.
    PreparaRelatorioContaCliente(r, 3, QStringLiteral("5"), 5, ini, fim);
    t = textoPdf(r, QStringLiteral("conta_cliente_3.pdf"));
    for (const char* e : {"RELATÓRIO - CONSUMO DE CRÉDITO DETALHADO", "SALDO EM CRÉDITO", "01/01/2026 até 28/02/2026",
                          "VENDA:", "21", "TOTAL DA VENDA", "TOTAL GERAL"})
        EXPECT_TRUE(t.contains(s(e))) << e << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("03/02/2026"))) << t.toStdString();

    EXPECT_EQ(NomeClienteContaCliente(5), "MARIA");
    // An unknown code gives an empty name and no error.
    EXPECT_EQ(NomeClienteContaCliente(999), "");
    struct Caso {
        const char* campo;
        int codigo;
        QDate de;
        const char* texto;
    };
    // The third case has a valid customer, but its period starts on 1 February and the manual
    // movements are all from January.
    const Caso casos[] = {{"", 0, ini, "Informe um Cliente !"},
                          {"  ", 0, ini, "Informe um Cliente !"},
                          {"5", 5, QDate(2026, 2, 1), "Sem dados para exibir !"}};
    for (const Caso& c : casos) {
        // Cleared each time, so that the message of the previous case cannot pass for this one.
        dialogs.Clear();
        // The user is told first and EAbort then stops the caller, so no empty report goes on to
        // be printed.
        EXPECT_THROW(PreparaRelatorioContaCliente(r, 0, QString::fromUtf8(c.campo), c.codigo, c.de, fim), EAbort);
        EXPECT_EQ(dialogs.LastTitle(), "ALERTA");
        EXPECT_EQ(dialogs.LastText(), s(c.texto));
    }
}

}  // namespace
}  // namespace zunfo::test
