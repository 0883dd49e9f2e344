// Suppliers over the real database: the document rules and questions, the address lookups, and
// the editor offscreen by its controls' names (person type, refusals, postal code, city and
// the company lookup against the maker's stand-in).
#include "core/uMainDatabase.h"
#include "core/uSessao.h"
#include "registry/forms/uFornecedor.h"
#include "registry/uBuscasEndereco.h"
#include "registry/uCadastroFornecedor.h"
#include "support/ScriptedResponder.h"
#include "support/SimuladorConsultaCNPJ.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"
#include "ui/uQueryTela.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::registry;
using test::TestDatabase;

namespace {

// Both constants carry correct modulus 11 check digits, and the tests make a refused document by
// raising or lowering the last one. Here the first twelve digits give a weighted sum of 102,
// remainder 3, so the first check digit is 11 - 3 = 8; with it the sum is 120, remainder 10, which
// gives 1. Ending in 82 instead of 81 is therefore wrong.
const char* const kCnpjValido = "11222333000181";
const char* const kCpfValido = "52998224725";

class Fornecedores : public ::testing::Test {
protected:
    void SetUp() override {
        ZUNFO_REQUIRE_DB();
        // The code under test looks its connection up by this name. Pointing it at the test's own
        // connection lets it see the rows inserted below, and lets the test read back what it
        // saves.
        SetMainDatabaseName(TestDatabase::Connection().connectionName());
        // The postal code insert below has no conflict clause, and the editor tests count
        // suppliers and expect code 1, so both tables must start empty.
        TestDatabase::Truncate({"fornecedor", "ceps"});
        // The session is global. It is reset first so that nothing set elsewhere remains, then
        // user 3 and company 1 are chosen: the user is read back from the saved row, and the
        // company decides which suppliers count as duplicates.
        DadosSessao() = Projeto();
        DadosSessao().iUsuario = 3;
        DadosSessao().iEmp = 1;
        dialogs.AllowNotices();
        // Country, state and city are not truncated, so they are inserted only when absent,
        // parents before children. The postal code row holds just the city's key; city name and
        // state are reached through it.
        TestDatabase::Exec(QStringLiteral(
            "INSERT INTO paises (pai_001, pai_002) VALUES (1058, 'BRASIL') ON CONFLICT DO NOTHING; "
            "INSERT INTO estados (est_001, est_002, est_003, pai_001) VALUES (35, 'SAO PAULO', 'SP', 1058) ON CONFLICT DO NOTHING; "
            "INSERT INTO cidades (cid_001, cid_002, cid_003, est_001) VALUES (3550308, 'SAO PAULO', '3550308', 35) "
            "ON CONFLICT DO NOTHING; "
            "INSERT INTO ceps (cep_002, cep_003, cep_004, cid_001) VALUES ('01001-000', 'SE', 'PRACA DA SE', 3550308)"));
    }
    // Connection name and session outlive the fixture object, so they are put back to empty values
    // or a later test would inherit them.
    void TearDown() override {
        SetMainDatabaseName(QString());
        DadosSessao() = Projeto();
    }
    // Inserts a supplier whose legal name is the trade name plus LTDA. An empty document is stored
    // as NULL through NULLIF, and the person type is 'J' even for a row given only a CPF.
    static void fornecedor(const QString& nome, const QString& cnpj, const QString& cpf, int empresa = 1) {
        TestDatabase::Exec(QStringLiteral("INSERT INTO fornecedor (nome_fantasia, razao_social, id_empresa, tipo_pessoa, "
                                          "cnpj, cpf) VALUES ('%1', '%1 LTDA', %2, 'J', NULLIF('%3', ''), NULLIF('%4', ''))")
                               .arg(nome)
                               .arg(empresa)
                               .arg(cnpj, cpf));
    }
    test::TestHome home;
    test::ScriptedResponder dialogs;
};

// The person type picks which document Valida checks. A good CPF does not make up for a missing
// CNPJ on type J, nor the reverse on type F.
TEST_F(Fornecedores, DocumentoDoTipoDePessoaEObrigatorio) {
    struct Caso {
        const char* tipo;
        const char* cnpj;
        const char* cpf;
        const char* texto;  // empty: accepted
        const char* campo;
    };
    // Two blanks count as not informed, while a CPF in the CNPJ field counts as invalid. The
    // message quotes the document as it was typed, mask included. The accepted rows hold no names,
    // so Valida does not ask for them.
    const Caso casos[] = {
        {"J", "", kCpfValido, "O CNPJ não foi informado!", "cnpj"},
        {"J", "  ", "", "O CNPJ não foi informado!", "cnpj"},
        {"F", kCnpjValido, "", "O CPF não foi informado!", "cpf"},
        {"J", kCnpjValido, "", "", ""},
        {"F", "", kCpfValido, "", ""},
        {"J", "11.222.333/0001-82", "", "O CNPJ informado (11.222.333/0001-82) não é válido: confira os dígitos.", "cnpj"},
        {"J", kCpfValido, "", "O CNPJ informado (52998224725) não é válido: confira os dígitos.", "cnpj"},
        {"F", "", "529.982.247-24", "O CPF informado (529.982.247-24) não é válido: confira os dígitos.", "cpf"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + "/" + c.cnpj + "/" + c.cpf);
        const auto r = TCadastroFornecedor::Valida({{"tipo_pessoa", c.tipo}, {"cnpj", c.cnpj}, {"cpf", c.cpf}});
        if (!*c.texto) {
            EXPECT_FALSE(r.has_value());
            continue;
        }
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->Texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(r->Titulo, QString::fromUtf8("Atenção"));
        EXPECT_EQ(r->Campo, c.campo);
    }
}

// ConfereDocumento returns whether the typed document may stay in the field. A wrong check digit
// is a plain refusal, while a duplicate within the company is a question the user may override.
TEST_F(Fornecedores, DigitoErradoRecusaEDuplicadoPergunta) {
    fornecedor("ATACADAO", kCnpjValido, "");
    fornecedor("OUTRA EMPRESA", "", kCpfValido, 2);  // another company's
    // The key is read back instead of assumed, because the question quotes it and the own-record
    // case passes it as the supplier being edited.
    const int atacadao = TestDatabase::Scalar("SELECT id_fornecedor FROM fornecedor WHERE nome_fantasia = 'ATACADAO'").toInt();
    struct Caso {
        const char* nome;
        const char* campo;
        const char* documento;
        // Key of the supplier being edited, left out of the duplicate search; 0 when there is none
        // yet.
        int proprio;
        QList<int> respostas;  // 1 yes, 2 no
        // Texts expected on screen in order, refusals as well as questions.
        QStringList perguntas;
        bool mantem;
    };
    const QString invalidoCnpj = QString::fromUtf8("O CNPJ informado (11222333000182) não é válido: confira os dígitos.");
    const QString duplicado = QString::fromUtf8("O CNPJ informado já está cadastrado para o fornecedor: \r\n") +
                              QString::number(atacadao) + " - ATACADAO\r\nDeseja continuar com o registro mesmo assim?";
    // The stored CNPJ has digits only, yet both "11.222.333/0001-81" and "11 222 333 0001 81" must
    // find it, so punctuation and blanks are dropped before comparing. The last row uses a CPF
    // that exists in company 2 while the session is in company 1, so no question appears.
    const Caso casos[] = {
        // a wrong check digit is told and never kept, with no question to say yes to
        {"dígito errado recusado", "cnpj", "11222333000182", 0, {}, {invalidoCnpj}, false},
        {"dígito errado com a máscara", "cnpj", "11.222.333/0001-82", 0, {},
         {QString::fromUtf8("O CNPJ informado (11.222.333/0001-82) não é válido: confira os dígitos.")}, false},
        {"CPF errado recusado", "cpf", "52998224724", 0, {},
         {QString::fromUtf8("O CPF informado (52998224724) não é válido: confira os dígitos.")}, false},
        {"duplicado digitado com a máscara", "cnpj", "11.222.333/0001-81", 0, {2}, {duplicado}, false},
        {"duplicado mantido", "cnpj", "11 222 333 0001 81", 0, {1}, {duplicado}, true},
        {"o próprio não conta", "cnpj", kCnpjValido, atacadao, {}, {}, true},
        {"outra empresa não conta", "cpf", kCpfValido, 0, {}, {}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Without this, the dialogs of earlier rows would still be in Modal() and the comparison
        // below would fail.
        dialogs.Clear();
        // Answers are queued before the call because the question opens and is answered inside it.
        for (int r : c.respostas) dialogs.Answer(r);
        EXPECT_EQ(TCadastroFornecedor::ConfereDocumento(c.campo, c.documento, c.proprio), c.mantem);
        QStringList vistas;
        for (const auto& d : dialogs.Modal()) vistas << d.text;
        EXPECT_EQ(vistas, c.perguntas);
        // An answer left over would mean that an expected question did not open.
        EXPECT_EQ(dialogs.PendingAnswers(), 0);
    }
}

TEST_F(Fornecedores, CamposAlemDaColunaDizemOCampo) {
    // This map is valid by itself, so any refusal below comes from the one value put over it.
    const QVariantMap base{{"tipo_pessoa", "J"}, {"cnpj", kCnpjValido}, {"nome_fantasia", "ATACADAO"}, {"razao_social", "ATACADAO SA"}};
    // The message names the field by its label, such as UF, while Campo returns the column, such
    // as endereco_uf. The 101-character name is one past the limit of 100, and the short agencia
    // value shows that a fitting text passes.
    const struct {
        const char* coluna;
        QVariant valor;
        const char* texto;
    } casos[] = {
        {"nome_fantasia", QString(101, QLatin1Char('F')), "O campo Fornecedor tem 101 caracteres; o limite é 100."},
        {"endereco_uf", QStringLiteral("SPX"), "O campo UF tem 3 caracteres; o limite é 2."},
        {"email", QString(120, QLatin1Char('e')), "O campo E-mail tem 120 caracteres; o limite é 100."},
        {"agencia", QStringLiteral("0001"), ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.coluna);
        QVariantMap v = base;
        // Inserting an existing key replaces its value, so the first row overwrites the trade name
        // and the others add a column.
        v.insert(QString::fromLatin1(c.coluna), c.valor);
        const auto r = TCadastroFornecedor::Valida(v);
        // No refusal becomes an empty string, which lets one comparison serve both accepted and
        // refused rows.
        EXPECT_EQ((r ? r->Texto : QString()).toStdString(), c.texto);
        if (r) {
            EXPECT_EQ(r->Campo, QString::fromLatin1(c.coluna));
        }
    }
}

TEST_F(Fornecedores, BuscasDeCepECidade) {
    // The table holds the code with its hyphen, and the lookup must reach it from any of these
    // spellings. Street and district come from the postal code row, city and state from the tables
    // it leads to.
    for (const char* cep : {"01001-000", "01001000", " 01001 000 "}) {
        const auto e = TBuscasEndereco::BuscaCep(cep);
        ASSERT_TRUE(e.has_value()) << cep;
        EXPECT_EQ(e->IdCidade, 3550308);
        EXPECT_EQ(e->Logradouro, "PRACA DA SE");
        EXPECT_EQ(e->Bairro, "SE");
        EXPECT_EQ(e->Cidade, "SAO PAULO");
        EXPECT_EQ(e->UF, "SP");
    }
    // An unknown or empty code gives no value at all, so callers must test the result before
    // reading an address from it.
    EXPECT_FALSE(TBuscasEndereco::BuscaCep("99999-999").has_value());
    EXPECT_FALSE(TBuscasEndereco::BuscaCep("").has_value());
    EXPECT_EQ(TBuscasEndereco::BuscaCidade(3550308)->UF, "SP");
    EXPECT_FALSE(TBuscasEndereco::BuscaCidade(1).has_value());
}

// One editor is taken through the steps in order, and each depends on what the earlier ones left
// in the fields.
TEST_F(Fornecedores, EditorTipoRecusasEGravacao) {
    TfrmDetalheFornecedor f(nullptr, 0);
    f.show();
    EXPECT_EQ(f.windowTitle(), "Cadastro de Fornecedor");
    EXPECT_TRUE(f.rbJuridica->isChecked());
    EXPECT_TRUE(f.edCNPJ->isEnabled());
    EXPECT_FALSE(f.edCPF->isEnabled());
    EXPECT_EQ(f.edCodigo->text(), "1") << "the code the insert is expected to get";
    EXPECT_FALSE(f.edDataCadastro->text().isEmpty());

    f.edFantasia->setText(QStringLiteral("HORTIFRUTI"));
    f.edRazao->setText(QStringLiteral("HORTIFRUTI LTDA"));
    // Both names are filled in, so the missing CNPJ is what stops the save, and the count proves
    // that no row was written.
    f.btSalvar->click();
    EXPECT_EQ(dialogs.LastText(), QString::fromUtf8("O CNPJ não foi informado!"));
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM fornecedor").toInt(), 0);

    f.rbFisica->click();
    EXPECT_FALSE(f.edCNPJ->isEnabled());
    EXPECT_TRUE(f.edCPF->isEnabled());
    f.btSalvar->click();
    EXPECT_EQ(dialogs.LastText(), QString::fromUtf8("O CPF não foi informado!"));
    f.edCPF->setText(QString::fromLatin1(kCpfValido));
    // Setting text from code does not emit editingFinished, so the signal is sent by hand to run
    // what happens when the user leaves the field.
    Q_EMIT f.edCPF->editingFinished();

    // Postal code fills what is still empty; the street typed stays.
    f.edLogradouro->setText(QStringLiteral("RUA DO MERCADO"));
    f.edCEP->setText(QStringLiteral("01001-000"));
    // setText clears the modified flag of a line edit. It is set again here so that the text looks
    // typed when the signal arrives.
    f.edCEP->setModified(true);
    Q_EMIT f.edCEP->editingFinished();
    EXPECT_EQ(f.edIdCidade->text(), "3550308");
    EXPECT_EQ(f.edCidade->text(), "SAO PAULO");
    EXPECT_EQ(f.edBairro->text(), "SE");
    EXPECT_EQ(f.edUF->text(), "SP");
    EXPECT_EQ(f.edLogradouro->text(), "RUA DO MERCADO");

    // A city code that does not exist is refused and emptied.
    f.edIdCidade->setText(QStringLiteral("77"));
    f.edIdCidade->setModified(true);
    Q_EMIT f.edIdCidade->editingFinished();
    EXPECT_EQ(dialogs.LastText(), QString::fromUtf8("Cidade não encontrada(o)!"));
    EXPECT_TRUE(f.edIdCidade->text().isEmpty());

    // The city code was just emptied, yet the save goes through, and the state filled in from the
    // postal code stays.
    f.btSalvar->click();
    // concat turns NULL into empty text, so the unused CNPJ shows as nothing between two bars:
    // F|52998224725||3|... The 3 is the session user from SetUp, and the final 4 is a situation
    // the test did not enter.
    EXPECT_EQ(TestDatabase::Scalar("SELECT concat(tipo_pessoa, '|', cpf, '|', cnpj, '|', id_usuario_cadastro, '|', "
                                   "endereco_cep, '|', endereco_uf, '|', id_situacao) FROM fornecedor")
                  .toString(),
              QStringLiteral("F|%1||3|01001-000|SP|4").arg(kCpfValido));
    EXPECT_EQ(f.edCodigo->text(), TestDatabase::Scalar("SELECT id_fornecedor FROM fornecedor").toString())
        << "the key came back from the insert";
}

TEST_F(Fornecedores, ConsultaDoCnpjPreencheOsDados) {
    test::SimuladorConsultaCNPJ sim;
    sim.Registra(kCnpjValido, R"({"razao_social":"PADARIA BOM PAO LTDA","nome_fantasia":"BOM PAO","ie":"123",
        "cep":"01001-000","logradouro":"PRACA DA SE","numero":"100","bairro":"SE","cidade":"SAO PAULO","uf":"SP",
        "complemento":"LOJA 2"})");
    TfrmDetalheFornecedor f(nullptr, 0);
    f.show();
    // Nothing typed: the user is told to type it.
    f.edCNPJ->clear();
    f.btPesquisaCNPJ->click();
    EXPECT_EQ(dialogs.LastText(), QString::fromUtf8("Informe o CNPJ para consultar !"));
    EXPECT_EQ(dialogs.LastTitle(), "ALERTA");
    // Twelve digits instead of fourteen: not a whole CNPJ, so the editor refuses it as not
    // belonging to a company.
    f.edCNPJ->setText(QStringLiteral("11.222.333/0001"));
    f.btPesquisaCNPJ->click();
    EXPECT_EQ(dialogs.LastText(), QString::fromUtf8("Consulta disponível apenas para pessoa Jurídica !"));
    EXPECT_EQ(dialogs.LastTitle(), "ERRO");
    // Both refusals must come before the network, so the server has seen no request yet.
    EXPECT_TRUE(sim.Servidor().Requests().isEmpty());

    f.edCNPJ->setText(QString::fromLatin1(kCnpjValido));
    Q_EMIT f.edCNPJ->editingFinished();
    f.btPesquisaCNPJ->click();
    EXPECT_EQ(f.edRazao->text(), "PADARIA BOM PAO LTDA");
    EXPECT_EQ(f.edFantasia->text(), "BOM PAO");
    EXPECT_EQ(f.edIE->text(), "123");
    EXPECT_EQ(f.edNumero->text(), "100");
    EXPECT_EQ(f.edComplemento->text(), "LOJA 2");
    EXPECT_EQ(f.edCidade->text(), "SAO PAULO");
    f.btSalvar->click();
    // With ||, a NULL on either side makes the whole result NULL, so this also fails if the CNPJ
    // was not stored.
    EXPECT_EQ(TestDatabase::Scalar("SELECT cnpj || razao_social FROM fornecedor").toString(),
              QString::fromLatin1(kCnpjValido) + "PADARIA BOM PAO LTDA");

    // An answer the maker does not have: its text, in an error box.
    TfrmDetalheFornecedor g(nullptr, 0);
    // A fresh editor has an empty legal name, so finding it still empty afterwards shows that the
    // failed lookup filled nothing in.
    g.show();
    g.edCNPJ->setText(QStringLiteral("45.997.418/0001-53"));
    g.btPesquisaCNPJ->click();
    EXPECT_EQ(dialogs.LastText(), QString::fromUtf8("[ERRO AO CONSULTAR:] Consulta não retornou dados !"));
    EXPECT_TRUE(g.edRazao->text().isEmpty());
}

}  // namespace
