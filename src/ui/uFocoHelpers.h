#pragma once
// Input helpers of the main data module that need widgets: focus colouring, the folder picker
// and showing a stored product picture.
#include <QString>

class QColor;
class QLabel;
class QLineEdit;
class QWidget;

namespace zunfo {
class TDataSet;
}

namespace zunfo::ui {

// Background colour of an edit (line edit, numeric spin box) or a combo box; any other control
// is left alone. Screens call doComFoco with their highlight colour when a control gets the
// focus and doSemFoco with the normal colour when it loses it.
void doComFoco(QWidget* Edit, const QColor& aColor);
void doSemFoco(QWidget* Edit, const QColor& aColor);

// Every time the box gets the focus its whole text is selected, so what is typed replaces it
// (a quantity "1" becomes the "2" typed, not "12"); the mouse click that gave the focus does not
// undo the selection.
void SelecionaAoFocar(QLineEdit* aEdit);

// A folder chosen in the folder dialog (which can create folders), starting at the program
// folder; empty when the user cancels.
QString doSelecionaDiretorio(QWidget* parent = nullptr);

// When the dataset is on a row: clears the picture and shows the JPEG of the blob field unless
// it is null or empty. A blob that is not a JPEG is reported in a danger box "ERRO".
void doLoadImagemDB(QLabel* AImage, TDataSet& ADataSet, const QString& ABlobField);

}  // namespace zunfo::ui
