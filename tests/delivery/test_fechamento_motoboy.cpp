// The courier statement against the real database: rates of the shift's weekday, the house
// threshold, trips, the change carried in cash, the company's shifts only, and the pay.
#include "DeliveryFixture.h"

#include "cash/uImpressaoCaixa.h"
#include "core/uClock.h"
#include "core/uSessao.h"
#include "delivery/forms/uFechamentoMotoboy.h"
#include "delivery/uDetalhamentoMotoboy.h"
#include "platform/report/uRelatorio.h"
#include "support/FakeClock.h"
#include "support/TestDatabase.h"

#include <QDateEdit>
#include <QPushButton>

namespace zunfo::test {
namespace {

using delivery::TDetalhamentoMotoboy;

// Holds two shifts of company 1, one of company 2 and a courier whose rates differ between Friday
// and Sunday, so a statement using the wrong weekday gives different figures.
class FechamentoMotoboyTest : public DeliveryTest {
protected:
    void SetUp() override {
        DeliveryTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        clienteDelivery(5, QStringLiteral("RICARDO ALVES"), QStringLiteral("11999"));
        formaPagamento(1, QStringLiteral("DINHEIRO"));
        TestDatabase::Exec("INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo) VALUES (2, 1, 'VISA', 3)");
        // A Friday shift and a Sunday shift.
        TestDatabase::Exec("INSERT INTO caixa (id_caixa, id_empresa, id_situacao, data_abertura, id_usuario) VALUES "
                           "(1, 1, 4, '2026-12-18 18:00', 7), (2, 1, 1, '2026-12-20 18:00', 7), "
                           "(3, 2, 4, '2026-12-18 18:00', 7)");
        entregador(40, QStringLiteral("PAULO MOTOBOY"));
        // On Friday: 30 for the day, a house threshold of 5 and 2 per trip. On Sunday: 50, no
        // threshold and 3 per trip. The other weekdays are not set here.
        TestDatabase::Exec("UPDATE usuarios SET diaria_sexta = 30, taxa_casa_sexta = 5, valor_saida_sexta = 2, "
                           "diaria_domingo = 50, taxa_casa_domingo = 0, valor_saida_domingo = 3 WHERE usu_001 = 40");
    }
    // A finished delivery order of the courier in the shift: fee, total, payment (method, value).
    static void entrega(int id, int caixa, double taxa, double total, int forma, double pago, int empresa = 1) {
        // The order is created first because the UPDATE below only adds the courier, fee and shift
        // to an existing row, matched by both order and company.
        pedido(id, 1, 5, true, QString(), 5, empresa, total);
        TestDatabase::Exec(QStringLiteral("UPDATE venda SET id_entregador = 40, ven_008 = %1, id_caixa_abertura = %2 "
                                          "WHERE ven_001 = %3 AND emp_001 = %4")
                               .arg(taxa)
                               .arg(caixa)
                               .arg(id)
                               .arg(empresa));
        // What the customer handed over goes here, while the cash movement below records the order
        // total. The gap between the two is what the change is worked out from: 100 paid on 80
        // gives 20.
        TestDatabase::Exec(QStringLiteral("INSERT INTO venda_pag_antecipado (id_venda, id_empresa, id_formapgto, valor) "
                                          "VALUES (%1, %2, %3, %4)")
                               .arg(id)
                               .arg(empresa)
                               .arg(forma)
                               .arg(pago));
        // The order id fills both item and id_venda (%3 appears twice), which gives each order its
        // own item number within the shift.
        TestDatabase::Exec(QStringLiteral("INSERT INTO caixaitem (id_caixa, item, id_empresa, id_venda, id_formapgto, valor, "
                                          "tipo_movimento, classificacao, antecipado, data) VALUES (%1, %3, %2, %3, %4, %5, "
                                          "'E', 'V', false, localtimestamp)")
                               .arg(caixa)
                               .arg(empresa)
                               .arg(id)
                               .arg(forma)
                               .arg(total));
    }
};

TEST_F(FechamentoMotoboyTest, StatementByTheShiftsWeekday) {
    struct Caso {
        const char* nome;
        int caixa;
        std::vector<std::tuple<double, double, int, double>> entregas;  // fee, total, method, paid
        int qtde;
        // The pay is the sum of fees, trips and daily rate. The change is checked apart and is not
        // part of it: in the second case 0 + 2 + 30 gives 32, with 20 of change beside it.
        double taxas, saidas, diaria, pagar, troco;
    };
    // First case: the fee of 5 only equals the threshold and counts 0, the fee of 6 counts in
    // full, and two trips at 2 add 4, so 30 + 6 + 4 = 40. Last case: with a threshold of 0 both
    // fees count, so 50 + 12 + 6 = 68.
    const std::vector<Caso> casos = {
        {"a fee at the threshold pays nothing, above it pays the fee", 1, {{5, 40, 1, 40}, {6, 50, 2, 50}}, 2, 6, 4, 30, 40, 0},
        {"cash of 100 on 80 adds 20 to the change", 1, {{4, 80, 1, 100}}, 1, 0, 2, 30, 32, 20},
        {"a card paid above the total never does", 1, {{4, 80, 2, 100}}, 1, 0, 2, 30, 32, 0},
        {"a Sunday shift uses the Sunday rates", 2, {{5, 40, 1, 40}, {7, 30, 1, 30}}, 2, 12, 6, 50, 68, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Every case numbers its orders from 600 again, so the rows of the previous case must go
        // first or they would clash and add to the totals.
        TestDatabase::Exec("DELETE FROM venda");
        TestDatabase::Exec("DELETE FROM venda_pag_antecipado");
        TestDatabase::Exec("DELETE FROM caixaitem");
        int id = 600;
        for (const auto& [taxa, total, forma, pago] : c.entregas) entrega(id++, c.caixa, taxa, total, forma, pago);
        const QList<delivery::TMotoboyTurno> motoboys = TDetalhamentoMotoboy::Entregadores(c.caixa);
        // Must stop the test on failure, since motoboys[0] is read right after.
        ASSERT_EQ(motoboys.size(), 1);
        const auto pedidos = TDetalhamentoMotoboy::Pedidos(c.caixa, motoboys[0]);
        // Totais gets the change as an argument; Troco works it out separately from the shift and
        // courier id.
        const auto t = TDetalhamentoMotoboy::Totais(pedidos, motoboys[0], TDetalhamentoMotoboy::Troco(c.caixa, 40));
        EXPECT_EQ(t.qtde, c.qtde);
        EXPECT_DOUBLE_EQ(t.total_taxas, c.taxas);
        EXPECT_DOUBLE_EQ(t.total_saidas, c.saidas);
        EXPECT_DOUBLE_EQ(t.valor_diaria, c.diaria);
        EXPECT_DOUBLE_EQ(t.total_pagar, c.pagar);
        EXPECT_DOUBLE_EQ(t.troco, c.troco);
    }
}

TEST_F(FechamentoMotoboyTest, ShiftsCouriersAndCollectionsOfTheLoggedCompany) {
    entrega(600, 1, 5, 40, 1, 40);
    entrega(601, 1, 6, 50, 2, 50);
    entrega(602, 3, 6, 50, 2, 50, 2);  // another company's shift
    pedido(603, 6, 5, true);           // still in transit: not counted
    // Courier and shift are set by hand because this order bypasses entrega(). Without them it
    // could be missing from the statement for that reason instead of for its state.
    TestDatabase::Exec("UPDATE venda SET id_entregador = 40, id_caixa_abertura = 1 WHERE ven_001 = 603");
    // The range covers all three shifts, so a result of two shows that the other company's shift
    // was filtered out.
    const auto caixas = TDetalhamentoMotoboy::Caixas(QDate(2026, 12, 1), QDate(2026, 12, 31));
    ASSERT_EQ(caixas.size(), 2);
    EXPECT_EQ(caixas[0].id_caixa, 1);
    EXPECT_EQ(caixas[1].id_situacao, 1);
    // Shift 3 does have a delivery by courier 40, order 602, so the empty list comes from the
    // company and not from a lack of orders.
    EXPECT_TRUE(TDetalhamentoMotoboy::Entregadores(3).isEmpty());
    const auto receb = TDetalhamentoMotoboy::Recebimentos(1, 40);
    // One row per payment method: 40 in cash from order 600 and 50 by card from order 601.
    ASSERT_EQ(receb.size(), 2);
    EXPECT_EQ(receb[0].desc_forma, QStringLiteral("DINHEIRO"));
    EXPECT_DOUBLE_EQ(receb[1].total_forma, 50);
    const auto pedidos = TDetalhamentoMotoboy::Pedidos(1, TDetalhamentoMotoboy::Entregadores(1).first());
    ASSERT_EQ(pedidos.size(), 2);
    EXPECT_EQ(pedidos[0].endereco, QStringLiteral("RUA DAS FLORES, 10 - CENTRO"));
    EXPECT_EQ(pedidos[0].integracao, QStringLiteral("ZUNFO"));
    EXPECT_EQ(TDetalhamentoMotoboy::TextoTaxas(TDetalhamentoMotoboy::Entregadores(1).first()),
              QStringLiteral("* Taxa Estabelecimento: 5,00\r\n** Valor por Saída: 2,00"));
}

TEST_F(FechamentoMotoboyTest, ScreenPrintsEveryStatementApartAndPaysAfterOnePassword) {
    entrega(600, 1, 6, 40, 1, 40);
    entregador(41, QStringLiteral("ANA MOTOBOY"));
    entrega(601, 1, 6, 40, 1, 40);
    // entrega() always assigns courier 40, so the second order is handed to courier 41 afterwards.
    TestDatabase::Exec("UPDATE venda SET id_entregador = 41 WHERE ven_001 = 601");
    FakeClock relogio;
    QStringList saidas;
    QList<qint64> momentos;
    // Replaces the report output with a recorder that notes whether each report was a preview or a
    // print, and the fake clock's tick at that moment.
    caixa::SetSaidaRelatorio([&](const Relatorio::TRelatorio& r, bool preview, const QString&) {
        saidas << (preview ? QStringLiteral("preview ") : QStringLiteral("print ")) + r.Nome();
        momentos << relogio.Ticks();
    });
    // Set before the form is built; the form built at the end with the flag off has its pay button
    // hidden.
    DadosSessao().bAcessoMovCaixa = true;
    delivery::TfrmDetalhamentoMotoboy f(nullptr);
    int senhas = 0;
    QStringList retiradas;
    f.ConfirmaSenha = [&] {
        ++senhas;
        return true;
    };
    f.AbreRetirada = [&](double valor, const QString& obs) { retiradas << QStringLiteral("%1 %2").arg(valor).arg(obs); };
    f.dtInicio->setDate(QDate(2026, 12, 1));
    f.dtFim->setDate(QDate(2026, 12, 31));
    f.FiltrarCaixas();
    // Printing everything stays disabled until a shift is chosen, even though the filter has
    // already run.
    EXPECT_FALSE(f.btImprimirTodos->isEnabled());
    f.SelecionaCaixa(0);
    ASSERT_EQ(f.motoboys.size(), 2);
    EXPECT_TRUE(f.btPagamento->isEnabled());
    f.ImprimirTodos();
    ASSERT_EQ(saidas.size(), 2);
    // The two prints must be 250 ticks apart on the fake clock, so the gap is checked without
    // relying on real time.
    EXPECT_EQ(momentos[1] - momentos[0], 250);
    f.VisualizarExtrato();
    EXPECT_TRUE(saidas.last().startsWith(QStringLiteral("preview")));
    // Pays the courier selected along with the shift, which is ANA. PAULO is then picked by index,
    // and the second payment on the same form does not ask for the password again.
    f.PagamentoMotoboy();
    f.SelecionaMotoboy(1);
    f.PagamentoMotoboy();
    EXPECT_EQ(senhas, 1);
    // ANA has no rates: her fee of 6,00 only.
    EXPECT_EQ(retiradas, (QStringList{QStringLiteral("6 Pagamento Motoboy - ANA MOTOBOY"),
                                      QStringLiteral("38 Pagamento Motoboy - PAULO MOTOBOY")}));
    f.SelecionaCaixa(1);  // a closed shift: no pay
    EXPECT_FALSE(f.btPagamento->isEnabled());
    // The recorder captures locals of this test by reference, so it must be removed before they go
    // out of scope.
    caixa::SetSaidaRelatorio({});

    DadosSessao().bAcessoMovCaixa = false;
    delivery::TfrmDetalhamentoMotoboy semDireito(nullptr);
    // The form is never shown, so isVisible() would be false in any case; isVisibleTo() tells
    // whether the button itself was hidden.
    EXPECT_FALSE(semDireito.btPagamento->isVisibleTo(&semDireito));
}

}  // namespace
}  // namespace zunfo::test
