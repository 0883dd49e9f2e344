// The month's CFOP summary of the stored NFC-e and NF-e: which documents count, the item value,
// the replacement of a month's rows (also by none) and two stations computing one month at once.
#include "NFCeFixture.h"

#include "core/uDmConsultas.h"
#include "core/uMainDatabase.h"
#include "fiscal/nfe55/uDmNFe.h"

#include <QSqlError>
#include <QSqlQuery>
#include <thread>

namespace zunfo::test {
namespace {

// A stored document with one <det> per (CFOP, vProd, vFrete, vOutro, vDesc, vSeg).
QString xml(const std::vector<std::array<const char*, 6>>& itens) {
    QString det;
    int n = 0;
    // The first arg() fills both places of %1, so nItem and cProd count from 1. The six strings
    // then go into %2 to %7 in one call, so no value is searched for place markers.
    for (const auto& i : itens)
        det += QStringLiteral("<det nItem=\"%1\"><prod><cProd>%1</cProd><xProd>ITEM</xProd><CFOP>%2</CFOP><qCom>1</qCom>"
                              "<vProd>%3</vProd><vFrete>%4</vFrete><vOutro>%5</vOutro><vDesc>%6</vDesc><vSeg>%7</vSeg>"
                              "</prod></det>")
                   .arg(++n)
                   .arg(QLatin1String(i[0]), QLatin1String(i[1]), QLatin1String(i[2]), QLatin1String(i[3]),
                        QLatin1String(i[4]), QLatin1String(i[5]));
    // The key, series and number are the same in each document, and the model stays 65 even for
    // rows put into nfe. What tells two stored documents apart is therefore their columns, not
    // their XML.
    return QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe41240311222333000181650010000000011000000011\" "
                          "versao=\"4.00\"><ide><mod>65</mod><serie>1</serie><nNF>1</nNF></ide>") +
           det + QStringLiteral("</infNFe></NFe>");
}

// The helpers write documents straight into the tables and read the summary back, so the
// computation under test is the only code in between.
class ApuracaoCFOP : public NFCeTest {
protected:
    void SetUp() override {
        NFCeTest::SetUp();
        // A skip inside the base SetUp only leaves that function, so without this return the
        // truncation would still run.
        if (IsSkipped()) return;
        TestDatabase::Truncate({"apuracao_cfop", "nfe"});
    }
    static void nfce(const char* situacao, const char* emissao, const QString& documento, int ambiente = 0) {
        QSqlQuery q(TestDatabase::Connection());
        // Lives for the whole run of the program, so numbers go on across tests and no two rows
        // from this helper share one.
        static int numero = 0;
        q.prepare(QStringLiteral("INSERT INTO nfce (id_empresa, venda, serie, numero, situacao, dthr_emissao, ambiente, xml) "
                                 "VALUES (1, 1, 1, ?, ?, ?, ?, ?)"));
        q.addBindValue(++numero);
        q.addBindValue(QString::fromLatin1(situacao));
        q.addBindValue(QDateTime::fromString(QString::fromLatin1(emissao), Qt::ISODate));
        q.addBindValue(ambiente);
        q.addBindValue(documento);
        ASSERT_TRUE(q.exec());
    }
    static void nfe(const char* situacao, const char* emissao, const QString& documento, int ambiente = 0) {
        QSqlQuery q(TestDatabase::Connection());
        static int numero = 0;
        q.prepare(QStringLiteral("INSERT INTO nfe (situacao, modelo, serie, numero, dthr_emissao, ambiente, xml, id_empresa) VALUES "
                                 "(?, 55, 1, ?, ?, ?, ?, 1)"));
        q.addBindValue(QString::fromLatin1(situacao));
        q.addBindValue(++numero);
        q.addBindValue(QDateTime::fromString(QString::fromLatin1(emissao), Qt::ISODate));
        q.addBindValue(ambiente);
        q.addBindValue(documento);
        ASSERT_TRUE(q.exec());
    }
    // cfop -> valor of the stored rows of a kind and status.
    static QMap<QString, double> gravado(const char* documento, int status, int mes = 3, int ano = 2024) {
        QMap<QString, double> r;
        QSqlQuery q(TestDatabase::Connection());
        q.prepare(QStringLiteral("SELECT cfop, valor FROM apuracao_cfop WHERE documento = ? AND status = ? AND mes = ? AND ano = ? "
                                 "AND id_empresa = 1"));
        q.addBindValue(QString::fromLatin1(documento));
        q.addBindValue(status);
        q.addBindValue(mes);
        q.addBindValue(ano);
        EXPECT_TRUE(q.exec());
        while (q.next()) {
            // The map keeps one value per key, so a second row of the same CFOP would silently
            // overwrite the first. The check turns it into a failure before the assignment.
            EXPECT_FALSE(r.contains(q.value(0).toString())) << "CFOP twice: " << q.value(0).toString().toStdString();
            r[q.value(0).toString()] = q.value(1).toDouble();
        }
        return r;
    }
};

TEST_F(ApuracaoCFOP, DocumentosQueContamEValorDoItem) {
    const QString a = xml({{"5102", "10.00", "1.00", "0.50", "2.00", "3.00"}, {"5405", "4.00", "0", "0", "0", "0"}});
    const QString b = xml({{"5102", "7.25", "0", "0", "0.25", "0"}});
    // The first two rows sit on the edges of the month, its first and its last second, so a range
    // that drops either end lowers 5102 below 16.50.
    nfce("Autorizada", "2024-03-01T00:00:00", a);
    nfce("Offline", "2024-03-31T23:59:59", b);
    // These three situations must add nothing. Document b is worth 7.00, so one of them counted as
    // issued would raise 5102 from 16.50 to 23.50.
    nfce("Pendente", "2024-03-10T10:00:00", b);
    nfce("Inutilizada", "2024-03-10T10:00:00", b);
    nfce("EM ABERTO", "2024-03-10T10:00:00", b);
    nfce("Autorizada", "2024-03-10T10:00:00", b, 1);  // homologation
    nfce("Autorizada", "2024-04-01T00:00:00", b);     // next month
    nfce("Autorizada", "2024-02-29T23:59:59", b);     // previous month
    nfce("Cancelada", "2024-03-15T10:00:00", b);
    // Another company's documents of the month, and its stored month, are not this company's.
    const QString outra = xml({{"6102", "50.00", "0", "0", "0", "0"}});
    for (const char* tabela : {"nfce", "nfe"}) {
        QSqlQuery q(TestDatabase::Connection());
        // The venda column and its value are added for nfce alone. CFOP 6102 occurs in no document
        // of company 1, so a leak between companies shows up as an extra key.
        q.prepare(QStringLiteral("INSERT INTO %1 (id_empresa, %2serie, numero, situacao, dthr_emissao, ambiente, xml) "
                                 "VALUES (2, %3 1, 900, 'Autorizada', '2024-03-10 10:00', 0, ?)")
                      .arg(QLatin1String(tabela), tabela == std::string("nfce") ? QStringLiteral("venda, ") : QString(),
                           tabela == std::string("nfce") ? QStringLiteral("1,") : QString()));
        q.addBindValue(outra);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    // One row for each month and kind computed below, so a deletion that forgets the company would
    // remove them.
    TestDatabase::Exec(QStringLiteral("INSERT INTO apuracao_cfop (id_empresa, mes, ano, cfop, valor, documento, status) VALUES "
                                      "(2, 3, 2024, '6102', 50, 'NFC-e', 1), (2, 12, 2023, '6102', 50, 'NF-e', 1)"));
    estacao->doProcessaApuracaoCFOP(3, 2024, 1);
    estacao->doProcessaApuracaoCFOP(3, 2024, 2);
    // 10 + 1 + 0.5 - 2 (insurance ignored) + 7.25 - 0.25 of the offline one.
    EXPECT_EQ(gravado("NFC-e", 1), (QMap<QString, double>{{"5102", 16.50}, {"5405", 4.00}}));
    // Only the cancelled b: 7.25 - 0.25 = 7.00. These totals are exact in binary, so comparing
    // doubles for equality works.
    EXPECT_EQ(gravado("NFC-e", 2), (QMap<QString, double>{{"5102", 7.00}}));

    // NF-e: only "Autorizada" is issued; December and January are separate months.
    nfe("Autorizada", "2023-12-31T23:00:00", a);
    // The same situation that counts for NFC-e is left out here: with it 5102 would reach 9.50 +
    // 7.00 = 16.50.
    nfe("Offline", "2023-12-20T10:00:00", b);
    nfe("Autorizada", "2024-01-01T00:00:00", b);
    TdmNFe modulo;
    modulo.doProcessaApuracaoCFOP(12, 2023, 1);
    EXPECT_EQ(gravado("NF-e", 1, 12, 2023), (QMap<QString, double>{{"5102", 9.50}, {"5405", 4.00}}));
    EXPECT_TRUE(gravado("NFC-e", 1, 12, 2023).isEmpty());
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT string_agg(documento || ':' || cfop || ':' || valor::numeric(10,2), ',' "
                                                  "ORDER BY documento) FROM apuracao_cfop WHERE id_empresa = 2"))
                  .toString(),
              QStringLiteral("NF-e:6102:50.00,NFC-e:6102:50.00"));
}

TEST_F(ApuracaoCFOP, RecalculoSubstituiOMesMesmoSemDocumentos) {
    nfce("Autorizada", "2024-03-05T10:00:00", xml({{"5102", "10.00", "0", "0", "0", "0"}}));
    estacao->doProcessaApuracaoCFOP(3, 2024, 1);
    const QDateTime primeira = TestDatabase::Scalar(QStringLiteral("SELECT max(data) FROM apuracao_cfop")).toDateTime();
    // Moves the only document from CFOP 5102 to 5933. A recalculation that merely updated matching
    // CFOPs would leave 5102 behind.
    TestDatabase::Exec(QStringLiteral("UPDATE nfce SET xml = '%1'").arg(xml({{"5933", "3.00", "0", "0", "0", "0"}})));
    estacao->doProcessaApuracaoCFOP(3, 2024, 1);
    EXPECT_EQ(gravado("NFC-e", 1), (QMap<QString, double>{{"5933", 3.00}}));
    EXPECT_GE(TestDatabase::Scalar(QStringLiteral("SELECT min(data) FROM apuracao_cfop")).toDateTime(), primeira);
    // Every document of the month cancelled: the issued totals are gone, not kept.
    TestDatabase::Exec(QStringLiteral("UPDATE nfce SET situacao = 'Cancelada'"));
    estacao->doProcessaApuracaoCFOP(3, 2024, 1);
    EXPECT_TRUE(gravado("NFC-e", 1).isEmpty());
    // A document that does not load stores nothing and keeps what was there.
    estacao->doProcessaApuracaoCFOP(3, 2024, 2);
    nfce("Cancelada", "2024-03-06T10:00:00", QStringLiteral("<NFe><semInfNFe/></NFe>"));
    const QString erro = erroDe([&] { estacao->doProcessaApuracaoCFOP(3, 2024, 2); });
    EXPECT_TRUE(erro.startsWith(QStringLiteral("[LEITURA XML CFOP]: \r\n"))) << erro.toStdString();
    // The 3.00 was stored by the successful run just before the bad document came in, so the
    // failed run must not leave its deletion in effect.
    EXPECT_EQ(gravado("NFC-e", 2), (QMap<QString, double>{{"5933", 3.00}}));
    // The other kinds of the month are untouched.
    TestDatabase::Exec(QStringLiteral("INSERT INTO apuracao_cfop (id_empresa, mes, ano, cfop, valor, documento, status, data) "
                                      "VALUES (1, 3, 2024, '5102', 1, 'SAT', 1, now())"));
    // With the unreadable document still stored, the next computation would fail again and prove
    // nothing about the SAT row.
    TestDatabase::Exec(QStringLiteral("DELETE FROM nfce WHERE xml LIKE '%semInfNFe%'"));
    estacao->doProcessaApuracaoCFOP(3, 2024, 2);
    EXPECT_EQ(gravado("SAT", 1), (QMap<QString, double>{{"5102", 1.00}}));
}

TEST_F(ApuracaoCFOP, DuasEstacoesNoMesmoMesDeixamUmaLinhaPorCFOP) {
    for (int i = 0; i < 40; ++i)
        nfce("Autorizada", "2024-03-05T10:00:00",
             xml({{"5102", "1.00", "0", "0", "0", "0"}, {"5405", "2.00", "0", "0", "0", "0"}, {"5933", "3.00", "0", "0", "0", "0"}}));
    std::vector<std::thread> estacoes;
    std::atomic<int> falhas{0};
    for (int e = 0; e < 2; ++e)
        estacoes.emplace_back([&, e] {
            const QString nome = QStringLiteral("estacao_cfop_%1").arg(e);
            {
                // A Qt SQL connection may be used only by the thread that created it, so each
                // station clones the main one by name and opens its own.
                QSqlDatabase db = QSqlDatabase::cloneDatabase(MainDatabaseName(), nome);
                if (!db.open()) {
                    ++falhas;
                    return;
                }
                try {
                    TdmNFCeDados outra(nome + QStringLiteral("_nfce"));
                    // Repeats the computation so that the two stations overlap more often.
                    // Repetition must not change the result, as each run replaces the month's
                    // rows.
                    for (int i = 0; i < 3; ++i) outra.doProcessaApuracaoCFOP(3, 2024, 1, db);
                } catch (const std::exception&) {
                    // An exception leaving a thread function would end the whole program, so it is
                    // counted here and checked after the join.
                    ++falhas;
                }
                db.close();
            }
            // The inner block has ended, and db and the module with it. Removing a connection
            // while a QSqlDatabase still refers to it makes Qt warn and breaks its queries.
            QSqlDatabase::removeDatabase(nome);
        });
    for (auto& t : estacoes) t.join();
    EXPECT_EQ(falhas.load(), 0);
    // 40 documents times 1.00, 2.00 and 3.00. Rows stored twice would fail inside gravado; totals
    // added twice would give 80, 160 and 240.
    EXPECT_EQ(gravado("NFC-e", 1), (QMap<QString, double>{{"5102", 40}, {"5405", 80}, {"5933", 120}}));
    // The table itself refuses a second row of one CFOP.
    const QString e = erroDe([] {
        QSqlQuery q(TestDatabase::Connection());
        if (!q.exec(QStringLiteral("INSERT INTO apuracao_cfop (id_empresa, mes, ano, cfop, valor, documento, status) VALUES "
                                   "(1, 3, 2024, '5102', 1, 'NFC-e', 1)")))
            throw Exception(q.lastError().text());
    });
    EXPECT_FALSE(e.isEmpty());
}

}  // namespace
}  // namespace zunfo::test
