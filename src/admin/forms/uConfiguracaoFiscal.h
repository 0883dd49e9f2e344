#pragma once
// The widgets of the settings screen's fiscal pages beyond their catalogued controls: the SAT
// banner and device buttons with the lock menu, the certificate boxes' buttons and eye
// pictures, the contingency stamps and the last-number labels; and the screen's dialogs for the
// fiscal tools (file picker, password prompt, the store's chooser, the device log, the rich
// message box).
#include <QString>

class QWidget;

namespace zunfo::admin {

class TfrmConfiguracao;

// Registers the catalogue, the steps and the pages' widgets; installs the dialogs.
void RegistraTelasConfiguracaoFiscal();
// Only the pages' widgets (tests install their own dialogs).
void RegistraPaginasFiscais();

// The eye picture's toggle: masked becomes plain and back.
void AlternaSenha(QWidget* caixa);

}  // namespace zunfo::admin
