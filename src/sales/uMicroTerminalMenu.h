#pragma once
// The in-process server of the keypad micro-terminals that the main window starts at showing
// ("TERMINAL"/"ATIVA_MICRO_TERMINAL" on, "TIPO_MONITOR" 0) and stops at close. It comes with
// the micro-terminal issue; until then no terminal is served.
namespace zunfo {

class TMicroTerminalMenu {
public:
    TMicroTerminalMenu() = delete;
    // Tdm.AjustaMicroTerminal.
    static void AjustaMicroTerminal();
    // Sets Tdm.FFinalizarTerminais and deactivates the server.
    static void FinalizaTerminais();
};

}  // namespace zunfo
