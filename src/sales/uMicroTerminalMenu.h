#pragma once
// The in-process server of the keypad micro-terminals that the main window starts at showing
// ("TERMINAL"/"ATIVA_MICRO_TERMINAL" on, "TIPO_MONITOR" 0) and stops at close.
namespace zunfo {

namespace vendas {
class TMicroTerminal;
}

class TMicroTerminalMenu {
public:
    TMicroTerminalMenu() = delete;
    // The program's one micro-terminal server, made and installed as the screens' server and
    // the data module's display on first use.
    static vendas::TMicroTerminal& Terminais();
    // Tdm.AjustaMicroTerminal.
    static void AjustaMicroTerminal();
    // Sets Tdm.FFinalizarTerminais and deactivates the server.
    static void FinalizaTerminais();
};

}  // namespace zunfo
