#pragma once
// TfrmFundo: the dimmed full-screen background behind modal windows. It never takes input.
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

}  // namespace zunfo::ui
