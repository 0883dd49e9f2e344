// The query a screen holds: its insert, update, delete and refresh statements, the key of a
// new row read back from the insert, events that stop a step, and a refresh that keeps the
// current row.
#include "core/Exceptions.h"
#include "core/uFuncoesDB.h"
#include "support/TestDatabase.h"
#include "support_telas.h"
#include "ui/uQueryTela.h"

using namespace zunfo;
using ui::TQueryTela;

namespace {

class QueryTela : public test::TelaTeste {};

void configuraCadastro(TQueryTela& q) {
    q.SetSQL(QStringLiteral("SELECT tst_001, emp_001, tst_002, tst_003 FROM teste_cadastro WHERE emp_001 = :EMP "
                            "ORDER BY tst_002"));
    q.SetParam(QStringLiteral("EMP"), 1);
    q.CamposChave = QStringList{QStringLiteral("tst_001")};
    q.SQLInsert = QStringLiteral("INSERT INTO teste_cadastro (tst_001, emp_001, tst_002) VALUES (:tst_001, :emp_001, :tst_002)");
    q.SQLUpdate = QStringLiteral("UPDATE teste_cadastro SET tst_002 = :tst_002, tst_001 = :tst_001 "
                                 "WHERE tst_001 = :OLD_tst_001 AND emp_001 = :OLD_emp_001");
    q.SQLDelete = QStringLiteral("DELETE FROM teste_cadastro WHERE tst_001 = :tst_001 AND emp_001 = :emp_001");
}

}  // namespace

TEST_F(QueryTela, ANewKeyComesFromTheNumberingInsideTheInsertsTransactionAndBackFromTheInsert) {
    linhas(2);
    TQueryTela q;
    configuraCadastro(q);
    bool dentro = false;
    q.GeraChave = [&](TQueryTela& x, QSqlDatabase& db) {
        dentro = TTransacao::IsAberta(db);
        x.SetValor(QStringLiteral("tst_001"), ProximoCodigo(QStringLiteral("teste_cadastro"), QStringLiteral("tst_001"), 1,
                                                           QStringLiteral("emp_001"), QString(), db));
    };
    q.Open();
    q.Append();
    q.SetValor(QStringLiteral("emp_001"), 1);
    q.SetValor(QStringLiteral("tst_002"), QStringLiteral("NOVO"));
    q.Post();
    EXPECT_TRUE(dentro);
    EXPECT_EQ(q.FieldByName("tst_001").AsInteger(), 3);
    EXPECT_EQ(contagem("tst_001 = 3 AND tst_002 = 'NOVO'"), 1);

    // a key the database gives (identity) comes back from RETURNING
    TQueryTela id;
    id.SetSQL(QStringLiteral("SELECT id, nome FROM teste_identidade"));
    id.CamposChave = QStringList{QStringLiteral("id")};
    id.SQLInsert = QStringLiteral("INSERT INTO teste_identidade (nome) VALUES (:nome)");
    id.Open();
    for (const char* nome : {"A", "B"}) {
        id.Append();
        id.SetValor(QStringLiteral("nome"), QString::fromLatin1(nome));
        id.Post();
    }
    EXPECT_EQ(id.FieldByName("id").AsInteger(),
              test::TestDatabase::Scalar("SELECT id FROM teste_identidade WHERE nome = 'B'").toInt());
    EXPECT_EQ(id.RecordCount(), 2);
}

TEST_F(QueryTela, UpdatesFindTheirRowByItsOldKeyAndRefuseWhenItIsGone) {
    linhas(3);
    TQueryTela q;
    configuraCadastro(q);
    q.Open();
    ASSERT_TRUE(q.Locate(QStringLiteral("tst_001"), 2));
    q.Edit();
    q.SetValor(QStringLiteral("tst_001"), 20);  // even the key itself may change
    q.SetValor(QStringLiteral("tst_002"), QStringLiteral("AAA PRIMEIRO"));
    q.Post();
    EXPECT_EQ(contagem("tst_001 = 20 AND tst_002 = 'AAA PRIMEIRO'"), 1);
    EXPECT_EQ(contagem("tst_001 = 2"), 0);

    // another station deleted the row meanwhile: the post says so and nothing is lost
    ASSERT_TRUE(q.Locate(QStringLiteral("tst_001"), 3));
    q.Edit();
    q.SetValor(QStringLiteral("tst_002"), QStringLiteral("MUDADO"));
    test::TestDatabase::Exec("DELETE FROM teste_cadastro WHERE tst_001 = 3");
    EXPECT_THROW(q.Post(), EDatabaseError);
    EXPECT_EQ(q.State(), TDataSetState::dsEdit);
    EXPECT_EQ(q.FieldByName("tst_002").AsString(), "MUDADO");
    q.Cancel();

    // the refresh comes back to the same key although the rows moved
    ASSERT_TRUE(q.Locate(QStringLiteral("tst_001"), 20));
    test::TestDatabase::Exec("UPDATE teste_cadastro SET tst_002 = 'ZZZ ULTIMO' WHERE tst_001 = 20");
    q.Refresh();
    EXPECT_EQ(q.FieldByName("tst_001").AsInteger(), 20);
    EXPECT_EQ(q.RecNo(), q.RecordCount());
}

TEST_F(QueryTela, EventsThatAbortStopTheStepAndADeleteOfAUsedRowTellsWhy) {
    linhas(2);
    test::TestDatabase::Exec("INSERT INTO teste_uso (tst_001, emp_001) VALUES (1, 1)");
    TQueryTela q;
    configuraCadastro(q);
    q.Open();
    QStringList ordem;
    q.BeforeEdit = [&](TQueryTela&) { ordem << "BeforeEdit"; };
    q.BeforePost = [&](TQueryTela& x) {
        ordem << "BeforePost";
        if (x.FieldByName("tst_002").AsString().isEmpty()) throw EAbort();
    };
    q.AfterPost = [&](TQueryTela&) { ordem << "AfterPost"; };
    q.Edit();
    q.SetValor(QStringLiteral("tst_002"), QString());
    EXPECT_THROW(q.Post(), EAbort);
    EXPECT_EQ(q.State(), TDataSetState::dsEdit);
    q.SetValor(QStringLiteral("tst_002"), QStringLiteral("OK"));
    q.Post();
    EXPECT_EQ(ordem, (QStringList{"BeforeEdit", "BeforePost", "BeforePost", "AfterPost"}));

    ASSERT_TRUE(q.Locate(QStringLiteral("tst_001"), 1));
    try {
        q.Delete();
        ADD_FAILURE() << "a row in use was deleted";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.SqlState(), "23503");
    }
    EXPECT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(contagem(), 2);
    ASSERT_TRUE(q.Locate(QStringLiteral("tst_001"), 2));
    q.Delete();
    EXPECT_EQ(contagem(), 1);
    EXPECT_EQ(q.RecordCount(), 1);

    // a read-only list's query refuses to edit in place, after its handlers ran
    TQueryTela lista;
    configuraCadastro(lista);
    lista.SomenteLeitura = true;
    bool chamado = false;
    lista.BeforeInsert = [&](TQueryTela&) { chamado = true; };
    lista.Open();
    EXPECT_THROW(lista.Append(), Exception);
    EXPECT_TRUE(chamado);
    EXPECT_EQ(lista.State(), TDataSetState::dsBrowse);
}

TEST_F(QueryTela, PostedTextsLoseTrailingBlanksAndAStatementNamesOnlyKnownValues) {
    TQueryTela q;
    configuraCadastro(q);
    q.TrimTexto = true;
    q.GeraChave = [](TQueryTela& x, QSqlDatabase&) { x.SetValor(QStringLiteral("tst_001"), 9); };
    q.Open();
    q.Append();
    q.SetValor(QStringLiteral("emp_001"), 1);
    q.SetValor(QStringLiteral("tst_002"), QStringLiteral("  NOME   "));
    q.Post();
    EXPECT_EQ(test::TestDatabase::Scalar("SELECT tst_002 FROM teste_cadastro WHERE tst_001 = 9").toString(), "  NOME");

    q.SQLUpdate = QStringLiteral("UPDATE teste_cadastro SET tst_002 = :nao_existe WHERE tst_001 = :OLD_tst_001");
    q.Edit();
    EXPECT_THROW(q.Post(), EDatabaseError);
    q.Cancel();
}
