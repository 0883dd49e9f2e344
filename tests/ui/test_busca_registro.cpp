// The record lookup over the customers: its row limit until the first search, searches that
// keep the typed text a value, captions and sizes, the red customers without credit, the keys,
// the touch keyboard and the registrations it opens.
#include "ModalDriver.h"
#include "core/Exceptions.h"
#include "core/uMainDatabase.h"
#include "core/uSessao.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabase.h"
#include "support/TextosInteiros.h"
#include "ui/uAberturaTela.h"
#include "ui/uBuscaRegistro.h"
#include "ui/uFrmModelo.h"
#include "ui/uGrade.h"
#include "ui/uQueryTela.h"
#include "ui/uTecladoTouch.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

using namespace zunfo;
using namespace zunfo::test;
using ui::TfrmBuscaRegistro;

namespace {

// The lookups address these columns by position, counted from 0: busca() shows 0, 2, 3 and 5, so
// emp_001 and cidade_desc are selected but not shown. There is no WHERE here because the lookup
// puts the caller's filter on the line after it.
const QString kSelect = QStringLiteral(
    " SELECT cli_001, emp_001, cli_002, cli_012, cidade_desc, limite_credito FROM clientes");

// Each test starts with an empty customer table and a session of company 1, the company of the
// rows the helpers insert and of the filter busca() passes.
class BuscaRegistro : public ::testing::Test {
protected:
    void SetUp() override {
        ZUNFO_REQUIRE_DB();
        SetMainDatabaseName(TestDatabase::Connection().connectionName());
        TestDatabase::Truncate({"clientes"});
        DadosSessao() = Projeto();
        DadosSessao().iEmp = 1;
    }
    // Windows go first, while the session and the database name they were opened with are still
    // set. The opener hook is cleared because the one installed below captures local variables of
    // its test by reference, and those are gone once the test body returns.
    void TearDown() override {
        CloseTopLevels();
        ui::SetAbreTela({});
        DadosSessao() = Projeto();
        SetMainDatabaseName(QString());
    }
    // Inserts codes 1 to n in one statement: code 12 becomes CLIENTE 0012 with phone (11) 90012
    // and limit 100. lpad also cuts longer text to four characters, so the names stay distinct
    // only up to 9999.
    static void clientes(int n) {
        TestDatabase::Exec(QStringLiteral(
            "INSERT INTO clientes (cli_001, emp_001, cli_002, cli_012, cidade_desc, limite_credito) "
            "SELECT g, 1, 'CLIENTE ' || lpad(g::text, 4, '0'), '(11) 9' || lpad(g::text, 4, '0'), 'SÃO PAULO', 100 "
            "FROM generate_series(1, %1) g").arg(n));
    }
    // The name sits between $x$ marks, so quotes and semicolons in it are stored as they are; the
    // limit is pasted in as SQL, which lets a caller pass NULL. Filling the last two in a single
    // arg() keeps a percent mark in the name from being taken for a placeholder.
    static void cliente(int id, const QString& nome, const QString& limite) {
        TestDatabase::Exec(QStringLiteral("INSERT INTO clientes (cli_001, emp_001, cli_002, limite_credito) VALUES "
                                          "(%1, 1, $x$%2$x$, %3)").arg(id).arg(nome, limite));
    }
    // Builds the lookup without showing it; its query has already run when the constructor
    // returns. indice 1 selects the second shown column, so tests that leave the combo alone
    // search by name.
    static std::unique_ptr<TfrmBuscaRegistro> busca(const QStringList& captions = {"Código", "Nome", "Telefone", "Limite"},
                                                    int largura = 0, bool touch = false, int indice = 1) {
        return std::make_unique<TfrmBuscaRegistro>(nullptr, kSelect, QList<int>{0, 2, 3, 5}, captions, 0, indice,
                                                   QStringLiteral("emp_001 = 1"), largura, 0, touch);
    }
    // The focus checks need an active window, hence the wait. ASSERT_TRUE only leaves this helper,
    // which must return void for it; the caller goes on after a failure here.
    static void mostra(TfrmBuscaRegistro& f) {
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    }
};

}  // namespace

TEST_F(BuscaRegistro, TheFirstListHoldsAThousandAndTheSecondCharacterSearchesEveryRow) {
    clientes(1200);
    auto f = busca();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Pesquisa"));
    EXPECT_EQ(f->qrBusca->RecordCount(), TfrmBuscaRegistro::kLimite);
    EXPECT_EQ(f->qrBusca->Linhas().value(1), QStringLiteral("where emp_001 = 1"));
    EXPECT_EQ(f->IWhere(), 2);
    EXPECT_EQ(f->qrBusca->Linhas().value(2), QStringLiteral(" limit 1000 "));
    // rows reach the grid 50 at a time
    EXPECT_EQ(f->qrBusca->LinhasLidas(), 50);
    EXPECT_TRUE(f->btConfirma->isEnabled());
    mostra(*f);
    EXPECT_EQ(QApplication::focusWidget(), f->edBusca);
    QTest::keyClick(f->edBusca, Qt::Key_C);
    EXPECT_EQ(f->qrBusca->Linhas().value(2), QStringLiteral(" limit 1000 "));  // one character: nothing
    QTest::keyClick(f->edBusca, Qt::Key_L);
    EXPECT_EQ(f->qrBusca->RecordCount(), 1200);
    EXPECT_EQ(f->qrBusca->Linhas().size(), 3);
    EXPECT_FALSE(f->qrBusca->SQL().contains(QStringLiteral(" limit ")));
    // These letters are lower case and the names capitals, so case must not matter. CLIENTE 0011
    // is left out because 011 has to follow the space.
    QTest::keyClicks(f->edBusca, QStringLiteral("iente 011"));
    EXPECT_EQ(f->qrBusca->RecordCount(), 10);  // 0110 ... 0119
    QTest::keyClicks(f->edBusca, QStringLiteral("xyz"));
    EXPECT_EQ(f->qrBusca->RecordCount(), 0);
    EXPECT_FALSE(f->btConfirma->isEnabled());
    // the hint names the column searched
    f->cbCampoFiltro->setCurrentIndex(2);
    EXPECT_EQ(f->edBusca->placeholderText(), QStringLiteral("Pesquisar por Telefone"));
}

// Five customers in all: three with limit 100, one with 1.5 and one with 15. The two odd names
// carry characters that would end a quoted SQL text if typed words were pasted into the query.
TEST_F(BuscaRegistro, TypedTextsStayValuesAndNumbersTakeTheStationsComma) {
    clientes(3);
    cliente(50, QStringLiteral("O'Brien Pub"), QStringLiteral("1.5"));
    cliente(51, QStringLiteral("';DROP TABLE clientes;--"), QStringLiteral("15"));
    auto f = busca();
    mostra(*f);
    struct Caso {
        int coluna;  // in the combo: 0 code, 1 name, 2 phone, 3 limit
        const char* texto;
        int linhas;
    };
    // Numbers are matched by value, not by digits: 1,5 and 1.5 both find the customer with 1.5,
    // and 15 finds only the one with 15. The text '; belongs to customer 51 alone, since in
    // O'Brien a letter follows the quote.
    const Caso casos[] = {{1, "o'brien", 1}, {1, "';", 1}, {1, "cliente 000", 3}, {3, "1,5", 1},
                          {3, "1.5", 1},     {3, "15", 1}, {0, "51", 1},          {3, "100", 3}};
    for (const Caso& c : casos) {
        // The column is chosen first, so the text is searched in the column of its own case.
        // setText() is not typing, so the search has to follow changes made by the program too.
        f->cbCampoFiltro->setCurrentIndex(c.coluna);
        f->edBusca->setText(QString::fromUtf8(c.texto));
        EXPECT_EQ(f->qrBusca->RecordCount(), c.linhas) << c.texto;
    }
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT count(*) FROM clientes")).toInt(), 5);
    // letters in a numeric column change nothing and the focus stays in the box
    f->cbCampoFiltro->setCurrentIndex(3);
    const QString antes = f->qrBusca->SQL();
    // The focus is moved to the grid on purpose: the check at the end then passes only if the
    // refused text brings it back to the box.
    f->cxGrid1->View()->setFocus();
    f->edBusca->setText(QStringLiteral("abc"));
    EXPECT_EQ(f->qrBusca->SQL(), antes);
    EXPECT_EQ(f->qrBusca->RecordCount(), 3);
    EXPECT_EQ(QApplication::focusWidget(), f->edBusca);
}

TEST_F(BuscaRegistro, CaptionsSizesAndTheRedOfCustomersWithoutCredit) {
    cliente(1, QStringLiteral("COM LIMITE"), QStringLiteral("250"));
    cliente(2, QStringLiteral("LIMITE ZERO"), QStringLiteral("0"));
    cliente(3, QStringLiteral("SEM LIMITE"), QStringLiteral("NULL"));
    cliente(4, QStringLiteral("NEGATIVO"), QStringLiteral("-10"));
    {
        // five captions for four columns: the grid shows the first four, the fields keep their names
        auto f = busca({"Código", "Nome", "Telefone", "Limite", "Sobra"});
        ui::TModeloGrade* m = f->cxGrid1->Modelo();
        QStringList shown;
        for (const ui::TColunaGrade& c : m->Colunas())
            if (c.Visivel) shown << c.Caption;
        EXPECT_EQ(shown.size(), 4);
        for (const char* c : {"Código", "Nome", "Telefone", "Limite"}) EXPECT_TRUE(shown.contains(QString::fromUtf8(c))) << c;
        // With five captions for four columns the field's label stays its own name; the block
        // below, where the counts match, gets Nome for the same field.
        EXPECT_EQ(f->qrBusca->RotuloCampo(QStringLiteral("cli_002")), QStringLiteral("cli_002"));
        EXPECT_EQ(f->NomesDBCampos(), (QStringList{"cli_001", "cli_002", "cli_012", "limite_credito"}));
        EXPECT_EQ(m->TextoCelula(0, m->ColunaDoCampo(QStringLiteral("limite_credito"))), QStringLiteral("250,00"));
    }
    {
        auto f = busca();
        EXPECT_EQ(f->qrBusca->RotuloCampo(QStringLiteral("cli_002")), QStringLiteral("Nome"));
    }
    struct Tamanho {
        int largura, esperada;
    };
    // 660 is the least width: asking for 0 or 400 gives 660, while 661 and 900 are taken as asked.
    for (const Tamanho t : {Tamanho{0, 660}, Tamanho{400, 660}, Tamanho{660, 660}, Tamanho{661, 661}, Tamanho{900, 900}})
        EXPECT_EQ(busca({"Código", "Nome", "Telefone", "Limite"}, t.largura)->width(), t.esperada) << t.largura;

    // FTabela is set after the query has run, so the colour has to be decided when the model is
    // asked for it. Only cliente gives red rows here; bairro and the empty name give none.
    for (const QString& tabela : {QStringLiteral("cliente"), QStringLiteral("bairro"), QString()}) {
        auto f = busca();
        f->FTabela = tabela;
        ui::TModeloGrade* m = f->cxGrid1->Modelo();
        QStringList vermelhos;
        for (int linha = 0; linha < m->rowCount(); ++linha) {
            const QVariant cor = m->data(m->index(linha, 0), Qt::BackgroundRole);
            if (cor.isValid() && cor.value<QColor>() == ui::EstiloGrade::FundoVermelho())
                vermelhos << m->ValorCampo(linha, QStringLiteral("cli_002")).toString();
        }
        // Which rows are red, whatever order the search returns them in.
        vermelhos.sort();
        // A NULL limit counts as no credit, just like zero and a negative one; COM LIMITE, with
        // 250, stays uncoloured. The expected names are in alphabetical order to match the sorted
        // list.
        if (tabela == QLatin1String("cliente"))
            EXPECT_EQ(vermelhos, (QStringList{"LIMITE ZERO", "NEGATIVO", "SEM LIMITE"}));
        else
            EXPECT_TRUE(vermelhos.isEmpty()) << tabela.toStdString();
    }
    // The loop compares with FundoVermelho() itself and would accept whatever colour it returned,
    // so its value is fixed here.
    EXPECT_EQ(ui::EstiloGrade::FundoVermelho(), QColor(0xFF, 0x9D, 0x9D));
}

TEST_F(BuscaRegistro, EnterConfirmsOnTheGridEscCancelsAndTheTextTypedBeforeArrives) {
    clientes(30);
    {
        auto f = busca();
        f->fTextoDigitado = QStringLiteral("CLIENTE 002");
        WithModal([&] { f->exec(); },
                  [&](QWidget*) {
                      EXPECT_EQ(f->edBusca->text(), QStringLiteral("CLIENTE 002"));
                      EXPECT_EQ(f->edBusca->cursorPosition(), 11);
                      EXPECT_EQ(f->qrBusca->RecordCount(), 10);
                      QTest::keyClick(f->edBusca, Qt::Key_Return);  // Pesquisar, then the grid
                      EXPECT_TRUE(f->IsGridFocused());
                      // CLIENTE 002 finds codes 20 to 29. One step down from the first row reaches
                      // 21, and Return there confirms it, which is the value expected after
                      // exec().
                      QTest::keyClick(f->cxGrid1->View(), Qt::Key_Down);
                      QTest::keyClick(f->cxGrid1->View(), Qt::Key_Return);
                  });
        EXPECT_EQ(f->Tag, 1);
        EXPECT_EQ(f->valor_retorno.toInt(), 21);
    }
    {
        auto f = busca();
        // Leaving with Esc keeps Tag at 0 and returns no value, so a caller can tell it from a
        // confirmed row, where Tag is 1.
        WithModal([&] { f->exec(); }, [&](QWidget*) { QTest::keyClick(f->edBusca, Qt::Key_Escape); });
        EXPECT_EQ(f->Tag, 0);
        EXPECT_FALSE(f->valor_retorno.isValid());
    }
    {
        // without rows Enter on the grid moves on and cannot confirm
        auto f = busca();
        mostra(*f);
        f->edBusca->setText(QStringLiteral("nada disso"));
        f->cxGrid1->View()->setFocus();
        QTest::keyClick(f->cxGrid1->View(), Qt::Key_Return);
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->Tag, 0);
        EXPECT_FALSE(f->btConfirma->isEnabled());
    }
}

TEST_F(BuscaRegistro, TouchModeTypesThroughItsKeyboardIntoTheSearch) {
    clientes(30);
    auto normal = busca();
    EXPECT_FALSE(normal->grTecladoTouch->isVisibleTo(normal.get()));
    auto f = busca({"Código", "Nome", "Telefone", "Limite"}, 900, true);
    EXPECT_TRUE(f->grTecladoTouch->isVisibleTo(f.get()));
    EXPECT_EQ(f->grTecladoTouch->height(), 218);
    EXPECT_EQ(f->kbTeclado->size(), QSize(636, 212));
    EXPECT_EQ(f->pnAjusteEsquerdo->width(), 125);  // (900 - 636 - 14) / 2
    mostra(*f);
    // Twelve keys write CLIENTE 0029 and the last one takes the 9 away, leaving the text that
    // matches customers 0020 to 0029. The focus must stay in the box the keys write to.
    for (const char* tecla : {"C", "L", "I", "E", "N", "T", "E", "ESPAÇO", "0", "0", "2", "9", "⌫"})
        f->kbTeclado->Tecla(QString::fromUtf8(tecla))->click();
    EXPECT_EQ(f->edBusca->text(), QStringLiteral("CLIENTE 002"));
    EXPECT_EQ(QApplication::focusWidget(), f->edBusca);
    EXPECT_EQ(f->qrBusca->RecordCount(), 10);
    f->kbTeclado->Tecla(QStringLiteral("ENTER"))->click();  // Enter in the box: Pesquisar
    EXPECT_TRUE(f->IsGridFocused());
}

TEST_F(BuscaRegistro, NovoOpensTheRegistrationOfCustomersOrNeighbourhoods) {
    clientes(2);
    QStringList abertas;
    std::optional<ui::TConsultaTabelaUnica> lista;
    // Stands in for the program's screen opener: it records the class and the values it was given,
    // then inserts customer 77 as a registration would have saved one. An empty value list leaves
    // only the separating blank, hence the expected TfrmConsCliente with a space after it.
    ui::SetAbreTela([&](const QString& classe, QWidget* dono, const QVariantList& valores,
                        const std::optional<ui::TConsultaTabelaUnica>& l) {
        abertas << classe + QLatin1Char(' ') + QVariant(valores).toStringList().join(',');
        EXPECT_NE(dono, nullptr);
        // Each call overwrites the last, so after the loop this is the request for customers, the
        // last case that opens a screen.
        lista = l;
        cliente(77, QStringLiteral("NOVO CLIENTE"), QStringLiteral("0"));  // what the registration saved
    });
    struct Caso {
        QString tabela;
        bool visivel;
        const char* caption;
        const char* aberta;
    };
    const Caso casos[] = {{QStringLiteral("bairro"), true, "Cadastrar Bairro", "TfrmDetalheBairro 0"},
                          {QStringLiteral("cliente"), true, "Cadastro de Clientes", "TfrmConsCliente "},
                          {QStringLiteral("produto"), false, nullptr, nullptr}};
    for (const Caso& c : casos) {
        // Each click inserts customer 77 again. Without this delete the second case would not
        // start from the two customers that make the expected count 3.
        TestDatabase::Exec(QStringLiteral("DELETE FROM clientes WHERE cli_001 = 77"));
        abertas.clear();
        auto f = busca();
        f->FTabela = c.tabela;
        mostra(*f);
        EXPECT_EQ(f->btNovoBairro->isVisible(), c.visivel) << c.tabela.toStdString();
        if (!c.visivel) continue;
        EXPECT_EQ(f->btNovoBairro->text(), QString::fromUtf8(c.caption));
        f->btNovoBairro->click();
        EXPECT_EQ(abertas, QStringList{QString::fromUtf8(c.aberta)});
        EXPECT_EQ(f->qrBusca->RecordCount(), 3);  // the list shows what was registered
        EXPECT_EQ(QApplication::focusWidget(), f->edBusca);
    }
    ASSERT_TRUE(lista.has_value());
    EXPECT_EQ(lista->campos_visiveis_grid, (QList<int>{0, 2, 3, 4}));
    EXPECT_EQ(lista->descricao_campos, (QStringList{"Código", "Nome", "Telefone 1", "Telefone 2"}));
    EXPECT_EQ(lista->indice_padrao_filtro, 1);
    EXPECT_EQ(lista->filtro_where, QStringLiteral(" emp_001=1"));
    EXPECT_TRUE(lista->sql_consulta.contains(QStringLiteral("cast(fn_situacoes(SIT_001) as varchar(100)) as situacao")));
}

TEST_F(BuscaRegistro, AnErrorOfTheCallersSelectReachesTheCaller) {
    struct Caso {
        const char* sql;
        const char* filtro;
    };
    // The first select names a column that does not exist, the second ends its filter after the
    // equals sign. Either makes the database refuse the query that the constructor runs, and the
    // program's own exception type must come out of it.
    const Caso casos[] = {{" SELECT cli_001, coluna_que_nao_existe FROM clientes", "emp_001 = 1"},
                          {" SELECT cli_001, cli_002 FROM clientes", "emp_001 = "}};
    for (const Caso& c : casos) {
        EXPECT_THROW(TfrmBuscaRegistro(nullptr, QString::fromLatin1(c.sql), {0, 1}, {"Código", "Nome"}, 0, 0,
                                       QString::fromLatin1(c.filtro), 0, 0, false),
                     zunfo::Exception)
            << c.sql;
    }
}

// Lookups of customers, technical-sheet ingredients and suppliers with long names, as their
// screens open them, on the two screens a restaurant has: every caption and every cell whole,
// the name taking the free width. A description too long for the smaller screen makes the
// window as wide as that screen and the grid scrolls sideways, the name still whole.
TEST_F(BuscaRegistro, EveryColumnShowsItsTextWholeOnTheSmallAndTheWideScreen) {
    TestDatabase::Truncate({"composicao", "unidades", "fornecedor"});
    cliente(7, QStringLiteral("MARIA APARECIDA DOS SANTOS OLIVEIRA PEREIRA"), QStringLiteral("350"));
    cliente(1234, QStringLiteral("ANA"), QStringLiteral("0"));
    // The long cheese name is 25 characters three times, less the final blank: 74. It belongs to
    // company 2, so the company 1 lookup is not widened by it.
    TestDatabase::Exec(QStringLiteral(
        "INSERT INTO unidades (uni_001, emp_001, uni_002, uni_003) VALUES (1, 1, 'QUILOGRAMA', 'KG'), (2, 2, 'UNIDADE', 'UN');"
        "INSERT INTO composicao (id_composicao, id_empresa, descricao, valor_custo, estoque, estoque_minimo, id_unidade) VALUES "
        "(31, 1, 'MASSA DE PIZZA GRANDE PRÉ-ASSADA COM BORDA', 18.9, 1250.5, 100, 1), "
        "(32, 1, 'MOLHO DE TOMATE', 9.8, 12, 2, 1), "
        "(40, 2, '%1', 1, 1, 1, 2);"
        "INSERT INTO fornecedor (id_fornecedor, nome_fantasia, razao_social, id_empresa, tipo_pessoa) VALUES "
        "(5, 'FRIGORÍFICO SÃO JOÃO', 'FRIGORÍFICO E LATICÍNIOS SÃO JOÃO LTDA', 1, 'J'), "
        "(6, 'ZÉ DAS COUVES', 'JOSÉ DA SILVA', 1, 'F')")
                           .arg(QStringLiteral("QUEIJO MUSSARELA FATIADO ").repeated(3).trimmed()));
    // Only in the company 2 lookup: 3 x 25 characters, wider than what 1024 pixels leave it.
    struct Busca {
        const char* nome;
        QString sql;
        QList<int> colunas;
        QStringList captions;
        QString filtro;
        int largura;
        bool rolaNa1024;
    };
    const QString ingredientes = QStringLiteral(
        "SELECT c.id_composicao, c.descricao, u.uni_003, c.valor_custo, c.estoque, c.estoque_minimo "
        "FROM composicao c JOIN unidades u ON u.uni_001 = c.id_unidade AND u.emp_001 = c.id_empresa");
    const QStringList captionsIngrediente{"Código", "Item", "Unidade", "Valor Custo", "Qtde. Estoque", "Estoque Min."};
    const Busca buscas[] = {
        {"clientes", kSelect, {0, 2, 3, 5}, {"Código", "Nome", "Telefone", "Limite"}, "emp_001 = 1", 0, false},
        {"ingredientes", ingredientes, {0, 1, 2, 3, 4, 5}, captionsIngrediente, "c.id_empresa = 1", 0, false},
        {"fornecedores",
         QStringLiteral("select id_fornecedor, nome_fantasia, razao_social, cast(case when tipo_pessoa = 'J' then "
                        "'Jurídica' else 'Física' end as varchar(10)) as tipo, cast(fn_situacoes(id_situacao) as "
                        "varchar(100)) as status from fornecedor"),
         {0, 1, 2, 3, 4}, {"Código", "Fornecedor", "Razão Social", "Tipo", "Status"}, "id_situacao = 4 and id_empresa = 1",
         800, false},
        {"descrição de 74 letras", ingredientes, {0, 1, 2, 3, 4, 5}, captionsIngrediente, "c.id_empresa = 2", 0, true},
    };
    for (const QSize tela : {QSize(1024, 768), QSize(1366, 768)}) {
        for (const Busca& b : buscas) {
            SCOPED_TRACE(testing::Message() << b.nome << " at " << tela.width());
            // The screen area is shared by the whole class, so it has to be in place before the
            // window is built, and it is cleared again before the first assertion that could leave
            // the test.
            ui::TfrmModelo::DefineAreaTela(QRect(QPoint(0, 0), tela));
            TfrmBuscaRegistro f(nullptr, b.sql, b.colunas, b.captions, 0, 1, b.filtro, b.largura, 0, false);
            mostra(f);
            f.grab();
            ui::TfrmModelo::DefineAreaTela(QRect());
            ui::TViewGrade* grade = f.cxGrid1->View();
            ASSERT_GT(grade->model()->rowCount(), 0);
            const QStringList celulas = CelulasCortadas(grade);
            EXPECT_TRUE(celulas.isEmpty()) << celulas.join(QLatin1Char('\n')).toStdString();
            // The window leaves 16 pixels of the screen's width free: it takes at most 1008 of
            // 1024 and 1350 of 1366.
            EXPECT_LE(f.width(), tela.width() - 16) << "wider than the screen";
            const bool rola = b.rolaNa1024 && tela.width() == 1024;
            // Where scrolling is expected, the lines that speak of what the columns take are
            // dropped from this list; the other complaints still count.
            QStringList cortados = TextosCortados(&f);
            if (rola) {
                // Scrolling is accepted only as a last resort, so the window must already have its
                // full 1008 pixels.
                EXPECT_EQ(f.width(), tela.width() - 16) << "scrolls before it has taken the screen";
                EXPECT_GT(grade->horizontalScrollBar()->maximum(), 0);
                // scrolling sideways is what it does then
                cortados = cortados.filter(QRegularExpression(QStringLiteral("^(?!.*its columns take)")));
            } else {
                EXPECT_EQ(grade->horizontalScrollBar()->maximum(), 0) << "window " << f.width() << ", columns "
                                                                      << grade->horizontalHeader()->length() << " in "
                                                                      << grade->viewport()->width();
                // the columns fill the grid: no empty strip on the right
                EXPECT_GE(grade->horizontalHeader()->length(), grade->viewport()->width());
            }
            EXPECT_TRUE(cortados.isEmpty()) << cortados.join(QLatin1Char('\n')).toStdString();
            // The name is the column that grew: codes, units and figures keep their own width.
            const QHeaderView* h = grade->horizontalHeader();
            const int nome = f.cxGrid1->Modelo()->ColunaDoCampo(f.NomesDBCampos().value(1));
            for (int i = 0; i < f.NomesDBCampos().size(); ++i) {
                const int c = f.cxGrid1->Modelo()->ColunaDoCampo(f.NomesDBCampos()[i]);
                if (c != nome && f.NomesDBCampos()[i] != QLatin1String("razao_social")) {
                    EXPECT_LE(h->sectionSize(c), h->sectionSize(nome)) << f.NomesDBCampos()[i].toStdString();
                }
            }
        }
    }
}
