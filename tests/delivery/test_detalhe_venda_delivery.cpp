// The delivery order entry over the real database: the fee by neighbourhood, company default
// or nothing, the customer's blocks, the discount both ways, confirm / park / cancel, the
// counter and loyalty texts, two stations creating orders at once, the edit lock refused to a
// second connection, and an alteration cancelled back to exactly the rows it started from.
#include "DeliveryFixture.h"

#include "core/Dialog.Sistema.h"
#include "core/uLancamentoVenda.h"
#include "core/uSessao.h"
#include "delivery/uDetalheVendaDelivery.h"
#include "delivery/uItensVendaDelivery.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabase.h"

#include <QElapsedTimer>
#include <QSet>
#include <QThread>

#include <atomic>
#include <memory>

using namespace zunfo;
using namespace zunfo::delivery;
using test::TestDatabase;

namespace {

// Seeds one customer for each fee and block situation: 1 has a neighbourhood with a fee of 7.5, 2
// has none and falls to the company default of 4, 3 is refused pick-ups, 4 is refused deliveries
// and 5 is blocked altogether. Products 10 and 11 cost 45 and 5, and the totals expected in the
// tests come from these numbers.
class DetalheVenda : public test::DeliveryTest {
protected:
    void SetUp() override {
        DeliveryTest::SetUp();
        // Returning from the base SetUp does not end this one, so a failure or skip there has to
        // be checked before any row is written.
        if (HasFatalFailure() || IsSkipped()) return;
        // Inserted only when company 1 is missing, since it may already be there; the update that
        // follows sets the default fee in both cases.
        TestDatabase::Exec(QStringLiteral("INSERT INTO empresas (emp_001) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM empresas "
                                          "WHERE emp_001 = 1)"));
        TestDatabase::Exec(QStringLiteral("UPDATE empresas SET taxadeliverypadrao = 4 WHERE emp_001 = 1"));
        TestDatabase::Exec(QStringLiteral("INSERT INTO bairro (bai_001, emp_001, bai_002, bai_003) VALUES (1, 1, 'CENTRO', 7.5)"));
        clienteDelivery(1, QStringLiteral("ANA"), QStringLiteral("1199990001"));
        // The CPF goes on customer 1 alone, so an order that moves to this customer can be seen to
        // take it over.
        TestDatabase::Exec(QStringLiteral("UPDATE clientes SET bai_001 = 1, cli_004 = '529.982.247-25' WHERE cli_001 = 1"));
        clienteDelivery(2, QStringLiteral("BETO"), QStringLiteral("1199990002"));  // no neighbourhood: company default
        clienteDelivery(3, QStringLiteral("CAIO"), QStringLiteral("1199990003"), 1);
        TestDatabase::Exec(QStringLiteral("UPDATE clientes SET bai_001 = 1 WHERE cli_001 = 3"));
        clienteDelivery(4, QStringLiteral("DANI"), QStringLiteral("1199990004"), 2);
        TestDatabase::Exec(QStringLiteral("UPDATE clientes SET bai_001 = 1 WHERE cli_001 = 4"));
        clienteDelivery(5, QStringLiteral("EDU"), QStringLiteral("1199990005"), 3);
        produtoDelivery(10, "10", 45);  // pizza sold plain
        produtoDelivery(11, "11", 5);   // soda
    }
    // Creates a product sold at the given price in the delivery size column. The key and the code
    // are separate values: lines are entered by code, while the key also forms the name, as in
    // PRODUTO 10. The extra text is placed as it is after SET, so it must be a valid list of
    // assignments.
    static void produtoDelivery(int id, const char* codigo, double preco, const QString& extra = QString()) {
        TestDatabase::Exec(QStringLiteral("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, mtp_001, uni_001, cat_001, "
                                          "sit_001, valor_tam_m_delivery) VALUES (%1, 1, 'PRODUTO %1', '%2', 0, 1, 1, 4, %3)")
                               .arg(id)
                               .arg(QLatin1String(codigo))
                               .arg(preco));
        if (!extra.isEmpty()) TestDatabase::Exec(QStringLiteral("UPDATE materiais SET %1 WHERE mat_001 = %2").arg(extra).arg(id));
    }
    // Adds a plain line of the product through the lines engine.
    static TResultadoLinha lanca(int venda, const char* codigo, double qtde, const QString& obs = QString()) {
        TItensVendaDelivery itens(venda);
        auto it = itens.doBuscaProduto(QString::fromLatin1(codigo));
        EXPECT_TRUE(it.has_value()) << codigo;
        TLinhaBalcao l;
        l.Quantidade = qtde;
        // The typed text of the quantity uses a decimal comma, so 1.5 goes in as "1,5" beside the
        // numeric value.
        l.TextoQuantidade = QString::number(qtde).replace(u'.', u',');
        l.Observacao = obs;
        // A new, empty progress for each call, so no line continues a fractional product begun by
        // an earlier one.
        TProgressoFracionado p;
        return itens.doInsere(*it, l, p);
    }
    // Every row of the order's lines, add-ons and step rows, as text, in key order.
    static std::string linhasDaVenda(int venda) {
        // Whole rows are turned into text, so a change in any column shows up, and the ordering by
        // key makes two readings comparable. concat_ws skips a part that is null, so an order
        // without add-ons or steps still gives a text. The order's discount, fee and total close
        // the string.
        return TestDatabase::Scalar(
                   QStringLiteral(
                       "SELECT concat_ws(' # ', (SELECT string_agg(t::text, ' | ' ORDER BY t.ite_001) FROM vendaitem t WHERE "
                       "t.ven_001 = %1), (SELECT string_agg(o::text, ' | ' ORDER BY o.id) FROM vendaitemopcional o WHERE "
                       "o.id_venda = %1), (SELECT string_agg(p::text, ' | ' ORDER BY p.id) FROM vendaitem_pacote p WHERE "
                       "p.id_venda = %1), (SELECT concat_ws(';', ven_007, ven_008, ven_009) FROM venda WHERE ven_001 = %1))")
                       .arg(venda))
            .toString()
            .toStdString();
    }
    // The first member is the confirmation itself; a TRetornoFechamento built with no values
    // stands for a closing screen that was left unconfirmed.
    static TRetornoFechamento confirmado(double desconto = 0, const QString& cpf = QString()) { return {true, desconto, cpf}; }
};

// The last two cases ask for one type and get the other: a block on the customer outranks what the
// caller asked for, and the fee follows the type that results.
TEST_F(DetalheVenda, TaxaPorBairroPadraoDaEmpresaOuZeroEBloqueiosForcamOTipo) {
    struct Caso {
        int cliente;
        bool entregaPedida;
        const char* taxaPadrao;  // empresas.taxadeliverypadrao
        bool entrega;
        double taxa;
    } casos[] = {
        {1, true, "4", true, 7.5},    // the neighbourhood's fee
        {2, true, "4", true, 4},      // no neighbourhood: the company default
        {2, true, "NULL", true, 0},   // neither
        {1, false, "4", false, 0},    // a pick-up has no fee
        {3, false, "4", true, 7.5},   // block 1 refuses pick-up: a delivery with the fee
        {4, true, "4", false, 0},     // block 2 refuses delivery: a pick-up without fee
    };
    for (const Caso& c : casos) {
        // Set before the order is created, because the fee is worked out when NovoRegistro runs.
        TestDatabase::Exec(QStringLiteral("UPDATE empresas SET taxadeliverypadrao = %1 WHERE emp_001 = 1").arg(QLatin1String(c.taxaPadrao)));
        TDetalheVendaDelivery d;
        // Passed in lower case on purpose: the order must hold "D".
        const int id = d.NovoRegistro(c.cliente, QStringLiteral("d"), c.entregaPedida);
        SCOPED_TRACE(testing::Message() << "cliente " << c.cliente << " padrão " << c.taxaPadrao);
        EXPECT_EQ(d.Venda().tipo_venda, "D");
        EXPECT_EQ(d.Venda().sit_001, 0);
        EXPECT_EQ(d.Venda().b_taxa_entrega, c.entrega);
        EXPECT_DOUBLE_EQ(d.Venda().acrescimo, c.taxa);
        // Compares the stored row with the object. campo joins the columns with a bar, so the
        // first case reads "t|7.50|0|1": delivery, fee, status 0 and customer 1.
        EXPECT_EQ(campo(id, "b_taxa_entrega, ven_008::numeric(10,2), sit_001, cli_001"),
                  QStringLiteral("%1|%2|0|%3").arg(c.entrega ? "t" : "f").arg(c.taxa, 0, 'f', 2).arg(c.cliente));
        // Cancelling a new order removes its row altogether, which the count confirms, so no case
        // leaves an order behind for the next one.
        d.doCancela();
        EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT count(*) FROM venda WHERE ven_001 = %1").arg(id)).toInt(), 0);
    }
}

// One order goes through every change of customer in sequence, so each step starts from the fee
// the previous one left and a fee that is not recalculated shows at once.
TEST_F(DetalheVenda, ClienteTrocadoNaoEncontradoOuBloqueadoEEntregaDesligada) {
    test::ScriptedResponder dialogs;
    dialogs.AllowNotices();
    TDetalheVendaDelivery d;
    d.NovoRegistro(2, QStringLiteral("D"), true);
    EXPECT_DOUBLE_EQ(d.Venda().acrescimo, 4);
    // The order moves from the company default to the neighbourhood of customer 1, so the fee must
    // go from 4 to 7.5 on the open order.
    EXPECT_EQ(d.doDefineCliente(1), TDetalheVendaDelivery::TCliente::Encontrado);
    EXPECT_DOUBLE_EQ(d.Venda().acrescimo, 7.5);
    EXPECT_EQ(d.Venda().cpf_cliente, "529.982.247-25");  // the customer's when the order had none
    // Turning delivery off clears the fee, and turning it on again works it out anew from the
    // customer's neighbourhood instead of staying at zero.
    d.doDefineEntrega(false);
    EXPECT_DOUBLE_EQ(d.Venda().acrescimo, 0);
    d.doDefineEntrega(true);
    EXPECT_DOUBLE_EQ(d.Venda().acrescimo, 7.5);
    // An unknown key does not leave the previous customer in place: both the customer and the fee
    // are cleared.
    EXPECT_EQ(d.doDefineCliente(99), TDetalheVendaDelivery::TCliente::NaoEncontrado);
    EXPECT_EQ(dialogs.LastText(), "Cliente não encontrado !");
    EXPECT_EQ(d.Venda().id_cliente, 0);
    EXPECT_DOUBLE_EQ(d.Venda().acrescimo, 0);
    EXPECT_EQ(d.doDefineCliente(5), TDetalheVendaDelivery::TCliente::Bloqueado);
    EXPECT_EQ(dialogs.LastText(), "Esse cliente está bloqueado !");
    d.doCancela();
}

// The item of 90 and the fee of 10 make a base of 100, so a discount taken on the items alone
// would give other figures: 5 over 90 is not 5 per cent.
TEST_F(DetalheVenda, DescontoNosDoisSentidosSobreItensMaisTaxa) {
    produtoDelivery(12, "12", 90);
    TestDatabase::Exec(QStringLiteral("UPDATE bairro SET bai_003 = 10"));
    TDetalheVendaDelivery d;
    const int id = d.NovoRegistro(1, QStringLiteral("D"), true);
    // The line is written by a separate lines object, so the order has to pick up the 90 from the
    // database before it can work out the discount.
    lanca(id, "12", 1);
    // From value to percentage: 5 / (90 + 10) is 5 per cent, and the total is 100 - 5 = 95.
    d.AplicaDescontoValor(5);
    EXPECT_DOUBLE_EQ(d.Venda().total_itens, 90);
    EXPECT_DOUBLE_EQ(d.Venda().desconto_percent(), 5);
    EXPECT_DOUBLE_EQ(d.Venda().total_venda, 95);
    // From percentage to value: 10 per cent of 100 is 10. It replaces the earlier 5 and does not
    // add to it, leaving 90.
    d.AplicaDescontoPercentual(10);
    EXPECT_DOUBLE_EQ(d.Venda().desconto, 10);
    EXPECT_DOUBLE_EQ(d.Venda().total_venda, 90);
    // The stored columns are checked after Post: ven_007 holds the discount, ven_008 the fee and
    // ven_009 the total.
    d.Post();
    EXPECT_EQ(campo(id, "ven_007::numeric(10,2), ven_008::numeric(10,2), ven_009::numeric(10,2)"), "10.00|10.00|90.00");
    d.doCancela();
}

// Takes the refusals one at a time, with a single cause in each, and ends with the confirmation
// that succeeds.
TEST_F(DetalheVenda, ConfirmarRecusaSemItensOuClienteEMudaParaProducao) {
    test::ScriptedResponder dialogs;
    dialogs.AllowNotices();
    TDetalheVendaDelivery d;
    const int id = d.NovoRegistro(1, QStringLiteral("D"), true);
    int aberturas = 0;
    // Counts how often the closing screen is opened. The refusals for missing items and missing
    // customer must come before it, so the count is still 0 after both.
    auto fechamento = [&](int venda, bool insercao) {
        ++aberturas;
        EXPECT_EQ(venda, id);
        EXPECT_TRUE(insercao);
        return confirmado(2, QStringLiteral("111.444.777-35"));
    };
    EXPECT_EQ(d.doConfirma(fechamento, true), TDetalheVendaDelivery::TConfirma::SemItens);
    EXPECT_EQ(dialogs.LastText(), "Não foi informado nenhum item !");
    EXPECT_EQ(campo(id, "sit_001"), "0");
    lanca(id, "10", 1);
    // Key 0 takes the customer off the order while its line stays, so the missing customer is the
    // one reason left to refuse.
    d.doDefineCliente(0);
    EXPECT_EQ(d.doConfirma(fechamento, true), TDetalheVendaDelivery::TConfirma::SemCliente);
    EXPECT_EQ(dialogs.LastText(), "Não foi informado o cliente !");
    EXPECT_EQ(aberturas, 0);
    // Putting the customer back also brings back the fee of 7.5, which the final total depends on.
    d.doDefineCliente(1);
    // The closing screen left without confirmation: the order stays as it was.
    EXPECT_EQ(d.doConfirma([](int, bool) { return TRetornoFechamento{}; }, true),
              TDetalheVendaDelivery::TConfirma::FechamentoNaoConfirmado);
    EXPECT_EQ(campo(id, "sit_001"), "0");
    EXPECT_EQ(d.doConfirma(fechamento, true), TDetalheVendaDelivery::TConfirma::Confirmado);
    EXPECT_EQ(aberturas, 1);
    // The total is 45 + 7.5 - 2 = 50.50. The CPF given at closing replaces the one the customer
    // brought to the order, and the status moves from 0 to 8.
    EXPECT_EQ(campo(id, "sit_001, ven_007::numeric(10,2), cpf_cliente, ven_009::numeric(10,2)"), "8|2.00|111.444.777-35|50.50");
}

// Each stage uses its own object, as when a screen is closed and opened again, so what carries
// over has to come from the stored row.
TEST_F(DetalheVenda, GravarParcialDuasVezesMantem13EConfirmarDepoisVaiPara8EmInsercao) {
    test::ScriptedResponder dialogs;
    dialogs.AllowNotices();
    int id = 0;
    {
        TDetalheVendaDelivery d;
        id = d.NovoRegistro(1, QStringLiteral("D"), true);
        lanca(id, "10", 1);
        d.doGravaParcial();
        EXPECT_EQ(dialogs.LastText().toStdString(), "Essa operação NÃO permite impressão de Pedidos !");
        EXPECT_TRUE(d.IsGravadoParcial());
    }
    EXPECT_EQ(campo(id, "sit_001"), "13");
    {
        // Parking an order that is already parked must leave it at 13, neither moving it on nor
        // sending it back to 0.
        TDetalheVendaDelivery d;
        ASSERT_TRUE(d.doAbre(id));
        d.doEditar();
        d.doGravaParcial();
    }
    EXPECT_EQ(campo(id, "sit_001"), "13");
    TDetalheVendaDelivery d;
    ASSERT_TRUE(d.doAbre(id));
    d.doEditar();
    // Starts at false, so the true checked below can only have come from the call to the closing
    // screen.
    bool insercao = false;
    EXPECT_EQ(d.doConfirma([&](int, bool i) { insercao = i; return confirmado(); }, false),
              TDetalheVendaDelivery::TConfirma::Confirmado);
    EXPECT_TRUE(insercao);  // a parked order is still being inserted for the closing screen
    EXPECT_EQ(campo(id, "sit_001"), "8");
}

// Closing without confirming looks at the lines: an order with at least one is parked at 13, and
// an empty one keeps its row at status 0.
TEST_F(DetalheVenda, PedidoNovoFechadoSemConfirmarFicaNoQuadroEmEspera) {
    int comLinhas = 0, semLinhas = 0;
    {
        TDetalheVendaDelivery d;
        comLinhas = d.NovoRegistro(1, QStringLiteral("D"), true);
        lanca(comLinhas, "10", 1);
        d.doFechaSemConfirmar();
    }
    {
        TDetalheVendaDelivery d;
        semLinhas = d.NovoRegistro(1, QStringLiteral("D"), true);
        d.doFechaSemConfirmar();
    }
    EXPECT_EQ(campo(comLinhas, "sit_001"), "13");
    EXPECT_EQ(campo(semLinhas, "sit_001"), "0");
}

// The add-on and the step row hang from the item number that the new line was given, so cancelling
// has to clear those tables as well as the line and the order.
TEST_F(DetalheVenda, CancelarPedidoNovoApagaLinhasEtapasEOPedido) {
    TDetalheVendaDelivery d;
    const int id = d.NovoRegistro(1, QStringLiteral("D"), true);
    const auto r = lanca(id, "10", 1);
    pacote(id, r.Lancado.Item, 11, 1);
    opcionalLinha(id, r.Lancado.Item, 1, 1);
    d.doCancela();
    // Each text holds a table and its key column, completed with the order key by the query below.
    // The add-on and step tables call that column id_venda, unlike the other two.
    for (const char* t : {"venda WHERE ven_001", "vendaitem WHERE ven_001", "vendaitemopcional WHERE id_venda",
                          "vendaitem_pacote WHERE id_venda"})
        EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT count(*) FROM %1 = %2").arg(QLatin1String(t)).arg(id)).toInt(), 0) << t;
}

TEST_F(DetalheVenda, ContadorEFidelidade) {
    // Nine finished orders, 500 to 508, and the new one make the customer's tenth purchase. Order
    // 500 came through IFOOD and still counts.
    for (int i = 0; i < 9; ++i) pedido(500 + i, 1, 1);
    TestDatabase::Exec(QStringLiteral("UPDATE venda SET contador_pedido = 3 WHERE ven_001 = 500"));
    TestDatabase::Exec(QStringLiteral("UPDATE venda SET integracao = 'IFOOD' WHERE ven_001 = 500"));
    TDetalheVendaDelivery d;
    d.NovoRegistro(1, QStringLiteral("D"), true);
    EXPECT_EQ(d.Cliente().nro_vendas, 10);
    // The count is returned when it is a multiple of the interval: 10 divides by 10 and by 5, but
    // by 3 leaves 1 and gives nothing. An interval of 0 also gives nothing.
    EXPECT_EQ(d.Fidelidade(10), 10);
    EXPECT_EQ(d.Fidelidade(5), 10);
    EXPECT_FALSE(d.Fidelidade(3).has_value());
    EXPECT_FALSE(d.Fidelidade(0).has_value());
    EXPECT_EQ(TDetalheVendaDelivery::TextoFidelidade(10), "Essa é a 10ª compra desse Cliente !");
    // The number of a new order is not fixed by the test, so only the end of the text is compared.
    EXPECT_TRUE(d.TextoContador().endsWith(QStringLiteral("º Pedido via ZUNFO"))) << d.TextoContador().toStdString();
    EXPECT_EQ(d.TextoTotalItens(3), "Total de 3 itens nesse Pedido");
    TDetalheVendaDelivery ifood;
    ASSERT_TRUE(ifood.doAbre(500));
    EXPECT_EQ(ifood.TextoContador(), "3º Pedido via IFOOD");
    TestDatabase::Exec(QStringLiteral("UPDATE venda SET contador_pedido = 0 WHERE ven_001 = 500"));
    // The counter was changed directly in the table, so the order is opened again to read it. A
    // counter of 0 drops the number from the text.
    ASSERT_TRUE(ifood.doAbre(500));
    EXPECT_EQ(ifood.TextoContador(), "Pedido via IFOOD");
    d.doCancela();
}

// For customer 1 the history must keep 600, finished, and 601, a cancelled pick-up. The other rows
// each differ in one respect that has to leave them out: still open, another customer or another
// company.
TEST_F(DetalheVenda, HistoricoUltimosPedidosFinalizadosOuCanceladosDoCliente) {
    pedido(600, 1, 1);
    pedido(601, 2, 1, false);
    pedido(602, 8, 1);  // still open: not history
    pedido(603, 1, 2);
    linha(600, 1, 10, 2, 90);
    // Company 2's order of its own customer 1, and a line of its own sale 600: neither is this
    // customer's history.
    pedido(604, 1, 1, true, QString(), 5, 2);
    pedido(600, 1, 1, true, QString(), 5, 2);
    // Company 2 also has a sale 600, and this is a line of it. A search by sale number alone would
    // return two items for 600 and break the count below.
    TestDatabase::Exec(QStringLiteral("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_005, sit_001) "
                                      "VALUES (2, 600, 1, 10, 7, 4)"));
    // Opening 600 is what sets the customer whose history is read. The open order itself appears
    // in the list, after 601.
    TDetalheVendaDelivery d;
    ASSERT_TRUE(d.doAbre(600));
    const auto h = d.doHistorico();
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[0].id_venda, 601);
    EXPECT_TRUE(h[0].cancelada);
    EXPECT_EQ(h[0].status, "CANCELADA");
    EXPECT_EQ(h[0].tipo, "RETIRADA");
    EXPECT_EQ(h[1].status, "FINALIZADA");
    EXPECT_EQ(h[1].tipo, "ENTREGA");
    EXPECT_EQ(h[1].origem, "ZUNFO");
    const auto itens = d.doHistoricoItens(600);
    ASSERT_EQ(itens.size(), 1u);
    EXPECT_EQ(itens[0].codigo, "10");
    EXPECT_DOUBLE_EQ(itens[0].total, 90);
}

// Runs two real threads with a connection each, so that keys and order numbers are handed out
// under competition; taking turns on one connection would not show a clash.
TEST_F(DetalheVenda, DuasEstacoesCriandoPedidosAoMesmoTempoFazemDoisPedidos) {
    constexpr int kPorEstacao = 10;
    // A starting gate: each thread connects, adds itself and waits for the other, so that the time
    // spent connecting does not let one finish before the other begins.
    std::atomic<int> prontas{0};
    QList<int> ids[2];
    QString erros[2];
    auto estacao = [&](int n) {
        const QString nome = QStringLiteral("estacao_delivery_%1").arg(n);
        {
            // A Qt database connection may be used only in the thread that created it, so each
            // station opens its own under its own name.
            QSqlDatabase db = TestDatabase::Connection(nome);
            ++prontas;
            while (prontas.load() < 2) QThread::yieldCurrentThread();
            // An exception must not leave the thread function, as that would end the program. Its
            // message goes into the station's own slot, which the other thread does not touch, and
            // is checked after both have finished.
            try {
                for (int i = 0; i < kPorEstacao; ++i) {
                    TDetalheVendaDelivery d(db);
                    ids[n] << d.NovoRegistro(1, QStringLiteral("D"), true);
                }
            } catch (const Exception& e) {
                erros[n] = e.message();
            }
            db.close();
        }
        // Comes after the inner block because the connection object has to be gone before its name
        // is removed; Qt warns about a connection still in use otherwise.
        QSqlDatabase::removeDatabase(nome);
    };
    std::unique_ptr<QThread> a(QThread::create(estacao, 0)), b(QThread::create(estacao, 1));
    a->start();
    b->start();
    // The wait is limited, so two stations blocking each other give a failed test instead of one
    // that hangs.
    ASSERT_TRUE(a->wait(60000));
    ASSERT_TRUE(b->wait(60000));
    EXPECT_EQ(erros[0], QString());
    EXPECT_EQ(erros[1], QString());
    // Two stations with 10 orders each must give 20 distinct keys, and below 20 distinct values of
    // ven_029 too. A number handed to both stations would lower the count.
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT count(DISTINCT ven_001) FROM venda WHERE ven_024 = 'D'")).toInt(),
              2 * kPorEstacao);
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT count(DISTINCT ven_029) FROM venda WHERE ven_024 = 'D'")).toInt(),
              2 * kPorEstacao);
}

TEST_F(DetalheVenda, SegundaConexaoEditandoOMesmoPedidoFalhaNaHoraComAMensagemDoBanco) {
    pedido(700, 8, 1);
    TDetalheVendaDelivery primeira;
    ASSERT_TRUE(primeira.doAbre(700));
    // Takes the edit lock on the default connection and holds it until doCancela further down.
    primeira.doEditar();
    QSqlDatabase outra = TestDatabase::Connection(QStringLiteral("outra_estacao"));
    {
        // Lives in an inner block so that it is destroyed before its connection is closed.
        TDetalheVendaDelivery segunda(outra);
        // Opening an order that is being edited elsewhere is allowed; the refusal comes when
        // editing starts.
        ASSERT_TRUE(segunda.doAbre(700));
        QElapsedTimer relogio;
        relogio.start();
        const QString erro = test::erroDe([&] { segunda.doEditar(); });
        // The limit shows that the refusal comes back without waiting for the other station to let
        // go of the lock.
        EXPECT_LT(relogio.elapsed(), 5000);
        // The check looks for the word "lock" in the database's own text, so it depends on the
        // server answering in English.
        EXPECT_TRUE(erro.contains(QStringLiteral("lock"), Qt::CaseInsensitive)) << erro.toStdString();
        EXPECT_FALSE(segunda.IsEditando());
        // The station holding the lock still writes lines through the shared routine.
        lanca(700, "11", 1);
        // Cancelling frees the lock, and the same object that was refused can then start editing
        // without being opened again.
        primeira.doCancela();
        EXPECT_EQ(test::erroDe([&] { segunda.doEditar(); }), QString());
        segunda.doLiberaEdicao();
    }
    outra.close();
}

// Compares the full text of the rows before and after. The alteration touches every kind of row
// the snapshot covers, so a part that is not restored shows as a difference.
TEST_F(DetalheVenda, CancelarUmaAlteracaoDevolveCadaLinhaOpcionalEPacoteComoEram) {
    pedido(800, 8, 1);
    opcional(1, 0);
    TestDatabase::Exec(QStringLiteral("UPDATE opcional SET descricao = 'BORDA', valor = 3"));
    const auto r1 = lanca(800, "10", 1, QStringLiteral("SEM CEBOLA"));
    TestDatabase::Exec(QStringLiteral("INSERT INTO vendaitemopcional (id_venda, id_empresa, id_vendaitem, id_opcional, valor, "
                                      "quantidade) VALUES (800, 1, %1, 1, 3, 1)")
                           .arg(r1.Lancado.Item));
    // Brings the line into agreement with the add-on inserted directly above: 45 + 3 = 48.
    TestDatabase::Exec(QStringLiteral("UPDATE vendaitem SET acrescimo = 3, ite_005 = 48 WHERE ven_001 = 800 AND ite_001 = %1")
                           .arg(r1.Lancado.Item));
    const auto r2 = lanca(800, "11", 2);
    // Two step rows for the second line: one with id_registro 0 and just a description, the other
    // pointing to product 11.
    TestDatabase::Exec(QStringLiteral("INSERT INTO vendaitem_pacote (id_venda, id_empresa, id_item, id_registro, tipo, descricao, "
                                      "quantidade) VALUES (800, 1, %1, 0, 'A', 'GELADA', 1), (800, 1, %1, 11, 'P', 'PRODUTO 11', 2)")
                           .arg(r2.Lancado.Item));
    // The rows above were written directly, so the total is recalculated before the snapshot;
    // otherwise the comparison would start from an outdated total.
    TestDatabase::Exec(QStringLiteral("SELECT fn_calcula_total_venda(800, 1)"));
    const std::string antes = linhasDaVenda(800);
    TDetalheVendaDelivery d;
    ASSERT_TRUE(d.doAbre(800));
    d.doEditar();
    TItensVendaDelivery itens(800);
    // From here each step changes something different: the first line grows and gets another note,
    // the second is removed, a new line comes in and the discount changes.
    itens.doAgrupa(r1.Lancado.Item, 1, QStringLiteral("BEM ASSADA"));
    itens.doRemove(r2.Lancado.Item, false);
    lanca(800, "11", 1);
    d.AplicaDescontoValor(3);
    d.Post();
    // Without this check the last one would also pass if the alteration had changed nothing.
    ASSERT_NE(linhasDaVenda(800), antes);
    d.doCancela();
    // The keys are part of the text, so lines put back under new item numbers would fail here even
    // with the same contents.
    EXPECT_EQ(linhasDaVenda(800), antes);
}

TEST_F(DetalheVenda, SemCaixaAbertoAEntradaNaoAbre) {
    test::ScriptedResponder dialogs;
    dialogs.AllowNotices();
    // No open register in the session. The check is static and runs without any order, so it can
    // refuse before a row is created.
    DadosSessao().iIDCaixa = 0;
    // The user is told through the notice, and EAbort then stops the caller.
    EXPECT_THROW(TDetalheVendaDelivery::VerificaCaixa(), EAbort);
    EXPECT_EQ(dialogs.LastText(), "Não existe caixa aberto para o usuário OPERADOR !");
}

}  // namespace
