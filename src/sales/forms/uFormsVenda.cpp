/*
 * Creates the buttons, grids and product look-up of the sale dialogs and lets a dialog attach
 * handlers to keys of a widget. TeclasDe returns the filter object a widget already carries or
 * creates it, Ao registers handlers there, and eventFilter runs them ahead of the widget's own key
 * handling. The filter is a child of the widget and is destroyed with it.
 */
#include "sales/forms/uFormsVenda.h"

#include "core/uFuncoesDB.h"
#include "core/uPostagemSessao.h"
#include "ui/uBuscaRegistro.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>

namespace zunfo::vendas {

std::unique_ptr<ui::TfrmBuscaRegistro> BuscaProduto(QWidget* owner) {
    // The positions 1 to 5 pair with the five titles and pass over MAT_001 at position 0, so the
    // select list, positions and titles must change together. The left joins keep products that
    // have no unit or category, and matching EMP_001 as well stops rows of another company from
    // joining.
    return std::make_unique<ui::TfrmBuscaRegistro>(
        owner,
        QStringLiteral("SELECT MAT.MAT_001, MAT.MAT_004, MAT.MAT_003, CAT.CAT_002, UNI.UNI_002, MAT.MAT_008 FROM MATERIAIS MAT "
                       "LEFT JOIN UNIDADES UNI ON UNI.UNI_001 = MAT.UNI_001 AND UNI.EMP_001 = MAT.EMP_001 "
                       "LEFT JOIN CATEGORIA CAT ON CAT.CAT_001 = MAT.CAT_001 AND CAT.EMP_001 = MAT.EMP_001"),
        QList<int>{1, 2, 3, 4, 5},
        QStringList{QStringLiteral("Código"), QStringLiteral("Produto"), QStringLiteral("Categoria"),
                    QStringLiteral("Unidade"), QStringLiteral("Preço")},
        1, 1, QStringLiteral(" mat.sit_001=4 and MAT.emp_001=") + QString::number(EmpresaLogada()), 800, 500, false);
}


QPushButton* BotaoVenda(QWidget* parent, const QString& nome, const QString& texto) {
    auto* b = new QPushButton(texto, parent);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    b->setMinimumHeight(48);
    b->setMinimumWidth(110);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral(
        "QPushButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF, stop:1 #DCE6F2);"
        " border: 1px solid #7A8DA6; border-radius: 8px; padding: 4px 12px; font-weight: bold; }"
        " QPushButton:hover { background: #FFF6D5; } QPushButton:pressed { background: #F2D98C; }"
        " QPushButton:disabled { color: #8A8A8A; background: #E6E6E6; border-color: #B0B0B0; }"));
    return b;
}

QTableWidget* GradeVenda(QWidget* parent, const QString& nome, const QStringList& titulos, int altura) {
    auto* g = new QTableWidget(0, static_cast<int>(titulos.size()), parent);
    g->setObjectName(nome);
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setVisible(false);
    g->verticalHeader()->setDefaultSectionSize(altura);
    g->horizontalHeader()->setStretchLastSection(true);
    g->setAlternatingRowColors(true);
    // Tab then leaves the grid for the next control instead of walking through its cells.
    g->setTabKeyNavigation(false);
    return g;
}

void DefineCelula(QTableWidget* g, int linha, int coluna, const QString& texto, Qt::Alignment a) {
    auto* item = new QTableWidgetItem(texto);
    item->setTextAlignment(a | Qt::AlignVCenter);
    // The grid takes ownership and deletes the item the cell held before, so a kept pointer to the
    // old one becomes invalid.
    g->setItem(linha, coluna, item);
}

void ProximoControle() {
    QWidget* w = QApplication::focusWidget();
    if (!w) return;
    // The focus chain is a ring: the walk stops on coming back to w, and the focus stays put if no
    // other control of the window qualifies.
    for (QWidget* n = w->nextInFocusChain(); n && n != w; n = n->nextInFocusChain())
        if ((n->focusPolicy() & Qt::TabFocus) && n->isVisible() && n->isEnabled() && n->window() == w->window()) {
            n->setFocus(Qt::TabFocusReason);
            return;
        }
}

QString Dinheiro(double valor) { return FormataValor(valor); }

TTeclasVenda::TTeclasVenda(QWidget* alvo) : QObject(alvo) { alvo->installEventFilter(this); }

TTeclasVenda& TTeclasVenda::Ao(int tecla, TTratador f) {
    // Registering a key again replaces its handler. Use Key_Return for both Enter keys, since
    // eventFilter turns Key_Enter into it before the look-up.
    m_teclas[tecla] = std::move(f);
    return *this;
}

bool TTeclasVenda::eventFilter(QObject* o, QEvent* e) {
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride) return QObject::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    int tecla = k->key();
    if (tecla == Qt::Key_Enter) tecla = Qt::Key_Return;
    const auto it = m_teclas.find(tecla);
    // Ctrl and Alt combinations pass through untouched, while Shift does not stop a handler.
    if (it == m_teclas.end() || k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return QObject::eventFilter(o, e);
    // Qt sends this event ahead of the key press. Accepting it only makes the key arrive as a
    // normal KeyPress, where the handler runs, so it runs once per press.
    if (e->type() == QEvent::ShortcutOverride) {
        // Claim the key so no shortcut of the window takes it first.
        e->accept();
        return false;
    }
    return it->second();
}

TTeclasVenda& TeclasDe(QWidget* alvo) {
    // Only direct children count; otherwise the filter of a nested widget could be taken for this
    // one's.
    if (auto* t = alvo->findChild<TTeclasVenda*>(QString(), Qt::FindDirectChildrenOnly)) return *t;
    return *new TTeclasVenda(alvo);
}

}  // namespace zunfo::vendas
