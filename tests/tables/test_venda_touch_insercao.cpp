// The touch item insertion against the real database: its lists, the batch in memory, the
// scale's reasons on the simulated scale, and the batch's write-back into the sale (grouping,
// add-on totals, a failure on one line, two stations at once).
#include "MesasFixture.h"

#include "core/uConfiguracaoXML.h"
#include "core/uServicosMenu.h"
#include "sales/BalancaTeste.h"
#include "sales/uBalancaVenda.h"
#include "support/SimuladorBalanca.h"
#include "support/TestDatabase.h"
#include "tables/uVendaTouchInsercao.h"

#include <QSqlQuery>
#include <QThread>

namespace zunfo::test {
namespace {

using namespace zunfo::mesas;

// Seeds one small menu and two sales that the tests below share, and gives them shorthand: produto
// and grava build a batch line the way the dialog does, while linhas and opcionais flatten the
// saved rows into one string, so a whole sale is compared at once. Expected strings throughout
// depend on the prices and codes seeded here; a change to one product moves several tests.
class InsercaoTouchTest : public MesasTest {
protected:
    void SetUp() override {
        MesasTest::SetUp();
        // A skip or fatal failure inside the base SetUp only leaves that function, so it has to be
        // checked again here before any SQL runs.
        if (IsSkipped() || HasFatalFailure()) return;
        entraNoQuadro(50, QStringLiteral("BRUNO"));
        garcons({{50, "BRUNO"}, {51, "ANA"}});
        // Each category past 3 is kept off the touch list for a different reason: 4 is inactive, 5
        // has exibe_touch off, and 6 is active but holds only an inactive product.
        TestDatabase::Exec("INSERT INTO categoria (cat_001, emp_001, cat_002, b_exibir_icone, arquivo_img) VALUES "
                           "(2, 1, 'BEBIDAS', true, 'copo.png'), (3, 1, 'SOBREMESAS', false, NULL), "
                           "(4, 1, 'INATIVA', false, NULL), (5, 1, 'FORA DO TOUCH', false, NULL), (6, 1, 'VAZIA', false, NULL)");
        TestDatabase::Exec("UPDATE categoria SET sit_001 = 3 WHERE cat_001 = 4");
        TestDatabase::Exec("UPDATE categoria SET exibe_touch = 0 WHERE cat_001 = 5");
        produtoCom({10, "10"}, "mat_003 = 'PIZZA', mat_008 = 10, mat_021 = 2");
        produtoCom({11, "11"}, "mat_003 = 'SUCO', mat_008 = 8, cat_001 = 2");
        produtoCom({12, "12"}, "mat_003 = 'AGUA', mat_008 = 4, cat_001 = 2");
        // The code differs from the id here (13 against "100"), so a search that matched the id
        // instead of the code would show up in the code tests.
        produtoCom({13, "100"}, "mat_003 = 'REFRI', mat_008 = 6, cat_001 = 2");
        produtoCom({14, "14"}, "mat_003 = 'PUDIM', mat_008 = 9, cat_001 = 3");
        produtoCom({15, "15"}, "mat_003 = 'TORTA', mat_008 = 9, cat_001 = 3, sit_001 = 3");
        produtoCom({16, "16"}, "mat_003 = 'X', mat_008 = 1, cat_001 = 4");
        produtoCom({17, "17"}, "mat_003 = 'Y', mat_008 = 1, cat_001 = 5");
        produtoCom({18, "18"}, "mat_003 = 'Z', mat_008 = 1, cat_001 = 6, sit_001 = 3");
        // The sizes have five different prices, so a price taken from the wrong column is noticed.
        produtoCom({20, "20"}, "mat_003 = 'CALZONE', mat_008 = 30, b_venda_tamanho = true, tamanho_padrao = 'M', "
                               "valor_tam_p = 20, valor_tam_m = 30, valor_tam_g = 40, valor_tam_gg = 50, valor_tam_extra = 60");
        // Add-on 5 is inactive and 7 has no company; together with the category links these give
        // each filter of the add-on list something to leave out.
        TestDatabase::Exec("INSERT INTO opcional (id_opcional, descricao, valor, id_empresa, id_situacao) VALUES "
                           "(3, 'BACON', 3, 1, 4), (4, 'CATUPIRY', 2.5, 1, 4), (5, 'VELHO', 1, 1, 3), (6, 'GELO', 0, 1, 4), "
                           "(7, 'SAL', 0.5, NULL, 4)");
        // The add-on without a company is offered by company 2's category 2 only.
        TestDatabase::Exec("INSERT INTO opcional_categoria VALUES (3, 1, 1), (4, 1, 1), (5, 1, 1), (6, 2, 1), (7, 2, 2)");
        mesa(1, 5);
        vendaMesa(100, "M", 1, 8);
        vendaMesa(200, "C", 12, 8);
        // Only sale 200 gets an opening waiter; sale 100 stays without one to cover the 0 that
        // doGarcomAbertura returns then.
        TestDatabase::Exec("UPDATE venda SET id_garcom_abertura = 51 WHERE ven_001 = 200");
    }
    void TearDown() override {
        if (TestDatabase::Available()) {
            // The failure test can stop before its own DROP, and a trigger left on vendaitem would
            // refuse any later line whose note is FALHA. IF EXISTS covers the tests that never
            // created it.
            TestDatabase::Exec("DROP TRIGGER IF EXISTS tg_falha_touch ON vendaitem");
            TestDatabase::Exec("DELETE FROM usuarios WHERE usu_001 BETWEEN 50 AND 59");
        }
        MesasTest::TearDown();
    }
    // Looks the product up through the real search with "%", so it carries the prices and defaults
    // the dialog would get. Only active products can be found: asking for 15 or 18 ends in the
    // failure below.
    static TProdutoInsercao produto(int id) {
        for (const auto& p : TInsercaoTouch::doProdutosCodigo(QStringLiteral("%")))
            if (p.IdMaterial == id) return p;
        // Non-fatal, because a fatal assertion cannot be used in a function that returns a value;
        // the caller goes on with an empty product.
        ADD_FAILURE() << "no product " << id;
        return {};
    }
    // A batch line of the product as the dialog records it.
    static void grava(TLoteInsercao& lote, int id, double qtde, const QString& obs = QString(),
                      std::vector<TOpcionalInsercao> opcionais = {}) {
        // The number is read once, before the insert: InsereItem moves ItemAtual on, and the
        // add-ons must carry the same number as their line. The add-ons go in twice, first to
        // price the line and then to be stored beside it.
        const int item = lote.ItemAtual();
        lote.InsereItem(TInsercaoTouch::ItemDoProduto(item, produto(id), qtde, obs, opcionais));
        lote.InsereOpcionais(item, opcionais);
    }
    // One row reads "1:10:3:3:30:0:50:S:N:-", in the order of the columns selected. The float8
    // casts drop trailing zeros of the numerics. concat_ws skips NULLs, so a NULL column shortens
    // the row instead of leaving a gap; only tamanho is replaced by "-". A sale without lines
    // gives an empty string.
    static std::string linhas(int venda = 100) {
        return valor(QStringLiteral("SELECT coalesce(string_agg(concat_ws(':', ite_001, mat_001, ite_002::float8, "
                                    "quantidade_impressao::float8, ite_005::float8, acrescimo::float8, gar_001, ite_011, "
                                    "ite_008, coalesce(tamanho, '-')), ' ' ORDER BY ite_001), '') FROM vendaitem WHERE "
                                    "ven_001 = %1")
                         .arg(venda))
            .toString();
    }
    static std::string opcionais(int venda = 100) {
        return valor(QStringLiteral("SELECT coalesce(string_agg(concat_ws(':', id_vendaitem, id_opcional, id_empresa, "
                                    "quantidade::float8, valor::float8), ' ' ORDER BY id_vendaitem, ordem), '') FROM "
                                    "vendaitemopcional WHERE id_venda = %1")
                         .arg(venda))
            .toString();
    }
};

TEST_F(InsercaoTouchTest, CategoriesProductsAndAddOnsAsTheTouchScreenListsThem) {
    // Active, shown on touch, with an active product; the most products first.
    const auto cats = TInsercaoTouch::doCategorias();
    QStringList nomes;
    for (const auto& c : cats) nomes << QStringLiteral("%1:%2").arg(c.Descricao).arg(c.NroProdutos);
    // GERAL counts the pizza and the calzone; SOBREMESAS counts 1 because the inactive pie is left
    // out of the number too.
    EXPECT_EQ(nomes.join(' ').toStdString(), "BEBIDAS:3 GERAL:2 SOBREMESAS:1");
    EXPECT_TRUE(cats[0].ExibirIcone);
    EXPECT_EQ(cats[0].ArquivoImg.toStdString(), "copo.png");

    const auto sobremesas = TInsercaoTouch::doProdutosCategoria(3);
    ASSERT_EQ(sobremesas.size(), 1u);  // the inactive pie is not offered
    EXPECT_EQ(sobremesas[0].Descricao.toStdString(), "PUDIM");
    EXPECT_EQ(sobremesas[0].Quantidade, 1.0);

    // The code goes to "like" exactly as typed: no wildcard is added (and inactive 15, 18 never come).
    const struct {
        const char* codigo;
        // "1_" takes exactly two characters, so code 100 is missing. Codes 16 and 17 do come,
        // although their categories are inactive or off the touch screen: the search by code does
        // not look at the category. An empty code finds nothing.
        const char* achados;
    } codigos[] = {{"1", ""}, {"10", "10"}, {"10%", "10 100"}, {"1_", "10 11 12 14 16 17"}, {"", ""}};
    for (const auto& c : codigos) {
        QStringList r;
        for (const auto& p : TInsercaoTouch::doProdutosCodigo(QString::fromLatin1(c.codigo))) r << p.CodRef;
        r.sort();
        EXPECT_EQ(r.join(' ').toStdString(), c.achados) << c.codigo;
    }

    // Only active add-ons; those of the category, every one without a category.
    const auto textos = [](int categoria) {
        QStringList r;
        for (const auto& o : TInsercaoTouch::doOpcionaisMenu(categoria)) r << TInsercaoTouch::TextoOpcional(o);
        return r.join('|').toStdString();
    };
    EXPECT_EQ(textos(1), "BACON - R$ 3,00|CATUPIRY - R$ 2,50");
    // SAL is missing although it is linked to a category 2, because that link belongs to company
    // 2.
    EXPECT_EQ(textos(2), "GELO - R$ 0,00");
    // Category 0 means no category filter, which is the only way SAL appears here.
    EXPECT_EQ(textos(0), "BACON - R$ 3,00|CATUPIRY - R$ 2,50|GELO - R$ 0,00|SAL - R$ 0,50");
    ASSERT_TRUE(TInsercaoTouch::doOpcional(4));
    EXPECT_EQ(TInsercaoTouch::doOpcional(4)->Valor, 2.5);
    EXPECT_FALSE(TInsercaoTouch::doOpcional(5));  // inactive meanwhile

    EXPECT_EQ(TInsercaoTouch::doLocalVenda(100).toStdString(), "MESA 5");
    EXPECT_EQ(TInsercaoTouch::doLocalVenda(200).toStdString(), "COMANDA 12");
    EXPECT_EQ(TInsercaoTouch::doNomeGarcom(51).toStdString(), "ANA");
    EXPECT_EQ(TInsercaoTouch::doGarcomAbertura(200), 51);
    EXPECT_EQ(TInsercaoTouch::doGarcomAbertura(100), 0);
}

TEST_F(InsercaoTouchTest, SizesTakeTheirNameAndPrice) {
    // The same object goes through all the sizes, so the names also prove that a suffix is
    // replaced and not appended to the previous one.
    TProdutoInsercao p = produto(20);
    EXPECT_EQ(p.ValorUnit, 30.0);  // the default size's price
    const struct {
        const char* tamanho;
        const char* nome;
        // "X" is no known size: the suffix goes away, the price stays at the 60 left by "E", and
        // the code is still recorded in TamanhoPadrao.
        double preco;
    } casos[] = {{"P", "CALZONE (PEQUENA)", 20}, {"M", "CALZONE (MÉDIA)", 30},   {"G", "CALZONE (GRANDE)", 40},
                 {"GG", "CALZONE (GIGANTE)", 50}, {"E", "CALZONE (EXTRA)", 60}, {"X", "CALZONE", 60}};
    for (const auto& c : casos) {
        // Each size after the previous one: another size keeps the price it had.
        TInsercaoTouch::AplicaTamanho(p, QString::fromLatin1(c.tamanho));
        EXPECT_EQ(p.Descricao.toStdString(), c.nome) << c.tamanho;
        EXPECT_EQ(p.ValorUnit, c.preco) << c.tamanho;
        EXPECT_EQ(p.TamanhoPadrao.toStdString(), c.tamanho);
    }
}

TEST_F(InsercaoTouchTest, BatchNumbersLinesAndChecksWhatItRecords) {
    TLoteInsercao lote;
    EXPECT_EQ(lote.ItemAtual(), 1);
    grava(lote, 10, 2, QString(), {{3, QStringLiteral("BACON"), 3, 0}});
    grava(lote, 11, 1);
    grava(lote, 12, 3);
    EXPECT_EQ(lote.ItemAtual(), 4);
    // The add-on is charged per unit: 2 x 13 for the pizzas, 8 for the juice and 3 x 4 for the
    // water, 46 in all.
    EXPECT_EQ(lote.ValorTotalItens(), 2 * (10 + 3.0) + 8 + 12);
    ASSERT_EQ(lote.OpcionaisDoItem(1).size(), 1u);
    EXPECT_TRUE(lote.Exclui(2));
    // The next number is the highest one in use plus 1, not the count of lines. Removing 2 leaves
    // a gap; removing 3 as well brings the next number back to 2.
    EXPECT_EQ(lote.ItemAtual(), 4);  // the highest is still 3
    EXPECT_TRUE(lote.Exclui(3));
    EXPECT_EQ(lote.ItemAtual(), 2);
    EXPECT_TRUE(lote.Exclui(1));
    EXPECT_TRUE(lote.Opcionais().empty());  // the line's add-ons went first
    EXPECT_EQ(lote.ItemAtual(), 1);
    EXPECT_FALSE(lote.Exclui(1));

    // Quantity from 0,001 to 999999, unit value above 0 up to 99999999.
    const struct {
        // An empty optional stands for a field with no usable number, and is refused with the same
        // text as a value out of range.
        std::optional<double> qtde, valor;
        const char* recusa;
    } casos[] = {
        {std::nullopt, 10, "Quantidade inválida!"}, {0.0009, 10, "Quantidade inválida!"}, {0.001, 10, ""},
        {999999, 10, ""},                           {1000000, 10, "Quantidade inválida!"}, {1, 0, "Valor unitário inválido!"},
        {1, -1, "Valor unitário inválido!"},        {1, 99999999, ""},                    {1, 100000000, "Valor unitário inválido!"},
        {1, std::nullopt, "Valor unitário inválido!"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TInsercaoTouch::doValidaItem(c.qtde, c.valor).toStdString(), c.recusa)
            << c.qtde.value_or(-1) << " " << c.valor.value_or(-1);

    // "-" only while the result stays above 0.
    EXPECT_EQ(TInsercaoTouch::Menos(2.5), 1.5);
    // 1 - 1 would be 0, so the quantity stays at 1; 0.5 stays for the same reason.
    EXPECT_EQ(TInsercaoTouch::Menos(1), 1.0);
    EXPECT_EQ(TInsercaoTouch::Menos(0.5), 0.5);
    EXPECT_EQ(TInsercaoTouch::Mais(0.25), 1.25);
}

TEST_F(InsercaoTouchTest, WriteBackGroupsOnlyWithTheLinesTheSaleHadBefore) {
    const struct {
        bool agrupa;
        const char* linhas;
    } casos[] = {
        // The pizza of the sale grows (quantity, print quantity, total; marked for the kitchen
        // again); the two juices of the batch stay two rows.
        {true, "1:10:3:3:30:0:50:S:N:- 2:11:1:1:8:0:50:S:N:- 3:11:1:1:8:0:50:S:N:-"},
        {false, "1:10:1:1:10:0:50:S:N:- 2:10:2:2:20:0:50:S:N:- 3:11:1:1:8:0:50:S:N:- 4:11:1:1:8:0:50:S:N:-"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.agrupa);
        // Both cases write to sale 100, so the rows of the first must go before the second, or its
        // numbering and total would start from them.
        TestDatabase::Truncate({"vendaitem", "vendaitemopcional"});
        // Waiter 50 and ite_013 = 2 are also what the write gives a pizza line of this batch, so
        // the two pizza lines agree on them.
        linhaCom(100, 1, 10, 1, 10, "gar_001 = 50, ite_013 = 2, ite_011 = 'S'");
        TLoteInsercao lote;
        grava(lote, 10, 2);
        grava(lote, 11, 1);
        grava(lote, 11, 1);
        const auto r = TInsercaoTouch::doGravaLote(100, lote, 50, c.agrupa);
        // One result comes back per batch line, merged or not; the size is asserted first because
        // r[0] is read next.
        ASSERT_EQ(r.size(), 3u);
        EXPECT_EQ(r[0].Agrupado, c.agrupa);
        EXPECT_EQ(linhas(), c.linhas);
        // Grouping changes the rows and not the money: 10 already there, plus 20 for the pizzas
        // and 16 for the juices, is 46 either way.
        EXPECT_EQ(valor("SELECT ven_009::float8 FROM venda WHERE ven_001 = 100").toDouble(), 46.0);
        EXPECT_EQ(lote.Itens().size(), 3u);  // the caller's batch is left as it was
    }
}

TEST_F(InsercaoTouchTest, WriteBackChargesEachAddOnForEveryUnitOfTheLine) {
    TLoteInsercao lote;
    grava(lote, 10, 2, QStringLiteral("SEM CEBOLA"), {{3, QStringLiteral("BACON"), 3, 0}});
    grava(lote, 10, 1, QString(), {{3, QStringLiteral("BACON"), 3, 0}, {4, QStringLiteral("CATUPIRY"), 2.5, 0}});
    EXPECT_EQ(lote.Itens()[0].ValorTotal, 26.0);  // 2 x (10,00 + 3,00)
    TInsercaoTouch::doGravaLote(100, lote, 51, true);
    // With add-ons a line never merges: each keeps its own.
    EXPECT_EQ(linhas(), "1:10:2:2:26:6:51:S:N:- 2:10:1:1:15.5:5.5:51:S:N:-");
    // Quantity and value are stored for the whole line, so BACON on two pizzas is 2 and 6, not 1
    // and 3.
    EXPECT_EQ(opcionais(), "1:3:1:2:6 2:3:1:1:3 2:4:1:1:2.5");
    // ite_009 is only checked for the shape HH:MM:SS, as the clock time cannot be foreseen.
    EXPECT_EQ(valor("SELECT concat_ws('|', ite_006, ite_013, ite_012, sit_001, b_venda_tamanho, "
                    "coalesce(item_fracionado, 0), ite_009 ~ '^\\d\\d:\\d\\d:\\d\\d$') FROM vendaitem WHERE ite_001 = 1")
                  .toString(),
              "SEM CEBOLA|2|N|4|f|0|t");
    EXPECT_EQ(valor("SELECT ven_009::float8 FROM venda WHERE ven_001 = 100").toDouble(), 41.5);
}

TEST_F(InsercaoTouchTest, AFailureOnTheThirdLineLeavesTheSaleAsItWas) {
    linhaCom(100, 1, 10, 1, 10, "gar_001 = 50, ite_013 = 2, ite_011 = 'S'");
    TestDatabase::Exec("UPDATE venda SET ven_009 = 10 WHERE ven_001 = 100");
    // The note picks the line to refuse, so the test decides where in the batch the error falls.
    // OR REPLACE is needed because the function, unlike the trigger, is not dropped afterwards.
    TestDatabase::Exec("CREATE OR REPLACE FUNCTION fn_falha_touch() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                       "IF NEW.ite_006 = 'FALHA' THEN RAISE EXCEPTION 'linha recusada'; END IF; RETURN NEW; END $$");
    TestDatabase::Exec("CREATE TRIGGER tg_falha_touch BEFORE INSERT ON vendaitem FOR EACH ROW EXECUTE FUNCTION "
                       "fn_falha_touch()");
    const std::string antes = linhas();
    TLoteInsercao lote;
    // Three kinds of change have to be undone: this one updates an existing row, the next inserts
    // a row with an add-on, and the third is stopped by the trigger. The trigger fires on INSERT
    // only, so the merge gets through.
    grava(lote, 10, 2);  // merges into line 1
    grava(lote, 11, 1, QString(), {{3, QStringLiteral("BACON"), 3, 0}});
    grava(lote, 12, 1, QStringLiteral("FALHA"));
    try {
        TInsercaoTouch::doGravaLote(100, lote, 50, true);
        ADD_FAILURE() << "the batch was written";
    } catch (const EVendaNaoAceitaItens&) {
        ADD_FAILURE() << "refused as a closed sale";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("[ERRO AO GRAVAR ITEM] - "))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("linha recusada")));
    }
    EXPECT_EQ(linhas(), antes);
    EXPECT_EQ(opcionais(), "");
    EXPECT_EQ(valor("SELECT ven_009::float8 FROM venda WHERE ven_001 = 100").toDouble(), 10.0);

    // A sale pre-closed by another station meanwhile takes no line either.
    TestDatabase::Exec("DROP TRIGGER tg_falha_touch ON vendaitem");
    TestDatabase::Exec("UPDATE venda SET sit_001 = 21 WHERE ven_001 = 100");
    // With the trigger gone, no line of this batch is refused by the database any more; the sale's
    // status 21 alone must stop it, and with its own exception class.
    EXPECT_THROW(TInsercaoTouch::doGravaLote(100, lote, 50, true), EVendaNaoAceitaItens);
    EXPECT_EQ(linhas(), antes);
}

TEST_F(InsercaoTouchTest, TwoStationsWritingBatchesToOneTableLoseNoLine) {
    TLoteInsercao lote;
    // Even turns add water at 4 and odd ones juice at 8, so a batch has three waters and two
    // juices and is worth 28.
    for (int i = 0; i < 5; ++i) grava(lote, i % 2 ? 11 : 12, 1, QStringLiteral("L%1").arg(i));
    // Atomic because both stations may count a failure at the same time.
    std::atomic<int> falhas{0};
    emDuasEstacoes([&](QSqlDatabase db) {
        for (int vez = 0; vez < 6; ++vez) {
            try {
                // Each station passes its own connection, since a Qt connection may not be shared
                // between threads. Grouping is off so that a later batch cannot fold into rows of
                // an earlier one. The batch itself is shared, which works because the write leaves
                // it unchanged.
                TInsercaoTouch::doGravaLote(100, lote, 50, false, db);
            } catch (const Exception&) {
                ++falhas;
            }
        }
    });
    EXPECT_EQ(falhas.load(), 0);
    // Every batch whole, numbered 1..60 without a gap or a repeat (the notes keep them apart).
    EXPECT_EQ(valor("SELECT concat_ws(':', count(*), count(DISTINCT ite_001), min(ite_001), max(ite_001)) FROM vendaitem "
                    "WHERE ven_001 = 100")
                  .toString(),
              "60:60:1:60");
    // 12 batches x 28 = 336. If one station overwrote the total with a sum that missed the other's
    // lines, it would fall short of this.
    EXPECT_EQ(valor("SELECT ven_009::float8 FROM venda WHERE ven_001 = 100").toDouble(), 12 * (3 * 4.0 + 2 * 8.0));
}

TEST_F(InsercaoTouchTest, ScaleReasonsOnTheSimulatedScale) {
    SimuladorBalanca sim;
    configuraBalanca(sim, 2);
    // Takes up the settings just written; it has to be called again after each change of them, as
    // with the port further down.
    TBalancaVenda::doConfiguraBalanca();
    const QString prefixo = QStringLiteral("Não foi possível obter o peso da balança. Detalhes:\r\n");
    // Peso carries both the weight and the reason: above 0 it is kilograms (1250 g gives 1.25), 0
    // is a time-out or an empty scale, and a negative value is a code. None of these sets Erro.
    const struct {
        SimuladorBalanca::TEstado estado;
        int gramas;
        double peso;
        const char* motivo;
    } casos[] = {
        {SimuladorBalanca::TEstado::Estavel, 1250, 1.25, ""},
        {SimuladorBalanca::TEstado::Estavel, 0, 0, "Time out. A balança não respondeu a tempo ou não foi detectado peso (peso zero)"},
        {SimuladorBalanca::TEstado::Mudo, 0, 0, "Time out. A balança não respondeu a tempo ou não foi detectado peso (peso zero)"},
        {SimuladorBalanca::TEstado::Instavel, 0, -1, "Peso instável. Faça outra leitura"},
        {SimuladorBalanca::TEstado::Negativo, 0, -2, "Peso negativo"},
        {SimuladorBalanca::TEstado::Lixo, 0, -9,
         "Erro de comunicação! Verifique se a balança está ligada e conectada ao computador e se as configurações "
         "estão corretas."},
        {SimuladorBalanca::TEstado::Sobrepeso, 0, -10, "Sobrepeso"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.estado));
        sim.Define(c.estado, c.gramas);
        const TLeituraBalancaInsercao l = TInsercaoTouch::doLePeso(300);
        EXPECT_FALSE(l.Erro);
        EXPECT_DOUBLE_EQ(l.Peso, c.peso);
        EXPECT_EQ(l.Mensagem.toStdString(), *c.motivo ? (prefixo + QString::fromUtf8(c.motivo)).toStdString() : "");
        EXPECT_FALSE(TBalancaVenda::Balanca().Ativo());  // switched off after each reading
    }
    // A code the table does not name; the integer part picks the reason.
    EXPECT_EQ(TInsercaoTouch::MotivoLeitura(-5).toStdString(),
              "Erro não identificado! Verifique se a balança está ligada e conectada ao computador e se as "
              "configurações estão corretas.");
    // The fraction is cut towards zero: -1.7 becomes -1, unstable, where rounding down would give
    // -2, negative weight. In the same way -0.4 becomes 0, the time-out.
    EXPECT_EQ(TInsercaoTouch::MotivoLeitura(-1.7).toStdString(), "Peso instável. Faça outra leitura");
    EXPECT_EQ(TInsercaoTouch::MotivoLeitura(-0.4).toStdString(),
              "Time out. A balança não respondeu a tempo ou não foi detectado peso (peso zero)");

    // A port that cannot be opened is an error of the reading, with its class.
    TServicosMenu::GravaString(QStringLiteral("CBBALANCAPORTASERIAL"), QStringLiteral("/dev/nao-existe-balanca"));
    TBalancaVenda::doConfiguraBalanca();
    const TLeituraBalancaInsercao l = TInsercaoTouch::doLePeso(300);
    // Peso is 0 here as in a time-out, so Erro is what tells the two apart.
    EXPECT_TRUE(l.Erro);
    EXPECT_EQ(l.Peso, 0.0);
    EXPECT_TRUE(l.Mensagem.startsWith(QStringLiteral("Erro ao obter o peso da balança! Verifique se a balança está "
                                                     "ligada e conectada ao computador e se as configurações estão "
                                                     "corretas.\r\n")))
        << l.Mensagem.toStdString();
    EXPECT_TRUE(l.Mensagem.endsWith(QStringLiteral("ECanalPorta"))) << l.Mensagem.toStdString();
}

}  // namespace
}  // namespace zunfo::test
