// The ingredient, optional, technical-sheet and order-step screens offscreen, by their
// controls' names, over the real database: the product's sheet tab (a line replaced, the
// product itself refused, a new product unsaved), the printed cost sheet read back from its
// PDF, the proportion calculator, "Limpar Estoque" behind the technician code, an optional's
// save with categories and its duplication, and the step editor keeping a new step's options.
#include "CatalogoFixture.h"

#include "core/Exceptions.h"
#include "core/uPaths.h"
#include "platform/report/uRelatorio.h"
#include "registry/forms/uComposicaoForms.h"
#include "registry/forms/uDetalheProduto.h"
#include "registry/forms/uEtapaForms.h"
#include "registry/forms/uFichaTecnicaForms.h"
#include "registry/forms/uOpcionalForms.h"
#include "registry/uCadastroEtapa.h"
#include "registry/uFichaCustoComposicao.h"
#include "ui/uQueryTela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace zunfo;
using namespace zunfo::registry;
using test::TestDatabase;

namespace {

// Adds ingredients and a second product to the catalogue and points ZUNFO_HOME at a temporary
// folder. The costs expected in the tests follow from this data: cheese 40, sauce 8, and the ready
// dough 1.5 + 0.5 = 2.
class TelasFichas : public test::CatalogoFixture {
protected:
    void SetUp() override {
        CatalogoFixture::SetUp();
        ASSERT_TRUE(home.isValid());
        // The variable belongs to the whole process. Paths::Reset follows the change so that paths
        // worked out under the previous home are not used.
        qputenv("ZUNFO_HOME", home.path().toUtf8());
        Paths::Reset();
        // Several tests count whole tables or expect particular ids, so rows left by an earlier
        // test would break them.
        TestDatabase::Truncate({"opcional", "opcionais_composicao", "opcional_categoria", "etapa", "etapa_opcoes",
                                "etapa_produtos", "movimento_estoque_composicao"});
        // Two ingredients of company 1, one with stock 5 and one already at zero, and a third of
        // company 2 that the stock clearing must leave alone.
        TestDatabase::Exec(QStringLiteral(
            "INSERT INTO composicao (id_composicao, id_empresa, descricao, valor_custo, estoque, id_unidade, id_situacao) "
            "VALUES (1, 1, 'QUEIJO MUSSARELA', 40, 5, 2, 4), (2, 1, 'MOLHO DE TOMATE', 8, 0, 2, 4), "
            "(3, 2, 'OUTRA LOJA', 1, 9, 2, 4)"));
        // The printed sheet shows these values again: fixed cost 2,00, sale price 30,00, profit
        // 150,00 and 12 minutes. mat_012 is also added to the ingredient cost to give the
        // product's total.
        TestDatabase::Exec(QStringLiteral(
            "UPDATE materiais SET mat_012 = 2, mat_018 = 150, mat_008 = 30, modo_preparo = 'Abrir a massa e assar 8 min.', "
            "tempo_producao = 12, sit_001 = 4 WHERE mat_001 = 1"));
        // As a component this product costs 1.5 + 0.5 = 2,00 a unit, its ingredient cost plus its
        // fixed cost.
        TestDatabase::Exec(QStringLiteral("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, mat_006, mat_012, uni_001, "
                                          "sit_001) VALUES (2, 1, 'MASSA PRONTA', '20', 1.5, 0.5, 1, 4)"));
    }
    // The variable is removed while the temporary folder still exists: home is a member and is
    // only deleted with the fixture, after TearDown.
    void TearDown() override {
        qunsetenv("ZUNFO_HOME");
        Paths::Reset();
        CatalogoFixture::TearDown();
    }
    static double valor(const QString& sql) { return TestDatabase::Scalar(sql).toDouble(); }
    QTemporaryDir home;
};

TEST_F(TelasFichas, AbaFichaTecnicaDoProduto) {
    TfrmDetalheProduto f(nullptr, 1);
    f.show();
    auto* ficha = f.findChild<TfmeFichaTecnica*>(QStringLiteral("fmeFichaTecnica"));
    ASSERT_TRUE(ficha);
    // The hook answers the question of the line's type: "I" for an ingredient, "P" for a product
    // used as a component.
    ficha->EscolheTipo = [] { return QStringLiteral("I"); };
    // An ingredient typed by code, then again with another quantity: one line.
    for (double q : {0.5, 0.25}) {
        ficha->edCodItemBusca->setText(QStringLiteral("1"));
        ficha->SaidaCodigo();
        EXPECT_EQ(ficha->lbDescricaoItem->text(), "QUEIJO MUSSARELA");
        ficha->edQuantidade->setValue(q);
        ficha->btInserirItem->click();
        ficha->EscolheTipo = [] { return QStringLiteral("I"); };
    }
    // The second entry replaces the quantity. Two lines, or a sum of 0.75, would be wrong.
    EXPECT_EQ(conta(QStringLiteral("materiais_composicao")), 1);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT quantidade FROM materiais_composicao")), 0.25);
    // 0.25 x 40 = 10 for the ingredients, and the fixed cost of 2 brings the total to 12.
    EXPECT_DOUBLE_EQ(f.edCustoIngrediente->value(), 10) << "the editor's ingredient cost follows the sheet";
    EXPECT_DOUBLE_EQ(f.edCustoTotal->value(), 12);

    // The product itself refused; a component product accepted through the lookup.
    ficha->EscolheTipo = [] { return QStringLiteral("P"); };
    // The lookup returns 1, the product being edited. The refusal is expected when the line is
    // inserted, after the search has run.
    ficha->BuscaRegistro = [](const QString&) { return std::optional<int>(1); };
    ficha->PesquisaItem();
    ficha->btInserirItem->click();
    EXPECT_EQ(dialogs.LastText(), QString::fromUtf8("Não é possível inserir o próprio PRODUTO em sua ficha técnica !"));
    ficha->BuscaRegistro = [](const QString&) { return std::optional<int>(2); };
    ficha->PesquisaItem();
    EXPECT_EQ(ficha->lbDescricaoItem->text(), "MASSA PRONTA");
    // No quantity is set for this line and it counts as one unit: 10 + 1 x 2 = 12,00 for the
    // sheet.
    ficha->btInserirItem->click();
    ASSERT_EQ(ficha->tbComposicao->rowCount(), 2);
    EXPECT_EQ(ficha->tbComposicao->item(0, 0)->text(), "I");
    EXPECT_EQ(ficha->tbComposicao->item(1, 0)->text(), "P");
    EXPECT_EQ(ficha->lbTotal->text(), "12,00");
    EXPECT_DOUBLE_EQ(f.edCustoIngrediente->value(), 12);

    // A code that does not exist.
    ficha->EscolheTipo = [] { return QStringLiteral("I"); };
    ficha->edCodItemBusca->setText(QStringLiteral("3"));  // another company's? It exists: by id only
    ficha->edCodItemBusca->setText(QStringLiteral("77"));
    // An unknown code shows the message, empties the field and aborts, so no item stays selected
    // under a code that does not exist.
    EXPECT_THROW(ficha->SaidaCodigo(), EAbort);
    EXPECT_EQ(dialogs.LastText(), QString::fromUtf8("Item não encontrado !"));
    EXPECT_TRUE(ficha->edCodItemBusca->text().isEmpty());

    // Deleting a line asks first; "no" keeps it.
    dialogs.Answer(2);
    // Row 0 is the cheese, as the ingredient line is listed ahead of the product line. Once it is
    // deleted only the dough's 2,00 remains.
    ficha->ExcluiLinha(0);
    EXPECT_EQ(conta(QStringLiteral("materiais_composicao")), 2);
    dialogs.Answer(6);
    ficha->ExcluiLinha(0);
    EXPECT_EQ(conta(QStringLiteral("materiais_composicao")), 1);
    EXPECT_DOUBLE_EQ(f.edCustoIngrediente->value(), 2);

    f.btSalvar->click();
    // Saving stores the recalculated ingredient cost in mat_006 and leaves the sale price as it
    // was.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT mat_006 FROM materiais WHERE mat_001 = 1")), 2) << textos().toStdString();
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT mat_008 FROM materiais WHERE mat_001 = 1")), 30) << "price untouched";
}

// "Participação" is each line's share of the ingredient cost, shown while editing and still
// there when the editor is back in browse, saved or cancelled.
TEST_F(TelasFichas, ParticipacaoDasLinhasFicaDepoisDeSalvar) {
    for (const bool salva : {true, false}) {
        SCOPED_TRACE(salva ? "Salvar" : "Cancelar");
        // Lines go into the table when they are inserted, before the product is saved, so those of
        // the first pass must be removed for the second to start with an empty sheet.
        TestDatabase::Exec("DELETE FROM materiais_composicao");
        TfrmDetalheProduto f(nullptr, 1);
        f.show();
        auto* ficha = f.findChild<TfmeFichaTecnica*>(QStringLiteral("fmeFichaTecnica"));
        ASSERT_TRUE(ficha);
        ficha->EscolheTipo = [] { return QStringLiteral("I"); };
        ficha->edCodItemBusca->setText(QStringLiteral("1"));
        ficha->SaidaCodigo();
        ficha->edQuantidade->setValue(0.25);
        ficha->btInserirItem->click();
        ficha->EscolheTipo = [] { return QStringLiteral("P"); };
        ficha->BuscaRegistro = [](const QString&) { return std::optional<int>(2); };
        ficha->PesquisaItem();
        ficha->btInserirItem->click();
        ASSERT_EQ(ficha->tbComposicao->rowCount(), 2);
        // Reads the share from the progress bar set as the cell widget of column 7. A missing bar
        // yields a readable marker instead of a null pointer access, so the failure shows which
        // line lost it.
        const auto participacoes = [&] {
            QStringList r;
            for (int i = 0; i < ficha->tbComposicao->rowCount(); ++i) {
                auto* barra = qobject_cast<QProgressBar*>(ficha->tbComposicao->cellWidget(i, 7));
                r << (barra ? barra->text() : QStringLiteral("(sem barra)"));
            }
            return r;
        };
        // By hand: cheese 0,25 x 40,00 = 10,00 and the ready dough 2,00 of 12,00: 83,3 % and 16,7 %.
        const QStringList esperado{QStringLiteral("83,3 %"), QStringLiteral("16,7 %")};
        EXPECT_EQ(participacoes(), esperado);
        (salva ? f.btSalvar : f.btCancelar)->click();
        // Makes sure the editor has really left editing; otherwise the next check would only
        // repeat the one made before the click.
        ASSERT_FALSE(f.qrProduto->IsEditando()) << textos().toStdString();
        EXPECT_EQ(participacoes(), esperado) << "back in browse";
    }
}

// Id 0 opens the editor on a new product. It has no saved record for the lines to belong to, so
// both ways of adding an item have to stop: the search silently, the insert button with a message.
TEST_F(TelasFichas, NovoProdutoPrecisaSerSalvoAntesDaFicha) {
    TfrmDetalheProduto f(nullptr, 0);
    f.show();
    auto* ficha = f.findChild<TfmeFichaTecnica*>(QStringLiteral("fmeFichaTecnica"));
    ASSERT_TRUE(ficha);
    ficha->EscolheTipo = [] { return QStringLiteral("I"); };
    bool buscou = false;
    ficha->BuscaRegistro = [&](const QString&) {
        buscou = true;
        return std::optional<int>(1);
    };
    ficha->PesquisaItem();
    EXPECT_FALSE(buscou) << "the search does nothing while inserting";
    ficha->edCodItemBusca->setText(QStringLiteral("1"));
    ficha->SaidaCodigo();
    ficha->btInserirItem->click();
    EXPECT_EQ(dialogs.LastText(),
              QString::fromUtf8("Antes de fazer a composição do produto, é necessário salvar o registro !"));
    EXPECT_EQ(conta(QStringLiteral("materiais_composicao")), 0);
}

TEST_F(TelasFichas, FichaDeCustoEmPdf) {
    // 0.25 x 40 = 10, 0.125 x 8 = 1 and 1 x 2 = 2, together the 13,00 expected in the PDF; with
    // the fixed cost it makes 15,00.
    TestDatabase::Exec(QStringLiteral("INSERT INTO materiais_composicao (id_material, id_empresa, quantidade, id_composicao, "
                                      "tipo) VALUES (1, 1, 0.25, 1, 'I'), (1, 1, 0.125, 2, 'I'), (1, 1, 1, 2, 'P')"));
    // The lines above were inserted by SQL, past the screen that recalculates the product, so the
    // ingredient cost is set to match by hand.
    TestDatabase::Exec(QStringLiteral("UPDATE materiais SET mat_006 = 13 WHERE mat_001 = 1"));
    Relatorio::TRelatorio r;
    TFichaCustoComposicao::Prepara(r, 1);
    const QString pasta = QDir::currentPath() + QStringLiteral("/test-output/registry");
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString pdf = pasta + QStringLiteral("/ficha_custo_composicao.pdf");
    r.ExportarPdf(pdf);
    QProcess p;
    // -layout keeps the text placed as on the page, and the final dash sends it to standard
    // output, where the test reads it.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    // The texts are searched one by one, so a failure names the missing one along with the whole
    // page. Neighbouring literals without a comma, as in the total's caption, form a single text.
    for (const char* t : {"FICHA TÉCNICA DE COMPOSIÇÃO / PREPARO", "Data de Emissão:", "Categoria:", "PIZZAS",
                          "PIZZA CALABRESA", "Custo Fixo:", "R$ 2,00", "Custo Ingredientes:", "R$ 13,00", "Custo Total:",
                          "R$ 15,00", "Valor de Venda:", "R$ 30,00", "% Lucro:", "150,00", "Tempo de Preparo:", "12 minutos",
                          "001", "002", "003", "MASSA PRONTA", "MOLHO DE TOMATE", "QUEIJO MUSSARELA", "0,125", "TOTAL CUSTO "
                          "INGREDIENTES R$", "13,00", "MODO DE PREPARO", "Abrir a massa e assar 8 min."})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    // By description: the component product first.
    EXPECT_LT(texto.indexOf("MASSA PRONTA"), texto.indexOf("MOLHO DE TOMATE"));
}

TEST_F(TelasFichas, CalculadoraDeProporcaoEEditorDeIngrediente) {
    TfrmProporcaoEmbalagem p;
    p.show();
    // The volume divides the price paid, so zero has to be refused before anything is calculated.
    p.edVolume->setValue(0);
    p.edValorPago->setValue(7.9);
    p.btCalcular->click();
    EXPECT_EQ(dialogs.LastText(), "Informe o Volume da Embalagem !");
    EXPECT_EQ(dialogs.LastTitle(), "ERRO");
    EXPECT_TRUE(p.isVisible()) << "stays open";
    // The price typed earlier is still in place: 7.9 / 790 x 1000 = 10, the cost of a thousand
    // units of volume.
    p.edVolume->setValue(790);
    p.btCalcular->click();
    EXPECT_DOUBLE_EQ(p.fValorProporcional, 10);
    EXPECT_EQ(p.result(), QDialog::Accepted);

    TfrmDetalheComposicao d(nullptr, 0);
    d.show();
    // Stands in for the calculator and returns its result, which the button copies to the cost
    // field.
    d.AbreProporcao = [] { return std::optional<double>(10); };
    d.edDescricao->setText(QStringLiteral("azeite"));
    d.btCalcularProporcao->click();
    EXPECT_DOUBLE_EQ(d.edValorCusto->value(), 10);
    d.cbUnidade->setCurrentIndex(d.cbUnidade->findData(2));
    d.btSalvar->click();
    // The new id is 4 because ids 1 to 3 are taken, the last by company 2: numbering runs across
    // companies. The description is stored as typed, in lower case. The messages after the
    // comparison are built only if it fails.
    EXPECT_EQ(conta(QStringLiteral("composicao"),
                    QStringLiteral("descricao = 'azeite' AND valor_custo = 10 AND id_situacao = 4 AND id_empresa = 1 AND "
                                   "id_unidade = 2 AND id_composicao = 4")),
              1)
        << textos().toStdString()
        << TestDatabase::Scalar(QStringLiteral("SELECT string_agg(concat_ws('/', id_composicao, descricao, valor_custo, "
                                               "id_situacao, id_empresa, id_unidade), ';') FROM composicao"))
               .toString()
               .toStdString();
    EXPECT_FALSE(d.edEstoque->isEnabled());
}

TEST_F(TelasFichas, IngredienteEmUsoViraInativoELimparEstoquePedeSenhaTecnica) {
    // The line in product 1's sheet is what makes the ingredient one that is in use and cannot be
    // deleted.
    TestDatabase::Exec(QStringLiteral("INSERT INTO materiais_composicao (id_material, id_empresa, quantidade, id_composicao, "
                                      "tipo) VALUES (1, 1, 0.25, 1, 'I')"));
    {
        TfrmDetalheComposicao d(nullptr, 1);
        d.show();
        // Deleting is tried from browse, so the edit the form opens in is cancelled first.
        d.btCancelar->click();  // opened in edit
        // Answers are used in the order they are queued, one for each question.
        dialogs.Answer(6).Answer(6);  // delete? then inactivate?
        d.btExcluir->click();
        EXPECT_EQ(conta(QStringLiteral("composicao"), QStringLiteral("id_composicao = 1 AND id_situacao = 3")), 1)
            << textos().toStdString();
        EXPECT_EQ(dialogs.LastText(),
                  "A exclusão não é possível caso o item já tenha sido usado no sistema\r\nGostaria de inativar o item ?");
    }
    TfrmConsComposicao c(nullptr, TfrmConsComposicao::Lista());
    c.show();
    bool pediu = false;
    // The hook stands for the technician's code and notes that it was asked for. Returning false
    // must stop the clearing before any stock changes.
    c.SenhaTecnico = [&] {
        pediu = true;
        return false;
    };
    c.btLimparEstoque->click();
    EXPECT_TRUE(pediu);
    // The one row at zero is the sauce, which was seeded that way.
    EXPECT_EQ(conta(QStringLiteral("composicao"), QStringLiteral("estoque = 0")), 1) << "nothing without the code";
    c.SenhaTecnico = [] { return true; };
    dialogs.Answer(6);
    c.btLimparEstoque->click();
    // The cheese has now joined the sauce at zero, even though it was inactivated above; company
    // 2's ingredient keeps its 9.
    EXPECT_EQ(conta(QStringLiteral("composicao"), QStringLiteral("estoque = 0")), 2);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT estoque FROM composicao WHERE id_composicao = 3")), 9) << "other company";
    EXPECT_EQ(dialogs.LastText(), "Quantidades Zeradas com sucesso !");
}

TEST_F(TelasFichas, OpcionalSemCategoriaRecusadoEDuplicacaoCopiaSoCategorias) {
    int id = 0;
    {
        TfrmDetalheOpcional f(nullptr, 0);
        f.show();
        f.edDescricao->setText(QStringLiteral("borda"));
        f.edValor->setValue(6);
        f.btSalvar->click();
        EXPECT_EQ(dialogs.LastText(), "Informe pelo menos 1 Categoria !");
        EXPECT_EQ(conta(QStringLiteral("opcional")), 0);
        ASSERT_GE(f.ckCategorias.size(), 2);
        // Index 1 is the second name in alphabetical order, BEBIDAS, whose id is 2 in the check on
        // opcional_categoria below.
        f.ckCategorias[1]->setChecked(true);  // by name: ANTIGA, BEBIDAS, PIZZAS
        f.btSalvar->click();
        id = f.Id();
        ASSERT_GT(id, 0) << textos().toStdString();
        EXPECT_TRUE(f.isVisible()) << "a new optional stays open for its sheet";
        // It shows as saved: nothing to save, a new one or an edit offered.
        EXPECT_FALSE(f.btSalvar->isEnabled());
        EXPECT_TRUE(f.btNovo->isEnabled());
        EXPECT_TRUE(f.btEditar->isEnabled());
        // Its sheet is built in an edit.
        f.btEditar->click();
        EXPECT_TRUE(f.btSalvar->isEnabled());
        f.fmeFicha->EscolheTipo = [] { return QStringLiteral("I"); };
        f.fmeFicha->edCodItemBusca->setText(QStringLiteral("1"));
        f.fmeFicha->SaidaCodigo();
        f.fmeFicha->edQuantidade->setValue(0.05);
        f.fmeFicha->btInserirItem->click();
        // 0.05 x 40 = 2, carried from the sheet to the optional's cost field.
        EXPECT_DOUBLE_EQ(f.edValorCusto->value(), 2);
        f.btSalvar->click();
    }
    // The name was typed in lower case and is stored in capitals.
    EXPECT_EQ(conta(QStringLiteral("opcional"), QStringLiteral("descricao = 'BORDA' AND valor_custo = 2")), 1);
    EXPECT_EQ(conta(QStringLiteral("opcional_categoria"), QStringLiteral("id_opcional = %1 AND id_categoria = 2").arg(id)), 1);

    TfrmConsOpcionais c(nullptr, TfrmConsOpcionais::Lista());
    int duplicado = -1;
    // Takes the place of opening the editor for a copy: a new optional that is told, before it is
    // shown, which one to take the categories from. The form dies with the lambda, so its id is
    // kept in a variable outside.
    c.AbreDuplicacao = [&](int idDuplicacao) {
        TfrmDetalheOpcional f(nullptr, 0);
        f.FIdDuplicacao = idDuplicacao;
        f.show();
        EXPECT_TRUE(f.edDescricao->text().isEmpty()) << "only the categories are copied";
        // The source costs 2 because of its sheet; with no sheet copied, the copy starts at zero.
        EXPECT_DOUBLE_EQ(f.edValorCusto->value(), 0);
        EXPECT_TRUE(f.fmeFicha->Linhas().isEmpty());
        f.edDescricao->setText(QStringLiteral("borda 2"));
        f.btSalvar->click();
        duplicado = f.Id();
    };
    c.show();
    c.btDuplicar->click();
    ASSERT_GT(duplicado, 0) << textos().toStdString();
    // The single category comes from the source, as nothing was ticked in the copy's editor.
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT string_agg(CAST(id_categoria AS text), ',') FROM opcional_categoria "
                                                  "WHERE id_opcional = %1").arg(duplicado)).toString(),
              "2");

    // Exported: only inactivated.
    TfrmDetalheOpcional e(nullptr, id);
    e.show();
    // The row is still there afterwards, with status 3 instead of being deleted.
    e.btExcluir->click();
    EXPECT_EQ(dialogs.LastText(), QString::fromUtf8("Será possível apenas INATIVAR esse Opcional !"));
    EXPECT_EQ(dialogs.LastTitle(), QString::fromUtf8("** ATENÇÃO **"));
    EXPECT_EQ(conta(QStringLiteral("opcional"), QStringLiteral("id_opcional = %1 AND id_situacao = 3").arg(id)), 1);
}

// A new step lives in memory, options included, until it is saved. The test first meets the
// refusals one at a time, title, type and required answer, then saves, abandons a second step, and
// links the saved one to products.
TEST_F(TelasFichas, EditorDeEtapaGuardaAsOpcoesAteSalvar) {
    TfrmCadastroEtapa f(nullptr, 0);
    f.show();
    f.btAdicionarOpcao->click();
    EXPECT_EQ(dialogs.LastText(), "Informe a Pergunta para Etapa !");
    f.edTitulo->setText(QStringLiteral("ponto da carne"));
    f.btAdicionarOpcao->click();
    EXPECT_EQ(dialogs.LastText(), "Informe o Tipo da Etapa !");
    f.rbTipos[0]->setChecked(true);
    for (const char* t : {"MAL PASSADO", "AO PONTO"}) {
        // Replaces the option dialog but runs the real form on the step object held by the editor.
        // t is captured by value because it changes with the loop, and the result tells the editor
        // whether an option was accepted.
        f.AbreObservacao = [&f, t](int idOpcao) {
            TfrmCadastroObservacaoEtapa d(&f, f.Etapa(), idOpcao);
            d.edObservacao->setText(QString::fromLatin1(t));
            d.btSalvar->click();
            return d.result() == QDialog::Accepted;
        };
        f.btAdicionarOpcao->click();
    }
    EXPECT_EQ(f.grOpcoes->rowCount(), 2);
    EXPECT_FALSE(f.rbTipos[1]->isEnabled()) << "the type is fixed once there are options";
    EXPECT_EQ(conta(QStringLiteral("etapa_opcoes")), 0) << "kept until the step is first saved";
    // Both options are in place, but saving is refused until the user says whether an answer is
    // required; neither choice is assumed.
    f.btSalvarFechar->click();
    EXPECT_EQ(dialogs.LastText(), QString::fromUtf8("Informe se a Etapa deverá conter Resposta Obrigatória !"));
    f.rbObrigatoriaSim->setChecked(true);
    f.edRespostaMinima->setValue(1);
    f.edRespostaMaxima->setValue(1);
    f.btSalvarFechar->click();
    EXPECT_EQ(f.result(), QDialog::Accepted) << textos().toStdString();
    EXPECT_EQ(conta(QStringLiteral("etapa"), QStringLiteral("titulo = 'PONTO DA CARNE' AND resposta_obrigatoria")), 1);
    // Saving the step writes the two waiting options as well, active and marked for integration.
    EXPECT_EQ(conta(QStringLiteral("etapa_opcoes"), QStringLiteral("exporta_integracao AND status = 1")), 2);

    // Abandoned: nothing left behind.
    {
        TfrmCadastroEtapa g(nullptr, 0);
        g.show();
        g.edTitulo->setText(QStringLiteral("bebida"));
        g.rbTipos[0]->setChecked(true);
        // The option is accepted into the second step, so closing has something to throw away.
        g.AbreObservacao = [&g](int) {
            TfrmCadastroObservacaoEtapa d(&g, g.Etapa(), 0);
            d.edObservacao->setText(QStringLiteral("GELADA"));
            d.btSalvar->click();
            return true;
        };
        g.btAdicionarOpcao->click();
        g.btFechar->click();
    }
    // One step and two options are the ones saved earlier; the closed editor added none.
    EXPECT_EQ(conta(QStringLiteral("etapa")), 1);
    EXPECT_EQ(conta(QStringLiteral("etapa_opcoes")), 2);

    // The browser lists it; the multi-link counts what it inserted.
    TfrmConsultaEtapas c(nullptr);
    c.show();
    ASSERT_EQ(c.grEtapas->rowCount(), 1);
    EXPECT_EQ(c.grEtapas->item(0, 1)->text(), QString::fromUtf8("OBSERVAÇÃO"));
    // The names come out in alphabetical order, the reverse of the order in which they were added.
    EXPECT_EQ(c.grEtapas->item(0, 3)->text(), "AO PONTO, MAL PASSADO");
    c.btVincularMultiplos->click();
    EXPECT_EQ(dialogs.LastText(), "Marque pelo menos uma opção [X] de Etapa !");
    c.grEtapas->item(0, 0)->setCheckState(Qt::Checked);
    // The product lookup is replaced by two chosen codes, given as text.
    c.EscolheProdutos = [] { return std::optional<QStringList>(QStringList{QStringLiteral("10"), QStringLiteral("20")}); };
    // One marked step and two products make two links.
    c.btVincularMultiplos->click();
    EXPECT_EQ(dialogs.LastText(), "Foram vinculadas 2 Etapa(s) !");
    // The step is still marked and the products are the same, so the links already exist: they are
    // not inserted again, and the message reports that nothing was linked.
    c.btVincularMultiplos->click();
    EXPECT_EQ(dialogs.LastText(), "Nenhuma Etapa Vinculada !");
    EXPECT_EQ(c.grProdutos->rowCount(), 2);
}

}  // namespace
