/*
 * Turns each call into a DialogRequest for ExecDialog: one carries the notice's type, title and
 * text, the other only the order to close it.
 */
#include "core/ufrmAvisoSistema.h"

#include "core/uDialogFace.h"

namespace zunfo::ufrmAvisoSistema {

void TfrmAvisoSistema::MensagemStatusModal(TTipoMensagem tipoMensagem, const QString& titulo, const QString& mensagem) {
    DialogRequest r;
    r.kind = DialogRequest::Kind::Notice;
    r.tipo = static_cast<int>(tipoMensagem);
    r.title = titulo;
    r.text = mensagem;
    ExecDialog(r);
}

void TfrmAvisoSistema::Fechar() {
    DialogRequest r;
    r.kind = DialogRequest::Kind::NoticeClose;
    ExecDialog(r);
}

}  // namespace zunfo::ufrmAvisoSistema
