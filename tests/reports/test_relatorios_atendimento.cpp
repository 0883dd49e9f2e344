// Sales, attendance and delivery reports over the month's sales, read back from the PDF of
// their layouts and checked against sums made here with plain SQL.
#include "RelatoriosBanco.h"

#include "support/FixtureVendasMes.h"

using namespace zunfo;
using namespace zunfo::reports;
using test::TestDatabase;

namespace {

// Adds nothing to the base fixture; it gives these tests their own suite name.
class RelatoriosAtendimento : public test::RelatoriosDoMes {};

}  // namespace

// For each channel the expected total comes from a plain query, and both printer layouts must
// print that same line.
TEST_F(RelatoriosAtendimento, SurchargesAndFeesPerCourierOrWaiterOnEachChannelInBothLayouts) {
    // Channel 0 applies no channel filter, so both names head a group. The other channels show
    // which person the sale is grouped under, and the absent name proves that the filter took
    // effect.
    struct Caso {
        int canal;
        QStringList grupos;    // courier or waiter groups printed
        QStringList ausentes;  // names that must not head a group
    } casos[] = {
        {0, {"ANA", "BETO"}, {}},
        {1, {"BETO"}, {"ANA"}},   // tables: the waiter of the first line
        {2, {"ANA"}, {"BETO"}},   // deliveries: the courier
        {4, {"BETO"}, {"ANA"}},   // tabs: surcharge above the (absent) cover charge
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "channel " << c.canal);
        // The amount is the surcharge without the cover charge, plus the regulated service fee. A
        // sale enters only when one of the two is above zero, and its date is the opening day of
        // the register shift it was opened in, not its own.
        QString sql = QStringLiteral(
            "select sum(v.ven_008 - v.valor_couver + v.taxa_servico_regulamentada), count(*), sum(v.ven_009) "
            "from venda v join caixa c on c.id_caixa = v.id_caixa_abertura and c.id_empresa = v.emp_001 "
            "where v.sit_001 = 1 and (v.ven_008 > v.valor_couver or v.taxa_servico_regulamentada > 0) "
            "and c.id_empresa = 1 and date(c.data_abertura) between '2026-05-01' and '2026-05-31'");
        if (c.canal > 0) sql += QStringLiteral(" and v.ven_024 = '%1'").arg(CanalFiltro(c.canal).letra);
        QSqlQuery q(TestDatabase::Connection());
        ASSERT_TRUE(q.exec(sql) && q.next());
        // Without this check a channel with no sales would compare against a total of nothing.
        ASSERT_GT(q.value(1).toInt(), 0);
        const QString total = QStringLiteral("TOTAL %1 %2 %3")
                                  .arg(valor(q.value(0).toDouble()))
                                  .arg(q.value(1).toInt())
                                  .arg(valor(q.value(2).toDouble()));
        for (int impressora : {0, 1}) {
            TFiltrosRelatorio f = maio();
            f.canal = c.canal;
            f.impressora = impressora;
            const TExecucaoRelatorio e = ExecutaRelatorio(8, f);
            ASSERT_EQ(e.situacao, TExecucaoRelatorio::Pronto);
            EXPECT_EQ(e.modelo, impressora ? QStringLiteral("repAcrescimosVendasNaoFiscal.xml") : QStringLiteral("repAcrescimosVendas.xml"));
            const QString texto = simples(semIdentificacao(pdf(e, QStringLiteral("8-%1-%2").arg(c.canal).arg(impressora))));
            EXPECT_TRUE(texto.contains(QStringLiteral("ACRÉSCIMOS E TAXAS EM VENDAS")));
            // The total is escaped because the dots in a figure would otherwise match any
            // character, and it is tied to both ends of a line so that it cannot match part of a
            // longer one. The line breaks are spelled out since a plain ^ or $ does not stop at
            // inner lines here.
            EXPECT_TRUE(QRegularExpression(QStringLiteral("(^|\\n) ?") + QRegularExpression::escape(total) + QStringLiteral("\\s*(\\n|$)"))
                            .match(texto)
                            .hasMatch())
                << total.toStdString() << "\n" << texto.toStdString();
            // A name counts as a group heading only when it stands alone on its line; the same
            // name inside a row of figures does not match.
            for (const QString& g : c.grupos)
                EXPECT_TRUE(QRegularExpression(QStringLiteral("(^|\\n) ?") + g + QStringLiteral(" ?\\n")).match(texto).hasMatch())
                    << g.toStdString();
            for (const QString& g : c.ausentes)
                EXPECT_FALSE(QRegularExpression(QStringLiteral("(^|\\n) ?") + g + QStringLiteral(" ?\\n")).match(texto).hasMatch())
                    << g.toStdString();
            // Dated by the register shift the sale was opened in: only the two May shifts.
            if (!impressora) {
                const auto datas = QRegularExpression(QStringLiteral("\\b\\d\\d/\\d\\d/\\d{4}\\b")).globalMatch(texto);
                // The iterator is copied because next() advances it and datas is const.
                for (auto m = datas; m.hasNext();) {
                    const QString d = m.next().captured();
                    EXPECT_TRUE(d == QLatin1String("01/05/2026") || d == QLatin1String("16/05/2026")) << d.toStdString();
                }
            }
        }
    }
    // Another company's registers are not this one's.
    TFiltrosRelatorio f = maio();
    // The same month run for company 2 must find nothing, which shows that the report filters by
    // company.
    f.empresa = 2;
    EXPECT_EQ(ExecutaRelatorio(8, f).situacao, TExecucaoRelatorio::SemDados);
}

TEST_F(RelatoriosAtendimento, ProductsPerCategoryTotalEachCategoryOnTheChosenChannel) {
    for (int canal : {0, 1, 4}) {
        SCOPED_TRACE(testing::Message() << "channel " << canal);
        TFiltrosRelatorio f = maio();
        f.canal = canal;
        const TExecucaoRelatorio e = ExecutaRelatorio(31, f);
        ASSERT_EQ(e.situacao, TExecucaoRelatorio::Pronto);
        EXPECT_EQ(e.impressora, QStringLiteral("CAIXA01"));  // always the cashier's roll
        const QString texto = simples(pdf(e, QStringLiteral("31-%1").arg(canal)));
        QSqlQuery q(TestDatabase::Connection());
        // Unlike the surcharge report, this one goes by the date of the sale itself. Only active
        // lines (4) of valid sales (1) are summed, and every join also matches the company, so
        // that equal codes in two companies do not mix.
        ASSERT_TRUE(q.exec(QStringLiteral(
                               "select c.cat_002, sum(i.ite_002), sum(i.ite_005) from vendaitem i "
                               "join venda v on v.ven_001 = i.ven_001 and v.emp_001 = i.emp_001 "
                               "join materiais m on m.mat_001 = i.mat_001 and m.emp_001 = i.emp_001 "
                               "join categoria c on c.cat_001 = m.cat_001 and c.emp_001 = m.emp_001 "
                               "where i.sit_001 = 4 and v.sit_001 = 1 and date(v.ven_004) between '2026-05-01' and '2026-05-31'") +
                           (canal ? QStringLiteral(" and v.ven_024 = '%1'").arg(CanalFiltro(canal).letra) : QString()) +
                           QStringLiteral(" group by c.cat_002 order by 1")));
        double qtde = 0, total = 0;
        QStringList ordem;
        while (q.next()) {
            // Each category heads its products and closes with its own subtotal.
            const QString cat = q.value(0).toString();
            const QString sub = QStringLiteral("SubTotal: ") + Relatorio::Formatar(q.value(1), QStringLiteral("#0.000")) +
                                QStringLiteral(" ") + valor(q.value(2).toDouble());
            // The leading line break finds the category as a heading rather than in the middle of
            // a line.
            const int ini = int(texto.indexOf(QStringLiteral("\n") + cat));
            ASSERT_GE(ini, 0) << cat.toStdString();
            // The first subtotal after the heading must be the one worked out by the query. If
            // another figure is printed there, the expected text is found further down or not at
            // all, and the two positions differ.
            EXPECT_EQ(texto.indexOf(QStringLiteral("SubTotal:"), ini), texto.indexOf(sub, ini)) << sub.toStdString() << "\n" << texto.toStdString();
            qtde += q.value(1).toDouble();
            total += q.value(2).toDouble();
            ordem << cat;
        }
        // The checks above run once per category, so an empty result would have passed without
        // comparing anything.
        ASSERT_FALSE(ordem.isEmpty());
        EXPECT_TRUE(texto.contains(QStringLiteral("Total Geral: ") + Relatorio::Formatar(qtde, QStringLiteral("#0.000")) +
                                   QStringLiteral(" ") + valor(total)))
            << texto.toStdString();
        // The query sorts by category name, so each category must first appear in the text before
        // the next one.
        for (int i = 1; i < ordem.size(); ++i) EXPECT_LT(texto.indexOf(ordem[i - 1]), texto.indexOf(ordem[i]));
    }
}
