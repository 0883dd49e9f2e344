/*
 * Checks the price, promotion, product, category and cost lookups of Tdm against rows the tests
 * write into the database. The fixture prepares three products with different price setups, and
 * each test adds the promotions, names or sheets it needs before calling the lookups. Promotion
 * results depend on the time as well as on the rows, so those tests set the fake clock before each
 * group of calls. Expected prices differ from one size and channel to the next, so a value read
 * from the wrong column shows up as a mismatch.
 */
#include "PostagemFixture.h"

#include "core/uPrecos.h"
#include "support/FakeClock.h"
#include "core/uFuncoesDB.h"
#include "support/TestDatabase.h"

using namespace zunfo;
using namespace zunfo::test;

namespace {

// 2026-03-02 is a Monday, 2026-03-03 a Tuesday.
QDateTime segunda(const char* hora) { return QDateTime(QDate(2026, 3, 2), QTime::fromString(QLatin1String(hora), "HH:mm:ss")); }
// The same clock time one day later, so a case can differ from a Monday one in the weekday alone.
QDateTime terca(const char* hora) { return QDateTime(QDate(2026, 3, 3), QTime::fromString(QLatin1String(hora), "HH:mm:ss")); }

class Precos : public PostagemTest {
protected:
    void SetUp() override {
        PostagemTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so without this check
        // the inserts below would still run.
        if (IsSkipped()) return;
        // 1: pizza by size; 2: drink without sizes (hall 6, delivery 7.5); 3: without a delivery price.
        produto({1, "1"});
        produto({2, "2"});
        produto({3, "3"});
        // mat_008 is 99 here and no case expects 99: a product sold by size must never fall back
        // to that price, not even for an unknown size.
        TestDatabase::Exec("UPDATE materiais SET b_venda_tamanho = true, mat_008 = 99, valor_tam_p = 30, "
                           "valor_tam_m = 40, valor_tam_g = 50, valor_tam_gg = 60, valor_tam_extra = 70, "
                           "valor_tam_p_delivery = 33, valor_tam_m_delivery = 44, valor_tam_g_delivery = 55, "
                           "valor_tam_gg_delivery = 66, valor_tam_extra_delivery = 77 WHERE mat_001 = 1");
        // Without sizes, the delivery price is the one in the size M delivery column, so product 2
        // costs 7.5 on channel D and 6 elsewhere.
        TestDatabase::Exec("UPDATE materiais SET mat_008 = 6, valor_tam_m_delivery = 7.5 WHERE mat_001 = 2");
        TestDatabase::Exec("UPDATE materiais SET mat_008 = 6, valor_tam_m_delivery = NULL WHERE mat_001 = 3");
    }

    // A promotion of `produto`/`tamanho` on Mondays (dia 2) in the window, for the channels given.
    static void promocao(int id, int produto, const char* tamanho, double valor, const char* canais,
                         const char* inicio = "11:00", const char* fim = "14:00", int dia = 2, int status = 1) {
        // `canais` is a set of letters: M, C, D, B and P turn on mesa, comanda, delivery, balcao
        // and pdv. "M" gives 1, 0, 0, 0, 0 and "MCDBP" gives five ones.
        const QString c = QString::fromLatin1(canais);
        auto flag = [&](const char* canal) { return c.contains(QLatin1String(canal)) ? 1 : 0; };
        // The first arg() fills both places marked %1, so promotion 5 is also named PROMO 5.
        TestDatabase::Exec(QStringLiteral("INSERT INTO promocao (id, nome, status, mesa, comanda, delivery, balcao, pdv, "
                                          "id_empresa) VALUES (%1, 'PROMO %1', %2, %3, %4, %5, %6, %7, 1)")
                               .arg(id)
                               .arg(status)
                               .arg(flag("M"))
                               .arg(flag("C"))
                               .arg(flag("D"))
                               .arg(flag("B"))
                               .arg(flag("P")));
        TestDatabase::Exec(QStringLiteral("INSERT INTO promocao_agenda (id_promocao, dia_semana, hora_inicio, hora_fim) "
                                          "VALUES (%1, %2, '%3', '%4')")
                               .arg(id)
                               .arg(dia)
                               .arg(QLatin1String(inicio), QLatin1String(fim)));
        TestDatabase::Exec(QStringLiteral("INSERT INTO promocao_produto (id_promocao, id_produto, tamanho, valor) "
                                          "VALUES (%1, %2, '%3', %4)")
                               .arg(id)
                               .arg(produto)
                               .arg(QLatin1String(tamanho))
                               .arg(valor));
    }

    // GoogleTest builds a new fixture object for each test, so a time set in one test does not
    // carry over to the next through this member.
    FakeClock relogio;
};

}  // namespace

TEST_F(Precos, NormalPriceBySizeAndChannel) {
    struct Caso {
        int produto;
        const char* tamanho;
        const char* canal;
        double preco;
    };
    // Product 2 ignores the size it is given: "G" still costs 6. Codes are case-sensitive, so "g"
    // prices 0 where "G" prices 50.
    const Caso casos[] = {
        {1, "P", "B", 30},  {1, "M", "M", 40},  {1, "G", "C", 50},  {1, "GG", "P", 60}, {1, "E", "B", 70},
        {1, "P", "D", 33},  {1, "GG", "D", 66}, {1, "E", "D", 77},
        {1, "X", "B", 0},   {1, "g", "B", 0},   {1, "", "D", 0},  // unknown sizes, compared exactly
        {2, "", "B", 6},    {2, "G", "M", 6},   {2, "", "D", 7.5},
        {3, "", "D", 0},  // no delivery price: 0 even with a hall price
        {9, "P", "B", 0},  // no product
    };
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(Tdm::doCapturaValorProdutoNormal(c.produto, QString::fromLatin1(c.tamanho),
                                                          QString::fromLatin1(c.canal)),
                         c.preco)
            << c.produto << " " << c.tamanho << " " << c.canal;
}

// No two of these promotions share both product and size, so the id found tells exactly which row
// matched.
TEST_F(Precos, PromotionAppliesInsideItsWindowOnItsDayAndChannel) {
    promocao(5, 1, "G", 45.9, "M");    // tables only, Monday 11:00-14:00
    promocao(6, 1, "P", 25, "MCDBP");  // every channel
    promocao(7, 2, "", 0, "B");        // price 0: falls back
    // Its window covers the whole Monday, so at noon status 0 is the only thing that keeps it from
    // pricing size M at 1.
    promocao(8, 1, "M", 1, "MCDBP", "00:00", "23:59:59", 2, 0);  // inactive
    promocao(9, 1, "GG", 2, "B", "22:00", "02:00");              // crosses midnight: never
    struct Caso {
        const char* nome;
        QDateTime quando;
        int produto;
        const char* tamanho;
        const char* canal;
        int id;
        double preco;  // doCapturaValorNormalOuPromocao
    };
    // Both ends of the window are inclusive: 14:00:00 still gives 45.9, and 14:00:01 goes back to
    // 50. Promotion 7 shows that id and price are decided apart: its id is returned although its
    // price of 0 gives way to the normal 6.
    const Caso casos[] = {
        {"start second", segunda("11:00:00"), 1, "G", "M", 5, 45.9},
        {"last second", segunda("14:00:00"), 1, "G", "M", 5, 45.9},
        {"one second late", segunda("14:00:01"), 1, "G", "M", 0, 50},
        {"one second early", segunda("10:59:59"), 1, "G", "M", 0, 50},
        {"another day", terca("12:00:00"), 1, "G", "M", 0, 50},
        {"another channel", segunda("12:00:00"), 1, "G", "B", 0, 50},
        {"no channel counts every channel", segunda("12:00:00"), 1, "G", "", 5, 45.9},
        {"an unknown channel too", segunda("12:00:00"), 1, "G", "X", 5, 45.9},
        {"another size", segunda("12:00:00"), 1, "M", "M", 0, 40},
        {"size compared exactly", segunda("12:00:00"), 1, "g", "M", 0, 0},
        {"every channel flag", segunda("12:00:00"), 1, "P", "D", 6, 25},
        {"price 0 keeps the normal price", segunda("12:00:00"), 2, "", "B", 7, 6},
        {"inactive", segunda("12:00:00"), 1, "M", "B", 0, 40},
        {"window across midnight, late", segunda("23:00:00"), 1, "GG", "B", 0, 60},
        {"window across midnight, early", segunda("01:00:00"), 1, "GG", "B", 0, 60},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The lookups take no time argument, so the clock has to be moved before they are called.
        relogio.SetNow(c.quando);
        const QString tamanho = QString::fromLatin1(c.tamanho), canal = QString::fromLatin1(c.canal);
        EXPECT_EQ(Tdm::doCapturaIdPromocao(c.produto, tamanho, canal), c.id);
        EXPECT_DOUBLE_EQ(Tdm::doCapturaValorNormalOuPromocao(c.produto, tamanho, canal), c.preco);
    }
    // The last case left the clock at 01:00, outside the 11:00-14:00 windows, so it goes back to
    // noon first.
    relogio.SetNow(segunda("12:00:00"));
    EXPECT_DOUBLE_EQ(Tdm::doCapturaValorPromocao(1, QStringLiteral("G"), QStringLiteral("M")), 45.9);
    // This lookup returns the promotion's own 0, without the fallback to 6 that
    // doCapturaValorNormalOuPromocao applies.
    EXPECT_DOUBLE_EQ(Tdm::doCapturaValorPromocao(2, QString(), QStringLiteral("B")), 0);
}

// Days run from 1 for Sunday to 7 for Saturday, unlike QDate::dayOfWeek(), where Monday is 1 and
// Sunday is 7. With Qt's numbering, the Sunday below would match promotion 6 instead of 5.
TEST_F(Precos, SundayIsDayOne) {
    promocao(5, 1, "P", 11, "B", "00:00", "23:59:59", 1);
    promocao(6, 1, "M", 12, "B", "00:00", "23:59:59", 7);
    relogio.SetNow(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));  // Sunday
    EXPECT_EQ(Tdm::doCapturaIdPromocao(1, QStringLiteral("P"), QStringLiteral("B")), 5);
    EXPECT_EQ(Tdm::doCapturaIdPromocao(1, QStringLiteral("M"), QStringLiteral("B")), 0);
    relogio.SetNow(QDateTime(QDate(2026, 3, 7), QTime(9, 0)));  // Saturday
    EXPECT_EQ(Tdm::doCapturaIdPromocao(1, QStringLiteral("M"), QStringLiteral("B")), 6);
}

TEST_F(Precos, SizeNamesComeFromTheEstablishment) {
    TTransacao transacao;  // rolled back: the schema's own names stay for the other tests
    TestDatabase::Exec("UPDATE desc_tamanho_material SET tamanho_p = 'BROTO', tamanho_m = 'MÉDIA', "
                       "tamanho_g = 'GRANDE', tamanho_gg = 'FAMÍLIA', tamanho_extra = 'GIGANTE' WHERE id_empresa = 1");
    // An unknown code or a lowercase one yields an empty name rather than some default size.
    const std::pair<const char*, const char*> casos[] = {
        {"P", "BROTO"}, {"M", "MÉDIA"}, {"G", "GRANDE"}, {"GG", "FAMÍLIA"}, {"E", "GIGANTE"}, {"X", ""}, {"p", ""}};
    for (const auto& [codigo, nome] : casos)
        EXPECT_EQ(Tdm::doCapturaDescricaoTamanho(QString::fromLatin1(codigo)), QString::fromUtf8(nome)) << codigo;
}

TEST_F(Precos, ProductSnapshotNeedsItsUnitAndCategory) {
    TestDatabase::Exec("INSERT INTO unidades (uni_001, emp_001, uni_002, uni_003) VALUES (1, 1, 'QUILO', 'KG')");
    TestDatabase::Exec("INSERT INTO categoria (cat_001, emp_001, cat_002) VALUES (1, 1, 'PIZZAS')");
    // Gives the columns values that can be told apart in the loaded record; mat_021 is a number
    // here but comes out as the text "4".
    TestDatabase::Exec("UPDATE materiais SET mat_016 = 3.5, id_produto_vinculado = 2, qtde_conversao_vinculado = 2, "
                       "mat_021 = 4, mtp_001 = 1, fracionado = true WHERE mat_001 = 1");
    Sistema::Beans::TProduto p;
    // Searches by code with id 0; the second load below does the reverse, with an empty code and
    // id 2.
    Tdm::ToLoadProduto(QStringLiteral("1"), 0, p);
    EXPECT_EQ(p.Id, 1);
    EXPECT_EQ(p.Codigo, QStringLiteral("1"));
    EXPECT_EQ(p.Descricao, QStringLiteral("PRODUTO 1"));
    EXPECT_EQ(p.Und, QStringLiteral("KG"));
    EXPECT_EQ(p.CategoriaId, 1);
    EXPECT_EQ(p.CategoriaDescricao, QStringLiteral("PIZZAS"));
    EXPECT_DOUBLE_EQ(p.EstoqueAtual, 3.5);
    EXPECT_EQ(p.ProdutoVinculadoId, 2);
    EXPECT_DOUBLE_EQ(p.ProdutoVinculadoConversao, 2);
    EXPECT_EQ(p.CodigoImpressora, QStringLiteral("4"));
    EXPECT_EQ(p.ControlaEstoque, 1);
    EXPECT_TRUE(p.VendeFracionado);

    Sistema::Beans::TProduto porId;
    Tdm::ToLoadProduto(QString(), 2, porId);
    EXPECT_EQ(porId.Codigo, QStringLiteral("2"));

    // Without its category the product is not found, and the record stays as it was.
    TestDatabase::Exec("UPDATE materiais SET cat_001 = 9 WHERE mat_001 = 3");
    // The preset text is what tells an untouched record from one that was cleared or filled.
    Sistema::Beans::TProduto intacto;
    intacto.Descricao = QStringLiteral("antes");
    Tdm::ToLoadProduto(QStringLiteral("3"), 0, intacto);
    EXPECT_EQ(intacto.Descricao, QStringLiteral("antes"));

    EXPECT_TRUE(Tdm::IsCodigoProdutoExiste(QStringLiteral("2")));
    // The quotes must count as part of the code. Read as SQL, the condition would hold for every
    // row and the answer would be true.
    EXPECT_FALSE(Tdm::IsCodigoProdutoExiste(QStringLiteral("2' OR '1'='1")));
    EXPECT_EQ(Tdm::doCapturaIdCategoria(QStringLiteral("PIZZAS")), 1);
    EXPECT_EQ(Tdm::doCapturaIdCategoria(QStringLiteral("BEBIDAS")), 0);
    // Units are found by the short form in uni_003, 'KG', while 'QUILO' is in uni_002. An unknown
    // category name, as above, gives 0 and no error.
    EXPECT_EQ(Tdm::doCapturaIdUnidade(QStringLiteral("KG")), 1);
}

TEST_F(Precos, NewCategoriesTakeTheNextKeyOfTheWholeTable) {
    // Key 4 belongs to company 2, yet the categories saved for company 1 must get 5 and 6:
    // numbering per company could collide with existing keys.
    TestDatabase::Exec("INSERT INTO categoria (cat_001, emp_001, cat_002) VALUES (4, 2, 'OUTRA EMPRESA')");
    Tdm::doGravaCategoria(QStringLiteral("BEBIDAS"));
    Tdm::doGravaCategoria(QStringLiteral("DOCES"));
    EXPECT_EQ(contagem("categoria", "cat_001 = 5 AND emp_001 = 1 AND cat_002 = 'BEBIDAS' AND cat_003 = 1 AND "
                                    "sit_001 = 4 AND NOT b_exibir_icone AND usu_001_1 = 1 AND dat_001_1 IS NOT NULL"),
              1);
    EXPECT_EQ(contagem("categoria", "cat_001 = 6 AND cat_002 = 'DOCES'"), 1);
    // A name of 41 characters cannot be saved, and the failure reaches the caller as an exception
    // whose message starts with this prefix.
    EXPECT_TRUE(erroDe([] { Tdm::doGravaCategoria(QString(41, QLatin1Char('X'))); })
                    .startsWith(QStringLiteral("[ERRO AO GRAVAR CATEGORIA] - ")));
}

TEST_F(Precos, CostsOfSheetsAndAddOns) {
    ingrediente(501, 0, 2.5);
    ingrediente(502, 0, 0);
    // A cost that is NULL must count as 0; otherwise 3 x NULL would turn the whole sheet's sum
    // into NULL.
    TestDatabase::Exec("UPDATE composicao SET valor_custo = NULL WHERE id_composicao = 502");
    // Products 2 and 3 each have just one of the two cost columns filled, so the sheet total below
    // shows that either one can supply the cost.
    TestDatabase::Exec("UPDATE materiais SET mat_006 = 1.25, mat_012 = NULL WHERE mat_001 = 2");
    TestDatabase::Exec("UPDATE materiais SET mat_006 = NULL, mat_012 = 4 WHERE mat_001 = 3");
    ficha(1, "I", 501, 0.2);
    ficha(1, "I", 502, 3);
    ficha(1, "P", 2, 2);
    ficha(1, "P", 3, 0.5);
    opcional(70, 0);
    fichaOpcional(70, "I", 501, 4);
    fichaOpcional(70, "P", 3, 1);
    // Ingredients: 0.2 x 2.5 + 3 x 0 = 0.5. Products: 2 x 1.25 from mat_006 plus 0.5 x 4 from
    // mat_012 = 4.5. Each type is summed separately, and an unknown type or a product without a
    // sheet costs 0.
    EXPECT_DOUBLE_EQ(Tdm::doCalculaCustoComposicaoProduto(QStringLiteral("I"), 1), 0.5);
    EXPECT_DOUBLE_EQ(Tdm::doCalculaCustoComposicaoProduto(QStringLiteral("P"), 1), 2 * 1.25 + 0.5 * 4);
    EXPECT_DOUBLE_EQ(Tdm::doCalculaCustoComposicaoProduto(QStringLiteral("X"), 1), 0);
    EXPECT_DOUBLE_EQ(Tdm::doCalculaCustoComposicaoProduto(QStringLiteral("I"), 2), 0);
    EXPECT_DOUBLE_EQ(Tdm::doCalculaCustoComposicaoOpcional(QStringLiteral("I"), 70), 10);
    EXPECT_DOUBLE_EQ(Tdm::doCalculaCustoComposicaoOpcional(QStringLiteral("P"), 70), 4);
    EXPECT_DOUBLE_EQ(Tdm::doConsultaCustoIngrediente(501), 2.5);
    EXPECT_DOUBLE_EQ(Tdm::doConsultaCustoIngrediente(502), 0);
    EXPECT_DOUBLE_EQ(Tdm::doConsultaCustoProdutoRevenda(3), 4);
    // Unlike the sheet cost, this lookup does not turn to mat_006: product 2 has 1.25 there, but
    // its mat_012 is NULL, so the result is 0.
    EXPECT_DOUBLE_EQ(Tdm::doConsultaCustoProdutoRevenda(2), 0);
}

TEST_F(Precos, ADatabaseErrorIsShownAndPricesZero) {
    // Renaming the table makes the promotion query fail in the database itself.
    TestDatabase::Exec("ALTER TABLE promocao RENAME TO promocao_x");
    // The answer is set beforehand because the error dialog comes up during the lookup.
    dialogs.Answer(6);
    relogio.SetNow(segunda("12:00:00"));
    const double preco = Tdm::doCapturaValorPromocao(1, QStringLiteral("P"), QStringLiteral("B"));
    // The table gets its name back before anything is checked, so a failed expectation cannot
    // leave the later tests without it. That is why the price is kept in a variable first.
    TestDatabase::Exec("ALTER TABLE promocao_x RENAME TO promocao");
    EXPECT_DOUBLE_EQ(preco, 0);
    EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("ERRO"));
    EXPECT_TRUE(dialogs.LastText().contains(QStringLiteral("promocao"))) << dialogs.LastText().toStdString();
}
