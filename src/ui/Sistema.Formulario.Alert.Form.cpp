/*
 * Shows a toast, holds it for three seconds and then fades it out until it frees itself. The
 * constructor builds the parts and both timers; showEvent fills them from the public fields,
 * places the window and starts ShowAlert. When that timer fires it sets the pace of TmClose, whose
 * ticks lower m_alpha until the window closes. The kind, texts and position are read at show time,
 * so they must be set before show(); a later change has no effect on a toast already open.
 */
#include "ui/Sistema.Formulario.Alert.Form.h"

#include "ui/uDialogIcons.h"
#include "ui/uTColor.h"
#include "ui/uWidgetParts.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace zunfo::ui {
namespace {

using FaceAlert = zunfo::Sistema::Formulario::Alert::TViewAlert;

// imgList, in its order; drawn white on the coloured panel.
constexpr IconPicture kIcons[] = {
    {"Checkmark_36px", IconShape::Circle, IconMark::Check, 0xFFFFFF},
    {"Error_36px", IconShape::Circle, IconMark::Cross, 0xFFFFFF},
    {"Box Important_36px", IconShape::Box, IconMark::Exclamation, 0xFFFFFF},
    {"Cancel_36px", IconShape::Circle, IconMark::Cross, 0xFFFFFF},
};

// icon is an index into kIcons, so reordering that list changes the picture of the kinds below.
struct Kind {
    quint32 tcolor;
    int icon;
};
// Indexed by the numeric value of TAlertType, so the rows must stand in the enum's order. Two
// kinds may share a picture, as AInfo and aConfirmation do with icon 2.
constexpr Kind kKinds[] = {
    {0x85A016, 0},  // aSuccess
    {0x2720EA, 1},  // aError
    {0x7A6E54, 2},  // AInfo
    {0x2CB1E1, 3},  // aWarning
    {0x9A572B, 2},  // aConfirmation
};

// A value outside 0 to 4 gets the first row instead of reading past the table. The 5 is the number
// of rows in kKinds and has to grow with it.
const Kind& kindOf(TViewAlert::TAlertType t) {
    const int i = static_cast<int>(t);
    return kKinds[(i >= 0 && i < 5) ? i : 0];
}

QPixmap closeGlyph() {
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5, 5), QPointF(15, 15));
    p.drawLine(QPointF(15, 5), QPointF(5, 15));
    return pm;
}

}  // namespace

QColor TViewAlert::KindColor(TAlertType tipo) { return FromTColor(kindOf(tipo).tcolor); }
int TViewAlert::KindIcon(TAlertType tipo) { return kindOf(tipo).icon; }

TViewAlert::TViewAlert() : QWidget(nullptr) {
    setObjectName(QStringLiteral("ViewAlert"));
    // These flags and WA_ShowWithoutActivating keep the keyboard focus in the window where the
    // user is working while the toast lies on top.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Closing deletes the object, so it must be created with new, and a plain pointer to it is
    // invalid after the fade or a click on BtnClose.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(FaceAlert::AlertWidth, FaceAlert::AlertHeight);
    setFont(DialogFont(QStringLiteral("Century Gothic"), 13, false));
    // m_alpha counts in 255ths while Qt wants 0 to 1: the starting 250 gives about 0.98.
    setWindowOpacity(m_alpha / 255.0);

    pBAlert = new TPanel(this);
    pBAlert->setObjectName(QStringLiteral("pBAlert"));
    pBAlert->setGeometry(rect());

    imgStatus = new QLabel(pBAlert);
    imgStatus->setObjectName(QStringLiteral("imgStatus"));
    imgStatus->setGeometry(16, 14, 36, 36);

    lblTitulo = new QLabel(pBAlert);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setFont(DialogFont(QStringLiteral("Century Gothic"), 18, true));
    lblTitulo->setGeometry(66, 10, width() - 66 - 40, 28);
    SetPaletteColor(lblTitulo, QPalette::WindowText, Qt::white);

    lbMensagem = new QLabel(pBAlert);
    lbMensagem->setObjectName(QStringLiteral("lbMensagem"));
    lbMensagem->setFont(DialogFont(QStringLiteral("Century Gothic"), 17, false));
    lbMensagem->setWordWrap(true);
    lbMensagem->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbMensagem->setGeometry(66, 40, width() - 66 - 16, height() - 40 - 8);
    SetPaletteColor(lbMensagem, QPalette::WindowText, Qt::white);

    BtnClose = new TLabelButton(QString(), pBAlert);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    BtnClose->setPixmap(closeGlyph());
    BtnClose->setGeometry(width() - 30, 8, 22, 22);
    connect(BtnClose, &TLabelButton::clicked, this, &QWidget::close);

    ShowAlert = new QTimer(this);
    ShowAlert->setObjectName(QStringLiteral("ShowAlert"));
    ShowAlert->setInterval(3000);
    ShowAlert->setSingleShot(true);
    connect(ShowAlert, &QTimer::timeout, this, &TViewAlert::ShowAlertTimer);

    TmClose = new QTimer(this);
    TmClose->setObjectName(QStringLiteral("TmClose"));
    TmClose->setInterval(100);
    connect(TmClose, &QTimer::timeout, this, &TViewAlert::TmCloseTimer);
}

void TViewAlert::showEvent(QShowEvent* event) {
    const Kind& k = kindOf(tpAlert);
    pBAlert->SetColor(FromTColor(k.tcolor));
    imgStatus->setPixmap(DrawIcon(kIcons[k.icon], 36, false));
    imgStatus->setProperty("imageIndex", k.icon);
    lblTitulo->setText(fTitulo);
    lbMensagem->setText(SemQuebraIsolada(fMensagem));

    // fPosicaoTop matters for aRight only; aCenter and aLeft go by the top of the active window,
    // or by 0 when the application has none.
    fPosicaoTop = 25;
    if (fEmpilhaNotication) {
        int open = OpenFormCount(QStringLiteral("TViewAlert"));
        if (!isVisible()) ++open;  // this one included
        fPosicaoTop = FaceAlert::PosicaoTop(open, height());
    }

    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->geometry().width() : 1024;
    const QWidget* active = QApplication::activeWindow();
    const int activeTop = active ? active->frameGeometry().top() : 0;
    switch (tpPosition) {
    case TAlertPosition::aCenter: move(screenWidth / 2 - width() / 2 + 10, activeTop + 5); break;
    case TAlertPosition::aLeft: move(30, activeTop + 5); break;
    case TAlertPosition::aRight: move(screenWidth - width() - 15, fPosicaoTop); break;
    }
    // Starting the timer here and not in the constructor makes the three seconds count from the
    // moment the toast is shown.
    ShowAlert->start();
    QWidget::showEvent(event);
}

// An interval of 0 or less leaves TmClose stopped, and the toast then stays until the user closes
// it. The qMax only keeps the stored interval valid in that case.
void TViewAlert::ShowAlertTimer() {
    ShowAlert->stop();
    const int interval = FaceAlert::IntervaloFade(fTimerCiclo);
    TmClose->setInterval(qMax(interval, 1));
    if (interval > 0) TmClose->start();
}

// Each tick takes 2 off, so the fade from 250 needs 125 ticks: at an interval of 100 ms that is
// 12.5 seconds. The qMax stops an odd value at 0, which the test for the end relies on.
void TViewAlert::TmCloseTimer() {
    m_alpha = qMax(0, m_alpha - 2);
    setWindowOpacity(m_alpha / 255.0);
    if (m_alpha == 0) {
        TmClose->stop();
        close();
    }
}

}  // namespace zunfo::ui
