/*
 * Runs the cancellation of sales and of sale lines, and the pre-closing of a sale, on a test
 * database and checks the rows they leave. The fixture puts a callback in place of the
 * justification form: it notes the question, may run a hook, and returns the prepared answer. One
 * helper posts a complete closed sale, so that each reversal has something to undo. A test that
 * expects a message box queues its answer before making the call. In the status columns checked
 * here 2 means cancelled.
 */
#include "PostagemFixture.h"

#include "core/uCancelaVenda.h"
#include "core/uContaCliente.h"
#include "core/uMovimentaEstoque.h"
#include "core/uMovimentoCaixa.h"
#include "support/TestDatabase.h"

#include <QStringList>
#include <functional>

using namespace zunfo;
using namespace zunfo::test;
using Sistema::Beans::TCaixaItem;

namespace {

const QString kAlerta = QStringLiteral("ALERTA");

class CancelaVenda : public PostagemTest {
protected:
    void SetUp() override {
        // A skip in the base set-up returns from that function alone, so this one has to stop by
        // itself before it uses what the base did not prepare.
        PostagemTest::SetUp();
        if (IsSkipped()) return;
        // The callback holds a pointer to this fixture, so TearDown must take it out before the
        // object goes away.
        SetFormJustificativa([this](const QString& pergunta, bool ativa) {
            // The mark notes that the form was asked to offer the registered justifications, which
            // lets a test compare the question and that flag as one text.
            perguntas << pergunta + (ativa ? QStringLiteral(" [lista]") : QString());
            // The hook runs while the question is open, which is where another station's change
            // can slip in between the call and the answer.
            if (aoPerguntar) aoPerguntar();
            return resposta;
        });
    }
    void TearDown() override {
        SetFormJustificativa({});
        PostagemTest::TearDown();
    }

    // Changes the company settings held in memory, without going through the database.
    void controlaJustificativa(bool liga) { modulo->FDadosEmpresa.ControlaJustificativaCancelamento = liga; }
    // The file gets just the GERAL section, so a case with an empty argument runs with its
    // switches missing.
    void ini(const QByteArray& geral) { home->Write(QStringLiteral("Config.ini"), "[GERAL]\r\n" + geral + "\r\n"); }
    // Reads the sale status: in these tests 1 is closed, 2 cancelled, 8 in process and 21
    // pre-closed.
    static int situacao(int venda) {
        return TestDatabase::Scalar(QStringLiteral("SELECT sit_001 FROM venda WHERE ven_001 = %1").arg(venda)).toInt();
    }

    // A closed counter sale of customer 5: paid 30 in cash, 50 on the account (with its open
    // receivable and one instalment), 12 + 8 of store credit; its closing header; its stock.
    void vendaFechada() {
        // The customer starts with 80 of store credit; the uses of 12 and 8 below leave 60, and a
        // full reversal has to bring back 80.
        cliente(5, 0, 100, true, 80);
        caixa(1);
        // Stock starts at 100 and the movement at the end takes 4, so a complete cancellation must
        // end at 100 again.
        produto({10, "10", 1, 100, 1, 0, 2});
        venda(7, 1, 5);
        // The total matches the payments: 30 in cash, 50 on the account and 20 of store credit.
        // The note is filled beforehand to show that cancelling appends to it.
        TestDatabase::Exec("UPDATE venda SET ven_009 = 100, ven_027 = 'BALCÃO' WHERE ven_001 = 7");
        linha(7, 1, 10, 4, 100);
        TestDatabase::Exec("INSERT INTO encerravenda (enc_001, emp_001, ven_001, sit_001) VALUES (1, 1, 7, 1)");
        TCaixaItem dinheiro;
        // The entry carries the sale, the closing and the closing's item, because the
        // counter-entry is expected to repeat these links.
        dinheiro.IdCaixa = 1;
        dinheiro.IdVenda = 7;
        dinheiro.IdEncerraVenda = 1;
        dinheiro.ItemEncerraVenda = 1;
        dinheiro.IdFormaPagamento = 1;
        dinheiro.Valor = 30;
        dinheiro.TipoMovimentacao = QStringLiteral("E");
        dinheiro.ClassificacaoMovimento = QStringLiteral("V");
        doInsereCaixaItem(dinheiro);
        // The debit has the same 50 as the receivable that follows, since both stand for the part
        // of the sale left on the account.
        doLancaMovimentoContaCliente(1, 5, 7, 50, QStringLiteral("S"), QString(), QDateTime::currentDateTime(), 7,
                                     false, 0, false);
        TestDatabase::Exec("INSERT INTO creceber (id_creceber, id_empresa, id_cliente, id_venda, valor, id_situacao) "
                           "VALUES (1, 1, 5, 7, 50, 4)");
        TestDatabase::Exec("INSERT INTO creceber_parcela (id_creceber, parcela, valor, id_situacao) VALUES (1, 1, 10, 4)");
        // Two separate uses make the reversal add them up: a single movement of 20 is expected
        // back. Each use needs a movement and a change of the balance.
        for (double credito : {12.0, 8.0}) {
            doGravarMovimentoCreditoCliente(5, credito, QStringLiteral("S"), QStringLiteral("VENDA: 7"), 7, true);
            doAtualizarCreditoCliente(5, credito, QStringLiteral("-"));
        }
        Sistema::Beans::TMovimentacaoItem saida;
        saida.IdProduto = 10;
        saida.Qtde = 4;
        saida.StrTipoMovimentacao = QStringLiteral("S");
        saida.Observacao = QStringLiteral("VENDA 7");
        saida.IdVenda = 7;
        saida.IdItemVenda = QStringLiteral("1");
        saida.OrigemMovimento = Sistema::Beans::TOrigemMovimento::tomVenda;
        doMovimentaEstoque(saida);
    }

    // The defaults give both a registered justification and a typed reason; a test that wants the
    // question passes 0 and an empty text. User 9 differs from the user 7 that other rows record,
    // so the checks can tell which of them was stored.
    bool cancela(int venda = 7, int justificativa = 3, const QString& motivo = QStringLiteral("desistiu")) {
        return doCancelaVenda(venda, 9, justificativa, motivo, true, true, true);
    }

    QStringList perguntas;
    // In the prepared answer 1 confirms and 2 gives up; then come the registered justification, 0
    // for none, and the typed text.
    TRespostaJustificativa resposta;
    std::function<void()> aoPerguntar;
};

}  // namespace

TEST_F(CancelaVenda, ReversesEveryPostingOfTheClosing) {
    vendaFechada();
    // Confirms the starting point of 80 - 12 - 8, since without it a credit of 80 at the end would
    // not prove that anything came back.
    ASSERT_DOUBLE_EQ(numero("SELECT credito FROM clientes WHERE cli_001 = 5"), 60);

    ASSERT_TRUE(cancela());

    // Status, users, dates, justification and note are checked in one condition, so they must all
    // be right on the same row. The reason joins the old note after a space.
    EXPECT_EQ(contagem("venda", "ven_001 = 7 AND sit_001 = 2 AND usu_001_2 = 9 AND usu_001_3 = 9 AND "
                                "id_justificativa = 3 AND NOT online AND dat_001_2 IS NOT NULL AND "
                                "dat_001_3 IS NOT NULL AND ven_027 = 'BALCÃO desistiu'"),
              1);
    EXPECT_EQ(contagem("encerravenda", "sit_001 = 2"), 1);
    // Receivables and their open instalments cancelled (the account reversal finds none left).
    EXPECT_EQ(contagem("creceber", "id_situacao = 2 AND data_cancelamento IS NOT NULL"), 1);
    EXPECT_EQ(contagem("creceber_parcela", "id_situacao = 2"), 1);
    // The cash receipt reversed by a sale-receipt reversal.
    EXPECT_EQ(contagem("caixaitem", "item = 2 AND tipo_movimento = 'S' AND classificacao = 'E' AND valor = 30 AND "
                                    "id_venda = 7 AND id_encerravenda = 1 AND item_encerravenda = 1 AND "
                                    "sp_byteatostr(observacao) = 'Estorno do movimento 1'"),
              1);
    // Both store-credit uses come back in one movement, and only through the store credit.
    EXPECT_EQ(contagem("movimentocontacliente", "tipo_movimento = 'E' AND lancamento_manual AND valor = 20 AND "
                                                "sp_byteatostr(observacao) = 'ESTORNO DE VENDA: 7' AND id_usuario = 7"),
              1);
    // 60 plus the single return of 20; a return made twice, through the account as well, would
    // show here as 100.
    EXPECT_DOUBLE_EQ(numero("SELECT credito FROM clientes WHERE cli_001 = 5"), 80);
    // The account debit is countered, the balance is back at 0.
    EXPECT_EQ(contagem("movimentocontacliente", "tipo_movimento = 'E' AND NOT lancamento_manual AND valor = 50 AND "
                                                "sp_byteatostr(observacao) = 'Estono de venda' AND id_venda = 7"),
              1);
    EXPECT_DOUBLE_EQ(numero("SELECT saldo_atual FROM clientes WHERE cli_001 = 5"), 0);
    // The 4 sold units are back in stock.
    EXPECT_DOUBLE_EQ(numero("SELECT mat_016 FROM materiais WHERE mat_001 = 10"), 100);
    EXPECT_TRUE(dialogs.Modal().isEmpty());
}

TEST_F(CancelaVenda, ASecondCancellationIsRefusedAndReversesNothing) {
    vendaFechada();
    ASSERT_TRUE(cancela());
    // Reversals add rows and delete none, so the summed row counts of the three tables would grow
    // if a part of the cancellation ran again.
    const int movimentos = contagem("movimentoestoque") + contagem("caixaitem") + contagem("movimentocontacliente");
    const double credito = numero("SELECT credito FROM clientes WHERE cli_001 = 5");

    dialogs.Answer(6);
    EXPECT_FALSE(cancela());
    EXPECT_EQ(dialogs.LastTitle(), kAlerta);
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("A venda Nº 7 já está cancelada !"));
    EXPECT_EQ(contagem("movimentoestoque") + contagem("caixaitem") + contagem("movimentocontacliente"), movimentos);
    EXPECT_DOUBLE_EQ(numero("SELECT credito FROM clientes WHERE cli_001 = 5"), credito);
    EXPECT_DOUBLE_EQ(numero("SELECT mat_016 FROM materiais WHERE mat_001 = 10"), 100);
}

TEST_F(CancelaVenda, AStationThatCancelledMeanwhileWinsTheRace) {
    // The sale is still closed when the call starts, so the refusal can only come from reading its
    // status after the operator has answered.
    vendaFechada();
    // Another station cancels the sale while this one waits for the justification.
    aoPerguntar = [] { TestDatabase::Exec("UPDATE venda SET sit_001 = 2 WHERE ven_001 = 7"); };
    resposta = {1, 0, QStringLiteral("erro de digitação")};
    dialogs.Answer(6);

    // No justification and no text, so the form has to be asked; the hook would not run otherwise.
    EXPECT_FALSE(cancela(7, 0, QString()));
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("A venda Nº 7 já está cancelada !"));
    // Just the original cash entry is left, no stock came back and the receivable is still open:
    // this station reversed nothing on top of the other one.
    EXPECT_EQ(contagem("caixaitem"), 1);
    EXPECT_EQ(contagem("movimentoestoque", "tipo_movimento = 'E'"), 0);
    EXPECT_EQ(contagem("creceber", "id_situacao = 4"), 1);
}

TEST_F(CancelaVenda, AFailingReversalLeavesTheSaleAsItWas) {
    vendaFechada();
    const auto estoque = estoques();
    // The counter-entry is written with class E, so this constraint makes that insert fail in the
    // middle of the cancellation. NOT VALID leaves existing rows unchecked but still applies to
    // new ones.
    TestDatabase::Exec("ALTER TABLE caixaitem ADD CONSTRAINT ck_teste CHECK (classificacao <> 'E') NOT VALID");
    // The message is caught first and the constraint dropped before the checks, so that the second
    // attempt at the end meets a normal table.
    const QString erro = erroDe([this] { cancela(); });
    TestDatabase::Exec("ALTER TABLE caixaitem DROP CONSTRAINT ck_teste");

    EXPECT_TRUE(erro.startsWith(QStringLiteral("[ERRO AO ESTORNAR CAIXA ITEM] "))) << erro.toStdString();
    // The sale, its closing, the receivable, the account, the credit and the stock must all be as
    // before: the reversals succeed together or leave no trace.
    EXPECT_EQ(situacao(7), 1);
    EXPECT_EQ(contagem("encerravenda", "sit_001 = 1"), 1);
    EXPECT_EQ(contagem("creceber", "id_situacao = 4"), 1);
    EXPECT_EQ(contagem("movimentocontacliente", "tipo_movimento = 'E'"), 0);
    EXPECT_DOUBLE_EQ(numero("SELECT credito FROM clientes WHERE cli_001 = 5"), 60);
    EXPECT_EQ(estoques(), estoque);
    // And it can be cancelled afterwards.
    EXPECT_TRUE(cancela());
}

TEST_F(CancelaVenda, ACashEntryOfAClosedShiftStaysAndTheSaleIsStillCancelled) {
    vendaFechada();
    // With the cash shift closed no counter-entry is written, so the original receipt remains
    // alone, yet this does not hold back the cancellation.
    TestDatabase::Exec("UPDATE caixa SET id_situacao = 1");
    EXPECT_TRUE(cancela());
    EXPECT_EQ(contagem("caixaitem"), 1);
    EXPECT_EQ(situacao(7), 2);
}

TEST_F(CancelaVenda, JustificationRules) {
    // Each row gives the settings, the arguments and the form's answer, then the outcome: whether
    // it cancels, what was asked, the refusal shown and the note left.
    struct Caso {
        const char* nome;
        QByteArray geral;  // section GERAL of Config.ini
        bool controla;
        int justificativa;
        const char* motivo;
        TRespostaJustificativa resposta;
        bool cancela;
        QStringList perguntas;
        const char* recusa;  // text of the refusal box, empty when none
        const char* ven027;  // the note the sale keeps
    };
    const QString pergunta = QStringLiteral("Por que deseja cancelar a venda Nº 7 ?");
    // Blank text counts as no reason, so "  " leads to the question, and the answer is trimmed
    // before it joins the note. When the company controls justifications, a typed reason without a
    // registered id is refused and not asked about. With the justification switched off a fixed
    // text is stored, followed by the given reason on a new line: " caixa " is kept as "caixa".
    const std::vector<Caso> casos = {
        {"a reason without a registered one, company not controlling", "", false, 0, "troco errado", {}, true, {},
         "", "BALCÃO troco errado"},
        {"nothing given: asks", "", false, 0, "  ", {1, 0, "  cliente foi embora  "}, true, {pergunta}, "",
         "BALCÃO cliente foi embora"},
        {"nothing given, controlling: asks with the list", "", true, 0, "", {1, 4, "x"}, true,
         {pergunta + " [lista]"}, "", "BALCÃO x"},
        {"the operator gives up", "", false, 0, "", {2, 0, "ignorado"}, false, {pergunta}, "", "BALCÃO"},
        {"typed nothing", "", false, 0, "", {1, 0, "   "}, false, {pergunta},
         "É necessário digitar uma justificativa !", "BALCÃO"},
        {"controlling without a registered reason", "", true, 0, "motivo", {}, false, {},
         "É necessário selecionar uma justificativa !", "BALCÃO"},
        {"justification switched off", "DESATIVA_JUSTIFICATIVA_VENDA=1", false, 0, "", {}, true, {}, "",
         "BALCÃO CANCELAMENTO NÃO JUSTIFICADO"},
        {"switched off keeps the reason given", "DESATIVA_JUSTIFICATIVA_VENDA=1", false, 0, " caixa ", {}, true, {},
         "", "BALCÃO CANCELAMENTO NÃO JUSTIFICADO\r\ncaixa"},
        {"switched off still needs the registered reason when controlling", "DESATIVA_JUSTIFICATIVA_VENDA=1", true, 0,
         "", {}, false, {}, "É necessário selecionar uma justificativa !", "BALCÃO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one fixture, so the tables are emptied to let sale 7 be created anew.
        limpa();
        venda(7, 1);
        TestDatabase::Exec("UPDATE venda SET ven_027 = 'BALCÃO' WHERE ven_001 = 7");
        ini(c.geral);
        controlaJustificativa(c.controla);
        resposta = c.resposta;
        perguntas.clear();
        // Otherwise the last text could still be the refusal of the previous case.
        dialogs.Clear();
        if (*c.recusa) dialogs.Answer(6);

        EXPECT_EQ(doCancelaVenda(7, 9, c.justificativa, QString::fromUtf8(c.motivo), true, true, true), c.cancela);
        EXPECT_EQ(perguntas, c.perguntas);
        // For rows without a refusal this compares with an empty text, so an unexpected message
        // fails the case too.
        EXPECT_EQ(dialogs.LastText(), QString::fromUtf8(c.recusa));
        EXPECT_EQ(situacao(7), c.cancela ? 2 : 1);
        EXPECT_EQ(TestDatabase::Scalar("SELECT ven_027 FROM venda WHERE ven_001 = 7").toString(),
                  QString::fromUtf8(c.ven027));
        // The id chosen in the form must reach the sale; rows whose answer has 0 have nothing to
        // check.
        if (c.resposta.IdJustificativa)
            EXPECT_EQ(TestDatabase::Scalar("SELECT id_justificativa FROM venda").toInt(), c.resposta.IdJustificativa);
    }
}

TEST_F(CancelaVenda, ALongReasonIsCutToTheNoteInsteadOfFailing) {
    venda(7, 1);
    // The old note of 150 characters, a separator and a reason of 300 come to far more than the
    // 200 that are kept.
    TestDatabase::Exec(QStringLiteral("UPDATE venda SET ven_027 = '%1' WHERE ven_001 = 7").arg(QString(150, QLatin1Char('a'))));
    ASSERT_TRUE(cancela(7, 0, QString(300, QLatin1Char('b'))));
    EXPECT_EQ(TestDatabase::Scalar("SELECT length(ven_027) FROM venda").toInt(), 200);
}

// Sale 404 was not created, and the message must differ from the one for a sale already cancelled.
TEST_F(CancelaVenda, AnUnknownSaleIsReported) {
    dialogs.Answer(6);
    EXPECT_FALSE(cancela(404));
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("A venda Nº 404 não foi encontrada !"));
}

TEST_F(CancelaVenda, ItemCancellationCancelsTheLineOrItsWholeSplitGroup) {
    venda(7, 0);
    for (int item = 1; item <= 5; ++item) linha(7, item, 10, 1);
    TestDatabase::Exec("UPDATE vendaitem SET item_fracionado = 3 WHERE ite_001 IN (2, 3, 4)");
    resposta = {1, 0, QStringLiteral("  pediu errado ")};

    // With a split group the line number given does not matter.
    ASSERT_TRUE(doCancelaItemVenda(7, 1, 9, 3));
    EXPECT_EQ(perguntas, QStringList{QStringLiteral("Por que deseja cancelar esse Item ?")});
    EXPECT_EQ(contagem("vendaitem", "sit_001 = 2 AND ite_006 = 'pediu errado' AND id_usuario_cancelamento = 9 AND "
                                    "hora_cancelamento ~ '^[0-9]{2}:[0-9]{2}:[0-9]{2}$'"),
              3);
    EXPECT_EQ(contagem("vendaitem", "sit_001 = 4"), 2);

    ASSERT_TRUE(doCancelaItemVenda(7, 5, 9, 0));
    EXPECT_EQ(contagem("vendaitem", "sit_001 = 2 AND ite_001 = 5"), 1);

    // Nothing left to cancel: said, and nothing asked.
    perguntas.clear();
    // One answer for each of the two refused calls below.
    dialogs.Answer(6).Answer(6);
    EXPECT_FALSE(doCancelaItemVenda(7, 5, 9, 0));
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Esse item já está cancelado !"));
    EXPECT_FALSE(doCancelaItemVenda(7, 2, 9, 3));
    EXPECT_TRUE(perguntas.isEmpty());
}

TEST_F(CancelaVenda, ItemCancellationNeedsItsJustification) {
    struct Caso {
        const char* nome;
        QByteArray geral;
        bool controla;
        TRespostaJustificativa resposta;
        bool cancela;
        const char* recusa;
        const char* ite006;
    };
    // Cancelling a line uses one refusal text for both lacks, an empty reason and a missing
    // registered id. Switching the justification off skips the form and stores a fixed text, but
    // with control on there is then no registered id, so the line is refused.
    const Caso casos[] = {
        {"typed reason", "", false, {1, 0, "frio"}, true, "", "frio"},
        {"gave up", "", false, {2, 0, "frio"}, false, "", ""},
        {"empty reason", "", false, {1, 0, ""}, false, "É necessário uma justificativa !", ""},
        {"controlling without a registered reason", "", true, {1, 0, "frio"}, false,
         "É necessário uma justificativa !", ""},
        {"controlling with one", "", true, {1, 2, "frio"}, true, "", "frio"},
        {"switched off", "DESATIVA_JUSTIFICATIVA_ITEM=1", false, {}, true, "", "CANCELAMENTO NÃO JUSTIFICADO"},
        {"switched off, controlling", "DESATIVA_JUSTIFICATIVA_ITEM=1", true, {}, false,
         "É necessário uma justificativa !", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        venda(7, 0);
        linha(7, 1, 10, 1);
        ini(c.geral);
        controlaJustificativa(c.controla);
        resposta = c.resposta;
        dialogs.Clear();
        if (*c.recusa) dialogs.Answer(6);
        EXPECT_EQ(doCancelaItemVenda(7, 1, 9, 0), c.cancela);
        EXPECT_EQ(dialogs.LastText(), QString::fromUtf8(c.recusa));
        // A refused line may have no note at all; COALESCE turns that NULL into the empty text the
        // table expects.
        EXPECT_EQ(TestDatabase::Scalar("SELECT COALESCE(ite_006, '') FROM vendaitem").toString(),
                  QString::fromUtf8(c.ite006));
    }
}

TEST_F(CancelaVenda, PreClosingOnlyTouchesASaleInProcess) {
    // Sale 7 is in process, 8 is already pre-closed and 9 is in process but belongs to company 2,
    // so just the first may change.
    venda(7, 8);
    venda(8, 21);
    venda(9, 8, 0, "M", 2);  // another company's sale with the same status
    doPreFechamentoVenda(7, QStringLiteral("COMPUTADOR"));
    doPreFechamentoVenda(8, QStringLiteral("MOBILE"));
    EXPECT_EQ(contagem("venda", "ven_001 = 7 AND sit_001 = 21 AND usu_001_2 = 7 AND impressao_mobile = 'N' AND "
                                "terminal_pre_fechamento = 'COMPUTADOR' AND dat_001_2 IS NOT NULL"),
              1);
    // The terminal stays empty, which shows that a repeated pre-closing does not overwrite a sale
    // that has already moved on.
    EXPECT_EQ(contagem("venda", "ven_001 = 8 AND terminal_pre_fechamento IS NULL"), 1);
    doPreFechamentoVenda(9, QStringLiteral("COMPUTADOR"));
    // The status alone would let this sale through; it stays at 8 because the company has to match
    // as well.
    EXPECT_EQ(situacao(9), 8);
}
