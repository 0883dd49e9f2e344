// Manual stock movements over the real database: entries and exits of products and
// ingredients with and without cost and supplier, the item lookups, the refusals, a failing
// posting that leaves nothing behind, and the screen offscreen (free and for one item, the
// right, "Limpar Estoque" behind the technician code and only for the logged company).
#include "CatalogoFixture.h"

#include "core/Exceptions.h"
#include "registry/forms/uFrmMovimentoEstoque.h"
#include "registry/forms/uTelasEstoque.h"
#include "registry/uMovimentoEstoque.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace zunfo;
using namespace zunfo::registry;
using test::TestDatabase;

namespace {

// Checks manual stock movements at two levels: directly through TMovimentoEstoque, and through
// TfrmMovimentoEstoque, whose handlers are called as a user would trigger them. SetUp gives
// companies 1 and 2 a product and an ingredient each, with different stocks, so a change in the
// wrong company shows up as a wrong number. Tests then compare the item's stock and cost with the
// movement rows written beside them. Session values such as iEmp and bAlteracaoEstoque steer the
// code under test, and some tests change them midway.
class MovimentoEstoque : public test::CatalogoFixture {
protected:
    void SetUp() override {
        // The base setup has to come first: the statements below change product 1, which must
        // already exist, and fill tables emptied here.
        CatalogoFixture::SetUp();
        TestDatabase::Truncate({"movimento_estoque_composicao", "fornecedor", "tipo_justificativa"});
        // Opening the screen needs this right; one test switches it off to see the refusal.
        DadosSessao().bAlteracaoEstoque = true;
        // Starting point for the arithmetic below: product 1 has stock 10 at cost 4, ingredient 1
        // has stock 5 at cost 40. Product 2 and ingredient 2 belong to company 2 with stocks 3 and
        // 7. Of the four reasons only QUEBRA and AJUSTE qualify for stock: DESCONTO VIP has
        // another type and ANTIGO has status 0.
        TestDatabase::Exec(QStringLiteral(
            "UPDATE materiais SET sit_001 = 4, mat_016 = 10, mat_012 = 4 WHERE mat_001 = 1; "
            "INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, gtin, uni_001, sit_001, mat_016, mat_012) VALUES "
            "(2, 2, 'PIZZA OUTRA LOJA', '77', NULL, 1, 4, 3, 1); "
            "INSERT INTO composicao (id_composicao, id_empresa, descricao, valor_custo, estoque, id_unidade, id_situacao) "
            "VALUES (1, 1, 'QUEIJO MUSSARELA', 40, 5, 2, 4), (2, 2, 'QUEIJO OUTRA LOJA', 30, 7, 2, 4); "
            "INSERT INTO fornecedor (id_fornecedor, nome_fantasia, razao_social, id_empresa, tipo_pessoa) "
            "VALUES (5, 'LATICINIOS SUL', 'LATICINIOS SUL LTDA', 1, 'J'); "
            "INSERT INTO tipo_justificativa (nome, tipo, status) VALUES ('QUEBRA', 'ESTOQUE', 1), "
            "('AJUSTE', 'TODOS', 1), ('DESCONTO VIP', 'DESCONTO', 1), ('ANTIGO', 'ESTOQUE', 0)"));
    }
    // A NULL result converts to 0, so an expected 0 alone doesn't prove that a value was stored.
    static double valor(const QString& sql) { return TestDatabase::Scalar(sql).toDouble(); }
};

TEST_F(MovimentoEstoque, EntradasESaidasDeProdutoEIngrediente) {
    struct Caso {
        const char* tipo;  // "M" product, "C" ingredient
        bool entrada;
        double qtde;
        double custo;
        int fornecedor;
        const char* motivo;
        double estoque;      // stock after
        double custoItem;    // item's cost after
        double custoLinha;   // cost the movement row records
        // 0 stands for no supplier, since the query below turns NULL into 0.
        int fornecedorLinha;
    };
    // In the first case 10 + 2.5 gives 12.5 and the cost goes from 4 to 6. In the last, 5 - 2
    // gives 3, and the cost of 50 passed in is dropped: the ingredient stays at 40 and the row
    // records 0.
    const Caso casos[] = {
        {"M", true, 2.5, 6, 5, "COMPRA AVULSA", 12.5, 6, 6, 5},
        {"M", true, 1, 0, 0, "", 11, 4, 0, 0},            // no cost: the cost stays
        {"M", false, 3, 9, 5, "QUEBRA", 7, 4, 0, 0},      // an exit never carries a cost or supplier
        {"C", true, 0.75, 42, 5, "AJUSTE", 5.75, 42, 42, 5},
        {"C", false, 2, 50, 0, "", 3, 40, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + (c.entrada ? " entrada " : " saida ") + std::to_string(c.qtde));
        // Stock and cost go back to the starting values before each case, so the expected figures
        // don't build on one another, and the emptied tables let the count below be exactly one.
        TestDatabase::Exec(QStringLiteral("TRUNCATE movimentoestoque, movimento_estoque_composicao; "
                                          "UPDATE materiais SET mat_016 = 10, mat_012 = 4 WHERE mat_001 = 1; "
                                          "UPDATE composicao SET estoque = 5, valor_custo = 40 WHERE id_composicao = 1"));
        const bool ingrediente = QLatin1String(c.tipo) == QLatin1String("C");
        TMovimentoManual m;
        m.TipoItem = QString::fromLatin1(c.tipo);
        m.IdItem = 1;
        m.Entrada = c.entrada;
        m.Qtde = c.qtde;
        m.Custo = c.custo;
        m.IdFornecedor = c.fornecedor;
        m.Motivo = QString::fromUtf8(c.motivo);
        m.IdUsuario = 1;
        TMovimentoEstoque::Posta(m);
        // Holds table and condition together, so the same two queries serve both kinds with just
        // the column name swapped.
        const QString item = ingrediente ? QStringLiteral("composicao WHERE id_composicao = 1")
                                         : QStringLiteral("materiais WHERE mat_001 = 1");
        EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT %1 FROM %2").arg(ingrediente ? "estoque" : "mat_016", item)), c.estoque);
        EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT %1 FROM %2").arg(ingrediente ? "valor_custo" : "mat_012", item)),
                         c.custoItem);
        const QString tabela = ingrediente ? QStringLiteral("movimento_estoque_composicao") : QStringLiteral("movimentoestoque");
        // The two movement tables store the note differently: the product one has to go through
        // sp_byteatostr to be compared as text.
        const QString nota = ingrediente ? QStringLiteral("observacao") : QStringLiteral("sp_byteatostr(observacao)");
        // Must hold before going on, because the next query reads the movement without a WHERE.
        ASSERT_EQ(conta(tabela), 1);
        // concat_ws skips NULL arguments, so a NULL column would shorten the string and fail the
        // comparison. An empty reason must therefore come back as empty text. The casts fix the
        // decimals so that the text can be matched exactly.
        const QString linha =
            TestDatabase::Scalar(QStringLiteral("SELECT concat_ws('|', tipo_movimento, quantidade::numeric(18,3), %1, "
                                                "valor_custo::numeric(18,2), COALESCE(id_fornecedor, 0), "
                                                "posicao_estoque::numeric(18,3), id_usuario, id_empresa, "
                                                "COALESCE(id_venda, 0), nota) FROM %2")
                                     .arg(nota, tabela))
                .toString();
        // For the first case this builds "E|2.500|COMPRA AVULSA|6.00|5|12.500|1|1|0|0". The sixth
        // field is the stock after the movement, followed by user, company, sale and nota.
        EXPECT_EQ(linha, QStringLiteral("%1|%2|%3|%4|%5|%6|1|1|0|0")
                             .arg(c.entrada ? "E" : "S")
                             .arg(c.qtde, 0, 'f', 3)
                             .arg(QString::fromUtf8(c.motivo))
                             .arg(c.custoLinha, 0, 'f', 2)
                             .arg(c.fornecedorLinha)
                             .arg(c.estoque, 0, 'f', 3));
    }
    // Nothing of the other company moved.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT mat_016 FROM materiais WHERE mat_001 = 2")), 3);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT estoque FROM composicao WHERE id_composicao = 2")), 7);
}

TEST_F(MovimentoEstoque, ItemPorCodigoGtinOuId) {
    struct Caso {
        const char* tipo;
        const char* texto;
        int id;  // 0: not found
    };
    // Products are found by code or GTIN, with outer blanks ignored, while ingredients are found
    // by id. "1 OR 1=1" must find nothing: the text may neither reach the SQL as a condition nor
    // be cut down to its leading 1.
    const Caso casos[] = {
        {"M", "10", 1},  {"M", " 10 ", 1}, {"M", "7891000100103", 1}, {"M", "77", 0},  // another company's code
        {"M", "99", 0},  {"M", "", 0},     {"M", "1", 0},              // a product id is no code
        {"C", "1", 1},   {"C", "2", 0},    {"C", "QUEIJO", 0},         {"C", "1 OR 1=1", 0}, {"C", "3", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " '" + c.texto + "'");
        const auto item = TMovimentoEstoque::BuscaItem(QString::fromLatin1(c.tipo), QString::fromLatin1(c.texto));
        // No item compares as id 0, which the table uses for "not found".
        EXPECT_EQ(item ? item->Id : 0, c.id);
    }
    // The kind is given in lower case on purpose; "c" must work like "C".
    const auto queijo = TMovimentoEstoque::BuscaItem(QStringLiteral("c"), QStringLiteral("1"));
    ASSERT_TRUE(queijo);
    EXPECT_EQ(queijo->Descricao, "QUEIJO MUSSARELA");
    EXPECT_DOUBLE_EQ(queijo->Estoque, 5);
    EXPECT_DOUBLE_EQ(queijo->Custo, 40);
    // Two companies with one code: the logged company's product.
    TestDatabase::Exec(QStringLiteral("UPDATE materiais SET mat_004 = '10' WHERE mat_001 = 2"));
    // Products 1 and 2 now share code 10, so only the session's company can decide between them.
    // Switching iEmp to 2 must turn the same search into product 2.
    EXPECT_EQ(TMovimentoEstoque::BuscaItem(QStringLiteral("M"), QStringLiteral("10"))->Id, 1);
    DadosSessao().iEmp = 2;
    EXPECT_EQ(TMovimentoEstoque::BuscaItem(QStringLiteral("M"), QStringLiteral("10"))->Id, 2);
    DadosSessao().iEmp = 1;
    // Another company's code or ingredient is no item of the logged one.
    EXPECT_FALSE(TMovimentoEstoque::BuscaItem(QStringLiteral("M"), QStringLiteral("77")));
    EXPECT_FALSE(TMovimentoEstoque::BuscaItem(QStringLiteral("C"), QStringLiteral("2")));
    // With company 2 logged in, knowing the id is not enough: product 1 of company 1 isn't
    // returned, while ingredient 2, its own, is.
    DadosSessao().iEmp = 2;
    // The caller's item is read in the logged company only.
    EXPECT_FALSE(TMovimentoEstoque::LeItem(QStringLiteral("M"), 1));
    EXPECT_TRUE(TMovimentoEstoque::LeItem(QStringLiteral("C"), 2));
}

TEST_F(MovimentoEstoque, MotivosDeEstoqueAtivosPorNome) {
    // QUEBRA was inserted first, so getting AJUSTE first shows that the list is sorted by name.
    EXPECT_EQ(TMovimentoEstoque::Motivos(), (QStringList{"AJUSTE", "QUEBRA"}));
}

TEST_F(MovimentoEstoque, RecusasEFalhaNaoDeixamNada) {
    // TipoItem is left at its default, which the last part of the test relies on: that posting
    // must go to the product tables, where the trigger is.
    TMovimentoManual m;
    m.IdItem = 0;
    m.Qtde = 1;
    try {
        TMovimentoEstoque::Posta(m);
        // Reached only when Posta accepts the movement; FAIL then ends the test.
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), "Não foi informado o produto !");
    }
    // A valid item gets past the first check, so that the quantity is what gets refused, both for
    // zero and for a negative number.
    m.IdItem = 1;
    for (double q : {0.0, -2.0}) {
        m.Qtde = q;
        try {
            TMovimentoEstoque::Posta(m);
            FAIL();
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), "Quantidade inválida !");
        }
    }
    // The movement row fails after the stock was changed: the stock change is undone too.
    TestDatabase::Exec(QStringLiteral(
        "CREATE OR REPLACE FUNCTION tst_falha_movimento() RETURNS trigger LANGUAGE plpgsql AS "
        "$$ BEGIN RAISE EXCEPTION 'falha simulada'; END $$; "
        "CREATE TRIGGER tst_falha BEFORE INSERT ON movimentoestoque FOR EACH ROW EXECUTE FUNCTION tst_falha_movimento()"));
    // An applied movement of 2 would move the stock away from 10, and 9 differs from the current
    // cost of 4, so any part of the update that survived the failure would be visible.
    m.Qtde = 2;
    m.Custo = 9;
    try {
        TMovimentoEstoque::Posta(m);
        // ADD_FAILURE records the error and carries on, whereas FAIL would return from the test
        // and leave the trigger in place for later inserts.
        ADD_FAILURE();
    } catch (const Exception& e) {
        // The message must keep both parts: the prefix naming the step and the database's own
        // error text.
        EXPECT_TRUE(e.message().startsWith("[ERRO MOVIMENTAÇÃO MATERIAL] ")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("falha simulada"));
    }
    // Only the trigger is dropped. The function stays, which the CREATE OR REPLACE above allows
    // for on the next run.
    TestDatabase::Exec(QStringLiteral("DROP TRIGGER tst_falha ON movimentoestoque"));
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT mat_016 FROM materiais WHERE mat_001 = 1")), 10);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT mat_012 FROM materiais WHERE mat_001 = 1")), 4);
    EXPECT_EQ(conta(QStringLiteral("movimentoestoque")), 0);
}

// ---- the screen ----

TEST_F(MovimentoEstoque, TelaLivrePostaVariasEmSequencia) {
    // Item 0 opens the screen free, with the code box open for searching. The lower-case "m" must
    // end up as "M" in tipo_item_mov.
    TfrmMovimentoEstoque f(nullptr, 0, QStringLiteral("m"));
    f.show();
    EXPECT_EQ(f.lbTitulo->text(), "MOVIMENTO DE ESTOQUE - PRODUTO");
    EXPECT_EQ(f.lbCodigo->text(), "Código ou GTIN Produto");
    EXPECT_EQ(f.tipo_item_mov, "M");
    EXPECT_TRUE(f.rbEntrada->isChecked());
    EXPECT_DOUBLE_EQ(f.edtQtdeMov->value(), 1);
    EXPECT_TRUE(f.edtCodFornecedor->isReadOnly());
    EXPECT_EQ(f.cbMotivo->count(), 2);

    // Nothing chosen.
    f.Confirma();
    EXPECT_EQ(dialogs.LastText(), "Não foi informado o produto !");
    EXPECT_EQ(dialogs.LastTitle(), "ALERTA");

    // By GTIN; the cost box shows the current cost and the entry replaces it.
    f.edtCodigo->setText(QStringLiteral("7891000100103"));
    // SaiCodigo does the lookup for the typed code and fills id_produto, the description, the
    // current stock and the cost.
    f.SaiCodigo();
    EXPECT_EQ(f.id_produto, 1);
    EXPECT_EQ(f.lbDescricao->text(), "PIZZA CALABRESA");
    EXPECT_DOUBLE_EQ(f.edtQtdeAtual->value(), 10);
    EXPECT_DOUBLE_EQ(f.edtValorCusto->value(), 4);
    // The refused quantity must not clear the chosen item, since the next Confirma posts without a
    // new lookup.
    f.edtQtdeMov->setValue(0);
    f.Confirma();
    EXPECT_EQ(dialogs.LastText(), "Quantidade inválida !");
    f.edtQtdeMov->setValue(5);
    f.edtValorCusto->setValue(4.5);
    f.cbMotivo->setEditText(QStringLiteral("QUEBRA"));
    f.Confirma();
    EXPECT_EQ(dialogs.LastTitle(), "FINALIZADO COM SUCESSO");
    EXPECT_EQ(dialogs.LastText(), "Movimentação inserida com sucesso !");
    // 10 + 5 gives 15, and the typed 4.5 replaces the cost of 4.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT mat_016 FROM materiais WHERE mat_001 = 1")), 15);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT mat_012 FROM materiais WHERE mat_001 = 1")), 4.5);
    // Cleared for the next one, kind and direction kept.
    EXPECT_EQ(f.id_produto, 0);
    // An empty code and id 0 keep a second Confirma from posting the same item again.
    EXPECT_TRUE(f.edtCodigo->text().isEmpty());
    EXPECT_DOUBLE_EQ(f.edtQtdeMov->value(), 1);

    // An exit of an ingredient: cost and supplier are off and the cost stays.
    f.rbIngrediente->setChecked(true);
    // Changing the kind must relabel the screen at once, because the code box now expects an
    // ingredient id.
    EXPECT_EQ(f.lbTitulo->text(), "MOVIMENTO DE ESTOQUE - INGREDIENTE");
    EXPECT_EQ(f.lbCodigo->text(), "Cód. Ingrediente");
    f.rbSaida->setChecked(true);
    EXPECT_FALSE(f.edtValorCusto->isEnabled());
    EXPECT_FALSE(f.edtCodFornecedor->isEnabled());
    // A name is no ingredient id, so the lookup fails and id_produto has to stay 0.
    f.edtCodigo->setText(QStringLiteral("QUEIJO"));
    f.SaiCodigo();
    EXPECT_EQ(dialogs.LastText(), "Produto não encontrado !");
    EXPECT_EQ(f.id_produto, 0);
    f.edtCodigo->setText(QStringLiteral("1"));
    f.SaiCodigo();
    f.edtQtdeMov->setValue(1.5);
    f.Confirma();
    // 5 - 1.5 gives 3.5, while the cost remains 40 because an exit doesn't change it.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT estoque FROM composicao WHERE id_composicao = 1")), 3.5);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT valor_custo FROM composicao WHERE id_composicao = 1")), 40);
    EXPECT_EQ(conta(QStringLiteral("movimento_estoque_composicao"), QStringLiteral("tipo_movimento = 'S'")), 1);
}

TEST_F(MovimentoEstoque, TelaDeUmItemFechaAposUmMovimento) {
    {
        // A given id puts the screen in single-movement mode: the item is loaded by the
        // constructor, and the code and kind can't be changed.
        TfrmMovimentoEstoque f(nullptr, 1, QStringLiteral("C"));
        EXPECT_TRUE(f.movimento_unico);
        EXPECT_FALSE(f.edtCodigo->isEnabled());
        EXPECT_FALSE(f.rbProduto->isEnabled());
        EXPECT_TRUE(f.rbIngrediente->isChecked());
        EXPECT_EQ(f.lbTitulo->text(), "MOVIMENTO DE ESTOQUE - INGREDIENTE");
        EXPECT_EQ(f.edtCodigo->text(), "1");
        EXPECT_EQ(f.lbDescricao->text(), "QUEIJO MUSSARELA");
        // Shown first so that being hidden after Confirma means that the screen closed itself.
        f.show();
        f.edtQtdeMov->setValue(2);
        f.Confirma();
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.result(), QDialog::Accepted);
        // The direction was not touched, so this is an entry: 5 + 2 gives 7.
        EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT estoque FROM composicao WHERE id_composicao = 1")), 7);
    }
    // The other company's product, a missing one, and a user without the right: nothing opens.
    for (int id : {2, 99}) {
        // Id 2 exists but belongs to company 2, and 99 doesn't exist; both must give the same
        // message. Clearing makes sure the text comes from this round.
        dialogs.Clear();
        // The constructor shows the message and then throws EAbort, so no screen object ever
        // exists for the caller to use.
        EXPECT_THROW(TfrmMovimentoEstoque(nullptr, id, QStringLiteral("M")), EAbort);
        EXPECT_EQ(dialogs.LastText(), "Item não encontrado !");
        EXPECT_EQ(dialogs.LastTitle(), "ERRO");
    }
    // Item 0 needs no lookup, so the missing right is the only thing left that can stop the
    // screen.
    DadosSessao().bAlteracaoEstoque = false;
    dialogs.Clear();
    EXPECT_THROW(TfrmMovimentoEstoque(nullptr, 0, QStringLiteral("M")), EAbort);
    EXPECT_TRUE(dialogs.LastText().startsWith("Acesso negado")) << dialogs.LastText().toStdString();
}

TEST_F(MovimentoEstoque, LimparEstoqueComCodigoTecnicoSoDaEmpresa) {
    struct Caso {
        bool tecnico;
        int resposta;  // 0: no question expected
        const char* tipo;
        // Stocks expected afterwards for both companies, so each case also checks the three items
        // that must not change.
        double produto1, produto2, ingrediente1, ingrediente2;
    };
    // Without the technician code nothing is asked. With it, answer 2 changes nothing and 6 zeroes
    // a single kind: "M" takes product 1 from 10 to 0, "C" takes ingredient 1 from 5 to 0, and
    // company 2 keeps 3 and 7.
    const Caso casos[] = {
        {false, 0, "M", 10, 3, 5, 7},
        {true, 2, "M", 10, 3, 5, 7},
        {true, 6, "M", 0, 3, 5, 7},
        {true, 6, "C", 10, 3, 0, 7},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + (c.tecnico ? " tecnico " : " sem tecnico ") + std::to_string(c.resposta));
        // Puts back the four stocks that the previous case may have zeroed.
        TestDatabase::Exec(QStringLiteral("UPDATE materiais SET mat_016 = CASE mat_001 WHEN 1 THEN 10 ELSE 3 END; "
                                          "UPDATE composicao SET estoque = CASE id_composicao WHEN 1 THEN 5 ELSE 7 END"));
        dialogs.Clear();
        TfrmMovimentoEstoque f(nullptr, 0, QString::fromLatin1(c.tipo));
        if (QLatin1String(c.tipo) == QLatin1String("C")) f.rbIngrediente->setChecked(true);
        // Replaces the technician code check with the case's own result, so no code has to be
        // typed. It must be set before LimparEstoque, which consults it.
        f.SenhaTecnico = [&] { return c.tecnico; };
        if (c.resposta) dialogs.Answer(c.resposta);
        f.LimparEstoque();
        if (!c.tecnico) EXPECT_TRUE(dialogs.Requests().isEmpty());
        if (c.resposta) {
            // Stops here when no dialog was raised, as first() on an empty list is not allowed.
            ASSERT_GE(dialogs.Modal().size(), 1);
            // The question is read from the first modal dialog because, after a confirmed
            // clearing, LastText already holds the success message.
            EXPECT_EQ(dialogs.Modal().first().text,
                      QLatin1String(c.tipo) == QLatin1String("C")
                          ? "Deseja Limpar as Quantidades em Estoque de Todos os Ingredientes ?"
                          : "Deseja Limpar as Quantidades em Estoque de Todos os Produtos ?");
        }
        if (c.resposta == 6) EXPECT_EQ(dialogs.LastText(), "Quantidades Zeradas com sucesso !");
        EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT mat_016 FROM materiais WHERE mat_001 = 1")), c.produto1);
        EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT mat_016 FROM materiais WHERE mat_001 = 2")), c.produto2);
        EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT estoque FROM composicao WHERE id_composicao = 1")), c.ingrediente1);
        EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT estoque FROM composicao WHERE id_composicao = 2")), c.ingrediente2);
        // Clearing sets the stock directly and posts no movement, so both movement tables must
        // stay empty.
        EXPECT_EQ(conta(QStringLiteral("movimentoestoque")) + conta(QStringLiteral("movimento_estoque_composicao")), 0);
    }
}

TEST_F(MovimentoEstoque, TelasDoEstoqueRegistradasComArgumentos) {
    QMap<QString, TAbreTelaEstoque> telas;
    RegistraTelasEstoque([&](const QString& classe, TAbreTelaEstoque abre) { telas[classe] = std::move(abre); });
    // QMap returns its keys sorted, so the expected names are in alphabetical order whatever the
    // order of registration. A screen added or removed makes this comparison fail.
    EXPECT_EQ(telas.keys(), (QStringList{"TfrmConsInventario", "TfrmConsultaImportacaoNFe", "TfrmHistoricoEntradas",
                                         "TfrmImportacaoNFe", "TfrmLancamentoCompras", "TfrmMovimentoEstoque",
                                         "TfrmRelatorioEstoque"}));
    // The product editor's call: its id and kind reach the screen.
    EXPECT_THROW(telas["TfrmMovimentoEstoque"](nullptr, {99, QStringLiteral("M")}), EAbort);
    // Id 99 doesn't exist, so this message shows that the arguments arrived: with id 0 the screen
    // would have opened free and nothing would have been thrown.
    EXPECT_EQ(dialogs.LastText(), "Item não encontrado !");
}

}  // namespace
