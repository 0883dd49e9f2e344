// The iFood monitoring cycle against the simulator's iFood and the real database: polling,
// storing, acknowledging, the event kinds and the report loops.
#include "marketplace/MarketplaceTeste.h"

#include "core/Exceptions.h"
#include "core/uClock.h"
#include "core/uConfigIni.h"
#include "core/uSegredos.h"
#include "marketplace/ifood/Integracao.IFOOD.h"
#include "marketplace/monitor/uMonitorIntegracao.h"
#include "marketplace/uIntegracaoBase.h"
#include "support/ConfigBanco.h"
#include "support/FakeClock.h"
#include "support/SimuladorIfood.h"
#include "support/TestDatabase.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QThread>

using namespace zunfo;
using namespace zunfo::test;
using zunfo::Integracao::IFOOD::TIntegracaoIFOOD;

namespace {

// The store id stands on both sides: SetUp registers it among the simulator's stores and writes it
// as ID_LOJA_DISTRIBUIDO, so the connector asks about a store the simulator knows.
const QString kLoja = QStringLiteral("loja-42");

// Fixture for whole cycles. A test puts orders or events on the simulator, runs ciclo() and then
// compares three views of the result: the rows in venda, the events still pending on the feed and
// the lines in the log. An event counts as handled when the sale is right and pendentes() has
// dropped to 0.
class CicloIfood : public MarketplaceTeste {
protected:
    void SetUp() override {
        MarketplaceTeste::SetUp();
        // The database check stands ahead of GravaConfigBanco and limpa, the first steps here that
        // work on the database.
        ZUNFO_REQUIRE_DB();
        GravaConfigBanco();
        // Cleaning at the start as well as in TearDown matters when an earlier run was cut short:
        // left-over sales would spoil the counts, and an event id already in
        // integracao_log_eventos is not recorded again.
        limpa();
        LojaIfoodTeste();
        TIntegracaoBase::SetVerificaCaixaAberto([] { return true; });
        ifood = RotasIfood(sim);
        sim.Configura(QStringLiteral("IFOOD"));
        // The lambda returns the token by value, so t is a copy that can be used after ComEstado
        // has ended.
        const TTokenSimulado t = sim.ComEstado([&](TEstadoSimulado& e) {
            ifood->ClientId = "app";
            ifood->ClientSecret = "segredo-app-ciclo";
            ifood->Lojas[kLoja] = {"OK"};
            return e.EmiteToken("IFOOD", 86400);
        });
        RegistraSegredoDeTeste(t.Valor);
        RegistraSegredoDeTeste(t.Refresh);
        TSegredos::Grava("IFOOD", "TOKEN_DISTRIBUIDO", t.Valor);
        TSegredos::Grava("IFOOD", "REFRESH_TOKEN_DISTRIBUIDO", t.Refresh);
        // This is the same lifetime the simulator gave the token. The connector renews at the
        // lifetime less thirty minutes, here 1440 - 30 = 1410 minutes, so a cycle in these tests
        // does not start with a token renewal.
        TConfigIni::GravaInteger("IFOOD", "EXPIRED_TOKEN_DISTRIBUIDO", 86400);
        TConfigIni::GravaString("IFOOD", "ID_LOJA_DISTRIBUIDO", kLoja);
    }
    void TearDown() override {
        // The check is set by a static call and would outlive this object. Clearing it keeps a
        // test's answer, such as the `false` of the test without a shift, from reaching the next
        // test.
        TIntegracaoBase::SetVerificaCaixaAberto(nullptr);
        // GoogleTest calls TearDown even when SetUp stopped early, so the database has to be asked
        // for again before it is cleaned.
        if (TestDatabase::Available()) limpa();
        MarketplaceTeste::TearDown();
    }
    static void limpa() {
        // A test that stops between creating and dropping this trigger would leave every later
        // insert into the event log failing. IF EXISTS covers the usual case, where the trigger is
        // already gone.
        TestDatabase::Exec("DROP TRIGGER IF EXISTS tg_falha_evento ON integracao_log_eventos");
        TestDatabase::Truncate({"venda", "vendaitem", "clientes", "materiais", "caixa", "formapgto", "integracao_log_eventos",
                                "integracao_erro", "integracao_envio_status", "integracao_forma_pagamento", "agendamento"});
    }
    // One cycle of a new connector, its log sink in `log`.
    void ciclo() {
        // The connector lives for one call, so whatever has to carry over to the next cycle must
        // come from the database, the settings or the simulator. The log is not cleared here: a
        // test that looks for the lines of one cycle clears it first.
        TIntegracaoIFOOD f;
        f.doSetEventoLog(Sink());
        f.doIniciaMonitoramento();
    }
    // `id` ends up in venda.referencia and is what palavra() looks for; `curta` is the short
    // number shown in the log, as in "#1001". The new order also brings its event to the feed, so
    // the next ciclo() picks it up.
    void pedido(const QString& id, const QString& curta, const QStringList& codigos = {"P12"}) {
        sim.ComEstado([&](TEstadoSimulado& e) { ifood->NovoPedido(e, id, PedidoIfoodExemplo(id, curta, codigos)); });
    }
    // `onde` is an SQL condition placed after AND. The default TRUE keeps the statement valid and
    // counts all iFood sales.
    int vendas(const QString& onde = "TRUE") {
        return TestDatabase::Scalar("SELECT count(*) FROM venda WHERE integracao = 'IFOOD' AND " + onde).toInt();
    }
    // status_integracao is the word through which the steps hand an order on: storing writes
    // PLACED, the store's side sets words such as ACEITO, and a report loop replaces that with
    // INTEGRADO ACEITO once iFood has taken it.
    QString palavra(const QString& ref) {
        return TestDatabase::Scalar("SELECT status_integracao FROM venda WHERE referencia = '" + ref + "'").toString();
    }
    int pendentes() {
        return int(sim.ComEstado([](TEstadoSimulado& e) { return e.EventosPendentes("IFOOD").size(); }));
    }
    // The list covers the whole test and not just the last cycle, so a size of 1 after two cycles
    // means that one of them sent nothing.
    QList<RecordedRequest> acks() { return sim.Requisicoes("/order/v1.0/events/acknowledgment"); }

    // The simulator answers on a thread of its own, so the tests read and change this state inside
    // sim.ComEstado.
    std::shared_ptr<TEstadoIfood> ifood;
};

}  // namespace

// Three cycles meet the feed empty, with a new order and with the same order again. The
// acknowledgment depends on the sale being in the database, not on this cycle having created it:
// the third cycle stores nothing and still confirms the event.
TEST_F(CicloIfood, APlacedOrderIsStoredOnceAndItsEventAcknowledgedAfterwards) {
    // Nothing on the feed: no acknowledgment, the loops still run.
    ciclo();
    EXPECT_TRUE(acks().isEmpty());
    EXPECT_TRUE(log.contains("[204] Não existem eventos pendentes"));

    pedido("ped-1", "1001");
    // the same event twice in one poll, and again in the next
    sim.ComEstado([](TEstadoSimulado& e) { e.DuplicaEventos = true; });
    log.clear();
    ciclo();
    EXPECT_EQ(vendas(), 1);
    EXPECT_EQ(palavra("ped-1"), "PLACED");
    EXPECT_EQ(TestDatabase::Scalar("SELECT sit_001 FROM venda WHERE referencia = 'ped-1'").toInt(), 10);
    EXPECT_TRUE(log.contains("Processando DELIVERY [ #1001 ]")) << log.join('\n').toStdString();
    EXPECT_TRUE(log.contains("Integração realizada com sucesso IFOOD [ #1001 ]"));
    // The feed handed the event out twice, yet one request with one entry goes back, so duplicates
    // are merged before acknowledging. The fatal ASSERT protects the last() and corpo[0] below,
    // which need a non-empty list.
    ASSERT_EQ(acks().size(), 1);
    const QJsonArray corpo = QJsonDocument::fromJson(acks().last().body).array();
    ASSERT_EQ(corpo.size(), 1);
    // the pairs in their order: id, code, fullCode, orderId, createdAt
    const QByteArray bruto = acks().last().body;
    // The raw bytes are compared because QJsonObject sorts its keys: the parsed document could not
    // show the order in which the pairs were sent.
    EXPECT_TRUE(bruto.startsWith("[{\"id\":\"")) << bruto.toStdString();
    EXPECT_TRUE(bruto.contains("\",\"code\":\"PLC\",\"fullCode\":\"PLACED\",\"orderId\":\"ped-1\",\"createdAt\":\""))
        << bruto.toStdString();
    EXPECT_EQ(corpo[0].toObject().keys().size(), 5);
    EXPECT_EQ(corpo[0].toObject().value("fullCode").toString(), "PLACED");
    EXPECT_EQ(corpo[0].toObject().value("orderId").toString(), "ped-1");
    EXPECT_EQ(pendentes(), 0);
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM integracao_log_eventos WHERE integracao = 'IFOOD'").toInt(), 1);

    // The feed hands it out again (not acknowledged elsewhere): already stored, acknowledged.
    sim.ComEstado([](TEstadoSimulado& e) {
        // Clearing the flag makes the events pending again, as if the acknowledgment had never
        // reached the feed.
        for (TEventoSimulado& ev : e.Eventos) ev.Confirmado = false;
    });
    log.clear();
    ciclo();
    EXPECT_EQ(vendas(), 1);
    EXPECT_TRUE(log.contains("DELIVERY já integrado [ #1001 ]"));
    EXPECT_EQ(pendentes(), 0);
}

TEST_F(CicloIfood, AnOrderThatCannotBeFetchedOrStoredIsNotAcknowledgedAndComesBack) {
    pedido("ped-2", "1002");
    // One 404 is enough: the first cycle fails to fetch the order, and the second succeeds without
    // the test changing anything, because the unacknowledged event is handed out again.
    sim.ComEstado([&](TEstadoSimulado&) { ifood->Pedidos["ped-2"].Falhas404 = 1; });
    ciclo();
    EXPECT_EQ(vendas(), 0);
    EXPECT_EQ(pendentes(), 1);
    // With its one event failed, the cycle sends no acknowledgment at all, not even an empty list.
    EXPECT_TRUE(acks().isEmpty());
    ciclo();
    EXPECT_EQ(vendas(), 1);
    EXPECT_EQ(pendentes(), 0);

    // A database failure while an event is handled leaves it unacknowledged too.
    TestDatabase::Exec("CREATE OR REPLACE FUNCTION fn_falha_teste() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'falha de teste'; "
                       "END $$ LANGUAGE plpgsql");
    // The trigger makes the insert into the event log raise, so the failure strikes while the
    // event is being handled. The sale must then still say PLACED and the event must stay pending,
    // so that the next cycle can do the whole step again.
    TestDatabase::Exec("CREATE TRIGGER tg_falha_evento BEFORE INSERT ON integracao_log_eventos FOR EACH ROW EXECUTE "
                       "FUNCTION fn_falha_teste()");
    sim.ComEstado([&](TEstadoSimulado& e) { ifood->NovoEvento(e, "ped-2", "CONSUMER_CANCELLATION_REQUESTED"); });
    log.clear();
    ciclo();
    EXPECT_EQ(pendentes(), 1);
    EXPECT_EQ(palavra("ped-2"), "PLACED");
    TestDatabase::Exec("DROP TRIGGER tg_falha_evento ON integracao_log_eventos");
    ciclo();
    EXPECT_EQ(pendentes(), 0);
    EXPECT_EQ(palavra("ped-2"), "CANCELAMENTO SOLICITADO");
    // A customer's request to cancel changes the word but leaves sit_001 at the 10 it got on
    // storing.
    EXPECT_EQ(TestDatabase::Scalar("SELECT sit_001 FROM venda WHERE referencia = 'ped-2'").toInt(), 10);
}

// The rows run against one sale and build on each other. Only sit_001 is set anew for each row;
// the word stays as the row before left it. The first row expects the PLACED written on storing,
// so moving or inserting rows can change the words expected further down.
TEST_F(CicloIfood, EventKindsChangeTheSaleAsIfoodReports) {
    pedido("ped-3", "1003");
    ciclo();
    ASSERT_EQ(vendas(), 1);
    struct Caso {
        const char* evento;
        // The status before the event decides the result: CANCELLATION_REQUEST_FAILED changes
        // nothing at 8, but takes a sale at 2 back to 8 with the word REJEITADO ERRO.
        int sitAntes;
        int sitDepois;
        const char* palavra;
    };
    const Caso casos[] = {
        {"CANCELLATION_REQUEST_FAILED", 8, 8, "PLACED"},  // status 8: nothing changes
        {"CANCELLED", 8, 2, "REJEITADO SUCESSO"},
        {"CANCELLATION_REQUEST_FAILED", 2, 8, "REJEITADO ERRO"},
        {"DISPATCHED", 8, 6, "INTEGRADO PRONTO"},
        {"CONCLUDED", 6, 6, "INTEGRADO PRONTO"},
    };
    for (const Caso& c : casos) {
        TestDatabase::Exec(QStringLiteral("UPDATE venda SET sit_001 = %1 WHERE referencia = 'ped-3'").arg(c.sitAntes));
        sim.ComEstado([&](TEstadoSimulado& e) { ifood->NovoEvento(e, "ped-3", QString::fromLatin1(c.evento)); });
        ciclo();
        EXPECT_EQ(TestDatabase::Scalar("SELECT sit_001 FROM venda WHERE referencia = 'ped-3'").toInt(), c.sitDepois) << c.evento;
        EXPECT_EQ(palavra("ped-3"), QString::fromLatin1(c.palavra)) << c.evento;
        // Each row has to end with an empty feed, or its event would be handled again together
        // with the event of the next row.
        EXPECT_EQ(pendentes(), 0) << c.evento;
    }
}

// Taken in the order delivered, the cancellation would come up before its order had been stored.
// The cycle therefore has to sort by the events' own times, where the cancellation lies 60 seconds
// later.
TEST_F(CicloIfood, EventsAreHandledInTheOrderTheyHappened) {
    pedido("ped-4", "1004");
    sim.ComEstado([&](TEstadoSimulado& e) {
        // the cancellation came after the order, the feed hands them newest first
        ifood->NovoEvento(e, "ped-4", "CONSUMER_CANCELLATION_REQUESTED", Clock::Now().addSecs(60));
        e.EventosForaDeOrdem = true;
    });
    ciclo();
    EXPECT_EQ(palavra("ped-4"), "CANCELAMENTO SOLICITADO");
    EXPECT_EQ(pendentes(), 0);
}

TEST_F(CicloIfood, TheReportLoopsAnswerIfoodAndWriteTheirWords) {
    // The last digit ties the names together: r-1 is #2001 and r-5 is #2005, which is how the log
    // lines below are matched to their orders.
    for (int i = 1; i <= 6; ++i) pedido(QStringLiteral("r-%1").arg(i), QStringLiteral("200%1").arg(i));
    ciclo();
    ASSERT_EQ(vendas(), 6);
    // the words the loops write, without iFood's follow-up events on the feed
    sim.ComEstado([&](TEstadoSimulado&) { ifood->EventosDasAcoes = false; });
    // `lido` is the word a loop finds in the sale, `acao` the call it must make to iFood, and
    // `novo` the word it writes once the call is accepted.
    struct Caso {
        const char* ref;
        const char* lido;
        // Goes into b_taxa_entrega. The ready report is tested on a sale without a delivery fee
        // and the dispatch on one with it.
        bool entrega;
        const char* acao;
        const char* novo;
    };
    const Caso casos[] = {
        {"r-1", "ACEITO", true, "confirm", "INTEGRADO ACEITO"},
        {"r-2", "REJEITADO", true, "requestCancellation", "INTEGRADO REJEITADO"},
        {"r-3", "CANCELAMENTO ACEITO", true, "acceptCancellation", "INTEGRADO CANCELAMENTO ACEITO"},
        {"r-4", "CANCELAMENTO RECUSADO", true, "denyCancellation", "INTEGRADO CANCELAMENTO RECUSADO"},
        {"r-5", "PRONTO", false, "readyToPickup", "INTEGRADO PRONTO"},
        {"r-6", "FINALIZADO", true, "dispatch", "INTEGRADO FINALIZADO"},
    };
    // All six sales get their words before a single cycle, so every loop must pick its own sale
    // and leave the others alone. The reason and refusal code are set on all of them, though just
    // r-2 is checked for sending them.
    for (const Caso& c : casos)
        TestDatabase::Exec(QStringLiteral("UPDATE venda SET sit_001 = 8, status_integracao = '%1', b_taxa_entrega = %2, "
                                          "ven_027 = 'IFOOD Cliente não atendeu, endereço inválido ', codigo_recusa = '501' "
                                          "WHERE referencia = '%3'")
                               .arg(QLatin1String(c.lido), c.entrega ? "true" : "false", QLatin1String(c.ref)));
    log.clear();
    ciclo();
    for (const Caso& c : casos) {
        EXPECT_EQ(palavra(c.ref), QString::fromLatin1(c.novo)) << c.ref;
        // A count of exactly 1 rules out a second report as well as a missing one.
        EXPECT_EQ(sim.ComEstado([&](TEstadoSimulado&) { return ifood->Pedidos[c.ref].Acoes.value(c.acao); }), 1) << c.ref;
    }
    const RecordedRequest cancela = sim.Requisicoes("/order/v1.0/orders/r-2/requestCancellation").first();
    // The text from ven_027 goes out without accents and without the blank at its end: "não"
    // becomes "nao" and "endereço" becomes "endereco". The code 501 comes from codigo_recusa.
    EXPECT_EQ(cancela.body, R"({"reason":"IFOOD Cliente nao atendeu, endereco invalido","cancellationCode":"501"})");
    EXPECT_TRUE(log.contains("[202] Confirmado Pedido #2001"));
    EXPECT_TRUE(log.contains("[202] Pedido Pronto #2005"));
    // This reason does not begin with IFOOD as the one above does, and a fixed text takes its
    // place.
    EXPECT_EQ(TIntegracaoIFOOD::MotivoCancelamento("Sem motoboy"), "CANCELADO PELA LOJA");

    // 403: taken for the ready report, not for the acceptance; any other answer leaves the word.
    pedido("r-7", "2007");
    pedido("r-8", "2008");
    ciclo();
    TestDatabase::Exec("UPDATE venda SET sit_001 = 8, status_integracao = 'ACEITO' WHERE referencia = 'r-7'");
    TestDatabase::Exec("UPDATE venda SET sit_001 = 8, status_integracao = 'PRONTO', b_taxa_entrega = false WHERE referencia = 'r-8'");
    // The refusals are kept per order and action, and last until they are cleared. The same 403
    // leaves r-7 at ACEITO, while for r-8 it counts as done.
    sim.ComEstado([&](TEstadoSimulado&) {
        ifood->Pedidos["r-7"].Recusas["confirm"] = 403;
        ifood->Pedidos["r-8"].Recusas["readyToPickup"] = 403;
    });
    log.clear();
    ciclo();
    EXPECT_EQ(palavra("r-7"), "ACEITO");
    EXPECT_EQ(palavra("r-8"), "INTEGRADO PRONTO");
    EXPECT_TRUE(log.contains("[403] Erro ao Confirmar Pedido #2007"));
    EXPECT_TRUE(log.contains("[202] Pedido Pronto #2008"));
    sim.ComEstado([&](TEstadoSimulado&) { ifood->Pedidos["r-7"].Recusas.clear(); });
    // The fault is used up by one request. This cycle gets the 500 and leaves ACEITO in place; the
    // word left there makes the next cycle report again, and that one gets through.
    sim.Falha(TFalhaSimulada::Erro500, "/order/v1.0/orders/r-7/confirm");
    log.clear();
    ciclo();
    EXPECT_EQ(palavra("r-7"), "ACEITO");
    EXPECT_TRUE(log.contains("[500] Erro ao Confirmar Pedido #2007"));
    ciclo();
    EXPECT_EQ(palavra("r-7"), "INTEGRADO ACEITO");
}

TEST_F(CicloIfood, AnOrderConfirmedElsewhereIsStoredOnceWithItsWord) {
    // PLACED and then CONFIRMED in one poll: one sale.
    pedido("c-1", "5001");
    sim.ComEstado([&](TEstadoSimulado& e) {
        ifood->Pedidos["c-1"].Status = "CONFIRMED";
        // The event lies five seconds after the order's own, so PLACED is handled first and
        // creates the sale. CONFIRMED then finds it stored and does not replace the word.
        ifood->NovoEvento(e, "c-1", "CONFIRMED", Clock::Now().addSecs(5));
    });
    ciclo();
    EXPECT_EQ(vendas("referencia = 'c-1'"), 1);
    EXPECT_EQ(palavra("c-1"), "PLACED");
    EXPECT_TRUE(log.contains("DELIVERY já integrado [ #5001 ]"));
    EXPECT_EQ(pendentes(), 0);
    // only CONFIRMED: stored with that word (status 8)
    pedido("c-2", "5002");
    // The code of the existing event is rewritten instead of a second event being added, so the
    // feed holds no PLACED for c-2.
    sim.ComEstado([&](TEstadoSimulado& e) {
        for (TEventoSimulado& ev : e.Eventos)
            if (ev.Pedido == "c-2") ev.Codigo = "CONFIRMED";
    });
    ciclo();
    EXPECT_EQ(palavra("c-2"), "CONFIRMED");
    // The event that brings the order in sets the first status: 8 for CONFIRMED here, against 10
    // for the PLACED order ped-1.
    EXPECT_EQ(TestDatabase::Scalar("SELECT sit_001 FROM venda WHERE referencia = 'c-2'").toInt(), 8);
}

TEST_F(CicloIfood, AReportWhoseAnswerWasLostIsCheckedBeforeItIsSentAgain) {
    // The time-out is kept short because the test really waits for it to pass. The msleep below
    // must stay longer than it, so change the two together.
    TConfigIni::GravaInteger("INTEGRACAO_DELIVERY", "TIMEOUT_CONEXAO", 1000);
    pedido("l-1", "3001");
    ciclo();
    TestDatabase::Exec("UPDATE venda SET sit_001 = 8, status_integracao = 'ACEITO' WHERE referencia = 'l-1'");
    // iFood applies the confirm, the connection drops before the answer.
    sim.Falha(TFalhaSimulada::QuedaDepois, "/order/v1.0/orders/l-1/confirm");
    ciclo();
    // The simulator has already applied the confirmation, but with no answer the connector cannot
    // know that and leaves the word as it was.
    EXPECT_EQ(palavra("l-1"), "ACEITO");
    // past the answer's time-out the next cycle asks iFood and finds the order confirmed
    QThread::msleep(2200);
    log.clear();
    ciclo();
    EXPECT_EQ(palavra("l-1"), "INTEGRADO ACEITO");
    // Still one confirm after two cycles: the second cycle found out by asking and did not send
    // the report again.
    EXPECT_EQ(sim.ComEstado([&](TEstadoSimulado&) { return ifood->Pedidos["l-1"].Acoes.value("confirm"); }), 1);
    EXPECT_TRUE(log.contains("[202] Confirmado Pedido #3001"));
}

TEST_F(CicloIfood, AFailingLoopDoesNotStopThePollAndWithoutAShiftNothingRuns) {
    pedido("f-1", "4001");
    // Renaming the table makes the report step fail in the database, while venda and the event log
    // stay usable for the poll.
    TestDatabase::Exec("ALTER TABLE integracao_envio_status RENAME TO integracao_envio_status_fora");
    // This sale gives the ready report something to do, so that the loop gets as far as failing.
    TestDatabase::Exec("INSERT INTO venda (ven_001, emp_001, integracao, referencia, referencia_curta, status_integracao, sit_001) "
                       "VALUES (900, 1, 'IFOOD', 'x-9', '9', 'PRONTO', 8)");
    ciclo();
    // The name is put back before the checks, so a failed expectation cannot leave the table
    // missing for later tests.
    TestDatabase::Exec("ALTER TABLE integracao_envio_status_fora RENAME TO integracao_envio_status");
    EXPECT_EQ(vendas("referencia = 'f-1'"), 1);
    EXPECT_EQ(pendentes(), 0);
    // The loop's failure comes out as a log line with the loop's tag; it does not leave ciclo() as
    // an exception.
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const QString& l) { return l.startsWith("[ALTERAR STATUS PEDIDO] "); }));

    TIntegracaoBase::SetVerificaCaixaAberto([] { return false; });
    const int antes = int(sim.Requisicoes().size());
    log.clear();
    ciclo();
    EXPECT_EQ(log, QStringList{"Não existe Caixa Aberto !"});
    EXPECT_EQ(sim.Requisicoes().size(), antes);
}

// The word changes between the connector's reading of ACEITO and its writing of INTEGRADO ACEITO.
// PRONTO survives only if that write depends on the word still being the one that was read.
TEST_F(CicloIfood, AnOperatorsWordWrittenDuringAReportSurvives) {
    pedido("o-1", "8001");
    ciclo();
    TestDatabase::Exec("UPDATE venda SET sit_001 = 8, status_integracao = 'ACEITO' WHERE referencia = 'o-1'");
    sim.ComEstado([&](TEstadoSimulado&) {
        ifood->EventosDasAcoes = false;
        // while iFood takes the confirmation, the kitchen marks the order ready
        ifood->AoReceberAcao = [](const QString& pedido, const QString& acao) {
            // The hook is called for other actions too; just the confirmation may set the word.
            if (acao != "confirm") return;
            // a connection of this (the server's) thread, gone with the call
            TestDatabase::Exec("UPDATE venda SET status_integracao = 'PRONTO' WHERE referencia = '" + pedido + "'",
                               QStringLiteral("zunfo_test_simulador"));
            QSqlDatabase::removeDatabase(QStringLiteral("zunfo_test_simulador"));
        };
    });
    ciclo();
    EXPECT_EQ(palavra("o-1"), "PRONTO");
    EXPECT_EQ(sim.ComEstado([&](TEstadoSimulado&) { return ifood->Pedidos["o-1"].Acoes.value("confirm"); }), 1);
    sim.ComEstado([&](TEstadoSimulado&) { ifood->AoReceberAcao = nullptr; });
}

// The 429 asks for 120 seconds. The first run polls and is refused; at 60 seconds nothing is due;
// at 120 seconds the integration is due again, polls once more and stores the order placed
// meanwhile. The fake clock makes the two minutes pass at once.
TEST_F(CicloIfood, TheMonitorLeavesIfoodAloneAsLongAsA429AskedAndAStalledPlatformDelaysIt) {
    FakeClock relogio(QDateTime::currentDateTime());
    TConfigIni::GravaBoolean("IFOOD", "HABILITA_INTEGRACAO_IFOOD_DISTRIBUIDO", true);
    zunfo::Integracao::TMonitorIntegracao m;
    // Enabling iFood alone gives a schedule with one entry, so the 1 and 0 returned by
    // ExecutaDevidos below speak of iFood.
    ASSERT_EQ(m.Agenda().size(), 1);
    sim.Falha(TFalhaSimulada::Limite429, "/order/v1.0/events:polling", 1, 120);
    EXPECT_EQ(m.ExecutaDevidos(), 1);
    const int polls = int(sim.Requisicoes("/order/v1.0/events:polling").size());
    relogio.Advance(60 * 1000);
    EXPECT_EQ(m.ExecutaDevidos(), 0);
    relogio.Advance(60 * 1000);
    pedido("q-1", "9001");
    EXPECT_EQ(m.ExecutaDevidos(), 1);
    EXPECT_EQ(sim.Requisicoes("/order/v1.0/events:polling").size(), polls + 1);
    EXPECT_EQ(vendas("referencia = 'q-1'"), 1);
}

// Calls the poll parser directly with hand-written arrays, because the stored text is compared
// character by character and the simulator's own events would not give a fixed text.
TEST_F(CicloIfood, EachEventOfAPollIsRecordedOnceWithItsOwnObject) {
    // The accent, the escaped quotes and the additional key show that the event's own text is
    // kept: an object parsed and written out again would at least have its keys sorted.
    const QString a = QStringLiteral("{\"id\":\"ev-a\",\"code\":\"PLC\",\"fullCode\":\"PLACED\",\"orderId\":\"ped-a\","
                                     "\"createdAt\":\"2026-05-02T10:00:00.000Z\",\"nota\":\"ação \\\"rápida\\\"\"}");
    const QString b = QStringLiteral("{\"id\":\"ev-b\",\"code\":\"CAN\",\"fullCode\":\"CANCELLED\",\"orderId\":\"ped-b\","
                                     "\"createdAt\":\"2026-05-02T09:00:00.000Z\"}");
    const QString c = QStringLiteral("{\"id\":\"ev-c\",\"code\":\"DSP\",\"fullCode\":\"DISPATCHED\",\"orderId\":\"ped-a\","
                                     "\"createdAt\":\"2026-05-02T11:00:00.000Z\"}");
    const QString semId = QStringLiteral("{\"id\":\"\",\"code\":\"CFM\",\"fullCode\":\"CONFIRMED\",\"orderId\":\"ped-x\","
                                         "\"createdAt\":\"2026-05-02T12:00:00.000Z\"}");
    const auto lista = [] {
        // concat_ws leaves out nulls, which would shift the columns, so a null id is printed as
        // <nulo>. That also tells it apart from the empty id, which gives a line starting with
        // "|".
        return TestDatabase::Scalar("SELECT string_agg(concat_ws('|', coalesce(id_evento, '<nulo>'), status, referencia_pedido, "
                                    "json_integracao), E'\\n' ORDER BY id) FROM integracao_log_eventos WHERE integracao = 'IFOOD'")
            .toString();
    };
    struct Caso {
        const char* nome;
        QStringList poll;
        QStringList linhas;  // what the table holds after the poll, in order
    };
    const QList<Caso> casos = {
        // the same id twice in a poll; the rows follow the events' times
        {"primeiro", {a, b, a},
         {"ev-b|CANCELLED|ped-b|" + b, "ev-a|PLACED|ped-a|" + a}},
        // an id already recorded is not recorded again; one with an empty id goes in once
        {"segundo", {b, c, semId},
         {"ev-b|CANCELLED|ped-b|" + b, "ev-a|PLACED|ped-a|" + a, "ev-c|DISPATCHED|ped-a|" + c, "|CONFIRMED|ped-x|" + semId}},
        {"terceiro", {semId, a},
         {"ev-b|CANCELLED|ped-b|" + b, "ev-a|PLACED|ped-a|" + a, "ev-c|DISPATCHED|ped-a|" + c, "|CONFIRMED|ped-x|" + semId}},
    };
    // The connector and the table are kept across the three polls. Each list of rows therefore
    // includes those of the polls before, and the third poll, with nothing new in it, expects the
    // rows of the second.
    TIntegracaoIFOOD f;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        f.doParseJSONPollingPedidos(QLatin1Char('[') + k.poll.join(QLatin1Char(',')) + QLatin1Char(']'));
        EXPECT_EQ(lista().toStdString(), k.linhas.join(QLatin1Char('\n')).toStdString());
    }
}
