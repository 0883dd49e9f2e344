/*
 * Builds the dialog that charts delivery sales per marketplace and carries them from a date range
 * to a printed page. The period buttons only fill the two date fields; loading passes the dates
 * and the two option boxes to the data class and keeps the result in m_vendas. The total box and
 * the pie are both derived from that list, so a load has to finish before either is refreshed.
 * Slices, legend markers and rows of m_vendas are matched by position and must keep the same
 * order.
 */
#include "marketplace/forms/uGraficoIntegracao.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uClock.h"
#include "marketplace/forms/uFormsIntegracaoComum.h"
#include "marketplace/uTextoPedidoIntegracao.h"
#include "ui/uFormHelpers.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QPieLegendMarker>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>

namespace zunfo::integracao {

namespace {

QPushButton* botao(QWidget* p, const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, p);
    b->setObjectName(QString::fromLatin1(nome));
    b->setMinimumHeight(36);
    // A QDialog lets Enter press an auto-default button; with that off, Enter stays with
    // btAbrirRegistro, which the constructor makes the default.
    b->setAutoDefault(false);
    return b;
}

// The preview asks for its page through paintRequested, again whenever the paper or orientation
// changes, so the chart is painted anew on the printer it hands over. exec blocks until the
// preview closes, which keeps the local printer alive for as long as it is used.
void previaPadrao(QChartView* grafico) {
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setPageOrientation(QPageLayout::Landscape);
    QPrintPreviewDialog previa(&impressora, grafico->window());
    QObject::connect(&previa, &QPrintPreviewDialog::paintRequested, grafico, [grafico](QPrinter* p) {
        QPainter g(p);
        // Scales the view into the page rectangle in printer pixels. render keeps the proportions
        // by default, so a page of another shape is left partly blank.
        grafico->render(&g, QRectF(p->pageRect(QPrinter::DevicePixel)));
    });
    previa.exec();
}

}  // namespace

TfrmGraficoIntegracao::TfrmGraficoIntegracao(QWidget* parent) : QDialog(parent), AbrePrevia(&previaPadrao) {
    setObjectName(QStringLiteral("frmGraficoIntegracao"));
    setWindowTitle(QStringLiteral("Gráfico de Vendas por Integração de Delivery"));
    setModal(true);
    resize(1000, 680);

    auto* v = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* grpDatas = new QGroupBox(QStringLiteral("Informe o Intervalo de Datas"), this);
    grpDatas->setObjectName(QStringLiteral("grpDatas"));
    auto* gd = new QGridLayout(grpDatas);
    const auto data = [this](const char* nome) {
        auto* d = new QDateEdit(this);
        d->setObjectName(QString::fromLatin1(nome));
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
        d->setMinimumHeight(36);
        return d;
    };
    // Both fields hold Qt's default date until showEvent puts the current month in them.
    dtpInicial = data("dtpInicial");
    dtpFinal = data("dtpFinal");
    gd->addWidget(new QLabel(QStringLiteral("Início"), this), 0, 0);
    gd->addWidget(dtpInicial, 0, 1);
    gd->addWidget(new QLabel(QStringLiteral("Fim"), this), 0, 2);
    gd->addWidget(dtpFinal, 0, 3);
    AdvGlowButton1 = botao(this, "AdvGlowButton1", QStringLiteral("Ano atual"));
    btDataMesAtual = botao(this, "btDataMesAtual", QStringLiteral("Mês atual"));
    btDataMesAnterior = botao(this, "btDataMesAnterior", QStringLiteral("Mês anterior"));
    AdvGlowButton2 = botao(this, "AdvGlowButton2", QStringLiteral("Ano anterior"));
    gd->addWidget(AdvGlowButton1, 1, 0);
    gd->addWidget(btDataMesAtual, 1, 1);
    gd->addWidget(btDataMesAnterior, 1, 2);
    gd->addWidget(AdvGlowButton2, 1, 3);
    topo->addWidget(grpDatas, 2);

    auto* grpOpcoes = new QGroupBox(QStringLiteral("Opções"), this);
    grpOpcoes->setObjectName(QStringLiteral("grpOpcoes"));
    auto* go = new QVBoxLayout(grpOpcoes);
    ckIncluirInternos = new QCheckBox(QStringLiteral("Incluir Pedidos Internos"), this);
    ckIncluirInternos->setObjectName(QStringLiteral("ckIncluirInternos"));
    ckTaxaEntrega = new QCheckBox(QStringLiteral("Considerar Taxa de Entrega"), this);
    ckTaxaEntrega->setObjectName(QStringLiteral("ckTaxaEntrega"));
    go->addWidget(ckIncluirInternos);
    go->addWidget(ckTaxaEntrega);
    topo->addWidget(grpOpcoes, 1);

    auto* acoes = new QVBoxLayout;
    btAbrirRegistro = CriaBotaoGrande(this, QStringLiteral("btAbrirRegistro"), QStringLiteral("Gerar Gráfico"),
                                      QStringLiteral("#1565C0"));
    btnImprimir = CriaBotaoGrande(this, QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"), QStringLiteral("#546E7A"));
    btAbrirRegistro->setDefault(true);
    acoes->addWidget(btAbrirRegistro);
    acoes->addWidget(btnImprimir);
    topo->addLayout(acoes);
    v->addLayout(topo);

    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("Gráfico Demonstrativo de Vendas por Integração de Delivery"));
    QFont ft = chart->titleFont();
    ft.setBold(true);
    ft.setPointSize(12);
    chart->setTitleFont(ft);
    chart->setAnimationOptions(QChart::NoAnimation);
    // The series joins the chart while still empty and remains the same object: later loads clear
    // and refill it. The chart owns it and the chart view owns the chart, so neither is deleted by
    // hand.
    Series1 = new QPieSeries(chart);
    Series1->setObjectName(QStringLiteral("Series1"));
    chart->addSeries(Series1);
    chart->legend()->setAlignment(Qt::AlignRight);
    DBChart1 = new QChartView(chart, this);
    DBChart1->setObjectName(QStringLiteral("DBChart1"));
    DBChart1->setRenderHint(QPainter::Antialiasing);
    v->addWidget(DBChart1, 1);

    auto* rodape = new QHBoxLayout;
    edtTotal = new QLineEdit(TTextoPedidoIntegracao::Valor(0), this);
    edtTotal->setObjectName(QStringLiteral("edtTotal"));
    edtTotal->setReadOnly(true);
    edtTotal->setMaximumWidth(220);
    edtTotal->setMinimumHeight(36);
    edtTotal->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: bold;"));
    rodape->addWidget(new QLabel(QStringLiteral("Total"), this));
    rodape->addWidget(edtTotal);
    rodape->addStretch(1);
    v->addLayout(rodape);

    connect(AdvGlowButton1, &QPushButton::clicked, this, [this] { DefinePeriodo(TPeriodoGrafico::AnoAtual); });
    connect(btDataMesAtual, &QPushButton::clicked, this, [this] { DefinePeriodo(TPeriodoGrafico::MesAtual); });
    connect(btDataMesAnterior, &QPushButton::clicked, this, [this] { DefinePeriodo(TPeriodoGrafico::MesAnterior); });
    connect(AdvGlowButton2, &QPushButton::clicked, this, [this] { DefinePeriodo(TPeriodoGrafico::AnoAnterior); });
    connect(btAbrirRegistro, &QPushButton::clicked, this, &TfrmGraficoIntegracao::doLoadVendas);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmGraficoIntegracao::btnImprimirClick);
}

// Runs on each show, not just the first, so a range typed earlier gives way to the current month.
// Setting the dates loads nothing, and the chart keeps its last result.
void TfrmGraficoIntegracao::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    DefinePeriodo(TPeriodoGrafico::MesAtual);
}

void TfrmGraficoIntegracao::DefinePeriodo(TPeriodoGrafico aPeriodo) {
    // Today is read at the moment of the call, so a screen left open past the end of a month moves
    // on with it.
    const auto [inicio, fim] = TGraficoIntegracaoDados::Periodo(aPeriodo, Clock::Now().date());
    dtpInicial->setDate(inicio);
    dtpFinal->setDate(fim);
}

void TfrmGraficoIntegracao::doLoadVendas() {
    // An error keeps what the chart and the total showed.
    ui::ExecutaManipulador([this] {
        // The assignment happens only once Carrega has returned, so an exception there skips it
        // and both refreshes below. They read m_vendas and must therefore come after it.
        m_vendas = TGraficoIntegracaoDados::Carrega(ckTaxaEntrega->isChecked(), dtpInicial->date(), dtpFinal->date(),
                                                    ckIncluirInternos->isChecked());
        doCalculaTotal();
        atualizaGrafico();
    });
}

void TfrmGraficoIntegracao::doCalculaTotal() {
    edtTotal->setText(TTextoPedidoIntegracao::Valor(TGraficoIntegracaoDados::Soma(m_vendas)));
}

// Two passes are needed because a slice's share depends on the sum of the series. With totals of
// 150 and 50 the labels end in 75% and 25%; written while appending, the first would have read
// 100%.
void TfrmGraficoIntegracao::atualizaGrafico() {
    Series1->clear();
    // A negative total is drawn as zero, since a slice cannot have a negative size; the legend
    // text below still comes from the value in m_vendas.
    for (const TFatiaVendas& f : m_vendas) Series1->append(f.Integracao, qMax(0.0, f.Total));
    const QList<QPieSlice*> fatias = Series1->slices();
    const QList<QLegendMarker*> marcas = DBChart1->chart()->legend()->markers(Series1);
    for (int i = 0; i < fatias.size() && i < m_vendas.size(); ++i) {
        QPieSlice* s = fatias[i];
        // Both values go into one arg call, so a percent sequence inside a marketplace name is not
        // taken for a place marker. The last percent sign is literal, and a share of 0.254 is
        // shown as 25%.
        s->setLabel(QStringLiteral("%1 %2%").arg(m_vendas[i].Integracao,
                                                 QString::number(s->percentage() * 100, 'f', 0)));
        s->setLabelVisible(true);
        // A marker shows its slice's label unless it gets its own; this leaves the share on the
        // pie and puts the value in the legend.
        if (i < marcas.size()) marcas[i]->setLabel(TGraficoIntegracaoDados::ValorFatia(m_vendas[i].Total));
    }
}

void TfrmGraficoIntegracao::btnImprimirClick() {
    // Before a load that returned rows there is nothing to print. The second test matters because
    // calling an empty std::function throws.
    if (m_vendas.isEmpty() || !AbrePrevia) return;
    AbrePrevia(DBChart1);
    DBChart1->update();
}

}  // namespace zunfo::integracao
