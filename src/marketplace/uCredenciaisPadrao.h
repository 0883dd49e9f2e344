#pragma once
// The application credentials a connector uses when the establishment has typed none (Delivery
// Much and iFood issue ids and secrets to the software house, not to each store). They are
// installation settings, never constants of the program: Config.ini section "INSTALACAO", keys
// "<PLATAFORMA>_CLIENT_ID" and "<PLATAFORMA>_CLIENT_SECRET" ("DELIVERYMUCH_CLIENT_ID"), kept
// enciphered by TSegredos like every other credential (a plain value is accepted). Empty when
// the installation has none.
#include "marketplace/uIntegracaoPlataformas.h"

#include <QString>

namespace zunfo {

class TCredenciaisPadrao {
public:
    TCredenciaisPadrao() = delete;

    static QString ClientId(TPlataformaIntegracao aPlataforma);
    static QString ClientSecret(TPlataformaIntegracao aPlataforma);
    // Stores the installation's values (the installer, the tests).
    static void Grava(TPlataformaIntegracao aPlataforma, const QString& aClientId, const QString& aClientSecret);

    static constexpr const char* Secao = "INSTALACAO";
};

}  // namespace zunfo
