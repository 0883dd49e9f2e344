/*
 * Pins down the in-memory dataset and the query class built on it. The first tests need no
 * database: they load rows with LoadData, then walk the cursor, edit and convert fields. The last
 * one uses a real table and follows a query through SetSQL, SetParam and Open or ExecSQL. Order
 * matters throughout, since a dataset must be loaded before its cursor moves, and a field accepts
 * a value only after Edit or Append.
 */
#include "core/Exceptions.h"
#include "core/uDataSet.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zunfo;

namespace {

// Rows 1 and 2 differ only in the case of the name, which lets Locate prove that it compares case,
// and row 3 holds a null.
void fill(TDataSet& ds) {
    ds.LoadData({{"CODIGO", TFieldType::ftInteger, 0}, {"Nome", TFieldType::ftString, 30}},
                {{1, QStringLiteral("Calabresa")}, {2, QStringLiteral("calabresa")}, {3, QVariant()}});
}

}  // namespace

TEST(DataSet, ParametersAreTheDistinctColonNamesOutsideQuotesAndCasts) {
    // Names are distinct without regard to case and keep their first spelling: :a and :A give one
    // entry, "a". A double colon is a cast, so :z::int yields just z. The doubled quote in 'it''s
    // :w' does not end the literal, so :w stays text.
    struct Case {
        const char* sql;
        QStringList names;
    } cases[] = {
        {"SELECT * FROM t WHERE a = :a AND b = :B AND c = :A", {"a", "B"}},
        {" SELECT NOW()::TIMESTAMP(0) AS DATA", {}},
        {"SELECT ':x', \":y\", :z::int, 'it''s :w'", {"z"}},
        {"UPDATE t SET x=:x_1, y=:Y2 WHERE id=:id", {"x_1", "Y2", "id"}},
        {"insert into t ( a,b) values (:par0,:par1)", {"par0", "par1"}},
        {"SELECT 1 WHERE 'a:b' = ':'", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(TQuery::ParseParamNames(c.sql), c.names) << c.sql;
}

TEST(DataSet, CursorAndStatesBehaveLikeTheProgramExpects) {
    TDataSet ds;
    EXPECT_FALSE(ds.Active());
    EXPECT_THROW(ds.First(), EDatabaseError);
    fill(ds);
    EXPECT_EQ(ds.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(ds.RecNo(), 1);
    EXPECT_FALSE(ds.Eof());

    int seen = 0;
    for (ds.First(); !ds.Eof(); ds.Next()) ++seen;
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(ds.RecNo(), 3);  // Eof stays on the last row

    // Comparing addresses proves that any spelling reaches the same field object. For an unknown
    // name FindField returns null, while FieldByName throws.
    EXPECT_EQ(&ds.FieldByName("nome"), &ds.FieldByName("NOME"));
    EXPECT_EQ(ds.FindField("preco"), nullptr);
    try {
        ds.FieldByName("preco");
        ADD_FAILURE();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Campo 'preco' não encontrado"));
    }

    EXPECT_TRUE(ds.Locate("Nome", "calabresa"));  // exact, with case
    EXPECT_EQ(ds.FieldByName("CODIGO").AsInteger(), 2);
    EXPECT_FALSE(ds.Locate("Nome", "CALABRESA"));
    // A failed Locate leaves the cursor on the row it had.
    EXPECT_EQ(ds.RecNo(), 2);

    // In browse state a field refuses a value; Edit or Append has to come first.
    EXPECT_THROW(ds.FieldByName("Nome").SetValue("x"), EDatabaseError);
    ds.Edit();
    EXPECT_EQ(ds.State(), TDataSetState::dsEdit);
    ds.FieldByName("Nome").SetValue("Mussarela");
    EXPECT_EQ(ds.FieldByName("Nome").AsString(), "Mussarela");
    // Cancel brings back the values the row had before Edit.
    ds.Cancel();
    EXPECT_EQ(ds.FieldByName("Nome").AsString(), "calabresa");

    ds.Append();
    EXPECT_EQ(ds.State(), TDataSetState::dsInsert);
    EXPECT_TRUE(ds.FieldByName("CODIGO").IsNull());
    ds.FieldByName("CODIGO").SetValue(4);
    ds.Next();  // moving posts the pending row
    EXPECT_EQ(ds.RecordCount(), 4);
    ds.Last();
    EXPECT_EQ(ds.FieldByName("CODIGO").AsInteger(), 4);
    ds.Delete();
    EXPECT_EQ(ds.RecordCount(), 3);
    // After the last row is deleted, the cursor settles on the new last one.
    EXPECT_EQ(ds.FieldByName("CODIGO").AsInteger(), 3);

    TDataSet empty;
    empty.LoadData({{"A", TFieldType::ftString, 1}}, {});
    EXPECT_TRUE(empty.Eof());
    EXPECT_TRUE(empty.Bof());
    empty.Edit();  // editing an empty dataset starts a new row
    EXPECT_EQ(empty.State(), TDataSetState::dsInsert);
}

TEST(DataSet, FieldConversions) {
    TDataSet ds;
    // The column has no fixed type, so the conversion depends on the value held. Blanks around 12
    // are ignored, 2.6 rounds to 3, and "3,5" is read with a decimal comma as 3.5 and rounds to 4.
    // Null reads as 0 and true as 1, but "abc" raises an error instead of quietly becoming 0.
    ds.LoadData({{"V", TFieldType::ftUnknown, 0}}, {{QStringLiteral(" 12 ")}, {2.6}, {QStringLiteral("abc")},
                                                    {QVariant()}, {QStringLiteral("3,5")}, {true}});
    struct Case {
        int row;
        bool integerOk;
        int integer;
        double real;
    } cases[] = {{0, true, 12, 12}, {1, true, 3, 2.6}, {2, false, 0, 0}, {3, true, 0, 0}, {4, true, 4, 3.5}, {5, true, 1, 1}};
    for (const Case& c : cases) {
        ds.First();
        for (int i = 0; i < c.row; ++i) ds.Next();
        TField& f = ds.FieldByName("V");
        if (c.integerOk) {
            EXPECT_EQ(f.AsInteger(), c.integer) << c.row;
            EXPECT_DOUBLE_EQ(f.AsFloat(), c.real) << c.row;
        } else {
            EXPECT_THROW(f.AsInteger(), EDatabaseError) << c.row;
            EXPECT_THROW(f.AsFloat(), EDatabaseError) << c.row;
        }
    }
}

TEST(DataSet, QueryBindsValuesAndNeverSplicesThem) {
    ZUNFO_REQUIRE_DB();
    const QSqlDatabase db = test::TestDatabase::Connection();
    test::TestDatabase::Exec("DROP TABLE IF EXISTS ds_teste");
    test::TestDatabase::Exec("CREATE TABLE ds_teste (id integer PRIMARY KEY, nome varchar(60), valor numeric(18,4), quando timestamp)");

    TQuery ins(db);
    ins.SetSQL("INSERT INTO ds_teste (id, nome, valor, quando) VALUES (:id, :nome, :valor, :quando)");
    // Pasted into the statement, this text would close the literal and drop the table. Bound as a
    // value, it must come back character for character.
    const QString hostile = QStringLiteral("O'Brien'); DROP TABLE ds_teste; --");
    // Parameter names ignore case, and a leading colon is accepted.
    ins.SetParam("ID", 1);
    ins.SetParam(":nome", hostile);
    ins.SetParam("valor", 12.3456);
    ins.SetParam("quando", QDateTime(QDate(2024, 5, 1), QTime(20, 15, 0)));
    EXPECT_EQ(ins.ExecSQL(), 1);
    ins.SetSQL("INSERT INTO ds_teste (id, nome) VALUES (:id, :nome)");
    // Indexes start at 0, in the order the names first appear. SetSQL must also forget old
    // bindings, or row 2 would receive the nome bound for row 1.
    ins.SetParamByIndex(0, 2);  // nome stays null
    EXPECT_EQ(ins.ExecSQL(), 1);
    EXPECT_THROW(ins.SetParam("inexistente", 1), EDatabaseError);

    TQuery q(db);
    // Three uses of the name, in two spellings, are one parameter, so a single SetParam fills them
    // all. With 1 bound, the second condition is false and one row returns.
    q.SetSQL("SELECT id, nome, valor, quando FROM ds_teste WHERE id = :id OR (:id = 2 AND id = :ID) ORDER BY id");
    EXPECT_EQ(q.ParamCount(), 1);
    q.SetParam("id", 1);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("NOME").AsString(), hostile);
    EXPECT_DOUBLE_EQ(q.FieldByName("valor").AsFloat(), 12.3456);
    EXPECT_EQ(q.FieldByName("quando").AsDateTime(), QDateTime(QDate(2024, 5, 1), QTime(20, 15, 0)));
    q.SetSQL("SELECT nome FROM ds_teste WHERE id = 2");
    q.Open();
    EXPECT_TRUE(q.FieldByName("nome").IsNull());

    // statements without parameters go as they stand, several at once too
    TQuery many(db);
    many.SetSQL("UPDATE ds_teste SET nome = 'x' WHERE id = 2; UPDATE ds_teste SET valor = 1 WHERE id = 2");
    EXPECT_NO_THROW(many.ExecSQL());

    TQuery bad(db);
    bad.SetSQL("SELECT * FROM tabela_inexistente");
    try {
        bad.Open();
        ADD_FAILURE();
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.message().contains("tabela_inexistente")) << e.message().toStdString();
    }
    // A failed Open must not leave the dataset looking open.
    EXPECT_FALSE(bad.Active());
    // The braces matter: with parentheses this line would declare a function. A default
    // QSqlDatabase has no driver, so Open has to raise.
    TQuery offline{QSqlDatabase()};
    offline.SetSQL("SELECT 1");
    EXPECT_THROW(offline.Open(), EDatabaseError);
}
