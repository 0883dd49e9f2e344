/*
 * Turns a dialog request into the matching window and hands back its answer as a number. Exec and
 * OpenForms go through onUiThread, which runs the work directly on the object's own thread or
 * blocks the calling thread until it is done there. For Exec, execHere then picks the window by
 * kind.
 */
#include "ui/uWidgetDialogBackend.h"

#include "ui/Classe.Dialog.Message.Forms.h"
#include "ui/Dialog.Sistema.Form.h"
#include "ui/Sistema.Formulario.Alert.Form.h"
#include "ui/uWidgetParts.h"
#include "ui/ufrmAvisoSistema.Form.h"

#include <QApplication>
#include <QThread>

namespace zunfo::ui {

WidgetDialogBackend::WidgetDialogBackend(QObject* parent) : QObject(parent), m_previous(DialogBackend()) {
    SetDialogBackend(this);
}

WidgetDialogBackend::~WidgetDialogBackend() {
    // A backend installed later is left in place.
    if (DialogBackend() == this) SetDialogBackend(m_previous);
}

namespace {
// Windows live on the user-interface thread: a call from another thread waits for it there.
template <class F>
int onUiThread(QObject* ui, F&& work) {
    // A blocking queued call to one's own thread would deadlock, so that case runs the work
    // directly.
    if (QThread::currentThread() == ui->thread()) return work();
    int result = 0;
    // Capturing by reference holds because the caller waits here until the lambda has run.
    QMetaObject::invokeMethod(
        ui, [&] { result = work(); }, Qt::BlockingQueuedConnection);
    return result;
}
}  // namespace

int WidgetDialogBackend::Exec(const DialogRequest& request) {
    return onUiThread(this, [&] { return execHere(request); });
}

int WidgetDialogBackend::OpenForms(const QString& formClass) {
    return onUiThread(this, [&] { return OpenFormCount(formClass); });
}

// The plain numbers in tipo and position are cast to each window's own enum, so the sender must
// use that window's numbering. Kinds that ask nothing answer 0.
int WidgetDialogBackend::execHere(const DialogRequest& r) {
    using Kind = DialogRequest::Kind;
    switch (r.kind) {
    case Kind::Dialog:
        return TDialog::Show(static_cast<TDialog::TTipoMensagem>(r.tipo), r.title, r.text, r.milliseconds);
    case Kind::DialogClose: TDialog::Fechar(); return 0;
    case Kind::Notice:
        TfrmAvisoSistema::MensagemStatusModal(static_cast<TfrmAvisoSistema::TTipoMensagem>(r.tipo), r.title, r.text);
        return 0;
    case Kind::NoticeClose: TfrmAvisoSistema::Fechar(); return 0;
    case Kind::MessageBox:
        if (r.beep) QApplication::beep();
        return TMessageDialog::Execute(r);
    case Kind::WaitShow: TWaitForm::ShowWaitMessage(r.text); return 0;
    case Kind::WaitClose: TWaitForm::CloseWaitMessage(); return 0;
    case Kind::Toast: {
        auto* alert = new TViewAlert();
        alert->tpAlert = static_cast<TViewAlert::TAlertType>(r.tipo);
        alert->tpPosition = static_cast<TViewAlert::TAlertPosition>(r.position);
        alert->fTitulo = r.title;
        alert->fMensagem = r.text;
        alert->fEmpilhaNotication = r.stack;
        alert->fTimerCiclo = r.cycle;
        alert->show();
        return 0;
    }
    }
    return 0;
}

}  // namespace zunfo::ui
