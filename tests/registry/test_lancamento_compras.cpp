// Purchase entry over the real database: the refusals in order with nothing written, one
// entry per line, the three cost rules, the payable, a failure on the third line that leaves
// nothing, the same lines never saved twice, the settings, and the screen offscreen.
#include "CatalogoFixture.h"

#include "core/Exceptions.h"
#include "cash/uPlanoContas.h"
#include "core/uConfigIni.h"
#include "registry/forms/uFrmLancamentoCompras.h"
#include "registry/forms/uListaItensEstoque.h"
#include "registry/uLancamentoCompras.h"
#include "support/TestHome.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using namespace zunfo;
using namespace zunfo::registry;
using test::TestDatabase;

namespace {

// Holds a small catalogue and a purchase that passes every check, so each test changes just the
// detail it is about. The helpers read stock, cost and row counts straight from the database, not
// from the object under test.
class LancamentoCompras : public test::CatalogoFixture {
protected:
    void SetUp() override {
        CatalogoFixture::SetUp();
        // Emptied first because the inserts below use fixed ids, and because the tests count the
        // rows of these tables.
        TestDatabase::Truncate({"movimento_estoque_composicao", "fornecedor", "cpagar", "conta"});
        // Product 1 starts with stock 10 and cost 4, product 2 with zero in both, and the
        // ingredient with stock 5 and cost 40. Product 3 has mtp_001 at 0 and product 4 belongs to
        // company 2, so neither may be offered. Account 7 has the code 2.1.01 that a purchase uses
        // when no other is configured.
        TestDatabase::Exec(QStringLiteral(
            "UPDATE materiais SET sit_001 = 4, mtp_001 = 1, mat_016 = 10, mat_012 = 4 WHERE mat_001 = 1; "
            "INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, uni_001, sit_001, mtp_001, mat_016, mat_012) VALUES "
            "(2, 1, 'REFRIGERANTE LATA', '20', 1, 4, 1, 0, 0), (3, 1, 'TAXA DE SERVICO', '30', 1, 4, 0, 0, 0), "
            "(4, 2, 'OUTRA LOJA', '40', 1, 4, 1, 0, 0); "
            "INSERT INTO composicao (id_composicao, id_empresa, descricao, valor_custo, estoque, id_unidade, id_situacao) "
            "VALUES (1, 1, 'QUEIJO MUSSARELA', 40, 5, 2, 4); "
            "INSERT INTO fornecedor (id_fornecedor, nome_fantasia, razao_social, id_empresa, tipo_pessoa) "
            "VALUES (5, 'DISTRIBUIDORA BOA', 'DISTRIBUIDORA BOA LTDA', 1, 'J'); "
            "INSERT INTO conta (id_conta, id_empresa, descricao, nivel, codigo_conta) VALUES "
            "(1, 1, 'DESPESAS', 1, '2'), (7, 1, 'FORNECEDORES', 3, '2.1.01')"));
    }
    // A missing row or a null reads as 0 here, so an expected 0 does not prove that the row
    // exists.
    static double valor(const QString& sql) { return TestDatabase::Scalar(sql).toDouble(); }
    // Takes the item from the list the program itself offers. Type and id are both needed, since
    // product 1 and ingredient 1 share the id. A function that returns a value cannot use ASSERT,
    // so a missing item records a failure and an empty item goes back.
    static TItemCompra item(const QString& tipo, int id) {
        for (const TItemCompra& i : TLancamentoCompras::ItensCompra())
            if (i.Tipo == tipo && i.Id == id) return i;
        ADD_FAILURE() << "no item " << tipo.toStdString() << id;
        return {};
    }
    // A purchase that passes every check: two products and an ingredient.
    TLancamentoCompras compra() {
        TLancamentoCompras c;
        // Called before the rest, because Novo empties the lines.
        c.Novo(QDate(2026, 3, 2));
        c.IdFornecedor = 5;
        c.NomeFornecedor = QStringLiteral("DISTRIBUIDORA BOA");
        // Differs on purpose from the sum of the lines, 2 x 6 + 1.5 x 44 + 12 x 3.5 = 120.00. The
        // typed total is what the payable must carry, and the difference does not block saving.
        c.Total = 123.45;
        c.Numero = QStringLiteral("4711");
        c.Vencimento = QDate(2026, 4, 1);
        c.IdUsuario = 1;
        // AdicionaLinha returns the refusal text, or nothing when the line was accepted, so false
        // means success.
        EXPECT_FALSE(c.AdicionaLinha(item("Produto", 1), "PIZZA CALABRESA", "UN", 2, 6));
        EXPECT_FALSE(c.AdicionaLinha(item("Ingrediente", 1), "QUEIJO MUSSARELA", "KG", 1.5, 44));
        EXPECT_FALSE(c.AdicionaLinha(item("Produto", 2), "REFRIGERANTE LATA", "UN", 12, 3.5));
        return c;
    }
    // Products and ingredients post to separate movement tables. Counts cannot be negative, so a
    // sum of 0 means that all three tables are empty.
    int escritas() const {
        return conta(QStringLiteral("movimentoestoque")) + conta(QStringLiteral("movimento_estoque_composicao")) +
               conta(QStringLiteral("cpagar"));
    }
    // Packs stock and cost into one number: 10 + 4 x 1000 = 4010 for the pizza and 5 + 40 x 1000 =
    // 40005 for the cheese. A change in either one breaks the equality, and whole numbers this
    // small compare exactly as doubles.
    bool intacto() const {
        return valor(QStringLiteral("SELECT mat_016 + mat_012 * 1000 FROM materiais WHERE mat_001 = 1")) == 4010 &&
               valor(QStringLiteral("SELECT estoque + valor_custo * 1000 FROM composicao WHERE id_composicao = 1")) == 40005;
    }
    // A member, so each test gets its own home before SetUp runs, and the Config.ini written by
    // one test is not read by the next.
    test::TestHome home;
};

TEST_F(LancamentoCompras, ListaDeItensSoComControleDeEstoqueDaEmpresa) {
    QStringList itens;
    for (const TItemCompra& i : TLancamentoCompras::ItensCompra())
        itens << QStringLiteral("%1 %2 %3 %4").arg(i.Letra()).arg(i.Id).arg(i.Descricao, i.Und);
    // Products come before ingredients. The service fee without stock control and the product of
    // the other company are absent.
    EXPECT_EQ(itens, (QStringList{"P 1 PIZZA CALABRESA UN", "P 2 REFRIGERANTE LATA UN", "I 1 QUEIJO MUSSARELA KG"}));
}

TEST_F(LancamentoCompras, RecusasDaLinhaEmOrdem) {
    struct Caso {
        const char* descricao;
        double qtde, unitario;
        bool item;
        const char* texto;
    };
    // Some cases break several rules at once, so the text shows which check runs first: a blank
    // description wins over a zero quantity, and the quantity over the unit value. In the fifth
    // case both numbers are positive, but 0.001 x 0.001 = 0.000001 is nothing in cents. The last
    // has valid numbers and lacks only the chosen item.
    const Caso casos[] = {
        {" ", 0, 0, true, "Informe o Produto ou Ingrediente !"},
        {"PIZZA", 0, 0, true, "Informe a Qtde comprada !"},
        {"PIZZA", -1, 5, true, "Informe a Qtde comprada !"},
        {"PIZZA", 1, 0, true, "Informe o Valor Unitário !"},
        {"PIZZA", 0.001, 0.001, true, "Não foi possível calcular o Valor Total !"},
        {"PIZZA", 1, 5, false, "Não existe um Item selecionado !"},
    };
    // The same purchase takes all the refusals, so one look after the loop shows that none of them
    // left a line.
    TLancamentoCompras c;
    c.Novo(QDate(2026, 1, 1));
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.texto);
        // nullopt stands for text typed without choosing an entry from the list.
        const auto r = c.AdicionaLinha(k.item ? std::optional(item("Produto", 1)) : std::nullopt,
                                       QString::fromUtf8(k.descricao), "UN", k.qtde, k.unitario);
        // Fatal, because the next line dereferences the result.
        ASSERT_TRUE(r);
        EXPECT_EQ(*r, QString::fromUtf8(k.texto));
    }
    EXPECT_TRUE(c.Linhas().isEmpty());
    // The accepted line stores the letter P where the item says "Produto", and its total is 3 x
    // 2.5 = 7.5.
    EXPECT_FALSE(c.AdicionaLinha(item("Produto", 1), "PIZZA CALABRESA", "UN", 3, 2.5));
    ASSERT_EQ(c.Linhas().size(), 1);
    EXPECT_EQ(c.Linhas()[0].Tipo, "P");
    EXPECT_DOUBLE_EQ(c.Linhas()[0].ValorTotal, 7.5);
}

TEST_F(LancamentoCompras, RecusasDaGravacaoEmOrdemNadaEscrito) {
    struct Caso {
        std::function<void(TLancamentoCompras&)> altera;
        const char* texto;
    };
    // Each case spoils a valid purchase. The first two break two rules, which fixes supplier
    // before total and total before number. 99999999999 is all digits but does not fit a 32-bit
    // integer. The last two call Novo to drop the lines and fill the header again; Novo keeps
    // Config, so the emptied account survives it and is reported before the missing items.
    const Caso casos[] = {
        {[](TLancamentoCompras& c) { c.IdFornecedor = 0; c.Total = 0; }, "Informe o Fornecedor !"},
        {[](TLancamentoCompras& c) { c.Total = 0; c.Numero.clear(); }, "Informe o Valor Total da Compra !"},
        {[](TLancamentoCompras& c) { c.Numero = QStringLiteral("  "); }, "Informe o Número da NFe/Pedido !"},
        {[](TLancamentoCompras& c) { c.Numero = QStringLiteral("12A"); }, "Informe um número inteiro no campo Nº NF-e/Pedido !"},
        {[](TLancamentoCompras& c) { c.Numero = QStringLiteral("1.5"); }, "Informe um número inteiro no campo Nº NF-e/Pedido !"},
        {[](TLancamentoCompras& c) { c.Numero = QStringLiteral("99999999999"); },
         "Informe um número inteiro no campo Nº NF-e/Pedido !"},
        {[](TLancamentoCompras& c) { c.Config.PlanoConta.clear(); c.Novo(QDate()); c.IdFornecedor = 5; c.Total = 1;
                                     c.Numero = "1"; },
         "Informe o Código do Plano de Contas !"},
        {[](TLancamentoCompras& c) { c.Novo(QDate()); c.IdFornecedor = 5; c.Total = 1; c.Numero = "1"; },
         "Não existem itens !"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.texto);
        // A new purchase per case, so one change does not reach the next.
        TLancamentoCompras c = compra();
        k.altera(c);
        try {
            c.Grava();
            ADD_FAILURE() << "saved";
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(k.texto));
        }
        // Three separate proofs that the refusal came before any write: no rows, the same stock
        // and cost, and no settings file.
        EXPECT_EQ(escritas(), 0);
        EXPECT_TRUE(intacto());
        EXPECT_FALSE(QFile::exists(home.File(QStringLiteral("Config.ini"))));  // not even the settings
    }
    // Without the payable the account may be empty.
    TLancamentoCompras c = compra();
    // With the payable switched off, the account check no longer applies, though the same empty
    // account was refused above.
    c.Config.CadastrarDespesa = false;
    c.Config.PlanoConta.clear();
    c.Grava();
    EXPECT_EQ(conta(QStringLiteral("cpagar")), 0);
    // Two and not three, because the ingredient's movement goes to its own table.
    EXPECT_EQ(conta(QStringLiteral("movimentoestoque")), 2);
}

TEST_F(LancamentoCompras, UmaEntradaPorLinhaRegrasDeCustoEDespesa) {
    struct Caso {
        int regra;
        double custoPizza, custoQueijo, custoRefri;  // after: 4 then 6, 40 then 44, 0 then 3.5
    };
    // Rule 0 is the plain average of old and new cost, (4 + 6) / 2 = 5 and (40 + 44) / 2 = 42, not
    // weighted by stock, which would give about 4.33 for the pizza. A cost of 0 is not averaged,
    // so the drink gets 3.5 and not 1.75. Rule 1 takes the new cost and rule 2 leaves the old one,
    // even when it is 0.
    const Caso casos[] = {{0, 5, 42, 3.5}, {1, 6, 44, 3.5}, {2, 4, 40, 0}};  // no cost before: the new one
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.regra);
        // Each round starts again from the same stock and cost; otherwise the averages would build
        // on the previous rule's result.
        TestDatabase::Exec(QStringLiteral(
            "TRUNCATE movimentoestoque, movimento_estoque_composicao, cpagar; "
            "UPDATE materiais SET mat_016 = CASE mat_001 WHEN 1 THEN 10 ELSE 0 END, "
            "mat_012 = CASE mat_001 WHEN 1 THEN 4 ELSE 0 END; "
            "UPDATE composicao SET estoque = 5, valor_custo = 40"));
        TLancamentoCompras c = compra();
        c.Config.CalculoCusto = k.regra;
        c.Grava();
        EXPECT_TRUE(c.Gravado());
        EXPECT_DOUBLE_EQ(valor("SELECT mat_012 FROM materiais WHERE mat_001 = 1"), k.custoPizza);
        EXPECT_DOUBLE_EQ(valor("SELECT valor_custo FROM composicao WHERE id_composicao = 1"), k.custoQueijo);
        EXPECT_DOUBLE_EQ(valor("SELECT mat_012 FROM materiais WHERE mat_001 = 2"), k.custoRefri);
        // Stock rises by the bought quantity under every rule: 10 + 2 = 12, 0 + 12 = 12 and, for
        // the cheese, 5 + 1.5 = 6.5.
        EXPECT_DOUBLE_EQ(valor("SELECT mat_016 FROM materiais WHERE mat_001 = 1"), 12);
        EXPECT_DOUBLE_EQ(valor("SELECT mat_016 FROM materiais WHERE mat_001 = 2"), 12);
        EXPECT_DOUBLE_EQ(valor("SELECT estoque FROM composicao WHERE id_composicao = 1"), 6.5);
        // The movement rows keep the typed unit values whatever the rule.
        EXPECT_EQ(TestDatabase::Scalar(
                      "SELECT string_agg(concat_ws('|', id_material, tipo_movimento, quantidade::numeric(18,3), "
                      "valor_custo::numeric(18,2), nota, id_fornecedor, sp_byteatostr(observacao), id_empresa), ';' "
                      "ORDER BY id) FROM movimentoestoque")
                      .toString(),
                  "1|E|2.000|6.00|4711|5|COMPRA: 4711|1;2|E|12.000|3.50|4711|5|COMPRA: 4711|1");
        // The ingredient has one row of its own with the same note, supplier and remark. The
        // remark is read directly here, while the product table needs sp_byteatostr for it.
        EXPECT_EQ(TestDatabase::Scalar("SELECT concat_ws('|', id_composicao, tipo_movimento, quantidade::numeric(18,3), "
                                       "valor_custo::numeric(18,2), nota, id_fornecedor, observacao) "
                                       "FROM movimento_estoque_composicao")
                      .toString(),
                  "1|E|1.500|44.00|4711|5|COMPRA: 4711");
        // Both amounts carry the typed 123.45, not the 120.00 of the lines. Account 7 was found
        // from the configured code 2.1.01, and the document is the note number followed by the
        // instalment, 4711/1.
        EXPECT_EQ(TestDatabase::Scalar(
                      "SELECT concat_ws('|', id_empresa, id_fornecedor, id_conta, nota, descricao, valor_nota::numeric(18,2), "
                      "valor::numeric(18,2), data_vencimento, documento, id_situacao, especie, parcela_nota, "
                      "valor_desconto::numeric(18,2), valor_acrescimo::numeric(18,2), id_usuario, data IS NOT NULL) "
                      "FROM cpagar")
                      .toString()
                      .toStdString(),
                  "1|5|7|4711|COMPRA DISTRIBUIDORA BOA|123.45|123.45|2026-04-01|4711/1|4|0|1|0.00|0.00|1|t");
    }
    // The settings were written.
    EXPECT_EQ(TConfigIni::LeInteger("LANCAMENTO_ESTOQUE", "CALCULO_CUSTO", -1), 2);
    // The fallback values passed here differ from the expected ones, so a key that was never
    // written fails instead of passing by its default. The cost rule read above is the one from
    // the last round, 2.
    EXPECT_EQ(TConfigIni::LeString("LANCAMENTO_ESTOQUE", "PLANO_CONTA", ""), "2.1.01");
    EXPECT_TRUE(TConfigIni::LeBoolean("LANCAMENTO_ESTOQUE", "CADASTRAR_DESPESA", false));
}

TEST_F(LancamentoCompras, FalhaNaTerceiraLinhaNaoDeixaNada) {
    // The trigger rejects product 2, the third line, so the first two lines have already been
    // accepted when the save fails. It watches only the product movements; the ingredient's table
    // is not affected.
    TestDatabase::Exec(QStringLiteral(
        "CREATE OR REPLACE FUNCTION tst_falha_compra() RETURNS trigger LANGUAGE plpgsql AS "
        "$$ BEGIN IF NEW.id_material = 2 THEN RAISE EXCEPTION 'falha na terceira linha'; END IF; RETURN NEW; END $$; "
        "CREATE TRIGGER tst_falha BEFORE INSERT ON movimentoestoque FOR EACH ROW EXECUTE FUNCTION tst_falha_compra()"));
    TLancamentoCompras c = compra();
    try {
        c.Grava();
        ADD_FAILURE() << "saved";
    } catch (const Exception& e) {
        // Only a part is compared, because the database surrounds the raised text with its own.
        EXPECT_TRUE(e.message().contains("falha na terceira linha")) << e.message().toStdString();
    }
    // Dropped before the next saves, so the following failure can come only from the payable.
    TestDatabase::Exec(QStringLiteral("DROP TRIGGER tst_falha ON movimentoestoque"));
    // A failed save must not mark the purchase as saved, since the same object with its lines is
    // used again below.
    EXPECT_FALSE(c.Gravado());
    EXPECT_EQ(escritas(), 0);
    EXPECT_TRUE(intacto());
    // A payable that fails (an account code without account) undoes the lines too.
    c.Config.PlanoConta = QStringLiteral("9.9.99");
    // All three lines can be posted now, and still none may remain: lines and payable stand or
    // fall together.
    EXPECT_THROW(c.Grava(), Exception);
    EXPECT_EQ(escritas(), 0);
    EXPECT_TRUE(intacto());
    // Mended, it saves once; the same lines are refused afterwards.
    c.Config.PlanoConta = QStringLiteral("2.1.01");
    c.Grava();
    EXPECT_EQ(conta(QStringLiteral("movimentoestoque")), 2);
    // The second save throws, and the counts below stay at two movements and one payable.
    EXPECT_THROW(c.Grava(), Exception);
    // True means that a refusal text came back: a saved purchase takes no more lines.
    EXPECT_TRUE(c.AdicionaLinha(item("Produto", 1), "PIZZA CALABRESA", "UN", 1, 1));
    EXPECT_EQ(conta(QStringLiteral("movimentoestoque")), 2);
    EXPECT_EQ(conta(QStringLiteral("cpagar")), 1);
    // Novo is the way out of the saved state: it drops the lines and opens the object for another
    // purchase.
    c.Novo(QDate(2026, 5, 1));
    EXPECT_TRUE(c.Linhas().isEmpty());
    EXPECT_FALSE(c.Gravado());
}

// A new establishment without internet: the chart that ships with the program, or one account
// made by hand on an empty chart, and the purchase posts its payable to it.
TEST_F(LancamentoCompras, SemInternetOPlanoDoProgramaOuUmaContaFeitaAMaoRecebemADespesa) {
    struct Caso {
        const char* nome;
        bool planoDoPrograma;
        // Both ways must end in the same code, so the purchase needs no special setting for a
        // chart made by hand.
        const char* codigo;
    } casos[] = {{"plano do programa", true, "2.1.01"}, {"conta feita a mão", false, "2.1.01"}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Removes the accounts inserted by SetUp, so the payable can only find an account created
        // in this round.
        TestDatabase::Exec(QStringLiteral("TRUNCATE movimentoestoque, movimento_estoque_composicao, cpagar, conta, conta_dre"));
        if (k.planoDoPrograma) {
            doImportaPlanoContasDoPrograma();
        } else {
            TContaSintetica s;
            // The order matters: the parent is saved first because its returned id becomes IdPai,
            // and the child's number is asked for under that id. On an empty chart the first
            // parent of type D and its first child give 2.1.01.
            s.TipoConta = QStringLiteral("D");
            s.Numero = ProximoNumeroSintetica(s.TipoConta);
            s.Descricao = QStringLiteral("compras");
            TContaAnalitica a;
            a.TipoConta = QStringLiteral("D");
            a.IdPai = doGravaContaSintetica(s);
            a.Numero = QString::number(ProximoNumeroAnalitica(a.IdPai));
            a.Descricao = QStringLiteral("MERCADORIAS");
            doGravaContaAnalitica(a);
        }
        TLancamentoCompras c = compra();
        c.Config.PlanoConta = QString::fromLatin1(k.codigo);
        c.Grava();
        // The join goes through the account id stored in the payable, so it shows that the code
        // led to a real level 3 account.
        EXPECT_EQ(TestDatabase::Scalar(QStringLiteral(
                                           "SELECT concat_ws('|', c.codigo_conta, c.nivel, p.id_empresa, "
                                           "p.valor::numeric(18,2), p.id_situacao) FROM cpagar p "
                                           "JOIN conta c ON c.id_conta = p.id_conta"))
                      .toString(),
                  QString::fromLatin1(k.codigo) + QStringLiteral("|3|1|123.45|4"));
        EXPECT_EQ(conta(QStringLiteral("movimentoestoque")), 2);
    }
}

TEST_F(LancamentoCompras, TelaLancaTravaENovoLancamento) {
    // Written before the form is built, because the form reads its settings then. Only the cost
    // rule is stored; the account and the expense box checked below come from the defaults.
    TConfigIni::GravaInteger("LANCAMENTO_ESTOQUE", "CALCULO_CUSTO", 1);
    TfrmLancamentoCompras f(nullptr);
    f.show();
    EXPECT_TRUE(f.rbSubstituir->isChecked());
    EXPECT_EQ(f.edtPlanoConta->text(), "2.1.01");
    EXPECT_EQ(f.lbDescricaoConta->text(), "FORNECEDORES");
    EXPECT_TRUE(f.chkCadastrarDespesa->isChecked());
    // Nothing can be entered or saved until a new entry is started.
    EXPECT_FALSE(f.pnEntrada->isEnabled());
    EXPECT_FALSE(f.btnGravar->isEnabled());
    EXPECT_TRUE(f.lbSemItens->isVisible());

    f.NovoLancamento();
    EXPECT_TRUE(f.pnEntrada->isEnabled());
    EXPECT_FALSE(f.btnNovo->isEnabled());
    EXPECT_TRUE(f.btnGravar->isEnabled());

    // Typed without taking an entry: refused.
    f.edtBusca->setText(QStringLiteral("QUEIJO"));
    f.edtQtde->setValue(2);
    f.edtValorUnitario->setValue(41);
    f.AdicionaItem();
    EXPECT_EQ(dialogs.LastText(), "Não existe um Item selecionado !");
    // Filtered and taken from the list.
    f.FiltraItens(QStringLiteral("queijo"));
    // isVisibleTo asks whether the list would show with the form, whatever the state of the window
    // itself.
    ASSERT_TRUE(f.lstItens->isVisibleTo(&f));
    EXPECT_EQ(f.lstItens->rowCount(), 1);
    // Takes the entry found by the filter and fills in description and unit. The labels change
    // with the kind of item: here an ingredient, further down a product with "Qtde para Venda".
    f.AutoCompletarProduto();
    EXPECT_EQ(f.edtBusca->text(), "QUEIJO MUSSARELA");
    EXPECT_EQ(f.edtUnd->text(), "KG");
    EXPECT_EQ(f.lbQtde->text(), "Qtde em Estoque");
    EXPECT_EQ(f.lbValorUnitario->text(), "Vl. Unit. (Kg, Lt ou Und)");
    f.edtQtde->setValue(2);
    f.edtValorUnitario->setValue(41);
    // The total follows the two fields by itself, 2 x 41 = 82, before the line is added.
    EXPECT_DOUBLE_EQ(f.edtValorTotal->value(), 82);
    f.AdicionaItem();
    EXPECT_EQ(f.grdItens->rowCount(), 1);
    EXPECT_EQ(f.grdItens->item(0, 0)->text(), "I");
    EXPECT_EQ(f.lbTotalItens->text(), "82,00");
    EXPECT_TRUE(f.edtBusca->text().isEmpty());
    f.FiltraItens(QStringLiteral("PIZZA"));
    f.AutoCompletarProduto();
    EXPECT_EQ(f.lbQtde->text(), "Qtde para Venda");
    f.edtQtde->setValue(1);
    f.edtValorUnitario->setValue(8);
    f.AdicionaItem();
    // One line removed after its question.
    dialogs.Answer(6);
    // The index counts from 0, so this removes the pizza and leaves the cheese. The answer has to
    // be queued before the call, which asks first.
    f.ExcluiItem(1);
    EXPECT_EQ(f.grdItens->rowCount(), 1);

    f.edtFornecedor->setText(QStringLiteral("5"));
    // Stands for leaving the field: the typed code is looked up then and the name shown.
    f.SaiFornecedor();
    EXPECT_EQ(f.lbFornecedor->text(), "DISTRIBUIDORA BOA");
    f.edtTotalCompra->setValue(82);
    f.edtNumero->setText(QStringLiteral("X1"));
    dialogs.Answer(6);
    f.GravarEntrada();
    EXPECT_EQ(dialogs.LastText(), "Informe um número inteiro no campo Nº NF-e/Pedido !");
    EXPECT_EQ(escritas(), 0);
    // The refusal kept the lines and the header, so correcting the number is enough to save.
    f.edtNumero->setText(QStringLiteral("900"));
    dialogs.Answer(6);
    f.GravarEntrada();
    EXPECT_EQ(dialogs.LastTitle(), "AVISO DO SISTEMA");
    EXPECT_EQ(dialogs.LastText(), "Lançamento gravado com sucesso !");
    // 41 and not the average of 40.5, which shows that the rule stored before the form opened was
    // the one applied.
    EXPECT_DOUBLE_EQ(valor("SELECT valor_custo FROM composicao WHERE id_composicao = 1"), 41);
    EXPECT_EQ(conta(QStringLiteral("cpagar"), QStringLiteral("documento = '900/1'")), 1);
    // Locked: the lines stay, nothing can be added, removed or saved again.
    EXPECT_EQ(f.grdItens->rowCount(), 1);
    EXPECT_FALSE(f.pnEntrada->isEnabled());
    EXPECT_FALSE(f.btnGravar->isEnabled());
    EXPECT_FALSE(f.grdItens->cellWidget(0, 6)->isEnabled());
    EXPECT_TRUE(f.btnNovo->isEnabled());
    // Called directly, past the disabled buttons, so the lock has to hold in the methods as well
    // and not just on the screen.
    f.GravarEntrada();
    f.AdicionaItem();
    EXPECT_FALSE(f.btnGravar->isEnabled());
    EXPECT_EQ(conta(QStringLiteral("movimento_estoque_composicao")), 1);
    // Only starting a new entry empties the grid and the number; after saving, the lines had
    // stayed on view.
    f.NovoLancamento();
    EXPECT_EQ(f.grdItens->rowCount(), 0);
    EXPECT_TRUE(f.edtNumero->text().isEmpty());
}

}  // namespace
