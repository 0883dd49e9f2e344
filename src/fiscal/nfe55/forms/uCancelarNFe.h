#pragma once
// "Cancelar NF-e": the justification of the current note's cancellation. Closes with OK only
// when the authority accepted the cancellation and it was recorded.
#include "ui/uFrmModelo.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zunfo {

class TdmNFeDados;

// "Número da Nota" and "Destinatário" of the current note, as the event screens show them.
QWidget* CriaDadosNotaNFe(QWidget* dono, TdmNFeDados& aNFe, QLabel** aNumero, QLabel** aDestinatario);

class TfrmCancelarNFe : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmCancelarNFe(TdmNFeDados& aNFe, QWidget* parent = nullptr);

    QLabel *lblNumero, *lblDestinatario;
    QPlainTextEdit* mmJustificativa;
    QPushButton *btnCancelarNFe, *btnSair;

    void CancelarNFe();

private:
    TdmNFeDados& FNFe;
};

}  // namespace zunfo
