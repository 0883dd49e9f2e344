#include "fiscal/nfce/uDmNFCe.h"

namespace zunfo {

QString TdmNFCe::doVerificaExistenciaNFCeOFFLINEPendente() { return {}; }

}  // namespace zunfo
