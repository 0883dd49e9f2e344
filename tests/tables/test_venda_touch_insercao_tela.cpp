// The touch item insertion dialog driven through its widgets offscreen at 1024 x 768: tiles and
// pages, the code search, sizes, the quantity pad, the scale, add-ons, the note keyboard, the
// batch grid, and the board's add-items action writing the batch (and keeping it on a failure).
#include "MesasFixture.h"

#include "core/uConfiguracaoXML.h"
#include "core/uServicosMenu.h"
#include "sales/BalancaTeste.h"
#include "support/SimuladorBalanca.h"
#include "support/TestDatabase.h"
#include "tables/forms/uGradeTiles.h"
#include "tables/forms/uVendaTouchInsercao.h"
#include "ui/uTecladoTouch.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace zunfo::test {
namespace {

using namespace zunfo::mesas;

// Seeds one open table sale with a small menu and drives the insertion dialog against it through
// the same widgets a finger would press. Each test opens the dialog with abre, or lets LancaItens
// create it and readies it with prepara, then reads the batch, the labels and the dialogs shown.
// Tests that only use abre end with the batch in memory, while those that go through LancaItens
// also check the rows in vendaitem. The waiter picker and the dialog runner are static hooks
// shared by the whole program, so SetUp copies them and TearDown puts them back.
class InsercaoTouchTelaTest : public MesasTest {
protected:
    // The products are chosen so that each test finds its case: PIZZA is plain, BRINDE has no
    // price, QUEIJO KG is weighed and CALZONE has sizes. Codes 10, 11 and 12 are the only ones
    // that start with 1, which the search test counts, so a new product with such a code would
    // break it.
    void SetUp() override {
        MesasTest::SetUp();
        // A skip or fatal failure in the base SetUp does not stop this one by itself; without the
        // return the inserts below would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        entraNoQuadro(50, QStringLiteral("BRUNO"));
        garcons({{50, "BRUNO"}, {51, "ANA"}});
        TestDatabase::Exec("INSERT INTO categoria (cat_001, emp_001, cat_002) VALUES (2, 1, 'BEBIDAS')");
        produtoCom({10, "10"}, "mat_003 = 'PIZZA', mat_008 = 10");
        produtoCom({11, "11"}, "mat_003 = 'BRINDE', mat_008 = 0");
        produtoCom({12, "12"}, "mat_003 = 'QUEIJO KG', mat_008 = 40, b_peso_balanca = true");
        produtoCom({20, "20"}, "mat_003 = 'CALZONE', mat_008 = 30, b_venda_tamanho = true, tamanho_padrao = 'M', "
                               "valor_tam_p = 20, valor_tam_m = 30, valor_tam_g = 40");
        // Fourteen drinks: more than one page of products.
        for (int i = 0; i < 14; ++i)
            produtoCom({30 + i, QString::number(30 + i)},
                       QStringLiteral("mat_003 = 'BEBIDA %1', mat_008 = 5, cat_001 = 2").arg(i, 2, 10, QLatin1Char('0')));
        TestDatabase::Exec("INSERT INTO opcional (id_opcional, descricao, valor, id_empresa, id_situacao) VALUES "
                           "(3, 'BACON', 3, 1, 4), (4, 'CATUPIRY', 2.5, 1, 4)");
        TestDatabase::Exec("INSERT INTO opcional_categoria VALUES (3, 1, 1), (4, 1, 1)");
        mesa(1, 5);
        vendaMesa(100, "M", 1, 8);
        // The sale is opened by waiter 51 while the tests work as 50, so a check on the waiter
        // shows which of the two sources was used.
        TestDatabase::Exec("UPDATE venda SET id_garcom_abertura = 51 WHERE ven_001 = 100");
        // The scale starts off, so weighed products do not reach for a device; the scale test
        // turns it on before it opens the dialog.
        GravaBooleanXML(QStringLiteral("CKUTILIZABALANCA"), false, TServicosMenu::ArquivoCFG());
        // Copied last, so both copies stay empty when SetUp returned early.
        m_escolheGarcom = TfrmVendaTouchInsercao::EscolheGarcom();
        m_executa = TfrmVendaTouchInsercao::Executa();
    }
    void TearDown() override {
        // An empty copy means SetUp never got this far; assigning it would wipe the hook for later
        // tests.
        if (m_executa) TfrmVendaTouchInsercao::Executa() = m_executa;
        if (m_escolheGarcom) TfrmVendaTouchInsercao::EscolheGarcom() = m_escolheGarcom;
        if (TestDatabase::Available()) {
            // The failure test drops this trigger itself halfway through. IF EXISTS covers that
            // case, and the drop here covers a test that stopped earlier, whose trigger would
            // otherwise go on refusing third lines in other tests.
            TestDatabase::Exec("DROP TRIGGER IF EXISTS tg_falha_touch_tela ON vendaitem");
            TestDatabase::Exec("DELETE FROM usuarios WHERE usu_001 BETWEEN 50 AND 59");
        }
        MesasTest::TearDown();
    }
    // Shown at 1024 x 768, the size dialog answering `tamanho` (nullopt: cancelled).
    std::unique_ptr<TfrmVendaTouchInsercao> abre(std::optional<QString> tamanho = std::nullopt, int largura = 1024) {
        auto d = std::make_unique<TfrmVendaTouchInsercao>(nullptr, 100, 50);
        prepara(*d, tamanho, largura);
        return d;
    }
    // Kept apart from abre because LancaItens builds its own dialog and hands it over by
    // reference; the runner hook then has to ready that one in the same way.
    void prepara(TfrmVendaTouchInsercao& d, std::optional<QString> tamanho, int largura = 1024) {
        // The answer is copied into the hook, but the list of ids is reached through the fixture,
        // so the dialog must not outlive the test.
        d.EscolheTamanho = [this, tamanho](QWidget*, int id) {
            tamanhos << id;
            return tamanho;
        };
        // The window state is reset before the resize, since a maximized or full screen window
        // would not keep the size asked for.
        d.setWindowState(Qt::WindowNoState);
        d.resize(largura, 768);
        d.show();
        // Focus checks such as hasFocus need an active window, and the activation only takes
        // effect once the events have run.
        d.activateWindow();
        QApplication::processEvents();
    }
    static int categoria(const TfrmVendaTouchInsercao& d, const char* nome) {
        for (int i = 0; i < int(d.Categorias().size()); ++i)
            if (d.Categorias()[std::size_t(i)].Descricao == QLatin1String(nome)) return i;
        ADD_FAILURE() << "no category " << nome;
        return -1;
    }
    // Gives the position in the listed products, which is what ProdutoClick takes, so the category
    // must be open first. It compares DescricaoOld because Descricao changes with the size, as in
    // "CALZONE (GRANDE)". A missing name fails the test but does not stop it, and -1 comes back.
    static int produto(const TfrmVendaTouchInsercao& d, const char* nome) {
        for (int i = 0; i < int(d.Produtos().size()); ++i)
            if (d.Produtos()[std::size_t(i)].DescricaoOld == QLatin1String(nome)) return i;
        ADD_FAILURE() << "no product " << nome;
        return -1;
    }
    // Finds an add-on by the id stored in its menu action. The result is null when the id is not
    // in the menu, and the callers use it directly, so they first check that the menu holds both
    // add-ons.
    static QAction* opcional(const TfrmVendaTouchInsercao& d, int id) {
        for (QAction* a : d.MenuOpcionais()->actions())
            if (a->data().toInt() == id) return a;
        return nullptr;
    }
    static std::string texto(const QLineEdit* e) { return e->text().toStdString(); }
    // Returns the sale's written lines as one string in item order, each as item, product,
    // quantity, unit price, waiter and size: "3:20:1:30:51:M". The cast to float8 drops trailing
    // zeros, so a quantity reads 1 and not 1.000. concat_ws skips nulls, so a missing size is
    // turned into "-" to keep its place. With no rows string_agg gives null, which becomes an
    // empty string.
    static std::string linhas() {
        return valor("SELECT coalesce(string_agg(concat_ws(':', ite_001, mat_001, ite_002::float8, ite_005::float8, "
                     "gar_001, coalesce(tamanho, '-')), ' ' ORDER BY ite_001), '') FROM vendaitem WHERE ven_001 = 100")
            .toString();
    }
    // Product ids the size dialog was asked about, in order; it stays empty for products without
    // sizes.
    QList<int> tamanhos;
    std::function<int(QWidget*)> m_escolheGarcom;
    std::function<void(TfrmVendaTouchInsercao&)> m_executa;
};

TEST_F(InsercaoTouchTelaTest, TilesPagesSizesAndTheCodeSearch) {
    auto d = abre(QStringLiteral("G"));
    EXPECT_EQ(d->windowTitle().toStdString(), "Inserir Itens");
    EXPECT_EQ(d->lblLocal->text().toStdString(), "MESA 5");
    EXPECT_EQ(d->lblGarcom->text().toStdString(), "BRUNO");
    EXPECT_TRUE(d->lblSemItens->isVisible());
    // The most products first.
    ASSERT_EQ(d->Categorias().size(), 2u);
    EXPECT_EQ(d->grdCategorias->Tiles()[0]->text().toStdString(), "BEBIDAS");
    // Two categories fill two tiles; the third has no record behind it and must not take a tap.
    EXPECT_FALSE(d->grdCategorias->Tiles()[2]->isEnabled());

    // A category lists its products and chooses the first as if tapped; ten records a page turn.
    d->grdCategorias->Tiles()[0]->click();
    ASSERT_EQ(d->Produtos().size(), 14u);
    ASSERT_TRUE(d->ProdutoAtual());
    EXPECT_EQ(d->ProdutoAtual()->DescricaoOld.toStdString(), "BEBIDA 00");
    EXPECT_TRUE(d->grdProdutos->Tiles()[0]->isChecked());
    EXPECT_EQ(texto(d->edtQuantidade), "1,000");
    EXPECT_TRUE(d->edtQuantidade->isEnabled());
    d->grdProdutos->Proximo()->click();
    EXPECT_EQ(d->grdProdutos->Inicio(), 10);
    EXPECT_EQ(d->grdProdutos->Tiles()[0]->text().toStdString(), "BEBIDA 10");
    EXPECT_FALSE(d->grdProdutos->Tiles()[4]->isEnabled());  // 14 records: four on this page
    d->grdProdutos->Proximo()->click();                      // no further page
    EXPECT_EQ(d->grdProdutos->Inicio(), 10);
    // Tiles are counted within the page: with the page starting at record 10, tile 3 is record 13.
    d->grdProdutos->Tiles()[3]->click();
    EXPECT_EQ(d->ProdutoAtual()->DescricaoOld.toStdString(), "BEBIDA 13");
    d->grdProdutos->Anterior()->click();
    EXPECT_EQ(d->grdProdutos->Inicio(), 0);

    // A size: its name and price; a cancelled size keeps the default.
    d->grdCategorias->Tiles()[1]->click();  // GERAL
    // Chosen by record and not by tile, so the test does not depend on where CALZONE falls on the
    // page.
    d->ProdutoClick(produto(*d, "CALZONE"));
    EXPECT_EQ(tamanhos.back(), 20);
    EXPECT_EQ(d->ProdutoAtual()->Descricao.toStdString(), "CALZONE (GRANDE)");
    // The answer "G" takes valor_tam_g, 40, in place of the default size's 30.
    EXPECT_EQ(d->ProdutoAtual()->ValorUnit, 40.0);
    // From here the size is cancelled. This hook does not record the id, so the list keeps only
    // the earlier request.
    d->EscolheTamanho = [](QWidget*, int) { return std::nullopt; };
    d->edtCodigo->setText(QStringLiteral("20"));
    // A search that finds one product also chooses it, so the size is asked for again at this
    // point.
    d->btnBuscarClick();
    ASSERT_EQ(d->Produtos().size(), 1u);
    EXPECT_EQ(d->ProdutoAtual()->Descricao.toStdString(), "CALZONE");
    EXPECT_EQ(d->ProdutoAtual()->ValorUnit, 30.0);
    EXPECT_EQ(d->ProdutoAtual()->TamanhoPadrao.toStdString(), "M");

    // The code as typed: "1" finds nothing, "1%" every code starting with 1.
    d->edtCodigo->setText(QStringLiteral("1"));
    d->btnBuscarClick();
    EXPECT_TRUE(d->Produtos().empty());
    EXPECT_FALSE(d->ProdutoAtual());
    // The search emptied the list but left it open, so recording complains that nothing is chosen.
    // With the list closed the same click is silent, as the batch test shows.
    d->btnGravarProdutoClick();
    EXPECT_EQ(dialogs.LastTitle().toStdString(), "Atenção");
    EXPECT_EQ(dialogs.LastText().toStdString(), "Não foi selecionado nenhum item a adicionar!");
    d->edtCodigo->setText(QStringLiteral("1%"));
    d->btnBuscarClick();
    // Products 10, 11 and 12 match; 20 and the drinks, 30 to 43, do not.
    EXPECT_EQ(d->Produtos().size(), 3u);
    // A category tap empties the code.
    d->grdCategorias->Tiles()[1]->click();
    EXPECT_TRUE(d->edtCodigo->text().isEmpty());
}

TEST_F(InsercaoTouchTelaTest, QuantityPadFractionsAndRefusals) {
    auto d = abre();
    // Without a listed product the keys do nothing.
    d->TeclaQuantidade(QStringLiteral("+"));
    EXPECT_EQ(texto(d->edtQuantidade), "0,000");
    d->grdCategorias->Tiles()[1]->click();  // GERAL: first is BRINDE (0,00)
    d->ProdutoClick(produto(*d, "PIZZA"));

    // Without focus a digit replaces the whole field, the comma gives "0,"; with focus the digit
    // goes in at the caret and the comma adds nothing.
    d->edtCodigo->setFocus();
    const struct {
        const char* tecla;
        const char* campo;
        std::optional<double> qtde;
    } teclas[] = {{"5", "5", 5},        {"2", "52", 52},     {",", "52", 52},    {"+", "53,000", 53}, {"-", "52,000", 52},
                  {"1/2", "0,500", 0.5}, {"-", "0,500", 0.5}, {"+", "1,500", 1.5}, {"1/4", "0,250", 0.25},
                  {"1/3", "0,333", 0.333}, {"Limpar", "", std::nullopt}};
    for (const auto& t : teclas) {
        d->TeclaQuantidade(QString::fromLatin1(t.tecla));
        EXPECT_EQ(texto(d->edtQuantidade), t.campo) << t.tecla;
        EXPECT_EQ(d->Quantidade(), t.qtde) << t.tecla;
    }
    // The field is empty and unfocused again, so this comma takes the other path: it starts a new
    // number and brings the focus back.
    d->edtCodigo->setFocus();
    d->TeclaQuantidade(QStringLiteral(","));
    EXPECT_EQ(texto(d->edtQuantidade), "0,");
    EXPECT_TRUE(d->edtQuantidade->hasFocus());

    // Refusals keep the dialog and its batch as they are.
    const struct {
        const char* campo;
        const char* recusa;
    } recusas[] = {{"", "Quantidade inválida!"}, {"0,0009", "Quantidade inválida!"}, {"1000000", "Quantidade inválida!"}};
    for (const auto& r : recusas) {
        d->edtQuantidade->setText(QString::fromLatin1(r.campo));
        // Qt emits textEdited only for typing, not for setText, so the signal is sent by hand to
        // let the dialog see the text as typed.
        Q_EMIT d->edtQuantidade->textEdited(d->edtQuantidade->text());
        // With the focus elsewhere, finding it on the quantity afterwards proves that the refusal
        // moved it there.
        d->edtCodigo->setFocus();
        d->btnGravarProdutoClick();
        EXPECT_EQ(dialogs.LastText().toStdString(), r.recusa) << r.campo;
        EXPECT_TRUE(d->edtQuantidade->hasFocus());
    }
    // A product priced 0,00 cannot be recorded here.
    d->ProdutoClick(produto(*d, "BRINDE"));
    d->btnGravarProdutoClick();
    EXPECT_EQ(dialogs.LastText().toStdString(), "Valor unitário inválido!");
    EXPECT_TRUE(d->Lote().IsEmpty());
    // Confirming an empty batch is also refused: Tag stays 0 and the dialog stays open.
    d->btnConfirmarClick();
    EXPECT_EQ(dialogs.LastText().toStdString(), "Nenhum item foi selecionado!");
    EXPECT_EQ(d->Tag, 0);
    EXPECT_TRUE(d->isVisible());
}

TEST_F(InsercaoTouchTelaTest, AddOnsNoteKeyboardAndTheBatchGrid) {
    auto d = abre();
    d->grdCategorias->Tiles()[1]->click();  // GERAL
    ASSERT_EQ(d->MenuOpcionais()->actions().size(), 2);
    EXPECT_EQ(opcional(*d, 3)->text().toStdString(), "BACON - R$ 3,00");
    EXPECT_EQ(opcional(*d, 3)->toolTip().toStdString(), "BACON");
    d->ProdutoClick(produto(*d, "PIZZA"));
    opcional(*d, 3)->trigger();
    // Triggering the same add-on twice must not charge it twice; the totals below count BACON
    // once.
    opcional(*d, 3)->trigger();  // already chosen
    EXPECT_EQ(d->OpcionaisEscolhidos().size(), 1u);
    EXPECT_EQ(d->lblOpcionaisEscolhidos->text().toStdString(), "BACON");
    d->TeclaQuantidade(QStringLiteral("+"));  // 2

    // The letter keys type at the caret of the focused field.
    d->mmoObservacao->setFocus();
    // The semicolon is typed only for the backspace to remove, so the text ends at the comma. The
    // key labels are looked up as UTF-8 because several are not plain ASCII.
    for (const char* k : {"S", "E", "M", "ESPAÇO", "Ç", ",", ";", "⬅ BACKSPACE"}) {
        QPushButton* b = d->pnTeclado->Tecla(QString::fromUtf8(k));
        ASSERT_TRUE(b) << k;
        b->click();
    }
    EXPECT_EQ(d->mmoObservacao->toPlainText().toStdString(), "SEM Ç,");
    d->btnLimparObservacao->click();
    EXPECT_TRUE(d->mmoObservacao->toPlainText().isEmpty());
    d->mmoObservacao->setPlainText(QStringLiteral("BEM PASSADA"));
    d->btnGravarProduto->click();

    ASSERT_EQ(d->Lote().Itens().size(), 1u);
    const TItemLote& l = d->Lote().Itens()[0];
    EXPECT_EQ(l.Item, 1);
    EXPECT_EQ(l.Quantidade, 2.0);
    EXPECT_EQ(l.ValorTotal, 26.0);  // 2 x (10,00 + 3,00)
    // The add-on part of the whole line, 2 x 3,00, and already inside the 26,00 total.
    EXPECT_EQ(l.ValorAcrescimo, 6.0);
    EXPECT_EQ(l.Observacao.toStdString(), "BEM PASSADA");
    ASSERT_EQ(d->Lote().OpcionaisDoItem(1).size(), 1u);
    // The line is recorded: the list closes, the fields empty, the add-ons are cleared.
    EXPECT_FALSE(d->IsProdutosAbertos());
    EXPECT_TRUE(d->OpcionaisEscolhidos().empty());
    EXPECT_TRUE(d->mmoObservacao->toPlainText().isEmpty());
    EXPECT_TRUE(d->edtCodigo->hasFocus());
    // The number the next line will take, not the count of lines.
    EXPECT_EQ(d->item_atual(), 2);
    EXPECT_FALSE(d->lblSemItens->isVisible());
    EXPECT_EQ(d->grdItens->item(0, 0)->text().toStdString(), "PIZZA");
    EXPECT_EQ(d->grdItens->item(0, 3)->text().toStdString(), "BACON");
    EXPECT_EQ(d->grdItens->item(0, 4)->text().toStdString(), "R$ 26,00");
    EXPECT_EQ(d->lblTotalItens->text().toStdString(), "TOTAL: R$ 26,00");
    d->btnGravarProdutoClick();  // no product list open: nothing, not even a message
    EXPECT_EQ(d->Lote().Itens().size(), 1u);

    // The code digits type into the code field; Enter searches.
    d->edtCodigo->setFocus();
    d->pnDigitosCodigo->Tecla(QStringLiteral("1"))->click();
    d->pnDigitosCodigo->Tecla(QStringLiteral("0"))->click();
    EXPECT_EQ(texto(d->edtCodigo), "10");
    // Emitted directly in place of a key press; the single product found is chosen, ready to be
    // recorded.
    Q_EMIT d->edtCodigo->returnPressed();
    ASSERT_TRUE(d->ProdutoAtual());
    d->btnGravarProdutoClick();
    ASSERT_EQ(d->Lote().Itens().size(), 2u);

    // Deleting asks first; a "no" keeps the line.
    auto* excluir = d->grdItens->findChild<QPushButton*>(QStringLiteral("btnExcluirItem1"));
    ASSERT_TRUE(excluir);
    dialogs.Answer(2);
    excluir->click();
    EXPECT_EQ(dialogs.LastText().toStdString(), "Deseja exluir o registro?");
    EXPECT_EQ(d->Lote().Itens().size(), 2u);
    dialogs.Answer(6);
    // The same button is clicked a second time, so a refused deletion must leave the row's button
    // alive. After this click the pointer must not be used again.
    excluir->click();
    // Lets pending events run before the grid is read, so the row's removal does not have to
    // finish inside the click.
    QApplication::processEvents();
    ASSERT_EQ(d->Lote().Itens().size(), 1u);
    // The remaining line keeps number 2 and the next will be 3: numbers are not reused or closed
    // up after a deletion. The deleted line takes its BACON with it.
    EXPECT_EQ(d->Lote().Itens()[0].Item, 2);
    EXPECT_TRUE(d->Lote().Opcionais().empty());
    EXPECT_EQ(d->grdItens->rowCount(), 1);
    EXPECT_EQ(d->item_atual(), 3);

    d->btnConfirmar->click();
    EXPECT_EQ(d->Tag, 1);
    EXPECT_EQ(linhas(), "");  // the dialog alone writes nothing
}

TEST_F(InsercaoTouchTelaTest, AWeightOfZeroIsNotRecordedAndShowsOnlyTheScalesReason) {
    // Declared before the dialog so that it is destroyed after it, and the scale is there for as
    // long as the dialog may read it.
    SimuladorBalanca sim;
    configuraBalanca(sim, 2);
    // Set before the dialog is created, which is when these tests expect bUtilizaBalanca to be
    // taken from the configuration.
    GravaBooleanXML(QStringLiteral("CKUTILIZABALANCA"), true, TServicosMenu::ArquivoCFG());
    TServicosMenu::GravaString(QStringLiteral("EDBALANCATIMEOUT"), QStringLiteral("300"));
    auto d = abre();
    EXPECT_TRUE(d->bUtilizaBalanca);
    d->grdCategorias->Tiles()[1]->click();  // GERAL

    sim.Define(SimuladorBalanca::TEstado::Estavel, 1250);
    dialogs.Clear();
    d->ProdutoClick(produto(*d, "QUEIJO KG"));
    EXPECT_TRUE(dialogs.Modal().isEmpty());
    EXPECT_EQ(texto(d->edtQuantidade), "1,250");
    EXPECT_FALSE(d->edtQuantidade->isEnabled());
    d->TeclaQuantidade(QStringLiteral("1/2"));  // the field is the scale's
    EXPECT_EQ(texto(d->edtQuantidade), "1,250");
    d->btnGravarProdutoClick();
    ASSERT_EQ(d->Lote().Itens().size(), 1u);
    // 1,250 kg x 40,00 gives 50,00.
    EXPECT_EQ(d->Lote().Itens()[0].ValorTotal, 50.0);

    // A steady reading of zero counts as no weight, so it ends in the same message as a scale that
    // does not answer.
    sim.Define(SimuladorBalanca::TEstado::Estavel, 0);
    d->edtCodigo->setText(QStringLiteral("12"));
    d->mmoObservacao->setPlainText(QStringLiteral("FATIADO"));
    dialogs.Clear();
    d->btnBuscarClick();
    // Exactly one dialog: the scale's reason must not be followed by a second message about the
    // quantity. The code and the note are emptied too, so nothing typed for this product is left
    // for the next one.
    ASSERT_EQ(dialogs.Modal().size(), 1);
    EXPECT_EQ(dialogs.LastText().toStdString(),
              "Não foi possível obter o peso da balança. Detalhes:\r\nTime out. A balança não respondeu a tempo ou não "
              "foi detectado peso (peso zero)");
    EXPECT_EQ(texto(d->edtQuantidade), "0,000");
    EXPECT_TRUE(d->edtCodigo->text().isEmpty());
    EXPECT_TRUE(d->mmoObservacao->toPlainText().isEmpty());
    d->btnGravarProdutoClick();
    EXPECT_EQ(d->Lote().Itens().size(), 1u);
}

TEST_F(InsercaoTouchTelaTest, TheBoardsActionWritesTheBatchAndKeepsItWhenTheWriteFails) {
    // The waiter is required and the picker is cancelled: nothing opens.
    int perguntas = 0;
    TfrmVendaTouchInsercao::EscolheGarcom() = [&](QWidget*) {
        ++perguntas;
        return 0;
    };
    int aberturas = 0;
    TfrmVendaTouchInsercao::Executa() = [&](TfrmVendaTouchInsercao&) { ++aberturas; };
    // Waiter 0 means none was given, so the picker is asked; its 0 means cancelled, and the call
    // returns false without building up to the runner.
    EXPECT_FALSE(TfrmVendaTouchInsercao::LancaItens(nullptr, 100, 0, true, true));
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(aberturas, 0);

    // No waiter required nor given: the sale's opening waiter. A failure on the third line is
    // shown, writes nothing and leaves the dialog open with the whole batch; the next try writes it.
    TestDatabase::Exec("CREATE OR REPLACE FUNCTION fn_falha_touch_tela() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                       "IF NEW.ite_001 = 3 THEN RAISE EXCEPTION 'disco cheio'; END IF; RETURN NEW; END $$");
    TestDatabase::Exec("CREATE TRIGGER tg_falha_touch_tela BEFORE INSERT ON vendaitem FOR EACH ROW EXECUTE FUNCTION "
                       "fn_falha_touch_tela()");
    // The runner hook stands where the dialog would wait for the user: it drives the dialog and
    // returns, and LancaItens then goes on with the result.
    TfrmVendaTouchInsercao::Executa() = [&](TfrmVendaTouchInsercao& d) {
        ++aberturas;
        prepara(d, std::nullopt);
        EXPECT_EQ(d.id_garcom, 51);
        EXPECT_EQ(d.lblGarcom->text().toStdString(), "ANA");
        // Two equal lines test that they stay apart, and the sized product tests the default, as
        // the size dialog is cancelled.
        for (const char* codigo : {"10", "10", "20"}) {
            d.edtCodigo->setText(QString::fromLatin1(codigo));
            d.btnBuscarClick();
            d.btnGravarProdutoClick();
        }
        // Inside a lambda a failed ASSERT leaves only the lambda; the checks after LancaItens
        // still run.
        ASSERT_EQ(d.Lote().Itens().size(), 3u);
        dialogs.Clear();
        // Here the confirm click does the writing, unlike in a dialog opened directly, so a
        // failure can be shown while the dialog is still open.
        d.btnConfirmar->click();
        EXPECT_EQ(dialogs.LastTitle().toStdString(), "ERRO");
        EXPECT_TRUE(dialogs.LastText().contains(QStringLiteral("disco cheio"))) << dialogs.LastText().toStdString();
        EXPECT_EQ(d.Tag, 0);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.Lote().Itens().size(), 3u);
        EXPECT_EQ(linhas(), "");
        // With the cause gone, the second click must succeed from the kept batch, with nothing
        // entered again.
        TestDatabase::Exec("DROP TRIGGER tg_falha_touch_tela ON vendaitem");
        d.btnConfirmar->click();
        EXPECT_EQ(d.Tag, 1);
        EXPECT_FALSE(d.isVisible());
    };
    EXPECT_TRUE(TfrmVendaTouchInsercao::LancaItens(nullptr, 100, 0, false, true));
    EXPECT_EQ(aberturas, 1);
    // Two equal lines of one batch: two rows, even with grouping on.
    EXPECT_EQ(linhas(), "1:10:1:10:51:- 2:10:1:10:51:- 3:20:1:30:51:M");
    // The sale's total follows the new lines: 10 + 10 + 30.
    EXPECT_EQ(valor("SELECT ven_009::float8 FROM venda WHERE ven_001 = 100").toDouble(), 50.0);

    // A given waiter is used as he is; a cancelled dialog writes nothing.
    TfrmVendaTouchInsercao::Executa() = [&](TfrmVendaTouchInsercao& d) {
        EXPECT_EQ(d.id_garcom, 50);
        d.btnCancelar->click();
    };
    EXPECT_FALSE(TfrmVendaTouchInsercao::LancaItens(nullptr, 100, 50, true, true));
    // Still one question: a waiter was required, but 50 was given, so the picker was not asked.
    EXPECT_EQ(perguntas, 1);
}

// Lays the dialog out at two widths and measures each visible button in the dialog's own
// coordinates. A button must lie wholly inside the screen and be at least 40 pixels each way; the
// fields and the grid are only checked for fit.
TEST_F(InsercaoTouchTelaTest, EveryControlFitsTheScreenAndTakesAFinger) {
    for (int largura : {1024, 1366}) {
        SCOPED_TRACE(largura);
        auto d = abre(std::nullopt, largura);
        d->grdCategorias->Tiles()[0]->click();
        // Records a drink so that the grid has a row, and with it a delete button to measure.
        d->btnGravarProdutoClick();
        QApplication::processEvents();  // the grid places its row buttons
        const QRect tela(0, 0, largura, 768);
        for (QPushButton* b : d->findChildren<QPushButton*>()) {
            // Hidden buttons are skipped, since their geometry may never have been laid out.
            if (!b->isVisible()) continue;
            const QRect r(b->mapTo(d.get(), QPoint(0, 0)), b->size());
            EXPECT_TRUE(tela.contains(r)) << b->objectName().toStdString() << " " << r.x() << "," << r.y() << " "
                                          << r.width() << "x" << r.height();
            EXPECT_GE(r.height(), 40) << b->objectName().toStdString();
            EXPECT_GE(r.width(), 40) << b->objectName().toStdString();
        }
        for (QWidget* w : std::initializer_list<QWidget*>{d->edtCodigo, d->edtQuantidade, d->mmoObservacao, d->grdItens}) {
            const QRect r(w->mapTo(d.get(), QPoint(0, 0)), w->size());
            EXPECT_TRUE(tela.contains(r)) << w->objectName().toStdString();
        }
        const QString pasta = QStringLiteral(ZUNFO_TEST_OUTPUT_DIR);
        // QPixmap does not create folders when saving. The picture, one per width, is kept for a
        // person to look at and is compared with nothing.
        QDir().mkpath(pasta);
        EXPECT_TRUE(d->grab().save(pasta + QStringLiteral("/insercao-touch-%1.png").arg(largura)));
    }
}

}  // namespace
}  // namespace zunfo::test
