/*
 * Checks that a parameterised statement run through TQuery is prepared once per session and
 * reused, and when it has to be prepared again. The helpers build a new TQuery for each call, so
 * reuse can come only from what InstrucoesPreparadas keeps for the connection. Two measures are
 * compared: the Preparadas counter, read as a difference around a call, and the session's own list
 * on the server. Lost sessions, rollbacks, released statements and changed tables are then used to
 * make the two sides disagree.
 */
#include "core/Exceptions.h"
#include "core/uDataSet.h"
#include "core/uFuncoesDB.h"
#include "core/uInstrucoesPreparadas.h"
#include "support/TestDatabase.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace zunfo;
using test::TestDatabase;

namespace {

class InstrucoesPreparadasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // When there is no database the test stops here with db still unopened, which is why
        // TearDown asks isOpen before releasing.
        ZUNFO_REQUIRE_DB();
        // pg_prepared_statements lists only the asking session's statements, so a connection of
        // its own keeps the counts clear of what other tests prepare on the main one.
        db = TestDatabase::Connection(QStringLiteral("zunfo_instrucoes"));
        TestDatabase::Exec("DROP TABLE IF EXISTS ip_item", db.connectionName());
        TestDatabase::Exec("CREATE TABLE ip_item (id integer PRIMARY KEY, texto text, valor numeric(18,4))",
                           db.connectionName());
    }
    void TearDown() override {
        if (db.isOpen()) InstrucoesPreparadas::Libera(db);
    }

    // Statements this session holds prepared.
    int noServidor() {
        return TestDatabase::Scalar("SELECT count(*) FROM pg_prepared_statements", db.connectionName()).toInt();
    }
    // The counter is not reset between tests, so it is read before and after a step and only the
    // difference counts.
    static qint64 preparadas() { return InstrucoesPreparadas::Contagem().Preparadas; }

    // Values go to the holders in order of first appearance. A result without rows gives an
    // invalid QVariant.
    QVariant valor(const QString& sql, const QVariantList& valores) {
        TQuery q(db);
        q.SetSQL(sql);
        q.SetParamsByPosition(valores);
        q.Open();
        return q.IsEmpty() ? QVariant() : q.Fields(0).Value();
    }
    int executa(const QString& sql, const QVariantList& valores) {
        TQuery q(db);
        q.SetSQL(sql);
        q.SetParamsByPosition(valores);
        return q.ExecSQL();
    }
    // An empty answer means the statement ran; otherwise this is the text of the database error.
    QString erro(const QString& sql, const QVariantList& valores) {
        try {
            valor(sql, valores);
        } catch (const EDatabaseError& e) {
            return e.message();
        }
        return {};
    }

    QSqlDatabase db;
};

}  // namespace

TEST_F(InstrucoesPreparadasTest, AStatementRunAgainIsPreparedOnceAndTakesEachCallsValues) {
    const QString sql = QStringLiteral("INSERT INTO ip_item (id, texto, valor) VALUES (:id, :texto, :valor)");
    const qint64 antes = preparadas();
    const int noServidorAntes = noServidor();
    // Values that break careless quoting or typing: a quote, a backslash and comment marks, a
    // typed and an untyped NULL, an empty text, and a double slightly above 0.3 that numeric(18,4)
    // stores as 0.3000.
    const QVariantList linhas[] = {
        {1, QStringLiteral("O'Brien \\ ; -- não é comentário"), 2.5},
        {2, QVariant(QMetaType(QMetaType::QString)), QVariant()},  // NULLs
        {3, QStringLiteral(""), 0.1 + 0.2},
    };
    for (const QVariantList& v : linhas) EXPECT_EQ(executa(sql, v), 1);
    EXPECT_EQ(preparadas() - antes, 1);
    // The server agrees with the counter: three executions added one statement to the session.
    EXPECT_EQ(noServidor() - noServidorAntes, 1);

    EXPECT_EQ(valor("SELECT texto FROM ip_item WHERE id = :id", {1}).toString(),
              QStringLiteral("O'Brien \\ ; -- não é comentário"));
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM ip_item WHERE id = 2 AND texto IS NULL AND valor IS NULL",
                                   db.connectionName())
                  .toInt(),
              1);
    EXPECT_EQ(TestDatabase::Scalar("SELECT texto = '' AND valor = 0.3 FROM ip_item WHERE id = 3", db.connectionName())
                  .toBool(),
              true);
}

TEST_F(InstrucoesPreparadasTest, HoldersAreFoundAsBeforeAndRepeatedNamesTakeTheSameValue) {
    // Quoted colons and casts are not parameters; a name used twice takes its value twice.
    const QString sql = QStringLiteral("SELECT ':x' || CAST(:a AS int)::text || '-' || (:a::int + :b::int)::text");
    // Two values serve three holders. With a = 4 and b = 5 the parts are ':x', 4, '-' and 4 + 5 =
    // 9.
    EXPECT_EQ(valor(sql, {4, 5}).toString(), QStringLiteral(":x4-9"));
    EXPECT_EQ(valor(sql, {1, 1}).toString(), QStringLiteral(":x1-2"));
}

TEST_F(InstrucoesPreparadasTest, ANewSessionPreparesItsOwnStatements) {
    const QString sql = QStringLiteral("SELECT :a::int * 2");
    EXPECT_EQ(valor(sql, {21}).toInt(), 42);
    // Prepared statements end with their session. The connection name stays the same after
    // reopening, so what was kept under it must not be used again: the second call has to prepare
    // anew, and 4 * 2 gives 8.
    db.close();
    ASSERT_TRUE(db.open());
    const qint64 antes = preparadas();
    EXPECT_EQ(valor(sql, {4}).toInt(), 8);
    EXPECT_EQ(preparadas() - antes, 1);
}

TEST_F(InstrucoesPreparadasTest, WhatATransactionPreparedOutlivesItsRollback) {
    const QString sql = QStringLiteral("SELECT :a::int + 1");
    {
        TTransacao t(db);
        EXPECT_EQ(valor(sql, {1}).toInt(), 2);
    }  // rolled back
    // PostgreSQL does not undo a PREPARE on rollback, so the statement is still usable and the
    // counter must not move.
    const qint64 antes = preparadas();
    EXPECT_EQ(valor(sql, {2}).toInt(), 3);
    EXPECT_EQ(preparadas(), antes);

    // In a transaction a failed statement refuses the rest; a statement not yet prepared fails
    // with the server's own words and is prepared once the transaction ends.
    {
        TTransacao t(db);
        // The division by zero aborts the transaction, and from then on the server refuses each
        // command until it ends, a PREPARE included.
        EXPECT_FALSE(erro("SELECT 1 / :zero::int", {0}).isEmpty());
        EXPECT_TRUE(erro("SELECT :b::int - 1", {1}).contains(QStringLiteral("aborted")));
    }
    EXPECT_EQ(valor("SELECT :b::int - 1", {1}).toInt(), 0);
}

TEST_F(InstrucoesPreparadasTest, AStatementTheServerForgotIsPreparedAgain) {
    const QString sql = QStringLiteral("SELECT texto FROM ip_item WHERE id = :id");
    executa("INSERT INTO ip_item (id, texto) VALUES (:id, :t)", {1, QStringLiteral("um")});
    EXPECT_EQ(valor(sql, {1}).toString(), QStringLiteral("um"));

    // Released behind our back: outside a transaction the call is simply repeated.
    QSqlQuery(db).exec(QStringLiteral("DEALLOCATE ALL"));
    EXPECT_EQ(valor(sql, {1}).toString(), QStringLiteral("um"));

    // A column type change gives the kept plan other result columns: prepared again too.
    TestDatabase::Exec("ALTER TABLE ip_item ALTER COLUMN texto TYPE varchar(30)", db.connectionName());
    const qint64 antes = preparadas();
    EXPECT_EQ(valor(sql, {1}).toString(), QStringLiteral("um"));
    EXPECT_EQ(preparadas() - antes, 1);

    // Inside a transaction the error stands (the transaction is lost), and the next call works.
    QSqlQuery(db).exec(QStringLiteral("DEALLOCATE ALL"));
    {
        TTransacao t(db);
        // Repeating is no help here, because the first error has already aborted the transaction.
        // The caller gets the server's message.
        EXPECT_TRUE(erro(sql, {1}).contains(QStringLiteral("does not exist"))) << erro(sql, {1}).toStdString();
    }
    EXPECT_EQ(valor(sql, {1}).toString(), QStringLiteral("um"));
}

TEST_F(InstrucoesPreparadasTest, StatementsWhoseColumnsFollowTheTableAreNotKept) {
    struct Caso {
        const char* sql;
        bool reusavel;
    } casos[] = {
        {"SELECT * FROM venda WHERE ven_001 = :v", false},
        {"SELECT v.*, i.ite_002 FROM venda v JOIN vendaitem i ON true", false},
        {"SELECT EMP.* FROM empresas EMP", false},
        {"UPDATE venda SET sit_001 = 2 WHERE ven_001 = :v RETURNING *", false},
        {"select *from venda", false},
        {"SELECT count(*) FROM venda WHERE ven_001 = :v", true},
        {"SELECT :q * COALESCE(conversao, 1) FROM materiais", true},
        {"SELECT '*' FROM venda WHERE ven_001 = :v", true},
        {"UPDATE venda SET ven_009 = ven_009 *2 WHERE ven_001 = :v RETURNING ven_009", true},
    };
    // A star that stands for columns bars reuse, whatever the letter case, spacing or alias, and
    // also after RETURNING. A star in count(*), in a product or inside quotes does not, because
    // the result columns stay fixed.
    for (const Caso& c : casos)
        EXPECT_EQ(InstrucoesPreparadas::IsReusavel(QString::fromLatin1(c.sql)), c.reusavel) << c.sql;

    // Adding a column does not break a kept "SELECT *": it is never kept.
    const qint64 antes = preparadas();
    EXPECT_FALSE(valor("SELECT * FROM ip_item WHERE id = :id", {1}).isValid());
    EXPECT_EQ(preparadas(), antes);
    TTransacao t(db);
    // The column is added on the same connection and inside the transaction, so it goes away with
    // the rollback. A kept plan would fail here, since its result columns would have changed.
    TestDatabase::Exec("ALTER TABLE ip_item ADD COLUMN extra integer", db.connectionName());
    EXPECT_TRUE(erro("SELECT * FROM ip_item WHERE id = :id", {1}).isEmpty());
}

TEST_F(InstrucoesPreparadasTest, ASessionKeepsABoundedNumberOfStatements) {
    // Each i gives a different SQL text and so a statement of its own; 25 more than the limit
    // forces older ones out. The results show that none is mistaken for another: i + 1 each time.
    for (int i = 0; i < kMaxInstrucoesPorSessao + 25; ++i)
        ASSERT_EQ(valor(QStringLiteral("SELECT %1 + :a::int").arg(i), {1}).toInt(), i + 1);
    EXPECT_LE(noServidor(), kMaxInstrucoesPorSessao + 1);
    // The most recent ones are still there.
    const qint64 antes = preparadas();
    // This is the last text of the loop, i = limit + 24, so the result is limit + 25 and nothing
    // new is prepared.
    EXPECT_EQ(valor(QStringLiteral("SELECT %1 + :a::int").arg(kMaxInstrucoesPorSessao + 24), {1}).toInt(),
              kMaxInstrucoesPorSessao + 25);
    EXPECT_EQ(preparadas(), antes);

    // Releasing empties the server's list too, not just the local record.
    InstrucoesPreparadas::Libera(db);
    EXPECT_EQ(noServidor(), 0);
}
