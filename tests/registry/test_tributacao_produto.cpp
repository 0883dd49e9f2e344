// The product editor's tax tab offscreen over the real database: the two presets write their
// columns and nothing else (and nothing outside an edit), an NCM typed with its mask is kept as
// digits once the box is left, the tax-reform class needs a CST and brings its reductions, and
// the code lists store a null for "(Nenhum)".
#include "CatalogoFixture.h"

#include "core/uPaths.h"
#include "registry/forms/uAbaFiscalProduto.h"
#include "registry/forms/uDetalheProduto.h"
#include "ui/uQueryTela.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace zunfo;
using namespace zunfo::registry;
using test::TestDatabase;

namespace {

// Drives the product editor without user input and compares what a tax action leaves in the form's
// record (qrProduto), in the widgets and, after btSalvar, in the materiais row. SetUp seeds
// product 2 with tax codes that differ from what the presets write, so a missing or stray write
// shows as a wrong value. The tests open the form on that product, act through Fiscal() and read
// the row back with SQL. Lookups are answered by the Busca and EscolheClasse callbacks, which must
// be set before the button that uses them is clicked. A form left in edit holds its changes in the
// record until it is saved.
class TributacaoProduto : public test::CatalogoFixture {
protected:
    void SetUp() override {
        CatalogoFixture::SetUp();
        // A skip or fatal failure inside the base SetUp returns only from that function. Without
        // this check the lines below would still run their SQL, with the base set-up incomplete.
        if (HasFatalFailure() || IsSkipped()) return;
        ASSERT_TRUE(home.isValid());
        // The variable must hold the temporary folder before Paths is reset. In the other order, a
        // path resolved in between could still point to the previous home.
        qputenv("ZUNFO_HOME", home.path().toUtf8());
        Paths::Reset();
        // Leaves the classification table with just the rows a test inserts itself, so the class
        // texts read back can come from nowhere else.
        TestDatabase::Truncate({"ref_cclasstrib_ibs_cbs"});
        // An active product with tax data of its own.
        TestDatabase::Exec(
            "INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, cat_001, uni_001, und_estoque, sit_001, mat_008, ncm, "
            "cest, orm_codigo, cfop_consumidor, cst_consumidor, cso_codigo, csosn_nfe, pis_codigo_saida, cof_codigo_saida, "
            "icms, pis, cofins, c_benef, ref_red_ibs) VALUES (2, 1, 'REFRIGERANTE LATA', '20', 2, 1, 1, 4, 6, '22021000', "
            "'0300700', 2, '5403', 10, 201, '201', 1, 1, 18, 1.65, 7.6, 'SP000001', 0)");
    }
    void TearDown() override {
        // Same order as in SetUp: the environment first, then the reset. The folder itself goes
        // when the fixture object is destroyed, after this method, so later tests must not keep a
        // path into it.
        qunsetenv("ZUNFO_HOME");
        Paths::Reset();
        CatalogoFixture::TearDown();
    }
    // Takes a snapshot of the record as it stands in the form, saved or not, keyed by field name.
    // Two snapshots, before and after an action, show which fields it touched.
    static QVariantMap registro(TfrmDetalheProduto& f) {
        QVariantMap v;
        for (int i = 0; i < f.qrProduto->FieldCount(); ++i) v.insert(f.qrProduto->Fields(i).FieldName(), f.qrProduto->Fields(i).Value());
        return v;
    }
    // Sends the focus-out event straight to the widget, as offscreen windows can't be relied on to
    // move the focus. sendEvent delivers before it returns and doesn't take ownership, so the
    // event may live on the stack and the result can be checked on the next line.
    static void sai(QWidget* w) {
        QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w, &saida);
    }
    QTemporaryDir home;
};

// Each case works on a new form: snapshot, click, second snapshot, save, then SQL. The first
// preset has to turn the seeded 2|5403|10|201|201|1|1 into 0|5102|0|102|102|49|49.
TEST_F(TributacaoProduto, PresetsGravamExatamenteSuasColunas) {
    const struct {
        const char* nome;
        const char* botao;
        const char* gravado;  // orm, cfop, cst, csosn, csosn NF-e, pis, cofins
    } casos[] = {
        {"Definir como Tributado", "btDefinirTributado", "0|5102|0|102|102|49|49"},
        {"Definir como ST", "btDefinirST", "0|5405|60|500|500|49|49"},
    };
    // One list with two uses: it names the fields the preset may change, and it is joined into the
    // SELECT, so its order must match the expected strings. concat_ws skips nulls, so a column
    // left null shortens the result and fails the comparison.
    const QStringList colunas{"orm_codigo", "cfop_consumidor", "cst_consumidor", "cso_codigo", "csosn_nfe",
                              "pis_codigo_saida", "cof_codigo_saida"};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        TfrmDetalheProduto f(nullptr, 2);
        auto* botao = f.findChild<QPushButton*>(k.botao);
        ASSERT_TRUE(botao);
        EXPECT_EQ(botao->text(), k.nome);
        const QVariantMap antes = registro(f);
        botao->click();
        const QVariantMap depois = registro(f);
        // Walks the fields the record really has, not a fixed list, so a column added to the query
        // later is covered with no change here.
        for (auto it = antes.cbegin(); it != antes.cend(); ++it)
            if (!colunas.contains(it.key())) EXPECT_EQ(depois.value(it.key()), it.value()) << it.key().toStdString();
        f.btSalvar->click();
        // The form isn't run with exec(), but accepting a dialog sets its result all the same.
        // Accepted therefore shows that the save went through and closed the form.
        EXPECT_EQ(f.result(), QDialog::Accepted) << textos().toStdString();
        EXPECT_EQ(TestDatabase::Scalar("SELECT concat_ws('|', " + colunas.join(", ") + ") FROM materiais WHERE mat_001 = 2")
                      .toString(),
                  k.gravado);
        // Rates, NCM, CEST and the benefit code stay as they were.
        EXPECT_EQ(TestDatabase::Scalar("SELECT concat_ws('|', icms::numeric(5,2), pis::numeric(5,2), cofins::numeric(5,2), ncm, "
                                       "cest, c_benef) FROM materiais WHERE mat_001 = 2")
                      .toString(),
                  "18.00|1.65|7.60|22021000|0300700|SP000001");
        // SetUp runs once for the test, not for each case. Without putting the seeded codes back,
        // the second case would start from 49|49 in PIS and COFINS, and a preset that forgot those
        // two columns would still pass.
        TestDatabase::Exec("UPDATE materiais SET orm_codigo = 2, cfop_consumidor = '5403', cst_consumidor = 10, "
                           "cso_codigo = 201, csosn_nfe = '201', pis_codigo_saida = 1, cof_codigo_saida = 1 WHERE mat_001 = 2");
    }
}

// The handlers are called directly because click() does nothing on a disabled button. This way the
// check inside the methods is tested, and not just the button's state.
TEST_F(TributacaoProduto, PresetsELookupsNadaFazemForaDaEdicao) {
    TfrmDetalheProduto f(nullptr, 2);
    f.btCancelar->click();  // the product is only being viewed
    ASSERT_FALSE(f.qrProduto->IsEditando());
    EXPECT_FALSE(f.Fiscal().btDefinirTributado->isEnabled());
    int buscas = 0;
    // Answers a code found in neither seeded column, so a lookup that wrote its result would
    // change the snapshot. The counter shows more: outside an edit the lookup isn't even asked.
    f.Fiscal().Busca = [&buscas](const TTributacaoProduto::TBusca&) -> std::optional<QString> {
        ++buscas;
        return QStringLiteral("99999999");
    };
    const QVariantMap antes = registro(f);
    f.Fiscal().DefinirTributado();
    f.Fiscal().DefinirST();
    f.Fiscal().acPesquisaNCMExecute();
    f.Fiscal().acPesquisaCESTExecute();
    EXPECT_EQ(registro(f), antes);
    EXPECT_EQ(buscas, 0);
    EXPECT_EQ(TestDatabase::Scalar("SELECT cfop_consumidor FROM materiais WHERE mat_001 = 2").toString(), "5403");
}

// The field follows the keys as typed, and the digits are taken when the box loses the focus:
// "2106-90/90" becomes 21069090. A short code such as "22" is stored too, so this box doesn't
// enforce eight digits.
TEST_F(TributacaoProduto, NcmComMascaraGuardadoComoDigitos) {
    const struct {
        const char* digitado;
        const char* gravado;
    } casos[] = {
        {"2106.90.90", "21069090"},
        {" 2106 9090", "21069090"},
        {"2106-90/90", "21069090"},
        {"22", "22"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.digitado);
        TfrmDetalheProduto f(nullptr, 2);
        f.pcPrincipal->setCurrentIndex(1);
        QLineEdit* ncm = f.Fiscal().edNcm;
        // keyClicks inserts into the text already there, so the seeded 22021000 has to go first.
        ncm->clear();
        QTest::keyClicks(ncm, QString::fromUtf8(k.digitado));
        EXPECT_EQ(f.qrProduto->Valor("ncm").toString(), QString::fromUtf8(k.digitado)) << "as typed until the box is left";
        sai(ncm);
        EXPECT_EQ(f.qrProduto->Valor("ncm").toString(), k.gravado);
        // The box is checked as well as the field, as the user must see the same digits that will
        // be saved.
        EXPECT_EQ(ncm->text(), k.gravado);
        f.btSalvar->click();
        EXPECT_EQ(f.result(), QDialog::Accepted) << textos().toStdString();
        EXPECT_EQ(TestDatabase::Scalar("SELECT ncm FROM materiais WHERE mat_001 = 2").toString(), k.gravado);
    }
}

// One callback serves both lookups and tells them apart by the number of captions: two for NCM,
// three for CEST. One answers a code and the other is cancelled, so both outcomes are covered in
// one form.
TEST_F(TributacaoProduto, LookupsDeNcmECestPreenchemOProduto) {
    TfrmDetalheProduto f(nullptr, 2);
    QStringList pedidas;
    f.Fiscal().Busca = [&pedidas](const TTributacaoProduto::TBusca& b) -> std::optional<QString> {
        pedidas << b.Captions.join(QLatin1Char('/'));
        if (b.Captions.size() == 2) return QStringLiteral("21069090");
        return std::nullopt;  // the CEST lookup cancelled
    };
    f.Fiscal().btPesquisaNCM->click();
    f.Fiscal().btPesquisaCEST->click();
    EXPECT_EQ(pedidas, (QStringList{"NCM/Descrição", "CEST/NCM/Descrição"}));
    EXPECT_EQ(f.qrProduto->Valor("ncm").toString(), "21069090");
    EXPECT_EQ(f.qrProduto->Valor("cest").toString(), "0300700") << "a cancelled lookup keeps the code";
}

// The steps build on each other: refusal without a CST, CST pick, class pick, second CST pick,
// save, reopen. The refusal has to come first, while the record has no CST.
TEST_F(TributacaoProduto, ClasseExigeCstECopiaSuasReducoes) {
    // The first form gets its texts from the callback below. This row is for the form opened at
    // the end, which has no callback and must find the texts by the saved codes.
    TestDatabase::Exec("INSERT INTO ref_cclasstrib_ibs_cbs (cclasstrib, cst, descricao_cst, nome_cclasstrib, "
                       "descricao_cclasstrib, redacao_lc, p_red_ibs, p_red_cbs) VALUES ('200003', '200', 'Alíquota reduzida', "
                       "'Produtos hortícolas', 'Vendas de produtos hortícolas', 'Art. 138 da LC 214/2025', 60, 60)");
    {
        TfrmDetalheProduto f(nullptr, 2);
        QStringList filtros;
        // Stands in for the picker and records the CST it is asked to filter by: empty from the
        // CST button, the chosen CST from the class button. The answer to the CST button also
        // carries class 200001, so a pick that copied more than the CST would be seen.
        f.Fiscal().EscolheClasse = [&filtros](const QString& cst) -> std::optional<QVariantMap> {
            filtros << cst;
            if (cst.isEmpty())
                return QVariantMap{{"cst", "200"}, {"descricao_cst", "Alíquota reduzida"}, {"cclasstrib", "200001"}};
            return QVariantMap{{"cst", "200"},
                               {"descricao_cst", "Alíquota reduzida"},
                               {"cclasstrib", "200003"},
                               {"nome_cclasstrib", "Produtos hortícolas"},
                               {"descricao_cclasstrib", "Vendas de produtos hortícolas"},
                               {"redacao_lc", "Art. 138 da LC 214/2025"},
                               {"p_red_ibs", 60.0},
                               {"p_red_cbs", 60.0}};
        };
        f.Fiscal().btRefCClassTrib->click();
        EXPECT_EQ(dialogs.LastTitle(), "ALERTA");
        EXPECT_EQ(dialogs.LastText(), "Selecione primeiro o Código CST !");
        EXPECT_TRUE(filtros.isEmpty()) << "nothing opens without a CST";

        f.Fiscal().btRefCst->click();
        EXPECT_EQ(f.qrProduto->Valor("ref_cst").toString(), "200");
        EXPECT_EQ(f.Fiscal().edDescricaoCst->text(), "Alíquota reduzida");
        EXPECT_TRUE(f.qrProduto->Valor("ref_cclasstrib").isNull()) << "the CST pick writes only the CST";

        // Values other than 60, and different from each other, show that the class overwrites the
        // reductions and doesn't just fill empty ones.
        f.qrProduto->SetValor("ref_red_ibs", 5.0);
        f.qrProduto->SetValor("ref_red_cbs", 7.0);
        f.Fiscal().btRefCClassTrib->click();
        // Two entries for three clicks: the refused first click never reached the picker.
        EXPECT_EQ(filtros, (QStringList{"", "200"}));
        EXPECT_EQ(f.qrProduto->Valor("ref_cclasstrib").toString(), "200003");
        EXPECT_DOUBLE_EQ(f.qrProduto->Valor("ref_red_ibs").toDouble(), 60.0) << "typed reductions are replaced";
        EXPECT_DOUBLE_EQ(f.qrProduto->Valor("ref_red_cbs").toDouble(), 60.0);
        EXPECT_DOUBLE_EQ(f.Fiscal().edRedIbs->value(), 60.0);
        EXPECT_EQ(f.Fiscal().edNomeCClassTrib->text(), "Produtos hortícolas");
        EXPECT_EQ(f.Fiscal().mmRedacaoLC->toPlainText(), "Art. 138 da LC 214/2025");

        // A new CST leaves the class chosen.
        f.Fiscal().btRefCst->click();
        // The second CST pick was answered with 200001 once more. Finding 200003 here proves that
        // the class was left alone.
        EXPECT_EQ(f.qrProduto->Valor("ref_cclasstrib").toString(), "200003");
        f.btSalvar->click();
        EXPECT_EQ(f.result(), QDialog::Accepted) << textos().toStdString();
    }
    EXPECT_EQ(TestDatabase::Scalar("SELECT concat_ws('|', ref_cst, ref_cclasstrib, ref_red_ibs::int, ref_red_cbs::int) FROM "
                                   "materiais WHERE mat_001 = 2")
                  .toString(),
              "200|200003|60|60");
    // Opened again, the texts come from the classification table.
    TfrmDetalheProduto f(nullptr, 2);
    EXPECT_EQ(f.Fiscal().edDescricaoCst->text(), "Alíquota reduzida");
    EXPECT_EQ(f.Fiscal().edNomeCClassTrib->text(), "Produtos hortícolas");
    EXPECT_EQ(f.Fiscal().mmDescricaoCClassTrib->toPlainText(), "Vendas de produtos hortícolas");
}

// Entry 0 of a list is "(Nenhum)" and is stored as null; the others read "code - description" and
// store the code. Two lists are set to null and one to another code, then the row is read back.
TEST_F(TributacaoProduto, ListasGuardamNuloEmNenhum) {
    {
        TfrmDetalheProduto f(nullptr, 2);
        QComboBox* cst = f.Fiscal().cbCst;
        QComboBox* csosnNfe = f.Fiscal().cbCsosnNfe;
        EXPECT_EQ(cst->itemText(0), "(Nenhum)");
        EXPECT_TRUE(cst->currentText().startsWith("10 - ")) << cst->currentText().toStdString();
        EXPECT_TRUE(csosnNfe->currentText().startsWith("201 - ")) << csosnNfe->currentText().toStdString();
        cst->setCurrentIndex(0);
        EXPECT_TRUE(f.qrProduto->Valor("cst_consumidor").isNull());
        // Found by its prefix, so the test doesn't depend on the description. If the code were not
        // in the list, findText would give -1 and the next check would fail.
        csosnNfe->setCurrentIndex(csosnNfe->findText("102 - ", Qt::MatchStartsWith));
        EXPECT_EQ(f.qrProduto->Valor("csosn_nfe").toString(), "102");
        f.Fiscal().cbOrigem->setCurrentIndex(0);
        f.btSalvar->click();
        EXPECT_EQ(f.result(), QDialog::Accepted) << textos().toStdString();
    }
    // concat_ws drops nulls, so without coalesce the row would read just "102" and wouldn't show
    // which columns are null.
    EXPECT_EQ(TestDatabase::Scalar("SELECT concat_ws('|', coalesce(cst_consumidor::text, 'nulo'), csosn_nfe, "
                                   "coalesce(orm_codigo::text, 'nulo')) FROM materiais WHERE mat_001 = 2")
                  .toString(),
              "nulo|102|nulo");
    TfrmDetalheProduto f(nullptr, 2);
    EXPECT_EQ(f.Fiscal().cbCst->currentIndex(), 0) << "a null shows \"(Nenhum)\"";
}

TEST_F(TributacaoProduto, NovoProdutoComTaxasZeradas) {
    // The date is set before the form is built and cleared right after, since it is shared by all
    // forms of the class and would otherwise leak into later tests. The 0.1 and 0.9 expected below
    // go with this date in 2026.
    TfrmDetalheProduto::SetDataAtual(QDate(2026, 5, 1));
    TfrmDetalheProduto f(nullptr, 0);
    TfrmDetalheProduto::SetDataAtual(QDate());
    for (const char* c : {"icms", "pis", "cofins", "ref_red_ibs", "ref_red_cbs", "ref_integra_base_icms", "ref_nao_integra_bc"})
        EXPECT_DOUBLE_EQ(f.qrProduto->Valor(c).toDouble(), 0.0) << c;
    EXPECT_DOUBLE_EQ(f.Fiscal().edAliqIbsUf->value(), 0.1);
    EXPECT_DOUBLE_EQ(f.Fiscal().edAliqCbs->value(), 0.9);
    EXPECT_EQ(f.Fiscal().cbCst->currentIndex(), 0);
    // A new product opens in edit, so the preset is available at once, unlike on a product that is
    // just being viewed.
    EXPECT_TRUE(f.Fiscal().btDefinirST->isEnabled());
}

}  // namespace
