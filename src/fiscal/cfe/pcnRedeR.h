#pragma once
// TRedeR reads the device's config document into a TRede, every element whatever the
// interface and address types; the secrets come back exactly as written.
#include "fiscal/base/uZOReLeitor.h"
#include "fiscal/cfe/pcnRede.h"

namespace zunfo {

class TRedeR {
public:
    explicit TRedeR(TRede& AOwner);  // the settings are not owned

    TLeitor Leitor;
    TRede& Rede() const { return FRede; }

    bool LerXml();

private:
    TRede& FRede;
};

}  // namespace zunfo
