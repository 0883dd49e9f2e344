#include "fiscal/nfe55/uDmNFe.h"

#include "core/uDmConsultas.h"
#include "core/uMainDatabase.h"
#include "fiscal/nfe/uApuracaoCFOPNFe.h"

namespace zunfo {

void TdmNFe::doProcessaApuracaoCFOP(int aMes, int aAno, int aStatus, QSqlDatabase db) {
    if (!db.isValid()) db = MainDatabase();
    const TTotaisCFOP totais = SomaCFOPDocumentos(TTabelaDocumentoFiscal::NFe,
                                                  {aStatus == 1 ? QStringLiteral("Autorizada") : QStringLiteral("Cancelada")},
                                                  aMes, aAno, db);
    TdmConsultas::doGravaApuracaoCFOP(aMes, aAno, aStatus, QStringLiteral("NF-e"), totais, db);
}

}  // namespace zunfo
