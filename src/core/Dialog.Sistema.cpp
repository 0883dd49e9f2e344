/*
 * Turns each request for a message box into a DialogRequest and passes it to ExecDialog, whose
 * number goes back to the caller untouched. The named shortcuts go through Show with 0
 * milliseconds, so a caller who wants a time must use Show itself. Closing takes the same route
 * with another kind of request.
 */
#include "core/Dialog.Sistema.h"

#include "core/uDialogFace.h"

namespace zunfo::Dialog::Sistema {

int TDialog::Show(TTipoMensagem tipoMensagem, const QString& titulo, const QString& mensagem, int milisegundos) {
    DialogRequest r;
    r.kind = DialogRequest::Kind::Dialog;
    // The type crosses over as its bare number, tmQuestion as 4, so the order of TTipoMensagem
    // matters to ExecDialog as well.
    r.tipo = static_cast<int>(tipoMensagem);
    r.title = titulo;
    r.text = mensagem;
    r.milliseconds = milisegundos;
    return ExecDialog(r);
}

int TDialog::Danger(const QString& t, const QString& m) { return Show(TTipoMensagem::tmDanger, t, m, 0); }
int TDialog::Success(const QString& t, const QString& m) { return Show(TTipoMensagem::tmSuccess, t, m, 0); }
int TDialog::Warning(const QString& t, const QString& m) { return Show(TTipoMensagem::tmWarning, t, m, 0); }
int TDialog::Information(const QString& t, const QString& m) { return Show(TTipoMensagem::tmInformation, t, m, 0); }
int TDialog::QuestionConfirmation(const QString& t, const QString& m) { return Show(TTipoMensagem::tmQuestion, t, m, 0); }
int TDialog::QuestionWarning(const QString& t, const QString& m) { return Show(TTipoMensagem::tmQuestionWarning, t, m, 0); }
int TDialog::QuestionDanger(const QString& t, const QString& m) { return Show(TTipoMensagem::tmQuestionDanger, t, m, 0); }
int TDialog::QuestionSuccess(const QString& t, const QString& m) { return Show(TTipoMensagem::tmQuestionSuccess, t, m, 0); }

void TDialog::Fechar() {
    DialogRequest r;
    r.kind = DialogRequest::Kind::DialogClose;
    ExecDialog(r);
}

}  // namespace zunfo::Dialog::Sistema
