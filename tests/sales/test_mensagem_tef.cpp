/*
 * Drives the card-terminal waiting window through its real entry points, with a simulated terminal
 * and a fake clock. WithModal opens the window in its first function and runs the second while it
 * is up; that second function advances the exchange turn by turn and notes what the operator would
 * see. Texts and colours are collected during the run because the window closes itself, and the
 * returned payment is checked after WithModal ends. A payment comes back on approval, and a null
 * pointer on refusal or cancellation.
 */
#include "TefFixture.h"

#include "core/uConsultasVenda.h"
#include "sales/forms/uMensagemTEF.h"
#include "ui/ModalDriver.h"
#include "ui/Sistema.FundoEscuro.h"
#include "ui/uWidgetParts.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace zunfo;
using namespace zunfo::test;

namespace {

// The form is a fixture member and not created by the calls under test. They take no window
// argument and reach it through FormMensagemTEF().
class MensagemTEF : public TefTest {
protected:
    void TearDown() override {
        // Closes windows a test may have left open before the base fixture takes down what it set
        // up.
        CloseTopLevels();
        TefTest::TearDown();
    }
    QString mensagem() const { return form.findChild<QLabel*>(QStringLiteral("lblMensagemOperador"))->text(); }
    QColor cor() const { return form.findChild<ui::TPanel*>(QStringLiteral("pnlDisplayMensagem"))->Color(); }
    QPushButton* cancelar() const { return form.findChild<QPushButton*>(QStringLiteral("btnCancelar")); }
    // One turn: the terminal's step, then the clock jumps to the form's next step.
    void volta(SimuladorTerminalTEF* t) {
        if (t) t->Passo();
        const int ms = form.Espera().MsAteProximoPasso();
        if (ms < 0) return;
        relogio->Advance(ms);
        form.Espera().Passo();
    }
    ui::TFundoTelaJanela fundo;
    // Declared after the backdrop, so it is built after it and destroyed before it.
    TfrmMensagemTEF form;
};

TEST_F(MensagemTEF, AnApprovedCardPaymentComesBackFromTheTerminal) {
    ASSERT_EQ(FormMensagemTEF(), &form);
    auto t = terminal(QStringLiteral("SERIAL-A"));
    bool fundoVisivel = false;
    QString valor;
    QStringList vistas;
    QList<QColor> cores;
    // Starts true, so that never reaching the approval screen fails the later check instead of
    // passing by default.
    bool cancelarNaAprovacao = true;
    std::unique_ptr<Sistema::Beans::TPagamento> pago;
    WithModal(
        [&] {
            pago = TdmConsultasVenda::doChamaFormTEFVenda(12, 2, 1234.5, QStringLiteral("CRÉDITO"),
                                                          QStringLiteral("PDV"), false);
        },
        [&](QWidget* janela) {
            EXPECT_EQ(janela, &form);
            fundoVisivel = ui::frmFundo().isVisible();
            EXPECT_EQ(form.size(), QSize(TfrmMensagemTEF::Largura, TfrmMensagemTEF::Altura));
            // The cap of 20 turns ends the loop even if the form never closes.
            for (int i = 0; i < 20 && form.isVisible(); ++i) {
                volta(t.get());
                // Only a changed text is recorded, together with its colour, so equal indexes in
                // the two lists belong to the same screen.
                if (vistas.isEmpty() || vistas.last() != mensagem()) {
                    vistas << mensagem();
                    cores << cor();
                }
                // Taken at the first count of three, while the window is still up to be read and
                // grabbed.
                if (mensagem().startsWith(QStringLiteral("TRANSAÇÃO APROVADA..(3)"))) {
                    valor = form.findChild<QLabel*>(QStringLiteral("lblValor"))->text();
                    cancelarNaAprovacao = cancelar()->isVisible();
                    form.grab().save(OutputPath(QStringLiteral("frmMensagemTEF_aprovada.png")));
                }
            }
        });
    ASSERT_TRUE(pago);
    EXPECT_DOUBLE_EQ(pago->ValorPago, 1234.5);
    EXPECT_EQ(pago->IdFormaPagamento, 0);
    EXPECT_EQ(pago->IdVenda, 12);
    // The code must be the one the simulated terminal issued, which ties the payment to that
    // approval.
    EXPECT_EQ(pago->CodigoAutorizacao, t->CodigosAprovados().value(0));
    EXPECT_TRUE(fundoVisivel);
    EXPECT_FALSE(ui::frmFundo().isVisible());
    EXPECT_EQ(valor, "CRÉDITO\r\n R$ 1.234,50");
    EXPECT_FALSE(cancelarNaAprovacao);
    ASSERT_GE(vistas.size(), 4);
    EXPECT_EQ(vistas.first(), "ENVIANDO PAGAMENTO ...");
    EXPECT_EQ(cores.first(), QColor(10, 34, 80));
    EXPECT_EQ(vistas.last(), "TRANSAÇÃO APROVADA..(1)");
    EXPECT_EQ(cores.last(), QColor(39, 174, 96));
    // Nothing polls after the form closed.
    EXPECT_EQ(form.Espera().MsAteProximoPasso(), -1);
    EXPECT_FALSE(form.findChild<QTimer*>(QStringLiteral("TimerConsultaPagamento"))->isActive());
    EXPECT_FALSE(form.findChild<QTimer*>(QStringLiteral("Timer"))->isActive());
}

TEST_F(MensagemTEF, EscapeOnAPendingRequestCancelsTheRowAndAnswersNothing) {
    std::unique_ptr<Sistema::Beans::TPagamento> pago;
    int id = 0;
    QColor corPendente;
    WithModal(
        [&] {
            pago = TdmConsultasVenda::doChamaFormTEFVenda(12, 1, 10, QStringLiteral("DÉBITO"), QStringLiteral("PDV"),
                                                          false);
        },
        [&](QWidget* janela) {
            volta(nullptr);  // sends
            volta(nullptr);  // polls: still pending
            // Read while the request is open; the row is looked up by this id once the window has
            // closed.
            id = form.Espera().IdFila();
            EXPECT_EQ(mensagem(), "VERIFIQUE SUA MÁQUINA ...");
            corPendente = cor();
            form.grab().save(OutputPath(QStringLiteral("frmMensagemTEF.png")));
            QTest::keyClick(janela, Qt::Key_Escape);
        });
    EXPECT_EQ(pago, nullptr);
    EXPECT_EQ(corPendente, QColor(10, 34, 80));
    // Escape keeps the row and marks it cancelled with its reason, so the queue shows that the
    // cashier gave up.
    EXPECT_EQ(texto(QStringLiteral("SELECT status || '/' || msg_usuario FROM fila_tef WHERE id = %1").arg(id)),
              "CANCELADO/CANCELADO PELO CAIXA");
    EXPECT_FALSE(ui::frmFundo().isVisible());
}

TEST_F(MensagemTEF, ARefusedRefundCountsDownInRedAndCloses) {
    auto t = terminal(QStringLiteral("SERIAL-A"));
    std::unique_ptr<Sistema::Beans::TPagamento> pago;
    QString valor;
    QColor corRecusa;
    bool cancelarVisivel = false;
    WithModal(
        [&] {
            // The transaction to refund is unknown to the terminal, which leads to the refusal.
            // The amount of 0 explains why the label is plain ESTORNO with no value.
            pago = TdmConsultasVenda::doChamaFormTEFReembolso(TAcaoTEF::taReembolsoExclusao, QStringLiteral("NAOEXISTE"),
                                                              QStringLiteral("TX"), QStringLiteral("PDV"), 0);
        },
        [&](QWidget*) {
            for (int i = 0; i < 20 && form.isVisible(); ++i) {
                volta(t.get());
                // Sampled in mid-countdown, before the form closes itself. Unlike on approval, the
                // cancel button stays visible here.
                if (mensagem().endsWith(QStringLiteral("..(2)"))) {
                    valor = form.findChild<QLabel*>(QStringLiteral("lblValor"))->text();
                    corRecusa = cor();
                    cancelarVisivel = cancelar()->isVisible();
                }
            }
        });
    EXPECT_EQ(pago, nullptr);
    EXPECT_EQ(valor, "ESTORNO");
    EXPECT_EQ(corRecusa, QColor(243, 35, 12));
    EXPECT_TRUE(cancelarVisivel);
    EXPECT_FALSE(form.isVisible());
}

// Uses its own suite name because GoogleTest does not allow TEST and TEST_F to share one.
// TextoValor is static, so no form is needed.
TEST(MensagemTEFTexto, TheAmountLabelByAction) {
    EXPECT_EQ(TfrmMensagemTEF::TextoValor(TAcaoTEF::taPagamento, QStringLiteral("DÉBITO"), 7), "DÉBITO\r\n R$ 7,00");
    // Amounts use a dot for thousands and a comma for decimals. A refund ignores the description,
    // and drops the amount line when the value is 0.
    EXPECT_EQ(TfrmMensagemTEF::TextoValor(TAcaoTEF::taReembolsoExclusao, QString(), 1500.25), "ESTORNO\r\n R$ 1.500,25");
    EXPECT_EQ(TfrmMensagemTEF::TextoValor(TAcaoTEF::taReembolsoExclusao, QString(), 0), "ESTORNO");
    EXPECT_EQ(TfrmMensagemTEF::TextoValor(TAcaoTEF::taNone, QStringLiteral("X"), 5), QString());
}

}  // namespace
