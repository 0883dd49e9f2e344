#pragma once
// The quick customer registration that the customer dialog opens belongs to the delivery
// area, which the sale dialogs cannot reach: the program installs it. Without it the dialog
// says the screen is not available.
#include <QString>
#include <functional>
#include <optional>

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
};

}  // namespace zunfo::vendas
