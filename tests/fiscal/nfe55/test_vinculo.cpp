// Closed sales linked to an NF-e: the list and its search, the mix check, the items the sales
// become and the rest of their value spread as other charges.
#include "EdicaoFixture.h"
#include "fiscal/nfe55/uVinculoCupomNFe.h"
#include "support/CasosDinheiro.h"

#include <QSqlQuery>

namespace zunfo::test {
namespace {

using S = std::string;
S s(const QString& q) { return q.toStdString(); }

class VinculoCupom : public EdicaoNFe {
protected:
    void SetUp() override {
        EdicaoNFe::SetUp();
        if (!TestDatabase::Available()) return;
        produto(10, QStringLiteral("X"),
                QStringLiteral("mat_003 = 'PIZZA X', cfop_consumidor = '5102', ncm = '19059090', cst_consumidor = 0, "
                               "csosn_nfe = '102', cso_codigo = 500, pis_codigo_saida = 1, cof_codigo_saida = 1, icms = 18"));
        produto(11, QStringLiteral("Y"), QStringLiteral("mat_003 = 'REFRI Y', cfop_consumidor = '5405', ncm = '22021000', "
                                                        "cst_consumidor = 60, pis_codigo_saida = 4, cof_codigo_saida = 4"));
    }
    TFiltroVinculoCupom filtro(int opcao = 0, const QString& texto = QString()) {
        TFiltroVinculoCupom f;
        f.Opcao = opcao;
        f.Texto = texto;
        f.Inicio = QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0));
        f.Fim = QDateTime(QDate::currentDate(), QTime(23, 59, 59));
        return f;
    }
    std::vector<int> numeros(const std::vector<QVariantMap>& l) {
        std::vector<int> n;
        for (const QVariantMap& v : l) n.push_back(v.value("ven_001").toInt());
        return n;
    }
    TContextoVinculoCupom ctx(bool agrupar = false) {
        TContextoVinculoCupom c;
        c.IdNota = QStringLiteral("1-1-1-1");
        c.Agrupar = agrupar;
        c.CRT = 3;
        return c;
    }
    std::vector<QVariantMap> itens, cupons;
};

TEST_F(VinculoCupom, ListaSoVendasComCupomAindaNaoVinculadas) {
    const QDateTime agora = QDateTime::currentDateTime();
    venda(1, 10, 0, QStringLiteral("Maria Souza"), agora.addSecs(-300));
    venda(2, 20, 55, QStringLiteral("JOAO SILVA"), agora.addSecs(-200));
    venda(3, 30, 0, QString(), agora.addSecs(-100));
    venda(4, 40, 0, QString(), agora.addDays(-5));  // outside the dates
    TestDatabase::Exec("UPDATE venda SET numero_cupom = 0 WHERE ven_001 = 3");
    // Sale 1 is linked in a saved note (stored with blanks, as text); the other company's note
    // linking its own sale 2 leaves this company's sale 2 listed.
    TestDatabase::Exec("INSERT INTO nfe (serie, numero, id_nota, id_empresa) VALUES (1, 9, '9-1-1-1', 1), (1, 9, '9-1-1-2', 2)");
    TestDatabase::Exec("INSERT INTO nfe_cupom_referenciado (n_venda, id_nota) VALUES (' 1', '9-1-1-1'), ('abc', '9-1-1-1'), "
                       "('2', '9-1-1-2')");
    EXPECT_EQ(numeros(TVinculoCupomVendas::Pesquisa(*estacao, filtro())), (std::vector<int>{2}));
    TestDatabase::Exec("DELETE FROM nfe_cupom_referenciado");
    EXPECT_EQ(numeros(TVinculoCupomVendas::Pesquisa(*estacao, filtro())), (std::vector<int>{2, 1}));  // newest first
    struct {
        int opcao;
        const char* texto;
        std::vector<int> esperado;
    } const buscas[] = {{0, "silva", {2}}, {0, "souza", {1}}, {1, "1002", {2}}, {1, "9999", {}}, {2, "55", {2}}, {2, "", {2, 1}}};
    for (const auto& b : buscas)
        EXPECT_EQ(numeros(TVinculoCupomVendas::Pesquisa(*estacao, filtro(b.opcao, QString::fromUtf8(b.texto)))), b.esperado)
            << b.opcao << " " << b.texto;
}

TEST_F(VinculoCupom, NumeroQueNaoEhNumeroNuncaChegaAoSQL) {
    venda(1, 10);
    for (const char* texto : {"1' OR '1'='1", "12a", "1;DELETE FROM venda"}) {
        for (int opcao : {1, 2}) {
            try {
                TVinculoCupomVendas::Pesquisa(*estacao, filtro(opcao, QString::fromUtf8(texto)));
                ADD_FAILURE() << texto;
            } catch (const Exception& e) {
                EXPECT_TRUE(e.message().startsWith(QStringLiteral("Informe somente números"))) << s(e.message());
            }
        }
    }
    // A customer name with quotes is just text.
    EXPECT_TRUE(TVinculoCupomVendas::Pesquisa(*estacao, filtro(0, QStringLiteral("O'Brien'; --"))).empty());
    EXPECT_EQ(conta("SELECT count(*) FROM venda"), 1);
}

TEST_F(VinculoCupom, VendaComNFCeContaComoFiscalEMostraNumeroEChave) {
    venda(1, 10);
    venda(2, 10);
    TestDatabase::Exec("INSERT INTO nfce (id_empresa, venda, serie, numero, chave_acesso) VALUES (1, 1, 1, 321, '41250100000000000000650010000003211000003210')");
    const auto l = TVinculoCupomVendas::Pesquisa(*estacao, filtro());
    ASSERT_EQ(l.size(), 2u);
    const QVariantMap& v1 = l[0].value("ven_001").toInt() == 1 ? l[0] : l[1];
    EXPECT_EQ(v1.value("cupom_sat").toInt(), 321);
    EXPECT_EQ(s(v1.value("ven_038").toString()), "41250100000000000000650010000003211000003210");
    EXPECT_TRUE(TVinculoCupomVendas::PossuiCuponsMisturados(l));
    EXPECT_FALSE(TVinculoCupomVendas::PossuiCuponsMisturados({v1}));
}

TEST_F(VinculoCupom, ItensDasVendasComCFOPECSTDoRegime) {
    venda(1, 10, 0);
    vendaItem(1, 1, 10, 1, 10);
    venda(2, 14, 77);
    vendaItem(2, 1, 11, 2, 14, 1);
    vendaItem(2, 2, 10, 1, 5);
    TestDatabase::Exec("UPDATE vendaitem SET sit_001 = 2 WHERE ven_001 = 2 AND ite_001 = 2");  // cancelled line
    auto l = TVinculoCupomVendas::Pesquisa(*estacao, filtro());
    const auto r = TVinculoCupomVendas::Incluir(*estacao, {l[1]}, ctx(), itens, cupons);  // sale 1
    EXPECT_EQ(r.QuantidadeItens, 1);
    ASSERT_EQ(itens.size(), 1u);
    EXPECT_EQ(itens[0].value("cfop").toInt(), 5102);
    EXPECT_EQ(s(itens[0].value("cst").toString()), "0");
    EXPECT_DOUBLE_EQ(itens[0].value("icms_vimposto").toDouble(), 1.80);
    EXPECT_EQ(s(itens[0].value("cupom").toString()), "1");
    TContextoVinculoCupom simples = ctx();
    simples.CRT = 1;
    TVinculoCupomVendas::Incluir(*estacao, {l[0]}, simples, itens, cupons);  // sale 2, fiscal
    ASSERT_EQ(itens.size(), 2u);
    const QVariantMap& y = itens[1];
    EXPECT_EQ(y.value("cfop").toInt(), 5929);
    EXPECT_EQ(s(y.value("cst").toString()), "-1");  // the product has no CSOSN of its own for the NF-e
    EXPECT_EQ(y.value("item").toInt(), 2);
    // The line is worth 14.00 after its own 1.00 of discount: 15.00 of product, 7.50 a unit.
    EXPECT_DOUBLE_EQ(y.value("vl_unitario").toDouble(), 7.50);
    EXPECT_DOUBLE_EQ(y.value("sub_total").toDouble(), 15.0);
    EXPECT_DOUBLE_EQ(y.value("vl_desconto").toDouble(), 1.0);
    // 14.00 of sale against 14.00 of items: nothing to spread, the discount counted once.
    EXPECT_DOUBLE_EQ(y.value("vl_total").toDouble(), 14.0);
    EXPECT_DOUBLE_EQ(itens[0].value("vl_total").toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(itens[0].value("vl_outros").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(y.value("vl_outros").toDouble(), 0.0);
    ASSERT_EQ(cupons.size(), 2u);
    EXPECT_EQ(s(cupons[1].value("n_venda").toString()), "2");
    EXPECT_EQ(s(cupons[1].value("n_sat").toString()), "77");
    EXPECT_DOUBLE_EQ(cupons[1].value("valor_cupom").toDouble(), 14.0);
    EXPECT_EQ(s(cupons[0].value("n_sat").toString()), "");
    // A Simples Nacional product with its NF-e CSOSN takes it.
    TestDatabase::Exec("UPDATE materiais SET csosn_nfe = '500' WHERE mat_001 = 11");
    itens.clear();
    cupons.clear();
    TVinculoCupomVendas::Incluir(*estacao, {l[0]}, simples, itens, cupons);
    EXPECT_EQ(s(itens[0].value("cst").toString()), "500");
}

TEST_F(VinculoCupom, RestoEspalhadoSomaAoQueCadaItemTinha) {
    // A sale of 42.00 whose items are worth 40.00, linked to a note that already had an item
    // with 1.00 of other charges: 2.00 spread over the three items, added to what each had.
    venda(1, 42);
    vendaItem(1, 1, 10, 1, 20);
    vendaItem(1, 2, 11, 1, 20);
    QVariantMap antigo = itemLinha("Z", 10.0, QStringLiteral("1-1-1-1"));
    antigo[QStringLiteral("item")] = 1;
    antigo[QStringLiteral("vl_outros")] = 1.0;
    antigo[QStringLiteral("vl_total")] = 11.0;
    itens.push_back(antigo);
    const auto l = TVinculoCupomVendas::Pesquisa(*estacao, filtro());
    const auto r = TVinculoCupomVendas::Incluir(*estacao, l, ctx(), itens, cupons);
    EXPECT_DOUBLE_EQ(r.TotalItens, 40.0);
    ASSERT_EQ(itens.size(), 3u);
    EXPECT_DOUBLE_EQ(itens[0].value("vl_outros").toDouble(), 1.67);
    EXPECT_DOUBLE_EQ(itens[1].value("vl_outros").toDouble(), 0.67);
    EXPECT_DOUBLE_EQ(itens[2].value("vl_outros").toDouble(), 0.66);
    EXPECT_DOUBLE_EQ(itens[0].value("vl_total").toDouble(), 11.67);
    EXPECT_DOUBLE_EQ(itens[2].value("vl_total").toDouble(), 20.66);
    double soma = 0;
    for (const QVariantMap& i : itens) soma += i.value("vl_total").toDouble();
    EXPECT_NEAR(soma, 53.0, 1e-9);  // 11 before + 42 of sale
    // The ICMS follows the new total of the item.
    EXPECT_DOUBLE_EQ(itens[1].value("icms_vimposto").toDouble(), 3.72);

    std::vector<QVariantMap> tres(3, itemLinha("W", 50.0 / 3));
    TVinculoCupomVendas::RateiaDiferenca(tres, 2.0, 0, false);
    EXPECT_DOUBLE_EQ(tres[0].value("vl_outros").toDouble(), 0.67);
    EXPECT_DOUBLE_EQ(tres[1].value("vl_outros").toDouble(), 0.67);
    EXPECT_DOUBLE_EQ(tres[2].value("vl_outros").toDouble(), 0.66);
}

// What the sales were paid against what their lines are worth: a closing discount, a line
// discount, both, a surcharge with the service fee, a delivery fee. Every figure by hand: the
// items' product less discount plus other charges is what the sale was paid, the ICMS at 18 %
// of each item's net value.
TEST_F(VinculoCupom, ItensSomamOQueAsVendasForamPagas) {
    struct Linha {
        int produto;
        double qtde, valor, desconto;  // the line as the sale holds it: value net of its discount
    };
    struct Esperado {
        double sub_total, vl_desconto, vl_outros, vl_total, icms;
    };
    struct Caso {
        const char* nome;
        std::vector<Linha> linhas;
        double pago;  // ven_009
        std::vector<Esperado> itens;
    };
    const Caso casos[] = {
        // 40,00 of items, 4,00 off at the closing: 2,00 off each (half the value each).
        {"desconto no fechamento", {{10, 1, 20, 0}, {10, 1, 20, 0}}, 36.00,
         {{20, 2, 0, 18, 3.24}, {20, 2, 0, 18, 3.24}}},
        // The line cost 18,00 after its 2,00 of discount: 20,00 less 2,00, nothing else.
        {"desconto do item uma vez", {{10, 1, 18, 2}}, 18.00, {{20, 2, 0, 18, 3.24}}},
        // 28,00 of items paid 25,00: 3,00 × 18/28 = 1,93 on the first, the last takes 1,07.
        {"desconto do item e do fechamento", {{10, 1, 18, 2}, {11, 2, 10, 0}}, 25.00,
         {{20, 3.93, 0, 16.07, 2.89}, {10, 1.07, 0, 8.93, 0}}},
        // 43,33 of items and 4,33 of service fee: 1,44, 1,44 and the rest 1,45.
        {"taxa de serviço", {{10, 1, 10, 0}, {10, 2, 20, 0}, {11, 1, 13.33, 0.67}}, 47.66,
         {{10, 0, 1.44, 11.44, 2.06}, {20, 0, 1.44, 21.44, 3.86}, {14, 0.67, 1.45, 14.78, 0}}},
        // 19,99 of items and 5,00 of delivery fee.
        {"taxa de entrega", {{10, 1, 19.99, 0}}, 24.99, {{19.99, 0, 5, 24.99, 4.50}}},
        // 0,03 off 10,00 in three items of about a third each: 0,01 each.
        {"centavos de desconto", {{10, 1, 3.33, 0}, {10, 1, 3.33, 0}, {10, 1, 3.34, 0}}, 9.97,
         {{3.33, 0.01, 0, 3.32, 0.60}, {3.33, 0.01, 0, 3.32, 0.60}, {3.34, 0.01, 0, 3.33, 0.60}}},
    };
    int numero = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++numero;
        venda(numero, c.pago);
        int k = 0;
        for (const Linha& l : c.linhas) vendaItem(numero, ++k, l.produto, l.qtde, l.valor, l.desconto);
        itens.clear();
        cupons.clear();
        std::vector<QVariantMap> escolhida;
        for (const QVariantMap& v : TVinculoCupomVendas::Pesquisa(*estacao, filtro()))
            if (v.value("ven_001").toInt() == numero) escolhida.push_back(v);
        ASSERT_EQ(escolhida.size(), 1u);
        TVinculoCupomVendas::Incluir(*estacao, escolhida, ctx(), itens, cupons);
        ASSERT_EQ(itens.size(), c.itens.size());
        qint64 soma = 0;
        for (size_t i = 0; i < itens.size(); ++i) {
            SCOPED_TRACE(i);
            const QVariantMap& r = itens[i];
            const Esperado& e = c.itens[i];
            EXPECT_EQ(Centavos(r.value("sub_total").toDouble()), Centavos(e.sub_total));
            EXPECT_EQ(Centavos(r.value("vl_desconto").toDouble()), Centavos(e.vl_desconto));
            EXPECT_EQ(Centavos(r.value("vl_outros").toDouble()), Centavos(e.vl_outros));
            EXPECT_EQ(Centavos(r.value("vl_total").toDouble()), Centavos(e.vl_total));
            EXPECT_EQ(Centavos(r.value("icms_vimposto").toDouble()), Centavos(e.icms));
            soma += Centavos(r.value("sub_total").toDouble()) - Centavos(r.value("vl_desconto").toDouble()) +
                    Centavos(r.value("vl_outros").toDouble());
        }
        EXPECT_EQ(soma, Centavos(c.pago));
        const TTotaisNFe t = TEdicaoNFe::AtualizaTotalizadores(itens);
        EXPECT_EQ(Centavos(t.vl_total_nf), Centavos(c.pago));
    }
}

TEST_F(VinculoCupom, AgruparItensJuntaDuasVendasDoMesmoProduto) {
    venda(1, 10);
    vendaItem(1, 1, 10, 1, 10);
    venda(2, 10);
    vendaItem(2, 1, 10, 1, 10);
    ibpt(QStringLiteral("19059090"), 10, 5, 0);
    const auto l = TVinculoCupomVendas::Pesquisa(*estacao, filtro());
    const auto r = TVinculoCupomVendas::Incluir(*estacao, l, ctx(true), itens, cupons);
    EXPECT_DOUBLE_EQ(r.TotalItens, 20.0);
    EXPECT_EQ(r.QuantidadeItens, 2);
    ASSERT_EQ(itens.size(), 1u);
    EXPECT_DOUBLE_EQ(itens[0].value("quantidade").toDouble(), 2.0);
    EXPECT_DOUBLE_EQ(itens[0].value("sub_total").toDouble(), 20.0);
    EXPECT_DOUBLE_EQ(itens[0].value("vl_unitario").toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(itens[0].value("vl_total").toDouble(), 20.0);
    EXPECT_DOUBLE_EQ(itens[0].value("vl_imposto_transparencia").toDouble(), 3.0);
    EXPECT_DOUBLE_EQ(itens[0].value("icms_vimposto").toDouble(), 3.6);  // taxes of the merged value
    EXPECT_EQ(cupons.size(), 2u);
}

TEST_F(VinculoCupom, ErroAoPreencherItemDesfazTudo) {
    venda(1, 10);
    vendaItem(1, 1, 10, 1, 10);
    venda(2, 10);
    vendaItem(2, 1, 11, 1, 10);
    TestDatabase::Exec("UPDATE materiais SET cfop_consumidor = 'AB' WHERE mat_001 = 11");
    itens.push_back(itemLinha("Z", 5.0, QStringLiteral("1-1-1-1")));
    const auto antes = itens;
    const auto l = TVinculoCupomVendas::Pesquisa(*estacao, filtro());
    try {
        TVinculoCupomVendas::Incluir(*estacao, l, ctx(), itens, cupons);
        FAIL() << "incluiu";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("não possui um CFOP válido"))) << s(e.message());
    }
    EXPECT_EQ(itens, antes);
    EXPECT_TRUE(cupons.empty());
}

TEST_F(VinculoCupom, VendaVinculadaNumaNotaGravadaSaiDaLista) {
    venda(1, 10);
    vendaItem(1, 1, 10, 1, 10);
    venda(2, 10);
    auto l = TVinculoCupomVendas::Pesquisa(*estacao, filtro());
    ASSERT_EQ(l.size(), 2u);
    TVinculoCupomVendas::Incluir(*estacao, {l[1]}, ctx(), itens, cupons);
    // Not saved yet: still listed.
    EXPECT_EQ(TVinculoCupomVendas::Pesquisa(*estacao, filtro()).size(), 2u);
    TCamposNFe c = campos();
    TEdicaoNFe::GravarNota(*estacao, c, true, ctx().IdNota, itens, cupons, {}, {});
    EXPECT_EQ(numeros(TVinculoCupomVendas::Pesquisa(*estacao, filtro())), (std::vector<int>{2}));
}

}  // namespace
}  // namespace zunfo::test
