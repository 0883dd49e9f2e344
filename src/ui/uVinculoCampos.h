#pragma once
// Editors bound to the fields of a TQueryTela (the original's data-aware controls): each
// shows its field's value in the current record and, while the query is editing or
// inserting, writes what the user types straight into the record, so a Post never misses the
// last keystroke. Text boxes, TButtonEdit, TDateEdit, multi-line boxes, combo boxes (the
// item's data, else its text; an item whose data holds a null pointer stands for null), check
// boxes and spin boxes. The bound field's name is also the editor's "DataField" property.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace zunfo::ui {

class TQueryTela;

class TVinculoCampos : public QObject {
    Q_OBJECT
public:
    TVinculoCampos(TQueryTela* query, QObject* parent);
    TQueryTela* Query() const { return m_query; }
    // Typing into an editor of a record in browse state puts the query into edit first.
    bool AutoEdit = false;

    void Vincula(QWidget* editor, const QString& campo);
    QString CampoDe(const QWidget* editor) const;
    QList<QWidget*> Editores() const;
    QWidget* EditorDe(const QString& campo) const;
    // Shows the current record in every editor again.
    void Atualiza();

private:
    void mostra(QWidget* editor);
    void grava(QWidget* editor);

    QPointer<TQueryTela> m_query;
    QList<QPair<QPointer<QWidget>, QString>> m_editores;
    bool m_mostrando = false;
    QWidget* m_gravando = nullptr;
};

}  // namespace zunfo::ui
