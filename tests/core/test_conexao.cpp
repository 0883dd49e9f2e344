// The connection module against the real server: opening from Config.ini, the notices for a
// server that cannot be reached, the lost-link recovery and the settings it writes.
#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uAplicacao.h"
#include "core/uConfigIni.h"
#include "core/uConfiguracaoXML.h"
#include "core/uDmConexao.h"
#include "core/uFuncoesDB.h"
#include "core/uMainDatabase.h"
#include "core/uServidorDados.h"
#include "support/ConfigBanco.h"
#include "support/FakeClock.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"
#include "test_conexao_fakes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>
#include <gtest/gtest.h>

#include <functional>
#include <thread>

using namespace zunfo;
using Kind = DialogRequest::Kind;

namespace {

const QString kConexao = QStringLiteral("CONEXAO");
// The constant holds UTF-8 bytes, so it is decoded once here. The opening tests compare the title
// of the first window with it.
const QString kInstrucoes = QString::fromUtf8(TdmConexao::TituloInstrucoes);

// Google Test builds a new fixture object for each test, so the home, the scripted user and the
// two fakes start empty every time. With the fakes in place, a failed opening can "end every
// instance" and the test still runs on to check what was ended.
class Conexao : public ::testing::Test {
protected:
    // The database name, the termination request and the server question are static and would
    // carry over from one test to the next, so they are put back here. The database check comes
    // first because a skipped test needs none of the rest.
    void SetUp() override {
        ZUNFO_REQUIRE_DB();
        SetMainDatabaseName(QString());
        Aplicacao::LimpaTermino();
        TdmConexao::SetPerguntaServidor({});
    }
    // The question callbacks capture locals of the test body by reference. They must be dropped
    // here, or a later opening could call one whose variables are gone.
    void TearDown() override {
        TdmConexao::SetPerguntaServidor({});
        Aplicacao::LimpaTermino();
    }

    // Config.ini that reaches this executable's own database.
    static void configuraBanco(const QString& senha = QStringLiteral("tumbleak")) { test::GravaConfigBanco(senha); }
    // Each pair is written as text, whatever its type, and replaces the key's former value. Tests
    // call it after configuraBanco to change one or two keys of a working configuration.
    static void configura(std::initializer_list<std::pair<const char*, QString>> chaves, const QString& secao = kConexao) {
        for (const auto& [chave, valor] : chaves) TConfigIni::GravaString(secao, QString::fromLatin1(chave), valor);
    }
    // Gives the text exactly as the file holds it, without deciphering. Tests pass it to Crypt
    // with "D" to get the password back, or compare two readings to see whether it was written
    // anew.
    static QString senhaGuardada() { return TConfigIni::LeString(kConexao, QStringLiteral("SENHA"), QString()); }

    // Every instance was ended: the other one first, this one last.
    bool encerrou() const { return processos.terminados == QList<qint64>{77, test::FakeProcessos::PidProprio}; }
    QList<DialogRequest> modais() const { return dialogos.Modal(); }
    // Title and text must both match, so other notices and the waiting windows of the attempts are
    // not counted. The lost-link tests expect 1 after a recovery and 0 while the server stays
    // down.
    int avisosRecuperacao() const {
        int n = 0;
        for (const DialogRequest& r : dialogos.Requests())
            if (r.kind == Kind::Notice && r.title == QLatin1String("ALERTA") && r.text == QString::fromUtf8(TdmConexao::TextoRecuperacao))
                ++n;
        return n;
    }

    // Members are destroyed in reverse order, so the home outlives the responder and the fakes.
    test::TestHome home;
    test::ScriptedResponder dialogos;
    // The ended pids are kept in the order of the requests, which lets encerrou check that this
    // instance came last and not just that it was ended.
    test::FakeProcessos processos;
    test::FakeServicos servicos;
};

// Asks the server which backend serves this connection. A different number after a loss shows that
// the session is new; 0 means the query failed, and no real backend has that number.
int pidSessao(const QSqlDatabase& db) {
    QSqlQuery q(db);
    return q.exec(QStringLiteral("SELECT pg_backend_pid()")) && q.next() ? q.value(0).toInt() : 0;
}

// What the administrator's "kill the session" does: the backend ends and closes its socket.
void derruba(int pid) {
    // pg_terminate_backend only sends a signal and returns before the backend is gone, hence the
    // wait that follows.
    test::TestDatabase::Exec(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid));
    QElapsedTimer t;
    t.start();
    // Polls every 20 ms until the backend leaves the activity view. After 5 seconds it gives up
    // without reporting anything, and the caller's own checks must then tell.
    while (t.elapsed() < 5000 &&
           test::TestDatabase::Scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1").arg(pid)).toInt() > 0)
        QThread::msleep(20);
    QThread::msleep(200);  // the exit closes the socket just after the activity row goes
}

// Counts through the test's connection, so rows of a transaction still open elsewhere are not
// seen. The text is pasted between quotes, so callers pass plain words without an apostrophe.
int linhas(const QString& texto) {
    return test::TestDatabase::Scalar(
               QStringLiteral("SELECT count(*) FROM conexao_gravacao WHERE texto = '%1'").arg(texto))
        .toInt();
}

// The table stays in the database between tests, so it is created only if absent and then emptied.
// The counts of linhas depend on that.
void criaTabela() {
    test::TestDatabase::Exec(QStringLiteral("CREATE TABLE IF NOT EXISTS conexao_gravacao (id serial PRIMARY KEY, texto text)"));
    test::TestDatabase::Exec(QStringLiteral("TRUNCATE conexao_gravacao"));
}

// Goes through the program's own statement function, since that is where a lost link is noticed
// and recovered. An insert through TestDatabase would pass it by.
void insere(const QString& texto) {
    ExecutaSQLParametros(QStringLiteral("INSERT INTO conexao_gravacao (texto) VALUES (:texto)"), texto);
}

}  // namespace

// ---- opening ----

TEST_F(Conexao, FirstStartWithoutConfigAsksForTheServerFirstAndCancelEndsWithTheNotice) {
    // No settings were written, so the server name is empty and the constructor has to ask for it
    // before it can try anything.
    int perguntas = 0;
    TdmConexao::SetPerguntaServidor([&] {
        ++perguntas;
        // The check runs inside the callback, at the moment of the question. Looking at the list
        // afterwards could not tell which window came first.
        EXPECT_TRUE(dialogos.Requests().isEmpty()) << "the server dialog must come before any other window";
        return Dialog::Sistema::mrCancel;
    });
    dialogos.AllowNotices();
    EXPECT_THROW(TdmConexao dm, EAbort);
    EXPECT_EQ(perguntas, 1);
    const auto m = modais();
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0].kind, Kind::Notice);
    EXPECT_EQ(m[0].title, kInstrucoes);
    // The server name after "SERVIDOR:" is blank because none was configured, and the reason is
    // the cancelled dialog rather than a text from the database.
    EXPECT_EQ(m[0].text, QStringLiteral("Desculpe houve um erro na tentativa de conexão:\r\n\r\nSERVIDOR: \r\n\r\nMotivo: "
                                        "Operação cancelada\r\n\r\nTente abrir o sistema novamente !"));
    EXPECT_TRUE(encerrou());
    // A destructor does not run for an object whose constructor threw, so the constructor itself
    // has to leave no trace of the unfinished module.
    EXPECT_FALSE(IsDmConexaoCriado());
}

TEST_F(Conexao, FirstStartConnectsWithWhatTheServerDialogSaved) {
    const test::DbParams p = test::TestDatabase::Params();
    configura({{"USUARIO", p.user}});  // the file exists, the server is still empty
    // Plays the user filling in the dialog: the values are saved through the same class and mrOk
    // is returned only if the save succeeded. The constructor must then go on with the new values,
    // without a restart.
    TdmConexao::SetPerguntaServidor([&] {
        TDadosServidor d;
        d.Servidor = p.host;
        d.Banco = p.database;
        d.Senha = QStringLiteral("segredo");
        d.Porta = QString::number(p.port);
        return TServidorDados::Grava(d) == TServidorDados::TResultado::Gravado ? Dialog::Sistema::mrOk
                                                                               : Dialog::Sistema::mrCancel;
    });
    TdmConexao dm;
    ASSERT_TRUE(dm.conexao().isOpen());
    EXPECT_EQ(test::TestDatabase::Scalar(QStringLiteral("SELECT 1")).toInt(), 1);
    // Asks the server itself for the database name through MainDatabase, which shows that the
    // connection used by the rest of the program is the one just opened on the saved settings.
    QSqlQuery q(MainDatabase());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT current_database()")) && q.next());
    EXPECT_EQ(q.value(0).toString(), p.database);
    // The connection holds the password in clear while the file holds it enciphered. The next
    // check deciphers the stored text to show that both are the same password.
    EXPECT_EQ(dm.conexao().password(), QStringLiteral("segredo"));
    EXPECT_EQ(TdmConexao::Crypt(QStringLiteral("D"), senhaGuardada()), QStringLiteral("segredo"));
    EXPECT_TRUE(modais().isEmpty());
}

TEST_F(Conexao, InstallationDefaultPasswordIsUsedThenStoredEnciphered) {
    // Both values are written to the file in clear, as an installation would leave them. The
    // opening must accept them as they are and not try to decipher them.
    for (const QString& padrao : {QStringLiteral("tumbleak"), QStringLiteral("735")}) {
        SCOPED_TRACE(padrao.toStdString());
        configuraBanco(padrao);
        QString primeira;
        {
            // This block ends the first module before the second one is built, so the second
            // opening really starts from the file.
            TdmConexao dm;
            EXPECT_EQ(dm.conexao().password(), padrao);
            // Read while the first module still lives, so the password is replaced during the
            // opening and not when the module closes.
            primeira = senhaGuardada();
            EXPECT_NE(primeira, padrao);
            EXPECT_EQ(TdmConexao::Crypt(QStringLiteral("D"), primeira), padrao);
        }
        TdmConexao dm;  // the next start deciphers what the first stored
        EXPECT_EQ(dm.conexao().password(), padrao);
        // The same password gives another stored text, so code must compare passwords after
        // deciphering and not by their stored form.
        EXPECT_NE(senhaGuardada(), primeira) << "a new start value at every connect";
    }
    EXPECT_TRUE(modais().isEmpty());
}

TEST_F(Conexao, TheConnectionAsksForTlsWithinTheConfiguredModes) {
    // Neither key has been written yet, so these are the defaults: TLS if the server offers it,
    // and a wait of 15 seconds.
    EXPECT_EQ(TdmConexao::OpcoesConexao(), QStringLiteral("sslmode=prefer;connect_timeout=15"));
    // The mode is recognised whatever its case and goes out in lower case, the spelling libpq
    // expects.
    configura({{"SSLMODE", QStringLiteral("Verify-Full")}, {"TEMPO_LIMITE_CONEXAO", QStringLiteral("5")}});
    EXPECT_EQ(TdmConexao::OpcoesConexao(), QStringLiteral("sslmode=verify-full;connect_timeout=5"));
    // A value that is no mode cannot add options of its own to the connect string.
    configura({{"SSLMODE", QStringLiteral("disable host=evil")}, {"TEMPO_LIMITE_CONEXAO", QStringLiteral("0")}});
    // A text that is not exactly a known mode falls back to prefer as a whole, so its extra words
    // vanish too. A limit of 0 is raised to 1, because libpq takes zero as waiting without end.
    EXPECT_EQ(TdmConexao::OpcoesConexao(), QStringLiteral("sslmode=prefer;connect_timeout=1"));
}

TEST_F(Conexao, TraceSwitchedOffOnOneStationReachesTheWholeEstablishment) {
    test::TestDatabase::Exec(QStringLiteral("DELETE FROM empresas"));
    // Both companies start with the log on, so a count of 2 at zero further down can only come
    // from the opening.
    test::TestDatabase::Exec(QStringLiteral("INSERT INTO empresas (emp_001, log_sql) VALUES (1, 1), (2, 1)"));
    configuraBanco();
    // A 0 in the station's own file is an order to switch the log off. The opening carries it to
    // the company rows and then replaces the key.
    TConfigIni::GravaInteger(QStringLiteral("GERAL"), QStringLiteral("GRAVA_LOG_SQL"), 0);
    {
        TdmConexao dm;
        EXPECT_EQ(dm.Trace().HabilitaLog(), 0);
        EXPECT_FALSE(dm.Trace().IsAtivo());
    }
    EXPECT_EQ(test::TestDatabase::Scalar(QStringLiteral("SELECT count(*) FROM empresas WHERE log_sql = 0")).toInt(), 2);
    // The default passed here is 1, so reading -1 shows that the key was really rewritten. Left at
    // 0, it would switch the log off again at every start.
    EXPECT_EQ(TConfigIni::LeInteger(QStringLiteral("GERAL"), QStringLiteral("GRAVA_LOG_SQL"), 1), -1);
    // The key now follows the company setting.
    test::TestDatabase::Exec(QStringLiteral("UPDATE empresas SET log_sql = 1"));
    // With the key at -1 the opening no longer touches the rows and takes their value, now 1, so
    // the trace becomes active.
    TdmConexao dm;
    EXPECT_EQ(dm.Trace().HabilitaLog(), 1);
    EXPECT_TRUE(dm.Trace().IsAtivo());
    // The rows belong to a table shared with other tests of this database, so they are removed
    // again.
    test::TestDatabase::Exec(QStringLiteral("DELETE FROM empresas"));
}

// ---- a server that cannot be reached ----

TEST(ConexaoErros, ClassifiesTheServersAndTheDataAccessPacksTexts) {
    // The start of a text is not enough to choose the class. "connection to server ... failed"
    // opens texts of three classes here: refused or no route gives ecNaoConecta, "timeout expired"
    // gives ecTempoEsgotado and "starting up" gives ecIniciando. In the same way "Socket Error #"
    // occurs with a refusal and with a timeout, so the more specific wording has to win.
    const struct {
        const char* texto;
        TErroConexao esperado;
    } casos[] = {
        {"Cannot connect to server on host 'caixa01':\r\nSocket Error # 10061", TErroConexao::ecNaoConecta},
        {"Unknown host 'caixa01'", TErroConexao::ecNaoConecta},
        {"connection to server at \"127.0.0.1\", port 5999 failed: Connection refused\n\tIs the server running on that "
         "host and accepting TCP/IP connections?",
         TErroConexao::ecNaoConecta},
        {"could not translate host name \"caixa01\" to address: Name or service not known", TErroConexao::ecNaoConecta},
        {"connection to server at \"10.0.0.9\", port 5432 failed: No route to host", TErroConexao::ecNaoConecta},
        {"Socket Error # 10060\r\nConnection timed out.", TErroConexao::ecTempoEsgotado},
        {"connection to server at \"10.0.0.9\", port 5432 failed: timeout expired", TErroConexao::ecTempoEsgotado},
        {"connection to server at \"127.0.0.1\", port 5432 failed: FATAL:  the database system is starting up",
         TErroConexao::ecIniciando},
        {"FATAL: the database system is not yet accepting connections", TErroConexao::ecIniciando},
        {"FATAL: the database system is in recovery mode", TErroConexao::ecIniciando},
        {"FATAL:  password authentication failed for user \"postgres\"", TErroConexao::ecOutro},
        {"FATAL:  database \"ZUNFO\" does not exist", TErroConexao::ecOutro},
        {"Operation aborted", TErroConexao::ecOutro},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TdmConexao::ClassificaErro(QString::fromUtf8(c.texto)), c.esperado) << c.texto;
    // Spaces around the name and its case do not matter. Only these spellings count as this
    // computer.
    for (const char* local : {"localhost", " LocalHost ", "127.0.0.1"}) EXPECT_TRUE(TdmConexao::IsServidorLocal(QString::fromLatin1(local)));
    // Another loopback address is not taken as local, and neither is an empty name.
    for (const char* remoto : {"127.0.0.2", "servidor", ""}) EXPECT_FALSE(TdmConexao::IsServidorLocal(QString::fromLatin1(remoto)));
}

TEST_F(Conexao, EachUnreachableServerGetsItsOwnNoticeAndEndsEveryInstance) {
    // Created before the table because a row asks for its port. It lives through the whole loop
    // and answers that the server is still starting.
    test::FakePgServer iniciando(test::FakePgServer::Modo::Iniciando);
    // Each row is one full opening that fails. It gives the server to try, the answers of the user
    // and of the service, and what must be seen afterwards: the notice, the number of service
    // starts and the later windows.
    const struct {
        const char* nome;
        QString servidor;
        int porta;
        int respostaServidor;  // -1: the server dialog must not open
        bool serviceInicia;
        const char* inicioAviso;
        const char* trechoAviso;
        int iniciosServico;
        QStringList depois;  // titles of the dialogs after the notice
    } casos[] = {
        {"unknown host, the dialog cancelled", QStringLiteral("host-inexistente.invalid"), 5432, Dialog::Sistema::mrCancel,
         true, "Houve um problema ao conectar-se com o banco de dados. Verifique:",
         "O servidor \"host-inexistente.invalid\" está ligado", 0, {QStringLiteral("MENSAGEM DO SISTEMA")}},
        {"unknown host, the dialog confirmed on the database's computer", QStringLiteral("host-inexistente.invalid"), 5432,
         Dialog::Sistema::mrOk, true, "Houve um problema ao conectar-se com o banco de dados. Verifique:",
         "confirme na próxima tela", 1, {QStringLiteral("MENSAGEM DO SISTEMA")}},
        {"stopped local server", QStringLiteral("127.0.0.1"), test::PortaFechada(), -1, true,
         "Erro ao conectar-se com o banco de dados, possíveis motivos:",
         "INSTRUÇÕES PARA CORREÇÃO: \r\n\r\n1 - Pressione a tecla \"ESC\" para fechar \r\n\r\n2 - Em seguida o sistema "
         "tentará iniciar o serviço de banco de dados (Postgres) deste computador e será fechado\r\n\r\n3 - Ao final tente "
         "abrir novamente o sistema",
         1, {}},
        {"stopped local server whose service does not start", QStringLiteral("127.0.0.1"), test::PortaFechada(), -1, false,
         "Erro ao conectar-se com o banco de dados, possíveis motivos:", "(Postgres) não está funcionando", 1,
         {QStringLiteral("ERRO AO INICIAR O SERVIDOR !")}},
        {"server starting", QStringLiteral("127.0.0.1"), iniciando.Porta(), -1, true,
         "Seu servidor está iniciando, tente abrir o sistema novamente em alguns segundos.", "reinicie o computador", 0, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The rows share one fixture, so requests, ended pids and service starts are cleared for
        // each of them. Otherwise the counts of one row would add to those of the next.
        dialogos.Clear();
        dialogos.AllowNotices();
        processos.terminados.clear();
        servicos.iniciados = 0;
        servicos.inicia = c.serviceInicia;
        // Puts the working configuration back first, since the earlier row left its own server and
        // port in the file. The next line then changes only those two keys.
        configuraBanco();
        configura({{"SERVIDOR", c.servidor}, {"PORTA", QString::number(c.porta)}});
        TdmConexao::SetPerguntaServidor([&] {
            // A row marked -1 must not reach the question, so the check fails as soon as the
            // callback runs. The other rows return the button the user is meant to press.
            EXPECT_GE(c.respostaServidor, 0) << "the server dialog was not expected";
            return c.respostaServidor;
        });
        EXPECT_THROW(TdmConexao dm, EAbort);
        const auto m = modais();
        // One notice plus the later titles of the row, so an unknown host gives 1 + 1 = 2 windows
        // and a stopped local server 1 + 0 = 1. It is an ASSERT because the lines below index the
        // list.
        ASSERT_EQ(m.size(), 1 + c.depois.size());
        EXPECT_EQ(m[0].kind, Kind::Notice);
        EXPECT_EQ(m[0].title, kInstrucoes);
        EXPECT_TRUE(m[0].text.startsWith(QString::fromUtf8(c.inicioAviso))) << m[0].text.toStdString();
        EXPECT_TRUE(m[0].text.contains(QString::fromUtf8(c.trechoAviso))) << m[0].text.toStdString();
        for (int i = 0; i < c.depois.size(); ++i) EXPECT_EQ(m[1 + i].title, c.depois[i]);
        // A stopped local server leads to one attempt to start the service, even when that attempt
        // fails. A server that is already starting must be left alone, so its row expects 0.
        EXPECT_EQ(servicos.iniciados, c.iniciosServico);
        EXPECT_TRUE(encerrou());
    }
}

TEST_F(Conexao, TimeoutOnAWorkstationWarnsAndGoesOnWithoutConnection) {
    // This server accepts the link and then stays silent, so nothing but the configured limit ends
    // the wait. The limit of 2 seconds below keeps the test short.
    test::FakePgServer mudo(test::FakePgServer::Modo::Mudo);
    configuraBanco();
    configura({{"SERVIDOR", QStringLiteral("127.0.0.1")}, {"PORTA", QString::number(mudo.Porta())},
               {"TEMPO_LIMITE_CONEXAO", QStringLiteral("2")}});
    // The address is this computer's, yet with the flag off the opening must take the
    // workstation's path and not try to repair a database here.
    TConfigIni::GravaBoolean(QStringLiteral("GERAL"), QStringLiteral("COMPUTADOR_SERVIDOR"), false);
    dialogos.Answer(Dialog::Sistema::mrYes);
    // The constructor returns normally here, unlike in the tests that expect EAbort. The caller
    // gets a module whose connection is closed, which the last checks confirm.
    TdmConexao dm;
    const auto m = modais();
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0].kind, Kind::Dialog);
    EXPECT_EQ(m[0].title, QStringLiteral("ERRO CONEXÃO BANCO DE DADOS"));
    EXPECT_EQ(m[0].text, QStringLiteral("Verifique se o sistema está abrindo normal no Servidor !"));
    EXPECT_FALSE(dm.conexao().isOpen());
    EXPECT_TRUE(processos.terminados.isEmpty());
}

TEST_F(Conexao, TimeoutOnTheDatabasesComputerRenamesOnlyALockNoLiveServerHolds) {
    test::FakePgServer mudo(test::FakePgServer::Modo::Mudo);
    // The dump program names the server's folders: .../bin/pg_dump -> .../data/postmaster.pid
    home.Write(QStringLiteral("pg/bin/pg_dump"), "#!/bin/sh\n");
    // The first line of this lock file is the pid of the server that holds it. The number must
    // match the one put in the list of live processes below.
    home.Write(QStringLiteral("pg/data/postmaster.pid"), "31337\n/pg/data\n");
    TClientDataSet cds;
    const QString xml = home.File(QStringLiteral("CONF/CONFIGURACAO.XML"));
    QDir().mkpath(home.File(QStringLiteral("CONF")));
    AbreConfiguracaoXMLParaGravar(cds, xml);
    // Stores the path of the dump program under the record name the opening looks up. The data
    // folder with the lock is found from that path.
    cds.Append();
    cds.FieldByName(QStringLiteral("NOME")).SetValue(QStringLiteral("EDCAMINHOPGDUMP"));
    cds.FieldByName(QStringLiteral("TEXTO")).SetValue(home.File(QStringLiteral("pg/bin/pg_dump")));
    cds.Post();
    cds.SaveToFile(xml);

    // The live case must come first because it leaves the lock in place for the second round. In
    // the other order the stale lock would already be renamed and the live case would have no file
    // to protect.
    for (const bool vivo : {true, false}) {
        SCOPED_TRACE(vivo ? "the server still runs" : "a stale lock");
        dialogos.Clear();
        dialogos.AllowNotices();
        processos.terminados.clear();
        // With 31337 alive the lock belongs to a running server. With an empty set the same number
        // belongs to nobody, which makes the lock stale.
        processos.vivos = vivo ? QSet<qint64>{31337} : QSet<qint64>{};
        configuraBanco();
        configura({{"SERVIDOR", QStringLiteral("127.0.0.1")}, {"PORTA", QString::number(mudo.Porta())},
                   {"TEMPO_LIMITE_CONEXAO", QStringLiteral("2")}});
        EXPECT_THROW(TdmConexao dm, EAbort);
        const auto m = modais();
        ASSERT_EQ(m.size(), 2);
        // The windows are the same in both rounds, so only the files tell whether the lock was
        // touched.
        EXPECT_EQ(m[0].text, QStringLiteral("Houve um problema ao conectar-se com o banco de dados.\r\n\r\nO Sistema irá tentar "
                                            "corrigir o erro quando você fechar essa tela !"));
        EXPECT_EQ(m[1].text, QStringLiteral("Reinicie o COMPUTADOR para finalizar o processo !"));
        EXPECT_EQ(QFile::exists(home.File(QStringLiteral("pg/data/postmaster.pid"))), vivo);
        // The lock is renamed and not deleted: the old name is gone and exactly one file with a
        // suffix stands in the same folder.
        EXPECT_EQ(QDir(home.File(QStringLiteral("pg/data"))).entryList({QStringLiteral("postmaster_*.pid")}).size(), vivo ? 0 : 1);
        EXPECT_TRUE(encerrou());
    }
}

TEST_F(Conexao, TestarConexaoTellsTheOutcomeAndAFailureEndsTheProgram) {
    configuraBanco();
    dialogos.AllowNotices();
    {
        TdmConexao dm;
        dm.TestarConexao();
        ASSERT_EQ(modais().size(), 1);
        EXPECT_EQ(modais()[0].text, QStringLiteral("Conectado com sucesso !"));
        EXPECT_FALSE(Aplicacao::IsTerminoSolicitado());

        dialogos.Clear();
        dialogos.AllowNotices();
        // Only the file changes here; the module still has its working connection. The test must
        // therefore read the settings again, or it would report the old link as good.
        configura({{"PORTA", QString::number(test::PortaFechada())}});
        dm.TestarConexao();
        const auto m = modais();
        ASSERT_EQ(m.size(), 1);
        EXPECT_EQ(m[0].title, QStringLiteral("ERRO DE CONEXÃO BANCO DE DADOS"));
        EXPECT_TRUE(m[0].text.contains(QStringLiteral("O servidor ") + test::TestDatabase::Params().host +
                                       QStringLiteral(" está ligado")));
        // The failure asks the program to end through the flag and kills no process, unlike a
        // failed opening. The caller still gets control back.
        EXPECT_TRUE(Aplicacao::IsTerminoSolicitado());
        EXPECT_TRUE(processos.terminados.isEmpty());
    }
    // Without the settings it says so and asks for the server first.
    Aplicacao::LimpaTermino();
    dialogos.Clear();
    dialogos.AllowNotices();
    // Takes the whole file away, so the next test of the connection finds no settings at all.
    QFile::remove(TConfigIni::ArquivoConfig());
    int perguntas = 0;
    TdmConexao::SetPerguntaServidor([&] {
        ++perguntas;
        return Dialog::Sistema::mrCancel;
    });
    // Built with false, the module does not open the main connection or ask for the server. The
    // question and both notices therefore come from TestarConexao.
    TdmConexao dm(false);
    dm.TestarConexao();
    const auto m = modais();
    // First the missing file is announced, then the server is asked for once. The refusal leads to
    // the error window and to the request to end.
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[0].title, QStringLiteral("ALERTA"));
    EXPECT_EQ(m[0].text, QStringLiteral("Arquivo de Configuração não encontrado !"));
    EXPECT_EQ(m[1].title, QStringLiteral("ERRO DE CONEXÃO BANCO DE DADOS"));
    EXPECT_EQ(perguntas, 1);
    EXPECT_TRUE(Aplicacao::IsTerminoSolicitado());
}

TEST_F(Conexao, SatStationThatCannotBeReachedOnlyWarns) {
    // The address and port of this second connection have a section of their own, so they can fail
    // without touching the settings of the main database.
    configura({{"HOSTNAME", QStringLiteral("127.0.0.1")}, {"PORTA_SERVIDOR_SAT", QString::number(test::PortaFechada())}},
              QStringLiteral("SAT"));
    dialogos.AllowNotices();
    TdmConexao dm(false);
    dm.doConectarServidorSAT();
    const auto m = modais();
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0].title, QStringLiteral("ERRO AO ACESSAR SERVIDOR SAT !"));
    EXPECT_EQ(m[0].text, QStringLiteral("NÃO FOI POSSÍVEL ACESSAR O SERVIDOR SAT REMOTAMENTE \"127.0.0.1\""));
    // The failure leaves only this connection closed: no exception comes out and no instance is
    // ended, because the program can work without it.
    EXPECT_FALSE(dm.ConexaoServidorSAT().isOpen());
    EXPECT_TRUE(processos.terminados.isEmpty());
}

TEST_F(Conexao, ServicesConsoleShowsTheStateOrEndsOnFailure) {
    TdmConexao dm(false);
    dialogos.AllowNotices();
    // While the service answers, its state is shown as a plain notice and the call returns.
    dm.doAbriServicoWindows();
    ASSERT_EQ(modais().size(), 1);
    EXPECT_EQ(modais()[0].text, QStringLiteral("pg_ctl: server is running"));
    servicos.inicia = false;
    // The same call now ends every instance and raises EAbort, so code after it does not run when
    // the service cannot be started.
    EXPECT_THROW(dm.doAbriServicoWindows(), EAbort);
    EXPECT_EQ(modais().last().title, QStringLiteral("ERRO AO INICIAR O SERVIDOR !"));
    EXPECT_TRUE(encerrou());
}

TEST_F(Conexao, KillTaskEndsEveryMatchingProcessAndThisOneLast) {
    TdmConexao dm(false);
    // A bare name matches whatever its case, and a full path picks only the process started from
    // it. The result tells whether something matched, not how many: "zunfo" ends two processes and
    // still returns 1. A longer name and an empty one match nothing.
    const struct {
        const char* nome;
        QList<qint64> terminados;
        int resultado;
    } casos[] = {
        {"zunfo", {77, test::FakeProcessos::PidProprio}, 1},
        {"ZUNFO", {77, test::FakeProcessos::PidProprio}, 1},
        {"/opt/zunfo/zunfo", {test::FakeProcessos::PidProprio}, 1},
        // The same program whether or not its name carries the Windows extension.
        {"zunfo.exe", {77, test::FakeProcessos::PidProprio}, 1},
        {"zunfo2", {}, 0},
        {"", {}, 0},
    };
    for (const auto& c : casos) {
        processos.terminados.clear();
        EXPECT_EQ(dm.doKillTask(QString::fromLatin1(c.nome)), c.resultado) << c.nome;
        EXPECT_EQ(processos.terminados, c.terminados) << c.nome;
    }
}

// ---- lost link ----

class ConexaoPerdida : public Conexao {
protected:
    // A skip in the base SetUp leaves only that function, so it has to be tested here before the
    // database is touched. The module opens after its settings are written, and the windows of the
    // opening are cleared so that the tests count only what the loss causes.
    void SetUp() override {
        Conexao::SetUp();
        if (IsSkipped()) return;
        criaTabela();
        configuraBanco();
        dialogos.AllowNotices();
        dm = std::make_unique<TdmConexao>();
        ASSERT_TRUE(dm->conexao().isOpen());
        dialogos.Clear();
        dialogos.AllowNotices();
    }
    // The module goes first, while the settings and fakes it was built with still exist.
    void TearDown() override {
        dm.reset();
        Conexao::TearDown();
    }
    // Held by pointer because it can only be built in SetUp, after the table and the configuration
    // are ready.
    std::unique_ptr<TdmConexao> dm;
};

TEST_F(ConexaoPerdida, NextStatementReconnectsRunsOnceAndTheNoticeShowsOnce) {
    insere(QStringLiteral("antes"));
    const int pid = pidSessao(dm->conexao());
    derruba(pid);

    // Nothing has told the module about the loss. This statement finds the link dead, opens a new
    // session and then runs there, without the caller seeing an error.
    insere(QStringLiteral("depois"));
    EXPECT_NE(pidSessao(dm->conexao()), pid);
    // Exactly one row: 0 would mean the statement was dropped, 2 that it ran again after it had
    // already been written.
    EXPECT_EQ(linhas(QStringLiteral("depois")), 1);

    // The waiting window must name the server and the number of the attempt. The first attempt is
    // enough here because the server itself is still up.
    bool esperou = false;
    for (const DialogRequest& r : dialogos.Requests())
        if (r.kind == Kind::WaitShow)
            esperou = esperou || r.text == QStringLiteral("Perda de conexão com o Servidor %1, tentando reconexão ... 1")
                                               .arg(test::TestDatabase::Params().host);
    EXPECT_TRUE(esperou);
    EXPECT_FALSE(IsWaitMessageOpen());
    EXPECT_EQ(avisosRecuperacao(), 1);
    EXPECT_EQ(dm->Reconectar(), 1);
    EXPECT_FALSE(dm->MensagemConexao());

    insere(QStringLiteral("mais"));
    // The count stays at 1, so the notice belongs to the recovery and does not return with the
    // next statement.
    EXPECT_EQ(avisosRecuperacao(), 1);
    EXPECT_EQ(linhas(QStringLiteral("antes")) + linhas(QStringLiteral("depois")) + linhas(QStringLiteral("mais")), 3);
}

TEST_F(ConexaoPerdida, AStatementWhoseAnswerWasLostIsReportedNotRepeated) {
    const int pid = pidSessao(dm->conexao());
    // The session must be killed while its statement is running, and the main thread is blocked in
    // that statement, so a second thread does it.
    std::thread administrador([pid] {
        // A Qt database connection may be used only in the thread that created it, so this thread
        // opens its own under a unique name.
        const QString nome = QStringLiteral("administrador_") + QUuid::createUuid().toString(QUuid::Id128);
        {
            // The query and the connection must be gone before removeDatabase, which otherwise
            // warns that the connection is still in use. This block ends them in time.
            QSqlDatabase db = test::TestDatabase::Connection(nome);
            if (db.isOpen()) {
                QSqlQuery q(db);
                // Up to 250 looks 20 ms apart, about 5 seconds, until the server shows the
                // statement as running. A kill before that would be an ordinary loss between
                // statements, which is recovered silently.
                for (int i = 0; i < 250; ++i) {
                    // The pid filter matters because this query contains the same word and would
                    // otherwise find itself. QString::arg leaves the doubled percent signs alone
                    // and LIKE reads them like single ones.
                    q.exec(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1 AND query LIKE '%%pg_sleep%%'").arg(pid));
                    if (q.next() && q.value(0).toInt() > 0) break;
                    QThread::msleep(20);
                }
                QThread::msleep(100);
                q.exec(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid));
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(nome);
    });
    try {
        // The pause inside the insert keeps it running long enough to be killed, so it was sent
        // but its answer does not arrive.
        ExecutaSQL(QStringLiteral("INSERT INTO conexao_gravacao (texto) SELECT 'durante' FROM pg_sleep(5)"));
        ADD_FAILURE() << "the statement should have failed";
    } catch (const EDatabaseError& e) {
        // The program cannot know whether the server finished the work, so it must say so instead
        // of choosing for the user.
        EXPECT_TRUE(e.message().contains(QStringLiteral("pode ter sido gravada ou não"))) << e.message().toStdString();
    }
    administrador.join();
    // The kill undid the insert, so a row here could only come from a second run.
    EXPECT_EQ(linhas(QStringLiteral("durante")), 0) << "a lost answer must never be run again";
    // The link is restored even though the statement is given up, and the insert that follows
    // works as usual.
    EXPECT_EQ(avisosRecuperacao(), 1);
    insere(QStringLiteral("depois"));
    EXPECT_EQ(linhas(QStringLiteral("depois")), 1);
}

TEST_F(ConexaoPerdida, ATransactionTheLossUndidIsReportedAndNothingOfItIsWritten) {
    try {
        // The guard is declared inside the try block, so the exception ends it before the rows are
        // counted.
        TTransacao t(dm->conexao());
        insere(QStringLiteral("primeira"));
        derruba(pidSessao(dm->conexao()));
        // The first insert vanished with the old session. Running this one on a new session would
        // write half of the work on its own, so it must fail and name the transaction.
        insere(QStringLiteral("segunda"));
        t.Commit();
        ADD_FAILURE() << "the second statement should have failed";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("transação"))) << e.message().toStdString();
    }
    // Neither row may exist: the first was undone by the server and the second was not run.
    EXPECT_EQ(linhas(QStringLiteral("primeira")) + linhas(QStringLiteral("segunda")), 0);
    EXPECT_EQ(avisosRecuperacao(), 1);
    insere(QStringLiteral("depois"));
    EXPECT_EQ(linhas(QStringLiteral("depois")), 1);
}

TEST_F(ConexaoPerdida, AServerThatStaysDownEndsTheAttemptsWithAnError) {
    test::FakeClock relogio;  // the pauses between attempts
    configura({{"PORTA", QString::number(test::PortaFechada())}, {"TENTATIVAS_RECONEXAO", QStringLiteral("3")}});
    QSqlDatabase db = dm->conexao();
    // QSqlDatabase is a handle to a shared connection, so the port set through this copy is also
    // the one the module will use when it opens again.
    db.setPort(TConfigIni::LeInteger(kConexao, QStringLiteral("PORTA"), 0));  // the server moved away
    derruba(pidSessao(db));
    EXPECT_THROW(insere(QStringLiteral("perdida")), EDatabaseError);
    // Each attempt shows the waiting window once, so counting these windows gives the number of
    // attempts, which must equal the configured 3.
    int tentativas = 0;
    for (const DialogRequest& r : dialogos.Requests())
        if (r.kind == Kind::WaitShow) ++tentativas;
    EXPECT_EQ(tentativas, 3);
    EXPECT_FALSE(IsWaitMessageOpen());
    // The notice tells of a recovery, so it must not appear when every attempt failed.
    EXPECT_EQ(avisosRecuperacao(), 0);
    // Once the server is back the next statement recovers.
    db.setPort(test::TestDatabase::Params().port);
    // The file still names the closed port, so this success shows that the recovery uses the
    // settings of the connection itself. Giving up earlier did not block later attempts.
    insere(QStringLiteral("volta"));
    EXPECT_EQ(linhas(QStringLiteral("volta")), 1);
    EXPECT_EQ(avisosRecuperacao(), 1);
}
