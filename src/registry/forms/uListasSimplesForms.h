#pragma once
// The lists of one description kept with the older list and detail forms: waiters, employee
// types, vehicle models, makers and lines of business. One list and one editor serve them
// all, told apart by their TListaSimples.
#include "ui/uPadraoCons.h"
#include "ui/uPadraoDetalhe.h"

class QLabel;
class QLineEdit;

namespace zunfo::registry {

struct TListaSimples;

class TfrmDetalheListaSimples : public ui::TfrmPadraoDetalhe {
    Q_OBJECT
public:
    TfrmDetalheListaSimples(QWidget* parent, const TListaSimples& lista);

    const TListaSimples& Lista;
    QLineEdit* edCodigo;
    QLineEdit* edDescricao = nullptr;  // the description, or the waiter's name
    QLineEdit* edUsuario = nullptr;    // waiters only
    QLineEdit* edSenha = nullptr;      // waiters only; never shows the stored password
    QLabel* lbCadastro;
    QLabel* lbAlteracao;

protected:
    void AntesDeGravar() override;

private:
    void mostraRegistro();
};

class TfrmConsListaSimples : public ui::TfrmPadraoCons {
    Q_OBJECT
public:
    TfrmConsListaSimples(QWidget* parent, const TListaSimples& lista);

    const TListaSimples& Lista;
    void ChecaBtn() override;
};

}  // namespace zunfo::registry
