#pragma once
// The order routes of Tavlio on the marketplace simulator: the open orders of the store
// ("/pedidos/devolve-abertos", with the restaurant hash) and the status edits ("/pedidos/edit";
// an edit to the status the order already has answers 409), under "/api" and "/beta/api".
// The store itself (its hash) is the simulator's Tavlio store (RotasTavlio).
//
//   TSimuladorTavlio tavlio(sim);
//   tavlio.Com([](TEstadoTavlio& e) { e.Pedidos << TSimuladorTavlio::Pedido(101, "A1B2"); });
#include "support/SimuladorMarketplace.h"

#include <QJsonObject>
#include <QList>

#include <memory>

namespace zunfo::test {

struct TEdicaoTavlio {
    QString Pedido;
    QString Status;
    QString Motivo;
    QByteArray Metodo;
    int Resposta = 0;
};

struct TEstadoTavlio {
    QList<QJsonObject> Pedidos;  // every order of the store; the open ones are offered
    QList<TEdicaoTavlio> Edicoes;
    QJsonObject* Pedido(const QString& aId);
};

class TSimuladorTavlio {
public:
    explicit TSimuladorTavlio(TSimuladorMarketplace& aSimulador);

    template <class F>
    auto Com(F&& aAcao) {
        return m_sim.ComEstado([&](TEstadoSimulado&) { return aAcao(*m_estado); });
    }

    // A new delivery order with one product line, as Tavlio sends it.
    static QJsonObject Pedido(int aId, const QString& aHash);

private:
    TSimuladorMarketplace& m_sim;
    std::shared_ptr<TEstadoTavlio> m_estado = std::make_shared<TEstadoTavlio>();
};

}  // namespace zunfo::test
