#pragma once
// A second company beside the first in the test database. Every table whose key holds the
// company (id + emp_001 or id_empresa) is copied: the same ids of products, customers,
// tables, payment methods, categories, units, neighbourhoods, cash shifts, sales and their
// lines (their add-ons, package parts and advance payments, the item notes and the products'
// weekday windows and tickets, the marketplace table orders of its tabs, under new ids of
// their own), with a stock, prices, costs and
// names of its own. Users are shared by every company.
//
// FotoDaEmpresa takes every row a company owns (in every table with a company column), so a
// test proves that another company's work left each of them exactly as it was.
#include <QString>
#include <QStringList>

#include <map>

namespace zunfo::test {

// What the copy changes in the new company's rows, so a statement that reads the wrong
// company gives another figure.
struct TDiferencasEmpresa {
    double Estoque = 50;   // added to each product's stock
    double Custo = 3;      // added to each product's cost
    double Preco = 10;     // added to each of the product's prices
    QString Sufixo = QStringLiteral(" (2)");  // appended to product, customer and company names
};

// Tables with a company column, each with that column (emp_001 or id_empresa), by name.
std::map<QString, QString> TabelasDaEmpresa();

// Makes company `nova` a copy of company `origem` as said above (the company row included),
// then changes it by `d`. Rows the new company already has are kept.
void CriaSegundaEmpresa(int origem = 1, int nova = 2, const TDiferencasEmpresa& d = {});

// Every row of the company, per table, as JSON texts in a fixed order.
using TFotoEmpresa = std::map<QString, QStringList>;
TFotoEmpresa FotoDaEmpresa(int empresa);

// Empty when both are the same; else, per table that changed, the rows only before ("-") and
// only after ("+"), for a failure message.
QString DiferencasFoto(const TFotoEmpresa& antes, const TFotoEmpresa& depois);

// The logged company and user of the station: the login record (DadosSessao) and the
// postings' session read the same company, as the program has them.
void EntraNaEmpresa(int empresa, int usuario = 1);
// Back to no login (the defaults of both).
void SaiDaEmpresa();

}  // namespace zunfo::test
