// Delivery Much orders against the simulator and the real database: the polling cycle with the
// receipt confirmation, the answer loops with their state words, the phone refresh, and the
// reading of the order document (payments, customers, and the lines of every rule, split-price
// pizzas included).
#include "DeliveryMuchTeste.h"
#include "marketplace/PedidosBancoTeste.h"

#include "core/uConfigIni.h"
#include "support/TestDatabase.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <QTimeZone>

using namespace zunfo;
using namespace zunfo::test;
using zunfo::Integracao::Campos::TItensPedido;
using zunfo::Integracao::Campos::TPedido;
using zunfo::Integracao::DeliveryMuch::TIntegracaoDeliveryMuch;

namespace {

// The letters at the head of id_erp choose how the option is read and the digits give the internal
// code: the tests expect P36 as product 36 and O7 as optional 7. The fixed id takes no part in
// that.
QJsonObject opcao(const char* erp, const char* nome, double preco, double qtd = 1) {
    return QJsonObject{{"id", 1}, {"id_erp", erp}, {"name", nome}, {"price", preco}, {"quantity", qtd}};
}

// The options sit one level down, in a single subgroup. The rule is the group's way of pricing its
// flavours, and an empty one is used for groups that only hold extras.
QJsonObject grupo(const char* regra, const QJsonArray& itens) {
    return QJsonObject{{"id", 1}, {"name", "Sabores"}, {"rule", regra},
                       {"subgroups", QJsonArray{QJsonObject{{"id", 1}, {"name", "Escolha"}, {"items", itens}}}}};
}

// The total is the price of one unit with its options, not of the whole line: quantity 2 with a
// total of 45 is expected to give lines worth 90. The size price is a separate value, and 0 leaves
// the unit price to be found from the other prices.
QJsonObject produto(const char* erp, const char* nome, double qtd, double total, double precoTamanho,
                    const QJsonArray& grupos = {}, const char* tamanho = "") {
    return QJsonObject{{"id", 9},
                       {"id_erp", erp},
                       {"name", nome},
                       {"quantity", qtd},
                       {"total_price", total},
                       {"groups", grupos},
                       {"size_options", QJsonObject{{"size", QJsonObject{{"name", tamanho}, {"price", precoTamanho}}}}}};
}

// Wraps the orders as the platform's list answer, so that a test can hand a document straight to
// the parser without a request.
QString resposta(const QList<QJsonObject>& docs) {
    QJsonArray a;
    for (const QJsonObject& d : docs) a.append(d);
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"docs", a}, {"total", int(docs.size())}}).toJson(QJsonDocument::Compact));
}

// The order is taken by value, so the caller's document keeps its own products and can be used
// again.
QJsonObject comProdutos(QJsonObject doc, const QJsonArray& produtos) {
    doc.insert("products", produtos);
    return doc;
}

int escalar(const QString& sql) { return TBancoPedidos::Escalar(sql); }
QString texto(const QString& sql) { return TBancoPedidos::Texto(sql); }

// Adds the store database to the connector fixture. Tests drive the connector, then look at both
// ends: the sales in the database and the orders held by the simulator.
class PedidosDeliveryMuch : public DeliveryMuchTeste {
protected:
    // The base fixture is set up first and taken down last, so the simulator and the test folder
    // are there for as long as the database part is in use.
    void SetUp() override {
        DeliveryMuchTeste::SetUp();
        ZUNFO_REQUIRE_DB();
        TBancoPedidos::Prepara();
    }
    void TearDown() override {
        TBancoPedidos::Encerra();
        DeliveryMuchTeste::TearDown();
    }
    // Each call makes a new connector with a connection of its own, so one call after another
    // behaves like a restarted station: whatever the second knows comes from the database, the
    // settings or the platform.
    std::unique_ptr<TIntegracaoDeliveryMuch> conectorBanco() {
        auto c = conector();
        c->SetConexao(NovaConexaoTeste());
        return c;
    }
    // Replaces the whole list of orders at the platform; an empty list means that nothing is
    // waiting.
    void aguarda(const QList<QJsonObject>& pedidos) {
        dm.Com([&](TEstadoDeliveryMuch& e) { e.Pedidos = pedidos; });
    }
    // The order is copied while the simulator's state is being accessed, so the result does not
    // follow later changes. The id must be one of the simulator's orders, because the pointer
    // found is dereferenced directly.
    QJsonObject pedidoNoSimulador(const QString& id) {
        return dm.Com([&](TEstadoDeliveryMuch& e) { return *e.Pedido(id); });
    }
    // One text for each recorded action, in order, such as "o1 receive 204". Refused actions are
    // listed too, with their status.
    QStringList acoes() {
        return dm.Com([](TEstadoDeliveryMuch& e) {
            QStringList a;
            for (const TAcaoDeliveryMuch& x : std::as_const(e.Acoes)) a << x.Pedido + ' ' + x.Acao + ' ' + QString::number(x.Status);
            return a;
        });
    }
    static void palavra(const char* referencia, const char* palavra) { TBancoPedidos::Palavra(referencia, palavra); }
    static QString palavraDe(const char* referencia) { return TBancoPedidos::PalavraDe(referencia); }
    // One order of a document, read.
    const TPedido& le(TIntegracaoDeliveryMuch& c, const QJsonObject& doc) {
        // The order returned belongs to the connector's list, and the next read replaces that
        // list. A test must finish with one reference before it reads again, hence the inner
        // blocks in some tests.
        c.doParseJSONPedido(resposta({doc}));
        // EXPECT is used because an ASSERT can only stand in a function returning void.
        EXPECT_EQ(c.Pedidos().size(), 1u);
        return *c.Pedidos().front();
    }
};

}  // namespace

// Three cycles run, each with a new connector: two new orders, the same orders again, and an empty
// platform. The second cycle has to recognise the orders from the database, as its connector has
// no memory of the first.
TEST_F(PedidosDeliveryMuch, TheCycleStoresEachOrderOnceAndConfirmsItsReceipt) {
    aguarda({TSimuladorDeliveryMuch::Pedido("o1", "101"), TSimuladorDeliveryMuch::Pedido("o2", "102")});
    auto c = conectorBanco();
    // One call runs the whole cycle: it asks for the waiting orders, stores each one and confirms
    // its receipt.
    c->doIniciaMonitoramento();
    EXPECT_EQ(escalar("SELECT count(*) FROM venda WHERE integracao = 'DELIVERYMUCH'"), 2);
    EXPECT_EQ(acoes(), (QStringList{"o1 receive 204", "o2 receive 204"}));
    EXPECT_TRUE(log.contains("Processando DELIVERY [ #101 ]"));
    EXPECT_TRUE(log.contains("Integração realizada com sucesso DELIVERYMUCH [ #102 ]"));
    // The connector's list is empty once the cycle has worked through it.
    EXPECT_FALSE(c->TemListaPedidos());

    // The orders still wait for the operator: read again, stored nothing new, not confirmed again.
    log.clear();
    conectorBanco()->doIniciaMonitoramento();
    EXPECT_EQ(escalar("SELECT count(*) FROM venda WHERE integracao = 'DELIVERYMUCH'"), 2);
    EXPECT_TRUE(log.contains("DELIVERY já integrado [ #101 ]"));
    // The two actions are those of the first cycle; the repeated reading sent no further receipt.
    EXPECT_EQ(acoes().size(), 2);

    // Nothing waiting.
    aguarda({});
    log.clear();
    conectorBanco()->doIniciaMonitoramento();
    EXPECT_TRUE(log.contains("[200] Não existem Pedidos pendentes"));
}

// Storing and confirming are separate steps, and a failure between them leaves a sale that the
// platform does not yet count as received. The next cycle must confirm it without storing it a
// second time.
TEST_F(PedidosDeliveryMuch, AnOrderStoredButNotConfirmedIsConfirmedByTheNextCycle) {
    aguarda({TSimuladorDeliveryMuch::Pedido("o1", "101")});
    // The station stops between storing the order and confirming it.
    sim.Falha(TFalhaSimulada::QuedaAntes, "/orders/o1/receive");
    // The lost connection does not come out of this call as an exception: the cycle catches the
    // error of an order and writes it to the log.
    conectorBanco()->doIniciaMonitoramento();
    EXPECT_EQ(escalar("SELECT count(*) FROM venda WHERE referencia = 'o1'"), 1);
    EXPECT_FALSE(pedidoNoSimulador("o1").value("integrated").toBool());
    // Only the start of the line is compared, since the rest is the connection error. The tag
    // names the order by its long reference o1 and not by the short number 101.
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const QString& l) { return l.startsWith("[ERRO AO PROCESSAR DELIVERY #o1] "); }));

    // The sale already exists, but unlike in the repeated cycle of the test above the platform
    // still shows integrated as false, and this time the receipt is sent.
    conectorBanco()->doIniciaMonitoramento();
    EXPECT_EQ(escalar("SELECT count(*) FROM venda WHERE referencia = 'o1'"), 1);
    EXPECT_TRUE(pedidoNoSimulador("o1").value("integrated").toBool());
    // The first attempt broke off before the platform acted on it, so just one action is on
    // record.
    EXPECT_EQ(acoes(), QStringList{"o1 receive 204"});
}

TEST_F(PedidosDeliveryMuch, WithoutAnOpenShiftTheCycleAsksNothing) {
    // The check is set on the class, not on one connector, so it has to be in place before the
    // cycle starts.
    TIntegracaoBase::SetVerificaCaixaAberto([] { return false; });
    aguarda({TSimuladorDeliveryMuch::Pedido("o1", "101")});
    conectorBanco()->doIniciaMonitoramento();
    EXPECT_EQ(log, QStringList{"Não existe Caixa Aberto !"});
    // Not even a token is requested: the question about the open shift comes before all traffic.
    EXPECT_TRUE(sim.Requisicoes().isEmpty());
}

// A broken order is left out of the parsed list and recorded as an error, while its neighbours are
// stored as usual. The document is processed twice to show that neither the sales nor the error
// record are doubled.
TEST_F(PedidosDeliveryMuch, AnUnreadableOrderIsRecordedOnceAndHoldsBackNoOther) {
    QJsonObject ruim{{"code", "777"}, {"products", "nada"}};  // no id: nothing to store it by
    // The broken order stands in the middle, so the test covers an order read before it and one
    // read after it.
    const QString documento = resposta({TSimuladorDeliveryMuch::Pedido("o1", "101"), ruim, TSimuladorDeliveryMuch::Pedido("o2", "102")});
    for (int vez = 0; vez < 2; ++vez) {
        auto c = conectorBanco();
        c->doGeraToken();
        // The document goes straight to the parser and is then processed, so the polling request
        // is left out and the text is the same both times.
        c->doParseJSONPedido(documento);
        // Two of the three documents became orders. The check stops the test here, since
        // processing an unexpected list would blur the counts that follow.
        ASSERT_EQ(c->Pedidos().size(), 2u);
        c->doProcessaDelivery();
    }
    EXPECT_EQ(escalar("SELECT count(*) FROM venda WHERE integracao = 'DELIVERYMUCH'"), 2);
    EXPECT_EQ(escalar("SELECT count(*) FROM integracao_erro WHERE integracao = 'DELIVERYMUCH'"), 1);
    // With no id to go by, the error is filed under the order's code, 777, which also lets the
    // second pass find it.
    EXPECT_EQ(texto("SELECT referencia FROM integracao_erro"), "777");
    EXPECT_TRUE(log.contains("DELIVERY já integrado [ #102 ]"));
}

// The operator's answer is a word on the sale. A pass sends it to the platform and, once it is
// accepted, puts INTEGRADO in front of the word; a refused answer leaves the word unchanged, so
// the order is picked up again.
TEST_F(PedidosDeliveryMuch, TheAcceptAndRejectLoopsAnswerTheOperatorsWords) {
    QJsonObject aceito = TSimuladorDeliveryMuch::Pedido("o2", "102");
    aguarda({TSimuladorDeliveryMuch::Pedido("o1", "101"), aceito, TSimuladorDeliveryMuch::Pedido("o3", "103")});
    // The cycle must run first, because the words are written to sales that already exist.
    conectorBanco()->doIniciaMonitoramento();
    palavra("o1", "ACEITO");
    palavra("o2", "ACEITO");
    palavra("o3", "REJEITADO");
    // The spaces at both ends, the long dash and the accents are there on purpose: the reason must
    // reach the platform exactly as typed.
    const QString motivo = "  Cliente desistiu — endereço errado ";
    TestDatabase::Exec(QStringLiteral("UPDATE venda SET ven_027 = '%1' WHERE referencia = 'o3'").arg(motivo));
    // The platform already took o2 from another station.
    dm.Com([](TEstadoDeliveryMuch& e) { e.Pedido("o2")->insert("stage", "PREPARING"); });

    log.clear();
    // This one call handles both words. The rejection is sent after the accepts, which the last
    // check of the test relies on.
    conectorBanco()->doProcessaLoopAceiteOuRejeicaoIntegracao();
    EXPECT_EQ(palavraDe("o1"), "INTEGRADO ACEITO");
    EXPECT_EQ(palavraDe("o2"), "ACEITO");  // refused: answered again by the next run
    EXPECT_EQ(palavraDe("o3"), "INTEGRADO REJEITADO");
    EXPECT_TRUE(log.contains("[204] Confirmado Pedido #101"));
    // The platform's 409 for o2 is logged and does not stop the pass, for o3 is still rejected.
    EXPECT_TRUE(log.contains("[409] Erro ao Confirmar Pedido #102"));
    EXPECT_TRUE(log.contains("[204] Rejeitado Pedido #103"));
    // The last recorded action is the rejection of o3, and its text is compared without trimming.
    EXPECT_EQ(dm.Com([](TEstadoDeliveryMuch& e) { return e.Acoes.last().Motivo; }), motivo);
}

// A lost answer leaves it unknown whether the accept took effect. The connector neither marks the
// order as done nor sends the accept again at once: it waits out the time-out and then reads the
// order's stage.
TEST_F(PedidosDeliveryMuch, AnAcceptWhoseAnswerWasLostIsCheckedBeforeItIsSentAgain) {
    aguarda({TSimuladorDeliveryMuch::Pedido("o1", "101")});
    conectorBanco()->doIniciaMonitoramento();
    palavra("o1", "ACEITO");
    // The platform applies the accept and the connection drops before its answer.
    sim.Falha(TFalhaSimulada::QuedaDepois, "/orders/o1/accept");
    // The lost answer ends the pass with an exception, unlike a refusal with a status. The tags
    // show the way it came: the request frame inside, the accept pass outside.
    EXPECT_TRUE(erro([&] { conectorBanco()->doProcessaLoopAceiteOuRejeicaoIntegracao(); }).startsWith("[CONFIRMAR DELIVERYS] [ENVIAR REQUEST 4D] "));
    // At this point the two sides differ: the store still has the unanswered word, while the
    // platform has already moved the order on.
    EXPECT_EQ(palavraDe("o1"), "ACEITO");
    EXPECT_EQ(pedidoNoSimulador("o1").value("stage").toString(), "PREPARING");

    // Within the request's time-out the report may still be under way: left alone.
    conectorBanco()->doProcessaLoopAceiteOuRejeicaoIntegracao();
    // The count is the first accept alone, so the pass just run did not send a second one.
    EXPECT_EQ(contagem("PATCH", "/orders/o1/accept"), 1);
    // Past it, the order's state on the platform settles it; a new accept would be refused.
    QThread::msleep(2200);
    log.clear();
    conectorBanco()->doProcessaLoopAceiteOuRejeicaoIntegracao();
    EXPECT_EQ(palavraDe("o1"), "INTEGRADO ACEITO");
    // Still one accept: the stage PREPARING was proof enough that it had been applied.
    EXPECT_EQ(contagem("PATCH", "/orders/o1/accept"), 1);
    // The log has the same line as for an accept answered directly, although no answer to it ever
    // arrived.
    EXPECT_TRUE(log.contains("[204] Confirmado Pedido #101"));
}

// The four orders cover both words with and without a delivery fee. For PRONTO the fee decides
// between reporting a pickup as ready and a delivery as on its way; for FINALIZADO both kinds end
// with the same line.
TEST_F(PedidosDeliveryMuch, TheReadyPassesReportPickupsDeliveriesAndFinishedOrders) {
    aguarda({TSimuladorDeliveryMuch::Pedido("o1", "101"), TSimuladorDeliveryMuch::Pedido("o2", "102"),
             TSimuladorDeliveryMuch::Pedido("o3", "103"), TSimuladorDeliveryMuch::Pedido("o4", "104")});
    conectorBanco()->doIniciaMonitoramento();
    // The comparison sets the flag on every sale at once: true for o2 and o4, false for o1 and o3.
    TestDatabase::Exec("UPDATE venda SET b_taxa_entrega = referencia IN ('o2', 'o4')");
    palavra("o1", "PRONTO");
    palavra("o2", "PRONTO");
    palavra("o3", "FINALIZADO");
    palavra("o4", "FINALIZADO");
    // o3 was reported ready before: the platform answers 403, which counts as done.
    dm.Com([](TEstadoDeliveryMuch& e) { e.Pedido("o3")->insert("stage", "READY"); });
    log.clear();
    conectorBanco()->doProcessaLoopDeliveryPronto();
    EXPECT_EQ(palavraDe("o1"), "INTEGRADO PRONTO");
    EXPECT_EQ(palavraDe("o2"), "INTEGRADO PRONTO");
    EXPECT_EQ(palavraDe("o3"), "INTEGRADO FINALIZADO");
    EXPECT_EQ(palavraDe("o4"), "INTEGRADO FINALIZADO");
    QStringList esperado{"[204] Pedido Pronto #101", "[204] Pedido Saiu para Entrega #102", "[204] Pedido Finalizado #103",
                         "[204] Pedido Finalizado #104"};
    for (const QString& l : esperado) EXPECT_TRUE(log.contains(l)) << l.toStdString();
    // Finishing the pickup o3 reported it ready again. The recorded 403 proves that the refusal
    // really happened, although the word and the log line are those of a success.
    EXPECT_TRUE(acoes().contains("o3 ready 403"));
}

// A sale is marked as refreshed only after its order was really read. Two orders and one empty
// answer show that a failed read holds back its own order alone.
TEST_F(PedidosDeliveryMuch, ThePhoneRefreshMarksOnlyTheOrdersItRead) {
    aguarda({TSimuladorDeliveryMuch::Pedido("o1", "101"), TSimuladorDeliveryMuch::Pedido("o2", "102")});
    conectorBanco()->doIniciaMonitoramento();
    // Both orders are given the word of an accepted order before the refresh runs.
    palavra("o1", "INTEGRADO ACEITO");
    palavra("o2", "INTEGRADO ACEITO");
    dm.Com([](TEstadoDeliveryMuch& e) {
        // The value is a copy, so the changed customer has to be inserted into the order again;
        // editing the copy alone would leave the platform's order as it was.
        QJsonObject consumidor = e.Pedido("o1")->value("consumer").toObject();
        consumidor.insert("phone", "(48) 3222-1111");
        e.Pedido("o1")->insert("consumer", consumidor);
    });
    // The first answer arrives empty: that order waits for a later run.
    sim.Falha(TFalhaSimulada::CorpoVazio, "/orders");
    // The result is true although one of the two answers was empty, so it does not tell that every
    // order was refreshed. The marks on the sales do.
    EXPECT_TRUE(conectorBanco()->doAtualizaDadosPedido());
    // The mark stays false, which is what makes the next run read o1 again.
    EXPECT_FALSE(TestDatabase::Scalar("SELECT cliente_atualizado FROM venda WHERE referencia = 'o1'").toBool());
    EXPECT_TRUE(TestDatabase::Scalar("SELECT cliente_atualizado FROM venda WHERE referencia = 'o2'").toBool());
    EXPECT_TRUE(conectorBanco()->doAtualizaDadosPedido());
    EXPECT_TRUE(TestDatabase::Scalar("SELECT cliente_atualizado FROM venda WHERE referencia = 'o1'").toBool());
    // "(48) 3222-1111" is stored without the blank and the hyphen, but with its brackets. The
    // customer is found by the platform's id, not by name or phone.
    EXPECT_EQ(texto("SELECT cli_012 FROM clientes WHERE id_integracao = 'cons-o1'"), "(48)32221111");
    EXPECT_TRUE(log.contains("Atualizando Telefone do Cliente"));
}

// One document is changed step by step and read again after each change. The first reading has a
// fee, a coupon and change to give; the last has none of them, so both the filled and the empty
// form of each field are covered.
TEST_F(PedidosDeliveryMuch, TheHeaderCustomerAndPaymentAreRead) {
    auto c = conectorBanco();
    QJsonObject doc = TSimuladorDeliveryMuch::Pedido("o9", "109");
    doc.insert("invoice_document_number", "111.444.777-35");
    doc.insert("fees", QJsonObject{{"service_fee", 2}});
    // The payment is edited as a copy and put back whole, and the same copy is used again for the
    // pickup further down.
    QJsonObject pagamento = doc.value("payment").toObject();
    pagamento.insert("total", 42.0);
    pagamento.insert("coupon", QJsonObject{{"code", "PIZZA5"}, {"discount", 5}});
    pagamento.insert("payment_form", QJsonObject{{"method", "MONEY"}, {"change", 50.0}});
    doc.insert("payment", pagamento);
    {
        const TPedido& p = le(*c, doc);
        EXPECT_EQ(p.Referencia, "o9");
        EXPECT_EQ(p.ReferenciaCurta, "109");
        EXPECT_EQ(p.Status, "PLACED");
        EXPECT_FALSE(p.RetiradaLocal);
        // The comparison is made in UTC, so the time zone of the machine does not matter.
        EXPECT_EQ(p.DataHoraPedido.toUTC(), QDateTime(QDate(2026, 12, 19), QTime(18, 30), QTimeZone::utc()));
        EXPECT_EQ(p.Cliente->CPF, "11144477735");
        EXPECT_EQ(p.Cliente->Nome, "MARIA SOUZA");
        EXPECT_EQ(p.Cliente->Fone1, "(48)999990000");  // blanks and punctuation out, as the platform's other texts
        EXPECT_EQ(p.Cliente->CEP, "88010000");
        EXPECT_EQ(p.Cliente->Cidade, "ITAJAI");
        EXPECT_EQ(p.Cliente->UF, "SC");
        EXPECT_EQ(p.ContadorPedidos, 3);
        EXPECT_EQ(p.ValorAcrescimo, 2);
        EXPECT_EQ(p.ValorDesconto, 5);
        EXPECT_EQ(p.CupomDesconto, "PIZZA5");
        // The fee and the discount also appear as text, in this order and with a decimal comma.
        EXPECT_EQ(p.DescricaoBeneficio(), "** TAXA DELIVERY MUCH 2,00 - ** CUPOM DE DESCONTO R$ 5,00");
        ASSERT_EQ(p.ListaPagamentos.size(), 1u);
        EXPECT_EQ(p.ListaPagamentos[0]->Codigo, "1");
        EXPECT_EQ(p.ListaPagamentos[0]->Nome, "DINHEIRO");
        EXPECT_EQ(p.ListaPagamentos[0]->IdInterno, 1);
        // The amount paid is the 50.00 the customer will hand over, not the total of 42.00, so
        // that the change can be worked out.
        EXPECT_EQ(p.ListaPagamentos[0]->ValorPago, 50.0);
    }

    // A document number is kept, as digits only, if its check digits are right. For 111.444.777
    // the first sum is 162, remainder 8, digit 11 - 8 = 3; the second is 204, remainder 6, digit
    // 5. So 35 is kept and 36 gives an empty text. The 14-digit number is checked in the same way,
    // and an empty one stays empty.
    struct Caso {
        const char* documento;
        const char* cpf;
    } documentos[] = {{"111.444.777-36", ""}, {"11.222.333/0001-81", "11222333000181"}, {"11.222.333/0001-82", ""}, {"", ""}};
    for (const Caso& k : documentos) {
        doc.insert("invoice_document_number", k.documento);
        EXPECT_EQ(le(*c, doc).Cliente->CPF, k.cpf) << k.documento;
    }

    // A pickup is still a delivery sale.
    QJsonObject forma = doc.value("delivery_form").toObject();
    forma.insert("method", "TAKEOUT");
    doc.insert("delivery_form", forma);
    // A fee of 0 together with the removed coupon must leave the description empty, with no line
    // about a fee of 0,00.
    doc.insert("fees", QJsonObject{{"service_fee", 0}});
    pagamento.remove("coupon");
    pagamento.insert("payment_form", QJsonObject{{"method", "MONEY"}});
    doc.insert("payment", pagamento);
    {
        const TPedido& p = le(*c, doc);
        EXPECT_TRUE(p.RetiradaLocal);
        EXPECT_EQ(p.TipoPedido, Integracao::Campos::TTipoPedido::tpEntrega);
        EXPECT_EQ(p.DescricaoBeneficio(), "");
        // With no change asked for, the amount paid falls back to the order's total.
        EXPECT_EQ(p.ListaPagamentos[0]->ValorPago, 42.0);
    }
}

// A payment form without a counterpart in the store is read as a default form, its name marked
// with " *** ", and is registered so that it can be mapped. After the mapping the same payments
// come back with the flag cleared and the mark gone.
TEST_F(PedidosDeliveryMuch, PaymentCodesMapOrAreRegisteredForMapping) {
    auto c = conectorBanco();
    QJsonObject doc = TSimuladorDeliveryMuch::Pedido("o9", "109");
    // The pointer belongs to the order in the connector's list and is good only until the next
    // reading, so each result is checked before the lambda is called again.
    const auto pagaCom = [&](const QJsonObject& forma) {
        QJsonObject pagamento = doc.value("payment").toObject();
        pagamento.insert("payment_form", forma);
        doc.insert("payment", pagamento);
        return le(*c, doc).ListaPagamentos.front().get();
    };
    struct Caso {
        QJsonObject forma;
        const char* codigo;
        const char* nome;
        bool padrao;
    } antes[] = {
        {QJsonObject{{"method", "PIX"}}, "", " *** PIX", true},
        {QJsonObject{{"method", "ONLINE"}}, "", " *** ONLINE", true},
        {QJsonObject{{"method", "CARD"}, {"card", QJsonObject{{"id", 31}, {"name", "Visa Crédito"}}}}, "31", " *** Visa Crédito", true},
        {QJsonObject{{"method", "VOUCHER"}}, "", " *** VOUCHER", true},
    };
    // Until they are mapped, only the card has a code, the id from its own data; the other three
    // leave it empty.
    for (const Caso& k : antes) {
        const auto* p = pagaCom(k.forma);
        EXPECT_EQ(p->Codigo, k.codigo);
        EXPECT_EQ(p->Nome, k.nome);
        EXPECT_EQ(p->FormaPadrao, k.padrao);
    }
    pagaCom(QJsonObject{{"method", "PIX"}});  // read again: registered once
    // Four forms were read, one of them twice, and three rows remain. The count does not follow
    // the number of forms, so a new row in the table above need not raise it.
    EXPECT_EQ(escalar("SELECT count(*) FROM integracao_forma_pagamento WHERE tipo = 'DELIVERYMUCH'"), 3);
    EXPECT_EQ(texto("SELECT descricao FROM integracao_forma_pagamento WHERE codigo = '31'"), " *** Visa Crédito");

    // The mapping is a code in the store's own payment table. PIX has no id in the document and is
    // mapped through the fixed code 999998, the card through its id 31.
    TestDatabase::Exec("UPDATE formapgto SET deliverymuch = '999998' WHERE for_001 = 3");
    TestDatabase::Exec("UPDATE formapgto SET deliverymuch = '31' WHERE for_001 = 4");
    const auto* pix = pagaCom(QJsonObject{{"method", "PIX"}});
    EXPECT_EQ(pix->Codigo, "999998");
    EXPECT_EQ(pix->Nome, "PIX");
    EXPECT_FALSE(pix->FormaPadrao);
    const auto* cartao = pagaCom(QJsonObject{{"method", "CARD"}, {"card", QJsonObject{{"id", 31}, {"name", "Visa Crédito"}}}});
    EXPECT_EQ(cartao->Nome, "Visa Crédito");
    EXPECT_FALSE(cartao->FormaPadrao);
}

// The price of one pizza is the average of its flavours plus the optional: (36 + 44) / 2 = 40, and
// 40 + 5 = 45. Each pizza becomes two half lines of 45 / 2 = 22.5, with 5 / 2 = 2.5 of the
// optional in each, so two pizzas make 4 * 22.5 = 90.
TEST_F(PedidosDeliveryMuch, ASplitPizzaSharesItsPriceAmongItsFlavours) {
    auto c = conectorBanco();
    // Two pizzas of two flavours (36.00 and 44.00) and an optional of 5.00, priced by average.
    const QJsonObject pizza = produto("T20", "Pizza Grande 2 Sabores", 2, 45, 0,
                                      QJsonArray{grupo("AVERAGE", QJsonArray{opcao("P36", "Calabresa", 36), opcao("P44", "Marguerita", 44),
                                                                             opcao("O7", "Borda", 5)})});
    const TPedido& p = le(*c, comProdutos(TSimuladorDeliveryMuch::Pedido("o9", "109"), QJsonArray{pizza}));
    ASSERT_EQ(p.ListaItens.size(), 4u);
    double soma = 0;
    // The split number tells which lines belong to one pizza: the first two lines are pizza 1, the
    // next two pizza 2.
    const int fracoes[] = {1, 1, 2, 2};
    const char* codigos[] = {"36", "44", "36", "44"};
    for (size_t i = 0; i < 4; ++i) {
        const TItensPedido& l = *p.ListaItens[i];
        SCOPED_TRACE(i);
        // The line number runs on through both pizzas and does not start again at 1 for the
        // second.
        EXPECT_EQ(l.ItemOpcional, int(i) + 1);
        EXPECT_EQ(l.Fracionado, fracoes[i]);
        EXPECT_EQ(l.CodigoInterno, codigos[i]);
        EXPECT_DOUBLE_EQ(l.Quantidade, 0.5);
        EXPECT_DOUBLE_EQ(l.Acrescimo, 2.5);
        EXPECT_DOUBLE_EQ(l.ValorTotal, 22.5);
        // The unit price is that of a whole pizza without the optional, although the line covers
        // only half of it.
        EXPECT_DOUBLE_EQ(l.ValorUnitario, 40);
        // The code T20 has no size letter and the document no size name, which gives M.
        EXPECT_EQ(l.Tamanho, "M");
        soma += l.ValorTotal;
    }
    // The lines together must be worth what the customer pays for both pizzas.
    EXPECT_DOUBLE_EQ(soma, 90);
    // The optional goes with the last flavour of each pizza.
    EXPECT_TRUE(p.ListaItens[0]->ListaSubItens.empty());
    ASSERT_EQ(p.ListaItens[1]->ListaSubItens.size(), 1u);
    // The optional carries the number of the line it hangs on, here 2, and for the second pizza 4.
    EXPECT_EQ(p.ListaItens[1]->ListaSubItens[0]->ItemOpcional, 2);
    EXPECT_EQ(p.ListaItens[1]->ListaSubItens[0]->CodigoInterno, "7");
    ASSERT_EQ(p.ListaItens[3]->ListaSubItens.size(), 1u);
    EXPECT_EQ(p.ListaItens[3]->ListaSubItens[0]->ItemOpcional, 4);

    // The store accepts it as one sale worth the four lines.
    c->doGeraToken();
    c->doProcessaDelivery();
    EXPECT_EQ(escalar("SELECT count(*) FROM venda WHERE referencia = 'o9'"), 1);
}

// Whatever the rule, the lines must add up to the pizza's price and their quantities to 1, so the
// last flavour takes what rounding leaves over. For 10.00 in three parts that is 3.33 + 3.33 +
// 3.34, with shares 0.3333 + 0.3333 + 0.3334.
TEST_F(PedidosDeliveryMuch, EveryPriceRuleOfASplitPizzaAddsUp) {
    auto c = conectorBanco();
    // The four lists run in parallel, one entry for each expected line. SUM gives 20 + 30 = 50, so
    // 25 a line; MAX_VALUE gives 44, so 22 a line. With two groups the shares differ, but 17.5 +
    // 42.5 is still 60. Six flavours take five shares of 0.1666, and 1 - 0.833 = 0.167 is left for
    // the last.
    struct Caso {
        const char* nome;
        QJsonObject produto;
        std::vector<double> totais;
        std::vector<double> unitarios;
        std::vector<int> fracoes;
        std::vector<double> quantidades;  // the flavours' shares of the pizza
    } casos[] = {
        {"três sabores sem regra conhecida: o preço do tamanho",
         produto("TG20", "Pizza", 1, 10, 10,
                 QJsonArray{grupo("OTHER", QJsonArray{opcao("P36", "A", 1), opcao("P44", "B", 1), opcao("P50", "C", 1)})}),
         {3.33, 3.33, 3.34}, {10, 10, 10}, {1, 1, 1}, {0.3333, 0.3333, 0.3334}},
        {"soma", produto("T20", "Pizza", 1, 50, 0, QJsonArray{grupo("SUM", QJsonArray{opcao("P36", "A", 20), opcao("P44", "B", 30)})}),
         {25, 25}, {50, 50}, {1, 1}, {0.5, 0.5}},
        {"maior valor", produto("T20", "Pizza", 1, 44, 0,
                                QJsonArray{grupo("MAX_VALUE", QJsonArray{opcao("P36", "A", 36), opcao("P44", "B", 44)})}),
         {22, 22}, {44, 44}, {1, 1}, {0.5, 0.5}},
        // A later group starts from the base price the earlier one set.
        {"dois grupos", produto("T20", "Pizza", 1, 60, 10,
                                QJsonArray{grupo("AVG", QJsonArray{opcao("P36", "A", 20)}), grupo("AVG", QJsonArray{opcao("P44", "B", 30)})}),
         {17.5, 42.5}, {35, 60}, {1, 2}, {0.5, 0.5}},
        // Five flavours and more are shares of the pizza too (they were lines of quantity 0).
        {"cinco sabores", produto("TG20", "Pizza", 1, 50, 50,
                                  QJsonArray{grupo("OTHER", QJsonArray{opcao("P36", "A", 1), opcao("P44", "B", 1), opcao("P50", "C", 1),
                                                                       opcao("P36", "D", 1), opcao("P44", "E", 1)})}),
         {10, 10, 10, 10, 10}, {50, 50, 50, 50, 50}, {1, 1, 1, 1, 1}, {0.2, 0.2, 0.2, 0.2, 0.2}},
        {"seis sabores", produto("TG20", "Pizza", 1, 60, 60,
                                 QJsonArray{grupo("OTHER", QJsonArray{opcao("P36", "A", 1), opcao("P44", "B", 1), opcao("P50", "C", 1),
                                                                      opcao("P36", "D", 1), opcao("P44", "E", 1), opcao("P50", "F", 1)})}),
         {10, 10, 10, 10, 10, 10}, {60, 60, 60, 60, 60, 60}, {1, 1, 1, 1, 1, 1},
         {0.1666, 0.1666, 0.1666, 0.1666, 0.1666, 0.167}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        const TPedido& p = le(*c, comProdutos(TSimuladorDeliveryMuch::Pedido("o9", "109"), QJsonArray{k.produto}));
        // The loop below indexes the lines by the expected list, so a different number of lines
        // must end the test first.
        ASSERT_EQ(p.ListaItens.size(), k.totais.size());
        for (size_t i = 0; i < k.totais.size(); ++i) {
            // The totals are compared with a small tolerance, since a share such as 3.34 need not
            // be the exact double of its literal.
            EXPECT_NEAR(p.ListaItens[i]->ValorTotal, k.totais[i], 1e-9) << i;
            EXPECT_DOUBLE_EQ(p.ListaItens[i]->ValorUnitario, k.unitarios[i]) << i;
            EXPECT_EQ(p.ListaItens[i]->Fracionado, k.fracoes[i]) << i;
            EXPECT_DOUBLE_EQ(p.ListaItens[i]->Quantidade, k.quantidades[i]) << i;
        }
    }
    // The size of a template code; two pizzas in one order get different split numbers.
    const QJsonObject a = produto("TG20", "Pizza", 1, 40, 0, QJsonArray{grupo("AVG", QJsonArray{opcao("P36", "A", 40), opcao("P44", "B", 40)})});
    const TPedido& p = le(*c, comProdutos(TSimuladorDeliveryMuch::Pedido("o9", "109"), QJsonArray{a, a}));
    ASSERT_EQ(p.ListaItens.size(), 4u);
    EXPECT_EQ(p.ListaItens[0]->Tamanho, "G");
    EXPECT_EQ(p.ListaItens[1]->Fracionado, 1);
    // The split number goes on from one product to the next within an order. If both pizzas had
    // number 1, their four lines would look like one pizza.
    EXPECT_EQ(p.ListaItens[2]->Fracionado, 2);
    EXPECT_EQ(p.ListaItens[3]->ItemOpcional, 4);
}

// No product may drop out of the order, whether its code is known, unknown or empty. All cases go
// into one order, so the numbering and the count of stored lines are tested across them as well.
TEST_F(PedidosDeliveryMuch, EveryProductBecomesItsLinesWhateverItsCode) {
    auto c = conectorBanco();
    const QJsonArray cinco{opcao("P36", "A", 1), opcao("P44", "B", 1), opcao("P50", "C", 1), opcao("P36", "D", 1), opcao("P44", "E", 1)};
    const struct {
        const char* nome;
        QJsonObject produto;
        int linhas;
        bool padrao;  // of its first line
    } casos[] = {
        {"a code of no kind", produto("X5", "Brinde", 1, 3, 3), 1, true},
        {"a code of no kind, a known optional", produto("X5", "Brinde", 1, 5, 3, QJsonArray{grupo("", QJsonArray{opcao("O7", "Borda", 2)})}),
         1, true},
        {"no code, options", produto("", "Sem codigo", 1, 4, 4, QJsonArray{grupo("", QJsonArray{opcao("O7", "Borda", 2)})}), 1, true},
        {"an unknown product", produto("P999", "Sobremesa", 1, 12, 12), 1, true},
        // Its digits name the pizza product: that line, the options as its text.
        {"a template without a flavour", produto("TG20", "Pizza", 1, 40, 40, QJsonArray{grupo("AVG", QJsonArray{opcao("O7", "Borda", 2)})}),
         1, false},
        {"a pizza of five flavours", produto("TG20", "Pizza", 1, 50, 50, QJsonArray{grupo("OTHER", cinco)}), 5, false},
        {"two pizzas of five flavours", produto("TG20", "Pizza", 2, 50, 50, QJsonArray{grupo("OTHER", cinco)}), 10, false},
    };
    QJsonArray produtos;
    size_t total = 0;
    for (const auto& k : casos) {
        produtos.append(k.produto);
        // The expected lines add up to 5 * 1 + 5 + 10 = 20.
        total += size_t(k.linhas);
    }
    const TPedido& p = le(*c, comProdutos(TSimuladorDeliveryMuch::Pedido("o9", "109"), produtos));
    ASSERT_EQ(p.ListaItens.size(), total);
    size_t i = 0;
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        // Only the first line of a product is checked for the default flag, which is set when the
        // code leads to no product of the store.
        EXPECT_EQ(p.ListaItens[i]->ProdutoPadrao, k.padrao);
        if (k.linhas > 1) {
            // Each pizza's flavours make one pizza.
            double soma = 0;
            for (int n = 0; n < k.linhas; ++n) soma += p.ListaItens[i + size_t(n)]->Quantidade;
            // The division is one of whole numbers and gives the number of pizzas: 5 / 5 = 1 and
            // 10 / 5 = 2, made of lines of 0.2 each.
            EXPECT_NEAR(soma, k.linhas / 5, 1e-9);
        }
        // Line numbers start at 1 and follow the position in the order, so the line at index i + n
        // has the number i + n + 1.
        for (int n = 0; n < k.linhas; ++n) EXPECT_EQ(p.ListaItens[i + size_t(n)]->ItemOpcional, int(i) + n + 1);
        // Moves on to the first line of the next product; a wrong count in the table would shift
        // every later check.
        i += size_t(k.linhas);
    }
    // The store writes one sale line for each.
    c->doGeraToken();
    c->doProcessaDelivery();
    // The join needs both the sale number and the company, since the two together identify a sale
    // here.
    EXPECT_EQ(escalar("SELECT count(*) FROM vendaitem i JOIN venda v ON v.ven_001 = i.ven_001 AND v.emp_001 = i.emp_001 "
                      "WHERE v.referencia = 'o9'"),
              int(total));
    // The order is stored in full and still leaves one error record, one for the order and not one
    // for each default line.
    EXPECT_EQ(escalar("SELECT count(*) FROM integracao_erro WHERE integracao = 'DELIVERYMUCH'"), 1);
}

// Four products take four ways: a known pizza, the same pizza with a size name that is no letter,
// a combo part and an unknown product. The letter of an option's code decides whether it becomes a
// sub-item, an entry of the package list, part of the note or nothing.
TEST_F(PedidosDeliveryMuch, ProductComboAndUnknownLinesFollowTheirRules) {
    auto c = conectorBanco();
    // On the pizza, O7 becomes a sub-item, A1, P12 and C36 go to the package list in this order,
    // and T9999 is dropped.
    const QJsonArray opcoes{opcao("O7", "Borda", 4), opcao("A1", "Cebola", 0), opcao("P12", "Refri", 6),
                            opcao("T9999", "Nada", 0), opcao("C36", "Calabresa extra", 2)};
    const QJsonArray produtos{
        produto("P20", "Pizza", 2, 50, 40, QJsonArray{grupo("", opcoes)}, "g"),
        produto("P20", "Pizza", 1, 50, 40, {}, "Grande"),
        produto("C12", "Refri do combo", 1, 7, 0, QJsonArray{grupo("", QJsonArray{opcao("O7", "Gelo", 1), opcao("O9999", "Sem", 0),
                                                                              opcao("A1", "Limao", 0), opcao("P36", "Brinde", 0)})}),
        produto("P999", "Sobremesa", 0, 12, 12, QJsonArray{grupo("", QJsonArray{opcao("X5", "Calda", 2, 2)})}),
    };
    QJsonObject doc = comProdutos(TSimuladorDeliveryMuch::Pedido("o9", "109"), produtos);
    // The comment is added to a copy of the first product, because the builder has no parameter
    // for it, and the product list is then put together again.
    QJsonObject produto0 = produtos[0].toObject();
    produto0.insert("comment", "sem cebola");
    doc.insert("products", QJsonArray{produto0, produtos[1], produtos[2], produtos[3]});
    const TPedido& p = le(*c, doc);
    ASSERT_EQ(p.ListaItens.size(), 4u);

    const TItensPedido& pizza = *p.ListaItens[0];
    EXPECT_EQ(pizza.CodigoInterno, "20");
    // The size name "g" is given in lower case and counts as the letter G.
    EXPECT_EQ(pizza.Tamanho, "G");
    EXPECT_EQ(pizza.Observacao, "SEM CEBOLA");
    EXPECT_DOUBLE_EQ(pizza.ValorUnitario, 40);
    // The line total is the price of one unit with its options times the quantity, 50 * 2 = 100,
    // while the unit price above stays at the size price of 40.
    EXPECT_DOUBLE_EQ(pizza.ValorTotal, 100);
    // Only the 4 of the O7 option counts here; the 6 of P12 and the 2 of C36 do not.
    EXPECT_DOUBLE_EQ(pizza.ValorOpcionais, 4);
    ASSERT_EQ(pizza.ListaSubItens.size(), 1u);
    EXPECT_EQ(pizza.ListaSubItens[0]->CodigoInterno, "7");
    ASSERT_EQ(pizza.ListaSubItensPacote.size(), 3u);  // "9999" left out
    EXPECT_EQ(pizza.ListaSubItensPacote[0]->Tipo, "A");
    EXPECT_EQ(pizza.ListaSubItensPacote[0]->Descricao, "CEBOLA");
    EXPECT_EQ(pizza.ListaSubItensPacote[1]->Tipo, "P");
    EXPECT_EQ(pizza.ListaSubItensPacote[1]->CodigoInterno, "12");
    // The number in the text is the option's quantity times the product's, 1 * 2.
    EXPECT_EQ(pizza.ListaSubItensPacote[2]->Descricao, "2x CALABRESA EXTRA");

    // A size that is no size letter goes to the note.
    EXPECT_EQ(p.ListaItens[1]->Tamanho, "M");
    EXPECT_EQ(p.ListaItens[1]->Observacao, "Tamanho GRANDE");

    const TItensPedido& combo = *p.ListaItens[2];
    // The size price of the combo part is 0, so its unit price is the 7 of the product's total.
    EXPECT_DOUBLE_EQ(combo.ValorUnitario, 7);
    // The same kind of option that went to the pizza's package list becomes the note of a combo
    // part, which leaves only P36 in the list checked below.
    EXPECT_EQ(combo.Observacao, "LIMAO");
    ASSERT_EQ(combo.ListaSubItens.size(), 1u);
    EXPECT_EQ(combo.ListaSubItens[0]->Descricao, "Gelo");
    ASSERT_EQ(combo.ListaSubItensPacote.size(), 1u);
    // The O7 option costs 1 in the document but adds nothing to the options' value of a combo
    // part.
    EXPECT_DOUBLE_EQ(combo.ValorOpcionais, 0);

    // An unknown product of quantity 0: the default product, options as text worth nothing.
    const TItensPedido& padrao = *p.ListaItens[3];
    EXPECT_TRUE(padrao.ProdutoPadrao);
    EXPECT_EQ(padrao.CodigoInterno, "9991999");
    // The default product's text keeps the platform's code and name, so the operator can still see
    // what was ordered.
    EXPECT_EQ(padrao.Descricao, " *** (P999) Sobremesa");
    EXPECT_DOUBLE_EQ(padrao.ValorUnitario, 12);
    // The unit price of 12 is kept, but with a quantity of 0 the line is worth 12 * 0 = 0.
    EXPECT_DOUBLE_EQ(padrao.ValorTotal, 0);
    EXPECT_EQ(padrao.Observacao, "");
    ASSERT_EQ(padrao.ListaSubItensPacote.size(), 1u);
    // The unknown option turns into text with its code in brackets, and its number is 2 * 0 = 0,
    // as the product's quantity counts here too.
    EXPECT_EQ(padrao.ListaSubItensPacote[0]->Descricao, " *** (X5) 0x CALDA *** ");
    EXPECT_DOUBLE_EQ(padrao.ListaSubItensPacote[0]->ValorTotal, 0);
}
