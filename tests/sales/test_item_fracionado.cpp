/*
 * Checks an item split between several flavours: how its price and shares are worked out, what is
 * refused, how a size is fixed, and how it enters a sale. A flavour is first looked up, which
 * makes it the current one, and then inserted; each insert or delete shares the item out again
 * over the rows. The confirmed rows are finally handed to the sale's launch code, which writes
 * them as one group. The tests run on products created in the database, and read refusals from the
 * recorded dialogs.
 */
#include "VendasFixture.h"

#include "core/uLancamentoVenda.h"
#include "sales/uItemFracionado.h"

#include <cmath>

using namespace zunfo;
using namespace zunfo::test;
using namespace zunfo::vendas;

namespace {

class ItemFracionado : public VendasTest {
protected:
    // Flavours S1.. at the given prices, not sold by size.
    static void sabores(std::initializer_list<double> precos) {
        // Ids and codes run together from 1, so S3 is product 3. The 3 put in mat_021 comes back
        // as the row's printer code in the refusals test.
        int id = 1;
        for (double p : precos) {
            produtoCom({id, QStringLiteral("S%1").arg(id)}, QStringLiteral("mat_008 = %1, mat_021 = 3").arg(p, 0, 'f', 4));
            ++id;
        }
    }
    // Looking up and inserting are separate calls, and the insert works on the flavour last found.
    // A failed ASSERT leaves only this helper, so the test itself goes on.
    static void adiciona(TItemFracionado& f, const QString& codigo) {
        ASSERT_EQ(f.doBuscaItem(codigo), TItemFracionado::TBusca::Encontrado) << codigo.toStdString();
        ASSERT_TRUE(f.doInserir().inserido) << codigo.toStdString();
    }
};

// Under the average rule each row carries its own price divided by the number of rows: 30 and 40
// give 15 and 20, total 35. Under the highest rule all rows share the top price equally: 20 and
// 20, total 40. Only the label is rounded, half to even: 10 and 10.25 average 10.125 and show
// 10,12, while the shares stay 5 and 5.125.
TEST_F(ItemFracionado, PricesAndSharesFollowTheChannelsRule) {
    const struct {
        const char* caso;
        std::vector<double> precos;
        bool maiorValor;
        const char* rotulo;
        std::vector<double> partes;
    } casos[] = {
        {"average of two", {30, 40}, false, "R$ 35,00", {15, 20}},
        {"highest of two", {30, 40}, true, "R$ 40,00", {20, 20}},
        {"average half to even", {10, 10.25}, false, "R$ 10,12", {5, 5.125}},
        {"average of three", {10, 10, 10.01}, false, "R$ 10,00", {10.0 / 3, 10.0 / 3, 10.01 / 3}},
        {"highest of four", {10, 20, 30, 40}, true, "R$ 40,00", {10, 10, 10, 10}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case creates its products from id 1 again, so those of the previous case must go
        // first.
        TestDatabase::Truncate({"materiais"});
        TItemFracionado f("B", c.maiorValor);
        int id = 1;
        for (double p : c.precos) {
            produtoCom({id, QStringLiteral("S%1").arg(id)}, QStringLiteral("mat_008 = %1").arg(p, 0, 'f', 4));
            adiciona(f, QStringLiteral("S%1").arg(id++));
        }
        EXPECT_EQ(f.TextoValorItem(), c.rotulo);
        ASSERT_EQ(f.Itens().size(), c.partes.size());
        for (size_t i = 0; i < c.partes.size(); ++i) {
            EXPECT_EQ(f.Itens()[i].nro_item, static_cast<int>(i) + 1);
            EXPECT_DOUBLE_EQ(f.Itens()[i].quantidade, 1.0 / c.partes.size());
            EXPECT_NEAR(f.Itens()[i].valor_fracionado, c.partes[i], 1e-9) << "row " << i + 1;
        }
    }
}

TEST_F(ItemFracionado, RefusalsComeInTheirOrderWithTheirTexts) {
    sabores({10, 11, 12, 13, 14, 0});
    dialogs.AllowNotices();
    TItemFracionado f("B", false);
    adiciona(f, "S1");
    // A repeated flavour is still found by the lookup; it is the insert that refuses it.
    ASSERT_EQ(f.doBuscaItem("S1"), TItemFracionado::TBusca::Encontrado);
    EXPECT_EQ(f.doInserir().foco, TItemFracionado::TFoco::Codigo);
    EXPECT_EQ(dialogs.LastText(), "Item já informado!");
    EXPECT_EQ(dialogs.LastTitle(), "Atenção");
    EXPECT_FALSE(f.doConfirma()) << "one flavour";
    EXPECT_EQ(dialogs.LastText(), "É necessário informar pelo menos dois itens!");
    ASSERT_EQ(f.doBuscaItem("S6"), TItemFracionado::TBusca::Encontrado);
    // S6 was created with price 0, so the focus goes to the price. The oversized price set next is
    // refused as well, and looking up S2 then replaces the flavour that was never inserted.
    EXPECT_EQ(f.doInserir().foco, TItemFracionado::TFoco::Valor);
    EXPECT_EQ(dialogs.LastText(), "Valor unitário inválido!");
    f.SetValorUnitario(100000000);
    EXPECT_FALSE(f.doInserir().inserido);
    adiciona(f, "S2");
    adiciona(f, "S3");
    ASSERT_EQ(f.doBuscaItem("S4"), TItemFracionado::TBusca::Encontrado);
    EXPECT_EQ(f.doInserir(true).foco, TItemFracionado::TFoco::Garcom) << "the table board's waiter box is empty";
    EXPECT_EQ(dialogs.LastText(), "Informe o Garçom!");
    // The refusal for the missing waiter kept S4 as the current flavour, so it can be inserted
    // without a new lookup. As the fourth and last one allowed, it sends the focus to the confirm
    // button.
    const auto quarto = f.doInserir();
    EXPECT_TRUE(quarto.inserido);
    EXPECT_EQ(quarto.foco, TItemFracionado::TFoco::Confirma);
    ASSERT_EQ(f.doBuscaItem("S5"), TItemFracionado::TBusca::Encontrado);
    EXPECT_FALSE(f.doInserir().inserido);
    EXPECT_EQ(dialogs.LastText(), "Não é possível informar mais itens!");
    EXPECT_EQ(f.Itens().size(), 4u);
    EXPECT_EQ(f.Itens()[0].cod_impressora, 3);
    EXPECT_TRUE(f.doConfirma());
    EXPECT_EQ(f.doBuscaItem("NAO-EXISTE"), TItemFracionado::TBusca::NaoEncontrado);
    EXPECT_EQ(dialogs.LastText(), "Produto não encontrado!");
    // A failed lookup also clears the current flavour, so a following insert cannot add the
    // previous one by mistake.
    EXPECT_FALSE(f.Sabor().has_value());
}

TEST_F(ItemFracionado, DeletingTheMiddleRowRenumbersAndReshares) {
    sabores({30, 40, 50});
    TItemFracionado f("M", false);
    for (const char* c : {"S1", "S2", "S3"}) adiciona(f, c);
    // The index counts from 0, so this removes S2. S3 moves from number 3 to 2, both shares grow
    // to a half, and the average of 30 and 50 gives 40,00.
    f.doExcluir(1);
    ASSERT_EQ(f.Itens().size(), 2u);
    EXPECT_EQ(f.Itens()[0].id_material, 1);
    EXPECT_EQ(f.Itens()[1].id_material, 3);
    EXPECT_EQ(f.Itens()[1].nro_item, 2);
    EXPECT_DOUBLE_EQ(f.Itens()[1].quantidade, 0.5);
    EXPECT_EQ(f.TextoValorItem(), "R$ 40,00");
    f.doExcluir(0);
    // Index 0 again, because the remaining row moved up. With no rows left the price is zero.
    f.doExcluir(0);
    EXPECT_EQ(f.TextoValorItem(), "R$ 0,00");
}

TEST_F(ItemFracionado, TheFirstSizedFlavourFixesTheSizeForTheItemAtTheChannelsPrice) {
    pizza(1, "P1", "valor_tam_g = 50, valor_tam_g_delivery = 55, valor_tam_m = 40");
    pizza(2, "P2", "valor_tam_g = 60, valor_tam_g_delivery = 66");
    pizza(3, "P3", "valor_tam_m = 45");
    TestDatabase::Exec("INSERT INTO promocao (id, status, delivery, id_empresa) VALUES (9, 1, 1, 1)");
    // PostgreSQL counts weekdays from 0 for Sunday, while this column is filled counting from 1.
    // Taking the day from the database's clock keeps the promotion active whenever the test runs.
    TestDatabase::Exec("INSERT INTO promocao_agenda (id_promocao, dia_semana, hora_inicio, hora_fim) "
                       "VALUES (9, extract(dow from localtimestamp)::int + 1, '00:00', '23:59:59')");
    TestDatabase::Exec("INSERT INTO promocao_produto (id_promocao, id_produto, tamanho, valor) VALUES (9, 2, 'G', 48)");
    TItemFracionado f("D", false);
    int perguntas = 0;
    f.SetEscolheTamanho([&](int produto) -> std::optional<QString> {
        ++perguntas;
        EXPECT_EQ(produto, 1);
        return QStringLiteral("G");
    });
    adiciona(f, "P1");
    adiciona(f, "P2");
    EXPECT_EQ(perguntas, 1) << "the second flavour takes the item's size without asking";
    EXPECT_EQ(f.tamanho(), "G");
    EXPECT_EQ(f.tamanho_desc(), "GRANDE");
    EXPECT_DOUBLE_EQ(f.Itens()[0].valor_unit, 55) << "the delivery price of the size";
    EXPECT_DOUBLE_EQ(f.Itens()[1].valor_unit, 48) << "its promotion";
    EXPECT_DOUBLE_EQ(f.Itens()[1].valor_sem_promocao, 66);
    EXPECT_EQ(f.Itens()[1].id_promocao, 9);
    EXPECT_EQ(f.Itens()[1].tamanho, "G");

    f.doExcluir(0);
    f.doExcluir(0);
    EXPECT_TRUE(f.tamanho().isEmpty()) << "an empty list forgets the size";
    // No choice of size drops the flavour altogether, whereas an abort raised by the chooser,
    // tried next, refuses the size but keeps the flavour.
    f.SetEscolheTamanho([&](int) -> std::optional<QString> { return std::nullopt; });
    EXPECT_EQ(f.doBuscaItem("P3"), TItemFracionado::TBusca::SemTamanho);
    EXPECT_FALSE(f.Sabor().has_value());
    f.SetEscolheTamanho([&](int) -> std::optional<QString> { throw EAbort(); });
    EXPECT_EQ(f.doBuscaItem("P3"), TItemFracionado::TBusca::Recusado);
    ASSERT_TRUE(f.Sabor().has_value()) << "the flavour stays with its base price and no size";
    EXPECT_TRUE(f.tamanho().isEmpty());
}

TEST_F(ItemFracionado, AConfirmedItemBecomesTheNextSplitGroupOfTheSale) {
    sabores({30, 40});
    venda(10, 0);
    // The sale already has rows 1 and 2 and a split group numbered 4, so the new rows must become
    // 3 and 4 in group 5.
    linhaCom(10, 1, 1, 1, 30, "item_fracionado = 4");
    linhaCom(10, 2, 2, 1, 40);
    TItemFracionado f("B", false);
    adiciona(f, "S1");
    adiciona(f, "S2");
    // Index 1 is the second flavour, so the note must appear on row 4 and not on row 3.
    f.SetObservacao(1, "SEM CEBOLA");
    TOpcoesLancamento o;
    o.NovoGrupoFracionado = true;
    const auto lancados = TLancamentoVenda::doAdicionaItensVenda(10, f.LinhasVenda(), o);
    ASSERT_EQ(lancados.size(), 2u);
    EXPECT_EQ(lancados[0].Item, 3);
    EXPECT_EQ(lancados[1].Item, 4);
    // Each row reads as number, group, quantity, price and note: half a unit each, at 30 / 2 = 15
    // and 40 / 2 = 20. Without COALESCE a missing note would make the whole text NULL, and
    // string_agg would silently skip that row.
    EXPECT_EQ(valor("SELECT string_agg(ite_001 || ':' || item_fracionado || ':' || ite_002::float8 || ':' || ite_005::float8 "
                    "|| ':' || COALESCE(ite_006, ''), ' ' ORDER BY ite_001) FROM vendaitem WHERE ven_001 = 10 AND ite_001 > 2")
                  .toString(),
              "3:5:0.5:15: 4:5:0.5:20:SEM CEBOLA");
}

}  // namespace
