#pragma once
// TfrmFundo: the dimmed full-screen background behind modal windows. It never takes input.
#include "core/uFormTEF.h"

#include <QWidget>

namespace zunfo::ui {

class TfrmFundo : public QWidget {
    Q_OBJECT
public:
    static constexpr int AlphaBlend = 180;  // of 255
    // Not a child window (a window manager keeps those above their owner): the owner only
    // decides its lifetime.
    explicit TfrmFundo(QObject* owner = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// The global background, created on first use, hidden rather than freed.
TfrmFundo& frmFundo();

// The background as engines reach it (core's IFundoTela), installed while it lives.
class TFundoTelaJanela : public IFundoTela {
public:
    TFundoTelaJanela();
    ~TFundoTelaJanela() override;
    void MostraFundo() override;
    void EscondeFundo() override;
};

}  // namespace zunfo::ui
