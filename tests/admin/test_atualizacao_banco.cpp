// The database half of an update on the real server: version blocks in their own
// transactions, a failed block rolled back and resumed, two stations at once; and the update
// dialog driven by its widgets.
#include "AtualizacaoTeste.h"

#include "admin/forms/uAtualizacaoAutomatica.h"
#include "admin/uAtualizacaoBanco.h"
#include "core/Exceptions.h"
#include "core/uMainDatabase.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <thread>

using namespace zunfo;
using namespace zunfo::test;

namespace {

// Adds the real database to the updater's fixture. A test records a starting version, publishes a
// script, runs it through MotorBanco and then checks three things: the objects the script made,
// the versions in log_versao and the unfinished steps in log_versao_etapa. Scripts may create only
// objects that limpa removes, or they would leak into the next test.
class AtualizacaoBanco : public AtualizacaoTeste {
protected:
    void SetUp() override {
        ZUNFO_REQUIRE_DB();
        AtualizacaoTeste::SetUp();
        SetMainDatabaseName(TestDatabase::Connection().connectionName());
        limpa();
    }
    void TearDown() override {
        // GoogleTest calls TearDown even when SetUp stopped early, so the database may be missing
        // here. The cleaning comes before the connection name is cleared.
        if (TestDatabase::Available()) limpa();
        SetMainDatabaseName(QString());
        AtualizacaoTeste::TearDown();
    }
    static void limpa() {
        TestDatabase::Truncate({"log_versao", "log_versao_etapa"});
        // The tables go before the type: a column of atu_b can use atu_estado, and DROP TYPE
        // without CASCADE fails while something depends on it.
        for (const char* t : {"atu_a", "atu_b", "atu_c", "atu_textos", "atu_aplicados"})
            TestDatabase::Exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(QString::fromLatin1(t)));
        TestDatabase::Exec("DROP TYPE IF EXISTS atu_estado");
    }
    static QString indices(const char* tabela) {
        // Gives name:validity pairs in name order, such as "atu_a_a:true". The flag matters
        // because a concurrent build that fails leaves its index behind marked invalid, which a
        // check of names alone would miss. A table without indexes gives an empty string.
        return TestDatabase::Scalar(QStringLiteral("SELECT coalesce(string_agg(indexname || ':' || (SELECT indisvalid FROM pg_index "
                                                   "WHERE indexrelid = (quote_ident(indexname))::regclass), ' ' ORDER BY indexname), '') "
                                                   "FROM pg_indexes WHERE tablename = '%1'")
                                        .arg(QString::fromLatin1(tabela)))
            .toString();
    }
    static QString versoes() {
        // Ordered by id, so the text shows the order in which versions were recorded, not a sorted
        // list of them.
        return TestDatabase::Scalar("SELECT string_agg(versao, ' ' ORDER BY id) FROM log_versao").toString();
    }
    static int etapas() { return TestDatabase::Scalar("SELECT count(*) FROM log_versao_etapa").toInt(); }
    // The script and a new program of that version on the update server, the manifest naming it.
    void publica(const QByteArray& script, const QString& versao) {
        servidor->Publica(QStringLiteral("ScriptAtualizacaoVersoes.sql"), script);
        servidor->Publica(QStringLiteral("zunfo"), ProgramaFalso(versao));
        // The manifest comes last because it takes the SHA-256 of the program and script published
        // so far; publishing either one afterwards would leave an outdated hash in it.
        Manifesto(versao);
    }
    static bool tabela(const char* nome) {
        // to_regclass gives null for an unknown name instead of raising an error, so an absent
        // table can be asked about like a present one.
        return TestDatabase::Scalar(QStringLiteral("SELECT to_regclass('%1') IS NOT NULL").arg(QString::fromLatin1(nome))).toBool();
    }
    static QString versao() { return TAtualizacaoBanco::UltimaVersao(TestDatabase::Connection()); }

    // The engine with the dialog's database runner, on the test database.
    std::unique_ptr<TSistemaAtualizacao> MotorBanco() {
        // The version is read from the database at each call. Record the starting version before
        // calling this, and call it again for a second run, so that the new engine goes on from
        // what the first one recorded.
        auto m = Motor(versao());
        // The engine hands the selected blocks to this callback, which runs them on the connection
        // the checks also use. An exception from Executa goes back to the engine.
        m->SetEventoUpdateBD([](const QList<TBlocoScript>& b, const QString& v) {
            TAtualizacaoBanco::Executa(b, v, TestDatabase::Connection());
        });
        return m;
    }
};

// Each block tests something different. The first is the version already recorded and must be
// skipped, the second succeeds, the third creates a table before dividing by zero, so the missing
// table shows the rollback, and the fourth must not be reached.
const char* kScriptFalho =
    "-- versão 1.0.15.12\n"
    "CREATE TABLE atu_velha (a int);\n"
    "-- versão 1.0.16.0\n"
    "CREATE TABLE atu_a (a int);\n"
    "-- versão 1.0.17.0\n"
    "CREATE TABLE atu_b (a int);\n"
    "INSERT INTO atu_b VALUES (1 / 0);\n"
    "-- versão 1.0.18.0\n"
    "CREATE TABLE atu_c (a int);\n";

}  // namespace

TEST_F(AtualizacaoBanco, FailedBlockRollsBackAndTheNextRunResumesThere) {
    TAtualizacaoBanco::GravaVersao(QStringLiteral("1.0.15.12"), TestDatabase::Connection());
    servidor->Publica(QStringLiteral("ScriptAtualizacaoVersoes.sql"), kScriptFalho);
    servidor->Publica(QStringLiteral("zunfo"), ProgramaFalso(QStringLiteral("1.0.18.0")));
    Manifesto(QStringLiteral("1.0.18.0"));

    EXPECT_FALSE(MotorBanco()->ExecutarAtualizacaoComIni(true));
    ASSERT_EQ(relatorio.size(), 1);
    EXPECT_TRUE(relatorio[0].startsWith(QStringLiteral("\r\n-------------------\r\n[Erro ao Executar Instrução SQL] ")));
    // The server words its errors in its own configured language, so the English and the
    // Portuguese text are both accepted.
    EXPECT_TRUE(relatorio[0].contains(QStringLiteral("division by zero")) || relatorio[0].contains(QStringLiteral("divisão por zero")))
        << relatorio[0].toStdString();
    EXPECT_TRUE(relatorio[0].contains(QStringLiteral("INSERT INTO atu_b VALUES (1 / 0)"))) << relatorio[0].toStdString();
    EXPECT_TRUE(tabela("atu_a"));
    EXPECT_FALSE(tabela("atu_b"));
    EXPECT_FALSE(tabela("atu_c"));
    EXPECT_FALSE(tabela("atu_velha"));
    // The block that succeeded is recorded although the run failed as a whole. This is what the
    // second run starts from.
    EXPECT_EQ(versao(), QStringLiteral("1.0.16.0"));
    // Stopped before any program was swapped.
    EXPECT_EQ(servidor->Pedidos(QStringLiteral("zunfo")), 0);
    EXPECT_EQ(Le(QStringLiteral("zunfo")), ProgramaFalso(QStringLiteral("1.0.15.12")));
    EXPECT_FALSE(Reiniciou());

    // The next run, with the script mended, starts at the failed block.
    relatorio.clear();
    QByteArray mendado(kScriptFalho);
    mendado.replace("(1 / 0)", "(1)");
    servidor->Publica(QStringLiteral("ScriptAtualizacaoVersoes.sql"), mendado);
    Manifesto(QStringLiteral("1.0.18.0"));  // the mended script's own SHA-256
    auto m = MotorBanco();
    EXPECT_TRUE(m->ExecutarAtualizacaoComIni(true)) << Relatorio().toStdString();
    ASSERT_EQ(m->BlocosScript().size(), 2);
    EXPECT_EQ(m->BlocosScript()[0].Versao, QStringLiteral("1.0.17.0"));
    EXPECT_TRUE(tabela("atu_b"));
    EXPECT_TRUE(tabela("atu_c"));
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM atu_b").toInt(), 1);
    EXPECT_EQ(versao(), QStringLiteral("1.0.18.0"));
    EXPECT_EQ(TestDatabase::Scalar("SELECT string_agg(versao, ' ' ORDER BY id) FROM log_versao").toString(),
              QStringLiteral("1.0.15.12 1.0.16.0 1.0.17.0 1.0.18.0"));
    EXPECT_EQ(Le(QStringLiteral("zunfo")), ProgramaFalso(QStringLiteral("1.0.18.0")));
    EXPECT_TRUE(Reiniciou());
}

// Every statement the server refuses inside a transaction block, in its place among the
// others: the update applies, each version is recorded once its whole block ran, nothing of
// the parts is left behind, and the program is swapped after the database.
TEST_F(AtualizacaoBanco, StatementsThatCannotRunInATransactionRunAloneInTheirPlace) {
    TAtualizacaoBanco::GravaVersao(QStringLiteral("1.0.15.12"), TestDatabase::Connection());
    const QByteArray script =
        "-- versão 1.0.16.0\n"
        "CREATE TABLE atu_a (a int, b text);\n"
        "INSERT INTO atu_a VALUES (1, 'x');\n"
        "CREATE INDEX CONCURRENTLY atu_a_b ON atu_a (b);\n"
        "VACUUM (ANALYZE) atu_a;\n"
        "INSERT INTO atu_a VALUES (2, 'y');\n"
        "-- versão 1.0.17.0\n"
        "CREATE TYPE atu_estado AS ENUM ('aberto');\n"
        "ALTER TYPE atu_estado ADD VALUE 'fechado';\n"
        "CREATE TABLE atu_b (e atu_estado DEFAULT 'fechado');\n"
        "INSERT INTO atu_b DEFAULT VALUES;\n"
        "-- versão 1.0.18.0\n"
        "BEGIN;\n"
        "CREATE TABLE atu_c (a int PRIMARY KEY);\n"
        "INSERT INTO atu_c VALUES (1);\n"
        "COMMIT;\n"
        "REINDEX TABLE CONCURRENTLY atu_c;\n"
        "DROP INDEX CONCURRENTLY atu_a_b;\n"
        "CREATE UNIQUE INDEX CONCURRENTLY atu_a_a ON atu_a (a);\n";
    publica(script, QStringLiteral("1.0.18.0"));
    EXPECT_TRUE(MotorBanco()->ExecutarAtualizacaoComIni(true)) << Relatorio().toStdString();
    EXPECT_EQ(versoes(), QStringLiteral("1.0.15.12 1.0.16.0 1.0.17.0 1.0.18.0"));
    // Step records exist only while a version is incomplete; once its whole block has run, the
    // version's row in log_versao takes their place.
    EXPECT_EQ(etapas(), 0);
    EXPECT_EQ(TestDatabase::Scalar("SELECT string_agg(a || b, ',' ORDER BY a) FROM atu_a").toString(), QStringLiteral("1x,2y"));
    // The index atu_a_b was built by the first block and dropped by the third, so only the unique
    // index is left, and it must be valid.
    EXPECT_EQ(indices("atu_a"), QStringLiteral("atu_a_a:true"));
    EXPECT_EQ(indices("atu_c"), QStringLiteral("atu_c_pkey:true"));
    EXPECT_EQ(TestDatabase::Scalar("SELECT string_agg(enumlabel, ',' ORDER BY enumsortorder) FROM pg_enum "
                                   "WHERE enumtypid = 'atu_estado'::regtype").toString(),
              QStringLiteral("aberto,fechado"));
    EXPECT_EQ(TestDatabase::Scalar("SELECT e::text FROM atu_b").toString(), QStringLiteral("fechado"));
    EXPECT_EQ(Le(QStringLiteral("zunfo")), ProgramaFalso(QStringLiteral("1.0.18.0")));
    EXPECT_TRUE(Reiniciou());
}

// A part that fails stops the update before the program: the version stays unrecorded, the
// parts done before it stay done and recorded, and the next run goes on from the failed part
// without running them again (the index would already exist, the row would come twice).
TEST_F(AtualizacaoBanco, AFailedPartIsResumedWithoutRepeatingWhatSucceeded) {
    TAtualizacaoBanco::GravaVersao(QStringLiteral("1.0.15.12"), TestDatabase::Connection());
    // The block falls into four parts: the CREATE TABLE with its first INSERT, the concurrent
    // index, the INSERT that divides by zero, and the VACUUM.
    const QByteArray script =
        "-- versão 1.0.16.0\n"
        "CREATE TABLE atu_a (a int);\n"
        "INSERT INTO atu_a VALUES (10);\n"
        "CREATE INDEX CONCURRENTLY atu_a_i ON atu_a (a);\n"
        "INSERT INTO atu_a VALUES (20 / 0);\n"
        "VACUUM atu_a;\n";
    publica(script, QStringLiteral("1.0.16.0"));
    EXPECT_FALSE(MotorBanco()->ExecutarAtualizacaoComIni(true));
    ASSERT_EQ(relatorio.size(), 1);
    EXPECT_TRUE(relatorio[0].contains(QStringLiteral("INSERT INTO atu_a VALUES (20 / 0)"))) << relatorio[0].toStdString();
    EXPECT_EQ(versoes(), QStringLiteral("1.0.15.12"));
    // Two parts finished before the failure: the table with its row, and the index. The third was
    // rolled back and the fourth was not reached.
    EXPECT_EQ(etapas(), 2);
    EXPECT_EQ(TestDatabase::Scalar("SELECT string_agg(a::text, ',' ORDER BY a) FROM atu_a").toString(), QStringLiteral("10"));
    EXPECT_EQ(indices("atu_a"), QStringLiteral("atu_a_i:true"));
    EXPECT_EQ(Le(QStringLiteral("zunfo")), ProgramaFalso(QStringLiteral("1.0.15.12")));
    EXPECT_FALSE(Reiniciou());

    relatorio.clear();
    QByteArray mendado = script;
    // Only the failed statement changes. The finished parts keep their text, and with it the step
    // names by which the next run recognises them.
    mendado.replace("(20 / 0)", "(20)");
    servidor->Publica(QStringLiteral("ScriptAtualizacaoVersoes.sql"), mendado);
    Manifesto(QStringLiteral("1.0.16.0"));  // the mended script comes with its own hash
    EXPECT_TRUE(MotorBanco()->ExecutarAtualizacaoComIni(true)) << Relatorio().toStdString();
    EXPECT_EQ(versoes(), QStringLiteral("1.0.15.12 1.0.16.0"));
    EXPECT_EQ(etapas(), 0);
    // A single 10 shows that the first part did not run twice; the 20 comes from the mended part.
    EXPECT_EQ(TestDatabase::Scalar("SELECT string_agg(a::text, ',' ORDER BY a) FROM atu_a").toString(), QStringLiteral("10,20"));
    EXPECT_TRUE(Reiniciou());
}

// Transaction control: BEGIN, COMMIT and END cut the block; a ROLLBACK, an ABORT or a
// two-phase commit refuses the whole block before any of it runs, and the blocks before it
// stay applied.
TEST_F(AtualizacaoBanco, TransactionControlSplitsTheBlockOrRefusesItWhole) {
    // Every applied case must leave exactly one row, with the value 1, in atu_b. In the savepoint
    // case the 2 is inserted and undone again, which is allowed because ROLLBACK TO does not end
    // the transaction. The abort case is in lower case behind a comment, so neither may hide the
    // keyword.
    const struct {
        const char* caso;
        const char* bloco;
        bool aplica;
    } casos[] = {
        {"commit between", "CREATE TABLE atu_b (a int);\nCOMMIT;\nINSERT INTO atu_b VALUES (1);\n", true},
        {"begin and end around", "BEGIN WORK;\nCREATE TABLE atu_b (a int);\nINSERT INTO atu_b VALUES (1);\nEND;\n", true},
        {"start transaction and commit", "START TRANSACTION ISOLATION LEVEL SERIALIZABLE;\nCREATE TABLE atu_b (a int);\n"
                                        "INSERT INTO atu_b VALUES (1);\nCOMMIT WORK;\n", true},
        {"rollback to a savepoint", "CREATE TABLE atu_b (a int);\nSAVEPOINT s;\nINSERT INTO atu_b VALUES (2);\n"
                                   "ROLLBACK TO SAVEPOINT s;\nINSERT INTO atu_b VALUES (1);\n", true},
        {"rollback", "CREATE TABLE atu_b (a int);\nINSERT INTO atu_b VALUES (1);\nROLLBACK;\n", false},
        {"abort", "CREATE TABLE atu_b (a int);\n/* desfaz */ abort;\n", false},
        {"prepare transaction", "CREATE TABLE atu_b (a int);\nPREPARE TRANSACTION 'x';\n", false},
        {"commit prepared", "COMMIT PREPARED 'x';\nCREATE TABLE atu_b (a int);\n", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        limpa();
        relatorio.clear();
        TAtualizacaoBanco::GravaVersao(QStringLiteral("1.0.15.12"), TestDatabase::Connection());
        publica(QByteArray("-- versão 1.0.16.0\nCREATE TABLE atu_a (a int);\n-- versão 1.0.17.0\n") + c.bloco,
                QStringLiteral("1.0.17.0"));
        EXPECT_EQ(MotorBanco()->ExecutarAtualizacaoComIni(true), c.aplica) << Relatorio().toStdString();
        EXPECT_EQ(etapas(), 0);
        if (c.aplica) {
            EXPECT_EQ(versoes(), QStringLiteral("1.0.15.12 1.0.16.0 1.0.17.0"));
            EXPECT_EQ(TestDatabase::Scalar("SELECT string_agg(a::text, ',') FROM atu_b").toString(), QStringLiteral("1"));
        } else {
            ASSERT_EQ(relatorio.size(), 1);
            EXPECT_TRUE(relatorio[0].contains(QStringLiteral("[Erro ao Executar Instrução SQL] O bloco da versão 1.0.17.0 desfaz "
                                                             "ou transfere a própria transação")))
                << relatorio[0].toStdString();
            EXPECT_FALSE(tabela("atu_a"));
            EXPECT_FALSE(tabela("atu_b"));
            EXPECT_EQ(versoes(), QStringLiteral("1.0.15.12"));
        }
    }
}

// Needs no database, as ForaDeTransacao and Partes work on the text alone. The cases fix how the
// text is read: letter case, extra spaces and a leading comment make no difference, while the same
// words inside a table name or a string literal do not count. For indexes it is CONCURRENTLY that
// decides.
TEST(PartesDoBloco, WhichStatementsRunAlone) {
    const struct {
        const char* sql;
        bool sozinha;
    } casos[] = {
        {"VACUUM FULL venda", true},
        {"vacuum", true},
        {"-- limpeza\n  Vacuum   analyze caixaitem", true},
        {"CREATE INDEX CONCURRENTLY ix ON venda (ven_002)", true},
        {"create unique index concurrently ix on venda (ven_002)", true},
        {"CREATE INDEX IF NOT EXISTS ix ON venda (ven_002)", false},
        {"DROP INDEX CONCURRENTLY IF EXISTS ix", true},
        {"DROP INDEX ix", false},
        {"REINDEX TABLE CONCURRENTLY venda", true},
        {"REINDEX TABLE venda", false},
        {"REINDEX DATABASE zunfo", true},
        {"ALTER TYPE situacao ADD VALUE IF NOT EXISTS 'x'", true},
        {"ALTER TYPE situacao RENAME VALUE 'x' TO 'y'", false},
        {"ALTER TABLE venda_2026 DETACH PARTITION venda_2025 CONCURRENTLY", true},
        {"CREATE DATABASE outro", true},
        {"ALTER SYSTEM SET work_mem = '8MB'", true},
        {"CREATE TABLE vacuum_log (a int)", false},
        {"INSERT INTO log VALUES ('VACUUM')", false},
        {"UPDATE venda SET obs = 'CREATE INDEX CONCURRENTLY'", false},
    };
    for (const auto& c : casos) EXPECT_EQ(TAtualizacaoBanco::ForaDeTransacao(QString::fromUtf8(c.sql)), c.sozinha) << c.sql;

    // Parts and their names: equal statements keep apart by occurrence.
    const TBlocoScript bloco{QStringLiteral("1.0.16.0"),
                             {QStringLiteral("CREATE TABLE x (a int);"), QStringLiteral("VACUUM x;"), QStringLiteral("INSERT INTO x VALUES (1);"),
                              QStringLiteral("VACUUM x;"), QStringLiteral("BEGIN;"), QStringLiteral("END;")}};
    const QList<TAtualizacaoBanco::TParte> p = TAtualizacaoBanco::Partes(bloco);
    // Six statements become four parts: CREATE, VACUUM, INSERT, VACUUM. The final BEGIN and END
    // only mark borders and yield no part of their own.
    ASSERT_EQ(p.size(), 4);
    // Statements are stored without their closing semicolon.
    EXPECT_EQ(p[0].Instrucoes, QStringList{QStringLiteral("CREATE TABLE x (a int)")});
    EXPECT_FALSE(p[0].Sozinha);
    EXPECT_TRUE(p[1].Sozinha);
    EXPECT_EQ(p[2].Instrucoes, QStringList{QStringLiteral("INSERT INTO x VALUES (1)")});
    EXPECT_TRUE(p[3].Sozinha);
    EXPECT_TRUE(p[1].Etapa.endsWith(QStringLiteral("#1")));
    EXPECT_TRUE(p[3].Etapa.endsWith(QStringLiteral("#2")));
    // Cutting the last two characters removes "#1" and "#2", which leaves the part of the name
    // that depends on the text: the same for both VACUUMs, different for the CREATE and the
    // INSERT.
    EXPECT_EQ(p[1].Etapa.chopped(2), p[3].Etapa.chopped(2));
    EXPECT_NE(p[0].Etapa.chopped(2), p[2].Etapa.chopped(2));
}

// The stations' own role runs the version blocks: what it owns it changes, and the reports'
// reader reads the tables a block made; a step only the server's administrator may take stops
// the run saying so, with nothing of its part applied.
TEST_F(AtualizacaoBanco, TheProgramsOwnRoleRunsTheBlocksAndAsksTheAdministratorForTheRest) {
    QSqlDatabase dono = TestDatabase::ConnectionAs(QStringLiteral("atualizacao_como_dono"), QStringLiteral("zunfo"));
    ASSERT_TRUE(dono.isOpen());
    QSqlQuery papel(dono);
    ASSERT_TRUE(papel.exec(QStringLiteral("SELECT rolsuper FROM pg_roles WHERE rolname = current_user")) && papel.next());
    // As a superuser this role could run the CREATE ROLE below, and the test would prove nothing.
    ASSERT_FALSE(papel.value(0).toBool());
    TAtualizacaoBanco::GravaVersao(QStringLiteral("1.0.15.12"), dono);
    const QList<TBlocoScript> blocos{
        {QStringLiteral("1.0.16.0"),
         {QStringLiteral("CREATE TABLE atu_a (a int, nome varchar(10));"), QStringLiteral("INSERT INTO atu_a VALUES (1, 'um');")}},
        {QStringLiteral("1.0.17.0"),
         {QStringLiteral("CREATE TABLE atu_b (a int);"), QStringLiteral("CREATE ROLE zunfo_invasor SUPERUSER;")}},
    };
    // The lambda is called on the spot and turns the exception into its message. Without an
    // exception it returns an empty string, so the startsWith check fails instead of passing
    // unnoticed.
    const QString erro = [&] {
        try {
            TAtualizacaoBanco::Executa(blocos, QStringLiteral("1.0.17.0"), dono);
        } catch (const zunfo::Exception& e) {
            return e.message();
        }
        return QString();
    }();
    EXPECT_TRUE(erro.startsWith(QStringLiteral("[Erro ao Executar Instrução SQL] Esta instrução precisa do administrador do "
                                               "servidor de banco de dados")))
        << erro.toStdString();
    EXPECT_TRUE(erro.endsWith(QStringLiteral("CREATE ROLE zunfo_invasor SUPERUSER"))) << erro.toStdString();
    EXPECT_TRUE(tabela("atu_a"));
    // The CREATE TABLE shares a part, and so a transaction, with the refused CREATE ROLE, and is
    // rolled back with it.
    EXPECT_FALSE(tabela("atu_b"));
    EXPECT_EQ(versao(), QStringLiteral("1.0.16.0"));
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM pg_roles WHERE rolname = 'zunfo_invasor'").toInt(), 0);
    // Ownership shows that the block ran under the program's role and not under the connection
    // used for checking.
    EXPECT_EQ(TestDatabase::Scalar("SELECT tableowner FROM pg_tables WHERE tablename = 'atu_a'").toString(), QStringLiteral("zunfo"));
    // The second role must be able to read a table that did not exist until the block ran, but not
    // to write to it.
    QSqlDatabase leitor = TestDatabase::ConnectionAs(QStringLiteral("atualizacao_como_leitor"), QStringLiteral("zunfo_leitor"));
    QSqlQuery l(leitor);
    ASSERT_TRUE(l.exec(QStringLiteral("SELECT nome FROM atu_a")) && l.next()) << l.lastError().text().toStdString();
    EXPECT_EQ(l.value(0).toString(), QStringLiteral("um"));
    EXPECT_FALSE(l.exec(QStringLiteral("INSERT INTO atu_a VALUES (2, 'dois')")));
    leitor.close();
    dono.close();
}

TEST_F(AtualizacaoBanco, StatementsKeepCommentsAndLiteralsWhole) {
    // The text has comments before the version mark, after a statement on its line and between
    // statements, a double dash inside a literal, and an INSERT spread over two lines.
    const QString script = QStringLiteral(
        "-- uma nota antes de tudo\n"
        "-- versão 1.0.16.0\n"
        "CREATE TABLE atu_textos (t text);\n"
        "INSERT INTO atu_textos VALUES ('a--b'); -- comentário no fim\n"
        "-- uma nota no meio\n"
        "INSERT INTO atu_textos\n"
        "  VALUES ('c');\n");
    home->Write(QStringLiteral("ScriptAtualizacaoVersoes.sql"), script.toUtf8());
    auto m = Motor(QString());
    m->AnalisarScriptSQL();
    ASSERT_EQ(m->BlocosScript().size(), 1);
    EXPECT_EQ(m->ScriptAtualizacao().size(), 4);
    TAtualizacaoBanco::Executa(m->BlocosScript(), QStringLiteral("1.0.16.0"), TestDatabase::Connection());
    // The value a--b shows that the dashes inside the quotes were not taken for a comment, and c
    // that the two-line INSERT ran as one statement.
    EXPECT_EQ(TestDatabase::Scalar("SELECT string_agg(t, ',' ORDER BY t) FROM atu_textos").toString(), QStringLiteral("a--b,c"));
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM log_versao").toInt(), 1);
}

TEST_F(AtualizacaoBanco, TwoStationsApplyEachBlockOnce) {
    // The table has no unique key, so a block applied by both stations would show up as a repeated
    // version instead of an error.
    TestDatabase::Exec("CREATE TABLE atu_aplicados (versao text)");
    QList<TBlocoScript> blocos;
    // The 0.05 second sleep keeps each block's transaction open for a while, so that the two
    // threads really meet.
    for (const char* v : {"1.0.16.0", "1.0.17.0", "1.0.18.0"})
        blocos.append({QString::fromLatin1(v),
                       {QStringLiteral("INSERT INTO atu_aplicados VALUES ('%1');").arg(QString::fromLatin1(v)),
                        QStringLiteral("SELECT pg_sleep(0.05);")}});
    const DbParams p = TestDatabase::Params();
    // Both threads may add to it, hence the atomic. The expectations run only after both joins, on
    // the test's own thread.
    std::atomic<int> erros{0};
    // Each thread opens a connection of its own because Qt allows a connection to be used only in
    // the thread that created it. The inner braces destroy db before removeDatabase, which must
    // not run while a copy of the connection is alive.
    auto estacao = [&](const QString& nome) {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
            db.setHostName(p.host);
            db.setPort(p.port);
            db.setUserName(p.user);
            db.setPassword(p.password);
            db.setDatabaseName(p.database);
            if (!db.open()) {
                ++erros;
            } else {
                try {
                    TAtualizacaoBanco::Executa(blocos, QStringLiteral("1.0.18.0"), db);
                } catch (...) {
                    ++erros;
                }
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(nome);
    };
    std::thread a(estacao, QStringLiteral("estacao_a"));
    std::thread b(estacao, QStringLiteral("estacao_b"));
    a.join();
    b.join();
    EXPECT_EQ(erros.load(), 0);
    EXPECT_EQ(TestDatabase::Scalar("SELECT string_agg(versao, ' ' ORDER BY versao) FROM atu_aplicados").toString(),
              QStringLiteral("1.0.16.0 1.0.17.0 1.0.18.0"));
    // No starting version is recorded in this test, so the three rows are the three blocks, each
    // logged once although two stations ran the list.
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM log_versao").toInt(), 3);
    EXPECT_EQ(versao(), QStringLiteral("1.0.18.0"));
}

TEST_F(AtualizacaoBanco, VersionsAreStoredAsText) {
    TfrmAtualizacaoAutomatica form;
    EXPECT_EQ(form.UltimaVersaoNoBanco(), QString());
    // The apostrophe would end the literal if the version were pasted into the SQL. Getting the
    // same text back shows that it is passed as a value.
    form.GravaAtualizacaoBancoDados(QStringLiteral("1.0'16; DROP TABLE log_versao; --"));
    EXPECT_EQ(form.UltimaVersaoNoBanco(), QStringLiteral("1.0'16; DROP TABLE log_versao; --"));
    EXPECT_TRUE(form.BancoJaEstaAtualizado(QStringLiteral("1.0'16; DROP TABLE log_versao; --")));
    // The whole text is compared: 1.0 is only the beginning of the stored version and does not
    // match.
    EXPECT_FALSE(form.BancoJaEstaAtualizado(QStringLiteral("1.0")));
    // With no row the whole script is selected: the installed program's version decides alone.
    TestDatabase::Truncate({"log_versao"});
    home->Write(QStringLiteral("ScriptAtualizacaoVersoes.sql"), "-- versão 1.0.15.12\nSELECT 1;\n-- versão 1.0.16.0\nSELECT 2;\n");
    auto m = Motor(form.UltimaVersaoNoBanco());
    m->AnalisarScriptSQL();
    EXPECT_EQ(m->ScriptAtualizacao(), QStringList{QStringLiteral("SELECT 2;")});
}

TEST_F(AtualizacaoBanco, DialogReportsAndRuns) {
    ScriptedResponder responder;
    responder.AllowNotices();
    TAtualizacaoBanco::GravaVersao(QStringLiteral("1.0.15.12"), TestDatabase::Connection());
    for (bool automatica : {false, true}) {
        TfrmAtualizacaoAutomatica form;
        // Set before show, because the visibility of the search label and the force box is checked
        // right after it for both modes.
        form.FAutomatica = automatica;
        form.show();
        EXPECT_EQ(form.windowTitle(), QStringLiteral(":: Central de Atualizações ::"));
        EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("lblProcurarAtualizacao"))->isVisible(), !automatica);
        EXPECT_EQ(form.findChild<QCheckBox*>(QStringLiteral("ckbForcarAtualizacaoGeral"))->isVisible(), !automatica);
        EXPECT_FALSE(form.findChild<QPushButton*>(QStringLiteral("btnBaixarAtualizacao"))->isEnabled());
        EXPECT_FALSE(form.findChild<QWidget*>(QStringLiteral("pnlProgressBar"))->isVisible());
        form.close();
    }

    TfrmAtualizacaoAutomatica form;
    form.show();
    auto* botao = form.findChild<QPushButton*>(QStringLiteral("btnBaixarAtualizacao"));
    auto* memo = form.findChild<QPlainTextEdit*>(QStringLiteral("mmAtualizacoes"));
    // The report pads versions with spaces, as in the text expected further down, so its columns
    // line up only in a fixed-width font.
    EXPECT_TRUE(memo->font().fixedPitch() || memo->font().styleHint() == QFont::TypeWriter);
    // The manifest names the version already installed and recorded, so the search has nothing to
    // offer.
    Manifesto(QStringLiteral("1.0.15.12"));
    form.lblProcurarAtualizacaoClick();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Não existem atualizações pendentes !"));
    EXPECT_FALSE(botao->isEnabled());
    EXPECT_TRUE(form.findChild<QWidget*>(QStringLiteral("pnlBotoes"))->isVisible());

    // The force switch makes the equal program pending.
    form.findChild<QCheckBox*>(QStringLiteral("ckbForcarAtualizacaoGeral"))->setChecked(true);
    form.lblProcurarAtualizacaoClick();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Executável Principal: Local = v1.0.15.12    -> Servidor = v1.0.15.12    "));
    EXPECT_TRUE(botao->isEnabled());

    // The run: the script through the dialog, the new program, the restart.
    servidor->Publica(QStringLiteral("ScriptAtualizacaoVersoes.sql"), "-- versão 1.0.16.0\nCREATE TABLE atu_a (a int);\n");
    servidor->Publica(QStringLiteral("zunfo"), ProgramaFalso(QStringLiteral("1.0.16.0")));
    Manifesto(QStringLiteral("1.0.16.0"));
    // With the force box cleared, the update has to come from the newer version itself. The button
    // is still enabled by the forced search above, which matters because click() does nothing on a
    // disabled button.
    form.findChild<QCheckBox*>(QStringLiteral("ckbForcarAtualizacaoGeral"))->setChecked(false);
    botao->click();
    EXPECT_TRUE(tabela("atu_a"));
    EXPECT_EQ(versao(), QStringLiteral("1.0.16.0"));
    EXPECT_TRUE(Reiniciou());
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("lblLogAtualizacao"))->text(),
              QStringLiteral("Atualização finalizada, sistema será reiniciado !"));
    EXPECT_TRUE(responder.Modal().isEmpty());
}
