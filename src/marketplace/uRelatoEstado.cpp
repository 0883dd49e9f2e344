/*
 * Reports one state change to a platform and, once it counts as taken, writes the new word on the
 * sale. The journal decides the path: wait, ask the platform first, or send at once. Both ways to
 * success end in the same write, which hands over the word read earlier along with the new one.
 */
#include "marketplace/uRelatoEstado.h"

#include "core/Helper.System.h"
#include "marketplace/Integracao.CRUD.h"

namespace zunfo::Integracao {

int LimiteRespostaSegundos() {
    const int ms = Helper::System::THelperSystem::LeInteger(QStringLiteral("INTEGRACAO_DELIVERY"),
                                                            QStringLiteral("TIMEOUT_CONEXAO"), 15000);
    // Rounds milliseconds up to seconds and adds one: 15000 gives 16, 15001 gives 17. A zero or
    // negative setting still gives at least 1.
    return qMax(1, (ms + 999) / 1000 + 1);
}

bool doRelataEstado(TIntegracaoCRUD& aCrud, int aVenda, const QString& aReferencia, const TRelatoEstado& aRelato,
                    int& aStatus) {
    switch (aCrud.doCapturaSituacaoEnvio(aRelato.Plataforma, aReferencia, aRelato.Acao, LimiteRespostaSegundos())) {
    case TIntegracaoCRUD::TSituacaoEnvio::seEmAndamento:
        // Another station's report is still waiting for its answer.
        aStatus = 0;
        return false;
    case TIntegracaoCRUD::TSituacaoEnvio::seSemResposta:
        // The last report lost its answer: the platform may have taken it already.
        if (aRelato.JaFeito && aRelato.JaFeito()) {
            // The check gets a journal entry of its own, answered at once, so the journal's latest
            // entry for this action is no longer an unanswered one.
            aCrud.doRegistraRespostaStatus(aCrud.doRegistraEnvioStatus(aRelato.Plataforma, aReferencia, aRelato.Acao),
                                           QStringLiteral("VERIFICADO"));
            aStatus = aRelato.StatusVerificado;
            return aCrud.doGravaStatusDelveryViaIdVenda(aVenda, aRelato.Novo, aRelato.Lido);
        }
        break;
    case TIntegracaoCRUD::TSituacaoEnvio::seLivre: break;
    }
    // Journalled before sending: if Envia throws, the entry stays without an answer and can be
    // recognised as such on a later run.
    const int envio = aCrud.doRegistraEnvioStatus(aRelato.Plataforma, aReferencia, aRelato.Acao);
    aStatus = aRelato.Envia();
    aCrud.doRegistraRespostaStatus(envio, QString::number(aStatus));
    if (!aRelato.Sucesso(aStatus)) return false;
    return aCrud.doGravaStatusDelveryViaIdVenda(aVenda, aRelato.Novo, aRelato.Lido);
}

}  // namespace zunfo::Integracao
