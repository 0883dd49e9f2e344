/*
 * Pins the values that freshly created records carry and the way owning lists release them. The
 * defaults matter because some ids start at -1 and others at 0, and code that reads an unfilled
 * record depends on which. Two subclasses count their destructions in file-wide counters, which
 * shows that lists typed on the base class destroy the derived objects.
 */
#include "core/Sistema.Beans.h"

#include <gtest/gtest.h>

using namespace zunfo::Sistema::Beans;

namespace {

// Counts destructions, to see that an owning list frees what it holds.
int g_pagamentosLiberados = 0;
int g_itensLiberados = 0;

// Held through a TPagamento pointer, this destructor runs just because the base one is virtual;
// without that the count would stay at zero.
class TPagamentoContado : public TPagamento {
public:
    ~TPagamentoContado() override { ++g_pagamentosLiberados; }
    QString Extra = QStringLiteral("um texto longo o bastante para morar fora do objeto");
};

class TItemContado : public TItem {
public:
    ~TItemContado() override { ++g_itensLiberados; }
};

}  // namespace

TEST(Beans, UnfilledPaymentAndInstalmentTellMissingIdsFromZero) {
    const auto p = TPagamento::New();
    // Here -1 marks an id nobody filled in, whereas IdFila below starts at 0, so the two kinds
    // need different tests for "missing".
    EXPECT_EQ(p->IdVenda, -1);
    EXPECT_EQ(p->IdFormaPagamento, -1);
    EXPECT_EQ(p->IdContaReceber, -1);
    EXPECT_EQ(p->IndiceTEF, -1);  // not the first card payment (0)
    EXPECT_EQ(p->IdFila, 0);
    EXPECT_EQ(p->ValorPago, 0);
    EXPECT_FALSE(p->PagoEmDinhero || p->PagoAntecipado || p->PagoParcelado || p->GeraFiscal || p->ValeCredito);
    EXPECT_TRUE(p->TipoTransacao.isEmpty() && p->TransacaoId.isEmpty());

    const TContaReceber c;
    EXPECT_EQ(c.IdConta, -1);
    EXPECT_EQ(c.IdVenda, -1);
    EXPECT_EQ(c.CodigoCliente, -1);
    EXPECT_EQ(c.ValorParcela, 0);
    EXPECT_TRUE(c.Vencimento.isNull());

    // Unlike the payment and the instalment, an item starts with its ids at 0.
    const TItem i;
    EXPECT_EQ(i.IdProduto + i.IdVenda + i.Item, 0);
    EXPECT_EQ(i.Qtde, 0);
}

TEST(Beans, FreshRecordsAreZeroAndEmpty) {
    const TMovimentacaoItem m;
    // An unfilled movement already means material leaving stock, so a caller that records anything
    // else has to set these three fields.
    EXPECT_EQ(m.TipoMovimentacao, TMovimentacao::tmvSaida);
    EXPECT_EQ(m.TipoItemMovimentacao, TItemMovimentado::tmiMaterial);
    EXPECT_EQ(m.OrigemMovimento, TOrigemMovimento::tomEstoque);
    EXPECT_EQ(m.IdVenda, 0);
    EXPECT_TRUE(m.IdItemVenda.isEmpty() && m.StrTipoMovimentacao.isEmpty());

    const TCaixaItem ci;
    EXPECT_EQ(ci.IdContaPagar + ci.IdContaReceber + ci.IdEncerraVenda, 0);  // stored as NULL downstream
    EXPECT_FALSE(ci.Antecipado);

    const TVenda v;
    EXPECT_EQ(v.NumeroSenha, 0);
    EXPECT_EQ(v.CodigoCliente, 0);
    EXPECT_TRUE(v.DataAbertura.isNull() && v.DataFechamento.isNull());
    EXPECT_FALSE(v.Entrega);

    const auto e = TConfigEmpresa::New();
    EXPECT_EQ(e->ID, 0);
    EXPECT_EQ(e->AliquotaSN, 0);
    EXPECT_TRUE(e->RazaoSocial.isEmpty() && e->CNPJ.isEmpty());
}

TEST(Beans, OwningListsFreeTheirItemsThroughTheBaseClass) {
    // The counters outlive a test, so they restart here to give the same counts when the test is
    // repeated in one process.
    g_pagamentosLiberados = 0;
    g_itensLiberados = 0;
    {
        // The inner block makes the lists die before the last count is read.
        TObjectList<TPagamento> pagamentos;
        for (int i = 0; i < 5; ++i) {
            auto p = std::make_unique<TPagamentoContado>();
            p->IdVenda = 10;
            // The index records the order of entry: after the second item is erased, 0, 2, 3 and 4
            // remain, so position 1 holds 2.
            p->IndiceTEF = i;
            pagamentos.push_back(std::move(p));
        }
        pagamentos.erase(pagamentos.begin() + 1);  // removing frees the item at once
        EXPECT_EQ(g_pagamentosLiberados, 1);
        EXPECT_EQ(pagamentos[1]->IndiceTEF, 2);  // order of entry kept

        TObjectList<TItem> itens;
        itens.push_back(std::make_unique<TItemContado>());
        itens.push_back(std::make_unique<TItemContado>());
        itens.clear();
        EXPECT_EQ(g_itensLiberados, 2);

        TObjectList<TContaReceber> parcelas;
        parcelas.push_back(std::make_unique<TContaReceber>());
        TObjectList<TContaReceber> outra = std::move(parcelas);  // ownership moves, nothing copied
        EXPECT_EQ(outra.size(), 1u);
    }
    // One was freed by the erase and four by the end of the block.
    EXPECT_EQ(g_pagamentosLiberados, 5);
}
