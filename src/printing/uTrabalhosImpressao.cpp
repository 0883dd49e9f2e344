#include "printing/uTrabalhosImpressao.h"

#include "core/uConfigIni.h"

namespace zunfo {

void TTrabalhosImpressao::ProcessaFilaImpressao(QSqlDatabase&, const TAoTravarPorta&) {}

void TTrabalhosImpressao::ProcessaFilaMobile(QSqlDatabase&) {}

QString TTrabalhosImpressao::doAjustaImpressora(const QString&) {
    return TConfigIni::LeString(QStringLiteral("IMPRESSAO"), QStringLiteral("CAIXA"), QStringLiteral("0"));
}

void TTrabalhosImpressao::DoAtualizaStatusFilaImpressora(const QString&, const QString&, const QString&) {}

}  // namespace zunfo
