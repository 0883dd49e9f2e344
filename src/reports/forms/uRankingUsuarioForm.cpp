/*
 * Ranks users by sales over a period and a set of sales channels, with four charts, summary cards
 * and a panel on one user's products, categories and history. The constructor registers each chart
 * by name, and the other methods look charts up by that name. Showing the form loads the users and
 * sets the current month. A search checks the selection, turns the widgets into a TFiltroRanking,
 * queries TRankingUsuario and passes the figures to pizza and barras. A click on a grid row does
 * the same for one user and fills the product tree, which the export reads instead of querying
 * again.
 */
#include "reports/forms/uRankingUsuarioForm.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QPieSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cmath>

#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uSessao.h"
#include "platform/report/uRelatorio.h"
#include "reports/forms/uGraficosVendasForms.h"
#include "reports/forms/uRelatoriosGradeForms.h"
#include "reports/uRelatorioVendas.h"
#include "ui/uFormHelpers.h"
#include "ui/uImpressaoGrade.h"

namespace zunfo::reports {

using Classe::Dialog::Message::TDialogMessage;
using Dialog::Sistema::TDialog;

namespace {

// Bar colour of the history chart; the other bar charts pass an invalid QColor and keep the colour
// of the chart theme.
const QColor kLaranja(0xFF, 0x80, 0x00);

QString dinheiro(double v) { return Relatorio::Formatar(v, QStringLiteral("R$ ##,##0.00")); }

// Adds a tick box to a grid three columns wide, filled row by row: posicao 4 goes to row 4 / 3 =
// 1, column 4 % 3 = 1. The texts are UTF-8 because some carry accents, while the object names are
// plain Latin-1.
QCheckBox* caixa(QWidget* pai, QGridLayout* l, int posicao, const char* nome, const char* texto, bool marcado) {
    auto* c = new QCheckBox(QString::fromUtf8(texto), pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setChecked(marcado);
    c->setMinimumHeight(30);
    l->addWidget(c, posicao / 3, posicao % 3);
    return c;
}

}  // namespace

// Builds all widgets first and connects the signals last, so the handlers find their widgets in
// place. No data is read here: the user list and the dates are filled in showEvent, and the charts
// stay empty until a search.
TfrmRankinkUsuario::TfrmRankinkUsuario(QWidget* sender) : ui::TfrmModelo(sender) {
    setObjectName(QStringLiteral("frmRankinkUsuario"));
    setWindowTitle(QStringLiteral(":: Ranking de Venda por Usuário ::"));
    ui::AjustaTamanho(this, 1366, 768);
    pnPrincipal->setStyleSheet(QStringLiteral("QWidget { background: #202428; color: #E8E8E8; } "
                                              "QGroupBox { border: 1px solid #404850; margin-top: 14px; } "
                                              "QGroupBox::title { subcontrol-origin: margin; left: 6px; } "
                                              "QPushButton { background: #30363C; border: 1px solid #505860; padding: 4px; } "
                                              // on the dark panel a box must stand out, ticked or not
                                              "QCheckBox::indicator { width: 15px; height: 15px; background: #FFFFFF; "
                                              "border: 1px solid #A0A0A0; } "
                                              "QCheckBox::indicator:checked { background: #FF8000; border: 2px solid #FFFFFF; }"));
    auto* raiz = new QVBoxLayout(pnPrincipal);
    auto* topo = new QHBoxLayout;
    raiz->addLayout(topo);

    auto* gbCanais = new QGroupBox(QStringLiteral("Canais de Venda"), pnPrincipal);
    auto* lc = new QGridLayout(gbCanais);
    ckMesa = caixa(gbCanais, lc, 0, "ckMesa", "Mesa", true);
    ckComanda = caixa(gbCanais, lc, 1, "ckComanda", "Comanda", true);
    ckPDV = caixa(gbCanais, lc, 2, "ckPDV", "PDV", false);
    ckBalcao = caixa(gbCanais, lc, 3, "ckBalcao", "Balcão", false);
    ckDelivery = caixa(gbCanais, lc, 4, "ckDelivery", "Delivery", false);
    ckbTodosCanais = caixa(gbCanais, lc, 5, "ckbTodosCanais", "Todos", false);
    topo->addWidget(gbCanais);

    auto* gbPeriodo = new QGroupBox(QStringLiteral("Período (Data de Lançamento)"), pnPrincipal);
    auto* gp = new QGridLayout(gbPeriodo);
    dtpInicio = new QDateEdit(gbPeriodo);
    dtpInicio->setObjectName(QStringLiteral("dtpInicio"));
    dtpFim = new QDateEdit(gbPeriodo);
    dtpFim->setObjectName(QStringLiteral("dtpFim"));
    for (QDateEdit* d : {dtpInicio, dtpFim}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setMinimumHeight(30);
    }
    gp->addWidget(new QLabel(QStringLiteral("Início"), gbPeriodo), 0, 0);
    gp->addWidget(dtpInicio, 0, 1);
    gp->addWidget(new QLabel(QStringLiteral("Fim"), gbPeriodo), 0, 2);
    gp->addWidget(dtpFim, 0, 3);
    const char* botoes[] = {"Mês anterior", "Ontem", "Hoje", "Mês atual"};
    // Runs parallel to botoes: the caption and the period at the same index belong together, so a
    // reordering has to touch both arrays. The index also ends up in the object names, btData0 to
    // btData3.
    const TBotaoPeriodo periodos[] = {TBotaoPeriodo::MesAnterior, TBotaoPeriodo::Ontem, TBotaoPeriodo::Hoje,
                                      TBotaoPeriodo::MesAtual};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(botoes[i]), gbPeriodo);
        b->setObjectName(QStringLiteral("btData%1").arg(i));
        b->setMinimumHeight(30);
        // Copied so that the lambda owns its value; the array and the loop counter are gone by the
        // time the button is clicked.
        const TBotaoPeriodo p = periodos[i];
        connect(b, &QPushButton::clicked, this, [this, p] {
            // Today is read at the click and not when the form is built, so a form left open past
            // midnight still gets the right day. Only the dates are taken over, since the pickers
            // have no time part.
            const TPeriodo r = PeriodoDoBotao(p, QDate::currentDate());
            dtpInicio->setDate(r.inicio.date());
            dtpFim->setDate(r.fim.date());
        });
        gp->addWidget(b, 1 + i / 2, (i % 2) * 2, 1, 2);  // two rows: the filter row fits 1024 pixels
    }
    topo->addWidget(gbPeriodo);

    auto* gbUsuarios = new QGroupBox(QStringLiteral("Filtros Usuários"), pnPrincipal);
    auto* gu = new QGridLayout(gbUsuarios);
    cbUsuario = new QComboBox(gbUsuarios);
    cbUsuario->setObjectName(QStringLiteral("cbUsuario"));
    cbUsuario->setMaxVisibleItems(10);
    cbUsuario->setMinimumHeight(30);
    cbUsuario->setMinimumWidth(200);
    cbUsuario->setPlaceholderText(QStringLiteral("<< Selecionar Usuários >>"));
    // Holds one checkable item per user with the id in Qt::UserRole. The tick state in this model
    // is the only record of which users are selected; Filtro and QtdeAtendentes read it from here.
    usuarios = new QStandardItemModel(cbUsuario);
    cbUsuario->setModel(usuarios);
    ckbConsiderarUsuariosInativos = new QCheckBox(QStringLiteral("Considerar Usuários Inativos"), gbUsuarios);
    ckbConsiderarUsuariosInativos->setObjectName(QStringLiteral("ckbConsiderarUsuariosInativos"));
    ckbSomenteGarcons = new QCheckBox(QStringLiteral("Considerar apenas Usuários \"Garçom\""), gbUsuarios);
    ckbSomenteGarcons->setObjectName(QStringLiteral("ckbSomenteGarcons"));
    ckbSomenteGarcons->setChecked(true);
    Label7 = new QPushButton(QStringLiteral("Analisar Desempenho Individual"), gbUsuarios);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setFlat(true);
    Label7->setStyleSheet(QStringLiteral("color: #FF8000; text-decoration: underline; border: none;"));
    gu->addWidget(cbUsuario, 0, 0);
    gu->addWidget(ckbConsiderarUsuariosInativos, 1, 0);
    gu->addWidget(ckbSomenteGarcons, 2, 0);
    gu->addWidget(Label7, 3, 0);
    topo->addWidget(gbUsuarios);
    btPesquisar = new QPushButton(QStringLiteral("Filtrar Dados"), pnPrincipal);
    btPesquisar->setObjectName(QStringLiteral("btPesquisar"));
    btPesquisar->setMinimumHeight(48);
    topo->addWidget(btPesquisar);

    auto* cartoes = new QHBoxLayout;
    raiz->addLayout(cartoes);
    cartoes->addWidget(CriaCartao(pnPrincipal, "lblTotalVendido", QStringLiteral("Total Vendido"), QStringLiteral("R$ 0,00"),
                                  lblTotalVendido, QStringLiteral("#FF8000")));
    cartoes->addWidget(CriaCartao(pnPrincipal, "lblQtdePedidos", QStringLiteral("Qtde Pedidos"), QStringLiteral("0"),
                                  lblQtdePedidos, QStringLiteral("#FF8000")));
    cartoes->addWidget(CriaCartao(pnPrincipal, "lblTicketMedio", QStringLiteral("Ticket Médio (Pedido)"),
                                  QStringLiteral("R$ 0,00"), lblTicketMedio, QStringLiteral("#FF8000")));
    lblTicketMedio->setToolTip(QStringLiteral("Total Vendido / Qtde Pedidos = Ticket Médio"));
    cartoes->addWidget(CriaCartao(pnPrincipal, "lblUsuariosSelecionados", QStringLiteral("Usuários Selecionados"),
                                  QStringLiteral("0"), lblUsuariosSelecionados, QStringLiteral("#FF8000")));

    auto* corpo = new QWidget(pnPrincipal);
    auto* gc = new QGridLayout(corpo);
    gc->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(corpo, 1);
    // Gives each of the four main charts a wrapper widget of its own with a vertical box layout.
    // criaGrafico remembers that wrapper as the chart's place, and ExpandirGrafico puts the chart
    // back at index 0 of the wrapper's layout when it is collapsed.
    const auto painel = [&](const char* nome, const char* titulo, const char* rodape, int linha, int coluna) {
        auto* p = new QWidget(corpo);
        auto* l = new QVBoxLayout(p);
        l->setContentsMargins(2, 2, 2, 2);
        l->addWidget(criaGrafico(QString::fromLatin1(nome), QString::fromUtf8(titulo), QString::fromUtf8(rodape), p));
        gc->addWidget(p, linha, coluna);
    };
    painel("DBChartTotalVendido", "Total Vendido por Usuário", "* Soma o valor dos itens vendidos por Usuário", 0, 0);
    painel("DBChartQtdePedidos", "Qtde Pedidos por Usuário", "* Um Pedido pode conter várias unds do mesmo Produto", 0, 1);
    painel("DBChartTicketMedio", "Ticket Médio por Usuário", "* Total Vendido por Usuário / Qtde de Pedidos por Usuário", 1, 0);
    painel("DBChartQtdeItens", "Qtde de Itens por Usuário", "* Soma Qtde de Itens (UND, GR e etc) Vendidos ", 1, 1);

    // The individual panel over the charts.
    pnlAnaliseIndividual = new QWidget(corpo);
    // Shares the parent widget with the four main charts, so it can cover them without moving
    // them.
    pnlAnaliseIndividual->setObjectName(QStringLiteral("pnlAnaliseIndividual"));
    pnlAnaliseIndividual->setAutoFillBackground(true);
    auto* li = new QHBoxLayout(pnlAnaliseIndividual);
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(new QLabel(QStringLiteral("Clique no Usuário desejado"), pnlAnaliseIndividual));
    cxGrid1 = new QTableWidget(0, 1, pnlAnaliseIndividual);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->horizontalHeader()->hide();
    cxGrid1->verticalHeader()->hide();
    cxGrid1->horizontalHeader()->setStretchLastSection(true);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->verticalHeader()->setDefaultSectionSize(32);
    esquerda->addWidget(cxGrid1, 1);
    auto* voltar = new QPushButton(QStringLiteral("Voltar"), pnlAnaliseIndividual);
    voltar->setObjectName(QStringLiteral("sImage5"));
    voltar->setMinimumHeight(36);
    esquerda->addWidget(voltar);
    li->addLayout(esquerda, 1);
    auto* meio = new QVBoxLayout;
    lblItensUsuario = new QLabel(QStringLiteral("Selecione um Usuário"), pnlAnaliseIndividual);
    lblItensUsuario->setObjectName(QStringLiteral("lblItensUsuario"));
    meio->addWidget(new QLabel(QStringLiteral("Ranking de Produtos Vendidos do Usuário"), pnlAnaliseIndividual));
    meio->addWidget(lblItensUsuario);
    grdProdutos = new QTreeWidget(pnlAnaliseIndividual);
    grdProdutos->setObjectName(QStringLiteral("grdProdutos"));
    grdProdutos->setHeaderLabels({QStringLiteral("PRODUTO"), QStringLiteral("QTDE"), QStringLiteral("VALOR"), QStringLiteral("CATEGORIA")});
    grdProdutos->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    meio->addWidget(grdProdutos, 1);
    lblRodapeProdutos = new QLabel(pnlAnaliseIndividual);
    lblRodapeProdutos->setObjectName(QStringLiteral("lblRodapeProdutos"));
    meio->addWidget(lblRodapeProdutos);
    auto* acoes = new QHBoxLayout;
    auto* expandir = new QPushButton(QStringLiteral("Expandir/Recolher"), pnlAnaliseIndividual);
    expandir->setObjectName(QStringLiteral("sImage8"));
    auto* exportar = new QPushButton(QStringLiteral("Exportar para Excel"), pnlAnaliseIndividual);
    exportar->setObjectName(QStringLiteral("btnExportarExcel"));
    acoes->addWidget(expandir);
    acoes->addWidget(exportar);
    meio->addLayout(acoes);
    li->addLayout(meio, 2);
    auto* direita = new QVBoxLayout;
    auto* abas = new QHBoxLayout;
    lblGridPizza = new QPushButton(QStringLiteral("Gráfico de Pizza"), pnlAnaliseIndividual);
    lblGridPizza->setObjectName(QStringLiteral("lblGridPizza"));
    lblHistorico = new QPushButton(QStringLiteral("Últimos 13 meses"), pnlAnaliseIndividual);
    lblHistorico->setObjectName(QStringLiteral("lblHistorico"));
    for (QPushButton* b : {lblGridPizza, lblHistorico}) {
        b->setFlat(true);
        abas->addWidget(b);
    }
    direita->addLayout(abas);
    direita->addWidget(criaGrafico(QStringLiteral("DBChartVendasCategoria"), QStringLiteral("Vendas por Categoria"), QString(),
                                   pnlAnaliseIndividual),
                       1);
    direita->addWidget(criaGrafico(QStringLiteral("DBChartFinalizadoCancelado"), QStringLiteral("Itens Finalizados x Cancelados"),
                                   QString(), pnlAnaliseIndividual),
                       1);
    direita->addWidget(criaGrafico(QStringLiteral("DBChartHistorico"), QStringLiteral("Histórico de Vendas"),
                                   QStringLiteral("* Soma dos produtos vendidos nos últimos 13 meses"), pnlAnaliseIndividual),
                       2);
    li->addLayout(direita, 2);
    // Spans the 2 x 2 cells already taken by the four charts. Both occupy the same area, so the
    // stacking order decides what is seen; Label7Click raises the panel whenever it shows it.
    gc->addWidget(pnlAnaliseIndividual, 0, 0, 2, 2);
    pnlAnaliseIndividual->hide();
    // Must come after the three criaGrafico calls of the panel and after both tab buttons exist,
    // because it looks the charts up by name and uses the results without a null check.
    MostraPizzas(true);

    auto* sair = CriaBotao(QStringLiteral("btSair"), QStringLiteral("Sair"), QStringLiteral("✕"));
    connect(sair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btPesquisar, &QPushButton::clicked, this, [this] { btPesquisarClick(); });
    connect(Label7, &QPushButton::clicked, this, [this] { Label7Click(); });
    connect(voltar, &QPushButton::clicked, pnlAnaliseIndividual, &QWidget::hide);
    connect(expandir, &QPushButton::clicked, this, [this] { ExpandirRecolher(); });
    connect(exportar, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { Exportar(); }); });
    connect(lblGridPizza, &QPushButton::clicked, this, [this] { MostraPizzas(true); });
    connect(lblHistorico, &QPushButton::clicked, this, [this] { MostraPizzas(false); });
    // Listens to clicked, which setChecked does not emit, so only a real click on this box copies
    // its state to the five channels.
    connect(ckbTodosCanais, &QCheckBox::clicked, this, [this](bool marcado) {
        for (QCheckBox* c : {ckMesa, ckComanda, ckPDV, ckBalcao, ckDelivery}) c->setChecked(marcado);
    });
    // Both boxes change which users are listed, so a click reloads the list at once. The charts
    // keep their figures until the next search.
    for (QCheckBox* c : {ckbConsiderarUsuariosInativos, ckbSomenteGarcons})
        connect(c, &QCheckBox::clicked, this, [this] { ui::ExecutaManipulador([this] { DoCarregaUsuarios(); }); });
    connect(cxGrid1, &QTableWidget::cellClicked, this, [this](int linha) { ProcessarDadosIndividualmente(linha); });
    connect(cbUsuario, QOverload<int>::of(&QComboBox::activated), this, [this](int linha) { cbUsuarioClickCheck(linha); });
}

TfrmRankinkUsuario::~TfrmRankinkUsuario() = default;

// Builds a chart view with its optional footer and its print and expand buttons, and returns the
// surrounding box for the caller to place in a layout. It files the view, the box and the parent
// under the same name in three maps, so the name has to be unique: a second chart with the same
// name would replace the first one's entries.
QWidget* TfrmRankinkUsuario::criaGrafico(const QString& nome, const QString& titulo, const QString& rodape, QWidget* pai) {
    // The chart with its sub-footer in one box, which is what expands over the form.
    auto* caixaGrafico = new QWidget(pai);
    caixaGrafico->setObjectName(QStringLiteral("caixa_") + nome);
    auto* lg = new QVBoxLayout(caixaGrafico);
    lg->setContentsMargins(0, 0, 0, 0);
    lg->setSpacing(0);
    auto* chart = new QChart;
    chart->setTitle(titulo);
    chart->setTheme(QChart::ChartThemeDark);
    chart->legend()->setAlignment(Qt::AlignRight);
    auto* v = new QChartView(chart, caixaGrafico);
    v->setObjectName(nome);
    v->setRenderHint(QPainter::Antialiasing);
    v->setMinimumHeight(150);
    lg->addWidget(v, 1);
    if (!rodape.isEmpty()) {
        auto* r = new QLabel(rodape, caixaGrafico);
        r->setObjectName(QStringLiteral("rodape_") + nome);
        r->setStyleSheet(QStringLiteral("color: #C0C0C0; font-size: 11px; padding: 2px;"));
        lg->addWidget(r);
    }
    // The layout sits on the chart view itself, so the buttons float over the chart. The stretch
    // pushes them to the right and the top alignment keeps them in the corner. Being children of
    // the view, they can be found from it by object name, as ExpandirGrafico does.
    auto* barra = new QHBoxLayout(v);
    barra->setContentsMargins(4, 4, 4, 4);
    barra->addStretch();
    auto* imprimir = new QPushButton(QStringLiteral("▤"), v);
    imprimir->setObjectName(QStringLiteral("imprimir_") + nome);
    imprimir->setToolTip(QStringLiteral("Imprimir"));
    auto* expandir = new QPushButton(QStringLiteral("⤢"), v);
    expandir->setObjectName(QStringLiteral("expandir_") + nome);
    for (QPushButton* b : {imprimir, expandir}) {
        b->setFixedSize(36, 36);
        barra->addWidget(b, 0, Qt::AlignTop);
    }
    // The name is captured by value because the parameter is a reference that ends with this call,
    // while the button lives as long as the chart view.
    connect(imprimir, &QPushButton::clicked, this, [this, nome] { ui::ExecutaManipulador([this, nome] { ImprimirGrafico(nome); }); });
    connect(expandir, &QPushButton::clicked, this, [this, nome] { ExpandirGrafico(nome); });
    graficos.insert(nome, v);
    m_caixas.insert(nome, caixaGrafico);
    m_lugar.insert(nome, pai);
    return caixaGrafico;
}

void TfrmRankinkUsuario::showEvent(QShowEvent* e) {
    ui::TfrmModelo::showEvent(e);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Without this return, restoring the window would tick all users again and put the
    // dates back to the current month.
    if (e->spontaneous()) return;
    ui::ExecutaManipulador([this] { DoCarregaUsuarios(); });
    const TPeriodo p = PeriodoDoBotao(TBotaoPeriodo::MesAtual, QDate::currentDate());
    dtpInicio->setDate(p.inicio.date());
    dtpFim->setDate(p.fim.date());
}

// An expanded chart box is placed by hand over pnPrincipal and belongs to none of its layouts, so
// it has to be resized here or it would keep the old size.
void TfrmRankinkUsuario::resizeEvent(QResizeEvent* e) {
    ui::TfrmModelo::resizeEvent(e);
    if (!m_expandido.isEmpty()) m_caixas.value(m_expandido)->setGeometry(pnPrincipal->rect());
}

// Rebuilds the combo box model and the grid from one query, in the same order, so row n is the
// same user in both. Every user comes back ticked: a selection made before the reload is lost.
void TfrmRankinkUsuario::DoCarregaUsuarios() {
    const QList<TUsuarioRanking> us =
        TRankingUsuario::Usuarios(ckbConsiderarUsuariosInativos->isChecked(), ckbSomenteGarcons->isChecked());
    usuarios->clear();
    cxGrid1->setRowCount(0);
    for (const TUsuarioRanking& u : us) {
        auto* i = new QStandardItem(u.usuario);
        i->setData(u.id, Qt::UserRole);
        i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        i->setCheckState(Qt::Checked);
        usuarios->appendRow(i);
        const int r = cxGrid1->rowCount();
        cxGrid1->insertRow(r);
        auto* g = new QTableWidgetItem(u.usuario);
        g->setData(Qt::UserRole, u.id);
        // Users with status 3 stand out in white on red, in the grid only; the combo box shows
        // them like the others.
        if (u.status == 3) {
            g->setBackground(QColor(0xFF, 0x00, 0x00));
            g->setForeground(Qt::white);
        }
        cxGrid1->setItem(r, 0, g);
    }
    // The first entry stands for all users and is not counted: 8 entries give 7 users. qMax keeps
    // the count at 0 when the query returns nothing, instead of -1.
    m_totalUsuarios = qMax(0, int(us.size()) - 1);
    lblUsuariosSelecionados->setText(QString::number(m_totalUsuarios));
}

// Row 0 is the entry for all users. The row count is tested first because item(0) is null on an
// empty model.
bool TfrmRankinkUsuario::MarcadoOpcaoTodosUsuarios() const {
    return usuarios->rowCount() > 0 && usuarios->item(0)->checkState() == Qt::Checked;
}

// Toggles the entry at a row of the combo box and keeps row 0 consistent with the rest. Rows
// outside the model, such as -1, are ignored.
void TfrmRankinkUsuario::cbUsuarioClickCheck(int linha) {
    if (linha < 0 || linha >= usuarios->rowCount()) return;
    if (linha == 0) {
        // "(TODOS)" sets every entry, itself included, to the opposite of its state.
        const Qt::CheckState novo = MarcadoOpcaoTodosUsuarios() ? Qt::Unchecked : Qt::Checked;
        for (int r = 0; r < usuarios->rowCount(); ++r) usuarios->item(r)->setCheckState(novo);
        return;
    }
    QStandardItem* i = usuarios->item(linha);
    i->setCheckState(i->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    // Unticking one user also unticks row 0, since the selection is no longer everyone. The
    // reverse is not done: ticking the last missing user leaves row 0 clear, and Filtro then lists
    // all the ids one by one.
    if (i->checkState() == Qt::Unchecked) usuarios->item(0)->setCheckState(Qt::Unchecked);
}

QList<int> TfrmRankinkUsuario::IdsAtendentesMarcados() const {
    QList<int> r;
    // Starts at 1 because row 0 stands for all users and must not reach the filter as a user id.
    for (int i = 1; i < usuarios->rowCount(); ++i)
        if (usuarios->item(i)->checkState() == Qt::Checked) r << usuarios->item(i)->data(Qt::UserRole).toInt();
    return r;
}

// Counts people, not entries. With row 0 ticked the total stored by DoCarregaUsuarios is used,
// which is 0 if the list holds nothing but that entry, so a search then stops with the message
// about users.
int TfrmRankinkUsuario::QtdeAtendentes() const {
    return MarcadoOpcaoTodosUsuarios() ? m_totalUsuarios : int(IdsAtendentesMarcados().size());
}

bool TfrmRankinkUsuario::PossuiCanalMarcado() const {
    for (QCheckBox* c : {ckMesa, ckComanda, ckPDV, ckBalcao, ckDelivery})
        if (c->isChecked()) return true;
    return false;
}

QStringList TfrmRankinkUsuario::CanaisMarcados() const {
    if (ckbTodosCanais->isChecked()) return {};
    QStringList r;
    const std::pair<QCheckBox*, const char*> canais[] = {{ckMesa, "M"}, {ckComanda, "C"}, {ckPDV, "P"}, {ckBalcao, "B"},
                                                         {ckDelivery, "D"}};
    for (const auto& [c, l] : canais)
        if (c->isChecked()) r << QLatin1String(l);
    return r;
}

// Reads the widgets afresh on each call, so a click on a user in the grid uses the dates and
// channels now on screen, even if the main charts come from an earlier search.
TFiltroRanking TfrmRankinkUsuario::Filtro() const {
    TFiltroRanking f;
    f.inicio = dtpInicio->date();
    f.fim = dtpFim->date();
    f.canais = CanaisMarcados();
    // With all users ticked the list stays empty instead of carrying every id. btPesquisarClick
    // refuses an empty selection before it gets here, so in a search an empty list stands for
    // everyone.
    if (!MarcadoOpcaoTodosUsuarios()) f.usuarios = IdsAtendentesMarcados();
    f.empresa = DadosSessao().iEmp;
    return f;
}

// Replaces the content of a chart with one pie. The slice text is the label, followed by " - " and
// the formatted value unless the format is empty. The name must be one registered by criaGrafico,
// as the view is used unchecked. removeAllSeries deletes the old pie and the chart takes ownership
// of the new one.
void TfrmRankinkUsuario::pizza(const QString& nome, const QList<QPair<QString, double>>& valores, const QString& formato) {
    QChart* c = graficos.value(nome)->chart();
    c->removeAllSeries();
    auto* s = new QPieSeries;
    for (const auto& [rotulo, valor] : valores) {
        QPieSlice* f = s->append(formato.isEmpty() ? rotulo : rotulo + QStringLiteral(" - ") + Relatorio::Formatar(valor, formato),
                                 valor);
        // Up to 12 slices carry their text on the pie; from 13 on the marks would overlap, and the
        // text is left to the legend.
        f->setLabelVisible(valores.size() <= 12);
        f->setLabelColor(Qt::white);
    }
    c->addSeries(s);
}

// Replaces the content of a chart with one set of bars, a category axis below and a value axis at
// the left. An invalid colour leaves the choice to the theme. As in pizza, the name must be a
// registered one.
void TfrmRankinkUsuario::barras(const QString& nome, const QList<QPair<QString, double>>& valores, const QColor& cor) {
    QChart* c = graficos.value(nome)->chart();
    c->removeAllSeries();
    // removeAllSeries leaves the axes behind, so without this each search would add another pair.
    // removeAxis hands ownership back to the caller, hence the delete. axes() returns a list of
    // its own, so removing inside the loop does not disturb it.
    for (QAbstractAxis* a : c->axes()) {
        c->removeAxis(a);
        delete a;
    }
    auto* conjunto = new QBarSet(c->title());
    QStringList rotulos;
    for (const auto& [rotulo, valor] : valores) {
        *conjunto << valor;
        rotulos << rotulo;
    }
    if (cor.isValid()) conjunto->setColor(cor);
    conjunto->setLabelColor(Qt::white);
    auto* s = new QBarSeries;
    s->append(conjunto);
    s->setLabelsVisible(true);
    // The series and each axis have to belong to the chart before attachAxis can link them, which
    // fixes the order of the calls from here on.
    c->addSeries(s);
    auto* x = new QBarCategoryAxis;
    x->append(rotulos);
    c->addAxis(x, Qt::AlignBottom);
    s->attachAxis(x);
    auto* y = new QValueAxis;
    // Counts (every value whole) get whole ticks from 0, never "2.8 / 5.5 / 8.3".
    bool inteiros = true;
    double maior = 0;
    for (const auto& par : valores) {
        // The tolerance accepts doubles that miss a whole number by rounding noise, such as
        // 2.9999999999.
        inteiros = inteiros && std::abs(par.second - std::round(par.second)) < 1e-9;
        maior = std::max(maior, par.second);
    }
    if (inteiros && maior >= 0) {
        const int topo = std::max(1, int(std::ceil(maior)));
        // Picks a whole step that gives about five ticks and rounds the top up to a multiple of
        // it. A largest value of 17 gives a step of (17 + 4) / 5 = 4 and a top of (17 + 3) / 4 * 4
        // = 20, so the ticks are 0, 4, 8, 12, 16 and 20. An empty list ends up with a top of 1 and
        // a step of 1, so the range is never zero wide.
        const int passo = std::max(1, (topo + 4) / 5);
        y->setRange(0, ((topo + passo - 1) / passo) * passo);
        y->setTickType(QValueAxis::TicksDynamic);
        y->setTickAnchor(0);
        y->setTickInterval(passo);
        y->setLabelFormat(QStringLiteral("%d"));
    }
    c->addAxis(y, Qt::AlignLeft);
    s->attachAxis(y);
    c->legend()->hide();
}

// Reads a chart back as text, one "label = value" entry per slice or bar with two decimals. Pie
// labels already hold the formatted value, so it appears in both halves; bars take their label
// from the category axis, or their index if there is none.
QStringList TfrmRankinkUsuario::Serie(const QString& nome) const {
    QStringList r;
    QChart* c = graficos.value(nome)->chart();
    for (QAbstractSeries* s : c->series()) {
        if (auto* p = qobject_cast<QPieSeries*>(s))
            for (QPieSlice* f : p->slices()) r << f->label() + QStringLiteral(" = ") + QString::number(f->value(), 'f', 2);
        if (auto* b = qobject_cast<QBarSeries*>(s)) {
            const auto* x = c->axes(Qt::Horizontal).isEmpty() ? nullptr : qobject_cast<QBarCategoryAxis*>(c->axes(Qt::Horizontal)[0]);
            for (QBarSet* set : b->barSets())
                for (int i = 0; i < set->count(); ++i)
                    r << (x ? x->at(i) : QString::number(i)) + QStringLiteral(" = ") + QString::number(set->at(i), 'f', 2);
        }
    }
    return r;
}

// Refuses to run without a channel or a user, then fetches both lists in one call and fills the
// four charts and the cards. The fetch comes before any widget is touched, so if it throws, the
// previous figures stay on screen.
void TfrmRankinkUsuario::btPesquisarClick() {
    if (!PossuiCanalMarcado()) {
        TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Selecione pelo menos \"1\" canal de venda !"));
        return;
    }
    if (QtdeAtendentes() == 0) {
        TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Selecione pelo menos \"1\" usuário !"));
        return;
    }
    const TFiltroRanking f = Filtro();
    try {
        TDialogMessage::ShowWaitMessage(QStringLiteral("Gerando Gráficos ..."), [&] {
            const TPainelRanking painel = TRankingUsuario::Painel(f);
            const QList<TLinhaRanking>& pedidos = painel.pedidos;
            // The order count and the money come from two separate lists, pedidos and valores,
            // each with its own rows per user. Ticket gets both lists to work out the average per
            // user.
            int totalPedidos = 0;
            QList<QPair<QString, double>> qp;
            for (const TLinhaRanking& l : pedidos) {
                totalPedidos += l.qtdePedidos;
                qp << qMakePair(l.usuario, double(l.qtdePedidos));
            }
            barras(QStringLiteral("DBChartQtdePedidos"), qp, QColor());
            const QList<TLinhaRanking>& valores = painel.valores;
            double totalProdutos = 0;
            QList<QPair<QString, double>> tv, qi, tk;
            for (const TLinhaRanking& l : valores) {
                totalProdutos += l.totalVenda;
                tv << qMakePair(l.usuario, l.totalVenda);
                qi << qMakePair(l.usuario, l.totalQtde);
            }
            pizza(QStringLiteral("DBChartTotalVendido"), tv, QStringLiteral("R$ #,##0.00"));
            barras(QStringLiteral("DBChartQtdeItens"), qi, QColor());
            for (const TLinhaRanking& t : TRankingUsuario::Ticket(pedidos, valores)) tk << qMakePair(t.usuario, t.ticket);
            pizza(QStringLiteral("DBChartTicketMedio"), tk, QStringLiteral("R$ #,##0.00"));
            lblTotalVendido->setText(dinheiro(totalProdutos));
            lblQtdePedidos->setText(QString::number(totalPedidos));
            lblUsuariosSelecionados->setText(QString::number(QtdeAtendentes()));
            // The card shows the overall average and not the mean of the users' averages: 900.00
            // over 12 orders gives 75.00. Without orders it shows 0 and avoids a division by zero.
            lblTicketMedio->setText(dinheiro(totalPedidos >= 1 ? totalProdutos / totalPedidos : 0));
            // Keeps an open individual panel in step with the new filter. With no row selected
            // currentRow is -1, which the callee answers with its "Selecione um Usuário" caption.
            if (pnlAnaliseIndividual->isVisible()) ProcessarDadosIndividualmente(cxGrid1->currentRow());
        });
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

// Shows or hides the individual panel. raise puts it above the charts that share its grid cells.
void TfrmRankinkUsuario::Label7Click() {
    pnlAnaliseIndividual->setVisible(!pnlAnaliseIndividual->isVisible());
    if (pnlAnaliseIndividual->isVisible()) pnlAnaliseIndividual->raise();
}

void TfrmRankinkUsuario::ProcessarDadosIndividualmente(int linha) {
    QTableWidgetItem* it = cxGrid1->item(linha, 0);
    // item returns null for a row that does not exist, and the id then becomes -1. A negative id
    // only resets the caption and runs no query.
    const int id = it ? it->data(Qt::UserRole).toInt() : -1;
    if (id < 0) {
        lblItensUsuario->setText(QStringLiteral("Selecione um Usuário"));
        return;
    }
    lblItensUsuario->setText(QStringLiteral("Itens vendidos por: ") + it->text());
    // Matches the collapseAll further down, so that the next click on the expand button opens the
    // groups.
    m_gridExpandido = false;
    const TFiltroRanking f = Filtro();
    try {
        TDialogMessage::ShowWaitMessage(QStringLiteral("Gerando Gráficos ..."), [&] {
            const QList<TLinhaRanking> itens = TRankingUsuario::ItensPorUsuario(f, id);
            grdProdutos->clear();
            QMap<QString, QTreeWidgetItem*> grupos;
            double qtde = 0, valor = 0;
            for (const TLinhaRanking& l : itens) {
                // A reference into the map: the first product of a category finds a null pointer,
                // and the group assigned to it is stored in the map for the products that follow.
                // Groups therefore stand in the tree in the order in which their categories first
                // appear.
                QTreeWidgetItem*& g = grupos[l.categoria];
                if (!g) {
                    g = new QTreeWidgetItem(grdProdutos, {l.categoria.isEmpty() ? QStringLiteral("(sem categoria)") : l.categoria});
                    // Columns 1 and 2 keep the raw numbers in Qt::UserRole beside the displayed
                    // text. On a group they are running totals that start at 0, and on a product
                    // they are the values that Exportar writes out.
                    g->setData(1, Qt::UserRole, 0.0);
                    g->setData(2, Qt::UserRole, 0.0);
                    QFont n = g->font(0);
                    n.setBold(true);
                    for (int c = 0; c < 4; ++c) g->setFont(c, n);
                }
                auto* p = new QTreeWidgetItem(g, {l.rotulo, Relatorio::Formatar(l.totalQtde, QStringLiteral("##,##0.000")),
                                                  dinheiro(l.totalVenda), l.categoria});
                p->setData(1, Qt::UserRole, l.totalQtde);
                p->setData(2, Qt::UserRole, l.totalVenda);
                g->setData(1, Qt::UserRole, g->data(1, Qt::UserRole).toDouble() + l.totalQtde);
                g->setData(2, Qt::UserRole, g->data(2, Qt::UserRole).toDouble() + l.totalVenda);
                qtde += l.totalQtde;
                valor += l.totalVenda;
            }
            // Group totals are formatted once here, after all products have been added. Two
            // products of 2 and 3.5 units leave 5.5 in the role data, and only then is the text
            // set.
            for (QTreeWidgetItem* g : grupos) {
                g->setText(1, Relatorio::Formatar(g->data(1, Qt::UserRole), QStringLiteral("#0.000")));
                g->setText(2, Relatorio::Formatar(g->data(2, Qt::UserRole), QStringLiteral("##,##0.00")));
            }
            grdProdutos->collapseAll();
            lblRodapeProdutos->setText(itens.isEmpty() ? QStringLiteral("Não existem Itens para esse Usuário")
                                                       : QStringLiteral("QTDE: %1    VALOR: %2")
                                                             .arg(Relatorio::Formatar(qtde, QStringLiteral("#0.000")),
                                                                  Relatorio::Formatar(valor, QStringLiteral("##,##0.00"))));
            QList<QPair<QString, double>> cat, fin, hist;
            for (const TLinhaRanking& l : TRankingUsuario::CategoriasPorUsuario(f, id)) cat << qMakePair(l.rotulo, l.totalVenda);
            pizza(QStringLiteral("DBChartVendasCategoria"), cat, QStringLiteral("R$ #,##0.00"));
            // This query delivers its figures as counts in qtdePedidos, so the pie shows them
            // without decimals.
            for (const TLinhaRanking& l : TRankingUsuario::FinalizadoXCancelado(f, id))
                fin << qMakePair(l.rotulo, double(l.qtdePedidos));
            pizza(QStringLiteral("DBChartFinalizadoCancelado"), fin, QStringLiteral("0"));
            for (const TLinhaRanking& l : TRankingUsuario::Historico(f, id, QDate::currentDate()))
                hist << qMakePair(l.rotulo, l.totalVenda);
            barras(QStringLiteral("DBChartHistorico"), hist, kLaranja);
        });
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

// Switches between the two pies and the history and highlights the matching tab.
// ProcessarDadosIndividualmente fills all three charts whichever is showing, so switching needs no
// query.
void TfrmRankinkUsuario::MostraPizzas(bool pizzas) {
    graficos.value(QStringLiteral("DBChartVendasCategoria"))->setVisible(pizzas);
    graficos.value(QStringLiteral("DBChartFinalizadoCancelado"))->setVisible(pizzas);
    graficos.value(QStringLiteral("DBChartHistorico"))->setVisible(!pizzas);
    const QString ativo = QStringLiteral("color: #FF8000; font-weight: bold; border: none;");
    const QString inativo = QStringLiteral("color: #C0C0C0; font-weight: normal; border: none;");
    lblGridPizza->setStyleSheet(pizzas ? ativo : inativo);
    lblHistorico->setStyleSheet(pizzas ? inativo : ativo);
}

bool TfrmRankinkUsuario::Expandido(const QString& nome) const { return m_expandido == nome; }

QWidget* TfrmRankinkUsuario::CaixaGrafico(const QString& nome) const { return m_caixas.value(nome); }

// Toggles a chart between its panel and the full area of pnPrincipal. m_expandido holds the name
// of the expanded chart and is empty when there is none; an unknown name is ignored.
void TfrmRankinkUsuario::ExpandirGrafico(const QString& nome) {
    QWidget* c = m_caixas.value(nome);
    if (!c) return;
    auto* botao = graficos.value(nome)->findChild<QPushButton*>(QStringLiteral("expandir_") + nome);
    if (m_expandido == nome) {
        // back into its panel
        QWidget* lugar = m_lugar.value(nome);
        c->setParent(lugar);
        if (auto* l = qobject_cast<QBoxLayout*>(lugar->layout())) l->insertWidget(0, c, 1);
        // setParent hides a widget, so it has to be shown again after each change of parent, here
        // and in the expanding branch.
        c->show();
        m_expandido.clear();
        if (botao) botao->setText(QStringLiteral("⤢"));
        return;
    }
    // Only one chart can be expanded at a time. The call takes the collapsing branch, which clears
    // m_expandido, so the recursion goes one level deep and the new name can be stored afterwards.
    if (!m_expandido.isEmpty()) ExpandirGrafico(m_expandido);
    c->setParent(pnPrincipal);
    c->setGeometry(pnPrincipal->rect());
    c->show();
    c->raise();
    m_expandido = nome;
    if (botao) botao->setText(QStringLiteral("⤡"));
}

void TfrmRankinkUsuario::ImprimirGrafico(const QString& nome) {
    ImprimeGrafico(graficos.value(nome), this);
}

// Follows its own flag and not the state of the tree: if the user opens a few groups by hand, the
// next click still does what the flag says.
void TfrmRankinkUsuario::ExpandirRecolher() {
    if (m_gridExpandido)
        grdProdutos->collapseAll();
    else
        grdProdutos->expandAll();
    m_gridExpandido = !m_gridExpandido;
}

// Writes the products now in the tree to a spreadsheet without a new query, so the file holds the
// user and filter last processed. Group rows are left out; their category is repeated in the last
// column of each product.
void TfrmRankinkUsuario::Exportar() {
    if (TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja exportar os dados para o formato Excel ?")) !=
        Dialog::Sistema::mrYes)
        return;
    QString arquivo = TSaidasGrade::EscolheArquivo(this);
    if (arquivo.isEmpty()) return;
    // The test ignores case, so "vendas" becomes "vendas.xls" and "VENDAS.XLS" stays as it is.
    if (!arquivo.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive)) arquivo += QStringLiteral(".xls");
    ui::TTabelaGrade t;
    t.Titulo = QStringLiteral("VENDAS_USUARIO");
    // Headings, widths and alignments are matched by position, and the rows added below follow the
    // same four columns. A new column has to be added to every one of these lists.
    t.Cabecalhos = {QStringLiteral("PRODUTO"), QStringLiteral("QTDE"), QStringLiteral("VALOR"), QStringLiteral("CATEGORIA")};
    t.Larguras = {300, 90, 90, 160};
    t.Direita = {false, true, true, false};
    for (int g = 0; g < grdProdutos->topLevelItemCount(); ++g) {
        QTreeWidgetItem* grupo = grdProdutos->topLevelItem(g);
        for (int i = 0; i < grupo->childCount(); ++i) {
            QTreeWidgetItem* p = grupo->child(i);
            QStringList textos;
            for (int c = 0; c < 4; ++c) textos << p->text(c);
            t.Textos << textos;
            // Goes in step with Textos, one row for each product. The quantity and value come from
            // the role data as numbers, not as the formatted text with its currency sign.
            t.Valores << QVariantList{p->text(0), p->data(1, Qt::UserRole), p->data(2, Qt::UserRole), p->text(3)};
        }
    }
    TDialogMessage::ShowWaitMessage(QStringLiteral("Exportando ..."), [&] { ui::ExportaTabelaPlanilha(t, arquivo); });
    TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Exportado com sucesso !"));
}

}  // namespace zunfo::reports
