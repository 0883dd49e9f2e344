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

TTelasVenda::TBusca& busca() {
    static TTelasVenda::TBusca f;
    return f;
}

TTelasVenda::TTeclado& teclado(bool numerico) {
    static TTelasVenda::TTeclado a, n;
    return numerico ? n : a;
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

void TTelasVenda::DefineBuscaRegistro(TBusca b) { busca() = std::move(b); }

std::optional<QVariant> TTelasVenda::BuscaRegistro(const TBuscaRegistro& b) {
    if (!busca()) {
        indisponivel(QStringLiteral("TfrmBuscaRegistro"));
        return std::nullopt;
    }
    return busca()(b);
}

void TTelasVenda::DefineTeclados(TTeclado alfanumerico, TTeclado numerico) {
    teclado(false) = std::move(alfanumerico);
    teclado(true) = std::move(numerico);
}

std::optional<QString> TTelasVenda::TecladoAlfanumerico(const QString& titulo, const QString& texto) {
    if (!teclado(false)) {
        indisponivel(QStringLiteral("TfrmTecladoAlfanumerico"));
        return std::nullopt;
    }
    return teclado(false)(titulo, texto);
}

std::optional<QString> TTelasVenda::TecladoNumerico(const QString& titulo, const QString& texto) {
    if (!teclado(true)) {
        indisponivel(QStringLiteral("TfrmTecladoNumerico"));
        return std::nullopt;
    }
    return teclado(true)(titulo, texto);
}

}  // namespace zunfo::vendas
