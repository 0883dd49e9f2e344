#pragma once
// The face of the SAT receipt layouts that the engine prints through. The layouts (ESC/POS,
// report form) derive from it; the link to the engine is two-way and kept symmetric.
#include "fiscal/base/uZOReComponent.h"

namespace zunfo {

class TZOReSAT;
namespace CFe { class TCFe; }
namespace CFeCanc { class TCFeCanc; }

class TZOReSATExtratoClass : public TZOReComponent {
public:
    ~TZOReSATExtratoClass() override;

    TZOReSAT* ZOReSAT() const { return FZOReSAT; }
    // Replaces the link and links back: the engine's Extrato becomes this layout, and the
    // engine it leaves no longer points at it.
    void SetZOReSAT(TZOReSAT* AValue);

    // Empty documents: the linked engine's own.
    virtual void ImprimirExtrato(CFe::TCFe* ACFe = nullptr) = 0;
    virtual void ImprimirExtratoResumido(CFe::TCFe* ACFe = nullptr) = 0;
    virtual void ImprimirExtratoCancelamento(CFe::TCFe* ACFe = nullptr, CFeCanc::TCFeCanc* ACFeCanc = nullptr) = 0;

protected:
    void Notification(TZOReComponent* AComponent, TOperation Operation) override;

private:
    friend class TZOReSAT;
    TZOReSAT* FZOReSAT = nullptr;
};

}  // namespace zunfo
