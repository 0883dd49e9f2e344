// The operator's text of a stored marketplace order, line by line with its bold marks, and the
// labels around it, for sales, scheduled orders and the cancellation screen.
#include "TelasIntegracaoTeste.h"

#include "core/Exceptions.h"
#include "marketplace/uTextoPedidoIntegracao.h"

#include <QLocale>

using namespace zunfo;
using namespace zunfo::test;

namespace {

using L = TLinhaTextoPedido;

// The widths in this file hang together: a section title is 20 dashes, a 15-character caption and
// 20 dashes again, which gives the same 55 columns as the plain separator.
QString tracos(int n) { return QString(n, QLatin1Char('-')); }
QString sep() { return tracos(55); }
// The label is padded to 15 columns and the result to 55, so the expected text ends in spaces.
// "VAL. UNIT.:" has 11 characters and gets 4 spaces before the amount. Comparing against a trimmed
// string would fail.
QString valorLinha(const char* rotulo, const char* valor) {
    return (QString::fromUtf8(rotulo).leftJustified(15) + QString::fromUtf8(valor)).leftJustified(55);
}

// Flattens the lines into one string so that a mismatch is reported as readable text. The leading
// B carries the bold mark, and the closing bar makes trailing spaces visible, which matters for
// the padded amount lines.
std::string mostra(const QList<L>& linhas) {
    std::string s;
    for (const L& l : linhas) s += (l.Negrito ? "B|" : " |") + l.Texto.toStdString() + "|\n";
    return s;
}

class TextoPedido : public TelasIntegracaoTeste {
protected:
    void SetUp() override {
        TelasIntegracaoTeste::SetUp();
        // A skip or fatal failure inside the base SetUp only returns from that function. Without
        // this check the inserts below would still run, even with no database to take them.
        if (IsSkipped() || HasFatalFailure()) return;
        cliente(5, QStringLiteral("MARIA"));
        // The flags steer how a name is printed. Product 1 is sold by size and gets the size in
        // brackets, while product 2 is the default product, whose lines take the platform's
        // description in the normal text. The others print their own name.
        produto(1, QStringLiteral("PIZZA"), QStringLiteral("b_venda_tamanho = true"));
        produto(2, QStringLiteral("PRODUTO PADRAO"), QStringLiteral("produto_padrao = true"));
        produto(3, QStringLiteral("PIZZA MUSSARELA"));
        produto(4, QStringLiteral("PIZZA CALABRESA"));
        produto(50, QStringLiteral("REFRI 2L"));
        exec(QStringLiteral("INSERT INTO opcional (id_opcional, descricao) VALUES (7, 'BORDA')"));
        // The last argument separates the two ways a payment is printed: method 1 appears under
        // its own name after " * ", and method 9 under the description the platform sent, without
        // the star.
        formaPagamento(1, QStringLiteral("CREDITO"), false);
        formaPagamento(9, QStringLiteral("OUTROS"), true);
    }
};

}  // namespace

TEST_F(TextoPedido, WritesTheWholeOrderWithPaymentsLinesAndSplitGroups) {
    // The stored total, 1234.5, is deliberately far from the sum of the lines, so a label that
    // took one for the other would show up below.
    venda(100, 5, QStringLiteral("IFOOD"),
          QStringLiteral("b_taxa_entrega = true, ven_008 = 6.5, ven_007 = 2, ven_009 = 1234.5, "
                         "cpf_cliente = '123.456.789-01', contador_pedido = 3, descricao_beneficio = 'CUPOM IFOOD'"));
    exec(QStringLiteral("INSERT INTO venda_pag_antecipado (id_venda, id_empresa, id_formapgto, valor, descricao_integracao) "
                        "VALUES (100, 1, 1, 50, 'CREDIT'), (100, 1, 9, 10, 'VALE REFEIÇÃO')"));
    // The line total is 64 although 2 x 30 is 60, which proves that the text prints the stored
    // total instead of multiplying.
    linha(100, 1, 1, 2, 30, 64, QStringLiteral("b_venda_tamanho = true, tamanho = 'GG', ite_006 = 'SEM CEBOLA'"));
    linha(100, 2, 2, 1, 20, 20, QStringLiteral("descricao_integracao = 'COMBO DA CASA'"));
    // Lines with the same item_fracionado form one split product. Group 1 is two halves and group
    // 2 a quarter and a fifth, so the fractions of a group need not add up to one for it to be
    // printed.
    linha(100, 3, 3, 0.5, 40, 20, QStringLiteral("item_fracionado = 1"));
    linha(100, 4, 4, 0.5, 40, 20, QStringLiteral("item_fracionado = 1, ite_006 = 'BEM PASSADA'"));
    linha(100, 5, 3, 0.25, 20, 5, QStringLiteral("item_fracionado = 2"));
    linha(100, 6, 4, 0.2, 20, 4, QStringLiteral("item_fracionado = 2"));
    exec(QStringLiteral("INSERT INTO vendaitemopcional (id_venda, id_empresa, id_vendaitem, id_opcional, quantidade, ordem) "
                        "VALUES (100, 1, 1, 7, 1, 1), (100, 1, 3, 7, 1, 1)"));
    // The rows go in as A, P, O but are expected as O, P and then A, with the line's own note
    // between P and A. The order therefore follows the kind of row, not the insertion. The A row
    // has quantity 0 and prints without a count.
    exec(QStringLiteral("INSERT INTO vendaitem_pacote (id_venda, id_empresa, id_item, id_registro, tipo, descricao, quantidade) "
                        "VALUES (100, 1, 1, NULL, 'A', 'CORTAR EM 8', 0), (100, 1, 1, 50, 'P', 'REFRI 2L', 1), "
                        "(100, 1, 1, NULL, 'O', 'EXTRA QUEIJO', 2)"));

    const TTextoPedido t = TTextoPedidoIntegracao::doMontaPedido(100);

    // Normal items come first, each with unit price and total, and a separator stands between
    // them. The split title takes the place of the separator after the last normal item. A split
    // group shows no unit price, just one total for its parts (20 + 20 = 40, then 5 + 4 = 9), and
    // ends with a separator, the last group included.
    const QList<L> esperado{
        {QStringLiteral("FORMA(s) DE PAGAMENTO"), true},
        {QStringLiteral(" * CREDITO (R$ 50,00)"), false},
        {QStringLiteral("VALE REFEIÇÃO (R$ 10,00)"), false},
        {QString(), false},
        {tracos(20) + QStringLiteral("ITENS DO PEDIDO") + tracos(20), false},
        {QString(), false},
        {QStringLiteral("2x PIZZA(GIGANTE)"), true},
        {QStringLiteral("  * 1x BORDA"), false},
        {QStringLiteral("  * 2x EXTRA QUEIJO"), false},
        {QStringLiteral("  * 1x REFRI 2L"), false},
        {QStringLiteral("  * SEM CEBOLA"), false},
        {QStringLiteral("  * CORTAR EM 8"), false},
        {QString(), false},
        {valorLinha("VAL. UNIT.:", "R$ 30,00"), false},
        {valorLinha("VAL. TOTAL:", "R$ 64,00"), false},
        {sep(), false},
        {QString(), false},
        {QStringLiteral("1x COMBO DA CASA"), true},
        {QString(), false},
        {valorLinha("VAL. UNIT.:", "R$ 20,00"), false},
        {valorLinha("VAL. TOTAL:", "R$ 20,00"), false},
        {tracos(20) + QStringLiteral("ITEM FRACIONADO") + tracos(20), false},
        {QString(), false},
        {QStringLiteral("1/2 PIZZA MUSSARELA"), true},
        {QStringLiteral("  * 1x BORDA"), false},
        {QString(), false},
        {QStringLiteral("1/2 PIZZA CALABRESA"), true},
        {QStringLiteral("  * BEM PASSADA"), false},
        {QString(), false},
        {valorLinha("VAL. TOTAL:", "R$ 40,00"), false},
        {sep(), false},
        {QString(), false},
        {QStringLiteral("1/4 PIZZA MUSSARELA"), true},
        {QString(), false},
        {QStringLiteral("1/5 PIZZA CALABRESA"), true},
        {QString(), false},
        {valorLinha("VAL. TOTAL:", "R$ 9,00"), false},
        {sep(), false},
    };
    EXPECT_EQ(mostra(t.Linhas), mostra(esperado));
    // Checked apart from the exact comparison, so that a line edited together with its expected
    // value still can't outgrow the 55 columns.
    for (const L& l : t.Linhas) EXPECT_LE(l.Texto.size(), 55) << l.Texto.toStdString();

    const TRotulosPedido& r = t.Rotulos;
    EXPECT_EQ(r.Telefone, QStringLiteral("1133334444"));
    EXPECT_EQ(r.Rua, QStringLiteral("RUA DAS FLORES"));
    EXPECT_EQ(r.Numero, QStringLiteral("120"));
    EXPECT_EQ(r.Bairro, QStringLiteral("CENTRO"));
    EXPECT_EQ(r.Cidade, QStringLiteral("CAMPINAS"));
    // Comes from ven_009 and not from the lines, which add up to 64 + 20 + 20 + 20 + 5 + 4 = 133
    // and feed the subtotal checked further down.
    EXPECT_EQ(r.Total, QStringLiteral("R$ 1.234,50"));
    EXPECT_EQ(r.Desconto, QStringLiteral("R$ 2,00"));
    EXPECT_EQ(r.TaxaEntrega, QStringLiteral("R$ 6,50"));
    EXPECT_EQ(r.Documento, QStringLiteral("* CPF 12345678901 *"));
    EXPECT_EQ(r.Contador, QStringLiteral("3º Pedido"));
    EXPECT_TRUE(r.ContadorVisivel);
    EXPECT_EQ(r.Beneficio, QStringLiteral("CUPOM IFOOD"));
    EXPECT_EQ(r.Legenda, QStringLiteral("PEDIDO PARA ENTREGA"));
    // The lines' totals, split lines included.
    EXPECT_DOUBLE_EQ(t.Total, 133);
    EXPECT_EQ(r.Subtotal, QStringLiteral("R$ 133,00"));
}

TEST_F(TextoPedido, AnOrderWithoutPaymentsStillShowsThePaymentTitle) {
    venda(101, 5, QStringLiteral("IFOOD"));
    linha(101, 1, 3, 1, 12.5, 12.5);
    const TTextoPedido t = TTextoPedidoIntegracao::doMontaPedido(101);
    // Has to be an ASSERT: the next checks index the first three lines, and a shorter list would
    // make those accesses invalid instead of giving a plain failure.
    ASSERT_GE(t.Linhas.size(), 3);
    EXPECT_EQ(t.Linhas[0], (L{QStringLiteral("FORMA(s) DE PAGAMENTO"), true}));
    // With no payment rows the blank line follows the title directly, so the items title moves up
    // to index 2.
    EXPECT_EQ(t.Linhas[1], (L{QString(), false}));
    EXPECT_EQ(t.Linhas[2].Texto, tracos(20) + QStringLiteral("ITENS DO PEDIDO") + tracos(20));
    // No split line: no split title and the last line is the total, without a separator.
    EXPECT_FALSE(t.Texto().contains(QStringLiteral("ITEM FRACIONADO")));
    EXPECT_EQ(t.Linhas.last().Texto, valorLinha("VAL. TOTAL:", "R$ 12,50"));
    EXPECT_EQ(t.Rotulos.Subtotal, QStringLiteral("R$ 12,50"));
}

TEST_F(TextoPedido, AmountsUseCommaDecimalsWhateverTheLocale) {
    // A default-constructed QLocale copies the current default, which is put back at the end. The
    // checks in between are EXPECT, so a failing case doesn't return early and leave the US locale
    // to later tests in the process.
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Caso {
        double valor;
        const char* texto;
    };
    // Covers zero, a half cent that rounds up, two thousands separators with rounding down (.891
    // to ,89), and a negative amount, whose sign goes after the currency symbol.
    for (const Caso& c : {Caso{0, "R$ 0,00"}, Caso{0.005, "R$ 0,01"}, Caso{1234567.891, "R$ 1.234.567,89"},
                          Caso{-12.5, "R$ -12,50"}})
        EXPECT_EQ(TTextoPedidoIntegracao::Valor(c.valor), QString::fromUtf8(c.texto)) << c.valor;
    QLocale::setDefault(antes);
}

TEST_F(TextoPedido, FractionLabels) {
    struct Caso {
        double qtde;
        const char* texto;
    };
    // Stored quantities are rounded, so the label must tolerate it: 1 / 0.333 is 3.003 and 1 /
    // 0.1667 is about 5.999, yet they must read 1/3 and 1/6. Whole quantities print as plain
    // numbers.
    for (const Caso& c : {Caso{1, "1"}, Caso{0.5, "1/2"}, Caso{0.333, "1/3"}, Caso{0.3333, "1/3"}, Caso{0.25, "1/4"},
                          Caso{0.2, "1/5"}, Caso{0.1667, "1/6"}, Caso{2, "2"}})
        EXPECT_EQ(TTextoPedidoIntegracao::Fracao(c.qtde), QString::fromUtf8(c.texto)) << c.qtde;
}

TEST_F(TextoPedido, TaxNumberByItsLengthWithoutTheMask) {
    struct Caso {
        const char* cpf;
        const char* rotulo;
    };
    // Punctuation is dropped before counting: 11 digits make a CPF label and 14 a CNPJ one. The
    // inputs with 13 and 10 digits sit just beside those lengths.
    for (const Caso& c : {Caso{"123.456.789-01", "* CPF 12345678901 *"}, Caso{"12.345.678/0001-90", "* CNPJ 12345678000190 *"},
                          Caso{"1234567890123", ""}, Caso{"", ""}, Caso{"123.456.789-0", ""}})
        EXPECT_EQ(TTextoPedidoIntegracao::Documento(QString::fromUtf8(c.cpf)), QString::fromUtf8(c.rotulo)) << c.cpf;
}

TEST_F(TextoPedido, CaptionsAndDeliveryFeeByChannelAndScheduling) {
    struct Caso {
        const char* extra;
        const char* legenda;
        const char* taxa;
    };
    // ven_024 = 'C' wins over the delivery flag: with b_taxa_entrega true and ven_008 = 5 the
    // caption is still the dining room's and the fee zero. Among those orders, only the BALCÃO one
    // is worded as a pickup. For the rest b_taxa_entrega decides between delivery and pickup, and
    // a stored fee of 5 shows as zero on a pickup. Scheduled sales add the time window but no
    // date.
    const Caso casos[] = {
        {"b_taxa_entrega = true, ven_008 = 5", "PEDIDO PARA ENTREGA", "R$ 5,00"},
        {"b_taxa_entrega = false, ven_008 = 5", "RETIRADA NO ESTABELECIMENTO", "R$ 0,00"},
        {"ven_024 = 'C', descricao_mesa = 'BALCÃO', b_taxa_entrega = true, ven_008 = 5", "SALÃO - RETIRADA NO BALCÃO",
         "R$ 0,00"},
        {"ven_024 = 'C', descricao_mesa = 'MESA 04'", "SALÃO - MESA 04", "R$ 0,00"},
        {"agendamento = 1, b_taxa_entrega = true, ven_008 = 7, data_hora_entrega_inicio = '2026-01-20 19:00', "
         "data_hora_entrega_fim = '2026-01-20 19:30'",
         "ENTREGAR ENTRE 19:00 - 19:30", "R$ 7,00"},
        {"agendamento = 1, b_taxa_entrega = false, data_hora_entrega_inicio = '2026-01-20 19:00', "
         "data_hora_entrega_fim = '2026-01-20 19:30'",
         "VAI RETIRAR ENTRE 19:00 - 19:30", "R$ 0,00"},
    };
    int id = 200;
    for (const Caso& c : casos) {
        // Each case gets a sale of its own, numbered from 201, because the labels are read back
        // from the stored row.
        venda(++id, 5, QStringLiteral("IFOOD"), QString::fromUtf8(c.extra));
        const TRotulosPedido r = TTextoPedidoIntegracao::doMontaPedido(id).Rotulos;
        EXPECT_EQ(r.Legenda, QString::fromUtf8(c.legenda)) << c.extra;
        EXPECT_EQ(r.TaxaEntrega, QString::fromUtf8(c.taxa)) << c.extra;
    }
}

TEST_F(TextoPedido, OrderCountBadgeCountsTavlioOrdersAndReadsTheOthersCounter) {
    // Two finished Tavlio deliveries of the customer before, one of another platform.
    venda(300, 5, QStringLiteral("TAVLIO"), QStringLiteral("sit_001 = 1"));
    venda(301, 5, QStringLiteral("TAVLIO"), QStringLiteral("sit_001 = 1"));
    venda(302, 5, QStringLiteral("IFOOD"), QStringLiteral("sit_001 = 1"));
    // The stored counter of 9 is a decoy. A TAVLIO order is counted from the customer's sales, so
    // 303 must give 3: the two earlier TAVLIO ones plus one, with the IFOOD sale 302 left out.
    venda(303, 5, QStringLiteral("TAVLIO"), QStringLiteral("contador_pedido = 9"));
    venda(304, 5, QStringLiteral("IFOOD"), QStringLiteral("contador_pedido = 4"));
    // A stored counter of zero hides the badge, whereas 304 shows its stored 4.
    venda(305, 5, QStringLiteral("WABIZ"), QStringLiteral("contador_pedido = 0"));
    struct Caso {
        int venda;
        int contador;
        bool visivel;
    };
    for (const Caso& c : {Caso{303, 3, true}, Caso{304, 4, true}, Caso{305, 0, false}}) {
        const TRotulosPedido r = TTextoPedidoIntegracao::doMontaPedido(c.venda).Rotulos;
        EXPECT_EQ(r.ContadorPedidos, c.contador) << c.venda;
        EXPECT_EQ(r.ContadorVisivel, c.visivel) << c.venda;
        // The text is compared only for a visible badge; what it holds while hidden is left open.
        if (c.visivel) EXPECT_EQ(r.Contador, QStringLiteral("%1º Pedido").arg(c.contador));
    }
}

TEST_F(TextoPedido, ScheduledOrderReadsItsOwnTablesAndShowsTheDate) {
    exec(QStringLiteral("INSERT INTO agendamento (id, referencia, referencia_curta, integracao, tipo_retirada, acrescimo, "
                        "desconto, total_pedido, id_cliente, data_hora_entrega_inicio, data_hora_entrega_fim, "
                        "status_integracao, id_empresa) VALUES "
                        "(7, 'ag-7', '77', 'ANOTAAI', 'DELIVERY', 8, 1, 99, 5, '2026-02-03 18:00', '2026-02-03 18:40', 'PLACED', 1), "
                        "(8, 'ag-8', '78', 'ANOTAAI', 'TAKEOUT', 0, 0, 10, 5, '2026-02-04 11:00', '2026-02-04 11:15', 'PLACED', 1)"));
    // The payments are printed in the order given here, method 9 first. 'CARD' must not appear,
    // since method 1 prints under its own name.
    exec(QStringLiteral("INSERT INTO agendamento_pagamento (id_agendamento, id_forma_pagamento, valor, descricao_integracao) "
                        "VALUES (7, 9, 40, 'PIX ANOTAAI'), (7, 1, 59, 'CARD')"));
    // 'PIZZA G' must not show either: product 1 isn't the default product, so its own name is used
    // with the size G spelled out. Here fracionado carries the group number, as item_fracionado
    // does for a sale.
    exec(QStringLiteral("INSERT INTO agendamento_item (id_agendamento, item, id_produto, qtde, valor_unitario, valor_total, "
                        "observacao, tamanho, fracionado, vende_fracionado, descricao_integracao) VALUES "
                        "(7, 1, 1, 1, 50, 55, NULL, 'G', 0, true, 'PIZZA G'), "
                        "(7, 2, 3, 0.5, 40, 20, 'SEM SAL', NULL, 1, false, NULL), "
                        "(7, 3, 4, 0.5, 40, 20, NULL, NULL, 1, false, NULL)"));
    // One table holds the three kinds of extras, told apart by tipo. The type O rows are expected
    // as BORDA, the name in opcional, both when the row has another description and when it has
    // none.
    exec(QStringLiteral("INSERT INTO agendamento_opcional (id_agendamento, tipo, id_item, id_registro, qtde, descricao) VALUES "
                        "(7, 'O', 1, '7', 2, 'BORDA RECHEADA'), (7, 'P', 1, '50', 1, 'REFRI 2L'), "
                        "(7, 'A', 1, NULL, 0, 'SEM CEBOLA'), (7, 'O', 2, '7', 1, NULL)"));

    const TTextoPedido t = TTextoPedidoIntegracao::doMontaPedidoAgendamento(7);
    const QList<L> esperado{
        {QStringLiteral("FORMA(s) DE PAGAMENTO"), true},
        {QStringLiteral("PIX ANOTAAI (R$ 40,00)"), false},
        {QStringLiteral(" * CREDITO (R$ 59,00)"), false},
        {QString(), false},
        {tracos(20) + QStringLiteral("ITENS DO PEDIDO") + tracos(20), false},
        {QString(), false},
        {QStringLiteral("1x PIZZA(GRANDE)"), true},
        {QStringLiteral("  * 2x BORDA"), false},
        {QStringLiteral("  * 1x REFRI 2L"), false},
        {QStringLiteral("  * SEM CEBOLA"), false},
        {QString(), false},
        {valorLinha("VAL. UNIT.:", "R$ 50,00"), false},
        {valorLinha("VAL. TOTAL:", "R$ 55,00"), false},
        {tracos(20) + QStringLiteral("ITEM FRACIONADO") + tracos(20), false},
        {QString(), false},
        {QStringLiteral("1/2 PIZZA MUSSARELA"), true},
        {QStringLiteral("  * 1x BORDA"), false},
        {QStringLiteral("  * SEM SAL"), false},
        {QString(), false},
        {QStringLiteral("1/2 PIZZA CALABRESA"), true},
        {QString(), false},
        {valorLinha("VAL. TOTAL:", "R$ 40,00"), false},
        {sep(), false},
    };
    EXPECT_EQ(mostra(t.Linhas), mostra(esperado));
    EXPECT_EQ(t.Rotulos.Legenda, QStringLiteral("03/02/2026 ENTREGAR ENTRE 18:00-18:40"));
    EXPECT_EQ(t.Rotulos.TaxaEntrega, QStringLiteral("R$ 8,00"));
    EXPECT_EQ(t.Rotulos.Total, QStringLiteral("R$ 99,00"));
    // The lines add up to 55 + 20 + 20 = 95, while the total label shows the stored total_pedido
    // of 99.
    EXPECT_EQ(t.Rotulos.Subtotal, QStringLiteral("R$ 95,00"));

    // Order 8 has neither items nor payments, so this also shows that the labels don't depend on
    // them. TAKEOUT changes the wording, and the date stays in front.
    const TRotulosPedido retirada = TTextoPedidoIntegracao::doMontaPedidoAgendamento(8).Rotulos;
    EXPECT_EQ(retirada.Legenda, QStringLiteral("04/02/2026 VAI RETIRAR ENTRE 11:00-11:15"));
    EXPECT_EQ(retirada.TaxaEntrega, QStringLiteral("R$ 0,00"));
}

TEST_F(TextoPedido, CancellationVariantNamesEveryMethodAndUsesTheFixedSizeNames) {
    venda(400, 5, QStringLiteral("IFOOD"), QStringLiteral("b_taxa_entrega = true, ven_008 = 5, ven_009 = 87.9"));
    exec(QStringLiteral("INSERT INTO venda_pag_antecipado (id_venda, id_empresa, id_formapgto, valor, descricao_integracao) "
                        "VALUES (400, 1, 9, 87.9, 'VALE REFEIÇÃO')"));
    // The same size code reads differently here: GG is "Extra Grande", where the normal text says
    // GIGANTE.
    linha(400, 1, 1, 1, 40, 40, QStringLiteral("b_venda_tamanho = true, tamanho = 'GG'"));
    linha(400, 2, 1, 1, 30, 30, QStringLiteral("b_venda_tamanho = true, tamanho = 'E'"));
    // The platform's description is stored but not wanted: this variant names the default product
    // by its own name.
    linha(400, 3, 2, 1, 17.9, 17.9, QStringLiteral("descricao_integracao = 'COMBO DA CASA'"));

    const TTextoPedido t = TTextoPedidoIntegracao::doMontaPedidoCancelamento(400);
    // The platform's name goes in front of the amount, and the caption is shortened to one word.
    // Subtotal and document stay unfilled in this variant.
    EXPECT_EQ(t.Rotulos.Total, QStringLiteral("IFOOD R$ 87,90"));
    EXPECT_EQ(t.Rotulos.Legenda, QStringLiteral("ENTREGA"));
    EXPECT_TRUE(t.Rotulos.Subtotal.isEmpty());
    EXPECT_TRUE(t.Rotulos.Documento.isEmpty());
    // Keeps just the bold lines, so the check covers titles and item names without fixing the
    // details between them.
    QStringList negritos;
    for (const L& l : t.Linhas)
        if (l.Negrito) negritos << l.Texto;
    EXPECT_EQ(negritos, (QStringList{QStringLiteral("FORMA(s) DE PAGAMENTO"), QStringLiteral("1x PIZZA(Extra Grande)"),
                                     QStringLiteral("1x PIZZA(EXTRA)"), QStringLiteral("1x PRODUTO PADRAO")}));
    // Method 9 appears as OUTROS with the star, although its row carries a platform description
    // that the normal text would print instead.
    EXPECT_EQ(t.Linhas[1].Texto, QStringLiteral(" * OUTROS (R$ 87,90)"));

    venda(401, 5, QStringLiteral("IFOOD"), QStringLiteral("b_taxa_entrega = false"));
    EXPECT_EQ(TTextoPedidoIntegracao::doMontaPedidoCancelamento(401).Rotulos.Legenda, QStringLiteral("RETIRADA"));
}

// Both entry points must throw for an unknown id rather than return an empty text, which a screen
// could show as a real order.
TEST_F(TextoPedido, AMissingSaleIsAnError) {
    EXPECT_THROW(TTextoPedidoIntegracao::doMontaPedido(999), Exception);
    EXPECT_THROW(TTextoPedidoIntegracao::doMontaPedidoAgendamento(999), Exception);
}
