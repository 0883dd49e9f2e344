/*
 * Asks for a new password in a small modal dialog that closes as accepted only when the text holds
 * something besides blanks. The button and the Enter key both trigger the same confirm action, so
 * neither path skips that check. The caller runs exec() and reads Senha() when it was accepted.
 */
#include "app/forms/uNovaSenha.h"

#include "core/Classe.Dialog.Message.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace zunfo::app {

TfrmNovaSenha::TfrmNovaSenha(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmNovaSenha"));
    setWindowTitle(QStringLiteral("Nova Senha"));
    setModal(true);

    auto* rotulo = new QLabel(QStringLiteral("Informe sua nova senha:"), this);
    edNovaSenha = new QLineEdit(this);
    edNovaSenha->setObjectName(QStringLiteral("edNovaSenha"));
    edNovaSenha->setEchoMode(QLineEdit::Password);
    edNovaSenha->setMinimumHeight(40);

    act_Confirmar = new QAction(QStringLiteral("Confirmar"), this);
    act_Confirmar->setObjectName(QStringLiteral("act_Confirmar"));
    act_Cancelar = new QAction(QStringLiteral("Cancelar"), this);
    act_Cancelar->setObjectName(QStringLiteral("act_Cancelar"));
    connect(act_Confirmar, &QAction::triggered, this, [this] { act_ConfirmarExecute(); });
    connect(act_Cancelar, &QAction::triggered, this, &QDialog::reject);
    connect(edNovaSenha, &QLineEdit::returnPressed, act_Confirmar, &QAction::trigger);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    for (QAction* a : {act_Confirmar, act_Cancelar}) {
        auto* b = new QToolButton(this);
        // Drops the four characters of "act_", so "act_Confirmar" gives "btnConfirmar"; the
        // actions must have their names before this loop.
        b->setObjectName(QStringLiteral("btn") + a->objectName().mid(4));
        b->setDefaultAction(a);
        b->setMinimumSize(110, 44);
        botoes->addWidget(b);
    }
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(rotulo);
    lay->addWidget(edNovaSenha);
    lay->addLayout(botoes);
    resize(360, 150);
}

// Returns the text exactly as typed, outer blanks included, and does so after a cancel too, so
// check the dialog's result first.
QString TfrmNovaSenha::Senha() const { return edNovaSenha->text(); }

void TfrmNovaSenha::act_ConfirmarExecute() {
    // Trimming serves the test only: three blanks are refused, while " ab " is accepted unchanged.
    if (edNovaSenha->text().trimmed().isEmpty()) {
        Classe::Dialog::Message::TDialogMessage::ShowMessageDialog(QStringLiteral("É necessário informar uma senha."),
                                                                    QStringLiteral("Atenção"));
        edNovaSenha->setFocus();
        return;
    }
    accept();
}

}  // namespace zunfo::app
