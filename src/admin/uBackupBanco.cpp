/*
 * Runs pg_dump as a child process and turns its output into a checked, compressed archive. Executa
 * asks the user, reads the paths from the settings and hands them to procedimento, which calls the
 * steps in a fixed order: dump, check, compress, copy, prune, record the time. A step that fails
 * throws, which skips the later ones, and Executa turns the exception into a dialog and a false
 * result. The steps share the three file names that Nomes derives from the start time.
 */
#include "admin/uBackupBanco.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uClock.h"
#include "core/uConfigIni.h"
#include "core/uDmConexao.h"
#include "core/uMainDatabase.h"
#include "core/uPaths.h"
#include "core/uProgramasCompanheiros.h"
#include "core/uServicosMenu.h"
#include "platform/uServicosSistema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>

#include <cstdio>

namespace zunfo::admin {

using Classe::Dialog::Message::TDialogMessage;
using Dialog::Sistema::mrYes;
using Dialog::Sistema::TDialog;

namespace {

// Section and key shared by procedimento, which writes the time, and Executa, which shows it in
// the question.
const QString kGeral = QStringLiteral("GERAL");
const QString kUltimo = QStringLiteral("ULTIMO_BACKUP");

void espera(const QString& texto) { TDialogMessage::ShowWaitMessage(texto); }

// Waits for the child without a time limit while the wait window keeps painting.
void aguarda(QProcess& p) {
    // Waits in slices of 50 ms so that the window can repaint between them. User input is held
    // back, or a click could start something else in the middle of the backup. The state test ends
    // the loop when waitForFinished returns false because the child is already gone.
    while (!p.waitForFinished(50)) {
        if (p.state() == QProcess::NotRunning) break;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

[[noreturn]] void falhaLog(const QString& log) {
    throw Exception(QStringLiteral("Houve um erro ao executar o backup, verifique o arquivo de log.\r\n") + log);
}

// The dump tool in the stored folder, with the password only in the child's environment.
void executaDump(const QString& pgDump, const TBackupBanco::TArquivos& a) {
    const QSqlDatabase db = MainDatabase();
    // Qt reports an empty host and a port of -1 when the connection leaves them unset, so
    // PostgreSQL's usual local values are filled in.
    const QString servidor = db.hostName().isEmpty() ? QStringLiteral("localhost") : db.hostName();
    const int porta = db.port() > 0 ? db.port() : 5432;
    espera(QStringLiteral("Criando processo ..."));
    QProcess p;
    p.setProgram(pgDump);
    p.setArguments({QStringLiteral("--host"), servidor, QStringLiteral("--port"), QString::number(porta),
                    QStringLiteral("--username"), db.userName(), QStringLiteral("--format"), QStringLiteral("tar"),
                    QStringLiteral("--blobs"), QStringLiteral("--verbose"), QStringLiteral("--file"), a.dump,
                    db.databaseName()});
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // An inherited PGPASSWORD is dropped first. Otherwise a connection without a password would
    // pass on one that belongs to something else.
    env.remove(QStringLiteral("PGPASSWORD"));
    if (!db.password().isEmpty()) env.insert(QStringLiteral("PGPASSWORD"), db.password());
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(Paths::ProgramFolder());
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(QProcess::nullDevice());
    // pg_dump sends its messages and the --verbose progress to standard error, so this file
    // becomes the log. It is opened truncated here; anotaLog and confereDump append to it later.
    p.setStandardErrorFile(a.log);
    p.start();
    if (!p.waitForStarted(-1)) throw Exception(QStringLiteral("Erro ao executar o backup !"));
    espera(QStringLiteral("Processando, aguarde até o final ..."));
    aguarda(p);
    espera(QStringLiteral("Verificando erros no log ..."));
    QFile f(a.log);
    const QString log = f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
    // Three separate signs of failure: the child crashed, it returned a code other than 0, or the
    // log holds an error line.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || TBackupBanco::LogTemErro(log)) falhaLog(a.log);
}

void anotaLog(const QString& log, const QString& texto) {
    QFile f(log);
    if (f.open(QIODevice::WriteOnly | QIODevice::Append)) f.write(texto.toLocal8Bit() + '\n');
}

// pg_restore reads the dump's table of contents; its complaints go to the log. Without it no
// dump counts as done.
void confereDump(const QString& pgDump, const TBackupBanco::TArquivos& a) {
    const QString restore = TBackupBanco::LocalizaPgRestore(pgDump);
    if (restore.isEmpty()) {
        anotaLog(a.log, QStringLiteral("pg_restore não encontrado (ao lado do pg_dump, no PATH e na pasta do servidor): o backup não "
                                       "pôde ser conferido."));
        falhaLog(a.log);
    }
    // An exit code of 0 is not taken as proof that the file exists.
    if (!QFileInfo::exists(a.dump)) falhaLog(a.log);
    QProcess p;
    p.setProgram(restore);
    // With --list pg_restore prints the archive's contents without connecting to a database. The
    // listing is thrown away; the exit code is what counts here.
    p.setArguments({QStringLiteral("--list"), a.dump});
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(a.log, QIODevice::Append);
    p.start();
    if (!p.waitForStarted(-1)) falhaLog(a.log);
    aguarda(p);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) falhaLog(a.log);
}

// The archive goes under a temporary name and replaces the old one only when whole.
void compacta(const TBackupBanco::TArquivos& a) {
    const QString temp = a.arquivo + QStringLiteral(".parcial");
    // Clears what an interrupted run may have left under the temporary name.
    QFile::remove(temp);
    try {
        TServicosMenu::doCompactarLista(temp, {a.dump});
    } catch (...) {
        QFile::remove(temp);
        throw;
    }
    // On POSIX systems std::rename replaces an existing target in one step, while QFile::rename
    // refuses to. The old archive therefore stays in place until the new one is complete.
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(a.arquivo).constData()) != 0) {
        QFile::remove(temp);
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(a.arquivo));
    }
}

void copia(const QString& origem, const QString& pasta) {
    const QString destino = QDir(pasta).filePath(QFileInfo(origem).fileName());
    // a file of that name there (a second run within the minute) stays as it is
    if (QFileInfo::exists(destino)) return;
    const QString temp = destino + QStringLiteral(".parcial");
    QFile::remove(temp);
    // The copy also goes through a temporary name, so a copy that breaks off does not leave a
    // partial file under the final name.
    if (!QFile::copy(origem, temp) || !QFile::rename(temp, destino)) {
        QFile::remove(temp);
        throw Exception(QStringLiteral("Não foi possível copiar o backup para \"%1\".").arg(pasta));
    }
}

void procedimento(const QString& pgDump, const QString& pasta, const QString& pasta2, const QDateTime& inicio) {
    espera(QStringLiteral("Configurando Processo ..."));
    QDir().mkpath(pasta);
    // The result of mkpath is not looked at; this test decides, and it also covers a path that
    // names a plain file.
    if (!QFileInfo(pasta).isDir()) throw Exception(QStringLiteral("Diretório \"%1\" não encontrado.").arg(pasta));
    const TBackupBanco::TArquivos a = TBackupBanco::Nomes(pasta, inicio);
    executaDump(pgDump, a);
    confereDump(pgDump, a);
    espera(QStringLiteral("Compactando arquivo ..."));
    compacta(a);
    // The second folder is optional and is not created: when it is empty or not a directory, the
    // copy and its pruning are skipped and the run goes on.
    if (!pasta2.isEmpty() && QFileInfo(pasta2).isDir()) {
        // copied first, so the pruning there keeps this archive as the newest
        espera(QStringLiteral("Copiando backup para o segundo diretório ..."));
        copia(a.arquivo, pasta2);
        copia(a.log, pasta2);
        espera(QStringLiteral("Limpando histórico do segundo diretório ..."));
        TProgramasCompanheiros::doLimparBackup(pasta2);
    }
    espera(QStringLiteral("Limpando arquivos temporários ..."));
    // The raw dump can go once the zip is in place and copied; the log stays beside the archive.
    QFile::remove(a.dump);
    espera(QStringLiteral("Limpando histórico de backups ..."));
    TProgramasCompanheiros::doLimparBackup(pasta);
    TConfigIni::GravaString(kGeral, kUltimo, Clock::Now().toString(QStringLiteral("dd/MM/yyyy hh:mm")));
}

}  // namespace

QString TBackupBanco::LocalizaPgRestore(const QString& pgDump) {
    const QFileInfo dump(pgDump);
    // The name follows pg_dump's own: a path ending in ".exe", in either case, leads to
    // pg_restore.exe.
    const QString nome = dump.fileName().endsWith(QLatin1String(".exe"), Qt::CaseInsensitive) ? QStringLiteral("pg_restore.exe")
                                                                                              : QStringLiteral("pg_restore");
    auto em = [&](const QString& pasta) -> QString {
        const QFileInfo f(QDir(pasta).filePath(nome));
        // The test for an empty folder matters because QDir("") means the working directory, which
        // would then be searched as well.
        return !pasta.isEmpty() && f.isFile() && f.isExecutable() ? f.absoluteFilePath() : QString();
    };
    if (const QString r = em(dump.absolutePath()); !r.isEmpty()) return r;
    if (const QString r = QStandardPaths::findExecutable(nome); !r.isEmpty()) return r;
    // The folder of the server's own programs: the cluster's pg_ctl, else the packaged folder
    // of the server's version.
    const QString pgCtl = TdmConexao::ServicoBancoDados().PgCtl;
    if (const QString r = em(pgCtl.isEmpty() ? QString() : QFileInfo(pgCtl).absolutePath()); !r.isEmpty()) return r;
    QSqlQuery q(MainDatabase());
    // Integer division leaves the major version: 160004 / 10000 is 16, which gives
    // /usr/lib/postgresql/16/bin. If the query fails, the result is empty.
    if (q.exec(QStringLiteral("SELECT current_setting('server_version_num')::int / 10000")) && q.next())
        return em(QStringLiteral("/usr/lib/postgresql/%1/bin").arg(q.value(0).toInt()));
    return {};
}

TBackupBanco::TArquivos TBackupBanco::Nomes(const QString& pasta, const QDateTime& inicio) {
    // The names go down to the minute, so two runs started within the same minute share them.
    // compacta then replaces the archive, and copia keeps the file already there.
    const QString d = inicio.toString(QStringLiteral("-dd-MM-yyyy-"));
    const QString h = inicio.toString(QStringLiteral("hh-mm"));
    const QDir dir(pasta);
    return {dir.filePath(QStringLiteral("BKP") + d + h + QStringLiteral(".backup")),
            dir.filePath(QStringLiteral("Log") + d + h + QStringLiteral(".txt")),
            dir.filePath(QStringLiteral("BKP") + d + h + QStringLiteral(".zip"))};
}

bool TBackupBanco::LogTemErro(const QString& log) {
    for (const QString& linha : log.split(QLatin1Char('\n')))
        if (linha.toUpper().contains(QLatin1String(" ERRO "))) return true;
    return false;
}

bool TBackupBanco::Executa() {
    const QString ultimo = TConfigIni::LeString(kGeral, kUltimo, QString());
    const QString pergunta = QStringLiteral("Deseja executar a rotina de backup do Banco de Dados ?");
    const QString texto = ultimo.isEmpty() ? pergunta
                                           : QStringLiteral("Seu Último backup foi realizado em \"") + ultimo +
                                                 QStringLiteral("\"\r\n\r\n") + pergunta;
    if (TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO DE BACKUP LOCAL"), texto) != mrYes) return false;
    // Taken after the answer, so the file names carry the start of the run and not the time the
    // question opened.
    const QDateTime inicio = Clock::Now();
    try {
        const QString pgDump = TServicosMenu::LerString(QStringLiteral("EDCAMINHOPGDUMP"), QString());
        const QString pasta = TServicosMenu::LerString(QStringLiteral("EDREPOSITORIOBKP"), QString());
        // Trimmed, so a setting that holds only blanks counts as no second folder.
        const QString pasta2 = TServicosMenu::LerString(QStringLiteral("EDREPOSITORIOBKP2"), QString()).trimmed();
        if (pgDump.isEmpty() || !QFileInfo(pgDump).isFile())
            throw Exception(QStringLiteral("Caminho para o Aplicativo de backup \"pg_dump.exe\" não existe !"));
        if (pasta.isEmpty()) throw Exception(QStringLiteral("Caminho para a PASTA de backup não informado !"));
        // The lambda captures local variables by reference, so it has to finish before
        // ShowWaitMessage returns. The success dialog below relies on that too.
        TDialogMessage::ShowWaitMessage(QStringLiteral("Executando Backup ..."),
                                        [&] { procedimento(pgDump, pasta, pasta2, inicio); });
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return false;
    }
    TDialog::Success(QStringLiteral("FINALIZADO COM SUCESSO"),
                     QStringLiteral("Backup criado com sucesso no caminho:\r\n") +
                         TServicosMenu::LerString(QStringLiteral("EDREPOSITORIOBKP"), QString()));
    return true;
}

}  // namespace zunfo::admin
