#pragma once
// TfrmHistoricoEntradas ("Histórico de Compras"): the stock entries of one product or
// ingredient in a period, of every supplier or one, with the lowest, highest and average
// unit cost and the cost's line chart; the grid exports to a spreadsheet.
#include "registry/uHistoricoEntradas.h"
#include "registry/uLancamentoCompras.h"
#include "ui/uFrmModelo.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

class QChartView;
class QLineSeries;

namespace zunfo::ui {
class TGrade;
class TQueryTela;
}  // namespace zunfo::ui

namespace zunfo::registry {

class TListaItensEstoque;

class TfrmHistoricoEntradas : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmHistoricoEntradas(QWidget* sender);

    // The file "Exportar para Excel" writes (tests replace the save dialog); empty: cancelled.
    std::function<QString()> EscolheArquivo;

    QLineEdit* edtBusca;
    TListaItensEstoque* lstItens;
    QLineEdit* edtIdItem;
    QLineEdit* edtTipo;
    QCheckBox* chkCusto;
    QComboBox* cbFornecedor;
    QDateEdit* edtDataInicial;
    QDateEdit* edtDataFinal;
    QPushButton* btnPesquisar;
    QPushButton* btnExportar;
    QPushButton* btnSair;
    QTabWidget* pgcHistorico;
    ui::TQueryTela* qryEntradas;
    ui::TGrade* grdEntradas;
    QLabel* lbMedia;
    QLabel* lbMenor;
    QLabel* lbMaior;
    QChartView* chtCusto;
    QLineSeries* serCusto;

    void FiltraItens(const QString& texto);
    void AutoCompletarProduto();
    void Pesquisar();
    void Exportar();

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    TFiltroHistorico filtro() const;
    void mostraMetrica(const std::optional<TMetricaHistorico>& m);
};

}  // namespace zunfo::registry
