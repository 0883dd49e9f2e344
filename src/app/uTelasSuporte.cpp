#include "app/uTelasSuporte.h"

#include "admin/forms/uSuporte.h"
#include "admin/forms/uTeste.h"
#include "app/uTelaModal.h"

namespace zunfo::admin {
// The release notes take the page to open before they are shown.
void DefineCampoTela(TfrmRelease& f, const QString& nome, const QVariant& valor) {
    if (nome == QLatin1String("wb")) f.wb->Navigate(valor.toString());
}
}  // namespace zunfo::admin

namespace zunfo::app {

void RegistraTelasSuporte() {
    RegistraTelaModal<admin::TfrmTeste>("TfrmTeste");
    RegistraTelaModal<admin::TfrmAcessoSuporte>("TfrmAcessoSuporte");
    RegistraTelaModal<admin::TfrmRelease>("TfrmRelease");
    RegistraTelaModal<admin::TfrmSobre>("TfrmSobre");
}

}  // namespace zunfo::app
