// The SQL trace: when its buffer is written, what is left out, masked passwords, events from
// several threads at once, and the statements of the program's helpers reaching it.
#include "core/Exceptions.h"
#include "core/uConfigIni.h"
#include "core/uDataSet.h"
#include "core/uDmConexao.h"
#include "core/uFuncoesDB.h"
#include "core/uMainDatabase.h"
#include "core/uScriptSQL.h"
#include "core/uSqlTrace.h"
#include "support/ConfigBanco.h"
#include "support/FakeClock.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"
#include "test_conexao_fakes.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QUuid>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace zunfo;

namespace {

// Each test gets a home folder of its own and a clock that moves only when told to, starting at
// 15/01/2026 12:00:00. File names, entry times and the flush interval can therefore be checked
// exactly, without waiting.
class Trace : public ::testing::Test {
protected:
    // Everything the trace wrote, in file order.
    QString escrito() const {
        QString out;
        const QDir pasta(home.File(QStringLiteral("Log/SQL")));
        // The name carries the date and hour, so a trace that crosses an hour is spread over
        // several files; joining them keeps the checks independent of that split.
        for (const QString& f : pasta.entryList({QStringLiteral("LogSqlZunfo_*.txt")}, QDir::Files, QDir::Name)) {
            QFile arq(pasta.filePath(f));
            if (arq.open(QIODevice::ReadOnly)) out += QString::fromLatin1(arq.readAll());
        }
        return out;
    }
    // Counts entry headers, not lines, because one entry may hold several lines. A traced
    // statement that contained this same text would be counted as well.
    int entradas() const { return static_cast<int>(escrito().count(QStringLiteral("Hora: "))); }

    test::TestHome home;
    test::FakeClock relogio;
};

}  // namespace

TEST_F(Trace, BufferIsWrittenOnlyPastItsLineCountOrItsInterval) {
    TSqlTrace t;
    // The arguments are the on switch, the interval in seconds, the line count of the buffer and
    // the switch for print queue polling.
    t.Configura(1, 120, 3, 0);
    t.Ativa();
    for (int i = 0; i < 3; ++i) t.Registra(QStringLiteral("SELECT %1").arg(i), TTraceFlag::tfQExecute);
    EXPECT_EQ(t.Pendentes(), 3);
    EXPECT_EQ(entradas(), 0) << "exactly the line count stays in memory";
    // The fourth entry makes 4 > 3, and the whole buffer goes out, this entry included.
    t.Registra(QStringLiteral("SELECT 3"), TTraceFlag::tfQExecute);
    EXPECT_EQ(t.Pendentes(), 0);
    EXPECT_EQ(entradas(), 4);
    // The name is made of day, month, year and hour of the fake clock.
    EXPECT_TRUE(QFile::exists(home.File(QStringLiteral("Log/SQL/LogSqlZunfo_15012026_12.txt"))));
    EXPECT_TRUE(escrito().contains(QStringLiteral("15/01/2026 - 12:00:00 - Hora: 12:00:00\r\nSELECT 0\r\n")));
    // Inside an entry too every line ends in CR LF.
    EXPECT_EQ(escrito().count(QStringLiteral("\n")), escrito().count(QStringLiteral("\r\n")));

    // With room for 500 lines the count can no longer trigger a write, which leaves the interval
    // as the only cause. It runs from the write just made at 12:00:00.
    t.Configura(1, 120, 500, 0);
    relogio.Advance(120 * 1000);
    t.Registra(QStringLiteral("SELECT 4"), TTraceFlag::tfError);
    EXPECT_EQ(t.Pendentes(), 1) << "120 whole seconds are not more than 120";
    relogio.Advance(1000);
    // Now 121 seconds have passed, so the waiting error and this entry are both written: 4 + 2 =
    // 6.
    t.Registra(QStringLiteral("SELECT 5"), TTraceFlag::tfQExecute);
    EXPECT_EQ(t.Pendentes(), 0);
    EXPECT_EQ(entradas(), 6);
    // The interval restarts from the moment of this write.
    EXPECT_EQ(t.UltimaGravacao(), relogio.Now());
}

TEST_F(Trace, OnlyExecutionsAndErrorsAndNoPrintQueuePollingUnlessAskedFor) {
    const QString polling = QStringLiteral("SELECT * FROM fila_impressao WHERE tentativas >= maximo_tentativas");
    // The same six events are sent with polling left out and with polling traced. Prepare, fetch
    // and transaction events are dropped both times.
    for (const int timerEscPos : {0, 1}) {
        TSqlTrace t;
        t.Configura(1, 120, 500, timerEscPos);
        t.Ativa();
        t.Registra(QStringLiteral("SELECT preparado"), TTraceFlag::tfQPrepare);
        t.Registra(QStringLiteral("SELECT lido"), TTraceFlag::tfQFetch);
        t.Registra(QStringLiteral("BEGIN"), TTraceFlag::tfTransact);
        t.Registra(polling, TTraceFlag::tfQExecute);
        // This differs from the polling SELECT but names the same table and maximo_tentativas, and
        // it is left out too: the filter does not depend on one exact statement.
        t.Registra(QStringLiteral("UPDATE fila_impressao SET x = 1 WHERE maximo_tentativas > 0"), TTraceFlag::tfQExecute);
        t.Registra(QStringLiteral("SELECT executado"), TTraceFlag::tfQExecute);
        // With 0 just the last SELECT remains; with 1 the two print queue statements join it,
        // which makes 3.
        EXPECT_EQ(t.Pendentes(), timerEscPos ? 3 : 1) << timerEscPos;
    }
}

TEST_F(Trace, SwitchedOffTheMonitorStopsAtItsNextEvent) {
    TSqlTrace t;
    t.Registra(QStringLiteral("SELECT antes"), TTraceFlag::tfQExecute);
    EXPECT_EQ(t.Pendentes(), 0) << "inactive until the first connect turns it on";
    t.Configura(1, 120, 500, 0);
    t.Ativa();
    t.Registra(QStringLiteral("SELECT 1"), TTraceFlag::tfQExecute);
    // Switching off does not discard what is buffered. The next event is refused and turns the
    // trace inactive, while SELECT 1 stays pending.
    t.SetHabilitaLog(0);
    t.Registra(QStringLiteral("SELECT 2"), TTraceFlag::tfQExecute);
    EXPECT_FALSE(t.IsAtivo());
    EXPECT_EQ(t.Pendentes(), 1);
    // An inactive trace can still be flushed, so entries taken before the switch are not lost.
    t.Descarrega();
    EXPECT_EQ(entradas(), 1);
}

TEST(TraceSenhas, PasswordValuesNeverReachTheText) {
    // The cases cover both ways a password gets into the text: as a bound parameter, recognised by
    // its name, and as a literal after a password column or keyword. usu_004 counts as such a
    // column although its name does not say so. In the role statement the doubled quote belongs to
    // the literal; a mask that ended there would leak the rest.
    const struct {
        const char* sql;
        QStringList nomes;
        QVector<QVariant> valores;
        const char* esperado;
    } casos[] = {
        {"SELECT 1 FROM usuarios WHERE usu_003 = :login AND usu_004 = :senha",
         {QStringLiteral("login"), QStringLiteral("senha")},
         {QStringLiteral("caixa"), QStringLiteral("s3gredo")},
         "SELECT 1 FROM usuarios WHERE usu_003 = :login AND usu_004 = :senha\n:login = 'caixa'\n:senha = '******'"},
        {"UPDATE empresas SET senha_certificado = :SenhaCertificado, token_ifood = :token",
         {QStringLiteral("SenhaCertificado"), QStringLiteral("token")},
         {QStringLiteral("x"), QVariant()},
         "UPDATE empresas SET senha_certificado = :SenhaCertificado, token_ifood = :token\n:SenhaCertificado = "
         "'******'\n:token = NULL"},
        {"ALTER ROLE caixa PASSWORD 'abc''def'", {}, {}, "ALTER ROLE caixa PASSWORD '******'"},
        {"UPDATE usuarios SET usu_004 = 'abc' WHERE usu_001 = 1", {}, {}, "UPDATE usuarios SET usu_004 = '******' WHERE usu_001 = 1"},
        {"SELECT * FROM x WHERE senha_email='p' AND nome = 'ana'", {}, {}, "SELECT * FROM x WHERE senha_email='******' AND nome = 'ana'"},
    };
    for (const auto& c : casos) {
        // The order matters: the first call appends one line for each parameter with its value,
        // and the mask then has to cover those lines as well as the SQL. A null value appears as
        // NULL without quotes.
        const QString texto = TSqlTrace::MascaraSenhas(TSqlTrace::TextoComParametros(QString::fromLatin1(c.sql), c.nomes, c.valores));
        EXPECT_EQ(texto, QString::fromLatin1(c.esperado));
    }
}

TEST_F(Trace, EventsFromManyThreadsAreAllWrittenOnce) {
    TSqlTrace t;
    // With 4000 events and a buffer of 50 lines, flushes happen again and again while other
    // threads are adding entries.
    t.Configura(1, 120, 50, 0);
    t.Ativa();
    constexpr int kThreads = 8, kEventos = 500;
    std::vector<std::thread> workers;
    for (int w = 0; w < kThreads; ++w)
        workers.emplace_back([&t, w] {
            for (int i = 0; i < kEventos; ++i) t.Registra(QStringLiteral("SELECT %1, %2").arg(w).arg(i), TTraceFlag::tfQExecute);
        });
    for (auto& th : workers) th.join();
    // What remains below the line count is written here; without it the total could fall short.
    t.Descarrega();
    const QString texto = escrito();
    EXPECT_EQ(texto.count(QStringLiteral("Hora: ")), kThreads * kEventos);
    // The line breaks on both sides make this match a whole line, so text of two threads mixed
    // together would not pass. A count of 2 would mean an entry was written twice.
    for (int w = 0; w < kThreads; ++w) EXPECT_EQ(texto.count(QStringLiteral("\r\nSELECT %1, %2\r\n").arg(w).arg(kEventos - 1)), 1);
}

TEST_F(Trace, StatementsOfEveryConnectionReachTheTraceWithPasswordsMasked) {
    ZUNFO_REQUIRE_DB();
    test::ScriptedResponder dialogos;
    test::FakeProcessos processos;
    SetMainDatabaseName(QString());
    test::GravaConfigBanco();
    {
        TdmConexao dm;
        // A trace stays inactive until a connect succeeds, so this also shows that the constructor
        // connected.
        ASSERT_TRUE(dm.Trace().IsAtivo());
        TQuery q;
        q.SetSQL(QStringLiteral("SELECT CAST(:nome AS text) AS nome, CAST(:senha AS text) AS senha"));
        q.SetParam(QStringLiteral("nome"), QStringLiteral("visivel"));
        q.SetParam(QStringLiteral("senha"), QStringLiteral("naoaparece"));
        q.Open();
        // The failed statement has to reach the trace with its error text although the helper
        // throws.
        EXPECT_THROW(ExecutaSQL(QStringLiteral("SELECT * FROM tabela_que_nao_existe")), EDatabaseError);
        // A worker's own connection is traced too.
        std::thread worker([] {
            const QString nome = QStringLiteral("trace_") + QUuid::createUuid().toString(QUuid::Id128);
            {
                // Qt allows a connection to be used only in the thread that created it, so the
                // worker opens one under a unique name. The inner block destroys the handle before
                // removeDatabase, which must not run while a handle is alive.
                QSqlDatabase db = test::TestDatabase::Connection(nome);
                // If the connection does not open nothing is executed, and the last check of the
                // test reports it.
                if (db.isOpen()) ExecutaSQL(QStringLiteral("SELECT 'do trabalhador'"), db);
                db.close();
            }
            QSqlDatabase::removeDatabase(nome);
        });
        worker.join();
    }  // the destroy writes what is left
    // Read after dm is gone: before that, entries could still be sitting in its buffer.
    const QString texto = escrito();
    EXPECT_TRUE(texto.contains(
        QStringLiteral("SELECT CAST(:nome AS text) AS nome, CAST(:senha AS text) AS senha\r\n:nome = 'visivel'\r\n:senha = '******'")));
    EXPECT_FALSE(texto.contains(QStringLiteral("naoaparece")));
    EXPECT_FALSE(texto.contains(QStringLiteral("tumbleak")));
    EXPECT_TRUE(texto.contains(QStringLiteral("SELECT * FROM tabela_que_nao_existe\r\nErro: ")));
    EXPECT_TRUE(texto.contains(QStringLiteral("SELECT 'do trabalhador'")));
}

// ---- the script runner ----

TEST(ScriptSQL, SplitsAtTheSemicolonsThatEndStatements) {
    // A semicolon ends a statement unless it stands inside a quoted text or name, a dollar-quoted
    // body or a comment. PostgreSQL nests block comments, so the first closing mark does not end
    // the outer one. In an E string a backslash keeps the quote from closing, and $1 is a
    // parameter, not the start of a dollar quote. Pieces with nothing to execute are dropped, but
    // a comment in front of a statement stays with it.
    const struct {
        const char* script;
        QStringList esperado;
    } casos[] = {
        {"SELECT 1; SELECT 2;", {QStringLiteral("SELECT 1"), QStringLiteral("SELECT 2")}},
        {"INSERT INTO t VALUES ('a;b', 'it''s;');\n-- comment; still comment\nSELECT \"x;y\" FROM t",
         {QStringLiteral("INSERT INTO t VALUES ('a;b', 'it''s;')"), QStringLiteral("-- comment; still comment\nSELECT \"x;y\" FROM t")}},
        {"CREATE FUNCTION f() RETURNS int AS $body$ BEGIN RETURN 1; END; $body$ LANGUAGE plpgsql; SELECT f()",
         {QStringLiteral("CREATE FUNCTION f() RETURNS int AS $body$ BEGIN RETURN 1; END; $body$ LANGUAGE plpgsql"),
          QStringLiteral("SELECT f()")}},
        {"/* a; /* nested; */ b; */ SELECT E'\\';'; ; ", {QStringLiteral("/* a; /* nested; */ b; */ SELECT E'\\';'")}},
        {"SELECT $1::int;", {QStringLiteral("SELECT $1::int")}},
        {"  -- only a comment\n ; ", {}},
    };
    for (const auto& c : casos) EXPECT_EQ(TScriptSQL::Divide(QString::fromLatin1(c.script)), c.esperado) << c.script;
}

TEST(ScriptSQL, MissingRelationsAreSkippedAndOtherErrorsStopTheScript) {
    ZUNFO_REQUIRE_DB();
    test::TestHome home;
    test::ScriptedResponder dialogos;
    SetMainDatabaseName(QString());
    TdmConexao dm(false);
    TScriptSQL script(test::TestDatabase::Connection());
    // The script runner leaves the decision to this handler: it receives the error and sets the
    // action to continue or to fail.
    script.OnError = [&dm](const QString& e, const QString& sql, TErrorAction& a) { dm.UniScriptError(e, sql, a); };
    script.SQL() << QStringLiteral("DROP TABLE IF EXISTS script_ok; CREATE TABLE script_ok (id int);")
                 << QStringLiteral("ALTER TABLE tabela_ausente ADD COLUMN x int;")
                 << QStringLiteral("INSERT INTO script_ok VALUES (1);");
    script.Execute();
    // The row exists only if the run went on after the ALTER on the absent table.
    EXPECT_EQ(test::TestDatabase::Scalar(QStringLiteral("SELECT count(*) FROM script_ok")).toInt(), 1);

    script.SQL().clear();
    // Row 2 goes in, the syntax error stops the run, and row 3 is never tried. The count of 2
    // below also shows that the earlier insert was not rolled back.
    script.SQL() << QStringLiteral("INSERT INTO script_ok VALUES (2); SELEC errado; INSERT INTO script_ok VALUES (3);");
    try {
        script.Execute();
        // Reached only when Execute returns without throwing.
        ADD_FAILURE() << "a syntax error stops the script";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("SELEC"))) << e.message().toStdString();
    }
    EXPECT_EQ(test::TestDatabase::Scalar(QStringLiteral("SELECT count(*) FROM script_ok")).toInt(), 2);
    // The server may report in Portuguese or in English and in either letter case. The action
    // starts as eaFail, so the handler itself must change it.
    for (const char* relacao : {"relação \"x\" não existe", "ERROR: RELATION \"x\" does not exist"}) {
        TErrorAction a = TErrorAction::eaFail;
        dm.UniScriptError(QString::fromUtf8(relacao), QString(), a);
        EXPECT_EQ(a, TErrorAction::eaContinue) << relacao;
    }
}
