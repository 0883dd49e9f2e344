// On-credit plans and payment conditions against the real database, with a fixed clock.
#include "core/PostagemFixture.h"

#include "sales/forms/uCondicaoPagamentoForms.h"
#include "sales/forms/uVendaFiadoCrediario.h"
#include "core/uSessao.h"
#include "ui/uQueryTela.h"
#include "sales/uCondicaoPagamento.h"
#include "sales/uVendaFiadoCrediario.h"
#include "core/uDataSet.h"
#include "support/FakeClock.h"
#include "support/TestDatabase.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QCheckBox>
#include <QDir>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include "ui/uGrade.h"

namespace zunfo::test {
namespace {

// Checks how an amount sold on credit is split into dated instalments, and how the payment
// conditions behind that split are edited, stored and listed. The arithmetic tests call static
// functions with plain values. The others work on rows that SetUp and the helpers put in the
// database, first through TPlanoCrediario and the condition functions, then through the windows. A
// plan has to be loaded before it generates instalments, and its confirmation reads the customer
// again. Messages are compared letter by letter with the last text held by dialogs, so a changed
// wording breaks a test here.
class PlanoCrediarioTest : public PostagemTest {
protected:
    void SetUp() override {
        // The base fixture goes first because the lines below need its database. A skip raised
        // there ends only the base SetUp, hence the IsSkipped test before anything is written.
        PostagemTest::SetUp();
        if (IsSkipped()) return;
        // The saving tests expect exact ids: 1 for the first condition in an empty table, 5 beside
        // condition 4. Rows left by another test would shift them.
        TestDatabase::Truncate({"condicaopagamento", "condicaopagamentoparcela"});
        dialogs.AllowNotices();
        venda(50, 4, 5);
        // Customer 5 has a balance of 0 and a limit of 100, just enough for the plan of 100,00
        // that the tests build on sale 50.
        cliente(5, 0, 100, true, 0, "MARIA");
    }

    // Condition `id` with its day offsets and due day.
    static void condicao(int id, const QList<int>& prazos, int dia = 0, int situacao = 4) {
        // The number of instalments in the header comes from the length of prazos, so header and
        // rows agree. `dia` goes to periodicidade_inicio, where 0 stands for no due day.
        // QString::arg fills both places marked %1 with the id, which gives condition 7 the
        // description COND 7.
        TestDatabase::Exec(QStringLiteral("INSERT INTO condicaopagamento (id_condicaopagamento, id_empresa, descricao, "
                                          "id_situacao, numero_parcelas, periodicidade, periodicidade_inicio, "
                                          "possui_entrada) VALUES (%1, 1, 'COND %1', %2, %3, 30, %4, false)")
                               .arg(id)
                               .arg(situacao)
                               .arg(prazos.size())
                               .arg(dia));
        // Written last to first: the plan must read them in instalment order.
        for (int k = static_cast<int>(prazos.size()); k >= 1; --k)
            TestDatabase::Exec(QStringLiteral("INSERT INTO condicaopagamentoparcela VALUES (%1, 1, %2, %3)")
                                   .arg(id)
                                   .arg(k)
                                   .arg(prazos[k - 1]));
    }

    // Flattens a plan into one string, such as "150-1 10/05/2026 33.33 | 150-2 ...", so one
    // comparison covers order, number, document, date and amount. Amounts are shown to two
    // decimals.
    static QString parcelas(const TPlanoCrediario& p) {
        QStringList l;
        for (const auto& x : p.Parcelas())
            l << QStringLiteral("%1 %2 %3").arg(x.Documento, x.Vencimento.toString(QStringLiteral("dd/MM/yyyy")),
                                               QString::number(x.Valor, 'f', 2));
        return l.join(QStringLiteral(" | "));
    }

    // The expected dates are counted from this day: 30, 60 and 90 days after 10 April are 10 May,
    // 9 June and 9 July. Moving the clock means working them out again.
    FakeClock relogio{QDateTime(QDate(2026, 4, 10), QTime(10, 0))};
};

// A share is the amount divided by the count and rounded to cents, and the last instalment takes
// what the others leave. For 200 in 6 that is five times 33.33, or 166.65, and a last one of
// 33.35.
TEST_F(PlanoCrediarioTest, InstalmentsShareTheAmountInCentsWithTheRestOnTheLast) {
    struct Caso {
        double valor;
        int n;
        QList<double> esperado;
    } casos[] = {
        {100, 3, {33.33, 33.33, 33.34}},
        {100, 1, {100}},
        {10, 4, {2.5, 2.5, 2.5, 2.5}},
        {0.05, 2, {0.02, 0.03}},  // 0.025 goes to the even cent
        {200, 6, {33.33, 33.33, 33.33, 33.33, 33.33, 33.35}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        const auto v = TPlanoCrediario::Valores(c.valor, c.n);
        // Stops the test on a wrong length, because the loop below indexes both lists with the
        // same i.
        ASSERT_EQ(v.size(), c.esperado.size());
        double soma = 0;
        for (int i = 0; i < v.size(); ++i) {
            EXPECT_NEAR(v[i], c.esperado[i], 1e-9);
            soma += v[i];
        }
        // Rounding every share alone would lose money: three times 33.33 is 99.99. The tolerance
        // covers binary fractions and is far below a cent.
        EXPECT_NEAR(soma, c.valor, 1e-9);
    }
}

// With a due day, the first instalment falls in the current month unless that day has gone by, and
// the day is cut to the month's length. Later ones step a month from the one before, so a 31 cut
// to 30 April goes on as 30 May. Without a due day the offsets are added to today.
TEST_F(PlanoCrediarioTest, DueDates) {
    struct Caso {
        const char* nome;
        QDate hoje;
        int dia;
        // When dia is set, the length of this list gives the number of instalments.
        QList<int> prazos;
        QList<QDate> esperado;
    } casos[] = {
        {"day 31 in April carries day 30 on", QDate(2026, 4, 10), 31, {0, 0, 0},
         {QDate(2026, 4, 30), QDate(2026, 5, 30), QDate(2026, 6, 30)}},
        {"day 31 in February is the 28th", QDate(2026, 2, 5), 31, {0}, {QDate(2026, 2, 28)}},
        {"a day already past falls next month", QDate(2026, 4, 15), 10, {0, 0},
         {QDate(2026, 5, 10), QDate(2026, 6, 10)}},
        {"the day itself is today", QDate(2026, 4, 10), 10, {0}, {QDate(2026, 4, 10)}},
        {"next month past the year's end", QDate(2026, 12, 20), 5, {0, 0}, {QDate(2027, 1, 5), QDate(2027, 2, 5)}},
        {"a day past a shorter month's end", QDate(2026, 1, 31), 31, {0, 0},
         {QDate(2026, 1, 31), QDate(2026, 2, 28)}},
        {"offsets without a due day", QDate(2026, 4, 10), 0, {0, 30, 60},
         {QDate(2026, 4, 10), QDate(2026, 5, 10), QDate(2026, 6, 9)}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(TPlanoCrediario::Vencimentos(c.hoje, c.dia, c.prazos), c.esperado);
    }
}

TEST_F(PlanoCrediarioTest, GeneratingFromAConditionAndConfirming) {
    condicao(1, {30, 60, 90});
    condicao(2, {0}, 0, 1);  // inactive: not offered
    TPlanoCrediario p(50, 5, 100);
    // Reads the customer and the conditions on offer. No condition is picked in this test:
    // generation works with the single one loaded, which is why the count of 1 is asserted first.
    p.Carrega();
    ASSERT_EQ(p.Condicoes().size(), 1);
    EXPECT_EQ(p.NomeCliente(), QStringLiteral("MARIA"));
    EXPECT_EQ(p.Documento(), QStringLiteral("150"));
    ASSERT_TRUE(p.GerarParcelas());
    EXPECT_EQ(parcelas(p), QStringLiteral("150-1 10/05/2026 33.33 | 150-2 09/06/2026 33.33 | 150-3 09/07/2026 33.34"));
    EXPECT_TRUE(p.Confirmar());

    // Twice appends a second set, which the confirmation refuses until it goes.
    ASSERT_TRUE(p.GerarParcelas());
    // Two sets of 100,00 make 200,00 against an amount of 100,00, so the confirmation stops on the
    // total.
    EXPECT_EQ(p.Parcelas().size(), 6);
    EXPECT_FALSE(p.Confirmar());
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("O valor das parcelas é diferente do valor do crediário !"));
    for (int i = 0; i < 3; ++i) {
        dialogs.Answer(6);
        // Index 3 is the first row of the second set. After a removal the rows behind it move up,
        // so the same index removes all three. The answer 6 lets the removal go ahead.
        EXPECT_TRUE(p.Excluir(3));
    }
    dialogs.Answer(2);
    // The answer 2 stops the removal. Had row 0 gone, the total would be 66,67 and the
    // confirmation below would fail.
    EXPECT_FALSE(p.Excluir(0));
    EXPECT_TRUE(p.Confirmar());

    // A due day typed on the plan: only this plan, day 31 clamped in April.
    p.Parcelas().clear();
    // The typed day overrides the offsets 30, 60 and 90 of the condition: the dates now advance by
    // month from 30 April.
    p.SetDiaVencimento(31);
    ASSERT_TRUE(p.GerarParcelas());
    EXPECT_EQ(parcelas(p), QStringLiteral("150-1 30/04/2026 33.33 | 150-2 30/05/2026 33.33 | 150-3 30/06/2026 33.34"));
    // No month has a day 32, so the value is stored as 0, meaning no due day.
    p.SetDiaVencimento(32);
    EXPECT_EQ(p.DiaVencimento(), 0);
}

// The cases also fix the order of the checks. The first two have no instalments either, yet they
// report the customer and the limit, so those checks come before the one on the total.
TEST_F(PlanoCrediarioTest, ConfirmationRefusals) {
    condicao(1, {30, 60});
    struct Caso {
        const char* nome;
        // Runs after Carrega. The over-limit case changes the balance at that point and the
        // message still shows -50, so Confirmar takes the balance from the database and not from
        // the loaded plan.
        std::function<void(TPlanoCrediario&)> prepara;
        const char* mensagem;
    } casos[] = {
        {"no customer", [](TPlanoCrediario& p) { p.SetCodigoCliente(QStringLiteral("abc")); },
         "Cliente não informado !"},
        {"over the limit",
         [](TPlanoCrediario&) { TestDatabase::Exec(QStringLiteral("UPDATE clientes SET saldo_atual = -50")); },
         "O cliente MARIA não possui saldo suficiente!\r\nSaldo: -R$ 50,00\r\nLimite: R$ 100,00"},
        {"an empty plan", [](TPlanoCrediario&) {}, "O valor das parcelas é diferente do valor do crediário !"},
        {"a zero instalment with the total right",
         [](TPlanoCrediario& p) {
             p.GerarParcelas();
             // The added row is worth zero, so the total stays at 100,00 and the check on zero
             // amounts is reached.
             p.Incluir();
         },
         "Foi informada parcela de valor zero !"},
        {"an instalment without due date",
         [](TPlanoCrediario& p) {
             p.GerarParcelas();
             p.Parcelas()[1].Vencimento = QDate();
         },
         "Existem parcelas sem Vencimento !"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Undoes the -50 that the over-limit case leaves in the table, which would otherwise
        // refuse the cases after it.
        TestDatabase::Exec(QStringLiteral("UPDATE clientes SET saldo_atual = 0"));
        TPlanoCrediario p(50, 5, 100);
        p.Carrega();
        c.prepara(p);
        // Cleared after the preparation, so that the title and text below can come only from
        // Confirmar.
        dialogs.Clear();
        EXPECT_FALSE(p.Confirmar());
        EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("ERRO"));
        EXPECT_EQ(dialogs.LastText(), QString::fromUtf8(c.mensagem));
    }

    // Generating without a customer says so and leaves the plan as it was.
    TPlanoCrediario p(50, 0, 100);
    p.Carrega();
    dialogs.Clear();
    EXPECT_FALSE(p.GerarParcelas());
    // This text has no space before the exclamation mark, unlike the one Confirmar gives for the
    // same lack.
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Cliente não informado!"));
    EXPECT_TRUE(p.Parcelas().isEmpty());
}

// A down payment puts the first offset at 0; without one the first falls a full period later. So 3
// instalments of 30 days give 0, 30, 60 or 30, 60, 90. A count of 0 is accepted and gives an empty
// list.
TEST_F(PlanoCrediarioTest, ConditionEditorGeneratesChecksAndSavesInOneTransaction) {
    struct Caso {
        bool entrada;
        int n;
        int periodo;
        QList<int> esperado;
    } casos[] = {{true, 3, 30, {0, 30, 60}}, {false, 3, 30, {30, 60, 90}}, {false, 0, 30, {}}};
    for (const auto& c : casos) {
        TCondicaoPagamento cond;
        cond.PossuiEntrada = c.entrada;
        cond.NumeroParcelas = c.n;
        cond.Periodicidade = c.periodo;
        ASSERT_TRUE(doGerarParcelasCondicao(cond));
        EXPECT_EQ(cond.DiasPrazo, c.esperado);
    }
    TCondicaoPagamento ruim;
    ruim.NumeroParcelas = -1;
    // A recognisable offset, to show that a refused generation leaves the existing list alone.
    ruim.DiasPrazo = {7};
    dialogs.Clear();
    EXPECT_FALSE(doGerarParcelasCondicao(ruim));
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Número de parcelas inválido!"));
    EXPECT_EQ(ruim.DiasPrazo, QList<int>{7});
    ruim.NumeroParcelas = 1;
    ruim.Periodicidade = -1;
    EXPECT_FALSE(doGerarParcelasCondicao(ruim));
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Periodicidade inválida!"));

    TCondicaoPagamento cond;
    cond.Descricao = QStringLiteral("30/60/90");
    cond.NumeroParcelas = 3;
    cond.DiasPrazo = {30, 60};
    EXPECT_FALSE(doGravaCondicaoPagamento(cond));
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("A quantidade de parcelas informada é diferente das pasrcelas geradas!"));
    // An empty list differs from the count of 3 as well, but it gets its own message, so emptiness
    // is checked before the count.
    cond.DiasPrazo.clear();
    EXPECT_FALSE(doGravaCondicaoPagamento(cond));
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Não foram informadas as parcelas da condição de pagamento!"));
    EXPECT_EQ(contagem("condicaopagamento"), 0);

    // Occupies id 4, so that the next condition saved gets 5.
    condicao(4, {10});
    ASSERT_TRUE(doGerarParcelasCondicao(cond));
    ASSERT_TRUE(doGravaCondicaoPagamento(cond));
    // The save writes the new id into the object. That turns the second save below into an update
    // of condition 5.
    EXPECT_EQ(cond.Id, 5);
    const TCondicaoPagamento lida = doCarregaCondicaoPagamento(5);
    EXPECT_EQ(lida.Descricao, QStringLiteral("30/60/90"));
    EXPECT_EQ(lida.DiasPrazo, (QList<int>{30, 60, 90}));

    // Fewer rows on a second save: the old ones go.
    cond.NumeroParcelas = 2;
    ASSERT_TRUE(doGerarParcelasCondicao(cond));
    ASSERT_TRUE(doGravaCondicaoPagamento(cond));
    EXPECT_EQ(doCarregaCondicaoPagamento(5).DiasPrazo, (QList<int>{30, 60}));

    // A save that fails on its rows leaves neither the condition nor any row.
    TCondicaoPagamento falha;
    falha.Descricao = QString(101, QLatin1Char('X'));  // longer than the column
    falha.NumeroParcelas = 1;
    falha.DiasPrazo = {30};
    // The description is too long for the header itself, so this save fails before its instalment
    // can count. Conditions 4 and 5 are the two that remain.
    EXPECT_FALSE(erroDe([&] { doGravaCondicaoPagamento(falha); }).isEmpty());
    EXPECT_EQ(contagem("condicaopagamento"), 2);
    EXPECT_EQ(contagem("condicaopagamentoparcela", "id_condicaopagamento = 6"), 0);
    TestDatabase::Exec(QStringLiteral(
        "CREATE OR REPLACE FUNCTION pg_temp.recusa() RETURNS trigger LANGUAGE plpgsql AS "
        "$$BEGIN RAISE EXCEPTION 'parcela recusada'; END$$"));
    // With a valid description the refusal now comes from the instalment row. The function lives
    // in the session's temporary schema, which PostgreSQL does not search for functions, so the
    // name needs its pg_temp prefix.
    TestDatabase::Exec(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON condicaopagamentoparcela "
                                      "FOR EACH ROW EXECUTE FUNCTION pg_temp.recusa()"));
    falha.Descricao = QStringLiteral("OK");
    EXPECT_TRUE(erroDe([&] { doGravaCondicaoPagamento(falha); }).contains(QStringLiteral("parcela recusada")));
    TestDatabase::Exec(QStringLiteral("DROP TRIGGER recusa ON condicaopagamentoparcela"));
    EXPECT_EQ(contagem("condicaopagamento"), 2);
    // The id stays 0 after the rollback, so another attempt would again be saved as a new
    // condition.
    EXPECT_EQ(falha.Id, 0);
}

TEST_F(PlanoCrediarioTest, CustomerPickerSearchBindsTheName) {
    cliente(6, -30, 0, false, 12, "MARIANA");
    cliente(7, 0, 0, false, 0, "JOSE");
    // The quotes are doubled for the SQL text built by the helper. The stored name has single
    // ones, as the last search of this test shows.
    cliente(8, 0, 0, false, 0, "X'' OR ''1''=''1");
    TQuery q;
    // Spaces around the text are dropped and case is ignored. The balance of -30 comes back as 30,
    // the amount owed.
    doPesquisaClienteCrediario(q, QStringLiteral("  mari "), false);
    QStringList nomes;
    for (q.First(); !q.Eof(); q.Next())
        nomes << QStringLiteral("%1:%2:%3:%4").arg(q.FieldByName(QStringLiteral("nome")).AsString())
                     .arg(q.FieldByName(QStringLiteral("limite_credito")).AsFloat())
                     .arg(q.FieldByName(QStringLiteral("saldo")).AsFloat())
                     .arg(q.FieldByName(QStringLiteral("credito")).AsFloat());
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("MARIA:100:0:0"), QStringLiteral("MARIANA:0:30:12")}));
    doPesquisaClienteCrediario(q, QStringLiteral("mari"), true);
    EXPECT_EQ(q.RecordCount(), 1);
    doPesquisaClienteCrediario(q, QStringLiteral("' OR '1'='1"), false);
    // The typed quotes are matched as part of a name, which gives one customer. Read as SQL, the
    // condition would hold for the others too.
    EXPECT_EQ(q.RecordCount(), 1);
}

// Constructing the window is enough to load the plan: the fields are checked before any button is
// used. The customer came with the sale, so its code cannot be edited.
TEST_F(PlanoCrediarioTest, PlanWindowGeneratesAndConfirms) {
    condicao(1, {30, 60, 90});
    vendas::TfrmVendaFiadoCrediario f(nullptr, 50, 5, 100);
    EXPECT_EQ(f.lblCliente->text(), QStringLiteral("MARIA"));
    EXPECT_FALSE(f.edCodCliente->isEnabled());
    EXPECT_EQ(f.edVenda->text(), QStringLiteral("150"));
    EXPECT_EQ(f.edLancamento->text(), QStringLiteral("10/04/2026"));
    EXPECT_EQ(f.edValorCrediario->text(), QStringLiteral("R$ 100,00"));
    f.btnGerarParcelas->click();
    // Later lines dereference item(2, 2), which is null when the row does not exist.
    ASSERT_EQ(f.grdParcelas->rowCount(), 3);
    EXPECT_EQ(f.grdParcelas->item(2, 2)->text(), QStringLiteral("33,34"));
    EXPECT_EQ(f.grdParcelas->item(0, 1)->text(), QStringLiteral("10/05/2026"));
    EXPECT_EQ(f.edValorParcelas->text(), QStringLiteral("R$ 100,00"));
    QDir().mkpath(QStringLiteral(ZUNFO_TEST_OUTPUT_DIR));
    // The picture is for looking at; nothing compares it. The folder is created first because save
    // does not create it.
    f.grab().save(QStringLiteral(ZUNFO_TEST_OUTPUT_DIR "/plano_crediario.png"));
    // An amount changed in the grid reaches the confirmation.
    f.grdParcelas->item(2, 2)->setText(QStringLiteral("0,00"));
    f.btnConfirmar->click();
    // With the last amount at zero the rows add up to 66,66. Tag stays 0 until a confirmation
    // succeeds, then becomes 1.
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("O valor das parcelas é diferente do valor do crediário !"));
    EXPECT_EQ(f.Tag, 0);
    f.grdParcelas->item(2, 2)->setText(QStringLiteral("33,34"));
    f.btnConfirmar->click();
    EXPECT_EQ(f.Tag, 1);
    EXPECT_EQ(f.Plano().Parcelas().size(), 3);
}

TEST_F(PlanoCrediarioTest, PickerHidesTheValuesUntilAsked) {
    cliente(6, -30, 0, false, 12, "MARIANA");
    vendas::TfrmClienteCrediario f;
    // Typing filters the grid by itself, without a search button.
    QTest::keyClicks(f.edPesquisa, QStringLiteral("mariana"));
    ASSERT_EQ(f.grdClientes->rowCount(), 1);
    EXPECT_EQ(f.lblValorAberto->text(), QStringLiteral("*****"));
    f.btnVerAberto->click();
    EXPECT_EQ(f.lblValorAberto->text(), QStringLiteral("30,00"));
    QDir().mkpath(QStringLiteral(ZUNFO_TEST_OUTPUT_DIR));
    f.grab().save(QStringLiteral(ZUNFO_TEST_OUTPUT_DIR "/cliente_crediario.png"));
    f.btnVerAberto->click();
    EXPECT_EQ(f.lblValorAberto->text(), QStringLiteral("*****"));
    f.btnConfirmar->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // The caller learns which customer was chosen from the current row of the window's query.
    EXPECT_EQ(f.qry.FieldByName(QStringLiteral("cli_001")).AsInteger(), 6);
    f.edPesquisa->setText(QStringLiteral("ninguem"));
    f.setResult(0);
    f.btnConfirmar->click();
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Não existem registros na grade !"));
}

TEST_F(PlanoCrediarioTest, ConditionEditorScreenSavesTheConditionWithItsRows) {
    DadosSessao().iEmp = 1;
    vendas::TfrmDetalheCondicaoPagamento f(nullptr, 0);
    f.Inicializa();
    f.edDescricao->setText(QStringLiteral("3X"));
    f.edNumeroParcelas->setValue(3);
    f.btnGerarParcelas->click();
    ASSERT_EQ(f.grdParcelas->rowCount(), 3);
    EXPECT_EQ(f.grdParcelas->item(2, 0)->text(), QStringLiteral("90"));
    // The count changes but the grid still holds three generated rows, so saving is refused until
    // they are generated again.
    f.edNumeroParcelas->setValue(2);
    dialogs.Clear();
    f.btSalvar->click();
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("A quantidade de parcelas informada é diferente das pasrcelas geradas!"));
    EXPECT_EQ(contagem("condicaopagamento"), 0);
    f.btnGerarParcelas->click();
    f.btSalvar->click();
    EXPECT_EQ(numero("SELECT count(*) FROM condicaopagamentoparcela WHERE id_condicaopagamento = 1"), 2);
    EXPECT_EQ(f.edCodigo->text(), QStringLiteral("1"));

    // The list shows it; the ribbon's arguments for the company.
    vendas::TfrmConsCondicaoPagamento lista(nullptr, vendas::TfrmConsCondicaoPagamento::Lista(1));
    lista.show();
    EXPECT_FALSE(lista.qrConsulta->IsEmpty());
}

// The list opens the editor from "Novo", "Abrir", Enter and a double click on a row; while the
// company keeps its registrations in the online ERP none of them opens anything.
TEST_F(PlanoCrediarioTest, ConditionListOpensTheEditorUnlessKeptInTheOnlineErp) {
    DadosSessao().iEmp = 1;
    condicao(7, {30, 60});
    for (const bool online : {false, true}) {
        SCOPED_TRACE(online ? "online" : "local");
        TestDatabase::Exec(QStringLiteral("INSERT INTO empresas (emp_001, habilita_online) VALUES (1, %1) "
                                          "ON CONFLICT (emp_001) DO UPDATE SET habilita_online = EXCLUDED.habilita_online")
                               .arg(online ? 1 : 0));
        vendas::TfrmConsCondicaoPagamento lista(nullptr, vendas::TfrmConsCondicaoPagamento::Lista(1));
        QList<int> abertos;
        // Takes the place of opening the editor and notes the id it would get: 0 for a new
        // condition, 7 for the one in the grid.
        lista.AbreEditor = [&](QWidget*, int id) { abertos << id; };
        lista.show();
        lista.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&lista));
        lista.btPesquisar->click();
        ASSERT_FALSE(lista.qrConsulta->IsEmpty());
        EXPECT_EQ(lista.btNovo->isEnabled(), !online);
        EXPECT_EQ(lista.btAbrirRegistro->isEnabled(), !online);

        lista.btNovo->click();
        lista.btAbrirRegistro->click();
        QTableView* view = lista.cxGrid1->View();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Return);
        int coluna = 0;
        while (view->isColumnHidden(coluna)) ++coluna;
        const QModelIndex celula = view->model()->index(0, coluna);
        Q_EMIT view->doubleClicked(celula);
        // A click on a disabled button does nothing in Qt, but Enter and the double click reach
        // the grid directly, so they need the online check too. Locally the four actions give 0,
        // 7, 7, 7 in that order.
        EXPECT_EQ(abertos, online ? QList<int>() : QList<int>({0, 7, 7, 7}));
    }
}

// Offsets typed in the grid while editing are saved with the condition; a text that is not a
// whole number of days, or a negative one, puts the old offset back.
TEST_F(PlanoCrediarioTest, ConditionEditorOffsetsAreEditedInTheGrid) {
    DadosSessao().iEmp = 1;
    vendas::TfrmDetalheCondicaoPagamento f(nullptr, 0);
    f.Inicializa();
    f.edDescricao->setText(QStringLiteral("2X"));
    f.edNumeroParcelas->setValue(2);
    f.btnGerarParcelas->click();
    ASSERT_EQ(f.grdParcelas->rowCount(), 2);
    EXPECT_NE(f.grdParcelas->editTriggers(), QAbstractItemView::NoEditTriggers);
    struct Caso {
        const char* digitado;
        const char* fica;
    };
    // The cases build on one another: after " 50 " is accepted as 50, the three refused texts fall
    // back to that 50 and not to the generated offset.
    for (const Caso& c : {Caso{"45", "45"}, Caso{" 50 ", "50"}, Caso{"abc", "50"}, Caso{"-5", "50"}, Caso{"", "50"}}) {
        SCOPED_TRACE(c.digitado);
        f.grdParcelas->item(1, 0)->setText(QString::fromUtf8(c.digitado));
        EXPECT_EQ(f.grdParcelas->item(1, 0)->text(), QString::fromUtf8(c.fica));
    }
    f.btSalvar->click();
    EXPECT_EQ(numero("SELECT dias_prazo FROM condicaopagamentoparcela WHERE id_condicaopagamento = 1 AND nro_parcela = 2"), 50);
    EXPECT_EQ(f.grdParcelas->editTriggers(), QAbstractItemView::NoEditTriggers);  // saved: browsing again
}

}  // namespace
}  // namespace zunfo::test
