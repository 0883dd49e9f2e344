// The customer analysis and the prize draw over the month of sales: the history with its days,
// origin, channel and literal name search, one customer's orders, lines, products, payments,
// weekdays and deliveries, each against the test's own SQL; the draw's tickets, its uniform
// pick, the phone hidden, the animation on the clock and the screens.
#include "ExtrasGraficos.h"
#include "RelatoriosBanco.h"

#include "core/Dialog.Sistema.h"
#include "core/uConfigIni.h"
#include "core/uSessao.h"
#include "reports/forms/uAnaliseClienteForms.h"
#include "reports/forms/uGraficosVendasForms.h"
#include "reports/forms/uRelatoriosGradeForms.h"
#include "reports/uAnaliseCliente.h"
#include "reports/uSorteio.h"
#include "support/FakeClock.h"
#include "support/ScriptedResponder.h"
#include "support/TestHome.h"
#include "ui/ModalDriver.h"
#include "ui/uGrade.h"
#include "ui/uQueryTela.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtCharts/QChartView>

using namespace zunfo;
using namespace zunfo::reports;

namespace zunfo::test {

namespace {

// Compares the customer analysis and the prize draw with statements written independently in the
// tests, over the month of sales plus the rows of SemeiaExtrasGraficos. filtro() builds the inputs
// with a fixed "now", the query under test fills a TQueryTela or a list of chart points, and the
// helpers turn both sides into text of the same form. The screen tests then follow whole sessions,
// where each step works on the rows left by the one before. Time comes from a FakeClock and
// dialogs are answered by the scripted responder, so no test waits for a user.
class AnaliseCliente : public RelatoriosGraficos {
protected:
    void TearDown() override {
        // The form class keeps a pointer to a generator that lives on a test's stack. Clearing it
        // here also covers a test that an ASSERT ended early.
        TfrmSorteio::SetGerador(nullptr);
        RelatoriosGraficos::TearDown();
    }
    // The defaults mean no limit of days, every origin, deliveries only and any name. The fixed
    // "now" makes the limits exact: 30 days before noon on 12 June is noon on 13 May.
    static TFiltroAnaliseCliente filtro(int dias = -1, const char* origem = "TODAS", bool todos = false, const char* nome = "") {
        TFiltroAnaliseCliente f;
        f.dias = dias;
        f.origem = QString::fromLatin1(origem);
        f.todosCanais = todos;
        f.nome = QString::fromUtf8(nome);
        f.agora = QDateTime(QDate(2026, 6, 12), QTime(12, 0));
        return f;
    }
    // A value as both sides compare it: numbers with two decimals, anything else as text.
    static QString celula(const QVariant& v) {
        // Text that looks like a number is formatted too, so a phone becomes "11987654321.00".
        // That is harmless as long as both sides of a comparison pass through here. A null gives
        // an empty string.
        bool numero = false;
        const double d = v.toString().toDouble(&numero);
        return numero ? QString::number(d, 'f', 2) : v.toString();
    }
    // Rows of a screen query, the fields joined by "|".
    static QStringList linhasQuery(ui::TQueryTela& q, const QStringList& campos) {
        // Fields are looked up by name, so the column order of the screen's query doesn't matter.
        // The test's own SQL must list its columns in the order of campos. The row order is kept,
        // so comparing the lists also checks the sorting.
        QStringList r;
        for (const TRecord& l : q.Rows()) {
            QStringList c;
            for (const QString& n : campos) c << celula(l.value(q.IndiceCampo(n)));
            r << c.join(QLatin1Char('|'));
        }
        return r;
    }
    // Takes the columns by position and formats them with the same celula(), which makes the
    // result directly comparable with linhasQuery().
    static QStringList linhasSql(const QString& sql) {
        QStringList r;
        for (const QSqlRecord& l : linhas(sql)) {
            QStringList c;
            for (int i = 0; i < l.count(); ++i) c << celula(l.value(i));
            r << c.join(QLatin1Char('|'));
        }
        return r;
    }
    // Joins the points in their order, so a difference in sorting fails as well as one in code,
    // label or value.
    static QString pontos(const QList<TPontoGrafico>& p) {
        QStringList t;
        for (const TPontoGrafico& x : p) t << QStringLiteral("%1|%2|%3").arg(x.codigo, x.rotulo).arg(x.valor, 0, 'f', 4);
        return t.join(QLatin1Char('\n'));
    }
};

// ---------------------------------------------------------------- history

TEST_F(AnaliseCliente, HistoryMatchesItsStatementForDaysOriginChannelAndName) {
    // Each case pairs the inputs with the SQL they should amount to. The limit of days is a HAVING
    // on the customer's last order, not a WHERE on the sales: a customer with one recent order
    // drops out altogether, instead of staying with just the older ones. The names "0%" and "_"
    // are matched with position(), which knows no wildcards.
    struct Caso {
        int dias;
        const char* origem;
        bool todos;
        const char* nome;
        const char* condicao;  // the test's own filter on the sales
        const char* having;
    } casos[] = {
        {-1, "TODAS", false, "", " and v.ven_024 = 'D'", ""},
        {0, "TODAS", false, "", " and v.ven_024 = 'D'", " having max(v.ven_004) <= timestamp '2026-06-12 12:00'"},
        {30, "TODAS", false, "", " and v.ven_024 = 'D'", " having max(v.ven_004) <= timestamp '2026-06-12 12:00' - interval '30 days'"},
        {-1, "ZUNFO", false, "", " and v.ven_024 = 'D' and v.integracao is null", ""},
        {-1, "IFOOD", false, "", " and v.ven_024 = 'D' and v.integracao = 'IFOOD'", ""},
        {-1, "TODAS", true, "", "", ""},
        {-1, "TODAS", true, "silva", " and upper(k.cli_002) like '%SILVA%'", ""},
        {-1, "TODAS", false, "0%", " and position('0%' in k.cli_002) > 0 and v.ven_024 = 'D'", ""},
        {-1, "TODAS", true, "_", " and position('_' in k.cli_002) > 0", ""},
    };
    for (const Caso& c : casos) {
        ui::TQueryTela q;
        TAnaliseCliente::AbreHistorico(q, filtro(c.dias, c.origem, c.todos, c.nome));
        // Total and average leave the delivery fee out: sale 1601, with 69.00 and a fee of 5.00,
        // counts as 64.00. Customers come by falling total, then by name.
        const QString esperado =
            QStringLiteral("select k.cli_002, k.cli_012, concat(k.cep_004, ', ', k.cli_008, ' - ', k.cep_003), count(*), "
                           "sum(v.ven_009 - v.ven_008), round(sum(v.ven_009 - v.ven_008) / count(*), 2), "
                           "date(max(v.ven_004)) from venda v join clientes k on k.cli_001 = v.cli_001 and k.emp_001 = 1 "
                           "where v.emp_001 = 1 and v.sit_001 = 1 and k.cli_002 <> ''%1 group by k.cli_001, k.cli_002, "
                           "k.cli_012, k.cep_004, k.cli_008, k.cep_003%2 order by 5 desc, 1")
                .arg(QString::fromUtf8(c.condicao), QString::fromLatin1(c.having));
        const QStringList campos = {QStringLiteral("nome"), QStringLiteral("fone"), QStringLiteral("endereco"),
                                    QStringLiteral("qtde"), QStringLiteral("total"), QStringLiteral("ticket_medio"),
                                    QStringLiteral("ultimo_pedido")};
        const QStringList obtido = linhasQuery(q, campos);
        EXPECT_EQ(obtido, linhasSql(esperado)) << c.dias << " " << c.origem << " " << c.nome;
        // Two empty lists would be equal, so each case must also find at least one customer.
        EXPECT_FALSE(obtido.isEmpty()) << c.dias << " " << c.origem << " " << c.nome;
    }
    // Days 30 on the 12th of June: only PEDRO's last order (12 May) is old enough.
    ui::TQueryTela q;
    TAnaliseCliente::AbreHistorico(q, filtro(30));
    EXPECT_EQ(linhasQuery(q, {QStringLiteral("nome")}), (QStringList{QStringLiteral("PEDRO ALVES")}));
    // "_" and "%" match themselves; the customer without a name never appears.
    TAnaliseCliente::AbreHistorico(q, filtro(-1, "TODAS", false, "_"));
    EXPECT_EQ(linhasQuery(q, {QStringLiteral("nome")}), (QStringList{QStringLiteral("BAR 100% _VIP")}));
    // The backslash has to be escaped like the wildcards. Otherwise a name ending in one would
    // escape the closing "%" and turn it into a literal character.
    EXPECT_EQ(TAnaliseCliente::PadraoNome(QStringLiteral("a%b_c\\")), QStringLiteral("%a\\%b\\_c\\\\%"));
    TAnaliseCliente::AbreHistorico(q, filtro(-1, "TODAS", true));
    EXPECT_FALSE(linhasQuery(q, {QStringLiteral("nome")}).contains(QString()));
    // Customer 6 exists and has order 1604, so its absence above comes from the filter and not
    // from missing data.
    EXPECT_EQ(int(somaSql("select count(*) from clientes where cli_002 = '' and cli_001 = 6")), 1);
}

// Runs the six combinations of channel box and origin for customer 2. The origin applies to all
// five queries, the channel box only to orders and weekdays.
TEST_F(AnaliseCliente, DetailsOfOneCustomerFollowTheirChannelAndOriginRules) {
    const QString origemZunfo = QStringLiteral(" and v.integracao is null");
    for (bool todos : {false, true}) {
        for (const char* origem : {"TODAS", "ZUNFO", "TAVLIO"}) {
            const TFiltroAnaliseCliente f = filtro(-1, origem, todos);
            // Sales of the house's own origin have a null integracao, so the filter needs "is
            // null"; comparing with 'ZUNFO' would find none. The order list shows that null as
            // "ZUNFO", hence the coalesce below.
            const QString o = QString::fromLatin1(origem) == QLatin1String("TODAS")   ? QString()
                              : QString::fromLatin1(origem) == QLatin1String("ZUNFO") ? origemZunfo
                                                                                      : QStringLiteral(" and v.integracao = 'TAVLIO'");
            const QString canal = todos ? QString() : QStringLiteral(" and v.ven_024 = 'D'");
            const QString vendas = QStringLiteral(" from venda v where v.cli_001 = 2 and v.emp_001 = 1 and v.sit_001 = 1");
            ui::TQueryTela q;
            TAnaliseCliente::AbrePedidos(q, f, 2);
            EXPECT_EQ(linhasQuery(q, {QStringLiteral("venda"), QStringLiteral("total"), QStringLiteral("integracao")}),
                      linhasSql(QStringLiteral("select v.ven_001, v.ven_009, coalesce(v.integracao, 'ZUNFO')") + vendas + canal +
                                o + QStringLiteral(" order by v.ven_004 desc")))
                << todos << origem;
            // Weekdays count the fee in.
            TAnaliseCliente::AbreDiasSemana(q, f, 2);
            // The name comes from isodow, where Sunday is 7, but ties in the count are sorted by
            // dow, where Sunday is 0. Days with equal counts therefore run from Sunday to
            // Saturday.
            EXPECT_EQ(linhasQuery(q, {QStringLiteral("dia"), QStringLiteral("qtdevenda"), QStringLiteral("total"),
                                      QStringLiteral("ticket_medio")}),
                      linhasSql(QStringLiteral("select case extract(isodow from v.ven_004) when 7 then 'DOMINGO' when 1 then "
                                               "'SEGUNDA' when 2 then 'TERÇA' when 3 then 'QUARTA' when 4 then 'QUINTA' when 5 "
                                               "then 'SEXTA' else 'SÁBADO' end, count(*), sum(v.ven_009), avg(v.ven_009)") +
                                vendas + canal + o +
                                QStringLiteral(" group by 1, extract(dow from v.ven_004) order by 2 desc, extract(dow from v.ven_004)")))
                << todos << origem;
            // Products and payments ignore the channel box; deliveries look at deliveries only.
            EXPECT_EQ(pontos(TAnaliseCliente::Produtos(f, 2)),
                      pontos([&] {
                          QList<TPontoGrafico> r;
                          // Adds up quantities of active lines and cuts the name to 20 characters.
                          // Table sale 1600 is included even with the channel box off, which is
                          // where MASSA PRONTA comes from.
                          for (const QSqlRecord& l : linhas(QStringLiteral("select m.mat_004, substr(m.mat_003, 1, 20), "
                                                                           "sum(i.ite_002) from venda v join vendaitem i on "
                                                                           "i.ven_001 = v.ven_001 and i.emp_001 = 1 join "
                                                                           "materiais m on m.mat_001 = i.mat_001 and m.emp_001 = 1 "
                                                                           "where v.cli_001 = 2 and v.emp_001 = 1 and v.sit_001 = 1 "
                                                                           "and i.sit_001 = 4") +
                                                            o + QStringLiteral(" group by 1, 2 order by 3 desc, 1")))
                              r << TPontoGrafico{l.value(0).toString(), l.value(1).toString(), l.value(2).toDouble()};
                          return r;
                      }()))
                << todos << origem;
            EXPECT_EQ(pontos(TAnaliseCliente::FormasPagamento(f, 2)),
                      pontos([&] {
                          QList<TPontoGrafico> r;
                          // Sums the sale receipts by payment form whatever the register. Sale
                          // 1601 was paid with 34.50 in register 3 and 34.50 in register 4, under
                          // two forms, and both halves must appear. The smallest sum comes first.
                          for (const QSqlRecord& l : linhas(QStringLiteral("select '', p.for_002, sum(ci.valor) from caixaitem ci "
                                                                           "join venda v on v.ven_001 = ci.id_venda and v.emp_001 = 1 "
                                                                           "join formapgto p on p.for_001 = ci.id_formapgto and "
                                                                           "p.emp_001 = 1 where ci.id_empresa = 1 and "
                                                                           "ci.classificacao = 'V' and v.cli_001 = 2 and v.sit_001 = 1") +
                                                            o + QStringLiteral(" group by 2 order by 3, 2")))
                              r << TPontoGrafico{QString(), l.value(1).toString(), l.value(2).toDouble()};
                          return r;
                      }()))
                << todos << origem;
            EXPECT_EQ(pontos(TAnaliseCliente::EntregaRetirada(f, 2)),
                      pontos([&] {
                          QList<TPontoGrafico> r;
                          // The fee flag decides: 1601 counts as ENTREGA and 1602 as RETIRADA. The
                          // channel is fixed to 'D' here, so the answer is the same for both
                          // states of the box.
                          for (const QSqlRecord& l : linhas(QStringLiteral("select case when v.b_taxa_entrega then 'ENTREGA' else "
                                                                           "'RETIRADA' end, count(*)") +
                                                            vendas + QStringLiteral(" and v.ven_024 = 'D'") + o +
                                                            QStringLiteral(" group by 1 order by 1")))
                              r << TPontoGrafico{QString(), l.value(0).toString(), l.value(1).toDouble()};
                          return r;
                      }()))
                << todos << origem;
        }
    }
    // The lines of an order in line order, active ones only.
    ui::TQueryTela q;
    TAnaliseCliente::AbreItens(q, 1601, 1);
    // Two pizzas at 30 make 60.00 and one can makes 4.00. The fee of 5.00 belongs to the sale and
    // is not a line.
    EXPECT_EQ(linhasQuery(q, {QStringLiteral("produto"), QStringLiteral("ite_002"), QStringLiteral("ite_005")}),
              (QStringList{QStringLiteral("PIZZA CALABRESA|2.00|60.00"), QStringLiteral("LATA AVULSA|1.00|4.00")}));
}

// One session on the screen: search, choose a customer, choose an order, export, search again,
// search without a result. Each stage uses the rows loaded by the one before, so the blocks can't
// be reordered.
TEST_F(AnaliseCliente, ScreenLoadsHistoryThenDetailsWithTheInputsOfTheClickAndExports) {
    FakeClock relogio(QDateTime(QDate(2026, 6, 12), QTime(12, 0)));
    TfrmAnaliseCliente f(nullptr);
    f.show();
    EXPECT_EQ(f.cbOrigem->currentText(), QStringLiteral("TODAS"));
    EXPECT_EQ(f.edtDias->value(), -1);
    EXPECT_FALSE(f.qrHistorico->Active());  // nothing at show
    EXPECT_TRUE(f.btnExportar->isVisible());
    f.AdvGlowButton1->click();
    // A fatal check, because the steps below read rows by index and would say little on an empty
    // list.
    ASSERT_GT(f.qrHistorico->RecordCount(), 2);
    EXPECT_EQ(f.cxGrid1->View()->TextoVazio(), QStringLiteral("Não existem registros"));
    // The footer is compared with sums over all sales of the filter, again without the fee.
    const double total = somaSql("select sum(v.ven_009 - v.ven_008) from venda v join clientes k on k.cli_001 = v.cli_001 "
                                 "and k.emp_001 = 1 where v.emp_001 = 1 and v.sit_001 = 1 and v.ven_024 = 'D' and k.cli_002 <> ''");
    const double pedidos = somaSql("select count(*) from venda v join clientes k on k.cli_001 = v.cli_001 and k.emp_001 = 1 "
                                   "where v.emp_001 = 1 and v.sit_001 = 1 and v.ven_024 = 'D' and k.cli_002 <> ''");
    EXPECT_EQ(f.lblRodapeHistorico->text(),
              QStringLiteral("Pedidos: %1    Total: %2").arg(Relatorio::Formatar(pedidos, QStringLiteral("00")), valor(total)));
    // The first row is the top spender; its cards and details.
    const QString nome = f.cxGrid1->Modelo()->ValorCampo(0, QStringLiteral("nome")).toString();
    // The customer is taken from the grid and not written into the test, since the first row
    // depends on the totals of the seeded sales.
    const int id = f.cxGrid1->Modelo()->ValorCampo(0, QStringLiteral("id")).toInt();
    // The channel box changed after the history: the details take it, the history does not.
    f.ckbTodosCanais->setChecked(true);
    // doFiltrarVenda() works on the focused row, so the focus has to be set first.
    f.cxGrid1->FocaLinha(0);
    f.doFiltrarVenda();
    EXPECT_EQ(f.lblCliente->text(), nome);
    EXPECT_EQ(f.lblTotal->text(),
              QStringLiteral("R$ ") + valor(f.cxGrid1->Modelo()->ValorCampo(0, QStringLiteral("total")).toDouble()));
    EXPECT_EQ(f.cxGridPedidos->rowCount(),
              int(somaSql(QStringLiteral("select count(*) from venda where cli_001 = %1 and emp_001 = 1 and sit_001 = 1").arg(id))));
    // The history counted deliveries only, while the orders are now read for all channels. This
    // holds as long as the top customer also has a sale outside delivery.
    EXPECT_GT(f.cxGridPedidos->rowCount(), f.cxGrid1->Modelo()->ValorCampo(0, QStringLiteral("qtde")).toInt());
    EXPECT_FALSE(f.cxGridPedidos->item(0, 0)->icon().isNull());
    // The latest order's lines are shown; clicking another order shows its own.
    EXPECT_EQ(f.cxGridItens->rowCount(),
              int(somaSql(QStringLiteral("select count(*) from vendaitem where ven_001 = %1 and emp_001 = 1 and sit_001 = 4")
                              .arg(f.Pedidos().value(0)))));
    f.cxGridPedidos->setCurrentCell(1, 0);
    f.doFiltarItens();
    EXPECT_EQ(f.cxGridItens->rowCount(),
              int(somaSql(QStringLiteral("select count(*) from vendaitem where ven_001 = %1 and emp_001 = 1 and sit_001 = 4")
                              .arg(f.Pedidos().value(1)))));
    // Both sides use the inputs as they are now, including the channel box changed after the
    // search.
    EXPECT_EQ(PontosDoGrafico(f.chtEntregaRetirada), TAnaliseCliente::EntregaRetirada(f.Filtro(), id));
    EXPECT_FALSE(PontosDoGrafico(f.chtDiaSemana).isEmpty());
    EXPECT_EQ(f.cxGridDiaSemana->rowCount(), PontosDoGrafico(f.chtDiaSemana).size());

    // The export button only on the first tab; the export after the confirmation.
    f.pgc->setCurrentIndex(1);
    EXPECT_FALSE(f.btnExportar->isVisible());
    f.pgc->setCurrentIndex(0);
    EXPECT_TRUE(f.btnExportar->isVisible());
    QTemporaryDir dir;
    const QString xls = dir.filePath(QStringLiteral("clientes.xls"));
    // Replaces the file dialog. The callback is shared by the report screens and refers to a local
    // path; the base TearDown removes it.
    TSaidasGrade::SetEscolhaArquivo([&](QWidget*) { return xls; });
    dialogs.Clear();
    // Queued before the call, because btnExportarClick() asks its question modally and returns
    // only after the answer.
    dialogs.Answer(Dialog::Sistema::mrYes);
    f.btnExportarClick();
    // At least the question and the success notice. Being fatal, it also protects the access to
    // the first entry below.
    ASSERT_GE(dialogs.Modal().size(), 2);
    EXPECT_EQ(dialogs.Modal()[0].title, QStringLiteral("CONFIRMAÇÃO"));
    EXPECT_EQ(dialogs.Modal()[0].text, QStringLiteral("Deseja exportar os dados para o formato Excel ?"));
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Exportado com sucesso !"));
    const QStringList celulas = celulasXls(xls);
    // The sheet has one heading row above the data, so the first customer is at index 1.
    ASSERT_EQ(celulas.size(), f.qrHistorico->RecordCount() + 1);
    // The "|" after the name makes the whole cell match, so a longer name with the same beginning
    // would fail.
    EXPECT_TRUE(celulas[1].startsWith(nome + QLatin1Char('|'))) << celulas[1].toStdString();

    // "Pesquisar" again clears the details and returns to the first tab.
    f.pgc->setCurrentIndex(1);
    f.AdvGlowButton1->click();
    EXPECT_EQ(f.pgc->currentIndex(), 0);
    EXPECT_EQ(f.cxGridPedidos->rowCount(), 0);
    EXPECT_TRUE(f.lblCliente->text().isEmpty());
    // Nothing found: no export question.
    f.edtNome->setText(QStringLiteral("NINGUÉM COM ESTE NOME"));
    f.AdvGlowButton1->click();
    EXPECT_EQ(f.qrHistorico->RecordCount(), 0);
    dialogs.Clear();
    f.btnExportarClick();
    EXPECT_TRUE(dialogs.Modal().isEmpty());
}

// ---------------------------------------------------------------- draw

TEST_F(AnaliseCliente, DrawTicketsFollowTheRulesOneTicketPerQualifyingOrder) {
    // Delivery 0 takes Tavlio orders, 1 those without an integration and 2 both. Pedido 0 takes
    // all, 1 those without the delivery fee and 2 those with it. The minimum is inclusive and
    // compared with the full value: order 1602, at exactly 40.00, still takes part at a minimum of
    // 40.
    struct Caso {
        double minimo;
        int delivery, pedido;
        const char* condicao;
    } casos[] = {{0, 0, 0, " and v.integracao = 'TAVLIO'"},
                 {0, 1, 0, " and v.integracao is null"},
                 {0, 2, 0, ""},
                 {40, 2, 0, " and v.ven_009 >= 40"},
                 {0, 2, 1, " and not v.b_taxa_entrega"},
                 {0, 2, 2, " and v.b_taxa_entrega"},
                 {0, 1, 2, " and v.integracao is null and v.b_taxa_entrega"}};
    for (const Caso& c : casos) {
        TRegrasSorteio r;
        r.minimo = c.minimo;
        r.inicio = QDate(2026, 5, 1);
        r.fim = QDate(2026, 5, 31);
        r.tipoDelivery = c.delivery;
        r.tipoPedido = c.pedido;
        ui::TQueryTela q;
        TSorteio::AbreConcorrentes(q, r);
        QStringList obtido = linhasQuery(q, {QStringLiteral("ven_001"), QStringLiteral("cli_002")});
        // Both lists are sorted because the order of the tickets is not part of the rule, only
        // which orders hold one.
        obtido.sort();
        // The last day counts in full: an end of 31 May becomes "before 1 June", so an order on
        // the evening of the 31st still qualifies.
        QStringList esperado = linhasSql(QStringLiteral("select v.ven_001, k.cli_002 from venda v join clientes k on k.cli_001 = "
                                                        "v.cli_001 and k.emp_001 = 1 where v.emp_001 = 1 and v.ven_024 = 'D' and "
                                                        "v.sit_001 = 1 and v.ven_004 >= '2026-05-01' and v.ven_004 < '2026-06-01'") +
                                         QString::fromLatin1(c.condicao));
        esperado.sort();
        EXPECT_EQ(obtido, esperado) << c.delivery << " " << c.pedido << " " << c.minimo;
        EXPECT_FALSE(obtido.isEmpty());
    }
    // JOÃO's three Tavlio orders are three tickets.
    TRegrasSorteio r;
    r.inicio = QDate(2026, 5, 1);
    r.fim = QDate(2026, 5, 31);
    ui::TQueryTela q;
    TSorteio::AbreConcorrentes(q, r);
    // The delivery and order types are left at their defaults here. A customer is listed once per
    // order, so ordering more often raises the chance of winning.
    EXPECT_EQ(linhasQuery(q, {QStringLiteral("cli_002")}).count(QStringLiteral("JOÃO DA SILVA")), 3);
    // An end before the start finds nothing.
    r.inicio = QDate(2026, 5, 31);
    r.fim = QDate(2026, 5, 1);
    TSorteio::AbreConcorrentes(q, r);
    EXPECT_TRUE(q.IsEmpty());
}

TEST_F(AnaliseCliente, DrawPicksEveryTicketEquallyAndHidesThePhone) {
    // 10,000 draws among five tickets with a seeded generator: the chi-square of the counts
    // stays under 18.47 (four degrees of freedom, 0.1 %).
    QRandomGenerator g(20261220);
    int contagem[5] = {};
    for (int i = 0; i < 10000; ++i) {
        const int k = TSorteio::Sorteia(5, g);
        // These two are fatal because k indexes the array just below; a value outside 0 to 4 would
        // write past its bounds.
        ASSERT_GE(k, 0);
        ASSERT_LT(k, 5);
        ++contagem[k];
    }
    double qui = 0;
    // 10,000 draws over five tickets should give 2,000 each. A ticket drawn 2,100 times adds 100 x
    // 100 / 2,000 = 5 to the sum. The seed is fixed, so the result is the same on every run and
    // can't fail by chance.
    for (int c : contagem) qui += (c - 2000.0) * (c - 2000.0) / 2000.0;
    EXPECT_LT(qui, 18.47);
    // With no tickets the answer is -1, which a caller must test before using it as an index.
    EXPECT_EQ(TSorteio::Sorteia(0, g), -1);

    struct Caso {
        const char* fone;
        const char* oculto;
    } casos[] = {{"11987654321", "1198765XXXX"}, {"12345", "12345XXXX"}, {"", "XXXX"}, {"1234567", "1234567XXXX"}};
    // The first seven characters stay and "XXXX" replaces whatever follows: the eleven digits of a
    // mobile number lose their last four. With seven or fewer nothing is cut and "XXXX" is just
    // appended.
    for (const Caso& c : casos) EXPECT_EQ(TSorteio::FoneOculto(QString::fromLatin1(c.fone)), QString::fromLatin1(c.oculto));

    TGanhador w;
    w.data = QDate(2026, 5, 22);
    w.venda = 1602;
    w.valor = 1234.5;
    w.cliente = 2;
    w.nome = QStringLiteral("JOÃO DA SILVA");
    w.fone = QStringLiteral("11987654321");
    w.rua = QStringLiteral("RUA DAS FLORES");
    w.numero = QStringLiteral("100");
    w.bairro = QStringLiteral("CENTRO");
    // This is the text for the announcement, with the phone masked. DadosGanhador() below is the
    // full record for the staff, with the whole phone and the street address.
    EXPECT_EQ(TSorteio::TextoGanhador(w),
              QStringLiteral("DATA DO PEDIDO: 22/05/2026\nNOME: JOÃO DA SILVA\nTELEFONE: 1198765XXXX"));
    // The same line of 49 dashes fills both %1 markers, since arg() replaces every occurrence of
    // the lowest marker.
    const QString linha(49, QLatin1Char('-'));
    EXPECT_EQ(TSorteio::DadosGanhador(w),
              QStringLiteral("INFORMAÇÕES DO GANHADOR\n%1\nPEDIDO: 1602\nDATA DO PEDIDO: 22/05/2026\nVALOR DO PEDIDO: R$ 1.234,50\n%1\n"
                             "CÓDIGO: 2\nNOME: JOÃO DA SILVA\nTELEFONE: 11987654321\nRUA: RUA DAS FLORES\nNÚMERO: 100\n"
                             "BAIRRO: CENTRO")
                  .arg(linha));
}

TEST_F(AnaliseCliente, DrawScreenAnimatesOnTheClockThenAnnouncesTheOnlyContestant) {
    TestHome home;
    // Written before the form is built, because the label is expected to show the address as soon
    // as the form appears.
    TConfigIni::GravaString(QStringLiteral("TAVLIO"), QStringLiteral("URL_ESTABELECIMENTO"), QStringLiteral("https://loja.exemplo/pizza"));
    FakeClock relogio;
    QRandomGenerator g(7);
    // Makes the draw repeatable. The days drawn from below leave a single contestant, so the
    // winner doesn't depend on the seed anyway.
    TfrmSorteio::SetGerador(&g);
    TfrmSorteio f(nullptr);
    f.show();
    EXPECT_EQ(f.lblEnderecoTavlio->text(), QStringLiteral("https://loja.exemplo/pizza"));
    EXPECT_EQ(f.pgc->currentIndex(), 0);
    EXPECT_EQ(f.dtInicial->date(), QDate::currentDate().addDays(-7));
    EXPECT_EQ(f.rgTipoDelivery->checkedId(), 0);
    EXPECT_EQ(f.rgTipoPedido->checkedId(), 0);

    // An end before the start: the notice, no draw, an empty winner's text.
    f.dtInicial->setDate(QDate(2026, 5, 31));
    f.dtFinal->setDate(QDate(2026, 5, 1));
    dialogs.Clear();
    f.btnSortear->click();
    EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("AVISO"));
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Não existem registros com os filtros selecionados !"));
    // The draw stops at the empty list: the animation never starts, so there is no state to undo.
    EXPECT_FALSE(f.Sorteando());
    EXPECT_TRUE(f.mmGanhador->toPlainText().isEmpty());

    // Tavlio on the 22nd: 1602 only. 101 steps of 25 ms on the clock, the window free between.
    f.dtInicial->setDate(QDate(2026, 5, 22));
    f.dtFinal->setDate(QDate(2026, 5, 22));
    f.btPesquisar->click();
    EXPECT_EQ(f.qrClientes->RecordCount(), 1);
    EXPECT_EQ(f.cxGrid1->TextoRodape(), QStringLiteral("1"));
    dialogs.Clear();
    f.btnSortear->click();
    EXPECT_TRUE(f.Sorteando());
    EXPECT_EQ(f.btnSortear->text(), QStringLiteral("SORTEANDO ..."));
    EXPECT_TRUE(f.pbAnimacao->isVisible());
    f.PassoAnimacao();  // no time has passed: no step
    EXPECT_EQ(f.Passos(), 0);
    // Goes up to one step short of the end. Each 25 ms on the clock allows exactly one step, and
    // the draw must still be running after every one of them. The event loop doesn't run in this
    // loop, so the form's own timer adds no steps.
    for (int i = 1; i < TSorteio::kPassosAnimacao; ++i) {
        relogio.Advance(25);
        f.PassoAnimacao();
        ASSERT_EQ(f.Passos(), i);
        ASSERT_TRUE(f.Sorteando());
    }
    // The winner is not announced before the last step.
    EXPECT_TRUE(dialogs.Modal().isEmpty());
    relogio.Advance(25);
    // Step 101, after 101 x 25 = 2,525 ms, ends the animation and opens the modal announcement
    // inside this call; the scripted responder closes it.
    f.PassoAnimacao();
    EXPECT_FALSE(f.Sorteando());
    EXPECT_EQ(f.Passos(), 101);
    EXPECT_EQ(f.btnSortear->text(), QStringLiteral("SORTEAR AGORA"));
    EXPECT_FALSE(f.pbAnimacao->isVisible());
    EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("GANHADOR !!!"));
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("DATA DO PEDIDO: 22/05/2026\nNOME: JOÃO DA SILVA\nTELEFONE: 1198765XXXX"));
    EXPECT_EQ(f.Ganhador().venda, 1602);
    EXPECT_TRUE(f.mmGanhador->toPlainText().startsWith(QStringLiteral("INFORMAÇÕES DO GANHADOR\n")));
    EXPECT_TRUE(f.mmGanhador->toPlainText().contains(QStringLiteral("PEDIDO: 1602")));

    // The timer drives the steps itself: the event loop runs while the clock moves.
    dialogs.Clear();
    f.btnSortear->click();
    ASSERT_TRUE(f.Sorteando());
    // The fake clock has to be moved by hand, while qWait() lets the real timer fire. The limit of
    // 200 turns leaves room beyond the 101 steps and keeps the test from hanging if the timer
    // doesn't run.
    for (int i = 0; i < 200 && f.Sorteando(); ++i) {
        relogio.Advance(25);
        QTest::qWait(6);
    }
    EXPECT_FALSE(f.Sorteando());
    EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("GANHADOR !!!"));

    // A short phone is shown whole before "XXXX": ANA's Tavlio order of the 5th.
    f.dtInicial->setDate(QDate(2026, 5, 5));
    f.dtFinal->setDate(QDate(2026, 5, 5));
    dialogs.Clear();
    // "Pesquisar" isn't clicked after the dates change, yet the winner comes from the new day: the
    // draw reads its contestants itself.
    f.btnSortear->click();
    // All the time passes at once. A single call catches up on the 101 steps, so the steps follow
    // the time elapsed and not the number of timer calls; a delayed timer doesn't make the
    // animation longer.
    relogio.Advance(25 * 101);
    f.PassoAnimacao();
    EXPECT_TRUE(dialogs.LastText().endsWith(QStringLiteral("TELEFONE: 12345XXXX"))) << dialogs.LastText().toStdString();
}

}  // namespace
}  // namespace zunfo::test
