// The card-transaction console against the real database: the two searches, cancelling a pending
// request while a station waits on it, refunding an approved one through the terminal app
// simulator, and the export read back by the spreadsheet reader.
#include "TefFixture.h"

#include "core/uConfigIni.h"
#include "platform/uLeitorPlanilha.h"
#include "sales/forms/uTransacaoTEF.h"
#include "sales/uConsultaTransacaoTEF.h"
#include "sales/uDmTEF.h"
#include "sales/uEsperaTEF.h"
#include "ui/ModalDriver.h"
#include "ui/uGrade.h"
#include "ui/uQueryTela.h"
#include "core/uSessao.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gmock/gmock.h>

using namespace zunfo;
using namespace zunfo::test;
using TStatus = TConsultaTransacaoTEF::TStatus;
using TTipo = TConsultaTransacaoTEF::TTipo;

namespace {

// A wait form face that runs the steps to the end with the fake clock and the terminal.
struct EsperaDireta : IFormMensagemTEF, IVisaoEsperaTEF {
    // Kept in the order shown, so a test can look up a message by its distance from the end.
    QStringList mensagens;
    // Three states: -1 while the wait is still open, 1 when it closed with success, 0 when it
    // closed without. The loops below run while it is negative.
    int fechou = -1;
    // Returns at once without a modal loop, because the test itself drives the steps and reads the
    // outcome from fechou.
    bool ExecutaModal() override { return false; }
    void MostraValor(const QString&) override {}
    void MostraMensagem(const QString& t, TTipoMensagemTEF) override { mensagens << t; }
    void MostraCancelar(bool) override {}
    // No timer is started; the loops ask MsAteProximoPasso for the delay and move the fake clock
    // by that much.
    void Agenda(int) override {}
    void Fecha(bool ok) override { fechou = ok ? 1 : 0; }
};

// Adds what these tests share: queue rows written directly, and payments or refunds run through
// the real wait logic with a simulated terminal. The searches depend on the company in the
// session, so SetUp fixes it to 1 and a test that changes it affects its own later searches.
class TransacaoTEF : public TefTest {
protected:
    void SetUp() override {
        TefTest::SetUp();
        if (IsSkipped()) return;
        TestDatabase::Truncate({"impressoras"});
        DadosSessao().iEmp = 1;
    }
    void TearDown() override {
        CloseTopLevels();
        // TearDown runs even after SetUp has skipped the test, so the table is touched only if the
        // database is there.
        if (TestDatabase::Available()) TestDatabase::Truncate({"impressoras"});
        TefTest::TearDown();
    }
    // Writes a queue row directly, in any status, without going through a terminal. A null codigo
    // becomes SQL NULL, not an empty text. The texts are placed between quotes as they are, so
    // they must not contain a quote themselves.
    static void requisicao(int id, const char* tipo, const char* status, const char* data, int venda,
                           const char* codigo, double valor = 10, int empresa = 1) {
        // Each arg call fills the lowest marker still left, so the chain must follow the
        // numbering. The id fills both places of %1: request 7 gets the transaction 'TX7'.
        TestDatabase::Exec(QStringLiteral("INSERT INTO fila_tef (id, tipo_transacao, status, data_insert, venda, "
                                          "codigo_autorizacao, valor, computador, terminal, bandeira, transacao_id, "
                                          "id_empresa) VALUES (%1, '%2', '%3', '%4', %5, %6, %7, 'CAIXA01', 'SERIAL-A', "
                                          "'MASTER', 'TX%1', %8)")
                               .arg(id)
                               .arg(QString::fromLatin1(tipo), QString::fromLatin1(status), QString::fromLatin1(data))
                               .arg(venda)
                               .arg(codigo ? QStringLiteral("'%1'").arg(QString::fromLatin1(codigo)) : QStringLiteral("NULL"))
                               .arg(valor)
                               .arg(empresa));
    }
    // Keeps the order of the query, so comparing the list checks the sorting as well as the
    // selection.
    static QList<int> ids(TQuery& q) {
        QList<int> r;
        for (q.First(); !q.Eof(); q.Next()) r << q.FieldByName(QStringLiteral("id")).AsInteger();
        return r;
    }
    // A payment the terminal approved through the real queue; its row id.
    int pagamentoAprovado(SimuladorTerminalTEF& t, double valor, int venda, bool registrado) {
        // Makes the payment through the wait and the simulated terminal, so its codes come from
        // the queue and not from the test. Without a response it returns 0, which is why the
        // caller asserts a positive id before using it.
        EsperaDireta v;
        v.fAcao = TAcaoTEF::taPagamento;
        v.fValor = valor;
        v.fVenda = venda;
        v.fFormaPagamento = QStringLiteral("CRÉDITO");
        roda(v, t);
        EXPECT_EQ(v.fechou, 1);
        // With registrado false the payment is approved in the queue but gets no log entry, as
        // when nobody was left at the station to record it.
        if (registrado && v.fResposta)
            TdmTEF::doGravaLogTEF(v.fResposta->CodigoAutorizacao, v.fResposta->NumeroAutorizacao,
                                  QStringLiteral("PAGAMENTO"), QStringLiteral("PAGAMENTO NO FECHAMENTO"),
                                  QStringLiteral("MARIA"), v.fResposta->Bandeira, valor, venda);
        return v.fResposta ? v.fResposta->IdFila : 0;
    }
    // Plays a wait from its first display to its close. A round lets the terminal act on the queue
    // first, then moves the clock to the wait's next step, so that step can already see the
    // terminal's answer.
    void roda(EsperaDireta& v, SimuladorTerminalTEF& t) {
        TEsperaTEF e(v, v);
        e.Mostra();
        // Stops when the form closes, when no further step is due (a negative delay), or after 30
        // rounds, so a wait that does not end fails a check instead of hanging the test.
        for (int i = 0; i < 30 && v.fechou < 0 && e.MsAteProximoPasso() >= 0; ++i) {
            t.Passo();
            relogio->Advance(e.MsAteProximoPasso());
            e.Passo();
        }
    }
};

TEST_F(TransacaoTEF, TheRequestSearchTable) {
    // Sale 42 has type 'M' and number 7, from which the search must build "Mesa 7" further down.
    TestDatabase::Exec("INSERT INTO venda (ven_001, emp_001, ven_024, ven_025, sit_001) VALUES (42, 1, 'M', 7, 1)");
    requisicao(1, "VENDA", "FINALIZADO", "2026-03-01 08:00", 42, "AB12");
    requisicao(2, "VENDA", "CANCELADO", "2026-03-05 12:00", 43, nullptr);
    requisicao(3, "ESTORNO", "FINALIZADO", "2026-03-10 23:59:30", 42, "ZX9");
    requisicao(4, "VENDA", "PENDENTE", "2026-03-10 09:00", 44, nullptr);
    requisicao(5, "VENDA", "FINALIZADO", "2026-02-28 23:00", 42, "OLD1");  // outside the range
    // Company 2's requests on its own sale 42 (its table 9), one still pending on the same terminal.
    TestDatabase::Exec("INSERT INTO venda (ven_001, emp_001, ven_024, ven_025, sit_001) VALUES (42, 2, 'M', 9, 1)");
    // Both rows lie inside the date range and carry sale number 42, so the company is what must
    // keep them out of the first searches.
    requisicao(6, "VENDA", "FINALIZADO", "2026-03-02 10:00", 42, "CD34", 10, 2);
    requisicao(7, "VENDA", "PENDENTE", "2026-03-03 10:00", 42, nullptr, 10, 2);
    struct Caso {
        TStatus status;
        TTipo tipo;
        const char* filtro;
        QList<int> esperado;
    };
    // Expected ids run from the highest down: 4 comes before 3 although request 3 has the later
    // time. Searching "42" gives 3 and 1, as request 5 is out of range and 6 and 7 belong to
    // company 2. The number too large for a 32-bit integer and the text with quotes must find
    // nothing and raise no error.
    const Caso casos[] = {
        {TStatus::Todos, TTipo::Todos, "", {4, 3, 2, 1}},
        {TStatus::Finalizados, TTipo::Todos, "", {3, 1}},
        {TStatus::Cancelados, TTipo::Todos, "", {2}},
        {TStatus::Pendente, TTipo::Todos, "", {4}},
        {TStatus::Todos, TTipo::Venda, "", {4, 2, 1}},
        {TStatus::Todos, TTipo::Estorno, "", {3}},
        {TStatus::Finalizados, TTipo::Estorno, "", {3}},
        {TStatus::Todos, TTipo::Todos, "AB12", {1}},  // a code with letters
        {TStatus::Todos, TTipo::Todos, "42", {3, 1}},  // the sale number
        {TStatus::Todos, TTipo::Todos, " zx9 ", {}},   // codes compare exactly
        {TStatus::Todos, TTipo::Todos, "99999999999", {}},
        {TStatus::Todos, TTipo::Todos, "1') OR ('1' = '1", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.filtro);
        TQuery q;
        TConsultaTransacaoTEF::ConsultaFila(q, TConsultaTransacaoTEF::SQLFila(), c.status, c.tipo,
                                            QString::fromUtf8(c.filtro), QDate(2026, 3, 1), QDate(2026, 3, 10));
        EXPECT_EQ(ids(q), c.esperado);
    }
    TQuery q;
    TConsultaTransacaoTEF::ConsultaFila(q, TConsultaTransacaoTEF::SQLFila(), TStatus::Todos, TTipo::Todos, "AB12",
                                        QDate(2026, 3, 1), QDate(2026, 3, 31));
    EXPECT_EQ(q.FieldByName(QStringLiteral("tipo_venda")).AsString(), "Mesa 7");
    // Company 1 cannot cancel company 2's pending request; company 2 sees its own, on its own sale.
    EXPECT_FALSE(TConsultaTransacaoTEF::CancelaPendente(7));
    EXPECT_EQ(texto("SELECT status FROM fila_tef WHERE id = 7"), "PENDENTE");
    // The session's company is the one thing that decides whose requests are seen; the search call
    // takes no company argument.
    DadosSessao().iEmp = 2;
    TConsultaTransacaoTEF::ConsultaFila(q, TConsultaTransacaoTEF::SQLFila(), TStatus::Todos, TTipo::Todos, "42",
                                        QDate(2026, 3, 1), QDate(2026, 3, 31));
    EXPECT_EQ(ids(q), (QList<int>{7, 6}));
    q.First();
    // Sale 42 exists in both companies. "Mesa 9" instead of "Mesa 7" shows that the sale is
    // matched by company as well as by number.
    EXPECT_EQ(q.FieldByName(QStringLiteral("tipo_venda")).AsString(), "Mesa 9");
    DadosSessao().iEmp = 1;
    // All seven requests are still there, including after the search whose text contained quotes
    // and SQL words.
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM fila_tef").toInt(), 7);
}

TEST_F(TransacaoTEF, TheFragmentsAreFixedAndTheTypedTextIsBound) {
    // The last argument says whether a text was typed. With true the condition on sale and code is
    // put in; with false, as in the terminal search below, its placeholder disappears together
    // with the :venda parameter.
    const QString sql = TConsultaTransacaoTEF::MontaSQLFila(TConsultaTransacaoTEF::SQLFila(), TStatus::Pendente,
                                                            TTipo::Estorno, true);
    EXPECT_THAT(sql.toStdString(), ::testing::HasSubstr(" AND l.status = 'PENDENTE'"));
    EXPECT_THAT(sql.toStdString(), ::testing::HasSubstr(" AND l.tipo_transacao = 'ESTORNO'"));
    EXPECT_THAT(sql.toStdString(), ::testing::HasSubstr("(v.ven_001 = :venda OR l.codigo_autorizacao = :codigo)"));
    EXPECT_FALSE(sql.contains(QLatin1Char('{')));
    const QString pos = TConsultaTransacaoTEF::MontaSQLPos(TConsultaTransacaoTEF::SQLPos(), false);
    EXPECT_FALSE(pos.contains(QStringLiteral("{condicao_venda}")));
    EXPECT_FALSE(pos.contains(QStringLiteral(":venda")));
    // "A7" is not a number, so venda is bound as null. A comparison with null is not true in SQL,
    // which leaves the authorisation code as the one side of the OR that can match.
    const auto p = TConsultaTransacaoTEF::Parametros(QStringLiteral("A7"), QDate(2026, 1, 1), QDate(2026, 1, 2));
    QVariant venda, codigo;
    for (const auto& [n, v] : p) {
        if (n == QLatin1String("venda")) venda = v;
        if (n == QLatin1String("codigo")) codigo = v;
    }
    EXPECT_TRUE(venda.isNull());
    EXPECT_EQ(codigo.toString(), "A7");
}

TEST_F(TransacaoTEF, DateButtons) {
    // The day is passed in, so the results do not depend on today's date. The cases cross a month
    // end (1 March back to 28 February), a leap year (29 February 2024) and a year end (January
    // 2026 back to December 2025).
    const QDate d(2026, 3, 1);
    EXPECT_EQ(TConsultaTransacaoTEF::Hoje(d), std::make_pair(d, d));
    EXPECT_EQ(TConsultaTransacaoTEF::Ontem(d), std::make_pair(QDate(2026, 2, 28), QDate(2026, 2, 28)));
    EXPECT_EQ(TConsultaTransacaoTEF::MesAtual(QDate(2024, 2, 10)), std::make_pair(QDate(2024, 2, 1), QDate(2024, 2, 29)));
    EXPECT_EQ(TConsultaTransacaoTEF::MesAnterior(QDate(2026, 1, 15)), std::make_pair(QDate(2025, 12, 1), QDate(2025, 12, 31)));
}

TEST_F(TransacaoTEF, TheWaitersTerminalPaymentsSearch) {
    TestDatabase::Exec("INSERT INTO usuarios (usu_001, usu_002, usu_003) VALUES (8, 'BRUNO', 'b')");
    TestDatabase::Exec("INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo) VALUES (3, 1, 'CARTAO CREDITO', 3)");
    TestDatabase::Exec("INSERT INTO venda (ven_001, emp_001, ven_024, ven_026, sit_001) VALUES (50, 1, 'C', 12, 2), "
                       "(51, 1, 'C', 13, 8)");
    caixa(1);
    // Items 1 and 2 are the ones the search must return. Item 3 has no terminal and item 4 has
    // movement type 'S' instead of 'E', so two of the four rows remain.
    TestDatabase::Exec(
        "INSERT INTO caixaitem (id_empresa, id_caixa, item, tipo_movimento, valor, id_venda, data, classificacao, "
        "terminal, nsu, codigo_autorizacao, bandeira, id_usuario, id_formapgto) VALUES "
        "(1, 1, 1, 'E', 30, 50, '2026-03-09 22:00', 'V', 'POS-1', '555', 'QW12', 'ELO', 8, 3), "
        "(1, 1, 2, 'E', 20, 51, '2026-03-10 10:00', 'V', 'POS-1', '556', 'QW13', 'ELO', 8, 3), "
        "(1, 1, 3, 'E', 15, 51, '2026-03-10 10:05', 'V', NULL, '557', 'QW14', 'ELO', 8, 3), "
        "(1, 1, 4, 'S', 15, 51, '2026-03-10 10:06', 'V', 'POS-1', '558', 'QW15', 'ELO', 8, 3)");
    TQuery q;
    TConsultaTransacaoTEF::ConsultaPos(q, TConsultaTransacaoTEF::SQLPos(), QString(), QDate(2026, 3, 9), QDate(2026, 3, 10));
    ASSERT_EQ(q.RecordCount(), 2);
    // The later payment comes first: item 2 of 10 March belongs to sale 51, whose sit_001 of 8
    // reads "EM ABERTO". The next row is sale 50, where 2 reads "CANCELADA".
    q.First();
    EXPECT_EQ(q.FieldByName(QStringLiteral("status_venda")).AsString(), "EM ABERTO");
    EXPECT_EQ(q.FieldByName(QStringLiteral("tipo_venda")).AsString(), "Comanda 13");
    EXPECT_EQ(q.FieldByName(QStringLiteral("usuario")).AsString(), "BRUNO");
    EXPECT_EQ(q.FieldByName(QStringLiteral("forma")).AsString(), "CARTAO CREDITO");
    q.Next();
    EXPECT_EQ(q.FieldByName(QStringLiteral("status_venda")).AsString(), "CANCELADA");
    // The authorisation code narrows the same two days to the payment of sale 50.
    TConsultaTransacaoTEF::ConsultaPos(q, TConsultaTransacaoTEF::SQLPos(), QStringLiteral("QW12"), QDate(2026, 3, 9),
                                       QDate(2026, 3, 10));
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(TfrmTransacaoTEF::CorStatusVenda(QStringLiteral("CANCELADA")), QColor(255, 120, 120));
    EXPECT_EQ(TfrmTransacaoTEF::CorStatusVenda(QStringLiteral("EM ABERTO")), QColor(200, 160, 230));
    // An invalid QColor means that this status has no colour of its own.
    EXPECT_FALSE(TfrmTransacaoTEF::CorStatusVenda(QStringLiteral("FINALIZADA")).isValid());
}

// Both searches over whole days run to the next midnight on the row's own time: the last
// second's fraction is the day's, the next midnight is not, another company's row never shows.
TEST_F(TransacaoTEF, BothSearchesTakeTheLastSecondsFractionNotTheNextMidnightNorAnotherCompany) {
    TestDatabase::Exec("INSERT INTO usuarios (usu_001, usu_002, usu_003) VALUES (8, 'BRUNO', 'b') ON CONFLICT DO NOTHING");
    // The payment method is inserted for both companies, because the rows of company 2 below refer
    // to number 3 as well.
    TestDatabase::Exec("INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo) VALUES (3, 1, 'CARTAO', 3), "
                       "(3, 2, 'CARTAO', 3) ON CONFLICT DO NOTHING");
    caixa(1);
    caixa(1, 4, 2);
    // Row 1 lies half a second before midnight, row 2 exactly on a midnight, and row 3 in the
    // middle of the 15th but in company 2.
    const struct {
        int id;
        const char* hora;
        int empresa;
    } linhas[] = {{1, "2026-07-14 23:59:59.5", 1}, {2, "2026-07-16 00:00:00", 1}, {3, "2026-07-15 12:00:00", 2}};
    for (const auto& l : linhas) {
        requisicao(l.id, "VENDA", "FINALIZADO", l.hora, 60, nullptr, 10, l.empresa);
        // The same time goes into both tables, so the two searches are tested on identical limits.
        // The id also forms the code: row 2 is stored as 'C2', which is what the pos column of the
        // cases lists.
        TestDatabase::Exec(QStringLiteral("INSERT INTO caixaitem (id_empresa, id_caixa, item, tipo_movimento, valor, data, "
                                          "classificacao, terminal, nsu, codigo_autorizacao, bandeira, id_usuario, "
                                          "id_formapgto) VALUES (%1, 1, %2, 'E', 10, '%3', 'V', 'POS-1', '55%2', 'C%2', "
                                          "'ELO', 8, 3)")
                               .arg(l.empresa)
                               .arg(l.id)
                               .arg(QLatin1String(l.hora)));
    }
    // The search for the 14th alone must include 23:59:59.5. The 15th is empty: its own row is
    // company 2's, and 00:00:00 on the 16th already counts as the next day. The full range returns
    // both rows, the later one first.
    const struct {
        int de, ate;
        QList<int> fila;
        QList<QString> pos;  // authorisation codes
    } casos[] = {{14, 14, {1}, {"C1"}}, {15, 15, {}, {}}, {16, 16, {2}, {"C2"}}, {14, 16, {2, 1}, {"C2", "C1"}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.de << ".." << c.ate);
        const QDate de(2026, 7, c.de), ate(2026, 7, c.ate);
        TQuery q;
        TConsultaTransacaoTEF::ConsultaFila(q, TConsultaTransacaoTEF::SQLFila(), TStatus::Todos, TTipo::Todos, QString(),
                                            de, ate);
        EXPECT_EQ(ids(q), c.fila);
        TConsultaTransacaoTEF::ConsultaPos(q, TConsultaTransacaoTEF::SQLPos(), QString(), de, ate);
        QList<QString> codigos;
        for (q.First(); !q.Eof(); q.Next()) codigos << q.FieldByName(QStringLiteral("codigo_autorizacao")).AsString();
        EXPECT_EQ(codigos, c.pos);
    }
}

TEST_F(TransacaoTEF, CancellingAPendingRowMakesTheWaitingStationGiveUp) {
    EsperaDireta v;
    v.fAcao = TAcaoTEF::taPagamento;
    v.fValor = 12;
    // The same object serves as both the form and the view, so its messages and its closing end up
    // in one place.
    TEsperaTEF e(v, v);
    e.Mostra();
    // The first step falls due only after a delay, and the row does not exist before it has run;
    // the id is checked next because the cancel needs it.
    relogio->Advance(e.MsAteProximoPasso());
    e.Passo();  // sent
    ASSERT_GT(e.IdFila(), 0);
    // Cancels from the console's side, between two steps of the station. The wait object is not
    // told, so it has to learn of it from the row in the database.
    EXPECT_TRUE(TConsultaTransacaoTEF::CancelaPendente(e.IdFila()));
    EXPECT_FALSE(TConsultaTransacaoTEF::CancelaPendente(e.IdFila()));  // no longer pending
    // No simulated terminal takes part here, so the cancelled row is what ends the wait. Six steps
    // are the limit; if the form were still open then, fechou would be -1 and the next check would
    // fail.
    for (int i = 0; i < 6 && v.fechou < 0; ++i) {
        relogio->Advance(e.MsAteProximoPasso());
        e.Passo();
    }
    EXPECT_EQ(v.fechou, 0);
    // Two more messages follow the one ending in (3) before the form closes, hence the third from
    // the end. value() returns an empty text for an index out of range, so too few messages fail
    // the check without a crash.
    EXPECT_EQ(v.mensagens.value(v.mensagens.size() - 3), "CANCELADO PELO CAIXA..(3)");
    EXPECT_EQ(texto(QStringLiteral("SELECT status || '/' || msg_usuario FROM fila_tef WHERE id = %1").arg(e.IdFila())),
              "CANCELADO/CANCELADO PELO CAIXA");
    // A row the terminal already took is left alone.
    requisicao(90, "VENDA", "PROCESSANDO", "2026-03-10 10:00", 1, nullptr);
    EXPECT_FALSE(TConsultaTransacaoTEF::CancelaPendente(90));
    EXPECT_EQ(texto("SELECT status FROM fila_tef WHERE id = 90"), "PROCESSANDO");
}

TEST_F(TransacaoTEF, ARefundAfterTheClosingIsLoggedLinkedAndItsSlipQueued) {
    TestDatabase::Exec("INSERT INTO impressoras (codigo, nome, impressora, porta, computador) VALUES "
                       "(3, 'CAIXA', '', 'USB:termica', 'CAIXA01')");
    // Points the station's receipt setting at printer 3, inserted just above; the refund slip is
    // expected in the print queue at the end.
    TConfigIni::GravaInteger(QStringLiteral("IMPRESSAO"), QStringLiteral("CAIXA"), 3);
    auto t = terminal(QStringLiteral("SERIAL-A"));
    const int pago = pagamentoAprovado(*t, 35.5, 77, false);  // the cashier had left: no record
    ASSERT_GT(pago, 0);
    // Reads the first row of a search limited to type Venda. The refund made later is of another
    // type and so cannot take the payment's place, and the same lambda serves before and after it.
    const auto semRegistro = [&] {
        TQuery q;
        TConsultaTransacaoTEF::ConsultaFila(q, TConsultaTransacaoTEF::SQLFila(), TStatus::Todos, TTipo::Venda, QString(),
                                            QDate(2026, 3, 1), QDate(2026, 3, 31));
        return q.FieldByName(QStringLiteral("sem_registro")).AsBoolean();
    };
    EXPECT_TRUE(semRegistro());

    // Built by hand in place of a row chosen on the screen. The authorisation code and transaction
    // id are read back from the queue, since they came into being during the payment.
    TConsultaTransacaoTEF::TLinha linha;
    linha.Id = pago;
    linha.CodigoAutorizacao = texto(QStringLiteral("SELECT codigo_autorizacao FROM fila_tef WHERE id = %1").arg(pago));
    linha.TransacaoId = texto(QStringLiteral("SELECT transacao_id FROM fila_tef WHERE id = %1").arg(pago));
    linha.Bandeira = QStringLiteral("VISA");
    linha.Valor = 35.5;
    linha.Venda = 77;
    QStringList chamadas;
    // Takes the part of the wait form that EstornaFinalizada calls for the refund. It notes the
    // arguments, so the test can prove that the payment's own codes were passed, and then runs the
    // refund on the same terminal.
    const auto chama = [&](const QString& codigo, const QString& transacao, const QString& descricao, double valor) {
        chamadas << QStringLiteral("%1 %2 %3 %4").arg(codigo, transacao, descricao).arg(valor);
        EsperaDireta v;
        v.fAcao = TAcaoTEF::taReembolsoExclusao;
        v.fValor = valor;
        v.fCodigoAutorizacao = codigo;
        v.fTransacaoId = transacao;
        v.fDescricao = descricao;
        roda(v, *t);
        // The response is a member of the local v, which a plain return would not move, so it is
        // moved out explicitly before v goes away.
        return std::move(v.fResposta);
    };
    ASSERT_TRUE(TConsultaTransacaoTEF::EstornaFinalizada(linha, chama,
                                                         TConsultaTransacaoTEF::ImprimeComprovantePadrao()));
    // One entry in the list also shows that the terminal was asked just once. QString's arg prints
    // 35.5 with a decimal point, whatever the locale.
    EXPECT_EQ(chamadas, QStringList{linha.CodigoAutorizacao + " " + linha.TransacaoId + " ESTORNO DE TRANSAÇÃO 35.5"});
    // Joining with || yields NULL if any part is NULL, so this comparison also proves that all six
    // columns were filled.
    EXPECT_EQ(texto("SELECT tipo || '/' || motivo || '/' || usuario || '/' || bandeira || '/' || valor || '/' || "
                    "id_venda FROM log_tef"),
              "ESTORNO/ESTORNO APÓS O FECHAMENTO/MARIA/VISA/35.5/77");
    // The refund's queue row must hold the id of the payment it reverses. After that the payment
    // no longer shows as lacking a record.
    EXPECT_EQ(texto(QStringLiteral("SELECT id_fila_estornada FROM fila_tef WHERE tipo_transacao = 'ESTORNO'")).toInt(), pago);
    EXPECT_FALSE(semRegistro());
    EXPECT_EQ(texto("SELECT descricao FROM fila_impressao"), "COMPROVANTE TEF");
    EXPECT_THAT(texto("SELECT conteudo FROM fila_impressao").toStdString(), ::testing::HasSubstr("COMPROVANTE ESTORNO"));

    // A refused refund writes and prints nothing.
    t->Roteiro(RoteiroTEF::Recusa());
    EXPECT_FALSE(TConsultaTransacaoTEF::EstornaFinalizada(linha, chama, TConsultaTransacaoTEF::ImprimeComprovantePadrao()));
    // Both counts stay at the 1 left by the first refund: a refused one adds neither a log entry
    // nor a slip.
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM log_tef").toInt(), 1);
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM fila_impressao").toInt(), 1);
}

TEST_F(TransacaoTEF, TheConsoleScreenSearchesCancelsAndExports) {
    // One request in each of three statuses, on two days. The grid lists them as 3, 2, 1, so row
    // index 1 is the pending request and index 2 the finished one.
    requisicao(1, "VENDA", "FINALIZADO", "2026-03-10 08:00", 42, "AB12", 10);
    requisicao(2, "VENDA", "PENDENTE", "2026-03-10 09:00", 43, nullptr, 20.5);
    requisicao(3, "VENDA", "CANCELADO", "2026-03-09 09:00", 44, nullptr, 5);
    TfrmTransacaoTEF f;
    f.show();
    auto* grade = f.findChild<ui::TGrade*>(QStringLiteral("grdFila"));
    ASSERT_TRUE(grade);
    EXPECT_EQ(grade->QuantidadeLinhas(), 3);
    // The total counts every listed request whatever its status: 10 + 20.5 + 5 = 35.50, shown with
    // a decimal comma.
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("lblRodapeFila"))->text(), "Total: 35,50    Transações: 3");
    const QRect livre = f.screen()->availableGeometry();
    // The free area less the window manager's frame (16 px of borders, 40 of title bar and
    // border) when the screen is smaller (down to what the layout needs), else the full size.
    EXPECT_EQ(f.width(), qMax(qMin(TfrmTransacaoTEF::Largura, livre.width() - 16), f.minimumSizeHint().width()));
    EXPECT_EQ(f.height(), qMin(TfrmTransacaoTEF::Altura, livre.height() - 40));
    auto* pendente = f.findChild<QPushButton*>(QStringLiteral("btnCancelarPendente"));
    auto* finalizada = f.findChild<QPushButton*>(QStringLiteral("btnCancelarFinalizada"));
    // Focusing a row decides which cancel button can be used, so the two are expected to be
    // opposite here and again for the finished row.
    grade->FocaLinha(1);  // the pending one
    EXPECT_TRUE(pendente->isEnabled());
    EXPECT_FALSE(finalizada->isEnabled());
    EXPECT_EQ(TfrmTransacaoTEF::CorStatus(QStringLiteral("PENDENTE"), false), QColor(255, 236, 140));
    EXPECT_EQ(TfrmTransacaoTEF::CorStatus(QStringLiteral("CANCELADO"), false), QColor(255, 120, 120));
    // The answer has to be queued first, because the question is asked inside the call on the next
    // line.
    dialogs.Answer(6);
    f.CancelarTransacaoPendente();
    EXPECT_EQ(dialogs.LastText(), "Deseja CANCELAR essa Transação Pendente ?");
    EXPECT_EQ(texto("SELECT status || '/' || msg_usuario FROM fila_tef WHERE id = 2"), "CANCELADO/CANCELADO PELO CAIXA");
    grade->FocaLinha(2);  // newest first: the finished request 1 is last
    EXPECT_FALSE(pendente->isEnabled());
    EXPECT_TRUE(finalizada->isEnabled());
    // The second tab disables the first tab's actions; back on the first both cancel buttons are on.
    auto* abas = f.findChild<QTabWidget*>(QStringLiteral("pgcTransacoes"));
    abas->setCurrentIndex(1);
    EXPECT_FALSE(pendente->isEnabled());
    EXPECT_FALSE(f.findChild<QWidget*>(QStringLiteral("rgStatus"))->isEnabled());
    EXPECT_TRUE(f.findChild<QWidget*>(QStringLiteral("pnlStatusVenda"))->isVisible());
    abas->setCurrentIndex(0);
    EXPECT_TRUE(pendente->isEnabled());
    EXPECT_TRUE(finalizada->isEnabled());
    // Saves a picture of the screen to look at; no check depends on it.
    f.grab().save(OutputPath(QStringLiteral("frmTransacaoTEF.png")));

    // The export, read back by the spreadsheet reader.
    QTemporaryDir dir;
    // Replaces the file chooser. The name is given without an extension, and the export is
    // expected to add ".xls", as the path below shows. The folder is deleted when dir goes out of
    // scope.
    f.EscolheArquivoExportacao = [&] { return dir.filePath(QStringLiteral("transacoes")); };
    dialogs.Answer(6).AllowNotices();
    f.ExportarExcel();
    EXPECT_EQ(dialogs.LastText(), "Exportado com sucesso !");
    const QString arquivo = dir.filePath(QStringLiteral("transacoes.xls"));
    ASSERT_TRUE(QFile::exists(arquivo));
    const auto linhas = Planilha::LerPrimeiraAba(arquivo);
    // One heading line and three requests make four lines. The check is an ASSERT because the
    // lines below read up to index 3.
    ASSERT_GE(linhas.size(), 4);
    EXPECT_EQ(linhas[0].value(0), "Tipo");
    EXPECT_EQ(linhas[0].value(13), "Status");
    EXPECT_EQ(linhas[1].value(13), "CANCELADO");  // newest first: request 3 is id 3
    EXPECT_EQ(linhas[3].value(5), "AB12");
}

}  // namespace
