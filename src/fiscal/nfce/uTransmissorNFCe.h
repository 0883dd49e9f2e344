#pragma once
// The requests the NFC-e data module makes of the tax authority, on its NFC-e component:
// authorisation of the component's document, protocol query by key, an event batch and the
// voiding of a number range. TTransmissorNFCeWS goes through the component's own services, as
// the NF-e does: the same request builders, answer readers, digest checks and record of a
// document whose answer was lost.
#include "core/Exceptions.h"
#include "fiscal/nfce/uDmNFCe.h"
#include "fiscal/webservices/uRespostaEventoDFe.h"

#include <QDateTime>
#include <QString>

namespace zunfo {

class TEventoNFe;
class TZOReNFe;

// The authority's answer to an event batch: the batch status and that of its first event.
using TRetornoEventoNFCe = TRespostaEventoDFe;

using TRetornoInutilizacaoNFCe = TRespostaInutilizacaoDFe;

// What the authority answered a send.
struct TRetornoEnvioNFCe {
    int cStat = 0;
    QString xMotivo;
    // 100 or 150 with the document's own digest: its protocol is attached (nfeProc).
    bool Autorizada = false;
};

// A send that failed before any connection was made: the authority holds nothing of it.
class ENFCeNaoEnviada : public Exception {
public:
    using Exception::Exception;
};

class iTransmissorNFCe {
public:
    virtual ~iTransmissorNFCe() = default;
    // Sends the component's signed document 0 in batch `aLote` and gives the authority's
    // answer. No answer raises: ENFCeNaoEnviada when the request never left, any other failure
    // when it may have reached the authority (then only the protocol query settles it).
    virtual TRetornoEnvioNFCe Enviar(TZOReNFe& aComponente, int aLote, bool aSincrono) = 0;
    // The protocol query of a key; the loaded document of that key takes the protocol the
    // authority holds unless the protocol's digest is not the document's. No answer raises.
    virtual TRetConsultaNFCe Consultar(TZOReNFe& aComponente, const QString& aChave) = 0;
    // Signs each event of the batch with the component's certificate and sends it.
    virtual TRetornoEventoNFCe EnviarEvento(TZOReNFe& aComponente, TEventoNFe& aEvento) = 0;
    virtual TRetornoInutilizacaoNFCe Inutilizar(TZOReNFe& aComponente, const QString& aCNPJ,
                                                 const QString& aJustificativa, int aAno, int aModelo, int aSerie,
                                                 int aNumeroInicial, int aNumeroFinal) = 0;
};

class TTransmissorNFCeWS : public iTransmissorNFCe {
public:
    TRetornoEnvioNFCe Enviar(TZOReNFe& aComponente, int aLote, bool aSincrono) override;
    TRetConsultaNFCe Consultar(TZOReNFe& aComponente, const QString& aChave) override;
    TRetornoEventoNFCe EnviarEvento(TZOReNFe& aComponente, TEventoNFe& aEvento) override;
    TRetornoInutilizacaoNFCe Inutilizar(TZOReNFe& aComponente, const QString& aCNPJ, const QString& aJustificativa,
                                         int aAno, int aModelo, int aSerie, int aNumeroInicial,
                                         int aNumeroFinal) override;
};

}  // namespace zunfo
