#include "VendaFixture.h"

#include "core/uDisponibilidadeEstoque.h"
#include "core/uEstoqueVenda.h"
#include "core/uFuncoesDB.h"
#include "core/uLancamentoVenda.h"
#include "core/uMainDatabase.h"

#include <QElapsedTimer>
#include <QThread>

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

TEST_F(DisponibilidadeEstoque, TheActiveLinesOfEveryOpenSaleHoldStock) {
    produtoCom({10, "10", 1, 5});
    produtoCom({11, "11", 0, 5});  // does not move its stock
    pedido(1, 8, 10, 1);
    pedido(2, 6, 10, 2);
    // Typed (another station's counter sale included), awaiting acceptance, paused, reserved,
    // pre-billed: they hold it as well; finished and cancelled sales do not.
    for (int situacao : {0, 1, 2, 10, 13, 19, 21}) pedido(100 + situacao, situacao, 10, 50);
    pedido(3, 8, 11, 4);
    linha(1, 2, 10, 7, 0, 2);  // cancelled
    linha(1, 3, 10, 9, 0, 3);  // merged into another line
    // The same product id of another company's open sale is that company's stock.
    TestDatabase::Exec("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, mtp_001, mat_016, uni_001, cat_001) "
                       "VALUES (10, 2, 'OUTRA', '10', 1, 5, 1, 1)");
    PostagemTest::venda(200, 8, 0, "D", 2);
    linha(200, 1, 10, 40, 0, 4, 2);
    const double esperado = 1 + 2 + 5 * 50;  // statuses 8, 6, and 0, 10, 13, 19, 21
    EXPECT_DOUBLE_EQ(Tdm::ToQtdeEmAbertoProduto(QStringLiteral("10")), esperado);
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

namespace {

// Stock 5 of product 10, sold with the block on.
class BloqueioEstoque : public DisponibilidadeEstoque {
protected:
    void SetUp() override {
        DisponibilidadeEstoque::SetUp();
        if (IsSkipped()) return;
        produtoCom({10, "10", 1, 5}, QStringLiteral("mat_003 = 'PASTEL'"));
        modulo->FDadosEmpresa.BloqueiaVendaEstoqueNegativo = true;
    }
    static TNovoItemVenda pasteis(double qtde) {
        TNovoItemVenda i;
        i.IdProduto = 10;
        i.Quantidade = qtde;
        i.ValorUnitario = 8;
        i.ValorTotal = 8 * qtde;
        return i;
    }
    static TOpcoesLancamento bloqueando(bool agrupa = false) {
        TOpcoesLancamento o;
        o.AgrupaItemIgual = agrupa;
        o.BloqueiaSemEstoque = TdmDisponibilidadeEstoque::IsBloqueiaEstoqueNegativo();
        return o;
    }
    // The refusal's text, empty when the line was written.
    static QString lanca(int venda, double qtde, bool agrupa = false, QSqlDatabase db = MainDatabase()) {
        try {
            TLancamentoVenda::doAdicionaItemVenda(venda, pasteis(qtde), bloqueando(agrupa), db);
        } catch (const EEstoqueIndisponivel& e) {
            return e.message();
        }
        return {};
    }
    static double vendido() { return valor("SELECT COALESCE(sum(ite_002), 0) FROM vendaitem WHERE mat_001 = 10 AND sit_001 = 4").toDouble(); }
};

}  // namespace

TEST_F(BloqueioEstoque, TwoLinesOfOneSaleOrOfTwoStationsNeverSellMoreThanTheStock) {
    const QString resta1 = QStringLiteral("Esse item possui apenas 1,000 UN em estoque !");
    struct Caso {
        const char* nome;
        int segunda;  // the sale of the second line
        bool agrupa;
    };
    const Caso casos[] = {
        {"the same sale", 1, false},
        {"the same sale, merged into the first line", 1, true},
        {"another station's counter sale being typed", 2, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TestDatabase::Truncate({"venda", "vendaitem"});
        PostagemTest::venda(1, 0, 0, "B");
        PostagemTest::venda(2, 0, 0, "B");
        EXPECT_EQ(lanca(1, 4, c.agrupa), QString());
        // The screen's question before the line counts the line of 4 already.
        EXPECT_EQ(Tdm::ToNotificaEstoqueIndisponivel(QStringLiteral("10"), 4), resta1);
        EXPECT_EQ(lanca(c.segunda, 4, c.agrupa), resta1);
        EXPECT_DOUBLE_EQ(vendido(), 4);
        EXPECT_EQ(lanca(c.segunda, 1, c.agrupa), QString());
        EXPECT_EQ(lanca(c.segunda, 1, c.agrupa), QStringLiteral("Esse item não possui quantidade em estoque !"));
        EXPECT_DOUBLE_EQ(vendido(), 5);
    }
    // Several lines of one call count the ones before them, and a refusal writes none of them.
    TestDatabase::Truncate({"venda", "vendaitem"});
    PostagemTest::venda(1, 0, 0, "B");
    EXPECT_THROW(TLancamentoVenda::doAdicionaItensVenda(1, {pasteis(3), pasteis(3)}, bloqueando()), EEstoqueIndisponivel);
    EXPECT_DOUBLE_EQ(vendido(), 0);
    // Without the block the same lines are sold.
    modulo->FDadosEmpresa.BloqueiaVendaEstoqueNegativo = false;
    EXPECT_EQ(TLancamentoVenda::doAdicionaItensVenda(1, {pasteis(3), pasteis(3)}, bloqueando()).size(), 2u);
    EXPECT_DOUBLE_EQ(vendido(), 6);
}

TEST_F(BloqueioEstoque, TheSecondStationWaitsForTheFirstLineAndIsRefused) {
    PostagemTest::venda(1, 0, 0, "B");
    PostagemTest::venda(2, 0, 0, "B");
    // Station A has written its line of 4, not yet committed: station B asks meanwhile.
    QSqlDatabase a = abreConexao(QStringLiteral("estacao_a"));
    auto transacao = std::make_unique<TTransacao>(a);
    EXPECT_EQ(lanca(1, 4, false, a), QString());
    QString recusa;
    QThread* b = iniciaEstacao(QStringLiteral("estacao_b"), [&](QSqlDatabase db) { recusa = lanca(2, 4, false, db); });
    QElapsedTimer espera;
    espera.start();
    bool esperou = false;
    while (!esperou && espera.elapsed() < 10000) {
        esperou = valor("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND wait_event_type = 'Lock'")
                      .toInt() > 0;
        if (!esperou) QThread::msleep(5);
    }
    EXPECT_TRUE(esperou) << "station B did not wait for station A";
    transacao->Commit();
    transacao.reset();
    b->wait();
    delete b;
    EXPECT_EQ(recusa, QStringLiteral("Esse item possui apenas 1,000 UN em estoque !"));
    EXPECT_DOUBLE_EQ(vendido(), 4);
    a.close();
    a = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("estacao_a"));
}
