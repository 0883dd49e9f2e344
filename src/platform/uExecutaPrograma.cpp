/*
 * Starts other programs through QProcess, either detached or waited for. ExecutaPrograma hands out
 * the object given to SetExecutaPrograma or, without one, the system executor kept here. The plain
 * and the elevated start check the file first and then share IniciaDesanexado, while
 * ExecutaAguardando keeps its own process so it can read the exit code and the error output.
 */
#include "platform/uExecutaPrograma.h"

#include <QFileInfo>
#include <QProcess>

#include <atomic>

namespace zunfo::platform {
namespace {

class ExecutaProgramaSistema : public IExecutaPrograma {
public:
    bool Executa(const QString& caminho, TJanelaPrograma, QString* erro) override {
        const QFileInfo info(caminho);
        if (!info.isFile() || !info.isExecutable()) {
            if (erro) *erro = QStringLiteral("O arquivo não existe ou não pode ser executado: ") + caminho;
            return false;
        }
        // Absolute paths, because the working directory changes to the program's folder and a
        // relative path might no longer lead to the file.
        return IniciaDesanexado(info.absoluteFilePath(), {}, info.absolutePath(), erro);
    }
};

ExecutaProgramaSistema g_sistema;
std::atomic<IExecutaPrograma*> g_atual{nullptr};

}  // namespace

bool IniciaDesanexado(const QString& programa, const QStringList& argumentos, const QString& pasta, QString* erro) {
    QProcess processo;
    processo.setProgram(programa);
    processo.setArguments(argumentos);
    if (!pasta.isEmpty()) processo.setWorkingDirectory(pasta);
    processo.setStandardInputFile(QProcess::nullDevice());
    processo.setStandardOutputFile(QProcess::nullDevice());
    processo.setStandardErrorFile(QProcess::nullDevice());
    if (processo.startDetached()) return true;
    if (erro) *erro = processo.errorString();
    return false;
}

// True means that pkexec started, not that the user granted the request or that the program ran.
bool IExecutaPrograma::ExecutaElevado(const QString& caminho, const QString& pasta, QString* erro) {
    const QFileInfo info(caminho);
    if (!info.isFile()) {
        if (erro) *erro = QStringLiteral("O arquivo não existe: ") + caminho;
        return false;
    }
    return IniciaDesanexado(QStringLiteral("pkexec"), {info.absoluteFilePath()}, pasta, erro);
}

bool IExecutaPrograma::ExecutaAguardando(const QString& programa, const QStringList& argumentos, QString* erro) {
    QProcess p;
    p.start(programa, argumentos);
    // The ten seconds cover only the start of the process, not its run.
    if (!p.waitForStarted(10000)) {
        if (erro) *erro = QStringLiteral("Não foi possível executar \"%1\": %2").arg(programa, p.errorString());
        return false;
    }
    // The elevation prompt waits for the user: no time limit but the user's.
    p.waitForFinished(-1);
    // A crashed process fails too: its exit code means something only after a normal exit.
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return true;
    if (erro) {
        const QString saida = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        *erro = saida.isEmpty() ? QStringLiteral("\"%1\" terminou com o código %2").arg(programa).arg(p.exitCode()) : saida;
    }
    return false;
}

IExecutaPrograma& ExecutaPrograma() {
    IExecutaPrograma* p = g_atual.load();
    return p ? *p : g_sistema;
}

void SetExecutaPrograma(IExecutaPrograma* executor) { g_atual.store(executor); }

}  // namespace zunfo::platform
