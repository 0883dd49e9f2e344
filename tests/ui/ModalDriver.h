#pragma once
// Drives the modal windows of widget tests: the call that runs a modal exec() happens while a
// short timer waits for the window and hands it to the test; a window still open after a few
// seconds is closed with a failure, so no test blocks.
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace zunfo::test {

inline void WithModal(const std::function<void()>& open, const std::function<void(QWidget*)>& drive) {
    const QPointer<QWidget> before = QApplication::activeModalWidget();
    bool driven = false;
    QElapsedTimer since;
    since.start();
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* m = QApplication::activeModalWidget();
        // Wait for the window to be activated too, so keys reach its focused widget; a platform
        // that never activates it still gets driven after a moment.
        const bool pronta = m && m != before && m->isVisible() &&
                            (QApplication::activeWindow() == m || since.elapsed() > 1500);
        if (!driven && pronta) {
            driven = true;
            drive(m);
            return;
        }
        if (since.elapsed() > 5000) {
            poll.stop();
            ADD_FAILURE() << "modal window left open";
            if (auto* d = qobject_cast<QDialog*>(m)) d->done(0);
        }
    });
    poll.start();
    open();
    poll.stop();
    EXPECT_TRUE(driven) << "no modal window opened";
}

// Closes what a test left on screen and runs the deferred deletes.
inline void CloseTopLevels() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Where tests leave pictures of the windows for a person to look at.
inline QString OutputPath(const QString& fileName) {
    const QString dir = QStringLiteral(ZUNFO_TEST_OUTPUT_DIR);
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + fileName;
}

}  // namespace zunfo::test
