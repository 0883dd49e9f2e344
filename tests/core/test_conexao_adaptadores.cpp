// The connection adapters of the marketplace layer and the workers against the real server.
#include "core/Conexao.Adaptadores.h"
#include "core/Exceptions.h"
#include "core/uClientDataSet.h"
#include "core/uConfigIni.h"
#include "core/uDmConexao.h"
#include "core/uParams.h"
#include "support/ConfigBanco.h"
#include "support/MensagemErro.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"

#include <QSemaphore>
#include <QSqlQuery>
#include <QThread>
#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::test;

namespace {

class ConexaoAdaptadores : public ::testing::Test {
protected:
    // The home is made only after the database check, so a skipped test creates none. The password
    // is stored enciphered, which makes each adapter decipher it before it can connect.
    void SetUp() override {
        ZUNFO_REQUIRE_DB();
        home = std::make_unique<TestHome>();
        GravaConfigBanco(TdmConexao::Crypt(QStringLiteral("C"), QStringLiteral("s3gr3d0")));
        TestDatabase::Exec("CREATE TABLE IF NOT EXISTS teste_adaptador (id integer PRIMARY KEY, nome text)");
        TestDatabase::Exec("TRUNCATE teste_adaptador");
    }
    // TearDown also runs after a skip, so it must ask whether there is a database before dropping
    // the table.
    void TearDown() override {
        if (TestDatabase::Available()) TestDatabase::Exec("DROP TABLE IF EXISTS teste_adaptador");
    }
    // Counts through the test's own connection and therefore sees committed rows only. The
    // rollback tests rely on that.
    static int linhas() { return TestDatabase::Scalar("SELECT count(*) FROM teste_adaptador").toInt(); }

    std::unique_ptr<TestHome> home;
    ScriptedResponder dialogs;
};

}  // namespace

TEST_F(ConexaoAdaptadores, TheFactoryConnectsWithTheStoredSettings) {
    // An empty driver key must not stop the factory; the checks below expect the PostgreSQL
    // driver.
    TConfigIni::GravaString(QStringLiteral("CONEXAO"), QStringLiteral("Driver"), QString());
    const iConexaoPtr c = TFactoryConexao::New();
    QSqlDatabase db = c->RetornaConexao();
    EXPECT_TRUE(db.isOpen());
    EXPECT_EQ(db.driverName(), QStringLiteral("QPSQL"));
    EXPECT_EQ(db.databaseName(), TestDatabase::Params().database);
    EXPECT_EQ(db.password(), QStringLiteral("s3gr3d0"));  // deciphered
    // Sharing a connection name would mean sharing the transaction too. Each adapter needs its
    // own, also apart from the one used by the tests.
    EXPECT_NE(db.connectionName(), TestDatabase::Connection().connectionName());
    EXPECT_FALSE(c->isTransacaoAberta());

    // Two adapters are two connections.
    const iConexaoPtr outra = TFactoryConexao::New();
    EXPECT_NE(outra->RetornaConexao().connectionName(), db.connectionName());

    dialogs.AllowNotices();
    c->TestarConexao();
    ASSERT_EQ(dialogs.Requests().size(), 1);
    EXPECT_EQ(dialogs.Requests()[0].text, QStringLiteral("Conectado com sucesso !"));
    // After the disconnection the test of the connection shows nothing, so the number of windows
    // stays at 1.
    c->Desconectar()->TestarConexao();
    EXPECT_EQ(dialogs.Requests().size(), 1);
}

TEST_F(ConexaoAdaptadores, EmptyPortAndDriverTakeThePostgresDefaults) {
    // An empty port and a driver made only of spaces both count as not given. LerParametros
    // replaces them and keeps the filled values, which the getters below read back.
    const iConexaoPtr c = TConexaoZeos::New()->Porta(QString())->Driver(QStringLiteral("  "))->LerParametros();
    // The getters are reached through the concrete class. The cast holds because TConexaoZeos::New
    // made the object.
    const auto* z = static_cast<const TConexaoZeos*>(c.get());
    EXPECT_EQ(z->PortaGuardada(), QStringLiteral("5432"));
    EXPECT_EQ(z->DriverGuardado(), QStringLiteral("postgresql"));
    EXPECT_EQ(c->RetornaConexao().port(), 5432);

    // Each entry pairs a call that must fail with its exact message. A port that is no number and
    // an unknown driver fail when the parameters are read, the component numbers 2 and 3 already
    // in the factory.
    const std::pair<std::function<void()>, const char*> erros[] = {
        {[] { TConexaoZeos::New()->Porta(QStringLiteral("abc"))->LerParametros(); }, "'abc' não é um valor inteiro válido"},
        {[] { TConexaoZeos::New()->Driver(QStringLiteral("firebird-2.5"))->LerParametros(); },
         "Driver \"firebird-2.5\" não suportado."},
        {[] { TFactoryConexao::New(2); }, "Componente de Acesso RESTDW não implementado !"},
        {[] { TFactoryConexao::New(3); }, "Componente de Acesso UNIDAC não implementado !"},
        {[] { TFactoryDataset::New(TConexaoZeos::New(), 2); }, "Componente de Acesso RESTDW não implementado !"},
        {[] { TFactoryDataset::New(TConexaoZeos::New(), 3); }, "Componente de Acesso UNIDAC não implementado !"},
    };
    for (const auto& [f, texto] : erros) EXPECT_EQ(MensagemDe(f), QString::fromUtf8(texto));

    // A server that refuses gives its own text, without the password.
    TConfigIni::GravaString(QStringLiteral("CONEXAO"), QStringLiteral("BANCO"), QStringLiteral("banco_que_nao_existe"));
    // The factory connects at once, so a wrong database name fails here and not at the first
    // statement.
    const QString erro = MensagemDe([] { TFactoryConexao::New(); });
    EXPECT_TRUE(erro.contains(QStringLiteral("banco_que_nao_existe"))) << erro.toStdString();
    EXPECT_FALSE(erro.contains(QStringLiteral("s3gr3d0")));
}

TEST_F(ConexaoAdaptadores, StatementsBindByPositionWhateverTheNames) {
    const iConexaoPtr c = TFactoryConexao::New();
    const iDatasetPtr ds = TFactoryDataset::New(c);

    // Values go to the names in the order of their first appearance: b takes 7 and a takes "sete".
    // The second b reuses 7, so three markers need only two values.
    ds->Open(QStringLiteral("SELECT :b::int AS primeiro, :a::text AS segundo, :b::int AS repetido"), QVariantList{7, "sete"});
    ASSERT_EQ(ds->Dataset().RecordCount(), 1);
    EXPECT_EQ(ds->Dataset().FieldByName(QStringLiteral("primeiro")).AsInteger(), 7);
    EXPECT_EQ(ds->Dataset().FieldByName(QStringLiteral("segundo")).AsString(), QStringLiteral("sete"));
    EXPECT_EQ(ds->Dataset().FieldByName(QStringLiteral("repetido")).AsInteger(), 7);

    // The parameter names differ from the markers on purpose. Order alone decides, so the first
    // value goes to :x, the nome column, and the second to :y, the id. The apostrophe shows that
    // the value is bound and not pasted into the text.
    TParams p;
    p.CreateParam(QStringLiteral("nome"), QStringLiteral("D'Ávila"));
    p.CreateParam(QStringLiteral("id"), 1);
    ds->ExecSQL(QStringLiteral("INSERT INTO teste_adaptador (nome, id) VALUES (:x, :y)"), &p);
    ds->ExecSQL(QStringLiteral("INSERT INTO teste_adaptador (id, nome) VALUES (:id, :nome)"), QVariantList{2, "B"});
    EXPECT_EQ(TestDatabase::Scalar("SELECT nome FROM teste_adaptador WHERE id = 1").toString(), QStringLiteral("D'Ávila"));

    // ExecSQL runs on a query of its own: the rows of the last Open stay.
    ds->Open(QStringLiteral("SELECT id, nome FROM teste_adaptador ORDER BY id"));
    // The table now has one row while the dataset still shows the two it read, and the copy below
    // gets both as well.
    ds->ExecSQL(QStringLiteral("DELETE FROM teste_adaptador WHERE id = 2"));
    EXPECT_EQ(ds->Dataset().RecordCount(), 2);
    TClientDataSet copia;
    ds->LoadDataSet(copia);
    ASSERT_EQ(copia.RecordCount(), 2);
    copia.Last();
    EXPECT_EQ(copia.FieldByName(QStringLiteral("nome")).AsString(), QStringLiteral("B"));

    // The dataset keeps its connection alive.
    const iDatasetPtr sozinho = TFactoryDataset::New(TFactoryConexao::New());
    // Only the dataset holds the connection adapter here. If it kept no share of it, the
    // connection would be closed before this query.
    sozinho->Open(QStringLiteral("SELECT 1"));
    EXPECT_EQ(sozinho->Dataset().Fields(0).AsInteger(), 1);
}

TEST_F(ConexaoAdaptadores, FailuresCarryTheirPrefixAndTheCallerRollsBack) {
    const iConexaoPtr c = TFactoryConexao::New();
    const iDatasetPtr ds = TFactoryDataset::New(c);
    // The prefix tells which operation failed and the server's text follows it. Open has a prefix
    // of its own, checked next.
    const QString exec = MensagemDe([&] { ds->ExecSQL(QStringLiteral("UPDATE tabela_que_nao_existe SET x = 1")); });
    EXPECT_TRUE(exec.startsWith(QStringLiteral("Erro [EXECUTAR SQL]: "))) << exec.toStdString();
    EXPECT_TRUE(exec.contains(QStringLiteral("tabela_que_nao_existe"))) << exec.toStdString();
    const QString open = MensagemDe([&] { ds->Open(QStringLiteral("SELECT * FROM tabela_que_nao_existe")); });
    EXPECT_TRUE(open.startsWith(QStringLiteral("Erro [EXECUTAR CONSULTA]: "))) << open.toStdString();

    // The writer's pattern: a failure after a first insert leaves nothing.
    c->StartTransaction();
    EXPECT_TRUE(c->isTransacaoAberta());
    // The second insert repeats key 1, so the commit is not reached. The adapter leaves the
    // transaction open after a failure, and undoing it is the caller's duty.
    try {
        ds->ExecSQL(QStringLiteral("INSERT INTO teste_adaptador VALUES (1, 'A')"));
        ds->ExecSQL(QStringLiteral("INSERT INTO teste_adaptador VALUES (1, 'DUPLICADO')"));
        c->Commit();
        ADD_FAILURE() << "the duplicate key was accepted";
    } catch (const Exception&) {
        // The failed transaction refuses any statement, so an empty one that ran would fail too.
        EXPECT_NO_THROW(ds->ExecSQL(QString()));
        // The state is asked first so that Rollback is called only on a transaction that is still
        // open.
        if (c->isTransacaoAberta()) c->Rollback();
    }
    EXPECT_FALSE(c->isTransacaoAberta());
    EXPECT_EQ(linhas(), 0);
    // StartTransaction returns the adapter, so calls can be chained. A transaction without
    // statements must also close properly.
    c->StartTransaction()->Commit();
    EXPECT_FALSE(c->isTransacaoAberta());
}

TEST_F(ConexaoAdaptadores, AWorkersAdapterIsApartFromTheUserInterfacesConnection) {
    // They fix the order of the two threads: the worker writes, the main thread looks, the worker
    // looks, and only then does the main thread roll back.
    QSemaphore escreveu, conferido, terminou;
    // Starts at -1 so that a worker that failed before reading cannot pass for one that saw 0
    // rows.
    int vistoPeloTrabalhador = -1;
    QString erroTrabalhador;
    QThread* trabalhador = QThread::create([&] {
        try {
            // The adapter is created inside the worker because a Qt connection belongs to the
            // thread that opened it.
            const iConexaoPtr c = TFactoryConexao::New();
            const iDatasetPtr ds = TFactoryDataset::New(c);
            c->StartTransaction();
            ds->ExecSQL(QStringLiteral("INSERT INTO teste_adaptador VALUES (10, 'TRABALHADOR')"));
            escreveu.release();
            conferido.acquire();
            // The main thread's row 20 is inserted but not committed at this point. A count of 1
            // would mean that both threads share one connection.
            ds->Open(QStringLiteral("SELECT count(*) FROM teste_adaptador WHERE id = 20"));
            vistoPeloTrabalhador = ds->Dataset().Fields(0).AsInteger();
            c->Rollback();
        } catch (const Exception& e) {
            erroTrabalhador = e.message();
            // Needed on failure too, or the main thread would wait for this signal forever. The
            // error travels as text and is checked after the thread has ended.
            escreveu.release();
        }
        terminou.release();
    });
    // The user interface's connection has a transaction of its own open meanwhile.
    QSqlDatabase ui = TestDatabase::Connection();
    ASSERT_TRUE(ui.transaction());
    QSqlQuery q(ui);
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO teste_adaptador VALUES (20, 'TELA')")));
    trabalhador->start();
    escreveu.acquire();
    // The same look from the other side: the worker's row 10 is written but not committed, so this
    // connection must count 0.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM teste_adaptador WHERE id = 10")));
    ASSERT_TRUE(q.next());
    const int vistoPelaTela = q.value(0).toInt();
    conferido.release();
    // The transaction here must stay open until the worker has done its reading. Rolled back
    // earlier, row 20 would be absent anyway and the worker's 0 would prove nothing.
    terminou.acquire();
    trabalhador->wait();
    delete trabalhador;
    ui.rollback();
    EXPECT_EQ(erroTrabalhador, QString());
    EXPECT_EQ(vistoPelaTela, 0);
    EXPECT_EQ(vistoPeloTrabalhador, 0);
    // Both sides rolled back, so neither row 10 nor row 20 may remain.
    EXPECT_EQ(linhas(), 0);
}
