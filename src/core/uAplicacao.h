#pragma once
// The program's request to end the run ("ask the application to terminate"): engines set it,
// the program block and the main window end the run when they see it. Before the message
// loop runs the request is only remembered; the program block installs the action that
// quits the running loop.
#include <functional>

namespace zunfo::Aplicacao {

void SolicitaTermino();
bool IsTerminoSolicitado();
// Tests start each case without a pending request.
void LimpaTermino();
// Run by every later SolicitaTermino (the program block: quit the message loop). Empty: none.
void SetAcaoTermino(std::function<void()> acao);

}  // namespace zunfo::Aplicacao
