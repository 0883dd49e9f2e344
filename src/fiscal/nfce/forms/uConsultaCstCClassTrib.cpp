#include "fiscal/nfce/forms/uConsultaCstCClassTrib.h"

#include "core/uFuncoesDB.h"

namespace zunfo {

TfrmConsultaCstCClassTrib::TfrmConsultaCstCClassTrib(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmConsultaCstCClassTrib"));
}

bool TfrmConsultaCstCClassTrib::PodeAtualizar() {
    TQuery q;
    if (!AbreSQL(q, QStringLiteral("SELECT data_atualizacao < NOW() - INTERVAL '30 days' OR data_atualizacao IS NULL "
                                   "FROM ref_cclasstrib_ibs_cbs LIMIT 1")))
        return true;
    return q.Fields(0).AsBoolean();
}

void TfrmConsultaCstCClassTrib::AtualizacaoAutomatica() {}

}  // namespace zunfo
