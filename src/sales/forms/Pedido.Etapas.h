#pragma once
// TfrmEtapasPedido: walks the operator through a product's order steps, one page each, then
// the review with the chosen options, the observation and the item quantity.
#include "sales/uEtapasPedido.h"
#include "sales/uVendaEntrada.h"

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace zunfo::vendas {

class TfrmEtapasPedido : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEtapasPedido(QWidget* owner = nullptr);

    QString fCodigoProduto;
    QString fOrigemPedido;
    TEtapasPedido& Etapas() { return m_etapas; }
    // The chosen options (after mrOk).
    std::unique_ptr<TDataSet> cdsOpcoes() const { return m_etapas.cdsOpcoes(); }

    QFrame* pnlCabecalho;
    QLabel* lblEtapa;
    QLabel* lblNumeroEtapa;
    QLabel* lblTituloEtapa;
    QLabel* lblDica;
    QStackedWidget* pgcEtapas;
    QTableWidget* grdMarcar;
    QTableWidget* grdQuantidade;
    QLabel* lblResumo;
    QLabel* lblProdutoRevisao;
    QLineEdit* edtQtdeRevisao;
    QPushButton* btnMaisQtde;
    QPushButton* btnMenosQtde;
    QLabel* lblResumoRevisao;
    QPlainTextEdit* mmoObservacao;
    QPushButton* btnAnterior;
    QPushButton* btnProxima;
    QPushButton* btnConfirmar;
    QPushButton* btnCancelar;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void mostraEtapa();
    void resumo();
    void move(bool frente);
    void marca(int linha);

    TEtapasPedido m_etapas;
    bool m_carregado = false;
};

// The steps of a line about to be added, asked behind the dim background with the product's
// code and description, the line's quantity as a whole number and its notes. Confirmed: the
// choices, the notes (upper case) and the quantity go into the line and the answer is true.
bool PerguntaEtapasLinha(QWidget* dono, const QString& aCodigo, const QString& aDescricao, const QString& aOrigem,
                         TLinhaBalcao& aLinha);

}  // namespace zunfo::vendas
