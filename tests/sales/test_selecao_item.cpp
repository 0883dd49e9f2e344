/*
 * Exercises the size list, the price-table list and the product search against test database rows,
 * without opening a form. Tests insert products through the fixture's helpers, call the loaders or
 * the search object, and compare the returned rows, the dialog texts and the thrown aborts. A test
 * that expects a refusal calls AllowNotices before the step that raises it. The search tests share
 * six products, and read results from the query inside the search object, so a later search
 * changes what that query shows.
 */
#include "VendasFixture.h"

#include "sales/uSelecaoItem.h"

using namespace zunfo;
using namespace zunfo::test;
using namespace zunfo::vendas;

namespace {

class SelecaoItem : public VendasTest {};

// Gives strings such as "P=30", so one list comparison checks order, size and price together.
QStringList tamanhos(const std::vector<TOpcaoTamanho>& o) {
    QStringList r;
    for (const auto& t : o) r << t.tamanho + QLatin1Char('=') + QString::number(t.valor);
    return r;
}

TEST_F(SelecaoItem, SizesAreListedWithTheChannelsPricesAndAZeroPriceIsLeftOut) {
    // M costs zero and drops out, which moves G to index 1, the row LinhaPadrao must return. The
    // delivery columns for M, GG and extra are not set here, leaving P and G.
    pizza(1, "PZ1", "valor_tam_p = 30, valor_tam_m = 0, valor_tam_g = 50, valor_tam_gg = 60, valor_tam_extra = 70, "
                    "valor_tam_p_delivery = 33, valor_tam_g_delivery = 55, tamanho_padrao = 'G'");
    const auto salao = TSelecaoTamanho::Carrega(1, false);
    EXPECT_EQ(tamanhos(salao), (QStringList{"P=30", "G=50", "GG=60", "E=70"}));
    EXPECT_EQ(salao[1].desc_tamanho, "GRANDE");
    EXPECT_EQ(salao[0].desc, "PRODUTO 1");
    EXPECT_EQ(TSelecaoTamanho::LinhaPadrao(salao), 1) << "the default size G is the current row";
    EXPECT_EQ(tamanhos(TSelecaoTamanho::Carrega(1, true)), (QStringList{"P=33", "G=55"}));
    EXPECT_TRUE(dialogs.Modal().isEmpty());
}

TEST_F(SelecaoItem, AProductWithoutSizePricesForTheChannelIsRefusedWithItsText) {
    // This product has delivery prices alone, so the same row is refused with false and gives two
    // sizes with true. Product 2 is the reverse case.
    pizza(1, "PZ1", "valor_tam_m_delivery = 40, valor_tam_g_delivery = 50");
    dialogs.AllowNotices();
    EXPECT_THROW(TSelecaoTamanho::Carrega(1, false), EAbort);
    EXPECT_EQ(dialogs.LastTitle(), "ALERTA");
    EXPECT_EQ(dialogs.LastText(), "Esse PRODUTO não possui valor por Tamanho Cadastrado no Salão !");
    EXPECT_EQ(TSelecaoTamanho::Carrega(1, true).size(), 2u) << "the delivery entry lists them";
    pizza(2, "PZ2", "valor_tam_p = 10");
    EXPECT_THROW(TSelecaoTamanho::Carrega(2, true), EAbort);
    EXPECT_EQ(dialogs.LastText(), "Esse PRODUTO não possui valor por Tamanho Cadastrado no Delivery !");
    EXPECT_THROW(TSelecaoTamanho::Carrega(99, false), EAbort) << "an unknown product has no size either";
}

TEST_F(SelecaoItem, TheSizeSelectReplacesEveryPlaceholderWithTheChannelsColumns) {
    const QString salao = TSelecaoTamanho::doMontaSql(false);
    const QString delivery = TSelecaoTamanho::doMontaSql(true);
    EXPECT_FALSE(salao.contains('{'));
    EXPECT_FALSE(salao.contains("_delivery"));
    EXPECT_EQ(delivery.count("_delivery"), 10) << "the output column and the condition of five selects";
    EXPECT_EQ(salao.count("UNION ALL"), 4);
}

TEST_F(SelecaoItem, PriceTablesShowTheirThreeRowsAndAZeroPriceIsRefused) {
    // The rows come from mat_008, valor_tabela2 and valor_tam_m_delivery, in that order. A null
    // price still gets its row; the refusal waits until Confirma receives the 0.
    produtoCom({1, "X1"}, "mat_008 = 12.5, valor_tabela2 = NULL, valor_tam_m_delivery = 14");
    const auto opcoes = TSelecaoPreco::Carrega(1);
    ASSERT_EQ(opcoes.size(), 3u);
    EXPECT_EQ(opcoes[0].descricao, "À Vista / Tabela 1");
    EXPECT_EQ(opcoes[1].descricao, "À Prazo / Tabela 2");
    EXPECT_EQ(opcoes[2].descricao, "Valor Delivery / Tabela 3");
    EXPECT_DOUBLE_EQ(opcoes[0].valor, 12.5);
    EXPECT_DOUBLE_EQ(opcoes[1].valor, 0) << "a null second table reads 0,00";
    EXPECT_DOUBLE_EQ(opcoes[2].valor, 14);
    dialogs.AllowNotices();
    EXPECT_TRUE(TSelecaoPreco::Confirma(opcoes[0].valor));
    EXPECT_TRUE(dialogs.Modal().isEmpty());
    EXPECT_FALSE(TSelecaoPreco::Confirma(opcoes[1].valor));
    EXPECT_EQ(dialogs.LastTitle(), "ERRO");
    EXPECT_EQ(dialogs.LastText(), "Valor Inválido !");
    EXPECT_THROW(TSelecaoPreco::Carrega(2), EAbort);
    EXPECT_EQ(dialogs.LastText(), "Produto não encontrado !");
}

class PesquisaProduto : public VendasTest {
protected:
    void SetUp() override {
        VendasTest::SetUp();
        // A skip inside the base SetUp returns from that function alone, so this one must stop
        // itself before it inserts anything.
        if (IsSkipped()) return;
        TestDatabase::Exec("INSERT INTO categoria (cat_001, emp_001, cat_002) VALUES (2, 1, 'PIZZAS DOCES')");
        // The rows separate the matching rules: 1 matches by code, 2 by name, 3 by category, 4 and
        // 6 by barcode. Product 5 has sit_001 = 3 and stays out of the results.
        produtoCom({1, "PIZZA1"}, "mat_003 = 'CALABRESA'");
        produtoCom({2, "B2"}, "mat_003 = 'Mini Pizza de queijo'");
        produtoCom({3, "C3"}, "mat_003 = 'BROTO', cat_001 = 2");
        produtoCom({4, "D4"}, "mat_003 = 'REFRIGERANTE', gtin = 'pizza'");
        produtoCom({5, "E5"}, "mat_003 = 'PIZZA INATIVA', sit_001 = 3");
        produtoCom({6, "F6"}, "mat_003 = 'AGUA', gtin = 'pizzas'");
    }
    // Sorting makes the comparison independent of the order the search returns.
    QStringList codigos(const QString& texto) {
        EXPECT_TRUE(p.doPesquisar(texto));
        QStringList r;
        TQuery& q = p.Query();
        q.LeMais(-1);
        for (q.First(); !q.Eof(); q.Next()) r << q.FieldByName("mat_004").AsString();
        r.sort();
        return r;
    }
    TPesquisaProduto p;
};

TEST_F(PesquisaProduto, MatchesCodeNameOrCategoryInAnyCaseAndTheBarcodeOnlyExactly) {
    // "  PiZzA " loses D4 because its barcode is not exactly that text, while "pizzas" finds C3
    // through its category and F6 through its barcode.
    const struct {
        const char* texto;
        QStringList esperado;
    } casos[] = {
        {"pizza", {"B2", "C3", "D4", "PIZZA1"}},
        {"  PiZzA ", {"B2", "C3", "PIZZA1"}},
        {"", {"B2", "C3", "D4", "F6", "PIZZA1"}},
        {"pizzas", {"C3", "F6"}},
        {"nada", {}},
    };
    for (const auto& c : casos) EXPECT_EQ(codigos(c.texto), c.esperado) << c.texto;
    ASSERT_TRUE(p.doPesquisar("calabresa"));
    TQuery& q = p.Query();
    for (const char* campo : {"mat_001", "mat_003", "mat_004", "mat_008", "uni_003", "cat_002"})
        EXPECT_NE(q.FindField(campo), nullptr) << campo;
    EXPECT_EQ(q.FieldByName("uni_003").AsString(), "UN");
    EXPECT_EQ(q.FieldByName("cat_002").AsString(), "GERAL");
}

TEST_F(PesquisaProduto, TypedQuotesAndPercentSignsAreValuesNotStatementText) {
    EXPECT_EQ(codigos("'; DROP TABLE materiais; --"), QStringList{});
    // A lone percent sign lists the same five products as an empty text.
    EXPECT_EQ(codigos("%"), (QStringList{"B2", "C3", "D4", "F6", "PIZZA1"}));
    EXPECT_EQ(valor("SELECT count(*) FROM materiais").toInt(), 6);
}

TEST_F(PesquisaProduto, AFailedSearchKeepsThePreviousResultAndSaysWhy) {
    EXPECT_EQ(codigos("broto"), QStringList{"C3"});
    TestDatabase::Exec("ALTER TABLE categoria RENAME COLUMN cat_002 TO cat_002_x");
    dialogs.AllowNotices();
    const bool ok = p.doPesquisar("pizza");
    // The name goes back before the checks, because a failing ASSERT would leave the test with the
    // column still renamed.
    TestDatabase::Exec("ALTER TABLE categoria RENAME COLUMN cat_002_x TO cat_002");
    EXPECT_FALSE(ok);
    EXPECT_EQ(dialogs.LastTitle(), "ALERTA");
    ASSERT_TRUE(p.PossuiRegistros());
    EXPECT_EQ(p.Query().FieldByName("mat_004").AsString(), "C3");
}

}  // namespace
