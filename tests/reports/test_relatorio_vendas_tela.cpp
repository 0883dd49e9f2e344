// The report list screen driven offscreen: the catalogue by group, the search, the filter boxes
// a row enables, and "Pré-Visualizar" with and without a report to run.
#include "support/FixtureVendasMes.h"

#include "core/uMainDatabase.h"
#include "core/uSessao.h"
#include "platform/report/uRelatorio.h"
#include "reports/forms/uRelatorioVendasForm.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabase.h"
#include "ui/ModalDriver.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::reports;
using test::TestDatabase;

namespace {

// Each test starts with the same five reports and two categories, logged in to company 1.
// Executions that reach the output hook are stored in saidas instead of being shown, and messages
// are read back from the scripted dialogs.
class TelaRelatorios : public ::testing::Test {
protected:
    void SetUp() override {
        ZUNFO_REQUIRE_DB();
        dialogs.AllowNotices();
        TestDatabase::Connection();
        SetMainDatabaseName(QStringLiteral("zunfo_test"));
        DadosSessao().iEmp = 1;
        TestDatabase::Truncate({QStringLiteral("relatorios"), QStringLiteral("categoria")});
        // The filtro columns decide which boxes a row enables: row 1 has all four on, row 18 only
        // the date. The doubled quotes are SQL escaping, so the name of row 30 really contains 'A'
        // in single quotes for the search cases.
        TestDatabase::Exec(
            "insert into relatorios (codigo, nome, grupo, filtro_data, filtro_categoria, filtro_canal, filtro_impressao) values "
            "(1, 'PRODUTOS VENDIDOS (GERAL)', 'PRODUTOS', true, true, true, true), "
            "(12, 'CUPONS SAT DETALHADO', 'FISCAL', true, false, false, false), "
            "(13, 'SUPRIMENTOS', 'CAIXA', true, false, false, false), "
            "(18, 'LOG DE LIGAÇÕES BINA', 'ATENDIMENTO', true, false, false, false), "
            "(30, 'DESCONTOS 100% (''A'')', 'JUSTIFICATIVAS', true, false, true, false)");
        // Category 5 belongs to company 2 and must not appear in the combo box.
        TestDatabase::Exec("insert into categoria (cat_001, emp_001, cat_002) values (4, 1, 'PIZZAS'), (5, 2, 'OUTRA')");
        // The hook is static and the lambda captures this fixture, so TearDown has to clear it
        // before the fixture is destroyed; otherwise a later form would call into a dead object.
        TfrmRelatorioVendas::SetSaida([this](const TExecucaoRelatorio& e, QWidget*) { saidas.push_back(e); });
    }
    void TearDown() override {
        TfrmRelatorioVendas::SetSaida(nullptr);
        test::CloseTopLevels();
        SetMainDatabaseName(QString());
    }

    // Flattens the tree to one list, each top-level text in brackets followed by the codes of its
    // rows, so content and order are compared together. It also checks that any group with rows is
    // expanded.
    static QStringList visiveis(QTreeWidget* tv) {
        QStringList r;
        for (int g = 0; g < tv->topLevelItemCount(); ++g) {
            QTreeWidgetItem* grupo = tv->topLevelItem(g);
            r << QStringLiteral("[%1]").arg(grupo->text(0));
            EXPECT_TRUE(grupo->childCount() == 0 || grupo->isExpanded());
            for (int i = 0; i < grupo->childCount(); ++i) r << grupo->child(i)->text(0);
        }
        return r;
    }

    // The message of the dialog that pressing "Pré-Visualizar" shows, with its title.
    QString mensagemAoConfirmar(TfrmRelatorioVendas& f) {
        // Old dialogs are dropped first, so the title and text read below can only come from this
        // click.
        dialogs.Clear();
        f.btConfirma->click();
        EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("ALERTA"));
        return dialogs.LastText();
    }

    test::ScriptedResponder dialogs;
    std::vector<TExecucaoRelatorio> saidas;
};

}  // namespace

TEST_F(TelaRelatorios, CatalogueGroupsRowsSearchesAndKeepsTheFirstRowForAnUnknownCode) {
    // Code 99 is not in the catalogue, so the form settles on the first row in group order, which
    // is 18 because ATENDIMENTO sorts first.
    TfrmRelatorioVendas f(nullptr, 99);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Relatórios de Vendas e Caixa"));
    EXPECT_EQ(visiveis(f.tvRelatorio), QStringList({"[ATENDIMENTO]", "18", "[CAIXA]", "13", "[FISCAL]", "12",
                                                    "[JUSTIFICATIVAS]", "30", "[PRODUTOS]", "1"}));
    EXPECT_EQ(f.CodigoAtual(), 18);
    EXPECT_TRUE(f.tvRelatorio->topLevelItem(0)->font(0).bold());
    // One form goes through all the cases, so each search must replace the previous one. "1" finds
    // only report 1, not 12, 13 or 18. A search without matches shows a single childless top-level
    // item, which is why the message appears in brackets, and the empty text restores the whole
    // tree.
    struct Caso {
        const char* texto;
        QStringList linhas;
    } casos[] = {
        {"12", {"[FISCAL]", "12"}},
        {"1", {"[PRODUTOS]", "1"}},
        {"sat", {"[FISCAL]", "12"}},
        {"'", {"[JUSTIFICATIVAS]", "30"}},
        {"%", {"[JUSTIFICATIVAS]", "30"}},
        {"_", {"[Nenhum registro encontrado]"}},
        {"12a", {"[Nenhum registro encontrado]"}},
        {"", {"[ATENDIMENTO]", "18", "[CAIXA]", "13", "[FISCAL]", "12", "[JUSTIFICATIVAS]", "30", "[PRODUTOS]", "1"}},
    };
    for (const Caso& c : casos) {
        f.edtPesquisa->setText(QString::fromUtf8(c.texto));
        EXPECT_EQ(visiveis(f.tvRelatorio), c.linhas) << c.texto;
    }
    TfrmRelatorioVendas em12(nullptr, 12);
    EXPECT_EQ(em12.CodigoAtual(), 12);
    // Categories of the logged company after "(TODAS)", whose value is empty.
    ASSERT_EQ(em12.cbFiltroCategoria->count(), 2);
    EXPECT_EQ(em12.cbFiltroCategoria->itemText(0), QStringLiteral("(TODAS)"));
    EXPECT_EQ(em12.cbFiltroCategoria->itemData(1).toString(), QStringLiteral("4"));
}

// Moving from a row with every filter to one with only the period disables the other boxes but
// keeps what was chosen in them.
TEST_F(TelaRelatorios, RowClickSetsTheBoxesWithoutResettingThemAndTheValuesStillApply) {
    TfrmRelatorioVendas f(nullptr, 1);
    for (QWidget* w : {(QWidget*)f.gbPeriodo, (QWidget*)f.gbCategoria, (QWidget*)f.rgFiltro, (QWidget*)f.gbImpressora})
        EXPECT_TRUE(w->isEnabled());
    f.rgFiltroBotoes->button(2)->setChecked(true);
    f.gbImpressoraBotoes->button(1)->setChecked(true);
    f.cbFiltroCategoria->setCurrentIndex(1);
    // The search leaves one group with one row, so the first child of the first group is report
    // 18. Selecting it from code is not a mouse click, so the handler is called directly
    // afterwards.
    f.edtPesquisa->setText(QStringLiteral("18"));
    f.tvRelatorio->setCurrentItem(f.tvRelatorio->topLevelItem(0)->child(0));
    f.tvRelatorioCellClick();
    EXPECT_TRUE(f.gbPeriodo->isEnabled());
    EXPECT_FALSE(f.gbCategoria->isEnabled());
    EXPECT_FALSE(f.rgFiltro->isEnabled());
    EXPECT_FALSE(f.gbImpressora->isEnabled());
    // Filtros() reads the boxes whether or not they are enabled: channel 2, printer 1 and category
    // 4 were set under report 1 and still come through for report 18.
    const TFiltrosRelatorio filtros = f.Filtros();
    EXPECT_EQ(filtros.canal, 2);
    EXPECT_EQ(filtros.impressora, 1);
    EXPECT_EQ(filtros.categoria, 4);
    EXPECT_EQ(filtros.inicio.time(), QTime(0, 0, 0));
    EXPECT_EQ(filtros.fim.time(), QTime(23, 59, 59));
    f.findChild<QPushButton*>(QStringLiteral("btDataOntem"))->click();
    EXPECT_EQ(f.dtpDataInicial->date(), QDate::currentDate().addDays(-1));
    EXPECT_EQ(f.dtpDataFinal->date(), QDate::currentDate().addDays(-1));
}

TEST_F(TelaRelatorios, PreviewRunsTheReportOrSaysWhyNot) {
    test::FixtureVendasMes::Semeia();
    TfrmRelatorioVendas f(nullptr, 18);
    f.dtpDataInicial->setDate(QDate(2026, 5, 1));
    f.dtpDataFinal->setDate(QDate(2026, 5, 31));
    // A successful run shows no message; its result goes to the output hook.
    f.btConfirma->click();
    ASSERT_EQ(saidas.size(), 1u);
    EXPECT_EQ(saidas[0].modelo, QStringLiteral("repLogBina.xml"));
    EXPECT_GE(saidas[0].relatorio->Paginas(), 1);

    f.dtpDataInicial->setDate(QDate(2020, 1, 1));
    f.dtpDataFinal->setDate(QDate(2020, 1, 2));
    EXPECT_EQ(mensagemAoConfirmar(f), QStringLiteral("Sem dados no período selecionado !"));
    // This leaves report 1 as the current row, while the next search matches nothing and so leaves
    // no report to run. Both must end in a message.
    f.edtPesquisa->setText(QStringLiteral("1"));
    EXPECT_FALSE(mensagemAoConfirmar(f).isEmpty());  // not in this build yet
    f.edtPesquisa->setText(QStringLiteral("nenhum"));
    EXPECT_EQ(mensagemAoConfirmar(f), QStringLiteral("Relatório não encontrado !"));
    // None of the three refused previews reached the output, so the count is still that of the
    // first run.
    EXPECT_EQ(saidas.size(), 1u);
}
