/*
 * Creates the user and password inputs with a touch digit pad, and turns pad presses into key
 * events for the field that has the focus. This depends on the pad and LIMPAR buttons refusing the
 * focus, since tecla and limpa both look up the focused widget to find their target. Real and
 * simulated keys thus take the same path, including the event filter that turns Enter in the user
 * field into a move to the password. The owning form lays the widgets out, calls CarregaUsuarios
 * and reads Usuario and Senha.
 */
#include "app/forms/uCredenciais.h"

#include "app/uComandosMenu.h"
#include "core/Dialog.Sistema.h"
#include "core/uLoginUsuario.h"
#include "ui/Sistema.FundoEscuro.h"
#include "ui/uTecladoAlfanumerico.h"
#include "ui/uWidgetParts.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace zunfo::app {
namespace {

QPushButton* botaoPad(QWidget* pai, const QString& nome, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setFocusPolicy(Qt::NoFocus);  // the field being typed keeps the focus
    b->setAutoDefault(false);
    b->setMinimumSize(64, 52);
    QFont f = b->font();
    f.setPointSize(16);
    f.setBold(true);
    b->setFont(f);
    return b;
}

}  // namespace

TCredenciais::TCredenciais(QWidget* form) : QObject(form), m_form(form) {
    QFont grande = form->font();
    grande.setPointSize(14);

    edUsuario = new QComboBox(form);
    edUsuario->setObjectName(QStringLiteral("edUsuario"));
    edUsuario->setEditable(true);
    // Without this, Enter would add the typed text to the list as a new item.
    edUsuario->setInsertPolicy(QComboBox::NoInsert);
    // The login name stays as typed (the record keeps it so); completion only in its own case.
    edUsuario->completer()->setCaseSensitivity(Qt::CaseSensitive);
    edUsuario->setMinimumHeight(44);
    edUsuario->setFont(grande);
    // Both objects are watched because a key can arrive at the combo box or, when sent by tecla,
    // directly at its inner line edit.
    edUsuario->installEventFilter(this);
    edUsuario->lineEdit()->installEventFilter(this);

    edSenha = new QLineEdit(form);
    edSenha->setObjectName(QStringLiteral("edSenha"));
    edSenha->setEchoMode(QLineEdit::Password);
    edSenha->setMinimumHeight(44);
    edSenha->setFont(grande);

    grKeyborad2 = new QWidget(form);
    grKeyborad2->setObjectName(QStringLiteral("grKeyborad2"));
    auto* grade = new QGridLayout(grKeyborad2);
    grade->setContentsMargins(0, 0, 0, 0);
    grade->setSpacing(4);
    const char* ordem = "789456123";
    for (int i = 0; i < 9; ++i) {
        const QString d = QString(QLatin1Char(ordem[i]));
        auto* b = botaoPad(grKeyborad2, QStringLiteral("btKb2_") + d, d);
        // Qt's digit key codes are consecutive, so "7" gives Qt::Key_0 + 7, which is Qt::Key_7.
        // The digit is captured by value because d ends with the loop pass.
        connect(b, &QPushButton::clicked, this, [this, d] { tecla(Qt::Key_0 + d.toInt(), d); });
        // Three to a row: i = 5 is "6" and lands in row 1, column 2.
        grade->addWidget(b, i / 3, i % 3);
    }
    auto* zero = botaoPad(grKeyborad2, QStringLiteral("btKb2_0"), QStringLiteral("0"));
    connect(zero, &QPushButton::clicked, this, [this] { tecla(Qt::Key_0, QStringLiteral("0")); });
    // Spans columns 0 and 1, which leaves column 2 for the Enter key.
    grade->addWidget(zero, 3, 0, 1, 2);
    auto* enter = botaoPad(grKeyborad2, QStringLiteral("btKb2_virg"), QStringLiteral("↵"));
    connect(enter, &QPushButton::clicked, this, [this] { tecla(Qt::Key_Return, QStringLiteral("\r")); });
    grade->addWidget(enter, 3, 2);

    btLimparQuantidade = new QPushButton(QStringLiteral("LIMPAR"), form);
    btLimparQuantidade->setObjectName(QStringLiteral("btLimparQuantidade"));
    btLimparQuantidade->setFocusPolicy(Qt::NoFocus);
    btLimparQuantidade->setAutoDefault(false);
    btLimparQuantidade->setMinimumHeight(52);
    connect(btLimparQuantidade, &QPushButton::clicked, this, &TCredenciais::limpa);

    sImage5 = Imagem(form, "sImage5", QStringLiteral("⌨"), QStringLiteral("Teclado"));
    connect(sImage5, &ui::TLabelButton::clicked, this, &TCredenciais::AbreTeclado);
}

// The field changes only on mrOk; any other result keeps the name typed so far. The dimmed
// background is hidden before the result is looked at, so it goes away either way.
void TCredenciais::AbreTeclado() {
    if (FundoTeclado) ui::frmFundo().show();
    const int r = ui::TfrmTecladoAlfanumerico::doExibeTeclado(QStringLiteral("Digite o Nome do Usuário"), edUsuario->currentText());
    if (FundoTeclado) ui::frmFundo().hide();
    if (r == Dialog::Sistema::mrOk) edUsuario->setCurrentText(ui::TfrmTecladoAlfanumerico::doTextoDisplay());
}

ui::TLabelButton* TCredenciais::Imagem(QWidget* pai, const char* nome, const QString& simbolo, const QString& dica) {
    auto* l = new ui::TLabelButton(simbolo, pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setToolTip(dica);
    QFont f = l->font();
    f.setPointSize(18);
    l->setFont(f);
    return l;
}

void TCredenciais::CarregaUsuarios() {
    edUsuario->clear();
    edUsuario->addItems(TLoginUsuario::ListaUsuarios());
    // Adding items to an empty combo box selects the first one, so the selection is removed to
    // avoid offering some user's name by default.
    edUsuario->setCurrentIndex(-1);
    edUsuario->setEditText(QString());
}

QString TCredenciais::Usuario() const { return edUsuario->currentText().trimmed(); }

QString TCredenciais::Senha() const { return edSenha->text(); }

// Returning true consumes the key; otherwise Enter would go on to the form and confirm before a
// password was typed. The watched object isn't tested, as the filter is installed on the user
// field's two objects alone.
bool TCredenciais::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the user field goes on to the password.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            edSenha->setFocus();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// With no focus, or a focus outside the form, the key goes to the user field. sendEvent delivers
// at once, so the events can live on the stack, and a key the field ignores climbs to its parents,
// which is how Enter in the password reaches the form.
void TCredenciais::tecla(int key, const QString& texto) {
    QWidget* alvo = QApplication::focusWidget();
    if (!alvo || !m_form->isAncestorOf(alvo)) alvo = edUsuario->lineEdit();
    QKeyEvent aperta(QEvent::KeyPress, key, Qt::NoModifier, texto);
    QKeyEvent solta(QEvent::KeyRelease, key, Qt::NoModifier, texto);
    QApplication::sendEvent(alvo, &aperta);
    // Goes to the widget that got the press, even if that press moved the focus.
    QApplication::sendEvent(alvo, &solta);
}

// With the focus on neither field, nothing is cleared.
void TCredenciais::limpa() {
    QWidget* foco = QApplication::focusWidget();
    if (foco == edSenha)
        edSenha->clear();
    else if (foco == edUsuario || foco == edUsuario->lineEdit())
        edUsuario->setEditText(QString());
}

}  // namespace zunfo::app
