/*
 * Connects the table screens to other screens through replaceable callbacks. Each accessor returns
 * a reference to a std::function that is empty until some code assigns one to it. The wrappers
 * further down call the callback, or show a notice and return nullopt when none is set, so their
 * callers need no check of their own. Reading the weight differs: without a callback it goes to
 * the scale.
 */
#include "tables/forms/uTelasControleMesa.h"

#include "core/Dialog.Sistema.h"
#include "sales/uBalancaVenda.h"

namespace zunfo::mesas {

namespace {
void indisponivel() {
    Dialog::Sistema::TDialog::Information(QStringLiteral("AVISO"),
                                          QStringLiteral("Esta tela ainda não está disponível nesta versão."));
}
}  // namespace

// The static lives inside the function, so it exists from the first call on, even during start-up
// of other globals. Assigning through the returned reference sets the callback for the whole
// program.
std::function<std::optional<QString>(QWidget*, int)>& TTelasControleMesa::EscolheTamanho() {
    static std::function<std::optional<QString>(QWidget*, int)> f;
    return f;
}
std::function<std::optional<QString>(QWidget*, const QString&)>& TTelasControleMesa::PesquisaProduto() {
    static std::function<std::optional<QString>(QWidget*, const QString&)> f;
    return f;
}
std::function<std::optional<int>(QWidget*)>& TTelasControleMesa::CadastroCliente() {
    static std::function<std::optional<int>(QWidget*)> f;
    return f;
}
std::function<double(int)>& TTelasControleMesa::LePeso() {
    static std::function<double(int)> f;
    return f;
}

// No wrapper below guards this callback. Test it before use, because calling an empty
// std::function throws std::bad_function_call.
std::function<std::optional<TEtapasEscolhidas>(QWidget*, const QString&, const QString&, int, const QString&)>&
TTelasControleMesa::EtapasPedido() {
    static std::function<std::optional<TEtapasEscolhidas>(QWidget*, const QString&, const QString&, int, const QString&)> f;
    return f;
}

std::function<std::optional<std::vector<TNovoItemVenda>>(TfrmControleMesa*, const QString&, bool, bool)>&
TTelasControleMesa::ItemFracionado() {
    static std::function<std::optional<std::vector<TNovoItemVenda>>(TfrmControleMesa*, const QString&, bool, bool)> f;
    return f;
}

std::function<std::optional<TMotivoCancelamentoIntegracao>(QWidget*, const QString&)>&
TTelasControleMesa::CancelamentoIntegracao() {
    static std::function<std::optional<TMotivoCancelamentoIntegracao>(QWidget*, const QString&)> f;
    return f;
}

// nullopt is returned when no callback is set and may also come from the callback itself, so a
// caller cannot tell the two apart; the notice appears in the first case alone.
std::optional<TMotivoCancelamentoIntegracao> TTelasControleMesa::MotivoIntegracao(QWidget* dono, const QString& codigo) {
    if (!CancelamentoIntegracao()) {
        indisponivel();
        return std::nullopt;
    }
    return CancelamentoIntegracao()(dono, codigo);
}

std::optional<std::vector<TNovoItemVenda>> TTelasControleMesa::Fracionado(TfrmControleMesa* dono, const QString& canal,
                                                                          bool maior_valor, bool edita_preco) {
    // The first pair of parentheses fetches the callback, the bool test asks whether one is set,
    // and the second pair further down runs it.
    if (!ItemFracionado()) {
        indisponivel();
        return std::nullopt;
    }
    return ItemFracionado()(dono, canal, maior_valor, edita_preco);
}

std::optional<QString> TTelasControleMesa::Tamanho(QWidget* dono, int id_material) {
    if (!EscolheTamanho()) {
        indisponivel();
        return std::nullopt;
    }
    return EscolheTamanho()(dono, id_material);
}

std::optional<QString> TTelasControleMesa::Pesquisa(QWidget* dono, const QString& texto) {
    if (!PesquisaProduto()) {
        indisponivel();
        return std::nullopt;
    }
    return PesquisaProduto()(dono, texto);
}

std::optional<int> TTelasControleMesa::Cliente(QWidget* dono) {
    if (!CadastroCliente()) {
        indisponivel();
        return std::nullopt;
    }
    return CadastroCliente()(dono);
}

double TTelasControleMesa::Peso(int timeout_ms) {
    // A callback, once set, replaces the scale completely: neither the configuration nor the
    // reading below is reached.
    if (LePeso()) return LePeso()(timeout_ms);
    // The scale is configured before each reading taken this way, so the order of these two calls
    // matters and no earlier set-up by the caller is assumed.
    TBalancaVenda::doConfiguraBalanca();
    return TBalancaVenda::LePeso(timeout_ms);
}

}  // namespace zunfo::mesas
