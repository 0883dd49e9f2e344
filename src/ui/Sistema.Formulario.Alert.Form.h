#pragma once
// The toast window (the face is core/Sistema.Formulario.Alert.h). Created without owner,
// fields set, then shown; it frees itself when it has faded out or is clicked away.
#include "core/Sistema.Formulario.Alert.h"

#include <QColor>
#include <QWidget>

class QLabel;
class QTimer;

namespace zunfo::ui {

class TPanel;
class TLabelButton;

class TViewAlert : public QWidget {
    Q_OBJECT
public:
    using TAlertType = zunfo::Sistema::Formulario::Alert::TAlertType;
    using TAlertPosition = zunfo::Sistema::Formulario::Alert::TAlertPosition;
    static constexpr int StartAlpha = 250;

    TViewAlert();

    static QColor KindColor(TAlertType tipo);
    static int KindIcon(TAlertType tipo);
    int AlphaBlendValue() const { return m_alpha; }

    TAlertType tpAlert = TAlertType::aSuccess;
    TAlertPosition tpPosition = TAlertPosition::aCenter;
    QString fMensagem;
    QString fTitulo;
    int fPosicaoTop = 0;
    bool fEmpilhaNotication = false;
    int fTimerCiclo = -1;

    TPanel* pBAlert = nullptr;
    QLabel* imgStatus = nullptr;
    QLabel* lblTitulo = nullptr;
    QLabel* lbMensagem = nullptr;
    TLabelButton* BtnClose = nullptr;
    QTimer* ShowAlert = nullptr;
    QTimer* TmClose = nullptr;

public Q_SLOTS:
    void ShowAlertTimer();
    void TmCloseTimer();

protected:
    void showEvent(QShowEvent* event) override;

private:
    int m_alpha = StartAlpha;
};

}  // namespace zunfo::ui
