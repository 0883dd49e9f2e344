#include "fiscal/cfe/uZOReSATExtrato.h"

#include "fiscal/cfe/uZOReSAT.h"

namespace zunfo {

TZOReSATExtratoClass::~TZOReSATExtratoClass() {
    if (FZOReSAT) SetZOReSAT(nullptr);
}

void TZOReSATExtratoClass::SetZOReSAT(TZOReSAT* AValue) {
    if (AValue == FZOReSAT) return;
    TZOReSAT* antigo = FZOReSAT;
    FZOReSAT = nullptr;
    if (antigo) {
        RemoveFreeNotification(antigo);
        if (antigo->FExtrato == this) antigo->SetExtrato(nullptr);
    }
    FZOReSAT = AValue;
    if (AValue) {
        FreeNotification(AValue);
        if (AValue->FExtrato != this) AValue->SetExtrato(this);
    }
}

void TZOReSATExtratoClass::Notification(TZOReComponent* AComponent, TOperation Operation) {
    if (Operation == TOperation::opRemove && FZOReSAT && AComponent == static_cast<TZOReComponent*>(FZOReSAT))
        FZOReSAT = nullptr;
}

}  // namespace zunfo
