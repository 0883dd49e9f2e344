/*
 * Covers the primary screen with a darkened picture of itself and offers that to the engines as
 * IFundoTela. MostraFundo gets the window from frmFundo, which creates it on first use, and every
 * show takes a fresh picture. The window is shared through g_fundo, a QPointer that turns null
 * when the window is deleted, so the next use makes a new one.
 */
#include "ui/Sistema.FundoEscuro.h"

#include "ui/uWidgetParts.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>

namespace zunfo::ui {

TfrmFundo::TfrmFundo(QObject* owner) : QWidget(nullptr) {
    setObjectName(QStringLiteral("frmFundo"));
    // Transparent for input too: without a window manager the X focus may fall back to the
    // window under the pointer, which must then be the screen behind, not the background.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    SetPaletteColor(this, QPalette::Window, Qt::black);
    setEnabled(false);
    if (owner) connect(owner, &QObject::destroyed, this, &QObject::deleteLater);
}

void TfrmFundo::showEvent(QShowEvent* event) {
    // Dropping the old picture first makes a failed grab take the opacity branch below instead of
    // showing a stale screen.
    m_tela = QPixmap();
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect area = s->availableGeometry();
        setGeometry(area);
        m_tela = s->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    }
    if (!m_tela.isNull()) {
        QPainter p(&m_tela);
        // Black at 120 of 255 leaves about 53% of the brightness: a white 255 becomes 135.
        p.fillRect(m_tela.rect(), QColor(0, 0, 0, AlphaBlend));
        // Needed because an earlier show without a picture may have left the window translucent.
        setWindowOpacity(1.0);
    } else {
        setWindowOpacity(AlphaBlend / 255.0);  // no picture of the screen: the window itself dims
    }
    QWidget::showEvent(event);
}

void TfrmFundo::paintEvent(QPaintEvent* event) {
    if (m_tela.isNull()) return QWidget::paintEvent(event);
    QPainter p(this);
    p.drawPixmap(0, 0, m_tela);
}

void TfrmFundo::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

namespace {
QPointer<TfrmFundo> g_fundo;
}

TfrmFundo& frmFundo() {
    QPointer<TfrmFundo>& instance = g_fundo;
    if (!instance) {
        instance = new TfrmFundo();
        if (QCoreApplication* app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, instance.data(), &QObject::deleteLater);
    }
    return *instance;
}

TFundoTelaJanela::TFundoTelaJanela() { SetFundoTela(this); }

// Unregisters only itself; an instance installed later stays in place.
TFundoTelaJanela::~TFundoTelaJanela() {
    if (FundoTela() == this) SetFundoTela(nullptr);
}

void TFundoTelaJanela::MostraFundo() {
    TfrmFundo& f = frmFundo();
    f.show();
    f.raise();
}

// Tests g_fundo rather than calling frmFundo(), which would create a window just to hide it.
void TFundoTelaJanela::EscondeFundo() {
    if (g_fundo) g_fundo->hide();
}

}  // namespace zunfo::ui
