/*
 * Holds one opener function for the whole program and forwards every AbreTela call to it.
 */
#include "ui/uAberturaTela.h"

namespace zunfo::ui {
namespace {
TAbreTela& abridor() {
    static TAbreTela a;
    return a;
}
}  // namespace

void SetAbreTela(TAbreTela abre) { abridor() = std::move(abre); }

// Calls a copy, so the opener can be replaced while a modal screen is open.
void AbreTela(const QString& classe, QWidget* dono, const QVariantList& valores,
              const std::optional<TConsultaTabelaUnica>& lista) {
    if (const TAbreTela a = abridor()) a(classe, dono, valores, lista);
}

}  // namespace zunfo::ui
