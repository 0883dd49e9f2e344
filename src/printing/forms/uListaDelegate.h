#pragma once
// Cell editors of the printer grids: a fixed list of captions standing for values, whole
// numbers in a range, and short upper-case texts.
#include "printing/uCadastroImpressoras.h"

#include <QStyledItemDelegate>

class QStandardItem;

namespace zunfo::printing {

// The cell shows the caption and keeps the value in Qt::UserRole.
class TListaDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TListaDelegate(QList<TOpcaoLista> opcoes, QObject* parent);
    // The item's caption for the value (the value itself when the list lacks it).
    static void Preenche(QStandardItem* item, const QList<TOpcaoLista>& opcoes, const QVariant& valor);
    static void Preenche(QAbstractItemModel* model, const QModelIndex& index, const QList<TOpcaoLista>& opcoes,
                         const QVariant& valor);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    QList<TOpcaoLista> m_opcoes;
};

class TNumeroDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TNumeroDelegate(int minimo, int maximo, QObject* parent)
        : QStyledItemDelegate(parent), m_minimo(minimo), m_maximo(maximo) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override;

private:
    int m_minimo, m_maximo;
};

class TTextoDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TTextoDelegate(int tamanho, bool maiusculas, QObject* parent)
        : QStyledItemDelegate(parent), m_tamanho(tamanho), m_maiusculas(maiusculas) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    int m_tamanho;
    bool m_maiusculas;
};

}  // namespace zunfo::printing
