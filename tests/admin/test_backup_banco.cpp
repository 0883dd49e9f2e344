// The server station's backup against the real server: the archive's dump restored into a
// throwaway database gives every table back row for row; a failing dump keeps the last good
// archive and the date of the last backup; the password never reaches a file or the command
// line; the second folder, a second run in the same minute and the pruning.
#include "ArquivosTeste.h"
#include "ConfiguracaoBanco.h"

#include "admin/uBackupBanco.h"
#include "admin/uManutencaoBanco.h"
#include "core/uServicosMenu.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <zip.h>

using namespace zunfo;
using namespace zunfo::admin;
using namespace zunfo::test;

namespace {

// Text form of the clock's time at the start of a test, as it is expected in ULTIMO_BACKUP after a
// successful run. Its minute also shows in the file names: 01/06/2026 10:00 goes with
// BKP-01-06-2026-10-00.zip.
const QString kAgora = QStringLiteral("01/06/2026 10:00");

// The one entry of the archive, written out.
bool extraiUnico(const QString& arquivo, const QString& destino, QString* nome) {
    int erro = 0;
    zip_t* z = zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY, &erro);
    if (!z) return false;
    // An archive with no entry or with two or more is refused here, and nothing is written to the
    // destination.
    bool ok = zip_get_num_entries(z, 0) == 1;
    if (ok) {
        zip_stat_t st;
        zip_stat_index(z, 0, 0, &st);
        *nome = QString::fromUtf8(st.name);
        // An entry that is merely stored, without compression, makes the result false even when
        // its bytes can be read.
        ok = st.comp_method == ZIP_CM_DEFLATE;
        zip_file_t* f = zip_fopen_index(z, 0, 0);
        // The whole dump is held in memory. A read shorter than the size in the archive's
        // directory counts as failure, so a truncated entry is not passed on as a dump.
        QByteArray dados(qsizetype(st.size), '\0');
        ok = ok && f && zip_fread(f, dados.data(), st.size) == zip_int64_t(st.size);
        // Closed outside the && chain, so the entry is released before the archive also when an
        // earlier check has failed.
        if (f) zip_fclose(f);
        QFile out(destino);
        ok = ok && out.open(QIODevice::WriteOnly) && out.write(dados) == dados.size();
    }
    zip_close(z);
    return ok;
}

// Count and digest of the ordered rows of every table of the public schema.
QMap<QString, QString> retrato(const QSqlDatabase& db) {
    // Maps table name to "count/digest". Two databases give equal maps only when they have the
    // same table names and the same digests, so one comparison covers missing tables, extra tables
    // and changed rows.
    QMap<QString, QString> r;
    QSqlQuery t(db);
    t.exec(QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = 'public' ORDER BY 1"));
    while (t.next()) {
        const QString tabela = t.value(0).toString();
        QSqlQuery q(db);
        // Each row is cast to text as a whole and sorted by that text, so the physical order,
        // which a restore may change, does not matter. string_agg gives NULL for an empty table;
        // coalesce turns that into an empty string, so the entry is "0/" plus a digest. A failed
        // query is stored as the table's value instead of leaving the table out.
        if (!q.exec(QStringLiteral("SELECT count(*), md5(coalesce(string_agg(x::text, '|' ORDER BY x::text), '')) FROM public.\"%1\" x")
                        .arg(tabela)) ||
            !q.next())
            r.insert(tabela, QStringLiteral("erro: ") + q.lastError().text());
        else
            r.insert(tabela, q.value(0).toString() + QLatin1Char('/') + q.value(1).toString());
    }
    return r;
}

// Fixture for running the backup against the test database with files under a temporary home.
// SetUp stores valid settings, and each test then changes just what it is about: the pg_dump path,
// the folders or the connection the backup takes its parameters from.
class BackupBanco : public ConfiguracaoBanco {
protected:
    void SetUp() override {
        ConfiguracaoBanco::SetUp();
        pgDump = LocalizaPgDump();
        ASSERT_FALSE(pgDump.isEmpty()) << "pg_dump not found";
        // Lets the shell scripts written by the tests call the real program through an inherited
        // variable, without having its path pasted into them.
        qputenv("ZUNFO_PG_DUMP_REAL", QFile::encodeName(pgDump));
        pasta = home->File(QStringLiteral("backups"));
        TServicosMenu::GravaString(QStringLiteral("EDCAMINHOPGDUMP"), pgDump);
        TServicosMenu::GravaString(QStringLiteral("EDREPOSITORIOBKP"), pasta);
        // Computed from the same clock the backup is expected to use, so these are the paths of a
        // run made before the clock moves. After relogio.Advance they still name the earlier run.
        nomes = TBackupBanco::Nomes(pasta, relogio.Now());
    }
    void TearDown() override {
        // The main name goes back to the test connection before the extra connections are removed;
        // otherwise it would still name a removed connection while the base class tears down.
        SetMainDatabaseName(TestDatabase::Connection().connectionName());
        for (const QString& n : {QStringLiteral("backup_porta"), QStringLiteral("backup_senha")})
            if (QSqlDatabase::contains(n)) QSqlDatabase::removeDatabase(n);
        ConfiguracaoBanco::TearDown();
    }
    // A connection like the test one, not opened, pointed at by the backup.
    void conexaoDoBackup(const QString& nome, int porta, const QString& senha) {
        // Host, user and database are those of the test; port and password are the caller's. As
        // the connection is not opened here, a wrong port or password shows up only when pg_dump
        // uses it. The test's own connection stays usable for checks.
        const DbParams p = TestDatabase::Params();
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
        db.setHostName(p.host);
        db.setPort(porta);
        db.setUserName(p.user);
        db.setPassword(senha);
        db.setDatabaseName(p.database);
        SetMainDatabaseName(nome);
    }
    // A stand-in for pg_dump in a bin folder of its own, pg_restore beside it.
    QString substituto(const QByteArray& corpo) {
        // The counter gives each call a new folder (bin1, bin2, ...), so a later script does not
        // overwrite an earlier one and the link to pg_restore never meets an existing name.
        const QString bin = bins.filePath(QStringLiteral("bin%1").arg(++nBins));
        QDir().mkpath(bin);
        const QString exe = bin + QStringLiteral("/pg_dump");
        EscreveArquivo(exe, "#!/bin/sh\n" + corpo + "\n");
        // The execute bit is added to the permissions the file already has; without it the script
        // could not be started as a program.
        QFile::setPermissions(exe, QFile::permissions(exe) | QFile::ExeOwner);
        // A link to the real pg_restore, so a check of the dump finds a working one next to the
        // script and a failure comes from the script's body.
        QFile::link(QFileInfo(pgDump).dir().filePath(QStringLiteral("pg_restore")), bin + QStringLiteral("/pg_restore"));
        return exe;
    }
    bool executa() {
        // 6 is the answer that accepts the confirmation. It has to be queued before the call,
        // because the dialog is answered while Executa is running.
        responder.Answer(6);
        return TBackupBanco::Executa();
    }
    // Gives an empty string when no backup date has been recorded.
    QString ultimo() const { return TConfigIni::LeString(QStringLiteral("GERAL"), QStringLiteral("ULTIMO_BACKUP"), QString()); }
    QStringList esperas() const {
        // Keeps the order in which the wait messages were shown, so comparing the list also checks
        // the sequence of the steps.
        QStringList l;
        for (const DialogRequest& r : responder.Requests())
            if (r.kind == DialogRequest::Kind::WaitShow) l.append(r.text);
        return l;
    }
    QString pgDump, pasta;
    TBackupBanco::TArquivos nomes;
    QTemporaryDir bins;
    int nBins = 0;
};

TEST_F(BackupBanco, ArchiveRestoresEveryTableWithTheSameRows) {
    // The name holds quotes, a semicolon, a double dash and accented letters, which would break a
    // dump with bad quoting or encoding. The doubled quotes are SQL escapes: the stored text has
    // 'RJ' in single ones. This row is also the third one counted in cidades further down.
    TestDatabase::Exec("INSERT INTO cidades (cid_001, cid_002, est_001) VALUES (3304557, 'RIO DE JANEIRO ''RJ'' ; -- ção', 35)");
    ASSERT_TRUE(executa());
    EXPECT_EQ(responder.Modal().front().title, QStringLiteral("CONFIRMAÇÃO DE BACKUP LOCAL"));
    EXPECT_EQ(responder.Modal().front().text, QStringLiteral("Deseja executar a rotina de backup do Banco de Dados ?"));
    EXPECT_EQ(responder.LastTitle(), QStringLiteral("FINALIZADO COM SUCESSO"));
    EXPECT_EQ(responder.LastText(), QStringLiteral("Backup criado com sucesso no caminho:\r\n") + pasta);
    EXPECT_EQ(esperas(), (QStringList{"Executando Backup ...", "Configurando Processo ...", "Criando processo ...",
                                      "Processando, aguarde até o final ...", "Verificando erros no log ...",
                                      "Compactando arquivo ...", "Limpando arquivos temporários ...",
                                      "Limpando histórico de backups ..."}));
    EXPECT_EQ(ultimo(), kAgora);
    // The exact list shows that the unzipped dump and any partial archive are gone: just the
    // archive and its log remain.
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files, QDir::Name),
              (QStringList{QFileInfo(nomes.arquivo).fileName(), QFileInfo(nomes.log).fileName()}));

    // restore into a throwaway database and compare table by table
    QTemporaryDir tmp;
    QString nomeNoZip;
    const QString dump = tmp.filePath(QStringLiteral("restaurar.backup"));
    ASSERT_TRUE(extraiUnico(nomes.arquivo, dump, &nomeNoZip));
    EXPECT_EQ(nomeNoZip, QFileInfo(nomes.dump).fileName());
    const DbParams p = TestDatabase::Params();
    // The process id keeps two test runs on the same server from using one database. The DROP IF
    // EXISTS that follows clears a database left by an interrupted run that had the same id.
    const QString alvo = QStringLiteral("zunfo_restauracao_%1").arg(QCoreApplication::applicationPid());
    TestDatabase::Exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(alvo));
    // template0 holds only the standard objects, so nothing a site has added to template1 can
    // clash with the restore or show up in the comparison.
    TestDatabase::Exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0").arg(alvo));
    QProcess r;
    // --no-owner gives the restored objects to the connecting user instead of the original owners.
    // Without --exit-on-error pg_restore would carry on past a failed statement and leave a
    // half-filled database to compare.
    r.start(QFileInfo(pgDump).dir().filePath(QStringLiteral("pg_restore")),
            {QStringLiteral("--host"), p.host, QStringLiteral("--port"), QString::number(p.port), QStringLiteral("--username"),
             p.user, QStringLiteral("--no-owner"), QStringLiteral("--exit-on-error"), QStringLiteral("--dbname"), alvo, dump});
    ASSERT_TRUE(r.waitForFinished(120000));
    EXPECT_EQ(r.exitCode(), 0) << r.readAllStandardError().toStdString();
    QMap<QString, QString> restaurado;
    {
        // The block makes db go out of scope before removeDatabase, which Qt requires while no
        // handle to the connection is left. The session must also be closed before the DROP, since
        // PostgreSQL refuses to drop a database somebody is connected to.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("restauracao"));
        db.setHostName(p.host);
        db.setPort(p.port);
        db.setUserName(p.user);
        db.setPassword(p.password);
        db.setDatabaseName(alvo);
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        restaurado = retrato(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("restauracao"));
    TestDatabase::Exec(QStringLiteral("DROP DATABASE %1").arg(alvo));
    const QMap<QString, QString> origem = retrato(TestDatabase::Connection());
    // Guards the comparison below: two empty maps would be equal too, for instance if listing the
    // tables had failed on both sides.
    EXPECT_GT(origem.size(), 20);
    EXPECT_EQ(restaurado, origem);
    EXPECT_TRUE(origem.value(QStringLiteral("cidades")).startsWith(QStringLiteral("3/")));

    // one archive kept for whoever wants to look at it
    const QString saida = QStringLiteral(ZUNFO_TEST_OUTPUT_DIR);
    QDir().mkpath(saida);
    // Older copies go first because QFile::copy does not overwrite. With the fixed clock the
    // archive has the same name on each test run, so the copy would fail from the second one on.
    for (const QString& velho : QDir(saida).entryList({QStringLiteral("BKP-*.zip")}, QDir::Files)) QFile::remove(QDir(saida).filePath(velho));
    EXPECT_TRUE(QFile::copy(nomes.arquivo, QDir(saida).filePath(QFileInfo(nomes.arquivo).fileName())));

    // the next run names the last one
    responder.Clear();
    // 60000 ms moves the clock from 10:00 to 10:01. The responder has just been cleared, so
    // front() below is the question of this second run.
    relogio.Advance(60000);
    ASSERT_TRUE(executa());
    EXPECT_EQ(responder.Modal().front().text, QStringLiteral("Seu Último backup foi realizado em \"") + kAgora +
                                                  QStringLiteral("\"\r\n\r\nDeseja executar a rotina de backup do Banco de Dados ?"));
    EXPECT_EQ(ultimo(), QStringLiteral("01/06/2026 10:01"));
}

// Any failure of the dump: the danger dialog with the log's path, the archive of the same name
// from an earlier run untouched, an older archive still there, the date of the last backup kept.
TEST_F(BackupBanco, FailedDumpKeepsThePreviousArchiveAndTheDate) {
    // The scripts separate the ways to fail. The second ends with exit code 1; the third makes a
    // real dump and exits 0 but leaves an error text on stderr, so just the log gives it away; the
    // last exits 0 without writing a dump.
    const struct {
        const char* caso;
        QByteArray substituto;  // empty: the real pg_dump on a wrong port
    } casos[] = {
        {"wrong port", {}},
        {"non-zero exit", "echo 'pg_dump: error: connection refused' >&2\nexit 1"},
        {"ERRO in the log", "\"$ZUNFO_PG_DUMP_REAL\" \"$@\" || exit $?\necho 'pg_dump: houve um erro ao ler a tabela' >&2\nexit 0"},
        {"no usable dump", "exit 0"},
    };
    const QString anterior = QDir(pasta).filePath(QStringLiteral("BKP-31-05-2026-22-00.zip"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        responder.Clear();
        QDir(pasta).removeRecursively();
        EscreveArquivo(anterior, "archive of yesterday");
        // Has the very name this run would give its archive, so a backup that replaced the file
        // before knowing the dump was good would be caught.
        EscreveArquivo(nomes.arquivo, "archive of this same minute");
        TConfigIni::GravaString(QStringLiteral("GERAL"), QStringLiteral("ULTIMO_BACKUP"), QStringLiteral("31/05/2026 22:00"));
        if (c.substituto.isEmpty()) {
            // An empty script body selects the real pg_dump with port 1, where the connection is
            // expected to fail. The name is added once, as a single case takes this branch.
            conexaoDoBackup(QStringLiteral("backup_porta"), 1, QString());
            TServicosMenu::GravaString(QStringLiteral("EDCAMINHOPGDUMP"), pgDump);
        } else {
            // Undoes the switch made by the wrong-port case; otherwise the script that calls the
            // real pg_dump would fail for the port and not for the text in its log.
            SetMainDatabaseName(TestDatabase::Connection().connectionName());
            TServicosMenu::GravaString(QStringLiteral("EDCAMINHOPGDUMP"), substituto(c.substituto));
        }
        EXPECT_FALSE(executa());
        EXPECT_EQ(responder.LastTitle(), QStringLiteral("ERRO"));
        EXPECT_EQ(responder.LastText(), QStringLiteral("Houve um erro ao executar o backup, verifique o arquivo de log.\r\n") + nomes.log);
        EXPECT_EQ(LeArquivo(anterior), QByteArray("archive of yesterday"));
        EXPECT_EQ(LeArquivo(nomes.arquivo), QByteArray("archive of this same minute"));
        EXPECT_TRUE(QFileInfo::exists(nomes.log));
        // The partial archive must not stay behind under its temporary name either.
        EXPECT_FALSE(QFileInfo::exists(nomes.arquivo + QStringLiteral(".parcial")));
        EXPECT_EQ(ultimo(), QStringLiteral("31/05/2026 22:00"));
    }
}

// The checks before anything runs, each with its text; nothing is written.
TEST_F(BackupBanco, SettingsAreCheckedFirst) {
    // A null pgDump means the real path and an empty one a setting left blank. In pasta just empty
    // or not empty counts: "x" is never used as a path, it selects the fixture's folder.
    const struct {
        const char* pgDump;
        const char* pasta;
        const char* texto;
    } casos[] = {
        {"", "x", "Caminho para o Aplicativo de backup \"pg_dump.exe\" não existe !"},
        {"/nao/existe/pg_dump", "x", "Caminho para o Aplicativo de backup \"pg_dump.exe\" não existe !"},
        {nullptr, "", "Caminho para a PASTA de backup não informado !"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        responder.Clear();
        TServicosMenu::GravaString(QStringLiteral("EDCAMINHOPGDUMP"), c.pgDump ? QString::fromUtf8(c.pgDump) : pgDump);
        TServicosMenu::GravaString(QStringLiteral("EDREPOSITORIOBKP"), *c.pasta ? pasta : QString());
        EXPECT_FALSE(executa());
        EXPECT_EQ(responder.LastTitle(), QStringLiteral("ERRO"));
        EXPECT_EQ(responder.LastText(), QString::fromUtf8(c.texto));
        // SetUp names the folder without creating it, so its absence shows that the run stopped
        // before preparing any output.
        EXPECT_FALSE(QFileInfo::exists(pasta));
        EXPECT_EQ(ultimo(), QString());
    }
    // "no" to the question: nothing at all
    responder.Clear();
    TServicosMenu::GravaString(QStringLiteral("EDREPOSITORIOBKP"), pasta);
    // 2 is the refusing answer, queued directly because executa() would queue the accepting one.
    // The single modal dialog checked below is the question itself, with no error or success after
    // it.
    responder.Answer(2);
    EXPECT_FALSE(TBackupBanco::Executa());
    EXPECT_EQ(responder.Modal().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(pasta));
}

// The password goes to the child's environment only: not in its arguments, not in any file of
// the backup or program folders.
TEST_F(BackupBanco, PasswordOnlyInTheChildsEnvironment) {
    const QString senha = QStringLiteral("Senha-Do-Banco-7f3a");
    // The script hands over to the real pg_dump with this password in the environment, so the test
    // needs a server that accepts the user with it.
    conexaoDoBackup(QStringLiteral("backup_senha"), TestDatabase::Params().port, senha);
    const QString registro = bins.filePath(QStringLiteral("registro.txt"));
    // The script writes its arguments one per line, adds the marker if PGPASSWORD holds the
    // expected value, then becomes the real pg_dump through exec, so output and exit code are the
    // real ones. The script's own text contains the password; it lies in bins, which is not among
    // the folders searched below.
    TServicosMenu::GravaString(QStringLiteral("EDCAMINHOPGDUMP"),
                               substituto("printf '%s\\n' \"$@\" > '" + registro.toUtf8() + "'\n"
                                          "[ \"$PGPASSWORD\" = '" + senha.toUtf8() + "' ] && echo AMBIENTE-OK >> '" +
                                          registro.toUtf8() + "'\nexec '" + pgDump.toUtf8() + "' \"$@\""));
    ASSERT_TRUE(executa()) << responder.LastText().toStdString();
    const QByteArray args = LeArquivo(registro);
    EXPECT_TRUE(args.contains("AMBIENTE-OK"));
    EXPECT_FALSE(args.contains(senha.toUtf8()));
    // One argument per line makes this a check of order as well: --file must be followed directly
    // by the dump's path.
    EXPECT_TRUE(args.contains("--format\ntar\n--blobs\n--verbose\n--file\n" + nomes.dump.toUtf8()));
    for (const QString& raiz : {pasta, home->Path()}) {
        // Hidden files and subfolders are included, so a temporary or settings file under a dotted
        // name is searched too.
        QDirIterator it(raiz, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            EXPECT_FALSE(LeArquivo(f).contains(senha.toUtf8())) << f.toStdString();
        }
    }
}

// pg_dump in a folder of its own and pg_restore only on the PATH: the dump is checked by that
// pg_restore, the backup is done, and the pruning takes the old dumps a failed run left
// unzipped with the old archives and logs.
TEST_F(BackupBanco, PgRestoreOnlyOnThePathChecksTheDumpAndOldDumpsArePruned) {
    // so_dump gets no pg_restore beside its pg_dump, which forces the search to go on to the PATH;
    // caminho holds the one to be found there.
    const QString soDump = bins.filePath(QStringLiteral("so_dump"));
    const QString caminho = bins.filePath(QStringLiteral("caminho"));
    QDir().mkpath(soDump);
    QDir().mkpath(caminho);
    const QString dump = soDump + QStringLiteral("/pg_dump");
    EscreveArquivo(dump, "#!/bin/sh\nexec \"$ZUNFO_PG_DUMP_REAL\" \"$@\"\n");
    QFile::setPermissions(dump, QFile::permissions(dump) | QFile::ExeOwner);
    const QString registro = bins.filePath(QStringLiteral("restore.txt"));
    const QString restore = caminho + QStringLiteral("/pg_restore");
    // Appends its arguments before handing over to the real pg_restore. A second call would add
    // lines, so the equality check on this record proves a single call, with --list and the dump's
    // path.
    EscreveArquivo(restore, "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + registro.toUtf8() + "'\nexec '" +
                                QFileInfo(pgDump).dir().filePath(QStringLiteral("pg_restore")).toUtf8() + "' \"$@\"\n");
    QFile::setPermissions(restore, QFile::permissions(restore) | QFile::ExeOwner);
    // PATH belongs to the whole test process. It is put back right after the run and before the
    // ASSERT, which would leave the test at once on failure and carry the changed PATH into later
    // tests.
    const QByteArray path = qgetenv("PATH");
    // caminho comes first so that its script wins over a pg_restore installed in /usr/bin.
    qputenv("PATH", QFile::encodeName(caminho) + ":/usr/bin:/bin");
    TServicosMenu::GravaString(QStringLiteral("EDCAMINHOPGDUMP"), dump);
    EXPECT_EQ(TBackupBanco::LocalizaPgRestore(dump), restore);

    // The ages agree with the dates in the names: 20 days before 01/06 is 12/05, and 2 days before
    // is 30/05. The first must be pruned and the second kept, so the limit lies somewhere between.
    const QDateTime velho = relogio.Now().addDays(-20), recente = relogio.Now().addDays(-2);
    EscreveArquivo(QDir(pasta).filePath(QStringLiteral("BKP-12-05-2026-10-00.backup")), "dump sem zip", velho);
    EscreveArquivo(QDir(pasta).filePath(QStringLiteral("Log-12-05-2026-10-00.txt")), "log", velho);
    EscreveArquivo(QDir(pasta).filePath(QStringLiteral("BKP-30-05-2026-10-00.backup")), "dump sem zip", recente);
    const bool feito = executa();
    qputenv("PATH", path);
    ASSERT_TRUE(feito) << responder.LastText().toStdString();
    EXPECT_EQ(responder.LastTitle(), QStringLiteral("FINALIZADO COM SUCESSO"));
    EXPECT_EQ(LeArquivo(registro), "--list\n" + nomes.dump.toUtf8() + "\n");
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("BKP-01-06-2026-10-00.zip"), QStringLiteral("BKP-30-05-2026-10-00.backup"),
                           QStringLiteral("Log-01-06-2026-10-00.txt")}));
    EXPECT_EQ(ultimo(), kAgora);
}

// The second folder, a second run within the minute and the pruning of both folders.
TEST_F(BackupBanco, SecondFolderSameMinuteAndPruning) {
    const QDateTime velho = relogio.Now().addDays(-20);
    // leia-me.txt is as old as the pruned files yet is expected to stay, so age alone must not
    // delete a file that is not named like a backup. In the first case the second folder must not
    // be created: listing a missing folder gives the empty list expected there.
    const struct {
        const char* caso;
        bool segundaExiste;
        bool mesmoMinuto;  // an archive and log of this minute already in both folders
        QStringList pasta, segunda;  // what each folder holds afterwards
    } casos[] = {
        {"second folder missing", false, false,
         {"BKP-01-06-2026-10-00.zip", "Log-01-06-2026-10-00.txt", "leia-me.txt"}, {}},
        {"second folder", true, false,
         {"BKP-01-06-2026-10-00.zip", "Log-01-06-2026-10-00.txt", "leia-me.txt"},
         {"BKP-01-06-2026-10-00.zip", "Log-01-06-2026-10-00.txt", "leia-me.txt"}},
        {"same minute", true, true,
         {"BKP-01-06-2026-10-00.zip", "Log-01-06-2026-10-00.txt", "leia-me.txt"},
         {"BKP-01-06-2026-10-00.zip", "Log-01-06-2026-10-00.txt", "leia-me.txt"}},
    };
    const QString segunda = home->File(QStringLiteral("pendrive"));
    // The spaces around the path check that the setting is trimmed before use.
    TServicosMenu::GravaString(QStringLiteral("EDREPOSITORIOBKP2"), QStringLiteral("  ") + segunda + QStringLiteral(" "));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        responder.Clear();
        QDir(pasta).removeRecursively();
        QDir(segunda).removeRecursively();
        // The second folder is seeded only when the case wants it to exist; both folders get the
        // same files, so pruning is tested in each.
        for (const QString& dir : c.segundaExiste ? QStringList{pasta, segunda} : QStringList{pasta}) {
            EscreveArquivo(QDir(dir).filePath(QStringLiteral("BKP-12-05-2026-10-00.zip")), "old", velho);
            EscreveArquivo(QDir(dir).filePath(QStringLiteral("Log-12-05-2026-10-00.txt")), "old", velho);
            EscreveArquivo(QDir(dir).filePath(QStringLiteral("leia-me.txt")), "other", velho);
            if (c.mesmoMinuto) {
                EscreveArquivo(QDir(dir).filePath(QFileInfo(nomes.arquivo).fileName()), "earlier run");
                EscreveArquivo(QDir(dir).filePath(QFileInfo(nomes.log).fileName()), "earlier log");
            }
        }
        ASSERT_TRUE(executa()) << responder.LastText().toStdString();
        // Joined into one string so that a failure prints the full contents of both lists.
        EXPECT_EQ(QDir(pasta).entryList(QDir::Files, QDir::Name).join(QLatin1Char(' ')).toStdString(), c.pasta.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(QDir(segunda).entryList(QDir::Files, QDir::Name).join(QLatin1Char(' ')).toStdString(), c.segunda.join(QLatin1Char(' ')).toStdString());
        EXPECT_NE(LeArquivo(nomes.arquivo), QByteArray("earlier run"));
        // The copy step is announced exactly when the second folder exists; a missing one is
        // skipped and the backup still succeeds.
        EXPECT_EQ(esperas().contains(QStringLiteral("Copiando backup para o segundo diretório ...")), c.segundaExiste);
        if (c.segundaExiste) {
            const QByteArray copia = LeArquivo(QDir(segunda).filePath(QFileInfo(nomes.arquivo).fileName()));
            // The two folders differ for a name already taken: the main one gets the new archive,
            // while the second keeps its "earlier run" file. Without a clash the copy must match
            // the main archive byte for byte.
            EXPECT_EQ(copia, c.mesmoMinuto ? QByteArray("earlier run") : LeArquivo(nomes.arquivo));
        }
        EXPECT_EQ(ultimo(), kAgora);
    }
}

}  // namespace
