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
        DialogClose,   // TDialog.Fechar: closes the open standard dialog, if any
        NoticeClose,   // TfrmAvisoSistema.Fechar
    };
    Kind kind = Kind::Dialog;
    int tipo = 0;
    QString title;
    QString text;
    QStringList buttons;   // MessageBox only
    int defaultIndex = 0;  // MessageBox only, 1-based
    int cancelIndex = 0;   // MessageBox only, 1-based
    int milliseconds = 0;  // Dialog auto-close
    // MessageBox extras: help button (0-based, -1 none), placement (negative: centred), sound.
    int helpIndex = -1;
    int helpContext = 0;
    QString helpFile;
    int positionX = -1;
    int positionY = -1;
    bool beep = false;
    // Toast extras: TAlertPosition ordinal, stacking, fade step in ms (0 never fades, <0 100 ms).
    int position = 0;
    bool stack = false;
    int cycle = -1;
    bool IsModal() const { return kind == Kind::Dialog || kind == Kind::Notice || kind == Kind::MessageBox; }
};

class IDialogBackend {
public:
    virtual ~IDialogBackend() = default;
    // Shows the request; for modal kinds returns the modal result, for the others 0.
    virtual int Exec(const DialogRequest& request) = 0;
    // How many windows of a form class ("TViewAlert", "TDialog", ...) are open.
    virtual int OpenForms(const QString& formClass) { return 0; }
};

// Not owned. nullptr: dialogs are written to the log output and answered with "cancel".
void SetDialogBackend(IDialogBackend* backend);
IDialogBackend* DialogBackend();

// Sends a request to the installed backend (or the fallback), its text with the libraries'
// phrases in Portuguese (core/uTextosBiblioteca.h). A modal request closes an open wait
// window first, so the dialog can be answered whatever the backend.
int ExecDialog(const DialogRequest& request);

// Whether a wait window is open (between WaitShow and WaitClose).
bool IsWaitMessageOpen();

// Open windows of a form class, as the backend counts them (0 without one).
int OpenFormCount(const QString& formClass);

}  // namespace zunfo
