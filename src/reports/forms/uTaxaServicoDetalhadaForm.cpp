/*
 * Shows one month's service fee per waiter and day, and lets the user change who shares in the
 * split. m_relatorio is the single source: btPesquisarClick fills it from the inputs, Label8Click
 * feeds the ticks back and recalculates, and mostra redraws the grids, pie and cards from it after
 * either step. Row r of cxGrid1 and of grdTaxa stands for element r of Atendentes(), so list and
 * grids must be refreshed together. Exportar takes its figures from m_relatorio too, and uses the
 * day grid just for headings and widths.
 */
#include "reports/forms/uTaxaServicoDetalhadaForm.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uSessao.h"
#include "core/uTaxaServico.h"
#include "platform/report/uRelatorio.h"
#include "reports/forms/uRelatoriosGradeForms.h"
#include "ui/uFormHelpers.h"
#include "ui/uGrade.h"
#include "ui/uQueryTela.h"
#include "ui/uImpressaoGrade.h"

#include <QCheckBox>
#include <cmath>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QPieSeries>

namespace zunfo::reports {

using Classe::Dialog::Message::TDialogMessage;
using Dialog::Sistema::TDialog;

namespace {

// Shared by the grids, the cards and the export texts, so that an amount reads the same in each;
// the pie labels use a pattern of their own with the currency sign.
QString dinheiro(double v) { return Relatorio::Formatar(v, QStringLiteral("##,##0.00")); }

// Drops the editable flag on the cell itself, because cxGrid1 keeps its default edit triggers and
// would otherwise let the user type over figures. The caller hands the cell to setItem, which
// gives the table ownership.
QTableWidgetItem* item(const QString& texto, bool direita = false) {
    auto* i = new QTableWidgetItem(texto);
    i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    if (direita) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

}  // namespace

// Creates the widgets and connects them; the report is still empty at this point, and the month
// and year are set later by FormShow. The card labels come back from CriaCartao through its
// reference argument, so they are usable just after those calls.
TfrmTaxaServicoDetalhada::TfrmTaxaServicoDetalhada(QWidget* sender) : ui::TfrmModelo(sender) {
    setObjectName(QStringLiteral("frmTaxaServicoDetalhada"));
    setWindowTitle(QStringLiteral("Relatório Detalhado Taxa de Serviço (Salão)"));
    ui::AjustaTamanho(this, 1280, 740);
    auto* raiz = new QVBoxLayout(pnPrincipal);
    auto* topo = new QHBoxLayout;
    raiz->addLayout(topo);

    auto* gbPeriodo = new QGroupBox(QStringLiteral("Período de Apuração (Data de Abertura do Caixa)"), pnPrincipal);
    auto* gp = new QGridLayout(gbPeriodo);
    cbMes = new QComboBox(gbPeriodo);
    cbMes->setObjectName(QStringLiteral("cbMes"));
    cbMes->addItems({QStringLiteral("01 - Janeiro"), QStringLiteral("02 - Fevereiro"), QStringLiteral("03 - Março"),
                     QStringLiteral("04 - Abril"), QStringLiteral("05 - Maio"), QStringLiteral("06 - Junho"),
                     QStringLiteral("07 - Julho"), QStringLiteral("08 - Agosto"), QStringLiteral("09 - Setembro"),
                     QStringLiteral("10 - Outubro"), QStringLiteral("11 - Novembro"), QStringLiteral("12 - Dezembro")});
    cbMes->setMinimumHeight(30);
    edAno = new QLineEdit(gbPeriodo);
    edAno->setObjectName(QStringLiteral("edAno"));
    // The pattern also accepts an empty text, so the year can still be missing when the report is
    // requested; LeAno does the conversion and its exception is handled in btPesquisarClick.
    edAno->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edAno));
    edAno->setMaximumWidth(70);
    edAno->setMinimumHeight(30);
    tmHoraInicial = new QTimeEdit(QTime(0, 0), gbPeriodo);
    tmHoraInicial->setObjectName(QStringLiteral("tmHoraInicial"));
    tmHoraInicial->setDisplayFormat(QStringLiteral("HH:mm"));
    // Starts at 23:59:58 although the format shows hour and minute alone; the seconds are part of
    // the value that btPesquisarClick reads with time().
    tmHoraFinal = new QTimeEdit(QTime(23, 59, 58), gbPeriodo);
    tmHoraFinal->setObjectName(QStringLiteral("tmHoraFinal"));
    tmHoraFinal->setDisplayFormat(QStringLiteral("HH:mm"));
    gp->addWidget(new QLabel(QStringLiteral("Mês"), gbPeriodo), 0, 0);
    gp->addWidget(cbMes, 1, 0);
    gp->addWidget(new QLabel(QStringLiteral("Ano"), gbPeriodo), 0, 1);
    gp->addWidget(edAno, 1, 1);
    gp->addWidget(new QLabel(QStringLiteral("Hora Inicial"), gbPeriodo), 0, 2);
    gp->addWidget(tmHoraInicial, 1, 2);
    gp->addWidget(new QLabel(QStringLiteral("Hora Final"), gbPeriodo), 0, 3);
    gp->addWidget(tmHoraFinal, 1, 3);
    ckSomenteComTaxa = new QCheckBox(
        QStringLiteral("Considerar somente Vendas em que o Cliente aceitou pagar a Taxa de Serviço"), gbPeriodo);
    ckSomenteComTaxa->setObjectName(QStringLiteral("ckSomenteComTaxa"));
    ckSomenteComTaxa->setChecked(true);
    ckSomenteAtivos = new QCheckBox(QStringLiteral("Considerar somente Atendentes \"Ativos\" atualmente"), gbPeriodo);
    ckSomenteAtivos->setObjectName(QStringLiteral("ckSomenteAtivos"));
    ckSomenteAtivos->setChecked(true);
    gp->addWidget(ckSomenteComTaxa, 2, 0, 1, 4);
    gp->addWidget(ckSomenteAtivos, 3, 0, 1, 4);
    topo->addWidget(gbPeriodo);

    auto* cartoes = new QGridLayout;
    cartoes->addWidget(CriaCartao(pnPrincipal, "lblTotalTaxas", QStringLiteral("Total de Taxas"), QString(), lblTotalTaxas),
                       0, 0);
    cartoes->addWidget(
        CriaCartao(pnPrincipal, "lblQtdeAtendentes", QStringLiteral("Qtde Atendentes"), QString(), lblQtdeAtendentes), 0, 1);
    cartoes->addWidget(
        CriaCartao(pnPrincipal, "lblMedia", QStringLiteral("Média de Taxa (por Atendente)"), QString(), lblMedia), 0, 2);
    topo->addLayout(cartoes, 1);

    // 35 columns: 0 the tick, 1 the name, 2 to 32 the days, 33 the total and 34 the status. Day n
    // sits in column kColunaDia1 + n - 1, so day 15 is column 16. The literal 34 and 35 used here
    // and in mostra must change along with the two constants.
    cxGrid1 = new QTableWidget(0, 35, pnPrincipal);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    QStringList cab = {QStringLiteral("[X]"), QStringLiteral("Atendente")};
    // Two digits padded with zero: 1 gives "01", 31 gives "31". The 31 columns exist whatever the
    // month; mostra leaves the surplus ones blank.
    for (int d = 1; d <= 31; ++d) cab << QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
    cab << QStringLiteral("Total 10%") << QStringLiteral("status");
    cxGrid1->setHorizontalHeaderLabels(cab);
    // Keeps the status in the row without showing it; Exportar leaves it out as well, since its
    // columns end at kColunaTotal.
    cxGrid1->setColumnHidden(34, true);
    cxGrid1->setColumnWidth(0, 34);
    cxGrid1->setColumnWidth(1, 150);
    for (int c = kColunaDia1; c < kColunaTotal; ++c) cxGrid1->setColumnWidth(c, 62);
    cxGrid1->setColumnWidth(kColunaTotal, 90);
    // Must come after setHorizontalHeaderLabels, which creates the header items; before it,
    // horizontalHeaderItem returns null.
    cxGrid1->horizontalHeaderItem(kColunaTotal)->setBackground(ui::EstiloGrade::CabecalhoAzul());
    cxGrid1->verticalHeader()->setDefaultSectionSize(28);
    raiz->addWidget(cxGrid1, 3);
    auto* legenda = new QLabel(QStringLiteral("  Atendente INATIVO  "), pnPrincipal);
    legenda->setObjectName(QStringLiteral("lblLegenda"));
    legenda->setStyleSheet(QStringLiteral("background: #FF6464;"));
    raiz->addWidget(legenda, 0, Qt::AlignLeft);

    auto* baixo = new QHBoxLayout;
    raiz->addLayout(baixo, 2);
    auto* esquerda = new QVBoxLayout;
    grdTaxa = new QTableWidget(0, 3, pnPrincipal);
    grdTaxa->setObjectName(QStringLiteral("grdTaxa"));
    grdTaxa->setHorizontalHeaderLabels({QStringLiteral("Atendente"), QStringLiteral("Total Período"), QStringLiteral("Valor Rateio")});
    grdTaxa->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grdTaxa->setEditTriggers(QAbstractItemView::NoEditTriggers);
    esquerda->addWidget(grdTaxa, 1);
    Label8 = new QLabel(QStringLiteral("* Atendentes \"desmarcados\" não participam do rateio, porém os valores das taxas entram "
                                       "na totalização."),
                        pnPrincipal);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label8->setWordWrap(true);
    Label8->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the click on the note is caught in eventFilter and leads
    // to the same method as btRecalcular.
    Label8->installEventFilter(this);
    btRecalcular = new QPushButton(QStringLiteral("Recalcular Valor Rateio"), pnPrincipal);
    btRecalcular->setObjectName(QStringLiteral("btRecalcular"));
    btRecalcular->setFlat(true);
    btRecalcular->setStyleSheet(QStringLiteral("color: #1F4E8C; text-decoration: underline;"));
    esquerda->addWidget(Label8);
    esquerda->addWidget(btRecalcular, 0, Qt::AlignLeft);
    baixo->addLayout(esquerda, 1);
    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("Gráfico de Taxa por Atendente no Período"));
    // The chart owns the series; m_pizza is a borrowed pointer that mostra uses to replace the
    // slices, and it must not be deleted here.
    m_pizza = new QPieSeries(chart);
    chart->addSeries(m_pizza);
    chart->legend()->setAlignment(Qt::AlignBottom);
    grafico = new QChartView(chart, pnPrincipal);
    grafico->setObjectName(QStringLiteral("grafico"));
    grafico->setRenderHint(QPainter::Antialiasing);
    grafico->setMinimumHeight(200);
    baixo->addWidget(grafico, 1);

    btCancelar = CriaBotao(QStringLiteral("btCancelar"), QStringLiteral("Sair"), QStringLiteral("✕"));
    btExportar = CriaBotao(QStringLiteral("AdvGlowButton1"), QStringLiteral("Exportar para Excel"), QStringLiteral("▤"));
    // In the button bar, so that the filter row fits a 1024-pixel screen.
    btPesquisar = CriaBotao(QStringLiteral("btPesquisar"), QStringLiteral("Gerar Relatório"), QStringLiteral("⟳"));
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Exportar has no try block of its own, unlike the search and the recalculation, which report
    // their exceptions themselves; that is why this one goes through ExecutaManipulador.
    connect(btExportar, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { Exportar(); }); });
    connect(btPesquisar, &QPushButton::clicked, this, [this] { btPesquisarClick(); });
    connect(btRecalcular, &QPushButton::clicked, this, [this] { Label8Click(); });
    // Has to stay last: it writes to both grids, the pie and the cards, which must all exist by
    // now. With the empty report it leaves the grids without rows.
    mostra();
}

TfrmTaxaServicoDetalhada::~TfrmTaxaServicoDetalhada() = default;

void TfrmTaxaServicoDetalhada::showEvent(QShowEvent* e) {
    ui::TfrmModelo::showEvent(e);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Skipping them keeps the month and year the user has chosen.
    if (!e->spontaneous()) FormShow();
}

// Reacts to the release of any mouse button over the note. Returning true ends the event here, so
// the label does not process it; other events go on to the base class.
bool TfrmTaxaServicoDetalhada::eventFilter(QObject* o, QEvent* e) {
    if (o == Label8 && e->type() == QEvent::MouseButtonRelease) {
        Label8Click();
        return true;
    }
    return ui::TfrmModelo::eventFilter(o, e);
}

// The combo counts from 0 and QDate from 1: in March, month() is 3 and index 2 selects "03 -
// Março". btPesquisarClick adds the 1 back. The hours and the two check boxes are left as they
// are.
void TfrmTaxaServicoDetalhada::FormShow() {
    const QDate hoje = QDate::currentDate();
    edAno->setText(QString::number(hoje.year()));
    cbMes->setCurrentIndex(hoje.month() - 1);
}

// Collects the inputs into a filter, generates the report and redraws. An invalid year stops it
// before m_relatorio is touched, so the figures on screen stay valid; a failure later on goes
// through mostra first.
void TfrmTaxaServicoDetalhada::btPesquisarClick() {
    TFiltroTaxaServico f;
    try {
        f.ano = TTaxaServicoDetalhada::LeAno(edAno->text());
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return;
    }
    f.mes = cbMes->currentIndex() + 1;
    f.horaInicial = tmHoraInicial->time();
    f.horaFinal = tmHoraFinal->time();
    f.somenteComTaxa = ckSomenteComTaxa->isChecked();
    f.somenteAtivos = ckSomenteAtivos->isChecked();
    // Company and rate do not come from the screen: they are read at each search, from the session
    // and from TdmTaxaServico.
    f.empresa = DadosSessao().iEmp;
    f.taxa = TdmTaxaServico::ToTaxaServico();
    try {
        TDialogMessage::ShowWaitMessage(QStringLiteral("Processando ..."), [&] { m_relatorio.Gera(f); });
    } catch (const Exception& e) {
        // Gera may have changed m_relatorio before it threw. Redrawing brings the rows back in
        // step with the list, on which leMarcas relies when it pairs them by index.
        mostra();
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return;
    }
    mostra();
    if (m_relatorio.Atendentes().isEmpty())
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Não existem registros no Período !"));
}

// Copies the ticks into m_relatorio; Atendentes() gives a reference, so the change lands in the
// report itself. The loop ends with the list and thus never reaches the two summary rows below the
// waiters. A row without a tick cell keeps its previous mark.
void TfrmTaxaServicoDetalhada::leMarcas() {
    QList<TAtendenteTaxa>& as = m_relatorio.Atendentes();
    for (int r = 0; r < as.size() && r < cxGrid1->rowCount(); ++r)
        if (QTableWidgetItem* i = cxGrid1->item(r, 0)) as[r].selecionado = i->checkState() == Qt::Checked;
}

void TfrmTaxaServicoDetalhada::Label8Click() {
    // The split of the month shown, whatever month the inputs hold now.
    try {
        // The ticks must be read before Recalcula, which otherwise would split by the marks of the
        // previous run.
        TDialogMessage::ShowWaitMessage(QStringLiteral("Processando Rateio por dia ..."), [&] {
            leMarcas();
            m_relatorio.Recalcula();
        });
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return;
    }
    mostra();
}

// Rebuilds the whole display from m_relatorio, creating new cells each time. The ticks are redrawn
// from selecionado, so a tick changed by the user is lost unless leMarcas has stored it first.
void TfrmTaxaServicoDetalhada::mostra() {
    const QList<TAtendenteTaxa>& as = m_relatorio.Atendentes();
    const int dias = m_relatorio.Dias();
    // Two extra rows for the day sums and the split: 3 waiters give 5 rows, with the summaries in
    // rows 3 and 4. An empty report gets no summary rows.
    cxGrid1->setRowCount(as.isEmpty() ? 0 : as.size() + 2);
    // Text of a day, d counting from 0. It is blank past the end of the month, past the end of the
    // vector, and for amounts that are not positive. In a month of 28 days, d = 28 to 30 stay
    // blank, which are columns 30 to 32.
    const auto dia = [dias](const QVector<double>& v, int d) {
        return d < dias && d < v.size() && v[d] > 0 ? dinheiro(v[d]) : QString();
    };
    for (int r = 0; r < as.size(); ++r) {
        const TAtendenteTaxa& a = as[r];
        auto* marca = new QTableWidgetItem;
        // Enabled and checkable but neither editable nor selectable, so the cell serves just for
        // ticking.
        marca->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        marca->setCheckState(a.selecionado ? Qt::Checked : Qt::Unchecked);
        cxGrid1->setItem(r, 0, marca);
        cxGrid1->setItem(r, 1, item(a.nome));
        // Blank days get a cell too: the colouring below dereferences item(r, c) for all 35
        // columns without testing for null.
        for (int d = 0; d < 31; ++d) cxGrid1->setItem(r, kColunaDia1 + d, item(dia(a.dias, d), true));
        cxGrid1->setItem(r, kColunaTotal, item(dinheiro(a.total), true));
        cxGrid1->setItem(r, 34, item(QString::number(a.status)));
        // Status 3 marks the row in red, matching the "Atendente INATIVO" legend under the grid.
        if (a.status == 3)
            for (int c = 0; c < 35; ++c) cxGrid1->item(r, c)->setBackground(ui::EstiloGrade::FundoVermelho());
    }
    if (!as.isEmpty()) {
        // s is the row of the day sums and v the row of the split, directly after the last waiter.
        const int s = as.size(), v = s + 1;
        cxGrid1->setItem(s, 0, item(QString()));
        cxGrid1->setItem(s, 1, item(QStringLiteral("Soma do Dia")));
        cxGrid1->setItem(v, 0, item(QString()));
        cxGrid1->setItem(v, 1, item(QStringLiteral("Valor Rateio")));
        for (int d = 0; d < 31; ++d) {
            cxGrid1->setItem(s, kColunaDia1 + d, item(dia(m_relatorio.SomaDoDia(), d), true));
            cxGrid1->setItem(v, kColunaDia1 + d, item(dia(m_relatorio.Rateio(), d), true));
        }
        cxGrid1->setItem(s, kColunaTotal, item(dinheiro(m_relatorio.TotalTaxa()), true));
        cxGrid1->setItem(v, kColunaTotal, item(QString()));
        cxGrid1->setItem(s, 34, item(QStringLiteral("3")));
        cxGrid1->setItem(v, 34, item(QStringLiteral("5")));
        QFont negrito = cxGrid1->font();
        negrito.setBold(true);
        for (int c = 0; c < 35; ++c) {
            cxGrid1->item(s, c)->setBackground(QColor(0xEF, 0xF4, 0x0F));
            cxGrid1->item(v, c)->setBackground(QColor(0x35, 0x53, 0x6A));
            cxGrid1->item(v, c)->setForeground(Qt::white);
            cxGrid1->item(v, c)->setFont(negrito);
        }
    }
    grdTaxa->setRowCount(as.size());
    // The slices are appended below, so without this each redraw would add the waiters to the pie
    // again.
    m_pizza->clear();
    for (int r = 0; r < as.size(); ++r) {
        grdTaxa->setItem(r, 0, item(as[r].nome));
        grdTaxa->setItem(r, 1, item(dinheiro(as[r].total), true));
        grdTaxa->setItem(r, 2, item(dinheiro(as[r].rateio), true));
        // Waiters without a positive total stay in grdTaxa but get no slice.
        if (as[r].total > 0)
            m_pizza->append(as[r].nome + QStringLiteral(" ") + Relatorio::Formatar(as[r].total, QStringLiteral("R$ #,###.00")),
                            as[r].total);
    }
    lblTotalTaxas->setText(dinheiro(m_relatorio.TotalTaxa()));
    // Padded to two digits: 3 waiters show as "03", 12 as "12".
    lblQtdeAtendentes->setText(QStringLiteral("%1").arg(as.size(), 2, 10, QLatin1Char('0')));
    lblMedia->setText(dinheiro(m_relatorio.Media()));
}

// Asks, takes a file name, builds the table in memory and writes it. Refusing the question or
// giving no name leaves without a message.
void TfrmTaxaServicoDetalhada::Exportar() {
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja exportar os dados para o formato Excel ?")) !=
        Dialog::Sistema::mrYes)
        return;
    QString arquivo = TSaidasGrade::EscolheArquivo(this);
    if (arquivo.isEmpty()) return;
    // The test ignores case, so "taxas.XLS" is kept while "taxas" becomes "taxas.xls".
    if (!arquivo.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive)) arquivo += QStringLiteral(".xls");
    // The day grid's shown columns, the amounts as numbers.
    ui::TTabelaGrade t;
    t.Titulo = windowTitle();
    // Columns 1 to 33, which leaves out the tick and the status. Each line built below must supply
    // the same 33 entries: the name, 31 days and the total.
    for (int c = 1; c <= kColunaTotal; ++c) {
        t.Cabecalhos << cxGrid1->horizontalHeaderItem(c)->text();
        t.Larguras << cxGrid1->columnWidth(c);
        t.Direita << (c > 1);
    }
    const QList<TAtendenteTaxa>& as = m_relatorio.Atendentes();
    // Adds one line to Textos and Valores in parallel, the formatted text and the raw value of
    // each cell; both lists must keep the same length and order.
    const auto linha = [&](const QString& nome, const QVector<double>& dias, const QVariant& total) {
        QStringList textos{nome};
        QVariantList valores{nome};
        for (int d = 0; d < 31; ++d) {
            const bool tem = d < dias.size() && dias[d] > 0;
            textos << (tem ? dinheiro(dias[d]) : QString());
            // Rounded to cents so that the number agrees with its text: 10.126 becomes 1013 / 100
            // = 10.13. A day without an amount is an invalid QVariant, not a zero.
            valores << (tem ? QVariant(std::round(dias[d] * 100) / 100) : QVariant());
        }
        textos << (total.isValid() ? dinheiro(total.toDouble()) : QString());
        valores << total;
        t.Textos << textos;
        t.Valores << valores;
    };
    for (const TAtendenteTaxa& a : as) linha(a.nome, a.dias, a.total);
    if (!as.isEmpty()) {
        linha(QStringLiteral("Soma do Dia"), m_relatorio.SomaDoDia(), m_relatorio.TotalTaxa());
        // The split has no total in the grid either; the invalid QVariant gives an empty text and
        // no value.
        linha(QStringLiteral("Valor Rateio"), m_relatorio.Rateio(), QVariant());
    }
    TDialogMessage::ShowWaitMessage(QStringLiteral("Exportando ..."), [&] { ui::ExportaTabelaPlanilha(t, arquivo); });
    // Reached only if the export did not throw.
    TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Exportado com sucesso !"));
}

}  // namespace zunfo::reports
