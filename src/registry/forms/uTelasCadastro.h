#pragma once
// The registrations' screens, by the class names the main window and other screens open.
#include "ui/uAberturaTela.h"

#include <functional>

class QWidget;

namespace zunfo::registry {

void RegistraTelasCadastro(const std::function<void(const QString& classe,
                                                    std::function<int(QWidget* dono, const ui::TConsultaTabelaUnica*)>)>&
                               registra);

}  // namespace zunfo::registry
