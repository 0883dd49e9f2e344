// The marketplace waiting times: stored per store and for WaBiz, sent to Tavlio through its
// connector against the marketplace simulator and to Delivery Much through the connector
// registry (a stand-in records what it was given), and the message per active platform.
#include "DeliveryFixture.h"

#include "core/Exceptions.h"
#include "core/uConfigIni.h"
#include "core/uSegredos.h"
#include "delivery/uTempoMedioDelivery.h"
#include "marketplace/uIntegracaoBase.h"
#include "marketplace/uIntegracaoRegistro.h"
#include "support/SimuladorMarketplace.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace zunfo;
using namespace zunfo::delivery;

namespace {

// SetUp gives this one value both to the simulator's store and to the stored secret, so the
// connector and the store it calls hold the same hash.
const QString kHash = QStringLiteral("h4sh_entrega");

// Delivery Much as far as the waiting times go: records the two values it was given.
class DeliveryMuchTempo : public TIntegracaoBase {
public:
    // The registry's factory builds the connector, so a test never holds the instance. It reads
    // the calls through `chamadas`, which is not owned and must outlive the connector.
    explicit DeliveryMuchTempo(QStringList* chamadas, bool resposta)
        : TIntegracaoBase(TPlataformaIntegracao::piDeliveryMuch), m_chamadas(chamadas), m_resposta(resposta) {}
    bool doAlterarTempoMedioPedido(const QString& aTempoRetirada, const QString& aTempoEntrega) override {
        // The brackets keep an empty argument visible: no pick-up time and a delivery time of 45
        // are recorded as [][45].
        m_chamadas->append(QStringLiteral("[%1][%2]").arg(aTempoRetirada, aTempoEntrega));
        return m_resposta;
    }

private:
    QStringList* m_chamadas;
    bool m_resposta;
};

// Each test starts with Tavlio set up on the simulator and the monitor switched on; ativa() then
// chooses the platforms. chamadasDm is a fixture member, so it outlives the connectors that write
// to it.
class TempoMedioDelivery : public test::DeliveryTest {
protected:
    void SetUp() override {
        DeliveryTest::SetUp();
        // A fatal failure or a skip in the base SetUp does not end this method by itself, so it is
        // checked before the simulator and the settings are touched.
        if (HasFatalFailure() || IsSkipped()) return;
        test::RotasTavlio(sim);
        sim.Configura(QStringLiteral("TAVLIO"));
        sim.ComEstado([](test::TEstadoSimulado& e) { e.Lojas[QStringLiteral("TAVLIO")] = test::LojaTavlio(kHash); });
        TSegredos::Grava(QStringLiteral("TAVLIO"), QStringLiteral("PASSWORD_RESTAURANTE"), kHash);
        TConfigIni::GravaBoolean("INTEGRACAO_DELIVERY", "ATIVA_MONITOR_INTEGRACAO", true);
    }
    // Writes all three switches on each call, so a platform passed as false is turned off even if
    // an earlier call turned it on. The loop over the cases relies on that.
    static void ativa(bool dm, bool tavlio, bool wabiz) {
        TConfigIni::GravaBoolean("DELIVERYMUCH", "HABILITA_INTEGRACAO_DELIVERYMUCH", dm);
        TConfigIni::GravaBoolean("TAVLIO", "HABILITA_INTEGRACAO_TAVLIO", tavlio);
        TConfigIni::GravaBoolean("WABIZ", "HABILITA_INTEGRACAO_WABIZ", wabiz);
    }
    // Returns pick-up before delivery. The default "?" tells a key that was never written from one
    // holding "-1", which doEnvia can store.
    QStringList tempos(const char* secao) const {
        return {TConfigIni::LeString(QString::fromLatin1(secao), "TEMPO_RETIRADA", "?"),
                TConfigIni::LeString(QString::fromLatin1(secao), "TEMPO_ENTREGA", "?")};
    }
    test::TSimuladorMarketplace sim;
    QStringList chamadasDm;
};

}  // namespace

TEST_F(TempoMedioDelivery, ThePanelIsOfferedOnlyWithTheMonitorAndAPlatformThatTakesTimes) {
    // The first row has the monitor without a platform and the last has all three platforms
    // without the monitor; both expect false. The rows between show that any single platform is
    // enough.
    const struct {
        bool monitor, dm, tavlio, wabiz, disponivel;
    } casos[] = {{true, false, false, false, false}, {true, true, false, false, true}, {true, false, true, false, true},
                 {true, false, false, true, true},   {false, true, true, true, false}};
    for (const auto& c : casos) {
        TConfigIni::GravaBoolean("INTEGRACAO_DELIVERY", "ATIVA_MONITOR_INTEGRACAO", c.monitor);
        ativa(c.dm, c.tavlio, c.wabiz);
        EXPECT_EQ(TTempoMedioDelivery::IsDisponivel(), c.disponivel) << c.monitor << c.dm << c.tavlio << c.wabiz;
    }
    // The store number picks the section the times are read from: with 1, the load finds 40 in
    // DELIVERYMUCH_1 and reports -1 for the pick-up time.
    TConfigIni::GravaInteger("DELIVERYMUCH", "IDENTIFICACAO_EMPRESA", 1);
    TConfigIni::GravaInteger("DELIVERYMUCH_1", "TEMPO_ENTREGA", 40);
    const TTempoMedio t = TTempoMedioDelivery::doCarrega();
    EXPECT_EQ(t.Loja, 1);
    EXPECT_EQ(t.Entrega, 40);
    EXPECT_EQ(t.Retirada, -1) << "never set";
}

TEST_F(TempoMedioDelivery, TheTimesGoToEachActivePlatformInItsOwnForm) {
    TRegistroIntegracoes::TSubstituicao dm(TPlataformaIntegracao::piDeliveryMuch,
                                           [this] { return std::make_shared<DeliveryMuchTempo>(&chamadasDm, true); });
    ativa(true, true, true);
    TTempoMedio t;
    t.Loja = 1;  // store "2"
    t.Entrega = 45;
    t.Retirada = -1;
    const QString mensagem = TTempoMedioDelivery::doEnvia(t);
    EXPECT_EQ(mensagem, QString::fromUtf8("Alterado no Delivery Much com sucesso !\r\n\r\nAlterado no Tavlio com sucesso !"
                                          "No WABIZ esse tempo será informado no aplicativo para o cliente após o aceite do "
                                          "pedido !"));
    EXPECT_EQ(tempos("DELIVERYMUCH_1"), (QStringList{"-1", "45"}));
    EXPECT_EQ(tempos("WABIZ"), (QStringList{"-1", "45"}));
    EXPECT_EQ(tempos("DELIVERYMUCH_0"), (QStringList{"?", "?"})) << "the other store is left alone";
    EXPECT_EQ(chamadasDm, QStringList{"[][45]"}) << "a negative time reaches Delivery Much empty, pick-up first";
    const auto loja = sim.ComEstado([](test::TEstadoSimulado& e) { return e.Lojas.value(QStringLiteral("TAVLIO")); });
    EXPECT_EQ(loja.TempoEntrega, "00:45");
    EXPECT_EQ(loja.TempoRetirada, "00:-1");
    const auto pedidos = sim.Requisicoes("/api/restaurantes/altera-tempo-espera");
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(QJsonDocument::fromJson(pedidos[0].body).object().value("tempo_entrega").toString(), "00:45");
}

TEST_F(TempoMedioDelivery, OnlyWabizStoresTheValuesAndTellsItsNote) {
    ativa(false, false, true);
    TTempoMedio t;
    t.Entrega = 30;
    t.Retirada = 15;
    EXPECT_EQ(TTempoMedioDelivery::doEnvia(t),
              QString::fromUtf8("No WABIZ esse tempo será informado no aplicativo para o cliente após o aceite do pedido !"));
    // Loja is not set here, so its default leads to section 0, and the times are stored there even
    // though Delivery Much is switched off.
    EXPECT_EQ(tempos("DELIVERYMUCH_0"), (QStringList{"15", "30"}));
    EXPECT_EQ(tempos("WABIZ"), (QStringList{"15", "30"}));
    EXPECT_TRUE(sim.Requisicoes().isEmpty());
}

TEST_F(TempoMedioDelivery, AFailingPlatformIsToldAndAnUnreachableOneRaisesWithTheValuesKept) {
    TRegistroIntegracoes::TSubstituicao dm(TPlataformaIntegracao::piDeliveryMuch,
                                           [this] { return std::make_shared<DeliveryMuchTempo>(&chamadasDm, false); });
    ativa(true, true, false);
    // Two kinds of failure meet here: the connector returns false for Delivery Much, and the
    // simulator answers Tavlio with an error 500. Both become sentences in the returned message,
    // not exceptions.
    sim.Falha(test::TFalhaSimulada::Erro500, "/api/restaurantes/altera-tempo-espera");
    TTempoMedio t;
    t.Entrega = 50;
    t.Retirada = 20;
    EXPECT_EQ(TTempoMedioDelivery::doEnvia(t),
              "Erro ao alterar no Delivery Much !\r\n\r\nErro ao Alterar no Tavlio !");
    EXPECT_EQ(chamadasDm, QStringList{"[20][50]"});

    // without a Delivery Much connector the send fails, and what was written stays
    TRegistroIntegracoes::TSubstituicao semDm(TPlataformaIntegracao::piDeliveryMuch, nullptr);
    // 55 differs from the 50 sent before, so the pair checked at the end can only come from the
    // call that throws: the values are written before the connector is needed.
    t.Entrega = 55;
    EXPECT_THROW(TTempoMedioDelivery::doEnvia(t), Exception);
    EXPECT_EQ(tempos("DELIVERYMUCH_0"), (QStringList{"20", "55"}));
}
