/*
 * Tests the database helpers (bound statements, next codes, lookups, dataset copies, field
 * readers), the wait window and confirmation dialog, and the conversion of doubles to text.
 * Database tests share a fixture that recreates the fdb_codigo table and registers the main
 * connection, which the helpers use when none is passed. Two tests for next codes add threads,
 * each with its own connection and transactions, to play several stations at once. Dialog tests
 * read the requests kept by a scripted responder, and the number tests compare with values worked
 * out separately.
 */
#include "core/Exceptions.h"
#include "core/uDecimalText.h"
#include "core/uFuncoesDB.h"
#include "core/uMainDatabase.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabase.h"

#include <QSet>
#include <QSqlError>
#include <QThread>
#include <QUuid>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <string>

using namespace zunfo;

namespace {

// A connection of the calling thread, removed when it goes.
class ThreadConnection {
public:
    // Qt allows a connection to be used just in the thread that created it, so each thread makes
    // one under a random name that does not clash in the global list. A failed open() is not
    // reported here; it shows at the first statement.
    ThreadConnection() : m_name(QStringLiteral("estacao_") + QUuid::createUuid().toString(QUuid::Id128)) {
        const test::DbParams p = test::TestDatabase::Params();
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
        db.setHostName(p.host);
        db.setPort(p.port);
        db.setUserName(p.user);
        db.setPassword(p.password);
        db.setDatabaseName(p.database);
        db.open();
    }
    // Runs in the same thread as the constructor. The handle from the lookup is a temporary that
    // ends with its statement, since removeDatabase must not meet a live copy. A transaction on
    // the connection must be gone by then too, so it is declared after this object.
    ~ThreadConnection() {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
};

// Waits (up to 10 s) until some session waits for an advisory lock.
bool someoneWaitsForTheLock() {
    // 1000 rounds of 10 ms. Giving up with false makes the test fail instead of hanging when the
    // lock is never requested.
    for (int i = 0; i < 1000; ++i) {
        if (test::TestDatabase::Scalar("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND NOT granted").toInt() > 0)
            return true;
        QThread::msleep(10);
    }
    return false;
}

class FuncoesDB : public ::testing::Test {
protected:
    // The table is dropped and made anew, so rows left by an earlier test or an aborted run cannot
    // shift the codes. Its primary key of code and company turns a duplicate code into an error
    // the race tests can notice.
    void SetUp() override {
        ZUNFO_REQUIRE_DB();
        db = test::TestDatabase::Connection();
        SetMainDatabaseName(db.connectionName());
        test::TestDatabase::Exec("DROP TABLE IF EXISTS fdb_codigo");
        test::TestDatabase::Exec(
            "CREATE TABLE fdb_codigo (codigo integer, id_empresa integer, nome varchar(60), ativo boolean, "
            "preco numeric(18,4), PRIMARY KEY (codigo, id_empresa))");
    }
    void TearDown() override { SetMainDatabaseName(QString()); }
    QSqlDatabase db;
};

}  // namespace

TEST_F(FuncoesDB, StatementsBindValuesByPositionToDistinctParameters) {
    EXPECT_EQ(ExecutaSQL("INSERT INTO fdb_codigo (codigo, id_empresa) VALUES (1, 1), (2, 1)"), 2);
    // element i goes to the i-th distinct name, wherever the names repeat
    EXPECT_EQ(ExecutaSQLParametros("UPDATE fdb_codigo SET nome = :nome WHERE codigo = :cod OR (codigo = :cod AND nome = :nome)",
                                   QVariantList{QStringLiteral("Pizza 'G'"), 2}),
              1);
    // :nome takes element 0 and :cod element 1 although both stand twice in the statement, and the
    // quotes around G are stored as part of the name.
    EXPECT_EQ(test::TestDatabase::Scalar("SELECT nome FROM fdb_codigo WHERE codigo = 2").toString(), "Pizza 'G'");
    EXPECT_EQ(ExecutaSQLParametros("DELETE FROM fdb_codigo WHERE codigo = :c", 1), 1);  // one value: the first parameter
    EXPECT_EQ(ExecutaSQLParametros("UPDATE fdb_codigo SET nome = :n", QVariantList{QVariant()}), 1);
    EXPECT_TRUE(test::TestDatabase::Scalar("SELECT nome IS NULL FROM fdb_codigo").toBool());
    EXPECT_THROW(ExecutaSQL("UPDATE tabela_inexistente SET x = 1"), EDatabaseError);

    TQuery q;
    EXPECT_FALSE(AbreSQL(q, "SELECT * FROM fdb_codigo WHERE codigo = 99"));
    EXPECT_TRUE(q.Active());  // left open
    EXPECT_TRUE(AbreSQL(q, "SELECT codigo FROM fdb_codigo"));
    AtribuiSQL(q, "SELECT 1");
    EXPECT_FALSE(q.Active());
    EXPECT_EQ(q.SQL(), "SELECT 1");
}

TEST_F(FuncoesDB, SingleValuesAndTheNotFoundBox) {
    ExecutaSQL("INSERT INTO fdb_codigo VALUES (5, 1, '  Calzone  ', true, 12.5)");
    QString s = "antes";
    double f = -1;
    int i = -1;
    bool b = false;
    EXPECT_TRUE(RetornaString(s, "SELECT nome FROM fdb_codigo", "Produto", true));
    EXPECT_EQ(s, "  Calzone  ");
    EXPECT_TRUE(RetornaFloat(f, "SELECT preco FROM fdb_codigo", "Produto", true));
    EXPECT_DOUBLE_EQ(f, 12.5);
    EXPECT_TRUE(RetornaInteger(i, "SELECT codigo FROM fdb_codigo", "Produto", true));
    EXPECT_EQ(i, 5);
    EXPECT_TRUE(RetornaBoolean(b, "SELECT ativo FROM fdb_codigo", "Produto", true));
    EXPECT_TRUE(b);

    test::ScriptedResponder responder;
    responder.AllowNotices();
    const QString none = "SELECT nome FROM fdb_codigo WHERE false";
    // Nothing found: the string is cleared, whereas the number and boolean variables keep the
    // caller's value, so the returned flag has to be checked before they are used.
    EXPECT_FALSE(RetornaString(s, none, "Produto", false));
    EXPECT_EQ(s, "");
    EXPECT_FALSE(RetornaFloat(f, none, "Produto", false));
    EXPECT_FALSE(RetornaInteger(i, none, "Produto", false));
    EXPECT_FALSE(RetornaBoolean(b, none, "Produto", false));
    EXPECT_DOUBLE_EQ(f, 12.5);  // left as the caller had them
    EXPECT_EQ(i, 5);
    EXPECT_TRUE(b);
    EXPECT_TRUE(responder.Requests().isEmpty());

    EXPECT_FALSE(RetornaInteger(i, none, "Categoria", true));
    ASSERT_EQ(responder.Modal().size(), 1);
    const DialogRequest r = responder.Modal()[0];
    EXPECT_EQ(r.kind, DialogRequest::Kind::MessageBox);
    EXPECT_EQ(r.title, QStringLiteral("Atenção"));
    EXPECT_EQ(r.text, QStringLiteral("Categoria não encontrada(o)!"));
    EXPECT_EQ(r.tipo, 0);  // exclamation
}

// The next code is the highest one of the company that meets the condition, plus 1.
TEST_F(FuncoesDB, ProximoCodigoPerCompanyAndCondition) {
    // Outside a transaction its lock would end with its own statement: refused.
    try {
        ProximoCodigo("fdb_codigo", "codigo", 1, "id_empresa", "");
        ADD_FAILURE() << "a next code outside a transaction";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("O próximo código de \"fdb_codigo\" precisa de uma transação aberta")))
            << e.what();
    }
    TTransacao t;
    EXPECT_EQ(ProximoCodigo("fdb_codigo", "codigo", 1, "id_empresa", ""), 1);
    ExecutaSQL("INSERT INTO fdb_codigo (codigo, id_empresa, ativo) VALUES (1, 1, true), (7, 1, false), (3, 2, true)");
    // A blank condition counts as none: company 1 has codes 1 and 7, so 8 follows. With "ativo"
    // below, the inactive 7 is left out and the result is 2.
    EXPECT_EQ(ProximoCodigo("fdb_codigo", "codigo", 1, "id_empresa", "   "), 8);
    EXPECT_EQ(ProximoCodigo("fdb_codigo", "codigo", 2, "id_empresa", ""), 4);
    EXPECT_EQ(ProximoCodigo("fdb_codigo", "codigo", 1, "id_empresa", "ativo"), 2);
    EXPECT_EQ(ProximoCodigo("fdb_codigo", "codigo", 3, "id_empresa", ""), 1);
    // Names cannot be bound as values, so they are checked before entering the statement. The list
    // covers a second statement, a leading digit, an empty name, too many parts, a space and a
    // trailing line feed.
    for (const char* bad : {"fdb_codigo; DROP TABLE fdb_codigo", "1tabela", "", "a.b.c", "nome com espaco", "fdb_codigo\n"})
        EXPECT_THROW(ProximoCodigo(bad, "codigo", 1, "id_empresa", ""), EDatabaseError) << bad;
    EXPECT_THROW(ProximoCodigo("fdb_codigo", "max(codigo)", 1, "id_empresa", ""), EDatabaseError);
}

// Station A takes code 1 and keeps its transaction open; station B's call must wait on the lock
// until A commits and then see A's row, giving 2. Without the lock both would read an empty table
// and take 1.
TEST_F(FuncoesDB, ProximoCodigoInATransactionHoldsTheOtherStationUntilCommit) {
    ThreadConnection a;
    std::atomic<int> codigoB{-1};
    std::atomic<bool> failedB{false};
    {
        TTransacao ta(a.db());
        const int codigoA = ProximoCodigo("fdb_codigo", "codigo", 1, "id_empresa", "", a.db());
        EXPECT_EQ(codigoA, 1);

        std::unique_ptr<QThread> b(QThread::create([&] {
            try {
                ThreadConnection conn;
                TTransacao tb(conn.db());
                codigoB = ProximoCodigo("fdb_codigo", "codigo", 1, "id_empresa", "", conn.db());
                ExecutaSQLParametros("INSERT INTO fdb_codigo (codigo, id_empresa) VALUES (:c, 1)", codigoB.load(), conn.db());
                tb.Commit();
            } catch (const Exception&) {
                // An exception must not leave the thread function, which would end the whole
                // program, so it is turned into a flag checked after the thread is done.
                failedB = true;
            }
        }));
        b->start();
        EXPECT_TRUE(someoneWaitsForTheLock());
        // Checked after the lock wait is seen, so -1 means B is blocked inside the call, not that
        // it has yet to start.
        EXPECT_EQ(codigoB.load(), -1);
        ExecutaSQLParametros("INSERT INTO fdb_codigo (codigo, id_empresa) VALUES (:c, 1)", codigoA, a.db());
        // The commit must come before wait(): B can finish only once the lock is released, and the
        // other order would block for good.
        ta.Commit();
        b->wait();
    }
    EXPECT_FALSE(failedB.load());
    EXPECT_EQ(codigoB.load(), 2);
}

TEST_F(FuncoesDB, StationsRacingForCodesNeverCollide) {
    constexpr int kStations = 3, kRows = 20;
    std::atomic<int> failures{0};
    std::vector<std::unique_ptr<QThread>> stations;
    for (int s = 0; s < kStations; ++s) {
        stations.emplace_back(QThread::create([&] {
            ThreadConnection conn;
            for (int i = 0; i < kRows; ++i) {
                try {
                    TTransacao t(conn.db());
                    const int c = ProximoCodigo("fdb_codigo", "codigo", 1, "id_empresa", "", conn.db());
                    ExecutaSQLParametros("INSERT INTO fdb_codigo (codigo, id_empresa) VALUES (:c, 1)", c, conn.db());
                    t.Commit();
                } catch (const Exception&) {
                    ++failures;
                }
            }
        }));
        stations.back()->start();
    }
    for (auto& s : stations) s->wait();
    EXPECT_EQ(failures.load(), 0);
    // 60 inserts without a failure, made distinct by the primary key, and a highest code of 3 x 20
    // = 60: the codes run from 1 to 60 with no gap.
    EXPECT_EQ(test::TestDatabase::Scalar("SELECT max(codigo) FROM fdb_codigo").toInt(), kStations * kRows);
}

TEST_F(FuncoesDB, ExisteRegistroBindsEveryValue) {
    EXPECT_FALSE(ExisteRegistro("fdb_codigo", {}, {}, ""));
    ExecutaSQL("INSERT INTO fdb_codigo (codigo, id_empresa, nome, ativo) VALUES (1, 1, 'O''Brien', true), (2, 1, 'x', false)");
    EXPECT_TRUE(ExisteRegistro("fdb_codigo", {}, {}, ""));
    EXPECT_TRUE(ExisteRegistro("fdb_codigo", {"nome"}, {QStringLiteral("O'Brien")}, ""));
    EXPECT_FALSE(ExisteRegistro("fdb_codigo", {"nome"}, {QStringLiteral("' OR '1'='1")}, ""));
    EXPECT_TRUE(ExisteRegistro("fdb_codigo", {"codigo", "id_empresa"}, {2, 1}, ""));
    EXPECT_FALSE(ExisteRegistro("fdb_codigo", {"codigo", "id_empresa"}, {2, 1}, "   AND ativo"));
    EXPECT_THROW(ExisteRegistro("fdb_codigo", {"codigo"}, {}, ""), EDatabaseError);
    EXPECT_THROW(ExisteRegistro("fdb_codigo", {"codigo = 1 OR true --"}, {1}, ""), EDatabaseError);
}

TEST_F(FuncoesDB, InsereDataSetWritesEveryRecord) {
    TDataSet ds;
    ds.LoadData({{"codigo", TFieldType::ftInteger, 0}, {"id_empresa", TFieldType::ftInteger, 0}, {"nome", TFieldType::ftString, 60}},
                {{10, 1, QStringLiteral("Açaí")}, {11, 1, QVariant()}});
    EXPECT_TRUE(InsereDataSet(ds, "fdb_codigo"));
    EXPECT_EQ(test::TestDatabase::Scalar("SELECT count(*) FROM fdb_codigo").toInt(), 2);
    EXPECT_EQ(test::TestDatabase::Scalar("SELECT nome FROM fdb_codigo WHERE codigo = 10").toString(), QStringLiteral("Açaí"));
    EXPECT_TRUE(ds.Eof());

    TDataSet empty;
    empty.LoadData(ds.FieldDefs(), {});
    EXPECT_FALSE(InsereDataSet(empty, "fdb_codigo"));

    TDataSet copy;
    CopiaDataSet(ds, copy);
    EXPECT_EQ(copy.RecordCount(), 2);
    EXPECT_EQ(copy.FieldByName("nome").AsString(), QStringLiteral("Açaí"));
    EXPECT_THROW(InsereDataSet(copy, "fdb_codigo x"), EDatabaseError);
    EXPECT_EQ(test::TestDatabase::Scalar("SELECT count(*) FROM fdb_codigo").toInt(), 2);
}

TEST_F(FuncoesDB, ServerClock) {
    const QDateTime inteiro = DataHoraServidor();
    const QDateTime fino = RetornaDataHoraServidor(db);
    ASSERT_TRUE(inteiro.isValid());
    ASSERT_TRUE(fino.isValid());
    EXPECT_EQ(inteiro.time().msec(), 0);
    EXPECT_LE(std::llabs(inteiro.secsTo(QDateTime::currentDateTime())), 5);
    EXPECT_LE(std::llabs(fino.secsTo(QDateTime::currentDateTime())), 5);
    EXPECT_THROW(DataHoraServidor(QSqlDatabase()), EDatabaseError);
}

TEST_F(FuncoesDB, NullSafeFieldReadersAndDatasetTests) {
    TQuery q;
    AbreSQL(q, "SELECT NULL::integer AS n, '  abc  '::varchar AS s, 2.5::float8 AS f, 7 AS i, 'Ação x1'::text AS m, "
               "' '::text AS branco, ''::text AS vazio");
    EXPECT_TRUE(IsCampoNulo(q, "N"));
    EXPECT_FALSE(IsCampoNulo(q, "s"));
    EXPECT_EQ(CampoValorDef(q, "n", 99).toInt(), 99);
    EXPECT_FALSE(CampoValorDef(q, "n", QVariant()).isValid());
    EXPECT_EQ(CampoValorDef(q, "i", 99).toInt(), 7);
    EXPECT_EQ(CampoFloat(q, "n"), 0.0);
    EXPECT_DOUBLE_EQ(CampoFloat(q, "f"), 2.5);
    EXPECT_EQ(CampoInteiro(q, "n"), 0);
    EXPECT_EQ(CampoInteiro(q, "i"), 7);
    EXPECT_EQ(CampoString(q, "n"), "");
    // Unlike RetornaString, which returned its value with the blanks, this reader trims.
    EXPECT_EQ(CampoString(q, "s"), "abc");
    EXPECT_FALSE(CampoVariant(q, "n").isValid());
    EXPECT_EQ(CampoVariant(q, "i").toInt(), 7);
    // Only ASCII letters are raised: ç and ã stay as they are while the o after them becomes O.
    EXPECT_EQ(CampoMaiusculo(q, "m"), QStringLiteral("AçãO X1"));
    EXPECT_EQ(&Campo(q, "I"), &q.FieldByName("i"));
    EXPECT_THROW(CampoString(q, "nao_existe"), EDatabaseError);

    EXPECT_TRUE(IsCampoVazio(q, "n"));
    EXPECT_TRUE(IsCampoVazio(q, "vazio"));
    EXPECT_FALSE(IsCampoVazio(q, "branco"));

    EXPECT_TRUE(IsPossuiRegistros(&q));
    EXPECT_FALSE(IsPossuiRegistros(nullptr));
    EXPECT_FALSE(IsEmEdicao(&q));
    q.Edit();
    EXPECT_TRUE(IsEmEdicao(&q));
    EXPECT_TRUE(IsEmEdicaoOuInsercao(&q));
    q.Cancel();
    q.Append();
    // An appended record is in insertion, not in editing; the wider test accepts both.
    EXPECT_FALSE(IsEmEdicao(&q));
    EXPECT_TRUE(IsEmEdicaoOuInsercao(&q));
    q.Cancel();
    AbreSQL(q, "SELECT 1 WHERE false");
    EXPECT_FALSE(IsPossuiRegistros(&q));
    q.Close();
    EXPECT_FALSE(IsPossuiRegistros(&q));
    EXPECT_FALSE(IsEmEdicaoOuInsercao(&q));
}

TEST(FuncoesDBScreen, WaitWindowAndQuestionGoThroughTheDialogFace) {
    test::ScriptedResponder responder;
    TAguarde* janela = MostraAguarde("Gerando arquivo", "aguarde.avi");
    ASSERT_NE(janela, nullptr);
    EXPECT_EQ(janela->Animacao, "");  // no such file: the standard animation
    // The pointer is taken by reference and set to null, which is what lets the second call below
    // do nothing: the requests stay at one show and one close.
    FechaAguarde(janela);
    EXPECT_EQ(janela, nullptr);
    FechaAguarde(janela);  // closing twice is harmless
    ASSERT_EQ(responder.Requests().size(), 2);
    EXPECT_EQ(responder.Requests()[0].kind, DialogRequest::Kind::WaitShow);
    EXPECT_EQ(responder.Requests()[0].title, "Gerando arquivo");
    EXPECT_EQ(responder.Requests()[1].kind, DialogRequest::Kind::WaitClose);
    responder.Clear();

    QList<QPair<int, int>> beeps;
    // The handler refers to the local list, so it is removed at the end of the test before the
    // list goes.
    SetBeepHandler([&](int hz, int ms) { beeps.append({hz, ms}); });
    // Code 0 makes the first button the default, code 1 the second, and code 2 returns false
    // without asking. Answer 1 confirms. The two tones depend on the beep flag alone and sound
    // even for code 2.
    struct Case {
        int code;
        bool beep;
        int answer;  // 0: no dialog expected
        bool expected;
        int defaultButton;
    } cases[] = {
        {0, true, 1, true, 1}, {0, false, 2, false, 1}, {1, false, 1, true, 2}, {1, true, 2, false, 2}, {2, true, 0, false, 0},
    };
    for (const Case& c : cases) {
        responder.Clear();
        beeps.clear();
        if (c.answer) responder.Answer(c.answer);
        EXPECT_EQ(ConfirmaComAviso("Excluir o item?", "Confirmação", c.beep, c.code), c.expected) << c.code;
        const QList<QPair<int, int>> tones = c.beep ? QList<QPair<int, int>>{{698, 200}, {494, 200}} : QList<QPair<int, int>>{};
        EXPECT_EQ(beeps, tones);
        if (!c.answer) {
            EXPECT_TRUE(responder.Requests().isEmpty());
            continue;
        }
        ASSERT_EQ(responder.Modal().size(), 1);
        const DialogRequest r = responder.Modal()[0];
        EXPECT_EQ(r.kind, DialogRequest::Kind::MessageBox);
        EXPECT_EQ(r.text, "Excluir o item?");
        EXPECT_EQ(r.buttons.size(), 2);
        EXPECT_EQ(r.defaultIndex, c.defaultButton);
    }
    SetBeepHandler(nullptr);
}

TEST(FuncoesDBValues, DecimalTextHasTheFifteenRoundedDigitsOfEveryDouble) {
    // Plain text of a double: its value rounded to 15 significant digits (to_chars with 14
    // decimals in scientific form, whose rounding agrees except on exact ties), without
    // trailing zeros. Values of every size, short decimals as prices give them and raw bits.
    auto referencia = [](double v) -> std::string {
        char b[64];
        // to_chars writes no terminator, so one byte is held back for the zero that atoi needs
        // below.
        char* fim = std::to_chars(b, b + sizeof b - 1, v, std::chars_format::scientific, 14).ptr;
        *fim = '\0';
        std::string d;
        const char* c = b;
        for (; c < fim && *c != 'e'; ++c)
            if (*c >= '0' && *c <= '9') d += *c;
        const int exp = std::atoi(c + 1);
        while (d.size() > 1 && d.back() == '0') d.pop_back();
        // ponto is the count of digits before the decimal point. 1234.5 gives digits 12345 and
        // exponent 3, so ponto is 4 and the text 1234.5; 0.005 gives digit 5 and exponent -3, so
        // ponto is -2 and two zeros go before the 5.
        const int ponto = exp + 1, n = static_cast<int>(d.size());
        std::string inteiro = "0", fracao;
        if (ponto <= 0) fracao = std::string(-ponto, '0') + d;
        else if (ponto >= n) inteiro = d + std::string(ponto - n, '0');
        else inteiro = d.substr(0, ponto), fracao = d.substr(ponto);
        return (std::signbit(v) ? "-" : "") + inteiro + (fracao.empty() ? "" : "." + fracao);
    };
    auto empate = [](double v) {  // a 16th digit 5: perhaps an exact tie, left out
        char b[64];
        const char* fim = std::to_chars(b, b + sizeof b, v, std::chars_format::scientific, 15).ptr;
        return std::find(static_cast<const char*>(b), fim, 'e')[-1] == '5';
    };
    // A fixed seed gives the same values in every run; it must not be 0, from which the shifts
    // would never leave.
    quint64 x = 0x9E3779B97F4A7C15ull;
    int comparados = 0;
    for (int i = 0; i < 200000; ++i) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        double v;
        if (i % 2 == 0) {
            // A decimal of up to 15 digits, as amounts and rates are written.
            const int digitos = 1 + static_cast<int>(x % 15);
            // m stays below 10^digitos, the divisor moves the point by 0 to 11 places and the
            // lowest bit picks the sign.
            const qint64 m = static_cast<qint64>((x >> 8) % static_cast<quint64>(std::pow(10.0, digitos)));
            v = static_cast<double>(m) / std::pow(10.0, static_cast<double>((x >> 4) % 12)) * ((x & 1) ? -1 : 1);
        } else {
            std::memcpy(&v, &x, sizeof v);
            if (!std::isfinite(v) || v == 0) continue;
        }
        if (v == 0 || empate(v)) continue;
        ++comparados;
        ASSERT_EQ(DecimalText::Plain(v).toStdString(), referencia(v)) << std::hexfloat << v;
    }
    // Keeps the test from passing with most values skipped.
    EXPECT_GT(comparados, 150000);
    // Subnormals are coarser than 15 digits: their shortest text ("5e-324") is not the rounded one.
    for (const double v : {std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::denorm_min(), 1e-310,
                           -2.5e-320, std::nextafter(std::numeric_limits<double>::min(), 0.0),
                           std::numeric_limits<double>::min()})
        EXPECT_EQ(DecimalText::Plain(v).toStdString(), referencia(v)) << std::hexfloat << v;
}

TEST(FuncoesDBValues, DoubleHelpersWorkOnTheDecimalTextUsersSee) {
    // 2.675 is stored slightly below that value, so rounding the binary number would give 2,67;
    // rounding its decimal text gives 2,68. A negative value that rounds to zero loses its minus
    // sign.
    struct Fmt {
        double v;
        const char* text;
    } fmts[] = {{1234.5, "1.234,50"}, {0, "0,00"}, {-1234567.891, "-1.234.567,89"}, {2.675, "2,68"},
                {0.005, "0,01"}, {-0.001, "0,00"}, {999.995, "1.000,00"}, {1e15, "1.000.000.000.000.000,00"}};
    for (const Fmt& f : fmts) EXPECT_EQ(FormataValor(f.v), f.text) << f.v;

    // Digits are cut toward zero, not rounded: -0.999 to one place is -0.9. Negative places act
    // like 0.
    struct Cut {
        double v;
        int places;
        double expected;
    } cuts[] = {{12.3456, 2, 12.34}, {-0.999, 1, -0.9}, {5, 2, 5}, {1.999, 2, 1.99}, {1.5e-5, 2, 0},
                {1.5e-5, 6, 0.000015}, {1e20, 2, 1e20}, {7.89, 0, 7}, {7.89, -1, 7}};
    for (const Cut& c : cuts) EXPECT_DOUBLE_EQ(TruncaCasas(c.v, c.places), c.expected) << c.v << " " << c.places;

    // Cuts toward zero in spite of its name; NaN gives 0 and a value above the range is held at
    // the limit.
    EXPECT_EQ(ArredondaInteiro(2.9), 2);
    EXPECT_EQ(ArredondaInteiro(-2.9), -2);
    EXPECT_EQ(ArredondaInteiro(std::nan("")), 0);
    EXPECT_EQ(ArredondaInteiro(1e30), std::numeric_limits<qint64>::max());
}

TEST_F(FuncoesDB, StatisticsOfALoadedTableAreRefreshedAndNamesAreChecked) {
    ExecutaSQL("INSERT INTO fdb_codigo (codigo, id_empresa) SELECT g, 1 FROM generate_series(1, 500) g");
    // The planner's row count of the table is what ANALYZE stored: none before, 500 after.
    const auto estimadas = [] {
        return test::TestDatabase::Scalar("SELECT reltuples FROM pg_class WHERE oid = 'fdb_codigo'::regclass").toDouble();
    };
    // A table never analysed has 0 or -1 here depending on the server version, so the test is for
    // less than 1.
    EXPECT_LT(estimadas(), 1);
    AtualizaEstatisticas({QStringLiteral("fdb_codigo")});
    EXPECT_EQ(estimadas(), 500);
    // The name goes into the statement as text, so a bad one must be refused first; the 500 rows
    // below show that the DROP did not run.
    EXPECT_THROW(AtualizaEstatisticas({QStringLiteral("fdb_codigo; DROP TABLE fdb_codigo")}), EDatabaseError);
    EXPECT_EQ(test::TestDatabase::Scalar("SELECT count(*) FROM fdb_codigo").toInt(), 500);
}
