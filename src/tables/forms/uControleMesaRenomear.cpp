/*
 * Two small dialogs of the table board: one gives a sale a new name, the other saves or clears the
 * reservation of a table. The rename dialog copies the tile's data into its fields while it is
 * being built, whereas the reservation dialog asks the board for its current tile on showing and
 * again when saving or clearing. Both leave the database work to TCadastroMesas and close once it
 * returns; an Exception is shown and the dialog stays open with what was typed. The reservation
 * buttons also ask the board to update itself after the dialog has closed. Event filters on the
 * editable fields decide what Enter does.
 */
#include "tables/forms/uControleMesaRenomear.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uFuncoesDB.h"
#include "core/uSessao.h"
#include "tables/forms/uControleMesa.h"
#include "tables/uCadastroMesas.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace zunfo::mesas {

using Dialog::Sistema::TDialog;

namespace {

// NoFocus goes further than read-only: neither Tab nor a click puts the cursor in these fields, so
// typing starts in the editable ones.
QLineEdit* somenteLeitura(const char* nome, const QString& texto) {
    auto* e = new QLineEdit(texto);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

QPushButton* botao(const char* nome, const char* texto) {
    auto* b = new QPushButton(QString::fromUtf8(texto));
    b->setObjectName(QString::fromLatin1(nome));
    b->setMinimumHeight(36);
    return b;
}

// Upper case as typed.
void maiusculas(QLineEdit* e) {
    // textEdited fires for the user's edits and not for setText, so the setText below does not
    // call this handler again.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        // setText moves the cursor to the end, so its place is kept and restored. Typing "x"
        // between the letters of "AB" leaves the cursor at 2; setText("AXB") would put it at 3 and
        // the next letter would land after the "B".
        const int p = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(p);
    });
}

// Enter moves on to the next control.
bool enterAvanca(QWidget* foco, QEvent* evento) {
    // A null widget, which is what qobject_cast gives the callers for an object that is no widget,
    // and events other than a key press are left to the caller's normal handling.
    if (!foco || evento->type() != QEvent::KeyPress) return false;
    const int k = static_cast<QKeyEvent*>(evento)->key();
    if (k != Qt::Key_Return && k != Qt::Key_Enter) return false;
    // The key counts as handled from here on. Returning true keeps Enter from reaching QDialog,
    // which would otherwise press its default button.
    if (QWidget* w = foco->nextInFocusChain()) w->setFocus(Qt::TabFocusReason);
    return true;
}

}  // namespace

// Takes the board's current tile at this moment; a later change of selection does not alter the
// fields. Without an owner the tile is null and the read-only fields stay blank.
TfrmControleMesaRenomear::TfrmControleMesaRenomear(TfrmControleMesa* owner, int id_venda_)
    : TfrmControleMesaRenomear(static_cast<QWidget*>(owner), id_venda_, owner ? owner->Atual() : nullptr) {}

// The tile is read here and its pointer is not kept, so it has to be valid during construction and
// no longer. id_venda, not the tile, decides which sale is renamed. The name field starts empty
// whatever the tile holds.
TfrmControleMesaRenomear::TfrmControleMesaRenomear(QWidget* owner, int id_venda_, const TLinhaMesa* l)
    : QDialog(owner), id_venda(id_venda_) {
    setObjectName(QStringLiteral("frmControleMesaRenomear"));
    setWindowTitle(QStringLiteral("Controle de mesa - Renomear"));
    auto* raiz = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    edtMesa = somenteLeitura("edtMesa", l ? QString::number(l->nro_mesa) : QString());
    edtStatus = somenteLeitura("edtStatus", l ? l->desc_status : QString());
    edtValor = somenteLeitura("edtValor", l ? FormataValor(l->valor_venda) : QString());
    edtNome = new QLineEdit;
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtNome->setMaxLength(200);
    maiusculas(edtNome);
    edtNome->installEventFilter(this);
    f->addRow(QStringLiteral("Mesa"), edtMesa);
    f->addRow(QStringLiteral("Status"), edtStatus);
    f->addRow(QStringLiteral("Valor"), edtValor);
    f->addRow(QStringLiteral("Nome"), edtNome);
    raiz->addLayout(f);
    auto* bs = new QHBoxLayout;
    btnSalvar = botao("btnSalvar", "Salvar");
    btnCancelar = botao("btnCancelar", "Cancelar");
    bs->addStretch();
    bs->addWidget(btnSalvar);
    bs->addWidget(btnCancelar);
    raiz->addLayout(bs);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmControleMesaRenomear::Salvar);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    resize(420, 220);
}

void TfrmControleMesaRenomear::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Focus is set on showing, so the user can type the name at once.
    edtNome->setFocus();
}

// Enter on a filled name saves. Enter on an empty one falls through to enterAvanca and just moves
// on, so the test for text must come before that call.
bool TfrmControleMesaRenomear::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == edtNome && evento->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(evento)->key();
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && !edtNome->text().isEmpty()) {
            // Going through click() gives the key the same path as a tap on the button, including
            // having no effect while the button is disabled.
            btnSalvar->click();
            return true;
        }
        if (k == Qt::Key_Escape) {
            btnCancelar->click();
            return true;
        }
    }
    if (enterAvanca(qobject_cast<QWidget*>(objeto), evento)) return true;
    return QDialog::eventFilter(objeto, evento);
}

// The test for an empty name belongs to the Enter key in eventFilter; a click on the button passes
// the text on as it is, empty or not.
void TfrmControleMesaRenomear::Salvar() {
    try {
        TCadastroMesas::doRenomeia(id_venda, DadosSessao().iEmp, edtNome->text());
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        // Leaves before accept(), so after an error the typed name is still there for another try.
        return;
    }
    accept();
}

// The board serves both as Qt parent, which deletes this dialog along with itself, and as the
// source of the tile. The fields are created blank because showEvent fills them.
TfrmControleMesaReservar::TfrmControleMesaReservar(TfrmControleMesa* owner) : QDialog(owner), fTelaMesaComanda(owner) {
    setObjectName(QStringLiteral("frmControleMesaReservar"));
    setWindowTitle(QStringLiteral("Controle de mesa - Reservar"));
    auto* raiz = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    edtMesa = somenteLeitura("edtMesa", QString());
    edtStatus = somenteLeitura("edtStatus", QString());
    edtNome = new QLineEdit;
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtNome->setMaxLength(100);
    maiusculas(edtNome);
    edtTelefone = new QLineEdit;
    edtTelefone->setObjectName(QStringLiteral("edtTelefone"));
    edtTelefone->setMaxLength(20);
    edtData = new QDateEdit;
    edtData->setObjectName(QStringLiteral("edtData"));
    edtData->setCalendarPopup(true);
    edtData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtHora = new QTimeEdit;
    edtHora->setObjectName(QStringLiteral("edtHora"));
    edtHora->setDisplayFormat(QStringLiteral("HH:mm"));
    // The casts give the list one element type; with the differing field types the compiler could
    // not deduce it.
    for (QWidget* w : {static_cast<QWidget*>(edtNome), static_cast<QWidget*>(edtTelefone),
                       static_cast<QWidget*>(edtData), static_cast<QWidget*>(edtHora)})
        w->installEventFilter(this);
    f->addRow(QStringLiteral("Mesa"), edtMesa);
    f->addRow(QStringLiteral("Status"), edtStatus);
    f->addRow(QStringLiteral("Nome"), edtNome);
    f->addRow(QStringLiteral("Telefone"), edtTelefone);
    f->addRow(QStringLiteral("Data"), edtData);
    f->addRow(QStringLiteral("Hora"), edtHora);
    raiz->addLayout(f);
    auto* bs = new QHBoxLayout;
    btnSalvar = botao("btnSalvar", "Salvar");
    btnLimpar = botao("btnLimpar", "Limpar");
    btnCancelar = botao("btnCancelar", "Cancelar");
    bs->addStretch();
    bs->addWidget(btnSalvar);
    bs->addWidget(btnLimpar);
    bs->addWidget(btnCancelar);
    raiz->addLayout(bs);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmControleMesaReservar::Salvar);
    connect(btnLimpar, &QPushButton::clicked, this, &TfrmControleMesaReservar::Limpar);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmControleMesaReservar::Cancelar);
    resize(440, 300);
}

// Refills every field from the current tile, so a dialog that is shown again starts from the
// board's data and not from what was typed before. With no tile the texts are blank.
void TfrmControleMesaReservar::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    const TLinhaMesa* l = fTelaMesaComanda ? fTelaMesaComanda->Atual() : nullptr;
    edtMesa->setText(l ? QString::number(l->nro_mesa) : QString());
    edtStatus->setText(l ? l->desc_status : QString());
    edtNome->setText(l ? l->nome_reserva : QString());
    edtTelefone->setText(l ? l->telefone_reserva : QString());
    // Read once, so that the default date and time belong to the same instant; two readings around
    // midnight could pair 23:59 with the following day.
    const QDateTime agora = DataHoraServidor();
    // Date and time fall back separately: a tile with a valid date but no valid time keeps its
    // date and gets the current time.
    edtData->setDate(l && l->data_reserva.isValid() ? l->data_reserva : agora.date());
    edtHora->setTime(l && l->hora_reserva.isValid() ? l->hora_reserva : agora.time());
    // Clearing is offered for a tile with status 19 and for no other.
    btnLimpar->setEnabled(l && l->status == 19);
    edtNome->setFocus();
}

bool TfrmControleMesaReservar::eventFilter(QObject* objeto, QEvent* evento) {
    // Enter does not save here, unlike in the rename dialog; it steps from field to field and the
    // user has to press the button.
    if (enterAvanca(qobject_cast<QWidget*>(objeto), evento)) return true;
    return QDialog::eventFilter(objeto, evento);
}

void TfrmControleMesaReservar::fecha() {
    if (fTelaMesaComanda) fTelaMesaComanda->AtualizaTela();
}

void TfrmControleMesaReservar::Salvar() {
    const TLinhaMesa* l = fTelaMesaComanda ? fTelaMesaComanda->Atual() : nullptr;
    // Without a tile, or with a table id of 0, there is nothing to reserve: the method returns
    // with no message and the dialog stays open.
    if (!l || l->IdMesa() == 0) return;
    try {
        TCadastroMesas::doReserva(l->IdMesa(), DadosSessao().iEmp, edtNome->text(), edtTelefone->text(), edtData->date(),
                                  edtHora->time());
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return;
    }
    // The dialog closes first and the board is updated afterwards, when the reservation is already
    // stored. A failed save reaches neither step.
    accept();
    fecha();
}

void TfrmControleMesaReservar::Limpar() {
    const TLinhaMesa* l = fTelaMesaComanda ? fTelaMesaComanda->Atual() : nullptr;
    if (!l || l->IdMesa() == 0) return;
    // Any answer other than mrYes leaves the reservation and the dialog as they are. The question
    // comes after the tile check, so it is not asked when there is nothing to clear.
    if (TDialog::QuestionConfirmation(QStringLiteral("Atenção"), QStringLiteral("Confirma a limpeza dos dados de reserva?")) !=
        Dialog::Sistema::mrYes)
        return;
    try {
        TCadastroMesas::doLimpaReserva(l->IdMesa(), DadosSessao().iEmp);
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return;
    }
    accept();
    fecha();
}

// The board is updated here too, although this dialog has changed nothing.
void TfrmControleMesaReservar::Cancelar() {
    reject();
    fecha();
}

}  // namespace zunfo::mesas
