// The report list opens on the row the ribbon names, among the active rows by group and name.
#include "core/uMainDatabase.h"
#include "reports/uRelatorioVendas.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::reports;
using test::TestDatabase;

// The rows are inserted out of order so that the sort has to do the work: by group and then name
// the four active ones come out as 4 (ESTOQUE), 9 (FISCAL), 3 and 1 (both VENDAS, PRODUTOS before
// RESUMO).
TEST(RelatorioVendas, ListsActiveRowsByGroupAndNameAndPositionsOnTheCode) {
    ZUNFO_REQUIRE_DB();
    TestDatabase::Connection();
    SetMainDatabaseName(QStringLiteral("zunfo_test"));
    TestDatabase::Truncate({QStringLiteral("relatorios")});
    TestDatabase::Exec(QStringLiteral(
        "insert into relatorios (codigo, nome, grupo, status) values "
        "(1, 'RESUMO DE VENDAS', 'VENDAS', true), (3, 'PRODUTOS CANCELADOS', 'VENDAS', true), "
        "(9, 'CUPOM FISCAL', 'FISCAL', true), (8, 'TAXA E SERVIÇO', 'VENDAS', false), (4, 'INGREDIENTES', 'ESTOQUE', true)"));
    // posicao is the index in that sorted list. Code 8 exists but is inactive and code 0 does not
    // exist; both land on index 0, so a stale code still opens on a usable row.
    struct Caso {
        int i_relatorio;
        int posicao;
    } casos[] = {{4, 0}, {9, 1}, {3, 2}, {1, 3}, {8, 0} /* inactive: first row */, {0, 0}};
    for (const Caso& c : casos) {
        TRelatorioVendas r(c.i_relatorio);
        r.Abre();
        ASSERT_EQ(r.Itens().size(), 4) << c.i_relatorio;
        EXPECT_EQ(r.Posicao(), c.posicao) << c.i_relatorio;
    }
    // With no rows there is no first row to fall back to: the position is -1 and the current item
    // is null, so callers must test for it before reading the item.
    TestDatabase::Truncate({QStringLiteral("relatorios")});
    TRelatorioVendas vazio(1);
    vazio.Abre();
    EXPECT_EQ(vazio.Posicao(), -1);
    EXPECT_EQ(vazio.Atual(), nullptr);
    SetMainDatabaseName(QString());
}

// An index outside 0 to 5, such as -1 or 99, becomes 0. Each chart is checked by its title in the
// list, so moving an entry in Graficos() without its ribbon index fails here.
TEST(GraficoVendas, RibbonIndexesPickTheirChartAndOthersFallBackToTheFirst) {
    struct Caso {
        int i_grafico;
        const char* grafico;
    } casos[] = {{0, "Produtos mais vendidos"}, {1, "Produtos menos vendidos"}, {2, "Clientes mais frequentes"},
                 {3, "Lucro de produtos vendidos"}, {4, "Taxas e serviços"}, {5, "Formas de Pagamento"},
                 {-1, "Produtos mais vendidos"}, {99, "Produtos mais vendidos"}};
    for (const Caso& c : casos)
        EXPECT_EQ(TGraficoVendas::Graficos()[TGraficoVendas(c.i_grafico).Indice()], QString::fromUtf8(c.grafico));
}

namespace {

TItemRelatorio item(int codigo, const char* nome) { return {codigo, QString::fromUtf8(nome), QStringLiteral("G")}; }

}  // namespace

// Text that reads as an integer after trimming is compared with the code alone; other text is
// looked for inside the name, ignoring case, and empty text matches every item.
TEST(RelatorioVendas, SearchMatchesTheCodeForIntegersAndTheNameLiterallyOtherwise) {
    const TItemRelatorio doze = item(12, "RELATÓRIO DE CUPONS SAT DETALHADO");
    // The name holds "12A" and the code starts with 12, so a "contains" search for "12" would
    // wrongly find it. It also carries the percent sign, the quote and the accented letter that
    // the cases look for.
    const TItemRelatorio cento = item(120, "DESCONTOS 12A 100% D'ÁGUA");
    // As a wildcard the underscore would let "S_D" match more than itself. "S_D" is found here
    // because VENDAS_DIA contains it literally, while "SXD" is not found.
    const TItemRelatorio outro = item(7, "VENDAS_DIA 1X2");
    struct Caso {
        const char* texto;
        bool doze, cento, outro;
    } casos[] = {
        {"", true, true, true},
        {"12", true, false, false},      // code equality, not "contains"
        {" 12 ", true, false, false},
        {"120", false, true, false},
        {"12a", false, true, false},     // not an integer: the name, any case
        {"cupons sat", true, false, false},
        {"'", false, true, false},       // a quote neither breaks nor widens the search
        {"%", false, true, false},       // "%" and "_" are plain characters
        {"_", false, false, true},
        {"S_D", false, false, true},
        {"SXD", false, false, false},
        {"1%", false, false, false},
        {"0%", false, true, false},
        {"d'água", false, true, false},
    };
    for (const Caso& c : casos) {
        const QString t = QString::fromUtf8(c.texto);
        EXPECT_EQ(TRelatorioVendas::Corresponde(doze, t), c.doze) << c.texto;
        EXPECT_EQ(TRelatorioVendas::Corresponde(cento, t), c.cento) << c.texto;
        EXPECT_EQ(TRelatorioVendas::Corresponde(outro, t), c.outro) << c.texto;
    }
}

TEST(RelatorioVendas, ChannelChoicesGiveTheLetterTheParameterAndTheText) {
    struct Caso {
        int indice;
        const char *letra, *origem, *texto;
    } casos[] = {{0, "", "1", "TODOS"},     {1, "M", "M", "MESAS"}, {2, "D", "D", "DELIVERY"},
                 {3, "B", "B", "BALCÃO"},   {4, "C", "C", "COMANDAS"}, {5, "P", "P", "PDV"},
                 {-1, "", "1", "TODOS"},    {6, "", "1", "TODOS"}};
    for (const Caso& c : casos) {
        const TCanalFiltro& f = CanalFiltro(c.indice);
        EXPECT_EQ(f.letra, QString::fromUtf8(c.letra)) << c.indice;
        EXPECT_EQ(f.origem, QString::fromUtf8(c.origem)) << c.indice;
        EXPECT_EQ(f.texto, QString::fromUtf8(c.texto)) << c.indice;
    }
}

// The date is passed in, which lets the cases fix the awkward days: 1 March goes back to 28
// February, January to the previous year, and February 2028 ends on the 29th. MesAtual runs to the
// month's last day even when today is the 10th.
TEST(RelatorioVendas, PeriodButtonsSpanWholeDaysAndMonths) {
    struct Caso {
        TBotaoPeriodo botao;
        QDate hoje, inicio, fim;
    } casos[] = {
        {TBotaoPeriodo::Hoje, {2026, 5, 14}, {2026, 5, 14}, {2026, 5, 14}},
        {TBotaoPeriodo::Ontem, {2026, 3, 1}, {2026, 2, 28}, {2026, 2, 28}},
        {TBotaoPeriodo::Ontem, {2026, 1, 1}, {2025, 12, 31}, {2025, 12, 31}},
        {TBotaoPeriodo::MesAtual, {2028, 2, 10}, {2028, 2, 1}, {2028, 2, 29}},
        {TBotaoPeriodo::MesAtual, {2026, 12, 31}, {2026, 12, 1}, {2026, 12, 31}},
        {TBotaoPeriodo::MesAnterior, {2026, 1, 15}, {2025, 12, 1}, {2025, 12, 31}},
        {TBotaoPeriodo::MesAnterior, {2026, 3, 31}, {2026, 2, 1}, {2026, 2, 28}},
    };
    for (const Caso& c : casos) {
        const TPeriodo p = PeriodoDoBotao(c.botao, c.hoje);
        EXPECT_EQ(p.inicio, QDateTime(c.inicio, QTime(0, 0, 0))) << c.hoje.toString().toStdString();
        // The end is the last whole second of the final day, not the midnight that follows it.
        EXPECT_EQ(p.fim, QDateTime(c.fim, QTime(23, 59, 59))) << c.hoje.toString().toStdString();
    }
}
