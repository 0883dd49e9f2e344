#pragma once
// What the Anota AI tests share: the simulator with the partner routes and the token, the
// settings pointed at it, a small catalogue (split pizzas, a drink, a combo, an add-on), an open
// shift and the payment methods, and order documents built from a base delivery order.
#include "marketplace/MarketplaceTeste.h"
#include "marketplace/anotaai/Integracao.AnotaAi.h"
#include "support/SimuladorAnotaAi.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zunfo::test {

inline const QString kTokenAnotaAi = QStringLiteral("p4rc3iro-AnotaAi-7f3c9a");

class AnotaAiTeste : public MarketplaceTeste {
protected:
    void SetUp() override;
    void TearDown() override;

    // A connector over the test database, its log into `log`.
    std::shared_ptr<Integracao::AnotaAi::TIntegracaoAnotaAi> conector();

    // The base order under "info": delivery of one drink (P20) for 10.00 plus 5.00 fee, paid in
    // cash; the keys of aMuda replace the base's.
    static QJsonObject pedido(const QString& aId, const QJsonObject& aMuda = {});
    // The document GET "/ping/get/{id}" answers.
    static QString documento(const QJsonObject& aInfo);
    // A line and an option of a line.
    static QJsonObject item(const char* aCodigo, const char* aNome, int aQtde, double aPreco, double aTotal,
                            const QJsonArray& aOpcoes = {});
    static QJsonObject opcao(const char* aCodigo, const char* aNome, int aQtde, double aPreco, double aTotal, int aId = 0,
                             int aIdPai = 0);
    // The order on the platform, waiting in analysis.
    void publica(const QString& aId, const QJsonObject& aMuda = {}, int aCheck = 0);

    static int contagem(const QString& aSql);
    static QString texto(const QString& aSql);
    // Whether the log holds a text beginning so.
    bool logTem(const QString& aInicio) const;
    // The requests to paths beginning with the prefix.
    int requisicoes(const QByteArray& aPrefixo) const { return int(sim.Requisicoes(aPrefixo).size()); }
};

}  // namespace zunfo::test
