// The lines of a delivery order over the real database: delivery prices and promotions by
// size, thirds completed and closing their group, halves priced by the dearest flavour,
// merging a line with add-ons, removing a flavour (its whole group), the quantity and price
// bounds; a customer's earlier orders copied at today's prices; the open-orders report; and
// the distance fee bands.
#include "DeliveryFixture.h"

#include "core/uSessao.h"
#include "delivery/uItensVendaDelivery.h"
#include "delivery/uPedidoEmAberto.h"
#include "delivery/uTaxaDistancia.h"
#include "delivery/uVendaAnteriorDelivery.h"
#include "sales/uItemFracionado.h"
#include "support/CasosFracao.h"
#include "support/TestDatabase.h"

using namespace zunfo;
using namespace zunfo::delivery;
using test::TestDatabase;

namespace {

// Every test starts from customer 1, the open order 1, three pizzas sold by size (20 to 22) and a
// soda (30). insere enters lines through TItensVendaDelivery, the other helpers write rows by SQL,
// and linhas reads the stored result back as one text. The group of a split pizza lives in
// progresso between calls, so the order of the insere calls in a test decides which flavours share
// a pizza.
class ItensDelivery : public test::DeliveryTest {
protected:
    // A fatal failure or a skip inside the base SetUp only returns from that function. Without the
    // check after it, the statements below would still run with no prepared database behind them.
    void SetUp() override {
        DeliveryTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // The distance test expects exactly the three bands it inserts, so rows left by an earlier
        // run must go.
        TestDatabase::Truncate({"taxa_distancia"});
        clienteDelivery(1, QStringLiteral("ANA"), QStringLiteral("1199990001"));
        // Order 1 is the default order of insere and linhas and is written into most of the SQL
        // below, so it has to exist before any line is entered.
        pedido(1, 0, 1);
        // Pizzas by size (delivery prices differ from the hall's), a soda.
        pizza(20, "20", "valor_tam_g = 50, valor_tam_g_delivery = 60, valor_tam_m_delivery = 40");
        // The G prices 60, 80 and 30 all differ, so a fraction charged by the wrong flavour
        // changes a total that the tests compare.
        pizza(21, "21", "valor_tam_g_delivery = 80, valor_tam_m_delivery = 50");
        pizza(22, "22", "valor_tam_g_delivery = 30, valor_tam_m_delivery = 30");
        // b_venda_tamanho is not set here, so insere never applies a size to the soda. Its two
        // prices differ on purpose: 6 in mat_008 and 7 in valor_tam_m_delivery, the one delivery
        // charges.
        TestDatabase::Exec(QStringLiteral("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, mtp_001, uni_001, cat_001, "
                                          "sit_001, mat_008, valor_tam_m_delivery) VALUES (30, 1, 'REFRIGERANTE', '30', 1, 1, "
                                          "1, 4, 6, 7)"));
    }
    // precos goes into the SET clause as it stands, so it must be one or more SQL assignments; an
    // empty text would make the UPDATE invalid. The row is inserted first because the UPDATE finds
    // it by id. codigo is what the entry searches by, and it is kept apart from id.
    static void pizza(int id, const char* codigo, const char* precos) {
        TestDatabase::Exec(QStringLiteral("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, mtp_001, uni_001, cat_001, "
                                          "sit_001, b_venda_tamanho, fracionado, tamanho_padrao) VALUES (%1, 1, 'PIZZA %1', "
                                          "'%2', 0, 1, 1, 4, true, true, 'G')")
                               .arg(id)
                               .arg(QLatin1String(codigo)));
        TestDatabase::Exec(QStringLiteral("UPDATE materiais SET %1 WHERE mat_001 = %2").arg(QLatin1String(precos)).arg(id));
    }
    // Three rows make a promotion count: the active delivery header, a schedule for today and the
    // price of one product in one size. A promotion for G leaves the same pizza in M at its normal
    // price.
    static void promocao(int id, int produto, const char* tamanho, double valor) {
        TestDatabase::Exec(QStringLiteral("INSERT INTO promocao (id, status, delivery, id_empresa) VALUES (%1, 1, 1, 1)").arg(id));
        // PostgreSQL numbers the days from 0 for Sunday and the schedule from 1, hence the + 1: a
        // Wednesday gives 3 and is stored as 4. Taking the day from the database clock keeps the
        // promotion in force whatever day the tests run.
        TestDatabase::Exec(QStringLiteral("INSERT INTO promocao_agenda (id_promocao, dia_semana, hora_inicio, hora_fim) VALUES "
                                          "(%1, extract(dow from localtimestamp)::int + 1, '00:00', '23:59:59')")
                               .arg(id));
        TestDatabase::Exec(QStringLiteral("INSERT INTO promocao_produto (id_promocao, id_produto, tamanho, valor) VALUES (%1, %2, "
                                          "'%3', %4)")
                               .arg(id)
                               .arg(produto)
                               .arg(QLatin1String(tamanho))
                               .arg(valor));
    }
    // A flavour or product typed as the entry does: size, quantity text, settings.
    TResultadoLinha insere(const char* codigo, const char* qtde, const QString& tamanho = QStringLiteral("G"),
                           bool maiorValor = false, bool completa = false, int venda = 1) {
        // A new object serves each call, so nothing about a half-entered pizza survives in it;
        // that is why doInsere is handed the fixture's progresso.
        TItensVendaDelivery itens(venda);
        auto it = itens.doBuscaProduto(QString::fromLatin1(codigo));
        EXPECT_TRUE(it.has_value()) << codigo;
        // The size has to be applied before doInsere, since it settles which price the line takes.
        // For a product not sold by size the tamanho argument is ignored.
        if (it->Produto.VendaTamanho) itens.doAplicaTamanho(*it, tamanho);
        TLinhaBalcao l;
        l.TextoQuantidade = QString::fromLatin1(qtde);
        // This check also does work: ValidaQuantidade parses the text, with a comma as the decimal
        // sign, and fills l.Quantidade. An empty answer means the text was accepted.
        EXPECT_EQ(TItensVendaDelivery::ValidaQuantidade(l.TextoQuantidade, l.Quantidade), QString());
        // maiorValor charges the fractions by the dearest flavour of the pizza; completa turns a
        // typed 0,3 into a full third, stored as 0.3333.
        l.FracionadoMaiorValor = maiorValor;
        l.CompletaFracionado = completa;
        return itens.doInsere(*it, l, progresso);
    }
    // The soda's line with one add-on row of aValor for aUnidades, charged as the line's
    // surcharge (aTotal the line's total).
    TResultadoLinha refrigeranteComOpcional(const char* qtde, double aValor, double aUnidades, double aTotal) {
        // The caller must pass an aTotal that agrees with the rest: 7 for each soda plus aValor
        // once. One soda with an add-on of 2 is 9, and three sodas with an add-on of 1 are 22.
        const auto r = insere("30", qtde);
        opcional(1, 0);
        TestDatabase::Exec(QStringLiteral("INSERT INTO vendaitemopcional (id_venda, id_empresa, id_vendaitem, id_opcional, valor, "
                                          "quantidade) VALUES (1, 1, %1, 1, %2, %3)")
                               .arg(r.Lancado.Item)
                               .arg(aValor)
                               .arg(aUnidades));
        // The update selects by order alone, so this helper is for an order that holds no other
        // line.
        TestDatabase::Exec(QStringLiteral("UPDATE vendaitem SET acrescimo = %1, ite_005 = %2 WHERE ven_001 = 1").arg(aValor).arg(aTotal));
        return r;
    }
    // Each line reads item:product:quantity:unit price:total:group:status, in item order and split
    // by spaces. concat_ws drops nulls, so a line without a group needs the COALESCE to 0, or its
    // status would move into the group's place. The casts fix the number of decimals that the
    // expected texts rely on.
    static QString linhas(int venda = 1) {
        return TestDatabase::Scalar(QStringLiteral("SELECT string_agg(concat_ws(':', ite_001, mat_001, ite_002::numeric(10,4), "
                                                   "ite_003::numeric(10,2), ite_005::numeric(10,2), COALESCE(item_fracionado, 0), "
                                                   "sit_001), ' ' ORDER BY ite_001) FROM vendaitem WHERE ven_001 = %1")
                                        .arg(venda))
            .toString();
    }
    // GoogleTest builds a new fixture for each test, so this starts with no open pizza. A test
    // that deletes the lines and enters new ones in a loop must call Reinicia, or a new flavour
    // could join a group whose lines are gone.
    TProgressoFracionado progresso;
};

// The line is charged the promotion's 45 but keeps the promotion id 9 and the normal price 60
// beside it. A quantity of 1 is no fraction, so it closes no group and UltimaFracao stays false.
TEST_F(ItensDelivery, PromocaoDoTamanhoGNoDeliveryGuardaPrecoIdEValorNormal) {
    promocao(9, 20, "G", 45);
    const auto r = insere("20", "1");
    EXPECT_FALSE(r.UltimaFracao);
    EXPECT_EQ(TestDatabase::Scalar("SELECT concat_ws('|', ite_003::numeric(10,2), id_promocao, valor_sem_promocao::numeric(10,2), "
                                   "tamanho, b_venda_tamanho) FROM vendaitem WHERE ven_001 = 1")
                  .toString(),
              "45.00|9|60.00|G|t");
    // Without a promotion the size's delivery price, never the hall's.
    insere("20", "1", QStringLiteral("M"));
    // The second line is the same pizza in M: the promotion covers G only, so it costs 40 and the
    // first line stays as it was.
    EXPECT_EQ(linhas(), "1:20:1.0000:45.00:45.00:0:4 2:20:1.0000:40.00:40.00:0:4");
    // A product not sold by size: the single delivery price.
    insere("30", "2");
    // Two sodas at 7 make 14.00; the 6 in mat_008 would have given 12.00.
    EXPECT_EQ(TestDatabase::Scalar("SELECT ite_005::numeric(10,2)::text FROM vendaitem WHERE ven_001 = 1 AND ite_001 = 3").toString(), "14.00");
}

// Three stored thirds add up to 0.9999, not 1, yet the group must close after the third one. The
// half entered next shows it: it opens group 2 and is charged on its own, 60 x 0,5 = 30.00.
TEST_F(ItensDelivery, TercoCompletadoGuarda03333EFechaOGrupoDepoisDeTresTercos) {
    for (const char* c : {"20", "21", "22"}) insere(c, "0,3", QStringLiteral("G"), false, true);
    insere("20", "0,5");
    // The pizza costs (60 + 80 + 30) / 3 = 56,67: each third of its flavour, the last the rest.
    EXPECT_EQ(linhas(), "1:20:0.3333:60.00:20.00:1:4 2:21:0.3333:80.00:26.67:1:4 3:22:0.3333:30.00:10.00:1:4 "
                        "4:20:0.5000:60.00:30.00:2:4");
    // Only the half of group 2 is counted; the three flavours of the closed pizza no longer are.
    EXPECT_EQ(progresso.QtdeSabores, 1);
}

// Every split case, flavour by flavour (by its own price and by the dearest) and through the
// fraction builder: the order's lines sum to the price.
TEST_F(ItensDelivery, CadaPizzaFracionadaSomaOSeuPreco) {
    // What the fraction builder reads of a flavour: its unit and the size names.
    TestDatabase::Exec("INSERT INTO unidades (uni_001, emp_001, uni_002, uni_003) VALUES (1, 1, 'UNIDADE', 'UN') "
                       "ON CONFLICT DO NOTHING");
    // An existing row is left alone, so this only makes sure that the company has one.
    TestDatabase::Exec("INSERT INTO desc_tamanho_material (id_empresa, tamanho_g) VALUES (1, 'GRANDE') "
                       "ON CONFLICT (id_empresa) DO NOTHING");
    // The zero price is a filler, because pizza needs an assignment; every case sets its own price
    // below. The codes run from 40 to 43, so a case may hold at most four quantities.
    for (int k = 0; k < 4; ++k) pizza(40 + k, qPrintable(QStringLiteral("4%1").arg(k)), "valor_tam_g = 0");
    for (const test::TCasoFracao& c : test::CasosFracao()) {
        SCOPED_TRACE(std::string(c.nome) + " a " + c.soma);
        // All four flavours get the same price in both columns. That is why one expected sum
        // serves for the flavour's own price, for the dearest flavour and for the fraction
        // builder, whichever column each of them reads.
        TestDatabase::Exec(QStringLiteral("UPDATE materiais SET valor_tam_g_delivery = %1, valor_tam_g = %1 WHERE mat_001 "
                                          "BETWEEN 40 AND 43")
                               .arg(c.preco, 0, 'f', 2));
        // The text holds the sum and, after the slash, how many lines carry more than two
        // decimals. A pizza of 56,67 must give 56.67/0: lines such as 26.6667 could still round to
        // the right sum, but they would raise the second number.
        const auto soma = [] {
            return TestDatabase::Scalar("SELECT sum(ite_005)::numeric(10,2)::text || '/' || count(*) FILTER (WHERE ite_005 <> "
                                        "round(ite_005, 2)) FROM vendaitem WHERE ven_001 = 1 AND sit_001 = 4")
                .toString();
        };
        for (bool maiorValor : {false, true}) {
            // Each pass starts from an empty order and a restarted progresso; otherwise the sum
            // would include the previous pass and the first flavour could join its pizza.
            TestDatabase::Exec("DELETE FROM vendaitemopcional; DELETE FROM vendaitem");
            progresso.Reinicia();
            for (std::size_t k = 0; k < c.quantidades.size(); ++k)
                insere(qPrintable(QStringLiteral("4%1").arg(k)), qPrintable(c.quantidades[k]), QStringLiteral("G"), maiorValor);
            EXPECT_EQ(soma(), QString::fromLatin1(c.soma) + QStringLiteral("/0")) << (maiorValor ? "dearest" : "own price");
        }
        // The builder is given flavours but no quantities, so it can only stand for the cases
        // whose fractions are equal.
        if (!c.fracoesIguais) continue;
        TestDatabase::Exec("DELETE FROM vendaitem");
        vendas::TItemFracionado f(QStringLiteral("D"), false);
        // The callback answers the size question with G, so no user is needed.
        f.SetEscolheTamanho([](int) { return std::optional<QString>(QStringLiteral("G")); });
        for (std::size_t k = 0; k < c.quantidades.size(); ++k) {
            // doInserir takes no argument: it adds the flavour that doBuscaItem has just found, so
            // the two calls must alternate in this order.
            ASSERT_EQ(f.doBuscaItem(QStringLiteral("4%1").arg(k)), vendas::TItemFracionado::TBusca::Encontrado);
            ASSERT_TRUE(f.doInserir().inserido);
        }
        // The finished pizza goes in as one set of lines, so this path needs no progresso.
        TItensVendaDelivery(1).doInsereFracoes(f.LinhasVenda());
        EXPECT_EQ(soma(), QString::fromLatin1(c.soma) + QStringLiteral("/0")) << "fraction builder";
    }
}

// The cheaper flavour goes in first on purpose. Alone, half of 30 would be 15.00; when the flavour
// of 80 arrives, the line already stored must be rewritten to 80 x 0,5 = 40.00. Each line still
// shows its own unit price, 30.00 and 80.00.
TEST_F(ItensDelivery, DuasMetadesPeloSaborMaisCaroFicamComMetadeDoMaisCaro) {
    insere("22", "0,5", QStringLiteral("G"), true);
    insere("21", "0,5", QStringLiteral("G"), true);
    EXPECT_EQ(linhas(), "1:22:0.5000:30.00:40.00:1:4 2:21:0.5000:80.00:40.00:1:4");
    EXPECT_EQ(progresso.QtdeSabores, 0);  // the pizza is complete
    // The order's total has to follow the rewritten first half as well: 40 + 40, not 15 + 40.
    EXPECT_DOUBLE_EQ(TestDatabase::Scalar("SELECT ven_009 FROM venda WHERE ven_001 = 1").toDouble(), 80);
}

// The surcharge and the add-on grow with the quantity, so the cost per unit stays 9. One unit has
// surcharge 2 and total 9; one more gives 4 and 18; two more give 8 and 36. Merging twice shows
// that the second merge scales from the values left by the first.
TEST_F(ItensDelivery, AgruparDuasVezesUmaLinhaComOpcionalMantemOValorPorUnidade) {
    const auto r = refrigeranteComOpcional("1", 2, 1, 9);
    // With a note already on the line, the first merge must append its own after a comma, and the
    // second, with an empty note, must leave the text unchanged.
    TestDatabase::Exec(QStringLiteral("UPDATE vendaitem SET ite_006 = 'GELADO' WHERE ven_001 = 1"));
    TItensVendaDelivery itens(1);
    auto it = itens.doBuscaProduto(QStringLiteral("30"));
    ASSERT_EQ(itens.doLinhaAgrupavel(*it), r.Lancado.Item);
    itens.doAgrupa(r.Lancado.Item, 1, QStringLiteral("COM GELO"));
    itens.doAgrupa(r.Lancado.Item, 2, QString());
    EXPECT_EQ(TestDatabase::Scalar("SELECT concat_ws('|', ite_002::numeric(10,2), acrescimo::numeric(10,2), ite_005::numeric(10,2), "
                                   "quantidade_impressao::numeric(10,2), ite_006) FROM vendaitem WHERE ven_001 = 1")
                  .toString(),
              "4.00|8.00|36.00|4.00|GELADO, COM GELO");
    // The add-on's row has to move in step with the line's surcharge, 2 to 8, or the two would
    // disagree.
    EXPECT_EQ(TestDatabase::Scalar("SELECT valor::numeric(10,2)::text FROM vendaitemopcional WHERE id_venda = 1").toString(), "8.00");
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM vendaitem WHERE ven_001 = 1").toInt(), 1);
    // A splittable product is never merged.
    auto p = itens.doBuscaProduto(QStringLiteral("20"));
    EXPECT_EQ(itens.doLinhaAgrupavel(*p), 0);
}

// An add-on charged once on three units, merged with one more: 1,00 x 4/3 is 1,33 on the
// add-on and on the surcharge, 7,00 x 4 + 1,33 = 29,33 on the line, nothing past the cent.
TEST_F(ItensDelivery, AgruparLevaOpcionalEAcrescimoAoCentavo) {
    const auto r = refrigeranteComOpcional("3", 1, 3, 22);
    TItensVendaDelivery(1).doAgrupa(r.Lancado.Item, 1, QString());
    // The values are read without the rounding cast used elsewhere, so a 1.3333 would show up here
    // instead of passing as 1.33.
    EXPECT_EQ(TestDatabase::Scalar("SELECT concat_ws('|', ite_002::text, acrescimo::text, ite_005::text) FROM vendaitem "
                                   "WHERE ven_001 = 1")
                  .toString(),
              "4.0000|1.3300|29.3300");
    EXPECT_EQ(TestDatabase::Scalar("SELECT valor::text || '|' || quantidade::text FROM vendaitemopcional").toString(),
              "1.3300|4.0000");
    EXPECT_EQ(TestDatabase::Scalar("SELECT ven_009::numeric(10,2)::text FROM venda WHERE ven_001 = 1").toString(), "29.33");
}

// The new units are charged at the line's price: a line whose size, unit price, promotion,
// discount, printing or payment differs from the new one is never merged into.
TEST_F(ItensDelivery, SoAgrupaNaLinhaDeMesmoPrecoTamanhoEPromocao) {
    // The product is sold by size but cannot be split, because a splittable one is never merged
    // and every case would answer 0.
    TestDatabase::Exec("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, mtp_001, uni_001, cat_001, sit_001, "
                       "b_venda_tamanho, fracionado, tamanho_padrao, valor_tam_m_delivery, valor_tam_g_delivery) VALUES "
                       "(31, 1, 'ACAI', '31', 1, 1, 1, 4, true, false, 'M', 12, 18)");
    struct Caso {
        const char* nome;
        const char* tamanhoNovo;  // the new line's size
        // This is the body of a SET clause; an empty text means that the line stays as entered.
        const char* mudaLinha;    // applied to the line already on the order
        bool agrupa;
    };
    // The first case proves that the line can be merged into at all; each other case then changes
    // one condition. The promotion case leaves the price at 12, which shows that an equal price
    // alone is not enough.
    const Caso casos[] = {
        {"mesmo tamanho e preco", "M", "", true},
        {"outro tamanho", "G", "", false},
        {"preco digitado diferente", "M", "ite_003 = 11.5, ite_005 = 11.5", false},
        {"linha em promocao", "M", "id_promocao = 9", false},
        {"linha com desconto", "M", "desconto = 1, ite_005 = 11", false},
        {"linha ja impressa", "M", "ite_008 = 'S'", false},
        {"linha ja paga", "M", "ite_012 = 'S'", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TestDatabase::Exec("DELETE FROM vendaitemopcional; DELETE FROM vendaitem");
        const auto r = insere("31", "1", QStringLiteral("M"));
        // An empty text must skip the statement, since a SET without an assignment is an SQL
        // error.
        if (*c.mudaLinha) TestDatabase::Exec(QStringLiteral("UPDATE vendaitem SET %1 WHERE ven_001 = 1").arg(QLatin1String(c.mudaLinha)));
        TItensVendaDelivery itens(1);
        auto it = itens.doBuscaProduto(QStringLiteral("31"));
        ASSERT_TRUE(it.has_value());
        // doLinhaAgrupavel compares the new item's size and price with the stored line, so the
        // size must be applied before asking. It answers with the item number to merge into, or 0
        // for none.
        itens.doAplicaTamanho(*it, QString::fromLatin1(c.tamanhoNovo));
        EXPECT_EQ(itens.doLinhaAgrupavel(*it), c.agrupa ? r.Lancado.Item : 0);
    }
}

// Both passes remove item 2, one half of a pizza, and expect item 1 to go with it while the soda
// stays. With novo true the rows are deleted; with false they remain, with status 2 and their
// quantities and values untouched.
TEST_F(ItensDelivery, RemoverUmSaborRemoveOGrupoApagandoNoNovoECancelandoNoAlterado) {
    for (bool novo : {true, false}) {
        SCOPED_TRACE(novo ? "novo" : "alterado");
        TestDatabase::Exec("DELETE FROM vendaitem_pacote; DELETE FROM vendaitemopcional; DELETE FROM vendaitem");
        progresso.Reinicia();
        insere("20", "0,5");
        insere("21", "0,5");
        insere("30", "1");
        // The package row hangs on the removed half and must disappear in both passes, even where
        // the line itself is kept.
        TestDatabase::Exec("INSERT INTO vendaitem_pacote (id_venda, id_empresa, id_item, tipo, descricao) "
                           "VALUES (1, 1, 2, 'A', 'BEM ASSADA')");
        TItensVendaDelivery itens(1);
        ASSERT_EQ(itens.GrupoDoItem(2), 1);
        itens.doRemove(2, novo);
        EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM vendaitem_pacote").toInt(), 0);
        if (novo) {
            EXPECT_EQ(linhas(), "3:30:1.0000:7.00:7.00:0:4");
        } else {
            EXPECT_EQ(linhas(), "1:20:0.5000:60.00:30.00:1:2 2:21:0.5000:80.00:40.00:1:2 3:30:1.0000:7.00:7.00:0:4");
            // DISTINCT folds equal rows, so a single entry proves that both halves carry the same
            // reason and the same user.
            EXPECT_EQ(TestDatabase::Scalar("SELECT string_agg(DISTINCT concat_ws('|', ite_006, id_usuario_cancelamento), ',') FROM "
                                           "vendaitem WHERE sit_001 = 2")
                          .toString()
                          .toStdString(),
                      "CANCELAMENTO NÃO JUSTIFICADO|7");
        }
        itens.doRemove(3, novo);
        // In the altered pass the three cancelled lines are still stored with their values, so a
        // total of 0 shows that cancelled lines are not summed.
        EXPECT_DOUBLE_EQ(TestDatabase::Scalar("SELECT ven_009 FROM venda WHERE ven_001 = 1").toDouble(), 0);
    }
}

// Both upper bounds belong to the range: 999999 is accepted and 999999,01 is not, and a unit price
// may run from 0.01 to 99999999. Zero, a negative number, an empty text and letters are refused as
// quantities.
TEST_F(ItensDelivery, LimitesDeQuantidadeEValor) {
    struct Caso {
        const char* texto;
        bool aceita;
    } quantidades[] = {{"1", true},   {"0,5", true},      {"999999", true}, {"999999,01", false}, {"0", false},
                       {"", false},   {"-1", false},      {"abc", false}};
    for (const auto& c : quantidades) {
        double q = 0;
        EXPECT_EQ(TItensVendaDelivery::ValidaQuantidade(QString::fromLatin1(c.texto), q).isEmpty(), c.aceita) << c.texto;
    }
    double q = 0;
    // A doubled comma has its own message, apart from the general one for a quantity out of range.
    EXPECT_EQ(TItensVendaDelivery::ValidaQuantidade(QStringLiteral("1,,5"), q), "Você digitou 2x a vírgula no campo quantidade !");
    EXPECT_EQ(TItensVendaDelivery::ValidaQuantidade(QStringLiteral("0"), q), "Quantidade inválida !");
    for (double v : {0.01, 99999999.0}) EXPECT_EQ(TItensVendaDelivery::ValidaValorUnitario(v), QString()) << v;
    for (double v : {0.0, -1.0, 99999999.01}) EXPECT_EQ(TItensVendaDelivery::ValidaValorUnitario(v), "Valor unitário inválido !") << v;
}

// The list starts empty because the customer's only order has no lines. Lines with status 2 or 3
// do not count either, so order 2 appears only once a valid line is added.
TEST_F(ItensDelivery, VendasAnterioresSemPedidosOuComItensCanceladosNaoListam) {
    EXPECT_TRUE(TVendaAnteriorDelivery::doLinhas(1, 1).empty());
    pedido(2, 1, 1);
    linha(2, 1, 30, 1, 7, 2);  // cancelled line
    linha(2, 2, 30, 1, 7, 3);  // merged line
    EXPECT_TRUE(TVendaAnteriorDelivery::doLinhas(1, 1).empty());
    linha(2, 3, 30, 2, 14);
    const auto l = TVendaAnteriorDelivery::doLinhas(1, 1);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].nro_item, 3);
    EXPECT_TRUE(l[0].desc_venda.startsWith(QStringLiteral("2 Data: "))) << l[0].desc_venda.toStdString();
    // The 42,00 is the total of the whole order, not the 14,00 of the listed line.
    EXPECT_TRUE(l[0].desc_venda.endsWith(QStringLiteral(" Total venda: R$ 42,00"))) << l[0].desc_venda.toStdString();
    // Order 1 is still open and is left out of the summary, so the average is 42,00 over one
    // order.
    const auto resumo = TVendaAnteriorDelivery::doResumo(1);
    EXPECT_EQ(resumo.TextoQuantidade(), "Qtde de Pedidos: 1");
    EXPECT_EQ(resumo.TextoTotal(), "Total em Pedidos: R$ 42,00");
    EXPECT_EQ(resumo.TextoTicket(), "Ticket Médio: R$ 42,00");
}

TEST_F(ItensDelivery, CopiaGrupoComoGrupoAosPrecosDeHojeComOpcionais) {
    pedido(2, 1, 1);
    // The old prices 20, 30 and 3 differ from today's, so a copied price would be noticed. The two
    // halves share group 3, a number the copy must not carry over.
    TestDatabase::Exec("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, ite_005, sit_001, tamanho, "
                       "b_venda_tamanho, item_fracionado, ite_006) VALUES "
                       "(1, 2, 1, 20, 0.5, 20, 10, 4, 'G', true, 3, 'SEM CEBOLA'), (1, 2, 2, 21, 0.5, 30, 15, 4, 'G', true, 3, NULL), "
                       "(1, 2, 3, 30, 2, 3, 6, 4, NULL, false, NULL, NULL)");
    opcional(1, 0);
    opcionalLinha(2, 1, 1, 1);
    promocao(9, 21, "G", 70);
    // The open order already holds a half-typed pizza: the copied one stays whole.
    insere("22", "0,5");
    const auto fonte = TVendaAnteriorDelivery::doLinhas(1, 1);
    ASSERT_EQ(fonte.size(), 3u);
    std::vector<TItemVendaAnterior> marcados;
    // Only one half of the pizza is ticked; item 2 is left out to show that doCopia brings the
    // whole group from a single flavour.
    for (const auto& l : fonte)
        if (l.nro_item != 2) marcados.push_back({l.id_venda, l.nro_item, l.item_fracionado, l.possui_opcional});
    std::vector<TItemVendaAnterior> simples, fracionados;
    TVendaAnteriorDelivery::Seleciona(marcados, simples, fracionados);
    ASSERT_EQ(simples.size(), 1u);
    ASSERT_EQ(fracionados.size(), 1u);
    // Two marks give three lines: both halves and the soda.
    EXPECT_EQ(TVendaAnteriorDelivery::doCopia(1, simples, fracionados, true), 3);
    // The half already typed keeps group 1 and its 15.00, so the copied pizza gets group 2. Its
    // dearest flavour today is 21 at the promotion's 70, which makes each half 35.00, also the one
    // whose own price is 60. The sodas cost 2 x 7 = 14.00.
    EXPECT_EQ(linhas(), "1:22:0.5000:30.00:15.00:1:4 2:20:0.5000:60.00:35.00:2:4 3:21:0.5000:70.00:35.00:2:4 "
                        "4:30:2.0000:7.00:14.00:0:4");
    // The add-on belonged to item 1 of the old order and must now point to item 2, the new number
    // of that flavour.
    EXPECT_EQ(TestDatabase::Scalar("SELECT concat_ws('|', id_vendaitem, id_opcional) FROM vendaitemopcional WHERE id_venda = 1")
                  .toString(),
              "2|1");
    // concat_ws skips nulls, so the closing bar shows that the missing note was stored as an empty
    // text.
    EXPECT_EQ(TestDatabase::Scalar("SELECT concat_ws('|', id_promocao, valor_sem_promocao::numeric(10,2), ite_006) FROM vendaitem "
                                   "WHERE ven_001 = 1 AND ite_001 = 3")
                  .toString(),
              "9|80.00|");
    EXPECT_EQ(TestDatabase::Scalar("SELECT ite_006 FROM vendaitem WHERE ven_001 = 1 AND ite_001 = 2").toString(), "SEM CEBOLA");
    EXPECT_TRUE(TestDatabase::Scalar("SELECT bool_and(ite_009 ~ '^[0-2][0-9]:[0-5][0-9]:[0-5][0-9]$') FROM vendaitem").toBool());
}

// Only the soda gets a stock figure, so the products page holds one row while the orders page
// still lists the pizza. Orders 2 and 3 carry sodas only to prove that their situations keep them
// out.
TEST_F(ItensDelivery, PedidosEmAbertoContamPacotesESoEstocadosNaPaginaDeProdutos) {
    TestDatabase::Exec("UPDATE materiais SET mat_016 = 10 WHERE mat_001 = 30");
    TestDatabase::Exec("UPDATE venda SET sit_001 = 8, ven_029 = 5 WHERE ven_001 = 1");
    linha(1, 1, 30, 2, 14);
    linha(1, 2, 20, 1, 60);  // a pizza: not stocked
    pacote(1, 2, 30, 3);     // its package holds three sodas
    pedido(2, 21, 1);        // pre-bill printed: not counted
    linha(2, 1, 30, 5, 35);
    pedido(3, 13, 1);        // parked: not counted
    linha(3, 1, 30, 4, 28);
    // A table's order counts too: ven_025 becomes the number in MESA 7 and ven_027 the name shown
    // beside it.
    venda(4, 6, 0, "M");
    TestDatabase::Exec("UPDATE venda SET ven_025 = 7, ven_027 = 'JOAO' WHERE ven_001 = 4");
    linha(4, 1, 30, 1, 7);
    const auto produtos = TPedidosEmAberto::doProdutos(QString());
    ASSERT_EQ(produtos.size(), 1u);
    EXPECT_EQ(produtos[0].codigo, "30");
    // The 6 is two sodas on the line, three in the pizza's package and one at the table. The
    // virtual stock is what remains after them: 10 - 6 = 4.
    EXPECT_DOUBLE_EQ(produtos[0].quantidade, 6);
    EXPECT_DOUBLE_EQ(produtos[0].estoque_atual, 10);
    EXPECT_DOUBLE_EQ(produtos[0].estoque_virtual, 4);
    EXPECT_DOUBLE_EQ(TPedidosEmAberto::doProdutos(QStringLiteral("M")).at(0).quantidade, 1);
    const auto pedidos = TPedidosEmAberto::doPedidos(QString());
    // The orders page has one row for each line: two from order 1 and one from order 4. The
    // package adds no row, and the total is 14 + 60 + 7 = 81.
    ASSERT_EQ(pedidos.size(), 3u);
    EXPECT_EQ(pedidos[0].venda, "DELIVERY 5");
    EXPECT_EQ(pedidos[0].descricao, "PIZZA 20");  // not stocked, still on the orders page
    EXPECT_EQ(pedidos[0].identificacao, "ANA");
    EXPECT_EQ(pedidos[2].venda, "MESA 7");
    EXPECT_EQ(pedidos[2].identificacao, "JOAO");
    EXPECT_DOUBLE_EQ(TPedidosEmAberto::Total(pedidos), 81);
    EXPECT_TRUE(TPedidosEmAberto::doPedidos(QStringLiteral("C")).empty());
}

// The second band starts at 2500, inside the first, which ends at 3000, and is accepted all the
// same. The insertion order a, b, c differs from the listed order a, c, b, so the sorting is
// really tested.
TEST_F(ItensDelivery, TaxasPorDistanciaInsereExcluiEMantemSobreposicoes) {
    const int a = TTaxasDistancia::doInsere({0, QStringLiteral("ATE 3 KM"), 0, 3000, 5});
    const int b = TTaxasDistancia::doInsere({0, QStringLiteral("SOBREPOSTA"), 2500, 6000, 8.5});
    const int c = TTaxasDistancia::doInsere({0, QStringLiteral("PERTO"), 0, 1000, 2});
    EXPECT_NE(a, b);
    auto lista = TTaxasDistancia::doLista();
    ASSERT_EQ(lista.size(), 3u);
    EXPECT_EQ(lista[0].id, a);  // by minimum, then id
    EXPECT_EQ(lista[1].id, c);
    EXPECT_EQ(lista[2].descricao, "SOBREPOSTA");
    EXPECT_DOUBLE_EQ(lista[2].valor, 8.5);
    TTaxasDistancia::doExclui(a);
    lista = TTaxasDistancia::doLista();
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0].id, c);
    EXPECT_EQ(TTaxasDistancia::TextoMetros(12500), "12.500 metros");
}

}  // namespace
