#include "ui/Sistema.FundoEscuro.h"

#include "ui/uWidgetParts.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>

namespace zunfo::ui {

TfrmFundo::TfrmFundo(QObject* owner) : QWidget(nullptr) {
    setObjectName(QStringLiteral("frmFundo"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    SetPaletteColor(this, QPalette::Window, Qt::black);
    setWindowOpacity(AlphaBlend / 255.0);
    setEnabled(false);
    if (owner) connect(owner, &QObject::destroyed, this, &QObject::deleteLater);
}

void TfrmFundo::showEvent(QShowEvent* event) {
    if (QScreen* s = QGuiApplication::primaryScreen()) setGeometry(s->availableGeometry());
    QWidget::showEvent(event);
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

TFundoTelaJanela::~TFundoTelaJanela() {
    if (FundoTela() == this) SetFundoTela(nullptr);
}

void TFundoTelaJanela::MostraFundo() {
    TfrmFundo& f = frmFundo();
    f.show();
    f.raise();
}

void TFundoTelaJanela::EscondeFundo() {
    if (g_fundo) g_fundo->hide();
}

}  // namespace zunfo::ui
