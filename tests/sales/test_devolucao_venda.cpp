// Returns of sold items against the real database: the sale list and its search kinds, the
// available quantity of a line over several returns, the unit value, the refund as customer
// credit or as cash, the refusals that write nothing, a failure half-way and two stations
// returning the same line at once.
#include "FechamentoFixture.h"
#include "Supervisor.h"

#include "core/Exceptions.h"
#include "core/uMainDatabase.h"
#include "core/uSessao.h"
#include "core/uServicosMenu.h"
#include "sales/forms/uControleDevolucao.h"
#include "sales/uDevolucaoVenda.h"
#include "support/TestDatabase.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSemaphore>
#include <QTableWidget>
#include <QThread>
#include <atomic>

namespace zunfo::test {
namespace {

using vendas::TAcoesDevolucao;
using vendas::TBuscaDevolucao;
using vendas::TDevolucao;
using vendas::TDevolucaoVenda;
using vendas::TFechamentoDevolucao;
using vendas::TFiltroDevolucao;

constexpr int kVendaTres = 20;  // one line of 3 units for 10,00
// The lower of the two refund methods inserted in SetUp. Method 9 is inserted first and has
// another status, so neither insertion order nor status may decide the choice.
constexpr int kFormaDevolucao = 7;

// Adds to the closing fixture two finished sales that can be returned: sale 10, shown as number
// 42, with customer 5 and a total of 100.00, and sale 20, shown as number 77, without a customer.
// The helpers load a sale, answer the closing dialog through callbacks, and take a snapshot to
// prove that a refusal wrote nothing.
class DevolucaoTest : public FechamentoTest {
protected:
    void SetUp() override {
        FechamentoTest::SetUp();
        // Leaves when the base fixture skipped the test, since a skip there does not stop this
        // function and the statements below need the database.
        if (IsSkipped()) return;
        dialogs.AllowNotices();
        TestDatabase::Truncate({"devolucaoitem"});
        TestDatabase::Exec("INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo, sit_001, b_devolucao) VALUES "
                           "(9, 1, 'DEVOLUCAO B', 1, 3, true), (7, 1, 'DEVOLUCAO', 1, 4, true)");
        TestDatabase::Exec("INSERT INTO usuarios (usu_001, usu_002, usu_003) VALUES (7, 'CAIXA UM', 'CAIXA1') "
                           "ON CONFLICT DO NOTHING");
        // Sale 10 finished with customer 5 (lines 2 x 25,00 and 1 x 50,00); sale 20 a line
        // of 3 units for 10,00, without customer.
        TestDatabase::Exec("UPDATE venda SET sit_001 = 1, cli_001 = 5, numero_cupom = 500, usu_001_1 = 7 WHERE ven_001 = 10");
        TestDatabase::Exec("INSERT INTO venda (ven_001, emp_001, sit_001, ven_024, ven_004, ven_009, ven_029, numero_cupom) "
                           "VALUES (20, 1, 1, 'P', localtimestamp, 10, 77, 501)");
        // The last argument is the total of the line, not the unit price: 10.00 for 3 units gives
        // 3.33 each after rounding.
        linha(kVendaTres, 1, 1, 3, 10);
    }

    // Loads the sale as user 3, the id later expected in the stored return. The check is an EXPECT
    // because GoogleTest's ASSERT macros cannot be used in a function that returns a value.
    TDevolucao carrega(int venda) {
        TDevolucao d;
        EXPECT_TRUE(TDevolucaoVenda::Carrega(d, venda, 3));
        return d;
    }
    // The closing dialog answering credit to the customer or cash.
    static TAcoesDevolucao credito(int cliente = kCliente) {
        // The customer is captured by value because the callback is called after this function has
        // returned. Passing 0 imitates a credit chosen without a customer.
        TAcoesDevolucao a;
        a.Fechamento = [cliente](int, double) { return std::optional<TFechamentoDevolucao>({true, cliente, QString()}); };
        return a;
    }
    static TAcoesDevolucao dinheiro(const QString& obs = QString()) {
        TAcoesDevolucao a;
        a.Fechamento = [obs](int, double) { return std::optional<TFechamentoDevolucao>({false, 0, obs}); };
        return a;
    }
    // Returns aQtde of line aItem of the sale with the actions given.
    bool devolve(int venda, int item, double qtde, const TAcoesDevolucao& a) {
        // Loads the sale afresh on each call, so the available quantity already reflects earlier
        // returns. A qtde of 0 asks for everything still available.
        TDevolucao d = carrega(venda);
        for (const auto& i : d.itens)
            if (i.ite_001 == item) TDevolucaoVenda::Seleciona(d, i);
        // The next statement indexes the first line, so an item number that is not in the sale
        // shows up here.
        EXPECT_EQ(d.linhas.size(), 1);
        TDevolucaoVenda::AlteraQuantidade(d.linhas[0], qtde);
        return TDevolucaoVenda::Confirma(d, a);
    }
    // Condenses what a return can change into one string: the returned items, the stock, the
    // number of stock, cash and customer account entries, and the balance of customer 5. Comparing
    // it before and after an action shows that nothing was left behind. With no returned items,
    // string_agg gives null and concat_ws drops that part, so an empty table still compares equal
    // to itself.
    static QString retratoDevolucao() {
        return TestDatabase::Scalar(
                   "SELECT concat_ws(' | ', (SELECT string_agg(concat(id_venda, '/', id_vendaitem, '=', quantidade), ',') FROM devolucaoitem), "
                   "(SELECT string_agg(concat(mat_001, '=', mat_016), ',' ORDER BY mat_001) FROM materiais), "
                   "(SELECT count(*) FROM movimentoestoque), (SELECT count(*) FROM caixaitem), "
                   "(SELECT count(*) FROM movimentocontacliente), (SELECT saldo_atual FROM clientes WHERE cli_001 = 5))")
            .toString();
    }
    // The period runs from yesterday to today, so a sale moved to yesterday is still found here.
    // The ids keep the order of the list, which the tests expect to be 20 before 10.
    static QList<int> vendasListadas(TBuscaDevolucao tipo, const QString& termo) {
        TFiltroDevolucao f{QDate::currentDate().addDays(-1), QDate::currentDate(), tipo, termo};
        QList<int> r;
        for (const auto& v : TDevolucaoVenda::ListaVendas(f)) r << v.id_venda;
        return r;
    }
};

TEST_F(DevolucaoTest, ALineOfThreeReturnedTwoThenOneIsThenRefusedAndTheSaleLeavesTheList) {
    EXPECT_EQ(vendasListadas(TBuscaDevolucao::Cliente, QString()), (QList<int>{20, 10}));
    TDevolucao d = carrega(kVendaTres);
    ASSERT_EQ(d.itens.size(), 1);
    EXPECT_DOUBLE_EQ(d.itens[0].disponivel, 3);
    ASSERT_TRUE(TDevolucaoVenda::Seleciona(d, d.itens[0]));
    EXPECT_FALSE(TDevolucaoVenda::Seleciona(d, d.itens[0])) << "a line is listed once";
    // 10.00 / 3 is rounded to the cent before it is multiplied, so the full line gives 3 x 3.33 =
    // 9.99 and not 10.00.
    EXPECT_DOUBLE_EQ(d.linhas[0].valor_unitario, 3.33);
    EXPECT_DOUBLE_EQ(d.linhas[0].quantidade_devolucao, 3);
    EXPECT_NEAR(d.total(), 9.99, 1e-9);
    TDevolucaoVenda::AlteraQuantidade(d.linhas[0], 2);
    EXPECT_NEAR(d.total(), 6.66, 1e-9);
    TDevolucaoVenda::AlteraQuantidade(d.linhas[0], 0);
    EXPECT_DOUBLE_EQ(d.linhas[0].quantidade_devolucao, 3) << "0 gives back the available quantity";

    // devolve works on its own copy of the sale. The object d above keeps the figures from before
    // this return, which the last part of the test relies on.
    ASSERT_TRUE(devolve(kVendaTres, 1, 2, credito()));
    EXPECT_DOUBLE_EQ(carrega(kVendaTres).itens[0].disponivel, 1);
    EXPECT_EQ(vendasListadas(TBuscaDevolucao::Cliente, QString()), (QList<int>{20, 10}));
    ASSERT_TRUE(devolve(kVendaTres, 1, 0, credito()));  // the available 1
    EXPECT_DOUBLE_EQ(numero("SELECT sum(quantidade) FROM devolucaoitem WHERE id_venda = 20"), 3);
    EXPECT_EQ(vendasListadas(TBuscaDevolucao::Cliente, QString()), (QList<int>{10})) << "nothing left to return";

    // A third return of the line (a screen still showing it): refused, nothing written.
    const QString antes = retratoDevolucao();
    // d was loaded before both returns. Setting the earlier quantity to 3 matches what has been
    // returned since (2 + 1), so asking for 1 more meets 3 - 3 = 0 available.
    d.linhas[0].quantidade_dev_anterior = 3;
    TDevolucaoVenda::AlteraQuantidade(d.linhas[0], 1);
    dialogs.Clear();
    EXPECT_FALSE(TDevolucaoVenda::Confirma(d, credito()));
    EXPECT_EQ(dialogs.LastText(), "Não é possível fazer a devolução do item 1 pois a quantidade informada (1,000) é maior que a "
                                  "disponível para devolução (0,000)");
    EXPECT_EQ(dialogs.LastTitle(), "Atenção");
    EXPECT_EQ(retratoDevolucao(), antes);
}

TEST_F(DevolucaoTest, ACreditReturnRaisesTheBalanceAndTheStockACashReturnWritesOneEntry) {
    // Read first so that the check below measures the change of 100 rather than a fixed balance.
    const double saldo = numero("SELECT saldo_atual FROM clientes WHERE cli_001 = 5");
    TDevolucao d = carrega(kVenda);
    EXPECT_EQ(d.id_cliente_venda, kCliente);
    EXPECT_EQ(d.id_forma_devolucao, kFormaDevolucao) << "the lowest refund method, whatever its status";
    // Selecting both lines in full gives 2 x 25.00 + 1 x 50.00 = 100.00. Confirma writes the
    // chosen kind, customer and amount back into d, where the checks below read them.
    for (const auto& i : d.itens) TDevolucaoVenda::Seleciona(d, i);
    ASSERT_TRUE(TDevolucaoVenda::Confirma(d, credito()));
    EXPECT_TRUE(d.credito_cliente);
    EXPECT_EQ(d.id_cliente_selecionado, kCliente);
    EXPECT_DOUBLE_EQ(d.valor_devolucao, 100);
    EXPECT_DOUBLE_EQ(numero("SELECT saldo_atual FROM clientes WHERE cli_001 = 5"), saldo + 100);
    EXPECT_EQ(valor("SELECT concat(tipo_movimento, ' ', valor::numeric(18,2), ' ', sp_byteatostr(observacao)) FROM movimentocontacliente").toString(),
              "E 100.00 Devolução de itens da venda 10");
    // Stock rises by the quantity of each returned line: 2 for product 1 and 1 for product 2, both
    // from 100.
    EXPECT_DOUBLE_EQ(numero("SELECT mat_016 FROM materiais WHERE mat_001 = 1"), 102);
    EXPECT_DOUBLE_EQ(numero("SELECT mat_016 FROM materiais WHERE mat_001 = 2"), 101);
    EXPECT_EQ(valor("SELECT string_agg(concat(id_vendaitem, ':', quantidade::numeric(18,1), ':', id_usuario, ':', id_caixa), ',' "
                    "ORDER BY id_vendaitem) FROM devolucaoitem").toString(),
              "1:2.0:3:1,2:1.0:3:1");
    EXPECT_EQ(contagem("caixaitem"), 0);

    // The same sale once more, now in cash: nothing left, so a new sale.
    TestDatabase::Exec("UPDATE devolucaoitem SET quantidade = 1 WHERE id_vendaitem = 1");
    ASSERT_TRUE(devolve(kVenda, 1, 1, dinheiro(QStringLiteral("  troca  "))));
    EXPECT_EQ(valor("SELECT concat(id_caixa, ' ', tipo_movimento, '/', classificacao, ' ', id_formapgto, ' ', valor::numeric(18,2), "
                    "' ', sp_byteatostr(observacao), ' ', COALESCE(id_venda, 0)) FROM caixaitem").toString(),
              "1 S/D 7 25.00 troca 0");
    // The count stays at the one entry from the credit return: a cash refund does not touch the
    // customer's account.
    EXPECT_EQ(contagem("movimentocontacliente"), 1);
}

TEST_F(DevolucaoTest, RefusalsWriteNothing) {
    // One snapshot serves all the blocks and is compared at the end, so a difference there can
    // come from any of them.
    const QString antes = retratoDevolucao();
    {
        SCOPED_TRACE("empty list");
        TDevolucao d = carrega(kVenda);
        dialogs.Clear();
        EXPECT_FALSE(TDevolucaoVenda::Confirma(d, credito()));
        EXPECT_EQ(dialogs.LastText(), "Nenhum item informado!");
    }
    {
        SCOPED_TRACE("closing dialog cancelled");
        TAcoesDevolucao a;
        // An empty optional stands for a closing dialog that was cancelled.
        a.Fechamento = [](int, double) { return std::optional<TFechamentoDevolucao>(); };
        EXPECT_FALSE(devolve(kVenda, 1, 1, a));
    }
    {
        SCOPED_TRACE("credit without customer");
        EXPECT_FALSE(devolve(kVendaTres, 1, 1, credito(0)));
        EXPECT_EQ(dialogs.LastText(), "Cliente não informado!");
    }
    {
        SCOPED_TRACE("cash without an open shift");
        TDevolucao d = carrega(kVenda);
        TDevolucaoVenda::Seleciona(d, d.itens[0]);
        // The shift is closed in the table and also cleared from the session data, so neither
        // source can offer one. This block comes last because the shift stays closed for the rest
        // of the test.
        TestDatabase::Exec("UPDATE caixa SET id_situacao = 7");
        DadosSessao().iIDCaixa = 0;
        // A missing shift ends in EAbort, unlike the refusals above, which return false.
        EXPECT_THROW(TDevolucaoVenda::Confirma(d, dinheiro()), EAbort);
        EXPECT_TRUE(dialogs.LastText().startsWith("Não existe caixa aberto")) << dialogs.LastText().toStdString();
    }
    EXPECT_EQ(retratoDevolucao(), antes);
}

TEST_F(DevolucaoTest, TheItemSelectorNeedsARefundMethodAndLines) {
    // Lines in status 2 do not count as items, so sale 20 has nothing to offer although its row
    // still exists.
    TestDatabase::Exec("UPDATE vendaitem SET sit_001 = 2 WHERE ven_001 = 20");
    TDevolucao d;
    EXPECT_FALSE(TDevolucaoVenda::Carrega(d, kVendaTres, 3));
    EXPECT_EQ(dialogs.LastText(), "Não foram encontrados itens nesta venda!");
    // Sale 10 still has its lines, so this second refusal can only come from the missing refund
    // method.
    TestDatabase::Exec("UPDATE formapgto SET b_devolucao = false");
    EXPECT_FALSE(TDevolucaoVenda::Carrega(d, kVenda, 3));
    EXPECT_EQ(dialogs.LastText(), "Forma de pagamento devolução não encontrada(o)!");
    EXPECT_EQ(dialogs.LastTitle(), "Atenção");
}

TEST_F(DevolucaoTest, AFailureAfterTheRefundLeavesNothing) {
    for (const bool emCredito : {true, false}) {
        SCOPED_TRACE(emCredito ? "credit" : "cash");
        const QString antes = retratoDevolucao();
        TAcoesDevolucao a = emCredito ? credito() : dinheiro();
        // Confirma calls Marco with the name of each stage it reaches. Throwing at "reembolso"
        // interrupts it once the refund is written, and the whole return must then be rolled back.
        // QLatin1String compares the text; comparing the bare pointers would compare addresses.
        a.Marco = [](const char* m) {
            if (QLatin1String(m) == QLatin1String("reembolso")) throw Exception(QStringLiteral("queda da estação"));
        };
        EXPECT_EQ(erroDe([&] { devolve(kVenda, 1, 2, a); }), "queda da estação");
        EXPECT_EQ(retratoDevolucao(), antes);
        // The sold quantity is 2, and it is available in full again, so the next pass of the loop
        // starts from the same state.
        EXPECT_DOUBLE_EQ(carrega(kVenda).itens[0].disponivel, 2);
    }
}

TEST_F(DevolucaoTest, TwoStationsReturningTheSameLineNeverExceedItsSoldQuantity) {
    // Station A has checked and written its return, not yet committed, when station B starts
    // the same return: B must wait for A and then see that nothing is left.
    QSemaphore aBloqueou, bIniciou;
    // Both threads may increment this, hence the atomic.
    std::atomic<int> sucessos{0};
    auto estacao = [&](bool primeira) {
        return [&, primeira](QSqlDatabase db) {
            TMainDatabaseDaThread conexao(db.connectionName());
            try {
                TDevolucao d;
                // Both stations load the sale before either return is committed: A holds its
                // transaction open until B has signalled, and B signals only after loading. B
                // therefore enters Confirma believing that 3 units are available, and only a new
                // check inside Confirma can refuse it.
                if (!TDevolucaoVenda::Carrega(d, kVendaTres, 3)) return;
                TDevolucaoVenda::Seleciona(d, d.itens[0]);
                TAcoesDevolucao a = credito();
                if (primeira) {
                    a.Marco = [&](const char* m) {
                        // Marco is called for other stages too; the handshake belongs to the one
                        // reached when the return lines are written.
                        if (QLatin1String(m) != QLatin1String("itens")) return;
                        aBloqueou.release();
                        bIniciou.acquire();
                        // B's signal only says that it is about to call Confirma, so the pause
                        // gives it time to arrive at the lock while A still holds it.
                        QThread::msleep(300);  // B is now waiting on the sale's lock
                    };
                } else {
                    aBloqueou.acquire();
                    bIniciou.release();
                }
                if (TDevolucaoVenda::Confirma(d, a)) ++sucessos;
            } catch (const Exception& e) {
                // An exception must not leave the thread's function, so it is turned into a test
                // failure with its text.
                ADD_FAILURE() << e.message().toStdString();
            }
        };
    };
    QThread* a = iniciaEstacao(QStringLiteral("estacao_a"), estacao(true));
    QThread* b = iniciaEstacao(QStringLiteral("estacao_b"), estacao(false));
    // Both threads use the semaphores and the counter of this function by reference, so they must
    // have ended before the results are read and before the function returns.
    a->wait();
    b->wait();
    delete a;
    delete b;
    EXPECT_EQ(sucessos.load(), 1);
    // One return of 3 units and not two: the quantity is 3 instead of 6, the credit 3 x 3.33 =
    // 9.99, and the stock 100 + 3.
    EXPECT_DOUBLE_EQ(numero("SELECT sum(quantidade) FROM devolucaoitem WHERE id_venda = 20"), 3);
    EXPECT_DOUBLE_EQ(numero("SELECT saldo_atual FROM clientes WHERE cli_001 = 5"), 9.99);
    EXPECT_DOUBLE_EQ(numero("SELECT mat_016 FROM materiais WHERE mat_001 = 1"), 103);
    // The refusal is searched among all recorded dialogs rather than taken from the last one, so
    // the check does not depend on the order in which the stations showed theirs.
    bool recusou = false;
    for (const auto& r : dialogs.Requests())
        recusou |= r.text.endsWith("é maior que a disponível para devolução (0,000)");
    EXPECT_TRUE(recusou);
}

TEST_F(DevolucaoTest, TheSearchKindsBindTheirTerm) {
    struct Caso {
        TBuscaDevolucao tipo;
        const char* termo;
        QList<int> vendas;
    };
    // An empty term means no restriction, while a term that cannot match gives an empty list and
    // no error. The number search uses the number shown to the user, so 77 finds sale 20. Terms
    // with quotes or SQL words must be compared as plain values and so find nothing.
    const Caso casos[] = {
        {TBuscaDevolucao::Cliente, "mar", {10}},          // MARIA, any case
        {TBuscaDevolucao::Cliente, "", {20, 10}},         // with or without customer
        {TBuscaDevolucao::Cliente, "x' OR '1'='1", {}},
        {TBuscaDevolucao::NumeroVenda, "77", {20}},
        {TBuscaDevolucao::NumeroVenda, "", {20, 10}},
        {TBuscaDevolucao::NumeroVenda, "abc", {}},        // not a number: 0
        {TBuscaDevolucao::NumeroVenda, "1 OR 1=1", {}},
        {TBuscaDevolucao::Cupom, "500", {10}},
        {TBuscaDevolucao::Cupom, "1'; --", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.termo);
        EXPECT_EQ(vendasListadas(c.tipo, QString::fromUtf8(c.termo)), c.vendas);
    }
    const auto lista = TDevolucaoVenda::ListaVendas({QDate::currentDate(), QDate::currentDate(), TBuscaDevolucao::Cupom, "500"});
    ASSERT_EQ(lista.size(), 1);
    EXPECT_EQ(lista[0].tipo_venda, "Balcão");
    EXPECT_EQ(lista[0].cliente, "MARIA");
    EXPECT_EQ(lista[0].responsavel, "CAIXA UM");
    EXPECT_EQ(lista[0].nro_venda, 42);
    // A sale of yesterday is outside today's period; an open sale is never listed.
    TestDatabase::Exec("UPDATE venda SET ven_004 = localtimestamp - interval '1 day' WHERE ven_001 = 20");
    // Only sale 10 is left in a period of just today; sale 20 was moved to yesterday.
    EXPECT_EQ(TDevolucaoVenda::ListaVendas({QDate::currentDate(), QDate::currentDate(), TBuscaDevolucao::Cliente, ""}).size(), 1);
    TestDatabase::Exec("UPDATE venda SET sit_001 = 0 WHERE ven_001 = 10");
    EXPECT_EQ(vendasListadas(TBuscaDevolucao::Cliente, QString()), (QList<int>{20}));
}



TEST_F(DevolucaoTest, TheSaleSelectorIsAuthorisedListsAndHandsBackTheCredit) {
    using vendas::TfrmControleDevolucaoConsultaVenda;
    Supervisor supervisor;
    supervisor.confirma = false;
    // A refused authorisation throws from the constructor, so no window exists afterwards. The
    // supervisor records which permission was asked for.
    EXPECT_THROW(TfrmControleDevolucaoConsultaVenda(nullptr, true), EAbort);
    EXPECT_EQ(supervisor.campos, (QStringList{"b_acesso_devolucao"}));
    supervisor.confirma = true;
    for (const bool emCredito : {true, false}) {
        SCOPED_TRACE(emCredito ? "credit" : "cash");
        TfrmControleDevolucaoConsultaVenda f(nullptr, true);
        EXPECT_EQ(f.windowTitle(), "Seleção de venda - Devolução");
        // The user who authorised the return is kept by the form and handed on to the item
        // selector, as the check of abertas shows.
        EXPECT_EQ(f.id_usuario_dev, 8);
        EXPECT_EQ(f.edDataInicial->date().day(), 1);
        EXPECT_EQ(f.edDataFinal->date(), QDate::currentDate());
        // The form has not been shown or filtered yet, so the grid has no sale to confirm.
        f.btConfirmaClick();
        EXPECT_EQ(dialogs.LastText(), "Nenhuma venda foi informada!");
        // The period starts on the first of the month by default; moving it to yesterday makes the
        // expected two rows independent of today's date.
        f.edDataInicial->setDate(QDate::currentDate().addDays(-1));
        f.btFiltrar->click();
        ASSERT_EQ(f.grdVendas->rowCount(), 2);
        EXPECT_EQ(f.grdVendas->item(0, 5)->text(), "PDV");
        // The list puts sale 20 first, so row 1 is sale 10.
        f.grdVendas->setCurrentCell(1, 0);
        QList<int> abertas;
        // Replaces the item selector and records its arguments. The answer carries 12.5 in both
        // passes, but the form may hand it on only for a credit; after a cash refund the amount
        // must be 0.
        f.AbreItens = [&](int venda, int usuario) -> std::optional<TfrmControleDevolucaoConsultaVenda::TResultadoItens> {
            abertas << venda << usuario;
            return TfrmControleDevolucaoConsultaVenda::TResultadoItens{12.5, emCredito, emCredito ? kCliente : 0};
        };
        f.btConfirma->click();
        EXPECT_EQ(abertas, (QList<int>{kVenda, 8}));
        EXPECT_EQ(f.Tag, 1);
        EXPECT_EQ(f.result(), QDialog::Accepted) << "PDV mode closes after one return";
        EXPECT_DOUBLE_EQ(f.valor_devolucao_cliente, emCredito ? 12.5 : 0);
        EXPECT_EQ(f.id_cliente_devolucao, emCredito ? kCliente : 0);
    }
}

// Shown, the selector lists the month's sales at once; the item selector names the sale by the
// number the list and the receipt show (ven_029), never by its internal id.
TEST_F(DevolucaoTest, TheSelectorListsAtOnceAndBothScreensShowTheSaleNumber) {
    Supervisor supervisor;
    supervisor.confirma = true;
    vendas::TfrmControleDevolucaoConsultaVenda f(nullptr, true);
    // Showing the form is what fills the grid here; no filter button is pressed.
    f.show();
    QStringList numeros;
    for (int r = 0; r < f.grdVendas->rowCount(); ++r) numeros << f.grdVendas->item(r, 0)->text();
    // Sorted so that the check is about which sales are listed and not about their order.
    numeros.sort();
    EXPECT_EQ(numeros, (QStringList{"42", "77"})) << "both finished sales of this month, before any Filtrar";
    const struct {
        int venda;
        const char* rotulo;
    } casos[] = {{kVenda, "Itens da venda 42"}, {kVendaTres, "Itens da venda 77"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.venda);
        vendas::TfrmControleDevolucaoDevolucaoItens itens(nullptr, c.venda, 3);
        EXPECT_EQ(itens.lblVenda->text(), QString::fromUtf8(c.rotulo));
    }
}

TEST_F(DevolucaoTest, TheItemSelectorScreenSelectsEditsAndConfirms) {
    vendas::TfrmControleDevolucaoDevolucaoItens f(nullptr, kVenda, 3);
    EXPECT_EQ(f.windowTitle(), "Seleção de itens - Devolução");
    ASSERT_EQ(f.grdItens->rowCount(), 2);
    // The two units of the first line are asked for; the answer takes them both.
    f.acoes.Quantidade = [](const vendas::TItemVendaDevolucao& i) -> std::optional<double> { return i.disponivel; };
    f.grdItens->setCurrentCell(0, 0);
    f.btSelecionar->click();
    // A second click on the same row must not add the line again, so the return list ends with 2
    // rows and not 3.
    f.btSelecionar->click();
    f.grdItens->setCurrentCell(1, 0);
    f.btSelecionar->click();
    ASSERT_EQ(f.grdDevolucao->rowCount(), 2);
    EXPECT_EQ(f.lblTotal->text(), "Total: R$ 100,00");
    // Changing the cell's text acts like typing in the grid, with a decimal comma: 1.5 x 25.00 +
    // 50.00 = 87.50.
    f.grdDevolucao->item(0, 2)->setText(QStringLiteral("1,5"));
    EXPECT_EQ(f.lblTotal->text(), "Total: R$ 87,50");
    f.grdDevolucao->item(0, 2)->setText(QStringLiteral("0"));
    EXPECT_EQ(f.grdDevolucao->item(0, 2)->text(), "2,000") << "0 gives back the available quantity";
    f.grdDevolucao->setCurrentCell(1, 0);
    // Removes the line of 50.00 and leaves 2 x 25.00, which is the 50 the closing callback must be
    // given.
    f.btRemover->click();
    EXPECT_EQ(f.grdDevolucao->rowCount(), 1);
    double pedido = 0;
    f.acoes.Fechamento = [&](int cliente, double v) {
        EXPECT_EQ(cliente, kCliente);
        pedido = v;
        return std::optional<TFechamentoDevolucao>({true, kCliente, QString()});
    };
    f.btConfirma->click();
    EXPECT_DOUBLE_EQ(pedido, 50);
    EXPECT_EQ(f.Tag, 1);
    EXPECT_TRUE(f.credito_cliente);
    EXPECT_EQ(f.id_cliente_selecionado, kCliente);
    EXPECT_DOUBLE_EQ(f.valor_devolucao, 50);
    EXPECT_EQ(dialogs.LastText(), "Devolução efetuada com sucesso!");
    EXPECT_DOUBLE_EQ(numero("SELECT sum(quantidade) FROM devolucaoitem"), 2);

    // Without a shift the selector does not open.
    TestDatabase::Exec("UPDATE caixa SET id_situacao = 7");
    // With the shift closed in the table and cleared from the session, the constructor itself
    // throws.
    DadosSessao().iIDCaixa = 0;
    EXPECT_THROW(vendas::TfrmControleDevolucaoDevolucaoItens(nullptr, kVenda, 3), EAbort);
}

// A line of several units asks how many come back; a single unit is taken without a question.
TEST_F(DevolucaoTest, SelectingALineOfSeveralUnitsAsksHowMany) {
    // Each case gives the answer to the quantity question and what the return list shows
    // afterwards. An answer of 0 takes all 3 units, while an empty optional means the question was
    // cancelled and adds no line.
    struct Caso {
        const char* nome;
        std::optional<double> resposta;
        int linhas;           // lines in the return list afterwards
        const char* qtde;     // its quantity as shown
        const char* total;    // 3 units for 10,00: 3,33 each (10 / 3 rounded to the cent)
    };
    const Caso casos[] = {
        {"one of three", 1.0, 1, "1,000", "Total: R$ 3,33"},
        {"two of three", 2.0, 1, "2,000", "Total: R$ 6,66"},
        {"zero takes every available unit", 0.0, 1, "3,000", "Total: R$ 9,99"},
        {"cancelled takes nothing", std::nullopt, 0, "", "Total: R$ 0,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        vendas::TfrmControleDevolucaoDevolucaoItens f(nullptr, kVendaTres, 3);
        QStringList perguntas;
        f.acoes.Quantidade = [&](const vendas::TItemVendaDevolucao& i) {
            perguntas << i.descricao + QStringLiteral(" / ") + QString::number(i.disponivel);
            return c.resposta;
        };
        ASSERT_EQ(f.grdItens->rowCount(), 1);
        f.grdItens->setCurrentCell(0, 0);
        f.btSelecionar->click();
        // The question comes exactly once per click, also when it is cancelled.
        EXPECT_EQ(perguntas.size(), 1);
        ASSERT_EQ(f.grdDevolucao->rowCount(), c.linhas);
        // Without a row, item(0, 2) would be a null pointer, so the cell is read only when a line
        // is expected.
        if (c.linhas) {
            EXPECT_EQ(f.grdDevolucao->item(0, 2)->text(), QString::fromLatin1(c.qtde));
        }
        EXPECT_EQ(f.lblTotal->text(), QString::fromUtf8(c.total));
    }
    // A single unit left: no question.
    ASSERT_TRUE(devolve(kVendaTres, 1, 2, dinheiro()));
    // Opened after the return of 2 units so that it loads the line with 3 - 2 = 1 available. The
    // callback below would record a question, and the line must be added without calling it.
    vendas::TfrmControleDevolucaoDevolucaoItens f(nullptr, kVendaTres, 3);
    bool perguntou = false;
    f.acoes.Quantidade = [&](const vendas::TItemVendaDevolucao&) {
        perguntou = true;
        return std::optional<double>(1);
    };
    f.grdItens->setCurrentCell(0, 0);
    f.btSelecionar->click();
    EXPECT_FALSE(perguntou);
    ASSERT_EQ(f.grdDevolucao->rowCount(), 1);
    EXPECT_EQ(f.grdDevolucao->item(0, 2)->text(), "1,000");
}

TEST_F(DevolucaoTest, TheClosingDialogNeedsACustomerForACredit) {
    vendas::TfrmControleDevolucaoFechamento f(nullptr, kCliente, 9.99);
    EXPECT_EQ(f.windowTitle(), "Finalizar devolução");
    EXPECT_EQ(f.lblNomeCliente->text(), "MARIA");
    EXPECT_EQ(f.lblValor->text(), "R$ 9,99");
    EXPECT_TRUE(f.rbCredito->isChecked());
    // No customer has code 999, so confirming a credit is refused and Tag stays 0, which keeps the
    // dialog unconfirmed.
    f.edCliente->setText(QStringLiteral("999"));
    f.btConfirma->click();
    EXPECT_EQ(dialogs.LastText(), "Cliente não informado!");
    EXPECT_EQ(f.Tag, 0);
    // Cash needs no customer: the box is disabled, and the 999 still typed in it must not reach
    // the result, whose customer is 0.
    f.rbCaixa->setChecked(true);
    EXPECT_FALSE(f.edCliente->isEnabled());
    f.btConfirma->click();
    EXPECT_EQ(f.Tag, 1);
    EXPECT_FALSE(f.Resultado().credito_cliente);
    EXPECT_EQ(f.Resultado().id_cliente, 0);
}

TEST_F(DevolucaoTest, ThePDVTakesTheCreditAndTheCustomer) {
    // The first part is the outcome of a return, then the sale's credit, editing state and
    // customer before it is applied, and last the three values expected afterwards.
    struct Caso {
        vendas::TRetornoDevolucaoPDV retorno;
        double credito;
        bool emEdicao;
        int clienteAntes;
        double creditoDepois;
        bool possui;
        int clienteDepois;
    };
    // The amount is added to the credit already there, as in 10 + 9.99 = 19.99, and rounded to the
    // cent. The customer is taken over only while the sale is being edited and has none yet. In
    // the last case 0.004 rounds to 0, so there is no credit, yet customer 5 is still taken.
    const Caso casos[] = {
        {{true, 9.99, 5}, 0, true, 0, 9.99, true, 5},
        {{true, 9.99, 5}, 10, true, 3, 19.99, true, 3},  // the sale keeps its customer
        {{true, 9.99, 5}, 0, false, 0, 9.99, true, 0},   // not being edited
        {{true, 0, 0}, 0, true, 0, 0, false, 0},         // a cash refund
        {{false, 9.99, 5}, 0, true, 0, 0, false, 0},     // no return
        {{true, 2.05, 5}, 1.15, true, 3, 3.2, true, 3},  // to the cent, not 3,1999...
        {{true, 0.004, 5}, 0, true, 0, 0, false, 5},     // less than a cent is no credit
    };
    for (const Caso& c : casos) {
        double credito = c.credito;
        bool possui = false;
        int cliente = c.clienteAntes;
        // Aplica changes the three variables through references, so each case works on fresh
        // copies.
        c.retorno.Aplica(credito, possui, cliente, c.emEdicao);
        // An exact comparison on purpose: 1.15 + 2.05 must equal 3.2 after rounding, where a
        // tolerance would hide a missing one.
        EXPECT_EQ(credito, c.creditoDepois);
        EXPECT_EQ(possui, c.possui);
        EXPECT_EQ(cliente, c.clienteDepois);
    }
}

}  // namespace
}  // namespace zunfo::test
