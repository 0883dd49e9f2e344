#pragma once
// The waiters' pass tickets and notices printed from report templates, for a company that
// does not print through the ESC/POS queue. They run on the main thread.
#include <QString>
#include <functional>

namespace zunfo {

class TImpressaoMobileGrafica {
public:
    TImpressaoMobileGrafica() = delete;

    // The tables' bill print of a sale on a printer code (false when this station has no printer
    // of it), installed by the program: the printing area cannot reach the tables' code.
    static inline std::function<bool(int venda, const QString& impressora)> ImprimeVendaMesa;

    // Every pending pre-bill of the waiters' app, each claimed first so only one station prints
    // it; printed or not it ends pre-closed (status 21), unless no printer could take it at all.
    static void ImprimePreFechamento();
    // A pass ticket on the printer named; a failure shows "ERRO".
    static void ImprimeSenhaMobile(const QString& aSenha, const QString& aImpressora, const QString& aComandaMesa,
                                   const QString& aGarcom);
    // Every pending notice, each claimed first so only one station prints it; the cashier's
    // notices also pop up. A failure is shown and ends the pass.
    static void ImprimeTextoLivre();
    // The text of a notice as it prints: line breaks as CR LF, no apostrophes, a final break.
    static QString TextoAviso(const QString& aTexto);
};

}  // namespace zunfo
