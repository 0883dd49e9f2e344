/*
 * Opens a folder through xdg-open, creating it first when missing; callers get the opener from
 * AbrePasta, which returns the one set by SetAbrePasta or else the built-in one.
 */
#include "platform/uAbrePasta.h"

#include "platform/uExecutaPrograma.h"

#include <QDir>
#include <QStandardPaths>

#include <atomic>

namespace zunfo::platform {
namespace {

class AbrePastaSistema : public IAbrePasta {
public:
    bool Abre(const QString& pasta, QString* erro) override {
        if (!QDir().mkpath(pasta)) {
            if (erro) *erro = QStringLiteral("Não foi possível criar a pasta: ") + pasta;
            return false;
        }
        const QString programa = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        if (programa.isEmpty()) {
            if (erro) *erro = QStringLiteral("Nenhum gerenciador de arquivos encontrado para abrir: ") + pasta;
            return false;
        }
        // The folder is one argument, never shell text.
        return IniciaDesanexado(programa, {QDir(pasta).absolutePath()}, QString(), erro);
    }
};

AbrePastaSistema g_sistema;
std::atomic<IAbrePasta*> g_atual{nullptr};

}  // namespace

IAbrePasta& AbrePasta() {
    IAbrePasta* p = g_atual.load();
    return p ? *p : g_sistema;
}

// The pointer is only stored, never deleted, so the object must outlive its use here; null brings
// back the built-in opener.
void SetAbrePasta(IAbrePasta* abre) { g_atual.store(abre); }

}  // namespace zunfo::platform
