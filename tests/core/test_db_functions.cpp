/*
 * Checks SQL functions stored in the database: the status texts and the conversion between text
 * and bytea notes, both by function call and by plain cast. Statements run on one named connection
 * shared by these tests, through TestDatabase helpers, the local one-value helper or a QSqlQuery.
 * Because that connection outlives a test, work tables are dropped and session settings reset at
 * the end of the tests that make them.
 */
#include "support/TestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

using zunfo::test::TestDatabase;

namespace {

// A connection of its own keeps the planner settings changed below away from tests that use the
// default connection.
const QString kConexao = QStringLiteral("funcoes_sql");

// The first value of a statement with one bound value.
QVariant Valor(const QString& sql, const QVariant& parametro) {
    // A failed prepare, exec or empty result records a test failure and returns a null value, so
    // the remaining cases of a loop still run.
    QSqlQuery q(TestDatabase::Connection(kConexao));
    if (!q.prepare(sql)) {
        ADD_FAILURE() << q.lastError().text().toStdString();
        return {};
    }
    q.addBindValue(parametro);
    if (!q.exec() || !q.next()) {
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return {};
    }
    return q.value(0);
}

}  // namespace

TEST(DatabaseFunctions, StatusTexts) {
    ZUNFO_REQUIRE_DB();
    // Codes without a text, such as 9 and -1, must read as empty. A null QString equals an empty
    // one in Qt, so these comparisons cannot tell NULL from ''.
    const std::pair<int, const char*> cases[] = {
        {0, "EM DIGITAÇÃO"}, {1, "FINALIZADA"}, {2, "CANCELADA"},   {3, "INATIVO"},
        {4, "ATIVO"},        {5, "BLOQUEADO"},  {6, "EM ENTREGA"},  {7, "PAGO"},
        {8, "EM ANDAMENTO"}, {10, "AGUARDANDO ACEITE"}, {13, "PAUSADA"}, {19, "RESERVADA"},
        {21, "PRÉ-FECHADA"}, {9, ""},           {-1, ""},
    };
    for (const auto& [codigo, texto] : cases)
        EXPECT_EQ(Valor(QStringLiteral("SELECT cast(fn_situacoes(?) as varchar(40))"), codigo).toString(),
                  QString::fromUtf8(texto))
            << codigo;
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT fn_situacoes(NULL)"), kConexao).toString(), QString());
    // Callers pass integer columns of every width.
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT fn_situacoes(4::smallint)"), kConexao).toString(),
              QStringLiteral("ATIVO"));
}

TEST(DatabaseFunctions, NotesStoredAsBytesReadBackByFunctionAndByPlainCast) {
    ZUNFO_REQUIRE_DB();
    TestDatabase::Exec(QStringLiteral("CREATE TABLE IF NOT EXISTS teste_nota (id serial, observacao bytea, texto text)"), kConexao);
    // The table may already exist with rows in it, since it is created with IF NOT EXISTS.
    TestDatabase::Exec(QStringLiteral("TRUNCATE teste_nota"), kConexao);

    // The samples cover plain ASCII, accents with quotes and a backslash, the empty note, and 1005
    // characters, five more than the varchar(1000) cast keeps. The backslash counts because bytea
    // input treats it as an escape, so a note merely cast to bytea could change or be rejected.
    const QString notas[] = {
        QStringLiteral("ESTORNO DE VENDA: 123"),
        QStringLiteral("Pão de queijo – sem cebola; 1/2 \"calabresa\" \\ € ç"),
        QStringLiteral(""),
        QString(1000, QLatin1Char('x')) + QStringLiteral("resto"),
    };
    for (const QString& nota : notas) {
        SCOPED_TRACE(nota.left(40).toStdString());
        // Leaves one row per round, so the SELECT without a WHERE reads the note just written.
        TestDatabase::Exec(QStringLiteral("TRUNCATE teste_nota"), kConexao);
        QSqlQuery ins(TestDatabase::Connection(kConexao));
        ASSERT_TRUE(ins.prepare(QStringLiteral("INSERT INTO teste_nota (observacao) VALUES (sp_strtobytea(?))")));
        ins.addBindValue(nota);
        ASSERT_TRUE(ins.exec()) << ins.lastError().text().toStdString();

        QSqlQuery q(TestDatabase::Connection(kConexao));
        ASSERT_TRUE(q.exec(QStringLiteral(
            "SELECT sp_byteatostr(observacao), observacao::varchar(1000), cast(observacao as varchar(200)), "
            "observacao::text, octet_length(observacao) FROM teste_nota")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), nota);
        // An explicit cast to varchar(n) cuts to n characters without an error. The long note
        // loses "resto" here and keeps 200 characters in the next column, while the cast to text
        // returns it whole.
        EXPECT_EQ(q.value(1).toString(), nota.left(1000));
        EXPECT_EQ(q.value(2).toString(), nota.left(200));
        EXPECT_EQ(q.value(3).toString(), nota);
        // octet_length counts UTF-8 bytes, not characters: "ã" takes two and "€" three, so the
        // second note is longer in bytes than in characters.
        EXPECT_EQ(q.value(4).toInt(), nota.toUtf8().size());
    }

    // A bytea written into a text column arrives as the text too.
    TestDatabase::Exec(QStringLiteral("UPDATE teste_nota SET texto = observacao"), kConexao);
    // The row left by the loop is the last note, and its 1005 characters must arrive uncut.
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT texto FROM teste_nota"), kConexao).toString(), notas[3]);
    TestDatabase::Exec(QStringLiteral("DROP TABLE teste_nota"), kConexao);
}

TEST(DatabaseFunctions, BytesThatAreNotUtf8StillRead) {
    ZUNFO_REQUIRE_DB();
    // Bytes that are not valid UTF-8 are read as Windows-1252: e7 e3 gives "çã" and 80 gives "€".
    // Where that fails too, the escape form is used, with the byte in octal: 81 hex is 201.
    const std::pair<const char*, const char*> cases[] = {
        {"\\x41e7e36f", "Ação"},       // Windows-1252 note of an earlier installation
        {"\\x80203130", "€ 10"},
        {"\\x410042", "A\\000B"},       // a zero byte: escape form
        {"\\x8141", "\\201A"},          // a byte Windows-1252 leaves undefined
        {"\\x", ""},
    };
    for (const auto& [bytes, texto] : cases) {
        // substr from position 3 drops the \x prefix, so decode receives bare hex digits; the last
        // case leaves it an empty string.
        EXPECT_EQ(Valor(QStringLiteral("SELECT sp_byteatostr(decode(substr(?, 3), 'hex'))"), QString::fromLatin1(bytes)).toString(),
                  QString::fromUtf8(texto))
            << bytes;
    }
    // NULL must stay NULL in both directions and not turn into an empty note.
    EXPECT_TRUE(TestDatabase::Scalar(QStringLiteral("SELECT sp_byteatostr(NULL) IS NULL AND sp_strtobytea(NULL) IS NULL"),
                                     kConexao)
                    .toBool());
}

// Reports and cancellations read notes by cast over many movement rows; under a parallel plan
// a function that catches errors (a subtransaction) would fail the whole query.
TEST(DatabaseFunctions, NotesReadByCastUnderAForcedParallelPlan) {
    ZUNFO_REQUIRE_DB();
    TestDatabase::Exec(QStringLiteral("CREATE TABLE teste_paralelo (id serial, observacao bytea)"), kConexao);
    TestDatabase::Exec(QStringLiteral("INSERT INTO teste_paralelo (observacao) "
                                      "SELECT convert_to('VENDA ' || g, 'UTF8') FROM generate_series(1, 5000) g"),
                       kConexao);
    // Gives the planner current statistics for the 5000 new rows.
    TestDatabase::Exec(QStringLiteral("ANALYZE teste_paralelo"), kConexao);
    // force_parallel_mode until PostgreSQL 15, debug_parallel_query from 16.
    TestDatabase::Exec(QStringLiteral("SELECT set_config(name, 'on', false) FROM pg_settings "
                                      "WHERE name IN ('force_parallel_mode', 'debug_parallel_query')"),
                       kConexao);
    // Zero costs and a zero minimum size make a parallel scan attractive even for this small
    // table. The setting names above are picked from pg_settings, so a name the server does not
    // know is skipped instead of raising an error.
    for (const char* ajuste : {"parallel_setup_cost = 0", "parallel_tuple_cost = 0", "min_parallel_table_scan_size = 0"})
        TestDatabase::Exec(QStringLiteral("SET ") + QLatin1String(ajuste), kConexao);

    const QString consultas[] = {
        QStringLiteral("SELECT count(1) FROM teste_paralelo WHERE observacao::varchar(1000) LIKE 'VENDA 1%'"),
        QStringLiteral("SELECT count(1) FROM teste_paralelo WHERE CAST(sp_byteatostr(observacao) AS varchar(1000)) "
                       "LIKE 'VENDA 1%'"),
    };
    for (const QString& sql : consultas) {
        QSqlQuery q(TestDatabase::Connection(kConexao));
        EXPECT_TRUE(q.exec(sql) && q.next()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        // Numbers from 1 to 5000 that start with 1 are 1, 10 to 19, 100 to 199 and 1000 to 1999: 1
        // + 10 + 100 + 1000 = 1111.
        EXPECT_EQ(q.value(0).toInt(), 1111) << sql.toStdString();
    }
    // SET lasts for the session, so without this the other tests on the shared connection would
    // inherit the forced plan.
    TestDatabase::Exec(QStringLiteral("RESET ALL"), kConexao);
    TestDatabase::Exec(QStringLiteral("DROP TABLE teste_paralelo"), kConexao);
}
