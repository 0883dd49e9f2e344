// The sales charts over the month of sales: the six analyses of the pie with the settled-sale
// rule, revenue per month, day and hour, and the revenue dashboard's indicators and charts,
// each against the test's own SQL; then the screens: analysis rules, warnings, redraws,
// printing, the dashboard's steps and their error tag.
#include "ExtrasGraficos.h"
#include "RelatoriosBanco.h"

#include "core/Dialog.Sistema.h"
#include "core/uSessao.h"
#include "reports/forms/uGraficosVendasForms.h"
#include "reports/forms/uRelatoriosGradeForms.h"
#include "reports/uGraficosVendas.h"
#include "support/ScriptedResponder.h"
#include "ui/ModalDriver.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtCharts/QBarSeries>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>

using namespace zunfo;
using namespace zunfo::reports;

namespace zunfo::test {

namespace {

// The fixture gives the tests two helpers and two SQL fragments. The expected list is read with
// sql from a hand-written statement, and both it and the list from the class under test go through
// texto, so one string comparison covers codes, labels, values and row order. Both fragments refer
// to the sales table by the alias v, so a statement that uses them must name it so.
class GraficosVendas : public RelatoriosGraficos {
protected:
    static QList<TPontoGrafico> sql(const QString& s) {
        QList<TPontoGrafico> r;
        for (const QSqlRecord& l : linhas(s)) r << TPontoGrafico{l.value(0).toString(), l.value(1).toString(), l.value(2).toDouble()};
        return r;
    }
    // Values are printed with four decimals, so rounding noise from sums of doubles does not fail
    // a comparison: 5 and 5.00000001 both read 5.0000. An empty list gives an empty string, so two
    // empty lists compare equal; tests that rely on having data check for that separately.
    static QString texto(const QList<TPontoGrafico>& p) {
        QStringList t;
        for (const TPontoGrafico& x : p) t << QStringLiteral("%1|%2|%3").arg(x.codigo, x.rotulo).arg(x.valor, 0, 'f', 4);
        return t.join(QLatin1Char('\n'));
    }
    // The May rows of company 1 that the test's statements read.
    static constexpr const char* kMaio = " v.emp_001 = 1 and v.sit_001 = 1 and v.ven_004 >= '2026-05-01' and v.ven_004 < '2026-06-01' ";
    // The settled-sale rule: some cash entry of company 1 points to the sale, and its register
    // exists in the same company. It is an "in" test and not a join, so a sale received in two
    // registers still gives one row and its amounts are not doubled.
    static constexpr const char* kPagas =
        " and v.ven_001 in (select ci.id_venda from caixaitem ci join caixa cx on cx.id_caixa = ci.id_caixa "
        "and cx.id_empresa = ci.id_empresa where ci.id_empresa = 1) ";
};

// ---------------------------------------------------------------- the six analyses

TEST_F(GraficosVendas, EveryAnalysisMatchesItsOwnStatementForChannelsMeasuresAndCategory) {
    // Each row picks the analysis, channel letter, measure (false for quantity, true for value),
    // category and row limit. An empty channel and category 0 mean no condition. The small limits
    // of 1, 2 and 3 test the cut, which also depends on the order of tied rows.
    struct Caso {
        int analise;
        const char* canal;
        bool valor;
        int categoria;
        int registros;
    } casos[] = {{0, "", false, 0, 20}, {0, "M", true, 0, 20}, {0, "", false, 2, 20}, {0, "", true, 0, 2},
                 {1, "", false, 0, 20}, {1, "D", true, 1, 3},  {2, "", false, 0, 20}, {2, "D", true, 0, 20},
                 {3, "", true, 0, 20},  {3, "C", true, 0, 2},  {4, "", false, 0, 20}, {4, "M", true, 0, 20},
                 {5, "", false, 0, 20}, {5, "D", true, 0, 1}};
    for (const Caso& c : casos) {
        const QString canal = QString::fromLatin1(c.canal);
        // An empty channel must add no text at all; a condition on '' would match only sales whose
        // channel is the empty string.
        const QString cond = canal.isEmpty() ? QString() : QStringLiteral(" and v.ven_024 = '%1' ").arg(canal);
        QString esperado;
        const QString medida = c.valor ? QStringLiteral("i.ite_005") : QStringLiteral("i.ite_002");
        switch (c.analise) {
        case 0:
        case 1:
            // Analyses 0 and 1 share this statement and differ only in direction: 0 ranks the best
            // sellers first, 1 the worst. Ties are ordered by product code, so the limit cuts at
            // the same row on both sides. Lines count from status 4 upwards, unlike the profit
            // analysis, which takes status 4 alone.
            esperado = QStringLiteral("select m.mat_004, substr(m.mat_003, 1, 25), sum(%1) from venda v join vendaitem i "
                                      "on i.ven_001 = v.ven_001 and i.emp_001 = v.emp_001 join materiais m on m.mat_001 = "
                                      "i.mat_001 and m.emp_001 = 1 where i.sit_001 >= 4 and")
                           .arg(medida) +
                       kMaio + kPagas + cond +
                       (c.categoria ? QStringLiteral(" and m.cat_001 = %1").arg(c.categoria) : QString()) +
                       QStringLiteral(" group by 1, 2 order by 3 %1, 1 limit %2").arg(c.analise ? "asc" : "desc").arg(c.registros);
            break;
        case 2:
            // Customers are grouped by code and full name before the label is cut to 20
            // characters, so two customers whose cut labels look alike stay separate points. The
            // amount is the sale's own ven_009, not a sum of its lines, so no join to the lines
            // may be added here: it would repeat the amount for each line.
            esperado = QStringLiteral("select '', substr(k.cli_001 || ' ' || k.cli_002, 1, 20), %1 from venda v join clientes "
                                      "k on k.cli_001 = v.cli_001 and k.emp_001 = 1 where")
                           .arg(c.valor ? "sum(v.ven_009)" : "count(*)") +
                       kMaio + kPagas + cond + QStringLiteral(" group by k.cli_001, k.cli_002 order by 3 desc, k.cli_001 limit %1").arg(c.registros);
            break;
        case 3:
            // Profit leaves out kPagas on purpose of the rule being tested: a finished sale counts
            // here even when nobody has received it. The value is the lines' amount less their
            // cost, and the measure of the case plays no part in the statement.
            esperado = QStringLiteral("select m.mat_004, substr(m.mat_003, 1, 25), sum(i.ite_005) - sum(i.valor_custo) from venda v "
                                      "join vendaitem i on i.ven_001 = v.ven_001 and i.emp_001 = v.emp_001 join materiais m on "
                                      "m.mat_001 = i.mat_001 and m.emp_001 = 1 where i.sit_001 = 4 and") +
                       kMaio + cond + QStringLiteral(" group by 1, 2 order by 3 desc, 1 limit %1").arg(c.registros);
            break;
        case 4:
            // A sale with a delivery fee goes to its courier. Without one it goes to the user on
            // its first line (ite_001 = 1), and without that to the empty name. The figure is the
            // fee ven_008 or the number of sales, and sales with no fee are left out by the first
            // condition.
            esperado = QStringLiteral("select '', coalesce((select usu_002 from usuarios where usu_001 = v.id_entregador), "
                                      "(select u.usu_002 from vendaitem i join usuarios u on u.usu_001 = i.gar_001 where "
                                      "i.ven_001 = v.ven_001 and i.emp_001 = 1 and i.ite_001 = 1), '') as quem, %1 from venda v "
                                      "where v.ven_008 > 0 and")
                           .arg(c.valor ? "sum(v.ven_008)" : "count(*)") +
                       kMaio + kPagas + cond + QStringLiteral(" group by quem order by 3 desc, 2 limit %1").arg(c.registros);
            break;
        case 5:
            // This analysis reads the cash entries themselves, so a sale paid in two ways adds to
            // both methods and kPagas is not needed. The statement has no limit even though the
            // cases carry a row count: with the last case's count of 1, a list cut to one row
            // would differ as soon as deliveries were paid by two methods.
            esperado = QStringLiteral("select '', substr(f.for_002, 1, 20), %1 from caixaitem ci join venda v on v.ven_001 = "
                                      "ci.id_venda and v.emp_001 = 1 join formapgto f on f.for_001 = ci.id_formapgto and "
                                      "f.emp_001 = 1 where ci.id_empresa = 1 and ci.classificacao = 'V' and")
                           .arg(c.valor ? "sum(ci.valor)" : "count(*)") +
                       kMaio + cond + QStringLiteral(" group by 2 order by 3 desc, 2");
            break;
        }
        // The filter's end date is inclusive. 31 May here matches "before 1 June" in the
        // statements, so sales made late on the last day count too.
        TFiltroGraficoVendas f;
        f.analise = c.analise;
        f.inicio = QDate(2026, 5, 1);
        f.fim = QDate(2026, 5, 31);
        f.canal = canal;
        f.valor = c.valor;
        f.categoria = c.categoria;
        f.registros = c.registros;
        const QList<TPontoGrafico> obtido = TGraficoVendasAnalise::Pontos(f);
        // Without this check a case that finds nothing on either side would pass the comparison
        // below.
        EXPECT_FALSE(obtido.isEmpty()) << c.analise << " " << c.canal;
        EXPECT_EQ(texto(obtido), texto(sql(esperado))) << c.analise << " " << c.canal << " " << c.valor;
    }
}

// Unpaid finished sales of 17 May (nobody received them): one holds a product of its own, the
// other adds lines of products the paid sales sell too. Neither changes the rankings, and the
// product of its own never shows, whatever the measure; another company's paid sale of the same
// numbers does not count either.
TEST_F(GraficosVendas, UnpaidSalesNeverReachTheRankingsEvenWithAProductOfTheirOwn) {
    TestDatabase::Exec("insert into materiais (mat_001, emp_001, mat_003, mat_004, cat_001) values "
                       "(990, 1, 'SO FIADO', '990', 1), (990, 2, 'SO FIADO', '990', 1) on conflict do nothing");
    // Sale number 9901 exists in both companies with different amounts. A lookup by sale number
    // alone would mix them up, so the company has to be part of each join and of the settled-sale
    // rule.
    TestDatabase::Exec("insert into venda (ven_001, emp_001, sit_001, ven_004, ven_009, ven_024) values "
                       "(9901, 1, 1, '2026-05-17 20:00', 70, 'D'), (9902, 1, 1, '2026-05-17 21:00', 9, 'D'), "
                       "(9901, 2, 1, '2026-05-17 20:00', 500, 'D')");
    // Company 1 gets 7 units of product 990 in sale 9901 and 3 units of its lowest-numbered sold
    // product in 9902. Company 2 gets 50 units of 990. If the unpaid sales leaked in, 990 would
    // appear and the other product would be 3 units too high.
    TestDatabase::Exec("insert into vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, ite_005, sit_001) "
                       "select 1, 9901, 1, 990, 7, 10, 70, 4 union all select 1, 9902, 1, mat_001, 3, 3, 9, 4 "
                       "from (select min(mat_001) as mat_001 from vendaitem where emp_001 = 1) m "
                       "union all select 2, 9901, 1, 990, 50, 10, 500, 4");
    TestDatabase::Exec("insert into caixa (id_caixa, id_empresa, id_situacao, data_abertura) values "
                       "(9901, 2, 4, '2026-05-17 08:00') on conflict do nothing");
    // Only company 2's sale 9901 is received. If the payment check ignored the company, this entry
    // would also settle company 1's sale of the same number and bring its product into the
    // ranking.
    TestDatabase::Exec("insert into caixaitem (id_empresa, id_caixa, item, tipo_movimento, valor, data, classificacao, "
                       "id_venda) values (2, 9901, 1, 'E', 500, '2026-05-17 20:30', 'V', 9901)");
    // Both measures and both directions are tried, because a product could stay out of one ranking
    // merely by its place in it.
    for (const bool valor : {false, true})
        for (const int analise : {0, 1}) {
            TFiltroGraficoVendas f;
            f.analise = analise;
            f.inicio = QDate(2026, 5, 1);
            f.fim = QDate(2026, 5, 31);
            f.valor = valor;
            // The limit is far above the fixture's needs and the expected statement has none, so a
            // product missing from the list was excluded by the rule and not cut off by the count.
            f.registros = 500;
            const QString obtido = texto(TGraficoVendasAnalise::Pontos(f));
            EXPECT_FALSE(obtido.contains(QStringLiteral("SO FIADO"))) << analise << valor;
            const QString esperado =
                QStringLiteral("select m.mat_004, substr(m.mat_003, 1, 25), sum(%1) from venda v join vendaitem i "
                               "on i.ven_001 = v.ven_001 and i.emp_001 = v.emp_001 join materiais m on m.mat_001 = "
                               "i.mat_001 and m.emp_001 = 1 where i.sit_001 >= 4 and")
                    .arg(valor ? QStringLiteral("i.ite_005") : QStringLiteral("i.ite_002")) +
                kMaio + kPagas + QStringLiteral(" group by 1, 2 order by 3 %1, 1").arg(analise ? "asc" : "desc");
            EXPECT_EQ(obtido, texto(sql(esperado))) << analise << valor;
        }
}

// Two sales carry this test: 1601 of 17 May, received in two registers, and 1600 of 16 May,
// finished but never received. One filter object is reused throughout, so each block depends on
// the dates, channel and measure the previous one left behind.
TEST_F(GraficosVendas, ASaleReceivedInTwoRegistersCountsOnceAndAnUnpaidSaleOnlyInProfit) {
    TFiltroGraficoVendas f;
    f.inicio = QDate(2026, 5, 17);
    f.fim = QDate(2026, 5, 17);
    f.canal = QStringLiteral("D");
    // 1601 alone on that day's deliveries: two pizzas and a can, once.
    f.analise = 0;
    f.registros = 20;
    QList<TPontoGrafico> p = TGraficoVendasAnalise::Pontos(f);
    // Looks a point up by its label and gives -1 when there is none. That keeps a missing point
    // apart from one whose value is 0, and the checks below use -1.0 to mean "not in the chart".
    const auto valorDe = [](const QList<TPontoGrafico>& l, const QString& rotulo) {
        for (const TPontoGrafico& x : l)
            if (x.rotulo == rotulo) return x.valor;
        return -1.0;
    };
    // Sale 1601 brings 2 pizzas and the other deliveries of the day are counted from the database.
    // The count adds 1 per line, so it equals the chart's quantity as long as those lines sell one
    // unit each. Had the two registers repeated the sale, its share would be 4 instead of 2.
    EXPECT_EQ(valorDe(p, QStringLiteral("PIZZA CALABRESA")), 2 + somaSql("select count(*) from vendaitem i join venda v on "
                                                                          "v.ven_001 = i.ven_001 and v.emp_001 = i.emp_001 where "
                                                                          "v.emp_001 = 1 and v.ven_024 = 'D' and v.sit_001 = 1 and "
                                                                          "date(v.ven_004) = '2026-05-17' and i.mat_001 = 1 and "
                                                                          "i.sit_001 = 4 and v.ven_001 <> 1601"));
    EXPECT_EQ(valorDe(p, QStringLiteral("LATA AVULSA")), 1);
    f.analise = 2;
    p = TGraficoVendasAnalise::Pontos(f);
    // With the measure on quantity, the customer's point is a number of sales. A join to the two
    // cash entries would count 1601 twice and exceed the plain count from the sales table.
    EXPECT_EQ(valorDe(p, QStringLiteral("2 JOÃO DA SILVA")),
              somaSql("select count(*) from venda where emp_001 = 1 and sit_001 = 1 and ven_024 = 'D' and cli_001 = 2 "
                      "and date(ven_004) = '2026-05-17'"));
    f.analise = 4;
    f.canal.clear();
    f.valor = true;
    p = TGraficoVendasAnalise::Pontos(f);
    EXPECT_EQ(valorDe(p, QStringLiteral("CAIO")), 5.0);  // the courier, not the waiter ANA of its first line
    f.valor = false;
    EXPECT_EQ(valorDe(TGraficoVendasAnalise::Pontos(f), QStringLiteral("CAIO")), 1.0);
    f.analise = 5;  // the entries themselves: both halves
    // Rows are joined by line breaks, so breaks plus one is the number of points when the list is
    // not empty. Two points means that the sale's two entries, one per method, both show.
    EXPECT_EQ(texto(TGraficoVendasAnalise::Pontos(f)).count(QLatin1Char('\n')) + 1, 2);

    // 1600: no cash entry, so MASSA PRONTA shows only in the profit pie.
    f.inicio = f.fim = QDate(2026, 5, 16);
    f.canal = QStringLiteral("M");
    // The same product is looked up in the two rankings and in the profit. Analyses 0 and 1
    // require a cash entry and must give -1, while analysis 3 does not and must give the profit of
    // 5.
    for (int a : {0, 1, 3}) {
        f.analise = a;
        f.valor = a == 3;
        EXPECT_EQ(valorDe(TGraficoVendasAnalise::Pontos(f), QStringLiteral("MASSA PRONTA")), a == 3 ? 5.0 : -1.0) << a;
    }
    f.analise = 2;
    EXPECT_EQ(valorDe(TGraficoVendasAnalise::Pontos(f), QStringLiteral("2 JOÃO DA SILVA")), -1.0);
    f.analise = 3;
    // The totals follow the same rule as the profit pie: finished sales, lines of status 4, paid
    // or not. Both expected sums therefore leave the payment condition out, and the profit is the
    // amount sold less the cost of the same lines.
    const auto t = TGraficoVendasAnalise::TotaisLucro(f);
    EXPECT_DOUBLE_EQ(t.vendidos, somaSql("select sum(i.ite_005) from vendaitem i join venda v on v.ven_001 = i.ven_001 and "
                                         "v.emp_001 = i.emp_001 where v.emp_001 = 1 and v.sit_001 = 1 and i.sit_001 = 4 and "
                                         "v.ven_024 = 'M' and date(v.ven_004) = '2026-05-16'"));
    EXPECT_DOUBLE_EQ(t.lucro, t.vendidos - somaSql("select sum(i.valor_custo) from vendaitem i join venda v on v.ven_001 = "
                                                   "i.ven_001 and v.emp_001 = i.emp_001 where v.emp_001 = 1 and v.sit_001 = 1 "
                                                   "and i.sit_001 = 4 and v.ven_024 = 'M' and date(v.ven_004) = '2026-05-16'"));
}

TEST_F(GraficosVendas, AnalysisRulesLockProfitToValueAndLimitCategoryAndCount) {
    struct Caso {
        int analise;
        // Only analysis 3 locks the measure and shows totals, only 0 and 1 take a category, and
        // only 5 ignores the number of rows. The screen test further down sees the same rules as
        // enabled, disabled and hidden controls.
        bool travada, categoria, registros, totais;
    } casos[] = {{0, false, true, true, false},  {1, false, true, true, false},  {2, false, false, true, false},
                 {3, true, false, true, true},   {4, false, false, true, false}, {5, false, false, false, false}};
    for (const Caso& c : casos) {
        const TRegrasAnalise r = RegrasAnalise(c.analise);
        EXPECT_EQ(r.medidaTravada, c.travada) << c.analise;
        EXPECT_EQ(r.categoria, c.categoria) << c.analise;
        EXPECT_EQ(r.registros, c.registros) << c.analise;
        EXPECT_EQ(r.totais, c.totais) << c.analise;
    }
    // Only the fixed letters become a condition.
    EXPECT_EQ(CondicaoCanalGrafico(QStringLiteral("D")), QStringLiteral(" and v.ven_024 = 'D'"));
    // Text that is not exactly one of the known letters gives an empty condition, which is the
    // same as asking for all channels; it is not copied into the statement.
    EXPECT_TRUE(CondicaoCanalGrafico(QStringLiteral("D' or '1'='1")).isEmpty());
}

// ---------------------------------------------------------------- per month, day and hour

TEST_F(GraficosVendas, MonthlyDailyAndSumsMatchTheirStatementsPerShiftAndFees) {
    // Shifts 0 to 3 are compared with the opening period of the register, and 4 means no shift
    // condition.
    for (int turno : {0, 1, 2, 3, 4}) {
        for (bool taxas : {false, true}) {
            TFiltroSerieVendas f;
            f.inicio = QDate(2026, 4, 1);
            f.fim = QDate(2026, 6, 30);
            f.turno = turno;
            f.taxas = taxas;
            // ven_009 includes the fee ven_008, so the figure without fees is the difference. For
            // a sale of 50 with a fee of 5 the chart shows 50 with fees and 45 without.
            const QString valor = taxas ? QStringLiteral("sum(v.ven_009)") : QStringLiteral("sum(v.ven_009 - v.ven_008)");
            // The shift belongs to the register in which the sale was opened, so the inner join
            // leaves out a sale without one even when no shift is chosen. Registers are matched
            // within the sale's own company, but no company is fixed: these expected figures add
            // the sales of all companies, unlike the hourly chart's.
            const QString base = QStringLiteral(" from venda v join caixa c on c.id_caixa = v.id_caixa_abertura and "
                                                "c.id_empresa = v.emp_001 where v.sit_001 = 1 and v.ven_004 >= '2026-04-01' "
                                                "and v.ven_004 < '2026-07-01'") +
                                 (turno < 4 ? QStringLiteral(" and c.periodo_abertura = %1").arg(turno) : QString());
            // Points are grouped and ordered by year and month, and the short month name is only
            // the label. The expected case lists just April to June, so the filter's dates cannot
            // be widened without adding names to it.
            EXPECT_EQ(texto(TGraficoVendasMensal::PorMes(f)),
                      texto(sql(QStringLiteral("select to_char(v.ven_004, 'YYYYMM'), case extract(month from v.ven_004) "
                                               "when 4 then 'ABR' when 5 then 'MAI' when 6 then 'JUN' end, %1")
                                    .arg(valor) +
                                base + QStringLiteral(" group by 1, 2 order by 1"))))
                << turno << taxas;
            EXPECT_EQ(texto(TGraficoVendasMensal::PorDia(f)),
                      texto(sql(QStringLiteral("select to_char(v.ven_004, 'YYYYMMDD'), to_char(v.ven_004, 'DD/MM'), %1").arg(valor) +
                                base + QStringLiteral(" group by 1, 2 order by 1"))))
                << turno << taxas;
            const TSomaVendas s = TGraficoVendasMensal::Soma(f);
            // An aggregate without "group by" returns one row even when no sale matches, so
            // linha[0] exists for each shift; coalesce turns its null sum into 0.
            const auto linha = linhas(QStringLiteral("select coalesce(%1, 0), count(*)").arg(valor) + base);
            EXPECT_DOUBLE_EQ(s.total, linha[0].value(0).toDouble());
            EXPECT_EQ(s.quantidade, linha[0].value(1).toInt());
            // The average must be 0 when there are no sales, since dividing 0 by 0 would give NaN,
            // which equals nothing.
            EXPECT_DOUBLE_EQ(s.ticket, s.quantidade ? s.total / s.quantidade : 0);
        }
    }
    // A shift with no register: nothing, and a ticket of zero.
    TFiltroSerieVendas vazio;
    vazio.inicio = QDate(2026, 5, 1);
    vazio.fim = QDate(2026, 5, 31);
    // The loop above already runs shift 2, but two empty results compare equal there. These checks
    // state outright that the lists are empty and the average is zero.
    vazio.turno = 2;
    EXPECT_TRUE(TGraficoVendasMensal::PorMes(vazio).isEmpty());
    const TSomaVendas s = TGraficoVendasMensal::Soma(vazio);
    EXPECT_EQ(s.quantidade, 0);
    EXPECT_EQ(s.ticket, 0);
}

TEST_F(GraficosVendas, DaysAcrossAYearEndKeepDateOrderAndTwoYearsStayApart) {
    // Sale 1703 is inserted last but falls between 1700 and 1701, so insertion order cannot pass
    // for date order. All four sales are opened in register 3, because the series leave out sales
    // without an opening register.
    TestDatabase::Exec("insert into venda (ven_001, emp_001, sit_001, ven_004, ven_008, ven_009, ven_024, id_caixa_abertura) "
                       "values (1700, 1, 1, '2025-12-30 20:00', 0, 10, 'B', 3), (1701, 1, 1, '2026-01-02 20:00', 0, 20, 'B', 3), "
                       "(1702, 1, 1, '2026-12-30 20:00', 0, 30, 'B', 3), (1703, 1, 1, '2025-12-31 09:00', 0, 5, 'B', 3)");
    TFiltroSerieVendas f;
    f.inicio = QDate(2025, 12, 1);
    f.fim = QDate(2026, 1, 31);
    f.taxas = true;
    const QList<TPontoGrafico> virada = TGraficoVendasMensal::PorDia(f);
    ASSERT_EQ(virada.size(), 3);
    // Ordered by label, "02/01" would come first. The order has to come from the full date,
    // 20251230, 20251231, 20260102, with the label used only for display.
    EXPECT_EQ(virada[0].rotulo, QStringLiteral("30/12"));
    EXPECT_EQ(virada[1].rotulo, QStringLiteral("31/12"));
    EXPECT_EQ(virada[2].rotulo, QStringLiteral("02/01"));
    const QList<TPontoGrafico> meses = TGraficoVendasMensal::PorMes(f);
    ASSERT_EQ(meses.size(), 2);
    EXPECT_EQ(meses[0].rotulo, QStringLiteral("DEZ"));
    // December joins sales 1700 and 1703, 10 + 5 = 15. Sale 1702 is of December 2026 and outside
    // this range.
    EXPECT_EQ(meses[0].valor, 15);
    EXPECT_EQ(meses[1].rotulo, QStringLiteral("JAN"));

    f.fim = QDate(2026, 12, 31);
    const QList<TPontoGrafico> anos = TGraficoVendasMensal::PorDia(f);
    ASSERT_GE(anos.size(), 4);
    // Both ends of the list are labelled "30/12", one of 2025 and one of 2026. Grouping by the
    // label would merge them into a single point of 40; grouping by the full date keeps 10 first
    // and 30 last.
    EXPECT_EQ(anos.first().rotulo, QStringLiteral("30/12"));
    EXPECT_EQ(anos.first().valor, 10);
    EXPECT_EQ(anos.last().rotulo, QStringLiteral("30/12"));
    EXPECT_EQ(anos.last().valor, 30);
}

TEST_F(GraficosVendas, HoursAddTheDaysOfThePeriodPerChannelAndFees) {
    for (const char* canal : {"", "M", "D", "P"}) {
        for (bool taxas : {false, true}) {
            TFiltroSerieVendas f;
            f.inicio = QDate(2026, 5, 1);
            f.fim = QDate(2026, 5, 31);
            f.canal = QString::fromLatin1(canal);
            f.taxas = taxas;
            // The hour is padded to two digits so that ordering it as text follows the clock: "09"
            // comes before "17", whereas "9" would come after it. There is no join to a register
            // here, so sales without one count, and the statement keeps to company 1.
            const QString esperado =
                QStringLiteral("select lpad(extract(hour from ven_004)::text, 2, '0'), lpad(extract(hour from ven_004)::text, 2, "
                               "'0') || ':00', sum(ven_009%1) from venda where emp_001 = 1 and sit_001 = 1 and ven_004 >= '2026-05-01' and "
                               "ven_004 < '2026-06-01'%2 group by 1, 2 order by 1")
                    .arg(taxas ? "" : " - ven_008",
                         f.canal.isEmpty() ? QString() : QStringLiteral(" and ven_024 = '%1'").arg(f.canal));
            EXPECT_EQ(texto(TGraficoVendaPorHorario::PorHora(f)), texto(sql(esperado))) << canal << taxas;
        }
    }
    // The deliveries of the month all open at 17:00: one point holding every day's.
    TFiltroSerieVendas d;
    d.inicio = QDate(2026, 5, 1);
    d.fim = QDate(2026, 5, 31);
    d.canal = QStringLiteral("D");
    d.taxas = true;
    // Stays 0 if the chart has no 17:00 point, and the comparison with the database sum then
    // fails.
    double dezessete = 0;
    for (const TPontoGrafico& p : TGraficoVendaPorHorario::PorHora(d))
        if (p.rotulo == QStringLiteral("17:00")) dezessete = p.valor;
    EXPECT_DOUBLE_EQ(dezessete, somaSql("select sum(ven_009) from venda where emp_001 = 1 and sit_001 = 1 and ven_024 = 'D' and "
                                        "ven_004 >= '2026-05-01' and ven_004 < '2026-06-01' and extract(hour from ven_004) = 17"));
    // Makes sure that the fixture really spreads these sales over more than 20 days. With one day
    // of sales, the check above could not tell a sum over the days from a single day's figure.
    EXPECT_GT(somaSql("select count(distinct date(ven_004)) from venda where emp_001 = 1 and sit_001 = 1 and ven_024 = 'D' and "
                      "ven_004 >= '2026-05-01' and ven_004 < '2026-06-01' and extract(hour from ven_004) = 17"),
              20);
}

// ---------------------------------------------------------------- revenue dashboard

TEST_F(GraficosVendas, DashboardIndicatorsPerChannelMatchTheirStatements) {
    // The position in this array is the dashboard's channel number, so the order must not change.
    // 0 has no condition, 1 to 5 are plain channel letters, and 6 and 7 are narrower cuts of the
    // deliveries: those without the delivery fee flag and those that came through one integration.
    const char* condicoes[] = {"",
                               " and v.ven_024 = 'M'",
                               " and v.ven_024 = 'D'",
                               " and v.ven_024 = 'B'",
                               " and v.ven_024 = 'C'",
                               " and v.ven_024 = 'P'",
                               " and v.ven_024 = 'D' and not v.b_taxa_entrega",
                               " and v.ven_024 = 'D' and v.integracao = 'TAVLIO'"};
    for (int canal = 0; canal < 8; ++canal) {
        for (bool taxas : {false, true}) {
            TFiltroResumo f;
            f.inicio = QDate(2026, 5, 1);
            f.fim = QDate(2026, 5, 31);
            f.canal = canal;
            f.taxas = taxas;
            const QString c = QString::fromLatin1(condicoes[canal]);
            // The logged company's sales only: the other company's of the month stay out.
            const QString vendas = QStringLiteral(" from venda v where v.emp_001 = 1 and v.sit_001 = 1 and v.ven_004 >= '2026-05-01' and "
                                                  "v.ven_004 < '2026-06-01'") + c;
            const TIndicadoresResumo r = TResumoFaturamento::Totalizadores(f);
            const double fat = somaSql(QStringLiteral("select coalesce(sum(v.ven_009%1), 0)").arg(taxas ? "" : " - v.ven_008") + vendas);
            // Cost is summed in a statement of its own. Joining the lines to the revenue query
            // would repeat the sale's total for each line: a sale of 50 with three lines would
            // count as 150.
            const double custo = somaSql(QStringLiteral("select coalesce(sum(i.valor_custo), 0) from venda v join vendaitem i on "
                                                        "i.ven_001 = v.ven_001 and i.emp_001 = v.emp_001 where v.emp_001 = 1 and i.sit_001 = 4 and "
                                                        "v.sit_001 = 1 and v.ven_004 >= '2026-05-01' and v.ven_004 < '2026-06-01'") + c);
            const double pedidos = somaSql(QStringLiteral("select count(*)") + vendas);
            const double pessoas = somaSql(QStringLiteral("select coalesce(sum(v.nro_pessoas), 0)") + vendas);
            // Revenue and cost are compared with a small tolerance because sums of doubles can
            // differ in the last digits with the order of addition; the two counts are whole
            // numbers and must match exactly.
            EXPECT_NEAR(r.faturamento, fat, 1e-9) << canal << taxas;
            EXPECT_NEAR(r.custo, custo, 1e-9) << canal;
            EXPECT_EQ(r.pedidos, int(pedidos)) << canal;
            EXPECT_EQ(r.pessoas, int(pessoas)) << canal;
            EXPECT_EQ(r.TextoFaturamento(), valor(fat) + QStringLiteral(" / ") + valor(fat - custo)) << canal;
            // A positive revenue means at least one order, so this division needs no check of its
            // own. The number of people can be 0 even then, which is why the next expectation
            // tests it as well.
            EXPECT_EQ(r.TextoTicketPedido(), QStringLiteral("R$ ") + valor(fat > 0 ? fat / pedidos : 0)) << canal;
            EXPECT_EQ(r.TextoTicketPessoa(), QStringLiteral("R$ ") + valor(fat > 0 && pessoas > 0 ? fat / pessoas : 0)) << canal;
        }
    }
    // "Retirada" and "Tavlio" differ from "Delivery" in this month.
    TFiltroResumo f;
    f.inicio = QDate(2026, 5, 1);
    f.fim = QDate(2026, 5, 31);
    f.canal = 2;
    // The counts per channel must differ. If channels 6 and 7 selected the same sales as channel
    // 2, the loop above could not show that their extra conditions are applied.
    const int delivery = TResumoFaturamento::Totalizadores(f).pedidos;
    f.canal = 6;
    const int retirada = TResumoFaturamento::Totalizadores(f).pedidos;
    f.canal = 7;
    const int tavlio = TResumoFaturamento::Totalizadores(f).pedidos;
    EXPECT_GT(delivery, retirada);
    EXPECT_GT(retirada, 0);
    EXPECT_GT(tavlio, 0);
    EXPECT_GT(delivery, tavlio);

    // A period without sales: zero and both averages "R$ 0,00".
    f.canal = 0;
    f.inicio = f.fim = QDate(2030, 1, 1);
    const TIndicadoresResumo zero = TResumoFaturamento::Totalizadores(f);
    EXPECT_EQ(zero.TextoFaturamento(), QStringLiteral("0,00 / 0,00"));
    EXPECT_EQ(zero.TextoTicketPedido(), QStringLiteral("R$ 0,00"));
    EXPECT_EQ(zero.TextoTicketPessoa(), QStringLiteral("R$ 0,00"));
    EXPECT_EQ(zero.TextoPedidos(), QStringLiteral("0"));
}

TEST_F(GraficosVendas, DashboardChartsMonthsMethodsTopProductsAndNeighbourhoods) {
    TFiltroResumo f;
    f.inicio = QDate(2026, 5, 1);
    f.fim = QDate(2026, 5, 31);
    // The filter has only its dates set. The expected statement has no channel condition and takes
    // the fees off, so the filter's defaults have to mean all channels without fees. The month is
    // written as a constant because the period covers May alone.
    EXPECT_EQ(texto(TResumoFaturamento::VendasAcumulada(f)),
              texto(sql(QStringLiteral("select '202605', 'MAI', sum(v.ven_009 - v.ven_008) from venda v join caixa c on "
                                       "c.id_caixa = v.id_caixa_abertura and c.id_empresa = v.emp_001 where v.sit_001 = 1 "
                                       "and v.ven_004 >= '2026-05-01' and v.ven_004 < '2026-06-01'"))));
    // Amounts come from the cash entries, so a sale split between two methods adds its part to
    // each. Unlike the indicators, this statement fixes no company; it only matches entry, sale
    // and method within the same one.
    EXPECT_EQ(texto(TResumoFaturamento::FormasPagamento(f)),
              texto(sql(QStringLiteral("select '', substr(fp.for_002, 1, 20), sum(ci.valor) from caixaitem ci join venda v "
                                       "on v.ven_001 = ci.id_venda and v.emp_001 = ci.id_empresa join formapgto fp on "
                                       "fp.for_001 = ci.id_formapgto and fp.emp_001 = ci.id_empresa where ci.classificacao = 'V' "
                                       "and v.sit_001 = 1 and v.ven_004 >= '2026-05-01' and v.ven_004 < '2026-06-01' "
                                       "group by 2 order by 3 desc"))));
    // The five least sold, ties by code: 004, 006 and 007 sold one unit each.
    f.topProdutos = 5;
    f.maisProdutos = false;
    // One template serves both directions: %1 is the sort direction and %2 the limit. The code is
    // always ascending as second key, so ties do not flip when the direction does.
    const QString menos = QStringLiteral(
        "select m.mat_004, substr(m.mat_003, 1, 25), sum(i.ite_002) from vendaitem i join venda v on v.ven_001 = i.ven_001 "
        "and v.emp_001 = i.emp_001 join materiais m on m.mat_001 = i.mat_001 and m.emp_001 = i.emp_001 where v.sit_001 = 1 "
        "and i.sit_001 >= 4 and v.ven_004 >= '2026-05-01' and v.ven_004 < '2026-06-01' group by 1, 2 order by 3 %1, 1 limit %2");
    const QList<TPontoGrafico> cinco = TResumoFaturamento::TopProdutosVendidos(f);
    EXPECT_EQ(texto(cinco), texto(sql(menos.arg(QStringLiteral("asc")).arg(5))));
    ASSERT_GE(cinco.size(), 3);
    EXPECT_EQ(cinco[0].codigo, QStringLiteral("004"));
    EXPECT_EQ(cinco[1].codigo, QStringLiteral("006"));
    EXPECT_EQ(cinco[2].codigo, QStringLiteral("007"));
    f.maisProdutos = true;
    f.topProdutos = 2;
    EXPECT_EQ(texto(TResumoFaturamento::TopProdutosVendidos(f)), texto(sql(menos.arg(QStringLiteral("desc")).arg(2))));
    // The count is bound and the direction one of two words.
    const QString texto_ = TResumoFaturamento::SqlTopProdutos(f);
    EXPECT_FALSE(texto_.contains(QStringLiteral("AND 1=1")));
    // The placeholder shows that the number of products is bound when the query runs and is not
    // written into the text. The code as second sort key is what makes the tied products above
    // come out in a fixed order.
    EXPECT_TRUE(texto_.endsWith(QStringLiteral("ORDER BY 3 DESC, mat.mat_004 LIMIT :limite")));

    // Neighbourhoods of finished deliveries; customers without one left out.
    const QString bairros = QStringLiteral(
        "select '', substr(k.cep_003, 1, 20), count(*) from venda v join clientes k on k.cli_001 = v.cli_001 and "
        "k.emp_001 = v.emp_001 where v.sit_001 = 1 and v.ven_024 = 'D' and v.ven_004 >= '2026-05-01' and v.ven_004 < "
        "'2026-06-01' and trim(coalesce(k.cep_003, '')) <> ''%1 group by 2 order by 3 %2, 2");
    // The expected statement already fixes channel D, so 0 (all) and 2 (deliveries) must give the
    // same list, while 6 and 7 narrow it further. Both directions order equal counts by name.
    for (int canal : {0, 2, 6, 7}) {
        f.canal = canal;
        for (bool mais : {true, false}) {
            f.maisBairros = mais;
            const char* c = canal == 6 ? " and not v.b_taxa_entrega" : canal == 7 ? " and v.integracao = 'TAVLIO'" : "";
            EXPECT_EQ(texto(TResumoFaturamento::TopClienteAssiduos(f)),
                      texto(sql(bairros.arg(QString::fromLatin1(c), mais ? QStringLiteral("desc") : QStringLiteral("asc")))))
                << canal << mais;
        }
    }
    f.canal = 1;  // tables: no delivery, no neighbourhood
    EXPECT_TRUE(TResumoFaturamento::TopClienteAssiduos(f).isEmpty());
}

// ---------------------------------------------------------------- screens

TEST_F(GraficosVendas, SalesChartScreenRulesWarningsLegendAndPrint) {
    // A payment received today, so analysis 5 has something the moment the window shows.
    TestDatabase::Exec("insert into venda (ven_001, emp_001, sit_001, ven_004, ven_009, ven_024) values "
                       "(1800, 1, 1, date_trunc('day', now()) + interval '1 hour', 50, 'B')");
    // Payment methods are read from the cash entries, so the sale alone would leave the chart
    // empty; it needs an entry of class V with a method, here 91, which shows as DINHEIRO.
    TestDatabase::Exec("insert into caixaitem (id_empresa, id_caixa, item, tipo_movimento, valor, data, classificacao, "
                       "id_formapgto, id_venda) values (1, 3, 990, 'E', 50, now(), 'V', 91, 1800)");
    // The second argument is the analysis selected at the start. The window searches when it is
    // shown, so the data above has to be in the database before this line.
    TfrmGraficoVendas f(nullptr, 5);
    f.show();
    EXPECT_EQ(f.cbRelatorio->currentText(), QStringLiteral("Formas de Pagamento"));
    EXPECT_FALSE(f.edNroRec->isEnabled());
    EXPECT_FALSE(f.cbFiltroCategoria->isEnabled());
    EXPECT_EQ(f.dtpDataInicial->date(), QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1));
    // One point is expected because the current month's payments use a single method; data added
    // for today with another method would break this.
    ASSERT_EQ(f.Pontos().size(), 1);
    EXPECT_EQ(f.Pontos()[0].rotulo, QStringLiteral("DINHEIRO"));
    EXPECT_EQ(f.cbFiltroCategoria->itemText(0), QStringLiteral("(TODAS)"));
    EXPECT_EQ(f.cbFiltroCategoria->count(), 4);

    // "Quantidade" chosen, then the profit: locked on "Valor", totals shown.
    f.rgFiltroTipo->button(0)->click();
    // Moving to the profit must change the measure by itself, from the quantity just clicked to
    // value (id 1), and then disable the group. Going back to analysis 0 enables it again.
    f.cbRelatorio->setCurrentIndex(3);
    EXPECT_EQ(f.rgFiltroTipo->checkedId(), 1);
    EXPECT_FALSE(f.gbFiltroTipo->isEnabled());
    // isVisibleTo asks whether the group would show within its window, so the answer does not
    // depend on whether the window itself is on screen.
    EXPECT_TRUE(f.AdvGroupBoxTotal->isVisibleTo(&f));
    f.cbRelatorio->setCurrentIndex(0);
    EXPECT_TRUE(f.gbFiltroTipo->isEnabled());
    EXPECT_FALSE(f.AdvGroupBoxTotal->isVisibleTo(&f));
    EXPECT_TRUE(f.cbFiltroCategoria->isEnabled());

    f.dtpDataInicial->setDate(QDate(2026, 5, 1));
    f.dtpDataFinal->setDate(QDate(2026, 5, 31));
    f.cbRelatorio->setCurrentIndex(3);
    f.btAbrirRegistroClick();
    // The filter is read back from the controls, so the expected totals are computed with exactly
    // what the screen used for its search.
    TFiltroGraficoVendas lucro = f.Filtro();
    const auto t = TGraficoVendasAnalise::TotaisLucro(lucro);
    EXPECT_EQ(f.edtTotalVendas->text(), valor(t.vendidos));
    EXPECT_EQ(f.edtResultadoBruto->text(), valor(t.lucro));
    EXPECT_EQ(PontosDoGrafico(f.DBChart1), f.Pontos());
    // The legend: values with "R$" for the amount, shares with "Porcentagem".
    f.ckMostraLegenda->setChecked(true);
    EXPECT_TRUE(f.DBChart1->chart()->legend()->isVisible());
    EXPECT_EQ(f.DBChart1->chart()->legend()->isVisible(), true);
    f.rgFiltroGraficoTipoValor->button(0)->click();
    // A chart without series gives an empty label and fails the next check, instead of reading the
    // first element of an empty list.
    const QString rotulo = f.DBChart1->chart()->series().isEmpty() ? QString() : PontosDoGrafico(f.DBChart1)[0].rotulo;
    EXPECT_FALSE(rotulo.isEmpty());

    QString impresso;
    // Printing is diverted to a PDF whose text the test can search. The lambda holds a reference
    // to the local impresso, so it must not be called once this test has ended.
    TSaidasGrade::SetSaida([&](const Relatorio::TRelatorio& r, QWidget*) {
        const QString pdf = QStringLiteral(ZUNFO_TEST_OUTPUT_DIR "/grafico_vendas.pdf");
        QDir().mkpath(QStringLiteral(ZUNFO_TEST_OUTPUT_DIR));
        r.ExportarPdf(pdf);
        impresso = textoPdf(pdf);
    });
    f.btImprimirClick();
    EXPECT_TRUE(impresso.contains(QStringLiteral("Lucro de produtos vendidos"))) << impresso.toStdString();

    // Nothing in the period: the warning, an empty pie, and nothing printed.
    f.dtpDataInicial->setDate(QDate(2030, 1, 1));
    f.dtpDataFinal->setDate(QDate(2030, 1, 31));
    // Earlier dialogs are dropped so that the title and text checked below can only come from this
    // search.
    dialogs.Clear();
    f.btAbrirRegistroClick();
    EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("ALERTA"));
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Sem dados para exibir com estes critérios de pesquisa !"));
    EXPECT_TRUE(PontosDoGrafico(f.DBChart1).isEmpty());
    // Cleared first, so text from the earlier print cannot remain: an empty string after the click
    // shows that the output function did not produce a report.
    impresso.clear();
    f.btImprimirClick();
    EXPECT_TRUE(impresso.isEmpty());
}

TEST_F(GraficosVendas, MonthlyScreenRedrawsOnEachRadioClickAndWarnsOnAnEmptyPeriod) {
    TfrmGraficoVendasMensal f(nullptr);
    f.show();
    EXPECT_EQ(f.dtInicial->date(), QDate::currentDate().addDays(-90));
    EXPECT_EQ(f.rgTurno->checkedId(), 4);
    f.dtInicial->setDate(QDate(2026, 5, 1));
    f.dtFinal->setDate(QDate(2026, 5, 31));
    f.btAbrirRegistro->click();
    const TSomaVendas s = TGraficoVendasMensal::Soma(f.Filtro());
    EXPECT_EQ(f.edtTotal->text(), valor(s.total));
    EXPECT_EQ(f.edtTicketMedio->text(), valor(s.ticket));
    // May is a single month and gives a single entry. The two series take turns: the one for the
    // chosen chart type is filled and the other emptied, so switching the type moves the entry
    // from Series1 to Series2.
    ASSERT_EQ(f.Series1->count(), 1);
    EXPECT_EQ(f.Series2->count(), 0);
    // Each radio click redraws: the line, then the days, then a shift.
    f.rgTipoGrafico->button(1)->click();
    EXPECT_EQ(f.Series1->count(), 0);
    EXPECT_EQ(f.Series2->count(), 1);
    f.rgTipoPeriodo->button(1)->click();
    EXPECT_EQ(PontosDoGrafico(f.DBChart), TGraficoVendasMensal::PorDia(f.Filtro()));
    // May has sales on each of its 31 days. With shift 3 chosen below, some days have none and get
    // no point, so the count must drop.
    EXPECT_EQ(f.Series2->count(), 31);
    f.rgTurno->button(3)->click();
    EXPECT_EQ(PontosDoGrafico(f.DBChart), TGraficoVendasMensal::PorDia(f.Filtro()));
    EXPECT_LT(f.Series2->count(), 31);

    // The dates alone do not redraw; an empty period warns and shows zero averages.
    f.dtInicial->setDate(QDate(2030, 1, 1));
    f.dtFinal->setDate(QDate(2030, 1, 31));
    // Still the old points: new dates take effect only at the search button, while the radio
    // buttons redraw at once.
    EXPECT_GT(f.Series2->count(), 0);
    dialogs.Clear();
    f.btAbrirRegistro->click();
    EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("ALERTA"));
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Não existem dados no período !"));
    EXPECT_EQ(f.edtTotal->text(), QStringLiteral("0,00"));
    EXPECT_EQ(f.edtTicketMedio->text(), QStringLiteral("0,00"));
    EXPECT_EQ(f.Series2->count(), 0);
}

TEST_F(GraficosVendas, HourlyScreenDateButtonsChannelAndNote) {
    TfrmGraficoVendaPorHorario f(nullptr);
    f.show();
    const QDate hoje = QDate::currentDate();
    EXPECT_EQ(f.dtInicial->date(), hoje);
    // Month ends are found as the first day of the next month less one day, which works for any
    // length: for February 2026, 1 March less one day is 28 February. The today button comes last
    // because the window already opens on today, and only after the other buttons does its click
    // have something to change.
    struct Caso {
        const char* botao;
        QDate inicio, fim;
    } casos[] = {{"btDataOntem", hoje.addDays(-1), hoje.addDays(-1)},
                 {"btDataMesAtual", QDate(hoje.year(), hoje.month(), 1), QDate(hoje.year(), hoje.month(), 1).addMonths(1).addDays(-1)},
                 {"btDataMesAnterior", QDate(hoje.year(), hoje.month(), 1).addMonths(-1), QDate(hoje.year(), hoje.month(), 1).addDays(-1)},
                 {"btDataHoje", hoje, hoje}};
    for (const Caso& c : casos) {
        // Buttons are found by object name. findChild returns null for a name that does not exist,
        // so renaming a button in the form makes this line crash instead of failing a check.
        f.findChild<QPushButton*>(QString::fromLatin1(c.botao))->click();
        EXPECT_EQ(f.dtInicial->date(), c.inicio) << c.botao;
        EXPECT_EQ(f.dtFinal->date(), c.fim) << c.botao;
    }
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("lblNota"))->text(),
              QStringLiteral("* Os totalizadores são baseados no horário de \"ABERTURA\" da venda."));
    f.dtInicial->setDate(QDate(2026, 5, 1));
    f.dtFinal->setDate(QDate(2026, 5, 31));
    f.rgFiltroVenda->button(2)->click();
    f.ckbAdicionarTaxaServico->setChecked(true);
    f.btAbrirRegistro->click();
    EXPECT_EQ(f.Filtro().canal, QStringLiteral("D"));
    EXPECT_EQ(PontosDoGrafico(f.DBChart), TGraficoVendaPorHorario::PorHora(f.Filtro()));
    // Needed because the comparison above would also hold for two empty lists.
    EXPECT_FALSE(f.Pontos().isEmpty());
}

TEST_F(GraficosVendas, DashboardRunsItsStepsUnderTheWaitWindowAndTagsTheFirstFailure) {
    TfrmResumoFaturamento f(nullptr);
    f.show();
    // The period helper returns dates with times, while the date fields hold dates only, so just
    // the date part is compared.
    const TPeriodo mes = PeriodoDoBotao(TBotaoPeriodo::MesAtual, QDate::currentDate());
    EXPECT_EQ(f.dtpDataInicial->date(), mes.inicio.date());
    EXPECT_EQ(f.dtpDataFinal->date(), mes.fim.date());
    EXPECT_EQ(f.lblTicketMedio->text(), QStringLiteral("R$ 0,00"));
    f.dtpDataInicial->setDate(QDate(2026, 5, 1));
    f.dtpDataFinal->setDate(QDate(2026, 5, 31));
    f.rgFiltroVenda->button(2)->click();
    f.btPesquisar->click();
    // The wait window is looked for among all recorded requests, because it need not be the last
    // one by the time the search returns.
    bool espera = false;
    for (const DialogRequest& r : dialogs.Requests())
        if (r.kind == DialogRequest::Kind::WaitShow && r.text == QStringLiteral("Gerando Gráficos ...")) espera = true;
    EXPECT_TRUE(espera);
    // The figures are computed again from the screen's own filter after the search, so each label
    // and chart is checked against the same period and channel.
    const TIndicadoresResumo r = TResumoFaturamento::Totalizadores(f.Filtro());
    EXPECT_EQ(f.lblFaturamento->text(), r.TextoFaturamento());
    EXPECT_EQ(f.lblQtdePedidos->text(), r.TextoPedidos());
    EXPECT_EQ(f.lblPessoasAtendidas->text(), r.TextoPessoas());
    EXPECT_EQ(f.lblTicketMedio->text(), r.TextoTicketPedido());
    EXPECT_EQ(f.lblTicketMedioPessoa->text(), r.TextoTicketPessoa());
    EXPECT_EQ(PontosDoGrafico(f.DBChart), TResumoFaturamento::VendasAcumulada(f.Filtro()));
    EXPECT_EQ(PontosDoGrafico(f.DBChart1), TResumoFaturamento::FormasPagamento(f.Filtro()));
    EXPECT_EQ(PontosDoGrafico(f.DBChartProdutos), TResumoFaturamento::TopProdutosVendidos(f.Filtro()));
    EXPECT_EQ(PontosDoGrafico(f.DBChartClientes), TResumoFaturamento::TopClienteAssiduos(f.Filtro()));
    // These copies of the delivery figures are what the failed search below must leave on screen.
    // The list must not be empty, or "unchanged" would prove nothing.
    const QList<TPontoGrafico> produtosAntes = PontosDoGrafico(f.DBChartProdutos);
    ASSERT_FALSE(produtosAntes.isEmpty());
    const QString pedidosAntes = f.lblQtdePedidos->text();

    // The payment methods fail: every figure comes from one statement, so the message tells the
    // failure and no panel mixes the new filter's figures with the old ones.
    f.rgFiltroVenda->button(0)->click();
    // The new filter must give a different number of orders from the one shown. Otherwise the
    // label would look untouched after the failure even if it had been updated.
    ASSERT_NE(TResumoFaturamento::Totalizadores(f.Filtro()).TextoPedidos(), pedidosAntes);
    // Renaming the table makes the statement fail in the database itself. It is renamed back right
    // after the click, before any check, because the last search of this test needs it again.
    TestDatabase::Exec("alter table formapgto rename to formapgto_fora");
    dialogs.Clear();
    f.btPesquisar->click();
    TestDatabase::Exec("alter table formapgto_fora rename to formapgto");
    EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("ERRO"));
    // The tag names the step that was running, the indicators, and not the payment methods whose
    // table is gone; the table's name appears only in the database's own message after the line
    // break.
    EXPECT_TRUE(dialogs.LastText().startsWith(QStringLiteral("ERRO [TOTALIZADORES]\r\n"))) << dialogs.LastText().toStdString();
    EXPECT_TRUE(dialogs.LastText().contains(QStringLiteral("formapgto")));
    EXPECT_EQ(f.lblQtdePedidos->text(), pedidosAntes);
    EXPECT_EQ(PontosDoGrafico(f.DBChartProdutos), produtosAntes);

    // A period without finished sales: zero, both averages "R$ 0,00", empty charts.
    f.dtpDataInicial->setDate(QDate(2030, 1, 1));
    f.dtpDataFinal->setDate(QDate(2030, 1, 31));
    f.btPesquisar->click();
    EXPECT_EQ(f.lblFaturamento->text(), QStringLiteral("0,00 / 0,00"));
    EXPECT_EQ(f.lblTicketMedio->text(), QStringLiteral("R$ 0,00"));
    EXPECT_EQ(f.lblTicketMedioPessoa->text(), QStringLiteral("R$ 0,00"));
    for (QChartView* v : {f.DBChart, f.DBChart1, f.DBChartProdutos, f.DBChartClientes}) EXPECT_TRUE(PontosDoGrafico(v).isEmpty());
}

}  // namespace
}  // namespace zunfo::test
