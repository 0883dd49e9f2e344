#include "sales/uMicroTerminalMenu.h"

#include "core/uDm.h"
#include "sales/uMicroTerminal.h"

#include <QCoreApplication>
#include <QPointer>

namespace zunfo {

namespace {

QPointer<vendas::TMicroTerminal> g_terminais;

}  // namespace

vendas::TMicroTerminal& TMicroTerminalMenu::Terminais() {
    // Freed with the application, after the main window closed it.
    if (!g_terminais) g_terminais = new vendas::TMicroTerminal(QCoreApplication::instance());
    g_terminais->Instala();  // also on a data module made since
    return *g_terminais;
}

void TMicroTerminalMenu::AjustaMicroTerminal() { Terminais().AjustaMicroTerminal(); }

void TMicroTerminalMenu::FinalizaTerminais() {
    if (!IsDmCriado()) return;
    dm().FFinalizarTerminais = true;
    if (g_terminais) g_terminais->Desativar();
    dm().ZOReMTer.Ativo = false;
}

}  // namespace zunfo
