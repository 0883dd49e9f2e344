#pragma once
// The sale dialogs' tests: the sale-entry fixture plus size names, neighbourhoods, users and
// registered reasons, and the texts of the dialogs a test caused.
#include "core/VendaFixture.h"

#include <QStringList>

namespace zunfo::test {

class VendasTest : public VendaTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Size names "PEQUENA", "MÉDIA", "GRANDE", "GIGANTE", "EXTRA" of company 1.
    static void nomesTamanho();
    // A product sold by size with its hall and delivery prices ("P=30,M=40" style lists of
    // column = value pairs go to the UPDATE as they are).
    static void pizza(int id, const QString& codigo, const QString& precos);
    // The logged session of the counters' tests: company 1, user 7, cash shift 1, with the
    // counter and counter-cancellation rights.
    static void sessaoBalcao();
    // The texts of every modal dialog so far, in order.
    QStringList textos() const;
};

}  // namespace zunfo::test
