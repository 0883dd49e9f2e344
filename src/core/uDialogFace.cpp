#include "core/uDialogFace.h"

#include <QDebug>
#include <atomic>

namespace zunfo {
namespace {
std::atomic<IDialogBackend*> g_backend{nullptr};
}

void SetDialogBackend(IDialogBackend* backend) { g_backend.store(backend); }
IDialogBackend* DialogBackend() { return g_backend.load(); }

int ExecDialog(const DialogRequest& request) {
    if (IDialogBackend* b = g_backend.load()) return b->Exec(request);
    if (request.IsModal()) {
        qWarning().noquote() << "[dialog]" << request.title << "-" << request.text;
        return 2;  // mrCancel: nobody can answer
    }
    return 0;
}

}  // namespace zunfo
