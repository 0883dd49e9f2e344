#pragma once
// TfrmCPF ("INFORME O CPF ou CNPJ DO CLIENTE (OPCIONAL)"): the consumer's document of a closed
// sale before its fiscal document is issued. The caller sets FVenda and FDocumento and shows
// it modally: Accepted goes on with the document (with or without a consumer document),
// Rejected does not issue.
#include "ui/uFrmModelo.h"

class QLineEdit;
class QPushButton;

namespace zunfo::vendas {

class TfrmCPF : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmCPF(QWidget* owner = nullptr);

    int FVenda = 0;
    QString FDocumento;

    QLineEdit* edtCPF;
    QPushButton* btConfirmar;
    QPushButton* btCancelar;

    void btConfirmarClick();
    // FormShow, also called by tests that do not show the window.
    void Mostra();

protected:
    void showEvent(QShowEvent* e) override;
};

// The dialog over the sale and its stored document: true when it closed with OK. A database
// error is shown in "ERRO" and answers false, nothing written.
bool InformaCPFVenda(QWidget* aDono, int aVenda, const QString& aDocumento);

}  // namespace zunfo::vendas
