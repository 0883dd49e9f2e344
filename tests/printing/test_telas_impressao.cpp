/*
 * Drives the printer screens through their real widgets, found by object name, and then checks
 * both what is shown and what reached the impressoras and materiais tables. Tests seed printers
 * for this station (CAIXA01) and for another one (OUTRO), because much of what the screens show or
 * refuse depends on the station. Questions and notices go to a scripted responder, so an answer or
 * a permission has to be set before the click that raises the dialog. The recorded requests are
 * read after it.
 */
#include "ServicoFixture.h"

#include "printing/forms/uCadastroImpressorasForm.h"
#include "printing/forms/uProdutoImpressoraForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace zunfo;
using namespace zunfo::printing;
using namespace zunfo::test;

namespace {

using Telas = ServicoImpressaoTest;

// Finds a descendant by type and object name together, so a widget of another class under the same
// name counts as absent. The failure is recorded with the name, but EXPECT does not end the test
// and the null pointer is still returned.
template <class T>
T* achado(QWidget& w, const char* nome) {
    T* f = w.findChild<T*>(QLatin1String(nome));
    EXPECT_NE(f, nullptr) << nome;
    return f;
}

// click() runs the connected slots before it returns, so a test can check results on its next
// line. A disabled button ignores click() without any failure here; it shows only in the checks
// that follow.
void clica(QWidget& w, const char* nome) {
    if (auto* b = achado<QPushButton>(w, nome)) b->click();
}

}  // namespace

TEST_F(Telas, ThePrinterFormProposesTheNextCodeAndSavesWhatItShows) {
    // The only printer has code 4 and belongs to OUTRO, so the 5 expected below shows that
    // numbering also counts the codes of other stations.
    impressora(4, QStringLiteral("BAR"), QStringLiteral("OUTRO"), QStringLiteral("USB:Elgin"));
    TfrmCadastroImpressoras f(nullptr, 0);
    f.show();
    EXPECT_EQ(f.windowTitle(), "Configurar Impressora");
    EXPECT_EQ(achado<QLineEdit>(f, "edtCodigo")->text(), "5");
    EXPECT_EQ(achado<QSpinBox>(f, "edtColunas")->value(), 48);
    EXPECT_EQ(achado<QSpinBox>(f, "edtMaximoTentativas")->value(), 10);
    EXPECT_TRUE(achado<QCheckBox>(f, "ckControlaPorta")->isChecked());
    EXPECT_EQ(achado<QComboBox>(f, "cbProtocolo")->count(), 15);
    EXPECT_EQ(achado<QComboBox>(f, "cbPaginaCodigo")->count(), 7);
    QComboBox* redir = achado<QComboBox>(f, "cbRedirecionada");
    // One entry for NENHUMA and one for the seeded printer, shown as name and station. ASSERT is
    // used because entry 1 is read and selected later.
    ASSERT_EQ(redir->count(), 2);
    EXPECT_EQ(redir->currentText(), "NENHUMA");
    EXPECT_EQ(redir->itemText(1), "BAR - OUTRO");
    EXPECT_GE(achado<QComboBox>(f, "cbPorta")->findText("TCP:Ip da Impressora:9100"), 0);

    dialogs.AllowNotices();
    clica(f, "btnGravarTestar");  // no name: refused, the form stays and tests the code as typed
    // Stops the test here if nothing was shown, since Modal()[0] on an empty list would be out of
    // range.
    ASSERT_FALSE(dialogs.Modal().isEmpty());
    EXPECT_EQ(dialogs.Modal()[0].text, "Informe o NOME da Impressora !");
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(contagem("impressoras"), 1);

    // Sent as key events, not with setText, so the field handles the text as it does a user's
    // typing: cozinha becomes COZINHA.
    QTest::keyClicks(achado<QLineEdit>(f, "edtNome"), "cozinha");
    EXPECT_EQ(achado<QLineEdit>(f, "edtNome")->text(), "COZINHA");
    achado<QComboBox>(f, "cbPorta")->setCurrentText("TCP:127.0.0.1:9100");
    achado<QSpinBox>(f, "edtVias")->setValue(2);
    achado<QCheckBox>(f, "ckEmiteBeep")->setChecked(true);
    achado<QComboBox>(f, "cbTagCorte")->setCurrentText("</corte>");
    redir->setCurrentIndex(1);
    dialogs.Clear();
    clica(f, "btnGravar");
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // In SQL one NULL operand makes the whole concatenation NULL, so this comparison also fails
    // when a listed column was left unset. The stored redirecionada is 1 while BAR has codigo 4,
    // so the link is not kept by codigo. The filter on computador is needed because code 5 exists
    // for both stations.
    EXPECT_EQ(valor("SELECT codigo || '|' || nome || '|' || porta || '|' || vias || '|' || emite_beep || '|' || tag_corte || "
                    "'|' || (redirecionada = 1) || '|' || computador FROM impressoras WHERE computador = 'CAIXA01'")
                  .toString(),
              "5|COZINHA|TCP:127.0.0.1:9100|2|1|</corte>|true|CAIXA01");
    // The other station got the code too, without its Windows printer.
    EXPECT_EQ(contagem("impressoras", "computador = 'OUTRO' AND codigo = 5 AND impressora = ''"), 1);
}

TEST_F(Telas, TheManagementGridListsEveryStationEditsCellsAndRefusesAForeignTest) {
    // OUTRO is inserted first and has the higher code, so finding CAIXA01 in row 0 cannot come
    // from insertion order.
    impressora(2, QStringLiteral("COZINHA"), QStringLiteral("OUTRO"), QStringLiteral("USB:x"));
    impressora(1, QStringLiteral("BALCAO"), QString::fromLatin1(kEstacao), QStringLiteral("TCP:1.2.3.4:9100"));
    TfrmGerenciamentoImpressoras f;
    f.show();
    EXPECT_EQ(f.windowTitle(), "Gerenciamento de Impressoras Geral");
    QStandardItemModel* m = f.qryImpressoras;
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->item(0, 2)->text(), "CAIXA01");  // by computador, then codigo
    EXPECT_EQ(m->item(1, 2)->text(), "OUTRO");
    EXPECT_EQ(m->item(0, 14)->text(), "LIVRE");
    EXPECT_EQ(m->item(0, 13)->text(), "NENHUMA");
    EXPECT_NE(m->item(0, 0)->background(), m->item(1, 0)->background());

    f.grdImpressoras->setCurrentIndex(m->index(0, 0));
    // Columns 1 and 7 hold nome and maximo_tentativas, as the query after saving shows. The edits
    // stay in the model until btnSalvar is clicked.
    m->item(0, 1)->setText("CAIXA BALCAO");
    m->item(0, 7)->setText("3");
    dialogs.AllowNotices();
    clica(f, "btnSalvar");
    EXPECT_EQ(valor("SELECT nome || '/' || maximo_tentativas FROM impressoras WHERE codigo = 1").toString(), "CAIXA BALCAO/3");
    bool toast = false;
    // Searches all requests for this kind and text together, so it does not matter whether the
    // toast was the last one recorded.
    for (const DialogRequest& d : dialogs.Requests())
        toast = toast || (d.kind == DialogRequest::Kind::Toast && d.text == "Gravado com sucesso !");
    EXPECT_TRUE(toast);

    // A cell that breaks a rule is not written.
    m->item(0, 0)->setText("25");
    clica(f, "btnSalvar");
    EXPECT_EQ(dialogs.LastText(), "O código da impressora deve estar entre 0 e 20.");
    EXPECT_EQ(contagem("impressoras", "codigo = 25"), 0);
    // The refused 25 is still in the cell at this point; the valid code goes back in before the
    // grid is refreshed.
    m->item(0, 0)->setText("1");
    clica(f, "btnAtualizar");

    // Row 1 is the printer of OUTRO. Both the test button and btnExcluirTodas below work from the
    // current row, the first to refuse it and the second to name its computer.
    f.grdImpressoras->setCurrentIndex(m->index(1, 0));
    dialogs.Clear();
    clica(f, "btnTestar");
    EXPECT_EQ(dialogs.LastText(), "Esse teste deve ser enviado pelo computador selecionado !");

    // With answer 6 the deletion goes ahead and leaves one of two printers; with answer 2, further
    // down, the row stays.
    dialogs.Answer(6);
    clica(f, "btnExcluirTodas");
    EXPECT_EQ(dialogs.LastText(), "Deseja excluir todas Impressoras do computador OUTRO ?");
    EXPECT_EQ(contagem("impressoras"), 1);
    EXPECT_EQ(m->rowCount(), 1);
    // Only row 0 is left after the deletion, so the earlier selection of row 1 no longer points at
    // anything.
    f.grdImpressoras->setCurrentIndex(m->index(0, 0));
    dialogs.Answer(2);
    clica(f, "btnExcluir");
    EXPECT_EQ(dialogs.LastText(), "Deseja excluir essa Impressora ?");
    EXPECT_EQ(contagem("impressoras"), 1);
}

TEST_F(Telas, TheChoiceDialogNeedsAPrinterOfThisStation) {
    impressora(2, QStringLiteral("COZINHA"), QString::fromLatin1(kEstacao), QStringLiteral("TCP:1.2.3.4:9100"));
    impressora(3, QStringLiteral("BAR"), QStringLiteral("OUTRO"));
    TfrmSelecionarImpressora f;
    EXPECT_EQ(f.windowTitle(), "Selecionar Impressora");
    EXPECT_EQ(f.cbImpressora->count(), 1);
    EXPECT_EQ(f.lblAviso->text(), "* Somente impressoras dessa estação");
    dialogs.AllowNotices();
    // Refused although the list holds one printer: a single entry is not taken as chosen.
    clica(f, "btnEnviarImpressao");
    EXPECT_EQ(dialogs.LastText(), "Selecione uma impressora !");
    // setEditText changes the text without picking an item, so the form has to find the printer
    // from what is typed, in any case: cozinha gives codigo 2.
    f.cbImpressora->setEditText("cozinha");
    clica(f, "btnEnviarImpressao");
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.Selecionada.value("codigo").toInt(), 2);
    EXPECT_EQ(f.Selecionada.value("porta").toString(), "TCP:1.2.3.4:9100");
}

TEST_F(Telas, TheNetworkTestProbesOnlyRowsWithAnAddressAndNeverRunsTheirText) {
    impressora(1, QStringLiteral("CAIXA"), QString::fromLatin1(kEstacao), QString(), QStringLiteral("ip = '127.0.0.1'"));
    // The text begins with an address that answers. If it were cut at the semicolon, as a shell
    // would do, this row would show OK; taken whole it is no address and must fail.
    impressora(2, QStringLiteral("COZINHA"), QString::fromLatin1(kEstacao), QString(),
               QStringLiteral("ip = '127.0.0.1; rm -rf x'"));
    impressora(3, QStringLiteral("BAR"), QString::fromLatin1(kEstacao));
    TfrmTestarPing f;
    f.show();
    ASSERT_EQ(f.qryImpressoras->rowCount(), 3);
    EXPECT_FALSE(f.ckIntervalo->isChecked());
    EXPECT_EQ(f.edtSegundos->value(), 7);
    clica(f, "btnExecutarTeste");
    // Read straight after the click, so the probes have to be finished when click() returns. The
    // third row has no address and keeps an empty status instead of a failure.
    EXPECT_EQ(f.Status(0), "Comunicação OK");
    EXPECT_EQ(f.Status(1), "Comunicação Falhou");
    EXPECT_EQ(f.Status(2), "");
    EXPECT_EQ(f.btnExecutarTeste->text(), "Executar Teste de Comunicação via Rede");
    EXPECT_FALSE(f.tmrTeste->isActive());
    // The address typed in the grid is used for the test and never written back.
    f.qryImpressoras->item(2, 2)->setText("127.0.0.1");
    f.grdImpressoras->setCurrentIndex(f.qryImpressoras->index(2, 0));
    f.doTestarLinhaAtual();
    EXPECT_EQ(f.Status(2), "Comunicação OK");
    // Only the seeded CAIXA row has this address; writing back the one typed for BAR would make
    // the count 2.
    EXPECT_EQ(contagem("impressoras", "ip = '127.0.0.1'"), 1);
}

TEST_F(Telas, TheRoutingScreenAssignsTheFilteredRowsAndWritesAfterTheQuestion) {
    TestDatabase::Truncate({"materiais", "categoria", "unidades"});
    TestDatabase::Exec("INSERT INTO unidades (uni_001, emp_001, uni_002, uni_003) VALUES (1, 1, 'UNIDADE', 'UN')");
    TestDatabase::Exec("INSERT INTO categoria (cat_001, emp_001, cat_002) VALUES (1, 1, 'PIZZAS'), (2, 1, 'BEBIDAS')");
    TestDatabase::Exec("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, uni_001, cat_001, mat_021) VALUES "
                       "(1, 1, 'PIZZA', '1', 1, 1, 2), (2, 1, 'AGUA', '2', 1, 2, 2)");
    impressora(3, QStringLiteral("BAR"), QString::fromLatin1(kEstacao));
    TfrmProdutoImpressora f;
    f.show();
    EXPECT_EQ(f.windowTitle(), "Produtos por Impressora");
    EXPECT_EQ(f.cbCategoria->currentText(), "(TODAS)");
    EXPECT_EQ(f.cbAlterarTodos->currentText(), "-1 - NENHUMA");
    ASSERT_EQ(f.cdsProdutos->rowCount(), 2);
    // Choosing the category is followed by btnFiltrar, which leaves AGUA alone in the grid. The
    // bulk change then reaches that row and not PIZZA.
    f.cbCategoria->setCurrentIndex(f.cbCategoria->findText("BEBIDAS"));
    clica(f, "btnFiltrar");
    ASSERT_EQ(f.cdsProdutos->rowCount(), 1);
    f.cbAlterarTodos->setCurrentIndex(f.cbAlterarTodos->findText("3 - BAR"));
    clica(f, "btnAlterarTodos");
    EXPECT_EQ(f.cdsProdutos->item(0, 3)->text(), "3 - BAR");

    dialogs.Answer(2);
    clica(f, "btnGravar");
    EXPECT_EQ(dialogs.LastText(), "Deseja realmente gravar as alterações ?");
    // Each pair reads mat_001:mat_021, and the ORDER BY inside string_agg fixes their order. Both
    // products still have 2, so the bulk change had touched the grid alone.
    EXPECT_EQ(valor("SELECT string_agg(mat_001 || ':' || mat_021, ',' ORDER BY mat_001) FROM materiais").toString(), "1:2,2:2");
    dialogs.Answer(6);
    clica(f, "btnGravar");
    // AGUA now has printer 3, while PIZZA, filtered out of the grid, keeps 2.
    EXPECT_EQ(valor("SELECT string_agg(mat_001 || ':' || mat_021, ',' ORDER BY mat_001) FROM materiais").toString(), "1:2,2:3");
}
