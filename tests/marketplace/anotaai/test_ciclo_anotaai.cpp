// The Anota AI cycle against its simulator and the real database: the loops first, then the
// open orders into sales, table orders and scheduled orders, each stored exactly once, and an
// order that cannot be stored now never holding up the ones after it.
#include "marketplace/anotaai/AnotaAiTeste.h"

#include "core/uConfigIni.h"
#include "support/TestDatabase.h"

using namespace zunfo;
using namespace zunfo::test;

namespace {

class CicloAnotaAi : public AnotaAiTeste {
protected:
    static int vendas(const char* referencia) {
        return contagem(QStringLiteral("SELECT count(*) FROM venda WHERE integracao = 'ANOTAAI' AND referencia = '%1'")
                            .arg(QLatin1String(referencia)));
    }
    static QString estado(const char* referencia) {
        return texto(QStringLiteral("SELECT status_integracao FROM venda WHERE integracao = 'ANOTAAI' AND referencia = '%1'")
                         .arg(QLatin1String(referencia)));
    }
    QStringList caminhos() const {
        QStringList c;
        for (const RecordedRequest& r : sim.Requisicoes()) c << QString::fromLatin1(r.Path());
        return c;
    }
};

TEST_F(CicloAnotaAi, NothingNewIsOneLogLine) {
    conector()->doIniciaMonitoramento();
    EXPECT_EQ(log.last(), QStringLiteral("[200] Não existem Pedidos em Aberto !"));
    // The loops answer first, then the list is read.
    EXPECT_EQ(caminhos(), QStringList{"/partnerauth/ping/list"});

    TestDatabase::Exec("UPDATE caixa SET id_situacao = 5");
    log.clear();
    conector()->doIniciaMonitoramento();
    EXPECT_EQ(log, QStringList{"Não existe Caixa Aberto !"});
    EXPECT_EQ(requisicoes("/"), 1);
}

TEST_F(CicloAnotaAi, OpenOrdersBecomeSalesOnceHoweverOftenTheListIsRead) {
    publica("d1");
    publica("d2", {{"shortReference", 4822}, {"type", "TAKE"}}, /*check=*/1);
    conector()->doIniciaMonitoramento();
    EXPECT_EQ(vendas("d1"), 1);
    EXPECT_EQ(vendas("d2"), 1);
    EXPECT_EQ(estado("d1"), "PLACED");
    EXPECT_EQ(estado("d2"), "INTEGRADO ACEITO");
    EXPECT_EQ(texto("SELECT sit_001 FROM venda WHERE referencia = 'd1'"), "10");
    EXPECT_TRUE(log.contains("Processando DELIVERY [ #4821 ]"));
    EXPECT_TRUE(log.contains(QStringLiteral("Integração realizada com sucesso ANOTAAI [ #4821 ]")));
    EXPECT_TRUE(log.contains(QStringLiteral("Integração realizada com sucesso ANOTAAI [ #4822 ]")));
    EXPECT_EQ(contagem("SELECT count(*) FROM vendaitem v JOIN venda s ON s.ven_001 = v.ven_001 WHERE s.referencia = 'd1'"), 1);

    // Read again: both are stored already, so neither is fetched.
    log.clear();
    conector()->doIniciaMonitoramento();
    EXPECT_EQ(log.last(), QStringLiteral("[200] Não existem Pedidos em Aberto !"));
    EXPECT_EQ(requisicoes("/partnerauth/ping/get/"), 2);
    EXPECT_EQ(contagem("SELECT count(*) FROM venda WHERE integracao = 'ANOTAAI'"), 2);
}

TEST_F(CicloAnotaAi, AnOrderThatCannotBeStoredNowDoesNotHoldUpTheOthers) {
    const QJsonObject agenda{{"schedule_order", QJsonObject{{"date", "2026-12-21T18:20:00"}, {"start", "19:00"}, {"end", "19:40"}}}};
    publica("s1", agenda);
    publica("x1", {{"payments", QJsonArray{QJsonObject{{"name", "money"}, {"value", "quinze"}}}}, {"shortReference", 77}});
    publica("d1", {{"shortReference", 4823}});
    conector()->doIniciaMonitoramento();
    EXPECT_EQ(vendas("d1"), 1);
    EXPECT_TRUE(log.contains(QStringLiteral("[PEDIDO ANOTAAI NÃO INTEGRADO #s1] [ANOTAAI] Integração não habilitada para Pedidos Agendados !"))) << log.join("\n").toStdString();
    EXPECT_TRUE(logTem("[PEDIDO ANOTAAI NÃO INTEGRADO #x1] [PARSE JSON ANOTAAI PEDIDO] O valor \"quinze\""));
    EXPECT_EQ(contagem("SELECT count(*) FROM agendamento"), 0);
    // Only the unreadable one goes to the error screen, once however many cycles meet it.
    conector()->doIniciaMonitoramento();
    EXPECT_EQ(contagem("SELECT count(*) FROM integracao_erro WHERE integracao = 'ANOTAAI'"), 1);
    EXPECT_EQ(texto("SELECT referencia FROM integracao_erro"), "77");
    EXPECT_EQ(texto("SELECT referencia_pedido FROM integracao_erro"), "x1");

    // Once allowed, the scheduled order is stored as one.
    TConfigIni::GravaBoolean("ANOTAAI", "HABILITA_AGENDAMENTO", true);
    conector()->doIniciaMonitoramento();
    EXPECT_EQ(contagem("SELECT count(*) FROM agendamento WHERE integracao = 'ANOTAAI' AND referencia = 's1'"), 1);
    EXPECT_EQ(vendas("s1"), 0);
}

TEST_F(CicloAnotaAi, ATableOrderDeliveredTwiceAddsItsLinesOnce) {
    TConfigIni::GravaBoolean("ANOTAAI", "HABILITA_PEDIDO_MESA", true);
    const QJsonObject mesa{{"type", "LOCAL"}, {"qr_description", "MESA 4"}};
    for (int vez = 0; vez < 2; ++vez) {
        auto c = conector();
        c->doParseJSONPedido(documento(pedido("t1", mesa)));
        c->doProcessaDelivery();
    }
    EXPECT_EQ(contagem("SELECT count(*) FROM integracao_referencia_mesa WHERE referencia = 't1'"), 1);
    EXPECT_EQ(contagem("SELECT count(*) FROM vendaitem v JOIN venda s ON s.ven_001 = v.ven_001 "
                       "WHERE s.ven_027 = 'ANOTA AI - MESA 4'"),
              1);
    EXPECT_TRUE(log.contains(QStringLiteral("DELIVERY já integrado [ #4821 ]")));
    // A table order is never fetched again by the list either.
    publica("t1", mesa);
    conector()->doIniciaMonitoramento();
    EXPECT_EQ(requisicoes("/partnerauth/ping/get/"), 0);
    // The table's accept loop answers it.
    EXPECT_EQ(texto("SELECT status FROM integracao_referencia_mesa WHERE referencia = 't1'"), "INTEGRADO ACEITO") << log.join("\n").toStdString();
    EXPECT_EQ(CheckPedidoAnotaAi(sim, "t1"), 1);
}

// The cycle's process dies right after storing an order: nothing but the database survives.
TEST_F(CicloAnotaAi, AProcessKilledAfterStoringLeavesOneSaleAcceptedOnce) {
    publica("k1");
    {
        auto morto = conector();
        QString lista;
        ASSERT_EQ(morto->doCapturaPollingPedidosR4D(lista), 200);
        QString doc;
        ASSERT_EQ(morto->doCapturaPedidoR4D("k1", doc), 200);
        morto->doParseJSONPedido(doc);
        morto->doProcessaDelivery();
    }
    conector()->doIniciaMonitoramento();
    EXPECT_EQ(vendas("k1"), 1);
    // The operator accepts; every later cycle leaves the platform's acceptance at one.
    TestDatabase::Exec("UPDATE venda SET status_integracao = 'ACEITO', sit_001 = 8 WHERE referencia = 'k1'");
    for (int i = 0; i < 3; ++i) conector()->doIniciaMonitoramento();
    EXPECT_EQ(vendas("k1"), 1);
    EXPECT_EQ(estado("k1"), "INTEGRADO ACEITO");
    EXPECT_EQ(requisicoes("/partnerauth/order/accept/k1"), 1);
    EXPECT_EQ(CheckPedidoAnotaAi(sim, "k1"), 1);
}

}  // namespace
