#pragma once
// TfrmMensagemTEF: the card-payment wait form, created once by the program block (global
// frmMensagemTEF) with its own card-payment data module, and reached only through
// Tdm::doChamaFormTEFVenda / doChamaFormTEFReembolso (the request fields come from
// IFormMensagemTEF). It shows the request; the card-payment queue that would answer it comes
// with the card-terminal issue, so for now it tells the operator so and only cancels.
#include "core/uFormTEF.h"
#include "sales/uDmTEF.h"

#include <QDialog>
#include <QString>
#include <memory>

class QLabel;
class QPushButton;

namespace zunfo {

namespace ui {
class TPanel;
}

class TfrmMensagemTEF : public QDialog, public IFormMensagemTEF {
    Q_OBJECT
public:
    static constexpr int Largura = 913;
    static constexpr int Altura = 458;

    // Installs itself as the card-payment form of the process while it lives.
    explicit TfrmMensagemTEF(QWidget* owner = nullptr);
    ~TfrmMensagemTEF() override;

    bool ExecutaModal() override;

    // "CRÉDITO\r\n R$ 1.234,50" for a payment; "ESTORNO\r\n R$ ..." (or "ESTORNO" without an
    // amount) for a refund; empty for no action.
    static QString TextoValor(TAcaoTEF aAcao, const QString& aFormaPagamento, double aValor);

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<TdmTEF> m_dmTEF;
    QLabel* lblValor = nullptr;
    ui::TPanel* pnlDisplayMensagem = nullptr;
    QLabel* lblMensagemOperador = nullptr;
    QPushButton* btnCancelar = nullptr;
};

}  // namespace zunfo
