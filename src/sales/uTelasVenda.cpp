#include "sales/uTelasVenda.h"

#include "core/Dialog.Sistema.h"

namespace zunfo::vendas {

namespace {

TTelasVenda::TCadastroRapido& cadastro() {
    static TTelasVenda::TCadastroRapido f;
    return f;
}

}  // namespace

void TTelasVenda::DefineCadastroRapido(TCadastroRapido c) { cadastro() = std::move(c); }

std::optional<TTelasVenda::TClienteRapido> TTelasVenda::CadastroRapido() {
    if (!cadastro()) {
        Dialog::Sistema::TDialog::Information(QStringLiteral("AVISO"),
                                              QStringLiteral("O cadastro rápido de clientes não está disponível nesta versão."));
        return std::nullopt;
    }
    return cadastro()();
}

}  // namespace zunfo::vendas
