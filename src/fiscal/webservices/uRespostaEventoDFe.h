#pragma once
// What the authority answered to an event batch or a voiding request sent through the events service: the batch's
// status and that of its first event, with the registered event's document (procEventoNFe),
// or the answer as received when none was built.
#include <QDateTime>
#include <QString>

namespace zunfo {

class TEventoNFe;
class TNFeEnvEvento;
class TNFeInutilizacao;

struct TRespostaEventoDFe {
    int tpAmb = 0;  // 1 production, 2 homologation
    int cOrgao = 0;
    int cStatLote = 0;
    QString xMotivoLote;
    int cStat = 0;
    QString xMotivo;
    QString nProt;
    QDateTime dhRegEvento;
    QString XML;
};

// Read after the service ran (also when it refused the batch).
TRespostaEventoDFe LerRespostaEventoDFe(TNFeEnvEvento& aEnvio, TEventoNFe& aEvento);

// The answer to a voiding request.
struct TRespostaInutilizacaoDFe {
    int cStat = 0;
    QString xMotivo;
    QString nProt;
    QDateTime dhRecbto;
    QString XML;  // procInutNFe: the request with its answer
};
TRespostaInutilizacaoDFe LerRespostaInutilizacaoDFe(const TNFeInutilizacao& aServico);

}  // namespace zunfo
