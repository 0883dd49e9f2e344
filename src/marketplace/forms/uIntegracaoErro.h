#pragma once
// The integration-errors alarm: the marketplace orders a connector could not map, taken once
// when the screen opens, ringing every 5 s until the operator closes it (Esc or the bottom
// panel), which marks exactly those rows as seen.
#include "marketplace/uTelasLateraisIntegracao.h"

#include <QDialog>
#include <QList>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QToolButton;

namespace zunfo {
class TCampainhaIntegracao;
}

namespace zunfo::integracao {

class TfrmIntegracaoErro : public QDialog {
    Q_OBJECT
public:
    explicit TfrmIntegracaoErro(QWidget* parent = nullptr);

    QTableView* grdPedido;
    QStandardItemModel* qrPedido;
    QLabel* lblVazio;
    QPlainTextEdit* mmoJson;
    QLabel* lblTitulo;
    QLabel* lblSubtitulo;
    QToolButton* imgAudio;
    QPushButton* pnlRejeitaPedido;
    TCampainhaIntegracao* TimerCampainha;

    const QList<TErroIntegracao>& Linhas() const { return m_linhas; }
    // Marks the rows of the list; false (with the error shown) when the update failed.
    bool doAtualizarStatus();
    void imgAudioClick();

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;

private:
    void mostraProblemas();
    void fecha();

    QList<TErroIntegracao> m_linhas;
    bool m_mostrado = false;
};

}  // namespace zunfo::integracao
