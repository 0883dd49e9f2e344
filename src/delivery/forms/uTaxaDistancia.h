#pragma once
// TfrmConsultaTaxaDistancia, the list of the delivery fee bands by distance (for the online
// ordering marketplace only), and TfrmCadastroTaxaEntrega, the editor of a new band.
#include "delivery/uTaxaDistancia.h"

#include <QDialog>

class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace zunfo::delivery {

class TfrmCadastroTaxaEntrega : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCadastroTaxaEntrega(QWidget* owner);
    QLineEdit* edtDescricao;
    QSpinBox* edtMinimo;
    QSpinBox* edtMaximo;
    QDoubleSpinBox* edtValor;
    QPushButton* btnGravar;
    // Inserts the band and closes with OK; a database failure is shown and the editor stays.
    void btnGravarClick();
    int IdGravado() const { return m_id; }

private:
    int m_id = 0;
};

class TfrmConsultaTaxaDistancia : public QDialog {
    Q_OBJECT
public:
    explicit TfrmConsultaTaxaDistancia(QWidget* owner);
    QTableWidget* grdTaxas;
    QPushButton* btnNovo;
    void doAtualiza();
    void btnNovoClick();
    // "Deseja excluir essa Taxa ?" and, on yes, the band deleted.
    void doExclui(int aLinha);
    const std::vector<TTaxaDistancia>& Taxas() const { return m_taxas; }

private:
    std::vector<TTaxaDistancia> m_taxas;
};

}  // namespace zunfo::delivery
