#pragma once
// The query texts of the sales, attendance, delivery, promotion and product-movement reports
// of the report list. Every value is bound: the logged company as `EMP`, the period as
// `dti`/`dtf` (or `dtini`/`dtfim`), the channel as `origem` ("1" for every channel), the
// category as `categoria` (0 for all).
#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace zunfo::reports {

// The main query of a code among 19-24, 32-43; empty for any other code.
QString SqlRelatorioVendas(int codigo);
// The kind of sale as the surcharge and cancelled-sale lists print it ("Mesa" ... "Outro").
QString SqlTipoVenda();
// Code 38's lines and payments of every sale its main query lists, each row with the sale's
// ven_001 and emp_001 (the report shows them under their sale), in one query each.
QString SqlVendaDetalhadaItens();
QString SqlVendaDetalhadaPagamentos();
// Code 36's second list: per marketplace, the sum and number of orders.
QString SqlTotaisIntegracao();
// Code 35 runs this first on the company's customers, so a blank city counts as "not informed".
QString SqlLimpaCidades();

// Code 11: the shared view of lines and values per attendant for a period, rebuilt and read
// in one transaction under an advisory lock, so a station's rebuild never slips between
// another's rebuild and read. The period's ends go into the view's text as dates written by
// the program, and so does the company's number: each run holds that company's sales only.
// Returns the read (usuario, total, valor) rows already fetched; errors raise.
QSqlQuery VendasPorUsuario(const QSqlDatabase& db, const QDate& inicio, const QDate& fim, int empresa);
// The view's text for the period and company (what the rebuild runs).
QString SqlViewVendaUsuario(const QDate& inicio, const QDate& fim, int empresa);

}  // namespace zunfo::reports
