#pragma once
// TfrmConsUsuarios: the users with their roles, searched by name or login; opens the editor,
// the duplication and the copy of permissions, and reloads the logged user's rights after
// each. TfrmCopiarPermissaoUsuario: one model user's flags and rates onto the ticked users.
#include "ui/uFrmModelo.h"
#include "ui/ufrmModeloConsulta.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;

namespace zunfo::registry {

class TfrmConsUsuarios : public ui::TfrmModeloConsulta {
    Q_OBJECT
public:
    explicit TfrmConsUsuarios(QWidget* parent = nullptr);

    QCheckBox* ckParcial;
    QLabel* lbEncontrados;
    QPushButton* btDuplicar;
    QPushButton* btCopiarPermissoes;

    void Pesquisa();
    // The logged user's flags of the login record, read again from the table.
    static void RecarregaPermissoesUsuario();
    int IdAtual();

    // The screens the buttons open; tests replace them. A false result leaves the list alone.
    std::function<bool(int id, int idDuplicacao)> AbreDetalhe;
    std::function<bool()> AbreCopia;

private:
    void abre(int id, int idDuplicacao);
};

class TfrmCopiarPermissaoUsuario : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmCopiarPermissaoUsuario(QWidget* parent = nullptr);

    QComboBox* cbModelo;          // "(NENHUM)" then the active users; data: the code
    QListWidget* lbUsuarios;      // check list of the active users but the model
    QPushButton* btSalvar;

    void EscolheModelo(int indice);
    // False when a check refused (its message shown).
    bool Salvar();
};

}  // namespace zunfo::registry
