#pragma once
// The printer registration screens in the main window's screen registry.
namespace zunfo::app {

void RegistraTelasImpressao();

}  // namespace zunfo::app
