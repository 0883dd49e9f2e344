#pragma once
// A small month of the back office for the report tests: users, two cash shifts with supplies,
// withdrawals and sale receipts, a phone log, and sales with justified discounts and
// cancellations. Dates fall in May 2026.
namespace zunfo::test {

struct FixtureRelatorios {
    // Empties the tables the fixture fills and fills them again.
    static void Semeia();
};

}  // namespace zunfo::test
