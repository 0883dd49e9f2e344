#pragma once
// Small widgets the dialogs are built from: a painted panel (rounded, bordered, dragging its
// window), a label that acts as a button, and helpers to measure and count windows.
#include <QColor>
#include <QLabel>
#include <QPoint>
#include <QWidget>

class QAbstractScrollArea;
class QTextEdit;

namespace zunfo::ui {

class TPanel : public QWidget {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent = nullptr);
    void SetColor(const QColor& fill);
    QColor Color() const { return m_fill; }
    void SetBorderColor(const QColor& border);
    QColor BorderColor() const { return m_border; }
    void SetRadius(int radius);
    void SetTransparent(bool transparent);
    // A left-button press on the panel drags its window.
    void SetDragsWindow(bool drags) { m_drags = drags; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor m_fill = Qt::white;
    QColor m_border;
    int m_radius = 0;
    bool m_transparent = false;
    bool m_drags = false;
    bool m_dragging = false;
    QPoint m_grab;
};

// A label that is clicked like a button; its caption may carry a "&" mnemonic. With hover bold
// on, the font turns bold while the mouse is over it.
class TLabelButton : public QLabel {
    Q_OBJECT
public:
    explicit TLabelButton(const QString& caption, QWidget* parent = nullptr);
    int Tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }
    void SetHoverBold(bool on) { m_hoverBold = on; }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void hoverFont(bool over);
    int m_tag = 0;
    bool m_hoverBold = false;
};

void SetPaletteColor(QWidget* widget, QPalette::ColorRole role, const QColor& color);

// Lines the text takes in the edit box at the given text width, wrapped lines included; a
// trailing empty line is not counted.
int VisualLineCount(const QTextEdit* edit, const QString& text, int textWidth);

// The text with non-breaking spaces where a line must not break: between "R$" and its figure
// and before a closing "!", "?" or ":" that follows a blank.
QString SemQuebraIsolada(const QString& text);

// Visible top-level windows whose class (without namespace) is `formClass`.
int OpenFormCount(const QString& formClass);

// A square picture of a text symbol ("✚", "🔍") for tool buttons and edit buttons.
QIcon IconeSimbolo(const QString& simbolo, int tamanho, int pixelsFonte, bool negrito,
                   const QColor& cor = QColor(0x1F, 0x4E, 0x8C));

// An eye ("Visualizar Senha"), drawn: the fonts of a station seldom carry one.
QIcon IconeOlho(const QColor& cor);

// The Brazilian number format ("30,00") on every spin box under the widget, whatever the
// station's own locale.
void ValoresBrasil(QWidget* raiz);

// Maximises a full-screen window; without a window manager the maximised state alone does not
// size it, so it also takes the screen's whole available area.
void PreencheTela(QWidget* janela);
// Places the window in the middle of the primary screen's available area.
void CentraNaTela(QWidget* janela);
// Gives the window its designed size, or less where the primary screen's available area is
// smaller (room left for the title bar and borders), and centres it there.
void AjustaNaTela(QWidget* janela, const QSize& desenho);

// The centred grey text a list shows while it has no rows, over its rows area (below the
// header) and following that area's size, so it never sits under the header.
QLabel* TextoListaVazia(QAbstractScrollArea* lista, const QString& texto, int pixelsFonte = 16);

// A font with the preferred family first and a metric-compatible fallback.
QFont DialogFont(const QString& family, int pixelSize, bool bold);
QFont DialogFontPt(const QString& family, int pointSize, bool bold);

}  // namespace zunfo::ui
