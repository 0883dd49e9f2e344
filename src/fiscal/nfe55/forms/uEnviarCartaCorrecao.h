#pragma once
// "Carta de Correção da NF-e": the next correction letter of the current note (its sequence
// and the last letter's text to start from) and the letters already sent.
#include "ui/uFrmModelo.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace zunfo {

class TdmNFeDados;

class TfrmEnviarCartaCorrecao : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmEnviarCartaCorrecao(TdmNFeDados& aNFe, QWidget* parent = nullptr);

    QTabWidget* pgcPrincipal;
    QLabel *lblNumero, *lblDestinatario;
    QSpinBox* edtSequencia;
    QPlainTextEdit* mmCorrecao;
    QTableWidget* grdCorrecoes;
    QPushButton *btnEnviarCorrecao, *btnSair;

    void EnviarCorrecao();

private:
    void MostraEventos();
    TdmNFeDados& FNFe;
};

}  // namespace zunfo
