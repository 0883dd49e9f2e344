#pragma once
// TfrmConfiguracaoTEF: the card-terminal settings of section "TEF": the station's terminal and
// polling, the checkouts' switches, and the payment provider's credentials with its three
// actions (generate the token, test the credentials, list the devices). Secrets are written
// enciphered and never shown: a stored one reads as a placeholder, and only a typed value
// replaces it.
#include "ui/uFrmModelo.h"

class QCheckBox;
class QLineEdit;
class QSpinBox;

namespace zunfo {

class TfrmConfiguracaoTEF : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmConfiguracaoTEF(QWidget* owner = nullptr);

    void Carrega();
    void Grava();
    void GerarToken();
    void TestarCredenciais();
    void Dispositivos();

private:
    QCheckBox* ckHabilitaIntegracaoTEF = nullptr;
    QLineEdit* edtSerialMaquineta = nullptr;
    QSpinBox* edtIntervaloPolling = nullptr;
    QCheckBox* ckFinalizarAutomaticamente = nullptr;
    QCheckBox* ckImprimeViaCliente = nullptr;
    QCheckBox* ckImprimeViaReembolso = nullptr;
    QLineEdit* edtClientId = nullptr;
    QLineEdit* edtClientSecret = nullptr;
    QLineEdit* edtCode = nullptr;
    QLineEdit* edtUrlRedirect = nullptr;
    QSpinBox* edtTimeoutConexao = nullptr;
};

}  // namespace zunfo
