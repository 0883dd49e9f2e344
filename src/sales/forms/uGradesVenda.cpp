/*
 * Builds the read-only, single-selection grids of the sale consoles and the cells and quantity
 * texts that go into them.
 */
#include "sales/forms/uGradesVenda.h"

#include <QHeaderView>
#include <QTableWidget>

namespace zunfo::vendas {

QTableWidget* GradeConsulta(QWidget* pai, const QString& nome, const QStringList& titulos, int altura) {
    auto* g = new QTableWidget(0, static_cast<int>(titulos.size()), pai);
    g->setObjectName(nome);
    g->setHorizontalHeaderLabels(titulos);
    g->horizontalHeader()->setStretchLastSection(true);
    g->verticalHeader()->setVisible(false);
    g->verticalHeader()->setDefaultSectionSize(altura);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return g;
}

// The cell belongs to the caller until it is placed in a grid, which then owns it.
QTableWidgetItem* CelulaConsulta(const QString& texto, bool numero) {
    auto* i = new QTableWidgetItem(texto);
    i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    if (numero) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

// Three decimals with a comma and no thousands separator: 1234.5 gives "1234,500". The replacement
// is sound because QString::number ignores the locale and writes a point.
QString TextoQuantidade(double v) { return QString::number(v, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(',')); }

}  // namespace zunfo::vendas
