#pragma once
// The marketplace screens in the main window's screen registry, and the cancellation-reason
// picker where the table closing and the delivery board reach it.
#include "marketplace/uIntegracaoPlataformas.h"

#include <functional>

class QWidget;

namespace zunfo::app {

void RegistraTelasIntegracao();

// The marketplace pump's screens, panels and prints on the main window: the incoming-orders
// screen is made once (owned by the main window) and kept for the run.
void InstalaBombaIntegracao(QWidget* aMenu, std::function<void(TPlataformaIntegracao, bool)> aPintaStatus);
void RemoveBombaIntegracao();

}  // namespace zunfo::app
