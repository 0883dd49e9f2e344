#pragma once
// TfrmDetalheUnidade: one unit of measure of the logged company, its name and the
// abbreviation documents print.
#include "ui/uModeloCadastroSimples.h"

class QLineEdit;

namespace zunfo::registry {

class TfrmDetalheUnidade : public ui::TfrmModeloCadastroSimples {
    Q_OBJECT
public:
    TfrmDetalheUnidade(QWidget* sender, int id_unidade);

    QLineEdit* edCodigo;
    QLineEdit* edUnidade;
    QLineEdit* edSigla;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

}  // namespace zunfo::registry
