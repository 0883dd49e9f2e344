// The attendant ranking: lines, amounts, units and tickets per user with the status-3 rule,
// the channel and user conditions, the per-user metrics and the thirteen months; the screen's
// refusals, the "(TODOS)" entry, the cards and series, the individual panel, a chart expanded
// and printed, and the product export.
#include "RelatoriosBanco.h"

#include "core/Dialog.Sistema.h"
#include "core/uSessao.h"
#include "reports/forms/uRankingUsuarioForm.h"
#include "reports/forms/uRelatoriosGradeForms.h"
#include "reports/uRankingUsuario.h"
#include "support/ScriptedResponder.h"
#include "ui/ModalDriver.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QValueAxis>

using namespace zunfo;
using namespace zunfo::reports;

namespace zunfo::test {
namespace {

// November 2026, company 1. ANA, BETO and CAIO (inactive) are waiters, DORA is not.
//   701 table: ANA 2 units 20,00 active; BETO 1 unit 10,00 status 3, same product
//   702 tab:   ANA two active lines of 1 unit 10,00; CAIO 1 unit 10,00 status 3, same product
//   703 counter: BETO 3 units 30,00 of the drinks
//   704 table: ANA a cancelled line, and an active line of 5,00 of the drinks
//   705 cancelled sale: ANA 100,00, never counted
//   706 table of October and 707 of June 2025: ANA 40,00 and 70,00, only in the history (the
//   second too old for it); another company's sale of the same number.
class Ranking : public RelatoriosBanco {
protected:
    void SetUp() override {
        RelatoriosBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        dialogs.AllowNotices();
        DadosSessao().iEmp = 1;
        TestDatabase::Truncate({"vendaitem", "venda", "materiais", "categoria", "usuarios"});
        TestDatabase::Exec("insert into usuarios (usu_001, usu_002, usu_003, sit_001, b_funcao_garcom) values "
                           "(41, 'ANA', 'ana', 4, true), (42, 'BETO', 'beto', 4, true), (43, 'CAIO', 'caio', 3, true), "
                           "(44, 'DORA', 'dora', 4, false)");
        TestDatabase::Exec("insert into categoria (cat_001, emp_001, cat_002) values (1, 1, 'PIZZAS'), (2, 1, 'BEBIDAS')");
        TestDatabase::Exec("insert into materiais (mat_001, emp_001, mat_003, cat_001) values "
                           "(61, 1, 'PIZZA', 1), (62, 1, 'SUCO', 2), (61, 2, 'PIZZA', 1)");
        TestDatabase::Exec("insert into venda (ven_001, emp_001, sit_001, ven_004, ven_009, ven_024) values "
                           "(701, 1, 1, '2026-11-05 20:00', 0, 'M'), (702, 1, 1, '2026-11-06 20:00', 0, 'C'), "
                           "(703, 1, 1, '2026-11-07 12:00', 0, 'B'), (704, 1, 1, '2026-11-08 20:00', 0, 'M'), "
                           "(705, 1, 2, '2026-11-09 20:00', 0, 'M'), (706, 1, 1, '2026-10-10 20:00', 0, 'M'), "
                           "(707, 1, 1, '2025-06-10 20:00', 0, 'M'), (701, 2, 1, '2026-11-05 20:00', 0, 'M')");
        TestDatabase::Exec(
            "insert into vendaitem (ven_001, emp_001, ite_001, mat_001, ite_002, ite_003, ite_005, sit_001, gar_001, "
            "data_cadastro) values "
            "(701, 1, 1, 61, 2, 10, 20, 4, 41, '2026-11-05 20:00'), (701, 1, 2, 61, 1, 10, 10, 3, 42, '2026-11-05 20:10'), "
            "(702, 1, 1, 61, 1, 10, 10, 4, 41, '2026-11-06 20:00'), (702, 1, 2, 61, 1, 10, 10, 4, 41, '2026-11-06 20:05'), "
            "(702, 1, 3, 61, 1, 10, 10, 3, 43, '2026-11-06 20:10'), (703, 1, 1, 62, 3, 10, 30, 4, 42, '2026-11-07 12:00'), "
            "(704, 1, 1, 62, 1, 8, 8, 2, 41, '2026-11-08 20:00'), (704, 1, 2, 62, 1, 5, 5, 4, 41, '2026-11-08 20:05'), "
            "(705, 1, 1, 61, 1, 100, 100, 4, 41, '2026-11-09 20:00'), (706, 1, 1, 61, 1, 40, 40, 4, 41, '2026-10-10 20:00'), "
            "(707, 1, 1, 61, 1, 70, 70, 4, 41, '2025-06-10 20:00'), (701, 2, 1, 61, 1, 90, 90, 4, 41, '2026-11-05 20:00')");
    }
    void TearDown() override {
        TSaidasGrade::SetSaida(nullptr);
        TSaidasGrade::SetEscolhaArquivo(nullptr);
        CloseTopLevels();
        RelatoriosBanco::TearDown();
    }
    static TFiltroRanking novembro(QStringList canais = {QStringLiteral("M"), QStringLiteral("C")}, QList<int> usuarios = {}) {
        TFiltroRanking f;
        f.inicio = QDate(2026, 11, 1);
        f.fim = QDate(2026, 11, 30);
        f.canais = canais;
        f.usuarios = usuarios;
        return f;
    }
    static QStringList linhas(const QList<TLinhaRanking>& ls, bool valores) {
        QStringList r;
        for (const TLinhaRanking& l : ls)
            r << (valores ? QStringLiteral("%1:%2:%3").arg(l.usuario).arg(l.totalVenda).arg(l.totalQtde)
                          : QStringLiteral("%1:%2").arg(l.usuario).arg(l.qtdePedidos));
        return r;
    }
    ScriptedResponder dialogs;
};

TEST_F(Ranking, StatusThreeLinesCountForTheirUserAndComeOffTheActiveOnes) {
    struct Caso {
        const char* nome;
        TFiltroRanking f;
        QStringList pedidos;
        QStringList valores;
    };
    const Caso casos[] = {
        // ANA's 2 units of 20,00 lose BETO's unit of 10,00; her two lines of 10,00 on the tab
        // each lose CAIO's whole 10,00; CAIO and BETO keep their status-3 lines whole.
        {"tables and tabs", novembro(), {"ANA:4", "BETO:1", "CAIO:1"}, {"ANA:15:2", "BETO:10:1", "CAIO:10:1"}},
        {"every channel", novembro({}), {"ANA:4", "BETO:2", "CAIO:1"}, {"ANA:15:2", "BETO:40:4", "CAIO:10:1"}},
        {"one user", novembro({QStringLiteral("M"), QStringLiteral("C")}, {41}), {"ANA:4"}, {"ANA:15:2"}},
        // letters outside the fixed list never reach the statement
        {"odd letters", novembro({QStringLiteral("M"), QStringLiteral("X') OR (1=1")}), {"ANA:2", "BETO:1"},
         {"ANA:15:2", "BETO:10:1"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QList<TLinhaRanking> p = TRankingUsuario::QtdesPedidos(c.f);
        const QList<TLinhaRanking> v = TRankingUsuario::QtdesEhValores(c.f);
        EXPECT_EQ(linhas(p, false), c.pedidos);
        EXPECT_EQ(linhas(v, true), c.valores);
        // the ticket pairs the same user ids
        const QList<TLinhaRanking> t = TRankingUsuario::Ticket(p, v);
        ASSERT_EQ(t.size(), v.size());
        for (const TLinhaRanking& l : t) {
            for (const TLinhaRanking& x : p)
                if (x.id == l.id) EXPECT_DOUBLE_EQ(l.ticket, l.totalVenda / x.qtdePedidos) << l.usuario.toStdString();
        }
    }
    // Two active lines of 1 unit and 10,00 against a status-3 one: each active line gives 0.
    const QList<TLinhaRanking> tab = TRankingUsuario::QtdesEhValores(novembro({QStringLiteral("C")}));
    EXPECT_EQ(linhas(tab, true), (QStringList{QStringLiteral("ANA:0:0"), QStringLiteral("CAIO:10:1")}));
}

// The screen's two charts come from one reading: the lines per user in name order, the amounts
// per user in id order (ZECA has the lowest id and the last name). A sale's discount is not the
// lines' (the ranking counts the lines' own totals); the other company's sale 708 stays out.
TEST_F(Ranking, OneReadingGivesLinesByNameAndAmountsById) {
    TestDatabase::Exec("insert into usuarios (usu_001, usu_002, usu_003, sit_001, b_funcao_garcom) values "
                       "(40, 'ZECA', 'zeca', 4, true)");
    TestDatabase::Exec("insert into venda (ven_001, emp_001, sit_001, ven_004, ven_007, ven_009, ven_024) values "
                       "(708, 1, 1, '2026-11-12 20:00', 3, 14, 'M'), (708, 2, 1, '2026-11-12 20:00', 0, 99, 'M')");
    TestDatabase::Exec(
        "insert into vendaitem (ven_001, emp_001, ite_001, mat_001, ite_002, ite_003, ite_005, sit_001, gar_001, "
        "data_cadastro) values (708, 1, 1, 61, 1, 10, 10, 4, 41, '2026-11-12 20:00'), "
        "(708, 1, 2, 62, 1, 7, 7, 4, 40, '2026-11-12 20:05'), (708, 2, 1, 61, 1, 99, 99, 4, 40, '2026-11-12 20:00')");
    const TPainelRanking p = TRankingUsuario::Painel(novembro());
    EXPECT_EQ(linhas(p.pedidos, false), (QStringList{"ANA:5", "BETO:1", "CAIO:1", "ZECA:1"}));
    EXPECT_EQ(linhas(p.valores, true), (QStringList{"ZECA:7:1", "ANA:25:3", "BETO:10:1", "CAIO:10:1"}));
    QStringList tickets;
    for (const TLinhaRanking& t : TRankingUsuario::Ticket(p.pedidos, p.valores))
        tickets << QStringLiteral("%1:%2").arg(t.usuario).arg(t.ticket);
    EXPECT_EQ(tickets, (QStringList{"ZECA:7", "ANA:5", "BETO:10", "CAIO:10"}));
}

TEST_F(Ranking, PerUserProductsCategoriesFinishedCancelledAndHistory) {
    const TFiltroRanking f = novembro();
    const QList<TLinhaRanking> itens = TRankingUsuario::ItensPorUsuario(f, 41);
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(itens[0].rotulo, QStringLiteral("PIZZA"));  // by amount, descending
    EXPECT_EQ(itens[0].categoria, QStringLiteral("PIZZAS"));
    EXPECT_DOUBLE_EQ(itens[0].totalVenda, 10);
    EXPECT_DOUBLE_EQ(itens[1].totalVenda, 5);
    const QList<TLinhaRanking> cats = TRankingUsuario::CategoriasPorUsuario(f, 41);
    ASSERT_EQ(cats.size(), 2);
    EXPECT_EQ(cats[0].rotulo + QLatin1Char(':') + QString::number(cats[0].totalVenda), QStringLiteral("PIZZAS:10"));
    const QList<TLinhaRanking> fc = TRankingUsuario::FinalizadoXCancelado(f, 41);
    ASSERT_EQ(fc.size(), 2);
    EXPECT_EQ(fc[0].rotulo + QLatin1Char(':') + QString::number(fc[0].qtdePedidos), QStringLiteral("FINALIZADO:4"));
    EXPECT_EQ(fc[1].rotulo + QLatin1Char(':') + QString::number(fc[1].qtdePedidos), QStringLiteral("CANCELADO:1"));
    // Thirteen months up to 19 December 2026 whatever the period: October and November, not
    // June 2025.
    const QList<TLinhaRanking> h = TRankingUsuario::Historico(f, 41, QDate(2026, 12, 19));
    QStringList meses;
    for (const TLinhaRanking& l : h) meses << l.rotulo + QLatin1Char(':') + QString::number(l.totalVenda);
    EXPECT_EQ(meses, (QStringList{QStringLiteral("OUT:40"), QStringLiteral("NOV:15")}));
}

TEST_F(Ranking, ScreenRefusalsUsersCardsPanelChartsAndExport) {
    TfrmRankinkUsuario f(nullptr);
    f.show();
    ASSERT_EQ(f.usuarios->rowCount(), 3);  // (TODOS), ANA, BETO: waiters, active
    EXPECT_EQ(f.usuarios->item(0)->text(), QStringLiteral("(TODOS)"));
    f.ckbConsiderarUsuariosInativos->click();
    ASSERT_EQ(f.usuarios->rowCount(), 4);
    EXPECT_EQ(f.usuarios->item(3)->text(), QStringLiteral("[ I ] CAIO"));
    EXPECT_EQ(f.lblUsuariosSelecionados->text(), QStringLiteral("3"));

    // "(TODOS)" flips everything; unticking another entry unticks it.
    f.cbUsuarioClickCheck(0);
    EXPECT_TRUE(f.IdsAtendentesMarcados().isEmpty());
    dialogs.Clear();
    f.btPesquisarClick();
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Selecione pelo menos \"1\" usuário !"));
    f.cbUsuarioClickCheck(0);
    f.cbUsuarioClickCheck(2);
    EXPECT_FALSE(f.MarcadoOpcaoTodosUsuarios());
    EXPECT_EQ(f.IdsAtendentesMarcados(), (QList<int>{41, 43}));
    EXPECT_EQ(f.QtdeAtendentes(), 2);
    f.cbUsuarioClickCheck(0);
    EXPECT_TRUE(f.MarcadoOpcaoTodosUsuarios());

    // No channel: refused; "Todos" sets the five and means no condition even with one unticked.
    f.ckMesa->setChecked(false);
    f.ckComanda->setChecked(false);
    f.btPesquisarClick();
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Selecione pelo menos \"1\" canal de venda !"));
    f.ckbTodosCanais->click();
    EXPECT_TRUE(f.ckDelivery->isChecked());
    f.ckDelivery->setChecked(false);
    EXPECT_TRUE(f.CanaisMarcados().isEmpty());

    f.dtpInicio->setDate(QDate(2026, 11, 1));
    f.dtpFim->setDate(QDate(2026, 11, 30));
    f.btPesquisarClick();
    EXPECT_EQ(f.lblTotalVendido->text(), QStringLiteral("R$ 65,00"));
    EXPECT_EQ(f.lblQtdePedidos->text(), QStringLiteral("7"));
    EXPECT_EQ(f.lblTicketMedio->text(), QStringLiteral("R$ 9,29"));
    EXPECT_EQ(f.lblUsuariosSelecionados->text(), QStringLiteral("3"));
    EXPECT_EQ(f.Serie(QStringLiteral("DBChartQtdePedidos")),
              (QStringList{QStringLiteral("ANA = 4.00"), QStringLiteral("BETO = 2.00"), QStringLiteral("CAIO = 1.00")}));
    // A count is read in whole ticks from 0: 0, 1, 2, 3, 4 for at most 4 orders.
    {
        const QList<QAbstractAxis*> eixos = f.graficos.value(QStringLiteral("DBChartQtdePedidos"))->chart()->axes(Qt::Vertical);
        ASSERT_EQ(eixos.size(), 1);
        const auto* y = qobject_cast<QValueAxis*>(eixos[0]);
        ASSERT_NE(y, nullptr);
        EXPECT_EQ(y->labelFormat(), QStringLiteral("%d"));
        EXPECT_EQ(y->tickType(), QValueAxis::TicksDynamic);
        EXPECT_DOUBLE_EQ(y->tickInterval(), 1);
        EXPECT_DOUBLE_EQ(y->min(), 0);
        EXPECT_DOUBLE_EQ(y->max(), 4);
    }
    EXPECT_EQ(f.Serie(QStringLiteral("DBChartTotalVendido")).value(1), QStringLiteral("BETO - R$ 40,00 = 40.00"));
    EXPECT_EQ(f.Serie(QStringLiteral("DBChartTicketMedio")).value(0), QStringLiteral("ANA - R$ 3,75 = 3.75"));

    // The individual panel: the "(TODOS)" row only asks for a user; ANA's products and charts.
    f.Label7Click();
    EXPECT_TRUE(f.pnlAnaliseIndividual->isVisible());
    f.ProcessarDadosIndividualmente(0);
    EXPECT_EQ(f.lblItensUsuario->text(), QStringLiteral("Selecione um Usuário"));
    f.ProcessarDadosIndividualmente(1);
    EXPECT_EQ(f.lblItensUsuario->text(), QStringLiteral("Itens vendidos por: ANA"));
    EXPECT_EQ(f.grdProdutos->topLevelItemCount(), 2);
    EXPECT_EQ(f.Serie(QStringLiteral("DBChartFinalizadoCancelado")),
              (QStringList{QStringLiteral("FINALIZADO - 4 = 4.00"), QStringLiteral("CANCELADO - 1 = 1.00")}));
    EXPECT_FALSE(f.graficos.value(QStringLiteral("DBChartHistorico"))->isVisibleTo(&f));
    f.lblHistorico->click();
    EXPECT_TRUE(f.graficos.value(QStringLiteral("DBChartHistorico"))->isVisibleTo(&f));
    f.ExpandirRecolher();
    EXPECT_TRUE(f.grdProdutos->topLevelItem(0)->isExpanded());

    // A chart over the whole form and back; its picture printed through the preview.
    f.ExpandirGrafico(QStringLiteral("DBChartTotalVendido"));
    QWidget* c = f.CaixaGrafico(QStringLiteral("DBChartTotalVendido"));
    EXPECT_EQ(c->parentWidget(), f.pnPrincipal);
    EXPECT_EQ(c->size(), f.pnPrincipal->size());
    f.ExpandirGrafico(QStringLiteral("DBChartTotalVendido"));
    EXPECT_NE(c->parentWidget(), f.pnPrincipal);
    QString impresso;
    TSaidasGrade::SetSaida([&](const Relatorio::TRelatorio& r, QWidget*) {
        const QString pdf = QStringLiteral(ZUNFO_TEST_OUTPUT_DIR "/ranking_grafico.pdf");
        QDir().mkpath(QStringLiteral(ZUNFO_TEST_OUTPUT_DIR));
        r.ExportarPdf(pdf);
        impresso = textoPdf(pdf);
    });
    f.ImprimirGrafico(QStringLiteral("DBChartTotalVendido"));
    EXPECT_TRUE(impresso.contains(QStringLiteral("Total Vendido por Usuário")));

    QTemporaryDir dir;
    const QString xls = dir.filePath(QStringLiteral("VENDAS_USUARIO.xls"));
    TSaidasGrade::SetEscolhaArquivo([&](QWidget*) { return xls; });
    dialogs.Answer(Dialog::Sistema::mrYes);
    f.Exportar();
    const QStringList linhas = celulasXls(xls);
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("PIZZA|"))) << linhas[1].toStdString();
    EXPECT_EQ(linhas[1].split(QLatin1Char('|')).value(2), QStringLiteral("10.0"));
}

}  // namespace
}  // namespace zunfo::test
