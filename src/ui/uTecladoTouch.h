#pragma once
// TTecladoTouch: the QWERTY keyboard that touch screens embed (the record lookup and the
// justification dialog call it kbTeclado). Its keys never take the focus: each one types into
// the control that has it, as a key of a real keyboard would, so the control's own rules
// (length limits, key preview of its window) apply.
#include <QStringList>
#include <QWidget>

class QPushButton;

namespace zunfo::ui {

class TTecladoTouch : public QWidget {
    Q_OBJECT
public:
    explicit TTecladoTouch(QWidget* parent = nullptr);
    // The keys given row by row, sized by its layout; "⌫" and "⬅ BACKSPACE" delete, "ESPAÇO"
    // types a space, "ENTER" is Return. Keys are named prefix + a running number.
    TTecladoTouch(const QList<QStringList>& linhas, const QString& prefixo, int alturaTecla, QWidget* parent = nullptr);

    static constexpr int kLargura = 636;
    static constexpr int kAltura = 212;

    // The key with that caption ("A", "⌫", "ESPAÇO", "ENTER"), nullptr when none.
    QPushButton* Tecla(const QString& caption) const;

private:
    void monta(const QList<QStringList>& linhas, const QString& prefixo, int alturaTecla);
    void digita(const QString& caption);
};

}  // namespace zunfo::ui
