#pragma once
// The large notice window for long texts (the face is core/ufrmAvisoSistema.h).
#include "core/ufrmAvisoSistema.h"

#include <QColor>
#include <QDialog>

class QLabel;
class QTextEdit;

namespace zunfo::ui {

class TPanel;
class TLabelButton;

class TfrmAvisoSistema : public QDialog {
    Q_OBJECT
public:
    using TTipoMensagem = zunfo::ufrmAvisoSistema::TTipoMensagem;
    static constexpr int ClientWidth = 760;
    static constexpr int ClientHeight = 420;

    explicit TfrmAvisoSistema(QWidget* parent = nullptr);

    // Shows the notice modally over the global dimmed background; returns when it is closed.
    static void MensagemStatusModal(TTipoMensagem tipoMensagem, const QString& titulo, const QString& mensagem);
    // Hides the background and closes the notice.
    static void Fechar();
    static TfrmAvisoSistema* Current();
    static QColor KindColor(TTipoMensagem tipo);

    void Prepare(TTipoMensagem tipoMensagem, const QString& titulo, const QString& mensagem);

    TPanel* pnlTitulo = nullptr;
    QLabel* imgStatus = nullptr;
    QLabel* lblTitulo = nullptr;
    TPanel* pnlConteudo = nullptr;
    QTextEdit* mmTexto = nullptr;
    TPanel* Panel2 = nullptr;
    TLabelButton* lblSair = nullptr;

public Q_SLOTS:
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace zunfo::ui
