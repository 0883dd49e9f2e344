/*
 * Turns the wait window and the message boxes into DialogRequest values and hands them to
 * ExecDialog, which does the showing. The message box overloads fill in defaults and pass the call
 * on until ShowCustomMessageDialog builds the request; ConfirmMessage builds its own. The class
 * holds no state here: the single instance exists so that calls can be chained. The exception
 * dialogs show the error box first and then leave by throwing EAbort, so code after them does not
 * run.
 */
#include "core/Classe.Dialog.Message.h"

#include "core/Exceptions.h"
#include "core/uDialogFace.h"

#include <QCoreApplication>

namespace zunfo::Classe::Dialog::Message {
namespace {

// A title made only of spaces counts as missing and gives the application name; other titles lose
// their outer spaces.
QString titleOrApplication(const QString& title) {
    const QString t = title.trimmed();
    return t.isEmpty() ? QCoreApplication::applicationName() : t;
}

// Closes the wait window on every way out of the work.
template <class Work>
void runWaiting(const QString& message, const Work& work) {
    TDialogMessage::ShowWaitMessage(message);
    try {
        // An empty std::function is skipped, since calling it would throw std::bad_function_call.
        // A TFunc's bool result is dropped here.
        if (work) work();
    } catch (...) {
        TDialogMessage::CloseWaitMessage();
        // A bare throw passes on the same exception object, so callers can still catch it by its
        // real type.
        throw;
    }
    TDialogMessage::CloseWaitMessage();
}

}  // namespace

TDialogMessage& TDialogMessage::GetInstance() {
    // Built on the first call; C++ guarantees that this initialization is thread-safe.
    static TDialogMessage instance;
    return instance;
}

TDialogMessage& DialogMessage() { return TDialogMessage::GetInstance(); }

void TDialogMessage::Create() {
    throw Exception(QStringLiteral("O método \"Create\" da classe não pode ser usado, utilize \"GetInstance\"."));
}

QString TDialogMessage::WaitText(const QString& message) {
    const QString t = message.trimmed();
    return t.isEmpty() ? QStringLiteral("Processando ...") : t;
}

// The text goes through WaitText first, so the window never shows a blank message. The returned
// instance is only there for chaining.
TDialogMessage& TDialogMessage::ShowWaitMessage(const QString& message) {
    DialogRequest r;
    r.kind = DialogRequest::Kind::WaitShow;
    r.text = WaitText(message);
    ExecDialog(r);
    return GetInstance();
}

TDialogMessage& TDialogMessage::ShowWaitMessage(const QString& message, const TProc& proc) {
    runWaiting(message, proc);
    return GetInstance();
}

TDialogMessage& TDialogMessage::ShowWaitMessage(const QString& message, const TFunc& func) {
    runWaiting(message, func);
    return GetInstance();
}

void TDialogMessage::CloseWaitMessage() {
    // Sent even when nothing is open: the backend still drops the input typed meanwhile.
    DialogRequest r;
    r.kind = DialogRequest::Kind::WaitClose;
    ExecDialog(r);
}

void TDialogMessage::ShowMessageDialog(const QString& message) {
    ShowMessageDialog(message, QString());
}

void TDialogMessage::ShowMessageDialog(const QString& message, const QString& title) {
    // The explicit type and button list select the int overload, whose result is dropped because a
    // single button leaves nothing to tell apart.
    ShowMessageDialog(message, title, TMsgDlgType::mtInformation, {QStringLiteral("&Ok")});
}

int TDialogMessage::ShowMessageDialog(const QString& message, const QString& title, TMsgDlgType type,
                                      const QStringList& buttons) {
    // -1 for both indexes means that no button is the default and none answers for cancel.
    return ShowMessageDialog(message, title, type, buttons, -1, -1);
}

int TDialogMessage::ShowMessageDialog(const QString& message, TMsgDlgType type, const QStringList& buttons) {
    return ShowMessageDialog(message, QString(), type, buttons);
}

int TDialogMessage::ShowMessageDialog(const QString& message, const QString& title, TMsgDlgType type,
                                      const QStringList& buttons, int defaultIndex, int cancelIndex) {
    // The two trailing -1 values are the position, and negative coordinates centre the box.
    return ShowCustomMessageDialogPos(message, title, type, buttons, defaultIndex, cancelIndex, -1, -1);
}

int TDialogMessage::ShowMessageDialog(const QString& message, TMsgDlgType type, const QStringList& buttons,
                                      int defaultIndex, int cancelIndex) {
    return ShowMessageDialog(message, QString(), type, buttons, defaultIndex, cancelIndex);
}

int TDialogMessage::ShowCustomMessageDialogPos(const QString& message, const QString& title, TMsgDlgType type,
                                               const QStringList& buttons, int defaultIndex, int cancelIndex,
                                               int positionX, int positionY) {
    // Adds the remaining defaults: help index -1 for no help button, help context 0 and no help
    // file.
    return ShowCustomMessageDialog(message, title, type, buttons, defaultIndex, cancelIndex, -1, 0, QString(),
                                   positionX, positionY);
}

// End of the overload chain, where the arguments become one request. Only the title is adjusted;
// the message is passed as given. The result comes straight from ExecDialog, counted from 1, so
// with the buttons Yes and No a 2 means No.
int TDialogMessage::ShowCustomMessageDialog(const QString& message, const QString& title, TMsgDlgType type,
                                            const QStringList& buttons, int defaultIndex, int cancelIndex,
                                            int helpIndex, int helpContext, const QString& helpFileName,
                                            int positionX, int positionY) {
    DialogRequest r;
    r.kind = DialogRequest::Kind::MessageBox;
    r.tipo = static_cast<int>(type);
    r.title = titleOrApplication(title);
    r.text = message;
    r.buttons = buttons;
    r.defaultIndex = defaultIndex;
    r.cancelIndex = cancelIndex;
    r.helpIndex = helpIndex;
    r.helpContext = helpContext;
    r.helpFile = helpFileName;
    r.positionX = positionX;
    r.positionY = positionY;
    return ExecDialog(r);
}

bool TDialogMessage::ConfirmMessage(const QString& message, bool warningIcon) {
    DialogRequest r;
    r.kind = DialogRequest::Kind::MessageBox;
    r.tipo = static_cast<int>(warningIcon ? TMsgDlgType::mtWarning : TMsgDlgType::mtConfirmation);
    r.title = titleOrApplication(QString());
    r.text = message;
    r.buttons = {QStringLiteral("&Sim"), QStringLiteral("&Não")};
    r.defaultIndex = -1;
    r.cancelIndex = 3;  // past the last button: Esc and the close command do nothing
    r.beep = true;
    // Buttons count from 1, so 1 is "&Sim"; any other result is taken as a no.
    return ExecDialog(r) == 1;
}

void TDialogMessage::ShowErrorMessage(const QString& errorMessage) {
    // Trimming is used only for the blank test. A real message keeps its own spaces and line
    // breaks.
    const QString text = errorMessage.trimmed().isEmpty() ? QStringLiteral("Mensagem de erro") : errorMessage;
    ShowMessageDialog(text, QString(), TMsgDlgType::mtError, {QStringLiteral("&Ok")});
}

void TDialogMessage::ShowExceptionDialog(const QString& errorMessage) {
    ShowErrorMessage(errorMessage);
    throw EAbort();
}

void TDialogMessage::ShowExceptionDialog(const std::exception& exception) {
    // The ShowExceptionDialog called here never returns, so the next line is reached only for
    // exceptions that are not of the program's Exception type. Those offer just the bytes of
    // what(), which are read as UTF-8.
    if (const auto* e = dynamic_cast<const Exception*>(&exception)) ShowExceptionDialog(e->message());
    ShowExceptionDialog(QString::fromUtf8(exception.what()));
}

}  // namespace zunfo::Classe::Dialog::Message
