#include "platform/uProcessos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace zunfo::platform {
namespace {

QString linkTarget(const QString& path) {
    QString t = QFile::symLinkTarget(path);
    // A program replaced on disk while it runs reads "<name> (deleted)".
    if (t.endsWith(QLatin1String(" (deleted)"))) t.chop(10);
    return t;
}

QString primeiroArgumento(const QString& pid) {
    QFile f(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray all = f.read(4096);
    const int end = all.indexOf('\0');
    return QString::fromLocal8Bit(end < 0 ? all : all.left(end));
}

class ProcessosLinux : public IProcessos {
public:
    QList<TProcesso> Lista() override {
        QList<TProcesso> out;
        const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& p : pids) {
            bool ok = false;
            const qint64 pid = p.toLongLong(&ok);
            if (!ok || pid <= 0) continue;
            TProcesso proc;
            proc.Pid = pid;
            proc.Caminho = linkTarget(QStringLiteral("/proc/%1/exe").arg(p));
            // Processes of other users hide their exe link; their first argument still names them.
            if (proc.Caminho.isEmpty()) proc.Caminho = primeiroArgumento(p);
            if (proc.Caminho.isEmpty()) continue;  // kernel threads
            proc.Executavel = QFileInfo(proc.Caminho).fileName();
            proc.Uid = QFileInfo(QStringLiteral("/proc/%1").arg(p)).ownerId();
            out.append(proc);
        }
        return out;
    }

    bool Termina(qint64 pid, int codigoSaida) override {
        if (pid == PidAtual()) {
            std::fflush(nullptr);
            ::_exit(codigoSaida);
        }
        if (::kill(static_cast<pid_t>(pid), SIGTERM) != 0) return false;
        for (int esperado = 0; esperado < PrazoEncerramentoMs; esperado += 50) {
            if (!IsVivo(pid)) return true;
            ::usleep(50 * 1000);
        }
        if (!IsVivo(pid)) return true;
        return ::kill(static_cast<pid_t>(pid), SIGKILL) == 0 || errno == ESRCH;
    }

    bool IsVivo(qint64 pid) override {
        if (pid <= 0) return false;
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) return false;
        // An ended child its parent has not collected yet is gone all the same.
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly)) return true;
        const QByteArray linha = stat.readAll();
        const qsizetype fim = linha.lastIndexOf(')');
        return fim < 0 || linha.mid(fim + 2, 1) != "Z";
    }

    qint64 PidAtual() override { return static_cast<qint64>(::getpid()); }

    QString ExecutavelAtual() override {
        if (QCoreApplication::instance()) return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        return QFileInfo(linkTarget(QStringLiteral("/proc/self/exe"))).fileName();
    }
};

ProcessosLinux g_sistema;
std::atomic<IProcessos*> g_atual{nullptr};

}  // namespace

int PrazoEncerramentoMs = 3000;

qint64 IProcessos::UsuarioAtual() { return static_cast<qint64>(::getuid()); }

IProcessos& Processos() {
    IProcessos* p = g_atual.load();
    return p ? *p : g_sistema;
}

void SetProcessos(IProcessos* processos) { g_atual.store(processos); }

}  // namespace zunfo::platform
