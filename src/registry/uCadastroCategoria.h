#pragma once
// Product categories (categoria) and units of measure (unidades): the values of a new row, the
// checks a category must pass before it is written, whether products use it, and where its
// icon lives. No widgets.
#include "registry/uCadastroUsuarios.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace zunfo::registry {

class TCadastroCategoria {
public:
    TCadastroCategoria() = delete;

    // The values of a new category of the logged company (its code is given at the insert).
    static QVariantMap Novo();
    // Before the required fields: the description typed and not taken by another category of
    // the company, whatever its status (id: the edited category, 0 for a new one).
    static std::optional<TRecusa> ValidaDescricao(const QString& descricao, int id, int empresa);
    // After the required fields: the limits of optional add-ons (-1 turns one off).
    static std::optional<TRecusa> ValidaOpcionais(int minimo, int maximo);
    // Any product of the company, active or not, in the category.
    static bool IsUsadaEmProdutos(int id, int empresa);
    static constexpr const char* TextoEmUso =
        "Essa categoria está sendo usada no cadastro de Produtos e não pode se excluída !";

    // Imagens/categoria under the program folder.
    static QString PastaIcones();
    // The PNG files of that folder (names only), by name.
    static QStringList Icones();
    // What arquivo_img keeps of a chosen file: its name.
    static QString NomeIcone(const QString& caminho);
    // The file a stored value names in this station's folder (an old full path is found by
    // its file name); empty when the file is not there.
    static QString CaminhoIcone(const QString& armazenado);
};

class TCadastroUnidade {
public:
    TCadastroUnidade() = delete;
    // The values of a new unit of the logged company (its code is given at the insert).
    static QVariantMap Novo();
};

}  // namespace zunfo::registry
