#pragma once
// TfrmServidor: "Confirme os dados do Servidor", the connection settings: server, database,
// the program's database user (the owner role "zunfo" by default, never the server's
// superuser), password and port. Created without owner, shown modally and freed; a modal
// result of OK means the settings were saved.
#include <QDialog>

class QAction;
class QLineEdit;
class QToolButton;

namespace zunfo::app {

class TfrmServidor : public QDialog {
    Q_OBJECT
public:
    explicit TfrmServidor(QWidget* parent = nullptr);

    void FormCreate();
    void act_confirmarExecute();
    void act_cancelarExecute();
    void ToolButton3Click();  // "Testar Conexão"

    // What the program block installs as the connection module's server question.
    static int Pergunta();

    QLineEdit* edtServidor;
    QLineEdit* edtBanco;
    QLineEdit* edtUsuario;
    QLineEdit* edtSenha;
    QLineEdit* edtPorta;
    QAction* act_confirmar;
    QAction* act_cancelar;
    QToolButton* ToolButton3;

private:
    bool grava();
};

}  // namespace zunfo::app
