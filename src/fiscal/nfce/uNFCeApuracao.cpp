/*
 * Totals one month's NFC-e by CFOP for one status group, then stores the result through the same
 * connection it was read from.
 */
#include "core/uDmConsultas.h"
#include "core/uMainDatabase.h"
#include "fiscal/nfce/uDmNFCe.h"
#include "fiscal/nfe/uApuracaoCFOPNFe.h"

namespace zunfo {

void TdmNFCeDados::doProcessaApuracaoCFOP(int aMes, int aAno, int aStatus, QSqlDatabase db) {
    if (!db.isValid()) db = MainDatabase();
    // Only 1 selects the issued notes, offline ones included; any other aStatus, such as 0, sums
    // the cancelled ones.
    const QStringList situacoes = aStatus == 1 ? QStringList{QStringLiteral("Autorizada"), QStringLiteral("Offline")}
                                               : QStringList{QStringLiteral("Cancelada")};
    const TTotaisCFOP totais = SomaCFOPDocumentos(TTabelaDocumentoFiscal::NFCe, IdEmpresa(), situacoes, aMes, aAno, db);
    TdmConsultas::doGravaApuracaoCFOP(IdEmpresa(), aMes, aAno, aStatus, QStringLiteral("NFC-e"), totais, db);
}

}  // namespace zunfo
