/*
 * Builds four sales dialogs and the chart helpers they share: a pie for a chosen analysis, bars or
 * a line per month or day, a line per hour, and a revenue dashboard. In each dialog Filtro()
 * copies the widgets into a filter struct, a query class turns that into TPontoGrafico lists, and
 * PreenchePizza or PreencheBarras draws them. The first three dialogs keep their last result in
 * m_pontos, which also decides whether printing does anything. The fill helpers store code, label
 * and value as properties on slices or series, so PontosDoGrafico can read a drawn chart back into
 * points.
 */
#include "reports/forms/uGraficosVendasForms.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QPieSeries>
#include <QtCharts/QValueAxis>

#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uSessao.h"
#include "platform/report/uRelatorio.h"
#include "reports/forms/uRelatoriosGradeForms.h"
#include "reports/uRelatorioVendas.h"
#include "reports/uRelatoriosGrade.h"
#include "ui/uFormHelpers.h"

namespace zunfo::reports {

using Classe::Dialog::Message::TDialogMessage;
using Dialog::Sistema::TDialog;

// ---------------------------------------------------------------- chart helpers

QChartView* CriaGrafico(QWidget* pai, const char* nome, const QString& titulo) {
    // The legend starts hidden, so a form that wants one has to turn it on itself. Animations are
    // off because ImprimeGrafico grabs the widget as it stands, and an animated chart could be
    // caught halfway. The view takes ownership of the chart.
    auto* chart = new QChart;
    chart->setTitle(titulo);
    chart->legend()->hide();
    chart->setAnimationOptions(QChart::NoAnimation);
    auto* v = new QChartView(chart, pai);
    v->setObjectName(QString::fromLatin1(nome));
    v->setRenderHint(QPainter::Antialiasing);
    v->setMinimumSize(260, 200);
    return v;
}

namespace {

// Empties a chart completely. removeAllSeries also deletes the series, so this fits PreenchePizza,
// which makes a new one per draw, but not PreencheBarras, whose series are form members used again
// on the next draw.
void limpa(QChart* c) {
    c->removeAllSeries();
    for (QAbstractAxis* a : c->axes()) {
        // removeAxis hands the axis back to the caller, so it has to be deleted here or it would
        // leak on every redraw.
        c->removeAxis(a);
        delete a;
    }
}

QDateEdit* campoData(QWidget* pai, const char* nome) {
    auto* d = new QDateEdit(pai);
    d->setObjectName(QString::fromLatin1(nome));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setMinimumHeight(32);
    return d;
}

QPushButton* botao(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setMinimumHeight(40);
    return b;
}

QLineEdit* somenteLeitura(QWidget* pai, const char* nome) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setMinimumHeight(30);
    return e;
}

QGroupBox* radios(QWidget* pai, const char* nome, const QString& titulo, const QStringList& opcoes, int colunas,
                  QButtonGroup*& grupo, int marcado = 0) {
    QGroupBox* g = ui::CriaRadios(titulo, opcoes, colunas, grupo, pai);
    g->setObjectName(QString::fromLatin1(nome));
    grupo->setObjectName(QString::fromLatin1(nome));
    if (QAbstractButton* b = grupo->button(marcado)) b->setChecked(true);
    return g;
}

// The captions keep the order of CanaisFiltro(), because the forms later pass the checked button's
// id to CanalFiltro() to get the channel's letter.
QStringList legendasCanais() {
    QStringList c;
    for (const TCanalFiltro& f : CanaisFiltro()) c << f.legenda;
    return c;
}

QString dinheiro(double v) { return Relatorio::Formatar(v, QStringLiteral("###,##0.00")); }

// "Adicionar Taxas de Serviço" over "Gerar Gráfico".
QVBoxLayout* colunaGerar(QWidget* pai, QCheckBox*& taxas, QPushButton*& gerar) {
    // The layout is returned without a parent; the caller's addLayout adopts it. The check box and
    // the button come back through the two references, already parented to pai.
    auto* l = new QVBoxLayout;
    taxas = new QCheckBox(QStringLiteral("Adicionar Taxas de Serviço"), pai);
    taxas->setObjectName(QStringLiteral("ckbAdicionarTaxaServico"));
    l->addWidget(taxas);
    gerar = botao(pai, "btAbrirRegistro", QStringLiteral("Gerar Gráfico"));
    l->addWidget(gerar);
    return l;
}

}  // namespace

// Redraws the pie from scratch. With porcentagem the label gets the share of the total and formato
// is ignored; otherwise the value is written with formato, and an empty formato leaves the bare
// label. marcas shows the labels beside the slices. The legend's visibility is left to the caller.
void PreenchePizza(QChartView* v, const QList<TPontoGrafico>& pontos, const QString& formato, bool porcentagem,
                   bool marcas) {
    QChart* c = v->chart();
    limpa(c);
    auto* s = new QPieSeries;
    double total = 0;
    // The total has to be known before the first label is written, hence two passes. Values 30 and
    // 10 give 40, so their labels end in "75 %" and "25 %". A total of zero would divide by zero,
    // so the share is then written as 0.
    for (const TPontoGrafico& p : pontos) total += p.valor;
    for (const TPontoGrafico& p : pontos) {
        QString texto = p.rotulo;
        if (porcentagem)
            texto += QLatin1Char(' ') + Relatorio::Formatar(total != 0 ? p.valor * 100 / total : 0, QStringLiteral("0.###")) +
                     QStringLiteral(" %");
        else if (!formato.isEmpty())
            texto += QLatin1Char(' ') + Relatorio::Formatar(p.valor, formato);
        // A negative value gets a slice of size zero, since a pie cannot show it. Its label and
        // the "valor" property keep the real number.
        QPieSlice* f = s->append(texto, qMax(0.0, p.valor));
        // These three properties are what PontosDoGrafico reads; the slice's own label already has
        // the figure mixed into it and its size may have been clamped.
        f->setProperty("codigo", p.codigo);
        f->setProperty("rotulo", p.rotulo);
        f->setProperty("valor", p.valor);
        f->setLabelVisible(marcas);
    }
    c->addSeries(s);
}

// Redraws a bar or line chart while keeping the series objects. barras may be null for a chart
// that only has a line, but linha is used without a test and must exist. comoLinha chooses which
// of the two receives the points; the other stays empty. formato has no effect here.
void PreencheBarras(QChartView* v, QBarSeries* barras, QLineSeries* linha, const QList<TPontoGrafico>& pontos,
                    bool comoLinha, const QString& formato) {
    QChart* c = v->chart();
    if (barras) barras->clear();
    linha->clear();
    // The old axes go before new ones are added, otherwise a second pair would pile up beside the
    // first. Only the axes are removed: the series stay in the chart, emptied above.
    for (QAbstractAxis* a : c->axes()) {
        c->removeAxis(a);
        delete a;
    }
    QStringList rotulos, codigos;
    // Starts at 0, so a list with only negative values counts as having no maximum and gets the
    // default scale below.
    double maximo = 0;
    for (const TPontoGrafico& p : pontos) {
        rotulos << p.rotulo;
        codigos << p.codigo;
        maximo = qMax(maximo, p.valor);
    }
    auto* x = new QBarCategoryAxis;
    // The category axis drops a repeated label, so the points need distinct labels; with a
    // duplicate, the points after it would stand over the wrong category.
    x->append(rotulos);
    if (rotulos.size() > 12) x->setLabelsAngle(-90);  // days stay readable
    auto* y = new QValueAxis;
    // Leaves 15% of headroom for the figures above the points: a maximum of 200 gives an axis up
    // to 230. With no positive value the range is 0 to 1, because a range from 0 to 0 has no
    // height to draw in.
    y->setRange(0, maximo > 0 ? maximo * 1.15 : 1);
    y->setLabelFormat(QStringLiteral("%.0f"));
    c->addAxis(x, Qt::AlignBottom);
    c->addAxis(y, Qt::AlignLeft);
    if (comoLinha) {
        // The x value is the point's index, as a category axis centres its first category on 0,
        // the second on 1 and so on. This puts each point over its own label.
        for (int i = 0; i < pontos.size(); ++i) linha->append(i, pontos[i].valor);
        linha->setPointLabelsFormat(QStringLiteral("@yPoint"));
        linha->setPointLabelsVisible(!pontos.isEmpty());
    } else if (barras && !pontos.isEmpty()) {
        // All values go into a single set, named after the chart's title. PontosDoGrafico relies
        // on this by reading just the first set.
        auto* set = new QBarSet(c->title());
        for (const TPontoGrafico& p : pontos) *set << p.valor;
        barras->append(set);
        barras->setLabelsVisible(true);
        barras->setLabelsFormat(QStringLiteral("@value"));
    }
    Q_UNUSED(formato);
    // Both series are attached to the new axes, the empty one too, so either can be filled on the
    // next draw. A series joins the chart on the first draw only, since it survives later ones. It
    // must be in the chart before attachAxis, and the axes must have been added too.
    for (QAbstractSeries* s : {static_cast<QAbstractSeries*>(barras), static_cast<QAbstractSeries*>(linha)}) {
        if (!s) continue;
        if (!c->series().contains(s)) c->addSeries(s);
        s->attachAxis(x);
        s->attachAxis(y);
    }
    // Labels and codes are kept as parallel lists whose index matches the bar or point. Both
    // series get them, so the reader finds them on whichever one was filled.
    for (QObject* s : {static_cast<QObject*>(barras), static_cast<QObject*>(linha)}) {
        if (!s) continue;
        s->setProperty("rotulos", rotulos);
        s->setProperty("codigos", codigos);
    }
}

// Rebuilds the points from what the chart holds, the reverse of PreenchePizza and PreencheBarras.
// The first series with content decides the result; an empty bar series is passed over so that the
// line is read instead. A chart that has not been filled gives an empty list.
QList<TPontoGrafico> PontosDoGrafico(QChartView* v) {
    QList<TPontoGrafico> r;
    for (QAbstractSeries* s : v->chart()->series()) {
        // A pie answers at once even without slices, as it is the sole series PreenchePizza leaves
        // in the chart. The values come from the properties, so a negative one returns unclamped.
        if (auto* p = qobject_cast<QPieSeries*>(s)) {
            for (QPieSlice* f : p->slices())
                r << TPontoGrafico{f->property("codigo").toString(), f->property("rotulo").toString(), f->property("valor").toDouble()};
            return r;
        }
        const QStringList rotulos = s->property("rotulos").toStringList();
        const QStringList codigos = s->property("codigos").toStringList();
        if (auto* b = qobject_cast<QBarSeries*>(s); b && b->count() > 0) {
            QBarSet* set = b->barSets().first();
            // value(i) yields an empty string past the end of a list, so a series without the
            // label properties still returns its numbers.
            for (int i = 0; i < set->count(); ++i) r << TPontoGrafico{codigos.value(i), rotulos.value(i), set->at(i)};
            return r;
        }
        // The y value is the figure; x is just the index written by PreencheBarras and is dropped.
        if (auto* l = qobject_cast<QLineSeries*>(s); l && l->count() > 0) {
            for (int i = 0; i < l->count(); ++i) r << TPontoGrafico{codigos.value(i), rotulos.value(i), l->at(i).y()};
            return r;
        }
    }
    return r;
}

// Prints a picture of the view as it is on screen, so the window's size and a visible legend carry
// over to the page. A null view does nothing.
void ImprimeGrafico(QChartView* v, QWidget* pai) {
    if (!v) return;
    // The buffer writes straight into png and keeps a pointer to it, so png is declared first and
    // outlives the buffer.
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    v->grab().save(&b, "PNG");
    // The report templates are registered before Carregar asks for one by name. The variables are
    // in turn set before Preparar, which builds the pages from them.
    RegistraModelosRelatorios();
    Relatorio::TRelatorio r;
    r.Carregar(QStringLiteral("repGrafico.xml"));
    r.SetVariavel(QStringLiteral("titulo"), v->chart()->title());
    r.SetVariavel(QStringLiteral("grafico"), png);
    r.Preparar();
    TSaidasGrade::Mostra(r, pai);
}

QGroupBox* CriaPeriodo(QWidget* pai, const char* nomeInicio, const char* nomeFim, QDateEdit*& inicio, QDateEdit*& fim,
                       bool botoes) {
    // The two date fields are created here and returned through the references; their object names
    // come from the caller, as forms differ in them. botoes adds the shortcut buttons to the
    // right, spanning both rows.
    auto* g = new QGroupBox(QStringLiteral("Período"), pai);
    auto* l = new QGridLayout(g);
    inicio = campoData(g, nomeInicio);
    fim = campoData(g, nomeFim);
    l->addWidget(new QLabel(QStringLiteral("Início"), g), 0, 0);
    l->addWidget(inicio, 0, 1);
    l->addWidget(new QLabel(QStringLiteral("Fim"), g), 1, 0);
    l->addWidget(fim, 1, 1);
    // CriaBotoesPeriodo copies the two pointers into its click handlers, so this call has to come
    // after inicio and fim have been assigned.
    if (botoes) l->addWidget(CriaBotoesPeriodo(g, inicio, fim), 0, 2, 2, 1);
    return g;
}

// Builds a small two-column panel of period shortcuts. A click only changes the two date fields;
// it runs no query, so the user still starts the chart with the form's own button. Both fields
// must live as long as the returned panel, because the handlers hold their raw pointers.
QWidget* CriaBotoesPeriodo(QWidget* pai, QDateTimeEdit* inicio, QDateTimeEdit* fim) {
    auto* w = new QWidget(pai);
    auto* l = new QGridLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    const struct {
        const char* nome;
        const char* texto;
        TBotaoPeriodo botao;
    } botoes[] = {{"btDataHoje", "Hoje", TBotaoPeriodo::Hoje},
                  {"btDataOntem", "Ontem", TBotaoPeriodo::Ontem},
                  {"btDataMesAtual", "Mês atual", TBotaoPeriodo::MesAtual},
                  {"btDataMesAnterior", "Mês anterior", TBotaoPeriodo::MesAnterior}};
    int i = 0;
    for (const auto& b : botoes) {
        auto* bt = new QPushButton(QString::fromUtf8(b.texto), w);
        bt->setObjectName(QString::fromLatin1(b.nome));
        bt->setMinimumHeight(34);
        // Copied out of the table because the table is local and is gone by the time a button is
        // clicked.
        const TBotaoPeriodo qual = b.botao;
        QObject::connect(bt, &QPushButton::clicked, w, [inicio, fim, qual] {
            // The date is read at the click, not when the panel is built, so "Hoje" is right in a
            // window left open past midnight.
            const TPeriodo p = PeriodoDoBotao(qual, QDate::currentDate());
            inicio->setDateTime(p.inicio);
            fim->setDateTime(p.fim);
        });
        // Two buttons per row: index 0 lands in row 0, column 0, and index 3 in row 1, column 1.
        l->addWidget(bt, i / 2, i % 2);
        ++i;
    }
    return w;
}

// ---------------------------------------------------------------- "Gráfico de Vendas"

TfrmGraficoVendas::TfrmGraficoVendas(QWidget* sender, int i_grafico) : ui::TfrmModelo(sender) {
    // Lays out the filters on the left and the pie on the right. i_grafico picks the analysis
    // selected at opening. No query runs here: the categories and the first chart wait for
    // FormShow, when the window is first shown.
    setObjectName(QStringLiteral("frmGraficoVendas"));
    setWindowTitle(QStringLiteral("Gráfico de Vendas"));
    setSizeGripEnabled(true);
    ui::AjustaTamanho(this, 1200, 720);
    auto* raiz = new QHBoxLayout(pnPrincipal);
    // The filters scroll, so the totals group shown for the profit never makes the window taller.
    auto* rolagem = new QScrollArea(pnPrincipal);
    rolagem->setObjectName(QStringLiteral("sbFiltros"));
    rolagem->setWidgetResizable(true);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setFixedWidth(300);
    auto* filtros = new QWidget(rolagem);
    auto* esquerda = new QVBoxLayout(filtros);
    esquerda->setContentsMargins(0, 0, 6, 0);
    // The filter widget already has its layout at this point. QScrollArea needs that order; a
    // layout added after setWidget would leave the contents invisible.
    rolagem->setWidget(filtros);
    raiz->addWidget(rolagem, 0);

    QGroupBox* gbPeriodo = CriaPeriodo(filtros, "dtpDataInicial", "dtpDataFinal", dtpDataInicial, dtpDataFinal, false);
    esquerda->addWidget(gbPeriodo);

    cbRelatorio = new QComboBox(filtros);
    cbRelatorio->setObjectName(QStringLiteral("cbRelatorio"));
    cbRelatorio->addItems(TGraficoVendas::Graficos());
    cbRelatorio->setMinimumHeight(32);
    esquerda->addWidget(cbRelatorio);

    auto* gbCategoria = new QGroupBox(QStringLiteral("Categoria"), filtros);
    auto* gc = new QVBoxLayout(gbCategoria);
    cbFiltroCategoria = new QComboBox(gbCategoria);
    cbFiltroCategoria->setObjectName(QStringLiteral("cbFiltroCategoria"));
    cbFiltroCategoria->setMinimumHeight(32);
    gc->addWidget(cbFiltroCategoria);
    esquerda->addWidget(gbCategoria);

    esquerda->addWidget(radios(filtros, "rgFiltro", QStringLiteral("Filtrar por"), legendasCanais(), 2, rgFiltro));
    gbFiltroTipo = radios(filtros, "rgFiltroTipo", QStringLiteral("Analisar por"),
                          {QStringLiteral("Quantidade"), QStringLiteral("Valor")}, 2, rgFiltroTipo);
    esquerda->addWidget(gbFiltroTipo);
    auto* gbRec = new QGroupBox(QStringLiteral("Número de registros"), filtros);
    auto* gr = new QHBoxLayout(gbRec);
    edNroRec = new QSpinBox(gbRec);
    edNroRec->setObjectName(QStringLiteral("edNroRec"));
    edNroRec->setRange(1, 9999);
    edNroRec->setValue(20);
    edNroRec->setMinimumHeight(32);
    gr->addWidget(edNroRec);
    esquerda->addWidget(gbRec);

    auto* gbOpcoes = new QGroupBox(QStringLiteral("Opções de gráfico"), filtros);
    auto* go = new QVBoxLayout(gbOpcoes);
    // Starts on id 1, "Valor". This group only changes how the labels are written, while
    // rgFiltroTipo above changes what is queried.
    go->addWidget(radios(gbOpcoes, "rgFiltroGraficoTipoValor", QString(), {QStringLiteral("Porcentagem"), QStringLiteral("Valor")},
                         2, rgFiltroGraficoTipoValor, 1));
    ckMostraLegenda = new QCheckBox(QStringLiteral("Mostrar legenda"), gbOpcoes);
    ckMostraLegenda->setObjectName(QStringLiteral("ckMostraLegenda"));
    go->addWidget(ckMostraLegenda);
    esquerda->addWidget(gbOpcoes);

    AdvGroupBoxTotal = new QGroupBox(QStringLiteral("Totalizadores do Período"), filtros);
    AdvGroupBoxTotal->setObjectName(QStringLiteral("AdvGroupBoxTotal"));
    auto* gt = new QGridLayout(AdvGroupBoxTotal);
    edtTotalVendas = somenteLeitura(AdvGroupBoxTotal, "edtTotalVendas");
    edtResultadoBruto = somenteLeitura(AdvGroupBoxTotal, "edtResultadoBruto");
    gt->addWidget(new QLabel(QStringLiteral("Produtos Vendidos R$"), AdvGroupBoxTotal), 0, 0);
    gt->addWidget(edtTotalVendas, 0, 1);
    gt->addWidget(new QLabel(QStringLiteral("Lucro Produtos R$"), AdvGroupBoxTotal), 1, 0);
    gt->addWidget(edtResultadoBruto, 1, 1);
    esquerda->addWidget(AdvGroupBoxTotal);
    esquerda->addStretch(1);

    DBChart1 = CriaGrafico(pnPrincipal, "DBChart1", QString());
    raiz->addWidget(DBChart1, 1);

    btCancelar = CriaBotao(QStringLiteral("btCancelar"), QStringLiteral("Sair"), QStringLiteral("✕"));
    btImprimir = CriaBotao(QStringLiteral("btImprimir"), QStringLiteral("Imprimir"), QStringLiteral("▤"));
    btAbrirRegistro = CriaBotao(QStringLiteral("btAbrirRegistro"), QStringLiteral("Gerar"), QStringLiteral("▶"));
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // The handlers that print or query go through ExecutaManipulador, since neither
    // btImprimirClick nor btAbrirRegistroClick catches exceptions itself.
    connect(btImprimir, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { btImprimirClick(); }); });
    connect(btAbrirRegistro, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { btAbrirRegistroClick(); }); });
    connect(cbRelatorio, &QComboBox::currentIndexChanged, this, [this] { cbRelatorioChange(); });
    // Legend and label style only redraw m_pontos, without going back to the database.
    connect(ckMostraLegenda, &QCheckBox::toggled, this, [this] { apresenta(); });
    connect(rgFiltroGraficoTipoValor, &QButtonGroup::idClicked, this, [this] { apresenta(); });

    // The combo sits on index 0 once its items are added, so choosing index 0 emits no change
    // signal. The explicit call below sets up the filters in that case as well.
    cbRelatorio->setCurrentIndex(TGraficoVendas(i_grafico).Indice());
    cbRelatorioChange();
}

TfrmGraficoVendas::~TfrmGraficoVendas() = default;

// Show events also arrive when a hidden or minimised window comes back. m_mostrado limits FormShow
// to the first one, so the user's dates and category are not reset. It is set before the call, so
// an error or a dialog during FormShow does not cause a second run.
void TfrmGraficoVendas::showEvent(QShowEvent* e) {
    ui::TfrmModelo::showEvent(e);
    if (m_mostrado) return;
    m_mostrado = true;
    ui::ExecutaManipulador([this] { FormShow(); });
}

// Fills the filters and draws the first chart. The order matters: Filtro() reads the categories,
// the dates and the enabled state of the category combo, so all of them are settled before
// btAbrirRegistroClick.
void TfrmGraficoVendas::FormShow() {
    cbFiltroCategoria->clear();
    // The union adds a "(TODAS)" row with a null id, and the ord column puts it before the real
    // categories, which follow by name. Filtro() turns that null into category 0.
    QSqlQuery q = AbreConsulta(QStringLiteral("select * from ( select cat_001, cat_002, 1 as ord from categoria "
                                              "where emp_001 = :emp union select null, cast('(TODAS)' as varchar(40)), "
                                              "0 as ord ) qr order by ord, cat_002"),
                               {{QStringLiteral("emp"), DadosSessao().iEmp}});
    while (q.next()) cbFiltroCategoria->addItem(q.value(1).toString(), q.value(0));
    cbFiltroCategoria->setCurrentIndex(0);
    const QDate hoje = QDate::currentDate();
    // The period runs from the first of the month to today: opened on 17 May it covers 1 to 17
    // May, and on the 1st it is a single day.
    dtpDataInicial->setDate(QDate(hoje.year(), hoje.month(), 1));
    dtpDataFinal->setDate(hoje);
    cbRelatorioChange();
    btAbrirRegistroClick();
}

// Adapts the filters to the chosen analysis and leaves the chart alone until "Gerar" is clicked.
void TfrmGraficoVendas::cbRelatorioChange() {
    const TRegrasAnalise r = RegrasAnalise(cbRelatorio->currentIndex());
    // An analysis with a locked measure forces "Valor", id 1, before the group is disabled, so
    // Filtro() reads the right measure from it. Going back to an unlocked analysis keeps "Valor"
    // selected.
    if (r.medidaTravada) rgFiltroTipo->button(1)->setChecked(true);
    gbFiltroTipo->setEnabled(!r.medidaTravada);
    cbFiltroCategoria->setEnabled(r.categoria);
    edNroRec->setEnabled(r.registros);
    // The totals box is tied to the caption's text, so changing this entry in
    // TGraficoVendas::Graficos() means changing it here too.
    AdvGroupBoxTotal->setVisible(cbRelatorio->currentText() == QLatin1String("Lucro de produtos vendidos"));
}

TFiltroGraficoVendas TfrmGraficoVendas::Filtro() const {
    TFiltroGraficoVendas f;
    f.analise = cbRelatorio->currentIndex();
    f.inicio = dtpDataInicial->date();
    f.fim = dtpDataFinal->date();
    f.canal = CanalFiltro(rgFiltro->checkedId()).letra;
    // A disabled combo may still show a category chosen for an earlier analysis; 0 is sent then,
    // so the leftover choice does not narrow the query. "(TODAS)" holds null, which toInt() also
    // turns into 0.
    f.categoria = cbFiltroCategoria->isEnabled() ? cbFiltroCategoria->currentData().toInt() : 0;
    f.valor = rgFiltroTipo->checkedId() == 1;
    f.registros = edNroRec->value();
    f.empresa = DadosSessao().iEmp;
    return f;
}

// Takes one snapshot of the filters and uses it for both the points and the totals, so they
// describe the same selection.
void TfrmGraficoVendas::btAbrirRegistroClick() {
    const TFiltroGraficoVendas f = Filtro();
    m_pontos = TGraficoVendasAnalise::Pontos(f);  // an error leaves the chart as it was
    // Only the profit analysis has the totals box on screen, so the second query is spared for the
    // others.
    if (f.analise == int(TAnaliseVendas::LucroProdutos)) {
        const auto t = TGraficoVendasAnalise::TotaisLucro(f);
        edtTotalVendas->setText(Relatorio::Formatar(t.vendidos, QStringLiteral("##,##0.00")));
        edtResultadoBruto->setText(Relatorio::Formatar(t.lucro, QStringLiteral("##,##0.00")));
    }
    apresenta();
    // The warning comes after apresenta(), so the chart is already emptied behind the dialog. As
    // FormShow calls this method, it can also appear on opening.
    if (m_pontos.isEmpty()) TDialog::Warning(QStringLiteral("ALERTA"), TGraficoVendasAnalise::Aviso());
}

// Draws m_pontos with the current display options, without a query.
void TfrmGraficoVendas::apresenta() {
    const bool porValor = rgFiltroGraficoTipoValor->checkedId() == 1;
    const bool medidaValor = rgFiltroTipo->checkedId() == 1;
    DBChart1->chart()->setTitle(cbRelatorio->currentText());
    // The currency format applies when the labels show values and the measure is money. Quantities
    // use "0.###", which writes 12.5 with one decimal and 12 with none. In percentage mode the
    // format passed is ignored.
    PreenchePizza(DBChart1, m_pontos, porValor && medidaValor ? QStringLiteral("R$ #,##0.00") : QStringLiteral("0.###"),
                  !porValor);
    DBChart1->chart()->legend()->setVisible(ckMostraLegenda->isChecked());
    DBChart1->chart()->legend()->setAlignment(Qt::AlignRight);
}

// Does nothing when the last query returned no points, so an empty chart is not printed.
void TfrmGraficoVendas::btImprimirClick() {
    if (!m_pontos.isEmpty()) ImprimeGrafico(DBChart1, this);
}

// ---------------------------------------------------------------- per month or day

TfrmGraficoVendasMensal::TfrmGraficoVendasMensal(QWidget* sender) : ui::TfrmModelo(sender) {
    // Lays out the filters in a row above a chart that can switch between bars and a line. Nothing
    // is loaded at opening; the first query comes from the button or from a click in one of the
    // radio groups.
    setObjectName(QStringLiteral("frmGraficoVendasMensal"));
    setWindowTitle(QStringLiteral("Gráfico de Vendas"));
    ui::AjustaTamanho(this, 1200, 700);
    auto* raiz = new QVBoxLayout(pnPrincipal);
    auto* topo = new QHBoxLayout;
    raiz->addLayout(topo);
    QGroupBox* gbPeriodo = CriaPeriodo(pnPrincipal, "dtInicial", "dtFinal", dtInicial, dtFinal, false);
    topo->addWidget(gbPeriodo);
    topo->addWidget(radios(pnPrincipal, "rgTipoPeriodo", QStringLiteral("Tipo de Período"),
                           {QStringLiteral("Mês"), QStringLiteral("Dia")}, 1, rgTipoPeriodo));
    topo->addWidget(radios(pnPrincipal, "rgTipoGrafico", QStringLiteral("Tipo de Gráfico"),
                           {QStringLiteral("Barras"), QStringLiteral("Linha")}, 1, rgTipoGrafico));
    topo->addWidget(radios(pnPrincipal, "rgTurno", QStringLiteral("Turno de Abertura"),
                           {QStringLiteral("Manhã"), QStringLiteral("Tarde"), QStringLiteral("Noite"),
                            QStringLiteral("Madrugada"), QStringLiteral("Todos")},
                           2, rgTurno, 4));  // two columns: the row fits 1024 pixels
    topo->addLayout(colunaGerar(pnPrincipal, ckbAdicionarTaxaServico, btAbrirRegistro));
    auto* gbTotais = new QGroupBox(QStringLiteral("Vendas no Período"), pnPrincipal);
    auto* gt = new QGridLayout(gbTotais);
    edtTotal = somenteLeitura(gbTotais, "edtTotal");
    edtTicketMedio = somenteLeitura(gbTotais, "edtTicketMedio");
    gt->addWidget(new QLabel(QStringLiteral("R$"), gbTotais), 0, 0);
    gt->addWidget(edtTotal, 0, 1);
    gt->addWidget(new QLabel(QStringLiteral("Ticket Médio"), gbTotais), 1, 0);
    gt->addWidget(edtTicketMedio, 1, 1);
    topo->addWidget(gbTotais);

    DBChart = CriaGrafico(pnPrincipal, "DBChart", QStringLiteral("Vendas"));
    // Both series are created once and kept as members. They are not yet in the chart:
    // PreencheBarras adds them on the first draw and refills them afterwards.
    Series1 = new QBarSeries(DBChart);
    Series1->setObjectName(QStringLiteral("Series1"));
    Series2 = new QLineSeries(DBChart);
    Series2->setObjectName(QStringLiteral("Series2"));
    Series2->setColor(Qt::red);
    Series2->setPointsVisible(true);
    Series2->setMarkerSize(8);
    raiz->addWidget(DBChart, 1);

    AdvGlowButton1 = CriaBotao(QStringLiteral("AdvGlowButton1"), QStringLiteral("Sair"), QStringLiteral("✕"));
    btnImprimir = CriaBotao(QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"), QStringLiteral("▤"));
    connect(AdvGlowButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnImprimir, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { btnImprimirClick(); }); });
    // Connected without ExecutaManipulador because MontaGrafico catches Exception itself.
    connect(btAbrirRegistro, &QPushButton::clicked, this, [this] { MontaGrafico(); });
    // Each click on the three radio groups redraws; the dates do not.
    for (QButtonGroup* g : {rgTipoPeriodo, rgTipoGrafico, rgTurno})
        connect(g, &QButtonGroup::idClicked, this, [this] { MontaGrafico(); });

    const QDate hoje = QDate::currentDate();
    // Opens on today and the 90 days before it, 91 days in all with both ends counted: on 31 March
    // of a common year it starts on 31 December.
    dtInicial->setDate(hoje.addDays(-90));
    dtFinal->setDate(hoje);
}

TfrmGraficoVendasMensal::~TfrmGraficoVendasMensal() = default;

TFiltroSerieVendas TfrmGraficoVendasMensal::Filtro() const {
    TFiltroSerieVendas f;
    f.empresa = DadosSessao().iEmp;
    f.inicio = dtInicial->date();
    f.fim = dtFinal->date();
    f.taxas = ckbAdicionarTaxaServico->isChecked();
    f.turno = rgTurno->checkedId();
    return f;
}

// Runs both queries and then updates the chart and the totals. It is also called when only the bar
// or line choice changes, so that redraw reads the database again.
void TfrmGraficoVendasMensal::MontaGrafico() {
    try {
        const TFiltroSerieVendas f = Filtro();
        QList<TPontoGrafico> p =
            rgTipoPeriodo->checkedId() == 1 ? TGraficoVendasMensal::PorDia(f) : TGraficoVendasMensal::PorMes(f);
        const TSomaVendas s = TGraficoVendasMensal::Soma(f);
        // m_pontos and the widgets are touched only after both queries have succeeded. An
        // Exception from either leaves the previous chart and totals in place, and printing still
        // matches what is on screen.
        m_pontos = p;
        PreencheBarras(DBChart, Series1, Series2, m_pontos, rgTipoGrafico->checkedId() == 1);
        edtTotal->setText(dinheiro(s.total));
        edtTicketMedio->setText(dinheiro(s.ticket));
        // With no points the chart has already been cleared to bare axes and the totals updated
        // before the warning is shown.
        if (m_pontos.isEmpty()) TDialog::Warning(QStringLiteral("ALERTA"), TGraficoVendasMensal::Aviso());
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

void TfrmGraficoVendasMensal::btnImprimirClick() {
    if (!m_pontos.isEmpty()) ImprimeGrafico(DBChart, this);
}

// ---------------------------------------------------------------- per hour

TfrmGraficoVendaPorHorario::TfrmGraficoVendaPorHorario(QWidget* sender) : ui::TfrmModelo(sender) {
    // The hourly chart has one line series and no bars, and its period box includes the shortcut
    // buttons. The filters do not redraw on change; only the button calls doMontaGrafico.
    setObjectName(QStringLiteral("frmGraficoVendaPorHorario"));
    setWindowTitle(QStringLiteral("Gráfico de Vendas por Hora"));
    ui::AjustaTamanho(this, 1200, 700);
    auto* raiz = new QVBoxLayout(pnPrincipal);
    auto* topo = new QHBoxLayout;
    raiz->addLayout(topo);
    QGroupBox* gbPeriodo = CriaPeriodo(pnPrincipal, "dtInicial", "dtFinal", dtInicial, dtFinal, true);
    topo->addWidget(gbPeriodo);
    topo->addWidget(radios(pnPrincipal, "rgFiltroVenda", QStringLiteral("Tipo de Venda"), legendasCanais(), 3, rgFiltroVenda));
    topo->addLayout(colunaGerar(pnPrincipal, ckbAdicionarTaxaServico, btAbrirRegistro));
    DBChart = CriaGrafico(pnPrincipal, "DBChart", QStringLiteral("Vendas por Hora"));
    Series1 = new QLineSeries(DBChart);
    Series1->setObjectName(QStringLiteral("Series1"));
    Series1->setPointsVisible(true);
    raiz->addWidget(DBChart, 1);
    auto* nota = new QLabel(QStringLiteral("* Os totalizadores são baseados no horário de \"ABERTURA\" da venda."), pnPrincipal);
    nota->setObjectName(QStringLiteral("lblNota"));
    raiz->addWidget(nota);

    AdvGlowButton1 = CriaBotao(QStringLiteral("AdvGlowButton1"), QStringLiteral("Sair"), QStringLiteral("✕"));
    btnImprimir = CriaBotao(QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"), QStringLiteral("▤"));
    connect(AdvGlowButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnImprimir, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { btnImprimirClick(); }); });
    connect(btAbrirRegistro, &QPushButton::clicked, this, [this] { doMontaGrafico(); });
    dtInicial->setDate(QDate::currentDate());
    dtFinal->setDate(QDate::currentDate());
}

TfrmGraficoVendaPorHorario::~TfrmGraficoVendaPorHorario() = default;

void TfrmGraficoVendaPorHorario::showEvent(QShowEvent* e) {
    ui::TfrmModelo::showEvent(e);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored, and keep the chosen dates. A show made by the program puts both dates back to
    // today, so a window opened again after midnight has the new date.
    if (!e->spontaneous()) {
        dtInicial->setDate(QDate::currentDate());
        dtFinal->setDate(QDate::currentDate());
    }
}

TFiltroSerieVendas TfrmGraficoVendaPorHorario::Filtro() const {
    TFiltroSerieVendas f;
    f.empresa = DadosSessao().iEmp;
    f.inicio = dtInicial->date();
    f.fim = dtFinal->date();
    f.taxas = ckbAdicionarTaxaServico->isChecked();
    // The query takes the channel's letter, so the radio id is translated first. This works
    // because the captions came from legendasCanais() in the same order.
    f.canal = CanalFiltro(rgFiltroVenda->checkedId()).letra;
    return f;
}

// PorHora runs before m_pontos is replaced, so an Exception leaves the old points and chart.
// Unlike the monthly form, an empty result gives no warning, just an empty chart.
void TfrmGraficoVendaPorHorario::doMontaGrafico() {
    try {
        m_pontos = TGraficoVendaPorHorario::PorHora(Filtro());
        // With a null bar series comoLinha has to be true; otherwise neither branch in
        // PreencheBarras would draw the points.
        PreencheBarras(DBChart, nullptr, Series1, m_pontos, true);
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

void TfrmGraficoVendaPorHorario::btnImprimirClick() {
    if (!m_pontos.isEmpty()) ImprimeGrafico(DBChart, this);
}

// ---------------------------------------------------------------- revenue dashboard

TfrmResumoFaturamento::TfrmResumoFaturamento(QWidget* sender) : ui::TfrmModelo(sender) {
    // Lays out the filters, five indicator cards and a two by two grid of charts. Just the period
    // is preset; the cards show zeros until btPesquisarClick runs.
    setObjectName(QStringLiteral("frmResumoFaturamento"));
    setWindowTitle(QStringLiteral(":: Resumo de Faturamento ::"));
    ui::AjustaTamanho(this, 1366, 768);
    auto* raiz = new QVBoxLayout(pnPrincipal);
    auto* topo = new QHBoxLayout;
    raiz->addLayout(topo);

    QGroupBox* gbPeriodo = CriaPeriodo(pnPrincipal, "dtpDataInicial", "dtpDataFinal", dtpDataInicial, dtpDataFinal, true);
    topo->addWidget(gbPeriodo);

    auto* gbFiltros = new QGroupBox(QStringLiteral("Filtros"), pnPrincipal);
    auto* gf = new QGridLayout(gbFiltros);
    // Builds one row of the form "Produtos, MAIS or MENOS, a number, Vendidos". ed and cb are
    // references to the form's members, so the caller keeps the widgets. The lambda captures by
    // reference and is used only inside this constructor.
    const auto topN = [&](int linha, const char* nomeEdit, const char* nomeCombo, const char* antes, const char* depois,
                          QSpinBox*& ed, QComboBox*& cb) {
        ed = new QSpinBox(gbFiltros);
        ed->setObjectName(QString::fromLatin1(nomeEdit));
        ed->setRange(1, 999);
        ed->setValue(20);
        ed->setMinimumHeight(30);
        cb = new QComboBox(gbFiltros);
        cb->setObjectName(QString::fromLatin1(nomeCombo));
        // The order matters: Filtro() takes index 0 as "MAIS" and anything else as the reverse
        // ranking.
        cb->addItems({QStringLiteral("MAIS"), QStringLiteral("MENOS")});
        cb->setMinimumHeight(30);
        gf->addWidget(new QLabel(QString::fromUtf8(antes), gbFiltros), linha, 0);
        gf->addWidget(cb, linha, 1);
        gf->addWidget(ed, linha, 2);
        gf->addWidget(new QLabel(QString::fromUtf8(depois), gbFiltros), linha, 3);
    };
    topN(0, "edtTopProdutos", "cmbTopProdutos", "Produtos", "Vendidos", edtTopProdutos, cmbTopProdutos);
    topN(1, "edtTopBairros", "cmbTopBairros", "Bairros", "Atendidos", edtTopBairros, cmbTopBairros);
    ckbTaxaServico = new QCheckBox(QStringLiteral("Considerar 10% e Taxa de Entrega"), gbFiltros);
    ckbTaxaServico->setObjectName(QStringLiteral("ckbTaxaServico"));
    gf->addWidget(ckbTaxaServico, 2, 0, 1, 4);
    topo->addWidget(gbFiltros);
    // The channels over the run button: the row fits 1024 pixels.
    auto* direita = new QVBoxLayout;
    direita->addWidget(radios(pnPrincipal, "rgFiltroVenda", QStringLiteral("Tipo de Venda"), CanaisResumo(), 4, rgFiltroVenda));
    btPesquisar = botao(pnPrincipal, "btPesquisar", QStringLiteral("Filtrar Dados"));
    direita->addWidget(btPesquisar);
    topo->addLayout(direita, 1);

    auto* cartoes = new QHBoxLayout;
    raiz->addLayout(cartoes);
    const QString azul = QStringLiteral("#1F5F99");
    cartoes->addWidget(CriaCartao(pnPrincipal, "lblFaturamento", QStringLiteral("BRUTO / (Bruto-Custo Prod.)"),
                                  QStringLiteral("0,00 / 0,00"), lblFaturamento, azul), 2);
    cartoes->addWidget(CriaCartao(pnPrincipal, "lblQtdePedidos", QStringLiteral("QTDE DE PEDIDOS"), QStringLiteral("0"),
                                  lblQtdePedidos, azul), 1);
    cartoes->addWidget(CriaCartao(pnPrincipal, "lblPessoasAtendidas", QStringLiteral("PESSOAS ATENDIDAS"), QStringLiteral("0"),
                                  lblPessoasAtendidas, azul), 1);
    cartoes->addWidget(CriaCartao(pnPrincipal, "lblTicketMedio", QStringLiteral("TICKET MÉDIO (Pedido)"),
                                  QStringLiteral("R$ 0,00"), lblTicketMedio, azul), 1);
    cartoes->addWidget(CriaCartao(pnPrincipal, "lblTicketMedioPessoa", QStringLiteral("TICKET MÉDIO (Pessoa)"),
                                  QStringLiteral("R$ 0,00"), lblTicketMedioPessoa, azul), 1);

    auto* graficos = new QGridLayout;
    raiz->addLayout(graficos, 1);
    DBChart1 = CriaGrafico(pnPrincipal, "DBChart1", QStringLiteral("Formas de Pagamento"));
    DBChart = CriaGrafico(pnPrincipal, "DBChart", QStringLiteral("Vendas Acumuladas"));
    Series1 = new QBarSeries(DBChart);
    Series1->setObjectName(QStringLiteral("Series1"));
    // Series2 gets no points on this form, because doVendasAcumulada asks for bars. It still has
    // to exist, as PreencheBarras uses its line series without a null test.
    Series2 = new QLineSeries(DBChart);
    Series2->setObjectName(QStringLiteral("Series2"));
    DBChartProdutos = CriaGrafico(pnPrincipal, "DBChartProdutos", QStringLiteral("Top - Produtos Vendidos"));
    DBChartClientes = CriaGrafico(pnPrincipal, "DBChartClientes", QStringLiteral("Top - Bairros Atendidos"));
    // The three pies are drawn without labels on their slices, so the legend is where their names
    // and figures appear. CriaGrafico hides it, hence this loop.
    for (QChartView* v : {DBChart1, DBChartProdutos, DBChartClientes}) {
        v->chart()->legend()->setVisible(true);
        v->chart()->legend()->setAlignment(Qt::AlignRight);
    }
    graficos->addWidget(DBChart1, 0, 0);
    graficos->addWidget(DBChart, 0, 1);
    graficos->addWidget(DBChartProdutos, 1, 0);
    graficos->addWidget(DBChartClientes, 1, 1);

    auto* sair = CriaBotao(QStringLiteral("btSair"), QStringLiteral("Sair"), QStringLiteral("✕"));
    connect(sair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btPesquisar, &QPushButton::clicked, this, [this] { btPesquisarClick(); });

    // Opening: the current month, nothing loaded.
    const TPeriodo p = PeriodoDoBotao(TBotaoPeriodo::MesAtual, QDate::currentDate());
    dtpDataInicial->setDate(p.inicio.date());
    dtpDataFinal->setDate(p.fim.date());
}

TfrmResumoFaturamento::~TfrmResumoFaturamento() = default;

TFiltroResumo TfrmResumoFaturamento::Filtro() const {
    TFiltroResumo f;
    f.empresa = DadosSessao().iEmp;
    f.inicio = dtpDataInicial->date();
    f.fim = dtpDataFinal->date();
    // The channel is sent as the radio id itself, counted along CanaisResumo(), and not as a
    // letter like in the sales and hourly charts. The two caption lists are therefore not
    // interchangeable.
    f.canal = rgFiltroVenda->checkedId();
    f.taxas = ckbTaxaServico->isChecked();
    f.topProdutos = edtTopProdutos->value();
    f.maisProdutos = cmbTopProdutos->currentIndex() == 0;
    f.topBairros = edtTopBairros->value();
    f.maisBairros = cmbTopBairros->currentIndex() == 0;
    return f;
}

// Loads the dashboard in one go: the filter is read first, a single call brings all the panels'
// data, and the cards and charts are filled from that result.
void TfrmResumoFaturamento::btPesquisarClick() {
    const TFiltroResumo f = Filtro();
    QString erro;
    // The callback writes to erro by reference and erro is tested right below, so the work must
    // have finished when ShowWaitMessage returns. The error dialog is opened after that, not from
    // within the wait message.
    TDialogMessage::ShowWaitMessage(QStringLiteral("Gerando Gráficos ..."), [&] {
        // One statement reads every figure; a failure is told as the first panel's.
        TPainelResumo painel;
        // Only the query is inside the try. On an Exception the callback returns before any panel
        // is filled, so the cards and charts keep the previous search together instead of mixing
        // old and new figures.
        try {
            painel = TResumoFaturamento::Painel(f);
        } catch (const Exception& e) {
            erro = QStringLiteral("ERRO [TOTALIZADORES]\r\n") + e.message();
            return;
        }
        doTotalizadores(painel.indicadores);
        doVendasAcumulada(painel.meses);
        doFormasPagamento(painel.formas);
        doTopProdutosVendidos(painel.produtos);
        doTopClienteAssiduos(painel.bairros);
    });
    if (!erro.isEmpty()) TDialog::Danger(QStringLiteral("ERRO"), erro);
}

// The texts, including their number formats, are made by TIndicadoresResumo; this method only
// places them on the cards.
void TfrmResumoFaturamento::doTotalizadores(const TIndicadoresResumo& r) {
    lblFaturamento->setText(r.TextoFaturamento());
    lblQtdePedidos->setText(r.TextoPedidos());
    lblPessoasAtendidas->setText(r.TextoPessoas());
    lblTicketMedio->setText(r.TextoTicketPedido());
    lblTicketMedioPessoa->setText(r.TextoTicketPessoa());
}

// Receives one point per entry of painel.meses and draws them as bars as they come, without
// summing anything here.
void TfrmResumoFaturamento::doVendasAcumulada(const QList<TPontoGrafico>& p) {
    PreencheBarras(DBChart, Series1, Series2, p, false);
}

// Slices are labelled with money amounts. The two false arguments turn off percentages and the
// labels beside the slices, leaving the text to the legend.
void TfrmResumoFaturamento::doFormasPagamento(const QList<TPontoGrafico>& p) {
    PreenchePizza(DBChart1, p, QStringLiteral("R$ ##,##0.00"), false, false);
}

// The "#0" format writes quantities as whole numbers.
void TfrmResumoFaturamento::doTopProdutosVendidos(const QList<TPontoGrafico>& p) {
    PreenchePizza(DBChartProdutos, p, QStringLiteral("#0"), false, false);
}

// Filled from painel.bairros, so the slices are neighbourhoods, matching the title "Top - Bairros
// Atendidos" given to DBChartClientes.
void TfrmResumoFaturamento::doTopClienteAssiduos(const QList<TPontoGrafico>& p) {
    PreenchePizza(DBChartClientes, p, QStringLiteral("#0"), false, false);
}

}  // namespace zunfo::reports
