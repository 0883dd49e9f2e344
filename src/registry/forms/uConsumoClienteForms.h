#pragma once
// The consumption discount dialog (a name search over active customers, their accumulated
// consumption, the discount it earns, a correction of that value) and the e-mail prompt
// shown before a consumer invoice is mailed.
#include "ui/uFrmModelo.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace zunfo::ui {
class TGrade;
class TQueryTela;
}  // namespace zunfo::ui

namespace zunfo::registry {

// Accepted: apply edtValorDesconto to the sale of the customer on qry's current row.
// History callers hide btConfirma.
class TfrmConsultaConsumoCliente : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmConsultaConsumoCliente(QWidget* sender);

    QLineEdit* edtPesquisa;
    ui::TQueryTela* qry;
    ui::TGrade* grdClientes;
    QLineEdit* edtDesconto;        // percentage, read only
    QLineEdit* edtValorDesconto;   // read only
    QLineEdit* edtConsumo;         // editable
    QPushButton* btConfirma;       // "Aplicar Desconto [ENTER]"
    QPushButton* btAlterarValor;
    QPushButton* btFechar;

    void Pesquisa();
    void Aplica();
    void AlteraValor();
    int IdClienteAtual() const;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void atualizaValores();
    QTimer* m_atraso;
    double m_porcentagem = 0;
};

// Accepted: a valid address is in edtEmail.
class TfrmEmailCliente : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmEmailCliente(QWidget* sender);
    QLineEdit* edtEmail;
    QPushButton* btEnviar;
    QPushButton* btCancelar;
    void Envia();
};

}  // namespace zunfo::registry
