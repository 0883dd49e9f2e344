#pragma once
// TdmTEF: the card-payment data module that the card-payment wait form creates for itself.
// The payment queue and the terminal calls come with the checkout issue.
#include "core/uModuloUnico.h"

namespace zunfo {

class TdmTEF : public TModuloUnico<TdmTEF> {
public:
    static constexpr const char* NomeModulo = "TdmTEF";
};

}  // namespace zunfo
