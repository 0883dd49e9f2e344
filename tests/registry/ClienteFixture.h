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
    // São Paulo with its state and country, and the postal code 01001-000 (PRACA DA SE, SE).
    static void CepPracaDaSe() {
        TestDatabase::Exec(QStringLiteral(
            "INSERT INTO paises (pai_001, pai_002) VALUES (1058, 'BRASIL') ON CONFLICT DO NOTHING; "
            "INSERT INTO estados (est_001, est_002, est_003, pai_001) VALUES (35, 'SAO PAULO', 'SP', 1058) ON CONFLICT DO NOTHING; "
            "INSERT INTO cidades (cid_001, cid_002, cid_003, est_001) VALUES (3550308, 'SAO PAULO', '3550308', 35) "
            "ON CONFLICT DO NOTHING; "
            "INSERT INTO ceps (cep_002, cep_003, cep_004, cid_001) VALUES ('01001-000', 'SE', 'PRACA DA SE', 3550308)"));
    }
    TestHome home;
    ScriptedResponder dialogs;
};

}  // namespace zunfo::test
