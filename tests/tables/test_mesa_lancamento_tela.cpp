// Opening tables and tabs and adding items from the board's side panel, the touch product
// picker, the attendant picker and the people dialog, driven through their widgets offscreen.
#include "MesasFixture.h"

#include "core/uConfigIni.h"
#include "core/uConfiguracaoXML.h"
#include "core/uServicosMenu.h"
#include "core/uSenhaUsuario.h"
#include "core/uSessao.h"
#include "support/TestDatabase.h"
#include "tables/forms/Venda.ProdutoTouch.h"
#include "tables/forms/uControleMesa.h"
#include "tables/forms/uControleMesaPessoas.h"
#include "tables/forms/uTelasControleMesa.h"
#include "tables/forms/uVendaTouchAbertura.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>

namespace zunfo::test {
namespace {

using namespace zunfo::mesas;

// Checks how tables and tabs are opened and how items get into a sale, by working the board's side
// panel, the touch picker, the attendant picker and the people dialog and then reading the rows in
// the database. The fixture supplies two waiters, a manager, two products and an add-on, and
// replaces the product search with a recorder that chooses nothing. The usual path is digitaNumero
// to select a place, a code with edtProdutoExit to look the product up, and acInserirItemExecute
// to write the line. Answers to questions are queued in dialogs first, and hooks set by a test
// remain until they are replaced or cleared.
class MesaLancamentoTelaTest : public MesasTest {
protected:
    void SetUp() override {
        MesasTest::SetUp();
        // The base SetUp returning early after a skip or fatal failure does not end this function,
        // so the state is tested before any SQL.
        if (IsSkipped() || HasFatalFailure()) return;
        // The session user matters to the tests: the board preselects BRUNO-50 in its waiter list.
        entraNoQuadro(50, QStringLiteral("BRUNO"));
        TestDatabase::Exec("DELETE FROM usuarios WHERE usu_001 BETWEEN 50 AND 59");
        // The three users cover the cases of the attendant picker: BRUNO is a waiter who may
        // cancel, ANA a waiter who may not, and GERENTE may cancel but is no waiter. Passwords are
        // stored as hashes, and since %1 appears twice, users 50 and 52 share the same one.
        TestDatabase::Exec(QStringLiteral("INSERT INTO usuarios (usu_001, usu_002, usu_003, usu_004, sit_001, "
                                          "b_funcao_garcom, b_cancelamento_mesa) VALUES (50, 'BRUNO', 'BRUNO', '%1', 4, "
                                          "true, true), (51, 'ANA', 'ANA', '%2', 4, true, false), (52, 'GERENTE', "
                                          "'GERENTE', '%1', 4, false, true)")
                               .arg(SenhaUsuario::GeraHash(QStringLiteral("1234"), 1000),
                                    SenhaUsuario::GeraHash(QStringLiteral("4321"), 1000)));
        // The prices of 25 for the pizza and 8 for the juice are the base of the totals expected
        // below.
        produtoCom({10, "10"}, "mat_003 = 'PIZZA', mat_008 = 25, mat_021 = -1");
        produtoCom({11, "11"}, "mat_003 = 'SUCO', mat_008 = 8");
        // An add-on of 4 per unit. The second insert is what ties it to a category, so that the
        // touch picker can offer it.
        TestDatabase::Exec("INSERT INTO opcional (id_opcional, descricao, valor, id_empresa) VALUES (3, 'BACON', 4, 1)");
        TestDatabase::Exec("INSERT INTO opcional_categoria VALUES (3, 1, 1)");
        // An empty result means the user chose nothing. The texts are kept so a test can tell that
        // the search was opened. The lambda captures this and has to be removed before the fixture
        // goes away.
        TTelasControleMesa::PesquisaProduto() = [this](QWidget*, const QString& texto) -> std::optional<QString> {
            pesquisas << texto;
            return std::nullopt;
        };
    }
    // Clears the search and customer hooks for every test; the other hooks are reset by the tests
    // that set them. The SQL runs only with a database present, since TearDown is also called
    // after a skipped SetUp.
    void TearDown() override {
        TTelasControleMesa::PesquisaProduto() = nullptr;
        TTelasControleMesa::CadastroCliente() = nullptr;
        if (TestDatabase::Available()) TestDatabase::Exec("DELETE FROM usuarios WHERE usu_001 BETWEEN 50 AND 59");
        MesasTest::TearDown();
    }
    // The tab range is set on the finished board, so the limits of 100 and 500 hold whatever the
    // configuration says. The caller owns the board.
    std::unique_ptr<TfrmControleMesa> abre(const char* tipo) {
        auto f = std::make_unique<TfrmControleMesa>(nullptr, QString::fromLatin1(tipo));
        f->resize(1366, 768);
        f->show();
        f->iNroComandaInicio = 100;
        f->iNroComandaFim = 500;
        return f;
    }
    // Setting the text produces no key event, so the handler that reacts to the key is called
    // directly.
    static void digitaNumero(TfrmControleMesa& f, const QString& numero) {
        f.edtNumero->setText(numero);
        f.edMesaKeyPress();
    }
    // Gives one group of type, table, tab number, state and customer for each sale, in order of
    // id: "M:2:0:8:0" is an open sale on table 2 without customer. Nulls become 0 because
    // concat_ws would otherwise drop them and shift the fields. With no sales string_agg yields
    // null, which the outer coalesce turns into an empty string.
    static std::string vendas() {
        return valor("SELECT coalesce(string_agg(concat_ws(':', ven_024, coalesce(ven_025, 0), coalesce(ven_026, 0), sit_001, "
                     "coalesce(cli_001, 0)), ' ' ORDER BY ven_001), '') FROM venda")
            .toString();
    }
    QStringList pesquisas;
};

TEST_F(MesaLancamentoTelaTest, NumberEntryOpensATableAfterItsQuestionOrRefusesAnUnknownOne) {
    // Ids and numbers are equal here, so 2 means the same table in the field and in vendas().
    for (int i = 1; i <= 3; ++i) mesa(i, i);
    auto f = abre("M");
    dialogs.Answer(2);  // no
    digitaNumero(*f, QStringLiteral("2"));
    EXPECT_EQ(dialogs.LastText().toStdString(), "Gostaria de abrir a MESA nº: 2 ?");
    EXPECT_EQ(dialogs.LastTitle().toStdString(), "CONFIRMAÇÃO");
    EXPECT_EQ(vendas(), "");
    dialogs.Clear();
    dialogs.Answer(6);
    digitaNumero(*f, QStringLiteral("2"));
    EXPECT_EQ(vendas(), "M:2:0:8:0");
    // The wait notice comes first and its closing last, so the notice does not stay up once the
    // table has been opened.
    ASSERT_FALSE(dialogs.Requests().isEmpty());
    EXPECT_EQ(dialogs.Requests().first().kind, DialogRequest::Kind::WaitShow);
    EXPECT_EQ(dialogs.Requests().first().text.toStdString(), "Verificando MESA nº: 2 ...");
    EXPECT_EQ(dialogs.Requests().last().kind, DialogRequest::Kind::WaitClose);
    ASSERT_TRUE(f->Atual());
    EXPECT_EQ(f->Atual()->nro_mesa, 2);
    EXPECT_EQ(f->Atual()->Status(), TStatusVenda::svOcupada);
    // Again: occupied, nothing asked.
    dialogs.Clear();
    digitaNumero(*f, QStringLiteral("2"));
    EXPECT_TRUE(dialogs.Modal().isEmpty());
    // Only tables 1 to 3 exist. The number is refused with a message and no opening question.
    digitaNumero(*f, QStringLiteral("9"));
    EXPECT_EQ(dialogs.LastText().toStdString(), "A Mesa \"9\" não existe !");
    digitaNumero(*f, QString());
    EXPECT_EQ(dialogs.LastText().toStdString(), "Informe o Número da MESA !");
    // With opening by the button only, typing a free table's number opens nothing.
    TConfigIni::GravaBoolean(QStringLiteral("MESA"), QStringLiteral("PERMITE_ABERTURA_SOMENTE_BOTAO"), true);
    dialogs.Clear();
    digitaNumero(*f, QStringLiteral("3"));
    EXPECT_TRUE(dialogs.Modal().isEmpty());
    EXPECT_EQ(vendas(), "M:2:0:8:0");
}

TEST_F(MesaLancamentoTelaTest, AReservedTableAsksTwiceAndAYesToEitherOpensIt) {
    // Both questions are asked in all three combinations. A no to the first does not end the
    // matter: {2, 6} still opens the table, and only two refusals leave it closed.
    const struct {
        int reservada, abrir;
        bool abre;
    } casos[] = {{2, 2, false}, {6, 2, true}, {2, 6, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.reservada) + "/" + std::to_string(c.abrir));
        TestDatabase::Truncate({"venda", "mesa"});
        mesa(1, 1, 19);
        TestDatabase::Exec("UPDATE mesa SET nome_reserva = 'JOSE' WHERE mes_001 = 1");
        auto f = abre("M");
        dialogs.Clear();
        dialogs.Answer(c.reservada).Answer(c.abrir);
        f->SelecionaTile(0);
        f->Acao.value(QStringLiteral("acAberturaDeMesa"))->trigger();
        // Fatal, since the next line reads an element by index.
        ASSERT_EQ(dialogs.Modal().size(), 2);
        EXPECT_EQ(dialogs.Modal()[0].text.toStdString(), "A MESA 1 está reservada, gostaria de abrir mesmo assim ?");
        EXPECT_EQ(vendas(), c.abre ? "M:1:0:8:0" : "");
        // Opening uses up the reservation, so the name becomes null; a refusal must leave JOSE in
        // place.
        EXPECT_EQ(valor("SELECT coalesce(nome_reserva, 'null') FROM mesa").toString(), c.abre ? "null" : "JOSE");
    }
}

TEST_F(MesaLancamentoTelaTest, TabsOpenByNumberWithinTheRangeAndNeverByF1) {
    auto f = abre("C");
    // The limits themselves are valid numbers: 100 and 500 open, 99 and 501 do not.
    const struct {
        const char* numero;
        bool abre;
    } casos[] = {{"100", true}, {"500", true}, {"99", false}, {"501", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        dialogs.Clear();
        // Only the accepted numbers lead to a question. The others are refused at once with the
        // configured limits in the text.
        if (c.abre) dialogs.Answer(6);
        digitaNumero(*f, QLatin1String(c.numero));
        if (c.abre)
            EXPECT_EQ(dialogs.Modal().last().text.toStdString(),
                      "Gostaria de abrir a COMANDA nº: " + std::string(c.numero) + " ?");
        else
            EXPECT_EQ(dialogs.LastText().toStdString(), "A Comanda \"" + std::string(c.numero) +
                                                            "\" está fora dos limites configurados !\r\nLimite: 100 até 500");
    }
    EXPECT_EQ(vendas(), "C:0:100:8:0 C:0:500:8:0");
    // F1 in tab mode looks for a table among the tabs.
    dialogs.Clear();
    dialogs.Answer(6);
    f->edtNumero->setText(QStringLiteral("150"));
    // The type passed in decides and not the mode of the board: 150 would be a valid tab, but as
    // "M" it is looked up as a table and none has that number. The queued yes goes unused and the
    // count stays at 2.
    f->acAberturaDeMesaExecute(QStringLiteral("M"), QVariant(), QString());
    EXPECT_EQ(dialogs.LastText().toStdString(), "A Mesa \"150\" não existe !");
    EXPECT_EQ(contagem("venda"), 2);
}

TEST_F(MesaLancamentoTelaTest, QuickScaleTabsOpenWithoutAQuestionAndTheCustomerRuleHolds) {
    // Quick sale is switched on before the board is created, and the tab then opens without the
    // question the previous test had to answer.
    TConfigIni::GravaBoolean(QStringLiteral("COMANDA"), QStringLiteral("VENDA_RAPIDA_BALANCA"), true);
    auto f = abre("C");
    dialogs.Clear();
    digitaNumero(*f, QStringLiteral("120"));
    EXPECT_TRUE(dialogs.Modal().isEmpty()) << dialogs.LastText().toStdString();
    EXPECT_EQ(vendas(), "C:0:120:8:0");

    // A tab that needs a registered customer: cancelling the registration leaves no sale; the
    // registered customer is the one the form returns.
    TConfigIni::GravaBoolean(QStringLiteral("COMANDA"), QStringLiteral("EXIGIR_CADASTRO_CLIENTE"), true);
    // Captured by reference, so assigning it later changes what the registration returns. Empty
    // stands for a cancelled registration.
    std::optional<int> resposta;
    TTelasControleMesa::CadastroCliente() = [&](QWidget*) { return resposta; };
    digitaNumero(*f, QStringLiteral("121"));
    EXPECT_EQ(vendas(), "C:0:120:8:0");
    resposta = 33;
    // Adds a customer with a higher id than the 33 the hook returns. Code that took the newest
    // customer instead of the returned one would store 40 and fail.
    cliente(40, 0, 0, false, 0, "OUTRO MAIS NOVO");
    digitaNumero(*f, QStringLiteral("121"));
    EXPECT_EQ(vendas(), "C:0:120:8:0 C:0:121:8:33");
    // An open tab is refused before the customer is asked for.
    resposta.reset();
    f->edtNumero->setText(QStringLiteral("121"));
    // The hook would now cancel the registration. Getting the message about the open tab shows
    // that this check comes first.
    f->acAberturaDeMesaExecute(QStringLiteral("C"), 121, QString());
    EXPECT_EQ(dialogs.LastText().toStdString(), "Essa COMANDA nº: 121 já se encontra aberta !");
}

// The side panel by the keyboard alone: code, Enter, quantity, Enter, note, Enter adds the
// item (as F9 does); Enter in the waiter list adds the next one. No Enter ever reaches a
// button of the board: the grid keeps its rows and the size buttons never take the focus.
TEST_F(MesaLancamentoTelaTest, EnterInTheItemPanelAddsTheItemAndNothingElse) {
    mesa(1, 1);
    mesa(2, 2);
    vendaMesa(40, "M", 2, 8);
    // A saved value for the grid makes a stray Enter visible: if one reached a size button, the 6
    // checked at the end would have changed.
    TConfigIni::GravaInteger(QStringLiteral("GERAL"), QStringLiteral("GRID_LINHAS"), 6);
    auto f = abre("M");
    f->activateWindow();
    // hasFocus is true only inside the active window, so without this wait the focus checks and
    // the typed keys would be unreliable.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    digitaNumero(*f, QStringLiteral("2"));
    // Types a code and a quantity with real key events and checks where each Enter moves the
    // focus. The quantity box holds a value already, so its text is selected first and the typing
    // replaces it. An ASSERT in here leaves only the lambda.
    const auto item = [&](const char* codigo, const char* qtde) {
        f->edtProduto->setFocus();
        QTest::keyClicks(f->edtProduto, QString::fromLatin1(codigo));
        QTest::keyClick(f->edtProduto, Qt::Key_Return);
        ASSERT_TRUE(f->edtQuantidade->hasFocus());
        f->edtQuantidade->selectAll();
        QTest::keyClicks(f->edtQuantidade, QString::fromLatin1(qtde));
        QTest::keyClick(f->edtQuantidade, Qt::Key_Return);
        ASSERT_TRUE(f->edtObservacao->hasFocus()) << "the price is locked: on to the note";
    };
    item("10", "2");
    QTest::keyClicks(f->edtObservacao, QStringLiteral("sem sal"));
    QTest::keyClick(f->edtObservacao, Qt::Key_Return);
    item("11", "3");
    // The second way of adding: Enter in the waiter list inserts the pending item just as Enter in
    // the note does.
    f->cbGarcom->setFocus();
    QTest::keyClick(f->cbGarcom, Qt::Key_Return);
    // The note typed in lower case is stored as "SEM SAL". The trailing bar after 11|3 shows that
    // a missing note is saved as an empty string and not as null, which concat_ws would have left
    // out.
    EXPECT_EQ(valor("SELECT string_agg(concat_ws('|', mat_001, ite_002::float8, ite_006), ' ' ORDER BY ite_001) "
                    "FROM vendaitem WHERE ven_001 = 40")
                  .toString(),
              "10|2|SEM SAL 11|3|");
    EXPECT_TRUE(f->edtProduto->hasFocus());
    // Enter in the note with nothing looked up adds nothing and goes back to the code.
    f->edtObservacao->setFocus();
    QTest::keyClick(f->edtObservacao, Qt::Key_Return);
    EXPECT_TRUE(f->edtProduto->hasFocus());
    EXPECT_EQ(contagem("vendaitem"), 2);
    EXPECT_EQ(f->edtLinhas->text(), QStringLiteral("6"));
    EXPECT_EQ(TConfigIni::LeInteger(QStringLiteral("GERAL"), QStringLiteral("GRID_LINHAS"), 0), 6);
    // In a dialog Qt makes push buttons auto-default, and Enter in an input field then presses one
    // of them. Every button on the board, including one added later, has to turn this off.
    for (QPushButton* b : f->findChildren<QPushButton*>()) {
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_FALSE(b->autoDefault() || b->isDefault()) << "Enter would press it";
    }
    for (const char* nome : {"btnMenosLinhas", "btnMaisLinhas", "btnMenosColunas", "btnMaisColunas"})
        EXPECT_EQ(f->findChild<QPushButton*>(QLatin1String(nome))->focusPolicy(), Qt::NoFocus) << nome;
}

// Every "[key]" a caption or a button of the board shows, in both modes, is a key of its action.
TEST_F(MesaLancamentoTelaTest, TheBarsKeyLabelsAreTheKeys) {
    // Captures the text between square brackets, for example F2 in "Inserir item [F2]".
    static const QRegularExpression marca(QStringLiteral("\\[([^\\]]+)\\]"));
    for (const char* modo : {"M", "C"}) {
        SCOPED_TRACE(modo);
        auto f = abre(modo);
        // as_const keeps the range-for from detaching the shared container. The shortcuts are
        // converted to portable text, so the comparison with the labels does not depend on the
        // platform or language.
        for (QAction* a : std::as_const(f->Acao)) {
            QStringList teclas;
            for (const QKeySequence& k : a->shortcuts()) teclas << k.toString(QKeySequence::PortableText);
            QStringList rotulos{a->text()};
            // An action without a button gives a null pointer here and is checked by its caption
            // alone.
            if (QPushButton* b = f->Botao.value(a->objectName())) rotulos << b->text();
            for (const QString& r : std::as_const(rotulos)) {
                const QRegularExpressionMatch m = marca.match(r);
                // Captions without a bracketed key promise nothing and are skipped. An action may
                // have more keys than it shows, so the label only has to be one of them.
                if (m.hasMatch())
                    EXPECT_TRUE(teclas.contains(m.captured(1))) << a->objectName().toStdString() << ": " << r.toStdString()
                                                                << " has " << teclas.join(QLatin1Char(',')).toStdString();
            }
        }
        // the search shows F2 and takes it anywhere on the board
        EXPECT_EQ(f->Acao.value(QStringLiteral("acPesquisarItem"))->text(), QStringLiteral("Inserir item [F2]"));
        EXPECT_TRUE(f->Acao.value(QStringLiteral("acPesquisarItem"))->shortcuts().contains(QKeySequence(Qt::Key_F2)));
    }
}

TEST_F(MesaLancamentoTelaTest, SidePanelAddsALineWithTheWaiterAndPrinterChosen) {
    mesa(1, 1);
    mesa(2, 2);
    vendaMesa(40, "M", 2, 8);
    auto f = abre("M");
    // The manager is left out, and the names are sorted: index 0 is ANA and index 1 BRUNO.
    EXPECT_EQ(f->cbGarcom->count(), 2);
    EXPECT_EQ(f->cbGarcom->currentText().toStdString(), "BRUNO-50");  // the logged user
    digitaNumero(*f, QStringLiteral("2"));
    f->edtProduto->setText(QStringLiteral("10"));
    f->edtProdutoExit();
    ASSERT_TRUE(f->Produto);
    EXPECT_TRUE(f->lblProduto->text().startsWith(QStringLiteral("PIZZA")));
    EXPECT_EQ(f->edtValorUnitario->text().toStdString(), "25,00");
    EXPECT_FALSE(f->edtValorUnitario->isEnabled());  // price changes are off
    f->edtQuantidade->setText(QStringLiteral("2"));
    f->edtObservacao->setText(QStringLiteral("SEM CEBOLA"));
    // Chooses someone other than the logged user, so that gar_001 = 51 below can only come from
    // this list.
    f->cbGarcom->setCurrentIndex(0);  // ANA
    f->findChild<QPushButton*>(QStringLiteral("btnInserirItem"))->click();
    // Two pizzas at 25 make the 50 in ite_005. All the columns are compared together, so a wrong
    // waiter, note or mark shows up as well as a wrong amount.
    EXPECT_EQ(valor("SELECT concat_ws('|', ven_001, ite_001, mat_001, ite_002::float8, ite_005::float8, ite_006, gar_001, "
                    "ite_013, ite_011, ite_008) FROM vendaitem")
                  .toString(),
              "40|1|10|2|50|SEM CEBOLA|51|-1|S|N");
    EXPECT_EQ(f->grdItens->rowCount(), 1);
    EXPECT_TRUE(f->edtProduto->text().isEmpty());
    // After a successful insert the panel must forget the product along with the code; otherwise a
    // second click would add the same line again.
    EXPECT_FALSE(f->Produto);
    EXPECT_TRUE(f->edtObservacao->text().isEmpty());

    // Refusals by the panel, as the user sees them.
    const struct {
        const char* qtde;
        const char* texto;
    } casos[] = {{"0,0005", "Quantidade inválida !"}, {"", "Quantidade inválida !"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.qtde);
        f->edtProduto->setText(QStringLiteral("11"));
        f->edtProdutoExit();
        f->edtQuantidade->setText(QLatin1String(c.qtde));
        f->acInserirItemExecute();
        EXPECT_EQ(dialogs.LastText().toStdString(), c.texto);
    }
    // Leaving the field empty drops the juice looked up in the loop, so the refusal is about the
    // missing item and no longer about the quantity.
    f->edtProduto->clear();
    f->edtProdutoExit();
    f->acInserirItemExecute();
    EXPECT_EQ(dialogs.LastText().toStdString(), "Não foi informado nenhum item a adicionar !");
    EXPECT_EQ(contagem("vendaitem"), 1);

    // Unknown product: told, then the search opens.
    f->edtProduto->setText(QStringLiteral("999"));
    f->edtProdutoExit();
    EXPECT_EQ(dialogs.LastText().toStdString(), "Produto não encontrado !");
    EXPECT_EQ(pesquisas.size(), 1);

    // Another station pre-closes the sale: the panel's line is refused.
    f->edtProduto->setText(QStringLiteral("10"));
    f->edtProdutoExit();
    f->edtQuantidade->setText(QStringLiteral("1"));
    // Changes the state behind the board's back. The board still holds the sale as it was loaded,
    // so the refusal requires the insert to check the current row.
    TestDatabase::Exec("UPDATE venda SET sit_001 = 21 WHERE ven_001 = 40");
    f->acInserirItemExecute();
    EXPECT_EQ(contagem("vendaitem"), 1);
    EXPECT_FALSE(dialogs.LastText().isEmpty());

    // A free table: the line is refused.
    f->SelecionaTile(0);
    f->acInserirItemExecute();
    EXPECT_EQ(dialogs.LastText().toStdString(), "A venda não está aberta !");
}

// The search's choice replaces the product looked up before (code, label and price together),
// and a quantity typed into the box replaces the one it held, on a table and on a tab alike.
// The board's item list writes quantities the Brazilian way, a half as "0,5", never "0.5".
TEST_F(MesaLancamentoTelaTest, TheItemListShowsQuantitiesWithADecimalComma) {
    mesa(1, 1);
    vendaMesa(40, "M", 1, 8);
    const struct {
        double qtde;
        const char* texto;
    } casos[] = {{2, "2"}, {1.5, "1,5"}, {0.25, "0,25"}, {0.5, "0,5"}};
    int item = 0;
    for (const auto& c : casos) linhaCom(40, ++item, 11, c.qtde, 8);
    auto f = abre("M");
    digitaNumero(*f, QStringLiteral("1"));
    // Fatal, because the loop below uses the row number as index into casos.
    ASSERT_EQ(f->grdItens->rowCount(), static_cast<int>(std::size(casos)));
    for (int i = 0; i < f->grdItens->rowCount(); ++i) {
        SCOPED_TRACE(casos[i].texto);
        EXPECT_EQ(f->grdItens->item(i, 1)->text().toStdString(), casos[i].texto);
    }
}

TEST_F(MesaLancamentoTelaTest, TheSearchedProductAndTheTypedQuantityAreTheOnesInserted) {
    mesa(1, 1);
    vendaMesa(40, "M", 1, 8);
    vendaMesa(41, "C", 150, 8);
    const struct {
        const char* canal;
        const char* numero;
        int venda;
    } casos[] = {{"M", "1", 40}, {"C", "150", 41}};
    // Each pass uses its own board and its own sale, 40 on a table and 41 on a tab, so the two
    // result strings are the same in both.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.canal);
        auto f = abre(c.canal);
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
        digitaNumero(*f, QLatin1String(c.numero));
        // The juice is looked up first, then the search returns the pizza.
        f->edtProduto->setText(QStringLiteral("11"));
        f->edtProdutoExit();
        ASSERT_TRUE(f->lblProduto->text().startsWith(QStringLiteral("SUCO")));
        // From here on the search chooses the pizza. The juice has been looked up before, so any
        // field that kept its old value would show it.
        TTelasControleMesa::PesquisaProduto() = [](QWidget*, const QString&) -> std::optional<QString> {
            return QStringLiteral("10");
        };
        f->acPesquisarItemExecute();
        EXPECT_EQ(f->edtProduto->text(), QStringLiteral("10"));
        EXPECT_TRUE(f->lblProduto->text().startsWith(QStringLiteral("PIZZA"))) << f->lblProduto->text().toStdString();
        EXPECT_EQ(f->edtValorUnitario->text(), QStringLiteral("25,00"));
        ASSERT_TRUE(f->edtQuantidade->hasFocus());
        QApplication::processEvents();  // the box selects its text once it has the focus
        QTest::keyClicks(f->edtQuantidade, QStringLiteral("2"));
        EXPECT_EQ(f->edtQuantidade->text(), QStringLiteral("2")) << "typing replaces the 1";
        QTest::keyClick(f->edtQuantidade, Qt::Key_F9);
        // The 50 is 2 x 25. A juice price left over from the first lookup would have given 16, and
        // a quantity of 1 followed by the typed 2 would have given 12 units.
        EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(concat_ws('|', mat_001, ite_002::float8, ite_005::float8), ' ') "
                                       "FROM vendaitem WHERE ven_001 = %1")
                            .arg(c.venda))
                      .toString(),
                  "10|2|50");

        // A code typed over the looked-up one is what F9 inserts, never the label's former product.
        f->edtProduto->setText(QStringLiteral("11"));
        f->edtProdutoExit();
        f->edtProduto->setFocus();
        f->edtProduto->selectAll();
        QTest::keyClicks(f->edtProduto, QStringLiteral("10"));
        // Editing the code already invalidates the earlier lookup, without leaving the field. The
        // insert that follows must then look up code 10 by itself, which is why the sale ends with
        // "10 10" and no juice.
        EXPECT_TRUE(f->lblProduto->text().isEmpty()) << "the juice's label goes with its code";
        f->acInserirItemExecute();
        EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(mat_001::text, ' ' ORDER BY ite_001) FROM vendaitem "
                                       "WHERE ven_001 = %1")
                            .arg(c.venda))
                      .toString(),
                  "10 10");
        // Puts the recorder back, so the pizza is not chosen for any search made before the next
        // pass installs its own hook.
        TTelasControleMesa::PesquisaProduto() = [this](QWidget*, const QString& texto) -> std::optional<QString> {
            pesquisas << texto;
            return std::nullopt;
        };
    }
}

TEST_F(MesaLancamentoTelaTest, AProductOnAFreeTableOffersToOpenItFirst) {
    mesa(1, 1);
    TConfigIni::GravaBoolean(QStringLiteral("MESA"), QStringLiteral("PERMITE_ABERTURA_SOMENTE_BOTAO"), true);
    auto f = abre("M");
    digitaNumero(*f, QStringLiteral("1"));
    dialogs.Clear();
    // The first yes accepts the offer to open the table and the second answers the opening
    // question. The setting that keeps number entry from opening a table does not stop this path.
    dialogs.Answer(6).Answer(6);
    f->edtProduto->setText(QStringLiteral("10"));
    f->edtProdutoExit();
    ASSERT_GE(dialogs.Modal().size(), 2);
    EXPECT_EQ(dialogs.Modal()[0].text.toStdString(), "A mesa ainda não foi aberta, gostaria de abrir a mesa ?");
    EXPECT_EQ(vendas(), "M:1:0:8:0");
    // The product looked up before the opening must survive it, so that the insert needs no second
    // lookup.
    EXPECT_TRUE(f->Produto);
    f->acInserirItemExecute();
    EXPECT_EQ(contagem("vendaitem"), 1);
}

TEST_F(MesaLancamentoTelaTest, TouchPickerChoosesAProductWithAddOnsForTheBoard) {
    mesa(1, 1);
    vendaMesa(40, "M", 1, 8);
    // With this setting the search action shows the touch picker, so ExibeProdutoTouch is called
    // and not the PesquisaProduto hook.
    TConfigIni::GravaBoolean(QStringLiteral("MESA"), QStringLiteral("PESQUISA_PRODUTO_TOUCH"), true);
    auto f = abre("M");
    digitaNumero(*f, QStringLiteral("1"));
    // Takes the place of the modal display: the picker built by the board is worked here, and the
    // returned value tells the board whether to take over the choice. It opens with a quantity of
    // zero, and picking a product sets it to one.
    f->ExibeProdutoTouch = [](TfrmProdutoTouch& t) {
        t.resize(1024, 768);
        t.show();
        EXPECT_EQ(t.edtMesaComanda->text().toStdString(), "001");
        EXPECT_EQ(t.edtQtde->text().toStdString(), "0,000");
        EXPECT_EQ(t.Categorias().size(), 1u);
        t.CategoriaClick(0);
        EXPECT_EQ(t.Produtos().size(), 2u);
        t.ProdutoClick(0);  // PIZZA
        EXPECT_EQ(t.edtQtde->text().toStdString(), "1,000");
        // The add-on is chosen while the quantity is still 1 and the next click raises it to 2.
        // The stored add-on must follow the final quantity: 2 units at 4 make 8.
        t.OpcionalClick(0);
        t.btnAdicionarClick();
        t.mmoObservacao->setPlainText(QStringLiteral("bem passada"));
        // With the waiter already known, confirming does not have to ask for an attendant.
        t.fIdGarcom = 51;
        t.btnGravarItemClick();
        EXPECT_EQ(t.result(), QDialog::Accepted);
        return t.result() == QDialog::Accepted;
    };
    f->Acao.value(QStringLiteral("acPesquisarItem"))->trigger();
    EXPECT_EQ(valor("SELECT concat_ws('|', mat_001, ite_002::float8, ite_006, gar_001) FROM vendaitem").toString(),
              "10|2|BEM PASSADA|51");
    // The add-on for each of the two units, charged on the line.
    EXPECT_EQ(valor("SELECT concat_ws('|', id_opcional, quantidade::float8, valor::float8) FROM vendaitemopcional")
                  .toString(),
              "3|2|8");
    EXPECT_EQ(f->grdItens->rowCount(), 1);
}

TEST_F(MesaLancamentoTelaTest, TouchPickerRefusalsQuantityStepsAndKeyboard) {
    // Runs without a board, so the picker starts with neither a product nor a waiter and each
    // refusal can be reached in turn.
    TfrmProdutoTouch t;
    t.resize(1024, 768);
    t.show();
    t.btnGravarItemClick();
    EXPECT_EQ(dialogs.LastText().toStdString(), "Nenhum PRODUTO selecionado !");
    t.CategoriaClick(0);
    t.ProdutoClick(1);  // SUCO
    t.edtQtde->setText(QStringLiteral("1,500"));
    // The buttons step to the next whole number and do not simply subtract or add 1: from 1,500
    // down gives 1,000 and up gives 2,000.
    t.btnRemoverClick();
    EXPECT_EQ(t.edtQtde->text().toStdString(), "1,000");
    t.edtQtde->setText(QStringLiteral("1,500"));
    t.btnAdicionarClick();
    EXPECT_EQ(t.edtQtde->text().toStdString(), "2,000");
    t.ProdutoClick(1);  // already chosen: nothing changes
    EXPECT_EQ(t.edtQtde->text().toStdString(), "2,000");
    t.edtQtde->setText(QStringLiteral("0,000"));
    t.btnGravarItemClick();
    EXPECT_EQ(dialogs.LastText().toStdString(), "Informe a QUANTIDADE do Produto !");
    // No waiter: the attendant picker is asked; cancelling it keeps the picker open.
    int perguntas = 0;
    // Returns 0, which stands for no attendant chosen. The count shows that the question is asked
    // once for each attempt to confirm.
    t.EscolheAtendente = [&](QWidget*) {
        ++perguntas;
        return 0;
    };
    t.edtQtde->setText(QStringLiteral("1,000"));
    t.btnGravarItemClick();
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(dialogs.LastText().toStdString(), "Informe o ATENDENTE !");
    EXPECT_NE(t.result(), QDialog::Accepted);
    t.EscolheAtendente = [](QWidget*) { return 51; };
    t.btnGravarItemClick();
    EXPECT_EQ(t.result(), QDialog::Accepted);
    EXPECT_EQ(t.fIdGarcom, 51);
    ASSERT_TRUE(t.ProdutoSelecionado());
    EXPECT_EQ(t.ProdutoSelecionado()->Codigo.toStdString(), "11");

    // The keyboard types into the focused field, in upper case in the note.
    t.mmoObservacao->setFocus();
    // The letters give SAL, then come a space, 1 and a comma; the Ç is typed and taken away again
    // by the backspace, which leaves "SAL 1,".
    for (const char* k : {"s", "A", "L", "ESPAÇO", "1", ",", "Ç", "⬅ BACKSPACE"}) t.Tecla(QString::fromUtf8(k));
    EXPECT_EQ(t.mmoObservacao->toPlainText().toStdString(), "SAL 1,");
    t.Tecla(QStringLiteral("LIMPAR"));
    EXPECT_TRUE(t.mmoObservacao->toPlainText().isEmpty());
    for (const char* k : {"⬅ BACKSPACE", "ENTER", "LIMPAR", "Ç", ";", "ESPAÇO"})
        EXPECT_TRUE(t.BotaoTecla(QString::fromUtf8(k))) << k;
    // Touch-sized at 1024 x 768: the product tiles keep their height and every control fits.
    EXPECT_GE(t.btnProdutos[0]->height(), 60);
    EXPECT_GE(t.btnGravarItem->height(), 50);
    // Maps the lower edge of the close button into the window's coordinates; beyond 768 it would
    // be cut off on a screen of that height.
    EXPECT_LE(t.btnFecharTela->mapTo(&t, QPoint(0, t.btnFecharTela->height())).y(), 768);
    const QString pasta = QStringLiteral(ZUNFO_TEST_OUTPUT_DIR);
    QDir().mkpath(pasta);
    // Saving fails on an empty picture, so this also shows that the picker could be drawn.
    EXPECT_TRUE(t.grab().save(pasta + QStringLiteral("/produto-touch-1024.png")));
}

TEST_F(MesaLancamentoTelaTest, AttendantPickerListsWaitersAndChecksTheChoice) {
    // The second argument asks for the password and the third names the permission the attendant
    // must have.
    TfrmVendaTouchAbertura f(nullptr, true, QStringLiteral("b_cancelamento_mesa"));
    ASSERT_EQ(f.Tiles().size(), 2);  // the manager is no waiter
    EXPECT_EQ(f.Tiles()[0]->text().toStdString(), "ANA");
    f.btnConfirmaClick();
    EXPECT_EQ(dialogs.LastText().toStdString(), "Informe o ATENDENTE !");
    // Each tile's button carries the user's id in its object name, which is how a click can
    // address one waiter.
    f.findChild<QPushButton*>(QStringLiteral("btnGarcom50"))->click();
    f.edtSenha->setText(QStringLiteral("errada"));
    f.btnConfirma->click();
    EXPECT_EQ(dialogs.LastText().toStdString(), TAtendentesMesa::TextoSenhaIncorreta);
    EXPECT_EQ(f.Tag, 0);
    // ANA gives her right password but lacks the permission, so the message changes. Tag stays 0
    // after either refusal, and the caller can rely on it.
    f.Seleciona(51);
    f.edtSenha->setText(QStringLiteral("4321"));
    f.btnConfirma->click();
    EXPECT_EQ(dialogs.LastText().toStdString(), TAtendentesMesa::TextoSemPermissao);
    EXPECT_EQ(f.Tag, 0);
    f.Seleciona(50);
    f.edtSenha->setText(QStringLiteral("1234"));
    f.btnConfirma->click();
    EXPECT_EQ(f.Tag, 1);
    EXPECT_EQ(f.id_garcom, 50);

    TfrmVendaTouchAbertura semSenha(nullptr, false, QString());
    EXPECT_FALSE(semSenha.edtSenha->isVisible());
    // ANA is accepted this time: with no password asked and an empty permission name there is
    // nothing left to refuse her.
    semSenha.Seleciona(51);
    semSenha.btnConfirmaClick();
    EXPECT_EQ(semSenha.Tag, 1);
    EXPECT_EQ(semSenha.id_garcom, 51);
    // Cancelling after a confirmation sets Tag back to 0, so the earlier choice no longer counts.
    semSenha.btnCancelar->click();
    EXPECT_EQ(semSenha.Tag, 0);

    TestDatabase::Exec("UPDATE usuarios SET b_funcao_garcom = false");
    dialogs.Clear();
    // With no waiter to show, the constructor gives its message and throws, so the caller never
    // holds an empty picker.
    EXPECT_THROW(TfrmVendaTouchAbertura(nullptr, false, QString()), EAbort);
    EXPECT_EQ(dialogs.LastText().toStdString(), "Não foi encontrado nenhum garçom!");
}

TEST_F(MesaLancamentoTelaTest, PeopleDialogSavesOnlyOnSalvar) {
    mesa(1, 1);
    vendaMesa(40, "M", 1, 8);
    cliente(20, 0, 0, false, 0, "MARIA");
    TestDatabase::Exec("UPDATE clientes SET cli_004 = '12345678909' WHERE cli_001 = 20");
    {
        TfrmControleMesaPessoas p(nullptr, 1, 40);
        p.BuscaCliente = [](QWidget*) { return std::optional<int>(20); };
        p.btnBuscaCliente->click();
        EXPECT_EQ(p.lblCliente->text().toStdString(), "MARIA");
        EXPECT_EQ(p.edtCpf->text().toStdString(), "12345678909");
        p.edtPessoas->setValue(3);
        // By now the dialog has a customer, a document number and three people on screen. The row
        // read below must still have none of them, so the fields cannot write to the sale as they
        // change.
        p.btCancela->click();
    }
    EXPECT_EQ(valor("SELECT concat_ws('|', nro_pessoas, coalesce(cli_001, 0), coalesce(cpf_cliente, '')) FROM venda")
                  .toString(),
              "0|0|");
    {
        TfrmControleMesaPessoas p(nullptr, 1, 40);
        p.edtCpf->setText(QStringLiteral("99988877766"));
        p.qrVendacli_001Change(20);
        EXPECT_EQ(p.edtCpf->text().toStdString(), "99988877766");  // a typed CPF stays
        // An unknown customer gives a message and clears the name shown before. The typed document
        // number is not lost by this, as the saved row confirms.
        p.qrVendacli_001Change(77);
        EXPECT_EQ(dialogs.LastText().toStdString(), "Cliente não encontrado !");
        EXPECT_TRUE(p.lblCliente->text().isEmpty());
        p.qrVendacli_001Change(20);
        p.edtPessoas->setValue(4);
        p.edtCouvertM->setValue(2);
        p.edtCouvertF->setValue(2);
        p.btConfirma->click();
    }
    // The stored document number is the typed one and not the one in customer 20's record.
    EXPECT_EQ(valor("SELECT concat_ws('|', nro_pessoas, nro_couvert_m, nro_couvert_f, cli_001, cpf_cliente) FROM venda")
                  .toString(),
              "4|2|2|20|99988877766");
    // A sale whose customer no longer exists opens without a message and without customer.
    TestDatabase::Exec("DELETE FROM clientes");
    dialogs.Clear();
    TfrmControleMesaPessoas p(nullptr, 1, 40);
    EXPECT_TRUE(dialogs.Modal().isEmpty());
    // The row still holds customer 20, but the dialog drops the reference when it cannot find the
    // record.
    EXPECT_EQ(p.Venda().IdCliente, 0);

    // From the board.
    auto f = abre("M");
    digitaNumero(*f, QStringLiteral("1"));
    bool aberto = false;
    // Receives the dialog the board built. The 4 is the value saved above, so the board must have
    // passed it the right sale.
    f->ExibePessoas = [&](TfrmControleMesaPessoas& d) {
        aberto = true;
        EXPECT_EQ(d.edtPessoas->value(), 4);
    };
    f->Acao.value(QStringLiteral("acAlteraPessoas"))->trigger();
    EXPECT_TRUE(aberto);
}


TEST_F(MesaLancamentoTelaTest, PanelChecksStockAndZeroPricesAndRunsOrderSteps) {
    mesa(1, 1);
    vendaMesa(40, "M", 1, 8);
    produtoCom({12, "12"}, "mat_003 = 'CORTESIA', mat_008 = 0");
    auto f = abre("M");
    digitaNumero(*f, QStringLiteral("1"));
    // Enters a line as the panel does: the lookup first, then the quantity, because picking a
    // product fills in the quantity box itself.
    const auto lanca = [&](const char* codigo, const char* qtde) {
        f->edtProduto->setText(QLatin1String(codigo));
        f->edtProdutoExit();
        f->edtQuantidade->setText(QLatin1String(qtde));
        f->acInserirItemExecute();
    };
    // A price of 0,00 only where zero prices are allowed.
    lanca("12", "1");
    // The product is found and the quantity is valid, so the refusal is about the price alone.
    EXPECT_EQ(dialogs.LastText().toStdString(), "Valor unitário precisa ser maior que \"0,00\" !");
    EXPECT_EQ(contagem("vendaitem"), 0);
    // Stock block: the product has 1 in stock, 2 are asked for.
    TestDatabase::Exec("UPDATE materiais SET mat_016 = 1, mtp_001 = 1 WHERE mat_001 = 10");
    // The flag belongs to the module and not to the board, and it takes effect on the board that
    // is already open.
    modulo->FDadosEmpresa.BloqueiaVendaEstoqueNegativo = true;
    lanca("10", "2");
    EXPECT_EQ(dialogs.LastTitle().toStdString(), "** ALERTA **");
    EXPECT_EQ(contagem("vendaitem"), 0);
    // Has to be off again before the steps below: they add 2 units of the same product, which has
    // only 1 in stock.
    modulo->FDadosEmpresa.BloqueiaVendaEstoqueNegativo = false;

    // Order steps: the wizard's choices, note and quantity go with the line.
    TConfigIni::GravaBoolean(QStringLiteral("MESA"), QStringLiteral("HABILITA_ETAPA"), true);
    // Product 10 gets its order steps from three rows: the step itself, an option for it, and the
    // link between step and product.
    TestDatabase::Exec("INSERT INTO etapa (id, titulo, status, exibe_salao) VALUES (1, 'PONTO', 1, 1)");
    TestDatabase::Exec("INSERT INTO etapa_opcoes (id, id_etapa, titulo, status, exporta_integracao) VALUES "
                       "(1, 1, 'MAL PASSADO', 1, true)");
    TestDatabase::Exec("INSERT INTO etapa_produtos (id_etapa, id_produto, ordem, status, id_empresa) VALUES (1, '10', 1, 1, 1)");
    int chamadas = 0;
    // Replaces the wizard. It gets the product code and the quantity typed in the panel, 1, and
    // what it returns overrides that quantity.
    TTelasControleMesa::EtapasPedido() = [&](QWidget*, const QString& codigo, const QString&, int quantidade,
                                             const QString&) -> std::optional<TEtapasEscolhidas> {
        ++chamadas;
        EXPECT_EQ(codigo.toStdString(), "10");
        EXPECT_EQ(quantidade, 1);
        TEtapasEscolhidas r;
        r.Escolhas = {{QStringLiteral("O"), 1, 3, QStringLiteral("BACON"), 2, 4, QStringLiteral("M")}};
        r.Observacao = QStringLiteral("sem sal");
        r.Quantidade = 2;
        return r;
    };
    f->edtProduto->setText(QStringLiteral("10"));
    f->edtProdutoExit();
    f->edtQuantidade->setText(QStringLiteral("1"));
    f->edtQuantidadeEnter();  // the price is locked: on to the steps
    TTelasControleMesa::EtapasPedido() = nullptr;
    EXPECT_EQ(chamadas, 1);
    // The quantity is the wizard's 2 and not the typed 1, and the note arrives in upper case. No
    // separate insert was called, so finishing the steps adds the line.
    EXPECT_EQ(valor("SELECT concat_ws('|', ite_002::float8, ite_006) FROM vendaitem").toString(), "2|SEM SAL");
    EXPECT_EQ(contagem("vendaitemopcional", "id_opcional = 3"), 1);
}

TEST_F(MesaLancamentoTelaTest, FractionBuilderLinesBecomeTheSalesNextGroup) {
    mesa(1, 1);
    vendaMesa(40, "M", 1, 8);
    // An existing line in group 2 makes the next group 3. With an empty sale the numbering would
    // not show whether the groups already there were considered.
    linhaCom(40, 1, 11, 1, 8, "item_fracionado = 2");
    auto f = abre("M");
    digitaNumero(*f, QStringLiteral("1"));
    // Returns two halves without any group number, as the board has to assign it. Each is 0.5 x 25
    // = 12.5.
    TTelasControleMesa::ItemFracionado() = [](TfrmControleMesa*, const QString& canal, bool, bool)
        -> std::optional<std::vector<TNovoItemVenda>> {
        EXPECT_EQ(canal.toStdString(), "M");
        std::vector<TNovoItemVenda> r(2);
        for (TNovoItemVenda& n : r) {
            n.IdProduto = 10;
            n.Quantidade = 0.5;
            n.ValorUnitario = 25;
            n.ValorTotal = 12.5;
            n.Tamanho = QStringLiteral("G");
            n.VendaPorTamanho = true;
            n.IdGarcom = 51;
        }
        return r;
    };
    f->Acao.value(QStringLiteral("acInsereProdutoFracionado"))->trigger();
    TTelasControleMesa::ItemFracionado() = nullptr;
    // Both halves share group 3 but have item numbers of their own, 2 and 3, following the line
    // already there.
    EXPECT_EQ(valor("SELECT string_agg(concat_ws('|', ite_001, item_fracionado, gar_001, ite_005::float8), ';' ORDER BY "
                    "ite_001) FROM vendaitem WHERE mat_001 = 10")
                  .toString(),
              "2|3|51|12.5;3|3|51|12.5");
    // The earlier line of 8 plus the two halves: 8 + 12.5 + 12.5 = 33.
    EXPECT_DOUBLE_EQ(numero("SELECT ven_009 FROM venda WHERE ven_001 = 40"), 33);
    EXPECT_EQ(f->grdItens->rowCount(), 3);
}


TEST_F(MesaLancamentoTelaTest, ASizedProductAsksItsSizeOnceAndTakesItsPrice) {
    mesa(1, 1);
    vendaMesa(40, "M", 1, 8);
    // The default size M costs 30 and G costs 42. The hook chooses G, so a price of 30 would mean
    // that the choice was ignored.
    produtoCom({15, "15"}, "mat_003 = 'PIZZA GRANDE', b_venda_tamanho = true, tamanho_padrao = 'M', valor_tam_m = 30, "
                           "valor_tam_g = 42");
    int perguntas = 0;
    TTelasControleMesa::EscolheTamanho() = [&](QWidget*, int id) -> std::optional<QString> {
        ++perguntas;
        EXPECT_EQ(id, 15);
        return QStringLiteral("G");
    };
    auto f = abre("M");
    digitaNumero(*f, QStringLiteral("1"));
    f->edtProduto->setText(QStringLiteral("15"));
    f->edtProdutoEnter();  // Enter runs the lookup; leaving the field afterwards does not repeat it
    f->edtProdutoExit();
    TTelasControleMesa::EscolheTamanho() = nullptr;
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(f->edtValorUnitario->text().toStdString(), "42,00");
    f->edtQuantidade->setText(QStringLiteral("1"));
    f->acInserirItemExecute();
    // PostgreSQL prints a true boolean as t in concat_ws. The line keeps both the chosen size and
    // its price.
    EXPECT_EQ(valor("SELECT concat_ws('|', tamanho, b_venda_tamanho, ite_003::float8) FROM vendaitem").toString(), "G|t|42");
}


TEST_F(MesaLancamentoTelaTest, WaiterConfirmationGivesEveryLineTheConfirmedWaiter) {
    mesa(1, 1);
    vendaMesa(40, "M", 1, 8);
    // Both settings are written before the board exists, because the waiter is already confirmed
    // in its constructor.
    GravaBooleanXML(QStringLiteral("CKEXIGIRGARCOMLANCARITEM"), true, TServicosMenu::ArquivoCFG());
    GravaBooleanXML(QStringLiteral("CKAGRUPARITENSIGUAISMESA"), true, TServicosMenu::ArquivoCFG());
    // Refuses until resposta is set. The first constructor call therefore throws, and campos shows
    // that the permission asked for is the waiter's.
    SupervisorTeste menu;
    // Refused: the board is not created.
    EXPECT_THROW(TfrmControleMesa(nullptr, QStringLiteral("M")), EAbort);
    EXPECT_EQ(menu.campos, QStringList{QStringLiteral("b_funcao_garcom")});
    menu.resposta = 51;
    auto f = abre("M");
    // The confirmed waiter is fixed for as long as the board lives: the list is locked on ANA
    // although BRUNO is logged in, and the switch between tables and tabs is locked too.
    EXPECT_FALSE(f->cbGarcom->isEnabled());
    EXPECT_EQ(f->cbGarcom->currentText().toStdString(), "ANA-51");
    EXPECT_FALSE(f->rbMesa->isEnabled());
    EXPECT_FALSE(f->rbComanda->isEnabled());
    digitaNumero(*f, QStringLiteral("1"));
    // Enters the same product twice with nothing different between the lines, which is the case
    // the grouping setting applies to.
    for (int i = 0; i < 2; ++i) {
        f->edtProduto->setText(QStringLiteral("10"));
        f->edtProdutoExit();
        f->edtQuantidade->setText(QStringLiteral("1"));
        f->acInserirItemExecute();
    }
    // Merged by the table switch, under the confirmed waiter.
    EXPECT_EQ(valor("SELECT concat_ws('|', count(*), sum(ite_002)::float8, min(gar_001)) FROM vendaitem").toString(),
              "1|2|51");
}

}  // namespace
}  // namespace zunfo::test
