#pragma once
// Pieces the transfer, merge and conversion dialogs are built from.
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTableWidget>

namespace zunfo::mesas::pecas {

// A label found by its name, with an optional style sheet.
inline QLabel* Rotulo(const char* nome, const QString& texto = QString(), const QString& estilo = QString()) {
    auto* l = new QLabel(texto);
    l->setObjectName(QString::fromLatin1(nome));
    if (!estilo.isEmpty()) l->setStyleSheet(estilo);
    return l;
}

// A finger-sized button that Enter does not press by itself.
inline QPushButton* Botao(const char* nome, const QString& texto, int largura, int altura) {
    auto* b = new QPushButton(texto);
    b->setObjectName(QString::fromLatin1(nome));
    b->setMinimumSize(largura, altura);
    b->setAutoDefault(false);
    return b;
}

// The tick cell of a selection column.
inline QTableWidgetItem* Marca(bool marcado) {
    auto* m = new QTableWidgetItem;
    m->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    m->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    return m;
}

// A grid of whole rows, finger-high, one column stretched.
inline QTableWidget* Grade(const char* nome, const QStringList& colunas, int esticada) {
    auto* g = new QTableWidget(0, colunas.size());
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(colunas);
    g->horizontalHeader()->setSectionResizeMode(esticada, QHeaderView::Stretch);
    g->verticalHeader()->setVisible(false);
    g->verticalHeader()->setDefaultSectionSize(40);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    return g;
}

// The text an empty grid shows, hidden until then.
inline QLabel* Vazio(const char* nome, const QString& texto) {
    QLabel* l = Rotulo(nome, texto);
    l->setAlignment(Qt::AlignCenter);
    l->setVisible(false);
    return l;
}

inline const QString kEstiloNumero = QStringLiteral("font-size: 22pt; font-weight: bold;");

}  // namespace zunfo::mesas::pecas
