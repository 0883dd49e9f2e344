#pragma once
// The part the login and the confirmation forms share: the user drop-down of the active users,
// the masked password, the touch digit pad that types into whichever of the two has the focus
// (its comma key is Enter), and "LIMPAR", which clears that field. Enter in the user field
// goes on to the password; Enter anywhere else reaches the form, which confirms.
#include <QObject>
#include <QString>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace zunfo::ui {
class TLabelButton;
}

namespace zunfo::app {

class TCredenciais : public QObject {
    Q_OBJECT
public:
    // Creates the widgets as children of `form` (laid out by the caller).
    explicit TCredenciais(QWidget* form);

    // Fills the drop-down with the active users' login names (qryUsuario).
    void CarregaUsuarios();
    QString Usuario() const;  // trimmed
    QString Senha() const;    // as typed

    QComboBox* edUsuario;
    QLineEdit* edSenha;
    QWidget* grKeyborad2;
    QPushButton* btLimparQuantidade;
    ui::TLabelButton* sImage5;  // the on-screen keyboard for the user name
    // The keyboard opens over the dimmed background (the supervisor's confirmation).
    bool FundoTeclado = false;
    // sImage5: the alphanumeric keyboard with the user typed so far; on ENTER its text.
    void AbreTeclado();

    // An image-like button of these forms (close, back, keyboard).
    static ui::TLabelButton* Imagem(QWidget* pai, const char* nome, const QString& simbolo, const QString& dica);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tecla(int key, const QString& texto);
    void limpa();
    QWidget* m_form;
};

}  // namespace zunfo::app
