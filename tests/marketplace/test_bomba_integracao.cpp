// The main window's marketplace pump, tick by tick on the held clock, against the real
// database; the screens it opens, the panels and the prints are recorded.
#include "IntegracaoDeliverysTeste.h"

#include "core/uConfigIni.h"
#include "core/uDm.h"
#include "core/uSessao.h"

#include <QSqlQuery>

namespace zunfo::test {

namespace {

// Section and key are read as Latin-1, which suits the plain ASCII names used here; accented names
// in this UTF-8 source would be garbled.
void grava(const char* secao, const char* chave, bool valor) {
    TConfigIni::GravaBoolean(QString::fromLatin1(secao), QString::fromLatin1(chave), valor);
}

}  // namespace

// Each test puts rows and settings in place, runs TBombaIntegracao::ExecutaCiclo() once per tick
// and compares what was recorded. The screens, panels and prints are replaced by functions that
// only write to the lists below, so they never change a sale. Where a later tick needs that
// change, the test makes it by hand.
class BombaIntegracao : public IntegracaoDeliverysTeste {
protected:
    void SetUp() override {
        IntegracaoDeliverysTeste::SetUp();
        // The reference is to the pump's own set of services, so the recorders take effect
        // directly. They capture this fixture and are valid only while it lives; every test
        // installs them anew.
        TServicosBomba& s = TBombaIntegracao::Servicos();
        s.PintaStatus = [this](TPlataformaIntegracao p, bool aberta) {
            paineis << TPlataformas::Dados(p).Nome + (aberta ? QStringLiteral(" verde") : QStringLiteral(" vermelho"));
        };
        // Records a call as kind, filter, acceptance and visibility, for example
        // "pedidos|T|manual|mostra". All four values go into one arg() call, so a percent sign in
        // the filter cannot be taken for a later placeholder.
        s.TelaPedidos = [this](TTipoPedidoIntegracao tipo, const QString& filtro, bool automatico, bool mostra) {
            telas << QStringLiteral("%1|%2|%3|%4")
                         .arg(tipo == TTipoPedidoIntegracao::tpiPedido ? "pedidos" : "agendamentos", filtro,
                              automatico ? "auto" : "manual", mostra ? "mostra" : "oculta");
        };
        s.TelaCancelamento = [this](int v) { telas << QStringLiteral("cancelamento|%1").arg(v); };
        s.TelaErros = [this] { telas << QStringLiteral("erros"); };
        // The flag is written as a digit: "10:1" is sale 10 with entrega true and "15:0" is sale
        // 15 with it false.
        s.ImprimeAgendamento = [this](int v, bool entrega) { impressos << QStringLiteral("%1:%2").arg(v).arg(entrega); };
        dialogs->AllowNotices();
    }

    // Joins title and text in the order the balloons were shown, so one comparison covers content
    // and sequence.
    QStringList titulosBaloes() const {
        QStringList r;
        for (const TBalao& b : menu.Baloes) r << b.Titulo + QStringLiteral(" / ") + b.Texto;
        return r;
    }
    QStringList titulosDialogos() const {
        QStringList r;
        for (const auto& d : dialogs->Modal()) r << d.title;
        return r;
    }

    QStringList paineis, telas, impressos;
};

TEST_F(BombaIntegracao, StorePanelsFollowTheRecordedStateOfEveryPlatformOn) {
    grava("IFOOD", "HABILITA_INTEGRACAO_IFOOD_DISTRIBUIDO", true);
    grava("TAVLIO", "HABILITA_INTEGRACAO_TAVLIO", true);
    // Only Tavlio's state is written as closed, hence its red panel. Platforms that are not
    // switched on get no panel at all.
    grava("TAVLIO", "STATUS_LOJA", false);
    TBombaIntegracao::ExecutaCiclo();
    EXPECT_EQ(paineis, (QStringList{"IFOOD verde", "TAVLIO vermelho"}));
    EXPECT_TRUE(telas.isEmpty());
    EXPECT_TRUE(dialogs->Modal().isEmpty());
}

TEST_F(BombaIntegracao, RefusalOutcomesAndCancellationRequestsOnlyWithIfoodOn) {
    // The two refusal outcomes differ in sit_001 as well: 2 for the sale that was cancelled and 8
    // for the one that was not. The 8 keeps the question of the next test from appearing.
    venda(1, 1, QStringLiteral("IFOOD"), QStringLiteral("status_integracao = 'REJEITADO SUCESSO', sit_001 = 2"));
    venda(2, 1, QStringLiteral("IFOOD"), QStringLiteral("status_integracao = 'REJEITADO ERRO', sit_001 = 8"));
    venda(3, 1, QStringLiteral("IFOOD"), QStringLiteral("status_integracao = 'CANCELAMENTO SOLICITADO'"));
    venda(4, 1, QStringLiteral("IFOOD"), QStringLiteral("status_integracao = 'CANCELAMENTO SOLICITADO'"));
    // This tick runs with iFood off and must leave the rows untouched. The later one can then
    // announce the same sales.
    TBombaIntegracao::ExecutaCiclo();
    EXPECT_TRUE(menu.Baloes.isEmpty());
    EXPECT_TRUE(telas.isEmpty());
    EXPECT_EQ(estado(1), QStringLiteral("REJEITADO SUCESSO"));
    EXPECT_EQ(estado(2), QStringLiteral("REJEITADO ERRO"));

    grava("IFOOD", "HABILITA_INTEGRACAO_IFOOD_DISTRIBUIDO", true);
    TBombaIntegracao::ExecutaCiclo();
    // The "INTEGRADO " prefix is what marks an outcome as announced; without it the next tick
    // would find the sale again.
    EXPECT_EQ(estado(1), QStringLiteral("INTEGRADO REJEITADO SUCESSO"));
    EXPECT_EQ(estado(2), QStringLiteral("INTEGRADO REJEITADO ERRO"));
    EXPECT_EQ(situacao(2), 8);
    EXPECT_TRUE(titulosDialogos().isEmpty());  // status 8: no question
    EXPECT_EQ(titulosBaloes(), (QStringList{"Integração IFOOD / Pedido #1 Cancelado !",
                                            "Integração IFOOD / Pedido #2 não foi Cancelado !",
                                            "Integração IFOOD / Pedido #3 Cliente quer Cancelar !",
                                            "Integração IFOOD / Pedido #4 Cliente quer Cancelar !"}));
    // Balloon 1 is the failed cancellation of sale 2, shown with type 3.
    EXPECT_EQ(menu.Baloes[1].Tipo, 3);
    // Each request opens its own screen, in sale order, unlike new orders, which share one.
    EXPECT_EQ(telas, (QStringList{"cancelamento|3", "cancelamento|4"}));

    // Announced once: the next tick has nothing of them.
    menu.Baloes.clear();
    // The recorded screen answers nothing, so sales 3 and 4 would still be "CANCELAMENTO
    // SOLICITADO" and be announced again. Sales 1 and 2 are left alone: their silence has to come
    // from the pump's own marking.
    exec("UPDATE venda SET status_integracao = 'CANCELAMENTO RECUSADO' WHERE ven_001 IN (3, 4)");
    TBombaIntegracao::ExecutaCiclo();
    EXPECT_TRUE(menu.Baloes.isEmpty());
}

TEST_F(BombaIntegracao, RefusedCancellationAsksWhetherToKeepItCancelledHere) {
    grava("IFOOD", "HABILITA_INTEGRACAO_IFOOD_DISTRIBUIDO", true);
    struct Caso {
        int resposta;
        int situacao;
    };
    // Answer 6 leaves the sale at sit_001 2, cancelled only here; answer 2 moves it to 8.
    for (const Caso c : {Caso{6, 2}, Caso{2, 8}}) {
        SCOPED_TRACE(c.resposta);
        dialogs->Clear();
        exec("DELETE FROM vendaitem; DELETE FROM venda");
        // sit_001 is 2 while iFood refused the cancellation. That disagreement is what raises the
        // question; the earlier test with 8 got only a balloon.
        venda(5, 1, QStringLiteral("IFOOD"),
              QStringLiteral("status_integracao = 'REJEITADO ERRO', sit_001 = 2, referencia_curta = '7788'"));
        // The answer has to be ready before the tick, because the dialog opens and is answered
        // inside it.
        dialogs->Answer(c.resposta);
        TBombaIntegracao::ExecutaCiclo();
        ASSERT_EQ(dialogs->Modal().size(), 1);
        EXPECT_EQ(dialogs->LastTitle(), QStringLiteral("IFOOD RECUSOU SEU CANCELAMENTO !"));
        // The number shown is referencia_curta, 7788, not the sale's own number 5.
        EXPECT_EQ(dialogs->LastText(),
                  QStringLiteral("PEDIDO #7788\r\nDúvidas entrar em contato com o suporte do \"IFOOD\".\r\n\r\n"
                                 "Deseja cancelar esse pedido APENAS no \"ZUNFO\" ?"));
        EXPECT_EQ(situacao(5), c.situacao);
        // Either answer marks the outcome as dealt with, so the question is not put again on the
        // next tick.
        EXPECT_EQ(estado(5), QStringLiteral("INTEGRADO REJEITADO ERRO"));
    }
}

TEST_F(BombaIntegracao, DueScheduledSalesAreAnnouncedMarkedAndPrintedOnce) {
    // Only the iFood key is turned on, yet the ANOTAAI sales below are handled too. The following
    // test has it the other way round.
    grava("IFOOD", "HABILITA_AGENDAMENTO", true);
    TConfigIni::GravaInteger(QStringLiteral("INTEGRACAO_DELIVERY"), QStringLiteral("EMITE_ALERTA_SONORO"), 1);
    const QString base = QStringLiteral("status_integracao = 'INTEGRADO ACEITO', agendamento = 1, agendamento_impresso = 0, "
                                        "ven_024 = 'C', b_taxa_entrega = true, ");
    // now: 2026-01-15 12:00
    venda(10, 1, QStringLiteral("IFOOD"),
          base + QStringLiteral("data_hora_preparo = '2026-01-15 12:00', data_hora_entrega_fim = '2026-01-15 12:40'"));
    // Preparation was due at 11:00, but the delivery window closed at 11:59, one minute before
    // now. The sale is too late to announce.
    venda(11, 1, QStringLiteral("ANOTAAI"),
          base + QStringLiteral("data_hora_preparo = '2026-01-15 11:00', data_hora_entrega_fim = '2026-01-15 11:59'"));
    // One minute too early on the first tick: preparation starts at 12:01.
    venda(12, 1, QStringLiteral("ANOTAAI"),
          base + QStringLiteral("data_hora_preparo = '2026-01-15 12:01', data_hora_entrega_fim = '2026-01-15 13:00'"));
    venda(13, 1, QStringLiteral("ANOTAAI"),
          base + QStringLiteral("data_hora_preparo = '2026-01-15 11:30', data_hora_entrega_fim = '2026-01-15 12:30'"));
    TBombaIntegracao::ExecutaCiclo();
    // Sale 10 is due at exactly 12:00, so the start of the preparation time is inclusive. Sale 13,
    // from 11:30 to 12:30, lies inside its window.
    EXPECT_EQ(impressos, (QStringList{"10:1", "13:1"}));
    EXPECT_EQ(titulosBaloes(), (QStringList{"Agendamento via IFOOD / Iniciar Preparo Pedido #10 !",
                                            "Agendamento via ANOTAAI / Iniciar Preparo Pedido #13 !"}));
    EXPECT_EQ(toques.size(), 2);
    // Each entry joins sale, printed mark and ven_024. The announced sales go from "0C" to "1D"
    // while 11 and 12 keep both values.
    EXPECT_EQ(valor("SELECT string_agg(ven_001 || ':' || agendamento_impresso || ven_024, ',' ORDER BY ven_001) FROM venda")
                  .toString(),
              QStringLiteral("10:1D,11:0C,12:0C,13:1D"));

    // The next tick finds nothing new; the ended window is never announced.
    impressos.clear();
    menu.Baloes.clear();
    // Moves the clock to 12:01, the very minute sale 12 becomes due. The windows of 10 and 13 are
    // still open, so only their mark keeps them from being printed again.
    relogio->Advance(60 * 1000);
    TBombaIntegracao::ExecutaCiclo();
    EXPECT_EQ(impressos, QStringList{"12:1"});
    // At 13:01 every window has ended. The list was not cleared, so finding the single "12:1"
    // means that nothing was added.
    relogio->Advance(60 * 60 * 1000);
    TBombaIntegracao::ExecutaCiclo();
    EXPECT_EQ(impressos, QStringList{"12:1"});
    EXPECT_EQ(valor("SELECT agendamento_impresso FROM venda WHERE ven_001 = 11").toInt(), 0);
}

TEST_F(BombaIntegracao, ScheduledPrintSwitchedOffMarksWithoutPrinting) {
    grava("ANOTAAI", "HABILITA_AGENDAMENTO", true);
    // Printing is switched off for iFood alone, so the two otherwise equal sales differ only by
    // platform.
    grava("IFOOD", "IMPRIME_AGENDAMENTO", false);
    const QString due = QStringLiteral("status_integracao = 'INTEGRADO ACEITO', agendamento = 1, data_hora_preparo = "
                                       "'2026-01-15 11:00', data_hora_entrega_fim = '2026-01-15 13:00'");
    venda(14, 1, QStringLiteral("IFOOD"), due);
    venda(15, 1, QStringLiteral("ANOTAAI"), due);
    TBombaIntegracao::ExecutaCiclo();
    // The 0 is the entrega flag: these sales do not set b_taxa_entrega, unlike those of the test
    // above.
    EXPECT_EQ(impressos, QStringList{"15:0"});
    EXPECT_EQ(menu.Baloes.size(), 2);
    // The mark is set even though nothing was printed. Otherwise sale 14 would be announced on
    // every tick until its window ended.
    EXPECT_EQ(valor("SELECT agendamento_impresso FROM venda WHERE ven_001 = 14").toInt(), 1);
}

TEST_F(BombaIntegracao, ScheduledOrdersOfTodayNeedAnOpenShiftOnEveryTick) {
    grava("IFOOD", "HABILITA_AGENDAMENTO", true);
    // A zero iIDCaixa stands for no open shift. The conversion test below sets it to 1 and gets
    // its sales.
    DadosSessao().iIDCaixa = 0;
    exec("INSERT INTO agendamento (id, integracao, referencia, status_integracao, id_cliente, data_hora_preparo, id_empresa) "
         "VALUES (1, 'IFOOD', 'ag-1', 'PLACED', 1, '2026-01-15 19:00', 1), "
         "(2, 'IFOOD', 'ag-2', 'PLACED', 1, '2026-01-16 19:00', 1)");
    // The warning is not limited to the first time: as long as the shift is closed and an order of
    // today waits, each tick shows it once.
    for (int tick = 0; tick < 2; ++tick) {
        dialogs->Clear();
        TBombaIntegracao::ExecutaCiclo();
        ASSERT_EQ(dialogs->Modal().size(), 1);
        EXPECT_EQ(dialogs->LastTitle(), QStringLiteral("ERRO AO CARREGAR AGENDAMENTOS"));
        EXPECT_EQ(dialogs->LastText(), QString::fromUtf8(TBombaIntegracao::TextoSemCaixa));
    }
    EXPECT_EQ(valor("SELECT count(*) FROM venda").toInt(), 0);
    // The orders stay "PLACED", so they can still be converted by a tick that finds a shift open.
    EXPECT_EQ(valor("SELECT string_agg(status_integracao, ',' ORDER BY id) FROM agendamento").toString(),
              QStringLiteral("PLACED,PLACED"));

    // Tomorrow's order alone asks nothing today.
    exec("DELETE FROM agendamento WHERE id = 1");
    dialogs->Clear();
    TBombaIntegracao::ExecutaCiclo();
    EXPECT_TRUE(dialogs->Modal().isEmpty());
}

TEST_F(BombaIntegracao, TodaysScheduledOrdersBecomeSalesByPlatformAndState) {
    grava("ANOTAAI", "HABILITA_AGENDAMENTO", true);
    Tdm modulo;  // the conversion posts through the main data module
    DadosSessao().iIDCaixa = 1;
    // now: 2026-01-15 12:00
    // Order 5 is company 2's, due today too: it is not this company's sale to make.
    exec("INSERT INTO agendamento (id, integracao, referencia, referencia_curta, status_integracao, id_cliente, "
         "data_hora_preparo, data_hora_entrega_fim, tipo_retirada, total_pedido, id_empresa) VALUES "
         "(1, 'IFOOD', 'ag-1', '1', 'PLACED', 1, '2026-01-15 19:00', '2026-01-15 19:40', 'DELIVERY', 42, 1), "
         "(2, 'ANOTAAI', 'ag-2', '2', 'INTEGRADO ACEITO', 1, '2026-01-15 23:59', '2026-01-16 00:30', 'DELIVERY', 42, 1), "
         "(3, 'IFOOD', 'ag-3', '3', 'PLACED', 1, '2026-01-16 00:00', '2026-01-16 00:40', 'DELIVERY', 42, 1), "
         "(4, 'ANOTAAI', 'ag-4', '4', 'PLACED', 1, '2026-01-15 18:00', '2026-01-15 18:40', 'DELIVERY', 42, 1), "
         "(5, 'IFOOD', 'ag-5', '5', 'PLACED', 1, '2026-01-15 20:00', '2026-01-15 20:40', 'DELIVERY', 42, 2)");
    // Gives every order one item worth 42, the same as its total, including those that must not be
    // converted. A missing item therefore cannot be why an order stays behind.
    exec("INSERT INTO agendamento_item (id_agendamento, item, id_produto, qtde, valor_unitario, valor_total) "
         "SELECT id, 1, 10, 1, 42, 42 FROM agendamento");
    TBombaIntegracao::ExecutaCiclo();
    EXPECT_TRUE(titulosDialogos().isEmpty()) << dialogs->LastText().toStdString();
    // Order 2 at 23:59 still belongs to today, and order 3 at 00:00 already to tomorrow. Order 4
    // is due today but an ANOTAAI order has to be accepted first, and order 5 is another
    // company's.
    EXPECT_EQ(valor("SELECT string_agg(id || ':' || status_integracao, ',' ORDER BY id) FROM agendamento").toString(),
              QStringLiteral("1:INTEGRADO,2:INTEGRADO,3:PLACED,4:PLACED,5:PLACED"));
    // The sale keeps the state its order had: the "PLACED" one arrives with sit_001 10, the
    // accepted one with 8.
    EXPECT_EQ(valor("SELECT string_agg(referencia || ':' || sit_001 || ':' || status_integracao || ':' || agendamento, ',' "
                    "ORDER BY referencia) FROM venda")
                  .toString(),
              QStringLiteral("ag-1:10:PLACED:1,ag-2:8:INTEGRADO ACEITO:1"));
    // The iFood one now waits for acceptance on the incoming-orders screen; the Anota AI one at
    // its time is printed by the pump; the Anota AI order still at "PLACED" waits for acceptance.
    EXPECT_EQ(telas, (QStringList{"pedidos|T|manual|mostra", "agendamentos|T|manual|mostra"}));
}

TEST_F(BombaIntegracao, BlockedCustomersAreRefusedByTheirBlockAndTheOrderKind) {
    grava("INTEGRACAO_DELIVERY", "RECUSA_PEDIDO_AUTOMATICAMENTE", true);
    struct Caso {
        int bloqueio;
        bool entrega;
        const char* plataforma;
        const char* obs;
        QString estado;
        QString motivo;
    };
    // Block 1 refuses pickup and lets delivery through, block 2 does the opposite, and block 3
    // refuses the pickup order here as well. Tavlio's refused state is "RECUSADO" where the others
    // have "REJEITADO". An empty note becomes "PEDIDO RECUSADO", and the note with quotes and a
    // semicolon must reach the sale unaltered.
    const std::vector<Caso> casos = {
        {0, true, "IFOOD", "", "PLACED", ""},
        {1, true, "IFOOD", "só retirada", "PLACED", ""},
        {1, false, "TAVLIO", "só retirada", "RECUSADO", "só retirada"},
        {2, true, "ANOTAAI", "", "REJEITADO", "PEDIDO RECUSADO"},
        {2, false, "ANOTAAI", "x", "PLACED", ""},
        {3, false, "IFOOD", "deve 'R$ 50'; não entregar", "REJEITADO", "deve 'R$ 50'; não entregar"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.bloqueio).arg(c.entrega).arg(QLatin1String(c.plataforma)).toStdString());
        exec("DELETE FROM vendaitem; DELETE FROM venda");
        menu.Baloes.clear();
        // The values are bound rather than written into the SQL, because one of the notes contains
        // quotes and a semicolon.
        QSqlQuery q(db);
        q.prepare(QStringLiteral("UPDATE clientes SET bloqueio_delivery = ?, obs_bloqueio = ? WHERE cli_001 = 1"));
        q.addBindValue(c.bloqueio);
        q.addBindValue(QString::fromUtf8(c.obs));
        ASSERT_TRUE(q.exec());
        pedido(20, QString::fromLatin1(c.plataforma), QStringLiteral("b_taxa_entrega = %1").arg(c.entrega ? "true" : "false"));
        telas.clear();
        TBombaIntegracao::ExecutaCiclo();
        EXPECT_EQ(estado(20), c.estado);
        const bool recusado = c.estado != QLatin1String("PLACED");
        // A refused order ends at sit_001 2; one that passes keeps the 10 it came in with.
        EXPECT_EQ(situacao(20), recusado ? 2 : 10);
        if (recusado) {
            EXPECT_EQ(valor("SELECT codigo_recusa FROM venda WHERE ven_001 = 20").toString(), QStringLiteral("509"));
            EXPECT_EQ(valor("SELECT ven_027 FROM venda WHERE ven_001 = 20").toString(), c.motivo);
            EXPECT_EQ(titulosBaloes(), QStringList{"ZUNFO / Pedido recusado por motivo de bloqueio do cliente !"});
            EXPECT_EQ(menu.Baloes[0].Tipo, 2);
            // The refusal takes effect before the search for new orders in the same tick, so the
            // refused order no longer opens the screen.
            EXPECT_TRUE(telas.isEmpty());
        } else {
            EXPECT_EQ(telas, QStringList{"pedidos|T|manual|mostra"});
        }
    }
}

TEST_F(BombaIntegracao, NewOrdersOpenTheScreenOrAreAcceptedUnseen) {
    TConfigIni::GravaInteger(QStringLiteral("INTEGRACAO_DELIVERY"), QStringLiteral("EMITE_ALERTA_SONORO"), 1);
    pedido(30, QStringLiteral("IFOOD"));
    pedido(31, QStringLiteral("IFOOD"), QStringLiteral("ven_024 = 'C'"));  // not a delivery: not announced alone
    TBombaIntegracao::ExecutaCiclo();
    EXPECT_EQ(telas, QStringList{"pedidos|T|manual|mostra"});
    // The sound is enabled, yet the pump itself plays none when it opens the visible screen.
    EXPECT_TRUE(toques.isEmpty());

    telas.clear();
    // The recorded screen accepted nothing, so the same two orders are still waiting. Only the
    // setting differs between the ticks: the screen is now opened hidden, in automatic mode, with
    // one sound.
    grava("INTEGRACAO_DELIVERY", "ACEITAR_PEDIDO_AUTOMATICAMENTE", true);
    TBombaIntegracao::ExecutaCiclo();
    EXPECT_EQ(telas, QStringList{"pedidos|T|auto|oculta"});
    EXPECT_EQ(toques.size(), 1);

    telas.clear();
    // Leaves only sale 31, the one that is not a delivery, which on its own must open nothing.
    exec("DELETE FROM vendaitem WHERE ven_001 = 30; DELETE FROM venda WHERE ven_001 = 30");
    TBombaIntegracao::ExecutaCiclo();
    EXPECT_TRUE(telas.isEmpty());
}

TEST_F(BombaIntegracao, TavlioFirstOrdersAreForcedToManualAcceptance) {
    grava("TAVLIO", "FORCAR_ACEITE_MANUAL", true);
    grava("INTEGRACAO_DELIVERY", "ACEITAR_PEDIDO_AUTOMATICAMENTE", true);
    cliente(2, QStringLiteral("BRUNO"));
    pedido(40, QStringLiteral("TAVLIO"));
    venda(41, 2, QStringLiteral("TAVLIO"), QStringLiteral("sit_001 = 10, status_integracao = 'PLACED'"));
    // This finished sale gives customer 2 a Tavlio history, so order 41 is not a first one.
    // Customer 1 has none, which makes order 40 the one that needs a person.
    venda(42, 2, QStringLiteral("TAVLIO"), QStringLiteral("sit_001 = 1, status_integracao = 'INTEGRADO FINALIZADO'"));
    pedido(43, QStringLiteral("IFOOD"));
    TBombaIntegracao::ExecutaCiclo();
    // The forced order gets a visible screen of its own, filtered to TAVLIO, and comes before the
    // hidden automatic one. Automatic acceptance stays on for the rest.
    EXPECT_EQ(telas, (QStringList{"pedidos|TAVLIO|manual|mostra", "pedidos|T|auto|oculta"}));
}

TEST_F(BombaIntegracao, ScheduledAnotaAiOrdersAndIntegrationErrorsOpenTheirScreens) {
    // Both rows are "PLACED", but only the ANOTAAI one opens the scheduled orders screen. They
    // have no preparation time, so nothing here depends on the date.
    exec("INSERT INTO agendamento (id, integracao, referencia, status_integracao, id_cliente, id_empresa) VALUES "
         "(1, 'ANOTAAI', 'aa-1', 'PLACED', 1, 1), (2, 'IFOOD', 'if-2', 'PLACED', 1, 1)");
    // The row already seen is ignored. Of the two still pending, only the iFood one gets a
    // balloon, and the errors screen opens once for both.
    exec("INSERT INTO integracao_erro (status, integracao, referencia) VALUES ('ERRO VISUALIZADO', 'TAVLIO', '1'), "
         "('ERRO', 'IFOOD', '2'), ('ERRO', 'WABIZ', '3')");
    TBombaIntegracao::ExecutaCiclo();
    EXPECT_EQ(telas, (QStringList{"agendamentos|T|manual|mostra", "erros"}));
    EXPECT_EQ(titulosBaloes(), QStringList{"ERRO na Integração / Pedido IFOOD não Integrado !"});
    EXPECT_EQ(menu.Baloes[0].Tipo, 3);
}

TEST_F(BombaIntegracao, AnErrorInTheLaterStepsIsShownAndTheNextTickRunsAgain) {
    grava("INTEGRACAO_DELIVERY", "RECUSA_PEDIDO_AUTOMATICAMENTE", true);
    exec("UPDATE clientes SET bloqueio_delivery = 3 WHERE cli_001 = 1");
    pedido(50, QStringLiteral("IFOOD"));
    pedido(51, QStringLiteral("IFOOD"));
    // Makes the balloon fail with the text expected below. The refusal of a blocked customer's
    // order shows a balloon, so the error strikes in the middle of that step.
    menu.Falha = true;
    // The error must not leave the tick; it is turned into a dialog carrying the exception's text.
    EXPECT_NO_THROW(TBombaIntegracao::ExecutaCiclo());
    EXPECT_EQ(titulosDialogos(), QStringList{"ERRO STATUS INTEGRAÇÕES"});
    EXPECT_EQ(dialogs->LastText(), QStringLiteral("balão indisponível"));
    // The failure while handling order 50 ended the step before order 51 was reached, so 51 is
    // still waiting.
    EXPECT_EQ(estado(51), QStringLiteral("PLACED"));

    menu.Falha = false;
    dialogs->Clear();
    TBombaIntegracao::ExecutaCiclo();
    EXPECT_TRUE(dialogs->Modal().isEmpty());
    // Nothing has to be reset after the error: the next tick picks up order 51 from its unchanged
    // state and refuses it.
    EXPECT_EQ(estado(51), QStringLiteral("REJEITADO"));
}

}  // namespace zunfo::test
