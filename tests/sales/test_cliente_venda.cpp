/*
 * Fills a database for each test and checks the customer dialog of a sale and the list of paused
 * sales against it. The dialog tests build a TPDVCliente from a customer code and a document text,
 * drive it through its leave and confirm methods, and read the outcome from its public fields. The
 * list tests load TVendasPausadas first and cancel afterwards, because cancelling has to cope with
 * rows that changed since loading. Messages are answered and read back through the shared dialogs
 * object, so a test clears or primes it before the call it wants to check.
 */
#include "VendasFixture.h"

#include "core/uFuncoes.h"
#include "sales/uClienteVenda.h"
#include "sales/uTelasVenda.h"

using namespace zunfo;
using namespace zunfo::test;
using namespace zunfo::vendas;

namespace {

// Customer 5 has a district with a fee of 7.5, customer 6 has none and falls back on the company's
// 4, and customer 8 belongs to company 2, so company 1 must not find it.
class ClienteVenda : public VendasTest {
protected:
    void SetUp() override {
        VendasTest::SetUp();
        // A skip in the base SetUp only leaves that function, so without this check the inserts
        // below would still run.
        if (IsSkipped()) return;
        cliente(5, 0, 0, false, 0, "MARIA");
        TestDatabase::Exec("UPDATE clientes SET cli_004 = '529.982.247-25', bai_001 = 3, cep_003 = 'CENTRO' WHERE cli_001 = 5");
        TestDatabase::Exec("INSERT INTO bairro (bai_001, emp_001, bai_002, bai_003) VALUES (3, 1, 'CENTRO', 7.5)");
        cliente(6, 0, 0, false, 0, "JOSE");
        TestDatabase::Exec("INSERT INTO clientes (cli_001, emp_001, cli_002) VALUES (8, 2, 'OUTRA EMPRESA')");
        TestDatabase::Exec("INSERT INTO empresas (emp_001, taxadeliverypadrao) VALUES (1, 4) "
                           "ON CONFLICT (emp_001) DO UPDATE SET taxadeliverypadrao = 4");
        // Of these three sales of customer 5, two have status 1 and one has status 2. Only the
        // first two are counted, which gives the 3 expected for nro_vendas (2 + 1).
        venda(30, 1, 5);
        venda(31, 1, 5);
        venda(32, 2, 5);
    }
};

TEST_F(ClienteVenda, AnEmptyDialogConfirmsWithoutCustomerCpfOrName) {
    TPDVCliente c(0, "");
    EXPECT_TRUE(c.Confirma(false, "", ""));
    EXPECT_EQ(c.Tag, 1);
    EXPECT_EQ(c.id_cliente, 0);
    EXPECT_TRUE(c.cpf.isEmpty());
    EXPECT_TRUE(c.nome_cliente.isEmpty());
    EXPECT_TRUE(dialogs.Modal().isEmpty());
}

TEST_F(ClienteVenda, ACustomerCodeLoadsTheCustomerWithItsFeeAndSales) {
    TPDVCliente c(5, "");
    ASSERT_TRUE(c.Cliente().has_value());
    EXPECT_EQ(c.Cliente()->nome, "MARIA");
    EXPECT_EQ(c.Cliente()->nro_vendas, 3) << "two finished sales + 1";
    EXPECT_DOUBLE_EQ(c.Cliente()->taxa_delivery, 7.5);
    EXPECT_EQ(c.edCPF, "529.982.247-25") << "an empty CPF box takes the customer's";
    ASSERT_TRUE(c.SaiCodigo("6"));
    EXPECT_DOUBLE_EQ(c.Cliente()->taxa_delivery, 4) << "the company's default fee";
    EXPECT_EQ(c.edCPF, "529.982.247-25") << "a filled box keeps its text";
    EXPECT_TRUE(c.Confirma(false, "11.222.333/0001-81", "BALCÃO"));
    EXPECT_EQ(c.id_cliente, 6) << "the search page's customer while the quick page is active";
    EXPECT_EQ(c.cpf, "11.222.333/0001-81") << "a valid CNPJ, from the quick page";
    EXPECT_EQ(c.nome_cliente, "BALCÃO");
    TPDVCliente d(0, "123");
    EXPECT_TRUE(d.Confirma(true, "", ""));
    EXPECT_EQ(d.cpf, "123") << "the search page's box when that page is active";
}

TEST_F(ClienteVenda, UnknownCodesAndBadDocumentsAreRefusedWithTheirTexts) {
    dialogs.AllowNotices();
    const struct {
        const char* codigo;
    } desconhecidos[] = {{"99"}, {"abc"}, {"8"}};
    for (const auto& k : desconhecidos) {
        // Starting from customer 5 and document "1" makes the zero and empty checks below
        // meaningful: a refused code clears what was loaded before.
        TPDVCliente c(5, "1");
        dialogs.Clear();
        EXPECT_FALSE(c.SaiCodigo(k.codigo)) << k.codigo;
        EXPECT_EQ(dialogs.LastText(), "Cliente não encontrado!");
        EXPECT_EQ(dialogs.LastTitle(), "Atenção");
        EXPECT_EQ(c.id_cliente, 0);
        EXPECT_TRUE(c.cpf.isEmpty());
        EXPECT_TRUE(c.edIDCliente.isEmpty());
    }
    TPDVCliente c(0, "");
    dialogs.Clear();
    // The valid number used elsewhere ends in 25; here the last check digit is 4 instead of 5, so
    // the digits are really computed and not just counted.
    c.SaiCPF("529.982.247-24");
    EXPECT_EQ(dialogs.LastText(), "CPF/CNPJ inválido");
    EXPECT_FALSE(c.Confirma(false, "123.456.789-00", ""));
    EXPECT_EQ(dialogs.LastText(), "CPF/CNPJ Inválido");
    EXPECT_EQ(c.Tag, 0);
}

TEST_F(ClienteVenda, AQuickRegistrationGivesTheSaleTheCustomerItStoredNotTheHighest) {
    TTelasVenda::DefineCadastroRapido([&]() -> std::optional<TTelasVenda::TClienteRapido> {
        const int meu = TestDatabase::Scalar("INSERT INTO clientes (cli_001, emp_001, cli_002) VALUES (40, 1, 'NOVO') "
                                             "RETURNING cli_001")
                            .toInt();
        emOutraEstacao("outra", [](QSqlDatabase db) {
            QSqlQuery(db).exec("INSERT INTO clientes (cli_001, emp_001, cli_002) VALUES (41, 1, 'DE OUTRA ESTACAO')");
        });
        return TTelasVenda::TClienteRapido{QStringLiteral("NOVO"), meu};
    });
    TPDVCliente c(0, "529.982.247-25");
    EXPECT_TRUE(c.CadastroRapido());
    // The callback is set through a static call and outlives this test, while its lambda refers to
    // the test's own scope. It must be removed before the test ends, which is why the check above
    // is an EXPECT that lets execution go on.
    TTelasVenda::DefineCadastroRapido({});
    EXPECT_EQ(c.id_cliente, 40);
    EXPECT_EQ(c.nome_cliente, "NOVO");
    EXPECT_EQ(c.Tag, 1);
    EXPECT_EQ(c.cpf, "529.982.247-25");
    EXPECT_EQ(valor("SELECT max(cli_001) FROM clientes").toInt(), 41);
}

class VendasPausadas : public VendasTest {
protected:
    // Creates a sale in status 13 without a customer, then sets its station and note. The id
    // replaces each of the three %2 marks, so sale 101 gets the note "MESA DO FUNDO 101".
    static void pausada(int id, const char* canal, const QString& terminal) {
        venda(id, 13, 0, canal);
        TestDatabase::Exec(QStringLiteral("UPDATE venda SET terminal_abertura = '%1', ven_027 = 'MESA DO FUNDO %2', "
                                          "ven_009 = %2 WHERE ven_001 = %2")
                               .arg(terminal)
                               .arg(id));
    }
};

TEST_F(VendasPausadas, TenOfThisChannelAndStationAreListedAndCancellingTheLastEmptiesTheList) {
    // Eleven sales are created from the highest id down, so neither insertion order nor a missing
    // limit could pass: the list must run from 101 to 110 and drop 111.
    for (int id = 111; id >= 101; --id) pausada(id, "P", NomeComputador());
    pausada(90, "B", NomeComputador());
    pausada(91, "P", "OUTRA-ESTACAO");
    produtoCom({1, "A1"});
    linhaCom(101, 1, 1, 2, 3.5);
    linhaCom(101, 2, 1, 1, 3.5);
    TestDatabase::Exec("UPDATE vendaitem SET sit_001 = 2 WHERE ven_001 = 101 AND ite_001 = 2");
    TVendasPausadas p("P");
    EXPECT_EQ(p.SufixoCaption(), " - PDV");
    EXPECT_EQ(TVendasPausadas("B").SufixoCaption(), " - BALCÃO");
    auto lista = p.doLoadVendas();
    ASSERT_EQ(lista.size(), 10u);
    EXPECT_EQ(lista.front().ven_001, 101);
    EXPECT_EQ(lista.back().ven_001, 110);
    EXPECT_EQ(lista.front().ven_027, "MESA DO FUNDO 101");
    const auto itens = TVendasPausadas::Itens(101);
    ASSERT_EQ(itens.size(), 1u) << "active lines only";
    EXPECT_DOUBLE_EQ(itens[0].ite_005, 7);
    EXPECT_EQ(itens[0].mat_003, "PRODUTO 1");

    TVendasPausadas b("B");
    ASSERT_EQ(b.doLoadVendas().size(), 1u);
    // Answer 2 declines and leaves the sale in status 13; answer 6 accepts, which sets status 2
    // and overwrites the note.
    dialogs.Answer(2);
    EXPECT_FALSE(b.Cancela(90));
    EXPECT_EQ(valor("SELECT sit_001 FROM venda WHERE ven_001 = 90").toInt(), 13);
    dialogs.Answer(6);
    EXPECT_TRUE(b.Cancela(90));
    EXPECT_EQ(dialogs.LastText(), "Deseja cancelar essa venda ?");
    EXPECT_EQ(dialogs.LastTitle(), "CONFIRMAÇÃO");
    EXPECT_EQ(valor("SELECT sit_001 FROM venda WHERE ven_001 = 90").toInt(), 2);
    EXPECT_EQ(valor("SELECT ven_027 FROM venda WHERE ven_001 = 90").toString(), "VENDA PAUSADA CANCELADA");
    EXPECT_TRUE(b.doLoadVendas().empty());
}

TEST_F(VendasPausadas, ASaleTakenUpElsewhereMeanwhileIsNotCancelled) {
    pausada(50, "P", NomeComputador());
    TVendasPausadas p("P");
    ASSERT_EQ(p.doLoadVendas().size(), 1u);
    // The sale changes status after the list was loaded, so p still shows it. Even with the
    // question accepted, Cancela must return false and leave both status and note as they are.
    TestDatabase::Exec("UPDATE venda SET sit_001 = 0 WHERE ven_001 = 50");
    dialogs.Answer(6).AllowNotices();
    EXPECT_FALSE(p.Cancela(50));
    EXPECT_EQ(valor("SELECT sit_001 FROM venda WHERE ven_001 = 50").toInt(), 0);
    EXPECT_EQ(valor("SELECT ven_027 FROM venda WHERE ven_001 = 50").toString(), "MESA DO FUNDO 50");
}

}  // namespace
