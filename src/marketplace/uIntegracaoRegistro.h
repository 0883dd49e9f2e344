#pragma once
// TRegistroIntegracoes: where every caller gets its connector, by platform name ("IFOOD",
// "ANOTAAI", "DELIVERYMUCH", "TAVLIO", "WABIZ"). Each platform built into the program has its
// factory here; tests register stand-ins (TSubstituicao puts the previous factory back).
#include "marketplace/Integracao.Interfaces.h"
#include "marketplace/uIntegracaoPlataformas.h"

#include <functional>

namespace zunfo {

class TRegistroIntegracoes {
public:
    TRegistroIntegracoes() = delete;

    using TFabrica = std::function<Integracao::Interfaces::iIntegracaoPtr()>;

    // A new connector of the platform. Raises EIntegracao for an unknown name and for a
    // platform this version does not connect to yet.
    static Integracao::Interfaces::iIntegracaoPtr New(const QString& aPlataforma);
    static Integracao::Interfaces::iIntegracaoPtr New(TPlataformaIntegracao aPlataforma);
    // Whether this version connects to the platform.
    static bool IsDisponivel(TPlataformaIntegracao aPlataforma);

    // Replaces the platform's factory (nullptr: the platform is not available).
    static void Registra(TPlataformaIntegracao aPlataforma, TFabrica aFabrica);
    // The factories built into the program, for every platform.
    static void RestauraPadrao();

    // Registers a factory for as long as it lives.
    class TSubstituicao {
    public:
        TSubstituicao(TPlataformaIntegracao aPlataforma, TFabrica aFabrica);
        ~TSubstituicao();
        TSubstituicao(const TSubstituicao&) = delete;
        TSubstituicao& operator=(const TSubstituicao&) = delete;

    private:
        TPlataformaIntegracao m_plataforma;
        TFabrica m_anterior;
    };

private:
    static TFabrica Fabrica(TPlataformaIntegracao aPlataforma);
};

}  // namespace zunfo
