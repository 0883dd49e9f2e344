#include "sales/uTelasVenda.h"

#include "core/Dialog.Sistema.h"

namespace zunfo::vendas {

namespace {

TTelasVenda::TAbreTela& abertura() {
    static TTelasVenda::TAbreTela f;
    return f;
}

TTelasVenda::TCadastroRapido& cadastro() {
    static TTelasVenda::TCadastroRapido f;
    return f;
}

void indisponivel(const QString& classe) {
    Dialog::Sistema::TDialog::Warning(QStringLiteral("AVISO"),
                                      QStringLiteral("A tela %1 não está disponível nesta instalação.").arg(classe));
}

}  // namespace

void TTelasVenda::DefineAbertura(TAbreTela abre) { abertura() = std::move(abre); }

int TTelasVenda::Abre(const QString& classe) {
    if (!abertura()) {
        indisponivel(classe);
        return 0;
    }
    return abertura()(classe);
}

void TTelasVenda::DefineCadastroRapido(TCadastroRapido c) { cadastro() = std::move(c); }

std::optional<TTelasVenda::TClienteRapido> TTelasVenda::CadastroRapido() {
    if (!cadastro()) {
        indisponivel(QStringLiteral("TfrmCadastroRapido"));
        return std::nullopt;
    }
    return cadastro()();
}

}  // namespace zunfo::vendas
