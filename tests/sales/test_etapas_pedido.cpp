/*
 * Checks the rules of the order steps without a form. Each test seeds steps and options for
 * product X1, calls Carrega with the product, origin and item quantity, and then walks with
 * Proxima and Anterior. Answers go in by row number through Marca for tick steps and Mais or Menos
 * for unit steps, and rows are in title order, not in the order they were seeded. The object w
 * keeps the current step and the answers, so each call depends on the ones before it. The results
 * are read from Resumo, Escolhidas and cdsOpcoes.
 */
#include "VendasFixture.h"

#include "core/uLancamentoVenda.h"
#include "sales/uEtapasPedido.h"

using namespace zunfo;
using namespace zunfo::test;
using namespace zunfo::vendas;

namespace {

class EtapasPedido : public VendasTest {
protected:
    // Filled by position, so a test gives only the leading values: {1, "O", 1, 1, true} is a
    // mandatory step with exactly one answer. Limits left at 0 do not restrict the step.
    struct Etapa {
        int id;
        const char* tipo;
        int min = 0, max = 0;
        bool obrigatoria = false;
        int minSoma = 0, maxSoma = 0;
        const char* tipoResposta = "CHECK";
    };
    // Stores the step and links it to the product; ordem sets its place in the walk. The title is
    // built from the id, as %1 is filled in both places.
    static void etapa(const Etapa& e, int ordem, const char* produto = "X1") {
        TestDatabase::Exec(QStringLiteral("INSERT INTO etapa (id, tipo, titulo, resposta_obrigatoria, resposta_minima, "
                                          "resposta_maxima, minimo_soma_qtde_etapa, maximo_soma_qtde_etapa, tipo_resposta) "
                                          "VALUES (%1, '%2', 'ETAPA %1', %3, %4, %5, %6, %7, '%8')")
                               .arg(e.id)
                               .arg(QLatin1String(e.tipo))
                               .arg(e.obrigatoria ? "true" : "false")
                               .arg(e.min)
                               .arg(e.max)
                               .arg(e.minSoma)
                               .arg(e.maxSoma)
                               .arg(QLatin1String(e.tipoResposta)));
        TestDatabase::Exec(QStringLiteral("INSERT INTO etapa_produtos (id_etapa, id_produto, ordem, id_empresa) VALUES (%1, '%2', %3, 1)")
                               .arg(e.id)
                               .arg(QLatin1String(produto))
                               .arg(ordem));
    }
    // Options share the registro "1" unless a test has to tell them apart in the resulting rows.
    // arg() writes valor with a decimal point whatever the locale, as SQL needs.
    static void opcao(int id, int etapaId, const char* titulo, double valor, const char* registro = "1") {
        TestDatabase::Exec(QStringLiteral("INSERT INTO etapa_opcoes (id, id_etapa, titulo, valor_etapa, id_registro) "
                                          "VALUES (%1, %2, '%3', %4, '%5')")
                               .arg(id)
                               .arg(etapaId)
                               .arg(QLatin1String(titulo))
                               .arg(valor)
                               .arg(QLatin1String(registro)));
    }
    // GoogleTest builds a new fixture object for each test, so no step or answer carries over.
    TEtapasPedido w;
};

TEST_F(EtapasPedido, OneStepReachesTheReviewAndOptionsAreListedByTitle) {
    etapa({1, "A"}, 1);
    // Seeded against title order, so the list shows ABACATE first only if it is sorted.
    opcao(1, 1, "ZEBRA", 0);
    opcao(2, 1, "ABACATE", 0);
    w.Carrega("X1", "B", 1);
    ASSERT_EQ(w.fTotalEtapas, 1);
    EXPECT_EQ(w.TextoEtapa(), "ETAPA 1 DE 1");
    EXPECT_EQ(w.TextoNumeroEtapa(), "1 -");
    const auto linhas = w.LinhasEtapa();
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0]->opcao, "ABACATE");
    EXPECT_EQ(w.Dica(), "Resposta não obrigatória !");
    EXPECT_FALSE(w.PermiteAnterior());
    EXPECT_TRUE(w.Proxima()) << "a step with all limits 0 lets it pass empty";
    EXPECT_TRUE(w.IsRevisao());
    EXPECT_TRUE(w.PermiteAnterior());
    // Passing an optional step empty must not raise a notice.
    EXPECT_TRUE(dialogs.Modal().isEmpty());
}

TEST_F(EtapasPedido, TickStepsHoldTheirLimitsAndMandatoryStepsBlockTheWalk) {
    etapa({1, "O", 1, 1, true}, 1);
    etapa({2, "A", 0, 2}, 2);
    opcao(1, 1, "BACON", 4);
    opcao(2, 1, "CHEDDAR", 3);
    opcao(3, 2, "SEM CEBOLA", 0);
    opcao(4, 2, "SEM SAL", 0);
    opcao(5, 2, "BEM PASSADO", 0);
    w.Carrega("X1", "M", 2);
    EXPECT_EQ(w.Dica(), "Selecione no minímo 1 e no máximo 1 resposta(s) !");
    dialogs.AllowNotices();
    EXPECT_FALSE(w.Proxima());
    EXPECT_EQ(dialogs.LastText(), "Marque a quantidade de Respostas obrigatórias da Etapa !");
    EXPECT_EQ(dialogs.LastTitle(), "ATENÇÃO");
    EXPECT_EQ(w.fEtapaAtual, 1);
    EXPECT_TRUE(w.Marca(0, true));
    // At a limit of 1 the second tick is refused and does not replace the first one.
    EXPECT_FALSE(w.Marca(1, true));
    EXPECT_EQ(dialogs.LastText(), "Essa Etapa permite apenas 1 Resposta !");
    EXPECT_EQ(w.LinhasEtapa()[0]->selecionado, 1) << "the first tick stays";
    EXPECT_EQ(w.LinhasEtapa()[1]->selecionado, 0);
    // The price is added to the title only when there is one; options worth 0 keep the plain
    // title.
    EXPECT_EQ(w.LinhasEtapa()[0]->opcao, "BACON - (4,00 Und)");
    ASSERT_TRUE(w.Proxima());
    EXPECT_EQ(w.Dica(), "Selecione até 2 resposta(s) !");
    // By title the rows are BEM PASSADO, SEM CEBOLA and SEM SAL, so row 2 is the third tick and
    // goes over the limit of 2.
    EXPECT_TRUE(w.Marca(0, true));
    EXPECT_TRUE(w.Marca(1, true));
    EXPECT_FALSE(w.Marca(2, true));
    EXPECT_EQ(dialogs.LastText(), "Essa Etapa permite apenas 2 Resposta(s) !");
    // Clearing a tick is accepted at the limit too, and leaves only BEM PASSADO chosen in this
    // step.
    EXPECT_TRUE(w.Marca(1, false));
    EXPECT_EQ(w.Resumo(), (QStringList{"* BEM PASSADO", "2x BACON - (4,00 Und)"}));
    ASSERT_EQ(w.Escolhidas().size(), 2u);
    // Index 1 is BACON, as in the summary: 4 for each of 2 items makes 8.
    EXPECT_DOUBLE_EQ(w.Escolhidas()[1].valor, 8);
}

TEST_F(EtapasPedido, UnitsStepsStopAtTheirLimitTimesTheQuantityAndKeepTheirUnits) {
    // The limits 1 and 3 apply to the sum of units for one item; with 2 items the step takes from
    // 2 to 6 units.
    etapa({1, "O", 0, 0, false, 1, 3, "QTDE"}, 1);
    etapa({2, "O"}, 2);
    opcao(1, 1, "BACON", 2, "11");
    opcao(2, 1, "OVO", 1, "12");
    opcao(3, 2, "QUEIJO", 4, "13");
    w.Carrega("X1", "D", 2);
    EXPECT_TRUE(w.PossuiEtapaQuantidade());
    ASSERT_TRUE(w.IsEtapaQuantidade());
    for (int i = 0; i < 5; ++i) w.Mais(0);
    // BACON already holds 5 of the 6 units, so only the first of these five calls counts.
    for (int i = 0; i < 5; ++i) w.Mais(1);
    EXPECT_EQ(w.fQtdeSelecionada, 6) << "3 per item, 2 items";
    EXPECT_EQ(w.LinhasEtapa()[0]->quantidade, 5);
    EXPECT_EQ(w.LinhasEtapa()[1]->quantidade, 1);
    EXPECT_EQ(w.Dica(), "Selecione o mínimo de 2 unidade(s) e o máximo de 6 unidade(s), você selecionou 6 unidade(s)");
    ASSERT_TRUE(w.Proxima());
    ASSERT_TRUE(w.Marca(0, true));
    ASSERT_TRUE(w.Proxima());
    EXPECT_TRUE(w.IsRevisao());
    w.Anterior();
    EXPECT_FALSE(w.IsRevisao());
    EXPECT_EQ(w.fEtapaAtual, 2) << "back from the review keeps the step";
    w.Anterior();
    EXPECT_EQ(w.fQtdeSelecionada, 6) << "the step's units count again";
    // Takes BACON from 5 to 3. With OVO at 1 the sum is 4, still within 2 to 6, so Proxima passes.
    w.Menos(0);
    w.Menos(0);
    ASSERT_TRUE(w.Proxima());
    ASSERT_TRUE(w.Proxima());
    // Raising the items from 2 to 3 must change tick options only: BACON stays at 3 units, worth 3
    // x 2 = 6, while QUEIJO goes to 3 x 4 = 12.
    w.MaisQuantidade();
    EXPECT_EQ(w.Quantidade(), 3);
    const auto ds = w.cdsOpcoes();
    struct Linha {
        QString registro;
        double qtde, valor;
        int multiplica;
    };
    std::vector<Linha> linhas;
    for (ds->First(); !ds->Eof(); ds->Next())
        linhas.push_back({ds->FieldByName("id_registro").AsString(), ds->FieldByName("qtde").AsFloat(),
                          ds->FieldByName("valor").AsFloat(), ds->FieldByName("multiplica_item").AsInteger()});
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[0].registro, "11");
    EXPECT_DOUBLE_EQ(linhas[0].qtde, 3) << "units changed on the way back";
    EXPECT_DOUBLE_EQ(linhas[0].valor, 6);
    EXPECT_DOUBLE_EQ(linhas[1].qtde, 1);
    EXPECT_EQ(linhas[2].registro, "13");
    EXPECT_DOUBLE_EQ(linhas[2].qtde, 3) << "a tick option follows the item quantity 2 -> 3";
    EXPECT_DOUBLE_EQ(linhas[2].valor, 12);
    EXPECT_EQ(linhas[2].multiplica, 1);
    w.MenosQuantidade();
    w.MenosQuantidade();
    // The third call finds the quantity already at 1 and must leave it there: 3, 2, 1, 1.
    w.MenosQuantidade();
    EXPECT_EQ(w.Quantidade(), 1);
    EXPECT_EQ(TLancamentoVenda::EscolhasDoDataSet(*w.cdsOpcoes()).size(), 3u) << "the line-adding routine reads it";
}

TEST_F(EtapasPedido, StepsAreShownForTheirOrigin) {
    etapa({1, "A"}, 1);
    etapa({2, "A"}, 2);
    // Step 2 is switched off for the hall, so origin "B" counts one step while "D" still counts
    // both.
    TestDatabase::Exec("UPDATE etapa SET exibe_salao = 0 WHERE id = 2");
    opcao(1, 1, "UM", 0);
    opcao(2, 2, "DOIS", 0);
    w.Carrega("X1", "B", 1);
    EXPECT_EQ(w.fTotalEtapas, 1);
    // Loading again on the same object must replace the earlier count, not add to it.
    w.Carrega("X1", "D", 1);
    EXPECT_EQ(w.fTotalEtapas, 2);
    EXPECT_EQ(TEtapasPedido::Cores("P").borda, 0x30A333u);
}

}  // namespace
