#pragma once
// TfrmTecladoAlfanumerico: the on-screen alphanumeric keyboard of the touch stations, created
// once by the program block (global frmTecladoAlfanumerico) and hidden until a screen asks
// for it. Its keys and the typing calls come with the on-screen keyboards.
#include <QWidget>

namespace zunfo::ui {

class TfrmTecladoAlfanumerico : public QWidget {
    Q_OBJECT
public:
    explicit TfrmTecladoAlfanumerico(QWidget* parent = nullptr);
};

}  // namespace zunfo::ui
