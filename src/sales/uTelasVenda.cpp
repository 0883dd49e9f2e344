#include "sales/uTelasVenda.h"

#include "core/Dialog.Sistema.h"

#include <map>

namespace zunfo::vendas {

namespace {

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

}  // namespace

void TTelasVenda::DefineTela(const QString& classe, TAbreTela abre) {
    if (abre)
        telas()[classe] = std::move(abre);
    else
        telas().erase(classe);
}

bool TTelasVenda::IsTelaDisponivel(const QString& classe) { return telas().count(classe) > 0; }

int TTelasVenda::AbreTela(const QString& classe, QWidget* owner, const QVariantList& args) {
    auto it = telas().find(classe);
    if (it == telas().end()) {
        Dialog::Sistema::TDialog::Information(QStringLiteral("AVISO"), QString::fromUtf8(TextoTelaIndisponivel));
        return 0;
    }
    return it->second(owner, args);
}

void TTelasVenda::DefineTelaEmbutida(const QString& classe, TCriaTela cria) {
    if (cria)
        embutidas()[classe] = std::move(cria);
    else
        embutidas().erase(classe);
}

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
    return AbreTela(QStringLiteral("TfrmPDVFechamento"), owner,
                    {id_venda, modo_devolucao_pdv, valor_devolucao, reimpressao});
}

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
