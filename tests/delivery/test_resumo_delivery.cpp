// The order summary over the real database: the text in its order (lines with add-ons, step
// choices, package parts and notes; split items by flavour with their fractions and one value),
// the payments with the change to take and a platform coupon left out of the paid sum, the
// counter, reference and delivery method, and the alert for unmapped marketplace items.
#include "DeliveryFixture.h"

#include "delivery/uResumoPedidoDelivery.h"
#include "support/TestDatabase.h"

using namespace zunfo;
using namespace zunfo::delivery;
using test::TestDatabase;

namespace {

// Each test writes an order as plain rows, reads it back through the board's loader with doQuadro
// and hands it to doMontaPedido, whose result is compared field by field. SetUp prepares what the
// texts depend on: product names, a placeholder product, an add-on and three payment methods.
class ResumoDelivery : public test::DeliveryTest {
protected:
    void SetUp() override {
        DeliveryTest::SetUp();
        // The base SetUp may have failed or skipped, and that does not stop this function by
        // itself.
        if (HasFatalFailure() || IsSkipped()) return;
        clienteDelivery(1, "ANA", "11999990000");
        for (int id : {1, 2, 3, 4, 6}) produto({id, QString::number(id)});
        // Product 7 has a code unlike its id; the package part in the first test refers to 77.
        produto({7, "77"});
        TestDatabase::Exec(
            "UPDATE materiais SET mat_003 = CASE mat_001 WHEN 1 THEN 'PIZZA' WHEN 2 THEN 'CALABRESA' WHEN 3 THEN 'MUSSARELA' "
            "WHEN 4 THEN 'PRODUTO PADRAO' WHEN 6 THEN 'QUATRO QUEIJOS' ELSE 'REFRI' END; "
            "UPDATE materiais SET produto_padrao = true WHERE mat_001 = 4; "
            "UPDATE materiais SET b_venda_tamanho = true WHERE mat_001 = 7; "
            "INSERT INTO opcional (id_opcional, descricao, valor, id_empresa) VALUES (5, 'BORDA CATUPIRY', 5, 1)");
        formaPagamento(1, "DINHEIRO");
        // The CUPOM_IFOOD mark is what sets this method apart as a platform coupon, which the paid
        // sum leaves out.
        formaPagamento(2, "CUPOM", "CUPOM_IFOOD");
        // The last argument makes this the default method, the one an unmapped marketplace payment
        // falls on.
        formaPagamento(3, "PADRAO", QString(), true);
    }
    // The loader works by situation, so the three used for open orders are searched in turn. An
    // order in any other situation is not found: the test is marked as failed, and an empty order
    // is returned so that it can still run to its end.
    static TPedidoDelivery doQuadro(int id) {
        for (int s : {6, 8, 13})
            for (const TPedidoDelivery& p : TControleDeliveryDados::doCarregaPedidos(1, s))
                if (p.id_venda == id) return p;
        ADD_FAILURE() << id;
        return {};
    }
    // extra is the body of a SET clause, applied after linha has created the row; when it is
    // empty, the update is skipped because it would not be valid SQL.
    static void linhaResumo(int venda, int item, int produto, double qtde, double total, const char* extra = "") {
        linha(venda, item, produto, qtde, total);
        if (*extra)
            TestDatabase::Exec(QStringLiteral("UPDATE vendaitem SET %1 WHERE ven_001 = %2 AND ite_001 = %3")
                                   .arg(QString::fromLatin1(extra))
                                   .arg(venda)
                                   .arg(item));
    }
    // tipo decides how the part is shown: O for a step choice, P for a product of the package, A
    // for a note. Without a tamanho the column receives a real NULL and not a quoted text.
    static void parte(int venda, int item, const char* tipo, const char* descricao, double qtde = 0, int registro = 0,
                      const char* tamanho = nullptr) {
        TestDatabase::Exec(QStringLiteral("INSERT INTO vendaitem_pacote (id_venda, id_empresa, id_item, tipo, descricao, "
                                          "quantidade, id_registro, tamanho) VALUES (%1, 1, %2, '%3', '%4', %5, %6, %7)")
                               .arg(venda)
                               .arg(item)
                               .arg(QLatin1String(tipo), QString::fromLatin1(descricao))
                               .arg(qtde)
                               .arg(registro)
                               .arg(tamanho ? QStringLiteral("'%1'").arg(QLatin1String(tamanho)) : QStringLiteral("NULL")));
    }
};

}  // namespace

TEST_F(ResumoDelivery, TheOrderTextHoldsEveryPartInItsOrderAndTheChangeToTake) {
    pedido(80, 8, 1, true, {}, 5, 1, 42);
    TestDatabase::Exec("UPDATE venda SET ven_027 = 'INTERFONE QUEBRADO', cpf_cliente = ' 529.982.247-25 ' WHERE ven_001 = 80");
    linhaResumo(80, 1, 1, 2, 30, "tamanho = 'G', b_venda_tamanho = true, ite_006 = 'SEM CEBOLA'");
    opcionalLinha(80, 1, 5, 0);
    // A quantity of 0 still prints as 1x, while the note of type A below prints with no quantity
    // and comes after the line's own note.
    parte(80, 1, "O", "PONTO DA MASSA", 0);
    parte(80, 1, "P", "REFRI", 2, 77, "G");
    parte(80, 1, "A", "CORTAR EM 8");
    linhaResumo(80, 2, 2, 0.5, 10, "item_fracionado = 1, tamanho = 'G', b_venda_tamanho = true");
    linhaResumo(80, 3, 3, 0.5, 12, "item_fracionado = 1, tamanho = 'G', b_venda_tamanho = true");
    opcionalLinha(80, 3, 5, 1);
    linhaResumo(80, 4, 2, 0.3333, 5, "item_fracionado = 2");
    linhaResumo(80, 5, 3, 0.3333, 5, "item_fracionado = 2");
    // The last third holds the remainder, 0.3334, so that the three add up to 1; it must still
    // read 1/3.
    linhaResumo(80, 6, 6, 0.3334, 5, "item_fracionado = 2, ite_006 = 'BEM ASSADA'");
    linhaResumo(80, 7, 1, 1, 99, "sit_001 = 2");  // cancelled lines stay out
    pagamento(80, 1, 50);
    pagamento(80, 2, 10);  // the platform's coupon

    // The order is loaded only after all its rows are written.
    const TPedidoDelivery p = doQuadro(80);
    const TResumoPedido r = TResumoPedidoDelivery::doMontaPedido(&p);
    EXPECT_TRUE(r.Visivel);
    // Inside a line the order is add-ons, step choices, package products, the line's note and then
    // the notes of type A. The flavours of a split pizza share one value: 10 + 12 = 22,00 and 5 +
    // 5 + 5 = 15,00.
    EXPECT_EQ(r.TextoPlano(), QString::fromUtf8("2x PIZZA (GRANDE)\n"
                                                "  * 1x BORDA CATUPIRY\n"
                                                "  * 1x PONTO DA MASSA\n"
                                                "  * 2x REFRI (GRANDE)\n"
                                                "  * SEM CEBOLA\n"
                                                "  * CORTAR EM 8\n"
                                                "Valor: R$ 30,00\n"
                                                "\n"
                                                "1/2 CALABRESA (GRANDE)\n"
                                                "1/2 MUSSARELA (GRANDE)\n"
                                                "  * 1x BORDA CATUPIRY\n"
                                                "Valor: R$ 22,00\n"
                                                "\n"
                                                "1/3 CALABRESA\n"
                                                "1/3 MUSSARELA\n"
                                                "1/3 QUATRO QUEIJOS\n"
                                                "  * BEM ASSADA\n"
                                                "Valor: R$ 15,00\n"));
    EXPECT_EQ(r.Linhas[0].Tipo, TLinhaResumo::Estilo::Cabecalho);
    EXPECT_EQ(r.Linhas[6].Tipo, TLinhaResumo::Estilo::Valor);
    EXPECT_TRUE(r.Html().contains("<b")) << "heads in bold";
    // The subtotal adds up the printed items, 30 + 22 + 15, without the cancelled 99, and is
    // independent of the order's total of 42.
    EXPECT_EQ(r.TextoSubTotal, "R$ 67,00");
    EXPECT_EQ(r.FormaPagamento, "DINHEIRO (R$ 50,00)\r\nCUPOM (R$ 10,00)");
    EXPECT_DOUBLE_EQ(r.ValorPago, 50);
    EXPECT_TRUE(r.TrocoVisivel);
    // Change is the cash less the order's total, 50 - 42 = 8; counting the coupon would have given
    // 18.
    EXPECT_EQ(r.Troco, "LEVAR TROCO R$ 8,00");
    EXPECT_FALSE(r.PagamentoSemVinculo);
    EXPECT_FALSE(r.AlertaVisivel);
    EXPECT_FALSE(r.Piscar);
    EXPECT_EQ(r.TextoContador, QString::fromUtf8("1º Pedido"));
    EXPECT_FALSE(r.ReferenciaVisivel);
    EXPECT_EQ(r.MetodoEntrega, "* PEDIDO PARA ENTREGA *");
    EXPECT_EQ(r.Situacao, "EM PROCESSO");
    EXPECT_EQ(r.CorFundoSituacao, "#FCCEC9");
    EXPECT_TRUE(r.ObservacaoVisivel);
    EXPECT_EQ(r.Cpf, "529.982.247-25");
    EXPECT_TRUE(r.EnderecoVisivel);

    // the counter counts the customer's finished own orders
    pedido(90, 1, 1);
    pedido(91, 1, 1);
    pedido(92, 1, 1, true, "IFOOD");
    // The same loaded order now gives another number, so the counter is read when the summary is
    // built. Two finished own orders plus this one make the third; the one from IFOOD is not
    // counted.
    EXPECT_EQ(TResumoPedidoDelivery::doMontaPedido(&p).TextoContador, QString::fromUtf8("3º Pedido"));
    // With no order selected, a null pointer is valid and gives a hidden summary.
    EXPECT_FALSE(TResumoPedidoDelivery::doMontaPedido(nullptr).Visivel);
}

// The coupon of 50 exceeds the order's 20, yet no change is shown, since a coupon is not money
// received.
TEST_F(ResumoDelivery, AnOrderPaidOnlyByThePlatformsCouponTakesNoChange) {
    pedido(81, 6, 1, false, "IFOOD", 5, 1, 20);
    // The stored counter 7 is shown instead of a count, and the short reference wins over the long
    // one.
    TestDatabase::Exec("UPDATE venda SET referencia = 'abc-123', referencia_curta = '4321', contador_pedido = 7, "
                       "agendamento = 1 WHERE ven_001 = 81");
    linhaResumo(81, 1, 1, 1, 20);
    pagamento(81, 2, 50);
    const TPedidoDelivery p = doQuadro(81);
    const TResumoPedido r = TResumoPedidoDelivery::doMontaPedido(&p);
    EXPECT_FALSE(r.TrocoVisivel);
    EXPECT_EQ(r.FormaPagamento, "CUPOM (R$ 50,00)");
    EXPECT_EQ(r.TextoContador, QString::fromUtf8("7º Pedido"));
    EXPECT_TRUE(r.ReferenciaVisivel);
    EXPECT_EQ(r.Referencia, "4321");
    EXPECT_EQ(r.MetodoEntrega, "* RETIRADA AGENDADA *");
    EXPECT_EQ(r.Situacao, "PEDIDO PRONTO");
    EXPECT_FALSE(r.EnderecoVisivel);
    EXPECT_FALSE(r.CpfVisivel);
}

// The alert and the blinking are separate: a placeholder product or a text with *** raises both,
// while an unmapped payment only blinks.
TEST_F(ResumoDelivery, UnmappedItemsAndPaymentsRaiseTheAlertWithThePlatformsName) {
    const struct {
        const char* caso;
        int produto;
        const char* extraLinha;
        const char* nota;  // type A text
        bool formaPadrao;
        bool alerta, piscar;
    } casos[] = {
        {"mapped", 1, "", nullptr, false, false, false},
        {"placeholder product", 4, "descricao_integracao = 'X-BACON DA CASA'", nullptr, false, true, true},
        {"split note with ***", 2, "item_fracionado = 1, ite_006 = 'SEM *** COD'", nullptr, false, true, true},
        {"step note with ***", 1, "", "BACON EXTRA *** ", false, true, true},
        {"unmapped payment", 1, "", nullptr, true, false, true},
    };
    int id = 100;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The id grows before use, so each case has its own order, 101 to 105, and nothing needs
        // deleting between them.
        pedido(++id, 8, 1, true, "TAVLIO", 5, 1, 30);
        TestDatabase::Exec(QStringLiteral("UPDATE venda SET referencia = 'T-%1' WHERE ven_001 = %1").arg(id));
        linhaResumo(id, 1, c.produto, 1, 30, c.extraLinha);
        if (c.nota) parte(id, 1, "A", c.nota, 0);
        pagamento(id, c.formaPadrao ? 3 : 1, 30, "PIX ONLINE");
        const TPedidoDelivery p = doQuadro(id);
        const TResumoPedido r = TResumoPedidoDelivery::doMontaPedido(&p);
        EXPECT_EQ(r.AlertaVisivel, c.alerta);
        EXPECT_EQ(r.Piscar, c.piscar);
        EXPECT_EQ(r.PagamentoSemVinculo, c.formaPadrao);
        // On the default method the name that came with the payment is shown; a mapped one shows
        // its own name.
        EXPECT_EQ(r.FormaPagamento, c.formaPadrao ? "PIX ONLINE (R$ 30,00)" : "DINHEIRO (R$ 30,00)");
        // The text is filled in every case, so AlertaVisivel alone decides whether it appears.
        EXPECT_EQ(r.Alerta, QString::fromUtf8("ATENÇÃO: Produtos ou Opcionais com \"***\" estão sem \"Código PDV\" no TAVLIO !"));
        EXPECT_EQ(r.Referencia, QStringLiteral("TAVLIO #T-%1").arg(id));
        // The placeholder's own name would say nothing about the item, so the marketplace's
        // description takes its place.
        if (c.produto == 4) EXPECT_EQ(r.Linhas.first().Texto, "1x X-BACON DA CASA");
    }
}

TEST(PrefixoFracao, TheFourFractionsAndThePreviousPrefixForAnyOther) {
    const struct {
        double q;
        const char* anterior;
        const char* prefixo;
    } casos[] = {{1, "", "1"}, {0.5, "", "1/2"}, {0.333, "", "1/3"}, {0.3333, "", "1/3"},
                 {0.25, "", "1/4"}, {0.3334, "1/3", "1/3"}, {0.2, "1/4", "1/4"}, {0.75, "", ""}};
    for (const auto& c : casos)
        EXPECT_EQ(TResumoPedidoDelivery::PrefixoFracao(c.q, QString::fromLatin1(c.anterior)), QString::fromLatin1(c.prefixo)) << c.q;
}
