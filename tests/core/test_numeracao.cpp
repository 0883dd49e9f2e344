/*
 * Checks how sale keys, order numbers, product codes and step positions are handed out by a
 * PostgreSQL database. A sale number is only read, not stored, so it belongs to the caller once
 * the sale is inserted in the same transaction; without one the routines refuse. The tests with a
 * single connection set up rows and compare the next number, by day, channel and company. The last
 * test lets two threads with their own connections take numbers at the same time and looks for
 * duplicates.
 */
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uDataSet.h"
#include "core/uFuncoesDB.h"
#include "core/uMainDatabase.h"
#include "core/uNumeracaoVenda.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabase.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QThread>
#include <gtest/gtest.h>
#include <functional>
#include <vector>

using namespace zunfo;
using test::TestDatabase;

namespace {

// When a sale was opened, as server-side SQL relative to the server's today.
const char* const kHoje = "CURRENT_DATE + time '12:00'";
// CURRENT_DATE is midnight at the start of today, so one minute less is 23:59 of yesterday, and
// the 12 hours further down give yesterday at noon.
const char* const kOntem2359 = "CURRENT_DATE - interval '1 minute'";
const char* const kHoje0001 = "CURRENT_DATE + time '00:01'";
const char* const kOntem = "CURRENT_DATE - interval '12 hours'";

// A sale to insert. The time is an SQL expression that goes into the statement without quotes, so
// it is evaluated by the server and follows its clock, not that of the test machine.
struct Venda {
    const char* canal;
    int senha;  // -1: no number
    const char* quando = kHoje;
};

// Leaves the tables empty before and after each test and makes the test connection the main one,
// so that routines called without a connection reach it too.
class Numeracao : public ::testing::Test {
protected:
    void SetUp() override {
        ZUNFO_REQUIRE_DB();
        db = TestDatabase::Connection();
        SetMainDatabaseName(db.connectionName());
        limpa();
    }
    void TearDown() override {
        // TearDown also runs after a skipped SetUp, and without a database there is nothing to
        // empty.
        if (!TestDatabase::Available()) return;
        limpa();
        SetMainDatabaseName(QString());
    }
    static void limpa() { TestDatabase::Truncate({"venda", "materiais", "etapa_produtos"}); }

    // Keys go on counting over calls, companies and emptied tables. Four sales for company 1
    // followed by two for company 2 get the keys 1 to 4 and 5 to 6.
    void insere(const std::vector<Venda>& vendas, int empresa = 1) {
        for (const Venda& v : vendas)
            TestDatabase::Exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, ven_024, ven_029, ven_004) "
                                              "VALUES (%1, %2, '%3', %4, %5)")
                                   .arg(++m_ultimoId)
                                   .arg(empresa)
                                   .arg(QLatin1String(v.canal))
                                   .arg(v.senha < 0 ? QStringLiteral("NULL") : QString::number(v.senha))
                                   .arg(QLatin1String(v.quando)));
    }
    // Today's sales numbered 1..1000 except `livre` (0: none free).
    static void ocupaHoje(int livre) {
        // The keys run from 5001 to 6000, well away from those that insere() gives out, so both
        // can fill the table in one test.
        TestDatabase::Exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, ven_024, ven_029, ven_004) "
                                          "SELECT 5000 + n, 1, 'B', n, LOCALTIMESTAMP FROM generate_series(1, 1000) n "
                                          "WHERE n <> %1")
                               .arg(livre));
    }
    // A connection that was never opened: every statement on it fails.
    static QSqlDatabase fechada() {
        // The connection is registered once and then reused. The false keeps Qt from opening it
        // when it is looked up.
        const QString nome = QStringLiteral("numeracao_fechada");
        return QSqlDatabase::contains(nome) ? QSqlDatabase::database(nome, false)
                                            : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
    }

    QSqlDatabase db;
    int m_ultimoId = 0;
};

}  // namespace

// The next number is the highest of the day plus 1. With B at 57 and D at 4, channel D gets 5 when
// it is numbered on its own, and with one sequence for all channels the next number is 58.
TEST_F(Numeracao, DailyNumberCountsTheServersDayPerChannelWhenAsked) {
    struct Caso {
        const char* nome;
        std::vector<Venda> vendas;
        const char* canal;
        int porCanal;
        int esperado;
    };
    const std::vector<Caso> casos = {
        {"first sale of the day", {}, "B", 0, 1},
        {"own channel starts at 1 beside the counter's 57", {{"B", 56}, {"B", 57}}, "D", 1, 1},
        {"own channel goes on from its own highest", {{"B", 57}, {"D", 3}, {"D", 4}}, "D", 1, 5},
        {"one sequence for all channels", {{"B", 57}, {"D", 3}}, "D", 0, 58},
        {"only 1 switches per-channel numbering on", {{"B", 57}}, "D", 2, 58},
        {"yesterday 23:59 does not count today", {{"B", 57, kOntem2359}}, "B", 0, 1},
        {"00:01 after 23:59 restarted the day", {{"B", 57, kOntem2359}, {"B", 1, kHoje0001}}, "B", 0, 2},
        {"a sale without a number", {{"B", -1}}, "B", 0, 1},
        {"the highest, not the count", {{"B", 7}, {"B", 2}, {"B", 40, kOntem}}, "B", 0, 8},
    };
    for (const Caso& k : casos) {
        limpa();
        insere(k.vendas);
        // Opened after the rows are in, because the routine refuses to run without a transaction.
        // It ends with the round, before the tables are emptied for the next case.
        TTransacao t;
        EXPECT_EQ(TNumeracaoVenda::doGeraNumeroVendaIncrementalPorDia(QString::fromLatin1(k.canal), k.porCanal),
                  k.esperado)
            << k.nome;
    }
}

TEST_F(Numeracao, RandomNumberIsDrawnAmongTheDaysFreeNumbers) {
    insere({{"B", 437, kOntem}, {"B", -1}});  // yesterday's 437 and today's unnumbered sale block nothing
    ocupaHoje(437);
    TTransacao t;
    // With 437 as the only free number, the draw has no choice. Nothing is inserted between the
    // calls, so the number stays free and comes back all 20 times.
    for (int i = 0; i < 20; ++i) ASSERT_EQ(TNumeracaoVenda::doGeraNumeroVendaAleatorio(), 437);

    // Counter switch on: random, except on the PDV, which keeps the daily number.
    EXPECT_EQ(TNumeracaoVenda::doGeraNumeroPedido(QStringLiteral("B"), true, 0), 437);
    // The daily number has no upper limit of 1000: with 1000 as the highest of the day, the next
    // is 1001.
    EXPECT_EQ(TNumeracaoVenda::doGeraNumeroPedido(QStringLiteral("P"), true, 0), 1001);
    EXPECT_EQ(TNumeracaoVenda::doGeraNumeroPedido(QStringLiteral("B"), false, 0), 1001);

    limpa();
    ocupaHoje(0);
    // A full day does not raise an error, so from then on the number 1 is given more than once.
    EXPECT_EQ(TNumeracaoVenda::doGeraNumeroVendaAleatorio(), 1);  // every number taken: 1 for the rest of the day

    limpa();
    // On an empty day any number may come, so only the bounds can be checked.
    for (int i = 0; i < 50; ++i) {
        const int n = TNumeracaoVenda::doGeraNumeroVendaAleatorio();
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 1000);
    }
}

TEST_F(Numeracao, NewSaleNumbersNeedTheCallersTransaction) {
    // Company 1 gets the keys 1 to 3, and the sale of company 2 below gets key 4.
    insere({{"B", 1}, {"B", 2}, {"B", 3}});
    insere({{"B", 9}}, 2);  // another company's key 4 does not push company 1

    // Outside a transaction the advisory lock would end with its own statement: every routine
    // that takes a number refuses, none hands out a guess.
    const std::vector<std::pair<const char*, std::function<void()>>> rotinas = {
        {"reserve", [&] { TNumeracaoVenda::doReservaNumerosNovaVenda(1, QStringLiteral("B"), false, 0, db); }},
        {"daily", [] { TNumeracaoVenda::doGeraNumeroVendaIncrementalPorDia(QStringLiteral("B"), 0); }},
        {"random", [] { TNumeracaoVenda::doGeraNumeroVendaAleatorio(); }},
        {"order", [] { TNumeracaoVenda::doGeraNumeroPedido(QStringLiteral("B"), true, 0); }},
        {"key", [] { TNumeracaoVenda::doProximoNumeroVenda(1); }},
        {"next code", [] { ProximoCodigo(QStringLiteral("venda"), QStringLiteral("ven_001"), 1, QStringLiteral("emp_001"), QString()); }},
    };
    // ADD_FAILURE does not end the test, so one routine that fails to refuse does not hide the
    // others.
    for (const auto& [nome, rotina] : rotinas) {
        try {
            rotina();
            ADD_FAILURE() << nome << ": a number taken outside a transaction";
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("precisa de uma transação aberta"))) << nome << ": " << e.what();
        }
    }

    TTransacao t(db);
    const TNumerosNovaVenda n = TNumeracaoVenda::doReservaNumerosNovaVenda(1, QStringLiteral("B"), false, 0, db);
    // Key 4 is already used by company 2, yet company 1 gets it as well. A sale is identified by
    // its key together with its company.
    EXPECT_EQ(n.IdVenda, 4);
    EXPECT_EQ(n.NumeroSenha, 4);  // each company numbers its own orders of the day
    // The highest number of company 2 today is 9, whatever company 1 has reached.
    EXPECT_EQ(TNumeracaoVenda::doReservaNumerosNovaVenda(2, QStringLiteral("B"), false, 0, db).NumeroSenha, 10);
    t.Commit();
    TTransacao outra(db);
    // The reservation for company 2 was committed without a sale being inserted, and its next key
    // is still the one after 4. A reservation that is not used leaves no gap.
    EXPECT_EQ(TNumeracaoVenda::doProximoNumeroVenda(2), 5);
}

// The reservation for a new sale gives the company's next key and the number its day (and
// channel, when numbered per channel) reaches, as the two readers alone give them.
TEST_F(Numeracao, AReservationGivesTheKeyAndTheDaysNumberOfTheCompanyAndChannel) {
    // Yesterday's sale holds key 4 and so pushes the next key of company 1 to 5, but its 3 does
    // not count for today's numbers.
    insere({{"B", 1}, {"D", 7}, {"B", 2}, {"D", 3, kOntem}});
    insere({{"D", 40}, {"B", 41}}, 2);
    const struct {
        int empresa;
        const char* canal;
        int porCanal;
        // Company 1 has 7 as its highest number today, so one sequence gives 8. Numbered by
        // channel, B goes from 2 to 3, D from 7 to 8, and M, which has no sales, starts at 1.
        // Company 3 has no rows and gets 1 for both.
        int chave, numero;  // by hand: keys 1-4 are company 1's, 5-6 company 2's
    } casos[] = {{1, "B", 0, 5, 8}, {1, "B", 1, 5, 3}, {1, "D", 1, 5, 8}, {1, "M", 1, 5, 1}, {2, "B", 1, 7, 42},
                 {2, "D", 0, 7, 42}, {3, "B", 0, 1, 1}};
    // One transaction serves all cases. No sale is inserted, so a case does not change the answer
    // of the next.
    TTransacao t(db);
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.empresa << " " << c.canal << " " << c.porCanal);
        const TNumerosNovaVenda n =
            TNumeracaoVenda::doReservaNumerosNovaVenda(c.empresa, QString::fromLatin1(c.canal), false, c.porCanal, db);
        EXPECT_EQ(n.IdVenda, c.chave);
        EXPECT_EQ(n.NumeroSenha, c.numero);
    }
}

TEST_F(Numeracao, DatabaseFailuresAnswerAsEachCallerExpects) {
    test::ScriptedResponder respostas;
    respostas.AllowNotices();
    const QSqlDatabase ruim = fechada();

    // Here 0 stands for a failure, since the first real number is 1. The caller has to check for
    // it, because nothing is raised or shown.
    EXPECT_EQ(TNumeracaoVenda::doGeraNumeroVendaIncrementalPorDia(QStringLiteral("B"), 0, ruim), 0);  // silently
    EXPECT_TRUE(respostas.Requests().isEmpty());
    EXPECT_THROW(TNumeracaoVenda::doGeraNumeroVendaAleatorio(ruim), EDatabaseError);

    // The same 0 as above, but this time the user gets an error message.
    EXPECT_EQ(TNumeracaoVenda::doCapturaProximaOrdemEtapa(QStringLiteral("0012"), ruim), 0);
    ASSERT_EQ(respostas.Modal().size(), 1);
    EXPECT_EQ(respostas.LastTitle(), "ERRO");
    EXPECT_EQ(respostas.Modal().first().tipo, static_cast<int>(Dialog::Sistema::TTipoMensagem::tmDanger));
    EXPECT_FALSE(respostas.LastText().isEmpty());
}

// Non-digits are dropped from each code and the highest value plus 1 is the answer. If that has
// ten digits or more, the search is repeated over the short codes only. The bar code would lead to
// 13 digits, so the answer comes from 12 and 15 and is 16.
TEST_F(Numeracao, NextProductCodeFollowsTheDigitsOfTheCodes) {
    struct Produto {
        const char* codigo;
        bool padrao = false;
    };
    struct Caso {
        const char* nome;
        std::vector<Produto> produtos;
        const char* esperado;
    };
    // In the case with 999999999 the second search finds the same nine-digit code again, so the
    // ten-digit answer stands. The code of 30 digits fits no 64-bit integer and must neither fail
    // nor win over 42.
    const std::vector<Caso> casos = {
        {"no products", {}, "1"},
        {"a bar code sends it to the short codes", {{"0012"}, {"A15"}, {"7891234567895"}}, "16"},
        {"codes without digits", {{"ABC"}, {"PIZZA"}}, "1"},
        {"default products do not count", {{"41"}, {"999", true}}, "42"},
        {"nine digits is still an answer", {{"123456788"}}, "123456789"},
        {"ten digits asks again over short codes", {{"999999999"}}, "1000000000"},
        {"digits past 64 bits", {{"123456789012345678901234567890"}, {"42"}}, "43"},
        {"every non-digit is dropped", {{"A-1-2"}, {"7"}}, "13"},
        {"long code with digits, short code wins", {{"12345678901"}, {"PIZZA 10"}}, "11"},
    };
    for (const Caso& k : casos) {
        limpa();
        int id = 0;
        for (const Produto& p : k.produtos)
            TestDatabase::Exec(QStringLiteral("INSERT INTO materiais (mat_001, emp_001, mat_004, produto_padrao) "
                                              "VALUES (%1, 1, '%2', %3)")
                                   .arg(++id)
                                   .arg(QLatin1String(p.codigo))
                                   .arg(p.padrao ? "true" : "false"));
        // Compared as text, since a product code is a string and the answer must come without
        // leading zeros.
        EXPECT_EQ(TNumeracaoVenda::doProximoCodigoProduto(1), QLatin1String(k.esperado)) << k.nome;
    }
}

// The answer is the highest position among the active links of the product in its company, plus 1.
// For 0012 those are 1 and 2; position 7 is inactive and position 8 belongs to company 2, so the
// next is 3.
TEST_F(Numeracao, NextStepPositionCountsTheProductsActiveLinks) {
    TestDatabase::Exec(
        "INSERT INTO etapa_produtos (id_etapa, id_produto, ordem, status, id_empresa) VALUES "
        "(1, '0012', 1, 1, 1), (2, '0012', 2, 1, 1), (3, '0012', 7, 0, 1), (4, '99', 9, 1, 1), (5, '0012', 8, 1, 2)");
    struct Caso {
        const char* codigo;
        int esperado;
    };
    // Codes are compared as text, so 12 does not find 0012 and starts at 1. The last code contains
    // quotes and must be taken as a plain value: it matches no product and also gets 1.
    for (const Caso& k : {Caso{"0012", 3}, Caso{"12", 1}, Caso{"99", 10}, Caso{"x' OR 'a'='a", 1}})
        EXPECT_EQ(TNumeracaoVenda::doCapturaProximaOrdemEtapa(QString::fromLatin1(k.codigo)), k.esperado) << k.codigo;
}

// ---- two stations at once ----

namespace {

// Selects what a station asks for: the sale key alone, or the key together with a daily or a
// random number.
enum class Numero { Chave, Diario, Aleatorio };

// One station: opens its own connection, and 200 times takes the numbers and inserts the
// sale in one transaction.
class Estacao : public QThread {
public:
    Estacao(QString nome, Numero tipo) : m_nome(std::move(nome)), m_tipo(tipo) {}
    // Filled by the thread and read by the test only after wait() has returned, so it needs no
    // lock.
    QStringList erros;

protected:
    void run() override {
        {
            // Opened inside run(), because Qt allows a connection to be used only in the thread
            // that created it. The extra block ends the life of db before the connection is
            // removed below.
            QSqlDatabase db = TestDatabase::Connection(m_nome);
            for (int i = 0; i < 200; ++i) {
                try {
                    // Taking the number and inserting the sale share one transaction. If it ended
                    // in between, the other station could read the same highest number before this
                    // sale is visible.
                    TTransacao t(db);
                    // When only the key is tested, senha stays a null QVariant and the sale is
                    // stored without a number.
                    QVariant id, senha;
                    if (m_tipo == Numero::Chave) {
                        id = TNumeracaoVenda::doProximoNumeroVenda(1, db);
                    } else {
                        const TNumerosNovaVenda n = TNumeracaoVenda::doReservaNumerosNovaVenda(
                            1, QStringLiteral("B"), m_tipo == Numero::Aleatorio, 0, db);
                        id = n.IdVenda;
                        senha = n.NumeroSenha;
                    }
                    TQuery q(db);
                    q.SetSQL(QStringLiteral("INSERT INTO venda (ven_001, emp_001, ven_024, ven_029, ven_004, terminal_abertura) "
                                            "VALUES (:id, 1, 'B', :senha, LOCALTIMESTAMP, :estacao)"));
                    q.SetParam(QStringLiteral("id"), id);
                    q.SetParam(QStringLiteral("senha"), senha);
                    q.SetParam(QStringLiteral("estacao"), m_nome);
                    q.ExecSQL();
                    t.Commit();
                } catch (const Exception& e) {
                    // An exception that left run() would end the whole program. The message is
                    // kept instead, the transaction is rolled back while the stack unwinds, and
                    // the loop goes on with the next sale.
                    erros.append(e.message());
                }
            }
            db.close();
        }
        // Possible only now that no QSqlDatabase copy or query uses the connection any more;
        // otherwise Qt warns that it is still in use.
        QSqlDatabase::removeDatabase(m_nome);
    }

private:
    QString m_nome;
    Numero m_tipo;
};

// Takes the fixture's empty tables as its start, so the totals below count only the sales of the
// two stations.
class NumeracaoConcorrente : public Numeracao, public ::testing::WithParamInterface<Numero> {};

}  // namespace

TEST_P(NumeracaoConcorrente, TwoStationsNeverShareANumber) {
    Estacao a(QStringLiteral("estacao_a"), GetParam());
    Estacao b(QStringLiteral("estacao_b"), GetParam());
    a.start();
    b.start();
    ASSERT_TRUE(a.wait(120000) && b.wait(120000));
    for (const Estacao* e : {&a, &b})
        EXPECT_TRUE(e->erros.isEmpty()) << e->erros.size() << " failed, first: " << e->erros.value(0).toStdString();

    // Two stations with 200 sales each. As many different keys as sales means that no key was
    // given twice.
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM venda").toInt(), 400);
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(DISTINCT ven_001) FROM venda").toInt(), 400);
    // Shows that both stations really inserted sales under their own names.
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(DISTINCT terminal_abertura) FROM venda").toInt(), 2);
    // The key run stores no order numbers, so there is nothing more to compare.
    if (GetParam() == Numero::Chave) return;
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(DISTINCT ven_029) FROM venda").toInt(), 400);
    // 400 different numbers with 400 as the highest can only be 1 to 400. A random number has no
    // such order, so there only the range is checked; 400 sales leave free numbers among the 1000
    // to the end.
    if (GetParam() == Numero::Diario)
        EXPECT_EQ(TestDatabase::Scalar("SELECT max(ven_029) FROM venda").toInt(), 400);  // 1..400, no gaps
    else
        EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM venda WHERE ven_029 NOT BETWEEN 1 AND 1000").toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Numeros, NumeracaoConcorrente,
                         ::testing::Values(Numero::Chave, Numero::Diario, Numero::Aleatorio),
                         [](const ::testing::TestParamInfo<Numero>& i) {
                             // The returned names become part of the test names, where Google Test
                             // accepts only letters, digits and underscores.
                             switch (i.param) {
                             case Numero::Chave: return std::string("SaleKey");
                             case Numero::Diario: return std::string("DailyNumber");
                             default: return std::string("RandomNumber");
                             }
                         });
