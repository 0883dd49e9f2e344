#pragma once
// What the main window asks of the marketplace framework and connectors: which connectors this
// station enables, the marketplace pump its timer runs, and the Tavlio store it opens, closes
// and offers to close at the end.
#include "marketplace/uIntegracaoPlataformas.h"

#include <QString>

#include <functional>

namespace zunfo {

class TIntegracaoMenu {
public:
    TIntegracaoMenu() = delete;

    // The connector switches of Config.ini ("TAVLIO"/"HABILITA_INTEGRACAO_TAVLIO", "IFOOD"/
    // "HABILITA_INTEGRACAO_IFOOD_DISTRIBUIDO", "DELIVERYMUCH"/"HABILITA_INTEGRACAO_DELIVERYMUCH",
    // "ANOTAAI"/"HABILITA_INTEGRACAO_ANOTAAI", "WABIZ"/"HABILITA_INTEGRACAO_WABIZ"; all false).
    static bool IsHabilitada(TPlataformaIntegracao plataforma);
    static bool IsIntegraComIfood() { return IsHabilitada(TPlataformaIntegracao::piIfood); }
    static bool IsIntegraComAnotaAi() { return IsHabilitada(TPlataformaIntegracao::piAnotaAi); }
    static bool IsIntegraComDeliveryMuch() { return IsHabilitada(TPlataformaIntegracao::piDeliveryMuch); }
    static bool IsIntegraComTavlio() { return IsHabilitada(TPlataformaIntegracao::piTavlio); }
    static bool IsIntegraComWabiz() { return IsHabilitada(TPlataformaIntegracao::piWabiz); }

    // Whether the store is open on the platform, each through a connector of its own. The
    // Delivery Much answer is recorded as "DELIVERYMUCH"/"STATUS_LOJA" (the store of
    // "DELIVERYMUCH"/"IDENTIFICACAO_EMPRESA"). Failures are raised with the text the user sees.
    static bool IsIfoodDistribuidoAberto();
    static bool IsDeliveryMuchAberto();
    static bool IsTavlioAberto() { return IsLojaTavlioAberta(); }

    // Opens or closes the Delivery Much store; "STATUS_LOJA" follows only when the platform
    // accepted. A failure is shown ("ERRO"), not raised. In every case aAtualizaPainel runs
    // afterwards (the main window's check of the store status).
    static void doAlteraStatusLojaDeliveryMuch(bool aStatusAberto, const std::function<void()>& aAtualizaPainel = {});

    // Credential checks of the settings screen: nothing when the credentials work, an error
    // (with the text the user sees) when not. Anota AI: the order polling must answer 200
    // ("Credenciais Inválidas !"); Delivery Much and WaBiz: the token request.
    static void IsTokenValidoAnotaAI();
    static void IsTokenValidoDeliveryMuch();
    static void isTokenValidoWabiz();
    // The iFood credential test: the authorization-code grant with the stored codes, whose
    // tokens are then stored. Failures (a refused code too) are raised with the user's text.
    static void doGeraTokenIfood();

    // tmrIntegracaoDeliveryTimer's work: the marketplace pump (TBombaIntegracao).
    static void ExecutaCiclo();

    // Whether the Tavlio store is open (the online check with "TAVLIO"/"PASSWORD_RESTAURANTE"),
    // recorded as "TAVLIO"/"STATUS_LOJA". Failures are raised with the text the user sees.
    static bool IsLojaTavlioAberta();

    // Brings the Tavlio store to the asked state. The platform only toggles, so a toggle that
    // went the other way is repeated once; then the state is read back with the online check
    // and recorded as "STATUS_LOJA". True when the store is in the asked state. Failures are
    // raised with the text the user sees, and "STATUS_LOJA" is then left as it was.
    static bool doAlteraStatusLojaTavlio(bool aberta);

    // The main window's last word on Tavlio: with the integration on and the store recorded
    // open, asks whether to close it; on yes closes it and tells the user when the store is
    // still open afterwards or the platform could not be reached ("STATUS_LOJA" stays true).
    static void FechaLojaTavlioAoSair();
};

}  // namespace zunfo
