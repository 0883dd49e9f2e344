#pragma once
// Grid layouts kept per company, user and form in layout_cons (emp_001, usu_001, ltc_001;
// ltc_002 the layout as the grid saves it). No widgets.
#include "core/uMainDatabase.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

namespace zunfo::ui {

class TLayoutCons {
public:
    // The stored layout, empty when there is none or it cannot be read (a list opens with its
    // designed layout then).
    static QByteArray Carrega(int empresa, int usuario, const QString& formulario, QSqlDatabase db = MainDatabase());
    // Replaces the row (delete and insert in one transaction); database errors raise.
    static void Grava(int empresa, int usuario, const QString& formulario, const QByteArray& layout,
                      QSqlDatabase db = MainDatabase());
};

}  // namespace zunfo::ui
