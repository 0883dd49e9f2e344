#pragma once
// TfrmControleDeliveryFinaliza ("Controle Delivery - Finalizar"): ends one delivery order that
// is out or ready (courier, departure, note, payments) through its embedded payment screen in
// closing mode, or finalizes many at once without fiscal document. The constructor ends in a
// silent abort (EAbort) after its message when there is no open cash shift or no order.
#include "delivery/uFinalizaDelivery.h"
#include "ui/uFrmModelo.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace zunfo::delivery {

class TfrmControleDeliveryFechamento;

class TfrmControleDeliveryFinaliza : public ui::TfrmModelo {
    Q_OBJECT
public:
    TfrmControleDeliveryFinaliza(QWidget* Sender, int id_venda);
    ~TfrmControleDeliveryFinaliza() override;

    int Tag = 0;
    TPedidoFinaliza qrVenda;
    std::unique_ptr<TfrmControleDeliveryFechamento> frmFechamento;
    bool fFalhouCupomFiscal = false;

    QComboBox* cmbEntregador;
    QLabel* lblDataSaida;
    QLabel* lblHoraSaida;
    QLabel* lblSubTotal;
    QLabel* lblDesconto;
    QLabel* lblTroco;
    QLabel* lblValorReceber;
    QLineEdit* edtObservacao;
    QPushButton* btAlterarPagamento;
    QPushButton* btFinalizarTodos;
    QMenu* pmFinalizarTodos;
    QPushButton* btConfirma;
    QPushButton* btCancelar;

    void btConfirmaClick();
    void btAlterarPagamentoClick();
    void doFinalizarPedidosEmAberto(bool aTodosPedidos);
    void mostraValores();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void leCampos();
};

}  // namespace zunfo::delivery
