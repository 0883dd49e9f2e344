/*
 * Drives two delivery dialogs, a customer analysis and a prize draw. In the first, a search fills
 * the history grid, a click on a customer loads the cards, orders, items and charts, and a click
 * on an order reloads its items. In the second, the rules load the contestants into qrClientes, a
 * timer runs a progress bar, and the winner is picked from those loaded rows once the bar is full.
 * TAnaliseCliente and TSorteio do the queries and the draw; the forms keep the inputs, the
 * selection and the state of the run.
 */
#include "reports/forms/uAnaliseClienteForms.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uClock.h"
#include "core/uDm.h"
#include "core/uSessao.h"
#include "platform/report/uRelatorio.h"
#include "reports/forms/uGraficosVendasForms.h"
#include "reports/forms/uRelatoriosGradeForms.h"
#include "ui/uFormHelpers.h"
#include "ui/uGrade.h"
#include "ui/uQueryTela.h"

namespace zunfo::reports {

using Dialog::Sistema::TDialog;

namespace {

QString dinheiro(double v) { return Relatorio::Formatar(v, QStringLiteral("R$ ##,##0.00")); }

// A read-only grid with zebra rows.
ui::TGrade* grade(QWidget* pai, const char* nome, ui::TQueryTela*& q, QObject* dono) {
    // q is passed by reference and comes back pointing to the grid's query; this is how
    // qrHistorico and qrClientes get their value.
    ui::TGrade* g = CriaGradeLeitura(pai, nome, q, dono);
    g->Modelo()->CorLinha = [](int linha) { return linha % 2 ? ui::EstiloGrade::Zebra2() : ui::EstiloGrade::Zebra1(); };
    return g;
}

// Makes an empty read-only table whose cells are filled by hand. Unlike grade() it has no query
// behind it, so whoever refills it must reset the row count first.
QTableWidget* tabela(QWidget* pai, const char* nome, const QStringList& colunas) {
    auto* t = new QTableWidget(0, int(colunas.size()), pai);
    t->setObjectName(QString::fromLatin1(nome));
    t->setHorizontalHeaderLabels(colunas);
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setAlternatingRowColors(true);
    t->horizontalHeader()->setStretchLastSection(true);
    t->verticalHeader()->setDefaultSectionSize(28);
    return t;
}

// The item has no owner until setItem hands it to a table, which then deletes it.
QTableWidgetItem* celula(const QString& texto, bool numero = false) {
    auto* i = new QTableWidgetItem(texto);
    if (numero) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

// The origin's badge: a coloured disc with the platform's initial.
QIcon iconeOrigem(const QString& origem) {
    // The lookup is exact, case included. An origin that isn't listed gets a grey disc with its
    // first letter, and an empty one a grey disc without a letter.
    static const QHash<QString, QColor> cores = {
        {QStringLiteral("ZUNFO"), QColor(0x1F, 0x5F, 0x99)},   {QStringLiteral("DELIVERYMUCH"), QColor(0x2E, 0x9E, 0x44)},
        {QStringLiteral("TAVLIO"), QColor(0x7B, 0x3F, 0xB5)},  {QStringLiteral("IFOOD"), QColor(0xEA, 0x1D, 0x2C)},
        {QStringLiteral("ANOTAAI"), QColor(0xF2, 0x8C, 0x00)}, {QStringLiteral("WABIZ"), QColor(0x00, 0x9C, 0xA6)}};
    QPixmap p(20, 20);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(cores.value(origem, Qt::gray));
    g.setPen(Qt::NoPen);
    g.drawEllipse(0, 0, 20, 20);
    g.setPen(Qt::white);
    QFont f = g.font();
    f.setBold(true);
    // The size is in pixels, not points, so the letter keeps its proportion to the 20-pixel disc
    // whatever the screen's DPI.
    f.setPixelSize(11);
    g.setFont(f);
    g.drawText(QRect(0, 0, 20, 20), Qt::AlignCenter, origem.left(1));
    return QIcon(p);
}

// The object name matters here: limpaDetalhes, doFiltrarVenda and doFiltarItens find these labels
// through findChild, so a label renamed at its creation has to be renamed there too.
QLabel* vazio(QWidget* pai, const char* nome, const char* texto) {
    auto* l = new QLabel(QString::fromUtf8(texto), pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("color: #606060; font-style: italic;"));
    return l;
}

// Returns a reference to the static pointer, so SetGerador can assign through it and termina can
// read it. Null, the initial value, means that the system generator is used.
QRandomGenerator*& geradorSorteio() {
    static QRandomGenerator* g = nullptr;
    return g;
}

}  // namespace

// ---------------------------------------------------------------- customer analysis

TfrmAnaliseCliente::TfrmAnaliseCliente(QWidget* sender) : ui::TfrmModelo(sender) {
    setObjectName(QStringLiteral("frmAnaliseCliente"));
    setWindowTitle(QStringLiteral("Análise de Clientes no Delivery"));
    ui::AjustaTamanho(this, 1280, 740);
    auto* raiz = new QVBoxLayout(pnPrincipal);
    auto* topo = new QGridLayout;
    raiz->addLayout(topo);
    cbOrigem = new QComboBox(pnPrincipal);
    cbOrigem->setObjectName(QStringLiteral("cbOrigem"));
    cbOrigem->addItems(TAnaliseCliente::Origens());
    cbOrigem->setMinimumHeight(32);
    edtDias = new QSpinBox(pnPrincipal);
    edtDias->setObjectName(QStringLiteral("edtDias"));
    // The range starts at -1 because that value stands for all customers, as the note under the
    // field says. It is also the default, so a first search isn't limited by days.
    edtDias->setRange(-1, 99999);
    edtDias->setValue(-1);
    edtDias->setMinimumHeight(32);
    edtNome = new QLineEdit(pnPrincipal);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtNome->setMinimumHeight(32);
    ckbTodosCanais = new QCheckBox(QStringLiteral("Exibir Histórico de Todos os Canais"), pnPrincipal);
    ckbTodosCanais->setObjectName(QStringLiteral("ckbTodosCanais"));
    AdvGlowButton1 = new QPushButton(QStringLiteral("Pesquisar"), pnPrincipal);
    AdvGlowButton1->setObjectName(QStringLiteral("AdvGlowButton1"));
    AdvGlowButton1->setMinimumHeight(40);
    btnExportar = new QPushButton(QStringLiteral("Exporta para Excel"), pnPrincipal);
    btnExportar->setObjectName(QStringLiteral("btnExportar"));
    btnExportar->setMinimumHeight(40);
    topo->addWidget(new QLabel(QStringLiteral("Sistema de Origem"), pnPrincipal), 0, 0);
    topo->addWidget(cbOrigem, 1, 0);
    topo->addWidget(new QLabel(QStringLiteral("Clientes que não fazem pedidos há"), pnPrincipal), 0, 1, 1, 2);
    topo->addWidget(edtDias, 1, 1);
    topo->addWidget(new QLabel(QStringLiteral("Dias"), pnPrincipal), 1, 2);
    topo->addWidget(new QLabel(QStringLiteral("* -1 exibe todos os clientes"), pnPrincipal), 2, 1, 1, 2);
    topo->addWidget(new QLabel(QStringLiteral("Buscar por Nome do Cliente"), pnPrincipal), 0, 3);
    topo->addWidget(edtNome, 1, 3);
    topo->addWidget(ckbTodosCanais, 2, 3);
    topo->addWidget(AdvGlowButton1, 1, 4);
    topo->addWidget(btnExportar, 1, 5);
    topo->setColumnStretch(3, 1);

    pgc = new QTabWidget(pnPrincipal);
    pgc->setObjectName(QStringLiteral("pgc"));
    raiz->addWidget(pgc, 1);

    // The page is created without a parent; addTab below hands it to pgc, which owns it from then
    // on.
    auto* abaHistorico = new QWidget;
    auto* lh = new QVBoxLayout(abaHistorico);
    cxGrid1 = grade(abaHistorico, "cxGrid1DBTableView1", qrHistorico, this);
    cxGrid1->SetTextoVazio(QStringLiteral("Não existem registros"));
    // The campo names must match the fields of the history query. doFiltrarHistorico and
    // doFiltrarVenda read several of them again by name, so renaming one here is not enough.
    const struct {
        const char* campo;
        const char* caption;
        const char* formato;
        int largura;
    } colunas[] = {{"nome", "Cliente", nullptr, 260},           {"fone", "Fone", nullptr, 120},
                   {"endereco", "Endereço", nullptr, 320},      {"qtde", "Pedidos", "0", 85},
                   {"total", "Total", "R$ ##,##0.00", 110},     {"ticket_medio", "Ticket Médio", "R$ ##,##0.00", 110},
                   {"ultimo_pedido", "Último Pedido", "dd/mm/yyyy", 125}};
    for (const auto& c : colunas) {
        ui::TColunaGrade& col = cxGrid1->AdicionaColuna(QString::fromLatin1(c.campo), QString::fromUtf8(c.caption), c.largura);
        // A null formato marks a text column, whose Formato is left as AdicionaColuna set it.
        if (c.formato) col.Formato = QString::fromUtf8(c.formato);
    }
    // Called once, after the last column and its format are in place; the draw form follows the
    // same order.
    cxGrid1->ColunasAlteradas();
    lh->addWidget(cxGrid1, 1);
    lblRodapeHistorico = new QLabel(abaHistorico);
    lblRodapeHistorico->setObjectName(QStringLiteral("lblRodapeHistorico"));
    lblRodapeHistorico->setStyleSheet(QStringLiteral("font-weight: bold; padding: 4px;"));
    lh->addWidget(lblRodapeHistorico);
    pgc->addTab(abaHistorico, QStringLiteral("Histórico de Clientes"));

    auto* abaCliente = new QWidget;
    auto* lc = new QVBoxLayout(abaCliente);
    lblCliente = new QLabel(abaCliente);
    lblCliente->setObjectName(QStringLiteral("lblCliente"));
    lblCliente->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: bold;"));
    lc->addWidget(lblCliente);
    auto* cartoes = new QHBoxLayout;
    const QString cor = QStringLiteral("#1F5F99");
    // CriaCartao returns the whole card for the layout and leaves its value label in the member
    // passed to it, which limpaDetalhes and doFiltrarVenda then update.
    cartoes->addWidget(CriaCartao(abaCliente, "lblPedidos", QStringLiteral("Pedidos"), QStringLiteral("0"), lblPedidos, cor));
    cartoes->addWidget(CriaCartao(abaCliente, "lblTicketMedio", QStringLiteral("Ticket Médio"), dinheiro(0), lblTicketMedio, cor));
    cartoes->addWidget(CriaCartao(abaCliente, "lblTotal", QStringLiteral("Total"), dinheiro(0), lblTotal, cor));
    cartoes->addWidget(CriaCartao(abaCliente, "lblUltimoPedido", QStringLiteral("Último Pedido"), QString(), lblUltimoPedido, cor));
    lc->addLayout(cartoes);
    lc->addWidget(new QLabel(QStringLiteral("* Valor Total e Ticket Médio não consideram \"Taxa de Entrega\""), abaCliente));
    pgcDetalhes = new QTabWidget(abaCliente);
    pgcDetalhes->setObjectName(QStringLiteral("pgcDetalhes"));
    lc->addWidget(pgcDetalhes, 1);

    auto* abaPedidos = new QWidget;
    auto* lp = new QHBoxLayout(abaPedidos);
    auto* colPedidos = new QVBoxLayout;
    cxGridPedidos = tabela(abaPedidos, "cxGridDBTableView1", {QStringLiteral("Origem"), QStringLiteral("Data"), QStringLiteral("Valor")});
    // Matches the 20 by 20 pixmap that iconeOrigem paints, so the badge is shown unscaled.
    cxGridPedidos->setIconSize(QSize(20, 20));
    cxGridPedidos->setColumnWidth(0, 130);
    cxGridPedidos->setColumnWidth(1, 150);
    colPedidos->addWidget(cxGridPedidos, 1);
    colPedidos->addWidget(vazio(abaPedidos, "lblSemPedidos", "Não existem Pedidos"));
    lp->addLayout(colPedidos, 1);
    auto* colItens = new QVBoxLayout;
    cxGridItens = tabela(abaPedidos, "cxGridItens",
                         {QStringLiteral("Produto"), QStringLiteral("Qtde"), QStringLiteral("Vl. Unitário"), QStringLiteral("Vl. Total")});
    cxGridItens->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Undoes the stretch of the last column that tabela() turns on; otherwise Vl. Total would
    // share the spare width with Produto.
    cxGridItens->horizontalHeader()->setStretchLastSection(false);
    colItens->addWidget(cxGridItens, 1);
    colItens->addWidget(vazio(abaPedidos, "lblSemProdutos", "Não existem Produtos"));
    lp->addLayout(colItens, 2);
    pgcDetalhes->addTab(abaPedidos, QStringLiteral("Pedidos"));

    // A chart that fills a tab by itself needs no parent, since addTab adopts it. chtDiaSemana
    // gets abaDia because it shares that page with a table.
    chtProdutos = CriaGrafico(nullptr, "chtProdutos", QStringLiteral("Produtos"));
    pgcDetalhes->addTab(chtProdutos, QStringLiteral("Gráfico de Produtos"));
    chtFormasPagamento = CriaGrafico(nullptr, "chtFormasPagamento", QStringLiteral("Formas de Pagamento"));
    pgcDetalhes->addTab(chtFormasPagamento, QStringLiteral("Gráfico Formas de Pagamento"));
    auto* abaDia = new QWidget;
    auto* ld = new QHBoxLayout(abaDia);
    chtDiaSemana = CriaGrafico(abaDia, "chtDiaSemana", QStringLiteral("Dia da Semana"));
    ld->addWidget(chtDiaSemana, 2);
    cxGridDiaSemana = tabela(abaDia, "cxGridDiaSemana", {QStringLiteral("Dia"), QStringLiteral("Total"), QStringLiteral("Ticket Médio")});
    ld->addWidget(cxGridDiaSemana, 1);
    pgcDetalhes->addTab(abaDia, QStringLiteral("Gráfico por Dia da Semana"));
    chtEntregaRetirada = CriaGrafico(nullptr, "chtEntregaRetirada", QStringLiteral("Entrega x Retirada"));
    pgcDetalhes->addTab(chtEntregaRetirada, QStringLiteral("Gráfico Entrega x Retirada"));
    for (QChartView* v : {chtProdutos, chtFormasPagamento, chtDiaSemana, chtEntregaRetirada}) {
        v->chart()->legend()->setVisible(true);
        v->chart()->legend()->setAlignment(Qt::AlignRight);
    }
    pgc->addTab(abaCliente, QStringLiteral("Análise do Cliente"));

    auto* sair = CriaBotao(QStringLiteral("btSair"), QStringLiteral("Sair"), QStringLiteral("✕"));
    connect(sair, &QPushButton::clicked, this, &QDialog::reject);
    connect(AdvGlowButton1, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { doFiltrarHistorico(); }); });
    connect(btnExportar, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { btnExportarClick(); }); });
    connect(cxGrid1->View(), &QAbstractItemView::clicked, this, [this] { ui::ExecutaManipulador([this] { doFiltrarVenda(); }); });
    connect(cxGridPedidos, &QTableWidget::cellClicked, this, [this] { ui::ExecutaManipulador([this] { doFiltarItens(); }); });
    // Connected after the tabs are in, so the currentChanged that the first addTab emits doesn't
    // reach it. FormShow calls pgcChange itself for the initial state.
    connect(pgc, &QTabWidget::currentChanged, this, [this] { pgcChange(); });
    limpaDetalhes();
}

TfrmAnaliseCliente::~TfrmAnaliseCliente() = default;

void TfrmAnaliseCliente::showEvent(QShowEvent* e) {
    ui::TfrmModelo::showEvent(e);
    // A show event comes again when a hidden window is shown once more. The flag limits FormShow
    // to the first one, so the user's current tab isn't reset.
    if (m_mostrado) return;
    m_mostrado = true;
    FormShow();
}

void TfrmAnaliseCliente::FormShow() {
    pgc->setCurrentIndex(0);
    pgcDetalhes->setCurrentIndex(0);
    // setCurrentIndex emits nothing when the index is already 0, so the export button's visibility
    // is set by an explicit call.
    pgcChange();
}

// Reads the widgets afresh at each call and stores nothing, so a search and a later click on a
// customer each work with the inputs of their own moment.
TFiltroAnaliseCliente TfrmAnaliseCliente::Filtro() const {
    TFiltroAnaliseCliente f;
    f.origem = cbOrigem->currentText();
    f.dias = edtDias->value();
    f.nome = edtNome->text();
    f.todosCanais = ckbTodosCanais->isChecked();
    // Taken once per filter, so all queries that receive the same filter count their days from the
    // same instant.
    f.agora = Clock::Now();
    f.empresa = DadosSessao().iEmp;
    return f;
}

// Returns the customer tab to its state before any selection. The history grid and its footer are
// left alone, so it can run right after a search.
void TfrmAnaliseCliente::limpaDetalhes() {
    // Row i of cxGridPedidos stands for entry i of m_pedidos. Whatever empties or fills one must
    // do the same to the other, or a click would open the items of another order.
    m_pedidos.clear();
    lblCliente->clear();
    lblPedidos->setText(QStringLiteral("0"));
    lblTicketMedio->setText(dinheiro(0));
    lblTotal->setText(dinheiro(0));
    lblUltimoPedido->clear();
    cxGridPedidos->setRowCount(0);
    cxGridItens->setRowCount(0);
    cxGridDiaSemana->setRowCount(0);
    // An empty list of points leaves the pies without the previous customer's slices.
    for (QChartView* v : {chtProdutos, chtFormasPagamento, chtDiaSemana, chtEntregaRetirada}) PreenchePizza(v, {}, QString());
    findChild<QLabel*>(QStringLiteral("lblSemPedidos"))->setVisible(true);
    findChild<QLabel*>(QStringLiteral("lblSemProdutos"))->setVisible(true);
}

void TfrmAnaliseCliente::doFiltrarHistorico() {
    TAnaliseCliente::AbreHistorico(*qrHistorico, Filtro());
    // The footer adds up the loaded rows instead of running another query: customers with 3 orders
    // and 90.00, and 5 orders and 150.00, give 8 orders and 240.00.
    int pedidos = 0;
    double total = 0;
    // The field positions are looked up once, after the query is open and before the loop, rather
    // than by name for each row.
    const int iq = qrHistorico->IndiceCampo(QStringLiteral("qtde")), it = qrHistorico->IndiceCampo(QStringLiteral("total"));
    for (const TRecord& r : qrHistorico->Rows()) {
        pedidos += r.value(iq).toInt();
        total += r.value(it).toDouble();
    }
    lblRodapeHistorico->setText(QStringLiteral("Pedidos: %1    Total: %2")
                                    .arg(Relatorio::Formatar(pedidos, QStringLiteral("00")),
                                         Relatorio::Formatar(total, QStringLiteral("##,##0.00"))));
    // The details on the second tab belong to a customer of the previous result, so they are
    // emptied. No row is opened in their place; that takes a click.
    limpaDetalhes();
    pgc->setCurrentIndex(0);
}

// Loads everything about the customer in the focused history row. The cards come from that row
// itself, while the orders, charts and weekdays each come from a query by customer id.
void TfrmAnaliseCliente::doFiltrarVenda() {
    const int linha = cxGrid1->LinhaFocadaOrigem();
    // Without an open query, a row in it and a focused line there is no customer id to read.
    // Orders and ids are emptied together to keep them in step.
    if (!qrHistorico->Active() || qrHistorico->IsEmpty() || linha < 0) {
        cxGridPedidos->setRowCount(0);
        m_pedidos.clear();
        return;
    }
    const auto valor = [&](const char* campo) { return cxGrid1->Modelo()->ValorCampo(linha, QString::fromLatin1(campo)); };
    // The grid has no "id" column, but the history query must still return that field: all the
    // detail queries below depend on it.
    const int cliente = valor("id").toInt();
    // One filter serves every query of this click, so the orders, the charts and the weekdays
    // cover the same origin, company and moment.
    const TFiltroAnaliseCliente f = Filtro();  // the inputs as they are now
    lblCliente->setText(valor("nome").toString());
    lblPedidos->setText(QString::number(valor("qtde").toInt()));
    lblTicketMedio->setText(dinheiro(valor("ticket_medio").toDouble()));
    lblTotal->setText(dinheiro(valor("total").toDouble()));
    // In Qt's format MM is the month and mm the minutes. The grid's own formats write the month as
    // mm, so the strings can't be swapped between the two.
    lblUltimoPedido->setText(valor("ultimo_pedido").toDate().toString(QStringLiteral("dd/MM/yyyy")));

    // The query lives on the stack and ends with this call, so what the screen needs later is
    // copied into the cells and into m_pedidos.
    ui::TQueryTela pedidos(this);
    TAnaliseCliente::AbrePedidos(pedidos, f, cliente);
    m_pedidos.clear();
    cxGridPedidos->setRowCount(0);
    for (const TRecord& r : pedidos.Rows()) {
        const int i = cxGridPedidos->rowCount();
        cxGridPedidos->insertRow(i);
        // Fields are read by position: 0 is the value, 1 the date and time, 2 the order id and 3
        // the origin. Reordering the columns in AbrePedidos would need the same change here.
        const QString origem = r.value(3).toString();
        auto* o = celula(origem);
        o->setIcon(iconeOrigem(origem));
        cxGridPedidos->setItem(i, 0, o);
        cxGridPedidos->setItem(i, 1, celula(r.value(1).toDateTime().toString(QStringLiteral("dd/MM/yyyy  HH:mm"))));
        cxGridPedidos->setItem(i, 2, celula(dinheiro(r.value(0).toDouble()), true));
        // The id isn't shown in the table; it is appended once per inserted row, which keeps list
        // and rows aligned.
        m_pedidos << r.value(2).toInt();
    }
    findChild<QLabel*>(QStringLiteral("lblSemPedidos"))->setVisible(m_pedidos.isEmpty());
    // selectRow makes the first order current but doesn't emit cellClicked, so the items are
    // loaded by the direct call that follows. That call also runs without orders, to empty the
    // items of the customer before.
    if (!m_pedidos.isEmpty()) cxGridPedidos->selectRow(0);
    doFiltarItens();

    // The last argument is the number format of the slices: "0" for whole numbers, two decimals
    // for the payment amounts.
    PreenchePizza(chtProdutos, TAnaliseCliente::Produtos(f, cliente), QStringLiteral("0"));
    PreenchePizza(chtFormasPagamento, TAnaliseCliente::FormasPagamento(f, cliente), QStringLiteral("##,##0.00"));
    ui::TQueryTela dias(this);
    TAnaliseCliente::AbreDiasSemana(dias, f, cliente);
    QList<TPontoGrafico> pontosDias;
    cxGridDiaSemana->setRowCount(0);
    // One query feeds both the table and the pie. Field 0 names the day in both, 1 is the size of
    // the slice, and 2 and 3 are the total and the average ticket of the table.
    for (const TRecord& r : dias.Rows()) {
        const int i = cxGridDiaSemana->rowCount();
        cxGridDiaSemana->insertRow(i);
        cxGridDiaSemana->setItem(i, 0, celula(r.value(0).toString()));
        cxGridDiaSemana->setItem(i, 1, celula(dinheiro(r.value(2).toDouble()), true));
        cxGridDiaSemana->setItem(i, 2, celula(dinheiro(r.value(3).toDouble()), true));
        pontosDias << TPontoGrafico{{}, r.value(0).toString(), r.value(1).toDouble()};
    }
    PreenchePizza(chtDiaSemana, pontosDias, QStringLiteral("0"));
    PreenchePizza(chtEntregaRetirada, TAnaliseCliente::EntregaRetirada(f, cliente), QStringLiteral("0"));
}

void TfrmAnaliseCliente::doFiltarItens() {
    // Emptied before the test for orders, so a customer without any ends with no items instead of
    // those of the last selection.
    cxGridItens->setRowCount(0);
    const int linha = cxGridPedidos->currentRow();
    if (!m_pedidos.isEmpty()) {
        ui::TQueryTela itens(this);
        // With ids {812, 807} and row 1 current, 807 is opened; with no current row, -1 is raised
        // to 0 and 812 is opened. value() returns 0 for an index past the end instead of
        // asserting.
        TAnaliseCliente::AbreItens(itens, m_pedidos.value(qMax(0, linha)), DadosSessao().iEmp);
        for (const TRecord& r : itens.Rows()) {
            const int i = cxGridItens->rowCount();
            cxGridItens->insertRow(i);
            cxGridItens->setItem(i, 0, celula(r.value(0).toString()));
            cxGridItens->setItem(i, 1, celula(Relatorio::Formatar(r.value(1).toDouble(), QStringLiteral("#0.000")), true));
            cxGridItens->setItem(i, 2, celula(dinheiro(r.value(2).toDouble()), true));
            cxGridItens->setItem(i, 3, celula(dinheiro(r.value(3).toDouble()), true));
        }
    }
    // Counting the rows covers both cases with one test: no order at all, and an order whose query
    // returned no items.
    findChild<QLabel*>(QStringLiteral("lblSemProdutos"))->setVisible(cxGridItens->rowCount() == 0);
}

// The export takes the history grid, so its button is shown on that tab alone.
void TfrmAnaliseCliente::pgcChange() { btnExportar->setVisible(pgc->currentIndex() == 0); }

void TfrmAnaliseCliente::btnExportarClick() {
    // Before the first search, or after one without results, the click does nothing and shows no
    // message.
    if (!qrHistorico->Active() || qrHistorico->IsEmpty()) return;
    TSaidasGrade::ExportaGrade(*cxGrid1, windowTitle(), this, true);
}

// ---------------------------------------------------------------- prize draw

void TfrmSorteio::SetGerador(QRandomGenerator* gerador) { geradorSorteio() = gerador; }

// Builds the three tabs: the draw, its rules with the contestants, and the winner. The dates are
// not set here but in FormShow.
TfrmSorteio::TfrmSorteio(QWidget* sender) : ui::TfrmModelo(sender) {
    setObjectName(QStringLiteral("frmSorteio"));
    setWindowTitle(QStringLiteral("::: Sorteio de Brindes no Delivery :::"));
    ui::AjustaTamanho(this, 900, 640);
    // Must follow AjustaTamanho, since size() then holds the result of that call and freezes it.
    setFixedSize(size());
    auto* raiz = new QVBoxLayout(pnPrincipal);
    pgc = new QTabWidget(pnPrincipal);
    pgc->setObjectName(QStringLiteral("pgc"));
    raiz->addWidget(pgc);

    auto* abaSortear = new QWidget;
    auto* ls = new QVBoxLayout(abaSortear);
    auto* marca = new QLabel(QStringLiteral("SORTEIO DE BRINDES"), abaSortear);
    marca->setAlignment(Qt::AlignCenter);
    marca->setStyleSheet(QStringLiteral("font-size: 34px; font-weight: bold; color: #7B3FB5;"));
    ls->addWidget(marca);
    lblEnderecoTavlio = new QLabel(abaSortear);
    lblEnderecoTavlio->setObjectName(QStringLiteral("lblEnderecoTavlio"));
    lblEnderecoTavlio->setAlignment(Qt::AlignCenter);
    lblEnderecoTavlio->setStyleSheet(QStringLiteral("font-size: 16px;"));
    ls->addWidget(lblEnderecoTavlio);
    ls->addStretch(1);
    pbAnimacao = new QProgressBar(abaSortear);
    pbAnimacao->setObjectName(QStringLiteral("pbAnimacao"));
    // The maximum is the number of steps, so PassoAnimacao can pass m_passos to the bar without
    // scaling it.
    pbAnimacao->setRange(0, TSorteio::kPassosAnimacao);
    pbAnimacao->setTextVisible(false);
    pbAnimacao->setMinimumHeight(24);
    pbAnimacao->hide();
    ls->addWidget(pbAnimacao);
    btnSortear = new QPushButton(QStringLiteral("SORTEAR AGORA"), abaSortear);
    btnSortear->setObjectName(QStringLiteral("btnSortear"));
    btnSortear->setMinimumHeight(90);
    btnSortear->setStyleSheet(QStringLiteral("font-size: 28px; font-weight: bold;"));
    ls->addWidget(btnSortear);
    ls->addStretch(1);
    pgc->addTab(abaSortear, QStringLiteral("SORTEAR CLIENTES"));

    auto* abaRegras = new QWidget;
    auto* lr = new QVBoxLayout(abaRegras);
    auto* regras = new QGridLayout;
    lr->addLayout(regras);
    edtValorMinimo = new QDoubleSpinBox(abaRegras);
    edtValorMinimo->setObjectName(QStringLiteral("edtValorMinimo"));
    edtValorMinimo->setPrefix(QStringLiteral("R$ "));
    edtValorMinimo->setDecimals(2);
    edtValorMinimo->setRange(0, 999999.99);
    edtValorMinimo->setGroupSeparatorShown(true);
    edtValorMinimo->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));  // "R$ 1.234,56" whatever the station's
    edtValorMinimo->setMinimumHeight(32);
    dtInicial = new QDateEdit(abaRegras);
    dtInicial->setObjectName(QStringLiteral("dtInicial"));
    dtFinal = new QDateEdit(abaRegras);
    dtFinal->setObjectName(QStringLiteral("dtFinal"));
    for (QDateEdit* d : {dtInicial, dtFinal}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setMinimumHeight(32);
    }
    regras->addWidget(new QLabel(QStringLiteral("Pedidos à partir de ?"), abaRegras), 0, 0);
    regras->addWidget(edtValorMinimo, 1, 0);
    regras->addWidget(new QLabel(QStringLiteral("Data Inicial dos Pedidos"), abaRegras), 0, 1);
    regras->addWidget(dtInicial, 1, 1);
    regras->addWidget(new QLabel(QStringLiteral("Data Final dos Pedidos"), abaRegras), 0, 2);
    regras->addWidget(dtFinal, 1, 2);
    QGroupBox* gDelivery = ui::CriaRadios(QStringLiteral("Tipo Delivery"),
                                          {QStringLiteral("Tavlio"), QStringLiteral("Delivery Interno"), QStringLiteral("Todos")},
                                          3, rgTipoDelivery, abaRegras);
    gDelivery->setObjectName(QStringLiteral("rgTipoDelivery"));
    QGroupBox* gPedido = ui::CriaRadios(QStringLiteral("Tipo Pedido"),
                                        {QStringLiteral("Todos"), QStringLiteral("Retirada"), QStringLiteral("Entrega")}, 3,
                                        rgTipoPedido, abaRegras);
    gPedido->setObjectName(QStringLiteral("rgTipoPedido"));
    regras->addWidget(gDelivery, 2, 0, 1, 2);
    regras->addWidget(gPedido, 2, 2);
    btPesquisar = new QPushButton(QStringLiteral("Filtrar Concorrentes"), abaRegras);
    btPesquisar->setObjectName(QStringLiteral("btPesquisar"));
    btPesquisar->setMinimumHeight(40);
    regras->addWidget(btPesquisar, 3, 2);
    cxGrid1 = grade(abaRegras, "cxGrid1DBTableView1", qrClientes, this);
    cxGrid1->SetTextoVazio(QStringLiteral("Não existem dados"));
    cxGrid1->AdicionaColuna(QStringLiteral("data_pedido"), QStringLiteral("Data do Pedido"), 140).Formato =
        QStringLiteral("dd/mm/yyyy");
    cxGrid1->AdicionaColuna(QStringLiteral("cli_012"), QStringLiteral("Número do Telefone"), 160);
    cxGrid1->AdicionaColuna(QStringLiteral("cli_002"), QStringLiteral("Nome do Cliente"), 360);
    cxGrid1->ColunasAlteradas();
    cxGrid1->SetRodapeVisivel(true);
    cxGrid1->SetColunaRodape(0);
    lr->addWidget(cxGrid1, 1);
    pgc->addTab(abaRegras, QStringLiteral("REGRAS DO SORTEIO"));

    // Unlike the other two pages, the text box is itself the tab; addTab gives it its parent.
    mmGanhador = new QPlainTextEdit;
    mmGanhador->setObjectName(QStringLiteral("mmGanhador"));
    mmGanhador->setReadOnly(true);
    mmGanhador->setStyleSheet(QStringLiteral("font-family: monospace; font-size: 15px;"));
    pgc->addTab(mmGanhador, QStringLiteral("INFORMAÇÕES DO GANHADOR"));

    tmrAnimacao = new QTimer(this);
    tmrAnimacao->setObjectName(QStringLiteral("tmrAnimacao"));
    // Sets how often the clock is looked at, not the pace of the bar: PassoAnimacao advances by
    // kIntervaloAnimacao, however often the timer fires.
    tmrAnimacao->setInterval(5);
    connect(tmrAnimacao, &QTimer::timeout, this, [this] { PassoAnimacao(); });

    auto* sair = CriaBotao(QStringLiteral("btSair"), QStringLiteral("Sair"), QStringLiteral("✕"));
    connect(sair, &QPushButton::clicked, this, &QDialog::reject);
    // Connected without ExecutaManipulador, unlike the searches of the analysis form:
    // doCarregarClientes and termina catch Exception themselves and show the message.
    connect(btPesquisar, &QPushButton::clicked, this, [this] { btPesquisarClick(); });
    connect(btnSortear, &QPushButton::clicked, this, [this] { btnSortearClick(); });
}

TfrmSorteio::~TfrmSorteio() = default;

void TfrmSorteio::showEvent(QShowEvent* e) {
    ui::TfrmModelo::showEvent(e);
    // Keeps a later show from putting the dates and the tab back to their defaults.
    if (m_mostrado) return;
    m_mostrado = true;
    FormShow();
}

void TfrmSorteio::FormShow() {
    lblEnderecoTavlio->setText(Tdm::LeString(QStringLiteral("TAVLIO"), QStringLiteral("URL_ESTABELECIMENTO"), QString()));
    pgc->setCurrentIndex(0);
    const QDate hoje = QDate::currentDate();
    // The default period has eight dates counting both ends: on the 15th it runs from the 8th to
    // the 15th.
    dtInicial->setDate(hoje.addDays(-7));
    dtFinal->setDate(hoje);
}

// Reads the rules from the widgets at the moment of loading, so an edit made after the last filter
// counts in the next draw without pressing the filter button again.
TRegrasSorteio TfrmSorteio::Regras() const {
    TRegrasSorteio r;
    r.minimo = edtValorMinimo->value();
    r.inicio = dtInicial->date();
    r.fim = dtFinal->date();
    r.tipoDelivery = rgTipoDelivery->checkedId();
    r.tipoPedido = rgTipoPedido->checkedId();
    r.empresa = DadosSessao().iEmp;
    return r;
}

// Refills qrClientes and returns true only when it holds at least one contestant. A failed query
// and an empty result have both been reported to the user by then, so callers just stop.
bool TfrmSorteio::doCarregarClientes() {
    try {
        TSorteio::AbreConcorrentes(*qrClientes, Regras());
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return false;
    }
    if (qrClientes->IsEmpty()) {
        TDialog::Danger(QStringLiteral("AVISO"), TSorteio::Aviso());
        return false;
    }
    return true;
}

// The result can be dropped because the message, if there was one, has already been shown.
void TfrmSorteio::btPesquisarClick() { doCarregarClientes(); }

// Loads the contestants again for each draw, even right after a filter, and then starts the
// animation. The winner isn't known yet when this returns; termina picks it at the end of the run.
void TfrmSorteio::btnSortearClick() {
    if (Sorteando()) return;
    // Cleared before the load, so that a failure or an empty list can't leave the previous winner
    // marked as valid.
    m_temGanhador = false;
    if (!doCarregarClientes()) {
        doMontarDadosGanhador();  // no contestant: the winner's text empties
        return;
    }
    doSortear();
}

// The timer doubles as the state of the run: doSortear starts it and termina stops it, so there is
// no separate flag to keep in step.
bool TfrmSorteio::Sorteando() const { return tmrAnimacao->isActive(); }

void TfrmSorteio::doSortear() {
    if (!qrClientes->Active() || qrClientes->IsEmpty()) return;
    pbAnimacao->setValue(0);
    pbAnimacao->show();
    btnSortear->setText(QStringLiteral("SORTEANDO ..."));
    btnSortear->setEnabled(false);
    // The filter is locked as well, because it would replace the rows of qrClientes while the draw
    // that will pick from them is running.
    btPesquisar->setEnabled(false);
    m_passos = 0;
    // The first step falls due one interval from now. Counter and due time are set before the
    // timer starts, since PassoAnimacao relies on both.
    m_proximo = Clock::Ticks() + TSorteio::kIntervaloAnimacao;
    tmrAnimacao->start();  // the window keeps processing its events between the steps
}

void TfrmSorteio::PassoAnimacao() {
    // Ignores a call that comes after the run has ended, which would otherwise reach termina and
    // draw a second winner.
    if (!Sorteando() && m_passos >= TSorteio::kPassosAnimacao) return;
    // Catches up on steps missed while the window was busy. With an interval of 10, a call 35
    // ticks after the start makes the steps due at 10, 20 and 30 and leaves 40 as the next one.
    // Adding to m_proximo, instead of restarting from the current time, keeps delays from
    // lengthening the run.
    while (m_passos < TSorteio::kPassosAnimacao && Clock::Ticks() >= m_proximo) {
        ++m_passos;
        m_proximo += TSorteio::kIntervaloAnimacao;
        pbAnimacao->setValue(m_passos);
    }
    // Checked after the loop, so the last step and the draw happen in the same call.
    if (m_passos >= TSorteio::kPassosAnimacao) termina();
}

void TfrmSorteio::termina() {
    // Stopped before anything else: m_passos is at its maximum, so another timeout during the
    // messages below would come back here and draw again.
    tmrAnimacao->stop();
    try {
        QRandomGenerator* g = geradorSorteio() ? geradorSorteio() : QRandomGenerator::system();
        // k is a position among the rows loaded when the run began; a negative k means that no one
        // was drawn.
        const int k = TSorteio::Sorteia(qrClientes->RecordCount(), *g);
        m_ganhador = TSorteio::Ganhador(*qrClientes, k);
        // Set after Ganhador has returned, so an exception on the way can't mark an unfilled
        // m_ganhador as the winner.
        m_temGanhador = k >= 0;
    } catch (const Exception& e) {
        m_temGanhador = false;
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    // Outside the try, so the buttons and the bar are restored after an error as well and another
    // draw can be started.
    btnSortear->setText(QStringLiteral("SORTEAR AGORA"));
    btnSortear->setEnabled(true);
    btPesquisar->setEnabled(true);
    pbAnimacao->hide();
    if (m_temGanhador) TDialog::Success(QStringLiteral("GANHADOR !!!"), TSorteio::TextoGanhador(m_ganhador));
    // Runs with or without a winner; without one it empties the text of an earlier draw.
    doMontarDadosGanhador();
}

void TfrmSorteio::doMontarDadosGanhador() {
    mmGanhador->clear();
    // Needs both a drawn winner and a loaded, non-empty list. Filtering afterwards doesn't call
    // this, so the text stays until the next draw.
    if (m_temGanhador && qrClientes->Active() && !qrClientes->IsEmpty())
        mmGanhador->setPlainText(TSorteio::DadosGanhador(m_ganhador));
}

}  // namespace zunfo::reports
