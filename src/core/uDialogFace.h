#pragma once
// The face through which engines talk to the user. The program block installs the widget
// backend (ui/); tests install the scripted responder. Engines never include widgets.
#include <QString>
#include <QStringList>

namespace zunfo {

struct DialogRequest {
    enum class Kind {
        Dialog,        // TDialog.Show: tipo = Dialog::Sistema::TTipoMensagem ordinal
        Notice,        // TfrmAvisoSistema.MensagemStatusModal: tipo = ufrmAvisoSistema::TTipoMensagem ordinal
        MessageBox,    // TDialogMessage.ShowMessageDialog and kin: tipo = TMsgDlgType ordinal
        WaitShow,      // TDialogMessage.ShowWaitMessage (non-modal)
        WaitClose,     // TDialogMessage.CloseWaitMessage
        Toast,         // TViewAlert (non-modal): tipo = TAlertType ordinal
    };
    Kind kind = Kind::Dialog;
    int tipo = 0;
    QString title;
    QString text;
    QStringList buttons;   // MessageBox only
    int defaultIndex = 0;  // MessageBox only, 1-based
    int cancelIndex = 0;   // MessageBox only, 1-based
    int milliseconds = 0;  // Dialog auto-close
    bool IsModal() const { return kind == Kind::Dialog || kind == Kind::Notice || kind == Kind::MessageBox; }
};

class IDialogBackend {
public:
    virtual ~IDialogBackend() = default;
    // Shows the request; for modal kinds returns the modal result, for the others 0.
    virtual int Exec(const DialogRequest& request) = 0;
};

// Not owned. nullptr: dialogs are written to the log output and answered with "cancel".
void SetDialogBackend(IDialogBackend* backend);
IDialogBackend* DialogBackend();

// Sends a request to the installed backend (or the fallback).
int ExecDialog(const DialogRequest& request);

}  // namespace zunfo
