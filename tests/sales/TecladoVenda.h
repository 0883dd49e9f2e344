#pragma once
// Keys as a barcode reader or a cashier sends them to the sale screens, offscreen, each to the
// widget that has the focus, and the screen opened as on a desktop.
#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace zunfo::test {

// "\n" is Enter.
inline void Digita(const QString& texto) {
    for (const QChar c : texto) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr) << "no focus before " << QString(c).toStdString();
        if (c == QLatin1Char('\n'))
            QTest::keyClick(w, Qt::Key_Return);
        else
            QTest::keyClicks(w, QString(c));
        QApplication::processEvents();
    }
}

inline void Tecla(int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, static_cast<Qt::Key>(k), m);
    QApplication::processEvents();
}

// A new screen, shown and active.
template <class F>
F& AbreTela(std::unique_ptr<F>& form) {
    form = std::make_unique<F>();
    form->show();
    QApplication::processEvents();
    form->activateWindow();
    QApplication::processEvents();
    return *form;
}

}  // namespace zunfo::test
