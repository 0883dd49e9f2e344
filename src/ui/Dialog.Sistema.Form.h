#pragma once
// The standard dialog's window (the face engines call is core/Dialog.Sistema.h).
#include "core/Dialog.Sistema.h"

#include <QColor>
#include <QDateTime>
#include <QDialog>

class QLabel;
class QLineEdit;
class QTextEdit;
class QTimer;

namespace zunfo::ui {

class TPanel;
class TLabelButton;

class TDialog : public QDialog {
    Q_OBJECT
public:
    using TTipoMensagem = zunfo::Dialog::Sistema::TTipoMensagem;
    // The designed size; a text whose lines do not fit widens the window, up to the screen.
    static constexpr int ClientWidth = 626;
    static constexpr int ClientHeight = 361;

    explicit TDialog(QWidget* parent = nullptr);
    ~TDialog() override;

    // Replaces the current dialog, shows this one modally over a dimmed background and
    // returns 6 (first button, S), 2 (second button, N, Esc) or 1 (auto-close).
    static int Show(TTipoMensagem tipoMensagem, const QString& titulo, const QString& mensagem, int milisegundos);
    // Closes the open dialog, if any.
    static void Fechar();
    // The dialog of the last Show (open or not), or nullptr.
    static TDialog* Current();

    static QColor KindColor(TTipoMensagem tipo);
    static int KindIcon(TTipoMensagem tipo);
    // Empty lines put above a message of `lines` lines (under 10) so that it sits mid-box.
    static int EmptyLinesAbove(int lines);

    // Steps of Show that fill the window: title, message, buttons, colours, auto-close.
    void Prepare(TTipoMensagem tipoMensagem, const QString& titulo, const QString& mensagem, int milisegundos);

    TPanel* pnlTitulo = nullptr;
    QLabel* lblTitulo = nullptr;
    QLabel* imgStatus = nullptr;
    QTextEdit* lblMensagem = nullptr;
    TPanel* pnlRodape = nullptr;
    TPanel* pnlBtnSim = nullptr;
    TLabelButton* btnSim = nullptr;
    TPanel* pnlBtnNao = nullptr;
    TLabelButton* btnNao = nullptr;
    QLineEdit* edtEscondido = nullptr;
    QTimer* tmrEspera = nullptr;

    QColor fColor;
    int fTempoEspera = 0;
    QDateTime fFinalEspera;  // invalid: no auto-close

public Q_SLOTS:
    void btnSimClick();
    void btnNaoClick();
    void tmrEsperaTimer();
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void highlight(bool sim);
    // Places every part for a window of this size (the designed one, or wider for a long text).
    void dimensiona(int largura, int altura);
};

}  // namespace zunfo::ui
