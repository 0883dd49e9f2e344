#pragma once
// TfrmLogin: the station's login. It offers the active users, checks the login name and
// password (TLoginUsuario) and closes with OK once the login record belongs to the user; its
// close image ends the program as a normal shutdown (modal result 8). A user who has no
// password yet is asked for one first.
#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

namespace zunfo::ui {
class TLabelButton;
}

namespace zunfo::app {

class TCredenciais;

class TfrmLogin : public QDialog {
    Q_OBJECT
public:
    static constexpr int mrFechar = 8;

    explicit TfrmLogin(QWidget* parent = nullptr);

    // The credentials check that fills the login record (the user switch and the user list
    // call it too).
    static bool Valida_Usuario(const QString& sUsuario, const QString& sSenha);

    // Run after a successful login, before the form closes (the main window enables its
    // reminder and e-mail timers).
    std::function<void()> AoEntrar;

    TCredenciais* Credenciais() const { return m_credenciais; }
    QPushButton* btnEntrar;
    QLabel* lbVersao;
    ui::TLabelButton* sImage1;  // close

    void FormShow();
    void btnEntrarClick();
    void sImage1Click();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void primeiraSenha(int iUsuario);
    TCredenciais* m_credenciais;
    bool m_mostrado = false;
};

}  // namespace zunfo::app
