#include "marketplace/uForaDaTela.h"

#include "core/Classe.Dialog.Message.h"
#include "core/uOutraThread.h"

#include <exception>

namespace zunfo {

using Classe::Dialog::Message::TDialogMessage;

void ExecutaForaDaTela(const QString& aEspera, const std::function<void()>& aTrabalho) {
    std::exception_ptr erro;
    TDialogMessage::ShowWaitMessage(aEspera, [&] {
        try {
            ExecutaEmOutraThread(aTrabalho, QEventLoop::AllEvents);
        } catch (...) {
            erro = std::current_exception();
        }
    });
    if (erro) std::rethrow_exception(erro);
}

}  // namespace zunfo
