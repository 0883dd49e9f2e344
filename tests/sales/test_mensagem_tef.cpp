#include "core/uConsultasVenda.h"
#include "sales/forms/uMensagemTEF.h"
#include "support/ScriptedResponder.h"
#include "ui/ModalDriver.h"
#include "ui/Sistema.FundoEscuro.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace zunfo;
using namespace zunfo::test;

namespace {

class MensagemTEF : public ::testing::Test {
protected:
    void TearDown() override { CloseTopLevels(); }
    ScriptedResponder dialogs;
    ui::TFundoTelaJanela fundo;
    TfrmMensagemTEF form;
};

}  // namespace

TEST_F(MensagemTEF, ACancelledCardPaymentAnswersNothingAndHidesTheBackground) {
    ASSERT_EQ(FormMensagemTEF(), &form);
    bool fundoVisivel = false;
    QString valor, mensagem;
    std::unique_ptr<Sistema::Beans::TPagamento> pago;
    WithModal(
        [&] {
            pago = TdmConsultasVenda::doChamaFormTEFVenda(12, 0, 1234.5, QStringLiteral("CRÉDITO"),
                                                          QStringLiteral("VISA"), false);
        },
        [&](QWidget* janela) {
            EXPECT_EQ(janela, &form);
            fundoVisivel = ui::frmFundo().isVisible();
            valor = form.findChild<QLabel*>(QStringLiteral("lblValor"))->text();
            mensagem = form.findChild<QLabel*>(QStringLiteral("lblMensagemOperador"))->text();
            EXPECT_EQ(form.size(), QSize(TfrmMensagemTEF::Largura, TfrmMensagemTEF::Altura));
            form.grab().save(OutputPath(QStringLiteral("frmMensagemTEF.png")));
            QTest::keyClick(janela, Qt::Key_Escape);
        });
    EXPECT_EQ(pago, nullptr);
    EXPECT_TRUE(fundoVisivel);
    EXPECT_FALSE(ui::frmFundo().isVisible());
    EXPECT_EQ(valor, "CRÉDITO\r\n R$ 1.234,50");
    EXPECT_TRUE(mensagem.contains(QStringLiteral("ainda não está disponível")));
    EXPECT_EQ(form.fVenda, 12);
    EXPECT_EQ(form.fAcao, TAcaoTEF::taPagamento);

    // The cancel button closes it the same way.
    WithModal(
        [&] {
            pago = TdmConsultasVenda::doChamaFormTEFReembolso(TAcaoTEF::taReembolsoExclusao, QStringLiteral("AUT"),
                                                              QStringLiteral("TX"), QStringLiteral("ESTORNO"), 0);
        },
        [&](QWidget*) {
            valor = form.findChild<QLabel*>(QStringLiteral("lblValor"))->text();
            QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("btnCancelar")), Qt::LeftButton);
        });
    EXPECT_EQ(pago, nullptr);
    EXPECT_EQ(valor, "ESTORNO");
    EXPECT_FALSE(ui::frmFundo().isVisible());
}

TEST(MensagemTEFTexto, TheAmountLabelByAction) {
    EXPECT_EQ(TfrmMensagemTEF::TextoValor(TAcaoTEF::taPagamento, QStringLiteral("DÉBITO"), 7), "DÉBITO\r\n R$ 7,00");
    EXPECT_EQ(TfrmMensagemTEF::TextoValor(TAcaoTEF::taReembolsoExclusao, QString(), 1500.25), "ESTORNO\r\n R$ 1.500,25");
    EXPECT_EQ(TfrmMensagemTEF::TextoValor(TAcaoTEF::taReembolsoExclusao, QString(), 0), "ESTORNO");
    EXPECT_EQ(TfrmMensagemTEF::TextoValor(TAcaoTEF::taNone, QStringLiteral("X"), 5), QString());
}
