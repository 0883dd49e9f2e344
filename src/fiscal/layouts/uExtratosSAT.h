#pragma once
// The SAT data module's two receipt layouts: the one in print tags on the module's receipt
// printer and the report form. Configurar applies the station's receipt settings to the one
// chosen and links it to the SAT engine, which then prints through it.
#include "fiscal/layouts/uZOReSATExtratoESCPOS.h"
#include "fiscal/layouts/uZOReSATExtratoFortes.h"
#include "fiscal/sat/uDmSAT.h"

namespace zunfo {

class TExtratosSAT : public ISATExtratos {
public:
    explicit TExtratosSAT(TZORePosPrinter& APosPrinter);
    void Configurar(TZOReSAT& sat, const TConfiguracaoExtratoSAT& config) override;

    TZOReSATExtratoESCPOS& ExtratoESCPOS() { return FESCPOS; }
    TZOReSATExtratoFortes& ExtratoFortes() { return FFortes; }

private:
    TZOReSATExtratoESCPOS FESCPOS;
    TZOReSATExtratoFortes FFortes;
};

// Gives the module its layouts (the program block calls it once, after making the module).
void InstalaExtratosSAT(TdmSAT& modulo);

}  // namespace zunfo
