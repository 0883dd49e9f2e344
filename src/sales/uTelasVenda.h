#pragma once
// The screens of other areas that the sale dialogs open (the add-on and justification
// registrations, the quick customer registration). The program block installs the openers
// from its screen registry; a screen without one is refused with a notice.
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace zunfo::vendas {

class TTelasVenda {
public:
    // Opens the registered screen of the class modally and answers its modal result; false
    // when no opener is installed (the user is told).
    using TAbreTela = std::function<int(const QString& classe)>;
    static void DefineAbertura(TAbreTela abre);
    static int Abre(const QString& classe);

    // The quick customer registration: name and phone required, CPF not required and its box
    // disabled. Confirmed: the registered name and the id of the customer it stored or found.
    struct TClienteRapido {
        QString nome;
        int id_cliente = 0;
    };
    using TCadastroRapido = std::function<std::optional<TClienteRapido>()>;
    static void DefineCadastroRapido(TCadastroRapido cadastro);
    static std::optional<TClienteRapido> CadastroRapido();
};

}  // namespace zunfo::vendas
