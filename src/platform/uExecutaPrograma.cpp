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
        QProcess processo;
        processo.setProgram(info.absoluteFilePath());
        processo.setWorkingDirectory(info.absolutePath());
        processo.setStandardInputFile(QProcess::nullDevice());
        processo.setStandardOutputFile(QProcess::nullDevice());
        processo.setStandardErrorFile(QProcess::nullDevice());
        if (processo.startDetached()) return true;
        if (erro) *erro = processo.errorString();
        return false;
    }
};

ExecutaProgramaSistema g_sistema;
std::atomic<IExecutaPrograma*> g_atual{nullptr};

}  // namespace

IExecutaPrograma& ExecutaPrograma() {
    IExecutaPrograma* p = g_atual.load();
    return p ? *p : g_sistema;
}

void SetExecutaPrograma(IExecutaPrograma* executor) { g_atual.store(executor); }

}  // namespace zunfo::platform
