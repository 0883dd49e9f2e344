#include "core/uDialogFace.h"

#include "core/uSegredos.h"
#include "core/uTextosBiblioteca.h"

#include <QDebug>
#include <atomic>

namespace zunfo {
namespace {
std::atomic<IDialogBackend*> g_backend{nullptr};
std::atomic<bool> g_waitOpen{false};

int send(const DialogRequest& request) {
    if (IDialogBackend* b = g_backend.load()) return b->Exec(request);
    if (request.IsModal()) {
        qWarning().noquote() << "[dialog]" << request.title << "-" << request.text;
        return 2;  // mrCancel: nobody can answer
    }
    return 0;
}
}  // namespace

void SetDialogBackend(IDialogBackend* backend) { g_backend.store(backend); }
IDialogBackend* DialogBackend() { return g_backend.load(); }

int ExecDialog(const DialogRequest& pedido) {
    // What a library said reaches the user in Portuguese; the log keeps its own words. No
    // credential reaches a window, whatever message happens to quote it.
    DialogRequest request = pedido;
    request.title = TSegredos::Oculta(pedido.title);
    request.text = TSegredos::Oculta(TextoParaUsuario(pedido.text));
    switch (request.kind) {
    case DialogRequest::Kind::WaitShow: g_waitOpen.store(true); break;
    case DialogRequest::Kind::WaitClose: g_waitOpen.store(false); break;
    default:
        // The wait band would sit over the dialog and keep every window disabled.
        if (request.IsModal() && g_waitOpen.exchange(false)) {
            DialogRequest close;
            close.kind = DialogRequest::Kind::WaitClose;
            send(close);
        }
        break;
    }
    return send(request);
}

bool IsWaitMessageOpen() { return g_waitOpen.load(); }

int OpenFormCount(const QString& formClass) {
    IDialogBackend* b = g_backend.load();
    return b ? b->OpenForms(formClass) : 0;
}

}  // namespace zunfo
