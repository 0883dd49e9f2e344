#pragma once
// TfrmTecladoAlfanumerico: the alphanumeric keyboard of the touch stations (897 x 540,
// centred): the title, an upper-case display and the keys of five rows, ESPAÇO, APAGAR, ENTER
// and Fechar. The program block creates one at start (CriaInstancia); every doExibeTeclado
// replaces it with a new one, and doTextoDisplay reads the one shown last.
#include "ui/uTeclado.h"

namespace zunfo::ui {

class TfrmTecladoAlfanumerico : public TfrmTeclado {
    Q_OBJECT
public:
    explicit TfrmTecladoAlfanumerico(QWidget* parent = nullptr);

    static int doExibeTeclado(const QString& aTitulo, const QString& aTexto);
    static QString doTextoDisplay();
    static TfrmTecladoAlfanumerico* Instancia();
    static void CriaInstancia();
    static void LiberaInstancia();

    TPanel* Panel1;
    TPanel* pnlTopo;
};

}  // namespace zunfo::ui
