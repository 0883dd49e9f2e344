#include "admin/forms/uAtualizacaoAutomatica.h"

#include "core/Exceptions.h"
#include "core/Helper.Log.h"
#include "core/uFuncoesDB.h"

namespace zunfo {

TfrmAtualizacaoAutomatica::TfrmAtualizacaoAutomatica(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmAtualizacaoAutomatica"));
}

QString TfrmAtualizacaoAutomatica::UltimaVersaoNoBanco() {
    try {
        TQuery q;
        if (!AbreSQL(q, QStringLiteral("SELECT versao FROM log_versao ORDER BY data_atualizacao DESC LIMIT 1"))) return {};
        return q.Fields(0).AsString();
    } catch (const Exception& e) {
        Helper::Log::THelperLog::doGravaLog(QStringLiteral("atualizacao.txt"), QStringLiteral("atualizacao"),
                                            QStringLiteral("[BancoJaEstaAtualizado] ") + e.message(), true);
        return {};
    }
}

void TfrmAtualizacaoAutomatica::lblProcurarAtualizacaoClick() {}

}  // namespace zunfo
