#include "ui/uStyle.h"

#include <QApplication>
#include <QStyleFactory>

namespace zunfo::ui {

void ApplyStyle(QApplication& app) {
    if (QStyle* s = QStyleFactory::create(QStringLiteral("Fusion"))) app.setStyle(s);
}

}  // namespace zunfo::ui
