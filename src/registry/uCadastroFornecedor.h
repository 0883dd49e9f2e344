#pragma once
// Suppliers (fornecedor): the values of a new one, the CNPJ and CPF checks with the duplicate
// question, the rule a row must pass before it is written. No widgets.
#include "registry/uCadastroUsuarios.h"

#include <QString>
#include <QVariantMap>

#include <optional>

namespace zunfo::registry {

struct TFornecedorEncontrado {
    int Id = 0;
    QString NomeFantasia;
};

class TCadastroFornecedor {
public:
    TCadastroFornecedor() = delete;

    // Logged company and user, legal person, active, created now.
    static QVariantMap Novo();
    // The code the next insert is expected to get (the database gives it).
    static int ProximoCodigoPrevia();

    // Another supplier of the logged company with the same document (campo "cnpj" or "cpf"),
    // punctuation ignored on both sides.
    static std::optional<TFornecedorEncontrado> BuscaDocumento(const QString& campo, const QString& documento,
                                                               int idProprio);
    // The checks of a typed document: a wrong check digit and a duplicate each ask whether
    // to keep it ("Atenção", yes/no). False when the user answered no.
    static bool ConfereDocumento(const QString& campo, const QString& documento, int idProprio);

    // After the required fields: a legal person needs its CNPJ, a natural person its CPF.
    static std::optional<TRecusa> Valida(const QVariantMap& valores);
};

}  // namespace zunfo::registry
