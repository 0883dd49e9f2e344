// The WaBiz connector against its simulator: the password grant and the token's two expiry
// figures, the request frame without or with a stale token, the status reports and the loops
// that answer the operator's words, never twice.
#include "marketplace/wabiz/WaBizTeste.h"

#include "core/Exceptions.h"
#include "core/uConfigIni.h"
#include "core/uSegredos.h"
#include "marketplace/uIntegracaoRegistro.h"
#include "support/MensagemErro.h"
#include "support/TestDatabase.h"

#include <QUrlQuery>

using namespace zunfo;
using namespace zunfo::test;
using zunfo::Integracao::WaBiz::TIntegracaoWaBiz;

namespace {

// The fixture joins the two halves of an order: venda() writes the sale in the shop's database and
// publica() puts the order in the simulator. Key and number must match in both, since the
// connector reports a sale by them and the tests then read both sides.
class ConectorWaBiz : public WaBizTeste {
protected:
    // The form fields of a request, in order.
    static QList<QPair<QString, QString>> campos(const RecordedRequest& r) {
        // QUrlQuery leaves a '+' as it is, so an expected message with spaces matches only when
        // the body does not write them as '+'. The list keeps the order of the fields, which the
        // comparisons below rely on.
        return QUrlQuery(QString::fromUtf8(r.body)).queryItems(QUrl::FullyDecoded);
    }
    // Only the fee flag, the status word and the reason vary between sales. In the tests the fee
    // flag separates a delivery from a pickup: a PRONTO sale with it is reported as out for
    // delivery, one without it as ready.
    static void venda(int id, const char* chave, qint64 numero, bool taxa, const char* estado, const char* motivo = "") {
        TestDatabase::Exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, integracao, referencia, referencia_curta, sit_001, "
                                          "ven_024, b_taxa_entrega, status_integracao, ven_027) VALUES "
                                          "(%1, 1, 'WABIZ', '%2', '%3', 8, 'D', %4, '%5', '%6')")
                               .arg(id)
                               .arg(QLatin1String(chave))
                               .arg(numero)
                               .arg(taxa ? QStringLiteral("true") : QStringLiteral("false"), QLatin1String(estado),
                                    QString::fromUtf8(motivo)));
    }
    // The loops put "INTEGRADO " before the word once the platform has the report, so this one
    // column tells whether a sale still waits.
    static QString estadoVenda(int id) {
        return texto(QStringLiteral("SELECT status_integracao FROM venda WHERE ven_001 = %1").arg(id));
    }
};

TEST_F(ConectorWaBiz, TheGrantAndTheTokensTwoExpiryFigures) {
    auto c = conector();
    c->doGeraToken();
    EXPECT_EQ(c->ExpiredMinutos(), 30);  // 3600 s less 30 minutes in the object that got it
    EXPECT_EQ(TConfigIni::LeInteger("WABIZ", "EXPIRED_TOKEN", 0), 3600);
    EXPECT_TRUE(TSegredos::IsCifrado(TConfigIni::LeString("WABIZ", "TOKEN", QString())));
    // An unparsable text gives an invalid QDateTime, so this pins the format the date is stored
    // in, not its value.
    EXPECT_TRUE(QDateTime::fromString(TConfigIni::LeString("WABIZ", "ULTIMO_TOKEN", QString()), "dd/MM/yyyy hh:mm:ss").isValid());
    const RecordedRequest grant = sim.Requisicoes("/api/v1/token").last();
    EXPECT_EQ(campos(grant), (QList<QPair<QString, QString>>{
                                 {"username", kUsuarioWaBiz}, {"password", kSenhaWaBiz}, {"grant_Type", "password"}}));
    // This connector did not fetch the token itself and works from the stored 3600 s: 60 - 1 = 59
    // minutes, against 60 - 30 = 30 in the one above.
    EXPECT_EQ(conector()->ExpiredMinutos(), 59);  // read back: less one minute
    // The token block: no token, no form fields, an empty "Recebido: " for 200.
    const QStringList blocos = Blocos("WABIZ");
    // ASSERT, because the next checks index the first block.
    ASSERT_EQ(blocos.size(), 1);
    EXPECT_TRUE(blocos[0].contains("Ação: Geração Token\r\n")) << blocos[0].toStdString();
    EXPECT_TRUE(blocos[0].contains("StatusCode: 200\r\nRecebido: \r\nException: \r\n")) << blocos[0].toStdString();
    EXPECT_FALSE(blocos[0].contains(kSenhaWaBiz));

    // A wrong password.
    TSegredos::Grava("WABIZ", "PASSWORD_RESTAURANTE", "senha-errada-1");
    RegistraSegredoDeTeste("senha-errada-1");
    // The platform's 400 is turned into a message about user or password; the status code itself
    // is found only in the log block.
    EXPECT_EQ(MensagemDe([&] { conector()->doGeraToken(); }),
              QStringLiteral("[GERAR TOKEN WABIZ] Usuário ou Senha inválidos para geração do TOKEN"));
    EXPECT_TRUE(Blocos("WABIZ").last().contains("StatusCode: 400\r\n"));
}

TEST_F(ConectorWaBiz, RequestsNeedATokenAndRenewAStaleOne) {
    QString resposta;
    EXPECT_EQ(MensagemDe([&] { conector()->doCapturaPollingPedidosR4D(resposta); }),
              QStringLiteral("[ENVIAR REQUEST 4D] WABIZ Token está vazio"));
    // The refusal comes before the request frame does anything: nothing is sent and no block is
    // logged.
    EXPECT_EQ(requisicoes("/"), 0);
    EXPECT_TRUE(Blocos("WABIZ").isEmpty());

    // A lifetime below 1860 s counts as expired at once: every request gets a new token first.
    ValidadeTokenWaBiz(sim, 1800);
    auto c = conectorComToken();
    // 1800 s is 30 minutes, and 30 - 30 leaves 0, which already counts as expired.
    EXPECT_LE(c->ExpiredMinutos(), 0);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(c->doCapturaPollingPedidosR4D(resposta), 200);
    // One token from conectorComToken() and one before each of the two polls: 1 + 2 = 3.
    EXPECT_EQ(requisicoes("/api/v1/token"), 3);

    // A token the platform revoked: the request answers 401, the next one renews first.
    ValidadeTokenWaBiz(sim, 3600);
    auto d = conectorComToken();
    // The simulator drops the token without telling the connector, whose own figure still says 30
    // minutes. Only the 401 can show it that the token is gone.
    sim.ComEstado([](TEstadoSimulado& e) { e.RevogaTokens("WABIZ"); });
    EXPECT_EQ(d->doCapturaPollingPedidosR4D(resposta), 401);
    EXPECT_EQ(d->doCapturaPollingPedidosR4D(resposta), 200);
    // Three from before, one for the new connector and one for the renewal after the 401: 5.
    EXPECT_EQ(requisicoes("/api/v1/token"), 5);
    // No block holds the password or a token.
    for (const QString& b : Blocos("WABIZ")) EXPECT_FALSE(b.contains(kSenhaWaBiz)) << b.toStdString();
}

TEST_F(ConectorWaBiz, StatusReportsCarryTheSplitReferenceAndTheirFields) {
    // The first time applies to deliveries and the second to pickups: 40 yields the sentence about
    // the minutes, -1 an empty additionalMessage.
    TConfigIni::GravaInteger("WABIZ", "TEMPO_ENTREGA", 40);
    TConfigIni::GravaInteger("WABIZ", "TEMPO_RETIRADA", -1);
    // The connector is given "123_ABC", the short reference and the key joined by an underscore,
    // and must split it into orderNumber 123 and internalKey ABC.
    venda(1, "ABC", 123, true, "ACEITO");
    venda(2, "DEF", 124, false, "ACEITO");
    for (const auto& [chave, numero] : {std::pair{"ABC", 123}, std::pair{"DEF", 124}}) publica(chave, numero, {}, 1);
    auto c = conectorComToken();
    // The lambdas run only in the loop below, so the order of the rows is the order of the
    // reports. Rows share two orders whose state moves on in the simulator: 123 goes through 2, 4,
    // 5 and 6, and 124 through 2 and 7. Only "entregue" sends no notification, and the refusal
    // reason arrives trimmed and without its accent.
    const struct {
        const char* nome;
        std::function<int()> envia;
        const char* chave;
        const char* numero;
        const char* status;
        const char* notifica;
        const char* mensagem;
    } casos[] = {
        {"aceite de entrega", [&] { return c->doConfirmaDeliveryLojaR4D("123_ABC"); }, "ABC", "123", "2", "true",
         "Tempo aproximado para entrega 40 minutos."},
        {"aceite de retirada sem tempo", [&] { return c->doConfirmaDeliveryLojaR4D("124_DEF"); }, "DEF", "124", "2", "true", ""},
        {"pronto", [&] { return c->doMarcaDeliveryProntoR4D("123_ABC"); }, "ABC", "123", "4", "true", ""},
        {"saiu para entrega", [&] { return c->doMarcaDeliverySaiuEntregaR4D("123_ABC"); }, "ABC", "123", "5", "true", ""},
        {"entregue", [&] { return c->doMarcaDeliveryEntregueR4D("123_ABC"); }, "ABC", "123", "6", "false", ""},
        {"recusa", [&] { return c->doRejeitaDeliveryR4D("124_DEF", QStringLiteral("  Sem entregador disponível  ")); }, "DEF",
         "124", "7", "true", "Sem entregador disponivel"},
    };
    for (const auto& k : casos) {
        EXPECT_EQ(k.envia(), 200) << k.nome;
        const RecordedRequest r = sim.Requisicoes("/api/v1/orders/status").last();
        // Only the seven characters of the scheme are compared, as the token differs from run to
        // run.
        EXPECT_EQ(r.Header("Authorization").left(7), "Bearer ") << k.nome;
        EXPECT_EQ(campos(r), (QList<QPair<QString, QString>>{{"orderNumber", k.numero},
                                                               {"internalKey", k.chave},
                                                               {"newOrderStatus", k.status},
                                                               {"sendNotification", k.notifica},
                                                               {"additionalMessage", QString::fromUtf8(k.mensagem)},
                                                               {"isProcessed", "true"}}))
            << k.nome;
    }
    // Order 123 stands at 6 by now. The refusal comes back as a return value and not as an
    // exception, so the caller has to look at the code.
    EXPECT_EQ(c->doMarcaDeliveryProntoR4D("123_ABC"), 409);  // applied already
    // The form travels in the request log, one "name : value" each (line breaks kept out of the line).
    EXPECT_TRUE(Blocos("WABIZ").last().contains("Enviado: orderNumber : 123  internalKey : ABC  newOrderStatus : 4  "))
        << Blocos("WABIZ").last().toStdString();
    auto t = conector();
    // The call throws on a connector that has no token, and the message is the one about the
    // method, not the one about an empty token.
    EXPECT_EQ(MensagemDe([&] { t->doAlteraStatusLoja(Integracao::Interfaces::TStatusLoja::stAberto); }),
              QStringLiteral("[MÉTODO NÃO IMPLEMENTADO PARA INTEGRAÇÃO COM WABIZ]"));
    EXPECT_TRUE(TRegistroIntegracoes::IsDisponivel(TPlataformaIntegracao::piWabiz));
}

TEST_F(ConectorWaBiz, LoopsAnswerEachWordAndTakeA403AsDone) {
    venda(1, "k1", 1, true, "ACEITO");
    venda(2, "k2", 2, true, "RECUSADO", "cliente desistiu");
    venda(3, "k3", 3, false, "PRONTO");
    venda(4, "k4", 4, true, "PRONTO");
    venda(5, "k5", 5, true, "FINALIZADO");
    // k5 is published with 5 where the others get 1, so that finishing it is the next step.
    for (int i = 1; i <= 5; ++i) publica(QStringLiteral("k%1").arg(i), i, {}, i == 5 ? 5 : 1);
    auto c = conectorComToken();
    c->doProcessaLoopAceiteOuRejeicaoIntegracao();
    // Pickup ready (k3) answered 403 by the platform: done all the same.
    sim.Servidor().Enqueue(RespostaJson(403, R"({"message":"forbidden"})"));
    c->doProcessaLoopDeliveryPronto();
    EXPECT_EQ(estadoVenda(1), "INTEGRADO ACEITO");
    EXPECT_EQ(estadoVenda(2), "INTEGRADO RECUSADO");
    EXPECT_EQ(estadoVenda(3), "INTEGRADO PRONTO");
    EXPECT_EQ(estadoVenda(4), "INTEGRADO PRONTO");
    EXPECT_EQ(estadoVenda(5), "INTEGRADO FINALIZADO");
    // Pedido #3 is logged with [200] although its reply was 403, because the connector treats that
    // answer as done.
    for (const char* t : {"[200] Confirmado Pedido #1", "[200] Rejeitado Pedido #2", "[200] Pedido Pronto #3",
                          "[200] Pedido Saiu para Entrega #4", "[200] Pedido Finalizado #5"})
        EXPECT_TRUE(log.contains(QString::fromUtf8(t))) << t;
    // The simulator's side of the same sales. k3 is not among them, as its report met the queued
    // 403.
    EXPECT_EQ(StatusPedidoWaBiz(sim, "k2"), 7);
    EXPECT_EQ(StatusPedidoWaBiz(sim, "k4"), 5);
    EXPECT_EQ(StatusPedidoWaBiz(sim, "k5"), 6);

    // A report refused keeps the word and is tried again by the next run.
    venda(6, "k6", 6, true, "ACEITO");
    publica("k6", 6, {}, 1);
    sim.Servidor().Enqueue(RespostaJson(500, R"({"message":"erro"})"));
    // Each run uses a new connector, so the retry can rest only on the word left in the sale. The
    // first run gets the 500 and keeps "ACEITO"; the second gets a real answer and changes it.
    conector()->doProcessaLoopAceiteOuRejeicaoIntegracao();
    EXPECT_EQ(estadoVenda(6), "ACEITO");
    EXPECT_TRUE(log.contains(QStringLiteral("[500] Erro ao Confirmar Pedido #6")));
    conector()->doProcessaLoopAceiteOuRejeicaoIntegracao();
    EXPECT_EQ(estadoVenda(6), "INTEGRADO ACEITO");
}

// The platform applied the acceptance but its reply was lost: no second report.
TEST_F(ConectorWaBiz, AReportWhoseReplyWasLostIsCheckedBeforeItIsSentAgain) {
    venda(1, "k1", 1, true, "ACEITO");
    publica("k1", 1, {}, 1);
    auto c = conectorComToken();
    // The fault strikes after the platform has applied the report, which leaves it at 2 while the
    // sale still says "ACEITO".
    sim.Falha(TFalhaSimulada::QuedaDepois, "/api/v1/orders/status");
    // The loop's prefix stands before the sender's. What follows is the transport's own text,
    // hence startsWith.
    EXPECT_TRUE(MensagemDe([&] { c->doProcessaLoopAceiteOuRejeicaoIntegracao(); }).startsWith("[CONFIRMAR DELIVERYS] [ENVIAR REQUEST 4D] "));
    EXPECT_EQ(StatusPedidoWaBiz(sim, "k1"), 2);
    c->doProcessaLoopAceiteOuRejeicaoIntegracao();  // within the time-out: left alone
    EXPECT_EQ(estadoVenda(1), "ACEITO");
    // Ageing the record of the sending by an hour passes the time-out without waiting for it.
    TestDatabase::Exec("UPDATE integracao_envio_status SET data_envio = data_envio - interval '1 hour'");
    c->doProcessaLoopAceiteOuRejeicaoIntegracao();
    EXPECT_EQ(estadoVenda(1), "INTEGRADO ACEITO");
    // The only report is the one whose reply was lost; the last run settled the sale by asking for
    // the order's state.
    EXPECT_EQ(requisicoes("/api/v1/orders/status"), 1);
}

}  // namespace
