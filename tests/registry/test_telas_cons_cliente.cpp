// The customer list, the consumption and e-mail dialogs, the neighbourhood sheet import and the
// merge tool offscreen over the real database: row colours, the credit and balance cells, the
// export read back by openpyxl, the template download from a loopback server, the sheet
// import and the purge through the screen, and the merge's refusals and result.
#include "ClienteFixture.h"
#include "cash/uDmCaixa.h"
#include "core/uConfigIni.h"
#include "core/uMainDatabase.h"
#include "core/uSessao.h"
#include "platform/uPlanilha.h"
#include "registry/forms/uBairro.h"
#include "registry/forms/uConsCliente.h"
#include "registry/forms/uConsumoClienteForms.h"
#include "registry/forms/uCorrigeDuplicacao.h"
#include "support/LoopbackServer.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"
#include "ui/uAberturaTela.h"
#include "ui/uGrade.h"
#include "ui/uQueryTela.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::registry;
using test::TestDatabase;

namespace {

// mkpath also succeeds when the folder already exists, so the tests can call this in any order.
// Files stay on disk between runs, which is why the export and template tests remove their target
// before they check it.
QString pastaSaida() {
    const QString p = QStringLiteral(ZUNFO_TEST_OUTPUT_DIR);
    QDir().mkpath(p);
    return p;
}

// Six customers are seeded before each test, five of company 1 and one of company 2. The totals
// expected below, such as 5 found on screen or 7 rows in the table, are worked out from these
// rows, so a new seed row changes them.
class TelasConsCliente : public test::ClienteFixture {
protected:
    // A fatal failure or a skip inside the base SetUp only returns from that function. Without the
    // check on its state, the insert below would run against a database that may not have been
    // prepared.
    void SetUp() override {
        ClienteFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // The rows differ by the case they stand for: 1 has credit and consumption, 2 has status 5
        // and a NULL credit, 3 to 5 carry bloqueio_delivery 1 to 3, and 6 belongs to another
        // company and must stay out of the list.
        TestDatabase::Exec(QStringLiteral(
            "INSERT INTO clientes (cli_001, emp_001, cli_002, cli_012, cep_004, sit_001, bloqueio_delivery, credito, consumo) VALUES "
            "(1, 1, 'ANA LIVRE', '11999990000', 'RUA A', 4, 0, 12.5, 150), "
            "(2, 1, 'BETO BLOQUEADO', '11999990001', 'RUA B', 5, 0, NULL, 0), "
            "(3, 1, 'CAIO RETIRADA', '11999990002', 'RUA C', 4, 1, 0, 0), "
            "(4, 1, 'DORA ENTREGA', '11999990003', 'RUA D', 4, 2, 0, 0), "
            "(5, 1, 'EDU TOTAL', '11999990004', 'RUA E', 4, 3, 0, 0), "
            "(6, 2, 'OUTRA EMPRESA', '11999990005', 'RUA F', 4, 0, 0, 0)"));
    }
    // The screen opener is set through a free function and outlives the test, while the lambda one
    // test installs captures a local list by reference. It is emptied here so that no later test
    // calls into a dead stack frame.
    void TearDown() override {
        ui::SetAbreTela({});
        ClienteFixture::TearDown();
    }
    // Gives the row in the grid's source model, found by customer code, or -1 when the code is not
    // listed. The view works with proxy rows, so callers that focus or click must map the result
    // through Proxy() first.
    static int linhaDe(TfrmConsCliente& f, int id) {
        for (int r = 0; r < f.qrConsulta->RecordCount(); ++r)
            if (f.cxGrid1->Modelo()->ValorCampo(r, QStringLiteral("cli_001")).toInt() == id) return r;
        return -1;
    }
};

TEST_F(TelasConsCliente, ListaDaEmpresaComCoresDoBloqueioEColunas) {
    TfrmConsCliente f(nullptr, TfrmConsCliente::Argumentos());
    f.show();
    EXPECT_EQ(f.windowTitle(), "Clientes");
    EXPECT_EQ(f.lbEncontrados->text().toStdString(), std::string("(Encontrado: 5)"));
    EXPECT_EQ(f.cbCampoFiltro->currentText(), "Nome");
    QStringList captions;
    // Captions are gathered in model order, leaving out hidden columns and the marking column, so
    // the first five can be compared by position.
    for (const ui::TColunaGrade& c : f.cxGrid1->Modelo()->Colunas())
        if (c.Visivel && !c.Marcar) captions << c.Caption;
    EXPECT_EQ(captions.mid(0, 5), (QStringList{"Créditos", "Impr. Saldo", "Saldo Atual", "Código", "Nome"}));
    EXPECT_FALSE(captions.contains("sit_001"));
    EXPECT_GE(f.cxGrid1->Cabecalho()->sectionSize(f.cxGrid1->Modelo()->ColunaDoCampo("cli_002")), 200) << "names readable";
    const QColor vermelho = ui::EstiloGrade::FundoVermelho();
    // The colour is asked for by customer code, so the checks do not depend on sort order. An
    // invalid QColor means the row has no colour of its own.
    const auto cor = [&](int id) { return f.cxGrid1->Modelo()->CorLinha(linhaDe(f, id)); };
    // Status 5 (customer 2) and bloqueio_delivery 3 (customer 5) share the red. Values 1 and 2
    // each get a colour, different from one another, and a customer with neither block gets none.
    EXPECT_FALSE(cor(1).isValid());
    EXPECT_EQ(cor(2), vermelho);
    EXPECT_EQ(cor(5), vermelho);
    EXPECT_TRUE(cor(3).isValid());
    EXPECT_TRUE(cor(4).isValid());
    EXPECT_NE(cor(3), cor(4));
    EXPECT_NE(cor(3), vermelho);
    // the balance cell shows the money format; "Abrir" takes the code, not the first column
    const int ana = linhaDe(f, 1);
    EXPECT_EQ(f.cxGrid1->Modelo()->TextoCelula(ana, f.cxGrid1->Modelo()->ColunaDoCampo("credito")), "12,50");
    int aberto = -1;
    // The hook takes the place of the detail dialog and records the code it is given. Starting
    // from -1 makes a hook that was never called fail the comparison.
    f.AbreDetalhe = [&](int id) { aberto = id; };
    f.cxGrid1->FocaLinha(f.cxGrid1->Proxy()->mapFromSource(f.cxGrid1->Modelo()->index(ana, 0)).row());
    f.btAbrirRegistro->click();
    EXPECT_EQ(aberto, 1);
    // isVisibleTo asks about the label's own state relative to the form, so the answer does not
    // depend on the window really being on screen.
    EXPECT_FALSE(f.lbConsumo->isVisibleTo(&f)) << "without ACUMULA_CONSUMO";
}

TEST_F(TelasConsCliente, CelulasDeCreditoEImpressaoDoSaldo) {
    QStringList abertas;
    // Each opening is noted as class, first argument and second argument. value(1) on a shorter
    // list gives an invalid QVariant, which turns into empty text, hence the bare colon that ends
    // the expected string.
    ui::SetAbreTela([&](const QString& classe, QWidget*, const QVariantList& v, const std::optional<ui::TConsultaTabelaUnica>&) {
        abertas << classe + ":" + v.value(0).toString() + ":" + v.value(1).toString();
    });
    TfrmConsCliente f(nullptr, TfrmConsCliente::Argumentos());
    f.show();
    QString impresso;
    f.ImprimeSaldo = [&](const QString& nome, double saldo) { impresso = nome + "=" + QString::number(saldo); };
    const int ana = linhaDe(f, 1);
    // a real click on the credit cell of the row
    const QModelIndex celula = f.cxGrid1->Proxy()->mapFromSource(
        f.cxGrid1->Modelo()->index(ana, f.cxGrid1->Modelo()->ColunaDoCampo("bt_creditos")));
    // visualRect is in viewport coordinates, and a cell scrolled out of sight lies outside the
    // viewport, so the click would miss it. The mouse event goes to the viewport because that is
    // the widget that receives an item view's clicks.
    f.cxGrid1->View()->scrollTo(celula);
    QTest::mouseClick(f.cxGrid1->View()->viewport(), Qt::LeftButton, {}, f.cxGrid1->View()->visualRect(celula).center());
    EXPECT_EQ(abertas, QStringList{"TfrmMovimentoCreditoCliente:1:"});
    f.CliqueCelula(ana, QStringLiteral("bt_saldo"));
    EXPECT_EQ(impresso, "ANA LIVRE=12.5");
    // without the customers' right the credit dialog does not open
    DadosSessao().bAcessoClientes = false;
    // With the right withdrawn, the handler shows a message and then leaves by EAbort. The list
    // still holding one entry proves that the opener was not reached a second time.
    EXPECT_THROW(f.CliqueCelula(ana, QStringLiteral("bt_creditos")), EAbort);
    EXPECT_EQ(abertas.size(), 1);
    EXPECT_FALSE(dialogs.Modal().isEmpty());
}

TEST_F(TelasConsCliente, ExportacaoTemAsLinhasEColunasDaGrade) {
    TfrmConsCliente f(nullptr, TfrmConsCliente::Argumentos());
    f.show();
    // All five names of company 1 contain an A, so this search keeps every one of them and the
    // export has five data rows.
    f.edBusca->setText("A");
    f.Pesquisar();
    const QString arquivo = pastaSaida() + "/clientes.xlsx";
    QFile::remove(arquivo);
    f.EscolheArquivoExportacao = [&] { return arquivo; };
    // 6 is the answer for yes and 2 the one for no; the import test below uses both.
    dialogs.Answer(6);
    f.btExportar->click();
    EXPECT_EQ(dialogs.LastText().toStdString(), std::string("Exportado com sucesso !"));
    QProcess p;
    // The script prints three lines: the sheet's size, the header row, and the names from the
    // fifth column (index 4). Names are sorted in Python, so the check holds whatever the row
    // order in the file.
    p.start("/usr/bin/python3", {"-c",
                                 "import sys, openpyxl\n"
                                 "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                                 "print(ws.max_row, ws.max_column)\n"
                                 "print('|'.join(str(c.value) for c in ws[1]))\n"
                                 "print(sorted(str(r[4].value) for r in ws.iter_rows(min_row=2)))",
                                 arquivo});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QStringList saida = QString::fromUtf8(p.readAllStandardOutput()).trimmed().split('\n');
    ASSERT_EQ(saida.size(), 3);
    // One row is added for the header: five customers give "6 15".
    EXPECT_EQ(saida[0].toStdString(), QStringLiteral("%1 15").arg(f.qrConsulta->RecordCount() + 1).toStdString());
    EXPECT_TRUE(saida[1].startsWith("Créditos|Impr. Saldo|Saldo Atual|Código|Nome|Telefone 1")) << saida[1].toStdString();
    EXPECT_EQ(saida[2].toStdString(),
              "['ANA LIVRE', 'BETO BLOQUEADO', 'CAIO RETIRADA', 'DORA ENTREGA', 'EDU TOTAL']");
}

TEST_F(TelasConsCliente, ModeloBaixadoDoServidorOuErroSemArquivoPelaMetade) {
    test::LoopbackServer servidor;
    // 5004 bytes, some of them not text, so a truncated or text-converted download would differ in
    // the comparison below.
    const QByteArray conteudo = QByteArray("\xD0\xCF\x11\xE0", 4) + QByteArray(5000, 'm');
    servidor.Route("GET", "/ZUNFO/MODELO_ZUNFO_CLIENTE.xls", [&](const test::RecordedRequest&) { return test::Reply::With(200, conteudo); });
    TfrmConsCliente f(nullptr, TfrmConsCliente::Argumentos());
    const QString arquivo = pastaSaida() + "/MODELO_ZUNFO_CLIENTE.xls";
    QFile::remove(arquivo);
    f.EscolheArquivoModelo = [&] { return arquivo; };

    // Offline case: the user gets the explanation and no file is created under the chosen name.
    f.TemInternet = [] { return false; };
    f.BaixaModelo();
    EXPECT_TRUE(dialogs.LastText().startsWith("Não foi possível acessar nosso Servidor, possíveis motivos:"));
    EXPECT_FALSE(QFile::exists(arquivo));

    f.TemInternet = [] { return true; };
    f.UrlModelo = servidor.Url("/ZUNFO/MODELO_ZUNFO_CLIENTE.xls");
    f.BaixaModelo();
    EXPECT_EQ(dialogs.LastText().toStdString(), std::string("Download finalizado com sucesso !"));
    QFile baixado(arquivo);
    ASSERT_TRUE(baixado.open(QIODevice::ReadOnly));
    EXPECT_EQ(baixado.readAll(), conteudo);
    baixado.close();

    // This time the address has no route registered on the server. The failure must end in an
    // error dialog without leaving an empty or partial file behind.
    const QString outro = pastaSaida() + "/modelo_inexistente.xls";
    QFile::remove(outro);
    f.EscolheArquivoModelo = [&] { return outro; };
    f.UrlModelo = servidor.Url("/ZUNFO/NAO_EXISTE.xls");
    f.BaixaModelo();
    EXPECT_EQ(dialogs.LastTitle(), "ERRO");
    EXPECT_FALSE(QFile::exists(outro));
}

TEST_F(TelasConsCliente, ImportacaoEPurgaPelaTela) {
    const QString arquivo = pastaSaida() + "/clientes_importar.xls";
    {
        // The block ends the writer's life before the screen opens the same file.
        Planilha::TEscritor w(arquivo);
        // The tab gets a title, and the real captions go in as an ordinary row beneath it, so the
        // customers come after two heading rows.
        w.NovaAba("Clientes", {{"PLANILHA DE CLIENTES"}});
        w.Linha({"Nome", "CPF/CNPJ", "RG/IE", "CEP", "Rua"});
        // The phone is the eleventh cell although only five captions were written, so it can only
        // be found by position. It is also what saves this customer from the purge further down.
        w.Linha({"novo um", "", "", "", "", "", "", "", "", "", "1133334444"});
        w.Linha({"novo dois"});
        w.Salvar();
    }
    TfrmConsCliente f(nullptr, TfrmConsCliente::Argumentos());
    f.show();
    f.EscolheArquivoImportacao = [&] { return arquivo; };
    dialogs.Answer(2);
    f.Importar();
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM clientes").toInt(), 6) << "answered no";
    dialogs.Answer(6);
    f.Importar();
    EXPECT_EQ(dialogs.LastText().toStdString(), std::string("Foram inseridos 2 registros !"));
    // Five customers of company 1 plus the two imported; the count in the table above also
    // includes company 2's row.
    EXPECT_EQ(f.lbEncontrados->text().toStdString(), std::string("(Encontrado: 7)"));

    // "NOVO DOIS" has neither street nor phone
    dialogs.Answer(6);
    f.btLimpar->click();
    EXPECT_EQ(dialogs.LastText().toStdString(), std::string("Finalizado com sucesso !\r\nExcluído 1 registros."));
    EXPECT_EQ(f.lbEncontrados->text().toStdString(), std::string("(Encontrado: 6)"));
    dialogs.Answer(6);
    f.btLimpar->click();
    EXPECT_EQ(dialogs.LastText().toStdString(), std::string("Não existem cadastros simples para exclusão !"));

    // a file that is not a sheet: the error, nothing inserted
    const QString ruim = pastaSaida() + "/clientes_ruim.xls";
    QFile r(ruim);
    ASSERT_TRUE(r.open(QIODevice::WriteOnly | QIODevice::Truncate));
    r.write("nome;cpf\n");
    r.close();
    // Called directly, without the file choice and the confirmation that Importar goes through.
    f.doImportarClientes(ruim);
    EXPECT_EQ(dialogs.LastTitle(), "ERRO");
    // Six seeded rows plus two imported minus one purged leave 7, over both companies.
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM clientes").toInt(), 7);
}

TEST_F(TelasConsCliente, ConsumoMostraDescontoEAplicaOuRecusa) {
    TdmCaixa caixa;  // the program's, which stores the corrected value
    // The first pass has no discount set and the second has 10 %. The setting stays in force after
    // the loop, and the corrected value at the end relies on it.
    for (const bool comAjuste : {false, true}) {
        SCOPED_TRACE(comAjuste);
        if (comAjuste) TConfigIni::GravaString("CLIENTE", "PORCENTAGEM_DESCONTO", "10");
        TfrmConsultaConsumoCliente f(nullptr);
        f.show();
        EXPECT_EQ(f.windowTitle(), "Consulta Consumo do Cliente");
        // Spaces around the text and lower case must not matter: only ANA LIVRE contains it.
        f.edtPesquisa->setText(" ana ");
        f.Pesquisa();
        ASSERT_EQ(f.qry->RecordCount(), 1) << "active customers only, by part of the name";
        EXPECT_EQ(f.edtConsumo->text(), "150,00");
        EXPECT_EQ(f.edtValorDesconto->text(), comAjuste ? "15,00" : "0,00");
        EXPECT_EQ(f.edtDesconto->text(), comAjuste ? "10 %" : "0 %");
        // Emptied so that a message read after the key press cannot be one left from earlier.
        dialogs.Clear();
        // Return in the grid applies the discount. At 10 % of 150,00 the dialog closes accepted
        // with customer 1; at zero it explains itself and stays open.
        QTest::keyClick(f.grdClientes->View(), Qt::Key_Return);
        if (comAjuste) {
            EXPECT_EQ(f.result(), QDialog::Accepted);
            EXPECT_EQ(f.IdClienteAtual(), 1);
        } else {
            EXPECT_EQ(dialogs.LastText().toStdString(), std::string("Não existe desconto para ser aplicado !"));
            EXPECT_TRUE(f.isVisible());
        }
    }
    // the accumulated value corrected by hand
    TfrmConsultaConsumoCliente f(nullptr);
    f.show();
    f.edtPesquisa->setText("ana");
    f.Pesquisa();
    f.edtConsumo->setText("40,00");
    dialogs.Answer(6);
    f.btAlterarValor->click();
    EXPECT_DOUBLE_EQ(TestDatabase::Scalar("SELECT consumo FROM clientes WHERE cli_001 = 1 AND emp_001 = 1").toDouble(), 40.0);
    // The discount follows the new value: 10 % of 40,00 is 4,00.
    EXPECT_EQ(f.edtValorDesconto->text().toStdString(), "4,00") << dialogs.LastText().toStdString();
    // a blocked customer (status 5) is not offered
    f.edtPesquisa->setText("BETO");
    f.Pesquisa();
    EXPECT_EQ(f.qry->RecordCount(), 0);
}

TEST_F(TelasConsCliente, EmailInvalidoFicaAberto) {
    TfrmEmailCliente f(nullptr);
    f.show();
    EXPECT_EQ(f.windowTitle(), "INFORME O EMAIL DO CLIENTE");
    // Typed key by key, so the field's own lower-casing of input takes part.
    QTest::keyClicks(f.edtEmail, "Ana@Exemplo");
    EXPECT_EQ(f.edtEmail->text(), "ana@exemplo");
    f.btEnviar->click();
    EXPECT_EQ(dialogs.LastText().toStdString(), std::string("E-mail inválido !"));
    EXPECT_TRUE(f.isVisible());
    QTest::keyClicks(f.edtEmail, ".com");
    f.btEnviar->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

TEST_F(TelasConsCliente, BairrosImportadosDaPlanilhaEMescladosPelaFerramenta) {
    // Codes 1 and 2 are one neighbourhood apart from case and a trailing space. Company 2 reuses
    // code 1, so the code alone does not identify a row. Customer 1 points to the duplicate by
    // code and name, customer 2 by name only.
    TestDatabase::Exec("INSERT INTO bairro (bai_001, emp_001, bai_002, bai_003) VALUES (1, 1, 'CENTRO', 5), (2, 1, 'Centro ', 6), "
                       "(3, 1, 'JARDIM', 4), (1, 2, 'CENTRO', 9); "
                       "UPDATE clientes SET bai_001 = 2, cep_003 = 'Centro ' WHERE cli_001 = 1; "
                       "UPDATE clientes SET bai_001 = NULL, cep_003 = 'Centro ' WHERE cli_001 = 2");
    const QString arquivo = pastaSaida() + "/bairros_importar.xlsx";
    {
        Planilha::TEscritor w(arquivo);
        w.NovaAba("Bairros", {{"Código"}, {"Bairro"}, {"Taxa"}});
        // An existing neighbourhood gets its fee changed, from 4 to 7.50, rather than a second
        // row.
        w.Linha({3, "jardim", 7.5});
        // A new name takes the next code, 4, and not the 99 in the sheet; a fee that is not a
        // number is stored as 0.
        w.Linha({99, "Vila Nova", "abc"});
        w.Salvar();
    }
    TfrmConsBairro lista(nullptr, TfrmConsBairro::Argumentos());
    lista.show();
    lista.EscolheArquivoImportacao = [&] { return arquivo; };
    dialogs.Answer(6);
    lista.btImportar->click();
    EXPECT_EQ(dialogs.LastText().toStdString(), std::string("Foram processados 2 registros !"));
    EXPECT_EQ(TestDatabase::Scalar("SELECT string_agg(bai_001 || ':' || bai_002 || ':' || bai_003::numeric(9,2), ',' ORDER BY bai_001) "
                                   "FROM bairro WHERE emp_001 = 1")
                  .toString()
                  .toStdString(),
              "1:CENTRO:5.00,2:Centro :6.00,3:JARDIM:7.50,4:VILA NOVA:0.00");

    TfrmCorrigeDuplicacao f(nullptr);
    f.show();
    EXPECT_EQ(f.lbTotal->text(), "Total Encontrado: 4") << "this company's only";
    f.edPesquisa->setText("Centro");
    f.btPesquisar->click();
    ASSERT_EQ(f.grdBairros->rowCount(), 1) << "the search is case-sensitive";
    f.edPesquisa->clear();
    f.btPesquisar->click();
    // The search is empty again, so all four are listed. The tick goes to names equal to CENTRO
    // once trimmed and compared without case: codes 1 and 2.
    for (int r = 0; r < f.grdBairros->rowCount(); ++r)
        if (f.grdBairros->item(r, 2)->text().trimmed().compare("CENTRO", Qt::CaseInsensitive) == 0)
            f.grdBairros->item(r, 0)->setCheckState(Qt::Checked);
    f.btAdicionar->click();
    f.btAdicionar->click();
    ASSERT_EQ(f.grdMescla->rowCount(), 2) << "a code is added once";

    // Exactly one row must be marked as the right one: none marked is refused here, and two marked
    // is refused below.
    f.btCorrigir->click();
    EXPECT_EQ(dialogs.LastText().toStdString(), std::string("Selecione \"1\" Bairro Correto !"));
    f.grdMescla->item(0, 0)->setCheckState(Qt::Checked);
    f.grdMescla->item(1, 0)->setCheckState(Qt::Checked);
    f.btCorrigir->click();
    EXPECT_EQ(dialogs.LastText().toStdString(), std::string("Só é permitido selecionar \"1\" Bairro Correto !"));
    // the right one is CENTRO (code 1), its fee corrected in the list
    for (int r = 0; r < 2; ++r)
        f.grdMescla->item(r, 0)->setCheckState(f.grdMescla->item(r, 1)->text() == "CENTRO" &&
                                                        f.grdMescla->item(r, 1)->data(Qt::UserRole).toInt() == 1
                                                    ? Qt::Checked
                                                    : Qt::Unchecked);
    // The fee goes into the marked row only, with a decimal comma, and is stored as 5.50.
    for (int r = 0; r < 2; ++r)
        if (f.grdMescla->item(r, 0)->checkState() == Qt::Checked) f.grdMescla->item(r, 2)->setText("5,50");
    dialogs.Answer(6);
    f.btCorrigir->click();
    EXPECT_EQ(dialogs.LastText().toStdString(), std::string("Correção Finalizada com sucesso !"));
    EXPECT_EQ(f.grdMescla->rowCount(), 0);
    // Code 2 is gone and code 1 has the corrected fee, while the neighbourhoods outside the merge
    // keep theirs.
    EXPECT_EQ(TestDatabase::Scalar("SELECT string_agg(bai_001 || ':' || bai_003::numeric(9,2), ',' ORDER BY bai_001) FROM bairro "
                                   "WHERE emp_001 = 1")
                  .toString()
                  .toStdString(),
              "1:5.50,3:7.50,4:0.00");
    // Both customers end on code 1 with its name, including the one that had no code. Joining with
    // a NULL gives NULL and string_agg skips it, so a customer left without a code would drop out
    // of the text and fail the comparison.
    EXPECT_EQ(TestDatabase::Scalar("SELECT string_agg(cli_001 || ':' || bai_001 || ':' || cep_003, ',' ORDER BY cli_001) FROM "
                                   "clientes WHERE cli_001 IN (1, 2) AND emp_001 = 1")
                  .toString()
                  .toStdString(),
              "1:1:CENTRO,2:1:CENTRO");
    // Company 2's neighbourhood with the same code keeps its fee, so the merge is limited by
    // company as well as by code.
    EXPECT_EQ(TestDatabase::Scalar("SELECT bai_003::int FROM bairro WHERE emp_001 = 2").toInt(), 9);
}

}  // namespace
