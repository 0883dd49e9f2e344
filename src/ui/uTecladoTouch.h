#pragma once
// TTecladoTouch: the QWERTY keyboard that touch screens embed (the record lookup and the
// justification dialog call it kbTeclado). Its keys never take the focus: each one types into
// the control that has it, as a key of a real keyboard would, so the control's own rules
// (length limits, key preview of its window) apply.
#include <QWidget>

class QPushButton;

namespace zunfo::ui {

class TTecladoTouch : public QWidget {
    Q_OBJECT
public:
    explicit TTecladoTouch(QWidget* parent = nullptr);

    static constexpr int kLargura = 636;
    static constexpr int kAltura = 212;

    // The key with that caption ("A", "⌫", "ESPAÇO", "ENTER"), nullptr when none.
    QPushButton* Tecla(const QString& caption) const;

private:
    void digita(const QString& caption);
};

}  // namespace zunfo::ui
