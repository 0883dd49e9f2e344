#pragma once
// TCFeCancW writes a TCFeCanc: the application form (the key to cancel and who asks) that
// the SAT device signs, or the full form with every element and, when present, the
// signature block. Broken rules become alerts of Gerador; the element is still written.
#include "fiscal/base/uZOReGerador.h"
#include "fiscal/cfe/pcnCFeCanc.h"
#include "fiscal/cfe/pcnCFeW.h"

namespace zunfo {
namespace CFeCanc {

class TCFeCancW {
public:
    explicit TCFeCancW(TCFeCanc& AOwner);  // the document is not owned

    TGerador Gerador;
    CFe::TCFeWOpcoes Opcoes;
    TCFeCanc& CFeCanc() const { return FCFeCanc; }

    // Rewrites Gerador's XML (and clears its alerts); true when no alert was raised.
    bool GerarXml(bool ApenasTagsAplicacao);
    // The digits of infCFe.ID + "-can-cfe.xml".
    QString ObterNomeArquivo() const;

private:
    void GerarIde(bool completo);
    void GerarEmit(bool completo);

    TCFeCanc& FCFeCanc;
};

}  // namespace CFeCanc

using CFeCanc::TCFeCancW;

}  // namespace zunfo
