#pragma once
// Screens of other areas that the sale screens open but cannot reach: the program installs
// them. The quick customer registration belongs to the delivery area; the checkout
// (TfrmPDVFechamento), the cash drawer (TfrmMenu.AbrirGaveta), the product vouchers
// (TfrmMenu.doImprimeValeProduto) and the print-queue error window (TfrmGerenciarImpressoesErro)
// come from their own areas. Without one installed the screen says it is not available.
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace zunfo::vendas {

class TTelasVenda {
public:
    // Name and phone required, CPF not required and its box disabled. Confirmed: the
    // registered name and the id of the customer it stored or found.
    struct TClienteRapido {
        QString nome;
        int id_cliente = 0;
    };
    using TCadastroRapido = std::function<std::optional<TClienteRapido>()>;
    static void DefineCadastroRapido(TCadastroRapido cadastro);
    static std::optional<TClienteRapido> CadastroRapido();
    static bool IsCadastroRapidoDisponivel();

    // A screen by its class name, shown modally with the owner and the arguments; answers its
    // Tag (1 done). Not installed: "Esta tela ainda não está disponível nesta versão." and 0.
    using TAbreTela = std::function<int(QWidget* owner, const QVariantList& args)>;
    static void DefineTela(const QString& classe, TAbreTela abre);  // empty removes it
    // Where a name not defined here goes: the program's screen registry, which says whether it
    // has the name and opens it (answering the screen's Tag). Empty removes it.
    using TRegistroDisponivel = std::function<bool(const QString& classe)>;
    using TRegistroAbre = std::function<int(const QString& classe, QWidget* owner, const QVariantList& args)>;
    static void DefineRegistro(TRegistroDisponivel disponivel, TRegistroAbre abre);
    static bool IsTelaDisponivel(const QString& classe);
    static int AbreTela(const QString& classe, QWidget* owner, const QVariantList& args);
    static constexpr const char* TextoTelaIndisponivel = "Esta tela ainda não está disponível nesta versão.";

    // A screen of another area that the all-channel launcher embeds: made with the owner and
    // the arguments, not shown (nullptr, or zunfo::EAbort, when its own checks refused).
    // Not installed: the notice above and nullptr.
    using TCriaTela = std::function<QDialog*(QWidget* owner, const QVariantList& args)>;
    static void DefineTelaEmbutida(const QString& classe, TCriaTela cria);  // empty removes it
    static QDialog* CriaTela(const QString& classe, QWidget* owner, const QVariantList& args);
    static bool IsTelaEmbutidaDisponivel(const QString& classe);

    // The checkout every sale screen hands its sale to: TfrmPDVFechamento(owner, sale,
    // modo_devolucao_pdv, valor_devolucao, reimpressao). Its Tag 1 means the sale was closed.
    static int Fechamento(QWidget* owner, int id_venda, bool modo_devolucao_pdv, double valor_devolucao,
                          bool reimpressao);
};

}  // namespace zunfo::vendas
