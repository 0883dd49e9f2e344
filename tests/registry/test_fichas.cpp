// Cost sheets, ingredients and optionals against the real database: the one cost rule with its
// rounding, replacing and refusing sheet lines, the recompute of every sheet (what it skips,
// its order, its pauses and wait texts, an error ending a pass), zeroing the stock of one
// company, the package proportion, where an ingredient is used, deletions refused while rows
// use an ingredient or optional, and the optional's save with its categories.
#include "CatalogoFixture.h"

#include "core/Exceptions.h"
#include "core/uPrecos.h"
#include "registry/uCadastroOpcional.h"
#include "registry/uFichaTecnica.h"
#include "support/FakeClock.h"

#include <QSqlError>
#include <QSqlQuery>

using namespace zunfo;
using namespace zunfo::registry;
using test::TestDatabase;

namespace {

// Every test works on the same small price list, and the expected costs can be worked out from it
// by hand: QUEIJO 40, MOLHO 8.333, FARINHA nothing, MASSA 1.5 + 0.5 = 2 and CAIXA 2.
class Fichas : public test::CatalogoFixture {
protected:
    void SetUp() override {
        // The base fixture supplies product 1, PIZZA CALABRESA, which most tests use as the owner
        // of the sheet; the products added below therefore start at key 2.
        CatalogoFixture::SetUp();
        TestDatabase::Truncate({"opcional", "opcionais_composicao", "opcional_categoria", "vendaitemopcional",
                                "movimento_estoque_composicao", "etapa_opcoes"});
        // QUEIJO 40/kg, MOLHO 8.333/l without a unit, FARINHA with no cost.
        TestDatabase::Exec(QStringLiteral(
            "INSERT INTO composicao (id_composicao, id_empresa, descricao, valor_custo, estoque, id_unidade, id_situacao) "
            "VALUES (1, 1, 'QUEIJO', 40, 5, 2, 4), (2, 1, 'MOLHO', 8.333, 2, NULL, 4), (3, 1, 'FARINHA', NULL, 7, 2, 4), "
            "(9, 2, 'QUEIJO OUTRA LOJA', 30, 4, 2, 4)"));
        // 1 PIZZA CALABRESA (fixture), 2 MASSA (sheet 1.5, own 0.5), 3 CAIXA (null sheet, own 2)
        TestDatabase::Exec(QStringLiteral(
            "INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, mat_006, mat_012, uni_001, sit_001) VALUES "
            "(2, 1, 'MASSA', '20', 1.5, 0.5, 1, 4), (3, 1, 'CAIXA', '30', NULL, 2, 1, 4)"));
    }
    // Writes a sheet line directly, without the checks or the replacing done by the class under
    // test. The company is fixed at 1, so lines of company 2 need their own INSERT. The quantity
    // is written with four fixed decimals, which keeps exponents out of the SQL.
    static void linha(const char* tabela, const char* dono, int id, double qtde, int item, const char* tipo) {
        TestDatabase::Exec(QStringLiteral("INSERT INTO %1 (%2, id_empresa, quantidade, id_composicao, tipo) "
                                          "VALUES (%3, 1, %4, %5, '%6')")
                               .arg(QLatin1String(tabela), QLatin1String(dono))
                               .arg(id)
                               .arg(qtde, 0, 'f', 4)
                               .arg(item)
                               .arg(QLatin1String(tipo)));
    }
    // A NULL or a missing row also reads as 0 here, so a check against 0 does not show that the
    // row exists.
    static double valor(const QString& sql) { return TestDatabase::Scalar(sql).toDouble(); }
};

// Product and optional sheets live in different tables but must cost the same. Each case puts
// identical lines on product 1 and optional 7 and compares both with one expected value.
TEST_F(Fichas, RegraDeCustoIgualParaProdutoEOpcional) {
    TestDatabase::Exec(QStringLiteral("INSERT INTO opcional (id_opcional, descricao, valor, id_empresa) VALUES (7, 'BORDA', 5, 1)"));
    const struct {
        const char* caso;
        // The item number is read according to the kind: 2 is MOLHO as "I" and MASSA as "P".
        QList<std::tuple<double, int, const char*>> linhas;  // quantity, item, kind
        double esperado;
    } casos[] = {
        {"empty sheet", {}, 0},
        {"ingredient at its cost", {{0.25, 1, "I"}}, 10},
        {"ingredient without cost counts 0", {{3, 3, "I"}}, 0},
        {"product at its sheet plus own cost", {{2, 2, "P"}}, 4},
        {"product without sheet value", {{1, 3, "P"}}, 2},
        // 10 + 2.4999 + 2 + 2 = 16.4999 → 16.50
        {"both kinds rounded to cents", {{0.25, 1, "I"}, {0.3, 2, "I"}, {1, 2, "P"}, {1, 3, "P"}}, 16.50},
        // 0.125 × 8.333 = 1.041625 → 1.04
        {"rounding down", {{0.125, 2, "I"}}, 1.04},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Both sheets are emptied before each case; otherwise the lines of earlier cases would be
        // added to the cost.
        TestDatabase::Exec(QStringLiteral("DELETE FROM materiais_composicao; DELETE FROM opcionais_composicao"));
        for (const auto& [q, item, tipo] : c.linhas) {
            linha("materiais_composicao", "id_material", 1, q, item, tipo);
            linha("opcionais_composicao", "id_opcional", 7, q, item, tipo);
        }
        EXPECT_DOUBLE_EQ(TFichaTecnica::Custo(TDonoFicha::Produto, 1, 1), c.esperado);
        EXPECT_DOUBLE_EQ(TFichaTecnica::Custo(TDonoFicha::Opcional, 7, 1), c.esperado);
        double soma = 0;
        // Adds up the lines as the grid shows them. The total is rounded to cents and the lines
        // may carry more decimals, as with 1.041625 against 1.04, so the comparison allows
        // slightly more than half a cent.
        for (const TLinhaFicha& l : TFichaTecnica::Linhas(TDonoFicha::Produto, 1)) soma += l.CustoTotal;
        EXPECT_NEAR(soma, c.esperado, 0.006) << "the grid's lines sum to the sheet";
    }
}

// The lines are inserted product first and QUEIJO before MOLHO, so the expected order cannot be
// just the order of insertion: ingredients come first, by description, and then products.
TEST_F(Fichas, LinhasDaGradeIngredientesPrimeiro) {
    // Item 2 appears twice on this sheet, here as product MASSA and below as ingredient MOLHO.
    // Each line must take its description and cost from the table its kind points to.
    linha("materiais_composicao", "id_material", 1, 1, 2, "P");
    linha("materiais_composicao", "id_material", 1, 0.25, 1, "I");
    linha("materiais_composicao", "id_material", 1, 0.1, 2, "I");
    const QList<TLinhaFicha> l = TFichaTecnica::Linhas(TDonoFicha::Produto, 1);
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0].Tipo, "I");
    EXPECT_EQ(l[0].Descricao, "MOLHO");
    EXPECT_EQ(l[0].Unidade, "") << "an ingredient without its unit is still listed";
    EXPECT_EQ(l[1].Descricao, "QUEIJO");
    EXPECT_EQ(l[1].Unidade, "KG");
    EXPECT_DOUBLE_EQ(l[1].CustoTotal, 10);
    EXPECT_EQ(l[2].Tipo, "P");
    EXPECT_EQ(l[2].Codigo, 2);
    EXPECT_EQ(l[2].Unidade, "UN");
    // The unit cost of a product used as a component is its own sheet plus its own cost, 1.5 +
    // 0.5.
    EXPECT_DOUBLE_EQ(l[2].CustoUnitario, 2);
}

// Goes through the refusals of ValidaInsercao: owner not saved, no item, no kind, the product
// inside itself, quantity out of range. The accepted cases mark the limits.
TEST_F(Fichas, InserirItemRecusasEmOrdem) {
    const std::optional<TItemFicha> queijo = TFichaTecnica::BuscaItem(QStringLiteral("I"), 1);
    // This is the product that owns the sheet in most cases. On optional 1 the same item is
    // accepted, because equal numbers mean nothing when the owner is of another kind.
    const std::optional<TItemFicha> proprio = TFichaTecnica::BuscaItem(QStringLiteral("P"), 1);
    ASSERT_TRUE(queijo && proprio);
    EXPECT_EQ(queijo->Descricao, "QUEIJO");
    // A looked-up item arrives with quantity 1, as a starting value.
    EXPECT_DOUBLE_EQ(queijo->Quantidade, 1);
    // An unknown code and an empty kind both give no item rather than an error; ValidaInsercao
    // receives that as nullopt and has a text of its own for it.
    EXPECT_FALSE(TFichaTecnica::BuscaItem(QStringLiteral("I"), 99));
    EXPECT_FALSE(TFichaTecnica::BuscaItem(QString(), 1));
    // Made by hand, since a lookup without a kind returns nothing and would end in the refusal for
    // a missing item instead.
    TItemFicha semTipo = *queijo;
    semTipo.Tipo.clear();
    const struct {
        const char* caso;
        TDonoFicha dono;
        int id;
        std::optional<TItemFicha> item;
        // Accepted quantities lie above 0 and go up to 999999 inclusive: 0.001 and 999999 pass,
        // while 0 and 999999.001 do not.
        double qtde;
        const char* texto;  // nullptr: accepted
    } casos[] = {
        {"unsaved product", TDonoFicha::Produto, 0, queijo, 1, "Antes de fazer a composição do produto, é necessário salvar o registro !"},
        {"unsaved optional", TDonoFicha::Opcional, 0, queijo, 1, "Antes de fazer a composição do produto, é necessário salvar o registro !"},
        {"nothing looked up", TDonoFicha::Produto, 1, std::nullopt, 1, "Não foi informado nenhum item a adicionar !"},
        {"no kind", TDonoFicha::Produto, 1, semTipo, 1, "Não foi informado O tipo de composição !"},
        {"the product itself", TDonoFicha::Produto, 1, proprio, 1, "Não é possível inserir o próprio PRODUTO em sua ficha técnica !"},
        {"product 1 on optional 1 is fine", TDonoFicha::Opcional, 1, proprio, 1, nullptr},
        {"quantity 0", TDonoFicha::Produto, 1, queijo, 0, "Quantidade inválida !"},
        {"negative quantity", TDonoFicha::Produto, 1, queijo, -1, "Quantidade inválida !"},
        {"above the bound", TDonoFicha::Produto, 1, queijo, 999999.001, "Quantidade inválida !"},
        {"the bound itself", TDonoFicha::Produto, 1, queijo, 999999, nullptr},
        {"smallest quantity", TDonoFicha::Produto, 1, queijo, 0.001, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The empty string is the kind picked in the chooser; with none picked, the item's own
        // kind decides.
        const auto r = TFichaTecnica::ValidaInsercao(c.dono, c.id, c.item, QString(), c.qtde);
        if (!c.texto) {
            EXPECT_FALSE(r.has_value()) << (r ? r->Texto.toStdString() : "");
            continue;
        }
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->Texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(r->Titulo, "ALERTA");
    }
    EXPECT_FALSE(TFichaTecnica::ValidaInsercao(TDonoFicha::Produto, 1, semTipo, QStringLiteral("I"), 1))
        << "the kind chosen in the chooser counts";
}

// A line is identified by its owner, kind and item. Inserting the same three again changes the
// quantity, which is why the third call below leaves two lines and not three.
TEST_F(Fichas, ItemJaNaFichaTemAQuantidadeSubstituidaEExcluirZeraOCusto) {
    TFichaTecnica::InsereLinha(TDonoFicha::Produto, 1, 1, QStringLiteral("I"), 1, 0.5);
    TFichaTecnica::InsereLinha(TDonoFicha::Produto, 1, 1, QStringLiteral("P"), 1 + 1, 1);
    // QUEIJO is already there with 0.5; the new quantity takes its place and is not added to it,
    // so 0.25 is read back and not 0.75.
    TFichaTecnica::InsereLinha(TDonoFicha::Produto, 1, 1, QStringLiteral("I"), 1, 0.25);
    EXPECT_EQ(conta(QStringLiteral("materiais_composicao"), QStringLiteral("id_material = 1")), 2);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT quantidade FROM materiais_composicao WHERE tipo = 'I'")), 0.25);
    // The same code as ingredient and product are two lines.
    TFichaTecnica::InsereLinha(TDonoFicha::Produto, 1, 1, QStringLiteral("I"), 2, 1);
    EXPECT_EQ(conta(QStringLiteral("materiais_composicao"), QStringLiteral("id_material = 1")), 3);
    // 0.25 × 40 = 10, MASSA 2 and MOLHO 8.333 make 20.333, stored as 20.33. GravaCusto both
    // returns the value and writes it to the product.
    EXPECT_DOUBLE_EQ(TFichaTecnica::GravaCusto(TDonoFicha::Produto, 1, 1), 10 + 2 + 8.33);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT mat_006 FROM materiais WHERE mat_001 = 1")), 20.33);

    // Both lines with item 2 have to be named separately, because the kind is part of what
    // identifies a line.
    for (const auto& [tipo, item] : {std::pair{"I", 1}, {"P", 2}, {"I", 2}})
        TFichaTecnica::ExcluiLinha(TDonoFicha::Produto, 1, QString::fromLatin1(tipo), item);
    // With no lines left the cost is written as 0; the earlier 20.33 must not stay behind.
    EXPECT_DOUBLE_EQ(TFichaTecnica::GravaCusto(TDonoFicha::Produto, 1, 1), 0);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT mat_008 FROM materiais WHERE mat_001 = 1")), 30) << "price unchanged";
}

// Covers which sheets a recompute touches. The ones to be skipped start with costs such as 99, 77
// and 55 that their lines would never produce, so any unwanted write is visible.
TEST_F(Fichas, RecalculoPulaOnlineESoProdutosEContaOCustoAnteriorDoComponente) {
    // Stands in for the real clock, so the pauses are recorded instead of waited for. It has to
    // exist before RecalculaFichas is called.
    test::FakeClock relogio;
    TestDatabase::Exec(QStringLiteral(
        "INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, mat_006, mat_012, online) VALUES "
        "(4, 1, 'SO PRODUTOS', '40', 99, 0, false), (5, 1, 'NO ERP', '50', 77, 0, true), "
        "(6, 2, 'OUTRA LOJA', '60', 55, 0, false)"));
    TestDatabase::Exec(QStringLiteral("INSERT INTO opcional (id_opcional, descricao, valor, id_empresa, valor_custo) VALUES "
                                      "(7, 'BORDA', 5, 1, 0), (8, 'SO PRODUTO', 5, 1, 33)"));
    linha("materiais_composicao", "id_material", 1, 1, 2, "P");    // PIZZA uses MASSA (sheet 1.5 + 0.5 now)
    linha("materiais_composicao", "id_material", 1, 0.1, 1, "I");  // and 4.00 of cheese
    linha("materiais_composicao", "id_material", 2, 0.5, 1, "I");  // MASSA becomes 20
    linha("materiais_composicao", "id_material", 4, 1, 2, "P");
    linha("materiais_composicao", "id_material", 5, 1, 1, "I");
    // Written out in full because linha always uses company 1. Costed, this sheet would give 30
    // instead of 55.
    TestDatabase::Exec(QStringLiteral("INSERT INTO materiais_composicao (id_material, id_empresa, quantidade, id_composicao, "
                                      "tipo) VALUES (6, 2, 1, 9, 'I')"));
    linha("opcionais_composicao", "id_opcional", 7, 0.05, 1, "I");
    // This optional has nothing but a product on its sheet, so it is skipped like product 4 and
    // keeps 33.
    linha("opcionais_composicao", "id_opcional", 8, 1, 2, "P");

    EXPECT_TRUE(TFichaTecnica::RecalculaFichas(1));
    // PIZZA ran before MASSA: its component counted 1.5 + 0.5.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT mat_006 FROM materiais WHERE mat_001 = 1")), 6);
    // 0.5 × 40 = 20 is stored only after PIZZA has been costed. A second pass would raise PIZZA to
    // 20 + 0.5 + 4 = 24.5, so with nested products one pass does not settle every cost.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT mat_006 FROM materiais WHERE mat_001 = 2")), 20);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT mat_006 FROM materiais WHERE mat_001 = 4")), 99) << "only product lines";
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT mat_006 FROM materiais WHERE mat_001 = 5")), 77) << "online";
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT mat_006 FROM materiais WHERE mat_001 = 6")), 55) << "another company";
    // 0.05 × 40 = 2: an optional with at least one ingredient line is recomputed.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT valor_custo FROM opcional WHERE id_opcional = 7")), 2);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT valor_custo FROM opcional WHERE id_opcional = 8")), 33);

    // Only PIZZA, MASSA and BORDA were recomputed; the skipped sheets cause neither a pause nor a
    // wait text.
    EXPECT_EQ(relogio.Sleeps(), QList<int>({250, 250, 250})) << "one pause after each product and optional";
    QStringList esperas;
    // Wait texts and messages arrive in the same list, so the kind is needed to separate them.
    for (const DialogRequest& r : dialogs.Requests())
        if (r.kind == DialogRequest::Kind::WaitShow) esperas << r.text;
    EXPECT_EQ(esperas, QStringList({"Atualizando PIZZA CALABRESA ...", "Atualizando MASSA ...", "Atualizando BORDA ..."}));
    EXPECT_EQ(dialogs.LastText(), QString::fromUtf8("Valores de Custo das Composições atualizados com sucesso !"));
    EXPECT_EQ(dialogs.LastTitle(), "MENSAGEM DO SISTEMA");
}

// Products 1 and 2 exist in company 2 too, with a sheet and costs of their own.
TEST_F(Fichas, CustoEVinculosSaoDaEmpresaDoProduto) {
    // The same keys again under company 2: a product is identified by mat_001 together with
    // emp_001. Any query that leaves out the company would mix the two.
    TestDatabase::Exec(QStringLiteral(
        "INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, mat_006, mat_012, uni_001, sit_001) VALUES "
        "(1, 2, 'PIZZA OUTRA LOJA', '10', 77, 0, 1, 4), (2, 2, 'MASSA OUTRA LOJA', '20', 9, 1, 1, 4)"));
    TestDatabase::Exec(QStringLiteral("INSERT INTO opcional (id_opcional, descricao, valor, id_empresa) VALUES (7, 'BORDA', 5, 1)"));
    linha("materiais_composicao", "id_material", 1, 0.25, 1, "I");  // 10
    linha("materiais_composicao", "id_material", 1, 1, 2, "P");     // 1.5 + 0.5
    // Product 2 costs 2 in company 1 and 9 + 1 = 10 in company 2, so the cost of this optional
    // tells which of them was used.
    linha("opcionais_composicao", "id_opcional", 7, 1, 2, "P");
    TestDatabase::Exec(QStringLiteral("INSERT INTO materiais_composicao (id_material, id_empresa, quantidade, "
                                      "id_composicao, tipo) VALUES (1, 2, 0.5, 9, 'I'), (1, 2, 1, 2, 'P')"));  // 15 + 10
    // Filters by company too; by key alone two rows would match and either could be returned.
    const auto custoDe = [this](int empresa) {
        return valor(QStringLiteral("SELECT mat_006 FROM materiais WHERE mat_001 = 1 AND emp_001 = %1").arg(empresa));
    };
    // 0.25 × 40 = 10 plus MASSA's 1.5 + 0.5 makes 12, taken only from company 1's lines and
    // prices.
    EXPECT_DOUBLE_EQ(TFichaTecnica::GravaCusto(TDonoFicha::Produto, 1, 1), 12);
    EXPECT_DOUBLE_EQ(custoDe(1), 12);
    EXPECT_DOUBLE_EQ(custoDe(2), 77) << "the other company's product is untouched";
    // 0.5 × 30 = 15 plus 9 + 1 makes 25. Company 1's 12 is read again afterwards, so the check for
    // untouched rows goes both ways.
    EXPECT_DOUBLE_EQ(TFichaTecnica::GravaCusto(TDonoFicha::Produto, 1, 2), 25);
    EXPECT_DOUBLE_EQ(custoDe(2), 25);
    EXPECT_DOUBLE_EQ(custoDe(1), 12);
    EXPECT_DOUBLE_EQ(TFichaTecnica::Custo(TDonoFicha::Opcional, 7, 1), 2) << "the optional's component is its company's";

    const struct {
        int ingrediente;
        const char* produto;
    } casos[] = {{1, "PIZZA CALABRESA"}, {9, "PIZZA OUTRA LOJA"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ingrediente);
        const QList<TVinculoIngrediente> v = TFichaTecnica::Vinculos(c.ingrediente);
        // Both owners have key 1. A search that joined the product by key alone would return two
        // rows, one of them naming the other company's product.
        ASSERT_EQ(v.size(), 1);
        EXPECT_EQ(v[0].Descricao, c.produto);
    }
}

// Products are written one by one and not in a single transaction: an error ends the product pass
// but keeps what was already stored, and the optionals still get their pass.
TEST_F(Fichas, ErroNoRecalculoTerminaOPassoSemSucesso) {
    test::FakeClock relogio;
    TestDatabase::Exec(QStringLiteral("INSERT INTO opcional (id_opcional, descricao, valor, id_empresa) VALUES (7, 'BORDA', 5, 1)"));
    linha("materiais_composicao", "id_material", 1, 0.1, 1, "I");
    linha("materiais_composicao", "id_material", 2, 0.5, 1, "I");
    linha("opcionais_composicao", "id_opcional", 7, 0.05, 1, "I");
    // The second product cannot take its value: the pass stops there, the first keeps its new one.
    TestDatabase::Exec(QStringLiteral("ALTER TABLE materiais ADD CONSTRAINT ck_teste_custo CHECK (mat_001 <> 2 OR mat_006 < 10)"));
    // An EXPECT and not an ASSERT: the test must go on to drop the constraint, which would
    // otherwise stay on the table for the tests that follow.
    EXPECT_FALSE(TFichaTecnica::RecalculaFichas(1));
    TestDatabase::Exec(QStringLiteral("ALTER TABLE materiais DROP CONSTRAINT ck_teste_custo"));
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT mat_006 FROM materiais WHERE mat_001 = 1")), 4);
    // 0.5 × 40 = 20 breaks the limit of 10 set for product 2, so its old cost remains.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT mat_006 FROM materiais WHERE mat_001 = 2")), 1.5);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT valor_custo FROM opcional WHERE id_opcional = 7")), 2) << "next pass runs";
    bool erro = false, sucesso = false;
    // Looks through all the dialogs, because the optional pass runs after the error and the error
    // need not be the last one shown. The constraint's name ties the message to this failure, and
    // no success message may appear.
    for (const DialogRequest& r : dialogs.Modal()) {
        erro = erro || (r.title == "ERRO" && r.text.contains("ck_teste_custo"));
        sucesso = sucesso || r.title == "MENSAGEM DO SISTEMA";
    }
    EXPECT_TRUE(erro) << textos().toStdString();
    EXPECT_FALSE(sucesso);
}

TEST_F(Fichas, LimparEstoqueSoDaEmpresaLogada) {
    // The result is the number of ingredients reset, those of company 1. The count below covers
    // the whole table, so it would be 4 if company 2's had been included.
    EXPECT_EQ(TFichaTecnica::LimpaEstoque(1), 3);
    EXPECT_EQ(conta(QStringLiteral("composicao"), QStringLiteral("estoque = 0")), 3);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT estoque FROM composicao WHERE id_composicao = 9")), 4);
}

// The result is the price for 1000 units of volume: 7.90 × 1000 / 790 = 10 and 7.00 × 1000 / 350 =
// 20.
TEST_F(Fichas, ProporcaoDaEmbalagem) {
    // The last row has both inputs wrong and expects the text about the volume, so the volume is
    // checked before the price.
    const struct {
        int volume;
        double valor;
        const char* recusa;
        double esperado;
    } casos[] = {{790, 7.90, nullptr, 10.0},
                 {350, 7.00, nullptr, 20.0},
                 {3, 1.00, nullptr, 1000.0 / 3},
                 {0, 7.90, "Informe o Volume da Embalagem !", 0},
                 {-5, 7.90, "Informe o Volume da Embalagem !", 0},
                 {790, 0, "Informe o Valor Pago!", 0},
                 {0, 0, "Informe o Volume da Embalagem !", 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.volume);
        // No accepted input gives a negative price, so finding -1 afterwards shows that a refusal
        // left the output argument alone.
        double r = -1;
        const auto recusa = TFichaTecnica::CalculaProporcao(c.volume, c.valor, r);
        if (c.recusa) {
            ASSERT_TRUE(recusa.has_value());
            EXPECT_EQ(*recusa, c.recusa);
            EXPECT_DOUBLE_EQ(r, -1) << "no result on a refusal";
        } else {
            EXPECT_FALSE(recusa.has_value());
            // 1.00 for a volume of 3 gives 333.333…, which is compared as a full double; rounding
            // to cents would fail here.
            EXPECT_DOUBLE_EQ(r, c.esperado) << "unrounded";
        }
    }
}

// Covers the list of places that use an ingredient, then the deletions the database itself turns
// down while such uses exist.
TEST_F(Fichas, VinculosDoIngredienteEExclusaoRecusadaEmUso) {
    TestDatabase::Exec(QStringLiteral("INSERT INTO opcional (id_opcional, descricao, valor, id_empresa) VALUES (7, 'BORDA', 5, 1)"));
    linha("materiais_composicao", "id_material", 2, 0.5, 1, "I");
    linha("materiais_composicao", "id_material", 1, 0.25, 1, "I");
    linha("materiais_composicao", "id_material", 1, 1, 3, "P");  // product 3, not ingredient 3
    linha("opcionais_composicao", "id_opcional", 7, 0.05, 1, "I");
    // Optionals come before products, and products go by name: MASSA precedes PIZZA CALABRESA.
    const QList<TVinculoIngrediente> v = TFichaTecnica::Vinculos(1);
    ASSERT_EQ(v.size(), 3);
    EXPECT_EQ(v[0].Origem, "OPCIONAL");
    EXPECT_EQ(v[0].Codigo, 7);
    EXPECT_DOUBLE_EQ(v[0].ValorCusto, 2);
    // This list shows the unit's full name, while the sheet's grid shows the short KG for the same
    // unit.
    EXPECT_EQ(v[0].Unidade, "QUILO");
    EXPECT_EQ(v[1].Descricao, "MASSA");
    EXPECT_EQ(v[2].Descricao, "PIZZA CALABRESA");
    EXPECT_DOUBLE_EQ(v[2].QtdeUsada, 0.25);
    // The only line with item 3 is a product line, so ingredient 3 has no uses.
    EXPECT_TRUE(TFichaTecnica::Vinculos(3).isEmpty());

    // The deletions are sent as plain SQL, without the registry classes, so what refuses them is a
    // rule in the database. A refused statement is an expected result here and is read from q.
    QSqlQuery q(TestDatabase::Connection());
    const struct {
        const char* caso;
        const char* sql;
        bool aceito;
    } casos[] = {
        {"ingredient on a product sheet", "DELETE FROM composicao WHERE id_composicao = 1", false},
        {"ingredient whose code is only a product line", "DELETE FROM composicao WHERE id_composicao = 3", true},
        {"unused ingredient", "DELETE FROM composicao WHERE id_composicao = 9", true},
        {"ingredient with stock movements", "DELETE FROM composicao WHERE id_composicao = 2", false},
    };
    // MOLHO is on no sheet in this test; this movement alone is what keeps it from being deleted.
    TestDatabase::Exec(QStringLiteral("INSERT INTO movimento_estoque_composicao (id_empresa, id_composicao, quantidade, "
                                      "tipo_movimento) VALUES (1, 2, 1, 'E')"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const bool ok = q.exec(QString::fromLatin1(c.sql));
        EXPECT_EQ(ok, c.aceito) << q.lastError().text().toStdString();
        // 23503 is PostgreSQL's code for a foreign key violation; a statement failing for some
        // other reason, such as a wrong column, would not pass.
        if (!ok) EXPECT_EQ(q.lastError().nativeErrorCode().toStdString(), "23503");
    }
}

// Follows one optional through its whole life: validation, a new key, saving with categories, a
// failed save, and the three outcomes of Exclui.
TEST_F(Fichas, OpcionalComCategoriasNumaTransacaoEExclusao) {
    EXPECT_EQ(TCadastroOpcional::Valida(QStringLiteral("  "), {1})->Texto, QString::fromUtf8("Informe a Descrição do Opcional !"));
    EXPECT_EQ(TCadastroOpcional::Valida(QStringLiteral("BORDA"), {})->Texto, "Informe pelo menos 1 Categoria !");
    EXPECT_FALSE(TCadastroOpcional::Valida(QStringLiteral("BORDA"), {1}));

    TestDatabase::Exec(QStringLiteral("INSERT INTO opcional (id_opcional, descricao, valor, id_empresa) VALUES (40, 'X', 1, 1)"));
    // The proposed key is one above the largest, 40 + 1. It is a proposal and reserves nothing, so
    // another station can still write in between.
    QVariantMap v = TCadastroOpcional::Novo(1);
    EXPECT_EQ(v.value("id_opcional").toInt(), 41);
    EXPECT_TRUE(v.value("exporta_integracao").toBool());
    // Another station's optional written meanwhile with a larger key.
    TestDatabase::Exec(QStringLiteral("INSERT INTO opcional (id_opcional, descricao, valor, id_empresa) VALUES (500, 'Y', 1, 1)"));
    v.insert(QStringLiteral("descricao"), QStringLiteral(" borda recheada "));
    v.insert(QStringLiteral("valor"), 6.5);
    // Key 0 asks for an insert, and the return value is the key actually written. Looking up the
    // largest key afterwards would find 500, the other station's optional.
    const int id = TCadastroOpcional::Grava(0, v, {1, 2});
    EXPECT_NE(id, 500);
    // Company 2 offers it in its own category 9: that link is neither company 1's to read nor to replace.
    TestDatabase::Exec(QStringLiteral("INSERT INTO opcional_categoria (id_opcional, id_categoria, id_empresa) VALUES (%1, 9, 2)")
                           .arg(id));
    // Category 9 is missing from the result because it belongs to company 2, although the
    // optional's key is the same.
    EXPECT_EQ(TCadastroOpcional::CategoriasDe(id), QList<int>({1, 2}));
    EXPECT_TRUE(TCadastroOpcional::CategoriasDe(500).isEmpty()) << "never the largest key's";
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT descricao FROM opcional WHERE id_opcional = %1").arg(id)).toString(),
              "BORDA RECHEADA");

    // A failing category insert leaves neither the optional nor any category.
    const int antes = conta(QStringLiteral("opcional"));
    // The repeated category makes the second link fail after the optional has been written, so the
    // unchanged count shows that the insert was rolled back.
    EXPECT_THROW(TCadastroOpcional::Grava(0, v, {1, 1}), EDatabaseError);
    EXPECT_EQ(conta(QStringLiteral("opcional")), antes);
    // An edit replaces the old categories. When the new ones fail, their removal has to be undone
    // as well, and so 1 and 2 are still there.
    EXPECT_THROW(TCadastroOpcional::Grava(id, v, {3, 3}), EDatabaseError);
    EXPECT_EQ(TCadastroOpcional::CategoriasDe(id), QList<int>({1, 2})) << "an edit that fails keeps its categories";
    // The list given is the complete new set: 1 and 2 go and 3 remains, within company 1 only.
    TCadastroOpcional::Grava(id, v, {3});
    EXPECT_EQ(TCadastroOpcional::CategoriasDe(id), QList<int>({3}));
    EXPECT_EQ(conta(QStringLiteral("opcional_categoria"), QStringLiteral("id_empresa = 2 AND id_categoria = 9")), 1);

    // Exported: only inactivated, categories kept.
    EXPECT_EQ(TCadastroOpcional::Exclui(id), TCadastroOpcional::TExclusao::Inativado);
    EXPECT_EQ(conta(QStringLiteral("opcional"), QStringLiteral("id_opcional = %1 AND id_situacao = 3").arg(id)), 1);
    EXPECT_EQ(TCadastroOpcional::CategoriasDe(id), QList<int>({3}));

    // With the flag off Exclui goes on to a real deletion, unless a sale uses the optional.
    TestDatabase::Exec(QStringLiteral("UPDATE opcional SET exporta_integracao = false"));
    TestDatabase::Exec(QStringLiteral("INSERT INTO vendaitemopcional (id_venda, id_empresa, id_vendaitem, id_opcional, valor, "
                                      "quantidade) VALUES (1, 1, 1, %1, 6.5, 1)").arg(id));
    EXPECT_EQ(TCadastroOpcional::Exclui(id), TCadastroOpcional::TExclusao::EmUso) << "sold on a sale line";
    EXPECT_EQ(TCadastroOpcional::CategoriasDe(id), QList<int>({3}));
    TestDatabase::Exec(QStringLiteral("DELETE FROM vendaitemopcional"));
    // Its own sheet line does not keep an optional from being deleted, in contrast to a sale line;
    // it goes together with the optional.
    linha("opcionais_composicao", "id_opcional", id, 1, 1, "I");
    EXPECT_EQ(TCadastroOpcional::Exclui(id), TCadastroOpcional::TExclusao::Excluido);
    EXPECT_EQ(conta(QStringLiteral("opcional"), QStringLiteral("id_opcional = %1").arg(id)), 0);
    // No company filter here, so company 2's link to category 9 has to go along with the optional
    // too.
    EXPECT_EQ(conta(QStringLiteral("opcional_categoria")), 0);
    EXPECT_EQ(conta(QStringLiteral("opcionais_composicao")), 0) << "no orphan sheet lines";
}

}  // namespace
