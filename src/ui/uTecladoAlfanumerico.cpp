#include "ui/uTecladoAlfanumerico.h"

namespace zunfo::ui {

TfrmTecladoAlfanumerico::TfrmTecladoAlfanumerico(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName(QStringLiteral("frmTecladoAlfanumerico"));
}

}  // namespace zunfo::ui
