#include "VendaFixture.h"

#include "core/uTaxaServico.h"

using namespace zunfo;
using namespace zunfo::test;

namespace {
class TaxaServico : public VendaTest {};
}  // namespace

TEST_F(TaxaServico, TheCompanyPercentageAsAFraction) {
    for (const auto& [percentual, taxa] : std::vector<std::pair<double, double>>{{10, 0.1}, {12.5, 0.125}, {0, 0}, {-3, 0}}) {
        modulo->FDadosEmpresa.PercentagemTaxaServico = percentual;
        EXPECT_DOUBLE_EQ(Tdm::ToTaxaServico(), taxa) << percentual;
    }
}

TEST_F(TaxaServico, TheProductIsCreatedOnceWithItsCategory) {
    produtoCom({5, "0041"});
    TestDatabase::Exec("UPDATE materiais SET mat_004 = '41' WHERE mat_001 = 5");
    EXPECT_FALSE(Tdm::IsExisteProdutoTaxaServico());
    EXPECT_EQ(Tdm::doCapturaIdItemTaxaServico(), 0);

    Tdm::DoCadastraProdutoTaxaServico();
    EXPECT_TRUE(dialogs.Modal().isEmpty()) << dialogs.LastText().toStdString();
    ASSERT_TRUE(Tdm::IsExisteProdutoTaxaServico());
    EXPECT_EQ(Tdm::doCapturaIdItemTaxaServico(), 6);
    // The category "SERVIÇO" was created first and the product linked to it.
    const int categoria = valor("SELECT cat_001 FROM categoria WHERE cat_002 = 'SERVIÇO'").toInt();
    EXPECT_GT(categoria, 1);
    EXPECT_EQ(valor("SELECT concat_ws('|', mat_004, mat_001, mat_003, emp_001, taxa_servico, mtp_001, b_venda_tamanho, "
                    "b_peso_balanca, b_exporta_peso_balanca, status_integracao, exporta_integracao, fracionado, "
                    "disponibilidade_por_dia, imprime_delivery, exporta_integracao_cardapio, imagem_online, "
                    "sem_taxa_servico, tamanho_padrao, sit_001, mat_021, tipo_producao, imprime_vale_produto, rodizio, "
                    "imprime_revisao, orm_codigo, mat_008::float8, ncm, cfop_consumidor, cso_codigo, csosn_nfe, "
                    "cst_consumidor, icms::float8, cofins::float8, pis::float8, cof_codigo_saida, pis_codigo_saida, "
                    "uni_001, cat_001 = " +
                    QString::number(categoria) + ", und_estoque) FROM materiais WHERE taxa_servico = 1")
                  .toString(),
              "42|6|TAXA DE SERVIÇO|1|1|1|f|f|f|f|f|f|f|f|f|f|t|M|4|-1|P|"
              "0|0|0|0|0|00000000|5949|900|900|40|0|0|0|99|99|1|t|1");

    // A second call (another station was first) creates nothing more; an existing category is reused.
    Tdm::DoCadastraProdutoTaxaServico();
    EXPECT_EQ(contagem("materiais", "taxa_servico = 1"), 1);
    TestDatabase::Exec("DELETE FROM materiais WHERE taxa_servico = 1");
    Tdm::DoCadastraProdutoTaxaServico();
    EXPECT_EQ(contagem("categoria", "cat_002 = 'SERVIÇO'"), 1);
    EXPECT_EQ(valor("SELECT cat_001 FROM materiais WHERE taxa_servico = 1").toInt(), categoria);
}

TEST_F(TaxaServico, RemovingTheChargeDeletesOnlyItsLines) {
    produtoCom({10, "10"});
    produtoCom({90, "90"}, QStringLiteral("taxa_servico = 1"));
    venda(1, 8, 0, "M");
    venda(2, 8, 0, "M");
    venda(1, 8, 0, "M", 2);
    linha(1, 1, 10, 1, 50);
    linha(1, 2, 90, 1, 5);
    linha(2, 1, 90, 1, 5);
    linha(1, 1, 90, 1, 5, 4, 2);  // the other company's sale of the same number
    Tdm::DoRemoveTaxaServico(1);
    EXPECT_EQ(valor("SELECT string_agg(emp_001 || '/' || ven_001 || '/' || mat_001, ',' ORDER BY emp_001, ven_001, ite_001) "
                    "FROM vendaitem")
                  .toString(),
              "1/1/10,1/2/90,2/1/90");
    // A sale without a charge line: nothing deleted, nothing raised.
    EXPECT_EQ(erroDe([] { Tdm::DoRemoveTaxaServico(1); }), QString());
    EXPECT_EQ(erroDe([] { Tdm::DoRemoveTaxaServico(404); }), QString());
    EXPECT_EQ(contagem("vendaitem"), 3);
}

TEST_F(TaxaServico, DatabaseErrorsAreShown) {
    TestDatabase::Exec("ALTER TABLE materiais RENAME COLUMN taxa_servico TO taxa_servico_x");
    dialogs.AllowNotices();
    const bool existe = Tdm::IsExisteProdutoTaxaServico();
    const int id = Tdm::doCapturaIdItemTaxaServico();
    Tdm::DoCadastraProdutoTaxaServico();
    const QString erro = erroDe([] { Tdm::DoRemoveTaxaServico(1); });
    TestDatabase::Exec("ALTER TABLE materiais RENAME COLUMN taxa_servico_x TO taxa_servico");
    EXPECT_FALSE(existe);
    EXPECT_EQ(id, 0);
    EXPECT_FALSE(erro.isEmpty());
    ASSERT_EQ(dialogs.Modal().size(), 3);
    for (const DialogRequest& d : dialogs.Modal()) EXPECT_EQ(d.title, "ERRO");
    EXPECT_EQ(contagem("materiais"), 0);
}
