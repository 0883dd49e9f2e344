#pragma once
// TdmTEF: the card-payment data module that the card-payment wait form creates for itself.
// The payment queue and the terminal calls come with the card-terminal issue; the checkouts'
// transaction log is here.
#include "core/uModuloUnico.h"

#include <QString>

namespace zunfo {

class TdmTEF : public TModuloUnico<TdmTEF> {
public:
    static constexpr const char* NomeModulo = "TdmTEF";

    // One log_tef row dated by this station's clock; a failure is shown in "ERRO" and not
    // passed on.
    static void doGravaLogTEF(const QString& aCodigoAutorizacao, const QString& aNSU, const QString& aTipo,
                              const QString& aMotivo, const QString& aUsuario, const QString& aBandeira, double aValor,
                              int aVenda);
};

}  // namespace zunfo
