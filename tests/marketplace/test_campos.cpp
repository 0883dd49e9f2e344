/*
 * Checks the plain data types that carry a marketplace order: the values a new object starts with,
 * how its two text fields grow with repeated writes, and who owns its parts. Objects come from
 * New() as owning pointers, and an order holds its customer, lines and payments, each line in turn
 * holding its sub-items and package items. Releasing the order is therefore enough to release the
 * whole tree.
 */
#include "marketplace/Integracao.Campos.h"

#include <gtest/gtest.h>

using namespace zunfo::Integracao::Campos;

TEST(Campos, ANewOrderStartsEmptyAsADelivery) {
    const auto p = TPedido::New();
    EXPECT_EQ(p->TipoPedido, TTipoPedido::tpEntrega);
    // The number itself is pinned, so inserting or reordering values ahead of tpMesa fails here.
    EXPECT_EQ(int(TTipoPedido::tpMesa), 5);
    EXPECT_TRUE(p->ListaItens.empty());
    EXPECT_TRUE(p->ListaPagamentos.empty());
    EXPECT_EQ(p->Cliente, nullptr);
    EXPECT_EQ(p->Total, 0);
    EXPECT_EQ(p->ValorAcrescimo, 0);
    EXPECT_FALSE(p->DataHoraPedido.isValid());
    EXPECT_TRUE(p->Observacao().isEmpty());

    const auto item = TItensPedido::New();
    EXPECT_FALSE(item->ProdutoPadrao);
    EXPECT_FALSE(item->SomenteNaFracao);
    EXPECT_EQ(item->Ordem, 0);
    EXPECT_FALSE(TPagamento::New()->FormaPadrao);
    EXPECT_EQ(TItensPacote::New()->Ordem, 0);
    EXPECT_EQ(TEmpresa::New()->NumeroPedidoPorCanal, 0);
    EXPECT_FALSE(TEmpresa::New()->PdvColetivo);
}

TEST(Campos, NotesAndBenefitsAppendByTheirRules) {
    struct Case {
        std::vector<const char*> escritas;
        const char* resultado;
    } cases[] = {
        {{"Primeira", "Segunda"}, "Primeira - Segunda"},
        {{"Primeira", "   ", "", "Segunda"}, "Primeira - Segunda"},  // blank writes change nothing
        {{"  ", "Depois"}, "Depois"},                               // a blank first text is replaced
        {{" com espaços ", " outro "}, " com espaços  -  outro "},  // stored untrimmed
        {{"", ""}, ""},
        {{"Só"}, "Só"},
    };
    for (const Case& c : cases) {
        // A fresh order per case keeps texts from carrying over. Both fields receive the same
        // writes and must each match, which shows that they follow one rule and do not mix. Only
        // the joining " - " is added: " com espaços " and " outro " keep their own blanks, giving
        // two spaces on each side of the dash.
        TPedido p;
        for (const char* e : c.escritas) {
            p.SetObservacao(QString::fromUtf8(e));
            p.SetDescricaoBeneficio(QString::fromUtf8(e));
        }
        EXPECT_EQ(p.Observacao(), QString::fromUtf8(c.resultado)) << c.resultado;
        EXPECT_EQ(p.DescricaoBeneficio(), QString::fromUtf8(c.resultado)) << c.resultado;
    }
}

TEST(Campos, DroppingAnOrderFreesItsWholeTreeOnce) {
    // Under AddressSanitizer a double free or a leak of any element fails this test.
    auto pedido = TPedido::New();
    pedido->Cliente = TCliente::New();
    pedido->Cliente->Nome = QStringLiteral("MARIA");
    TItensPedido* borrowed = nullptr;
    for (int i = 1; i <= 3; ++i) {
        auto linha = TItensPedido::New();
        linha->ItemOpcional = i;
        // Only the third line gets the special code and the default-product flag, so the checks
        // below can tell that order and contents survived the moves.
        linha->CodigoInterno = i == 3 ? QStringLiteral("9991999") : QString::number(i);
        linha->ProdutoPadrao = i == 3;
        for (int j = 0; j < 2; ++j) {
            auto sub = TItensPedido::New();
            sub->ItemOpcional = i;
            linha->ListaSubItens.push_back(std::move(sub));
            auto parte = TItensPacote::New();
            parte->ItemPai = i;
            linha->ListaSubItensPacote.push_back(std::move(parte));
        }
        // The raw pointer is taken before the move. Moving the owner into the list leaves the line
        // at the same address, so the pointer stays good until the order is released and must not
        // be used afterwards.
        borrowed = linha.get();  // a connector's current line only borrows it
        pedido->ListaItens.push_back(std::move(linha));
    }
    pedido->ListaPagamentos.push_back(TPagamento::New());
    EXPECT_EQ(borrowed->ItemOpcional, 3);
    EXPECT_EQ(pedido->ListaItens[2]->CodigoInterno, "9991999");
    EXPECT_TRUE(pedido->ListaItens[2]->ProdutoPadrao);
    pedido.reset();

    // An order without a customer must also be released without trouble.
    auto semCliente = TPedido::New();
    EXPECT_NO_THROW(semCliente.reset());
}
