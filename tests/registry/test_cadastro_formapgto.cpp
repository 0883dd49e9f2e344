// Payment methods: the values of a new method, the refusals before a write, and the
// marketplace code lists read from the database.
#include "core/uMainDatabase.h"
#include "core/uSessao.h"
#include "registry/uCadastroFormaPgto.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::registry;
using test::TestDatabase;

namespace {

// Company 2 and user 7 let the tests see that the defaults take both from the session.
class CadastroFormaPgto : public ::testing::Test {
protected:
    void SetUp() override {
        ZUNFO_REQUIRE_DB();
        SetMainDatabaseName(TestDatabase::Connection().connectionName());
        TestDatabase::Truncate({"integracao_forma_pagamento"});
        DadosSessao() = Projeto();
        DadosSessao().iUsuario = 7;
        DadosSessao().iEmp = 2;
    }
    void TearDown() override {
        SetMainDatabaseName(QString());
        DadosSessao() = Projeto();
    }
};

// Novo gives a map from column name to starting value. The test first checks the values and then
// writes the map as a row, so a key that is not a column, or a value its column refuses, fails
// here.
TEST_F(CadastroFormaPgto, NovaFormaTemOsPadroes) {
    const QVariantMap v = TCadastroFormaPgto::Novo();
    EXPECT_EQ(v.value("bandeira_cartao").toString(), "O");
    EXPECT_EQ(v.value("indice_tef").toInt(), -1);
    EXPECT_EQ(v.value("sit_001").toInt(), 4);
    EXPECT_EQ(v.value("emp_001").toInt(), 2);
    EXPECT_EQ(v.value("usu_001_1").toInt(), 7);
    for (const char* c : {"b_fiado", "b_devolucao", "vale_credito"}) EXPECT_FALSE(v.value(c).toBool()) << c;
    for (const char* c : {"tef", "tef_smart", "gera_fiscal", "pix_anotaai", "nupay_anotaai", "credit_anotaai"})
        EXPECT_EQ(v.value(c).toInt(), 0) << c;
    EXPECT_DOUBLE_EQ(v.value("taxa_cartao").toDouble(), 0);
    // The defaults are a writable row with every column of the table.
    QStringList cols, vals;
    // Each value goes in as a quoted literal, which PostgreSQL converts to the type of its column,
    // so numbers and booleans need no case of their own. Date-times are written as now() instead.
    for (auto it = v.cbegin(); it != v.cend(); ++it) {
        cols << it.key();
        vals << (it.value().typeId() == QMetaType::QDateTime ? QStringLiteral("now()")
                                                              : QStringLiteral("'%1'").arg(it.value().toString()));
    }
    // SetUp does not empty this table, so the rows of company 2 are removed to free code 1 and
    // leave a single row to read back.
    TestDatabase::Exec(QStringLiteral("DELETE FROM formapgto WHERE emp_001 = 2"));
    // These three columns are named here because the map does not hold them; if it did, PostgreSQL
    // would refuse the INSERT for naming a column twice.
    TestDatabase::Exec(QStringLiteral("INSERT INTO formapgto (for_001, for_002, sfi_codigo, %1) VALUES (1, 'X', 1, %2)")
                           .arg(cols.join(','), vals.join(',')));
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT indice_tef FROM formapgto WHERE emp_001 = 2")).toInt(), -1);
}

// Two rules are checked: a "fiado" method needs an account, and a method used in the TEF needs an
// index.
TEST_F(CadastroFormaPgto, RecusasAntesDeGravar) {
    struct Caso {
        bool fiado;
        // A null account and an account of 0 both count as not informed.
        QVariant conta;
        int tef;
        // With tef at 1 the index must be filled: -1, the default, and 0 are refused, while 1 is
        // accepted.
        int indice;
        const char* texto;  // nullptr: accepted
    };
    const char* semConta = "Informe o tipo de conta para Fiado!";
    const char* semIndice =
        "Formas de Pagamento configuradas com \"Usa no TEF\" precisam ter o campo \"Índice no TEF\" preenchido!";
    const Caso casos[] = {
        {true, QVariant(), 0, -1, semConta},
        {true, 0, 0, -1, semConta},
        {true, 3, 0, -1, nullptr},
        {false, QVariant(), 0, -1, nullptr},
        {false, QVariant(), 1, -1, semIndice},
        {false, QVariant(), 1, 0, semIndice},
        {false, QVariant(), 1, 1, nullptr},
        {false, QVariant(), 0, 0, nullptr},  // not a totem method: the index is free
    };
    for (const Caso& c : casos) {
        // Each case starts from the defaults, so a refusal can come only from the four fields set
        // below.
        QVariantMap v = TCadastroFormaPgto::Novo();
        v.insert("b_fiado", c.fiado);
        v.insert("id_conta", c.conta);
        v.insert("tef", c.tef);
        v.insert("indice_tef", c.indice);
        const auto r = TCadastroFormaPgto::Valida(v);
        // Names the case in a failure, for example "1/3/0/-1" for fiado with account 3, no TEF and
        // the default index.
        const std::string caso = std::to_string(c.fiado) + "/" + c.conta.toString().toStdString() + "/" +
                                 std::to_string(c.tef) + "/" + std::to_string(c.indice);
        if (c.texto) {
            // ASSERT rather than EXPECT, because the next line reads the refusal and there must be
            // one.
            ASSERT_TRUE(r.has_value()) << caso;
            EXPECT_EQ(r->Texto, QString::fromUtf8(c.texto)) << caso;
        } else {
            EXPECT_FALSE(r.has_value()) << caso;
        }
    }
}

// The rows are inserted with VIS before DIN, but the list must come back sorted, with the empty
// choice ahead of both.
TEST_F(CadastroFormaPgto, ListasDeIntegracaoComecamPorNenhuma) {
    TestDatabase::Exec(QStringLiteral(
        "INSERT INTO integracao_forma_pagamento (tipo, codigo, descricao, nome) VALUES "
        "('IFOOD', 'VIS', 'Visa', 'Visa'), ('IFOOD', 'DIN', 'Dinheiro', 'Dinheiro'), "
        "('DELIVERYMUCH', 'X1', 'Pix', 'Pix')"));
    const auto ifood = TCadastroFormaPgto::CodigosIntegracao(QStringLiteral("IFOOD"));
    // NENHUMA plus the two IFOOD rows; the DELIVERYMUCH row belongs to another list.
    ASSERT_EQ(ifood.size(), 3u);
    EXPECT_EQ(ifood[0].second, "NENHUMA");
    // The empty code is what lets a method be saved with no marketplace code.
    EXPECT_TRUE(ifood[0].first.toString().isEmpty());
    EXPECT_EQ(ifood[1].first.toString(), "DIN");
    EXPECT_EQ(ifood[2].first.toString(), "VIS");
    // The INSERT above gave no id, so this checks the ids the database hands out by itself: they
    // start at 80 or higher.
    EXPECT_GE(TestDatabase::Scalar(QStringLiteral("SELECT min(id) FROM integracao_forma_pagamento")).toInt(), 80);
}

}  // namespace
