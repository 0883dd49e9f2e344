/*
 * Lets the user pick lines from a customer's earlier orders. The constructor loads the lines once
 * into m_linhas and builds a tree with a top-level row per order and a checkable child per line.
 * Each child stores its 1-based position in m_linhas, and the later lookups go through that
 * number, so the vector must not be reordered or resized afterwards. Moving the focus loads the
 * line's complements, and confirming turns the ticked children into the two public selection
 * lists. The outcome is left in those lists and in Tag, set to 1 on confirmation and to 0 by the
 * cancel button.
 */
#include "delivery/forms/uControleDeliveryVendaAnterior.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uDecimalText.h"
#include "sales/forms/uFormsVenda.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

namespace zunfo::delivery {

using Dialog::Sistema::TDialog;
using vendas::Dinheiro;

TfrmControleDeliveryVendaAnterior::TfrmControleDeliveryVendaAnterior(QWidget* owner, int id_venda_atual, int id_cliente)
    : QDialog(owner) {
    m_linhas = TVendaAnteriorDelivery::doLinhas(id_venda_atual, id_cliente);
    // The check comes before any widget is built. Because the constructor throws, the caller never
    // gets a dialog object to run.
    if (m_linhas.empty()) {
        TDialog::Information(QStringLiteral("Atenção"), QString::fromUtf8(TVendaAnteriorDelivery::TextoSemVendas));
        throw EAbort();
    }
    setObjectName(QStringLiteral("frmControleDeliveryVendaAnterior"));
    setWindowTitle(QStringLiteral("Vendas anteriores"));
    resize(1000, 620);
    auto* lay = new QVBoxLayout(this);
    auto* meio = new QHBoxLayout;
    grdItens = new QTreeWidget;
    grdItens->setObjectName(QStringLiteral("grdItens"));
    grdItens->setHeaderLabels({QString(), QStringLiteral("Nro. Venda"), QStringLiteral("Produto"), QStringLiteral("Tamanho"),
                               QStringLiteral("Quantidade"), QStringLiteral("Vlr. Unit."), QStringLiteral("Acréscimo"),
                               QStringLiteral("Desconto"), QStringLiteral("Total"), QStringLiteral("Observações")});
    grdItens->header()->setSectionResizeMode(2, QHeaderView::Stretch);
    grdItens->setStyleSheet(QStringLiteral("QTreeWidget::item { min-height: 32px; }"));
    std::map<int, QTreeWidgetItem*> grupos;
    for (const TLinhaVendaAnterior& l : m_linhas) {
        // operator[] creates a null entry for an order seen for the first time, and the reference
        // lets the assignment below store the new row in the map. Lines of one order therefore
        // meet under one row even if they are not adjacent in m_linhas, and the rows keep the
        // order of first appearance.
        QTreeWidgetItem*& g = grupos[l.id_venda];
        if (!g) {
            g = new QTreeWidgetItem(grdItens, {QString(), l.desc_venda});
            g->setFirstColumnSpanned(true);
        }
        auto* it = new QTreeWidgetItem(g, {QString(), QString::number(l.nro_venda), l.descricao_item, l.desc_tamanho,
                                           DecimalText::Grouped(l.qtdevenda, 3), Dinheiro(l.vlrvenda), Dinheiro(l.acrescimo),
                                           Dinheiro(l.desconto), Dinheiro(l.valor_total), l.observacao});
        // Setting a state is what gives the line its check box; order rows never get one.
        it->setCheckState(0, Qt::Unchecked);
        // Readers subtract 1 from this value, so ordem_item 1 must belong to m_linhas[0] and
        // ordem_item 3 to m_linhas[2].
        it->setData(0, Qt::UserRole, l.ordem_item);
    }
    grdItens->expandAll();
    meio->addWidget(grdItens, 3);
    auto* lado = new QVBoxLayout;
    auto* gbComp = new QGroupBox(QStringLiteral("Adicional / Complemento"));
    auto* lc = new QVBoxLayout(gbComp);
    lstComplemento = new QListWidget;
    lstComplemento->setObjectName(QStringLiteral("lstComplemento"));
    lc->addWidget(lstComplemento);
    lado->addWidget(gbComp, 1);
    auto* gbResumo = new QGroupBox(QStringLiteral("RESUMO DO CLIENTE"));
    auto* lr = new QVBoxLayout(gbResumo);
    lblQtdePedidos = new QLabel;
    lblQtdePedidos->setObjectName(QStringLiteral("lblQtdePedidos"));
    lblTotalPedidos = new QLabel;
    lblTotalPedidos->setObjectName(QStringLiteral("lblTotalPedidos"));
    lblTicketMedio = new QLabel;
    lblTicketMedio->setObjectName(QStringLiteral("lblTicketMedio"));
    for (QLabel* l : {lblQtdePedidos, lblTotalPedidos, lblTicketMedio}) lr->addWidget(l);
    lado->addWidget(gbResumo);
    meio->addLayout(lado, 1);
    lay->addLayout(meio, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btConfirma = vendas::BotaoVenda(this, QStringLiteral("btConfirma"), QStringLiteral("Confirma"));
    btCancelar = vendas::BotaoVenda(this, QStringLiteral("btCancelar"), QStringLiteral("Cancelar"));
    botoes->addWidget(btConfirma);
    botoes->addWidget(btCancelar);
    lay->addLayout(botoes);
    // Connected once the tree is filled and lstComplemento exists, because the handler uses both.
    connect(grdItens, &QTreeWidget::currentItemChanged, this, [this] { mostraComplementos(); });
    connect(btConfirma, &QPushButton::clicked, this, [this] { btConfirmaClick(); });
    connect(btCancelar, &QPushButton::clicked, this, [this] {
        Tag = 0;
        reject();
    });
    doMontaResumo(id_cliente);
}

// A failed summary query shows its message and leaves the labels blank; the constructor still
// finishes, so lines can be picked without the summary.
void TfrmControleDeliveryVendaAnterior::doMontaResumo(int id_cliente) {
    try {
        const auto r = TVendaAnteriorDelivery::doResumo(id_cliente);
        lblQtdePedidos->setText(r.TextoQuantidade());
        lblTotalPedidos->setText(r.TextoTotal());
        lblTicketMedio->setText(r.TextoTicket());
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

void TfrmControleDeliveryVendaAnterior::mostraComplementos() {
    // Cleared before the test below, so moving to an order row leaves the list empty instead of
    // keeping the complements of the previous line.
    lstComplemento->clear();
    QTreeWidgetItem* it = grdItens->currentItem();
    // Order rows have no parent and no stored position: toInt() would give 0, and at() would throw
    // for an index out of range.
    if (!it || !it->parent()) return;
    const TLinhaVendaAnterior& l = m_linhas.at(it->data(0, Qt::UserRole).toInt() - 1);
    try {
        lstComplemento->addItems(TVendaAnteriorDelivery::doComplementos(l.id_venda, l.nro_item));
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

void TfrmControleDeliveryVendaAnterior::Marca(int id_venda, int item, bool marcado) {
    for (int g = 0; g < grdItens->topLevelItemCount(); ++g)
        for (int k = 0; k < grdItens->topLevelItem(g)->childCount(); ++k) {
            QTreeWidgetItem* it = grdItens->topLevelItem(g)->child(k);
            const TLinhaVendaAnterior& l = m_linhas.at(it->data(0, Qt::UserRole).toInt() - 1);
            // Both numbers must match; a pair that is not in the tree changes nothing.
            if (l.id_venda == id_venda && l.nro_item == item) it->setCheckState(0, marcado ? Qt::Checked : Qt::Unchecked);
        }
}

// Walks the tree rather than m_linhas because the ticks live only in the tree items.
void TfrmControleDeliveryVendaAnterior::SelecionaRegistros() {
    std::vector<TItemVendaAnterior> marcados;
    for (int g = 0; g < grdItens->topLevelItemCount(); ++g)
        for (int k = 0; k < grdItens->topLevelItem(g)->childCount(); ++k) {
            QTreeWidgetItem* it = grdItens->topLevelItem(g)->child(k);
            if (it->checkState(0) != Qt::Checked) continue;
            const TLinhaVendaAnterior& l = m_linhas.at(it->data(0, Qt::UserRole).toInt() - 1);
            marcados.push_back({l.id_venda, l.nro_item, l.item_fracionado, l.possui_opcional});
        }
    TVendaAnteriorDelivery::Seleciona(marcados, ItensSelecionados, ItensSelecionadosFracionados);
}

// With nothing chosen the window stays open and Tag is untouched. Otherwise Tag is set before
// accept(), so it already holds 1 when the dialog's finishing signals run.
void TfrmControleDeliveryVendaAnterior::btConfirmaClick() {
    SelecionaRegistros();
    if (ItensSelecionados.empty() && ItensSelecionadosFracionados.empty()) {
        TDialog::Information(QStringLiteral("Atenção"), QString::fromUtf8(TVendaAnteriorDelivery::TextoNenhumSelecionado));
        return;
    }
    Tag = 1;
    accept();
}

}  // namespace zunfo::delivery
