#pragma once
// The query texts of the product reports whose SQL is put together when they run: the base
// text of the report, the channel fragment (a fixed text per choice), the category condition
// (bound as `categoria`, left out for "(TODAS)") and the report's grouping and order.
#include <QString>

namespace zunfo::reports {

// " and v.ven_024 = 'M'" ... for the channel choices 1 to 5; empty for "Todos" or any other.
QString FragmentoCanal(int canal);

// Codes 1 and 2: products sold, in one group dated today or one group per sale date.
QString MontaSqlProdVendidos(int canal, int categoria);
QString MontaSqlProdVendidosAgrupado(int canal, int categoria);
// Code 3: lines of the cancelled sales of the period and cancelled lines of the sales received
// in a register opened in the period, each line counted once.
QString MontaSqlProdCancelados(int canal, int categoria);
// Codes 4 and 5: ingredients moved out by sales, at today's cost.
QString MontaSqlIngrVendidos(int canal, int categoria);
QString MontaSqlIngrVendidosAgrupado(int canal, int categoria);
// Codes 6 and 7: add-ons sold, counted with their line's quantity.
QString MontaSqlOpcionaisVendidos(int canal, int categoria);
QString MontaSqlOpcionaisVendidosAgrupado(int canal, int categoria);

}  // namespace zunfo::reports
