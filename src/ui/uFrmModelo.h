#pragma once
// TfrmModelo: the visual frame of the newer family of screens: a main panel (pnPrincipal,
// colour $E4D8C9) over a bottom button bar (pnBotoes, colour $C1A684) whose buttons flow from
// right to left. Tahoma 13 px, centred, single border with the system menu.
#include <QDialog>
#include <QRect>

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace zunfo::ui {

class TfrmModelo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmModelo(QWidget* parent = nullptr);

    QWidget* pnPrincipal;
    QWidget* pnBotoes;
    QHBoxLayout* layBotoes;  // right to left

    // A rounded bar button, added at the left of the ones already there.
    QPushButton* CriaBotao(const QString& nome, const QString& texto, const QString& simbolo);

    void setVisible(bool visible) override;

    // The screen area windows fit themselves to; an empty one (the default) is their screen's.
    // Tests lay windows out for screens their own display cannot be.
    static void DefineAreaTela(const QRect& area);
    // That area for a window: the one set for the tests, else the free area of its screen.
    static QRect AreaTela(const QWidget* janela);

protected:
    // Run as the window is first shown, before it measures itself for the screen: what a
    // screen shows or hides on showing counts in that measure.
    virtual void AntesDeMostrar() {}

private:
    // A window taller or wider than the screen shows its main panel in a scroll area (the
    // button bar stays in view) and takes the screen's size at most.
    void cabeNaTela();
    void cabemOsBotoes(int largura);
    static void ajustaLargura(QPushButton* b);
    static constexpr int kLarguraBotao = 112, kAlturaBotao = 44;
    bool m_rolagem = false;
    bool m_duasLinhas = false;
    QVBoxLayout* m_linhasBotoes;
};

}  // namespace zunfo::ui
