#pragma once
// The marketplace pump of the main window: one tick reads the state words the marketplace
// monitor and the operator screens leave in the database and reacts on this station (store
// panels, today's scheduled orders into sales, due scheduled orders announced and printed,
// refusal outcomes, consumer cancellations, blocked customers, new orders, integration errors).
// It talks to no platform. The screens it opens, the panels it paints and the prints it makes
// are the main window's, installed in TServicosBomba; tests install their own.
#include "marketplace/uIntegracaoDeliverys.h"
#include "marketplace/uIntegracaoPlataformas.h"

#include <QString>

#include <functional>

namespace zunfo {

struct TServicosBomba {
    // Paints the platform's store panel green (open) or red.
    std::function<void(TPlataformaIntegracao aPlataforma, bool aAberto)> PintaStatus;
    // Loads the incoming-orders screen (kept for the run) with the kind and platform filter;
    // shows it modally when aMostra (without, its own timer accepts the orders).
    std::function<void(TTipoPedidoIntegracao aTipo, const QString& aIntegracao, bool aAceiteAutomatico, bool aMostra)>
        TelaPedidos;
    // The consumer-cancellation screen of the sale, shown modally and freed.
    std::function<void(int aVenda)> TelaCancelamento;
    // The integration-errors screen, shown modally and freed.
    std::function<void()> TelaErros;
    // Prints a scheduled order that became due; empty: TImpressaoBalcao::ImprimirDeliveryAgendando.
    std::function<void(int aVenda, bool aEntrega)> ImprimeAgendamento;
};

// The settings of one tick, read once at its start.
struct TConfigBomba {
    bool Ifood = false, DeliveryMuch = false, Tavlio = false;
    bool LojaIfood = true, LojaDeliveryMuch = true, LojaTavlio = true;
    bool AgendamentoIfood = false, AgendamentoAnotaAi = false;
    bool ImprimeAgendamentoIfood = true, ImprimeAgendamentoAnotaAi = true;
    bool AlertaSonoro = false;
    bool RecusaAutomatica = false;
    bool ForcarAceiteManualTavlio = false;
    bool AceiteAutomatico = false;
    static TConfigBomba Le();
};

class TBombaIntegracao {
public:
    TBombaIntegracao() = delete;

    static TServicosBomba& Servicos();

    // One tick. Each part catches its own errors and shows them ("ERRO AO CARREGAR
    // AGENDAMENTOS", "ERRO AO IMPRIMIR AGENDAMENTOS", "ERRO STATUS INTEGRAÇÕES"); the caller's
    // timer runs again afterwards in every case.
    static void ExecutaCiclo();

    // The steps, in the tick's order.
    static void doStatusLojas(const TConfigBomba& c);
    static void doConverteAgendamentos();
    static void doImprimeAgendamentos(const TConfigBomba& c);
    static void doRecusasIfood();
    static void doCancelamentosSolicitados();
    static void doRecusaClientesBloqueados();
    static void doForcaAceiteManualTavlio();
    static void doNovosPedidos(const TConfigBomba& c);
    static void doAgendamentosAnotaAi();
    static void doErrosIntegracao();

    static constexpr const char* TextoSemCaixa = "Não existe Caixa Aberto para gravação de Pedidos Agendados !";
};

}  // namespace zunfo
