// The shift screen driven through its widgets: an opening with its printout, a blind closing
// with its printout, the period preset and the refusals of its constructor.
#include "core/PostagemFixture.h"

#include "cash/forms/uCaixaAberturaFechamento.h"
#include "cash/forms/uCaixaStatus.h"
#include "core/uConfigIni.h"
#include "core/uPaths.h"
#include "support/SimuladorSmtp.h"
#include "cash/uImpressaoCaixa.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uFuncoes.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "platform/report/uRelatorio.h"
#include "support/FakeClock.h"
#include "support/TestDatabase.h"
#include "ui/ModalDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

namespace zunfo::test {
namespace {

// Confirms the credentials asked for with user 7.
class MenuFalso : public IMenuTela {
public:
    // Registers itself as the global menu, so the screens under test ask this object for
    // credentials. The destructor puts back nullptr, otherwise the global would point to a
    // destroyed object once the test ends.
    MenuFalso() { SetMenuTela(this); }
    ~MenuFalso() override { SetMenuTela(nullptr); }
    // Records the permission asked for, so a test can check which one it was. A refusal returns
    // false and also sets id to 0, so no user number is left from the caller.
    bool PedeConfirmacao(const QString& campo, const QString&, int& id) override {
        campos << campo;
        id = confirma ? usuario : 0;
        return confirma;
    }
    void AbreCaixa() override {}
    void EmiteNotificacao(const QString&, const QString&, int) override {}
    void FechaNotificacao() override {}
    QStringList campos;
    bool confirma = true;
    int usuario = 7;
};

// Exports the report to a file and reads it back as text through pdftotext. The -layout option
// keeps a label and its amount on one line, which the regular expressions of the tests rely on. If
// the tool is missing or runs past 20 seconds, waitForFinished returns false and the expectation
// fails.
QString textoPdf(const Relatorio::TRelatorio& r, const QString& nome) {
    const QString pdf = OutputPath(nome);
    r.ExportarPdf(pdf);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(20000));
    return QString::fromUtf8(p.readAllStandardOutput());
}

class CaixaTelaTest : public PostagemTest {
protected:
    void SetUp() override {
        PostagemTest::SetUp();
        // A skip raised in the base SetUp only leaves that function, so it has to be checked here
        // before the database is touched.
        if (IsSkipped()) return;
        TestDatabase::Truncate({"empresas", "usuarios", "formapgto"});
        TestDatabase::Exec("INSERT INTO empresas (emp_001) VALUES (1)");
        TestDatabase::Exec("INSERT INTO usuarios (usu_001, usu_002, usu_003) VALUES (7, 'ANA', 'ana')");
        // The session is global: it is reset first, so nothing set by an earlier test remains,
        // then filled with the same user 7 that MenuFalso confirms.
        DadosSessao() = Projeto();
        DadosSessao().iEmp = 1;
        DadosSessao().iUsuario = 7;
        DadosSessao().sUsuario = QStringLiteral("ANA");
        DadosSessao().bAcessoCaixa = true;
        dialogs.AllowNotices();
        // Takes the place of the printer and the preview window. The prefix keeps which of the two
        // was asked for. The file number comes from the size of saidas, so after a clear() the
        // numbering starts again at caixa_1.pdf.
        caixa::SetSaidaRelatorio([this](const Relatorio::TRelatorio& r, bool preview, const QString&) {
            saidas << (preview ? QStringLiteral("preview ") : QStringLiteral("impressora ")) +
                          textoPdf(r, QStringLiteral("caixa_%1.pdf").arg(saidas.size() + 1));
        });
    }
    void TearDown() override {
        // The callback captures this fixture, so it must be removed before the fixture is
        // destroyed.
        caixa::SetSaidaRelatorio({});
        DadosSessao() = Projeto();
        PostagemTest::TearDown();
    }
    MenuFalso menu;
    QStringList saidas;
};

TEST_F(CaixaTelaTest, OpeningAndBlindClosingThroughTheScreen) {
    FakeClock relogio(QDateTime(QDate(2026, 5, 4), QTime(12, 30)));
    {
        // The lower-case letter is accepted as an opening, as the title below shows. The inner
        // block destroys the form before the session and the tables are checked.
        caixa::TfrmCaixaAberturaFechamento f(nullptr, QStringLiteral("a"));
        EXPECT_EQ(menu.campos, QStringList{QStringLiteral("b_acesso_abertura_caixa")});
        EXPECT_EQ(f.windowTitle(), QStringLiteral("ABERTURA DE CAIXA"));
        EXPECT_EQ(f.cbPeriodo->currentText(), QStringLiteral("Tarde"));
        EXPECT_EQ(f.edData->text(), QStringLiteral("04/05/2026 12:30"));
        // An opening takes just the cash float, so the card count is locked and the detail tab is
        // hidden, even though the session has cash access.
        EXPECT_FALSE(f.edValorCartaoCredito->isEnabled());
        EXPECT_FALSE(f.pgcPrincipal->isTabVisible(f.pgcPrincipal->indexOf(f.tsDetalhamento)));
        f.show();
        f.edValorDinheiro->setValue(150);
        f.edObservacao->setPlainText(QStringLiteral("troco inicial"));
        f.btnConfirma->click();
        EXPECT_EQ(f.Tag, 1);
    }
    // The opening leaves the new shift's number in the session. The sale entry inserted below uses
    // it to land in the same shift.
    EXPECT_GT(DadosSessao().iIDCaixa, 0);
    EXPECT_EQ(numero("SELECT valor FROM caixaitem WHERE item = 1"), 150);
    ASSERT_EQ(saidas.size(), 1);
    for (const char* t : {"preview ", "ABERTURA DE CAIXA", "USUÁRIO:", "ANA", "DINHEIRO", "OBSERVAÇÕES:", "troco inicial"})
        EXPECT_TRUE(saidas[0].contains(QString::fromUtf8(t))) << t << "\n" << saidas[0].toStdString();
    // Money always with its cents, the opening's too.
    EXPECT_TRUE(saidas[0].contains(QRegularExpression(QStringLiteral("DINHEIRO\\s+150,00\\n")))) << saidas[0].toStdString();

    // The closing: the memo of received amounts, the confirmation, the count informed.
    TestDatabase::Exec("INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo, b_fiado) VALUES (1, 1, 'DINHEIRO', 1, false)");
    // A counter sale, channel "B", which the statement by payment method prints as "Balcão".
    venda(9, 1, 0, "B");
    // Item 1 is already the float of 150, so the sale goes in as item 2. Together they make the
    // 1.400,00 that the system expects in cash.
    TestDatabase::Exec(QStringLiteral("INSERT INTO caixaitem (id_empresa, id_caixa, item, tipo_movimento, valor, "
                                      "classificacao, id_venda, id_formapgto) VALUES (1, %1, 2, 'E', 1250, 'V', 9, 1)")
                           .arg(DadosSessao().iIDCaixa));
    // One minute before six in the morning still has to preset "Noite"; the same date at 12:30
    // gave "Tarde".
    relogio.SetNow(QDateTime(QDate(2026, 5, 4), QTime(5, 59)));
    saidas.clear();
    {
        caixa::TfrmCaixaAberturaFechamento f(nullptr, QStringLiteral("F"));
        EXPECT_EQ(f.windowTitle(), QStringLiteral("FECHAMENTO DE CAIXA"));
        EXPECT_EQ(f.cbPeriodo->currentText(), QStringLiteral("Noite"));
        EXPECT_TRUE(f.edValorCartaoCredito->isEnabled());
        EXPECT_EQ(f.edUsuario->text(), QStringLiteral("ANA"));
        // Blind: no expected figure anywhere before the count is confirmed.
        EXPECT_FALSE(f.mmTotalizadores->toPlainText().contains(QStringLiteral("R$")))
            << f.mmTotalizadores->toPlainText().toStdString();
        EXPECT_EQ(f.pgcPrincipal->currentWidget(), f.tsTecladoNumerico);
        f.show();
        f.edValorDinheiro->setValue(1400);
        // No PIX entry exists in the shift, so this whole amount becomes the difference: 1400 +
        // 1234.5 informed, less 1400 in the system, gives 1.234,50.
        f.edValorPix->setValue(1234.5);
        // The answer is queued before the click because the question is asked while the click is
        // still running. Cancelling keeps the shift open (id_situacao 4) and Tag at 0, but the
        // count stays locked and the expected figures are now visible.
        dialogs.Answer(Dialog::Sistema::mrCancel);  // not yet
        f.btnConfirma->click();
        EXPECT_EQ(f.Tag, 0);
        EXPECT_EQ(contagem("caixa", QStringLiteral("id_situacao = 4")), 1);
        // Confirmed: the count is fixed, and the expected cash is the float of 150,00 and the
        // sale's 1.250,00, as the hint beside the cash field says.
        EXPECT_TRUE(f.edValorDinheiro->isReadOnly());
        QTest::keyClicks(f.edValorDinheiro, QStringLiteral("9"));
        EXPECT_EQ(f.edValorDinheiro->value(), 1400);
        const QString memo = f.mmTotalizadores->toPlainText();
        EXPECT_TRUE(memo.contains(QStringLiteral("DINHEIRO............... R$ 1.400,00"))) << memo.toStdString();
        EXPECT_TRUE(memo.contains(QStringLiteral("troco inicial de R$ 150,00"))) << memo.toStdString();
        EXPECT_TRUE(memo.contains(QStringLiteral("PIX.................... R$ 1.234,50"))) << memo.toStdString();
        EXPECT_EQ(f.pgcPrincipal->currentWidget(), f.tsDetalhamento);
        dialogs.Answer(Dialog::Sistema::mrYes);
        // The automatic e-mail to a server that refuses the sender: "ERRO", the shift closed.
        SimuladorSmtp servidor(QByteArray("MAIL FROM"));
        servidor.GravaConta();
        // Both settings have to be written before the second click, which closes the shift and
        // sends the e-mail.
        TConfigIni::GravaBoolean(QStringLiteral("GERAL"), QStringLiteral("ENVIAR_FECHAMENTO_AUTOMATICO"), true);
        TConfigIni::GravaString(QStringLiteral("GERAL"), QStringLiteral("EMAIL_FECHAMENTO_CAIXA"),
                                QStringLiteral("gerente@pizzaria.example"));
        // The click does not return while the statement choice dialog is open, so the second
        // function works on that dialog from inside the call.
        WithModal([&] { f.btnConfirma->click(); },
                  [](QWidget* w) {
                      auto* e = qobject_cast<caixa::TfrmExtratosFechamento*>(w);
                      ASSERT_NE(e, nullptr);
                      EXPECT_TRUE(e->ckbExtratoCompleto->isChecked() && e->ckbPreVisualizar->isChecked());
                      e->ckbPreVisualizar->setChecked(false);  // straight to the cash printer
                      e->btnOK->click();
                  });
        // The failed e-mail does not undo the closing: the form still reports success, and the
        // error shows up just as a dialog.
        EXPECT_EQ(f.Tag, 1);
        EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("ERRO"));
    }
    EXPECT_EQ(DadosSessao().iIDCaixa, 0);
    EXPECT_EQ(contagem("caixa", QStringLiteral("id_situacao = 1")), 1);
    // The stored total is the system's 150 + 1250, not the 2634.50 informed.
    EXPECT_EQ(numero("SELECT valor_total FROM caixa"), 1400);
    EXPECT_EQ(numero("SELECT valor_informado_pix FROM caixa"), 1234.5);
    // The full statement, the one by payment method, then the values informed; the products
    // statement has no lines to show.
    ASSERT_EQ(saidas.size(), 3);
    EXPECT_TRUE(saidas[0].startsWith(QStringLiteral("impressora "))) << saidas[0].toStdString();
    EXPECT_TRUE(saidas[0].contains(QRegularExpression(QStringLiteral("SALDO TOTAL SISTEMA\\s+1\\.400,00")))) << saidas[0].toStdString();
    EXPECT_TRUE(saidas[0].contains(QRegularExpression(QStringLiteral("DIF\\. \\(Informado - Sistema\\)\\s+1\\.234,50"))))
        << saidas[0].toStdString();
    EXPECT_TRUE(saidas[1].contains(QStringLiteral("TOTALIZADOR FORMA DE PAGAMENTO"))) << saidas[1].toStdString();
    // The float is no sale, so this line shows 1.250,00 where the full statement has 1.400,00.
    EXPECT_TRUE(saidas[1].contains(QRegularExpression(QStringLiteral("DINHEIRO\\s+1\\.250,00\\s+E\\s+Balcão"))))
        << saidas[1].toStdString();
    EXPECT_TRUE(saidas[2].contains(QStringLiteral("FECHAMENTO DE CAIXA"))) << saidas[2].toStdString();
    EXPECT_TRUE(saidas[2].contains(QRegularExpression(QStringLiteral("DINHEIRO\\s+1\\.400,00")))) << saidas[2].toStdString();
    EXPECT_TRUE(saidas[2].contains(QRegularExpression(QStringLiteral("PIX\\s+1\\.234,50")))) << saidas[2].toStdString();
    // The notice about the empty statement is not the last dialog, since the e-mail error comes
    // after it, so the whole list of requests is searched.
    bool semProdutos = false;
    for (const DialogRequest& d : dialogs.Requests())
        semProdutos = semProdutos || d.text == QStringLiteral("Não existem dados para exibir neste relatório !");
    EXPECT_TRUE(semProdutos);
    // The PDF of the e-mail stays in tmp/.
    EXPECT_FALSE(QDir(Paths::InProgramFolder(QStringLiteral("tmp"))).entryList({QStringLiteral("Caixa*(cod-*).pdf")}).isEmpty());
}

// Two refusals end in the same EAbort: denied credentials, which show no dialog, and a closing
// without an open shift, which explains itself. Afterwards a closing that is allowed to open is
// built without the access flag.
TEST_F(CaixaTelaTest, TheConstructorRefuses) {
    menu.confirma = false;
    EXPECT_THROW(caixa::TfrmCaixaAberturaFechamento(nullptr, QStringLiteral("A")), EAbort);
    EXPECT_TRUE(dialogs.Modal().isEmpty());
    menu.confirma = true;
    EXPECT_THROW(caixa::TfrmCaixaAberturaFechamento(nullptr, QStringLiteral("F")), EAbort);
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Não existe caixa aberto para o usuário ANA !"));
    // Without the cash access flag the closing count is blind.
    caixa(2);
    // Ties the shift to the session's user and to this computer, so that the constructor finds it
    // instead of refusing as above.
    TestDatabase::Exec(QStringLiteral("UPDATE caixa SET id_usuario = 7, terminal = '%1'").arg(NomeComputador()));
    DadosSessao().bAcessoCaixa = false;
    caixa::TfrmCaixaAberturaFechamento f(nullptr, QStringLiteral("F"));
    EXPECT_FALSE(f.pgcPrincipal->isTabVisible(f.pgcPrincipal->indexOf(f.tsDetalhamento)));
}

}  // namespace
}  // namespace zunfo::test
