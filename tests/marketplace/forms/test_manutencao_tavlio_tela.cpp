// The Tavlio online-menu maintenance screen as a widget: each page's rows and the statement
// that stores an edit by the row's key, the colours, search and filters, select-all, the
// category order, the product picture, the store settings read from and sent to the platform,
// the read-only mode and the uploads handed back to the catalogue screen.
#include "TelasIntegracaoTeste.h"

#include "core/uConfigIni.h"
#include "core/uSegredos.h"
#include "marketplace/MarketplaceTeste.h"
#include "marketplace/forms/uManutencaoProdutoTavlio.h"
#include "marketplace/forms/uSyncronizacaoRegistros.h"
#include "registry/forms/uQuadroImagemProduto.h"
#include "support/SimuladorTavlioCatalogo.h"
#include "ui/uGrade.h"
#include "ui/uQueryTela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <memory>

using namespace zunfo;
using namespace zunfo::test;
using zunfo::Integracao::Tavlio::TManutencaoTavlio;
using zunfo::integracao::TfrmManutencaoProdutoTavlio;
using zunfo::integracao::TfrmSyncronizacaoRegistros;
using P = zunfo::Integracao::Tavlio::TPaginaTavlio;

namespace {

// Runs the maintenance form against a seeded database and a simulated Tavlio platform, and checks
// both what the grids show and what reaches the tables or the simulator. SetUp starts the
// simulator, stores the restaurant's hash and seeds the rows, so a test can build the form at
// once. The helpers find rows by name and fields by column name, which keeps the tests independent
// of group rows and sorting. Tests change the internet member, the simulator's state or the queued
// dialog answers before the action that reads them.
class ManutencaoTavlioTela : public TelasIntegracaoTeste {
protected:
    void SetUp() override {
        TelasIntegracaoTeste::SetUp();
        // Returning from the base SetUp does not stop this one, so a skipped or failed base must
        // be checked here before the simulator and the database are used.
        if (HasFatalFailure() || IsSkipped()) return;
        sim = std::make_unique<TSimuladorMarketplace>();
        RotasTavlio(*sim);
        RotasTavlioCatalogo(*sim, catalogo);
        sim->Configura(QStringLiteral("TAVLIO"));
        // The simulated store and the saved secret below carry the same hash, so the form's
        // requests match a store the simulator knows.
        sim->ComEstado([](TEstadoSimulado& e) { e.Lojas[QStringLiteral("TAVLIO")] = LojaTavlio(kHashTavlio); });
        TSegredos::Grava(QStringLiteral("TAVLIO"), QStringLiteral("PASSWORD_RESTAURANTE"), kHashTavlio);
        // The hook belongs to the class, not to a form, and holds this fixture's pointer. It reads
        // internet at each call, so a test can go offline midway; TearDown must clear it before
        // the fixture is gone.
        TManutencaoTavlio::IsExisteConexaoInternet = [this] { return internet; };
        dados();
    }
    void TearDown() override {
        TManutencaoTavlio::IsExisteConexaoInternet = nullptr;
        // TearDown also runs after a skipped SetUp, hence the check that there is a database
        // before truncating. These tables are emptied so that their rows do not reach other tests.
        if (TestDatabase::Available()) TestDatabase::Truncate({"categoria", "opcional_categoria", "etapa", "etapa_opcoes", "promocao", "bairro"});
        sim.reset();
        TelasIntegracaoTeste::TearDown();
    }

    static void dados() {
        TestDatabase::Truncate({"categoria", "opcional_categoria", "etapa", "etapa_opcoes", "promocao", "bairro"});
        // With habilita_online at 0 the form can be edited; the read-only test sets it to 1 for
        // company 1.
        exec("UPDATE empresas SET habilita_online = 0");
        // Company 2 reuses category numbers 1 and 2, so an update that forgets emp_001 would
        // change its rows and show up in the tests.
        exec("INSERT INTO categoria (cat_001, emp_001, cat_002, ordem_online, exporta_integracao) VALUES "
             "(1, 1, 'PIZZAS', 1, true), (2, 1, 'LANCHES', 2, true), (3, 1, 'SOBREMESAS', 3, false), "
             "(1, 2, 'OUTRA LOJA', 2, true), (2, 2, 'OUTRA LOJA 2', 1, true)");
        // The three active products cover the flag pairs the colours depend on: both on,
        // integrated but paused, and both off. Product 13 has sit_001 = 3, which hides it unless
        // inactive rows are asked for.
        produto(10, "PIZZA CALABRESA", "cat_001 = 1, exporta_integracao = true, status_integracao = true");
        produto(11, "PIZZA MUSSARELA", "cat_001 = 1, exporta_integracao = true, status_integracao = false");
        produto(12, "X-BURGUER", "cat_001 = 2, exporta_integracao = false, status_integracao = false");
        produto(13, "PIZZA ANTIGA", "cat_001 = 1, sit_001 = 3, exporta_integracao = false, status_integracao = false");
        // Product 11 exists in both companies, so edits to PIZZA MUSSARELA also prove that the key
        // includes the company.
        exec("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, cat_001, status_integracao) VALUES "
             "(11, 2, 'DE OUTRA LOJA', '11', 1, false)");
        exec("INSERT INTO opcional (id_opcional, descricao, id_situacao, exporta_integracao, id_empresa) VALUES "
             "(1, 'BORDA CATUPIRY', 4, true, 1), (2, 'BACON', 4, false, 1), (3, 'ANCHOVA', 3, false, 1)");
        // BACON is linked to categories 1 and 2 and therefore fills two grid rows backed by one
        // opcional record.
        exec("INSERT INTO opcional_categoria (id_opcional, id_categoria, id_empresa) VALUES (1, 1, 1), (2, 1, 1), (2, 2, 1), (3, 1, 1)");
        formaPagamento(1, "DINHEIRO", true);
        formaPagamento(2, "PIX", false);
        formaPagamento(3, "CHEQUE", false);
        // Payment method 3 becomes the inactive one, and method 1 the only integrated one.
        exec("UPDATE formapgto SET exporta_integracao = (for_001 = 1), sit_001 = CASE WHEN for_001 = 3 THEN 3 ELSE 4 END");
        exec("INSERT INTO etapa (id, titulo, status) VALUES (1, 'ESCOLHA A MASSA', 1)");
        // VELHA is inactive yet flagged as integrated, so clearing the visible options must leave
        // its flag on.
        exec("INSERT INTO etapa_opcoes (id, id_etapa, titulo, status, exporta_integracao) VALUES "
             "(1, 1, 'FINA', 1, true), (2, 1, 'GROSSA', 1, false), (3, 1, 'VELHA', 0, true)");
        // Promotions keep their integration flag in the tavlio column as a number, unlike the
        // boolean exporta_integracao of the other tables.
        exec("INSERT INTO promocao (id, nome, status, tavlio, id_empresa) VALUES (1, 'TERCA EM DOBRO', 1, 1, 1), (2, 'COMBO', 1, 0, 1)");
        exec("INSERT INTO bairro (bai_001, emp_001, bai_002, bai_003, exporta_integracao) VALUES "
             "(1, 1, 'CENTRO', 5, true), (2, 1, 'TRINDADE', 7.5, false), (2, 2, 'TRINDADE', 3, false)");
    }

    // Every grid row: "[group]" for a group row, else the name column.
    static QStringList textos(const TfrmManutencaoProdutoTavlio& f, P p) {
        // The enum value of the page is also the index of its grid. A cell spanning several
        // columns in column 0 marks a group row, whose text is there and not in column 1.
        QTableWidget* g = f.grdPaginas[static_cast<int>(p)];
        QStringList r;
        for (int l = 0; l < g->rowCount(); ++l)
            r << (g->columnSpan(l, 0) > 1 ? QStringLiteral("[%1]").arg(g->item(l, 0)->text()) : g->item(l, 1)->text());
        return r;
    }
    // Returns the index in Linhas, which is not the grid line, since group rows are not records.
    // The first row holding the exact text in some value wins, so BACON gives its first
    // appearance. A missing name fails the test and returns -1.
    static int registro(const TfrmManutencaoProdutoTavlio& f, P p, const QString& nome) {
        const auto& linhas = f.Linhas(p);
        for (int i = 0; i < linhas.size(); ++i)
            for (const QVariant& v : linhas[i].Valores)
                if (v.toString() == nome) return i;
        ADD_FAILURE() << "no row " << nome.toStdString();
        return -1;
    }
    // Turns the field into a column and the record into a grid line through LinhaGrade. An unknown
    // field leaves c at the number of columns, where the grid is expected to have no item, so
    // callers may get null.
    static QTableWidgetItem* celula(const TfrmManutencaoProdutoTavlio& f, P p, const QString& nome, const QString& campo) {
        const auto& colunas = TManutencaoTavlio::Colunas(p);
        int c = 0;
        while (c < colunas.size() && colunas[c].Campo != campo) ++c;
        return f.grdPaginas[static_cast<int>(p)]->item(f.LinhaGrade(p, registro(f, p, nome)), c);
    }
    // The page is opened before the row is selected, as a user would do it, so that the buttons
    // tested afterwards belong to that page.
    static void seleciona(TfrmManutencaoProdutoTavlio& f, P p, const QString& nome) {
        f.MostraPagina(p);
        f.SelecionaRegistro(p, registro(f, p, nome));
    }
    // The format gives both the encoding and the file extension, so the same helper makes the PNG
    // that the picture test expects to be refused. Files go to the test's home folder.
    QString jpeg(int largura, int altura, const char* formato = "JPEG") const {
        QImage i(largura, altura, QImage::Format_RGB32);
        i.fill(Qt::darkRed);
        const QString arquivo = QDir(home->Path()).filePath(QStringLiteral("foto_%1x%2.%3").arg(largura).arg(altura).arg(formato));
        EXPECT_TRUE(i.save(arquivo, formato));
        return arquivo;
    }

    std::unique_ptr<TSimuladorMarketplace> sim;
    TCatalogoTavlioSimulado catalogo;
    bool internet = true;
};

}  // namespace

TEST_F(ManutencaoTavlioTela, EachPageShowsItsRowsAndStoresAnEditByTheRowsKey) {
    TfrmManutencaoProdutoTavlio f(nullptr);
    EXPECT_EQ(f.windowTitle(), "Manutenção de registros na plataforma Tavlio");
    QStringList abas;
    for (int i = 0; i < f.pcPrincipal->count(); ++i) abas << f.pcPrincipal->tabText(i);
    EXPECT_EQ(abas, (QStringList{"PRODUTOS", "OPCIONAIS", "FORMAS DE PAGAMENTO", "ETAPAS DO PEDIDO", "CATEGORIAS", "PROMOÇÕES",
                                 "BAIRROS", "CONFIGURAÇÕES"}));
    EXPECT_EQ(f.PaginaAtual(), P::Produtos);

    // The seeds decide these lists: groups come in alphabetical order, categories by ordem_online,
    // and rows that are inactive or of company 2 are absent. SOBREMESAS has no active products, so
    // it has no group on the products page.
    const struct {
        P pagina;
        QStringList linhas;
    } mostradas[] = {
        {P::Produtos, {"[LANCHES]", "X-BURGUER", "[PIZZAS]", "PIZZA CALABRESA", "PIZZA MUSSARELA"}},
        {P::Opcionais, {"[LANCHES]", "BACON", "[PIZZAS]", "BACON", "BORDA CATUPIRY"}},
        {P::FormasPagamento, {"DINHEIRO", "PIX"}},
        {P::Etapas, {"[ESCOLHA A MASSA]", "FINA", "GROSSA"}},
        {P::Categorias, {"PIZZAS", "LANCHES", "SOBREMESAS"}},
        {P::Promocoes, {"TERCA EM DOBRO", "COMBO"}},
        {P::Bairros, {"CENTRO", "TRINDADE"}},
    };
    for (const auto& m : mostradas) EXPECT_EQ(textos(f, m.pagina), m.linhas) << TManutencaoTavlio::Titulo(m.pagina).toStdString();

    // An edit through the grid, then the stored column of that key only (the other company's
    // row with the same number stays).
    const struct {
        P pagina;
        const char* nome;
        const char* campo;
        QVariant valor;  // the cell's value; none: the check column is checked
        // True where the edit waits for the save button, as on the products and order-steps pages;
        // false where the change is stored at once.
        bool aoSalvar;
        const char* consulta;
        const char* esperado;
    } edicoes[] = {
        {P::Produtos, "PIZZA MUSSARELA", "status_integracao", QVariant(), true,
         "SELECT string_agg(emp_001 || ':' || status_integracao, ',' ORDER BY emp_001) FROM materiais WHERE mat_001 = 11", "1:true,2:false"},
        {P::Produtos, "PIZZA CALABRESA", "destaque", QVariant(), true, "SELECT destaque || '/' || novidade FROM materiais WHERE mat_001 = 10", "1/0"},
        {P::Produtos, "X-BURGUER", "descricao", QStringLiteral("Pão, carne e queijo"), true,
         "SELECT descricao FROM materiais WHERE mat_001 = 12", "Pão, carne e queijo"},
        {P::Opcionais, "BACON", "exporta_integracao", QVariant(), false, "SELECT exporta_integracao::text FROM opcional WHERE id_opcional = 2", "true"},
        {P::FormasPagamento, "PIX", "exporta_integracao", QVariant(), false, "SELECT exporta_integracao::text FROM formapgto WHERE for_001 = 2", "true"},
        {P::Etapas, "GROSSA", "exporta_integracao", QVariant(), true, "SELECT exporta_integracao::text FROM etapa_opcoes WHERE id = 2", "true"},
        {P::Categorias, "SOBREMESAS", "ordem_online", 9, false,
         "SELECT string_agg(cat_002 || ordem_online, ',' ORDER BY emp_001, cat_001) FROM categoria",
         "PIZZAS1,LANCHES2,SOBREMESAS9,OUTRA LOJA2,OUTRA LOJA 21"},
        {P::Categorias, "SOBREMESAS", "exporta_integracao", QVariant(), false, "SELECT exporta_integracao::text FROM categoria WHERE cat_001 = 3 AND emp_001 = 1", "true"},
        {P::Promocoes, "COMBO", "tavlio", QVariant(), false, "SELECT tavlio || '/' || status FROM promocao WHERE id = 2", "1/1"},
        {P::Bairros, "TRINDADE", "bai_003", 9.9, false, "SELECT string_agg(emp_001 || ':' || bai_003, ',' ORDER BY emp_001) FROM bairro WHERE bai_001 = 2",
         "1:9.9,2:3"},
    };
    // The cases share one form and their edits add up. Rows are looked up again by name each time,
    // so a category whose order changed to 9 is still found for the next edit.
    for (const auto& e : edicoes) {
        const std::string caso = TManutencaoTavlio::Titulo(e.pagina).toStdString() + " " + e.nome + " " + e.campo;
        f.MostraPagina(e.pagina);
        // Taken before the edit, so that a page that waits for the save can be shown to have
        // written nothing yet.
        const QString antes = valor(e.consulta).toString();
        QTableWidgetItem* c = celula(f, e.pagina, e.nome, e.campo);
        ASSERT_NE(c, nullptr) << caso;
        // The type of the value picks the way to edit: none ticks the check box, a text is typed,
        // and a number goes in through EditRole so that it stays a number in the cell.
        if (!e.valor.isValid())
            c->setCheckState(Qt::Checked);
        else if (e.valor.typeId() == QMetaType::QString)
            c->setText(e.valor.toString());
        else
            c->setData(Qt::EditRole, e.valor);
        if (e.aoSalvar) {
            EXPECT_EQ(valor(e.consulta).toString(), antes) << caso << ": kept until saved";
            f.btnSalvarClick();
        }
        EXPECT_EQ(valor(e.consulta).toString().toStdString(), e.esperado) << caso;
    }
    // The optional shown under two categories follows in both.
    int marcados = 0;
    // Group rows are skipped by their span. Both BACON rows must be ticked although the edit
    // touched one of them, because they show the same record.
    for (int l = 0; l < f.grdPaginas[1]->rowCount(); ++l)
        if (f.grdPaginas[1]->columnSpan(l, 0) == 1 && f.grdPaginas[1]->item(l, 1)->text() == "BACON")
            marcados += f.grdPaginas[1]->item(l, 2)->checkState() == Qt::Checked;
    EXPECT_EQ(marcados, 2);
    // None of the edits, nor the saves, may bring up a message.
    EXPECT_TRUE(dialogs->Modal().isEmpty()) << dialogs->LastText().toStdString();
}

TEST_F(ManutencaoTavlioTela, RowColoursFollowTheIntegrationFlags) {
    TfrmManutencaoProdutoTavlio f(nullptr);
    const QColor verde = ui::EstiloGrade::FundoVerde(), vermelho = ui::EstiloGrade::FundoVermelho();
    // A cell without a background still has a brush whose colour is black, so the style is tested
    // first and a plain row is returned as an invalid QColor.
    const auto cor = [&](P p, const char* nome) {
        const QBrush b = f.grdPaginas[static_cast<int>(p)]->item(f.LinhaGrade(p, registro(f, p, nome)), 0)->background();
        return b.style() == Qt::NoBrush ? QColor() : b.color();
    };
    // Products have three outcomes because they carry two flags. On the other pages one flag
    // decides, and a row that is not integrated is red instead of plain.
    const struct {
        P pagina;
        const char* nome;
        QColor esperada;
    } casos[] = {
        {P::Produtos, "PIZZA CALABRESA", verde},   // integrated and active
        {P::Produtos, "PIZZA MUSSARELA", vermelho},  // integrated, paused on the platform
        {P::Produtos, "X-BURGUER", QColor()},     // not integrated: plain
        {P::Opcionais, "BORDA CATUPIRY", verde},  {P::Opcionais, "BACON", vermelho},
        {P::FormasPagamento, "DINHEIRO", verde},  {P::FormasPagamento, "PIX", vermelho},
        {P::Etapas, "FINA", verde},               {P::Etapas, "GROSSA", vermelho},
        {P::Categorias, "PIZZAS", verde},         {P::Categorias, "SOBREMESAS", vermelho},
        {P::Promocoes, "TERCA EM DOBRO", verde},  {P::Promocoes, "COMBO", vermelho},
        {P::Bairros, "CENTRO", verde},            {P::Bairros, "TRINDADE", vermelho},
    };
    for (const auto& c : casos) EXPECT_EQ(cor(c.pagina, c.nome), c.esperada) << c.nome;
    // The colour follows an edit at once.
    celula(f, P::Produtos, "PIZZA MUSSARELA", "status_integracao")->setCheckState(Qt::Checked);
    // No save comes before this check, so the colour must follow the cell and not the stored
    // value.
    EXPECT_EQ(cor(P::Produtos, "PIZZA MUSSARELA"), verde);
    celula(f, P::Produtos, "PIZZA CALABRESA", "exporta_integracao")->setCheckState(Qt::Unchecked);
    // Status is still on for this product; with the integration flag off the row turns plain all
    // the same.
    EXPECT_EQ(cor(P::Produtos, "PIZZA CALABRESA"), QColor());
}

TEST_F(ManutencaoTavlioTela, SearchInactiveRowsAndTheCategoryFilter) {
    TfrmManutencaoProdutoTavlio f(nullptr);
    QStringList categorias;
    for (int i = 0; i < f.cbCategoria->count(); ++i) categorias << f.cbCategoria->itemText(i);
    // The empty entry stands for no filter. The names are sorted and come from company 1 only, and
    // SOBREMESAS is offered although it is not integrated.
    EXPECT_EQ(categorias, (QStringList{"", "LANCHES", "PIZZAS", "SOBREMESAS"}));

    const struct {
        P pagina;
        const char* texto;
        bool inativos;
        const char* categoria;
        QStringList linhas;
    } casos[] = {
        {P::Produtos, "PIZZA", false, "", {"[PIZZAS]", "PIZZA CALABRESA", "PIZZA MUSSARELA"}},
        {P::Produtos, "PIZZA", true, "", {"[PIZZAS]", "PIZZA ANTIGA", "PIZZA CALABRESA", "PIZZA MUSSARELA"}},
        {P::Produtos, "", false, "LANCHES", {"[LANCHES]", "X-BURGUER"}},
        {P::Produtos, "'; DELETE FROM materiais; --", false, "", {}},
        {P::Produtos, "%", false, "", {"[LANCHES]", "X-BURGUER", "[PIZZAS]", "PIZZA CALABRESA", "PIZZA MUSSARELA"}},
        {P::Opcionais, "AN", true, "", {"[PIZZAS]", "ANCHOVA"}},
        {P::Opcionais, "AN", false, "", {}},
        {P::FormasPagamento, "", true, "", {"DINHEIRO", "PIX", "CHEQUE"}},
        {P::Etapas, "FIN", false, "", {"[ESCOLHA A MASSA]", "FINA"}},
        {P::Categorias, "SOB", false, "", {"SOBREMESAS"}},
        {P::Promocoes, "COM", false, "", {"COMBO"}},
        {P::Bairros, "TRIN", false, "", {"TRINDADE"}},
    };
    // The three filters keep their values between pages, so each case sets them all again before
    // searching. The category filter is enabled on the products page alone.
    for (const auto& c : casos) {
        f.MostraPagina(c.pagina);
        EXPECT_EQ(f.cbCategoria->isEnabled(), c.pagina == P::Produtos);
        f.edtPesquisa->setText(QString::fromUtf8(c.texto));
        f.chkExibirInativos->setChecked(c.inativos);
        f.cbCategoria->setCurrentText(QString::fromUtf8(c.categoria));
        f.btnPesquisarClick();
        EXPECT_EQ(textos(f, c.pagina), c.linhas) << c.texto << (c.inativos ? " with inactive" : "") << " " << c.categoria;
    }
    // Four products of company 1 and one of company 2 make five. The search text containing a
    // DELETE was therefore compared as text and not run.
    EXPECT_EQ(valor("SELECT count(*) FROM materiais").toInt(), 5);

    // Enter turns the text into upper case and searches.
    f.MostraPagina(P::Bairros);
    // The stored name is in upper case, so the lower-case text also shows that the conversion
    // happens before the search.
    f.edtPesquisa->setText("centro");
    QTest::keyClick(f.edtPesquisa, Qt::Key_Return);
    EXPECT_EQ(f.edtPesquisa->text(), "CENTRO");
    EXPECT_EQ(textos(f, P::Bairros), QStringList{"CENTRO"});
}

TEST_F(ManutencaoTavlioTela, SelectAllStoresEachRowsIntegrationColumns) {
    TfrmManutencaoProdutoTavlio f(nullptr);
    // Both queries count rows that break the rule, so 0 is the expected answer: desmarcados after
    // ticking, fora after clearing. For products, fora counts rows of company 1 still flagged, the
    // row of company 2 if its flags moved, and product 13 if it gained one.
    const struct {
        P pagina;
        const char* desmarcados;  // rows of the page not integrated
        const char* fora;         // a row the page does not show, which stays as it was
    } casos[] = {
        {P::Produtos, "SELECT count(*) FROM materiais WHERE emp_001 = 1 AND sit_001 = 4 AND NOT (exporta_integracao AND status_integracao)",
         "SELECT count(*) FROM materiais WHERE (emp_001 = 1 AND sit_001 = 4 AND (exporta_integracao OR status_integracao)) OR "
         "(emp_001 = 2 AND (NOT exporta_integracao OR status_integracao)) OR (mat_001 = 13 AND (exporta_integracao OR status_integracao))"},
        {P::Opcionais, "SELECT count(*) FROM opcional WHERE id_situacao = 4 AND NOT exporta_integracao",
         "SELECT count(*) FROM opcional WHERE exporta_integracao OR (id_opcional = 3 AND exporta_integracao)"},
        {P::FormasPagamento, "SELECT count(*) FROM formapgto WHERE sit_001 = 4 AND NOT exporta_integracao",
         "SELECT count(*) FROM formapgto WHERE exporta_integracao OR (for_001 = 3 AND exporta_integracao)"},
        {P::Etapas, "SELECT count(*) FROM etapa_opcoes WHERE status = 1 AND NOT exporta_integracao",
         "SELECT count(*) FROM etapa_opcoes WHERE exporta_integracao AND id <> 3"},
        {P::Categorias, "SELECT count(*) FROM categoria WHERE emp_001 = 1 AND NOT exporta_integracao",
         "SELECT count(*) FROM categoria WHERE exporta_integracao AND emp_001 = 1"},
        {P::Promocoes, "SELECT count(*) FROM promocao WHERE tavlio <> 1", "SELECT count(*) FROM promocao WHERE tavlio = 1"},
        {P::Bairros, "SELECT count(*) FROM bairro WHERE emp_001 = 1 AND NOT exporta_integracao",
         "SELECT count(*) FROM bairro WHERE exporta_integracao OR (emp_001 = 2 AND exporta_integracao)"},
    };
    for (const auto& c : casos) {
        const std::string caso = TManutencaoTavlio::Titulo(c.pagina).toStdString();
        f.MostraPagina(c.pagina);
        // The form is never shown in this test, so isVisible would be false for its children;
        // isVisibleTo asks whether the box would appear with the form.
        ASSERT_TRUE(f.chkMarcarTodos->isVisibleTo(&f)) << caso;
        // A check box reacts on its indicator and label only, so the click lands 5 pixels from the
        // left edge and not in the middle of a possibly wide widget.
        QTest::mouseClick(f.chkMarcarTodos, Qt::LeftButton, {}, QPoint(5, f.chkMarcarTodos->height() / 2));
        ASSERT_TRUE(f.chkMarcarTodos->isChecked());
        EXPECT_EQ(valor(c.desmarcados).toInt(), 0) << caso << ": every shown row integrated";
        // The rows held by the form must agree with the tables, so their colour is checked as well
        // as the stored flags.
        for (const auto& l : f.Linhas(c.pagina))
            EXPECT_EQ(TManutencaoTavlio::Cor(c.pagina, l), Integracao::Tavlio::TCorManutencao::Verde) << caso;
        QTest::mouseClick(f.chkMarcarTodos, Qt::LeftButton, {}, QPoint(5, f.chkMarcarTodos->height() / 2));
        EXPECT_EQ(valor(c.fora).toInt(), 0) << caso << ": every shown row out, the others as they were";
    }
    // The pages' other columns are not touched.
    EXPECT_EQ(valor("SELECT status FROM promocao WHERE id = 1").toInt(), 1);
    // The neighbourhood's own status must survive both clicks; only its integration flag was meant
    // to change.
    EXPECT_EQ(valor("SELECT sit_001 FROM bairro WHERE bai_001 = 1 AND emp_001 = 1").toInt(), 4);
}

TEST_F(ManutencaoTavlioTela, CategoryMovesAndTheirButtons) {
    TfrmManutencaoProdutoTavlio f(nullptr);
    // Joins each name to its order number, company 1 first. The ending "OUTRA LOJA 21" is the name
    // "OUTRA LOJA 2" followed by its order 1.
    const auto ordem = [] {
        return valor("SELECT string_agg(cat_002 || ordem_online, ',' ORDER BY emp_001, cat_001) FROM categoria").toString();
    };
    // The first category cannot go up and the last cannot go down; the one in the middle can do
    // both.
    const struct {
        const char* selecionada;
        bool cima, baixo;
    } botoes[] = {{"PIZZAS", false, true}, {"LANCHES", true, true}, {"SOBREMESAS", true, false}};
    for (const auto& b : botoes) {
        seleciona(f, P::Categorias, b.selecionada);
        EXPECT_EQ(f.btnMoverCima->isEnabled(), b.cima) << b.selecionada;
        EXPECT_EQ(f.btnMoverBaixo->isEnabled(), b.baixo) << b.selecionada;
    }
    seleciona(f, P::Categorias, "LANCHES");
    // Moving up swaps two numbers: LANCHES goes from 2 to 1 and PIZZAS from 1 to 2. The categories
    // of company 2 with the same keys keep theirs.
    f.btnMoverCima->click();
    EXPECT_EQ(ordem(), "PIZZAS2,LANCHES1,SOBREMESAS3,OUTRA LOJA2,OUTRA LOJA 21");
    EXPECT_EQ(textos(f, P::Categorias), (QStringList{"LANCHES", "PIZZAS", "SOBREMESAS"}));
    EXPECT_EQ(f.RegistroAtual(P::Categorias), 0) << "the moved category stays selected";
    EXPECT_FALSE(f.btnMoverCima->isEnabled());
    // The second click works without a new selection because the selection follows the moved row.
    // LANCHES goes from 1 to 2, changing places with PIZZAS, and then to 3, changing places with
    // SOBREMESAS.
    f.btnMoverBaixo->click();
    f.btnMoverBaixo->click();
    EXPECT_EQ(ordem(), "PIZZAS1,LANCHES3,SOBREMESAS2,OUTRA LOJA2,OUTRA LOJA 21");
    EXPECT_EQ(textos(f, P::Categorias), (QStringList{"PIZZAS", "SOBREMESAS", "LANCHES"}));
    EXPECT_FALSE(f.btnMoverBaixo->isEnabled());
    // The categories page only has the send of its products.
    EXPECT_TRUE(f.btnEnviarCategoria->isVisibleTo(&f));
    f.MostraPagina(P::Bairros);
    EXPECT_FALSE(f.btnEnviarCategoria->isVisibleTo(&f));
}

TEST_F(ManutencaoTavlioTela, ProductPictureChooseRefuseCancelAndDelete) {
    // Written before the form is built, which is when the picture frame takes its quality from the
    // settings.
    TConfigIni::GravaInteger("GERAL", "TAXA_COMPRESSAO_IMAGEM", 45);
    TfrmManutencaoProdutoTavlio f(nullptr);
    f.show();
    EXPECT_EQ(f.gbImagem->Qualidade(), 45);
    QString arquivo;
    // Replaces the file dialog. The lambda returns arquivo by reference to the local, so the steps
    // below choose a file by assigning it, and an empty name means the dialog was cancelled.
    f.EscolheArquivo = [&] { return arquivo; };
    const auto foto = [] { return valor("SELECT mat_010 FROM materiais WHERE mat_001 = 10 AND emp_001 = 1").toByteArray(); };
    const auto online = [] { return valor("SELECT imagem_online FROM materiais WHERE mat_001 = 10 AND emp_001 = 1").toBool(); };

    // No product chosen (the group row).
    f.grdPaginas[0]->setCurrentCell(0, 0);
    // Both buttons need a product, and each shows one modal alert. The answer is queued before the
    // click because click() does not return until the message is closed.
    for (QPushButton* b : {f.btnSelecionarImagem, f.btnApagarImagem}) {
        dialogs->Answer(1);
        b->click();
        EXPECT_EQ(dialogs->LastTitle(), "ALERTA");
        EXPECT_EQ(dialogs->LastText(), "Selecione um Produto na Grade !");
    }

    seleciona(f, P::Produtos, "PIZZA CALABRESA");
    // The proportions are kept and the height ends at 300 at most: 1000x600 is halved to 500x300,
    // 800x1200 is quartered to 200x300, and 400x200 is already low enough and is not enlarged.
    const struct {
        int largura, altura, finalL, finalA;
    } tamanhos[] = {{1000, 600, 500, 300}, {800, 1200, 200, 300}, {400, 200, 400, 200}};
    for (const auto& t : tamanhos) {
        // Set to true before each choice, so that finding it false afterwards proves the new
        // picture cleared it.
        exec("UPDATE materiais SET imagem_online = true WHERE mat_001 = 10");
        arquivo = jpeg(t.largura, t.altura);
        f.btnSelecionarImagem->click();
        // Reading the stored bytes strictly as JPEG gives a null image, and so a wrong size, if
        // another format was saved.
        const QImage gravada = QImage::fromData(foto(), "JPEG");
        EXPECT_EQ(gravada.size(), QSize(t.finalL, t.finalA)) << t.largura << "x" << t.altura;
        EXPECT_FALSE(online()) << "a new picture is not on the platform yet";
        EXPECT_TRUE(f.gbImagem->TemImagem());
        EXPECT_TRUE(f.gbImagem->lbTamanhoOriginal->text().endsWith(" Kb")) << f.gbImagem->lbTamanhoOriginal->text().toStdString();
        EXPECT_TRUE(f.gbImagem->lbTamanhoFinal->text().endsWith(" Kb"));
    }
    EXPECT_TRUE(dialogs->Modal().size() == 2) << "no message but the two alerts";
    // This is the 400x200 picture of the last pass, which the refused and cancelled choices below
    // must leave as it is.
    const QByteArray antes = foto();

    // A PNG: the picture stays, only the flag is cleared.
    exec("UPDATE materiais SET imagem_online = true WHERE mat_001 = 10");
    arquivo = jpeg(300, 200, "PNG");
    dialogs->Answer(1);
    f.btnSelecionarImagem->click();
    EXPECT_EQ(dialogs->LastTitle(), "ERRO");
    EXPECT_TRUE(dialogs->LastText().startsWith("Extensão da imagem inválida !\r\n")) << dialogs->LastText().toStdString();
    EXPECT_EQ(foto(), antes);
    EXPECT_FALSE(online());

    // Cancelled: the flag cleared and the row's pending change stored with it.
    exec("UPDATE materiais SET imagem_online = true WHERE mat_001 = 10");
    // Not saved by the button on purpose: the cancelled choice that follows is what must store it.
    celula(f, P::Produtos, "PIZZA CALABRESA", "descricao")->setText("Molho, calabresa e cebola");
    arquivo.clear();
    const int mensagens = dialogs->Modal().size();
    f.btnSelecionarImagem->click();
    EXPECT_EQ(dialogs->Modal().size(), mensagens);
    EXPECT_EQ(foto(), antes);
    EXPECT_FALSE(online());
    EXPECT_EQ(valor("SELECT descricao FROM materiais WHERE mat_001 = 10 AND emp_001 = 1").toString(), "Molho, calabresa e cebola");

    // Deleting asks first.
    dialogs->Answer(2);
    // With answer 2 the picture stays; with answer 6, below, it is deleted.
    f.btnApagarImagem->click();
    EXPECT_EQ(dialogs->LastTitle(), "CONFIRMAÇÃO");
    EXPECT_EQ(dialogs->LastText(), "Deseja excluir essa imagem ?");
    EXPECT_EQ(foto(), antes);
    dialogs->Answer(6);
    f.btnApagarImagem->click();
    EXPECT_TRUE(valor("SELECT mat_010 IS NULL FROM materiais WHERE mat_001 = 10 AND emp_001 = 1").toBool());
    // The flag was false after the cancelled choice, so deleting sets it to true, the opposite of
    // what choosing a picture does.
    EXPECT_TRUE(online());
    EXPECT_FALSE(f.gbImagem->TemImagem());

    // Another product shows its own picture; saving keeps the quality.
    seleciona(f, P::Produtos, "PIZZA MUSSARELA");
    EXPECT_FALSE(f.gbImagem->TemImagem());
    // Changed in the frame only; the save button must carry it to the same setting the form
    // started from.
    f.gbImagem->SetQualidade(70);
    f.btnSalvarClick();
    EXPECT_EQ(TConfigIni::LeInteger("GERAL", "TAXA_COMPRESSAO_IMAGEM", 0), 70);
}

TEST_F(ManutencaoTavlioTela, StoreSettingsReadFromThePlatformAndSent) {
    TfrmManutencaoProdutoTavlio f(nullptr);
    // The flavour counts are filled by position and not by name, and only when the platform sends
    // the full set. One fraction leaves the five fields as they were; five fractions give 1, 2, 3,
    // 4, 4.
    const struct {
        const char* nome;
        QList<QPair<QString, int>> fracoes;
        QStringList sabores;
    } leituras[] = {
        {"one fraction: the counts stay", {{"valor_grande", 3}}, {"1", "1", "1", "1", "1"}},
        {"five fractions in array order",
         {{"valor_pequeno", 1}, {"valor_medio", 2}, {"valor_grande", 3}, {"valor_gigante", 4}, {"valor_extra", 4}},
         {"1", "2", "3", "4", "4"}},
    };
    for (const auto& l : leituras) {
        // The settings are read when the page is opened, so the store must be changed first.
        sim->ComEstado([&](TEstadoSimulado& e) {
            TLojaSimulada& loja = e.Lojas[QStringLiteral("TAVLIO")];
            loja.Fracionados = l.fracoes;
            loja.TemValorMinimo = 1;
            loja.ValorMinimo = 22.5;
            loja.FazEntrega = 1;
            loja.FazRetirada = 0;
            loja.TempoEntrega = "00:50";
            loja.CobrancaFracionada = 2;
        });
        // Known values in the fields make it visible whether the reading left them alone or
        // replaced them.
        for (QLineEdit* e : f.edtSabores) e->setText("1");
        // Visiting another page first makes the next line a real page change, which is what starts
        // the reading.
        f.MostraPagina(P::Bairros);
        f.MostraPagina(P::Configuracoes);
        EXPECT_TRUE(f.tsTemValorMinimo->isChecked()) << l.nome;
        EXPECT_EQ(f.tsTemValorMinimo->text(), "Sim");
        EXPECT_EQ(f.edtValorMinimo->text(), "22,50");
        EXPECT_TRUE(f.edtValorMinimo->isVisibleTo(&f));
        EXPECT_TRUE(f.tsFazEntrega->isChecked());
        EXPECT_EQ(f.edtTempoEntrega->text(), "00:50");
        EXPECT_FALSE(f.tsFazRetirada->isChecked());
        EXPECT_FALSE(f.edtTempoRetirada->isVisibleTo(&f)) << "no pick-up, no waiting time";
        EXPECT_EQ(f.cbCobrancaFracionada->currentText(), "Item mais caro");
        QStringList sabores;
        for (QLineEdit* e : f.edtSabores) sabores << e->text();
        EXPECT_EQ(sabores, l.sabores) << l.nome;
    }
    // This page stores nothing locally; its values go out through the send button, so both save
    // buttons are hidden.
    EXPECT_FALSE(f.btnSalvar->isVisibleTo(&f));
    EXPECT_FALSE(f.btnSalvarFechar->isVisibleTo(&f));
    EXPECT_TRUE(dialogs->Modal().isEmpty());

    // Sent from the page, then read back on the next visit.
    f.tsFazRetirada->setChecked(true);
    f.edtTempoRetirada->setText("00:15");
    // The first entry of the list goes out as 1, as the body checked below shows, so the index is
    // not sent as it is.
    f.cbCobrancaFracionada->setCurrentIndex(0);
    f.edtSabores[4]->setText("5");
    dialogs->Answer(1);
    f.btnEnviarClick();
    EXPECT_EQ(dialogs->LastTitle(), "MENSAGEM DO SISTEMA");
    EXPECT_EQ(dialogs->LastText(), "Atualizado com sucesso !");
    const QJsonObject corpo = QJsonDocument::fromJson(catalogo.UltimaConfiguracao()).object();
    EXPECT_EQ(corpo["tempo_retirada"].toString(), "00:15");
    EXPECT_EQ(corpo["faz_retirada"].toInt(), 1);
    EXPECT_EQ(corpo["cobranca_fracionada"].toInt(), 1);
    // The field shows the amount with a comma, "22,50", while the body carries it as text with a
    // dot.
    EXPECT_EQ(corpo["valor_minimo"].toString(), "22.50");
    EXPECT_EQ(corpo["quantidade_sabores"].toArray()[4].toObject()["quantidade"].toInt(), 5);
    // Overwritten only on the form, so the 5 found after coming back can have come only from the
    // platform.
    f.edtSabores[4]->setText("1");
    f.MostraPagina(P::Bairros);
    f.MostraPagina(P::Configuracoes);
    EXPECT_EQ(f.edtSabores[4]->text(), "5");
    EXPECT_EQ(f.edtTempoRetirada->text(), "00:15");

    // The checks before any exchange.
    const struct {
        const char* nome;
        bool internet, hash;
        const char* texto;
    } recusas[] = {{"offline", false, true, "NÃO EXISTE CONEXÃO COM A INTERNET."},
                   {"no hash", true, false, "CREDENCIAIS DO RESTAURANTE NÃO INFORMADAS."}};
    for (const auto& r : recusas) {
        internet = r.internet;
        // The case without a hash stores an empty one over the value from SetUp, which writes the
        // right one again for the next test.
        TSegredos::Grava(QStringLiteral("TAVLIO"), QStringLiteral("PASSWORD_RESTAURANTE"), r.hash ? kHashTavlio : QString());
        // An equal count afterwards shows that the form stopped before sending any request.
        const int antes = sim->Requisicoes().size();
        f.MostraPagina(P::Bairros);
        dialogs->Answer(1);
        f.MostraPagina(P::Configuracoes);
        EXPECT_EQ(dialogs->LastTitle(), "ALERTA !") << r.nome;
        EXPECT_EQ(dialogs->LastText(), QString::fromUtf8(r.texto)) << r.nome;
        EXPECT_EQ(sim->Requisicoes().size(), antes) << r.nome;
    }
}

TEST_F(ManutencaoTavlioTela, ReadOnlyUnderTheSiblingErpExceptNeighbourhoods) {
    // Inserts or updates, since the row of company 1 may or may not exist already. It must be in
    // place before the form is built.
    exec("INSERT INTO empresas (emp_001, habilita_online) VALUES (1, 1) ON CONFLICT (emp_001) DO UPDATE SET habilita_online = 1");
    TfrmManutencaoProdutoTavlio f(nullptr);
    // The form has to be on screen here because the checks below use isVisible, which is false for
    // children of a hidden form.
    f.show();
    ASSERT_TRUE(f.IsSomenteLeitura());
    for (int i = 0; i < 7; ++i) {
        const P p = static_cast<P>(i);
        QTableWidget* g = f.grdPaginas[i];
        // One cell that can be ticked or edited is enough to make the page count as editable.
        // Positions without an item, as a group row can have, are skipped.
        bool algumEditavel = false;
        for (int l = 0; l < g->rowCount(); ++l)
            for (int c = 0; c < g->columnCount(); ++c)
                if (QTableWidgetItem* it = g->item(l, c))
                    algumEditavel |= bool(it->flags() & (Qt::ItemIsUserCheckable | Qt::ItemIsEditable));
        EXPECT_EQ(algumEditavel, p == P::Bairros) << TManutencaoTavlio::Titulo(p).toStdString();
        f.MostraPagina(p);
        for (QWidget* w : std::initializer_list<QWidget*>{f.btnSalvar, f.btnSalvarFechar, f.chkMarcarTodos})
            EXPECT_EQ(w->isVisible(), p == P::Bairros) << TManutencaoTavlio::Titulo(p).toStdString() << " " << w->objectName().toStdString();
        if (p == P::Configuracoes) dialogs->Clear();
    }
    for (QPushButton* b : {f.btnSelecionarImagem, f.btnApagarImagem, f.btnMoverCima, f.btnMoverBaixo})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // The neighbourhoods are still kept here.
    f.MostraPagina(P::Bairros);
    // The neighbourhood edit is stored at once here too, with no save, just as in the normal mode.
    celula(f, P::Bairros, "TRINDADE", "exporta_integracao")->setCheckState(Qt::Checked);
    EXPECT_TRUE(valor("SELECT exporta_integracao FROM bairro WHERE bai_001 = 2 AND emp_001 = 1").toBool());
}

TEST_F(ManutencaoTavlioTela, UploadsHandedBackToTheCatalogueScreen) {
    exec("UPDATE materiais SET exporta_integracao = true WHERE mat_001 = 12");  // integrated, but of another category
    // Declared before the maintenance form, which receives its address, so that it is destroyed
    // after it.
    TfrmSyncronizacaoRegistros envio;
    // The upload screen has its own connection check, separate from the one SetUp replaces.
    envio.Sincronizacao().IsExisteConexaoInternet = [] { return true; };
    TfrmManutencaoProdutoTavlio f(&envio);
    dialogs->AllowNotices();
    const auto marcados = [&] {
        QStringList r;
        for (QCheckBox* c : envio.chkItens)
            if (c->isChecked()) r << c->text();
        return r;
    };

    // The page's own entry only, after saving this screen.
    envio.chkItens.last()->setChecked(true);
    f.MostraPagina(P::Produtos);
    // Left unsaved on the products page; the send from another page must store it first.
    celula(f, P::Produtos, "PIZZA MUSSARELA", "status_integracao")->setCheckState(Qt::Checked);
    f.MostraPagina(P::FormasPagamento);
    f.btnEnviar->click();
    EXPECT_EQ(marcados(), QStringList{"FORMA DE PAGAMENTO"});
    EXPECT_TRUE(valor("SELECT status_integracao FROM materiais WHERE mat_001 = 11 AND emp_001 = 1").toBool())
        << "the products page saved before the upload";
    EXPECT_FALSE(catalogo.Registros("/formas-pagamentos/add").isEmpty()) << "the payment methods went";
    EXPECT_TRUE(catalogo.Registros(CaminhosCatalogoTavlio().last()).isEmpty()) << "the neighbourhoods did not";

    // A category's products only.
    const struct {
        // SOBREMESAS has no product to send, so it must give an alert and no request. PIZZAS sends
        // products 10 and 11, while product 12 is integrated but belongs to LANCHES.
        const char* categoria;
        bool enviado;
        QStringList produtos;
    } casos[] = {{"SOBREMESAS", false, {}}, {"PIZZAS", true, {"P10", "P11"}}};
    for (const auto& c : casos) {
        const int antes = sim->Requisicoes().size();
        seleciona(f, P::Categorias, c.categoria);
        dialogs->Clear();
        f.btnEnviarCategoria->click();
        EXPECT_EQ(sim->Requisicoes().size() > antes, c.enviado) << c.categoria;
        if (!c.enviado) {
            EXPECT_EQ(dialogs->Modal().last().title, "ALERTA") << c.categoria;
            continue;
        }
        EXPECT_EQ(marcados(), QStringList{"PRODUTOS"});
        // The filter lives in the upload screen's object, which outlives this send, so it has to
        // be back at 0 afterwards.
        EXPECT_EQ(envio.Sincronizacao().fIdCategoria, 0) << "the category restricts one upload only";
        EXPECT_EQ(catalogo.Registros(CaminhosCatalogoTavlio().first()).keys(), c.produtos);
    }
}

TEST_F(ManutencaoTavlioTela, SettingsExchangeFailuresAndRefusals) {
    TfrmManutencaoProdutoTavlio f(nullptr);
    const struct {
        const char* nome;
        // An answer of 500 passes without a message in both directions, while an unreadable body
        // or a dropped connection is reported under "ERRO".
        TFalhaSimulada falha;
        const char* caminho;
        bool envio;          // the send, else the load on opening the page
        const char* titulo;  // empty: no message at all
        const char* inicio;
    } casos[] = {
        {"search answers 500", TFalhaSimulada::Erro500, "/api/buscas", false, "", ""},
        {"search answers no JSON", TFalhaSimulada::CorpoQuebrado, "/api/buscas", false, "ERRO", ""},
        {"send refused by the platform", TFalhaSimulada::Erro500, "/api/restaurantes/edit-configuracao", true, "", ""},
        {"send with the connection dropped", TFalhaSimulada::QuedaAntes, "/api/restaurantes/edit-configuracao", true, "ERRO",
         "[ENVIAR REQUEST] "},
    };
    for (const auto& c : casos) {
        f.MostraPagina(P::Bairros);
        // A mark typed into the page: if a failed load had filled or cleared the fields, this time
        // would be gone.
        f.edtTempoEntrega->setText("01:10");
        sim->LimpaFalhas();
        dialogs->Clear();
        if (c.envio) {
            // For a send, the page is opened before the failure is armed, so the load succeeds and
            // the failure meets the send alone. For a load, the order is the reverse.
            f.MostraPagina(P::Configuracoes);
            sim->Falha(c.falha, c.caminho);
            // An answer is queued only when a message is expected.
            if (*c.titulo) dialogs->Answer(1);
            f.btnEnviarClick();
        } else {
            sim->Falha(c.falha, c.caminho);
            if (*c.titulo) dialogs->Answer(1);
            f.MostraPagina(P::Configuracoes);
            EXPECT_EQ(f.edtTempoEntrega->text(), "01:10") << c.nome << ": the page as it was";
        }
        if (!*c.titulo) {
            EXPECT_TRUE(dialogs->Modal().isEmpty()) << c.nome << ": " << dialogs->LastText().toStdString();
            continue;
        }
        EXPECT_EQ(dialogs->LastTitle().toStdString(), c.titulo) << c.nome;
        EXPECT_TRUE(dialogs->LastText().startsWith(QString::fromUtf8(c.inicio))) << c.nome << ": " << dialogs->LastText().toStdString();
    }
    // Checked once for the whole run: neither of the two failed sends may have left settings
    // recorded in the catalogue.
    EXPECT_TRUE(catalogo.UltimaConfiguracao().isEmpty()) << "nothing was taken";
}

// What the page sends is what the platform can read back: a half-typed waiting time keeps its
// blanks as zeros, a minimum of a thousand or more carries no thousands dot.
TEST_F(ManutencaoTavlioTela, StoreSettingsTextsSentAsThePlatformReadsThem) {
    sim->ComEstado([](TEstadoSimulado& e) {
        TLojaSimulada& loja = e.Lojas[QStringLiteral("TAVLIO")];
        loja.TemValorMinimo = 1;
        loja.ValorMinimo = 1500;
        loja.FazEntrega = 1;
        loja.FazRetirada = 1;
    });
    TfrmManutencaoProdutoTavlio f(nullptr);
    f.MostraPagina(P::Configuracoes);
    EXPECT_EQ(f.edtValorMinimo->text(), "1500,00");
    // Blanks become zeros where they stand and the digits are not shifted: "1" and "3" give
    // "10:30", not "01:03", and "2" alone gives "20:00".
    const struct {
        const char* nome;
        const char* hora;    // typed at the start of the field
        const char* minuto;  // typed after the colon
        const char* enviado;
    } tempos[] = {
        {"whole", "01", "30", "01:30"},
        {"one digit of each part", "1", "3", "10:30"},
        {"hour only", "2", "", "20:00"},
        {"nothing", "", "", "00:00"},
    };
    for (const auto& t : tempos) {
        for (QLineEdit* e : {f.edtTempoEntrega, f.edtTempoRetirada}) {
            e->clear();
            e->setCursorPosition(0);
            QTest::keyClicks(e, QString::fromLatin1(t.hora));
            // Position 3 is the first minute digit, after two hour places and the colon. Setting
            // it explicitly keeps the minutes in place when fewer than two hour digits were typed.
            e->setCursorPosition(3);
            QTest::keyClicks(e, QString::fromLatin1(t.minuto));
        }
        dialogs->Answer(1);
        f.btnEnviarClick();
        const QJsonObject corpo = QJsonDocument::fromJson(catalogo.UltimaConfiguracao()).object();
        EXPECT_EQ(corpo["tempo_entrega"].toString().toStdString(), t.enviado) << t.nome;
        EXPECT_EQ(corpo["tempo_retirada"].toString().toStdString(), t.enviado) << t.nome;
        // The field shows "1500,00"; sending must change the comma to a dot and add no separator.
        EXPECT_EQ(corpo["valor_minimo"].toString(), "1500.00") << t.nome;
    }
}

// A category upload stopped before it began (no internet) must not narrow the next product
// upload to that category.
TEST_F(ManutencaoTavlioTela, AStoppedCategoryUploadLeavesTheNextProductUploadWhole) {
    exec("UPDATE materiais SET exporta_integracao = true WHERE mat_001 = 12");
    // The connection check captures this by reference, so one form can go from offline to online
    // without being rebuilt.
    bool online = false;
    TfrmSyncronizacaoRegistros envio;
    envio.Sincronizacao().IsExisteConexaoInternet = [&] { return online; };
    TfrmManutencaoProdutoTavlio f(&envio);
    dialogs->AllowNotices();
    seleciona(f, P::Categorias, "PIZZAS");
    f.btnEnviarCategoria->click();
    EXPECT_TRUE(catalogo.Registros(CaminhosCatalogoTavlio().first()).isEmpty()) << "offline: nothing went";
    online = true;
    f.MostraPagina(P::Produtos);
    f.btnEnviar->click();
    // P12 is the proof: it belongs to LANCHES, so it would be missing if the PIZZAS filter of the
    // stopped upload were still set.
    EXPECT_EQ(catalogo.Registros(CaminhosCatalogoTavlio().first()).keys(), (QStringList{"P10", "P11", "P12"}));
}
