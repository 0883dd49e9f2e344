#pragma once
// TdmNFe: the NF-e (model 55) data module, created once by the program block after the
// company record is loaded (global dmNFe). So far it computes the month's CFOP summary of the
// stored NF-e; the invoice component and its queries come with NF-e issuing.
#include "core/uModuloUnico.h"

#include <QSqlDatabase>

namespace zunfo {

class TdmNFe : public TModuloUnico<TdmNFe> {
public:
    static constexpr const char* NomeModulo = "TdmNFe";

    // The month's item values per CFOP of the production NF-e of a status (1 "Autorizada", any
    // other "Cancelada") read from their stored XML, replacing that month's stored NF-e rows of
    // the status.
    void doProcessaApuracaoCFOP(int aMes, int aAno, int aStatus, QSqlDatabase db = QSqlDatabase());
};

inline TdmNFe& dmNFe() { return TdmNFe::Instancia(); }

}  // namespace zunfo
