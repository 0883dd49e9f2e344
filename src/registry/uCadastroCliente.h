#pragma once
// Customers of the logged company: the defaults of a new one, the duplicate document search,
// the checks before a save, and the block, inactivation and delete rules. No widgets.
#include <QString>
#include <QVariantMap>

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
    // false when the database refuses (the customer is in use).
    static bool Exclui(int id);
    static void DefineSituacao(int id, int situacao, const QString& motivoBloqueio = QString());
};

}  // namespace zunfo::registry
