/*
 * Keeps the functions that open or create screens and calls them by class name, so sale screens
 * need no link to the areas that own them. The Define methods fill process-wide tables, and the
 * opening methods look there at the moment of the call, so a screen has to be installed before it
 * is first asked for. Modal screens have a second source, the registry, which is consulted after
 * the table; embedded screens and the quick registration have none.
 */
#include "sales/uTelasVenda.h"

#include "core/Dialog.Sistema.h"

#include <map>

namespace zunfo::vendas {

namespace {

// Being a local static, the holder is built on first use, so it can be filled even while other
// static objects are still being initialised. The holders below work the same way.
TTelasVenda::TCadastroRapido& cadastro() {
    static TTelasVenda::TCadastroRapido f;
    return f;
}

std::map<QString, TTelasVenda::TAbreTela>& telas() {
    static std::map<QString, TTelasVenda::TAbreTela> t;
    return t;
}

std::map<QString, TTelasVenda::TCriaTela>& embutidas() {
    static std::map<QString, TTelasVenda::TCriaTela> t;
    return t;
}

// The two functions belong together: IsTelaDisponivel treats the registry as absent when either is
// empty.
struct TRegistro {
    TTelasVenda::TRegistroDisponivel disponivel;
    TTelasVenda::TRegistroAbre abre;
};
TRegistro& registro() {
    static TRegistro r;
    return r;
}

}  // namespace

void TTelasVenda::DefineTela(const QString& classe, TAbreTela abre) {
    if (abre)
        telas()[classe] = std::move(abre);
    else
        telas().erase(classe);
}

void TTelasVenda::DefineRegistro(TRegistroDisponivel disponivel, TRegistroAbre abre) {
    // Replaces both functions at once, so a new registry is never paired with half of the previous
    // one.
    registro() = TRegistro{std::move(disponivel), std::move(abre)};
}

bool TTelasVenda::IsTelaDisponivel(const QString& classe) {
    if (telas().count(classe) > 0) return true;
    const TRegistro& r = registro();
    return r.disponivel && r.abre && r.disponivel(classe);
}

int TTelasVenda::AbreTela(const QString& classe, QWidget* owner, const QVariantList& args) {
    // A screen defined here wins over one of the same name in the registry.
    if (auto it = telas().find(classe); it != telas().end()) return it->second(owner, args);
    if (!IsTelaDisponivel(classe)) {
        Dialog::Sistema::TDialog::Information(QStringLiteral("AVISO"), QString::fromUtf8(TextoTelaIndisponivel));
        return 0;
    }
    // Reached only after IsTelaDisponivel found both registry functions set and the name accepted,
    // so calling abre is valid here.
    return registro().abre(classe, owner, args);
}

void TTelasVenda::DefineTelaEmbutida(const QString& classe, TCriaTela cria) {
    if (cria)
        embutidas()[classe] = std::move(cria);
    else
        embutidas().erase(classe);
}

bool TTelasVenda::IsTelaEmbutidaDisponivel(const QString& classe) { return embutidas().count(classe) > 0; }

QDialog* TTelasVenda::CriaTela(const QString& classe, QWidget* owner, const QVariantList& args) {
    auto it = embutidas().find(classe);
    if (it == embutidas().end()) {
        Dialog::Sistema::TDialog::Information(QStringLiteral("AVISO"), QString::fromUtf8(TextoTelaIndisponivel));
        return nullptr;
    }
    return it->second(owner, args);
}

int TTelasVenda::Fechamento(QWidget* owner, int id_venda, bool modo_devolucao_pdv, double valor_devolucao,
                            bool reimpressao) {
    // The argument list is positional: sale, return mode, return value, reprint. The installed
    // screen must read it in this order.
    return AbreTela(QStringLiteral("TfrmPDVFechamento"), owner,
                    {id_venda, modo_devolucao_pdv, valor_devolucao, reimpressao});
}

void TTelasVenda::DefineCadastroRapido(TCadastroRapido c) { cadastro() = std::move(c); }

bool TTelasVenda::IsCadastroRapidoDisponivel() { return bool(cadastro()); }

std::optional<TTelasVenda::TClienteRapido> TTelasVenda::CadastroRapido() {
    if (!cadastro()) {
        Dialog::Sistema::TDialog::Information(QStringLiteral("AVISO"),
                                              QStringLiteral("O cadastro rápido de clientes não está disponível nesta versão."));
        return std::nullopt;
    }
    return cadastro()();
}

}  // namespace zunfo::vendas
