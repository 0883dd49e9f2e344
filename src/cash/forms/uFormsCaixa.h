#pragma once
// TfrmContagemMoedasCedulas: counts coins and notes; the caller reads FTotal after OK.
// TfrmMovimentoCreditoCliente: a manual credit to, or debit from, a customer's store credit.
#include "ui/uFrmModelo.h"

#include <QList>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QDoubleSpinBox;
class QPushButton;

namespace zunfo::caixa {

class TfrmContagemMoedasCedulas : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmContagemMoedasCedulas(QWidget* owner = nullptr);

    double FTotal = 0;
    QList<QLineEdit*> Campos;  // in face-value order; each field's "tag" property is its cents
    QLabel* lblTotal;
    QPushButton* btnOK;

private:
    void recalcula();
};

class TfrmMovimentoCreditoCliente : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmMovimentoCreditoCliente(QWidget* owner = nullptr);

    int FIdCliente = 0;
    QString FTipoMovimento;  // "E" credit, "S" debit, empty: the user chooses

    QDoubleSpinBox* edValor;
    QPlainTextEdit* edObservacao;
    QRadioButton* rbDebito;
    QRadioButton* rbCredito;
    QPushButton* btnConfirma;
    QPushButton* btnCancelar;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void confirma();
};

}  // namespace zunfo::caixa
