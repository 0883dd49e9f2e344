#pragma once
// TfrmCaixaAberturaFechamento: opens a cash register shift with its float ("A") or closes the
// station's open shift with a blind count per tender (any other letter): the expected totals
// show, to a user with the cash right, only after the count is confirmed. The constructor runs
// the checks and raises zunfo::EAbort when one refuses; Tag is 1 after a confirmation.
#include "cash/uCaixaAberturaFechamento.h"
#include "ui/uFrmModelo.h"

#include <functional>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace zunfo::caixa {

class TfrmCaixaAberturaFechamento : public ui::TfrmModelo {
    Q_OBJECT
public:
    TfrmCaixaAberturaFechamento(QWidget* sender, const QString& tipomovimento);

    int Tag = 0;
    QString tmovimento;
    QString sCamImpCaixa;
    int id_usuario_caixa = 0;
    int IdCaixaFechado = 0;  // the shift a confirmed closing closed

    QLabel* lblTitulo;
    QDoubleSpinBox* edValorDinheiro;
    QDoubleSpinBox* edValorCartaoCredito;
    QDoubleSpinBox* edValorCartaoDebito;
    QDoubleSpinBox* edValorCheque;
    QDoubleSpinBox* edValorPix;
    QDoubleSpinBox* edValorOutros;
    QPlainTextEdit* edObservacao;
    QLineEdit* edData;
    QLineEdit* edUsuario;
    QComboBox* cbPeriodo;
    QPushButton* btIncluirCategoria;  // the coin counter
    QPushButton* btnConfirma;
    QPushButton* btnCancelar;
    QPushButton* btnAbrirGaveta;
    QTabWidget* pgcPrincipal;
    QWidget* tsDetalhamento;
    QWidget* tsTecladoNumerico;
    QPlainTextEdit* mmTotalizadores;

    bool IsAbertura() const { return tmovimento == QLatin1String("A"); }
    TValoresInformados Valores() const;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void montaTela();
    void confirma();
    void confirmaAbertura();
    void confirmaFechamento();
    void tecla(int key, const QString& texto);
    QList<QDoubleSpinBox*> valores() const;
    // The count is blind: the expected figures show only once the counted amounts are
    // confirmed, and from then on the count cannot change.
    void fixaContagem();
    bool m_contagemFixada = false;
};

}  // namespace zunfo::caixa
