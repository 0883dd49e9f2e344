#pragma once
// What the main window asks of the marketplace framework and connectors: which connectors this
// station enables, the marketplace pump its timer runs, and the Tavlio store it offers to close
// at the end. The connectors come with the marketplace issues; until then the pump has nothing
// to bring and no store is changed.
#include <QString>

namespace zunfo {

enum class TPlataformaIntegracao { piTavlio, piIfood, piDeliveryMuch, piAnotaAi, piWabiz };

class TIntegracaoMenu {
public:
    TIntegracaoMenu() = delete;

    // The connector switches of Config.ini ("TAVLIO"/"HABILITA_INTEGRACAO_TAVLIO", "IFOOD"/
    // "HABILITA_INTEGRACAO_IFOOD_DISTRIBUIDO", "DELIVERYMUCH"/"HABILITA_INTEGRACAO_DELIVERYMUCH",
    // "ANOTAAI"/"HABILITA_INTEGRACAO_ANOTAAI", "WABIZ"/"HABILITA_INTEGRACAO_WABIZ"; all false).
    static bool IsHabilitada(TPlataformaIntegracao plataforma);

    // tmrIntegracaoDeliveryTimer's work: store status per platform, today's scheduled orders
    // into sales, their announcement and printing, the incoming-orders screen.
    static void ExecutaCiclo();

    // The Tavlio connector's doAlteraStatusLoja; true when the platform accepted the change.
    static bool doAlteraStatusLojaTavlio(bool aberta);
};

}  // namespace zunfo
