#include "printing/uTrabalhosImpressao.h"

#include "core/uConfigIni.h"
#include "core/uDm.h"
#include "core/uImpressorasLog.h"
#include "core/uMainDatabase.h"
#include "printing/uCadastroImpressoras.h"

namespace zunfo {

void TTrabalhosImpressao::ProcessaFilaImpressao(QSqlDatabase&, const TAoTravarPorta&) {}

void TTrabalhosImpressao::ProcessaFilaMobile(QSqlDatabase&) {}

QString TTrabalhosImpressao::doAjustaImpressora(const QString& computador) {
    // Without the data module and its connection the program is ending: nothing to adjust.
    if (!IsDmCriado() || !MainDatabase().isOpen()) return QString();
    const QString caixa = TCadastroImpressoras::doAjustaImpressora(computador);
    return TdmImpressorasLog::doCapturaCaminhoImpressora(caixa);
}

void TTrabalhosImpressao::DoAtualizaStatusFilaImpressora(const QString&, const QString&, const QString&) {}

}  // namespace zunfo
