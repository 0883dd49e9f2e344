#pragma once
// TfrmMensagemTEF: the card-payment wait form, created once by the program block (global
// frmMensagemTEF) with its own card-payment data module, and reached only through
// Tdm::doChamaFormTEFVenda / doChamaFormTEFReembolso (the request fields come from
// IFormMensagemTEF). It writes the request to the terminal's queue and shows the terminal's
// answers while it polls; the steps are TEsperaTEF's, run by the form's two timers.
#include "core/uFormTEF.h"
#include "sales/uDmTEF.h"
#include "sales/uEsperaTEF.h"

#include <QColor>
#include <QDialog>
#include <QString>
#include <memory>

class QLabel;
class QPushButton;
class QTimer;

namespace zunfo {

namespace ui {
class TPanel;
}

class TfrmMensagemTEF : public QDialog, public IFormMensagemTEF, private IVisaoEsperaTEF {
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
    static QColor CorMensagem(TTipoMensagemTEF aTipo);

    // The steps, for tests that move a fake clock instead of waiting.
    TEsperaTEF& Espera() { return m_espera; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int r) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void MostraValor(const QString& aTexto) override;
    void MostraMensagem(const QString& aTexto, TTipoMensagemTEF aTipo) override;
    void MostraCancelar(bool aVisivel) override;
    void Agenda(int aMilissegundos) override;
    void Fecha(bool aOk) override;

    std::unique_ptr<TdmTEF> m_dmTEF;
    TEsperaTEF m_espera;
    QLabel* lblValor = nullptr;
    ui::TPanel* pnlDisplayMensagem = nullptr;
    QLabel* lblMensagemOperador = nullptr;
    QPushButton* btnCancelar = nullptr;
    QTimer* Timer = nullptr;                   // the start step
    QTimer* TimerConsultaPagamento = nullptr;  // polls and counts down
    bool m_fechando = false;
};

}  // namespace zunfo
