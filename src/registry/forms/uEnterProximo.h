#pragma once
// Enter moves to the next field (not on buttons), as on the registration screens; installed
// on every child of a form.
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace zunfo::registry {

class TEnterProximo : public QObject {
public:
    explicit TEnterProximo(QWidget* dono) : QObject(dono) {}
    static void Instala(QWidget* dono) {
        auto* enter = new TEnterProximo(dono);
        for (QWidget* w : dono->findChildren<QWidget*>()) w->installEventFilter(enter);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if ((k == Qt::Key_Return || k == Qt::Key_Enter) && !qobject_cast<QPushButton*>(o)) {
                if (QWidget* w = QApplication::focusWidget()) w->nextInFocusChain()->setFocus();
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }
};

}  // namespace zunfo::registry
