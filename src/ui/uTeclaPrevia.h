#pragma once
// Key preview: a window sees every key typed in it before the focused control does (once per
// key, at the control the key was sent to). The function answers true to consume the key.
#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

namespace zunfo::ui {

class TTeclaPrevia : public QObject {
public:
    using TFuncao = std::function<bool(QKeyEvent* tecla, QWidget* alvo)>;
    TTeclaPrevia(QWidget* janela, TFuncao funcao);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_janela;
    TFuncao m_funcao;
};

}  // namespace zunfo::ui
