#include "VendaFixture.h"

#include "core/uDisponibilidadeEstoque.h"

using namespace zunfo;
using namespace zunfo::test;

namespace {

class DisponibilidadeEstoque : public VendaTest {
protected:
    // Sale `venda` in `situacao` holding `qtde` of the product in one active line.
    static void pedido(int venda, int situacao, int produto, double qtde) {
        PostagemTest::venda(venda, situacao, 0, "D");
        linha(venda, 1, produto, qtde);
    }
};

}  // namespace

TEST_F(DisponibilidadeEstoque, OnlyActiveLinesOfReadyOrInProcessSalesHoldStock) {
    produtoCom({10, "10", 1, 5});
    produtoCom({11, "11", 0, 5});  // does not move its stock
    pedido(1, 8, 10, 1);
    pedido(2, 6, 10, 2);
    for (int situacao : {0, 1, 2, 10, 13, 19, 21}) pedido(100 + situacao, situacao, 10, 50);
    pedido(3, 8, 11, 4);
    linha(1, 2, 10, 7, 0, 2);  // cancelled
    linha(1, 3, 10, 9, 0, 3);  // merged into another line
    EXPECT_DOUBLE_EQ(Tdm::ToQtdeEmAbertoProduto(QStringLiteral("10")), 3);
    EXPECT_DOUBLE_EQ(Tdm::ToQtdeEmAbertoProduto(QStringLiteral("11")), 0);
    EXPECT_DOUBLE_EQ(Tdm::ToQtdeEmAbertoProduto(QStringLiteral("999")), 0);
}

TEST_F(DisponibilidadeEstoque, WarnsWithTheAvailableQuantityAndUnit) {
    // Stock 5, 3 held by orders 2 and 3.
    produtoCom({10, "10", 1, 5}, QStringLiteral("mat_003 = 'PASTEL'"));
    pedido(2, 8, 10, 2);
    pedido(3, 6, 10, 1);
    // Stock 3, 3 held.
    produtoCom({12, "12", 1, 3}, QStringLiteral("uni_001 = 2"));
    pedido(4, 8, 12, 3);
    // Linked product at 2 per unit: linked stock 10, the product held 4 times.
    produtoCom({20, "20", 1, 10}, QStringLiteral("mat_003 = 'PÃO', uni_001 = 2"));
    produtoCom({21, "21", 0, 0, 1, 0, 0, 20, 2}, QStringLiteral("mat_003 = 'LANCHE'"));
    TestDatabase::Exec("UPDATE materiais SET mtp_001 = 1, mat_016 = 100 WHERE mat_001 = 21");
    pedido(5, 8, 21, 4);
    // Sold in fractions: never tested.
    produtoCom({30, "30", 1, 0}, QStringLiteral("fracionado = true"));
    // Does not control its own stock, but its linked product is tested.
    produtoCom({40, "40", 0, 0, 1, 0, 0, 20, 2});

    struct Caso {
        const char* codigo;
        double qtde;
        const char* texto;
    };
    const std::vector<Caso> casos = {
        {"10", 2, ""},
        {"10", 3, "Esse item possui apenas 2,000 UN em estoque !"},
        {"12", 1, "Esse item não possui quantidade em estoque !"},
        {"12", 0.001, "Esse item não possui quantidade em estoque !"},
        {"21", 3, "Item vinculado \"PÃO\" possui apenas 2,000 KG em estoque !"},
        {"21", 1, ""},
        {"30", 99, ""},
        {"40", 5, ""},
        {"40", 6, "Item vinculado \"PÃO\" possui apenas 10,000 KG em estoque !"},
        {"999", 1, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.codigo << " x " << c.qtde);
        EXPECT_EQ(Tdm::ToNotificaEstoqueIndisponivel(QString::fromLatin1(c.codigo), c.qtde), QString::fromUtf8(c.texto));
    }

    // Both lines, joined by CR LF.
    TestDatabase::Exec("UPDATE materiais SET mat_016 = 3 WHERE mat_001 = 21");
    TestDatabase::Exec("UPDATE materiais SET mat_016 = 8 WHERE mat_001 = 20");
    EXPECT_EQ(Tdm::ToNotificaEstoqueIndisponivel(QStringLiteral("21"), 1),
              QStringLiteral("Esse item não possui quantidade em estoque !\r\n"
                             "Item vinculado \"PÃO\" não possui quantidade em estoque !"));
}

TEST_F(DisponibilidadeEstoque, TheCompanySwitchDecides) {
    modulo->FDadosEmpresa.BloqueiaVendaEstoqueNegativo = true;
    EXPECT_TRUE(Tdm::IsBloqueiaEstoqueNegativo());
    modulo->FDadosEmpresa.BloqueiaVendaEstoqueNegativo = false;
    EXPECT_FALSE(Tdm::IsBloqueiaEstoqueNegativo());
}
