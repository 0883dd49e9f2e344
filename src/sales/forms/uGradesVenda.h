#pragma once
// The read-only lists of the sale consoles: one row selected at a time, touch-high rows, and
// their cells (numbers to the right) and quantities as "0,000".
#include <QString>
#include <QStringList>

class QTableWidget;
class QTableWidgetItem;
class QWidget;

namespace zunfo::vendas {

QTableWidget* GradeConsulta(QWidget* aPai, const QString& aNome, const QStringList& aTitulos, int aAlturaLinha = 36);
QTableWidgetItem* CelulaConsulta(const QString& aTexto, bool aNumero = false);
QString TextoQuantidade(double aValor);

}  // namespace zunfo::vendas
