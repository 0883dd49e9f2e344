#include "marketplace/uForaDaTela.h"

#include "core/Classe.Dialog.Message.h"

#include <QEventLoop>
#include <QThread>

#include <exception>

namespace zunfo {

using Classe::Dialog::Message::TDialogMessage;

void ExecutaForaDaTela(const QString& aEspera, const std::function<void()>& aTrabalho) {
    std::exception_ptr erro;
    TDialogMessage::ShowWaitMessage(aEspera, [&] {
        QEventLoop loop;
        QThread* t = QThread::create([&] {
            try {
                aTrabalho();
            } catch (...) {
                erro = std::current_exception();
            }
        });
        QObject::connect(t, &QThread::finished, &loop, &QEventLoop::quit);
        t->start();
        if (!t->isFinished()) loop.exec();
        t->wait();
        delete t;
    });
    if (erro) std::rethrow_exception(erro);
}

}  // namespace zunfo
