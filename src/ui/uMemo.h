#pragma once
// TfrmMemo: the justification dialog of cancellations, rejections and blocks. It asks its
// question and takes a free text (at most 100 characters) or, in reason mode, one of the
// registered reasons of tipo_justificativa (the text is then optional). "Confirmar" (or Enter
// in the text) closes with 1 only when its rule is met; "Voltar" or Esc close with 2. The
// caller then reads IdJustificativa() and Justificativa().
#include "ui/uFrmModelo.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace zunfo::ui {

class TQueryTela;
class TTecladoTouch;

class TfrmMemo : public TfrmModelo {
    Q_OBJECT
public:
    static constexpr int kTamanhoTexto = 100;

    // Criar_Justificativa: without owner, as every caller creates it.
    TfrmMemo(const QString& aPergunta, bool JustificativaAtiva);

    QLabel* lblProduto;
    QLabel* lblTitulo;
    TTecladoTouch* kbTeclado;
    QPlainTextEdit* mmJustitificativa;
    QGroupBox* grbJustificativa;
    QLabel* lblJustificativa;
    QComboBox* cmbJustificativaCancelamento;
    QToolButton* btIncluirCategoria;
    QPushButton* btnOK;
    QPushButton* Panel6;
    TQueryTela* qrJustificativaCancelamento;

    // The reason chosen (0: none) and the typed text without surrounding blanks.
    int IdJustificativa() const;
    QString Justificativa() const;

    void Confirmar();
    void reject() override;  // "Voltar": 2

protected:
    void showEvent(QShowEvent* event) override;

private:
    void carregaJustificativas();
    void incluirCategoria();
    bool teclaPrevia(QKeyEvent* tecla, QWidget* alvo);
    bool m_justificativaAtiva;
};

// Makes TfrmMemo the dialog that the sale and item cancellations ask their justification with.
void InstalaFormJustificativa();

}  // namespace zunfo::ui
