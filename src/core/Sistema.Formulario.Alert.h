#pragma once
// TViewAlert: the non-modal toast for short notices. The caller fills the public fields and
// calls Show; the window frees itself when it fades out or is clicked away.
#include <QString>

namespace zunfo::Sistema::Formulario::Alert {

enum class TAlertType { aSuccess = 0, aError, AInfo, aWarning, aConfirmation };
enum class TAlertPosition { aCenter = 0, aLeft, aRight };

class TViewAlert {
public:
    static constexpr int AlertWidth = 494;
    static constexpr int AlertHeight = 127;

    TAlertType tpAlert = TAlertType::aSuccess;
    TAlertPosition tpPosition = TAlertPosition::aCenter;
    QString fMensagem;
    QString fTitulo;
    int fPosicaoTop = 0;               // computed by the window when shown
    bool fEmpilhaNotication = false;   // stack below the toasts already open
    int fTimerCiclo = -1;              // fade step in ms: 0 never fades, negative the standard 100 ms

    void Show() const;

    // How many open forms are of the class named ("TViewAlert", "TDialog", ...).
    static int IsFormOpen(const QString& formClass);
    // Top of a right-hand toast when `abertos` toasts are open, the new one included.
    static int PosicaoTop(int abertos, int altura = AlertHeight);
    // The fade step for a given fTimerCiclo (0: no fade).
    static int IntervaloFade(int timerCiclo) { return timerCiclo < 0 ? 100 : timerCiclo; }
};

}  // namespace zunfo::Sistema::Formulario::Alert
