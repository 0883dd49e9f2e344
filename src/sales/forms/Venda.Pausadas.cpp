/*
 * Shows the paused sales of one channel on the left and the items of the selected sale on the
 * right. Each showing reads the sales again into m_vendas, and grid row i stands for m_vendas[i],
 * so the two are always filled together. A change of the current cell leads through ven_001() to
 * carregaItens(), which reads the items of that sale. Loading a sale just accepts the dialog: the
 * choice stays in the current row, where ven_001() still finds it. fCanalVenda must be set before
 * the dialog is shown.
 */
#include "sales/forms/Venda.Pausadas.h"

#include "sales/forms/uFormsVenda.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zunfo::vendas {

TfrmVendasPausadas::TfrmVendasPausadas(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmVendasPausadas"));
    setWindowTitle(QStringLiteral("Vendas Pausadas"));
    auto* lay = new QVBoxLayout(this);
    auto* grades = new QHBoxLayout;
    auto* esq = new QVBoxLayout;
    auto* t1 = new QLabel(QStringLiteral("VENDAS PAUSADAS"), this);
    t1->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16px;"));
    esq->addWidget(t1);
    grdVendas = GradeVenda(this, QStringLiteral("grdVendas"),
                           {QStringLiteral("IDENTIFICAÇÃO"), QStringLiteral("DATA/HORA"), QStringLiteral("VALOR TOTAL")}, 44);
    grdVendas->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grdVendas->setColumnWidth(1, 140);
    grdVendas->setColumnWidth(2, 110);
    grdVendas->setAlternatingRowColors(false);
    // The selected sale in the program's highlight ($1562FF).
    grdVendas->setStyleSheet(QStringLiteral("QTableWidget::item:selected { background: #FF6215; color: white; }"));
    esq->addWidget(grdVendas, 1);
    auto* dir = new QVBoxLayout;
    auto* t2 = new QLabel(QStringLiteral("ITENS DA VENDA"), this);
    t2->setStyleSheet(t1->styleSheet());
    dir->addWidget(t2);
    grdItens = GradeVenda(this, QStringLiteral("grdItensVenda"),
                          {QStringLiteral("ITEM"), QStringLiteral("PRODUTO"), QStringLiteral("QTDE"), QStringLiteral("VL. UNITÁRIO"),
                           QStringLiteral("V. TOTAL")});
    grdItens->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grdItens->setColumnWidth(0, 50);
    // The item grid takes no focus, so the arrow keys keep moving through the sales.
    grdItens->setFocusPolicy(Qt::NoFocus);
    dir->addWidget(grdItens, 1);
    grades->addLayout(esq, 1);
    grades->addLayout(dir, 1);
    lay->addLayout(grades, 1);
    auto* botoes = new QHBoxLayout;
    btnFechar = BotaoVenda(this, QStringLiteral("btnFechar"), QStringLiteral("Fechar [ESC]"));
    btnCancelarVenda = BotaoVenda(this, QStringLiteral("btnCancelarVenda"), QStringLiteral("Cancelar Venda [DEL]"));
    btnCarregar = BotaoVenda(this, QStringLiteral("btnCarregar"), QStringLiteral("Carregar Venda [ENTER]"));
    botoes->addWidget(btnFechar);
    botoes->addStretch();
    botoes->addWidget(btnCancelarVenda);
    botoes->addWidget(btnCarregar);
    lay->addLayout(botoes);

    // The signal also comes when the current cell moves to another column of the same row; the
    // items are then simply read again.
    connect(grdVendas, &QTableWidget::currentCellChanged, this, [this] { carregaItens(); });
    connect(grdVendas, &QTableWidget::cellDoubleClicked, this, [this] { btnCarregar->click(); });
    connect(btnCarregar, &QPushButton::clicked, this, [this] {
        // With an empty list the dialog stays open, so an accepted result means there was a sale
        // to choose.
        if (!m_vendas.empty()) accept();
    });
    connect(btnCancelarVenda, &QPushButton::clicked, this, [this] {
        if (m_vendas.empty()) return;
        // The sale number is taken before the reload, which replaces m_vendas and moves the
        // selection back to the first row.
        TVendasPausadas(fCanalVenda).Cancela(ven_001());
        doLoadVendas();
    });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // Each key clicks its button instead of doing the work itself, so keyboard and mouse pass
    // through the same empty-list checks.
    TeclasDe(this)
        .Ao(Qt::Key_Return,
            [this] {
                btnCarregar->click();
                return true;
            })
        .Ao(Qt::Key_Delete,
            [this] {
                btnCancelarVenda->click();
                return true;
            })
        .Ao(Qt::Key_Escape, [this] {
            btnFechar->click();
            return true;
        });
    resize(1000, 560);
}

void TfrmVendasPausadas::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The suffix is added here and not in the constructor, because fCanalVenda is set on the
    // finished object.
    setWindowTitle(QStringLiteral("Vendas Pausadas") + TVendasPausadas(fCanalVenda).SufixoCaption());
    doLoadVendas();
    grdVendas->setFocus();
}

void TfrmVendasPausadas::doLoadVendas() {
    m_vendas = TVendasPausadas(fCanalVenda).doLoadVendas();
    // The blocker lives until the method returns, so neither the filling nor selectRow(0) sets off
    // carregaItens() through the signal. Without it, items could be read for a row that is still
    // being filled.
    const QSignalBlocker b(grdVendas);
    grdVendas->setRowCount(static_cast<int>(m_vendas.size()));
    for (int i = 0; i < static_cast<int>(m_vendas.size()); ++i) {
        const TVendaPausada& v = m_vendas[static_cast<size_t>(i)];
        DefineCelula(grdVendas, i, 0, v.ven_027);
        DefineCelula(grdVendas, i, 1, v.ven_004.toString(QStringLiteral("dd/MM/yyyy hh:mm")));
        DefineCelula(grdVendas, i, 2, Dinheiro(v.ven_009), Qt::AlignRight);
    }
    if (!m_vendas.empty()) grdVendas->selectRow(0);
    // Called by hand because the signals are blocked. It is also needed for an empty list, where
    // it clears the items of the sale shown before.
    carregaItens();
}

int TfrmVendasPausadas::ven_001() const {
    // currentRow() is -1 without a current cell; the upper bound covers a grid that has more rows
    // than m_vendas.
    const int r = grdVendas->currentRow();
    return r >= 0 && r < static_cast<int>(m_vendas.size()) ? m_vendas[static_cast<size_t>(r)].ven_001 : 0;
}

void TfrmVendasPausadas::carregaItens() {
    const int venda = ven_001();
    // Without a sale nothing is read and the empty list sets the grid to zero rows.
    const auto itens = venda > 0 ? TVendasPausadas::Itens(venda) : std::vector<TItemPausado>{};
    grdItens->setRowCount(static_cast<int>(itens.size()));
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    for (int i = 0; i < static_cast<int>(itens.size()); ++i) {
        const TItemPausado& t = itens[static_cast<size_t>(i)];
        // Pads to two digits: item 7 shows as 07, item 12 as 12, and item 120 keeps its three
        // digits.
        DefineCelula(grdItens, i, 0, QStringLiteral("%1").arg(t.ite_001, 2, 10, QLatin1Char('0')), Qt::AlignCenter);
        DefineCelula(grdItens, i, 1, t.mat_003);
        // Three decimals in Brazilian format, so 1.5 shows as 1,500.
        DefineCelula(grdItens, i, 2, br.toString(t.ite_002, 'f', 3), Qt::AlignRight);
        DefineCelula(grdItens, i, 3, Dinheiro(t.ite_003), Qt::AlignRight);
        DefineCelula(grdItens, i, 4, Dinheiro(t.ite_005), Qt::AlignRight);
    }
}

}  // namespace zunfo::vendas
