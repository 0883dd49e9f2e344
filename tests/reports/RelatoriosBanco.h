#pragma once
// What the report tests over the database share: the main database pointed at the test one,
// the May 2026 filters, a sum read with the test's own SQL and a report's PDF read back.
#include "support/CelulasXls.h"
#include "core/uMainDatabase.h"
#include "reports/uRelatorioVendas.h"
#include "platform/report/uRelatorio.h"
#include "support/FixtureVendasMes.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace zunfo::test {

class RelatoriosBanco : public ::testing::Test {
protected:
    void SetUp() override {
        ZUNFO_REQUIRE_DB();
        TestDatabase::Connection();
        SetMainDatabaseName(QStringLiteral("zunfo_test"));
    }
    void TearDown() override { SetMainDatabaseName(QString()); }

    static reports::TFiltrosRelatorio maio() {
        reports::TFiltrosRelatorio f;
        f.inicio = QDateTime(QDate(2026, 5, 1), QTime(0, 0, 0));
        f.fim = QDateTime(QDate(2026, 5, 31), QTime(23, 59, 59));
        f.empresa = 1;
        f.impressoraCaixa = QStringLiteral("CAIXA01");
        return f;
    }

    static double somaSql(const QString& sql) {
        QSqlQuery q(TestDatabase::Connection());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        return q.next() ? q.value(0).toDouble() : -1;
    }

    // The rows of a query of the test's own.
    static QList<QSqlRecord> linhas(const QString& sql) {
        QSqlQuery q(TestDatabase::Connection());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << q.lastError().text().toStdString();
        QList<QSqlRecord> r;
        while (q.next()) r << q.record();
        return r;
    }
    static QString v(const QSqlRecord& r, int i) { return valor(r.value(i).toDouble()); }
    static QString n(const QSqlRecord& r, int i) { return QString::number(r.value(i).toLongLong()); }
    // A whole line of a report's text.
    static bool temLinha(const QString& texto, const QString& l) {
        return QRegularExpression(QStringLiteral("(^|\\n) ?") + QRegularExpression::escape(l) + QStringLiteral(" ?(\\n|$)"))
            .match(texto)
            .hasMatch();
    }
    // The condition of a channel choice in the test's SQL.
    static QString canalSql(int canal) {
        return canal ? QStringLiteral(" and v.ven_024 = '%1'").arg(reports::CanalFiltro(canal).letra) : QString();
    }

    // pdftotext spreads the columns: texts compared with single blanks.
    static QString simples(QString t) { return t.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" ")); }
    // The text without the period each sheet page prints in its top margin beside the company
    // ("Período: dd/mm/aaaa a dd/mm/aaaa"), for the checks that look at the report's own dates.
    static QString semIdentificacao(QString t) {
        return t.remove(QRegularExpression(QStringLiteral("Período: \\d\\d/\\d\\d/\\d{4} a \\d\\d/\\d\\d/\\d{4}")));
    }
    static QString qtde(double v) { return Relatorio::Formatar(v, QStringLiteral("#0.000")); }
    static QString valor(double v) { return Relatorio::Formatar(v, QStringLiteral("##,##0.00")); }

    // The text of a PDF file, columns kept apart.
    static QString textoPdf(const QString& caminho) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), caminho, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // The rows of the first sheet of an .xls file as Debian's xlrd reads them, cells joined by "|".
    static QStringList celulasXls(const QString& arquivo) { return CelulasXls(arquivo); }

    // Keeps the PDF under test-output/relatorios and answers its text.
    static QString pdf(const reports::TExecucaoRelatorio& e, const QString& nome) {
        const QString dir = QStringLiteral(ZUNFO_TEST_OUTPUT_DIR);
        QDir().mkpath(dir);
        const QString caminho = dir + QStringLiteral("/%1.pdf").arg(nome);
        e.relatorio->ExportarPdf(caminho);
        return textoPdf(caminho);
    }
    static QString pdf(const reports::TExecucaoRelatorio& e, int codigo) { return pdf(e, QString::number(codigo)); }
};

// The same over the shared month of sales, sown anew for each test.
class RelatoriosDoMes : public RelatoriosBanco {
protected:
    void SetUp() override {
        RelatoriosBanco::SetUp();
        FixtureVendasMes::Semeia();
    }
};

}  // namespace zunfo::test
