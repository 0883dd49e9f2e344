#pragma once
// Delivery sales by marketplace over a period, as a pie: each slice a marketplace (own sales
// as "ZUNFO") with its number of sales, its value in the legend and its share on the chart.
// The chart changes only on "Gerar Gráfico"; "Imprimir" previews it for the printer.
#include "marketplace/uTelasLateraisIntegracao.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QChart;
class QChartView;
class QDateEdit;
class QLineEdit;
class QPieSeries;
class QPushButton;

namespace zunfo::integracao {

class TfrmGraficoIntegracao : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGraficoIntegracao(QWidget* parent = nullptr);

    QDateEdit* dtpInicial;
    QDateEdit* dtpFinal;
    QPushButton* AdvGlowButton1;     // "Ano atual"
    QPushButton* btDataMesAtual;
    QPushButton* btDataMesAnterior;
    QPushButton* AdvGlowButton2;     // "Ano anterior"
    QCheckBox* ckIncluirInternos;    // "Incluir Pedidos Internos"
    QCheckBox* ckTaxaEntrega;        // "Considerar Taxa de Entrega"
    QPushButton* btAbrirRegistro;    // "Gerar Gráfico"
    QPushButton* btnImprimir;
    QChartView* DBChart1;
    QPieSeries* Series1;
    QLineEdit* edtTotal;

    const QList<TFatiaVendas>& qryVendas() const { return m_vendas; }
    void DefinePeriodo(TPeriodoGrafico aPeriodo);
    void doLoadVendas();
    void doCalculaTotal();
    void btnImprimirClick();

    // The print preview of the chart (tests replace it).
    std::function<void(QChartView*)> AbrePrevia;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void atualizaGrafico();

    QList<TFatiaVendas> m_vendas;
};

}  // namespace zunfo::integracao
