/*
 * Sets up and runs a private Firebird server in a temporary folder, and drives it through the
 * isql-fb command-line tool. The constructor's order matters: the configuration comes first, then
 * the security database made without a server, then the server itself, then a wait until its port
 * answers. Failures throw nothing but land in m_erro, so a test checks Erro() before using the
 * server. Later isql calls record their first failed statement there too.
 */
#include "support/ServidorFirebird.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <csignal>
#include <sys/types.h>
#include <sys/wait.h>

namespace zunfo::test {
namespace {

constexpr const char* kRaiz = "/usr/lib/x86_64-linux-gnu/firebird/3.0";
constexpr const char* kServidor = "/usr/sbin/firebird";
constexpr const char* kIsql = "/usr/bin/isql-fb";

// Listening on port 0 makes the system pick a free one. The socket closes on return, which frees
// the port for the server; 0 means none was obtained.
int portaLivre() {
    QTcpServer s;
    if (!s.listen(QHostAddress::LocalHost, 0)) return 0;
    return s.serverPort();
}

bool escreve(const QString& caminho, const QString& texto) {
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return f.write(texto.toUtf8()) >= 0;
}

}  // namespace

ServidorFirebird::ServidorFirebird() {
    if (!m_pasta.isValid()) {
        m_erro = QStringLiteral("pasta temporária: ") + m_pasta.errorString();
        return;
    }
    for (const char* f : {kServidor, kIsql, kRaiz})
        if (!QFileInfo::exists(QString::fromLatin1(f))) {
            m_erro = QStringLiteral("Firebird 3 não instalado (scripts/deps): falta %1").arg(QString::fromLatin1(f));
            return;
        }
    const QDir d(m_pasta.path());
    for (const char* sub : {"dados", "seguranca", "trava", "tmp"}) d.mkpath(QString::fromLatin1(sub));
    // FIREBIRD will point at the temporary folder, so the installed plugins and message files are
    // linked into it, while firebird.conf and databases.conf are written fresh.
    for (const char* item : {"plugins", "intl", "UDF", "lib", "firebird.msg", "plugins.conf", "fbtrace.conf"}) {
        const QString origem = QString::fromLatin1(kRaiz) + QLatin1Char('/') + QString::fromLatin1(item);
        if (QFileInfo::exists(origem)) QFile::link(origem, d.filePath(QString::fromLatin1(item)));
    }
    m_porta = portaLivre();
    const QString seguranca = d.filePath(QStringLiteral("seguranca/security3.fdb"));
    // Must be written before the first isql call, which reads its settings through the same
    // FIREBIRD folder.
    escreve(d.filePath(QStringLiteral("firebird.conf")),
            QStringLiteral("RemoteServicePort = %1\nRemoteBindAddress = 127.0.0.1\nDatabaseAccess = Restrict %2;%3\n"
                           "SecurityDatabase = %4\n"
                           "AuthServer = Srp\nAuthClient = Srp\nUserManager = Srp\nWireCrypt = Enabled\n")
                .arg(m_porta)
                .arg(d.filePath(QStringLiteral("dados")), d.filePath(QStringLiteral("seguranca")), seguranca));
    escreve(d.filePath(QStringLiteral("databases.conf")), QStringLiteral("security.db = %1\n").arg(seguranca));
    // Two runs, because the security database must exist before SYSDBA can be given an Srp
    // password in it. Both open the file directly, with no server and no password, and the later
    // TCP logins depend on that password.
    isql({QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA")},
         QStringLiteral("create database '%1';\ncommit;\n").arg(seguranca), true);
    isql({QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), seguranca},
         QStringLiteral("create or alter user SYSDBA password '%1' using plugin Srp;\ncommit;\n")
             .arg(QString::fromLatin1(SenhaSysdba)),
         true);
    if (!QFileInfo::exists(seguranca)) {
        // An error already reported by isql says more, so it is kept.
        if (m_erro.isEmpty()) m_erro = QStringLiteral("security3.fdb não foi criado");
        return;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), m_pasta.path());
    env.insert(QStringLiteral("FIREBIRD_LOCK"), d.filePath(QStringLiteral("trava")));
    env.insert(QStringLiteral("FIREBIRD_TMP"), d.filePath(QStringLiteral("tmp")));
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProgram(QString::fromLatin1(kServidor));
    p.setStandardOutputFile(d.filePath(QStringLiteral("servidor.log")));
    p.setStandardErrorFile(d.filePath(QStringLiteral("servidor.log")));
    // Detached, because a QProcess going out of scope kills a child it still runs. From here on
    // the pid is the only handle on the server.
    if (!p.startDetached(&m_pid)) {
        m_erro = QStringLiteral("o servidor Firebird não iniciou");
        return;
    }
    // A started process may not be listening yet, so its port is tried up to 100 times. Each try
    // waits at most 100 ms plus a 50 ms pause, about 15 seconds in total.
    for (int i = 0; i < 100; ++i) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, quint16(m_porta));
        if (s.waitForConnected(100)) return;
        QThread::msleep(50);
    }
    m_erro = QStringLiteral("o servidor Firebird não atendeu na porta %1").arg(m_porta);
}

ServidorFirebird::~ServidorFirebird() {
    // The pid stays 0 when the constructor gave up early, and kill() with 0 would signal the
    // test's whole process group.
    if (m_pid > 0) {
        ::kill(pid_t(m_pid), SIGTERM);
        // Signal 0 only asks whether the process exists. An ended child still counts until waitpid
        // collects it. After 100 rounds of 20 ms, about 2 seconds, SIGKILL follows. The folder
        // goes afterwards, as members are destroyed after this body.
        for (int i = 0; i < 100 && ::kill(pid_t(m_pid), 0) == 0; ++i) {
            ::waitpid(pid_t(m_pid), nullptr, WNOHANG);
            QThread::msleep(20);
        }
        if (::kill(pid_t(m_pid), 0) == 0) ::kill(pid_t(m_pid), SIGKILL);
    }
}

QString ServidorFirebird::Arquivo(const QString& nome) const { return QDir(m_pasta.path()).filePath(QStringLiteral("dados/") + nome); }

QString ServidorFirebird::isql(const QStringList& argumentos, const QString& entrada, bool embutido) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), m_pasta.path());
    if (embutido) {
        env.insert(QStringLiteral("FIREBIRD_LOCK"), QDir(m_pasta.path()).filePath(QStringLiteral("trava")));
        env.insert(QStringLiteral("FIREBIRD_TMP"), QDir(m_pasta.path()).filePath(QStringLiteral("tmp")));
    }
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QString::fromLatin1(kIsql), argumentos);
    p.write(entrada.toUtf8());
    // End of input is what makes isql finish after the last command; without it the wait would run
    // to its 60 second limit.
    p.closeWriteChannel();
    if (!p.waitForFinished(60000)) p.kill();
    const QString saida = QString::fromUtf8(p.readAll());
    // isql reports SQL errors as text, and the merged channels bring them into this output. Only
    // the first is kept, as later ones often follow from it.
    if (saida.contains(QLatin1String("Statement failed")) && m_erro.isEmpty()) m_erro = saida.trimmed();
    return saida;
}

void ServidorFirebird::CriaUsuario(const QString& arquivo, const QString& usuario, const QString& senha,
                                   const QStringList& tabelas) {
    // Names and password go into the SQL as they are, so they must not hold quotes.
    QString comandos = QStringLiteral("create or alter user %1 password '%2' using plugin Srp;\ncommit;\n").arg(usuario, senha);
    for (const QString& t : tabelas) comandos += QStringLiteral("grant all on %1 to %2;\n").arg(t, usuario);
    Isql(arquivo, comandos + QStringLiteral("commit;\n"));
}

void ServidorFirebird::CriaBanco(const QString& arquivo, const QString& script) {
    // No database is named on the command line: the create statement connects to the new one, and
    // the script runs there. Path, password and script are filled in by one arg() call, so a %1
    // inside the script is left alone.
    isql({QStringLiteral("-q")},
         QStringLiteral("create database '127.0.0.1/%1:%2' user 'SYSDBA' password '%3' default character set UTF8;\n%4\ncommit;\n")
             .arg(m_porta)
             .arg(arquivo, QString::fromLatin1(SenhaSysdba), script),
         false);
}

QString ServidorFirebird::Isql(const QString& arquivo, const QString& comandos) {
    return isql({QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), QStringLiteral("-password"),
                 QString::fromLatin1(SenhaSysdba), QStringLiteral("127.0.0.1/%1:%2").arg(m_porta).arg(arquivo)},
                comandos, false);
}

}  // namespace zunfo::test
