/*
 * Runs a modal message or yes/no box whose colour, icon and buttons follow the kind of message,
 * and which can close itself after a given time. Show creates the dialog over a TfrmFundo window,
 * lets Prepare fill and size it, and returns the result of exec. Keys from the hidden edit, the
 * message and the dialog itself meet in one event filter, where the button tagged 1 is the one
 * Enter presses. The latest dialog is kept in g_current, even after it has finished, until the
 * next Show deletes it.
 */
#include "ui/Dialog.Sistema.Form.h"

#include "core/uClock.h"
#include "ui/Sistema.FundoEscuro.h"
#include "ui/uDialogIcons.h"
#include "ui/uTColor.h"
#include "ui/uWidgetParts.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <cmath>

namespace zunfo::ui {
namespace {

using zunfo::Dialog::Sistema::IsQuestion;
using zunfo::Dialog::Sistema::mrCancel;
using zunfo::Dialog::Sistema::mrOk;
using zunfo::Dialog::Sistema::mrYes;

constexpr quint32 kGrey = 0x808080;

// imgListIcone, in its order.
constexpr IconPicture kIcons[] = {
    {"Error_70px", IconShape::Circle, IconMark::Exclamation, 0x1FA0D1},
    {"Help_70px", IconShape::Circle, IconMark::Question, 0x0000FF},
    {"Help_70px2", IconShape::Circle, IconMark::Question, 0x808080},
    {"Info_70px", IconShape::Circle, IconMark::Info, 0xB98029},
    {"Info_70px2", IconShape::Circle, IconMark::Info, 0x84AC10},
    {"Info_70px3", IconShape::Circle, IconMark::Info, 0x484848},
    {"Ok_70px", IconShape::Circle, IconMark::Check, 0x67A336},
    {"Error_70px2", IconShape::Circle, IconMark::Cross, 0x0000FF},
    {"Help_70p0x", IconShape::Circle, IconMark::Question, 0x1FA0D1},
    {"Help_70p9x", IconShape::Circle, IconMark::Question, 0x67A336},
    {"Help_70px", IconShape::Circle, IconMark::Question, 0x2A47B7},
    {"Info_70px", IconShape::Circle, IconMark::Info, 0x2A47B7},
};

struct Kind {
    // Low byte is red, as in a Delphi TColor: 0x0000FF is pure red.
    quint32 tcolor;
    // Position in kIcons, so reordering that table changes the pictures.
    int icon;
};
// Indexed by the numeric value of TTipoMensagem, so the rows must keep the order of the
// enumeration.
constexpr Kind kKinds[] = {
    {0x0000FF, 7},   // tmDanger
    {0x67A336, 6},   // tmSuccess
    {0x1FA0D1, 0},   // tmWarning
    {0x2A47B7, 11},  // tmInformation
    {0x2A47B7, 10},  // tmQuestion
    {0x1FA0D1, 8},   // tmQuestionWarning
    {0x0000FF, 1},   // tmQuestionDanger
    {0x67A336, 9},   // tmQuestionSuccess
};

// A value outside the table falls back to row 0. The 8 is the number of rows and has to grow with
// them.
const Kind& kindOf(TDialog::TTipoMensagem t) {
    const int i = static_cast<int>(t);
    return kKinds[(i >= 0 && i < 8) ? i : 0];
}

QPointer<TDialog> g_current;

constexpr int kTitleHeight = 37;
constexpr int kFooterHeight = 50;
constexpr int kButtonWidth = 150;
constexpr int kButtonHeight = 34;

}  // namespace

QColor TDialog::KindColor(TTipoMensagem tipo) { return FromTColor(kindOf(tipo).tcolor); }
int TDialog::KindIcon(TTipoMensagem tipo) { return kindOf(tipo).icon; }

// Pads a short message down towards the middle: 1 or 2 lines get 5 empty ones above, 3 or 4 get 4,
// and 9 get 1. For 3 lines, ceil(3.5) is 4, less 1 for the odd count, plus 1. Prepare calls it
// below 10 lines only; from 13 on the result would be negative.
int TDialog::EmptyLinesAbove(int lines) {
    int n = static_cast<int>(std::ceil((10 - lines) / 2.0));
    if (lines % 2 != 0) n -= 1;
    return n + 1;
}

TDialog::TDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Dialog"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    SetPaletteColor(this, QPalette::Window, Qt::white);

    // Under the title strip: never seen, always focused, so every key reaches the form.
    edtEscondido = new QLineEdit(this);
    edtEscondido->setObjectName(QStringLiteral("edtEscondido"));
    edtEscondido->setFrame(false);
    edtEscondido->setGeometry(4, 4, 4, 4);
    edtEscondido->installEventFilter(this);

    // Created after edtEscondido, so it is stacked above it and hides it.
    pnlTitulo = new TPanel(this);
    pnlTitulo->setObjectName(QStringLiteral("pnlTitulo"));
    pnlTitulo->SetDragsWindow(true);
    lblTitulo = new QLabel(pnlTitulo);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblTitulo->setFont(DialogFont(QStringLiteral("Tahoma"), 19, true));
    lblTitulo->setAttribute(Qt::WA_TransparentForMouseEvents);  // the strip drags
    SetPaletteColor(lblTitulo, QPalette::WindowText, Qt::white);

    imgStatus = new QLabel(this);
    imgStatus->setObjectName(QStringLiteral("imgStatus"));

    lblMensagem = new QTextEdit(this);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagem->setReadOnly(true);
    lblMensagem->setFrameShape(QFrame::NoFrame);
    lblMensagem->setFont(DialogFont(QStringLiteral("Tahoma"), 18, true));
    lblMensagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lblMensagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lblMensagem->setLineWrapMode(QTextEdit::WidgetWidth);
    SetPaletteColor(lblMensagem, QPalette::Base, Qt::white);
    SetPaletteColor(lblMensagem, QPalette::Text, FromTColor(0x484848));
    // A click can move the focus into the message, so its keys have to pass through the same
    // filter.
    lblMensagem->installEventFilter(this);

    pnlRodape = new TPanel(this);
    pnlRodape->setObjectName(QStringLiteral("pnlRodape"));
    pnlRodape->SetColor(FromTColor(0xCFCFCF));

    const QFont buttonFont = DialogFont(QStringLiteral("Tahoma"), 18, false);
    // The panel and label pointers are taken by reference, so the call fills the dialog's own
    // members. The label covers its whole panel, which makes all of the coloured area clickable.
    auto makeButton = [&](const char* panelName, const char* labelName, const QString& caption, int tag,
                          TPanel*& panel, TLabelButton*& label) {
        panel = new TPanel(pnlRodape);
        panel->setObjectName(QLatin1String(panelName));
        panel->SetRadius(10);
        panel->resize(kButtonWidth, kButtonHeight);
        label = new TLabelButton(caption, panel);
        label->setObjectName(QLatin1String(labelName));
        label->setGeometry(0, 0, kButtonWidth, kButtonHeight);
        label->setFont(buttonFont);
        label->SetHoverBold(true);
        label->SetTag(tag);
        SetPaletteColor(label, QPalette::WindowText, Qt::white);
    };
    makeButton("pnlBtnSim", "btnSim", QStringLiteral("&SIM"), 1, pnlBtnSim, btnSim);
    makeButton("pnlBtnNao", "btnNao", QStringLiteral("&NÃO"), 0, pnlBtnNao, btnNao);
    pnlBtnNao->SetColor(FromTColor(kGrey));
    pnlBtnNao->SetBorderColor(FromTColor(kGrey));
    connect(btnSim, &TLabelButton::clicked, this, &TDialog::btnSimClick);
    connect(btnNao, &TLabelButton::clicked, this, &TDialog::btnNaoClick);

    tmrEspera = new QTimer(this);
    tmrEspera->setObjectName(QStringLiteral("tmrEspera"));
    tmrEspera->setInterval(1000);
    connect(tmrEspera, &QTimer::timeout, this, &TDialog::tmrEsperaTimer);

    fColor = FromTColor(0x2A47B7);
    dimensiona(ClientWidth, ClientHeight);
    installEventFilter(this);
}

// Places every part for the given size, so all children must exist before the first call. For a
// width of 600 the No button stands at 600 - 16 - 150 = 434 and Yes at 434 - 12 - 150 = 272, both
// 8 below the top of the footer.
void TDialog::dimensiona(int largura, int altura) {
    setFixedSize(largura, altura);
    pnlTitulo->setGeometry(0, 0, largura, kTitleHeight);
    lblTitulo->setGeometry(12, 0, largura - 24, kTitleHeight);
    const int contentTop = kTitleHeight + 12;
    const int contentBottom = altura - kFooterHeight - 12;
    imgStatus->setGeometry(22, (contentTop + contentBottom) / 2 - 35, 70, 70);
    lblMensagem->setGeometry(112, contentTop, largura - 112 - 16, contentBottom - contentTop);
    pnlRodape->setGeometry(0, altura - kFooterHeight, largura, kFooterHeight);
    // Side by side at the right: yes, then no.
    pnlBtnNao->move(largura - 16 - kButtonWidth, (kFooterHeight - kButtonHeight) / 2);
    pnlBtnSim->move(pnlBtnNao->x() - 12 - kButtonWidth, (kFooterHeight - kButtonHeight) / 2);
}

TDialog::~TDialog() = default;

TDialog* TDialog::Current() { return g_current.data(); }

void TDialog::Prepare(TTipoMensagem tipo, const QString& titulo, const QString& texto, int milisegundos) {
    lblTitulo->setText(titulo);
    const QString mensagem = SemQuebraIsolada(texto);

    // Wide enough for the longest line, up to the screen's width.
    const QFontMetrics fm(lblMensagem->font());
    int maisLonga = 0;
    for (const QString& linha : QString(mensagem).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n')))
        maisLonga = qMax(maisLonga, fm.horizontalAdvance(linha));
    // 112 and 16 are the left and right margins dimensiona gives the message; they must change
    // together, or the longest line would wrap.
    const int margens = 112 + 16 + 2 * lblMensagem->frameWidth() + 2 * int(lblMensagem->document()->documentMargin()) + 4;
    const QScreen* tela = QGuiApplication::primaryScreen();
    // A screen 1920 wide allows min(1880, 980) = 980, one 800 wide allows 760. The result is at
    // least ClientWidth, as qBound needs a maximum not below its minimum.
    const int limite = qMax(ClientWidth, qMin(tela ? tela->availableGeometry().width() - 40 : 1024, 980));
    dimensiona(qBound(ClientWidth, maisLonga + margens, limite), ClientHeight);

    // Counted after dimensiona, because the wrapping depends on the final width. From 10 lines on
    // the text scrolls and gets no padding.
    const int lines = VisualLineCount(lblMensagem, mensagem, lblMensagem->width() - 2 * lblMensagem->frameWidth());
    if (lines >= 10) {
        lblMensagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        lblMensagem->setPlainText(mensagem);
    } else {
        lblMensagem->setPlainText(QString(EmptyLinesAbove(lines), QLatin1Char('\n')) + mensagem);
    }

    btnSim->setText(QStringLiteral("OK"));
    const bool question = IsQuestion(tipo);
    pnlBtnNao->setVisible(question);
    // Moves the single button to the centre, undoing the place at the right that dimensiona gave
    // it, so it must come later: in a footer 600 wide, x is 300 - 75 = 225.
    if (!question)
        pnlBtnSim->move(qRound(pnlRodape->width() / 2.0) - qRound(pnlBtnSim->width() / 2.0), 8);

    fColor = KindColor(tipo);
    const int icon = KindIcon(tipo);
    imgStatus->setPixmap(DrawIcon(kIcons[icon], 70, true));
    imgStatus->setProperty("imageIndex", icon);
    imgStatus->setProperty("imageName", QString::fromLatin1(kIcons[icon].name));
    if (question) btnSim->setText(QStringLiteral("&SIM"));

    pnlTitulo->SetColor(fColor);
    pnlBtnSim->SetColor(fColor);
    pnlBtnSim->SetBorderColor(fColor);

    // The deadline is a point in time, counted from here and not from the first tick. With 0 or
    // less fFinalEspera stays invalid, and showEvent then does not start the timer.
    if (milisegundos > 0) {
        fTempoEspera = milisegundos;
        fFinalEspera = Clock::Now().addMSecs(milisegundos);
    }

    lblMensagem->moveCursor(QTextCursor::Start);
    lblMensagem->verticalScrollBar()->setValue(0);
}

int TDialog::Show(TTipoMensagem tipo, const QString& titulo, const QString& mensagem, int milisegundos) {
    // One dialog at a time; a dialog still running (a nested call) frees itself when it ends.
    if (g_current && !g_current->isVisible()) delete g_current.data();

    TfrmFundo fundo;
    fundo.show();

    // Held through a QPointer because exec runs events, during which the dialog may be destroyed.
    QPointer<TDialog> dlg = new TDialog();
    g_current = dlg;
    dlg->Prepare(tipo, titulo, mensagem, milisegundos);
    CentraNaTela(dlg);
    const int result = dlg->exec();
    fundo.hide();
    // If a nested call has put its own dialog into g_current, no later Show would delete this one,
    // so it frees itself. Otherwise it stays in g_current, hidden.
    if (dlg && g_current != dlg) dlg->deleteLater();
    return result;
}

void TDialog::Fechar() {
    // The visibility test matters because g_current may still hold a dialog that has already
    // finished.
    if (g_current && g_current->isVisible()) g_current->done(mrCancel);
}

void TDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    edtEscondido->setFocus();
    if (fFinalEspera.isValid()) tmrEspera->start();
}

// Gives a close that comes through Qt's own path the same result as the No button, instead of
// QDialog::Rejected.
void TDialog::reject() { done(mrCancel); }

// Also serves the single OK button, so a press there returns mrYes, while a wait that runs out
// returns mrOk.
void TDialog::btnSimClick() {
    tmrEspera->stop();
    done(mrYes);
}

void TDialog::btnNaoClick() {
    tmrEspera->stop();
    done(mrCancel);
}

void TDialog::tmrEsperaTimer() {
    if (!fFinalEspera.isValid()) return;
    // A late tick (a busy screen) must still close it, so a deadline passed counts as none left.
    const qint64 left = Clock::Now().msecsTo(fFinalEspera);
    // Less than a full second left ends the wait. With 3500 ms the ticks find about 2500, 1500 and
    // 500 left: the button shows "OK (2)", then "OK (1)", then the dialog closes.
    if (left < 1000) {
        tmrEspera->stop();
        done(mrOk);
        return;
    }
    btnSim->setText(QStringLiteral("OK (%1)").arg(left / 1000));
}

// Swaps tags and colours together, so the coloured button is the one Enter will press.
void TDialog::highlight(bool sim) {
    btnSim->SetTag(sim ? 1 : 0);
    btnNao->SetTag(sim ? 0 : 1);
    const QColor grey = FromTColor(kGrey);
    TPanel* on = sim ? pnlBtnSim : pnlBtnNao;
    TPanel* off = sim ? pnlBtnNao : pnlBtnSim;
    on->SetColor(fColor);
    on->SetBorderColor(fColor);
    off->SetColor(grey);
    off->SetBorderColor(grey);
}

bool TDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Escape) {
            done(mrCancel);
            return true;
        }
        // Return is the main key and Enter the one on the keypad; both press the button whose tag
        // is 1.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (btnSim->Tag() == 1)
                btnSimClick();
            else if (btnNao->Tag() == 1)
                btnNaoClick();
            return true;
        }
        // Works on the typed text, so small and capital letters count alike, with no Alt needed.
        const QString c = k->text().toUpper();
        if (c == QLatin1String("S")) {
            btnSimClick();
            return true;
        }
        if (c == QLatin1String("N")) {
            btnNaoClick();
            return true;
        }
    } else if (event->type() == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(event);
        // The arrows act on release, and only when the other button holds the tag; otherwise the
        // event goes on to the base class.
        if (k->key() == Qt::Key_Left && btnNao->Tag() == 1) {
            highlight(true);
            return true;
        }
        if (k->key() == Qt::Key_Right && btnSim->Tag() == 1) {
            highlight(false);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace zunfo::ui
