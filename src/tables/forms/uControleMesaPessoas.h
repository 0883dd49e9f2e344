#pragma once
// TfrmControleMesaPessoas ("Controle de Mesa - Pessoas"): people, couverts, CPF and the
// registered customer of the selected sale. "Salvar" writes the five columns, "Cancelar" none.
#include "tables/uPessoasMesa.h"

#include <QDialog>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace zunfo::mesas {

class TfrmControleMesaPessoas : public QDialog {
    Q_OBJECT
public:
    TfrmControleMesaPessoas(QWidget* owner, int id_empresa, int id_venda);

    QSpinBox* edtPessoas;
    QSpinBox* edtCouvertM;
    QSpinBox* edtCouvertF;
    QLineEdit* edtCpf;
    QLineEdit* edtCliente;
    QPushButton* btnBuscaCliente;
    QLabel* lblCliente;
    QPushButton* btConfirma;
    QPushButton* btCancela;

    // Tell the user when a typed code finds no customer (off while the dialog is created).
    bool aviso = false;
    const TPessoasVenda& Venda() const { return m_venda; }

    // The customer code changed (typed, chosen or at creation).
    void qrVendacli_001Change(int codigo);
    void acBuscaClienteExecute();
    void btConfirmaClick();
    void btCancelaClick();

    // The record lookup over the company's active customers; the chosen code, or nullopt when
    // cancelled. Tests replace it.
    std::function<std::optional<int>(QWidget*)> BuscaCliente;

protected:
    void showEvent(QShowEvent* e) override;

private:
    TPessoasVenda m_venda;
};

}  // namespace zunfo::mesas
