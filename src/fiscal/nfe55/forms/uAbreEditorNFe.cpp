/*
 * Holds one process-wide opener for the editor, handed over by another unit, and forwards each
 * open request to it; without one the user gets a notice and the caller gets 0.
 */
#include "fiscal/nfe55/forms/uAbreEditorNFe.h"

#include "core/Dialog.Sistema.h"

namespace zunfo {

namespace {
// Built on first use, so a registration made during static initialisation finds it ready.
TAbreEditorNFe& Abridor() {
    static TAbreEditorNFe a;
    return a;
}
}  // namespace

void RegistraEditorNFe(TAbreEditorNFe abre) { Abridor() = std::move(abre); }

bool IsEditorNFeRegistrado() { return static_cast<bool>(Abridor()); }

int AbreEditorNFe(QWidget* dono, TOperacaoNFe op) {
    if (!Abridor()) {
        Dialog::Sistema::TDialog::Information(QStringLiteral("AVISO"),
                                              QStringLiteral("Esta tela ainda não está disponível nesta versão."));
        return 0;
    }
    return Abridor()(dono, op);
}

}  // namespace zunfo
