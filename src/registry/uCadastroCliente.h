#pragma once
// Customers of the logged company: the defaults of a new one, the duplicate document search,
// the checks before a save, and the block, inactivation and delete rules. No widgets.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace zunfo::registry {

struct TClienteEncontrado {
    int Id = 0;
    QString Nome;
};

struct TRecusaCliente {
    QString Texto;
    QString Titulo;
    QString Campo;  // the column to focus
};

class TCadastroCliente {
public:
    TCadastroCliente() = delete;

    static QVariantMap Novo();
    // Another customer of the company with the same document, punctuation ignored on both sides.
    static std::optional<TClienteEncontrado> BuscaDocumento(const QString& documento, int idProprio);
    // Asks when the document is already someone else's; false: the user said no.
    static bool ConfereDocumento(const QString& documento, int idProprio);
    static std::optional<TRecusaCliente> Valida(const QVariantMap& registro);

    static bool PossuiVendas(int id);
    // false when the customer is in use: it has sales, receivables, account or store-credit
    // movements, a balance or store credit, or a scheduled order (or the database refuses).
    static bool Exclui(int id);
    static void DefineSituacao(int id, int situacao, const QString& motivoBloqueio = QString());

    // The customer sheet's 16 columns (name, CPF/CNPJ, RG/I.E., postal code, street, number,
    // neighbourhood, complement, city, state, two phones, e-mail, person type, ICMS taxpayer,
    // store credit); rows 0 and 1 are headers, a row without a name is skipped, nothing is
    // compared with the customers already there. Neighbourhoods not found by their exact name
    // are created with fee 0,00. Returns the customers inserted; a failure leaves none.
    static int ImportaPlanilha(const QList<QStringList>& linhas,
                               const std::function<void(int linha, int ultima)>& progresso = {});
    // Customers without street and without a home phone of 8 characters or more that nothing
    // refers to and that hold no money (as Exclui keeps them), in code order.
    static QList<int> CadastrosSimples();
    // Deletes those that are still so as each is deleted; all or nothing. Returns how many.
    static int LimpaCadastrosSimples(const std::function<void(int posicao, int total)>& progresso = {});
};

}  // namespace zunfo::registry
