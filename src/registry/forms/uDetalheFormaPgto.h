#pragma once
// TfrmDetalheFormaPgto: one payment method of the logged company, its fiscal and terminal
// codes, the on-credit account and the marketplace codes it stands for.
#include "ui/uModeloCadastroSimples.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;

namespace zunfo::registry {

class TfrmDetalheFormaPgto : public ui::TfrmModeloCadastroSimples {
    Q_OBJECT
public:
    TfrmDetalheFormaPgto(QWidget* sender, int id_forma);

    QLineEdit* edCodigo;
    QLineEdit* edDescricao;
    QComboBox* cbStatus;
    QComboBox* cbBandeira;
    QComboBox* cbSAT;
    QComboBox* cbNFCe;
    QDoubleSpinBox* edTaxaCartao;
    QSpinBox* edPrazoCredito;
    QCheckBox* ckFiado;
    QSpinBox* edConta = nullptr;
    QToolButton* btBuscaConta = nullptr;
    QLabel* lbConta;
    QCheckBox* ckDevolucao;
    QCheckBox* ckValeCredito;
    QCheckBox* ckGeraFiscal;
    QCheckBox* ckTef;
    QCheckBox* ckTefSmart;
    QComboBox* cbIndiceTef;
    QComboBox* cbIfood;
    QComboBox* cbDeliveryMuch;
    QCheckBox* ckExportaIntegracao;
    QCheckBox* ckPixAnotaai;
    QCheckBox* ckNupayAnotaai;
    QCheckBox* ckCreditAnotaai;

    // The account lookup (the company's active accounts); the chosen id_conta or an invalid
    // value. Tests replace it.
    std::function<QVariant()> PesquisaConta;

    // Re-reads one marketplace's code list ("IFOOD" or "DELIVERYMUCH") keeping the choice.
    void CarregaIntegracao(const QString& tipo);
    // The account follows "Tipo Fiado" besides the editing state.
    void ValidaCamposTJValidate() override;

private:
    void ajustaConta();
    void mostraConta();
};

}  // namespace zunfo::registry
