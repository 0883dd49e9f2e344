#pragma once
// "Duplicar Produto": a copy of the chosen product with a new code, description, bar code,
// cost, prices and stock, optionally with its cost sheet and composition text.
#include "registry/uDuplicaProduto.h"
#include "ui/uFrmModelo.h"

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;

namespace zunfo::registry {

class TfrmProdutoDuplicar : public ui::TfrmModelo {
    Q_OBJECT
public:
    TfrmProdutoDuplicar(QWidget* sender, int idOrigem);

    QLineEdit* edCodigo;
    QLineEdit* edDescricao;
    QLineEdit* edGtin;
    QDoubleSpinBox* edCusto;
    QDoubleSpinBox* edEstoque;
    QDoubleSpinBox* edValorSalao;
    QDoubleSpinBox* edValorDelivery;
    QCheckBox* chkFicha;
    QCheckBox* chkComposicao;
    QPushButton* btConfirma;
    QPushButton* btCancelar;

    TDadosDuplicacao Dados() const;
    // Leaving "GTIN": a product with it is shown and the focus returns; false then.
    bool ConfereGtin();
    void Confirma();
    int IdNovo() const { return m_idNovo; }

private:
    int m_idOrigem;
    int m_idNovo = 0;
};

}  // namespace zunfo::registry
