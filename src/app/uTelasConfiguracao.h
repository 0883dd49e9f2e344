#pragma once
namespace zunfo::app {
// "TfrmConfiguracao" in the screen registry (its argument: the page to show, -1 for all) and
// the main window's side of a save (timers, panels, menu entries, buttons, title).
void RegistraTelasConfiguracao();
}  // namespace zunfo::app
