// The keyboard counter driven by its keys, offscreen, on the real form.
#include "TecladoVenda.h"
#include "VendasFixture.h"

#include "core/uConfigIni.h"
#include "core/uConfiguracaoXML.h"
#include "core/uFuncoes.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "sales/forms/Venda.ConsultaProduto.h"
#include "sales/forms/Venda.Pausadas.h"
#include "sales/forms/uPDVCliente.h"
#include "sales/forms/uVendaBalcao.h"
#include "sales/uTelasVenda.h"
#include "ui/ModalDriver.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QAbstractItemView>

using namespace zunfo;
using namespace zunfo::test;
using namespace zunfo::vendas;

namespace {

// Fixture for tests that drive the real counter form with key events. SetUp prepares a session and
// four products whose prices make the expected totals easy to follow, abre() creates the form, and
// the digita/tecla/enter helpers send keys to it. Results are read back from the form's widgets
// and from the database through linhas(). The form takes up an open sale of this station when it
// opens, so tests that loop empty the sale tables before each abre() and drop the form at the end
// of each round.
class VendaBalcao : public VendasTest {
protected:
    void SetUp() override {
        VendasTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so this one must stop by
        // itself before it touches the session or the database.
        if (IsSkipped()) return;
        // The copy is taken before anything here or in a test changes the rights, and TearDown
        // puts it back.
        sessao = DadosSessao();
        sessaoBalcao();
        dialogs.AllowNotices();
        // Product 1, code 10, costs 4.50 and also answers to a GTIN. Typing 3*10 therefore gives a
        // line of 13.50.
        produtoCom({1, QStringLiteral("10")}, QStringLiteral("mat_008 = 4.5, gtin = '7891000100103', mat_003 = 'AGUA MINERAL'"));
        // Sold by weight at 30 per unit of weight: a reading of 0.742 gives 22.26, and a label
        // priced 15.00 gives 0.5.
        produtoCom({2, QStringLiteral("70")}, QStringLiteral("mat_008 = 30, mat_003 = 'QUEIJO KG', b_peso_balanca = true"));
        // The two pizzas can be split. Half of each costs 20.00 and 25.00, which lets a test tell
        // the two halves apart.
        produtoCom({3, QStringLiteral("30")}, QStringLiteral("mat_008 = 40, mat_003 = 'PIZZA CALABRESA', fracionado = true"));
        produtoCom({4, QStringLiteral("31")}, QStringLiteral("mat_008 = 50, mat_003 = 'PIZZA CAMARAO', fracionado = true"));
        TConfigIni::GravaBoolean(QStringLiteral("BALANCA"), QStringLiteral("ATIVA_LEITURA_CODIGO_BALANCA"), true);
    }
    void TearDown() override {
        // The form goes first, while the session and database it was opened with are still in
        // place.
        form.reset();
        CloseTopLevels();
        // The checkout handlers capture locals of a test body by reference, and those are gone by
        // now. Emptying the registration also gives the next test a program without a checkout
        // screen.
        TTelasVenda::DefineTela(QStringLiteral("TfrmPDVFechamento"), {});
        // After a skip nothing was saved, and restoring would overwrite the session with an empty
        // record.
        if (!IsSkipped()) DadosSessao() = sessao;
        VendasTest::TearDown();
    }

    TfrmVendaBalcao& abre() { return AbreTela(form); }
    static void digita(const QString& texto) { Digita(texto); }
    static void tecla(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { Tecla(k, m); }
    static void enter() { tecla(Qt::Key_Return); }
    // Names the focused widget. Focus on a child of the editable quantity box, such as its line
    // edit, counts as the box itself. With no focus at all the result is an empty string.
    QString foco() const {
        QWidget* w = QApplication::focusWidget();
        if (w && w->parentWidget() == form->edQuantidade) return QStringLiteral("edQuantidade");
        return w ? w->objectName() : QString();
    }
    // Writes the lines of a sale as product x quantity = total in line order, for example
    // "1x3.0000=13.50" for three of product 1. Lines whose sit_001 is not 4 are left out, so a
    // cancelled line disappears from the text. A sale without such lines gives an empty string,
    // because string_agg over no rows is NULL.
    static std::string linhas(int venda) {
        return valor(QStringLiteral("SELECT string_agg(mat_001 || 'x' || ite_002::numeric(18,4) || '=' || "
                                    "ite_005::numeric(18,2), ' ' ORDER BY ite_001) FROM vendaitem WHERE ven_001 = %1 "
                                    "AND sit_001 = 4")
                         .arg(venda))
            .toString();
    }
    // Zero means that the screen has no sale, which the tests use to see that a sale was finished
    // or put aside.
    int vendaAtual() const { return form->Venda().IdVenda(); }
    // A modal dialog ran: the screen is the active window again, as on a desktop.
    void modal(const std::function<void()>& abre, const std::function<void(QWidget*)>& conduz) {
        WithModal(abre, conduz);
        form->activateWindow();
        // The activation arrives through the event loop, so it is processed here before the next
        // key is sent or foco() is read.
        QApplication::processEvents();
    }

    Projeto sessao;
    std::unique_ptr<TfrmVendaBalcao> form;
};

// What the cashier types into the code box, as keys.
struct Fluxo {
    const char* nome;
    QString teclas;   // "\n" is Enter
    bool abreBusca;   // the product search opens
    // Expected linhas() text. Empty means no line was recorded, whether or not a sale was opened.
    std::string linhas;
    // Expected focus. An empty name leaves the focus unchecked, as in the rows that end in the
    // search.
    const char* foco;
};

TEST_F(VendaBalcao, KeyboardFlows) {
    // The scale label 2000070015001 reads as prefix 2, code 000070, price 01500 and check digit 1.
    // The price 15.00 divided by 30 gives 0.5 of product 2. Ending in 2 breaks the check digit.
    // The label with prefix 3 has a correct check digit, 0, so the prefix alone makes it an
    // ordinary code.
    const Fluxo casos[] = {
        {"quantity star code then Enter through quantity and note", "3*10\n\n\n", false, "1x3.0000=13.50", "edCodProduto"},
        {"scanned GTIN loads into the quantity box", "7891000100103\n", false, "", "edQuantidade"},
        {"scale label adds total / price at once", "2000070015001\n", false, "2x0.5000=15.00", "edCodProduto"},
        {"wrong check digit is an ordinary code", "2000070015002\n", true, "", ""},
        {"prefix 3 is an ordinary code", "3000070015000\n", true, "", ""},
        {"a letter opens the search", "a", true, "", ""},
        {"unknown code opens the search", "999\n", true, "", ""},
    };
    for (const Fluxo& c : casos) {
        SCOPED_TRACE(c.nome);
        // Without this the next form would find the open sale left by the previous row and carry
        // on with it.
        TestDatabase::Truncate({"venda", "vendaitem"});
        abre();
        ASSERT_EQ(foco(), "edCodProduto");
        QString busca;
        if (c.abreBusca) {
            modal([&] { digita(c.teclas); }, [&](QWidget* m) {
                auto* d = qobject_cast<TfrmPesquisaProduto*>(m);
                // A failed ASSERT leaves just this lambda. The test body continues after modal()
                // with busca still empty.
                ASSERT_NE(d, nullptr);
                busca = d->fTextoDigitado;
                d->reject();
            });
            // A letter typed into the code box must be handed on to the search as its starting
            // text, not swallowed by opening it.
            if (QString(c.teclas) == QLatin1String("a")) EXPECT_EQ(busca, "a");
        } else {
            digita(c.teclas);
        }
        const int venda = vendaAtual();
        // Before a first line there may be no sale, so id 0 is treated as no lines instead of
        // being queried.
        EXPECT_EQ(venda ? linhas(venda) : std::string(), c.linhas);
        if (*c.foco) EXPECT_EQ(foco(), c.foco);
        if (QString(c.nome).startsWith(QLatin1String("scanned GTIN"))) {
            // A scan stops at the quantity box: the product is loaded, but no line is written
            // until Enter has passed the quantity and the note.
            ASSERT_TRUE(form->ItemCarregado().has_value());
            EXPECT_EQ(form->ItemCarregado()->Produto.Id, 1);
            EXPECT_EQ(form->edQuantidade->currentText(), "1,000");
        }
        form.reset();
    }
}

// A cashier types "bata" faster than the search opens: every letter reaches the search box in
// order, and none stands selected for the next key to replace.
TEST_F(VendaBalcao, LettersTypedWhileTheSearchOpensAllReachIt) {
    abre();
    // Keys are posted to the widget that had the focus before the search opened, which is where
    // fast typing would be addressed.
    QWidget* alvo = QApplication::focusWidget();
    ASSERT_NE(alvo, nullptr);
    // The marker text differs from an empty box, so a search that never opened cannot be mistaken
    // for one that lost the letters.
    QString texto = QStringLiteral("(nada)"), selecionado;
    modal(
        [&] {
            // All four keys are queued before any is delivered, so the remaining letters are still
            // waiting when the first one opens the search. The event queue owns and deletes the
            // posted events.
            for (const char c : {'b', 'a', 't', 'a'})
                QCoreApplication::postEvent(alvo, new QKeyEvent(QEvent::KeyPress, Qt::Key_A + (c - 'a'), Qt::NoModifier,
                                                                QString(QLatin1Char(c))));
            QCoreApplication::processEvents();
        },
        [&](QWidget* m) {
            auto* d = qobject_cast<TfrmPesquisaProduto*>(m);
            ASSERT_NE(d, nullptr);
            // Lets letters still in the queue reach the search before its text is read.
            QApplication::processEvents();
            texto = d->edtPesquisa->text();
            // A selection would be replaced by the next key typed, so correct text alone is not
            // enough.
            selecionado = d->edtPesquisa->selectedText();
            d->reject();
        });
    EXPECT_EQ(texto.toLower(), "bata");
    EXPECT_TRUE(selecionado.isEmpty()) << selecionado.toStdString();
}

// On a real X server the letters typed after the first keep going to the sale screen until the
// search has the focus. Sent there in one burst once the search is up, they still end in the
// search box, in order, and open no second search.
TEST_F(VendaBalcao, LettersThatReachTheSaleScreenOnceTheSearchIsUpGoToTheSearch) {
    abre();
    QWidget* alvo = form->edCodProduto;
    ASSERT_EQ(QApplication::focusWidget(), alvo);
    QString texto = QStringLiteral("(nada)"), selecionado;
    int buscas = 0;
    modal([&] { digita(QStringLiteral("b")); },
          [&](QWidget* m) {
              auto* d = qobject_cast<TfrmPesquisaProduto*>(m);
              ASSERT_NE(d, nullptr);
              // Unlike the test above, the search is already open here and the keys are addressed
              // by pointer to the code box behind it. They have to be passed on for the result to
              // become "batas".
              for (const char l : {'a', 't', 'a', 's'})
                  QCoreApplication::postEvent(alvo, new QKeyEvent(QEvent::KeyPress, Qt::Key_A + (l - 'a'), Qt::NoModifier,
                                                                  QString(QLatin1Char(l))));
              QApplication::processEvents();
              // The search being driven counts as one. A letter handled by the sale screen as a
              // new search would make it two.
              for (QWidget* w : QApplication::topLevelWidgets())
                  if (qobject_cast<TfrmPesquisaProduto*>(w) && w->isVisible()) ++buscas;
              texto = d->edtPesquisa->text();
              selecionado = d->edtPesquisa->selectedText();
              d->reject();
          });
    EXPECT_EQ(texto.toLower(), "batas");
    EXPECT_TRUE(selecionado.isEmpty()) << selecionado.toStdString();
    EXPECT_EQ(buscas, 1);
    EXPECT_TRUE(form->edCodProduto->text().isEmpty()) << form->edCodProduto->text().toStdString();
}

TEST_F(VendaBalcao, QuantityBoxTakesDigitsAndOneComma) {
    abre();
    digita(QStringLiteral("10\n"));
    ASSERT_EQ(foco(), "edQuantidade");
    // The box starts at "1,000", so it is emptied to let the typed characters stand alone.
    form->edQuantidade->lineEdit()->clear();
    // The letter and the second comma are refused and the other characters kept, which turns
    // 1a,5,0 into 1,50.
    digita(QStringLiteral("1a,5,0"));
    EXPECT_EQ(form->edQuantidade->currentText(), "1,50");
    enter();
    EXPECT_EQ(foco(), "edObservacaoItem");
    digita(QStringLiteral("sem gelo\n"));
    // 1.5 times 4.50 is 6.75, so the comma was read as the decimal separator.
    EXPECT_EQ(linhas(vendaAtual()), "1x1.5000=6.75");
    EXPECT_EQ(valor(QStringLiteral("SELECT ite_006 FROM vendaitem")).toString(), "SEM GELO");
    EXPECT_EQ(form->lblTotal->text(), "6,75");
}

TEST_F(VendaBalcao, DescriptionModeKeys) {
    // Set before the form opens. With value 1 the description box takes the place of the code box
    // and receives the first focus.
    TConfigIni::GravaInteger(QStringLiteral("BALCAO"), QStringLiteral("TIPO_PESQUISA_BALCAO"), 1);
    abre();
    EXPECT_FALSE(form->edCodProduto->isVisible());
    EXPECT_FALSE(form->lblTeclaF2->isVisible());
    ASSERT_EQ(foco(), "edtPesquisaDescricao");
    digita(QStringLiteral("pizza"));
    EXPECT_EQ(form->edtPesquisaDescricao->text(), "PIZZA");
    ASSERT_TRUE(form->grdProdutos->isVisible());
    EXPECT_EQ(form->grdProdutos->rowCount(), 2);
    tecla(Qt::Key_Down);
    EXPECT_EQ(foco(), "grdProdutos");
    tecla(Qt::Key_Up);  // on the first row: back to the box
    EXPECT_EQ(foco(), "edtPesquisaDescricao");
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Escape);  // the list's, not the screen's
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->grdProdutos->isVisible());
    EXPECT_EQ(foco(), "edtPesquisaDescricao");
    // The letters are added to the PIZZA still in the box. "PIZZA CAM" matches just product 4, and
    // typing brings the closed list back.
    digita(QStringLiteral(" CAM"));
    ASSERT_TRUE(form->grdProdutos->isVisible());
    // The first Enter moves from the box into the list and the second one picks the current row.
    enter();
    EXPECT_EQ(foco(), "grdProdutos");
    enter();
    ASSERT_TRUE(form->ItemCarregado().has_value());
    EXPECT_EQ(form->ItemCarregado()->Produto.Id, 4);
    EXPECT_EQ(form->edtPesquisaDescricao->text(), "PIZZA CAMARAO");
    EXPECT_TRUE(form->edQuantidade->view()->isVisible()) << "a split product drops the quantity list down";
}

// One row of CommandTexts: a shortcut pressed on an open sale and the dialog text it must produce.
struct Comando {
    const char* nome;
    int tecla;
    Qt::KeyboardModifiers mod;
    bool comVenda;   // an open sale with one line first
    // The tests use 6 for yes and 2 for no.
    int resposta;    // answer to a question, 0 none
    QString texto;   // the last dialog's text; empty: none at all
};

TEST_F(VendaBalcao, CommandTexts) {
    const Comando casos[] = {
        {"F3 without lines", Qt::Key_F3, Qt::NoModifier, false, 0, QStringLiteral("Esta venda não possui itens !")},
        {"F8 on an empty sale deletes it", Qt::Key_F8, Qt::NoModifier, false, 0,
         QStringLiteral("Venda cancelada com sucesso !")},
        {"Ctrl+P without lines", Qt::Key_P, Qt::ControlModifier, false, 0,
         QStringLiteral("Só é possível \"pausar\" uma venda em aberto !")},
        {"Ctrl+A without paused sales", Qt::Key_A, Qt::ControlModifier, true, 0,
         QStringLiteral("Não existem vendas pausadas !")},
        {"Ctrl+B with a sale open is off", Qt::Key_B, Qt::ControlModifier, false, 0, QString()},
        {"Ctrl+D with the switch off", Qt::Key_D, Qt::ControlModifier, true, 0, QStringLiteral("Ação não permitida !")},
        {"Ctrl+S without lines", Qt::Key_S, Qt::ControlModifier, false, 0, QStringLiteral("Esta venda não possui itens!")},
        {"Ctrl+O without lines", Qt::Key_O, Qt::ControlModifier, false, 0, QStringLiteral("Esta venda não possui itens !")},
        {"Esc with an open sale, answered no", Qt::Key_Escape, Qt::NoModifier, true, 2,
         QStringLiteral("A venda atual está em aberto, gostaria de cancelar ?")},
        {"Ctrl+G with the drawer off does nothing", Qt::Key_G, Qt::ControlModifier, true, 0, QString()},
    };
    for (const Comando& c : casos) {
        SCOPED_TRACE(c.nome);
        TestDatabase::Truncate({"venda", "vendaitem"});
        abre();
        // Opens the sale explicitly, because the rows without lines still need a sale with an id.
        form->acAberturaVenda->trigger();
        const int venda = vendaAtual();
        ASSERT_GT(venda, 0);
        // Three Enters carry the product through the code, quantity and note boxes, which records
        // one line.
        if (c.comVenda) digita(QStringLiteral("10\n\n\n"));
        // Forgets dialogs shown while the sale was prepared, so an empty LastText() proves that
        // the key itself showed none.
        dialogs.Clear();
        // The answer must be queued before the key, since the question appears while the key is
        // being handled.
        if (c.resposta) dialogs.Answer(c.resposta);
        tecla(c.tecla, c.mod);
        EXPECT_EQ(dialogs.LastText(), c.texto);
        if (c.tecla == Qt::Key_Escape) {
            EXPECT_TRUE(form->isVisible()) << "answered no: the screen stays";
            EXPECT_EQ(vendaAtual(), venda);
        }
        // Cancelling a sale without lines removes its row instead of leaving a cancelled one.
        if (c.tecla == Qt::Key_F8) EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM venda")).toInt(), 0);
        form.reset();
    }
}

TEST_F(VendaBalcao, WithoutASaleTheSaleCommandsAreOff) {
    abre();
    EXPECT_FALSE(form->acFecharVenda->isEnabled());
    EXPECT_FALSE(form->acCancelarVenda->isEnabled());
    EXPECT_TRUE(form->acPesquisarItem->isEnabled());
    EXPECT_FALSE(form->grpDadosVenda->isEnabled());
    // F6 is the checkout key. With no sale it must neither show a dialog nor open a sale on its
    // own.
    tecla(Qt::Key_F6);
    EXPECT_TRUE(dialogs.Modal().isEmpty());
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM venda")).toInt(), 0);
    // Closing with an open sale without lines drops it.
    form->acAberturaVenda->trigger();
    EXPECT_TRUE(form->acFecharVenda->isEnabled());
    EXPECT_FALSE(form->acAberturaVenda->isEnabled());
    // With no lines there is nothing to ask about: the screen closes at once. With a line, Esc
    // asks first, as CommandTexts shows.
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM venda")).toInt(), 0);
}

TEST_F(VendaBalcao, RefusalsWithoutRightOrShift) {
    DadosSessao().bAcessoVendaBalcao = false;
    // The refusal comes from the constructor, so no form exists afterwards. The notice is shown
    // before EAbort is thrown.
    EXPECT_THROW(TfrmVendaBalcao f, EAbort);
    EXPECT_TRUE(dialogs.LastText().startsWith(QStringLiteral("Acesso negado"))) << dialogs.LastText().toStdString();
}

TEST_F(VendaBalcao, CheckoutStandInClosesOrKeepsTheSale) {
    int fechamentos = 0;
    // Captured by reference, so changing it between two checkouts changes what the same handler
    // returns.
    int tag = 0;
    // Stands in for the checkout screen. It receives the sale id and a false flag, and its return
    // value plays the part of the screen's Tag: 0 keeps the sale, 1 finishes it.
    TTelasVenda::DefineTela(QStringLiteral("TfrmPDVFechamento"), [&](QWidget*, const QVariantList& a) {
        ++fechamentos;
        EXPECT_EQ(a.value(0).toInt(), vendaAtual());
        EXPECT_FALSE(a.value(1).toBool());
        // For Tag 1 the handler itself changes the state of the sale in the database before
        // returning, since no real checkout does it here.
        if (tag == 1) TestDatabase::Exec(QStringLiteral("UPDATE venda SET sit_001 = 1 WHERE ven_001 = %1").arg(a.value(0).toInt()));
        return tag;
    });
    abre();
    digita(QStringLiteral("10\n\n\n"));
    const int venda = vendaAtual();
    ASSERT_GT(venda, 0);
    form->edtCliente->setText(QStringLiteral("MARIA"));
    form->edtCpf->setText(QStringLiteral("529.982.247-25"));
    tag = 0;
    form->acFecharVenda->trigger();
    EXPECT_EQ(fechamentos, 1);
    EXPECT_EQ(vendaAtual(), venda) << "Tag 0 keeps the sale open";
    // The name and CPF were set in the boxes without leaving them, so the checkout has to store
    // them even when the sale stays open.
    EXPECT_EQ(valor(QStringLiteral("SELECT ven_027 || '/' || cpf_cliente FROM venda WHERE ven_001 = %1").arg(venda))
                  .toString(),
              "MARIA/529.982.247-25");
    EXPECT_EQ(form->edtCliente->text(), "MARIA");

    tag = 1;
    form->acFecharVenda->trigger();
    EXPECT_EQ(fechamentos, 2);
    EXPECT_EQ(vendaAtual(), 0) << "Tag 1: the screen is ready for the next sale";
    EXPECT_EQ(form->grdItens->rowCount(), 0);
    EXPECT_TRUE(form->acAberturaVenda->isEnabled());
}

// No handler is registered here. The screen must report that and must not treat the missing
// checkout as a finished sale.
TEST_F(VendaBalcao, CheckoutWithoutTheScreenSaysSoAndKeepsTheSale) {
    abre();
    digita(QStringLiteral("10\n\n\n"));
    const int venda = vendaAtual();
    form->acFecharVenda->trigger();
    EXPECT_EQ(dialogs.LastText(), TTelasVenda::TextoTelaIndisponivel);
    EXPECT_EQ(vendaAtual(), venda);
}

TEST_F(VendaBalcao, InvalidCpfKeepsTheFocusAndStopsTheCheckout) {
    int fechamentos = 0;
    // The comma expression counts the call and then returns 0, so a checkout that did open would
    // leave the sale alone.
    TTelasVenda::DefineTela(QStringLiteral("TfrmPDVFechamento"), [&](QWidget*, const QVariantList&) { return ++fechamentos, 0; });
    abre();
    digita(QStringLiteral("10\n\n\n"));
    form->edtCpf->setFocus();
    QApplication::processEvents();
    // The check digits for 123.456.789 are 09, so 00 is refused although the format is right.
    digita(QStringLiteral("123.456.789-00"));
    // Leaving the CPF box triggers the check. The refusal then moves the focus back, and the
    // events are run twice so that foco() reads the settled state.
    form->edCodProduto->setFocus();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(dialogs.LastText(), "CPF/CNPJ inválido !\r\n\r\nInforme um Documento válido ou deixe o campo em Branco.");
    EXPECT_EQ(foco(), "edtCpf");
    // Triggering the action does not move the focus, so the checkout has to repeat the check
    // itself and not rely on the box being left.
    form->acFecharVenda->trigger();
    EXPECT_EQ(fechamentos, 0);
    EXPECT_TRUE(dialogs.LastText().startsWith(QStringLiteral("CPF/CNPJ inválido !")));
}

// Follows one sale from being paused to being taken up again, while a second sale is cancelled to
// make room for it.
TEST_F(VendaBalcao, PauseTakeUpAndTheBlinkingNotice) {
    abre();
    EXPECT_TRUE(form->lblVendaPausada->text().isEmpty());
    digita(QStringLiteral("2*10\n\n\n"));
    const int venda = vendaAtual();
    dialogs.Answer(6);  // "Deseja gravar parcialmente essa venda ?"
    // Ctrl+P first asks its question, answered by the queued 6, and then opens the dialog for the
    // identification.
    modal([&] { tecla(Qt::Key_P, Qt::ControlModifier); }, [](QWidget* m) {
        auto* f = qobject_cast<TfrmObservacaoVenda*>(m);
        ASSERT_NE(f, nullptr);
        f->edtIdentificacao->setText(QStringLiteral("JOAO DA MESA"));
        f->accept();
    });
    // A paused sale has state 13 and keeps the identification in ven_027, the column that
    // otherwise holds the customer's name.
    EXPECT_EQ(valor(QStringLiteral("SELECT sit_001 || ' ' || ven_027 FROM venda WHERE ven_001 = %1").arg(venda)).toString(),
              "13 JOAO DA MESA");
    EXPECT_EQ(vendaAtual(), 0);
    EXPECT_EQ(form->lblVendaPausada->text(), "Existem Vendas Pausadas !");
    auto* timer = form->findChild<QTimer*>(QStringLiteral("tmrVendaPausada"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), TfrmVendaBalcao::IntervaloPisca);
    // The running timer may already have toggled the label, so its present state is recorded and
    // not assumed. One step must invert it and a second must restore it.
    const bool antes = form->lblVendaPausada->isVisible();
    form->doPiscaAviso();
    EXPECT_NE(form->lblVendaPausada->isVisible(), antes);
    form->doPiscaAviso();
    EXPECT_EQ(form->lblVendaPausada->isVisible(), antes);

    // A new sale with a line: taking up the paused one cancels it first.
    digita(QStringLiteral("10\n\n\n"));
    const int outra = vendaAtual();
    // Answers the question about giving up the current sale, which comes before the list of paused
    // ones.
    dialogs.Answer(6);
    modal([&] { tecla(Qt::Key_A, Qt::ControlModifier); }, [](QWidget* m) {
        auto* f = qobject_cast<TfrmVendasPausadas*>(m);
        ASSERT_NE(f, nullptr);
        f->btnCarregar->click();
    });
    // The sale that made way is kept with state 2 and the reason in ven_027. It is not deleted,
    // because it has a line.
    EXPECT_EQ(valor(QStringLiteral("SELECT sit_001 || ' ' || ven_027 FROM venda WHERE ven_001 = %1").arg(outra)).toString(),
              "2 CANCELADA PARA CARREGAR VENDA PAUSADA");
    EXPECT_EQ(vendaAtual(), venda);
    EXPECT_EQ(form->grdItens->rowCount(), 1);
    // The line of 2 at 4.50 returns unchanged with the paused sale.
    EXPECT_EQ(linhas(venda), "1x2.0000=9.00");
}

TEST_F(VendaBalcao, TakesUpThisStationsOpenSaleOnly) {
    // Both sales exist before the form opens, because that is when it looks for one to continue.
    // Sale 5 belongs to another station and must be passed over although it has the lower number.
    venda(5, 0);
    TestDatabase::Exec(QStringLiteral("UPDATE venda SET terminal_abertura = 'OUTRA' WHERE ven_001 = 5"));
    venda(6, 0);
    TestDatabase::Exec(QStringLiteral("UPDATE venda SET terminal_abertura = '%1' WHERE ven_001 = 6").arg(NomeComputador()));
    linhaCom(6, 1, 1, 2, 4.5);
    abre();
    EXPECT_EQ(vendaAtual(), 6);
    EXPECT_EQ(form->grdItens->rowCount(), 1);
    EXPECT_TRUE(form->acFecharVenda->isEnabled());
}

TEST_F(VendaBalcao, MergeAnsweredYesOrNo) {
    TConfigIni::GravaBoolean(QStringLiteral("BALCAO"), QStringLiteral("AGRUPAR_ITENS"), true);
    // Yes merges the second entry into the first line: 1 plus 2 gives 3, or 13.50. No keeps two
    // lines of 4.50 and 9.00.
    for (int resposta : {6, 2}) {
        SCOPED_TRACE(resposta);
        TestDatabase::Truncate({"venda", "vendaitem"});
        abre();
        digita(QStringLiteral("10\n\n\n"));
        // Queued after the first line, which has nothing to merge with, so the answer is left for
        // the second.
        dialogs.Answer(resposta);
        digita(QStringLiteral("2*10\n\n\n"));
        EXPECT_EQ(dialogs.LastTitle(), "** AVISO **");
        EXPECT_EQ(linhas(vendaAtual()), resposta == 6 ? "1x3.0000=13.50" : "1x1.0000=4.50 1x2.0000=9.00");
        form.reset();
    }
}

TEST_F(VendaBalcao, StockAlertAddsNothing) {
    modulo->FDadosEmpresa.BloqueiaVendaEstoqueNegativo = true;
    // Leaves one unit in stock, so a request for 3 is refused and a later one for 1 goes through.
    TestDatabase::Exec(QStringLiteral("UPDATE materiais SET mtp_001 = 1, mat_016 = 1 WHERE mat_001 = 1"));
    abre();
    digita(QStringLiteral("3*10\n\n\n"));
    EXPECT_EQ(dialogs.LastTitle(), "** ALERTA **");
    EXPECT_FALSE(dialogs.LastText().isEmpty());
    EXPECT_EQ(foco(), "edQuantidade");
    // Counts lines in any state, which linhas() would not show.
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM vendaitem")).toInt(), 0);
    // The refused product stays loaded, so correcting the quantity is enough and the code is not
    // typed again.
    form->edQuantidade->setEditText(QStringLiteral("1,000"));
    form->edObservacaoItem->setFocus();
    enter();
    EXPECT_EQ(linhas(vendaAtual()), "1x1.0000=4.50");
}

TEST_F(VendaBalcao, SizedProductAsksItsSizeAndShowsItsName) {
    // The default size is P at 30, so a total of 50.00 shows that the choice of G was used and not
    // the default.
    pizza(5, QStringLiteral("50"), QStringLiteral("valor_tam_p = 30, valor_tam_g = 50, tamanho_padrao = 'P'"));
    abre();
    modal([&] { digita(QStringLiteral("50\n")); }, [](QWidget* m) {
        auto* t = m->findChild<QTableWidget*>(QStringLiteral("grdTamanho"));
        ASSERT_NE(t, nullptr);
        t->setCurrentCell(1, 0);  // G
        QTest::keyClick(t, Qt::Key_Return);
    });
    ASSERT_TRUE(form->ItemCarregado().has_value());
    EXPECT_EQ(form->lblDescricaoProduto->text(), "PRODUTO 5 (GRANDE)");
    // One Enter accepts the quantity and the next one the note.
    enter();
    enter();
    EXPECT_EQ(linhas(vendaAtual()), "5x1.0000=50.00");
    EXPECT_EQ(valor(QStringLiteral("SELECT tamanho FROM vendaitem")).toString(), "G");
    EXPECT_EQ(form->grdItens->item(0, 1)->text(), "PRODUTO 5 (GRANDE)");
}

TEST_F(VendaBalcao, ScaleProductReadsTheWeightOrIsAbandoned) {
    GravaBooleanXML(QStringLiteral("CKUTILIZABALANCA"), true, TServicosMenu::ArquivoCFG());
    // A good reading, an empty one and a failing one. The -1 never reaches the form as a weight;
    // the reader below turns it into an exception.
    for (double peso : {0.742, 0.0, -1.0}) {
        SCOPED_TRACE(peso);
        TestDatabase::Truncate({"venda", "vendaitem"});
        dialogs.Clear();
        abre();
        // Replaces the scale reader after the form is built and before the code is typed, since
        // entering the code starts the reading.
        form->LePeso = [peso](int) -> double {
            if (peso < 0) throw Exception(QStringLiteral("Peso instável. Faça outra leitura"));
            return peso;
        };
        digita(QStringLiteral("70\n"));
        if (peso > 0) {
            // A weight that was read cannot be edited, so the focus skips to the note and one
            // Enter records the line.
            EXPECT_FALSE(form->edQuantidade->isEnabled());
            EXPECT_EQ(form->edQuantidade->currentText(), "0,742");
            EXPECT_EQ(foco(), "edObservacaoItem");
            enter();
            EXPECT_EQ(linhas(vendaAtual()), "2x0.7420=22.26");
        } else {
            // Without a weight the product is dropped and the code box is empty and focused again,
            // ready for another try.
            EXPECT_FALSE(form->ItemCarregado().has_value());
            EXPECT_EQ(foco(), "edCodProduto");
            EXPECT_TRUE(form->edCodProduto->text().isEmpty());
            EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM vendaitem")).toInt(), 0);
            // A failed reading also shows the reader's own message as the last part of the text.
            // The zero reading is checked just for being abandoned.
            if (peso < 0) {
                EXPECT_EQ(dialogs.LastTitle(), "ERRO AO OBTER PESO");
                EXPECT_TRUE(dialogs.LastText().endsWith(QStringLiteral("\r\nPeso instável. Faça outra leitura")));
            }
        }
        form.reset();
    }
}

// The main window binds keys of its own for the whole program; in the counter its keys win.
TEST_F(VendaBalcao, ScreenKeysWinOverTheMainWindowsShortcuts) {
    QWidget principal;
    QAction outra(&principal);
    outra.setShortcut(QKeySequence(Qt::Key_F6));
    // An application-wide shortcut applies whichever window is active, so it competes with the
    // counter's own F6.
    outra.setShortcutContext(Qt::ApplicationShortcut);
    principal.addAction(&outra);
    int outras = 0;
    QObject::connect(&outra, &QAction::triggered, [&] { ++outras; });
    principal.show();
    int fechamentos = 0;
    TTelasVenda::DefineTela(QStringLiteral("TfrmPDVFechamento"), [&](QWidget*, const QVariantList&) { return ++fechamentos, 0; });
    abre();
    digita(QStringLiteral("10\n\n\n"));
    tecla(Qt::Key_F6);
    // Both counts matter: the checkout must open once, and the other window's action must not fire
    // as well.
    EXPECT_EQ(fechamentos, 1);
    EXPECT_EQ(outras, 0);
    tecla(Qt::Key_A, Qt::ControlModifier);  // not the box's select-all
    EXPECT_EQ(dialogs.LastText(), "Não existem vendas pausadas !");
}

// The customer asked after the first line of each new sale (CKSOLICITARCLIENTEVENDABALCAO), and
// F4 later: a typed name and CPF are stored on the sale.
TEST_F(VendaBalcao, CustomerAfterTheFirstLineAndByF4) {
    // Written before the form is opened, which then carries the setting in bSolicitaCliente.
    GravaBooleanXML(QStringLiteral("CKSOLICITARCLIENTEVENDABALCAO"), true, TServicosMenu::ArquivoCFG());
    abre();
    EXPECT_TRUE(form->bSolicitaCliente);
    int abertos = 0;
    modal([&] { digita(QStringLiteral("10\n\n\n")); }, [&](QWidget* m) {
        auto* f = qobject_cast<TfrmPDVCliente*>(m);
        ASSERT_NE(f, nullptr);
        ++abertos;
        f->edtNomeCliente->setText(QStringLiteral("ANA"));
        f->edtCPFCliente->setText(QStringLiteral("529.982.247-25"));
        f->btnConfirma->click();
    });
    EXPECT_EQ(abertos, 1);
    const int venda = vendaAtual();
    EXPECT_EQ(valor(QStringLiteral("SELECT ven_027 || '/' || cpf_cliente FROM venda WHERE ven_001 = %1").arg(venda))
                  .toString(),
              "ANA/529.982.247-25");
    EXPECT_EQ(form->edtCliente->text(), "ANA");
    digita(QStringLiteral("10\n\n\n"));  // the second line asks nothing
    EXPECT_EQ(linhas(venda), "1x1.0000=4.50 1x1.0000=4.50");
    modal([&] { tecla(Qt::Key_F4); }, [&](QWidget* m) {
        auto* f = qobject_cast<TfrmPDVCliente*>(m);
        ASSERT_NE(f, nullptr);
        f->edtNomeCliente->setText(QStringLiteral("BRUNO"));
        // In PostgreSQL joining text with NULL gives NULL, so the expected "BRUNO/" also shows
        // that an emptied CPF is stored as an empty string.
        f->edtCPFCliente->clear();
        f->btnConfirma->click();
    });
    EXPECT_EQ(valor(QStringLiteral("SELECT ven_027 || '/' || cpf_cliente FROM venda WHERE ven_001 = %1").arg(venda))
                  .toString(),
              "BRUNO/");
}

// The delete button of a line asks first; a line of a split group takes its group along.
TEST_F(VendaBalcao, DeleteButtonCancelsTheLineOrItsGroup) {
    TConfigIni::GravaBoolean(QStringLiteral("GERAL"), QStringLiteral("DESATIVA_JUSTIFICATIVA_ITEM"), true);
    abre();
    digita(QStringLiteral("10\n\n\n"));
    digita(QStringLiteral("30\n"));
    // A split product drops its quantity list down, and the open list has to be closed before the
    // box and the note are used.
    form->edQuantidade->hidePopup();
    form->edQuantidade->setEditText(QStringLiteral("0,500"));
    form->edObservacaoItem->setFocus();
    enter();
    digita(QStringLiteral("31\n"));
    form->edQuantidade->hidePopup();
    EXPECT_EQ(form->edQuantidade->currentText(), "0,500") << "the second flavour is offered the other half";
    form->edObservacaoItem->setFocus();
    enter();
    const int venda = vendaAtual();
    // Half of 40 is 20.00 and half of 50 is 25.00, next to the whole product at 4.50.
    ASSERT_EQ(linhas(venda), "1x1.0000=4.50 3x0.5000=20.00 4x0.5000=25.00");
    // Both halves carry group number 1. A whole product has none, shown here as 0.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(COALESCE(item_fracionado, 0)::text, ' ' ORDER BY ite_001) FROM "
                                   "vendaitem")).toString(),
              "0 1 1");
    auto* b = form->findChild<QPushButton*>(QStringLiteral("btnExcluir1"));
    ASSERT_NE(b, nullptr);
    dialogs.Answer(2);
    b->click();
    EXPECT_EQ(dialogs.LastText(), "Deseja cancelar o item AGUA MINERAL ?");
    EXPECT_EQ(linhas(venda), "1x1.0000=4.50 3x0.5000=20.00 4x0.5000=25.00") << "answered no";
    auto* fracao = form->findChild<QPushButton*>(QStringLiteral("btnExcluir2"));
    ASSERT_NE(fracao, nullptr);
    // Two questions follow, one for the line and one for its group, so two answers are queued.
    dialogs.Answer(6).Answer(6);
    fracao->click();
    EXPECT_TRUE(dialogs.LastText().startsWith(QStringLiteral("Este item faz parte de uma composição")));
    // One button was pressed, yet both halves are gone: half a product cannot stay on the sale
    // alone.
    EXPECT_EQ(linhas(venda), "1x1.0000=4.50");
    EXPECT_EQ(form->lblTotal->text(), "4,50");
}

}  // namespace
