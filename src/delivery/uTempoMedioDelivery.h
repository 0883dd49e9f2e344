#pragma once
// The average pick-up and delivery times the dispatcher announces on the marketplaces: kept per
// store in Config.ini ("DELIVERYMUCH_0" / "DELIVERYMUCH_1", and "WABIZ" for the WaBiz
// connector's acceptances) and sent at once to Delivery Much and Tavlio through their connectors.
#include <QString>

namespace zunfo::delivery {

struct TTempoMedio {
    int Loja = 0;        // store index: 0 for "1", 1 for "2"
    int Entrega = -1;    // minutes; -1 when never set
    int Retirada = -1;
};

class TTempoMedioDelivery {
public:
    TTempoMedioDelivery() = delete;

    // "INTEGRACAO_DELIVERY"/"ATIVA_MONITOR_INTEGRACAO" with Delivery Much, Tavlio or WaBiz on.
    static bool IsDisponivel();
    // The preselected store and its two times.
    static TTempoMedio doCarrega();
    // The two times of a store's section.
    static TTempoMedio doCarregaLoja(int aLoja);
    // Stores the values, tells each active platform and answers the text of the success box.
    // A failure is raised (the values already written stay).
    static QString doEnvia(const TTempoMedio& aTempo);
    // The section of a store's times.
    static QString Secao(int aLoja);
};

}  // namespace zunfo::delivery
