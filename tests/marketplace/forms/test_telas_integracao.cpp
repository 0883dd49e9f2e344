// The marketplace operator screens as widgets: the reason picker, the consumer cancellation
// screen, the errors alarm, the pauses, the payment codes and the chart.
#include "ConectorPausasGravador.h"
#include "TelasIntegracaoTeste.h"

#include "core/uCancelaVenda.h"
#include "core/uConfigIni.h"
#include "marketplace/forms/uCancelamentoSolicitadoConsumidor.h"
#include "marketplace/forms/uFormaPagamentoIntegracao.h"
#include "marketplace/forms/uGraficoIntegracao.h"
#include "marketplace/forms/uIntegracaoErro.h"
#include "marketplace/forms/uPausaProgramada.h"
#include "marketplace/forms/uSolicitacaoCancelamentoIntegracao.h"
#include "marketplace/uCampainhaIntegracao.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>

using namespace zunfo;
using namespace zunfo::integracao;
using namespace zunfo::test;

namespace {

// Fixture for the operator screens. It seeds the cancellation reasons on top of the shared setup,
// and its teardown removes the hook and the constraints that single tests use to force failures.
class TelasIntegracao : public TelasIntegracaoTeste {
protected:
    void SetUp() override {
        TelasIntegracaoTeste::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so this one
        // has to stop by itself before it runs any SQL.
        if (IsSkipped() || HasFatalFailure()) return;
        // The rows are in neither code nor description order, so a sorted list shows that the
        // screen did the sorting. 501 and 801 share a description and can be told apart by code
        // alone.
        exec(QStringLiteral("INSERT INTO integracao_motivo_cancelamento (codigo, descricao) VALUES "
                            "('501', 'PROBLEMAS DE SISTEMA'), ('803', 'ITEM INDISPONÍVEL'), "
                            "('809', 'DIFICULDADES INTERNAS DO RESTAURANTE'), ('801', 'PROBLEMAS DE SISTEMA'), "
                            "('804', 'RESTAURANTE SEM MOTOBOY')"));
    }
    void TearDown() override {
        // A test may have installed a lambda that refers to one of its local variables, so the
        // hook is emptied after each test.
        SetFormJustificativa({});
        if (TestDatabase::Available()) {
            // TearDown also runs after a test that stopped halfway, so a constraint left behind is
            // removed here. IF EXISTS covers the tests that never added one.
            exec(QStringLiteral("ALTER TABLE venda DROP CONSTRAINT IF EXISTS ck_teste_falha"));
            exec(QStringLiteral("ALTER TABLE integracao_erro DROP CONSTRAINT IF EXISTS ck_teste_falha"));
        }
        TelasIntegracaoTeste::TearDown();
    }
    void alertaSonoro(int v) {
        TConfigIni::GravaInteger(QStringLiteral("INTEGRACAO_DELIVERY"), QStringLiteral("EMITE_ALERTA_SONORO"), v);
    }
};

// Turns the radio buttons into "code=description" strings in display order, so one comparison
// checks codes, texts and sorting together.
QStringList legendas(const TfrmSolicitacaoCancelamentoIntegracao& f) {
    QStringList r;
    for (QRadioButton* b : f.Itens()) r << b->property("valor").toString() + '=' + b->text();
    return r;
}

}  // namespace

TEST_F(TelasIntegracao, PickerListsThePrefixsReasonsAndShowsCancelOnlyWithReasonAndText) {
    TfrmSolicitacaoCancelamentoIntegracao f;
    // The code prefix is set after construction and before show(), so the list has to be built for
    // the value it holds by then.
    f.fCodigo = QStringLiteral("8");
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Solicitação de Cancelamento Pedido via IFOOD"));
    // Sorted by description, which leaves the codes out of order: 809, 803, 801, 804. Reason 501
    // is absent because it does not start with 8.
    EXPECT_EQ(legendas(f), (QStringList{QStringLiteral("809=DIFICULDADES INTERNAS DO RESTAURANTE"),
                                        QStringLiteral("803=ITEM INDISPONÍVEL"), QStringLiteral("801=PROBLEMAS DE SISTEMA"),
                                        QStringLiteral("804=RESTAURANTE SEM MOTOBOY")}));
    EXPECT_EQ(f.edtMotivo->placeholderText(), QStringLiteral("Digite aqui o motivo ..."));
    // Three columns: the fourth reason starts the second row.
    auto* grade = qobject_cast<QGridLayout*>(f.rgRadioMotivo->layout());
    ASSERT_NE(grade, nullptr);
    // Returns the grid cell as x = column and y = row. Index 2 therefore gives (2, 0), and index 3
    // wraps to (0, 1). The two span values are required by the Qt call and ignored.
    const auto posicao = [grade](QWidget* w) -> QPoint {
        int linha = -1, coluna = -1, a = 0, b = 0;
        grade->getItemPosition(grade->indexOf(w), &linha, &coluna, &a, &b);
        return QPoint(coluna, linha);
    };
    EXPECT_EQ(posicao(f.Itens()[2]), QPoint(2, 0));
    EXPECT_EQ(posicao(f.Itens()[3]), QPoint(0, 1));

    EXPECT_TRUE(f.btnCancelarPedido->isHidden());
    QTest::keyClicks(f.edtMotivo, QStringLiteral("ACABOU A MASSA"));
    EXPECT_TRUE(f.btnCancelarPedido->isHidden()) << "text without a reason";
    // Enter in the text goes back to nothing: the typed reason is not lost.
    QTest::keyClick(f.edtMotivo, Qt::Key_Return);
    EXPECT_TRUE(f.isVisible());
    // The second reason in the sorted list, code 803, which is the value expected at the end. With
    // the text already typed, this click completes the pair and the button appears.
    f.Itens()[1]->click();
    EXPECT_FALSE(f.btnCancelarPedido->isHidden());
    // The condition is checked again when the text changes, so erasing it hides the button
    // although a reason is still chosen.
    f.edtMotivo->clear();
    EXPECT_TRUE(f.btnCancelarPedido->isHidden()) << "reason with the text erased";
    QTest::keyClicks(f.edtMotivo, QStringLiteral("ACABOU A MASSA"));
    f.btnCancelarPedido->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.Valor(), QStringLiteral("803"));
    EXPECT_EQ(f.Texto(), QStringLiteral("ACABOU A MASSA"));
}

TEST_F(TelasIntegracao, PickerReachedThroughTheHookAnswersTheChosenReason) {
    TSeletorMotivoCancelamento::Registra(&SelecionaMotivoCancelamento);
    const auto responde = [](bool cancela) {
        // The picker runs modally and blocks its caller. The reply is therefore queued beforehand
        // and runs inside the dialog's own event loop, where the dialog is the active modal
        // widget.
        QTimer::singleShot(0, [cancela] {
            auto* f = qobject_cast<TfrmSolicitacaoCancelamentoIntegracao*>(QApplication::activeModalWidget());
            ASSERT_NE(f, nullptr);
            if (cancela) {
                f->btnVoltar->click();
                return;
            }
            f->Itens().last()->click();
            f->edtMotivo->setText(QStringLiteral("SEM ENTREGADOR"));
            f->btnCancelarPedido->click();
        });
    };
    responde(false);
    // Prefix 5 matches one seeded reason, so the last item clicked by the reply is 501.
    const auto m = TSeletorMotivoCancelamento::Seleciona(nullptr, QStringLiteral("5"));
    responde(true);
    const auto voltou = TSeletorMotivoCancelamento::Seleciona(nullptr, QStringLiteral("8"));
    // The hook is removed before the assertions, since a failing ASSERT leaves the test at once
    // and would otherwise keep it registered for later tests.
    TSeletorMotivoCancelamento::Registra({});
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->Codigo, QStringLiteral("501"));
    EXPECT_EQ(m->Texto, QStringLiteral("SEM ENTREGADOR"));
    // Going back yields an empty optional, which a caller can tell apart from a chosen reason.
    EXPECT_FALSE(voltou.has_value());
}

TEST_F(TelasIntegracao, CancellationScreenShowsTheOrderRingsAndAcceptsWithF5) {
    alertaSonoro(1);
    cliente(5, QStringLiteral("MARIA"));
    produto(1, QStringLiteral("PIZZA"));
    // These columns feed the labels checked below: the reference 4321 appears as #4321 and the
    // total 45.9 as R$ 45,90, next to the integration's name.
    venda(10, 5, QStringLiteral("IFOOD"),
          QStringLiteral("status_integracao = 'CANCELAMENTO SOLICITADO', b_taxa_entrega = true, ven_009 = 45.9, "
                         "referencia_curta = '4321'"));
    linha(10, 1, 1, 1, 45.9, 45.9);
    TfrmCancelamentoSolicitadoConsumidor f;
    // The order number must be in place before show(), because the screen displays that order and
    // starts ringing once it is shown.
    f.fNumeroVenda = 10;
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Cancelamento Solicitado [ CONSUMIDOR ]"));
    EXPECT_EQ(f.lblPedido->text(), QStringLiteral("10"));
    EXPECT_EQ(f.lblReferencia->text(), QStringLiteral("#4321"));
    EXPECT_EQ(f.lblCliente->text(), QStringLiteral("MARIA"));
    EXPECT_EQ(f.lblTotal->text(), QStringLiteral("IFOOD R$ 45,90"));
    EXPECT_EQ(f.lblLegenda->text(), QStringLiteral("ENTREGA"));
    EXPECT_TRUE(f.mmoPedido->toPlainText().contains(QStringLiteral("1x PIZZA")));
    // Block numbers count from zero, so the cursor is expected on the second line of the order
    // text.
    EXPECT_EQ(f.mmoPedido->textCursor().blockNumber(), 1);
    // Once at once, then every 4 s.
    EXPECT_EQ(toques.size(), 1);
    EXPECT_TRUE(toques[0].endsWith(QStringLiteral("/toque/Toque1.wav"))) << toques[0].toStdString();
    // Time comes from the test clock and the timer is polled by hand, so no real waiting is
    // needed. At 3999 ms nothing may ring; one more millisecond reaches the 4 s limit and gives
    // the second ring.
    relogio->Advance(3999);
    f.TimerCampainha->Verifica();
    EXPECT_EQ(toques.size(), 1);
    relogio->Advance(1);
    f.TimerCampainha->Verifica();
    EXPECT_EQ(toques.size(), 2);

    // One key has three effects to check: the screen closes, the bell stops and the order's status
    // is stored as accepted.
    QTest::keyClick(&f, Qt::Key_F5);
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.TimerCampainha->IsAtiva());
    EXPECT_EQ(valor(QStringLiteral("SELECT status_integracao FROM venda WHERE ven_001 = 10")).toString(),
              QStringLiteral("CANCELAMENTO ACEITO"));
}

TEST_F(TelasIntegracao, CancellationScreenStaysOpenOnAnEmptyJustificationAndClosesAfterAFailedWrite) {
    alertaSonoro(0);
    cliente(5, QStringLiteral("MARIA"));
    venda(10, 5, QStringLiteral("IFOOD"), QStringLiteral("status_integracao = 'CANCELAMENTO SOLICITADO'"));
    QString motivo;
    // The lambda captures the reason by reference, so one hook serves both attempts: it answers
    // with an empty text first and with the text assigned further down the second time.
    SetFormJustificativa([&motivo](const QString&, bool) { return TRespostaJustificativa{1, 0, motivo}; });
    TfrmCancelamentoSolicitadoConsumidor f;
    f.fNumeroVenda = 10;
    f.show();
    EXPECT_TRUE(toques.isEmpty()) << "the alarm setting is off";
    EXPECT_FALSE(f.TimerCampainha->IsAtiva());

    dialogs->Answer(6);
    // Escape does not simply close this dialog: it starts the refusal. With an empty justification
    // the refusal is dropped, so the screen stays and the stored status does not change.
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(valor(QStringLiteral("SELECT status_integracao FROM venda WHERE ven_001 = 10")).toString(),
              QStringLiteral("CANCELAMENTO SOLICITADO"));

    // Makes the database reject the refused status, which forces the write to fail. NOT VALID
    // skips the check of rows already stored, but new updates are still tested. COALESCE treats a
    // missing status as an empty text.
    exec(QStringLiteral("ALTER TABLE venda ADD CONSTRAINT ck_teste_falha "
                        "CHECK (COALESCE(status_integracao, '') <> 'CANCELAMENTO RECUSADO') NOT VALID"));
    motivo = QStringLiteral("PEDIDO JA SAIU");
    dialogs->Answer(6);
    dialogs->AllowNotices();
    f.pnlRejeitaPedido->click();
    // Here the screen closes even though the write failed. The operator gets an error message, and
    // the order keeps the status of a pending request.
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(dialogs->LastTitle(), QStringLiteral("ERRO"));
    EXPECT_EQ(valor(QStringLiteral("SELECT status_integracao FROM venda WHERE ven_001 = 10")).toString(),
              QStringLiteral("CANCELAMENTO SOLICITADO"));
}

TEST_F(TelasIntegracao, ErrorScreenListsItsRowsWithIconsRingsAlwaysAndMarksOnlyThoseRows) {
    alertaSonoro(0);
    // Five open errors from five integrations, plus a sixth already marked as seen, which must
    // stay out of the list. The first carries a two-line text for the detail box.
    exec(QStringLiteral("INSERT INTO integracao_erro (id, status, cliente, referencia, integracao, json_integracao) VALUES "
                        "(1, 'ERRO', 'ANA', '1001', 'IFOOD', 'Produto 12 não encontrado\nOpcional 9 não encontrado'), "
                        "(2, 'ERRO', 'BIA', '1002', 'DELIVERYMUCH', ''), (3, 'ERRO', 'CAIO', '1003', 'TAVLIO', ''), "
                        "(4, 'ERRO', 'DIA', '1004', 'ANOTAAI', ''), (5, 'ERRO', 'EVA', '1005', 'WABIZ', ''), "
                        "(6, 'ERRO VISUALIZADO', 'FIA', '1006', 'IFOOD', '')"));
    TfrmIntegracaoErro f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral(":: ZUNFO - INTEGRAÇÃO COM ERRO NO DELIVERY ::"));
    // Without a close button in the title bar, the operator leaves through the screen's own
    // controls, which also mark the errors as seen.
    EXPECT_FALSE(f.windowFlags() & Qt::WindowCloseButtonHint);
    ASSERT_EQ(f.qrPedido->rowCount(), 5);
    for (int r = 0; r < 5; ++r) {
        const bool comIcone = !f.qrPedido->item(r, 0)->icon().isNull();
        // The first three rows, IFOOD, DELIVERYMUCH and TAVLIO, have an icon. ANOTAAI and WABIZ
        // have none, and their rows must still be listed.
        EXPECT_EQ(comIcone, r < 3) << f.Linhas()[r].Integracao.toStdString();
    }
    EXPECT_EQ(f.qrPedido->item(0, 1)->text(), QStringLiteral("1001"));
    EXPECT_EQ(f.qrPedido->item(0, 2)->text(), QStringLiteral("ANA"));
    EXPECT_TRUE(f.lblVazio->isHidden());
    // Nothing was clicked yet, so the detail box is expected to show the text of the first row
    // from the start.
    EXPECT_EQ(f.mmoJson->toPlainText(), QStringLiteral("Produto 12 não encontrado\nOpcional 9 não encontrado"));
    EXPECT_EQ(f.imgAudio->toolTip(), QStringLiteral("ATIVAR / DESATIVAR ALERTA SONORO"));

    f.show();
    EXPECT_EQ(toques.size(), 1) << "rings at once even with the alarm off";
    // The repetition here is 5 s, against 4 s on the cancellation screen.
    relogio->Advance(5000);
    f.TimerCampainha->Verifica();
    EXPECT_EQ(toques.size(), 2);
    f.imgAudio->click();
    // Four full periods pass while the sound is off and the count stays at 2. After the second
    // click on the icon, another 5 s brings it to 3.
    relogio->Advance(20000);
    f.TimerCampainha->Verifica();
    EXPECT_EQ(toques.size(), 2) << "the toggle silences the repetition";
    f.imgAudio->click();
    relogio->Advance(5000);
    f.TimerCampainha->Verifica();
    EXPECT_EQ(toques.size(), 3);

    // This error arrives after the list was loaded, so the operator has not seen it. Closing must
    // mark the listed rows by themselves and leave row 7 open for the next time.
    exec(QStringLiteral("INSERT INTO integracao_erro (id, status, cliente, referencia, integracao) VALUES "
                        "(7, 'ERRO', 'GIL', '1007', 'IFOOD')"));
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    // Joins the ids still open into one text. A plain "7" proves both that rows 1 to 5 were marked
    // and that the new row was left alone.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(id::text, ',' ORDER BY id) FROM integracao_erro WHERE status = 'ERRO'"))
                  .toString(),
              QStringLiteral("7"));
}

TEST_F(TelasIntegracao, ErrorScreenStaysOpenWhenTheMarkFails) {
    exec(QStringLiteral("INSERT INTO integracao_erro (id, status, integracao) VALUES (1, 'ERRO', 'IFOOD')"));
    // The existing row satisfies the check, but changing its status to anything else violates it,
    // so the mark fails.
    exec(QStringLiteral("ALTER TABLE integracao_erro ADD CONSTRAINT ck_teste_falha CHECK (status = 'ERRO') NOT VALID"));
    dialogs->AllowNotices();
    TfrmIntegracaoErro f;
    f.show();
    f.pnlRejeitaPedido->click();
    // Unlike the cancellation screen, this one stays open after a failed write, so the errors do
    // not vanish from view while they are still unmarked.
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(dialogs->LastTitle(), QStringLiteral("ERRO"));
    // With the obstacle gone, the same button on the same open screen must succeed, which shows
    // that a failed attempt can be repeated.
    exec(QStringLiteral("ALTER TABLE integracao_erro DROP CONSTRAINT ck_teste_falha"));
    f.pnlRejeitaPedido->click();
    EXPECT_FALSE(f.isVisible());
}

TEST_F(TelasIntegracao, AnEmptyErrorListSaysSo) {
    TfrmIntegracaoErro f;
    f.show();
    EXPECT_EQ(f.qrPedido->rowCount(), 0);
    // The label takes the place of the rows: it is hidden when the list has some, as the test with
    // five errors checks.
    EXPECT_FALSE(f.lblVazio->isHidden());
    EXPECT_EQ(f.lblVazio->text(), QStringLiteral("Nenhum Pedido Encontrado"));
}

TEST_F(TelasIntegracao, PauseScreenPaintsEndedPausesGreenAgainstTheClockAndRemovesByRow) {
    // Created before the form, so it is in place when the form is built and, as locals are
    // destroyed in reverse order, outlives it.
    TIfoodPausas ifood;
    // The first pause ended days before the test clock's time. The second ends at 13:00 on the
    // clock's own day, so its colour can change during the test.
    exec(QStringLiteral("INSERT INTO integracao_pausa_programada (id, id_pausa, descricao, data_inicio, data_fim) VALUES "
                        "(1, 'pz-1', 'REFORMA', '2026-01-10 10:00', '2026-01-10 11:00'), "
                        "(2, 'pz-2', 'FALTA DE GÁS', '2026-01-15 12:30', '2026-01-15 13:00')"));
    TfrmPausaProgramada f;
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Pausas Programadas no IFOOD"));
    EXPECT_EQ(f.dtpInicio->dateTime(), relogio->Now());
    ASSERT_EQ(f.qry->rowCount(), 2);
    // Newest first.
    EXPECT_EQ(f.qry->index(0, 1).data().toString(), QStringLiteral("FALTA DE GÁS"));
    EXPECT_EQ(f.qry->index(0, 4).data().toString(), QStringLiteral("pz-2"));
    EXPECT_EQ(f.qry->headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Identificação IFOOD"));
    // Reads the background from the model at the moment of the call, so a change of colour needs
    // no reload of the rows.
    const auto verde = [&](int r) { return f.qry->index(r, 1).data(Qt::BackgroundRole) == QVariant(TModeloPausas::CorFinalizada); };
    EXPECT_FALSE(verde(0));
    EXPECT_TRUE(verde(1));
    // One hour brings the clock to 13:00, exactly the end of the second pause. A pause counts as
    // finished after its end, not at it, so green appears one second later.
    relogio->Advance(60 * 60 * 1000);
    EXPECT_FALSE(verde(0)) << "ends now";
    relogio->Advance(1000);
    EXPECT_TRUE(verde(0)) << "judged when painted";
    EXPECT_EQ(f.lblPausaFinalizada->text(), QStringLiteral("Pausa Finalizada"));

    // The reason becomes capitals as typed.
    QTest::keyClicks(f.edtMotivo, QStringLiteral("chuva"));
    EXPECT_EQ(f.edtMotivo->text(), QStringLiteral("CHUVA"));

    dialogs->Answer(6);
    dialogs->AllowNotices();
    // The button is found by its object name. Suffix 1 belongs to the older pause, which stands at
    // row 1 under the newer one.
    auto* remover = f.findChild<QPushButton*>(QStringLiteral("btnRemover_1"));
    ASSERT_NE(remover, nullptr);
    remover->click();
    // The connector must receive the pause's external identifier, pz-1, and not the local table
    // id.
    EXPECT_EQ(ifood.g->Removidas, QStringList{QStringLiteral("pz-1")});
    ASSERT_EQ(f.qry->rowCount(), 1);
    EXPECT_EQ(f.qry->Linhas()[0].IdPausa, QStringLiteral("pz-2"));
}

TEST_F(TelasIntegracao, PauseScreenAddsThroughTheConnectorAndKeepsTheInputs) {
    TIfoodPausas ifood;
    TfrmPausaProgramada f;
    f.show();
    EXPECT_FALSE(f.lblVazio->isHidden());
    EXPECT_EQ(f.lblVazio->text(), QStringLiteral("Nenhuma Pausa Programada"));
    f.edtMotivo->setText(QStringLiteral("INVENTÁRIO"));
    // The period is set relative to the test clock, starting in one hour and ending in two, so it
    // lies in the future whatever the real date is.
    f.dtpInicio->setDateTime(relogio->Now().addSecs(3600));
    f.dtpFim->setDateTime(relogio->Now().addSecs(7200));
    dialogs->AllowNotices();
    f.AdvGlowButton1->click();
    EXPECT_EQ(ifood.g->Enviadas.size(), 1);
    EXPECT_EQ(f.qry->rowCount(), 1);
    EXPECT_TRUE(f.lblVazio->isHidden());
    // The reason stays in the field after a successful insert, so a similar pause can be added
    // without typing it again.
    EXPECT_EQ(f.edtMotivo->text(), QStringLiteral("INVENTÁRIO"));
}

TEST_F(TelasIntegracao, PaymentCodeScreenStoresTheRowWithItsType) {
    // The second argument chooses the integration type in advance, and the stored row must carry
    // it.
    TfrmFormaPagamentoIntegracao f(nullptr, QStringLiteral("DELIVERYMUCH"));
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Formas de Pagamento por Integração"));
    EXPECT_EQ(f.cmbTipo->currentText(), QStringLiteral("DELIVERYMUCH"));
    dialogs->AllowNotices();
    // The first click comes with an empty code: it brings the warning and leaves the dialog open,
    // so the next click can complete the same entry.
    f.btNovo->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(dialogs->LastText(), QStringLiteral("Informe a Código !"));
    f.edtCodigo->setText(QStringLiteral("VR"));
    f.edtNome->setText(QStringLiteral("VALE REFEIÇÃO"));
    f.mmoDescricao->setPlainText(QStringLiteral("Vale na entrega"));
    f.btNovo->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // Joining the columns checks the whole row with one value. In SQL the result is null if a part
    // is null, so a missing column fails the comparison too.
    EXPECT_EQ(valor(QStringLiteral("SELECT tipo || '|' || codigo || '|' || nome FROM integracao_forma_pagamento")).toString(),
              QStringLiteral("DELIVERYMUCH|VR|VALE REFEIÇÃO"));
}

TEST_F(TelasIntegracao, ChartMakesSlicesAndTotalOnlyWhenAskedAndPrintsOnlyWithRows) {
    // The last day of March is a hard case for the month shortcut: February has no 31st, and in
    // 2024 it ends on the 29th.
    relogio->SetNow(QDateTime(QDate(2024, 3, 31), QTime(22, 0)));
    exec(QStringLiteral("INSERT INTO caixa (id_caixa, id_empresa) VALUES (1, 1)"));
    // Both sales fall in February, outside the initial March period. The first is worth 1500 less
    // a discount of 10, so 1490 is expected; the second has an empty integration name and counts
    // 500.
    exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, sit_001, ven_004, ven_024, integracao, ven_009, ven_008, "
                        "id_caixa_abertura) VALUES (1, 1, 1, '2024-02-29 20:00', 'D', 'IFOOD', 1500, 10, 1), "
                        "(2, 1, 1, '2024-02-10 20:00', 'D', '', 500, 0, 1)"));
    TfrmGraficoIntegracao f;
    int previas = 0;
    // Replaces the print preview with a counter, so no window opens and the test can tell whether
    // printing was requested.
    f.AbrePrevia = [&previas](QChartView*) { ++previas; };
    f.show();
    EXPECT_EQ(f.dtpInicial->date(), QDate(2024, 3, 1));
    EXPECT_EQ(f.dtpFinal->date(), QDate(2024, 3, 31));
    EXPECT_FALSE(f.ckIncluirInternos->isChecked());
    EXPECT_FALSE(f.ckTaxaEntrega->isChecked());
    EXPECT_EQ(f.edtTotal->text(), QStringLiteral("R$ 0,00"));

    // March has no sales, so loading produces no slices, and the print button must then do
    // nothing.
    f.btAbrirRegistro->click();
    EXPECT_EQ(f.Series1->count(), 0);
    f.btnImprimir->click();
    EXPECT_EQ(previas, 0) << "nothing to print";

    f.btDataMesAnterior->click();
    EXPECT_EQ(f.dtpInicial->date(), QDate(2024, 2, 1));
    EXPECT_EQ(f.dtpFinal->date(), QDate(2024, 2, 29));
    EXPECT_EQ(f.Series1->count(), 0) << "the shortcuts only set the dates";
    // Ticked before loading so that the sale without an integration is included; it appears under
    // the name ZUNFO.
    f.ckIncluirInternos->setChecked(true);
    f.btAbrirRegistro->click();
    ASSERT_EQ(f.Series1->count(), 2);
    // Equal counts: the stored names in order, the own sales' empty name first.
    EXPECT_EQ(f.Series1->slices()[0]->label(), QStringLiteral("ZUNFO (1) 25%"));
    // The total is 500 + 1490 = 1990. The shares are 25.1 and 74.9 percent, shown rounded as 25%
    // and 75%. The number in brackets is the count of sales.
    EXPECT_EQ(f.Series1->slices()[1]->label(), QStringLiteral("IFOOD (1) 75%"));
    QStringList legenda;
    // The legend shows the amounts while the slices show name, count and share, so the two sets of
    // texts are checked separately, in the same order.
    for (QLegendMarker* m : f.DBChart1->chart()->legend()->markers(f.Series1)) legenda << m->label();
    EXPECT_EQ(legenda, (QStringList{QStringLiteral("R$ 500,00"), QStringLiteral("R$ 1.490,00")}));
    EXPECT_EQ(f.edtTotal->text(), QStringLiteral("R$ 1.990,00"));
    f.btnImprimir->click();
    EXPECT_EQ(previas, 1);

    // The year shortcut sets the whole previous calendar year, from 1 January to 31 December 2023.
    f.AdvGlowButton2->click();
    EXPECT_EQ(f.dtpInicial->date(), QDate(2023, 1, 1));
    EXPECT_EQ(f.dtpFinal->date(), QDate(2023, 12, 31));
}
