// The report list opens on the row the ribbon names, among the active rows by group and name.
#include "core/uMainDatabase.h"
#include "reports/uRelatorioVendas.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::reports;
using test::TestDatabase;

TEST(RelatorioVendas, ListsActiveRowsByGroupAndNameAndPositionsOnTheCode) {
    ZUNFO_REQUIRE_DB();
    TestDatabase::Connection();
    SetMainDatabaseName(QStringLiteral("zunfo_test"));
    TestDatabase::Truncate({QStringLiteral("relatorios")});
    TestDatabase::Exec(QStringLiteral(
        "insert into relatorios (codigo, nome, grupo, status) values "
        "(1, 'RESUMO DE VENDAS', 'VENDAS', true), (3, 'PRODUTOS CANCELADOS', 'VENDAS', true), "
        "(9, 'CUPOM FISCAL', 'FISCAL', true), (8, 'TAXA E SERVIÇO', 'VENDAS', false), (4, 'INGREDIENTES', 'ESTOQUE', true)"));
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
    TestDatabase::Truncate({QStringLiteral("relatorios")});
    TRelatorioVendas vazio(1);
    vazio.Abre();
    EXPECT_EQ(vazio.Posicao(), -1);
    EXPECT_EQ(vazio.Atual(), nullptr);
    SetMainDatabaseName(QString());
}

TEST(GraficoVendas, RibbonIndexesPickTheirChartAndOthersFallBackToTheFirst) {
    struct Caso {
        int i_grafico;
        const char* grafico;
    } casos[] = {{0, "20 PRODUTOS MAIS VENDIDOS"}, {1, "20 PRODUTOS MENOS VENDIDOS"}, {2, "20 MELHORES CLIENTES"},
                 {3, "LUCRO DE PRODUTOS VENDIDOS"}, {5, "FORMAS DE PAGAMENTO"}, {-1, "20 PRODUTOS MAIS VENDIDOS"},
                 {99, "20 PRODUTOS MAIS VENDIDOS"}};
    for (const Caso& c : casos)
        EXPECT_EQ(TGraficoVendas::Graficos()[TGraficoVendas(c.i_grafico).Indice()], QString::fromUtf8(c.grafico));
}
