/*
 * Links components so that each is told when the other is destroyed. A registration is stored on
 * both sides as plain, non-owning pointers. The destructor makes each partner drop the dying
 * object before calling its Notification.
 */
#include "fiscal/base/uZOReComponent.h"

#include <algorithm>

namespace zunfo {

TZOReComponent::~TZOReComponent() {
    // Copied first: a handler may unlink itself or others.
    const std::vector<TZOReComponent*> avisar = FAvisar;
    FAvisar.clear();
    for (TZOReComponent* c : avisar) {
        c->Esquecer(this);
        // The derived part of this object is already destroyed here, so a handler may compare the
        // pointer but not use it as its derived type.
        c->Notification(this, TOperation::opRemove);
    }
}

void TZOReComponent::FreeNotification(TZOReComponent* AComponent) {
    if (!AComponent || AComponent == this) return;
    // A repeated registration adds no second entry.
    if (std::find(FAvisar.begin(), FAvisar.end(), AComponent) == FAvisar.end()) FAvisar.push_back(AComponent);
    if (std::find(AComponent->FAvisar.begin(), AComponent->FAvisar.end(), this) == AComponent->FAvisar.end())
        AComponent->FAvisar.push_back(this);
}

void TZOReComponent::RemoveFreeNotification(TZOReComponent* AComponent) {
    if (!AComponent) return;
    Esquecer(AComponent);
    AComponent->Esquecer(this);
}

void TZOReComponent::Notification(TZOReComponent*, TOperation) {}

void TZOReComponent::Esquecer(TZOReComponent* AComponent) {
    FAvisar.erase(std::remove(FAvisar.begin(), FAvisar.end(), AComponent), FAvisar.end());
}

}  // namespace zunfo
