#pragma once
// The customer account reports: the manual movements of a customer's store credit, and what
// the customer consumed on credit, by date or by product, or paid with store credit.
#include <QDate>
#include <QString>
#include <QStringList>

namespace zunfo::Relatorio {
class TRelatorio;
}

namespace zunfo {

// The captions of the "Tipo" combo, index = type 0 … 3.
QStringList TiposRelatorioContaCliente();
// The company's customer name for the typed code; empty when there is none.
QString NomeClienteContaCliente(int aCodigo);
// "Imprimir": an empty customer field gives "Informe um Cliente !", a query without rows
// "Sem dados para exibir !" (warnings "ALERTA", silent abort); else the report of the type
// for the period (both days included), prepared.
void PreparaRelatorioContaCliente(Relatorio::TRelatorio& r, int aTipo, const QString& aCampoCliente, int aCodCliente,
                                  const QDate& aInicio, const QDate& aFim);

}  // namespace zunfo
