// Stored rows: duplication, removal, the single-column writers and the payment codes.
#include "NFCeFixture.h"

namespace zunfo::test {
namespace {

// Each test starts with sale 1 closed and converted to one NFC-e, whose id is in original. Counts
// without a WHERE clause rely on there being no other rows.
class Armazenamento : public NFCeTest {
protected:
    void SetUp() override {
        NFCeTest::SetUp();
        produto({1});
        // Filled in before the sale is converted, so the items take over values that are not null
        // and the copy has something to prove.
        TestDatabase::Exec(QStringLiteral("UPDATE materiais SET c_benef = 'SP123', ref_cst = '200', "
                                          "ref_cclasstrib = '200032'"));
        TestDatabase::Exec(QStringLiteral("INSERT INTO clientes (cli_001, emp_001, cli_002, cep_002, cep_004, cli_008, "
                                          "cep_003, cidade_desc, uf) VALUES (5, 1, 'MARIA', '01001000', 'RUA A', '10', "
                                          "'CENTRO', 'SAO PAULO', 'SP')"));
        VendaFechada v;
        v.id = 1;
        v.cliente = 5;
        v.canal = QStringLiteral("D");
        v.taxaEntrega = true;
        v.acrescimo = QStringLiteral("4");
        v.cpf = QStringLiteral("12345678909");
        // The lines add up to 10 + 20 = 30; with the surcharge of 4 the sale is 34, which the
        // payments cover as 20 + 14.
        v.linhas = {{1, QStringLiteral("1"), QStringLiteral("10")}, {1, QStringLiteral("2"), QStringLiteral("20")}};
        v.pagamentos = {{1, QStringLiteral("20")}, {3, QStringLiteral("14")}};
        fecha(v);
        estacao->doVendaToNFCe(1, 0);
        // Needs the conversion above to have run; for a sale without an NFC-e the query answers 0.
        original = estacao->doConsultaUltimoIdNFCe(1);
        // Totals the conversion never writes, as a later step or an editor would leave them.
        TestDatabase::Exec(QStringLiteral("UPDATE nfce SET vl_base_icms = 31.5, vl_base_icms_st = 2.5, vl_icms_st = 0.45, "
                                          "codigo_cidade_destinatario = 3550308, situacao = 'Pendente', cstat = 204"));
    }
    int original = 0;
};

TEST_F(Armazenamento, DuplicataCopiaOCabecalhoEOsItens) {
    const int novo = estacao->doDuplicaNFCe(original);
    EXPECT_GT(novo, original);
    EXPECT_EQ(estacao->doConsultaUltimoIdNFCe(1), novo);
    const QString copiadas = QStringLiteral(
        "venda, pdv, serie, versao_nfce, ambiente, municipio_ocorrencia, uf_ocorrencia, tipo_atendimento, "
        "natureza_operacao, cnpj_cpf_destinatario, razao_nome_destinatario, insc_est_destinatario, cep_destinatario, "
        "logradouro_destinatario, numero_destinatario, bairro_destinatario, cidade_destinatario, uf_destinatario, "
        "email_destinatario, fone_destinatario, tipo_frete, vl_desconto, vl_acrescimo, vl_total_nfce, vl_produtos, "
        "encerra_venda, vl_frete, delivery, taxa_entrega, vl_icms, vl_pis, vl_cofins, vl_lei_transparencia, vl_outros, "
        "vl_imposto_municipal, vl_imposto_estadual, vl_imposto_federal, chave_ibpt, taxa_servico, ref_ibscbs_v_bc, "
        "ref_ibscbs_v_ibs, ref_ibscbs_v_ibs_mun, ref_ibscbs_v_ibs_uf, ref_ibscbs_v_cbs, ref_ibscbs_v_nf_total, "
        "vl_base_icms, vl_base_icms_st, vl_icms_st");
    // DISTINCT over the whole row leaves 1 only if original and copy agree in each listed column;
    // one difference makes it 2. Null fields count as equal here.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(DISTINCT (%1)) FROM nfce").arg(copiadas)), 1);
    // These columns start afresh instead of being copied: SetUp left Pendente, 204 and 3550308 in
    // the original. A null in any part would turn the whole text into null and fail too.
    EXPECT_EQ(valor(QStringLiteral("SELECT situacao || '/' || cstat || '/' || tipo_emissao || '/' || "
                                   "codigo_cidade_destinatario || '/' || razao_nome_destinatario FROM nfce WHERE id = %1")
                        .arg(novo))
                  .toString(),
              QStringLiteral("EM ABERTO/0/1/0/MARIA"));
    // The original has number 1, so the copy takes the next one rather than repeating it.
    EXPECT_EQ(conta(QStringLiteral("SELECT numero FROM nfce WHERE id = %1").arg(novo)), 2);
    EXPECT_EQ(numero(QStringLiteral("SELECT vl_icms_st FROM nfce WHERE id = %1").arg(novo)), 0.45);
    // Items: every column but the ICMS-ST ones and the additional text.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM nfce_item WHERE id_nfce = %1").arg(novo)), 2);
    // Items are paired by their number. IS NOT DISTINCT FROM treats two nulls as equal, whereas a
    // plain = would drop such a pair from the count.
    EXPECT_EQ(conta(QStringLiteral(
                  "SELECT COUNT(*) FROM nfce_item a JOIN nfce_item b ON b.item = a.item AND b.id_nfce = %2 "
                  "WHERE a.id_nfce = %1 AND (a.cod_produto, a.quantidade, a.vl_unitario, a.vl_total, a.vl_desconto, "
                  "a.vl_frete, a.icms_vbase, a.icms_vimposto, a.pis_vimposto, a.cofins_vimposto, a.c_benef, a.ref_cst, "
                  "a.ref_cclasstrib, a.vl_imposto_transparencia) IS NOT DISTINCT FROM (b.cod_produto, b.quantidade, "
                  "b.vl_unitario, b.vl_total, b.vl_desconto, b.vl_frete, b.icms_vbase, b.icms_vimposto, b.pis_vimposto, "
                  "b.cofins_vimposto, b.c_benef, b.ref_cst, b.ref_cclasstrib, b.vl_imposto_transparencia)")
                  .arg(original)
                  .arg(novo)),
              2);
    // Shows that the comparison above did not pass on empty columns.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(DISTINCT c_benef, ',') FROM nfce_item")).toString(),
              QStringLiteral("SP123"));
}

TEST_F(Armazenamento, TotaisDoCabecalhoBatemComOsItens) {
    // The single header is counted only if all four conditions hold; a null sum makes its
    // condition null and the count 0.
    EXPECT_EQ(conta(QStringLiteral(
                  "SELECT COUNT(*) FROM nfce n WHERE n.vl_frete = (SELECT SUM(vl_frete) FROM nfce_item WHERE id_nfce = n.id) "
                  "AND n.vl_produtos = (SELECT SUM(vl_total) FROM nfce_item WHERE id_nfce = n.id) "
                  "AND n.vl_pis = (SELECT SUM(pis_vimposto) FROM nfce_item WHERE id_nfce = n.id) "
                  "AND n.vl_total_nfce = n.vl_produtos - n.vl_desconto + n.vl_frete + n.vl_outros")),
              1);
    EXPECT_EQ(numero(QStringLiteral("SELECT vl_total_nfce FROM nfce")), 34.0);
    // Payment code 1 stays 1 while code 3 is stored as 17, listed in the order of the payment
    // items.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(sfi_codigo::text, ',' ORDER BY ite_001) FROM encerravendaitem"))
                  .toString(),
              QStringLiteral("1,17"));
}

TEST_F(Armazenamento, EscritoresDeColuna) {
    estacao->doGravarChaveEXML(original, QStringLiteral("3525"), QStringLiteral("<nfeProc/>"));
    estacao->doAtualizarSituacaoNFCe(original, QStringLiteral("Autorizada"));
    // Takes the sale, not the NFC-e id, then the number that goes to cupom_sat and the fiscal
    // value. The kind NFC-e is written by the method itself.
    estacao->doAtualizarVenda(1, 77, 34.5);
    EXPECT_EQ(valor(QStringLiteral("SELECT chave_acesso || xml || situacao FROM nfce")).toString(),
              QStringLiteral("3525<nfeProc/>Autorizada"));
    EXPECT_EQ(valor(QStringLiteral("SELECT cupom_sat || '/' || tipofiscal || '/' || valor_fiscal FROM venda")).toString(),
              QStringLiteral("77/NFC-e/34.5000"));
    // Fills the header and item sets that the next three checks read, so it has to come before
    // them.
    estacao->doCarregarDatasetNFCe(original);
    EXPECT_EQ(estacao->qryNFCe.value(QStringLiteral("numero")).toInt(), 1);
    EXPECT_EQ(estacao->qryNFCeItem.size(), 2u);
    EXPECT_TRUE(estacao->IsPossuiTaxaEntrega());
    // A statement that fails reports through its tag; a select that fails answers false.
    EXPECT_TRUE(erroDe([&] { estacao->doExecuteQuery(QStringLiteral("UPDATE sem_tabela SET x = 1")); })
                    .startsWith(QStringLiteral("[ERRO AO CARREGAR INFORMAÇÕES DO BANCO]:\r\n")));
    std::vector<QVariantMap> linhas;
    // The missing table is answered with false and not with an exception. The empty QVariant goes
    // with a statement that has no parameter.
    EXPECT_FALSE(estacao->doExecuteQueryConsulta(QStringLiteral("SELECT * FROM sem_tabela"), QVariant(), linhas));
    EXPECT_TRUE(estacao->doExecuteQueryConsulta(QStringLiteral("SELECT id FROM nfce WHERE venda = ?"), 1, linhas));
    EXPECT_EQ(linhas.size(), 1u);
}

TEST_F(Armazenamento, ExclusaoDaVenda) {
    // Gives the sale two NFC-e rows, so the removal has to go by sale and not by the latest id.
    estacao->doDuplicaNFCe(original);
    estacao->doExcluiNFCe(2);  // a sale without rows: nothing happens
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM nfce")), 2);
    estacao->doExcluiNFCe(1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM nfce")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM nfce_item")), 0);
    // With no row left the last id is 0, and the sale no longer counts as having a receipt.
    EXPECT_EQ(estacao->doConsultaUltimoIdNFCe(1), 0);
    EXPECT_FALSE(estacao->IsVendaJaPossuiCupom(1));
}

}  // namespace
}  // namespace zunfo::test
