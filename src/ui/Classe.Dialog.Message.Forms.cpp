/*
 * Puts up two frameless windows: a wait band shown while work runs on the same thread, and a
 * message box laid out from a request. The band is driven by static methods sharing g_wait, so
 * there is one at a time; showing it disables the other visible windows, closing it enables them
 * again and discards the input queued meanwhile. While it is up, an application-wide event filter
 * closes it when a modal window is shown. The message box is filled by Build and then run by exec,
 * whose result is the tag of the pressed button.
 */
#include "ui/Classe.Dialog.Message.Forms.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Exceptions.h"
#include "ui/uTColor.h"
#include "ui/uWidgetParts.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

namespace zunfo::ui {
namespace {

using Classe::Dialog::Message::TMsgDlgType;

// Paint, timer and show events fall to the default, so they still reach their receivers while
// InputSwallower is on the application.
bool isInputEvent(QEvent::Type t) {
    switch (t) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

class InputSwallower : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override { return isInputEvent(e->type()); }
};

// The wait form's application events: a modal window beginning closes the band.
class WaitAppEvents : public QObject {
public:
    // Installed on qApp, it sees the Show of each widget about to appear. It returns false on
    // every path, so the window that ended the wait still opens normally.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::Show || !watched->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(watched);
        if (!w->isWindow() || !w->isModal() || qobject_cast<TWaitForm*>(w)) return false;
        // Through the face, so it knows the band is gone; directly when no backend of ours runs.
        if (IsWaitMessageOpen()) Classe::Dialog::Message::TDialogMessage::CloseWaitMessage();
        // Current() is asked again because the call above may already have closed the band.
        if (TWaitForm::Current()) TWaitForm::CloseWaitMessage();
        return false;
    }
};

WaitAppEvents& appEvents() {
    static WaitAppEvents filter;
    return filter;
}

// Filled by ShowWaitMessage and reset by CloseWaitMessage. The windows are held through QPointer
// because work done during the wait may destroy them; such entries turn null instead of dangling.
struct WaitState {
    QPointer<TWaitForm> form;
    QPointer<QWidget> owner;
    // The windows this wait disabled itself. Those found disabled are left out, so closing does
    // not enable a window blocked for another reason.
    QList<QPointer<QWidget>> disabled;
    // Qt stacks override cursors, so this flag pairs each one set with a single restore.
    bool cursor = false;
};
WaitState g_wait;

// Keys and clicks given during the wait sit in the queue; deliver them to nobody.
void dropPendingInput() {
    InputSwallower swallower;
    qApp->installEventFilter(&swallower);
    // User input is not excluded here, unlike in ShowWaitMessage: the queued keys and clicks have
    // to be fetched now to end in the filter, or the re-enabled windows would get them later.
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers);
    qApp->removeEventFilter(&swallower);
}

}  // namespace

// The owner does not become the Qt parent; it lends its geometry and is set as transient parent,
// while CloseWaitMessage deletes the form. A null owner gives a small band in the middle of the
// primary screen.
TWaitForm::TWaitForm(QWidget* owner) : QWidget(nullptr) {
    setObjectName(QStringLiteral("WaitForm"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setWindowTitle(QGuiApplication::applicationDisplayName());
    setProperty("tag", m_tag);
    m_sobreDono = owner != nullptr;
    if (owner)
        setGeometry(owner->geometry());  // only the band shows: see showEvent
    else
        resize(450, BandHeight);

    PanelContainer = new TPanel(this);
    PanelContainer->setObjectName(QStringLiteral("PanelContainer"));
    PanelContainer->SetColor(FromTColor(0x2A47B7));  // "b7472a" read as red, green, blue
    // Centres the band vertically: in a form 700 high, y is 350 - 60 = 290. Without an owner the
    // form is 120 high, y is 0 and the panel fills it.
    PanelContainer->setGeometry(0, height() / 2 - BandHeight / 2, width(), BandHeight);

    auto* blank = new QLabel(PanelContainer);
    blank->setFont(DialogFontPt(QStringLiteral("Arial"), 7, false));
    blank->move(8, 5);
    SetPaletteColor(blank, QPalette::WindowText, Qt::white);

    auto* band = new QVBoxLayout(PanelContainer);
    band->setContentsMargins(6, 15, 6, 6);
    band->setSpacing(2);
    auto* title = new QLabel(QStringLiteral("Aguarde"), PanelContainer);
    title->setObjectName(QStringLiteral("LabelAguarde"));
    title->setFont(DialogFontPt(QStringLiteral("Arial"), 18, true));
    title->setAlignment(Qt::AlignCenter);
    SetPaletteColor(title, QPalette::WindowText, Qt::white);
    band->addWidget(title);
    LabelMessage = new QLabel(QStringLiteral("Processando ..."), PanelContainer);
    LabelMessage->setObjectName(QStringLiteral("LabelMessage"));
    LabelMessage->setFont(DialogFontPt(QStringLiteral("Arial"), 12, true));
    LabelMessage->setAlignment(Qt::AlignCenter);
    LabelMessage->setWordWrap(true);
    SetPaletteColor(LabelMessage, QPalette::WindowText, Qt::white);
    band->addWidget(LabelMessage, 1);

    if (owner) {
        // windowHandle() is null until the native window exists, so create() has to come before
        // the transient parent is set.
        create();
        if (QWindow* ownerWindow = owner->windowHandle()) windowHandle()->setTransientParent(ownerWindow);
    } else if (QScreen* s = QGuiApplication::primaryScreen()) {
        move(s->availableGeometry().center() - rect().center());
    }
}

// Qt sends this event just before the form appears, so the picture holds what lies beneath and not
// the form itself. Without an owner m_fundo stays null and paintEvent draws the normal background.
void TWaitForm::showEvent(QShowEvent* event) {
    m_fundo = QPixmap();
    if (m_sobreDono)
        if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
            m_fundo = s->grabWindow(0, x(), y(), width(), height());
    QWidget::showEvent(event);
}

void TWaitForm::paintEvent(QPaintEvent* event) {
    if (m_fundo.isNull()) return QWidget::paintEvent(event);
    QPainter p(this);
    p.drawPixmap(0, 0, m_fundo);
}

TWaitForm* TWaitForm::Current() { return g_wait.form.data(); }

void TWaitForm::ShowWaitMessage(const QString& message) {
    if (!g_wait.form) {
        QWidget* active = QApplication::activeWindow();
        // The owner is not frozen with setUpdatesEnabled: the band already covers it with its
        // picture, and a screen built meanwhile under a frozen owner would keep every part it
        // froze and thawed itself frozen for good.
        if (!g_wait.owner && active && !qobject_cast<TWaitForm*>(active)) g_wait.owner = active;
        g_wait.form = new TWaitForm(g_wait.owner);
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // Hidden or already disabled windows stay out of the list and keep their state when
            // the wait ends.
            if (w == g_wait.form || !w->isVisible() || !w->isEnabled()) continue;
            w->setEnabled(false);
            g_wait.disabled.append(w);
        }
        qApp->installEventFilter(&appEvents());
        g_wait.form->show();
        g_wait.form->raise();
        g_wait.form->activateWindow();
        if (!g_wait.cursor) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            g_wait.cursor = true;
        }
        g_wait.form->LabelMessage->setText(Classe::Dialog::Message::TDialogMessage::WaitText(message));
        // The work runs on this thread next: let the band reach the screen, but no input yet.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers |
                                        QEventLoop::X11ExcludeTimers);
        return;
    }
    // The caller's work may not return to the event loop for a while, so repaint() draws the new
    // text at once.
    g_wait.form->LabelMessage->setText(Classe::Dialog::Message::TDialogMessage::WaitText(message));
    g_wait.form->repaint();
}

void TWaitForm::CloseWaitMessage() {
    // Copied because dropPendingInput runs events, which may change g_wait. The copy still turns
    // null if the window is destroyed meanwhile.
    const QPointer<QWidget> owner = g_wait.owner;
    if (TWaitForm* form = g_wait.form.data()) {
        // Cleared first, so that Current() is null and a nested call made during the closing skips
        // this block instead of deleting the form twice.
        g_wait.form = nullptr;
        qApp->removeEventFilter(&appEvents());
        for (const QPointer<QWidget>& w : std::as_const(g_wait.disabled))
            if (w) w->setEnabled(true);
        form->m_tag = -1;
        form->setProperty("tag", form->m_tag);
        form->close();
        // close() merely hides the form, and there is no parent that would free it.
        delete form;
    }
    dropPendingInput();
    if (owner) owner->activateWindow();
    g_wait.owner = nullptr;
    g_wait.disabled.clear();
    if (g_wait.cursor) {
        QApplication::restoreOverrideCursor();
        g_wait.cursor = false;
    }
}

// QLabel::setText is not virtual, so a text set directly with it leaves FTextWidth and FTextHeight
// at their old values.
void TResizableLaber::SetCaption(const QString& caption) {
    setText(caption);
    measure();
}

void TResizableLaber::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) measure();
}

// No word wrap is asked for, so lines end only at the text's own breaks: the width is that of the
// longest line. Build compares it with the room available.
void TResizableLaber::measure() {
    const QRect r = fontMetrics().boundingRect(QRect(0, 0, 100000, 100000), Qt::TextExpandTabs, text());
    FTextWidth = r.width();
    FTextHeight = r.height();
}

TMessageDialog::TMessageDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MessageDialog"));
}

QString TMessageDialog::FormatExeVersion(const QString& version) {
    const QStringList parts = version.split(QLatin1Char('.'));
    if (parts.size() < 3) return QString();
    int n[4] = {0, 0, 0, 0};
    for (int i = 0; i < parts.size() && i < 4; ++i) {
        bool ok = false;
        n[i] = parts[i].toInt(&ok);
        if (!ok) return QString();
    }
    return QStringLiteral("v%1.%2.%3 (%4) ").arg(n[0]).arg(n[1]).arg(n[2]).arg(n[3], 3, 10, QLatin1Char('0')).trimmed();
}

// Shortcut marks are removed from the captions: "&Sim" and "&Ok" become "|Sim|   |Ok|   ".
QString TMessageDialog::CopyText(const QString& exeName, const QString& caption, const QString& message,
                                 const QStringList& buttons) {
    const QString crlf = QStringLiteral("\r\n");
    const QString dashes = QString(80, QLatin1Char('-'));
    QString captions;
    for (const QString& b : buttons) captions += QLatin1Char('|') + QString(b).remove(QLatin1Char('&')) + QStringLiteral("|   ");
    return dashes + crlf + exeName + QStringLiteral(" -> ") + caption + crlf + dashes + crlf + message + crlf + dashes +
           crlf + captions + crlf + dashes + crlf;
}

// Takes m_texto and not the label's text, which went through SemQuebraIsolada. The caption comes
// from windowTitle(), so it carries the version when there is one.
void TMessageDialog::CopyToClipboard() {
    QApplication::beep();
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) throw Exception(QStringLiteral("Não foi possível acessar a área de transferência."));
    clipboard->setText(CopyText(QFileInfo(QCoreApplication::applicationFilePath()).fileName(), windowTitle(),
                                m_texto, m_captions));
}

// To be called once per dialog, before exec: each call creates a new set of children and appends
// to ButtonArray. Fonts and texts come first, since the sizes are measured from them, and the
// sizes then decide the positions.
void TMessageDialog::Build(const DialogRequest& r) {
    constexpr int captionHeight = 25;
    constexpr int buttonsHeight = 41;
    constexpr int iconSize = 32;

    setFont(QApplication::font("QMessageBox"));
    setFont(DialogFontPt(QStringLiteral("Arial"), 9, false));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    SetPaletteColor(this, QPalette::Window, FromTColor(0xEAEAEA));
    setWindowOpacity(235 / 255.0);
    m_captions = r.buttons;
    m_texto = r.text;

    PanelCaption = new TPanel(this);
    PanelCaption->setObjectName(QStringLiteral("PanelCaption"));
    PanelCaption->SetColor(FromTColor(0x02770871));
    PanelCaption->SetDragsWindow(true);
    PanelCaption->setCursor(Qt::SizeAllCursor);
    CaptionLabel = new QLabel(PanelCaption);
    CaptionLabel->setAlignment(Qt::AlignCenter);
    QFont bold = font();
    bold.setBold(true);
    CaptionLabel->setFont(bold);
    // The label covers the whole strip, so presses must pass through it for PanelCaption to drag
    // the window.
    CaptionLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    SetPaletteColor(CaptionLabel, QPalette::WindowText, Qt::white);

    ImageIcon = new QLabel(this);
    ImageIcon->setObjectName(QStringLiteral("ImageIcon"));
    QStyle::StandardPixmap sp = QStyle::SP_MessageBoxInformation;
    switch (static_cast<TMsgDlgType>(r.tipo)) {
    case TMsgDlgType::mtWarning: sp = QStyle::SP_MessageBoxWarning; break;
    case TMsgDlgType::mtError: sp = QStyle::SP_MessageBoxCritical; break;
    case TMsgDlgType::mtConfirmation: sp = QStyle::SP_MessageBoxQuestion; break;
    case TMsgDlgType::mtCustom: sp = QStyle::SP_DesktopIcon; break;
    default: break;
    }
    // A custom box shows the application's icon if one is set; the desktop icon is its fallback.
    const QIcon icon = static_cast<TMsgDlgType>(r.tipo) == TMsgDlgType::mtCustom && !QApplication::windowIcon().isNull()
                           ? QApplication::windowIcon()
                           : style()->standardIcon(sp);
    ImageIcon->setPixmap(icon.pixmap(iconSize, iconSize));
    ImageIcon->setGeometry(16, captionHeight + 16, iconSize, iconSize);
    ImageIcon->setProperty("dialogType", r.tipo);

    PanelButtons = new QWidget(this);
    PanelButtons->setObjectName(QStringLiteral("PanelButtons"));
    LabelCopy = new TLabelButton(QStringLiteral("Copiar"), PanelButtons);
    LabelCopy->setObjectName(QStringLiteral("LabelCopy"));
    QFont small = font();
    small.setPointSize(7);
    small.setUnderline(true);
    LabelCopy->setFont(small);
    LabelCopy->setToolTip(QStringLiteral("Copia a mensagem para a área de transferência"));
    LabelCopy->resize(LabelCopy->fontMetrics().horizontalAdvance(LabelCopy->text()) + 4, 16);
    connect(LabelCopy, &TLabelButton::clicked, this, &TMessageDialog::CopyToClipboard);

    ScrollBoxMsg = new QScrollArea(this);
    ScrollBoxMsg->setObjectName(QStringLiteral("ScrollBoxMsg"));
    ScrollBoxMsg->setFrameShape(QFrame::NoFrame);
    ScrollBoxMsg->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBoxMsg->setWidgetResizable(true);
    ScrollBoxMsg->setFocusPolicy(Qt::NoFocus);  // the keys focus it; the buttons come first
    ScrollBoxMsg->setFont(DialogFontPt(QStringLiteral("Tahoma"), 10, false));
    ScrollBoxMsg->viewport()->setAutoFillBackground(false);
    LabelMessage = new TResizableLaber();
    LabelMessage->setObjectName(QStringLiteral("LabelMessage"));
    LabelMessage->setFont(ScrollBoxMsg->font());
    LabelMessage->setTextFormat(Qt::PlainText);
    LabelMessage->setAutoFillBackground(false);
    ScrollBoxMsg->setWidget(LabelMessage);

    ExeVersion = FormatExeVersion(QCoreApplication::applicationVersion());
    LabelMessage->SetCaption(SemQuebraIsolada(r.text));
    // Icon, text and a gap, but at least 250: a text 300 wide gives 348, one 100 wide gives 250.
    const int widthSoFar = qMax(iconSize + LabelMessage->FTextWidth + 16, 250);

    int buttonsWidth = LabelCopy->width() + 10;
    for (int i = 0; i < r.buttons.size(); ++i) {
        auto* b = new QPushButton(r.buttons[i], PanelButtons);
        b->setObjectName(QStringLiteral("Button%1").arg(i + 1));
        QFont regular = font();
        regular.setBold(false);
        b->setFont(regular);
        // Tags count from 1 because done() hands them to exec as the result; 0 marks a button that
        // does not close the box.
        const int tag = i + 1;
        b->setProperty("tag", tag);
        if (tag == r.defaultIndex) {
            b->setDefault(true);
            b->setFocus();
        }
        if (tag == r.cancelIndex) m_cancel = b;
        const int w = qMax(b->fontMetrics().horizontalAdvance(QString(r.buttons[i]).remove(QLatin1Char('&'))) + 20, 75);
        b->setGeometry(0, 8, w, 25);
        // The tag is read at the click and not captured, since the help button gets its 0 further
        // down, after this connection.
        connect(b, &QPushButton::clicked, this, [this, b] {
            CanCloseForm = true;
            const int t = b->property("tag").toInt();
            if (t > 0) done(t);  // a help button (tag 0) does not close the box
        });
        // The filter gets Up and Down before the button does; a QPushButton would use them to move
        // the focus.
        b->installEventFilter(this);
        ButtonArray.append(b);
        buttonsWidth += w + 4;
    }

    const QRect usable = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1024, 768);
    const int clientWidth = qMin(qMax(widthSoFar, buttonsWidth) + 32, usable.width() - 64);
    // True only when the screen has capped the width: otherwise clientWidth is at least FTextWidth
    // + 48 + 32, which leaves the full text width after taking off 80. The wrapped height must
    // replace the measured one before clientHeight is worked out.
    if (LabelMessage->FTextWidth > clientWidth - 80) {
        LabelMessage->setWordWrap(true);
        LabelMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        LabelMessage->setFixedWidth(clientWidth - 80);
        LabelMessage->FTextHeight = LabelMessage->heightForWidth(clientWidth - 80);
    } else {
        LabelMessage->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // A text 48 high gives 25 + 41 + 48 + 32 + 32 = 178. On a screen with less room the height is
    // capped and the message scrolls.
    const int clientHeight =
        qMin(qMax(captionHeight + buttonsHeight + iconSize, captionHeight + buttonsHeight + LabelMessage->FTextHeight + 32) + 32,
             usable.height() - 32);
    resize(clientWidth, clientHeight);

    PanelCaption->setGeometry(0, 0, clientWidth, captionHeight);
    CaptionLabel->setGeometry(0, 0, clientWidth, captionHeight);
    PanelButtons->setGeometry(0, clientHeight - buttonsHeight, clientWidth, buttonsHeight);
    LabelCopy->move(8, (buttonsHeight - LabelCopy->height()) / 2);
    ScrollBoxMsg->setGeometry(64, captionHeight + 16, clientWidth - 64 - 8,
                              clientHeight - captionHeight - buttonsHeight - 16 - 8);
    // buttonsWidth already includes the copy label, so the half is taken of the free space: with a
    // label 40 wide, buttonsWidth 208 and clientWidth 380, the row starts at 50 + 86 = 136.
    int left = LabelCopy->width() + 10 + (clientWidth - buttonsWidth) / 2;
    for (QPushButton* b : std::as_const(ButtonArray)) {
        b->move(left, 8);
        left += b->width() + 6;
    }

    const QString title = r.title.trimmed().isEmpty() ? QCoreApplication::applicationName() : r.title.trimmed();
    CaptionLabel->setText(title);
    // The version goes into the window title alone; the strip inside the box shows the plain
    // title.
    setWindowTitle(!ExeVersion.isEmpty() && !title.isEmpty() ? ExeVersion + QStringLiteral(" - ") + title : title);

    // helpIndex counts from 0, unlike defaultIndex and cancelIndex, which are compared with the
    // 1-based tag. A value outside the list means no help button.
    if (r.helpIndex >= 0 && r.helpIndex < ButtonArray.size()) {
        ButtonArray[r.helpIndex]->setProperty("tag", 0);
        ButtonArray[r.helpIndex]->setProperty("helpContext", r.helpContext);
        setProperty("helpFile", r.helpFile);
    }

    // Each axis is centred on its own unless the request gives it a coordinate of 0 or more.
    QPoint pos = usable.center() - rect().center();
    if (r.positionX >= 0) pos.setX(r.positionX);
    if (r.positionY >= 0) pos.setY(r.positionY);
    move(pos);

    installEventFilter(this);
    ScrollBoxMsg->installEventFilter(this);
    ScrollBoxMsg->viewport()->installEventFilter(this);
}

int TMessageDialog::Execute(const DialogRequest& request) {
    TMessageDialog dlg;
    dlg.Build(request);
    return dlg.exec();
}

// Going through click() runs the button's own handler, so exec returns the cancel button's
// position and CanCloseForm is set. Without a cancel button the key does nothing.
void TMessageDialog::reject() {
    // Esc closes only through a cancel button.
    if (m_cancel) m_cancel->click();
}

// Requests to close from the window system are refused until a button has been pressed.
void TMessageDialog::closeEvent(QCloseEvent* event) {
    if (!CanCloseForm) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Watches the dialog, its buttons, the scroll area and its viewport, so the keys work wherever the
// focus is among them. Returning true keeps the watched widget from handling the key as well.
bool TMessageDialog::eventFilter(QObject* watched, QEvent* event) {
    QScrollBar* bar = ScrollBoxMsg ? ScrollBoxMsg->verticalScrollBar() : nullptr;
    if (event->type() == QEvent::KeyPress && bar) {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool ctrl = k->modifiers() & Qt::ControlModifier;
        if (ctrl && k->key() == Qt::Key_C) {
            CopyToClipboard();
            return true;
        }
        if (ctrl && k->key() == Qt::Key_Home) {
            bar->setValue(bar->minimum());
            return true;
        }
        if (ctrl && k->key() == Qt::Key_End) {
            bar->setValue(bar->maximum());
            return true;
        }
        if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) {
            ScrollBoxMsg->setFocus();
            bar->setValue(bar->value() + (k->key() == Qt::Key_Up ? -bar->singleStep() : bar->singleStep()));
            return true;
        }
    } else if (event->type() == QEvent::Wheel && bar && watched == ScrollBoxMsg->viewport()) {
        const auto* w = static_cast<QWheelEvent*>(event);
        // One step per wheel event, whatever its size: a delta of 240 moves up by one step, like
        // 120. A purely horizontal turn gives 0 and leaves the position, and setValue keeps the
        // result within the bar's range.
        const int steps = w->angleDelta().y() > 0 ? -1 : (w->angleDelta().y() < 0 ? 1 : 0);
        bar->setValue(bar->value() + steps * bar->singleStep());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace zunfo::ui
