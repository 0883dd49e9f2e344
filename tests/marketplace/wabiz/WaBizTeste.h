#pragma once
// What the WaBiz tests share: the simulator with the WaBiz routes, the restaurant's user and
// password in the settings, a small catalogue (split pizzas, a drink, a combo, an add-on), an
// open shift and the payment methods, and pending orders built from a base order.
#include "marketplace/MarketplaceTeste.h"
#include "marketplace/wabiz/Integracao.WaBiz.h"
#include "support/SimuladorWaBiz.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zunfo::test {

inline const QString kUsuarioWaBiz = QStringLiteral("pizzaria.centro");
inline const QString kSenhaWaBiz = QStringLiteral("s3nh4-W@biz-9931");

class WaBizTeste : public MarketplaceTeste {
protected:
    void SetUp() override;
    void TearDown() override;

    // A connector over the test database, its log into `log`.
    std::shared_ptr<Integracao::WaBiz::TIntegracaoWaBiz> conector();
    // A connector that holds a token the simulator issued.
    std::shared_ptr<Integracao::WaBiz::TIntegracaoWaBiz> conectorComToken();

    // The base order: a delivery of one drink (P20) for 10.00 with 5.00 fee, paid by card
    // (payment method 2); the keys of aMuda replace the base's.
    static QJsonObject pedido(const QString& aChave, qint64 aNumero, const QJsonObject& aMuda = {});
    static QJsonObject grupo(const char* aCodigo, const char* aNome, const QJsonArray& aProdutos);
    static QJsonObject produto(double aQtde, double aPreco, const QJsonArray& aPartes);
    static QJsonObject parte(const char* aCodigo, const char* aNome, const QJsonObject& aCustomizacao = {},
                             const char* aObs = "");
    static QJsonObject opcao(const char* aCodigo, const char* aNome, double aPreco, bool aParticao = false);
    static QJsonObject escolhas(const char* aNome, const QJsonArray& aOpcoes);
    void publica(const QString& aChave, qint64 aNumero, const QJsonObject& aMuda = {}, int aStatus = 1);

    static int contagem(const QString& aSql);
    static QString texto(const QString& aSql);
    int requisicoes(const QByteArray& aPrefixo) const { return int(sim.Requisicoes(aPrefixo).size()); }
};

}  // namespace zunfo::test
