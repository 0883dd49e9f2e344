// The dispatcher of the report list: the catalogue rows that come with the database, the plan
// of every code (template, printer, bound parameters), and the reports that run, read back
// from their PDF and checked against sums made here with plain SQL.
#include "support/FixtureVendasMes.h"
#include "RelatoriosBanco.h"

#include "core/uMainDatabase.h"
#include "platform/report/uRelatorio.h"
#include "reports/uRelatorioVendas.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::reports;
using test::TestDatabase;

namespace {

// Checks the report dispatcher from three sides: the catalogue rows against the definitions in
// code, the plan of a run, and the finished PDF against sums made in SQL. Tests that print follow
// one path: seed the month, call ExecutaRelatorio with the filters of maio(), assert that the
// state is Pronto, turn the result into text with pdf() and look for rows and totals in it. The
// seeded tables are shared by the steps of a test, so an update made halfway changes what later
// runs in that test see. PlanoRelatorio stops before printing, so its test needs no sales data.
class DespachoRelatorios : public test::RelatoriosBanco {
protected:
    // The catalogue rows as the schema file ships them.
    static void semeiaCatalogo() {
        // Emptied first so that the table holds nothing but what the schema script inserts; a
        // leftover row would upset the gapless count of codes in the catalogue test.
        TestDatabase::Truncate({QStringLiteral("relatorios")});
        QFile f(QStringLiteral(ZUNFO_SCHEMA_RELATORIOS));
        // ASSERT_TRUE returns from this helper alone, not from the test that called it. With no
        // rows loaded, the catalogue test still fails, because its counter stays at 1 instead of
        // reaching 44.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        TestDatabase::Exec(QString::fromUtf8(f.readAll()));
    }

};

}  // namespace

// Keeps two lists in step: the rows of the table relatorios, whose flags say which filters a
// report offers, and the DefinicaoRelatorio entries, whose parameter names say which filters it
// reads. A new report or a new bound parameter has to be entered on both sides.
TEST_F(DespachoRelatorios, CatalogueRowsCoverEveryCodeWithTheFiltersItsReportReads) {
    semeiaCatalogo();
    QSqlQuery q(TestDatabase::Connection());
    ASSERT_TRUE(q.exec("select codigo, nome, filtro_data, filtro_categoria, filtro_canal, filtro_impressao, status "
                       "from relatorios order by codigo"));
    int esperado = 1;
    while (q.next()) {
        const int codigo = q.value(0).toInt();
        // Codes must run 1, 2, 3 and so on with no gap or repeat. The query orders by codigo, so a
        // missing 7 shows up as 8 against an expected 7 and stops the test there.
        ASSERT_EQ(codigo, esperado++);
        const TDefinicaoRelatorio* d = DefinicaoRelatorio(codigo);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->codigo, codigo);
        // A definition may leave its title empty; the name in the catalogue is then free and is
        // not compared.
        if (!d->titulo.isEmpty()) EXPECT_EQ(q.value(1).toString(), d->titulo) << codigo;
        EXPECT_TRUE(q.value(2).toBool()) << codigo;
        const bool categoria = d->parametros.contains(QStringLiteral("categoria"));
        // The channel reaches a query under one of two names, origem or canal, depending on the
        // report. Either one means the channel filter must be offered.
        const bool canal = d->parametros.contains(QStringLiteral("origem")) || d->parametros.contains(QStringLiteral("canal"));
        EXPECT_EQ(q.value(3).toBool(), categoria) << codigo;
        EXPECT_EQ(q.value(4).toBool(), canal) << codigo;
        // The printer choice is offered just for reports whose rule is Opcao. Reports with another
        // rule settle the printer themselves, so the flag must be off for them.
        EXPECT_EQ(q.value(5).toBool(), d->impressora == TRegraImpressora::Opcao) << codigo;
        EXPECT_TRUE(q.value(6).toBool()) << codigo;
    }
    // The counter is raised after each row, so it ends one past the last code: 43 rows leave 44.
    // This also catches an empty table, for which the loop above would check nothing.
    EXPECT_EQ(esperado, 44);
    EXPECT_EQ(DefinicaoRelatorio(0), nullptr);
    EXPECT_EQ(DefinicaoRelatorio(44), nullptr);
}

// Compares the plan without running any query of a report. The chosen cases mix reports that
// follow the printer option, ignore it, or go to the cashier printer whatever was chosen.
TEST_F(DespachoRelatorios, PlanOfEachCodePicksTemplatePrinterAndBoundParameters) {
    struct Caso {
        int codigo;
        int impressora;  // the printer option chosen
        // Index of the channel option, which the plan turns into a letter: 1 gives M, 2 gives D, 4
        // gives C and 5 gives P. Option 0 depends on the parameter's name: canal gets an empty
        // text (code 1), origem gets "1" (code 25).
        int canal;
        int categoria;
        const char* modelo;
        // Not the same as impressora being 1: codes 9, 13, 18 and 43 are given option 1 and still
        // stay off the cashier printer, while 31 and 32 are given option 0 and go there.
        bool caixa;  // goes to the cashier printer
        QVariantMap parametros;  // besides the period
    } casos[] = {
        {1, 0, 1, 0, "RelVendasProdutos.xml", false, {{"canal", "M"}, {"categoria", 0}}},
        {1, 1, 0, 5, "RelVendasProdutosNaoFiscal.xml", true, {{"canal", ""}, {"categoria", 5}}},
        {8, 1, 2, 0, "repAcrescimosVendasNaoFiscal.xml", true, {{"canal", "D"}, {"EMP", 1}}},
        {9, 1, 3, 0, "repCFeEmitidos.xml", false, {{"EMP", 1}, {"situacao_venda", 1}}},  // no twin: option ignored
        {10, 0, 0, 0, "repCFeEmitidos.xml", false, {{"EMP", 1}, {"situacao_venda", 2}}},
        {16, 0, 0, 0, "repNFCeCancelados.xml", false, {{"EMP", 1}, {"situacao_venda", 2}}},
        {13, 1, 5, 0, "repRetiradasSuprimentos.xml", false, {}},
        {14, 0, 0, 0, "repRetiradasSuprimentos.xml", false, {}},
        {18, 1, 0, 0, "repLogBina.xml", false, {}},
        {22, 0, 4, 3, "repPromocaoPorData.xml", false, {{"origem", "C"}, {"categoria", 3}}},
        {25, 0, 0, 0, "repJustificavas.xml", false, {{"origem", "1"}}},
        {31, 0, 5, 0, "repProdutosVendidosCategoria.xml", true, {{"origem", "P"}}},
        {32, 0, 0, 0, "repVendasTurno.xml", true, {}},
        {33, 1, 0, 0, "repDeliveryEntrega.xml", true, {}},
        {43, 1, 2, 0, "repSuperRelatorio.xml", false, {{"origem", "D"}}},
    };
    for (const Caso& c : casos) {
        TFiltrosRelatorio f = maio();
        f.impressora = c.impressora;
        f.canal = c.canal;
        f.categoria = c.categoria;
        const TExecucaoRelatorio e = PlanoRelatorio(c.codigo, f);
        // The printer option can change the layout too: code 1 takes RelVendasProdutos.xml with
        // option 0 and RelVendasProdutosNaoFiscal.xml with option 1.
        EXPECT_EQ(e.modelo, QString::fromLatin1(c.modelo)) << c.codigo;
        // An empty printer name stands for any report that does not go to the cashier printer;
        // CAIXA01 is the name expected for those that do.
        EXPECT_EQ(e.impressora, c.caixa ? QStringLiteral("CAIXA01") : QString()) << c.codigo;
        QVariantMap esperado = c.parametros;
        esperado[QStringLiteral("EMP")] = f.empresa;  // every report reads the company's rows only
        // Templates spell the period's bounds in three ways, so the plan binds the same value
        // under each spelling. A name dropped here would leave the reports that use it without
        // their period.
        for (const char* n : {"DTINI", "dtini", "dti"}) esperado[QString::fromLatin1(n)] = f.inicio;
        for (const char* n : {"DTFIM", "dtfim", "dtf"}) esperado[QString::fromLatin1(n)] = f.fim;
        // The whole map is compared, so a parameter too many fails as well as one missing or
        // wrong. Anything new that the plan binds must be added to the expected map.
        EXPECT_EQ(e.parametros, esperado) << c.codigo;
    }
    // Codes outside the list.
    for (int codigo : {0, -1}) {
        const TExecucaoRelatorio e = ExecutaRelatorio(codigo, maio());
        EXPECT_EQ(e.situacao, TExecucaoRelatorio::NaoEncontrado);
        EXPECT_EQ(e.mensagem, QStringLiteral("Relatório não encontrado !"));
    }
    // The first code past the list is treated differently from 0 and -1: it is ignored, not
    // reported as not found.
    EXPECT_EQ(ExecutaRelatorio(44, maio()).situacao, TExecucaoRelatorio::Ignorado);
    // Every code either runs or says plainly that it is not there yet; none is silently empty.
    for (const TDefinicaoRelatorio& d : DefinicoesRelatorio()) {
        const TExecucaoRelatorio e = PlanoRelatorio(d.codigo, maio());
        // Availability comes from the definition itself, so a report that becomes available needs
        // its flag changed and no edit here.
        EXPECT_EQ(e.situacao, d.disponivel ? TExecucaoRelatorio::Pronto : TExecucaoRelatorio::Indisponivel) << d.codigo;
        if (!d.disponivel) EXPECT_FALSE(e.mensagem.isEmpty());
    }
}

// Codes 13 and 14 read the same table, caixaitem, and differ by movement type and classification:
// E with C or S for supplies, S with R or D for withdrawals. Code 18 reads the phone log, which
// has no amounts.
TEST_F(DespachoRelatorios, SuppliesWithdrawalsAndPhoneLogListTheirRowsAndTotals) {
    test::FixtureVendasMes::Semeia();
    const QString periodo = QStringLiteral("'2026-05-01 00:00:00' and '2026-05-31 23:59:59'");
    struct Caso {
        int codigo;
        const char* titulo;
        // For code 18 this is a count, not a sum, since the footer of the phone log gives the
        // number of calls.
        QString somaSql;
        QString contagemSql;
        QStringList linhas;  // texts each printed row must show
    } casos[] = {
        {13, "RELATÓRIO DE SUPRIMENTOS",
         "select sum(valor) from caixaitem where tipo_movimento = 'E' and classificacao in ('C','S') and data between " + periodo,
         "select count(*) from caixaitem where tipo_movimento = 'E' and classificacao in ('C','S') and data between " + periodo,
         {"Suprimento", "Outro Crédito", "USUÁRIO: ANA", "USUÁRIO: BETO", "troco inicial",
          "acerto 'fornecedor' [PAGE#] 100%"}},
        {14, "RELATÓRIO DE RETIRADAS",
         "select sum(valor) from caixaitem where tipo_movimento = 'S' and classificacao in ('R','D') and data between " + periodo,
         "select count(*) from caixaitem where tipo_movimento = 'S' and classificacao in ('R','D') and data between " + periodo,
         {"Retirada/Sangria", "Outro Débito", "sangria", "gás"}},
        {18, "LOG DE LIGAÇÕES BINA", "select count(*) from log_bina where data_hora between " + periodo,
         "select count(*) from log_bina where data_hora between " + periodo,
         {"11987654321", "02/05/2026 19:01:02", "STATUS: CLIENTE NÃO CADASTRADO", "31/05/2026 23:59:59"}},
    };
    for (const Caso& c : casos) {
        const TExecucaoRelatorio e = ExecutaRelatorio(c.codigo, maio());
        ASSERT_EQ(e.situacao, TExecucaoRelatorio::Pronto) << c.codigo;
        EXPECT_EQ(e.variaveis.value("sTituloRep").toString(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(e.variaveis.value("data_inicial").toString(), QStringLiteral("01/05/2026"));
        EXPECT_EQ(e.variaveis.value("data_final").toString(), QStringLiteral("31/05/2026"));
        // From here the printed text is checked, not the variables: a value can be set correctly
        // and still be missing from the layout.
        const QString texto = pdf(e, c.codigo);
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.titulo))) << texto.toStdString();
        for (const QString& l : c.linhas) EXPECT_TRUE(texto.contains(l)) << c.codigo << " " << l.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("FORA DO PERÍODO")));
        const double soma = somaSql(c.somaSql);
        // Calls are a whole number and print without decimals; the money totals use the same mask
        // as the report, so both sides round alike.
        const QString total = c.codigo == 18 ? QString::number(int(soma)) : Relatorio::Formatar(soma, QStringLiteral("##,##0.00"));
        const QString rotulo = c.codigo == 18 ? QStringLiteral("TOTAL DE LIGAÇÕES") : QStringLiteral("TOTAL");
        // The total must close its line, and MultilineOption lets $ match at the end of any line.
        // Without that anchor a count of 3 would also be accepted where the page shows 30. Label
        // and total are escaped because the figure may hold a point, which a pattern would read as
        // any character.
        EXPECT_TRUE(QRegularExpression(QRegularExpression::escape(rotulo) + QStringLiteral("\\s+") +
                                       QRegularExpression::escape(total) + QStringLiteral("\\s*$"),
                                       QRegularExpression::MultilineOption)
                        .match(texto)
                        .hasMatch())
            << c.codigo << " " << total.toStdString() << "\n" << texto.toStdString();
        // One printed row per listed row: counted by the dates the rows show.
        const int linhas = int(somaSql(c.contagemSql));
        // The two dates taken off are the period's own, 01/05/2026 and 31/05/2026, which the page
        // shows besides the rows: 4 rows give 6 dates and 6 - 2 = 4. This holds while each row
        // prints one date and the period is printed once.
        EXPECT_EQ(int(texto.count(QRegularExpression(QStringLiteral("\\b\\d\\d/05/2026\\b")))) - 2, linhas) << c.codigo;
    }
    // A period with none of them.
    TFiltrosRelatorio vazio = maio();
    vazio.inicio = QDateTime(QDate(2025, 1, 1), QTime(0, 0));
    vazio.fim = QDateTime(QDate(2025, 1, 31), QTime(23, 59, 59));
    for (int codigo : {13, 14, 18}) {
        const TExecucaoRelatorio e = ExecutaRelatorio(codigo, vazio);
        // With no rows these three reports end in a warning to the user instead of an empty page.
        EXPECT_EQ(e.situacao, TExecucaoRelatorio::SemDados) << codigo;
        EXPECT_EQ(e.mensagem, QStringLiteral("Sem dados no período selecionado !"));
    }
}

// Codes 25 to 28 each total one kind of row: item discounts, sale discounts, cancelled items and
// cancelled sales. Code 29 joins both discount lists and code 30 both cancelled lists, so their
// expected totals come from a union of the same two queries.
TEST_F(DespachoRelatorios, JustificationsTotalPerReasonAndDayOnTheChosenChannel) {
    test::FixtureVendasMes::Semeia();
    const QString maioSql = QStringLiteral(" v.ven_004 between '2026-05-01' and '2026-05-31 23:59:59'");
    // The text ends in "and" so that each case can add its own status and period. Sales are joined
    // on number and company together, as sale numbers may repeat between companies. The subselect
    // drops rows with a null reason or one that is not in tipo_justificativa.
    const QString itens = QStringLiteral("from vendaitem vi join venda v on v.ven_001 = vi.ven_001 and v.emp_001 = vi.emp_001 "
                                         "where vi.id_justificativa in (select id from tipo_justificativa) and");
    // Same pattern for reasons given on the sale itself; it has no join, so a sale counts once
    // however many items it has.
    const QString vendas = QStringLiteral("from venda v where v.id_justificativa in (select id from tipo_justificativa) and");
    struct Caso {
        int codigo;
        int canal;
        QString somaSql;  // total and count, worked out here
        QStringList linhas;
        // Reasons that belong to another list or channel. With channel 1, for example, CORTESIA
        // must vanish, while CLIENTE FIEL keeps its 2 rows and 5,10.
        QStringList ausentes;
    } casos[] = {
        {25, 0, "select sum(vi.desconto), count(*) " + itens + " vi.sit_001 in (3,4) and" + maioSql,
         {"03/05/2026", "CLIENTE FIEL 2 5,10", "CORTESIA 1 3,00"}, {"ERRO DO GARÇOM"}},
        {25, 1, "select sum(vi.desconto), count(*) " + itens + " vi.sit_001 in (3,4) and v.ven_024 = 'M' and" + maioSql,
         {"CLIENTE FIEL 2 5,10"}, {"CORTESIA"}},
        {26, 0, "select sum(v.ven_007), count(*) " + vendas + " v.sit_001 = 1 and" + maioSql,
         {"CLIENTE FIEL 1 5,00", "CORTESIA 1 2,50"}, {}},
        {27, 0, "select sum(vi.ite_005), count(*) " + itens + " vi.sit_001 = 2 and" + maioSql,
         {"09/05/2026", "ERRO DO GARÇOM 1 12,00"}, {"91,00"}},
        {28, 0, "select sum(v.ven_009), count(*) " + vendas + " v.sit_001 = 2 and" + maioSql,
         {"ERRO DO GARÇOM 1 60,00"}, {}},
        {29, 0,
         "select sum(t), sum(n) from (select sum(vi.desconto) t, count(*) n " + itens + " vi.sit_001 in (3,4) and" + maioSql +
             " union all select sum(v.ven_007), count(*) " + vendas + " v.sit_001 = 1 and" + maioSql + ") x",
         {"*** ITENS ***", "*** VENDAS ***", "Período: 01/05/2026 à 31/05/2026", "Sub-Total: 3 8,10", "Sub-Total: 2 7,50"},
         {}},
        {30, 0,
         "select sum(t), sum(n) from (select sum(vi.ite_005) t, count(*) n " + itens + " vi.sit_001 = 2 and" + maioSql +
             " union all select sum(v.ven_009), count(*) " + vendas + " v.sit_001 = 2 and" + maioSql + ") x",
         {"ERRO DO GARÇOM 1 12,00", "ERRO DO GARÇOM 1 60,00"}, {}},
    };
    for (const Caso& c : casos) {
        TFiltrosRelatorio f = maio();
        f.canal = c.canal;
        const TExecucaoRelatorio e = ExecutaRelatorio(c.codigo, f);
        ASSERT_EQ(e.situacao, TExecucaoRelatorio::Pronto) << c.codigo;
        EXPECT_EQ(e.parametros.value("origem").toString(), CanalFiltro(c.canal).origem);
        // pdftotext spreads the columns: compare with single blanks.
        const QString texto = pdf(e, c.codigo).replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
        EXPECT_TRUE(texto.contains(DefinicaoRelatorio(c.codigo)->titulo)) << c.codigo;
        for (const QString& l : c.linhas) EXPECT_TRUE(texto.contains(l)) << c.codigo << " " << l.toStdString() << "\n" << texto.toStdString();
        for (const QString& l : c.ausentes) EXPECT_FALSE(texto.contains(l)) << c.codigo << " " << l.toStdString();
        QSqlQuery q(TestDatabase::Connection());
        // The second half of the condition moves to the first row; without next() the values read
        // below would be invalid.
        ASSERT_TRUE(q.exec(c.somaSql) && q.next()) << c.somaSql.toStdString();
        // The count comes first in print but second in the query. For code 29 the subtotals 3 with
        // 8,10 and 2 with 7,50 must give "Total Geral: 5 15,60".
        const QString geral = QStringLiteral("Total Geral: %1 %2")
                                  .arg(q.value(1).toLongLong())
                                  .arg(Relatorio::Formatar(q.value(0).toDouble(), QStringLiteral("##,##0.00")));
        EXPECT_TRUE(texto.contains(geral)) << c.codigo << " " << geral.toStdString() << "\n" << texto.toStdString();
    }
    // Discounts only on items: the sales list is empty and the grand total is the items' own.
    TestDatabase::Exec("update venda set id_justificativa = null where sit_001 = 1");
    const TExecucaoRelatorio so = ExecutaRelatorio(29, maio());
    ASSERT_EQ(so.situacao, TExecucaoRelatorio::Pronto);
    const QString texto = pdf(so, 2900).replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
    // The heading of the empty list is still printed; emptiness of one half must not hide it or
    // stop the report.
    EXPECT_TRUE(texto.contains(QStringLiteral("*** VENDAS ***")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Total Geral: 3 8,10"))) << texto.toStdString();
    // Neither list has rows: the warning.
    TestDatabase::Exec("update vendaitem set id_justificativa = null");
    // Builds on the update above: the finished sales lost their reasons there and the items lose
    // theirs now, so code 29 has nothing left. Neither update touches sales with status 2, which
    // is why code 30 still runs.
    EXPECT_EQ(ExecutaRelatorio(29, maio()).situacao, TExecucaoRelatorio::SemDados);
    EXPECT_EQ(ExecutaRelatorio(30, maio()).situacao, TExecucaoRelatorio::Pronto);  // cancelled sales still there
}

// Both codes use the same layout and part the documents by status. Numbers 1003, 1005 and 1006
// must appear in neither list.
TEST_F(DespachoRelatorios, IssuedAndCancelledCFeListTheRightDocumentsAndPreviewEvenWhenEmpty) {
    test::FixtureVendasMes::Semeia();
    // The period is half open, from the first of May up to but not including the first of June, so
    // times late on the 31st count. The trailing blank lets each case append its own conditions.
    const QString comum = QStringLiteral(
        "from venda v where v.emp_001 = 1 and v.ven_038 is not null and v.ven_037 >= '2026-05-01' and v.ven_037 < '2026-06-01' ");
    struct Caso {
        int codigo;
        // An issued document counts with valor_fiscal when that is above zero; zero or null falls
        // through to ven_009. The coalesce makes a null ven_034 equal to an empty one, so that
        // issued means empty and cancelled means filled.
        QString somaSql;
        QStringList presentes;
        QStringList ausentes;
    } casos[] = {
        {9, "select sum(case when valor_fiscal > 0 then valor_fiscal else ven_009 end) " + comum +
                "and v.sit_001 = 1 and coalesce(v.ven_034, '') = ''",
         {"RELATÓRIO DE CFe EMITIDOS", "1001", "MARIA SOUZA", "05/05/2026 10:00", "1002", "44,00"},
         {"1003", "1004", "1005", "1006", "1007", "48,00", "OUTRA EMPRESA"}},
        {10, "select sum(ven_009) " + comum + "and v.sit_001 = 2 and coalesce(v.ven_034, '') <> ''",
         {"RELATÓRIO DE CFe CANCELADOS", "1004", "MARIA SOUZA"},
         {"1001", "1002", "1003", "1005", "1006"}},
    };
    for (const Caso& c : casos) {
        const TExecucaoRelatorio e = ExecutaRelatorio(c.codigo, maio());
        ASSERT_EQ(e.situacao, TExecucaoRelatorio::Pronto) << c.codigo;
        const QString texto = pdf(e, c.codigo);
        for (const QString& l : c.presentes) EXPECT_TRUE(texto.contains(l)) << c.codigo << " " << l.toStdString();
        for (const QString& l : c.ausentes) EXPECT_FALSE(texto.contains(l)) << c.codigo << " " << l.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("CSOSN")));  // the band stays in the layout only
        const QString total = Relatorio::Formatar(somaSql(c.somaSql), QStringLiteral("##,##0.00"));
        EXPECT_TRUE(QRegularExpression(QStringLiteral("TOTAL\\s+") + QRegularExpression::escape(total)).match(texto).hasMatch())
            << c.codigo << " " << total.toStdString() << "\n" << texto.toStdString();
    }
    TFiltrosRelatorio vazio = maio();
    vazio.inicio = QDateTime(QDate(2025, 1, 1), QTime(0, 0));
    vazio.fim = QDateTime(QDate(2025, 1, 31), QTime(23, 59, 59));
    for (int codigo : {9, 10}) {
        const TExecucaoRelatorio e = ExecutaRelatorio(codigo, vazio);
        // Unlike the lists that warn with SemDados, these two are ready even for a period without
        // documents. It is an ASSERT because the next line uses the report object.
        ASSERT_EQ(e.situacao, TExecucaoRelatorio::Pronto) << codigo;
        EXPECT_GE(e.relatorio->Paginas(), 1);
    }
}

// Two scopes differ here: the totals take in cancelled receipts too, while the item lines printed
// leave out cancelled ones.
TEST_F(DespachoRelatorios, DetailedSatReceiptsShowActiveLinesAndCountEveryReceiptOfThePeriod) {
    test::FixtureVendasMes::Semeia();
    const TExecucaoRelatorio e = ExecutaRelatorio(12, maio());
    ASSERT_EQ(e.situacao, TExecucaoRelatorio::Pronto);
    const QString texto = pdf(e, 12).replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
    // The logged company's receipts: the other company's of the month stay out.
    const QString periodo = QStringLiteral(" from venda where emp_001 = 1 and cupom_sat is not null and ven_037 >= '2026-05-01' "
                                           "and ven_037 < '2026-06-01'");
    const qint64 cupons = TestDatabase::Scalar("select count(*)" + periodo).toLongLong();
    const double soma = somaSql("select sum(case when valor_fiscal > 0 then valor_fiscal else ven_009 end)" + periodo);
    // Checked in the variable as well as in the text below, which tells a wrong count from a
    // layout that fails to print it.
    EXPECT_EQ(e.variaveis.value("sTotalCupom").toString(), QString::number(cupons));
    EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL DE CUPONS ") + QString::number(cupons))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL EM VENDAS ") + Relatorio::Formatar(soma, QStringLiteral("##,##0.00"))));
    for (const char* l : {"Nº CF-e: 1001", "Nº CF-e: 1002", "Nº CF-e: 1004", "Status: CANCELADA", "Status: FINALIZADA",
                          "PIZZA CALABRESA", "19059090", "Chave CF-e Cancelamento: KC13", "2,000 24,00 48,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(l))) << l;
    EXPECT_FALSE(texto.contains(QStringLiteral("9,00 9,00")));  // the cancelled line
    EXPECT_FALSE(texto.contains(QStringLiteral("Nº CF-e: 1007")));
    EXPECT_EQ(e.parametros.value("simples_nacional").toInt(), 0);  // no CRT: the CSOSN column
    // The CFOP 5102 must be followed at once by the CSOSN 102. The word boundary refuses a longer
    // code that merely starts with 102.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("5102 102\\b"))));
}

// Each of the three reports dates its rows by a column of its own: dhrecbto for issued documents,
// dthr_evento for cancellations and dthrrecbto for voided numbers.
TEST_F(DespachoRelatorios, NFCeReportsListIssuedCancelledAndVoidedDocumentsOfThePeriod) {
    test::FixtureVendasMes::Semeia();
    const QString doMes = QStringLiteral(" between '2026-05-01 00:00:00' and '2026-05-31 23:59:59'");
    struct Caso {
        int codigo;
        // For code 17 this counts rows of nfce_inutilizacao, so a voided range adds one to the
        // total however many numbers it spans.
        QString totalSql;       // the footer's figure, worked out here
        const char* rotulo;     // the footer's label
        QStringList presentes;
        QStringList ausentes;
    } casos[] = {
        // Lines of codes that are no number or no product are left out; the totals still count
        // every authorised NFC-e of the period.
        {15, "select sum(vl_total_nfce) from nfce where situacao = 'Autorizada' and dhrecbto" + doMes, "TOTAL EM VENDAS",
         {"RELATÓRIO DETALHADO DE NFC-e EMITIDAS", "Nº NCF-e: 501", "Nº Venda: 20", "Chave CF-e: N501",
          "Protocolo de Autorização: P501", "Status: Autorizada", "PIZZA CALABRESA", "2,000 10,00 20,00",
          "TOTAL DE CUPONS 2"},
         {"ITEM SEM CÓDIGO", "ITEM DE OUTRO CADASTRO", "REFRIGERANTE LATA", "Nº NCF-e: 502", "503", "PIZZA DE JUNHO"}},
        // Only the events of cancelled documents whose sale of this company is cancelled.
        {16, "select sum(v.ven_009) from nfce n join nfce_evento e on e.id_nfce = n.id join venda v on v.ven_001 = n.venda "
             "and v.emp_001 = 1 where n.situacao = 'Cancelada' and v.sit_001 = 2 and e.dthr_evento" + doMes, "TOTAL",
         {"RELATÓRIO DE NFC-e CANCELADAS", "504", "N504", "PC504", "Justificativa: cliente desistiu da compra", "507",
          "Justificativa: motivo 'x' [PAGE#] 100%", "12/05/2026 10:30"},
         {"505", "506", "venda ainda aberta", "99,99"}},
        {17, "select count(*) from nfce_inutilizacao where dthrrecbto" + doMes, "TOTAL",
         {"RELATÓRIO DE NFC-e INUTILIZADAS", "PI600", "600", "605", "PI700",
          "JUSTIFICATIVA: falha na sequencia de numeracao", "25/05/2026 14:00"},
         {"PI800", "fora do periodo"}},
    };
    for (const Caso& c : casos) {
        const TExecucaoRelatorio e = ExecutaRelatorio(c.codigo, maio());
        ASSERT_EQ(e.situacao, TExecucaoRelatorio::Pronto) << c.codigo;
        const QString texto = pdf(e, c.codigo).replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
        for (const QString& l : c.presentes)
            EXPECT_TRUE(texto.contains(l)) << c.codigo << " " << l.toStdString() << "\n" << texto.toStdString();
        for (const QString& l : c.ausentes) EXPECT_FALSE(texto.contains(l)) << c.codigo << " " << l.toStdString();
        const double total = somaSql(c.totalSql);
        // The voided list totals a number of records and prints it bare; the other two total
        // money.
        const QString figura = c.codigo == 17 ? QString::number(int(total)) : Relatorio::Formatar(total, QStringLiteral("##,##0.00"));
        // Label and figure are joined by a single blank, which works because the runs of blanks
        // were collapsed when the text was read.
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.rotulo) + u' ' + figura))
            << c.codigo << " " << figura.toStdString() << "\n" << texto.toStdString();
    }
    // The cancelled and voided lists shade the first, third, ... rows.
    for (int codigo : {16, 17}) {
        const TExecucaoRelatorio e = ExecutaRelatorio(codigo, maio());
        ASSERT_EQ(e.situacao, TExecucaoRelatorio::Pronto);
        const QImage pagina = e.relatorio->ImagemPagina(0, 72);
        // Pixels per millimetre at 72 dots per inch, about 2.83. The column at 197 mm becomes
        // pixel 558.
        const double k = 72 / 25.4;
        const int x = int(197 * k);  // right of every text; rows start 28 mm down, 10 mm each
        // With rows starting at 28 mm, 36.5 mm falls in the first row (28 to 38) and 46.5 mm in
        // the second (38 to 48): pixels 103 and 131. The colour must match exactly, so the sample
        // has to lie on bare background; a change of margins or row height moves these points.
        EXPECT_EQ(pagina.pixelColor(x, int(36.5 * k)), QColor(0xF0, 0xF3, 0xF3)) << codigo;
        EXPECT_EQ(pagina.pixelColor(x, int(46.5 * k)), QColor(Qt::white)) << codigo;
    }
    // A month without any: the warning.
    TFiltrosRelatorio vazio = maio();
    vazio.inicio = QDateTime(QDate(2025, 1, 1), QTime(0, 0));
    vazio.fim = QDateTime(QDate(2025, 1, 31), QTime(23, 59, 59));
    // The three NFC-e reports warn when empty, in contrast to the CFe lists 9 and 10, which come
    // out ready with a page.
    for (int codigo : {15, 16, 17}) EXPECT_EQ(ExecutaRelatorio(codigo, vazio).situacao, TExecucaoRelatorio::SemDados) << codigo;
}
