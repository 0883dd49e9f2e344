// The coin counter's sum and the manual store-credit entries against the real database, and
// their two screens driven through their widgets.
#include "core/PostagemFixture.h"

#include "cash/forms/uFormsCaixa.h"
#include "cash/uDmCaixa.h"
#include "cash/uMovimentoCreditoCliente.h"
#include "support/TestDatabase.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace zunfo::test {
namespace {

// A field pairs the typed text with a face value in cents, so 3 × 25 plus 2 × 5000 is 10075 cents,
// or 100.75. Text that is blank, not a number or negative counts as zero, while blanks around a
// number are ignored: " 4 " of 5 cents gives 0.20.
TEST(ContagemMoedas, SumsCountTimesFaceValue) {
    struct Caso {
        const char* nome;
        QList<TContagemCampo> campos;
        double total;
    } casos[] = {
        {"three 0,25 and two 50,00", {{"3", 25}, {"2", 5000}, {"", 100}}, 100.75},
        {"0,10 and 0,05 are 0,15, not 0,15000000000000002", {{"1", 10}, {"1", 5}}, 0.15},
        {"empty and unreadable fields add nothing", {{"", 5}, {"abc", 10}, {"-2", 1000}, {" 4 ", 5}}, 0.20},
        {"every face value once",
         {{"1", 5}, {"1", 10}, {"1", 25}, {"1", 50}, {"1", 100}, {"1", 200}, {"1", 500}, {"1", 1000}, {"1", 2000},
          {"1", 5000}, {"1", 10000}, {"1", 20000}},
         388.90},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // EXPECT_EQ compares the doubles bit for bit, so a sum built from fractions such as 0.1 +
        // 0.05 would fail here; EXPECT_DOUBLE_EQ would let it through.
        EXPECT_EQ(doTotalContagem(c.campos), c.total);  // to the cent, exactly
    }
}

class MovimentoCreditoTest : public PostagemTest {
protected:
    void SetUp() override {
        PostagemTest::SetUp();
        // A skip raised in the base SetUp only leaves that function, so it has to be checked again
        // before anything is seeded.
        if (IsSkipped()) return;
        // The last argument is the opening store credit, 20; the balances expected in the tests
        // below all start from it.
        cliente(5, 0, 0, false, 20);
        servico = std::make_unique<TdmCaixa>();
    }
    void TearDown() override {
        // Released before the base teardown, the reverse of the order in which SetUp built them.
        servico.reset();
        PostagemTest::TearDown();
    }
    std::unique_ptr<TdmCaixa> servico;
};

// "E" adds to the credit and "S" takes from it: 20 + 10 = 30, then 30 − 45.5 = −15.5.
TEST_F(MovimentoCreditoTest, CreditAndDebitMoveTheStoreCredit) {
    doLancaMovimentoCredito(5, 10, QStringLiteral("E"), QStringLiteral("bonificação"));
    EXPECT_EQ(numero("SELECT credito FROM clientes WHERE cli_001 = 5"), 30);
    // A debit above the credit is taken and leaves it negative.
    doLancaMovimentoCredito(5, 45.5, QStringLiteral("S"), QStringLiteral("acerto"));
    EXPECT_EQ(numero("SELECT credito FROM clientes WHERE cli_001 = 5"), -15.5);
    // Folds both movements into one string in entry order. The cast to float8 drops trailing
    // zeros, and the two closing flags show that a manual entry has no sale and is marked as
    // manual.
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral(
                  "SELECT string_agg(concat_ws(':', tipo_movimento, valor::float8, sp_byteatostr(observacao), "
                  "id_venda IS NULL, lancamento_manual), ' ' ORDER BY id) FROM movimentocontacliente"))
                  .toString(),
              QStringLiteral("E:10:bonificação:t:t S:45.5:acerto:t:t"));
}

// A refused entry must leave no trace, whether the validation stops it or the database does. The
// table covers the first kind, with one broken rule per row, and the trigger below it the second.
TEST_F(MovimentoCreditoTest, RefusalsAndAFailedSecondStatement) {
    struct Caso {
        double valor;
        const char* tipo;
        const char* motivo;
        TCampoMovimentoCredito campo;
        const char* mensagem;
    } casos[] = {
        {0, "E", "x", TCampoMovimentoCredito::Valor, "Valor deve ser maior aque \"0,00\" !"},
        {-1, "E", "x", TCampoMovimentoCredito::Valor, "Valor deve ser maior aque \"0,00\" !"},
        {5, "", "x", TCampoMovimentoCredito::Tipo, "Informe o \"Tipo de Movimento\" !"},
        {5, "S", "   ", TCampoMovimentoCredito::Motivo, "Informe o motivo da movimentação !"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        // Reset for each case, so that a field reported by the previous one cannot satisfy the
        // check.
        TCampoMovimentoCredito campo = TCampoMovimentoCredito::Nenhum;
        EXPECT_EQ(doValidaMovimentoCredito(c.valor, QString::fromUtf8(c.tipo), QString::fromUtf8(c.motivo), &campo),
                  QString::fromUtf8(c.mensagem));
        EXPECT_EQ(campo, c.campo);
        // Posting runs the same validation itself, so a caller that skips doValidaMovimentoCredito
        // still gets the same message and writes nothing.
        EXPECT_EQ(erroDe([&] {
                      doLancaMovimentoCredito(5, c.valor, QString::fromUtf8(c.tipo), QString::fromUtf8(c.motivo));
                  }),
                  QString::fromUtf8(c.mensagem));
    }
    EXPECT_EQ(contagem("movimentocontacliente"), 0);

    // The credit update fails after the movement was written: the movement goes too.
    TestDatabase::Exec(QStringLiteral(
        "CREATE OR REPLACE FUNCTION pg_temp.recusa() RETURNS trigger LANGUAGE plpgsql AS "
        "$$BEGIN RAISE EXCEPTION 'credito recusado'; END$$"));
    // The trigger fires on updates of clientes only, so the insert of the movement succeeds first
    // and the failure falls between the two statements.
    TestDatabase::Exec(QStringLiteral("CREATE TRIGGER recusa BEFORE UPDATE ON clientes "
                                      "FOR EACH ROW EXECUTE FUNCTION pg_temp.recusa()"));
    const QString erro = erroDe([&] { doLancaMovimentoCredito(5, 10, QStringLiteral("E"), QStringLiteral("x")); });
    // Dropped before the assertions, because later updates of clientes would hit it too.
    TestDatabase::Exec(QStringLiteral("DROP TRIGGER recusa ON clientes"));
    EXPECT_TRUE(erro.startsWith(QStringLiteral("[ERRO AO ATUALIZAR CRÉDITO CLIENTE: ]"))) << erro.toStdString();
    // No movement and an unchanged credit of 20 show that both statements share one transaction.
    EXPECT_EQ(contagem("movimentocontacliente"), 0);
    EXPECT_EQ(numero("SELECT credito FROM clientes WHERE cli_001 = 5"), 20);
}

TEST(FormContagemMoedas, TypedCountsShowTheirTotal) {
    caixa::TfrmContagemMoedasCedulas f;
    // Fields are looked up by object name; a name the form lacks gives a null pointer, and the key
    // events below would then fail.
    auto campo = [&](const char* nome) { return f.findChild<QLineEdit*>(QString::fromLatin1(nome)); };
    ASSERT_EQ(f.Campos.size(), 12);
    // keyClicks sends real key events, so the field's input filter takes part, which setText would
    // bypass.
    QTest::keyClicks(campo("edMoeda025"), QStringLiteral("3"));
    QTest::keyClicks(campo("edCedula50"), QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(f.FTotal, 100.75);
    EXPECT_EQ(f.lblTotal->text(), QStringLiteral("100,75"));
    // Letters never get in; Enter goes to the next face value.
    QTest::keyClicks(campo("edMoeda005"), QStringLiteral("a"));
    EXPECT_TRUE(campo("edMoeda005")->text().isEmpty());
    f.show();
    // From the highest note Enter wraps round to the smallest coin.
    campo("edCedula200")->setFocus();
    QTest::keyClick(campo("edCedula200"), Qt::Key_Return);
    EXPECT_EQ(f.focusWidget(), campo("edMoeda005"));
}

TEST_F(MovimentoCreditoTest, TheFormRefusesABlankReasonThenPostsTheDebit) {
    dialogs.AllowNotices();
    caixa::TfrmMovimentoCreditoCliente f;
    // Customer and type are set before show(); once shown, the form has the debit option checked
    // and the credit option disabled.
    f.FIdCliente = 5;
    f.FTipoMovimento = QStringLiteral("S");
    f.show();
    EXPECT_TRUE(f.rbDebito->isChecked());
    EXPECT_FALSE(f.rbCredito->isEnabled());
    f.edValor->setValue(25);
    f.edObservacao->setPlainText(QStringLiteral("   "));
    // A reason made of blanks counts as missing. The refusal leaves the form usable, so the second
    // click below posts from the same instance.
    f.btnConfirma->click();
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Informe o motivo da movimentação !"));
    EXPECT_EQ(contagem("movimentocontacliente"), 0);
    f.edObservacao->setPlainText(QStringLiteral("troca"));
    f.btnConfirma->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // 20 − 25 = −5, posted once although the button was clicked twice.
    EXPECT_EQ(numero("SELECT credito FROM clientes WHERE cli_001 = 5"), -5);
}

}  // namespace
}  // namespace zunfo::test
