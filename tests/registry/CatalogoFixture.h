/*
 * Brings the database and the global session to the same starting point before each test and lets
 * go of them afterwards. SetUp first points the application's main connection at the test
 * database, then empties tables, fills the session and inserts rows. A derived fixture calls this
 * SetUp before its own inserts, which rely on the categories and units created here.
 */
#pragma once
// The catalogue tables emptied for each test, company 1 and user 1 logged with the product
// right, and the rows most tests start from: categories, units and a product to compare with.
#include "core/uMainDatabase.h"
#include "core/uSessao.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace zunfo::test {

class CatalogoFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ZUNFO_REQUIRE_DB();
        SetMainDatabaseName(TestDatabase::Connection().connectionName());
        TestDatabase::Truncate({"categoria", "unidades", "materiais", "materiais_agenda", "materiais_composicao",
                                "composicao", "vendaitem", "venda", "movimentoestoque"});
        // This table is not truncated, so its size names are set again in case a test changed
        // them.
        TestDatabase::Exec(QStringLiteral("UPDATE desc_tamanho_material SET tamanho_p = 'PEQUENA', tamanho_m = 'MÉDIA', "
                                          "tamanho_g = 'GRANDE', tamanho_gg = 'GIGANTE', tamanho_extra = 'EXTRA' "
                                          "WHERE id_empresa = 1"));
        // The session is one shared object. It is replaced whole before the fields are set, so
        // nothing from an earlier test remains; done afterwards, it would wipe them.
        DadosSessao() = Projeto();
        DadosSessao().iEmp = 1;
        DadosSessao().iUsuario = 1;
        DadosSessao().sUsuario = QStringLiteral("ADMIN");
        DadosSessao().bAcessoProdutos = true;
        dialogs.AllowNotices();
        TestDatabase::Exec(QStringLiteral(
            "INSERT INTO categoria (cat_001, emp_001, cat_002, sit_001) VALUES (1, 1, 'PIZZAS', 4), (2, 1, 'BEBIDAS', 4), "
            "(3, 1, 'ANTIGA', 3)"));
        TestDatabase::Exec(QStringLiteral("INSERT INTO unidades (uni_001, emp_001, uni_002, uni_003, sit_001) VALUES "
                                          "(1, 1, 'UNIDADE', 'UN', 4), (2, 1, 'QUILO', 'KG', 4)"));
        TestDatabase::Exec(QStringLiteral(
            "INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, gtin, cat_001, uni_001, und_estoque, sit_001, mat_008) "
            "VALUES (1, 1, 'PIZZA CALABRESA', '10', '7891000100103', 1, 1, 1, 3, 30)"));
    }
    // GoogleTest also calls this after a SetUp that failed or was skipped, so it must not rely on
    // rows or tables.
    void TearDown() override {
        SetMainDatabaseName(QString());
        DadosSessao() = Projeto();
    }
    // Both arguments go into the statement as SQL text, and the default condition counts the whole
    // table.
    static int conta(const QString& tabela, const QString& condicao = QStringLiteral("true")) {
        return TestDatabase::Scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(tabela, condicao)).toInt();
    }
    // Joins every recorded request as title and text, to explain a failed check.
    QString textos() const {
        QStringList t;
        for (const DialogRequest& r : dialogs.Requests()) t << r.title + QStringLiteral(": ") + r.text;
        return t.join(QStringLiteral(" | "));
    }
    ScriptedResponder dialogs;
};

}  // namespace zunfo::test
