// The delivery board's rules over the real database: the state words of every action and
// platform, the list, the counters and the filter, the customer search and the checks before a
// new order, the scheduled order's departure time on the program's clock, the pick-up ready,
// and the cancellation with its justification, its rights and a board that is behind another
// station.
#include "DeliveryFixture.h"

#include "core/Dialog.Sistema.h"
#include "core/uServicosMenu.h"
#include "delivery/uControleDeliveryDados.h"
#include "support/FakeClock.h"
#include "support/TestDatabase.h"

using namespace zunfo;
using namespace zunfo::delivery;
using test::TestDatabase;

namespace {

class ControleDelivery : public test::DeliveryTest {
protected:
    // Takes the order from the list as the board would hold it. The result is a copy, so later
    // updates in the database leave it behind, which the tests of stale orders rely on. If the
    // order is missing the test is marked as failed but goes on with an empty one.
    static TPedidoDelivery linhaDoQuadro(int id, int situacao) {
        for (const TPedidoDelivery& p : TControleDeliveryDados::doCarregaPedidos(1, situacao))
            if (p.id_venda == id) return p;
        ADD_FAILURE() << "order " << id << " not on the board in " << situacao;
        return {};
    }
};

// The supervisor confirmation while it lives: grants as `resposta` (0 refuses).
class Supervisor : public IMenuTela {
public:
    // Registers itself as the global menu screen and leaves none registered when it goes, so it
    // must live as long as the actions that may ask for a confirmation.
    Supervisor() { SetMenuTela(this); }
    ~Supervisor() override { SetMenuTela(nullptr); }
    // Notes which right was asked for, then hands resposta back as the id of whoever confirmed;
    // anything not above 0 is a refusal.
    bool PedeConfirmacao(const QString& campo, const QString&, int& id) override {
        campos << campo;
        id = resposta;
        return resposta > 0;
    }
    void AbreCaixa() override {}
    void EmiteNotificacao(const QString&, const QString&, int) override {}
    void FechaNotificacao() override {}
    QStringList campos;
    int resposta = 0;
};

}  // namespace

TEST(EstadosDelivery, EveryActionStartsOnlyFromItsStatesAndWritesItsWord) {
    using A = TAcaoDelivery;
    // The destination -1 of the courier exchange means that the action changes no state.
    const struct {
        A acao;
        QList<int> permitidas;
        int destino;
    } acoes[] = {
        {A::adProntoRetirada, {8}, 6}, {A::adDespacho, {8, 6}, 6},     {A::adDespachoLote, {8, 6}, 6},
        {A::adTrocaEntregador, {6}, -1}, {A::adCancelamento, {8, 6, 13}, 2}, {A::adVoltaPreparo, {8, 6}, 8},
    };
    for (const auto& a : acoes) {
        SCOPED_TRACE(static_cast<int>(a.acao));
        // Every action is tried against the same nine states, so one that is allowed too widely
        // fails just like one that is refused wrongly.
        for (int s : {0, 1, 2, 4, 6, 8, 10, 13, 19})
            EXPECT_EQ(TEstadosDelivery::IsPermitida(a.acao, s), a.permitidas.contains(s)) << s;
        EXPECT_EQ(TEstadosDelivery::SituacaoDestino(a.acao), a.destino);
    }
    EXPECT_EQ(TEstadosDelivery::PalavraDespacho(), "PRONTO");

    // IFOOD is the one platform here whose answer depends on the state: in 8 it asks for a reason
    // and writes REJEITADO, in 6 it asks for none, writes INTEGRADO REJEITADO and counts as
    // internal only. An empty platform and ZUNFO give the same word.
    const struct {
        const char* integracao;
        int situacao;
        const char* palavra;
        bool motivo, interno;
    } cancelamentos[] = {
        {"", 8, "RECUSADO", false, false},          {"", 6, "RECUSADO", false, false},
        {"", 13, "RECUSADO", false, false},         {"ZUNFO", 8, "RECUSADO", false, false},
        {"DELIVERYMUCH", 8, "REJEITADO", false, false}, {"DELIVERYMUCH", 6, "REJEITADO", false, false},
        {"TAVLIO", 8, "RECUSADO", false, false},    {"ANOTAAI", 6, "RECUSADO", false, false},
        {"WABIZ", 8, "RECUSADO", false, false},     {"IFOOD", 8, "REJEITADO", true, false},
        {"IFOOD", 6, "INTEGRADO REJEITADO", false, true},
    };
    for (const auto& c : cancelamentos) {
        SCOPED_TRACE(std::string(c.integracao) + " " + std::to_string(c.situacao));
        const QString integracao = QString::fromLatin1(c.integracao);
        EXPECT_EQ(TEstadosDelivery::PalavraCancelamento(integracao, c.situacao), QString::fromLatin1(c.palavra));
        EXPECT_EQ(TEstadosDelivery::IsPedeMotivoIntegracao(integracao, c.situacao), c.motivo);
        EXPECT_EQ(TEstadosDelivery::IsCancelamentoSomenteInterno(integracao, c.situacao), c.interno);
    }

    const struct {
        int situacao;
        const char* palavra;
    } abertas[] = {{6, "Em Trânsito"}, {8, "Em Processo"}, {13, "Em Preenchimento"}, {19, "Agendada"}, {4, "ativa"}};
    for (const auto& a : abertas) EXPECT_EQ(TEstadosDelivery::PalavraVendaAberta(a.situacao), QString::fromUtf8(a.palavra));

    // The flag changes the text only in state 6; in 8 the order is "EM PROCESSO" even with it set.
    EXPECT_EQ(TEstadosDelivery::TextoSituacao(6, true), "PEDIDO PRONTO");
    EXPECT_EQ(TEstadosDelivery::TextoSituacao(6, false), QString::fromUtf8("EM TRÂNSITO"));
    EXPECT_EQ(TEstadosDelivery::TextoSituacao(8, true), "EM PROCESSO");
    EXPECT_EQ(TEstadosDelivery::TextoSituacao(13, false), "EM PREENCHIMENTO");
    EXPECT_EQ(TEstadosDelivery::CaptionAba("T", 3), QString::fromUtf8("Trânsito/Pronto( 3 )"));
    EXPECT_EQ(TEstadosDelivery::Aba("X").Letra, "P") << "an unknown letter is the in-process tab";
    EXPECT_FALSE(TEstadosDelivery::Aba("E").Imprimir);
    EXPECT_TRUE(TEstadosDelivery::Aba("T").Motoboy);
    EXPECT_FALSE(TEstadosDelivery::Aba("P").Motoboy);
}

TEST_F(ControleDelivery, TheListHoldsTheCompanysOrdersOfTheTabAndTheCountersAllThree) {
    clienteDelivery(1, "ANA", "11999990000");
    clienteDelivery(2, "BETO", "11999990001");
    // Shares key 1 with ANA, so a join on the customer's key alone would bring in the wrong name
    // or double the orders.
    clienteDelivery(1, "OUTRA", "11999990003", 0, 4, 2);
    entregador(30, "JOAO");
    pedido(11, 8, 1, true, {}, 20);
    pedido(12, 8, 2, false, "IFOOD", 50);
    pedido(13, 6, 1);
    pedido(14, 13, 2);
    pedido(15, 1, 1);
    pedido(16, 2, 1);
    pedido(17, 8, 1, true, {}, 5, 2);  // another company
    // Number 1 puts order 12 before 11 although its key is higher and it was inserted later. The
    // departure is set seven minutes back to give minutos_saida a known value.
    TestDatabase::Exec("UPDATE venda SET ven_029 = 1 WHERE ven_001 = 12; "
                       "UPDATE venda SET id_entregador = 30, data_saida = localtimestamp - interval '7 minutes' "
                       "WHERE ven_001 = 13");

    // Of the seven orders only 11 and 12 qualify: 13 to 16 are in other states and 17, also in 8,
    // is company 2's.
    const auto processo = TControleDeliveryDados::doCarregaPedidos(1, 8);
    ASSERT_EQ(processo.size(), 2);
    EXPECT_EQ(processo[0].id_venda, 12) << "by the daily number";
    EXPECT_EQ(processo[0].integracao, "IFOOD");
    EXPECT_EQ(processo[0].retirada_balcao, "SIM");
    EXPECT_EQ(processo[0].minutos, 50);
    // An order stored without a platform is listed as ZUNFO.
    EXPECT_EQ(processo[1].integracao, "ZUNFO");
    EXPECT_EQ(processo[1].retirada_balcao, "");
    EXPECT_EQ(processo[1].endereco, "RUA DAS FLORES, 10");
    EXPECT_EQ(processo[1].nome_cliente, "ANA");
    const auto transito = TControleDeliveryDados::doCarregaPedidos(1, 6);
    ASSERT_EQ(transito.size(), 1);
    EXPECT_EQ(transito[0].nome_entregador, "JOAO");
    EXPECT_EQ(transito[0].minutos_saida, 7);
    EXPECT_EQ(transito[0].minutos_saida_desc, "00:07");
    // Company 1 has 11 and 12 in process, 13 in transit and 14 being filled in; the finished and
    // cancelled ones, 15 and 16, enter no counter. Company 2 has only order 17.
    EXPECT_EQ(TControleDeliveryDados::doContadores(1), (TContadoresDelivery{2, 1, 1}));
    EXPECT_EQ(TControleDeliveryDados::doContadores(2), (TContadoresDelivery{1, 0, 0}));

    // Order numbers and customer names are searched, phones are not: "99" finds nothing although
    // both phones contain it. Blanks keep the whole list in its order, and % and _ are plain
    // characters, so "A_A" does not match ANA.
    const struct {
        const char* texto;
        QList<int> ids;
    } filtros[] = {{"", {12, 11}}, {"  ", {12, 11}}, {"11", {11}}, {"12", {12}}, {"99", {}},
                   {"an", {11}},   {"BE", {12}},     {"%", {}},    {"A_A", {}}};
    for (const auto& f : filtros) {
        QList<int> ids;
        // The filter returns positions in the list it was given, not order keys, so they are valid
        // only for that same list.
        for (int i : TControleDeliveryDados::doFiltraPedidos(processo, QString::fromLatin1(f.texto)))
            ids << processo[i].id_venda;
        EXPECT_EQ(ids, f.ids) << f.texto;
    }
}

// The stored phone is compared without its mask but the typed text is taken as it is: "113333"
// finds "11 3333 4444", while "(11) 3333" finds nothing. One character searches nothing, and %
// matches only a real percent sign, so "0%" gives just "100% ANA". Results come by name, which
// puts customer 6 before 1.
TEST_F(ControleDelivery, TheCustomerSearchFindsTheCompanysCustomersByNameOrUnmaskedPhone) {
    clienteDelivery(1, "ANA MARIA", "(11) 99999-0000");
    clienteDelivery(2, "BETO", "11 3333 4444", 2);
    // Status 5 is still found by the search, unlike the inactive status 3 below; the refusal comes
    // later, from doVerificaBloqueio.
    clienteDelivery(3, "CAIO BLOQUEADO", "11988887777", 0, 5);
    clienteDelivery(4, "DORA INATIVA", "11977776666", 0, 3);
    clienteDelivery(5, "ANA DE OUTRA", "11999990000", 0, 4, 2);
    clienteDelivery(6, "100% ANA", "1100");
    const struct {
        const char* texto;
        QList<int> ids;
    } buscas[] = {{"a", {}},          {"ana", {6, 1}},       {"999990000", {1}}, {"(11) 3333", {}},
                  {"113333", {2}},    {"bloq", {3}},         {"inativa", {}},    {"100%", {6}},
                  {"0%", {6}},        {"'; DROP", {}},
                  // Two characters, searched by their pair: name or phone, any case, plain text.
                  {"an", {6, 1}},     {"Be", {2}},           {"33", {2}},        {"99", {1}},
                  {"a_", {}},         {"zq", {}}};
    for (const auto& b : buscas) {
        QList<int> ids;
        for (const TClienteBusca& c : TControleDeliveryDados::doBuscaClientes(QString::fromLatin1(b.texto), 1)) ids << c.cli_001;
        EXPECT_EQ(ids, b.ids) << b.texto;
    }
    // The row found already carries the block and its reason, the fields doVerificaBloqueio
    // decides on.
    const auto beto = TControleDeliveryDados::doBuscaClientes("beto", 1);
    ASSERT_EQ(beto.size(), 1);
    EXPECT_EQ(beto[0].bloqueio_delivery, 2);
    EXPECT_EQ(beto[0].endereco_completo, "RUA DAS FLORES, 10 - CENTRO");
    EXPECT_EQ(beto[0].obs_bloqueio, "NAO PAGOU");
}

TEST_F(ControleDelivery, BlocksOneAndTwoWarnThreeAndTheBlockedStatusRefuse) {
    // bloqueio and status are separate: blocks 1 and 2 only warn and let the order go on, block 3
    // stops it, and status 5 stops it even with block 0.
    const struct {
        int bloqueio, status;
        bool segue;
        const char* titulo;
        const char* texto;
    } casos[] = {
        {0, 4, true, "", ""},
        {1, 4, true, "CLIENTE BLOQUEADO PARA RETIRADA !", "Somente pedidos para ENTREGA, motivo: \r\nNAO PAGOU"},
        {2, 4, true, "CLIENTE BLOQUEADO PARA ENTREGA !", "Somente pedidos para RETIRADA, motivo: \r\nNAO PAGOU"},
        {3, 4, false, "CLIENTE BLOQUEADO !", "Esse cliente está bloqueado, motivo: \r\nNAO PAGOU"},
        {0, 5, false, "Atenção",
         "Não é possível abrir a venda para este cliente pois o mesmo encontra-se BLOQUEADO! Motivo do bloqueio:\r\nNAO PAGOU"},
    };
    dialogs.AllowNotices();
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.bloqueio) + "/" + std::to_string(c.status));
        dialogs.Clear();
        // The customer is built in memory with just the three fields the check reads, so the cases
        // need no rows.
        TClienteBusca cli;
        cli.bloqueio_delivery = c.bloqueio;
        cli.status = c.status;
        cli.obs_bloqueio = QStringLiteral("NAO PAGOU");
        EXPECT_EQ(TControleDeliveryDados::doVerificaBloqueio(cli), c.segue);
        if (*c.titulo) {
            ASSERT_EQ(dialogs.Modal().size(), 1);
            EXPECT_EQ(dialogs.LastTitle(), QString::fromUtf8(c.titulo));
            EXPECT_EQ(dialogs.LastText(), QString::fromUtf8(c.texto));
        } else {
            EXPECT_TRUE(dialogs.Modal().isEmpty());
        }
    }
}

TEST_F(ControleDelivery, AnOpenOrderIsToldByItsStateAndNoKeepsTheNewOneClosed) {
    clienteDelivery(1, "ANA", "1");
    EXPECT_TRUE(TControleDeliveryDados::doConfirmaVendaAberta(1, "ANA", 1));
    EXPECT_TRUE(dialogs.Modal().isEmpty()) << "no open order, no question";
    // Orders 20 and 21 are finished and cancelled, and 22 is open but in company 2, so there is
    // still nothing to ask about.
    pedido(20, 1, 1);  // finished orders do not count
    pedido(21, 2, 1);
    pedido(22, 6, 1, true, {}, 5, 2);  // nor another company's
    EXPECT_TRUE(TControleDeliveryDados::doConfirmaVendaAberta(1, "ANA", 1));
    EXPECT_TRUE(dialogs.Modal().isEmpty());
    const struct {
        int situacao;
        const char* palavra;
    } casos[] = {{6, "Em Trânsito"}, {8, "Em Processo"}, {13, "Em Preenchimento"}, {19, "Agendada"}, {4, "ativa"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.situacao);
        // Removes the order of the previous case, so that the customer has one open order and the
        // question can only name the state under test.
        TestDatabase::Exec(QStringLiteral("DELETE FROM venda WHERE ven_001 = 30"));
        pedido(30, c.situacao, 1);
        // The result must follow the answer: cancel keeps the new order from being opened, yes
        // lets it through.
        for (int resposta : {Dialog::Sistema::mrCancel, Dialog::Sistema::mrYes}) {
            dialogs.Clear();
            dialogs.Answer(resposta);
            EXPECT_EQ(TControleDeliveryDados::doConfirmaVendaAberta(1, "ANA", 1), resposta == Dialog::Sistema::mrYes);
            EXPECT_EQ(dialogs.LastTitle(), QString::fromUtf8("CONFIRMAÇÃO"));
            EXPECT_EQ(dialogs.LastText(), QStringLiteral("Já existe uma venda %1 para o cliente ANA, gostaria de abrir uma "
                                                         "nova venda mesmo assim?")
                                              .arg(QString::fromUtf8(c.palavra)));
        }
    }
}

TEST_F(ControleDelivery, AScheduledOrderLeavesOnlyFromItsDeliveryTimeOnTheProgramsClock) {
    // One second before the start of the delivery time, so that the limit itself can be tested
    // without waiting.
    test::FakeClock relogio(QDateTime(QDate(2026, 5, 10), QTime(19, 29, 59)));
    dialogs.AllowNotices();
    TPedidoDelivery p;
    p.agendamento = 1;
    p.data_hora_entrega_inicio = QDateTime(QDate(2026, 5, 10), QTime(19, 30));
    EXPECT_FALSE(TControleDeliveryDados::doVerificaHorarioAgendamento(p));
    EXPECT_EQ(dialogs.LastTitle(), "ALERTA DO SISTEMA");
    EXPECT_EQ(dialogs.LastText(), QString::fromUtf8("Não é possível DESPACHAR um pedido antes do horário previsto para "
                                                    "Entrega ( 10/05/2026 19:30 )"));
    dialogs.Clear();
    // The clock advances in milliseconds: 1000 takes it from 19:29:59 to exactly 19:30:00, which
    // is already allowed. The next step, an hour on, shows that the time has no upper limit there.
    relogio.Advance(1000);
    EXPECT_TRUE(TControleDeliveryDados::doVerificaHorarioAgendamento(p));
    relogio.Advance(3600 * 1000);
    EXPECT_TRUE(TControleDeliveryDados::doVerificaHorarioAgendamento(p));
    p.agendamento = 0;
    // 08:00 is long before the delivery time still held in p, so it is the agendamento flag, and
    // not the date, that makes the check apply.
    relogio.SetNow(QDateTime(QDate(2026, 5, 10), QTime(8, 0)));
    EXPECT_TRUE(TControleDeliveryDados::doVerificaHorarioAgendamento(p)) << "not scheduled";
    EXPECT_TRUE(dialogs.Modal().isEmpty());
}

TEST_F(ControleDelivery, APickUpGoesReadyOnlyFromProcessAndTheCompanysOwn) {
    clienteDelivery(1, "ANA", "1");
    produto({1, "1"});
    pedido(40, 8, 1, false, "IFOOD");
    // The order needs an item because making it ready also has to mark the items for the monitor,
    // which is checked below.
    linha(40, 1, 1, 1, 10);
    const TPedidoDelivery p = linhaDoQuadro(40, 8);
    dialogs.Answer(Dialog::Sistema::mrCancel);
    EXPECT_EQ(TControleDeliveryDados::doProntoRetirada(p), TResultadoAcao::Desistiu);
    EXPECT_EQ(dialogs.LastText(), "Deseja Alterar o status do Pedido para PRONTO ?\r\nCliente: ANA");
    // Giving up leaves both the state and the platform's word untouched; the dash stands for a
    // NULL word, which concat_ws would otherwise leave out.
    EXPECT_EQ(campo(40, "sit_001, COALESCE(status_integracao, '-')"), "8|-");
    dialogs.Answer(Dialog::Sistema::mrYes);
    EXPECT_EQ(TControleDeliveryDados::doProntoRetirada(p), TResultadoAcao::Feito);
    // One confirmed action writes four things: state 6, the word PRONTO, the monitor mark and the
    // departure time.
    EXPECT_EQ(campo(40, "sit_001, status_integracao, status_monitor, data_saida IS NOT NULL"), "6|PRONTO|1|t");
    EXPECT_EQ(TestDatabase::Scalar("SELECT status_monitor FROM vendaitem WHERE ven_001 = 40").toString(), "1");
    EXPECT_EQ(TControleDeliveryDados::doCarregaPedidos(1, 6).size(), 1);

    // Another station finished it while this board still showed it in process.
    TestDatabase::Exec("UPDATE venda SET sit_001 = 1, status_integracao = 'FINALIZADO' WHERE ven_001 = 40");
    dialogs.Clear();
    dialogs.AllowNotices();
    dialogs.Answer(Dialog::Sistema::mrYes);
    // p still says state 8 while the row is already finished, so the yes must end in Alterado,
    // with the other station's state and word kept.
    EXPECT_EQ(TControleDeliveryDados::doProntoRetirada(p), TResultadoAcao::Alterado);
    EXPECT_EQ(dialogs.LastText(), "Este pedido foi alterado em outro terminal !");
    EXPECT_EQ(campo(40, "sit_001, status_integracao"), "1|FINALIZADO");
    EXPECT_FALSE(TControleDeliveryDados::doMarcaPronto(40, 2)) << "another company's order of the same number";
}

TEST_F(ControleDelivery, ACancellationWritesThePlatformsWordAfterTheSharedCancellation) {
    clienteDelivery(1, "ANA", "1");
    // The last two cases differ only in the state: IFOOD in 8 stores the code and the reason with
    // the platform's name before it, in 6 it stores neither and shows a notice instead.
    const struct {
        const char* integracao;
        int situacao;
        const char* esperado;  // sit_001|status_integracao|codigo_recusa|ven_027
        bool aviso;
    } casos[] = {
        {"", 8, "2|RECUSADO|-|", false},
        {"", 13, "2|RECUSADO|-|", false},
        {"DELIVERYMUCH", 6, "2|REJEITADO|-|", false},
        {"TAVLIO", 8, "2|RECUSADO|-|", false},
        {"IFOOD", 8, "2|REJEITADO|501|IFOOD PEDIDO DUPLICADO", false},
        {"IFOOD", 6, "2|INTEGRADO REJEITADO|-|", true},
    };
    int id = 50;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.integracao) + " " + std::to_string(c.situacao));
        // Each case gets an order of its own, from 51 on, so no state or word of the case before
        // can influence it.
        pedido(++id, c.situacao, 1, true, QString::fromLatin1(c.integracao));
        const TPedidoDelivery p = linhaDoQuadro(id, c.situacao);
        dialogs.Clear();
        dialogs.AllowNotices();
        dialogs.Answer(Dialog::Sistema::mrYes);
        int pedidos = 0;
        // Counts how often the reason is asked for: once for IFOOD in process, not at all in the
        // other cases, even though this function would always supply one.
        const auto r = TControleDeliveryDados::doCancelaPedido(p, [&] {
            ++pedidos;
            return std::optional<TMotivoRecusa>(TMotivoRecusa{QStringLiteral("501"), QStringLiteral("PEDIDO DUPLICADO")});
        });
        EXPECT_EQ(r, TResultadoAcao::Feito);
        EXPECT_EQ(pedidos, QString::fromLatin1(c.integracao) == "IFOOD" && c.situacao == 8 ? 1 : 0);
        // ven_027 is compared only where a refusal code was stored; elsewhere an empty text takes
        // its place, which accounts for the bar at the end of those expected values.
        EXPECT_EQ(campo(id, "sit_001, status_integracao, COALESCE(codigo_recusa, '-'), CASE WHEN codigo_recusa IS NULL "
                            "THEN '' ELSE ven_027 END"),
                  QString::fromLatin1(c.esperado));
        EXPECT_EQ(dialogs.Modal().first().text, "Deseja mesmo Cancelar esse Pedido ?");
        bool avisou = false;
        // Looks through all the dialogs, since the notice need not be the last one; only the
        // question is known to come first.
        for (const auto& d : dialogs.Modal()) avisou = avisou || d.title == QStringLiteral("** ATENÇÃO **");
        EXPECT_EQ(avisou, c.aviso);
    }
}

TEST_F(ControleDelivery, AGivenUpCancellationLeavesOrderAndWordAsTheyWere) {
    clienteDelivery(1, "ANA", "1");
    pedido(60, 8, 1, true, "IFOOD");
    // A word already in place shows whether a cancellation that is given up overwrites it too
    // early, which an empty column would show less clearly.
    TestDatabase::Exec("UPDATE venda SET status_integracao = 'INTEGRADO ACEITO' WHERE ven_001 = 60");
    const TPedidoDelivery p = linhaDoQuadro(60, 8);
    const auto motivo = [] { return std::optional<TMotivoRecusa>(TMotivoRecusa{"501", "X"}); };
    const QString antes = campo(60, "sit_001, status_integracao, COALESCE(codigo_recusa, '-')");

    // no to the question
    dialogs.Answer(Dialog::Sistema::mrCancel);
    EXPECT_EQ(TControleDeliveryDados::doCancelaPedido(p, motivo), TResultadoAcao::Desistiu);
    // the reason window closed without a reason
    dialogs.Answer(Dialog::Sistema::mrYes);
    // The question is answered yes this time, so it is the empty reason that ends the
    // cancellation.
    EXPECT_EQ(TControleDeliveryDados::doCancelaPedido(p, [] { return std::optional<TMotivoRecusa>(); }),
              TResultadoAcao::Desistiu);
    // the justification given up
    justificativa.clear();
    dialogs.Answer(Dialog::Sistema::mrYes);
    EXPECT_EQ(TControleDeliveryDados::doCancelaPedido(p, motivo), TResultadoAcao::Desistiu);
    EXPECT_EQ(campo(60, "sit_001, status_integracao, COALESCE(codigo_recusa, '-')"), antes);
    EXPECT_EQ(antes, "8|INTEGRADO ACEITO|-");

    // without the right, a supervisor who refuses
    justificativa = QStringLiteral("ERRO");
    // Without the right in the session the cancellation has to ask the supervisor, whose resposta
    // is still 0 and so refuses.
    DadosSessao().bCancelamentoDelivery = false;
    Supervisor supervisor;
    dialogs.Answer(Dialog::Sistema::mrYes);
    EXPECT_EQ(TControleDeliveryDados::doCancelaPedido(p, motivo), TResultadoAcao::Desistiu);
    // Exactly one entry: the supervisor was asked once, and for the cancellation right.
    EXPECT_EQ(supervisor.campos, QStringList{"b_cancelamento_delivery"});
    EXPECT_EQ(campo(60, "sit_001, status_integracao, COALESCE(codigo_recusa, '-')"), antes);
    // and one who grants
    supervisor.resposta = 3;
    dialogs.Answer(Dialog::Sistema::mrYes);
    EXPECT_EQ(TControleDeliveryDados::doCancelaPedido(p, motivo), TResultadoAcao::Feito);
    EXPECT_EQ(campo(60, "sit_001, status_integracao, codigo_recusa"), "2|REJEITADO|501");
}

TEST_F(ControleDelivery, AStaleCancellationOverAFinishedOrderChangesNothing) {
    clienteDelivery(1, "ANA", "1");
    pedido(70, 8, 1, true, "DELIVERYMUCH");
    pedido(71, 8, 1, true, "IFOOD");
    // Both copies are taken while the orders are in process, before the other station's changes,
    // so each still says 8 when the cancellation starts.
    const TPedidoDelivery dm = linhaDoQuadro(70, 8);
    const TPedidoDelivery ifood = linhaDoQuadro(71, 8);
    // Meanwhile another station finished the first and dispatched the second.
    TestDatabase::Exec("UPDATE venda SET sit_001 = 1, status_integracao = 'FINALIZADO' WHERE ven_001 = 70; "
                       "UPDATE venda SET sit_001 = 6, status_integracao = 'PRONTO' WHERE ven_001 = 71");
    dialogs.AllowNotices();
    // Order 71 is the subtle one: state 6 can be cancelled too, but the copy in state 8 would
    // choose REJEITADO, while a dispatched IFOOD order needs INTEGRADO REJEITADO. The cancellation
    // must therefore compare the state with the copy's and not just ask whether it is permitted.
    for (const TPedidoDelivery& p : {dm, ifood}) {
        dialogs.Clear();
        dialogs.Answer(Dialog::Sistema::mrYes);
        EXPECT_EQ(TControleDeliveryDados::doCancelaPedido(p, [] { return std::optional<TMotivoRecusa>(TMotivoRecusa{"1", ""}); }),
                  TResultadoAcao::Alterado);
        EXPECT_EQ(dialogs.LastText(), "Este pedido foi alterado em outro terminal !");
    }
    EXPECT_EQ(campo(70, "sit_001, status_integracao"), "1|FINALIZADO");
    EXPECT_EQ(campo(71, "sit_001, status_integracao"), "6|PRONTO") << "the in-process word must not reach a dispatched order";
}

// The mask is removed and 55 put in front, so "(11) 99999-0000" becomes 5511999990000. The
// greeting "Olá" has its accented letter percent-encoded as the two UTF-8 bytes C3 A1.
TEST_F(ControleDelivery, TheWhatsAppSendPageGetsThePhoneWithoutMaskAndTheCountryCode) {
    const QString url = TControleDeliveryDados::EnderecoWhatsApp("(11) 99999-0000");
    EXPECT_EQ(url, "https://web.whatsapp.com/send?phone=5511999990000&text=Ol%C3%A1");
}
