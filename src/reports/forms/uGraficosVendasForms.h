#pragma once
// The sales chart screens: "Gráfico de Vendas" (the pie of one of six analyses), the monthly or
// daily revenue chart, the revenue per opening hour and ":: Resumo de Faturamento ::". Figures
// come from reports/uGraficosVendas; a chart prints as a picture through the report preview.
#include "reports/uGraficosVendas.h"
#include "ui/uFrmModelo.h"

class QBarSeries;
class QButtonGroup;
class QChartView;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QLineSeries;
class QPushButton;
class QSpinBox;

namespace zunfo::reports {

// ---------------------------------------------------------------- chart helpers

// A chart view named `nome` with its title, legend hidden.
QChartView* CriaGrafico(QWidget* pai, const char* nome, const QString& titulo);
// Replaces the chart's series by one pie of the points. The legend entry and the mark of each
// slice read the label and the value in `formato` ("R$ #,##0.00", "0", ...), or its share with
// `porcentagem`; an empty format shows the label alone. Without `marcas` only the legend reads
// them (small charts).
void PreenchePizza(QChartView* v, const QList<TPontoGrafico>& pontos, const QString& formato, bool porcentagem = false,
                   bool marcas = true);
// Bars or a line of the points over their labels (the other kind cleared; no bars: nullptr);
// marks show values.
void PreencheBarras(QChartView* v, QBarSeries* barras, QLineSeries* linha, const QList<TPontoGrafico>& pontos,
                    bool comoLinha, const QString& formato = QStringLiteral("##,##0.00"));
// What the chart shows, as (label, value) in order: the first pie, bar set or line.
QList<TPontoGrafico> PontosDoGrafico(QChartView* v);
// The chart as a picture in the report preview (template repGrafico).
void ImprimeGrafico(QChartView* v, QWidget* pai);

// ---------------------------------------------------------------- "Gráfico de Vendas"

class TfrmGraficoVendas : public ui::TfrmModelo {
    Q_OBJECT
public:
    TfrmGraficoVendas(QWidget* sender, int i_grafico);
    ~TfrmGraficoVendas() override;

    QDateEdit* dtpDataInicial;
    QDateEdit* dtpDataFinal;
    QComboBox* cbRelatorio;
    QComboBox* cbFiltroCategoria;  // cat_001 in the item data, none for "(TODAS)"
    QButtonGroup* rgFiltro;
    QButtonGroup* rgFiltroTipo;
    QGroupBox* gbFiltroTipo;
    QSpinBox* edNroRec;
    QButtonGroup* rgFiltroGraficoTipoValor;
    QCheckBox* ckMostraLegenda;
    QChartView* DBChart1;
    QGroupBox* AdvGroupBoxTotal;
    QLineEdit* edtTotalVendas;
    QLineEdit* edtResultadoBruto;
    QPushButton* btAbrirRegistro;  // "Gerar"
    QPushButton* btImprimir;
    QPushButton* btCancelar;       // "Sair"

    void FormShow();
    void cbRelatorioChange();
    void btAbrirRegistroClick();
    void btImprimirClick();
    TFiltroGraficoVendas Filtro() const;
    const QList<TPontoGrafico>& Pontos() const { return m_pontos; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void apresenta();
    QList<TPontoGrafico> m_pontos;
    bool m_mostrado = false;
};

// ---------------------------------------------------------------- per month or day

class TfrmGraficoVendasMensal : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmGraficoVendasMensal(QWidget* sender);
    ~TfrmGraficoVendasMensal() override;

    QDateEdit* dtInicial;
    QDateEdit* dtFinal;
    QButtonGroup* rgTipoPeriodo;  // "Mês", "Dia"
    QButtonGroup* rgTipoGrafico;  // "Barras", "Linha"
    QButtonGroup* rgTurno;        // "Manhã" ... "Todos"
    QCheckBox* ckbAdicionarTaxaServico;
    QLineEdit* edtTotal;
    QLineEdit* edtTicketMedio;
    QChartView* DBChart;
    QBarSeries* Series1;
    QLineSeries* Series2;
    QPushButton* btAbrirRegistro;  // "Gerar Gráfico"
    QPushButton* btnImprimir;
    QPushButton* AdvGlowButton1;   // "Sair"

    void MontaGrafico();
    void btnImprimirClick();
    TFiltroSerieVendas Filtro() const;
    const QList<TPontoGrafico>& Pontos() const { return m_pontos; }

private:
    QList<TPontoGrafico> m_pontos;
};

// ---------------------------------------------------------------- per hour

class TfrmGraficoVendaPorHorario : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmGraficoVendaPorHorario(QWidget* sender);
    ~TfrmGraficoVendaPorHorario() override;

    QDateEdit* dtInicial;
    QDateEdit* dtFinal;
    QButtonGroup* rgFiltroVenda;
    QCheckBox* ckbAdicionarTaxaServico;
    QChartView* DBChart;
    QLineSeries* Series1;
    QPushButton* btAbrirRegistro;  // "Gerar Gráfico"
    QPushButton* btnImprimir;
    QPushButton* AdvGlowButton1;   // "Sair"

    void doMontaGrafico();
    void btnImprimirClick();
    TFiltroSerieVendas Filtro() const;
    const QList<TPontoGrafico>& Pontos() const { return m_pontos; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    QList<TPontoGrafico> m_pontos;
};

// ---------------------------------------------------------------- revenue dashboard

class TfrmResumoFaturamento : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmResumoFaturamento(QWidget* sender);
    ~TfrmResumoFaturamento() override;

    QDateEdit* dtpDataInicial;
    QDateEdit* dtpDataFinal;
    QSpinBox* edtTopProdutos;
    QComboBox* cmbTopProdutos;
    QSpinBox* edtTopBairros;
    QComboBox* cmbTopBairros;
    QCheckBox* ckbTaxaServico;
    QButtonGroup* rgFiltroVenda;
    QPushButton* btPesquisar;  // "Filtrar Dados"
    QLabel* lblFaturamento;
    QLabel* lblQtdePedidos;
    QLabel* lblPessoasAtendidas;
    QLabel* lblTicketMedio;
    QLabel* lblTicketMedioPessoa;
    QChartView* DBChart1;          // payment methods
    QChartView* DBChart;           // accumulated sales
    QBarSeries* Series1;
    QLineSeries* Series2;
    QChartView* DBChartProdutos;
    QChartView* DBChartClientes;

    void btPesquisarClick();
    TFiltroResumo Filtro() const;

private:
    void doTotalizadores(const TIndicadoresResumo& r);
    void doVendasAcumulada(const QList<TPontoGrafico>& p);
    void doFormasPagamento(const QList<TPontoGrafico>& p);
    void doTopProdutosVendidos(const QList<TPontoGrafico>& p);
    void doTopClienteAssiduos(const QList<TPontoGrafico>& p);
};

// The four date buttons of a period ("Hoje", "Ontem", "Mês atual", "Mês anterior") filling two
// pickers (the start at 00:00:00, the end at 23:59:59); the buttons are named btDataHoje,
// btDataOntem, btDataMesAtual, btDataMesAnterior.
QWidget* CriaBotoesPeriodo(QWidget* pai, QDateTimeEdit* inicio, QDateTimeEdit* fim);
// The "Período" box: "Início" and "Fim" pickers by date (named as given) and, with `botoes`,
// the four date buttons.
QGroupBox* CriaPeriodo(QWidget* pai, const char* nomeInicio, const char* nomeFim, QDateEdit*& inicio, QDateEdit*& fim,
                       bool botoes);

}  // namespace zunfo::reports
