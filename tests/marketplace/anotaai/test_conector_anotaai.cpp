// The Anota AI connector against its simulator: the partner token, the request frame and its
// status texts, the four actions, and the loops that answer the operator's words for sales,
// table orders and scheduled orders, never twice.
#include "marketplace/anotaai/AnotaAiTeste.h"

#include "core/Exceptions.h"
#include "core/uConfigIni.h"
#include "core/uSegredos.h"
#include "marketplace/uIntegracaoRegistro.h"
#include "support/MensagemErro.h"
#include "support/TestDatabase.h"

using namespace zunfo;
using namespace zunfo::test;
using zunfo::Integracao::AnotaAi::TIntegracaoAnotaAi;

namespace {

class ConectorAnotaAi : public AnotaAiTeste {
protected:
    // A marketplace sale of Anota AI: key, reference, delivery fee flag, state word, reason.
    static void venda(int id, const char* referencia, bool taxa, const char* estado, const char* motivo = "") {
        TestDatabase::Exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, integracao, referencia, referencia_curta, sit_001, "
                                          "ven_024, b_taxa_entrega, status_integracao, ven_027) VALUES "
                                          "(%1, 1, 'ANOTAAI', '%2', 'c%1', 8, 'D', %3, '%4', '%5')")
                               .arg(id)
                               .arg(QLatin1String(referencia), taxa ? QStringLiteral("true") : QStringLiteral("false"),
                                    QLatin1String(estado), QString::fromUtf8(motivo)));
    }
    static QString estadoVenda(int id) {
        return texto(QStringLiteral("SELECT status_integracao FROM venda WHERE ven_001 = %1").arg(id));
    }
};

TEST_F(ConectorAnotaAi, TheTokenIsRequiredAndTravelsExactlyAsStored) {
    for (const char* vazio : {"", "   "}) {
        TConfigIni::GravaString(QStringLiteral("ANOTAAI"), QStringLiteral("TOKEN"), QString::fromLatin1(vazio));
        EXPECT_EQ(MensagemDe([] { TIntegracaoAnotaAi::New(); }), QStringLiteral("[LER CREDENCIAIS] Token ANOTAAI não configurado !")) << vazio;
        EXPECT_EQ(MensagemDe([] { TRegistroIntegracoes::New(QStringLiteral("ANOTAAI")); }),
                  QStringLiteral("[LER CREDENCIAIS] Token ANOTAAI não configurado !"));
    }
    EXPECT_EQ(requisicoes("/"), 0);

    // With a scheme word it keeps it; without one it gets none.
    for (const QString& token : {QStringLiteral("Bearer ") + kTokenAnotaAi, kTokenAnotaAi}) {
        sim.ComEstado([&](TEstadoSimulado& e) { e.Lojas[QStringLiteral("ANOTAAI")].Chave = token; });
        TSegredos::Grava(QStringLiteral("ANOTAAI"), QStringLiteral("TOKEN"), token);
        QString resposta;
        EXPECT_EQ(conector()->doCapturaPollingPedidosR4D(resposta), 200) << token.toStdString();
        EXPECT_EQ(sim.Requisicoes().last().Header("Authorization"), token.toUtf8());
        EXPECT_EQ(sim.Requisicoes().last().target, "/partnerauth/ping/list?inAnalysis=true&inProduction=true");
    }
    // A token the platform does not know is refused, and the check on the settings page says so.
    TSegredos::Grava(QStringLiteral("ANOTAAI"), QStringLiteral("TOKEN"), QStringLiteral("outro-token-qualquer"));
    RegistraSegredoDeTeste(QStringLiteral("outro-token-qualquer"));
    QString resposta;
    EXPECT_EQ(conector()->doCapturaPollingPedidosR4D(resposta), 401);
    EXPECT_EQ(log.last(), QStringLiteral("[401] Requisição não Autorizada"));
    // No block of the request log holds the token (the run's last check reads every file too).
    ASSERT_FALSE(Blocos("ANOTAAI").isEmpty());
    for (const QString& b : Blocos("ANOTAAI")) {
        EXPECT_FALSE(b.contains(kTokenAnotaAi)) << b.toStdString();
        EXPECT_TRUE(b.startsWith("Data/Hora: ")) << b.toStdString();
    }
}

TEST_F(ConectorAnotaAi, StatusTextsOfTheListAndWhatIsNotOffered) {
    const struct {
        int status;
        const char* texto;
    } casos[] = {
        {200, "[200] Requisição enviada com sucesso"},
        {404, "[404] Pedido não encontrado"},  // the list's address has no "polling"
        {429, "[429] Limite de requisições excedido"},
        {503, "[503] Servidor ANOTAAI Instável ou Indisponível"},
    };
    for (const auto& c : casos) {
        log.clear();
        sim.Servidor().Enqueue(RespostaJson(c.status, R"({"success":false})"));
        QString resposta;
        EXPECT_EQ(conector()->doCapturaPollingPedidosR4D(resposta), c.status);
        EXPECT_EQ(log, QStringList{QString::fromUtf8(c.texto)}) << c.status;
    }
    const int antes = requisicoes("/");
    auto c = conector();
    for (const auto& chamada : std::initializer_list<std::function<void()>>{
             [&] { c->doGeraToken(); }, [&] { c->doRejeitaDeliveryR4D("r", "m"); },
             [&] { c->doAlteraStatusLoja(Integracao::Interfaces::TStatusLoja::stAberto); },
             [&] { c->doAdicionaPausaProgramada("x", QDateTime(), QDateTime()); }, [&] { c->doSetEmpresa(1); }})
        EXPECT_EQ(MensagemDe(chamada), QStringLiteral("[MÉTODO NÃO IMPLEMENTADO PARA O ANOTA AI]")) << MensagemDe(chamada).toStdString();
    EXPECT_EQ(requisicoes("/"), antes);
}

TEST_F(ConectorAnotaAi, ActionsAndTheCancellationsJustification) {
    for (const char* id : {"a1", "c1", "c2", "c3", "c4"}) publica(QString::fromLatin1(id));
    auto c = conector();
    EXPECT_EQ(c->doConfirmaDeliveryLojaR4D("a1"), 200);
    EXPECT_EQ(CheckPedidoAnotaAi(sim, "a1"), 1);
    EXPECT_EQ(c->doConfirmaDeliveryLojaR4D("a1"), 409);  // a repeated action is a conflict
    EXPECT_EQ(c->doMarcaDeliveryProntoR4D("a1"), 200);
    EXPECT_EQ(c->doMarcaDeliveryFinalizadoR4D("a1"), 200);
    EXPECT_EQ(CheckPedidoAnotaAi(sim, "a1"), 3);
    EXPECT_EQ(c->doConfirmaDeliveryLojaR4D("nenhum/../a1"), 404);  // a reference stays one path segment
    EXPECT_EQ(sim.Requisicoes().last().target, "/partnerauth/order/accept/nenhum%2F..%2Fa1");

    const struct {
        const char* id;
        const char* motivo;
        const char* enviado;
    } casos[] = {
        {"c1", "  anotaai Cliente não atendeu  ", "anotaai Cliente nao atendeu"},
        {"c2", "AnotaAi Endereço fora da área", "AnotaAi Endereco fora da area"},
        {"c3", "ANOTAAI-sem espaço", "CANCELADO PELA LOJA"},
        {"c4", "", "CANCELADO PELA LOJA"},
    };
    for (const auto& k : casos) {
        EXPECT_EQ(c->doCancelaDeliveryR4D(QString::fromLatin1(k.id), QString::fromUtf8(k.motivo)), 200) << k.id;
        const RecordedRequest r = sim.Requisicoes().last();
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(QJsonDocument::fromJson(r.body).object(), (QJsonObject{{"justification", QString::fromUtf8(k.enviado)}}))
            << k.id;
        EXPECT_EQ(CheckPedidoAnotaAi(sim, QString::fromLatin1(k.id)), 4);
    }
    // The other actions carry no body.
    for (const RecordedRequest& r : sim.Requisicoes())
        if (!r.Path().startsWith("/partnerauth/order/cancel/")) EXPECT_TRUE(r.body.isEmpty()) << r.target.toStdString();
}

TEST_F(ConectorAnotaAi, AcceptAndRefusalAnswersAsTheyCome) {
    for (const char* id : {"v1", "v2", "v3", "m1", "g1", "g2"}) publica(QString::fromLatin1(id));
    venda(1, "v1", true, "ACEITO");
    venda(2, "v2", true, "ACEITO");
    venda(3, "v3", false, "RECUSADO", "anotaai Loja fechando");
    // Company 2's tab 1 has an order of the same platform waiting too: it is not this company's to answer.
    TestDatabase::Exec("INSERT INTO integracao_referencia_mesa (id_venda, referencia, referencia_curta, status, integracao, "
                       "id_empresa) VALUES (1, 'm1', '61', 'ACEITO', 'ANOTAAI', 1), (1, 'm9', '69', 'ACEITO', 'ANOTAAI', 2)");
    TestDatabase::Exec("INSERT INTO agendamento (referencia, referencia_curta, integracao, status_integracao, observacao, "
                       "id_empresa) VALUES ('g1', '71', 'ANOTAAI', 'ACEITO', '', 1), "
                       "('g2', '72', 'ANOTAAI', 'RECUSADO', 'anotaai sem entregador', 1), ('g9', '79', 'ANOTAAI', 'ACEITO', '', 2)");
    // The first two accepts (v1, v2) are answered 200 and 202: only 200 is the platform's success.
    sim.Servidor().Enqueue(RespostaJson(200, R"({"success":true})"));
    sim.Servidor().Enqueue(RespostaJson(202, R"({"success":true})"));

    auto c = conector();
    c->doProcessaLoopAceiteOuRejeicaoIntegracao();
    c->doProcessaLoopAceiteOuRejeicaoAgendamento();

    EXPECT_EQ(estadoVenda(1), "INTEGRADO ACEITO");
    EXPECT_EQ(estadoVenda(2), "ACEITO");
    EXPECT_EQ(estadoVenda(3), "INTEGRADO RECUSADO");
    EXPECT_EQ(texto("SELECT status FROM integracao_referencia_mesa WHERE referencia = 'm1'"), "INTEGRADO ACEITO");
    EXPECT_EQ(texto("SELECT status FROM integracao_referencia_mesa WHERE referencia = 'm9'"), "ACEITO");
    EXPECT_EQ(texto("SELECT status_integracao FROM agendamento WHERE referencia = 'g1'"), "INTEGRADO ACEITO");
    EXPECT_EQ(texto("SELECT status_integracao FROM agendamento WHERE referencia = 'g2'"), "INTEGRADO RECUSADO");
    EXPECT_EQ(texto("SELECT status_integracao FROM agendamento WHERE referencia = 'g9'"), "ACEITO");
    EXPECT_TRUE(log.contains("[202] Confirmado Pedido #c1"));
    EXPECT_TRUE(log.contains("[202] Erro ao Confirmar Pedido #c2"));
    EXPECT_TRUE(log.contains("[202] Confirmado Pedido #61"));
    EXPECT_TRUE(log.contains("[202] Rejeitado Pedido #c3"));
    EXPECT_TRUE(log.contains("[202] Confirmado Agendamento #71"));
    EXPECT_TRUE(log.contains("[202] Rejeitado Agendamento #72"));
    EXPECT_EQ(CheckPedidoAnotaAi(sim, "v3"), 4);
    EXPECT_EQ(CheckPedidoAnotaAi(sim, "g2"), 4);
    const auto cancelamentos = sim.Requisicoes("/partnerauth/order/cancel/");
    ASSERT_EQ(cancelamentos.size(), 2);
    EXPECT_EQ(QJsonDocument::fromJson(cancelamentos[0].body).object().value("justification").toString(), "anotaai Loja fechando");
    EXPECT_EQ(QJsonDocument::fromJson(cancelamentos[1].body).object().value("justification").toString(),
              "anotaai sem entregador");

    // The failed one is answered again by the next run, the others not at all.
    log.clear();
    conector()->doProcessaLoopAceiteOuRejeicaoIntegracao();
    EXPECT_EQ(estadoVenda(2), "INTEGRADO ACEITO");
    EXPECT_EQ(log, QStringList({"[200] Requisição enviada com sucesso", "[202] Confirmado Pedido #c2"}));
    EXPECT_EQ(requisicoes("/partnerauth/order/accept/"), 5);  // v1, v2, m1, g1, then v2 again
}

TEST_F(ConectorAnotaAi, ReadyAndFinishedAnswersTake200And403) {
    for (const char* id : {"p1", "p2", "f1", "f2", "f3", "m2"}) publica(QString::fromLatin1(id));
    venda(1, "p1", false, "PRONTO");
    venda(2, "p2", true, "PRONTO");
    venda(3, "f1", false, "FINALIZADO");
    venda(4, "f2", true, "FINALIZADO");
    venda(5, "f3", true, "FINALIZADO");
    TestDatabase::Exec("INSERT INTO integracao_referencia_mesa (id_venda, referencia, referencia_curta, status, integracao, "
                       "id_empresa) VALUES (1, 'm2', '62', 'FINALIZADO', 'ANOTAAI', 1)");
    // In pass order: p1, p2, f1, f2 (403: the platform had it finished already), f3 (500).
    for (int s : {200, 200, 200, 403, 500}) sim.Servidor().Enqueue(RespostaJson(s, R"({"success":false})"));
    conector()->doProcessaLoopDeliveryPronto();
    const struct {
        int venda;
        const char* estado;
        const char* log;
    } casos[] = {
        {1, "INTEGRADO PRONTO", "[200] Pedido Pronto #c1"},
        {2, "INTEGRADO PRONTO", "[200] Pedido Saiu para Entrega #c2"},
        {3, "INTEGRADO FINALIZADO", "[200] Pedido Finalizado Retirada #c3"},
        {4, "INTEGRADO FINALIZADO", "[200] Pedido Finalizado Entrega #c4"},
        {5, "FINALIZADO", "[500] Erro ao enviar Pedido Finalizado Delivery ANOTAAI #c5"},
    };
    for (const auto& k : casos) {
        EXPECT_EQ(estadoVenda(k.venda), QString::fromLatin1(k.estado)) << k.venda;
        EXPECT_TRUE(log.contains(QString::fromUtf8(k.log))) << k.log;
    }
    EXPECT_EQ(texto("SELECT status FROM integracao_referencia_mesa WHERE referencia = 'm2'"), "INTEGRADO FINALIZADO");
    EXPECT_TRUE(log.contains("[200] Pedido Finalizado Mesa #62"));
    EXPECT_EQ(CheckPedidoAnotaAi(sim, "m2"), 3);
    QStringList caminhos;
    for (const RecordedRequest& r : sim.Requisicoes()) caminhos << QString::fromLatin1(r.Path());
    EXPECT_EQ(caminhos, QStringList({"/partnerauth/order/ready/p1", "/partnerauth/order/ready/p2",
                                     "/partnerauth/order/finalize/f1", "/partnerauth/order/finalize/f2",
                                     "/partnerauth/order/finalize/f3", "/partnerauth/order/finalize/m2"}));
}

// The platform took the accept but its reply was lost: the next runs do not send it again while
// it may still be on its way, then ask the platform and only write the word.
TEST_F(ConectorAnotaAi, AnAnswerWhoseReplyWasLostIsCheckedBeforeItIsSentAgain) {
    publica("v1");
    publica("v2");
    venda(1, "v1", true, "ACEITO");
    venda(2, "v2", true, "ACEITO");
    sim.Falha(TFalhaSimulada::QuedaDepois, "/partnerauth/order/accept/v1");
    auto c = conector();
    const QString e = MensagemDe([&] { c->doProcessaLoopAceiteOuRejeicaoIntegracao(); });
    EXPECT_TRUE(e.startsWith("[CONFIRMAR DELIVERYS] [ENVIAR REQUEST 4D] ")) << e.toStdString();
    EXPECT_EQ(CheckPedidoAnotaAi(sim, "v1"), 1);
    EXPECT_EQ(estadoVenda(1), "ACEITO");
    EXPECT_EQ(estadoVenda(2), "ACEITO");  // the error stopped the loop

    // Within the request time-out: left alone; v2 is answered.
    conector()->doProcessaLoopAceiteOuRejeicaoIntegracao();
    EXPECT_EQ(estadoVenda(1), "ACEITO");
    EXPECT_EQ(estadoVenda(2), "INTEGRADO ACEITO");
    EXPECT_EQ(requisicoes("/partnerauth/order/accept/v1"), 1);

    // Past it: the platform has it, so only the word is written.
    TestDatabase::Exec("UPDATE integracao_envio_status SET data_envio = data_envio - interval '1 hour'");
    conector()->doProcessaLoopAceiteOuRejeicaoIntegracao();
    EXPECT_EQ(estadoVenda(1), "INTEGRADO ACEITO");
    EXPECT_EQ(requisicoes("/partnerauth/order/accept/v1"), 1);
    EXPECT_EQ(requisicoes("/partnerauth/ping/get/v1"), 1);

    // A refusal lost before the platform applied it is sent again after the check.
    venda(3, "v3", true, "RECUSADO");
    publica("v3");
    sim.Falha(TFalhaSimulada::QuedaAntes, "/partnerauth/order/cancel/v3");
    EXPECT_TRUE(MensagemDe([&] { conector()->doProcessaLoopAceiteOuRejeicaoIntegracao(); }).startsWith("[CONFIRMAR DELIVERYS] "));
    TestDatabase::Exec("UPDATE integracao_envio_status SET data_envio = data_envio - interval '1 hour'");
    conector()->doProcessaLoopAceiteOuRejeicaoIntegracao();
    EXPECT_EQ(estadoVenda(3), "INTEGRADO RECUSADO");
    EXPECT_EQ(requisicoes("/partnerauth/order/cancel/v3"), 2);
    EXPECT_EQ(CheckPedidoAnotaAi(sim, "v3"), 4);
}

}  // namespace
