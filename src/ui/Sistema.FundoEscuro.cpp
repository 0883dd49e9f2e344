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

TfrmFundo& frmFundo() {
    static QPointer<TfrmFundo> instance;
    if (!instance) {
        instance = new TfrmFundo();
        if (QCoreApplication* app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, instance.data(), &QObject::deleteLater);
    }
    return *instance;
}

}  // namespace zunfo::ui
