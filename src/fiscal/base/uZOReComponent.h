#pragma once
// TZOReComponent: the component base of the fiscal pack. A component has a name and can ask
// to be told when another one is freed, so links between components (a document engine and
// its mail or integrator component) never point at a freed object.
#include <QString>

#include <vector>

namespace zunfo {

class TZOReComponent {
public:
    enum class TOperation { opInsert, opRemove };

    TZOReComponent() = default;
    // Tells every component that asked (Notification with opRemove) before going.
    virtual ~TZOReComponent();
    TZOReComponent(const TZOReComponent&) = delete;
    TZOReComponent& operator=(const TZOReComponent&) = delete;

    const QString& Name() const { return FName; }
    void SetName(const QString& v) { FName = v; }

    // Each of the two is told when the other is freed.
    void FreeNotification(TZOReComponent* AComponent);
    void RemoveFreeNotification(TZOReComponent* AComponent);

protected:
    virtual void Notification(TZOReComponent* AComponent, TOperation Operation);

private:
    void Esquecer(TZOReComponent* AComponent);

    QString FName;
    std::vector<TZOReComponent*> FAvisar;
};

}  // namespace zunfo
