/*
 * Turns the user's edits in a form's editors into one flag, m_alterado, which PodeDescartar
 * consults before data is thrown away. Vigia connects signals that Qt sends for user actions and
 * not for values set by the program. Only Limpa lowers the flag, so a form calls it after loading
 * or saving.
 */
#include "ui/uAlteracoesForm.h"

#include "core/Dialog.Sistema.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>

namespace zunfo::ui {

namespace {
// The mark sits on the editor itself, not in the watcher, so an editor marked by one watcher is
// skipped by all others too.
const char* const kVigiado = "zunfoAlteracoesVigiado";
}

TVigiaAlteracoes::TVigiaAlteracoes(QObject* parent) : QObject(parent) {}

void TVigiaAlteracoes::Vigia(QWidget* raiz) {
    const auto marca = [this] { m_alterado = true; };
    const auto novo = [](QObject* o) {
        if (o->property(kVigiado).toBool()) return false;
        o->setProperty(kVigiado, true);
        return true;
    };
    // The line edits of spin, date and editable combo boxes are among these.
    for (QLineEdit* e : raiz->findChildren<QLineEdit*>())
        if (novo(e)) connect(e, &QLineEdit::textEdited, this, marca);
    // activated also fires when the user picks the item already selected, which then counts as a
    // change.
    for (QComboBox* c : raiz->findChildren<QComboBox*>())
        if (novo(c)) connect(c, &QComboBox::activated, this, marca);
    // Only the user's edits add undo steps; a text the program sets replaces the document.
    for (QPlainTextEdit* t : raiz->findChildren<QPlainTextEdit*>())
        if (novo(t)) connect(t->document(), &QTextDocument::undoCommandAdded, this, marca);
    for (QTextEdit* t : raiz->findChildren<QTextEdit*>())
        if (novo(t)) connect(t->document(), &QTextDocument::undoCommandAdded, this, marca);
    // isCheckable comes first so that a plain button is not marked as watched.
    for (QAbstractButton* b : raiz->findChildren<QAbstractButton*>())
        if (b->isCheckable() && novo(b)) connect(b, &QAbstractButton::clicked, this, marca);
}

// The flag stays up after a yes; a form that remains open has to call Limpa itself.
bool TVigiaAlteracoes::PodeDescartar(const QString& assunto) const {
    if (!m_alterado) return true;
    return Dialog::Sistema::TDialog::QuestionConfirmation(
               QStringLiteral("CONFIRMAÇÃO"),
               assunto + QStringLiteral(" tem alterações não gravadas.\r\nDeseja descartar as alterações ?")) ==
           Dialog::Sistema::mrYes;
}

}  // namespace zunfo::ui
