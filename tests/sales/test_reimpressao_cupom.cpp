// The closed-sales console against the real database: the list and its filters, the typed
// sale number, marking, reprint, cancellation with its permission by channel and its
// reversals, the NFC-e of one sale and the batches through an NFC-e double, the consumer
// document dialog, and the screen under the offscreen platform.
#include "FechamentoFixture.h"
#include "Supervisor.h"

#include "core/uCancelaVenda.h"
#include "core/uConfigIni.h"
#include "core/uDm.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "sales/forms/uCPF.h"
#include "sales/forms/uReimpressaoCupomForm.h"
#include "sales/uCPFVenda.h"
#include "sales/uReimpressaoCupom.h"
#include "sales/uTelasVenda.h"
#include "support/FakeClock.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest/QTest>

namespace zunfo::test {
namespace {

using vendas::TFiltroConsole;
using vendas::TLoteNFCe;
using vendas::TReimpressaoCupom;
using vendas::TSituacaoConsole;
using vendas::TVendaConsole;

// Answers queued with dialogs.Answer: 6 lets a question through and 7 declines it, as the tests
// below show by what follows each one.
constexpr int kSim = 6;
constexpr int kNao = 7;


// Sales are written straight into the tables by fechada, read back with Pesquisa and handed to the
// console's methods. What the console would do outside the database, such as printing, asking for
// a document or opening the card console, arrives through TAcoesConsole and ends up in string
// lists, so a test can compare exact calls in exact order.
class ConsoleTest : public FechamentoTest {
protected:
    void SetUp() override {
        FechamentoTest::SetUp();
        // GTEST_SKIP in the base SetUp returns from that function alone, so without this check the
        // statements below would still run after a skip.
        if (IsSkipped()) return;
        dialogs.AllowNotices();
        TestDatabase::Truncate({"mesa"});
        // Table 3 matches the ven_025 = 3 that fechada gives its sales. Its name is what the list
        // shows for channel M.
        TestDatabase::Exec("INSERT INTO mesa (mes_001, emp_001, mes_002, mes_003) VALUES (3, 1, 'MESA 03', 3)");
        // Tests below change these settings, so each one starts from the same values: online
        // sending, coupon type 1 and no card integration.
        TConfigIni::GravaInteger(QStringLiteral("NFCE"), QStringLiteral("TIPO_ENVIO"), 0);
        TConfigIni::GravaInteger(QStringLiteral("GERAL"), QStringLiteral("TIPO_CUPOM"), 1);
        TConfigIni::GravaBoolean(QStringLiteral("TEF"), QStringLiteral("HABILITA_INTEGRACAO_TEF"), false);
        // The lambda reads justificativaOk and motivo when it is called, so a test can change them
        // between two cancellations without installing it again. Result 1 accepts the reason and 2
        // is the dialog given up.
        SetFormJustificativa([this](const QString& pergunta, bool) {
            perguntas << pergunta;
            return TRespostaJustificativa{justificativaOk ? 1 : 2, 0, motivo};
        });
        dm().FDadosEmpresa.ControlaJustificativaCancelamento = false;
        dm().FDadosEmpresa.ModoEscpos = false;
    }
    void TearDown() override {
        // The installed lambda holds this, so it has to go before the fixture object is destroyed.
        SetFormJustificativa({});
        FechamentoTest::TearDown();
    }
    // A closed sale of the channel with its closing header today, paid in cash.
    static void fechada(int id, const char* canal, double valor, int situacao = 1, const QString& extra = QString()) {
        // Sale id 30 gets ven_029 = 130, the number the list shows as pedido and in the counter
        // sale's label. ven_025 = 3 is the table and ven_026 = 12 the tab, whatever the channel.
        // Situation 1 is a valid sale and 2 a cancelled one.
        TestDatabase::Exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, sit_001, ven_024, ven_004, ven_009, ven_029, ven_025, "
                                          "ven_026) VALUES (%1, 1, %2, '%3', localtimestamp, %4, %5, 3, 12)")
                               .arg(id)
                               .arg(situacao)
                               .arg(QLatin1String(canal))
                               .arg(valor)
                               .arg(id + 100));
        TestDatabase::Exec(QStringLiteral("INSERT INTO encerravenda (emp_001, ven_001, enc_002, enc_003, for_001) "
                                          "VALUES (1, %1, localtimestamp, %2, 1)")
                               .arg(id)
                               .arg(valor));
        // The payment needs the enc_001 the database gave the header just inserted, so it is
        // looked up by sale number. The SELECT must therefore run after that insert, and it adds
        // one row of payment form 1 for the full value.
        TestDatabase::Exec(QStringLiteral("INSERT INTO encerravendaitem (emp_001, enc_001, ite_001, ite_003, id_formapgto) "
                                          "SELECT 1, enc_001, 1, %2, 1 FROM encerravenda WHERE ven_001 = %1")
                               .arg(id)
                               .arg(valor));
        // extra is raw SQL for the SET list, for columns that few tests need, such as cpf_cliente.
        if (!extra.isEmpty()) TestDatabase::Exec(QStringLiteral("UPDATE venda SET ") + extra + QStringLiteral(" WHERE ven_001 = %1").arg(id));
    }
    static TFiltroConsole hoje(TSituacaoConsole s = TSituacaoConsole::Todas, const QString& canal = QString(),
                               const QString& codigo = QString()) {
        // The date is read once, so both ends of the period belong to the same day even if
        // midnight passes in between.
        const QDate d = QDate::currentDate();
        return {QDateTime(d, QTime(0, 0)), QDateTime(d, QTime(23, 59, 59)), s, canal, codigo};
    }
    // Keeps the order of the list, so comparing the result also checks the sorting.
    static QList<int> ids(const QList<TVendaConsole>& l) {
        QList<int> r;
        for (const auto& v : l) r << v.id_venda;
        return r;
    }
    // The lambdas read internet, cpfOk and cartao at call time, so one set of actions follows
    // later changes to these members. Prints, the card console and status messages share the
    // impressoes list, which makes their relative order visible and also reveals an unexpected
    // message.
    vendas::TAcoesConsole acoesConsole() {
        vendas::TAcoesConsole a;
        a.IsExisteConexaoInternet = [this] { return internet; };
        a.InformaCPF = [this](int v, const QString& doc) {
            documentos << QStringLiteral("%1:%2").arg(v).arg(doc);
            return cpfOk;
        };
        a.ImprimeFila = [this](int v, int imp) { impressoes << QStringLiteral("fila %1 %2").arg(v).arg(imp); };
        a.ImprimeTemplate = [this](int v) { impressoes << QStringLiteral("template %1").arg(v); };
        a.IsPossuiTransacaoTEF = [this](int) { return cartao; };
        a.AbreConsoleTEF = [this] { impressoes << QStringLiteral("TfrmTransacaoTEF"); };
        a.MensagemStatus = [this](const QString& m) { impressoes << m; };
        return a;
    }
    Supervisor supervisor;
    // Every question put to the justification hook, in order, including those whose answer was a
    // refusal.
    QStringList perguntas;
    // One entry for each call of the document dialog, as sale:document, for example
    // 30:11144477735.
    QStringList documentos;
    QString motivo = QStringLiteral("cliente desistiu");
    bool justificativaOk = true;
    bool cpfOk = true;
    // Answer to whether the sale has card transactions, whichever sale is asked about.
    bool cartao = false;
};

TEST_F(ConsoleTest, TheListHoldsClosedSalesWithoutFiscalDocumentByItsFilters) {
    // One sale for each reason to be listed or left out: 30, 31 and 35 are valid, 32 is cancelled
    // but still listed, 33 carries a ven_038, 34 a tipofiscal, and 36 below has no closing header.
    fechada(30, "C", 10);
    fechada(31, "M", 20);
    fechada(32, "B", 30, 2);
    fechada(33, "D", 40, 1, QStringLiteral("ven_038 = '3526...'"));
    fechada(34, "P", 50, 1, QStringLiteral("tipofiscal = 'SAT'"));
    fechada(35, "X", 60, 1, QStringLiteral("ven_038 = '', cpf_cliente = '11144477735'"));
    TestDatabase::Exec("INSERT INTO venda (ven_001, emp_001, sit_001, ven_024, ven_009) VALUES (36, 1, 1, 'B', 5)");  // no closing
    const auto todas = TReimpressaoCupom::Pesquisa(hoje());
    // The latest sale comes first. 33, 34 and 36 are missing, each for its own reason.
    EXPECT_EQ(ids(todas), (QList<int>{35, 32, 31, 30}));
    QStringList tipos;
    for (const auto& v : todas) tipos << v.tipo_venda;
    // Same order as the ids: 35 has a channel without a label of its own, 32 shows ven_029 (32 +
    // 100), 31 the name from mesa, and 30 its tab number.
    EXPECT_EQ(tipos, (QStringList{"Outro", "BALCÃO 132", "MESA 03", "COMANDA 12"}));
    EXPECT_TRUE(todas[1].venda_cancelada);
    EXPECT_EQ(todas[0].cpf_cliente, "11144477735");
    EXPECT_EQ(todas[3].pedido, 130);

    struct Caso {
        TFiltroConsole filtro;
        QList<int> vendas;
    };
    // The typed sale number is text from the user. Text that is no number, or one too large for a
    // 32-bit integer such as 99999999999, must give an empty list and not an error or the
    // unfiltered list. The last case moves the period to start tomorrow, so today's closings fall
    // outside it.
    const Caso casos[] = {
        {hoje(TSituacaoConsole::Emitidas), {35, 31, 30}},
        {hoje(TSituacaoConsole::Canceladas), {32}},
        {hoje(TSituacaoConsole::Todas, QStringLiteral("C")), {30}},
        {hoje(TSituacaoConsole::Todas, QStringLiteral("M")), {31}},
        {hoje(TSituacaoConsole::Todas, QString(), QStringLiteral("31")), {31}},
        {hoje(TSituacaoConsole::Todas, QString(), QStringLiteral("1 OR 1=1")), {}},
        {hoje(TSituacaoConsole::Todas, QString(), QStringLiteral("1'; --")), {}},
        {hoje(TSituacaoConsole::Todas, QString(), QStringLiteral("99999999999")), {}},
        {{QDateTime(QDate::currentDate().addDays(1), QTime(0, 0)), QDateTime(QDate::currentDate().addDays(2), QTime(0, 0)),
          TSituacaoConsole::Todas, QString(), QString()},
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.filtro.codigo.toStdString() + " " + c.filtro.canal.toStdString());
        EXPECT_EQ(ids(TReimpressaoCupom::Pesquisa(c.filtro)), c.vendas);
    }
    // Seven sales are inserted here, 30 to 36; the eighth comes from the fixture's own set-up.
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM venda").toInt(), 8) << "a typed number changes nothing";
}

// Whole days run to the next midnight on the closing's own time: a sale closed in the last
// second's fraction is the day's, one closed at the next midnight is not, and another
// company's sale of the day never shows.
TEST_F(ConsoleTest, APeriodOfDaysTakesTheLastSecondsFractionNotTheNextMidnightNorAnotherCompany) {
    fechada(40, "B", 10);
    fechada(41, "B", 20);
    // fechada stamps closings with the current time, so they are moved to fixed dates here. Sale
    // 40 lands half a second after the 23:59:59 the filter carries, and 41 exactly on a midnight.
    TestDatabase::Exec("UPDATE encerravenda SET enc_002 = CASE ven_001 WHEN 40 THEN timestamp '2026-07-14 23:59:59.5' "
                       "ELSE timestamp '2026-07-16 00:00:00' END WHERE emp_001 = 1");
    // Written by hand because fechada works for company 1. Noon on the 15th lies well inside the
    // period, so the company is the one thing that can keep sale 42 out.
    TestDatabase::Exec("INSERT INTO venda (ven_001, emp_001, sit_001, ven_024, ven_004, ven_009, ven_029, ven_025, ven_026) "
                       "VALUES (42, 2, 1, 'B', '2026-07-15 12:00', 30, 142, 3, 12)");
    TestDatabase::Exec("INSERT INTO encerravenda (emp_001, ven_001, enc_002, enc_003, for_001) "
                       "VALUES (2, 42, '2026-07-15 12:00', 30, 1)");
    // Builds the period as the screen's whole days do, ending at 23:59:59. Taken literally that
    // end would lose sale 40, which closed at 23:59:59.5.
    const auto dias = [](int de, int ate) {
        return TFiltroConsole{QDateTime(QDate(2026, 7, de), QTime(0, 0)), QDateTime(QDate(2026, 7, ate), QTime(23, 59, 59)),
                              TSituacaoConsole::Todas, QString(), QString()};
    };
    // The period 15 to 15 is the telling case: 40 closed just before it, 41 just after it, and 42
    // inside it but for company 2, so it must be empty. 14 to 15 and 15 to 16 then pick up one
    // neighbour each.
    const struct {
        int de, ate;
        QList<int> vendas;
    } casos[] = {{14, 14, {40}}, {15, 15, {}}, {16, 16, {41}}, {14, 15, {40}}, {15, 16, {41}}, {13, 13, {}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.de << ".." << c.ate);
        EXPECT_EQ(ids(TReimpressaoCupom::Pesquisa(dias(c.de, c.ate))), c.vendas);
    }
}

TEST_F(ConsoleTest, MarkingFollowsTheTicksAndSelectAllLeavesCancelledSalesAlone) {
    fechada(30, "B", 10);
    fechada(31, "B", 10);
    fechada(32, "B", 10);
    fechada(33, "B", 99, 2);
    // The list comes as 33, 32, 31, 30, so index 0 is the cancelled sale of 99,00 and 1 to 3 are
    // the valid ones of 10,00 each.
    auto l = TReimpressaoCupom::Pesquisa(hoje());
    double total = 0;
    // The running total belongs to the caller and is passed by reference: Marca updates the row's
    // tick and this sum together, so both must stay paired across calls.
    for (int i = 1; i < 4; ++i) TReimpressaoCupom::Marca(l, i, true, total);
    EXPECT_NEAR(total, 30, 1e-9);
    TReimpressaoCupom::Marca(l, 1, true, total);
    EXPECT_NEAR(total, 30, 1e-9) << "ticking a ticked row adds nothing";
    TReimpressaoCupom::Marca(l, 2, false, total);
    EXPECT_NEAR(total, 20, 1e-9);
    TReimpressaoCupom::Marca(l, 0, true, total);  // the cancelled one, ticked by hand
    TReimpressaoCupom::MarcaTodos(l, true, total);
    // The 99,00 of the cancelled row stays out even though that row is still ticked. Select-all
    // therefore has to arrive at the sum of the valid rows, 3 x 10,00, and not add to whatever the
    // total was before.
    EXPECT_NEAR(total, 30, 1e-9);
    TReimpressaoCupom::MarcaTodos(l, false, total);
    EXPECT_NEAR(total, 0, 1e-9);
    EXPECT_TRUE(l[0].selecionado) << "cancelled sales keep their tick";
    EXPECT_FALSE(l[1].selecionado);

    // To the cent whatever the order of the ticks: 0,10 + 0,20 is 0,30 and back to 0,00.
    QList<TVendaConsole> c(3);
    // Rows built by hand, since amounts with cents are all this part needs and the database would
    // add nothing.
    c[0].valor = 0.10;
    c[1].valor = 0.20;
    c[2].valor = 0.30;
    total = 0;
    TReimpressaoCupom::Marca(c, 0, true, total);
    TReimpressaoCupom::Marca(c, 1, true, total);
    // Compared exactly on purpose. In binary doubles 0.1 + 0.2 gives 0.30000000000000004, which
    // differs from 0.3, so this holds only if the total is rounded to cents after each step.
    EXPECT_EQ(total, 0.3);
    TReimpressaoCupom::Marca(c, 2, true, total);
    TReimpressaoCupom::Marca(c, 2, false, total);
    TReimpressaoCupom::Marca(c, 0, false, total);
    TReimpressaoCupom::Marca(c, 1, false, total);
    // The ticks were removed in another order than they were set. Without rounding, a tiny
    // remainder could survive and the screen might show a total that is not quite zero.
    EXPECT_EQ(total, 0.0);
    TReimpressaoCupom::MarcaTodos(c, true, total);
    // The same rule for select-all: adding 0.1, 0.2 and 0.3 without rounding gives
    // 0.6000000000000001.
    EXPECT_EQ(total, 0.6);
}

TEST_F(ConsoleTest, ReprintGoesThroughTheQueueOrTheTemplatesEvenForACancelledSale) {
    fechada(32, "B", 30, 2);
    const auto l = TReimpressaoCupom::Pesquisa(hoje());
    // No current row is an ordinary case: the user gets a notice and no print callback runs.
    TReimpressaoCupom::Imprime(nullptr, acoesConsole());
    EXPECT_EQ(dialogs.LastText(), "Não existem registros selecionados !");
    TReimpressaoCupom::Imprime(&l[0], acoesConsole());
    // ModoEscpos picks the path: off, the call above went to the template; on, the sale goes to
    // the queue with the printer number stored under IMPRESSAO/CAIXA, here 4.
    dm().FDadosEmpresa.ModoEscpos = true;
    TConfigIni::GravaInteger(QStringLiteral("IMPRESSAO"), QStringLiteral("CAIXA"), 4);
    TReimpressaoCupom::Imprime(&l[0], acoesConsole());
    auto falha = acoesConsole();
    // An exception from the print callback must not leave Imprime; it is caught there and its text
    // shown under the title ERRO.
    falha.ImprimeFila = [](int, int) { throw Exception(QStringLiteral("[DoImprimeVenda] sem impressora")); };
    TReimpressaoCupom::Imprime(&l[0], falha);
    EXPECT_EQ(dialogs.LastTitle(), "ERRO");
    EXPECT_EQ(dialogs.LastText(), "[DoImprimeVenda] sem impressora");
    // SetUp does not write this key, so the test puts it back itself. ModoEscpos needs no such
    // care, as SetUp resets it.
    TConfigIni::GravaInteger(QStringLiteral("IMPRESSAO"), QStringLiteral("CAIXA"), 0);
    // Two entries for three calls with a sale, because the failing callback throws without
    // recording anything.
    EXPECT_EQ(impressoes, (QStringList{"template 32", "fila 32 4"}));
}

TEST_F(ConsoleTest, CancellationAsksThePermissionOfTheChannelAndReversesEverything) {
    struct Caso {
        const char* canal;
        const char* permissao;
    };
    // Tables and tabs share one permission. Channel X belongs to none of the known channels, and
    // the end of this test shows that such a sale cannot be cancelled.
    const Caso casos[] = {{"M", "b_cancelamento_mesa"}, {"C", "b_cancelamento_mesa"}, {"D", "b_cancelamento_delivery"},
                          {"P", "b_cancelamento_pdv"},  {"B", "b_cancelamento_balcao"}, {"X", ""}};
    for (const Caso& c : casos) EXPECT_EQ(TReimpressaoCupom::PermissaoCancelamento(QString::fromLatin1(c.canal)), c.permissao) << c.canal;

    // Sale 10 closed for real (cash 100,00) as a tab, then cancelled from the console.
    auto e = estado();
    // Closing through Confirma, unlike fechada, also moves stock and cash, which the cancellation
    // must have in order to reverse them.
    paga(e, {{kDinheiro, 100}});
    ASSERT_TRUE(vendas::TFechamentoVenda::Confirma(e, acoes()));
    // Drops whatever the closing printed, so the exact comparison further down sees the
    // cancellation alone.
    impressoes.clear();
    // The channel changes after the closing, so that the permission asked for is the one tables
    // and tabs share.
    TestDatabase::Exec("UPDATE venda SET ven_024 = 'C' WHERE ven_001 = 10");
    // Stock after the sale and before its cancellation; the reversal is measured against this
    // value.
    const double estoque = numero("SELECT mat_016 FROM materiais WHERE mat_001 = 1");
    auto l = TReimpressaoCupom::Pesquisa(hoje());
    ASSERT_EQ(ids(l), (QList<int>{10}));

    // The three refusals follow the order of the checks: permission denied, reason dialog given
    // up, then a reason made of blanks. Each later one can be reached only because the earlier
    // checks pass.
    supervisor.confirma = false;
    EXPECT_FALSE(TReimpressaoCupom::CancelaVenda(&l[0], acoesConsole()));
    EXPECT_EQ(supervisor.campos, (QStringList{"b_cancelamento_mesa"}));
    supervisor.confirma = true;
    justificativaOk = false;
    EXPECT_FALSE(TReimpressaoCupom::CancelaVenda(&l[0], acoesConsole()));
    justificativaOk = true;
    // Three spaces are not empty as a string, so this passes only if the reason is trimmed before
    // it is tested.
    motivo = QStringLiteral("   ");
    EXPECT_FALSE(TReimpressaoCupom::CancelaVenda(&l[0], acoesConsole()));
    EXPECT_EQ(dialogs.LastText(), "É necessário uma justificativa !");
    // None of the three refusals may leave a trace: the sale is still in situation 1.
    EXPECT_EQ(valor("SELECT sit_001 FROM venda WHERE ven_001 = 10").toInt(), 1);

    // With card payments the cashier is offered the card console; the cancellation goes on.
    TConfigIni::GravaBoolean(QStringLiteral("TEF"), QStringLiteral("HABILITA_INTEGRACAO_TEF"), true);
    cartao = true;
    motivo = QStringLiteral("cliente desistiu");
    // Answers the offer to open the card console.
    dialogs.Answer(kSim);
    EXPECT_TRUE(TReimpressaoCupom::CancelaVenda(&l[0], acoesConsole()));
    EXPECT_EQ(perguntas.last(), "Por que deseja cancelar a venda Nº 10 ?");
    // Status messages go to the same list, so this also says that none was sent during the
    // cancellation.
    EXPECT_EQ(impressoes, (QStringList{"TfrmTransacaoTEF"}));
    EXPECT_EQ(valor("SELECT concat(sit_001, ' ', usu_001_2) FROM venda WHERE ven_001 = 10").toString(), "2 8");
    // The two units sold go back into stock.
    EXPECT_DOUBLE_EQ(numero("SELECT mat_016 FROM materiais WHERE mat_001 = 1"), estoque + 2);
    // An exact count, so a reversal written twice would fail as well as one left out.
    EXPECT_EQ(contagem("caixaitem", QStringLiteral("tipo_movimento = 'S' AND classificacao = 'E'")), 1);

    // The list is a snapshot taken before the cancellation, so it is read again to get the sale as
    // the database now holds it.
    l = TReimpressaoCupom::Pesquisa(hoje());
    ASSERT_TRUE(l[0].venda_cancelada);
    EXPECT_FALSE(TReimpressaoCupom::CancelaVenda(&l[0], acoesConsole()));
    EXPECT_EQ(dialogs.LastText(), "Esta venda já foi cancelada !");
    EXPECT_FALSE(TReimpressaoCupom::GeraNFCe(&l[0], &emissor, acoesConsole()));
    EXPECT_EQ(dialogs.LastText(), "Não é possível autorizar Cupons que já foram cancelados");
    // The refusal comes before any contact with the emitter.
    EXPECT_TRUE(emissor.chamadas.isEmpty());

    fechada(40, "X", 5);
    // Filtering on Emitidas leaves out sale 10, now cancelled, so the first row is certain to be
    // sale 40.
    l = TReimpressaoCupom::Pesquisa(hoje(TSituacaoConsole::Emitidas));
    EXPECT_FALSE(TReimpressaoCupom::CancelaVenda(&l[0], acoesConsole()));
    EXPECT_EQ(dialogs.LastText(), "Sem permissão para cancelar esse tipo de venda !");
}

TEST_F(ConsoleTest, OneSaleIssuesOnlineOrOfflineWithItsCopies) {
    fechada(30, "B", 10, 1, QStringLiteral("cpf_cliente = '11144477735'"));
    const auto l = TReimpressaoCupom::Pesquisa(hoje());
    {
        SCOPED_TRACE("online, printed");
        // Two answers for two questions: issue the NFC-e, then print it.
        dialogs.Answer(kSim).Answer(kSim);
        EXPECT_TRUE(TReimpressaoCupom::GeraNFCe(&l[0], &emissor, acoesConsole()));
        // The document stored on the sale is passed on to the dialog, so the user starts from it.
        EXPECT_EQ(documentos, (QStringList{"30:11144477735"}));
        EXPECT_EQ(emissor.chamadas, (QStringList{"doEnviaNFCeNormal", "doConfiguraImpressao", "ImprimeNFCe consumidor"}));
    }
    {
        SCOPED_TRACE("the consumer document dialog cancelled");
        emissor.chamadas.clear();
        // The issue question is answered yes, so the stop comes from the document dialog. It must
        // happen before the emitter is called, or a note would go out that the user gave up.
        cpfOk = false;
        dialogs.Answer(kSim);
        EXPECT_FALSE(TReimpressaoCupom::GeraNFCe(&l[0], &emissor, acoesConsole()));
        EXPECT_TRUE(emissor.chamadas.isEmpty());
        cpfOk = true;
    }
    {
        SCOPED_TRACE("no internet: contingency with both copies");
        emissor.chamadas.clear();
        internet = false;
        dialogs.Answer(kSim);
        EXPECT_TRUE(TReimpressaoCupom::GeraNFCe(&l[0], &emissor, acoesConsole()));
        // Without a connection the online sending is not even tried: the note is built from the
        // sale, stored offline, and then printed for the consumer and for the establishment.
        EXPECT_EQ(emissor.chamadas, (QStringList{"doVendaToNFCe 1", "doEnviarNFCeOffLine", "doConfiguraImpressao",
                                                 "ImprimeNFCe consumidor", "ImprimeNFCe estabelecimento"}));
        // Remembers the company's setting so that the end of this block can put it back. An
        // invalid value means there was no row, and then the one inserted below is deleted again.
        const QVariant via = TestDatabase::Scalar("SELECT via_estabelecimento_nfce FROM empresas WHERE emp_001 = 1");
        // Insert or update in one statement, because the company row may or may not exist at this
        // point.
        TestDatabase::Exec("INSERT INTO empresas (emp_001, via_estabelecimento_nfce) VALUES (1, 0) "
                           "ON CONFLICT (emp_001) DO UPDATE SET via_estabelecimento_nfce = 0");
        emissor.chamadas.clear();
        dialogs.Answer(kSim);
        TReimpressaoCupom::GeraNFCe(&l[0], &emissor, acoesConsole());
        // With the setting at 0 the establishment's copy is dropped.
        EXPECT_FALSE(emissor.chamadas.contains("ImprimeNFCe estabelecimento"));
        if (via.isValid())
            TestDatabase::Exec(QStringLiteral("UPDATE empresas SET via_estabelecimento_nfce = %1 WHERE emp_001 = 1").arg(via.toInt()));
        else
            TestDatabase::Exec("DELETE FROM empresas WHERE emp_001 = 1");
        internet = true;
    }
    {
        SCOPED_TRACE("switched offline by the sending");
        emissor.chamadas.clear();
        // Here internet is true again, so the console starts the normal sending and it is the
        // emitter that ends up offline during the call.
        emissor.modo = EmissorDuplo::Modo::Offline;
        dialogs.Answer(kSim).Answer(1).Answer(kSim);  // the question, the notice, the copies
        EXPECT_TRUE(TReimpressaoCupom::GeraNFCe(&l[0], &emissor, acoesConsole()));
        EXPECT_TRUE(emissor.chamadas.contains("ImprimeNFCe consumidor"));
        // The copies question comes after the notice, so the last dialog would not show it and the
        // whole record is searched.
        bool aviso = false;
        for (const auto& r : dialogs.Requests()) aviso |= r.title == "*** ATENÇÃO ***";
        EXPECT_TRUE(aviso);
    }
    {
        SCOPED_TRACE("refused");
        emissor.chamadas.clear();
        emissor.modo = EmissorDuplo::Modo::Falha;
        dialogs.Answer(kSim);
        EXPECT_FALSE(TReimpressaoCupom::GeraNFCe(&l[0], &emissor, acoesConsole()));
        EXPECT_EQ(dialogs.LastTitle(), "Erro ao enviar NFC-e");
        EXPECT_EQ(dialogs.LastText(), "Rejeição 539: Duplicidade de NF-e");
        // A refused note is not printed. The status display is still closed, otherwise it would
        // stay open over the error message.
        EXPECT_EQ(emissor.chamadas, (QStringList{"doEnviaNFCeNormal", "FechaStatusEnvio"}));
    }
    // The emitter is still set to fail, but with the first question declined nothing reaches it.
    dialogs.Answer(kNao);
    emissor.chamadas.clear();
    EXPECT_FALSE(TReimpressaoCupom::GeraNFCe(&l[0], &emissor, acoesConsole()));
    EXPECT_TRUE(emissor.chamadas.isEmpty());
}

TEST_F(ConsoleTest, BatchesSendWhatQualifiesOneSecondApartAndStopAtTheFirstError) {
    // The clock records the pauses asked for, which lets the batches below check their spacing.
    FakeClock relogio(QDateTime::currentDateTime());
    fechada(30, "B", 10, 1, QStringLiteral("cpf_cliente = '11144477735'"));
    fechada(31, "B", 10, 2);
    fechada(32, "B", 10);
    // Payment form 5 makes 32 the one sale that the FormaFiscal batch picks; the others keep form
    // 1 from fechada.
    TestDatabase::Exec("UPDATE encerravendaitem SET id_formapgto = 5 WHERE enc_001 = (SELECT enc_001 FROM encerravenda WHERE ven_001 = 32)");
    fechada(33, "B", 10);
    auto l = TReimpressaoCupom::Pesquisa(hoje());  // 33, 32, 31, 30
    double total = 0;
    TReimpressaoCupom::Marca(l, 0, true, total);
    TReimpressaoCupom::Marca(l, 2, true, total);  // cancelled: skipped
    struct Caso {
        TLoteNFCe lote;
        const char* pergunta;
        QList<int> enviadas;
    };
    // The same list serves the four batches. Sale 31 is cancelled and ticked, and no batch sends
    // it: Marcadas has two ticks but sends 33 alone, and Grade sends three of the four rows.
    const Caso casos[] = {
        {TLoteNFCe::Marcadas, "Deseja autorizar todos os Cupons Marcados ?", {33}},
        {TLoteNFCe::Grade, "Deseja autorizar todos os Cupons da Grade ?", {33, 32, 30}},
        {TLoteNFCe::FormaFiscal, "Deseja autorizar todos os Cupons com Forma de Pagamento Fiscal ?", {32}},
        {TLoteNFCe::ComCPF, "Deseja autorizar todos os Cupons com CPF ou CNPJ informado ?", {30}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pergunta);
        QList<int> enviadas;
        emissor.durante = [&] { enviadas << 0; };
        const int antes = relogio.Sleeps().size();
        // Cleared for each batch, so that the first request recorded is this batch's own question.
        dialogs.Clear();
        dialogs.Answer(kSim);
        // A value no batch can report, so a count left unwritten is noticed.
        int n = -1;
        EXPECT_TRUE(TReimpressaoCupom::GeraNFCeLote(l, c.lote, &emissor, acoesConsole(), &n));
        EXPECT_EQ(dialogs.Requests().first().text, c.pergunta);
        EXPECT_EQ(n, c.enviadas.size());
        // One pause of 1000 ms for each note sent, the last one included: three sends give three
        // pauses.
        EXPECT_EQ(relogio.Sleeps().mid(antes), QList<int>(c.enviadas.size(), 1000));
        EXPECT_EQ(dialogs.LastText(), QStringLiteral("Foram autorizadas %1 NFC-e !").arg(c.enviadas.size()));
    }
    // The last lambda refers to a list local to the loop body, which no longer exists here, so it
    // must not be called again.
    emissor.durante = {};

    // The second send fails: the first stays issued, the batch stops.
    emissor.chamadas.clear();
    // Counts the sends of this batch. The order is 33, 32, 30, so the second one, which throws, is
    // sale 32.
    int envios = 0;
    emissor.durante = [&] {
        if (++envios == 2) throw Exception(QStringLiteral("Rejeição 999"));
    };
    dialogs.Answer(kSim);
    int n = -1;
    // Returns true although it stopped: the result says that the batch ran, while the count and
    // the error dialog tell how far it got.
    EXPECT_TRUE(TReimpressaoCupom::GeraNFCeLote(l, TLoteNFCe::Grade, &emissor, acoesConsole(), &n));
    EXPECT_EQ(n, 1);
    EXPECT_EQ(dialogs.LastTitle(), "Erro ao enviar NFC-e [Venda 32]");
    EXPECT_EQ(dialogs.LastText(), "Rejeição 999");
    // Two attempts and then the status display closed; sale 30 is not tried.
    EXPECT_EQ(emissor.chamadas, (QStringList{"doEnviaNFCeNormal", "doEnviaNFCeNormal", "FechaStatusEnvio"}));
    emissor.durante = {};

    // Offline sending mode: the first sale not cancelled stops it, nothing issued.
    emissor.chamadas.clear();
    TConfigIni::GravaInteger(QStringLiteral("NFCE"), QStringLiteral("TIPO_ENVIO"), 1);
    dialogs.Answer(kSim);
    EXPECT_TRUE(TReimpressaoCupom::GeraNFCeLote(l, TLoteNFCe::Grade, &emissor, acoesConsole(), &n));
    // The count still held 1 from the batch before, so 0 shows that it is set afresh on each run.
    EXPECT_EQ(n, 0);
    EXPECT_EQ(dialogs.LastTitle(), "Erro ao enviar NFC-e [Venda 33]");
    EXPECT_EQ(dialogs.LastText(), "Não será possível autorizar NFC-e, pois está configurado para envio OFFLINE !");
    // No send was attempted; the one call is the closing of the status display on the error path.
    EXPECT_EQ(emissor.chamadas, (QStringList{"FechaStatusEnvio"}));
    TConfigIni::GravaInteger(QStringLiteral("NFCE"), QStringLiteral("TIPO_ENVIO"), 0);

    // Without internet, refused before anything; none qualifying says so.
    internet = false;
    dialogs.Answer(kSim);
    // False here, unlike the batches that stop on an error, because this one does not start. The
    // count argument may be left out.
    EXPECT_FALSE(TReimpressaoCupom::GeraNFCeLote(l, TLoteNFCe::Grade, &emissor, acoesConsole()));
    EXPECT_EQ(dialogs.LastText(), "Você não possui conexão com a internet !");
    internet = true;
    // Takes the tick off 33 and leaves it on 31, which is cancelled, so the marked batch has a
    // tick but nothing to send.
    TReimpressaoCupom::Marca(l, 0, false, total);
    dialogs.Answer(kSim);
    // Nothing qualifying still counts as a batch that ran, hence true; an empty list, below, is
    // refused with false.
    EXPECT_TRUE(TReimpressaoCupom::GeraNFCeLote(l, TLoteNFCe::Marcadas, &emissor, acoesConsole()));
    EXPECT_EQ(dialogs.LastText(), "Nenhuma NFC-e Autorizada !");
    EXPECT_FALSE(TReimpressaoCupom::GeraNFCeLote({}, TLoteNFCe::Grade, &emissor, acoesConsole()));
    EXPECT_EQ(dialogs.LastText(), "Não existem registros selecionados !");
}

TEST_F(ConsoleTest, TheConsumerDocumentIsCheckedAndWrittenToTheSaleAndItsClosing) {
    fechada(30, "B", 10, 1, QStringLiteral("cpf_cliente = '52998224725'"));
    // Sale and closing start with the same document, so a write that reaches just one of them
    // shows up as two different halves.
    TestDatabase::Exec("UPDATE encerravenda SET ven_cpfconsum = '52998224725'");
    // Reads both places in one string, sale first and closing second.
    auto gravado = [] {
        return valor("SELECT concat(v.cpf_cliente, '/', e.ven_cpfconsum) FROM venda v JOIN encerravenda e ON e.ven_001 = v.ven_001 "
                     "WHERE v.ven_001 = 30").toString();
    };
    struct Caso {
        const char* documento;
        bool aceito;
        const char* gravado;
    };
    // The cases run in order on the same sale, each starting from what the one before left. For
    // 111444777 the CPF rule gives 162 mod 11 = 8, so 11 - 8 = 3, then 204 mod 11 = 6, so 11 - 6 =
    // 5. That makes ...35 valid and ...36 wrong.
    const Caso casos[] = {
        {"", true, "52998224725/52998224725"},           // nothing written
        {"123456789012", false, "52998224725/52998224725"},   // 12 digits: a CNPJ
        {"1234567890123", false, "52998224725/52998224725"},  // 13 digits: a CNPJ
        {"11144477736", false, "52998224725/52998224725"},    // wrong check digit
        {"11144477735", true, "11144477735/11144477735"},
        {"11222333000181", true, "11222333000181/11222333000181"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.documento);
        dialogs.Clear();
        EXPECT_EQ(vendas::TCPFVenda::Confirma(30, QString::fromLatin1(c.documento)), c.aceito);
        EXPECT_EQ(gravado(), c.gravado);
        if (!c.aceito) EXPECT_EQ(dialogs.LastText(), "Documento inválido !");
    }
    // The coupon type decides the caption of the confirm button: 0 gives SAT and 1, at the end of
    // this test, gives NFC-e.
    TConfigIni::GravaInteger(QStringLiteral("GERAL"), QStringLiteral("TIPO_CUPOM"), 0);
    vendas::TfrmCPF f;
    // Sale and document have to be set before Mostra, which puts the document into the field.
    f.FVenda = 30;
    f.FDocumento = QStringLiteral("11144477735");
    f.Mostra();
    EXPECT_EQ(f.windowTitle(), "INFORME O CPF ou CNPJ DO CLIENTE (OPCIONAL)");
    EXPECT_EQ(f.btConfirmar->text(), "Gerar SAT");
    EXPECT_EQ(f.edtCPF->text(), "11144477735");
    f.edtCPF->setText(QString());
    // Simulated key presses go through the field's own input handling, which is what has to drop
    // the letter and the dot; setText would not act like a user typing.
    QTest::keyClicks(f.edtCPF, QStringLiteral("12a.3"));
    EXPECT_EQ(f.edtCPF->text(), "123") << "digits only";
    f.edtCPF->setText(QString());
    f.btConfirmarClick();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // Confirming an empty field closes the dialog as accepted and leaves the document of the last
    // table case in both places.
    EXPECT_EQ(gravado(), "11222333000181/11222333000181") << "an empty field keeps the stored document";
    TConfigIni::GravaInteger(QStringLiteral("GERAL"), QStringLiteral("TIPO_CUPOM"), 1);
    EXPECT_EQ(vendas::TCPFVenda::CaptionBotao(), "Gerar NFC-e");
}

// Only a delivery sale that is not cancelled starts an NF-e; the NF-e module writes the header
// and the invoice list opens after the user was told to review the note.
TEST_F(ConsoleTest, ADeliverySaleStartsAnNFeAndOpensTheInvoiceList) {
    fechada(40, "D", 25);
    fechada(41, "B", 10);
    fechada(42, "D", 5, 2);
    const auto l = TReimpressaoCupom::Pesquisa(hoje());
    // Finds a sale by number, whatever its row. The result points into l, so it stays valid only
    // as long as l is alive and unchanged.
    auto venda = [&](int id) {
        for (const auto& v : l)
            if (v.id_venda == id) return &v;
        // The cast is needed because a lambda without a declared return type must return the same
        // type from each return statement.
        return static_cast<const TVendaConsole*>(nullptr);
    };
    // IsPreencheNFe returns false for a null pointer too, so a sale missing from the list would
    // pass the refusals below unnoticed.
    ASSERT_TRUE(venda(40) && venda(41) && venda(42));
    EXPECT_TRUE(TReimpressaoCupom::IsPreencheNFe(venda(40)));
    EXPECT_FALSE(TReimpressaoCupom::IsPreencheNFe(venda(41))) << "counter sale";
    EXPECT_FALSE(TReimpressaoCupom::IsPreencheNFe(venda(42))) << "cancelled";
    EXPECT_FALSE(TReimpressaoCupom::IsPreencheNFe(nullptr));

    QStringList chamadas;
    QString falha;
    using vendas::TTelasVenda;
    TTelasVenda::DefineTela(QStringLiteral("doVendaToNFe"), [&](QWidget*, const QVariantList& a) {
        chamadas << QStringLiteral("doVendaToNFe %1").arg(a.value(0).toInt());
        if (!falha.isEmpty()) throw Exception(falha);
        return 1;
    });
    TTelasVenda::DefineTela(QStringLiteral("TfrmConsultarNFe"), [&](QWidget*, const QVariantList&) {
        chamadas << QStringLiteral("TfrmConsultarNFe");
        return 1;
    });
    {
        SCOPED_TRACE("not a delivery sale: nothing is asked");
        dialogs.Clear();
        EXPECT_FALSE(TReimpressaoCupom::PreencheNFe(venda(41), nullptr));
        EXPECT_FALSE(TReimpressaoCupom::PreencheNFe(venda(42), nullptr));
        EXPECT_TRUE(dialogs.Requests().isEmpty());
    }
    {
        SCOPED_TRACE("the question refused");
        // Sale 40 qualifies, so the question is asked. Declining it must keep the module from
        // writing anything.
        dialogs.Answer(kNao);
        EXPECT_FALSE(TReimpressaoCupom::PreencheNFe(venda(40), nullptr));
        EXPECT_EQ(dialogs.LastText(), "Deseja preencher uma NF-e dessa Venda ?");
        EXPECT_TRUE(chamadas.isEmpty());
    }
    {
        SCOPED_TRACE("filled, told, the list opened under the wait message");
        dialogs.Clear();
        dialogs.Answer(kSim);
        EXPECT_TRUE(TReimpressaoCupom::PreencheNFe(venda(40), nullptr));
        // The header is written before the list opens, so the new note is there to be seen.
        EXPECT_EQ(chamadas, (QStringList{"doVendaToNFe 40", "TfrmConsultarNFe"}));
        bool avisou = false, esperou = false;
        // The notice and the wait message are looked for anywhere in the record, as neither has to
        // be the last dialog.
        for (const auto& r : dialogs.Requests()) {
            avisou |= r.text.contains("preenchida apenas em parte");
            esperou |= r.kind == DialogRequest::Kind::WaitShow && r.text == "Iniciando Listagem de NF-e ...";
        }
        EXPECT_TRUE(avisou);
        EXPECT_TRUE(esperou);
    }
    {
        SCOPED_TRACE("the NF-e module refuses: the error goes to the screen, the list stays closed");
        chamadas.clear();
        falha = QStringLiteral("Erro ao gravar NF-e:\r\nEssa Venda não possui Cliente cadastrado !");
        vendas::TfrmReimpressaoCupom f(nullptr, QStringLiteral("I"));
        EXPECT_FALSE(f.btGerarNFe->isHidden());
        f.btPesquisarClick();
        ASSERT_EQ(f.grdVendas->rowCount(), 3);
        for (int r = 0; r < f.vendas.size(); ++r) {
            // Moving the current row must update the button each time; rows of the grid and
            // entries of vendas share their index. Only the valid delivery sale enables it.
            f.grdVendas->setCurrentCell(r, 1);
            EXPECT_EQ(f.btGerarNFe->isEnabled(), f.vendas[r].id_venda == 40) << f.vendas[r].id_venda;
        }
        // The loop above ends on the last row, so sale 40 is made current again by its number and
        // not by an assumed position.
        for (int r = 0; r < f.vendas.size(); ++r)
            if (f.vendas[r].id_venda == 40) f.grdVendas->setCurrentCell(r, 1);
        dialogs.Answer(kSim);
        f.btGerarNFe->click();
        // The list is absent: the exception thrown by the module ends the sequence before that
        // step, and the form shows its text unchanged.
        EXPECT_EQ(chamadas, (QStringList{"doVendaToNFe 40"}));
        EXPECT_EQ(dialogs.LastTitle(), "ERRO");
        EXPECT_EQ(dialogs.LastText(), falha);
    }
    TTelasVenda::DefineTela(QStringLiteral("doVendaToNFe"), {});
    TTelasVenda::DefineTela(QStringLiteral("TfrmConsultarNFe"), {});
    vendas::TfrmReimpressaoCupom c(nullptr, QStringLiteral("C"));
    EXPECT_TRUE(c.btGerarNFe->isHidden()) << "not in the cancel mode";
}

TEST_F(ConsoleTest, TheScreenListsTicksAndShowsTheDetailsOfTheCurrentSale) {
    fechada(30, "B", 10);
    fechada(31, "B", 10);
    fechada(32, "B", 10);
    // Sale 32 alone gets an item line. Being the newest, it is the first row of the list, while 31
    // and 30 have no items.
    linhaCom(32, 1, 1, 2, 5);
    {
        vendas::TfrmReimpressaoCupom c(nullptr, QStringLiteral("C"));
        EXPECT_EQ(c.windowTitle(), "Cancelar Venda (Caixa Atual)");
        EXPECT_FALSE(c.btCancelarVenda->isHidden());
        EXPECT_TRUE(c.btImprimir->isHidden());
        EXPECT_TRUE(c.btGerarNFCe->isHidden());
        EXPECT_EQ(c.grdVendas->rowCount(), 0) << "empty until Pesquisar";
    }
    vendas::TfrmReimpressaoCupom f(nullptr, QStringLiteral("I"));
    EXPECT_EQ(f.windowTitle(), "Reimprimir Cupom (Caixa Atual)");
    EXPECT_FALSE(f.btImprimir->isHidden());
    EXPECT_FALSE(f.btGerarNFCe->isHidden());
    EXPECT_EQ(f.pmNFCe->actions().size(), 5);
    f.btPesquisar->click();
    ASSERT_EQ(f.grdVendas->rowCount(), 3);
    EXPECT_EQ(f.grdVendas->item(0, 1)->text(), "BALCÃO 132");
    // Nobody picked a row: the search itself makes the first one current and loads its details.
    EXPECT_EQ(f.grdItens->rowCount(), 1) << "the first sale's line";
    EXPECT_EQ(f.grdItens->item(0, 2)->text(), "2,000");
    // Form 1, which fechada records for each closing, appears by its name.
    EXPECT_EQ(f.grdPagamentos->item(0, 0)->text(), "DINHEIRO");
    EXPECT_EQ(f.pgDetalhes->tabText(2), "FORMAS DE PAGAMENTO");
    // Ticks are set on the grid cells, as a click would do, so this checks that the change reaches
    // the selected total: 3 x 10,00.
    for (int r = 0; r < 3; ++r) f.grdVendas->item(r, 0)->setCheckState(Qt::Checked);
    EXPECT_EQ(f.lblSelecionado->text(), "Selecionado: 30,00");
    // A check box signals only when its state changes, so it is switched on first to make
    // switching it off count.
    f.ckSelecionarTodos->setChecked(true);
    f.ckSelecionarTodos->setChecked(false);
    EXPECT_EQ(f.lblSelecionado->text(), "Selecionado: 0,00");
    // The footer sums the listed sales and does not depend on the ticks, which have just been
    // cleared.
    EXPECT_EQ(f.lblRodape->text(), "Total: 30,00   Registros: 3");
    // Row 1 is sale 31, so the item of sale 32 must disappear from the detail grid.
    f.grdVendas->setCurrentCell(1, 1);
    EXPECT_EQ(f.grdItens->rowCount(), 0);
    // The typed number narrows a second search on the same form, and the earlier three rows have
    // to be replaced, not added to.
    f.edCodVenda->setText(QStringLiteral("31"));
    f.btPesquisar->click();
    EXPECT_EQ(f.grdVendas->rowCount(), 1);
}

}  // namespace
}  // namespace zunfo::test
