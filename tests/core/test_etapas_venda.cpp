/*
 * Checks, against a real test database, how the steps chosen for a sale line are stored and
 * cleared, how many steps a product offers, and how equal lines are merged at closing. Each test
 * inserts its own rows, calls the Tdm function and reads the tables back, several columns packed
 * into one ordered string so that a change in any of them shows. Errors surface in two ways:
 * storing choices raises, while grouping reports in a dialog.
 */
#include "VendaFixture.h"

#include "core/uClientDataSet.h"
#include "core/uEtapasVenda.h"
#include "core/uPostagemSessao.h"

using namespace zunfo;
using namespace zunfo::test;

namespace {

// The tests brace-initialise choices in this member order, so moving a member shifts the values of
// their lists. The pointers refer to literals and own nothing.
struct Escolha {
    const char* tipo;
    int ordem;
    const char* registro;
    const char* descricao;
    double qtde;
    double valor;
    const char* tamanho;
};

class EtapasVenda : public VendaTest {
protected:
    // The step dialog's dataset with one row per choice.
    static void escolhas(TClientDataSet& cds, const std::vector<Escolha>& linhas) {
        cds.FieldDefs() = {{QStringLiteral("tipo"), TFieldType::ftString, 10},
                           {QStringLiteral("ordem_item"), TFieldType::ftInteger, 0},
                           {QStringLiteral("id_registro"), TFieldType::ftString, 20},
                           {QStringLiteral("descricao_simples"), TFieldType::ftString, 100},
                           {QStringLiteral("qtde"), TFieldType::ftFloat, 0},
                           {QStringLiteral("valor"), TFieldType::ftFloat, 0},
                           {QStringLiteral("tamanho"), TFieldType::ftString, 10}};
        cds.CreateDataSet();
        for (const Escolha& e : linhas) {
            cds.Append();
            cds.FieldByName(QStringLiteral("tipo")).SetValue(QString::fromLatin1(e.tipo));
            cds.FieldByName(QStringLiteral("ordem_item")).SetValue(e.ordem);
            cds.FieldByName(QStringLiteral("id_registro")).SetValue(QString::fromLatin1(e.registro));
            cds.FieldByName(QStringLiteral("descricao_simples")).SetValue(QString::fromUtf8(e.descricao));
            cds.FieldByName(QStringLiteral("qtde")).SetValue(e.qtde);
            cds.FieldByName(QStringLiteral("valor")).SetValue(e.valor);
            cds.FieldByName(QStringLiteral("tamanho")).SetValue(QString::fromLatin1(e.tamanho));
            cds.Post();
        }
    }
    static std::string linhasDaVenda(int venda = 1) {
        // concat_ws leaves out NULL arguments together with their separator, so the closing colon
        // in an expected row proves an empty note rather than a NULL one. The casts to float8 drop
        // trailing zeros: a numeric 120.00 reads as 120.
        return valor(QStringLiteral("SELECT string_agg(concat_ws(':', ite_001, sit_001, ite_002::float8, "
                                    "desconto::float8, acrescimo::float8, ite_005::float8, ite_006), ' ; ' "
                                    "ORDER BY ite_001) FROM vendaitem WHERE ven_001 = %1")
                         .arg(venda))
            .toString();
    }
    static void etapa(int id, int delivery, int salao, int status = 1) {
        // The status is passed before the two place flags, unlike the parameter order, because
        // arg() fills the lowest marker left. %1 stands twice and the one id fills both, giving
        // step 7 the title 'ETAPA 7'.
        TestDatabase::Exec(QStringLiteral("INSERT INTO etapa (id, tipo, titulo, status, exibe_delivery, exibe_salao) "
                                          "VALUES (%1, 'O', 'ETAPA %1', %2, %3, %4)")
                               .arg(id)
                               .arg(status)
                               .arg(delivery)
                               .arg(salao));
    }
    static void opcao(int etapa, int status = 1, bool exporta = true) {
        TestDatabase::Exec(QStringLiteral("INSERT INTO etapa_opcoes (id_etapa, tipo, id_registro, titulo, status, "
                                          "exporta_integracao) VALUES (%1, 'O', '1', 'OPCAO', %2, %3)")
                               .arg(etapa)
                               .arg(status)
                               .arg(exporta ? QStringLiteral("true") : QStringLiteral("false")));
    }
    static void vinculo(const char* produto, int etapa, int status = 1) {
        TestDatabase::Exec(QStringLiteral("INSERT INTO etapa_produtos (id_etapa, id_produto, ordem, status, id_empresa) "
                                          "VALUES (%1, '%2', 1, %3, 1)")
                               .arg(etapa)
                               .arg(QLatin1String(produto))
                               .arg(status));
    }
};

}  // namespace

TEST_F(EtapasVenda, ChoicesGoToTheAddOnOrThePackageTableOfTheLine) {
    SetProvedorSessaoPostagem([] { return TSessaoPostagem{2, 7}; });
    // Company 2's open sales 9 (lines 3 and 4 of 10,00) and 8 (line 1).
    venda(9, 8, 0, "M", 2);
    venda(8, 8, 0, "M", 2);
    for (const auto& [v, item] : {std::pair{9, 3}, std::pair{9, 4}, std::pair{8, 1}}) linha(v, item, 1, 1, 10, 4, 2);
    TClientDataSet cds;
    escolhas(cds, {{"O", 1, "55", "BACON", 2, 6, "M"},
                   {"P", 2, "1001", "REFRIGERANTE", 1, 0, "G"},
                   {"A", 3, "0", "AO PONTO", 1, 0, ""}});
    // The add-on has quantity 2 and value 6, and the line goes from 10 to 16: the value is added
    // as it stands, not multiplied by the quantity, which would give 22.
    Tdm::doGravaEtapasSelecionadas(9, 3, cds);
    // The add-on is charged on its line and in the sale's total; the other choices cost nothing.
    EXPECT_EQ(valor("SELECT ite_005::float8 || '|' || acrescimo::float8 FROM vendaitem WHERE emp_001 = 2 AND ven_001 = 9 "
                    "AND ite_001 = 3")
                  .toString(),
              "16|6");
    EXPECT_EQ(valor("SELECT ven_009::float8 FROM venda WHERE emp_001 = 2 AND ven_001 = 9").toString(), "26");
    EXPECT_EQ(valor("SELECT concat_ws('|', ordem, id_venda, id_empresa, id_vendaitem, id_opcional, unitario_fracao, "
                    "valor::float8, quantidade::float8, imprime_completo) FROM vendaitemopcional")
                  .toString(),
              "1|9|2|3|55|f|6|2|1");
    // The rows keep the ordem of their choice, so they start at 2. The closing separator of the
    // last row shows the missing size stored as empty text, since NULL would have dropped it.
    EXPECT_EQ(valor("SELECT string_agg(concat_ws('|', ordem, id_venda, id_item, id_registro, tipo, descricao, "
                    "quantidade::float8, valor::float8, tamanho), ';' ORDER BY ordem) FROM vendaitem_pacote")
                  .toString(),
              "2|9|3|1001|P|REFRIGERANTE|1|0|G;3|9|3|0|A|AO PONTO|1|0|");

    // All or none: a choice whose id is no number stores nothing and raises.
    TestDatabase::Truncate({"vendaitemopcional", "vendaitem_pacote"});
    TClientDataSet ruim;
    // The valid add-on stands before the bad choice, so a row written ahead of the error would
    // show up in the count below.
    escolhas(ruim, {{"O", 1, "55", "BACON", 1, 3, "M"}, {"P", 2, "ABC", "X", 1, 0, "M"}});
    EXPECT_EQ(erroDe([&] { Tdm::doGravaEtapasSelecionadas(9, 4, ruim); }), "'ABC' não é um valor inteiro válido");
    EXPECT_EQ(contagem("vendaitemopcional") + contagem("vendaitem_pacote"), 0);

    // Clearing removes package rows of one line or of the sale, never add-on rows.
    Tdm::doGravaEtapasSelecionadas(9, 3, cds);
    Tdm::doGravaEtapasSelecionadas(9, 4, cds);
    Tdm::doGravaEtapasSelecionadas(8, 1, cds);
    Tdm::doLimpaEtapasGravadasItem(9, 3);
    EXPECT_EQ(contagem("vendaitem_pacote", "id_venda = 9"), 2);
    Tdm::doLimpaEtapasGravadasVenda(9);
    EXPECT_EQ(contagem("vendaitem_pacote"), 2);
    EXPECT_EQ(contagem("vendaitemopcional"), 3);
}

// A step counts when it is active, shown at the place of sale, linked by an active link and has an
// active option that is offered. D reads the delivery flag, B and M the salon flag.
TEST_F(EtapasVenda, StepCountFollowsWhereTheSaleIsTaken) {
    etapa(1, 1, 0);
    etapa(2, 0, 1);
    etapa(3, 1, 1);      // its only option is inactive
    etapa(4, 1, 1);      // its only option is not offered
    etapa(5, 1, 1, 0);   // deleted step
    etapa(6, 1, 1);      // its link is removed
    etapa(7, 1, 1);      // linked twice
    for (int e : {1, 2, 5, 6, 7}) opcao(e);
    opcao(3, 0);
    opcao(4, 1, false);
    // Step 7 is listed twice to create two links; it must still count once.
    for (int e : {1, 2, 3, 4, 5, 7, 7}) vinculo("10", e);
    vinculo("10", 6, 0);
    vinculo("11", 1);

    EXPECT_EQ(Tdm::doCapturaQtdeEtapaProduto(QStringLiteral("10"), QStringLiteral("D")), 2);  // 1 and 7
    EXPECT_EQ(Tdm::doCapturaQtdeEtapaProduto(QStringLiteral("10"), QStringLiteral("B")), 2);  // 2 and 7
    EXPECT_EQ(Tdm::doCapturaQtdeEtapaProduto(QStringLiteral("10"), QStringLiteral("M")), 2);
    EXPECT_EQ(Tdm::doCapturaQtdeEtapaProduto(QStringLiteral("11"), QStringLiteral("B")), 0);
    EXPECT_EQ(Tdm::doCapturaQtdeEtapaProduto(QStringLiteral("11"), QStringLiteral("D")), 1);
    // The whole text has to arrive as a product id, which matches no link and gives 0; read as
    // SQL, its OR would alter the condition.
    EXPECT_EQ(Tdm::doCapturaQtdeEtapaProduto(QStringLiteral("' OR 1=1 --"), QStringLiteral("D")), 0);

    EXPECT_TRUE(Tdm::IsEtapaJaExisteNoProduto(QStringLiteral("10"), 7));
    EXPECT_FALSE(Tdm::IsEtapaJaExisteNoProduto(QStringLiteral("10"), 6));
    EXPECT_FALSE(Tdm::IsEtapaJaExisteNoProduto(QStringLiteral("11"), 2));
    EXPECT_TRUE(dialogs.Modal().isEmpty());
}

// Candidates are lines of equal product and size with status 4, a quantity of at least 1 and no
// split, for products neither weighed nor sold in fractions. The lowest line of a group takes the
// sums; the others get status 3 and a prefix on their note but keep their own amounts.
TEST_F(EtapasVenda, GroupingMergesEqualLinesOfProductAndSizeOnce) {
    produtoCom({10, "10"});
    produtoCom({11, "11"});
    produtoCom({12, "12"}, QStringLiteral("uni_001 = 2"));         // by the kilo
    produtoCom({13, "13"}, QStringLiteral("uni_001 = 3"));         // by the gram
    produtoCom({14, "14"}, QStringLiteral("fracionado = true"));   // sold in fractions
    venda(1, 8, 0, "M");
    venda(2, 8, 0, "M");
    // Size G of product 10: 1, 2 and 1, the second with a discount, the third with a note.
    linhaCom(1, 1, 10, 1, 30, "tamanho = 'G', acrescimo = 2");
    linhaCom(1, 2, 10, 2, 30, "tamanho = 'G', desconto = 5");
    linhaCom(1, 3, 10, 1, 30, "tamanho = 'G', ite_006 = 'SEM CEBOLA'");
    linhaCom(1, 4, 10, 1, 25, "tamanho = 'M'");                      // another size
    linhaCom(1, 5, 10, 0.5, 30, "tamanho = 'G'");                    // below 1
    linhaCom(1, 6, 10, 1, 30, "tamanho = 'G', item_fracionado = 1"); // a split line
    linhaCom(1, 7, 10, 1, 30, "tamanho = 'G', sit_001 = 2");         // cancelled
    linhaCom(1, 8, 11, 1, 7, "tamanho = NULL");                      // no size, stored two ways
    linhaCom(1, 9, 11, 3, 7, "tamanho = ''");
    linhaCom(1, 10, 12, 1, 40);
    linhaCom(1, 11, 12, 1, 40);
    linhaCom(1, 12, 13, 1, 1);
    linhaCom(1, 13, 13, 1, 1);
    linhaCom(1, 14, 14, 1, 20);
    linhaCom(1, 15, 14, 1, 20);
    linhaCom(2, 1, 10, 1, 30, "tamanho = 'G'");  // another sale
    linhaCom(2, 2, 10, 1, 30, "tamanho = 'G'");
    // Fills the note to 200 characters, so the 40-character prefix put before it forces a cut: 160
    // X remain.
    TestDatabase::Exec("UPDATE vendaitem SET ite_006 = repeat('X', 200) WHERE ven_001 = 1 AND ite_001 = 9");

    Tdm::doAgrupaItensFechamento(1);
    EXPECT_TRUE(dialogs.Modal().isEmpty()) << dialogs.LastText().toStdString();
    const QString p = QStringLiteral("AGRUPADO AUTOMATICAMENTE PELO SISTEMA | ");
    const QString esperado = QStringLiteral("1:4:4:5:2:120:") + " ; 2:3:2:5:0:60:" + p + " ; 3:3:1:0:0:30:" + p +
                             "SEM CEBOLA ; 4:4:1:0:0:25: ; 5:4:0.5:0:0:15: ; 6:4:1:0:0:30: ; 7:2:1:0:0:30: ; " +
                             "8:4:4:0:0:28: ; 9:3:3:0:0:21:" + (p + QString(200, QLatin1Char('X'))).left(200) +
                             " ; 10:4:1:0:0:40: ; 11:4:1:0:0:40: ; 12:4:1:0:0:1: ; 13:4:1:0:0:1: ; 14:4:1:0:0:20: ; " +
                             "15:4:1:0:0:20:";
    EXPECT_EQ(linhasDaVenda(), esperado.toStdString());
    EXPECT_EQ(contagem("vendaitem", "ven_001 = 2 AND sit_001 = 4"), 2);

    // A second run on the grouped sale changes nothing.
    Tdm::doAgrupaItensFechamento(1);
    EXPECT_EQ(linhasDaVenda(), esperado.toStdString());

    // A sale without active lines, or no sale at all: nothing, silently.
    venda(3, 8, 0, "M");
    Tdm::doAgrupaItensFechamento(3);
    Tdm::doAgrupaItensFechamento(404);
    EXPECT_TRUE(dialogs.Modal().isEmpty());
}

// Grouping is one unit of work: an error in its second update has to undo the first as well, and
// reaches the user as a dialog, not as an exception.
TEST_F(EtapasVenda, AFailingGroupingLeavesTheSaleAsItWas) {
    produtoCom({10, "10"});
    venda(1, 8, 0, "M");
    linhaCom(1, 1, 10, 1, 30, "tamanho = 'G'");
    linhaCom(1, 2, 10, 2, 30, "tamanho = 'G'");
    const std::string antes = linhasDaVenda();
    // The second update (the merged lines) fails.
    TestDatabase::Exec("CREATE FUNCTION tf_falha_agrupa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                       "IF NEW.sit_001 = 3 THEN RAISE EXCEPTION 'falha simulada'; END IF; RETURN NEW; END $$");
    TestDatabase::Exec("CREATE TRIGGER tr_falha_agrupa BEFORE UPDATE ON vendaitem FOR EACH ROW "
                       "EXECUTE FUNCTION tf_falha_agrupa()");
    dialogs.AllowNotices();
    Tdm::doAgrupaItensFechamento(1);
    // Both are dropped before the ASSERT, which on failure would end the test and leave the
    // trigger in place. The trigger goes first because it depends on the function.
    TestDatabase::Exec("DROP TRIGGER tr_falha_agrupa ON vendaitem");
    TestDatabase::Exec("DROP FUNCTION tf_falha_agrupa()");
    ASSERT_EQ(dialogs.Modal().size(), 1);
    EXPECT_EQ(dialogs.LastTitle(), "ERRO");
    EXPECT_TRUE(dialogs.LastText().contains(QStringLiteral("falha simulada")));
    EXPECT_EQ(linhasDaVenda(), antes);
    // The connection is usable and the grouping works once the fault is gone.
    Tdm::doAgrupaItensFechamento(1);
    EXPECT_EQ(linhasDaVenda(), "1:4:3:0:0:90: ; 2:3:2:0:0:60:AGRUPADO AUTOMATICAMENTE PELO SISTEMA | ");
}
