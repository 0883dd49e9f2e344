/*
 * Lists the sizes of a product with their prices and hands back the chosen size code in tamanho.
 * The options are loaded first and passed to the private constructor, which fills one row per
 * entry of m_opcoes; confirma() later uses the current row as the index into that vector, so both
 * must keep the same order.
 */
#include "sales/forms/uVendaSelecaoTamanho.h"

#include "sales/forms/uFormsVenda.h"

#include <QHeaderView>
#include <QTableWidget>

namespace zunfo::vendas {

// The refusal raises while the options are read, before any window exists.
TfrmVendaSelecaoTamanho::TfrmVendaSelecaoTamanho(QWidget* sender, int id_material, bool aDelivery)
    : TfrmVendaSelecaoTamanho(sender, TSelecaoTamanho::Carrega(id_material, aDelivery)) {}

// Needs at least one option, because front() is read for the title before the vector is moved into
// m_opcoes.
TfrmVendaSelecaoTamanho::TfrmVendaSelecaoTamanho(QWidget* sender, std::vector<TOpcaoTamanho> opcoes)
    : TfrmVendaSelecao(sender, QStringLiteral("frmVendaSelecaoTamanho"), QStringLiteral("Seleção de Tamanho"), QStringLiteral("grdTamanho"), {QString(), QString(), QStringLiteral("tamanho")}, opcoes.front().desc),
      grdTamanho(m_grade),
      m_opcoes(std::move(opcoes)) {
    grdTamanho->horizontalHeader()->setVisible(false);
    grdTamanho->setColumnHidden(2, true);
    grdTamanho->setRowCount(static_cast<int>(m_opcoes.size()));
    for (int i = 0; i < static_cast<int>(m_opcoes.size()); ++i) {
        const auto& o = m_opcoes[static_cast<size_t>(i)];
        DefineCelula(grdTamanho, i, 0, o.desc_tamanho);
        DefineCelula(grdTamanho, i, 1, QStringLiteral("R$ ") + Dinheiro(o.valor), Qt::AlignRight);
        DefineCelula(grdTamanho, i, 2, o.tamanho);
    }
    grdTamanho->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grdTamanho->setColumnWidth(1, 140);
    grdTamanho->selectRow(TSelecaoTamanho::LinhaPadrao(m_opcoes));
}

void TfrmVendaSelecaoTamanho::showEvent(QShowEvent* e) {
    TfrmVendaSelecao::showEvent(e);
    grdTamanho->setFocus();
    // The default row is selected again at each show, so a row picked during an earlier showing is
    // not carried over.
    grdTamanho->selectRow(TSelecaoTamanho::LinhaPadrao(m_opcoes));
}

void TfrmVendaSelecaoTamanho::confirma() {
    const int linha = grdTamanho->currentRow();
    // With no current row or a blank size code, tamanho keeps its earlier value (empty at first)
    // and the dialog is still accepted.
    if (linha >= 0 && !m_opcoes[static_cast<size_t>(linha)].tamanho.isEmpty()) tamanho = m_opcoes[static_cast<size_t>(linha)].tamanho;
    Tag = 1;
    accept();
}

}  // namespace zunfo::vendas
