/*
 * Shows the products held in open orders, filtered by type of sale. The combo index is translated
 * to a channel, and that channel drives both loads: a flat table per product and, for users with
 * access to reports, a tree of order lines with a grand total. m_relatorios is read once in the
 * constructor and decides whether the second tab exists, whether its query runs and which tab
 * opens first. Each filter rebuilds the contents from the database, and nothing is kept between
 * two runs.
 */
#include "delivery/forms/uPedidoEmAberto.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uSessao.h"
#include "sales/forms/uFormsVenda.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

namespace zunfo::delivery {

using Dialog::Sistema::TDialog;

namespace {

// Fixed three decimals with a decimal comma and no thousands separator: 1.5 gives "1,500" and
// 1234.5 gives "1234,500". QString::number writes a dot whatever the locale, so the replacement is
// reliable.
QString qtde(double v) { return QString::number(v, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(',')); }

}  // namespace

TfrmPedidoEmAberto::TfrmPedidoEmAberto(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmPedidoEmAberto"));
    setWindowTitle(QStringLiteral("Pedidos em Aberto :: Geral"));
    resize(980, 620);
    // Must be set before btnFiltrarClick runs below, because that method uses it to decide whether
    // to query the orders.
    m_relatorios = DadosSessao().bAcessoAbaRelatorios;
    auto* lay = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Tipo de Venda em Aberto")));
    cbxTipoVenda = new QComboBox;
    cbxTipoVenda->setObjectName(QStringLiteral("cbxTipoVenda"));
    cbxTipoVenda->addItems(TPedidosEmAberto::Tipos());
    cbxTipoVenda->setMinimumHeight(40);
    btnFiltrar = vendas::BotaoVenda(this, QStringLiteral("btnFiltrar"), QStringLiteral("Filtrar"));
    topo->addWidget(cbxTipoVenda);
    topo->addWidget(btnFiltrar);
    topo->addStretch(1);
    lay->addLayout(topo);
    pgcPedidos = new QTabWidget;
    pgcPedidos->setObjectName(QStringLiteral("pgcPedidos"));
    auto* pagProdutos = new QWidget;
    auto* lp = new QVBoxLayout(pagProdutos);
    grdProdutos = vendas::GradeVenda(this, QStringLiteral("grdProdutos"),
                                     {QStringLiteral("Cód. Produto"), QStringLiteral("Produto"), QStringLiteral("Qtde Pedido"),
                                      QStringLiteral("Estoque Atual"), QStringLiteral("Estoque Estimado")});
    grdProdutos->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    lp->addWidget(grdProdutos, 1);
    lp->addWidget(new QLabel(QStringLiteral("* Estoque Atual -> Saldo efetivado\n** Estoque Estimado -> Saldo após baixar todos "
                                            "os Pedidos")));
    pgcPedidos->addTab(pagProdutos, QStringLiteral("Agrupado por Produto"));
    auto* pagPedidos = new QWidget;
    auto* lo = new QVBoxLayout(pagPedidos);
    grdPedidos = new QTreeWidget;
    grdPedidos->setObjectName(QStringLiteral("grdPedidos"));
    grdPedidos->setHeaderLabels({QStringLiteral("Tipo"), QStringLiteral("Venda"), QStringLiteral("Identificação"),
                                 QStringLiteral("Cód. Produto"), QStringLiteral("Produto"), QStringLiteral("Qtde Pedido"),
                                 QStringLiteral("Val. Total")});
    grdPedidos->header()->setSectionResizeMode(4, QHeaderView::Stretch);
    lblTotalProdutos = new QLabel;
    lblTotalProdutos->setObjectName(QStringLiteral("lblTotalProdutos"));
    lblTotalProdutos->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt;"));
    lo->addWidget(grdPedidos, 1);
    lo->addWidget(lblTotalProdutos);
    lo->addWidget(new QLabel(QStringLiteral("* Não são considerados valores:\n- Taxa de Entrega \n- 10% do Garçom")));
    if (m_relatorios) {
        pgcPedidos->addTab(pagPedidos, QStringLiteral("Detalhado por Tipo de Venda"));
    } else {
        pagPedidos->hide();
    }
    lay->addWidget(pgcPedidos, 1);
    connect(btnFiltrar, &QPushButton::clicked, this, [this] { btnFiltrarClick(); });
    // First load, with the first type in the combo. It has to follow the creation of both grids
    // and the total label, which the load writes to. A query error is shown there and the window
    // is still built.
    btnFiltrarClick();
    // Index 1 is the detailed tab, which exists only under this condition.
    if (m_relatorios) pgcPedidos->setCurrentIndex(1);
}

void TfrmPedidoEmAberto::btnFiltrarClick() {
    const QString canal = TPedidosEmAberto::CanalDoTipo(cbxTipoVenda->currentIndex());
    // One try covers both loads, so a failure in the products shows a single message and skips the
    // orders.
    try {
        carregaProdutos(canal);
        if (m_relatorios) carregaPedidos(canal);
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

void TfrmPedidoEmAberto::carregaProdutos(const QString& aCanal) {
    grdProdutos->setRowCount(0);
    for (const TProdutoEmAberto& p : TPedidosEmAberto::doProdutos(aCanal)) {
        // The row count before the insertion is the index of the new last row.
        const int r = grdProdutos->rowCount();
        grdProdutos->insertRow(r);
        vendas::DefineCelula(grdProdutos, r, 0, p.codigo);
        vendas::DefineCelula(grdProdutos, r, 1, p.descricao);
        vendas::DefineCelula(grdProdutos, r, 2, qtde(p.quantidade), Qt::AlignRight);
        vendas::DefineCelula(grdProdutos, r, 3, qtde(p.estoque_atual), Qt::AlignRight);
        vendas::DefineCelula(grdProdutos, r, 4, qtde(p.estoque_virtual), Qt::AlignRight);
        // Runs after the cells are defined, because font and colour are set on items that must
        // already exist. Columns 3 and 4 are the current and the estimated stock.
        for (int k : {3, 4}) {
            const double v = k == 3 ? p.estoque_atual : p.estoque_virtual;
            QTableWidgetItem* it = grdProdutos->item(r, k);
            QFont f = it->font();
            f.setBold(true);
            it->setFont(f);
            // Zero and negative stock are red. The raw number is tested, not the text: 0.0004 is
            // displayed as "0,000" but is still green.
            it->setForeground(v > 0 ? QColor(0x00, 0x80, 0x00) : QColor(Qt::red));
        }
    }
}

void TfrmPedidoEmAberto::carregaPedidos(const QString& aCanal) {
    // Clearing deletes the old tree items, so the map of groups is local and starts empty on every
    // load.
    grdPedidos->clear();
    // Kept in a variable because the list is used twice, for the tree and for the total, so both
    // come from the same query.
    const auto linhas = TPedidosEmAberto::doPedidos(aCanal);
    std::map<QString, QTreeWidgetItem*> grupos;
    for (const TPedidoEmAbertoLinha& l : linhas) {
        QTreeWidgetItem*& g = grupos[l.venda];
        // The group is keyed by the text in venda and created on its first line, which also
        // supplies the number and identification shown on the group row. Groups stay in order of
        // first appearance, not in the map's sorted order.
        if (!g) g = new QTreeWidgetItem(grdPedidos, {l.venda, QString::number(l.ven_001), l.identificacao});
        new QTreeWidgetItem(g, {QString(), QString::number(l.ven_001), l.identificacao, l.codigo, l.descricao, qtde(l.quantidade),
                                QStringLiteral("R$ ") + vendas::Dinheiro(l.total)});
    }
    grdPedidos->expandAll();
    // Sums the whole list across all groups, so it follows the filter and not the row selected in
    // the tree.
    lblTotalProdutos->setText(QStringLiteral("TOTAL EM PRODUTOS: R$ ") + vendas::Dinheiro(TPedidosEmAberto::Total(linhas)));
}

}  // namespace zunfo::delivery
