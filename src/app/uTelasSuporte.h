#pragma once
namespace zunfo::app {
// The support tab's screens in the screen registry: "TfrmTeste" (the technician console),
// "TfrmAcessoSuporte", "TfrmRelease" (its field "wb": the page to open) and "TfrmSobre".
void RegistraTelasSuporte();
}  // namespace zunfo::app
