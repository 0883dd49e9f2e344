// Customers over the real database: a new one's defaults, the document duplicate found through
// punctuation, the refusals before a save, and a customer with sales only inactivated.
#include "core/uMainDatabase.h"
#include "core/uSessao.h"
#include "registry/uCadastroCliente.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::registry;
using test::TestDatabase;

namespace {

// Each test gets a fresh fixture, but the main database name and the session it fills are global.
// SetUp therefore sets both from scratch, and TearDown puts both back so that nothing set here
// reaches another suite.
class Clientes : public ::testing::Test {
protected:
    void SetUp() override {
        ZUNFO_REQUIRE_DB();
        SetMainDatabaseName(TestDatabase::Connection().connectionName());
        // The sales tables are emptied along with the customers because PossuiVendas has to find
        // only the sale that its own test inserts.
        TestDatabase::Truncate({"vendaitem", "venda", "clientes"});
        DadosSessao() = Projeto();
        DadosSessao().iUsuario = 3;
        // Company 1 is the one the calls below act for: Novo returns it in emp_001, and the calls
        // that take a bare customer id change its rows alone.
        DadosSessao().iEmp = 1;
        dialogs.AllowNotices();
        // Id 1 exists in both companies, so a statement that filtered by cli_001 alone would also
        // hit the other company's row and show up in the checks. BRUNO has a NULL document.
        TestDatabase::Exec(QStringLiteral("INSERT INTO clientes (cli_001, emp_001, cli_002, cli_004) VALUES "
                                          "(1, 1, 'ANA', '529.982.247-25'), (2, 1, 'BRUNO', NULL), "
                                          "(1, 2, 'OUTRA EMPRESA', '111.444.777-35')"));
    }
    void TearDown() override {
        SetMainDatabaseName(QString());
        DadosSessao() = Projeto();
    }
    test::TestHome home;
    test::ScriptedResponder dialogs;
};

TEST_F(Clientes, NovoClienteValoresPadrao) {
    const QVariantMap v = TCadastroCliente::Novo();
    EXPECT_EQ(v.value("emp_001").toInt(), 1);
    EXPECT_EQ(v.value("cli_016").toInt(), 2);
    EXPECT_TRUE(v.value("b_limite_fiado").toBool());
    EXPECT_EQ(v.value("sit_001").toInt(), 4);
    EXPECT_EQ(v.value("bloqueio_delivery").toInt(), 0);
    EXPECT_FALSE(v.value("contribuinte_icms").toBool());
    EXPECT_EQ(v.value("credito").toDouble(), 0.0);
    EXPECT_EQ(v.value("data_nascimento").toDate(), QDate::currentDate());
}

TEST_F(Clientes, DocumentoDuplicadoAtravesDaPontuacao) {
    const struct {
        const char* digitado;
        // Id of the customer being edited, left out of the search. With 1, ANA's own document
        // finds nobody; with 2 it still finds ANA.
        int proprio;
        int achado;  // 0: none
    } casos[] = {
        {"52998224725", 0, 1}, {"529 982 247-25", 2, 1}, {"52998224725", 1, 0},  // its own row
        {"11144477735", 0, 0},                                                 // another company's
        {"", 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        const auto r = TCadastroCliente::BuscaDocumento(QString::fromLatin1(c.digitado), c.proprio);
        // No match reads as 0. The empty document must find nobody, even though BRUNO is stored
        // without one.
        EXPECT_EQ(r ? r->Id : 0, c.achado);
    }
    // With reply 2 scripted, ConfereDocumento asks and then returns false. The question names the
    // customer found as id and name.
    dialogs.Answer(2);
    EXPECT_FALSE(TCadastroCliente::ConfereDocumento("52998224725", 0));
    EXPECT_EQ(dialogs.LastText(),
              "O CPF/CNPJ informado já está cadastrado para o cliente: \r\n1 - ANA\r\nDeseja continuar com o registro "
              "mesmo assim?");
    EXPECT_EQ(dialogs.LastTitle(), "Atenção");
}

TEST_F(Clientes, RecusasAntesDeGravar) {
    // Rejected and accepted values sit close together: 81 characters against a limit of 80, or a
    // CNPJ changed only in its last digit. For 11.222.333/0001 the weighted sum is 102, remainder
    // 3 by 11, so the first digit is 8; with it the sum is 120, remainder 10, so the second is 1.
    // Hence 81 passes and 82 is refused.
    const struct {
        QVariantMap registro;
        const char* texto;  // empty: accepted
    } casos[] = {
        {{{"cli_002", "  "}}, "Informar o NOME do Cliente !"},
        {{{"cli_002", "ANA"}, {"bloqueio_delivery", 2}, {"obs_bloqueio", " "}}, "Informar o MOTIVO do Bloqueio !"},
        {{{"cli_002", "ANA"}, {"bloqueio_delivery", 3}, {"obs_bloqueio", "DEVE"}}, ""},
        {{{"cli_002", "ANA"}, {"bloqueio_delivery", 0}}, ""},
        // documents by their check digits, typed with or without punctuation
        {{{"cli_002", "ANA"}, {"cli_004", "529.982.247-25"}}, ""},
        {{{"cli_002", "ANA"}, {"cli_004", "11.222.333/0001-81"}}, ""},
        {{{"cli_002", "ANA"}, {"cli_004", "12.ABC.345/01DE-35"}}, ""},
        {{{"cli_002", "ANA"}, {"cli_004", "11.222.333/0001-82"}},
         "O CPF/CNPJ informado (11.222.333/0001-82) não é válido: confira os dígitos."},
        {{{"cli_002", "ANA"}, {"cli_004", "529.982.247-2"}}, "O CPF/CNPJ informado (529.982.247-2) não é válido: confira os dígitos."},
        // what the columns cannot keep, named as the editor names the field
        {{{"cli_002", QString(81, QLatin1Char('A'))}}, "O campo NOME / RAZÃO SOCIAL tem 81 caracteres; o limite é 80."},
        {{{"cli_002", "ANA"}, {"observacao", QString(501, QLatin1Char('o'))}}, "O campo OBSERVAÇÃO tem 501 caracteres; o limite é 500."},
        {{{"cli_002", "ANA"}, {"limite_credito", 1e20}},
         "O campo LIMITE DE CRÉDITO (1e+20) passa do maior valor aceito, 99.999.999.999.999,9999."},
        {{{"cli_002", "ANA"}, {"credito", -0.01}}, "O CRÉDITO do cliente não pode ser negativo (-0,01)."},
    };
    for (const auto& c : casos) {
        const auto r = TCadastroCliente::Valida(c.registro);
        // Comparing as std::string matches the accented messages as UTF-8 bytes and prints them
        // readably when they differ.
        EXPECT_EQ((r ? r->Texto : QString()).toStdString(), c.texto);
    }
}

TEST_F(Clientes, ComVendasSoInativaSemVendasExclui) {
    TestDatabase::Exec("INSERT INTO venda (ven_001, emp_001, cli_001) VALUES (1, 1, 1)");
    EXPECT_TRUE(TCadastroCliente::PossuiVendas(1));
    EXPECT_FALSE(TCadastroCliente::PossuiVendas(2));
    TCadastroCliente::DefineSituacao(1, 3);
    EXPECT_EQ(TestDatabase::Scalar("SELECT sit_001 FROM clientes WHERE cli_001 = 1 AND emp_001 = 1").toInt(), 3);
    // The insert gave no sit_001, so 4 is what the table itself fills in. The customer with the
    // same id in company 2 must still have it.
    EXPECT_EQ(TestDatabase::Scalar("SELECT sit_001 FROM clientes WHERE cli_001 = 1 AND emp_001 = 2").toInt(), 4);
    EXPECT_TRUE(TCadastroCliente::Exclui(2));
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM clientes WHERE emp_001 = 1").toInt(), 1);
    // The reason goes to obs_bloqueio. Joining both columns in one query checks them together: 5
    // and the reason give "5NAO PAGOU".
    TCadastroCliente::DefineSituacao(1, 5, "NAO PAGOU");
    EXPECT_EQ(TestDatabase::Scalar("SELECT sit_001 || obs_bloqueio FROM clientes WHERE cli_001 = 1 AND emp_001 = 1")
                  .toString(),
              "5NAO PAGOU");
    // Going back to 4 without a reason must erase the old one. In SQL a NULL would make the whole
    // joined value NULL, so "4" also shows that the column holds an empty text.
    TCadastroCliente::DefineSituacao(1, 4);
    EXPECT_EQ(TestDatabase::Scalar("SELECT sit_001 || obs_bloqueio FROM clientes WHERE cli_001 = 1 AND emp_001 = 1")
                  .toString(),
              "4");
}

}  // namespace
