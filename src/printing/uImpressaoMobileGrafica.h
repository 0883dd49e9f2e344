#pragma once
// The waiters' pass tickets and notices printed from report templates, for a company that
// does not print through the ESC/POS queue. They run on the main thread.
#include <QString>

namespace zunfo {

class TImpressaoMobileGrafica {
public:
    TImpressaoMobileGrafica() = delete;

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
