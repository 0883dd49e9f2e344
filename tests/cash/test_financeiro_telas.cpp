// The finance screens driven through their widgets: the withdrawal with its voucher, the
// payables control with its reports and export, the entry and payment screens, and the chart
// console importing the default chart. Printouts and the export are read back by outside
// tools and kept in <build>/test-output/financeiro.
#include "FinanceiroFixture.h"

#include "cash/forms/uCaixaLancaMovimento.h"
#include "cash/forms/uContasPagarForms.h"
#include "cash/forms/uPlanoContasForms.h"
#include "cash/uImpressaoCaixa.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "platform/report/uRelatorio.h"
#include "support/LoopbackServer.h"
#include "support/TestDatabase.h"
#include "support/TestPKI.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTableWidget>
#include <QTreeWidget>
#include <ostream>

// GoogleTest finds this by argument-dependent lookup, so it has to sit in the global namespace
// beside QString. A failed comparison then prints readable text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace zunfo::test {
namespace {

// Decodes as UTF-8, so the accented literals match the messages and printouts they are compared
// with.
QString s(const char* t) { return QString::fromUtf8(t); }


// Each test starts from the same seeded tables and session. Anything a screen prints is captured
// as text in saidas, one entry per report in printing order, so tests assert on the printed words.
class TelasFinanceiroTest : public PostagemTest {
protected:
    void SetUp() override {
        PostagemTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function. Without this
        // check the SQL below would still run, possibly with no database behind it.
        if (IsSkipped() || HasFailure()) return;
        TestDatabase::Exec("DROP TRIGGER IF EXISTS tg_falha ON cpagar");
        // The inserts below use fixed keys such as company 1, user 7 and supplier 1, and the tests
        // type those same numbers into the screens, so rows from an earlier test must go first.
        TestDatabase::Truncate({"cpagar", "conta", "conta_dre", "fornecedor", "formapgto", "usuarios", "empresas"});
        TestDatabase::Exec("INSERT INTO empresas (emp_001) VALUES (1)");
        TestDatabase::Exec("INSERT INTO usuarios (usu_001, usu_002, usu_003) VALUES (7, 'ANA', 'ana')");
        TestDatabase::Exec("INSERT INTO fornecedor (id_fornecedor, nome_fantasia, razao_social, id_empresa, tipo_pessoa) "
                           "VALUES (1, 'DISTRIBUIDORA', 'DISTRIBUIDORA LTDA', 1, 'J')");
        // The two methods differ in sfi_codigo as well as in name. That gives the withdrawal
        // screen one to leave out, while the supply screen lists both.
        TestDatabase::Exec("INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo, sit_001) VALUES "
                           "(1, 1, 'DINHEIRO', 1, 4), (2, 1, 'CARTAO', 3, 4)");
        // The session is shared by the whole process, so it is reset to defaults before the fields
        // the screens read are set.
        DadosSessao() = Projeto();
        DadosSessao().iEmp = 1;
        DadosSessao().iUsuario = 7;
        DadosSessao().sUsuario = QStringLiteral("ANA");
        DadosSessao().bAcessoMovCaixa = true;
        dialogs.AllowNotices();
        // Replaces the report output for the length of a test. The report is exported to PDF, then
        // pdftotext writes its text to standard output (the final "-") and that text is appended
        // to saidas. The lambda holds this, so it must not outlive the fixture.
        caixa::SetSaidaRelatorio([this](const Relatorio::TRelatorio& r, bool, const QString&) {
            // The name stays in force until a test changes it. Two reports under one name
            // overwrite the same PDF, though both texts remain in saidas.
            const QString pdf = saida(nomeSaida.isEmpty() ? QStringLiteral("saida.pdf") : nomeSaida);
            r.ExportarPdf(pdf);
            saidas << roda(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                         QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
        });
    }
    void TearDown() override {
        // Drops the lambda that captured this before the fixture object is destroyed.
        caixa::SetSaidaRelatorio({});
        DadosSessao() = Projeto();
        // TearDown also runs after a skipped SetUp, so the database may be absent here.
        if (TestDatabase::Available()) TestDatabase::Truncate({"cpagar", "conta", "conta_dre", "fornecedor", "formapgto"});
        PostagemTest::TearDown();
    }
    // Seeds a three-level chart: roots 1 and 2, then 1.2 under 1 and 2.9 under 2, then 2.9.01 and
    // 2.9.02 under 2.9. Tests depend on the exact shape: six rows, 2.9 as the sole second-level
    // expense account, and 2.9.03 with id 7 as the next free ones.
    static void plano() {
        TestDatabase::Exec(
            "INSERT INTO conta (id_conta, id_empresa, descricao, codigo_conta, nivel, id_pai, tipo_conta, tipo_balanco, "
            "id_situacao, b_pagar, b_receber) VALUES "
            "(1, 1, 'RECEITAS', '1', 1, 0, 'R', 'N', 4, true, true), (2, 1, 'DESPESAS', '2', 1, 0, 'D', 'N', 4, true, true), "
            "(3, 1, 'VENDAS', '1.2', 2, 1, 'R', 'N', 4, true, true), (4, 1, 'GERAIS', '2.9', 2, 2, 'D', 'N', 4, true, true), "
            "(5, 1, 'MERCADORIA', '2.9.01', 3, 4, 'D', 'N', 4, true, true), "
            "(6, 1, 'ALUGUEL', '2.9.02', 3, 4, 'D', 'N', 4, true, true)");
    }
    // Used mostly with concat_ws, which folds several columns into one string to compare.
    // PostgreSQL leaves nulls out of concat_ws, so an unexpected null shortens the string and
    // fails the test.
    static QString texto(const QString& sql) { return TestDatabase::Scalar(sql).toString(); }
    MenuConfirma menu;
    QStringList saidas;
    QString nomeSaida;
};

TEST_F(TelasFinanceiroTest, AWithdrawalThroughTheScreenBooksItsPayableAndPrintsTheVoucher) {
    plano();
    // Without an open shift the screen does not open.
    EXPECT_THROW(caixa::TfrmCaixaLancaMovimento(nullptr, "S"), EAbort);
    EXPECT_EQ(dialogs.LastText(), s("Não existe caixa aberto para o usuário ANA !"));

    // Calls the fixture's function, not the namespace: a name followed by :: is looked up only
    // among namespaces and types, so both can be called caixa. The shift must be open before the
    // form is built.
    caixa(1);
    DadosSessao().iIDCaixa = 1;
    // This date and time come back on the voucher as "04/05/2026 08:15".
    DadosSessao().dCaixaDataAbertura = QDateTime(QDate(2026, 5, 4), QTime(8, 15));
    DadosSessao().dCaixaHoraAbertura = DadosSessao().dCaixaDataAbertura;
    caixa::TfrmCaixaLancaMovimento f(nullptr, "S");
    EXPECT_EQ(f.lbTipoMovimentoCaixa->text(), "MOVIMENTO DE CAIXA - RETIRADA");
    EXPECT_EQ(f.cbFormapgto->count(), 1);  // cash methods only
    EXPECT_EQ(f.cbCategoria->currentText(), "Retirada/Sangria");
    EXPECT_TRUE(f.gbFinanceiro->isEnabled());
    f.fMantemLogado = true;
    f.show();
    // The value has not been filled in yet, so the confirmation must stop before any cash item is
    // written.
    f.btnConfirma->click();
    EXPECT_EQ(dialogs.LastText(), s("Valor inválido !"));
    EXPECT_EQ(contagem("caixaitem"), 0);

    f.edValor->setValue(12.5);
    // The literal holds a single backslash. It is expected back as a dash, "gelo a-b", in the cash
    // item, in the payable and on the voucher.
    f.mmObservacao->setPlainText(QStringLiteral("gelo a\\b"));
    // This screen takes the account by its code, whereas the payable entry screen below is given
    // the id.
    f.edCodConta->setText("2.9.01");
    f.edtCodigoFornecedor->setText("1");
    // Has to be set before the click, because the voucher is printed while the click is being
    // handled.
    nomeSaida = QStringLiteral("retirada.pdf");
    f.btnConfirma->click();
    EXPECT_EQ(f.Tag, 1);
    EXPECT_EQ(dialogs.LastText(), s("Movimento de caixa inserido com sucessso !"));
    // The join returns a row only if the cash item carries the id of the payable created with it,
    // so this checks the link as well as the contents.
    EXPECT_EQ(texto("SELECT concat_ws(':', ci.classificacao, sp_byteatostr(ci.observacao), cp.descricao, cp.id_situacao) "
                    "FROM caixaitem ci JOIN cpagar cp ON cp.id_cpagar = ci.id_cpagar"),
              "R:gelo a-b:gelo a-b:7");
    // Fatal on purpose: the loop below indexes saidas[0], which must exist.
    ASSERT_EQ(saidas.size(), 1);
    for (const char* t : {"RELATÓRIO DE RETIRADA DE CAIXA", "DATA DE ABERTURA", "04/05/2026 08:15", "ANA", "DINHEIRO",
                          "12,50", "DESCRIÇÃO DO MOVIMENTO", "gelo a-b"})
        EXPECT_TRUE(saidas[0].contains(s(t))) << t << "\n" << saidas[0].toStdString();

    // "E" opens the same form for a supply: both payment methods are offered and the payable group
    // is switched off.
    caixa::TfrmCaixaLancaMovimento sup(nullptr, "E");
    EXPECT_EQ(sup.lbTipoMovimentoCaixa->text(), "MOVIMENTO DE CAIXA - SUPRIMENTO");
    EXPECT_EQ(sup.cbFormapgto->count(), 2);
    EXPECT_FALSE(sup.gbFinanceiro->isEnabled());
}

TEST_F(TelasFinanceiroTest, EntryAndPaymentThroughTheirScreens) {
    plano();
    caixa(1);
    DadosSessao().iIDCaixa = 1;
    {
        caixa::TfrmContasPagarInclusao f(nullptr, 7);
        f.show();
        f.edtCodigoFornecedor->setText("1");
        // setText does not emit editingFinished, so the signal is raised by hand to run the lookup
        // that fills the supplier name. The account field needs the same.
        Q_EMIT f.edtCodigoFornecedor->editingFinished();
        EXPECT_EQ(f.lbFornecedor->text(), "DISTRIBUIDORA");
        f.edtCodigoConta->setText("5");
        Q_EMIT f.edtCodigoConta->editingFinished();
        EXPECT_EQ(f.lbConta->text(), "MERCADORIA");
        // The 31st tests the month-end rule: the third instalment is three months on, and since
        // April has no 31st it falls on 30/04/2026.
        f.edtEmissao->setDate(QDate(2026, 1, 31));
        f.edtNota->setText("1234");
        f.edtValor->setValue(100);
        f.edtQtdeParcelas->setValue(3);
        f.btnGerar->click();
        ASSERT_EQ(f.grdParcelas->rowCount(), 3);
        EXPECT_EQ(f.grdParcelas->item(2, 1)->text(), "30/04/2026");
        // 100 / 3 rounds to 33.33, and the last instalment takes the remaining cent: 33.33 + 33.33
        // + 33.34 = 100.
        EXPECT_EQ(f.grdParcelas->item(2, 4)->text(), "33,34");
        // The rows now add up to 40.00 + 33.33 + 33.34 = 106.67 against an entered value of 100,
        // so confirming is refused until the next edit restores 33.33.
        f.grdParcelas->item(0, 4)->setText("40,00");
        f.btnConfirma->click();
        EXPECT_EQ(dialogs.LastText(), s("O valor infromado é diferente do total das parcelas!"));
        f.grdParcelas->item(0, 4)->setText("33,33");
        f.btnConfirma->click();
    }
    EXPECT_EQ(contagem("cpagar", "id_situacao = 4 AND nota = 1234"), 3);
    // The three rows were just created together, so the lowest id and the one after it are the
    // first two instalments, 33.33 each.
    const int a = TestDatabase::Scalar("SELECT min(id_cpagar) FROM cpagar").toInt();

    caixa::TfrmContasPagarPagamento p(nullptr, 7, {a, a + 1});
    p.show();
    EXPECT_TRUE(p.rbContaBancaria->isChecked());
    // The whole total, 33.33 + 33.33, starts on the bank side. Choosing cash moves it across and
    // zeroes the bank amount.
    EXPECT_DOUBLE_EQ(p.edtValorBanco->value(), 66.66);
    p.rbCaixa->setChecked(true);
    EXPECT_DOUBLE_EQ(p.edtValorCaixa->value(), 66.66);
    EXPECT_DOUBLE_EQ(p.edtValorBanco->value(), 0);
    // Paying 40.00 on an instalment of 33.33 gives a surcharge of 6.67 in column 8, and column 7
    // stays at zero.
    p.grdPagamento->item(0, 9)->setText("40,00");  // above the amount: surcharge
    EXPECT_EQ(p.grdPagamento->item(0, 8)->text(), "6,67");
    EXPECT_EQ(p.grdPagamento->item(0, 7)->text(), "0,00");
    // The cash amount is brought in line with the edited grid: 40.00 + 33.33 = 73.33.
    p.edtValorCaixa->setValue(73.33);
    // The answer is queued before the click because the question is asked while the click is being
    // handled.
    dialogs.Answer(Dialog::Sistema::mrYes);
    p.btnConfirma->click();
    EXPECT_EQ(p.Tag, 1);
    // Expects one cash item per payable, in item order. The float8 cast drops trailing zeros, so
    // 40.00 reads as 40.
    EXPECT_EQ(texto("SELECT string_agg(concat_ws(':', classificacao, valor::float8), ' ' ORDER BY item) FROM caixaitem"),
              "D:40 D:33.33");
}

TEST_F(TelasFinanceiroTest, ControlScreenReportsAndExport) {
    plano();
    // Due dates are relative to current_date, so the overdue and due-today labels hold on whatever
    // day the test runs. NF30 is the paid one, and the three values total 60.
    TestDatabase::Exec("INSERT INTO cpagar (id_empresa, id_fornecedor, id_conta, valor, data, data_vencimento, documento, "
                       "id_situacao, valor_pago) VALUES "
                       "(1, 1, 5, 10, localtimestamp, current_date - 3, 'NF10', 4, 0), "
                       "(1, 1, 6, 20, localtimestamp, current_date, 'NF20', 4, 0), "
                       "(1, 1, 5, 30, localtimestamp, current_date + 30, 'NF30', 7, 30)");
    caixa::TfrmControleContasPagar f(nullptr);
    // Building the form asks the menu for exactly this one permission.
    EXPECT_EQ(menu.campos, QStringList{"b_acesso_cpagar_creceber"});
    f.show();
    ASSERT_EQ(f.grdContas->rowCount(), 2);  // "Não Pagas"
    EXPECT_EQ(f.grdContas->item(0, 2)->text(), "VENCIDO");
    EXPECT_EQ(f.grdContas->item(1, 2)->text(), "VENCE HOJE");
    f.cbSituacao->setCurrentIndex(4);  // "Todas"
    f.btnPesquisar->click();
    ASSERT_EQ(f.grdContas->rowCount(), 3);
    EXPECT_EQ(f.lbTotalValor->text(), "Valor: 60,00");

    // Cancelling a selection that holds a paid one is refused as a whole.
    f.Marca(1, true);
    // Row 2 is the paid NF30 and row 1 the unpaid NF20. Neither may change, which the count of
    // zero below confirms.
    f.Marca(2, true);
    f.btnCancelar->click();
    EXPECT_EQ(dialogs.LastText(), s("Não é possivel excluir a(s) conta(s) pois uma conta paga foi selecionada !"));
    EXPECT_EQ(contagem("cpagar", "id_situacao = 2"), 0);

    nomeSaida = QStringLiteral("contas_pagar.pdf");
    // The argument picks the layout: 0 is the plain list, 1 groups by chart account and 2 by due
    // date. Each call adds one entry to saidas in that order.
    f.doGeraRelatorio(0);
    nomeSaida = QStringLiteral("contas_pagar_por_conta.pdf");
    f.doGeraRelatorio(1);
    nomeSaida = QStringLiteral("contas_pagar_por_vencimento.pdf");
    f.doGeraRelatorio(2);
    ASSERT_EQ(saidas.size(), 3);
    for (const char* t : {"RELATÓRIO DE CONTAS A PAGAR", "Situação: Todas | Período de Emissão: TODOS", "VENCIMENTO",
                          "DISTRIBUIDORA", "NF20", "TOTAL", "60,00", "30,00", "Página 1 / 1"})
        EXPECT_TRUE(saidas[0].contains(s(t))) << t << "\n" << saidas[0].toStdString();
    // The 40,00 is the subtotal of 2.9.01, made of NF10 and NF30 (10 + 30).
    for (const char* t : {"RELATÓRIO AGRUPADO POR PLANO DE CONTAS", "2.9.01 - MERCADORIA", "2.9.02 - ALUGUEL",
                          "TOTAL POR CONTA", "40,00", "TOTAL GERAL"})
        EXPECT_TRUE(saidas[1].contains(s(t))) << t << "\n" << saidas[1].toStdString();
    // No actual date is checked here, since the due dates move with the day of the run.
    for (const char* t : {"RELATÓRIO AGRUPADO POR VENCIMENTO", "Vencimento:", "TOTAL POR DATA", "TOTAL GERAL"})
        EXPECT_TRUE(saidas[2].contains(s(t))) << t << "\n" << saidas[2].toStdString();

    const QString xls = saida(QStringLiteral("contas_pagar.xls"));
    // Removes the file left by an earlier run, so the reader below cannot pass on stale content.
    QFile::remove(xls);
    dialogs.Answer(Dialog::Sistema::mrYes);
    f.Exportar(xls);
    EXPECT_EQ(dialogs.LastText(), s("Exportado com sucesso !"));
    // An outside script reads the spreadsheet and prints JSON: a list of sheets, each with its
    // rows under "linhas" and each cell's value under "v".
    const QJsonArray abas =
        QJsonDocument::fromJson(roda(QStringLiteral("/usr/bin/python3"), {QStringLiteral(ZUNFO_PLANILHA_LEITOR), xls}).toUtf8())
            .array();
    ASSERT_EQ(abas.size(), 1);
    const QJsonArray linhas = abas[0].toObject()[QStringLiteral("linhas")].toArray();
    ASSERT_EQ(linhas.size(), 4);  // header and three payables
    EXPECT_EQ(linhas[0].toArray()[4].toObject()[QStringLiteral("v")].toString(), "Fornecedor");
    double soma = 0;
    for (int i = 1; i < 4; ++i) soma += linhas[i].toArray()[11].toObject()[QStringLiteral("v")].toDouble();
    EXPECT_DOUBLE_EQ(soma, 60);
    EXPECT_EQ(linhas[3].toArray()[1].toObject()[QStringLiteral("v")].toString(), "PAGO");

    // An empty list has nothing to print.
    f.cbSituacao->setCurrentIndex(3);
    // None of the three payables matches this filter, so the empty-list label appears and the
    // report call ends in a notice.
    f.btnPesquisar->click();
    EXPECT_TRUE(f.lbVazio->isVisible());
    f.doGeraRelatorio(0);
    EXPECT_EQ(dialogs.LastText(), s("Sem dados para exibir no relatório !"));
}

TEST_F(TelasFinanceiroTest, TheChartConsoleImportsTheDefaultChartAndShowsTheTree) {
    LoopbackServer srv(ServerOptions::Https());
    // Both downloads share one path and are told apart by the query string. The chart's account
    // 2.9.01 refers to DRE group 1, which the other file defines.
    srv.Route("GET", "/download.php", [](const RecordedRequest& r) {
        if (r.Query() == "file=dre.json")
            return Reply::With(200, R"([{"id": 1, "descricao": "DESPESAS", "tipo_conta": "D", "ordem": 1, "status": 4,
                                         "custo_direto": 0, "deducoes": 0}])");
        return Reply::With(200, R"({"Items": [
            {"codigo": "1", "conta_pai": "RECEITAS", "contas_sinteticas": [{"codigo": "1.2", "titulo": "VENDAS",
              "contas_analiticas": []}]},
            {"codigo": "2", "conta_pai": "DESPESAS", "contas_sinteticas": [{"codigo": "2.9", "titulo": "GERAIS",
              "contas_analiticas": [{"codigo": "2.9.01", "titulo": "LUZ", "dre": {"id": "1", "descricao": "D"}}]}]}]})");
    });
    caixa::TfrmConsultaPlanoContas f(nullptr);
    // Points the import at the loopback server and supplies the test CA certificate for the HTTPS
    // connection.
    f.Origem = {srv.Url("/"), TestPKI::Instance().Read("ca.crt"), 10000};
    f.show();
    // With no chart in the database, new accounts cannot be added. The import enables the button.
    EXPECT_FALSE(f.btnNovo->isEnabled());
    dialogs.Answer(Dialog::Sistema::mrYes);
    f.btnImportar->click();
    EXPECT_TRUE(f.btnNovo->isEnabled());
    ASSERT_EQ(f.tvPlanoContas->topLevelItemCount(), 2);
    EXPECT_EQ(f.tvPlanoContas->topLevelItem(1)->text(0), "2 - DESPESAS");
    EXPECT_EQ(f.tvPlanoContas->topLevelItem(1)->child(0)->child(0)->text(0), "2.9.01 - LUZ");
    f.pgcPrincipal->setCurrentIndex(1);
    // The grid flattens the tree to 1, 1.2, 2, 2.9 and 2.9.01, so the analytic account is at index
    // 4, its title indented by four dots.
    ASSERT_EQ(f.grdContas->rowCount(), 5);
    EXPECT_EQ(f.grdContas->item(4, 1)->text(), ".... LUZ");
    EXPECT_EQ(f.grdContas->item(4, 2)->text(), s("ANALÍTICA"));
    EXPECT_EQ(f.grdContas->item(4, 3)->text(), "DESPESAS");

    // The picker offers the expense analytic accounts under their parent.
    caixa::TfrmConsultarPlanoContas picker(nullptr);
    // Only 2.9 appears: 1.2 is a revenue account and has no analytic accounts beneath it.
    ASSERT_EQ(picker.tvContas->topLevelItemCount(), 1);
    EXPECT_EQ(picker.tvContas->topLevelItem(0)->text(0), "2.9 - GERAIS");
    EXPECT_GT(picker.IdContaAtual(), 0);

    // A second import is refused while the chart is there.
    f.btnImportar->click();
    EXPECT_TRUE(dialogs.LastText().startsWith(s("Infelizmente não será possível baixar")));
}

TEST_F(TelasFinanceiroTest, ANewBankAccountStartsAtZeroActive) {
    // The existing account has a balance of 10, so the zero expected below shows that the new form
    // does not take it over.
    TestDatabase::Exec("INSERT INTO contacorrente (id_empresa, agencia, conta, banco, saldo) VALUES (1, '1', '2', 'B', 10)");
    caixa::TfrmDetalheContaCorrente f(nullptr, 0);
    f.Inicializa();
    EXPECT_EQ(f.edCodigo->text(), "2");  // the company's highest code + 1
    EXPECT_DOUBLE_EQ(f.edSaldo->value(), 0);
    // Saving with the three fields blank must leave the single seeded row as it was.
    f.btSalvar->click();  // branch, account and bank are required
    EXPECT_EQ(contagem("contacorrente"), 1);
    f.edAgencia->setText("0001");
    f.edConta->setText("99-1");
    f.edBanco->setText("CAIXA");
    f.btSalvar->click();
    EXPECT_EQ(texto("SELECT concat_ws(':', agencia, conta, banco, saldo::float8, id_situacao) FROM contacorrente "
                    "WHERE banco = 'CAIXA'"),
              "0001:99-1:CAIXA:0:4");
}

TEST_F(TelasFinanceiroTest, TheAnalyticAccountEditorSavesThroughItsRulesAndKeepsTheRow) {
    plano();
    TestDatabase::Exec("INSERT INTO conta_dre (id, descricao, tipo_conta, ordem, status) VALUES (1, 'CUSTOS', 'D', 1, 4)");
    // Id 0 opens the editor for a new account, while a real id, as with 5 further down, loads that
    // one.
    caixa::TfrmDetalheConta f(nullptr, 0);
    f.Inicializa();
    EXPECT_EQ(f.lbPrefixo->text(), "0.00.");
    EXPECT_TRUE(f.cbTipoConta->isEnabled());
    EXPECT_FALSE(f.cbGrupoDre->isEnabled());  // only a result account takes a group
    f.cbTipoConta->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt raises only for a user's choice. Emitting
    // it by hand runs the step that fills the parent list, and the same goes for the parent combo.
    Q_EMIT f.cbTipoConta->activated(1);  // DESPESA
    ASSERT_EQ(f.cbContaPai->count(), 1);
    f.cbContaPai->setCurrentIndex(0);
    Q_EMIT f.cbContaPai->activated(0);
    EXPECT_EQ(f.lbPrefixo->text(), "2.9.");
    // 01 and 02 are taken under 2.9, so the next number offered is 03.
    EXPECT_EQ(f.edtNumero->text(), "03");
    f.edtDescricao->setText("ENERGIA");
    f.cbTipoBalanco->setCurrentIndex(f.cbTipoBalanco->findData("R"));
    EXPECT_TRUE(f.cbGrupoDre->isEnabled());
    // A result account without a DRE group is refused, and the chart keeps its six rows.
    f.btSalvar->click();
    EXPECT_EQ(dialogs.LastText(), s("Informe o Grupo DRE para usar essa conta como Resultado !"));
    EXPECT_EQ(contagem("conta"), 6);
    f.cbGrupoDre->setCurrentIndex(f.cbGrupoDre->findData(1));
    f.btSalvar->click();
    // The form takes on the id of the inserted row in place of the 0 it was opened with.
    EXPECT_EQ(f.IdConta, 7);
    EXPECT_EQ(texto("SELECT concat_ws(':', codigo_conta, descricao, id_pai, nivel, tipo_conta, tipo_balanco, id_grupo_dre, "
                    "id_situacao) FROM conta WHERE id_conta = 7"),
              "2.9.03:ENERGIA:4:3:D:R:1:4");
    // The saved row stays on screen as read back, until Editar.
    EXPECT_FALSE(f.edtDescricao->isEnabled());
    EXPECT_TRUE(f.btEditar->isEnabled());
    EXPECT_EQ(f.lbPrefixo->text() + f.edtNumero->text(), "2.9.03");
    EXPECT_EQ(f.cbGrupoDre->currentData().toInt(), 1);

    // An existing account opens in edit with its code split; a code another account has is refused.
    caixa::TfrmDetalheConta g(nullptr, 5);
    g.Inicializa();
    EXPECT_TRUE(g.edtDescricao->isEnabled());
    EXPECT_EQ(g.lbPrefixo->text(), "2.9.");
    EXPECT_EQ(g.edtNumero->text(), "01");
    EXPECT_EQ(g.edtDescricao->text(), "MERCADORIA");
    // The typed "2" is padded to two digits and joined to the prefix, giving 2.9.02, which belongs
    // to ALUGUEL. The stored code must stay 2.9.01.
    g.edtNumero->setText("2");
    g.btSalvar->click();
    EXPECT_EQ(dialogs.LastText(), s("Conta Analítica \"2.9.02\" já existe !"));
    EXPECT_EQ(texto("SELECT codigo_conta FROM conta WHERE id_conta = 5"), "2.9.01");
}

TEST_F(TelasFinanceiroTest, ThePayableEditorOpensInEditAndClosesOnASave) {
    plano();
    const int id = TestDatabase::Scalar(
                       "INSERT INTO cpagar (id_empresa, id_fornecedor, id_conta, valor, data, data_vencimento, documento, "
                       "id_situacao, valor_pago) VALUES (1, 1, 5, 10, localtimestamp, current_date, 'NF10', 4, 0) "
                       "RETURNING id_cpagar")
                       .toInt();
    caixa::TfrmControleContasPagarEditar f(nullptr, doCarregaEdicaoCPagar({id}));
    f.Inicializa();
    // The form is never shown, so isVisible would be false for every button. isVisibleTo tells
    // whether the button would appear once the form does.
    EXPECT_FALSE(f.btNovo->isVisibleTo(&f));
    EXPECT_FALSE(f.btEditar->isVisibleTo(&f));
    EXPECT_FALSE(f.btExcluir->isVisibleTo(&f));
    EXPECT_TRUE(f.edtValor->isEnabled());
    EXPECT_EQ(f.edtDocumento->text(), "NF10");
    f.edtValor->setValue(0);
    f.btSalvar->click();
    EXPECT_EQ(dialogs.LastText(), s("Valor Inválido !"));
    // A dialog's result is Rejected from the start, so this checks that the refused save did not
    // accept it.
    EXPECT_EQ(f.result(), QDialog::Rejected);
    f.edtValor->setValue(45.5);
    f.edtDocumento->setText("NF11");
    f.btSalvar->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(texto(QStringLiteral("SELECT concat_ws(':', valor::float8, documento, id_situacao) FROM cpagar WHERE id_cpagar = %1")
                        .arg(id)),
              "45.5:NF11:4");

    // Cancelar discards and closes.
    caixa::TfrmControleContasPagarEditar g(nullptr, doCarregaEdicaoCPagar({id}));
    g.Inicializa();
    g.edtDocumento->setText("OUTRO");
    g.btCancelar->click();
    EXPECT_EQ(g.result(), QDialog::Rejected);
    // The Rejected result matches the starting value, so the stored NF11 is what proves that the
    // edit was dropped.
    EXPECT_EQ(texto(QStringLiteral("SELECT documento FROM cpagar WHERE id_cpagar = %1").arg(id)), "NF11");
}

TEST_F(TelasFinanceiroTest, EnterMovesToTheNextField) {
    plano();
    caixa::TfrmContasPagarInclusao f(nullptr, 7);
    f.show();
    f.edtNota->setFocus();
    QTest::keyClick(f.edtNota, Qt::Key_Return);
    // focusWidget gives the form's own focus child even when its window is not the active one, so
    // the check does not rely on a window manager.
    EXPECT_EQ(f.focusWidget(), f.edtValor);  // the next field in the tab order
    // Return must only move the focus. It must not trigger a button that would save a payable.
    EXPECT_EQ(contagem("cpagar"), 0);
}

}  // namespace
}  // namespace zunfo::test
