#pragma once
// A month of the back office for the report tests, May 2026: users, customers with and without
// a neighbourhood, tables in two zones, payment methods with and without a fee; sales on every
// channel (finished, cancelled, open and pre-closed; active, cancelled and status-3 lines;
// discounts and surcharges on lines and totals; service fee and cover charge; deliveries with
// and without fee; marketplace orders) with their receipts in two registers; supplies and
// withdrawals; CF-e keys and cancellations; NFC-e with lines, events and voided ranges;
// justified discounts and cancellations; a phone log; product codes and categories,
// ingredient stock movements and add-ons on the month's lines; promotions, sizes, technical
// sheets, order steps and linked products on some lines, who cancelled lines and when, the
// closings with their payments. Rows of June and of another company
// stand beside them to be left out. Report tests extend it; each report's totals are checked
// against plain SQL over these rows, never against fixed figures of the month.
namespace zunfo::test {

struct FixtureVendasMes {
    // Empties the tables the fixture fills and fills them again.
    static void Semeia();

private:
    static void SemeiaCanais();
    static void SemeiaProdutos();
    static void SemeiaDetalhes();
};

}  // namespace zunfo::test
