/*
 * Posts sale lines, stock operations and cancellations against a real test database and compares
 * the rows, stock figures and line costs they leave. The expected values are worked out by hand
 * from the menu that the fixture loads, so a change in that menu changes the numbers here.
 * Movements are read back as short text lines in the order written, which makes the order of the
 * postings part of what is checked. Other tests break the posting on purpose with constraints, a
 * rollback or a renamed column, and then look for anything left behind.
 */
#include "PostagemFixture.h"

#include "core/uCancelaVenda.h"
#include "core/uMovimentaEstoque.h"
#include "core/uFuncoesDB.h"
#include "support/TestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <functional>

using namespace zunfo;
using namespace zunfo::test;
using Sistema::Beans::TItemMovimentado;
using Sistema::Beans::TMovimentacao;
using Sistema::Beans::TMovimentacaoItem;
using Sistema::Beans::TOrigemMovimento;

namespace {

// Builds a movement that belongs to no sale, the counterpart of the fixture's saida(). A cost of 0
// means that no cost is given, and the product or ingredient then keeps the one it has.
TMovimentacaoItem operacao(TItemMovimentado tipo, int id, double qtde, bool entrada, double custo = 0) {
    TMovimentacaoItem m;
    m.IdProduto = id;
    m.Qtde = qtde;
    m.TipoMovimentacao = entrada ? TMovimentacao::tmvEntrada : TMovimentacao::tmvSaida;
    // The direction is held twice, as an enum value and as a letter, and the two must agree.
    m.StrTipoMovimentacao = entrada ? QStringLiteral("E") : QStringLiteral("S");
    m.TipoItemMovimentacao = tipo;
    m.Observacao = QStringLiteral("COMPRA");
    m.IdUsuario = 3;
    m.IdItemVenda = QStringLiteral("0");
    m.OrigemMovimento = TOrigemMovimento::tomEstoque;
    m.ValorCusto = custo;
    m.NumeroNota = 55;
    m.IdFornecedor = 9;
    return m;
}

// Four fixed decimals turn a stored quantity into text that compares exactly: 2 becomes 2.0000 and
// 0.225 becomes 0.2250.
QString q4(const QVariant& v) { return QString::number(v.toDouble(), 'f', 4); }

// Product rows in the order written: "P<id> <tipo> <qtde> v<vinculado> pos <posição> | <nota>".
QStringList movimentosProduto(const QString& condicao = QStringLiteral("true")) {
    QStringList r;
    QSqlQuery q(TestDatabase::Connection());
    // The condition is pasted in as raw SQL. Ordering by id is what gives the write order, and the
    // expected lists depend on it.
    q.exec(QStringLiteral("SELECT id_material, tipo_movimento, quantidade, vinculado, posicao_estoque, "
                          "CAST(observacao AS varchar(1000)) FROM movimentoestoque WHERE %1 ORDER BY id")
               .arg(condicao));
    // A query that failed also ends here at once and gives an empty list, so a broken condition
    // shows up as missing rows rather than as an SQL error.
    while (q.next())
        r << QStringLiteral("P%1 %2 %3 v%4 pos %5 | %6")
                 .arg(q.value(0).toInt())
                 .arg(q.value(1).toString(), q4(q.value(2)))
                 .arg(q.value(3).toInt())
                 .arg(q4(q.value(4)), q.value(5).toString());
    return r;
}

// Ingredient rows: "I<id> <tipo> <qtde> custo <valor_custo> pos <posição> | <nota>".
QStringList movimentosIngrediente(const QString& condicao = QStringLiteral("true")) {
    QStringList r;
    QSqlQuery q(TestDatabase::Connection());
    q.exec(QStringLiteral("SELECT id_composicao, tipo_movimento, quantidade, valor_custo, posicao_estoque, observacao "
                          "FROM movimento_estoque_composicao WHERE %1 ORDER BY id")
               .arg(condicao));
    while (q.next())
        r << QStringLiteral("I%1 %2 %3 custo %4 pos %5 | %6")
                 .arg(q.value(0).toInt())
                 .arg(q.value(1).toString(), q4(q.value(2)), q4(q.value(3)), q4(q.value(4)), q.value(5).toString());
    return r;
}

// Looks only at sale and line, not at the company. Where the same sale number exists in two
// companies the answer is ambiguous, so the test with two companies reads the costs with a query
// of its own.
double custoLinha(int venda, int item) {
    return TestDatabase::Scalar(
               QStringLiteral("SELECT valor_custo FROM vendaitem WHERE ven_001 = %1 AND ite_001 = %2").arg(venda).arg(item))
        .toDouble();
}

class MovimentaEstoque : public PostagemTest {
protected:
    void SetUp() override {
        PostagemTest::SetUp();
        // A skip inside the base SetUp returns from that function only. Without this check the
        // menu would still be loaded in a test that has already been skipped.
        if (IsSkipped()) return;
        cardapio();
    }

    // Posts the three lines of sale 1 in separate calls: 2 of product 10, 3 of product 30 and 1 of
    // product 90. The last one is there to move nothing, because product 90 does not allow stock
    // to be lowered.
    void vende() {
        doMovimentaEstoque(saida(10, 2, 1, 1));
        doMovimentaEstoque(saida(30, 3, 1, 2));
        doMovimentaEstoque(saida(90, 1, 1, 3));
    }
};

}  // namespace

TEST_F(MovimentaEstoque, SaleMovesTheLineWithEverythingThatLeavesStockWithIt) {
    vende();

    // The order is the product itself, its linked product, the products of its sheet and then
    // those of its add-on. Sheets nest: 2 of product 10 take 2 of product 20, whose own sheet
    // takes 1 of product 21. Rows that follow from another one carry v1, and each position is the
    // stock after that row, such as 100 - 2 = 98.
    EXPECT_EQ(movimentosProduto(), QStringList({
                                       "P10 S 2.0000 v0 pos 98.0000 | VENDA 1",
                                       "P60 S 2.0000 v1 pos 498.0000 | [PRODUTO VINCULADO 10] BAIXA PRODUTO",
                                       "P20 S 2.0000 v1 pos 48.0000 | [F.T. PRODUTO 10] BAIXA PRODUTO",
                                       "P21 S 1.0000 v1 pos 39.0000 | [F.T. PRODUTO 20] BAIXA PRODUTO",
                                       "P80 S 2.0000 v1 pos 28.0000 | [F.T. OPCIONAL 70] BAIXA PRODUTO",
                                       "P30 S 3.0000 v0 pos 7.0000 | VENDA 1",
                                       // 2 as stored, not 2 x 3; the stock loses 2 x 6 units
                                       "P40 S 2.0000 v1 pos 228.0000 | [PRODUTO PACOTE 30] BAIXA PRODUTO",
                                   }));
    // The linked product 60 is exploded before the sheet of product 10 itself, so its ingredient
    // 505 comes first. Ingredient 503 comes from the nested product 20 and 507 from product 80,
    // which the add-on brings in.
    EXPECT_EQ(movimentosIngrediente(), QStringList({
                                           "I505 S 2.0000 custo 0.0000 pos 8.0000 | [F.T. PRODUTO 60] BAIXA INGREDIENTE",
                                           "I501 S 0.4000 custo 0.0000 pos 9.6000 | [F.T. PRODUTO 10] BAIXA INGREDIENTE",
                                           "I502 S 0.2000 custo 0.0000 pos 9.8000 | [F.T. PRODUTO 10] BAIXA INGREDIENTE",
                                           "I503 S 0.6000 custo 0.0000 pos 9.4000 | [F.T. PRODUTO 20] BAIXA INGREDIENTE",
                                           // add-on ingredients carry their cost: 0.3 x 20
                                           "I506 S 0.3000 custo 6.0000 pos 9.7000 | [F.T. OPCIONAL 70] BAIXA INGREDIENTE",
                                           "I507 S 1.0000 custo 0.0000 pos 9.0000 | [F.T. PRODUTO 80] BAIXA INGREDIENTE",
                                       }));
    // Ingredient 504 has no row in the list above, so its stock must not have moved either.
    EXPECT_DOUBLE_EQ(numero("SELECT estoque FROM composicao WHERE id_composicao = 504"), 10);

    // Every row belongs to the sale, its line, the logged company and the item's user.
    EXPECT_EQ(contagem("movimentoestoque", "id_venda = 1 AND id_empresa = 1 AND id_usuario = 3 AND "
                                           "id_vendaitem IN (1, 2) AND data IS NOT NULL"),
              7);
    EXPECT_EQ(contagem("movimento_estoque_composicao", "id_venda = 1 AND id_vendaitem = 1 AND id_empresa = 1"), 6);
    EXPECT_EQ(contagem("materiais", "online"), 0);

    // Line costs: (2 + 1) x 2 + add-on 1.5 x 2; combo 5 x 3 + package 2 x 2.5; water untouched.
    EXPECT_DOUBLE_EQ(custoLinha(1, 1), 9);
    EXPECT_DOUBLE_EQ(custoLinha(1, 2), 20);
    EXPECT_DOUBLE_EQ(custoLinha(1, 3), -1);
    EXPECT_EQ(contagem("movimentoestoque", "id_material = 90"), 0);
}

// Takes a snapshot of the stocks, sells, cancels and expects the snapshot back. The movements of
// the sale stay in the table, and the return is made of new rows of type E beside them.
TEST_F(MovimentaEstoque, CancellingTheSaleReturnsEveryQuantity) {
    const auto antes = estoques();
    vende();
    // Guards the comparison further down: if the sale had moved nothing, equal stocks after the
    // cancellation would prove nothing.
    ASSERT_NE(estoques(), antes);
    dialogs.AllowNotices();

    ASSERT_TRUE(doCancelaVenda(1, 3, 0, QStringLiteral("cliente desistiu"), true, true, true));

    EXPECT_EQ(estoques(), antes);
    // Only the two direct exits are read back; the engine derives the rest again.
    EXPECT_EQ(movimentosProduto("tipo_movimento = 'E' AND vinculado = 0"),
              QStringList({"P10 E 2.0000 v0 pos 100.0000 | ESTORNO DE VENDA VENDA 1",
                           "P30 E 3.0000 v0 pos 10.0000 | ESTORNO DE VENDA VENDA 1"}));
    EXPECT_EQ(movimentosProduto("tipo_movimento = 'E' AND id_material = 60"),
              QStringList({"P60 E 2.0000 v1 pos 500.0000 | [PRODUTO VINCULADO 10] ESTORNA PRODUTO"}));
    // Seven product rows and six ingredient rows went out with the sale, and the same numbers must
    // come back.
    EXPECT_EQ(contagem("movimentoestoque", "tipo_movimento = 'E'"), 7);
    EXPECT_EQ(contagem("movimento_estoque_composicao", "tipo_movimento = 'E' AND observacao LIKE '%ESTORNA%'"), 6);
    // A cancellation does not store costs.
    EXPECT_DOUBLE_EQ(custoLinha(1, 1), 9);
}

TEST_F(MovimentaEstoque, StockOperationsMoveExactlyWhatIsAsked) {
    // A purchase of one package unit raises the stock by one: no conversion outside sales.
    doMovimentaEstoque(operacao(TItemMovimentado::tmiMaterial, 40, 1, true, 4.5));
    // 240 + 1 = 241. In the sale above, 2 of the same product took 12 units, since there a package
    // counts as 6.
    EXPECT_DOUBLE_EQ(numero("SELECT mat_016 FROM materiais WHERE mat_001 = 40"), 241);
    // An entry that brings a cost also replaces the cost kept on the product.
    EXPECT_DOUBLE_EQ(numero("SELECT mat_012 FROM materiais WHERE mat_001 = 40"), 4.5);
    EXPECT_EQ(contagem("movimentoestoque", "id_material = 40 AND tipo_movimento = 'E' AND valor_custo = 4.5 AND "
                                           "nota = 55 AND id_fornecedor = 9 AND id_venda IS NULL AND "
                                           "posicao_estoque = 241 AND vinculado = 0"),
              1);
    // The sheet is not exploded for a stock operation.
    doMovimentaEstoque(operacao(TItemMovimentado::tmiMaterial, 10, 1, false));
    // Product 10 has a sheet, as the sale test shows, yet this exit of one unit must not touch an
    // ingredient.
    EXPECT_EQ(contagem("movimento_estoque_composicao"), 0);
    EXPECT_DOUBLE_EQ(numero("SELECT mat_012 FROM materiais WHERE mat_001 = 10"), 1);  // cost 0 keeps it

    doMovimentaEstoque(operacao(TItemMovimentado::tmiIngrediente, 501, 2.5, true, 3.25));
    doMovimentaEstoque(operacao(TItemMovimentado::tmiIngrediente, 502, 4, false));
    // Both start at 10, so 10 + 2.5 = 12.5 and 10 - 4 = 6. The exit of 502 has no cost, and its
    // ingredient therefore still costs 1 below.
    EXPECT_EQ(movimentosIngrediente(), QStringList({"I501 E 2.5000 custo 3.2500 pos 12.5000 | COMPRA",
                                                    "I502 S 4.0000 custo 0.0000 pos 6.0000 | COMPRA"}));
    EXPECT_DOUBLE_EQ(numero("SELECT valor_custo FROM composicao WHERE id_composicao = 501"), 3.25);
    EXPECT_DOUBLE_EQ(numero("SELECT valor_custo FROM composicao WHERE id_composicao = 502"), 1);
}

// The line sells 4, but its add-on has a quantity of 1.5. The sheet of the add-on takes 0.15 for
// one, so 0.15 x 1.5 = 0.225 leaves the stock at a cost of 0.225 x 20 = 4.5. Using the line's
// quantity would take 0.6.
TEST_F(MovimentaEstoque, AddOnQuantityOfItsOwnWinsOverTheLines) {
    venda(2, 1);
    linha(2, 1, 10, 4);
    opcionalLinha(2, 1, 70, 1.5);
    doMovimentaEstoque(saida(10, 4, 2, 1));
    EXPECT_EQ(movimentosIngrediente("id_composicao = 506"),
              QStringList({"I506 S 0.2250 custo 4.5000 pos 9.7750 | [F.T. OPCIONAL 70] BAIXA INGREDIENTE"}));
    // The product follows the line's quantity and the add-on its own: 12 + 2.25 = 14.25.
    EXPECT_DOUBLE_EQ(custoLinha(2, 1), 3 * 4 + 1.5 * 1.5);
}

// Sale 1 and products 10, 30 and 40 exist in company 2 too, with other costs and a package row of
// its own on line 2.
TEST_F(MovimentaEstoque, LineCostIsTheLinesOwnCompanys) {
    // The unit cost of a product is the sum of mat_006 and mat_012: 7 + 3 = 10 for product 10
    // here, against 2 + 1 = 3 in company 1. The ids are the same on purpose, so a lookup without
    // the company would mix up the costs.
    TestDatabase::Exec(QStringLiteral(
        "INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, mtp_001, mat_016, mat_006, mat_012, uni_001, "
        "cat_001) VALUES (10, 2, 'PIZZA OUTRA LOJA', '10', 1, 100, 7, 3, 1, 1), "
        "(30, 2, 'COMBO OUTRA LOJA', '30', 1, 10, 0, 8, 1, 1), (40, 2, 'REFRI OUTRA LOJA', '40', 0, 240, 0, 4, 1, 1)"));
    venda(1, 1, 0, "B", 2);
    linha(1, 1, 10, 2, 0, 4, 2);
    linha(1, 2, 30, 3, 0, 4, 2);
    pacote(1, 2, 40, 3, 2);
    TestDatabase::Exec(QStringLiteral("INSERT INTO vendaitemopcional (id_venda, id_empresa, id_vendaitem, id_opcional, "
                                      "quantidade, valor) VALUES (1, 2, 1, 70, 1, 5)"));
    const auto linhas = [](int empresa) {
        QList<TMovimentacaoItem> l{saida(10, 2, 1, 1), saida(30, 3, 1, 2)};
        // The loop variable has to be a reference, or the company would be set on copies and the
        // list would stay as saida() built it.
        for (TMovimentacaoItem& i : l) i.IdEmpresa = empresa;
        return l;
    };
    const auto custos = [] {
        QStringList r;
        QSqlQuery q(TestDatabase::Connection());
        q.exec(QStringLiteral("SELECT emp_001, ite_001, valor_custo FROM vendaitem WHERE ven_001 = 1 AND ite_001 < 3 "
                              "ORDER BY emp_001, ite_001"));
        while (q.next())
            r << QStringLiteral("E%1 L%2 %3").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q4(q.value(2)));
        return r;
    };
    // Three ways of writing a line cost that must agree to the cent: the rewrite alone, the
    // posting of a whole list and the posting line by line.
    const struct {
        const char* caso;
        std::function<void(const QList<TMovimentacaoItem>&)> grava;
    } casos[] = {
        {"cost rewrite of each line",
         [](const QList<TMovimentacaoItem>& l) {
             for (const TMovimentacaoItem& i : l) doAtualizaCustoItemVenda(i);
         }},
        {"posting of the sale at once", [](const QList<TMovimentacaoItem>& l) { doMovimentaEstoque(l); }},
        {"posting line by line",
         [](const QList<TMovimentacaoItem>& l) {
             for (const TMovimentacaoItem& i : l) doMovimentaEstoqueLinhaALinha(i);
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Back to -1 before each way, so that a cost left by the previous one cannot pass for its
        // result.
        TestDatabase::Exec(QStringLiteral("UPDATE vendaitem SET valor_custo = -1"));
        // (7 + 3) x 2 + add-on 1.5 x 1; combo 8 x 3 + its own package 3 x 4.
        c.grava(linhas(2));
        // Company 2 is written first, and the -1 of company 1 shows that nothing spilled over to
        // it. The second half of the round checks the opposite direction.
        EXPECT_EQ(custos(), QStringList({"E1 L1 -1.0000", "E1 L2 -1.0000", "E2 L1 21.5000", "E2 L2 36.0000"}));
        // (2 + 1) x 2 + add-on 1.5 x 2; combo 5 x 3 + package 2 x 2.5.
        c.grava(linhas(1));
        EXPECT_EQ(custos(), QStringList({"E1 L1 9.0000", "E1 L2 20.0000", "E2 L1 21.5000", "E2 L2 36.0000"}));
    }
}

TEST_F(MovimentaEstoque, AFailingRowLeavesNothingOfThePostingBehind) {
    // One place where the posting is made to fail. The prefix is the chain of messages expected at
    // the start of the error, with the outermost step first.
    struct Caso {
        const char* nome;
        const char* restricao;  // CHECK on the table named
        const char* tabela;
        const char* prefixo;
    };
    const Caso casos[] = {
        {"third product row (dough of the sheet)", "id_material <> 20", "movimentoestoque",
         "[ERRO AJUSTE ESTOQUE PRODUTOS COMPOSIÇÃO] [ERRO MOVIMENTO VENDA MATERIAL] "},
        {"sheet of the linked product", "id_composicao <> 505", "movimento_estoque_composicao",
         "[ERRO AJUSTE ESTOQUE ITEM VINCULADO] [ERRO AJUSTE ESTOQUE INGREDIENTES COMPOSIÇÃO] "
         "[ERRO MOVIMENTO VENDA INGREDIENTE] "},
        {"stock update of an add-on product", "mat_016 > 29", "materiais",
         "[ERRO AJUSTE ESTOQUE OPCIONAIS COMPOSIÇÃO] [ERRO AJUSTE ESTOQUE MATERIAL] "},
        {"line cost", "valor_custo < 5", "vendaitem", "[ERRO CÁLCULO CUSTO DO ITEM] "},
    };
    const auto antes = estoques();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // NOT VALID makes PostgreSQL accept rows that already break the condition, such as product
        // 30 with a stock of 10, while new and updated rows are still checked.
        TestDatabase::Exec(QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT ck_teste CHECK (%2) NOT VALID")
                               .arg(QLatin1String(c.tabela), QLatin1String(c.restricao)));
        // The error is caught as text, so that the constraint can be dropped before any check
        // runs. Left in place it would disturb the tests that follow.
        const QString erro = erroDe([] { doMovimentaEstoque(saida(10, 2, 1, 1)); });
        TestDatabase::Exec(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT ck_teste").arg(QLatin1String(c.tabela)));

        EXPECT_TRUE(erro.startsWith(QString::fromUtf8(c.prefixo))) << erro.toStdString();
        // The set-based posting failed first and said so in the stock log.
        EXPECT_TRUE(home->Read(QStringLiteral("Log/estoque/postagem.txt")).contains("ck_teste"));
        EXPECT_TRUE(erro.contains(QStringLiteral("ck_teste"))) << erro.toStdString();
        // The steps before the failing one had already written rows and stocks, and all of that
        // has to be undone.
        EXPECT_EQ(estoques(), antes);
        EXPECT_EQ(contagem("movimentoestoque") + contagem("movimento_estoque_composicao"), 0);
        EXPECT_DOUBLE_EQ(custoLinha(1, 1), -1);
    }
}

TEST_F(MovimentaEstoque, InsideTheCallersTransactionItsRollbackDecides) {
    {
        // Commit is not called on purpose: leaving the block destroys the transaction object, and
        // that rolls back the posting made inside it.
        TTransacao transacao;
        doMovimentaEstoque(saida(10, 2, 1, 1));
        EXPECT_GT(contagem("movimentoestoque"), 0);  // same connection, same transaction
    }  // rolled back
    EXPECT_EQ(contagem("movimentoestoque") + contagem("movimento_estoque_composicao"), 0);
    EXPECT_DOUBLE_EQ(numero("SELECT mat_016 FROM materiais WHERE mat_001 = 10"), 100);
}

TEST_F(MovimentaEstoque, LinesOfAPostedSaleCannotBeDeletedUnderneathIt) {
    doMovimentaEstoque(saida(10, 2, 1, 1));
    QSqlQuery q(TestDatabase::Connection());
    EXPECT_FALSE(q.exec(QStringLiteral("DELETE FROM vendaitem WHERE ven_001 = 1")));
    // Some other failure would satisfy the check above as well, so the message must name the table
    // whose rows still point at the line.
    EXPECT_TRUE(q.lastError().databaseText().toUpper().contains(QStringLiteral("MOVIMENTOESTOQUE")));
}

TEST_F(MovimentaEstoque, StockReadersAnswerZeroForWhatIsNotThere) {
    EXPECT_TRUE(Tdm::PermiteBaixarEstoque(10));
    EXPECT_FALSE(Tdm::PermiteBaixarEstoque(90));
    EXPECT_FALSE(Tdm::PermiteBaixarEstoque(999));
    // A product is found by id or, when the id is 0, by the code in the second argument. An
    // unknown id answers 0 and raises nothing.
    EXPECT_DOUBLE_EQ(Tdm::ToQtdeEmEstoqueProduto(0, QStringLiteral("40")), 240);
    EXPECT_DOUBLE_EQ(Tdm::ToQtdeEmEstoqueProduto(10, QString()), 100);
    EXPECT_DOUBLE_EQ(Tdm::ToQtdeEmEstoqueProduto(999, QString()), 0);
    EXPECT_DOUBLE_EQ(Tdm::ToQtdeEmEstoqueIngrediente(506), 10);

    // A failing read is shown and answers false: the line posts nothing.
    TestDatabase::Exec("ALTER TABLE materiais RENAME COLUMN mtp_001 TO mtp_001_x");
    dialogs.Answer(6);
    // The result is only stored here. The column gets its name back before anything is checked,
    // since the schema is shared with other tests.
    const bool permite = Tdm::PermiteBaixarEstoque(10);
    TestDatabase::Exec("ALTER TABLE materiais RENAME COLUMN mtp_001_x TO mtp_001");
    EXPECT_FALSE(permite);
    EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("ERRO VERIFICAÇÃO BAIXAR ESTOQUE"));
}
