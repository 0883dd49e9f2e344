/*
 * Drives TLancamentoVenda, which writes the lines of a sale with their add-ons and step choices
 * and brings the sale total up to date, all in one transaction. A call locks the sale row, decides
 * by its status whether lines are accepted, checks the input, writes, and reports each line in a
 * TItemLancado; the tests compare that report with the rows read back by SQL. TOpcoesLancamento
 * chooses merging into equal lines, a new split group and how prices are formed. Sales of company
 * 2 with the same numbers show that writes keep to the session's company, and threads with
 * connections of their own show that the row lock holds between stations.
 */
#include "VendaFixture.h"

#include "core/uArredondamento.h"
#include "core/uFuncoesDB.h"
#include "core/uLancamentoVenda.h"
#include "core/uPostagemSessao.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QThread>
#include <atomic>
#include <cmath>
#include <functional>
#include <limits>

using namespace zunfo;
using namespace zunfo::test;

namespace {

class LancamentoVenda : public VendaTest {
protected:
    void SetUp() override {
        VendaTest::SetUp();
        if (IsSkipped()) return;
        // Both products have to be registered, because a line for an unknown one is refused.
        // Status 8 is one of those in which a sale takes lines.
        produtoCom({10, "10"});
        produtoCom({11, "11"});
        venda(1, 8, 0, "M");
    }

    // A valid line by default. A test that changes quantity, price or surcharge has to move
    // ValorTotal along, since a total that does not add up is refused. Size M and printer 2 are
    // also what the merge tests store on their existing lines.
    static TNovoItemVenda item(int produto = 10, double qtde = 1, double unitario = 12.5) {
        TNovoItemVenda i;
        i.IdProduto = produto;
        i.Quantidade = qtde;
        i.ValorUnitario = unitario;
        i.ValorTotal = qtde * unitario;
        i.Tamanho = QStringLiteral("M");
        i.CodigoImpressora = 2;
        return i;
    }
    static TOpcoesLancamento agrupando() {
        TOpcoesLancamento o;
        o.AgrupaItemIgual = true;
        return o;
    }
    // Counts by sale number alone, across companies and statuses, so cancelled lines are included.
    static int linhas(int venda = 1) { return contagem("vendaitem", QStringLiteral("ven_001 = %1").arg(venda)); }
    static double total(int venda = 1) {
        return numero(QStringLiteral("SELECT ven_009 FROM venda WHERE ven_001 = %1").arg(venda));
    }
};

}  // namespace

TEST_F(LancamentoVenda, InsertsTheLineWithItsStepsNumberedUnderTheSale) {
    TNovoItemVenda a = item();
    a.Observacao = QStringLiteral("SEM CEBOLA");
    a.IdPromocao = 3;
    a.ValorSemPromocao = 14;
    a.Acrescimo = 4;
    // 1 x 12.50 plus the surcharge of 4.00, the sum the input check works out.
    a.ValorTotal = 16.5;
    a.VendaPorTamanho = true;
    // Kind O goes to vendaitemopcional and the other kinds to vendaitem_pacote, with the order
    // numbers running across both. The 4 on BACON is the charge for its two units together and is
    // already in Acrescimo, so the total stays 16.50.
    a.Etapas = {{QStringLiteral("O"), 1, 55, QStringLiteral("BACON"), 2, 4, QStringLiteral("M")},
                {QStringLiteral("P"), 2, 11, QStringLiteral("REFRI"), 1, 0, QStringLiteral("G")},
                {QStringLiteral("A"), 3, 0, QStringLiteral("BEM PASSADO"), 1, 0, QString()}};
    const TItemLancado r = TLancamentoVenda::doAdicionaItemVenda(1, a);
    EXPECT_EQ(r.Item, 1);
    EXPECT_FALSE(r.Agrupado);

    // concat_ws skips NULLs, so item_fracionado is coalesced to -1 to keep its place. The item
    // names no waiter, so gar_001 holds the session's, and the time column is only matched by its
    // shape.
    EXPECT_EQ(valor("SELECT concat_ws('|', emp_001, mat_001, ite_002::float8, ite_003::float8, ite_005::float8, ite_006, "
                    "gar_001, ite_013, ite_012, sit_001, ite_011, ite_008, tamanho, b_venda_tamanho, "
                    "coalesce(item_fracionado, -1), quantidade_impressao::float8, id_promocao, "
                    "valor_sem_promocao::float8, acrescimo::float8, ite_009 ~ '^\\d\\d:\\d\\d:\\d\\d$') "
                    "FROM vendaitem WHERE ven_001 = 1 AND ite_001 = 1")
                  .toString(),
              "1|10|1|12.5|16.5|SEM CEBOLA|7|2|N|4|S|N|M|t|-1|1|3|14|4|t");
    // The add-on carries the logged company; the other choices are package rows of their type.
    EXPECT_EQ(valor("SELECT concat_ws('|', ordem, id_empresa, id_vendaitem, id_opcional, unitario_fracao, valor::float8, "
                    "quantidade::float8, imprime_completo) FROM vendaitemopcional WHERE id_venda = 1")
                  .toString(),
              "1|1|1|55|f|4|2|1");
    // The separator at the end of the third row shows that its missing size is stored as an empty
    // string; a NULL would have dropped it.
    EXPECT_EQ(valor("SELECT string_agg(concat_ws('|', ordem, id_item, id_registro, tipo, descricao, quantidade::float8, "
                    "tamanho), ';' ORDER BY ordem) FROM vendaitem_pacote WHERE id_venda = 1")
                  .toString(),
              "2|1|11|P|REFRI|1|G;3|1|0|A|BEM PASSADO|1|");
    EXPECT_DOUBLE_EQ(total(), 16.5);

    // The next line follows the highest number, whatever status the lines have.
    TestDatabase::Exec("UPDATE vendaitem SET ite_001 = 7, sit_001 = 2 WHERE ven_001 = 1");
    EXPECT_EQ(TLancamentoVenda::doAdicionaItemVenda(1, item(11)).Item, 8);
    // The cancelled line still counts for the numbering but not for the total: its 16.50 is gone
    // and only the new 12.50 remains.
    EXPECT_DOUBLE_EQ(total(), 12.5);

    // Another company's sale of the same number is a sale of its own, of its own product 10.
    venda(1, 8, 0, "M", 2);
    TestDatabase::Exec("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004) VALUES (10, 2, 'DA OUTRA', '10')");
    // The session provider decides company and waiter of a write, so from here on the same call
    // goes to company 2, whose sale has no lines yet and starts again at 1.
    SetProvedorSessaoPostagem([] { return TSessaoPostagem{2, 9}; });
    EXPECT_EQ(TLancamentoVenda::doAdicionaItemVenda(1, item()).Item, 1);
    EXPECT_EQ(valor("SELECT gar_001 FROM vendaitem WHERE emp_001 = 2 AND ven_001 = 1").toInt(), 9);
}

TEST_F(LancamentoVenda, AddsToAnEqualLineOnlyWhenEverythingMatches) {
    struct Caso {
        const char* nome;
        QString linhaExistente;                    // columns set on the existing line 1
        std::function<void(TNovoItemVenda&)> novo;  // changes to the new line
        bool agrupa;
    };
    // The existing line holds 2 units at 12.50 and the new one brings 3. A difference on either
    // side keeps them apart, and so do a discount, surcharge, payment, printing, cancellation or
    // split on the existing line. Notes are compared without their blanks, so ' ' equals no note.
    const std::vector<Caso> casos = {
        {"igual", {}, {}, true},
        {"outro tamanho", {}, [](TNovoItemVenda& i) { i.Tamanho = QStringLiteral("G"); }, false},
        {"outro preço", {}, [](TNovoItemVenda& i) {
             // Price and total change together, 3 x 13 = 39; otherwise the line would be refused
             // for its total and the comparison never reached.
             i.ValorUnitario = 13;
             i.ValorTotal = 39;
         }, false},
        {"outra observação", {}, [](TNovoItemVenda& i) { i.Observacao = QStringLiteral("SEM SAL"); }, false},
        {"outra impressora", {}, [](TNovoItemVenda& i) { i.CodigoImpressora = 3; }, false},
        {"outro garçom", {}, [](TNovoItemVenda& i) { i.IdGarcom = 8; }, false},
        {"outra promoção", {}, [](TNovoItemVenda& i) { i.IdPromocao = 4; }, false},
        {"novo com etapas", {}, [](TNovoItemVenda& i) { i.Etapas = {{QStringLiteral("A"), 1, 0, QStringLiteral("X"), 1, 0, {}}}; }, false},
        {"novo com desconto", {}, [](TNovoItemVenda& i) {
             // 3 x 12.50 less 1.00 gives 36.50, so the line is valid and only its discount stops
             // the merge.
             i.Desconto = 1;
             i.ValorTotal -= 1;
         }, false},
        {"novo fracionado", {}, [](TNovoItemVenda& i) { i.ItemFracionado = 1; }, false},
        {"existente com desconto", QStringLiteral("desconto = 2"), {}, false},
        {"existente com acréscimo", QStringLiteral("acrescimo = 2"), {}, false},
        {"existente já impresso", QStringLiteral("ite_008 = 'S', ite_011 = 'N'"), {}, false},
        {"existente pago", QStringLiteral("ite_012 = 'S'"), {}, false},
        {"existente cancelado", QStringLiteral("sit_001 = 2"), {}, false},
        {"existente agrupado", QStringLiteral("sit_001 = 3"), {}, false},
        {"existente fracionado", QStringLiteral("item_fracionado = 1"), {}, false},
        {"mesma nota com espaços", QStringLiteral("ite_006 = ' '"), {}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from an empty sale, because a merge or an added line would change what
        // the next one finds.
        limpa();
        cadastrosBasicos();
        produtoCom({10, "10"});
        venda(1, 8, 0, "M");
        linhaCom(1, 1, 10, 2, 12.5, QStringLiteral("tamanho = 'M', ite_013 = 2") +
                                        (c.linhaExistente.isEmpty() ? QString() : QStringLiteral(", ") + c.linhaExistente));
        TNovoItemVenda novo = item(10, 3);
        if (c.novo) c.novo(novo);
        // The search alone must agree with what the entry does next. It runs before the entry,
        // which would otherwise leave a second candidate.
        EXPECT_EQ(TLancamentoVenda::doLocalizaItemIgual(1, novo) == 1, c.agrupa);
        const TItemLancado r = TLancamentoVenda::doAdicionaItemVenda(1, novo, agrupando());
        EXPECT_EQ(r.Agrupado, c.agrupa);
        EXPECT_EQ(r.Item, c.agrupa ? 1 : 2);
        EXPECT_EQ(linhas(), c.agrupa ? 1 : 2);
        if (c.agrupa) {
            // 2 + 3 units make 5, and 5 x 12.50 = 62.50. The print quantity grows with the line,
            // which stays marked as still to be printed.
            EXPECT_EQ(valor("SELECT concat_ws('|', ite_002::float8, quantidade_impressao::float8, ite_005::float8, "
                            "ite_011, ite_008, ite_003::float8) FROM vendaitem WHERE ven_001 = 1 AND ite_001 = 1")
                          .toString(),
                      "5|5|62.5|S|N|12.5");
        }
    }
}

TEST_F(LancamentoVenda, AnEqualLineWithAddOnsOrPackageRowsIsNotMerged) {
    linhaCom(1, 1, 10, 1, 12.5, QStringLiteral("tamanho = 'M', ite_013 = 2"));
    linhaCom(1, 2, 10, 1, 12.5, QStringLiteral("tamanho = 'M', ite_013 = 2"));
    opcionalLinha(1, 1, 55, 1);
    pacote(1, 2, 11, 1);
    EXPECT_EQ(TLancamentoVenda::doAdicionaItemVenda(1, item(), agrupando()).Item, 3);
    linhaCom(1, 4, 10, 1, 12.5, QStringLiteral("tamanho = 'M', ite_013 = 2"));
    // The first plain equal line wins.
    EXPECT_EQ(TLancamentoVenda::doAdicionaItemVenda(1, item(), agrupando()).Item, 3);
    EXPECT_DOUBLE_EQ(numero("SELECT ite_002 FROM vendaitem WHERE ven_001 = 1 AND ite_001 = 3"), 2);
}

TEST_F(LancamentoVenda, ABatchMergesOnlyIntoTheLinesTheSaleHadBeforeIt) {
    TOpcoesLancamento anteriores = agrupando();
    anteriores.AgrupaSomenteItensAnteriores = true;
    // Without earlier lines: equal lines of one call stay rows of their own; plain grouping
    // would merge the second into the first.
    auto r = TLancamentoVenda::doAdicionaItensVenda(1, {item(), item(10, 2)}, anteriores);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_FALSE(r[0].Agrupado);
    EXPECT_FALSE(r[1].Agrupado);
    EXPECT_EQ(linhas(), 2);
    // The next call sees both as earlier lines: each of its equal lines goes to the first.
    r = TLancamentoVenda::doAdicionaItensVenda(1, {item(10, 3), item(11), item(11)}, anteriores);
    EXPECT_TRUE(r[0].Agrupado);
    EXPECT_EQ(r[0].Item, 1);
    EXPECT_EQ(r[1].Item, 3);
    EXPECT_EQ(r[2].Item, 4);
    EXPECT_EQ(valor("SELECT string_agg(concat_ws(':', ite_001, mat_001, ite_002::float8), ' ' ORDER BY ite_001) FROM "
                    "vendaitem WHERE ven_001 = 1")
                  .toString(),
              "1:10:4 2:10:2 3:11:1 4:11:1");
    // Plain grouping, for comparison.
    r = TLancamentoVenda::doAdicionaItensVenda(1, {item(11), item(11)}, agrupando());
    EXPECT_EQ(r[0].Item, 3);
    EXPECT_EQ(r[1].Item, 3);
    // Product 10 holds 4 + 2 units and product 11 holds 3 + 1, all at 12.50, which makes 125.00.
    EXPECT_DOUBLE_EQ(total(), 12.5 * 6 + 12.5 * 4);
}

TEST_F(LancamentoVenda, ASaleThatNoLongerTakesLinesRefusesWithItsReason) {
    struct Caso {
        int situacao;  // -1: no such sale
        const char* texto;
    };
    const std::vector<Caso> recusas = {
        {-1, "Não foi possível lançar o item: a venda 1 não foi encontrada."},
        {1, "Não foi possível lançar o item: a venda 1 já foi finalizada."},
        {2, "Não foi possível lançar o item: a venda 1 foi cancelada."},
        {21, "Não foi possível lançar o item: a venda 1 já foi pré-fechada (conta impressa). "
             "Reabra a venda para lançar novos itens."},
    };
    for (const Caso& c : recusas) {
        SCOPED_TRACE(c.situacao);
        TestDatabase::Truncate({"venda", "vendaitem", "vendaitemopcional", "vendaitem_pacote"});
        // For -1 no sale is created, and the exception reports that same -1 as its status.
        if (c.situacao >= 0) venda(1, c.situacao, 0, "M");
        TNovoItemVenda i = item();
        i.Etapas = {{QStringLiteral("O"), 1, 55, QString(), 1, 4, QString()}};
        try {
            // Two lines and an add-on are offered, so the counts below show that a refusal keeps
            // the whole call out of both tables.
            TLancamentoVenda::doAdicionaItensVenda(1, {i, item(11)});
            ADD_FAILURE() << "accepted";
        } catch (const EVendaNaoAceitaItens& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.texto));
            EXPECT_EQ(e.Situacao(), c.situacao);
        }
        EXPECT_EQ(linhas(), 0);
        EXPECT_EQ(contagem("vendaitemopcional"), 0);
        // The exception must also have closed the transaction that the call opened; left open, it
        // would swallow the work of the next case.
        EXPECT_FALSE(TTransacao::IsAberta(MainDatabase()));
    }
    // Being typed, in process, ready, awaiting acceptance, paused and scheduled sales take lines.
    for (int situacao : {0, 6, 8, 10, 13, 19}) {
        SCOPED_TRACE(situacao);
        TestDatabase::Truncate({"venda", "vendaitem"});
        venda(1, situacao, 0, "M");
        EXPECT_EQ(TLancamentoVenda::doAdicionaItemVenda(1, item()).Item, 1);
    }
}

TEST_F(LancamentoVenda, AFailureLeavesNothingOfTheCall) {
    linhaCom(1, 1, 10, 1, 10);
    // linhaCom writes the row directly, so the sale total is worked out here to give a known 10.00
    // to compare with after the failure.
    TestDatabase::Exec("SELECT fn_calcula_total_venda(1, 1)");
    TNovoItemVenda ruim = item(11);
    // The fault is in the last choice of the last line, so whatever went in before it, the valid
    // first line included, has to be undone.
    ruim.Etapas = {{QStringLiteral("O"), 1, 55, QString(), 1, 4, QString()},
                   {QStringLiteral("PX"), 2, 11, QString(), 1, 0, QStringLiteral("G")}};  // a kind the column cannot keep
    const QString erro = erroDe([&] { TLancamentoVenda::doAdicionaItensVenda(1, {item(), ruim}); });
    // An error from the database reaches the caller with a tag in front, unlike the refusals,
    // which come with a plain sentence of their own.
    EXPECT_TRUE(erro.startsWith(QStringLiteral("[ERRO AO GRAVAR ITEM] - "))) << erro.toStdString();
    EXPECT_EQ(linhas(), 1);
    EXPECT_EQ(contagem("vendaitemopcional") + contagem("vendaitem_pacote"), 0);
    EXPECT_DOUBLE_EQ(total(), 10);
    // The connection serves the next call.
    EXPECT_EQ(TLancamentoVenda::doAdicionaItemVenda(1, item()).Item, 2);

    // Lines the screen should have refused never reach the database.
    TNovoItemVenda semProduto = item(0);
    EXPECT_FALSE(erroDe([&] { TLancamentoVenda::doAdicionaItemVenda(1, semProduto); }).isEmpty());
    EXPECT_EQ(linhas(), 2);
}

// What no restaurant sells, a product that is not there, a total that is not quantity times
// price and texts longer than their columns: each refused before anything is written, with a
// Portuguese text that names the field, from every channel alike.
TEST_F(LancamentoVenda, BadInputIsRefusedWithItsTextAndNothingIsWritten) {
    linhaCom(1, 1, 10, 1, 10);
    TestDatabase::Exec("SELECT fn_calcula_total_venda(1, 1)");
    const double inf = std::numeric_limits<double>::infinity();
    const QString pre = QStringLiteral("Não foi possível lançar o item: ");
    struct Caso {
        const char* nome;
        std::function<void(TNovoItemVenda&)> muda;
        QString texto;
        bool grupoNovo = false;
    } casos[] = {
        {"a trillion", [](TNovoItemVenda& i) { i.Quantidade = 1e12; i.ValorTotal = 1e12 * 12.5; },
         pre + "a quantidade (1.000.000.000.000) deve ser maior que zero e no máximo 9.999."},
        {"just past the most", [](TNovoItemVenda& i) { i.Quantidade = 9999.0001; i.ValorTotal = 124987.5; },
         pre + "a quantidade (9.999,0001) deve ser maior que zero e no máximo 9.999."},
        {"zero", [](TNovoItemVenda& i) { i.Quantidade = 0; i.ValorTotal = 0; },
         pre + "a quantidade (0) deve ser maior que zero e no máximo 9.999."},
        {"negative", [](TNovoItemVenda& i) { i.Quantidade = -2; i.ValorTotal = -25; },
         pre + "a quantidade (-2) deve ser maior que zero e no máximo 9.999."},
        {"not a number", [](TNovoItemVenda& i) { i.Quantidade = std::nan(""); },
         pre + "a quantidade (não numérico) deve ser maior que zero e no máximo 9.999."},
        {"an infinite price", [inf](TNovoItemVenda& i) { i.ValorUnitario = inf; i.ValorTotal = inf; },
         pre + "o valor unitário (não numérico) deve ficar entre 0,00 e 99.999,99."},
        {"a price past the most", [](TNovoItemVenda& i) { i.ValorUnitario = 100000; i.ValorTotal = 100000; },
         pre + "o valor unitário (100.000) deve ficar entre 0,00 e 99.999,99."},
        {"a negative price", [](TNovoItemVenda& i) { i.ValorUnitario = -1; i.ValorTotal = -1; },
         pre + "o valor unitário (-1) deve ficar entre 0,00 e 99.999,99."},
        {"seven decimals", [](TNovoItemVenda& i) { i.ValorUnitario = 12.1234567; i.ValorTotal = 12.12; },
         pre + "o valor unitário (12,1234567) tem mais de 4 casas decimais."},
        {"a total past the most", [](TNovoItemVenda& i) { i.Quantidade = 9999; i.ValorUnitario = 99999.99; i.ValorTotal = 999899900.01; },
         pre + "o valor total (999.899.900,01) deve ficar entre 0,00 e 999.999,99."},
        {"a total that is not quantity times price", [](TNovoItemVenda& i) { i.Quantidade = 2; i.ValorTotal = 30; },
         pre + "o valor total (30,00) não confere com a quantidade vezes o valor unitário (2 x 12,50 = 25,00)."},
        {"a total with its surcharge missing", [](TNovoItemVenda& i) { i.Acrescimo = 4; },
         pre + "o valor total (12,50) não confere com a quantidade vezes o valor unitário (1 x 12,50 + acréscimo 4,00 = 16,50)."},
        {"a negative discount", [](TNovoItemVenda& i) { i.Desconto = -5; i.ValorTotal = 17.5; },
         pre + "o desconto (-5) deve ficar entre 0,00 e 999.999,99."},
        {"a product that does not exist", [](TNovoItemVenda& i) { i.IdProduto = 4242; },
         pre + "o produto de código interno 4242 não está cadastrado."},
        {"another company's product", [](TNovoItemVenda& i) { i.IdProduto = 77; },
         pre + "o produto de código interno 77 não está cadastrado."},
        {"a note of 10.000 characters", [](TNovoItemVenda& i) { i.Observacao = QString(10000, QLatin1Char('x')); },
         pre + "A observação do item tem 10000 caracteres; o limite é 200."},
        {"a size too long", [](TNovoItemVenda& i) { i.Tamanho = QStringLiteral("XXL"); },
         pre + "O tamanho do item tem 3 caracteres; o limite é 2."},
        {"an add-on size too long",
         [](TNovoItemVenda& i) { i.Etapas = {{QStringLiteral("P"), 2, 11, QString(), 1, 0, QStringLiteral("XXL")}}; },
         pre + "O tamanho do complemento tem 3 caracteres; o limite é 2."},
        {"an add-on of infinite value",
         [inf](TNovoItemVenda& i) { i.Etapas = {{QStringLiteral("O"), 1, 55, QString(), 1, inf, QString()}}; },
         pre + "o valor do complemento (não numérico) deve ficar entre 0,00 e 999.999,99."},
        {"a split flavour past the most", [](TNovoItemVenda& i) { i.ItemFracionado = 1; i.Quantidade = 20000; },
         pre + "a quantidade (20.000) deve ser maior que zero e no máximo 9.999.", true},
    };
    // Company 2 holds product 77; company 1 does not.
    TestDatabase::Exec("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004) VALUES (77, 2, 'OUTRA', '77')");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TNovoItemVenda i = item();
        c.muda(i);
        TOpcoesLancamento o;
        o.NovoGrupoFracionado = c.grupoNovo;
        // The faulty line comes after a valid one, so an unchanged sale shows that the whole batch
        // is checked before its first line is written.
        EXPECT_EQ(erroDe([&] { TLancamentoVenda::doAdicionaItensVenda(1, {item(), i}, o); }).toStdString(), c.texto.toStdString());
        EXPECT_EQ(linhas(), 1);
        EXPECT_EQ(contagem("vendaitemopcional") + contagem("vendaitem_pacote"), 0);
        EXPECT_DOUBLE_EQ(total(), 10);
    }
    // What a restaurant does sell still goes in: the most of each, a total to the cent, a
    // split flavour's share and a marketplace line as the platform charged it.
    TNovoItemVenda maior = item(10, 9999, 99.99);
    maior.ValorTotal = 999800.01;  // 9 999 x 99,99
    // 0.3333 x 45 is about 15.00, not 22.50. A split line is not held to quantity times price,
    // because its share may follow another flavour's price.
    TNovoItemVenda fracao = item(11, 0.3333, 45);
    fracao.ValorTotal = 22.5;  // half the dearer flavour's price
    fracao.ItemFracionado = 1;
    // A price with seven decimals is refused on an ordinary line but passes on one that carries
    // DescricaoIntegracao. 3 x 3.3333333 still gives 10.00 to the cent.
    TNovoItemVenda marketplace = item(10, 3, 3.3333333);
    marketplace.ValorTotal = 10;
    marketplace.DescricaoIntegracao = QStringLiteral("PIZZA GRANDE");
    EXPECT_EQ(erroDe([&] { TLancamentoVenda::doAdicionaItensVenda(1, {maior, fracao, marketplace}); }).toStdString(), "");
    // The seeded line and the three accepted ones.
    EXPECT_EQ(linhas(), 4);
}

TEST_F(LancamentoVenda, SplitFlavoursTakeANewGroupAndRunInTheCallersTransaction) {
    // Group 4 is already in use, so the new group has to be 5, one above the highest in the sale.
    linhaCom(1, 1, 10, 0.5, 20, QStringLiteral("item_fracionado = 4"));
    TOpcoesLancamento grupo;
    grupo.NovoGrupoFracionado = true;
    grupo.AgrupaItemIgual = true;  // split lines are never merged
    TNovoItemVenda metade = item(10, 0.5, 20);
    const std::vector<TItemLancado> r = TLancamentoVenda::doAdicionaItensVenda(1, {metade, metade}, grupo);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].Item, 2);
    EXPECT_EQ(r[1].Item, 3);
    EXPECT_EQ(r[0].ItemFracionado, 5);
    // One call opens one group: both halves get the same number, and they stay two lines although
    // they are equal and merging is on.
    EXPECT_EQ(r[1].ItemFracionado, 5);
    EXPECT_EQ(contagem("vendaitem", "item_fracionado = 5"), 2);

    {
        // The call joins the transaction already open on the connection instead of committing one
        // of its own. Its line is visible inside the block and gone after it.
        TTransacao transacao;
        TLancamentoVenda::doAdicionaItemVenda(1, item());
        EXPECT_EQ(linhas(), 4);
    }  // the caller's transaction decides: rolled back
    EXPECT_EQ(linhas(), 3);
    EXPECT_FALSE(TTransacao::IsAberta(MainDatabase()));

    // The lock alone, for writers with statements of their own, holds only inside a transaction.
    EXPECT_TRUE(erroDe([] { TLancamentoVenda::doTravaVendaAberta(1); }).contains(QStringLiteral("transação aberta")));
    TTransacao transacao;
    // The lock hands back the sale's status, so a writer can decide on it without reading the row
    // again.
    EXPECT_EQ(TLancamentoVenda::doTravaVendaAberta(1), 8);
}

TEST_F(LancamentoVenda, WaitsForAnotherStationAndRefusesTheSaleItPreClosed) {
    // Station B works in this thread through a second connection and holds the sale row from its
    // SELECT FOR UPDATE until its COMMIT.
    QSqlDatabase outra = abreConexao(QStringLiteral("estacao_b"));
    QSqlQuery b(outra);
    ASSERT_TRUE(b.exec(QStringLiteral("BEGIN")));
    ASSERT_TRUE(b.exec(QStringLiteral("SELECT sit_001 FROM venda WHERE ven_001 = 1 FOR UPDATE")));

    // The flag is set in the worker thread. It and the text are read only after wait(), when that
    // thread has ended.
    std::atomic<bool> recusado{false};
    QString texto;
    QThread* a = iniciaEstacao(QStringLiteral("estacao_a"), [&](QSqlDatabase db) {
        try {
            // This call stops at the row lock until B commits. It must then judge the status B
            // left behind, not the 8 that was there when it started waiting.
            TLancamentoVenda::doAdicionaItemVenda(1, item(), {}, db);
        } catch (const EVendaNaoAceitaItens& e) {
            recusado = true;
            texto = e.message();
        } catch (const Exception& e) {
            texto = e.message();
        }
    });
    // Station A is waiting on the sale row before station B pre-closes it.
    QElapsedTimer espera;
    espera.start();
    // The server's activity list tells when A is really waiting. Pre-closing earlier would test a
    // plain refusal and not the wait. The ten-second limit keeps a station that never waits from
    // hanging the test.
    while (numero("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                  "AND wait_event_type = 'Lock'") < 1 &&
           espera.elapsed() < 10000)
        QThread::msleep(5);
    ASSERT_TRUE(b.exec(QStringLiteral("UPDATE venda SET sit_001 = 21 WHERE ven_001 = 1")));
    ASSERT_TRUE(b.exec(QStringLiteral("COMMIT")));
    a->wait();
    delete a;
    EXPECT_TRUE(recusado) << texto.toStdString();
    // The line was refused before anything was written, so the pre-closed sale is unchanged.
    EXPECT_EQ(linhas(), 0);
    outra.close();
    outra = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("estacao_b"));
}

TEST_F(LancamentoVenda, TwoStationsAddingAtOnceLoseNothing) {
    for (const bool agrupa : {false, true}) {
        SCOPED_TRACE(agrupa ? "agrupando" : "sem agrupar");
        TestDatabase::Truncate({"venda", "vendaitem"});
        venda(1, 8, 0, "M");
        TOpcoesLancamento opcoes;
        opcoes.AgrupaItemIgual = agrupa;
        std::atomic<int> erros{0};
        // Runs in both threads at once, each with its own connection: 2 x 100 units at 2.50 give
        // 200 units and 500.00. An exception is caught inside the loop, since one that left the
        // thread would end the whole test program.
        const auto estacao = [&](QSqlDatabase db) {
            for (int n = 0; n < 100; ++n) {
                try {
                    TLancamentoVenda::doAdicionaItemVenda(1, item(10, 1, 2.5), opcoes, db);
                } catch (const Exception& e) {
                    ++erros;
                    ADD_FAILURE() << e.message().toStdString();
                }
            }
        };
        emDuasEstacoes(estacao);
        EXPECT_EQ(erros, 0);
        EXPECT_DOUBLE_EQ(numero("SELECT sum(ite_002) FROM vendaitem WHERE ven_001 = 1"), 200);
        EXPECT_DOUBLE_EQ(total(), 500);
        if (agrupa) {
            // All 200 units are in one line. Two stations that read the same quantity and each
            // wrote it back plus one would end below 200.
            EXPECT_EQ(linhas(), 1);
            EXPECT_DOUBLE_EQ(numero("SELECT quantidade_impressao FROM vendaitem WHERE ven_001 = 1"), 200);
        } else {
            EXPECT_EQ(linhas(), 200);
            // 200 different numbers between 1 and 200 leave neither gap nor repetition, so no two
            // calls took the same next number.
            EXPECT_EQ(valor("SELECT count(DISTINCT ite_001) FROM vendaitem WHERE ven_001 = 1 AND ite_001 BETWEEN 1 AND 200")
                          .toInt(),
                      200);
        }
    }
}

// ---- add-ons ----

TEST_F(LancamentoVenda, AddOnsAreChargedOnTheLineByTheirValuesAndTheSaleTotalFollows) {
    // What an add-on charges: its price times its units on the line, to the cent.
    EXPECT_DOUBLE_EQ(TLancamentoVenda::ValorOpcional(4, 2), 8);
    EXPECT_DOUBLE_EQ(TLancamentoVenda::ValorOpcional(1.99, 3), 5.97);
    EXPECT_DOUBLE_EQ(TLancamentoVenda::ValorOpcional(0.333, 1.5), 0.5);  // 0.4995

    struct Caso {
        const char* nome;
        double acrescimoInformado;  // what the caller already put in Acrescimo and the total
        bool precosInformados;
        const char* linha;          // ite_005:acrescimo as stored
    };
    // Two X-BURGERs of 20,00 with bacon (4,00 each) and cheese (1,50 each).
    const Caso casos[] = {
        {"the entry left the add-ons out", 0, false, "51.00:11.00"},
        {"the entry counted them once per line", 5.5, false, "51.00:11.00"},
        {"a platform's prices stand", 5.5, true, "45.50:5.50"},
    };
    // The goods are 2 x 20.00 = 40.00 and the add-ons 2 x 4.00 + 2 x 1.50 = 11.00. In the first
    // two cases the surcharge is replaced by that 11.00, not added to the 5.50 already given. With
    // PrecosInformados the caller's 45.50 stays.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TestDatabase::Truncate({"venda", "vendaitem", "vendaitemopcional"});
        venda(1, 8, 0, "M");
        TNovoItemVenda x = item(10, 2, 20);
        x.Acrescimo = c.acrescimoInformado;
        // The total agrees with the surcharge the caller gave, right or wrong, so the line passes
        // the input check and the correction is what gets tested.
        x.ValorTotal = 40 + c.acrescimoInformado;
        x.Etapas = {{QStringLiteral("O"), 1, 55, QStringLiteral("BACON"), 2, TLancamentoVenda::ValorOpcional(4, 2), {}},
                    {QStringLiteral("O"), 2, 56, QStringLiteral("QUEIJO"), 2, TLancamentoVenda::ValorOpcional(1.5, 2), {}}};
        TOpcoesLancamento o;
        o.PrecosInformados = c.precosInformados;
        const double devolvido = TLancamentoVenda::doAdicionaItemVenda(1, x, o).ValorTotal;
        // The caller gets the total as stored, which may differ from the one it sent.
        EXPECT_EQ(devolvido, valor("SELECT ite_005 FROM vendaitem WHERE ven_001 = 1").toDouble());
        EXPECT_EQ(valor("SELECT ite_005::numeric(10,2) || ':' || acrescimo::numeric(10,2) FROM vendaitem WHERE ven_001 = 1")
                      .toString(),
                  c.linha);
        // The first five characters of the expected text are the line total, and with a single
        // line the sale total has to equal it.
        EXPECT_EQ(valor("SELECT ven_009::numeric(10,2)::text FROM venda WHERE ven_001 = 1").toString(),
                  std::string(c.linha).substr(0, 5));
    }

    // Step choices stored on a line afterwards are charged on it as well.
    TestDatabase::Truncate({"venda", "vendaitem", "vendaitemopcional"});
    venda(1, 8, 0, "M");
    TLancamentoVenda::doAdicionaItemVenda(1, item(10, 1, 20));
    // The add-on raises the line from 20.00 to 23.50 and the sale with it, while the kind A choice
    // charges nothing.
    TLancamentoVenda::doGravaEscolhasEtapa(1, 1, {{QStringLiteral("O"), 1, 55, QStringLiteral("BACON"), 1, 3.5, {}},
                                                  {QStringLiteral("A"), 2, 0, QStringLiteral("SEM SAL"), 1, 0, {}}});
    EXPECT_EQ(valor("SELECT ite_005::numeric(10,2) || ':' || acrescimo::numeric(10,2) FROM vendaitem WHERE ven_001 = 1")
                  .toString(),
              "23.50:3.50");
    EXPECT_DOUBLE_EQ(total(), 23.5);
}

TEST_F(LancamentoVenda, RewritingTheAddOnsMovesEachLineByExactlyWhatItsAddOnsChanged) {
    // Line 1: 2 x 20,00 with bacon charged (8,00); line 2: 15,00 whose old add-on was never
    // charged; line 3: plain. Another company's sale of the same number, with the same rows.
    venda(1, 8, 0, "M", 2);
    for (int empresa : {1, 2}) {
        TestDatabase::Exec(QStringLiteral("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, "
                                          "ite_005, acrescimo, sit_001) VALUES (%1, 1, 1, 10, 2, 20, 48, 8, 4), "
                                          "(%1, 1, 2, 11, 1, 15, 15, 0, 4), (%1, 1, 3, 10, 1, 12.5, 12.5, 0, 4)")
                               .arg(empresa));
        TestDatabase::Exec(QStringLiteral("INSERT INTO vendaitemopcional (id_venda, id_empresa, id_vendaitem, id_opcional, "
                                          "valor, quantidade) VALUES (1, %1, 1, 55, 8, 2), (1, %1, 2, 57, 2, 1)")
                               .arg(empresa));
    }
    // Sums up a sale as number=total/surcharge for each line, so one comparison covers all the
    // lines of a company.
    const auto linhasDe = [](int empresa) {
        return valor(QStringLiteral("SELECT string_agg(ite_001 || '=' || ite_005::numeric(10,2) || '/' || "
                                    "acrescimo::numeric(10,2), ' ' ORDER BY ite_001) FROM vendaitem WHERE ven_001 = 1 "
                                    "AND emp_001 = %1")
                         .arg(empresa))
            .toString();
    };
    // Kept before the first rewrite, to show at the end that company 2's equal rows did not move.
    const std::string outra = linhasDe(2);
    // Cheese (1,50 a unit) added on line 1, bacon removed from line 1 later; the uncharged
    // add-on of line 2 removed; 2,00 added on line 3.
    TLancamentoVenda::doGravaOpcionaisVenda(1, {{1, 55, 8, false, 1, 2, 1},
                                                {1, 56, TLancamentoVenda::ValorOpcional(1.5, 2), false, 2, 2, 1},
                                                {3, 58, 2, true, 0, 0, 1}});
    EXPECT_EQ(linhasDe(1), "1=51.00/11.00 2=15.00/0.00 3=14.50/2.00");
    // 51.00 + 15.00 + 14.50.
    EXPECT_DOUBLE_EQ(total(), 80.5);
    TLancamentoVenda::doGravaOpcionaisVenda(1, {{1, 56, 3, false, 2, 2, 1}, {3, 58, 2, true, 0, 0, 1}});
    EXPECT_EQ(linhasDe(1), "1=43.00/3.00 2=15.00/0.00 3=14.50/2.00");
    EXPECT_EQ(valor("SELECT string_agg(id_vendaitem || ':' || id_opcional || ':' || valor::numeric(10,2) || ':' || "
                    "coalesce(ordem, 0) || ':' || quantidade::numeric(10,1), ' ' ORDER BY id_vendaitem) FROM "
                    "vendaitemopcional WHERE id_venda = 1 AND id_empresa = 1")
                  .toString(),
              "1:56:3.00:2:2.0 3:58:2.00:0:0.0");
    EXPECT_EQ(linhasDe(2), outra);
    EXPECT_EQ(contagem("vendaitemopcional", "id_empresa = 2"), 2);

    // A finished sale takes no change to its add-ons.
    TestDatabase::Exec("UPDATE venda SET sit_001 = 1 WHERE ven_001 = 1 AND emp_001 = 1");
    // An empty list would remove every add-on of the sale. The status is checked first, so the two
    // rows are still there afterwards.
    EXPECT_THROW(TLancamentoVenda::doGravaOpcionaisVenda(1, {}), EVendaNaoAceitaItens);
    EXPECT_EQ(contagem("vendaitemopcional", "id_empresa = 1"), 2);
}

// ---- split items ----

namespace {

struct Fracoes {
    const char* nome;
    std::vector<double> quantidades;  // as the entry stores them
};

// Thirds are stored as 0.3333 and sum to 0.9999, which still has to count as a whole item.
const Fracoes kFracoes[] = {{"1/2 + 1/2", {0.5, 0.5}},
                            {"1/3 x 3", {0.3333, 0.3333, 0.3333}},
                            {"1/4 x 4", {0.25, 0.25, 0.25, 0.25}},
                            {"1/2 + 1/4 + 1/4", {0.5, 0.25, 0.25}}};

}  // namespace

TEST_F(LancamentoVenda, TheSharesOfASplitItemSumToItsPriceWhateverTheFractions) {
    // Between them the two prices leave a remainder for each kind of fraction: 40.00 in thirds,
    // 39.99 in halves (19.995) and quarters (9.9975).
    const struct {
        double preco;
        const char* texto;  // the price, as the sum must read
    } precos[] = {{40.00, "40.00"}, {39.99, "39.99"}};
    // In one call the lines arrive with their values and the group closes within the batch.
    // Flavour by flavour, each call finds the earlier shares already stored and may have to change
    // them when the last one arrives.
    const struct {
        const char* nome;
        bool umaChamada;  // the fraction builder's way; else flavour by flavour
        TPrecoFracao modo;
    } formas[] = {{"priced lines in one call", true, TPrecoFracao::Informado},
                  {"flavour by flavour at its own price", false, TPrecoFracao::PorSabor},
                  {"flavour by flavour at the dearest price", false, TPrecoFracao::MaiorValor}};
    for (const auto& p : precos)
        for (const Fracoes& f : kFracoes)
            for (const auto& forma : formas) {
                SCOPED_TRACE(std::string(f.nome) + " at " + p.texto + ", " + forma.nome);
                TestDatabase::Truncate({"vendaitem"});
                std::vector<TNovoItemVenda> sabores;
                for (std::size_t k = 0; k < f.quantidades.size(); ++k) {
                    const double q = f.quantidades[k];
                    // At the dearest price the other flavours are cheaper; it comes last.
                    const bool dearest = k + 1 == f.quantidades.size();
                    const double unitario = forma.modo == TPrecoFracao::MaiorValor && !dearest ? p.preco - 7 : p.preco;
                    TNovoItemVenda s = item(10 + int(k % 2), q, unitario);
                    // The builder's value: the price over the flavours, kept to four places.
                    s.ValorTotal = forma.umaChamada ? p.preco * q : q * unitario;
                    // Separate calls belong together through this number. In the single call
                    // NovoGrupoFracionado asks for a new group number.
                    s.ItemFracionado = 1;
                    sabores.push_back(s);
                }
                TOpcoesLancamento o;
                o.PrecoFracao = forma.modo;
                std::vector<TItemLancado> r;
                if (forma.umaChamada) {
                    o.NovoGrupoFracionado = true;
                    r = TLancamentoVenda::doAdicionaItensVenda(1, sabores, o);
                } else {
                    for (const TNovoItemVenda& s : sabores) r.push_back(TLancamentoVenda::doAdicionaItemVenda(1, s, o));
                }
                EXPECT_EQ(valor("SELECT sum(ite_005)::numeric(10,2)::text FROM vendaitem WHERE ven_001 = 1").toString(),
                          p.texto);
                EXPECT_EQ(valor("SELECT count(*) FROM vendaitem WHERE ven_001 = 1 AND ite_005 <> round(ite_005, 2)").toInt(), 0)
                    << "every share is in whole cents";
                // No share strays a cent from its own fraction of the price.
                EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM vendaitem WHERE ven_001 = 1 AND "
                                               "abs(ite_005 - %1 * ite_002 / (SELECT sum(ite_002) FROM vendaitem WHERE "
                                               "ven_001 = 1)) > 0.01")
                                    .arg(p.preco))
                              .toInt(),
                          0);
                EXPECT_EQ(valor("SELECT ven_009::numeric(10,2)::text FROM venda WHERE ven_001 = 1").toString(), p.texto);
                ASSERT_EQ(r.size(), f.quantidades.size());
                // Only the line that completes the item reports it; the earlier ones were added
                // while the group was still short.
                EXPECT_TRUE(r.back().FechouFracionado);
                for (std::size_t k = 0; k + 1 < r.size(); ++k) EXPECT_FALSE(r[k].FechouFracionado);
            }
}

TEST_F(LancamentoVenda, FlavoursAtTheirOwnPricesMakeOneItemPriceSharedByTheirValues) {
    const struct {
        const char* nome;
        std::vector<std::pair<double, double>> sabores;  // fraction, unit price
        const char* linhas;                               // every share, in order
    } casos[] = {
        // (40 + 30) / 2
        {"halves", {{0.5, 40}, {0.5, 30}}, "20.00 15.00"},
        // (60 + 80 + 30) / 3 = 56.666..: 56.67; each third of its flavour, the last the rest
        {"thirds", {{0.3333, 60}, {0.3333, 80}, {0.3333, 30}}, "20.00 26.67 10.00"},
        // 40/2 + 30/4 + 20/4 = 32.50
        {"a half and two quarters", {{0.5, 40}, {0.25, 30}, {0.25, 20}}, "20.00 7.50 5.00"},
    };
    // Another company's sale of the same number with a group of the same number.
    venda(1, 8, 0, "M", 2);
    // Read with four decimals, because the values planted for company 2 are deliberately not whole
    // cents: any repricing of its group would round them and show.
    const auto daOutra = [] {
        return valor("SELECT string_agg(ite_001 || ':' || ite_005::numeric(10,4), ' ' ORDER BY ite_001) FROM vendaitem "
                     "WHERE emp_001 = 2")
            .toString();
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TestDatabase::Truncate({"vendaitem"});
        TestDatabase::Exec("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, ite_005, sit_001, "
                           "item_fracionado) VALUES (2, 1, 1, 10, 0.5, 40, 19.9999, 4, 1), (2, 1, 2, 11, 0.5, 30, 15.0001, 4, 1)");
        TOpcoesLancamento o;
        o.PrecoFracao = TPrecoFracao::PorSabor;
        // One call per flavour, so the item price is known only at the last. In the thirds, 20.00
        // and 26.67 stand and the last share is what is left of 56.67, that is 10.00.
        for (const auto& [q, unitario] : c.sabores) {
            TNovoItemVenda s = item(10, q, unitario);
            s.ItemFracionado = 1;
            TLancamentoVenda::doAdicionaItemVenda(1, s, o);
        }
        EXPECT_EQ(valor("SELECT string_agg(ite_005::numeric(10,2)::text, ' ' ORDER BY ite_001) FROM vendaitem WHERE "
                        "emp_001 = 1")
                      .toString(),
                  c.linhas);
        EXPECT_EQ(daOutra(), "1:19.9999 2:15.0001") << "the other company's group is left as it was";
    }
    // A flavour's add-on and discount stay on top of its share.
    TestDatabase::Truncate({"vendaitem", "vendaitemopcional"});
    TOpcoesLancamento o;
    o.PrecoFracao = TPrecoFracao::PorSabor;
    // Half of 39.99 is 19.995. The first line takes 20.00 and carries the 6.00 add-on, giving
    // 26.00; the second takes the remaining 19.99. The add-on must stay out of the sum that is
    // divided.
    TNovoItemVenda a = item(10, 0.5, 39.99);
    a.ItemFracionado = 1;
    a.Etapas = {{QStringLiteral("O"), 1, 55, QStringLiteral("BORDA"), 1, 6, {}}};
    TLancamentoVenda::doAdicionaItemVenda(1, a, o);
    // The second half has no add-on, so a surcharge spread over the group would show up in it.
    a.Etapas.clear();
    TLancamentoVenda::doAdicionaItemVenda(1, a, o);
    EXPECT_EQ(valor("SELECT string_agg(ite_005::numeric(10,2)::text, ' ' ORDER BY ite_001) FROM vendaitem").toString(),
              "26.00 19.99");
}

TEST_F(LancamentoVenda, SplitGroupsOfOneBatchArePricedEachOnItsOwn) {
    // Another company's sale of the same number holds a group of the same number.
    venda(1, 8, 0, "M", 2);
    // Group 7 is used in the batch as well, and these values are not whole cents, so pricing by
    // sale and group number alone would visibly alter them.
    TestDatabase::Exec("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, ite_005, sit_001, "
                       "item_fracionado) VALUES (2, 1, 1, 10, 0.5, 40, 19.9999, 4, 7), (2, 1, 2, 11, 0.5, 30, 15.0001, 4, 7)");
    // The group number is given by the caller here, which lets one batch hold several groups; a
    // new group for the call would put them all under one number.
    const auto sabor = [](int grupo, double q, double unitario) {
        TNovoItemVenda s = item(10, q, unitario);
        s.ItemFracionado = grupo;
        return s;
    };
    // Halves of 40 and 30, a whole line, thirds of 60, 80 and 30 (the figures of the cases above).
    const std::vector<TNovoItemVenda> lote{sabor(7, 0.5, 40),    sabor(7, 0.5, 30),    item(11, 1, 12.5),
                                           sabor(8, 0.3333, 60), sabor(8, 0.3333, 80), sabor(8, 0.3333, 30)};
    TOpcoesLancamento o;
    o.PrecoFracao = TPrecoFracao::PorSabor;
    const std::vector<TItemLancado> r = TLancamentoVenda::doAdicionaItensVenda(1, lote, o);
    EXPECT_EQ(valor("SELECT string_agg(ite_005::numeric(10,2)::text, ' ' ORDER BY ite_001) FROM vendaitem WHERE "
                    "emp_001 = 1 AND ven_001 = 1")
                  .toString(),
              "20.00 15.00 12.50 20.00 26.67 10.00");
    ASSERT_EQ(r.size(), lote.size());
    const double totais[] = {20.00, 15.00, 12.50, 20.00, 26.67, 10.00};
    // The second half and the third third complete their groups. A line that is not split never
    // reports a closed group.
    const bool fecham[] = {false, true, false, false, false, true};
    for (size_t k = 0; k < r.size(); ++k) {
        // Compared as whole cents, so binary noise in the doubles cannot fail it.
        EXPECT_EQ(MoneyCents(r[k].ValorTotal), MoneyCents(totais[k])) << k;
        EXPECT_EQ(r[k].FechouFracionado, fecham[k]) << k;
    }
    EXPECT_EQ(valor("SELECT string_agg(ite_001 || ':' || ite_005::numeric(10,4), ' ' ORDER BY ite_001) FROM vendaitem "
                    "WHERE emp_001 = 2")
                  .toString(),
              "1:19.9999 2:15.0001");
}

TEST_F(LancamentoVenda, ABatchWritesEveryLineAndChoiceAsOneByOneWould) {
    // Lines that differ in every column the routine writes; each is added alone to sale 1 and
    // all of them at once to sale 2, which must then hold the same rows.
    venda(2, 8, 0, "M");
    // The lines differ in what they leave unset, because a batch may confuse absent and empty
    // values, or one row's values with the next row's.
    std::vector<TNovoItemVenda> lote;
    TNovoItemVenda a = item();
    // Quotes and a backslash here, and a comma and braces in REFRI below, have a meaning in
    // PostgreSQL array literals and would damage the text if passed on unescaped.
    a.Observacao = QStringLiteral("SEM CEBOLA \"bem\" passada\\");
    a.IdPromocao = 3;
    a.ValorSemPromocao = 14;
    a.Acrescimo = 4;
    a.ValorTotal = 16.5;
    a.VendaPorTamanho = true;
    a.IdGarcom = 9;
    // The last value of the first choice sets unitario_fracao, which is read back as t for this
    // add-on and as f for the one that leaves it out.
    a.Etapas = {{QStringLiteral("O"), 1, 55, QStringLiteral("BACON"), 2, 4, QStringLiteral("M"), true},
                {QStringLiteral("P"), 2, 11, QStringLiteral("REFRI, {gelado}"), 1, 0, QStringLiteral("G")}};
    lote.push_back(a);
    TNovoItemVenda b = item(11, 2, 3.25);
    b.Tamanho.clear();
    b.Producao = false;  // no printer, no print quantity, an empty note stored NULL
    b.Desconto = 0.5;
    // 2 x 3.25 less the discount of 0.50.
    b.ValorTotal = 6;
    b.OrigemPedido = QStringLiteral("M");
    b.DescricaoIntegracao = QStringLiteral("COCA 2L");
    b.StatusPedido = QStringLiteral("A");
    // An empty but non-null string, which must be stored as '' and become neither NULL nor the N
    // found on the first line.
    b.MobileImpressao = QString(QLatin1String(""));
    lote.push_back(b);
    TNovoItemVenda c = item(10, 0.5, 40);
    c.ItemFracionado = 7;
    c.ValorTotal = 20;
    c.DescricaoIntegracao = QStringLiteral("MEIA CALABRESA");
    c.MobileImpressao = QStringLiteral("S");
    c.Etapas = {{QStringLiteral("A"), 1, 0, QStringLiteral("SEM AZEITONA"), 1, 0, QString()}};
    lote.push_back(c);
    // Starts as a copy, so both halves share group 7, the total of 20.00 and the S of
    // MobileImpressao.
    TNovoItemVenda d = c;
    d.IdProduto = 11;
    d.DescricaoIntegracao = QStringLiteral("MEIA MUSSARELA");
    d.Etapas = {{QStringLiteral("O"), 2, 56, QStringLiteral("BORDA"), 1, 5, QString()}};
    lote.push_back(d);

    TOpcoesLancamento o;
    // The totals stand as given. That way the 5.00 add-on on the last line, which its total does
    // not include, is handled alike on both routes.
    o.PrecosInformados = true;
    std::vector<int> sozinhas;
    // One call per line, each with its own numbering and total. The numbers returned are what the
    // batch has to reproduce on sale 2, which starts just as empty.
    for (const TNovoItemVenda& l : lote) sozinhas.push_back(TLancamentoVenda::doAdicionaItensVenda(1, {l}, o).front().Item);
    const std::vector<TItemLancado> juntas = TLancamentoVenda::doAdicionaItensVenda(2, lote, o);
    ASSERT_EQ(juntas.size(), lote.size());
    for (size_t k = 0; k < juntas.size(); ++k) {
        EXPECT_EQ(juntas[k].Item, sozinhas[k]) << k;
        EXPECT_EQ(juntas[k].ItemFracionado, lote[k].ItemFracionado) << k;
    }
    // Counts the rows found in one sale and not in the other, in both directions. EXCEPT treats
    // two NULLs as equal, so a NULL on one side against an empty text on the other still counts as
    // a difference.
    const auto diferencas = [](const char* colunas, const char* tabela, const char* venda) {
        const QString s = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4");
        // The inner texts keep %4 open after the first three arguments, and the single arg calls
        // then fill it with sale 1 and sale 2.
        return valor(QStringLiteral("SELECT count(*) FROM ((%1 EXCEPT %2) UNION ALL (%2 EXCEPT %1)) x")
                         .arg(s.arg(QLatin1String(colunas), QLatin1String(tabela), QLatin1String(venda)).arg(1),
                              s.arg(QLatin1String(colunas), QLatin1String(tabela), QLatin1String(venda)).arg(2)))
            .toInt();
    };
    // The sale number is left out because it differs by design, and ite_009 because the two routes
    // may run at different times.
    EXPECT_EQ(diferencas("emp_001, ite_001, mat_001, ite_002, ite_003, ite_005, ite_006, gar_001, ite_013, ite_012, "
                         "sit_001, ite_011, ite_008, tamanho, b_venda_tamanho, item_fracionado, quantidade_impressao, "
                         "id_promocao, valor_sem_promocao, desconto, acrescimo, origem_pedido, descricao_integracao, "
                         "status_pedido, mobile_impressao",
                         "vendaitem", "ven_001"),
              0);
    EXPECT_EQ(diferencas("ordem, id_empresa, id_vendaitem, id_opcional, unitario_fracao, valor, quantidade, imprime_completo",
                         "vendaitemopcional", "id_venda"),
              0);
    EXPECT_EQ(diferencas("ordem, id_empresa, id_item, id_registro, tipo, descricao, quantidade, valor, tamanho",
                         "vendaitem_pacote", "id_venda"),
              0);
    // What the rows hold, written out by hand for the columns the one-by-one path never had
    // to tell apart: NULL against empty, the quotes and braces of the texts.
    EXPECT_EQ(valor("SELECT string_agg(concat_ws('|', ite_001, coalesce(ite_006, '<nulo>'), coalesce(ite_013::text, '<nulo>'), "
                    "coalesce(tamanho, '<nulo>'), coalesce(item_fracionado::text, '<nulo>'), "
                    "coalesce(status_pedido, '<nulo>'), coalesce(mobile_impressao, '<nulo>')), ';' ORDER BY ite_001) "
                    "FROM vendaitem WHERE ven_001 = 2")
                  .toString(),
              "1|SEM CEBOLA \"bem\" passada\\|2|M|<nulo>|<nulo>|N;2|<nulo>|<nulo>|<nulo>|<nulo>|A|;"
              "3||2|M|7|<nulo>|S;4||2|M|7|<nulo>|S");
    EXPECT_EQ(valor("SELECT string_agg(concat_ws('|', id_item, descricao), ';' ORDER BY id) FROM vendaitem_pacote "
                    "WHERE id_venda = 2")
                  .toString(),
              "1|REFRI, {gelado};3|SEM AZEITONA");
    // The number in the middle is the add-on and the first is its line, so each add-on of the
    // batch must have landed on the line it came with.
    EXPECT_EQ(valor("SELECT string_agg(concat_ws('|', id_vendaitem, id_opcional, unitario_fracao), ';' ORDER BY id) "
                    "FROM vendaitemopcional WHERE id_venda = 2")
                  .toString(),
              "1|55|t;4|56|f");

    // A product another company has is refused for the whole batch, naming the first such line.
    TestDatabase::Exec("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004) VALUES (77, 2, 'DA OUTRA', '77')");
    // 77 belongs to company 2 and 78 to nobody. Both are invalid, and the text has to name 77
    // because it comes first in the batch.
    const QString erro = erroDe([&] { TLancamentoVenda::doAdicionaItensVenda(2, {item(), item(77), item(78)}, o); });
    EXPECT_TRUE(erro.contains(QStringLiteral("o produto de código interno 77 não está cadastrado."))) << erro.toStdString();
    // Sale 2 still holds only its four lines, so the valid first item of the refused batch was not
    // written either.
    EXPECT_EQ(linhas(2), 4);
}
