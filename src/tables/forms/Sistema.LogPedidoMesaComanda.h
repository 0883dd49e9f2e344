#pragma once
// TfrmLogPedido: the read-only history of every line of a table or tab sale, over the dimmed
// background; "Fechar [ ESC ]" and Esc close it.
#include <QDateTime>
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace zunfo::Sistema::LogPedidoMesaComanda {

class TfrmLogPedido : public QDialog {
    Q_OBJECT
public:
    explicit TfrmLogPedido(QWidget* owner);
    ~TfrmLogPedido() override;

    int FVenda = 0;
    QString FIdentificacao;
    QDateTime FAbertura;

    QPlainTextEdit* mmLog;
    QPushButton* btnFechar;

    // Fills the text box from the sale's lines (done on show).
    void Carrega();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

}  // namespace zunfo::Sistema::LogPedidoMesaComanda
