/*
 * Lets the user pick a report from a searchable tree, set its filters and run it. The constructor
 * builds the widgets, loads the categories, opens the catalogue and fills the tree; typing in the
 * search box fills the tree again. Each report row stores its index into m_catalogo.Itens(),
 * through which CodigoAtual and tvRelatorioCellClick find the report. Confirming sends the code
 * and the collected filters to ExecutaRelatorio, and a finished report goes to an output function.
 * That function and the cash printer's name are shared by the forms of the process and are set
 * through static methods.
 */
#include "reports/forms/uRelatorioVendasForm.h"

#include "reports/forms/uGraficosVendasForms.h"

#include "ui/uFormHelpers.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uMainDatabase.h"
#include "core/uSessao.h"
#include "platform/forms/uVisualizaRelatorio.h"
#include "platform/report/uRelatorio.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zunfo::reports {

using Dialog::Sistema::TDialog;

namespace {

// A static inside a function is created on first use, so the name can be set before a form exists
// and does not depend on the order in which globals are initialised.
QString& impressoraCaixa() {
    static QString nome;
    return nome;
}

// An empty printer name opens the preview; a name prints straight to that printer. The report
// pointer is dereferenced without a test, so this may only be called for an execution that carries
// a report.
void saidaPadrao(const TExecucaoRelatorio& e, QWidget* pai) {
    if (e.impressora.isEmpty()) TfrmVisualizaRelatorio::Mostrar(*e.relatorio, pai);
    else e.relatorio->Imprimir(e.impressora);
}

// Holds the current output function, starting with saidaPadrao, and returns a reference so that
// SetSaida can replace it.
TfrmRelatorioVendas::TSaida& saida() {
    static TfrmRelatorioVendas::TSaida s = saidaPadrao;
    return s;
}


}  // namespace

// An empty function restores the default output, so saida() always has something to call. The
// change also applies to forms that are already open.
void TfrmRelatorioVendas::SetSaida(TSaida s) { saida() = s ? std::move(s) : TSaida(saidaPadrao); }
// Filtros reads the name at each confirmation, so a new printer takes effect without reopening the
// form.
void TfrmRelatorioVendas::SetImpressoraCaixa(const QString& nome) { impressoraCaixa() = nome; }

TfrmRelatorioVendas::TfrmRelatorioVendas(QWidget* sender, int i_relatorio)
    : ui::TfrmModelo(sender), m_catalogo(i_relatorio) {
    setObjectName(QStringLiteral("frmRelatorioVendas"));
    setWindowTitle(QStringLiteral("Relatórios de Vendas e Caixa"));
    resize(1000, 640);

    auto* raiz = new QVBoxLayout(pnPrincipal);
    auto* banner = new QLabel(QStringLiteral("RELATÓRIOS DO SISTEMA"), pnPrincipal);
    banner->setObjectName(QStringLiteral("lblBanner"));
    banner->setAlignment(Qt::AlignCenter);
    banner->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: bold; padding: 6px;"));
    raiz->addWidget(banner);

    auto* corpo = new QHBoxLayout;
    // The stretch factors share the width 3 to 2 between the tree and the filters.
    raiz->addLayout(corpo, 1);

    auto* esquerda = new QVBoxLayout;
    edtPesquisa = new QLineEdit(pnPrincipal);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    edtPesquisa->setPlaceholderText(QStringLiteral("Pesquisar por Código ou Nome do relatório"));
    edtPesquisa->setToolTip(edtPesquisa->placeholderText());
    edtPesquisa->setMinimumHeight(36);
    esquerda->addWidget(edtPesquisa);
    tvRelatorio = new QTreeWidget(pnPrincipal);
    tvRelatorio->setObjectName(QStringLiteral("tvRelatorio"));
    tvRelatorio->setColumnCount(2);
    tvRelatorio->setHeaderHidden(true);
    tvRelatorio->setColumnWidth(0, 110);
    tvRelatorio->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvRelatorio->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvRelatorio->setUniformRowHeights(true);
    tvRelatorio->setStyleSheet(QStringLiteral("QTreeWidget::item { min-height: 30px; }"));
    esquerda->addWidget(tvRelatorio, 1);
    corpo->addLayout(esquerda, 3);

    auto* direita = new QVBoxLayout;
    gbPeriodo = new QGroupBox(QStringLiteral("Período entre Datas"), pnPrincipal);
    gbPeriodo->setObjectName(QStringLiteral("gbPeriodo"));
    auto* gp = new QGridLayout(gbPeriodo);
    dtpDataInicial = new QDateTimeEdit(gbPeriodo);
    dtpDataFinal = new QDateTimeEdit(gbPeriodo);
    for (QDateTimeEdit* d : {dtpDataInicial, dtpDataFinal}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
        d->setMinimumHeight(34);
    }
    dtpDataInicial->setObjectName(QStringLiteral("dtpDataInicial"));
    dtpDataFinal->setObjectName(QStringLiteral("dtpDataFinal"));
    gp->addWidget(new QLabel(QStringLiteral("Início"), gbPeriodo), 0, 0);
    gp->addWidget(dtpDataInicial, 0, 1);
    gp->addWidget(new QLabel(QStringLiteral("Fim"), gbPeriodo), 1, 0);
    gp->addWidget(dtpDataFinal, 1, 1);
    gp->addWidget(CriaBotoesPeriodo(gbPeriodo, dtpDataInicial, dtpDataFinal), 2, 0, 2, 2);
    direita->addWidget(gbPeriodo);

    gbCategoria = new QGroupBox(QStringLiteral("Categoria"), pnPrincipal);
    gbCategoria->setObjectName(QStringLiteral("gbCategoria"));
    auto* gc = new QVBoxLayout(gbCategoria);
    cbFiltroCategoria = new QComboBox(gbCategoria);
    cbFiltroCategoria->setObjectName(QStringLiteral("cbFiltroCategoria"));
    cbFiltroCategoria->setMinimumHeight(34);
    gc->addWidget(cbFiltroCategoria);
    direita->addWidget(gbCategoria);

    QStringList canais;
    // The radio buttons follow the order of CanaisFiltro(), so reordering that list also changes
    // the order on screen.
    for (const TCanalFiltro& c : CanaisFiltro()) canais << c.legenda;
    rgFiltro = ui::CriaRadios(QStringLiteral("Filtrar por"), canais, 3, rgFiltroBotoes, pnPrincipal);
    rgFiltro->setObjectName(QStringLiteral("rgFiltro"));
    direita->addWidget(rgFiltro);
    gbImpressora = ui::CriaRadios(QStringLiteral("Impressora"), {QStringLiteral("Gráfica A4"), QStringLiteral("Térmica (bobina)")},
                          2, gbImpressoraBotoes, pnPrincipal);
    gbImpressora->setObjectName(QStringLiteral("gbImpressora"));
    direita->addWidget(gbImpressora);
    direita->addStretch(1);
    corpo->addLayout(direita, 2);

    btCancelar = CriaBotao(QStringLiteral("btCancelar"), QStringLiteral("Sair"), QString());
    btConfirma = CriaBotao(QStringLiteral("btConfirma"), QStringLiteral("Pré-Visualizar"), QString());
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btConfirma, &QPushButton::clicked, this, &TfrmRelatorioVendas::btConfirmaClick);
    connect(edtPesquisa, &QLineEdit::textChanged, this, &TfrmRelatorioVendas::edtPesquisaChange);
    connect(tvRelatorio, &QTreeWidget::itemClicked, this, &TfrmRelatorioVendas::tvRelatorioCellClick);

    const TPeriodo hoje = PeriodoDoBotao(TBotaoPeriodo::Hoje, QDate::currentDate());
    // The form opens on the current month up to today: on 17 May the period starts on 1 May at
    // 00:00 and ends on the 17th.
    dtpDataInicial->setDateTime(QDateTime(QDate(hoje.inicio.date().year(), hoje.inicio.date().month(), 1), QTime(0, 0)));
    dtpDataFinal->setDateTime(hoje.fim);

    // "(TODAS)" first, then the company's categories; each value is the code as text.
    cbFiltroCategoria->addItem(QStringLiteral("(TODAS)"), QString());
    QSqlQuery q(MainDatabase());
    q.prepare(QStringLiteral("select cat_001, cat_002 from categoria where emp_001 = :emp"));
    q.bindValue(QStringLiteral(":emp"), DadosSessao().iEmp);
    // Throwing here ends the constructor, so a failed category query leaves no form at all rather
    // than one with a partial list.
    if (!q.exec()) throw EDatabaseError(q.lastError().text());
    while (q.next()) cbFiltroCategoria->addItem(q.value(1).toString(), q.value(0).toString());

    // The catalogue has to be open before the tree is filled, because PreencheCatalogo reads its
    // items and its current report.
    m_catalogo.Abre();
    PreencheCatalogo();
}

// Rebuilds the whole tree from the catalogue and the search text, trying to keep the selected
// report selected.
void TfrmRelatorioVendas::PreencheCatalogo() {
    // Must be read before clear(), which removes the current item. With no report selected, the
    // catalogue's current one is used, and 0 if there is none.
    const int atual = CodigoAtual() > 0 ? CodigoAtual() : (m_catalogo.Atual() ? m_catalogo.Atual()->codigo : 0);
    tvRelatorio->clear();
    const QString texto = edtPesquisa->text();
    QTreeWidgetItem* grupo = nullptr;
    QTreeWidgetItem* selecionar = nullptr;
    QTreeWidgetItem* primeiro = nullptr;
    for (int i = 0; i < m_catalogo.Itens().size(); ++i) {
        const TItemRelatorio& r = m_catalogo.Itens()[i];
        if (!TRelatorioVendas::Corresponde(r, texto)) continue;
        // A heading is opened whenever the group differs from that of the last matching report.
        // Reports of a group must therefore be adjacent in the catalogue: groups A, A, B give two
        // headings, but A, B, A would give three. Groups without a match get none.
        if (!grupo || grupo->text(0) != r.grupo) {
            grupo = new QTreeWidgetItem(tvRelatorio, {r.grupo});
            QFont f = grupo->font(0);
            f.setBold(true);
            grupo->setFont(0, f);
            // Spanning works only on an item already in the tree, which the constructor with
            // tvRelatorio as parent ensures.
            grupo->setFirstColumnSpanned(true);
            // Enabled but not selectable, so a heading can be folded but not chosen as a report.
            grupo->setFlags(Qt::ItemIsEnabled);
        }
        auto* item = new QTreeWidgetItem(grupo, {QString::number(r.codigo), r.nome});
        // Stores the index in Itens(), not the report code. It counts skipped reports too, so it
        // stays right while a search hides some. If the catalogue's items change, the tree must be
        // filled again.
        item->setData(0, Qt::UserRole, i);
        if (!primeiro) primeiro = item;
        // If a code occurs more than once, the first match is the one selected.
        if (r.codigo == atual && !selecionar) selecionar = item;
    }
    tvRelatorio->expandAll();
    // With no match, a disabled row carries the message and nothing becomes current, so
    // CodigoAtual returns 0.
    if (!primeiro) {
        auto* vazio = new QTreeWidgetItem(tvRelatorio, {QStringLiteral("Nenhum registro encontrado")});
        vazio->setFirstColumnSpanned(true);
        vazio->setFlags(Qt::NoItemFlags);
        return;
    }
    // When the search hides the former report, the first match takes its place.
    tvRelatorio->setCurrentItem(selecionar ? selecionar : primeiro);
}

// Returns 0 when no row is current or the row is a heading, which carries no index. The validity
// test matters because an absent value would convert to index 0 and pass for the first report.
int TfrmRelatorioVendas::CodigoAtual() const {
    const QTreeWidgetItem* it = tvRelatorio->currentItem();
    if (!it || !it->data(0, Qt::UserRole).isValid()) return 0;
    return m_catalogo.Itens()[it->data(0, Qt::UserRole).toInt()].codigo;
}

TFiltrosRelatorio TfrmRelatorioVendas::Filtros() const {
    TFiltrosRelatorio f;
    // Only the dates of the editors count; their times are replaced so that both end days are
    // covered whole. A period of 01/05 to 17/05 runs from 00:00:00 on the 1st to 23:59:59 on the
    // 17th.
    f.inicio = QDateTime(dtpDataInicial->date(), QTime(0, 0, 0));
    f.fim = QDateTime(dtpDataFinal->date(), QTime(23, 59, 59));
    // The combo box keeps the category code as text, so "12" becomes 12, and text that is not a
    // number becomes 0.
    f.categoria = cbFiltroCategoria->currentData().toString().toInt();
    // checkedId is -1 when no button of the group is checked.
    f.canal = rgFiltroBotoes->checkedId();
    f.impressora = gbImpressoraBotoes->checkedId();
    f.empresa = DadosSessao().iEmp;
    f.impressoraCaixa = impressoraCaixa();
    return f;
}

void TfrmRelatorioVendas::edtPesquisaChange() { PreencheCatalogo(); }

// Enables only the filter boxes the clicked report uses. Disabled boxes keep their values, and
// Filtros still passes them on. A click on a heading leaves the boxes as they were.
void TfrmRelatorioVendas::tvRelatorioCellClick() {
    const QTreeWidgetItem* it = tvRelatorio->currentItem();
    if (!it || !it->data(0, Qt::UserRole).isValid()) return;
    const TItemRelatorio& r = m_catalogo.Itens()[it->data(0, Qt::UserRole).toInt()];
    gbPeriodo->setEnabled(r.filtroData);
    gbCategoria->setEnabled(r.filtroCategoria);
    rgFiltro->setEnabled(r.filtroCanal);
    gbImpressora->setEnabled(r.filtroImpressao);
}

// Reads today's date at each call, so a form left open past midnight uses the new day.
void TfrmRelatorioVendas::AplicaPeriodo(TBotaoPeriodo botao) {
    const TPeriodo p = PeriodoDoBotao(botao, QDate::currentDate());
    dtpDataInicial->setDateTime(p.inicio);
    dtpDataFinal->setDateTime(p.fim);
}

// Validation is left to ExecutaRelatorio, which also receives code 0 when no report is selected.
// Its situation decides what the user sees: a message in two severities, nothing for Ignorado, or
// the output. Only Pronto may reach saida(), since the default output needs the report to exist.
void TfrmRelatorioVendas::btConfirmaClick() {
    const TExecucaoRelatorio e = ExecutaRelatorio(CodigoAtual(), Filtros());
    switch (e.situacao) {
    case TExecucaoRelatorio::NaoEncontrado: TDialog::Danger(QStringLiteral("ALERTA"), e.mensagem); break;
    case TExecucaoRelatorio::Indisponivel:
    case TExecucaoRelatorio::SemDados: TDialog::Warning(QStringLiteral("ALERTA"), e.mensagem); break;
    case TExecucaoRelatorio::Ignorado: break;
    case TExecucaoRelatorio::Pronto: saida()(e, this); break;
    }
}

void TfrmRelatorioVendas::showEvent(QShowEvent* e) {
    ui::TfrmModelo::showEvent(e);
    // Puts the keyboard in the tree on each show, so the arrow keys move through the reports at
    // once.
    tvRelatorio->setFocus();
}

}  // namespace zunfo::reports
