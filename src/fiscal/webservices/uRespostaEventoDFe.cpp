/*
 * Flattens what the event and voiding services hold after a call into plain structs, so callers
 * need none of the service types. Nothing is sent from here.
 */
#include "fiscal/webservices/uRespostaEventoDFe.h"

#include "fiscal/nfe/ZOReNFe.EnvEvento.h"
#include "fiscal/nfe/ZOReNFe.RetEnvEvento.h"
#include "fiscal/webservices/uNFeEventos.h"

namespace zunfo {

TRespostaEventoDFe LerRespostaEventoDFe(TNFeEnvEvento& aEnvio, TEventoNFe& aEvento) {
    TRetEventoNFe& ret = aEnvio.EventoRetorno();
    TRespostaEventoDFe r;
    // Any environment other than taProducao is reported as 2.
    r.tpAmb = ret.tpAmb == taProducao ? 1 : 2;
    r.cOrgao = ret.cOrgao;
    r.cStatLote = ret.cStat;
    r.xMotivoLote = ret.xMotivo;
    r.XML = aEnvio.RetWS();
    // With no event in the list, cStat stays 0, the protocol and reason stay empty, and XML
    // remains the raw answer.
    if (aEvento.Evento.Count() > 0) {
        const TRetInfEvento& e = aEvento.Evento[0].RetInfEvento;
        r.cStat = e.cStat;
        r.xMotivo = e.xMotivo;
        r.nProt = e.nProt;
        r.dhRegEvento = e.dhRegEvento;
        // A registered event keeps its processed document.
        if (!e.XML.isEmpty()) r.XML = e.XML;
    }
    return r;
}

TRespostaInutilizacaoDFe LerRespostaInutilizacaoDFe(const TNFeInutilizacao& s) {
    TRespostaInutilizacaoDFe r;
    r.cStat = s.cStat();
    r.xMotivo = s.xMotivo();
    r.nProt = s.Protocolo();
    r.dhRecbto = s.dhRecbto();
    r.XML = s.XML_ProcInutNFe();
    return r;
}

}  // namespace zunfo
