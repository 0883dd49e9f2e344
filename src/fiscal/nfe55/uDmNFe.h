#pragma once
// TdmNFe: the NF-e (model 55) data module, created once by the program block after the
// company record is loaded (global dmNFe). It holds nothing yet: the invoice component and
// its queries come with NF-e issuing.
#include "core/uModuloUnico.h"

namespace zunfo {

class TdmNFe : public TModuloUnico<TdmNFe> {
public:
    static constexpr const char* NomeModulo = "TdmNFe";
};

inline TdmNFe& dmNFe() { return TdmNFe::Instancia(); }

}  // namespace zunfo
