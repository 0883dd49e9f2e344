#pragma once
// The table and tab screens in the main window's screen registry.
namespace zunfo::app {

void RegistraTelasMesas();

}  // namespace zunfo::app
