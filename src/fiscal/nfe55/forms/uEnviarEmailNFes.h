#pragma once
// "Enviar NF-e por e-mail": the current note's XML and DANFE to the recipient, with a copy and
// an optional message.
#include "ui/uFrmModelo.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zunfo {

class TdmNFeDados;

class TfrmEnviarEmailNFes : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmEnviarEmailNFes(TdmNFeDados& aNFe, QWidget* parent = nullptr);

    QLabel *lblNumero, *lblDestinatario;
    QLineEdit *edtEmailDestinatario, *edtEmailCopia;
    QPlainTextEdit* mmAdicional;
    QPushButton *btnEnviarEmail, *btnSair;

    void EnviarEmail();

private:
    TdmNFeDados& FNFe;
};

}  // namespace zunfo
