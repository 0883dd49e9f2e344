/*
 * Drives the sales dialogs as an operator would, with key presses and clicks, and checks focus,
 * results and the rows left in the test database. A test seeds its rows first, because the dialogs
 * read them when built or opened, then shows a dialog with abre(), which returns at once so that
 * tecla() can send keys to it. Keys go to the focused widget unless a target is given, so many
 * steps depend on where the previous one left the focus. Notices and questions are handled through
 * the fixture's dialogs object, which has to be prepared before the key that raises them.
 */
#include "VendasFixture.h"

#include "core/uFuncoes.h"
#include "sales/forms/Pedido.Etapas.h"
#include "sales/forms/Venda.ConsultaProduto.h"
#include "sales/forms/Venda.Pausadas.h"
#include "sales/forms/uControleMesaItensAcoes.h"
#include "sales/forms/uPDVCliente.h"
#include "sales/forms/uVendaItemFracionado.h"
#include "sales/forms/uVendaSelecaoPreco.h"
#include "sales/forms/uVendaSelecaoTamanho.h"
#include "sales/uTelasVenda.h"
#include "ui/ModalDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QScreen>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

using namespace zunfo;
using namespace zunfo::test;
using namespace zunfo::vendas;

namespace {

class DialogosVenda : public VendasTest {
protected:
    // Windows a test left open are closed first, while the base fixture is still set up.
    void TearDown() override {
        CloseTopLevels();
        VendasTest::TearDown();
    }
    // Shows the dialog without blocking and lets it take the focus.
    static void abre(QDialog& d) {
        // open() returns immediately, unlike exec(), so the test body keeps control while the
        // dialog is up.
        d.open();
        // Events run once for the show and again after the activation; without this focusWidget()
        // could still be null or stale at the first key.
        QApplication::processEvents();
        d.activateWindow();
        QApplication::processEvents();
    }
    // With no alvo the key goes to whatever has the focus, so a wrong focus shows up as a failed
    // step later on. The ASSERT leaves only this helper: with no focus the failure is recorded, no
    // key is sent and the test goes on.
    static void tecla(int k, QWidget* alvo = nullptr) {
        QWidget* w = alvo ? alvo : QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, static_cast<Qt::Key>(k));
        QApplication::processEvents();
    }
    template <class T>
    static T* de(QWidget& d, const char* nome) {
        T* w = d.findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    // Leaves a picture of the dialog and checks that it fits the smallest screen.
    static void foto(QWidget& d, const QString& nome) {
        // The height limit is 768 - 40 = 728 pixels. EXPECT does not stop the helper, so a dialog
        // that is too large still gets its picture saved.
        EXPECT_LE(d.width(), 1024) << nome.toStdString();
        EXPECT_LE(d.height(), 768 - 40) << nome.toStdString();
        d.grab().save(OutputPath(nome + QStringLiteral(".png")));
        // The whole screen too, for a look at how it sits on a real display.
        if (QScreen* tela = QGuiApplication::primaryScreen())
            tela->grabWindow(0).save(OutputPath(nome + QStringLiteral("_tela.png")));
    }
};

TEST_F(DialogosVenda, SizePickerOpensOnTheDefaultSizeAndTakesEnterAndEsc) {
    // The sizes fill rows P, M, G as 0, 1, 2. The default 'M' opens the grid on row 1, and one
    // Down reaches row 2, which Enter returns as "G".
    pizza(1, "P1", "valor_tam_p = 30, valor_tam_m = 40, valor_tam_g = 50, tamanho_padrao = 'M'");
    {
        TfrmVendaSelecaoTamanho f(nullptr, 1, false);
        abre(f);
        foto(f, "selecao_tamanho");
        EXPECT_TRUE(f.IsGridFocused());
        EXPECT_EQ(f.grdTamanho->currentRow(), 1);
        EXPECT_EQ(f.lblProduto->text(), "PRODUTO 1");
        tecla(Qt::Key_Down);
        tecla(Qt::Key_Return);
        EXPECT_EQ(f.Tag, 1);
        EXPECT_EQ(f.tamanho, "G");
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    // A fresh dialog is needed because the first one has already been accepted; here Esc must
    // leave Tag at 0.
    TfrmVendaSelecaoTamanho f(nullptr, 1, false);
    abre(f);
    tecla(Qt::Key_Escape);
    EXPECT_EQ(f.Tag, 0);
    EXPECT_FALSE(f.isVisible());
    dialogs.AllowNotices();
    // Only hall prices were seeded, so asking for delivery prices with true fails inside the
    // constructor, before there is a dialog to show.
    EXPECT_THROW(TfrmVendaSelecaoTamanho(nullptr, 1, true), EAbort) << "no delivery size price";
}

TEST_F(DialogosVenda, PricePickerStaysOpenOnAZeroPrice) {
    // The 9.9 is offered in row 0, while the NULL table price becomes "0,00" in row 1. Enter on
    // row 1 is refused and must not close the dialog; Up and Enter then return 9.9.
    produtoCom({1, "X1"}, "mat_008 = 9.9, valor_tabela2 = NULL");
    TfrmVendaSelecaoPreco f(nullptr, 1);
    abre(f);
    foto(f, "selecao_preco");
    // Has to come before the Enter that raises the notice; LastText() then reads what was shown.
    dialogs.AllowNotices();
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Return);
    EXPECT_EQ(dialogs.LastText(), "Valor Inválido !");
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.grdPreco->item(1, 1)->text(), "0,00");
    tecla(Qt::Key_Up);
    tecla(Qt::Key_Return);
    EXPECT_EQ(f.Tag, 1);
    EXPECT_DOUBLE_EQ(f.valor, 9.9);
}

TEST_F(DialogosVenda, ProductSearchMovesBetweenBoxAndGridAndConfirmsOnlyWhenItCan) {
    produtoCom({1, "PZ1"}, "mat_003 = 'PIZZA GRANDE', mat_008 = 45");
    produtoCom({2, "PZ2"}, "mat_003 = 'PIZZA BROTO'");
    produtoCom({3, "RF1"}, "mat_003 = 'REFRIGERANTE'");
    {
        TfrmPesquisaProduto f;
        // Both fields are set before the dialog opens, since opening puts the text in the box. The
        // spaces are trimmed, so "pizza" leaves the cursor at its end, position 5.
        f.fTextoDigitado = "  pizza ";
        f.fModoTouch = true;
        abre(f);
        foto(f, "pesquisa_produto_toque");
        EXPECT_TRUE(f.pnlTeclado->isVisible());
        EXPECT_EQ(f.edtPesquisa->text(), "pizza");
        EXPECT_EQ(f.edtPesquisa->cursorPosition(), 5);
        // The lower-case text finds both names with PIZZA and leaves out REFRIGERANTE.
        EXPECT_EQ(f.grdProdutos->model()->rowCount(), 2);
        // The first Down only moves the focus from the box to the grid, on row 0; the second one
        // changes the row.
        tecla(Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), f.grdProdutos);
        tecla(Qt::Key_Down);
        EXPECT_EQ(f.grdProdutos->currentIndex().row(), 1);
        tecla(Qt::Key_Up);
        EXPECT_EQ(QApplication::focusWidget(), f.grdProdutos) << "the second row only moves";
        tecla(Qt::Key_Up);
        EXPECT_EQ(QApplication::focusWidget(), f.edtPesquisa) << "the first row returns to the box";
        QTest::keyClicks(f.edtPesquisa, "xyz");
        EXPECT_EQ(f.grdProdutos->model()->rowCount(), 2) << "typing waits for a pause";
        // Waits for the search delay plus 100 ms of slack, so the delayed search has run before
        // the empty-result label is checked.
        QTest::qWait(f.IntervaloPesquisa + 100);
        EXPECT_TRUE(f.lblSemRegistros->isVisible());
        tecla(Qt::Key_Return, f.edtPesquisa);
        EXPECT_TRUE(f.isVisible()) << "nothing to confirm";
        // The changed text has not been searched yet, so the first Enter runs the search and the
        // second one accepts the single row found, PZ1.
        f.edtPesquisa->setText("grande");
        tecla(Qt::Key_Return, f.edtPesquisa);
        EXPECT_EQ(f.grdProdutos->model()->rowCount(), 1) << "Enter searches at once";
        tecla(Qt::Key_Return);
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_EQ(f.Campo("mat_004").toString(), "PZ1");
    }
    TfrmPesquisaProduto f;
    f.btnConfirma->setVisible(false);
    abre(f);
    // Hidden again after opening, so the keys below meet a hidden button whatever the opening did
    // to it. In that state Enter on a row must not accept.
    f.btnConfirma->setVisible(false);
    EXPECT_FALSE(f.pnlTeclado->isVisible());
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Return);
    EXPECT_TRUE(f.isVisible()) << "look-up only";
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(DialogosVenda, TheFractionBuilderAddsFlavoursByCodeAndConfirmsTwo) {
    produtoCom({1, "S1"}, "mat_003 = 'CALABRESA', mat_008 = 30");
    produtoCom({2, "S2"}, "mat_003 = 'MUSSARELA', mat_008 = 40");
    TfrmVendaItemFracionado f(nullptr, "B", false, false);
    abre(f);
    // Each flavour takes two steps: Enter looks up the typed code, and the insert button adds it
    // to the grid.
    for (const char* codigo : {"S1", "S2"}) {
        f.edCodProduto->setFocus();
        QTest::keyClicks(f.edCodProduto, codigo);
        tecla(Qt::Key_Return, f.edCodProduto);
        f.btInserir->click();
        QApplication::processEvents();
    }
    foto(f, "item_fracionado");
    EXPECT_EQ(f.grdItens->rowCount(), 2);
    // Two equal parts of 30 and 40 give 15 + 20 = 35.
    EXPECT_EQ(f.lbValorItem->text(), "R$ 35,00");
    f.grdItens->findChild<QPushButton*>("btExcluir1")->click();
    EXPECT_EQ(f.grdItens->rowCount(), 1);
    // One flavour is left after the deletion, so confirming must show the notice and keep the
    // dialog open.
    dialogs.AllowNotices();
    f.btConfirma->click();
    EXPECT_EQ(dialogs.LastText(), "É necessário informar pelo menos dois itens!");
    EXPECT_TRUE(f.isVisible());
    tecla(Qt::Key_Escape);
    EXPECT_EQ(f.Tag, 0);
}

// The size picker of a split pizza shows the prices the order will be charged: a delivery
// order's the delivery prices, any other channel's the hall prices.
TEST_F(DialogosVenda, TheFractionBuildersSizePickerShowsTheChannelsPrices) {
    // Every size has a different delivery price, so a mix-up of the two price sets shows. The
    // default 'G' opens the picker on the row compared: 55 for "B" and "M", 58 for "D".
    pizza(1, "P1", "valor_tam_p = 30, valor_tam_m = 40, valor_tam_g = 55, valor_tam_p_delivery = 33, "
                   "valor_tam_m_delivery = 44, valor_tam_g_delivery = 58, tamanho_padrao = 'G'");
    const struct {
        const char* canal;
        const char* grande;
    } casos[] = {{"B", "R$ 55,00"}, {"M", "R$ 55,00"}, {"D", "R$ 58,00"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.canal);
        TfrmVendaItemFracionado f(nullptr, QString::fromLatin1(c.canal), false, false);
        abre(f);
        QString mostrado;
        // Enter on the code in the first block brings up the size picker. The second block
        // receives that picker, copies the price text from column 1 of the current row and closes
        // it with reject(), so no size is taken.
        WithModal(
            [&] {
                f.edCodProduto->setFocus();
                QTest::keyClicks(f.edCodProduto, "P1");
                tecla(Qt::Key_Return, f.edCodProduto);
            },
            [&](QWidget* m) {
                auto* t = qobject_cast<TfrmVendaSelecaoTamanho*>(m);
                ASSERT_NE(t, nullptr);
                ASSERT_GE(t->grdTamanho->currentRow(), 0);
                mostrado = t->grdTamanho->item(t->grdTamanho->currentRow(), 1)->text();
                t->reject();
            });
        EXPECT_EQ(mostrado, QString::fromUtf8(c.grande));
        // Closes this builder before the next channel opens its own.
        f.done(0);
    }
}

TEST_F(DialogosVenda, TheWizardTicksWithSpaceMovesWithArrowsAndConfirmsWithF5) {
    // One step that takes from 0 to 2 answers: the hint therefore names only the upper limit, and
    // the step after it is already the review.
    TestDatabase::Exec("INSERT INTO etapa (id, tipo, titulo, resposta_minima, resposta_maxima) VALUES (1, 'O', 'ADICIONAIS', 0, 2)");
    TestDatabase::Exec("INSERT INTO etapa_produtos (id_etapa, id_produto, ordem, id_empresa) VALUES (1, 'X1', 1, 1)");
    TestDatabase::Exec("INSERT INTO etapa_opcoes (id, id_etapa, titulo, valor_etapa, id_registro) VALUES "
                       "(1, 1, 'BACON', 4, '1'), (2, 1, 'OVO', 2, '2')");
    TfrmEtapasPedido f;
    // The product, origin and quantity must be in place before opening, which loads the steps. The
    // quantity 2 is what gives "2x BACON" in the summary.
    f.fCodigoProduto = "X1";
    f.fOrigemPedido = "B";
    f.edtQtdeRevisao->setText("2");
    f.lblProdutoRevisao->setText("X-BURGUER");
    abre(f);
    foto(f, "etapas_passo");
    EXPECT_EQ(f.lblEtapa->text(), "ETAPA 1 DE 1");
    EXPECT_EQ(f.lblDica->text(), "Selecione até 2 resposta(s) !");
    EXPECT_EQ(QApplication::focusWidget(), f.grdMarcar);
    tecla(Qt::Key_Space);
    EXPECT_EQ(f.grdMarcar->item(0, 0)->text(), "[ X ]");
    EXPECT_EQ(f.lblResumo->text(), "2x BACON - (4,00 Und)");
    tecla(Qt::Key_F5);
    EXPECT_TRUE(f.isVisible()) << "F5 only on the review";
    tecla(Qt::Key_Right);
    EXPECT_TRUE(f.btnConfirmar->isVisible());
    EXPECT_FALSE(f.btnProxima->isEnabled());
    foto(f, "etapas_revisao");
    f.btnMaisQtde->click();
    EXPECT_EQ(f.edtQtdeRevisao->text(), "3");
    // Sent to the notes box on purpose: Left must go back to the step even from a widget that uses
    // the arrow keys itself.
    tecla(Qt::Key_Left, f.mmoObservacao);
    EXPECT_FALSE(f.btnConfirmar->isVisible());
    tecla(Qt::Key_Right);
    tecla(Qt::Key_F5);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    auto ds = f.cdsOpcoes();
    ASSERT_EQ(ds->RecordCount(), 1);
    // The tick was made at quantity 2 and the review raised it to 3, so the stored value is 3 x 4
    // = 12.
    EXPECT_DOUBLE_EQ(ds->FieldByName("valor").AsFloat(), 12);
}

TEST_F(DialogosVenda, ItemActionsShowTheirModesPageAndTakeEnterAndEsc) {
    TestDatabase::Exec("INSERT INTO usuarios (usu_001, usu_002, usu_003) VALUES (7, 'OPERADOR', 'JOAO') ON CONFLICT DO NOTHING");
    produtoCom({1, "A1"}, "mat_003 = 'PIZZA CALABRESA'");
    produtoCom({2, "A2"}, "mat_003 = 'REFRIGERANTE LATA'");
    venda(10, 0, 0, "M");
    linhaCom(10, 1, 1, 0.5, 40, "item_fracionado = 1");
    linhaCom(10, 2, 1, 0.5, 40, "item_fracionado = 1");
    linhaCom(10, 3, 2, 2, 6, "ite_006 = 'GELADO'");
    TestDatabase::Exec("INSERT INTO opcional (id_opcional, descricao, valor, id_empresa) VALUES (1, 'BORDA', 8, 1)");
    TestDatabase::Exec("INSERT INTO opcional_categoria (id_opcional, id_categoria, id_empresa) VALUES (1, 1, 1)");
    const char* nomes[] = {"", "itens_acoes_observacoes", "itens_acoes_desconto", "itens_acoes_cancelamento", "itens_acoes_opcionais"};
    for (int modo = 1; modo <= 4; ++modo) {
        TfrmControleMesaItensAcoes f(nullptr, 10, 7, modo);
        abre(f);
        foto(f, nomes[modo]);
        EXPECT_EQ(f.pgcAcoes->currentIndex(), modo - 1);
        EXPECT_EQ(f.grdItens->rowCount(), modo == 4 ? 2 : 3) << "the line cancelled in mode 3 is gone";
        EXPECT_EQ(f.btnCadastrarOpcionais->isVisible(), modo == 4);
        EXPECT_EQ(f.grdItens->isColumnHidden(0), modo != 3);
        if (modo == 1) {
            tecla(Qt::Key_Return, f.grdItens);
            EXPECT_EQ(QApplication::focusWidget(), f.edtObservacao);
        }
        if (modo == 2) EXPECT_EQ(QApplication::focusWidget(), f.edtDesconto);
        if (modo == 3) {
            f.grdItens->setFocus();
            f.grdItens->selectRow(2);
            tecla(Qt::Key_Space);
            EXPECT_EQ(f.Acoes().FContadorItem, 1) << "Space ticks the current line";
            tecla(Qt::Key_Return, f.grdItens);
            EXPECT_EQ(QApplication::focusWidget(), f.edtMotivo);
            // The reason is left empty; Enter still moves on to the confirm button, and the next
            // Enter cancels the line.
            tecla(Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), f.btnConfirma);
            tecla(Qt::Key_Return);
            EXPECT_FALSE(f.isVisible());
            EXPECT_EQ(valor("SELECT ite_006 FROM vendaitem WHERE ven_001 = 10 AND ite_001 = 3").toString(), "GELADO");
            EXPECT_EQ(valor("SELECT sit_001 FROM vendaitem WHERE ven_001 = 10 AND ite_001 = 3").toInt(), 2);
            // Confirming has closed the dialog, so the Esc check at the end of the loop does not
            // apply.
            continue;
        }
        if (modo == 4) {
            f.edtFiltroOpcional->setFocus();
            QTest::keyClicks(f.edtFiltroOpcional, "BOR");
            tecla(Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), f.lstOpcionais);
            tecla(Qt::Key_Return);
            EXPECT_EQ(f.grdOpcionaisItem->rowCount(), 1);
            // The option costs 8 and the line holds half a pizza, so the total is 8 x 0.5 = 4.
            EXPECT_EQ(f.lblTotalOpcionais->text(), "Total: R$ 4.00");
            f.btnConfirma->click();
            // The option was picked once but two rows are stored, as the split pizza has two
            // lines.
            EXPECT_EQ(valor("SELECT count(*) FROM vendaitemopcional WHERE id_venda = 10").toInt(), 2);
            continue;
        }
        tecla(Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
    }
}

TEST_F(DialogosVenda, TouchCancellationGivesThePageToTheGridAndKeepsARequiredReasonList) {
    produtoCom({1, "A1"}, "mat_003 = 'CHOPP'");
    venda(10, 0, 0, "C");
    linhaCom(10, 1, 1, 1, 9);
    TestDatabase::Exec("INSERT INTO tipo_justificativa (id, nome, tipo) VALUES (3, 'PEDIDO ERRADO', 'CANCELAMENTO')");
    // Must be set before the dialog is built, as it decides whether the reason list is shown.
    modulo->FDadosEmpresa.ControlaJustificativaCancelamento = true;
    TfrmControleMesaItensAcoes f(nullptr, 10, 7, TItensAcoes::Cancelamento, true);
    abre(f);
    foto(f, "itens_acoes_cancelamento_toque");
    EXPECT_FALSE(f.pgcAcoes->isVisible());
    EXPECT_TRUE(f.pnlJustificativaCancelamento->isVisible());
    // The seeded reason is at index 1, after one other entry at index 0.
    ASSERT_EQ(f.cmbJustificativaCancelamento->count(), 2);
    // Item views take mouse events on their viewport, and visualItemRect() is given in its
    // coordinates, so the click goes there and not to the grid itself.
    QTest::mouseClick(f.grdItens->viewport(), Qt::LeftButton, {}, f.grdItens->visualItemRect(f.grdItens->item(0, 0)).center());
    EXPECT_EQ(f.Acoes().FContadorItem, 1) << "a touch on the cell ticks it";
    f.cmbJustificativaCancelamento->setCurrentIndex(1);
    // setCurrentIndex() does not emit activated(), which Qt sends only for a choice by the user,
    // so the test emits it.
    f.cmbJustificativaCancelamento->activated(1);
    f.btnConfirma->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(valor("SELECT id_justificativa FROM vendaitem WHERE ven_001 = 10 AND ite_001 = 1").toInt(), 3);
    EXPECT_EQ(valor("SELECT sit_001 FROM vendaitem WHERE ven_001 = 10 AND ite_001 = 1").toInt(), 2) << "no typed reason needed";
}

TEST_F(DialogosVenda, CustomerAndIdentificationDialogsTakeTheirKeys) {
    cliente(5, 0, 0, false, 0, "MARIA");
    TestDatabase::Exec("INSERT INTO empresas (emp_001) VALUES (1) ON CONFLICT DO NOTHING");
    {
        TfrmPDVCliente f(nullptr, 5, "");
        abre(f);
        foto(f, "pdv_cliente");
        EXPECT_EQ(f.edIDCliente->text(), "5");
        EXPECT_TRUE(f.lblDadosCliente->text().contains("MARIA"));
        // The name box starts empty even though customer 5 is MARIA. What is typed becomes upper
        // case and replaces the name returned, while the id stays 5.
        QTest::keyClicks(f.edtNomeCliente, "joao");
        EXPECT_EQ(f.edtNomeCliente->text(), "JOAO");
        tecla(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), f.edtCPFCliente);
        tecla(Qt::Key_Return);
        EXPECT_EQ(f.Tag(), 1);
        EXPECT_EQ(f.id_cliente(), 5);
        EXPECT_EQ(f.nome_cliente(), "JOAO");
    }
    {
        // Stands in for the quick registration form: F1 gets customer 12 at once and the dialog
        // confirms with it.
        TTelasVenda::DefineCadastroRapido([] { return std::optional<TTelasVenda::TClienteRapido>({QStringLiteral("NOVO"), 12}); });
        TfrmPDVCliente f(nullptr, 0, "");
        abre(f);
        tecla(Qt::Key_F1);
        // The hook is set on the class and not on this dialog, so it is cleared before another
        // test can meet it.
        TTelasVenda::DefineCadastroRapido({});
        EXPECT_EQ(f.Tag(), 1);
        EXPECT_EQ(f.id_cliente(), 12);
    }
    {
        TfrmPDVCliente f(nullptr, 0, "");
        abre(f);
        tecla(Qt::Key_Escape);
        EXPECT_EQ(f.Tag(), 0);
        EXPECT_FALSE(f.isVisible());
    }
    TfrmObservacaoVenda o;
    abre(o);
    foto(o, "identificacao_venda");
    o.edtIdentificacao->setFocus();
    QTest::keyClicks(o.edtIdentificacao, "mesa 4");
    tecla(Qt::Key_Return);
    EXPECT_EQ(o.result(), QDialog::Accepted);
    EXPECT_EQ(o.edtIdentificacao->text(), "MESA 4");
}

TEST_F(DialogosVenda, PausedSalesCancelWithDelAndLoadWithEnter) {
    produtoCom({1, "A1"});
    for (int id : {40, 41}) {
        venda(id, 13, 0, "B");
        // The sales are marked as opened on this computer, and %2 is filled twice, giving 'CLIENTE
        // 40' for sale 40.
        TestDatabase::Exec(QStringLiteral("UPDATE venda SET terminal_abertura = '%1', ven_027 = 'CLIENTE %2' WHERE ven_001 = %2")
                               .arg(NomeComputador())
                               .arg(id));
        linhaCom(id, 1, 1, 1, 10);
    }
    {
        TfrmVendasPausadas f;
        f.fCanalVenda = "B";
        abre(f);
        foto(f, "vendas_pausadas");
        EXPECT_EQ(f.windowTitle(), "Vendas Pausadas - BALCÃO");
        ASSERT_EQ(f.grdVendas->rowCount(), 2);
        EXPECT_EQ(f.grdItens->rowCount(), 1);
        EXPECT_EQ(f.grdItens->item(0, 0)->text(), "01");
        // Two answers are queued, one for the question of each Del. After the first sale goes, the
        // second Del acts on the remaining one without a new selection.
        dialogs.Answer(6).Answer(6);
        tecla(Qt::Key_Delete);
        tecla(Qt::Key_Delete);
        EXPECT_EQ(f.grdVendas->rowCount(), 0);
        EXPECT_EQ(f.grdItens->rowCount(), 0) << "both grids empty";
        tecla(Qt::Key_Return);
        EXPECT_TRUE(f.isVisible()) << "nothing to load";
        tecla(Qt::Key_Escape);
        EXPECT_EQ(f.result(), QDialog::Rejected);
    }
    // Both earlier sales are cancelled, so a new one is needed. It has no item lines, and Enter
    // must still load it.
    venda(42, 13, 0, "B");
    TestDatabase::Exec(QStringLiteral("UPDATE venda SET terminal_abertura = '%1' WHERE ven_001 = 42").arg(NomeComputador()));
    TfrmVendasPausadas f;
    f.fCanalVenda = "B";
    abre(f);
    tecla(Qt::Key_Return);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.ven_001(), 42);
}

}  // namespace
