#include "fiscal/layouts/uExtratosSAT.h"

#include "fiscal/cfe/uZOReSAT.h"
#include "printing/uZORePosPrinter.h"

namespace zunfo {

TExtratosSAT::TExtratosSAT(TZORePosPrinter& APosPrinter) {
    // Each receipt is its own job: a spooler queue prints a job only once it is closed, so an
    // open port would keep the receipt back until the next set-up.
    APosPrinter.SetControlePorta(true);
    FESCPOS.SetPosPrinter(&APosPrinter);
}

void TExtratosSAT::Configurar(TZOReSAT& sat, const TConfiguracaoExtratoSAT& config) {
    if (config.EscPos) {
        FESCPOS.SetSite(config.Site);
        FESCPOS.SetSistema(config.Sistema);
        FESCPOS.ImprimeLogoLateral = config.ImprimeLogoLateral;
        FESCPOS.SetZOReSAT(&sat);
        return;
    }
    FFortes.SetMostraPreview(config.MostraPreview);
    // A roll width of 0 (setting missing) keeps the 80 mm roll.
    if (config.LarguraBobina > 0) FFortes.LarguraBobina = config.LarguraBobina;
    FFortes.SetMargemSuperior(config.MargemSuperior);
    FFortes.SetMargemInferior(config.MargemInferior);
    FFortes.SetMargemEsquerda(config.MargemEsquerda);
    FFortes.SetMargemDireita(config.MargemDireita);
    FFortes.SetSite(config.Site);
    FFortes.SetSistema(config.Sistema);
    FFortes.SetImpressora(config.Impressora);
    if (!config.Logo.isEmpty()) FFortes.SetLogo(config.Logo);
    FFortes.SetZOReSAT(&sat);
}

void InstalaExtratosSAT(TdmSAT& modulo) { modulo.SetExtratos(std::make_unique<TExtratosSAT>(modulo.PosPrinter())); }

}  // namespace zunfo
