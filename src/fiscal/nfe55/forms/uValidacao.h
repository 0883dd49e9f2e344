#pragma once
// "Validação NF-e OnLine": the tax authority's public validator with the signed XML filled in
// and submitted. No browser runs here: the page's form is posted by the program and the
// answer shown as plain HTML (no scripts, no remote loads), scrolled to the result.
#include "ui/uFrmModelo.h"

class QPushButton;
class QTextBrowser;

namespace zunfo {

class TfrmValidacao : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmValidacao(QWidget* parent = nullptr);

    QString FXML;  // filled by the caller before the window is shown
    QString Endereco;
    int TempoLimite = 30000;

    QTextBrowser* Web;
    QPushButton* btCancelar;

    // The page loaded, filled and submitted; a failure shows "ERRO" and leaves the window open.
    void Valida();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool FMostrado = false;
};

}  // namespace zunfo
