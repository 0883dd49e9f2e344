#pragma once
// Stock availability at sale entry (Tdm derives from this). When the company blocks sales
// without stock, every sale screen asks ToNotificaEstoqueIndisponivel before it adds a line
// and shows a non-empty answer instead of adding it; the line routine asks again under the
// products' locks as it writes the line (core/uEstoqueVenda.h). Available is the stock
// (mat_016) less what open sales already hold, for the product and for its linked product.
#include <QString>

namespace zunfo {

class TdmDisponibilidadeEstoque {
public:
    // The company's BloqueiaVendaEstoqueNegativo.
    static bool IsBloqueiaEstoqueNegativo();
    // Empty when the quantity may be sold; else one or two warnings joined by CR LF, with the
    // available quantity as "#0.000" (decimal comma) and the unit. Products sold in fractions
    // are never tested; a product that does not control stock is not tested itself, but its
    // linked product is. An unknown code or any error ends with the text built so far.
    static QString ToNotificaEstoqueIndisponivel(const QString& aCodigo, double aQtdePedido);
    // What the active lines of every open sale of the company hold of the stock-moving product
    // (mtp_001 1) with that code: every sale not finished (1) or cancelled (2), whatever its
    // channel, station or status, the one being typed included. 0 on any error.
    static double ToQtdeEmAbertoProduto(const QString& aCodigo);
};

}  // namespace zunfo
