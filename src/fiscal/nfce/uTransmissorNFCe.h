#pragma once
// The requests the NFC-e data module makes of the tax authority, on its NFC-e component:
// authorisation of the component's document, protocol query by key, an event batch and the
// voiding of a number range. TTransmissorNFCeWS speaks the authority's 4.00 services over the
// component's configured HTTPS transport (events and voidings through the component's own
// services); a failure of the transport raises with its text.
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

class iTransmissorNFCe {
public:
    virtual ~iTransmissorNFCe() = default;
    // Sends the component's signed document 0 in batch `aLote`. An answer holding the
    // document's protocol attaches it (procNFe) and the document's XML becomes the processed
    // one (nfeProc). True when the document was authorised (100 or 150).
    virtual bool Enviar(TZOReNFe& aComponente, int aLote, bool aSincrono) = 0;
    virtual TRetConsultaNFCe Consultar(TZOReNFe& aComponente, const QString& aChave) = 0;
    // Signs each event of the batch with the component's certificate and sends it.
    virtual TRetornoEventoNFCe EnviarEvento(TZOReNFe& aComponente, TEventoNFe& aEvento) = 0;
    virtual TRetornoInutilizacaoNFCe Inutilizar(TZOReNFe& aComponente, const QString& aCNPJ,
                                                 const QString& aJustificativa, int aAno, int aModelo, int aSerie,
                                                 int aNumeroInicial, int aNumeroFinal) = 0;
};

class TTransmissorNFCeWS : public iTransmissorNFCe {
public:
    bool Enviar(TZOReNFe& aComponente, int aLote, bool aSincrono) override;
    TRetConsultaNFCe Consultar(TZOReNFe& aComponente, const QString& aChave) override;
    TRetornoEventoNFCe EnviarEvento(TZOReNFe& aComponente, TEventoNFe& aEvento) override;
    TRetornoInutilizacaoNFCe Inutilizar(TZOReNFe& aComponente, const QString& aCNPJ, const QString& aJustificativa,
                                         int aAno, int aModelo, int aSerie, int aNumeroInicial,
                                         int aNumeroFinal) override;
};

}  // namespace zunfo
