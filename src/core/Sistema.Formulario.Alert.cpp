/*
 * Hands a toast notice to the shared dialog runner as a DialogRequest and works out where stacked
 * toasts go.
 */
#include "core/Sistema.Formulario.Alert.h"

#include "core/uDialogFace.h"

namespace zunfo::Sistema::Formulario::Alert {

void TViewAlert::Show() const {
    DialogRequest r;
    r.kind = DialogRequest::Kind::Toast;
    r.tipo = static_cast<int>(tpAlert);
    r.position = static_cast<int>(tpPosition);
    r.title = fTitulo;
    r.text = fMensagem;
    r.stack = fEmpilhaNotication;
    r.cycle = fTimerCiclo;
    ExecDialog(r);
}

int TViewAlert::IsFormOpen(const QString& formClass) { return OpenFormCount(formClass); }

int TViewAlert::PosicaoTop(int abertos, int altura) {
    // Up to four stack; the fifth starts again at the top.
    if (abertos <= 1 || abertos > 4) return 25;
    // With the height of 127, two toasts give 127 + 50 = 177 and four give 381 + 100 = 481.
    return (abertos - 1) * altura + abertos * 25;
}

}  // namespace zunfo::Sistema::Formulario::Alert
