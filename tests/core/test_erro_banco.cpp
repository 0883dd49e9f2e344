// The server's refusals of a value reach the user in Portuguese, naming the field: through the
// program's statements (inside a transaction the refusal aborted too) and where a message
// still quotes the server's own words; the original stays in the message log.
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uDataSet.h"
#include "core/uErroBanco.h"
#include "core/uFuncoesDB.h"
#include "core/uMainDatabase.h"
#include "support/FakeClock.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::test;

namespace {

// Works on two small tables made so that each column can be refused for its own reason: length,
// digits, range, date, null, duplicate, missing parent and check rule. The expected messages quote
// the limits declared here, so a changed column type changes the texts too.
class ErroBancoTeste : public ::testing::Test {
protected:
    void SetUp() override {
        ZUNFO_REQUIRE_DB();
        SetMainDatabaseName(TestDatabase::Connection().connectionName());
        // The item table references the parent table, so it has to be dropped first and created
        // last.
        TestDatabase::Exec("DROP TABLE IF EXISTS erro_item");
        TestDatabase::Exec("DROP TABLE IF EXISTS erro_pai");
        TestDatabase::Exec("CREATE TABLE erro_pai (id integer PRIMARY KEY)");
        // The column obs has no length limit and apelido allows 30 characters, which lets a test
        // send long texts that are perfectly acceptable next to one that is not. In numeric(6,2)
        // two of the six digits are decimals, which leaves the four before the comma that the
        // message mentions. The check has a name of its own because the message quotes it.
        TestDatabase::Exec(
            "CREATE TABLE erro_item (id integer PRIMARY KEY, nome varchar(10) NOT NULL, obs text, apelido varchar(30), "
            "preco numeric(6,2) CONSTRAINT ck_preco CHECK (preco >= 0), qtd smallint, dia date, "
            "pai integer REFERENCES erro_pai (id), codigo varchar(5) UNIQUE)");
        TestDatabase::Exec("INSERT INTO erro_pai VALUES (1)");
        // This row is what the refusals collide with: its code 'AB' is the duplicate, its link
        // keeps parent 1 from being deleted, and id 1 is the target of the updates.
        TestDatabase::Exec("INSERT INTO erro_item (id, nome, pai, codigo) VALUES (1, 'PIZZA', 1, 'AB')");
    }
    // The two tables stay behind; the next SetUp drops them before creating them again.
    void TearDown() override { SetMainDatabaseName(QString()); }

    // The message and code of the refusal of one statement run through the program's query.
    static std::pair<QString, QString> recusa(const char* sql, std::initializer_list<std::pair<const char*, QVariant>> valores) {
        try {
            TQuery q;
            q.SetSQL(QString::fromUtf8(sql));
            for (const auto& [nome, valor] : valores) q.SetParam(QString::fromLatin1(nome), valor);
            // Used for the SELECT case too, since only the refusal matters and no row is read.
            q.ExecSQL();
        } catch (const EDatabaseError& e) {
            // Only database errors are turned into a result; an exception of another kind escapes
            // and fails the test.
            return {e.message(), e.SqlState()};
        }
        // A statement that was accepted gives a text that no case expects, so it cannot pass for a
        // refusal.
        return {QStringLiteral("<aceita>"), QString()};
    }
};

// Longer than the limits of nome, codigo and apelido, so obs is the one text column that takes it.
const QString kLonga = QString(200, QLatin1Char('x'));

// Several cases carry a decoy, so the field cannot be guessed from the longest or first value.
// 'CALABRESA ESPECIAL' has 18 characters against a limit of 10, yet the 200 characters beside it
// are fine because they go to obs. The value 40000 is also sent to obs as text, where it fits,
// while qtd stops at 32767. For 12345.67 the five digits before the comma exceed the four allowed.
TEST_F(ErroBancoTeste, EachRefusalInPortugueseNamingTheField) {
    TestHome home;
    // The log file is named after the current day, so the fixed date makes it
    // mensagens_20260304.txt, the name read below.
    FakeClock relogio(QDateTime(QDate(2026, 3, 4), QTime(9, 0)));
    const struct {
        const char* caso;
        const char* sql;
        // The values behind each list live as long as casos, because they are created in its own
        // initialiser; a list filled later from a temporary would not keep them.
        std::initializer_list<std::pair<const char*, QVariant>> valores;
        const char* codigo;
        const char* texto;
    } casos[] = {
        {"text too long, a longer text going to a wider column beside it",
         "INSERT INTO erro_item (id, nome, obs, apelido) VALUES (:id, :nome, :obs, :apelido)",
         {{"id", 2}, {"nome", QStringLiteral("CALABRESA ESPECIAL")}, {"obs", kLonga}, {"apelido", QStringLiteral("CALABRESA")}},
         "22001", "O texto informado em \"nome\" é maior do que o campo aceita (até 10 caracteres)."},
        {"text too long in an update", "UPDATE erro_item SET codigo = :c WHERE id = :id",
         {{"c", QStringLiteral("ABCDEFG")}, {"id", 1}}, "22001",
         "O texto informado em \"codigo\" é maior do que o campo aceita (até 5 caracteres)."},
        {"number beyond its digits", "INSERT INTO erro_item (id, nome, preco) VALUES (:id, :nome, :preco)",
         {{"id", 2}, {"nome", QStringLiteral("X")}, {"preco", 12345.67}}, "22003",
         "O valor informado em \"preco\" é maior do que o campo aceita (até 4 dígitos antes da vírgula)."},
        {"small integer out of range", "UPDATE erro_item SET qtd = :qtd, obs = :obs WHERE id = :id",
         {{"qtd", 40000}, {"obs", QStringLiteral("40000")}, {"id", 1}}, "22003",
         "O valor informado em \"qtd\" está fora do limite do campo (de -32768 a 32767)."},
        {"integer out of range in a search", "SELECT id FROM erro_item WHERE id = :id", {{"id", Q_INT64_C(99999999999)}},
         "22003", "O valor informado em \"id\" está fora do limite do campo (de -2147483648 a 2147483647)."},
        {"not a number", "INSERT INTO erro_item (id, nome) VALUES (CAST(:id AS integer), :nome)",
         {{"id", QStringLiteral("abc")}, {"nome", QStringLiteral("X")}}, "22P02",
         "O valor \"abc\" informado em \"id\" não é válido: esperado um número inteiro."},
        {"a date that does not exist", "UPDATE erro_item SET dia = CAST(:dia AS date) WHERE id = :id",
         {{"dia", QStringLiteral("2026-02-31")}, {"id", 1}}, "22008",
         "A data ou hora \"2026-02-31\" informada em \"dia\" não existe ou está fora do limite."},
        {"required field left empty", "INSERT INTO erro_item (id, nome) VALUES (:id, :nome)",
         {{"id", 2}, {"nome", QVariant(QMetaType(QMetaType::QString))}}, "23502",
         "O campo \"nome\" é obrigatório e não foi informado (tabela \"erro_item\")."},
        {"duplicate key", "INSERT INTO erro_item (id, nome, codigo) VALUES (:id, :nome, :codigo)",
         {{"id", 2}, {"nome", QStringLiteral("X")}, {"codigo", QStringLiteral("AB")}}, "23505",
         "Já existe um registro com o mesmo valor em \"codigo\" (AB)."},
        {"related record missing", "INSERT INTO erro_item (id, nome, pai) VALUES (:id, :nome, :pai)",
         {{"id", 2}, {"nome", QStringLiteral("X")}, {"pai", 99}}, "23503",
         "O valor informado em \"pai\" (99) não existe em \"erro_pai\"."},
        {"record still in use", "DELETE FROM erro_pai WHERE id = :id", {{"id", 1}}, "23503",
         "O registro não pode ser excluído nem alterado: ainda é usado em \"erro_item\"."},
        {"check rule", "UPDATE erro_item SET preco = :preco WHERE id = :id", {{"preco", -1}, {"id", 1}}, "23514",
         "O valor informado não é aceito pela regra \"ck_preco\" da tabela \"erro_item\"."},
    };
    // Nothing is reset between cases: a refused statement changes no row, so each one meets the
    // seeded data again.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const auto [texto, codigo] = recusa(c.sql, c.valores);
        EXPECT_EQ(texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(codigo, QString::fromLatin1(c.codigo));
    }
    // The server's own words, with the statement, in the message log.
    const QString log = QString::fromUtf8(home.Read(QStringLiteral("Log/mensagens/mensagens_20260304.txt")));
    // The exception carried the Portuguese text, so the English wording can be found in the log
    // only if it was written there before being replaced.
    EXPECT_TRUE(log.contains(QStringLiteral("value too long for type character varying(10)"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("INSERT INTO erro_item (id, nome, obs, apelido)")));
    EXPECT_TRUE(log.contains(QStringLiteral("violates check constraint \"ck_preco\"")));
    // Nothing of the refused statements was written.
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) || '/' || coalesce(max(preco), 0) || '/' || coalesce(max(qtd), 0) FROM erro_item")
                  .toString(),
              QStringLiteral("1/0/0"));
}

// Inside a transaction the refusal aborted, the table's columns are still looked up to tell
// which of two long texts is too long; the transaction is then rolled back as usual.
TEST_F(ErroBancoTeste, TheFieldIsNamedInsideAnAbortedTransaction) {
    // Declared outside the block so that it can be checked after the guard has rolled back.
    QString texto;
    {
        TTransacao t;
        // An accepted change made first, so the rollback has something to undo.
        ExecutaSQL(QStringLiteral("UPDATE erro_item SET obs = 'antes' WHERE id = 1"));
        // The server's message gives the type and its limit but not the column. PostgreSQL also
        // refuses further statements in an aborted transaction, so finding the column must not
        // depend on an ordinary query inside it. Here 200 characters fit obs, and 31 are one too
        // many for apelido.
        texto = recusa("UPDATE erro_item SET obs = :obs, apelido = :apelido WHERE id = :id",
                       {{"obs", kLonga}, {"apelido", QString(31, QLatin1Char('y'))}, {"id", 1}})
                    .first;
    }
    EXPECT_EQ(texto, QStringLiteral("O texto informado em \"apelido\" é maior do que o campo aceita (até 30 caracteres)."));
    // No Commit was called, so leaving the block undid 'antes' and obs is null again.
    EXPECT_TRUE(TestDatabase::Scalar("SELECT obs IS NULL FROM erro_item WHERE id = 1").toBool());
}

// A message that quotes the server's own words (a plain query's error text) is shown in
// Portuguese, the program's words around it kept.
TEST_F(ErroBancoTeste, ARawRefusalInAMessageIsShownInPortuguese) {
    TestHome home;
    ScriptedResponder respostas;
    respostas.AllowNotices();
    // A plain Qt query does not pass through the program's TQuery, so its error text still holds
    // the server's own words when it reaches the dialog.
    QSqlQuery q(TestDatabase::Connection());
    ASSERT_FALSE(q.exec(QStringLiteral("INSERT INTO erro_item (id, nome, pai) VALUES (3, 'X', 42)")));
    Dialog::Sistema::TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Falha ao gravar o item: ") + q.lastError().text());
    ASSERT_FALSE(q.exec(QStringLiteral("INSERT INTO erro_item (id, nome) VALUES (3, 'NOME LONGO DEMAIS')")));
    // This time the program's words follow the refusal, after a line break; above they came before
    // it. Both positions must survive the replacement.
    Dialog::Sistema::TDialog::Danger(QStringLiteral("ERRO"), q.lastError().text() + QStringLiteral("\r\nVerifique o cadastro."));
    const auto m = respostas.Modal();
    ASSERT_EQ(m.size(), 2);
    // The server's detail for a missing parent names the column and the value, so both can be
    // given even without the statement.
    EXPECT_EQ(m[0].text, QStringLiteral("Falha ao gravar o item: O valor informado em \"pai\" (42) não existe em \"erro_pai\"."));
    // For a text that is too long the server tells only the type, and the dialog has no statement
    // to look the column up from. The wording therefore stays general and keeps just the limit of
    // 10.
    EXPECT_EQ(m[1].text, QStringLiteral("Um texto informado é maior do que o campo aceita (até 10 caracteres).\r\nVerifique o cadastro."));
    // Texts without a refusal pass unchanged.
    for (const char* t : {"Produto \"X\" sem preço !", "O valor informado é maior do que o permitido", ""})
        EXPECT_EQ(SubstituiRecusaBanco(QString::fromUtf8(t)), QString::fromUtf8(t));
}

}  // namespace
