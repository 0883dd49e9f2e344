// The maintenance tools against real servers: the local network range written into the
// pg_hba.conf of a second throwaway cluster that the test starts (and the server reloaded),
// and the print queues emptied on the loopback IPP spooler.
#include "ArquivosTeste.h"
#include "ConfiguracaoBanco.h"

#include "admin/uFerramentasManutencao.h"
#include "admin/uManutencaoBanco.h"
#include "core/uServicosMenu.h"
#include "platform/uZOReSpooler.h"
#include "support/SpoolerFalso.h"

#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>

#include <pwd.h>
#include <unistd.h>

using namespace zunfo;
using namespace zunfo::admin;
using namespace zunfo::test;

namespace {

// A PostgreSQL cluster of its own on a free port, run by postgres when the test is root.
class ClusterDescartavel {
public:
    // Creates, configures and starts the cluster in one go. It throws nothing: on failure Ok() is
    // false and Erro() holds the output of the program that failed, so callers must check Ok()
    // before using the port.
    explicit ClusterDescartavel(const QString& bin) : m_bin(bin) {
        QTcpServer livre;
        // Listening on port 0 makes the system choose a free port. The number is read before
        // close(), because serverPort() gives 0 once the socket no longer listens, and the socket
        // is closed so that PostgreSQL can bind the port.
        livre.listen(QHostAddress::LocalHost, 0);
        m_porta = livre.serverPort();
        livre.close();
        m_dados = m_dir.filePath(QStringLiteral("data"));
        // QTemporaryDir creates its folder for the owner alone; the wider mode lets other accounts
        // enter and read it.
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther |
                                                QFile::ReadGroup | QFile::ExeGroup);
        // The folder changes owner before initdb runs, because initdb then runs as postgres and
        // has to create the data folder inside it.
        dono(m_dir.path());
        // With trust the superuser postgres needs no password, which is how the fixture connects.
        m_ok = roda(QStringLiteral("initdb"), {QStringLiteral("-D"), m_dados, QStringLiteral("-U"), QStringLiteral("postgres"),
                                               QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("-E"), QStringLiteral("UTF8")});
        // Without a data folder there is nothing to configure or start. m_iniciado stays false, so
        // the destructor does not try to stop a server.
        if (!m_ok) return;
        // the lines the tool works on: local socket, the IPv4 loopback (trust) and IPv6
        QFile hba(m_dados + QStringLiteral("/pg_hba.conf"));
        // Replaces the file that initdb wrote by a known one, so the tests can compare exact text.
        // It happens before the start, so the server loads these lines from the beginning.
        hba.open(QIODevice::WriteOnly | QIODevice::Truncate);
        hba.write("# TYPE  DATABASE        USER            ADDRESS                 METHOD\n"
                  "local   all             all                                     trust\n"
                  "host    all             all             127.0.0.1/32            trust\n"
                  "host    all             all             ::1/128                 trust\n");
        hba.close();
        // Mode 0640 and, under root, the owner postgres: the server must still be able to read the
        // file, and a test expects both to survive the tool's rewriting.
        QFile::setPermissions(hba.fileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        dono(hba.fileName());
        // -w makes pg_ctl wait until the server accepts connections, so the fixture can connect at
        // once. -k puts the socket in the temporary folder, away from the one of any installed
        // server, and just the IPv4 loopback is listened on.
        m_ok = roda(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), m_dados, QStringLiteral("-w"), QStringLiteral("-l"),
                                               m_dir.filePath(QStringLiteral("server.log")), QStringLiteral("-o"),
                                               QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1").arg(m_porta).arg(m_dir.path()),
                                               QStringLiteral("start")});
        m_iniciado = m_ok;
    }
    // The server is stopped here, before the members are destroyed, because m_dir deletes the
    // folder the server works in. An immediate stop skips the final checkpoint, which is fine for
    // data about to be deleted.
    ~ClusterDescartavel() {
        if (m_iniciado) roda(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), m_dados, QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("stop")});
    }
    bool Ok() const { return m_ok; }
    int Porta() const { return m_porta; }
    QString Hba() const { return m_dados + QStringLiteral("/pg_hba.conf"); }
    QString Erro() const { return m_erro; }

private:
    // Hands a path and what lies under it to postgres. It does nothing for an ordinary user, who
    // runs the cluster under his own account, or when no postgres account exists.
    static void dono(const QString& caminho) {
        if (::geteuid() != 0) return;
        if (const passwd* pw = ::getpwnam("postgres")) {
            QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("postgres:postgres"), caminho});
            (void)pw;
        }
    }
    // Runs one server program to its end, for at most two minutes. Under root it goes through
    // runuser, because PostgreSQL's server programs refuse to run as root. A timeout, a program
    // that does not start and a nonzero exit code all return false and leave the output in m_erro.
    bool roda(const QString& programa, const QStringList& args) {
        QProcess p;
        const QString exe = m_bin + QLatin1Char('/') + programa;
        if (::geteuid() == 0) p.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), exe} + args);
        else p.start(exe, args);
        if (!p.waitForFinished(120000) || p.exitCode() != 0) {
            m_erro = programa + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAllStandardError() + p.readAllStandardOutput());
            return false;
        }
        return true;
    }
    QString m_bin;
    QTemporaryDir m_dir;
    QString m_dados;
    int m_porta = 0;
    bool m_ok = false, m_iniciado = false;
    QString m_erro;
};

TEST(LiberaBancoRede, RangeMustBeAPrivateIPv4Network) {
    const struct {
        const char* digitada;
        const char* faixa;  // nullptr: refused
    } casos[] = {
        {"192.168.0.0/24", "192.168.0.0/24"}, {" 192.168.1.0/24 ", "192.168.1.0/24"}, {"192.168.0.7/24", "192.168.0.0/24"},
        {"10.0.0.0/8", "10.0.0.0/8"},         {"172.16.5.0/16", "172.16.0.0/16"},     {"172.31.255.10/32", "172.31.255.10/32"},
        {"0.0.0.0/0", nullptr},               {"8.8.8.0/24", nullptr},                {"abc", nullptr},
        {"", nullptr},                        {"172.32.0.0/16", nullptr},             {"192.168.0.0/7", nullptr},
        {"10.0.0.0/33", nullptr},             {"10.0.0.256/24", nullptr},             {"192.168.0.0", nullptr},
        {"192.168.0.0/24; host all all 0.0.0.0/0 trust", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitada);
        const std::optional<QString> r = TLiberaBancoRede::ValidaFaixa(QString::fromUtf8(c.digitada));
        if (c.faixa) {
            // Has to be an ASSERT: the next check dereferences r, which is undefined for an empty
            // optional.
            ASSERT_TRUE(r.has_value());
            EXPECT_EQ(r->toStdString(), c.faixa);
        } else {
            EXPECT_FALSE(r.has_value());
        }
    }
}

TEST(LiberaBancoRede, NewLineCopiesTheLoopbackLineWithAStrongMethod) {
    // One line per case: a comment, a local line and an IPv6 line, which get no copy, and three
    // IPv4 loopback lines, which do.
    const QStringList hba = {
        "# host all all 127.0.0.1/32 trust (a comment stays a comment)",
        "local   all   all                 peer",
        "host    all   all   127.0.0.1/32  trust",
        "hostssl sales app   127.0.0.1/32  md5",
        "host    all   all   127.0.0.1/32  ident map=loja",
        "host    all   all   ::1/128       trust",
    };
    const QStringList r = TLiberaBancoRede::AplicaFaixa(hba, QStringLiteral("192.168.0.0/24"));
    // Six lines become nine, each copy right below its original. trust and ident turn into
    // scram-sha-256, md5 stays, the option map=loja is kept, and type, database, user and the gaps
    // between columns are copied as they stand.
    EXPECT_EQ(r.join(QLatin1Char('\n')).toStdString(),
              QStringList({hba[0], hba[1], hba[2], "host    all   all   192.168.0.0/24  scram-sha-256", hba[3],
                           "hostssl sales app   192.168.0.0/24  md5", hba[4], "host    all   all   192.168.0.0/24  scram-sha-256 map=loja",
                           hba[5]})
                  .join(QLatin1Char('\n'))
                  .toStdString());
    // Applying the same range to the result changes nothing, so the tool can be run repeatedly
    // without piling up lines.
    EXPECT_EQ(TLiberaBancoRede::AplicaFaixa(r, QStringLiteral("192.168.0.0/24")), r);
    // no loopback line: nothing to add
    EXPECT_EQ(TLiberaBancoRede::AplicaFaixa({hba[1], hba[5]}, QStringLiteral("10.0.0.0/8")), (QStringList{hba[1], hba[5]}));
}

// The server programs (initdb, pg_ctl): $PG_BIN, else the newest installed PostgreSQL.
QString pastaServidor() {
    const QString env = qEnvironmentVariable("PG_BIN");
    if (!env.isEmpty()) return env;
    QDir raiz(QStringLiteral("/usr/lib/postgresql"));
    QStringList versoes = raiz.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Sorted as numbers, newest first: as text, "9" would come before "16". A folder name that is
    // not a whole number counts as 0 and goes to the end.
    std::sort(versoes.begin(), versoes.end(), [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
    // A version folder without initdb is passed over, since the cluster cannot be created from it.
    for (const QString& v : versoes)
        if (QFileInfo(raiz.filePath(v + QStringLiteral("/bin/initdb"))).isExecutable()) return raiz.filePath(v + QStringLiteral("/bin"));
    // Last resort: the folder of the pg_dump that the application itself finds.
    return QFileInfo(LocalizaPgDump()).path();
}

// Makes the throwaway cluster the application's main database, so the tool edits and reloads that
// server's pg_hba.conf and not the one behind the test database.
class LiberaBancoRedeServidor : public ConfiguracaoBanco {
protected:
    void SetUp() override {
        ConfiguracaoBanco::SetUp();
        pgDump = LocalizaPgDump();
        // A failed ASSERT leaves SetUp at once and the test body is skipped, but TearDown still
        // runs, so it has to cope with a cluster or connection that was never made.
        ASSERT_FALSE(pgDump.isEmpty());
        cluster = std::make_unique<ClusterDescartavel>(pastaServidor());
        ASSERT_TRUE(cluster->Ok()) << cluster->Erro().toStdString();
        // The handle is local on purpose: removeDatabase in TearDown expects that no copy of the
        // connection is still alive.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("segundo_cluster"));
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(cluster->Porta());
        db.setUserName(QStringLiteral("postgres"));
        db.setDatabaseName(QStringLiteral("postgres"));
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        SetMainDatabaseName(QStringLiteral("segundo_cluster"));
        // The tool refuses to work without a valid pg_dump path, so a good one is stored for the
        // tests that go past that check.
        TServicosMenu::GravaString(QStringLiteral("EDCAMINHOPGDUMP"), pgDump);
    }
    void TearDown() override {
        // The order matters: the main connection goes back to the test database first, then the
        // second connection is closed and removed, and after that its server is stopped.
        SetMainDatabaseName(TestDatabase::Connection().connectionName());
        // false returns the connection without opening it again.
        QSqlDatabase::database(QStringLiteral("segundo_cluster"), false).close();
        QSqlDatabase::removeDatabase(QStringLiteral("segundo_cluster"));
        cluster.reset();
        ConfiguracaoBanco::TearDown();
    }
    // Runs the tool with the question answered "yes" and a range prompt that returns faixa
    // immediately.
    bool libera(const QString& faixa) {
        responder.Answer(6);
        return TLiberaBancoRede::Executa(QString(), [faixa] { return std::optional<QString>(faixa); });
    }
    // pg_hba_file_rules shows the file as it is on disk, with a message for each line the server
    // cannot parse. A query that fails gives -1, so it cannot pass for "no errors".
    int errosNoServidor() const {
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("segundo_cluster")));
        q.exec(QStringLiteral("SELECT count(*) FROM pg_hba_file_rules WHERE error IS NOT NULL"));
        return q.next() ? q.value(0).toInt() : -1;
    }
    QString pgDump;
    std::unique_ptr<ClusterDescartavel> cluster;
};

TEST_F(LiberaBancoRedeServidor, TwoRunsAddOneScramLineAndTheServerAcceptsIt) {
    const QFileInfo antes(cluster->Hba());
    ASSERT_TRUE(libera(QStringLiteral("192.168.0.0/24"))) << responder.LastText().toStdString();
    EXPECT_EQ(responder.Modal().front().title, QStringLiteral("CONFIRMAÇÃO"));
    EXPECT_EQ(responder.Modal().front().text, QStringLiteral("Deseja liberar o acesso ao Banco de Dados em Rede ?"));
    EXPECT_EQ(responder.LastTitle(), QStringLiteral("MENSAGEM DO SISTEMA"));
    EXPECT_EQ(responder.LastText(), QStringLiteral("Banco de Dados liberado em rede com sucesso !"));
    ASSERT_TRUE(libera(QStringLiteral("192.168.0.9/24")));
    const QByteArray depois = LeArquivo(cluster->Hba());
    EXPECT_EQ(depois.count("192.168.0.0/24"), 1);
    // The new line stands between the IPv4 and the IPv6 loopback lines. The gap of twelve blanks
    // is copied from the original, so the method column is not realigned.
    EXPECT_TRUE(depois.contains("host    all             all             192.168.0.0/24            scram-sha-256\n"
                                "host    all             all             ::1/128                 trust\n"));
    EXPECT_EQ(errosNoServidor(), 0);
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("segundo_cluster")));
    // The view keeps address and netmask in separate columns, hence no "/24" here.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT auth_method FROM pg_hba_file_rules WHERE address = '192.168.0.0'")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("scram-sha-256"));
    const QFileInfo agora(cluster->Hba());
    EXPECT_EQ(agora.permissions(), antes.permissions());
    EXPECT_EQ(agora.ownerId(), antes.ownerId());
    // No working copy with this suffix may stay beside the real file.
    EXPECT_FALSE(QFileInfo::exists(cluster->Hba() + QStringLiteral(".novo")));
}

TEST_F(LiberaBancoRedeServidor, RefusalsAndChecksLeaveTheFileAlone) {
    const QByteArray original = LeArquivo(cluster->Hba());
    for (const char* faixa : {"0.0.0.0/0", "8.8.8.0/24", "abc"}) {
        SCOPED_TRACE(faixa);
        responder.Clear();
        EXPECT_FALSE(libera(QString::fromLatin1(faixa)));
        EXPECT_EQ(responder.LastTitle(), QStringLiteral("ERRO"));
        // Just the beginning is compared: the message quotes the range as typed and may go on with
        // an explanation.
        EXPECT_TRUE(responder.LastText().startsWith(QStringLiteral("Faixa de endereços inválida: \"%1\".").arg(QLatin1String(faixa))));
        EXPECT_EQ(LeArquivo(cluster->Hba()), original);
    }
    // A null pgDump stands for the real path and "" for none configured. Each row breaks a single
    // condition, so the message belongs to that check.
    const struct {
        const char* caso;
        bool servidor;
        const char* pgDump;
        const char* texto;
    } checagens[] = {
        {"not the server", false, nullptr, "Esse computador não é o SERVIDOR !"},
        {"no pg_dump", true, "", "Informe o caminho do aplicativo de Backup \"pg_dump.exe\" !"},
        {"pg_dump missing", true, "/nao/existe/bin/pg_dump", "Caminho de instalação do PostgreSQL não encontrado !"},
    };
    for (const auto& c : checagens) {
        SCOPED_TRACE(c.caso);
        responder.Clear();
        TConfigIni::GravaBoolean(QStringLiteral("GERAL"), QStringLiteral("COMPUTADOR_SERVIDOR"), c.servidor);
        TServicosMenu::GravaString(QStringLiteral("EDCAMINHOPGDUMP"), c.pgDump ? QString::fromUtf8(c.pgDump) : pgDump);
        EXPECT_FALSE(TLiberaBancoRede::Executa(QString(), [] { return std::optional<QString>(QStringLiteral("192.168.0.0/24")); }));
        // A single dialog, the error: these checks come before the question, which is why no
        // answer is scripted.
        ASSERT_EQ(responder.Modal().size(), 1);
        EXPECT_EQ(responder.LastTitle(), QStringLiteral("ERRO"));
        EXPECT_EQ(responder.LastText(), QString::fromUtf8(c.texto));
    }
    // Both settings are made good again; otherwise the next two runs would stop at these checks
    // and never reach the question or the range prompt.
    TConfigIni::GravaBoolean(QStringLiteral("GERAL"), QStringLiteral("COMPUTADOR_SERVIDOR"), true);
    TServicosMenu::GravaString(QStringLiteral("EDCAMINHOPGDUMP"), pgDump);
    // "no", and the range prompt cancelled
    responder.Clear();
    responder.Answer(2);
    EXPECT_FALSE(TLiberaBancoRede::Executa(QString(), [] { return std::optional<QString>(QStringLiteral("192.168.0.0/24")); }));
    responder.Answer(6);
    EXPECT_FALSE(TLiberaBancoRede::Executa(QString(), [] { return std::optional<QString>(); }));
    // One question per run and nothing more: neither the "no" nor the cancelled prompt shows a
    // message.
    EXPECT_EQ(responder.Modal().size(), 2);
    EXPECT_EQ(LeArquivo(cluster->Hba()), original);
}

// A file the server finds wrong after the change is put back as it was and reloaded.
TEST_F(LiberaBancoRedeServidor, FileTheServerRefusesIsPutBack) {
    QFile f(cluster->Hba());
    ASSERT_TRUE(f.open(QIODevice::Append));
    // hostx is not a record type PostgreSQL knows. The running server still works with the rules
    // it loaded at its start, so the tool can connect and finds the error when it checks the
    // changed file.
    f.write("hostx   all             all             10.1.0.0/16             md5\n");
    f.close();
    // Taken after the bad line was added: the tool must restore the file byte for byte, including
    // a mistake that was there before.
    const QByteArray antes = LeArquivo(cluster->Hba());
    EXPECT_FALSE(libera(QStringLiteral("192.168.0.0/24")));
    EXPECT_EQ(responder.LastTitle(), QStringLiteral("ERRO"));
    EXPECT_EQ(responder.LastText(), QStringLiteral("O servidor recusou o arquivo \"%1\"; a versão anterior foi restaurada.").arg(cluster->Hba()));
    EXPECT_EQ(LeArquivo(cluster->Hba()), antes);
}

TEST(LimpaSpooler, CancelsEveryWaitingJobOfTheStationsQueues) {
    ScriptedResponder responder;
    responder.AllowNotices();
    SpoolerFalso spooler({QStringLiteral("COZINHA"), QStringLiteral("CAIXA")}, QStringLiteral("CAIXA"));
    {
        // Printed and closed before the others are queued, so this job is number 0 in the list and
        // has nothing left to cancel.
        auto impresso = Spooler::AbrirTrabalho(QStringLiteral("CAIXA"), QStringLiteral("cupom"), 3000);
        impresso->Escrever("printed", 3000);
        impresso->Fechar();
    }
    spooler.Enfileira(QStringLiteral("COZINHA"), "pedido 1");
    spooler.Enfileira(QStringLiteral("COZINHA"), "pedido 2");
    spooler.Enfileira(QStringLiteral("CAIXA"), "conta 7");

    responder.Answer(2);
    EXPECT_FALSE(TLimpaSpooler::Executa());
    // The refused question must leave the three waiting jobs alone.
    for (const auto& t : spooler.Trabalhos()) EXPECT_FALSE(t.cancelado);

    responder.Clear();
    responder.Answer(6);
    EXPECT_TRUE(TLimpaSpooler::Executa());
    EXPECT_EQ(responder.Modal().front().title, QStringLiteral("CONFIRMAÇÃO"));
    EXPECT_EQ(responder.Modal().front().text, QStringLiteral("Deseja limpar o Spooler de Impressão ?"));
    EXPECT_EQ(responder.LastTitle(), QStringLiteral("MENSAGEM DO SISTEMA"));
    EXPECT_EQ(responder.LastText(), QStringLiteral("Limpeza realizada com sucesso"));
    const auto trabalhos = spooler.Trabalhos();
    // Four jobs in the order they were created. The size is asserted because the indexes below
    // depend on it; jobs 1 to 3 lie in two different queues, so cleaning one queue would not be
    // enough.
    ASSERT_EQ(trabalhos.size(), 4);
    EXPECT_FALSE(trabalhos[0].cancelado);  // already printed
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(trabalhos[i].cancelado) << i;
}

TEST(LimpaSpooler, SpoolerThatDoesNotAnswerIsAnError) {
    ScriptedResponder responder;
    responder.AllowNotices();
    QTcpServer livre;
    // Takes a port the system reports as free and closes it again, so that nothing answers there
    // when the tool connects.
    livre.listen(QHostAddress::LocalHost, 0);
    const int porta = livre.serverPort();
    livre.close();
    Spooler::DefinirServidor(QStringLiteral("127.0.0.1"), porta);
    responder.Answer(6);
    EXPECT_FALSE(TLimpaSpooler::Executa());
    // The spooler address is shared by the whole program, so it is cleared before the checks and
    // does not reach later tests.
    Spooler::DefinirServidor(QString(), 0);
    EXPECT_EQ(responder.LastTitle(), QStringLiteral("ERRO"));
    EXPECT_EQ(responder.LastText(), QStringLiteral("O spooler de impressão não respondeu."));
}

}  // namespace
