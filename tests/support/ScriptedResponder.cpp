/*
 * Stands in for the program's dialog backend during a test. Each request is logged; a modal one
 * then takes the oldest queued answer, else the notice rule, else it fails the test and answers 2.
 * The log, the queue and the notice flag share one mutex, so a dialog raised on another thread
 * does not race with the test's reads.
 */
#include "support/ScriptedResponder.h"

#include <gtest/gtest.h>

namespace zunfo::test {
namespace {
bool isNotice(const DialogRequest& r) {
    if (r.kind == DialogRequest::Kind::Notice) return true;
    if (r.kind == DialogRequest::Kind::Dialog) return r.tipo < 4;  // the four one-button kinds
    if (r.kind == DialogRequest::Kind::MessageBox) return r.buttons.size() <= 1;
    return false;
}
}  // namespace

// The previous backend is read in the initialiser, before the body installs this one. Nested
// responders must therefore be destroyed in reverse order.
ScriptedResponder::ScriptedResponder() : m_previous(DialogBackend()) { SetDialogBackend(this); }

// An answer left over means an expected dialog never opened. After an earlier failure this stays
// quiet, since that failure may be the cause.
ScriptedResponder::~ScriptedResponder() {
    SetDialogBackend(m_previous);
    QMutexLocker lock(&m_mutex);
    if (!m_answers.empty() && !::testing::Test::HasFailure())
        ADD_FAILURE() << m_answers.size() << " scripted dialog answer(s) never used";
}

ScriptedResponder& ScriptedResponder::Answer(int modalResult) {
    QMutexLocker lock(&m_mutex);
    m_answers.push_back(modalResult);
    return *this;
}

ScriptedResponder& ScriptedResponder::AllowNotices(bool allow) {
    QMutexLocker lock(&m_mutex);
    m_allowNotices = allow;
    return *this;
}

int ScriptedResponder::Exec(const DialogRequest& request) {
    QMutexLocker lock(&m_mutex);
    m_requests.append(request);
    if (!request.IsModal()) return 0;
    if (!m_answers.empty()) {
        int a = m_answers.front();
        m_answers.pop_front();
        return a;
    }
    // Reached only with an empty queue: a queued answer goes to the next modal dialog, even an
    // allowed notice.
    if (m_allowNotices && isNotice(request)) return request.kind == DialogRequest::Kind::MessageBox ? 1 : 6;
    ADD_FAILURE() << "unexpected dialog: [" << request.title.toStdString() << "] " << request.text.toStdString();
    return 2;
}

QList<DialogRequest> ScriptedResponder::Requests() const {
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

QList<DialogRequest> ScriptedResponder::Modal() const {
    QMutexLocker lock(&m_mutex);
    QList<DialogRequest> out;
    for (const auto& r : m_requests)
        if (r.IsModal()) out.append(r);
    return out;
}

// Takes no lock here because Modal() does, and a default QMutex is not recursive.
QString ScriptedResponder::LastText() const {
    const auto m = Modal();
    return m.isEmpty() ? QString() : m.last().text;
}

QString ScriptedResponder::LastTitle() const {
    const auto m = Modal();
    return m.isEmpty() ? QString() : m.last().title;
}

void ScriptedResponder::Clear() {
    QMutexLocker lock(&m_mutex);
    m_requests.clear();
    m_answers.clear();
}

int ScriptedResponder::PendingAnswers() const {
    QMutexLocker lock(&m_mutex);
    return static_cast<int>(m_answers.size());
}

}  // namespace zunfo::test
