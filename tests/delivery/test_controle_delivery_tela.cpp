// The delivery board offscreen over the real database: the tabs with their counters and the
// cards with every strip colour (a picture is kept in the test output), the refresh and the blink
// on the program's clock, the order filter, the card rows setting, the new-order flows that open
// the entry for the customer the search or the quick form gave, and the card menu's actions.
#include "DeliveryFixture.h"

#include "core/Dialog.Sistema.h"
#include "core/uConfigIni.h"
#include "delivery/forms/uControleDeliveryNovo.h"
#include "delivery/forms/uControleDeliveryGrade.h"
#include "delivery/forms/uTelasDelivery.h"
#include "support/FakeClock.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace zunfo;
using namespace zunfo::delivery;
using test::TestDatabase;

namespace {

// One request to open a screen, kept as the class name and the values passed with it, so a test
// can check what would have opened without building that window.
struct TelaAberta {
    QString classe;
    QVariantList valores;
};

// Seeds six orders that the counts in the tests below rest on: 11 to 15 at status 8 fill the "Em
// Processo" tab and 16 at status 6 fills "Trânsito/Pronto". ANA PAULA owns 11, 14 and 16, BRUNO 12
// and 15, CARLA 13. Changing an order here changes the expected counters, filter results and strip
// colours together.
class ControleDeliveryTela : public test::DeliveryTest {
protected:
    void SetUp() override {
        DeliveryTest::SetUp();
        // A fatal failure or a skip inside the base SetUp returns from that function alone, so
        // without this check the seeding would run on against a database that may not be ready.
        if (HasFatalFailure() || IsSkipped()) return;
        clienteDelivery(1, "ANA PAULA", "11999990000");
        clienteDelivery(2, "BRUNO", "11999990001");
        clienteDelivery(3, "CARLA", "11999990002", 1);
        // The highest customer key is deliberately far from the others, so opening the entry for
        // the newest customer gives 99 and is told apart from opening it for the key a form
        // returned.
        clienteDelivery(99, "ZECA", "11999990099");
        produto({1, "1"});
        TestDatabase::Exec("UPDATE materiais SET mat_003 = 'PIZZA' WHERE mat_001 = 1");
        formaPagamento(1, "DINHEIRO");
        // The last argument climbs 5, 20, 35, 50 over orders 11 to 14, and the first test expects
        // a different strip colour for each of them; order 15, a pick-up, gets a fifth colour.
        pedido(11, 8, 1, true, {}, 5);
        pedido(12, 8, 2, true, "IFOOD", 20);
        pedido(13, 8, 3, true, "TAVLIO", 35);
        pedido(14, 8, 1, true, "DELIVERYMUCH", 50);
        pedido(15, 8, 2, false, {}, 10);
        pedido(16, 6, 1, true, {}, 30);
        // Order 13 is the one scheduled order, which drives its marker colour and the delivery
        // text; order 16 gets a departure time to go with its status 6.
        TestDatabase::Exec("UPDATE venda SET agendamento = 1 WHERE ven_001 = 13; "
                           "UPDATE venda SET data_saida = localtimestamp WHERE ven_001 = 16");
        // A line of 42 paid with 50 leaves 50 - 42 = 8, the "LEVAR TROCO R$ 8,00" of the first
        // test. All six orders carry the same amounts, so that text does not depend on which card
        // is selected.
        for (int v : {11, 12, 13, 14, 15, 16}) {
            linha(v, 1, 1, 1, 42);
            pagamento(v, 1, 50);
        }
        // The opener is a shared hook, replaced here by a recorder that appends to this fixture's
        // list. It captures this, so it must not outlive the fixture.
        TTelasDelivery::AbreTela() = [this](const QString& classe, QWidget*, const QVariantList& valores) {
            abertas.append({classe, valores});
        };
        dialogs.AllowNotices();
    }
    void TearDown() override {
        // Cleared before the base tears down, because the hook would otherwise keep a pointer to a
        // destroyed fixture and a later call would append to a dead list.
        TTelasDelivery::AbreTela() = nullptr;
        DeliveryTest::TearDown();
    }
    // The colour is read as the whole style sheet text, so comparisons are exact down to the final
    // semicolon.
    static QString corFaixa(TCartaoPedido* c) { return c->pnlFaixa->styleSheet(); }
    QList<TelaAberta> abertas;
};

}  // namespace

// Walks the three tabs in turn. The counters must all be right before any tab is clicked, so they
// cannot come from the cards of the current tab alone.
TEST_F(ControleDeliveryTela, TabsCountersAndCardsWithEveryStripColour) {
    test::FakeClock relogio;
    TfrmControleDeliveryNovo f(nullptr);
    f.resize(1366, 768);
    f.show();
    // Runs the events pending after show(), so that layout and painting have happened before the
    // visibility checks and the picture.
    QApplication::processEvents();
    EXPECT_EQ(f.AbaAtual(), "P");
    EXPECT_EQ(f.pnlAbaProcesso->text(), "Em Processo( 5 )");
    EXPECT_EQ(f.pnlAbaTransito->text(), QString::fromUtf8("Trânsito/Pronto( 1 )"));
    EXPECT_EQ(f.pnlAbaPreenchimento->text(), "Em Preenchimento( 0 )");
    // An assertion that stops the test, because the lines below index the cards directly.
    ASSERT_EQ(f.Cartoes().size(), 5);
    QStringList cores;
    for (TCartaoPedido* c : f.Cartoes()) cores << corFaixa(c);
    EXPECT_EQ(cores, (QStringList{"background:#E8F3FF;", "background:#BFFFBF;", "background:#FFFF32;", "background:#FF9D9D;",
                                  "background:#6CB3FF;"}));
    // The third card is order 13, the one with agendamento = 1; the first card shows the marker of
    // an unscheduled order.
    EXPECT_EQ(f.Cartoes()[2]->pnlMarcador->styleSheet(), "background:#FFFF2F;") << "scheduled";
    EXPECT_EQ(f.Cartoes()[0]->pnlMarcador->styleSheet(), "background:#FFFFFF;");
    // No card has been clicked yet, so the board must select one by itself when it opens for the
    // detail panel to be filled.
    EXPECT_TRUE(f.pnlDetalhe->isVisible());
    EXPECT_EQ(f.lblSituacao->text(), "EM PROCESSO");
    EXPECT_EQ(f.lblTroco->text(), "LEVAR TROCO R$ 8,00");
    f.SelecionaPedido(13);
    EXPECT_EQ(f.lblReferencia->text(), "TAVLIO #");
    EXPECT_EQ(f.lblMetodoEntrega->text(), "* ENTREGA AGENDADA *");

    const QString pasta = QStringLiteral(ZUNFO_TEST_OUTPUT_DIR);
    // Saving does not create folders, so a missing output folder would make the picture check
    // fail.
    QDir().mkpath(pasta);
    EXPECT_TRUE(f.grab().save(pasta + QStringLiteral("/board.png")));

    // The click must swap the list for order 16 alone and also swap the actions: the courier
    // action appears and the ready button goes away.
    f.pnlAbaTransito->click();
    EXPECT_EQ(f.AbaAtual(), "T");
    ASSERT_EQ(f.Cartoes().size(), 1);
    EXPECT_EQ(f.lblSituacao->text(), QString::fromUtf8("EM TRÂNSITO"));
    EXPECT_TRUE(f.acMotoboy->isVisible());
    EXPECT_FALSE(f.btnPronto->isVisible());
    // No seeded order is in this stage, which exercises the empty list: its message replaces the
    // cards, the detail panel hides and printing is disabled for lack of an order.
    f.pnlAbaPreenchimento->click();
    EXPECT_TRUE(f.Cartoes().isEmpty());
    EXPECT_TRUE(f.lblListaVazia->isVisible());
    EXPECT_EQ(f.lblListaVazia->text(), "Não existem Pedidos Em Preenchimento !");
    EXPECT_FALSE(f.pnlDetalhe->isVisible());
    EXPECT_FALSE(f.btnImprimir->isEnabled());
}

TEST_F(ControleDeliveryTela, TheFilterAndTheCardRowsSetting) {
    test::FakeClock relogio;
    // Written before the form is built, so that the form starts from 1 row. That is the lower
    // limit, and the minus click that follows must leave it at 1.
    TConfigIni::GravaInteger("DELIVERY", "LINHAS_GRADE", 1);
    TfrmControleDeliveryNovo f(nullptr);
    f.show();
    EXPECT_EQ(f.LinhasGrade(), 1);
    f.btnMenosLinhas->click();
    EXPECT_EQ(f.LinhasGrade(), 1);
    f.btnMaisLinhas->click();
    // Read back from the configuration with a default of 0, so a 2 proves that the click stored
    // the setting and did not just change the form.
    EXPECT_EQ(TConfigIni::LeInteger("DELIVERY", "LINHAS_GRADE", 0), 2);

    // The filter takes an order number or part of a customer name in either case: "12" finds one
    // order, "bru" finds BRUNO's 12 and 15, "ANA" finds 11 and 14 but not 16, which is on another
    // tab. An empty text brings all five back. "XYZ" has to stay last, because the check after the
    // loop reads the message of the empty list.
    const struct {
        const char* texto;
        int cartoes;
    } filtros[] = {{"12", 1}, {"bru", 2}, {"ANA", 2}, {"", 5}, {"XYZ", 0}};
    for (const auto& c : filtros) {
        f.edtFiltroPedido->setText(QString::fromLatin1(c.texto));
        QTest::keyClick(f.edtFiltroPedido, Qt::Key_Return);
        EXPECT_EQ(f.Cartoes().size(), c.cartoes) << c.texto;
    }
    EXPECT_EQ(f.lblListaVazia->text(), "Não existem Pedidos Em Processo !");
    f.pnlAbaPreenchimento->click();
    EXPECT_TRUE(f.edtFiltroPedido->text().isEmpty()) << "tab E clears the filter";
    f.edtFiltroPedido->setText("12");
    f.doPesquisarPedidos();  // ignored on tab E
    EXPECT_EQ(f.Visiveis().size(), 0);
}

// The test calls doPulso() by hand and moves a fake clock, so the exact millisecond at which each
// action becomes due can be checked without waiting.
TEST_F(ControleDeliveryTela, RefreshEveryFifteenSecondsAndBlinkEverySevenHundredFiftyOnTheProgramsClock) {
    test::FakeClock relogio;
    // These two changes give order 11 the state that sets Piscar in its summary. They are made
    // before the form is built, so its first load already sees them.
    TestDatabase::Exec("UPDATE materiais SET produto_padrao = true WHERE mat_001 = 1; "
                       "UPDATE vendaitem SET descricao_integracao = 'SEM CODIGO' WHERE ven_001 = 11");
    TfrmControleDeliveryNovo f(nullptr);
    f.show();
    f.SelecionaPedido(11);
    ASSERT_TRUE(f.Resumo().Piscar);
    EXPECT_TRUE(f.pnlAlerta->isVisible());
    // The starting phase of the blink is not assumed; the later checks compare with whatever it
    // was.
    const bool antes = f.lblAlerta->isVisible();
    // At 749 ms the label must hold, at 750 it flips, and 750 ms after that it flips back.
    relogio.Advance(749);
    f.doPulso();
    EXPECT_EQ(f.lblAlerta->isVisible(), antes);
    relogio.Advance(1);
    f.doPulso();
    EXPECT_NE(f.lblAlerta->isVisible(), antes);
    relogio.Advance(750);
    f.doPulso();
    EXPECT_EQ(f.lblAlerta->isVisible(), antes);

    pedido(17, 8, 2, true, {}, 1);  // another station's new order
    // The blink steps used 749 + 1 + 750 = 1500 ms, so this brings the total to 14999, one short
    // of the refresh. The new order is in the database already but must not show yet; the next
    // millisecond brings it in.
    relogio.Advance(15000 - 1500 - 1);
    f.doPulso();
    EXPECT_EQ(f.Cartoes().size(), 5);
    relogio.Advance(1);
    f.doPulso();
    EXPECT_EQ(f.Cartoes().size(), 6);
    EXPECT_EQ(f.pnlAbaProcesso->text(), "Em Processo( 6 )");
    EXPECT_EQ(f.PedidoAtual()->id_venda, 11) << "the selection survives the refresh";
}

TEST_F(ControleDeliveryTela, ANewOrderOpensTheEntryForTheCustomerFoundOrJustRegistered) {
    test::FakeClock relogio;
    TfrmControleDeliveryNovo f(nullptr);
    f.show();
    // Stands in for the question about the order type. The answer reaches the entry as the fifth
    // value: true for delivery here, false for a pick-up further down.
    f.PerguntaTipoDelivery = [] { return true; };
    // One letter is too short to search, even though it occurs in several of the seeded names.
    f.edtBuscaCliente->setText("a");
    EXPECT_FALSE(f.grdBuscaCliente->isVisible());
    // A fragment of a phone number: 9990001 occurs in BRUNO's 11999990001 and in no other seeded
    // phone.
    f.edtBuscaCliente->setText("9990001");
    ASSERT_TRUE(f.grdBuscaCliente->isVisible());
    ASSERT_EQ(f.ClientesBusca().size(), 1);
    EXPECT_EQ(f.grdBuscaCliente->item(0, 0)->text(), "BRUNO");
    // Queued before the keys are sent, because the question comes up while the key press is still
    // being handled.
    dialogs.Answer(Dialog::Sistema::mrYes);  // BRUNO has orders in process
    QTest::keyClick(f.edtBuscaCliente, Qt::Key_Down);
    QTest::keyClick(f.grdBuscaCliente, Qt::Key_Return);
    ASSERT_EQ(abertas.size(), 1);
    EXPECT_EQ(abertas[0].classe, "TfrmControleDeliveryDetalheVenda");
    // Compares the first five values; the second is the customer key. Values after the fifth are
    // left unchecked.
    EXPECT_EQ(abertas[0].valores.mid(0, 5), (QVariantList{0, 2, "D", false, true}));
    EXPECT_EQ(f.FOperacao, TOperacao::opInsert);
    EXPECT_TRUE(f.edtBuscaCliente->text().isEmpty());
    EXPECT_FALSE(f.grdBuscaCliente->isVisible());

    // a customer blocked for pick-ups is warned and still gets the order; "no" to the open one opens nothing
    abertas.clear();
    // CARLA was seeded with block 1 and already has order 13 in process, so she raises both the
    // warning and the question.
    f.edtBuscaCliente->setText("CARLA");
    dialogs.Clear();
    dialogs.Answer(Dialog::Sistema::mrOk).Answer(Dialog::Sistema::mrCancel);  // the warning, then the question
    f.CriaVendaDelivery();
    EXPECT_TRUE(abertas.isEmpty());
    EXPECT_EQ(dialogs.Modal().first().title, "CLIENTE BLOQUEADO PARA RETIRADA !");

    // Enter without results registers a new customer; the entry opens for the key the form gave
    QString nome, fone;
    // Stands in for the quick form. It returns key 2 while the highest key is 99, so the last
    // check tells the returned key from the newest one.
    f.CadastroRapidoCliente = [&](bool entrega, const QString& n, const QString& t) {
        EXPECT_FALSE(entrega);
        nome = n;
        fone = t;
        return 2;
    };
    f.PerguntaTipoDelivery = [] { return false; };
    TConfigIni::GravaString("DELIVERY", "DDD_PADRAO", "11");
    // The punctuation is dropped, leaving 9876543210, and the default code 11 goes in front:
    // 119876543210. As the text counts as a phone, the name arrives empty.
    f.edtBuscaCliente->setText("(98) 7654-3210");
    ASSERT_FALSE(f.grdBuscaCliente->isVisible());
    dialogs.Clear();
    QTest::keyClick(f.edtBuscaCliente, Qt::Key_Return);
    EXPECT_EQ(fone, "1198765432" "10");
    EXPECT_TRUE(nome.isEmpty());
    ASSERT_EQ(abertas.size(), 1);
    EXPECT_EQ(abertas[0].valores.mid(0, 5), (QVariantList{0, 2, "D", false, false})) << "not the newest customer (99)";
}

TEST_F(ControleDeliveryTela, TheCardMenuDispatchesCancelsAndRefusesACourierForAPickUp) {
    test::FakeClock relogio;
    TfrmControleDeliveryNovo f(nullptr);
    f.show();
    QList<std::pair<int, bool>> selecoes;
    // Records the order and a flag that tells a first choice of courier, false, from a change of
    // courier, true. It writes nothing to the database.
    f.SelecionaEntregador = [&](int id, bool altera) {
        selecoes.append({id, altera});
        return true;
    };
    // A pick-up needs no courier: after the yes it goes straight to status 6, and the other tab's
    // counter rises from 1 to 2 without a tab change.
    f.SelecionaPedido(15);  // pick-up
    dialogs.Answer(Dialog::Sistema::mrYes);
    f.btnPronto->click();
    EXPECT_EQ(campo(15, "sit_001, status_integracao"), "6|PRONTO");
    EXPECT_EQ(f.pnlAbaTransito->text(), QString::fromUtf8("Trânsito/Pronto( 2 )"));

    f.SelecionaPedido(11);  // delivery: the courier screen
    f.acConfirmar->trigger();
    EXPECT_EQ(selecoes, (QList<std::pair<int, bool>>{{11, false}}));

    f.SelecionaPedido(12);
    dialogs.Answer(Dialog::Sistema::mrYes);
    // The reason screen receives the order's current status as text. The reason given back is
    // stored in two places: its code in codigo_recusa and its text, after the origin, in ven_027.
    TTelasDelivery::MotivoCancelamento() = [](QWidget*, const QString& codigo) {
        EXPECT_EQ(codigo, "8");
        return std::optional<TMotivoRecusa>(TMotivoRecusa{"503", "LOJA FECHANDO"});
    };
    f.btnCancelar->click();
    // TearDown resets the opener hook but not this one, so it has to be put back here.
    TTelasDelivery::MotivoCancelamento() = nullptr;
    EXPECT_EQ(campo(12, "sit_001, status_integracao, codigo_recusa, ven_027"), "2|REJEITADO|503|IFOOD LOJA FECHANDO");
    // Five orders less 15, now ready, and 12, cancelled, leaves 11, 13 and 14. Order 11 still
    // counts because the courier stub changed nothing.
    EXPECT_EQ(f.pnlAbaProcesso->text(), "Em Processo( 3 )");

    f.pnlAbaTransito->click();
    f.SelecionaPedido(15);
    dialogs.Clear();
    f.acMotoboy->trigger();
    EXPECT_EQ(dialogs.LastText(), QString::fromUtf8("Retirada no Balcão não é possível alterar Motoboy !"));
    f.SelecionaPedido(16);
    // Order 16 is a delivery, so the same action that was refused for 15 reaches the courier
    // screen, this time with the change flag set.
    f.acMotoboy->trigger();
    EXPECT_EQ(selecoes.last(), std::make_pair(16, true));
}

TEST_F(ControleDeliveryTela, TheGridShowsTheStagesAndChangesThemInTheStatusCell) {
    TfrmControleDeliveryGrade g(nullptr);
    g.show();
    // Unlike the board, the grid lists both stages together: five in process and one in transit.
    ASSERT_EQ(g.Pedidos().size(), 6);
    EXPECT_FALSE(g.pgcGrade->isTabVisible(1)) << "marketplace scheduling off";
    // Finds the row through the order list, which relies on grid rows following the order of
    // Pedidos(). If 15 were absent the -1 would give no cell widget and the assertion below would
    // stop the test.
    const int linha15 = [&] {
        for (int i = 0; i < g.Pedidos().size(); ++i)
            if (g.Pedidos()[i].id_venda == 15) return i;
        return -1;
    }();
    auto* status = qobject_cast<QComboBox*>(g.grdPedidos->cellWidget(linha15, 7));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->currentText(), "EM PREPARO");
    g.doAlteraStatus(linha15, "PRONTO");
    EXPECT_EQ(campo(15, "sit_001, status_integracao"), "6|PRONTO");
    g.edtBusca->setText("bru");
    int visiveis = 0;
    // The search hides rows and keeps them in the table, so the visible ones are counted one by
    // one: BRUNO's 12 and 15, although 15 has just changed stage.
    for (int i = 0; i < g.grdPedidos->rowCount(); ++i) visiveis += g.grdPedidos->isRowHidden(i) ? 0 : 1;
    EXPECT_EQ(visiveis, 2);
}
