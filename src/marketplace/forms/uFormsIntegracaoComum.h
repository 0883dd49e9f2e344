#pragma once
// What the marketplace screens share: the order text in its read-only box, the platforms'
// icons, the bell toggle's two faces and the large buttons of touch stations.
#include "marketplace/uTextoPedidoIntegracao.h"

#include <QIcon>

class QLabel;
class QPushButton;
class QTextEdit;
class QWidget;

namespace zunfo::integracao {

// Writes the lines (bold ones one point larger) and puts the caret on the second line.
void MostraTextoPedido(QTextEdit* aMemo, const TTextoPedido& aTexto);
// The read-only box of a fixed-pitch font for the order text.
QTextEdit* CriaMemoPedido(QWidget* parent, const QString& nome);
// The image of the platforms' lists: 1 DELIVERYMUCH, 2 TAVLIO, 3 IFOOD, 4 bell on, 5 bell off,
// 6 ANOTAAI, 7 WABIZ;
// another index gives a null icon.
QIcon ImagemIntegracao(int aIndice);
// A label of the screens by its component name, with its style sheet (empty: none).
QLabel* CriaRotulo(QWidget* parent, const char* nome, const QString& estilo = QString());
// A finger-sized button of the screens' bottom bars.
QPushButton* CriaBotaoGrande(QWidget* parent, const QString& nome, const QString& texto, const QString& cor);

}  // namespace zunfo::integracao
