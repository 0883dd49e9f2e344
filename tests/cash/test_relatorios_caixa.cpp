// The data of the console's shift reports: the attendant fee split, the cancellations without
// the transferred sales and the system's merged lines, the grouped totals over ticked shifts.
#include "RelatoriosCaixaBase.h"

#include "cash/uRelatoriosCaixa.h"
#include "support/TestDatabase.h"

namespace zunfo::test {
namespace {

using caixa::TRelatoriosCaixa;

// Seeds two shifts, 5 and 6, run by the same user at different terminals. The two helpers tie a
// sale to the shift that opened it and a payment to the shift that received it.
class RelatoriosCaixaTest : public RelatoriosCaixaBase {
protected:
    void SetUp() override {
        RelatoriosCaixaBase::SetUp();
        if (IsSkipped()) return;
        // Emptied first because the rows below use fixed ids.
        TestDatabase::Truncate({"usuarios", "formapgto"});
        TestDatabase::Exec("INSERT INTO usuarios (usu_001, usu_002, usu_003) VALUES (10, 'JOAO', 'joao'), "
                           "(11, 'PEDRO', 'pedro')");
        TestDatabase::Exec("INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo, b_fiado) VALUES "
                           "(1, 1, 'DINHEIRO', 1, false)");
        caixa(5);
        caixa(6);
        // Gives the shifts the terminal names and the user that the grouped report prints in its
        // headings.
        TestDatabase::Exec("UPDATE caixa SET terminal = 'CAIXA-' || id_caixa, id_usuario = 10");
        // Product 92 is exempt from the service fee, which sets it apart from 91 in the fee split.
        TestDatabase::Exec("INSERT INTO materiais (mat_001, emp_001, mat_003, sem_taxa_servico) VALUES "
                           "(91, 1, 'PIZZA', false), (92, 1, 'GORJETA', true)");
    }
    static void vendaNoCaixa(int id, int situacao, const char* canal, int caixaAbertura, double acrescimo = 0,
                             double couvert = 0) {
        // The base helper inserts the sale; the update then adds the opening shift, the surcharge
        // and the cover charge.
        venda(id, situacao, 0, canal);
        TestDatabase::Exec(QStringLiteral("UPDATE venda SET id_caixa_abertura = %2, ven_008 = %3, valor_couver = %4 "
                                          "WHERE ven_001 = %1")
                               .arg(id)
                               .arg(caixaAbertura)
                               .arg(acrescimo)
                               .arg(couvert));
    }
    // Writes an incoming sale entry with payment form 1. The item number tells entries of one
    // shift apart, so callers number them from 1 in each shift.
    static void pagamento(int caixa, int item, int venda, double valor) {
        TestDatabase::Exec(QStringLiteral("INSERT INTO caixaitem (id_empresa, id_caixa, item, tipo_movimento, "
                                          "classificacao, valor, id_venda, id_formapgto) VALUES (1, %1, %2, 'E', 'V', "
                                          "%4, %3, 1)")
                               .arg(caixa)
                               .arg(item)
                               .arg(venda)
                               .arg(valor));
    }
};

// Two attendants on one product of a table: 2 active units by João, 1 inactive unit by Pedro:
// one each. A product exempt from the fee, a counter sale and a table without fee add nothing.
TEST_F(RelatoriosCaixaTest, AttendantFeeSplit) {
    // The two attendants share the 2 active units worth 80: one unit and 40 each, and a rate of
    // 0.1 makes the fee 4. The inactive line adds no quantity but still names its attendant.
    vendaNoCaixa(1, 1, "M", 5, 10);
    linhaDe(1, 1, 91, 2, 80, 4, 10);
    linhaDe(1, 2, 91, 1, 40, 3, 11);
    linhaDe(1, 3, 92, 1, 10, 4, 10);
    vendaNoCaixa(2, 1, "B", 5, 10);
    linhaDe(2, 1, 91, 5, 200, 4, 10);
    // The surcharge of 5 is wholly cover charge, so no service fee is left on this table despite
    // its 7 units.
    vendaNoCaixa(3, 1, "M", 5, 5, 5);
    linhaDe(3, 1, 91, 7, 280, 4, 11);
    QStringList r;
    for (const auto& a : TRelatoriosCaixa::doTaxaServicoAtendente({5}, 1, 0.1))
        r << QStringLiteral("%1 %2 %3 %4").arg(a.Atendente).arg(a.Itens).arg(a.Vendas).arg(a.Taxa);
    EXPECT_EQ(r, QStringList({"JOAO 1 40 4", "PEDRO 1 40 4"}));
    // Shift 6 exists but has no sales, which gives an empty list.
    EXPECT_TRUE(TRelatoriosCaixa::doTaxaServicoAtendente({6}, 1, 0.1).isEmpty());
}

// Cancelled sales and cancelled product lines are two separate lists, each with its own reason to
// leave something out.
TEST_F(RelatoriosCaixaTest, CancellationsLeaveOutTransfersAndMergedLines) {
    vendaNoCaixa(10, 2, "M", 5);
    TestDatabase::Exec("UPDATE venda SET ven_027 = 'cliente desistiu', ven_009 = 40 WHERE ven_001 = 10");
    linhaDe(10, 1, 91, 1, 40, 2, 10);
    // The transfer reason is what excludes this sale; its status and shift equal those of sale 10.
    vendaNoCaixa(11, 2, "C", 5);
    TestDatabase::Exec("UPDATE venda SET ven_027 = '* Transferido para a mesa 5' WHERE ven_001 = 11");
    vendaNoCaixa(12, 2, "D", 6);  // another shift's
    QStringList vendas;
    for (const auto& v : TRelatoriosCaixa::doVendasCanceladas(5, 1))
        vendas << QStringLiteral("%1 %2 %3 %4").arg(v.IdVenda).arg(v.Origem, v.Motivo).arg(v.Total);
    EXPECT_EQ(vendas, QStringList{"10 MESA cliente desistiu 40"});

    vendaNoCaixa(20, 1, "M", 5);
    pagamento(5, 1, 20, 50);
    // Both this line and the next have status 2; only the reason text separates a merge made by
    // the system from a real cancellation.
    linhaDe(20, 1, 91, 2, 80, 2, 10, "AGRUPADO AUTOMATICAMENTE PELO SISTEMA (mesa 3)");
    linhaDe(20, 2, 92, 1, 10, 2, 11, "lançado errado");
    linhaDe(20, 3, 91, 1, 40, 4, 11);
    QStringList produtos;
    for (const auto& p : TRelatoriosCaixa::doProdutosCancelados(5, 1))
        produtos << QStringLiteral("%1 %2 %3 %4").arg(p.IdVenda).arg(p.Produto).arg(p.Quantidade).arg(p.Total);
    // The line of the wholly cancelled sale 10 is listed along with the single line cancelled in
    // the finished sale 20.
    EXPECT_EQ(produtos, QStringList({"10 PIZZA 1 40", "20 GORJETA 1 10"}));
}

TEST_F(RelatoriosCaixaTest, GroupedTotalsOverTheTickedShifts) {
    dialogs.AllowNotices();
    caixa::TTotaisAgrupados t;
    // With no shift ticked the call returns false and tells the user why.
    EXPECT_FALSE(TRelatoriosCaixa::doTotaisAgrupados({}, 1, 0.1, t));
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Selecione os Caixas na Grade !"));

    vendaNoCaixa(1, 1, "M", 5, 10, 2);
    linhaDe(1, 1, 91, 2, 80, 4, 10);
    pagamento(5, 1, 1, 88);
    vendaNoCaixa(4, 1, "B", 6);
    pagamento(6, 1, 4, 20);
    vendaNoCaixa(7, 2, "B", 6);  // cancelled: not in the totals
    pagamento(6, 2, 7, 99);
    ASSERT_TRUE(TRelatoriosCaixa::doTotaisAgrupados({5, 6}, 1, 0.1, t));
    QStringList canais;
    for (const auto& c : t.Canais) canais << QStringLiteral("%1 %2 %3").arg(c.Canal).arg(c.Valor).arg(c.Vendas);
    // One entry per channel: its name, the amount received and the number of sales.
    EXPECT_EQ(canais, QStringList({"BALCÃO 20 1", "MESA 88 1"}));
    ASSERT_EQ(t.Formas.size(), 1);
    // 88 + 20; the 99 received for the cancelled sale stays out.
    EXPECT_EQ(t.Formas[0].second, 108);
    EXPECT_EQ(t.TaxaServico, 8);  // (10 + 0) - 2
    EXPECT_EQ(t.Couvert, 2);
    ASSERT_EQ(t.Caixas.size(), 2);
    EXPECT_TRUE(t.Caixas[0].startsWith(QStringLiteral("#5 CAIXA-5 JOAO "))) << t.Caixas[0].toStdString();
    // No closing was recorded for the seeded shifts, so the heading says the shift is still open.
    EXPECT_TRUE(t.Caixas[1].endsWith(QStringLiteral(" - EM ABERTO"))) << t.Caixas[1].toStdString();
    // The counter sale of shift 6 brings no attendant, which leaves the one from the table sale.
    ASSERT_EQ(t.Atendentes.size(), 1);
    EXPECT_EQ(t.Atendentes[0].Atendente, QStringLiteral("JOAO"));
    // Only the ticked shifts count.
    ASSERT_TRUE(TRelatoriosCaixa::doTotaisAgrupados({6}, 1, 0.1, t));
    // t still holds the earlier result, so a single channel also shows that the call replaces the
    // lists and does not append to them.
    ASSERT_EQ(t.Canais.size(), 1);
    EXPECT_EQ(t.Canais[0].Canal, QStringLiteral("BALCÃO"));
}

}  // namespace
}  // namespace zunfo::test
