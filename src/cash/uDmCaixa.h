#pragma once
// TdmCaixa: the settlement data module every checkout uses, created once by the program block
// (global dmCaixa) and kept until the program ends. Its settlement and customer-credit
// routines come with the cash register issue.
#include "core/uModuloUnico.h"

namespace zunfo {

class TdmCaixa : public TModuloUnico<TdmCaixa> {
public:
    static constexpr const char* NomeModulo = "TdmCaixa";
};

inline TdmCaixa& dmCaixa() { return TdmCaixa::Instancia(); }

}  // namespace zunfo
