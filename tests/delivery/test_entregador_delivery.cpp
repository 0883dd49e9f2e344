// Handing orders to couriers and the grid's stages over the real database: one order
// dispatched or given another courier, the batch by typed or scanned numbers and by ticked
// rows, each guarded by the states the action allows and the logged company; and every
// combination of the grid's status cell.
#include "DeliveryFixture.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "delivery/uEntregadorDelivery.h"
#include "delivery/uGradeDelivery.h"
#include "support/TestDatabase.h"

using namespace zunfo;
using namespace zunfo::delivery;
using test::TestDatabase;

namespace {

// Every test starts from the same people: one customer in each of companies 1 and 2, couriers 30
// and 31 active, 32 inactive, and user 33. Orders are added by each test, so their numbers can
// repeat between tests.
class EntregadorDelivery : public test::DeliveryTest {
protected:
    // A fatal failure or skip raised in the base SetUp only returns from that function. Without
    // this check the inserts below would still run against a database that was not prepared.
    void SetUp() override {
        DeliveryTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        clienteDelivery(1, "ANA", "1");
        clienteDelivery(1, "OUTRA", "2", 0, 4, 2);
        entregador(30, "JOAO");
        entregador(31, "PEDRO");
        entregador(32, "ANTIGO", false);
        // User 33 has sit_001 4 but is not flagged as a courier, so the courier lists must filter
        // on the flag and not just on the status.
        TestDatabase::Exec("INSERT INTO usuarios (usu_001, usu_002, sit_001, b_funcao_entregador) VALUES (33, 'CAIXA', 4, false)");
    }
    // Packs an order's status, courier and integration status into one text parted by bars.
    // COALESCE turns NULL into 0 and "-", so "8|0|-" is an order in process that no courier has
    // taken.
    static QString estado(int venda, int empresa = 1) {
        return campo(venda, "sit_001, COALESCE(id_entregador, 0), COALESCE(status_integracao, '-')", empresa);
    }
};

}  // namespace

TEST_F(EntregadorDelivery, TheCourierListsHoldActiveCouriersOnly) {
    QStringList nomes;
    for (const TEntregador& e : TEntregadorDelivery::doEntregadores(QString())) nomes << e.nome;
    EXPECT_EQ(nomes, (QStringList{"JOAO", "PEDRO"}));
    nomes.clear();
    // The search matches inside the name whatever the case: "ed" finds PEDRO and leaves JOAO out.
    for (const TEntregador& e : TEntregadorDelivery::doEntregadores("ed")) nomes << e.nome;
    EXPECT_EQ(nomes, QStringList{"PEDRO"});
    // The percent sign must be searched as a plain character. Passed on as an SQL wildcard it
    // would match both couriers instead of none.
    EXPECT_TRUE(TEntregadorDelivery::doEntregadores("%").isEmpty());
    nomes.clear();
    // The batch list opens with a prompt under id 0, so that id stands for "nobody chosen", and it
    // puts the courier's number before the name.
    for (const TEntregador& e : TEntregadorDelivery::doEntregadoresLote()) nomes << QStringLiteral("%1=%2").arg(e.id_usuario).arg(e.nome);
    EXPECT_EQ(nomes, (QStringList{"0=CLIQUE AQUI E SELECIONE O MOTOBOY", "30=30 - JOAO", "31=31 - PEDRO"}));
}

TEST_F(EntregadorDelivery, OneOrderLeavesFromProcessOrTransitAndOnlyItsCourierChangesInTransit) {
    produto({1, "1"});
    pedido(10, 8, 1);
    linha(10, 1, 1, 1, 10);
    pedido(10, 8, 1, true, {}, 5, 2);  // the same number in another company
    // Dispatch moves the order from 8 to 6, records the courier and the departure time, and sets
    // the monitor mark on the order and on its item.
    EXPECT_TRUE(TEntregadorDelivery::doDespacha(10, 30, 1));
    EXPECT_EQ(estado(10), "6|30|PRONTO");
    EXPECT_EQ(campo(10, "status_monitor, data_saida IS NOT NULL"), "1|t");
    EXPECT_EQ(TestDatabase::Scalar("SELECT status_monitor FROM vendaitem WHERE ven_001 = 10").toInt(), 1);
    EXPECT_EQ(estado(10, 2), "8|0|-") << "the other company's order stays";

    // An old departure time makes a rewrite visible. With the current time left by the dispatch, a
    // swap that stamped it again could go unnoticed.
    TestDatabase::Exec("UPDATE venda SET data_saida = '2026-01-01 10:00' WHERE ven_001 = 10 AND emp_001 = 1");
    EXPECT_TRUE(TEntregadorDelivery::doTrocaEntregador(10, 31, 1));
    EXPECT_EQ(campo(10, "sit_001, id_entregador, data_saida"), "6|31|2026-01-01 10:00:00") << "status and departure kept";
    // Order 10 of company 2 is still at 8, so the swap has nothing in transit to change there,
    // although company 1's order of that number would qualify.
    EXPECT_FALSE(TEntregadorDelivery::doTrocaEntregador(10, 31, 2)) << "not in transit in company 2";

    // Expected answers by starting status: dispatch accepts 6 and 8, the courier swap accepts 6
    // alone, and the other statuses refuse both.
    const struct {
        int situacao;
        bool despacha, troca;
    } estados[] = {{0, false, false}, {1, false, false}, {2, false, false}, {4, false, false},
                   {6, true, true},   {8, true, false},  {10, false, false}, {13, false, false}};
    for (const auto& e : estados) {
        SCOPED_TRACE(e.situacao);
        TestDatabase::Exec(QStringLiteral("UPDATE venda SET sit_001 = %1, id_entregador = NULL, status_integracao = NULL "
                                          "WHERE ven_001 = 10 AND emp_001 = 1")
                               .arg(e.situacao));
        // The swap is tried before the dispatch because a dispatch moves 8 to 6, a status in which
        // the swap would then be accepted. From 8 the expected pair is therefore refused, then
        // accepted.
        EXPECT_EQ(TEntregadorDelivery::doTrocaEntregador(10, 30, 1), e.troca);
        EXPECT_EQ(TEntregadorDelivery::doDespacha(10, 31, 1), e.despacha);
        // A refusal must leave the row as it was reset above: status 4, for instance, still reads
        // "4|0|-".
        if (!e.despacha)
            EXPECT_EQ(estado(10), QStringLiteral("%1|%2|-").arg(e.situacao).arg(e.troca ? 30 : 0));
    }
}

TEST_F(EntregadorDelivery, TheBatchReadsScannedLinesAndStopsAtTheFirstThatIsNoNumber) {
    // The six orders start in process; three of them are then moved to in transit with courier 31,
    // to status 1 and to status 2, so one batch meets accepted and refused states together.
    for (int id : {101, 102, 103, 104, 105, 106}) pedido(id, 8, 1);
    TestDatabase::Exec("UPDATE venda SET sit_001 = 6, id_entregador = 31 WHERE ven_001 = 104; "
                       "UPDATE venda SET sit_001 = 1 WHERE ven_001 = 105; "
                       "UPDATE venda SET sit_001 = 2 WHERE ven_001 = 106");
    pedido(107, 8, 1, true, {}, 5, 2);  // another company
    pedido(108, 8, 1, false);           // a pick-up may go by number

    // Blanks around the number are dropped and at most ten characters are read. "00000001019" has
    // eleven, so its last 9 is cut and 0000000101 gives 101; "12345678901" gives 1234567890, which
    // still fits a 32-bit int.
    const struct {
        const char* linha;
        int numero;
    } linhas[] = {{"101", 101}, {"0000000101", 101}, {"00000001019", 101}, {" 102 ", 102}, {"12345678901", 1234567890}};
    for (const auto& l : linhas) EXPECT_EQ(TEntregadorDelivery::doNumeroLinha(QString::fromLatin1(l.linha)), l.numero) << l.linha;
    EXPECT_THROW(TEntregadorDelivery::doNumeroLinha("10A"), EConvertError);

    // The count of 4 is 101, 102 (from "00000001029" without its eleventh digit), 104 (in transit,
    // passed from courier 31 to 30) and the pick-up 108. The empty line is skipped, 105 and 106
    // are refused by status, and 107 belongs to company 2.
    EXPECT_EQ(TEntregadorDelivery::doLiberaLinhas({"101", "", "00000001029", "104", "105", "106", "107", "108"}, 30, 1), 4);
    for (int id : {101, 102, 104, 108}) EXPECT_EQ(estado(id), "6|30|PRONTO") << id;
    EXPECT_EQ(estado(105), "1|0|-");
    EXPECT_EQ(estado(106), "2|0|-");
    EXPECT_EQ(campo(107, "sit_001", 2), "8");

    // Lines are handled one at a time and not as one transaction: 103 is dispatched, "X9" throws,
    // and 107 is not reached.
    try {
        TEntregadorDelivery::doLiberaLinhas({"103", "X9", "107"}, 31, 1);
        ADD_FAILURE() << "a line that is no number stops the batch";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("'X9' não é um valor inteiro válido"));
    }
    EXPECT_EQ(estado(103), "6|31|PRONTO") << "the lines before it stay dispatched";

    // The count is padded to two digits, so 3 reads "03". Zero has a sentence of its own that
    // leaves the courier's name out.
    EXPECT_EQ(TEntregadorDelivery::TextoResultadoLote(3, "30 - JOAO"), "Foram liberados 03 Pedidos para o Motoboy 30 - JOAO !");
    EXPECT_EQ(TEntregadorDelivery::TextoResultadoLote(0, "x"), "Não foi liberado nenhum Pedido para Entrega !");
}

TEST_F(EntregadorDelivery, TheBatchGridListsTheCompanysDeliveriesInProcess) {
    pedido(201, 8, 1);
    pedido(202, 8, 1, false);  // pick-up: no fee
    pedido(203, 6, 1);
    pedido(204, 8, 1, true, "IFOOD", 5, 2);
    pedido(205, 8, 1, true, "TAVLIO");
    QStringList linhas;
    // Of the five orders, 202 is left out as a pick-up, 203 because it is already in transit and
    // 204 because it is company 2's. An order created without a platform shows as ZUNFO.
    for (const TPedidoLote& p : TEntregadorDelivery::doPedidosLote(1))
        linhas << QStringLiteral("%1 %2 %3").arg(p.id_venda).arg(p.integracao, p.endereco);
    EXPECT_EQ(linhas, (QStringList{"201 ZUNFO RUA DAS FLORES, 10", "205 TAVLIO RUA DAS FLORES, 10"}));
    // 204 is passed in as if it had been ticked, yet the company guard skips it: two orders are
    // released and it stays at 8.
    EXPECT_EQ(TEntregadorDelivery::doLiberaPedidos({201, 205, 204}, 31, 1), 2);
    EXPECT_EQ(campo(204, "sit_001", 2), "8");
}

// This test needs no fixture, since these functions work on the values handed to them and not on
// database rows.
TEST(GradeDelivery, EveryStatusCombinationHasItsAction) {
    // "EM PREPARO" acts on both kinds of order, "EM TRÂNSITO" on deliveries only and "PRONTO" on
    // pick-ups only. An empty or unknown text does nothing.
    const struct {
        bool retirada;
        const char* status;
        TAcaoGrade acao;
    } casos[] = {
        {false, "EM PREPARO", TAcaoGrade::agEmPreparo}, {true, "EM PREPARO", TAcaoGrade::agEmPreparo},
        {false, "EM TRÂNSITO", TAcaoGrade::agSelecionaEntregador}, {true, "EM TRÂNSITO", TAcaoGrade::agNada},
        {false, "PRONTO", TAcaoGrade::agNada},          {true, "PRONTO", TAcaoGrade::agPronto},
        {false, "", TAcaoGrade::agNada},                {true, "OUTRO", TAcaoGrade::agNada},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TGradeDelivery::doAcaoGrade(c.retirada, QString::fromUtf8(c.status)), c.acao)
            << c.status << (c.retirada ? " pick-up" : " delivery");

    TPedidoDelivery p;
    p.sit_001 = 8;
    EXPECT_EQ(TGradeDelivery::StatusPedido(p), "EM PREPARO");
    p.sit_001 = 6;
    EXPECT_EQ(TGradeDelivery::StatusPedido(p), QString::fromUtf8("EM TRÂNSITO"));
    // Status 6 has two readings: in transit for a delivery and ready for a pick-up. The same
    // record changes its text here without changing its status.
    p.retirada_balcao = "SIM";
    EXPECT_EQ(TGradeDelivery::StatusPedido(p), "PRONTO");
    EXPECT_EQ(TGradeDelivery::TipoPedido(p), "RETIRADA");

    // An empty filter lets every row through. Otherwise the text is looked for in either value,
    // ignoring case, and "%" is again a plain character.
    EXPECT_TRUE(TGradeDelivery::doCombina("ANA MARIA", "1199", ""));
    EXPECT_TRUE(TGradeDelivery::doCombina("ANA MARIA", "1199", "mari"));
    EXPECT_TRUE(TGradeDelivery::doCombina("ANA MARIA", "1199", "19"));
    EXPECT_FALSE(TGradeDelivery::doCombina("ANA MARIA", "1199", "%"));
}

TEST_F(EntregadorDelivery, TheGridsStagesChangeOnlyWhatTheyAllowAndNothingForTheOthers) {
    pedido(301, 8, 1);         // delivery in process
    pedido(302, 8, 1, false);  // pick-up in process
    pedido(303, 6, 1);         // delivery in transit
    TestDatabase::Exec("UPDATE venda SET id_entregador = 30, data_saida = localtimestamp WHERE ven_001 = 303");
    // Reads the order afresh through the grid's own loader at each call, so a test acts on what
    // the grid would show. An id that is not listed is recorded as a failure and yields a blank
    // order.
    const auto grade = [](int id) {
        for (const TPedidoDelivery& p : TControleDeliveryDados::doCarregaPedidosGrade(1))
            if (p.id_venda == id) return p;
        ADD_FAILURE() << id;
        return TPedidoDelivery();
    };
    QList<int> selecionados;
    // Takes the place of the courier screen: it notes which order asked for a courier, then really
    // dispatches it to 31. Its result tells doAlteraStatus whether a courier was chosen.
    const auto seletor = [&](int id) {
        selecionados << id;
        return TEntregadorDelivery::doDespacha(id, 31, 1);
    };
    dialogs.AllowNotices();

    // the "nothing" ones
    EXPECT_EQ(TGradeDelivery::doAlteraStatus(grade(301), "PRONTO", seletor), TResultadoAcao::Desistiu);
    EXPECT_EQ(TGradeDelivery::doAlteraStatus(grade(302), QString::fromUtf8("EM TRÂNSITO"), seletor), TResultadoAcao::Desistiu);
    EXPECT_EQ(estado(301), "8|0|-");
    EXPECT_EQ(estado(302), "8|0|-");
    EXPECT_TRUE(selecionados.isEmpty());

    // a delivery set in transit goes through the courier screen; cancelling it changes nothing
    EXPECT_EQ(TGradeDelivery::doAlteraStatus(grade(301), QString::fromUtf8("EM TRÂNSITO"), [](int) { return false; }),
              TResultadoAcao::Desistiu);
    EXPECT_EQ(estado(301), "8|0|-");
    EXPECT_EQ(TGradeDelivery::doAlteraStatus(grade(301), QString::fromUtf8("EM TRÂNSITO"), seletor), TResultadoAcao::Feito);
    EXPECT_EQ(selecionados, QList<int>{301});
    EXPECT_EQ(estado(301), "6|31|PRONTO");

    // A ready pick-up reaches status 6 by itself. The courier stays 0 and the selector is not
    // called.
    EXPECT_EQ(TGradeDelivery::doAlteraStatus(grade(302), "PRONTO", seletor), TResultadoAcao::Feito);
    EXPECT_EQ(estado(302), "6|0|PRONTO");

    // Going back to preparation must undo the dispatch: courier and departure time are cleared
    // along with the status.
    EXPECT_EQ(TGradeDelivery::doAlteraStatus(grade(303), "EM PREPARO", seletor), TResultadoAcao::Feito);
    EXPECT_EQ(campo(303, "sit_001, id_entregador IS NULL, data_saida IS NULL"), "8|t|t");

    // a stale grid over a finished or cancelled order
    const TPedidoDelivery velho = grade(302);
    // The copy in "velho" was taken while 302 was at status 6. The rows change behind it, as they
    // would when another terminal closes or cancels an order.
    TestDatabase::Exec("UPDATE venda SET sit_001 = 1 WHERE ven_001 = 302; UPDATE venda SET sit_001 = 2 WHERE ven_001 = 303");
    for (const auto& [id, status] : {std::pair{302, "EM PREPARO"}, std::pair{303, "EM PREPARO"}}) {
        // For 303 the copy is that of 301, a delivery still in transit, carrying 303's number. The
        // record passed in therefore allows the action, and only the stored status can refuse it.
        TPedidoDelivery p = id == 302 ? velho : grade(301);
        p.id_venda = id;
        dialogs.Clear();
        EXPECT_EQ(TGradeDelivery::doAlteraStatus(p, QString::fromLatin1(status), seletor), TResultadoAcao::Alterado) << id;
        EXPECT_EQ(dialogs.LastText(), "Este pedido foi alterado em outro terminal !");
    }
    // "PRONTO" takes another path than "EM PREPARO", so the stale copy is tried on it as well.
    // Status 1 must survive both attempts.
    TPedidoDelivery retirada = velho;
    dialogs.Clear();
    EXPECT_EQ(TGradeDelivery::doAlteraStatus(retirada, "PRONTO", seletor), TResultadoAcao::Alterado);
    EXPECT_EQ(campo(302, "sit_001"), "1");
    EXPECT_EQ(campo(303, "sit_001"), "2");
}

TEST_F(EntregadorDelivery, TheScheduledPageListsTheMarketplaceOrdersNotYetSales) {
    // The status that counts as open depends on the marketplace: PLACED for IFOOD, INTEGRADO
    // ACEITO for ANOTAAI. A3 and A4 carry statuses that do not qualify on theirs, and A5 belongs
    // to company 2.
    TestDatabase::Exec(
        "INSERT INTO agendamento (id, referencia_curta, integracao, status_integracao, id_cliente, data_hora_preparo, "
        "retirada, total_pedido, id_empresa) VALUES "
        "(1, 'A1', 'IFOOD', 'PLACED', 1, '2026-01-01 12:00', false, 50, 1), "
        "(2, 'A2', 'ANOTAAI', 'INTEGRADO ACEITO', 1, '2026-01-01 11:00', true, 30, 1), "
        "(3, 'A3', 'IFOOD', 'INTEGRADO', 1, '2026-01-01 10:00', false, 10, 1), "
        "(4, 'A4', 'ANOTAAI', 'PLACED', 1, '2026-01-01 10:00', false, 10, 1), "
        // Company 2's own order for its customer 1 is not on this company's grid.
        "(5, 'A5', 'IFOOD', 'PLACED', 1, '2026-01-01 09:00', false, 20, 2); "
        "INSERT INTO agendamento_item (id_agendamento, item, descricao_integracao, qtde, valor_unitario, valor_total) VALUES "
        "(1, 2, 'REFRI', 1, 8, 8), (1, 1, 'PIZZA', 1, 42, 42), (5, 1, 'SUCO', 1, 20, 20)");
    QStringList refs;
    for (const TAgendamentoAberto& a : TGradeDelivery::doAgendamentos()) refs << a.referencia_curta + ":" + a.retirada_balcao;
    // Sorted by preparation time: A2 at 11:00 comes before A1 at 12:00, although it was inserted
    // later.
    EXPECT_EQ(refs, (QStringList{"A2:RETIRADA", "A1:ENTREGA"}));
    QStringList itens;
    for (const TItemAgendamento& i : TGradeDelivery::doItensAgendamento(1)) itens << i.descricao_integracao;
    // The items were inserted as 2 then 1, so this order shows sorting by item number and not by
    // insertion.
    EXPECT_EQ(itens, (QStringList{"PIZZA", "REFRI"}));
    EXPECT_TRUE(TGradeDelivery::doItensAgendamento(5).isEmpty()) << "company 2's order";
}
