#pragma once
// TfrmCaixaLancaMovimento: a cash withdrawal ("S") or supply (any other letter) of the open
// shift, with its voucher; a withdrawal may also book a paid payable (account and supplier).
// Tag 1 after a posting, 0 after "Cancelar".
#include "cash/uCaixaLancaMovimento.h"
#include "ui/uFrmModelo.h"

class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace zunfo::caixa {

class TfrmCaixaLancaMovimento : public ui::TfrmModelo {
    Q_OBJECT
public:
    // Silent abort (no form) when the user may not post or no shift is open.
    TfrmCaixaLancaMovimento(QWidget* sender, const QString& tipomovimento);

    QString sCamImpCaixa;
    bool fMantemLogado = false;
    int Tag = 0;

    QLabel* lbTipoMovimentoCaixa;
    QLabel* lbUsuario;
    QLabel* lbData;
    QDoubleSpinBox* edValor;
    QComboBox* cbFormapgto;
    QComboBox* cbCategoria;
    QPlainTextEdit* mmObservacao;
    QGroupBox* rgTipoMovimento;
    QRadioButton* rbSaida;
    QRadioButton* rbEntrada;
    QGroupBox* gbFinanceiro;
    QLineEdit* edCodConta;
    QLabel* lbDescricaoConta;
    QPushButton* btnConta;
    QLineEdit* edtCodigoFornecedor;
    QLabel* lbNomeFornecedor;
    QPushButton* btnFornecedor;
    QPushButton* btnCadastroFornecedor;
    QPushButton* btnConfirma;
    QPushButton* btnCancelar;
    QPushButton* btnAbrirGaveta;

    void Confirma();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void rgTipoMovimentoClick();
    void saiConta();
    void saiFornecedor();
    TPreparoMovimento m_preparo;
};

}  // namespace zunfo::caixa
