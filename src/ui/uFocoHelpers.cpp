/*
 * Paints focus colours, selects a box's text on focus, picks a folder and shows a dataset's JPEG
 * in a label. Gaining and losing the focus both end in PintaFundo, which alone decides which
 * controls are coloured. Selection needs one call per box: SelecionaAoFocar installs an event
 * filter that lives as long as the box.
 */
#include "ui/uFocoHelpers.h"

#include "core/Dialog.Sistema.h"
#include "core/uDataSet.h"
#include "core/uPaths.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

namespace zunfo::ui {
namespace {

void PintaFundo(QWidget* Edit, const QColor& aColor) {
    if (!Edit) return;
    // QDateTimeEdit derives from QAbstractSpinBox, so date and time boxes have to be excluded by
    // name.
    const bool edicao = qobject_cast<QLineEdit*>(Edit) ||
                        (qobject_cast<QAbstractSpinBox*>(Edit) && !qobject_cast<QDateTimeEdit*>(Edit));
    const bool combo = qobject_cast<QComboBox*>(Edit);
    if (!edicao && !combo) return;
    QPalette p = Edit->palette();
    p.setColor(QPalette::Base, aColor);
    if (combo) p.setColor(QPalette::Button, aColor);  // the face of a list that is not editable
    Edit->setPalette(p);
}

class TSelecionaAoFocar : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        // The selection is queued, and by then the box may be destroyed or have lost the focus;
        // the QPointer and hasFocus cover both.
        if (e->type() == QEvent::FocusIn)
            // After the click that gave the focus has placed its cursor.
            QTimer::singleShot(0, o, [edit = QPointer<QLineEdit>(qobject_cast<QLineEdit*>(o))] {
                if (edit && edit->hasFocus()) edit->selectAll();
            });
        return false;
    }
};

}  // namespace

void SelecionaAoFocar(QLineEdit* aEdit) {
    // A property marks it: the filter class has no meta-object of its own to look a child up by.
    static const char* const kMarca = "zunfoSelecionaAoFocar";
    // Without the mark, a second call would install a second filter on the same box.
    if (!aEdit || aEdit->property(kMarca).toBool()) return;
    aEdit->setProperty(kMarca, true);
    aEdit->installEventFilter(new TSelecionaAoFocar(aEdit));
}

void doComFoco(QWidget* Edit, const QColor& aColor) { PintaFundo(Edit, aColor); }
void doSemFoco(QWidget* Edit, const QColor& aColor) { PintaFundo(Edit, aColor); }

QString doSelecionaDiretorio(QWidget* parent) {
    return QFileDialog::getExistingDirectory(parent, QStringLiteral("Selecione o diretório"), Paths::DialogStart(),
                                             QFileDialog::ShowDirsOnly);
}

void doLoadImagemDB(QLabel* AImage, TDataSet& ADataSet, const QString& ABlobField) {
    // These exits come before clear(), so with no current row the label keeps its previous
    // picture, whereas a null or empty blob leaves it blank.
    if (!AImage || !ADataSet.Active() || ADataSet.RecNo() == 0) return;
    AImage->clear();
    const TField& campo = ADataSet.FieldByName(ABlobField);
    const QByteArray jpeg = campo.IsNull() ? QByteArray() : campo.Value().toByteArray();
    if (jpeg.isEmpty()) return;
    QImage imagem;
    if (!imagem.loadFromData(jpeg, "JPEG")) {
        Dialog::Sistema::TDialog::Danger(QStringLiteral("ERRO"),
                                         QStringLiteral("Erro no JPEG: a imagem gravada não é um JPEG válido."));
        return;
    }
    AImage->setPixmap(QPixmap::fromImage(imagem));
}

}  // namespace zunfo::ui
