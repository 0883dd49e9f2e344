#pragma once
// The customer tests' session: the tables they touch emptied, company 1 and user 3 logged with
// the customers' right, notices let through, the folder and the database released after.
#include "core/uMainDatabase.h"
#include "core/uSessao.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

namespace zunfo::test {

class ClienteFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ZUNFO_REQUIRE_DB();
        SetMainDatabaseName(TestDatabase::Connection().connectionName());
        TestDatabase::Truncate({"vendaitem", "venda", "clientes", "bairro", "ceps", "creceber"});
        DadosSessao() = Projeto();
        DadosSessao().iUsuario = 3;
        DadosSessao().iEmp = 1;
        DadosSessao().bAcessoClientes = true;
        dialogs.AllowNotices();
    }
    void TearDown() override {
        SetMainDatabaseName(QString());
        DadosSessao() = Projeto();
    }
    TestHome home;
    ScriptedResponder dialogs;
};

}  // namespace zunfo::test
