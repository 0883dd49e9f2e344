#pragma once
// The Delivery Much tests' fixture: the marketplace test folder and simulator with the Delivery
// Much routes, the account's credentials stored as the settings screen stores them, and every
// credential and token of the run added to the secrets no output may show.
#include "marketplace/MarketplaceTeste.h"
#include "marketplace/deliverymuch/Integracao.DeliveryMuch.h"
#include "support/SimuladorDeliveryMuch.h"

#include <memory>

namespace zunfo::test {

class DeliveryMuchTeste : public MarketplaceTeste {
protected:
    void SetUp() override {
        MarketplaceTeste::SetUp();
        dm.Configura();
        dm.Com([](TEstadoDeliveryMuch& e) {
            RegistraSegredoDeTeste(e.ClientSecret);
            RegistraSegredoDeTeste(e.Senha);
        });
    }
    void TearDown() override {
        sim.ComEstado([](TEstadoSimulado& e) {
            for (const TTokenSimulado& t : e.Tokens) RegistraSegredoDeTeste(t.Valor);
        });
        MarketplaceTeste::TearDown();
    }

    std::unique_ptr<Integracao::DeliveryMuch::TIntegracaoDeliveryMuch> conector() {
        auto c = std::make_unique<Integracao::DeliveryMuch::TIntegracaoDeliveryMuch>();
        c->doSetEventoLog(Sink());
        return c;
    }
    // Requests to the path, by method.
    int contagem(const QByteArray& aMetodo, const QByteArray& aCaminho) {
        int n = 0;
        for (const RecordedRequest& r : sim.Requisicoes())
            if (r.method == aMetodo && r.Path() == aCaminho) ++n;
        return n;
    }
    int concessoes() { return contagem("POST", "/oauth/token"); }
    static QString erro(const std::function<void()>& acao) {
        try {
            acao();
        } catch (const Exception& e) {
            return e.message();
        }
        return {};
    }

    TSimuladorDeliveryMuch dm{sim};
};

}  // namespace zunfo::test
