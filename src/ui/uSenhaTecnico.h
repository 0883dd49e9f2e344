#pragma once
// TfrmSenhaTecnico: the technician access dialog that guards the maintenance functions. Enter
// checks the typed code against today's (uAcessoTecnico): a wrong one is refused with
// "Usuário não Autorizado !" and the dialog waits for another; the right one closes with 1.
// Esc or the close picture close with 2. The eye picture shows or hides the digits.
#include <QDialog>

class QLabel;
class QLineEdit;
class QToolButton;

namespace zunfo::ui {

class TPanel;

class TfrmSenhaTecnico : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSenhaTecnico(QWidget* parent = nullptr);

    QToolButton* cxImage1;
    QLabel* lblTitulo;
    QLabel* lblSubDescricao;
    TPanel* pnSenha;
    QLineEdit* edtSenha;
    QToolButton* imgSenha;

    void reject() override;

private:
    void verifica();
};

}  // namespace zunfo::ui
