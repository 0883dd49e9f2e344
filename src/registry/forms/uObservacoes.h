#pragma once
// Item observations per category: the list and the editor.
#include "registry/forms/uConsCadastro.h"
#include "ui/uModeloCadastroSimples.h"

class QComboBox;
class QLineEdit;

namespace zunfo::registry {

// TfrmDetalheObservacao: opens the row and edits it, or appends one for id 0.
class TfrmDetalheObservacao : public ui::TfrmModeloCadastroSimples {
    Q_OBJECT
public:
    TfrmDetalheObservacao(QWidget* sender, int id);

    QLineEdit* edCodigo;
    QComboBox* cbCategoria;
    QLineEdit* edObservacao;

    // Asks, deletes and closes the dataset; a refusal of the database is shown with its text.
    void ExcluiObservacao();
};

class TfrmConsObservacoes : public TfrmConsCadastro {
    Q_OBJECT
public:
    TfrmConsObservacoes(QWidget* sender, const ui::TConsultaTabelaUnica& a);
};

}  // namespace zunfo::registry
