#pragma once
// "Relatório Detalhado Taxa de Serviço (Salão)": the month's fee per waiter and day, the day
// sums and their split among the ticked waiters, the fee per waiter with its pie chart, the
// three cards, the recalculation after ticks change and the export of the day grid.
#include "reports/uTaxaServicoDetalhada.h"
#include "ui/uFrmModelo.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimeEdit;

class QChartView;
class QPieSeries;

namespace zunfo::reports {

class TfrmTaxaServicoDetalhada : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmTaxaServicoDetalhada(QWidget* sender);
    ~TfrmTaxaServicoDetalhada() override;

    QComboBox* cbMes;
    QLineEdit* edAno;
    QTimeEdit* tmHoraInicial;
    QTimeEdit* tmHoraFinal;
    QCheckBox* ckSomenteComTaxa;
    QCheckBox* ckSomenteAtivos;
    QPushButton* btPesquisar;  // "Gerar Relatório"
    QPushButton* btExportar;
    QPushButton* btCancelar;   // "Sair"
    QTableWidget* cxGrid1;     // the day grid
    QTableWidget* grdTaxa;     // "Atendente", "Total Período", "Valor Rateio"
    QLabel* lblTotalTaxas;
    QLabel* lblQtdeAtendentes;
    QLabel* lblMedia;
    QLabel* Label8;            // the note; a click recalculates
    QPushButton* btRecalcular; // "Recalcular Valor Rateio"
    QChartView* grafico;

    const TTaxaServicoDetalhada& Relatorio() const { return m_relatorio; }
    void FormShow();
    void btPesquisarClick();
    void Label8Click();
    void Exportar();
    // Columns of the day grid: "[X]", "Atendente", "01" to "31", "Total 10%".
    static constexpr int kColunaDia1 = 2;
    static constexpr int kColunaTotal = 33;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void mostra();
    void leMarcas();
    TTaxaServicoDetalhada m_relatorio;
    QPieSeries* m_pizza = nullptr;
};

}  // namespace zunfo::reports
