// The one answering mechanism of every connector, against the real journal: what is sent, what
// the journal keeps and which word is written, for each state the journal can be in, with the
// two journals the connectors keep (the order-event connectors' "VERIFICADO", Anota AI's and
// WaBiz's "JA RECEBIDO" that also lets an answer taken before stand).
#include "MarketplaceTeste.h"
#include "core/uConfigIni.h"
#include "core/uDataSet.h"
#include "marketplace/Integracao.CRUD.h"
#include "marketplace/uRespostasIntegracao.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::Integracao;
using zunfo::test::TestDatabase;

namespace {

QString texto(const QString& sql) { return TestDatabase::Scalar(sql).toString(); }

// What the journal holds before the loop runs.
enum class Antes { Nada, RespostaAceita, RespostaRecusada, AguardandoAgora, SemRespostaHaUmaHora };

// One row of the table below: `verificado`, `antes`, `plataforma` and `statusEnvio` set the scene,
// and the four fields after them are what must hold once the pass has run.
struct Caso {
    const char* nome;
    bool verificado;                 // the order-event connectors' journal
    Antes antes;
    // Three answers, not two: true means the platform already has the answer, false that it must
    // be sent again, and nullopt that it can't say now, in which case nothing is sent and the word
    // stays. Only the rows with an hour-old unanswered send get as far as asking.
    std::optional<bool> plataforma;  // what the platform says of a lost answer
    int statusEnvio;                 // what the platform answers a send
    int enviosEsperados;
    const char* palavraEsperada;
    const char* diarioEsperado;  // the statuses of the journal, in order ("-" unanswered)
    // The log lines joined with '|'; an empty string means that not a single line was written.
    const char* logEsperado;
};

class RespostasIntegracao : public ::testing::Test {
protected:
    void SetUp() override {
        ZUNFO_REQUIRE_DB();
        limpa();
        // With 1000 ms the wait for a reply is 2 seconds, so a send recorded in the test is still
        // on its way while one moved back an hour is lost.
        TConfigIni::GravaInteger("INTEGRACAO_DELIVERY", "TIMEOUT_CONEXAO", 1000);
        crud = std::make_unique<TIntegracaoCRUD>(test::NovaConexaoTeste(), nullptr);
    }
    void TearDown() override {
        crud.reset();
        // TearDown runs even when SetUp skipped the test, so the tables are touched only when
        // there is a database.
        if (TestDatabase::Available()) limpa();
    }
    // The order and its journal are emptied together: the journal check reads every row of the
    // table, so a row left by an earlier case would show up in the next one's list.
    static void limpa() { TestDatabase::Truncate({"venda", "integracao_envio_status"}); }

    // Stores one IFOOD order, with `estado` as the word in status_integracao that the pass looks
    // for and later replaces. The three texts go in through a single arg() call, so a '%' sequence
    // inside one of them isn't taken for a placeholder.
    static void venda(int id, const QString& referencia, const QString& curta, const QString& estado) {
        TestDatabase::Exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, integracao, referencia, referencia_curta, "
                                          "sit_001, status_integracao) VALUES (%1, 1, 'IFOOD', '%2', '%3', 8, '%4')")
                               .arg(id)
                               .arg(referencia, curta, estado));
    }

    // The accepting pass: orders whose word is ACEITO are sent as "confirm", and 202 or 403 counts
    // as taken. The success text is fixed, so a 403 is logged as "[202] Confirmado Pedido #c1"
    // too. The error text starts at the bracket because the real status goes before it, as in
    // "[500] Erro ao Confirmar Pedido #c1". The null pointer stands where the refusing pass names
    // its reason column.
    static TPassoResposta passoAceite() {
        return {TRespostasIntegracao::Consulta(&TIntegracaoCRUD::doCapturaDeliveryStatus, QStringLiteral("IFOOD"),
                                               QStringLiteral("ACEITO")),
                TAlvoResposta::Venda,
                QStringLiteral("ACEITO"),
                QStringLiteral("confirm"),
                nullptr,
                QStringLiteral("INTEGRADO ACEITO"),
                QStringLiteral("[202] Confirmado Pedido #"),
                QStringLiteral("] Erro ao Confirmar Pedido #"),
                {202, 403}};
    }

    std::unique_ptr<TIntegracaoCRUD> crud;
};

TEST_F(RespostasIntegracao, EachJournalStateSendsAtMostOnceAndWritesTheWordOnlyWhenTaken) {
    // The journal decides whether to send, the answer whether to write the word. After a refusal
    // the journal reads "500,202": the new send gets its own row and the old one is kept. A lost
    // send stays unanswered and, when the platform has the answer, a second row says so, as in
    // "-,VERIFICADO". In that case the word and the success line are written without any send.
    const Caso casos[] = {
        {"livre: enviado", true, Antes::Nada, true, 202, 1, "INTEGRADO ACEITO", "202", "[202] Confirmado Pedido #c1"},
        {"livre: 403 também é aceito", false, Antes::Nada, true, 403, 1, "INTEGRADO ACEITO", "403",
         "[202] Confirmado Pedido #c1"},
        {"livre: recusado fica", true, Antes::Nada, true, 500, 1, "ACEITO", "500", "[500] Erro ao Confirmar Pedido #c1"},
        {"aceito antes, VERIFICADO: enviado outra vez", true, Antes::RespostaAceita, true, 202, 1, "INTEGRADO ACEITO",
         "202,202", "[202] Confirmado Pedido #c1"},
        {"aceito antes, JA RECEBIDO: não enviado", false, Antes::RespostaAceita, true, 202, 0, "INTEGRADO ACEITO", "202",
         "[202] Confirmado Pedido #c1"},
        {"recusado antes: enviado outra vez", false, Antes::RespostaRecusada, true, 202, 1, "INTEGRADO ACEITO", "500,202",
         "[202] Confirmado Pedido #c1"},
        {"a caminho, VERIFICADO", true, Antes::AguardandoAgora, true, 202, 0, "ACEITO", "-", ""},
        {"a caminho, JA RECEBIDO", false, Antes::AguardandoAgora, true, 202, 0, "ACEITO", "-", ""},
        {"perdido, a plataforma tem: VERIFICADO", true, Antes::SemRespostaHaUmaHora, true, 202, 0, "INTEGRADO ACEITO",
         "-,VERIFICADO", "[202] Confirmado Pedido #c1"},
        {"perdido, a plataforma tem: JA RECEBIDO", false, Antes::SemRespostaHaUmaHora, true, 202, 0, "INTEGRADO ACEITO",
         "-,JA RECEBIDO", "[202] Confirmado Pedido #c1"},
        {"perdido, a plataforma não tem", true, Antes::SemRespostaHaUmaHora, false, 202, 1, "INTEGRADO ACEITO", "-,202",
         "[202] Confirmado Pedido #c1"},
        {"perdido, a plataforma não responde agora", false, Antes::SemRespostaHaUmaHora, std::nullopt, 202, 0, "ACEITO",
         "-", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share order 1 and reference r1, so each has to start from empty tables.
        limpa();
        venda(1, QStringLiteral("r1"), QStringLiteral("c1"), QStringLiteral("ACEITO"));
        switch (c.antes) {
        case Antes::Nada: break;
        case Antes::RespostaAceita:
        case Antes::RespostaRecusada:
            // The send is recorded first, and what that call returns ties the reply to it, so both
            // end up in one journal row: "202" or "500", not a pair of rows.
            crud->doRegistraRespostaStatus(crud->doRegistraEnvioStatus("IFOOD", "r1", "confirm"),
                                           c.antes == Antes::RespostaAceita ? "202" : "500");
            break;
        // Recorded a moment ago and not answered: still inside the 2 second wait, so the pass must
        // neither send again nor ask the platform.
        case Antes::AguardandoAgora: crud->doRegistraEnvioStatus("IFOOD", "r1", "confirm"); break;
        case Antes::SemRespostaHaUmaHora:
            crud->doRegistraEnvioStatus("IFOOD", "r1", "confirm");
            // Moves the send itself back in the database, far past the 2 second limit, so the case
            // needs no real waiting.
            TestDatabase::Exec("UPDATE integracao_envio_status SET data_envio = data_envio - interval '1 hour'");
            break;
        }
        int envios = 0;
        int perguntas = 0;
        QStringList log;
        // The callbacks hold references to the counters, the log and the current case, so the
        // object is built anew in each turn and must not outlive them. The default journal is the
        // one that writes "JA RECEBIDO" and lets an earlier accepted answer stand.
        TRespostasIntegracao respostas(
            QStringLiteral("IFOOD"), *crud,
            [&](const QString& aAcao, const TLinhaResposta& l) {
                EXPECT_EQ(aAcao, "confirm");
                EXPECT_EQ(l.Referencia, "r1");
                ++envios;
                return c.statusEnvio;
            },
            [&](const QString&, const TLinhaResposta&) {
                ++perguntas;
                return c.plataforma;
            },
            [&](const QString& t) { log << t; },
            c.verificado ? TJornalResposta::Verificado() : TJornalResposta{});
        respostas.Responde({passoAceite()});
        EXPECT_EQ(envios, c.enviosEsperados);
        // Asking costs a request to the platform, so it happens once for a lost reply and not at
        // all for a free, answered or travelling one.
        EXPECT_EQ(perguntas, c.antes == Antes::SemRespostaHaUmaHora ? 1 : 0);
        EXPECT_EQ(texto("SELECT status_integracao FROM venda WHERE ven_001 = 1"), QLatin1String(c.palavraEsperada));
        // Ordered by id, so the text shows the order in which the rows were made; a null status
        // becomes "-", since string_agg would otherwise drop it unseen.
        EXPECT_EQ(texto("SELECT string_agg(coalesce(status, '-'), ',' ORDER BY id) FROM integracao_envio_status"),
                  QLatin1String(c.diarioEsperado));
        EXPECT_EQ(log.join('|'), QString::fromUtf8(c.logEsperado));
    }
}

// A word the operator changed while the answer travelled stays; the log names the short
// reference, or the full one where the pass asks; a refusal's reason and the lookup's row
// reach the sender; passes run in order.
TEST_F(RespostasIntegracao, PassesGiveTheSenderTheRowAndKeepAWordChangedMeanwhile) {
    venda(1, QStringLiteral("r1"), QStringLiteral("c1"), QStringLiteral("ACEITO"));
    venda(2, QStringLiteral("r2"), QStringLiteral("c2"), QStringLiteral("REJEITADO"));
    // The refusing pass names ven_027 as its reason column, so this text must reach the sender as
    // `Motivo`.
    TestDatabase::Exec("UPDATE venda SET ven_027 = 'SEM ENTREGADOR' WHERE ven_001 = 2");
    QStringList envios, log;
    TRespostasIntegracao respostas(
        QStringLiteral("IFOOD"), *crud,
        [&](const QString& aAcao, const TLinhaResposta& l) {
            // Action, reference, reason and ven_001 in one text. The accepting pass has no reason
            // column, which leaves the gap in "confirm:r1::1"; the last part proves that `Linha`
            // stands on the row being answered.
            envios << aAcao + ':' + l.Referencia + ':' + l.Motivo + ':' +
                          QString::number(l.Linha->FieldByName(QStringLiteral("ven_001")).AsInteger());
            // The operator moves the accepted order on while its answer travels.
            if (l.Referencia == "r1") TestDatabase::Exec("UPDATE venda SET status_integracao = 'PRONTO' WHERE ven_001 = 1");
            return 202;
        },
        [](const QString&, const TLinhaResposta&) { return std::optional<bool>(); }, [&](const QString& t) { log << t; },
        TJornalResposta::Verificado());
    // Unlike the accepting pass it takes only 202, carries a reason, and has the full reference in
    // its log line.
    TPassoResposta recusa{TRespostasIntegracao::Consulta(&TIntegracaoCRUD::doCapturaDeliveryNaoConfirmado,
                                                         QStringLiteral("IFOOD"), QStringLiteral("REJEITADO")),
                          TAlvoResposta::Venda,
                          QStringLiteral("REJEITADO"),
                          QStringLiteral("requestCancellation"),
                          "ven_027",
                          QStringLiteral("INTEGRADO REJEITADO"),
                          QStringLiteral("[202] Rejeitado Pedido #"),
                          QStringLiteral("] Erro ao Rejeitar Pedido #"),
                          {202},
                          /*LogReferencia=*/true};
    respostas.Responde({passoAceite(), recusa});
    EXPECT_EQ(envios, QStringList({"confirm:r1::1", "requestCancellation:r2:SEM ENTREGADOR:2"}));
    // Order 1 was taken with 202, but its word was no longer ACEITO when the reply came, so PRONTO
    // stays. Order 2 still had REJEITADO and moves on.
    EXPECT_EQ(texto("SELECT string_agg(status_integracao, ',' ORDER BY ven_001) FROM venda"),
              QStringLiteral("PRONTO,INTEGRADO REJEITADO"));
    EXPECT_EQ(log, QStringList({"[202] Confirmado Pedido #c1", "[202] Rejeitado Pedido #r2"}));
}

// A reply may be on its way for the whole request time-out and one second more.
TEST_F(RespostasIntegracao, TheWaitForALostReplyFollowsTheRequestTimeOut) {
    // Milliseconds are rounded up to whole seconds before the extra one is added: 1001 ms becomes
    // 2 and then 3 seconds, while exactly 1000 ms gives 1 and then 2. Rounding down would declare
    // a reply lost too early.
    const struct {
        int ms;
        int segundos;
    } casos[] = {{0, 1}, {1, 2}, {1000, 2}, {1001, 3}, {15000, 16}};
    for (const auto& c : casos) {
        // The limit follows the setting at each call, so a change counts at once, without a new
        // object.
        TConfigIni::GravaInteger("INTEGRACAO_DELIVERY", "TIMEOUT_CONEXAO", c.ms);
        EXPECT_EQ(TRespostasIntegracao::LimiteRespostaSegundos(), c.segundos) << c.ms;
    }
}

}  // namespace
