// The month's CF-e totals per CFOP: issued and cancelled sales summed from their own coupons,
// a month without coupons left as stored, and two runs at once leaving one row per CFOP.
#include "SATFixture.h"

#include "core/uMainDatabase.h"
#include "fiscal/cfe/pcnCFe.h"

#include <QSqlError>
#include <QThread>
#include <map>

namespace zunfo::test {
namespace {

class ApuracaoSAT : public SATTest {
protected:
    void SetUp() override {
        SATTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        configuraEstacao();
        produto(4, QStringLiteral("cfop_consumidor = '5405'"));
        // Three sales with two CFOPs; the third is cancelled.
        int id = 500;
        for (const auto& linhas : std::vector<std::vector<LinhaVenda>>{
                 {{1, "2", "5", "10"}, {4, "1", "3.50", "3.50"}},
                 {{4, "3", "3.33", "9.99"}, {2, "1", "7", "7"}},
                 {{1, "1", "4", "4"}, {4, "1", "2.25", "2.25"}}}) {
            VendaSAT v = vendaSimples(++id);
            v.linhas = linhas;
            v.pagamentos = {{1, QStringLiteral("50"), QStringLiteral("0")}};
            fecha(v);
            EXPECT_EQ(erroDe([&] { sat->doAutorizaCupom(id); }), QString());
        }
        EXPECT_EQ(erroDe([&] { sat->doCancelaCupom(503); }), QString());
        TestDatabase::Exec(QStringLiteral("UPDATE venda SET sit_001 = 2 WHERE ven_001 = 503"));
        // A cancelled sale whose coupon was never cancelled does not count.
        VendaSAT semCancelamento = vendaSimples(504);
        fecha(semCancelamento);
        EXPECT_EQ(erroDe([&] { sat->doAutorizaCupom(504); }), QString());
        TestDatabase::Exec(QStringLiteral("UPDATE venda SET sit_001 = 2 WHERE ven_001 = 504"));
        mes = QDate::currentDate().month();
        ano = QDate::currentDate().year();
    }
    // CFOP -> sum of vItem of the sales' stored coupons, read here from the XML.
    static std::map<QString, double> somaDosCupons(const QString& vendas) {
        std::map<QString, double> r;
        TQuery q(MainDatabase());
        q.SetSQL(QStringLiteral("SELECT xml FROM venda WHERE ven_001 IN (%1)").arg(vendas));
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            TCFe c;
            c.SetXMLString(q.FieldByName(QStringLiteral("xml")).AsString().toUtf8());
            for (int i = 0; i < c.Det.Count(); ++i) r[c.Det[i].Prod.CFOP] += c.Det[i].Prod.vItem.ToDouble();
        }
        return r;
    }
    std::map<QString, double> gravado(int status) const {
        std::map<QString, double> r;
        TQuery q(MainDatabase());
        q.SetSQL(QStringLiteral("SELECT cfop, valor FROM apuracao_cfop WHERE documento = 'SAT' AND status = %1 AND mes = %2 AND "
                                "ano = %3")
                     .arg(status)
                     .arg(mes)
                     .arg(ano));
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            r[q.FieldByName(QStringLiteral("cfop")).AsString()] += q.FieldByName(QStringLiteral("valor")).AsFloat();
        return r;
    }
    int mes = 0, ano = 0;
};

TEST_F(ApuracaoSAT, TotaisPorCFOPSaoOsDosItensDosCupons) {
    ASSERT_EQ(erroDe([&] {
                  sat->doProcessaApuracaoCFOP(mes, ano, 1);
                  sat->doProcessaApuracaoCFOP(mes, ano, 2);
              }),
              QString());
    const std::map<QString, double> emitidos = somaDosCupons(QStringLiteral("501, 502"));
    EXPECT_EQ(emitidos.size(), 2u);
    EXPECT_EQ(gravado(1), emitidos);
    // The cancelled sale counts by its own coupon, not by the cancellation.
    EXPECT_EQ(gravado(2), somaDosCupons(QStringLiteral("503")));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM apuracao_cfop")), 4);

    // Run again: the month's rows are replaced, not added to.
    ASSERT_EQ(erroDe([&] { sat->doProcessaApuracaoCFOP(mes, ano, 1); }), QString());
    EXPECT_EQ(gravado(1), emitidos);
}

TEST_F(ApuracaoSAT, MesSemCuponsFicaSemTotais) {
    const QDate anterior = QDate(ano, mes, 1).addMonths(-1);
    TestDatabase::Exec(QStringLiteral("INSERT INTO apuracao_cfop (id_empresa, mes, ano, cfop, valor, documento, status) VALUES "
                                      "(1, %1, %2, '5102', 77, 'SAT', 1)")
                           .arg(anterior.month())
                           .arg(anterior.year()));
    // A month without coupons of that status replaces what an earlier computation stored by
    // nothing: totals of coupons cancelled since then do not stay behind.
    ASSERT_EQ(erroDe([&] { sat->doProcessaApuracaoCFOP(anterior.month(), anterior.year(), 1); }), QString());
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM apuracao_cfop")).toInt(), 0);
    EXPECT_EQ(erroDe([&] { sat->doProcessaApuracaoCFOP(13, ano, 1); }),
              QStringLiteral("[LEITURA XML CFOP]: \r\nMês 13/%1 inválido.").arg(ano));
}

TEST_F(ApuracaoSAT, DuasExecucoesAoMesmoTempoDeixamUmaLinhaPorCFOP) {
    const QString principal = MainDatabaseName();
    const auto rodar = [&](int n) {
        return QThread::create([&, n] {
            const QString nome = QStringLiteral("apuracao_%1").arg(n);
            {
                QSqlDatabase db = QSqlDatabase::cloneDatabase(principal, nome);
                ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
                for (int i = 0; i < 5; ++i) EXPECT_EQ(erroDe([&] { sat->doProcessaApuracaoCFOP(mes, ano, 1, db); }), QString());
                db.close();
            }
            QSqlDatabase::removeDatabase(nome);
        });
    };
    QThread* a = rodar(1);
    QThread* b = rodar(2);
    a->start();
    b->start();
    a->wait();
    b->wait();
    delete a;
    delete b;
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM apuracao_cfop")), 2);
    EXPECT_EQ(gravado(1), somaDosCupons(QStringLiteral("501, 502")));
}

}  // namespace
}  // namespace zunfo::test
