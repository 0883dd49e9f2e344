#include "marketplace/uIntegracaoMenu.h"

#include "core/uConfigIni.h"

namespace zunfo {

bool TIntegracaoMenu::IsHabilitada(TPlataformaIntegracao plataforma) {
    const auto le = [](const char* secao, const char* chave) {
        return TConfigIni::LeBoolean(QString::fromLatin1(secao), QString::fromLatin1(chave), false);
    };
    switch (plataforma) {
    case TPlataformaIntegracao::piTavlio: return le("TAVLIO", "HABILITA_INTEGRACAO_TAVLIO");
    case TPlataformaIntegracao::piIfood: return le("IFOOD", "HABILITA_INTEGRACAO_IFOOD_DISTRIBUIDO");
    case TPlataformaIntegracao::piDeliveryMuch: return le("DELIVERYMUCH", "HABILITA_INTEGRACAO_DELIVERYMUCH");
    case TPlataformaIntegracao::piAnotaAi: return le("ANOTAAI", "HABILITA_INTEGRACAO_ANOTAAI");
    case TPlataformaIntegracao::piWabiz: return le("WABIZ", "HABILITA_INTEGRACAO_WABIZ");
    }
    return false;
}

void TIntegracaoMenu::ExecutaCiclo() {}

bool TIntegracaoMenu::doAlteraStatusLojaTavlio(bool) { return false; }

}  // namespace zunfo
