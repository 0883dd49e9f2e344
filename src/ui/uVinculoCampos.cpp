/*
 * Ties widgets to named fields of a query in both directions. Signals of the query end in mostra,
 * which fills a widget from the current record; change signals of a widget end in grava, which
 * reads it and hands the value to SetValor. The two paths share m_mostrando, which makes grava
 * ignore signals mostra itself causes, and m_gravando, which keeps a field's change from refilling
 * the widget that is writing it. Vincula, mostra and grava each branch on the widget's type, so a
 * new kind of editor needs a branch in all three.
 */
#include "ui/uVinculoCampos.h"

#include "ui/uEditores.h"
#include "ui/uFormHelpers.h"
#include "ui/uFormatoCampo.h"
#include "ui/uQueryTela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>

namespace zunfo::ui {
namespace {

// Numbers in a text box: the comma, no grouping, so what is shown can be typed back.
QString textoEditavel(const QVariant& v, TFieldType tipo) { return FormataValorCampo(v, tipo); }

// Text that LeNumeroDigitado refuses for a numeric field gives an invalid QVariant, the same value
// grava uses for an empty box.
QVariant valorDigitado(const QString& texto, TFieldType tipo) {
    if (IsCampoNumerico(tipo)) {
        double d = 0;
        if (!LeNumeroDigitado(texto, d)) return {};
        if (tipo == TFieldType::ftFloat || tipo == TFieldType::ftBCD) return d;
        // The cast cuts the fraction toward zero: 12.7 becomes 12 and -12.7 becomes -12.
        return static_cast<qlonglong>(d);
    }
    return texto;
}

}  // namespace

TVinculoCampos::TVinculoCampos(TQueryTela* query, QObject* parent) : QObject(parent), m_query(query) {
    connect(query, &TQueryTela::RegistroAlterado, this, &TVinculoCampos::Atualiza);
    connect(query, &TQueryTela::EstadoAlterado, this, &TVinculoCampos::Atualiza);
    connect(query, &TQueryTela::DadosAlterados, this, &TVinculoCampos::Atualiza);
    // The signal carries an index while the editors are listed by name, so the index is checked
    // and turned into a field name first. Two editors on one field stay equal this way: writing
    // one refreshes the other.
    connect(query, &TQueryTela::CampoAlterado, this, [this](int index) {
        if (m_mostrando || !m_query || index < 0 || index >= m_query->FieldCount()) return;
        const QString nome = m_query->Fields(index).FieldName();
        // Fields that the write of one editor changes in turn (a price from its markup) show
        // at once; the editor being written already shows its value.
        for (const auto& e : m_editores)
            if (e.first && e.first != m_gravando && e.second.compare(nome, Qt::CaseInsensitive) == 0) mostra(e.first);
    });
}

// The entry goes into the list before mostra runs, because mostra finds the field through CampoDe.
// Bind an editor once: CampoDe answers with its first entry, so a second field would not be used.
void TVinculoCampos::Vincula(QWidget* editor, const QString& campo) {
    editor->setProperty("DataField", campo);
    m_editores.append({editor, campo});
    // The raw pointer is used by connections the editor itself sends, and Qt drops those when the
    // editor is destroyed. Its list entry stays with a null QPointer, which the loops skip.
    const auto grava = [this, editor] { this->grava(editor); };
    if (auto* d = qobject_cast<TDateEdit*>(editor)) {
        connect(d, &TDateEdit::ValorAlterado, this, grava);
    } else if (auto* l = qobject_cast<QLineEdit*>(editor)) {
        connect(l, &QLineEdit::textChanged, this, grava);
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(editor)) {
        connect(t, &QPlainTextEdit::textChanged, this, grava);
    } else if (auto* t2 = qobject_cast<QTextEdit*>(editor)) {
        connect(t2, &QTextEdit::textChanged, this, grava);
    } else if (auto* c = qobject_cast<QComboBox*>(editor)) {
        connect(c, &QComboBox::currentIndexChanged, this, grava);
        if (c->isEditable()) connect(c, &QComboBox::editTextChanged, this, grava);
    } else if (auto* k = qobject_cast<QCheckBox*>(editor)) {
        connect(k, &QCheckBox::toggled, this, grava);
    } else if (auto* s = qobject_cast<QSpinBox*>(editor)) {
        connect(s, &QSpinBox::valueChanged, this, grava);
    } else if (auto* s2 = qobject_cast<QDoubleSpinBox*>(editor)) {
        connect(s2, &QDoubleSpinBox::valueChanged, this, grava);
    }
    mostra(editor);
}

QString TVinculoCampos::CampoDe(const QWidget* editor) const {
    for (const auto& e : m_editores)
        if (e.first == editor) return e.second;
    return QString();
}

QList<QWidget*> TVinculoCampos::Editores() const {
    QList<QWidget*> out;
    for (const auto& e : m_editores)
        if (e.first) out.append(e.first);
    return out;
}

QWidget* TVinculoCampos::EditorDe(const QString& campo) const {
    for (const auto& e : m_editores)
        if (e.first && e.second.compare(campo, Qt::CaseInsensitive) == 0) return e.first;
    return nullptr;
}

void TVinculoCampos::Atualiza() {
    for (const auto& e : m_editores)
        if (e.first) mostra(e.first);
}

void TVinculoCampos::mostra(QWidget* editor) {
    if (!m_query) return;
    const QString campo = CampoDe(editor);
    TField* f = m_query->Active() ? m_query->FindField(campo) : nullptr;
    // The editing state counts as having a record whatever IsEmpty says. Without a record, or with
    // the query closed, the editors are blanked.
    const bool temRegistro = f && (m_query->IsEditando() || !m_query->IsEmpty());
    const QVariant v = temRegistro ? f->Value() : QVariant();
    const TFieldType tipo = f ? f->DataType() : TFieldType::ftString;
    // The old flag is put back at the end instead of false, so a call nested in another mostra
    // does not let grava through while the outer one is still filling its widget.
    const bool mostrando = m_mostrando;
    m_mostrando = true;
    if (auto* d = qobject_cast<TDateEdit*>(editor)) {
        d->SetValor(TDataSet::IsNullValue(v) ? QDateTime()
                                             : (v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime()));
    } else if (auto* l = qobject_cast<QLineEdit*>(editor)) {
        const QString t = textoEditavel(v, tipo);
        // setText moves the cursor to the end and clears the undo history, so equal text is left
        // alone.
        if (l->text() != t) l->setText(t);
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(editor)) {
        if (t->toPlainText() != v.toString()) t->setPlainText(TDataSet::IsNullValue(v) ? QString() : v.toString());
    } else if (auto* t2 = qobject_cast<QTextEdit*>(editor)) {
        if (t2->toPlainText() != v.toString()) t2->setPlainText(TDataSet::IsNullValue(v) ? QString() : v.toString());
    } else if (auto* c = qobject_cast<QComboBox*>(editor)) {
        // The first matching item wins. Data is compared as text, so the value 2 picks an item
        // whose data is 2 or "2"; an item without data is compared by its caption. With no match
        // the index stays -1 and the selection is cleared.
        int i = -1;
        for (int k = 0; k < c->count(); ++k) {
            const QVariant dado = c->itemData(k);
            // An item whose data is a null (not an absent one) stands for the null value.
            const bool igual = TDataSet::IsNullValue(v) ? dado.isValid() && dado.isNull()
                               : dado.isValid()        ? !dado.isNull() && dado.toString() == v.toString()
                                                       : c->itemText(k) == v.toString();
            if (igual) {
                i = k;
                break;
            }
        }
        c->setCurrentIndex(i);
        if (i < 0 && c->isEditable()) c->setEditText(TDataSet::IsNullValue(v) ? QString() : v.toString());
    } else if (auto* k = qobject_cast<QCheckBox*>(editor)) {
        k->setChecked(f && temRegistro && f->AsBoolean());
    } else if (auto* s = qobject_cast<QSpinBox*>(editor)) {
        s->setValue(f && temRegistro ? f->AsInteger() : 0);
    } else if (auto* s2 = qobject_cast<QDoubleSpinBox*>(editor)) {
        s2->setValue(f && temRegistro ? f->AsFloat() : 0.0);
    }
    m_mostrando = mostrando;
}

void TVinculoCampos::grava(QWidget* editor) {
    if (m_mostrando || !m_query || !m_query->Active()) return;
    if (!m_query->IsEditando()) {
        if (AutoEdit) ExecutaManipulador([this] { m_query->Edit(); });
        if (!m_query->IsEditando()) {
            mostra(editor);  // the record keeps its value, and so does the editor
            return;
        }
    }
    const QString campo = CampoDe(editor);
    TField* f = m_query->FindField(campo);
    if (!f) return;
    const TFieldType tipo = f->DataType();
    QVariant v;
    if (auto* d = qobject_cast<TDateEdit*>(editor)) {
        const QDateTime dt = d->Valor();
        // An invalid date is written as null; an ftDate field gets the date without its time.
        v = !dt.isValid() ? QVariant() : (tipo == TFieldType::ftDate ? QVariant(dt.date()) : QVariant(dt));
    } else if (auto* l = qobject_cast<QLineEdit*>(editor)) {
        // An emptied single-line box writes null, while the multi-line boxes below hand on their
        // text even when it is empty.
        v = l->text().isEmpty() ? QVariant() : valorDigitado(l->text(), tipo);
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(editor)) {
        v = t->toPlainText();
    } else if (auto* t2 = qobject_cast<QTextEdit*>(editor)) {
        v = t2->toPlainText();
    } else if (auto* c = qobject_cast<QComboBox*>(editor)) {
        const QVariant dado = c->currentData();
        // The counterpart of the item search in mostra: an item gives its data, null data gives
        // null, and an item without data gives its caption.
        v = c->currentIndex() < 0 ? (c->isEditable() ? QVariant(c->currentText()) : QVariant())
            : dado.isValid()      ? (dado.isNull() ? QVariant() : dado)
                                  : QVariant(c->currentText());
    } else if (auto* k = qobject_cast<QCheckBox*>(editor)) {
        v = k->isChecked();
    } else if (auto* s = qobject_cast<QSpinBox*>(editor)) {
        v = s->value();
    } else if (auto* s2 = qobject_cast<QDoubleSpinBox*>(editor)) {
        v = s2->value();
    }
    // The previous writer is saved and restored, so a grava that runs inside another one's
    // SetValor leaves the outer mark in place.
    QWidget* anterior = m_gravando;
    m_gravando = editor;  // it already shows what it writes
    m_query->SetValor(campo, v);
    m_gravando = anterior;
}

}  // namespace zunfo::ui
