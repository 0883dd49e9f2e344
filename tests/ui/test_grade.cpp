// The grid over a query: rows handed over 50 at a time, the filter row, column filters and
// the find panel over every row, the incremental search, the check-box column and the footer.
#include "core/uMainDatabase.h"
#include "support/TestDatabase.h"
#include "support_telas.h"
#include "ui/uGrade.h"
#include "ui/uQueryTela.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

using namespace zunfo;
using namespace zunfo::ui;

namespace {

class Grade : public test::TelaTeste {
protected:
    void monta(int linhasTabela) {
        linhas(linhasTabela);
        query.SetConnection(MainDatabase());  // the fixture points the main connection at the test database
        query.SetSQL(QStringLiteral("SELECT tst_001, tst_002, tst_003, tst_004 FROM teste_cadastro ORDER BY tst_001"));
        query.CamposChave = QStringList{QStringLiteral("tst_001")};
        grade.SetQuery(&query);
        grade.AdicionaColunaMarcar(QStringLiteral("GradeMarcar"));
        grade.AdicionaColuna(QStringLiteral("tst_001"), QStringLiteral("Código"), 60);
        grade.AdicionaColuna(QStringLiteral("tst_002"), QStringLiteral("Descrição"), 200);
        grade.AdicionaColuna(QStringLiteral("tst_003"), QStringLiteral("Preço"), 90);
        grade.SetColunaRodape(1);
        query.Open();
    }
    void mostra() {
        grade.resize(700, 400);
        grade.show();
    }
    QString nomeNaLinha(int linha) const {
        const int origem = grade.Proxy()->mapToSource(grade.Proxy()->index(linha, 0)).row();
        return grade.Modelo()->ValorCampo(origem, QStringLiteral("tst_002")).toString();
    }
    TQueryTela query;
    TGrade grade{QStringLiteral("GradeTeste")};
};

}  // namespace

TEST_F(Grade, RowsReachTheView50AtATimeAndEveryFilterSeesThemAll) {
    monta(120);
    EXPECT_EQ(grade.View()->model()->rowCount(), 50);
    EXPECT_EQ(grade.QuantidadeLinhas(), 120);
    EXPECT_EQ(grade.TextoRodape(), "120");
    grade.Modelo()->fetchMore({});
    EXPECT_EQ(grade.View()->model()->rowCount(), 100);
    mostra();

    // the filter row: ITEM 110..119
    auto* filtro = grade.findChild<QLineEdit*>(QStringLiteral("edFiltrotst_002"));
    ASSERT_NE(filtro, nullptr);
    filtro->setText(QStringLiteral("item 11"));
    EXPECT_EQ(grade.QuantidadeLinhas(), 10);
    EXPECT_EQ(grade.TextoRodape(), "10");
    filtro->clear();

    // a column filter (the header's menu would set the same) and the find panel
    grade.Proxy()->SetFiltroDaColuna(QStringLiteral("tst_003"),
                                     TNoFiltro::Condicao(QStringLiteral("tst_003"), TOperadorFiltro::Maior, {177.0}));
    EXPECT_EQ(grade.QuantidadeLinhas(), 2);  // 118 * 1.5 and 119 * 1.5, the numbers by value
    EXPECT_EQ(grade.TextoFiltro(), "(Preço é maior que '177')");
    grade.Proxy()->SetFiltroAtivo(false);
    EXPECT_EQ(grade.QuantidadeLinhas(), 120);
    grade.Proxy()->SetFiltroAtivo(true);
    grade.Proxy()->SetFiltroDaColuna(QStringLiteral("tst_003"), std::nullopt);
    grade.Proxy()->SetLocalizar(QStringLiteral("item 120"));
    EXPECT_EQ(grade.QuantidadeLinhas(), 1);
    grade.Proxy()->SetLocalizar(QString());

    // sorting takes every row too
    grade.View()->sortByColumn(2, Qt::DescendingOrder);
    EXPECT_EQ(grade.View()->model()->rowCount(), 120);
    EXPECT_EQ(nomeNaLinha(0), "ITEM 120");
    // the check-box column is not sortable
    grade.View()->sortByColumn(0, Qt::AscendingOrder);
    EXPECT_EQ(grade.Cabecalho()->sortIndicatorSection(), -1);
}

TEST_F(Grade, TheFocusedRowAndTheQueryMoveTogether) {
    monta(80);
    mostra();
    grade.FocaLinha(60);  // beyond the first 50: they are loaded on the way
    EXPECT_EQ(grade.LinhaFocada(), 60);
    EXPECT_EQ(query.RecNo(), 61);
    query.Locate(QStringLiteral("tst_001"), 5);
    EXPECT_EQ(grade.LinhaFocada(), 4);
    grade.FocaUltima();
    EXPECT_EQ(query.FieldByName("tst_001").AsInteger(), 80);

    // incremental search in the focused column, from the typed characters
    grade.View()->setFocus();
    grade.FocaLinha(0);
    grade.View()->setCurrentIndex(grade.Proxy()->index(0, 2));
    QTest::keyClicks(grade.View(), QStringLiteral("item 07"));
    EXPECT_EQ(nomeNaLinha(grade.LinhaFocada()), "ITEM 070");
    EXPECT_EQ(grade.View()->TextoBusca(), "item 07");
    QTest::keyClick(grade.View(), Qt::Key_5);
    EXPECT_EQ(nomeNaLinha(grade.LinhaFocada()), "ITEM 075");
}

TEST_F(Grade, TheCheckBoxColumnMarksRowsAndItsMenuIsThere) {
    monta(3);
    mostra();
    const QRect celula = grade.View()->visualRect(grade.Proxy()->index(1, 0));
    QTest::mouseClick(grade.View()->viewport(), Qt::LeftButton, {}, celula.center());
    EXPECT_TRUE(grade.Modelo()->Marcado(1));
    EXPECT_EQ(grade.LinhaFocada(), 1);
    QTest::mouseClick(grade.View()->viewport(), Qt::LeftButton, {}, celula.center());
    EXPECT_FALSE(grade.Modelo()->Marcado(1));
    grade.Modelo()->MarcaTodos(true);
    EXPECT_EQ(grade.Proxy()->index(2, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    ASSERT_NE(grade.PopupMarcar(), nullptr);
    EXPECT_EQ(grade.PopupMarcar()->objectName(), "PpMarca");
    EXPECT_EQ(grade.PopupMarcar()->actions().value(0)->text(), "Marcar Todos");
    EXPECT_EQ(grade.PopupMarcar()->actions().value(1)->text(), "Desmarcar Todos");
}

namespace {

// Counts the paint events of a widget.
struct ContaPinturas : QObject {
    int pinturas = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++pinturas;
        return false;
    }
};

}  // namespace

TEST_F(Grade, TheFooterCountIsRepaintedWhenTheQueryReopensWithOtherRows) {
    monta(3);
    mostra();
    QWidget* rodape = grade.findChild<QWidget*>(QStringLiteral("Rodape"));
    ASSERT_NE(rodape, nullptr);
    QTest::qWait(20);
    ContaPinturas conta;
    rodape->installEventFilter(&conta);
    test::TestDatabase::Exec(QStringLiteral("DELETE FROM teste_cadastro"));
    linhas(7);
    query.Close();
    query.Open();
    QTest::qWait(20);
    EXPECT_EQ(grade.TextoRodape(), "7");
    EXPECT_GT(conta.pinturas, 0);  // what it shows is the new count, not the one painted before
}
