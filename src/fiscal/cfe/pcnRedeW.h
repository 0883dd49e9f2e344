#pragma once
// TRedeW writes a TRede as the device's config document, one element a line.
#include "fiscal/base/uZOReGerador.h"
#include "fiscal/cfe/pcnRede.h"

namespace zunfo {

class TRedeW {
public:
    explicit TRedeW(const TRede& AOwner);  // the settings are not owned

    TGerador Gerador;
    const TRede& Rede() const { return FRede; }

    // Rewrites Gerador's XML (and clears its alerts); true when no alert was raised.
    bool GerarXml();

private:
    // A secret or user name as typed, escaped only; its alerts never show the value.
    void wCampoLiteral(const QString& ID, const QString& TAG, int max, const QString& valor, const QString& descricao);

    const TRede& FRede;
};

}  // namespace zunfo
