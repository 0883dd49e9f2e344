#pragma once
// The incoming-orders screen: the orders awaiting acceptance as cards on the left, the chosen
// order's address, text and totals on the right, [ESC] reject and [F5] accept at the bottom.
// The pump keeps one for the run and loads it on every tick that finds orders; with automatic
// acceptance it stays hidden and its own timer accepts the listed orders once each.
#include "marketplace/uIntegracaoDeliverys.h"

#include <QDialog>

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;
class QTextEdit;
class QTimer;
class QToolButton;

namespace zunfo {
class TCampainhaIntegracao;
}

namespace zunfo::integracao {

class TfrmIntegracaoDeliverys : public QDialog {
    Q_OBJECT
public:
    explicit TfrmIntegracaoDeliverys(QWidget* parent = nullptr);

    TTipoPedidoIntegracao FTipoPedido = TTipoPedidoIntegracao::tpiPedido;
    double FTotalPedido = 0;

    static constexpr int IntervaloAceiteAutomatico = 1500;

    QLabel* lblChegou;
    QToolButton* imgSino;
    QListWidget* lstPedidos;
    QLabel* lblRua;
    QLabel* lblNumero;
    QLabel* lblBairro;
    QLabel* lblCidade;
    QLabel* lblTelefone;
    QLabel* lblDocumento;
    QLabel* lblLegenda;
    QTextEdit* mmoPedido;
    QLabel* lblSubtotal;
    QLabel* lblTaxaEntrega;
    QLabel* lblDesconto;
    QLabel* lblTotal;
    QLabel* lblBeneficio;
    QTextEdit* mmoObservacao;
    QLabel* lblContador;
    QToolButton* imgAudio;
    QPushButton* pnlRejeitaPedido;
    QPushButton* pnlAceitaPedido;
    TCampainhaIntegracao* TimerCampainha;

    TIntegracaoDeliverysDados& Dados() { return m_dados; }

    // Reloads the list of FTipoPedido for the platform ("T" all); for orders, the automatic
    // acceptance runs exactly when aAceiteAutomatico.
    void doIniciaRotinasFormulario(const QString& aIntegracao, bool aAceiteAutomatico);
    bool IsAceiteAutomaticoAtivo() const { return m_aceiteAutomatico; }

    void pnlAceitaPedidoClick();
    void pnlRejeitaPedidoClick();
    void imgAudioClick();
    // The automatic acceptance's tick: once its interval passed on the program's clock, one
    // pass over the listed orders.
    void tmrAceiteAutomaticoTimer();
    // Shows the order of the card.
    void SelecionaPedido(int aLinha);

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override;
    void done(int r) override;

private:
    void montaCartoes();
    void montaPedido();
    void aposAcao();
    void mostraSino();
    // Runs one action of the buttons or keys; a key pressed while one runs (the wait window
    // keeps the screen painting while a platform answers) is ignored.
    void acao(const std::function<void()>& a);

    TIntegracaoDeliverysDados m_dados;
    QTimer* tmrAceiteAutomatico;
    bool m_aceiteAutomatico = false;
    qint64 m_aceiteEm = 0;
    bool m_emAcao = false;
};

}  // namespace zunfo::integracao
