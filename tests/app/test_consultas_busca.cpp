// Every search screen of the ribbon and every record lookup whose select an engine gives,
// run once over the demo establishment: the list as it opens, then a search in each of its
// searchable columns with an empty and a typed text. A select with its own WHERE must never
// get a second one, and no search may end in a database error.
#include "app/uComandosMenu.h"
#include "core/uCondicaoSQL.h"
#include "core/uMainDatabase.h"
#include "core/uSessao.h"
#include "registry/uBuscasEndereco.h"
#include "registry/uFichaTecnica.h"
#include "registry/uMovimentoEstoque.h"
#include "sales/uClienteVenda.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"
#include "tables/uPessoasMesa.h"
#include "ui/uConsultaBusca.h"
#include "ui/uQueryTela.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <exception>
#include <memory>

using namespace zunfo;
using namespace zunfo::test;

namespace {

// Gathers selects with their filters and searchable columns into one list of cases, then opens
// each through TConsultaBusca and searches it column by column on the test database. The fixture
// loads the demo scripts first and afterwards removes what they added, going by a list of tables
// that were empty beforehand. falha turns an exception into text, so success is an empty string.
// The string functions that add a condition to a select are tested apart, without the fixture or a
// database.
struct TConsultaCaso {
    QString nome;
    QString sql;
    QString filtro;
    // Empty means every column the select returns, which is known only once it has been opened.
    QList<int> pesquisaveis;  // column positions offered to the search
};

class ConsultasBusca : public ::testing::Test {
protected:
    void SetUp() override {
        ZUNFO_REQUIRE_DB();
        SetMainDatabaseName(TestDatabase::Connection().connectionName());
        home = std::make_unique<TestHome>();
        dialogs.AllowNotices();
        // Must be taken before the scripts run: TearDown truncates exactly these tables, and a
        // list made later would leave out the ones the demo filled.
        m_vazias = tabelasVazias();
        const QDir pasta(QStringLiteral(ZUNFO_SOURCE_DIR "/db/demo"));
        // Sorted by name, so the scripts run in a fixed order and a later one can build on rows of
        // an earlier one.
        for (const QString& a : pasta.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
            QFile f(pasta.filePath(a));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << a.toStdString();
            QSqlQuery q(TestDatabase::Connection());
            // A whole script goes to the server in one call; an error stops the setup and names
            // the file.
            ASSERT_TRUE(q.exec(QString::fromUtf8(f.readAll()))) << a.toStdString() << ": "
                                                               << q.lastError().text().toStdString();
        }
        DadosSessao().iEmp = 1;
    }
    // Also runs when SetUp skipped or stopped early, hence the question whether there is a
    // database at all.
    void TearDown() override {
        // What the demo wrote into tables that were empty goes.
        if (TestDatabase::Available()) {
            TestDatabase::Truncate(m_vazias);
            // These tables may have held rows before the demo, so they cannot simply be truncated;
            // only the rows of companies above 1 are removed.
            TestDatabase::Exec(QStringLiteral("DELETE FROM empresas WHERE emp_001 > 1; "
                                              "DELETE FROM desc_tamanho_material WHERE id_empresa > 1"));
        }
        SetMainDatabaseName(QString());
    }
    // Lists the current schema's tables that hold no row. Views are left out by the BASE TABLE
    // condition, since they cannot be truncated.
    static QStringList tabelasVazias() {
        QSqlQuery q(TestDatabase::Connection());
        q.exec(QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema() "
                              "AND table_type = 'BASE TABLE' ORDER BY 1"));
        QStringList todas, r;
        while (q.next()) todas << q.value(0).toString();
        // EXISTS can stop at the first row, so a large table costs no full count.
        for (const QString& t : todas)
            if (!TestDatabase::Scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(t)).toBool()) r << t;
        return r;
    }
    QStringList m_vazias;
    // Created in SetUp rather than with the fixture, so it comes after the database check.
    std::unique_ptr<TestHome> home;
    ScriptedResponder dialogs;
};

// What went wrong running f, or empty.
template <class F>
QString falha(F f) {
    // Everything thrown is caught here, so a failing search is reported as its message and the
    // loops can go on to the next one.
    try {
        f();
        return QString();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("falha desconhecida");
    }
}

// Only a where at the outer level counts. Inside a subselect, quotes or a comment, or as part of
// "somewhere", it does not. In 'it''s where' the doubled quote keeps the literal open, so the hit
// there is WHERE(a), which has no space after it.
TEST(CondicaoSQL, TheOuterWhereIsToldFromWordsInsideOthers) {
    struct Caso {
        const char* sql;
        bool possui;
    } casos[] = {
        {"SELECT a FROM t", false},
        {"SELECT a FROM t WHERE a = 1", true},
        {"select a from t\nwhere a = 1", true},
        {"SELECT a FROM t JOIN u ON u.id = (SELECT max(id) FROM v WHERE v.x = 1)", false},
        {"SELECT 'where' AS w FROM t", false},
        {"SELECT \"where\" FROM t", false},
        {"SELECT a FROM t -- where\n", false},
        {"SELECT a FROM t /* where */", false},
        {"SELECT somewhere, wherever FROM t", false},
        {"SELECT a FROM (SELECT a FROM t WHERE a > 0) x WHERE a < 9", true},
        {"SELECT 'it''s where' FROM t WHERE(a)", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(PossuiWhere(QString::fromUtf8(c.sql)), c.possui);
    }
    EXPECT_EQ(ComCondicao(QStringLiteral("SELECT a FROM t"), QStringLiteral("a = 1 OR a = 2")),
              QStringLiteral("SELECT a FROM t where (a = 1 OR a = 2)"));
    // The brackets matter: b and a = 1 OR a = 2 would be read as (b and a = 1) OR a = 2, and rows
    // that fail b would slip in.
    EXPECT_EQ(ComCondicao(QStringLiteral("SELECT a FROM t WHERE b"), QStringLiteral("a = 1 OR a = 2")),
              QStringLiteral("SELECT a FROM t WHERE b and (a = 1 OR a = 2)"));
    // A condition of blanks counts as none; a bare where would be a syntax error.
    EXPECT_EQ(ComCondicao(QStringLiteral("SELECT a FROM t"), QStringLiteral(" ")), QStringLiteral("SELECT a FROM t"));
}

TEST_F(ConsultasBusca, EveryListAndLookupRunsWithAnEmptyAndATypedSearch) {
    QList<TConsultaCaso> casos;
    for (const app::TComandoMenu& c : app::ComandosMenu()) {
        // Commands without a list have no select to run.
        if (!c.argumentos.lista) continue;
        const ui::TConsultaTabelaUnica& l = *c.argumentos.lista;
        QList<int> pesquisaveis;
        // A column is searchable when it is both shown in the grid and named in the filter list;
        // the grid's order is kept.
        for (int p : l.campos_visiveis_grid)
            if (l.campos_filtro.contains(p)) pesquisaveis << p;
        // the ribbon completes the condition with the logged company
        casos.append({c.caption, l.sql_consulta, l.filtro_where.isEmpty() ? QString() : l.filtro_where + QStringLiteral("1"),
                      pesquisaveis});
    }
    // Without this, a menu that yields no lists would pass unnoticed, with only the lookups below
    // being run.
    ASSERT_FALSE(casos.isEmpty());
    // The record lookups offer every shown column to the search.
    casos.append({QStringLiteral("ficha técnica: ingredientes"), registry::TFichaTecnica::SqlBuscaIngredientes(1), QString(),
                  {0, 1, 2, 3, 4, 5}});
    casos.append({QStringLiteral("ficha técnica: produtos"), registry::TFichaTecnica::SqlBuscaProdutos(1), QString(),
                  {0, 1, 2, 3, 4}});
    casos.append({QStringLiteral("estoque: produtos"), registry::TMovimentoEstoque::SqlBuscaProduto(),
                  registry::TMovimentoEstoque::FiltroBuscaProduto(1), {}});
    casos.append({QStringLiteral("estoque: ingredientes"), registry::TMovimentoEstoque::SqlBuscaIngrediente(),
                  registry::TMovimentoEstoque::FiltroBuscaIngrediente(1), {}});
    casos.append({QStringLiteral("CEP"), registry::TBuscasEndereco::SqlBuscaCep(), QString(), {0, 1, 2, 3, 4, 5}});
    // Column 0 is not offered to this search.
    casos.append({QStringLiteral("cidade"), registry::TBuscasEndereco::SqlBuscaCidade(), QString(), {1, 2, 3}});
    casos.append({QStringLiteral("PDV: cliente"), vendas::TPDVCliente::SqlBusca(), vendas::TPDVCliente::FiltroBusca(), {}});
    casos.append({QStringLiteral("mesa: cliente"), mesas::TPessoasMesa::SQLBuscaCliente(),
                  mesas::TPessoasMesa::FiltroBuscaCliente(1), {}});

    for (const TConsultaCaso& c : casos) {
        SCOPED_TRACE(c.nome.toStdString() + ": " + c.sql.toStdString());
        // A new query for each case, so no fields or conditions of the previous select remain.
        ui::TQueryTela q(nullptr, TestDatabase::Connection());
        ui::TConsultaBusca busca(q, 1000);
        // Stops the test on failure, because the column names used below come from the opened
        // select.
        ASSERT_EQ(falha([&] { busca.Monta(c.sql, c.filtro); }), QString());
        QList<int> colunas = c.pesquisaveis;
        if (colunas.isEmpty())
            for (int i = 0; i < q.FieldDefs().size(); ++i) colunas << i;
        for (int p : colunas) {
            // Checked before indexing: a position beyond the select's columns would read outside
            // the list.
            ASSERT_LT(p, q.FieldDefs().size());
            const QString campo = q.FieldDefs()[p].Name;
            // An empty text, a digit that suits numbers and text alike, and a word that is no
            // number. Numeric and date columns must take the word without a database error too.
            // All searches reuse the same busca, so a condition left over from one would meet the
            // next.
            for (const QString& texto : {QString(), QStringLiteral("1"), QStringLiteral("PIZZA")}) {
                SCOPED_TRACE(campo.toStdString() + " = '" + texto.toStdString() + "'");
                EXPECT_EQ(falha([&] { busca.Pesquisa(campo, texto); }), QString());
            }
        }
    }
}

}  // namespace
