// Closing (F6), reopening, cancelling and releasing from the board, and the transfer, merge
// and conversion dialogs driven through their widgets offscreen.
#include "MesasFixture.h"

#include "core/Dialog.Sistema.h"
#include "core/uCancelaVenda.h"
#include "core/uFuncoes.h"
#include "core/uServicosMenu.h"
#include "sales/uTelasVenda.h"
#include "support/TestDatabase.h"
#include "tables/forms/MesaComanda.Conversao.h"
#include "tables/forms/uAgruparComandas.h"
#include "tables/forms/uControleMesa.h"
#include "tables/forms/uControleMesaJuntarTransferir.h"
#include "tables/forms/uTelasControleMesa.h"
#include "tables/uContaMesa.h"
#include "tables/uEncerramentoMesa.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using namespace zunfo;
using namespace zunfo::mesas;
using namespace zunfo::test;

namespace {

// Exercises closing, reopening, cancelling and releasing a table or tab, and the transfer, merge
// and conversion dialogs, against a test database. Tests seed sales with SQL helpers, trigger a
// board action or click a dialog's widgets, then compare the recorded messages and the rows left
// behind. EncerramentoMesaTest prepares the session, three tables and a product;
// DialogosMovimentoTest adds five sales on top of it. Answers to modal questions are queued in
// dialogs before the action that asks them. Screens the board would open are replaced through
// static hooks, which outlive a test and are therefore emptied in TearDown.
constexpr int kSim = Dialog::Sistema::mrYes;

using Supervisor = SupervisorTeste;

// Owns the state the installed hooks read. The justification lambda captures this, so the hook
// must not stay installed longer than the fixture object, and TearDown replaces it with an empty
// one.
class EncerramentoMesaTest : public MesasTest {
protected:
    void SetUp() override {
        MesasTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, not from this
        // one. Without this check the SQL below would run with no database behind it.
        if (IsSkipped() || HasFatalFailure()) return;
        entraNoQuadro(7, QStringLiteral("ANA"));
        Projeto& s = DadosSessao();
        // The user starts with all four permissions, so a test that expects a refusal has to
        // withdraw one, as TransferDialogChecksTheAuthorisingUser does with bTransferenciaMesa.
        s.bReabrirMesaComanda = s.bCancelamentoMesa = s.bTransferenciaMesa = s.bAgruparMesa = true;
        produtoCom({11, "11"}, "mat_003 = 'SUCO'");
        // Table ids and table numbers differ: id 1 is table 5, id 2 is table 6 and id 3 is table
        // 7. Sales are seeded by id but looked up on the board by number, so code that mixes the
        // two up fails here.
        mesa(1, 5);
        mesa(2, 6);
        mesa(3, 7);
        // Removes rows left by a run that never reached TearDown. Ids 30 and 31 belong to the test
        // of the authorising user, which inserts them itself.
        TestDatabase::Exec("DELETE FROM usuarios WHERE usu_001 IN (7, 30, 31)");
        TestDatabase::Exec("INSERT INTO usuarios (usu_001, usu_002, usu_003, sit_001) VALUES (7, 'ANA', 'ANA', 4)");
        // Replaces the justification form: the question is recorded and the answer is read from
        // the member at the moment of the call. A test can therefore change justificativa after
        // SetUp and the next cancellation sees the new value.
        SetFormJustificativa([this](const QString& pergunta, bool) {
            perguntas << pergunta;
            return justificativa;
        });
        QDir().mkpath(QStringLiteral(ZUNFO_TEST_OUTPUT_DIR));
        pdf = QStringLiteral(ZUNFO_TEST_OUTPUT_DIR "/fechamento.pdf");
        // The closing test takes the existence of this file as proof that something was printed,
        // so a copy from an earlier test would let it pass wrongly.
        QFile::remove(pdf);
        TfrmControleMesaRelatorios::ArquivoPdf = pdf;
    }
    // GoogleTest calls TearDown even when SetUp returned early, so the SQL depends on the database
    // being available and the resets below must work when no hook was installed.
    void TearDown() override {
        if (TestDatabase::Available()) TestDatabase::Exec("DELETE FROM usuarios WHERE usu_001 IN (7, 30, 31)");
        TfrmControleMesaRelatorios::ArquivoPdf.clear();
        SetFormJustificativa({});
        TTelasControleMesa::CancelamentoIntegracao() = {};
        vendas::TTelasVenda::DefineTela(QStringLiteral("TfrmControleMesaFechamento"), {});
        MesasTest::TearDown();
    }
    // Creates the board without a parent, so the returned pointer is its only owner and the board
    // dies at the end of the caller's scope. In the loops below each case thus gets a fresh board
    // that loads the rows just seeded.
    static std::unique_ptr<TfrmControleMesa> abre(const char* tipo = "M") {
        auto f = std::make_unique<TfrmControleMesa>(nullptr, QString::fromLatin1(tipo));
        f->resize(1366, 768);
        f->show();
        return f;
    }
    // Takes the visible number and not the id: naMesa(7) finds the sale seeded with table id 3.
    // The check is an EXPECT because ASSERT macros need a function returning void, so on failure
    // the caller still receives a board.
    static std::unique_ptr<TfrmControleMesa> naMesa(int numero, const char* tipo = "M") {
        auto f = abre(tipo);
        EXPECT_TRUE(f->LocalizaNumero(numero));
        return f;
    }
    // Joins nine columns into one string so a single comparison also catches a column that should
    // not have changed. The order is state, surcharge, total, couvert, pre-close terminal,
    // ven_015, integration status, refusal code and ven_027. concat_ws drops nulls, which would
    // shift the later fields, so the nullable text columns are turned into '-' to hold their
    // place.
    static QString venda(int id) {
        return valor(QStringLiteral("SELECT concat_ws('|', sit_001, ven_008::float8, ven_009::float8, valor_couver::float8, "
                                    "COALESCE(terminal_pre_fechamento, '-'), ven_015, COALESCE(status_integracao, '-'), "
                                    "COALESCE(codigo_recusa, '-'), COALESCE(ven_027, '-')) FROM venda WHERE ven_001 = %1")
                         .arg(id))
            .v.toString();
    }
    QStringList perguntas;
    // The default answer confirms the justification. Setting ModalResult to 2 simulates a user who
    // gives up.
    TRespostaJustificativa justificativa{1, 0, QStringLiteral("CLIENTE FOI EMBORA")};
    QString pdf;
};

TEST_F(EncerramentoMesaTest, TextsOfTheQuestions) {
    // The number is padded to at least two digits: 7 becomes 07, while 123 stays as it is.
    EXPECT_EQ(TEncerramentoMesa::RotuloCancelamento(QStringLiteral("M"), 7), QStringLiteral("MESA 07"));
    EXPECT_EQ(TEncerramentoMesa::RotuloCancelamento(QStringLiteral("C"), 123), QStringLiteral("COMANDA 123"));
    EXPECT_EQ(TEncerramentoMesa::TextoPerguntaCancelamento(QStringLiteral("MESA 07")),
              QStringLiteral("Deseja cancelar a \"MESA 07\" ?"));
    EXPECT_EQ(TEncerramentoMesa::TextoPerguntaReabertura(QStringLiteral("C")),
              QStringLiteral("A comanda encontra-se fechada, deseja reabrir a comanda selecionada?"));
    EXPECT_EQ(TEncerramentoMesa::TextoPerguntaLiberacao(QStringLiteral("M")), QStringLiteral("Deseja liberar esta mesa?"));
}

TEST_F(EncerramentoMesaTest, ReopeningTakesTheSurchargeOffTheTotal) {
    struct Caso {
        double acrescimo, total;
        const char* depois;
    };
    // With a surcharge of 10 the total goes from 110 to 100; without one, 100 stays 100. Both rows
    // also expect the couvert of 12 and the terminal name to be cleared, and the couvert is not
    // deducted from the total.
    const Caso casos[] = {{10, 110, "8|0|100|0|-|0|-|-|-"}, {0, 100, "8|0|100|0|-|0|-|-|-"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.acrescimo);
        TestDatabase::Truncate({"venda", "vendaitem"});
        vendaMesa(10, "M", 3, 21, c.total);
        linhaCom(10, 1, 11, 2, 50);
        TestDatabase::Exec(QStringLiteral("UPDATE venda SET ven_008 = %1, valor_couver = 12, terminal_pre_fechamento = "
                                          "'MAQUININHA', usu_001_2 = 3 WHERE ven_001 = 10")
                               .arg(c.acrescimo));
        // Drops the requests of the previous case, so that Modal().first() below is the question
        // asked in this one.
        dialogs.Clear();
        dialogs.Answer(kSim);
        auto f = naMesa(7);
        f->Acao.value(QStringLiteral("acReabrirMesa"))->trigger();
        EXPECT_EQ(dialogs.Modal().first().text,
                  QStringLiteral("A mesa encontra-se fechada, deseja reabrir a mesa selecionada?"));
        EXPECT_EQ(venda(10), QString::fromLatin1(c.depois));
        // the pre-close user stays
        EXPECT_EQ(valor("SELECT usu_001_2 FROM venda WHERE ven_001 = 10").toInt(), 3);
    }
}

TEST_F(EncerramentoMesaTest, ReopeningAsksTheSupervisorWhenRequired) {
    vendaMesa(10, "M", 3, 21, 100);
    linhaCom(10, 1, 11, 2, 50);
    // Stands in for the supervisor prompt: campos collects the permission asked for and resposta
    // is the user id given back. Left at its default it refuses.
    Supervisor sup;
    auto f = naMesa(7);
    f->bExigeSenhaReaberturaMesa = true;
    dialogs.Answer(kSim);
    // The reopening question gets a yes both times, so only the supervisor's answer decides: the
    // sale first stays at 21, then goes to 8 once resposta is 3.
    f->acReabrirMesaExecute();
    EXPECT_EQ(sup.campos, QStringList{QStringLiteral("b_reabrir_mesa_comanda")});
    EXPECT_EQ(valor("SELECT sit_001 FROM venda WHERE ven_001 = 10").toInt(), 21);  // refused
    sup.resposta = 3;
    dialogs.Answer(kSim);
    f->acReabrirMesaExecute();
    EXPECT_EQ(valor("SELECT sit_001 FROM venda WHERE ven_001 = 10").toInt(), 8);
}

TEST_F(EncerramentoMesaTest, CancellingRefusedWithAdvancePaymentsExceptForIfood) {
    vendaMesa(10, "M", 3, 8, 20);
    linhaCom(10, 1, 11, 2, 10);
    // An advance of 5 on a sale of 20 is enough to block the cancellation; the amount need not
    // cover the total.
    antecipado(10, 5);
    auto f = naMesa(7);
    f->acCancelaMesaExecute();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("ALERTA: A venda não pode ser cancelada pois já recebeu pagamento !")});
    EXPECT_EQ(valor("SELECT sit_001 FROM venda WHERE ven_001 = 10").toInt(), 8);

    // Without payments: the question with the padded label, then the shared cancellation.
    TestDatabase::Exec("DELETE FROM venda_pag_antecipado");
    dialogs.Clear();
    dialogs.Answer(kSim);
    f->acCancelaMesaExecute();
    EXPECT_EQ(dialogs.Modal().first().text, QStringLiteral("Deseja cancelar a \"MESA 07\" ?"));
    // A single entry also shows that the attempt refused above never got as far as the
    // justification form.
    EXPECT_EQ(perguntas, QStringList{QStringLiteral("Por que deseja cancelar a venda Nº 10 ?")});
    EXPECT_EQ(valor("SELECT sit_001 FROM venda WHERE ven_001 = 10").toInt(), 2);
}

TEST_F(EncerramentoMesaTest, IfoodCancellationWritesItsWordOnlyAfterTheSaleWasCancelled) {
    struct Caso {
        const char* nome;
        bool motivoConfirmado;
        int justificativa;  // 1 given, 2 given up
        const char* texto;
        const char* depois;
    };
    // A completed cancellation ends at state 2 with the total still 20, plus the integration
    // status and code 503. The text kept in ven_027 is the integration's reason behind the word
    // IFOOD, not the justification "CLIENTE FOI EMBORA"; an empty reason leaves it at '-'. If
    // either window is given up the sale stays at 8 with no integration mark at all, so nothing
    // may be written before both are confirmed.
    const Caso casos[] = {
        {"cancelled with a text", true, 1, "PEDIDO DUPLICADO", "2|0|20|0|-|0|REJEITADO|503|IFOOD PEDIDO DUPLICADO"},
        {"cancelled without text", true, 1, "", "2|0|20|0|-|0|REJEITADO|503|-"},
        {"justification given up", true, 2, "X", "8|0|20|0|-|0|-|-|-"},
        {"reason window closed", false, 1, "X", "8|0|20|0|-|0|-|-|-"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TestDatabase::Truncate({"venda", "vendaitem", "venda_pag_antecipado"});
        vendaMesa(10, "C", 40, 8, 20);
        TestDatabase::Exec("UPDATE venda SET integracao = 'IFOOD' WHERE ven_001 = 10");
        linhaCom(10, 1, 11, 2, 10);
        // Pays the whole sale in advance, which would block an ordinary cancellation, so these
        // cases also prove the exception for IFOOD sales.
        antecipado(10, 20);
        justificativa.ModalResult = c.justificativa;
        QStringList codigos;
        // The lambda refers to locals of this pass, so it is installed anew in each one. The one
        // from the last pass must not be called after the loop; TearDown removes it.
        TTelasControleMesa::CancelamentoIntegracao() = [&](QWidget*, const QString& codigo)
            -> std::optional<TMotivoCancelamentoIntegracao> {
            codigos << codigo;
            if (!c.motivoConfirmado) return std::nullopt;
            return TMotivoCancelamentoIntegracao{QStringLiteral("503"), QString::fromUtf8(c.texto)};
        };
        dialogs.Clear();
        dialogs.Answer(kSim);
        auto f = naMesa(40, "C");
        f->acCancelaMesaExecute();
        // The reason window opens exactly once in each case, including the one where the
        // justification is then given up.
        EXPECT_EQ(codigos, QStringList{QStringLiteral("8")});
        EXPECT_EQ(venda(10), QString::fromUtf8(c.depois));
    }
}

TEST_F(EncerramentoMesaTest, ReleasingClearsTheFlag) {
    vendaMesa(10, "M", 3, 1, 20, 1);
    auto f = naMesa(7);
    // Fatal on purpose of order: with the action unavailable no question would appear, and reading
    // the first element of an empty list below would be undefined.
    ASSERT_TRUE(f->Acao.value(QStringLiteral("acLimparMesa"))->isEnabled());
    dialogs.Answer(kSim);
    f->Acao.value(QStringLiteral("acLimparMesa"))->trigger();
    EXPECT_EQ(dialogs.Modal().first().text, QStringLiteral("Deseja liberar esta mesa?"));
    EXPECT_EQ(valor("SELECT ven_015 FROM venda WHERE ven_001 = 10").toInt(), 0);
}

// F6 hands the sale to the table checkout, here a stand-in that records what it got.
TEST_F(EncerramentoMesaTest, ClosingPreClosesWhenRequiredAndOpensTheCheckout) {
    struct Caso {
        const char* nome;
        int situacao;
        double acrescimo;
        bool exigePre;
        bool comItens;
        const char* mensagem;      // the refusal, empty when the checkout opens
        int situacaoNoFechamento;  // the sale's state when the checkout opened
        bool imprimiu;
    };
    // An open sale with pre-close required reaches the checkout already at 21 and is printed on
    // the way. One that is already at 21 goes through without a second print, and without the
    // requirement it arrives still at 8. A surcharge on a pre-closed sale marks it as closed on
    // the card machine and is refused, as is a sale without lines.
    const Caso casos[] = {
        {"open, pre-close required", 8, 0, true, true, "", 21, true},
        {"pre-closed, pre-close required", 21, 0, true, true, "", 21, false},
        {"open, no pre-close", 8, 0, false, true, "", 8, false},
        {"pre-closed on the card machine", 21, 10, true, true,
         "ALERTA: Contas pré-fechadas na máquina só podem ser finalizadas na máquina !\r\n\r\nPara fechar no computador, "
         "reabra a conta e finalize pelo computador.",
         0, false},
        {"no lines", 8, 0, true, false, "ALERTA: Esta venda não possui itens !", 0, false},
    };
    // The printer row for this computer serves all the cases, so a missing PDF means the board did
    // not print and not that it had nowhere to print.
    TestDatabase::Exec(QStringLiteral("INSERT INTO impressoras (codigo, nome, impressora, bobina, computador) "
                                      "VALUES (0, 'CAIXA', 'CONTA', 80, '%1')")
                           .arg(NomeComputador()));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TestDatabase::Truncate({"venda", "vendaitem"});
        QFile::remove(pdf);
        vendaMesa(10, "M", 3, c.situacao, 20);
        TestDatabase::Exec(QStringLiteral("UPDATE venda SET ven_008 = %1, usu_001_2 = 7 WHERE ven_001 = 10").arg(c.acrescimo));
        if (c.comItens) linhaCom(10, 1, 11, 2, 10);
        QVariantList recebido;
        int situacaoNoFechamento = 0;
        vendas::TTelasVenda::DefineTela(QStringLiteral("TfrmControleMesaFechamento"),
                                        [&](QWidget*, const QVariantList& args) {
                                            recebido = args;
                                            situacaoNoFechamento =
                                                valor("SELECT sit_001 FROM venda WHERE ven_001 = 10").toInt();
                                            TestDatabase::Exec("UPDATE venda SET sit_001 = 1, ven_015 = 1 WHERE ven_001 = 10");
                                            return 1;
                                        });
        dialogs.Clear();
        auto f = naMesa(7);
        f->bExigePreFechamentoMesa = c.exigePre;
        f->Acao.value(QStringLiteral("acFecharMesa"))->trigger();
        // An empty literal still has its terminator, so testing the first character tells a
        // refusal case from one where the checkout opens.
        if (*c.mensagem) {
            EXPECT_EQ(textos(), QStringList{QString::fromUtf8(c.mensagem)});
            EXPECT_TRUE(recebido.isEmpty());
            continue;
        }
        EXPECT_EQ(recebido, (QVariantList{10, false}));
        EXPECT_EQ(situacaoNoFechamento, c.situacaoNoFechamento);
        EXPECT_EQ(QFile::exists(pdf), c.imprimiu);
        // the board shows the table awaiting release
        ASSERT_TRUE(f->LocalizaNumero(7));
        EXPECT_TRUE(f->Acao.value(QStringLiteral("acLimparMesa"))->isEnabled());
    }
}

// A closing says how many of the sale's items never reached the kitchen, and why when the
// station has no printer at all; printed items, or cancelled ones, say nothing.
TEST_F(EncerramentoMesaTest, ClosingWithItemsTheKitchenNeverPrintedSaysSo) {
    // Two unprinted lines give the plural text and one gives the singular. In each row the third
    // line is marked N but cancelled, so "NNN" counts 2, "SNN" counts 1 and "SSN" counts none.
    const struct {
        const char* nome;
        const char* marcas;  // ite_008 of the three lines; the third is cancelled
        bool impressora;
        const char* aviso;   // empty: nothing said
    } casos[] = {
        {"none printed, no printer", "NNN", false,
         "ALERTA: 2 itens desta mesa não foram enviados à cozinha: nenhuma impressora está configurada nesta estação."},
        {"one printed, a printer", "SNN", true, "ALERTA: 1 item desta mesa não foi enviado à cozinha."},
        {"all printed", "SSN", true, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The printers are emptied too, because the first case depends on this station having
        // none.
        TestDatabase::Truncate({"venda", "vendaitem", "impressoras"});
        if (c.impressora)
            TestDatabase::Exec(QStringLiteral("INSERT INTO impressoras (codigo, nome, impressora, bobina, computador) "
                                              "VALUES (1, 'COZINHA', 'COZINHA', 80, '%1')")
                                   .arg(NomeComputador()));
        vendaMesa(10, "M", 3, 8, 30);
        for (int i = 1; i <= 3; ++i)
            linhaCom(10, i, 11, 1, 10, QStringLiteral("ite_008 = '%1'").arg(QLatin1Char(c.marcas[i - 1])));
        TestDatabase::Exec("UPDATE vendaitem SET sit_001 = 2 WHERE ven_001 = 10 AND ite_001 = 3");
        bool abriu = false;
        // Records that the checkout was reached and changes nothing in the sale, so the messages
        // compared below come from the board alone.
        vendas::TTelasVenda::DefineTela(QStringLiteral("TfrmControleMesaFechamento"), [&](QWidget*, const QVariantList&) {
            abriu = true;
            return 0;
        });
        dialogs.Clear();
        auto f = naMesa(7);
        // With the pre-close switched off the action goes straight to the checkout, keeping the
        // pre-close print out of this test.
        f->bExigePreFechamentoMesa = false;
        f->Acao.value(QStringLiteral("acFecharMesa"))->trigger();
        EXPECT_TRUE(abriu) << "the notice does not stop the closing";
        EXPECT_EQ(textos(), *c.aviso ? QStringList{QString::fromUtf8(c.aviso)} : QStringList());
    }
}

// Typing a product on a pre-closed table asks whether to reopen it; SIM reopens it at once,
// without asking a second time. A pre-closed table's number asks its own reopening question.
TEST_F(EncerramentoMesaTest, APreClosedTableReopensFromTheNumberOrTheProductField) {
    for (const bool peloProduto : {true, false}) {
        SCOPED_TRACE(peloProduto ? "product field" : "number field");
        TestDatabase::Truncate({"venda", "vendaitem"});
        vendaMesa(10, "M", 3, 21, 20);
        linhaCom(10, 1, 11, 2, 10);
        dialogs.Clear();
        dialogs.Answer(kSim);
        auto f = naMesa(7);
        if (peloProduto) {
            f->edtProduto->setText(QStringLiteral("11"));
            f->edtProdutoExit();
        } else {
            f->edtNumero->setText(QStringLiteral("7"));
            f->edMesaKeyPress();
        }
        // The count of one is the point for the product field: a second reopening question after
        // the yes would make it two. It is fatal because the next checks read the first element.
        ASSERT_EQ(dialogs.Modal().size(), 1) << textos().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(dialogs.Modal().first().text,
                  peloProduto ? QStringLiteral("A mesa já encontra-se fechada, gostaria de reabrir ?")
                              : QStringLiteral("A mesa encontra-se fechada, deseja reabrir a mesa selecionada?"));
        EXPECT_FALSE(dialogs.Modal().first().text.contains(QStringLiteral("disponível")));
        EXPECT_EQ(valor("SELECT sit_001 FROM venda WHERE ven_001 = 10").toInt(), 8);
    }
}

// ---- the dialogs ----

class TelaFalsa : public ITelaMesaComanda {
public:
    QString TipoVendaAtual() const override { return tipo; }
    int NumeroAtual() const override { return numero; }
    // Matches the total of sale 100 as DialogosMovimentoTest seeds it: 2 x 10 + 1 x 33 = 53.
    double ValorAtual() const override { return 53; }
    void AtualizaTotalMesa(int) override {}
    // Counted so that the transfer test can require exactly one refresh for a completed transfer.
    void AtualizaTela() override { ++atualizacoes; }
    QString tipo = QStringLiteral("M");
    int numero = 5;
    int atualizacoes = 0;
};

// Seeds table 5 with 53, table 7 with 5, tab 30 with 4, tab 31 with 6 and the name JOAO, and the
// pre-closed tab 32 with 12. Table 6 stays free, so the lists of free and occupied places both
// have something to show. The expected totals and lists in the tests below depend on these rows.
class DialogosMovimentoTest : public EncerramentoMesaTest {
protected:
    void SetUp() override {
        EncerramentoMesaTest::SetUp();
        // Needed again here: the early return inside the parent's SetUp does not stop this one.
        if (IsSkipped() || HasFatalFailure()) return;
        vendaMesa(100, "M", 1, 8);
        linhaCom(100, 1, 11, 2, 10);
        linhaCom(100, 2, 11, 1, 33);
        vendaMesa(200, "M", 3, 8);
        linhaCom(200, 1, 11, 1, 5);
        vendaMesa(300, "C", 30, 8);
        linhaCom(300, 1, 11, 1, 4);
        vendaMesa(301, "C", 31, 8);
        linhaCom(301, 1, 11, 1, 6);
        // State 21 makes the dialogs differ: the transfer does not offer this tab as a
        // destination, while the merge lists it as a source.
        vendaMesa(302, "C", 32, 21);
        linhaCom(302, 1, 11, 2, 6);
        TestDatabase::Exec("UPDATE venda SET ven_027 = 'JOAO' WHERE ven_001 = 301");
        // The sales were created without a total, so the database function computes it from the
        // lines. It must run after the last line is inserted; the merge test counts on 4 and 12
        // being there.
        TestDatabase::Exec("SELECT fn_calcula_total_venda(ven_001, emp_001) FROM venda");
    }
    // Keeps the order of the combo, so comparing with a list also checks the sorting.
    static QStringList itensCombo(const QComboBox* c) {
        QStringList r;
        for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
        return r;
    }
};

TEST_F(DialogosMovimentoTest, TransferDialogMovesTheMarkedLinesAndTheirQuantities) {
    TelaFalsa tela;
    // Opens on sale 100 at table number 5. The fourth argument picks the operation: 1 is a
    // transfer, and the join further down passes 4. A last argument of 0 names no separate
    // authorising user. The dialog keeps a plain pointer to tela, which is declared first and so
    // outlives it.
    TfrmControleMesaJuntarTransferir f(nullptr, 100, 5, 1, 0);
    f.fTelaMesaComanda = &tela;
    ASSERT_TRUE(f.Carrega());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Controle de Transferência"));
    EXPECT_TRUE(f.rbLivres->isChecked());
    EXPECT_EQ(itensCombo(f.cbDestino), QStringList{QStringLiteral("MESA 6")});
    EXPECT_FALSE(f.btnSalvar->isEnabled());
    // Switching the radio button refills the combo with occupied places. The pre-closed tab 32 and
    // the origin itself are left out.
    f.rbOcupadas->setChecked(true);
    EXPECT_EQ(itensCombo(f.cbDestino),
              (QStringList{QStringLiteral("COMANDA 30"), QStringLiteral("COMANDA 31 JOAO"), QStringLiteral("MESA 7")}));
    EXPECT_EQ(f.lblOrigem->text(), QStringLiteral("MESA 5"));
    ASSERT_EQ(f.grdItens->rowCount(), 2);
    // Quantities written the Portuguese way; the value follows the quantity typed (2 x 10,00).
    EXPECT_EQ(f.grdItens->item(0, 2)->text(), QStringLiteral("2,000"));
    EXPECT_EQ(f.grdItens->item(0, 3)->text(), QStringLiteral("20,00"));
    // Each edit is rewritten with three decimals and the value follows at 10,00 a unit, so 0,5
    // gives 5,00. A dot is accepted as decimal separator as well. The last row puts back the 2,000
    // that the following checks start from.
    const struct {
        const char* digitado;
        const char* qtde;
        const char* total;
    } edicoes[] = {{"1", "1,000", "10,00"}, {"0,5", "0,500", "5,00"}, {"1.5", "1,500", "15,00"}, {"2", "2,000", "20,00"}};
    for (const auto& e : edicoes) {
        SCOPED_TRACE(e.digitado);
        f.grdItens->item(0, 2)->setText(QString::fromLatin1(e.digitado));
        EXPECT_EQ(f.grdItens->item(0, 2)->text(), QString::fromLatin1(e.qtde));
        EXPECT_EQ(f.grdItens->item(0, 3)->text(), QString::fromLatin1(e.total));
    }

    // nothing marked
    f.cbDestino->setCurrentIndex(2);
    // Choosing a destination is what enables the button. Marks and quantities are checked only
    // when it is clicked, hence the two refusals that follow.
    EXPECT_TRUE(f.btnSalvar->isEnabled());
    f.chkMarcarTodos->setChecked(false);
    f.btnSalvar->click();
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Nenhum ITEM foi selecionado !"));
    // more than the line holds
    f.grdItens->item(0, 0)->setCheckState(Qt::Checked);
    f.grdItens->item(0, 2)->setText(QStringLiteral("3"));
    f.btnSalvar->click();
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("A quantidade a transferir de \"SUCO\" deve ser maior que zero e no máximo 2,000 !"));
    // one of the two, then confirmed
    f.grdItens->item(0, 2)->setText(QStringLiteral("1,5"));
    dialogs.Clear();
    dialogs.Answer(kSim);
    f.btnSalvar->click();
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("CONFIRMAÇÃO: Deseja transferir Itens da MESA 5 para a MESA 7 ?"),
                                    QStringLiteral("MENSAGEM DO SISTEMA: Itens transferidos com sucesso !")}));
    EXPECT_EQ(f.Tag, 1);
    // This is the table id of the destination, not its number: table 7 has id 3.
    EXPECT_EQ(f.id_mesa_destino, 3);
    EXPECT_EQ(tela.atualizacoes, 1);
    EXPECT_EQ(valor("SELECT string_agg(ite_001 || ':' || ite_002::float8 || ':' || ite_005::float8, ' ' ORDER BY ite_001) "
                    "FROM vendaitem WHERE ven_001 = 200")
                  .v.toString(),
              QStringLiteral("1:1:5 2:1.5:15"));
}

TEST_F(DialogosMovimentoTest, TransferDialogChecksTheAuthorisingUser) {
    TestDatabase::Exec("INSERT INTO usuarios (usu_001, usu_002, sit_001, b_transferencia_mesa) VALUES "
                       "(30, 'CAIXA', 4, false), (31, 'GERENTE', 4, true)");
    // The permission is checked in the constructor, which throws, so no dialog exists after a
    // refusal. The session user still has the permission here, so the refusal comes from user 30,
    // the one passed in.
    EXPECT_THROW(TfrmControleMesaJuntarTransferir(nullptr, 100, 5, 1, 30), EAbort);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("ALERTA: Acesso negado para o usuário ANA!")});
    EXPECT_NO_THROW(TfrmControleMesaJuntarTransferir(nullptr, 100, 5, 1, 31));
    // With 0 as authorising user the session's own permission decides.
    DadosSessao().bTransferenciaMesa = false;
    EXPECT_THROW(TfrmControleMesaJuntarTransferir(nullptr, 100, 5, 1, 0), EAbort);
    // a join starts on the occupied places; none left, the dialog says so
    DadosSessao().bTransferenciaMesa = true;
    // Finishes the three sales a join could go to. Only the pre-closed tab 32 remains besides the
    // origin, and it does not count as a destination, so Carrega returns false.
    TestDatabase::Exec("UPDATE venda SET sit_001 = 1 WHERE ven_001 IN (200, 300, 301)");
    TfrmControleMesaJuntarTransferir j(nullptr, 100, 5, 4, 0);
    EXPECT_TRUE(j.rbOcupadas->isChecked());
    dialogs.Clear();
    EXPECT_FALSE(j.Carrega());
    EXPECT_EQ(textos(), QStringList{QStringLiteral("ALERTA: Não existem MESAS/COMANDAS disponíveis para essa ação !")});
}

TEST_F(DialogosMovimentoTest, MergeDialogSearchCountsAndMerges) {
    TfrmAgruparComandas f;
    f.setTipoVenda(QStringLiteral("C"));
    // These fields have to be set before Carrega, which builds the titles, the list and the
    // counter from them. The first is the sale's id, the second the number shown to the user.
    f.FIdVendaDestino = 300;
    f.fNumeroMesa = 30;
    f.fValorVenda = 4;
    f.Carrega();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Agrupar - Comanda(s)"));
    EXPECT_EQ(f.lblDestinoTitulo->text(), QStringLiteral("Nº Comanda"));
    // The total starts at the destination's own 4,00 although nothing is selected yet.
    EXPECT_EQ(f.lblContador->text(), QStringLiteral("Comanda(s) Selecionadas .: 00 | Total Agrupado: R$ 4,00"));
    ASSERT_EQ(f.grdComandas->rowCount(), 2);  // 31 and the pre-closed 32
    EXPECT_EQ(f.grdComandas->item(1, 1)->text(), QStringLiteral("COMANDA 32"));
    EXPECT_EQ(f.grdComandas->item(0, 3)->text(), QStringLiteral("JOAO"));

    struct Busca {
        const char* numero;
        const char* mensagem;  // empty: toggles the row
    };
    // "030" is read as the number 30 and so is recognised as the destination itself. Only "32"
    // finds a row, and it selects it without a message.
    const Busca buscas[] = {{"030", "OPERAÇÃO NÃO PERMITIDA: Essa Comanda/Mesa \"30\" é o destino do agrupamento."},
                            {"99", "AVISO: Comanda/Mesa \"99\" não encontrada !"},
                            {"32", ""}};
    for (const Busca& b : buscas) {
        dialogs.Clear();
        f.edtProcurar->setText(QString::fromLatin1(b.numero));
        f.edtProcurarEnter();
        EXPECT_EQ(textos(), *b.mensagem ? QStringList{QString::fromUtf8(b.mensagem)} : QStringList{});
        // The field is emptied after a refusal as well as after a hit, ready for the next number.
        EXPECT_TRUE(f.edtProcurar->text().isEmpty());
    }
    // The destination's 4 plus the 12 of tab 32; only the added tab is counted.
    EXPECT_EQ(f.lblContador->text(), QStringLiteral("Comanda(s) Selecionadas .: 01 | Total Agrupado: R$ 16,00"));
    EXPECT_EQ(f.lblValorTotal->text(), QStringLiteral("R$ 16,00"));
    EXPECT_EQ(f.mmSelecionadas->toPlainText(), QStringLiteral("Comanda 32"));
    dialogs.Clear();
    dialogs.Answer(kSim);
    f.btnSalvar->click();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("CONFIRMAÇÃO: Deseja Agrupar as Comanda(s) Selecionadas ?")});
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // The merged tab ends as cancelled with a note naming its destination, and its amount is now
    // part of sale 300.
    EXPECT_EQ(valor("SELECT sit_001 || ' ' || ven_027 FROM venda WHERE ven_001 = 302").v.toString(),
              QStringLiteral("2 Transferido para Comanda(s)30"));
    EXPECT_NEAR(numero("SELECT ven_009 FROM venda WHERE ven_001 = 300"), 16, 0.001);
}

TEST_F(DialogosMovimentoTest, MergeListOfTablesShowsTheirNumbers) {
    TfrmAgruparComandas f;
    f.setTipoVenda(QStringLiteral("M"));
    f.FIdVendaDestino = 200;
    f.fNumeroMesa = 7;
    f.Carrega();
    // Table 6 has no sale, table 7 is the destination and tabs are not listed for tables, which
    // leaves table 5 alone.
    ASSERT_EQ(f.grdComandas->rowCount(), 1);
    EXPECT_EQ(f.grdComandas->item(0, 1)->text(), QStringLiteral("MESA 5"));  // table id 1
    f.edtProcurar->setText(QStringLiteral("5"));
    f.edtProcurarEnter();
    EXPECT_EQ(f.mmSelecionadas->toPlainText(), QStringLiteral("Mesa 5"));
    dialogs.Clear();
    // A refused confirmation must leave the source sale open even though its row is selected.
    dialogs.Answer(2);
    f.btnSalvar->click();
    EXPECT_EQ(valor("SELECT sit_001 FROM venda WHERE ven_001 = 100").toInt(), 8);
}

TEST_F(DialogosMovimentoTest, ConversionDialogListsTablesAndConverts) {
    TfrmConverterComandaMesa f(nullptr);
    f.fNumeroComanda = 30;
    f.fNumeroVenda = 300;
    f.Carrega();
    EXPECT_EQ(f.lblComanda->text(), QStringLiteral("30"));
    EXPECT_EQ(itensCombo(f.cbMesas), QStringList{QStringLiteral("6 - MESA 6 [LIVRE]")});
    // The only free table is listed but not preselected, so confirming straight away is refused.
    f.btnConfirmar->click();
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Nenhuma MESA foi selecionada !"));
    f.chkListarTodas->setChecked(true);
    EXPECT_EQ(itensCombo(f.cbMesas), (QStringList{QStringLiteral("5 - MESA 5 [OCUPADA]"), QStringLiteral("6 - MESA 6 [LIVRE]"),
                                                 QStringLiteral("7 - MESA 7 [OCUPADA]")}));
    // Index 2 is table 7, which already has sale 200. An occupied table is a valid target once all
    // tables are listed.
    f.cbMesas->setCurrentIndex(2);
    dialogs.Clear();
    dialogs.Answer(kSim);
    f.btnConfirmar->click();
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("CONFIRMAÇÃO: Deseja converter a COMANDA 30 para 7 - MESA 7 [OCUPADA] ?"),
                                    QStringLiteral("MENSAGEM DO SISTEMA: Conversão finalizada com sucesso !")}));
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(valor("SELECT sit_001 || ' ' || ven_027 FROM venda WHERE ven_001 = 300").v.toString(),
              QStringLiteral("2 * Transferido para Mesa 7"));
}

// The board opens the dialogs on its current tile and follows the destination.
TEST_F(DialogosMovimentoTest, BoardTransferSelectsTheDestination) {
    auto f = naMesa(5);
    // Takes the place of showing the dialog modally and receives the one the board has built. It
    // must be installed before the action is triggered. An ASSERT in here leaves only the lambda,
    // so the checks after the trigger still run.
    f->ExibeMovimento = [&](QDialog& d) {
        auto* t = qobject_cast<TfrmControleMesaJuntarTransferir*>(&d);
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(t->Carrega());
        // The dialog starts on the free places, where table 6 is the only entry.
        t->cbDestino->setCurrentIndex(0);
        dialogs.Answer(kSim);
        t->btnSalvar->click();
    };
    f->Acao.value(QStringLiteral("acTranferenciaMesa"))->trigger();
    EXPECT_EQ(f->edtNumero->text(), QStringLiteral("6"));
    // Table 6 was free before, so finding it current and occupied shows that the board both
    // reloaded its tiles and moved to the destination.
    ASSERT_NE(f->Atual(), nullptr);
    EXPECT_EQ(f->Atual()->nro_mesa, 6);
    EXPECT_EQ(f->Atual()->Status(), TStatusVenda::svOcupada);
}

}  // namespace
