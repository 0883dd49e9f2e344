// The progress window (one instance, the rest of the program disabled while it is open) and
// the device log window.
#include "fiscal/sat/forms/uLogAparelhoSAT.h"
#include "fiscal/sat/forms/ufrmStatusEnvioSAT.h"
#include "support/MensagemErro.h"
#include "support/ScriptedResponder.h"
#include "support/TestHome.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace zunfo::test {
namespace {

TEST(StatusEnvioSat, UmaJanelaQueDesabilitaAsOutrasEAsDevolve) {
    QWidget principal;
    principal.show();
    QWidget jaDesabilitada;
    // Stands for a window that something else had disabled. Closing the progress window must give
    // back only what it took itself, so this one has to stay disabled at the end.
    jaDesabilitada.setEnabled(false);
    jaDesabilitada.show();

    TfrmStatusEnvioSat::MensagemStatus(QStringLiteral("PRODUÇÃO"), QStringLiteral("Configurando Comunicação ..."));
    TfrmStatusEnvioSat* janela = TfrmStatusEnvioSat::Instancia();
    ASSERT_NE(janela, nullptr);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_FALSE(principal.isEnabled());
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("PRODUÇÃO"));
    EXPECT_EQ(janela->lblMensagem->text(), QStringLiteral("Configurando Comunicação ..."));
    EXPECT_EQ(janela->size(), QSize(676, 111));

    TfrmStatusEnvioSat::MensagemStatus(QString(), QStringLiteral("Enviando Cupom Fiscal para o Servidor ..."));
    EXPECT_EQ(TfrmStatusEnvioSat::Instancia(), janela);
    EXPECT_EQ(janela->windowTitle(), QString());
    EXPECT_EQ(janela->lblMensagem->text(), QStringLiteral("Enviando Cupom Fiscal para o Servidor ..."));
    // Only principal is remembered: the window that was already disabled is left out, and the
    // second message has not added principal again.
    EXPECT_EQ(janela->WindowsList.size(), 1);
    // A long text fits the fixed label with a smaller letter.
    TfrmStatusEnvioSat::MensagemStatus(QString(), QStringLiteral("Preenchendo Formas de Pagamento do Cupom Fiscal da Venda 123456 ..."));
    EXPECT_LE(QFontMetrics(janela->lblMensagem->font()).horizontalAdvance(janela->lblMensagem->text()),
              janela->lblMensagem->width());
    EXPECT_LT(janela->lblMensagem->font().pixelSize(), 23);

    TfrmStatusEnvioSat::Fechar();
    EXPECT_EQ(TfrmStatusEnvioSat::Instancia(), nullptr);
    EXPECT_TRUE(principal.isEnabled());
    EXPECT_FALSE(jaDesabilitada.isEnabled());
    // Closing with no window open must do nothing, so callers may close without asking first.
    TfrmStatusEnvioSat::Fechar();
    EXPECT_TRUE(principal.isEnabled());
}

TEST(LogAparelhoSat, MostraOLogDoAparelhoECopiaTudo) {
    TestHome home;
    ScriptedResponder dialogs;
    // Copying ends in a notice; the responder answers it, so the click returns without a user.
    dialogs.AllowNotices();
    {
        TfrmLogAparelho frm;
        // With no log file yet, opening the window raises an error that carries the full path. The
        // inner block destroys this form before the file is written.
        const QString erro = MensagemDe([&] { frm.FormShow(); });
        EXPECT_TRUE(erro.contains(home.File(QStringLiteral("logSAT.txt")))) << erro.toStdString();
    }
    QByteArray log;
    // Enough lines to overflow the memo. With a log that fits, the scroll bar's value and maximum
    // would both be zero and the check that the window opens at the end would prove nothing.
    for (int i = 1; i <= 300; ++i) log += "linha " + QByteArray::number(i) + " do aparelho\r\n";
    home.Write(QStringLiteral("logSAT.txt"), log);
    TfrmLogAparelho frm;
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Log Aparelho SAT"));
    EXPECT_EQ(frm.btnCopiar->text(), QStringLiteral("Copiar Tudo"));
    EXPECT_EQ(frm.btnSair->text(), QStringLiteral("Sair"));
    // The form is made visible first so that the memo has its real size when FormShow loads the
    // text and scrolls to its end.
    frm.show();
    frm.FormShow();
    EXPECT_TRUE(frm.mmoLog->toPlainText().contains(QStringLiteral("linha 300 do aparelho")));
    EXPECT_EQ(frm.mmoLog->verticalScrollBar()->value(), frm.mmoLog->verticalScrollBar()->maximum());
    frm.btnCopiar->click();
    EXPECT_EQ(QApplication::clipboard()->text(), frm.mmoLog->toPlainText());
    ASSERT_FALSE(dialogs.Requests().isEmpty());
    EXPECT_EQ(dialogs.Requests().last().text, QStringLiteral("Conteúdo copiado com sucesso!"));
    frm.btnSair->click();
    EXPECT_FALSE(frm.isVisible());
}

}  // namespace
}  // namespace zunfo::test
