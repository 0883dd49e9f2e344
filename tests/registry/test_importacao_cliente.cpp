// The customer sheet import, the purge of bare customers and the consumption discount over the
// real database: each column's rule, neighbourhoods found or created, nothing of a failing
// sheet kept, what the purge never touches, and the discount and e-mail rules.
#include "ClienteFixture.h"
#include "core/uConfigIni.h"
#include "core/uMainDatabase.h"
#include "core/uSessao.h"
#include "registry/uCadastroCliente.h"
#include "registry/uConsumoCliente.h"
#include "support/MensagemErro.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::registry;
using test::TestDatabase;

namespace {

// Adds data of two companies to the customer fixture, so that each lookup by name or number can be
// seen to stay in company 1. The helpers build a sheet and read the result back as one line of
// text.
class ImportacaoCliente : public test::ClienteFixture {
protected:
    void SetUp() override {
        ClienteFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // Customer 4 is the highest of company 1, so the import has to continue at 5 even though
        // company 2 already has a 9. Company 2 also owns a 'Vila Nova', the name the sheet asks
        // for, to show that it is not borrowed.
        TestDatabase::Exec(QStringLiteral(
            "INSERT INTO bairro (bai_001, emp_001, bai_002, bai_003) VALUES (1, 1, 'CENTRO', 5), (2, 2, 'Vila Nova', 9); "
            "INSERT INTO clientes (cli_001, emp_001, cli_002) VALUES (4, 1, 'JÁ EXISTE'), (9, 2, 'OUTRA EMPRESA')"));
    }
    // Joins the columns with "|" and customers of the same name with " / ", in the order of their
    // numbers. concat_ws leaves nulls out, so a null column shortens the line instead of showing
    // an empty place. No matching customer gives an empty string.
    static QString cliente(const QString& nome, const char* colunas) {
        return TestDatabase::Scalar(QStringLiteral("SELECT string_agg(concat_ws('|', %1), ' / ' ORDER BY cli_001) FROM clientes "
                                                   "WHERE cli_002 = '%2' AND emp_001 = 1")
                                        .arg(QString::fromLatin1(colunas), nome))
            .toString();
    }
    static int conta(const QString& sql) { return TestDatabase::Scalar(sql).toInt(); }
    // Puts the title and the heading row on top of the data. Counting from 1, the first data row
    // is therefore row 3 and the second is row 4, the number the error texts carry.
    static QList<QStringList> planilha(const QList<QStringList>& dados) {
        QList<QStringList> l{{QStringLiteral("PLANILHA DE CLIENTES")}, {QStringLiteral("Nome"), QStringLiteral("CPF/CNPJ")}};
        l += dados;
        return l;
    }
};

TEST_F(ImportacaoCliente, CadaColunaDaPlanilhaVaiParaSeuCampo) {
    // name, CPF/CNPJ, RG, CEP, street, number, neighbourhood, complement, city, state, phone,
    // phone 2, e-mail, person type, ICMS, credit
    const QList<QStringList> linhas = planilha({
        {QStringLiteral(" maria souza "), QStringLiteral("529.982.247-25"), QStringLiteral("12.345.678-9"),
         QStringLiteral("01001-000"), QStringLiteral("rua das flores"), QStringLiteral("1.200"),
         QStringLiteral("Vila. Nova"), QStringLiteral("apto 3"), QStringLiteral("são paulo"), QStringLiteral("sp"),
         QStringLiteral("(11) 3333-4444"), QStringLiteral("(11) 98888-7777"), QStringLiteral("Maria@Exemplo.COM"),
         QStringLiteral("FIS.ICA"), QStringLiteral("sim"), QStringLiteral("12,50")},
        {QStringLiteral("SÓ NOME")},
        {QString(), QStringLiteral("111.444.777-35"), QString(), QString(), QStringLiteral("sem nome: pulada")},
        {QStringLiteral("EMPRESA X"), QStringLiteral("11.222.333/0001-81"), QString(), QString(), QString(), QString(),
         QStringLiteral("Centro"), QString(), QString(), QString(), QString(), QString(), QString(),
         QStringLiteral("JURIDICA"), QStringLiteral("não"), QStringLiteral("abc"), QStringLiteral("coluna a mais")},
    });
    QList<int> progresso;
    // Three of the four data rows count: the third has a document but no name and is skipped
    // without an error.
    EXPECT_EQ(TCadastroCliente::ImportaPlanilha(linhas, [&](int l, int ultima) {
                  progresso << l;
                  EXPECT_EQ(ultima, 6);
              }),
              3);
    // The rows are counted from 1 and reported from the heading row on, so four data rows give 2
    // to 6. The skipped row is reported too, which lets a progress bar reach its end.
    EXPECT_EQ(progresso, (QList<int>{2, 3, 4, 5, 6}));

    // Follows one row through the rules: the name is trimmed and put in capitals, documents, CEP
    // and phones keep only digits, "1.200" becomes 1200, the e-mail goes to lower case, "FIS.ICA"
    // loses its dot and gives 2, "sim" gives true and "12,50" gives 12.50. The columns after the
    // credit are not in the sheet and show the values a new customer starts with.
    EXPECT_EQ(cliente("MARIA SOUZA", "cli_001, cli_003, cli_004, cli_005, cep_002, cep_004, cli_008, cep_003, cli_009, "
                                     "cidade_desc, uf, cli_012, cli_013, email, cli_016, contribuinte_icms, credito::numeric(9,2), "
                                     "cli_007 = '', cid_001, limite_credito::int, b_limite_fiado, bloqueio_delivery, sit_001, "
                                     "usu_001_1, dat_001_1 IS NOT NULL")
                  .toStdString(),
              "5|MARIA SOUZA|52998224725|123456789|01001000|RUA DAS FLORES|1200|VILA NOVA|APTO 3|SÃO PAULO|SP|1133334444|"
              "11988887777|maria@exemplo.com|2|t|12.50|t|0|0|f|0|4|3|t");
    // the neighbourhood as the sheet writes it, dots removed, created with fee 0 in this company
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT concat_ws('|', b.bai_002, b.bai_003::int, b.sit_001) FROM clientes c "
                                                  "JOIN bairro b ON b.bai_001 = c.bai_001 AND b.emp_001 = c.emp_001 "
                                                  "WHERE c.cli_002 = 'MARIA SOUZA'"))
                  .toString()
                  .toStdString(),
              "Vila Nova|0|4");
    // A row may be shorter than the sixteen columns. Without a person type the customer gets 1,
    // and without a neighbourhood the number stays 0 instead of a nameless neighbourhood being
    // created.
    EXPECT_EQ(cliente("SÓ NOME", "cli_001, cli_016, sit_001, bai_001, cep_003 IS NULL OR cep_003 = ''").toStdString(), "6|1|4|0|t");
    // "Centro" is not "CENTRO": a new neighbourhood; "JURIDICA" is a company, "abc" no credit
    EXPECT_EQ(cliente("EMPRESA X", "cli_004, cli_016, contribuinte_icms, credito::int, cep_003, bai_001 <> 1").toStdString(),
              "11222333000181|1|f|0|CENTRO|t");
    // The three are the 'CENTRO' from SetUp, "Vila Nova" and "Centro"; the names are compared with
    // their case.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM bairro WHERE emp_001 = 1")), 3);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM bairro WHERE emp_001 = 2")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM clientes WHERE emp_001 = 2")), 1);
    // the planner's row count of the table is the one after the import (it was analysed)
    EXPECT_EQ(conta(QStringLiteral("SELECT reltuples::int FROM pg_class WHERE oid = 'clientes'::regclass")),
              conta(QStringLiteral("SELECT count(*) FROM clientes")));

    // the same sheet again adds every customer again and reuses the neighbourhoods
    EXPECT_EQ(TCadastroCliente::ImportaPlanilha(linhas), 3);
    // The first run used 5, 6 and 7, so the second one starts at 8.
    EXPECT_EQ(cliente("MARIA SOUZA", "cli_001").toStdString(), "5 / 8");
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM bairro WHERE emp_001 = 1")), 3);
}

TEST_F(ImportacaoCliente, PlanilhaQueFalhaNaoDeixaNada) {
    // the state column holds 2 characters: the second row fails after the first was written
    const QList<QStringList> linhas = planilha({
        {QStringLiteral("PRIMEIRO"), {}, {}, {}, {}, {}, QStringLiteral("BAIRRO NOVO")},
        {QStringLiteral("SEGUNDO"), {}, {}, {}, {}, {}, {}, {}, {}, QStringLiteral("SAO PAULO")},
    });
    // The first row is good and brings a new neighbourhood, so at the time of the error there are
    // two inserts to take back.
    const QString erro = test::MensagemDe([&] { TCadastroCliente::ImportaPlanilha(linhas); });
    EXPECT_FALSE(erro.isEmpty());
    // This is the text the helper gives when the call ends without an exception; without this
    // check a sheet wrongly accepted would pass as an error.
    EXPECT_NE(erro, "(nada foi levantado)");
    // The two customers are the ones inserted by SetUp, one in each company.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM clientes")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM bairro WHERE bai_002 = 'BAIRRO NOVO'")), 0);
}

// A row the customer could not be kept with: the sheet is refused with the row and the field
// in Portuguese, and nothing of it stays (not even the good row before, nor its neighbourhood).
TEST_F(ImportacaoCliente, LinhasRuinsSaoRecusadasComSeuTextoENadaFica) {
    // Builds a full row with one value of interest. The column is counted from 1, as in the list
    // of columns above the first test, hence the - 1 when it is stored.
    auto linha = [](int coluna, const QString& valor) {
        QStringList l(16);
        l[0] = QStringLiteral("CLIENTE RUIM");
        l[coluna - 1] = valor;
        return l;
    };
    // Each row breaks one rule, mostly by the smallest step: a last check digit off by one, 81
    // characters where 80 fit, 101 where 100 fit. "SAO PAULO" counts 9 with its space. The large
    // credit is 1e15, over a limit just under 1e14, and the negative one shows that the points are
    // read as thousands separators.
    const struct {
        const char* nome;
        QStringList linha;
        const char* texto;
    } casos[] = {
        {"CNPJ com dígito errado", linha(2, QStringLiteral("11.222.333/0001-82")),
         "Linha 4: O CPF/CNPJ informado (11222333000182) não é válido: confira os dígitos."},
        {"CPF com dígito errado", linha(2, QStringLiteral("529.982.247-24")),
         "Linha 4: O CPF/CNPJ informado (52998224724) não é válido: confira os dígitos."},
        {"documento curto", linha(2, QStringLiteral("1234")), "Linha 4: O CPF/CNPJ informado (1234) não é válido: confira os dígitos."},
        {"crédito negativo", linha(16, QStringLiteral("-1.000.000.000.000")),
         "Linha 4: O CRÉDITO do cliente não pode ser negativo (-1.000.000.000.000,00)."},
        {"crédito maior que a coluna", linha(16, QStringLiteral("1.000.000.000.000.000")),
         "Linha 4: O campo CRÉDITO (1e+15) passa do maior valor aceito, 99.999.999.999.999,9999."},
        {"nome longo", QStringList{QString(81, QLatin1Char('N'))},
         "Linha 4: O campo NOME / RAZÃO SOCIAL tem 81 caracteres; o limite é 80."},
        {"e-mail longo", linha(13, QString(101, QLatin1Char('e'))), "Linha 4: O campo E-MAIL tem 101 caracteres; o limite é 100."},
        {"UF longa", linha(10, QStringLiteral("SAO PAULO")), "Linha 4: O campo UF tem 9 caracteres; o limite é 2."},
    };
    // Counted once before the loop: since no case may leave anything behind, the same two numbers
    // hold after each of them.
    const int clientes = conta(QStringLiteral("SELECT count(*) FROM clientes"));
    const int bairros = conta(QStringLiteral("SELECT count(*) FROM bairro"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The good row comes first and asks for a neighbourhood that does not exist, so equal
        // counts prove that work already done was undone, not merely that the bad row was left
        // out.
        const QList<QStringList> linhas = planilha({
            {QStringLiteral("BOM"), QStringLiteral("529.982.247-25"), {}, {}, {}, {}, QStringLiteral("BAIRRO DO BOM")},
            c.linha,
        });
        EXPECT_EQ(test::MensagemDe([&] { TCadastroCliente::ImportaPlanilha(linhas); }).toStdString(), c.texto);
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM clientes")), clientes);
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM bairro")), bairros);
    }
}

TEST_F(ImportacaoCliente, LimpezaSoLevaQuemNaoTemRuaTelefoneNemNadaQueORefira) {
    // Each customer has at most one or two reasons to stay. A street keeps 2, a phone of 8 digits
    // keeps 3, while the 7 digits of customer 4 do not count. 1, 5, 9, 10 and 11 are kept by a
    // sale, a receivable, a movement, a balance and an appointment. For 4, 7 and 12 the sale,
    // receivable and movement belong to company 2, so they do not protect the customers of company
    // 1 with those numbers.
    TestDatabase::Exec(QStringLiteral(
        "DELETE FROM clientes; DELETE FROM movimentocontacliente; DELETE FROM agendamento; "
        "INSERT INTO clientes (cli_001, emp_001, cli_002, cep_004, cli_012, credito, saldo_atual) VALUES "
        "(1, 1, 'VENDA', NULL, NULL, 0, 0), (2, 1, 'RUA', 'RUA A', NULL, 0, 0), (3, 1, 'FONE 8', '', '12345678', 0, 0), "
        "(4, 1, 'SEM NADA', '', '1234567', 0, 0), (5, 1, 'RECEBER', NULL, '', 0, 0), (6, 2, 'OUTRA EMPRESA', NULL, NULL, 0, 0), "
        "(7, 1, 'RECEBER DE OUTRA', NULL, NULL, 0, 0), (8, 1, 'CREDITO', NULL, '11999990000', 80, 0), "
        "(9, 1, 'MOVIMENTO', NULL, NULL, 0, 0), (10, 1, 'SALDO', NULL, NULL, 0, -15.5), (11, 1, 'AGENDADO', NULL, NULL, 0, 0), "
        "(12, 1, 'MOVIMENTO DE OUTRA', NULL, NULL, 0, 0), (13, 1, 'VENDA NO MEIO', NULL, NULL, 0, 0); "
        "INSERT INTO creceber (id_empresa, id_cliente, valor) VALUES (1, 5, 10), (2, 7, 10); "
        "INSERT INTO movimentocontacliente (id_empresa, id_cliente, valor, tipo_movimento, lancamento_manual) VALUES "
        "(1, 9, 30, 'E', true), (2, 12, 30, 'E', true); "
        "INSERT INTO agendamento (id_cliente, id_empresa) VALUES (11, 1); "
        "INSERT INTO venda (ven_001, emp_001, cli_001) VALUES (100, 1, 1), (102, 2, 4), (103, 1, 2)"));
    // Customer 13 is still bare at this point; its sale arrives only during the purge. Customer 6
    // is bare too, but belongs to company 2.
    EXPECT_EQ(TCadastroCliente::CadastrosSimples(), (QList<int>{4, 7, 12, 13}));
    QList<int> posicoes;
    // Four candidates and three deletions: the callback runs before each one, and at the fourth it
    // inserts a sale for customer 13 through a connection of its own, as another station would.
    // The reference is therefore checked again at the moment of deleting; relying on the list made
    // at the start would leave sale 104 without its customer.
    EXPECT_EQ(TCadastroCliente::LimpaCadastrosSimples([&](int p, int total) {
                  posicoes << p;
                  EXPECT_EQ(total, 4);
                  // Another station sells to the last one just before it is deleted.
                  if (p == 4) TestDatabase::Exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, cli_001) VALUES (104, 1, 13)"),
                                                 QStringLiteral("outra_estacao"));
              }),
              3);
    // The customer that is kept in the end is reported as well, so the position still reaches the
    // total.
    EXPECT_EQ(posicoes, (QList<int>{1, 2, 3, 4}));
    // The pairs show number and company. 13/1 survived through the late sale, and 6/2 was outside
    // the purge from the start.
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT string_agg(cli_001 || '/' || emp_001, ',' ORDER BY emp_001, cli_001) "
                                                  "FROM clientes"))
                  .toString()
                  .toStdString(),
              "1/1,2/1,3/1,5/1,8/1,9/1,10/1,11/1,13/1,6/2");
    // Every sale and credit movement keeps its customer.
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT string_agg(ven_001 || ':' || cli_001, ',' ORDER BY ven_001) FROM venda"))
                  .toString()
                  .toStdString(),
              "100:1,102:4,103:2,104:13");
    // Looks for movements whose customer is gone, matching number and company together. The
    // movement of customer 9 must not turn up here.
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT count(*) FROM movimentocontacliente m WHERE NOT EXISTS (SELECT 1 FROM "
                                                  "clientes c WHERE c.cli_001 = m.id_cliente AND c.emp_001 = m.id_empresa)"))
                  .toInt(),
              1) << "only the other company's movement, whose customer 12 of company 2 never existed";
    // A second run finds nothing to do, because customer 13 now has a sale; it also shows that the
    // callback may be left out.
    EXPECT_EQ(TCadastroCliente::LimpaCadastrosSimples(), 0);
    // Connections are kept by name for the whole process, so the one opened by the callback is
    // closed and then removed, or a later test would find it still there.
    QSqlDatabase::database(QStringLiteral("outra_estacao")).close();
    QSqlDatabase::removeDatabase(QStringLiteral("outra_estacao"));
}

TEST_F(ImportacaoCliente, ExclusaoGuardaQuemTemVendaContaOuCredito) {
    // One customer for each reason to refuse, and only number 1 has none. Company 2 has a number 1
    // as well, because the key is the number together with the company.
    TestDatabase::Exec(QStringLiteral(
        "DELETE FROM clientes; DELETE FROM movimentocontacliente; "
        "INSERT INTO clientes (cli_001, emp_001, cli_002, credito, saldo_atual) VALUES "
        "(1, 1, 'LIVRE', 0, 0), (2, 1, 'CREDITO', 80, 0), (3, 1, 'MOVIMENTO', 0, 0), (4, 1, 'RECEBER', 0, 0), "
        "(5, 1, 'SALDO', 0, 12), (6, 1, 'VENDA', 0, 0), (1, 2, 'LIVRE DA OUTRA', 0, 0); "
        "INSERT INTO movimentocontacliente (id_empresa, id_cliente, valor, tipo_movimento) VALUES (1, 3, 5, 'S'); "
        "INSERT INTO creceber (id_empresa, id_cliente, valor) VALUES (1, 4, 10); "
        "INSERT INTO venda (ven_001, emp_001, cli_001) VALUES (200, 1, 6)"));
    // Credit and balance stand in the customer's own row, for 2 and 5; movement, receivable and
    // sale are rows of other tables, for 3, 4 and 6.
    const struct {
        int id;
        bool excluido;
    } casos[] = {{1, true}, {2, false}, {3, false}, {4, false}, {5, false}, {6, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.id);
        // A refusal is told by the returned false and not by an exception, and the count after it
        // confirms that the answer and the table agree.
        EXPECT_EQ(TCadastroCliente::Exclui(c.id), c.excluido);
        EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT count(*) FROM clientes WHERE emp_001 = 1 AND cli_001 = %1").arg(c.id))
                      .toInt(),
                  c.excluido ? 0 : 1);
    }
    // Deleting number 1 of company 1 must leave its namesake by number in company 2.
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT cli_002 FROM clientes WHERE emp_001 = 2")).toString(), "LIVRE DA OUTRA");
}

TEST_F(ImportacaoCliente, DescontoDoConsumoPelaPorcentagem) {
    // Has to run before the loop writes the setting for the first time: a missing percentage means
    // no discount.
    EXPECT_EQ(TConsumoCliente::Porcentagem(), 0.0) << "missing setting";
    // Comma and point are both taken as the decimal sign. The discount is rounded to cents: 2.5
    // percent of 33.33 is 0.83325, giving 0.83. A text that is not a number counts as 0 percent.
    const struct {
        const char* ajuste;
        double consumo;
        double desconto;
    } casos[] = {{"10", 150.0, 15.0}, {"7,5", 100.0, 7.5}, {"2.5", 33.33, 0.83}, {"abc", 150.0, 0.0}, {"10", 0.0, 0.0}};
    for (const auto& c : casos) {
        // Stored as text, as a person would type it, and read again by Porcentagem() in each
        // round, so the reading of the number is tested along with the calculation.
        TConfigIni::GravaString(QStringLiteral("CLIENTE"), QStringLiteral("PORCENTAGEM_DESCONTO"), QString::fromLatin1(c.ajuste));
        EXPECT_DOUBLE_EQ(TConsumoCliente::ValorDesconto(c.consumo, TConsumoCliente::Porcentagem()), c.desconto)
            << c.ajuste << " over " << c.consumo;
    }
}

TEST_F(ImportacaoCliente, EmailPrecisaDeArrobaEPonto) {
    // Both signs must be present, but the place of the dot does not matter: "a.na@exemplo" passes
    // with its dot before the @, while "ana@exemplo" has none and is refused. Empty and blank
    // texts fail by the same rule.
    const struct {
        const char* email;
        bool valido;
    } casos[] = {{"ana@exemplo.com", true}, {"a.na@exemplo", true}, {"ana@exemplo", false},
                 {"ana.exemplo.com", false}, {"", false},            {"   ", false}};
    for (const auto& c : casos)
        EXPECT_EQ(TConsumoCliente::IsEmailValido(QString::fromLatin1(c.email)), c.valido) << c.email;
}

}  // namespace
