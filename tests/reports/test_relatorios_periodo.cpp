// People served, cancelled sales, stay times, shifts, deliveries, zones, marketplaces, cancelled
// items, finished sales in detail, daily totals and cover charges over the month's sales: every
// total read back from the layout's PDF and checked against sums made here with plain SQL.
#include "RelatoriosBanco.h"

#include "core/uArredondamento.h"
#include "platform/report/uRelatorioDocumento.h"
#include "reports/uRelatorioAtendimento.h"

#include <QSqlError>
#include <QSqlRecord>
#include <atomic>
#include <limits>
#include <map>
#include <thread>

using namespace zunfo;
using namespace zunfo::reports;
using test::TestDatabase;

namespace {

// Runs report codes, reduces their PDFs to text and looks there for lines built from the test's
// own queries. The helpers fetch one expected row, run a report, add up repeated totals and build
// a period. The period starts from maio(), so the filters a test does not set keep the values
// given there.
class RelatoriosPeriodo : public test::RelatoriosDoMes {
protected:
    // The first row of a query of the test's own.
    static QSqlRecord linha(const QString& sql) {
        QSqlQuery q(TestDatabase::Connection());
        // EXPECT is used because ASSERT needs a function that returns void. A failed or empty
        // query is therefore reported here, with its SQL, and the test goes on with whatever
        // record the query has.
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << q.lastError().text().toStdString();
        EXPECT_TRUE(q.next()) << sql.toStdString();
        return q.record();
    }

    // Runs a code and answers its PDF text with single blanks.
    static QString roda(int codigo, const TFiltrosRelatorio& f, const QString& nome = QString()) {
        const TExecucaoRelatorio e = ExecutaRelatorio(codigo, f);
        EXPECT_EQ(e.situacao, TExecucaoRelatorio::Pronto) << codigo << " " << e.mensagem.toStdString();
        // Without a finished run there is no PDF to read, so the caller gets an empty text after
        // the failure has been recorded above.
        if (e.situacao != TExecucaoRelatorio::Pronto) return {};
        return simples(pdf(e, nome.isEmpty() ? QString::number(codigo) : nome));
    }
    // Sum of the amounts that follow a label on its lines.
    static double somaApos(const QString& texto, const QString& rotulo) {
        // Takes the first amount after each label and needs two decimals, so a plain count
        // standing there is not added. "Total Cancelado: 1.234,50" adds 1234.5; with no match the
        // sum is 0.
        double s = 0;
        for (auto m = QRegularExpression(QRegularExpression::escape(rotulo) + QStringLiteral(" ([\\d.]+,\\d\\d)")).globalMatch(texto);
             m.hasNext();)
            s += m.next().captured(1).remove(u'.').replace(u',', u'.').toDouble();
        return s;
    }
    static TFiltrosRelatorio periodo(const QDate& ini, const QDate& fim, int canal = 0) {
        TFiltrosRelatorio f = maio();
        f.inicio = QDateTime(ini, QTime(0, 0, 0));
        // The last second of the end day keeps that day inside the period; midnight would lose the
        // sales made during it.
        f.fim = QDateTime(fim, QTime(23, 59, 59));
        f.canal = canal;
        return f;
    }
};

// May's sales of the logged company: the other company's stay out of every report.
const char* const kMaioAberta = " v.emp_001 = 1 and v.ven_004 >= '2026-05-01' and v.ven_004 < '2026-06-01' ";

}  // namespace

TEST_F(RelatoriosPeriodo, PeopleServedPerDayAndPerMonthWithTheirAverages) {
    const QSqlRecord t = linha(QStringLiteral(
        "select sum(coalesce(nro_pessoas, 0)), sum(ven_009), count(distinct cast(ven_004 as date)) from venda "
        "where emp_001 = 1 and sit_001 = 1 and ven_004 between '2026-05-01 00:00' and '2026-05-31 23:59:59'"));
    const double pessoas = t.value(0).toDouble(), vendas = t.value(1).toDouble();
    ASSERT_GT(pessoas, 0);
    const QString dia = roda(19, maio(), QStringLiteral("19"));
    EXPECT_TRUE(dia.contains(QStringLiteral("PESSOAS ATENDIDAS (DATA)")));
    EXPECT_TRUE(temLinha(dia, QStringLiteral("TOTAL GERAL %1").arg(qint64(pessoas)))) << dia.toStdString();
    // The average divides by the days that had finished sales, not by the 31 days of the month: 60
    // people on 20 such days give 3,00.
    EXPECT_TRUE(temLinha(dia, QStringLiteral("MÉDIA PESSOAS POR DIA ") + valor(pessoas / t.value(2).toDouble())));
    EXPECT_TRUE(temLinha(dia, QStringLiteral("MÉDIA CONS. (R$) PESSOA R$ ") + valor(vendas / pessoas)));
    EXPECT_TRUE(temLinha(dia, QStringLiteral("TOTAL VENDAS R$ ") + valor(vendas)));
    EXPECT_TRUE(dia.contains(QStringLiteral("01/05/2026")) && dia.contains(QStringLiteral("31/05/2026")));

    // Three months are asked for so that the order of the month rows can be checked. Alphabetical
    // order would put JUNHO before MAIO, so the position check below tells it from calendar order.
    const QString mes = roda(20, periodo(QDate(2026, 4, 1), QDate(2026, 6, 30)), QStringLiteral("20"));
    const QSqlRecord m = linha(QStringLiteral(
        "select sum(coalesce(nro_pessoas, 0)), sum(ven_009) from venda "
        "where emp_001 = 1 and sit_001 = 1 and ven_004 between '2026-05-01 00:00' and '2026-05-31 23:59:59'"));
    EXPECT_TRUE(temLinha(mes, QStringLiteral("MAIO/2026 %1 %2").arg(n(m, 0), v(m, 1)))) << mes.toStdString();
    EXPECT_TRUE(mes.indexOf(QStringLiteral("MAIO/2026")) < mes.indexOf(QStringLiteral("JUNHO/2026")));
    EXPECT_TRUE(mes.contains(QStringLiteral("MÉDIA PESSOAS P/ MÊS")));

    // June's sales have nobody counted: the spend per person is 0, not a failure.
    const QString junho = roda(19, periodo(QDate(2026, 6, 1), QDate(2026, 6, 30)), QStringLiteral("19-junho"));
    EXPECT_TRUE(temLinha(junho, QStringLiteral("TOTAL GERAL 0")));
    EXPECT_TRUE(temLinha(junho, QStringLiteral("MÉDIA CONS. (R$) PESSOA R$ 0,00"))) << junho.toStdString();
}

TEST_F(RelatoriosPeriodo, CancelledSalesByCancellationDayLeavingTransfersOut) {
    for (int canal : {0, 1, 3}) {
        SCOPED_TRACE(testing::Message() << "channel " << canal);
        // Sales are picked by dat_001_2, the cancellation date, and not by ven_004. The coalesce
        // matters for sales with no note: null not like a pattern is null, and the condition would
        // drop them.
        const QSqlRecord t = linha(QStringLiteral(
            "select count(*), coalesce(sum(v.ven_009), 0) from venda v where v.sit_001 = 2 "
            "and cast(v.dat_001_2 as date) between '2026-05-01' and '2026-05-31' "
            "and coalesce(v.ven_027, '') not like '* Transferido%'") + canalSql(canal));
        // A channel without cancelled sales would compare 0 with 0 and prove nothing.
        ASSERT_GT(t.value(0).toInt(), 0);
        const QString texto = roda(21, periodo(QDate(2026, 5, 1), QDate(2026, 5, 31), canal), QStringLiteral("21-%1").arg(canal));
        EXPECT_NEAR(somaApos(texto, QStringLiteral("Total Cancelado:")), t.value(1).toDouble(), 0.001) << texto.toStdString();
        // Opened in April, cancelled in May: listed under its opening day; moved and June's: not.
        EXPECT_EQ(texto.contains(QStringLiteral("Data Abertura da Venda: 30/04/2026")), canal == 0 || canal == 3);
        EXPECT_FALSE(texto.contains(QStringLiteral("Transferido")));
        EXPECT_FALSE(texto.contains(QStringLiteral("cliente ausente")));
        if (canal == 1) EXPECT_TRUE(texto.contains(QStringLiteral("cliente desistiu")));
    }
}

TEST_F(RelatoriosPeriodo, StayTimeMetricsAlwaysGiveTheirRow) {
    for (int canal : {0, 1, 2}) {
        SCOPED_TRACE(testing::Message() << "channel " << canal);
        // Each stay is rounded to whole minutes before the average is taken. Stays of 200 and 290
        // seconds count as 3 and 5 minutes and average 4,00, while averaging first would give
        // 4,08. The average ticket divides the value sold by the same count of sales.
        const QSqlRecord t = linha(QStringLiteral(
            "select round(avg(m), 2), min(m), max(m), count(*), sum(t) / count(*) from ("
            "select round(extract(epoch from v.dat_001_2 - v.dat_001_1) / 60) m, v.ven_009 t from venda v "
            "where v.sit_001 = 1 and") + kMaioAberta + canalSql(canal) + QStringLiteral(") x"));
        const QString texto = roda(24, periodo(QDate(2026, 5, 1), QDate(2026, 5, 31), canal), QStringLiteral("24-%1").arg(canal));
        EXPECT_TRUE(temLinha(texto, QStringLiteral("Média tempo de permanência %1 (min.)").arg(v(t, 0)))) << texto.toStdString();
        EXPECT_TRUE(temLinha(texto, QStringLiteral("Menor tempo de permanência %1 (min.)").arg(n(t, 1))));
        EXPECT_TRUE(temLinha(texto, QStringLiteral("Maior tempo de permanência %1 (min.)").arg(n(t, 2))));
        EXPECT_TRUE(temLinha(texto, QStringLiteral("Total de atendimentos %1").arg(n(t, 3))));
        EXPECT_TRUE(temLinha(texto, QStringLiteral("VL. médio do ticket por Atend. R$ %1").arg(v(t, 4))));
        EXPECT_TRUE(temLinha(texto, QStringLiteral("CANAL ") + CanalFiltro(canal).texto));
    }
    // No sales: zeros and no warning.
    const QString vazio = roda(24, periodo(QDate(2027, 1, 1), QDate(2027, 1, 31)), QStringLiteral("24-vazio"));
    // roda already requires the run to end as Pronto, so an empty period must still produce this
    // report, unlike codes 22, 23 and 39, which answer SemDados.
    EXPECT_TRUE(temLinha(vazio, QStringLiteral("Total de atendimentos 0"))) << vazio.toStdString();
    EXPECT_TRUE(temLinha(vazio, QStringLiteral("Média tempo de permanência 0,00 (min.)")));
    EXPECT_TRUE(temLinha(vazio, QStringLiteral("VL. médio do ticket por Atend. R$ 0,00")));
}

TEST_F(RelatoriosPeriodo, SalesPerClosedShiftPeriod) {
    // One row per cash shift, by the day it was opened. The sale's status is tested in the join
    // and not in the where clause, so a shift without finished sales keeps its row with zeros.
    // periodo_abertura belongs to the shift, so a row has a value in at most one of the three
    // columns, and two shifts opened on the same day give two rows.
    const auto turnos = linhas(QStringLiteral(
        "select to_char(c.data_abertura, 'DD/MM/YYYY'), "
        "coalesce(sum(v.ven_009) filter (where c.periodo_abertura = 1), 0), "
        "coalesce(sum(v.ven_009) filter (where c.periodo_abertura = 2), 0), "
        "coalesce(sum(v.ven_009) filter (where c.periodo_abertura = 3), 0) "
        "from caixa c left join venda v on v.id_caixa_abertura = c.id_caixa and v.emp_001 = c.id_empresa and v.sit_001 = 1 "
        "where c.id_situacao = 1 and cast(c.data_abertura as date) between '2026-05-01' and '2026-05-31' "
        "group by c.id_caixa, c.data_abertura order by c.data_abertura"));
    ASSERT_GE(turnos.size(), 2);
    TFiltrosRelatorio f = maio();
    const TExecucaoRelatorio e = ExecutaRelatorio(32, f);
    ASSERT_EQ(e.situacao, TExecucaoRelatorio::Pronto);
    EXPECT_EQ(e.impressora, QStringLiteral("CAIXA01"));
    const QString texto = simples(pdf(e, 32));
    double m = 0, t = 0, noite = 0;
    for (const QSqlRecord& r : turnos) {
        EXPECT_TRUE(temLinha(texto, QStringLiteral("%1 %2 %3 %4").arg(r.value(0).toString(), v(r, 1), v(r, 2), v(r, 3))))
            << texto.toStdString();
        m += r.value(1).toDouble();
        t += r.value(2).toDouble();
        noite += r.value(3).toDouble();
    }
    EXPECT_GT(m, 0);
    EXPECT_TRUE(temLinha(texto, QStringLiteral("Total Geral: %1 %2 %3").arg(valor(m), valor(t), valor(noite))));
    EXPECT_TRUE(texto.contains(QStringLiteral("* Nesse relatório são considerados os turnos de ABERTURA do Caixa")));
}

TEST_F(RelatoriosPeriodo, DeliveryAgainstTakeAwayAndTheZeroDeliveryRow) {
    // Builds the expected row of one kind of order: sales count, value without the fee, fee and
    // full value. A sale of 58,00 with 8,00 in ven_008 adds 50,00, 8,00 and 58,00. The condition
    // is spliced into the SQL as text, so it must be a complete boolean expression.
    auto esperado = [](const char* tipo, const char* condicao) {
        const QSqlRecord r = linha(QStringLiteral(
            "select count(*), coalesce(sum(v.ven_009 - v.ven_008), 0), coalesce(sum(v.ven_008), 0), coalesce(sum(v.ven_009), 0) "
            "from venda v where v.sit_001 = 1 and v.ven_024 = 'D' and %1 and").arg(QLatin1String(condicao)) + kMaioAberta);
        return QStringLiteral("%1 %2 %3 %4 %5").arg(QLatin1String(tipo), n(r, 0), v(r, 1), v(r, 2), v(r, 3));
    };
    const QString texto = roda(33, maio());
    EXPECT_TRUE(temLinha(texto, esperado("ENTREGA", "v.b_taxa_entrega"))) << texto.toStdString();
    EXPECT_TRUE(temLinha(texto, esperado("RETIRADA", "not v.b_taxa_entrega")));
    EXPECT_TRUE(texto.contains(QStringLiteral("ZUNFO")));
    // June has no finished delivery: the delivery row with zeros, no take-away row.
    const QString junho = roda(33, periodo(QDate(2026, 6, 1), QDate(2026, 6, 30)), QStringLiteral("33-junho"));
    EXPECT_TRUE(temLinha(junho, QStringLiteral("ENTREGA 0 0,00 0,00 0,00"))) << junho.toStdString();
    EXPECT_FALSE(junho.contains(QStringLiteral("RETIRADA")));
}

TEST_F(RelatoriosPeriodo, ServiceFeePerZoneOfTheSalesOwnTables) {
    // Table numbers repeat between companies, so mesa is joined on the company as well. ven_008
    // holds the service fee together with the cover charge: with 110,00 sold, 15,00 in ven_008 and
    // 5,00 of cover, the columns are 110,00, 95,00 and 10,00. A sale whose ven_008 is all cover
    // charge has no service fee and stays out.
    const auto pracas = linhas(QStringLiteral(
        "select 'Praça ' || me.praca, sum(v.ven_009), sum(v.ven_009 - v.ven_008), sum(v.ven_008 - v.valor_couver), count(*), "
        "sum(v.nro_pessoas) from venda v join mesa me on me.mes_001 = v.ven_025 and me.emp_001 = v.emp_001 "
        "where v.sit_001 = 1 and v.ven_024 = 'M' and v.ven_008 > v.valor_couver and v.ven_009 > 0 and me.praca > 0 and") +
                                  kMaioAberta + QStringLiteral("group by me.praca order by me.praca"));
    ASSERT_EQ(pracas.size(), 2);
    const QString texto = roda(34, maio());
    double total = 0, sub = 0, taxa = 0;
    for (const QSqlRecord& r : pracas) {
        EXPECT_TRUE(temLinha(texto, QStringLiteral("%1 %2 %3 %4").arg(r.value(0).toString(), v(r, 1), v(r, 2), v(r, 3))))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Qtde Atend.: %1 Qtde Pessoas: %2").arg(n(r, 4), n(r, 5))));
        // The three columns are added separately: when a sale has a cover charge, net plus fee is
        // less than the total, so one column cannot be derived from the other two.
        total += r.value(1).toDouble();
        sub += r.value(2).toDouble();
        taxa += r.value(3).toDouble();
    }
    EXPECT_TRUE(temLinha(texto, QStringLiteral("TOTAL %1 %2 %3").arg(valor(total), valor(sub), valor(taxa))));
    EXPECT_FALSE(texto.contains(QStringLiteral("Praça 9")));  // the other company's table 1
}

TEST_F(RelatoriosPeriodo, DeliveriesPerCityWithBlankCitiesNotInformed) {
    // The run comes before the count below on purpose: that count describes the clientes table as
    // the report leaves it, with no blank city remaining.
    const QString texto = roda(35, maio());
    // The blank city became null and its neighbourhood (trimmed) is listed under it.
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("select count(*) from clientes where cidade_desc is not null and "
                                                  "trim(cidade_desc) = ''")).toInt(),
              0);
    // Cities are compared in capitals, so names that differ in case fall into one group. Customers
    // without a neighbourhood are left out, and the company is part of the join because the
    // customer number is looked up within it.
    const auto bairros = linhas(QStringLiteral(
        "select coalesce(upper(c.cidade_desc), 'NÃO INFORMADO'), btrim(c.cep_003), count(*), sum(v.ven_009) "
        "from venda v join clientes c on c.cli_001 = v.cli_001 and c.emp_001 = v.emp_001 "
        "where v.sit_001 = 1 and v.ven_024 = 'D' and v.b_taxa_entrega and btrim(coalesce(c.cep_003, '')) <> '' and") +
                                   kMaioAberta + QStringLiteral("group by 1, 2 order by 1"));
    ASSERT_EQ(bairros.size(), 2);
    qint64 qtde = 0;
    for (const QSqlRecord& r : bairros) {
        EXPECT_TRUE(texto.contains(QStringLiteral("Cidade: ") + r.value(0).toString())) << texto.toStdString();
        // The last column is the value per delivery; a group has at least one sale, so the divisor
        // is never 0.
        EXPECT_TRUE(temLinha(texto, QStringLiteral("%1 %2 %3 %4").arg(r.value(1).toString(), n(r, 2), v(r, 3),
                                                                       valor(r.value(3).toDouble() / r.value(2).toDouble()))));
        qtde += r.value(2).toLongLong();
    }
    EXPECT_TRUE(texto.contains(QStringLiteral("Cidade: NÃO INFORMADO")));
    EXPECT_TRUE(temLinha(texto, QStringLiteral("Qtde Total %1").arg(qtde)));
}

TEST_F(RelatoriosPeriodo, MarketplaceOrdersWithTheLongReferenceOfTavlio) {
    const QString texto = roda(36, maio());
    EXPECT_TRUE(texto.contains(QStringLiteral("DELIVERY VIA INTEGRAÇÃO: 01/05/2026 até 31/05/2026"))) << texto.toStdString();
    // The blank closing the search text ends the number, so 5 is not found inside 50 or 51.
    EXPECT_TRUE(texto.contains(QStringLiteral("PEDIDO-NUMERO-LONGO-5 ")));   // TAVLIO, day 5
    EXPECT_FALSE(texto.contains(QStringLiteral("PEDIDO-NUMERO-LONGO-3 ")));  // IFOOD, day 3: short one
    EXPECT_TRUE(texto.contains(QStringLiteral("\nP3 ")) || texto.contains(QStringLiteral("\n P3 ")));
    const QSqlRecord t = linha(QStringLiteral("select count(*), sum(v.ven_009), sum(v.ven_007), sum(v.ven_008) from venda v "
                                              "where v.sit_001 = 1 and v.integracao is not null and") + kMaioAberta);
    EXPECT_TRUE(temLinha(texto, QStringLiteral("TOTAL GERAL: %1 %2 %3 %4").arg(n(t, 0), v(t, 1), v(t, 2), v(t, 3))));
    const auto porIntegracao = linhas(QStringLiteral("select v.integracao, count(*), sum(v.ven_009) from venda v "
                                                     "where v.sit_001 = 1 and v.integracao is not null and") +
                                      kMaioAberta + QStringLiteral("group by 1 order by 3 desc"));
    ASSERT_EQ(porIntegracao.size(), 2);
    // The summary is searched from its own heading onwards, so that a match in the order list
    // above it does not count.
    const int lista = int(texto.indexOf(QStringLiteral("Totalizadores por Integração")));
    ASSERT_GT(lista, 0);
    int antes = lista;
    for (const QSqlRecord& r : porIntegracao) {
        // A missing row gives -1, which is below the previous position and fails the order check
        // as well.
        const int aqui = int(texto.indexOf(QStringLiteral("%1 %2 %3").arg(r.value(0).toString(), n(r, 1), v(r, 2)), lista));
        EXPECT_GT(aqui, antes) << texto.toStdString();  // by revenue, highest first
        antes = aqui;
    }
    EXPECT_TRUE(temLinha(texto, QStringLiteral("Total %1 %2").arg(n(t, 0), v(t, 1))));
}

TEST_F(RelatoriosPeriodo, CancelledItemsPerCancellingUserWithReasonAndChannel) {
    // A justification on the lines CAIO cancelled, after their own note.
    TestDatabase::Exec("UPDATE vendaitem SET id_justificativa = 2 WHERE id_usuario_cancelamento = 9");
    for (int canal : {0, 4}) {
        SCOPED_TRACE(testing::Message() << "channel " << canal);
        // The left join keeps lines whose cancelling user is unknown; a missing user and an empty
        // name both fall into the group NÃO INFORMADO.
        const auto grupos = linhas(QStringLiteral(
            "select coalesce(nullif(u.usu_002, ''), 'NÃO INFORMADO'), count(*), sum(i.ite_005) from vendaitem i "
            "join venda v on v.ven_001 = i.ven_001 and v.emp_001 = i.emp_001 "
            "left join usuarios u on u.usu_001 = i.id_usuario_cancelamento where i.sit_001 = 2 and") +
                                   kMaioAberta + canalSql(canal) + QStringLiteral(" group by 1 order by 1"));
        ASSERT_EQ(grupos.size(), 2);
        const QString texto = roda(37, periodo(QDate(2026, 5, 1), QDate(2026, 5, 31), canal), QStringLiteral("37-%1").arg(canal));
        // Each heading must be found after the one before, which checks the order by name as well.
        // A missing heading gives -1 and stops the test.
        int antes = 0;
        for (const QSqlRecord& r : grupos) {
            const int ini = int(texto.indexOf(QStringLiteral("Usuário responsável pelo Cancelamento: ") + r.value(0).toString()));
            ASSERT_GT(ini, antes) << texto.toStdString();
            const QString total = QStringLiteral("Total Cancelado: %1 %2").arg(n(r, 1), v(r, 2));
            // Compares positions: the first total after this heading must be the one with the
            // expected figures. A plain contains would also accept the same figures printed under
            // another user.
            EXPECT_EQ(texto.indexOf(QStringLiteral("Total Cancelado:"), ini), texto.indexOf(total, ini)) << total.toStdString();
            antes = ini;
        }
        // The tab's number beside the channel, the note with the justification, the time.
        EXPECT_TRUE(texto.contains(QStringLiteral("COMANDA 52")));
        EXPECT_TRUE(texto.contains(QStringLiteral("Motivo: cliente desistiu - ERRO DO GARÇOM Hora: 21:15")));
    }
}

TEST_F(RelatoriosPeriodo, FinishedSalesInDetailWithPaymentsAndRedCancelledLines) {
    // One day of every channel.
    const TFiltrosRelatorio f = periodo(QDate(2026, 5, 2), QDate(2026, 5, 2));
    const TExecucaoRelatorio e = ExecutaRelatorio(38, f);
    ASSERT_EQ(e.situacao, TExecucaoRelatorio::Pronto);
    const QString texto = simples(pdf(e, 38));
    // The item sum takes lines with status 4 alone, while the closing value comes from
    // encerravenda, so the two are checked as separate figures for each sale.
    const auto vendas = linhas(QStringLiteral(
        "select v.ven_001, (select sum(i.ite_005) from vendaitem i where i.ven_001 = v.ven_001 and i.emp_001 = v.emp_001 "
        "and i.sit_001 = 4), e.enc_003 from venda v join encerravenda e on e.ven_001 = v.ven_001 and e.emp_001 = v.emp_001 "
        "where v.sit_001 = 1 and cast(v.ven_004 as date) = '2026-05-02' order by v.ven_001"));
    ASSERT_EQ(vendas.size(), 5);
    // pos moves to the last heading found, so the sales must appear in ascending number and the
    // search does not go back to an earlier part of the text.
    int pos = 0;
    double geral = 0;
    for (const QSqlRecord& r : vendas) {
        SCOPED_TRACE(r.value(0).toString().toStdString());
        const int ini = int(texto.indexOf(QStringLiteral("Venda: ") + r.value(0).toString(), pos));
        ASSERT_GT(ini, pos);
        // Each sale's own lines (the cancelled one left out of the sum) and its own closing.
        EXPECT_EQ(texto.indexOf(QStringLiteral("TOTAL EM ITENS"), ini), texto.indexOf(QStringLiteral("TOTAL EM ITENS ") + v(r, 1), ini));
        EXPECT_EQ(texto.indexOf(QStringLiteral("TOTAL DA VENDA"), ini), texto.indexOf(QStringLiteral("TOTAL DA VENDA ") + v(r, 2), ini));
        pos = ini;
        geral += r.value(2).toDouble();
    }
    EXPECT_TRUE(temLinha(texto, QStringLiteral("TOTAL GERAL DO PERÍODO ") + valor(geral))) << texto.toStdString();
    // The odd sale paid twice, the table shown by its name, the tab by its number, the phone.
    const int impar = int(texto.indexOf(QStringLiteral("Venda: 1021")));
    // Searched from the heading of sale 1021, so that a payment of the same amount in an earlier
    // sale does not count.
    EXPECT_GT(texto.indexOf(QStringLiteral("DINHEIRO 10,00"), impar), impar);
    EXPECT_TRUE(texto.contains(QStringLiteral("Canal: COMANDA 52")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Canal: VARANDA")));  // day 2: table 3
    EXPECT_TRUE(texto.contains(QStringLiteral("CELULAR")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Tipo: Cupom NFC-e")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Terminal Abertura: CAIXA-01")));

    // Only the cancelled pudding of the tab prints in red.
    int vermelhos = 0, pretos = 0;
    // Colour is lost in the extracted text, so the document's own items are walked instead. The
    // conditional picks which of the two counters is increased; an item counts as red when its
    // colour has full red and no green.
    for (const auto& p : e.relatorio->Documento().paginas)
        for (const auto& i : p.itens)
            if (i.tipo == Relatorio::TItem::Texto && i.texto == QLatin1String("PUDIM DE LEITE"))
                (qRed(i.cor) == 255 && qGreen(i.cor) == 0 ? vermelhos : pretos)++;
    EXPECT_EQ(vermelhos, 1);  // the tab's (status 2)
    EXPECT_EQ(pretos, 4);     // status 4 and the delivery's status 3

    // The channel filter keeps only the tabs.
    const QString comandas = simples(pdf(ExecutaRelatorio(38, periodo(QDate(2026, 5, 2), QDate(2026, 5, 2), 4)), "38-4"));
    EXPECT_TRUE(comandas.contains(QStringLiteral("Venda: 1021")));
    EXPECT_FALSE(comandas.contains(QStringLiteral("Venda: 1020")));
}

TEST_F(RelatoriosPeriodo, TotalsPerDayOnEachChannelAndCoverCharges) {
    for (int canal : {0, 3, 5}) {
        SCOPED_TRACE(testing::Message() << "channel " << canal);
        const QSqlRecord t = linha(QStringLiteral("select sum(v.ven_009), count(distinct cast(v.ven_004 as date)) from venda v "
                                                  "where v.sit_001 = 1 and") + kMaioAberta + canalSql(canal));
        const QString texto = roda(40, periodo(QDate(2026, 5, 1), QDate(2026, 5, 31), canal), QStringLiteral("40-%1").arg(canal));
        EXPECT_TRUE(texto.contains(QStringLiteral("Período: 01/05/2026 até 31/05/2026")));
        EXPECT_TRUE(temLinha(texto, QStringLiteral("TOTAL ") + v(t, 0))) << texto.toStdString();
        EXPECT_EQ(QRegularExpression(QStringLiteral("\\n ?\\d\\d/05/2026 ")).globalMatch(texto).hasNext(), true);
    }
    const QSqlRecord c = linha(QStringLiteral("select sum(v.valor_couver), count(*) from venda v where v.sit_001 = 1 "
                                              "and v.ven_024 in ('M', 'C') and v.valor_couver > 0 and") + kMaioAberta);
    ASSERT_GT(c.value(1).toInt(), 0);
    const QString couvert = roda(41, maio());
    EXPECT_TRUE(temLinha(couvert, QStringLiteral("TOTAL %1 %2").arg(v(c, 0), n(c, 1)))) << couvert.toStdString();
    EXPECT_TRUE(couvert.contains(QStringLiteral("TOTAL COUVERT ARTÍSTICO")));
}

TEST_F(RelatoriosPeriodo, LinesPerAttendantThroughTheRebuiltView) {
    // Dropping the view first makes the code under test create it; otherwise a view left by an
    // earlier run could hide a failure to do so.
    TestDatabase::Exec("DROP VIEW IF EXISTS public.view_venda_x_user");
    // Expected figures worked out here, line by line: each finished sale's discount spread over
    // its active lines in proportion to their totals, first to last, each share rounded to the
    // cent by the program's rule and never past what is left, the last line above 0,01 taking
    // the rest; then each attendant's lines and values added up.
    struct TAtendente {
        // Integer cents keep the sums exact, so the comparisons below need no tolerance.
        qint64 linhas = 0, centavos = 0;
    };
    std::map<QString, TAtendente> esperado;
    // The month is taken from dat_001_1 here, not from ven_004 as in kMaioAberta.
    const auto vendasDoMes = linhas(QStringLiteral(
        "select v.ven_001, coalesce(v.ven_007, 0) from venda v where v.emp_001 = 1 and v.sit_001 = 1 "
        "and v.dat_001_1 >= '2026-05-01' and v.dat_001_1 < '2026-06-01' order by v.ven_001"));
    int comDesconto = 0;
    for (const QSqlRecord& venda : vendasDoMes) {
        // The order by line number is part of the rule: the last sharing line takes the rest, so
        // another order could move the odd cents to another attendant.
        const auto itens = linhas(QStringLiteral("select coalesce(i.ite_005, 0), u.usu_002 from vendaitem i "
                                                 "left join usuarios u on u.usu_001 = i.gar_001 where i.emp_001 = 1 "
                                                 "and i.ven_001 = %1 and i.sit_001 = 4 order by i.ite_001")
                                      .arg(venda.value(0).toInt()));
        const qint64 desconto = MoneyCents(venda.value(1).toDouble());
        qint64 base = 0;
        int participantes = 0;
        for (const QSqlRecord& i : itens) {
            // base is kept in ten-thousandths so that line totals with up to four decimals add up
            // exactly. It takes in every active line, even those of one cent or less that receive
            // no share.
            base += qRound64(i.value(0).toDouble() * 10000);
            if (MoneyCents(i.value(0).toDouble()) > 1) ++participantes;
        }
        // Counts the sales where a discount is really split; with a single sharing line that line
        // would take it whole and the proportion would go untested.
        comDesconto += desconto > 0 && participantes > 1 ? 1 : 0;
        qint64 resta = desconto;
        int contador = 0;
        for (const QSqlRecord& i : itens) {
            const double total = i.value(0).toDouble();
            qint64 parcela = 0;
            // Three lines of 10,00 with a discount of 1,00 get 33, 33 and 34 cents: the first two
            // are a third rounded, the last takes what remains. Testing base > 0 protects the
            // division.
            if (desconto > 0 && base > 0 && MoneyCents(total) > 1) {
                ++contador;
                if (resta > 0) {
                    // The cap matters when earlier shares were rounded up. For 3 cents split as
                    // 0,6, 0,6, 1,6 and 0,2, the parts are 1, 1, then 1 in place of 2, and nothing
                    // is left for the last line.
                    parcela = contador == participantes ? resta
                                                        : qMin(resta, MoneyCents(total / (double(base) / 10000) * (desconto / 100.0)));
                    resta -= parcela;
                }
            }
            // A line without an attendant is skipped only now, after taking its share. Skipping it
            // earlier would push its part of the discount onto the other lines.
            if (i.value(1).isNull()) continue;
            TAtendente& a = esperado[i.value(1).toString()];
            ++a.linhas;
            a.centavos += MoneyCents(total) - parcela;
        }
    }
    ASSERT_EQ(esperado.size(), 2u);
    ASSERT_GT(comDesconto, 0) << "the month has sales whose discount is shared among lines";
    QSqlQuery q = VendasPorUsuario(TestDatabase::Connection(), QDate(2026, 5, 1), QDate(2026, 5, 31), 1);
    std::map<QString, TAtendente> lido;
    // Starting at the largest value lets the first row pass; from then on the counts may repeat
    // but not rise.
    qint64 anterior = std::numeric_limits<qint64>::max();
    while (q.next()) {
        TAtendente& a = lido[q.value(0).toString()];
        a.linhas = q.value(1).toLongLong();
        a.centavos = MoneyCents(q.value(2).toDouble());
        EXPECT_LE(a.linhas, anterior) << "ordered by the line count";
        anterior = a.linhas;
    }
    // Equal sizes rule out attendants that the test did not expect, which the loop over the
    // expected ones would not see.
    ASSERT_EQ(lido.size(), esperado.size());
    for (const auto& [usuario, a] : esperado) {
        SCOPED_TRACE(usuario.toStdString());
        EXPECT_EQ(lido[usuario].linhas, a.linhas);
        EXPECT_EQ(lido[usuario].centavos, a.centavos);
    }
    // Lines, not sales: more lines than sales for some attendant.
    EXPECT_GT(std::max(esperado.begin()->second.linhas, std::next(esperado.begin())->second.linhas),
              qint64(vendasDoMes.size()) / 2);
    const QString texto = roda(11, maio());
    qint64 linhasTotal = 0, centavosTotal = 0;
    for (const auto& [usuario, a] : esperado) {
        EXPECT_GE(texto.indexOf(QStringLiteral("%1 %2 %3").arg(a.linhas).arg(usuario, valor(MoneyFromCents(a.centavos)))), 0)
            << texto.toStdString();
        linhasTotal += a.linhas;
        centavosTotal += a.centavos;
    }
    EXPECT_TRUE(temLinha(texto, QStringLiteral("%1 TOTAL %2").arg(linhasTotal).arg(valor(MoneyFromCents(centavosTotal)))));
    // After the direct query and the report, the view must exist again, once, in the public
    // schema.
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("select count(*) from information_schema.views where table_name = "
                                                  "'view_venda_x_user' and table_schema = 'public'")).toInt(),
              1);
}

TEST_F(RelatoriosPeriodo, TwoStationsRebuildingTheViewEachReadTheirOwnPeriod) {
    // Two stations, one on May's first half and one on its second, each run many times at once.
    struct Estacao {
        QDate ini, fim;
        qint64 esperado;
    };
    // The inner join with usuarios leaves out lines without an attendant, since those belong to no
    // attendant's total.
    auto linhasDe = [](const char* ini, const char* fim) {
        return TestDatabase::Scalar(QStringLiteral("select count(*) from vendaitem i join venda v on v.ven_001 = i.ven_001 "
                                                   "and v.emp_001 = i.emp_001 join usuarios u on u.usu_001 = i.gar_001 "
                                                   "where i.sit_001 = 4 and v.sit_001 = 1 and v.dat_001_1 between '%1' and '%2'")
                                        .arg(QLatin1String(ini), QLatin1String(fim)))
            .toLongLong();
    };
    // The time in the upper bound is needed: a bare date means midnight, and sales opened during
    // that last day would be lost.
    Estacao estacoes[] = {{QDate(2026, 5, 1), QDate(2026, 5, 10), linhasDe("2026-05-01", "2026-05-10 23:59:59")},
                          {QDate(2026, 5, 11), QDate(2026, 5, 31), linhasDe("2026-05-11", "2026-05-31 23:59:59")}};
    // With equal counts, a station reading the other's period would go unnoticed.
    ASSERT_NE(estacoes[0].esperado, estacoes[1].esperado);
    // Both threads write these counters, hence the atomics; the results are checked in the main
    // thread once the work is over.
    std::atomic<int> erradas{0}, falhas{0};
    std::vector<std::thread> t;
    for (int s = 0; s < 2; ++s)
        t.emplace_back([&, s] {
            // A Qt database connection may be used only in the thread that created it, so each
            // thread opens one under its own name.
            const QString nome = QStringLiteral("estacao_%1").arg(s);
            {
                QSqlDatabase db = TestDatabase::Connection(nome);
                if (!db.isOpen()) {
                    ++falhas;
                    return;
                }
                for (int i = 0; i < 25; ++i) {
                    // An exception leaving the thread function would end the whole program, so it
                    // is counted as a failure instead.
                    try {
                        QSqlQuery q = VendasPorUsuario(db, estacoes[s].ini, estacoes[s].fim, 1);
                        qint64 total = 0;
                        while (q.next()) total += q.value(1).toLongLong();
                        if (total != estacoes[s].esperado) ++erradas;
                    } catch (...) {
                        ++falhas;
                    }
                }
                db.close();
            }
            // The inner block has ended, so db no longer holds the connection when it is removed;
            // Qt warns about removing one that is still in use.
            QSqlDatabase::removeDatabase(nome);
        });
    // The threads hold references to local variables, and the counters are final only once both
    // have ended.
    for (auto& x : t) x.join();
    EXPECT_EQ(falhas.load(), 0);
    EXPECT_EQ(erradas.load(), 0);
}

TEST_F(RelatoriosPeriodo, EveryAmountFitsItsColumnOnEachLayout) {
    // A figure wider than its box prints cut on the page (pdftotext still reads it whole).
    const QRegularExpression numero(QStringLiteral("^(R\\$ )?-?[\\d.]+(,\\d+)?%?$"));
    for (int codigo : {1, 2, 8, 11, 19, 20, 21, 22, 23, 24, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43})
        for (int impressora : {0, 1}) {
            TFiltrosRelatorio f = maio();
            // Each code runs once per printer setting; the failure message names the layout used,
            // so a column that is too narrow can be traced to it.
            f.impressora = impressora;
            const TExecucaoRelatorio e = ExecutaRelatorio(codigo, f);
            ASSERT_EQ(e.situacao, TExecucaoRelatorio::Pronto) << codigo;
            const Relatorio::TDocumento& d = e.relatorio->Documento();
            for (const auto& p : d.paginas)
                for (const auto& i : p.itens) {
                    // Keeps texts that are a single figure, such as "R$ 1.234,56", "-5,00" or
                    // "12%". Dates contain slashes, so they do not match and are not measured.
                    if (i.tipo != Relatorio::TItem::Texto || !numero.match(i.texto).hasMatch()) continue;
                    // The width is measured in the item's own font and compared with the width of
                    // its box; the 0.05 leaves a small tolerance.
                    EXPECT_LE(Relatorio::LarguraTexto(d.fontes[size_t(i.fonte)], i.texto), i.r.width() + 0.05)
                        << "code " << codigo << " layout " << e.modelo.toStdString() << ": " << i.texto.toStdString();
                }
        }
}
