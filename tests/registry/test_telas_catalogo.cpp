// The category, unit and product screens offscreen, by their controls' names, over the real
// database: what a save refuses and where it sends the user, what reaches the tables, the
// icon and colour of a category, deletions that fall back to inactivation, and the lists.
#include "CatalogoFixture.h"

#include "core/Exceptions.h"
#include "core/uPaths.h"
#include "platform/uAbrePasta.h"
#include "registry/forms/uConsCategoria.h"
#include "registry/forms/uDetalheCategoria.h"
#include "registry/forms/uDetalheProduto.h"
#include "registry/forms/uDetalheUnidade.h"
#include "registry/uPrecoProduto.h"
#include "ui/uCorTexto.h"
#include "ui/uGrade.h"
#include "ui/uModeloGrade.h"
#include "ui/uQueryTela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace zunfo;
using namespace zunfo::registry;
using test::TestDatabase;

namespace {

// Fixture for the category, unit and product screens. On top of the catalogue data it supplies a
// temporary program folder for the icons and a fixed current date for the tax defaults, both of
// which are global state that TearDown takes back.
class TelasCatalogo : public test::CatalogoFixture {
protected:
    void SetUp() override {
        CatalogoFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test writes icons to a
        // folder that could not be created.
        ASSERT_TRUE(home.isValid());
        qputenv("ZUNFO_HOME", home.path().toUtf8());
        // The reset comes after the variable is set, so that a folder worked out earlier is
        // dropped and the next request finds the temporary one.
        Paths::Reset();
        // The product editor fills a new product's tax rate according to the date. A fixed day in
        // 2026 keeps the expected 0.9 from depending on the clock.
        TfrmDetalheProduto::SetDataAtual(QDate(2026, 3, 1));
    }
    void TearDown() override {
        // A null date hands the editor back to its normal date. The variable is then removed
        // before the paths are reset, otherwise the old folder could be read again, and the base
        // class is torn down last.
        TfrmDetalheProduto::SetDataAtual(QDate());
        qunsetenv("ZUNFO_HOME");
        Paths::Reset();
        CatalogoFixture::TearDown();
    }
    QString ultimo() const { return dialogs.Requests().isEmpty() ? QString() : dialogs.Requests().last().text; }
    QString ultimoTitulo() const { return dialogs.Requests().isEmpty() ? QString() : dialogs.Requests().last().title; }
    // The folder is deleted with its contents when the fixture is destroyed, so the icons of one
    // test are not seen by another.
    QTemporaryDir home;
};

// ---- categories ----

TEST_F(TelasCatalogo, CategoriaComADescricaoDeOutraRecusadaNaEmpresaAceitaEmOutra) {
    for (const char* d : {"pizzas", "ANTIGA"}) {  // ANTIGA is inactive and still taken
        SCOPED_TRACE(d);
        // Without this, the message of the previous description could satisfy the check of the
        // current one.
        dialogs.Clear();
        TfrmDetalheCategoria f(nullptr, 0);
        f.show();
        f.edDescricao->setText(QString::fromLatin1(d));
        f.btSalvar->click();
        // The description was typed in lower case, but the message quotes it in capitals, the form
        // in which it is compared and stored.
        EXPECT_EQ(ultimo(), QStringLiteral("Já existe uma Categoria com essa mesma descrição \"%1\" .")
                                .arg(QString::fromLatin1(d).toUpper()));
        EXPECT_EQ(ultimoTitulo(), "ALERTA");
        EXPECT_EQ(conta("categoria"), 3);
    }
    // Both the uniqueness of a description and the numbering are per company: the same PIZZAS is
    // accepted in company 2 and gets the id 1 there, although company 1 already has a category 1.
    DadosSessao().iEmp = 2;
    TfrmDetalheCategoria f(nullptr, 0);
    f.show();
    f.edDescricao->setText(QStringLiteral("PIZZAS"));
    f.btSalvar->click();
    EXPECT_EQ(conta("categoria", "emp_001 = 2 AND cat_002 = 'PIZZAS' AND cat_001 = 1"), 1) << textos().toStdString();
    EXPECT_TRUE(f.isVisible()) << "a new category stays open on itself";
    EXPECT_EQ(f.edCodigo->text(), "1");
}

TEST_F(TelasCatalogo, CategoriaOpcionaisMinimoEMaximo) {
    // The minimum may not exceed the maximum, and both may not be 0 together. A minimum of 0 with
    // a maximum of 3 is fine, and so is the pair -1 and -1, which is what a new category starts
    // with.
    const struct {
        int minimo, maximo;
        const char* recusa;  // nullptr: saved
    } casos[] = {
        {2, 1, "Mínimo de Opcionais deve ser menor ou igual ao Máximo permitido !"},
        {-1, -1, nullptr},
        {0, 0, "Mínimo e Máximo de Opcionais não podem ter valor \"0\" !"},
        {0, 3, nullptr},
    };
    int n = 0;
    for (const auto& k : casos) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(k.minimo).arg(k.maximo).toStdString());
        dialogs.Clear();
        // Counted again for each case, because the accepted ones add a row and a fixed total would
        // fail for the refusals that come after them.
        const int antes = conta("categoria");
        TfrmDetalheCategoria f(nullptr, 0);
        f.show();
        // A different name for each case keeps the check on repeated descriptions out of the way.
        f.edDescricao->setText(QStringLiteral("CATEGORIA %1").arg(++n));
        f.edMinimo->setValue(k.minimo);
        f.edMaximo->setValue(k.maximo);
        f.btSalvar->click();
        if (k.recusa) {
            EXPECT_EQ(ultimo(), QString::fromUtf8(k.recusa));
            EXPECT_EQ(ultimoTitulo(), "ERRO");
            // The refusal also switches to the tab that holds the two fields, so the user sees
            // what has to be changed.
            EXPECT_EQ(f.pcPrincipal->currentIndex(), 1);
            EXPECT_EQ(conta("categoria"), antes);
        } else {
            EXPECT_EQ(conta("categoria", QStringLiteral("minimo_opcionais = %1 AND maximo_opcionais = %2 AND cat_002 = "
                                                        "'CATEGORIA %3'")
                                             .arg(k.minimo)
                                             .arg(k.maximo)
                                             .arg(n)),
                      1)
                << textos().toStdString();
        }
    }
}

TEST_F(TelasCatalogo, CategoriaNovaComSeusPadroesEEdicaoFecha) {
    TfrmDetalheCategoria f(nullptr, 0);
    f.show();
    EXPECT_EQ(f.edMinimo->value(), -1);
    EXPECT_EQ(f.edMaximo->value(), -1);
    EXPECT_TRUE(f.ckExibeTouch->isChecked());
    EXPECT_TRUE(f.ckExibeComanda->isChecked());
    EXPECT_FALSE(f.ckFavorito->isChecked());
    f.edDescricao->setText(QStringLiteral("lanches"));
    f.btSalvar->click();
    // concat_ws skips NULL values, so a column left empty would shorten the text and break the
    // comparison. The leading 4 is the id after the three seeded categories, and the final 1 is
    // the user of the session.
    EXPECT_EQ(TestDatabase::Scalar("SELECT concat_ws('/', cat_001, cat_002, cat_003, sit_001, exibe_touch, exibe_comanda, "
                                   "favorito, nao_fraciona_outra_categoria, usu_001_1) FROM categoria WHERE cat_002 = 'LANCHES'")
                  .toString(),
              "4/LANCHES/1/4/1/1/0/0/1");

    TfrmDetalheCategoria e(nullptr, 4);
    e.show();
    e.ckFavorito->setChecked(true);
    // An existing category can be saved right after it is opened, without pressing an edit button
    // first.
    e.btSalvar->click();
    EXPECT_EQ(e.result(), QDialog::Accepted) << "an edited category closes after the save " << textos().toStdString();
    EXPECT_EQ(conta("categoria", "cat_001 = 4 AND favorito = 1"), 1);
}

TEST_F(TelasCatalogo, CategoriaUsadaPorProdutoInativoNaoEExcluida) {
    TfrmDetalheCategoria f(nullptr, 1);  // PIZZA CALABRESA (inactive) is in it
    f.show();
    // The editor opens ready for changes, so the edit is cancelled before the deletion is asked
    // for.
    f.btCancelar->click();
    // No answer is prepared, since the category must be refused with a notice. Inactive products
    // count as use, because their rows still point to the category.
    f.btExcluir->click();
    EXPECT_EQ(ultimo(), "Essa categoria está sendo usada no cadastro de Produtos e não pode se excluída !");
    EXPECT_EQ(ultimoTitulo(), "ALERTA");
    EXPECT_EQ(conta("categoria", "cat_001 = 1"), 1);

    // An unused one is deleted after the question.
    TfrmDetalheCategoria g(nullptr, 2);
    g.show();
    g.btCancelar->click();
    // The answer has to be queued before the click, as the question comes up while the click is
    // being handled. In these tests 6 accepts a question and 2 declines it.
    dialogs.Answer(6);
    g.btExcluir->click();
    EXPECT_EQ(conta("categoria", "cat_001 = 2"), 0);
    EXPECT_EQ(g.result(), QDialog::Accepted);
}

TEST_F(TelasCatalogo, CorDaCategoriaIdaEVoltaComoTexto) {
    // The dollar form holds blue, green and red in that order: in $00408000 blue is 40 (64), green
    // is 80 (128) and red is 00. The hash form starts with red, and a plain number is the decimal
    // value of the dollar form, so 255 is pure red. Going back, a colour that has a name is
    // written by name, which is why $000000FF returns as clRed.
    const struct {
        const char* guardado;
        QRgb cor;
        const char* regravado;
    } casos[] = {
        {"clRed", qRgb(255, 0, 0), "clRed"},
        {"clMoneyGreen", qRgb(192, 220, 192), "clMoneyGreen"},
        {"$00408000", qRgb(0, 128, 64), "$00408000"},
        {"$0080FF00", qRgb(0, 255, 128), "$0080FF00"},
        {"$000000FF", qRgb(255, 0, 0), "clRed"},
        {"#00FF00", qRgb(0, 255, 0), "clLime"},
        {"255", qRgb(255, 0, 0), "clRed"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.guardado);
        const QColor c = ui::CorDeTexto(QString::fromLatin1(k.guardado));
        ASSERT_TRUE(c.isValid());
        EXPECT_EQ(c.rgb(), k.cor);
        EXPECT_EQ(ui::TextoDeCor(c), QLatin1String(k.regravado));
    }
    // Texts without a usable colour must give an invalid QColor, so that callers can tell them
    // from black.
    for (const char* sem : {"", "clNone", "$1FFFFFFF", "azul"}) EXPECT_FALSE(ui::CorDeTexto(QString::fromLatin1(sem)).isValid()) << sem;

    // Through the editor: a stored colour survives an edit, white stores none.
    TestDatabase::Exec("UPDATE categoria SET cor = '$00408000' WHERE cat_001 = 1");
    {
        // The editor lives in its own block, so it is gone before the next one opens and the later
        // checks depend on what the table holds and not on a form in memory.
        TfrmDetalheCategoria f(nullptr, 1);
        f.show();
        EXPECT_EQ(f.CorSelecionada().rgb(), qRgb(0, 128, 64));
        f.btSalvar->click();
    }
    EXPECT_EQ(TestDatabase::Scalar("SELECT cor FROM categoria WHERE cat_001 = 1").toString(), "$00408000");
    TestDatabase::Exec("UPDATE categoria SET cor = '33023' WHERE cat_001 = 2");  // as a decimal colour value
    {
        TfrmDetalheCategoria f(nullptr, 2);
        f.show();
        // 33023 is 80FF in hexadecimal, so red is FF (255), green is 80 (128) and blue is 0.
        EXPECT_EQ(f.CorSelecionada().rgb(), qRgb(255, 128, 0));
        f.btSalvar->click();
    }
    EXPECT_EQ(TestDatabase::Scalar("SELECT cor FROM categoria WHERE cat_001 = 2").toString(), "33023")
        << "an untouched colour keeps its stored text";
    {
        TfrmDetalheCategoria f(nullptr, 2);
        f.show();
        // Once a colour is chosen the old decimal text is replaced, and the new one is written in
        // the dollar form.
        f.SetCorSelecionada(QColor(0, 128, 64));
        f.btSalvar->click();
    }
    EXPECT_EQ(TestDatabase::Scalar("SELECT cor FROM categoria WHERE cat_001 = 2").toString(), "$00408000");
    {
        TfrmDetalheCategoria f(nullptr, 1);
        f.show();
        // White is the editor's way of having no colour. The stored text of category 1 must be
        // emptied, not replaced by a value for white.
        f.SetCorSelecionada(Qt::white);
        f.btSalvar->click();
    }
    EXPECT_EQ(TestDatabase::Scalar("SELECT cor FROM categoria WHERE cat_001 = 1").toString(), "");
}

// Takes the place of the system's file manager: it notes the folder it was asked to open and
// reports success, so no window appears.
class AbrePastaFalsa : public platform::IAbrePasta {
public:
    bool Abre(const QString& pasta, QString*) override {
        abertas << pasta;
        return true;
    }
    QStringList abertas;
};

TEST_F(TelasCatalogo, IconeDaCategoriaPeloNomeNaPastaDoPrograma) {
    // The icons are looked for in Imagens/categoria under the program folder, which SetUp has
    // pointed at the temporary directory.
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Imagens/categoria")));
    QImage icone(16, 16, QImage::Format_RGB32);
    icone.fill(Qt::red);
    ASSERT_TRUE(icone.save(home.filePath(QStringLiteral("Imagens/categoria/pizza.png"))));
    ASSERT_TRUE(icone.save(home.filePath(QStringLiteral("Imagens/categoria/bebida.png"))));
    // The doubled backslashes are C++ escapes, so the column receives a normal Windows path. That
    // folder does not exist on the test machine, and only the last part of the path can lead to
    // the icon.
    TestDatabase::Exec("UPDATE categoria SET arquivo_img = 'C:\\ZUNFO\\Imagens\\categoria\\pizza.png' WHERE cat_001 = 1");
    TestDatabase::Exec("UPDATE categoria SET arquivo_img = 'sumiu.png' WHERE cat_001 = 2");
    {
        TfrmDetalheCategoria f(nullptr, 1);
        f.show();
        EXPECT_FALSE(f.imgIcone->pixmap().isNull()) << "an old full path is found by its file name";
        ASSERT_EQ(f.lvIcones->count(), 2);
        // The icons are listed by name, so bebida.png comes first although it was saved after
        // pizza.png.
        EXPECT_EQ(f.lvIcones->item(0)->data(Qt::UserRole).toString(), "bebida.png");
        // Picking an icon and saving stores the bare file name, which also replaces the old full
        // path.
        f.SelecionaIcone(0);
        f.btSalvar->click();
    }
    EXPECT_EQ(TestDatabase::Scalar("SELECT arquivo_img FROM categoria WHERE cat_001 = 1").toString(), "bebida.png");
    {
        TfrmDetalheCategoria f(nullptr, 2);
        f.show();
        EXPECT_TRUE(f.imgIcone->pixmap().isNull()) << "a missing file shows no preview";
        // Saving without touching the icon must keep the stored name even though the file is not
        // there. Otherwise a folder that is unavailable for a while would wipe the choice.
        f.btSalvar->click();
    }
    EXPECT_EQ(TestDatabase::Scalar("SELECT arquivo_img FROM categoria WHERE cat_001 = 2").toString(), "sumiu.png");

    AbrePastaFalsa pasta;
    platform::SetAbrePasta(&pasta);
    TfrmDetalheCategoria f(nullptr, 2);
    f.btAbrirPasta->click();
    // The replacement is a local object, so the global pointer is cleared before the test ends.
    // The click has already recorded the folder by then.
    platform::SetAbrePasta(nullptr);
    EXPECT_EQ(pasta.abertas, QStringList{home.filePath(QStringLiteral("Imagens/categoria"))});
}

TEST_F(TelasCatalogo, ListaDeCategoriasContaPintaInativasEMostraOndeAparecem) {
    TfrmConsCategoria f(nullptr, TfrmConsCategoria::Lista());
    QList<int> abertos;
    f.AbreDetalhe = [&abertos](int id) { abertos << id; };
    f.show();
    ui::TModeloGrade* m = f.cxGrid1->Modelo();
    // Columns are located by field name, so the test does not depend on their order in the grid. A
    // negative result means that the field is not in the list, hence the check before it is used
    // as an index.
    const int touch = m->ColunaDoCampo(QStringLiteral("exibe_touch"));
    ASSERT_GE(touch, 0);
    EXPECT_EQ(m->data(m->index(0, touch)).toString(), "✔") << "already on the first listing";
    // Searching again rebuilds the rows, and the marks are checked a second time below to show
    // that they survive it.
    f.Pesquisar();
    EXPECT_EQ(f.lbEncontrados->text(), "(Encontrado: 3)");
    int inativas = 0;
    for (int l = 0; l < m->rowCount(); ++l) {
        const bool inativa = m->ValorCampo(l, QStringLiteral("sit_001")).toInt() == 3;
        inativas += inativa;
        // A background is given just to rows with status 3. Checking both ways catches an inactive
        // row left plain as well as an active one painted.
        EXPECT_EQ(m->data(m->index(l, 0), Qt::BackgroundRole).isValid(), inativa) << l;
    }
    EXPECT_EQ(inativas, 1);
    EXPECT_EQ(m->data(m->index(0, touch)).toString(), "✔");
    const int totem = m->ColunaDoCampo(QStringLiteral("exibe_totem"));
    EXPECT_EQ(m->data(m->index(0, totem)).toString(), "✖");
    f.btNovo->click();
    EXPECT_EQ(abertos, QList<int>{0});
}

TEST_F(TelasCatalogo, ListasSoPesquisamComOErpOnline) {
    // The company row is replaced by one with the online option set, which turns the lists into
    // search-only screens. The row is removed again at the end of the test.
    TestDatabase::Exec("DELETE FROM empresas WHERE emp_001 = 1");
    TestDatabase::Exec("INSERT INTO empresas (emp_001, habilita_online) VALUES (1, 1)");
    TfrmConsCategoria c(nullptr, TfrmConsCategoria::Lista());
    TfrmConsUnidade u(nullptr, TfrmConsUnidade::Lista());
    int abertos = 0;
    // The casts give both forms their common base type, which the braced list needs in order to
    // have a single element type.
    for (TfrmConsCadastro* f : {static_cast<TfrmConsCadastro*>(&c), static_cast<TfrmConsCadastro*>(&u)}) {
        f->AbreDetalhe = [&abertos](int) { ++abertos; };
        f->show();
        f->Pesquisar();
        EXPECT_FALSE(f->btNovo->isEnabled());
        EXPECT_FALSE(f->btAbrirRegistro->isEnabled());
        f->btNovo->click();
        // Clicking a disabled button does nothing by itself, but a double click on a row does not
        // pass through the button. The signal shows that this path is closed as well.
        Q_EMIT f->cxGrid1->LinhaAtivada();
    }
    EXPECT_EQ(abertos, 0);
    EXPECT_EQ(u.lbEncontrados->text(), "(Encontrado: 2)") << "searching still works";
    TestDatabase::Exec("DELETE FROM empresas WHERE emp_001 = 1");
}

// ---- units ----

TEST_F(TelasCatalogo, UnidadesComAMesmaSiglaSaoGravadas) {
    // Two names share the abbreviation KG, which the seeded QUILO already uses, so three rows with
    // it are expected. Unlike the description of a category, the abbreviation need not be unique.
    for (const char* nome : {"QUILOGRAMA", "QUILO GRANEL"}) {
        TfrmDetalheUnidade f(nullptr, 0);
        f.show();
        f.edUnidade->setText(QString::fromLatin1(nome));
        f.edSigla->setText(QStringLiteral("KG"));
        f.btSalvar->click();
    }
    EXPECT_EQ(conta("unidades", "uni_003 = 'KG'"), 3) << textos().toStdString();
    TfrmDetalheUnidade f(nullptr, 0);
    f.show();
    f.edUnidade->setText(QStringLiteral("CAIXA"));
    // The abbreviation was left blank, so the save is refused with the name of the field in the
    // message.
    f.btSalvar->click();
    EXPECT_EQ(ultimo(), "O campo obrigatório Sigla não foi preenchido!");
    EXPECT_EQ(f.edSigla->maxLength(), 3);
}

TEST_F(TelasCatalogo, UnidadeEmUsoOfereceInativarESaiDasListasDoProduto) {
    {
        // Shows that unit 2 is offered at first, so that its absence later can be put down to the
        // inactivation.
        TfrmDetalheProduto p(nullptr, 0);
        EXPECT_GE(p.cbUnidade->findData(2), 0);
    }
    // The product uses unit 2 as its stock unit and unit 1 for sales, so this covers the less
    // obvious of the two references that keep a unit from being deleted.
    TestDatabase::Exec("INSERT INTO materiais (mat_001, emp_001, mat_004, uni_001, und_estoque) VALUES (5, 1, 'K1', 1, 2)");
    TfrmDetalheUnidade f(nullptr, 2);
    f.show();
    f.btCancelar->click();
    // Two questions follow one another: whether to delete and, since the unit is in use, whether
    // to inactivate it instead. The answers are consumed in that order.
    dialogs.Answer(6).Answer(6);
    f.btExcluir->click();
    EXPECT_EQ(conta("unidades", "uni_001 = 2 AND sit_001 = 3"), 1) << textos().toStdString();
    EXPECT_TRUE(textos().contains("Gostaria de inativar o item ?"));
    // A new editor is built because the lists are filled when it opens. findData gives -1 for a
    // unit that is not offered, and unit 1 must still be there.
    TfrmDetalheProduto p(nullptr, 0);
    EXPECT_EQ(p.cbUnidade->findData(2), -1);
    EXPECT_EQ(p.cbUnidadeEstoque->findData(2), -1);
    EXPECT_GE(p.cbUnidade->findData(1), 0);
}

// ---- products ----

// A product that passes every check.
void preencheValido(TfrmDetalheProduto& f) {
    // The values go into the query behind the form, not into the controls, so a case can also set
    // blanks or nulls that a control would not let through. The price is not set, because the one
    // a new product starts with already passes the check.
    ui::TQueryTela* q = f.qrProduto;
    q->SetValor("mat_004", "500");
    q->SetValor("mat_003", "PIZZA MARGUERITA");
    q->SetValor("cat_001", 1);
    q->SetValor("uni_001", 1);
    q->SetValor("und_estoque", 1);
}

TEST_F(TelasCatalogo, ProdutoChecagensDoSalvarComSuasMensagensEAbas) {
    // Each case breaks one rule of an otherwise valid product and names the message and the tab to
    // which the user is taken. Since the other fields are valid, the message can come only from
    // the rule under test.
    const struct {
        const char* nome;
        std::function<void(ui::TQueryTela&)> muda;
        const char* texto;
        int aba;
        int subAba;  // -1: any
    } casos[] = {
        {"fractional with rodizio", [](ui::TQueryTela& q) { q.SetValor("fracionado", true); q.SetValor("rodizio", 1); },
         "Produto vendido FRACIONADO, não pode conter etapas de RODÍZIO.", 0, -1},
        {"blank code", [](ui::TQueryTela& q) { q.SetValor("mat_004", "   "); }, "Favor informar um Código.", 0, -1},
        {"blank description", [](ui::TQueryTela& q) { q.SetValor("mat_003", " "); }, "Favor informar a Descrição do Produto.",
         0, -1},
        {"no price", [](ui::TQueryTela& q) { q.SetValor("mat_008", QVariant()); }, "Favor informar um Valor Unitário.", 0, -1},
        {"no category", [](ui::TQueryTela& q) { q.SetValor("cat_001", QVariant()); }, "Favor informar a categoria.", 0, -1},
        {"no sales unit", [](ui::TQueryTela& q) { q.SetValor("uni_001", QVariant()); }, "Favor informar uma Unidade de Venda.",
         0, -1},
        {"no stock unit", [](ui::TQueryTela& q) { q.SetValor("und_estoque", QVariant()); },
         "Favor informar uma Unidade de Estoque.", 0, -1},
        {"NCM of 3 digits", [](ui::TQueryTela& q) { q.SetValor("ncm", "210"); },
         "Código NCM deve possuir 2 ou 8 dígitos (somente números).", 1, 0},
        {"CEST of 5 digits", [](ui::TQueryTela& q) { q.SetValor("cest", "12345"); },
         "Código CEST deve possuir 7 dígitos (somente números).", 1, 0},
        {"class without CST", [](ui::TQueryTela& q) { q.SetValor("ref_cclasstrib", "000001"); },
         "Favor informar o Código CST da Reforma Tributária.", 1, 2},
        {"CST without class", [](ui::TQueryTela& q) { q.SetValor("ref_cst", "000"); },
         "Favor informar o Código CClassTrib da Reforma Tributária.", 1, 2},
        {"CST and class apart", [](ui::TQueryTela& q) { q.SetValor("ref_cst", "200"); q.SetValor("ref_cclasstrib", "000001"); },
         "Código CST incompatível com Código CClassTrib da Reforma Tributária.", 1, 2},
        {"description of an inactive product", [](ui::TQueryTela& q) { q.SetValor("mat_003", "PIZZA CALABRESA"); },
         "Já existe um Produto com essa mesma descrição \"PIZZA CALABRESA\" .\r\n\r\nVerifique se o produto existente não "
         "está como INATIVO.",
         0, -1},
        {"code of another product", [](ui::TQueryTela& q) { q.SetValor("mat_004", "10"); }, "Favor informar um Código.", 0, -1},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        dialogs.Clear();
        TfrmDetalheProduto f(nullptr, 0);
        preencheValido(f);
        k.muda(*f.qrProduto);
        // Starts on a tab that none of the cases expects, so ending up on the right one proves
        // that the refusal moved there.
        f.pcPrincipal->setCurrentIndex(5);
        f.btSalvar->click();
        EXPECT_EQ(ultimo(), QString::fromUtf8(k.texto));
        EXPECT_EQ(ultimoTitulo(), "ALERTA");
        EXPECT_EQ(f.pcPrincipal->currentIndex(), k.aba);
        if (k.subAba >= 0) {
            EXPECT_EQ(f.pcFiscal->currentIndex(), k.subAba);
        }
        // The typed data must remain open for correction after a refusal. The table still has the
        // one seeded product.
        EXPECT_TRUE(f.qrProduto->IsEditando());
        EXPECT_EQ(conta("materiais"), 1) << "nothing written";
    }
    // The duplicate code was told first, with the product found.
    EXPECT_EQ(dialogs.Requests().first().title, "CÓDIGO JÁ CADASTRADO");
    // The dialogs are cleared at the start of each case, so those of the last one are still
    // available. It produced two: the notice naming the product that owns code 10, and then the
    // refusal for the code that was emptied.
    EXPECT_TRUE(dialogs.Requests().first().text.startsWith("Produto encontrado:\r\nID: 1\r\nCódigo: 10\r\n"));

    // Accepted: NCM of 2 and 8 digits or none, CEST of 7, CST and class alike, a description
    // that differs only in blanks is stored trimmed.
    const struct {
        const char *ncm, *cest, *cst, *classe, *descricao;
    } aceitos[] = {{"21", "", "", "", "  PIZZA A  "}, {"21069090", "1234567", "000", "000001", "PIZZA B"}, {"", "", "", "", "PIZZA C"}};
    int n = 600;
    for (const auto& a : aceitos) {
        SCOPED_TRACE(a.descricao);
        dialogs.Clear();
        TfrmDetalheProduto f(nullptr, 0);
        preencheValido(f);
        ui::TQueryTela& q = *f.qrProduto;
        // Codes 601, 602 and 603, so that none of the accepted products collides with another or
        // with the 500 set by preencheValido.
        q.SetValor("mat_004", QString::number(++n));
        q.SetValor("mat_003", a.descricao);
        // An empty text in the table stands for a field that was not filled in and is written as
        // null.
        for (const auto& [c, v] : {std::pair{"ncm", a.ncm}, {"cest", a.cest}, {"ref_cst", a.cst}, {"ref_cclasstrib", a.classe}})
            q.SetValor(c, *v ? QVariant(v) : QVariant());
        f.btSalvar->click();
        EXPECT_EQ(conta("materiais", QStringLiteral("mat_004 = '%1' AND mat_003 = '%2'")
                                         .arg(n)
                                         .arg(QString::fromLatin1(a.descricao).trimmed())),
                  1)
            << textos().toStdString();
    }
}

TEST_F(TelasCatalogo, ProdutoNovoFicaNeleComOIdRealEEdicaoFecha) {
    TfrmDetalheProduto f(nullptr, 0);
    EXPECT_TRUE(f.bNovoReg);
    // The tab is hidden, not removed, so the count below still includes it and the numbers of the
    // other tabs do not shift.
    EXPECT_FALSE(f.pcPrincipal->isTabVisible(7)) << "no steps for a new product";
    EXPECT_EQ(f.pcPrincipal->count(), 8);
    EXPECT_EQ(f.pcPrincipal->tabText(0), "Cadastro Básico");
    EXPECT_EQ(f.pcPrincipal->tabText(7), " Etapas");
    // The suggestion follows the existing code 10.
    EXPECT_EQ(f.edCodigo->text(), "11");
    // a new product starts active, and the box says so
    EXPECT_EQ(f.qrProduto->Valor("sit_001").toInt(), 4);
    EXPECT_TRUE(f.ckAtivo->isChecked());
    EXPECT_DOUBLE_EQ(f.qrProduto->Valor("ref_aliq_cbs").toDouble(), 0.9) << "the injected day is in 2026";
    EXPECT_FALSE(f.btNovo->isEnabled());
    EXPECT_TRUE(f.btSalvar->isEnabled());
    EXPECT_TRUE(f.btIncluirCategoria->isEnabled());
    EXPECT_FALSE(f.btMovEstoque->isEnabled());
    // The form is not shown in this test, so isVisible() would be false in any case. isVisibleTo
    // tells whether the box would appear together with its form.
    EXPECT_FALSE(f.gbTamanhos->isVisibleTo(&f));
    f.ckVendaTamanho->setChecked(true);
    EXPECT_TRUE(f.gbTamanhos->isVisibleTo(&f));
    EXPECT_EQ(f.cbTamanhoPadrao->currentText(), "MÉDIA");

    // Replaces the suggested code with 500. The prices are entered afterwards through the
    // controls, because it is their handlers that do the calculation.
    preencheValido(f);
    f.edCusto->setValue(10);
    f.edLucro->setValue(50);
    // A cost of 10 plus 50 percent profit gives 15. The price is passed on to the medium size,
    // which is the default one.
    EXPECT_DOUBLE_EQ(f.edValor->value(), 15);
    EXPECT_DOUBLE_EQ(f.edValoresTamanho[1]->value(), 15) << "the default size carries the price";
    EXPECT_DOUBLE_EQ(f.edCustoTotal->value(), 10);
    f.edNomesTamanho[0]->setText(QStringLiteral("BROTO"));
    f.btSalvar->click();
    ASSERT_EQ(conta("materiais", "mat_004 = '500'"), 1) << textos().toStdString();
    // Reads the id from the table first, so the check on the editor compares it with the stored
    // row and not with a number the editor made up.
    const int id = TestDatabase::Scalar("SELECT mat_001 FROM materiais WHERE mat_004 = '500'").toInt();
    EXPECT_EQ(id, 2);
    // After an insert the editor stays open and leaves editing, so edit and stock movement become
    // available and save does not. The steps tab appears too, now that there is a product for them
    // to belong to.
    EXPECT_NE(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.qrProduto->Valor("mat_001").toInt(), id) << "the editor stays on the saved product";
    EXPECT_FALSE(f.qrProduto->IsEditando());
    EXPECT_TRUE(f.btEditar->isEnabled());
    EXPECT_TRUE(f.btMovEstoque->isEnabled());
    EXPECT_FALSE(f.btSalvar->isEnabled());
    EXPECT_TRUE(f.pcPrincipal->isTabVisible(7));
    EXPECT_EQ(f.windowTitle(), "Produto :- PIZZA MARGUERITA");
    // The delivery price of the medium size also received the 15, although the test never set it.
    // The four decimals come from the column's numeric type.
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT concat_ws('/', mat_008, valor_tam_m, valor_tam_m_delivery, "
                                                  "mtp_001, exibe_totem, online, integrado, usu_001_1) FROM materiais "
                                                  "WHERE mat_001 = %1").arg(id))
                  .toString(),
              "15.0000/15.0000/15.0000/1/1/f/t/1");
    EXPECT_EQ(f.cbTamanhoPadrao->itemText(0), "BROTO") << "the size names were stored for the company";

    // The same editor now makes a change instead of an insert, and this time the save closes it.
    // The user and the date of the change are kept in columns apart from those of the creation.
    f.btEditar->click();
    f.edDescricao->setText(QStringLiteral("PIZZA MARGHERITA"));
    f.btSalvar->click();
    EXPECT_EQ(f.result(), QDialog::Accepted) << "an edit closes the editor";
    EXPECT_EQ(conta("materiais", QStringLiteral("mat_001 = %1 AND mat_003 = 'PIZZA MARGHERITA' AND usu_001_2 = 1 AND "
                                                "dat_001_2 IS NOT NULL").arg(id)),
              1);
}

TEST_F(TelasCatalogo, ProdutoCodigoEGtinRepetidosNaEdicao) {
    // Product 4 belongs to company 2 and has the same code as product 2, which must not count as a
    // repetition. Product 3 holds the bar code that is refused below.
    TestDatabase::Exec("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, gtin, cat_001, uni_001, und_estoque, "
                       "mat_008) VALUES (2, 1, 'COCA COLA', '20', NULL, 2, 1, 1, 6), "
                       "(3, 1, 'GUARANA', '30', '7894900010015', 2, 1, 1, 5), "
                       "(4, 2, 'GUARANA DA OUTRA LOJA', '20', '7894900010022', 2, 1, 1, 5)");
    TfrmDetalheProduto f(nullptr, 2);
    EXPECT_EQ(f.windowTitle(), "Produto :- COCA COLA");
    f.qrProduto->SetValor("mat_004", "10");
    // A refused code returns to the stored 20, so the product is not left without one. A refused
    // bar code is emptied instead, which is possible because that field is optional.
    EXPECT_FALSE(f.VerificaCodigo(false));
    EXPECT_EQ(ultimoTitulo(), "CÓDIGO JÁ CADASTRADO");
    EXPECT_EQ(f.qrProduto->Valor("mat_004").toString(), "20") << "the change is refused";
    f.qrProduto->SetValor("gtin", "7894900010015");
    EXPECT_FALSE(f.VerificaGtin());
    EXPECT_EQ(ultimoTitulo(), "CÓDIGO DE BARRAS JÁ CADASTRADO");
    EXPECT_TRUE(ultimo().contains("Descrição: GUARANA"));
    EXPECT_TRUE(f.qrProduto->Valor("gtin").toString().isEmpty());
    // Another company's bar code is free in this one.
    f.qrProduto->SetValor("gtin", "7894900010022");
    // The check covers the session's company, so product 4's bar code can be used in this one, and
    // the save that follows keeps it.
    EXPECT_TRUE(f.VerificaGtin());
    f.btSalvar->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(conta("materiais", "mat_001 = 2 AND emp_001 = 1 AND mat_004 = '20' AND gtin = '7894900010022'"), 1);
}

TEST_F(TelasCatalogo, ProdutoExcluidoOuInativadoQuandoUsado) {
    TestDatabase::Exec("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, cat_001, uni_001, und_estoque, mat_008) "
                       "VALUES (2, 1, 'SUCO', '20', 2, 1, 1, 6), (3, 1, 'CHA', '30', 2, 1, 1, 4)");
    TestDatabase::Exec("INSERT INTO venda (ven_001, emp_001) VALUES (1, 1)");
    // The sale item ties product 2 to a sale, so it can be inactivated but not deleted. Product 3
    // has just a schedule entry, which does not stand in the way.
    TestDatabase::Exec("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001) VALUES (1, 1, 1, 2)");
    TestDatabase::Exec("INSERT INTO materiais_agenda (id_produto, dia_semana, id_empresa) VALUES (3, 1, 1)");
    {
        TfrmDetalheProduto f(nullptr, 2);
        f.btCancelar->click();
        // The first answer accepts the deletion and the second accepts inactivating the product
        // once the deletion turns out to be impossible.
        dialogs.Answer(6).Answer(6);
        f.btExcluir->click();
        EXPECT_EQ(conta("materiais", "mat_001 = 2 AND sit_001 = 3"), 1) << textos().toStdString();
        EXPECT_EQ(ultimo(), "Não é possível excluir esse Produto.\r\nGostaria de inativar o item ?");
        // The editor is emptied after either outcome, so what is left to do is start a new
        // product.
        EXPECT_FALSE(f.qrProduto->Active());
        EXPECT_TRUE(f.btNovo->isEnabled());
        EXPECT_FALSE(f.btEditar->isEnabled());
        EXPECT_FALSE(f.btExcluir->isEnabled());
    }
    {
        TfrmDetalheProduto f(nullptr, 3);
        f.btCancelar->click();
        // Declined at the first question, so one answer is enough and the product stays.
        dialogs.Answer(2);
        f.btExcluir->click();
        EXPECT_EQ(conta("materiais", "mat_001 = 3"), 1);
        EXPECT_FALSE(f.qrProduto->Active()) << "declining still empties the editor";
    }
    // A new editor is needed because the declined one no longer holds the product.
    TfrmDetalheProduto f(nullptr, 3);
    f.btCancelar->click();
    dialogs.Answer(6);
    f.btExcluir->click();
    EXPECT_EQ(conta("materiais", "mat_001 = 3"), 0);
    // The schedule entry goes together with its product, so no row is left pointing to an id that
    // does not exist.
    EXPECT_EQ(conta("materiais_agenda"), 0);
}

TEST_F(TelasCatalogo, ProdutoSemDireitoDeAcessoNaoAbre) {
    DadosSessao().bAcessoProdutos = false;
    // The constructor itself gives up, so the caller never has an editor it could show. EAbort
    // ends the operation after the notice has already told the user why.
    EXPECT_THROW(TfrmDetalheProduto(nullptr, 0), EAbort);
    EXPECT_EQ(ultimo(), "Acesso negado para o usuário ADMIN!");
}

TEST_F(TelasCatalogo, ProdutoInclusaoRapidaDeCategoriaEUnidade) {
    TfrmDetalheProduto f(nullptr, 0);
    // The two functions replace the category and unit editors. They insert a row as a user would
    // have done there, and the product editor must then read its lists again.
    f.AbreCategoria = [] { TestDatabase::Exec("INSERT INTO categoria (cat_001, emp_001, cat_002) VALUES (9, 1, 'DOCES')"); };
    f.AbreUnidade = [] {
        TestDatabase::Exec("INSERT INTO unidades (uni_001, emp_001, uni_002, uni_003) VALUES (9, 1, 'LITRO', 'LT')");
    };
    f.btIncluirCategoria->click();
    f.btIncluirUnidade->click();
    EXPECT_GE(f.cbCategoria->findText("DOCES"), 0);
    EXPECT_GE(f.cbUnidade->findText("LT - LITRO"), 0);
    // Both unit combos are refilled by the one button, since a new unit can serve for sales or for
    // stock.
    EXPECT_GE(f.cbUnidadeEstoque->findText("LT - LITRO"), 0);
    EXPECT_EQ(f.cbCategoria->findText("ANTIGA"), -1) << "inactive categories are not offered";

    // Refilling the lists of an existing product leaves its category, units and default size.
    TestDatabase::Exec("UPDATE materiais SET tamanho_padrao = 'G', und_estoque = 2 WHERE mat_001 = 1");
    TestDatabase::Exec("UPDATE categoria SET sit_001 = 4 WHERE cat_001 = 3");
    TfrmDetalheProduto e(nullptr, 1);
    // The new names start with A and would come first in an alphabetical list. A selection kept by
    // its position instead of its value would then move to another entry.
    e.AbreCategoria = [] { TestDatabase::Exec("INSERT INTO categoria (cat_001, emp_001, cat_002) VALUES (8, 1, 'AAA')"); };
    e.AbreUnidade = [] {
        TestDatabase::Exec("INSERT INTO unidades (uni_001, emp_001, uni_002, uni_003) VALUES (8, 1, 'AAA', 'AA')");
    };
    e.btIncluirCategoria->click();
    e.btIncluirUnidade->click();
    // The size list is refreshed as well, and the product must keep its G, which differs from the
    // medium size that a new product gets.
    e.AtualizaComboTamamhoPadrao();
    EXPECT_EQ(e.cbCategoria->currentText(), "PIZZAS");
    EXPECT_EQ(e.cbUnidade->currentText(), "UN - UNIDADE");
    EXPECT_EQ(e.cbUnidadeEstoque->currentText(), "KG - QUILO");
    EXPECT_EQ(e.cbTamanhoPadrao->currentText(), "GRANDE");
    // The texts shown could be right while the values behind them had been changed by the refill,
    // so the product is saved and its columns are compared too.
    e.btSalvar->click();
    EXPECT_EQ(conta("materiais", "mat_001 = 1 AND cat_001 = 1 AND uni_001 = 1 AND und_estoque = 2 AND tamanho_padrao = 'G'"), 1)
        << textos().toStdString();
}

}  // namespace
