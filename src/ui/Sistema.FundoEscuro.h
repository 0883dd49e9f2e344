#pragma once
// TfrmFundo: the dimmed full-screen background behind modal windows. It never takes input.
#include "core/uFormTEF.h"

#include <QPixmap>
#include <QWidget>

namespace zunfo::ui {

class TfrmFundo : public QWidget {
    Q_OBJECT
public:
    static constexpr int AlphaBlend = 120;  // of 255: what is behind stays readable
    // Not a child window (a window manager keeps those above their owner): the owner only
    // decides its lifetime.
    explicit TfrmFundo(QObject* owner = nullptr);

protected:
    // The screen as it is, dimmed, is the background's picture: a desktop without a
    // compositor draws a translucent window solid black.
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPixmap m_tela;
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
