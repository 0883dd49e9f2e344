#pragma once
// The Delivery Much platform on the marketplace simulator: the OAuth password grant (an access
// token that is a JSON Web Token listing the account's companies under a ".../user_claims"
// claim), the company record with its online state and waiting times, the order lists and the
// order actions. Faults come from the simulator kit (TSimuladorMarketplace::Falha).
//
//   TSimuladorDeliveryMuch dm(sim);
//   dm.Configura();                               // hosts, CA and the account's credentials
//   dm.Com([](TEstadoDeliveryMuch& e) { e.Pedidos << TSimuladorDeliveryMuch::Pedido("o1", "101"); });
#include "support/SimuladorMarketplace.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace zunfo::test {

struct TEmpresaDeliveryMuch {
    QString Id;
    bool Online = false;
    int TempoEntrega = 40;
    int TempoRetirada = 20;
    QString Nome = QStringLiteral("Pizzaria Teste");
    QString Slug = QStringLiteral("pizzaria-teste");
    QString Descricao = QStringLiteral("Pizzas no forno a lenha");
    QString Cidade = QStringLiteral("Florianópolis");
    QString Estado = QStringLiteral("Santa Catarina");
};

struct TAcaoDeliveryMuch {
    QString Pedido;
    QString Acao;  // "accept", "receive", "ready", "cancel"
    int Status = 0;
    QString Motivo;
};

struct TEstadoDeliveryMuch {
    // The account the password grant accepts.
    QString ClientId = QStringLiteral("dm-client-7Q2");
    QString ClientSecret = QStringLiteral("dm-secret-Zk91x");
    QString Usuario = QStringLiteral("gerente@pizzaria.example");
    QString Senha = QStringLiteral("S3nha-DM-9x!");
    QList<TEmpresaDeliveryMuch> Empresas;  // in the token's order
    int ValidadeSegundos = 86400;
    int StatusToken = 0;         // other than 0: every grant answers that status
    bool TokenSemCorpo = false;  // grants answer 200 with an empty body
    int StatusLoja = 0;          // other than 0: opening and closing answer that status, changing nothing
    QList<QJsonObject> Pedidos;  // every order the platform holds, in arrival order
    QList<TAcaoDeliveryMuch> Acoes;
    QStringList Formularios;     // the bodies of the grants, as sent

    TEmpresaDeliveryMuch* Empresa(const QString& aId);
    QJsonObject* Pedido(const QString& aId);
};

class TSimuladorDeliveryMuch {
public:
    explicit TSimuladorDeliveryMuch(TSimuladorMarketplace& aSimulador);

    // Points "DELIVERYMUCH" at the simulator and stores the account's credentials as the
    // settings screen does.
    void Configura() const;

    template <class F>
    auto Com(F&& aAcao) {
        return m_sim.ComEstado([&](TEstadoSimulado&) { return aAcao(*m_estado); });
    }

    // A waiting order with one line, as the platform sends it.
    static QJsonObject Pedido(const QString& aId, const QString& aCodigo);
    // A JSON Web Token with these companies in its claims.
    static QString Jwt(const QStringList& aEmpresas, qint64 aExpira);

private:
    TSimuladorMarketplace& m_sim;
    // Shared with the routes, which may outlive this object inside the simulator.
    std::shared_ptr<TEstadoDeliveryMuch> m_estado = std::make_shared<TEstadoDeliveryMuch>();
};

}  // namespace zunfo::test
