/*
 * Lists a product's prices, one grid row per entry of m_opcoes, and hands back the chosen one in
 * valor. The options are loaded first and then passed to the private constructor, which fills the
 * grid. confirma() uses the current row as the vector index, so rows and vector must keep the same
 * order.
 */
#include "sales/forms/uVendaSelecaoPreco.h"

#include "sales/forms/uFormsVenda.h"

#include <QHeaderView>
#include <QTableWidget>

namespace zunfo::vendas {

// The refusal raises while the options are read, before any window exists.
TfrmVendaSelecaoPreco::TfrmVendaSelecaoPreco(QWidget* sender, int id_material)
    : TfrmVendaSelecaoPreco(sender, TSelecaoPreco::Carrega(id_material)) {}

// Needs at least one option, since front() supplies the title. The base is initialised before
// m_opcoes, so desc is read before the vector is moved away; the body must use m_opcoes, not
// opcoes.
TfrmVendaSelecaoPreco::TfrmVendaSelecaoPreco(QWidget* sender, std::vector<TOpcaoPreco> opcoes)
    : TfrmVendaSelecao(sender, QStringLiteral("frmVendaSelecaoPreco"), QStringLiteral("Seleção de preço de venda"), QStringLiteral("grdPreco"), {QStringLiteral("Opção"), QStringLiteral("Valor")}, opcoes.front().desc),
      grdPreco(m_grade),
      m_opcoes(std::move(opcoes)) {
    grdPreco->setRowCount(static_cast<int>(m_opcoes.size()));
    for (int i = 0; i < static_cast<int>(m_opcoes.size()); ++i) {
        DefineCelula(grdPreco, i, 0, m_opcoes[static_cast<size_t>(i)].descricao);
        DefineCelula(grdPreco, i, 1, Dinheiro(m_opcoes[static_cast<size_t>(i)].valor), Qt::AlignRight);
    }
    grdPreco->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grdPreco->setColumnWidth(1, 140);
    grdPreco->selectRow(0);
}

void TfrmVendaSelecaoPreco::showEvent(QShowEvent* e) {
    TfrmVendaSelecao::showEvent(e);
    grdPreco->setFocus();
}

void TfrmVendaSelecaoPreco::confirma() {
    const int linha = grdPreco->currentRow();
    if (m_opcoes.empty() || linha < 0) return;
    valor = m_opcoes[static_cast<size_t>(linha)].valor;
    // A refusal keeps the window open with Tag still 0, although valor already holds the refused
    // price.
    if (!TSelecaoPreco::Confirma(valor)) return;
    Tag = 1;
    accept();
}

}  // namespace zunfo::vendas
