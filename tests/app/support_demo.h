#pragma once
// The demo establishment of scripts/run (db/demo) in the test's database, as the station that
// runs the test sees it: company 1, user 1 with the sales rights, the demo's open cash shift on
// this station, the data modules made.
#include "cash/uDmCaixa.h"
#include "core/uDm.h"
#include "support/ScriptedResponder.h"
#include "support/TestHome.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace zunfo::test {

// Runs every file of db/demo in name order; a failing file fails the test with its error.
void CarregaDemo();
// The demo's administrator on the session: the rights of the back-office screens.
void DireitosDoAdministrador();
// Every table of the schema that is empty now: what a test may empty again at its end.
QStringList TabelasVazias();

class EstabelecimentoDemo : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<TestHome> home;
    ScriptedResponder dialogs;
    std::unique_ptr<Tdm> modulo;
    std::unique_ptr<TdmCaixa> modCaixa;
    QStringList m_vazias;  // emptied again at the end: the demo leaves nothing behind
};

}  // namespace zunfo::test
