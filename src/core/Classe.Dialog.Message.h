#pragma once
// TDialogMessage: the process-wide wait window and the generic message boxes.
// The wait window has no nesting count: any CloseWaitMessage (or any modal dialog) closes it.
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <type_traits>

namespace zunfo::Classe::Dialog::Message {

enum class TMsgDlgType { mtWarning = 0, mtError, mtInformation, mtConfirmation, mtCustom };

class TDialogMessage {
public:
    using TProc = std::function<void()>;
    using TFunc = std::function<bool()>;

    static TDialogMessage& GetInstance();
    // Always refuses: the one instance comes from GetInstance.
    [[noreturn]] static void Create();

    // Shows the wait window (or changes its text) and returns at once.
    static TDialogMessage& ShowWaitMessage(const QString& message);
    // Shows the wait window, runs the work and closes the window whatever happens; an exception
    // of the work reaches the caller unchanged, after the window is gone.
    static TDialogMessage& ShowWaitMessage(const QString& message, const TProc& proc);
    static TDialogMessage& ShowWaitMessage(const QString& message, const TFunc& func);  // result unused
    // Any other callable (a lambda): void ones run as a procedure, others as a function.
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&> && !std::is_same_v<std::decay_t<F>, TProc> &&
                                                !std::is_same_v<std::decay_t<F>, TFunc>>>
    static TDialogMessage& ShowWaitMessage(const QString& message, F&& work) {
        if constexpr (std::is_void_v<std::invoke_result_t<F&>>)
            return ShowWaitMessage(message, TProc(std::forward<F>(work)));
        else
            return ShowWaitMessage(message, TFunc(std::forward<F>(work)));
    }
    static void CloseWaitMessage();
    // The text the wait window shows for a message: trimmed, "Processando ..." when blank.
    static QString WaitText(const QString& message);

    // Information box with one "&Ok" button; the title is the application title when not given.
    static void ShowMessageDialog(const QString& message);
    static void ShowMessageDialog(const QString& message, const QString& title);
    // The result is the 1-based position of the pressed button.
    static int ShowMessageDialog(const QString& message, const QString& title, TMsgDlgType type,
                                 const QStringList& buttons);
    static int ShowMessageDialog(const QString& message, TMsgDlgType type, const QStringList& buttons);
    static int ShowMessageDialog(const QString& message, const QString& title, TMsgDlgType type,
                                 const QStringList& buttons, int defaultIndex, int cancelIndex);
    static int ShowMessageDialog(const QString& message, TMsgDlgType type, const QStringList& buttons,
                                 int defaultIndex, int cancelIndex);
    static int ShowCustomMessageDialogPos(const QString& message, const QString& title, TMsgDlgType type,
                                          const QStringList& buttons, int defaultIndex, int cancelIndex,
                                          int positionX, int positionY);
    // defaultIndex/cancelIndex 1-based (0 or -1: none); helpIndex 0-based; negative positions centre.
    static int ShowCustomMessageDialog(const QString& message, const QString& title, TMsgDlgType type,
                                       const QStringList& buttons, int defaultIndex, int cancelIndex,
                                       int helpIndex, int helpContext, const QString& helpFileName,
                                       int positionX, int positionY);
    // "&Sim" / "&Não", neither default nor cancel: true exactly when "&Sim" was pressed.
    static bool ConfirmMessage(const QString& message, bool warningIcon = false);
    static void ShowErrorMessage(const QString& errorMessage);
    // The error box, then the silent abort (zunfo::EAbort).
    [[noreturn]] static void ShowExceptionDialog(const QString& errorMessage);
    [[noreturn]] static void ShowExceptionDialog(const std::exception& exception);

private:
    TDialogMessage() = default;
    TDialogMessage(const TDialogMessage&) = delete;
    TDialogMessage& operator=(const TDialogMessage&) = delete;
};

// The unit's accessor to the one instance.
TDialogMessage& DialogMessage();

}  // namespace zunfo::Classe::Dialog::Message
