// The touch counter driven by touches on its real widgets (press and release by object name),
// offscreen, on the real database; and the keypad's rules on their own.
#include "BalancaTeste.h"
#include "Supervisor.h"
#include "VendasFixture.h"

#include "core/uConfigIni.h"
#include "core/uConfiguracaoXML.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "sales/forms/uVendaBalcaoTouch.h"
#include "sales/uBalancaVenda.h"
#include "sales/uTeclasTouch.h"
#include "sales/uTelasVenda.h"
#include "ui/ModalDriver.h"
#include "ui/uTecladoTouch.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace zunfo;
using namespace zunfo::test;
using namespace zunfo::vendas;

namespace {

// Checks the touch counter in two stages: TTeclasTouch's quantity and text rules as plain
// functions, then the whole form with its tiles, keypad, code box, scale, checkout and on-screen
// keyboard. The VendaBalcaoTouch tests start from categories and products seeded in SetUp, open
// the form with abre(), act through toca() and tocaCategoria(), and compare both the widgets and
// the stored lines that linhas() reads back. Configuration keys, the session and the checkout
// handler live outside the form, so they are set before the step that needs them, and TearDown
// puts the session and handler back. Expected tile indexes and totals depend on the seeded names
// and prices.
TEST(TeclasTouch, QuantityRules) {
    const struct {
        double antes;
        // Repete rounds before adding, while Mais and Menos cut the fraction first: 3.7 gives 4 +
        // 1 = 5, 3 + 1 = 4 and 3 - 1 = 2. Menos stops at 1, so 0, 0.75 and 1 all give 1.
        double repete, mais, menos;
    } casos[] = {
        {0, 1, 1, 1}, {1, 2, 2, 1}, {2, 3, 3, 1}, {2.5, 3, 3, 1}, {3.5, 5, 4, 2}, {3.7, 5, 4, 2}, {0.75, 2, 1, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.antes);
        EXPECT_DOUBLE_EQ(TTeclasTouch::Repete(c.antes), c.repete);  // half to the even neighbour, plus one
        EXPECT_DOUBLE_EQ(TTeclasTouch::Mais(c.antes), c.mais);
        EXPECT_DOUBLE_EQ(TTeclasTouch::Menos(c.antes), c.menos);
    }
}

// A digit before the comma is inserted and one after it takes the place of a decimal, so the
// number of decimals stays the same. With "5", the text "2,000" becomes "25,000" at caret 1 and
// "2,500" at caret 2.
TEST(TeclasTouch, KeypadOnTextAndCaret) {
    // Each step: the key, then the text and caret it leaves.
    const struct {
        const char* nome;
        QString texto;
        // selecao is where the selection starts, with the caret at its end, and -1 means nothing
        // is selected. In "12,50" with cursor 5 and selecao 1 the key 9 replaces "2,50", and the
        // remaining "19" is filled up to "19,00".
        int cursor, selecao;
        QString tecla;
        int casas;
        QString depois;
        int cursorDepois;
    } casos[] = {
        {"digit over a whole selection", "1,000", 5, 0, "2", 3, "2,000", 1},
        {"digit at the caret", "2,000", 1, -1, "5", 3, "25,000", 2},
        {"digit after the comma", "2,000", 2, -1, "5", 3, "2,500", 3},
        {"selection from the middle to the end", "12,50", 5, 1, "9", 2, "19,00", 2},
        {"comma before the decimal comma moves on", "2,000", 1, -1, ",", 3, "2,000", 2},
        {"comma after the decimal comma does nothing", "2,000", 3, -1, ",", 3, "2,000", 3},
        {"comma on a text without one moves on", "12", 0, -1, ",", 3, "12", 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The comma leaves the text as it is and at most moves the caret, so Virgula needs neither
        // the selection nor the number of decimals that Digito takes.
        const auto r = c.tecla == QLatin1String(",")
                           ? TTeclasTouch::Virgula(c.texto, c.cursor)
                           : TTeclasTouch::Digito(c.texto, c.cursor, c.selecao, c.tecla.at(0), c.casas);
        EXPECT_EQ(r.Texto, c.depois);
        EXPECT_EQ(r.Cursor, c.cursorDepois);
    }
}

// Owns the form under test and the data around it. Tests read the form through the pointer, so
// abre() has to run before toca(), tocaCategoria() or linhas(), which use it unchecked.
class VendaBalcaoTouch : public VendasTest {
protected:
    void SetUp() override {
        VendasTest::SetUp();
        // Copied before sessaoBalcao() runs, because TearDown writes this copy back through the
        // reference that DadosSessao() returns.
        sessao = DadosSessao();
        sessaoBalcao();
        dialogs.AllowNotices();
        // Written before the form exists. Tests that set further keys with chave() also do it
        // before abre(), so that the form is built with them in place.
        chave("CKBALCAOMODOTOUCH", true);
        chave("CKEXIBECODPRODUTOBALCAOTOUCH", true);
        // Category 1 "GERAL" (no colour) and 2 "BEBIDAS" (red, favourite, first).
        TestDatabase::Exec(QStringLiteral("INSERT INTO categoria (cat_001, emp_001, cat_002, cor, favorito) VALUES "
                                          "(2, 1, 'BEBIDAS', 'clRed', 1), (3, 1, 'LANCHES', '33023', 0), "
                                          "(4, 1, 'SEM PRODUTOS', 'clBlue', 0), (5, 1, 'INATIVA', '', 0)"));
        // Category 5 does have a product (6), so only its status can keep it off the tiles.
        // Category 4 is the opposite case: its status is left alone, but no product points to it.
        TestDatabase::Exec(QStringLiteral("UPDATE categoria SET sit_001 = 2 WHERE cat_001 = 5"));
        // Products 1 to 3 name no category and are expected under GERAL, where the tiles run AGUA,
        // QUEIJO KG, REFRIGERANTE. Tests address them as tileProduto0 to tileProduto2, so a new
        // name here that sorts between them shifts those indexes.
        produtoCom({1, QStringLiteral("10")}, QStringLiteral("mat_008 = 4.5, gtin = '7891000100103', mat_003 = 'AGUA'"));
        produtoCom({2, QStringLiteral("11")}, QStringLiteral("mat_008 = 6, mat_003 = 'REFRIGERANTE'"));
        produtoCom({3, QStringLiteral("70")}, QStringLiteral("mat_008 = 30, mat_003 = 'QUEIJO KG', b_peso_balanca = true"));
        produtoCom({4, QStringLiteral("20")}, QStringLiteral("mat_008 = 20, mat_003 = 'LANCHE', cat_001 = 3"));
        produtoCom({5, QStringLiteral("30")}, QStringLiteral("mat_008 = 7, mat_003 = 'SUCO', cat_001 = 2"));
        produtoCom({6, QStringLiteral("31")}, QStringLiteral("mat_008 = 8, mat_003 = 'X INATIVO', cat_001 = 5"));
    }
    void TearDown() override {
        // The form is destroyed first, while the session, scale and checkout handler it was
        // working with are still in place.
        form.reset();
        CloseTopLevels();
        // The handler set by the checkout test captures that test's local variables by reference.
        // They are gone once the test body returns, so the handler must not stay registered.
        TTelasVenda::DefineTela(QStringLiteral("TfrmControleMesaFechamento"), {});
        // The scale object is reached through a static call and outlives the form, so a test that
        // used it has to leave it switched off for the next one.
        TBalancaVenda::Balanca().Desativa();
        DadosSessao() = sessao;
        VendasTest::TearDown();
    }
    static void chave(const char* nome, bool v) { GravaBooleanXML(QString::fromLatin1(nome), v, TServicosMenu::ArquivoCFG()); }

    // The new form is built before the assignment destroys an older one, so tests that open it in
    // a loop call form.reset() at the end of each round to avoid two forms alive at once.
    TfrmVendaBalcaoTouch& abre() {
        form = std::make_unique<TfrmVendaBalcaoTouch>();
        form->show();
        QApplication::processEvents();
        // Qt reports a focus widget only for an active window, and several tests depend on focus.
        // Events are processed before this call so that the window is already shown, and after it
        // so that the activation has arrived.
        form->activateWindow();
        QApplication::processEvents();
        return *form;
    }
    // A finger on the control of that name: press and release at its centre.
    void toca(const QString& nome) {
        // processEvents() alone does not carry out pending deleteLater() calls. A replaced button
        // would still be a child of the form, and findChild() could return it instead of the new
        // one with the same name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // rows rebuilt drop their buttons
        QApplication::processEvents();
        auto* w = form->findChild<QWidget*>(nome);
        // A failed ASSERT returns from toca() only. The calling test goes on, so later failures in
        // the same test may just follow from this one.
        ASSERT_NE(w, nullptr) << nome.toStdString();
        ASSERT_TRUE(w->isVisible()) << nome.toStdString();
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
        QApplication::processEvents();
    }
    // The category tile showing that name.
    void tocaCategoria(const QString& nome) {
        // TileCategoria() returns null past the last tile, which ends the loop. The touch goes
        // through toca() by object name, so the tile must also be visible.
        for (int i = 0; QToolButton* t = form->TileCategoria(i); ++i)
            if (legenda(t) == nome) return toca(t->objectName());
        FAIL() << "no category tile " << nome.toStdString();
    }
    // A tile's caption with its line breaks as spaces.
    static QString legenda(const QToolButton* t) { return t->text().replace(QLatin1Char('\n'), QLatin1Char(' ')); }
    // Gives each stored line of the current sale as product, quantity and total: two units of
    // product 1 at 4.50 read "1x2.0000=9.00". The casts fix the number of decimals so that text
    // can be compared, and COALESCE turns the NULL that string_agg yields for no rows into an
    // empty string. Only lines with sit_001 = 4 count, so a removed line disappears from the
    // result.
    std::string linhas() const {
        const int venda = form->Venda().IdVenda();
        return valor(QStringLiteral("SELECT COALESCE(string_agg(mat_001 || 'x' || ite_002::numeric(18,4) || '=' || "
                                    "ite_005::numeric(18,2), ' ' ORDER BY ite_001), '') FROM vendaitem WHERE ven_001 = %1 "
                                    "AND sit_001 = 4")
                         .arg(venda))
            .toString();
    }

    Projeto sessao;
    // Null until abre() and again after reset(). Widget pointers taken from the form are valid
    // only as long as this object lives.
    std::unique_ptr<TfrmVendaBalcaoTouch> form;
};

// The bold property marks the current tile. BEBIDAS must be both first and current on opening,
// although GERAL has the lower id, because it is the favourite.
TEST_F(VendaBalcaoTouch, CategoryTilesInOrderWithTheirColours) {
    abre();
    // The stored number 33023 is 255 + 128 * 256, that is red 255, green 128 and blue 0, hence
    // "#ff8000" for LANCHES.
    const struct {
        const char* nome;
        const char* fundo;  // empty: no fill
        const char* texto;
        bool negrito;
    } casos[] = {
        {"BEBIDAS", "#ff0000", "#ffffff", true},  // favourite first, current, a colour name
        {"GERAL", "", "#000080", false},          // no colour: navy caption on no fill
        {"LANCHES", "#ff8000", "#000080", false}, // a colour number (blue-green-red); white would not read on orange
    };
    ASSERT_EQ(form->Categorias().size(), std::size(casos)) << "without products or inactive: not shown";
    for (int i = 0; i < int(std::size(casos)); ++i) {
        SCOPED_TRACE(casos[i].nome);
        QToolButton* t = form->TileCategoria(i);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(legenda(t), casos[i].nome);
        EXPECT_EQ(t->property("corFundo").toString(), casos[i].fundo);
        EXPECT_EQ(t->property("corTexto").toString(), casos[i].texto);
        EXPECT_EQ(t->property("negrito").toBool(), casos[i].negrito);
    }
    tocaCategoria(QStringLiteral("GERAL"));
    EXPECT_TRUE(form->TileCategoria(1)->property("negrito").toBool());
    EXPECT_FALSE(form->TileCategoria(0)->property("negrito").toBool());
    EXPECT_EQ(form->lblTotalProdutos->text(), "Total de 3 produtos localizados");
    EXPECT_EQ(legenda(form->TileProduto(0)), "AGUA");
    EXPECT_EQ(legenda(form->TileProduto(1)), "QUEIJO KG");
    // The fourth tile still exists on a page with three products, but it is disabled, so a finger
    // on it selects nothing.
    EXPECT_FALSE(form->TileProduto(3)->isEnabled()) << "empty places";
    // The current product of a category without colour: navy on a light fill; with colour: white on it.
    EXPECT_EQ(form->TileProduto(0)->property("corTexto").toString(), "#000080");
    tocaCategoria(QStringLiteral("BEBIDAS"));
    EXPECT_EQ(form->TileProduto(0)->property("corFundo").toString(), "#ff0000");
    EXPECT_EQ(form->TileProduto(0)->property("corTexto").toString(), "#ffffff");
}

TEST_F(VendaBalcaoTouch, TheSameTileCountsUpAnotherStartsAtOne) {
    abre();
    tocaCategoria(QStringLiteral("GERAL"));
    // The first touch loads AGUA with 1 and the next two count it to 2 and 3. Touches only change
    // the quantity box; the line is written by btnAdicionarProduto.
    for (int i = 0; i < 3; ++i) toca(QStringLiteral("tileProduto0"));
    EXPECT_EQ(form->edQuantidade->text(), "3,000");
    EXPECT_EQ(form->edValor->text(), "4,50");
    ASSERT_GT(form->Venda().IdVenda(), 0) << "the first touch opened the sale";
    toca(QStringLiteral("tileProduto2"));
    // ProdutoAtual() is the zero-based position in the list, not the product's id.
    EXPECT_EQ(form->ProdutoAtual(), 2);
    EXPECT_EQ(form->edQuantidade->text(), "1,000");
    toca(QStringLiteral("tileProduto0"));
    EXPECT_EQ(form->edQuantidade->text(), "1,000") << "another tile came between";
    toca(QStringLiteral("tileProduto0"));
    toca(QStringLiteral("btnAdicionarProduto"));
    // AGUA was touched twice after the switch, so 2 * 4.50 = 9.00. REFRIGERANTE was touched but
    // never added, and leaves no line.
    EXPECT_EQ(linhas(), "1x2.0000=9.00");
    EXPECT_EQ(form->lblTotal->text(), "9,00");
    toca(QStringLiteral("tileProduto0"));
    EXPECT_EQ(form->edQuantidade->text(), "1,000") << "after an addition the list starts again";
    toca(QStringLiteral("btnAdicionarProduto"));
    // The same product added again makes a second line here; it is not merged into the first.
    EXPECT_EQ(linhas(), "1x2.0000=9.00 1x1.0000=4.50");
}

TEST_F(VendaBalcaoTouch, KeypadPlusAndMinus) {
    abre();
    // A category is already current at this point but no product has been touched, so plus has
    // nothing to act on and only shows the notice.
    toca(QStringLiteral("btnMais"));
    EXPECT_EQ(dialogs.LastText(), "Selecione um Produto !");
    tocaCategoria(QStringLiteral("GERAL"));
    toca(QStringLiteral("tileProduto0"));
    toca(QStringLiteral("btnMenos"));
    EXPECT_EQ(form->edQuantidade->text(), "1,000") << "never below 1";
    // Touching the box selects its text: "2" replaces it, "," moves past the comma, "5".
    toca(QStringLiteral("edQuantidade"));
    for (const char* t : {"btnTecla2", "btnTeclaVirgula", "btnTecla5"}) toca(QString::fromLatin1(t));
    // Traced from "1,000" fully selected: 2 gives "2,000" with the caret at 1, the comma moves it
    // to 2, and 5 replaces the first decimal.
    EXPECT_EQ(form->edQuantidade->text(), "2,500");
    // The typed quantity has to reach the product list as well as the box.
    EXPECT_DOUBLE_EQ(form->Produtos()[0].Quantidade, 2.5);
    // Plus cuts 2.5 to 2 before adding, giving 3 and not 3.5.
    toca(QStringLiteral("btnMais"));
    EXPECT_EQ(form->edQuantidade->text(), "3,000");
    toca(QStringLiteral("btnMenos"));
    EXPECT_EQ(form->edQuantidade->text(), "2,000");
    // btnLimpar is pressed with the quantity box focused, and it puts the quantity back to 1
    // rather than 0.
    form->edQuantidade->setFocus();
    toca(QStringLiteral("btnLimpar"));
    EXPECT_EQ(form->edQuantidade->text(), "1,000");
    toca(QStringLiteral("btnAdicionarProduto"));
    EXPECT_EQ(linhas(), "1x1.0000=4.50");
}

TEST_F(VendaBalcaoTouch, PagingMovesNineOrTwelve) {
    // Ids start at 101 to stay clear of the fixture's products. The 29 rows plus LANCHE make the
    // 30 products expected in category 3, enough for two steps of 12.
    TestDatabase::Exec(QStringLiteral(
        "INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, mat_008, sit_001, uni_001, cat_001, mtp_001) "
        "SELECT 100 + g, 1, 'ITEM ' || lpad(g::text, 2, '0'), 'I' || g, 1, 4, 1, 3, 0 FROM generate_series(1, 29) g"));
    for (const bool oculta : {false, true}) {
        SCOPED_TRACE(oculta);
        chave("CKOCULTAOBSTECLADOBALCAOTOUCH", oculta);
        abre();
        EXPECT_EQ(form->edObservacao->isVisible(), !oculta);
        EXPECT_EQ(form->kbTeclado->isVisible(), !oculta);
        tocaCategoria(QStringLiteral("LANCHES"));
        ASSERT_EQ(form->Produtos().size(), 30u);
        // Hiding the note box and keyboard raises the paging step from 9 to 12.
        const int passo = oculta ? 12 : 9;
        toca(QStringLiteral("btnProdutoProximo"));
        EXPECT_EQ(form->ProdutoAtual(), passo);
        toca(QStringLiteral("btnProdutoProximo"));
        EXPECT_EQ(form->ProdutoAtual(), 2 * passo);
        toca(QStringLiteral("btnProdutoAnterior"));
        EXPECT_EQ(form->ProdutoAtual(), passo);
        // The tiles show the current product's page, the current one filled.
        const int pagina = (passo / 9) * 9;
        EXPECT_EQ(form->TileProduto(passo - pagina)->property("negrito").toBool(), true);
        // LANCHES is at index 2, the last of the three shown categories, so a further step must
        // leave the index where it is.
        toca(QStringLiteral("btnCategoriaProxima"));
        EXPECT_EQ(form->CategoriaAtual(), 2) << "clamped at the last category";
        // The next round writes another value for the key, and only a newly opened form is
        // expected to show it.
        form.reset();
    }
}

TEST_F(VendaBalcaoTouch, CodeBoxScanAddsAtOnceAndACodeWaits) {
    abre();
    ASSERT_TRUE(form->edCodProduto->isVisible());
    form->edCodProduto->setFocus();
    QTest::keyClicks(form->edCodProduto, QStringLiteral("7891000100103"));
    QTest::keyClick(form->edCodProduto, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(linhas(), "1x1.0000=4.50") << "a valid GTIN is added with 1";
    EXPECT_TRUE(form->edCodProduto->text().isEmpty());
    form->edCodProduto->setFocus();
    // Three of code 11, product 2 at 6.00. The line is only loaded, with focus on the quantity box
    // for a correction, and the later touch stores 3 * 6 = 18.00.
    QTest::keyClicks(form->edCodProduto, QStringLiteral("3*11"));
    QTest::keyClick(form->edCodProduto, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(linhas(), "1x1.0000=4.50") << "an internal code only loads";
    EXPECT_EQ(form->edQuantidade->text(), "3,000");
    EXPECT_EQ(QApplication::focusWidget(), form->edQuantidade);
    toca(QStringLiteral("btnAdicionarProduto"));
    EXPECT_EQ(linhas(), "1x1.0000=4.50 2x3.0000=18.00");
    form->edCodProduto->setFocus();
    QTest::keyClicks(form->edCodProduto, QStringLiteral("999"));
    QTest::keyClick(form->edCodProduto, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(dialogs.LastText(), "Produto não encontrado!");
}

TEST_F(VendaBalcaoTouch, SizedProductCancelledKeepsTheDefaultSizePrice) {
    // The plain price of 45 differs from each size price, so a total of 45.00 would show that the
    // size was ignored.
    pizza(7, QStringLiteral("50"), QStringLiteral("valor_tam_p = 30, valor_tam_g = 50, tamanho_padrao = 'G', "
                                                  "mat_003 = 'PIZZA', mat_008 = 45"));
    const struct {
        const char* nome;
        int linha;  // the size list's row to confirm, -1 cancels
        const char* linhas;
        const char* tamanho;
    } casos[] = {
        {"cancelled", -1, "7x1.0000=50.00", "G"},
        {"small chosen", 0, "7x1.0000=30.00", "P"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each round must leave exactly one line, because the query for tamanho further down has
        // no WHERE.
        TestDatabase::Truncate({"venda", "vendaitem"});
        abre();
        tocaCategoria(QStringLiteral("GERAL"));
        // The pizza joins the other GERAL products, so its tile is looked up by caption instead of
        // relying on a fixed position.
        int k = 0;
        while (legenda(form->TileProduto(k)) != QLatin1String("PIZZA")) ++k;
        // The touch opens the size dialog and the second function acts on it. That function has to
        // close the dialog, by reject() or by Return on a row, for the test to carry on.
        WithModal([&] { toca(QStringLiteral("tileProduto%1").arg(k)); }, [&](QWidget* m) {
            auto* t = m->findChild<QTableWidget*>(QStringLiteral("grdTamanho"));
            ASSERT_NE(t, nullptr);
            if (c.linha < 0) return static_cast<QDialog*>(m)->reject();
            t->setCurrentCell(c.linha, 0);
            QTest::keyClick(t, Qt::Key_Return);
        });
        // The dialog took the activation, so the form is made active again before the next touch.
        form->activateWindow();
        EXPECT_EQ(legenda(form->TileProduto(k)), "PIZZA") << "the tile keeps the plain name";
        toca(QStringLiteral("btnAdicionarProduto"));
        EXPECT_EQ(linhas(), c.linhas);
        EXPECT_EQ(valor(QStringLiteral("SELECT tamanho FROM vendaitem")).toString(), c.tamanho);
        form.reset();
    }
}

TEST_F(VendaBalcaoTouch, ZeroWeightFromTheScaleAddsNothing) {
    SimuladorBalanca sim;
    configuraBalanca(sim, 2);
    chave("CKUTILIZABALANCA", true);
    TServicosMenu::GravaString(QStringLiteral("EDBALANCATIMEOUT"), QStringLiteral("300"));
    // The simulator is given grams and the line is stored in kilograms: 1250 g is 1.2500, times
    // 30.00 gives 37.50.
    const struct {
        int gramas;
        const char* linhas;
    } casos[] = {{0, ""}, {1250, "3x1.2500=37.50"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.gramas);
        TestDatabase::Truncate({"venda", "vendaitem"});
        dialogs.Clear();
        sim.Define(SimuladorBalanca::TEstado::Estavel, c.gramas);
        abre();
        tocaCategoria(QStringLiteral("GERAL"));
        // For a product sold by weight this one touch reads the scale and stores the line, without
        // btnAdicionarProduto. With a reading of zero it stores nothing.
        toca(QStringLiteral("tileProduto1"));  // QUEIJO KG
        EXPECT_EQ(linhas(), c.linhas);
        // The quantity box must be usable again after both a good and a failed reading.
        EXPECT_TRUE(form->edQuantidade->isEnabled());
        if (c.gramas == 0) {
            EXPECT_EQ(dialogs.LastTitle(), "ERRO AO LER PESO !");
            EXPECT_EQ(dialogs.LastText(), "Verifique se a balança está ligada e conectada ao computador e se as "
                                          "configurações estão corretas.");
            EXPECT_EQ(form->edQuantidade->text(), "0,000");
        }
        form.reset();
    }
}

TEST_F(VendaBalcaoTouch, FinishHandsTheSaleToTheTableCheckoutInTouchMode) {
    QVariantList recebido;
    int tag = 0;
    // Takes the place of the checkout screen: it records the arguments and returns tag. Both are
    // captured by reference, so the test can change the answer later without registering again.
    TTelasVenda::DefineTela(QStringLiteral("TfrmControleMesaFechamento"), [&](QWidget*, const QVariantList& a) {
        recebido = a;
        return tag;
    });
    abre();
    QTest::keyClick(form.get(), Qt::Key_F6);
    EXPECT_EQ(dialogs.LastTitle(), "** ATENÇÃO **");
    EXPECT_EQ(dialogs.LastText(), "Esta venda não possui itens!");
    // An empty list shows that the checkout was never called for a sale without items.
    EXPECT_TRUE(recebido.isEmpty());
    tocaCategoria(QStringLiteral("GERAL"));
    toca(QStringLiteral("tileProduto0"));
    toca(QStringLiteral("btnAdicionarProduto"));
    const int venda = form->Venda().IdVenda();
    toca(QStringLiteral("btnFinalizar"));
    EXPECT_EQ(recebido, (QVariantList{venda, true}));
    EXPECT_EQ(form->Venda().IdVenda(), venda) << "Tag 0 keeps the sale";
    // Any later result comes from this value: with 1 the form lets go of the sale, so its id
    // returns to 0 and the grid is emptied.
    tag = 1;
    // The key goes to whichever widget has focus, not to the form, so the shortcut must also work
    // from a child widget.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    EXPECT_EQ(form->Venda().IdVenda(), 0);
    EXPECT_EQ(form->grdItens->rowCount(), 0);
}

TEST_F(VendaBalcaoTouch, EveryKeyboardKeyTypesItsCharacter) {
    abre();
    const QString especiais[] = {QStringLiteral("⌫"), QStringLiteral("ENTER"), QStringLiteral("ESPAÇO")};
    int teclas = 0;
    for (QPushButton* b : form->kbTeclado->findChildren<QPushButton*>()) {
        const QString c = b->text();
        if (std::find(std::begin(especiais), std::end(especiais), c) != std::end(especiais)) continue;
        SCOPED_TRACE(c.toStdString());
        form->edCodProduto->clear();
        // The on-screen keys type into the focused widget, and clearing the box before each key
        // lets its whole text be compared with the key's caption.
        form->edCodProduto->setFocus();
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(form->edCodProduto->text(), c);
        ++teclas;
    }
    // The loop above checks only the keys that exist, so these are named to make a missing one
    // fail.
    for (const char* c : {"Ç", ".", ";", ","}) EXPECT_NE(form->kbTeclado->Tecla(QString::fromUtf8(c)), nullptr) << c;
    // Space and Backspace, and the note box (upper case).
    form->edObservacao->setFocus();
    for (const char* c : {"S", "E", "M", "ESPAÇO", "G", "X", "⌫", "E", "L", "O"})
        QTest::mouseClick(form->kbTeclado->Tecla(QString::fromUtf8(c)), Qt::LeftButton);
    EXPECT_EQ(form->edObservacao->toPlainText(), "SEM GELO");
    // Guards against the loop passing because it found few or no keys.
    EXPECT_GT(teclas, 40);
}

TEST_F(VendaBalcaoTouch, CancelAndDeleteAskInTheirOrder) {
    Supervisor supervisor;
    abre();
    tocaCategoria(QStringLiteral("GERAL"));
    toca(QStringLiteral("tileProduto0"));  // opens the sale, no line yet
    dialogs.Clear();
    // In this test the answer 6 lets the action go ahead and 2 stops it.
    dialogs.Answer(6);
    toca(QStringLiteral("btnCancelar"));
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("Deseja cancelar essa Venda ?"), QStringLiteral("Venda cancelada com sucesso!")}));
    // A sale cancelled before it has any line is removed from the table, not just marked.
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM venda")).toInt(), 0);

    // Touching another tile first makes AGUA start again at 1; two touches of the same tile in a
    // row would count it up.
    toca(QStringLiteral("tileProduto2"));
    toca(QStringLiteral("tileProduto0"));
    toca(QStringLiteral("btnAdicionarProduto"));
    ASSERT_EQ(linhas(), "1x1.0000=4.50");
    // The delete buttons carry the line's id in their object name, so it has to be read from the
    // database to find the right one.
    const int item = valor(QStringLiteral("SELECT ite_001 FROM vendaitem")).toInt();
    dialogs.Clear();
    dialogs.Answer(2);
    toca(QStringLiteral("btnExcluir%1").arg(item));
    EXPECT_EQ(dialogs.LastText(), "Deseja exluir o item AGUA ?");
    EXPECT_EQ(linhas(), "1x1.0000=4.50");
    TConfigIni::GravaBoolean(QStringLiteral("GERAL"), QStringLiteral("DESATIVA_JUSTIFICATIVA_ITEM"), true);
    dialogs.Answer(6);
    toca(QStringLiteral("btnExcluir%1").arg(item));
    EXPECT_EQ(linhas(), "");
    EXPECT_TRUE(supervisor.campos.isEmpty()) << "no supervisor without the switch";

    // Esc does nothing; "Sair" asks about the open sale.
    toca(QStringLiteral("tileProduto0"));
    toca(QStringLiteral("btnAdicionarProduto"));
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    dialogs.Clear();
    dialogs.Answer(2);
    toca(QStringLiteral("btnSair"));
    EXPECT_EQ(dialogs.LastText(), "A venda atual está em aberto, gostaria de cancelar?");
    EXPECT_TRUE(form->isVisible());
}

TEST_F(VendaBalcaoTouch, GridMenuStoresSizesAndReusesTheTiles) {
    abre();
    QToolButton* primeiro = form->TileProduto(0);
    ASSERT_NE(primeiro, nullptr);
    QAction* aumenta = nullptr;
    for (QAction* a : form->pmGrade->actions())
        if (a->text() == QLatin1String("[ PRODUTOS ] Aumentar Colunas")) aumenta = a;
    ASSERT_NE(aumenta, nullptr);
    // Compares captions and order exactly. The blank at the end of the second caption is part of
    // the expected text.
    QStringList textos;
    for (QAction* a : form->pmGrade->actions()) textos << a->text();
    EXPECT_EQ(textos, (QStringList{"[ CATEGORIAS ] Aumentar Colunas", "[ CATEGORIAS ] Diminuir Colunas ",
                                   "[ PRODUTOS ] Aumentar Colunas", "[ PRODUTOS ] Diminuir Colunas",
                                   "[ PRODUTOS ] Aumentar Linhas", "[ PRODUTOS ] Diminuir Linhas"}));
    // One more product column turns three into four; with three rows that makes 12 tiles, so index
    // 11 is the last and must now exist.
    aumenta->trigger();
    EXPECT_EQ(TConfigIni::LeInteger(QStringLiteral("BALCAO"), QStringLiteral("COLUNAS_PRODUTOS"), 0), 4);
    EXPECT_EQ(form->TileProduto(0), primeiro) << "tiles are reused";
    EXPECT_NE(form->TileProduto(11), nullptr);
    EXPECT_TRUE(form->TileProduto(11)->isVisible());
    tocaCategoria(QStringLiteral("GERAL"));
    EXPECT_EQ(form->TileProduto(0), primeiro);
    // The column count is kept in the ini file, beyond the life of this form, so it is set back to
    // 3.
    TConfigIni::GravaInteger(QStringLiteral("BALCAO"), QStringLiteral("COLUNAS_PRODUTOS"), 3);
}

TEST_F(VendaBalcaoTouch, FitsTheSmallScreenWithFingerSizedControls) {
    abre();
    // The whole screen, and the launcher's content area under its channel bar.
    for (const int altura : {768, 692}) {
    SCOPED_TRACE(altura);
    form->resize(1024, altura);
    // Lets the layout settle at the new size before any position is measured.
    QApplication::processEvents();
    for (QPushButton* b : form->kbTeclado->findChildren<QPushButton*>()) {
        // A widget's own geometry is relative to its parent, so it is mapped to the form to tell
        // whether it lies within the window.
        const QRect r(b->mapTo(form.get(), QPoint(0, 0)), b->size());
        EXPECT_TRUE(form->kbTeclado->rect().contains(QRect(b->mapTo(form->kbTeclado, QPoint(0, 0)), b->size())))
            << b->text().toStdString();
        EXPECT_TRUE(form->rect().contains(r)) << b->text().toStdString();
        EXPECT_GE(b->height(), 36) << b->text().toStdString();
    }
    // tileProduto8 is the ninth tile, the last of three rows of three. If it fits, the grid does
    // not run off the screen.
    for (const char* nome : {"btnFinalizar", "btnCancelar", "btnAdicionarProduto", "btnSair", "btnMais", "btnMenos",
                             "btnTecla7", "btnLimpar", "tileCategoria0", "tileProduto8", "edQuantidade", "edValor",
                             "edCodProduto", "btnAjustarGrade", "btnInformarCliente", "grdItens"}) {
        SCOPED_TRACE(nome);
        auto* w = form->findChild<QWidget*>(QString::fromLatin1(nome));
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        const QRect r(w->mapTo(form.get(), QPoint(0, 0)), w->size());
        EXPECT_TRUE(form->rect().contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
        EXPECT_GE(w->height(), 48);
        // The minimum width applies to buttons only, while the minimum height of 48 holds for each
        // control listed.
        if (QString::fromLatin1(nome).startsWith(QLatin1String("btn"))) EXPECT_GE(w->width(), 48);
    }
    }
}

}  // namespace
