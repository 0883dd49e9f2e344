// The card-payment queue against the real database, with the terminals' app simulator logged
// in under its own role: the request rows, the wait steps, the cancel races, two stations.
#include "TefFixture.h"

#include "core/uConfigIni.h"
#include "sales/uDmTEF.h"
#include "sales/uEsperaTEF.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <gmock/gmock.h>

using namespace zunfo;
using namespace zunfo::test;

namespace {

// The form's face, recording what it showed.
struct Visao : IFormMensagemTEF, IVisaoEsperaTEF {
    // Equality covers both text and type, so the same words shown again as an error count as a new
    // message.
    struct Msg {
        QString texto;
        TTipoMensagemTEF tipo;
        bool operator==(const Msg&) const = default;
    };
    QString valor;
    QList<Msg> mensagens;
    bool cancelarVisivel = false;
    // Each delay the wait asked for, in milliseconds. After the form closes the last entry is -1,
    // meaning no further timer.
    QList<int> agendas;
    int fechou = -1;  // -1 open, 0 cancel, 1 OK

    bool ExecutaModal() override { return false; }
    void MostraValor(const QString& t) override { valor = t; }
    void MostraMensagem(const QString& t, TTipoMensagemTEF tipo) override {
        // Only a repeat of the message just before is dropped. Polls that show the same text again
        // leave one entry, while a text that returns after a different one is recorded a second
        // time.
        if (mensagens.isEmpty() || !(mensagens.last() == Msg{t, tipo})) mensagens.append({t, tipo});
    }
    void MostraCancelar(bool v) override { cancelarVisivel = v; }
    void Agenda(int ms) override { agendas.append(ms); }
    void Fecha(bool ok) override { fechou = ok ? 1 : 0; }
    QStringList textos() const {
        QStringList r;
        for (const Msg& m : mensagens)
            if (!m.texto.isEmpty()) r << m.texto;  // the blank of the showing left out
        return r;
    }
};

class FilaTEF : public TefTest {
protected:
    // Fills in the request as the calling form would, and has to run before the step that sends
    // it. The defaults (57.3, sale 42, index 2) are the figures the wait table checks in the
    // answer, so changing them here breaks those checks.
    void pagamento(Visao& v, double valor = 57.3, int venda = 42, int indice = 2) {
        v.fAcao = TAcaoTEF::taPagamento;
        v.fValor = valor;
        v.fVenda = venda;
        v.fIndice = indice;
        v.fFormaPagamento = QStringLiteral("CRÉDITO");
        v.fDescricao = QStringLiteral("PDV");
    }
    // Moves the clock to the next due step and runs it.
    void passo(TEsperaTEF& e) {
        const int ms = e.MsAteProximoPasso();
        // A negative time means nothing is scheduled, so the call does nothing. Tests can
        // therefore call this on a form that has already closed.
        if (ms < 0) return;
        relogio->Advance(ms);
        e.Passo();
    }
    // Terminal step and form step by turns until the form closed or `voltas` ran out.
    void roda(TEsperaTEF& e, Visao& v, SimuladorTerminalTEF* t, int voltas = 20) {
        // The loop ends when the form closes, when no step is scheduled, or after `voltas` rounds,
        // so a wait that never ends cannot hang the test. A null terminal leaves the row untouched
        // and runs only the form's side.
        for (int i = 0; i < voltas && v.fechou < 0 && e.MsAteProximoPasso() >= 0; ++i) {
            if (t) t->Passo();
            passo(e);
        }
    }
};

TEST_F(FilaTEF, PaymentAndRefundRowsCarryEveryColumnAndTheirOwnId) {
    // A row of another station written after ours must not be taken for ours.
    Sistema::Beans::TPagamento p;
    p.TipoTransacao = QStringLiteral("VENDA");
    p.IdVenda = 42;
    p.DescricaoPagamento = QStringLiteral("BALCÃO");
    p.IdFormaPagamento = 0;
    p.ValorPago = 57.3;
    p.IndiceTEF = 2;
    // The checks below rely on consecutive ids: ours is id, the later row of company 1 is id + 1,
    // and the row of company 2 is id + 2.
    const int id = TdmTEF::DoGravaTransacaoFila(p);
    // The station's newest request of its company: company 2's later one on this station is not it.
    TestDatabase::Exec("INSERT INTO fila_tef (computador, status, id_empresa) VALUES ('CAIXA01', 'PENDENTE', 1), "
                       "('CAIXA01', 'PENDENTE', 2)");
    EXPECT_GT(id, 0);
    // The newest row of all is id + 2, but it belongs to company 2, so the lookup must stop at id
    // + 1.
    EXPECT_EQ(TdmTEF::DoConsultaIdUltimaTransacao(), id + 1);
    // Reading and cancelling are both limited to the station's own company. The other company's
    // row is reported as absent, the cancel returns false, and its status is still PENDENTE
    // afterwards.
    EXPECT_EQ(TdmTEF::DoConsultaFila(id + 2), nullptr);
    EXPECT_FALSE(TdmTEF::DoCancelaTransacaoPendente(id + 2));
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT status FROM fila_tef WHERE id = %1").arg(id + 2)).toString(),
              QStringLiteral("PENDENTE"));

    auto q = TdmTEF::DoConsultaFila(id);
    ASSERT_TRUE(q);
    // Captures q by reference, so once q is reassigned to the refund's row below, the same lambda
    // reads the new row.
    const auto f = [&](const char* c) { return q->FieldByName(QString::fromLatin1(c)).Value(); };
    EXPECT_EQ(f("tipo_transacao").toString(), "VENDA");
    EXPECT_EQ(f("descricao").toString(), "BALCÃO");
    EXPECT_EQ(f("computador").toString(), "CAIXA01");
    EXPECT_EQ(f("terminal").toString(), "SERIAL-A");
    EXPECT_EQ(f("venda").toInt(), 42);
    EXPECT_EQ(f("id_caixa").toInt(), 5);
    EXPECT_EQ(f("usuario_computador").toString(), "MARIA CAIXA");
    EXPECT_EQ(f("id_forma_pagamento").toInt(), 0);
    // Nothing above sets a number of instalments, yet the row is expected to carry 1. The refund
    // is held to the same value.
    EXPECT_EQ(f("qtde_parcelas").toInt(), 1);
    EXPECT_DOUBLE_EQ(f("valor").toDouble(), 57.3);
    EXPECT_EQ(f("status").toString(), "PENDENTE");
    EXPECT_EQ(f("id_empresa").toInt(), 1);
    EXPECT_EQ(f("data_insert").toDateTime(), QDateTime(QDate(2026, 3, 10), QTime(14, 0)));
    EXPECT_EQ(f("indice_tef").toInt(), 2);
    EXPECT_TRUE(f("codigo_autorizacao").toString().isEmpty());
    EXPECT_TRUE(f("transacao_id").toString().isEmpty());

    // The same object is reused, so only the type and the two codes differ from the payment. The
    // payment row had both codes empty, which shows they are filled from these fields.
    p.TipoTransacao = QStringLiteral("ESTORNO");
    p.CodigoAutorizacao = QStringLiteral("AUT9");
    p.TransacaoId = QStringLiteral("TX9");
    const int estorno = TdmTEF::DoGravaTransacaoFila(p);
    q = TdmTEF::DoConsultaFila(estorno);
    ASSERT_TRUE(q);
    EXPECT_EQ(f("tipo_transacao").toString(), "ESTORNO");
    EXPECT_EQ(f("codigo_autorizacao").toString(), "AUT9");
    EXPECT_EQ(f("transacao_id").toString(), "TX9");
    EXPECT_EQ(f("qtde_parcelas").toInt(), 1);
    EXPECT_EQ(f("status").toString(), "PENDENTE");

    EXPECT_EQ(TdmTEF::DoConsultaFila(999999), nullptr);
}

TEST_F(FilaTEF, TheTerminalsRoleWritesOnlyTheAnswerColumns) {
    TestDatabase::Exec("INSERT INTO fila_tef (id, terminal, valor, venda, status, id_empresa) VALUES (7, 'SERIAL-A', 10, 3, "
                       "'PENDENTE', 1)");
    // TentaAlterar hands back the database's error text, or an empty string when the update went
    // through. The refusals come from column permissions in PostgreSQL, not from a check in the
    // program.
    auto t = terminal(QStringLiteral("SERIAL-A"));
    EXPECT_THAT(t->TentaAlterar(QStringLiteral("valor"), QStringLiteral("0.01"), 7).toStdString(),
                ::testing::HasSubstr("permission denied"));
    EXPECT_THAT(t->TentaAlterar(QStringLiteral("venda"), QStringLiteral("99"), 7).toStdString(),
                ::testing::HasSubstr("permission denied"));
    EXPECT_THAT(t->TentaAlterar(QStringLiteral("terminal"), QStringLiteral("OUTRO"), 7).toStdString(),
                ::testing::HasSubstr("permission denied"));
    EXPECT_EQ(t->TentaAlterar(QStringLiteral("status"), QStringLiteral("PROCESSANDO"), 7), QString());
    // One read covers all four attempts: value, sale and terminal are still as inserted, and only
    // the status has moved on.
    EXPECT_EQ(texto("SELECT valor || '/' || venda || '/' || terminal || '/' || status FROM fila_tef WHERE id = 7"),
              "10/3/SERIAL-A/PROCESSANDO");
}

// A sale counts as having a card payment when a row has a non-empty authorisation and no refund
// code. NULL and the empty string must be treated alike in both columns, hence the separate cases
// for each.
TEST_F(FilaTEF, CardPaymentsOfASaleTable) {
    struct Caso {
        const char* autorizacao;  // nullptr = NULL
        const char* reembolso;
        bool esperado;
    };
    const Caso casos[] = {
        {"AUT1", nullptr, true}, {"AUT1", "", true}, {"AUT1", "EST1", false},
        {nullptr, nullptr, false}, {"", nullptr, false},
    };
    caixa(5);
    // Keeps nullptr and "" apart in the SQL: the first becomes NULL, the second a quoted empty
    // string.
    const auto sql = [](const char* v) { return v ? QStringLiteral("'%1'").arg(QString::fromLatin1(v)) : QStringLiteral("NULL"); };
    for (const Caso& c : casos) {
        TestDatabase::Exec("DELETE FROM caixaitem");
        TestDatabase::Exec(QStringLiteral("INSERT INTO caixaitem (id_empresa, id_caixa, item, id_venda, valor, tipo_movimento, codigo_autorizacao, "
                                          "codigo_autorizacao_reembolso) VALUES (1, 5, 1, 8, 10, 'E', %1, %2)")
                               .arg(sql(c.autorizacao), sql(c.reembolso)));
        EXPECT_EQ(TdmTEF::IsPossuiTransacaoTEF(8), c.esperado)
            << (c.autorizacao ? c.autorizacao : "NULL") << " / " << (c.reembolso ? c.reembolso : "NULL");
        // Sale 9 has no rows at all, so a true here would mean the query ignores the sale number.
        EXPECT_FALSE(TdmTEF::IsPossuiTransacaoTEF(9));
    }
    // All refunded but one card payment: still true; all refunded: false.
    TestDatabase::Exec("INSERT INTO caixaitem (id_empresa, id_caixa, item, id_venda, valor, tipo_movimento, codigo_autorizacao, "
                       "codigo_autorizacao_reembolso) VALUES (1, 5, 2, 8, 5, 'E', 'AUT2', 'EST2')");
    // Sale 8 now holds the last case's row, whose authorisation is empty, and AUT2, which has its
    // refund code. Neither counts as an open card payment.
    EXPECT_FALSE(TdmTEF::IsPossuiTransacaoTEF(8));
    EXPECT_TRUE(dialogs.Modal().isEmpty());
}

// One row of the wait table: how the simulated terminal behaves, what may happen to the queue row
// in between, and what the form must have shown and done by the end.
struct CasoEspera {
    const char* nome;
    RoteiroTEF roteiro;
    std::function<void(int id)> entrePassos;  // runs after the terminal took the row
    QStringList mensagens;                    // every distinct text shown, in order
    TTipoMensagemTEF ultimoTipo;
    int fechou;  // -1 still polling
    bool cancelarVisivel;
};

// Each case drives the form and the simulator by hand on the test clock, so no real time passes
// and the order of polls and terminal steps is fixed. Closed cases must stop scheduling; the
// others must still be polling.
TEST_F(FilaTEF, TheWaitStepsWithTheTerminalTable) {
    RoteiroTEF vazio = RoteiroTEF::Aprova(2);
    // The approval itself is unchanged; only the text shown during processing is blank. The form
    // must then keep its earlier message, so the list goes straight from VERIFIQUE SUA MÁQUINA to
    // the countdown.
    vazio.mensagemProcessando = QString();
    // With no text from the terminal, the countdown falls back on "VERIFIQUE SUA MÁQUINA ..." and
    // not on the last text shown. Adding "..(3)" to its three dots gives the five dots expected in
    // the table.
    RoteiroTEF recusaVazia = RoteiroTEF::Recusa(QString());
    const QList<CasoEspera> casos = {
        {"approved", RoteiroTEF::Aprova(1), {},
         {"ENVIANDO PAGAMENTO ...", "VERIFIQUE SUA MÁQUINA ...", "INSIRA OU APROXIME O CARTÃO",
          "TRANSAÇÃO APROVADA..(3)", "TRANSAÇÃO APROVADA..(2)", "TRANSAÇÃO APROVADA..(1)"},
         TTipoMensagemTEF::tfmSucesso, 1, false},
        {"refused", RoteiroTEF::Recusa(QStringLiteral("SALDO INSUFICIENTE")), {},
         {"ENVIANDO PAGAMENTO ...", "VERIFIQUE SUA MÁQUINA ...", "INSIRA OU APROXIME O CARTÃO",
          "SALDO INSUFICIENTE..(3)", "SALDO INSUFICIENTE..(2)", "SALDO INSUFICIENTE..(1)"},
         TTipoMensagemTEF::tfmErro, 0, true},
        {"refused without a message", recusaVazia, {},
         {"ENVIANDO PAGAMENTO ...", "VERIFIQUE SUA MÁQUINA ...", "INSIRA OU APROXIME O CARTÃO",
          "VERIFIQUE SUA MÁQUINA .....(3)", "VERIFIQUE SUA MÁQUINA .....(2)", "VERIFIQUE SUA MÁQUINA .....(1)"},
         TTipoMensagemTEF::tfmErro, 0, true},
        {"empty processing message", vazio, {},
         {"ENVIANDO PAGAMENTO ...", "VERIFIQUE SUA MÁQUINA ...", "TRANSAÇÃO APROVADA..(3)",
          "TRANSAÇÃO APROVADA..(2)", "TRANSAÇÃO APROVADA..(1)"},
         TTipoMensagemTEF::tfmSucesso, 1, false},
        {"stays pending", RoteiroTEF::FicaPendente(), {},
         {"ENVIANDO PAGAMENTO ...", "VERIFIQUE SUA MÁQUINA ..."}, TTipoMensagemTEF::tfmInformation, -1, true},
        {"unknown status keeps polling", RoteiroTEF::Aprova(30),
         [](int id) { TestDatabase::Exec(QStringLiteral("UPDATE fila_tef SET status = 'EM_ANALISE', msg_usuario = "
                                                        "'NAO MOSTRAR' WHERE id = %1").arg(id)); },
         {"ENVIANDO PAGAMENTO ...", "VERIFIQUE SUA MÁQUINA ..."}, TTipoMensagemTEF::tfmInformation, -1, true},
    };
    for (const CasoEspera& c : casos) {
        SCOPED_TRACE(c.nome);
        // Empties the queue for each case, so no row left by the previous one can be served by
        // this case's terminal.
        TestDatabase::Truncate({"fila_tef"});
        auto t = terminal(QStringLiteral("SERIAL-A"));
        t->Roteiro(c.roteiro);
        Visao v;
        pagamento(v);
        // The same object is passed twice, once as the form holding the request and the answer and
        // once as the view being drawn on.
        TEsperaTEF e(v, v);
        e.Mostra();
        // Showing the form only schedules the sending. The insert happens in the first step, after
        // this delay.
        EXPECT_EQ(e.MsAteProximoPasso(), TEsperaTEF::AtrasoInicio);
        passo(e);  // sends
        EXPECT_EQ(v.valor, "CRÉDITO\r\n R$ 57,30");
        passo(e);  // first poll: still pending
        // Twelve rounds are enough for an answer plus the countdown, and they bound the two cases
        // that never close.
        for (int i = 0; i < 12 && v.fechou < 0; ++i) {
            t->Passo();
            // Runs once, after the terminal's first step, so the status written here replaces the
            // one the terminal set. The form must neither show msg_usuario nor close on a status
            // it does not know.
            if (i == 0 && c.entrePassos) c.entrePassos(e.IdFila());
            passo(e);
        }
        EXPECT_EQ(v.textos(), c.mensagens) << v.textos().join(QStringLiteral(" | ")).toStdString();
        ASSERT_FALSE(v.mensagens.isEmpty());
        EXPECT_EQ(v.mensagens.first().tipo, TTipoMensagemTEF::tfmInformation);
        EXPECT_EQ(v.mensagens.last().tipo, c.ultimoTipo);
        EXPECT_EQ(v.fechou, c.fechou);
        // An approval leaves the cancel button hidden, while a refusal or a request still waiting
        // leaves it visible.
        EXPECT_EQ(v.cancelarVisivel, c.cancelarVisivel);
        if (c.fechou == -1) {
            EXPECT_EQ(e.MsAteProximoPasso(), 3000);  // still polling at the interval
        } else {
            EXPECT_EQ(e.MsAteProximoPasso(), -1);  // nothing after closing
            EXPECT_EQ(v.agendas.last(), -1);
        }
        if (c.fechou == 1) {
            // The answer exists only when the form closed with OK. A caller can rely on it being
            // absent after a refusal or while the wait goes on.
            ASSERT_TRUE(v.fResposta);
            const auto& r = *v.fResposta;
            EXPECT_EQ(r.IdFila, e.IdFila());
            EXPECT_EQ(r.IdVenda, 42);
            EXPECT_EQ(r.IdFormaPagamento, 0);
            EXPECT_DOUBLE_EQ(r.ValorPago, 57.3);
            EXPECT_EQ(r.DescricaoPagamento, "CRÉDITO");
            EXPECT_EQ(r.IdContaReceber, 0);
            EXPECT_FALSE(r.PagoEmDinhero || r.PagoAntecipado || r.PagoParcelado || r.GeraFiscal);
            EXPECT_EQ(r.Bandeira, "VISA");
            EXPECT_EQ(r.Rede, "REDE TESTE");
            EXPECT_EQ(r.CodigoAutorizacao, t->CodigosAprovados().value(0));
            // The authorisation number is read from the row's nsu column, while the authorisation
            // code is the one the terminal issued.
            EXPECT_EQ(r.NumeroAutorizacao, texto(QStringLiteral("SELECT nsu FROM fila_tef WHERE id = %1").arg(e.IdFila())));
            EXPECT_FALSE(r.TransacaoId.isEmpty());
        } else {
            EXPECT_FALSE(v.fResposta);
        }
    }
    EXPECT_TRUE(dialogs.Modal().isEmpty());
}

TEST_F(FilaTEF, ThePollIntervalIsTheSetting) {
    // The setting is in seconds and the steps are in milliseconds, so 1 must give 1000. It is
    // written before the wait is created.
    TConfigIni::GravaInteger(QStringLiteral("TEF"), QStringLiteral("INTERVALO_POLLING"), 1);
    Visao v;
    pagamento(v);
    TEsperaTEF e(v, v);
    e.Mostra();
    passo(e);
    EXPECT_EQ(e.IntervaloConsulta(), 1000);
    EXPECT_EQ(e.MsAteProximoPasso(), 1000);
    // A timer that fires early waits the rest instead of polling.
    relogio->Advance(400);
    // Calls the step directly, because the helper would first move the clock to the due time. With
    // 400 of the 1000 ms gone, the form must ask for the remaining 600.
    e.Passo();
    EXPECT_EQ(v.agendas.last(), 600);
    passo(e);
    // After the remaining 600 ms the poll runs, and the next one is a full interval away again.
    EXPECT_EQ(e.MsAteProximoPasso(), 1000);
}

TEST_F(FilaTEF, AFailedInsertShowsTheTextInRedAndPollsNothing) {
    // A temporary constraint makes the insert fail inside the database: 5,000,000 is over the
    // limit of 1,000,000. Its name is then looked for in the texts, to prove that the database's
    // own message reaches the cashier.
    TestDatabase::Exec("ALTER TABLE fila_tef ADD CONSTRAINT tmp_valor_maximo CHECK (valor < 1000000)");
    // The reply is queued beforehand because the error box opens during the sending step.
    dialogs.Answer(1);
    Visao v;
    pagamento(v, 5e6);
    TEsperaTEF e(v, v);
    e.Mostra();
    passo(e);
    // Dropped before the first ASSERT, which would leave the test early on failure and keep the
    // constraint in place for the tests after it.
    TestDatabase::Exec("ALTER TABLE fila_tef DROP CONSTRAINT tmp_valor_maximo");
    ASSERT_EQ(dialogs.Modal().size(), 1);
    EXPECT_EQ(dialogs.LastTitle(), "ERRO");
    EXPECT_THAT(dialogs.LastText().toStdString(), ::testing::HasSubstr("tmp_valor_maximo"));
    EXPECT_EQ(v.mensagens.last().tipo, TTipoMensagemTEF::tfmErro);
    EXPECT_THAT(v.mensagens.last().texto.toStdString(), ::testing::HasSubstr("tmp_valor_maximo"));
    EXPECT_TRUE(v.cancelarVisivel);
    // A failed send is an end state: nothing is scheduled and no row exists. Cancelling is then
    // only a way to close the form.
    EXPECT_EQ(e.Estado(), TEsperaTEF::TEstado::Falhou);
    EXPECT_EQ(e.MsAteProximoPasso(), -1);
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM fila_tef").toInt(), 0);
    e.Cancela();
    EXPECT_EQ(v.fechou, 0);
}

TEST_F(FilaTEF, ARefundOfZeroShowsTheWordAloneAndCarriesTheCodeToRefund) {
    Visao v;
    v.fAcao = TAcaoTEF::taReembolsoExclusao;
    v.fValor = 0;
    v.fCodigoAutorizacao = QStringLiteral("AUT7");
    v.fTransacaoId = QStringLiteral("TX7");
    v.fDescricao = QStringLiteral("ESTORNO DE TRANSAÇÃO");
    TEsperaTEF e(v, v);
    e.Mostra();
    passo(e);
    // A payment shows the form of payment and the amount on two lines. With a value of zero the
    // amount is left out and only the word remains.
    EXPECT_EQ(v.valor, "ESTORNO");
    EXPECT_EQ(v.textos().value(0), "ENVIANDO ESTORNO ...");
    EXPECT_EQ(texto(QStringLiteral("SELECT tipo_transacao || '/' || codigo_autorizacao || '/' || transacao_id FROM "
                                   "fila_tef WHERE id = %1").arg(e.IdFila())),
              "ESTORNO/AUT7/TX7");
    // The terminal refuses to refund a code it never approved.
    auto t = terminal(QStringLiteral("SERIAL-A"));
    // The simulator starts after the request was sent and still finds it, since the row waits in
    // the table. The refusal then runs through the countdown down to (1) and closes the form as
    // cancelled.
    roda(e, v, t.get());
    EXPECT_EQ(v.fechou, 0);
    EXPECT_EQ(v.mensagens.last().texto.toStdString(), "TRANSAÇÃO ORIGINAL NÃO ENCONTRADA..(1)");
}

TEST_F(FilaTEF, CancellingAPendingRequestMarksItAndTheTerminalNeverServesIt) {
    auto t = terminal(QStringLiteral("SERIAL-A"));
    Visao v;
    pagamento(v);
    TEsperaTEF e(v, v);
    e.Mostra();
    passo(e);
    passo(e);
    // The row is still PENDENTE, so the cancel can change it without asking the cashier. That no
    // question was asked is checked at the end.
    e.Cancela();
    EXPECT_EQ(v.fechou, 0);
    EXPECT_FALSE(v.fResposta);
    EXPECT_EQ(texto(QStringLiteral("SELECT status || '/' || msg_usuario FROM fila_tef WHERE id = %1").arg(e.IdFila())),
              "CANCELADO/CANCELADO PELO CAIXA");
    // The terminal comes to the request afterwards: it is not taken, let alone approved.
    t->Processa();
    EXPECT_TRUE(t->CodigosAprovados().isEmpty());
    EXPECT_EQ(texto(QStringLiteral("SELECT status FROM fila_tef WHERE id = %1").arg(e.IdFila())), "CANCELADO");
    EXPECT_EQ(e.MsAteProximoPasso(), -1);
    EXPECT_TRUE(dialogs.Modal().isEmpty());
}

// Once the terminal has taken the row the station can no longer cancel it. The cashier may only
// stay or walk away, and walking away must leave the row to the terminal so that a later approval
// is still recorded.
TEST_F(FilaTEF, CancellingWhileTheTerminalProcessesAsksAndALateApprovalKeepsItsTrace) {
    auto t = terminal(QStringLiteral("SERIAL-A"));
    t->Roteiro(RoteiroTEF::Aprova(5));
    Visao v;
    pagamento(v);
    TEsperaTEF e(v, v);
    e.Mostra();
    passo(e);
    t->Passo();  // taken
    // First the cashier stays: the form keeps polling.
    dialogs.Answer(2);
    // The reply 2 keeps the form open. The row must still be PROCESSANDO, because asking the
    // question must not change it.
    e.Cancela();
    ASSERT_EQ(dialogs.Modal().size(), 1);
    EXPECT_EQ(dialogs.LastTitle(), "CONFIRMAÇÃO");
    EXPECT_THAT(dialogs.LastText().toStdString(), ::testing::HasSubstr("ainda pode ser aprovado"));
    EXPECT_EQ(v.fechou, -1);
    // Staying makes the next step due at once, so the form does not sit out an interval before
    // looking at the row again.
    EXPECT_EQ(e.MsAteProximoPasso(), 0);
    EXPECT_EQ(texto(QStringLiteral("SELECT status FROM fila_tef WHERE id = %1").arg(e.IdFila())), "PROCESSANDO");
    // Then leaves.
    dialogs.Answer(6);
    // The reply 6 closes the form with no answer, although the request is still running on the
    // terminal.
    e.Cancela();
    EXPECT_EQ(v.fechou, 0);
    EXPECT_FALSE(v.fResposta);
    // The terminal approves afterwards: the row says so, for the console to refund it.
    t->Processa();
    EXPECT_EQ(texto(QStringLiteral("SELECT status FROM fila_tef WHERE id = %1").arg(e.IdFila())), "FINALIZADO");
    EXPECT_EQ(t->CodigosAprovados().size(), 1);
}

TEST_F(FilaTEF, CancellingAnAlreadyApprovedRequestTakesThePayment) {
    auto t = terminal(QStringLiteral("SERIAL-A"));
    Visao v;
    pagamento(v, 20);
    TEsperaTEF e(v, v);
    e.Mostra();
    passo(e);
    t->Processa();  // approved before the next poll
    // The form has not polled since the approval, so the cancel itself has to find the answer in
    // the row. It then starts the countdown instead of asking or cancelling.
    e.Cancela();
    EXPECT_TRUE(dialogs.Modal().isEmpty());
    EXPECT_EQ(e.Estado(), TEsperaTEF::TEstado::Contagem);
    e.Cancela();  // an approval cannot be walked away from
    EXPECT_EQ(v.fechou, -1);
    // The row already has its answer, so no terminal is passed and only the countdown is left to
    // run.
    roda(e, v, nullptr);
    EXPECT_EQ(v.fechou, 1);
    ASSERT_TRUE(v.fResposta);
    EXPECT_DOUBLE_EQ(v.fResposta->ValorPago, 20);
}

// Here the terminal works on its own while the station cancels, so the outcome of a round is not
// fixed. Three are allowed: the payment was already approved and is taken, the terminal has the
// row and the cashier is asked, or the row is cancelled unpaid.
TEST_F(FilaTEF, CancelRacesNeverLeaveAnApprovalWithoutTrace) {
    auto t = terminal(QStringLiteral("SERIAL-A"));
    t->Inicia(1);
    int cancelados = 0, emProcesso = 0;
    for (int i = 0; i < 40; ++i) {
        Visao v;
        pagamento(v, 10 + i);
        TEsperaTEF e(v, v);
        e.Mostra();
        passo(e);
        // Each round a little later, so the cancel meets the terminal at different moments.
        QThread::usleep(static_cast<unsigned long>((i % 8) * 400));
        const int antes = dialogs.Modal().size();
        dialogs.Answer(6);
        e.Cancela();
        const bool perguntou = dialogs.Modal().size() > antes;
        // If no question came up, the queued reply is still waiting and must not answer a box in
        // the next round.
        if (!perguntou) dialogs.Clear();
        if (e.Estado() == TEsperaTEF::TEstado::Contagem) roda(e, v, nullptr);
        const QString status =
            texto(QStringLiteral("SELECT status || '/' || COALESCE(msg_usuario, '') || '/' || COALESCE(nsu, '') "
                                 "FROM fila_tef WHERE id = %1").arg(e.IdFila()));
        if (v.fechou == 1) continue;  // approved before the cancel: the payment was taken
        EXPECT_EQ(v.fechou, 0);
        if (perguntou) {
            ++emProcesso;
            // Being asked means the cancel came too late to change the row, so the station's
            // cancel text must not be on it.
            EXPECT_FALSE(status.startsWith(QStringLiteral("CANCELADO/CANCELADO PELO CAIXA"))) << status.toStdString();
        } else {
            ++cancelados;
            // The trailing slash is the empty nsu, NULL being read as an empty string: a row
            // cancelled by the station carries no payment number.
            EXPECT_EQ(status, "CANCELADO/CANCELADO PELO CAIXA/");
        }
    }
    // Stops the terminal before the closing checks, so no row changes while they are counted.
    // Errors from its own run are only seen through Erro().
    t->Para();
    EXPECT_EQ(t->Erro(), QString());
    // Every row the station cancelled stayed cancelled and unpaid.
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM fila_tef WHERE msg_usuario = 'CANCELADO PELO CAIXA' AND "
                                   "(status <> 'CANCELADO' OR nsu IS NOT NULL)").toInt(),
              0);
    // If each round had ended in an approval, the cancel checks above would never have run. At
    // least one must have reached them.
    EXPECT_GT(cancelados + emProcesso, 0);
}

TEST_F(FilaTEF, TwoStationsWithATerminalEachNeverReadEachOthersAnswers) {
    // Same computer name on purpose: two instances of the program on one machine.
    auto ta = terminal(QStringLiteral("SERIAL-A"));
    auto tb = terminal(QStringLiteral("SERIAL-B"));
    ta->Roteiro(RoteiroTEF::Aprova());
    tb->Roteiro(RoteiroTEF::Recusa(QStringLiteral("CARTÃO BLOQUEADO")));
    Visao va, vb;
    pagamento(va, 30, 1);
    pagamento(vb, 40, 2);
    TEsperaTEF ea(va, va), eb(vb, vb);
    ea.Mostra();
    eb.Mostra();
    // The serial is switched just before each form's sending step, because that step writes it to
    // the row and so decides which terminal serves it. Afterwards it stays at SERIAL-B, so the
    // first form has to find its answer by its own row and not by the current serial.
    serialEstacao(QStringLiteral("SERIAL-A"));
    passo(ea);
    serialEstacao(QStringLiteral("SERIAL-B"));
    passo(eb);
    ta->Processa();
    tb->Processa();
    // Covers the poll, the countdown and the closing for both forms. Further steps on a closed
    // form do nothing.
    for (int i = 0; i < 6; ++i) {
        passo(ea);
        passo(eb);
    }
    EXPECT_EQ(va.fechou, 1);
    ASSERT_TRUE(va.fResposta);
    EXPECT_EQ(va.fResposta->CodigoAutorizacao, ta->CodigosAprovados().value(0));
    EXPECT_EQ(va.fResposta->IdVenda, 1);
    EXPECT_EQ(vb.fechou, 0);
    EXPECT_TRUE(vb.textos().contains(QStringLiteral("CARTÃO BLOQUEADO..(3)")));
    EXPECT_FALSE(va.textos().join(QString()).contains(QStringLiteral("BLOQUEADO")));
    EXPECT_TRUE(tb->CodigosAprovados().isEmpty());
}

}  // namespace
