#pragma once
// TfrmPDVCliente: who is buying (a registered customer, or a name and a CPF or CNPJ for the
// receipt). Returns its fields; the caller stores them in its open sale.
#include "sales/uClienteVenda.h"
#include "ui/uFrmModelo.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace zunfo::vendas {

class TfrmPDVCliente : public ui::TfrmModelo {
    Q_OBJECT
public:
    TfrmPDVCliente(QWidget* sender, int idcliente, const QString& cpfcliente);

    int id_cliente() const { return m_cliente.id_cliente; }
    QString cpf() const { return m_cliente.cpf; }
    QString nome_cliente() const { return m_cliente.nome_cliente; }
    int Tag() const { return m_cliente.Tag; }

    QTabWidget* pgcCliente;
    QLineEdit* edtNomeCliente;
    QLineEdit* edtCPFCliente;
    QLineEdit* edIDCliente;
    QPushButton* btnBuscaCliente;
    QLabel* lblDadosCliente;
    QLineEdit* edCPF;
    QWidget* pnlTeclado;
    QPushButton* btnConfirma;
    QPushButton* btnCadastroRapido;
    QPushButton* btnCancelar;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void mostraCliente();
    void confirma();

    TPDVCliente m_cliente;
};

// TfrmObservacaoVenda: the name or note of a sale being paused.
class TfrmObservacaoVenda : public QDialog {
    Q_OBJECT
public:
    explicit TfrmObservacaoVenda(QWidget* owner = nullptr);
    QLineEdit* edtIdentificacao;
    QPushButton* btnGravar;
    QPushButton* btnNaoIdentificar;
    QPushButton* btnTeclado;
};

}  // namespace zunfo::vendas
