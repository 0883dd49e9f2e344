#pragma once
// TfrmControleDeliveryFechamento ("Delivery - Fechamento"): the payments of one delivery order
// (keys A to F, card-brand menus, the stored payment intent as advance lines), fee, discount
// with its justification and the CPF/CNPJ. Confirm stores the payment intent (entry mode) or
// settles the order (closing mode, set by the finalize screen). exec() answers the Tag: 1 after
// a successful Confirm, 0 otherwise.
#include "delivery/uFechamentoDelivery.h"
#include "sales/forms/uControlesFechamento.h"
#include "ui/uFrmModelo.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;

namespace zunfo::delivery {

class TfrmControleDeliveryFechamento : public ui::TfrmModelo {
    Q_OBJECT
public:
    TfrmControleDeliveryFechamento(QWidget* Sender, int id_venda, bool concluir_venda);

    int Tag = 0;
    TEstadoDelivery cdsVenda;
    TAcoesDelivery acoes;

    QLabel* lblPedido;
    QLabel* lblOrigem;
    QLabel* lblCliente;
    QLabel* lblEndereco;
    QLabel* lblEntregador;
    QTableWidget* grdPagamentos;
    QLabel* lblSemPagamentos;
    QLineEdit* edValor;
    QPushButton* btDinheiro;
    QPushButton* btDebito;
    QPushButton* btCredito;
    QPushButton* btPix;
    QPushButton* btOutra;
    QPushButton* btCrediario;
    QMenu* pmCredito;
    QMenu* pmDebito;
    QMenu* pmOutra;
    QLabel* lblSubTotal;
    QLineEdit* edTaxaEntrega;
    QLabel* lblTaxaAdicional;
    QComboBox* cmbJustificativa;
    QPushButton* btIncluirCategoria;
    QLineEdit* edDesconto;
    QLineEdit* edDescontoPercent;
    QLabel* lblTotal;
    QLabel* lblTotalPago;
    QLabel* lblRestante;
    QLabel* lblTroco;
    QLineEdit* edtCPF;
    QFrame* ShapeNFCe;
    QLabel* lblNFCe;
    QCheckBox* ckImprimirAutomatico;
    QPushButton* btConfirma;
    QPushButton* btCancelar;

    // btConfirmaClick; the finalize screen calls it on the hidden form.
    void btConfirmaClick();
    void btCancelarClick();
    // A method button or key ("A".."F"); B, C and E open their menus.
    void Pagamento(QChar aTecla);
    void RemoveParcela(int aIndice);
    // FormShow, also called by tests that do not show the window.
    void Mostra();
    void mostraValores();

protected:
    void showEvent(QShowEvent* e) override;
    // Shown as it will be when it measures itself for the screen.
    void AntesDeMostrar() override { Mostra(); }
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void reject() override;

private:
    void montaTela();
    void montaMenus();
    void leCampos();
    vendas::TBotoesMetodo metodos;
    bool m_mostrado = false;
    bool m_atualizando = false;
};

}  // namespace zunfo::delivery
