// The report screen's fiscal members driven the way the fiscal console drives them, on a form
// that is never shown: a month's dates, the free query for counts and sums, the fiscal queries
// with their parameters, and the layouts exported to PDF with the totals set as variables.
#include "support/FixtureVendasMes.h"

#include "core/Exceptions.h"
#include "core/uMainDatabase.h"
#include "core/uSessao.h"
#include "platform/report/uRelatorio.h"
#include "reports/forms/uRelatorioVendasForm.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::reports;
using test::TestDatabase;

namespace {

// Fixture of the two fiscal tests. What it prepares lives outside the test object (the main
// database name, the session and the seeded tables), so it is set up again before each test
// instead of being carried over from the one before.
class MembrosFiscais : public ::testing::Test {
protected:
    void SetUp() override {
        ZUNFO_REQUIRE_DB();
        TestDatabase::Connection();
        SetMainDatabaseName(QStringLiteral("zunfo_test"));
        // The cancelled NFC-e query is opened below without a company parameter and falls back on
        // this session company, so the numbers expected there depend on it.
        DadosSessao().iEmp = 1;
        test::FixtureVendasMes::Semeia();
    }
    // The name outlives the test object, so it is cleared to keep a later test from picking up
    // zunfo_test by accident.
    void TearDown() override { SetMainDatabaseName(QString()); }

    // Runs pdftotext with "-" as output, which sends the text to stdout, and squeezes runs of
    // spaces and tabs into one space while keeping the line breaks. A label and its value then
    // compare the same whatever the column gap: "5102      0" is read as "5102 0".
    static QString texto(const QString& pdf) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // Waiting first matters because the read returns just what has arrived so far. If the tool
        // cannot start, this expectation fails and the text comes back empty.
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput()).replace(QRegularExpression(QStringLiteral("[ \\t]+")),
                                                                    QStringLiteral(" "));
    }
};

}  // namespace

TEST_F(MembrosFiscais, ConsoleExportsTheMonthsFiscalReportsFromAHiddenForm) {
    TfrmRelatorioVendas form(nullptr, 12);
    ASSERT_FALSE(form.isVisible());
    // Fiscal() returns a reference, so the dates, parameters and variables set through m are set
    // on the form's own members and not on a copy.
    TRelatorioVendasMembros& m = form.Fiscal();
    m.dtpDataInicial = QDateTime(QDate(2026, 5, 1), QTime(0, 0));
    // The end carries 23:59:59 so that the range reaches the end of the 31st when it is passed as
    // a date-time; the free query takes just its date part.
    m.dtpDataFinal = QDateTime(QDate(2026, 5, 31), QTime(23, 59, 59));
    m.rgFiltro = 0;
    m.gbImpressora = 0;
    QTemporaryDir pasta;
    // Relative file names are resolved against this folder, and the folder goes away with the
    // QTemporaryDir at the end of the test.
    m.frxPDFExport1.DefaultPath = pasta.path();

    // Counts and sums on the free query, read from its field 0.
    m.qry.SQL = QStringLiteral("SELECT COALESCE(COUNT(v.ven_001), 0) FROM venda v WHERE v.cupom_sat IS NOT NULL "
                               "AND DATE(v.ven_037) >= :dtini AND DATE(v.ven_037) <= :dtfim");
    m.qry.ParamByName(QStringLiteral("dtini"), m.dtpDataInicial.date());
    m.qry.ParamByName(QStringLiteral("dtfim"), m.dtpDataFinal.date());
    m.qry.Open();
    const qint64 cupons = m.qry.Field(0).toLongLong();
    // The expected count is worked out another way: a half-open range on the raw timestamp, from 1
    // May up to but not including 1 June, covers the same days as the inclusive DATE() comparison
    // above.
    EXPECT_EQ(cupons, TestDatabase::Scalar("select count(*) from venda where cupom_sat is not null and ven_037 >= "
                                           "'2026-05-01' and ven_037 < '2026-06-01'")
                          .toLongLong());

    // SAT receipts in detail, parameters named in upper case as the console names them.
    m.qrCFeDetalhado.ParamByName(QStringLiteral("DTINI"), m.dtpDataInicial);
    m.qrCFeDetalhado.ParamByName(QStringLiteral("DTFIM"), m.dtpDataFinal);
    m.qrCFeDetalhado.ParamByName(QStringLiteral("simples_nacional"), 1);
    m.qrCFeDetalhado.Open();
    ASSERT_FALSE(m.qrCFeDetalhado.IsEmpty());
    m.repCFeDetalhado.SetVariavel(QStringLiteral("sTotalCupom"), QString::number(cupons));
    // A fixed text and not a sum of the rows, so finding it in the PDF shows that the layout
    // prints the variable it was given.
    m.repCFeDetalhado.SetVariavel(QStringLiteral("sTotalVenda"), QStringLiteral("1.234,56"));
    m.repCFeDetalhado.PrepareReport();
    m.frxPDFExport1.FileName = QStringLiteral("CFeDetalhado_05_2026.pdf");
    m.repCFeDetalhado.Export(m.frxPDFExport1);
    QString t = texto(pasta.filePath(QStringLiteral("CFeDetalhado_05_2026.pdf")));
    EXPECT_TRUE(t.contains(QStringLiteral("TOTAL DE CUPONS ") + QString::number(cupons))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("TOTAL EM VENDAS 1.234,56")));
    // The word boundary makes the 0 stand alone: "5102 0" matches, "5102 060" does not.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("5102 0\\b")))) << "simples_nacional 1 shows the CST\n"
                                                                             << t.toStdString();

    // CF-e issued of the company, with the items query the layout keeps.
    for (TConsultaMembro* q : {&m.qrRelCFeEmitidos, &m.qrRelCFeEmitidosItens}) {
        // Both queries need the same company and period, or the items would not belong to the
        // receipts listed.
        q->ParamByName(QStringLiteral("EMP"), 1);
        q->ParamByName(QStringLiteral("DTINI"), m.dtpDataInicial);
        q->ParamByName(QStringLiteral("DTFIM"), m.dtpDataFinal);
        q->ParamByName(QStringLiteral("situacao_venda"), 1);
        q->Open();
    }
    m.repCFeEmitidos.SetVariavel(QStringLiteral("sTituloRep"), QStringLiteral("RELATÓRIO DE CFe EMITIDOS"));
    m.repCFeEmitidos.PrepareReport();
    m.frxPDFExport1.FileName = QStringLiteral("CFeEmitidos.pdf");
    m.repCFeEmitidos.Export(m.frxPDFExport1);
    t = texto(pasta.filePath(QStringLiteral("CFeEmitidos.pdf")));
    EXPECT_TRUE(t.contains(QStringLiteral("1001")) && t.contains(QStringLiteral("MARIA SOUZA"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("OUTRA EMPRESA")));

    // NFC-e issued, cancelled (the logged company when none is named) and voided.
    for (TConsultaMembro* q : {&m.qrNFCeEmitidas, &m.qrNFCeCancelados, &m.qrNFCeInutilizadas}) {
        q->ParamByName(QStringLiteral("dtini"), m.dtpDataInicial);
        q->ParamByName(QStringLiteral("dtfim"), m.dtpDataFinal);
    }
    // Of the three queries just this one takes a sale status.
    m.qrNFCeCancelados.ParamByName(QStringLiteral("situacao_venda"), 2);
    // One export with the texts its PDF must and must not hold. The search is by substring over
    // the whole document, so "503" may not turn up inside a longer number either.
    struct Caso {
        TRelatorioMembro* rel;
        const char* arquivo;
        QStringList presentes;
        QStringList ausentes;
    } casos[] = {
        {&m.repNFCeEmitidas, "NFCeEmitidas.pdf", {"Nº NCF-e: 501", "TOTAL DE CUPONS 2", "TOTAL EM VENDAS 42,50"}, {"503"}},
        {&m.repNFCeCancelados, "NFCeCanceladas.pdf", {"504", "507", "TOTAL 55,00"}, {"505", "99,99"}},
        {&m.repNFCeInutilizadas, "NFCeInutilizadas.pdf", {"PI600", "PI700", "TOTAL 2"}, {"PI800"}},
    };
    // Set before the loop because the first case prepares this report. The other two layouts get
    // no total from the test, so their "TOTAL 55,00" and "TOTAL 2" come from the report itself.
    m.repNFCeEmitidas.SetVariavel(QStringLiteral("sTotalCupom"), QStringLiteral("2"));
    m.repNFCeEmitidas.SetVariavel(QStringLiteral("sTotalVenda"), QStringLiteral("42,50"));
    for (const Caso& c : casos) {
        c.rel->SetVariavel(QStringLiteral("sTituloRep"), QStringLiteral("RELATÓRIO"));
        c.rel->PrepareReport();  // opens the queries not yet open
        m.frxPDFExport1.FileName = QString::fromLatin1(c.arquivo);
        c.rel->Export(m.frxPDFExport1);
        t = texto(pasta.filePath(QString::fromLatin1(c.arquivo)));
        for (const QString& l : c.presentes) EXPECT_TRUE(t.contains(l)) << c.arquivo << " " << l.toStdString() << "\n" << t.toStdString();
        for (const QString& l : c.ausentes) EXPECT_FALSE(t.contains(l)) << c.arquivo << " " << l.toStdString();
    }
    EXPECT_FALSE(form.isVisible());
}

TEST_F(MembrosFiscais, ExportingWithoutPreparingOrWithoutAFileNameSaysSo) {
    TRelatorioVendasMembros m;
    QTemporaryDir pasta;
    m.frxPDFExport1.DefaultPath = pasta.path();
    m.frxPDFExport1.FileName = QStringLiteral("x.pdf");
    // The folder and file name are already set, which leaves the absence of PrepareReport as the
    // reason for the exception.
    EXPECT_THROW(m.repNFCeInutilizadas.Export(m.frxPDFExport1), Exception);
    m.qrNFCeInutilizadas.ParamByName(QStringLiteral("dtini"), QDateTime(QDate(2026, 5, 1), QTime(0, 0)));
    m.qrNFCeInutilizadas.ParamByName(QStringLiteral("dtfim"), QDateTime(QDate(2026, 5, 31), QTime(23, 59)));
    m.repNFCeInutilizadas.SetVariavel(QStringLiteral("sTituloRep"), QStringLiteral("RELATÓRIO DE NFC-e INUTILIZADAS"));
    m.repNFCeInutilizadas.PrepareReport();
    // The report is prepared by now, so this time the empty name alone causes the refusal.
    m.frxPDFExport1.FileName.clear();
    EXPECT_THROW(m.repNFCeInutilizadas.Export(m.frxPDFExport1), Exception);
    // x.pdf was the name in force at the first refusal, which must not leave a file behind.
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("x.pdf"))));
    // An absolute file name keeps its own folder.
    QTemporaryDir outra;
    m.frxPDFExport1.FileName = outra.filePath(QStringLiteral("y.pdf"));
    m.repNFCeInutilizadas.Export(m.frxPDFExport1);
    EXPECT_TRUE(QFile::exists(outra.filePath(QStringLiteral("y.pdf"))));
}
