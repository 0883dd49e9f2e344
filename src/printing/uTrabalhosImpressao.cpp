#include "printing/uTrabalhosImpressao.h"

#include "core/uConfigIni.h"
#include "core/uDm.h"
#include "core/uImpressorasLog.h"
#include "core/uMainDatabase.h"
#include "printing/uCadastroImpressoras.h"
#include "printing/uFilaImpressao.h"
#include "printing/uImpressao.h"

namespace zunfo {

void TTrabalhosImpressao::ProcessaFilaImpressao(QSqlDatabase&, const TAoTravarPorta& aoTravarPorta) {
    // A company switched to graphic mode after start-up: the timer keeps ticking, each tick idle.
    if (!IsDmCriado() || !dm().FDadosEmpresa.ModoEscpos) return;
    // The service prints on this thread's own printing connection.
    TFilaImpressao::SetAoTravarPorta(aoTravarPorta);
    struct Limpa {
        ~Limpa() { TFilaImpressao::SetAoTravarPorta({}); }
    } limpa;
    TImpressaoEscPos::New()->DoProcessaFilaImpressao();
}

void TTrabalhosImpressao::ProcessaFilaMobile(QSqlDatabase&) {
    // In graphic mode the waiter-app prints are report templates printed on the main thread.
    if (!IsDmCriado() || !dm().FDadosEmpresa.ModoEscpos) return;
    // Each loop on a fresh service object; a failing listing ends this run, the next tick retries.
    TImpressaoEscPos::New()->DoProcessaFilaMobile();
    TImpressaoEscPos::New()->DoProcessaFilaPreContaMobile();
    TImpressaoEscPos::New()->DoProcessaFilaTextoLivre();
}

QString TTrabalhosImpressao::doAjustaImpressora(const QString& computador) {
    // Without the data module and its connection the program is ending: nothing to adjust.
    if (!IsDmCriado() || !MainDatabase().isOpen()) return QString();
    const QString caixa = TCadastroImpressoras::doAjustaImpressora(computador);
    return TdmImpressorasLog::doCapturaCaminhoImpressora(caixa);
}

void TTrabalhosImpressao::DoAtualizaStatusFilaImpressora(const QString& status, const QString& porta,
                                                         const QString& computador) {
    TImpressaoEscPos::New()->DoMudaStatusImpressora(status, porta, computador);
}

}  // namespace zunfo
