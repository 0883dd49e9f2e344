#pragma once
// A consumer's cancellation request of an iFood order: the order as text, and the operator's
// answer ([F5] accept, [Esc] refuse with a justification). The bell repeats every 4 s while
// the alarm setting is on.
#include "marketplace/uTextoPedidoIntegracao.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTextEdit;

namespace zunfo {
class TCampainhaIntegracao;
}

namespace zunfo::integracao {

class TfrmCancelamentoSolicitadoConsumidor : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCancelamentoSolicitadoConsumidor(QWidget* parent = nullptr);

    int fNumeroVenda = 0;

    QLabel* lblTitulo;
    QLabel* lblPedido;
    QLabel* lblReferencia;
    QLabel* lblCliente;
    QLabel* lblTotal;
    QLabel* lblLegenda;
    QTextEdit* mmoPedido;
    QPushButton* pnlAceitaPedido;
    QPushButton* pnlRejeitaPedido;
    TCampainhaIntegracao* TimerCampainha;

    void doCapturaPedidos();
    void doMontaPedido();
    void doAceitaPedido();
    void doRejeitaPedido();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override;

private:
    bool m_mostrado = false;
};

}  // namespace zunfo::integracao
