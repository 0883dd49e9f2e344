// The Tavlio store as the main window opens, closes and checks it, and its last word on exit.
#include "marketplace/MarketplaceTeste.h"

#include "core/uConfigIni.h"
#include "marketplace/uIntegracaoBase.h"
#include "marketplace/uIntegracaoMenu.h"
#include "support/ScriptedResponder.h"

using namespace zunfo;
using namespace zunfo::test;

namespace {

// Fixture that keeps two views of the store apart: the platform's own state, held in the
// simulator, and the STATUS_LOJA flag the application records in its configuration. The tests put
// the two in step or out of step and then check both after each call.
class LojaTavlioMenu : public MarketplaceTeste {
protected:
    void SetUp() override {
        MarketplaceTeste::SetUp();
        // The question on exit depends on this switch, so it is on for every test here; the test
        // for the silent cases turns it off itself.
        TConfigIni::GravaBoolean("TAVLIO", "HABILITA_INTEGRACAO_TAVLIO", true);
    }
    // Changes the platform's side only and leaves STATUS_LOJA alone. Since ignora defaults to
    // false, a later call without it also ends an earlier "ignore the toggle" setting.
    void defineLoja(bool aberta, bool ignora = false) {
        sim.ComEstado([&](TEstadoSimulado& e) {
            e.Lojas["TAVLIO"].Aberta = aberta;
            e.Lojas["TAVLIO"].IgnoraAlteracao = ignora;
        });
    }
    bool lojaAberta() {
        return sim.ComEstado([](TEstadoSimulado& e) { return e.Lojas["TAVLIO"].Aberta; });
    }
    // The default of true means a missing key reads as open, so a false result proves that the
    // closed state was really written.
    static bool statusLoja() { return TConfigIni::LeBoolean("TAVLIO", "STATUS_LOJA", true); }
    // The paths of the requests made, in order.
    QStringList caminhos() const {
        // The list covers every request the simulator has recorded, so callers that check one step
        // cut off the earlier ones with mid().
        QStringList c;
        for (const RecordedRequest& r : sim.Requisicoes()) c << QString::fromLatin1(r.Path());
        return c;
    }
    // The call flips the store and carries no target state in its path. That is why the code under
    // test must read the state back, and sometimes flip twice.
    static inline const QString kAlterna = QStringLiteral("/api/restaurantes/aberto-fechado");
    static inline const QString kBusca = QStringLiteral("/api/buscas/index");
    static inline const QString kPergunta =
        QStringLiteral("Sua Loja está ABERTA na plataforma Tavlio !\r\n\r\nDeseja FECHAR a loja antes de Sair ?");
};

}  // namespace

TEST_F(LojaTavlioMenu, ClosingOnExitReadsTheStateBack) {
    struct Case {
        const char* nome;
        bool abertaAntes;
        QStringList caminhos;
    } cases[] = {
        {"aberta: one toggle closes it", true, {kAlterna, kBusca}},
        // The platform had it closed already: the toggle opened it, so it toggles once more.
        {"fechada: the toggle opens, the second closes", false, {kAlterna, kAlterna, kBusca}},
    };
    for (const Case& c : cases) {
        // Requests pile up across the cases. The first case leaves two of them, so the second
        // compares only what comes after that mark.
        const int antes = sim.Requisicoes().size();
        defineLoja(c.abertaAntes);
        // The previous case ends with the flag at false, and a store recorded as closed raises no
        // question at all.
        TConfigIni::GravaBoolean("TAVLIO", "STATUS_LOJA", true);
        ScriptedResponder dialogos;
        // 6 is the answer that lets the closing go ahead; 7 is the refusal used further down.
        dialogos.Answer(6);
        TIntegracaoMenu::FechaLojaTavlioAoSair();
        EXPECT_EQ(caminhos().mid(antes), c.caminhos) << c.nome;
        EXPECT_FALSE(lojaAberta()) << c.nome;
        EXPECT_FALSE(statusLoja()) << c.nome;
        // Stops the test here if no dialog came up, because first() on an empty list is not
        // allowed.
        ASSERT_EQ(dialogos.Modal().size(), 1) << c.nome;
        EXPECT_EQ(dialogos.Modal().first().title, "** ATENÇÃO **");
        EXPECT_EQ(dialogos.Modal().first().text, kPergunta);
    }
}

TEST_F(LojaTavlioMenu, AStoreThatStaysOpenIsToldAndStaysRecordedOpen) {
    // With ignora set the platform takes the toggle but the store stays open, which only the
    // read-back can reveal.
    defineLoja(true, /*ignora=*/true);
    ScriptedResponder dialogos;
    dialogos.Answer(6).AllowNotices();
    TIntegracaoMenu::FechaLojaTavlioAoSair();
    EXPECT_TRUE(lojaAberta());
    EXPECT_TRUE(statusLoja());
    // One question and one notice. The waiting band is not counted as modal, so it is looked for
    // in Requests() below.
    ASSERT_EQ(dialogos.Modal().size(), 2);
    EXPECT_EQ(dialogos.LastTitle(), "** ATENÇÃO **");
    EXPECT_EQ(dialogos.LastText(), "A loja continua ABERTA na plataforma Tavlio !\r\n\r\nFeche-a pelo painel da Tavlio: "
                                   "enquanto estiver aberta, ela continua recebendo pedidos.");
    // The user waited on a band that named what was going on.
    bool espera = false;
    for (const DialogRequest& r : dialogos.Requests())
        espera = espera || (r.kind == DialogRequest::Kind::WaitShow && r.text.contains("Fechando a loja"));
    EXPECT_TRUE(espera);
}

// The two cases differ in what the platform did: in the first the store is still open, in the
// second it has closed. The record must say open in both, so the simulator's own state is not
// asserted.
TEST_F(LojaTavlioMenu, AFailedCallIsToldAndTheStoreStaysRecordedOpen) {
    struct Case {
        const char* nome;
        TFalhaSimulada falha;
        QByteArray prefixo;
        int vezes;
    } cases[] = {
        {"the toggle cannot reach the platform", TFalhaSimulada::QuedaAntes, "/api/restaurantes", 1},
        // Closed on the platform, but the answer was lost: nobody can say it is closed.
        {"closed, answer lost", TFalhaSimulada::QuedaDepois, "/api/restaurantes", 1},
    };
    for (const Case& c : cases) {
        defineLoja(true);
        TConfigIni::GravaBoolean("TAVLIO", "STATUS_LOJA", true);
        // Drops what is left of the previous case's failure, so that only the one set next can
        // act.
        sim.LimpaFalhas();
        sim.Falha(c.falha, c.prefixo, c.vezes);
        ScriptedResponder dialogos;
        dialogos.Answer(6).AllowNotices();
        TIntegracaoMenu::FechaLojaTavlioAoSair();
        EXPECT_TRUE(statusLoja()) << c.nome;
        ASSERT_EQ(dialogos.Modal().size(), 2) << c.nome;
        EXPECT_EQ(dialogos.LastTitle(), "ERRO") << c.nome;
        // Only the start and the end of the text are fixed here; the part between them may differ
        // with the kind of failure.
        EXPECT_TRUE(dialogos.LastText().startsWith("[ENVIAR REQUEST 4D] ")) << dialogos.LastText().toStdString();
        EXPECT_TRUE(dialogos.LastText().endsWith("Não foi possível confirmar o fechamento: a loja pode continuar ABERTA "
                                                 "na plataforma Tavlio."))
            << c.nome;
    }
}

TEST_F(LojaTavlioMenu, NothingIsAskedOrSentWhenItIsNotTheCase) {
    struct Case {
        const char* nome;
        bool habilitada;
        bool statusLoja;
        int resposta;  // 0: no question expected
    } cases[] = {
        {"integration off", false, true, 0},
        {"store recorded closed", true, false, 0},
        {"the user says no", true, true, 7},
    };
    for (const Case& c : cases) {
        TConfigIni::GravaBoolean("TAVLIO", "HABILITA_INTEGRACAO_TAVLIO", c.habilitada);
        TConfigIni::GravaBoolean("TAVLIO", "STATUS_LOJA", c.statusLoja);
        ScriptedResponder dialogos;
        // An answer is scripted only where the question is expected; the modal count below then
        // tells the silent cases from the refused one.
        if (c.resposta) dialogos.Answer(c.resposta);
        TIntegracaoMenu::FechaLojaTavlioAoSair();
        EXPECT_EQ(dialogos.Modal().size(), c.resposta ? 1 : 0) << c.nome;
        EXPECT_EQ(statusLoja(), c.statusLoja) << c.nome;
    }
    // The request list is not cleared between the cases, so this one check covers all three.
    EXPECT_TRUE(sim.Requisicoes().isEmpty());
}

TEST_F(LojaTavlioMenu, OpeningAndCheckingRecordTheStateReadBack) {
    // Starts from false because the flag reads as true by default; the true found after opening
    // must therefore have been written by the call.
    TConfigIni::GravaBoolean("TAVLIO", "STATUS_LOJA", false);
    defineLoja(false);
    EXPECT_TRUE(TIntegracaoMenu::doAlteraStatusLojaTavlio(true));
    EXPECT_TRUE(lojaAberta());
    EXPECT_TRUE(statusLoja());
    // Already open: the toggle closes it, the second opens it again.
    const int antes = sim.Requisicoes().size();
    EXPECT_TRUE(TIntegracaoMenu::doAlteraStatusLojaTavlio(true));
    EXPECT_EQ(caminhos().mid(antes), (QStringList{kAlterna, kAlterna, kBusca}));
    EXPECT_TRUE(lojaAberta());

    // The store changes on the platform without the application taking part, so the right answer
    // can only come from asking, and the flag must follow it both ways.
    defineLoja(false);
    EXPECT_FALSE(TIntegracaoMenu::IsLojaTavlioAberta());
    EXPECT_FALSE(statusLoja());
    defineLoja(true);
    EXPECT_TRUE(TIntegracaoMenu::IsLojaTavlioAberta());
    EXPECT_TRUE(statusLoja());

    // The user's text: the platform's unknown error is said plainly.
    sim.Servidor().Enqueue(Reply::Stall());
    // The stalled reply never completes, so the call has to end through this timeout.
    TConfigIni::GravaInteger("INTEGRACAO_DELIVERY", "TIMEOUT_CONEXAO", 200);
    try {
        TIntegracaoMenu::IsLojaTavlioAberta();
        ADD_FAILURE() << "sem erro";
    } catch (const EIntegracao& e) {
        EXPECT_EQ(e.message(), "[ENVIAR REQUEST 4D] Tempo de espera esgotado: o servidor não respondeu a tempo.");
    }
    // A check that fails must leave the last known state as it was, here the true recorded just
    // before.
    EXPECT_TRUE(statusLoja());
}
