#include "sales/uMicroTerminalMenu.h"

#include "core/uDm.h"

namespace zunfo {

void TMicroTerminalMenu::AjustaMicroTerminal() {}

void TMicroTerminalMenu::FinalizaTerminais() {
    if (!IsDmCriado()) return;
    dm().FFinalizarTerminais = true;
    dm().ZOReMTer.Ativo = false;
}

}  // namespace zunfo
