// The product browser over the real database: the search options as one table of cases, the
// row colours, the online ERP switch, the refresh of sheets made of products and the rewrite
// of the cost of past sales.
#include "CatalogoFixture.h"
#include "core/Dialog.Sistema.h"
#include "registry/forms/uConsProduto.h"
#include "registry/uConsultaProduto.h"
#include "support/FakeClock.h"
#include "ui/uAberturaTela.h"
#include "ui/uGrade.h"
#include "ui/uModeloGrade.h"
#include "ui/uQueryTela.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace zunfo;
using namespace zunfo::registry;
using test::TestDatabase;

namespace {

// Base for the product browser tests. It adds to the catalogue a small set of products in which
// each one stands for a case: below minimum, zero minimum, another company, missing tax codes. The
// helpers read results through the grid's model, so the checks cover what the user would see and
// in which order.
class ConsProduto : public test::CatalogoFixture {
protected:
    void SetUp() override {
        CatalogoFixture::SetUp();
        // A skip or fatal failure inside the base SetUp only leaves that function. Without this
        // test the statements below would still run, with no database prepared for them.
        if (HasFatalFailure() || IsSkipped()) return;
        // The company row is replaced so that every test starts with the online switch off; the
        // one test that needs it on updates the row itself.
        TestDatabase::Exec(QStringLiteral("DELETE FROM empresas WHERE emp_001 = 1"));
        TestDatabase::Exec(QStringLiteral("INSERT INTO empresas (emp_001, habilita_online) VALUES (1, 0)"));
        // 1 PIZZA CALABRESA (the fixture's) is inactive and below its minimum.
        TestDatabase::Exec(QStringLiteral("UPDATE materiais SET mat_014 = 5, mat_016 = 1 WHERE mat_001 = 1"));
        // mat_014 is the minimum and mat_016 the stock. Product 2 has 2 of 10 and is below it;
        // product 3 has -1 with minimum 0 and is not. Product 4 belongs to company 2 and must not
        // be listed. Product 5 has its tax columns NULL, which makes it the one with pending data.
        TestDatabase::Exec(QStringLiteral(
            "INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, gtin, cat_001, uni_001, sit_001, mat_008, mat_014, "
            "mat_016, orm_codigo, cfop_consumidor, cst_consumidor, cso_codigo, ncm, cof_codigo_saida, pis_codigo_saida) VALUES "
            "(2, 1, 'COPO D''AGUA', '20', '7890000000020', 2, 1, 4, 2, 10, 2, 0, '5102', 0, 102, '22011000', 49, 49), "
            "(3, 1, 'AGUA MINERAL', '30', NULL, 2, 1, 4, 3, 0, -1, 0, '5102', 0, 102, '22011000', 49, 49), "
            "(4, 2, 'AGUA DA OUTRA EMPRESA', '40', NULL, 2, 1, 4, 3, 0, 0, 0, '5102', 0, 102, '22011000', 49, 49), "
            "(5, 1, 'REFRIGERANTE', '21', NULL, 2, 2, 4, 6, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL)"));
    }
    void TearDown() override {
        // The screen opener is global, so it is cleared before the base fixture goes away.
        ui::SetAbreTela({});
        CatalogoFixture::TearDown();
    }
    // Returns the ids in the order of the grid's rows, so comparing the list checks the sorting as
    // well as the filter.
    static QList<int> ids(TfrmConsProduto& f) {
        QList<int> r;
        for (int i = 0; i < f.qrConsulta->RecordCount(); ++i)
            r << f.cxGrid1->Modelo()->ValorCampo(i, QStringLiteral("mat_001")).toInt();
        return r;
    }
    // Gives -1 for a product that is not listed, so check that the id is there before using the
    // row.
    static int linhaDe(TfrmConsProduto& f, int id) { return static_cast<int>(ids(f).indexOf(id)); }
    static double valor(const QString& sql) { return TestDatabase::Scalar(sql).toDouble(); }
};

// One form serves all the cases, so each case sets every control again; otherwise an option ticked
// by one case would remain for the next.
TEST_F(ConsProduto, PesquisaPorCampoEOpcoes) {
    TfrmConsProduto f(nullptr);
    const struct {
        // The value is also used as the index in the field combo, so the enum and the combo's
        // items must keep the same order.
        TFiltroProduto::TCampo campo;
        const char* termo;
        // Without parcial the term must start the field, with it the term may be anywhere: "agua"
        // finds only AGUA MINERAL, while " agua ", trimmed, also finds COPO D'AGUA. By code, "2"
        // finds 20 and 21. The quote in "copo d'" is searched as text, and the term shaped like
        // SQL finds nothing even with the widest options.
        bool parcial, inativos, pendencias, abaixo;
        // Alphabetical order gives AGUA MINERAL 3, COPO D'AGUA 2, PIZZA CALABRESA 1, REFRIGERANTE
        // 5. Product 1 appears only when inactives are included, and product 4 never does.
        QList<int> esperado;  // by description
    } casos[] = {
        {TFiltroProduto::Descricao, "", false, false, false, false, {3, 2, 5}},
        {TFiltroProduto::Descricao, "copo d'", false, false, false, false, {2}},
        {TFiltroProduto::Descricao, "' or '1'='1", true, true, false, false, {}},
        {TFiltroProduto::Descricao, "agua", false, false, false, false, {3}},
        {TFiltroProduto::Descricao, " agua ", true, false, false, false, {3, 2}},
        {TFiltroProduto::Codigo, "2", false, false, false, false, {2, 5}},
        {TFiltroProduto::Categoria, "beb", false, false, false, false, {3, 2, 5}},
        {TFiltroProduto::CodBarras, "789", false, false, false, false, {2}},
        {TFiltroProduto::Descricao, "", false, true, false, false, {3, 2, 1, 5}},
        {TFiltroProduto::Descricao, "", false, true, false, true, {2, 1}},
        {TFiltroProduto::Descricao, "", false, false, true, false, {5}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.termo) + " campo " + std::to_string(c.campo));
        f.cbCampoFiltro->setCurrentIndex(c.campo);
        f.edBusca->setText(QString::fromUtf8(c.termo));
        f.chkParcial->setChecked(c.parcial);
        f.chkInativos->setChecked(c.inativos);
        f.chkPendencias->setChecked(c.pendencias);
        f.chkAbaixoMinimo->setChecked(c.abaixo);
        // The explicit search comes after all the options are set, so the result read below
        // reflects the whole combination.
        f.btPesquisar->click();
        EXPECT_EQ(ids(f), c.esperado);
        EXPECT_EQ(f.lbEncontrados->text(), QStringLiteral("(Encontrado: %1)").arg(c.esperado.size()));
    }
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT count(*) FROM materiais")).toInt(), 5) << "nothing injected";
}

TEST_F(ConsProduto, ColunasCoresEClickDasOpcoes) {
    TfrmConsProduto f(nullptr);
    f.show();
    EXPECT_EQ(f.windowTitle(), "Consulta de produtos");
    EXPECT_EQ(f.cbCampoFiltro->currentText(), "Descrição");
    QStringList captions;
    // Hidden columns and the tick-mark column are skipped, because Captions() lists only the data
    // columns that the user sees.
    for (const ui::TColunaGrade& c : f.cxGrid1->Modelo()->Colunas())
        if (c.Visivel && !c.Marcar) captions << c.Caption;
    EXPECT_EQ(captions, TConsultaProduto::Captions());
    // Ticking an option searches again by itself.
    f.chkInativos->click();
    ASSERT_EQ(ids(f), (QList<int>{3, 2, 1, 5}));
    // The row is looked up by id on each call, since a product's position depends on the search.
    // The ASSERT above guarantees that the ids used here are listed.
    const auto cor = [&f](int id) { return f.cxGrid1->Modelo()->CorLinha(linhaDe(f, id)); };
    // Product 1 meets both rules, being inactive and having 1 of a minimum of 5, so it shows which
    // colour takes precedence.
    EXPECT_EQ(cor(1), ui::EstiloGrade::FundoVermelho()) << "inactive wins over below minimum";
    EXPECT_EQ(cor(2), TfrmConsProduto::FundoAbaixoMinimo());
    // An invalid colour means that the row has none of its own. Product 3 has a stock of -1, yet a
    // minimum of 0 turns the rule off.
    EXPECT_FALSE(cor(3).isValid()) << "minimum 0 is never below it";
    EXPECT_FALSE(cor(5).isValid());
    const int coluna = f.cxGrid1->Modelo()->ColunaDoCampo(QStringLiteral("unidade"));
    // The cell shows the unit's code and description joined, not the stored uni_001.
    EXPECT_EQ(f.cxGrid1->Modelo()->data(f.cxGrid1->Modelo()->index(linhaDe(f, 5), coluna)).toString(), "KG - QUILO");
    EXPECT_EQ(f.lbInativo->text(), "Produto INATIVO");
    EXPECT_EQ(f.lbAbaixoMinimo->text(), QString::fromUtf8("Produto abaixo do Estoque Mínimo"));
}

TEST_F(ConsProduto, AbrirDuplicarEFerramentas) {
    TfrmConsProduto f(nullptr);
    QList<int> abertos;
    QStringList telas;
    // Both openers are replaced by recorders, so the test sees what would be opened without
    // creating the other screens.
    f.AbreDetalhe = [&abertos](int id) { abertos << id; };
    f.AbreTelaFerramenta = [&telas](const QString& classe, const QVariantList& v) {
        telas << classe + QLatin1Char(':') + (v.isEmpty() ? QString() : v.first().toString());
    };
    // The term lists only product 2, which makes it the current row for the buttons below.
    f.edBusca->setText(QStringLiteral("copo"));
    f.btPesquisar->click();
    f.btAbrirRegistro->click();
    f.btNovo->click();
    // Opening passes the current product's id; a new product is opened with id 0.
    EXPECT_EQ(abertos, (QList<int>{2, 0}));
    f.btDuplicar->click();
    f.miEdicaoLote->trigger();
    f.miEtiquetas->trigger();
    // Duplicating passes the product's id. The batch edit and the labels get no argument, so
    // nothing follows the colon.
    EXPECT_EQ(telas, (QStringList{"TfrmProdutoDuplicar:2", "TfrmProdutoEdicaoEmLote:", "TfrmEtiqueta:"}));
    // Nothing listed: nothing to open or duplicate.
    f.edBusca->setText(QStringLiteral("NADA ASSIM"));
    f.btPesquisar->click();
    f.btAbrirRegistro->click();
    f.btDuplicar->click();
    EXPECT_EQ(abertos.size(), 2);
    EXPECT_EQ(telas.size(), 3);
}

TEST_F(ConsProduto, ComErpOnlineSoPesquisaExportaEMaisOpcoes) {
    // The switch is turned on before the form is built, so the form finds it whenever it reads the
    // company row.
    TestDatabase::Exec(QStringLiteral("UPDATE empresas SET habilita_online = 1 WHERE emp_001 = 1"));
    TfrmConsProduto f(nullptr);
    int abertos = 0;
    f.AbreDetalhe = [&abertos](int) { ++abertos; };
    f.show();
    // No button was clicked: showing the form already lists the active products.
    EXPECT_EQ(ids(f), (QList<int>{3, 2, 5}));
    // The casts give the braced list a single element type, which the loop needs in order to
    // deduce it.
    for (QWidget* w : {static_cast<QWidget*>(f.btNovo), static_cast<QWidget*>(f.btAbrirRegistro),
                       static_cast<QWidget*>(f.btDuplicar), static_cast<QWidget*>(f.btAtualizarFichas),
                       static_cast<QWidget*>(f.btAtualizarImposto), static_cast<QWidget*>(f.btImportar)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(f.btPesquisar->isEnabled());
    EXPECT_TRUE(f.btExportar->isEnabled());
    EXPECT_TRUE(f.btMaisOpcoes->isEnabled());
    EXPECT_FALSE(f.miEdicaoLote->isEnabled());
    EXPECT_FALSE(f.miAjustarCustoHistorico->isEnabled());
    EXPECT_FALSE(f.miTickets->isEnabled());
    EXPECT_TRUE(f.miEtiquetas->isEnabled());
    EXPECT_TRUE(f.miVerificarNcm->isEnabled());
    f.btAbrirRegistro->click();
    // Qt ignores click() on a disabled button, but activating a row reaches the form by its own
    // signal. Emitting it proves that this second way of opening a product is closed as well.
    Q_EMIT f.cxGrid1->LinhaAtivada();
    EXPECT_EQ(abertos, 0);
}

class FichasProduto : public ConsProduto {
protected:
    // item is a product id for type P and a composicao id for type I. The arg() calls fill the
    // markers in numeric order, so qtde goes before item there, unlike in the parameters.
    static void linha(int dono, int item, double qtde, const char* tipo) {
        TestDatabase::Exec(QStringLiteral("INSERT INTO materiais_composicao (id_material, id_empresa, quantidade, "
                                          "id_composicao, tipo) VALUES (%1, 1, %2, %3, '%4')")
                               .arg(dono)
                               .arg(qtde)
                               .arg(item)
                               .arg(QLatin1String(tipo)));
    }
};

// Product 2 costs 2 x (1 + 0.5) + 1 x 3 = 6. Had it used product 3's refreshed cost of 4, the
// result would be 2 x 4.5 + 3 = 12. Product 3 becomes 1 x (4 + 0) = 4.
TEST_F(FichasProduto, AtualizaSoFichasComProdutosComOCustoAnteriorDoComponente) {
    // The fake clock must exist before the refresh runs: it records the pauses that are checked at
    // the end instead of letting the test wait for them.
    test::FakeClock relogio;
    TestDatabase::Exec(QStringLiteral(
        "INSERT INTO composicao (id_composicao, id_empresa, descricao, valor_custo, id_unidade, id_situacao) VALUES "
        "(1, 1, 'QUEIJO', 3, 1, 4)"));
    // A component's unit cost is mat_006 plus mat_012, so product 3 counts as 1.5 and product 5 as
    // 4.
    TestDatabase::Exec(QStringLiteral("UPDATE materiais SET mat_006 = 1, mat_012 = 0.5 WHERE mat_001 = 3"));
    TestDatabase::Exec(QStringLiteral("UPDATE materiais SET mat_006 = 4, mat_012 = 0 WHERE mat_001 = 5"));
    TestDatabase::Exec(QStringLiteral("UPDATE materiais SET mat_006 = 77, online = true WHERE mat_001 = 1"));
    linha(2, 3, 2, "P");  // 2 x (1 + 0.5) with 3's cost before its own refresh
    linha(2, 1, 1, "I");  // + 3
    linha(3, 5, 1, "P");  // 4
    linha(1, 5, 1, "P");  // online: kept
    linha(5, 1, 1, "I");  // ingredients only: not in this refresh
    dialogs.Answer(Dialog::Sistema::mrYes);
    TfrmConsProduto f(nullptr);
    f.btAtualizarFichas->click();
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT mat_006 FROM materiais WHERE mat_001 = 2")), 6);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT mat_006 FROM materiais WHERE mat_001 = 3")), 4);
    // Recalculated, product 1 would cost 4. The 77 shows that an online product keeps its cost
    // although its sheet has a product in it.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT mat_006 FROM materiais WHERE mat_001 = 1")), 77);
    // Its sheet has only an ingredient worth 3, so the unchanged 4 shows that it was left out.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT mat_006 FROM materiais WHERE mat_001 = 5")), 4);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT mat_008 FROM materiais WHERE mat_001 = 2")), 2) << "prices untouched";
    // One pause for each sheet with a product component, the online one included.
    EXPECT_EQ(relogio.Sleeps(), (QList<int>{250, 250, 250}));
    QStringList esperas;
    // The list of requests also holds the question and the final notice, so only the wait messages
    // are picked out.
    for (const DialogRequest& r : dialogs.Requests())
        if (r.kind == DialogRequest::Kind::WaitShow) esperas << r.text;
    // The sheets are visited by product id, not by description as in the grid, so product 2 comes
    // before its component 3.
    EXPECT_EQ(esperas, (QStringList{"Atualizando PIZZA CALABRESA ...", "Atualizando COPO D'AGUA ...",
                                    "Atualizando AGUA MINERAL ..."}));
    EXPECT_EQ(dialogs.LastText(), QString::fromUtf8("Valores de Custo das Composições atualizados com sucesso !"));
}

// The only sheet has just an ingredient, so after the user confirms there is nothing to refresh
// and a notice says so.
TEST_F(FichasProduto, SemFichasComProdutosAvisa) {
    linha(2, 1, 1, "I");
    dialogs.Answer(Dialog::Sistema::mrYes);
    TfrmConsProduto f(nullptr);
    f.btAtualizarFichas->click();
    EXPECT_EQ(dialogs.LastTitle(), "AVISO");
    EXPECT_EQ(dialogs.LastText(), QString::fromUtf8("Não existem Produtos sendo utilizados em Fichas Técnicas !"));
}

// Adds sales whose lines all start with cost 0, so any line that the rewrite touches stands out.
// Each line to be left alone differs in one respect: cancelled, in an open sale, or of another
// company.
class CustoHistorico : public ConsProduto {
protected:
    void SetUp() override {
        ConsProduto::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // Unit costs become 1.25 + 0.5 = 1.75 for product 2 and 2 for products 3 and 4.
        TestDatabase::Exec(QStringLiteral("UPDATE materiais SET mat_006 = 1.25, mat_012 = 0.5 WHERE mat_001 = 2"));
        TestDatabase::Exec(QStringLiteral("UPDATE materiais SET mat_006 = 2, mat_012 = 0 WHERE mat_001 IN (3, 4)"));
        // Sales 1 and 2 finished, 3 open; sale 1 of company 2 finished too.
        TestDatabase::Exec(QStringLiteral(
            "INSERT INTO venda (ven_001, emp_001, sit_001) VALUES (1, 1, 1), (2, 1, 1), (3, 1, 0), (1, 2, 1)"));
        // Line status 4 is active and 3 is cancelled. Sale number 1 exists in both companies, so a
        // rewrite matching the sale number alone would reach company 2's line.
        TestDatabase::Exec(QStringLiteral(
            "INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, sit_001, valor_custo) VALUES "
            "(1, 1, 1, 2, 2, 4, 0), (1, 1, 2, 3, 3, 4, 0), (1, 1, 3, 2, 1, 3, 0), (1, 2, 1, 3, 0.5, 4, 0), "
            "(1, 3, 1, 2, 1, 4, 0), (2, 1, 9, 4, 1, 4, 0)"));
    }
    static double custo(int emp, int venda, int item) {
        return valor(QStringLiteral("SELECT valor_custo FROM vendaitem WHERE emp_001 = %1 AND ven_001 = %2 AND ite_001 = %3")
                         .arg(emp)
                         .arg(venda)
                         .arg(item));
    }
};

// Each cost is the quantity times today's unit cost: 2 x 1.75 = 3.5, 3 x 2 = 6 and 0.5 x 2 = 1.
TEST_F(CustoHistorico, ReescreveAsLinhasAtivasDasVendasFinalizadas) {
    dialogs.Answer(Dialog::Sistema::mrYes);
    TfrmConsProduto f(nullptr);
    f.miAjustarCustoHistorico->trigger();
    EXPECT_DOUBLE_EQ(custo(1, 1, 1), 3.5);
    EXPECT_DOUBLE_EQ(custo(1, 1, 2), 6);
    EXPECT_DOUBLE_EQ(custo(1, 2, 1), 1);
    EXPECT_DOUBLE_EQ(custo(1, 1, 3), 0) << "cancelled line";
    EXPECT_DOUBLE_EQ(custo(1, 3, 1), 0) << "open sale";
    EXPECT_DOUBLE_EQ(custo(2, 1, 9), 0) << "another company";
    QStringList esperas;
    for (const DialogRequest& r : dialogs.Requests())
        if (r.kind == DialogRequest::Kind::WaitShow) esperas << r.text;
    // The total of 3 counts only the lines to be rewritten, not the six that exist.
    EXPECT_EQ(esperas, (QStringList{"Carregando dados ...", "Processando registro 1 de 3 ...",
                                    "Processando registro 2 de 3 ...", "Processando registro 3 de 3 ..."}));
    EXPECT_EQ(dialogs.LastText(), QString::fromUtf8("Valor de Custo atualizado com sucesso nos produtos vendidos !"));
}

TEST_F(CustoHistorico, ParaQuandoPedidoEComLotesGravados) {
    int chamadas = 0;
    // The callback is asked before each line and stops the run by returning false. It agrees twice
    // and refuses at the third call, so two lines are rewritten, the return value is 2, and what
    // was already done stays in the table.
    const int feitas = TConsultaProduto::AjustaCustoHistorico(1, 1, [&chamadas](int, int) { return ++chamadas <= 2; }, 1);
    EXPECT_EQ(feitas, 2);
    EXPECT_DOUBLE_EQ(custo(1, 1, 1), 3.5);
    EXPECT_DOUBLE_EQ(custo(1, 1, 2), 6);
    EXPECT_DOUBLE_EQ(custo(1, 2, 1), 0) << "stopped before it";
}

TEST_F(CustoHistorico, ErroNomeiaVendaEProdutoEPara) {
    // The lines hold 0 at this point, so the constraint can be added. The first rewrite, 3.5,
    // passes; the second, 6 for AGUA MINERAL, is rejected by the database and produces the error.
    TestDatabase::Exec(QStringLiteral("ALTER TABLE vendaitem ADD CONSTRAINT ck_teste_custo CHECK (valor_custo < 5)"));
    dialogs.Answer(Dialog::Sistema::mrYes);
    TfrmConsProduto f(nullptr);
    f.miAjustarCustoHistorico->trigger();
    // Dropped before the checks because a constraint stays with the table after its rows are gone,
    // and the cost of 6 in the full rewrite test would then fail.
    TestDatabase::Exec(QStringLiteral("ALTER TABLE vendaitem DROP CONSTRAINT ck_teste_custo"));
    EXPECT_EQ(dialogs.LastTitle(), "ERRO");
    EXPECT_TRUE(dialogs.LastText().startsWith(QStringLiteral("Venda: 1\r\nProduto: AGUA MINERAL\r\n")))
        << dialogs.LastText().toStdString();
    // The third line would cost 1, which the constraint allows, so the 0 can only mean that it was
    // never reached.
    EXPECT_DOUBLE_EQ(custo(1, 2, 1), 0) << "the run stopped at the first error";
}

}  // namespace
