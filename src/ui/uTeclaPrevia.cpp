#include "ui/uTeclaPrevia.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace zunfo::ui {

TTeclaPrevia::TTeclaPrevia(QWidget* janela, TFuncao funcao) : QObject(janela), m_janela(janela), m_funcao(std::move(funcao)) {
    qApp->installEventFilter(this);
}

bool TTeclaPrevia::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    // Propagation to the parents passes through here too: only the first receiver counts.
    QWidget* foco = QApplication::focusWidget();
    const bool destino = foco ? w == foco : w == m_janela;
    if (!destino || w->window() != m_janela || !m_janela->isActiveWindow()) return false;
    return m_funcao(static_cast<QKeyEvent*>(event), w);
}

}  // namespace zunfo::ui
