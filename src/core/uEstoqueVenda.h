#pragma once
// The stock block checked again as the line routine writes a line (TOpcoesLancamento::
// BloqueiaSemEstoque): under the lock of the products' rows, so two lines, or two stations,
// never sell together more than the stock.
#include "core/Exceptions.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace zunfo {

// The line would sell more than the stock; the text is the warning for the user.
class EEstoqueIndisponivel : public Exception {
public:
    using Exception::Exception;
};

namespace EstoqueVenda {

// Locks the rows of the logged company's products and of their linked products, in key order,
// until the caller's transaction on db ends: a second check of the same stock waits for the
// first line to be written or given up.
void TravaProdutos(const QList<int>& aIdsProdutos, QSqlDatabase db);
// TdmDisponibilidadeEstoque::ToNotificaEstoqueIndisponivel for the product with that id, on
// the connection db (inside the caller's transaction it counts the lines that transaction
// wrote). A database error is raised.
QString AvisoIndisponivel(int aIdProduto, double aQtdePedido, QSqlDatabase db);

}  // namespace EstoqueVenda

}  // namespace zunfo
