#pragma once
// Product vouchers: how many a sale line gets and what each one reads, the one rule of every
// print path (the print queue's ESC/POS vouchers, the graphic ones and the table's item menu).
// A voucher is handed over for what it reads, so no part of a line goes without one and none
// reads more than was sold: 2,5 units are "1x", "1x" and "0,5x" one by one, or one "2,5x" when
// grouped; 0,5 is one "0,5x".
#include <QList>
#include <QString>

namespace zunfo {

// The quantity each voucher of a line stands for, in print order: grouped, one voucher of the
// whole quantity; else one per whole unit and one more for a fraction left over. Quantities
// count to the thousandth; nothing for a line of 0 or less.
QList<double> QuantidadesVales(double aQuantidade, bool aAgrupa);

// A voucher's quantity as printed before "x - ": "3", "2,5", "0,333".
QString TextoQuantidadeVale(double aQuantidade);

}  // namespace zunfo
