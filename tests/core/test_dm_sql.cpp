#include "core/Exceptions.h"
#include "core/uDm.h"
#include "core/uFuncoesDB.h"
#include "core/uMainDatabase.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabase.h"

#include <QSqlDatabase>
#include <gtest/gtest.h>

using namespace zunfo;

namespace {

const QString kTag = QString::fromUtf8(Tdm::TagInstrucaoSQL);

TParams valores(std::initializer_list<std::pair<const char*, QVariant>> itens) {
    TParams p;
    for (const auto& [nome, valor] : itens) p.CreateParam(QString::fromLatin1(nome), valor);
    return p;
}

// Runs the work and answers the message of the zunfo::Exception it raised, empty when none did.
template <class Work>
QString mensagemDeErro(Work work) {
    try {
        work();
    } catch (const EDatabaseError& e) {
        return QStringLiteral("<EDatabaseError passed untagged> ") + e.message();
    } catch (const Exception& e) {
        return e.message();
    }
    return QString();
}

class DmSql : public ::testing::Test {
protected:
    void SetUp() override {
        ZUNFO_REQUIRE_DB();
        db = test::TestDatabase::Connection();
        SetMainDatabaseName(db.connectionName());
        test::TestDatabase::Truncate({"empresas"});
        test::TestDatabase::Exec("DROP TABLE IF EXISTS dm_item");
        test::TestDatabase::Exec("CREATE TABLE dm_item (id integer PRIMARY KEY, a text, b text)");
        modulo = std::make_unique<Tdm>();
    }
    void TearDown() override {
        modulo.reset();
        SetMainDatabaseName(QString());
    }
    int preparadas() { return test::TestDatabase::Scalar("SELECT count(*) FROM pg_prepared_statements").toInt(); }
    int itens() { return test::TestDatabase::Scalar("SELECT count(*) FROM dm_item").toInt(); }

    QSqlDatabase db;
    test::ScriptedResponder dialogs;
    std::unique_ptr<Tdm> modulo;
};

}  // namespace

TEST_F(DmSql, ValuesBindByPositionToTheDistinctParametersOfTheStatement) {
    struct Case {
        const char* sql;
        TParams params;
        QVariantList esperado;  // first row
    } cases[] = {
        // one name used twice takes one value for both places
        {"SELECT :a::int + :b::int + :a::int, :b::int", valores({{"a", 1}, {"b", 10}}), {12, 10}},
        // the list's names are not compared with the statement's
        {"SELECT :a::text || :b::text || :c::text", valores({{"c", "1"}, {"b", "2"}, {"a", "3"}}), {"123"}},
        // parameters past the list stay null
        {"SELECT :a::int, :b::int IS NULL", valores({{"a", 5}}), {5, true}},
        // quoted text and casts are not parameters
        {"SELECT ':x' || :y::text, '12'::int", valores({{"y", "!"}}), {":x!", 12}},
        // values are data, never statement text
        {"SELECT :t::text", valores({{"t", "x'); DROP TABLE dm_item; --"}}), {"x'); DROP TABLE dm_item; --"}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.sql);
        Tdm::doOpenSQL(modulo->qry, QString::fromLatin1(c.sql), c.params);
        ASSERT_EQ(modulo->qry.RecordCount(), 1);
        ASSERT_EQ(modulo->qry.FieldCount(), c.esperado.size());
        for (int i = 0; i < c.esperado.size(); ++i) EXPECT_EQ(modulo->qry.Fields(i).Value(), c.esperado[i]) << i;
    }

    // the same rule for statements without rows, through the shared list
    modulo->FParametros.Clear();
    modulo->FParametros.CreateParam("qualquer", 7);
    modulo->FParametros.CreateParam("nome", "pizza");
    Tdm::doExecSQL("INSERT INTO dm_item (id, a, b) VALUES (:id, :v, :v)", modulo->FParametros);
    EXPECT_EQ(test::TestDatabase::Scalar("SELECT a || '/' || b FROM dm_item WHERE id = 7").toString(), "pizza/pizza");
    Tdm::doExecSQL("DELETE FROM dm_item");
    EXPECT_EQ(itens(), 0);
}

TEST_F(DmSql, AFailingStatementRaisesTaggedAndTheConnectionServesTheNextOne) {
    Tdm::doExecSQL("INSERT INTO dm_item (id) VALUES (1)");
    Tdm::doOpenSQL(modulo->qry, "SELECT id FROM dm_item UNION ALL SELECT 2 ORDER BY 1");  // a screen's open list
    struct Case {
        const char* sql;
        TParams params;
        const char* servidor;  // part of the message: the server's own, or its refusal in Portuguese
        bool abre;             // doOpenSQL, else doExecSQL
    } cases[] = {
        {"UPDATE tabela_inexistente SET x = 1", {}, "tabela_inexistente", false},
        {"SELEC 1", {}, "syntax error", true},
        {"INSERT INTO dm_item (id) VALUES (:id)", valores({{"id", 1}}), "Já existe um registro com o mesmo valor em \"id\" (1).", false},
        {"SELECT 1 / :zero::int", valores({{"zero", 0}}), "divisão por zero", true},
        {"SELECT :a::int", valores({{"a", 1}, {"b", 2}}), "", true},  // more values than parameters
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.sql);
        int preparadasAntes = 0;
        // The second run reuses what the first left prepared: failures do not pile up handles.
        for (int vez = 1; vez <= 2; ++vez) {
            TQuery propria;
            const QString msg = mensagemDeErro([&] {
                if (c.abre)
                    Tdm::doOpenSQL(propria, QString::fromLatin1(c.sql), c.params);
                else
                    Tdm::doExecSQL(QString::fromLatin1(c.sql), c.params);
            });
            EXPECT_TRUE(msg.startsWith(kTag)) << msg.toStdString();
            EXPECT_GT(msg.size(), kTag.size());
            EXPECT_TRUE(msg.contains(QString::fromUtf8(c.servidor))) << msg.toStdString();
            EXPECT_FALSE(propria.Active());
            if (vez == 1)
                preparadasAntes = preparadas();
            else
                EXPECT_EQ(preparadas(), preparadasAntes);
            Tdm::doOpenSQL(propria, "SELECT count(*) FROM dm_item");
            EXPECT_EQ(propria.Fields(0).AsInteger(), 1);
        }
    }
    // the shared query a screen had open was not touched
    ASSERT_TRUE(modulo->qry.Active());
    EXPECT_EQ(modulo->qry.RecordCount(), 2);
}

TEST_F(DmSql, AFailureInsideATransactionNeverCommitsHalfTheWork) {
    // A transaction begun by hand is rolled back, so the next statement runs.
    Tdm::doExecSQL("BEGIN");
    Tdm::doExecSQL("INSERT INTO dm_item (id) VALUES (1)");
    EXPECT_TRUE(mensagemDeErro([] { Tdm::doExecSQL("INSERT INTO dm_item (id) VALUES (1)"); }).startsWith(kTag));
    Tdm::doExecSQL("INSERT INTO dm_item (id) VALUES (2)");
    EXPECT_EQ(test::TestDatabase::Scalar("SELECT string_agg(id::text, ',') FROM dm_item").toString(), "2");
    Tdm::doExecSQL("DELETE FROM dm_item");

    // A guarded transaction is left to its guard: a caller that swallows the error cannot
    // commit the statements before it.
    {
        TTransacao transacao(MainDatabase());
        Tdm::doExecSQL("INSERT INTO dm_item (id) VALUES (10)");
        EXPECT_TRUE(mensagemDeErro([] { Tdm::doExecSQL("INSERT INTO dm_item (id) VALUES (10)"); }).startsWith(kTag));
        EXPECT_TRUE(mensagemDeErro([] { Tdm::doExecSQL("INSERT INTO dm_item (id) VALUES (11)"); }).startsWith(kTag));
        EXPECT_THROW(transacao.Commit(), EDatabaseError);
    }
    EXPECT_EQ(itens(), 0);

    // The usual path: the error leaves the guard's scope, which rolls back.
    try {
        TTransacao transacao(MainDatabase());
        Tdm::doExecSQL("INSERT INTO dm_item (id) VALUES (20)");
        Tdm::doExecSQL("INSERT INTO dm_item (id) VALUES (20)");
        transacao.Commit();
    } catch (const Exception&) {
    }
    Tdm::doExecSQL("INSERT INTO dm_item (id) VALUES (21)");
    EXPECT_EQ(test::TestDatabase::Scalar("SELECT string_agg(id::text, ',') FROM dm_item").toString(), "21");
}

TEST_F(DmSql, OneQueryServesStatementsWithOtherColumns) {
    TQuery q;
    Tdm::doOpenSQL(q, "SELECT 1 AS um, 'x' AS dois");
    ASSERT_EQ(q.FieldCount(), 2);
    Tdm::doOpenSQL(q, "SELECT 3 AS tres");
    EXPECT_EQ(q.FieldCount(), 1);
    EXPECT_EQ(q.FindField("um"), nullptr);
    EXPECT_EQ(q.FieldByName("tres").AsInteger(), 3);
}

TEST_F(DmSql, ColumnCheckComparesExactNames) {
    struct Case {
        const char* tabela;
        const char* coluna;
        bool existe;
    } cases[] = {
        {"empresas", "log_sql", true},
        {"empresas", "LOG_SQL", false},  // the catalogue holds lower case
        {"empresas", "nao_existe", false},
        {"tabela_inexistente", "log_sql", false},
        {"empresas' OR '1'='1", "log_sql", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tdm::IsColunaExiste(c.tabela, c.coluna), c.existe) << c.tabela << "." << c.coluna;
}
