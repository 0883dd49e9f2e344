#pragma once
// The marketplace screens in the main window's screen registry, and the cancellation-reason
// picker where the table closing and the delivery board reach it.
namespace zunfo::app {

void RegistraTelasIntegracao();

}  // namespace zunfo::app
