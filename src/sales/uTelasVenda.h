#pragma once
// The screens of other areas that the sale dialogs open (the add-on and justification
// registrations, the quick customer registration, the record lookup, the on-screen keyboards). The program block installs the openers
// from its screen registry; a screen without one is refused with a notice.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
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

    // The record lookup: a statement, its visible columns and captions, the column returned,
    // the default filter column and the extra condition (program text). The returned value
    // when confirmed.
    struct TBuscaRegistro {
        QString sql;
        QList<int> visiveis;
        QStringList captions;
        int retorno = 0;
        int filtroPadrao = 0;
        QString filtroWhere;
        int largura = 0;
        int altura = 0;
        bool touch = false;
    };
    using TBusca = std::function<std::optional<QVariant>(const TBuscaRegistro&)>;
    static void DefineBuscaRegistro(TBusca busca);
    static std::optional<QVariant> BuscaRegistro(const TBuscaRegistro& busca);

    // The on-screen keyboards: the typed text when confirmed.
    using TTeclado = std::function<std::optional<QString>(const QString& titulo, const QString& texto)>;
    static void DefineTeclados(TTeclado alfanumerico, TTeclado numerico);
    static std::optional<QString> TecladoAlfanumerico(const QString& titulo, const QString& texto);
    static std::optional<QString> TecladoNumerico(const QString& titulo, const QString& texto);
};

}  // namespace zunfo::vendas
