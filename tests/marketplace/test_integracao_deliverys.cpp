// Accepting, printing and rejecting incoming marketplace orders, on the real database with the
// scripted dialogs; the copies are recorded instead of printed.
#include "IntegracaoDeliverysTeste.h"

#include "core/uConfigIni.h"
#include "core/uConfiguracaoXML.h"
#include "core/uServicosMenu.h"

namespace zunfo::test {

namespace {

using D = TIntegracaoDeliverysDados;

// Writes through TConfigIni, while estacao below goes to another file. A test calls both before
// the acceptance whose printing depends on them.
void grava(const char* secao, const char* chave, bool valor) {
    TConfigIni::GravaBoolean(QString::fromLatin1(secao), QString::fromLatin1(chave), valor);
}

// Stored in the file that TServicosMenu::ArquivoCFG() names, under a key with no section. The
// print routing test sets its two kitchen options this way.
void estacao(const char* chave, bool valor) {
    GravaBooleanXML(QString::fromLatin1(chave), valor, TServicosMenu::ArquivoCFG());
}

// The list of orders of every platform, on the first row.
D carrega() {
    // Each call gives a separate object holding the rows as they stood at its own doCarrega. The
    // test with two stations relies on this to hold two lists of the same order.
    D d;
    d.doCarrega(QStringLiteral("T"));
    return d;
}

}  // namespace

class AceitePedido : public IntegracaoDeliverysTeste {};

// The sales go in as 3, 1, 2, 4, 5 and come out as 1, 2, 3, so the list is ordered by key. Sale 4
// drops out for its sit_001 of 8 and sale 5 for its state REJEITADO, while sale 2 stays although
// its state already reads INTEGRADO ACEITO. Codigo carries its own "#": the long reference for
// TAVLIO, a short number for IFOOD.
TEST_F(AceitePedido, ListsOnlyOrdersAwaitingAcceptanceOfThePlatformWithTheirCode) {
    pedido(3, QStringLiteral("IFOOD"));
    pedido(1, QStringLiteral("TAVLIO"));
    pedido(2, QStringLiteral("IFOOD"), QStringLiteral("status_integracao = 'INTEGRADO ACEITO'"));
    pedido(4, QStringLiteral("IFOOD"), QStringLiteral("sit_001 = 8"));
    pedido(5, QStringLiteral("IFOOD"), QStringLiteral("status_integracao = 'REJEITADO'"));
    D d = carrega();
    QStringList codigos;
    for (const auto& p : d.Lista()) codigos << QString::number(p.Id) + p.Codigo;
    EXPECT_EQ(codigos, (QStringList{"1#ref-1", "2#2", "3#3"}));
    // Loading again on the same object replaces the list instead of adding to it: three rows
    // become the single TAVLIO one.
    d.doCarrega(QStringLiteral("TAVLIO"));
    ASSERT_EQ(d.Lista().size(), 1);
    EXPECT_EQ(d.Lista().first().Id, 1);
}

TEST_F(AceitePedido, PrintRoutingFollowsEverySetting) {
    // The cases fill this struct by position, so a field added or moved here shifts the meaning of
    // the values in each row.
    struct Caso {
        const char* nome;
        // In order: cashier copy on, kitchen copy on, print without asking, kitchen copy for table
        // orders, ESC/POS printer available, and the two station options for the kitchen.
        bool caixa, cozinha, automatico, mesa, escpos, pedidoCozinha, ingredientes;
        const char* canal;
        const char* retirada;
        // Answers are used up in the order the questions appear. 6 is yes and 2 is no, so {6, 2}
        // prints the cashier copy and skips the kitchen one.
        std::vector<int> respostas;
        // A copy is recorded as kind:sale:number. "caixa-escpos:7:5" is sale 7 with the 5 set
        // under IMPRESSAO/CAIXA; the kitchen's ESC/POS copy carries the 9 from IMPRESSAO/DELIVERY,
        // and the report, graphic and production copies end in 0.
        QStringList vias;
        QStringList perguntas;
    };
    const QString qCaixa = QStringLiteral("Deseja Imprimir o Pedido no CAIXA ?");
    const QString qCozinha = QStringLiteral("Deseja Imprimir o Pedido na COZINHA ?");
    // The table rows show the precedence. On channel C the cashier copy is neither printed nor
    // asked about, even with its setting on, and the kitchen copy also needs the table key. With
    // the ingredients option on, the kitchen gets a second copy: producao-escpos beside ESC/POS,
    // cozinha-grafica beside the report.
    const std::vector<Caso> casos = {
        {"caixa automático ESC/POS", true, false, true, false, true, false, false, "D", "DELIVERY", {},
         {"caixa-escpos:7:5"}, {}},
        {"caixa automático gráfico", true, false, true, false, false, false, false, "D", "TAKEOUT", {},
         {"caixa-relatorio:7:0"}, {}},
        {"as duas vias perguntadas, sim e não", true, true, false, false, true, true, false, "D", "DELIVERY", {6, 2},
         {"caixa-escpos:7:5"}, {qCaixa, qCozinha}},
        {"as duas vias perguntadas, não e não", true, true, false, false, true, true, true, "D", "DELIVERY", {2, 2}, {},
         {qCaixa, qCozinha}},
        {"cozinha ESC/POS com departamentos", false, true, true, false, true, true, true, "D", "DELIVERY", {},
         {"cozinha-escpos:7:9", "producao-escpos:7:0"}, {}},
        {"cozinha gráfica", false, true, true, false, false, true, true, "D", "DELIVERY", {},
         {"cozinha-relatorio:7:0", "cozinha-grafica:7:0"}, {}},
        {"na mesa só a cozinha", true, true, true, true, true, true, false, "C", "INDOOR", {}, {"cozinha-escpos:7:9"}, {}},
        {"na mesa sem a chave da mesa", true, true, true, false, true, true, false, "C", "INDOOR", {}, {}, {}},
        {"na mesa perguntada", true, true, false, true, false, true, false, "C", "INDOOR", {6}, {"cozinha-relatorio:7:0"},
         {qCozinha}},
    };
    // The cases share one fixture and reuse sale 7, so tables, recorded copies and dialogs are
    // emptied first. Otherwise the copies of one case would show up in the comparison of the next.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        cliente(1, QStringLiteral("ANA"));
        vias.clear();
        dialogs->Clear();
        grava("INTEGRACAO_DELIVERY", "IMPRIME_VIA_CAIXA", c.caixa);
        grava("INTEGRACAO_DELIVERY", "IMPRIME_VIA_COZINHA", c.cozinha);
        grava("INTEGRACAO_DELIVERY", "IMPRIME_AUTOMATICAMENTE", c.automatico);
        grava("IFOOD", "IMPRIME_COZINHA_PEDIDO_MESA", c.mesa);
        // The two numbers differ on purpose of the check: 5 or 9 at the end of a recorded copy
        // tells which of the two settings was used.
        TConfigIni::GravaInteger(QStringLiteral("IMPRESSAO"), QStringLiteral("CAIXA"), 5);
        TConfigIni::GravaInteger(QStringLiteral("IMPRESSAO"), QStringLiteral("DELIVERY"), 9);
        estacao("IMPRIMI_PEDIDO_COZINHA", c.pedidoCozinha);
        estacao("CKIMPRIMIRINGREDIENTESCOZINHADELIVERY", c.ingredientes);
        escpos = c.escpos;
        pedido(7, QStringLiteral("IFOOD"),
               QStringLiteral("ven_024 = '%1', tipo_retirada = '%2'").arg(QLatin1String(c.canal), QLatin1String(c.retirada)));
        // Answers must be queued before the acceptance, because the questions are raised and
        // answered inside that call.
        for (int r : c.respostas) dialogs->Answer(r);
        D d = carrega();
        d.doProcessaAceite(true);
        // These two checks hold for every case, including the one where both questions get a no:
        // declining the copies does not undo the acceptance.
        EXPECT_EQ(estado(7), QStringLiteral("ACEITO"));
        EXPECT_EQ(situacao(7), 8);
        EXPECT_EQ(vias, c.vias);
        QStringList perguntas;
        for (const auto& m : dialogs->Modal()) perguntas << m.text;
        EXPECT_EQ(perguntas, c.perguntas);
        EXPECT_TRUE(d.IsVazia());
    }
}

// Due is judged by data_hora_preparo against the test clock. Sale 20 is prepared the next day at
// 11:00, so it is accepted with a balloon and no copy; sale 21 was due at 11:30, half an hour
// before now, and prints at once.
TEST_F(AceitePedido, ScheduledSaleIsPrintedOnlyWhenDueAndOnlyOnce) {
    grava("INTEGRACAO_DELIVERY", "IMPRIME_VIA_CAIXA", true);
    grava("INTEGRACAO_DELIVERY", "IMPRIME_AUTOMATICAMENTE", true);
    // now is 2026-01-15 12:00
    pedido(20, QStringLiteral("IFOOD"),
           QStringLiteral("agendamento = 1, data_hora_preparo = '2026-01-16 11:00', data_hora_entrega_fim = '2026-01-16 12:00'"));
    pedido(21, QStringLiteral("IFOOD"),
           QStringLiteral("agendamento = 1, ven_024 = 'C', data_hora_preparo = '2026-01-15 11:30', "
                          "data_hora_entrega_fim = '2026-01-15 12:30'"));
    D d = carrega();
    d.doProcessaAceite(false);  // 20: tomorrow
    EXPECT_EQ(situacao(20), 8);
    EXPECT_TRUE(vias.isEmpty());
    ASSERT_EQ(menu.Baloes.size(), 1);
    EXPECT_EQ(menu.Baloes[0].Titulo, QStringLiteral("Integração IFOOD"));
    EXPECT_EQ(menu.Baloes[0].Texto, QStringLiteral("O Pedido ainda não será Impresso !"));
    EXPECT_EQ(valor("SELECT agendamento_impresso FROM venda WHERE ven_001 = 20").toInt(), 0);

    // No reload is needed between the calls: the accepted sale 20 has left the list, so the
    // current row is now 21.
    d.doProcessaAceite(false);  // 21: due
    EXPECT_EQ(vias, QStringList{"caixa-relatorio:21:0"});
    // "1D" packs two results: agendamento_impresso is now 1, and the channel, inserted as C, has
    // become D.
    EXPECT_EQ(valor("SELECT agendamento_impresso || ven_024 FROM venda WHERE ven_001 = 21").toString(), QStringLiteral("1D"));

    // The monitor answers the platform; the pump's due prints leave it alone.
    exec("UPDATE venda SET status_integracao = 'INTEGRADO ACEITO' WHERE ven_001 = 21");
    int impressoes = 0;
    // Counts what the pump would print. Sale 21 is left out because it is already marked as
    // printed, and sale 20 is not due yet.
    TBombaIntegracao::Servicos().ImprimeAgendamento = [&](int, bool) { ++impressoes; };
    TBombaIntegracao::doImprimeAgendamentos(TConfigBomba::Le());
    EXPECT_EQ(impressoes, 0);
}

TEST_F(AceitePedido, IfoodOrderCancelledMeanwhileIsNotAccepted) {
    grava("INTEGRACAO_DELIVERY", "IMPRIME_VIA_CAIXA", true);
    grava("INTEGRACAO_DELIVERY", "IMPRIME_AUTOMATICAMENTE", true);
    pedido(30, QStringLiteral("IFOOD"));
    D d = carrega();
    // Changed behind the loaded list, which still shows the order as waiting. The test passes only
    // if the acceptance looks at the database again before it writes.
    exec("UPDATE venda SET sit_001 = 2 WHERE ven_001 = 30");
    dialogs->AllowNotices();
    d.doProcessaAceite(true);
    EXPECT_EQ(dialogs->LastTitle(), QStringLiteral("ALERTA"));
    EXPECT_EQ(dialogs->LastText(), QStringLiteral("O Pedido #30 foi Cancelado pelo IFOOD !"));
    EXPECT_EQ(estado(30), QStringLiteral("PLACED"));
    // The 2 written by the cancellation survives; an acceptance that trusted the list would have
    // turned it into 8.
    EXPECT_EQ(situacao(30), 2);
    EXPECT_TRUE(vias.isEmpty());
}

TEST_F(AceitePedido, FailingStateWriteChangesNothingAndPrintsNothing) {
    grava("INTEGRACAO_DELIVERY", "IMPRIME_VIA_CAIXA", true);
    grava("INTEGRACAO_DELIVERY", "IMPRIME_AUTOMATICAMENTE", true);
    pedido(31, QStringLiteral("TAVLIO"));
    // Makes the write for sale 31 fail with "gravação recusada", the text that the error dialog
    // must pass on to the operator.
    falhaGravacao(31);
    dialogs->AllowNotices();
    D d = carrega();
    d.doProcessaAceite(true);
    EXPECT_EQ(dialogs->LastTitle(), QStringLiteral("ERRO AO ATUALIZAR PEDIDO"));
    EXPECT_TRUE(dialogs->LastText().contains(QStringLiteral("gravação recusada")));
    EXPECT_EQ(estado(31), QStringLiteral("PLACED"));
    EXPECT_EQ(situacao(31), 10);
    EXPECT_TRUE(vias.isEmpty());
    // The refused order stays listed, so the operator can try again without loading.
    EXPECT_FALSE(d.IsVazia());
}

TEST_F(AceitePedido, TwoStationsAcceptingOneOrderPrintItOnce) {
    grava("INTEGRACAO_DELIVERY", "IMPRIME_VIA_CAIXA", true);
    grava("INTEGRACAO_DELIVERY", "IMPRIME_AUTOMATICAMENTE", true);
    pedido(32, QStringLiteral("ANOTAAI"));
    // Both lists are loaded before either station accepts, so the second still holds order 32 when
    // its turn comes. Its acceptance must notice the state already written and print nothing.
    D estacao1 = carrega();
    D estacao2 = carrega();
    estacao1.doProcessaAceite(false);
    estacao2.doProcessaAceite(false);
    EXPECT_EQ(vias, QStringList{"caixa-relatorio:32:0"});
    EXPECT_EQ(estado(32), QStringLiteral("ACEITO"));
}

TEST_F(AceitePedido, DeliveryMuchIsAnsweredOffTheScreenThreadAndItsFailureOnlyWarns) {
    grava("INTEGRACAO_DELIVERY", "IMPRIME_VIA_CAIXA", true);
    grava("INTEGRACAO_DELIVERY", "IMPRIME_AUTOMATICAMENTE", true);
    pedido(33, QStringLiteral("DELIVERYMUCH"));
    pedido(34, QStringLiteral("DELIVERYMUCH"));
    D d = carrega();
    d.doProcessaAceite(true);
    // Accepting one order makes two calls in this order, and ForaDaTela reports that they ran
    // outside the screen thread.
    EXPECT_EQ(dm->Chamadas, (QStringList{"loop", "telefones"}));
    EXPECT_TRUE(dm->ForaDaTela);
    EXPECT_TRUE(menu.Baloes.isEmpty());

    // From here the platform call fails. Order 34 is still accepted and printed, since the failure
    // arrives as a balloon and not as an error that stops the acceptance.
    dm->FalhaAceite = true;
    d.doProcessaAceite(true);
    ASSERT_EQ(menu.Baloes.size(), 1);
    EXPECT_EQ(menu.Baloes[0].Titulo, QStringLiteral("Integração DELIVERYMUCH"));
    EXPECT_EQ(menu.Baloes[0].Texto, QStringLiteral("Erro ao atualizar Telefone do cliente !"));
    EXPECT_EQ(menu.Baloes[0].Tipo, 3);
    EXPECT_EQ(estado(34), QStringLiteral("ACEITO"));
    EXPECT_EQ(vias, (QStringList{"caixa-relatorio:33:0", "caixa-relatorio:34:0"}));
}

TEST_F(AceitePedido, AutomaticAcceptanceTakesEveryListedOrderOnceInOrder) {
    grava("INTEGRACAO_DELIVERY", "IMPRIME_VIA_CAIXA", true);
    grava("INTEGRACAO_DELIVERY", "IMPRIME_AUTOMATICAMENTE", true);
    pedido(43, QStringLiteral("IFOOD"));
    pedido(41, QStringLiteral("TAVLIO"));
    pedido(42, QStringLiteral("ANOTAAI"));
    D d = carrega();
    // Works through the loaded list by key, whatever the order of insertion or the platform: 43,
    // 41, 42 go in and 41, 42, 43 are printed.
    d.doAceiteAutomatico();
    EXPECT_EQ(vias, (QStringList{"caixa-relatorio:41:0", "caixa-relatorio:42:0", "caixa-relatorio:43:0"}));
    EXPECT_TRUE(d.IsVazia());

    // An order whose write keeps failing is tried once in the pass, and the pass ends.
    vias.clear();
    pedido(51, QStringLiteral("IFOOD"));
    pedido(52, QStringLiteral("IFOOD"));
    falhaGravacao(51);
    dialogs->AllowNotices();
    // Orders 51 and 52 were inserted after the first load, so they must be loaded before the
    // second pass can see them.
    d.doCarrega(QStringLiteral("T"));
    d.doAceiteAutomatico();
    EXPECT_EQ(vias, QStringList{"caixa-relatorio:52:0"});
    EXPECT_EQ(estado(51), QStringLiteral("PLACED"));
    ASSERT_EQ(d.Lista().size(), 1);
    int erros = 0;
    // Each comparison adds 0 or 1, giving the number of error dialogs. A pass that kept retrying
    // order 51 would show more than one, or not end.
    for (const auto& m : dialogs->Modal()) erros += m.title == QStringLiteral("ERRO AO ATUALIZAR PEDIDO");
    EXPECT_EQ(erros, 1);
}

class RejeitaPedido : public IntegracaoDeliverysTeste {};

TEST_F(RejeitaPedido, IfoodGoesThroughThePickerOfRefusalReasons) {
    pedido(60, QStringLiteral("IFOOD"));
    D d = carrega();
    dialogs->Answer(6);
    // An empty motivo stands for leaving the picker without a choice. The rejection was confirmed
    // with 6, yet without a reason nothing is written.
    motivo.reset();
    d.doRejeitaPedido();
    EXPECT_EQ(prefixos, QStringList{"5"});
    EXPECT_EQ(estado(60), QStringLiteral("PLACED"));
    EXPECT_EQ(situacao(60), 10);

    // Quotes, a backslash, a semicolon and an accent must reach ven_027 unchanged. Unlike the
    // justification of the other platforms, this text is not turned to upper case.
    const QString digitado = QStringLiteral("acabou o 'queijo' \\ volte; amanhã");
    motivo = TMotivoEscolhido{QStringLiteral("503"), digitado};
    dialogs->Answer(6);
    d.doRejeitaPedido();
    // Joins the columns so that one comparison covers the whole write. In SQL a null part makes
    // the entire string null, so a column left unfilled also fails the check.
    EXPECT_EQ(valor("SELECT status_integracao || '|' || sit_001 || '|' || codigo_recusa || '|' || usu_001_2 || '|' || "
                    "(dat_001_2 IS NOT NULL) FROM venda WHERE ven_001 = 60")
                  .toString(),
              QStringLiteral("REJEITADO|2|503|3|true"));
    EXPECT_EQ(valor("SELECT ven_027 FROM venda WHERE ven_001 = 60").toString(), digitado);
    EXPECT_TRUE(d.IsVazia());
}

// A refusal is stored only when the first field of the answer is 1 and the text is not empty; {2,
// 0, texto} and an empty text leave PLACED. DELIVERYMUCH is told first, with the text as typed: on
// 200 the upper-case text is stored, on 500 nothing is written and a dialog titled ERRO appears.
TEST_F(RejeitaPedido, OtherPlatformsAskForAJustificationAndStoreItInUpperCase) {
    struct Caso {
        const char* plataforma;
        int status;
        TRespostaJustificativa resposta;
        QString estado;
        QString ven027;
        QStringList chamadas;
        QString titulo;
    };
    const QString texto = QStringLiteral("sem \"motoboy\" 'hoje'; c:\\fila");
    const std::vector<Caso> casos = {
        {"TAVLIO", 200, {1, 0, texto}, "RECUSADO", texto.toUpper(), {}, {}},
        {"WABIZ", 200, {2, 0, texto}, "PLACED", {}, {}, {}},
        {"ANOTAAI", 200, {1, 0, QString()}, "PLACED", {}, {}, {}},
        {"DELIVERYMUCH", 200, {1, 0, texto}, "INTEGRADO REJEITADO", texto.toUpper(), {"recusa|ref-70|" + texto}, {}},
        {"DELIVERYMUCH", 500, {1, 0, texto}, "PLACED", {}, {"recusa|ref-70|" + texto}, "ERRO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.plataforma)).arg(c.status).toStdString());
        limpa();
        cliente(1, QStringLiteral("ANA"));
        dm->Chamadas.clear();
        // Starts as true because three of the five cases make no platform call, yet the check
        // after the rejection expects true in all of them.
        dm->ForaDaTela = true;
        dm->StatusRecusa = c.status;
        dialogs->Clear();
        dialogs->AllowNotices();
        pedido(70, QString::fromLatin1(c.plataforma));
        justificativa = c.resposta;
        D d = carrega();
        dialogs->Answer(6);
        d.doRejeitaPedido();
        EXPECT_EQ(estado(70), c.estado);
        EXPECT_EQ(valor("SELECT COALESCE(ven_027, '') FROM venda WHERE ven_001 = 70").toString(), c.ven027);
        // Follows from the expected text: a case that stores a justification ends in 2, and one
        // that stores nothing keeps the 10 of a waiting order.
        EXPECT_EQ(situacao(70), c.ven027.isEmpty() ? 10 : 2);
        EXPECT_EQ(dm->Chamadas, c.chamadas);
        EXPECT_TRUE(dm->ForaDaTela);
        if (!c.titulo.isEmpty()) EXPECT_EQ(dialogs->LastTitle(), c.titulo);
    }
}

TEST_F(RejeitaPedido, NoToTheQuestionWritesNothing) {
    pedido(61, QStringLiteral("TAVLIO"));
    // A valid justification is ready, so the order can stay PLACED only because of the no (7)
    // given to the question.
    justificativa = {1, 0, QStringLiteral("X")};
    D d = carrega();
    dialogs->Answer(7);
    d.doRejeitaPedido();
    EXPECT_EQ(dialogs->LastText(), QStringLiteral("Deseja mesmo REJEITAR esse Pedido ?"));
    EXPECT_EQ(estado(61), QStringLiteral("PLACED"));
}

class AgendamentoAnotaAi : public IntegracaoDeliverysTeste {
protected:
    // Inserts into agendamento, not venda. The id serves three times: id 2 gets reference a-2 and
    // short reference 2.
    void agendamento(int id) {
        exec(QStringLiteral("INSERT INTO agendamento (id, integracao, referencia, referencia_curta, status_integracao, "
                            "id_cliente, total_pedido, data_hora_pedido, tipo_retirada, id_empresa) VALUES (%1, 'ANOTAAI', "
                            "'a-%1', '%1', 'PLACED', 1, 30, '2026-01-15 11:00', 'DELIVERY', 1)")
                 .arg(id));
    }
    // COALESCE keeps the state readable while observacao is null; without it the joined string
    // would be null and read as empty.
    static QString estadoAgendamento(int id) {
        return valor(QStringLiteral("SELECT status_integracao || '|' || COALESCE(observacao, '') FROM agendamento WHERE id = %1")
                         .arg(id))
            .toString();
    }
};

TEST_F(AgendamentoAnotaAi, AcceptAndRejectWriteTheScheduledRow) {
    agendamento(1);
    agendamento(2);
    D d;
    // Set before doCarrega, so that the load reads the scheduled orders and not the sales.
    d.FTipoPedido = TTipoPedidoIntegracao::tpiAgendamento;
    d.doCarrega(QStringLiteral("T"));
    ASSERT_EQ(d.Lista().size(), 2);
    d.doAceitaAgendamento();
    EXPECT_EQ(estadoAgendamento(1), QStringLiteral("ACEITO|"));
    ASSERT_EQ(menu.Baloes.size(), 1);
    EXPECT_EQ(menu.Baloes[0].Texto, QStringLiteral("O Pedido ainda não será Impresso !"));

    justificativa = {1, 0, QStringLiteral("fora da área")};
    dialogs->Answer(6);
    // Acts on row 2, which became current when row 1 was accepted and left the list. The stored
    // reason is in upper case, accent included.
    d.doRejeitaAgendamento();
    EXPECT_EQ(estadoAgendamento(2), QStringLiteral("RECUSADO|FORA DA ÁREA"));
    EXPECT_TRUE(d.IsVazia());
}

}  // namespace zunfo::test
