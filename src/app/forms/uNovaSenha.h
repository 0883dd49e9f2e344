#pragma once
// TfrmNovaSenha: asks the first password of a user who has none.
#include <QDialog>

class QAction;
class QLineEdit;

namespace zunfo::app {

class TfrmNovaSenha : public QDialog {
    Q_OBJECT
public:
    explicit TfrmNovaSenha(QWidget* parent = nullptr);
    QString Senha() const;

    QLineEdit* edNovaSenha;
    QAction* act_Confirmar;
    QAction* act_Cancelar;

    void act_ConfirmarExecute();
};

}  // namespace zunfo::app
