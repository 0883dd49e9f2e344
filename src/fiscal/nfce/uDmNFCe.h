#pragma once
// TdmNFCe: the NFC-e data module, created once by the program block after the connection and
// the company record exist (global dmNFCe). The issuing component comes with NFC-e issuing;
// until then there are no NFC-e to remind of.
#include "core/uModuloUnico.h"

#include <QString>

namespace zunfo {

class TdmNFCe : public TModuloUnico<TdmNFCe> {
public:
    static constexpr const char* NomeModulo = "TdmNFCe";

    // The reminder question about NFC-e in situation "Pendente" or "Offline"; empty when there
    // are none (always, until NFC-e are issued).
    QString doVerificaExistenciaNFCeOFFLINEPendente();
};

inline TdmNFCe& dmNFCe() { return TdmNFCe::Instancia(); }

}  // namespace zunfo
