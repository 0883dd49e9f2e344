#pragma once
// TfrmTecladoNumerico: the numeric keypad of the touch stations, filling the screen: the
// product's name on the left, the title, the display and the keys 0-9, ",", APAGAR, ENTER and
// Fechar on the right. doExibeTeclado answers 1 after ENTER and 2 otherwise; doTextoDisplay
// reads the display of the keypad shown last, which stays alive until the next call.
#include "ui/uTeclado.h"

namespace zunfo::ui {

class TfrmTecladoNumerico : public TfrmTeclado {
    Q_OBJECT
public:
    explicit TfrmTecladoNumerico(QWidget* parent = nullptr);

    static int doExibeTeclado(const QString& aTitulo, const QString& aTexto);
    static QString doTextoDisplay();
    // The keypad of the last call (nullptr before the first); freed by the next call.
    static TfrmTecladoNumerico* Instancia();
    static void LiberaInstancia();

    TPanel* Panel1;
    TPanel* Panel4;
};

}  // namespace zunfo::ui
