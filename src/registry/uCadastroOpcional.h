#pragma once
// Optionals (opcional) and the categories whose products offer them (opcional_categoria): a
// new optional's values, the save checks, the save of the row and its categories in one
// transaction, and deletion (an optional sent to the online menu is only inactivated). No
// widgets.
#include "registry/uCadastroUsuarios.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace zunfo::registry {

class TCadastroOpcional {
public:
    TCadastroOpcional() = delete;

    // The values of a new optional of the logged company; "id_opcional" holds the code shown
    // (the company's largest plus one), the stored key is the database's.
    static QVariantMap Novo(int empresa);
    // Every category of the company ("Selecione as Categorias"), by name: code and name.
    static QList<QPair<int, QString>> Categorias(int empresa);
    // The categories linked to the optional.
    static QList<int> CategoriasDe(int idOpcional);

    static std::optional<TRecusa> Valida(const QString& descricao, const QList<int>& categorias);
    // Writes the optional (id 0: a new one, whose key comes back from its insert) and replaces
    // its categories, all in one transaction; the optional's key.
    static int Grava(int id, const QVariantMap& valores, const QList<int>& categorias);

    enum class TExclusao { Excluido, Inativado, EmUso };
    // An optional sent to the online menu (exporta_integracao) is inactivated, never deleted;
    // another one is deleted with its categories and its sheet lines in one transaction, unless
    // other rows use it (then nothing changes and EmUso comes back).
    static TExclusao Exclui(int id);
    static void Inativa(int id);
    static constexpr const char* TextoSoInativar = "Será possível apenas INATIVAR esse Opcional !";
};

}  // namespace zunfo::registry
