/*
 * Builds and runs a modal window that asks for a justification and gives back a reason id, a text
 * and the button result. The flag given to the constructor picks the rule: free text must not be
 * blank, or a reason must be chosen from the list. The button and the Enter key both end in
 * Confirmar, which checks that rule before it closes the window. InstalaFormJustificativa
 * registers the window as a callback, so the cancellation code in core can ask for a justification
 * without knowing this class.
 */
#include "ui/uMemo.h"

#include "core/Dialog.Sistema.h"
#include "core/uCancelaVenda.h"
#include "ui/uAberturaTela.h"
#include "ui/uFormHelpers.h"
#include "ui/uQueryTela.h"
#include "ui/uTColor.h"
#include "ui/uTeclaPrevia.h"
#include "ui/uTecladoTouch.h"
#include "ui/uWidgetParts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

namespace zunfo::ui {

using Dialog::Sistema::TDialog;

// Creates the widgets in their tab and layout order, wires the signals and loads the reasons last,
// because carregaJustificativas needs both the query and the combo to exist.
TfrmMemo::TfrmMemo(const QString& aPergunta, bool JustificativaAtiva)
    : TfrmModelo(nullptr), m_justificativaAtiva(JustificativaAtiva) {
    setObjectName(QStringLiteral("frmMemo"));
    setWindowTitle(QStringLiteral("Justificativa"));
    // The window has no frame and fills the free area of the primary screen; 956 x 743 is used
    // when no screen is reported.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        setGeometry(tela->availableGeometry());
    else
        resize(956, 743);
    const QColor fundo = FromTColor(0x2A47B7);
    SetPaletteColor(pnPrincipal, QPalette::Window, fundo);
    SetPaletteColor(pnBotoes, QPalette::Window, fundo);

    qrJustificativaCancelamento = new TQueryTela(this);
    qrJustificativaCancelamento->setObjectName(QStringLiteral("qrJustificativaCancelamento"));
    qrJustificativaCancelamento->SomenteLeitura = true;
    // The first half gives one row, SELECIONE with id 0, which stands for no choice; ordem 0 keeps
    // it above the reasons, which have ordem 1. DISTINCT is what reduces it to one row, as the
    // select runs over the whole table. The column order matters: carregaJustificativas reads id
    // at position 1 and nome at position 2. The prefix takes two of the 50 characters, so 48 are
    // left for the name.
    qrJustificativaCancelamento->SetLinhas(
        {QStringLiteral("SELECT DISTINCT 0 AS ordem, 0 as id, CAST('SELECIONE' AS VARCHAR(50)) AS nome FROM tipo_justificativa"),
         QStringLiteral("UNION ALL"),
         QStringLiteral("SELECT DISTINCT 1 as ordem, id, CAST(CONCAT('* ', nome) AS VARCHAR(50)) FROM tipo_justificativa "
                        "WHERE status = 1 AND tipo IN ('TODOS', 'CANCELAMENTO')"),
         QStringLiteral("ORDER BY ordem ASC, nome")});

    auto* lay = new QVBoxLayout(pnPrincipal);
    lay->setContentsMargins(24, 16, 24, 8);
    lay->setSpacing(10);
    lblProduto = new QLabel(QStringLiteral("ZUNFO"), pnPrincipal);
    lblProduto->setObjectName(QStringLiteral("lblProduto"));
    lblProduto->setFont(DialogFont(QStringLiteral("Tahoma"), 34, true));
    lblProduto->setStyleSheet(QStringLiteral("color: white;"));
    lay->addWidget(lblProduto);
    lblTitulo = new QLabel(aPergunta, pnPrincipal);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setFont(DialogFont(QStringLiteral("Tahoma"), 24, true));
    lblTitulo->setStyleSheet(QStringLiteral("color: white;"));
    lblTitulo->setWordWrap(true);
    lblTitulo->setAlignment(Qt::AlignCenter);
    lay->addWidget(lblTitulo);

    grbJustificativa = new QGroupBox(pnPrincipal);
    grbJustificativa->setObjectName(QStringLiteral("grbJustificativa"));
    grbJustificativa->setStyleSheet(QStringLiteral("QGroupBox { border: none; }"));
    auto* grupo = new QVBoxLayout(grbJustificativa);
    grupo->setContentsMargins(0, 0, 0, 0);
    lblJustificativa = new QLabel(QStringLiteral("JUSTIFICATIVA OBRIGATÓRIA *"), grbJustificativa);
    lblJustificativa->setObjectName(QStringLiteral("lblJustificativa"));
    lblJustificativa->setFont(DialogFont(QStringLiteral("Tahoma"), 16, true));
    lblJustificativa->setStyleSheet(QStringLiteral("color: white;"));
    grupo->addWidget(lblJustificativa);
    auto* linha = new QHBoxLayout;
    cmbJustificativaCancelamento = new QComboBox(grbJustificativa);
    cmbJustificativaCancelamento->setObjectName(QStringLiteral("cmbJustificativaCancelamento"));
    cmbJustificativaCancelamento->setMinimumHeight(44);
    cmbJustificativaCancelamento->setFont(DialogFont(QStringLiteral("Tahoma"), 18, false));
    btIncluirCategoria = new QToolButton(grbJustificativa);
    btIncluirCategoria->setObjectName(QStringLiteral("btIncluirCategoria"));
    btIncluirCategoria->setToolTip(QStringLiteral("Incluir categoria"));
    btIncluirCategoria->setIcon(IconeSimbolo(QStringLiteral("✚"), 32, 24, true));
    btIncluirCategoria->setIconSize(QSize(32, 32));
    btIncluirCategoria->setMinimumSize(44, 44);
    linha->addWidget(cmbJustificativaCancelamento, 1);
    linha->addWidget(btIncluirCategoria);
    grupo->addLayout(linha);
    lay->addWidget(grbJustificativa);

    mmJustitificativa = new QPlainTextEdit(pnPrincipal);
    mmJustitificativa->setObjectName(QStringLiteral("mmJustitificativa"));
    mmJustitificativa->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    mmJustitificativa->setFont(DialogFont(QStringLiteral("Tahoma"), 20, false));
    mmJustitificativa->setMinimumHeight(90);
    // Tab moves on to the next widget instead of typing a tab into the text.
    mmJustitificativa->setTabChangesFocus(true);
    lay->addWidget(mmJustitificativa, 1);

    kbTeclado = new TTecladoTouch(pnPrincipal);
    lay->addWidget(kbTeclado, 0, Qt::AlignHCenter);

    Panel6 = CriaBotao(QStringLiteral("Panel6"), QStringLiteral("Voltar"), QStringLiteral("↩"));
    btnOK = CriaBotao(QStringLiteral("btnOK"), QStringLiteral("Confirmar"), QStringLiteral("✔"));
    for (QPushButton* b : {btnOK, Panel6}) b->setMinimumSize(200, 56);

    // at most 100 characters, whatever way they arrive (keys, paste, the on-screen keyboard)
    connect(mmJustitificativa, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = mmJustitificativa->toPlainText();
        if (t.size() <= kTamanhoTexto) return;
        // setPlainText would emit textChanged again and re-enter this handler, so signals stay
        // blocked until it returns. A paste that brings the text to 130 characters keeps the first
        // 100. setPlainText also puts the cursor at the start, hence the move to the end.
        const QSignalBlocker bloqueio(mmJustitificativa);
        mmJustitificativa->setPlainText(t.left(kTamanhoTexto));
        mmJustitificativa->moveCursor(QTextCursor::End);
    });
    connect(btnOK, &QPushButton::clicked, this, [this] { ExecutaManipulador([this] { Confirmar(); }); });
    connect(Panel6, &QPushButton::clicked, this, [this] { reject(); });
    connect(btIncluirCategoria, &QToolButton::clicked, this, [this] { ExecutaManipulador([this] { incluirCategoria(); }); });
    new TTeclaPrevia(this, [this](QKeyEvent* t, QWidget* a) { return teclaPrevia(t, a); });

    // In free text mode the group stays hidden and the query is not opened; the combo is then
    // empty and IdJustificativa gives 0.
    grbJustificativa->setVisible(m_justificativaAtiva);
    if (m_justificativaAtiva) carregaJustificativas();
    mmJustitificativa->setFocus();
}

// Fills the combo from the query, both at construction and after the user has been to the category
// screen, and keeps the current choice where it can.
void TfrmMemo::carregaJustificativas() {
    TQueryTela& q = *qrJustificativaCancelamento;
    if (q.Active())
        q.Refresh();
    else
        q.Open();
    // The choice must be read before clear() drops it. With reason 7 chosen, the new list is
    // searched for id 7, whatever its position is now; if 7 is gone, the choice falls back to the
    // row with id 0.
    const int escolhida = IdJustificativa();
    cmbJustificativaCancelamento->clear();
    for (const TRecord& r : q.Rows()) cmbJustificativaCancelamento->addItem(r.value(2).toString(), r.value(1));
    const int i = cmbJustificativaCancelamento->findData(escolhida);
    cmbJustificativaCancelamento->setCurrentIndex(i >= 0 ? i : cmbJustificativaCancelamento->findData(0));
}

// An empty combo has no current data and counts as 0, the same as the SELECIONE row, so callers
// have one value for no choice.
int TfrmMemo::IdJustificativa() const {
    const QVariant v = cmbJustificativaCancelamento->currentData();
    return v.isValid() && !v.isNull() ? v.toInt() : 0;
}

QString TfrmMemo::Justificativa() const { return mmJustitificativa->toPlainText().trimmed(); }

// Checks the rule of the current mode and closes with mrOk when it is met; otherwise it shows an
// error and the window stays open. A text of blanks fails, since Justificativa() trims it. In
// reason mode the text is not checked.
void TfrmMemo::Confirmar() {
    if (!m_justificativaAtiva) {
        if (Justificativa().isEmpty()) {
            TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("É necessário digitar uma justificativa."));
            mmJustitificativa->setFocus();
            return;
        }
    } else if (IdJustificativa() == 0) {
        TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("É necessário selecionar uma justificativa."));
        mmJustitificativa->setFocus();
        return;
    }
    done(Dialog::Sistema::mrOk);
}

// Closes with mrCancel because the plain QDialog reject would end with 0, a result callers would
// have to tell apart from "Voltar".
void TfrmMemo::reject() { done(Dialog::Sistema::mrCancel); }

void TfrmMemo::incluirCategoria() {
    // The list is read again after the call, so a reason registered there can be picked at once.
    AbreTela(QStringLiteral("TfrmTipoDescontoCancelamento"), this);
    carregaJustificativas();
}

void TfrmMemo::showEvent(QShowEvent* event) {
    TfrmModelo::showEvent(event);
    mmJustitificativa->setFocus();
}

// Sees keys before the widget that has the focus; true means the key was dealt with here. Enter in
// the text confirms instead of breaking the line, and Enter elsewhere goes to the next widget, so
// the user can walk through the window with that key alone.
bool TfrmMemo::teclaPrevia(QKeyEvent* tecla, QWidget* alvo) {
    if (tecla->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter) return false;
    if (alvo == mmJustitificativa)
        ExecutaManipulador([this] { Confirmar(); });
    else
        focusNextChild();
    return true;
}

// Has to run before the first cancellation that asks for a justification through this callback.
void InstalaFormJustificativa() {
    SetFormJustificativa([](const QString& aPergunta, bool aJustificativaAtiva) {
        // The window lives on the stack for one question, so its answers are copied into r before
        // it is destroyed. On any result other than mrOk the id and the text stay as r was
        // created, and callers should look at ModalResult first.
        TfrmMemo f(aPergunta, aJustificativaAtiva);
        TRespostaJustificativa r;
        r.ModalResult = f.exec();
        if (r.ModalResult == Dialog::Sistema::mrOk) {
            r.IdJustificativa = aJustificativaAtiva ? f.IdJustificativa() : 0;
            r.Motivo = f.Justificativa();
        }
        return r;
    });
}

}  // namespace zunfo::ui
