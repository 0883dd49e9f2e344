/*
 * Grid cell editors that keep a value and its caption apart: the value sits in Qt::UserRole, the
 * caption is the cell's text, and both forms of Preenche write the two together. Qt calls
 * createEditor and setEditorData when a cell opens and setModelData when it is committed, so a
 * list choice returns to the model through Preenche.
 */
#include "printing/forms/uListaDelegate.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QStandardItem>

namespace zunfo::printing {

TListaDelegate::TListaDelegate(QList<TOpcaoLista> opcoes, QObject* parent)
    : QStyledItemDelegate(parent), m_opcoes(std::move(opcoes)) {}

namespace {
QString caption(const QList<TOpcaoLista>& opcoes, const QVariant& valor) {
    // Compared as text, so an integer 3 matches an option stored as "3"; the first match wins.
    for (const TOpcaoLista& o : opcoes)
        if (o.valor.toString() == valor.toString()) return o.texto;
    return valor.toString();
}
}  // namespace

void TListaDelegate::Preenche(QStandardItem* item, const QList<TOpcaoLista>& opcoes, const QVariant& valor) {
    item->setData(valor, Qt::UserRole);
    item->setText(caption(opcoes, valor));
}

void TListaDelegate::Preenche(QAbstractItemModel* model, const QModelIndex& index, const QList<TOpcaoLista>& opcoes,
                              const QVariant& valor) {
    model->setData(index, valor, Qt::UserRole);
    model->setData(index, caption(opcoes, valor), Qt::DisplayRole);
}

QWidget* TListaDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
    auto* c = new QComboBox(parent);
    for (const TOpcaoLista& o : m_opcoes) c->addItem(o.texto, o.valor);
    return c;
}

void TListaDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* c = static_cast<QComboBox*>(editor);
    const QVariant v = index.data(Qt::UserRole);
    for (int i = 0; i < c->count(); ++i)
        if (c->itemData(i).toString() == v.toString()) c->setCurrentIndex(i);
}

void TListaDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    auto* c = static_cast<QComboBox*>(editor);
    // An empty option list leaves the combo at index -1, and the cell then keeps what it had.
    if (c->currentIndex() < 0) return;
    Preenche(model, index, m_opcoes, c->currentData());
}

QWidget* TNumeroDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
    auto* s = new QSpinBox(parent);
    // No setEditorData or setModelData is needed here: the base delegate moves the number through
    // the spin box's user property.
    s->setRange(m_minimo, m_maximo);
    return s;
}

QWidget* TTextoDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
    auto* e = new QLineEdit(parent);
    e->setMaxLength(m_tamanho);
    return e;
}

void TTextoDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    const QString t = static_cast<QLineEdit*>(editor)->text();
    // Upper case is applied on commit, not while typing.
    model->setData(index, m_maiusculas ? t.toUpper() : t, Qt::DisplayRole);
}

}  // namespace zunfo::printing
