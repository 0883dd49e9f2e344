#pragma once
// The text a grid or an editor shows for a value under a display format of the kind the
// screens give: numbers "#,##0.00", "#,##0", ",0", "0.000" (comma for decimals, point for
// thousands, rounded half away from zero); dates and times "DD/MM/YYYY HH:MM:SS",
// "dd/mm/yyyy", "hh:nn" (letter case does not matter; "mm" right after an hour means minutes).
// Without a format the value's type decides. No widgets.
#include "core/uDataSet.h"

#include <QString>
#include <QVariant>

namespace zunfo::ui {

// Integers and decimals of any width.
bool IsCampoNumerico(TFieldType tipo);

QString FormataValorCampo(const QVariant& valor, TFieldType tipo, const QString& formato = QString());

// The format text as a Qt date-time pattern ("DD/MM/YYYY HH:MM:SS" -> "dd/MM/yyyy HH:mm:ss").
QString PadraoDataHora(const QString& formato);

// Whether the format is one of dates or times (as opposed to numbers).
bool IsFormatoDataHora(const QString& formato);

// Numbers typed with the station's comma or a point ("1,5", "1.234,56", "1.5"); false for
// anything else.
bool LeNumeroDigitado(const QString& texto, double& valor);

}  // namespace zunfo::ui
