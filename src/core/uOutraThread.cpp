/*
 * Runs a job on a temporary QThread while a local event loop serves the application thread, then
 * rethrows the job's exception to the caller.
 */
#include "core/uOutraThread.h"

#include <QCoreApplication>
#include <QThread>

#include <exception>
#include <memory>

namespace zunfo {

bool IsThreadDaTela() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void ExecutaEmOutraThread(const std::function<void()>& aTrabalho, QEventLoop::ProcessEventsFlags aEventos) {
    if (!IsThreadDaTela()) return aTrabalho();
    std::exception_ptr erro;
    QEventLoop loop;
    std::unique_ptr<QThread> t(QThread::create([&] {
        try {
            aTrabalho();
        } catch (...) {
            erro = std::current_exception();
        }
    }));
    // Queued: what the work posted to this thread before it ended is taken first.
    QObject::connect(t.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    t->start();
    loop.exec(aEventos);
    // `finished` is emitted shortly before the thread really ends, and destroying a QThread that
    // still runs aborts the program.
    t->wait();
    if (erro) std::rethrow_exception(erro);
}

}  // namespace zunfo
