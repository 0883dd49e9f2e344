// The receivables, income-statement and calendar screens driven through their widgets
// (offscreen): filtering and ticking, the payment screen with its receipt, the statement's
// colours drawn from its numbers, the month view and the customer account report screen.
#include "FinanceiroFixture.h"

#include "cash/forms/uFinanceiroForms.h"
#include "cash/uImpressaoCaixa.h"
#include "core/Dialog.Sistema.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTreeWidget>
#include <ostream>

// GoogleTest finds PrintTo through the argument's namespace. QString lives in the global one, so
// this overload must stay outside zunfo::test to make failed comparisons readable.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace zunfo::test {
namespace {

// Literals with accents must be decoded as UTF-8 before they are compared with widget text.
QString s(const char* t) { return QString::fromUtf8(t); }

// Gives the screens a logged-in session, two customers and two sales. Reports are diverted from
// their normal output into saidas as plain text, so a test can count and read what a screen
// printed.
class TelasReceberTest : public FinanceiroBase {
protected:
    void SetUp() override {
        FinanceiroBase::SetUp();
        // Besides a skip, a failed assertion in the base SetUp also ends the preparation here.
        if (IsSkipped() || HasFailure()) return;
        // The session is global state: it is reset before being filled, and again in TearDown, so
        // that no test inherits another's user or shift.
        DadosSessao() = Projeto();
        DadosSessao().iEmp = 1;
        DadosSessao().iUsuario = 7;
        DadosSessao().sUsuario = QStringLiteral("ANA");
        DadosSessao().bExcluirContasReceber = true;
        dialogs.AllowNotices();
        // The hook renders each report to PDF and keeps its text. nomeSaida is read when the
        // report is produced, so a test may set it just before the click; if empty, tela.pdf is
        // used.
        caixa::SetSaidaRelatorio([this](const Relatorio::TRelatorio& r, bool, const QString&) {
            saidas << textoPdf(r, nomeSaida.isEmpty() ? QStringLiteral("tela.pdf") : nomeSaida);
        });
        forma(1, "DINHEIRO");
        // The balance of −80 matches the two sales of 50 and 30 below, and the deletion test later
        // brings it back to zero.
        cliente(5, -80, 500, true, 0, "MARIA");
        cliente(6, 0, 100, true, 0, "JOAO");
        vendaEm(11, "timestamp '2026-03-01 12:00'", 50, 5);
        vendaEm(12, "timestamp '2026-03-02 12:00'", 30, 5);
        produto({1, QStringLiteral("1")});
        linha(11, 1, 1, 2, 50);
        linha(12, 1, 1, 1, 30);
    }
    void TearDown() override {
        // The hook captured this, so it must be removed before the fixture is destroyed.
        caixa::SetSaidaRelatorio({});
        DadosSessao() = Projeto();
        FinanceiroBase::TearDown();
    }
    MenuConfirma menu;
    QStringList saidas;
    QString nomeSaida;
};

// Follows two receivables, 50 and 30, from filter to tick, payment and deletion. The payment
// screen takes over the ids ticked in the control screen.
TEST_F(TelasReceberTest, TheControlScreenFiltersTicksAndReceivesThroughThePaymentScreen) {
    const int a = receber(5, 11, 50), b = receber(5, 12, 30);
    caixa::TfrmControleContasReceberFiado f;
    // Opening the screen asks for this permission, and asks once.
    EXPECT_EQ(menu.campos, QStringList({"b_acesso_cpagar_creceber"}));
    // Three lower-case letters find MARIA and leave JOAO out: the name filter accepts part of a
    // name and ignores case.
    f.edtNomeCliente->setText(QStringLiteral("mar"));
    f.btnFiltrar->click();
    ASSERT_EQ(f.grdClientes->rowCount(), 1);
    EXPECT_EQ(f.grdClientes->item(0, 4)->text(), s("Em débito"));
    ASSERT_EQ(f.grdContas->rowCount(), 2);
    EXPECT_EQ(f.grdContas->item(0, 7)->text(), s("Balcão"));
    EXPECT_EQ(f.grdItens->rowCount(), 1);  // the items of the current receivable's sale
    EXPECT_EQ(f.lbPendente->text(), "R$ 0,00");
    // Ticking only the second row gives 30; ticking all gives 50 + 30 = 80.
    f.Marca(1, true);
    EXPECT_EQ(f.lbPendente->text(), "R$ 30,00");
    f.SelecionarTodos();
    EXPECT_EQ(f.lbPendente->text(), "R$ 80,00");
    EXPECT_EQ(f.RegistrosSelecionados(), QList<int>({a, b}));
    // A separator precedes each sale number, the first included, so the text starts with a comma.
    EXPECT_EQ(f.FIdVendas, ", 11, 12");

    // Without an open shift the payment screen's confirmation is refused.
    caixa::TfrmContasReceberFiadoPagamento p(&f, 7, f.RegistrosSelecionados());
    EXPECT_EQ(p.grdContas->rowCount(), 2);
    // The screen proposes the whole sum of the ticked receivables, which the operator may lower.
    EXPECT_DOUBLE_EQ(p.edtValor->value(), 80);
    EXPECT_EQ(p.cbFormaPagamento->currentText(), "DINHEIRO");
    EXPECT_EQ(p.cbDestino->currentText(), "Caixa");
    EXPECT_EQ(p.lbNota->text(), s("* Para múltiplos pagamentos, a quitação inicia sempre pela venda mais antiga."));
    p.btnConfirma->click();
    EXPECT_EQ(dialogs.LastText(), s("Não existe caixa aberto para o usuário ANA !"));
    // Tag tells the outcome: it stays 0 after a refusal and becomes 1 once the payment is posted.
    // The button stays enabled so the same screen can try again.
    EXPECT_EQ(p.Tag, 0);
    EXPECT_TRUE(p.btnConfirma->isEnabled());

    caixa(1);
    // The shift has to exist in the database and be the session's current one.
    DadosSessao().iIDCaixa = 1;
    // 60 against 80: the older sale takes its 50 in full and the other gets the remaining 10.
    p.edtValor->setValue(60);
    // The text typed into this cell is saved as the description of the first receivable.
    p.grdContas->item(0, 3)->setText(QStringLiteral("QUITADA"));
    p.NomeCliente = QStringLiteral("MARIA");
    nomeSaida = QStringLiteral("tela_comprovante.pdf");
    p.btnConfirma->click();
    EXPECT_EQ(p.Tag, 1);
    EXPECT_EQ(p.FIdVendas, ", 11, 12");
    ASSERT_EQ(saidas.size(), 1);
    EXPECT_TRUE(saidas[0].contains(QStringLiteral("RELATÓRIO DEMONSTRATIVO"))) << saidas[0].toStdString();
    EXPECT_TRUE(saidas[0].contains(QStringLiteral("R$ 60,00")));
    // Status 7 is the settled receivable and 4 the one still open. COALESCE is needed because
    // joining a null description would turn the whole row into null and string_agg would skip it.
    EXPECT_EQ(TestDatabase::Scalar("SELECT string_agg(id_situacao || ':' || valor_pago::float8 || ':' || "
                                   "COALESCE(descricao, ''), ',' ORDER BY id_creceber) FROM creceber")
                  .toString(),
              "7:50:QUITADA,4:10:");

    // The deletion asks and refreshes; the balance gets back only the 20 still open, and the
    // receivable, partly paid, stays listed as cancelled with what was paid on it.
    f.doFiltrarClientes();
    // Row 1 is the receivable with 10 paid and 20 open.
    f.grdContas->setCurrentCell(1, 1);
    // The answer is queued before the click, since the deletion asks its question during it.
    dialogs.Answer(Dialog::Sistema::mrYes);
    f.btnExcluirParcela->click();
    ASSERT_EQ(f.grdContas->rowCount(), 2);
    EXPECT_EQ(f.grdContas->item(1, 5)->text(), "10,00");
    EXPECT_EQ(f.grdContas->item(1, 6)->text(), "CANCELADO");
    EXPECT_DOUBLE_EQ(numero("SELECT saldo_atual FROM clientes WHERE cli_001 = 5"), -80 + 60 + 20);
}

// January earns 1000 and February loses 1300, so the last row holds a profit, a loss and a
// negative year, −300, to check the colours against.
TEST_F(TelasReceberTest, TheIncomeStatementGridDrawsItsColoursFromTheNumbers) {
    TestDatabase::Exec("INSERT INTO conta_dre (id, descricao, tipo_conta, ordem, deducoes) VALUES (2, 'Fixas', 'D', 2, 0)");
    TestDatabase::Exec("INSERT INTO conta (id_conta, id_empresa, descricao, codigo_conta, nivel, id_pai, tipo_conta, "
                       "id_grupo_dre, id_situacao) VALUES (11, 1, 'ALUGUEL', '2.9.02', 3, 4, 'D', 2, 4)");
    vendaEm(20, "timestamp '2025-01-15 20:00'", 1000);
    pagar(1300, "timestamp '2025-02-01'", "timestamp '2025-02-10'", 4, 11);
    caixa::TfrmRelatorioDRE f;
    f.edtAno->setValue(2025);
    f.GerarDRE();
    // The reference stays in use after the percentage box is changed, so the model must refresh in
    // place.
    const caixa::TModeloDRE& m = *f.Modelo;
    ASSERT_GT(m.rowCount(), 3);
    const int lucro = m.rowCount() - 1;
    EXPECT_EQ(m.index(lucro, 0).data().toString(), s("(=) LUCRO LÍQUIDO"));
    EXPECT_EQ(m.index(lucro, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(0x27, 0xAE, 0x60));
    EXPECT_EQ(m.index(lucro, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(0xF3, 0x23, 0x0C));
    EXPECT_EQ(m.index(lucro, 2).data().toString(), "-1.300,00");
    EXPECT_DOUBLE_EQ(m.index(lucro, 13).data(Qt::EditRole).toDouble(), -300);  // the loss counts in the year
    EXPECT_EQ(m.index(2, 0).data().toString(), "  (=) TOTAL");
    EXPECT_EQ(m.index(2, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(0x35, 0x53, 0x6A));
    EXPECT_EQ(m.index(1, 13).data(Qt::BackgroundRole).value<QColor>(), QColor(0x35, 0x53, 0x6A));
    EXPECT_EQ(m.headerData(13, Qt::Horizontal, Qt::DisplayRole).toString(), "TOTAL");
    EXPECT_EQ(f.grdDRE->columnWidth(0), 220);
    EXPECT_EQ(f.grdDRE->columnWidth(5), 170);
    f.ckExibePorcentagem->setChecked(false);
    EXPECT_EQ(m.index(2, 1).data().toString(), "1.000,00");
    const QString xlsx = saida(QStringLiteral("tela_dre.xlsx"));
    f.GerarExcel(xlsx);
    // The sheet has one row more than the model, for the headers.
    EXPECT_EQ(lePlanilha(xlsx)[0].toObject()[QStringLiteral("linhas")].toArray().size(), m.rowCount() + 1);
}

TEST_F(TelasReceberTest, TheCalendarShowsTheMonthAndTheChosenDay) {
    // One day to credit and a 2.5 % fee: the 100 sold on the 10th appears as 97.50 on the 11th.
    forma(2, "DEBITO", 1, 2.5);
    vendaEm(30, "timestamp '2026-08-10 20:00'", 100);
    entrada(1, "E", "V", 100, "timestamp '2026-08-10 20:00'", 2, 30);
    pagar(45, "timestamp '2026-08-01'", "timestamp '2026-08-11'", 4);
    caixa::TfrmPrevisaoCredito f;
    f.MontaMes(2026, 8);
    EXPECT_EQ(f.lbTitulo->text(), s("PREVISÃO DE CRÉDITOS x DESPESAS EM AGOSTO / 2026"));
    // Six weeks of seven panels are built for any layout of the month; those before the first day
    // stay blank.
    ASSERT_EQ(f.Paineis.size(), 42);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(f.Paineis[i]->lbDia->text().isEmpty()) << i;
    // Six blanks come first, so day n sits at index 6 + n − 1.
    caixa::TPainelDia* onze = f.Paineis[6 + 10];
    EXPECT_EQ(onze->lbDia->text(), "11");
    EXPECT_EQ(onze->lbCredito->text(), "97,50");
    // isHidden is asked instead of isVisible because the form is not shown, and children of an
    // unshown window do not count as visible.
    EXPECT_FALSE(onze->lbCredito->isHidden());
    EXPECT_FALSE(onze->lbDebito->isHidden());
    EXPECT_TRUE(f.Paineis[6]->lbCredito->isHidden());
    EXPECT_EQ(f.Paineis[6]->palette().color(QPalette::Window), QColor(255, 128, 128));  // 1 August is a Saturday
    // 97.50 of credits less the 45.00 payable due on the 11th.
    EXPECT_EQ(f.lbSaldoMes->text(), "R$ 52,50");
    f.SelecionaDia(QDate(2026, 8, 11));
    ASSERT_EQ(f.grdCreditos->rowCount(), 1);
    EXPECT_EQ(f.grdCreditos->item(0, 0)->text(), "DEBITO");
    EXPECT_EQ(f.grdDespesas->rowCount(), 1);
    f.MoveMes(1);
    EXPECT_EQ(f.lbTitulo->text(), s("PREVISÃO DE CRÉDITOS x DESPESAS EM SETEMBRO / 2026"));
    // Changing the month also empties the lists of the day chosen before.
    EXPECT_EQ(f.grdCreditos->rowCount(), 0);
}

TEST_F(TelasReceberTest, TheCustomerReportScreenLooksTheCodeUpAndAsksForACustomer) {
    caixa::TfrmRelatorioMovimentoContaCliente f;
    // The report type is set before show() and then appears as the selected entry of the combo
    // box.
    f.FTipoRelatorio = 1;
    f.show();
    EXPECT_EQ(f.cbTipo->currentIndex(), 1);
    EXPECT_EQ(f.lbCliente->text(), "Informe um Cliente");
    f.btnImprimir->click();
    EXPECT_EQ(dialogs.LastText(), s("Informe um Cliente !"));
    f.edtCliente->setText(QStringLiteral("999"));
    // Leaving the field with an unknown code clears it and keeps the customer at 0, so a mistyped
    // code cannot print.
    f.SaiCliente();
    EXPECT_TRUE(f.edtCliente->text().isEmpty());
    EXPECT_EQ(f.cod_cliente, 0);
    f.edtCliente->setText(QStringLiteral("5"));
    f.SaiCliente();
    EXPECT_EQ(f.lbCliente->text(), "MARIA");
    EXPECT_EQ(f.cod_cliente, 5);
    // Dated now because the test leaves the form's own period untouched.
    receber(5, 11, 50, "localtimestamp");
    nomeSaida = QStringLiteral("tela_consumo_data.pdf");
    f.btnImprimir->click();
    // One output in all: the refused click above printed nothing.
    ASSERT_EQ(saidas.size(), 1);
    EXPECT_TRUE(saidas[0].contains(s("CONSUMO DE PRODUTOS POR CLIENTE (Agrupado por Data)"))) << saidas[0].toStdString();
    f.close();
}

TEST_F(TelasReceberTest, TheSummaryBalanceGroupsAndPrints) {
    caixa::TfrmBalancoResumido f;
    f.btnFiltrar->click();
    // The three groups remain in the tree even though the net balance is zero.
    ASSERT_EQ(f.grdBalanco->topLevelItemCount(), 3);
    EXPECT_EQ(f.grdBalanco->topLevelItem(0)->text(0), "[*] FIADO");
    EXPECT_EQ(f.grdBalanco->topLevelItem(2)->text(0), "[-] DESPESA");
    EXPECT_TRUE(f.grdBalanco->topLevelItem(1)->isExpanded());
    EXPECT_EQ(f.lbSaldoComFiado->text(), s("SALDO LÍQ c/ FIADO = R$ 0,00"));
    nomeSaida = QStringLiteral("tela_balanco.pdf");
    f.btnPreVisualizar->click();
    ASSERT_EQ(saidas.size(), 1);
    EXPECT_TRUE(saidas[0].contains(s("SALDO LÍQ s/ FIADO = R$ 0,00"))) << saidas[0].toStdString();
}

}  // namespace
}  // namespace zunfo::test
