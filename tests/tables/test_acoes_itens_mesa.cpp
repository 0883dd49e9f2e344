// What the board does with stored lines: the item history text, product vouchers, the quick
// cancel with fraction groups and the checks before the item-actions dialog.
#include "MesasFixture.h"

#include "core/Dialog.Sistema.h"
#include "core/uConfigIni.h"
#include "core/uConfiguracaoXML.h"
#include "core/uServicosMenu.h"
#include "platform/report/uRelatorio.h"
#include "sales/forms/uControleMesaItensAcoes.h"
#include "support/FakeClock.h"
#include "support/TestDatabase.h"
#include "tables/forms/Sistema.LogPedidoMesaComanda.h"
#include "tables/forms/uControleMesa.h"
#include "tables/uAcoesItensMesa.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

using namespace zunfo;
using namespace zunfo::mesas;
using namespace zunfo::test;

namespace {

// Runs the actions on a sale's stored lines, partly through TAcoesItensMesa and partly through the
// board, and compares texts, dialogs and database rows. SetUp seeds users, two products and sale
// 700, and each test adds the lines it needs. Lines belong in the database before quadro() opens
// the board and selects the tile, because later ones appear only after AtualizaTela. Dialog
// answers are queued before the action that uses them, in the order the questions come. Hooks on
// the board take the place of showing dialogs and printing. The two switches the tests change are
// set back to false in TearDown.
class AcoesItensMesaTest : public MesasTest {
protected:
    void SetUp() override {
        MesasTest::SetUp();
        // A skip or fatal failure in the base only leaves the base method, so it must be tested
        // here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // User 4 is the acting user, which is why cancellations without a supervisor are stored
        // with a 4.
        entraNoQuadro(4, QStringLiteral("ANA"));
        // The history prints these names beside the ids 7 and 8. The conflict clause allows for
        // users that already exist and overwrites just the name.
        TestDatabase::Exec("INSERT INTO usuarios (usu_001, usu_002, usu_003) VALUES (7, 'GARCOM', 'JOAO'), "
                           "(8, 'GERENTE', 'MARIA') ON CONFLICT (usu_001) DO UPDATE SET usu_003 = EXCLUDED.usu_003");
        produtoCom({11, "11"}, "mat_003 = 'SUCO'");
        produtoCom({12, "12"}, "mat_003 = 'PIZZA'");
        mesa(1, 5);
        vendaMesa(700, "M", 1, 8, 40);
        // With this set, the cancel tests get by with the answers they queue: one confirmation,
        // and a second one for a group.
        TConfigIni::GravaBoolean(QStringLiteral("GERAL"), QStringLiteral("DESATIVA_JUSTIFICATIVA_ITEM"), true);
    }
    void TearDown() override {
        TConfigIni::GravaBoolean(QStringLiteral("GERAL"), QStringLiteral("DESATIVA_JUSTIFICATIVA_ITEM"), false);
        GravaBooleanXML(QStringLiteral("CKEXIGIRSENHACANCELAMENTOITENS"), false, TServicosMenu::ArquivoCFG());
        MesasTest::TearDown();
    }
    static QString situacoes(int venda) {
        return valor(QStringLiteral("SELECT string_agg(ite_001 || ':' || sit_001 || ':' || "
                                    "COALESCE(id_usuario_cancelamento, 0), ' ' ORDER BY ite_001) FROM vendaitem "
                                    "WHERE ven_001 = %1")
                         .arg(venda))
            .v.toString();
    }
    // Selecting the first tile loads the lines of its sale, so Itens() and the grid can be used as
    // soon as this returns.
    std::unique_ptr<TfrmControleMesa> quadro() {
        auto f = std::make_unique<TfrmControleMesa>(nullptr, QStringLiteral("M"));
        f->resize(1366, 768);
        f->show();
        f->SelecionaTile(0);
        return f;
    }
};

TEST_F(AcoesItensMesaTest, HistoricoDosItensComCanceladosEPromocao) {
    linhaCom(700, 1, 11, 2, 8,
             "gar_001 = 7, ite_006 = 'SEM GELO', tamanho = 'G', ite_013 = 3, origem_pedido = 'D', "
             "data_cadastro = '2026-03-01 12:30:00', id_promocao = 5, valor_sem_promocao = 10");
    // The amounts agree with each other: 0.5 x 17 is 8.50, plus 1.00 and minus 0.50 gives the 9.00
    // held in ite_005.
    linhaCom(700, 2, 12, 0.5, 17,
             "sit_001 = 2, id_usuario_cancelamento = 8, hora_cancelamento = '12:45:10', origem_pedido = 'M', "
             "item_fracionado = 1, desconto = 0.5, acrescimo = 1, ite_005 = 9, data_cadastro = '2026-03-01 12:31:00', "
             "ite_013 = 0");
    // State 3 reads CANCELADO like state 2, but with no cancelling user or time the cancellation
    // block is left out. The NULL origin must print as an empty value after its label.
    linhaCom(700, 3, 11, 1, 8, "sit_001 = 3, data_cadastro = '2026-03-01 12:32:00', origem_pedido = NULL");
    const QString texto = TAcoesItensMesa::TextoLogPedido(700, QStringLiteral("MESA 5"),
                                                          QDateTime(QDate(2026, 3, 1), QTime(12, 0, 5)));
    const QString regua(41, QLatin1Char('-'));
    const QString r4 = QStringLiteral("    ") + regua;
    // The text is fixed line by line, blank lines included. Quantities show three decimals and
    // amounts two, with a comma. The block of totals closes each item, and one indented rule ends
    // the whole text.
    const QStringList esperado = {
        QString(), "Venda        : #700", "Identificação: MESA 5", "Abertura     : 01/03/2026 12:00:05", regua, QString(),
        "  ITEM #1", "    2,000x - SUCO", QString(), "    Detalhes", r4,
        "    -> Id do Item........: #1", "    -> Status do Item....: ATIVO",
        "    -> Data/Hora Pedido..: 01/03/2026 12:30:00", "    -> Responsável.......: 7 - JOAO",
        "    -> Observações.......: SEM GELO", "    -> Tamanho...........: G", "    -> Fracionamento.....: ",
        "    -> Id Produto........: #11", "    -> Código do Produto.: #11", "    -> Origem do Pedido..: COMPUTADOR",
        "    -> Impressora........: 3", QString(), "    Detalhes Promoção", r4, "    -> Id Promoção.......: #5",
        "    -> Valor sem Promoção: 10,00", QString(), "    Totalizadores do Item", r4,
        "    -> Valor Unitário....: 8,00", "    -> Valor Acréscimo...: 0,00", "    -> Valor Desconto....: 0,00",
        "    -> Valor Total.......: 16,00", QString(), QString(),
        "  ITEM #2", "    0,500x - PIZZA", QString(), "    Detalhes", r4,
        "    -> Id do Item........: #2", "    -> Status do Item....: CANCELADO",
        "    -> Data/Hora Pedido..: 01/03/2026 12:31:00", "    -> Responsável.......: 7 - JOAO",
        "    -> Observações.......: ", "    -> Tamanho...........: ", "    -> Fracionamento.....: 1",
        "    -> Id Produto........: #12", "    -> Código do Produto.: #12", "    -> Origem do Pedido..: MOBILE",
        "    -> Impressora........: 0", QString(), "    Detalhes do Cancelamento", r4,
        "    -> Responsável Canc..: 8 - MARIA", "    -> Hora Canc.........: 12:45:10", QString(),
        "    Totalizadores do Item", r4, "    -> Valor Unitário....: 17,00", "    -> Valor Acréscimo...: 1,00",
        "    -> Valor Desconto....: 0,50", "    -> Valor Total.......: 9,00", QString(), QString(),
        "  ITEM #3", "    1,000x - SUCO", QString(), "    Detalhes", r4,
        "    -> Id do Item........: #3", "    -> Status do Item....: CANCELADO",
        "    -> Data/Hora Pedido..: 01/03/2026 12:32:00", "    -> Responsável.......: 7 - JOAO",
        "    -> Observações.......: ", "    -> Tamanho...........: ", "    -> Fracionamento.....: ",
        "    -> Id Produto........: #11", "    -> Código do Produto.: #11", "    -> Origem do Pedido..: ",
        "    -> Impressora........: 0", QString(), "    Totalizadores do Item", r4,
        "    -> Valor Unitário....: 8,00", "    -> Valor Acréscimo...: 0,00", "    -> Valor Desconto....: 0,00",
        "    -> Valor Total.......: 8,00", QString(), QString(), QStringLiteral("  ") + regua};
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    for (int i = 0; i < qMax(linhas.size(), esperado.size()); ++i)
        EXPECT_EQ(linhas.value(i), esperado.value(i)) << "linha " << i;

    // A sale without lines: the header and the notice only.
    vendaMesa(701, "M", 1, 8);
    // The time is given without seconds and must still print as 09:05:00. Here the notice ends the
    // text, with no closing rule after it.
    EXPECT_EQ(TAcoesItensMesa::TextoLogPedido(701, QStringLiteral("MESA 5"), QDateTime(QDate(2026, 3, 1), QTime(9, 5))),
              QStringList({QString(), "Venda        : #701", "Identificação: MESA 5",
                           "Abertura     : 01/03/2026 09:05:00", regua, QString(), "Não existem itens lançados !"})
                  .join(QLatin1Char('\n')));
}

// Each whole unit gives one voucher and a remaining fraction one more, but only from a quantity of
// 1 upwards. So 2.5 prints 1, 1 and the half, three in all, while 0.5 prints none and raises the
// alert.
TEST_F(AcoesItensMesaTest, UmValePorUnidadeInteiraEUmPelaFracao) {
    // The session's trade name is printed on the voucher and is looked for in the PDF text below.
    DadosSessao().sEmpFantasia = QStringLiteral("CANTINA DA ANA");
    struct Caso {
        double qtde;
        int vales;
    } casos[] = {{2.5, 3}, {1, 1}, {3, 3}, {1.25, 2}, {0.5, 0}, {0, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.qtde);
        // A new clock for each case starts with an empty list of pauses, so the counts do not add
        // up across cases.
        FakeClock relogio;
        dialogs.Clear();
        QStringList produtos;
        // The callback takes the place of the printer and is called once for each voucher; the
        // returned count must agree with it.
        const int n = TAcoesItensMesa::doImprimeValeProduto(c.qtde, QStringLiteral("SUCO (G)"), [&](Relatorio::TRelatorio& r) {
            EXPECT_EQ(r.TamanhoPaginaMm(0), QSizeF(80, 448));
            produtos << QString::number(r.Paginas());
        });
        EXPECT_EQ(n, c.vales);
        EXPECT_EQ(produtos.size(), c.vales);
        // There is a pause of 100 ms for every voucher, the last included: 2.5 gives three pauses,
        // and a refused quantity gives none.
        EXPECT_EQ(relogio.Sleeps(), QList<int>(c.vales, 100));
        if (c.vales == 0) {
            EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("ALERTA"));
            EXPECT_EQ(dialogs.LastText(), QStringLiteral("Somente itens com quantidade maior ou igual 1 !"));
        }
    }
    // What a voucher reads.
    const QString pdf = QStringLiteral(ZUNFO_TEST_OUTPUT_DIR "/vale-produto.pdf");
    QDir().mkpath(QFileInfo(pdf).path());
    // The clock is fixed because the voucher prints the current date and time, expected as
    // 02/05/2026 20:15:30.
    FakeClock relogio{QDateTime(QDate(2026, 5, 2), QTime(20, 15, 30))};
    TAcoesItensMesa::doImprimeValeProduto(1, QStringLiteral("SUCO (G)"), [&](Relatorio::TRelatorio& r) { r.ExportarPdf(pdf); });
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished(20000);
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* t : {"CANTINA DA ANA", "1,000 - SUCO (G)", "02/05/2026 20:15:30"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
}

TEST_F(AcoesItensMesaTest, CancelamentoRapidoDeUmGrupoFracionado) {
    linhaCom(700, 1, 11, 1, 8);
    linhaCom(700, 2, 12, 0.5, 30, "item_fracionado = 2");
    linhaCom(700, 3, 12, 0.5, 34, "item_fracionado = 2");
    auto f = quadro();
    ASSERT_EQ(f->Itens().size(), 3);
    // Six columns put the line's X at index 5, the cell clicked at the end of this test.
    ASSERT_EQ(f->grdItens->columnCount(), 6);
    // No to the group question leaves every line.
    dialogs.Answer(Dialog::Sistema::mrYes).Answer(Dialog::Sistema::mrCancel);
    f->acCancelaItemRapidoExecute(1);
    EXPECT_TRUE(dialogs.LastText().startsWith(QStringLiteral("Este item faz parte de uma composição (item fracionado)")));
    EXPECT_EQ(situacoes(700), QStringLiteral("1:4:0 2:4:0 3:4:0"));
    // Giving up halfway must still leave the board's refresh timer running.
    EXPECT_TRUE(f->tmrAtualizaGrid->isActive());
    // Yes cancels the whole group; the board's total follows.
    dialogs.Answer(Dialog::Sistema::mrYes).Answer(Dialog::Sistema::mrYes);
    f->acCancelaItemRapidoExecute(1);
    // One row was chosen, yet both halves change to state 2 with user 4 as canceller.
    EXPECT_EQ(situacoes(700), QStringLiteral("1:4:0 2:2:4 3:2:4"));
    EXPECT_EQ(f->Itens().size(), 1);
    EXPECT_DOUBLE_EQ(valor("SELECT ven_009::float8 FROM venda WHERE ven_001 = 700").toDouble(), 8);

    // With the table's switch on the supervisor check decides, and becomes the acting user.
    GravaBooleanXML(QStringLiteral("CKEXIGIRSENHACANCELAMENTOITENS"), true, TServicosMenu::ArquivoCFG());
    // Until resposta is set this supervisor refuses, and campos records which permission was asked
    // for.
    SupervisorTeste supervisor;
    dialogs.Answer(Dialog::Sistema::mrYes);
    f->acCancelaItemRapidoExecute(0);
    EXPECT_EQ(supervisor.campos, QStringList{QStringLiteral("b_cancelamento_mesa")});
    EXPECT_EQ(situacoes(700), QStringLiteral("1:4:0 2:2:4 3:2:4"));
    supervisor.resposta = 8;
    dialogs.Answer(Dialog::Sistema::mrYes);
    Q_EMIT f->grdItens->cellClicked(0, 5);  // the line's "X"
    EXPECT_EQ(situacoes(700), QStringLiteral("1:2:8 2:2:4 3:2:4"));
}

// Each action is tried first on an empty sale, where it must stop at the alert, and then with one
// line, where it must open the dialog in its own mode.
TEST_F(AcoesItensMesaTest, AcoesPedemItensEAbremODialogoNoModo) {
    auto f = quadro();
    struct Caso {
        const char* acao;
        int modo;
    } casos[] = {{"acCancelaItem", 3}, {"acDescontoItem", 2}, {"acObservacaoItem", 1}, {"acOpcionaisItem", 4}};
    QList<int> modos;
    // Called with the dialog already prepared, so sale, acting user and mode can be read without
    // showing it.
    f->ExibeItensAcoes = [&](vendas::TfrmControleMesaItensAcoes& d) {
        modos << d.Acoes().gModoTela();
        EXPECT_EQ(d.Acoes().id_venda(), 700);
        EXPECT_EQ(d.Acoes().id_usuario_acao(), 4);
        EXPECT_FALSE(d.FIsDescontoAutorizado);
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.acao);
        dialogs.Clear();
        // QAction::trigger does nothing on a disabled action, and the test would then see no alert
        // at all.
        f->Acao.value(QString::fromLatin1(c.acao))->setEnabled(true);
        f->Acao.value(QString::fromLatin1(c.acao))->trigger();
        EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("ALERTA"));
        EXPECT_EQ(dialogs.LastText(), QStringLiteral("Esta venda não possui itens !"));
    }
    EXPECT_TRUE(modos.isEmpty());
    linhaCom(700, 1, 11, 1, 8);
    // The line was inserted behind the open board, which still holds an empty list until it
    // reloads.
    f->AtualizaTela();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.acao);
        f->Acao.value(QString::fromLatin1(c.acao))->trigger();
        // On an empty list value(-1) gives 0, which is none of the four modes, so a dialog that
        // did not open fails here without a crash.
        EXPECT_EQ(modos.value(modos.size() - 1), c.modo);
    }
    // Four in total means each action opened the dialog exactly once.
    EXPECT_EQ(modos.size(), 4);
}

TEST_F(AcoesItensMesaTest, ValeELogPeloQuadro) {
    linhaCom(700, 1, 11, 2.5, 8);
    auto f = quadro();
    // The voucher is printed for the grid's current row, so one has to be chosen before the action
    // is triggered.
    f->grdItens->setCurrentCell(0, 1);
    // Keeps the pauses between vouchers from really waiting.
    FakeClock relogio;
    int vales = 0;
    f->ImprimeVale = [&](Relatorio::TRelatorio&) { ++vales; };
    f->Acao.value(QStringLiteral("acImprimirValeProduto"))->setEnabled(true);
    f->Acao.value(QStringLiteral("acImprimirValeProduto"))->trigger();
    EXPECT_EQ(vales, 3);  // two units and the half

    QString texto;
    // The hook receives the history window before its text is filled, so it calls Carrega itself
    // and only then reads the memo.
    f->ExibeLogPedido = [&](Sistema::LogPedidoMesaComanda::TfrmLogPedido& l) {
        EXPECT_EQ(l.FVenda, 700);
        EXPECT_EQ(l.FIdentificacao, f->Atual()->descricao_mesa);
        EXPECT_EQ(l.FAbertura, f->Atual()->data_abertura);
        l.Carrega();
        texto = l.mmLog->toPlainText();
        EXPECT_EQ(l.btnFechar->text(), QStringLiteral("Fechar [ ESC ]"));
    };
    f->acLogPedidoExecute();
    EXPECT_TRUE(texto.contains(QStringLiteral("    2,500x - SUCO"))) << texto.toStdString();
}

TEST_F(AcoesItensMesaTest, TicketDoCancelamentoSoQuandoCancelou) {
    linhaCom(700, 1, 11, 1, 8);
    linhaCom(700, 2, 12, 1, 30);
    auto f = quadro();
    f->bImprimeCupomItemCancelado = true;
    // No ticket is really printed here, so the attempt is recognised by the dialog about the
    // code's printer. It searches every request since the last Clear, which is why each part of
    // the test clears the dialogs first.
    auto ticketPedido = [&] {
        for (const auto& r : dialogs.Requests())
            if (r.text.startsWith(QStringLiteral("Impressora do código"))) return true;
        return false;
    };
    // Another station cancelled line 2 meanwhile: nothing is cancelled here and no ticket is asked.
    TestDatabase::Exec("UPDATE vendaitem SET sit_001 = 2 WHERE ven_001 = 700 AND ite_001 = 2");
    dialogs.Clear();
    dialogs.Answer(Dialog::Sistema::mrYes);
    f->acCancelaItemRapidoExecute(1);
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Esse item já está cancelado !")) << dialogs.LastText().toStdString();
    EXPECT_FALSE(ticketPedido());
    // A cancellation that went through prints its ticket (here: no printer of the code at this station).
    dialogs.Clear();
    dialogs.Answer(Dialog::Sistema::mrYes);
    f->acCancelaItemRapidoExecute(0);
    EXPECT_EQ(situacoes(700), QStringLiteral("1:2:4 2:2:0"));
    EXPECT_TRUE(ticketPedido());
}

}  // namespace
