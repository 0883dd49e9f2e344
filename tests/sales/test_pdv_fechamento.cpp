// The checkout screen through its widgets (offscreen) over the real database: amounts,
// card payments with the terminal double, cancel, customer and CPF, return mode, the reprint
// and the receipts' texts.
#include "FechamentoFixture.h"

#include "core/uConfigIni.h"
#include "core/uSessao.h"
#include "platform/report/uRelatorio.h"
#include "platform/report/uRelatorioDocumento.h"
#include "sales/forms/uPDVFechamento.h"
#include "sales/uRecibosFechamento.h"
#include "support/TestDatabase.h"
#include "support/TextosInteiros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace zunfo::test {
namespace {

using vendas::TfrmPDVFechamento;

// A null in any column of a || chain makes the whole SQL string null, so one comparison on a
// joined text also shows that none of its columns was left empty.
QString texto(const QString& sql) { return TestDatabase::Scalar(sql).toString(); }

// Adds to the shared fixture a builder for the screen and doubles for the card terminal. The
// doubles write each call into the lists below, so a test can check what was sent and in what
// order. The test framework builds a new fixture per test, so the lists start empty.
class PDVFechamentoTest : public FechamentoTest {
protected:
    void SetUp() override {
        FechamentoTest::SetUp();
        // A skip raised in the base SetUp only leaves that function, so it has to be checked here
        // before the database is touched.
        if (IsSkipped()) return;
        TestDatabase::Exec("DELETE FROM caixa WHERE id_caixa = 2");
        TConfigIni::GravaBoolean(QStringLiteral("GERAL"), QStringLiteral("PERMITE_FECHAR_CONTA"), false);
    }
    // Builds the screen on the fixture's sale and replaces its printing, connection check, fiscal
    // choice and terminal calls before it is shown. The constructor runs before any of these
    // replacements, and whatever it throws goes straight to the caller. The callbacks capture the
    // fixture, so the screen must not outlive the test that asked for it.
    std::unique_ptr<TfrmPDVFechamento> tela(bool devolucao = false, double valorDevolucao = 0, bool reimpressao = false) {
        auto f = std::make_unique<TfrmPDVFechamento>(nullptr, kVenda, devolucao, valorDevolucao, reimpressao);
        f->acoes.Imprime = acoes().Imprime;
        f->acoes.IsExisteConexaoInternet = [] { return true; };
        // An optional holding false is an answer given, unlike an empty optional.
        f->acoes.EscolhaFiscal = [] { return std::optional<bool>(false); };
        f->ckImprimirCupom->setChecked(true);
        // Stands in for a card sale: the call is logged with two fixed decimals (40 becomes
        // "40.00"), then the full amount asked is approved. A null result means no payment. The
        // flag is read at each call, not when the screen is built.
        f->ChamaTEFVenda = [this](int venda, int indice, double valor, const QString& forma, const QString&, bool)
            -> std::shared_ptr<Sistema::Beans::TPagamento> {
            chamadasTEF << QStringLiteral("VENDA %1 %2 %3 %4").arg(venda).arg(indice).arg(valor, 0, 'f', 2).arg(forma);
            if (!aprova) return nullptr;
            auto p = std::make_shared<Sistema::Beans::TPagamento>();
            // The sale gives 31 and the refund 32, so the slip list shows which operation queued
            // each slip.
            p->IdFila = 31;
            p->ValorPago = valor;
            p->Rede = QStringLiteral("REDE");
            p->Bandeira = QStringLiteral("MASTER");
            p->NumeroAutorizacao = QStringLiteral("NSU1");
            p->CodigoAutorizacao = QStringLiteral("AUT1");
            p->TransacaoId = QStringLiteral("TX1");
            return p;
        };
        // Stands in for the refund and logs the code and transaction it receives, which shows
        // whether the screen kept those of the approved sale.
        f->ChamaTEFReembolso = [this](const QString& codigo, const QString& transacao, const QString&, double valor)
            -> std::shared_ptr<Sistema::Beans::TPagamento> {
            chamadasTEF << QStringLiteral("ESTORNO %1 %2 %3").arg(codigo, transacao).arg(valor, 0, 'f', 2);
            auto p = std::make_shared<Sistema::Beans::TPagamento>();
            p->IdFila = 32;
            p->CodigoAutorizacao = QStringLiteral("EST1");
            p->NumeroAutorizacao = QStringLiteral("NSU2");
            return p;
        };
        f->ImprimeComprovanteTef = [this](int fila, int impressora) {
            comprovantes << QStringLiteral("%1@%2").arg(fila).arg(impressora);
        };
        f->Mostra();
        return f;
    }
    // setText alone does not emit editingFinished, so the signal is sent by hand. That makes the
    // screen process the amount without needing focus or an active window.
    static void digita(TfrmPDVFechamento& f, int linha, const QString& texto) {
        f.edValorPagamento[linha]->setText(texto);
        Q_EMIT f.edValorPagamento[linha]->editingFinished();
    }
    // Selects by the method's stored code, not by its position. If the line does not offer the
    // method, findData gives -1 and the box is left with no selection.
    static void escolhe(TfrmPDVFechamento& f, int linha, int forma) {
        QComboBox* cb = f.cbFormaPgto[linha];
        cb->setCurrentIndex(cb->findData(forma));
    }
    QStringList chamadasTEF;
    QStringList comprovantes;
    bool aprova = true;
};

// The sale's lines worth `total` (all on its first line), and its stored total with them.
void totalDaVenda(const char* total) {
    // The amount is pasted into the SQL as written, so callers use a decimal point ("33.33")
    // although the screen shows "33,33".
    TestDatabase::Exec(QStringLiteral("UPDATE vendaitem SET ite_005 = CASE ite_001 WHEN 1 THEN %1 ELSE 0 END WHERE ven_001 = 10")
                           .arg(QLatin1String(total)));
    TestDatabase::Exec(QStringLiteral("UPDATE venda SET ven_009 = %1 WHERE ven_001 = 10").arg(QLatin1String(total)));
}

// Three screens are opened on the same sale, each after a new total has been stored.
TEST_F(PDVFechamentoTest, DiscountChangeAndAZeroTotal) {
    totalDaVenda("33.33");
    auto f = tela();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Venda - Fechamento"));
    // One number per sale: the receipt number (42), never the internal id (10).
    const QString cabecalho = f->findChild<QLabel*>(QStringLiteral("lblVenda"))->text();
    EXPECT_TRUE(cabecalho.endsWith(QStringLiteral("Venda 42"))) << cabecalho.toStdString();
    EXPECT_FALSE(cabecalho.contains(QStringLiteral("10"))) << cabecalho.toStdString();
    EXPECT_EQ(f->lblTotalPagar->text(), QStringLiteral("33,33"));
    f->cbDescontoAcrescimo->setCurrentIndex(0);
    f->edDescontoValor->setText(QStringLiteral("10"));
    Q_EMIT f->edDescontoValor->editingFinished();
    // 10% of 33,33 is 3,333, rounded to 3,33; that leaves exactly 30,00 to pay.
    EXPECT_DOUBLE_EQ(f->estado.desconto, 3.33);
    EXPECT_EQ(f->lblTotalPagar->text(), QStringLiteral("30,00"));

    totalDaVenda("42.50");
    auto g = tela();
    escolhe(*g, 0, kDinheiro);
    digita(*g, 0, QStringLiteral("50,00"));
    // 50,00 handed over for 42,50 gives 7,50 back, and the amount still to pay stops at zero
    // instead of going negative.
    EXPECT_EQ(g->lblTroco->text(), QStringLiteral("7,50"));
    EXPECT_EQ(g->lblTotalPagar->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(g->imgLimparValor[0]->isVisibleTo(g.get()));
    EXPECT_FALSE(g->cbFormaPgto[1]->isEnabled()) << "nothing remains: line 2 without amount is disabled";

    totalDaVenda("0");
    auto z = tela();
    // With a total of zero, "Confirma" closes the sale with no amount entered on any line.
    z->btConfirma->click();
    EXPECT_EQ(z->Tag, 1);
    EXPECT_EQ(valor("SELECT sit_001 FROM venda WHERE ven_001 = 10").toInt(), 1);
}

// The cashier's keys on a sale of 100,00: the method, Enter, the amount, Enter. The change is
// on screen and the sale still open; only the Enter given to "Confirma" closes it.
TEST_F(PDVFechamentoTest, EnterOnTheAmountShowsTheChangeAndOnlyConfirmaCloses) {
    auto f = tela();
    f->show();
    f->activateWindow();
    // A widget reports hasFocus only inside the active window, so the focus checks below would
    // fail without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    QComboBox* forma = f->cbFormaPgto[0];
    QLineEdit* valor1 = f->edValorPagamento[0];
    ASSERT_EQ(forma->currentData().toInt(), kDinheiro);
    forma->setFocus();
    QTest::keyClick(forma, Qt::Key_Return);
    ASSERT_TRUE(valor1->hasFocus()) << "Enter on the method moves to its amount";
    QCoreApplication::processEvents();  // the offered remainder gets selected
    EXPECT_EQ(valor1->text(), QStringLiteral("100,00"));
    // The digits replace the selected 100,00. If the selection had not happened yet, they would be
    // inserted into the old text.
    QTest::keyClicks(valor1, QStringLiteral("150"));
    QTest::keyClick(valor1, Qt::Key_Return);
    EXPECT_EQ(valor1->text(), QStringLiteral("150,00")) << "the typed amount stays as typed";
    EXPECT_EQ(f->lblTotalPago->text(), QStringLiteral("150,00"));
    EXPECT_EQ(f->lblTroco->text(), QStringLiteral("50,00"));
    EXPECT_EQ(f->lblTotalPagar->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->Tag, 0);
    EXPECT_NE(valor("SELECT sit_001 FROM venda WHERE ven_001 = 10").toInt(), 1) << "not closed by that Enter";
    // Enter on the amount has moved the focus to the button, so the cashier's next Enter is the
    // one that closes.
    ASSERT_TRUE(f->btConfirma->hasFocus());
    // Enter on the amount again only validates it again: still open, the change still shown.
    valor1->setFocus();
    QTest::keyClick(valor1, Qt::Key_Return);
    EXPECT_EQ(f->Tag, 0);
    EXPECT_EQ(f->lblTroco->text(), QStringLiteral("50,00"));
    QTest::keyClick(f->btConfirma, Qt::Key_Return);
    EXPECT_EQ(f->Tag, 1);
    EXPECT_EQ(valor("SELECT sit_001 FROM venda WHERE ven_001 = 10").toInt(), 1);
    // 150,00 handed over: 100,00 kept in cash, 50,00 given back.
    EXPECT_DOUBLE_EQ(valor("SELECT SUM(valor) FROM caixaitem WHERE id_venda = 10").toDouble(), 100);
    EXPECT_DOUBLE_EQ(valor("SELECT SUM(COALESCE(troco_dinheiro, 0)) FROM encerravendaitem").toDouble(), 50);
}

// The counter checkout on the screens a till has: no scrolling, every caption whole, nothing
// out of the window or over another control (the NFC-e mark beside its caption, not on it); the
// same in the return mode.
TEST_F(PDVFechamentoTest, CaptionsAreWholeOnTheTillsScreens) {
    // The return mode gets a credit of 30, less than the sale's 100, so part of the total is still
    // open on that screen.
    const struct {
        bool devolucao;
        double valor;
    } modos[] = {{false, 0}, {true, 30}};
    for (const QSize tamanho : {QSize(1024, 768), QSize(1366, 768)})
        for (const auto& m : modos) {
            SCOPED_TRACE(QStringLiteral("%1x%2 return %3").arg(tamanho.width()).arg(tamanho.height()).arg(m.devolucao).toStdString());
            auto f = tela(m.devolucao, m.valor);
            const QStringList faltas = FaltasNaTela(f.get(), tamanho);
            EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
            ASSERT_TRUE(f->ShapeNFCe->isVisible() && f->lblNFCe->isVisible());
            // Both rectangles are mapped to the screen's own coordinates, so they can be compared
            // whatever the parents of the two controls.
            const QRect marca(f->ShapeNFCe->mapTo(f.get(), QPoint(0, 0)), f->ShapeNFCe->size());
            const QRect rotulo(f->lblNFCe->mapTo(f.get(), QPoint(0, 0)), f->lblNFCe->size());
            // QRect::right() is the last pixel inside the rectangle, so a strict "less than" rules
            // out even one shared pixel column.
            EXPECT_LT(marca.right(), rotulo.left()) << "the NFC-e mark stands before its caption";
            f->done(0);
        }
}

// The terminal's log is shared by the screens of this test. The refused attempt must add nothing
// to it, since the later checks expect the approved sale first and the refund second.
TEST_F(PDVFechamentoTest, CardPaymentsThroughTheTerminal) {
    TConfigIni::GravaBoolean(QStringLiteral("TEF"), QStringLiteral("HABILITA_INTEGRACAO_TEF"), true);
    dialogs.AllowNotices();
    // Above the stored sale value with a surcharge on the screen: refused, no terminal.
    {
        auto f = tela();
        f->cbDescontoAcrescimo->setCurrentIndex(3);
        f->edDescontoValor->setText(QStringLiteral("10"));
        Q_EMIT f->edDescontoValor->editingFinished();
        ASSERT_DOUBLE_EQ(f->estado.valor_total_venda, 110);
        escolhe(*f, 0, kCartao);
        // 105 lies between the stored value of 100 and the 110 on screen, so the refusal shows
        // that the limit is the stored value.
        digita(*f, 0, QStringLiteral("105,00"));
        EXPECT_EQ(dialogs.LastText(), QStringLiteral("O valor Pago é maior que o valor da Venda !"));
        EXPECT_TRUE(chamadasTEF.isEmpty());
        EXPECT_FALSE(f->estado.fRespostaTEF[0]);
    }
    // Approved: the line is locked, logged, its slip queued; "Cancelar" is refused.
    auto f = tela();
    escolhe(*f, 0, kCartao);
    digita(*f, 0, QStringLiteral("40,00"));
    // The first payment line has index 0 on the screen but goes to the terminal as 1.
    EXPECT_EQ(chamadasTEF, QStringList{QStringLiteral("VENDA 10 1 40.00 CARTAO")});
    ASSERT_TRUE(f->estado.fRespostaTEF[0]);
    EXPECT_FALSE(f->edValorPagamento[0]->isEnabled());
    EXPECT_FALSE(f->cbFormaPgto[0]->isEnabled());
    EXPECT_EQ(texto("SELECT tipo || ':' || motivo || ':' || nsu || ':' || codigo_autorizacao || ':' || bandeira || ':' || "
                    "valor || ':' || id_venda || ':' || usuario FROM log_tef"),
              QStringLiteral("PAGAMENTO:PAGAMENTO NO FECHAMENTO:NSU1:AUT1:MASTER:40:10:CAIXA 1"));
    EXPECT_EQ(comprovantes, QStringList{QStringLiteral("31@0")});
    f->btCancelar->click();
    // Tag is also 0 after an accepted cancel, so it is the notice that tells the refusal apart.
    EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("** AVISO **"));
    EXPECT_EQ(f->Tag, 0);
    // Removing the line refunds it through the terminal.
    dialogs.Answer(6);
    f->imgLimparValor[0]->click();
    // AUT1 and TX1 are what the approval returned, and 40.00 is the whole amount of the line.
    EXPECT_EQ(chamadasTEF.value(1), QStringLiteral("ESTORNO AUT1 TX1 40.00"));
    EXPECT_FALSE(f->estado.fRespostaTEF[0]);
    EXPECT_DOUBLE_EQ(f->estado.valor_pag[0], 0);
    EXPECT_TRUE(f->edValorPagamento[0]->isEnabled());
    // The refund adds its own row and the payment's row stays, so the log keeps both in order of
    // id.
    EXPECT_EQ(texto("SELECT string_agg(tipo || ':' || motivo || ':' || codigo_autorizacao, ',' ORDER BY id) FROM log_tef"),
              QStringLiteral("PAGAMENTO:PAGAMENTO NO FECHAMENTO:AUT1,ESTORNO:EXCLUSÃO DURANTE O FECHAMENTO:EST1"));
    EXPECT_EQ(comprovantes.value(1), QStringLiteral("32@0"));

    // Automatic finishing: the terminal approves the whole amount and the sale closes.
    TConfigIni::GravaBoolean(QStringLiteral("TEF"), QStringLiteral("FINALIZAR_AUTOMATICAMENTE"), true);
    // The option was switched on while this screen was already open and still takes effect. The
    // line is usable again because the refund unlocked it.
    escolhe(*f, 0, kCartao);
    digita(*f, 0, QStringLiteral("100,00"));
    EXPECT_EQ(f->Tag, 1);
    EXPECT_EQ(texto("SELECT nsu || ':' || bandeira FROM caixaitem"), QStringLiteral("NSU1:MASTER"));
}

TEST_F(PDVFechamentoTest, CustomerCpfAndCancel) {
    dialogs.AllowNotices();
    auto f = tela();
    f->edtCpf->setText(QStringLiteral("123.456.789-00"));
    f->edtCpf->setFocus();
    // The event goes straight to the field, so no active window is needed. sendEvent delivers it
    // at once and does not take ownership, which lets one local object serve all three checks.
    QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(f->edtCpf, &saida);
    EXPECT_EQ(dialogs.LastText(),
              QStringLiteral("CPF/CNPJ inválido !\r\n\r\nInforme um Documento válido ou deixe o campo em Branco."));
    dialogs.Clear();
    // From here no notice may appear: an empty field is accepted, and so is a CNPJ with correct
    // check digits.
    f->edtCpf->setText(QString());
    QCoreApplication::sendEvent(f->edtCpf, &saida);
    f->edtCpf->setText(QStringLiteral("11.222.333/0001-81"));
    QCoreApplication::sendEvent(f->edtCpf, &saida);
    EXPECT_TRUE(dialogs.Modal().isEmpty());

    // The customer is stored before the screen is built, because the name is expected as soon as
    // it opens.
    TestDatabase::Exec("UPDATE venda SET cli_001 = 5 WHERE ven_001 = 10");
    auto g = tela();
    EXPECT_EQ(g->estado.nome_cliente, QStringLiteral("MARIA"));
    g->Remover1Click();
    EXPECT_EQ(g->estado.cli_001, 0);
    EXPECT_TRUE(g->lblNomeCliente->text().isEmpty());
    g->btCancelar->click();
    EXPECT_EQ(g->Tag, 0);
    EXPECT_EQ(g->result(), 0);
}

TEST_F(PDVFechamentoTest, ReturnModeFillsLineOneWithTheCreditUpToTheTotal) {
    TestDatabase::Exec("INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo, b_fiado, sit_001, b_devolucao) "
                       "VALUES (8, 1, 'DEVOLUCAO', 99, false, 4, true)");
    auto f = tela(true, 150);
    // The credit of 150 is cut to the sale's 100; the credit of 30 further down is used whole.
    EXPECT_DOUBLE_EQ(f->estado.valor_pag[0], 100);
    EXPECT_FALSE(f->edValorPagamento[0]->isEnabled());
    EXPECT_EQ(f->estado.cod_pag[0], 8);
    // Line one offers the return method alone, and line two does not offer it.
    EXPECT_EQ(f->cbFormaPgto[0]->count(), 1);
    EXPECT_EQ(f->cbFormaPgto[1]->findData(8), -1);
    auto g = tela(true, 30);
    EXPECT_DOUBLE_EQ(g->estado.valor_pag[0], 30);
}

TEST_F(PDVFechamentoTest, NoOpenShiftOrNothingToCloseAborts) {
    dialogs.AllowNotices();
    TestDatabase::Exec("UPDATE vendaitem SET sit_001 = 2 WHERE ven_001 = 10");
    EXPECT_THROW(TfrmPDVFechamento(nullptr, kVenda, false, 0, false), EAbort);
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Não é possível encerrar esta venda !"));
    TestDatabase::Exec("UPDATE caixa SET id_situacao = 2");
    // The sale still has nothing to close at this point, yet the message is about the shift, so
    // the shift is checked first.
    EXPECT_THROW(TfrmPDVFechamento(nullptr, kVenda, false, 0, false), EAbort);
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Não existe caixa aberto para o usuário CAIXA 1 !"));
}

// ---- receipts ----

QStringList textosDe(const Relatorio::TRelatorio& r) {
    // Copies the text items in page order, so the list outlives the report. Checks with contains()
    // on it compare whole items: "SENHA: 42" must be an item by itself.
    QStringList t;
    for (const auto& p : r.Documento().paginas)
        for (const auto& i : p.itens)
            if (i.tipo == Relatorio::TItem::Texto) t << r.Documento().Texto(i);
    return t;
}

TEST_F(PDVFechamentoTest, ReceiptsCarryTheirTextsAndTheReprintTheClosingTimeAndChange) {
    // Each mark goes to a different product, so the receipts can be checked for a marked and an
    // unmarked one.
    TestDatabase::Exec("UPDATE materiais SET fracionado = true WHERE mat_001 = 2");
    TestDatabase::Exec("UPDATE materiais SET imprime_revisao = 1 WHERE mat_001 = 1");
    auto f = tela();
    f->estado.bUtilizaPainelSenha = true;
    escolhe(*f, 0, kDinheiro);
    digita(*f, 0, QStringLiteral("120,00"));
    f->btConfirma->click();
    ASSERT_EQ(f->Tag, 1) << dialogs.LastText().toStdString();
    // Fixes the closing time as a São Paulo wall clock, so the stored instant does not depend on
    // the session's time zone.
    TestDatabase::Exec("UPDATE encerravenda SET enc_002 = '2026-03-10 15:20:00'::timestamp AT TIME ZONE 'America/Sao_Paulo'");

    const QStringList balcao = textosDe(*vendas::TRecibosFechamento::PreparaViaBalcao(f->estado));
    EXPECT_TRUE(balcao.contains(QStringLiteral("ATENDIMENTO NO BALCÃO")));
    EXPECT_TRUE(balcao.contains(QStringLiteral("SENHA: 42"))) << balcao.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(balcao.contains(QStringLiteral("2x")));
    EXPECT_TRUE(balcao.contains(QStringLiteral("1x"))) << "a fraction product of quantity 1";
    EXPECT_TRUE(balcao.contains(QStringLiteral("20,00"))) << "change from the closing lines";
    const QStringList revisao = textosDe(*vendas::TRecibosFechamento::PreparaViaRevisao(f->estado));
    EXPECT_TRUE(revisao.contains(QStringLiteral("PRODUTO 1")));
    EXPECT_FALSE(revisao.contains(QStringLiteral("PRODUTO 2"))) << "only products marked for revision";
    EXPECT_TRUE(textosDe(*vendas::TRecibosFechamento::PreparaPainelSenha(f->estado)).contains(QStringLiteral("SENHA: 42")));
    // The sale is the same and just the panel flag changes, so the missing number follows from the
    // flag.
    f->estado.bUtilizaPainelSenha = false;
    EXPECT_FALSE(textosDe(*vendas::TRecibosFechamento::PreparaCupom(f->estado)).contains(QStringLiteral("SENHA: 42")));

    // The reprint: the closing time as Brazil read it and the money handed over.
    auto r = tela(false, 0, true);
    // Must run before PreparaCupom: it loads the closing time, payments and change that the
    // receipt prints.
    vendas::TRecibosFechamento::PreparaReimpressao(r->estado);
    EXPECT_EQ(r->estado.data_atual.toString(QStringLiteral("dd/MM/yyyy HH:mm")), QStringLiteral("10/03/2026 15:20"));
    ASSERT_EQ(r->estado.cdsParcelasPagamentos.size(), 1);
    // The reprint shows the 120 handed over with 20 of change, not the 100 that was kept.
    EXPECT_DOUBLE_EQ(r->estado.cdsParcelasPagamentos[0].valor, 120);
    EXPECT_DOUBLE_EQ(r->estado.valor_troco, 20);
    const QStringList cupom = textosDe(*vendas::TRecibosFechamento::PreparaCupom(r->estado));
    EXPECT_TRUE(cupom.contains(QStringLiteral("Fechamento: 10/03/2026 15:20"))) << cupom.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(cupom.contains(QStringLiteral("120,00")));
}

TEST_F(PDVFechamentoTest, QuantityTexts) {
    struct Caso {
        double q;
        bool fracionado, balanca;
        const char* texto;
    };
    // A fractioned product shows 1/2, 1/3 or 1/4 when its quantity matches, with 0.3333 close
    // enough for 1/3. Other fractions, such as 0.7, fall back to three decimals, as the scale
    // product's 0.35 does. Whole quantities get the "x", even on a fractioned product.
    for (const Caso& c : {Caso{1, true, false, "1x"}, Caso{0.5, true, false, "1/2"}, Caso{0.3333, true, false, "1/3"},
                          Caso{0.25, true, false, "1/4"}, Caso{0.7, true, false, "0,700"}, Caso{0.35, false, true, "0,350"},
                          Caso{3, false, false, "3x"}})
        EXPECT_EQ(vendas::TRecibosFechamento::TextoQuantidade(c.q, c.fracionado, c.balanca), QString::fromLatin1(c.texto))
            << c.q;
}

}  // namespace
}  // namespace zunfo::test
