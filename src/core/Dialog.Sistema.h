/*
 * Declares the message types, the result numbers and the static calls that show or close the
 * standard dialog. The calls keep no state here, and a screen compares the returned int with the
 * mr constants.
 */
#pragma once
// TDialog: the standard modal dialog of every screen. Results: 6 yes/OK, 2 no/Esc, 1 auto-close.
#include <QString>

namespace zunfo::Dialog::Sistema {

// The order carries meaning: plain notices come first and questions last, because IsQuestion
// compares numbers. A new notice belongs before tmQuestion.
enum class TTipoMensagem {
    tmDanger = 0,
    tmSuccess,
    tmWarning,
    tmInformation,
    tmQuestion,
    tmQuestionWarning,
    tmQuestionDanger,
    tmQuestionSuccess,
};

// tmInformation is 3 and gives false; tmQuestion is 4 and gives true, as does whatever follows it.
inline bool IsQuestion(TTipoMensagem t) { return static_cast<int>(t) >= static_cast<int>(TTipoMensagem::tmQuestion); }

constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrYes = 6;

class TDialog {
public:
    static int Show(TTipoMensagem tipoMensagem, const QString& titulo, const QString& mensagem, int milisegundos = 0);
    static int Danger(const QString& titulo, const QString& mensagem);
    static int Success(const QString& titulo, const QString& mensagem);
    static int Warning(const QString& titulo, const QString& mensagem);
    static int Information(const QString& titulo, const QString& mensagem);
    static int QuestionConfirmation(const QString& titulo, const QString& mensagem);
    static int QuestionWarning(const QString& titulo, const QString& mensagem);
    static int QuestionDanger(const QString& titulo, const QString& mensagem);
    static int QuestionSuccess(const QString& titulo, const QString& mensagem);
    // Closes the open dialog, if any (its result is then 2).
    static void Fechar();
};

}  // namespace zunfo::Dialog::Sistema
