#pragma once
// TfrmAvisoSistema: the large modal notice for long texts (connection and fiscal errors).
#include <QString>

namespace zunfo::ufrmAvisoSistema {

enum class TTipoMensagem { tmErro = 0, tmSucesso, tmAlerta, tmInformacao };

class TfrmAvisoSistema {
public:
    // Shows the notice modally and returns when it is closed.
    static void MensagemStatusModal(TTipoMensagem tipoMensagem, const QString& titulo, const QString& mensagem);
    static void Fechar();
};

}  // namespace zunfo::ufrmAvisoSistema

namespace zunfo {
using ufrmAvisoSistema::TfrmAvisoSistema;
}
