#pragma once
// Records every dialog a test causes (kind, type, title, text) and answers modal ones from a
// queue. A modal dialog with no scripted answer fails the test with its text and answers
// "cancel", so no test ever blocks on a window.
#include "core/uDialogFace.h"

#include <QList>
#include <QMutex>
#include <deque>

namespace zunfo::test {

class ScriptedResponder : public IDialogBackend {
public:
    ScriptedResponder();            // installs itself
    ~ScriptedResponder() override;  // restores the previous backend

    // Queues the answer of the next modal dialog (6 yes/OK, 2 no/cancel, 1 time-out, n = button).
    ScriptedResponder& Answer(int modalResult);
    // Lets modal notices (TDialog notice kinds, MensagemStatusModal, information boxes) pass
    // unscripted, answered with OK; questions still need an answer.
    ScriptedResponder& AllowNotices(bool allow = true);

    int Exec(const DialogRequest& request) override;

    QList<DialogRequest> Requests() const;  // everything, in order
    QList<DialogRequest> Modal() const;     // modal ones only
    // The last modal dialog's text, or empty.
    QString LastText() const;
    QString LastTitle() const;
    void Clear();
    int PendingAnswers() const;

private:
    mutable QMutex m_mutex;
    IDialogBackend* m_previous = nullptr;
    std::deque<int> m_answers;
    QList<DialogRequest> m_requests;
    bool m_allowNotices = false;
};

}  // namespace zunfo::test
