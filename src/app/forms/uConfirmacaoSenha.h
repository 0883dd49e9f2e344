#pragma once
// TfrmConfirmacaoSenha: a second user's login name and password for an action that needs a
// right the logged user may lack (a supervisor authorises it), the logged user's own password
// ("TRUE"), or, in user-switch mode, a new login on this station. It closes with OK and Tag 1
// only when granted; id_usuario_retorno is then the user who authorised.
#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

namespace zunfo::ui {
class TLabelButton;
}

namespace zunfo::app {

class TCredenciais;

class TfrmConfirmacaoSenha : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* TituloPadrao = "Essa ação precisa de\r\nUSUÁRIO e SENHA !";

    // campo_permissao: "TRUE", "0" or a permission column of usuarios (program text).
    TfrmConfirmacaoSenha(QWidget* sender, const QString& campo_permissao);

    QString campo_permissao;
    int id_usuario_retorno = 0;
    bool fTrocaUsuario = false;
    int Tag = 0;
    // User-switch mode, after the login record changed (the main window refreshes its status
    // bar).
    std::function<void()> AoTrocarUsuario;

    TCredenciais* Credenciais() const { return m_credenciais; }
    QLabel* lblTitulo;
    QPushButton* btnOK;
    ui::TLabelButton* sImage2;  // back

    void FormShow();
    void btnOKClick();
    void Cancela();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void trocaUsuario();
    void confirma();
    TCredenciais* m_credenciais;
    bool m_mostrado = false;
};

}  // namespace zunfo::app
