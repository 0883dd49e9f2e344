// On-credit receivables against the real database: spreading a payment oldest first in one
// transaction, the refusals, deletion, balance recalculation, the lists and the printouts
// (read back with pdftotext, kept in <build>/test-output/financeiro).
#include "FinanceiroFixture.h"

#include "cash/uContasReceberFiado.h"
#include "core/Dialog.Sistema.h"
#include "core/uSessao.h"

#include <ostream>

// GoogleTest finds PrintTo by argument-dependent lookup in the namespace of QString, so this
// overload has to sit outside zunfo::test. With it a failed comparison shows the quoted text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace zunfo::test {
namespace {

// Decodes the literal as UTF-8, so that accented messages such as "Não existem vendas na grade !"
// compare equal to the QString the program produces.
QString s(const char* t) { return QString::fromUtf8(t); }

// Gives the tests one customer in debt and three sales from consecutive days, but no receivables
// and no open till. Tests create the receivables they need with receber and call abreCaixa before
// a payment that should succeed. A debt is a negative balance, so paying raises it towards zero.
class ContasReceberTest : public FinanceiroBase {
protected:
    void SetUp() override {
        FinanceiroBase::SetUp();
        // GoogleTest's skip and fatal-failure macros return only from the function they are in, so
        // the base SetUp comes back here even after giving up. Without this check the inserts
        // below would still run.
        if (IsSkipped() || HasFailure()) return;
        forma(1, "DINHEIRO");
        // The on-credit method, which the list of methods for paying a receivable has to leave
        // out.
        forma(2, "A PRAZO", 0, 0, true);
        forma(3, "PIX");
        // Balance -100 and credit limit 500; the payments report prints both, and the balance
        // checks below start from this -100.
        cliente(5, -100, 500, true, 0, "MARIA");
        vendaEm(11, "timestamp '2026-03-01 12:00'", 0, 5);
        vendaEm(12, "timestamp '2026-03-02 12:00'", 0, 5);
        vendaEm(13, "timestamp '2026-03-03 12:00'", 0, 5);
        // One line per sale, worth ten times the sale number: 110, 120 and 130. A printed amount
        // therefore tells which sale it came from. The receivables' amounts are chosen separately
        // in the tests.
        for (int v : {11, 12, 13}) linha(v, 1, 1, 1, 10 * v);
        produto({1, QStringLiteral("1")});
    }
    // An open till needs both the row in caixa and its id in the global session. ON CONFLICT DO
    // NOTHING lets a test call this again while the row is still there.
    void abreCaixa() {
        TestDatabase::Exec("INSERT INTO caixa (id_caixa, id_empresa, id_situacao, data_abertura) "
                           "VALUES (1, 1, 4, localtimestamp) ON CONFLICT DO NOTHING");
        DadosSessao().iIDCaixa = 1;
    }
    // A cash payment by user 7 in which only the amount varies. The note differs on purpose from
    // the text expected in the customer's movements, which is the program's own.
    static TRecebimentoFiado pagamento(double valor) {
        TRecebimentoFiado r;
        r.Valor = valor;
        r.FormaPagamento = 1;
        r.Observacao = QStringLiteral("PAGO NO BALCAO");
        r.Usuario = 7;
        return r;
    }
    // Rows every payment writes, to show a refused or failed one left nothing.
    static QString rastro() {
        // Counts, balance and the status and paid amount of the receivables become one string, so
        // a single comparison covers them together. Two untouched receivables give
        // "0|0|0|-100|4:0,4:0". The caixa table is not part of it, so a test may open or remove
        // the till between two readings.
        return TestDatabase::Scalar(
                   "SELECT concat_ws('|', (SELECT count(*) FROM creceber_parcela), (SELECT count(*) FROM caixaitem), "
                   "(SELECT count(*) FROM movimentocontacliente), (SELECT saldo_atual::float8 FROM clientes WHERE cli_001 = 5), "
                   "(SELECT string_agg(id_situacao || ':' || valor_pago::float8, ',' ORDER BY id_creceber) FROM creceber))")
            .toString();
    }
};

// Pays 60 against 50, 30 and 20: the first takes 50 and is settled, the second takes the remaining
// 10 and stays open, the third gets nothing. The tables and the receipt are then checked against
// that split.
TEST_F(ContasReceberTest, APaymentSpreadsOverTheOldestReceivablesFirst) {
    abreCaixa();
    // Created in this order, the keys grow from a to c, which the ORDER BY id_creceber in the
    // checks below depends on.
    const int a = receber(5, 11, 50), b = receber(5, 12, 30), c = receber(5, 13, 20);
    const QList<TContaFiadoPagamento> contas = DoCarregaListaSelecionada({c, a, b});
    ASSERT_EQ(contas.size(), 3);
    EXPECT_EQ(contas[0].IdCReceber, a);  // the oldest key first, whatever the ticking order
    EXPECT_DOUBLE_EQ(contas[2].ValorPago, 20);

    const QString vendas = doConfirmaRecebimentoFiado(contas, pagamento(60));
    // The result is ", " plus the sale number for each receivable that received money, hence the
    // leading comma. Sale 13 got none and is missing. The receipt further down takes this string
    // unchanged.
    EXPECT_EQ(vendas, ", 11, 12");
    EXPECT_EQ(TestDatabase::Scalar("SELECT string_agg(id_creceber || '/' || parcela || '=' || valor::float8, ' ' "
                                   "ORDER BY id_creceber) FROM creceber_parcela")
                  .toString(),
              QStringLiteral("%1/1=50 %2/1=10").arg(a).arg(b));
    // Status 7 is settled and 4 still open. The partly paid second one stays at 4 but already has
    // a payment date. COALESCE with NULLIF turns a null or an empty description into '-', so
    // either is accepted.
    EXPECT_EQ(TestDatabase::Scalar("SELECT string_agg(id_situacao || ':' || valor_pago::float8 || ':' || "
                                   "(data_pagamento IS NOT NULL) || ':' || COALESCE(NULLIF(descricao, ''), '-'), ',' ORDER BY id_creceber) "
                                   "FROM creceber")
                  .toString(),
              s("7:50:true:-,4:10:true:-,4:0:false:-"));
    // The till gets one entry per receivable paid, not one of 60, and each entry is tied to its
    // receivable, its sale and payment method 1.
    EXPECT_EQ(TestDatabase::Scalar("SELECT string_agg(tipo_movimento || classificacao || valor::float8 || ':' || "
                                   "id_creceber || ':' || id_venda || ':' || id_formapgto, ',' ORDER BY item) FROM caixaitem")
                  .toString(),
              QStringLiteral("EC50:%1:11:1,EC10:%2:12:1").arg(a).arg(b));
    // The customer's movements are split the same way, but carry no sale number and a fixed text
    // instead of the payment's own note.
    EXPECT_EQ(TestDatabase::Scalar("SELECT string_agg(tipo_movimento || valor::float8 || ':' || sp_byteatostr(observacao) "
                                   "|| ':' || lancamento_manual || ':' || (id_venda IS NULL), ',' ORDER BY id) "
                                   "FROM movimentocontacliente")
                  .toString(),
              s("E50:Pagamento de conta :false:true,E10:Pagamento de conta :false:true"));
    // -100 + 60 = -40.
    EXPECT_DOUBLE_EQ(numero("SELECT saldo_atual FROM clientes WHERE cli_001 = 5"), -40);

    // The receipt lists the items of the two sales paid, not the third.
    Relatorio::TRelatorio r;
    TComprovanteFiado d;
    d.NomeCliente = QStringLiteral("MARIA");
    d.IdVendas = vendas;
    d.ValorPago = 60;
    d.Total = 100;
    d.FormaPagamento = QStringLiteral("DINHEIRO");
    d.Observacao = QStringLiteral("PAGO NO BALCAO");
    d.DataPagamento = QDate(2026, 3, 20);
    PreparaComprovantePagamento(r, d);
    const QString t = textoPdf(r, QStringLiteral("comprovante_pagamento.pdf"));
    // The two sales' items, 110,00 and 120,00, add up to the subtotal of R$ 230,00. R$ 60,00 and
    // R$ 100,00 are the ValorPago and Total set above, which are independent of the items.
    for (const char* esperado : {"RELATÓRIO DEMONSTRATIVO", "MARIA", "R$ 60,00", "20/03/2026", "DINHEIRO",
                                 "Data da Venda: 01/03/2026", "Data da Venda: 02/03/2026", "110,00", "120,00",
                                 "SubTotal:", "R$ 230,00", "R$ 100,00", "* DOCUMENTO SEM VALOR FISCAL *"})
        EXPECT_TRUE(t.contains(s(esperado))) << esperado << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("03/03/2026"))) << t.toStdString();
}

// A receivable of 100 with 40 already paid has to offer the remaining 60, number the new
// instalment after the existing one and end up settled.
TEST_F(ContasReceberTest, APartlyPaidReceivableTakesItsNextInstalmentAndIsPaid) {
    abreCaixa();
    const int a = receber(5, 11, 100);
    parcela(a, 1, 40);
    const QList<TContaFiadoPagamento> contas = DoCarregaListaSelecionada({a});
    ASSERT_EQ(contas.size(), 1);
    // ValorPagoDb is what was paid before and ValorPago is what this payment may still take: 100 -
    // 40 = 60.
    EXPECT_DOUBLE_EQ(contas[0].ValorPagoDb, 40);
    EXPECT_DOUBLE_EQ(contas[0].ValorPago, 60);
    EXPECT_EQ(doConfirmaRecebimentoFiado(contas, pagamento(60)), ", 11");
    // Highest number 2 with two rows: the new instalment continues the numbering and the first one
    // is still there.
    EXPECT_EQ(TestDatabase::Scalar("SELECT max(parcela) || ':' || count(*) FROM creceber_parcela").toString(), "2:2");
    EXPECT_EQ(TestDatabase::Scalar("SELECT id_situacao || ':' || valor_pago::float8 FROM creceber").toString(), "7:100");
}

// The selection is loaded once and reused for the refusals and for the final valid payment. That
// works because a refusal leaves the receivables as they were loaded.
TEST_F(ContasReceberTest, RefusedPaymentsWriteNothing) {
    const int a = receber(5, 11, 50), b = receber(5, 12, 30.5);
    const QList<TContaFiadoPagamento> contas = DoCarregaListaSelecionada({a, b});
    const QString antes = rastro();
    struct Caso {
        double valor;
        // Whether a till is open when the payment is tried.
        bool caixa;
        const char* texto;
    };
    // The open total is 50 + 30.50 = 80.50. The first amount also exercises the thousands
    // separator in the message, and the second exceeds the total by a single cent. The last amount
    // would be acceptable, so only the missing till can cause its refusal.
    const Caso casos[] = {
        {1234.56, true,
         "O valor informado \"R$ 1.234,56\" é superior ao total em aberto \"R$ 80,50\" das contas selecionadas !"},
        {80.51, true, "O valor informado \"R$ 80,51\" é superior ao total em aberto \"R$ 80,50\" das contas selecionadas !"},
        {0, true, "Informe o valor do pagamento !"},
        {-5, true, "Informe o valor do pagamento !"},
        {10, false, "Não existe caixa aberto para o usuário ANA !"},
    };
    for (const Caso& c : casos) {
        // Session and table are both set anew for each case; otherwise the case without a till
        // would still find the one opened by the case before it.
        DadosSessao().iIDCaixa = 0;
        if (c.caixa) abreCaixa();
        else TestDatabase::Truncate({"caixa"});
        dialogs.Clear();
        // A refusal shows its message in a dialog and then throws EAbort, so both are checked,
        // followed by the database.
        EXPECT_THROW(doConfirmaRecebimentoFiado(contas, pagamento(c.valor)), EAbort) << c.valor;
        EXPECT_EQ(dialogs.LastText(), s(c.texto));
        EXPECT_EQ(rastro(), antes) << c.valor;
    }
    // The whole open total settles both.
    abreCaixa();
    EXPECT_EQ(doConfirmaRecebimentoFiado(contas, pagamento(80.5)), ", 11, 12");
    EXPECT_EQ(TestDatabase::Scalar("SELECT string_agg(id_situacao::text, ',' ORDER BY id_creceber) FROM creceber").toString(),
              "7,7");
}

// Open totals whose binary sum falls a hair off the cent settle with exactly that total; a cent
// more is refused with both amounts in its text.
TEST_F(ContasReceberTest, ReceivablesPaidWithExactlyTheirTotalSettleToTheCent) {
    abreCaixa();
    struct Caso {
        QList<double> valores;
        double total;  // typed by hand
        // Serves both as the label in a failure trace and as the exact text the SQL sums must
        // give.
        const char* texto;
        const char* recusa;
    };
    // As doubles, 1.15 + 2.05 gives 3.1999999999999997, so a plain comparison would refuse 3.20 as
    // too much. 0.10 + 0.20 gives 0.30000000000000004, so paying 0.30 could seem to leave
    // something open. Amounts have to be compared in whole cents.
    const Caso casos[] = {
        {{1.15, 2.05}, 3.20, "3.20",
         "O valor informado \"R$ 3,21\" é superior ao total em aberto \"R$ 3,20\" das contas selecionadas !"},
        {{0.10, 0.20}, 0.30, "0.30",
         "O valor informado \"R$ 0,31\" é superior ao total em aberto \"R$ 0,30\" das contas selecionadas !"},
        {{33.33, 33.33, 33.33}, 99.99, "99.99",
         "O valor informado \"R$ 100,00\" é superior ao total em aberto \"R$ 99,99\" das contas selecionadas !"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        QList<int> ids;
        QStringList chaves;
        for (int i = 0; i < c.valores.size(); ++i) {
            // Sales 11 to 13 exist, so a case can hold at most three amounts.
            ids << receber(5, 11 + i, c.valores[i]);
            chaves << QString::number(ids.last());
        }
        // Rows from the earlier cases stay in the database, so the sums must be limited to this
        // case's receivables. Both creceber and caixaitem have these two columns, which lets the
        // same condition serve both queries.
        const QString estas = QStringLiteral(" WHERE id_empresa = 1 AND id_creceber IN (%1)").arg(chaves.join(','));
        const QList<TContaFiadoPagamento> contas = DoCarregaListaSelecionada(ids);
        dialogs.Clear();
        // The refusal is tried first, on the same loaded selection. It must write no instalment,
        // or the exact payment after it would no longer match the open total.
        EXPECT_THROW(doConfirmaRecebimentoFiado(contas, pagamento(c.total + 0.01)), EAbort);
        EXPECT_EQ(dialogs.LastText(), s(c.recusa));
        EXPECT_EQ(contagem(QStringLiteral("creceber_parcela"), QStringLiteral("id_creceber IN (%1)").arg(chaves.join(','))), 0);

        doConfirmaRecebimentoFiado(contas, pagamento(c.total));
        // Counting the settled rows shows that no receivable stayed open over a fraction of a
        // cent, which the rounded sum alone would hide.
        EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT count(*) FILTER (WHERE id_situacao = 7) || ':' || "
                                                      "CAST(sum(valor_pago) AS numeric(18,2)) FROM creceber") + estas)
                      .toString(),
                  QStringLiteral("%1:%2").arg(c.valores.size()).arg(QLatin1String(c.texto)));
        // The till must have received the same total, to the cent, as the receivables record as
        // paid.
        EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT CAST(sum(valor) AS numeric(18,2))::text FROM caixaitem") + estas)
                      .toString(),
                  QLatin1String(c.texto));
    }
}

TEST_F(ContasReceberTest, AFailureOnTheSecondReceivableLeavesNothingPaid) {
    abreCaixa();
    const int a = receber(5, 11, 50), b = receber(5, 12, 30);
    // Raises an error for the second receivable only. The first one's instalment is therefore
    // inserted before the failure, and the rollback has real work to undo.
    TestDatabase::Exec(QStringLiteral("CREATE OR REPLACE FUNCTION fn_falha() RETURNS trigger AS $$ BEGIN "
                                      "IF NEW.id_creceber = %1 THEN RAISE EXCEPTION 'falha simulada'; END IF; "
                                      "RETURN NEW; END $$ LANGUAGE plpgsql")
                           .arg(b));
    TestDatabase::Exec("CREATE TRIGGER tg_falha BEFORE INSERT ON creceber_parcela FOR EACH ROW EXECUTE FUNCTION fn_falha()");
    const QString antes = rastro();
    // 80 covers both receivables in full, so the payment does reach the second one, where the
    // trigger fires.
    const QString erro = erroDe([&] { doConfirmaRecebimentoFiado(DoCarregaListaSelecionada({a, b}), pagamento(80)); });
    // The error names the step that failed and keeps the database's own message after it.
    EXPECT_TRUE(erro.startsWith(QStringLiteral("[DoGravaValorParcela] "))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("falha simulada"))) << erro.toStdString();
    EXPECT_EQ(rastro(), antes);
}

// The selection is loaded while the receivable is open and goes stale before the payment is
// confirmed. The refusal can only come from reading the status again at that moment.
TEST_F(ContasReceberTest, AReceivableAnotherStationPaidMeanwhileIsRefused) {
    abreCaixa();
    const int a = receber(5, 11, 50);
    const QList<TContaFiadoPagamento> contas = DoCarregaListaSelecionada({a});
    // Changes the status but leaves the paid amount at zero, so the refusal has to follow from the
    // status and not from nothing being left to pay.
    TestDatabase::Exec("UPDATE creceber SET id_situacao = 7");
    EXPECT_THROW(doConfirmaRecebimentoFiado(contas, pagamento(50)), EAbort);
    EXPECT_EQ(dialogs.LastText(), s("Não é possivel efetuar o recebimento pois uma conta já paga foi selecionada !"));
    EXPECT_EQ(contagem(QStringLiteral("creceber_parcela")), 0);
}

TEST_F(ContasReceberTest, TheTickedSelectionIsCheckedBeforeThePaymentScreen) {
    // The last argument is the status: 7 for paid, 2 for cancelled. Without it a receivable starts
    // open, with 4.
    const int aberta = receber(5, 11, 50), paga = receber(5, 12, 30, "localtimestamp", "localtimestamp", 7),
              cancelada = receber(5, 13, 20, "localtimestamp", "localtimestamp", 2);
    struct Caso {
        int listados;
        QList<int> marcados;
        const char* texto;
    };
    // With nothing listed and nothing ticked, the message about the empty grid comes first. The
    // second case ticks an open receivable together with a paid one: a single one that cannot be
    // paid refuses the whole selection.
    const Caso casos[] = {
        {0, {}, "Não existem vendas na grade !"},
        {3, {aberta, paga}, "Não é possivel efetuar o recebimento pois uma conta já paga foi selecionada !"},
        {3, {cancelada}, "Não é possivel efetuar o recebimento pois uma conta cancelada foi selecionada !"},
        {3, {}, "Nenhum item selecionado !"},
    };
    for (const Caso& c : casos) {
        dialogs.Clear();
        EXPECT_THROW(doVerificaRecebimentoFiado(c.listados, c.marcados), EAbort) << c.texto;
        EXPECT_EQ(dialogs.LastText(), s(c.texto));
        EXPECT_EQ(dialogs.LastTitle(), "ALERTA");
    }
    EXPECT_NO_THROW(doVerificaRecebimentoFiado(3, {aberta}));
    // Only active methods that are not on-credit, by name.
    QStringList nomes;
    // "A PRAZO" would sort ahead of the other two, so its absence shows that it was filtered out.
    for (const TFormaPagamentoFiado& f : DoCarregaFormasPagamento()) nomes << f.Nome;
    EXPECT_EQ(nomes, QStringList({"DINHEIRO", "PIX"}));
}

// Covers deletion with payments, a repeated deletion, deletion without payments and deletion of a
// cancelled receivable. The balance carries over from one step to the next, so their order
// matters.
TEST_F(ContasReceberTest, DeletingGivesBackOnlyWhatWasStillOpenAndKeepsThePaymentHistory) {
    const int a = receber(5, 11, 100), cancelada = receber(5, 12, 25, "localtimestamp", "localtimestamp", 2),
              semPagamento = receber(5, 13, 40);
    parcela(a, 1, 30);
    parcela(a, 2, 12.5);
    // An answer other than mrYes makes the function return false and leaves the three receivables
    // in place.
    dialogs.Answer(7);
    EXPECT_FALSE(doExcluirContaFiado(a));
    EXPECT_EQ(dialogs.LastText(), s("Deseja excluir essa parcela ?"));
    EXPECT_EQ(contagem(QStringLiteral("creceber")), 3);

    // 100 less the 42,50 already paid comes back to the balance of -100.
    dialogs.Answer(Dialog::Sistema::mrYes);
    EXPECT_TRUE(doExcluirContaFiado(a));
    // 100 - 42.50 = 57.50 was still open, and -100 + 57.50 = -42.50. The cast to two decimals
    // fixes the text being compared.
    EXPECT_EQ(TestDatabase::Scalar("SELECT CAST(saldo_atual AS numeric(18,2))::text FROM clientes WHERE cli_001 = 5").toString(),
              "-42.50");
    // It leaves the open ones, cancelled, with both payments as they were.
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT id_situacao || ':' || CAST(valor_pago AS numeric(18,2)) || ':' || "
                                                  "(data_cancelamento IS NOT NULL) || ':' || id_usuario_cancelamento "
                                                  "FROM creceber WHERE id_creceber = %1")
                                       .arg(a))
                  .toString(),
              "2:42.50:true:7");
    // The instalments keep their amounts and their own status 4 although the receivable they
    // belong to is now cancelled.
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT string_agg(parcela || '=' || CAST(valor AS numeric(18,2)) || ':' || "
                                                  "id_situacao, ' ' ORDER BY parcela) FROM creceber_parcela "
                                                  "WHERE id_creceber = %1")
                                       .arg(a))
                  .toString(),
              "1=30.00:4 2=12.50:4");
    // Only the receivable without payments is still open.
    EXPECT_EQ(contagem(QStringLiteral("creceber"), QStringLiteral("id_situacao = 4")), 1);
    // Deleting it again gives nothing back twice.
    dialogs.Answer(Dialog::Sistema::mrYes);
    // Deleting a receivable that is already cancelled still reports success; what must not change
    // is the balance.
    EXPECT_TRUE(doExcluirContaFiado(a));
    EXPECT_EQ(TestDatabase::Scalar("SELECT CAST(saldo_atual AS numeric(18,2))::text FROM clientes WHERE cli_001 = 5").toString(),
              "-42.50");
    // One without payments goes, giving back its whole amount.
    dialogs.Answer(Dialog::Sistema::mrYes);
    EXPECT_TRUE(doExcluirContaFiado(semPagamento));
    EXPECT_EQ(contagem(QStringLiteral("creceber"), QStringLiteral("id_creceber = %1").arg(semPagamento)), 0);
    // -42.50 + 40 = -2.50.
    EXPECT_EQ(TestDatabase::Scalar("SELECT CAST(saldo_atual AS numeric(18,2))::text FROM clientes WHERE cli_001 = 5").toString(),
              "-2.50");
    // A cancelled receivable owes nothing any more: its deletion gives nothing back.
    dialogs.Answer(Dialog::Sistema::mrYes);
    EXPECT_TRUE(doExcluirContaFiado(cancelada));
    EXPECT_EQ(contagem(QStringLiteral("creceber"), QStringLiteral("id_creceber = %1").arg(cancelada)), 0);
    EXPECT_EQ(TestDatabase::Scalar("SELECT CAST(saldo_atual AS numeric(18,2))::text FROM clientes WHERE cli_001 = 5").toString(),
              "-2.50");
}

// The stored balance starts at -80, which matches no sum of the receivables, so the expected value
// can only come from the recalculation.
TEST_F(ContasReceberTest, RecalculatingSetsTheBalanceToWhatTheOpenReceivablesOwe) {
    TestDatabase::Exec("UPDATE clientes SET saldo_atual = -80 WHERE cli_001 = 5");
    cliente(6, 15, 0, false, 0, "JOAO");
    // Owes 5 according to the balance but has no receivables, so the recalculation must bring it
    // to zero.
    cliente(8, -5, 100, true, 0, "PEDRO");
    const int a = receber(5, 11, 60);
    receber(5, 12, 40);
    receber(5, 13, 99, "localtimestamp", "localtimestamp", 7);  // paid: owes nothing
    parcela(a, 1, 30);

    dialogs.Answer(Dialog::Sistema::mrYes);
    EXPECT_TRUE(doRecalcularSaldoClienteFiado(5));
    // Two dialogs appear: the first asks for confirmation with the customer's name, the last
    // reports success.
    EXPECT_EQ(dialogs.Modal().value(0).text, s("Deseja recalcular o Saldo Devedor do cliente MARIA ?"));
    EXPECT_EQ(dialogs.LastText(), s("Operação finalizada com sucesso !"));
    // 60 - 30 already paid leaves 30, plus the untouched 40 makes 70 owed, stored as -70.
    EXPECT_DOUBLE_EQ(numero("SELECT saldo_atual FROM clientes WHERE cli_001 = 5"), -70);

    dialogs.Clear();
    // A customer with a positive balance is refused when recalculated alone, whereas the run over
    // several customers below passes over them without stopping.
    EXPECT_THROW(doRecalcularSaldoClienteFiado(6), EAbort);
    EXPECT_EQ(dialogs.LastTitle(), "AVISO");
    EXPECT_EQ(dialogs.LastText(), s("Não será possível recalcular o Saldo desse cliente, pois ele possui Créditos !"));

    // All of the grid: the customer with credit is skipped, the others recalculated.
    TestDatabase::Exec("UPDATE clientes SET saldo_atual = -1 WHERE cli_001 = 5");
    dialogs.Answer(Dialog::Sistema::mrYes);
    EXPECT_TRUE(doRecalcularSaldoClientesFiado({5, 6, 8}));
    // In order of customer: 5 is back at -70, 6 keeps its credit of 15, and 8 goes from -5 to 0.
    EXPECT_EQ(TestDatabase::Scalar("SELECT string_agg(saldo_atual::float8::text, ',' ORDER BY cli_001) FROM clientes")
                  .toString(),
              "-70,15,0");
}

TEST_F(ContasReceberTest, TheListsFollowTheirFiltersWithEveryValueBound) {
    cliente(6, 0, 0, false, 0, "SEM CONTA");
    cliente(8, 0, 50, false, 0, "100% PEDRO");
    TQuery q;
    doFiltrarClientesFiado(q, QString());
    EXPECT_EQ(q.RecordCount(), 2);  // the one without limit or balance is left out
    EXPECT_EQ(q.FieldByName("cli_002").AsString(), "100% PEDRO");
    // Status 3 goes with a balance of zero; MARIA, at -100, has 1 in the next search.
    EXPECT_EQ(q.FieldByName("situacao").AsInteger(), 3);
    // The surrounding spaces are dropped and case is ignored, so this finds MARIA.
    doFiltrarClientesFiado(q, QStringLiteral("  mar "));
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("situacao").AsInteger(), 1);
    doFiltrarClientesFiado(q, QStringLiteral("0%"));  // a literal percent sign
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("cli_001").AsInteger(), 8);
    // Quotes and SQL words are plain text to compare with the names, and no name contains them.
    doFiltrarClientesFiado(q, QStringLiteral("' OR 1=1 --"));
    EXPECT_EQ(q.RecordCount(), 0);

    // Sale date, due date and status differ between the three receivables, so each filter below
    // picks a recognisable set.
    receber(5, 11, 50, "timestamp '2026-03-01 10:00'", "timestamp '2026-03-31'");
    receber(5, 12, 30, "timestamp '2026-03-02 10:00'", "timestamp '2026-04-30'", 7);
    receber(5, 13, 20, "timestamp '2026-03-03 10:00'", "timestamp '2026-04-02'", 2);
    // Only the paid receivable gets a payment date. Its time of 09:00 shows that a filter from the
    // 10th to the 10th covers the day and not just its midnight.
    TestDatabase::Exec("UPDATE creceber SET data_pagamento = timestamp '2026-03-10 09:00' WHERE id_situacao = 7");
    struct Caso {
        TSituacaoContaFiado situacao;
        TTipoDataFiado tipo;
        QDate de, ate;
        const char* vendas;
    };
    // From 1 to 30 April by due date takes sale 12, due on the last day, and sale 13, due on the
    // 2nd, but not sale 11, due on 31 March.
    const Caso casos[] = {
        {TSituacaoContaFiado::Todos, TTipoDataFiado::Todas, {}, {}, "11,12,13"},
        {TSituacaoContaFiado::Pendente, TTipoDataFiado::Todas, {}, {}, "11"},
        {TSituacaoContaFiado::Pago, TTipoDataFiado::Todas, {}, {}, "12"},
        {TSituacaoContaFiado::Cancelado, TTipoDataFiado::Todas, {}, {}, "13"},
        {TSituacaoContaFiado::Todos, TTipoDataFiado::DataVenda, QDate(2026, 3, 2), QDate(2026, 3, 3), "12,13"},
        {TSituacaoContaFiado::Todos, TTipoDataFiado::DataVencimento, QDate(2026, 4, 1), QDate(2026, 4, 30), "12,13"},
        {TSituacaoContaFiado::Todos, TTipoDataFiado::DataPagamento, QDate(2026, 3, 10), QDate(2026, 3, 10), "12"},
    };
    for (const Caso& c : casos) {
        TFiltroContasFiado f;
        f.Situacao = c.situacao;
        f.TipoData = c.tipo;
        f.Data1 = c.de;
        f.Data2 = c.ate;
        doFiltrarContasFiado(q, 5, f);
        QStringList v;
        for (q.First(); !q.Eof(); q.Next()) v << q.FieldByName("id_venda").AsString();
        // Joining the sale numbers checks the rows found and their order at once.
        EXPECT_EQ(v.join(','), c.vendas) << int(c.situacao) << "/" << int(c.tipo);
    }
    // An empty filter lists the receivables of every status; the first row is sale 11, still open.
    doFiltrarContasFiado(q, 5, {});
    EXPECT_EQ(q.FieldByName("tipo_venda").AsString(), s("Balcão"));
    EXPECT_EQ(q.FieldByName("status").AsString(), "PENDENTE");
    doItensVendaFiado(q, 11);
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("mat_003").AsString(), "PRODUTO 1");
    EXPECT_DOUBLE_EQ(q.FieldByName("ite_005").AsFloat(), 110);
}

// The payments report's days run to the next midnight on whichever date it filters by: the last
// second's fraction is the day's, the next midnight is not, another company's account of the
// same customer and sale number never prints.
TEST_F(ContasReceberTest, ThePaymentsReportsDaysTakeTheLastSecondsFractionNotTheNextMidnightNorAnotherCompany) {
    // Company 2 has a sale 11 of its own, of another type. If the report matched sales by number
    // alone, "11 - Delivery" would turn up.
    TestDatabase::Exec("INSERT INTO venda (ven_001, emp_001, sit_001, ven_024, ven_004) VALUES (11, 2, 1, 'D', '2026-07-15 12:00')");
    // The two times lie just outside 15 July on either side: half a second before it begins and
    // exactly at the midnight that ends it.
    const struct {
        int venda;
        const char* hora;
    } contas[] = {{11, "2026-07-14 23:59:59.5"}, {12, "2026-07-16 00:00:00"}};
    for (const auto& c : contas) {
        const QString h = QStringLiteral("timestamp '%1'").arg(QLatin1String(c.hora));
        // The same moment serves as sale, due and payment date, so the day limits can be tested
        // alike for the three kinds of date. The arrays from toLatin1 live until the end of this
        // statement, long enough for receber to read their pointers.
        const int id = receber(5, c.venda, 10 * c.venda, h.toLatin1().constData(), h.toLatin1().constData());
        TestDatabase::Exec(QStringLiteral("UPDATE creceber SET data_pagamento = %1 WHERE id_creceber = %2").arg(h).arg(id));
    }
    // At noon on 15 July, well inside the days tested, so only its company can keep this account
    // off the report. No other account has its amount of 99.
    TestDatabase::Exec("INSERT INTO creceber (id_empresa, data, id_cliente, id_venda, nota, valor_nota, valor, valor_pago, "
                       "data_vencimento, data_pagamento, id_situacao) VALUES (2, '2026-07-15 12:00', 5, 11, 11, 99, 99, 0, "
                       "'2026-07-15 12:00', '2026-07-15 12:00', 4)");
    const struct {
        TTipoDataFiado tipo;
        int de, ate;
        // Whether sale 11 and sale 12 are expected on the printout.
        bool com11, com12;
    } casos[] = {
        {TTipoDataFiado::DataVenda, 14, 14, true, false},     {TTipoDataFiado::DataVenda, 15, 15, false, false},
        {TTipoDataFiado::DataVenda, 16, 16, false, true},     {TTipoDataFiado::DataVencimento, 14, 14, true, false},
        {TTipoDataFiado::DataVencimento, 15, 15, false, false}, {TTipoDataFiado::DataPagamento, 14, 14, true, false},
        {TTipoDataFiado::DataPagamento, 15, 16, false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << int(c.tipo) << " " << c.de << ".." << c.ate);
        TFiltroContasFiado f;
        f.TipoData = c.tipo;
        f.Data1 = QDate(2026, 7, c.de);
        f.Data2 = QDate(2026, 7, c.ate);
        Relatorio::TRelatorio r;
        // For 15 July alone neither account matches, yet the report is still prepared without a
        // refusal. The refusal tested further down comes from a name that matches no customer.
        PreparaRelatorioPagamentosFiado(r, QString(), f);
        const QString t = textoPdf(r, QStringLiteral("fiado_fim_do_dia.pdf"));
        EXPECT_EQ(t.contains(s("11 - Balcão")), c.com11) << t.toStdString();
        EXPECT_EQ(t.contains(s("12 - Balcão")), c.com12);
        EXPECT_FALSE(t.contains(s("11 - Delivery"))) << "another company's account";
        EXPECT_FALSE(t.contains(s("99,00")));
    }
}

// The receivables of 50 and 30 with instalments of 20 and 5 give the totals expected on the
// printouts: 80 in all, 25 paid, 55 still owed.
TEST_F(ContasReceberTest, TheReportsPrintWhatTheyListAndRefuseEmptyOnes) {
    const int a = receber(5, 11, 50, "timestamp '2026-03-01 10:00'");
    const int b = receber(5, 12, 30, "timestamp '2026-03-02 10:00'");
    parcela(a, 1, 20);
    parcela(a, 2, 5);

    Relatorio::TRelatorio r;
    PreparaRelatorioPagamentosFiado(r, QString(), {});
    QString t = textoPdf(r, QStringLiteral("fiado_pagamentos.pdf"));
    for (const char* e : {"RELATÓRIO DE CONTAS A RECEBER - PAGAMENTOS", "MARIA", "Limite de crédito:", "500,00",
                          "-100,00", "11 - Balcão", "12 - Balcão", "Parcela:", "20,00", "5,00", "Página 1 / 1"})
        EXPECT_TRUE(t.contains(s(e))) << e << "\n" << t.toStdString();

    // The 2 is the number of rows listed and the keys are those ticked. 50 + 30 = 80, less 20 + 5
    // = 25, leaves 55.
    PreparaValoresResumidosFiado(r, QStringLiteral("MARIA"), 2, {a, b});
    t = textoPdf(r, QStringLiteral("fiado_valores.pdf"));
    for (const char* e : {"RELATÓRIO DE VALORES", "Total em Aberto:", "R$ 80,00", "Pagamentos Parciais:", "R$ 25,00",
                          "Saldo Devedor:", "R$ 55,00", "* Soma das contas Pendentes"})
        EXPECT_TRUE(t.contains(s(e))) << e << "\n" << t.toStdString();

    // Two rows are listed but only the second is ticked, so the date of the first sale must not
    // appear.
    PreparaRelatorioConsumoFiado(r, QStringLiteral("MARIA"), 2, {b});
    t = textoPdf(r, QStringLiteral("fiado_consumo.pdf"));
    EXPECT_TRUE(t.contains(s("Data da Venda: 02/03/2026"))) << t.toStdString();
    EXPECT_FALSE(t.contains(s("01/03/2026"))) << t.toStdString();

    // With false the period covers the customers without a selection, so the customer number 0 is
    // accepted. With true the same 0 is refused in the cases below.
    PreparaConsumoPeriodoFiado(r, false, 0, QDate(2026, 3, 1), QDate(2026, 3, 31));
    t = textoPdf(r, QStringLiteral("fiado_periodo.pdf"));
    for (const char* e : {"RELATÓRIO POR PERÍODO", "01/03/2026 até 31/03/2026", "Total Venda", "Geral Venda", "80,00",
                          "Geral Pago", "25,00"})
        EXPECT_TRUE(t.contains(s(e))) << e << "\n" << t.toStdString();

    struct Caso {
        // The lambdas hold the report by reference and run inside this test, while it still
        // exists.
        std::function<void()> acao;
        const char* texto;
    };
    // The first two differ in the number of rows listed: with none the message is about the empty
    // grid, with two it asks for a selection. The sales are from March, so the April period finds
    // nothing.
    const Caso casos[] = {
        {[&] { PreparaRelatorioConsumoFiado(r, "MARIA", 0, {}); }, "Não existem vendas na grade !"},
        {[&] { PreparaRelatorioConsumoFiado(r, "MARIA", 2, {}); }, "Selecione os registros na grade !"},
        {[&] { PreparaValoresResumidosFiado(r, "MARIA", 2, {}); }, "Selecione os registros na grade !"},
        {[&] { PreparaConsumoPeriodoFiado(r, true, 0, QDate(2026, 3, 1), QDate(2026, 3, 31)); },
         "Selecione um cliente na Grade !"},
        {[&] { PreparaConsumoPeriodoFiado(r, false, 0, QDate(2026, 4, 1), QDate(2026, 4, 30)); },
         "Não existem registros no período !"},
        {[&] { PreparaRelatorioPagamentosFiado(r, QStringLiteral("NINGUEM"), {}); }, "Sem dados para exibir no relatório !"},
    };
    for (const Caso& c : casos) {
        dialogs.Clear();
        EXPECT_THROW(c.acao(), EAbort) << c.texto;
        EXPECT_EQ(dialogs.LastText(), s(c.texto));
    }
}

}  // namespace
}  // namespace zunfo::test
