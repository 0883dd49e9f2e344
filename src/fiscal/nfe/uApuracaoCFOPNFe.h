#pragma once
// The month's item values per CFOP of the stored NF-e or NFC-e documents of one status, read
// from their XML (what the tax authority received), one document at a time through the safe
// parser; only the items' CFOP and values are read, so a month of documents takes seconds.
#include "core/uCurrency.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace zunfo {

// (CFOP, total) in the order the CFOPs were first met.
using TTotaisCFOP = std::vector<std::pair<QString, Currency>>;

enum class TTabelaDocumentoFiscal { NFCe, NFe };

// The company's documents of the table in one of `aSituacoes`, of the production environment,
// with XML, whose emission date falls in the month. An item's value is vProd + vFrete + vOutro - vDesc (the
// insurance is not part of it). A document that does not load raises "[LEITURA XML CFOP]: ".
TTotaisCFOP SomaCFOPDocumentos(TTabelaDocumentoFiscal aTabela, int aEmpresa, const QStringList& aSituacoes, int aMes,
                               int aAno, QSqlDatabase db);

}  // namespace zunfo
